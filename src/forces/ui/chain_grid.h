#pragma once
// The Markov window's grids as views of the chain the window holds: the transition
// matrix and the state probabilities. No cell is an object, so a grid of 141 states
// costs a few hundred bytes of its own, and a new chain is shown by one reset of the
// model once the window has made everything else it shows. The fixed row and column
// are the view's headers, so they stay in view wherever the cells are scrolled; the
// corner reads "State".
#include <QAbstractTableModel>
#include <vector>

#include "forces/markov.h"

class QTableView;
class QWidget;

namespace zelkor::ui {

struct Twips;

class ChainGrid : public QAbstractTableModel {
 public:
  // The probability vector: the states down the side and one column of values. The
  // transition matrix: the states down the side and across the top, T(r, c) in the cells.
  enum class Kind { Vector, Matrix };

  ChainGrid(Kind kind, const markov::TransitionMatrix& matrix, const std::vector<double>& probs, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // Qt asks for these while it paints, where nothing may throw: a text that cannot be
  // made is left empty in that paint and shows at the next.
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QString corner_text() const;

  // A chain of `states` states: S rows (and columns of the matrix), "State" in the
  // corner, the state numbers in the fixed row and column, the matrix in its cells; the
  // vector's values empty.
  void show_states(int states);
  // Every cell's text gone, the fixed cells' too; the rows stay.
  void clear_texts();
  // The vector's values: 1 on `state` and 0 elsewhere, or the probabilities held.
  void show_start(int state);
  void show_probabilities();

 private:
  enum class Values { None, Start, Probabilities };
  QVariant text_at(int row, int column) const;
  void values_changed();

  Kind kind_;
  const markov::TransitionMatrix& matrix_;
  const std::vector<double>& probs_;
  int states_ = 0;
  bool shown_ = false;
  Values values_ = Values::None;
  int start_ = 0;
};

// A grid at `at` over `model`: no editing, Tab moves on to the next control, the fixed
// cells 900 twips wide and 240 high, as the value cells.
QTableView* make_chain_view(QWidget* parent, const char* name, const Twips& at, ChainGrid* model);

}  // namespace zelkor::ui

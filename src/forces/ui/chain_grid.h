#pragma once
// The Markov window's grids as views of the chain the window holds: the transition
// matrix and the state probabilities. No cell is an object, so a grid of 141 states
// costs a few hundred bytes of its own, and a new chain is shown by one reset of the
// model once the window has made everything else it shows. Row 0 and column 0 are the
// fixed cells, drawn as headers.
#include <QAbstractTableModel>
#include <QBrush>
#include <vector>

#include "forces/markov.h"

class QTableView;
class QWidget;

namespace zelkor::ui {

struct Twips;

class ChainGrid : public QAbstractTableModel {
 public:
  // The probability vector: the states and one column of values. The transition
  // matrix: the states across and down, T(r, c) in the cells.
  enum class Kind { Vector, Matrix };

  ChainGrid(Kind kind, const markov::TransitionMatrix& matrix, const std::vector<double>& probs, QBrush fixed,
            QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // A chain of `states` states: S + 1 rows (and columns of the matrix), "State" in the
  // corner, the state numbers in the fixed cells, the matrix in its cells; the vector's
  // values empty.
  void show_states(int states);
  // Every cell's text gone, the fixed cells' too; the rows stay.
  void clear_texts();
  // The vector's values: 1 on `state` and 0 elsewhere, or the probabilities held.
  void show_start(int state);
  void show_probabilities();

 private:
  enum class Values { None, Start, Probabilities };
  void values_changed();

  Kind kind_;
  const markov::TransitionMatrix& matrix_;
  const std::vector<double>& probs_;
  QBrush fixed_;
  int states_ = 0;
  bool shown_ = false;
  Values values_ = Values::None;
  int start_ = 0;
};

// A grid at `at` over `model`: no editing, Tab moves on to the next control.
QTableView* make_chain_view(QWidget* parent, const char* name, const Twips& at, ChainGrid* model);

}  // namespace zelkor::ui

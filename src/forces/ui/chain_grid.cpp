#include "forces/ui/chain_grid.h"

#include <QHeaderView>
#include <QTableView>

#include "common/twips.h"
#include "common/ui/controls.h"
#include "common/ui/number_text.h"

namespace zelkor::ui {

ChainGrid::ChainGrid(Kind kind, const markov::TransitionMatrix& matrix, const std::vector<double>& probs, QBrush fixed,
                     QObject* parent)
    : QAbstractTableModel(parent), kind_(kind), matrix_(matrix), probs_(probs), fixed_(std::move(fixed)) {}

int ChainGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : states_ + 1; }

int ChainGrid::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return kind_ == Kind::Vector ? 2 : states_ + 1;
}

QVariant ChainGrid::data(const QModelIndex& index, int role) const {
  const int r = index.row(), c = index.column();
  const bool fixed = r == 0 || c == 0;
  if (role == Qt::BackgroundRole) return fixed ? QVariant(fixed_) : QVariant();
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  if (!shown_) return {};
  if (r == 0 && c == 0) return QStringLiteral("State");
  if (c == 0) return plain(static_cast<double>(r - 1));
  if (r == 0) return kind_ == Kind::Matrix ? plain(static_cast<double>(c - 1)) : QVariant();
  if (kind_ == Kind::Matrix) return formatted(matrix_.at(r - 1, c - 1), "0.0000");
  switch (values_) {
    case Values::None: break;
    case Values::Start: return r - 1 == start_ ? QStringLiteral("1") : QStringLiteral("0");
    case Values::Probabilities: return formatted(probs_[static_cast<std::size_t>(r - 1)], "0.0000");
  }
  return {};
}

Qt::ItemFlags ChainGrid::flags(const QModelIndex& index) const {
  if (index.row() == 0 || index.column() == 0) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ChainGrid::show_states(int states) {
  beginResetModel();
  states_ = states;
  shown_ = true;
  values_ = Values::None;
  endResetModel();
}

void ChainGrid::clear_texts() {
  shown_ = false;
  values_ = Values::None;
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ChainGrid::show_start(int state) {
  values_ = Values::Start;
  start_ = state;
  values_changed();
}

void ChainGrid::show_probabilities() {
  values_ = Values::Probabilities;
  values_changed();
}

void ChainGrid::values_changed() { emit dataChanged(index(1, 1), index(states_, 1)); }

QTableView* make_chain_view(QWidget* parent, const char* name, const Twips& at, ChainGrid* model) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setModel(model);
  place(grid, at);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setTabKeyNavigation(false);  // Tab moves on to the next control, the arrows move among cells
  grid->verticalHeader()->setDefaultSectionSize(twips_to_px(240));
  grid->horizontalHeader()->setDefaultSectionSize(twips_to_px(900));
  return grid;
}

}  // namespace zelkor::ui

#include "forces/ui/chain_grid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

#include "common/twips.h"
#include "common/ui/controls.h"
#include "common/ui/number_text.h"

namespace zelkor::ui {

namespace {

constexpr int fixed_width = 900, fixed_height = 240;  // twips, as the value cells

// A fixed row or column of one thickness. A view asks its headers for their size after
// every change of the cells, which Qt's header answers by measuring the texts of up to
// 200 sections; this one's size is its fixed thickness. Its sections take no clicks, as
// fixed cells do not.
class FixedHeader : public QHeaderView {
 public:
  FixedHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}
  QSize sizeHint() const override { return minimumSize(); }
};

// Qt's corner of a table view is a header piece that shows no text: this paints it as a
// header section with the corner button's text, as an enabled one, though it takes no
// clicks either.
class CornerCaption : public QObject {
 public:
  CornerCaption(QAbstractButton* corner, const QHeaderView* header) : QObject(corner), header_(header) {}

 protected:
  // Nothing here allocates of ours: Qt paints the corner through it.
  bool eventFilter(QObject* watched, QEvent* event) noexcept override {
    if (event->type() != QEvent::Paint) return false;
    auto* corner = static_cast<QAbstractButton*>(watched);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(corner->isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    option.rect = corner->rect();
    // The first section of the fixed row, so that its edge to the next is drawn.
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::Beginning;
    option.text = corner->text();
    option.textAlignment = header_->defaultAlignment();
    QPainter painter(corner);
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    return true;
  }

 private:
  const QHeaderView* header_;
};

}  // namespace

ChainGrid::ChainGrid(Kind kind, const markov::TransitionMatrix& matrix, const std::vector<double>& probs,
                     QObject* parent)
    : QAbstractTableModel(parent), kind_(kind), matrix_(matrix), probs_(probs) {}

int ChainGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : states_; }

int ChainGrid::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return kind_ == Kind::Vector ? 1 : states_;
}

QVariant ChainGrid::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  try {
    return text_at(index.row(), index.column());
  } catch (...) {
    return {};
  }
}

QVariant ChainGrid::text_at(int row, int column) const {
  if (!shown_) return {};
  if (kind_ == Kind::Matrix) return fixed_text(matrix_.at(row, column), 4);
  switch (values_) {
    case Values::None: break;
    case Values::Start: return row == start_ ? QStringLiteral("1") : QStringLiteral("0");
    case Values::Probabilities: return fixed_text(probs_[static_cast<std::size_t>(row)], 4);
  }
  return {};
}

QVariant ChainGrid::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || !shown_) return {};
  if (orientation == Qt::Horizontal && kind_ == Kind::Vector) return {};
  try {
    return whole_text(section);
  } catch (...) {
    return {};
  }
}

Qt::ItemFlags ChainGrid::flags(const QModelIndex&) const { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

QString ChainGrid::corner_text() const { return shown_ ? QStringLiteral("State") : QString(); }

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
  if (states_ > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit headerDataChanged(Qt::Vertical, 0, states_ - 1);
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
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

void ChainGrid::values_changed() {
  if (states_ > 0) emit dataChanged(index(0, 0), index(states_ - 1, 0));
}

QTableView* make_chain_view(QWidget* parent, const char* name, const Twips& at, ChainGrid* model) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setModel(model);
  place(grid, at);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setTabKeyNavigation(false);  // Tab moves on to the next control, the arrows move among cells
  grid->setHorizontalHeader(new FixedHeader(Qt::Horizontal, grid));
  grid->setVerticalHeader(new FixedHeader(Qt::Vertical, grid));
  for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);  // as the value cells
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(1);
  }
  grid->horizontalHeader()->setDefaultSectionSize(twips_to_px(fixed_width));
  grid->horizontalHeader()->setFixedHeight(twips_to_px(fixed_height));
  grid->verticalHeader()->setDefaultSectionSize(twips_to_px(fixed_height));
  grid->verticalHeader()->setFixedWidth(twips_to_px(fixed_width));
  grid->setCornerButtonEnabled(false);
  if (auto* corner = grid->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    corner->installEventFilter(new CornerCaption(corner, grid->horizontalHeader()));
    const auto caption = [corner, model] { corner->setText(model->corner_text()); };
    QObject::connect(model, &QAbstractItemModel::modelReset, corner, caption);
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, corner, caption);
  }
  return grid;
}

}  // namespace zelkor::ui

/*
 * Reads a table view as its user sees it, with the headers and the corner button shifted in as row
 * and column 0 ahead of the model's cells, or by testing a point against the corner, then each
 * header, then the viewport.
 */
#include "support/grid_text.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QTableView>

namespace zelkor::test {

namespace {
// The first direct child button, whatever its name, is taken as the corner button.
QAbstractButton* corner_of(const QTableView* grid) {
  return grid->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
}
}  // namespace

// The +1 counts the fixed header row or column.
int shown_rows(const QTableView* grid) { return grid->model()->rowCount() + 1; }
int shown_columns(const QTableView* grid) { return grid->model()->columnCount() + 1; }

QString shown_at(const QTableView* grid, int row, int column) {
  const QAbstractItemModel* model = grid->model();
  if (row == 0 && column == 0) {
    const QAbstractButton* corner = corner_of(grid);
    return corner ? corner->text() : QStringLiteral("(no corner)");
  }
  // Shown column 1 is header section 0, as the fixed column takes shown column 0.
  if (row == 0) return model->headerData(column - 1, Qt::Horizontal).toString();
  if (column == 0) return model->headerData(row - 1, Qt::Vertical).toString();
  return model->index(row - 1, column - 1).data().toString();
}

QString text_under(const QTableView* grid, const QPoint& at) {
  const QAbstractButton* corner = corner_of(grid);
  if (corner && corner->isVisible() && corner->geometry().contains(at)) return corner->text();
  const QHeaderView* across = grid->horizontalHeader();
  if (across->isVisible() && across->geometry().contains(at)) {
    const int section = across->logicalIndexAt(across->mapFrom(grid, at));
    return section < 0 ? QStringLiteral("(none)") : grid->model()->headerData(section, Qt::Horizontal).toString();
  }
  const QHeaderView* down = grid->verticalHeader();
  if (down->isVisible() && down->geometry().contains(at)) {
    const int section = down->logicalIndexAt(down->mapFrom(grid, at));
    return section < 0 ? QStringLiteral("(none)") : grid->model()->headerData(section, Qt::Vertical).toString();
  }
  // The point is mapped into the viewport, so a scrolled grid still yields the cell drawn there.
  const QModelIndex cell = grid->indexAt(grid->viewport()->mapFrom(grid, at));
  return cell.isValid() ? cell.data().toString() : QStringLiteral("(none)");
}

}  // namespace zelkor::test

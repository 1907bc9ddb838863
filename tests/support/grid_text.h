#pragma once
// What a table view with a fixed row and column shows, read as the user reads it: the
// fixed row and column counted as row 0 and column 0 (the corner, the headers, then
// the cells), or whatever lies under a point of the view.
#include <QString>

class QPoint;
class QTableView;

namespace zelkor::test {

// Rows and columns as the grid draws them, the fixed ones included.
int shown_rows(const QTableView* grid);
int shown_columns(const QTableView* grid);
// The text of the cell at (row, column), the fixed row and column being 0.
QString shown_at(const QTableView* grid, int row, int column);
// The text under `at` (the grid's own coordinates), wherever it is scrolled; "(none)"
// where no cell is.
QString text_under(const QTableView* grid, const QPoint& at);

}  // namespace zelkor::test

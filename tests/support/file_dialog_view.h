#pragma once
// What a real file dialog shows: the files its list holds now (its folder loads in
// the background, so tests wait for them) and the names in its filter box.
#include <QComboBox>
#include <QFileDialog>
#include <QListView>
#include <QStringList>

namespace zelkor::test {

inline QStringList listed_files(const QFileDialog& dialog) {
  const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
  if (!view || !view->model()) return {};
  QStringList names;
  const QModelIndex folder = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(folder); ++row)
    if (!view->isRowHidden(row)) names << view->model()->index(row, 0, folder).data().toString();
  names.sort();
  return names;
}

inline QStringList shown_filters(const QFileDialog& dialog) {
  const auto* box = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  QStringList names;
  for (int i = 0; box && i < box->count(); ++i) names << box->itemText(i);
  return names;
}

}  // namespace zelkor::test

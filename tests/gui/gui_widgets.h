#pragma once
// Acting on the main window's widgets as a user does: finding and clicking tree items, tabs and
// grid cells, and reading what the grids show.

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace pw::test {

inline QTreeWidgetItem* FindItem(QTreeWidget& tree, const QString& text) {
  QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
  return found.isEmpty() ? nullptr : found.front();
}

inline void ClickItem(QTreeWidget& tree, QTreeWidgetItem* item) {
  tree.scrollToItem(item);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
}

inline void ClickTab(QTabWidget& tabs, QWidget* page) {
  int index = tabs.indexOf(page);
  QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(index).center());
}

inline QString Cell(const QTableView& grid, int col, int row) {
  return grid.model()->index(row, col).data().toString();
}

inline int RowCount(const QTableView& grid) { return grid.model()->rowCount(); }

// The row whose first cell is text, or -1.
inline int RowOf(const QTableView& grid, const QString& text) {
  for (int row = 0; row < RowCount(grid); ++row)
    if (Cell(grid, 0, row) == text) return row;
  return -1;
}

inline QStringList RowTexts(const QTableView& grid, int row) {
  QStringList texts;
  for (int col = 0; col < grid.model()->columnCount(); ++col) texts << Cell(grid, col, row);
  return texts;
}

inline QPoint CellCentre(QTableView& grid, int col, int row) {
  QModelIndex index = grid.model()->index(row, col);
  grid.scrollTo(index);
  return grid.visualRect(index).center();
}

inline void ClickCell(QTableView& grid, int col, int row) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, col, row));
}

// A double click as the platform delivers it: a press and a release, then the double click.
inline void DoubleClickAt(QTableView& grid, QPoint point) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, point);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, point);
}

// The in-place editor open on a cell, if any.
inline QLineEdit* EditorAt(QTableView& grid, int col, int row) {
  return qobject_cast<QLineEdit*>(grid.indexWidget(grid.model()->index(row, col)));
}

// Types text as key presses carrying it, which also works for characters outside Latin-1.
inline void TypeText(QWidget* widget, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &release);
  }
}

}  // namespace pw::test

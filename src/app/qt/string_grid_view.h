#pragma once
// A string grid's view: a table without visible headers, rows of 16 pixels, whole-row selection,
// and the mouse-down and double-click events a grid's handlers receive.

#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

namespace pw {

class StringGridView : public QTableView {
  Q_OBJECT

 public:
  StringGridView(int defaultColWidth, QWidget* parent = nullptr);

  // Any button, in the grid's own coordinates; before the view reacts to the press.
  std::function<void(QPoint point)> onMouseDown;
  std::function<void()> onDblClick;

  // Row-select mode (whole rows) or cell mode (one cell current).
  void SetRowSelect(bool rowSelect);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
};

// The in-place editor of a cell: every change typed into it is the cell's text at once.
class CellEditDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
};

}  // namespace pw

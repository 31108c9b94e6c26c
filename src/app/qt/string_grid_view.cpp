#include "app/qt/string_grid_view.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPersistentModelIndex>

namespace pw {

namespace {

constexpr int kRowHeight = 16;

}  // namespace

StringGridView::StringGridView(int defaultColWidth, QWidget* parent) : QTableView(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setDefaultSectionSize(defaultColWidth);
  horizontalHeader()->setStretchLastSection(false);
  verticalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  setShowGrid(true);
  setWordWrap(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabKeyNavigation(false);
}

void StringGridView::SetRowSelect(bool rowSelect) {
  setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  QModelIndex current = currentIndex();
  if (current.isValid() && selectionModel())
    selectionModel()->select(
        current, QItemSelectionModel::ClearAndSelect |
                     (rowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

void StringGridView::mousePressEvent(QMouseEvent* event) {
  if (onMouseDown) onMouseDown(event->position().toPoint());
  QTableView::mousePressEvent(event);
}

void StringGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The grid's double click comes before the mouse-down of the second press.
  if (onDblClick) onDblClick();
  if (onMouseDown) onMouseDown(event->position().toPoint());
  QTableView::mouseDoubleClickEvent(event);
}

void StringGridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
  // A click or key that ends cell editing was read in cell mode; the row it lands on is
  // selected whole all the same.
  if (selectionBehavior() == QAbstractItemView::SelectRows) flags |= QItemSelectionModel::Rows;
  QTableView::setSelection(rect, flags);
}

QWidget* CellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  QPersistentModelIndex cell(index);
  QAbstractItemModel* model = const_cast<QAbstractItemModel*>(index.model());
  connect(editor, &QLineEdit::textEdited, editor, [model, cell](const QString& text) {
    if (cell.isValid()) model->setData(cell, text, Qt::EditRole);
  });
  return editor;
}

void CellEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* line = static_cast<QLineEdit*>(editor);
  QString text = index.data(Qt::EditRole).toString();
  // The cell changes under the editor as it is typed; only a change from elsewhere is shown.
  if (line->text() != text) line->setText(text);
}

void CellEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

}  // namespace pw

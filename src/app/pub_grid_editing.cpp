#include "app/pub_grid_editing.h"

namespace pw {

void PubGridEditing::SetCellEdit(bool cellEdit) {
  if (cellEdit_ == cellEdit) return;
  cellEdit_ = cellEdit;
  if (onModeChanged) onModeChanged();
}

void PubGridEditing::PubGridDblClick(int col, int row) {
  if (row < 0 || row >= table_.RowCount()) return;
  // Only the published name and the default value are the user's to change.
  if (col != PublishedTable::kPropertyName && col != PublishedTable::kValue) return;
  table_.Grid().SetCol(col);
  table_.Grid().SetRow(row);
  bool moved = cellEdit_ && (editCol_ != col || editRow_ != row);
  editCol_ = col;
  editRow_ = row;
  if (moved && onModeChanged) onModeChanged();
  SetCellEdit(true);
}

void PubGridEditing::StartKeyboardEdit(int col, int row) {
  const bool editable = col == PublishedTable::kPropertyName || col == PublishedTable::kValue;
  PubGridDblClick(editable ? col : PublishedTable::kPropertyName, row);
}

void PubGridEditing::PubGridSelectCell(int col, int row) {
  if (cellEdit_ && (col != editCol_ || row != editRow_)) SetCellEdit(false);
  table_.Grid().SetCol(col);
  table_.Grid().SetRow(row);
}

void PubGridEditing::EditCell(std::string text) {
  if (!cellEdit_ || editRow_ >= table_.RowCount()) return;
  table_.Grid().SetCell(editCol_, editRow_, std::move(text));
}

void PubGridEditing::RowsRemoved() {
  if (cellEdit_ && editRow_ >= table_.RowCount()) SetCellEdit(false);
}

}  // namespace pw

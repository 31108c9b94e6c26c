#pragma once
// In-place editing of the published grid: the point of the last mouse press, and whether the
// grid selects whole rows or edits one cell. Only the published name and the default value
// can be edited; leaving the edited cell returns to row-select mode.

#include <functional>
#include <string>

#include "publish/published_table.h"

namespace pw {

class PubGridEditing {
 public:
  explicit PubGridEditing(PublishedTable& table) : table_(table) {}

  bool CellEditMode() const { return cellEdit_; }
  int EditCol() const { return editCol_; }
  int EditRow() const { return editRow_; }
  // The view translates mouse points to cells.
  void PubGridMouseDown(int x, int y) {
    mouseDownX_ = x;
    mouseDownY_ = y;
  }
  int MouseDownX() const { return mouseDownX_; }
  int MouseDownY() const { return mouseDownY_; }
  // PubGridDblClick with the cell under the remembered point (col or row -1: no cell).
  void PubGridDblClick(int col, int row);
  // PubGridSelectCell: a cell is about to become current; it then becomes current.
  void PubGridSelectCell(int col, int row);
  // F2, Enter or typing on a row: edits the cell when it can be edited, else the row's
  // published name.
  void StartKeyboardEdit(int col, int row);
  // Enter or Escape in the editor: back to row-select mode.
  void EndEdit() { SetCellEdit(false); }
  // Text typed into the open editor becomes the edited cell's text at once.
  void EditCell(std::string text);

  // The table lost rows: an editor on a row that is gone closes.
  void RowsRemoved();
  // The table was replaced: back to row-select mode.
  void Reset() { SetCellEdit(false); }

  std::function<void()> onModeChanged;

 private:
  void SetCellEdit(bool cellEdit);

  PublishedTable& table_;
  bool cellEdit_ = false;
  int editCol_ = 0;
  int editRow_ = 0;
  int mouseDownX_ = 0;
  int mouseDownY_ = 0;
};

}  // namespace pw

#pragma once
// The published-property table: five text columns ending with an empty insertion row, the
// publish and unpublish commands and the in-place editing state.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/string_grid.h"

namespace pw {

class PropertyDetailsTable;
class ComponentTree;

// Texts of a PublishPropData, and so of a published row, are cut to this length.
constexpr std::size_t kPublishedTextLength = 255;

struct PublishPropData {
  std::string PublishedName;
  std::string PropName;
  std::string CompName;
  std::string TypeName;
  std::string Value;
};

class PublishedTable {
 public:
  enum Column { kPropertyName = 0, kType = 1, kValue = 2, kComp = 3, kName = 4 };
  static const char* const kHeaders[5];  // "Property Name", "Type", "Value", "Comp", "Name"

  PublishedTable();

  StringGrid& Grid() { return grid_; }
  const StringGrid& Grid() const { return grid_; }
  int RowCount() const { return grid_.RowCount(); }
  const std::string& Cell(int col, int row) const { return grid_.Cell(col, row); }

  bool IsPublished(std::string_view propName, std::string_view compName) const;
  void AddPublished(const PublishPropData& data);  // texts cut to 255 characters
  // PubPropBtnClick: the current details row of the selected node.
  void PubPropBtnClick(const ComponentTree& tree, const PropertyDetailsTable& details);
  // UnPubBtnClick: removes the current row.
  void UnPubBtnClick();

  // Loading a project: one empty row, row 0 current, row-select mode.
  void Clear();
  // Writes cells into the last row and adds a new empty insertion row after it.
  void AppendRow(const std::array<std::string, 5>& cells);

  // In-place editing. The view translates mouse points to cells.
  bool CellEditMode() const { return cellEdit_; }
  int EditCol() const { return editCol_; }
  int EditRow() const { return editRow_; }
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
  // Text typed into the open editor becomes the edited cell's text at once.
  void EditCell(std::string text);

  std::function<void()> onModeChanged;

 private:
  void SetCellEdit(bool cellEdit);

  StringGrid grid_;
  bool cellEdit_ = false;
  int editCol_ = 0;
  int editRow_ = 0;
  int mouseDownX_ = 0;
  int mouseDownY_ = 0;
};

}  // namespace pw

#include "publish/published_table.h"

#include <algorithm>

#include "publish/property_details_table.h"
#include "scan/component_tree.h"

namespace pw {

namespace {

std::string Cut(std::string_view text) { return std::string(text.substr(0, kPublishedTextLength)); }

// A published name is declared as an identifier, so the points of a nested property's name
// (Font.Style) cannot stay in it.
std::string PublishedNameFor(std::string_view compName, std::string_view propName) {
  std::string name = compName.empty() ? std::string(propName)
                                      : std::string(compName) + "_" + std::string(propName);
  std::replace(name.begin(), name.end(), '.', '_');
  return Cut(name);
}

}  // namespace

const char* const PublishedTable::kHeaders[5] = {"Property Name", "Type", "Value", "Comp", "Name"};

PublishedTable::PublishedTable() : grid_(5, 1) {}

bool PublishedTable::IsPublished(std::string_view propName, std::string_view compName) const {
  for (int row = 0; row < grid_.RowCount(); ++row)
    if (grid_.Cell(kName, row) == propName && grid_.Cell(kComp, row) == compName) return true;
  return false;
}

void PublishedTable::AddPublished(const PublishPropData& data) {
  std::string propName = Cut(data.PropName);
  std::string compName = Cut(data.CompName);
  if (IsPublished(propName, compName)) return;
  AppendRow({Cut(data.PublishedName), Cut(data.TypeName), Cut(data.Value), compName, propName});
}

void PublishedTable::PubPropBtnClick(const ComponentTree& tree,
                                     const PropertyDetailsTable& details) {
  const TreeNode* node = tree.Selected();
  if (!node) return;
  int r = details.CurrentRow();
  PublishPropData data;
  data.PropName = Cut(details.Cell(PropertyDetailsTable::kName, r));
  data.CompName = Cut(node->Data().ObjName);
  data.PublishedName = PublishedNameFor(data.CompName, data.PropName);
  data.TypeName = Cut(details.Cell(PropertyDetailsTable::kType, r));
  data.Value = Cut(details.Cell(PropertyDetailsTable::kValue, r));
  AddPublished(data);
}

void PublishedTable::UnPubBtnClick() {
  int r = grid_.Row();
  int last = grid_.RowCount() - 1;
  for (int row = r; row < last; ++row)
    for (int col = 0; col < grid_.ColCount(); ++col)
      grid_.SetCell(col, row, grid_.Cell(col, row + 1));
  for (int col = 0; col < grid_.ColCount(); ++col) grid_.SetCell(col, last, std::string());
  if (r < last) grid_.SetRowCount(last);
  if (cellEdit_ && editRow_ >= grid_.RowCount()) SetCellEdit(false);
}

void PublishedTable::Clear() {
  SetCellEdit(false);
  grid_.SetRowCount(1);
  for (int col = 0; col < grid_.ColCount(); ++col) grid_.SetCell(col, 0, std::string());
  grid_.SetRow(0);
}

void PublishedTable::AppendRow(const std::array<std::string, 5>& cells) {
  int last = grid_.RowCount() - 1;
  for (int col = 0; col < 5; ++col) grid_.SetCell(col, last, cells[col]);
  grid_.SetRowCount(last + 2);
}

void PublishedTable::SetCellEdit(bool cellEdit) {
  if (cellEdit_ == cellEdit) return;
  cellEdit_ = cellEdit;
  if (onModeChanged) onModeChanged();
}

void PublishedTable::PubGridDblClick(int col, int row) {
  if (row < 0 || row >= grid_.RowCount()) return;
  // Only the published name and the default value are the user's to change.
  if (col != kPropertyName && col != kValue) return;
  grid_.SetCol(col);
  grid_.SetRow(row);
  bool moved = cellEdit_ && (editCol_ != col || editRow_ != row);
  editCol_ = col;
  editRow_ = row;
  if (moved && onModeChanged) onModeChanged();
  SetCellEdit(true);
}

void PublishedTable::PubGridSelectCell(int col, int row) {
  if (cellEdit_ && (col != editCol_ || row != editRow_)) SetCellEdit(false);
  grid_.SetCol(col);
  grid_.SetRow(row);
}

void PublishedTable::EditCell(std::string text) {
  if (!cellEdit_ || editRow_ >= grid_.RowCount()) return;
  grid_.SetCell(editCol_, editRow_, std::move(text));
}

}  // namespace pw

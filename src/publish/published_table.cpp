#include "publish/published_table.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/format.h"
#include "platform/utf8.h"
#include "publish/property_details_table.h"
#include "scan/component_tree.h"

namespace pw {

namespace {

std::string Cut(std::string_view text) {
  return std::string(FirstChars(text, kPublishedTextLength));
}

}  // namespace

// A published name is declared as an identifier, so the points of a nested property's name
// (Font.Style) cannot stay in it.
std::string PublishedNameFor(std::string_view compName, std::string_view propName) {
  std::string name = compName.empty() ? std::string(propName)
                                      : std::string(compName) + "_" + std::string(propName);
  std::replace(name.begin(), name.end(), '.', '_');
  return Cut(name);
}

PublishPropData PublishPropDataFor(const TreeNode& node, std::string_view propName,
                                   std::string_view typeName, std::string_view value) {
  PublishPropData data;
  data.PropName = Cut(propName);
  // The root stands for the component itself whether or not it is named yet: its own name
  // would be an object the component does not have.
  if (!node.IsRoot()) data.CompName = Cut(node.Data().ObjName);
  data.PublishedName = PublishedNameFor(data.CompName, data.PropName);
  data.TypeName = Cut(typeName);
  data.Value = Cut(value);
  return data;
}

const char* const PublishedTable::kHeaders[5] = {"Property Name", "Type", "Value", "Comp", "Name"};

PublishedTable::PublishedTable() : grid_(5, 1) {}

PublishedProperty PublishedTable::Row(int row) const {
  PublishedProperty out;
  for (int col = 0; col < grid_.ColCount(); ++col) out.*kFields[col] = grid_.Cell(col, row);
  return out;
}

std::vector<PublishedProperty> PublishedTable::Rows() const {
  std::vector<PublishedProperty> rows;
  rows.reserve(static_cast<std::size_t>(grid_.RowCount()));
  for (int row = 0; row < grid_.RowCount(); ++row) rows.push_back(Row(row));
  return rows;
}

bool PublishedTable::IsPublished(std::string_view propName, std::string_view compName) const {
  for (int row = 0; row < grid_.RowCount(); ++row)
    if (grid_.Cell(kName, row) == propName && grid_.Cell(kComp, row) == compName) return true;
  return false;
}

void PublishedTable::AddPublished(const PublishPropData& data) {
  PublishedProperty row{Cut(data.PublishedName), Cut(data.PropName), Cut(data.CompName),
                        Cut(data.TypeName), Cut(data.Value)};
  if (IsPublished(row.PropName, row.CompName)) return;
  AppendRow(row);
}

void PublishedTable::PubPropBtnClick(const ComponentTree& tree,
                                     const PropertyDetailsTable& details) {
  const TreeNode* node = tree.Selected();
  if (!node) return;
  if (!node->Data().IsComponent)
    throw Error(
        "The selected node holds the contents of a list or collection; select the object that "
        "owns it to publish the property");
  if (details.ShowsUnknownClass())
    throw Error(Format("The class file does not know %s, so no property of %s can be published",
                       node->Data().ObjClass,
                       node->Data().ObjName.empty() ? "the object" : node->Data().ObjName));
  int r = details.CurrentRow();
  if (details.Cell(PropertyDetailsTable::kName, r).empty())
    throw Error("The current row holds no property to publish");
  AddPublished(PublishPropDataFor(*node, details.Cell(PropertyDetailsTable::kName, r),
                                  details.Cell(PropertyDetailsTable::kType, r),
                                  details.Cell(PropertyDetailsTable::kValue, r)));
}

void PublishedTable::UnPubBtnClick() {
  int r = grid_.Row();
  int last = grid_.RowCount() - 1;
  for (int row = r; row < last; ++row)
    for (int col = 0; col < grid_.ColCount(); ++col)
      grid_.SetCell(col, row, grid_.Cell(col, row + 1));
  for (int col = 0; col < grid_.ColCount(); ++col) grid_.SetCell(col, last, std::string());
  if (r < last) grid_.SetRowCount(last);
}

void PublishedTable::Clear() {
  grid_.SetRowCount(1);
  for (int col = 0; col < grid_.ColCount(); ++col) grid_.SetCell(col, 0, std::string());
  grid_.SetRow(0);
}

void PublishedTable::AppendRow(const PublishedProperty& row) {
  int last = grid_.RowCount() - 1;
  for (int col = 0; col < grid_.ColCount(); ++col) grid_.SetCell(col, last, row.*kFields[col]);
  grid_.SetRowCount(last + 2);
}

}  // namespace pw

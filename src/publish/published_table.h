#pragma once
// The published-property table: its rows as typed values, the cells its view shows, and the
// publish and unpublish commands. The table ends with an insertion row, empty unless typed in.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/string_grid.h"

namespace pw {

class PropertyDetailsTable;
class ComponentTree;
class TreeNode;

// Texts of a PublishPropData, and so of a published row, are cut to this length.
constexpr std::size_t kPublishedTextLength = 255;

// One row of the table; also the record that carries one property into it (PublishPropData).
struct PublishedProperty {
  std::string PublishedName;  // "Property Name": the name the component publishes it under
  std::string PropName;       // "Name": the property's own name within its owner
  std::string CompName;       // "Comp": the owning sub-component; empty for the component's own
  std::string TypeName;       // "Type"
  std::string Value;          // "Value": the default value, as the details gave it
  bool operator==(const PublishedProperty&) const = default;
};
using PublishPropData = PublishedProperty;

// Readers take a row into account only when its published name is set, so an empty insertion
// row never counts.
inline bool IsPublishedRow(const PublishedProperty& row) { return !row.PublishedName.empty(); }

// The name Publish! gives a property: Comp_Name, or Name alone for the component's own, with
// every point of it an underscore.
std::string PublishedNameFor(std::string_view compName, std::string_view propName);

// The record Publish! builds from a row of node's properties; the root's rows name no
// component.
PublishPropData PublishPropDataFor(const TreeNode& node, std::string_view propName,
                                   std::string_view typeName, std::string_view value);

class PublishedTable {
 public:
  enum Column { kPropertyName = 0, kType = 1, kValue = 2, kComp = 3, kName = 4 };
  static const char* const kHeaders[5];  // "Property Name", "Type", "Value", "Comp", "Name"
  // The field each column shows, in column order (also the project file's order).
  static constexpr std::array<std::string PublishedProperty::*, 5> kFields{
      &PublishedProperty::PublishedName, &PublishedProperty::TypeName, &PublishedProperty::Value,
      &PublishedProperty::CompName, &PublishedProperty::PropName};

  PublishedTable();

  // The cells, for the view and for typing into them.
  StringGrid& Grid() { return grid_; }
  const StringGrid& Grid() const { return grid_; }
  int RowCount() const { return grid_.RowCount(); }
  const std::string& Cell(int col, int row) const { return grid_.Cell(col, row); }

  PublishedProperty Row(int row) const;
  // Every row in table order, the insertion row included.
  std::vector<PublishedProperty> Rows() const;

  bool IsPublished(std::string_view propName, std::string_view compName) const;
  void AddPublished(const PublishPropData& data);  // texts cut to 255 characters
  // PubPropBtnClick: the current details row of the selected node. Raises pw::Error, saying
  // why, instead of adding a row for a node that is no object, for an object whose class the
  // catalogue does not know, or for a row that names no property.
  void PubPropBtnClick(const ComponentTree& tree, const PropertyDetailsTable& details);
  // UnPubBtnClick: removes the current row.
  void UnPubBtnClick();

  // Loading a project: one empty row, row 0 current.
  void Clear();
  // Writes row into the last row and adds a new empty insertion row after it.
  void AppendRow(const PublishedProperty& row);

 private:
  StringGrid grid_;
};

}  // namespace pw

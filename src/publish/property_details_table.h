#pragma once
// The property details table: for the selected node, the properties its class offers, their
// types and the form's values, with one row kind per row. Refilled whenever the tree's
// selection changes, before the selecting call returns.

#include <string_view>
#include <vector>

#include "platform/string_grid.h"
#include "publish/property_rows.h"
#include "scan/component_tree.h"
#include "scan/scan_context.h"

namespace pw {

class PropertyDetailsTable : public TreeObserver {
 public:
  enum Column { kName = 0, kType = 1, kValue = 2 };

  // Observes tree; context provides the catalogue (which may not exist yet).
  PropertyDetailsTable(ComponentTree& tree, const ScanContext& context);
  ~PropertyDetailsTable() override;

  StringGrid& Grid() { return grid_; }
  const StringGrid& Grid() const { return grid_; }
  int RowCount() const { return grid_.RowCount(); }
  const std::string& Cell(int col, int row) const { return grid_.Cell(col, row); }
  ValueKind RowKind(int row) const;
  int CurrentRow() const { return grid_.Row(); }
  void SetCurrentRow(int row) { grid_.SetRow(row); }

  // The first row whose "Value" equals text ignoring case; -1 when none.
  int FindValueRow(std::string_view text) const;

  // StructViewChange: the node's property rows copied into the grid. An object whose class the
  // catalogue does not know shows its stored entries instead, typed kUnknownType, so that what
  // generation leaves out can be seen.
  void Refill(TreeNode* node);
  // Whether the rows are such stored entries; none of them can be published.
  bool ShowsUnknownClass() const { return unknownClass_; }
  static constexpr std::string_view kUnknownType = "(unknown type)";
  void SelectionChanged(TreeNode* node) override;

 private:
  ComponentTree& tree_;
  const ScanContext& context_;
  StringGrid grid_;
  PropertyRowIndex index_;
  std::vector<PropertyRow> rows_;
  bool unknownClass_ = false;
};

}  // namespace pw

#include "publish/property_details_table.h"

#include <algorithm>
#include <string>

#include "platform/ansi.h"

namespace pw {

namespace {

// The details grid of a window that has not selected anything yet.
constexpr int kInitialRows = 5;

}  // namespace

PropertyDetailsTable::PropertyDetailsTable(ComponentTree& tree, const ScanContext& context)
    : tree_(tree), context_(context), grid_(3, kInitialRows) {
  tree_.AddObserver(this);
}

PropertyDetailsTable::~PropertyDetailsTable() { tree_.RemoveObserver(this); }

ValueKind PropertyDetailsTable::RowKind(int row) const {
  return static_cast<ValueKind>(grid_.Object(kName, row));
}

int PropertyDetailsTable::FindValueRow(std::string_view text) const {
  for (int row = 0; row < grid_.RowCount(); ++row)
    if (AnsiSameText(grid_.Cell(kValue, row), text)) return row;
  return -1;
}

void PropertyDetailsTable::SelectionChanged(TreeNode* node) {
  // An emptied selection (the tree is being cleared) keeps the rows until the next one.
  if (node) Refill(node);
}

void PropertyDetailsTable::Refill(TreeNode* node) {
  if (!node) return;
  const ObjectData& record = node->Data();
  // The root stands for the panel the component becomes, whatever the form's class is.
  std::string className = node == tree_.First() ? std::string("TPanel") : record.ObjClass;
  const TpropertyMasterList* catalogue = context_.Catalogue.get();
  int count = catalogue ? catalogue->ClassPropCount(className) : 0;
  grid_.SetRowCount(std::max(count, 1));
  // Every cell of the remaining rows is written below, so the table ends exactly as if it
  // had been emptied first.
  if (catalogue) {
    catalogue->FillClassProps(className, grid_, kName, kType);
  } else {
    for (int row = 0; row < grid_.RowCount(); ++row) {
      grid_.SetCell(kName, row, std::string());
      grid_.SetCell(kType, row, std::string());
      grid_.SetObject(kType, row, vkNone);
    }
  }
  const PropList* props = record.Props.get();
  for (int row = 0; row < grid_.RowCount(); ++row) {
    const std::string& name = grid_.Cell(kName, row);
    ValueKind kind = vkNone;
    std::string_view value;
    if (props) {
      // The value is found ignoring case, the kind only under the exact name.
      int named = props->IndexOfName(name);
      if (named >= 0) value = std::string_view(props->Get(named)).substr(name.size() + 1);
      int exact = IndexOfPropName(*props, name);
      if (exact >= 0) kind = KindAt(*props, exact);
    }
    if (grid_.Cell(kValue, row) != value) grid_.SetCell(kValue, row, std::string(value));
    grid_.SetObject(kValue, row, vkNone);
    grid_.SetObject(kName, row, kind);
  }
}

}  // namespace pw

#include "publish/property_details_table.h"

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
  FillPropertyRows(tree_, *node, context_.Catalogue.get(), rows_, index_);
  const TpropertyMasterList* catalogue = context_.Catalogue.get();
  const PropList* props = node->Data().Props.get();
  unknownClass_ = node->Data().IsComponent &&
                  (!catalogue || catalogue->ClassPropCount(RowClassName(tree_, *node, catalogue)) == 0);
  if (unknownClass_ && props && !props->Empty()) {
    rows_.assign(static_cast<std::size_t>(props->Count()), PropertyRow{});
    for (int i = 0; i < props->Count(); ++i) {
      std::string_view entry = props->Get(i);
      std::size_t eq = entry.find('=');
      PropertyRow& row = rows_[static_cast<std::size_t>(i)];
      row.name = entry.substr(0, eq);
      row.type = kUnknownType;
      if (eq != std::string_view::npos) row.value = entry.substr(eq + 1);
      row.kind = KindAt(*props, i);
      row.entry = i;
    }
  }
  grid_.SetRowCount(static_cast<int>(rows_.size()));
  // Each cell is written once with its final text, so a refill for the class already shown
  // tells the view of the values alone.
  auto put = [this](int col, int row, std::string_view text) {
    if (grid_.Cell(col, row) != text) grid_.SetCell(col, row, std::string(text));
  };
  for (int row = 0; row < grid_.RowCount(); ++row) {
    const PropertyRow& r = rows_[static_cast<std::size_t>(row)];
    put(kName, row, r.name);
    put(kType, row, r.type);
    put(kValue, row, r.value);
    grid_.SetObject(kName, row, r.kind);
    grid_.SetObject(kType, row, vkNone);
    grid_.SetObject(kValue, row, vkNone);
  }
  // The record may go with the next scan; the grid keeps copies.
  rows_.clear();
}

}  // namespace pw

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
  bool named = true;
  for (int row = 0; row < grid_.RowCount() && named; ++row) named = !grid_.Cell(kName, row).empty();
  if (props && named) {
    RowIndex& rowOfName = rowIndexes_[className];
    if (static_cast<int>(rowOfName.size()) != grid_.RowCount()) {
      rowOfName.clear();
      for (int row = 0; row < grid_.RowCount(); ++row)
        rowOfName.emplace(AnsiUpperCase(grid_.Cell(kName, row)), row);
    }
    FillValues(*props, rowOfName);
    return;
  }
  // No entries, or the one unnamed row of a class without properties.
  for (int row = 0; row < grid_.RowCount(); ++row) {
    const std::string& name = grid_.Cell(kName, row);
    ValueKind kind = vkNone;
    std::string_view value;
    if (props) {
      // The value is found ignoring case, the kind only under the exact name.
      int found = props->IndexOfName(name);
      if (found >= 0) value = std::string_view(props->Get(found)).substr(name.size() + 1);
      int exact = IndexOfPropName(*props, name);
      if (exact >= 0) kind = KindAt(*props, exact);
    }
    if (grid_.Cell(kValue, row) != value) grid_.SetCell(kValue, row, std::string(value));
    grid_.SetObject(kValue, row, vkNone);
    grid_.SetObject(kName, row, kind);
  }
}

void PropertyDetailsTable::FillValues(const PropList& props, const RowIndex& rowOfName) {
  // Each row takes the first entry named so ignoring case for its value and the first
  // named so exactly for its kind, as a lookup per row would; the names of a class's rows
  // differ ignoring case, so one entry's name belongs to at most one row.
  const int rows = grid_.RowCount();
  values_.assign(static_cast<std::size_t>(rows), std::string_view());
  std::vector<bool> valueSet(static_cast<std::size_t>(rows), false);
  kinds_.assign(static_cast<std::size_t>(rows), -1);
  for (int i = 0; i < props.Count(); ++i) {
    std::string_view entry = props.Get(i);
    std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;  // its name part is empty: no row's name
    std::string_view name = entry.substr(0, eq);
    folded_.assign(name);
    for (char& c : folded_) c = AnsiUpperChar(c);
    auto it = rowOfName.find(folded_);
    if (it == rowOfName.end()) continue;
    auto row = static_cast<std::size_t>(it->second);
    if (!valueSet[row]) {
      valueSet[row] = true;
      values_[row] = entry.substr(eq + 1);
    }
    if (kinds_[row] < 0 && name == grid_.Cell(kName, it->second)) kinds_[row] = KindAt(props, i);
  }
  for (int row = 0; row < rows; ++row) {
    std::string_view value = values_[static_cast<std::size_t>(row)];
    if (grid_.Cell(kValue, row) != value) grid_.SetCell(kValue, row, std::string(value));
    grid_.SetObject(kValue, row, vkNone);
    int kind = kinds_[static_cast<std::size_t>(row)];
    grid_.SetObject(kName, row, kind < 0 ? vkNone : kind);
  }
}

}  // namespace pw

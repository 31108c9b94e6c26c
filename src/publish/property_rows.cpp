#include "publish/property_rows.h"

#include <algorithm>

#include "platform/ansi.h"

namespace pw {

namespace {

// Each row takes the first entry named so ignoring case for its value and the first named so
// exactly for its kind, as a lookup per row would; the names of a class's rows differ ignoring
// case, so one entry's name belongs to at most one row.
void FillIndexed(const PropList& props, const std::unordered_map<std::string, int>& rowOfName,
                 std::vector<PropertyRow>& rows) {
  std::vector<bool> valueSet(rows.size(), false);
  std::vector<bool> kindSet(rows.size(), false);
  std::string folded;
  for (int i = 0; i < props.Count(); ++i) {
    std::string_view entry = props.Get(i);
    std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;  // its name part is empty: no row's name
    std::string_view name = entry.substr(0, eq);
    folded.assign(name);
    AnsiUpperCaseInPlace(folded);
    auto it = rowOfName.find(folded);
    if (it == rowOfName.end()) continue;
    auto row = static_cast<std::size_t>(it->second);
    if (!valueSet[row]) {
      valueSet[row] = true;
      rows[row].value = entry.substr(eq + 1);
      rows[row].entry = i;
    }
    if (!kindSet[row] && name == rows[row].name) {
      kindSet[row] = true;
      rows[row].kind = KindAt(props, i);
    }
  }
}

// Row by row, for the one unnamed row of a class without properties.
void FillByLookup(const PropList& props, std::vector<PropertyRow>& rows) {
  for (PropertyRow& row : rows) {
    int found = props.IndexOfName(row.name);
    if (found >= 0) {
      row.value = std::string_view(props.Get(found)).substr(row.name.size() + 1);
      row.entry = found;
    }
    int exact = IndexOfPropName(props, row.name);
    if (exact >= 0) row.kind = KindAt(props, exact);
  }
}

}  // namespace

const std::unordered_map<std::string, int>& PropertyRowIndex::RowsOf(
    const TpropertyMasterList& catalogue, std::string_view className,
    const std::vector<PropertyRow>& rows) {
  if (catalogue_ != &catalogue) {
    classes_.clear();
    catalogue_ = &catalogue;
  }
  ClassRows& known = classes_[std::string(className)];
  // A class's list never changes once loaded, but a class may be loaded after it was asked for.
  const StringList* list = catalogue.ClassList(className);
  if (known.list != list || known.rowOfName.size() != rows.size()) {
    known.list = list;
    known.rowOfName.clear();
    for (std::size_t row = 0; row < rows.size(); ++row)
      known.rowOfName.emplace(AnsiUpperCase(rows[row].name), static_cast<int>(row));
  }
  return known.rowOfName;
}

std::string_view RowClassName(const ComponentTree& tree, const TreeNode& node,
                              const TpropertyMasterList* catalogue) {
  if (&node != tree.First()) return node.Data().ObjClass;
  const StringList* root = catalogue ? catalogue->ClassList(kFormRootSection) : nullptr;
  return root && !root->Empty() ? kFormRootSection : std::string_view("TPanel");
}

void FillPropertyRows(const ComponentTree& tree, const TreeNode& node,
                      const TpropertyMasterList* catalogue, std::vector<PropertyRow>& rows,
                      PropertyRowIndex& index) {
  std::string_view className = RowClassName(tree, node, catalogue);
  const StringList* list = catalogue ? catalogue->ClassList(className) : nullptr;
  const int count = list ? list->Count() : 0;
  rows.assign(static_cast<std::size_t>(std::max(count, 1)), PropertyRow{});
  bool named = count > 0;
  for (int row = 0; row < count; ++row) {
    std::string_view entry = list->Get(row);
    std::size_t eq = entry.find('=');
    rows[row].name = entry.substr(0, eq);
    if (eq != std::string_view::npos) rows[row].type = entry.substr(eq + 1);
    named = named && !rows[row].name.empty();
  }
  const PropList* props = node.Data().Props.get();
  if (!props) return;
  if (named)
    FillIndexed(*props, index.RowsOf(*catalogue, className, rows), rows);
  else
    FillByLookup(*props, rows);
}

std::vector<PropertyRow> PropertyRows(const ComponentTree& tree, const TreeNode& node,
                                      const TpropertyMasterList* catalogue) {
  std::vector<PropertyRow> rows;
  PropertyRowIndex index;
  FillPropertyRows(tree, node, catalogue, rows, index);
  return rows;
}

int FindValueRow(const std::vector<PropertyRow>& rows, std::string_view text) {
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (AnsiSameText(rows[row].value, text)) return static_cast<int>(row);
  return -1;
}

}  // namespace pw

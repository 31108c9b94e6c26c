#include "publish/property_rows.h"

#include <algorithm>
#include <cstdint>

#include "platform/ansi.h"

namespace pw {

namespace {

// Each row takes the first entry named so ignoring case for its value and the first named so
// exactly for its kind, as a lookup per row would; the names of a class's rows differ ignoring
// case, so one entry's name belongs to at most one row.
void FillIndexed(const PropList& props, const PropertyRowIndex::ClassRows& known,
                 std::vector<PropertyRow>& rows) {
  std::vector<bool> valueSet(rows.size(), false);
  std::vector<bool> kindSet(rows.size(), false);
  for (int i = 0; i < props.Count(); ++i) {
    std::string_view entry = props.Get(i);
    std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;  // its name part is empty: no row's name
    std::string_view name = entry.substr(0, eq);
    int found = PropertyRowIndex::RowOfName(known, name);
    if (found < 0) continue;
    auto row = static_cast<std::size_t>(found);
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

const PropertyRowIndex::ClassRows& PropertyRowIndex::Of(const TpropertyMasterList* catalogue,
                                                        std::string_view className) {
  if (!catalogue) return none_;
  if (catalogue_ != catalogue) {
    classes_.clear();
    catalogue_ = catalogue;
  }
  auto at = classes_.find(className);
  if (at == classes_.end()) at = classes_.emplace(std::string(className), ClassRows{}).first;
  ClassRows& known = at->second;
  // A class's list never changes once loaded, but a class may be loaded after it was asked for.
  const StringList* list = catalogue->ClassList(className);
  const std::size_t count = list ? static_cast<std::size_t>(list->Count()) : 0;
  if (known.list == list && known.rows.size() == count) return known;
  known.list = list;
  known.rows.assign(count, PropertyRow{});
  known.named = count > 0;
  known.rowOfName.clear();
  known.rowOfSpelling.clear();
  known.lastShape.clear();
  for (std::size_t row = 0; row < count; ++row) {
    std::string_view entry = list->Get(static_cast<int>(row));
    std::size_t eq = entry.find('=');
    PropertyRow& made = known.rows[row];
    made.name = entry.substr(0, eq);
    if (eq != std::string_view::npos) made.type = entry.substr(eq + 1);
    made.row = static_cast<int>(row);
    known.named = known.named && !made.name.empty();
  }
  if (known.named)
    for (std::size_t row = 0; row < count; ++row)
      known.rowOfName.emplace(AnsiUpperCase(known.rows[row].name), static_cast<int>(row));
  return known;
}

int PropertyRowIndex::RowOfName(const ClassRows& rows, std::string_view name) {
  auto spelt = rows.rowOfSpelling.find(name);
  if (spelt != rows.rowOfSpelling.end()) return spelt->second;
  std::string folded(name);
  AnsiUpperCaseInPlace(folded);
  auto it = rows.rowOfName.find(folded);
  int row = it == rows.rowOfName.end() ? -1 : it->second;
  // The spellings of a form's entries are few.
  rows.rowOfSpelling.emplace(std::string(name), row);
  return row;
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
  const PropertyRowIndex::ClassRows& known =
      index.Of(catalogue, RowClassName(tree, node, catalogue));
  if (known.rows.empty()) {
    rows.assign(1, PropertyRow{});
    rows[0].row = 0;
  } else {
    rows = known.rows;
  }
  const PropList* props = node.Data().Props.get();
  if (!props) return;
  if (known.named)
    FillIndexed(*props, known, rows);
  else
    FillByLookup(*props, rows);
}

bool FillStoredRows(const ComponentTree& tree, const TreeNode& node,
                    const TpropertyMasterList* catalogue, std::vector<PropertyRow>& rows,
                    PropertyRowIndex& index) {
  const PropertyRowIndex::ClassRows& known =
      index.Of(catalogue, RowClassName(tree, node, catalogue));
  if (FillStoredRows(known, node.Data().Props.get(), rows)) return true;
  FillPropertyRows(tree, node, catalogue, rows, index);
  return false;
}

namespace {
constexpr std::size_t kMostShape = 64;  // entries of an object whose rows are remembered
}  // namespace

bool FillStoredRows(const PropertyRowIndex::ClassRows& known, const PropList* props,
                    std::vector<PropertyRow>& rows) {
  if (!known.named) return false;
  rows.clear();
  if (!props) return true;
  // As FillIndexed, with the rows made as their first entry is met, then put in class order.
  // Which rows took their kind: a bit each for the first 64, which are nearly all.
  std::uint64_t kindSet = 0;
  std::vector<bool> moreKindSet;
  auto kindTaken = [&](std::size_t slot) {
    return slot < 64 ? (kindSet >> slot & 1) != 0 : static_cast<bool>(moreKindSet[slot - 64]);
  };
  // Objects of a class mostly store the same entries in the same order: the row of each place
  // is tried first.
  std::vector<std::pair<std::string, int>>& shape = known.lastShape;
  for (int i = 0; i < props->Count(); ++i) {
    std::string_view entry = props->Get(i);
    std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view name = entry.substr(0, eq);
    const auto place = static_cast<std::size_t>(i);
    int found = 0;
    if (place < shape.size() && shape[place].first == name) {
      found = shape[place].second;
    } else {
      found = PropertyRowIndex::RowOfName(known, name);
      if (place < kMostShape) {
        if (shape.size() <= place) shape.resize(place + 1);
        shape[place] = {std::string(name), found};
      }
    }
    if (found < 0) continue;
    std::size_t slot = 0;
    while (slot < rows.size() && rows[slot].row != found) ++slot;
    if (slot == rows.size()) {
      rows.push_back(known.rows[static_cast<std::size_t>(found)]);
      rows.back().value = entry.substr(eq + 1);
      rows.back().entry = i;
      if (slot >= 64) moreKindSet.push_back(false);
    }
    if (!kindTaken(slot) && name == rows[slot].name) {
      if (slot < 64)
        kindSet |= std::uint64_t{1} << slot;
      else
        moreKindSet[slot - 64] = true;
      rows[slot].kind = KindAt(*props, i);
    }
  }
  std::sort(rows.begin(), rows.end(),
            [](const PropertyRow& a, const PropertyRow& b) { return a.row < b.row; });
  return true;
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

int FindStoredValueRow(const std::vector<PropertyRow>& rows, std::string_view text) {
  if (!text.empty()) return FindValueRow(rows, text);
  // An empty text matches the first row without a value, which may be one the record gives
  // no entry.
  std::size_t next = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<std::size_t>(rows[i].row) > next) return -1;
    if (rows[i].value.empty()) return static_cast<int>(i);
    next = static_cast<std::size_t>(rows[i].row) + 1;
  }
  return -1;
}

}  // namespace pw

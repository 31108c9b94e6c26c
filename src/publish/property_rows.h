#pragma once
// The rule that turns an object's record and the catalogue into its property rows: one row per
// property its class offers, with the type and the value and kind the form gave it. The details
// table shows the rows of the selected node; the generator reads those of every object.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scan/class_catalogue.h"
#include "scan/component_tree.h"

namespace pw {

struct PropertyRow {
  std::string_view name;  // as the class file spells it
  std::string_view type;
  std::string_view value;   // the entry found ignoring case; empty when the form gave none
  ValueKind kind = vkNone;  // the entry's kind, only when found under the exact name
  int entry = -1;           // that entry's index in the record's Props; -1 when none
  int row = -1;             // its place among the class's rows
};

// Remembers each class's rows, and their places by name, so that the rows of thousands of
// objects cost one lookup per entry of their records.
class PropertyRowIndex {
 public:
  // Looks texts up by view, without making a string of them.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  struct ClassRows {
    const StringList* list = nullptr;
    std::vector<PropertyRow> rows;  // names and types only
    bool named = false;             // every row has a name
    // Upper-cased property name -> row; and each spelling met in a record -> row, -1 for none.
    std::unordered_map<std::string, int> rowOfName;
    mutable std::unordered_map<std::string, int, TextHash, std::equal_to<>> rowOfSpelling;
    // The entry names the last record of the class had, place by place, with their rows.
    mutable std::vector<std::pair<std::string, int>> lastShape;
  };
  const ClassRows& Of(const TpropertyMasterList* catalogue, std::string_view className);
  // The row an entry's name belongs to, ignoring case; -1 when none.
  static int RowOfName(const ClassRows& rows, std::string_view name);

 private:
  const TpropertyMasterList* catalogue_ = nullptr;
  std::unordered_map<std::string, ClassRows, TextHash, std::equal_to<>> classes_;
  ClassRows none_;  // no catalogue
};

// The class whose properties node shows: for the root, which stands for the panel the
// component becomes whatever the form's class is called, the class file's root section, or
// "TPanel" when the catalogue holds no rows for that; the record's ObjClass otherwise.
std::string_view RowClassName(const ComponentTree& tree, const TreeNode& node,
                              const TpropertyMasterList* catalogue);

// At least one row: a class the catalogue does not hold (or no catalogue at all) and a class
// without properties give one empty row. The rows point into the catalogue's list and the
// record's entries, so they hold while neither changes.
void FillPropertyRows(const ComponentTree& tree, const TreeNode& node,
                      const TpropertyMasterList* catalogue, std::vector<PropertyRow>& rows,
                      PropertyRowIndex& index);
// Only those of the rows FillPropertyRows gives that the record gives an entry, in the same
// order and with the same contents; false when it gave all rows instead (a class without
// named rows), as FillPropertyRows.
bool FillStoredRows(const ComponentTree& tree, const TreeNode& node,
                    const TpropertyMasterList* catalogue, std::vector<PropertyRow>& rows,
                    PropertyRowIndex& index);
// The same for a record of a class whose rows are known; false, filling nothing, for a class
// without named rows.
bool FillStoredRows(const PropertyRowIndex::ClassRows& known, const PropList* props,
                    std::vector<PropertyRow>& rows);
std::vector<PropertyRow> PropertyRows(const ComponentTree& tree, const TreeNode& node,
                                      const TpropertyMasterList* catalogue);

// The first row whose value equals text ignoring case, from row 0; -1 when none.
int FindValueRow(const std::vector<PropertyRow>& rows, std::string_view text);
// The same over the rows FillStoredRows gave: -1 also where the first row of an empty value is
// one the record gives no entry.
int FindStoredValueRow(const std::vector<PropertyRow>& rows, std::string_view text);

}  // namespace pw

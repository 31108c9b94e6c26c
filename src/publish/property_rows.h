#pragma once
// The rule that turns an object's record and the catalogue into its property rows: one row per
// property its class offers, with the type and the value and kind the form gave it. The details
// table shows the rows of the selected node; the generator reads those of every object.

#include <string>
#include <string_view>
#include <unordered_map>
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
};

// Remembers each class's rows by name, so that the rows of thousands of objects cost one
// lookup per entry of their records.
class PropertyRowIndex {
 public:
  // Upper-cased property name -> row of className, whose rows are the catalogue's list.
  const std::unordered_map<std::string, int>& RowsOf(const TpropertyMasterList& catalogue,
                                                     std::string_view className,
                                                     const std::vector<PropertyRow>& rows);

 private:
  struct ClassRows {
    const StringList* list = nullptr;
    std::unordered_map<std::string, int> rowOfName;
  };
  const TpropertyMasterList* catalogue_ = nullptr;
  std::unordered_map<std::string, ClassRows> classes_;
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
std::vector<PropertyRow> PropertyRows(const ComponentTree& tree, const TreeNode& node,
                                      const TpropertyMasterList* catalogue);

// The first row whose value equals text ignoring case, from row 0; -1 when none.
int FindValueRow(const std::vector<PropertyRow>& rows, std::string_view text);

}  // namespace pw

#include "publish/property_details_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publish/catalogue_fixture.h"

namespace pw {
namespace {

struct Row {
  std::string name, type, value;
  ValueKind kind;
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* os) {
  *os << "{" << row.name << ", " << row.type << ", " << row.value << ", " << row.kind << "}";
}

std::vector<Row> Rows(const PropertyDetailsTable& table) {
  std::vector<Row> rows;
  for (int r = 0; r < table.RowCount(); ++r)
    rows.push_back({table.Cell(0, r), table.Cell(1, r), table.Cell(2, r), table.RowKind(r)});
  return rows;
}

std::vector<Row> Rows(const std::vector<PropertyRow>& propertyRows) {
  std::vector<Row> rows;
  for (const PropertyRow& r : propertyRows)
    rows.push_back({std::string(r.name), std::string(r.type), std::string(r.value), r.kind});
  return rows;
}

using PropertyDetailsTableTest = test::CatalogueFixture;

TEST_F(PropertyDetailsTableTest, StartsWithFiveEmptyRows) {
  PropertyDetailsTable table(tree, context);
  EXPECT_EQ(Rows(table), std::vector<Row>(5, Row{"", "", "", vkNone}));
}

// The rule and the table that shows its rows for the selected node.
TEST_F(PropertyDetailsTableTest, SelectingANodeRefillsBeforeSelectReturns) {
  const Row empty{"", "", "", vkNone};
  struct Case {
    const char* name;
    TreeNode* node;
    std::vector<Row> expected;
    // What the table shows when it differs from the node's rows.
    std::vector<Row> shown = {};
  };
  const Case cases[] = {
      // The root is described by TPanel, not by its own class TForm1.
      {"root",
       root,
       {{"Caption", "TCaption", "Hello", vkQuoted},
        {"Color", "TColor", "clBtnFace", vkQuoted},
        {"Font.Style", "TFontStyles", "", vkNone}}},
      {"values and kinds of an object",
       button1,
       {{"Caption", "TCaption", "OK", vkQuoted},
        {"Default", "Boolean", "True", vkPlain},
        {"Font.Style", "TFontStyles", "", vkNone},
        {"Hint", "String", "", vkNone},
        {"Left", "Integer", "8", vkPlain}}},
      // CAPTION in the form: found for the value, not for the kind.
      {"value ignores case, kind does not",
       button2,
       {{"Caption", "TCaption", "Cancel", vkNone},
        {"Default", "Boolean", "", vkNone},
        {"Font.Style", "TFontStyles", "", vkNone},
        {"Hint", "String", "", vkNone},
        {"Left", "Integer", "", vkNone}}},
      {"object without Props",
       label,
       {{"Caption", "TCaption", "", vkNone}, {"Color", "TColor", "", vkNone}}},
      // Its stored entries are shown, to be seen, not published.
      {"class the file does not list",
       memo1,
       {empty},
       {{"Lines", "(unknown type)", "Lines.Strings", vkStringList}}},
      {"string-list pseudo node", strings, {empty}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PropertyDetailsTable table(tree, context);
    // Coming from the widest class first shows that nothing of earlier rows is left over.
    tree.Select(button1);
    tree.Select(c.node);
    EXPECT_EQ(Rows(table), c.shown.empty() ? c.expected : c.shown);
    EXPECT_EQ(table.ShowsUnknownClass(), !c.shown.empty());
    EXPECT_EQ(Rows(PropertyRows(tree, *c.node, context.Catalogue.get())), c.expected);
    tree.Select(nullptr);
  }
}

// A class file with a section for the root describes the root by it; nested panels keep
// TPanel's rows.
TEST_F(PropertyDetailsTableTest, TheRootSectionDescribesTheRoot) {
  files_.Put("/cfg/classes.ini",
             std::string(test::kClassFile) + "[Form root]\r\nColor=TColor\r\nCaption=TCaption\r\n");
  ScanContext fresh(Environment{&files_, {}}, "/cfg/panelwrt.ini");
  const TpropertyMasterList* catalogue = &fresh.EnsureCatalogue();
  EXPECT_EQ(Rows(PropertyRows(tree, *root, catalogue)),
            std::vector<Row>({{"Color", "TColor", "clBtnFace", vkQuoted},
                              {"Caption", "TCaption", "Hello", vkQuoted}}));
  ObjectData panel("Panel1", "TPanel", true);
  SetProp(panel, "Color", "clRed", vkPlain);
  TreeNode* nested = tree.Add(root, "TPanel:Panel1", std::move(panel));
  fresh.Catalogue->LoadClassProps("TPanel");
  EXPECT_EQ(Rows(PropertyRows(tree, *nested, catalogue)),
            std::vector<Row>({{"Caption", "TCaption", "", vkNone},
                              {"Color", "TColor", "clRed", vkPlain},
                              {"Font.Style", "TFontStyles", "", vkNone}}));
}

// One index serves a walk over many objects; a class loaded after it was first asked for
// shows its rows from then on.
TEST_F(PropertyDetailsTableTest, RowsOfManyObjectsThroughOneIndex) {
  ObjectData late("Late1", "TLate", true);
  SetProp(late, "Width", "10", vkPlain);
  TreeNode* lateNode = tree.Add(root, "TLate:Late1", std::move(late));
  PropertyRowIndex index;
  std::vector<PropertyRow> rows;
  FillPropertyRows(tree, *lateNode, context.Catalogue.get(), rows, index);
  EXPECT_EQ(Rows(rows), std::vector<Row>({{"", "", "", vkNone}}));
  files_.Put("/cfg/classes.ini", std::string(test::kClassFile) + "[TLate]\r\nWidth=Integer\r\n");
  context.Catalogue->LoadClassProps("TLate");
  for (TreeNode* node : {button1, button2, lateNode, button1}) {
    FillPropertyRows(tree, *node, context.Catalogue.get(), rows, index);
    EXPECT_EQ(Rows(rows), Rows(PropertyRows(tree, *node, context.Catalogue.get())));
  }
  EXPECT_EQ(Rows(rows)[0], (Row{"Caption", "TCaption", "OK", vkQuoted}));
  FillPropertyRows(tree, *lateNode, context.Catalogue.get(), rows, index);
  EXPECT_EQ(Rows(rows), std::vector<Row>({{"Width", "Integer", "10", vkPlain}}));
  EXPECT_EQ(FindValueRow(rows, "10"), 0);
  EXPECT_EQ(FindValueRow(rows, "11"), -1);
}

// The rows with an entry, as all rows give them, whatever spelling comes first: the generator
// walks only those.
TEST_F(PropertyDetailsTableTest, StoredRowsAreTheRowsWithAnEntry) {
  ObjectData mixed("Button3", "TButton", true);
  SetProp(mixed, "LEFT", "1", vkQuoted);  // spelled otherwise: a value, but no kind
  SetProp(mixed, "Hint", "", vkQuoted);
  SetProp(mixed, "Caption", "Go", vkQuoted);
  SetProp(mixed, "Unknown", "3", vkPlain);
  TreeNode* button3 = tree.Add(root, "TButton:Button3", std::move(mixed));
  ObjectData emptyFirst("Button4", "TButton", true);
  SetProp(emptyFirst, "Caption", "", vkQuoted);  // an empty value on the class's first row
  TreeNode* button4 = tree.Add(root, "TButton:Button4", std::move(emptyFirst));
  PropertyRowIndex index;
  std::vector<PropertyRow> rows;
  for (TreeNode* node : {root, button1, button2, button3, button4, label, memo1, strings}) {
    SCOPED_TRACE(node->Data().ObjName);
    std::vector<PropertyRow> all = PropertyRows(tree, *node, context.Catalogue.get());
    bool stored = FillStoredRows(tree, *node, context.Catalogue.get(), rows, index);
    if (!stored) {
      EXPECT_EQ(Rows(rows), Rows(all));
      continue;
    }
    std::vector<PropertyRow> withEntry;
    for (const PropertyRow& row : all)
      if (row.entry >= 0) withEntry.push_back(row);
    EXPECT_EQ(Rows(rows), Rows(withEntry));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].entry, withEntry[i].entry);
      EXPECT_EQ(rows[i].row, withEntry[i].row);
    }
    for (std::string_view value : {"", "ok", "1", "Go", "Lines.Strings", "missing"}) {
      int inAll = FindValueRow(all, value);
      int inStored = FindStoredValueRow(rows, value);
      // Both find the same row, or none with an entry.
      if (inAll >= 0 && all[static_cast<std::size_t>(inAll)].entry >= 0)
        EXPECT_EQ(inStored >= 0 ? rows[static_cast<std::size_t>(inStored)].row : -1,
                  all[static_cast<std::size_t>(inAll)].row)
            << value;
      else
        EXPECT_EQ(inStored, -1) << value;
    }
  }
}

TEST_F(PropertyDetailsTableTest, CurrentRowKeepsItsIndexWhileItFits) {
  struct Case {
    const char* name;
    int clicked;
    TreeNode* next;
    int expected;
  };
  const Case cases[] = {
      {"five rows keep row 3", 3, button2, 3},
      {"two rows move it to the last", 3, label, 1},
      {"one row", 4, memo1, 0},
      {"row 0 stays", 0, label, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PropertyDetailsTable table(tree, context);
    tree.Select(button1);
    table.SetCurrentRow(c.clicked);
    tree.Select(c.next);
    EXPECT_EQ(table.CurrentRow(), c.expected);
    tree.Select(nullptr);
  }
}

TEST_F(PropertyDetailsTableTest, EmptiedSelectionKeepsTheRows) {
  PropertyDetailsTable table(tree, context);
  tree.Select(button1);
  std::vector<Row> before = Rows(table);
  tree.Clear();
  EXPECT_EQ(Rows(table), before);
}

TEST_F(PropertyDetailsTableTest, WithoutACatalogueObjectsShowWhatTheyStore) {
  ScanContext fresh(Environment{&files_, {}});  // no scan has run: no catalogue yet
  PropertyDetailsTable table(tree, fresh);
  tree.Select(label);
  EXPECT_EQ(Rows(table), std::vector<Row>({{"", "", "", vkNone}}));
  tree.Select(button1);
  EXPECT_EQ(Rows(table), std::vector<Row>({{"Caption", "(unknown type)", "OK", vkQuoted},
                                           {"Left", "(unknown type)", "8", vkPlain},
                                           {"Default", "(unknown type)", "True", vkPlain}}));
  EXPECT_TRUE(table.ShowsUnknownClass());
  tree.Select(strings);
  EXPECT_FALSE(table.ShowsUnknownClass());
}

TEST_F(PropertyDetailsTableTest, FindValueRowIgnoresCaseFromRowZero) {
  PropertyDetailsTable table(tree, context);
  tree.Select(button1);
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"OK", 0}, {"ok", 0},      {"true", 1},
      {"8", 4},  {"Cancel", -1}, {"", 2},  // the first empty "Value" cell
  };
  for (const Case& c : cases) EXPECT_EQ(table.FindValueRow(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace pw

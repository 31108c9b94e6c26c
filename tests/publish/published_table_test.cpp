#include "publish/published_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/error.h"
#include "publish/catalogue_fixture.h"
#include "publish/property_details_table.h"
#include "publish/published_rows.h"

namespace pw {
namespace {

using test::Cells;
using test::Rows;

const Cells kEmpty = test::kEmptyRow;

const PublishPropData kButton1Caption{.PublishedName = "Button1_Caption",
                                      .PropName = "Caption",
                                      .CompName = "Button1",
                                      .TypeName = "TCaption",
                                      .Value = "OK"};

class PublishedTableTest : public test::CatalogueFixture {
 protected:
  // Selects node, makes the details row named property current and publishes it.
  void Publish(TreeNode* node, const std::string& property) {
    tree.Select(node);
    int row = 0;
    while (row < details.RowCount() && details.Cell(0, row) != property) ++row;
    ASSERT_LT(row, details.RowCount()) << property;
    details.SetCurrentRow(row);
    table.PubPropBtnClick(tree, details);
  }
  void NameRoot() { root->Data().ObjName.clear(); }

  PropertyDetailsTable details{tree, context};
  PublishedTable table;
};

TEST_F(PublishedTableTest, StartsWithOneEmptyRow) {
  EXPECT_EQ(Rows(table), std::vector<Cells>{kEmpty});
  EXPECT_STREQ(PublishedTable::kHeaders[0], "Property Name");
  EXPECT_STREQ(PublishedTable::kHeaders[4], "Name");
}

TEST_F(PublishedTableTest, PublishAddsTheCurrentDetailsRowOnce) {
  Publish(button1, "Caption");
  Publish(button1, "Caption");  // already there: nothing changes
  Publish(button2, "Caption");  // another component: its own row
  Publish(button1, "Font.Style");
  Publish(root, "Color");  // not named yet, and still the component itself
  NameRoot();
  Publish(root, "Color");  // the same row
  Publish(root, "Font.Style");
  EXPECT_EQ(Rows(table),
            (std::vector<Cells>{{"Button1_Caption", "TCaption", "OK", "Button1", "Caption"},
                                {"Button2_Caption", "TCaption", "Cancel", "Button2", "Caption"},
                                // A published name must be an identifier: no point in it.
                                {"Button1_Font_Style", "TFontStyles", "", "Button1", "Font.Style"},
                                {"Color", "TColor", "clBtnFace", "", "Color"},
                                {"Font_Style", "TFontStyles", "", "", "Font.Style"},
                                kEmpty}));
}

// Nothing is added, and the user is told why, where no property can be published.
TEST_F(PublishedTableTest, PublishWhereNothingCanBePublishedSaysWhy) {
  NameRoot();
  TreeNode* unnamed = tree.Add(root, "TUnlisted:", ObjectData("", "TUnlisted", true));
  struct Case {
    TreeNode* node;
    std::string row;
    std::string message;
  };
  const Case cases[] = {
      {memo1, "Lines", "The class file does not know TMemo, so no property of Memo1 can be published"},
      {unnamed, "",
       "The class file does not know TUnlisted, so no property of the object can be published"},
      {strings, "",
       "The selected node holds the contents of a list or collection; select the object that "
       "owns it to publish the property"},
  };
  for (const Case& c : cases) {
    try {
      Publish(c.node, c.row);
      ADD_FAILURE() << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  // A row left over below the last property of a longer class.
  tree.Select(button1);
  details.Grid().SetRowCount(details.RowCount() + 1);
  details.SetCurrentRow(details.RowCount() - 1);
  try {
    table.PubPropBtnClick(tree, details);
    ADD_FAILURE() << "published an empty row";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "The current row holds no property to publish");
  }
  EXPECT_EQ(Rows(table), std::vector<Cells>{kEmpty});
}

TEST_F(PublishedTableTest, PublishWithoutSelectionDoesNothing) {
  table.PubPropBtnClick(tree, details);
  EXPECT_EQ(Rows(table), std::vector<Cells>{kEmpty});
}

TEST_F(PublishedTableTest, AddPublishedCutsTextsTo255AndComparesExactly) {
  const std::string longText(300, 'x');
  // PublishedName, PropName, CompName, TypeName, Value.
  table.AddPublished({longText, longText, "C", longText, longText});
  // The duplicate test runs on the cut texts.
  table.AddPublished({"again", longText.substr(0, 255) + "y", "C", "", ""});
  table.AddPublished({"other case", std::string(255, 'X'), "C", "", ""});
  table.AddPublished({"other comp", longText, "c", "", ""});
  const std::string cut(255, 'x');
  EXPECT_EQ(Rows(table), (std::vector<Cells>{{cut, cut, cut, "C", cut},
                                             {"other case", "", "", "C", std::string(255, 'X')},
                                             {"other comp", "", "", "c", cut},
                                             kEmpty}));
  EXPECT_TRUE(table.IsPublished(cut, "C"));
  EXPECT_FALSE(table.IsPublished(cut, "D"));
  // The empty insertion row takes part too.
  EXPECT_TRUE(table.IsPublished("", ""));
}

TEST_F(PublishedTableTest, UnPubBtnClickRemovesTheCurrentRow) {
  const Cells a{"A", "t", "v", "", "a"}, b{"B", "t", "v", "", "b"}, c{"C", "t", "v", "", "c"};
  struct Case {
    const char* name;
    std::vector<Cells> rows;  // the last one is the insertion row
    int current;
    std::vector<Cells> expected;
    int expectedCurrent;
  };
  const Cells typed{"typed", "", "", "", ""};
  const Case cases[] = {
      {"second of three", {a, b, c, kEmpty}, 1, {a, c, kEmpty}, 1},
      {"first", {a, b, c, kEmpty}, 0, {b, c, kEmpty}, 0},
      {"last published", {a, b, c, kEmpty}, 2, {a, b, kEmpty}, 2},
      {"empty insertion row", {a, b, kEmpty}, 2, {a, b, kEmpty}, 2},
      {"text typed into the insertion row", {a, typed}, 1, {a, kEmpty}, 1},
      {"only published row", {a, kEmpty}, 0, {kEmpty}, 0},
      {"only row", {kEmpty}, 0, {kEmpty}, 0},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    PublishedTable t;
    StringGrid& grid = t.Grid();
    grid.SetRowCount(static_cast<int>(cs.rows.size()));
    for (int r = 0; r < grid.RowCount(); ++r)
      for (int col = 0; col < 5; ++col) grid.SetCell(col, r, cs.rows[r][col]);
    grid.SetRow(cs.current);
    t.UnPubBtnClick();
    EXPECT_EQ(Rows(t), cs.expected);
    EXPECT_EQ(grid.Row(), cs.expectedCurrent);
  }
}

TEST_F(PublishedTableTest, ClearAndAppendRowReplaceTheTable) {
  table.AddPublished(kButton1Caption);
  table.Grid().SetRow(1);
  table.Clear();
  EXPECT_EQ(Rows(table), std::vector<Cells>{kEmpty});
  table.AppendRow({"X", "x", "", "", ""});
  EXPECT_EQ(Rows(table), (std::vector<Cells>{{"X", "", "", "", "x"}, kEmpty}));
  EXPECT_EQ(table.Grid().Row(), 0);
}

// Each field is its own column, as the view shows it and the user edits it.
TEST_F(PublishedTableTest, TypedRowsReadTheCellsTheViewShows) {
  table.AddPublished(kButton1Caption);
  table.Grid().SetCell(PublishedTable::kValue, 0, "Cancel");
  table.Grid().SetCell(PublishedTable::kPropertyName, 1, "typed");
  const std::vector<Cells> cells = Rows(table);
  EXPECT_EQ(cells,
            (std::vector<Cells>{{"Button1_Caption", "TCaption", "Cancel", "Button1", "Caption"},
                                {"typed", "", "", "", ""}}));
  PublishedProperty edited = kButton1Caption;
  edited.Value = "Cancel";
  EXPECT_EQ(table.Rows(),
            (std::vector<PublishedProperty>{edited, PublishedProperty{"typed", "", "", "", ""}}));
  EXPECT_EQ(table.Row(0), edited);
}

}  // namespace
}  // namespace pw

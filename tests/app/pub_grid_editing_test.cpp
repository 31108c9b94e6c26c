#include "app/pub_grid_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publish/published_rows.h"
#include "window_fixture.h"

namespace pw {
namespace {

using test::Cells;
using test::Rows;

const PublishPropData kButton1Caption{.PublishedName = "Button1_Caption",
                                      .PropName = "Caption",
                                      .CompName = "Button1",
                                      .TypeName = "TCaption",
                                      .Value = "OK"};

TEST(PubGridEditing, DoubleClickOpensAnEditorOnlyOnNameAndValueCells) {
  struct Case {
    int col, row;
    bool edits;
  };
  const Case cases[] = {
      {0, 0, true},   {2, 0, true},    {1, 0, false},
      {3, 0, false},  {4, 0, false},   {0, 1, true},  // the insertion row qualifies
      {0, 2, false},  {-1, -1, false},                // below the last row, or on no cell
      {2, -1, false}, {5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    PublishedTable table;
    PubGridEditing editing(table);
    EXPECT_FALSE(editing.CellEditMode());
    table.AddPublished(kButton1Caption);
    editing.PubGridDblClick(c.col, c.row);
    EXPECT_EQ(editing.CellEditMode(), c.edits);
    if (c.edits) {
      EXPECT_EQ(editing.EditCol(), c.col);
      EXPECT_EQ(editing.EditRow(), c.row);
      EXPECT_EQ(table.Grid().Col(), c.col);
      EXPECT_EQ(table.Grid().Row(), c.row);
    }
  }
}

// From the keyboard the current cell is edited when it may be, else the row's published name.
TEST(PubGridEditing, KeyboardEditingTakesTheCellOrThePublishedName) {
  struct Case {
    int col;
    int editCol;
  };
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{1, 0}, Case{3, 0}, Case{4, 0}}) {
    SCOPED_TRACE(c.col);
    PublishedTable table;
    PubGridEditing editing(table);
    table.AddPublished(kButton1Caption);
    int modeChanges = 0;
    editing.onModeChanged = [&] { ++modeChanges; };
    editing.StartKeyboardEdit(c.col, 0);
    EXPECT_TRUE(editing.CellEditMode());
    EXPECT_EQ(editing.EditCol(), c.editCol);
    EXPECT_EQ(editing.EditRow(), 0);
    editing.EditCell("Typed");
    EXPECT_EQ(table.Cell(c.editCol, 0), "Typed");
    editing.EndEdit();
    EXPECT_FALSE(editing.CellEditMode());
    EXPECT_EQ(modeChanges, 2);
    // Typing after the end changes nothing.
    editing.EditCell("Later");
    EXPECT_EQ(table.Cell(c.editCol, 0), "Typed");
  }
  PublishedTable table;
  PubGridEditing editing(table);
  editing.StartKeyboardEdit(0, 3);  // no such row
  EXPECT_FALSE(editing.CellEditMode());
}

TEST(PubGridEditing, LeavingTheEditedCellReturnsToRowSelectKeepingTheText) {
  PublishedTable table;
  PubGridEditing editing(table);
  table.AddPublished(kButton1Caption);
  int modeChanges = 0;
  editing.onModeChanged = [&] { ++modeChanges; };
  editing.PubGridMouseDown(30, 5);
  EXPECT_EQ(editing.MouseDownX(), 30);
  EXPECT_EQ(editing.MouseDownY(), 5);
  editing.PubGridDblClick(2, 0);
  editing.EditCell("Cancel");
  editing.PubGridSelectCell(2, 0);  // the same cell: still editing
  EXPECT_TRUE(editing.CellEditMode());
  editing.EditCell("Abort");
  editing.PubGridSelectCell(2, 1);
  EXPECT_FALSE(editing.CellEditMode());
  EXPECT_EQ(table.Grid().Row(), 1);  // the move goes ahead
  editing.EditCell("ignored");       // no editor is open
  EXPECT_EQ(Rows(table), (std::vector<Cells>{
                             {"Button1_Caption", "TCaption", "Abort", "Button1", "Caption"}, {}}));
  EXPECT_EQ(modeChanges, 2);
}

using PubGridEditingWindowTest = test::WindowFixture;

// The window's commands that replace or shorten the table close an editor left without a row.
TEST_F(PubGridEditingWindowTest, UnpublishAndLoadingAProjectCloseTheEditor) {
  Scan();
  model.Published().AddPublished(kButton1Caption);
  model.Published().AddPublished({"Color", "Color", "", "TColor", "clBtnFace"});
  PubGridEditing& editing = model.PubGridEdit();
  editing.PubGridDblClick(0, 1);
  model.UnPubBtnClick();  // row 1 goes; row 1 is still there to edit
  EXPECT_TRUE(editing.CellEditMode());
  editing.PubGridDblClick(0, 1);
  model.Published().Grid().SetRow(0);
  model.UnPubBtnClick();  // the edited row is gone
  EXPECT_FALSE(editing.CellEditMode());

  model.SetComponentName("TMyPanel");
  model.SpeedButton1Click("/forms/p.pwp");
  editing.PubGridDblClick(0, 0);
  model.SpeedButton2Click("/forms/p.pwp");
  EXPECT_FALSE(editing.CellEditMode());
}

}  // namespace
}  // namespace pw

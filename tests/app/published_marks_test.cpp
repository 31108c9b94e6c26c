// Published rows against the scanned form: a rescan of another form keeps every row and says
// which ones it leaves out of the unit, and rows that name the form's own object become the
// component's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "publish/published_rows.h"
#include "window_fixture.h"

namespace pw {
namespace {

using test::Cells;
using test::Rows;

// Other.dfm: Button1 is a label there, and there is no Button2.
std::string OtherForm() {
  test::StreamBuilder s;
  s.Signature().Object("TOther", "Other").End();
  s.Object("TLabel", "Button1").End().End();
  s.End();
  return s.Str();
}

class PublishedMarksTest : public test::WindowFixture {
 protected:
  PublishedMarksTest() {
    files.Put("/cfg/classes.ini", std::string(test::kClasses) + "[TLabel]\r\nCaption=TCaption\r\n");
    files.Put("/other/Other.dfm", OtherForm());
    files.Put("/other/Other.pas", "unit Other;\r\n");
  }

  std::vector<std::string> Problems() const {
    std::vector<std::string> problems;
    for (int r = 0; r < model.Published().RowCount(); ++r)
      problems.push_back(model.PublishedRowProblem(r));
    return problems;
  }
};

TEST_F(PublishedMarksTest, ARescanOfAnotherFormMarksTheRowsItDoesNotMatch) {
  Scan();
  model.SetComponentName("TMyPanel");
  model.cNameEdExit();
  PublishedTable& table = model.Published();
  table.AddPublished({"Button1_Caption", "Caption", "Button1", "TCaption", "OK"});
  table.AddPublished({"Button1_Left", "Left", "Button1", "Integer", "8"});
  table.AddPublished({"Button2_Caption", "Caption", "Button2", "TCaption", "Cancel"});
  table.AddPublished({"Color", "Color", "", "TColor", "clBtnFace"});
  const std::vector<Cells> rows = Rows(table);
  EXPECT_EQ(Problems(), std::vector<std::string>(5));

  changes.clear();
  Scan("/other/Other.dfm");
  EXPECT_EQ(Rows(table), rows);
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "", "Left out of the unit: Button1 (TLabel) has no property Left",
                            "Left out of the unit: Other.dfm has no object Button2", "", ""}));
  EXPECT_NE(std::find(changes.begin(), changes.end(), ModelChange::PublishedMarks), changes.end());

  Scan();
  EXPECT_EQ(Problems(), std::vector<std::string>(5));
}

TEST_F(PublishedMarksTest, RowsWithoutAFormOrAProperty) {
  StringGrid& grid = model.Published().Grid();
  grid.SetCell(PublishedTable::kPropertyName, 0, "Typed");
  EXPECT_EQ(model.PublishedRowProblem(0), "Left out of the unit: no form is scanned");
  Scan();
  EXPECT_EQ(model.PublishedRowProblem(0), "Left out of the unit: the row names no property");
  grid.SetCell(PublishedTable::kName, 0, "Left");
  EXPECT_EQ(model.PublishedRowProblem(0),
            "Left out of the unit: the component has no property Left");
  grid.SetCell(PublishedTable::kName, 0, "Caption");
  EXPECT_EQ(model.PublishedRowProblem(0), "");
  // Beyond the table there is nothing to say.
  EXPECT_EQ(model.PublishedRowProblem(1), "");
  EXPECT_EQ(model.PublishedRowProblem(7), "");
}

// Projects kept rows of the unnamed root under the form's own name, which the component does
// not have; the scan makes them the component's rows, as publishing does now.
TEST_F(PublishedMarksTest, RowsNamingTheFormsObjectBecomeTheComponents) {
  files.Put(
      "/p/old.pwp",
      "[General]\r\nfileName=/forms/Unit1.dfm\r\nunitName=MyPanel\r\ncomponentName=TMyPanel\r\n"
      "[Published Properties]\r\n"
      "#00=Form1_Caption|TCaption|Hello|Form1|Caption|\r\n"
      "#01=Title|TCaption|Hello|Form1|Caption|\r\n"
      "#02=Form1_Font_Style|TFontStyles||Form1|Font.Style|\r\n"
      "#03=Form1_Color|TColor||Form1|Color|\r\n"
      "#04=Color|TColor||Form1|Color|\r\n");
  model.SpeedButton2Click("/p/old.pwp");
  EXPECT_EQ(Rows(model.Published()),
            (std::vector<Cells>{{"Caption", "TCaption", "Hello", "", "Caption"},
                                // A second row for Caption of the root is already there.
                                {"Title", "TCaption", "Hello", "Form1", "Caption"},
                                {"Font_Style", "TFontStyles", "", "", "Font.Style"},
                                {"Color", "TColor", "", "", "Color"},
                                {"Color", "TColor", "", "Form1", "Color"},
                                {}}));
  EXPECT_EQ(model.PublishedRowProblem(1), "Left out of the unit: Unit1.dfm has no object Form1");
  EXPECT_FALSE(model.ProjectModified());
}

}  // namespace
}  // namespace pw

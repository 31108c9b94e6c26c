// Generate Component and Save Generated File on the window's model.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/text_file.h"
#include "window_fixture.h"

namespace pw {
namespace {

class GenerateCommandTest : public test::WindowFixture {
 protected:
  GenerateCommandTest() { files.Put("/forms/Unit1.pas", test::kSmallFormUnit); }

  void ScanAndName() {
    Scan();
    model.SetComponentName("TMyPanel");
    model.cNameEdExit();
    events.clear();
  }

  bool HasLine(const std::string& line) const {
    const auto& lines = model.ResultLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  std::string GenerateError() {
    try {
      model.GenBtnClick();
    } catch (const Error& e) {
      return e.Message();
    }
    return "";
  }
};

// Counts the tree's selection changes.
struct SelectionCounter : TreeObserver {
  explicit SelectionCounter(ComponentTree& tree) : tree(tree) { tree.AddObserver(this); }
  ~SelectionCounter() override { tree.RemoveObserver(this); }
  void SelectionChanged(TreeNode*) override { ++changes; }
  ComponentTree& tree;
  int changes = 0;
};

TEST_F(GenerateCommandTest, GenerationRunsUnderTheHourglassAndEnablesSaving) {
  ScanAndName();
  EXPECT_FALSE(model.SavGenBtnEnabled());
  // What the user looks at stays in view.
  model.Tree().Select(Node("Button1"));
  model.Details().SetCurrentRow(1);
  SelectionCounter selections(model.Tree());
  changes.clear();
  EXPECT_EQ(GenerateError(), "");
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle"}));
  EXPECT_TRUE(model.SavGenBtnEnabled());
  EXPECT_EQ(model.ComponentClassName(), "TMyPanel");
  ASSERT_GE(model.ResultLines().size(), 3u);
  EXPECT_EQ(model.ResultLines()[2], "unit MyPanel;");
  EXPECT_TRUE(HasLine("  Button2.Caption := 'Cancel';"));
  EXPECT_NE(std::find(changes.begin(), changes.end(), ModelChange::ResultLines), changes.end());
  EXPECT_EQ(selections.changes, 0);
  EXPECT_EQ(model.Tree().Selected(), Node("Button1"));
  EXPECT_EQ(model.Details().Cell(PropertyDetailsTable::kValue, 0), "OK");
  EXPECT_EQ(model.Details().CurrentRow(), 1);
}

TEST_F(GenerateCommandTest, AFailedGenerationKeepsTheLastGoodResult) {
  ScanAndName();
  model.SetSourceLines({"program Unit1;", "begin", "end."});
  changes.clear();
  EXPECT_EQ(GenerateError(), "No 'UNIT' in source");
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle"}));
  EXPECT_FALSE(model.SavGenBtnEnabled());
  EXPECT_FALSE(model.ResultGenerated());
  EXPECT_EQ(model.ResultLines(), std::vector<std::string>{"resCode"});
  EXPECT_EQ(model.ComponentClassName(), "");
  EXPECT_TRUE(changes.empty());

  model.SetSourceLines(SplitLines(test::kSmallFormUnit));
  EXPECT_EQ(GenerateError(), "");
  const std::vector<std::string> good = model.ResultLines();
  model.SetComponentName("TOther");
  model.SetSourceLines(
      {"unit Unit1;", "interface", "type", "  TForm1 = class(TForm)", "implementation"});
  events.clear();
  EXPECT_EQ(GenerateError(), "Class declaration not properly ended.");
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle"}));
  EXPECT_TRUE(model.SavGenBtnEnabled());
  EXPECT_TRUE(model.ResultGenerated());
  EXPECT_EQ(model.ResultLines(), good);
  EXPECT_EQ(model.ComponentClassName(), "TMyPanel");
}

// Rows published from another form, or naming a property the object's class does not offer,
// refer to nothing in the component: the unit leaves them out and compiles.
TEST_F(GenerateCommandTest, RowsTheFormDoesNotMatchAreLeftOut) {
  ScanAndName();
  PublishedTable& table = model.Published();
  table.AddPublished({"Button1_Caption", "Caption", "Button1", "TCaption", "OK"});
  table.AddPublished({"Gone_Caption", "Caption", "Gone", "TCaption", "x"});
  table.AddPublished({"Button2_Glyph", "Glyph", "Button2", "TBitmap", ""});
  table.AddPublished({"Color", "Color", "", "TColor", "clRed"});
  table.AddPublished({"Left", "Left", "", "Integer", "3"});  // a panel's, not the form's
  EXPECT_EQ(GenerateError(), "");
  auto mentions = [&](const std::string& text) {
    const auto& lines = model.ResultLines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_EQ(mentions("property Button1_Caption : TCaption read getButton1_Caption"), 1);
  EXPECT_EQ(mentions("property Color"), 1);
  for (const char* gone : {"Gone_Caption", "Button2_Glyph", "property Left"})
    EXPECT_EQ(mentions(gone), 0) << gone;
  // The table keeps every row, and the report names those left out.
  EXPECT_EQ(table.RowCount(), 6);
  EXPECT_EQ(model.Report().Count(Omission::kStalePublished), 3);
}

TEST_F(GenerateCommandTest, NamesTypedButNotLeftAreUsedAsTheyStand) {
  Scan();
  model.SetComponentName("TMyPanel");
  // No unit name was derived, and "unit ;" is no unit line.
  EXPECT_EQ(GenerateError(), "The unit name is empty");
  model.SetUnitName("Typed");
  EXPECT_EQ(GenerateError(), "");
  // The root kept the form's name.
  EXPECT_EQ(model.ResultLines()[2], "unit Typed;");
  EXPECT_TRUE(HasLine(" {setting properties for component Form1 }"));
  EXPECT_TRUE(HasLine("  BevelOuter := bvNone;"));
}

TEST_F(GenerateCommandTest, SaveWritesCrLfLinesAndReplacesAnEarlierFile) {
  ScanAndName();
  model.SetResultLines({"unit A;", "", "end."});
  model.SavGenBtnClick(std::nullopt);
  EXPECT_FALSE(files.Get("/out/A.pas"));
  model.SavGenBtnClick(std::string("/out/A.pas"));
  EXPECT_EQ(files.Get("/out/A.pas"), "unit A;\r\n\r\nend.\r\n");
  model.SetResultLines({"unit B;"});
  model.SavGenBtnClick(std::string("/out/A.pas"));
  EXPECT_EQ(files.Get("/out/A.pas"), "unit B;\r\n");

  files.FailWritesTo("/out/A.pas", "the disk is full");
  model.SetResultLines({"unit C;"});
  try {
    model.SavGenBtnClick(std::string("/out/A.pas"));
    ADD_FAILURE() << "the save did not fail";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "Cannot create file /out/A.pas: the disk is full");
  }
  EXPECT_EQ(files.Get("/out/A.pas"), "unit B;\r\n");
}

// The unit is read in its own encoding and the generated one written in it: its code stays
// byte for byte, a byte order mark stays in front. Names beyond ASCII in a unit without one,
// or beyond the unit's code page, make it UTF-8 behind a byte order mark.
TEST_F(GenerateCommandTest, TheGeneratedUnitKeepsTheEncodingOfTheFormsUnit) {
  struct Case {
    const char* label;
    std::string charset;     // of the form's root font; empty for none
    std::string buttonName;  // in UTF-8
    std::string comment;     // the unit's comment line, in its own bytes
    std::string prefix;      // what the unit's bytes begin with
    std::string component;   // the component's name
    std::string savedPrefix;
    std::string savedComment;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const std::string privetUtf8 = "{ \u041F\u0440\u0438\u0432\u0435\u0442 }";
  const std::string privet1251 = "{ \xCF\xF0\xE8\xE2\xE5\xF2 }";
  const Case cases[] = {
      {"UTF-8 with a byte order mark", "", "Button1", privetUtf8, bom, "TMyPanel", bom, privetUtf8},
      {"UTF-8 without one", "", "Button1", privetUtf8, "", "TMyPanel", "", privetUtf8},
      {"the form's code page", "RUSSIAN_CHARSET", "Button1", privet1251, "", "TMyPanel", "",
       privet1251},
      {"ASCII", "", "Button1", "{ plain }", "", "TMyPanel", "", "{ plain }"},
      {"ASCII, a name beyond it", "", "Button\u3042", "{ plain }", "", "TMyPanel", bom,
       "{ plain }"},
      {"a code page that lacks a name", "RUSSIAN_CHARSET", "Button1", privet1251, "", "TMy\u4E2D",
       bom, privetUtf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::StreamBuilder s;
    s.Signature().Object("TForm1", "Form1");
    if (!c.charset.empty()) s.Name("Font.Charset").Ident(c.charset);
    s.End().Object("TButton", c.buttonName).Name("Caption").String("OK").End().End().End();
    files.Put("/forms/Unit1.dfm", s.Str());
    files.Put("/forms/Unit1.pas", c.prefix + "unit Unit1;\r\n" + c.comment +
                                      "\r\ninterface\r\nuses\r\n  Forms;\r\ntype\r\n"
                                      "  TForm1 = class(TForm)\r\n  end;\r\n"
                                      "implementation\r\nend.\r\n");
    Scan();
    model.SetUnitName("");
    model.SetComponentName(c.component);
    model.cNameEdExit();
    model.GenBtnClick();
    model.SavGenBtnClick(std::string("/out/A.pas"));
    std::string saved = *files.Get("/out/A.pas");
    EXPECT_EQ(saved.substr(0, c.savedPrefix.size()), c.savedPrefix);
    if (c.savedPrefix.empty()) {
      EXPECT_NE(saved.substr(0, 3), bom);
    }
    EXPECT_NE(saved.find("\r\n" + c.savedComment + "\r\n"), std::string::npos) << saved;
  }
}

}  // namespace
}  // namespace pw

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

constexpr const char* kUnit =
    "unit Unit1;\r\n\r\ninterface\r\n\r\nuses\r\n  Forms, StdCtrls;\r\n\r\ntype\r\n"
    "  TForm1 = class(TForm)\r\n    Button1: TButton;\r\n    Button2: TButton;\r\n"
    "  private\r\n  public\r\n  end;\r\n\r\nvar\r\n  Form1: TForm1;\r\n\r\n"
    "implementation\r\n\r\n{$R *.DFM}\r\n\r\nend.\r\n";

class GenerateCommandTest : public test::WindowFixture {
 protected:
  GenerateCommandTest() { files.Put("/forms/Unit1.pas", kUnit); }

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

TEST_F(GenerateCommandTest, FailedGenerationKeepsItsLinesAndTheButtonsState) {
  ScanAndName();
  model.SetSourceLines({"program Unit1;", "begin", "end."});
  EXPECT_EQ(GenerateError(), "No 'UNIT' in source");
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle"}));
  EXPECT_FALSE(model.SavGenBtnEnabled());
  EXPECT_EQ(model.ResultLines(), (std::vector<std::string>{"program Unit1;", "begin", "end."}));

  // Once enabled, the button stays so after a later failure.
  model.SetSourceLines(SplitLines(kUnit));
  EXPECT_EQ(GenerateError(), "");
  model.SetSourceLines(
      {"unit Unit1;", "interface", "type", "  TForm1 = class(TForm)", "implementation"});
  events.clear();
  EXPECT_EQ(GenerateError(), "Class declaration not properly ended.");
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle"}));
  EXPECT_TRUE(model.SavGenBtnEnabled());
  EXPECT_EQ(model.ResultLines()[2], "unit MyPanel;");
}

TEST_F(GenerateCommandTest, NamesTypedButNotLeftAreUsedAsTheyStand) {
  Scan();
  model.SetComponentName("TMyPanel");
  // No unit name was derived, and a unit without a name is not written.
  EXPECT_EQ(GenerateError(), "The unit name '' is not an identifier");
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

  files.FailWritesTo("/out/A.pas");
  model.SetResultLines({"unit C;"});
  try {
    model.SavGenBtnClick(std::string("/out/A.pas"));
    ADD_FAILURE() << "the save did not fail";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "Cannot create file /out/A.pas");
  }
  EXPECT_EQ(files.Get("/out/A.pas"), "unit B;\r\n");
}

}  // namespace
}  // namespace pw

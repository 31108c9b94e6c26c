#include "app/main_window_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/window_fixture.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/text_file.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;

std::string ErrorOf(const std::function<void()>& command) {
  try {
    command();
  } catch (const Error& e) {
    return e.Message();
  }
  return "(no error)";
}

using MainWindowModelTest = test::WindowFixture;

TEST_F(MainWindowModelTest, StateAfterCreation) {
  EXPECT_EQ(model.SourceLines(), Lines{"Code"});
  EXPECT_EQ(model.ResultLines(), Lines{"resCode"});
  EXPECT_EQ(model.SrcName(), "");
  EXPECT_EQ(model.ComponentName(), "");
  EXPECT_EQ(model.UnitName(), "");
  // Scan Source waits for a source, the name edits for a scanned form.
  EXPECT_FALSE(model.ScnBtnEnabled());
  EXPECT_FALSE(model.NameEditsEnabled());
  EXPECT_FALSE(model.GenBtnEnabled());
  EXPECT_FALSE(model.SavGenBtnEnabled());
  EXPECT_TRUE(model.FirstShow());
  EXPECT_EQ(model.ProjectFileName(), "");
  EXPECT_TRUE(model.Tree().Empty());
  EXPECT_EQ(model.Details().RowCount(), 5);
  EXPECT_EQ(model.Published().RowCount(), 1);
  EXPECT_FALSE(model.ProjectModified());
}

TEST_F(MainWindowModelTest, WelcomeBoxAtTheFirstShowingOnly) {
  int shown = 0;
  model.Hooks().showWelcomeBox = [&] { ++shown; };
  model.FormShow();
  model.FormShow();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(model.FirstShow());
}

TEST_F(MainWindowModelTest, SelectSource) {
  model.SelSrcBtnClick(std::nullopt);
  EXPECT_EQ(model.SrcName(), "");
  EXPECT_TRUE(changes.empty());
  model.SelSrcBtnClick("/forms/Unit1.dfm");
  EXPECT_EQ(model.SrcName(), "/forms/Unit1.dfm");
  EXPECT_EQ(changes, (std::vector<ModelChange>{ModelChange::SourcePath, ModelChange::Buttons,
                                               ModelChange::Status}));
  EXPECT_EQ(model.Status(), "Selected Unit1.dfm; Scan Source reads it");
  EXPECT_TRUE(model.ScnBtnEnabled());
  EXPECT_FALSE(model.NameEditsEnabled());
  EXPECT_TRUE(model.Tree().Empty());
}

TEST_F(MainWindowModelTest, ScanReadsTheFormAndItsUnit) {
  struct Case {
    const char* name;
    std::vector<std::string> units;  // present besides the form files
    std::vector<std::string> forms;
    std::string chosen;
    std::string expected;  // the unit's first line, or the error
  };
  const Case cases[] = {
      {"upper-case unit first",
       {"/f/U.PAS", "/f/U.pas", "/f/U.Pas"},
       {"/f/U.dfm"},
       "/f/U.dfm",
       "unit /f/U.PAS"},
      {"lower-case unit", {"/f/U.pas", "/f/U.Pas"}, {"/f/U.dfm"}, "/f/U.dfm", "unit /f/U.pas"},
      {"capitalised unit", {"/f/U.Pas"}, {"/f/U.dfm"}, "/f/U.dfm", "unit /f/U.Pas"},
      {"the unit chosen", {"/f/U.pas"}, {"/f/U.dfm"}, "/f/U.pas", "unit /f/U.pas"},
      {"cut at the first point of the name",
       {"/f/U.PAS"},
       {"/f/U.dfm"},
       "/f/U.old.dfm",
       "unit /f/U.PAS"},
      {"a point in a folder does not count",
       {"/my.f/U.pas"},
       {"/my.f/U.dfm"},
       "/my.f/U.pas",
       "unit /my.f/U.pas"},
      {"upper-case form", {"/f/U.pas"}, {"/f/U.DFM"}, "/f/U.pas", "unit /f/U.pas"},
      {"no unit",
       {"/f/U.txt"},
       {"/f/U.dfm"},
       "/f/U.dfm",
       "Cannot open file /f/U.PAS; the form's unit must lie beside the form, under its name"},
      {"no form", {"/f/U.pas"}, {}, "/f/U.pas", "Cannot open file /f/U.dfm"},
      {"nothing selected",
       {"/f/U.pas"},
       {"/f/U.dfm"},
       "",
       "No form is selected; choose one with Select Source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem own;
    for (const auto& [path, data] : files.All()) own.Put(path, data);
    for (const std::string& unit : c.units) own.Put(unit, "unit " + unit + "\r\nend.\r\n");
    for (const std::string& form : c.forms) own.Put(form, test::SmallForm());
    MainWindowModel window(Environment{&own, {"/cfg"}});
    int focus = 0;
    window.Hooks().focusComponentName = [&] { ++focus; };
    window.SelSrcBtnClick(c.chosen);
    std::string error = ErrorOf([&] { window.ScnBtnClick(); });
    bool ok = error == "(no error)";
    EXPECT_EQ(ok ? window.SourceLines().front() : error, c.expected);
    EXPECT_EQ(focus, ok ? 1 : 0);
    // A form whose unit is missing is not taken either.
    EXPECT_EQ(window.Tree().Empty(), !ok);
    EXPECT_EQ(window.NameEditsEnabled(), ok);
    EXPECT_EQ(window.LoadedSource(), ok ? c.chosen : "");
    if (!ok) {
      EXPECT_EQ(window.SourceLines(), Lines{"Code"});
      EXPECT_EQ(window.SrcName(), "");
      EXPECT_FALSE(window.ScnBtnEnabled());
    }
  }
}

// Whatever stops a scan, the window shows what it showed, the source it came from included.
TEST_F(MainWindowModelTest, AFailedScanChangesNothing) {
  struct Case {
    const char* name;
    std::string form;  // bytes of /other/Other.dfm; empty: no such file
    bool withUnit;
    std::string error;
  };
  test::StreamBuilder cut;
  cut.Signature().Object("TOther", "Other").Name("Caption").String("Half");
  const Case cases[] = {
      {"no form", "", true, "Cannot open file /other/Other.dfm"},
      {"no unit", test::SmallForm(), false,
       "Cannot open file /other/Other.PAS; the form's unit must lie beside the form, under its "
       "name"},
      {"a form broken off", cut.Str(), true,
       "Unexpected end of form stream in /other/Other.dfm (byte 31, object Other)"},
      {"not a form", "just text", true,
       "No 'TPF0' signature in /other/Other.dfm; it is neither a binary nor a text form file"},
  };
  Scan();
  model.SetComponentName("TMyPanel");
  model.cNameEdExit();
  model.Published().AddPublished({"Button1_Caption", "Caption", "Button1", "TCaption", "OK"});
  model.Tree().Select(Node("Button1"));
  const Lines lines = model.SourceLines();
  TreeNode* root = model.Tree().First();
  const ProjectState project = model.CurrentProject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.Remove("/other/Other.dfm");
    files.Remove("/other/Other.pas");
    if (!c.form.empty()) files.Put("/other/Other.dfm", c.form);
    if (c.withUnit) files.Put("/other/Other.pas", "unit Other;\r\n");
    model.SelSrcBtnClick("/other/Other.dfm");
    events.clear();
    EXPECT_EQ(ErrorOf([&] { model.ScnBtnClick(); }), c.error);
    EXPECT_EQ(model.Tree().First(), root);
    EXPECT_EQ(root->Text(), "Dialog->TTMyPanel:TMyPanel");
    EXPECT_EQ(model.Tree().Selected(), Node("Button1"));
    EXPECT_EQ(model.Context().FormObjectName, "Form1");
    EXPECT_EQ(model.SourceLines(), lines);
    EXPECT_EQ(model.SrcName(), "/forms/Unit1.dfm");
    EXPECT_EQ(model.CurrentProject(), project);
    EXPECT_EQ(model.PublishedRowProblem(0), "");
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(MainWindowModelTest, ReaderMessageThenTheUnitStillLoads) {
  test::StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").Name("Caption").Byte(40);
  files.Put("/forms/Unit1.dfm", s.Str());
  Scan();
  EXPECT_EQ(events,
            (Lines{"message ~~~40~~~ Unknown code (byte 25, object Form1, property Caption)",
                   "focus"}));
  EXPECT_EQ(model.SourceLines().front(), "unit Unit1;");
}

TEST_F(MainWindowModelTest, LeavingANameEditDerivesTheOther) {
  struct Case {
    const char* name;
    std::string component, unit;  // typed before leaving
    bool leaveComponent;
    std::string expectedComponent, expectedUnit;
    bool enabled;
  };
  const Case cases[] = {
      {"T dropped", "TMyPanel", "", true, "TMyPanel", "MyPanel", true},
      {"u added", "MyPanel", "", true, "MyPanel", "uMyPanel", true},
      {"lower-case t is no prefix", "tPanel", "", true, "tPanel", "utPanel", true},
      {"cut to 8", "TVeryLongPanelName", "", true, "TVeryLongPanelName", "VeryLong", true},
      {"unit to component", "", "Shapes", false, "TShapes", "Shapes", true},
      {"unit cut to 7 after T", "", "Navigation", false, "TNavigat", "Navigation", true},
      {"both filled: component", "TA", "b", true, "TA", "b", true},
      {"both filled: unit", "TA", "b", false, "TA", "b", true},
      {"empty component", "", "", true, "", "", false},
      {"empty unit", "X", "", false, "X", "", false},
      {"just T", "T", "", true, "T", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindowModel window(Env());
    window.Tree().Add(nullptr, "Dialog", ObjectData("Form1", "TForm1", true));
    window.SetComponentName(c.component);
    window.SetUnitName(c.unit);
    std::vector<ModelChange> seen;
    window.Hooks().changed = [&](ModelChange what) { seen.push_back(what); };
    if (c.leaveComponent)
      window.cNameEdExit();
    else
      window.uNameEdExit();
    EXPECT_EQ(window.ComponentName(), c.expectedComponent);
    EXPECT_EQ(window.UnitName(), c.expectedUnit);
    EXPECT_EQ(window.GenBtnEnabled(), c.enabled);
    // The view hears of every text the model wrote.
    bool derivedUnit = c.expectedUnit != c.unit,
         derivedComponent = c.expectedComponent != c.component;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ModelChange::UnitName), derivedUnit ? 1 : 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ModelChange::ComponentName),
              derivedComponent ? 1 : 0);
    EXPECT_EQ(window.Tree().First()->Text(),
              c.enabled ? "Dialog->T" + c.expectedComponent + ":" + c.expectedComponent : "Dialog");
  }
}

TEST_F(MainWindowModelTest, RenameRootNode) {
  struct Case {
    std::string component;
    std::string text, objClass;
  };
  const std::string seventy(70, 'N');
  const Case cases[] = {
      {"TMyPanel", "Dialog->TTMyPanel:TMyPanel", "TTMyPanel"},
      {"Shapes", "Dialog->TShapes:Shapes", "TShapes"},
      {seventy, Format("Dialog->T%s:%s", seventy, seventy), Format("T%s", seventy.substr(0, 63))},
  };
  Scan();
  for (const Case& c : cases) {
    model.SetComponentName(c.component);
    model.RenameRootNode();
    const TreeNode* root = model.Tree().First();
    EXPECT_EQ(root->Text(), c.text);
    EXPECT_EQ(root->Data().ObjClass, c.objClass);
    EXPECT_EQ(root->Data().ObjName, "");
  }
}

// The name edits wait for a form: before one is scanned, leaving them changes nothing.
TEST_F(MainWindowModelTest, NamingBeforeAnyScan) {
  model.SetComponentName("TMyPanel");
  changes.clear();
  EXPECT_EQ(ErrorOf([&] { model.cNameEdExit(); }), "(no error)");
  model.SetUnitName("Panels");
  EXPECT_EQ(ErrorOf([&] { model.uNameEdExit(); }), "(no error)");
  EXPECT_EQ(model.ComponentName(), "TMyPanel");
  EXPECT_EQ(changes, std::vector<ModelChange>{ModelChange::UnitName});
  EXPECT_FALSE(model.GenBtnEnabled());
  EXPECT_EQ(ErrorOf([&] { model.RenameRootNode(); }), "Invalid index");
  Scan();
  EXPECT_TRUE(model.NameEditsEnabled());
  model.cNameEdExit();
  EXPECT_TRUE(model.GenBtnEnabled());
  EXPECT_EQ(model.Tree().First()->Text(), "Dialog->TTMyPanel:TMyPanel");
}

TEST_F(MainWindowModelTest, PublishAndUnpublishThroughTheWindow) {
  Scan();
  model.SetComponentName("TMyPanel");
  model.cNameEdExit();
  model.Tree().Select(Node("Button1"));
  model.PubPropBtnClick();  // row 0: Caption
  model.Tree().Select(model.Tree().First());
  model.Details().SetCurrentRow(1);
  model.PubPropBtnClick();  // Color of the named root
  const PublishedTable& table = model.Published();
  ASSERT_EQ(table.RowCount(), 3);
  EXPECT_EQ(table.Cell(0, 0), "Button1_Caption");
  EXPECT_EQ(table.Cell(0, 1), "Color");
  EXPECT_EQ(table.Cell(2, 1), "clBtnFace");
  EXPECT_EQ(table.Cell(3, 1), "");
  model.Published().Grid().SetRow(0);
  model.UnPubBtnClick();
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.Cell(0, 0), "Color");
}

// A window with a scanned form, both names and two published rows.
class ProjectCommandsTest : public test::WindowFixture {
 protected:
  void Prepare() {
    Scan();
    model.SetComponentName("TMyPanel");
    model.cNameEdExit();
    model.Published().AddPublished({"Button1_Caption", "Caption", "Button1", "TCaption", "OK"});
    model.Published().AddPublished({"Color", "Color", "", "TColor", "clBtnFace"});
  }
  std::vector<std::string> PublishedNames(const MainWindowModel& window) {
    std::vector<std::string> names;
    for (int r = 0; r < window.Published().RowCount(); ++r)
      names.push_back(window.Published().Cell(0, r));
    return names;
  }
};

TEST_F(ProjectCommandsTest, SaveThenLoadGivesTheWindowBack) {
  Prepare();
  EXPECT_EQ(model.ProposedProjectFileName(), "");
  model.SpeedButton1Click("/p/one.pwp");
  EXPECT_EQ(model.ProjectFileName(), "/p/one.pwp");
  EXPECT_EQ(model.ProposedProjectFileName(), "/p/one.pwp");

  MainWindowModel other(Env());
  int focus = 0;
  other.Hooks().focusComponentName = [&] { ++focus; };
  other.SpeedButton2Click("/p/one.pwp");
  EXPECT_EQ(other.ProjectFileName(), "/p/one.pwp");
  EXPECT_EQ(other.ProposedProjectFileName(), "/p/one.pwp");
  EXPECT_EQ(other.SrcName(), "/forms/Unit1.dfm");
  EXPECT_EQ(other.ComponentName(), "TMyPanel");
  EXPECT_EQ(other.UnitName(), "MyPanel");
  EXPECT_EQ(PublishedNames(other), (Lines{"Button1_Caption", "Color", ""}));
  EXPECT_EQ(other.Published().Cell(PublishedTable::kComp, 0), "Button1");
  EXPECT_TRUE(other.GenBtnEnabled());
  // Scanned anew; the root keeps the scanner's name until the name edit is left.
  EXPECT_EQ(other.SourceLines().front(), "unit Unit1;");
  ASSERT_NE(other.Tree().First(), nullptr);
  EXPECT_EQ(other.Tree().First()->Text(), "Dialog");
  EXPECT_EQ(focus, 1);
}

TEST_F(ProjectCommandsTest, LoadRules) {
  struct Case {
    const char* name;
    std::string file;  // the project's text
    std::string component, unit;
    Lines table;
    bool genBtn;
  };
  const Case cases[] = {
      {"empty unit name disables Generate",
       "[General]\r\nfileName=/forms/Unit1.dfm\r\ncomponentName=TX\r\n",
       "TX",
       "",
       {""},
       false},
      {"empty fileName keeps the table",
       "[General]\r\nunitName=u\r\n[Published Properties]\r\n#00=New|||||\r\n",
       "",
       "u",
       {"Button1_Caption", "Color", ""},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindowModel window(Env());
    window.SelSrcBtnClick("/forms/Unit1.dfm");
    window.ScnBtnClick();
    window.SetComponentName("TMyPanel");
    window.cNameEdExit();
    window.Published().AddPublished({"Button1_Caption", "Caption", "Button1", "", ""});
    window.Published().AddPublished({"Color", "Color", "", "", ""});
    files.Put("/p/x.pwp", c.file);
    // The rescan reads the unit anew.
    files.Put("/forms/Unit1.pas", "unit Changed;\r\n");
    window.SpeedButton2Click("/p/x.pwp");
    files.Put("/forms/Unit1.pas", "unit Unit1;\r\n\r\ninterface\r\n");
    EXPECT_EQ(window.ComponentName(), c.component);
    EXPECT_EQ(window.UnitName(), c.unit);
    EXPECT_EQ(PublishedNames(window), c.table);
    EXPECT_EQ(window.GenBtnEnabled(), c.genBtn);
    EXPECT_EQ(window.SrcName(), "/forms/Unit1.dfm");
    EXPECT_EQ(window.SourceLines(), Lines{"unit Changed;"});
  }
}

// A mistyped project name, or a project whose form cannot be scanned, changes nothing.
TEST_F(ProjectCommandsTest, AFailedLoadChangesNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // the project's text; nothing: no such file
    std::string error;
  };
  const Case cases[] = {
      {"no such project", std::nullopt, "Cannot open file /p/x.pwp"},
      {"its form is gone",
       "[General]\r\nfileName=/gone/U.dfm\r\nunitName=\r\ncomponentName=TNew\r\n"
       "[Published Properties]\r\n#00=A|||||\r\n",
       "Cannot open file /gone/U.dfm"},
  };
  Prepare();
  model.SpeedButton1Click("/p/saved.pwp");
  const ProjectState project = model.CurrentProject();
  const Lines lines = model.SourceLines();
  ASSERT_TRUE(model.GenBtnEnabled());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.Remove("/p/x.pwp");
    if (c.file) files.Put("/p/x.pwp", *c.file);
    EXPECT_EQ(ErrorOf([&] { model.SpeedButton2Click("/p/x.pwp"); }), c.error);
    EXPECT_EQ(model.CurrentProject(), project);
    EXPECT_EQ(model.SourceLines(), lines);
    EXPECT_EQ(model.Tree().First()->Text(), "Dialog->TTMyPanel:TMyPanel");
    EXPECT_TRUE(model.GenBtnEnabled());
    EXPECT_EQ(model.ProjectFileName(), "/p/saved.pwp");
    EXPECT_FALSE(model.ProjectModified());
  }
}

TEST_F(ProjectCommandsTest, CancelledDialogsChangeNothing) {
  Prepare();
  model.SpeedButton1Click(std::nullopt);
  model.SpeedButton2Click(std::nullopt);
  EXPECT_EQ(model.ProjectFileName(), "");
  EXPECT_EQ(files.WriteAttempts(), 0);
  EXPECT_EQ(PublishedNames(model), (Lines{"Button1_Caption", "Color", ""}));
}

TEST_F(ProjectCommandsTest, FailedSaveKeepsTheEarlierProject) {
  Prepare();
  model.SpeedButton1Click("/p/one.pwp");
  const std::string before = *files.Get("/p/one.pwp");
  model.Published().Grid().SetCell(PublishedTable::kValue, 0, "changed");
  files.FailWritesTo("/p/one.pwp", "the disk is full");
  EXPECT_EQ(ErrorOf([&] { model.SpeedButton1Click("/p/one.pwp"); }),
            "Unable to write to /p/one.pwp: the disk is full");
  EXPECT_EQ(files.Get("/p/one.pwp"), before);
  EXPECT_TRUE(model.ProjectModified());
  // A save elsewhere that fails leaves the project's file as it was.
  files.FailWritesTo("/p/two.pwp");
  EXPECT_EQ(ErrorOf([&] { model.SpeedButton1Click("/p/two.pwp"); }),
            "Unable to write to /p/two.pwp");
  EXPECT_EQ(model.ProjectFileName(), "/p/one.pwp");
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

class WorkTest : public test::WindowFixture {
 protected:
  WorkTest() {
    files.Put("/forms/Unit1.pas",
              "unit Unit1;\r\n\r\ninterface\r\n\r\nuses\r\n  Forms, StdCtrls;\r\n\r\ntype\r\n"
              "  TForm1 = class(TForm)\r\n    Button1: TButton;\r\n    Button2: TButton;\r\n"
              "  private\r\n  public\r\n  end;\r\n\r\nvar\r\n  Form1: TForm1;\r\n\r\n"
              "implementation\r\n\r\n{$R *.DFM}\r\n\r\nend.\r\n");
  }
};

// The long part of a command runs through the window's hook; stopped there, it changes
// nothing, and the status says what stays.
TEST_F(WorkTest, CancelledScansAndGenerationsChangeNothing) {
  std::vector<std::string> works;
  bool cancel = false;
  model.Hooks().runWork = [&](const std::string& what,
                              const std::function<void(WorkProgress&)>& work) {
    works.push_back(what);
    WorkProgress progress;
    if (cancel) progress.Cancel();
    work(progress);
  };
  Scan();
  EXPECT_EQ(model.Status(), "Scanned Unit1.dfm: 3 objects, 0 published rows kept");
  model.SetComponentName("TMyPanel");
  model.cNameEdExit();
  model.GenBtnClick();
  EXPECT_EQ(model.Status(), Format("Generated MyPanel.pas: %d lines, 0 properties left out",
                                   static_cast<int>(model.ResultLines().size())));
  EXPECT_EQ(works, (std::vector<std::string>{"Scanning Unit1.dfm", "Generating MyPanel.pas"}));
  const std::vector<std::string> result = model.ResultLines();
  TreeNode* root = model.Tree().First();

  cancel = true;
  files.Put("/other/Other.dfm", test::SmallForm());
  files.Put("/other/Other.pas", "unit Other;\r\n");
  model.SelSrcBtnClick("/other/Other.dfm");
  EXPECT_THROW(model.ScnBtnClick(), WorkCancelled);
  EXPECT_EQ(model.Tree().First(), root);
  EXPECT_EQ(model.SrcName(), "/forms/Unit1.dfm");
  EXPECT_EQ(model.Status(), "Scan of Other.dfm cancelled; Unit1.dfm stays loaded");
  model.SetComponentName("TOther");
  EXPECT_THROW(model.GenBtnClick(), WorkCancelled);
  EXPECT_EQ(model.ResultLines(), result);
  EXPECT_EQ(model.Status(), "Generation of MyPanel.pas cancelled; the last result stays");
}

// The generated unit refers to the lines of the unit it was made from that it leaves as they
// are; it stays whole when another form's unit takes their place.
TEST_F(WorkTest, TheResultOutlivesTheUnitItWasMadeFrom) {
  Scan();
  model.SetComponentName("TMyPanel");
  model.cNameEdExit();
  model.GenBtnClick();
  const std::string unit = model.ResultText().Joined();
  EXPECT_NE(unit.find("\r\nimplementation\r\n"), std::string::npos) << unit;
  files.Put("/other/Other.dfm", test::SmallForm());
  files.Put("/other/Other.pas", "unit Other;\r\n");
  model.SelSrcBtnClick("/other/Other.dfm");
  model.ScnBtnClick();
  EXPECT_EQ(model.SourceLines(), Lines{"unit Other;"});
  EXPECT_EQ(model.ResultText().Joined(), unit);
  EXPECT_EQ(JoinLinesCrLf(model.ResultLines()), unit);
}

TEST_F(WorkTest, TheTitleNamesTheProjectElseTheForm) {
  EXPECT_EQ(model.DocumentName(), "");
  Scan();
  EXPECT_EQ(model.DocumentName(), "Unit1.dfm");
  model.SetComponentName("TMyPanel");
  EXPECT_TRUE(model.ProjectModified());
  model.SaveProject("/forms/My.pwp");
  EXPECT_EQ(model.DocumentName(), "My.pwp");
  EXPECT_EQ(model.Status(), "Saved My.pwp");
  EXPECT_FALSE(model.ProjectModified());
}

}  // namespace
}  // namespace pw

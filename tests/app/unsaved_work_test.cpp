// When the window's project counts as changed, and what the question before a command that
// drops it does with each answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "window_fixture.h"

namespace pw {
namespace {

class UnsavedWorkTest : public test::WindowFixture {
 protected:
  void ScanAndName() {
    Scan();
    model.SetComponentName("TMyPanel");
    model.cNameEdExit();
  }

  // Answers the question with choice and the save dialog with file; records what was asked.
  bool Resolve(UnsavedChoice choice, std::optional<std::string> file = std::nullopt) {
    return Resolve(model, choice, std::move(file));
  }
  bool Resolve(MainWindowModel& window, UnsavedChoice choice, std::optional<std::string> file) {
    UnsavedWorkQuestions ask;
    ask.saveChanges = [&, choice](const std::string& question) {
      asked.push_back(question);
      return choice;
    };
    ask.projectFile = [&, file](const std::string& proposed) {
      asked.push_back("dialog proposing '" + proposed + "'");
      return file;
    };
    return window.SaveOrDiscardChanges(ask);
  }

  std::vector<std::string> asked;
};

TEST_F(UnsavedWorkTest, WhatCountsAsAChange) {
  struct Step {
    const char* what;
    std::function<void(MainWindowModel&)> act;
    bool modified;
  };
  const Step steps[] = {
      {"a form selected and scanned alone",
       [](MainWindowModel& m) {
         m.SelSrcBtnClick("/forms/Unit1.dfm");
         m.ScnBtnClick();
       },
       false},
      {"a name typed", [](MainWindowModel& m) { m.SetComponentName("TMyPanel"); }, true},
      {"and erased again", [](MainWindowModel& m) { m.SetComponentName(""); }, false},
      {"a published row",
       [](MainWindowModel& m) {
         m.Published().AddPublished({"Color", "Color", "", "TColor", "clBtnFace"});
       },
       true},
      {"saved", [](MainWindowModel& m) { m.SpeedButton1Click("/p/one.pwp"); }, false},
      {"a default value edited",
       [](MainWindowModel& m) { m.Published().Grid().SetCell(PublishedTable::kValue, 0, "clRed"); },
       true},
      {"and put back",
       [](MainWindowModel& m) {
         m.Published().Grid().SetCell(PublishedTable::kValue, 0, "clBtnFace");
       },
       false},
      {"text typed into the insertion row's type only",
       [](MainWindowModel& m) { m.Published().Grid().SetCell(PublishedTable::kType, 1, "x"); },
       false},
      {"another source selected", [](MainWindowModel& m) { m.SelSrcBtnClick("/forms/Other.dfm"); },
       true},
      {"loaded", [](MainWindowModel& m) { m.SpeedButton2Click("/p/one.pwp"); }, false},
      {"every name and row cleared by hand",
       [](MainWindowModel& m) {
         m.Published().Grid().SetRow(0);
         m.UnPubBtnClick();
       },
       true},
      {"a new project", [](MainWindowModel& m) { m.NewProject(); }, false},
  };
  EXPECT_FALSE(model.ProjectModified());
  for (const Step& step : steps) {
    step.act(model);
    EXPECT_EQ(model.ProjectModified(), step.modified) << step.what;
  }
}

TEST_F(UnsavedWorkTest, NothingChangedAsksNothing) {
  ScanAndName();
  model.SpeedButton1Click("/p/one.pwp");
  EXPECT_TRUE(Resolve(UnsavedChoice::kCancel));
  EXPECT_TRUE(asked.empty());
}

TEST_F(UnsavedWorkTest, EachAnswer) {
  struct Case {
    const char* name;
    bool hasFile;  // the project was saved once before the change
    UnsavedChoice choice;
    std::optional<std::string> dialogAnswer;
    bool goesOn;
    std::vector<std::string> asked;
    std::optional<std::string> savedTo;
  };
  const std::string named = "Save the changes to the project one.pwp?";
  const std::string unnamed = "Save the project? Its names and published rows are not saved yet.";
  const Case cases[] = {
      {"discard", true, UnsavedChoice::kDiscard, {}, true, {named}, {}},
      {"cancel", true, UnsavedChoice::kCancel, {}, false, {named}, {}},
      {"save to its file", true, UnsavedChoice::kSave, {}, true, {named}, "/p/one.pwp"},
      {"save, asking for a file",
       false,
       UnsavedChoice::kSave,
       "/p/new.pwp",
       true,
       {unnamed, "dialog proposing ''"},
       "/p/new.pwp"},
      {"save, dialog cancelled",
       false,
       UnsavedChoice::kSave,
       std::nullopt,
       false,
       {unnamed, "dialog proposing ''"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked.clear();
    files.Remove("/p/one.pwp");
    files.Remove("/p/new.pwp");
    MainWindowModel window(Env());
    window.SelSrcBtnClick("/forms/Unit1.dfm");
    window.ScnBtnClick();
    window.SetComponentName("TMyPanel");
    if (c.hasFile) window.SpeedButton1Click("/p/one.pwp");
    window.SetComponentName("TChanged");
    const auto written = files.All();
    EXPECT_EQ(Resolve(window, c.choice, c.dialogAnswer), c.goesOn);
    EXPECT_EQ(asked, c.asked);
    if (c.savedTo) {
      ASSERT_TRUE(files.Get(*c.savedTo));
      EXPECT_NE(files.Get(*c.savedTo)->find("componentName=TChanged"), std::string::npos);
      EXPECT_EQ(window.ProjectFileName(), *c.savedTo);
      EXPECT_FALSE(window.ProjectModified());
    } else {
      EXPECT_EQ(files.All(), written);
      EXPECT_TRUE(window.ProjectModified());
    }
  }
}

// A save that fails stops the command that asked, with the save's error, and the work stays.
TEST_F(UnsavedWorkTest, AFailedSaveStopsTheCommand) {
  ScanAndName();
  model.SpeedButton1Click("/p/one.pwp");
  model.SetComponentName("TChanged");
  files.FailWritesTo("/p/one.pwp", "the disk is full");
  try {
    Resolve(UnsavedChoice::kSave);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "Unable to write to /p/one.pwp: the disk is full");
  }
  EXPECT_TRUE(model.ProjectModified());
}

TEST_F(UnsavedWorkTest, NewProjectKeepsTheFormAndForgetsTheRest) {
  ScanAndName();
  model.Published().AddPublished({"Color", "Color", "", "TColor", "clBtnFace"});
  model.SpeedButton1Click("/p/one.pwp");
  ASSERT_TRUE(model.GenBtnEnabled());
  changes.clear();
  model.NewProject();
  EXPECT_EQ(model.ComponentName(), "");
  EXPECT_EQ(model.UnitName(), "");
  EXPECT_EQ(model.Published().RowCount(), 1);
  EXPECT_EQ(model.ProjectFileName(), "");
  EXPECT_FALSE(model.GenBtnEnabled());
  EXPECT_FALSE(model.ProjectModified());
  // The form stays, its root bearing the scanner's names until the next one is given.
  EXPECT_EQ(model.SrcName(), "/forms/Unit1.dfm");
  const TreeNode* root = model.Tree().First();
  EXPECT_EQ(root->Text(), "Dialog");
  EXPECT_EQ(root->Data().ObjName, "Form1");
  EXPECT_EQ(root->Data().ObjClass, "TForm1");
  EXPECT_EQ(model.SourceLines().front(), "unit Unit1;");
  for (ModelChange what : {ModelChange::ComponentName, ModelChange::UnitName,
                           ModelChange::ProjectFileName, ModelChange::Buttons})
    EXPECT_NE(std::find(changes.begin(), changes.end(), what), changes.end());
}

}  // namespace
}  // namespace pw

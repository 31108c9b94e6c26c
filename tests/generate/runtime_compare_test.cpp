// Generated components rebuild their forms at run time. Each form is built from its designer
// unit, its form stream linked as a resource as Delphi links it, and beside it the component
// generated from it is put on a host form of the form's client size; both are shown with the
// LCL's gtk2 widgetset on an X server of the test's own, and RTTI reads on both sides every
// object and every property the class file carries for it. The two accounts must agree but for
// the differences listed below, each with its reason.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fpc_toolchain.h"
#include "generate/stored_data.h"
#include "generated_form.h"
#include "lcl_programs.h"
#include "platform/paths.h"
#include "runtime_probe.h"

#ifndef _WIN32
namespace pw {
namespace {

namespace fs = std::filesystem;
using test::CompileJob;
using test::GeneratedForm;
using test::ListedDifference;

// What the comparison finds and why it may stay (see ListedDifference for the patterns).
const std::vector<ListedDifference> kListed = {
    // Differences of the LCL from Delphi that no generated code can remove.
    {"md3_ABOUTF|md3_FIELDSF|md3_LISTDIAL", "BitBtn*", "Caption|Default|Cancel|ModalResult",
     "the LCL's TBitBtn takes its kind's caption, default button and modal result only when "
     "Kind is set outside loading; Delphi's also while loading, as the component does"},
    {"md3_FRAME|md3_MINESF|md3_STATUSF|md3_TOPFORM", "(root)", "ClientHeight",
     "the LCL's form lays its main menu inside the client area, Delphi's above it"},
    {"md3_MINESF", "DrawGrid1", "Height",
     "the LCL's form lays its main menu inside the client area"},
    {"md3_STATUSF", "StatusBar1", "Top",
     "the LCL's form lays its main menu inside the client area"},
    {"md3_TOPFORM", "Label1", "Height", "the LCL's form lays its main menu inside the client area"},
    {"md3_SCROLLF", "(root)", "ClientWidth|ClientHeight",
     "the form stores its outer size, and the LCL's form shows scroll bars inside it; the "
     "component takes the outer size as its own"},
    {"md3_BMPVIEW", "(root)", "Width|Height|ClientWidth|ClientHeight|ParentFont",
     "the form inherits its size and font from a form that is not among the samples"},
    {"md3_BMPVIEW", "Image1", "Left|Top|Width|Height",
     "the form inherits its size from a form that is not among the samples"},
    {"RuntimeForm", "GoButton", "Default|ModalResult",
     "the LCL's TBitBtn takes its kind's default button and modal result only when Kind is set "
     "outside loading; Delphi's also while loading, as the component does"},
    {"RuntimeForm", "(unnamed 0)", "(name)",
     "an object the form stores without a name gets one of its class in the component"},
    {"x_U_Options3|x_reports", "Exitbtn|CloseBitBtn", "Caption|Default|ModalResult",
     "the LCL's TBitBtn takes its kind's caption, default button and modal result only when "
     "Kind is set outside loading; Delphi's also while loading, as the component does"},
    {"dff_*|md3_*|x_StyleD|x_UAbout|x_U_Options3|x_reports|RuntimeForm", "(root)", "Caption",
     "a form's caption is its title; the component shows none unless it is published"},
    {"x_EditFamily_MainForm", "(root)", "(program)",
     "the LCL's PasswordChar holds one byte, so the LCL cannot read the form's #9632; the "
     "component, whose code sets it, is built and shown"},
    {"x_Config", "LEdit1|LEdit2", "EditLabel.Width|EditLabel.Height",
     "the LCL's labeled edit gives its label the edit's width and its own height while the form "
     "loads; Delphi keeps the stored size, as the component's assignments do"},

    // to mend
};

// The form's caption, its title, which the component does not show.
bool IsTitle(const test::Difference& difference) {
  return difference.object == "(root)" && difference.property == "Caption" &&
         difference.componentValue.empty();
}

class RuntimeCompareTest : public test::LclProgramsTest {
 protected:
  RuntimeCompareTest() : LclProgramsTest("panelwright-runtime") {}

  // Publishes the properties requested (object "" for the root), or else a property of the
  // root and one of every object that has one.
  void Add(const std::string& form, const std::string& label,
           const std::vector<std::pair<std::string, std::string>>& requests = {}) {
    auto generated = std::make_unique<GeneratedForm>(form, "Pw" + label, true);
    for (const auto& [object, property] : requests)
      EXPECT_TRUE(generated->Publish(object, property)) << object << "." << property;
    if (requests.empty())
      generated->tree.ForEach([&](TreeNode& node) {
        if (node.Data().IsComponent) generated->PublishFirstRow(node);
      });
    probes_.push_back(
        std::make_unique<test::RuntimeProbe>(label, std::move(generated), work_ / label));
  }

  void CompareAll() {
    std::vector<CompileJob> jobs;
    for (auto& probe : probes_) jobs.push_back(probe->Write());
    if (!CompileAndRun(jobs, [&](std::size_t i, const std::string& display) {
          return probes_[i]->RunCommand(display);
        }))
      return;
    std::vector<test::Difference> found;
    std::vector<std::string> compared;
    std::size_t exact = 0, butTitle = 0, raised = 0;
    for (auto& probe : probes_) {
      std::vector<test::Difference> differences = probe->Differences();
      if (probe->Compared()) {
        compared.push_back(probe->Label());
        if (differences.empty()) ++exact;
        if (differences.size() == 1 && IsTitle(differences[0])) ++butTitle;
      } else if (!differences.empty() && differences[0].property == "(exception)") {
        ++raised;
      }
      found.insert(found.end(), differences.begin(), differences.end());
    }
    std::printf(
        "rebuilt exactly: %zu of %zu forms, %zu more but for the form's title; components "
        "that raised an exception: %zu; sides that gave no account: %zu\n",
        exact, probes_.size(), butTitle, raised, probes_.size() - compared.size() - raised);
    std::string report = test::UnlistedDifferences(found, kListed, compared);
    EXPECT_TRUE(report.empty()) << report;
  }

  std::vector<std::unique_ptr<test::RuntimeProbe>> probes_;
};

TEST_F(RuntimeCompareTest, ShippedExample) {
  Add(PANELWRIGHT_SOURCE_DIR "/data/examples/NoteDlg.dfm", "NoteDlg",
      {{"TitleEdit", "Text"}, {"UrgentCheck", "Checked"}, {"", "Color"}, {"", "Caption"}});
  CompareAll();
}

// Setters that loading makes passive and plain assignments do not: a nested panel that is not
// aligned, a radio group's index into its items, a button kind beside its caption, a vertical
// track bar, tab orders against the order of creation, a memo handler that changes a label,
// an object without a name and a list inside a grid column.
TEST_F(RuntimeCompareTest, HandWrittenFormWithSettersThatDependOnOrder) {
  Add(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/runtime_form.dfm", "RuntimeForm",
      {{"Choice", "ItemIndex"}, {"GoButton", "Caption"}, {"", "Color"}});
  CompareAll();
}

// Text in every script reaches the running component unchanged: Latin with accents, Cyrillic,
// Greek, Chinese and Japanese, characters above U+FFFF (a UTF-8 text form), GB2312 strings of a
// pre-Unicode designer (a binary form and its GB2312 unit), and Chinese in the wide and UTF-8
// strings of real forms.
TEST_F(RuntimeCompareTest, TextInEveryScript) {
  Add(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/scripts_form.dfm", "ScriptsForm",
      {{"Label1", "Caption"}, {"Memo1", "Lines"}, {"Button1", "Hint"}, {"", "Caption"}});
  Add(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/gb2312_form.dfm", "GbForm",
      {{"ProductName", "Caption"}, {"", "Caption"}});
  const std::string forms = PANELWRIGHT_SHARED_DIR "/forms/binary-and-unicode/";
  if (fs::exists(forms + "x_AboutBox.dfm"))
    Add(forms + "x_AboutBox.dfm", "x_AboutBox", {{"ProductName", "Caption"}, {"", "Caption"}});
  if (fs::exists(forms + "x_Config.dfm"))
    Add(forms + "x_Config.dfm", "x_Config", {{"Label1", "Caption"}, {"", "Caption"}});
  CompareAll();
}

TEST_F(RuntimeCompareTest, SharedFormsThatCompileAsDesignerUnits) {
  const std::string forms = PANELWRIGHT_SHARED_DIR "/forms";
  const std::vector<std::string> names = test::CompilingForms(forms);
  if (names.empty()) GTEST_SKIP() << "no shared forms";
  for (const std::string& name : names) Add(forms + "/" + name + ".dfm", name);
  CompareAll();
}

// Forms that also store pictures, glyphs, icons and tree items, and text beyond Windows-1252
// (the two that TextInEveryScript rebuilds aside). What each object stores in binary form is
// compared byte for byte, as the LCL writes it again on either side; a published picture goes
// through access methods.
TEST_F(RuntimeCompareTest, SharedFormsWithBinaryValues) {
  const std::string forms = PANELWRIGHT_SHARED_DIR "/forms/binary-and-unicode";
  const std::vector<std::string> names = test::CompilingForms(forms);
  if (names.empty()) GTEST_SKIP() << "no shared forms";
  for (const std::string& name : names) {
    if (name == "x_AboutBox" || name == "x_Config") continue;
    if (name == "x_UAbout")
      Add(forms + "/" + name + ".dfm", name, {{"ProgramIcon", "Picture"}});
    else
      Add(forms + "/" + name + ".dfm", name);
  }
  CompareAll();
}

// Components of different forms in one program, two of whose objects have the same name: each
// reads its own pictures and glyphs from resources of its own, as its form does.
TEST_F(RuntimeCompareTest, ComponentsOfDifferentFormsInOneProgram) {
  const std::string forms = PANELWRIGHT_SHARED_DIR "/forms/binary-and-unicode/";
  const std::vector<std::string> names = {"x_AboutBox", "x_UAbout", "x_StyleD"};
  for (const std::string& name : names)
    if (!fs::exists(forms + name + ".dfm")) GTEST_SKIP() << "no shared forms";
  const fs::path folder = work_ / "together";
  std::vector<std::unique_ptr<GeneratedForm>> generated;
  std::vector<StoredResource> formResources;
  std::string uses, calls;
  for (const std::string& name : names) {
    generated.push_back(std::make_unique<GeneratedForm>(forms + name + ".dfm", "Pw" + name, true));
    const test::ProgramUnits units = test::WriteUnits(*generated.back(), folder);
    formResources.push_back(units.formResource);
    uses += ", " + units.designerUnit + ", " + units.generatedUnit;
    calls += "  Compare(" + generated.back()->context.FormClassName + ", " +
             generated.back()->ComponentName() + ", '" + name + "', Output);\n";
  }
  std::ofstream(folder / "forms.res", std::ios::binary) << ResourceFile(formResources);
  std::ofstream(folder / "together.lpr", std::ios::binary)
      << "program together;\n{$mode delphi}\nuses\n  Interfaces, Forms, Classes, Controls, TypInfo, "
         "runtime_probe"
      << uses << ";\n{$R forms.res}\n"
      << "procedure Compare(FormClass: TFormClass; ComponentClass: TComponentClass;\n"
         "  const Name: string; Output: TStrings);\n"
         "var\n  Form, Host: TForm;\n  Component, Own, Other: TComponent;\n  I: Integer;\n"
         "  procedure Add(const Prop: string);\n  begin\n"
         "    if (Other <> nil) and IsPublishedProp(Own, Prop) then\n"
         "      Output.Add(Name + #9 + Own.Name + #9 +\n"
         "        BinaryText(TPersistent(GetObjectProp(Own, Prop))) + #9 +\n"
         "        BinaryText(TPersistent(GetObjectProp(Other, Prop))));\n  end;\n"
         "begin\n  Form := FormClass.Create(Application);\n"
         "  Host := TForm.CreateNew(Application);\n"
         "  Component := ComponentClass.Create(Host);\n"
         "  TControl(Component).Parent := Host;\n"
         "  for I := 0 to Form.ComponentCount - 1 do\n  begin\n"
         "    Own := Form.Components[I];\n    Other := Component.FindComponent(Own.Name);\n"
         "    Add('Picture');\n    Add('Glyph');\n  end;\nend;\n\n"
         "var\n  Output: TStringList;\nbegin\n  Application.Initialize;\n"
         "  Output := TStringList.Create;\n"
      << calls << "  Output.SaveToFile(ParamStr(1));\nend.\n";
  std::vector<CompileJob> jobs(1);
  jobs[0].name = "together";
  jobs[0].source = folder / "together.lpr";
  jobs[0].log = folder / "fpc.log";
  if (!CompileAndRun(jobs, [&](std::size_t, const std::string& display) {
        return "cd " + test::ShellQuoted(folder.string()) + " && DISPLAY=" + display +
               " timeout 120 ./together pictures.txt >run.log 2>&1";
      }))
    return;
  std::ifstream in(folder / "pictures.txt");
  std::vector<std::string> objects;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    for (std::size_t from = 0, tab = 0; tab != std::string::npos; from = tab + 1) {
      tab = line.find('\t', from);
      fields.push_back(line.substr(from, tab - from));
    }
    ASSERT_EQ(fields.size(), 4u) << line;
    EXPECT_NE(fields[2], "") << line;
    EXPECT_EQ(fields[3], fields[2]) << line;
    objects.push_back(fields[0] + "." + fields[1]);
  }
  EXPECT_EQ(objects, (std::vector<std::string>{"x_AboutBox.ProgramIcon", "x_UAbout.ProgramIcon",
                                               "x_StyleD.ApplyBitBtn", "x_StyleD.CloseBitBtn"}))
      << test::ReadWholeFile(folder / "run.log");
}

}  // namespace
}  // namespace pw
#endif  // the programs are built and run through a POSIX shell

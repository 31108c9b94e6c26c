// The window's commands on forms and projects from others and on names typed in: none of
// their text becomes code, and no save writes over a file the window reads.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/error.h"
#include "window_fixture.h"

namespace pw {
namespace {

std::string Project(const std::string& componentName, const std::string& row = "") {
  std::string text =
      "[General]\r\nfileName=/forms/Unit1.dfm\r\nunitName=Out\r\ncomponentName=" + componentName +
      "\r\n";
  if (!row.empty()) text += "\r\n[Published Properties]\r\n#00=" + row + "\r\n";
  return text;
}

class UntrustedInputTest : public test::WindowFixture {
 public:
  UntrustedInputTest() {
    files.Put("/forms/Unit1.pas", test::kSmallFormUnit);
    files.Put("/forms/p.pwp", Project("TOut"));
  }
  void ScanAndName(const std::string& componentName = "TOut") {
    Scan();
    model.SetComponentName(componentName);
    model.cNameEdExit();
  }
  void LoadAndGenerate() {
    model.SpeedButton2Click("/forms/p.pwp");
    model.GenBtnClick();
  }
  using WindowFixture::files;
  using WindowFixture::model;
};

struct Case {
  const char* name;
  std::function<void(UntrustedInputTest&)> setUp;  // the files the case needs
  std::function<void(UntrustedInputTest&)> act;
  const char* error;
};

void Generate(UntrustedInputTest& t) {
  t.ScanAndName();
  t.model.GenBtnClick();
}

const Case kCases[] = {
    {"a form's object name that holds code",
     [](UntrustedInputTest& t) {
       test::StreamBuilder s;
       s.Signature().Object("TForm1", "Form1").End();
       s.Object("TButton", "Ok;Halt").End().End().End();
       t.files.Put("/forms/Unit1.dfm", s.Str());
     },
     Generate, "The object name is not an identifier: Ok;Halt"},
    {"a form's value of a plain type that holds code, on the component itself",
     [](UntrustedInputTest& t) {
       t.files.Put("/forms/Unit1.dfm",
                   "object Form1: TForm1\r\n  Color = 'clRed; Halt'\r\nend\r\n");
     },
     Generate, "The value of Color is not a single number, name or set: clRed; Halt"},
    {"a component name typed with a blank", nullptr,
     [](UntrustedInputTest& t) {
       t.ScanAndName("My Panel");
       t.model.GenBtnClick();
     },
     "The component name is not an identifier: My Panel"},
    {"a loaded project's component name",
     [](UntrustedInputTest& t) { t.files.Put("/forms/p.pwp", Project("TOut;Halt")); },
     [](UntrustedInputTest& t) { t.LoadAndGenerate(); },
     "The component name is not an identifier: TOut;Halt"},
    {"a loaded project's published type",
     [](UntrustedInputTest& t) {
       t.files.Put("/forms/p.pwp", Project("TOut", "B_C|TCaption); Halt; (|OK|Button1|Caption|"));
     },
     [](UntrustedInputTest& t) { t.LoadAndGenerate(); },
     "The Type cell of published row 1 is not a type name: TCaption); Halt; ("},
    {"the generated unit over the form", nullptr,
     [](UntrustedInputTest& t) {
       t.ScanAndName();
       t.model.GenBtnClick();
       t.model.SavGenBtnClick("/forms/Unit1.dfm");
     },
     "Will not overwrite the form /forms/Unit1.dfm"},
    {"the generated unit over the form's unit, as the selected source names it", nullptr,
     [](UntrustedInputTest& t) {
       t.ScanAndName();
       t.model.GenBtnClick();
       t.model.SelSrcBtnClick("/forms/Other.dfm");
       t.model.SavGenBtnClick("/forms/Unit1.pas");
     },
     "Will not overwrite the form's own unit /forms/Unit1.pas"},
    {"the generated unit over the loaded project", nullptr,
     [](UntrustedInputTest& t) {
       t.LoadAndGenerate();
       t.model.SavGenBtnClick("/forms/p.pwp");
     },
     "Will not overwrite the project /forms/p.pwp"},
    {"the generated unit over the class file", nullptr,
     [](UntrustedInputTest& t) {
       t.ScanAndName();
       t.model.GenBtnClick();
       t.model.SavGenBtnClick("/cfg/classes.ini");
     },
     "Will not overwrite the class file /cfg/classes.ini"},
    {"a project over the form's unit", nullptr,
     [](UntrustedInputTest& t) {
       t.ScanAndName();
       t.model.SpeedButton1Click("/forms/Unit1.pas");
     },
     "Will not overwrite the form's own unit /forms/Unit1.pas"},
    {"a project over the configuration", nullptr,
     [](UntrustedInputTest& t) {
       t.ScanAndName();
       t.model.SaveProject("/cfg/panelwrt.ini");
     },
     "Will not overwrite the configuration file /cfg/panelwrt.ini"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class UntrustedInputCase : public UntrustedInputTest, public ::testing::WithParamInterface<Case> {};

TEST_P(UntrustedInputCase, RefusedAndInputsUnchanged) {
  const Case& c = GetParam();
  if (c.setUp) c.setUp(*this);
  const std::map<std::string, std::string> before = files.All();
  try {
    c.act(*this);
    ADD_FAILURE() << "not refused";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), c.error);
  }
  EXPECT_EQ(files.All(), before);
}

INSTANTIATE_TEST_SUITE_P(Inputs, UntrustedInputCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(UntrustedInputTest, ARefusedProjectNameIsNotKeptAndTheProjectSavesOverItself) {
  model.SpeedButton2Click("/forms/p.pwp");
  EXPECT_THROW(model.SpeedButton1Click("/forms/Unit1.dfm"), Error);
  EXPECT_EQ(model.ProjectFileName(), "/forms/p.pwp");
  model.SetComponentName("TNewName");
  model.SpeedButton1Click("/forms/p.pwp");
  EXPECT_NE(files.Get("/forms/p.pwp")->find("componentName=TNewName"), std::string::npos);
}

}  // namespace
}  // namespace pw

#include "app/form_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/window_fixture.h"

namespace pw {
namespace {

using test::SmallForm;
using test::StreamBuilder;

// A form whose button stores a property the class file does not list.
std::string LossyForm() {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").End();
  s.Object("TButton", "Button1").Name("Caption").String("OK").Name("Align").Ident("alLeft");
  s.End().End();
  s.End();
  return s.Str();
}

class FormCheckTest : public test::WindowFixture {
 protected:
  FormCheck Check(const std::string& form) {
    ScanContext context(Env());
    return CheckForm(form, context);
  }
};

TEST_F(FormCheckTest, FoldersAreSearchedForFormsOtherPathsStandAsGiven) {
  files.Put("/forms/sub/Two.DFM", SmallForm());
  files.Put("/forms/sub/deep/Three.lfm", SmallForm());
  files.Put("/forms/sub/Two.pas", "");
  files.Put("/forms/sub/notes.dfm.txt", "");
  files.Put("/forms/sub/a.b.dfm", SmallForm());
  EXPECT_EQ(FormsToCheck(files, {"/forms/sub", "/forms/Unit1.pas", "/missing.dfm", "/forms"}),
            (std::vector<std::string>{"/forms/sub/Two.DFM", "/forms/sub/a.b.dfm",
                                      "/forms/sub/deep/Three.lfm", "/forms/Unit1.pas",
                                      "/missing.dfm", "/forms/Unit1.dfm"}));
}

TEST_F(FormCheckTest, StatusTellsNothingLeftOutSomethingLeftOutAndUnreadable) {
  files.Put("/forms/Lossy.dfm", LossyForm());
  // A form found in a folder is read by its own name, not cut at its first point.
  files.Put("/forms/a.b.dfm", LossyForm());
  StreamBuilder broken;
  broken.Signature().Object("TForm1", "Form1").Name("Color").Byte(99);
  files.Put("/forms/Broken.dfm", broken.Str());
  files.Put("/forms/Hostile.dfm", "object Form1: TForm1\r\n  Color = 'clRed; Halt'\r\nend\r\n");
  struct Case {
    std::string form;
    int status;
    std::string summary;
  };
  const Case cases[] = {
      // The form's title is none of the component's.
      {"/forms/Unit1.dfm", 0, "left out nothing; 1 entry counted apart"},
      {"/forms/Unit1.pas", 0, "left out nothing; 1 entry counted apart"},
      {"/forms/Lossy.dfm", 1, "left out 1 property of 1 object"},
      {"/forms/a.b.dfm", 1, "left out 1 property of 1 object"},
      {"/forms/Broken.dfm", 2, "left out nothing"},
      {"/forms/Missing.dfm", 2, "left out nothing"},
      {"/forms/Hostile.dfm", 2, "left out nothing"},
  };
  for (const Case& c : cases) {
    FormCheck check = Check(c.form);
    EXPECT_EQ(check.Status(), c.status) << c.form;
    EXPECT_EQ(check.report.Summary(""), c.summary) << c.form;
  }
  EXPECT_EQ(
      Check("/forms/Broken.dfm").messages,
      std::vector<std::string>{"~~~99~~~ Unknown code (byte 23, object Form1, property Color)"});
  EXPECT_EQ(Check("/forms/Missing.dfm").error, "Cannot open file /forms/Missing.dfm");
  EXPECT_EQ(Check("/forms/Hostile.dfm").error,
            "The value of Color is not a single number, name or set: clRed; Halt");
}

TEST_F(FormCheckTest, TheUnitBesideTheFormAddsWhatItsHandlersDo) {
  files.Put("/forms/Unit1.pas",
            "unit Unit1;\r\ninterface\r\ntype\r\n  TForm1 = class(TForm)\r\n"
            "    procedure Button1Click(Sender: TObject);\r\n  end;\r\nimplementation\r\n"
            "procedure TForm1.Button1Click(Sender: TObject);\r\nbegin\r\n  Close;\r\nend;\r\n"
            "end.\r\n");
  FormCheck check = Check("/forms/Unit1.dfm");
  EXPECT_EQ(check.Status(), 1);
  EXPECT_EQ(check.report.Lines(false),
            (std::vector<std::string>{"Handler code using members only forms have:",
                                      "  TForm1.Button1Click uses Close (line 10)"}));
  files.Remove("/forms/Unit1.pas");
  EXPECT_EQ(Check("/forms/Unit1.dfm").Status(), 0);
}

// Real files, so that the threads read them at once.
TEST(CheckFormsTest, ManyFormsOnManyThreadsComeBackInOrder) {
  std::random_device random;
  std::filesystem::path dir;
  do {
    dir =
        std::filesystem::temp_directory_path() / ("panelwright-check-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(dir));
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  write("panelwrt.ini", "[Main]\r\nClassFile=classes.ini\r\n");
  write("classes.ini", test::kClasses);
  std::vector<std::string> forms;
  for (int i = 0; i < 64; ++i) {
    std::string name = "Form" + std::to_string(i) + ".dfm";
    write(name, i % 3 == 0 ? LossyForm() : SmallForm());
    forms.push_back((dir / name).string());
  }
  Environment env{&RealFileSystem(), {dir.string()}};
  std::vector<FormCheck> checks = CheckForms(forms, env, "panelwrt.ini", 8);
  std::vector<FormCheck> one = CheckForms(forms, env, "panelwrt.ini", 1);
  ASSERT_EQ(checks.size(), forms.size());
  for (std::size_t i = 0; i < forms.size(); ++i) {
    EXPECT_EQ(checks[i].form, forms[i]);
    EXPECT_EQ(checks[i].Status(), i % 3 == 0 ? 1 : 0) << i;
    EXPECT_EQ(checks[i].report.Entries(), one[i].report.Entries()) << i;
  }
  EXPECT_TRUE(CheckForms({}, env, "panelwrt.ini").empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pw

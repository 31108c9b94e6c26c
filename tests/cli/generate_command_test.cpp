#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/commands.h"
#include "platform/memory_file_system.h"
#include "platform/paths.h"
#include "scan/stream_builder.h"

namespace pw {
namespace {

constexpr const char* kClasses =
    "[TPanel]\r\nCaption=TCaption\r\nColor=TColor\r\n"
    "[TButton]\r\nCaption=TCaption\r\nLeft=Integer\r\n"
    "[StringTypes]\r\nTCaption=s\r\n";

constexpr const char* kUnit =
    "unit Unit1;\r\n\r\ninterface\r\n\r\nuses\r\n  Forms, StdCtrls;\r\n\r\ntype\r\n"
    "  TForm1 = class(TForm)\r\n    Button1: TButton;\r\n  private\r\n  public\r\n  end;\r\n\r\n"
    "var\r\n  Form1: TForm1;\r\n\r\nimplementation\r\n\r\n{$R *.DFM}\r\n\r\nend.\r\n";

std::string Form() {
  test::StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").Name("Color").Ident("clBtnFace").End();
  s.Object("TButton", "Button1").Name("Caption").String("OK").End().End();
  s.End();
  return s.Str();
}

class GenerateCliTest : public ::testing::Test {
 protected:
  GenerateCliTest() {
    SetIniSearchFoldersForTesting({"/cfg"});
    files.Put("/cfg/panelwrt.ini", "[Main]\r\nClassFile=classes.ini\r\n");
    files.Put("/cfg/classes.ini", kClasses);
    files.Put("/forms/Unit1.dfm", Form());
    files.Put("/forms/Unit1.pas", kUnit);
  }
  ~GenerateCliTest() override { SetIniSearchFoldersForTesting({}); }

  int Run(std::vector<std::string> args) {
    CLI::App app;
    app.require_subcommand(1);
    cli::AddGenerateCommand(app);
    args.insert(args.begin(), {"panelwright-cli", "generate"});
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    cli::exitStatus = -1;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    app.parse(static_cast<int>(argv.size()), argv.data());
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return cli::exitStatus;
  }

  std::string Written(const std::string& path) { return files.Get(path).value_or("<none>"); }

  MemoryFileSystem files;
  ScopedFileSystem scoped{files};
  std::string out;
  std::string err;
};

TEST_F(GenerateCliTest, FormWithOptionsWritesBesideTheForm) {
  EXPECT_EQ(Run({"/forms/Unit1.dfm", "--component", "TMyPanel", "--publish", "Button1.Caption",
                 "--publish", ".Color"}),
            0)
      << err;
  EXPECT_EQ(out, "/forms/MyPanel.pas\n");
  EXPECT_EQ(err, "");
  std::string unit = Written("/forms/MyPanel.pas");
  for (const char* line :
       {"\r\nunit MyPanel;\r\n", "\r\nTMyPanel = class( TPanel )      { declare class }\r\n",
        "\r\n    property Button1_Caption : TCaption read getButton1_Caption write "
        "setButton1_Caption;\r\n",
        "\r\n    property Color;\r\n", "\r\nButton1_Caption := 'OK';\r\n",
        "\r\n  Button1.Caption := 'OK';\r\n", "\r\nend.\r\n"})
    EXPECT_NE(unit.find(line), std::string::npos) << line << unit;
  EXPECT_EQ(Written("/forms/Unit1.pas"), kUnit);
}

TEST_F(GenerateCliTest, ProjectWithARelativeSourceAndAnOutputFile) {
  files.Put("/proj/forms/Unit1.dfm", Form());
  files.Put("/proj/forms/Unit1.pas", kUnit);
  files.Put("/proj/panel.PWP",
            "[General]\r\nfileName=forms/Unit1.dfm\r\nunitName=Shapes\r\ncomponentName=\r\n"
            "[Published Properties]\r\n#00=Button1_Caption|TCaption|OK|Button1|Caption|\r\n");
  EXPECT_EQ(Run({"/proj/panel.PWP"}), 1);
  EXPECT_EQ(err, "No component name\n");

  files.Put("/proj/panel.PWP",
            "[General]\r\nfileName=forms/Unit1.dfm\r\nunitName=Shapes\r\ncomponentName=TShapes\r\n"
            "[Published Properties]\r\n#00=Button1_Caption|TCaption|OK|Button1|Caption|\r\n");
  EXPECT_EQ(Run({"/proj/panel.PWP"}), 0) << err;
  EXPECT_EQ(out, "/proj/Shapes.pas\n");
  std::string unit = Written("/proj/Shapes.pas");
  EXPECT_NE(unit.find("\r\nunit Shapes;\r\n"), std::string::npos) << unit;
  EXPECT_NE(unit.find("\r\nButton1.Caption := nv;\r\n"), std::string::npos) << unit;

  EXPECT_EQ(Run({"/proj/panel.PWP", "-o", "/out/Other.pas"}), 0) << err;
  EXPECT_EQ(Written("/out/Other.pas"), unit);
}

TEST_F(GenerateCliTest, ErrorsWriteNothing) {
  files.Put("/forms/Bad.dfm", Form());
  files.Put("/forms/Bad.pas", "program Bad;\r\nbegin\r\nend.\r\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"/forms/Unit1.dfm", "--component", ""}, "No component name"},
      {{"/forms/Unit1.dfm"}, "No component name"},
      {{"/forms/Unit1.dfm", "--component", "TMyPanel", "--unit", "Unit1"},
       "Will not overwrite the form's own unit /forms/Unit1.pas"},
      {{"/forms/Unit1.dfm", "--component", "TMyPanel", "-o", "/forms/Unit1.pas"},
       "Will not overwrite the form's own unit /forms/Unit1.pas"},
      {{"/forms/Unit1.dfm", "--component", "TMyPanel", "--publish", "Nobody.Caption"},
       "Unknown object Nobody"},
      {{"/forms/Missing.dfm", "--component", "TMyPanel"}, "Cannot open file /forms/Missing.dfm"},
      {{"/forms/Bad.dfm", "--component", "TMyPanel"}, "No 'UNIT' in source"},
      {{"/proj/none.pwp", "--component", "TMyPanel"},
       "--component, --unit and --publish go with a form, not with a project"},
  };
  for (const Case& c : cases) {
    std::size_t before = files.All().size();
    EXPECT_EQ(Run(c.args), 1) << c.message;
    EXPECT_EQ(err, c.message + "\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(files.All().size(), before) << c.message;
    EXPECT_EQ(Written("/forms/Unit1.pas"), kUnit);
  }
}

}  // namespace
}  // namespace pw

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_runner.h"
#include "memory_cli_fixture.h"

namespace pw {
namespace {

using test::Form;
using test::kUnit;

class GenerateCliTest : public test::MemoryCliTest {
 protected:
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "generate");
    return RunCommand(std::move(args));
  }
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

// Another name of the form's own unit on disk (a link here; a name that differs in letter case
// on a file system that ignores it) is the same file.
class GenerateRealFilesTest : public test::ScratchFolder {};

TEST_F(GenerateRealFilesTest, OtherNamesOfTheFormsUnitAreNotOverwritten) {
  Write("panelwrt.ini", "[Main]\r\nClassFile=classes.ini\r\n");
  Write("classes.ini", test::kClasses);
  Write("Unit1.dfm", test::Form());
  Write("Unit1.pas", kUnit);
  std::filesystem::create_hard_link(Path("Unit1.pas"), Path("Hard.pas"));
  std::filesystem::create_symlink(Path("Unit1.pas"), Path("Soft.pas"));
  auto read = [this](const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  for (const char* name : {"Hard.pas", "Soft.pas"}) {
    test::CommandResult r =
        RunCommand({"generate", Path("Unit1.dfm"), "--component", "TMyPanel", "-o", Path(name)});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err, "Will not overwrite the form's own unit " + Path(name) + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read("Unit1.pas"), kUnit) << name;
    EXPECT_EQ(read(name), kUnit) << name;
  }
  test::CommandResult r =
      RunCommand({"generate", Path("Unit1.dfm"), "--component", "TMyPanel", "-o", Path("New.pas")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(read("New.pas").find("unit MyPanel;"), std::string::npos);
}

}  // namespace
}  // namespace pw

// Forms and projects from others, and names typed on the command line: none of their text
// becomes code in the generated unit, and no command writes over a file it reads. Each case
// lays out a folder, runs one command and checks its message, the unit it wrote if any, and
// that every file that was there before is as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "command_runner.h"
#include "memory_cli_fixture.h"
#include "platform/file_system.h"
#include "scan/stream_builder.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kClasses =
    "[TPanel]\r\nCaption=TCaption\r\nColor=TColor\r\n"
    "[TButton]\r\nCaption=TCaption\r\nCursor=TCursor\r\nLeft=Integer\r\n"
    "[StringTypes]\r\nTCaption=s\r\n";

std::string TextForm(const std::string& buttonLines) {
  return "object Form1: TForm1\r\n  object Button1: TButton\r\n" + buttonLines + "  end\r\nend\r\n";
}

std::string FormWithButton(const std::string& className, const std::string& objectName) {
  test::StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").End();
  s.Object(className, objectName).Name("Caption").String("OK").End().End();
  s.End();
  return s.Str();
}

std::string Project(const std::string& unitName, const std::string& componentName,
                    const std::string& row = "") {
  std::string text = "[General]\r\nfileName=Unit1.dfm\r\nunitName=" + unitName +
                     "\r\ncomponentName=" + componentName + "\r\n";
  if (!row.empty()) text += "\r\n[Published Properties]\r\n#00=" + row + "\r\n";
  return text;
}

class UntrustedInputTest : public test::ScratchFolder {
 public:
  void SetUp() override {
    ScratchFolder::SetUp();
    Write("panelwrt.ini", "[Main]\r\nClassFile=classes.ini\r\n");
    Write("classes.ini", kClasses);
    Write("Unit1.dfm", test::Form());
    Write("Unit1.pas", test::kUnit);
    Write("text/Unit1.pas", test::kUnit);
    fs::create_directory(Path("sub"));
  }
  using ScratchFolder::Path;
  using ScratchFolder::RunCommand;
  using ScratchFolder::Write;

  // Every file below the folder: its bytes, or where a link points.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(Path(""))) {
      if (entry.is_symlink())
        files[entry.path().string()] = "-> " + fs::read_symlink(entry.path()).string();
      else if (entry.is_regular_file())
        files[entry.path().string()] = RealFileSystem().ReadAll(entry.path().string()).value();
    }
    return files;
  }
};

struct Case {
  const char* name;
  std::function<void(UntrustedInputTest&)> setUp;
  std::vector<std::string> args;
  // The refusal, or with a unit written the warning; "{dir}" stands for the folder.
  std::string err;
  // The unit the command writes, when it succeeds, lines it must hold and texts it must not.
  const char* written = nullptr;
  std::vector<std::string> lines = {};
  std::vector<std::string> absent = {};
};

const Case kCases[] = {
    {"a text form's value of a plain type that holds code",
     [](UntrustedInputTest& t) {
       t.Write("text/Unit1.dfm", TextForm("    Cursor = 'crDefault; DeleteFile(''x.pas'')'\r\n"));
     },
     {"generate", "text/Unit1.dfm", "--component", "TOut"},
     "The value of Button1.Cursor is not a single number, name or set: "
     "crDefault; DeleteFile('x.pas')"},
    {"a string that holds code is written quoted",
     [](UntrustedInputTest& t) {
       t.Write("text/Unit1.dfm", TextForm("    Caption = 'x''; Halt; '''\r\n"));
     },
     {"generate", "text/Unit1.dfm", "--component", "TOut", "--publish", "Button1.Caption"},
     "",
     "text/Out.pas",
     {"  Button1.Caption := 'x''; Halt; ''';", "Button1_Caption := 'x''; Halt; ''';"}},
    {"a binary form's object name that holds code",
     [](UntrustedInputTest& t) { t.Write("Unit1.dfm", FormWithButton("TButton", "Ok;Halt")); },
     {"generate", "Unit1.dfm", "--component", "TOut"},
     "The object name is not an identifier: Ok;Halt"},
    {"a class name that holds code",
     [](UntrustedInputTest& t) {
       t.Write("Unit1.dfm", FormWithButton("TButton.Create(Self); Halt; TButton", "Button1"));
     },
     {"generate", "Unit1.dfm", "--component", "TOut"},
     "The class of Button1 is not an identifier: TButton.Create(Self); Halt; TButton"},
    {"a component name on the command line that holds code",
     nullptr,
     {"generate", "Unit1.dfm", "--component", "TX; begin Halt; end"},
     "The component name is not an identifier: TX; begin Halt; end"},
    {"a project's component name",
     [](UntrustedInputTest& t) { t.Write("p.pwp", Project("Out", "TOut;Halt")); },
     {"generate", "p.pwp"},
     "The component name is not an identifier: TOut;Halt"},
    {"a project's unit name that is a path",
     [](UntrustedInputTest& t) { t.Write("p.pwp", Project("../elsewhere/Victim", "TOut")); },
     {"generate", "p.pwp"},
     "The unit name is not a qualified identifier: ../elsewhere/Victim"},
    {"a project's published name",
     [](UntrustedInputTest& t) {
       t.Write("p.pwp", Project("Out", "TOut", "X; Halt|TCaption|OK|Button1|Caption|"));
     },
     {"generate", "p.pwp"},
     "The Property Name cell of published row 1 is not an identifier: X; Halt"},
    {"a project's published type",
     [](UntrustedInputTest& t) {
       t.Write("p.pwp", Project("Out", "TOut", "B_C|Integer); Halt; (|OK|Button1|Caption|"));
     },
     {"generate", "p.pwp"},
     "The Type cell of published row 1 is not a type name: Integer); Halt; ("},
    // No object or property of the form is named so: the row is left out.
    {"a project's published object",
     [](UntrustedInputTest& t) {
       t.Write("p.pwp", Project("Out", "TOut", "B_C|TCaption|OK|Halt; Button1|Caption|"));
     },
     {"generate", "p.pwp"},
     "1 published row names what the form does not have; `--report` lists them",
     "Out.pas",
     {"  Button1.Caption := 'OK';"},
     {"Halt", "B_C"}},
    {"a project's published property",
     [](UntrustedInputTest& t) {
       t.Write("p.pwp", Project("Out", "TOut", "B_C|TCaption|OK|Button1|Caption := nv; Halt|"));
     },
     {"generate", "p.pwp"},
     "1 published row names what the form does not have; `--report` lists them",
     "Out.pas",
     {"  Button1.Caption := 'OK';"},
     {"Halt", "B_C"}},
    {"a project's default value of a plain type",
     [](UntrustedInputTest& t) {
       t.Write("p.pwp", Project("Out", "TOut", "Color|TColor|clRed; Halt||Color|"));
     },
     {"generate", "p.pwp"},
     "The Value cell of published row 1 is not a single number, name or set: clRed; Halt"},
    {"generate over the form",
     nullptr,
     {"generate", "Unit1.dfm", "--component", "TOut", "-o", "Unit1.dfm"},
     "Will not overwrite the form {dir}/Unit1.dfm"},
    {"a project over the form",
     nullptr,
     {"project", "Unit1.dfm", "--component", "TOut", "-o", "Unit1.dfm"},
     "Will not overwrite the form {dir}/Unit1.dfm"},
    {"a project over the form's unit",
     nullptr,
     {"project", "Unit1.dfm", "--component", "TOut", "-o", "Unit1.pas"},
     "Will not overwrite the form's own unit {dir}/Unit1.pas"},
    {"a project's unit over the project",
     [](UntrustedInputTest& t) { t.Write("p.pwp", Project("Out", "TOut")); },
     {"generate", "p.pwp", "-o", "p.pwp"},
     "Will not overwrite the project {dir}/p.pwp"},
    {"the unit by a link",
     [](UntrustedInputTest& t) { fs::create_symlink("Unit1.pas", t.Path("link.pas")); },
     {"generate", "Unit1.dfm", "--component", "TOut", "-o", "link.pas"},
     "Will not overwrite the form's own unit {dir}/link.pas"},
    {"the form by a hard link",
     [](UntrustedInputTest& t) { fs::create_hard_link(t.Path("Unit1.dfm"), t.Path("copy.pas")); },
     {"generate", "Unit1.dfm", "--component", "TOut", "-o", "copy.pas"},
     "Will not overwrite the form {dir}/copy.pas"},
    {"the unit by another spelling",
     nullptr,
     {"generate", "Unit1.pas", "--component", "TOut", "-o", "sub/../Unit1.pas"},
     "Will not overwrite the form's own unit {dir}/Unit1.pas"},
    {"the class file",
     nullptr,
     {"generate", "Unit1.dfm", "--component", "TOut", "-o", "classes.ini"},
     "Will not overwrite the class file {dir}/classes.ini"},
    {"the resource beside the unit over the class file",
     [](UntrustedInputTest& t) {
       t.Write("panelwrt.ini", "[Main]\r\nClassFile=TOut.res\r\n");
       t.Write("TOut.res", kClasses);
       test::StreamBuilder s;
       s.Signature().Object("TForm1", "Form1").End();
       s.Object("TImage", "Image1").Name("Picture.Data").Binary("\x07TBitmap123").End().End();
       s.End();
       t.Write("Unit1.dfm", s.Str());
     },
     {"generate", "Unit1.dfm", "--component", "TOut"},
     "Will not overwrite the class file {dir}/TOut.res"},
    {"a project over the configuration",
     nullptr,
     {"project", "Unit1.dfm", "--component", "TOut", "-o", "panelwrt.ini"},
     "Will not overwrite the configuration file {dir}/panelwrt.ini"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class UntrustedInputCase : public UntrustedInputTest, public ::testing::WithParamInterface<Case> {};

TEST_P(UntrustedInputCase, RefusedOrWrittenSoundlyAndInputsUnchanged) {
  const Case& c = GetParam();
  if (c.setUp) c.setUp(*this);
  const std::map<std::string, std::string> before = Files();
  test::CommandResult result = RunCommand(c.args);
  std::string err = c.err;
  if (std::size_t at = err.find("{dir}"); at != std::string::npos)
    err.replace(at, 5, fs::current_path().string());
  EXPECT_EQ(result.err, err.empty() ? "" : err + "\n");
  EXPECT_EQ(result.status, err.empty() || c.written ? 0 : 1);
  std::map<std::string, std::string> after = Files();
  if (c.written) {
    auto unit = after.find(Path(c.written));
    ASSERT_NE(unit, after.end()) << result.out;
    for (const std::string& line : c.lines)
      EXPECT_NE(unit->second.find("\r\n" + line + "\r\n"), std::string::npos)
          << line << unit->second;
    for (const std::string& text : c.absent)
      EXPECT_EQ(unit->second.find(text), std::string::npos) << text << unit->second;
    after.erase(unit);
  }
  EXPECT_EQ(after, before);
  EXPECT_FALSE(fs::exists(Path("../elsewhere")));
}

INSTANTIATE_TEST_SUITE_P(Inputs, UntrustedInputCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace pw

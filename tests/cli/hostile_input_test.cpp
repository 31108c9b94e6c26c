// Inputs that once stalled a command, broke it or read damaged data, on real files: each case
// lays out a folder, runs one command and checks what it printed and left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "command_runner.h"
#include "memory_cli_fixture.h"
#include "platform/file_system.h"
#include "project/project_file.h"
#include "scan/stream_builder.h"

// The sanitizers reserve far more address space than a limit on it leaves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PW_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PW_SANITIZED 1
#endif
#endif

namespace pw {
namespace {

namespace fs = std::filesystem;

class HostileInputTest : public test::ScratchFolder {
 public:
  void SetUp() override {
    ScratchFolder::SetUp();
    Write("panelwrt.ini", "[Main]\nClassFile=classes.ini\n");
    Write("classes.ini", test::kClasses);
    Write("Unit1.dfm", test::Form());
    Write("Unit1.pas", test::kUnit);
  }
  using ScratchFolder::Path;
  using ScratchFolder::Write;
  std::string Read(const std::string& name) const {
    return RealFileSystem().ReadAll(Path(name)).value_or("<none>");
  }
  void Replace(const std::string& name, const std::function<void(const std::string&)>& make) {
    fs::remove(Path(name));
    make(Path(name));
  }
};

struct Case {
  const char* name;
  std::function<void(HostileInputTest&)> setUp;
  std::vector<std::string> args;
  int status;
  std::string err;  // "{dir}" stands for the folder
  std::function<void(HostileInputTest&, const std::string& out)> check;
};

const std::string kBom = "\xEF\xBB\xBF";
const std::string kLongClass = "T" + std::string(240, 'a');

void MakePipe(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }

const Case kCases[] = {
    {"a project behind two byte order marks is read, and a save leaves no old names",
     [](HostileInputTest& t) {
       t.Write("p.pwp", kBom + kBom + "[General]\r\nfileName=Unit1.dfm\r\nunitName=uOld\r\n" +
                            "componentName=TOld\r\n");
     },
     {"project", "Unit1.dfm", "--component", "TNew", "-o", "p.pwp"},
     0,
     "",
     [](HostileInputTest& t, const std::string&) {
       ProjectContents saved = ReadProject(RealFileSystem(), t.Path("p.pwp"));
       EXPECT_EQ(saved.componentName, "TNew");
       EXPECT_EQ(saved.unitName, "New");
     }},
    {"a text form's class name long enough for its length byte to look like flags",
     [](HostileInputTest& t) {
       t.Write("Unit1.dfm", "object Form1: " + kLongClass + "\r\nend\r\n");
     },
     {"tree", "Unit1.dfm", "--json"},
     0,
     "",
     [](HostileInputTest&, const std::string& out) {
       EXPECT_NE(out.find("\"formClassName\": \"" + kLongClass + "\""), std::string::npos) << out;
       EXPECT_NE(out.find("\"objName\": \"Form1\""), std::string::npos) << out;
     }},
    {"a published row behind a missing number",
     [](HostileInputTest& t) {
       t.Write("p.pwp",
               "[General]\r\nfileName=Unit1.dfm\r\nunitName=Panel1\r\ncomponentName=TPanel1\r\n"
               "[Published Properties]\r\n#00=Color|TColor|clBtnFace||Color|\r\n"
               "#02=Button1_Caption|TCaption|OK|Button1|Caption|\r\n");
     },
     {"generate", "p.pwp", "-o", "out.pas"},
     0,
     "",
     [](HostileInputTest& t, const std::string&) {
       std::string unit = t.Read("out.pas");
       EXPECT_NE(unit.find("property Button1_Caption"), std::string::npos) << unit;
       EXPECT_NE(unit.find("property Color default clBtnFace;"), std::string::npos) << unit;
     }},
    {"a save killed before its rename left a temporary file",
     [](HostileInputTest& t) { t.Write(".out.pas.1234.5.tmp", "unit Out; { cut short"); },
     {"generate", "Unit1.dfm", "--component", "TOut", "-o", "out.pas"},
     0,
     "",
     [](HostileInputTest& t, const std::string&) {
       EXPECT_FALSE(fs::exists(t.Path(".out.pas.1234.5.tmp")));
       EXPECT_NE(t.Read("out.pas").find("unit Out;"), std::string::npos);
     }},
    {"a pipe as the form",
     [](HostileInputTest& t) { t.Replace("Unit1.dfm", MakePipe); },
     {"tree", "Unit1.dfm"},
     1,
     "Cannot open file {dir}/Unit1.dfm\n",
     nullptr},
    {"an endless device behind the form's name",
     [](HostileInputTest& t) {
       t.Replace("Unit1.dfm",
                 [](const std::string& path) { fs::create_symlink("/dev/zero", path); });
     },
     {"generate", "Unit1.dfm", "--component", "TOut"},
     1,
     "Cannot open file {dir}/Unit1.dfm\n",
     [](HostileInputTest& t, const std::string&) { EXPECT_FALSE(fs::exists(t.Path("Out.pas"))); }},
    {"a pipe as the project reads as a missing project",
     [](HostileInputTest& t) { MakePipe(t.Path("p.pwp")); },
     {"generate", "p.pwp"},
     1,
     "Cannot open file {dir}/p.pwp\n",
     nullptr},
    {"a form over the size limit",
     [](HostileInputTest& t) {
       t.Replace("Unit1.dfm", [](const std::string& path) {
         std::ofstream(path).close();
         fs::resize_file(path, kMaxFileSize + 1);  // sparse: takes no room on disk
       });
     },
     {"tree", "Unit1.dfm"},
     1,
     "File {dir}/Unit1.dfm is larger than 1 GB\n",
     nullptr},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HostileInputCase : public HostileInputTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HostileInputCase, EndsPromptlyWithItsMessageOrTheRightResult) {
  const Case& c = GetParam();
  c.setUp(*this);
  test::CommandResult result = RunCommand(c.args);
  EXPECT_EQ(result.status, c.status) << result.err;
  std::string err = c.err;
  if (std::size_t at = err.find("{dir}"); at != std::string::npos)
    err.replace(at, 5, fs::current_path().string());
  EXPECT_EQ(result.err, err);
  if (c.check) c.check(*this, result.out);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HostileInputCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// The program itself, with less memory than the form needs: once for the file's bytes, once
// for the tree of a form whose 24 MB fit but whose four million objects do not.
TEST_F(HostileInputTest, MemoryThatRunsOutIsReportedAndEndsWithStatusOne) {
#ifdef PW_SANITIZED
  GTEST_SKIP() << "needs a limit on the address space";
#endif
  const std::string cli = PANELWRIGHT_BINARY_DIR "/panelwright-cli";
  ASSERT_TRUE(fs::exists(cli));
  test::StreamBuilder many;
  many.Signature().Object("TForm1", "Form1").End();
  for (int i = 0; i < 4'000'000; ++i) many.Object("TA", "").End().End();
  many.End();
  const std::pair<std::string, std::function<void(const std::string&)>> forms[] = {
      {"Large.dfm",
       [](const std::string& path) {
         std::ofstream(path).close();
         fs::resize_file(path, std::uintmax_t{512} << 20);
       }},
      {"Many.dfm", [&](const std::string& path) { Write(fs::path(path).filename(), many.Str()); }},
  };
  for (const auto& [name, make] : forms) {
    SCOPED_TRACE(name);
    make(Path(name));
    std::string command = "ulimit -v 98304; exec '" + cli + "' tree '" + Path(name) +
                          "' >/dev/null 2>'" + Path("err.txt") + "'";
    int status = std::system(("sh -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream err(Path("err.txt"));
    std::string text(std::istreambuf_iterator<char>(err), {});
    EXPECT_EQ(text, "Not enough memory to read " + Path(name) + "\n");
  }
}

}  // namespace
}  // namespace pw

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

TEST(Paths, CutAtFirstPointOfTheFileName) {
  struct Case {
    std::string path, cut;
  };
  const Case cases[] = {
      {"C:\\Forms\\Unit1.pas", "C:\\Forms\\Unit1"},
      {"C:\\My.Forms\\Unit1.pas", "C:\\My.Forms\\Unit1"},
      {"/home/u/.local/f/Unit1.pas", "/home/u/.local/f/Unit1"},
      {"/home/u/.local/f/Unit1.backup.dfm", "/home/u/.local/f/Unit1"},
      {"dir.d/sub.e\\Form", "dir.d/sub.e\\Form"},
      {"Form", "Form"},
      {"Form.", "Form"},
      {".hidden", ""},
      {"dir/.hidden", "dir/"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutAtFirstPoint(c.path), c.cut) << c.path;
}

TEST(Paths, DirectoryParts) {
  struct Case {
    std::string path;
    bool hasDirectory;
    std::string directory;
  };
  const Case cases[] = {
      {"panelwrt.ini", false, ""},
      {"data/classes.ini", true, "data"},
      {"C:\\Delphi\\classes.ini", true, "C:\\Delphi"},
      {"/etc/panelwrt.ini", true, "/etc"},
      {"/panelwrt.ini", true, "/"},
      {"a/b\\c.ini", true, "a/b"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(HasDirectoryPart(c.path), c.hasDirectory);
    EXPECT_EQ(DirectoryOf(c.path), c.directory);
  }
  EXPECT_EQ(JoinPath("", "a.ini"), "a.ini");
  EXPECT_EQ(JoinPath("cfg/", "a.ini"), "cfg/a.ini");
  EXPECT_EQ(JoinPath("cfg\\", "a.ini"), "cfg\\a.ini");
  EXPECT_EQ(DirectoryOf(JoinPath("cfg", "a.ini")), "cfg");
}

TEST(Paths, MakeAbsoluteAndSameFile) {
  fs::path current = fs::current_path();
  EXPECT_EQ(MakeAbsolute(""), "");
  EXPECT_EQ(MakeAbsolute("a/../b/./Unit1.dfm"), (current / "b" / "Unit1.dfm").string());
  EXPECT_EQ(MakeAbsolute("Unit1.dfm"), (current / "Unit1.dfm").string());
  std::string absolute = (current / "x" / "Unit1.dfm").string();
  EXPECT_EQ(MakeAbsolute(absolute), absolute);
  EXPECT_TRUE(fs::path(MakeAbsolute("f.pwp")).is_absolute());

  EXPECT_TRUE(SameFile("f.pwp", (current / "sub" / ".." / "f.pwp").string()));
  EXPECT_TRUE(SameFile("./f.pwp", "f.pwp"));
  EXPECT_FALSE(SameFile("f.pwp", "g.pwp"));
#ifdef _WIN32
  EXPECT_TRUE(SameFile("F.PWP", "f.pwp"));
#else
  EXPECT_FALSE(SameFile("F.PWP", "f.pwp"));
#endif
}

TEST(Paths, FirstExistingTriesTheSuffixesInOrder) {
  MemoryFileSystem files;
  files.Put("d/Unit1.pas", "");
  files.Put("d/Unit2.PAS", "");
  files.Put("d/Unit2.pas", "");
  EXPECT_EQ(FirstExisting(files, "d/Unit1", {".PAS", ".pas"}), "d/Unit1.pas");
  EXPECT_EQ(FirstExisting(files, "d/Unit2", {".PAS", ".pas"}), "d/Unit2.PAS");
  EXPECT_EQ(FirstExisting(files, "d/Unit3", {".PAS", ".pas"}), "d/Unit3.PAS");
}

TEST(Paths, BareIniNamesAreLookedUpInTheSearchFolders) {
  MemoryFileSystem files;
  const Environment env{&files, {"/home/u/.config/panelwright", "/opt/pw/data"}};
  files.Put("/opt/pw/data/panelwrt.ini", "");
  files.Put("/opt/pw/data/classes.ini", "");
  files.Put("/home/u/.config/panelwright/classes.ini", "");
  struct Case {
    std::string name, located;
  };
  const Case cases[] = {
      {"panelwrt.ini", "/opt/pw/data/panelwrt.ini"},               // shipped default
      {"classes.ini", "/home/u/.config/panelwright/classes.ini"},  // the user's own wins
      {"new.ini", "/home/u/.config/panelwright/new.ini"},          // nowhere yet: the user's
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LocateIniFile(env, c.name), c.located) << c.name;
  // A name with a directory part is taken as it is, made absolute.
  EXPECT_EQ(LocateIniFile(env, "conf/classes.ini"), MakeAbsolute("conf/classes.ini"));
  EXPECT_EQ(LocateIniFile(env, "/etc/classes.ini"), "/etc/classes.ini");
  // No folder at all: the bare name.
  EXPECT_EQ(LocateIniFile(Environment{&files, {}}, "panelwrt.ini"), "panelwrt.ini");
}

TEST(Paths, ShippedFilesAreLookedUpInTheShippedFolders) {
  MemoryFileSystem files;
  const Environment env{&files, {"/home/u/.config/panelwright"},
                        {"/build/data", "/usr/share/panelwright"}};
  files.Put("/build/data/panelwrt.ini", "");
  files.Put("/usr/share/panelwright/panelwrt.ini", "");
  files.Put("/usr/share/panelwright/readme.txt", "");
  files.Put("/home/u/.config/panelwright/readme.txt", "");  // not a shipped folder
  EXPECT_EQ(LocateShippedFile(env, "panelwrt.ini"), "/build/data/panelwrt.ini");
  EXPECT_EQ(LocateShippedFile(env, "readme.txt"), "/usr/share/panelwright/readme.txt");
  EXPECT_EQ(LocateShippedFile(env, "missing.txt"), "");
}

#ifndef _WIN32
// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Paths, DefaultSearchFolders) {
  const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string exeData = (exeDir / "data").string();
  // Found from the executable's folder: bin/ of an installation holds beside share/.
  const std::string installed = (exeDir.parent_path() / "share" / "panelwright").string();
  EXPECT_EQ(ShippedDataFolders(), (std::vector<std::string>{exeData, installed}));
  struct Case {
    const char* xdg;
    const char* home;
    std::string first;
  };
  const Case cases[] = {
      {"/xdg", "/home/u", "/xdg/panelwright"},
      {nullptr, "/home/u", "/home/u/.config/panelwright"},
      {"", "/home/u", "/home/u/.config/panelwright"},
      {"relative/cfg", "/home/u", "/home/u/.config/panelwright"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    std::vector<std::string> folders = IniSearchFolders();
    EXPECT_EQ(folders, (std::vector<std::string>{c.first, exeData, installed}));
    const Environment real = RealEnvironment();
    EXPECT_EQ(real.files, &RealFileSystem());
    EXPECT_EQ(real.iniFolders, folders);
    EXPECT_EQ(real.shippedFolders, (std::vector<std::string>{exeData, installed}));
  }
}
#endif

}  // namespace
}  // namespace pw

#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/memory_file_system.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace pw {
namespace {

namespace fs = std::filesystem;

// A fresh folder of the system's temporary area, removed afterwards.
class RealFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pw-files-" + std::to_string(std::random_device{}()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  int EntryCount() const {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++n;
    return n;
  }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

TEST_F(RealFileSystemTest, WritesAndReplacesWholeFilesLeavingNoTemporary) {
  FileSystem& files = RealFileSystem();
  std::string path = Path("project.pwp");
  std::string binary("[General]\r\n\0\xE9\r\rend", 17);
  ASSERT_TRUE(files.WriteReplacing(path, binary));
  EXPECT_TRUE(files.Exists(path));
  EXPECT_EQ(files.ReadAll(path), binary);
  ASSERT_TRUE(files.WriteReplacing(path, "short"));
  EXPECT_EQ(Contents(path), "short");
  ASSERT_TRUE(files.WriteReplacing(path, ""));
  EXPECT_EQ(files.ReadAll(path), "");
  EXPECT_EQ(EntryCount(), 1);
}

// A text written in pieces is the pieces joined, on the real file system and through the
// joining every other one inherits; one that breaks off while it is made replaces nothing.
TEST_F(RealFileSystemTest, PiecesAreWrittenAsOneTextOrNotAtAll) {
  MemoryFileSystem memory;
  const std::string path = Path("unit.pas");
  const std::string large(3 << 20, 'x');
  // Beyond what is sent to the disk while the rest is written, in pieces of different bytes.
  std::vector<std::string> blocks;
  for (char c = 'a'; c < 'a' + 19; ++c) blocks.push_back(std::string((1 << 20) - 7, c) + "\r\n");
  std::vector<std::string_view> pieces = {"", "unit A;\r\n", "", large};
  std::string joined = "unit A;\r\n" + large;
  for (const std::string& block : blocks) {
    pieces.push_back(block);
    pieces.push_back("{ }");
    joined += block + "{ }";
  }
  pieces.push_back("end.\r\n");
  joined += "end.\r\n";
  auto produce = [&](const FileSystem::PieceWriter& write) {
    for (std::string_view piece : pieces) write(piece);
  };
  for (FileSystem* files : {&RealFileSystem(), static_cast<FileSystem*>(&memory)}) {
    ASSERT_TRUE(files->WriteReplacingPieces(path, produce));
    EXPECT_EQ(files->ReadAll(path), joined);
    EXPECT_THROW(files->WriteReplacingPieces(path,
                                             [](const FileSystem::PieceWriter& write) {
                                               write("half");
                                               throw Error("stopped");
                                             }),
                 Error);
    EXPECT_EQ(files->ReadAll(path), joined);
    // Also once much of the new text has gone to the disk.
    EXPECT_THROW(files->WriteReplacingPieces(path,
                                             [&](const FileSystem::PieceWriter& write) {
                                               for (const std::string& block : blocks)
                                                 write(block);
                                               throw Error("stopped");
                                             }),
                 Error);
    EXPECT_EQ(files->ReadAll(path), joined);
  }
  EXPECT_EQ(EntryCount(), 1);
}

TEST_F(RealFileSystemTest, FailedWritesLeaveEverythingAsItWasAndSayWhy) {
  FileSystem& files = RealFileSystem();
  fs::create_directory(dir_ / "folder");
  const std::string readOnly = Path("read-only.pas");
  std::ofstream(readOnly) << "kept";
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
  const std::pair<std::string, std::string> cases[] = {
      {Path("no-such-folder/a.ini"), "its folder does not exist"},
      {Path("folder"), "it is a folder"},
      {"", "its folder does not exist"},
      // Also for a user who could replace it: nobody may write to it.
      {readOnly, "the file is read-only"},
  };
  for (const auto& [path, why] : cases) {
    SCOPED_TRACE(path);
    WriteResult written = files.WriteReplacing(path, "x");
    EXPECT_FALSE(written);
    EXPECT_EQ(written.why, why);
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_EQ(Contents(readOnly), "kept");
  EXPECT_EQ(EntryCount(), 2);
}

TEST(WriteFailureText, SaysWhatStoppedTheWrite) {
  const std::pair<int, std::string> cases[] = {
      {EACCES, "no permission to write in its folder"},
      {EPERM, "no permission to write in its folder"},
      {EROFS, "the disk is read-only"},
      {ENOSPC, "the disk is full"},
#ifdef EDQUOT
      {EDQUOT, "the disk is full"},
#endif
      {ENOENT, "its folder does not exist"},
      {EISDIR, "it is a folder"},
      {EIO, "input/output error"},
      {0, ""},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(WriteFailureText(number), text) << number;
}

TEST(WriteErrors, NameTheCauseWhenItIsKnown) {
  EXPECT_EQ(CannotCreateFile("/u/a.pas", "the disk is full").Message(),
            "Cannot create file /u/a.pas: the disk is full");
  EXPECT_EQ(UnableToWrite("/u/a.pwp", "it is a folder").Message(),
            "Unable to write to /u/a.pwp: it is a folder");
  EXPECT_EQ(CannotCreateFile("/u/a.pas").Message(), "Cannot create file /u/a.pas");
}

TEST_F(RealFileSystemTest, MissingFilesAndFoldersReadAsNothing) {
  FileSystem& files = RealFileSystem();
  fs::create_directory(dir_ / "folder");
  for (const std::string& path : {Path("missing.dfm"), Path("folder"), std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(files.Exists(path));
    EXPECT_EQ(files.ReadAll(path), std::nullopt);
  }
}

#ifndef _WIN32
TEST_F(RealFileSystemTest, ALinkedFileIsReplacedThroughTheLink) {
  FileSystem& files = RealFileSystem();
  fs::create_directory(dir_ / "dotfiles");
  std::string real = Path("dotfiles/panelwrt.ini");
  ASSERT_TRUE(files.WriteReplacing(real, "old"));
  fs::create_symlink(real, dir_ / "panelwrt.ini");
  ASSERT_TRUE(files.WriteReplacing(Path("panelwrt.ini"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "panelwrt.ini"));
  EXPECT_EQ(Contents(real), "new");
  EXPECT_EQ(EntryCount(), 2);
}

// What is not a regular file reads as nothing, at once: a pipe without a writer would block,
// a device could be endless.
TEST_F(RealFileSystemTest, OnlyRegularFilesAreRead) {
  FileSystem& files = RealFileSystem();
  ASSERT_EQ(::mkfifo(Path("pipe.dfm").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_ / "zero.dfm");
  for (const std::string& path : {Path("pipe.dfm"), Path("zero.dfm"), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(files.ReadAll(path), std::nullopt);
  }
  // Files that report no size are still read whole.
  std::optional<std::string> status = files.ReadAll("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_NE(status->find("\nPid:"), std::string::npos);
}

TEST_F(RealFileSystemTest, ReadsThatCannotSucceedRaiseInsteadOfGivingAShortFile) {
  FileSystem& files = RealFileSystem();
  std::string large = Path("large.dfm");
  std::ofstream(large).close();
  fs::resize_file(large, kMaxFileSize + 1);  // sparse: takes no room on disk
  const std::pair<std::string, std::string> cases[] = {
      {large, "File " + large + " is larger than 1 GB"},
      // Readable by its permissions, yet every read of its first page fails.
      {"/proc/self/mem", "Cannot read file /proc/self/mem"},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path);
    try {
      files.ReadAll(path);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }
}

TEST_F(RealFileSystemTest, AWriteRemovesTheTemporaryFilesEarlierWritesLeftForItsTarget) {
  FileSystem& files = RealFileSystem();
  const std::string stale[] = {".project.pwp.123.4.tmp", ".project.pwp.1.0.tmp"};
  const std::string others[] = {
      ".project.pwp.x.4.tmp", ".project.pwp.123.tmp",      "project.pwp.1.2.tmp",
      ".other.pwp.1.2.tmp",   ".project.pwp.1.2.tmp.keep",
  };
  for (const std::string& name : stale) std::ofstream(Path(name)) << "partial";
  for (const std::string& name : others) std::ofstream(Path(name)) << "someone else's";
  fs::create_directory(dir_ / ".project.pwp.7.7.tmp");  // not a file: left alone
  ASSERT_TRUE(files.WriteReplacing(Path("project.pwp"), "saved"));
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(Path(name))) << name;
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(Path(name))) << name;
  EXPECT_TRUE(fs::exists(Path(".project.pwp.7.7.tmp")));
  EXPECT_EQ(EntryCount(), 1 + 5 + 1);
}

TEST_F(RealFileSystemTest, ReplacementKeepsThePermissions) {
  FileSystem& files = RealFileSystem();
  std::string path = Path("private.ini");
  ASSERT_TRUE(files.WriteReplacing(path, "a"));
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(files.WriteReplacing(path, "b"));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}
#endif

}  // namespace
}  // namespace pw

#include "app/unified_diff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace pw {
namespace {

TEST(UnifiedDiff, WritesHunksAsDiffDoes) {
  EXPECT_EQ(UnifiedDiff("a", "b", "same\n", "same\n"), "");
  EXPECT_EQ(UnifiedDiff("old.pas", "new.pas", "1\n2\n3\n4\n5\n6\n7\n8\n9\n",
                        "1\n2\n3\n4\nfive\n6\n7\n8\n9\n"),
            "--- old.pas\n+++ new.pas\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n");
  // One line is "-l" without a count; no lines is the line before with ",0".
  EXPECT_EQ(UnifiedDiff("a", "b", "x\n", "y\n"), "--- a\n+++ b\n@@ -1 +1 @@\n-x\n+y\n");
  EXPECT_EQ(UnifiedDiff("a", "b", "", "y\n"), "--- a\n+++ b\n@@ -0,0 +1 @@\n+y\n");
  EXPECT_EQ(UnifiedDiff("a", "b", "x\n", "x\ny\n", 0), "--- a\n+++ b\n@@ -1,0 +2 @@\n+y\n");
  EXPECT_EQ(UnifiedDiff("a", "b", "x\r\n", "x\n"), "--- a\n+++ b\n@@ -1 +1 @@\n-x\r\n+x\n");
  EXPECT_EQ(UnifiedDiff("a", "b", "x\ny", "x\ny\n"),
            "--- a\n+++ b\n@@ -1,2 +1,2 @@\n x\n-y\n\\ No newline at end of file\n+y\n");
}

TEST(SplitKeepingLineFeeds, EachLineWithItsLineFeed) {
  EXPECT_EQ(SplitKeepingLineFeeds(""), std::vector<std::string_view>{});
  EXPECT_EQ(SplitKeepingLineFeeds("a\r\nb\rc\n\nd"),
            (std::vector<std::string_view>{"a\r\n", "b\rc\n", "\n", "d"}));
}

// patch, given only the diff, makes the new text of the old one, whatever the line ends.
TEST(UnifiedDiff, PatchRebuildsTheNewText) {
  if (std::system("patch --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no patch";
  std::random_device seed;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("panelwright-diff-" + std::to_string(seed()));
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  auto read = [&](const char* name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
  struct Case {
    std::string before, after;
  };
  std::vector<Case> cases = {
      {"a\nb\n", "a\nb"},        {"a\nb", "a\nb\n"},           {"a\nb", "a\nc"},
      {"", "a\r\nb\r\n"},        {"a\r\nb\r\n", ""},           {"a\nb\n", "a\r\nb\r\n"},
      {"x\ry\n", "x\ry\nz\r\n"}, {"- a\n+ b\n", "+ b\n- a\n"},
  };
  // Random texts of a few distinct lines, so that changes fall near each other and apart; some
  // end without a line feed.
  std::mt19937 random(7);
  const char* const pieces[] = {"begin\r\n", "end;\r\n", "x := 1;\r\n", "\r\n", "y\n"};
  auto lineStart = [&](const std::string& text) {
    std::size_t at = text.find('\n', random() % (text.size() + 1));
    return at == std::string::npos ? text.size() : at + 1;
  };
  for (int round = 0; round < 20; ++round) {
    Case c;
    for (int i = 0; i < 60; ++i) c.before += pieces[random() % 5];
    c.after = c.before;
    for (int i = 0; i < 6; ++i) {
      std::size_t at = lineStart(c.after);
      if (random() % 2 == 0) {
        c.after.insert(at, pieces[random() % 5]);
      } else if (at < c.after.size()) {
        c.after.erase(at, c.after.find('\n', at) + 1 - at);
      }
    }
    if (round % 3 == 0) c.after += "z";
    if (round % 4 == 0) c.before += "z";
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    write("unit.pas", c.before);
    write("changes.diff", UnifiedDiff("unit.pas", "unit.pas", c.before, c.after));
    const std::string command = "cd '" + dir.string() + "' && patch -s -p0 < changes.diff";
    if (c.before != c.after) {
      EXPECT_EQ(std::system(command.c_str()), 0) << c.before;
    }
    EXPECT_EQ(read("unit.pas"), c.after) << c.before;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pw

#include "app/line_diff.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pw {
namespace {

std::vector<std::string_view> Lines(std::string_view letters) {
  std::vector<std::string_view> lines;
  for (std::size_t i = 0; i < letters.size(); ++i) lines.push_back(letters.substr(i, 1));
  return lines;
}

// The edits as text: "=a" same, "-a" removed, "+a" added.
std::string Script(std::string_view before, std::string_view after) {
  std::string out;
  for (const LineEdit& e : DiffLines(Lines(before), Lines(after))) {
    out += e.kind == LineEditKind::Same ? '=' : e.kind == LineEditKind::Removed ? '-' : '+';
    out += e.kind == LineEditKind::Added ? after[e.newLine] : before[e.oldLine];
  }
  return out;
}

TEST(DiffLines, ShortestScriptsWithRemovalsFirst) {
  struct Case {
    const char* before;
    const char* after;
    const char* script;
  };
  const Case cases[] = {
      {"", "", ""},
      {"", "ab", "+a+b"},
      {"ab", "", "-a-b"},
      {"abc", "abc", "=a=b=c"},
      {"abc", "xabc", "+x=a=b=c"},
      {"abc", "abxc", "=a=b+x=c"},
      {"abc", "abcx", "=a=b=c+x"},
      {"abc", "ac", "=a-b=c"},
      {"abc", "axc", "=a-b+x=c"},
      {"abcd", "axyd", "=a-b-c+x+y=d"},
      {"abab", "baba", "-a=b=a=b+a"},
  };
  for (const Case& c : cases) EXPECT_EQ(Script(c.before, c.after), c.script) << c.before;
}

// Random texts: the script rebuilds both, and is no longer than the plain LCS bound allows.
TEST(DiffLines, RebuildsBothTextsMinimally) {
  std::mt19937 random(20);
  for (int round = 0; round < 300; ++round) {
    std::string before, after;
    for (int i = random() % 40; i > 0; --i) before += static_cast<char>('a' + random() % 4);
    for (int i = random() % 40; i > 0; --i) after += static_cast<char>('a' + random() % 4);
    std::vector<LineEdit> edits = DiffLines(Lines(before), Lines(after));
    std::string rebuiltOld, rebuiltNew;
    std::size_t same = 0;
    for (const LineEdit& e : edits) {
      if (e.kind != LineEditKind::Added) rebuiltOld += before[e.oldLine];
      if (e.kind != LineEditKind::Removed) rebuiltNew += after[e.newLine];
      if (e.kind == LineEditKind::Same) {
        ++same;
        EXPECT_EQ(before[e.oldLine], after[e.newLine]);
      }
    }
    EXPECT_EQ(rebuiltOld, before);
    EXPECT_EQ(rebuiltNew, after);
    // The longest common subsequence, by the textbook table.
    std::vector<std::vector<std::size_t>> lcs(before.size() + 1,
                                              std::vector<std::size_t>(after.size() + 1));
    for (std::size_t i = before.size(); i-- > 0;)
      for (std::size_t j = after.size(); j-- > 0;)
        lcs[i][j] =
            before[i] == after[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    EXPECT_EQ(same, lcs[0][0]) << before << " " << after;
  }
}

// Large texts are cut at lines that occur once in each; the script still rebuilds both.
TEST(DiffLines, LargeTextsCutAtUniqueLines) {
  std::vector<std::string> before, after;
  for (int i = 0; i < 6000; ++i) {
    before.push_back(i % 3 == 0 ? "end;" : "line " + std::to_string(i));
    if (i % 50 == 1) after.push_back("added " + std::to_string(i));
    if (i % 70 != 2) after.push_back(before.back());
  }
  const std::vector<std::string_view> a(before.begin(), before.end());
  const std::vector<std::string_view> b(after.begin(), after.end());
  std::vector<std::string_view> rebuiltOld, rebuiltNew;
  std::size_t changed = 0;
  for (const LineEdit& e : DiffLines(a, b)) {
    if (e.kind != LineEditKind::Added) rebuiltOld.push_back(a[e.oldLine]);
    if (e.kind != LineEditKind::Removed) rebuiltNew.push_back(b[e.newLine]);
    if (e.kind != LineEditKind::Same) ++changed;
  }
  EXPECT_EQ(rebuiltOld, a);
  EXPECT_EQ(rebuiltNew, b);
  EXPECT_EQ(changed, 120u + 86u);  // every 50th line added, every 70th removed
}

TEST(GroupHunks, ContextAroundChangesAndCloseChangesTogether) {
  struct Case {
    const char* before;
    const char* after;
    std::size_t context;
    std::vector<DiffHunk> hunks;
  };
  const Case cases[] = {
      {"abc", "abc", 3, {}},
      {"abcdefghij", "abcdeXfghij", 2, {{3, 4, 3, 5, 3, 8}}},
      // At most twice the context apart: one hunk; further: two.
      {"abcdefghij", "Xabcdefghij", 0, {{0, 0, 0, 1, 0, 1}}},
      {"abcdefghij", "aXbcdeYfghij", 2, {{0, 7, 0, 9, 0, 9}}},
      {"abcdefghij", "aXbcdefYghij", 2, {{0, 3, 0, 4, 0, 4}, {4, 4, 5, 5, 5, 10}}},
      {"abc", "", 3, {{0, 3, 0, 0, 0, 3}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GroupHunks(DiffLines(Lines(c.before), Lines(c.after)), c.context), c.hunks)
        << c.after;
}

TEST(LineSimilarity, CommonCharactersOverBothLengths) {
  EXPECT_DOUBLE_EQ(LineSimilarity("", ""), 1.0);
  EXPECT_DOUBLE_EQ(LineSimilarity("abc", ""), 0.0);
  EXPECT_DOUBLE_EQ(LineSimilarity("abcd", "abcd"), 1.0);
  EXPECT_DOUBLE_EQ(LineSimilarity("abcd", "abxd"), 0.75);
  EXPECT_DOUBLE_EQ(LineSimilarity("abc", "xyz"), 0.0);
  EXPECT_GT(LineSimilarity("unit NoteDlg;", "unit NotePane;"), 0.5);
  EXPECT_LT(LineSimilarity("  private", "    procedure CreateWnd; override;"), 0.5);
}

}  // namespace
}  // namespace pw

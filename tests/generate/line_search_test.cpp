#include "generate/line_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

TEST(StripComments, BlanksClosedCommentsAndCutsOpenOnes) {
  struct Case {
    const char* line;
    CommentState before;
    std::string expected;
    bool inCommentAfter;
  };
  const CommentState clear{};
  const CommentState inBrace{true, true};
  const CommentState inParen{true, false};
  const Case cases[] = {
      {"a := 1; { x } b", clear, "A := 1;       B", false},
      {"a := 1; // x", clear, "A := 1; ", false},
      {"a := 1; { x", clear, "A := 1; ", true},
      {"a (* x *) b", clear, "A         B", false},
      {"(*)b", clear, "   B", false},
      // The kinds do not nest: the other kind's brackets are plain text inside a comment.
      {"{ (* } b *)", clear, "       B *)", false},
      {"(* { *) b }", clear, "        B }", false},
      // The earlier opener decides the kind.
      {"a (* { *)", clear, "A" + std::string(8, ' '), false},
      {"a { (* }", clear, "A" + std::string(7, ' '), false},
      // "//" is looked at last, so a brace behind it still opens a comment.
      {"a // x { y", clear, "A // X ", true},
      {"a // x { y } z", clear, "A ", false},
      // A closer in front of the opener does not close it.
      {"} a { b", clear, "} A ", true},
      {"x } y", inBrace, "    Y", false},
      {"x *) y } z", inBrace, std::string(9, ' ') + "Z", false},
      {"x } y *) z", inParen, std::string(9, ' ') + "Z", false},
      {"no closer here", inBrace, "", true},
      {"x } y { z", inBrace, "    Y ", true},
      {"Straße ändern", clear, "STRAßE äNDERN", false},
      {"", clear, "", false},
      {"", inParen, "", true},
  };
  for (const Case& c : cases) {
    LineList lines;
    LineSearch search(lines);
    search.SetComments(c.before);
    EXPECT_EQ(search.StripComments(c.line), c.expected) << c.line;
    EXPECT_EQ(search.Comments().InComment, c.inCommentAfter) << c.line;
  }
}

TEST(ContainsWord, MatchesWholeWordsOutsideComments) {
  struct Case {
    const char* word;
    const char* line;
    bool expected;
  };
  const Case cases[] = {
      {"TForm", "TForm1 = class(TForm)", true},
      {"TForm", "TForm1 = class(TForm1)", false},
      {"end", "  end;", true},
      {"end;", "  end;", true},
      {"end", "endx", false},
      {"end", "xend", false},
      {"end", "end_", false},
      {"end", "end.", true},
      {"end", "end else", true},
      {"implementation", "Implementation", true},
      {"ExtCtrls", "  StdCtrls, extctrls;", true},
      {"class( TPanel )", "TMyPanel = class( TPanel )      { declare class }", true},
      {"class( TPanel )", "TMyPanel = class( TPanelX )", false},
      {"begin", "{ begin }", false},
      {"begin", "(* begin *)", false},
      {"begin", "x; // begin", false},
      {"begin", "{ x } begin", true},
      {"var", "procedure X(var A: Integer);", true},
      // Characters above 127 are no identifier characters.
      {"caf", "caf\xE9", true},
      {"", "anything", false},
      {"x", "", false},
  };
  for (const Case& c : cases) {
    LineList lines;
    LineSearch search(lines);
    EXPECT_EQ(search.ContainsWord(c.word, c.line), c.expected) << c.word << " in " << c.line;
  }
}

TEST(ContainsWord, TriesOverlappingOccurrences) {
  LineList lines;
  LineSearch search(lines);
  // The first "AA" is glued to a third A; the overlapping one at position 2 is not.
  EXPECT_FALSE(search.ContainsWord("aa", "aaa"));
  EXPECT_TRUE(search.ContainsWord("a.a", "xa.a.a"));
}

struct SearchFixture {
  explicit SearchFixture(std::vector<std::string> text) : lines(text), search(lines) {}
  LineList lines;
  LineSearch search;
};

TEST(FindLine, CommentsSpanLinesUntilClosed) {
  SearchFixture f({"unit a;", "x", "y", "z := 1; { hide", "begin", "end }  begin", "begin"});
  struct Case {
    const char* word;
    int start;
    int expected;
  };
  const Case cases[] = {
      {"begin", 0, 5}, {"hide", 0, -1}, {"z", 0, 3},  {"UNIT", 0, 0},
      {"begin", 6, 6}, {"begin", 9, -1}, {"unit", -3, 0}, {"", 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(f.search.FindLine(c.word, c.start), c.expected) << c.word;
}

TEST(FindLine, StartZeroBeginsOutsideCommentsOtherStartsCarryTheState) {
  SearchFixture f({"x", "beta", "alpha {", "gamma"});
  EXPECT_EQ(f.search.FindLine("alpha", 0), 2);
  EXPECT_TRUE(f.search.Comments().InComment);
  // A later start goes on inside the comment that the last search left open.
  EXPECT_EQ(f.search.FindLine("beta", 1), -1);
  EXPECT_EQ(f.search.FindLine("alpha", 2), -1);
  // A negative start counts as 0 but does not clear the state either.
  EXPECT_EQ(f.search.FindLine("beta", -1), -1);
  EXPECT_EQ(f.search.FindLine("beta", 0), 1);
  // A search that finds nothing leaves the state of the list's last line.
  EXPECT_EQ(f.search.FindLine("none", 0), -1);
  EXPECT_TRUE(f.search.Comments().InComment);
}

TEST(FindFirstOf, EarliestLineWinsThenLowestNumber) {
  SearchFixture f({"type", "  TForm1 = class(TForm)", "  end;", "  published",
                   "implementation", "end."});
  struct Case {
    const char* alternatives;
    int start;
    int expectedLine;
    int expectedWhich;
  };
  const Case cases[] = {
      {"published|end;|implementation", 0, 2, 2},
      {"implementation|published", 0, 3, 2},
      {"end|end;", 0, 2, 1},
      {"end;|end", 0, 2, 1},
      {"|type", 0, 0, 2},
      {"procedure|function|end.", 4, 5, 3},
      {"nothing|none", 0, -1, 77},
      {"", 0, -1, 77},
  };
  for (const Case& c : cases) {
    int which = 77;
    EXPECT_EQ(f.search.FindFirstOf(c.alternatives, which, c.start), c.expectedLine)
        << c.alternatives;
    EXPECT_EQ(which, c.expectedWhich) << c.alternatives;
  }
}

TEST(FindFirstOf, LaterWordsInheritTheCommentStateOfEarlierSearches) {
  SearchFixture f({"x", "beta", "alpha {"});
  int which = 0;
  // From line 0 every word's search starts outside comments: beta on line 1 wins.
  EXPECT_EQ(f.search.FindFirstOf("alpha|beta", which, 0), 1);
  EXPECT_EQ(which, 2);
  // From line 1 the search for beta begins inside the comment that alpha's hit opened.
  EXPECT_EQ(f.search.FindFirstOf("alpha|beta", which, 1), 2);
  EXPECT_EQ(which, 1);
}

TEST(FindFirstOf, FindsHitsFarDownALongUnit) {
  std::vector<std::string> text(12000, "  x := 1;");
  text[11000] = "end.";
  SearchFixture f(text);
  int which = 0;
  EXPECT_EQ(f.search.FindFirstOf("procedure|function|end.", which, 10), 11000);
  EXPECT_EQ(which, 3);
}

TEST(SkipBlock, CountsEveryKeywordLinePassedBeforeTheEndLine) {
  struct Case {
    std::vector<std::string> text;
    int start;
    int expected;
  };
  const Case cases[] = {
      {{"procedure Local;", "begin", "end;"}, 0, 4},
      {{"procedure Local;", "var r: record", "  a: Integer;", "end;", "begin", "end;"}, 0, 5},
      // A line holding "end" with another keyword counts as the end line.
      {{"procedure Local;", "begin end;", "x"}, 0, 2},
      {{"procedure Local;", "x := 1; // end", "end"}, 0, 3},
      {{"procedure Local;", "x := 1;"}, 0, -1},
      {{"procedure Local;", "begin"}, 0, -1},
  };
  for (const Case& c : cases) {
    SearchFixture f(c.text);
    EXPECT_EQ(f.search.SkipBlock(c.start), c.expected) << c.text[1];
  }
}

TEST(InsertLine, AdvancesTheCursorAndKeepsTheTrackedIndexInStep) {
  struct Case {
    int tracked;
    int expectedTracked;
  };
  const Case cases[] = {{5, 6}, {9, 10}, {4, 4}, {0, 0}};
  for (const Case& c : cases) {
    LineList lines(std::vector<std::string>(10, "x"));
    int cursor = 5;
    int tracked = c.tracked;
    InsertLine(lines, cursor, tracked, "new");
    EXPECT_EQ(cursor, 6);
    EXPECT_EQ(tracked, c.expectedTracked) << c.tracked;
    EXPECT_EQ(lines.Get(5), "new");
    EXPECT_EQ(lines.Count(), 11);
  }
}

TEST(InsertLine, RunsComeOutInCallOrderAndBadCursorsInsertNothing) {
  LineList lines(std::vector<std::string>{"a", "b"});
  int cursor = 1;
  int tracked = 1;
  InsertLine(lines, cursor, tracked, "1");
  InsertLine(lines, cursor, tracked);
  InsertLine(lines, cursor, tracked, "3");
  EXPECT_EQ(lines.ToVector(), (std::vector<std::string>{"a", "1", "", "3", "b"}));
  EXPECT_EQ(cursor, 4);
  EXPECT_EQ(tracked, 4);
  EXPECT_EQ(lines.Get(tracked), "b");

  int past = 6;
  int other = 7;
  InsertLine(lines, past, other, "lost");
  int below = -1;
  InsertLine(lines, below, other, "lost");
  EXPECT_EQ(lines.Count(), 5);
  EXPECT_EQ(past, 7);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(other, 9);
  int append = 5;
  InsertLine(lines, append, other, "last");
  EXPECT_EQ(lines.Get(5), "last");
}

TEST(LeadingBlanksAndIsIdentChar, Rules) {
  EXPECT_EQ(LeadingBlanks("    constructor"), "    ");
  EXPECT_EQ(LeadingBlanks("  \t x"), "  ");
  EXPECT_EQ(LeadingBlanks("\t  x"), "");
  EXPECT_EQ(LeadingBlanks("x  "), "");
  EXPECT_EQ(LeadingBlanks("   "), "   ");
  EXPECT_EQ(LeadingBlanks(""), "");
  for (char ch : std::string("azAZ09_")) EXPECT_TRUE(IsIdentChar(ch)) << ch;
  for (char ch : std::string(" .([;=\t\xE9\xC0-")) EXPECT_FALSE(IsIdentChar(ch)) << ch;
}

TEST(ReplaceInLine, PlainTextCaseCountsAndReplacementsAreNotSearchedAgain) {
  struct Case {
    const char* line;
    const char* find;
    const char* replacement;
    const char* expected;
  };
  const Case cases[] = {
      {"TForm10 := TForm1;", "TForm1", "TMyPanel", "TMyPanel0 := TMyPanel;"},
      {"TForm1 TForm1", "TForm1", "TForm1X", "TForm1X TForm1X"},
      {"tform1", "TForm1", "TMyPanel", "tform1"},
      {"aaa", "aa", "a", "aa"},
      {"{$R *.DFM} TForm1", "TForm1", "", "{$R *.DFM} "},
      {"x", "", "y", "x"},
  };
  for (const Case& c : cases) {
    SearchFixture f({"first", c.line});
    f.search.ReplaceInLine(1, c.find, c.replacement);
    EXPECT_EQ(f.lines.Get(1), c.expected) << c.line;
    EXPECT_EQ(f.lines.Get(0), "first");
  }
}

}  // namespace
}  // namespace pw

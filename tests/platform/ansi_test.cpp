#include "platform/ansi.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"

namespace pw {
namespace {

// Windows-1252's letters fold as its own rules say; other scripts as the system's tables do,
// where both cases are equally long in UTF-8.
TEST(AnsiCase, FoldsLettersOfEveryScript) {
  struct Case {
    const char* lower;
    const char* upper;
  };
  const Case letters[] = {
      {"a", "A"},
      {"z", "Z"},
      {"\u00E0", "\u00C0"},          // à À
      {"\u00E9", "\u00C9"},          // é É
      {"\u00F6", "\u00D6"},          // ö Ö
      {"\u00F8", "\u00D8"},          // ø Ø
      {"\u00FE", "\u00DE"},          // þ Þ
      {"\u0161", "\u0160"},          // š Š
      {"\u0153", "\u0152"},          // œ Œ
      {"\u017E", "\u017D"},          // ž Ž
      {"\u00FF", "\u0178"},          // ÿ Ÿ
      {"\u0436", "\u0416"},          // ж Ж
      {"\u03B1", "\u0391"},          // α Α
      {"\U00010428", "\U00010400"},  // Deseret, beyond U+FFFF
  };
  for (const Case& c : letters) {
    SCOPED_TRACE(c.lower);
    EXPECT_EQ(AnsiUpperCase(c.lower), c.upper);
    EXPECT_EQ(AnsiLowerCase(c.upper), c.lower);
    EXPECT_EQ(AnsiUpperCase(c.upper), c.upper);
    EXPECT_EQ(AnsiLowerCase(c.lower), c.lower);
    EXPECT_TRUE(AnsiSameText(c.lower, c.upper));
  }
  // No other case: the signs, sharp s, micro sign and florin (as Windows-1252 has it), letters
  // without case, and the dotless i, long s and Kelvin sign, whose other case is shorter.
  for (const char* c :
       {"\u00F7", "\u00D7", "\u00DF", "\u00B5", "\u0192", "@", "[", "`", "{", "\u20AC", "\u00BF",
        "1", "\u3042", "\u4E2D", "\u0131", "\u017F", "\u212A"}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(AnsiUpperCase(c), c);
    EXPECT_EQ(AnsiLowerCase(c), c);
  }
  EXPECT_FALSE(AnsiSameText("\u0131", "I"));
  EXPECT_FALSE(AnsiSameText("\u212A", "k"));
}

TEST(AnsiCase, Windows1252KeepsItsOwnPairs) {
  int upperChanged = 0;
  for (int b = 0; b < 256; ++b) {
    std::string c = Win1252ToUtf8(std::string(1, static_cast<char>(b)));
    std::string up = AnsiUpperCase(c);
    if (up != c) {
      ++upperChanged;
      EXPECT_EQ(AnsiLowerCase(up), c) << b;
      EXPECT_EQ(up.size(), c.size()) << b;
    }
    std::string low = AnsiLowerCase(c);
    if (low != c) {
      EXPECT_EQ(AnsiUpperCase(low), c) << b;
    }
  }
  EXPECT_EQ(upperChanged, 26 + 30 + 4);  // a-z, e0..fe without f7, and the four pairs
}

TEST(AnsiCase, InvalidBytesStayAsTheyAre) {
  EXPECT_EQ(AnsiUpperCase("a\xFF\xC3"), "A\xFF\xC3");
  EXPECT_TRUE(AnsiSameText("\xE9t\xE9", "\xE9T\xE9"));
  EXPECT_FALSE(AnsiSameText("\xE9", "\xC9"));
  EXPECT_GT(AnsiCompareText("\xFF", "\U0010FFFF"), 0);
}

TEST(AnsiCase, StringComparisons) {
  struct Case {
    std::string a, b;
    int order;  // sign of AnsiCompareText
  };
  const Case cases[] = {
      {"TButton", "tbutton", 0},
      {"\u00C4pfel", "\u00E4PFEL", 0},  // Äpfel äPFEL
      {"Caf\u00E9", "CAF\u00C9", 0},
      {"Caf\u00E9", "Cafe", 1},
      {"\u041A\u043D\u043E\u043F\u043A\u0430", "\u043A\u041D\u041E\u041F\u041A\u0410", 0},
      {"Button\u3042", "BUTTON\u3042", 0},
      {"\u00E9", "\u0416", -1},  // by the upper-case code points
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"", "", 0},
      {"b", "A", 1},
      {std::string("a\0b", 3), std::string("A\0B", 3), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    int order = AnsiCompareText(c.a, c.b);
    EXPECT_EQ((order > 0) - (order < 0), c.order);
    EXPECT_EQ(AnsiSameText(c.a, c.b), c.order == 0);
    int reverse = AnsiCompareText(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.order);
  }
  EXPECT_EQ(AnsiUpperCase("caf\u00E9 \u00FF!"), "CAF\u00C9 \u0178!");
  EXPECT_EQ(AnsiLowerCase("CAF\u00C9 \u0178!"), "caf\u00E9 \u00FF!");
}

TEST(AnsiCase, UpperAZTouchesOnlyAsciiLetters) {
  EXPECT_EQ(UpperAZ("implementation \u00E9t\u00E9 \u0161{}"),
            "IMPLEMENTATION \u00E9T\u00E9 \u0161{}");
  EXPECT_EQ(UpperAZ(""), "");
}

}  // namespace
}  // namespace pw

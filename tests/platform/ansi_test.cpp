#include "platform/ansi.h"

#include <gtest/gtest.h>

#include <string>

namespace pw {
namespace {

TEST(AnsiCase, FoldsLettersWithAccentsAndLeavesTheRest) {
  struct Case {
    char lower;
    char upper;
  };
  const Case letters[] = {
      {'a', 'A'},       {'z', 'Z'}, {'\xE0', '\xC0'},  // à À
      {'\xE9', '\xC9'},                                // é É
      {'\xF6', '\xD6'},                                // ö Ö
      {'\xF8', '\xD8'},                                // ø Ø
      {'\xFE', '\xDE'},                                // þ Þ
      {'\x9A', '\x8A'},                                // š Š
      {'\x9C', '\x8C'},                                // œ Œ
      {'\x9E', '\x8E'},                                // ž Ž
      {'\xFF', '\x9F'},                                // ÿ Ÿ
  };
  for (const Case& c : letters) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.lower)));
    EXPECT_EQ(AnsiUpperChar(c.lower), c.upper);
    EXPECT_EQ(AnsiLowerChar(c.upper), c.lower);
    EXPECT_EQ(AnsiUpperChar(c.upper), c.upper);
    EXPECT_EQ(AnsiLowerChar(c.lower), c.lower);
  }
  // Division and multiplication signs, sharp s and micro sign have no other case; neighbours
  // of the letter ranges stay as they are.
  for (char c : {'\xF7', '\xD7', '\xDF', '\xB5', '@', '[', '`', '{', '\x80', '\xBF', '1', '\0'}) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c)));
    EXPECT_EQ(AnsiUpperChar(c), c);
    EXPECT_EQ(AnsiLowerChar(c), c);
  }
}

TEST(AnsiCase, UpperAndLowerAreInverseOnEveryByte) {
  int upperChanged = 0;
  for (int b = 0; b < 256; ++b) {
    char c = static_cast<char>(b);
    char up = AnsiUpperChar(c);
    if (up != c) {
      ++upperChanged;
      EXPECT_EQ(AnsiLowerChar(up), c) << b;
    }
    char low = AnsiLowerChar(c);
    if (low != c) {
      EXPECT_EQ(AnsiUpperChar(low), c) << b;
    }
  }
  EXPECT_EQ(upperChanged, 26 + 30 + 4);  // a-z, e0..fe without f7, and the four pairs
}

TEST(AnsiCase, StringComparisons) {
  struct Case {
    std::string a, b;
    int order;  // sign of AnsiCompareText
  };
  const Case cases[] = {
      {"TButton", "tbutton", 0},
      {"\xC4pfel", "\xE4PFEL", 0},  // Äpfel äPFEL
      {"Caf\xE9", "CAF\xC9", 0},
      {"Caf\xE9", "Cafe", 1},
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
  EXPECT_EQ(AnsiUpperCase("caf\xE9 \xFF!"), "CAF\xC9 \x9F!");
  EXPECT_EQ(AnsiLowerCase("CAF\xC9 \x9F!"), "caf\xE9 \xFF!");
}

TEST(AnsiCase, UpperAZTouchesOnlyAsciiLetters) {
  EXPECT_EQ(UpperAZ("implementation \xE9t\xE9 \x9A{}"), "IMPLEMENTATION \xE9T\xE9 \x9A{}");
  EXPECT_EQ(UpperAZ(""), "");
}

TEST(AnsiConversion, Win1252ToUtf8) {
  struct Case {
    std::string ansi, utf8;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"\x80", "\xE2\x82\xAC"},  // €
      {"\x81", "\xC2\x81"},      // undefined bytes stand for C1 controls
      {"\x8D\x8F\x90\x9D", "\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"\x8A", "\xC5\xA0"},      // Š
      {"\x99", "\xE2\x84\xA2"},  // ™
      {"\x9F", "\xC5\xB8"},      // Ÿ
      {"\xA0", "\xC2\xA0"},      // no-break space
      {"Caf\xE9", "Caf\xC3\xA9"},
      {"\xFF", "\xC3\xBF"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Win1252ToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(Utf8ToWin1252(c.utf8), c.ansi);
    EXPECT_TRUE(IsValidUtf8(c.utf8));
  }
}

TEST(AnsiConversion, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = Win1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(Utf8ToWin1252(utf8), all);
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(CodePointToWin1252(Win1252ToCodePoint(static_cast<char>(b))), static_cast<char>(b))
        << b;
}

TEST(AnsiConversion, Utf8ThatWindows1252CannotHoldBecomesOneQuestionMarkEach) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string ansi;
    bool valid;
  };
  const Case cases[] = {
      {"character outside the code page",
       "a\xE4\xB8\xAD"
       "b",
       "a?b", true},                                                      // 中
      {"astral character", "\xF0\x9F\x98\x80", "?", true},                // emoji
      {"C1 control that 1252 uses for a letter", "\xC2\x80", "?", true},  // U+0080
      {"stray continuation bytes", "\x80\xBF", "??", false},
      {"truncated two-byte sequence at the end", "ab\xC3", "ab?", false},
      {"truncated three-byte sequence before ASCII",
       "\xE2\x82"
       "a",
       "?a", false},
      {"truncated then a new lead", "\xE2\xC3\xA9", "?\xE9", false},
      {"overlong slash", "\xC0\xAF", "?", false},
      {"overlong NUL in three bytes", "\xE0\x80\x80", "?", false},
      {"overlong four bytes", "\xF0\x82\x82\xAC", "?", false},
      {"encoded surrogate",
       "\xED\xA0\x80"
       "x",
       "?x", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "?", false},
      {"impossible lead bytes", "\xF8\xFF\xFE", "???", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToWin1252(c.utf8), c.ansi);
    EXPECT_EQ(IsValidUtf8(c.utf8), c.valid);
  }
}

TEST(AnsiConversion, Utf16ToWin1252) {
  struct Case {
    std::u16string utf16;
    std::string ansi;
  };
  const Case cases[] = {
      {u"Caption", "Caption"},
      {u"\u20AC\u0152\u00E9", "\x80\x8C\xE9"},
      {u"\u0081\u009D", "\x81\x9D"},
      {u"\u4E2D", "?"},
      {u"\xD83D\xDE00!", "?!"},  // a surrogate pair is one character
      {u"\xD800"
       u"a",
       "?a"},                   // lone high surrogate
      {u"a\xDC00", "a?"},       // lone low surrogate
      {u"\xDC00\xD800", "??"},  // a pair in the wrong order is two lone halves
      {u"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16ToWin1252(c.utf16), c.ansi);
}

}  // namespace
}  // namespace pw

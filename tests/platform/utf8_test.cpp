#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pw {
namespace {

TEST(Utf8, InvalidSequencesBecomeOneReplacementEach) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string valid;  // with U+FFFD for each invalid sequence
  };
  const std::string r = "\uFFFD";
  const Case cases[] = {
      {"plain", "plain", "plain"},
      {"characters of every length", "\u00E9\u4E2D\U0001F600", "\u00E9\u4E2D\U0001F600"},
      {"stray continuation bytes", "\x80\xBF", r + r},
      {"cut two-byte sequence at the end", "ab\xC3", "ab" + r},
      {"cut three-byte sequence before ASCII",
       "\xE2\x82"
       "a",
       r + "a"},
      {"cut, then a new lead", "\xE2\xC3\xA9", r + "\u00E9"},
      {"overlong slash", "\xC0\xAF", r},
      {"overlong NUL in three bytes", "\xE0\x80\x80", r},
      {"overlong four bytes", "\xF0\x82\x82\xAC", r},
      {"encoded surrogate",
       "\xED\xA0\x80"
       "x",
       r + "x"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r},
      {"impossible lead bytes", "\xF8\xFF\xFE", r + r + r},
      {"Windows-1252 text", "Caf\xE9 \x80", "Caf" + r + " " + r},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.bytes == c.valid);
    EXPECT_EQ(ValidUtf8(c.bytes), c.valid);
    EXPECT_TRUE(IsValidUtf8(c.valid));
  }
  EXPECT_TRUE(IsAscii("0123456789abcdef~\x7F"));
  EXPECT_FALSE(IsAscii("0123456789abcdef\x80"));
  EXPECT_FALSE(IsAscii("\xC3\xA9"));
}

TEST(Utf8, ValidityDependsOnTheViewedBytesOnlyAtEveryLength) {
  // Longer ASCII runs are checked several bytes at a time; the byte after the view is invalid,
  // so a check that looks one byte too far fails; the same holds for the ASCII check.
  std::string text(100, 'a');
  for (std::size_t length = 0; length < 100; ++length) {
    SCOPED_TRACE(length);
    std::string buffer = text.substr(0, length) + "\xFF";
    EXPECT_TRUE(IsValidUtf8(std::string_view(buffer).substr(0, length)));
    EXPECT_TRUE(IsAscii(std::string_view(buffer).substr(0, length)));
    for (std::size_t bad = 0; bad < length; ++bad) {
      std::string broken = buffer.substr(0, length);
      broken[bad] = '\x80';
      ASSERT_FALSE(IsValidUtf8(broken)) << "invalid byte at " << bad;
      ASSERT_FALSE(IsAscii(broken)) << "byte beyond ASCII at " << bad;
    }
  }
}

TEST(Utf8, Utf16BothWays) {
  struct Case {
    std::u16string utf16;
    std::string utf8;
  };
  const Case cases[] = {
      {u"Caption", "Caption"},
      {u"\u20AC\u0152\u00E9\u4E2D", "\u20AC\u0152\u00E9\u4E2D"},
      {u"\xD83D\xDE00!", "\U0001F600!"},  // a surrogate pair is one character
      {u"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    std::string bytes;
    for (char16_t unit : c.utf16) {
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
    std::string out = ">";
    AppendUtf16LeAsUtf8(bytes, out);
    EXPECT_EQ(out, ">" + c.utf8);
  }
  // Lone halves cannot be UTF-8.
  EXPECT_EQ(Utf16ToUtf8(u"\xD800"
                        u"a"),
            "\uFFFD"
            "a");
  EXPECT_EQ(Utf16ToUtf8(u"a\xDC00"), "a\uFFFD");
  EXPECT_EQ(Utf16ToUtf8(u"\xDC00\xD800"), "\uFFFD\uFFFD");
}

TEST(Utf8, CountsAndCutsCharacters) {
  const std::string mixed = "a\u00E9\u4E2D\U0001F600b";
  EXPECT_EQ(CharCount(mixed), 5u);
  EXPECT_EQ(CharCount(""), 0u);
  EXPECT_EQ(FirstChars(mixed, 0), "");
  EXPECT_EQ(FirstChars(mixed, 2), "a\u00E9");
  EXPECT_EQ(FirstChars(mixed, 4), "a\u00E9\u4E2D\U0001F600");
  EXPECT_EQ(FirstChars(mixed, 5), mixed);
  EXPECT_EQ(FirstChars(mixed, 99), mixed);
}

}  // namespace
}  // namespace pw

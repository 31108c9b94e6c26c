#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error.h"
#include "platform/utf8.h"

namespace pw {
namespace {

TEST(CodePage, DecodesAndEncodesTheCodePagesOfForms) {
  struct Case {
    int codePage;
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {1252, "Caf\xE9 \x80 \x8A\x9F", "Caf\u00E9 \u20AC \u0160\u0178"},
      {1252, "\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},            // its five gaps
      {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "\u041F\u0440\u0438\u0432\u0435\u0442"},  // Привет
      {1250, "\x8A\x8D\xB9", "\u0160\u0164\u0105"},                                // Š Ť ą
      {936, "\xD2\xBD\xD4\xBA OK", "\u533B\u9662 OK"},                             // 医院
      {932, "\x83\x5C\x82\xA0", "\u30BD\u3042"},  // ソ (a trail byte that is '\') and あ
      {949, "\xC7\xD1", "\uD55C"},                // 한
      {950, "\xA4\xA4", "\u4E2D"},                // 中
      {1253, "\xE1", "\u03B1"},                   // α
      {1252, std::string("a\0b", 3), std::string("a\0b", 3)},
      {936, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.codePage) + ": " + c.utf8);
    CodePage codePage(c.codePage);
    EXPECT_EQ(codePage.Decode(c.bytes), c.utf8);
    EXPECT_EQ(codePage.Encode(c.utf8), c.bytes);
  }
}

TEST(CodePage, EveryWindows1252ByteComesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = Win1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(CodePage(1252).Encode(utf8), all);
}

TEST(CodePage, WhatACodePageLeavesUndefined) {
  // A byte that starts nothing: 80..9F stand for themselves as C1 controls, others for U+FFFD;
  // the text behind is read on.
  EXPECT_EQ(CodePage(932).Decode("\x80x\xA0y\x81"), "\u0080x\uFFFDy\u0081");
  EXPECT_EQ(CodePage(936).Decode("\xFF\xD2"), "\uFFFD\uFFFD");
  EXPECT_EQ(CodePage(1253).Decode("\xAA\x81"), "\uFFFD\u0081");
  EXPECT_EQ(CodePage(932).Encode("\u0080x\u0081"), "\x80x\x81");
  // A character the code page lacks.
  EXPECT_EQ(CodePage(1252).Encode("\u4E2D"), std::nullopt);
  EXPECT_EQ(CodePage(1251).Encode("Caf\u00E9"), std::nullopt);
  EXPECT_EQ(CodePage(936).Encode("\U0001F600"), std::nullopt);
}

TEST(CodePage, RefusesWhatItCannotConvert) {
  for (int number : {0, -1, 99999, 1047 /* EBCDIC: ASCII would change */}) {
    SCOPED_TRACE(number);
    try {
      CodePage codePage(number);
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), "Unknown code page " + std::to_string(number));
    }
  }
}

TEST(CodePage, SystemTextIsUtf8) {
  EXPECT_EQ(SystemTextToUtf8("T\u00C9st"), "T\u00C9st");
  EXPECT_EQ(SystemTextToUtf8("T\xC9st"), "T\uFFFDst");
}

}  // namespace
}  // namespace pw

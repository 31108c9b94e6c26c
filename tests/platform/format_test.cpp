#include "platform/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace pw {
namespace {

TEST(Format, Patterns) {
  struct Case {
    std::string got, expected;
  };
  const Case cases[] = {
      {Format("  %s := %s;", "Button1.Caption", "'OK'"), "  Button1.Caption := 'OK';"},
      {Format("#%2.2d", 0), "#00"},
      {Format("#%2.2d", 7), "#07"},
      {Format("#%2.2d", 12), "#12"},
      {Format("#%2.2d", 100), "#100"},
      {Format("%2.2d", -5), "-05"},
      {Format("%d items", 0), "0 items"},
      {Format("%d", LLONG_MIN), "-9223372036854775808"},
      {Format("%d", -42), "-42"},
      {Format("%5d|%3s", 42, "a"), "   42|  a"},
      {Format("%s|%s|%s|%s|%s|", "", "TColor", "", "", ""), "|TColor||||"},
      {Format("100%% done"), "100% done"},
      {Format("Cannot open file %s", "C:\\50%\\a.dfm"), "Cannot open file C:\\50%\\a.dfm"},
      {Format("%s and %s", "one"), "one and %s"},  // a missing argument leaves the pattern
      {Format("trailing %"), "trailing %"},
      {Format("%x %s", "a"), "%x a"},
      {Format(""), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(Format, TextArgumentsKeepEveryByte) {
  std::string value = std::string("a\0\xE9", 3);
  EXPECT_EQ(Format("[%s]", value), "[" + value + "]");
  std::string longValue(5000, 'x');
  EXPECT_EQ(Format("%s;", longValue), longValue + ";");
}

}  // namespace
}  // namespace pw

#include "app/shown_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

TEST(ShowUnit, DecodesAsTheFileReadsAndHidesTheByteOrderMark) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> shown;
    bool utf8;
    bool bom;
  };
  const Case cases[] = {
      {"ASCII", {"unit A;", ""}, {"unit A;", ""}, false, false},
      {"Windows-1252", {"{ caf\xE9 }", "x"}, {"{ caf\xC3\xA9 }", "x"}, false, false},
      {"UTF-8 without a mark", {"{ caf\xC3\xA9 }"}, {"{ caf\xC3\xA9 }"}, true, false},
      {"UTF-8 with a mark",
       {"\xEF\xBB\xBFunit A;", "{ \xCE\xA9 }"},
       {"unit A;", "{ \xCE\xA9 }"},
       true,
       true},
      {"a mark alone", {"\xEF\xBB\xBF"}, {""}, true, true},
      // One byte that is no UTF-8 makes the whole text Windows-1252.
      {"mixed",
       {"{ \xC3\xA9 }", "{ \xE9 }"},
       {"{ \xC3\x83\xC2\xA9 }", "{ \xC3\xA9 }"},
       false,
       false},
      {"a mark, and a line that is no UTF-8",
       {"\xEF\xBB\xBFunit A;", "{ \xE9 }"},
       {"unit A;", "{ \xC3\xA9 }"},
       true,
       true},
      {"a mark not at the start",
       {"unit A;", "\xEF\xBB\xBF"},
       {"unit A;", "\xEF\xBB\xBF"},
       true,
       false},
      // A line or paragraph separator would split the row in a text widget.
      {"separators",
       {"a\xE2\x80\xA8"
        "b\xE2\x80\xA9"},
       {"a\xEF\xBF\xBD"
        "b\xEF\xBF\xBD"},
       true,
       false},
      {"nothing", {}, {}, false, false},
  };
  for (const Case& c : cases) {
    ShownUnit shown = ShowUnit(c.lines);
    EXPECT_EQ(shown.lines, c.shown) << c.name;
    EXPECT_EQ(shown.utf8, c.utf8) << c.name;
    EXPECT_EQ(shown.byteOrderMark, c.bom) << c.name;
  }
}

}  // namespace
}  // namespace pw

#include "app/shown_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

TEST(ShowUnit, ShowsTheLinesWithNothingThatSplitsARow) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"ASCII", {"unit A;", ""}, {"unit A;", ""}},
      {"any script",
       {"{ caf\u00E9 \u03A9 }", "{ \U0001F600 }"},
       {"{ caf\u00E9 \u03A9 }", "{ \U0001F600 }"}},
      // A line or paragraph separator would split the row in a text widget.
      {"separators", {"a\u2028b\u2029"}, {"a\uFFFDb\uFFFD"}},
      {"bytes that are no UTF-8", {"{ caf\xE9 }"}, {"{ caf\uFFFD }"}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowUnit(c.lines).lines, c.shown) << c.name;
}

}  // namespace
}  // namespace pw

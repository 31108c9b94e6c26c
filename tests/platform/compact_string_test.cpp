#include "platform/compact_string.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

namespace pw {
namespace {

std::string TextOf(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i)
    text += static_cast<char>(i % 7 == 3 ? '\0' : 'a' + i % 26);
  return text;
}

// Around the 15 bytes kept in place: each length keeps its bytes, a NUL among them too,
// through copies, moves and assignments in either direction.
TEST(CompactStringTest, KeepsTextsOfEveryLengthThroughCopiesMovesAndAssignments) {
  const std::size_t sizes[] = {0, 1, 14, 15, 16, 64, 300};
  for (std::size_t size : sizes) {
    SCOPED_TRACE(size);
    const std::string text = TextOf(size);
    CompactString made(text);
    EXPECT_EQ(made.size(), size);
    EXPECT_EQ(made.empty(), size == 0);
    EXPECT_EQ(std::string_view(made), text);
    EXPECT_EQ(made.str(), text);
    CompactString copy(made);
    EXPECT_EQ(copy, text);
    CompactString moved(std::move(copy));
    EXPECT_EQ(moved, text);
    EXPECT_TRUE(copy.empty());  // a moved string is left empty
    for (std::size_t other : sizes) {
      CompactString target(TextOf(other) + "x");
      target = made;
      EXPECT_EQ(target, text);
      CompactString moveTarget(TextOf(other));
      moveTarget = std::move(target);
      EXPECT_EQ(moveTarget, text);
      moveTarget = TextOf(other);
      EXPECT_EQ(moveTarget, TextOf(other));
    }
    made = made;  // itself
    EXPECT_EQ(made, text);
    made = std::string_view(made).substr(size / 2);  // a part of itself
    EXPECT_EQ(made, text.substr(size / 2));
    made.clear();
    EXPECT_EQ(made, "");
  }
}

TEST(CompactStringTest, ComparesJoinsAndPrintsAsAString) {
  CompactString name("Button1");
  CompactString cls("TButtonWithALongerName");
  EXPECT_TRUE(name == "Button1");
  EXPECT_TRUE(name != "button1");
  EXPECT_TRUE(name == std::string("Button1"));
  EXPECT_TRUE(std::string("Button1") == name);
  EXPECT_FALSE(name == cls);
  EXPECT_EQ(cls + ":" + name, "TButtonWithALongerName:Button1");
  EXPECT_EQ("T" + name, "TButton1");
  EXPECT_EQ(std::string("x") + name + name, "xButton1Button1");
  const std::string& bound = cls;  // a copy that lives as long as the reference
  EXPECT_EQ(bound, "TButtonWithALongerName");
  std::ostringstream out;
  out << cls;
  EXPECT_EQ(out.str(), "TButtonWithALongerName");
  EXPECT_EQ(sizeof(CompactString), 16u);
}

}  // namespace
}  // namespace pw

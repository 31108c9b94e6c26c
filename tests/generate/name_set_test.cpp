#include "generate/name_set.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/ansi.h"

namespace pw {
namespace {

// Each name once, upper-cased in ASCII letters only, looked up as given; the same answers as a
// set of UpperAZ strings, through every growth of its table.
TEST(NameSet, HoldsWhatASetOfUpperCasedNamesHolds) {
  NameSet set;
  std::unordered_set<std::string> expected;
  std::vector<std::string> order;
  auto add = [&](const std::string& name) {
    bool added = expected.insert(UpperAZ(name)).second;
    if (added) order.push_back(UpperAZ(name));
    EXPECT_EQ(set.insert(name), added) << name;
  };
  for (const char* name : {"Button1", "BUTTON1", "button1", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89",
                           "", "a_b", "A_B"})
    add(name);
  for (int i = 0; i < 5000; ++i) add((i % 2 ? "Edit" : "edit") + std::to_string(i / 2));
  EXPECT_EQ(set.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(set.begin(), set.end()), order);
  for (const std::string& name : expected) EXPECT_EQ(set.count(name), 1u) << name;
  // Looked up as given, as a set of upper-cased names is.
  for (const char* name : {"button1", "Edit1", "\xC3\xA9T\xC3\xA9", "EDIT2500", "X"})
    EXPECT_EQ(set.count(name), expected.count(name)) << name;
  EXPECT_EQ(NameSet().count("A"), 0u);
}

}  // namespace
}  // namespace pw

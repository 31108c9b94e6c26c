#include "app/recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

TEST(RecentFiles, NewestFirstEachOnceAtMostEight) {
  RecentFiles recent;
  recent.Add("/forms/A.dfm");
  recent.Add("/forms/B.pwp");
  recent.Add("/forms/./A.dfm");  // the same file again moves to the front
  EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"/forms/A.dfm", "/forms/B.pwp"}));
  for (int i = 0; i < 10; ++i) recent.Add("/forms/F" + std::to_string(i) + ".dfm");
  ASSERT_EQ(recent.Paths().size(), RecentFiles::kMost);
  EXPECT_EQ(recent.Paths().front(), "/forms/F9.dfm");
  EXPECT_EQ(recent.Paths().back(), "/forms/F2.dfm");
  recent.Remove("/forms/F9.dfm");
  EXPECT_EQ(recent.Paths().front(), "/forms/F8.dfm");
}

TEST(RecentFiles, ReadBackInTheOrderKeptDroppingEmptyAndDoubleEntries) {
  RecentFiles recent({"/a/New.pwp", "", "/a/Old.dfm", "/a/New.pwp"});
  EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"/a/New.pwp", "/a/Old.dfm"}));
}

TEST(RecentFiles, CaptionsNumberTheEntriesAndKeepAmpersands) {
  struct Case {
    std::size_t index;
    std::string path;
    std::string caption;
  };
  const Case cases[] = {
      {0, "/home/me/NoteDlg.pwp", "&1 NoteDlg.pwp  (/home/me)"},
      {8, "/R&D/A&B.dfm", "&9 A&&B.dfm  (/R&&D)"},
      {9, "/x/Tenth.dfm", "10 Tenth.dfm  (/x)"},
      {0, "Bare.dfm", "&1 Bare.dfm"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecentFileCaption(c.index, c.path), c.caption);
}

}  // namespace
}  // namespace pw

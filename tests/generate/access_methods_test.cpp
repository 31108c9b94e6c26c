#include "generate/access_methods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

TEST(EmitAccessMethods, RowsInOrderTenLinesEach) {
  PublishedTable table;
  table.AddPublished({"Button1_Caption", "Caption", "Button1", "String", "OK"});
  table.AddPublished({"Font_Style", "Font.Style", "", "TFontStyles", "[]"});
  table.AddPublished({"Color", "Color", "", "TColor", "clRed"});
  LineList lines(std::vector<std::string>{"before", "after"});
  int position = 1;
  int tracked = 0;
  for (int r = 0; r < table.RowCount(); ++r)
    if (UsesAccessMethods(table, r)) EmitAccessMethods(lines, position, tracked, table, r, "TMyPanel");
  const std::vector<std::string> expected{
      "before",
      "procedure TMyPanel.setButton1_Caption( nv: String); {write method} ",
      "begin",
      "Button1.Caption := nv;",
      "end;",
      "",
      "function TMyPanel.getButton1_Caption:String; {read method} ",
      "begin",
      "Result := Button1.Caption;",
      "end;",
      "",
      // A sub-property of the component itself is reached without a prefix.
      "procedure TMyPanel.setFont_Style( nv: TFontStyles); {write method} ",
      "begin",
      "Font.Style := nv;",
      "end;",
      "",
      "function TMyPanel.getFont_Style:TFontStyles; {read method} ",
      "begin",
      "Result := Font.Style;",
      "end;",
      "",
      "after",
  };
  EXPECT_EQ(lines.ToVector(), expected);
  EXPECT_EQ(position, 21);
  EXPECT_EQ(tracked, 0);
}

TEST(UsesAccessMethods, CompOrAPointInTheName) {
  PublishedTable table;
  struct Case {
    PublishPropData row;
    bool published;
    bool access;
  };
  const Case cases[] = {
      {{"Button1_Caption", "Caption", "Button1", "String", "OK"}, true, true},
      {{"Color", "Color", "", "TColor", ""}, true, false},
      {{"Font_Style", "Font.Style", "", "TFontStyles", ""}, true, true},
      {{"", "Caption", "Button2", "String", ""}, false, false},
  };
  for (const Case& c : cases) table.AddPublished(c.row);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(IsPublishedRow(table, r), cases[r].published) << r;
    EXPECT_EQ(UsesAccessMethods(table, r), cases[r].access) << r;
  }
  // The insertion row takes no part.
  EXPECT_FALSE(IsPublishedRow(table, table.RowCount() - 1));
}

}  // namespace
}  // namespace pw

#include "generate/access_methods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

TEST(EmitAccessMethods, RowsInOrderTenLinesEach) {
  const PublishedProperty rows[] = {
      {"Button1_Caption", "Caption", "Button1", "String", "OK"},
      {"Font_Style", "Font.Style", "", "TFontStyles", "[]"},
      {"Color", "Color", "", "TColor", "clRed"},
  };
  CodeBlock block;
  const CodeText component = Identifier("TMyPanel", {"The component name"});
  for (const PublishedProperty& row : rows)
    if (UsesAccessMethods(row)) EmitAccessMethods(block, PublishedCode(row, 1, nullptr), component);
  const std::vector<std::string> expected{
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
  };
  EXPECT_EQ(block.Lines(), expected);
}

TEST(UsesAccessMethods, CompAPointInTheNameOrAnotherName) {
  struct Case {
    PublishPropData row;
    bool published;
    bool access;
  };
  const Case cases[] = {
      {{"Button1_Caption", "Caption", "Button1", "String", "OK"}, true, true},
      {{"Color", "Color", "", "TColor", ""}, true, false},
      {{"Font_Style", "Font.Style", "", "TFontStyles", ""}, true, true},
      // The component's own property renamed: "property Title;" would name nothing.
      {{"Title", "Caption", "", "TCaption", ""}, true, true},
      {{"", "Caption", "Button2", "String", ""}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsPublishedRow(c.row), c.published) << c.row.PropName;
    EXPECT_EQ(UsesAccessMethods(c.row), c.access) << c.row.PropName;
  }
  // The empty insertion row takes no part.
  EXPECT_FALSE(IsPublishedRow(PublishedProperty{}));
}

}  // namespace
}  // namespace pw

#include "publish/published_row_match.h"

#include <gtest/gtest.h>

#include <string>

#include "publish/catalogue_fixture.h"

namespace pw {
namespace {

using PublishedRowMatchTest = test::CatalogueFixture;

TEST_F(PublishedRowMatchTest, ARowMatchesAnObjectOfTheFormAndAPropertyOfItsClass) {
  struct Case {
    const char* name;
    std::string comp, prop;
    RowMatch expected;
  };
  const Case cases[] = {
      {"an object's property", "Button1", "Caption", RowMatch::kMatches},
      {"one the form gave no value", "Button2", "Hint", RowMatch::kMatches},
      {"the root's, as a panel's", "", "Font.Style", RowMatch::kMatches},
      {"no such object", "Button9", "Caption", RowMatch::kNoObject},
      {"names match exactly", "button1", "Caption", RowMatch::kNoObject},
      // Its rows name no component; one that names it would be an object it does not have.
      {"the root by the form's name", "Form1", "Caption", RowMatch::kNoObject},
      {"a pseudo node is no object", "Lines.Strings", "", RowMatch::kNoObject},
      {"no such property", "Label1", "Left", RowMatch::kNoProperty},
      {"properties match exactly", "Button1", "caption", RowMatch::kNoProperty},
      {"the root's class is never the form's", "", "Left", RowMatch::kNoProperty},
      {"a class the catalogue lacks", "Memo1", "Lines", RowMatch::kNoProperty},
      {"a row typed without a property", "", "", RowMatch::kNoProperty},
  };
  PublishedRowMatcher matcher(tree, context.Catalogue.get());
  for (const Case& c : cases) {
    PublishedProperty row{"Published", c.prop, c.comp, "T", ""};
    EXPECT_EQ(matcher.Match(row), c.expected) << c.name;
  }
  EXPECT_EQ(matcher.ObjectOf(""), root);
  EXPECT_EQ(matcher.ObjectOf("Button2"), button2);
}

TEST_F(PublishedRowMatchTest, TheFirstObjectOfANameInTreeOrderAndNoFormAtAll) {
  TreeNode* twin = tree.Add(label, "TButton:Button1", ObjectData("Button1", "TLabel", true));
  PublishedRowMatcher matcher(tree, context.Catalogue.get());
  EXPECT_EQ(matcher.ObjectOf("Button1"), button1);
  EXPECT_NE(matcher.ObjectOf("Button1"), twin);

  ComponentTree empty;
  PublishedRowMatcher none(empty, nullptr);
  EXPECT_EQ(none.Match({"Caption", "Caption", "", "TCaption", ""}), RowMatch::kNoForm);
  EXPECT_EQ(none.ObjectOf(""), nullptr);
}

}  // namespace
}  // namespace pw

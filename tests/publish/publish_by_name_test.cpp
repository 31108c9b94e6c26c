#include "publish/publish_by_name.h"

#include <gtest/gtest.h>

#include "publish/catalogue_fixture.h"
#include "publish/property_details_table.h"

namespace pw {
namespace {

using PublishByNameTest = test::CatalogueFixture;

TEST_F(PublishByNameTest, FindObjectNodeInTreeOrder) {
  tree.Add(memo1, "TButton:Label1", ObjectData("Label1", "TButton", true));  // after label
  struct Case {
    const char* name;
    const TreeNode* expected;
  };
  const Case cases[] = {
      {"", root},
      {"Form1", root},  // the root bears the form's name until the component is named
      {"Button2", button2},
      {"Label1", label},
      {"button2", nullptr},        // case counts
      {"Lines.Strings", nullptr},  // a pseudo node is no object
      {"Nothing", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(FindObjectNode(tree, c.name), c.expected) << c.name;
}

// The same record as Publish! with the node selected and the property's row current, and
// nothing selected.
TEST_F(PublishByNameTest, PublishPropDataByNameIsWhatPublishWouldAdd) {
  PropertyDetailsTable details(tree, context);
  struct Case {
    TreeNode* node;
    const char* property;
  };
  for (const Case& c : {Case{button1, "Caption"}, Case{button1, "Font.Style"},
                        Case{button2, "Caption"}, Case{root, "Color"}}) {
    SCOPED_TRACE(c.property);
    tree.Select(nullptr);
    std::optional<PublishPropData> data =
        PublishPropDataByName(tree, *c.node, c.property, context.Catalogue.get());
    ASSERT_TRUE(data);
    EXPECT_EQ(tree.Selected(), nullptr);
    PublishedTable byClick;
    tree.Select(c.node);
    int row = 0;
    while (details.Cell(0, row) != c.property) ++row;
    details.SetCurrentRow(row);
    byClick.PubPropBtnClick(tree, details);
    EXPECT_EQ(*data, byClick.Row(0));
  }
  EXPECT_EQ(PublishPropDataByName(tree, *button2, "Caption", context.Catalogue.get())->Value,
            "Cancel");
  // Names compare exactly; a class without the property has none.
  EXPECT_FALSE(PublishPropDataByName(tree, *button1, "caption", context.Catalogue.get()));
  EXPECT_FALSE(PublishPropDataByName(tree, *label, "Left", context.Catalogue.get()));
  // A class without a section has one empty row, which names no property.
  EXPECT_FALSE(PublishPropDataByName(tree, *memo1, "", context.Catalogue.get()));
}

}  // namespace
}  // namespace pw

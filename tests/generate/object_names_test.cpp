#include "generate/object_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation_fixture.h"

namespace pw {
namespace {

using ObjectNamesTest = test::GenerationFixture;

// An object stored without a name gets one of its class, as the designer gives them: the
// first number no other object bears, whatever the letter case of the others' names.
TEST_F(ObjectNamesTest, UnnamedObjectsGetTheDesignersNames) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  TreeNode* first = Object(root, "", "TLabel");
  TreeNode* named = Object(root, "LABEL2", "TLabel");
  TreeNode* panel = Object(root, "Panel1", "TPanel");
  TreeNode* nested = Object(panel, "", "TLabel");
  TreeNode* other = Object(root, "", "Gauge");
  TreeNode* button = Object(root, "", "TButton");
  TreeNode* lines = StringList(panel, "Lines.Strings", {{"a", vkNone}});
  const ObjectNames names(tree);
  struct Case {
    TreeNode* node;
    const char* expected;
  };
  const Case cases[] = {
      {root, ""},         {first, "Label1"}, {named, "LABEL2"},   {panel, "Panel1"},
      {nested, "Label3"}, {other, "Gauge1"}, {button, "Button1"}, {lines, "Lines.Strings"},
  };
  for (const Case& c : cases) EXPECT_EQ(names.Of(*c.node), c.expected) << c.expected;
}

}  // namespace
}  // namespace pw

// Binary values in the generated unit: each object's stream in the resource the unit links, read
// where the first of them stands in the class's order, or with the window where one needs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component_unit_fixture.h"
#include "generate/stored_data.h"

namespace pw::test {
namespace {

using namespace std::string_literals;

class StoredDataUnit : public ComponentUnitFixture {
 protected:
  TreeNode* WithBinary(TreeNode* node, const std::string& streamName, const std::string& bytes) {
    SetBinary(node->Data(), streamName, bytes);
    return node;
  }
  // The line's index; -1 when the unit lacks it.
  static int At(const Lines& lines, const std::string& line) {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
};

TEST_F(StoredDataUnit, EachObjectReadsItsStreamFromTheUnitsResource) {
  TreeNode* root = WithBinary(Object(nullptr, "", "TTMyPanel", {{"Color", "clRed", vkPlain}}),
                              "Icon.Data", "icon");
  TreeNode* image = WithBinary(
      Object(root, "Image1", "TImage", {{"Left", "8", vkPlain}, {"Stretch", "True", vkPlain}}),
      "Picture.Data", "\x07TBitmap\x01\x02"s);
  TreeNode* button = WithBinary(Object(root, "BitBtn1", "TBitBtn", {{"NumGlyphs", "2", vkPlain}}),
                                "Glyph.Data", "glyph");
  TreeNode* tree1 = WithBinary(Object(root, "Tree1", "TTreeView"), "Items.Data", "nodes");
  // A class the class file does not know: what it stores of itself reaches it all the same.
  TreeNode* chart = WithBinary(
      WithBinary(Object(root, "Chart1", "TThirdPartyChart"), "Series", "s1"), "Custom.Data", "c2");
  const Lines unit = Run(FormUnit("", ""));
  ASSERT_EQ(error, "");

  EXPECT_BLOCK(unit, "implementation", "{$R TMyPanel.res}");
  EXPECT_BLOCK(unit, "    procedure CreateWnd; override;",
               "    procedure ReadStoredData(Instance: TComponent; const ResName: string);");
  EXPECT_BLOCK(unit,
               "procedure TMyPanel.ReadStoredData(Instance: TComponent; const ResName: string);");
  EXPECT_BLOCK(unit, "  Kept := Instance.Name;",
               "  Data := TResourceStream.Create(HInstance, ResName, PChar(10)); { RT_RCDATA }",
               "  try", "    Data.ReadComponent(Instance);");
  // In the class's order, as the form's reading sets them: a glyph sets the number of glyphs.
  EXPECT_BLOCK(unit, "  Image1.Left := 8;", "  ReadStoredData(Image1, 'TMYPANEL_IMAGE1');",
               "  Image1.Stretch := True;");
  EXPECT_BLOCK(unit, "  ReadStoredData(BitBtn1, 'TMYPANEL_BITBTN1');", "  BitBtn1.NumGlyphs := 2;");
  // A tree's nodes need its window.
  EXPECT_GT(At(unit, "  ReadStoredData(Tree1, 'TMYPANEL_TREE1');"),
            At(unit, "  if FWindowFilled then Exit;"));
  EXPECT_GT(At(unit, "  ReadStoredData(Chart1, 'TMYPANEL_CHART1');"), -1);
  // The form's icon is no panel's.
  EXPECT_EQ(Show(unit).find("ICON"), std::string::npos);

  EXPECT_EQ(resource.fileName, "TMyPanel.res");
  bool ok = false;
  const std::vector<StoredResource> stored = ReadResourceFile(resource.bytes, ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(stored.size(), 4u);
  auto streamOf = [](const TreeNode* node) {
    std::vector<const BinaryValue*> values;
    for (const BinaryValue& value : *node->Data().Binary) values.push_back(&value);
    return ObjectStream(node->Data().ObjClass, node->Data().ObjName, values);
  };
  const std::vector<std::pair<std::string, const TreeNode*>> expected = {
      {"TMYPANEL_IMAGE1", image},
      {"TMYPANEL_BITBTN1", button},
      {"TMYPANEL_TREE1", tree1},
      {"TMYPANEL_CHART1", chart}};
  for (std::size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ(stored[i].name, expected[i].first);
    EXPECT_EQ(stored[i].bytes, streamOf(expected[i].second)) << stored[i].name;
  }
  // What reaches the component is not reported; the root's icon is.
  std::vector<std::string> reported;
  for (const ReportEntry& entry : report.Entries())
    if (entry.value.starts_with("(binary data"))
      reported.push_back(entry.object + "." + entry.property);
  EXPECT_EQ(reported, std::vector<std::string>{"Form1.Icon"});
}

TEST_F(StoredDataUnit, AUnitWithoutBinaryValuesLinksNoResource) {
  OneButtonTree();
  const Lines unit = Run(FormUnit("", ""));
  ASSERT_EQ(error, "");
  EXPECT_EQ(resource.fileName, "");
  EXPECT_EQ(Show(unit).find("ReadStoredData"), std::string::npos);
  EXPECT_EQ(Show(unit).find("{$R"), std::string::npos);
}

// A published picture is reached through its object; its value is the form's, read from the
// resource, so the constructor sets no default for it.
TEST_F(StoredDataUnit, APublishedBinaryPropertyHasAccessMethodsAndNoDefault) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  WithBinary(Object(root, "Image1", "TImage"), "Picture.Data", "pic");
  Publish("Logo", "TPicture", "(binary data, 3 bytes)", "Image1", "Picture");
  const Lines unit = Run(FormUnit("", ""));
  ASSERT_EQ(error, "");
  EXPECT_BLOCK(unit, "    property Logo : TPicture read getLogo write setLogo;");
  EXPECT_BLOCK(unit, "Image1.Picture := nv;");
  EXPECT_BLOCK(unit, "Result := Image1.Picture;");
  EXPECT_EQ(Show(unit).find("Logo :="), std::string::npos);
  EXPECT_GT(At(unit, "  ReadStoredData(Image1, 'TMYPANEL_IMAGE1');"), -1);
}

}  // namespace
}  // namespace pw::test

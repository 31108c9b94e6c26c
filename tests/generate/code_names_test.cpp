#include "generate/code_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generate/object_code.h"
#include "generation_fixture.h"
#include "platform/error.h"
#include "platform/text_file.h"

namespace pw {
namespace {

TEST(CodeNames, WhatStandsInCodeAsItIs) {
  struct Case {
    std::string text;
    bool identifier, qualified, plain;
  };
  const Case cases[] = {
      {"Button1", true, true, true},
      {"_x", true, true, true},
      {"Bouton_Ferm\xE9", true, true, true},
      {"Font.Style", false, true, true},
      {"Lines.Strings", false, true, true},
      {"", false, false, false},
      {"1st", false, false, false},
      {"Button 1", false, false, false},
      {"clBtn\nFace", false, false, false},
      {"a.", false, false, false},
      {".a", false, false, false},
      {"a..b", false, false, false},
      {"-11", false, false, true},
      {"+3", false, false, true},
      {"1.5", false, false, true},
      {"1e-04", false, false, true},
      {"1.7976931348623157e+308", false, false, true},
      {"$00FF00", false, false, true},
      {"$", false, false, false},
      {"1.", false, false, false},
      {"1e", false, false, false},
      {"[]", false, false, true},
      {"[ ]", false, false, true},
      {"[fsBold, fsItalic]", false, false, true},
      {"[0,1, 5]", false, false, true},
      {"[fsBold,]", false, false, false},
      {"[fsBold", false, false, false},
      {"[a b]", false, false, false},
      {"clRed or clBlue", false, false, false},
      {"'quoted'", false, false, false},
      {"1; Halt", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsIdentifier(c.text), c.identifier);
    EXPECT_EQ(IsQualifiedIdentifier(c.text), c.qualified);
    EXPECT_EQ(IsPlainValue(c.text), c.plain);
  }
}

const char* const kUnit =
    "unit Unit1;\n\ninterface\n\nuses\n  Forms;\n\ntype\n  TForm1 = class(TForm)\n  private\n"
    "  public\n  end;\n\nvar\n  Form1: TForm1;\n\nimplementation\n\n{$R *.DFM}\n\nend.\n";

class CodeNamesTest : public test::GenerationFixture {
 public:
  // For the cases' builders.
  using GenerationFixture::Collection;
  using GenerationFixture::Object;
  using GenerationFixture::Publish;
  using GenerationFixture::StringList;

 protected:
  CodeNamesTest() {
    context.FormClassName = "TForm1";
    context.FormObjectName = "Form1";
  }

  // The error of generating the tree, or "" when the unit was written.
  std::string Generate(const std::string& unitName = "MyPanel",
                       const std::string& componentName = "TMyPanel") {
    LoadCollectionItemClasses(tree, *context.Catalogue);
    const std::vector<PublishedProperty> rows = published.Rows();
    const std::vector<std::string> source = SplitLines(kUnit);
    GenerationInput input{
        source, unitName, componentName, "TForm1", "Form1", context.Catalogue.get(), tree, rows};
    LineList result;
    std::string className;
    try {
      GenerateComponentUnit(input, result, className);
    } catch (const Error& e) {
      return e.Message();
    }
    return "";
  }
};

// Every text the unit would take as it stands, from the form, the class file, the published
// table or the names typed: refused with what and where it is.
TEST_F(CodeNamesTest, TextsThatCannotStandInCodeAreRefused) {
  using Build = std::function<void(CodeNamesTest&, TreeNode * root)>;
  struct Case {
    const char* name;
    Build build;
    std::string error;
    std::string unitName = "MyPanel";
    std::string componentName = "TMyPanel";
  };
  const Case cases[] = {
      {"names, values and sets as forms have them",
       [](CodeNamesTest& t, TreeNode* root) {
         t.Object(root, "Bouton_Ferm\xE9", "TButton",
                  {{"Left", "-8", vkPlain}, {"Caption", "a'b\r\nc", vkQuoted}});
         t.Object(root, "Memo1", "TMemo");
         t.Collection(root, "Sections", {{{"Width", "1e-04", vkPlain}, {"Text", "x y", vkQuoted}}});
         t.Publish("Style", "TFontStyles", "[fsBold, fsItalic]", "", "Font.Style");
       },
       ""},
      {"an object name with a blank",
       [](CodeNamesTest& t, TreeNode* root) { t.Object(root, "Button 1", "TButton"); },
       "The object name 'Button 1' is not an identifier"},
      {"a class name with a blank, of an object without a name",
       [](CodeNamesTest& t, TreeNode* root) { t.Object(root, "", "T Timer"); },
       "The class name 'T Timer' is not an identifier"},
      {"a class name with a line break",
       [](CodeNamesTest& t, TreeNode* root) { t.Object(root, "Button1", "TBut\nton"); },
       "The class name 'TBut\nton' of Button1 is not an identifier"},
      {"an identifier value of a type written unquoted",
       [](CodeNamesTest& t, TreeNode* root) {
         t.Object(root, "Button1", "TButton", {{"Left", "8\r\n  Halt", vkQuoted}});
       },
       "Cannot write '8\r\n  Halt' unquoted: it is no number, name or set"},
      {"a list item of a numbers-only list",
       [](CodeNamesTest& t, TreeNode* root) {
         TreeNode* grid = t.Object(root, "Grid1", "TStringGrid");
         t.StringList(grid, "ColWidths", {{"64", vkPlain}, {"6 4", vkPlain}});
       },
       "Cannot write '6 4' unquoted: it is no number, name or set"},
      {"a list's name",
       [](CodeNamesTest& t, TreeNode* root) {
         TreeNode* memo = t.Object(root, "Memo1", "TMemo");
         t.StringList(memo, "Lines.Str ings", {{"a", vkQuoted}});
       },
       "The list 'Lines.Str ings' of Memo1 is not an identifier"},
      {"a property name of collection items",
       [](CodeNamesTest& t, TreeNode* root) {
         TreeNode* header = t.Object(root, "Header1", "THeaderControl");
         t.Collection(header, "Sections", {{{"Wid th", "5", vkPlain}}});
       },
       "The property 'Wid th' of the items of Header1.Sections is not an identifier"},
      {"a published name typed with a blank",
       [](CodeNamesTest& t, TreeNode*) { t.Publish("My Color", "TColor", "clRed", "", "Color"); },
       "The published name 'My Color' is not an identifier"},
      {"the type of a property with access methods",
       [](CodeNamesTest& t, TreeNode* root) {
         t.Object(root, "Button1", "TButton", {{"Caption", "OK", vkQuoted}});
         t.Publish("Button1_Caption", "", "OK", "Button1", "Caption");
       },
       "The type '' of Button1_Caption is not an identifier"},
      {"a default value of a type written unquoted",
       [](CodeNamesTest& t, TreeNode*) { t.Publish("Color", "TColor", "clRed;", "", "Color"); },
       "Cannot write 'clRed;' unquoted: it is no number, name or set"},
      {"no unit name", [](CodeNamesTest&, TreeNode*) {}, "The unit name '' is not an identifier",
       ""},
      {"a dotted unit name", [](CodeNamesTest&, TreeNode*) {}, "", "Vcl.MyPanel"},
      {"a component name with a point", [](CodeNamesTest&, TreeNode*) {},
       "The component name 'T.MyPanel' is not an identifier", "MyPanel", "T.MyPanel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree.Clear();
    published.Clear();
    TreeNode* root = Object(nullptr, "", "TTMyPanel");
    c.build(*this, root);
    EXPECT_EQ(Generate(c.unitName, c.componentName), c.error);
  }
}

}  // namespace
}  // namespace pw

#include "generate/code_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generate/component_unit.h"
#include "generate/object_code.h"
#include "generation_fixture.h"
#include "platform/error.h"
#include "platform/text_file.h"

namespace pw {
namespace {

using Check = std::function<CodeText(std::string_view)>;

// What a check gives: the text it let through, or "refused".
std::string Outcome(const Check& check, std::string_view text) {
  try {
    return check(text).Text();
  } catch (const Error&) {
    return "refused";
  }
}

struct Case {
  const char* text;
  bool passes;
};

void ExpectOutcomes(const Check& check, std::initializer_list<Case> cases) {
  for (const Case& c : cases)
    EXPECT_EQ(Outcome(check, c.text), c.passes ? c.text : "refused") << "'" << c.text << "'";
}

TEST(CodeText, IdentifiersAreOneWordOfLettersDigitsAndUnderscores) {
  ExpectOutcomes([](std::string_view t) { return Identifier(t, {"The name"}); },
                 {
                     {"Button1", true},
                     {"_x", true},
                     {"Private", true},  // a directive, not a reserved word
                     {"Gr\xC3\xB6\xC3\x9F"
                      "e",
                      true},
                     {"Bouton_Ferm\xE9", true},
                     {"\xE5\x90\x8D\xE5\x89\x8D", true},
                     {"", false},
                     {"1abc", false},
                     {"Ok;Halt", false},
                     {"a b", false},
                     {" a", false},
                     {"a ", false},
                     {"a\r\nb", false},
                     {"clBtn\nFace", false},
                     {"begin", false},
                     {"&begin", false},
                     {"Font.Style", false},
                     {"a{x}", false},
                     {"a-b", false},
                     {"x'", false},
                 });
  // Names that may be missing: the root's and those of objects the form left unnamed.
  EXPECT_EQ(Outcome([](std::string_view t) { return OptionalIdentifier(t, {"The name"}); }, ""),
            "");
  EXPECT_EQ(Outcome([](std::string_view t) { return OptionalIdentifier(t, {"The name"}); }, "a;"),
            "refused");
}

TEST(CodeText, QualifiedIdentifiersAndTypeNames) {
  ExpectOutcomes([](std::string_view t) { return QualifiedIdentifier(t, {"The name"}); },
                 {
                     {"Font.Style", true},
                     {"Lines", true},
                     {"Vcl.Forms.TForm", true},
                     {"Font.", false},
                     {".Style", false},
                     {"Font..Style", false},
                     {"Font. Style", false},
                     {"Font.end", false},
                     {"Font.Style;Halt", false},
                     {"Items[0]", false},
                 });
  ExpectOutcomes([](std::string_view t) { return TypeName(t, {"The type"}); },
                 {
                     {"Integer", true},
                     {"String", true},
                     {"Vcl.Graphics.TColor", true},
                     {"array of Integer", true},
                     {"array of string", true},
                     {"array of", false},
                     {"array  of Integer", false},
                     {"array of array of Integer", false},
                     {"Integer;", false},
                     {"Integer read x", false},
                     {" Integer", false},
                     {"set of TFontStyle", false},
                 });
}

TEST(CodeText, PlainValuesAreExactlyOneTokenOfTheirKind) {
  ExpectOutcomes([](std::string_view t) { return PlainValue(t, {"The value"}); },
                 {
                     {"", true},  // nothing to write
                     {"0", true},
                     {"-11", true},
                     {"+5", true},
                     {"$FF", true},
                     {"-$10", true},
                     {"1.5", true},
                     {"1e-04", true},
                     {"-2.5E+10", true},
                     {"1.7976931348623157e+308", true},
                     {"clRed", true},
                     {"True", true},
                     {"nil", true},
                     {"DataModule1.DataSource1", true},
                     {"[]", true},
                     {"[fsBold]", true},
                     {"[akLeft, akTop]", true},
                     {"[1, 3,#65]", true},
                     {"[ -1 ]", true},
                     {"[ ]", true},
                     {"#13", true},
                     {"#13#10#$41", true},
                     {"crDefault; DeleteFile('x.pas')", false},
                     {"'x'", false},
                     {"1 2", false},
                     {"1; Halt", false},
                     {"clRed or clBlue", false},
                     {"1e", false},
                     {"[a b]", false},
                     {"[fsBold,]", false},
                     {"- 5", false},
                     {"--5", false},
                     {"5-", false},
                     {"1.", false},
                     {"12abc", false},
                     {"1..5", false},
                     {"$", false},
                     {"#", false},
                     {"#$", false},
                     {"# 13", false},
                     {"nil nil", false},
                     {"begin", false},
                     {"[a;b]", false},
                     {"[a, ]", false},
                     {"[a", false},
                     {"a]", false},
                     {"[a][b]", false},
                     {"[a..b]", false},
                     {"[Font.Style]", false},
                     {"(1)", false},
                     {"clRed // x", false},
                     {"{x}", false},
                     {"(*x*)", false},
                     {"clRed{", false},
                     {"x := 1", false},
                     {"clRed\r\nHalt", false},
                     {" clRed", false},
                 });
}

TEST(CodeText, StringLiteralsAreQuotedWhateverTheyHold) {
  EXPECT_EQ(StringLiteral("x'; Halt; '").Text(), "'x''; Halt; '''");
  EXPECT_EQ(StringLiteral("'''").Text(), "''''''''");
  EXPECT_EQ(StringLiteral("a\r\n}").Text(), "'a'#13#10'}'");
  EXPECT_EQ(StringLiteral("").Text(), "''");
}

TEST(CodeText, MessagesNameWhatWasRefusedAndWhere) {
  struct MessageCase {
    std::function<void()> check;
    const char* message;
  };
  const MessageCase cases[] = {
      {[] { Identifier("Ok;Halt", {"The object name"}); },
       "The object name is not an identifier: Ok;Halt"},
      {[] { Identifier("", {"The component name"}); }, "The component name is empty"},
      {[] {
         Identifier("T;x", {"The class", "Ok"});
       },
       "The class of Ok is not an identifier: T;x"},
      {[] {
         PlainValue("crDefault; Halt", {"The value", "OkButton", "Cursor"});
       },
       "The value of OkButton.Cursor is not a single number, name or set: crDefault; Halt"},
      // The component's own properties have no object name.
      {[] {
         PlainValue("a b", {"The value", "", "Cursor"});
       },
       "The value of Cursor is not a single number, name or set: a b"},
      {[] {
         TypeName("x;", {"The Type cell", "published row 2"});
       },
       "The Type cell of published row 2 is not a type name: x;"},
      {[] {
         QualifiedIdentifier("a;b", {"The property name", "Ok"});
       },
       "The property name of Ok is not a qualified identifier: a;b"},
      // A form's text may hold anything, which the message shows without its control characters.
      {[] {
         PlainValue(std::string("\x1b[2J\0x", 6), {"The value", "Ok\n", "Cursor"});
       },
       "The value of Ok?.Cursor is not a single number, name or set: ?[2J?x"},
  };
  for (const MessageCase& c : cases) {
    try {
      c.check();
      ADD_FAILURE() << "not refused: " << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(CodeText, LinesFromConstantPatternsAndCheckedTexts) {
  CodeText name = Identifier("Button1", {"The object name"});
  EXPECT_EQ(CodeLine("  %s := %s.Create(Self);", name, Identifier("TButton", {"The class"})).Text(),
            "  Button1 := TButton.Create(Self);");
  EXPECT_EQ(CodeLine("  %s[%d] := %s;", name, 3, PlainValue("-1", {"The value"})).Text(),
            "  Button1[3] := -1;");
  EXPECT_EQ(CodeLine("end;").Text(), "end;");
}

const char* const kUnit =
    "unit Unit1;\n\ninterface\n\nuses\n  Forms;\n\ntype\n  TForm1 = class(TForm)\n  private\n"
    "  public\n  end;\n\nvar\n  Form1: TForm1;\n\nimplementation\n\n{$R *.DFM}\n\nend.\n";

class GeneratedCodeTest : public test::GenerationFixture {
 public:
  // For the cases' builders.
  using GenerationFixture::Collection;
  using GenerationFixture::Object;
  using GenerationFixture::Publish;
  using GenerationFixture::StringList;

 protected:
  GeneratedCodeTest() {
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
TEST_F(GeneratedCodeTest, TextsThatCannotStandInCodeAreRefused) {
  using Build = std::function<void(GeneratedCodeTest&, TreeNode * root)>;
  struct Case {
    const char* name;
    Build build;
    std::string error;
    std::string unitName = "MyPanel";
    std::string componentName = "TMyPanel";
  };
  const Case cases[] = {
      {"names, values and sets as forms have them",
       [](GeneratedCodeTest& t, TreeNode* root) {
         t.Object(root, "Bouton_Ferm\xE9", "TButton",
                  {{"Left", "-8", vkPlain}, {"Caption", "a'b\r\nc", vkQuoted}});
         t.Object(root, "Memo1", "TMemo");
         t.Collection(root, "Sections", {{{"Width", "1e-04", vkPlain}, {"Text", "x y", vkQuoted}}});
         t.Publish("Style", "TFontStyles", "[fsBold, fsItalic]", "", "Font.Style");
       },
       ""},
      {"an object name with a blank",
       [](GeneratedCodeTest& t, TreeNode* root) { t.Object(root, "Button 1", "TButton"); },
       "The object name is not an identifier: Button 1"},
      {"a class name with a blank, of an object without a name",
       [](GeneratedCodeTest& t, TreeNode* root) { t.Object(root, "", "T Timer"); },
       "The class of an object without a name is not an identifier: T Timer"},
      {"a class name with a line break",
       [](GeneratedCodeTest& t, TreeNode* root) { t.Object(root, "Button1", "TBut\nton"); },
       "The class of Button1 is not an identifier: TBut?ton"},
      {"an identifier value of a type written unquoted",
       [](GeneratedCodeTest& t, TreeNode* root) {
         t.Object(root, "Button1", "TButton", {{"Left", "8\r\n  Halt", vkQuoted}});
       },
       "The value of Button1.Left is not a single number, name or set: 8??  Halt"},
      {"a list item of a numbers-only list",
       [](GeneratedCodeTest& t, TreeNode* root) {
         TreeNode* grid = t.Object(root, "Grid1", "TStringGrid");
         t.StringList(grid, "ColWidths", {{"64", vkPlain}, {"6 4", vkPlain}});
       },
       "The value of Grid1.ColWidths[1] is not a single number, name or set: 6 4"},
      {"a list's name",
       [](GeneratedCodeTest& t, TreeNode* root) {
         TreeNode* memo = t.Object(root, "Memo1", "TMemo");
         t.StringList(memo, "Lines.Str ings", {{"a", vkQuoted}});
       },
       "The property name of Memo1 is not a qualified identifier: Lines.Str ings"},
      {"a property name of collection items",
       [](GeneratedCodeTest& t, TreeNode* root) {
         TreeNode* header = t.Object(root, "Header1", "THeaderControl");
         t.Collection(header, "Sections", {{{"Wid th", "5", vkPlain}}});
       },
       "The property name of Header1.Sections[0] is not a qualified identifier: Wid th"},
      {"a published name typed with a blank",
       [](GeneratedCodeTest& t, TreeNode*) {
         t.Publish("My Color", "TColor", "clRed", "", "Color");
       },
       "The Property Name cell of published row 1 is not an identifier: My Color"},
      {"the type of a property with access methods",
       [](GeneratedCodeTest& t, TreeNode* root) {
         t.Object(root, "Button1", "TButton", {{"Caption", "OK", vkQuoted}});
         t.Publish("Button1_Caption", "", "OK", "Button1", "Caption");
       },
       "The Type cell of published row 1 is empty"},
      {"a default value of a type written unquoted",
       [](GeneratedCodeTest& t, TreeNode*) { t.Publish("Color", "TColor", "clRed;", "", "Color"); },
       "The Value cell of published row 1 is not a single number, name or set: clRed;"},
      {"no unit name", [](GeneratedCodeTest&, TreeNode*) {}, "The unit name is empty", ""},
      {"a dotted unit name", [](GeneratedCodeTest&, TreeNode*) {}, "", "Vcl.MyPanel"},
      {"a component name with a point", [](GeneratedCodeTest&, TreeNode*) {},
       "The component name is not an identifier: T.MyPanel", "MyPanel", "T.MyPanel"},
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

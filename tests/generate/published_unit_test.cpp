// Published rows in the generated unit: their declarations with defaults that follow what the
// constructor sets, their default values set last in the constructor, the empty values stored
// by name, and the members held until the window is made.
#include <gtest/gtest.h>

#include <string>

#include "component_unit_fixture.h"

namespace pw {
namespace {

using test::FormUnit;
using test::Lines;

class PublishedUnitTest : public test::ComponentUnitFixture {};

TEST_F(PublishedUnitTest, PublishedRowsDeclaredDefaultedAndAccessed) {
  OneButtonTree();
  Publish("Font_Style", "TFontStyles", "[]", "", "Font.Style");
  Publish("Button1_Hint", "String", "", "Button1", "Hint");
  Publish("Button1_Left", "Integer", "", "Button1", "Left");
  Lines result = Run(FormUnit("    Button1: TButton;\n", ""));
  ASSERT_EQ(error, "");
  EXPECT_BLOCK(
      result, "    {declare property access methods}",
      "    procedure setFont_Style( nv: TFontStyles);", "    function getFont_Style: TFontStyles;",
      "    procedure setButton1_Hint( nv: String);", "    function getButton1_Hint: String;",
      "    procedure setButton1_Left( nv: Integer);", "    function getButton1_Left: Integer;",
      "    procedure CreateWnd; override;");
  EXPECT_BLOCK(
      result, "    {published properties }",
      "    property Font_Style : TFontStyles read getFont_Style write setFont_Style default [];",
      "    property Button1_Hint : String read getButton1_Hint write setButton1_Hint;",
      "    property Button1_Left : Integer read getButton1_Left write setButton1_Left default 8;",
      "  end;");
  // An empty plain value has no source text, and the form's value stays; an empty string is ''.
  EXPECT_BLOCK(result, "{ set published properties' default values }", "Font_Style := [];",
               "Button1_Hint := '';", "end; {Create}");
  EXPECT_BLOCK(result, "procedure TMyPanel.setFont_Style( nv: TFontStyles); {write method} ",
               "begin", "Font.Style := nv;", "end;");
}

// The form's title is no caption of the component; published, the root's Caption is an
// ordinary published text with the form's value as its default.
TEST_F(PublishedUnitTest, PublishedRootCaptionIsAnOrdinaryText) {
  Object(nullptr, "", "TTMyPanel", {{"Caption", "Title", vkQuoted}});
  Lines plain = Run(FormUnit("", ""));
  ASSERT_EQ(error, "");
  EXPECT_NO_LINE(plain, "  Caption := 'Title';");
  Publish("Caption", "TCaption", "Title", "", "Caption");
  Lines published = Run(FormUnit("", ""));
  EXPECT_NO_LINE(published, "  Caption := 'Title';");
  EXPECT_BLOCK(published, "    property Caption;");
  EXPECT_BLOCK(published, "{ set published properties' default values }", "Caption := 'Title';",
               "end; {Create}");
}

// The root's published client size, set in the constructor, is set as its size: setting the
// client size reads the client area, which in the VCL needs a window a control without a
// parent cannot have.
TEST_F(PublishedUnitTest, PublishedRootClientSizeIsSetAsTheSize) {
  Object(nullptr, "", "TTMyPanel", {{"ClientHeight", "97", vkPlain}});
  Publish("ClientHeight", "Integer", "97", "", "ClientHeight");
  Lines result = Run(FormUnit("", ""));
  ASSERT_EQ(error, "");
  EXPECT_BLOCK(result, "    property ClientHeight default 97;");
  EXPECT_BLOCK(result, "{ set published properties' default values }", "Height := 97;",
               "end; {Create}");
  EXPECT_NO_LINE(result, "ClientHeight := 97;");
}

// A font published beside the flag that takes it from the parent is stored only while the flag
// is off, as the control stores its own: read back, it would clear the flag again.
TEST_F(PublishedUnitTest, FontBesideParentFontIsStoredOnlyWhileTheFlagIsOff) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel", {{"Font.Style", "[fsBold]", vkPlain}});
  Object(root, "Button1", "TButton", {{"Caption", "OK", vkQuoted}});
  Publish("Font_Style", "TFontStyles", "", "", "Font.Style");
  Publish("ParentFont", "Boolean", "", "", "ParentFont");
  Publish("Button1_Font_Color", "TColor", "", "Button1", "Font.Color");
  Publish("Button1_ParentFont", "Boolean", "", "Button1", "ParentFont");
  Publish("Button1_Caption", "TCaption", "", "Button1", "Caption");
  Lines result = Run(FormUnit("    Button1: TButton;\n", ""));
  ASSERT_EQ(error, "");
  EXPECT_BLOCK(result, "    procedure setFont_Style( nv: TFontStyles);",
               "    function getFont_Style: TFontStyles;",
               "    function storesFont_Style: Boolean;");
  EXPECT_BLOCK(
      result,
      "    property Font_Style : TFontStyles read getFont_Style write setFont_Style stored "
      "storesFont_Style default [fsBold];",
      "    property ParentFont default False;");
  EXPECT_BLOCK(result,
               "function TMyPanel.storesFont_Style:Boolean; {stored while not taken from "
               "the parent} ",
               "begin", "Result := not ParentFont;", "end;");
  EXPECT_BLOCK(result, "Result := not Button1.ParentFont;");
  // Without such a flag beside it a value is stored as its declaration says.
  EXPECT_BLOCK(result,
               "    property Button1_Caption : TCaption read getButton1_Caption write "
               "setButton1_Caption;");
}

// A list box's items and index need its window in the VCL: the component holds them, as the
// constructor and its user set them, until CreateWnd first runs, and passes them on once, the
// index only where the list has it.
TEST_F(PublishedUnitTest, MembersThatNeedTheWindowAreHeldUntilItIsMade) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  TreeNode* list = Object(root, "List1", "TListBox", {{"ItemIndex", "1", vkPlain}});
  StringList(list, "Items.Strings", {{"a", vkNone}, {"b", vkNone}});
  Publish("List1_Items", "TStrings", "Items.Strings", "List1", "Items");
  Publish("List1_ItemIndex", "Integer", "1", "List1", "ItemIndex");
  Lines result = Run(FormUnit("    List1: TListBox;\n", ""));
  ASSERT_EQ(error, "");
  EXPECT_BLOCK(result, "  private", "    FWindowFilled: Boolean;", "    FList1_Items: TStrings;",
               "    FList1_ItemIndex: Integer;", "    {declare property access methods}");
  EXPECT_BLOCK(result, "      constructor Create(AOwner:TComponent);override;",
               "      destructor Destroy; override;");
  EXPECT_BLOCK(result,
               "    property List1_ItemIndex : Integer read getList1_ItemIndex write "
               "setList1_ItemIndex default 1;");
  EXPECT_BLOCK(
      result, "inherited CreateWnd; {Call inherited first}",
      "  { what needs the window is set when the first is made: one made anew keeps it }",
      "  if FWindowFilled then Exit;", "  FWindowFilled := True;",
      "  {set property Items.Strings of List1 }", "  List1.Items := FList1_Items;",
      "  if FList1_ItemIndex < List1.Items.Count then List1.ItemIndex := FList1_ItemIndex;",
      "end;");
  EXPECT_BLOCK(result, "inherited Create(AOwner); {call inherited creator first }",
               "  FList1_Items := TStringList.Create;");
  EXPECT_BLOCK(result, " {setting properties for component List1 }", "  List1_ItemIndex := 1;",
               "  {set property Items.Strings of List1 }", "  List1_Items.Clear;",
               "  List1_Items.Add('a');", "  List1_Items.Add('b');");
  EXPECT_BLOCK(result, "destructor TMyPanel.Destroy;", "begin", "  FList1_Items.Free;",
               "  inherited Destroy;", "end;");
  EXPECT_BLOCK(result, "procedure TMyPanel.setList1_Items( nv: TStrings); {write method} ", "begin",
               "if FWindowFilled then List1.Items := nv else FList1_Items.Assign(nv);", "end;", "",
               "function TMyPanel.getList1_Items:TStrings; {read method} ", "begin",
               "if FWindowFilled then Result := List1.Items else Result := FList1_Items;");
  // Until then the index reads as the window will show it: -1 where the list lacks it.
  EXPECT_BLOCK(result, "if FWindowFilled then List1.ItemIndex := nv else FList1_ItemIndex := nv;",
               "end;", "", "function TMyPanel.getList1_ItemIndex:Integer; {read method} ", "begin",
               "if FWindowFilled then Result := List1.ItemIndex else if FList1_ItemIndex < "
               "FList1_Items.Count then Result := FList1_ItemIndex else Result := -1;");
  for (const std::string& line : result)
    EXPECT_FALSE(line.starts_with("  List1.Items.") || line.starts_with("  List1.ItemIndex := 1"))
        << line;
}

// The empty values the designer leaves out where the constructor sets others are stored by
// name; in Free Pascal's own modes the methods are handed over as @Method.
TEST_F(PublishedUnitTest, EmptyValuesStoredByName) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel", {{"Caption", "Title", vkQuoted}});
  TreeNode* header = Object(root, "Header1", "THeaderControl");
  Collection(header, "Sections", {{{"Width", "64", vkPlain}}});
  Object(root, "Button1", "TButton", {{"Caption", "OK", vkQuoted}});
  Publish("Caption", "TCaption", "Title", "", "Caption");
  Publish("Header1_Sections", "THeaderSections", "Sections", "Header1", "Sections");
  Publish("Button1_Hint", "String", "", "Button1", "Hint");
  for (const char* mode : {"", "{$mode objfpc}\n"}) {
    SCOPED_TRACE(mode);
    std::string at = *mode ? "@" : "";
    Lines result = Run(mode + FormUnit("", ""));
    ASSERT_EQ(error, "");
    EXPECT_BLOCK(result, "    procedure CreateWnd; override;",
                 "    procedure ReadEmptyValues(Reader: TReader);",
                 "    procedure WriteEmptyValues(Writer: TWriter);",
                 "    procedure DefineProperties(Filer: TFiler); override;");
    EXPECT_BLOCK(result, "procedure TMyPanel.DefineProperties(Filer: TFiler);", "begin",
                 "  inherited DefineProperties(Filer);",
                 "  Filer.DefineProperty('EmptyValues', " + at + "ReadEmptyValues, " + at +
                     "WriteEmptyValues,",
                 "    (Caption = '') or", "    (Header1_Sections.Count = 0));", "end;", "",
                 "procedure TMyPanel.WriteEmptyValues(Writer: TWriter);", "begin",
                 "  Writer.WriteListBegin;",
                 "  if Caption = '' then Writer.WriteString('Caption');",
                 "  if Header1_Sections.Count = 0 then Writer.WriteString('Header1_Sections');",
                 "  Writer.WriteListEnd;", "end;", "",
                 "procedure TMyPanel.ReadEmptyValues(Reader: TReader);", "var", "  Empty: string;",
                 "begin", "  Reader.ReadListBegin;", "  while not Reader.EndOfList do", "  begin",
                 "    Empty := Reader.ReadString;", "    if Empty = 'Caption' then Caption := '';",
                 "    if Empty = 'Header1_Sections' then Header1_Sections.Clear;", "  end;",
                 "  Reader.ReadListEnd;", "end;");
    // Nothing needs the window: CreateWnd sets nothing once.
    EXPECT_NO_LINE(result, "  if FWindowFilled then Exit;");
    EXPECT_NO_LINE(result, "  FWindowFilled: Boolean;");
  }
}

// A published event's default handler is wired with the others, behind everything that is
// set, and only where its user gave none; Free Pascal's own modes take @Method.
TEST_F(PublishedUnitTest, PublishedEventsAreWiredWithTheHandlers) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  Object(root, "Group1", "TRadioGroup");
  Publish("Group1_OnClick", "TNotifyEvent", "Group1Click", "Group1", "OnClick");
  for (const char* mode : {"", "{$mode objfpc}\n"}) {
    SCOPED_TRACE(mode);
    std::string at = *mode ? "@" : "";
    Lines result = Run(mode + FormUnit("", ""));
    ASSERT_EQ(error, "");
    EXPECT_BLOCK(result, "  FWindowFilled := True;", "",
                 " {wiring event handlers, now that everything is set }",
                 "  if not Assigned(Group1.OnClick) then Group1.OnClick := " + at + "Group1Click;",
                 "end;");
    EXPECT_BLOCK(result, "{ set published properties' default values }", "end; {Create}");
    EXPECT_BLOCK(result,
                 "    property Group1_OnClick : TNotifyEvent read getGroup1_OnClick write "
                 "setGroup1_OnClick;");
  }
}

}  // namespace
}  // namespace pw

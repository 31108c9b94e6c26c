#include "generate/published_streaming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation_fixture.h"

namespace pw {
namespace {

class PublishedStreamingTest : public test::GenerationFixture {
 protected:
  // A form with one object of each kind the rows below publish from.
  void SampleForm() {
    TreeNode* root = Object(nullptr, "", "TTMyPanel",
                            {{"Color", "clBtnFace", vkPlain},
                             {"Caption", "Title", vkQuoted},
                             {"Font.Style", "[fsBold]", vkPlain}});
    Object(root, "Button1", "TButton",
           {{"Caption", "OK", vkQuoted}, {"Left", "8", vkPlain}, {"Hint", "", vkQuoted}});
    Object(root, "Edit1", "TEdit", {{"PasswordChar", "*", vkQuoted}});
    Object(root, "Picker1", "TDateTimePicker", {{"Date", "45000.5", vkPlain}});
    Object(root, "Label1", "TLabel", {{"FocusControl", "Edit1", vkPlain}});
    TreeNode* filled = Object(root, "List1", "TListBox", {{"ItemIndex", "1", vkPlain}});
    StringList(filled, "Items.Strings", {{"a", vkNone}, {"b", vkNone}});
    TreeNode* empty = Object(root, "List2", "TListBox");
    StringList(empty, "Items.Strings", {});
    TreeNode* header = Object(root, "Header1", "THeaderControl");
    Collection(header, "Sections", {{{"Width", "64", vkPlain}}});
    TreeNode* bare = Object(root, "Header2", "THeaderControl");
    Collection(bare, "Sections", {});
    Object(root, "Group1", "TRadioGroup", {{"OnClick", "grpClick", vkPlain}});
  }
};

// What the declaration says and what the component stores follow what the constructor sets:
// the row's value, else the form's; the writer stores an ordinal unless it equals the declared
// default, and leaves out empty texts, lists and collections, zero numbers and nil references.
TEST_F(PublishedStreamingTest, DefaultsAndEmptyValuesFollowWhatTheConstructorSets) {
  SampleForm();
  struct Case {
    PublishedProperty row;
    std::string defaultClause;
    std::string emptyTest;
    std::string emptyStatement;
  };
  const Case cases[] = {
      // The inherited default may differ from the constructor's value: declared anew.
      {{"Color", "Color", "", "TColor", "clBtnFace"}, " default clBtnFace", "", ""},
      {{"Tag", "Tag", "", "Integer", "-2147483648"}, " nodefault", "", ""},
      {{"Tag", "Tag", "", "Integer", ""}, "", "", ""},
      // A new property without a default clause is stored whatever its value.
      {{"Button1_Tag", "Tag", "Button1", "Integer", "-2147483648"}, "", "", ""},
      {{"Button1_Left", "Left", "Button1", "Integer", ""}, " default 8", "", ""},
      {{"Button1_Left", "Left", "Button1", "Integer", "12"}, " default 12", "", ""},
      {{"Button1_Default", "Default", "Button1", "Boolean", "True"}, " default True", "", ""},
      {{"Font_Style", "Font.Style", "", "TFontStyles", "[fsBold]"}, " default [fsBold]", "", ""},
      {{"Font_Style", "Font.Style", "", "TFontStyles", "[]"}, " default []", "", ""},
      // Setting the font clears ParentFont, which a form's root never stores; where the form
      // sets no font the flag stays as the class declares it.
      {{"ParentFont", "ParentFont", "", "Boolean", ""}, " default False", "", ""},
      {{"ParentFont", "ParentFont", "", "Boolean", "True"}, " default True", "", ""},
      {{"Button1_ParentFont", "ParentFont", "Button1", "Boolean", ""}, "", "", ""},
      {{"Font_Charset", "Font.Charset", "", "TFontCharset", "DEFAULT_CHARSET"},
       " default DEFAULT_CHARSET",
       "",
       ""},
      {{"Edit1_PasswordChar", "PasswordChar", "Edit1", "Char", ""}, " default '*'", "", ""},
      // Texts: an empty one is never stored.
      {{"Button1_Caption", "Caption", "Button1", "TCaption", "OK"},
       "",
       "Button1_Caption = ''",
       "Button1_Caption := ''"},
      {{"Caption", "Caption", "", "TCaption", "Title"}, "", "Caption = ''", "Caption := ''"},
      {{"Button1_Hint", "Hint", "Button1", "String", ""}, "", "", ""},
      // Floating-point numbers: zero is never stored.
      {{"Picker1_Date", "Date", "Picker1", "TDateTime", ""},
       "",
       "Picker1_Date = 0",
       "Picker1_Date := 0"},
      {{"Picker1_Date", "Date", "Picker1", "TDateTime", "0"}, "", "", ""},
      {{"Button1_Ratio", "Ratio", "Button1", "Double", "0.5"},
       "",
       "Button1_Ratio = 0",
       "Button1_Ratio := 0"},
      // References: nil is never stored.
      {{"Label1_FocusControl", "FocusControl", "Label1", "TWinControl", ""},
       "",
       "Label1_FocusControl = nil",
       "Label1_FocusControl := nil"},
      {{"Label1_FocusControl", "FocusControl", "Label1", "TWinControl", "nil"}, "", "", ""},
      {{"Label1_FocusControl", "FocusControl", "Label1", "TWinControl", "Other.Edit1"},
       "",
       "Label1_FocusControl = nil",
       "Label1_FocusControl := nil"},
      // Lists and collections the form fills; reading no items leaves them as they were.
      {{"List1_Items", "Items", "List1", "TStrings", "Items.Strings"},
       "",
       "List1_Items.Count = 0",
       "List1_Items.Clear"},
      {{"List2_Items", "Items", "List2", "TStrings", "Items.Strings"}, "", "", ""},
      {{"Header1_Sections", "Sections", "Header1", "THeaderSections", "Sections"},
       "",
       "Header1_Sections.Count = 0",
       "Header1_Sections.Clear"},
      {{"Header2_Sections", "Sections", "Header2", "THeaderSections", "Sections"}, "", "", ""},
      // What is neither: an identifier that names no constant, a handler, a picture.
      {{"Button1_Kind", "Kind", "Button1", "TKind", "SomeKind"}, "", "", ""},
      {{"Group1_OnClick", "OnClick", "Group1", "TNotifyEvent", "grpClick"}, "", "", ""},
      {{"Button1_Glyph", "Glyph", "Button1", "TNoSource", "x"}, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.PublishedName + " = " + c.row.Value);
    PublishedStreaming s = StreamingOf(c.row, tree, context.Catalogue.get());
    EXPECT_EQ(s.defaultClause.Text(), c.defaultClause);
    EXPECT_EQ(s.emptyTest.Text(), c.emptyTest);
    EXPECT_EQ(s.emptyStatement.Text(), c.emptyStatement);
  }
}

// A member that needs its control's window in the VCL is held by the component, in a field
// named after the published property, when the constructor sets it; one it never sets is
// passed on as it stands.
TEST_F(PublishedStreamingTest, MembersThatNeedTheWindowAreHeldWhereTheConstructorSetsThem) {
  SampleForm();
  struct Case {
    PublishedProperty row;
    std::string heldIn;
    bool heldList;
  };
  const Case cases[] = {
      {{"List1_Items", "Items", "List1", "TStrings", "Items.Strings"}, "FList1_Items", true},
      {{"List1_ItemIndex", "ItemIndex", "List1", "Integer", ""}, "FList1_ItemIndex", false},
      {{"Pick", "ItemIndex", "List2", "Integer", "0"}, "FPick", false},
      {{"List2_Items", "Items", "List2", "TStrings", "Items.Strings"}, "", false},
      {{"List2_ItemIndex", "ItemIndex", "List2", "Integer", ""}, "", false},
      {{"Header1_Sections", "Sections", "Header1", "THeaderSections", "Sections"}, "", false},
  };
  std::vector<PublishedProperty> rows;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.PublishedName);
    PublishedStreaming s = StreamingOf(c.row, tree, context.Catalogue.get());
    EXPECT_EQ(s.heldIn.Text(), c.heldIn);
    EXPECT_EQ(s.heldList, c.heldList);
    rows.push_back(c.row);
  }
  rows.push_back({});  // the insertion row counts for nothing
  PublishedStreams streams(rows, tree, context.Catalogue.get());
  EXPECT_TRUE(streams.HoldsLists());
  // A held index fits the held list of its object; one beside a list the component does not
  // hold fits nothing of its own.
  EXPECT_EQ(streams.Of(1).fitsIn.Text(), "FList1_Items");
  EXPECT_EQ(streams.Of(0).fitsIn.Text(), "");
  EXPECT_EQ(streams.Of(2).fitsIn.Text(), "");
  EXPECT_EQ(streams.HeldMembers(),
            (std::unordered_map<std::string, std::string>{{"LIST1.ITEMS", "List1_Items"},
                                                          {"LIST1.ITEMINDEX", "List1_ItemIndex"},
                                                          {"LIST2.ITEMINDEX", "Pick"}}));
  CodeBlock fields;
  streams.DeclareFields(fields);
  EXPECT_EQ(fields.Lines(),
            (std::vector<std::string>{"  FList1_Items: TStrings;", "  FList1_ItemIndex: Integer;",
                                      "  FPick: Integer;"}));
}

}  // namespace
}  // namespace pw

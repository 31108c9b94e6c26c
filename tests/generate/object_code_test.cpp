#include "generate/object_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "generate/format_value.h"
#include "generate/generation_report.h"
#include "generation_fixture.h"
#include "platform/error.h"
#include "platform/work_progress.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;

// What a walk gave: the three blocks, the stored resources, the report and the error it
// raised, if any.
struct Emitted {
  Lines constructorBody;
  Lines createWndBody;
  Lines handlerBody;
  Lines resources;  // name=bytes
  Lines report;     // kind object|property=value
  std::string error;
};

void ExpectSame(const Emitted& shared, const Emitted& alone) {
  EXPECT_EQ(shared.error, alone.error);
  EXPECT_EQ(shared.constructorBody, alone.constructorBody);
  EXPECT_EQ(shared.createWndBody, alone.createWndBody);
  EXPECT_EQ(shared.handlerBody, alone.handlerBody);
  EXPECT_EQ(shared.resources, alone.resources);
  EXPECT_EQ(shared.report, alone.report);
}

class ObjectCodeTest : public test::GenerationFixture {
 protected:
  // The walk from the root, on threads threads in ranges of range objects; carrying binary
  // values for the component carry when it is not empty; the constructor's lines behind
  // indent.
  Emitted Emit(unsigned threads, std::size_t range, bool addressedHandlers = false,
               const std::unordered_map<std::string, std::string>& held = {},
               const std::string& carry = {}, WorkProgress* progress = nullptr,
               const std::string& indent = {}) {
    CodeBlock constructorCode(indent);
    CodeBlock createWndCode;
    CodeBlock handlerCode;
    GenerationReport report;
    ObjectCodeEmitter emitter(tree, context.Catalogue.get(), &report, addressedHandlers);
    emitter.HoldMembers(held);
    emitter.UseThreads(threads, range);
    if (!carry.empty()) emitter.CarryBinaryData(carry);
    if (progress) emitter.ReportProgress(*progress);
    Emitted out;
    try {
      emitter.EmitObjectCode(constructorCode, createWndCode, handlerCode, tree.First(), CodeText(),
                             true);
    } catch (const Error& e) {
      out.error = e.Message();
    }
    out.constructorBody = constructorCode.Lines();
    out.createWndBody = createWndCode.Lines();
    out.handlerBody = handlerCode.Lines();
    for (const StoredResource& stored : emitter.StoredResources())
      out.resources.push_back(stored.name + "=" + stored.bytes);
    for (const ReportEntry& e : report.Entries())
      out.report.push_back(std::string(OmissionName(e.what)) + " " + e.object + "|" + e.property +
                           "=" + e.value);
    return out;
  }

  // Emits from the root into a constructor body, a CreateWnd body and the handlers' block; the
  // walk shared out among threads object by object gives the same.
  void EmitAll(bool addressedHandlers = false,
               std::unordered_map<std::string, std::string> held = {}) {
    LoadCollectionItemClasses(tree, *context.Catalogue);
    Emitted alone = Emit(1, ObjectCodeEmitter::kRangeObjects, addressedHandlers, held);
    ExpectSame(Emit(3, 1, addressedHandlers, held), alone);
    EXPECT_EQ(alone.error, "");
    constructorBody = alone.constructorBody;
    createWndBody = alone.createWndBody;
    handlerBody = alone.handlerBody;
  }

  Lines constructorBody;
  Lines createWndBody;
  Lines handlerBody;
};

// The root gets no bevel and no name as its caption, paints its own colour as a form does
// (a themed panel paints its parent's), does not take the form's title, and takes the form's
// client size as its size.
TEST_F(ObjectCodeTest, WalkCreatesInsertsAndAssignsDepthFirst) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel",
                          {{"Caption", "Hello", vkQuoted},
                           {"Color", "clBtnFace", vkQuoted},
                           {"ClientHeight", "120", vkPlain}});
  TreeNode* panel = Object(root, "Panel1", "TPanel", {{"Caption", "Top", vkQuoted}});
  Object(panel, "Button1", "TButton", {{"Caption", "it's", vkQuoted}, {"Left", "8", vkPlain}});
  Object(root, "Timer1", "TTimer", {{"Interval", "500", vkPlain}});
  TreeNode* menu = Object(root, "MainMenu1", "TMainMenu");
  TreeNode* file = Object(menu, "File1", "TMenuItem", {{"Caption", "File", vkQuoted}});
  Object(file, "Open1", "TMenuItem");
  TreeNode* actions = Object(root, "ActionList1", "TActionList");
  Object(actions, "Action1", "TAction", {{"Caption", "Go", vkQuoted}});
  EmitAll();
  const Lines expected{
      "",
      " {setting properties for component  }",
      "  ControlStyle := ControlStyle - [csSetCaption];",
      "  BevelOuter := bvNone;",
      "  ParentBackground := False;",
      "  Height := 120;",
      "  Color := clBtnFace;",
      "",
      "  { Create Panel1 }",
      "  Panel1 := TPanel.Create(Self);",
      "  Panel1.Name := 'Panel1';",
      "  InsertControl( Panel1 );",
      "",
      " {setting properties for component Panel1 }",
      "  Panel1.Caption := 'Top';",
      "",
      "  { Create Button1 }",
      "  Button1 := TButton.Create(Self);",
      "  Button1.Name := 'Button1';",
      "  Panel1.InsertControl( Button1 );",
      "",
      " {setting properties for component Button1 }",
      "  Button1.Caption := 'it''s';",
      "  Button1.Left := 8;",
      "",
      "  { Create Timer1 }",
      "  Timer1 := TTimer.Create(Self);",
      "  Timer1.Name := 'Timer1';",
      "",
      " {setting properties for component Timer1 }",
      "  Timer1.Interval := 500;",
      "",
      "  { Create MainMenu1 }",
      "  MainMenu1 := TMainMenu.Create(Self);",
      "  MainMenu1.Name := 'MainMenu1';",
      "",
      " {setting properties for component MainMenu1 }",
      "",
      "  { Create File1 }",
      "  File1 := TMenuItem.Create(Self);",
      "  File1.Name := 'File1';",
      "  MainMenu1.Items.Add( File1 );",
      "",
      " {setting properties for component File1 }",
      "  File1.Caption := 'File';",
      "",
      "  { Create Open1 }",
      "  Open1 := TMenuItem.Create(Self);",
      "  Open1.Name := 'Open1';",
      "  File1.Add( Open1 );",
      "",
      " {setting properties for component Open1 }",
      "  Open1.Caption := '';",
      "",
      "  { Create ActionList1 }",
      "  ActionList1 := TActionList.Create(Self);",
      "  ActionList1.Name := 'ActionList1';",
      "",
      " {setting properties for component ActionList1 }",
      "",
      "  { Create Action1 }",
      "  Action1 := TAction.Create(Self);",
      "  Action1.Name := 'Action1';",
      "",
      " {setting properties for component Action1 }",
      "  Action1.Caption := 'Go';",
  };
  EXPECT_EQ(constructorBody, expected);
  EXPECT_TRUE(createWndBody.empty());
}

// Which objects are still to come is found when the first value could name one: objects
// written before it count as made, whatever their names' letter case.
TEST_F(ObjectCodeTest, ReferencesMetOnlyAfterSomeObjectsWereWritten) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  Object(root, "Edit1", "TEdit", {{"Width", "80", vkPlain}});
  Object(root, "Label1", "TLabel", {{"FocusControl", "EDIT1", vkQuoted}});
  Object(root, "Label2", "TLabel", {{"FocusControl", "edit3", vkQuoted}});
  Object(root, "Label3", "TLabel", {{"FocusControl", "Label2", vkQuoted}});
  Object(root, "Edit3", "TEdit", {{"Width", "80", vkPlain}});
  EmitAll();
  const Lines tail(constructorBody.end() - 2, constructorBody.end());
  EXPECT_EQ(tail, (Lines{" {setting properties that refer to objects created later }",
                         "  Label2.FocusControl := edit3;"}));
  for (const char* line : {"  Label1.FocusControl := EDIT1;", "  Label3.FocusControl := Label2;"})
    EXPECT_NE(std::find(constructorBody.begin(), constructorBody.end() - 2, line),
              constructorBody.end() - 2)
        << line;
}

// A reference to an object the walk creates later would assign nil; it waits for the object.
// Tab sheets join their page control, since inserting them does not make them pages; in the
// VCL a page control keeps its tabs in its window, so they join it in CreateWnd, in the form's
// order, before what they hold needs their window; their places among the pages and the active
// page follow once all have joined.
TEST_F(ObjectCodeTest, ReferencesToLaterObjectsAndTabSheets) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  Object(root, "Label1", "TLabel",
         {{"Caption", "Name", vkQuoted}, {"FocusControl", "edit1", vkQuoted}});
  Object(root, "Edit1", "TEdit", {{"Width", "80", vkPlain}});
  TreeNode* pages = Object(root, "Pages", "TPageControl", {{"ActivePage", "Sheet2", vkQuoted}});
  TreeNode* sheet1 = Object(pages, "Sheet1", "TTabSheet",
                            {{"Caption", "One", vkQuoted}, {"PageIndex", "1", vkPlain}});
  TreeNode* list = Object(sheet1, "List1", "TListBox", {{"Items", "Items.Strings", vkStringList}});
  StringList(list, "Items.Strings", {{"x", vkNone}});
  Object(pages, "Sheet2", "TTabSheet", {{"PageIndex", "0", vkPlain}});
  // A reference to an object created earlier stays where it is.
  Object(root, "Label2", "TLabel", {{"FocusControl", "Edit1", vkQuoted}});
  EmitAll();
  const Lines expected{
      "",
      " {setting properties for component  }",
      "  ControlStyle := ControlStyle - [csSetCaption];",
      "  BevelOuter := bvNone;",
      "  ParentBackground := False;",
      "",
      "  { Create Label1 }",
      "  Label1 := TLabel.Create(Self);",
      "  Label1.Name := 'Label1';",
      "  InsertControl( Label1 );",
      "",
      " {setting properties for component Label1 }",
      "  Label1.Caption := 'Name';",
      "",
      "  { Create Edit1 }",
      "  Edit1 := TEdit.Create(Self);",
      "  Edit1.Name := 'Edit1';",
      "  InsertControl( Edit1 );",
      "",
      " {setting properties for component Edit1 }",
      "",
      "  { Create Pages }",
      "  Pages := TPageControl.Create(Self);",
      "  Pages.Name := 'Pages';",
      "  InsertControl( Pages );",
      "",
      " {setting properties for component Pages }",
      "",
      "  { Create Sheet1 }",
      "  Sheet1 := TTabSheet.Create(Self);",
      "  Sheet1.Name := 'Sheet1';",
      "",
      " {setting properties for component Sheet1 }",
      "  Sheet1.Caption := 'One';",
      "",
      "  { Create List1 }",
      "  List1 := TListBox.Create(Self);",
      "  List1.Name := 'List1';",
      "  Sheet1.InsertControl( List1 );",
      "",
      " {setting properties for component List1 }",
      "",
      "  { Create Sheet2 }",
      "  Sheet2 := TTabSheet.Create(Self);",
      "  Sheet2.Name := 'Sheet2';",
      "",
      " {setting properties for component Sheet2 }",
      "  Sheet2.Caption := '';",
      "",
      "  { Create Label2 }",
      "  Label2 := TLabel.Create(Self);",
      "  Label2.Name := 'Label2';",
      "  InsertControl( Label2 );",
      "",
      " {setting properties for component Label2 }",
      "  Label2.Caption := '';",
      "  Label2.FocusControl := Edit1;",
      "",
      " {setting properties that refer to objects created later }",
      "  Label1.FocusControl := edit1;",
  };
  EXPECT_EQ(constructorBody, expected);
  EXPECT_EQ(createWndBody,
            (Lines{"  Sheet1.PageControl := Pages;", "  {set property Items.Strings of List1 }",
                   "  List1.Items.Clear;", "  List1.Items.Add('x');",
                   "  Sheet2.PageControl := Pages;", "",
                   " {setting pages and what refers to later objects, now that every sheet has "
                   "joined }",
                   "  Sheet2.PageIndex := 0;", "  Sheet1.PageIndex := 1;",
                   "  Pages.ActivePage := Sheet2;"}));

  // A published active page is held until then and passed on behind the joins too.
  EmitAll(false, {{"PAGES.ACTIVEPAGE", "Pages_ActivePage"}});
  EXPECT_EQ(constructorBody.back(), "  Pages_ActivePage := Sheet2;");
  EXPECT_EQ(createWndBody.back(), "  Pages.ActivePage := FPages_ActivePage;");
}

TEST_F(ObjectCodeTest, RootNamedByTheFormKeepsItsNameOnlyInTheComment) {
  TreeNode* root = Object(nullptr, "Form1", "TForm1", {{"Caption", "Hi", vkQuoted}});
  Object(root, "Button1", "TButton");
  EmitAll();
  EXPECT_EQ(constructorBody, (Lines{
                                 "",
                                 " {setting properties for component Form1 }",
                                 "  ControlStyle := ControlStyle - [csSetCaption];",
                                 "  BevelOuter := bvNone;",
                                 "  ParentBackground := False;",
                                 "",
                                 "  { Create Button1 }",
                                 "  Button1 := TButton.Create(Self);",
                                 "  Button1.Name := 'Button1';",
                                 "  InsertControl( Button1 );",
                                 "",
                                 " {setting properties for component Button1 }",
                                 "  Button1.Caption := '';",
                             }));
}

TEST_F(ObjectCodeTest, AssignmentsFollowTheRowFilterAndTheTypesKind) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  Object(root, "Button1", "TButton",
         {
             {"CAPTION", "Case differs", vkQuoted},  // row kind vkNone: still written
             {"Left", "", vkPlain},                  // no value: never stored
             {"Hint", "a'b\r\nc", vkPlain},          // the type decides the quoting
             {"Tag", "7", vkPlain},                  // the type has no source form
             {"Sections", "Sections", vkCollection},
         });
  EmitAll();
  EXPECT_EQ(constructorBody, (Lines{
                                 "",
                                 " {setting properties for component  }",
                                 "  ControlStyle := ControlStyle - [csSetCaption];",
                                 "  BevelOuter := bvNone;",
                                 "  ParentBackground := False;",
                                 "",
                                 "  { Create Button1 }",
                                 "  Button1 := TButton.Create(Self);",
                                 "  Button1.Name := 'Button1';",
                                 "  InsertControl( Button1 );",
                                 "",
                                 " {setting properties for component Button1 }",
                                 "  Button1.Caption := 'Case differs';",
                                 "  Button1.Hint := 'a''b'#13#10'c';",
                             }));
}

// The lines that fill lists and collections: all but the creation lines, names, empty texts
// and the comments opening an object's properties.
Lines Fillings(const Lines& lines) {
  Lines out;
  for (const std::string& line : lines)
    if (!line.empty() && !line.starts_with("  { Create ") &&
        line.find(".Create(") == std::string::npos &&
        line.find("InsertControl(") == std::string::npos &&
        line.find(".Name := ") == std::string::npos && !line.ends_with(".Caption := '';") &&
        !line.starts_with(" {setting properties for component") &&
        !line.starts_with("  ControlStyle") && !line.starts_with("  BevelOuter") &&
        !line.starts_with("  ParentBackground"))
      out.push_back(line);
  return out;
}

// Lists and collections are filled in the constructor, where a streamed value can still
// follow them, each object's behind its properties.
TEST_F(ObjectCodeTest, CollectionsAndStringListsFillTheConstructor) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  Collection(root, "Sections", {{{"Width", "64", vkPlain}}});
  TreeNode* header = Object(root, "Header1", "THeaderControl");
  TreeNode* sections = Collection(
      header, "Sections",
      {{{"Text", "One", vkQuoted}, {"Width", "80", vkPlain}, {"Alignment", "taCenter", vkQuoted}},
       {{"Width", "90", vkPlain}, {"Style", "hsOwnerDraw", vkSkipped}},
       {}});
  // A list inside an item hangs on the collection, ahead of the items.
  ObjectData nested("PickList.Strings", "TStrings", false);
  AddItem(nested, "x");
  tree.Add(sections, "TStrings:PickList.Strings", std::move(nested));
  TreeNode* memo = Object(root, "Memo1", "TMemo");
  StringList(memo, "Lines.Strings",
             {{"It's", vkNone}, {"", vkNone}, {"tab\there", vkNone}, {"42", vkPlain}});
  TreeNode* grid = Object(root, "Grid1", "TStringGrid");
  StringList(grid, "ColWidths", {{"64", vkPlain}, {"", vkPlain}, {"24", vkPlain}});
  TreeNode* empty = Object(root, "Memo2", "TMemo");
  StringList(empty, "Lines.Strings", {});
  // A pseudo node whose property the class file does not list yields nothing at all.
  TreeNode* button = Object(root, "Button1", "TButton");
  StringList(button, "Items.Strings", {{"lost", vkNone}});
  // Without item types in the class file, an item's values keep the kinds the form gave.
  Collection(button, "Panels", {{{"Alignment", "taRight", vkQuoted}}});
  EmitAll();
  EXPECT_EQ(createWndBody, Lines{});
  EXPECT_EQ(Fillings(constructorBody), (Lines{
                                           "  {set property Sections of  }",
                                           "  Sections.Clear;",
                                           "Sections.Add;",
                                           "  Sections[0].Width := 64;",
                                           "  {set property Sections of Header1 }",
                                           "  Header1.Sections.Clear;",
                                           "Header1.Sections.Add;",
                                           "  Header1.Sections[0].Text := 'One';",
                                           "  Header1.Sections[0].Width := 80;",
                                           "  Header1.Sections[0].Alignment := taCenter;",
                                           "Header1.Sections.Add;",
                                           "  Header1.Sections[1].Width := 90;",
                                           "Header1.Sections.Add;",
                                           "  {set property Lines.Strings of Memo1 }",
                                           "  Memo1.Lines.Clear;",
                                           "  Memo1.Lines.Add('It''s');",
                                           "  Memo1.Lines.Add('');",
                                           "  Memo1.Lines.Add('tab'#9'here');",
                                           "  Memo1.Lines.Add(42);",
                                           "  {set property ColWidths of Grid1 }",
                                           "  Grid1.ColWidths[0] := 64;",
                                           "  Grid1.ColWidths[2] := 24;",
                                           "  {set property Lines.Strings of Memo2 }",
                                           "  {set property Panels of Button1 }",
                                           "  Button1.Panels.Clear;",
                                           "Button1.Panels.Add;",
                                           "  Button1.Panels[0].Alignment := 'taRight';",
                                       }));
}

// Loading sets properties with setters made passive; plain assignments come in an order that
// gives the same result: places among siblings once all exist, in rising order; indexes into
// lists behind the lists; what the window holds in CreateWnd; handlers last of all. A member
// a published property holds is set through it, and CreateWnd passes the held value on.
TEST_F(ObjectCodeTest, LateMembersAndHandlersComeWhereLoadingWouldSetThem) {
  for (bool addressed : {false, true}) {
    SCOPED_TRACE(addressed ? "objfpc" : "delphi");
    tree.Clear();
    TreeNode* root = Object(nullptr, "", "TTMyPanel");
    TreeNode* group = Object(root, "Group1", "TRadioGroup",
                             {{"ItemIndex", "1", vkPlain},
                              {"Items", "Items.Strings", vkStringList},
                              {"TabOrder", "2", vkPlain},
                              {"OnClick", "Group1Click", vkPlain}});
    StringList(group, "Items.Strings", {{"a", vkNone}, {"b", vkNone}});
    TreeNode* list = Object(root, "List1", "TListBox",
                            {{"ItemIndex", "0", vkPlain},
                             {"Items", "Items.Strings", vkStringList},
                             {"TabOrder", "0", vkPlain},
                             {"OnDblClick", "List1DblClick", vkPlain}});
    StringList(list, "Items.Strings", {{"x", vkNone}});
    Object(group, "Inner", "TRadioGroup", {{"TabOrder", "0", vkPlain}});
    Object(root, "Group2", "TRadioGroup", {{"TabOrder", "1", vkPlain}});
    EmitAll(addressed);
    const Lines constructor{
        "",
        " {setting properties for component  }",
        "  ControlStyle := ControlStyle - [csSetCaption];",
        "  BevelOuter := bvNone;",
        "  ParentBackground := False;",
        "",
        "  { Create Group1 }",
        "  Group1 := TRadioGroup.Create(Self);",
        "  Group1.Name := 'Group1';",
        "  InsertControl( Group1 );",
        "",
        " {setting properties for component Group1 }",
        "",
        "  { Create Inner }",
        "  Inner := TRadioGroup.Create(Self);",
        "  Inner.Name := 'Inner';",
        "  Group1.InsertControl( Inner );",
        "",
        " {setting properties for component Inner }",
        "",
        "  { Create List1 }",
        "  List1 := TListBox.Create(Self);",
        "  List1.Name := 'List1';",
        "  InsertControl( List1 );",
        "",
        " {setting properties for component List1 }",
        "",
        "  { Create Group2 }",
        "  Group2 := TRadioGroup.Create(Self);",
        "  Group2.Name := 'Group2';",
        "  InsertControl( Group2 );",
        "",
        " {setting properties for component Group2 }",
        "",
        " {setting places among siblings, now that all exist }",
        "  Inner.TabOrder := 0;",
        "  List1.TabOrder := 0;",
        "  Group2.TabOrder := 1;",
        "  Group1.TabOrder := 2;",
    };
    EXPECT_EQ(constructorBody, constructor);
    EXPECT_EQ(
        createWndBody,
        (Lines{"  {set property Items.Strings of Group1 }", "  Group1.Items.Clear;",
               "  Group1.Items.Add('a');", "  Group1.Items.Add('b');", "  Group1.ItemIndex := 1;",
               "  {set property Items.Strings of List1 }", "  List1.Items.Clear;",
               "  List1.Items.Add('x');", "  List1.ItemIndex := 0;"}));
    std::string at = addressed ? "@" : "";
    EXPECT_EQ(
        handlerBody,
        (Lines{"", " {wiring event handlers, now that everything is set }",
               "  if not Assigned(Group1.OnClick) then Group1.OnClick := " + at + "Group1Click;",
               "  if not Assigned(List1.OnDblClick) then List1.OnDblClick := " + at +
                   "List1DblClick;"}));

    // Held, and an index into a list its user may have emptied set only where it fits, be it
    // one the window holds.
    EmitAll(addressed, {{"GROUP1.ITEMS", "Group1_Items"},
                        {"LIST1.ITEMS", "List1_Items"},
                        {"LIST1.ITEMINDEX", "List1_ItemIndex"}});
    Lines held = constructor;
    auto group1 =
        std::find(held.begin(), held.end(), " {setting properties for component Group1 }");
    ASSERT_NE(group1, held.end());
    held.insert(group1 + 1, {"  {set property Items.Strings of Group1 }", "  Group1_Items.Clear;",
                             "  Group1_Items.Add('a');", "  Group1_Items.Add('b');"});
    auto list1 = std::find(held.begin(), held.end(), " {setting properties for component List1 }");
    ASSERT_NE(list1, held.end());
    held.insert(list1 + 1, {"  List1_ItemIndex := 0;", "  {set property Items.Strings of List1 }",
                            "  List1_Items.Clear;", "  List1_Items.Add('x');"});
    EXPECT_EQ(constructorBody, held);
    EXPECT_EQ(
        createWndBody,
        (Lines{"  {set property Items.Strings of Group1 }", "  Group1.Items := FGroup1_Items;",
               "  if 1 < Group1.Items.Count then Group1.ItemIndex := 1;",
               "  {set property Items.Strings of List1 }", "  List1.Items := FList1_Items;",
               "  if FList1_ItemIndex < List1.Items.Count then List1.ItemIndex := "
               "FList1_ItemIndex;"}));
  }
}

// An object of a class the class file does not name, directly under the root, is a control
// when it stores a size and non-visual when it stores none; nested in a control it is one.
TEST_F(ObjectCodeTest, ClassesTheClassFileDoesNotNameAreControlsByTheirPlaceAndSize) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  Object(root, "Data1", "TThirdPartyDataSet", {{"Active", "True", vkPlain}});
  TreeNode* styles = Object(root, "Styles1", "TStyleBook");
  Object(styles, "Edit9", "TThirdPartyEdit", {{"Width", "40", vkPlain}});
  Object(root, "Grid9", "TThirdPartyGrid", {{"Height", "80", vkPlain}});
  TreeNode* pages = Object(root, "Pages", "TThirdPartyPages", {{"Width", "200", vkPlain}});
  Object(pages, "Page1", "TThirdPartyPage");
  EmitAll();
  auto has = [&](const std::string& line) {
    return std::find(constructorBody.begin(), constructorBody.end(), line) != constructorBody.end();
  };
  EXPECT_FALSE(has("  InsertControl( Data1 );"));
  EXPECT_FALSE(has("  InsertControl( Styles1 );"));
  // Inside a non-visual object nothing is inserted.
  EXPECT_FALSE(has("  Styles1.InsertControl( Edit9 );"));
  EXPECT_TRUE(has("  InsertControl( Grid9 );"));
  EXPECT_TRUE(has("  InsertControl( Pages );"));
  EXPECT_TRUE(has("  Pages.InsertControl( Page1 );"));
}

// A list an item holds (a grid column's pick list) is filled behind the item's properties; the
// reader puts it on the collection, ahead of its item.
TEST_F(ObjectCodeTest, ListsInsideCollectionItemsFollowTheirItemsProperties) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  TreeNode* header = Object(root, "Header1", "THeaderControl");
  TreeNode* sections =
      tree.Add(header, "Sections", ObjectData("Sections", "HeaderSections", false));
  SetProp(header->Data(), "Sections", "Sections", vkCollection);
  auto list = [&](std::initializer_list<std::string> lines) {
    ObjectData data("PickList.Strings", "TStrings", false);
    for (const std::string& line : lines) AddItem(data, line);
    tree.Add(sections, "TStrings:PickList.Strings", std::move(data));
  };
  list({"red", "it's"});
  Item(sections, {{"PickList", "PickList.Strings", vkStringList}, {"Width", "60", vkPlain}});
  Item(sections, {{"Width", "40", vkPlain}});
  list({"small"});
  Item(sections, {{"PickList", "PickList.Strings", vkStringList}});
  EmitAll();
  EXPECT_EQ(Fillings(constructorBody), (Lines{
                                           "  {set property Sections of Header1 }",
                                           "  Header1.Sections.Clear;",
                                           "Header1.Sections.Add;",
                                           "  Header1.Sections[0].Width := 60;",
                                           "  Header1.Sections[0].PickList.Clear;",
                                           "  Header1.Sections[0].PickList.Add('red');",
                                           "  Header1.Sections[0].PickList.Add('it''s');",
                                           "Header1.Sections.Add;",
                                           "  Header1.Sections[1].Width := 40;",
                                           "Header1.Sections.Add;",
                                           "  Header1.Sections[2].PickList.Clear;",
                                           "  Header1.Sections[2].PickList.Add('small');",
                                       }));
}

TEST_F(ObjectCodeTest, RootOwnedStringListDropsTheOwnerPrefix) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  StringList(root, "Lines.Strings", {{"a", vkNone}});
  EmitAll();
  EXPECT_EQ(Fillings(constructorBody),
            (Lines{"  {set property Lines.Strings of  }", "  Lines.Clear;", "  Lines.Add('a');"}));
}

TEST(FormatValue, ByKindAndType) {
  struct Case {
    const char* value;
    ValueKind kind;
    const char* expected;
  };
  const Case cases[] = {
      {"clBtnFace", vkPlain, "clBtnFace"},
      {"", vkPlain, ""},
      {"OK", vkQuoted, "'OK'"},
      {"", vkQuoted, "''"},
      {"it's", vkQuoted, "'it''s'"},
      {"''", vkQuoted, "''''''"},
      {"a\r\nb", vkQuoted, "'a'#13#10'b'"},
      {"\tx", vkQuoted, "#9'x'"},
      {"x\r", vkQuoted, "'x'#13"},
      {"\r\n", vkQuoted, "#13#10"},
      // Beyond ASCII, every character is a four-digit code; above U+FFFF a surrogate pair.
      {"caf\u00E9", vkQuoted, "'caf'#$00E9"},
      {"\u00C0 la carte", vkQuoted, "#$00C0' la carte'"},
      {"\u4E2D\u6587", vkQuoted, "#$4E2D#$6587"},
      {"\u041E\u041A 'x'", vkQuoted, "#$041E#$041A' ''x'''"},
      {"\U0001F600!", vkQuoted, "#$D83D#$DE00'!'"},
      {"\x7F", vkQuoted, "#127"},
      {"x", vkSkipped, ""},
      {"x", vkCollection, ""},
      {"x", vkStringList, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatValue(c.value, "AnyType", c.kind, nullptr, {}).Text(), c.expected) << c.value;
  EXPECT_EQ(PascalString(std::string("a\0b", 3)), "'a'#0'b'");
  // Kind vkNone takes the type's kind; without a catalogue every type is plain.
  EXPECT_EQ(FormatValue("OK", "String", vkNone, nullptr, {}).Text(), "OK");
}

// Forms whose code depends on what comes before or after an object in the walk, written
// shared out among threads in ranges of one object up: each comes out as one thread writes it,
// down to the resources' numbers, the report, the error it stops at and the code before it.
TEST_F(ObjectCodeTest, SharedOutAmongThreadsTheWalkWritesWhatOneThreadWrites) {
  // Many small objects, so that ranges begin deep inside containers.
  auto filler = [&](TreeNode* parent, const std::string& prefix, int count) {
    for (int i = 1; i <= count; ++i)
      Object(parent, prefix + std::to_string(i), "TButton",
             {{"Caption", prefix, vkQuoted}, {"Left", std::to_string(i), vkPlain}});
  };
  struct Form {
    const char* name;
    std::function<void()> build;
    std::string carry;  // the component whose resources carry binary values
  };
  const Form forms[] = {
      {"nested containers and references to later objects",
       [&] {
         TreeNode* root = Object(nullptr, "", "TTMyPanel", {{"ClientHeight", "120", vkPlain}});
         TreeNode* outer = Object(root, "Panel1", "TPanel", {{"PopupMenu", "Popup1", vkQuoted}});
         TreeNode* inner = Object(outer, "Panel2", "TPanel", {{"Caption", "", vkQuoted}});
         filler(inner, "Inner", 5);
         Object(inner, "Label1", "TLabel", {{"FocusControl", "Edit1", vkQuoted}});
         Object(inner, "Label2", "TLabel", {{"FocusControl", "Inner2", vkQuoted}});
         filler(outer, "Outer", 3);
         Object(root, "Edit1", "TEdit", {{"PasswordChar", "*", vkQuoted}});
         TreeNode* pages =
             Object(root, "Pages", "TPageControl", {{"ActivePage", "Sheet2", vkQuoted}});
         TreeNode* sheet = Object(pages, "Sheet1", "TTabSheet", {{"PageIndex", "1", vkPlain}});
         filler(sheet, "OnSheet", 3);
         Object(pages, "Sheet2", "TTabSheet", {{"PageIndex", "0", vkPlain}});
         Object(root, "Group1", "TRadioGroup",
                {{"TabOrder", "1", vkPlain}, {"OnClick", "Group1Click", vkQuoted}});
         Object(root, "List1", "TListBox",
                {{"TabOrder", "0", vkPlain}, {"OnDblClick", "List1DblClick", vkQuoted}});
         Object(root, "Popup1", "TPopupMenu");
       },
       ""},
      {"collections, string lists and held members",
       [&] {
         TreeNode* root = Object(nullptr, "", "TTMyPanel");
         for (int i = 1; i <= 4; ++i) {
           const std::string n = std::to_string(i);
           TreeNode* header = Object(root, "Header" + n, "THeaderControl");
           Collection(header, "Sections",
                      {{{"Text", "a" + n, vkQuoted}, {"Width", n, vkPlain}}, {}});
           TreeNode* memo = Object(root, "Memo" + n, "TMemo");
           StringList(memo, "Lines.Strings", {{"one", vkNone}, {"", vkNone}, {n, vkPlain}});
           TreeNode* group =
               Object(root, "Group" + n, "TRadioGroup", {{"ItemIndex", "1", vkPlain}});
           StringList(group, "Items.Strings", {{"a", vkNone}, {"b", vkNone}});
           TreeNode* list = Object(root, "List" + n, "TListBox", {{"ItemIndex", "0", vkPlain}});
           StringList(list, "Items.Strings", {{"x", vkNone}});
         }
       },
       ""},
      {"binary values numbered among all objects",
       [&] {
         TreeNode* root = Object(nullptr, "", "TTMyPanel");
         for (int i = 1; i <= 6; ++i) {
           TreeNode* image = Object(root, "Image" + std::to_string(i), "TImage",
                                    {{"Left", std::to_string(i), vkPlain}});
           SetBinary(image->Data(), "Picture.Data", "pic" + std::to_string(i));
           filler(root, "After" + std::to_string(i) + "_", i % 3);
         }
         SetBinary(Object(root, "Chart1", "TThirdPartyChart")->Data(), "Series", "s");
       },
       // A component name beyond ASCII numbers every resource.
       "TBild\xC3\xA4r"},
      {"non-visual objects and what they hold",
       [&] {
         TreeNode* root = Object(nullptr, "", "TTMyPanel");
         TreeNode* menu = Object(root, "MainMenu1", "tmainmenu");
         TreeNode* file = Object(menu, "File1", "TMenuItem", {{"Caption", "File", vkQuoted}});
         for (int i = 1; i <= 4; ++i)
           Object(file, "Open" + std::to_string(i), "TMenuItem", {{"Caption", "O", vkQuoted}});
         TreeNode* styles = Object(root, "Styles1", "TStyleBook");
         TreeNode* edit = Object(styles, "Edit9", "TThirdPartyEdit", {{"Width", "40", vkPlain}});
         filler(edit, "InStyles", 3);
         Object(root, "Timer1", "TTimer", {{"Interval", "500", vkPlain}, {"Left", "8", vkPlain}});
         TreeNode* actions = Object(root, "ActionList1", "TActionList");
         Object(actions, "Action1", "TAction", {{"Caption", "Go", vkQuoted}});
         filler(root, "Visible", 3);
       },
       ""},
      {"an error deep in a late range, and another behind it",
       [&] {
         TreeNode* root = Object(nullptr, "", "TTMyPanel");
         TreeNode* panel = Object(root, "Panel1", "TPanel");
         filler(panel, "Early", 6);
         TreeNode* deep = Object(panel, "Panel2", "TPanel");
         filler(deep, "Deep", 4);
         Object(deep, "Wrong1", "TButton", {{"Left", "1 2", vkPlain}});
         filler(root, "Late", 4);
         Object(root, "Wrong2", "TButton", {{"Left", "3 4", vkPlain}});
       },
       ""},
      {"a container whose name is refused, with the ranges inside it",
       [&] {
         TreeNode* root = Object(nullptr, "", "TTMyPanel");
         filler(root, "Before", 3);
         TreeNode* bad = Object(root, "Bad Name", "TPanel");
         filler(bad, "Inside", 6);
       },
       ""},
  };
  struct Sharing {
    unsigned threads;
    std::size_t range;
  };
  const Sharing sharings[] = {{2, 1}, {3, 1}, {8, 1}, {3, 2}, {4, 5}};
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    tree.Clear();
    form.build();
    LoadCollectionItemClasses(tree, *context.Catalogue);
    const std::unordered_map<std::string, std::string> held{{"MEMO3.LINES", "Memo3_Lines"},
                                                            {"LIST2.ITEMINDEX", "List2_Index"}};
    const Emitted alone =
        Emit(1, ObjectCodeEmitter::kRangeObjects, false, held, form.carry, nullptr, "  ");
    for (const Sharing& sharing : sharings) {
      SCOPED_TRACE(std::to_string(sharing.threads) + " threads, ranges of " +
                   std::to_string(sharing.range));
      ExpectSame(Emit(sharing.threads, sharing.range, false, held, form.carry, nullptr, "  "),
                 alone);
    }
  }
}

// Shared out among threads, the walk counts every object once, and a cancelled walk stops
// every thread with the cancel, leaving nothing behind.
TEST_F(ObjectCodeTest, SharedOutAmongThreadsTheWalkCountsItsObjectsAndStopsWhenCancelled) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  for (int i = 1; i <= 300; ++i) {
    TreeNode* panel = Object(root, "Panel" + std::to_string(i), "TPanel");
    Object(panel, "Button" + std::to_string(i), "TButton", {{"Caption", "x", vkQuoted}});
  }
  WorkProgress alone;
  WorkProgress shared;
  Emit(1, ObjectCodeEmitter::kRangeObjects, false, {}, {}, &alone);
  Emit(4, 7, false, {}, {}, &shared);
  EXPECT_EQ(alone.Fraction(), 1.0);
  EXPECT_EQ(shared.Fraction(), alone.Fraction());

  for (unsigned threads : {1u, 4u}) {
    WorkProgress cancelled;
    cancelled.Cancel();
    bool stopped = false;
    CodeBlock constructorCode;
    CodeBlock createWndCode;
    CodeBlock handlerCode;
    ObjectCodeEmitter emitter(tree, context.Catalogue.get());
    emitter.UseThreads(threads, 7);
    emitter.ReportProgress(cancelled);
    try {
      emitter.EmitObjectCode(constructorCode, createWndCode, handlerCode, tree.First(), CodeText(),
                             true);
    } catch (const WorkCancelled&) {
      stopped = true;
    }
    EXPECT_TRUE(stopped) << threads;
    EXPECT_EQ(constructorCode.LineCount(), 0u) << threads;
    EXPECT_EQ(createWndCode.LineCount(), 0u) << threads;
  }
}

TEST_F(ObjectCodeTest, FormatValueDerivesTheKindFromTheType) {
  const TpropertyMasterList* catalogue = context.Catalogue.get();
  EXPECT_EQ(FormatValue("OK", "string", vkNone, catalogue, {}).Text(), "'OK'");
  EXPECT_EQ(FormatValue("clRed", "TColor", vkNone, catalogue, {}).Text(), "clRed");
  EXPECT_EQ(FormatValue("x", "TStrings", vkNone, catalogue, {}).Text(), "");
  EXPECT_EQ(FormatValue("x", "THeaderSections", vkNone, catalogue, {}).Text(), "");
}

TEST(CollectionItemValue, KindByExactNameValueIgnoringCase) {
  PropList list;
  list.Add("Text=One", vkQuoted);
  list.Add("WIDTH=10", vkPlain);
  list.Add("width=20", vkQuoted);
  list.Add("Style=hsText", vkSkipped);
  list.Add("Plain=5", vkNone);
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"Text", "'One'"},
      // The kind of the exact entry, the value of the first entry ignoring case.
      {"width", "'10'"},
      {"WIDTH", "10"},
      {"Style", ""},
      {"Plain", "5"},
      {"Missing", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CollectionItemValue(list, c.name, nullptr).Text(), c.expected) << c.name;
  // Types named for the items decide over the stored kinds, as they do for objects.
  PropList types;
  types.Add("Text=TPlainText");
  types.Add("Style=Integer");
  EXPECT_EQ(CollectionItemValue(list, "Text", nullptr, &types).Text(), "One");
  EXPECT_EQ(CollectionItemValue(list, "Style", nullptr, &types).Text(), "hsText");
  EXPECT_EQ(CollectionItemValue(list, "WIDTH", nullptr, &types).Text(), "10");
  EXPECT_EQ(CollectionItemValue(list, "Missing", nullptr, &types).Text(), "");
}

}  // namespace
}  // namespace pw

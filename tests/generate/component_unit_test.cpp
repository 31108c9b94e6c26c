/*
 * Feeds small Pascal form units, object trees and published-property rows to the component
 * generator and compares the unit it writes with expected lines, as a whole or in blocks. Most
 * tests build the tree and rows in the fixture, call Run with the source text, and check error
 * before they look at the returned lines. Tree and rows are fixture state that outlives a Run, so
 * a loop that varies them clears them first. The last test calls GenerateComponentUnit itself,
 * because it needs a progress object, the report and a choice of thread.
 */
#include "generate/component_unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "component_unit_fixture.h"
#include "platform/work_progress.h"

namespace pw {
namespace {

using test::Find;
using test::FormUnit;
using test::Lines;
using test::ReadData;
using test::Show;
using test::Split;

class ComponentUnitTest : public test::ComponentUnitFixture {};

TEST_F(ComponentUnitTest, WorkedExampleLineByLine) {
  OneButtonTree();
  Publish("Button1_Caption", "String", "OK", "Button1", "Caption");
  Publish("Color", "TColor", "clBtnFace", "", "Color");
  Lines result = Run(ReadData("worked_example_form.pas"));
  Lines expected = ReadData("worked_example_component.pas");
  EXPECT_EQ(error, "");
  EXPECT_EQ(componentClassName, "TMyPanel");
  for (std::size_t i = 0; i < std::max(result.size(), expected.size()); ++i)
    EXPECT_EQ(i < result.size() ? result[i] : "<none>",
              i < expected.size() ? expected[i] : "<none>")
        << "line " << i;
  // A second run from the same inputs gives the same unit.
  EXPECT_EQ(Run(ReadData("worked_example_form.pas")), result);
}

// Each source has the anchors that the cases above it lack and misses the next one, so the table
// also fixes the order in which the generator looks for them: unit, interface, class, class end,
// implementation, first routine or end, then the handler's begin and end.
TEST_F(ComponentUnitTest, MissingAnchorsStopWithTheirMessages) {
  OneButtonTree();
  // The last two cases share this heading, so the generator finds the handler and fails only on
  // its body.
  const std::string handler = "procedure TForm1.FormCreate(Sender: TObject);\n";
  struct Case {
    std::string source;
    std::string message;
  };
  // Near misses are part of the sources. Unit1 behind program is no unit keyword, TForm2 is not
  // the class asked for, and the "end." below implementation must not pass for the end of an
  // unfinished class. The last handler opens two begins and closes neither.
  const Case cases[] = {
      {"program Unit1;\nbegin\nend.\n", "No 'UNIT' in source"},
      {"unit Unit1;\ntype\n  TForm1 = class(TForm)\n  end;\nimplementation\nend.\n",
       "No 'INTERFACE' in source"},
      {"unit Unit1;\ninterface\ntype\n  TForm2 = class(TForm)\n  end;\nimplementation\nend.\n",
       "No 'TForm1 = class' in the interface"},
      {"unit Unit1;\ninterface\ntype\n  TForm1 = class(TForm)\n    Button1: TButton;\n"
       "implementation\nend.\n",
       "Class declaration not properly ended."},
      {"unit Unit1;\ninterface\ntype\n  TForm1 = class(TForm)\n  end;\n",
       "No 'IMPLEMENTATION' in source"},
      {"unit Unit1;\ninterface\ntype\n  TForm1 = class(TForm)\n  end;\nimplementation\n",
       "No 'PROCEDURE', 'FUNCTION' or 'END.' after 'IMPLEMENTATION'"},
      {FormUnit("    procedure FormCreate(Sender: TObject);\n", handler + "var\n  I: Integer;\n"),
       "No 'BEGIN' in the FormCreate handler"},
      {FormUnit("    procedure FormCreate(Sender: TObject);\n",
                handler + "begin\n  if x then begin\n"),
       "No 'END' closing the FormCreate handler"},
  };
  for (const Case& c : cases) {
    Run(c.source);
    EXPECT_EQ(error, c.message) << c.source;
  }
}

// A failure does not undo earlier edits. The two runs stop at different depths, and the returned
// lines show how far each one got.
TEST_F(ComponentUnitTest, FailuresKeepWhatTheStepsBeforeDid) {
  OneButtonTree();
  Publish("Button1_Caption", "String", "OK", "Button1", "Caption");
  Lines source = Split("program X;\nbegin\nend.\n");
  // The unit line is the first anchor, so when it is missing nothing has been edited yet and the
  // source comes back line for line.
  EXPECT_EQ(Run(source), source);
  EXPECT_EQ(error, "No 'UNIT' in source");

  // The class has a private line but no end of its own. Everything up to that point can be
  // generated, while the search for the class's end runs out at implementation.
  Lines result =
      Run("unit Unit1;\ninterface\nuses\n  Forms;\ntype\n  TForm1 = class(TForm)\n  private\n"
          "implementation\nend.\n");
  EXPECT_EQ(error, "Class declaration not properly ended.");
  // The class name is handed out although the run failed, so it must be set before the class's end
  // is looked for.
  EXPECT_EQ(componentClassName, "TMyPanel");
  // The header, unit line, uses clause, class line, Button1's field and the private declarations
  // are in place. There is no published section and no Register procedure, and the lines from
  // implementation on are as they were in the source.
  EXPECT_EQ(result, (Lines{"{ Created by Panelwright }",
                           kRightsNotice,
                           "unit MyPanel;",
                           kCodePageDirective,
                           "interface",
                           "uses",
                           "  ExtCtrls,",
                           "  Forms;",
                           "type",
                           "TMyPanel = class( TPanel )      { declare class }",
                           "    Button1: TButton;",
                           "  private",
                           "    {declare property access methods}",
                           "    procedure setButton1_Caption( nv: String);",
                           "    function getButton1_Caption: String;",
                           "    procedure CreateWnd; override;",
                           "    procedure ReadEmptyValues(Reader: TReader);",
                           "    procedure WriteEmptyValues(Writer: TWriter);",
                           "    procedure DefineProperties(Filer: TFiler); override;",
                           "implementation",
                           "end."}));
}

// The unit line's own text goes, but a comment that it opens and a later line closes stays open,
// and one that an earlier line opened keeps its end.
TEST_F(ComponentUnitTest, UnitLineWithComments) {
  OneButtonTree();
  struct Case {
    std::string head;  // the lines up to "interface"
    Lines expected;    // the same lines generated
  };
  // In the second case the comment opens behind the unit name and closes a line later. If its
  // opening went with the unit line, "the uses of it }" would become code and its word uses could
  // pass for the clause. In the third case the inner "(*" and "{" are plain text, since the first
  // "*)" ends the whole comment.
  const Case cases[] = {
      {"unit Unit1; { closed } // note\n", {"unit MyPanel;", kCodePageDirective}},
      // The directive comes right behind the unit line, the comment it opened behind that.
      {"unit Unit1; { about\n  the uses of it }\n",
       {"unit MyPanel;", kCodePageDirective, " { about", "  the uses of it }"}},
      {"(* a *) Unit Unit1; (* (* about { uses\n  it *)\n",
       {"unit MyPanel;", kCodePageDirective, " (* (* about { uses", "  it *)"}},
      {"{ before\n} unit Unit1; { after\n uses }\n",
       {"{ before", "}", "unit MyPanel;", kCodePageDirective, " { after", " uses }"}},
  };
  for (const Case& c : cases) {
    Lines result = Run(c.head +
                       "interface\nuses\n  Forms;\ntype\n  TForm1 = class(TForm)\n  end;\n"
                       "implementation\nend.\n");
    ASSERT_EQ(error, "") << c.head;
    auto interface = std::find(result.begin(), result.end(), "interface");
    ASSERT_NE(interface, result.end()) << Show(result);
    Lines head(result.begin(), interface);
    // The two header lines are taken out wherever they stand, so the expected lists hold only what
    // comes from the unit line and its comments.
    std::erase(head, "{ Created by Panelwright }");
    std::erase(head, kRightsNotice);
    EXPECT_EQ(head, c.expected) << c.head;
    // Several of the comments contain the word uses. ExtCtrls has to land in the real clause below
    // interface, which shows that the words inside comments were passed over.
    EXPECT_EQ(Lines(interface, interface + 4),
              (Lines{"interface", "uses", "  ExtCtrls,", "  Forms;"}))
        << c.head;
  }
}

TEST_F(ComponentUnitTest, UsesClauseLayouts) {
  OneButtonTree();
  struct Case {
    std::string uses;  // the interface's uses clause
    Lines expected;    // the lines between "interface" and "type"
  };
  // The first line of the clause decides the layout. With nothing but uses and closed comments on
  // it, ExtCtrls gets an indented line of its own; with units behind the keyword it goes on the
  // same line. A comment left open there also forces the same line, because a line inserted below
  // would be inside the comment. Vcl.ExtCtrls counts as the unit, a mention in a comment does not.
  const Case cases[] = {
      {"uses\n  Windows, ExtCtrls;\n", {"", "uses", "  Windows, ExtCtrls;", ""}},
      {"uses\n  Windows;\n", {"", "uses", "  ExtCtrls,", "  Windows;", ""}},
      {"uses Windows,\n  Forms;\n", {"", "uses ExtCtrls, Windows,", "  Forms;", ""}},
      {"uses { units } \n  Forms;\n", {"", "uses { units } ", "  ExtCtrls,", "  Forms;", ""}},
      {"uses { units\n  } Forms;\n", {"", "uses ExtCtrls, { units", "  } Forms;", ""}},
      {"uses Vcl.ExtCtrls;\n", {"", "uses Vcl.ExtCtrls;", ""}},
      {"{ uses ExtCtrls; }\nuses Forms, ExtDlgs { ExtCtrls };\n",
       {"", "{ uses ExtCtrls; }", "uses ExtCtrls, Forms, ExtDlgs { ExtCtrls };", ""}},
      // No uses at all: the clause goes right behind the interface line.
      {"", {"uses", "  ExtCtrls;", "", "", ""}},
  };
  for (const Case& c : cases) {
    // The blank lines around the clause are the source's own and show up in the expected lists.
    // Without a clause the source has two blank lines between interface and type, and the
    // generated clause brings one more, hence the three in the last case.
    Lines result = Run("unit Unit1;\n\ninterface\n\n" + c.uses +
                       "\ntype\n  TForm1 = class(TForm)\n  end;\nimplementation\nend.\n");
    ASSERT_EQ(error, "") << c.uses;
    auto interface = std::find(result.begin(), result.end(), "interface");
    ASSERT_NE(interface, result.end());
    Lines between(interface + 1, std::find(result.begin(), result.end(), "type"));
    EXPECT_EQ(between, c.expected) << c.uses;
  }
}

// A field the component declares itself (an inherited form's control) needs the unit of its
// class, a scoped name counting as the unit; one the implementation used moves up.
TEST_F(ComponentUnitTest, FieldsBringTheUnitsOfTheirClasses) {
  // The form class in the sources below is empty, so all three controls become fields of the
  // component. Two of them are labels, which checks that a unit needed twice is named once.
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  Object(root, "Label1", "TLabel");
  Object(root, "Level1", "TTrackBar");
  Object(root, "Label2", "TLabel");
  struct Case {
    std::string interfaceUses;
    std::string implementationUses;
    std::string expected;  // the line behind the interface's uses
  };
  // In the first case ExtCtrls comes for the panel, StdCtrls for the labels and ComCtrls for the
  // track bar. In the second Vcl.StdCtrls already covers the labels, so only two units are added.
  // In the third ExtCtrls is there already, and ComCtrls leaves the implementation's clause for
  // the interface's.
  const Case cases[] = {
      {"uses\n  Forms;\n", "", "  ExtCtrls, StdCtrls, ComCtrls,"},
      {"uses\n  Vcl.StdCtrls, Forms;\n", "", "  ExtCtrls, ComCtrls,"},
      {"uses\n  ExtCtrls, Forms;\n", "uses ComCtrls;\n", "  StdCtrls, ComCtrls,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interfaceUses + c.implementationUses);
    Lines result = Run("unit Unit1;\n\ninterface\n\n" + c.interfaceUses +
                       "\ntype\n  TForm1 = class(TForm)\n  end;\nimplementation\n" +
                       c.implementationUses + "end.\n");
    ASSERT_EQ(error, "");
    auto uses = std::find(result.begin(), result.end(), "uses");
    ASSERT_NE(uses, result.end());
    // The search finds the first uses line, which is the interface's, and the added units stand
    // directly below it. The line ends in a comma because the form's own units follow.
    EXPECT_EQ(*(uses + 1), c.expected);
    // Pascal rejects a unit named in both clauses. ComCtrls was the only unit of that clause, so
    // the whole line has to disappear.
    EXPECT_NO_LINE(result, "uses ComCtrls;");
  }
}

// A published property declares its type, which may come from a unit the form's unit does not
// use: a popup menu (Menus), an image list and its index (ImgList); types of the usual units
// and those the unit uses already add nothing.
TEST_F(ComponentUnitTest, PublishedTypesBringTheirUnits) {
  struct Case {
    std::vector<std::array<std::string, 3>> rows;  // type, component, property
    std::string uses;                              // the form unit's interface uses
    std::string expected;                          // the line behind the interface's uses
  };
  // TCustomImageList and TImageIndex both come from ImgList, which is still added once. In the
  // last case Vcl.Menus already provides TPopupMenu, so only ImgList is new. String and TColor add
  // nothing beyond the ExtCtrls that the panel needs.
  const Case cases[] = {
      {{{"TPopupMenu", "Button1", "PopupMenu"}}, "Forms", "  ExtCtrls, Menus,"},
      {{{"TCustomImageList", "Button1", "Images"}, {"TImageIndex", "Button1", "ImageIndex"}},
       "Forms", "  ExtCtrls, ImgList,"},
      {{{"String", "Button1", "Caption"}, {"TColor", "", "Color"}}, "Forms", "  ExtCtrls,"},
      {{{"TPopupMenu", "", "PopupMenu"}, {"TCustomImageList", "Button1", "Images"}},
       "Forms, Vcl.Menus", "  ExtCtrls, ImgList,"},
  };
  OneButtonTree();
  for (const Case& c : cases) {
    // Publish adds to the rows already there, so without this the types of earlier cases would
    // bring their units into later ones. The tree is the same for all cases and is built once.
    published.Clear();
    std::string trace = c.uses + ":";
    for (const auto& [type, comp, prop] : c.rows) {
      // A component's property is published as component, underscore and property, such as
      // Button1_PopupMenu. A property of the panel itself has no component and keeps its plain
      // name, such as Color.
      Publish((comp.empty() ? "" : comp + "_") + prop, type, "", comp, prop);
      trace += " " + type;
    }
    SCOPED_TRACE(trace);
    Lines result = Run("unit Unit1;\ninterface\nuses\n  " + c.uses +
                       ";\ntype\n  TForm1 = class(TForm)\n  end;\nimplementation\nend.\n");
    ASSERT_EQ(error, "");
    auto uses = std::find(result.begin(), result.end(), "uses");
    ASSERT_NE(uses, result.end());
    EXPECT_EQ(*(uses + 1), c.expected);
  }
}

// Names a class would declare twice stop generation before anything is written.
TEST_F(ComponentUnitTest, PublishedNamesAreDeclaredOnce) {
  struct Case {
    std::vector<std::array<std::string, 3>> rows;  // published name, component, property
    std::string error;
  };
  // Names compare without regard to case, as Pascal does: Title and TITLE clash. Rows are counted
  // from 1, and the message spells the name as the later row does, so Caption in row 1 and caption
  // in row 3 are reported as "rows 1 and 3" with "caption". The last case clashes with the field
  // that Button1 gets in the same class.
  const Case cases[] = {
      {{{"Title", "Button1", "Caption"}, {"Hint", "Button1", "Hint"}}, ""},
      {{{"Title", "Button1", "Caption"}, {"TITLE", "Button1", "Hint"}},
       "Published rows 1 and 2 have the same name, TITLE; a class declares each property once"},
      {{{"Caption", "", "Caption"}, {"Button1_Caption", "Button1", "Caption"},
        {"caption", "Button1", "Hint"}},
       "Published rows 1 and 3 have the same name, caption; a class declares each property once"},
      {{{"Button1", "Button1", "Caption"}},
       "Published row 1 has the name of the object Button1; a class declares each name once"},
  };
  OneButtonTree();
  for (const Case& c : cases) {
    published.Clear();
    std::string trace;
    for (const auto& [name, comp, prop] : c.rows) {
      Publish(name, "String", "", comp, prop);
      trace += " " + name;
    }
    SCOPED_TRACE(trace);
    Run(ReadData("worked_example_form.pas"));
    EXPECT_EQ(error, c.error);
  }
}

// A unit may not be used twice, and the interface needs ExtCtrls for TPanel now.
TEST_F(ComponentUnitTest, ExtCtrlsOfTheImplementationMovesToTheInterface) {
  OneButtonTree();
  struct Case {
    std::string uses;  // the implementation's uses clause
    Lines expected;    // the lines between "implementation" and the Register body
  };
  // The comma to remove depends on where the unit stands. Last in the list, it takes the comma
  // before it, and the semicolon and trailing comment stay; first in the list, it takes the comma
  // behind it. An "in" file name goes with its unit, after which the semicolon moves up to
  // Dialogs. A clause left empty goes altogether.
  const Case cases[] = {
      {"uses ExtCtrls;\n", {""}},
      {"uses Dialogs, ExtCtrls; { the dialogs }\n", {"uses Dialogs; { the dialogs }", ""}},
      {"uses Vcl.ExtCtrls, Dialogs;\n", {"uses Dialogs;", ""}},
      {"uses\n  Dialogs,\n  ExtCtrls in 'ExtCtrls.pas';\n", {"uses", "  Dialogs;", ""}},
  };
  for (const Case& c : cases) {
    // The empty line before "end." is kept from the source and is the last entry of each expected
    // list. The Register body follows straight behind it.
    Lines result =
        Run("unit Unit1;\ninterface\nuses Forms;\ntype\n  TForm1 = class(TForm)\n"
            "  end;\nimplementation\n" +
            c.uses + "\nend.\n");
    ASSERT_EQ(error, "") << c.uses;
    EXPECT_BLOCK(result, "interface", "uses ExtCtrls, Forms;");
    auto implementation = std::find(result.begin(), result.end(), "implementation");
    auto body = std::find(result.begin(), result.end(), "{ register the component }");
    // A range needs its ends in order. If implementation is not found, its iterator is end() and
    // the comparison fails here, before Lines is built from it.
    ASSERT_TRUE(implementation < body) << Show(result);
    EXPECT_EQ(Lines(implementation + 1, body), c.expected) << c.uses;
  }
}

TEST_F(ComponentUnitTest, ClassSections) {
  OneButtonTree();
  // Color belongs to the panel itself, so it is only declared again with a new default and needs
  // no access methods. As no String is published either, CreateWnd is the one method declared in
  // the private section.
  Publish("Color", "TColor", "clBtnFace", "", "Color");
  // A class that has a published line already gets the properties behind it.
  Lines result = Run(
      "unit Unit1;\ninterface\ntype\n  TForm1 = class(TForm)\n  published\n    Button1: TButton;\n"
      "  end;\nimplementation\nend.\n");
  EXPECT_EQ(error, "");
  // The class has neither a public nor a private section, so both are written: public with the
  // constructor above the first published line, private at the class's end. The published line
  // appears twice because the field Button1 may not follow the property in one section.
  EXPECT_BLOCK(result, "TMyPanel = class( TPanel )      { declare class }", "public",
               "      constructor Create(AOwner:TComponent);override;", "  published",
               "    {published properties }", "    property Color default clBtnFace;",
               "  published", "    Button1: TButton;", "  private",
               "    {declare property access methods}", "    procedure CreateWnd; override;",
               "  end;");
  EXPECT_BLOCK(result, "procedure TMyPanel.CreateWnd;", "begin");
}

// The class line is the form class's own declaration: not an earlier line naming TForm, and
// also for forms inherited from another form and for frames, which name no TForm.
TEST_F(ComponentUnitTest, ClassLineIsTheFormClassDeclaration) {
  OneButtonTree();
  struct Case {
    std::string formClass;
    std::string declaration;
    std::string before;
  };
  // The first case has an earlier line that merely mentions TForm. The last has the whole
  // declaration inside a comment and a longer name, TForm1x, that starts with the wanted one.
  // TFrame1 checks missing blanks around the equals sign, an upper-case CLASS and a comment behind
  // it.
  const Case cases[] = {
      {"TForm1", "  TForm1 = class(TForm)", "  TMakeForm = function: TForm;\n"},
      {"TForm2", "  TForm2 = class(TBaseForm)", ""},
      {"TFrame1", "  TFrame1=CLASS(TFrame) { a frame }", ""},
      {"TForm1", "  TForm1 = class(TForm)", "  { TForm1 = class(TOld) }\n  TForm1x = class;\n"},
  };
  for (const Case& c : cases) {
    // The name in the context decides which declaration counts as the form's. It stays set after a
    // Run, so each case assigns its own.
    context.FormClassName = c.formClass;
    Lines result = Run("unit Unit1;\ninterface\nuses ExtCtrls;\ntype\n" + c.before + c.declaration +
                       "\n    Button1: TButton;\n  private\n  end;\n"
                       "implementation\nend.\n");
    EXPECT_EQ(error, "") << c.declaration;
    EXPECT_BLOCK(result, "TMyPanel = class( TPanel )      { declare class }",
                 "    Button1: TButton;");
    // The panel's class line has to replace the form's declaration, not stand beside it.
    EXPECT_NO_LINE(result, c.declaration);
  }
}

// The methods that the unit implements are declared also when the form's class has no private
// section of its own: a private section is added at the class's end.
TEST_F(ComponentUnitTest, ClassWithoutAPrivateSection) {
  OneButtonTree();
  Publish("Button1_Caption", "String", "OK", "Button1", "Caption");
  // A published String brings six declarations: setter and getter, CreateWnd, and the three
  // methods that read and write empty values. The order is fixed, since the block is compared as a
  // run of lines.
  const Lines privateBlock = {"  private",
                              "    {declare property access methods}",
                              "    procedure setButton1_Caption( nv: String);",
                              "    function getButton1_Caption: String;",
                              "    procedure CreateWnd; override;",
                              "    procedure ReadEmptyValues(Reader: TReader);",
                              "    procedure WriteEmptyValues(Writer: TWriter);",
                              "    procedure DefineProperties(Filer: TFiler); override;"};
  struct Case {
    std::string types;  // the type section
    Lines before;       // the form class's lines between its class line and the private block
    Lines after;        // those between the private block and the published section
    Lines unchanged;    // a later class, as it stands in the source
  };
  const std::string constructor = "      constructor Create(AOwner:TComponent);override;";
  // In the first case the public section exists, so the constructor goes into it and the private
  // block follows. In the second neither section exists, and the private block comes before the
  // new public one. TCounter there has a private line of its own, which must not attract the
  // declarations although it is the first one in the source.
  const Case cases[] = {
      {"  TForm1 = class(TForm)\n    Button1: TButton;\n  public\n  end;\n",
       {"    Button1: TButton;", "  public", constructor},
       {},
       {}},
      {"  TForm1 = class(TForm)\n    Button1: TButton;\n  end;\n\n"
       "  TCounter = class\n  private\n    FValue: Integer;\n  end;\n",
       {"    Button1: TButton;"},
       {"public", constructor},
       {"  TCounter = class", "  private", "    FValue: Integer;", "  end;"}},
  };
  for (const Case& c : cases) {
    Lines result = Run("unit Unit1;\ninterface\ntype\n" + c.types + "implementation\nend.\n");
    ASSERT_EQ(error, "") << c.types;
    // The expected class is put together in the order it is written: the form's lines, the private
    // block, what comes between, then the published section and the end.
    Lines expected = c.before;
    expected.insert(expected.end(), privateBlock.begin(), privateBlock.end());
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    expected.insert(expected.end(),
                    {"  published", "    {published properties }",
                     "    property Button1_Caption : String read getButton1_Caption write "
                     "setButton1_Caption;",
                     "  end;"});
    auto begin = std::find(result.begin(), result.end(),
                           "TMyPanel = class( TPanel )      { declare class }");
    ASSERT_NE(begin, result.end()) << Show(result);
    // The search starts at the class line, so it stops at the component's own end even when a
    // later class has an identical line.
    auto end = std::find(begin, result.end(), "  end;");
    ASSERT_NE(end, result.end()) << Show(result);
    EXPECT_EQ(Lines(begin + 1, end + 1), expected) << c.types;
    EXPECT_NE(Find(result, c.unchanged), -1) << c.types;
  }
}

// A field may not follow a method or property in its section: the section is opened anew
// behind the declarations written into it when fields follow them.
TEST_F(ComponentUnitTest, SectionsWithFieldsAreOpenedAgainBehindTheDeclarationsWritten) {
  OneButtonTree();
  Publish("Color", "TColor", "clBtnFace", "", "Color");
  struct Case {
    std::string classBody;  // from the class line to the class's end
    Lines expected;         // the same lines generated
  };
  // A section is opened twice only if a real field follows the declarations put into it. FCount
  // causes that, while a section with just comments, methods or properties does not. Comments are
  // read as such: "{ end; }" does not close the class, "{ (* }" is closed and leaves the field
  // behind it visible, and Button1 behind "//" is no field.
  const Case cases[] = {
      {"  private\n    FCount: Integer; { end; }\n  public\n    { Public declarations }\n  end;\n",
       {"  private", "    {declare property access methods}", "    procedure CreateWnd; override;",
        "  private", "    FCount: Integer; { end; }", "  public",
        "      constructor Create(AOwner:TComponent);override;", "    { Public declarations }",
        "  published", "    {published properties }", "    property Color default clBtnFace;",
        "  end;"}},
      {"  private\n    { Private declarations }\n    procedure Tidy;\n"
       "  public\n    Count: Integer;\n    procedure Run;\n  end;\n",
       {"  private", "    {declare property access methods}", "    procedure CreateWnd; override;",
        "    { Private declarations }", "    procedure Tidy;", "  public",
        "      constructor Create(AOwner:TComponent);override;", "  public", "    Count: Integer;",
        "    procedure Run;", "  published", "    {published properties }",
        "    property Color default clBtnFace;", "  end;"}},
      {"  published\n    Button1: TButton;\n    procedure FormClick(Sender: TObject);\n  end;\n",
       {"public", "      constructor Create(AOwner:TComponent);override;", "  published",
        "    {published properties }", "    property Color default clBtnFace;", "  published",
        "    Button1: TButton;", "    procedure FormClick(Sender: TObject);", "  private",
        "    {declare property access methods}", "    procedure CreateWnd; override;", "  end;"}},
      {"  published\n    { (* } Button1: TButton;\n  end;\n",
       {"public", "      constructor Create(AOwner:TComponent);override;", "  published",
        "    {published properties }", "    property Color default clBtnFace;", "  published",
        "    { (* } Button1: TButton;", "  private", "    {declare property access methods}",
        "    procedure CreateWnd; override;", "  end;"}},
      {"  published\n    // Button1: TButton;\n    property Tag;\n  end;\n",
       {"public", "      constructor Create(AOwner:TComponent);override;", "  published",
        "    {published properties }", "    property Color default clBtnFace;",
        "    // Button1: TButton;", "    property Tag;", "  private",
        "    {declare property access methods}", "    procedure CreateWnd; override;", "  end;"}},
  };
  for (const Case& c : cases) {
    Lines result = Run("unit Unit1;\ninterface\ntype\n  TForm1 = class(TForm)\n" + c.classBody +
                       "\nimplementation\nend.\n");
    ASSERT_EQ(error, "") << c.classBody;
    auto begin = std::find(result.begin(), result.end(),
                           "TMyPanel = class( TPanel )      { declare class }");
    ASSERT_NE(begin, result.end()) << Show(result);
    begin += 2;  // the class line and the field of Button1 when the class does not declare it
    // If the generator wrote Button1's field, the sections begin two lines below the class line.
    // If the class declares Button1 itself, the line directly below is already "public", and
    // stepping back keeps it in the comparison.
    if (*(begin - 1) != "    Button1: TButton;") --begin;
    auto end = std::find(begin, result.end(), "  end;");
    ASSERT_NE(end, result.end()) << Show(result);
    EXPECT_EQ(Lines(begin, end + 1), c.expected) << c.classBody;
  }
}

TEST_F(ComponentUnitTest, ObjectsTheClassDoesNotDeclareBecomeFields) {
  // The tree mixes nesting levels: Button1 and Label1 sit inside the frame, yet they become fields
  // of the component class like the root's own children.
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  TreeNode* frame = Object(root, "Frame1", "TFrame1");
  Object(frame, "Button1", "TButton");
  Object(frame, "Label1", "TLabel");
  Object(root, "label1", "TLabel");  // names compare without case: declared once
  // Stored without a name: a field under the name it is given.
  Object(root, "", "TLabel", {{"Caption", "x", vkQuoted}});
  // Only Frame1 is really declared here. The comment names Label1 in the form of a declaration and
  // must not keep its field from being added.
  Lines result =
      Run(FormUnit("    Frame1: TFrame1;\n    { Label1: TLabel; is not a declaration }\n", "",
                   "var\n  Form1: TForm1;\n"));
  EXPECT_EQ(error, "");
  // Added fields stand directly below the class line, ahead of those the form declared. The first
  // spelling, Label1, is kept, and Frame1 is not declared a second time.
  EXPECT_BLOCK(result, "TMyPanel = class( TPanel )      { declare class }", "    Button1: TButton;",
               "    Label1: TLabel;", "    Label2: TLabel;", "    Frame1: TFrame1;");
  EXPECT_NO_LINE(result, "    label1: TLabel;");
  // The unnamed label becomes Label2 because Label1 is taken. The same name has to serve for the
  // field, the creation, the Name property and the settings, or the generated unit would refer to
  // an undeclared variable.
  EXPECT_BLOCK(result, "  Label2 := TLabel.Create(Self);", "  Label2.Name := 'Label2';",
               "  InsertControl( Label2 );", "", " {setting properties for component Label2 }",
               "  Label2.Caption := 'x';");
}

TEST_F(ComponentUnitTest, VarSectionLayouts) {
  OneButtonTree();
  struct Case {
    std::string varSection;
    Lines expected;  // the lines from the class's "end;" up to "procedure Register;"
  };
  // The form's own variable goes, and the var keyword goes with it unless other variables remain.
  // What shared its line is kept: Count moves to an indented line, and N stays behind var when
  // both stood there. In the last case 'a(' holds an unmatched parenthesis; if it were counted,
  // the real var section below would look like part of a parameter list.
  const Case cases[] = {
      {"var\n  Form1: TForm1;\n", {"  end;", "", "", ""}},
      {"var\n  Form1: TForm1;\n  Count: Integer;\n",
       {"  end;", "", "var", "  Count: Integer;", "", ""}},
      {"var\n  Form1: TForm1; Count: Integer;\n",
       {"  end;", "", "var", "  Count: Integer;", "", ""}},
      {"var Form1: TForm1; N: Integer;\n", {"  end;", "", "var N: Integer;", "", ""}},
      {"var Form1: TForm1;\n  N: Integer;\n", {"  end;", "", "var", "  N: Integer;", "", ""}},
      {"var Form1: TForm1;\n", {"  end;", "", "", ""}},
      {"var\n  Count: Integer;\n", {"  end;", "", "var", "  Count: Integer;", "", ""}},
      {"var\n  Form1: TForm1; { the form }\n", {"  end;", "", "", ""}},
      {"", {"  end;", "", "", ""}},
      // A parameter list that goes on over lines is no var section, nor is a var in a string.
      {"type\n  TCounter = class\n    procedure Step(A: Integer;\n"
       "      var Total: Integer);\n  end;\nconst S = 'a('; T = ')';\nvar\n  Form1: TForm1;\n",
       {"  end;", "", "type", "  TCounter = class", "    procedure Step(A: Integer;",
        "      var Total: Integer);", "  end;", "const S = 'a('; T = ')';", "", ""}},
  };
  for (const Case& c : cases) {
    Lines result = Run(FormUnit("    Button1: TButton;\n", "", c.varSection));
    ASSERT_EQ(error, "") << c.varSection;
    // The first such line ends the component class. In the last case TCounter has the same line,
    // which belongs inside the compared range.
    auto end = std::find(result.begin(), result.end(), "  end;");
    auto reg = std::find(result.begin(), result.end(), "procedure Register;");
    ASSERT_TRUE(end < reg) << Show(result);
    EXPECT_EQ(Lines(end, reg), c.expected) << c.varSection;
  }
}

TEST_F(ComponentUnitTest, VarParameterInTheClassIsNotTheVarSection) {
  OneButtonTree();
  Lines result = Run(FormUnit(
      "    procedure FormClose(Sender: TObject; var Action: TCloseAction);\n",
      "procedure TForm1.FormClose(Sender: TObject; var Action: TCloseAction);\nbegin\nend;\n\n"));
  EXPECT_EQ(error, "");
  EXPECT_BLOCK(result, "    procedure FormClose(Sender: TObject; var Action: TCloseAction);");
  // This is what the form's variable would read if only its class name had been changed. The
  // variable has to be removed, and no line with a bare var may remain.
  EXPECT_NO_LINE(result, "  Form1: TMyPanel;");
  EXPECT_NO_LINE(result, "var");
}

TEST_F(ComponentUnitTest, FormCreateHandlerBecomesTheConstructor) {
  OneButtonTree();
  Publish("Button1_Caption", "String", "OK", "Button1", "Caption");
  // The body is full of words that could end it too early: a local procedure with its own begin
  // and end, 'end' inside a string, a nested begin and a case closed by end. Only the end that
  // balances the handler's own begin finishes the constructor.
  const std::string handler =
      "procedure TForm1.FormCreate(Sender: TObject);\n"
      "  procedure Local;\n"
      "  begin\n"
      "    if True then begin Caption := 'end'; end;\n"
      "  end;\n"
      "begin\n"
      "  Form1.Caption := 'Hello'; // the form's name stays\n"
      "  case Tag of 0: ; end;\n"
      "end;\n\n"
      "procedure TForm1.Other;\nbegin\nend;\n\n";
  Lines result =
      Run(FormUnit("    Button1: TButton;\n    procedure FormCreate(Sender: TObject);\n"
                   "    procedure Other;\n",
                   handler));
  ASSERT_EQ(error, "");
  // The heading turns into the constructor, which is declared in the public section, so the event
  // method's declaration must leave the class.
  EXPECT_NO_LINE(result, "    procedure FormCreate(Sender: TObject);");
  // The order inside the constructor matters. The inherited call comes before anything touches the
  // panel, then the panel's properties, then each object is created, inserted and given its
  // values, then the published defaults. The user's statements come last and so find the finished
  // component, as they did in FormCreate. The local procedure stays between heading and begin.
  EXPECT_BLOCK(
      result, "{ register the component }", "procedure Register;", "begin",
      "RegisterComponents('Samples',[TMyPanel]);", "end;", "", "procedure TMyPanel.CreateWnd;",
      "begin", "inherited CreateWnd; {Call inherited first}", "end;", "",
      "constructor TMyPanel.Create(AOwner:TComponent);", "  procedure Local;", "  begin",
      "    if True then begin Caption := 'end'; end;", "  end;", "begin",
      "inherited Create(AOwner); {call inherited creator first }", "",
      " {setting properties for component  }", "  ControlStyle := ControlStyle - [csSetCaption];",
      "  BevelOuter := bvNone;", "  ParentBackground := False;", "  Color := clBtnFace;", "",
      "  { Create Button1 }", "  Button1 := TButton.Create(Self);", "  Button1.Name := 'Button1';",
      "  InsertControl( Button1 );", "", " {setting properties for component Button1 }",
      "  Button1.Caption := 'OK';", "  Button1.Left := 8;", "",
      "{ set published properties' default values }", "Button1_Caption := 'OK';", "",
      "  Form1.Caption := 'Hello'; // the form's name stays", "  case Tag of 0: ; end;", "end;", "",
      "{ the designer leaves out an empty value, so reading the form would keep the");
  EXPECT_BLOCK(result, "    if Empty = 'Button1_Caption' then Button1_Caption := '';", "  end;",
               "  Reader.ReadListEnd;", "end;", "", "{ property access methods }",
               "procedure TMyPanel.setButton1_Caption( nv: String); {write method} ");
  // The access methods go between the constructor and the form's next method, so Other keeps its
  // place behind them.
  EXPECT_BLOCK(result, "Result := Button1.Caption;", "end;", "", "", "procedure TMyPanel.Other;");
  // This closing line is written when the constructor is generated without a handler. Here the
  // handler's own end closes it, and a second end would break the unit.
  EXPECT_NO_LINE(result, "end; {Create}");
}

TEST_F(ComponentUnitTest, HandlerBeginRightBehindALocalRoutinesEnd) {
  OneButtonTree();
  // The record in the local function's var section has an end without a begin. Counted wrongly, it
  // would close Twice too early, and the function's begin would be taken for the handler's.
  Lines result = Run(FormUnit("    procedure FormCreate(Sender: TObject);\n",
                              "procedure TForm1.FormCreate(Sender: TObject);\n"
                              "  function Twice(X: Integer): Integer;\n"
                              "  var R: record A, B: Integer; end;\n"
                              "  begin\n    Result := 2 * X;\n  end;\n"
                              "begin\n  Tag := Twice(1);\nend;\n"));
  ASSERT_EQ(error, "");
  EXPECT_BLOCK(result, "  end;", "begin",
               "inherited Create(AOwner); {call inherited creator first }", "");
  // Nothing is published, so neither default values nor methods for empty values come between the
  // constructor, the access-method comment and the unit's end.
  EXPECT_BLOCK(result, "  Tag := Twice(1);", "end;", "", "{ property access methods }", "end.");
}

// Statements behind the handler's begin on its line follow the inherited call, so that nothing
// runs before the panel exists and the body keeps its end.
TEST_F(ComponentUnitTest, CodeBehindTheHandlersBeginOnItsLine) {
  OneButtonTree();
  struct Case {
    std::string body;  // the handler's lines behind its heading
    Lines expected;    // from the begin line to the access-method comment
  };
  // These lines come between the inherited call and the user's code and are the same in each case,
  // so the cases differ only in how the begin line is split.
  const Lines emitted = {"",
                         " {setting properties for component  }",
                         "  ControlStyle := ControlStyle - [csSetCaption];",
                         "  BevelOuter := bvNone;",
                         "  ParentBackground := False;",
                         "  Color := clBtnFace;",
                         "",
                         "  { Create Button1 }",
                         "  Button1 := TButton.Create(Self);",
                         "  Button1.Name := 'Button1';",
                         "  InsertControl( Button1 );",
                         "",
                         " {setting properties for component Button1 }",
                         "  Button1.Caption := 'OK';",
                         "  Button1.Left := 8;",
                         "",
                         "{ set published properties' default values }"};
  // Puts a full expectation together: the begin line, the inherited call, the generated lines, the
  // rest of the handler and the comment that follows the constructor.
  auto expect = [&](const Lines& head, const Lines& tail) {
    Lines all = head;
    all.push_back("inherited Create(AOwner); {call inherited creator first }");
    all.insert(all.end(), emitted.begin(), emitted.end());
    all.insert(all.end(), tail.begin(), tail.end());
    all.insert(all.end(), {"", "{ property access methods }"});
    return all;
  };
  // Code behind begin moves to a line below the generated part, keeping its leading blank: "begin
  // Tag := 1;" becomes "begin" and later " Tag := 1;". A comment that ends on the line stays if no
  // code follows it. One that runs on to the next line moves too, because otherwise the inherited
  // call would land inside it.
  const Case cases[] = {
      {"begin end;\n", expect({"begin"}, {"", " end;"})},
      {"begin Tag := 1;\n  Tag := 2;\nend;\n",
       expect({"begin"}, {"", " Tag := 1;", "  Tag := 2;", "end;"})},
      {"  begin {x} if Tag = 0 then begin Tag := 1; end; end;\n",
       expect({"  begin"}, {"", " {x} if Tag = 0 then begin Tag := 1; end; end;"})},
      {"begin // start\n  Tag := 1;\nend;\n",
       expect({"begin // start"}, {"", "  Tag := 1;", "end;"})},
      {"begin { s := 'x' }\nend;\n", expect({"begin { s := 'x' }"}, {"", "end;"})},
      {"begin { sets\n  up }\nend;\n", expect({"begin"}, {"", " { sets", "  up }", "end;"})},
  };
  for (const Case& c : cases) {
    Lines result = Run(FormUnit("    procedure FormCreate(Sender: TObject);\n",
                                "procedure TForm1.FormCreate(Sender: TObject);\n" + c.body + "\n"));
    ASSERT_EQ(error, "") << c.body;
    // The handlers here have no local routines, so the line behind the heading is the begin line,
    // where the expectation starts.
    auto begin =
        std::find(result.begin(), result.end(), "constructor TMyPanel.Create(AOwner:TComponent);");
    ASSERT_NE(begin, result.end()) << Show(result);
    auto end = std::find(begin, result.end(), "{ property access methods }");
    ASSERT_NE(end, result.end()) << Show(result);
    EXPECT_EQ(Lines(begin + 1, end + 1), c.expected) << c.body;
  }
}

TEST_F(ComponentUnitTest, ACallOfTheHandlerBeforeItIsNotItsHeading) {
  // Reset stands first and names FormCreate in a call. A search for the bare name would stop there
  // and cut Reset apart.
  OneButtonTree();
  Lines result =
      Run(FormUnit("    procedure FormCreate(Sender: TObject);\n    procedure Reset;\n",
                   "procedure TForm1.Reset;\nbegin\n  FormCreate(nil);\nend;\n\n"
                   "procedure TForm1.FormCreate(Sender: TObject);\nbegin\n  Tag := 1;\nend;\n\n"));
  ASSERT_EQ(error, "");
  // Reset is kept whole, and the constructor appears where the handler's heading stood.
  EXPECT_BLOCK(result, "procedure TMyPanel.Reset;", "begin", "  FormCreate(nil);", "end;", "",
               "constructor TMyPanel.Create(AOwner:TComponent);", "begin",
               "inherited Create(AOwner); {call inherited creator first }");
  EXPECT_BLOCK(result, "  Tag := 1;", "end;", "", "{ property access methods }");
}

// The class name changes in the code, also inside longer names as the form spells it, but not
// in strings and comments; the resource directives go, the range-check switch stays.
TEST_F(ComponentUnitTest, FinalPassRenamesTheClassInCodeAndDropsTheResources) {
  OneButtonTree();
  // The new class name contains the old one. A pass that looked again at text it had just replaced
  // would find TForm1 inside TForm1Panel and lengthen it once more.
  Lines result = Run(Split(FormUnit("    Button1: TButton;\n",
                                    "procedure Use(F: TForm10; G: tform1);\nbegin\n"
                                    "  {$R+} Form1.Tag := 1; {$R extra.res}\n"
                                    "  Caption := 'TForm1'; // TForm1\nend;\n")),
                     "TForm1Panel");
  ASSERT_EQ(error, "");
  // TForm10 becomes TForm1Panel0, because its first six characters are the form's name in the same
  // spelling, while tform1 in other letters is replaced as a whole name. Form1 alone is not the
  // class name. The blank in front of the dropped directive goes with it.
  EXPECT_BLOCK(result, "procedure Use(F: TForm1Panel0; G: TForm1Panel);", "begin",
               "  {$R+} Form1.Tag := 1;", "  Caption := 'TForm1'; // TForm1", "end;");
  EXPECT_NO_LINE(result, "{$R *.DFM}");
  // The generated class line already carries the new name and must come through the renaming
  // unchanged.
  EXPECT_BLOCK(result, "TForm1Panel = class( TPanel )      { declare class }");
}

// Handlers are wired at the end of CreateWnd, behind everything the constructor sets, so none
// runs while the component is built, and only where the user gave none; in Free Pascal's own
// modes as @Method.
TEST_F(ComponentUnitTest, HandlersAreWiredLastAndAddressedInObjFpcMode) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  TreeNode* group =
      Object(root, "Group1", "TRadioGroup",
             {{"Items", "Items.Strings", vkStringList}, {"OnClick", "Group1Click", vkPlain}});
  // The items are kept apart from the property that refers to them: Items names the list
  // Items.Strings, which is added to the group here.
  StringList(group, "Items.Strings", {{"a", vkNone}});
  Publish("Group1_ItemIndex", "Integer", "0", "Group1", "ItemIndex");
  struct Case {
    const char* directives;
    const char* wiring;
  };
  // Free Pascal's objfpc and fpc modes need the @ operator to assign a method to an event, while
  // Delphi's mode takes the bare name. The directive is recognised in any letter case, and one
  // that starts inside a comment does not count.
  const Case cases[] = {
      {"", "  if not Assigned(Group1.OnClick) then Group1.OnClick := Group1Click;"},
      {"{$mode objfpc}{$H+}\n",
       "  if not Assigned(Group1.OnClick) then Group1.OnClick := @Group1Click;"},
      {"{$MODE FPC}\n", "  if not Assigned(Group1.OnClick) then Group1.OnClick := @Group1Click;"},
      // The last mode counts.
      {"{$mode objfpc}\n{$mode delphi}\n",
       "  if not Assigned(Group1.OnClick) then Group1.OnClick := Group1Click;"},
      {"{ {$mode objfpc} }\n",
       "  if not Assigned(Group1.OnClick) then Group1.OnClick := Group1Click;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directives);
    Lines result = Run(c.directives + FormUnit("", ""));
    ASSERT_EQ(error, "");
    // The constructor ends right behind the published defaults, which shows that no handler is
    // wired in it.
    EXPECT_BLOCK(result, "{ set published properties' default values }", "Group1_ItemIndex := 0;",
                 "end; {Create}");
    // The item is added before the index is set, since index 0 needs an item to select. The wiring
    // comes after both, so setting the index cannot already run the user's Group1Click.
    EXPECT_BLOCK(result, "  Group1.Items.Add('a');", "  Group1.ItemIndex := FGroup1_ItemIndex;", "",
                 " {wiring event handlers, now that everything is set }", c.wiring, "end;");
  }
}

// The outline read on a thread of its own beside the objects' code gives what reading it first
// gives: the unit, the report in its order, and the first error with how far the unit got.
class OutlineApartTest : public test::ComponentUnitFixture {
 public:
  // For the cases' builders.
  using ComponentUnitFixture::Object;
  using ComponentUnitFixture::StringList;
};

// Each case runs five times on the same input: once with the outline read first as the reference,
// three times with it read on its own thread, and once with the choice left to the generator. The
// results must be equal in full, also when generation fails.
TEST_F(OutlineApartTest, GivesWhatReadingTheOutlineFirstGives) {
  using Build = std::function<void(OutlineApartTest&, TreeNode* root)>;
  // The group's OnClick names Button1Click, a method of the form's unit. The wiring line therefore
  // needs both the tree and the outline, which is where the two threads' results meet.
  const Build button = [](OutlineApartTest& t, TreeNode* root) {
    t.Object(root, "Button1", "TButton", {{"Caption", "OK", vkQuoted}});
    TreeNode* group =
        t.Object(root, "Group1", "TRadioGroup",
                 {{"Items", "Items.Strings", vkStringList}, {"OnClick", "Button1Click", vkPlain}});
    t.StringList(group, "Items.Strings", {{"a", vkNone}});
  };
  // The value of Left spans two lines and is refused while the objects' code is made. The message
  // shows the carriage return and the line feed as one question mark each.
  const Build refusedValue = [](OutlineApartTest& t, TreeNode* root) {
    t.Object(root, "Button1", "TButton", {{"Left", "8\r\n  Halt", vkQuoted}});
  };
  // Close and ModalResult belong to a form and not to a panel. The successful cases require a
  // report that is not empty, so there is something to compare in it.
  const std::string handlers =
      "procedure TForm1.Button1Click(Sender: TObject);\nbegin\n  Close;\n  ModalResult := 1;\n"
      "end;\n\nprocedure TForm1.FormCreate(Sender: TObject);\nbegin\n  Show;\nend;\n\n";
  const std::string declarations =
      "    Button1: TButton;\n    procedure Button1Click(Sender: TObject);\n"
      "    procedure FormCreate(Sender: TObject);\n";
  const std::string unit = FormUnit(declarations, handlers);
  // Removes the nine letters of the first "interface" and leaves its line empty, so the unit line
  // is found and the next anchor is not.
  std::string noInterface = unit;
  noInterface.erase(noInterface.find("interface"), 9);
  struct Case {
    const char* name;
    Build build;
    std::string source;
    std::string error;
    std::string componentName = "TMyPanel";
    bool cancel = false;
    bool addressed = false;  // the handler wired as @Button1Click
  };
  // The combined cases fix which error wins when both sides fail, whichever thread finishes first.
  // A bad component name comes before a missing anchor, a missing anchor before a bad object or a
  // cancellation, and an object's name before its values. "{$ \tMode objfpc}" is a directive
  // despite the blanks, while "{ $mode objfpc }" is a comment because the dollar sign does not
  // follow the brace.
  const Case cases[] = {
      {"a unit with handlers that use the form's members", button, unit, ""},
      {"Free Pascal's mode, named with blanks", button, "{$ \tMode objfpc}\n" + unit, "",
       "TMyPanel", false, true},
      {"a mode in a comment", button, "{ $mode objfpc }\n" + unit, ""},
      {"a value refused", refusedValue, unit,
       "The value of Button1.Left is not a single number, name or set: 8??  Halt"},
      {"an anchor missing and a value refused", refusedValue, noInterface,
       "No 'INTERFACE' in source"},
      {"no unit at all and a value refused", refusedValue, "program X;\nbegin\nend.\n",
       "No 'UNIT' in source"},
      {"the component's name refused and no unit", refusedValue, "program X;\nbegin\nend.\n",
       "The component name is not an identifier: T My", "T My"},
      {"an object's name refused, and its value", 
       [](OutlineApartTest& t, TreeNode* root) {
         t.Object(root, "Button 1", "TButton", {{"Left", "8\r\n  Halt", vkQuoted}});
       },
       unit, "The object name is not an identifier: Button 1"},
      {"cancelled", button, unit, "Cancelled", "TMyPanel", true},
      {"cancelled with an anchor missing", button, noInterface, "No 'INTERFACE' in source",
       "TMyPanel", true},
  };
  // Holds everything a caller can see of a run. The defaulted comparison covers each member, so
  // one added later is compared as well.
  struct Outcome {
    Lines unit;
    std::string error;
    std::string className;
    std::vector<ReportEntry> entries;
    std::string resource;
    bool operator==(const Outcome&) const = default;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Tree and rows are rebuilt for each case, as the builders add objects under a new root. The
    // table is replaced before Color is published, so each case has exactly one row.
    tree.Clear();
    published = PublishedTable();
    TreeNode* root = Object(nullptr, "", "TTMyPanel", {{"Color", "clBtnFace", vkQuoted}});
    c.build(*this, root);
    Publish("Color", "TColor", "clBtnFace", "", "Color");
    // This works on the finished tree, so it has to follow the last object added and come before
    // the first run.
    LoadCollectionItemClasses(tree, *context.Catalogue);
    // Rows and source are fixed here and shared by the runs, so where the outline is read is the
    // only thing that differs between them.
    const std::vector<PublishedProperty> rows = published.Rows();
    const Lines source = Split(c.source);
    auto run = [&](OutlineThread where) {
      // Each run gets its own progress object. Cancelling before generation starts keeps the
      // outcome independent of thread timing; a cancel during the run could be noticed at a
      // different point each time.
      WorkProgress progress;
      if (c.cancel) progress.Cancel();
      GenerationInput input{source,          "MyPanel", c.componentName,          "TForm1",
                            "Form1",         context.Catalogue.get(), tree, rows, &progress};
      Outcome out;
      UnitText text;
      GenerationReport report;
      UnitResource resource;
      // The unit text, class name, report and resource are declared outside the try block, so what
      // was written before an error is still there to compare.
      try {
        GenerateComponentUnit(input, text, out.className, &report, &resource, where);
      } catch (const Error& e) {
        out.error = e.Message();
      }
      out.unit = text.Lines();
      out.entries = report.Entries();
      out.resource = resource.fileName + resource.bytes;
      return out;
    };
    const Outcome first = run(OutlineThread::kNever);
    EXPECT_EQ(first.error, c.error);
    // Only a successful run has a full unit to search. The wiring must contain the @ form exactly
    // when the case says so, which shows that the mode was read correctly and not just equally by
    // all runs.
    if (c.error.empty()) {
      EXPECT_FALSE(first.entries.empty());
      EXPECT_EQ(std::any_of(first.unit.begin(), first.unit.end(),
                            [](const std::string& line) {
                              return line.find(":= @Button1Click;") != std::string::npos;
                            }),
                c.addressed);
    }
    // Thread timing can change from run to run, so the threaded way is tried several times. A
    // single match could be luck.
    for (int again = 0; again < 3; ++again) EXPECT_TRUE(run(OutlineThread::kAlways) == first);
    // Whichever way the generator picks for this size of input, the outcome has to be the same.
    EXPECT_TRUE(run(OutlineThread::kBySize) == first);
  }
}

}  // namespace
}  // namespace pw

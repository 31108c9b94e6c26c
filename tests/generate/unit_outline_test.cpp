#include "generate/unit_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/text_file.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;
using LineMap = std::function<int(int)>;

int Same(int line) { return line; }

// line:column of a place, through map; "-" when not found.
std::string At(SourceToken t, const LineMap& map = Same) {
  return t.Found() ? std::to_string(map(t.line)) + ":" + std::to_string(t.begin) : "-";
}

// Every anchor of the outline, one per line.
std::string Describe(const UnitOutline& o, const LineMap& map = Same) {
  std::string out;
  auto add = [&](const std::string& name, const std::string& value) {
    out += name + " " + value + "\n";
  };
  auto names = [](const UsesClause& uses) {
    std::vector<std::string> out;
    for (const UsesClause::Unit& unit : uses.units) out.push_back(unit.name);
    return out;
  };
  auto join = [](const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : ",") + p;
    return s;
  };
  add("unit", At(o.unitKeyword, map) + " " + At(o.unitHeadingEnd, map));
  add("interface", At(o.interfaceKeyword, map));
  add("uses", At(o.interfaceUses.keyword, map) + " " + join(names(o.interfaceUses)));
  const FormClass& c = o.formClass;
  add("class", At(c.name, map) + " " + At(c.headingEnd, map) + " end " + At(c.end, map));
  for (const ClassSection& s : c.sections)
    add("section", s.visibility + " " + At(s.keyword, map) + (s.declaresFields ? " fields" : ""));
  std::vector<std::string> members(c.members.begin(), c.members.end());
  std::sort(members.begin(), members.end());
  add("members", join(members));
  add("formcreate", At(c.formCreateFirst, map) + " " + At(c.formCreateLast, map));
  const FormVariable& v = o.formVariable;
  std::vector<std::string> declared;
  for (SourceToken n : v.declaration.names) declared.push_back(At(n, map));
  add("var", At(v.varKeyword, map) + " " + join(declared) + " #" + std::to_string(v.name) +
                 (v.sectionDeclaresMore ? " more" : ""));
  add("implementation", At(o.implementationKeyword, map));
  add("uses", At(o.implementationUses.keyword, map) + " " + join(names(o.implementationUses)));
  for (const Routine& r : o.routines)
    add("routine", r.name + " " + At(r.first, map) + " " + At(r.headingEnd, map) + " begin " +
                       At(r.begin, map) + " end " + At(r.end, map) + " " + At(r.endSemicolon, map));
  add("handler", std::to_string(o.formCreateHandler));
  add("code", At(o.firstImplementationCode, map));
  add("final", At(o.finalEnd, map));
  for (SourceToken t : o.resourceDirectives) add("resource", At(t, map));
  for (SourceToken t : o.formClassNames) add("name", At(t, map));
  return out;
}

// clang-format off
const char* const kUnit =
    "unit Unit1;\n"                                     // 0
    "\n"
    "interface\n"                                       // 2
    "\n"
    "uses\n"                                            // 4
    "  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs,\n"
    "  StdCtrls;\n"
    "\n"
    "type\n"                                            // 8
    "  TForm1 = class(TForm)\n"                         // 9
    "    Button1: TButton;\n"
    "    procedure FormCreate(Sender: TObject);\n"      // 11
    "  private\n"                                       // 12
    "    { Private declarations }\n"
    "  public\n"                                        // 14
    "    { Public declarations }\n"
    "  end;\n"                                          // 16
    "\n"
    "var\n"                                             // 18
    "  Form1: TForm1;\n"                                // 19
    "\n"
    "implementation\n"                                  // 21
    "\n"
    "{$R *.DFM}\n"                                      // 23
    "\n"
    "procedure TForm1.FormCreate(Sender: TObject);\n"   // 25
    "begin\n"                                           // 26
    "  Caption := 'x';\n"
    "end;\n"                                            // 28
    "\n"
    "end.\n";                                           // 30
// clang-format on

UnitOutline Outline(const Lines& lines) { return BuildUnitOutline(lines, "TForm1", "Form1"); }

TEST(UnitOutline, TheDesignersUnit) {
  Lines lines = SplitLines(kUnit);
  UnitOutline o = Outline(lines);
  EXPECT_EQ(Describe(o),
            "unit 0:0 0:10\n"
            "interface 2:0\n"
            "uses 4:0 WINDOWS,MESSAGES,SYSUTILS,CLASSES,GRAPHICS,CONTROLS,FORMS,DIALOGS,STDCTRLS\n"
            "class 9:2 9:22 end 16:2\n"
            "section PRIVATE 12:2\n"
            "section PUBLIC 14:2\n"
            "members BUTTON1,FORMCREATE\n"
            "formcreate 11:4 11:41\n"
            "var 18:0 19:2 #0\n"
            "implementation 21:0\n"
            "uses - \n"
            "routine TFORM1.FORMCREATE 25:0 25:44 begin 26:0 end 28:0 28:3\n"
            "handler 0\n"
            "code 25:0\n"
            "final 30:0\n"
            "resource 23:0\n"
            "name 9:2\n"
            "name 19:9\n"
            "name 25:10\n");
  EXPECT_EQ(o.lineStates.size(), lines.size());
}

// Words that generation looks for, standing in strings and comments, leave the outline as it
// was: the same anchors, only moved by the lines put in.
TEST(UnitOutline, WordsInStringsAndCommentsNeverCount) {
  struct Case {
    int before;  // the line of kUnit the lines go in front of
    std::string lines;
  };
  const Case cases[] = {
      {8, "const Opener = '{';\n"},
      {8, "const Closer = '}'; Star = '*)'; Paren = '(*';\n"},
      {9, "  { TForm1 = class(TForm) was a dialog once }\n"},
      {9, "  // TForm1 = class(TForm) (* the main form\n"},
      {8, "const W = 'implementation';\n"},
      {8, "const E = 'end;'; F = 'end.'; P = 'private'; U = 'uses'; R = '{$R x.res}';\n"},
      {4, "{ uses Forms; }\n(* interface uses *)\n"},
      {10, "    // private end;\n    { published } (* public *)\n"},
      {12, "    // it's 'end;\n    { don't } (* 'private *)\n"},
      {18, "const Q = ''''; Z = #39'end.'#39;\n"},
      {25, "// procedure TForm1.FormCreate(Sender: TObject);\n{ procedure TForm1.FormCreate }\n"},
      {25, "const C = 'procedure TForm1.FormCreate; begin end;';\n"},
      {27, "  S := 'end;'; T := '(*'; U := '{';\n  // end;\n  { end; begin } (* end. *)\n"},
      {27, "  S := 'it''s begin'; if S = '' then Exit; // begin\n"},
      {30, "{ end. }\n"},
      {0, "{ unit Other; interface implementation end. }\n// unit X;\n"},
  };
  const Lines base = SplitLines(kUnit);
  const std::string expected = Describe(Outline(base));
  for (const Case& c : cases) {
    Lines lines = base;
    Lines added = SplitLines(c.lines);
    lines.insert(lines.begin() + c.before, added.begin(), added.end());
    int n = static_cast<int>(added.size());
    LineMap back = [&](int line) { return line >= c.before + n ? line - n : line; };
    EXPECT_EQ(Describe(Outline(lines), back), expected) << c.lines;
  }
  // Text behind the anchors on their own lines does not move them either.
  Lines lines = base;
  lines[9] += " // the (* main form";
  lines[16] += " { end. }";
  lines[19] += " { Form1: TForm1; }";
  lines[26] += " // end;";
  lines[28] += " (* begin *)";
  EXPECT_EQ(Describe(Outline(lines)), expected);
}

TEST(UnitOutline, ClassSectionsMembersAndEnd) {
  Lines lines = SplitLines(
      "unit U;\ninterface\ntype\n"
      "  TForm1 = class;\n"  // 3: forward
      "  THelper = class(TObject)\n  private\n    F: Integer;\n  end;\n"
      "  TForm1 = class sealed(TForm)\n"  // 8
      "    Button1, Button2: TButton;\n"
      "    R: record A: Integer; case Boolean of True: (B: Byte); end;\n"
      "    procedure FormCreate(Sender: TObject); override;\n"  // 11
      "  strict private\n"                                      // 12
      "    type TInner = class\n      X: Integer;\n    end;\n"
      "    class var Count: Integer;\n"
      "    property Public: Integer read FPublic;\n"
      "    procedure Step(var A: Integer;\n      B: Integer); virtual; abstract;\n"
      "  public\n"  // 20
      "    class procedure FormCreate;\n"
      "  published\n    Label1: TLabel;\n"  // 22
      "  end;\n"                            // 24
      "implementation\nend.\n");
  UnitOutline o = Outline(lines);
  const FormClass& c = o.formClass;
  EXPECT_EQ(At(c.name), "8:2");
  EXPECT_EQ(At(c.headingEnd), "8:29");
  EXPECT_EQ(At(c.end), "24:2");
  ASSERT_EQ(c.sections.size(), 3u);
  EXPECT_EQ(c.sections[0].visibility, "PRIVATE");
  EXPECT_EQ(At(c.sections[0].keyword), "12:9");
  EXPECT_TRUE(c.sections[0].declaresFields);  // Count, behind a class var
  EXPECT_FALSE(c.sections[1].declaresFields);
  EXPECT_TRUE(c.sections[2].declaresFields);
  EXPECT_EQ(c.Section("PUBLISHED"), &c.sections[2]);
  EXPECT_EQ(c.Section("PROTECTED"), nullptr);
  for (const char* member :
       {"BUTTON1", "BUTTON2", "R", "FORMCREATE", "COUNT", "PUBLIC", "STEP", "LABEL1"})
    EXPECT_TRUE(c.members.count(member)) << member;
  EXPECT_FALSE(c.members.count("X"));
  EXPECT_FALSE(c.members.count("A"));
  EXPECT_EQ(At(c.formCreateFirst) + " " + At(c.formCreateLast), "11:4 11:51");
}

// Field lines named by words the class body looks for, which are no reserved words: each is a
// field, except that OPERATOR opens a method heading whose name is missing.
TEST(UnitOutline, FieldsNamedLikeTheWordsOfAClassBody) {
  struct Case {
    const char* fields;
    const char* members;
    bool declaresFields;
  };
  const Case cases[] = {
      {"Strict: TButton;", "STRICT", true},
      {"Private: TLabel; Public: TEdit;", "PRIVATE,PUBLIC", true},
      {"Published {here}: // note\n TLabel;", "PUBLISHED", true},
      {"Operator: TEdit;", "", false},
      {"Operator: TEdit; Button1: TButton;", "BUTTON1", true},
      {"Sealed: TPanel; Default: TPanel; Helper: TPanel;", "DEFAULT,HELPER,SEALED", true},
      {"&End: TPanel;", "&END", true},
      {"A: Vcl.StdCtrls.TButton; B: TButton deprecated;", "A,B", true},
      {"A: TButton; B: Integer", "A,B", true},
  };
  for (const Case& k : cases) {
    Lines lines = SplitLines(std::string("unit U;\ninterface\ntype\n  TForm1 = class(TForm)\n"
                                         "  private\n    ") +
                             k.fields + "\n  end;\nimplementation\nend.\n");
    const FormClass& c = Outline(lines).formClass;
    std::vector<std::string> members(c.members.begin(), c.members.end());
    std::sort(members.begin(), members.end());
    std::string joined;
    for (const std::string& m : members) joined += (joined.empty() ? "" : ",") + m;
    EXPECT_EQ(joined, k.members) << k.fields;
    ASSERT_EQ(c.sections.size(), 1u) << k.fields;
    EXPECT_EQ(c.sections[0].declaresFields, k.declaresFields) << k.fields;
    EXPECT_TRUE(c.end.Found()) << k.fields;
  }
}

TEST(UnitOutline, ClassNotProperlyEnded) {
  for (const char* body : {"    Button1: TButton;\n", "  private\n    F: record A: Integer;\n"}) {
    Lines lines = SplitLines(std::string("unit U;\ninterface\ntype\n  TForm1 = class(TForm)\n") +
                             body + "implementation\nprocedure X;\nbegin\nend;\nend.\n");
    UnitOutline o = Outline(lines);
    EXPECT_TRUE(o.formClass.name.Found()) << body;
    EXPECT_FALSE(o.formClass.end.Found()) << body;
    EXPECT_TRUE(o.implementationKeyword.Found()) << body;
    EXPECT_EQ(o.routines.size(), 1u) << body;
    EXPECT_TRUE(o.finalEnd.Found()) << body;
  }
}

TEST(UnitOutline, FormVariableAndItsSection) {
  struct Case {
    std::string vars;
    std::string expected;  // the "var" line of Describe
  };
  const Case cases[] = {
      {"var\n  Form1: TForm1;\n", "var 4:0 5:2 #0"},
      {"var\n  Count: Integer;\n  form1: TForm1; N: Integer;\n", "var 4:0 6:2 #0 more"},
      {"var\n  Other, Form1: TForm1;\n", "var 4:0 5:2,5:9 #1"},
      {"var\n  R: record A: Integer; end;\n  Form1: TForm1 absolute R;\n", "var 4:0 6:2 #0 more"},
      {"var\n  Count: Integer;\nvar Form1: TForm1;\n", "var 6:0 6:4 #0"},
      {"const Form1 = 1;\n", "var -  #0"},
      {"var\n  Form10: TForm1;\n", "var -  #0"},
  };
  for (const Case& c : cases) {
    Lines lines = SplitLines("unit U;\ninterface\ntype\n  TForm1 = class(TForm)\n  end;\n" +
                             c.vars + "implementation\nvar Form1: Integer;\nend.\n");
    // The class's end line counts as line 4 in the expectations.
    LineMap map = [](int line) { return line - 1; };
    std::string description = Describe(Outline(lines), map);
    std::size_t at = description.find("\nvar ");
    EXPECT_EQ(description.substr(at + 1, description.find('\n', at + 1) - at - 1), c.expected)
        << c.vars;
  }
}

TEST(UnitOutline, UsesClauses) {
  Lines lines = SplitLines(
      "unit U;\ninterface\nuses Vcl.ExtCtrls, Forms in 'forms.pas' {comment}, System.Classes;\n"
      "implementation\nuses\n  ExtDlgs;\nend.\n");
  UnitOutline o = Outline(lines);
  std::vector<std::string> names;
  for (const UsesClause::Unit& unit : o.interfaceUses.units)
    names.push_back(unit.name + " " + At(unit.first) + "-" + At(unit.last));
  EXPECT_EQ(names, (std::vector<std::string>{"VCL.EXTCTRLS 2:5-2:9", "FORMS 2:19-2:28",
                                             "SYSTEM.CLASSES 2:51-2:58"}));
  EXPECT_EQ(At(o.interfaceUses.semicolon), "2:65");
  EXPECT_TRUE(o.interfaceUses.Names("ExtCtrls"));
  EXPECT_TRUE(o.interfaceUses.Names("system.classes"));
  EXPECT_FALSE(o.interfaceUses.Names("Classes.X"));
  EXPECT_FALSE(o.interfaceUses.Names("Ctrls"));
  EXPECT_TRUE(o.implementationUses.Names("ExtDlgs"));
  EXPECT_FALSE(o.implementationUses.Names("ExtCtrls"));
}

// The routine's own begin and the end closing it; what comes first in the implementation.
TEST(UnitOutline, RoutineBodies) {
  struct Case {
    const char* what;
    Lines text;  // the implementation behind its heading; line 0 is the routine's heading
    int beginLine;
    int endLine;
  };
  const Case cases[] = {
      {"plain",
       {"procedure TForm1.FormCreate(Sender: TObject);", "begin", "  X := 1;", "end;"},
       1,
       3},
      {"nested blocks",
       {"procedure H;", "begin", "  try", "    case X of 1: begin end; end;", "  except", "  end;",
        "end;"},
       1,
       6},
      {"local routine right before the begin",
       {"procedure H;", "  procedure Local;", "  begin", "  end;", "begin", "end;"},
       4,
       5},
      {"local routines nested and forward",
       {"procedure H;", "  procedure A; forward;", "  procedure B;", "    function C: Integer;",
        "    begin", "    end;", "  begin end;", "  procedure A; begin end;", "begin", "end;"},
       8,
       9},
      {"procedural variable is no routine",
       {"procedure H;", "var", "  P: procedure of object;", "  F: function(X: Integer): Integer;",
        "begin", "end;"},
       4,
       5},
      {"record and variant record",
       {"procedure H;", "var", "  R: record A: Integer; end;", "  V: record case Integer of",
        "    0: (I: Integer);", "  end;", "begin", "end;"},
       6,
       7},
      {"local types with bodies",
       {"procedure H;", "type", "  TLocal = class(TObject)", "    procedure Run;", "  end;",
        "  TE = class(Exception);", "begin", "end;"},
       6,
       7},
      {"words in strings and comments",
       {"procedure H;", "begin", "  S := 'begin'; { begin }", "  // end", "end;"},
       1,
       4},
      {"comment openers in strings",
       {"procedure H;", "  procedure Local;", "  begin", "    S := '{'; T := '(*';", "  end;",
        "begin", "  S := 'it''s // { here'; { real } X := 1;", "end;"},
       5,
       7},
      // "(*)" opens a comment, as the compilers read it.
      {"quotes in comments",
       {"procedure H;", "begin", "  { don't } X := 1; // it's", "  (* 'a *) (*) end; *)", "end;"},
       1,
       4},
      {"asm body", {"procedure H; assembler;", "asm", "  mov eax, 1 // begin", "end;"}, 1, 3},
      {"begin and end on one line", {"procedure H; begin end;"}, 0, 0},
      {"anonymous method",
       {"procedure H;", "begin", "  P := procedure begin X; end;", "end;"},
       1,
       3},
      {"no begin", {"procedure H;", "var", "  X: Integer;"}, -1, -1},
      {"no end", {"procedure H;", "begin", "  if X then begin"}, 1, -1},
  };
  for (const Case& c : cases) {
    Lines lines{"unit U;", "interface", "implementation", "uses Forms;", "{$R *.dfm}"};
    lines.insert(lines.end(), c.text.begin(), c.text.end());
    lines.push_back("end.");
    UnitOutline o = Outline(lines);
    ASSERT_FALSE(o.routines.empty()) << c.what;
    const Routine& r = o.routines.front();
    const int first = 5;
    EXPECT_EQ(r.first.line, first) << c.what;
    EXPECT_EQ(r.begin.Found() ? r.begin.line - first : -1, c.beginLine) << c.what;
    EXPECT_EQ(r.end.Found() ? r.end.line - first : -1, c.endLine) << c.what;
    EXPECT_EQ(o.routines.size(), 1u) << c.what;
    EXPECT_EQ(o.firstImplementationCode.line, first) << c.what;
    // The final end is found also where a body is not closed.
    EXPECT_EQ(o.finalEnd.line, static_cast<int>(lines.size()) - 1) << c.what;
  }
}

TEST(UnitOutline, FirstCodeOfTheImplementation) {
  struct Case {
    std::string implementation;
    std::string first;  // the text at firstImplementationCode
  };
  const Case cases[] = {
      {"type\n  TProc = procedure of object;\nconst\n  F: function: Integer = nil;\n"
       "procedure X; begin end;\n",
       "procedure"},
      {"class procedure TForm1.Make;\nbegin\nend;\n", "class"},
      {"constructor TX.Create;\nbegin\nend;\n", "constructor"},
      {"var\n  N: Integer;\ninitialization\n  N := 1;\n", "initialization"},
      {"begin\n  N := 1;\n", "begin"},
      {"const S = 'procedure';\n", "end"},
  };
  for (const Case& c : cases) {
    Lines lines = SplitLines("unit U;\ninterface\nimplementation\n" + c.implementation + "end.\n");
    UnitOutline o = Outline(lines);
    SourceToken t = o.firstImplementationCode;
    ASSERT_TRUE(t.Found()) << c.implementation;
    EXPECT_EQ(lines[t.line].substr(t.begin, t.end - t.begin), c.first) << c.implementation;
    EXPECT_TRUE(o.finalEnd.Found()) << c.implementation;
  }
}

TEST(UnitOutline, WhatTheUnitLacksStaysNotFound) {
  for (const char* source : {"", "program P;\nbegin\nend.\n", "{ unit U; }\n// unit U;\n"}) {
    UnitOutline o = Outline(SplitLines(source));
    EXPECT_FALSE(o.unitKeyword.Found()) << source;
    EXPECT_FALSE(o.formClass.name.Found()) << source;
  }
  UnitOutline o = Outline(SplitLines("unit U;\ntype\n  TForm1 = class(TForm)\n  end;\n"));
  EXPECT_TRUE(o.unitKeyword.Found());
  EXPECT_FALSE(o.interfaceKeyword.Found());
  EXPECT_TRUE(o.formClass.end.Found());
  EXPECT_FALSE(o.implementationKeyword.Found());
  EXPECT_FALSE(o.finalEnd.Found());
  // A class with nothing but its ancestor is not the form's.
  o = Outline(
      SplitLines("unit U;\ninterface\ntype\n  TForm1 = class(TForm);\nimplementation\nend.\n"));
  EXPECT_FALSE(o.formClass.name.Found());
}

TEST(UnitOutline, ResourceDirectivesStandOnOneLine) {
  struct Case {
    std::string implementation;
    std::vector<std::string> resources;  // line:column of each, counted from implementation
  };
  const Case cases[] = {
      {"{$R *.dfm}\n{$RESOURCE x.res}\n(*$R y.res*)\n", {"1:0", "2:0", "3:0"}},
      {"{$R+}\n{$R-}\n{$RANGECHECKS ON}\n{$Rx.res}\n", {}},
      // Parts of directives that go on over lines: the closing part is as short as its closer.
      {"(*$R\n*)\n{$R\n}\n", {}},
  };
  for (const Case& c : cases) {
    UnitOutline o =
        Outline(SplitLines("unit U;\ninterface\nimplementation\n" + c.implementation + "end.\n"));
    std::vector<std::string> found;
    for (SourceToken t : o.resourceDirectives) found.push_back(At(t, [](int l) { return l - 2; }));
    EXPECT_EQ(found, c.resources) << c.implementation;
  }
}

// Damaged units of any kind end the reading, and every place found lies in the unit.
TEST(UnitOutline, ArbitraryTextIsReadToItsEnd) {
  const std::vector<std::string> pieces = {
      "unit",      "U",       ";",     "interface", "implementation",
      "type",      "TForm1",  "=",     "class",     "(",
      ")",         "record",  "end",   ".",         "begin",
      "procedure", "var",     "Form1", ":",         "case",
      "of",        "'",       "{",     "}",         "(*",
      "*)",        "//",      "\n",    "asm",       "try",
      "private",   "uses",    ",",     "object",    "initialization",
      "[",         "]",       "<",     ">",         "TForm1.FormCreate",
      "forward",   "external"};
  unsigned seed = 7;
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int i = 0; i < 60; ++i) {
      seed = seed * 1103515245 + 12345;
      text += pieces[(seed >> 16) % pieces.size()] + " ";
    }
    Lines lines = SplitLines(text);
    UnitOutline o = Outline(lines);
    EXPECT_EQ(o.lineStates.size(), lines.size());
    for (const Routine& r : o.routines) {
      EXPECT_LT(r.first.line, static_cast<int>(lines.size()));
      EXPECT_LT(r.end.line, static_cast<int>(lines.size()));
    }
  }
}

}  // namespace
}  // namespace pw

#include "generate/generation_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generate/form_findings.h"
#include "generate/object_code.h"
#include "generation_fixture.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;

// One entry a line: kind, root mark, object, property, value and type.
Lines Entries(const GenerationReport& report) {
  Lines out;
  for (const ReportEntry& e : report.Entries()) {
    std::string line(OmissionName(e.what));
    line.append(e.root ? " *" : " ").append(e.object).append("|").append(e.property);
    line.append("=").append(e.value).append("|").append(e.type);
    if (e.line) line.append("@").append(std::to_string(e.line));
    out.push_back(std::move(line));
  }
  return out;
}

class GenerationReportTest : public test::GenerationFixture {
 protected:
  GenerationReport Check(const std::vector<std::string>* unit = nullptr) {
    LoadCollectionItemClasses(tree, *context.Catalogue);
    return CheckTree({tree, context.Catalogue.get(), "TForm1", "Form1", unit});
  }
};

// What the component reads from its resource file is not left out, also of a class the class
// file does not know; a collection item's binary value has no way there and is.
TEST_F(GenerationReportTest, BinaryValuesCarriedAreNotReported) {
  TreeNode* root = Object(nullptr, "Form1", "TForm1");
  SetBinary(Object(root, "Image1", "TImage")->Data(), "Picture.Data", "pic");
  SetBinary(Object(root, "Chart1", "TThirdPartyChart")->Data(), "Series", "s");
  TreeNode* header = Object(root, "Header1", "THeaderControl");
  TreeNode* sections = Collection(header, "Sections", {{{"Text", "a", vkQuoted}}});
  SetBinary(sections->Item(0)->Data(), "Bitmap", "bmp");
  EXPECT_EQ(Entries(Check()),
            (Lines{"skippedValue Header1|Sections[0].Bitmap=(binary data, 3 bytes)|"}));
}

TEST_F(GenerationReportTest, TheWalkReportsEveryValueItDoesNotWriteAndWhy) {
  TreeNode* root = Object(nullptr, "Form1", "TForm1",
                          {{"Caption", "Hi", vkQuoted},
                           {"Left", "10", vkPlain},
                           {"HorzScrollBar.Range", "300", vkPlain},
                           {"PixelsPerInch", "120", vkPlain},
                           {"TextWidth", "5", vkPlain},
                           {"OnCreate", "FormCreate", vkQuoted},
                           {"OnShow", "FormShow", vkQuoted}});
  TreeNode* button = Object(root, "Button1", "TButton",
                            {{"Caption", "OK", vkQuoted},
                             {"Tag", "7", vkPlain},
                             {"Align", "alLeft", vkQuoted},
                             {"ExplicitLeft", "3", vkPlain}});
  Collection(button, "Sections",
             {{{"Text", "a", vkQuoted}, {"PickList", "PickList.Strings", vkStringList}},
              {{"Width", "10", vkPlain}}});
  Object(root, "Calendar1", "TCalendar",
         {{"Left", "1", vkPlain}, {"Width", "90", vkPlain}, {"Day", "3", vkPlain}});
  Object(root, "Timer1", "TTimer",
         {{"Interval", "500", vkPlain}, {"Left", "8", vkPlain}, {"Top", "9", vkPlain}});
  TreeNode* memo = Object(root, "Memo1", "TMemo");
  StringList(memo, "Lines.Strings", {{"one", vkQuoted}});
  Collection(memo, "Panels", {{}, {}});

  EXPECT_EQ(Entries(Check()), (Lines{
                                  "formOnly *Form1|Caption=Hi|TCaption",
                                  "formOnly *Form1|Left=10|",
                                  "formOnly *Form1|HorzScrollBar.Range=300|",
                                  "formOnly *Form1|PixelsPerInch=120|",
                                  "unlisted *Form1|TextWidth=5|",
                                  "formEvent *Form1|OnShow=FormShow|",
                                  "skippedValue Button1|Sections[0].PickList=PickList.Strings|",
                                  "skippedValue Button1|Tag=7|TNoSource",
                                  "unlisted Button1|Align=alLeft|",
                                  "designerEntry Button1|ExplicitLeft=3|",
                                  "unknownClass Calendar1|Left=1|",
                                  "unknownClass Calendar1|Width=90|",
                                  "unknownClass Calendar1|Day=3|",
                                  "designerEntry Timer1|Left=8|",
                                  "designerEntry Timer1|Top=9|",
                                  "unlisted Memo1|Panels=(2 items)|",
                                  "pixelsPerInch *Form1|PixelsPerInch=120|",
                              }));
}

TEST_F(GenerationReportTest, InheritedFormsFramesAndTheDesignScale) {
  TreeNode* root = Object(nullptr, "Form1", "TForm1", {{"PixelsPerInch", "96", vkPlain}});
  root->Data().IsInherited = true;
  TreeNode* frame = Object(root, "Frame1", "TFrame1");
  frame->Data().IsInline = true;
  // Objects of an inherited form that it changes are written inherited too; the form's own
  // entry covers them.
  Object(root, "Panel1", "TPanel")->Data().IsInherited = true;
  GenerationReport report = Check();
  EXPECT_EQ(Entries(report), (Lines{"formOnly *Form1|PixelsPerInch=96|", "inherited *Form1|=|",
                                    "inherited Frame1|=|"}));
  EXPECT_EQ(report.Lines(false),
            (Lines{"Objects and values an ancestor's form file holds:",
                   "  Form1: TForm1 inherits from another form",
                   "  Frame1: TFrame1 is a frame whose own objects live elsewhere"}));
}

TEST_F(GenerationReportTest, PublishedRowsTheFormDoesNotMatch) {
  TreeNode* root = Object(nullptr, "", "TTMyPanel");
  Object(root, "Button1", "TButton");
  GenerationReport report;
  report.SetForm("Form1", "TForm1");
  ReportStalePublished(PublishedRowMatcher(tree, context.Catalogue.get()),
                       {{"Button1_Caption", "Caption", "Button1", "TCaption", "OK"},
                        {"Button9_Caption", "Caption", "Button9", "TCaption", "OK"},
                        {"Button1_Foo", "Foo", "Button1", "Integer", "1"},
                        {"Color", "Color", "", "TColor", "clRed"},
                        {"Bogus", "Bogus", "", "Integer", "1"},
                        // The insertion row, and a row that differs in letter case only.
                        {"", "Caption", "Button7", "", ""},
                        {"Button1_caption", "caption", "Button1", "TCaption", "OK"}},
                       report);
  EXPECT_EQ(report.Lines(false), (Lines{"Published rows that name what the form does not have:",
                                        "  Button9_Caption: the form has no object Button9",
                                        "  Button1_Foo: Button1 has no property Foo",
                                        "  Bogus: Form1 has no property Bogus",
                                        "  Button1_caption: Button1 has no property caption"}));
}

TEST(FormMembers, TheFormClassesMethodsAreSearchedForMembersOnlyFormsHave) {
  const std::vector<std::string> unit = {
      "unit Unit1;",                                      // 1
      "interface",                                        // 2
      "type",                                             // 3
      "  TForm1 = class(TForm)",                          // 4
      "    procedure Button1Click(Sender: TObject);",     // 5
      "    procedure Show; // Close",                     // 6
      "  end;",                                           // 7
      "implementation",                                   // 8
      "procedure Helper;",                                // 9
      "begin Close; end;",                                // 10
      "procedure TForm1.Button1Click(Sender: TObject);",  // 11
      "  procedure Local;",                               // 12
      "  begin",                                          // 13
      "    ModalResult := mrOk;",                         // 14
      "  end;",                                           // 15
      "begin",                                            // 16
      "  Button2.ModalResult := mrCancel;",               // 17
      "  ShowMessage('Close it'); { Hide",                // 18
      "    Hide } (* Release *) // Release",              // 19
      "  Form1 . Close;",                                 // 20
      "  Self.Close;",                                    // 21
      "  if Visible then Show;",                          // 22
      "end;",                                             // 23
      "procedure TOther.Click;",                          // 24
      "begin",                                            // 25
      "  Close;",                                         // 26
      "end;",                                             // 27
      "function tform1.CanGo: Boolean;",                  // 28
      "begin",                                            // 29
      "  Result := 1E5 > 0; windowstate := wsNormal;",    // 30
      "end;",                                             // 31
      "end.",                                             // 32
  };
  GenerationReport report;
  report.SetForm("Form1", "TForm1");
  ReportFormMembers(unit, BuildUnitOutline(unit, "TForm1", "Form1"), "TForm1", "Form1", report);
  EXPECT_EQ(Entries(report), (Lines{"formMember *Form1|ModalResult=TForm1.Button1Click|@14",
                                    "formMember *Form1|Close=TForm1.Button1Click|@20",
                                    "formMember *Form1|Show=TForm1.Button1Click|@22",
                                    "formMember *Form1|windowstate=tform1.CanGo|@30"}));
  EXPECT_EQ(report.Lines(false), (Lines{"Handler code using members only forms have:",
                                        "  TForm1.Button1Click uses ModalResult (line 14)",
                                        "  TForm1.Button1Click uses Close (line 20)",
                                        "  TForm1.Button1Click uses Show (line 22)",
                                        "  tform1.CanGo uses windowstate (line 30)"}));
}

TEST(GenerationReportText, SummaryCountsLossesApartFromWhatCountsForNothing) {
  auto entry = [](Omission what, std::string object) {
    return ReportEntry{what, false, std::move(object), "TButton", "Tag", "1", ""};
  };
  struct Case {
    std::vector<ReportEntry> entries;
    std::string summary;
  };
  const Case cases[] = {
      {{}, "left out nothing"},
      {{entry(Omission::kDesignerEntry, "A"), entry(Omission::kFormOnly, "")},
       "left out nothing; 2 entries counted apart; see the list"},
      {{entry(Omission::kUnlisted, "A")}, "left out 1 property of 1 object; see the list"},
      {{entry(Omission::kUnlisted, "A"), entry(Omission::kUnknownClass, "B"),
        entry(Omission::kSkippedValue, "A"), entry(Omission::kStalePublished, "C"),
        entry(Omission::kFormEvent, ""), entry(Omission::kDesignerEntry, "A")},
       "left out 3 properties of 2 objects; 1 published row names what the form does not have; "
       "1 thing of the form not carried over; 1 entry counted apart; see the list"},
      {{entry(Omission::kFormMember, ""), entry(Omission::kPixelsPerInch, "")},
       "2 things of the form not carried over; see the list"},
  };
  for (const Case& c : cases) {
    GenerationReport report;
    for (const ReportEntry& e : c.entries) report.Add(e);
    EXPECT_EQ(report.Summary("see the list"), c.summary);
    EXPECT_EQ(report.LeftOutAnything(),
              report.Count(OmissionGroup::kApart) < int(c.entries.size()));
  }
}

TEST(GenerationReportText, TheListGroupsByKindLossesFirst) {
  GenerationReport report;
  report.SetForm("Form1", "TForm1");
  report.Add({Omission::kDesignerEntry, false, "Timer1", "TTimer", "Left", "8", ""});
  report.Add({Omission::kUnknownClass, false, "Cal1", "TCalendar", "Day", "3", ""});
  report.Add({Omission::kUnlisted, false, "", "TLabel", "HelpType", "htKeyword", ""});
  report.Add({Omission::kUnknownClass, false, "Clock1", "TOrClock", "Left", "2", ""});
  report.Add({Omission::kUnknownClass, false, "Cal2", "TCalendar", "Day", "4", ""});
  report.Add({Omission::kSkippedValue, false, "Grid1", "TStringGrid", "Tag", "1", "TNoSource"});
  report.Add({Omission::kFormEvent, true, "", "TForm1", "OnShow", "FormShow", ""});
  report.Add({Omission::kPixelsPerInch, true, "", "TForm1", "PixelsPerInch", "120", ""});
  report.Add({Omission::kFormOnly, true, "", "TForm1", "TextHeight", "13", ""});
  const Lines lost = {
      "Classes the class file does not know (their objects are created without these values):",
      "  TCalendar:",
      "    Cal1.Day = 3",
      "    Cal2.Day = 4",
      "  TOrClock:",
      "    Clock1.Left = 2",
      "Stored properties the class file does not list:",
      "  (TLabel without a name).HelpType = htKeyword",
      "Values whose type the class file skips:",
      "  Grid1.Tag = 1 (TNoSource)",
      "Events only forms have (their handlers are never called):",
      "  Form1.OnShow = FormShow",
      "Sizes designed at another scale:",
      "  Form1 was designed at 120 pixels per inch; its sizes are carried as stored",
  };
  EXPECT_EQ(report.Lines(false), lost);
  Lines all = lost;
  for (const char* line : {"Counted apart, the designer's own entries:", "  Timer1.Left = 8",
                           "Counted apart, properties only forms have:", "  Form1.TextHeight = 13"})
    all.push_back(line);
  EXPECT_EQ(report.Lines(true), all);
}

}  // namespace
}  // namespace pw

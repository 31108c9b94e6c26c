// panelwright-cli tree: its JSON, its readable report, the reader's messages and the errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/command_runner.h"
#include "platform/format.h"
#include "platform/text_file.h"
#include "scan/stream_builder.h"

namespace pw::test {
namespace {

using Json = nlohmann::ordered_json;

// The catalogue shows TPanel from this file even when a form holds no panel, but TButton only when
// a form uses one. So kSmallFormJson lists TButton with its two properties, while the readable
// report of a form without a button leaves it out. The StringTypes section never becomes a
// catalogue class.
constexpr const char* kClassFile =
    "[StringTypes]\n"
    "TCaption=s\n"
    "[TPanel]\n"
    "Caption=TCaption\n"
    "Color=TColor\n"
    "[TButton]\n"
    "Caption=TCaption\n"
    "OnClick=TNotifyEvent\n";

// Every test starts from a folder of its own with a configuration that names the class file, so a
// test has to write only its form.
class TreeCommand : public ScratchFolder {
 protected:
  void SetUp() override {
    // The base class comes first, because the two files below are written into the folder it
    // prepares.
    ScratchFolder::SetUp();
    // The class file is named without a folder and is found beside the ini file; the readable
    // report prints it as Path("classes.ini").
    Write("panelwrt.ini", "[Main]\nClassFile=classes.ini\n");
    Write("classes.ini", kClassFile);
  }
};

// A form with one object of each kind the tree knows: plain objects with and without
// entries, a string list, a collection with an item, and a Windows-1252 caption.
std::string SmallForm() {
  // Each object takes two closing End calls, one for its properties and one for its children, so
  // Timer1 with neither still has both. The form's own properties close after Font.Style, and the
  // End in the return closes its children. One End too few or too many shifts everything that
  // follows.
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1");
  s.Name("Caption").String("Caf\xE9").Name("Color").Ident("clBtnFace");
  s.Name("Font.Style").Set({"fsBold"}).End();
  s.Object("TButton", "Button1").Name("OnClick").Ident("Button1Click").End().End();
  // Strings closes its own list, so only the object's two End calls follow. The reader cuts the
  // property name at its point for the entry, Lines=Lines.Strings, and hangs the lines under a
  // child node of class TStrings.
  s.Object("TMemo", "Memo1").Strings("Lines.Strings", {"one", "it's"}).End().End();
  s.Object("TStatusBar", "Bar1").Name("Panels").Collection();
  // The four End calls close, in order, the item, the collection, the status bar's properties and
  // its children.
  s.Item().Name("Text").String("Ready").Name("Width").Int16(300).End().End().End().End();
  s.Object("TLabel", "Label1").Name("Caption").String("").End().End();  // entries, none kept
  s.Object("TTimer", "Timer1").End().End();                             // no entries at all
  s.Object("TImage", "Image1").Name("Picture.Data").Binary("abc").End().End();
  return s.End().Str();
}

constexpr const char* kSmallFormJson = R"json({
  "formClassName": "TForm1",
  "formObjectName": "Form1",
  "messages": [],
  "tree": [{
    "text": "Dialog", "objName": "Form1", "objClass": "TForm1", "isComponent": true,
    "props": [{"entry": "Caption=Caf\u00e9", "kind": 2}, {"entry": "Color=clBtnFace", "kind": 2},
              {"entry": "Font.Style=[fsBold]", "kind": 1}],
    "children": [
      {"text": "TButton:Button1", "objName": "Button1", "objClass": "TButton",
       "isComponent": true, "props": [{"entry": "OnClick=Button1Click", "kind": 2}],
       "children": []},
      {"text": "TMemo:Memo1", "objName": "Memo1", "objClass": "TMemo", "isComponent": true,
       "props": [{"entry": "Lines=Lines.Strings", "kind": 5}],
       "children": [
         {"text": "TStrings:Lines.Strings", "objName": "Lines.Strings", "objClass": "TStrings",
          "isComponent": false, "props": [{"entry": "one", "kind": 0}, {"entry": "it's", "kind": 0}],
          "children": []}]},
      {"text": "TStatusBar:Bar1", "objName": "Bar1", "objClass": "TStatusBar",
       "isComponent": true, "props": [{"entry": "Panels=Panels", "kind": 4}],
       "children": [
         {"text": "Sections", "objName": "Panels", "objClass": "HeaderSections",
          "isComponent": false, "props": null,
          "children": [
            {"text": "Sections", "objName": "", "objClass": "Section", "isComponent": false,
             "props": [{"entry": "Text=Ready", "kind": 2}, {"entry": "Width=300", "kind": 1}],
             "children": []}]}]},
      {"text": "TLabel:Label1", "objName": "Label1", "objClass": "TLabel", "isComponent": true,
       "props": [], "children": []},
      {"text": "TTimer:Timer1", "objName": "Timer1", "objClass": "TTimer", "isComponent": true,
       "props": null, "children": []},
      {"text": "TImage:Image1", "objName": "Image1", "objClass": "TImage", "isComponent": true,
       "props": [{"entry": "Picture=(binary data, 3 bytes)", "kind": 6}],
       "binary": [{"name": "Picture.Data", "size": 3,
                   "sha256": "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}],
       "children": []}]
  }],
  "catalogue": [
    {"class": "TPanel", "props": ["Caption=TCaption", "Color=TColor"]},
    {"class": "Form root", "props": []},
    {"class": "TForm1", "props": []},
    {"class": "TButton", "props": ["Caption=TCaption", "OnClick=TNotifyEvent"]},
    {"class": "TMemo", "props": []},
    {"class": "TStatusBar", "props": []},
    {"class": "TLabel", "props": []},
    {"class": "TTimer", "props": []},
    {"class": "TImage", "props": []}
  ]
})json";

TEST_F(TreeCommand, JsonHoldsTheWholeScanInOneObject) {
  Write("Form1.dfm", SmallForm());
  // The unit's path leads to the form file, as Scan Source does.
  CommandResult result = RunCommand({"tree", "Form1.pas", "--json"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // Both sides are parsed and dumped again, so the layout of the expected text above does not
  // matter. The order of the keys does, because Json is the ordered variant. Layout has its own
  // tests further down.
  EXPECT_EQ(Json::parse(result.out).dump(2), Json::parse(kSmallFormJson).dump(2));
}

TEST_F(TreeCommand, ReadableReportShowsNodesEntriesKindsAndCatalogue) {
  StreamBuilder s;
  // The escape \xE9 ends only because a backslash follows; a hex digit straight after it would be
  // taken into the same escape. The line break must come out as #13#10, so that one entry stays on
  // one line of the report.
  s.Signature().Object("TForm1", "Form1").Name("Caption").String("Caf\xE9\r\nMenu").End();
  s.Object("TMemo", "Memo1").Strings("Lines.Strings", {"one"}).End().End();
  s.Object("TLabel", "Label1").Name("Caption").String("").End().End().End();
  Write("Form1.dfm", s.Str());
  CommandResult result = RunCommand({"tree", "Form1.dfm"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "Form class TForm1, object Form1\n"
            "\n"
            "Dialog  [Form1: TForm1]\n"
            "  - Caption=Caf\u00e9#13#10Menu  (vkQuoted)\n"
            "  TMemo:Memo1  [Memo1: TMemo]\n"
            "    - Lines=Lines.Strings  (vkStringList)\n"
            "    TStrings:Lines.Strings  [Lines.Strings: TStrings] pseudo\n"
            "      - one  (vkNone)\n"
            "  TLabel:Label1  [Label1: TLabel]\n"
            "    - (no entries)\n"
            "\n"
            "Catalogue (" +
                Path("classes.ini") +
                "):\n"
                "  TPanel\n"
                "    Caption=TCaption\n"
                "    Color=TColor\n"
                "  Form root  (no properties)\n"
                "  TForm1  (no properties)\n"
                "  TMemo  (no properties)\n"
                "  TLabel  (no properties)\n");
}

// Every control character as #n, in short entries and in ones longer than the report's
// pieces; what comes after a long entry keeps its place.
TEST_F(TreeCommand, ReadableReportShowsControlCharactersOfShortAndLongTexts) {
  // The expected text grows beside the input: bytes 0 to 31 become #0#1#2 and so on up to #31,
  // with no separator. The x added to the caption later shows that plain text goes on directly
  // after the last number.
  std::string controls, shownControls;
  for (int c = 0; c < 32; ++c) {
    controls += static_cast<char>(c);
    shownControls.append(1, '#').append(std::to_string(c));
  }
  std::string longText, shownLong;
  // One step in every thousand gives a tab, starting with the very first, and the others give two
  // letters: 40 tabs and 39960 pairs make 79960 bytes. In the report each tab takes two
  // characters, #9, so the shown text is 80000 long.
  for (int i = 0; i < 40000; ++i) {
    longText += i % 1000 == 0 ? "\t" : "ab";
    shownLong += i % 1000 == 0 ? "#9" : "ab";
  }
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").Name("Caption").String(controls + "x").End();
  // The list is built by hand here, because its first line needs LongString: it is far beyond the
  // 255 bytes that a one-byte length can count. The first End below therefore closes the list,
  // before the two of the memo and the last one of the form.
  s.Object("TMemo", "Memo1").Name("Lines.Strings").List().LongString(longText).String("after");
  s.End().End().End().End();
  Write("Form1.dfm", s.Str());
  CommandResult result = RunCommand({"tree", "Form1.dfm"});
  EXPECT_EQ(result.status, 0);
  const std::string expected =
      "Form class TForm1, object Form1\n"
      "\n"
      "Dialog  [Form1: TForm1]\n"
      "  - Caption=" +
      shownControls +
      "x  (vkQuoted)\n"
      "  TMemo:Memo1  [Memo1: TMemo]\n"
      "    - Lines=Lines.Strings  (vkStringList)\n"
      "    TStrings:Lines.Strings  [Lines.Strings: TStrings] pseudo\n"
      "      - " +
      shownLong +
      "  (vkNone)\n"
      "      - after  (vkNone)\n"
      "\n"
      "Catalogue (";
  // Only the part up to the opening bracket of the catalogue heading is compared; the class file's
  // path and the class list after it are checked by the report test above.
  EXPECT_EQ(result.out.substr(0, expected.size()), expected);
}

// An unknown value code ends the scan with a message, not an error: status 0, and the nodes
// read before it stay.
std::string FormWithUnknownCode() {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").Name("Caption").String("A").End();
  // The stream stops right after the code, with no End calls, since the scan does not get past it.
  // The code lies at byte 49, counted from zero: 4 for the signature, 13 for the form's class and
  // name, 8 and 3 for the caption, 1 for End, 16 for the button's class and name, 4 for Tag.
  // Changing any name or value here moves the number in the expected messages.
  s.Object("TButton", "Button1").Name("Tag").Byte(22);
  return s.Str();
}

TEST_F(TreeCommand, ReaderMessagesGoIntoTheJsonAndNotToStderr) {
  Write("Form1.dfm", FormWithUnknownCode());
  CommandResult result = RunCommand({"tree", "Form1.dfm", "--json"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  Json json = Json::parse(result.out);
  EXPECT_EQ(json["messages"],
            Json::parse(R"x(["~~~22~~~ Unknown code (byte 49, object Button1, property Tag)"])x"));
  // The sizes are asserted before indexing, because a json that is not const grows an array with
  // nulls when asked for an element past its end.
  ASSERT_EQ(json["tree"].size(), 1u);
  ASSERT_EQ(json["tree"][0]["children"].size(), 1u);
  EXPECT_EQ(json["tree"][0]["children"][0]["text"], "TButton:Button1");
  // The button was already in the tree when the scan ended, but its only property had no readable
  // value, so props stays null.
  EXPECT_EQ(json["tree"][0]["children"][0]["props"], nullptr);
}

// Every byte a text can hold, in names, values and list lines.
std::string FormWithEveryByte() {
  // Index i holds byte i + 1, which gives 255 bytes, the most a one-byte length can count. The
  // pieces below follow from that: substr(0, 40) is bytes 1 to 40, substr(100, 60) is 101 to 160,
  // and the two list lines split the range after byte 128.
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form" + bytes.substr(0, 40));
  s.Name("Caption").String(bytes).Name("Hint").String("\"quoted\" \\ back\\slash/");
  s.End();
  // This End closes only the properties, so the memo that follows becomes a child of this oddly
  // named object; the third End after the memo's strings closes that object's children.
  s.Object("T" + bytes.substr(100, 60), bytes.substr(160, 60)).End();
  s.Object("TMemo", "Memo1").Strings("Lines.Strings", {bytes.substr(0, 128), bytes.substr(128)});
  s.End().End().End();
  return s.End().Str();
}

TEST_F(TreeCommand, JsonIsLaidOutAsTheJsonLibraryLaysItOut) {
  // Written as it is made, the JSON is what dumping the whole document with two blanks per
  // level gives, byte for byte: parsed and dumped again, it stays as it was.
  std::vector<std::pair<std::string, std::string>> forms = {
      {"small", SmallForm()},
      {"every byte", FormWithEveryByte()},
      {"unknown code", FormWithUnknownCode()}};
  // The shared forms are optional: without the folder, the three forms above are the whole test.
  // They are entered with empty bytes, which marks the name as a path to scan in place instead of
  // a label for text to be written to Form1.dfm.
  const std::filesystem::path shared = std::filesystem::path(PANELWRIGHT_SHARED_DIR) / "forms";
  if (std::filesystem::is_directory(shared))
    for (const auto& file : std::filesystem::directory_iterator(shared))
      if (file.path().extension() == ".dfm") forms.emplace_back(file.path().string(), "");
  for (const auto& [name, bytes] : forms) {
    SCOPED_TRACE(name);
    if (!bytes.empty()) Write("Form1.dfm", bytes);
    CommandResult result = RunCommand({"tree", bytes.empty() ? name : "Form1.dfm", "--json"});
    EXPECT_EQ(result.status, 0);
    // Parsing also checks the encoding, as the library throws on invalid UTF-8. The comparison
    // works only with the ordered Json: the default type sorts its keys, and the dump would then
    // differ from the output. The newline after the closing brace belongs to the command, not to
    // the dump.
    EXPECT_EQ(result.out, Json::parse(result.out).dump(2) + "\n");
  }
}

// Texts of every length past two words with a quote, a backslash or a control character at
// each place, texts longer than a piece of output with escapes throughout, and objects nested
// deeper than a line of blanks reaches.
std::string FormWithLongAndDeepTexts() {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1");
  int n = 0;
  // Lengths 1 to 20 have 210 places in all, and three special characters at each make 630
  // properties, P0 to P629. The test below counts on this number.
  for (std::size_t size = 1; size <= 20; ++size)
    for (std::size_t at = 0; at < size; ++at)
      for (char special : {'"', '\\', '\x1f'}) {
        std::string text(size, 'x');
        text[at] = special;
        s.Name(Format("P%d", n++)).Utf8String(text);
      }
  for (std::size_t size : {40000u, 70000u, 300000u}) {
    std::string text;
    // Quotes and line breaks fall at multiples of two unrelated numbers, so escapes turn up at
    // ever different distances from the start of a piece. The text is plain ASCII, so its size in
    // bytes is also its number of characters.
    for (std::size_t i = 0; i < size; ++i)
      text += i % 4093 == 0 ? '"' : i % 7919 == 0 ? '\n' : static_cast<char>('a' + i % 26);
    s.Name(Format("Long%d", static_cast<int>(size))).Utf8String(text);
  }
  s.End();
  const int depth = 300;
  for (int d = 0; d < depth; ++d)
    s.Object("TPanel", Format("Panel%d", d)).Name("Caption").String("\"deep\"").End();
  // The panels closed only their properties and so lie inside one another. This loop runs 301
  // times, once for the children of each of the 300 panels and once for those of the form.
  for (int d = 0; d <= depth; ++d) s.End();
  return s.Str();
}

TEST_F(TreeCommand, JsonOfLongAndDeepTextsIsLaidOutAsTheJsonLibraryLaysItOut) {
  Write("Form1.dfm", FormWithLongAndDeepTexts());
  CommandResult result = RunCommand({"tree", "Form1.dfm", "--json"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  Json json = Json::parse(result.out);
  EXPECT_EQ(result.out, json.dump(2) + "\n");
  // Nothing cut or lost on the way.
  const Json& props = json["tree"][0]["props"];
  // The 630 short texts are followed by the three long ones, so index 632 is the longest, and its
  // entry is 11 + 300000 characters with the name and equals sign.
  ASSERT_EQ(props.size(), 630u + 3u);
  EXPECT_EQ(props[0]["entry"], "P0=\"");
  EXPECT_EQ(props[632]["entry"].get<std::string>().size(),
            std::string("Long300000=").size() + 300000);
  const Json* node = &json["tree"][0];
  int levels = 0;
  // Goes down by the first child until a node has none. Each level adds four blanks to the JSON,
  // two for the children array and two for the object in it, so the innermost panel's brace stands
  // behind 4 + 300 * 4 = 1204 blanks.
  while (!(*node)["children"].empty()) {
    node = &(*node)["children"][0];
    ++levels;
  }
  EXPECT_EQ(levels, 300);
  EXPECT_EQ((*node)["props"][0]["entry"], "Caption=\"deep\"");
}

TEST_F(TreeCommand, ReaderMessagesGoToStderrInTheReadableReport) {
  Write("Form1.dfm", FormWithUnknownCode());
  CommandResult result = RunCommand({"tree", "Form1.dfm"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "~~~22~~~ Unknown code (byte 49, object Button1, property Tag)\n");
  // The tree still goes to stdout, with the button that was read before the unknown code; the two
  // leading blanks show it as a child of the form.
  EXPECT_NE(result.out.find("  TButton:Button1  [Button1: TButton]\n"), std::string::npos);
}

struct ErrorCase {
  const char* name;
  const char* argument;  // the path given on the command line
  bool json;
  std::string bytes;  // written to Form1.dfm unless empty
  std::string error;  // the form file's name in place of %s
  bool showsTree;     // something was read, so the output shows it
};

TEST_F(TreeCommand, RaisedErrorsEndInStatusOneWithTheMessageOnStderr) {
  // The stream ends where the next property name or the End would come: 4 bytes of signature, 13
  // for class and name, 5 for Left and 3 for the value make 25, the place named in the error.
  std::string truncated =
      StreamBuilder().Signature().Object("TForm1", "Form1").Name("Left").Int16(8).Str();
  const std::string noSignature =
      "No 'TPF0' signature in %s; it is neither a binary nor a text form file";
  const ErrorCase cases[] = {
      {"missing file", "Gone.pas", false, "", "Cannot open file %s", false},
      {"missing file, json", "Gone.pas", true, "", "Cannot open file %s", false},
      {"no signature", "Form1.dfm", false, "hello", noSignature, false},
      {"no signature, json", "Form1.dfm", true, "TPF", noSignature, false},
      {"cut short", "Form1.dfm", false, truncated,
       "Unexpected end of form stream in %s (byte 25, object Form1)", true},
      {"cut short, json", "Form1.dfm", true, truncated,
       "Unexpected end of form stream in %s (byte 25, object Form1)", true},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.bytes.empty()) Write("Form1.dfm", c.bytes);
    std::vector<std::string> args = {"tree", c.argument};
    if (c.json) args.push_back("--json");
    CommandResult result = RunCommand(args);
    EXPECT_EQ(result.status, 1);
    // The relative path given is made absolute, then cut before its file name's first point.
    std::string form = std::string(c.argument).substr(0, std::string(c.argument).find('.'));
    // For Gone.pas the message names Gone.dfm with its full path, as the command looks for the
    // form file and not the unit.
    EXPECT_EQ(result.err, Format(c.error, Path(form + ".dfm")) + "\n");
    if (!c.showsTree) {
      EXPECT_EQ(result.out, "");
    } else if (c.json) {
      Json json = Json::parse(result.out);
      EXPECT_EQ(json["formClassName"], "TForm1");
      // Left was complete before the stream broke off, so it is kept although the property list
      // was never closed.
      EXPECT_EQ(json["tree"][0]["props"], Json::parse(R"([{"entry": "Left=8", "kind": 1}])"));
    } else {
      // Cutting at the line break before Catalogue drops the blank line and the class list, and
      // leaves the form line and the tree.
      EXPECT_EQ(result.out.substr(0, result.out.find("\nCatalogue")),
                "Form class TForm1, object Form1\n\nDialog  [Form1: TForm1]\n"
                "  - Left=8  (vkPlain)\n");
    }
  }
}

// The entries of a form's objects in the JSON, by object name.
std::vector<std::string> EntriesOf(const Json& node, const std::string& objName) {
  std::vector<std::string> entries;
  if (node["objName"] == objName && node["props"].is_array())
    for (const Json& entry : node["props"]) entries.push_back(entry["entry"]);
  for (const Json& child : node["children"]) {
    std::vector<std::string> more = EntriesOf(child, objName);
    entries.insert(entries.end(), more.begin(), more.end());
  }
  return entries;
}

bool Holds(const std::vector<std::string>& entries, const std::string& entry) {
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

TEST_F(TreeCommand, TextInEveryScriptShowsItsCharacters) {
  const std::string data = PANELWRIGHT_SOURCE_DIR "/tests/generate/data/";
  Write("Scripts.dfm", ReadFileBytes(RealFileSystem(), data + "scripts_form.dfm"));
  Write("Gb.dfm", ReadFileBytes(RealFileSystem(), data + "gb2312_form.dfm"));
  struct Case {
    std::vector<std::string> args;
    std::string object;
    std::string entry;
  };
  const Case cases[] = {
      {{"Scripts.dfm"},
       "ScriptsForm",
       "Caption=D\u00E9j\u00E0 vu \u2013 \u00E7a co\u00FBte 5 \u20AC"},
      {{"Scripts.dfm"},
       "Label1",
       "Caption=\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440"},
      {{"Scripts.dfm"}, "Label3", "Caption=G clef \U0001D11E, smile \U0001F600"},
      {{"Scripts.dfm"}, "Button1", "Hint=Two\r\nlines: \u2116 1"},
      {{"Gb.dfm"}, "GbForm", "Caption=\u533B\u9662\u4FE1\u606F\u7CFB\u7EDF"},
      {{"Gb.dfm"}, "ProductName", "Caption=\u7248\u6743\u6240\u6709\uFF1A\u6D59\u6C5F\u5927\u5B66"},
      // The chosen code page goes before the font's.
      {{"Gb.dfm", "--codepage", "1252"},
       "GbForm",
       "Caption=\u00D2\u00BD\u00D4\u00BA\u00D0\u00C5\u00CF\u00A2\u00CF\u00B5\u00CD\u00B3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    std::vector<std::string> args = {"tree", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CommandResult result = RunCommand(args);
    // An assertion, because after a failed run the output may not be JSON at all, and parsing it
    // would throw and hide the message printed here.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Holds(EntriesOf(Json::parse(result.out)["tree"][0], c.object), c.entry))
        << result.out;
  }
  CommandResult readable = RunCommand({"tree", "Scripts.dfm"});
  EXPECT_NE(readable.out.find("  TLabel:Label2  [Label2: TLabel]\n    - Left=8  (vkPlain)"),
            std::string::npos);
  EXPECT_NE(readable.out.find(
                "    - Caption=\u4E2D\u6587\u548C\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8  "
                "(vkQuoted)\n"),
            std::string::npos)
      << readable.out;
  CommandResult unknown = RunCommand({"tree", "Gb.dfm", "--codepage", "99999"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err, "Unknown code page 99999\n");
}

TEST_F(TreeCommand, WithoutConfigurationEveryClassHasNoProperties) {
  // The file classes.ini stays in the folder, but nothing names it any more, so its properties
  // must not appear.
  std::filesystem::remove(Path("panelwrt.ini"));
  Write("Form1.dfm", SmallForm());
  CommandResult result = RunCommand({"tree", "Form1.dfm", "--json"});
  EXPECT_EQ(result.status, 0);
  Json json = Json::parse(result.out);
  // The same nine classes as in kSmallFormJson: the seven that the form uses, and TPanel and Form
  // root, which are listed without any configuration.
  ASSERT_EQ(json["catalogue"].size(), 9u);
  for (const Json& entry : json["catalogue"]) EXPECT_EQ(entry["props"], Json::array());
}

}  // namespace
}  // namespace pw::test

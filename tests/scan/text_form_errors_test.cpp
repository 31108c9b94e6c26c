// Faulty text forms: each ends the scan with the file, line, column and what was expected
// there, and keeps the nodes read before the fault.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "scan/form_reader.h"
#include "scan/scan_harness.h"
#include "scan/text_form_converter.h"
#include "scan/text_form_scan.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kFile = "/home/u/Form1.dfm";

const Lines kRootOnly = {"Dialog Form1|TForm1 *"};

struct Case {
  const char* label;
  std::string text;
  std::string message;  // after "<file>:"
  Lines tree;           // what the scan keeps
};

void ExpectFault(const Case& c) {
  SCOPED_TRACE(c.label);
  auto scan = test::ScanFormBytes(c.text, kFile);
  ASSERT_TRUE(scan->error);
  EXPECT_EQ(*scan->error, std::string(kFile) + ":" + c.message);
  EXPECT_TRUE(scan->messages.empty());
  EXPECT_EQ(test::DumpTree(scan->tree), c.tree);
}

TEST(TextFormErrorsTest, PropertiesAndObjects) {
  const Case cases[] = {
      {"no '='", "object Form1: TForm1\r\n  Left 10\r\nend\r\n",
       "2:8: expected '=' after the property name", kRootOnly},
      {"no value",
       "object Form1: TForm1\r\n  Left = 1\r\n  Top = )\r\nend\r\n",
       "3:9: expected a value after '='",
       {"Dialog Form1|TForm1 *", "  Left=1 #1"}},
      {"no value before the end of the file",
       "object Form1: TForm1\r\n  Left =", "2:9: expected a value after '='", kRootOnly},
      // A reserved word is no identifier: the value is missing, and the word keeps its role.
      {"no value before 'end'",
       "object Form1: TForm1\r\n  Left = 1\r\n  object B: TB\r\n    Top =\r\n  end\r\n"
       "  object C: TC\r\n  end\r\nend\r\n",
       "5:3: expected a value after '='",
       {"Dialog Form1|TForm1 *", "  Left=1 #1", "  TB:B B|TB *"}},
      {"no value before a nested object",
       "object Form1: TForm1\r\n  Top =\r\n  inherited B: TB\r\n  end\r\nend\r\n",
       "3:3: expected a value after '='", kRootOnly},
      {"no value before 'object' in a list",
       "object Form1: TForm1\r\n  Items = (1\r\n  object B: TB\r\n  end\r\nend\r\n",
       "3:3: expected a value or ')'", kRootOnly},
      {"garbage where a property belongs",
       "object Form1: TForm1\r\n  Left = 1 @\r\nend\r\n",
       "2:12: expected a property name, a nested object or 'end'",
       {"Dialog Form1|TForm1 *", "  Left=1 #1"}},
      {"a 0 byte is garbage too", std::string("object Form1: TForm1\r\n") + '\0' + "\r\nend\r\n",
       "2:1: expected a property name, a nested object or 'end'", kRootOnly},
      {"a property after the nested objects",
       "object Form1: TForm1\r\n  object B: TB\r\n  end\r\n  Left = 1\r\nend\r\n",
       "4:3: expected a nested object or 'end'",
       {"Dialog Form1|TForm1 *", "  TB:B B|TB *"}},
      {"a point without a name", "object Form1: TForm1\r\n  Font. = 1\r\nend\r\n",
       "2:9: expected a name after '.'", kRootOnly},
      {"a name longer than 255 characters",
       "object Form1: TForm1\r\n  " + std::string(256, 'N') + " = 1\r\nend\r\n",
       "2:3: name longer than 255 characters", kRootOnly},
      {"missing end: the objects read so far stay",
       "object Form1: TForm1\r\n  Left = 1\r\n  object Panel1: TPanel\r\n    Top = 2\r\n"
       "    object B: TB\r\n    end\r\n",
       "3:3: missing 'end' of object Panel1",
       {"Dialog Form1|TForm1 *", "  Left=1 #1", "  TPanel:Panel1 Panel1|TPanel *", "    Top=2 #1",
        "    TB:B B|TB *"}},
      {"missing end of an object without a name",
       "object Form1: TForm1\r\n  object TTimer\r\n",
       "2:3: missing 'end' of object TTimer",
       {"Dialog Form1|TForm1 *", "  TTimer: |TTimer *"}},
      {"text after the last end: the whole form stays",
       "object Form1: TForm1\r\n  Left = 1\r\nend\r\nend\r\n",
       "4:1: expected the end of the file",
       {"Dialog Form1|TForm1 *", "  Left=1 #1"}},
  };
  for (const Case& c : cases) ExpectFault(c);
}

TEST(TextFormErrorsTest, Headers) {
  const Case cases[] = {
      {"no name", "object : TForm1\r\nend\r\n", "1:8: expected a name after 'object'", {}},
      {"keyword named as written",
       "INHERITED 5\r\nend\r\n",
       "1:11: expected a name after 'inherited'",
       {}},
      {"no class name", "object Form1: 5\r\nend\r\n", "1:15: expected a class name after ':'", {}},
      {"no position",
       "object Form1: TForm1 [x]\r\nend\r\n",
       "1:23: expected an integer after '['",
       {}},
      {"unclosed position", "object Form1: TForm1\r\n  object B: TB [1\r\n  end\r\nend\r\n",
       "3:3: expected ']' after the position", kRootOnly},
  };
  for (const Case& c : cases) ExpectFault(c);
}

TEST(TextFormErrorsTest, Values) {
  auto form = [](const std::string& line) {
    return "object Form1: TForm1\r\n  A = 1\r\n  " + line + "\r\nend\r\n";
  };
  const Lines kept = {"Dialog Form1|TForm1 *", "  A=1 #1"};
  const Case cases[] = {
      {"unterminated string", form("Caption = 'abc"), "3:13: unterminated string", kept},
      {"unterminated second part", form("Caption = 'abc'#13'de"), "3:21: unterminated string",
       kept},
      {"no string after '+'", form("Caption = 'abc' +\r\n    Left = 1"),
       "4:5: expected a string after '+'", kept},
      {"no code after '#'", form("Caption = #x"), "3:14: expected a character code after '#'",
       kept},
      {"code beyond Unicode", form("Caption = #1114112"), "3:13: character code out of range",
       kept},
      {"no digit after '-'", form("Left = -x"), "3:11: expected a digit after '-'", kept},
      {"no digit after '$'", form("Left = $g"), "3:11: expected a hexadecimal digit after '$'",
       kept},
      {"no exponent", form("Left = 1.5e+"), "3:15: expected a digit in the exponent", kept},
      {"letters in a number", form("Left = 12px"), "3:10: invalid number", kept},
      {"two points", form("Left = 1.2.3"), "3:10: invalid number", kept},
      {"a letter of another script in a number", form("Left = 12\xC3\xA9"), "3:10: invalid number",
       kept},
      {"nineteen digits and a letter", form("Left = 1234567890123456789x"), "3:10: invalid number",
       kept},
      {"integer beyond 64 bits", form("Left = 9223372036854775808"), "3:10: integer out of range",
       kept},
      {"hexadecimal beyond 64 bits", form("Left = $10000000000000000"),
       "3:10: integer out of range", kept},
      {"float beyond the extended range", form("Value = 1e5000"), "3:11: number out of range",
       kept},
      {"float beyond the single range", form("Value = 1e39s"), "3:11: number out of range", kept},
      {"currency beyond 64 bits", form("Value = 1e19c"), "3:11: number out of range", kept},
      {"unterminated set", form("Style = [fsBold,\r\n"), "3:11: unterminated set", kept},
      {"no comma in a set", form("Style = [fsBold fsItalic]"), "3:19: expected ',' or ']'", kept},
      {"no member in a set", form("Style = [,]"), "3:12: expected a set member or ']'", kept},
      {"no member after a comma", form("Style = [a,]"), "3:14: expected a set member", kept},
  };
  for (const Case& c : cases) ExpectFault(c);
}

TEST(TextFormErrorsTest, ListsCollectionsAndBinaryData) {
  auto form = [](const std::string& lines) {
    return "object Form1: TForm1\r\n  A = 1\r\n" + lines;
  };
  const Lines kept = {"Dialog Form1|TForm1 *", "  A=1 #1"};
  const Case cases[] = {
      {"unterminated list", form("  Lines.Strings = (\r\n    'a'\r\n"), "3:19: unterminated list",
       kept},
      {"garbage in a list", form("  Items = (1 = 2)\r\nend\r\n"), "3:14: expected a value or ')'",
       kept},
      {"Null in a list, nested too", form("  Items = (1 (2 Null) 'x')\r\nend\r\n"),
       "3:17: Null cannot be a list item", kept},
      {"unterminated collection",
       form("  Sections = <\r\n    item\r\n      Width = 5\r\n    end\r\n"),
       "3:14: unterminated collection", kept},
      {"missing end of an item", form("  Sections = <\r\n    item\r\n      Width = 5\r\n"),
       "4:5: missing 'end' of item", kept},
      {"no item", form("  Sections = < Width = 5 >\r\nend\r\n"), "3:16: expected 'item' or '>'",
       kept},
      {"garbage in an item", form("  Sections = <\r\n    item\r\n      5\r\n    end>\r\nend\r\n"),
       "5:7: expected a property name or 'end'", kept},
      {"no order value", form("  Sections = <\r\n    item [a]\r\n    end>\r\nend\r\n"),
       "4:11: expected an integer after '['", kept},
      {"unterminated binary data", form("  Data = {0102\r\n    0304\r\n"),
       "3:10: unterminated binary data", kept},
      {"not a hexadecimal digit", form("  Data = {01G2}\r\nend\r\n"),
       "3:13: expected a hexadecimal digit or '}'", kept},
      {"odd number of digits", form("  Data = {01\r\n    2}\r\nend\r\n"),
       "4:6: expected an even number of hexadecimal digits", kept},
  };
  for (const Case& c : cases) ExpectFault(c);
}

// Columns count characters: UTF-8 sequences are one each, a byte order mark is none, and
// CR, LF and CRLF each end a line.
TEST(TextFormErrorsTest, PositionsCountCharactersAndLines) {
  const Case cases[] = {
      {"UTF-8",
       "object Form1: TForm1\r\n  Caption = '\u00E4\u00F6\u20AC' 5\r\nend\r\n",
       "2:19: expected a property name, a nested object or 'end'",
       {"Dialog Form1|TForm1 *", "  Caption=\u00E4\u00F6\u20AC #2"}},
      {"Windows-1252",
       "object Form1: TForm1\r\n  Caption = '\xE4\xF6\x80' 5\r\nend\r\n",
       "2:19: expected a property name, a nested object or 'end'",
       {"Dialog Form1|TForm1 *", "  Caption=\u00E4\u00F6\u20AC #2"}},
      {"GB2312: two bytes a character",
       "object Form1: TForm1\r\n  Font.Charset = GB2312_CHARSET\r\n"
       "  Caption = '\xD6\xD0\xCE\xC4' 5\r\nend\r\n",
       "3:18: expected a property name, a nested object or 'end'",
       {"Dialog Form1|TForm1 *", "  Font.Charset=GB2312_CHARSET #2", "  Caption=\u4E2D\u6587 #2"}},
      {"byte order mark", "\xEF\xBB\xBFobject Form1: TForm1 5\r\nend\r\n",
       "1:22: expected a property name, a nested object or 'end'", kRootOnly},
      {"lone CR and LF", "object Form1: TForm1\r\r\n\n\r  Left 1\r\nend\r\n",
       "5:8: expected '=' after the property name", kRootOnly},
      {"tab is one character", "object Form1: TForm1\r\n\tLeft\t1\r\nend\r\n",
       "2:7: expected '=' after the property name", kRootOnly},
  };
  for (const Case& c : cases) ExpectFault(c);
}

TEST(TextFormErrorsTest, NestingDeeperThanAThousandLevels) {
  std::string objects;
  for (int i = 0; i < 1001; ++i) objects += "object O" + std::to_string(i) + ": T\n";
  auto scan = test::ScanFormBytes(objects, kFile);
  ASSERT_TRUE(scan->error);
  EXPECT_EQ(*scan->error, std::string(kFile) + ":1001:1: objects nested too deeply");
  int nodes = 0;
  scan->tree.ForEach([&](TreeNode&) { ++nodes; });
  EXPECT_EQ(nodes, 1000);

  const Case values[] = {
      {"lists", "object Form1: TForm1\n  A = " + std::string(1000, '('),
       "2:1006: values nested too deeply", kRootOnly},
      {"collections",
       [] {
         std::string text = "object Form1: TForm1\n";
         for (int i = 0; i < 1000; ++i) text += "A = < item\n";
         return text;
       }(),
       "1001:5: values nested too deeply", kRootOnly},
  };
  for (const Case& c : values) ExpectFault(c);
}

// A fault before the first header is whole leaves the previous scan's tree and names.
TEST(TextFormErrorsTest, AFaultBeforeTheFirstHeaderKeepsThePreviousTree) {
  auto scan = test::ScanFormBytes("object Old: TOld\r\n  Left = 1\r\nend\r\n", kFile);
  ASSERT_FALSE(scan->error);
  MessageSink sink = [&](const std::string& m) { scan->messages.push_back(m); };
  try {
    ReadFormBytes("object New: [1]\r\n  Left = 2\r\nend\r\n", kFile, scan->context, scan->tree,
                  sink);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), std::string(kFile) + ":1:13: expected a class name after ':'");
  }
  EXPECT_EQ(test::DumpTree(scan->tree), (Lines{"Dialog Old|TOld *", "  Left=1 #1"}));
  EXPECT_EQ(scan->context.FormObjectName, "Old");
  EXPECT_EQ(scan->context.FormClassName, "TOld");
}

TEST(TextFormErrorsTest, AFormThatDoesNotBeginWithAnObject) {
  for (std::string text : {"", "   ", "Left = 1", "end"}) {
    SCOPED_TRACE(text);
    std::optional<Error> error;
    std::string stream = TextFormToBinary(text, kFile, error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), std::string(kFile) + ":1:" +
                                    std::to_string(text.find_first_not_of(' ') == std::string::npos
                                                       ? text.size() + 1
                                                       : text.find_first_not_of(' ') + 1) +
                                    ": expected 'object', 'inherited' or 'inline'");
    EXPECT_EQ(stream, "TPF0");
  }
}

const char* const kRichForm =
    "object Form1: TForm1\r\n"
    "  Left = 195\r\n"
    "  Caption = 'Tabbed '#233' ' +\r\n"
    "    'Dialog'\r\n"
    "  Font.Style = [fsBold, fsItalic]\r\n"
    "  Value = 1.5E10\r\n"
    "  object Grid: TStringGrid [2]\r\n"
    "    ColWidths = (64 -1 ('x'))\r\n"
    "    Sections = <\r\n"
    "      item [1]\r\n"
    "        Text = 'a'\r\n"
    "        Lines.Strings = (\r\n"
    "          'b')\r\n"
    "      end>\r\n"
    "    Picture.Data = {\r\n"
    "      0A0B0C}\r\n"
    "    OnClick = GridClick\r\n"
    "  end\r\n"
    "  inherited Panel1: TPanel\r\n"
    "  end\r\n"
    "end\r\n";

// Every cut of a good form and every damaged byte either reads or ends in a positioned
// message: never a fault of the reader, a stream cut inside a value, or a crash.
TEST(TextFormErrorsTest, CutAndDamagedFormsEndInAPositionedMessage) {
  const std::string form = kRichForm;
  const std::string prefix = std::string(kFile) + ":";
  auto check = [&](const std::string& text) {
    auto scan = test::ScanFormBytes(text, kFile);
    if (scan->error) {
      EXPECT_EQ(scan->error->compare(0, prefix.size(), prefix), 0) << *scan->error;
    }
  };
  for (std::size_t cut = 6; cut < form.size(); ++cut) {
    SCOPED_TRACE(cut);
    auto scan = test::ScanFormBytes(form.substr(0, cut), kFile);
    if (form.substr(cut).find_first_not_of(" \r\n") == std::string::npos) continue;
    ASSERT_TRUE(scan->error);
    EXPECT_EQ(scan->error->compare(0, prefix.size(), prefix), 0) << *scan->error;
    EXPECT_TRUE(scan->messages.empty());
  }
  // The damage spares "object ", so each damaged form is still read as a text form.
  std::mt19937 random(20240611);
  const char replacements[] = "'#$()<>[]{}=+-.:,0a\r\n\x80\xC3";
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = form;
    for (int k = 0; k < 3; ++k)
      damaged[7 + random() % (damaged.size() - 7)] =
          replacements[random() % (sizeof replacements - 1)];
    check(damaged);
  }
}

}  // namespace
}  // namespace pw

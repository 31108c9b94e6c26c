// Which code page a form's ANSI strings are read in: the chosen one, else the one the root
// font's character set names, else Windows-1252; strings stored as Unicode, and names, keep
// their characters whatever it is.

#include "scan/form_code_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scan/scan_harness.h"
#include "scan/stream_builder.h"
#include "scan/text_form_scan.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;
using test::StreamBuilder;

// 中文 in GB2312, Привет in Windows-1251, Café in Windows-1252: none of them valid UTF-8.
const std::string kGb2312 = "\xD6\xD0\xCE\xC4";
const std::string kCp1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";
const std::string kCp1252 = "Caf\xE9";
const std::string kChinese = "\u4E2D\u6587";
const std::string kPrivet = "\u041F\u0440\u0438\u0432\u0435\u0442";

TEST(FormCodePage, CharsetsNameTheirCodePages) {
  struct Case {
    std::string charset;
    int codePage;
  };
  const Case cases[] = {
      {"GB2312_CHARSET", 936},
      {"gb2312_charset", 936},
      {"134", 936},
      {"RUSSIAN_CHARSET", 1251},
      {"204", 1251},
      {"SHIFTJIS_CHARSET", 932},
      {"EASTEUROPE_CHARSET", 1250},
      {"CHINESEBIG5_CHARSET", 950},
      {"HANGEUL_CHARSET", 949},
      {"GREEK_CHARSET", 1253},
      {"ANSI_CHARSET", 1252},
      {"0", 1252},
      // The writer's system code pages, unknown here, and glyphs.
      {"DEFAULT_CHARSET", 0},
      {"1", 0},
      {"OEM_CHARSET", 0},
      {"SYMBOL_CHARSET", 0},
      {"NO_SUCH_CHARSET", 0},
      {"", 0},
      {"134x", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CharsetCodePage(c.charset), c.codePage) << c.charset;
  EXPECT_EQ(FormCodePage(0, "DEFAULT_CHARSET"), 1252);
  EXPECT_EQ(FormCodePage(0, "RUSSIAN_CHARSET"), 1251);
  EXPECT_EQ(FormCodePage(936, "RUSSIAN_CHARSET"), 936);
}

struct Case {
  const char* label;
  int chosen;                                      // the user's code page, 0 for none
  std::function<void(StreamBuilder&)> properties;  // the root's
  std::function<void(StreamBuilder&)> children;
  Lines tree;
  int formCodePage;
};

std::string Form(const Case& c) {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1");
  c.properties(s);
  s.End();
  if (c.children) c.children(s);
  return s.End().Str();
}

TEST(FormCodePage, BinaryFormsReadAnsiStringsInTheRootFontsCodePage) {
  auto label = [](StreamBuilder& s) {
    s.Object("TLabel", "Label1").Name("Font.Charset").Ident("RUSSIAN_CHARSET");
    s.Name("Caption").String(kCp1251).End().End();
  };
  const Case cases[] = {
      {"the charset before the strings",
       0,
       [](StreamBuilder& s) {
         s.Name("Font.Charset").Ident("GB2312_CHARSET").Name("Caption").String(kGb2312);
       },
       nullptr,
       {"Dialog Form1|TForm1 *", "  Font.Charset=GB2312_CHARSET #2",
        "  Caption=" + kChinese + " #2"},
       936},
      // The caption is read again once the font has named the code page.
      {"strings before the charset, in lists and objects after it",
       0,
       [](StreamBuilder& s) {
         s.Name("Caption").String(kGb2312).Strings("Hint.Strings", {"OK", kGb2312});
         s.Name("Font.Charset").Int16(134);
       },
       [](StreamBuilder& s) {
         s.Object("TEdit", "Edit1").Name("Text").LongString(kGb2312).End().End();
       },
       {"Dialog Form1|TForm1 *", "  Caption=" + kChinese + " #2", "  Hint=Hint.Strings #5",
        "  Font.Charset=134 #1", "  TStrings:Hint.Strings Hint.Strings|TStrings", "    OK #0",
        "    " + kChinese + " #0", "  TEdit:Edit1 Edit1|TEdit *", "    Text=" + kChinese + " #2"},
       936},
      {"no charset: Windows-1252",
       0,
       [](StreamBuilder& s) { s.Name("Caption").String(kCp1252); },
       nullptr,
       {"Dialog Form1|TForm1 *", "  Caption=Caf\u00E9 #2"},
       1252},
      {"the writer's system code page, unknown: Windows-1252",
       0,
       [](StreamBuilder& s) {
         s.Name("Caption").String(kCp1252).Name("Font.Charset").Ident("DEFAULT_CHARSET");
       },
       nullptr,
       {"Dialog Form1|TForm1 *", "  Caption=Caf\u00E9 #2", "  Font.Charset=DEFAULT_CHARSET #2"},
       1252},
      // Only the root's font counts.
      {"a nested object's charset",
       0,
       [](StreamBuilder& s) { s.Name("Tag").Int8(1); },
       label,
       {"Dialog Form1|TForm1 *", "  Tag=1 #1", "  TLabel:Label1 Label1|TLabel *",
        "    Font.Charset=RUSSIAN_CHARSET #2",
        "    Caption=\u00CF\u00F0\u00E8\u00E2\u00E5\u00F2 #2"},
       1252},
      {"the chosen code page goes before the font's",
       1251,
       [](StreamBuilder& s) {
         s.Name("Caption").String(kCp1251).Name("Font.Charset").Ident("GB2312_CHARSET");
       },
       nullptr,
       {"Dialog Form1|TForm1 *", "  Caption=" + kPrivet + " #2",
        "  Font.Charset=GB2312_CHARSET #2"},
       1251},
      // Unicode designers store names in UTF-8, older ones could only use ASCII; bytes that are
      // no UTF-8 are taken for the code page's.
      {"names in UTF-8 and in the code page",
       0,
       [](StreamBuilder& s) {
         s.Name("Font.Charset").Ident("RUSSIAN_CHARSET").Name("OnClick").Ident(kCp1251);
       },
       [](StreamBuilder& s) {
         s.Object("TButton", "Button\u3042\u3044").End().End();
         s.Object("T" + kCp1251, kCp1251).End().End();
       },
       {"Dialog Form1|TForm1 *", "  Font.Charset=RUSSIAN_CHARSET #2",
        "  OnClick=" + kPrivet + " #2", "  TButton:Button\u3042\u3044 Button\u3042\u3044|TButton *",
        "  T" + kPrivet + ":" + kPrivet + " " + kPrivet + "|T" + kPrivet + " *"},
       1251},
      {"the charset named twice: read again once",
       0,
       [](StreamBuilder& s) {
         s.Name("Caption").String(kGb2312).Name("Font.Charset").Ident("GB2312_CHARSET");
         s.Name("Font.Charset").Ident("RUSSIAN_CHARSET").Name("Hint").String(kCp1251);
       },
       nullptr,
       {"Dialog Form1|TForm1 *", "  Caption=" + kChinese + " #2",
        "  Font.Charset=RUSSIAN_CHARSET #2", "  Hint=" + kPrivet + " #2"},
       1251},
      {"Unicode strings whatever the code page",
       0,
       [](StreamBuilder& s) {
         s.Name("Font.Charset").Ident("RUSSIAN_CHARSET").Name("A").WideString(u"\u00E9\u4E2D");
         s.Name("B").Utf8String("\u00E9\u4E2D");
       },
       nullptr,
       {"Dialog Form1|TForm1 *", "  Font.Charset=RUSSIAN_CHARSET #2", "  A=\u00E9\u4E2D #2",
        "  B=\u00E9\u4E2D #2"},
       1251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::ReaderHarness h;
    h.context.CodePage = c.chosen;
    EXPECT_EQ(h.Read(Form(c)), std::nullopt);
    EXPECT_EQ(test::DumpTree(h.tree), c.tree);
    EXPECT_EQ(h.context.FormCodePage, c.formCodePage);
    EXPECT_TRUE(h.messages.empty());
  }
}

TEST(FormCodePage, AnUnknownChosenCodePageFailsBeforeTheTreeIsTouched) {
  test::ReaderHarness h;
  ASSERT_EQ(h.Read(StreamBuilder().Signature().Object("TForm1", "Before").End().End().Str()),
            std::nullopt);
  h.context.CodePage = 12345;
  EXPECT_EQ(h.Read(StreamBuilder().Signature().Object("TForm1", "After").End().End().Str()),
            "Unknown code page 12345");
  EXPECT_EQ(h.tree.First()->Data().ObjName, "Before");
}

TEST(FormCodePage, TextFormsThatAreNotUtf8AreReadInTheRootFontsCodePage) {
  struct TextCase {
    const char* label;
    int chosen;
    std::string text;
    Lines tree;
    int formCodePage;
  };
  const TextCase cases[] = {
      {"the charset after the caption",
       0,
       "object Form1: TForm1\r\n  Caption = '" + kGb2312 +
           "'\r\n  Font.Charset = GB2312_CHARSET\r\n  object B: TB\r\n    Hint = '" + kGb2312 +
           "'#33\r\n  end\r\nend\r\n",
       {"Dialog Form1|TForm1 *", "  Caption=" + kChinese + " #2",
        "  Font.Charset=GB2312_CHARSET #2", "  TB:B B|TB *", "    Hint=" + kChinese + "! #2"},
       936},
      {"the charset as a number",
       0,
       "object Form1: TForm1\r\n  Font.Charset = 204\r\n  Caption = '" + kCp1251 + "'\r\nend\r\n",
       {"Dialog Form1|TForm1 *", "  Font.Charset=204 #1", "  Caption=" + kPrivet + " #2"},
       1251},
      {"no charset",
       0,
       "object Form1: TForm1\r\n  Caption = '" + kCp1252 + "'\r\nend\r\n",
       {"Dialog Form1|TForm1 *", "  Caption=Caf\u00E9 #2"},
       1252},
      {"the chosen code page",
       1251,
       "object Form1: TForm1\r\n  Caption = '" + kCp1251 +
           "'\r\n  Font.Charset = GB2312_CHARSET\r\nend\r\n",
       {"Dialog Form1|TForm1 *", "  Caption=" + kPrivet + " #2",
        "  Font.Charset=GB2312_CHARSET #2"},
       1251},
      // Valid UTF-8 is UTF-8, whatever the font says; the font still names the unit's code page.
      {"a UTF-8 form",
       0,
       "object Form1: TForm1\r\n  Caption = '" + kChinese +
           "'\r\n  Font.Charset = GB2312_CHARSET\r\nend\r\n",
       {"Dialog Form1|TForm1 *", "  Caption=" + kChinese + " #2",
        "  Font.Charset=GB2312_CHARSET #2"},
       936},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    auto scan = std::make_unique<test::ScanOutcome>();
    scan->context.ConfigFile = std::string(PANELWRIGHT_BINARY_DIR) + "/no-config/panelwrt.ini";
    scan->context.CodePage = c.chosen;
    ReadFormBytes(c.text, "Unit1.dfm", scan->context, scan->tree, nullptr);
    EXPECT_EQ(test::DumpTree(scan->tree), c.tree);
    EXPECT_EQ(scan->context.FormCodePage, c.formCodePage);
  }
}

}  // namespace
}  // namespace pw

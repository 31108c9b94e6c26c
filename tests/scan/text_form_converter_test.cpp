// Small text forms against the binary streams the designer's conversion makes of them: the
// bytes must agree, and so must the trees read from both.

#include "scan/text_form_converter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "scan/stream_builder.h"
#include "scan/text_form_scan.h"
#include "scan/tree_compare.h"

namespace pw {
namespace {

using test::StreamBuilder;

// A form TForm1 named Form1 holding body, in text and in binary.
std::string Form(const std::string& body) { return "object Form1: TForm1\r\n" + body + "end\r\n"; }
std::string Binary(const std::function<void(StreamBuilder&)>& properties,
                   const std::function<void(StreamBuilder&)>& children = nullptr) {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1");
  properties(s);
  s.End();
  if (children) children(s);
  s.End();
  return s.Str();
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
    out += ' ';
  }
  return out;
}

struct Case {
  const char* label;
  std::string text;
  std::string binary;
};

void ExpectSameAsBinary(const Case& c) {
  SCOPED_TRACE(c.label);
  std::optional<Error> error;
  std::string stream = TextFormToBinary(c.text, "/forms/Unit1.dfm", error);
  ASSERT_FALSE(error) << error->Message();
  EXPECT_EQ(Hex(stream), Hex(c.binary));
  auto fromText = test::ScanFormBytes(c.text, "/forms/Unit1.dfm");
  auto fromBinary = test::ScanFormBytes(c.binary, "/forms/Unit1.dfm");
  EXPECT_EQ(fromText->error, fromBinary->error);
  EXPECT_EQ(fromText->messages, fromBinary->messages);
  EXPECT_EQ(test::TreeDifference(fromText->tree, fromBinary->tree), "");
  EXPECT_EQ(fromText->context.FormClassName, fromBinary->context.FormClassName);
  EXPECT_EQ(fromText->context.FormObjectName, fromBinary->context.FormObjectName);
}

TEST(TextFormConverterTest, IntegersTakeTheSmallestTypeThatHoldsThem) {
  const Case cases[] = {
      {"bounds of each size",
       Form("  A = 127\r\n  B = -128\r\n  C = 128\r\n  D = -129\r\n  E = 32767\r\n"
            "  F = -32768\r\n  G = 32768\r\n  H = -32769\r\n  I = 2147483647\r\n"
            "  J = -2147483648\r\n  K = 2147483648\r\n  L = -2147483649\r\n"
            "  M = 9223372036854775807\r\n  N = -9223372036854775808\r\n  O = 0\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("A").Int8(127).Name("B").Int8(-128).Name("C").Int16(128).Name("D").Int16(-129);
         s.Name("E").Int16(32767).Name("F").Int16(-32768).Name("G").Int32(32768);
         s.Name("H").Int32(-32769).Name("I").Int32(2147483647).Name("J").Int32(-2147483647 - 1);
         s.Name("K").Int64(2147483648LL).Name("L").Int64(-2147483649LL);
         s.Name("M").Int64(INT64_MAX).Name("N").Int64(INT64_MIN).Name("O").Int8(0);
       })},
      {"hexadecimal, taken as the 64 bits of the number",
       Form("  Color = $00FF8000\r\n  A = $7f\r\n  B = $FFFFFFFF\r\n  C = $FFFFFFFFFFFFFFFF\r\n"
            "  D = $0000000000000000001\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("Color").Int32(0xFF8000).Name("A").Int8(127).Name("B").Int64(0xFFFFFFFFLL);
         s.Name("C").Int8(-1).Name("D").Int8(1);
       })},
      {"eighteen digits and more, leading zeros, a number just before punctuation",
       Form("  A = 999999999999999999\r\n  B = -999999999999999999\r\n"
            "  C = 1000000000000000000\r\n  D = 00000000000000000000042\r\n"
            "  E = -0\r\n  F = (7)\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("A").Int64(999999999999999999LL).Name("B").Int64(-999999999999999999LL);
         s.Name("C").Int64(1000000000000000000LL).Name("D").Int8(42).Name("E").Int8(0);
         s.Name("F").List().Int8(7).End();
       })},
  };
  for (const Case& c : cases) ExpectSameAsBinary(c);
}

TEST(TextFormConverterTest, FloatsAreExtendedUnlessASuffixSaysOtherwise) {
  const Case cases[] = {
      {"extended",
       Form("  A = 1.5\r\n  B = 0.1\r\n  C = -2.5\r\n  D = 1.5E10\r\n  E = 1e-3\r\n"
            "  F = 0.0\r\n  G = 9.99900000000000000000E+0003\r\n  H = 7.\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("A").Extended(0xC000000000000000, 0x3FFF);
         s.Name("B").Extended(0xCCCCCCCCCCCCCCCD, 0x3FFB);
         s.Name("C").Extended(0xA000000000000000, 0xC000);
         s.Name("D").Extended(0xDF84758000000000, 0x4020);
         s.Name("E").Extended(0x83126E978D4FDF3B, 0x3FF5);
         s.Name("F").Extended(0, 0);
         s.Name("G").Extended(0x9C3C000000000000, 0x400C);
         s.Name("H").Extended(0xE000000000000000, 0x4001);
       })},
      {"single, currency (counting ten-thousandths) and date",
       Form("  A = 1.5s\r\n  B = 0.1S\r\n  C = 125000c\r\n  D = -15000.5C\r\n"
            "  E = 45000.25d\r\n  F = 3D\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("A").Single(1.5f).Name("B").Single(0.1f);
         s.Name("C").Currency(125000).Name("D").Currency(-15000);
         s.Name("E").Date(45000.25).Name("F").Date(3.0);
       })},
  };
  for (const Case& c : cases) ExpectSameAsBinary(c);
}

TEST(TextFormConverterTest, StringsAreAsciiOrUtf8) {
  const std::string chars300(300, 'x');
  const std::string chars255(255, 'y');
  const Case cases[] = {
      {"quotes, codes and continuations",
       Form("  A = 'abc'\r\n  B = 'it''s'\r\n  C = ''\r\n  D = 'one'#13#10'two'\r\n"
            "  E = #65#$42'C'\r\n  F = 'first ' +\r\n    'second' + #33\r\n  G = ''''\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("A").String("abc").Name("B").String("it's").Name("C").String("");
         s.Name("D").String("one\r\ntwo").Name("E").String("ABC");
         s.Name("F").String("first second!").Name("G").String("'");
       })},
      {"codes are Unicode",
       Form("  A = #8364#169#129\r\n  B = #128\r\n  C = 'x'#9731\r\n  D = #128512\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("A").Utf8String("\u20AC\u00A9\u0081");
         s.Name("B").Utf8String("\u0080");
         s.Name("C").Utf8String("x\u2603");
         s.Name("D").Utf8String("\U0001F600");
       })},
      {"length 255 is a short string, longer a long string",
       Form("  A = '" + chars255 + "'\r\n  B = '" + chars300 + "'\r\n  C = '" + chars255 +
            "' + 'z'\r\n  D = '" + chars255 + "' + #233\r\n"),
       Binary([&](StreamBuilder& s) {
         s.Name("A").String(chars255).Name("B").LongString(chars300);
         s.Name("C").LongString(chars255 + "z").Name("D").Utf8String(chars255 + "\u00E9");
       })},
      {"a Windows-1252 file", Form("  A = 'caf\xE9 \x80'\r\n  B\xE4 = 1\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("A").Utf8String("caf\u00E9 \u20AC").Name("B\u00E4").Int8(1);
       })},
      {"a UTF-8 file", Form("  A = 'caf\u00E9 \u20AC'\r\n  B = '\u2603' + 'x'\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("A").Utf8String("caf\u00E9 \u20AC").Name("B").Utf8String("\u2603x");
       })},
      {"a byte order mark makes the file UTF-8 and is no character",
       "\xEF\xBB\xBF" + Form("  A = 'plain'\r\n  Caption\u00E4 = '\u00E4'\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("A").String("plain").Name("Caption\u00E4").Utf8String("\u00E4");
       })},
      {"names in any script",
       Form("  object Button\u3042\u3044: TButton\r\n    Caption = 'OK'\r\n  end\r\n"
            "  object \u0410\u0411: T\u0410\u0411\r\n    \u0418\u043C\u044F = \u0417\u043D\r\n"
            "  end\r\n"),
       Binary([](StreamBuilder&) {},
              [](StreamBuilder& s) {
                s.Object("TButton", "Button\u3042\u3044").Name("Caption").String("OK");
                s.End().End();
                s.Object("T\u0410\u0411", "\u0410\u0411").Name("\u0418\u043C\u044F");
                s.Ident("\u0417\u043D").End().End();
              })},
  };
  for (const Case& c : cases) ExpectSameAsBinary(c);
}

TEST(TextFormConverterTest, IdentifiersSetsListsAndBinaryData) {
  const Case cases[] = {
      {"identifiers and the names with codes of their own",
       Form("  Align = alClient\r\n  A = True\r\n  B = FALSE\r\n  C = true\r\n  D = nil\r\n"
            "  E = NIL\r\n  DataSource = DataModule1.Source1\r\n  F = Truely\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("Align").Ident("alClient").Name("A").True().Name("B").False().Name("C").True();
         s.Name("D").Nil().Name("E").Nil().Name("DataSource").Ident("DataModule1.Source1");
         s.Name("F").Ident("Truely");
       })},
      {"names among the format's words, or running on beyond ASCII",
       Form("  A = Item\r\n  B = nil_\r\n  C = ab\xC3\xA9\r\n  D = _1\r\n  E = x\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("A").Ident("Item").Name("B").Ident("nil_").Name("C").Ident("ab\xC3\xA9");
         s.Name("D").Ident("_1").Name("E").Ident("x");
       })},
      {"dotted property names, also with blanks around the points",
       Form("  Font.Name = 'Arial'\r\n  Font . Height = -11\r\n  A.B.C = 1\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("Font.Name").String("Arial").Name("Font.Height").Int8(-11).Name("A.B.C").Int8(1);
       })},
      {"sets",
       Form("  A = []\r\n  B = [fsBold, fsItalic]\r\n  C = [0, 3]\r\n  D = ['a',#66]\r\n"
            "  E = [\r\n    akLeft,\r\n    akTop]\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("A").Set({}).Name("B").Set({"fsBold", "fsItalic"}).Name("C").Set({"0", "3"});
         s.Name("D").Set({"#97", "#66"}).Name("E").Set({"akLeft", "akTop"});
       })},
      {"lists of any values, nested, and a closing parenthesis on its own line",
       Form("  Lines.Strings = (\r\n    'a'\r\n    'b' +\r\n    'c'\r\n    )\r\n"
            "  ColWidths = (64 -1 1.5 alNone (1 ('x')) [] <> {01})\r\n  Empty = ()\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("Lines.Strings").List().String("a").String("bc").End();
         s.Name("ColWidths").List().Int8(64).Int8(-1).Extended(0xC000000000000000, 0x3FFF);
         s.Ident("alNone").List().Int8(1).List().String("x").End().End().Set({});
         s.Collection().End().Binary("\x01").End();
         s.Name("Empty").List().End();
       })},
      {"binary data over several lines",
       Form("  Data = {\r\n    0A0b FF\r\n    00}\r\n  Nothing = {}\r\n  After = 1\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("Data").Binary(std::string("\x0A\x0B\xFF\x00", 4)).Name("Nothing").Binary("");
         s.Name("After").Int8(1);
       })},
  };
  for (const Case& c : cases) ExpectSameAsBinary(c);
}

TEST(TextFormConverterTest, Collections) {
  const Case cases[] = {
      {"items with properties, an empty item and an empty collection",
       Form("  Sections = <\r\n    item\r\n      Text = 'Name'\r\n      Width = 130\r\n"
            "    end\r\n    item\r\n    end>\r\n  Panels = <>\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("Sections").Collection();
         s.Item().Name("Text").String("Name").Name("Width").Int16(130).End();
         s.Item().End().End();
         s.Name("Panels").Collection().End();
       })},
      {"order values; -1 stands for none, as in the designer's conversion",
       Form("  Items = <\r\n    item [3]\r\n      A = 1\r\n    end\r\n    ITEM[300]\r\n    END\r\n"
            "    item [-1]\r\n    end>\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("Items").Collection();
         s.Int8(3).Item().Name("A").Int8(1).End();
         s.Int16(300).Item().End();
         s.Item().End().End();
       })},
      {"lists and collections inside items",
       Form("  Columns = <\r\n    item\r\n      Lines.Strings = (\r\n        'x')\r\n"
            "      Sub = <\r\n        item\r\n          B = 2\r\n        end>\r\n"
            "      C = 3\r\n    end>\r\n"),
       Binary([](StreamBuilder& s) {
         s.Name("Columns").Collection().Item();
         s.Name("Lines.Strings").List().String("x").End();
         s.Name("Sub").Collection().Item().Name("B").Int8(2).End().End();
         s.Name("C").Int8(3).End().End();
       })},
  };
  for (const Case& c : cases) ExpectSameAsBinary(c);
}

TEST(TextFormConverterTest, ObjectHeaders) {
  const Case cases[] = {
      {"nested objects, with and without properties",
       "object Form1: TForm1\r\n  Left = 1\r\n  object Panel1: TPanel\r\n    object Button1: "
       "TButton\r\n"
       "      Caption = 'OK'\r\n    end\r\n  end\r\n  object Edit1: TEdit\r\n  end\r\nend\r\n",
       Binary([](StreamBuilder& s) { s.Name("Left").Int8(1); },
              [](StreamBuilder& s) {
                s.Object("TPanel", "Panel1").End();
                s.Object("TButton", "Button1").Name("Caption").String("OK").End().End();
                s.End();
                s.Object("TEdit", "Edit1").End().End();
              })},
      {"inherited, inline, child positions and a header without a name",
       "inherited Form1: TForm1\r\n  inline Frame1: TFrame1\r\n  end\r\n"
       "  object Image1: TImage[0]\r\n  end\r\n  inherited Panel1: TPanel [300]\r\n  end\r\n"
       "  object TTimer\r\n  end\r\n  inline Frame2: TFrame2 [2]\r\n  end\r\nend\r\n",
       [] {
         StreamBuilder s;
         s.Signature().FlaggedObject(0xF1, "TForm1", "Form1").End();
         s.FlaggedObject(0xF4, "TFrame1", "Frame1").End().End();
         s.FlaggedObject(0xF2, "TImage", "Image1", 0).End().End();
         s.Byte(0xF3).Int16(300).Object("TPanel", "Panel1").End().End();
         s.Object("TTimer", "").End().End();
         s.FlaggedObject(0xF6, "TFrame2", "Frame2", 2).End().End();
         s.End();
         return s.Str();
       }()},
      {"a class name whose length byte would read as flags gets a flags byte of its own",
       std::string("object Form1: T")
           .append(238, 'a')
           .append("\r\n  object B: T")
           .append(239, 'b')
           .append("\r\n  end\r\n  inherited C: T")
           .append(254, 'c')
           .append("\r\n  end\r\nend\r\n"),
       [] {
         StreamBuilder s;
         s.Signature().Object(std::string("T").append(238, 'a'), "Form1").End();
         s.Byte(0xF0).Object(std::string("T").append(239, 'b'), "B").End().End();
         s.FlaggedObject(0xF1, std::string("T").append(254, 'c'), "C").End().End();
         s.End();
         return s.Str();
       }()},
      {"keywords in any letter case, tabs, lone CR line ends, blank lines",
       "OBJECT Form1 : TForm1\r\r\tLeft\t=\t1\rObject B: TB\n\n  END\rEnd",
       Binary([](StreamBuilder& s) { s.Name("Left").Int8(1); },
              [](StreamBuilder& s) { s.Object("TB", "B").End().End(); })},
  };
  for (const Case& c : cases) ExpectSameAsBinary(c);
}

// What the tree shows of values whose stream type the conversion chose.
TEST(TextFormConverterTest, EntriesShowWhatTheReaderMakesOfTheChosenTypes) {
  struct EntryCase {
    std::string text;  // one property line
    std::string entry;
    ValueKind kind;
  };
  const EntryCase cases[] = {
      {"Caption = 'x'#9731'y'", "Caption=x\u2603y", vkQuoted},
      {"Caption = 'caf\u00E9'", "Caption=caf\u00E9", vkQuoted},
      {"Caption = #8364", "Caption=\u20AC", vkQuoted},
      {"Color = $FFFFFFFF", "Color=4294967295", vkPlain},
      {"Color = -2147483648", "Color=-2147483648", vkPlain},
      {"Value = 0.1", "Value=0.1", vkPlain},
      {"Value = 1.5E10", "Value=1.5e+10", vkPlain},
      {"Value = 0.1s", "Value=0.1", vkPlain},
      {"Price = 125000c", "Price=12.5", vkPlain},
      {"Stamp = 45000.25d", "Stamp=45000.25", vkPlain},
      {"Enabled = false", "Enabled=False", vkPlain},
      {"Images = nil", "Images=nil", vkPlain},
      {"Style = []", "Style=[]", vkPlain},
      {"Anchors = [akLeft, akTop]", "Anchors=[akLeft, akTop]", vkPlain},
      {"Lines.Strings = ('a')", "Lines=Lines.Strings", vkStringList},
      {"Panels = <>", "Panels=Panels", vkCollection},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto scan = test::ScanFormBytes(Form("  " + c.text + "\r\n"), "/forms/Unit1.dfm");
    ASSERT_FALSE(scan->error) << *scan->error;
    const ObjectData& root = scan->tree.First()->Data();
    ASSERT_TRUE(root.Props);
    ASSERT_EQ(root.Props->Count(), 1);
    EXPECT_EQ(root.Props->Get(0), c.entry);
    EXPECT_EQ(KindAt(*root.Props, 0), c.kind);
  }
}

// Null is written as the code 0, which the reader shows as an unknown code, as it does for a
// binary form holding it; the bytes it read are not the file's, so the message names none.
TEST(TextFormConverterTest, NullEndsTheScanLikeItsBinaryForm) {
  auto scan = test::ScanFormBytes(Form("  A = 1\r\n  Value = Null\r\n  B = 2\r\n"), "Unit1.dfm");
  EXPECT_FALSE(scan->error);
  EXPECT_EQ(scan->messages,
            std::vector<std::string>{"~~~0~~~ Unknown code (object Form1, property Value)"});
  ASSERT_TRUE(scan->tree.First()->Data().Props);
  EXPECT_EQ(scan->tree.First()->Data().Props->Count(), 1);
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// A conversion is the first of two passes of a scan: it steps once per object, and stops at
// the next object once cancelled.
TEST(TextFormProgress, StepsPerObjectAndStopsWhenCancelled) {
  std::string text = "object Form1: TForm1\r\n";
  for (int i = 0; i < 50; ++i)
    text += "  object Label" + std::to_string(i) + ": TLabel\r\n    Left = 1\r\n  end\r\n";
  text += "end\r\n";
  std::optional<Error> pending;
  WorkProgress progress;
  progress.SetPass(0, 2);
  const std::string stream = TextFormToBinary(text, "F.dfm", pending, 0, &progress);
  EXPECT_FALSE(pending);
  EXPECT_EQ(stream, TextFormToBinary(text, "F.dfm", pending));
  // The last object starts near the end of the text: almost half the whole.
  EXPECT_GT(progress.Fraction(), 0.45);
  EXPECT_LT(progress.Fraction(), 0.5);
  progress.SetPass(1, 2);
  EXPECT_DOUBLE_EQ(progress.Fraction(), 0.5);

  WorkProgress cancelled;
  cancelled.Cancel();
  EXPECT_THROW(TextFormToBinary(text, "F.dfm", pending, 0, &cancelled), WorkCancelled);
}

}  // namespace
}  // namespace pw

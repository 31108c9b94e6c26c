#include "scan/binary_form_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/format.h"
#include "scan/scan_harness.h"
#include "scan/stream_builder.h"

namespace pw {
namespace {

using test::ReaderHarness;
using test::StreamBuilder;
using Lines = std::vector<std::string>;

StreamBuilder VwBoxStream() {
  StreamBuilder s;
  s.Signature().Object("TVwBox", "VwBox");
  s.Name("Left").Int16(195).Name("Top").Int8(108).Name("Width").Int16(435);
  s.Name("Height").Int16(327).Name("Caption").String("Tabbed Notebook Dialog");
  s.Name("Font.Color").Ident("clWindowText").Name("Font.Height").Int8(-11);
  s.Name("Font.Name").String("MS Sans Serif").Name("Font.Style").Set({});
  s.Name("Position").Ident("poScreenCenter").Name("OnActivate").Ident("FormActivate");
  s.Name("OnResize").Ident("FormResize").Name("PixelsPerInch").Int8(96);
  s.Name("TextHeight").Int8(13).End();
  s.Object("TMemo", "View");
  s.Name("Left").Int8(0).Name("Top").Int8(0).Name("Width").Int16(427).Name("Height").Int16(277);
  s.Name("Align").Ident("alTop").Strings("Lines.Strings", {"View"});
  s.Name("ScrollBars").Ident("ssBoth").Name("TabOrder").Int8(0).Name("WordWrap").False();
  s.End().End().End();
  return s;
}

TEST(BinaryFormReaderTest, WorkedExample) {
  StreamBuilder s = VwBoxStream();
  // The bytes the example names.
  EXPECT_EQ(s.Str().substr(0, 17), std::string("TPF0\x06TVwBox\x05VwBox", 17));
  EXPECT_NE(s.Str().find(std::string("\x04Left\x03\xC3\x00", 8)), std::string::npos);
  EXPECT_NE(s.Str().find(std::string("Lines.Strings\x01\x06\x04View\x00", 21)), std::string::npos);
  EXPECT_EQ(s.Str().substr(s.Size() - 12), std::string("WordWrap\x08\x00\x00\x00", 12));

  ReaderHarness h;
  EXPECT_EQ(h.Read(s.Str()), std::nullopt);
  EXPECT_EQ(test::DumpTree(h.tree),
            (Lines{"Dialog VwBox|TVwBox *",
                   "  Left=195 #1",
                   "  Top=108 #1",
                   "  Width=435 #1",
                   "  Height=327 #1",
                   "  Caption=Tabbed Notebook Dialog #2",
                   "  Font.Color=clWindowText #2",
                   "  Font.Height=-11 #1",
                   "  Font.Name=MS Sans Serif #2",
                   "  Font.Style=[] #1",
                   "  Position=poScreenCenter #2",
                   "  OnActivate=FormActivate #2",
                   "  OnResize=FormResize #2",
                   "  PixelsPerInch=96 #1",
                   "  TextHeight=13 #1",
                   "  TMemo:View View|TMemo *",
                   "    Left=0 #1",
                   "    Top=0 #1",
                   "    Width=427 #1",
                   "    Height=277 #1",
                   "    Align=alTop #2",
                   "    Lines=Lines.Strings #5",
                   "    ScrollBars=ssBoth #2",
                   "    TabOrder=0 #1",
                   "    WordWrap=False #1",
                   "    TStrings:Lines.Strings Lines.Strings|TStrings",
                   "      View #0"}));
  EXPECT_EQ(h.context.FormClassName, "TVwBox");
  EXPECT_EQ(h.context.FormObjectName, "VwBox");
  EXPECT_EQ(h.Classes(), (Lines{"TPanel", "Form root", "TVwBox", "TMemo"}));
  EXPECT_EQ(h.position, s.Size() - 1) << "the cursor ends on the last closing zero";
  EXPECT_TRUE(h.messages.empty());
}

// A form whose only property is V with the value written by `value`, then Z=1 to show that
// the value was consumed to its last byte.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string OneValueForm(const std::function<void(StreamBuilder&)>& value) {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").Name("V");
  value(s);
  s.Name("Z").Int8(1).End().End();
  return s.Str();
}

TEST(BinaryFormReaderTest, EveryValueType) {
  struct Case {
    const char* what;
    std::function<void(StreamBuilder&)> value;
    Lines entries;  // the root's entries
  };
  const Case cases[] = {
      {"int8", [](StreamBuilder& s) { s.Int8(-11); }, {"V=-11 #1"}},
      {"int8 top", [](StreamBuilder& s) { s.Int8(127); }, {"V=127 #1"}},
      {"int16 FF FF",
       [](StreamBuilder& s) {
         s.Bytes({3, 0xFF, 0xFF});
       },
       {"V=-1 #1"}},
      {"int16", [](StreamBuilder& s) { s.Int16(-32768); }, {"V=-32768 #1"}},
      {"int32 colour", [](StreamBuilder& s) { s.Int32(-2147483633); }, {"V=-2147483633 #1"}},
      {"int32", [](StreamBuilder& s) { s.Int32(16777215); }, {"V=16777215 #1"}},
      {"int64", [](StreamBuilder& s) { s.Int64(INT64_MAX); }, {"V=9223372036854775807 #1"}},
      {"int64 negative",
       [](StreamBuilder& s) { s.Int64(INT64_MIN); },
       {"V=-9223372036854775808 #1"}},
      {"extended 1.5",
       [](StreamBuilder& s) { s.Extended(0xC000000000000000u, 0x3FFF); },
       {"V=1.5 #1"}},
      {"extended 0.1",
       [](StreamBuilder& s) { s.Extended(0xCCCCCCCCCCCCCCCDu, 0x3FFB); },
       {"V=0.1 #1"}},
      {"extended 12",
       [](StreamBuilder& s) { s.Extended(0xC000000000000000u, 0x4002); },
       {"V=12 #1"}},
      {"extended 1e20",
       [](StreamBuilder& s) { s.Extended(0xAD78EBC5AC620000u, 0x4041); },
       {"V=1e+20 #1"}},
      {"extended -2.5",
       [](StreamBuilder& s) { s.Extended(0xA000000000000000u, 0xC000); },
       {"V=-2.5 #1"}},
      {"extended zero", [](StreamBuilder& s) { s.Extended(0, 0); }, {"V=0 #1"}},
      {"extended beyond double",
       [](StreamBuilder& s) { s.Extended(0x8000000000000000u, 0x7FFE); },
       {"V=inf #1"}},
      {"single", [](StreamBuilder& s) { s.Single(0.1f); }, {"V=0.1 #1"}},
      {"single large", [](StreamBuilder& s) { s.Single(3.4028235e38f); }, {"V=3.4028235e+38 #1"}},
      {"double", [](StreamBuilder& s) { s.Double(123.456); }, {"V=123.456 #1"}},
      {"double 1e20", [](StreamBuilder& s) { s.Double(1e20); }, {"V=1e+20 #1"}},
      {"currency", [](StreamBuilder& s) { s.Currency(15000); }, {"V=1.5 #1"}},
      {"currency whole", [](StreamBuilder& s) { s.Currency(120000); }, {"V=12 #1"}},
      {"currency negative", [](StreamBuilder& s) { s.Currency(-2500); }, {"V=-0.25 #1"}},
      {"date", [](StreamBuilder& s) { s.Date(45000.5); }, {"V=45000.5 #1"}},
      {"string", [](StreamBuilder& s) { s.String("It's"); }, {"V=It's #2"}},
      {"identifier", [](StreamBuilder& s) { s.Ident("alClient"); }, {"V=alClient #2"}},
      {"empty string stores nothing", [](StreamBuilder& s) { s.String(""); }, {}},
      {"empty identifier stores nothing", [](StreamBuilder& s) { s.Ident(""); }, {}},
      {"long string",
       [](StreamBuilder& s) { s.LongString(std::string(300, 'x')); },
       {"V=" + std::string(300, 'x') + " #2"}},
      {"ANSI string",
       [](StreamBuilder& s) { s.String("Caf\xE9 \x80"); },
       {"V=Caf\u00E9 \u20AC #2"}},
      {"long ANSI string",
       [](StreamBuilder& s) { s.LongString(std::string(300, '\xE9')); },
       {"V=" + Repeat("\u00E9", 300) + " #2"}},
      {"wide string",
       [](StreamBuilder& s) { s.WideString(u"Gr\u00FC\u00DF \u20AC"); },
       {"V=Gr\u00FC\u00DF \u20AC #2"}},
      {"wide string in any script",
       [](StreamBuilder& s) {
         s.WideString(
             u"a\u4E2D\xD83D\xDE00"
             u"b");
       },
       {"V=a\u4E2D\U0001F600b #2"}},
      {"wide string with a lone surrogate",
       [](StreamBuilder& s) { s.WideString(u"a\xDC00"); },
       {"V=a\uFFFD #2"}},
      {"utf-8 string",
       [](StreamBuilder& s) { s.Utf8String("Gr\u00FC\u00DF \u0416"); },
       {"V=Gr\u00FC\u00DF \u0416 #2"}},
      {"invalid utf-8 string", [](StreamBuilder& s) { s.Utf8String("a\xFF"); }, {"V=a\uFFFD #2"}},
      {"identifier in any script",
       [](StreamBuilder& s) { s.Ident("Button\u3042"); },
       {"V=Button\u3042 #2"}},
      {"false", [](StreamBuilder& s) { s.False(); }, {"V=False #1"}},
      {"true", [](StreamBuilder& s) { s.True(); }, {"V=True #1"}},
      {"nil", [](StreamBuilder& s) { s.Nil(); }, {"V=nil #1"}},
      {"empty set", [](StreamBuilder& s) { s.Set({}); }, {"V=[] #1"}},
      {"set", [](StreamBuilder& s) { s.Set({"fsBold"}); }, {"V=[fsBold] #1"}},
      {"set of two",
       [](StreamBuilder& s) {
         s.Set({"fsBold", "fsItalic"});
       },
       {"V=[fsBold, fsItalic] #1"}},
      {"binary data",
       [](StreamBuilder& s) { s.Binary(std::string("\x00\x01\x02\xFF", 4)); },
       {"V=(binary data, 4 bytes) #6"}},
      {"empty binary data",
       [](StreamBuilder& s) { s.Binary(""); },
       {"V=(binary data, 0 bytes) #6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderHarness h;
    ASSERT_EQ(h.Read(OneValueForm(c.value)), std::nullopt);
    Lines expected = {"Dialog Form1|TForm1 *"};
    for (const std::string& e : c.entries) expected.push_back("  " + e);
    expected.push_back("  Z=1 #1");
    EXPECT_EQ(test::DumpTree(h.tree), expected);
    EXPECT_TRUE(h.messages.empty());
  }
}

TEST(BinaryFormReaderTest, ListsHoldValuesOfAnyType) {
  StreamBuilder s;
  s.Signature().Object("TStringGrid", "Grid1");
  s.Name("ColWidths").List().Int8(64).Int16(300).Int32(70000).End();
  s.Name("Items.Strings").List().String("one").LongString("two").WideString(u"three");
  s.Utf8String("four").String("").Ident("clRed").Nil().True().Double(0.5).Set({"a"});
  s.Binary("xx");                                          // dropped
  s.List().String("inner").List().Int8(1).End().End();     // a list in a list: dropped
  s.Collection().Item().Name("Width").Int8(1).End().End(); // dropped likewise
  s.String("last").End();
  s.Name("Empty").List().End();
  s.Name("After").Int8(7).End().End();

  ReaderHarness h;
  ASSERT_EQ(h.Read(s.Str()), std::nullopt);
  EXPECT_EQ(test::DumpTree(h.tree),
            (Lines{"Dialog Grid1|TStringGrid *",
                   "  ColWidths=ColWidths #5",
                   "  Items=Items.Strings #5",
                   "  Empty=Empty #5",
                   "  After=7 #1",
                   "  TStrings:ColWidths ColWidths|TStrings",
                   "    64 #1",
                   "    300 #1",
                   "    70000 #1",
                   "  TStrings:Items.Strings Items.Strings|TStrings",
                   "    one #0",
                   "    two #0",
                   "    three #0",
                   "    four #0",
                   "     #0",
                   "    clRed #1",
                   "    nil #1",
                   "    True #1",
                   "    0.5 #1",
                   "    [a] #1",
                   "    last #0",
                   "  TStrings:Empty Empty|TStrings"}));
}

// Binary values keep their bytes under their stream name; the entry names the property that
// holds them, as a list's entry does, and shows their size.
TEST(BinaryFormReaderTest, BinaryValuesKeepTheirBytes) {
  const std::string glyph("BM\x00\x01\xFF\x00", 6);
  const std::string big(1234567, '\x7F');
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").End();
  s.Object("TBitBtn", "Ok").Name("Glyph.Data").Binary(glyph).Name("Bitmap").Binary(big);
  s.Name("Items.Data").Binary("x").Name("Items.NodeData").Binary("yz").End().End();
  s.Object("TCoolBar", "Bar").Name("Bands").Collection();
  s.Item().Name("Bitmap.Data").Binary("abc").Name("Width").Int8(9).End().End().End().End();
  s.End();

  ReaderHarness h;
  ASSERT_EQ(h.Read(s.Str()), std::nullopt);
  EXPECT_EQ(
      test::DumpTree(h.tree),
      (Lines{"Dialog Form1|TForm1 *", "  TBitBtn:Ok Ok|TBitBtn *",
             "    Glyph=(binary data, 6 bytes) #6", "    Bitmap=(binary data, 1,234,567 bytes) #6",
             "    Items=(binary data, 2 bytes) #6", "  TCoolBar:Bar Bar|TCoolBar *",
             "    Bands=Bands #4", "    Sections Bands|HeaderSections", "      Sections |Section",
             "        Bitmap=(binary data, 3 bytes) #6", "        Width=9 #1"}));
  const ObjectData& ok = h.tree.First()->Item(0)->Data();
  ASSERT_TRUE(ok.Binary);
  ASSERT_EQ(ok.Binary->size(), 4u);
  EXPECT_EQ((*ok.Binary)[0].streamName, "Glyph.Data");
  EXPECT_EQ((*ok.Binary)[0].bytes, glyph);
  EXPECT_EQ((*ok.Binary)[1].bytes, big);
  std::vector<const BinaryValue*> items = BinaryValuesOf(ok, "ITEMS");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->streamName, "Items.Data");
  EXPECT_EQ(items[1]->streamName, "Items.NodeData");
  EXPECT_EQ(items[1]->bytes, "yz");
  EXPECT_TRUE(BinaryValuesOf(ok, "Glyph.Data").empty());
  EXPECT_FALSE(h.tree.First()->Data().Binary);
}

TEST(BinaryFormReaderTest, CollectionsWithOrderValuesAndEmptyItems) {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").End();
  s.Object("THeaderControl", "Header1").Name("Sections").Collection();
  s.Item().Name("Text").String("Value").Name("Width").Int16(130).End();
  s.Item().End();                                           // no properties
  s.Int8(5).Item().Name("Width").Int8(20).End();            // order values of every size
  s.Int16(300).Item().Name("Text").String("").End();        // a property, nothing stored
  s.Int32(70000).Item().Strings("Lines.Strings", {"a"}).Name("Width").Int8(1).End();
  s.End();
  s.Name("Align").Ident("alTop").End().End();
  s.Object("TStatusBar", "Bar").Name("Panels").Collection();
  s.Item().Name("Width").Int8(50).End();
  s.Item().Name("Sub").Collection().Item().Name("Bevel").Ident("pbNone").End().End().End();
  s.End().End().End();
  s.End();

  ReaderHarness h;
  ASSERT_EQ(h.Read(s.Str()), std::nullopt);
  EXPECT_EQ(test::DumpTree(h.tree),
            (Lines{"Dialog Form1|TForm1 *",
                   "  THeaderControl:Header1 Header1|THeaderControl *",
                   "    Sections=Sections #4",
                   "    Align=alTop #2",
                   "    Sections Sections|HeaderSections",
                   "      Sections |Section",
                   "        Text=Value #2",
                   "        Width=130 #1",
                   "      Sections |Section",
                   "      Sections |Section",
                   "        Width=20 #1",
                   "      Sections |Section",
                   "        (no entries)",
                   "      TStrings:Lines.Strings Lines.Strings|TStrings",
                   "        a #0",
                   "      Sections |Section",
                   "        Lines=Lines.Strings #5",
                   "        Width=1 #1",
                   "  TStatusBar:Bar Bar|TStatusBar *",
                   "    Panels=Panels #4",
                   "    Sections Panels|HeaderSections",
                   "      Sections |Section",
                   "        Width=50 #1",
                   "      Sections Sub|HeaderSections",
                   "        Sections |Section",
                   "          Bevel=pbNone #2",
                   "      Sections |Section",
                   "        Sub=Sub #4"}));
  EXPECT_EQ(h.Classes(), (Lines{"TPanel", "Form root", "TForm1", "THeaderControl", "TStatusBar"}));
}

TEST(BinaryFormReaderTest, HeadersWithFlags) {
  struct Case {
    std::uint8_t flags;
    int childPos;
    std::function<void(StreamBuilder&)> childPosValue;  // when the flags ask for one
  };
  const Case cases[] = {
      {0xF1, 0, nullptr},                                       // inherited
      {0xF4, 0, nullptr},                                       // inline
      {0xF0, 0, nullptr},
      {0xF2, 3, [](StreamBuilder& s) { s.Int8(3); }},           // child position
      {0xF3, 0, [](StreamBuilder& s) { s.Int16(-2); }},
      {0xF6, 0, [](StreamBuilder& s) { s.Int32(100000); }},
      {0xFF, 0, [](StreamBuilder& s) { s.Int8(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    StreamBuilder s;
    s.Signature().Byte(0xF1).Object("TForm2", "Form2").Name("Tag").Int8(1).End();
    s.Byte(c.flags);
    if (c.childPosValue) c.childPosValue(s);
    s.Object("TButton", "Button1").Name("Caption").String("OK").End().End();
    s.Object("TLabel", "Label1").End().End();
    s.End();
    ReaderHarness h;
    ASSERT_EQ(h.Read(s.Str()), std::nullopt);
    EXPECT_EQ(test::DumpTree(h.tree),
              (Lines{"Dialog Form2|TForm2 *", "  Tag=1 #1", "  TButton:Button1 Button1|TButton *",
                     "    Caption=OK #2", "  TLabel:Label1 Label1|TLabel *"}));
    EXPECT_EQ(h.context.FormClassName, "TForm2");
    // Generation tells of objects whose ancestor's or frame's form file holds the rest.
    const ObjectData& button = h.tree.First()->Item(0)->Data();
    EXPECT_TRUE(h.tree.First()->Data().IsInherited);
    EXPECT_EQ(button.IsInherited, (c.flags & 1) != 0);
    EXPECT_EQ(button.IsInline, (c.flags & 4) != 0);
    EXPECT_FALSE(h.tree.First()->Item(1)->Data().IsInherited);
  }
}

TEST(BinaryFormReaderTest, UnknownCodeShowsItsMessageAndEndsTheScan) {
  struct Case {
    const char* what;
    // After the root's "Left=1" and the child header; at: where the unknown code stands.
    std::function<void(StreamBuilder&, std::size_t& at)> body;
    std::string message;  // "%s" for the byte
    Lines tree;
  };
  auto mark = [](StreamBuilder& s, std::size_t& at) -> StreamBuilder& {
    at = s.Str().size();
    return s;
  };
  const Case cases[] = {
      {"code 0 as a value", [&](StreamBuilder& s, std::size_t& at) { mark(s.Name("Bad"), at).Byte(0); },
       "~~~0~~~ Unknown code (byte %s, object P, property Bad)",
       {"Dialog Form1|TForm1 *", "  Left=1 #1", "  TPanel:P P|TPanel *", "    Top=2 #1"}},
      {"code 22",
       [&](StreamBuilder& s, std::size_t& at) { mark(s.Name("Bad"), at).Byte(22).Int8(5); },
       "~~~22~~~ Unknown code (byte %s, object P, property Bad)",
       {"Dialog Form1|TForm1 *", "  Left=1 #1", "  TPanel:P P|TPanel *", "    Top=2 #1"}},
      {"code 255", [&](StreamBuilder& s, std::size_t& at) { mark(s.Name("Bad"), at).Byte(255); },
       "~~~255~~~ Unknown code (byte %s, object P, property Bad)",
       {"Dialog Form1|TForm1 *", "  Left=1 #1", "  TPanel:P P|TPanel *", "    Top=2 #1"}},
      {"inside a list",
       [&](StreamBuilder& s, std::size_t& at) {
         mark(s.Name("Lines.Strings").List().String("a"), at).Byte(30);
       },
       "~~~30~~~ Unknown code (byte %s, object P, property Lines.Strings)",
       {"Dialog Form1|TForm1 *", "  Left=1 #1", "  TPanel:P P|TPanel *", "    Top=2 #1"}},
      {"inside a collection item",
       [&](StreamBuilder& s, std::size_t& at) {
         s.Name("Sections").Collection().Item().Name("Width").Int8(9).End();
         mark(s.Item().Name("Text"), at).Byte(99);
       },
       "~~~99~~~ Unknown code (byte %s, object P, property Sections)",
       {"Dialog Form1|TForm1 *", "  Left=1 #1", "  TPanel:P P|TPanel *", "    Top=2 #1",
        "    Sections Sections|HeaderSections", "      Sections |Section", "        Width=9 #1"}},
      {"a collection item without its marker",
       [&](StreamBuilder& s, std::size_t& at) {
         mark(s.Name("Sections").Collection(), at).String("x");
       },
       "~~~6~~~ Unknown code (byte %s, object P, property Sections)",
       {"Dialog Form1|TForm1 *", "  Left=1 #1", "  TPanel:P P|TPanel *", "    Top=2 #1",
        "    Sections Sections|HeaderSections"}},
      {"a child position that is no integer",
       [&](StreamBuilder& s, std::size_t& at) {
         mark(s.End().Byte(0xF2), at).String("x").Object("TLabel", "L").End().End();
       },
       "~~~6~~~ Unknown code (byte %s, object P)",
       {"Dialog Form1|TForm1 *", "  Left=1 #1", "  TPanel:P P|TPanel *", "    Top=2 #1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StreamBuilder s;
    s.Signature().Object("TForm1", "Form1").Name("Left").Int8(1).End();
    s.Object("TPanel", "P").Name("Top").Int8(2);
    std::size_t at = 0;
    c.body(s, at);
    // What follows must not be read.
    s.Name("Late").Int8(3).End().End().Object("TButton", "Later").End().End().End();
    ReaderHarness h;
    EXPECT_EQ(h.Read(s.Str()), std::nullopt);
    EXPECT_EQ(h.messages, Lines{Format(c.message, std::to_string(at))});
    EXPECT_EQ(test::DumpTree(h.tree), c.tree);
  }
}

TEST(BinaryFormReaderTest, StreamErrorsKeepWhatWasRead) {
  const std::string noSignature =
      "No 'TPF0' signature in Unit1.dfm; it is neither a binary nor a text form file";
  auto unexpectedEnd = [](const char* where) {
    return std::string("Unexpected end of form stream in Unit1.dfm (") + where + ")";
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
    bool treeUntouched;
  };
  auto form = [](const std::function<void(StreamBuilder&)>& value) {
    StreamBuilder s;
    s.Signature().Object("TForm1", "Form1").Name("Left").Int8(1).Name("V");
    value(s);
    s.Name("Z").Int8(1).End().End();
    return s.Str();
  };
  const Case cases[] = {
      {"empty file", "", noSignature, true},
      {"no signature", "object Form1: TForm1\r\nend\r\n", noSignature, true},
      {"signature cut", "xxTPF", noSignature, true},
      {"nothing after the signature", "TPF0", unexpectedEnd("byte 4"), true},
      {"class name cut", std::string("TPF0\x06TFo", 7), unexpectedEnd("byte 5"), true},
      {"object name missing", std::string("TPF0\x06TForm1", 11), unexpectedEnd("byte 11"), true},
      // V's code stands at byte 26, its data from 27 on.
      {"short string past the end",
       form([](StreamBuilder& s) { s.Byte(6).Byte(200).Raw("abc"); }),
       unexpectedEnd("byte 28, object Form1, property V"), false},
      {"long string past the end",
       form([](StreamBuilder& s) { s.Byte(12).LittleEndian(0xFFFFFFFFu, 4); }),
       unexpectedEnd("byte 31, object Form1, property V"), false},
      {"wide string past the end",
       form([](StreamBuilder& s) { s.Byte(18).LittleEndian(0x80000000u, 4); }),
       unexpectedEnd("byte 31, object Form1, property V"), false},
      {"utf-8 string past the end",
       form([](StreamBuilder& s) { s.Byte(20).LittleEndian(1000, 4).Raw("abc"); }),
       unexpectedEnd("byte 31, object Form1, property V"), false},
      {"binary past the end",
       form([](StreamBuilder& s) { s.Byte(10).LittleEndian(0x7FFFFFFFu, 4); }),
       unexpectedEnd("byte 31, object Form1, property V"), false},
      {"set without its end",
       StreamBuilder().Signature().Object("TForm1", "Form1").Name("Left").Int8(1).Name("V")
           .Byte(11).Short("fsBold").Str(),
       unexpectedEnd("byte 34, object Form1, property V"), false},
      {"stream ends after the last property",
       StreamBuilder().Signature().Object("TForm1", "Form1").Name("Left").Int8(1).Str(),
       unexpectedEnd("byte 24, object Form1"), false},
      {"stream lacks the last zero",
       StreamBuilder().Signature().Object("TForm1", "Form1").Name("Left").Int8(1).End().Str(),
       unexpectedEnd("byte 24, object Form1"), false},
      {"a property name that holds control characters",
       StreamBuilder().Signature().Object("TForm1", "Form1").Name("Left").Int8(1)
           .Name(std::string("A\0\nB", 4)).Str(),
       unexpectedEnd("byte 29, object Form1, property A??B"), false},
      {"a second nested object cut in its header",
       StreamBuilder().Signature().Object("TForm1", "Form1").Name("Left").Int8(1).End()
           .Object("TPanel", "P").End().End().Short("TLabel").Str(),
       unexpectedEnd("byte 43, object Form1"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderHarness h;
    h.tree.Add(nullptr, "Earlier", ObjectData("Old", "TOld", true));
    h.context.FormClassName = "TOld";
    EXPECT_EQ(h.Read(c.bytes), c.error);
    EXPECT_TRUE(h.messages.empty());
    if (c.treeUntouched) {
      EXPECT_EQ(test::DumpTree(h.tree), Lines{"Earlier Old|TOld *"});
      EXPECT_EQ(h.context.FormClassName, "TOld");
    } else {
      Lines tree = test::DumpTree(h.tree);
      ASSERT_GE(tree.size(), 2u);
      EXPECT_EQ(tree[0], "Dialog Form1|TForm1 *");
      EXPECT_EQ(tree[1], "  Left=1 #1");
      EXPECT_EQ(h.context.FormClassName, "TForm1");
    }
  }
}

TEST(BinaryFormReaderTest, StreamThatMayEndEarlyEndsQuietly) {
  std::string bytes = VwBoxStream().Str();
  ReaderHarness h;
  EXPECT_EQ(h.Read(bytes.substr(0, bytes.find("TMemo") + 3), /*mayEndEarly=*/true), std::nullopt);
  Lines tree = test::DumpTree(h.tree);
  EXPECT_EQ(tree.size(), 15u) << "the root and its entries";

  ReaderHarness none;
  none.tree.Add(nullptr, "Earlier", ObjectData());
  EXPECT_EQ(none.Read("", true), std::nullopt);
  EXPECT_EQ(test::DumpTree(none.tree), Lines{"Earlier |"});
}

// n objects each inside the one before.
std::string NestedObjects(int n) {
  StreamBuilder s;
  s.Signature();
  for (int i = 0; i < n; ++i) s.Object("TPanel", "P" + std::to_string(i)).End();
  for (int i = 0; i < n; ++i) s.End();
  s.End();
  return s.Str();
}

// A collection whose first item holds a collection, n levels deep.
std::string NestedCollections(int n) {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1");
  for (int i = 0; i < n; ++i) s.Name("C").Collection().Item();
  for (int i = 0; i < n; ++i) s.End().End();
  s.End().End();
  return s.Str();
}

int ComponentCount(const ComponentTree& tree) {
  int count = 0;
  tree.ForEach([&](TreeNode& node) { count += node.Data().IsComponent ? 1 : 0; });
  return count;
}

TEST(BinaryFormReaderTest, NestingDepthIsBounded) {
  // Where the object or collection one too deep begins.
  auto tooDeep = [](const std::string& bytes, const std::string& start, const char* where) {
    return Format("Objects nested too deeply in Unit1.dfm (byte %s, %s)",
                  std::to_string(bytes.find(start)), where);
  };
  const std::string objects = NestedObjects(1001);
  const std::string collections = NestedCollections(1000);
  std::string innermost = std::string("\x06TPanel\x05") + "P1000";
  // The 1,000th collection's code stands behind 999 times "C", code, item marker.
  std::string lastCollection = "TPF0\x06TForm1\x05" "Form1";
  for (int i = 0; i < 999; ++i) lastCollection += "\x01" "C\x0E\x01";
  lastCollection += "\x01" "C";
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::string> error;
    int components;
  };
  const Case cases[] = {
      {"1,000 objects", NestedObjects(1000), std::nullopt, 1000},
      {"1,001 objects", objects, tooDeep(objects, innermost, "object P999"), 1000},
      {"2,000 objects", NestedObjects(2000), tooDeep(objects, innermost, "object P999"), 1000},
      {"999 collections below the form", NestedCollections(999), std::nullopt, 1},
      {"1,000 collections below the form", collections,
       Format("Objects nested too deeply in Unit1.dfm (byte %s, object Form1, property C)",
              std::to_string(lastCollection.size() + 1)),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderHarness h;
    EXPECT_EQ(h.Read(c.bytes), c.error);
    EXPECT_EQ(ComponentCount(h.tree), c.components);
  }
}

TEST(BinaryFormReaderTest, DeeplyNestedListsAreDroppedWithoutRecursion) {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").Name("Items.Strings").List().String("a");
  for (int i = 0; i < 100000; ++i) s.List();
  for (int i = 0; i < 100000; ++i) s.End();
  s.String("b").End().Name("Tag").Int8(4).End().End();
  ReaderHarness h;
  ASSERT_EQ(h.Read(s.Str()), std::nullopt);
  EXPECT_EQ(test::DumpTree(h.tree),
            (Lines{"Dialog Form1|TForm1 *", "  Items=Items.Strings #5", "  Tag=4 #1",
                   "  TStrings:Items.Strings Items.Strings|TStrings", "    a #0", "    b #0"}));
}

TEST(BinaryFormReaderTest, LongNamesAreCutTo64) {
  std::string className = "T" + std::string(69, 'C');
  std::string objectName = std::string(70, 'n');
  std::string listName = std::string(60, 'L') + ".Strings";  // 68 characters
  StreamBuilder s;
  s.Signature().Object(className, objectName).End();
  s.Object(className, objectName).Strings(listName, {"x"}).End().End();
  s.End();
  ReaderHarness h;
  ASSERT_EQ(h.Read(s.Str()), std::nullopt);
  std::string cls64 = className.substr(0, 64), obj64 = objectName.substr(0, 64);
  EXPECT_EQ(test::DumpTree(h.tree),
            (Lines{"Dialog " + obj64 + "|" + cls64 + " *",
                   "  " + cls64 + ":" + obj64 + " " + obj64 + "|" + cls64 + " *",
                   "    " + std::string(60, 'L') + "=" + listName + " #5",
                   "    TStrings:" + listName + " " + listName.substr(0, 64) + "|TStrings",
                   "      x #0"}));
  EXPECT_EQ(h.context.FormClassName, className) << "kept in full";
  EXPECT_EQ(h.context.FormObjectName, objectName);
  EXPECT_EQ(h.Classes(), (Lines{"TPanel", "Form root", className}));
}

TEST(BinaryFormReaderTest, ReadsFromTheFirstSignatureAndEmptyObjects) {
  StreamBuilder s;
  s.Raw(std::string("\xFF\x0A\x00TFORM1\x00\x30\x10\x9C\x17\x00\x00", 16)).Signature();
  s.Object("TForm1", "Form1").End();
  s.Object("TBevel", "Empty").End().End();  // the two bytes 00 00 after its names
  s.Object("TLabel", "Next").Name("Caption").String("TPF0").End().End();
  s.End();
  ReaderHarness h;
  ASSERT_EQ(h.Read(s.Str()), std::nullopt);
  EXPECT_EQ(test::DumpTree(h.tree),
            (Lines{"Dialog Form1|TForm1 *", "  TBevel:Empty Empty|TBevel *",
                   "  TLabel:Next Next|TLabel *", "    Caption=TPF0 #2"}));
  EXPECT_EQ(h.position, s.Size() - 1);
}

TEST(BinaryFormReaderTest, SecondScanReplacesTheTree) {
  ReaderHarness h;
  ASSERT_EQ(h.Read(VwBoxStream().Str()), std::nullopt);
  h.tree.Select(h.tree.First());
  StreamBuilder s;
  s.Signature().Object("TForm9", "Form9").End().End();
  ASSERT_EQ(h.Read(s.Str()), std::nullopt);
  EXPECT_EQ(test::DumpTree(h.tree), Lines{"Dialog Form9|TForm9 *"});
  EXPECT_EQ(h.tree.Selected(), nullptr);
  EXPECT_EQ(h.context.FormObjectName, "Form9");
  EXPECT_EQ(h.Classes(), (Lines{"TPanel", "Form root", "TVwBox", "TMemo", "TForm9"}));
}

TEST(BinaryFormReaderTest, ReadingStepsOnTheirOwn) {
  std::string bytes("\x34\x12\xFF\xFF\xFF\xFF\x03" "abc\x00", 11);
  ReaderHarness h;
  h.context.EnsureCatalogue();
  MessageSink sink;
  BinaryFormReader reader(bytes, "F.dfm", h.context, h.tree, sink);
  EXPECT_EQ(reader.ReadNumber(2), 0x1234u);
  EXPECT_EQ(reader.ReadNumber(4), 0xFFFFFFFFu);
  EXPECT_EQ(reader.ReadShortString(), "abc");
  EXPECT_EQ(reader.ReadShortString(), "");
  EXPECT_EQ(reader.Position(), bytes.size());
  EXPECT_EQ(ReadResult::Unknown(4).Message(), "~~~4~~~ Unknown code");
}

}  // namespace
}  // namespace pw

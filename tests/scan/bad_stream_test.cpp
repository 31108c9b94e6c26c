// Damaged streams: whatever the bytes, the reader ends with a clear message or a clean end,
// never reading past the buffer (the buffers here are exactly as long as the stream, so the
// address sanitizer sees any read beyond).

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "scan/scan_harness.h"
#include "scan/stream_builder.h"

namespace pw {
namespace {

using test::ReaderHarness;
using test::StreamBuilder;

const std::string kNoSignature =
    "No 'TPF0' signature in Unit1.dfm; it is neither a binary nor a text form file";
const std::string kUnexpectedEnd = "Unexpected end of form stream in Unit1.dfm";
const std::string kTooDeep = "Objects nested too deeply in Unit1.dfm";

// The byte a message says it happened at; -1 when it names none.
long long ByteOf(const std::string& message) {
  std::size_t at = message.find(" (byte ");
  return at == std::string::npos ? -1 : std::stoll(message.substr(at + 7));
}

// Whether message is prefix, with or without where it happened.
bool IsMessage(const std::string& message, const std::string& prefix) {
  return message == prefix || message.starts_with(prefix + " (");
}

// A buffer holding exactly the given bytes.
class ExactBuffer {
 public:
  explicit ExactBuffer(std::string_view bytes)
      : size_(bytes.size()), data_(new char[bytes.size() == 0 ? 1 : bytes.size()]) {
    std::copy(bytes.begin(), bytes.end(), data_.get());
  }
  std::string_view View() const { return {data_.get(), size_}; }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> data_;
};

// A small form with one of everything: flags, every value family, a list with mixed items,
// a collection with an order value and an empty item, nested objects.
std::string SmallForm() {
  StreamBuilder s;
  s.Raw(std::string("\xFF\x0A\x00", 3)).Signature().Byte(0xF1).Object("TForm1", "Form1");
  s.Name("Left").Int16(195).Name("Caption").String("Hi").Name("Color").Int32(-2147483633);
  s.Name("Font.Style").Set({"fsBold", "fsItalic"}).Name("Font.Name").LongString("Arial");
  s.Name("Hint").WideString(u"\u00E9t\u00E9").Name("Title").Utf8String("\xC3\xA9");
  s.Name("Ratio").Double(0.5).Name("Scale").Single(1.5f).Name("Big").Int64(1LL << 40);
  s.Name("Amount").Currency(15000).Name("When").Date(2.25);
  s.Name("Ext").Extended(0xC000000000000000u, 0x3FFF).Name("Obj").Nil();
  s.Name("Data").Binary("abcd").Name("Visible").True().End();
  s.Object("TMemo", "Memo1").Name("Lines.Strings").List().String("one").Int8(2).End();
  s.Name("WordWrap").False().End().End();
  s.Object("THeaderControl", "Header1").Name("Sections").Collection();
  s.Item().Name("Text").String("A").Name("Width").Int16(130).End();
  s.Int8(1).Item().End();
  s.End().End().End();
  s.Byte(0xF2).Int8(0).Object("TPanel", "Panel1").End();
  s.Object("TButton", "Button1").Name("Caption").Ident("OK").End().End();
  s.End().End();
  return s.Str();
}

TEST(BadStreamTest, SmallFormReadsWhole) {
  ReaderHarness h;
  ExactBuffer buffer(SmallForm());
  EXPECT_EQ(h.Read(buffer.View()), std::nullopt);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(test::DumpTree(h.tree),
            (std::vector<std::string>{"Dialog Form1|TForm1 *",
                                      "  Left=195 #1",
                                      "  Caption=Hi #2",
                                      "  Color=-2147483633 #1",
                                      "  Font.Style=[fsBold, fsItalic] #1",
                                      "  Font.Name=Arial #2",
                                      "  Hint=\u00E9t\u00E9 #2",
                                      "  Title=\u00E9 #2",
                                      "  Ratio=0.5 #1",
                                      "  Scale=1.5 #1",
                                      "  Big=1099511627776 #1",
                                      "  Amount=1.5 #1",
                                      "  When=2.25 #1",
                                      "  Ext=1.5 #1",
                                      "  Obj=nil #1",
                                      "  Data=(binary data, 4 bytes) #6",
                                      "  Visible=True #1",
                                      "  TMemo:Memo1 Memo1|TMemo *",
                                      "    Lines=Lines.Strings #5",
                                      "    WordWrap=False #1",
                                      "    TStrings:Lines.Strings Lines.Strings|TStrings",
                                      "      one #0",
                                      "      2 #1",
                                      "  THeaderControl:Header1 Header1|THeaderControl *",
                                      "    Sections=Sections #4",
                                      "    Sections Sections|HeaderSections",
                                      "      Sections |Section",
                                      "        Text=A #2",
                                      "        Width=130 #1",
                                      "      Sections |Section",
                                      "  TPanel:Panel1 Panel1|TPanel *",
                                      "    TButton:Button1 Button1|TButton *",
                                      "      Caption=OK #2"}));
}

TEST(BadStreamTest, CutAtEveryByte) {
  const std::string form = SmallForm();
  const std::size_t signatureEnd = form.find("TPF0") + 4;
  std::size_t lastLineCount = 0;
  for (std::size_t n = 0; n < form.size(); ++n) {
    SCOPED_TRACE("cut at " + std::to_string(n));
    ExactBuffer buffer(std::string_view(form).substr(0, n));
    ReaderHarness h;
    std::optional<std::string> error = h.Read(buffer.View());
    ASSERT_TRUE(error);
    if (n < signatureEnd) {
      EXPECT_EQ(*error, kNoSignature);
    } else {
      EXPECT_TRUE(IsMessage(*error, kUnexpectedEnd)) << *error;
      // Where more was needed: within what there is, and behind the signature.
      EXPECT_LE(ByteOf(*error), static_cast<long long>(n)) << *error;
      EXPECT_GE(ByteOf(*error), static_cast<long long>(signatureEnd)) << *error;
    }
    EXPECT_TRUE(h.messages.empty());
    // The longer the stream, the more of the tree is kept.
    std::size_t lines = test::DumpTree(h.tree).size();
    EXPECT_GE(lines, lastLineCount);
    lastLineCount = lines;
    EXPECT_LE(h.position, n);
  }
}

TEST(BadStreamTest, CutStreamsThatMayEndEarlyEndQuietly) {
  const std::string form = SmallForm();
  for (std::size_t n = 0; n < form.size(); ++n) {
    SCOPED_TRACE("cut at " + std::to_string(n));
    ExactBuffer buffer(std::string_view(form).substr(0, n));
    ReaderHarness h;
    EXPECT_EQ(h.Read(buffer.View(), /*mayEndEarly=*/true), std::nullopt);
    EXPECT_TRUE(h.messages.empty());
  }
}

// Every outcome is one of the reader's own: a message and a clean end, or one of its errors.
void ExpectClearOutcome(ReaderHarness& h, const std::optional<std::string>& error) {
  if (error) {
    EXPECT_TRUE(*error == kNoSignature || IsMessage(*error, kUnexpectedEnd) ||
                IsMessage(*error, kTooDeep))
        << *error;
    EXPECT_TRUE(h.messages.empty());
  }
  EXPECT_LE(h.messages.size(), 1u);
  for (const std::string& m : h.messages) {
    EXPECT_EQ(m.substr(0, 3), "~~~");
    EXPECT_NE(m.find("~~~ Unknown code (byte "), std::string::npos) << m;
  }
}

TEST(BadStreamTest, RandomBytes) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string bytes = "TPF0";
    std::size_t length = random() % 300;
    // Small byte values are the ones the format gives meaning to; favour them.
    for (std::size_t i = 0; i < length; ++i)
      bytes += static_cast<char>(random() % 2 ? random() % 24 : random() % 256);
    ExactBuffer buffer(bytes);
    ReaderHarness h;
    ExpectClearOutcome(h, h.Read(buffer.View()));
  }
}

TEST(BadStreamTest, DamagedRealisticForm) {
  const std::string form = SmallForm();
  std::mt19937 random(7);
  for (int round = 0; round < 600; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string bytes = form;
    int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      std::size_t at = form.find("TPF0") + 4 + random() % (form.size() - form.find("TPF0") - 4);
      bytes[at] = static_cast<char>(random() % 3 == 0 ? 0xFF : random() % 256);
    }
    ExactBuffer buffer(bytes);
    ReaderHarness h;
    ExpectClearOutcome(h, h.Read(buffer.View()));
  }
}

}  // namespace
}  // namespace pw

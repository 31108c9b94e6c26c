// A large text form read while a second thread converts it gives the same tree, messages and
// error as one converted whole and then read, also where the text read is given back and
// the error's line is counted across what went back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/work_progress.h"
#include "scan/scan_harness.h"
#include "scan/tree_compare.h"

namespace pw {
namespace {

using Pass = ScanContext::TextFormPass;

// Root Form1 holding the panel Box, which holds the panels: about 1.4 MB of text, more than
// a step of the text given back.
std::string LargeText(const std::string& eol) {
  std::string text = "object Form1: TForm1" + eol + "  Caption = 'Root'" + eol +
                     "  object Box: TPanel" + eol;
  for (int panel = 0; panel < 1300; ++panel) {
    const std::string name = "Panel" + std::to_string(panel);
    text += "    object " + name + ": TPanel" + eol + "      Left = " + std::to_string(panel) +
            eol + "      Caption = '" + name + std::string(120, 'c') + "'" + eol;
    for (int button = 0; button < 6; ++button)
      text += "      object " + name + "B" + std::to_string(button) + ": TButton" + eol +
              "        Hint = '" + std::string(80, 'h') + "'" + eol + "        Items.Strings = (" +
              eol + "          'one'" + eol + "          'two')" + eol + "      end" + eol;
    text += "    end" + eol;
  }
  return text + "  end" + eol + "end" + eol;
}

// "line:column" of offset, counted here on their own.
std::string PlaceOf(const std::string& text, std::size_t offset) {
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\r' || text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::to_string(line) + ":" + std::to_string(offset - lineStart + 1);
}

struct Outcome {
  std::unique_ptr<test::ReaderHarness> harness = std::make_unique<test::ReaderHarness>();
  std::optional<std::string> error;
};

// Reads text as Scan Source reads its form file: the scan owns the bytes and may give them
// back.
Outcome Scan(const std::string& text, Pass pass, int codePage = 0,
             WorkProgress* progress = nullptr) {
  Outcome outcome;
  test::ReaderHarness& h = *outcome.harness;
  h.context.TextForms = pass;
  h.context.CodePage = codePage;
  h.context.Progress = progress;
  h.Files().Put("/projects/Unit1.dfm", text);
  MessageSink sink = [&h](const std::string& m) { h.messages.push_back(m); };
  try {
    ReadForm("/projects/Unit1.pas", h.context, h.tree, sink);
  } catch (const Error& e) {
    outcome.error = e.Message();
  }
  return outcome;
}

TEST(TextFormOverlapTest, ReadsAsTheWholeTextDoes) {
  struct Case {
    const char* what;
    // Makes the case's text from the large one; returns the offset the error names, or npos.
    std::size_t (*make)(std::string& text);
    std::string expected;  // the error after "file:line:column: ", or empty for none
  };
  const std::vector<Case> cases = {
      {"no error", [](std::string&) { return std::string::npos; }, ""},
      {"error at the start",
       [](std::string& text) {
         std::size_t at = text.find("'Root'");
         text.replace(at, 6, "=");
         return at;
       },
       "expected a value after '='"},
      {"error in the middle, after text went back",
       [](std::string& text) {
         std::size_t at = text.find("Left = 1200");
         text.replace(at + 7, 4, ")");
         return at + 7;
       },
       "expected a value after '='"},
      {"end missing of an object opened before text went back",
       [](std::string& text) {
         text.resize(text.rfind("  end"));
         return text.find("object Box");
       },
       "missing 'end' of object Box"},
      {"end missing of the top object",
       [](std::string& text) {
         text.resize(text.rfind("end"));
         return std::size_t{0};
       },
       "missing 'end' of object Form1"},
      {"text after the top object",
       [](std::string& text) {
         text += "  Tag = 1";
         return text.size() - 7;
       },
       "expected the end of the file"},
      {"a value the reader refuses before an error of the text",
       [](std::string& text) {
         std::size_t value = text.find("Left = 900") + 7;
         text.replace(value, 3, "Null");
         std::size_t at = text.find("Left = 1100") + 7;
         text.replace(at, 4, "]");
         return at;
       },
       "expected a value after '='"},
  };
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (eol[0] == '\n' ? ", LF" : eol[1] ? ", CR LF" : ", CR"));
      std::string text = LargeText(eol);
      std::size_t at = c.make(text);
      ASSERT_GT(text.size(), std::size_t{1} << 20);
      Outcome whole = Scan(text, Pass::Whole);
      Outcome overlapped = Scan(text, Pass::Overlapped);
      if (c.expected.empty()) {
        EXPECT_EQ(whole.error, std::nullopt);
      } else {
        EXPECT_EQ(whole.error, "/projects/Unit1.dfm:" + PlaceOf(text, at) + ": " + c.expected);
      }
      EXPECT_EQ(overlapped.error, whole.error);
      EXPECT_EQ(overlapped.harness->messages, whole.harness->messages);
      EXPECT_FALSE(whole.harness->tree.Empty());
      EXPECT_EQ(test::TreeDifference(overlapped.harness->tree, whole.harness->tree), "");
    }
  }
}

TEST(TextFormOverlapTest, AnErrorOfTheReaderBeforeTheTextsWins) {
  std::string text = LargeText("\r\n");
  text.resize(text.size() - 5);
  Outcome whole = Scan(text, Pass::Whole, 99999);
  Outcome overlapped = Scan(text, Pass::Overlapped, 99999);
  EXPECT_EQ(whole.error, "Unknown code page 99999");
  EXPECT_EQ(overlapped.error, whole.error);
}

TEST(TextFormOverlapTest, SmallAndLargeFormsGiveTheSameTree) {
  // A form of a few objects is as good as a large one for either pass.
  const std::string small =
      "object Form1: TForm1\n  Caption = 'Hi'\n  object B: TButton\n    Tag = 1.5\n"
      "    Glyph.Data = {0A0B}\n    Items.Strings = (\n      'x'\n      'y')\n  end\nend\n";
  Outcome whole = Scan(small, Pass::Whole);
  Outcome overlapped = Scan(small, Pass::Overlapped);
  Outcome bySize = Scan(small, Pass::BySize);
  EXPECT_EQ(whole.error, std::nullopt);
  EXPECT_EQ(overlapped.error, std::nullopt);
  EXPECT_EQ(test::TreeDifference(overlapped.harness->tree, whole.harness->tree), "");
  EXPECT_EQ(test::TreeDifference(bySize.harness->tree, whole.harness->tree), "");
}

TEST(TextFormOverlapTest, CancelStopsTheConversionAndTheScan) {
  const std::string text = LargeText("\r\n");
  {
    WorkProgress progress;
    progress.Cancel();
    Outcome outcome = Scan(text, Pass::Overlapped, 0, &progress);
    EXPECT_EQ(outcome.error, "Cancelled");
  }
  {
    // Cancelled while the reader has stopped at a code it does not know and the conversion
    // goes on behind it.
    std::string stopped = text;
    stopped.replace(stopped.find("Left = 1"), 8, "Tag = Null");
    WorkProgress progress;
    test::ReaderHarness h;
    h.context.TextForms = Pass::Overlapped;
    h.context.Progress = &progress;
    h.Files().Put("/projects/Unit1.dfm", stopped);
    MessageSink sink = [&](const std::string& m) {
      h.messages.push_back(m);
      progress.Cancel();
    };
    EXPECT_THROW(ReadForm("/projects/Unit1.pas", h.context, h.tree, sink), WorkCancelled);
    EXPECT_EQ(h.messages.size(), std::size_t{1});
  }
}

TEST(TextFormOverlapTest, ProgressRisesToTheEnd) {
  const std::string text = LargeText("\n");
  WorkProgress progress;
  Outcome outcome = Scan(text, Pass::Overlapped, 0, &progress);
  EXPECT_EQ(outcome.error, std::nullopt);
  EXPECT_DOUBLE_EQ(progress.Fraction(), 1.0);
}

}  // namespace
}  // namespace pw

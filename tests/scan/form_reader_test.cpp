#include "scan/form_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "scan/scan_harness.h"
#include "scan/stream_builder.h"
#include "scan/text_form_converter.h"
#include "scan/tree_compare.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;

TEST(FormReaderTest, FormFileNameCutsTheFileNameAndPrefersDfm) {
  struct Case {
    const char* path;
    Lines existing;
    const char* expected;
  };
  const Case cases[] = {
      {"/projects/Form1.pas", {"/projects/Form1.dfm"}, "/projects/Form1.dfm"},
      {"/projects/Form1.pas", {}, "/projects/Form1.dfm"},
      {"/projects/Form1", {}, "/projects/Form1.dfm"},
      {"/projects/Form1.backup.pas", {}, "/projects/Form1.dfm"},
      {"/home/me/.local/My.Forms/Form1.pas", {}, "/home/me/.local/My.Forms/Form1.dfm"},
      {"C:\\Work.1\\Form1.pas", {}, "C:\\Work.1\\Form1.dfm"},
      {"/projects/Form1.pas", {"/projects/Form1.DFM"}, "/projects/Form1.DFM"},
      {"/projects/Form1.pas",
       {"/projects/Form1.lfm", "/projects/Form1.LFM"},
       "/projects/Form1.lfm"},
      {"/projects/Form1.pas", {"/projects/Form1.LFM"}, "/projects/Form1.LFM"},
      {"/projects/Form1.pas",
       {"/projects/Form1.DFM", "/projects/Form1.dfm", "/projects/Form1.lfm"},
       "/projects/Form1.dfm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    MemoryFileSystem files;
    for (const std::string& f : c.existing) files.Put(f, "x");
    EXPECT_EQ(FormFileName(files, c.path), c.expected);
  }
}

TEST(FormReaderTest, LooksLikeTextForm) {
  struct Case {
    std::string bytes;
    bool expected;
  };
  const Case cases[] = {
      {"object Form1: TForm1\r\nend\r\n", true},
      {"OBJECT Form1: TForm1", true},
      {"\xEF\xBB\xBF  \r\n\tInherited Form2: TForm2", true},
      {"inline Frame1: TFrame1", true},
      {"object", true},
      {"objects", false},
      {"\xEF\xBB\xBF", false},
      {"", false},
      {"   ", false},
      {"TPF0\x06TForm1", false},
      {std::string("\xFF\x0A\x00TFORM1\x00", 10), false},
      {"// object", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeTextForm(c.bytes), c.expected) << c.bytes;
}

class ReadFormTest : public ::testing::Test {
 protected:
  test::ReaderHarness harness;
  MessageSink sink = [this](const std::string& m) { harness.messages.push_back(m); };
};

TEST_F(ReadFormTest, ReadsTheFormBesideTheChosenUnit) {
  test::StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").Name("Caption").String("Hello").End().End();
  harness.Files().Put("/projects/Unit1.dfm", s.Str());
  ReadForm("/projects/Unit1.pas", harness.context, harness.tree, sink);
  EXPECT_EQ(test::DumpTree(harness.tree), (Lines{"Dialog Form1|TForm1 *", "  Caption=Hello #2"}));
  EXPECT_EQ(harness.Classes(), (Lines{"TPanel", "Form root", "TForm1"}));
}

// The first scan makes the catalogue and meets new classes; the configuration, the class file
// and the form are each read once for all of it, and a second scan reads only the form.
TEST_F(ReadFormTest, AScanReadsTheClassFileOnce) {
  test::StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").End().Object("TButton", "Button1").End().End().End();
  harness.Files().Put("/projects/Unit1.dfm", s.Str());
  const int before = harness.Files().Reads();
  ReadForm("/projects/Unit1.pas", harness.context, harness.tree, sink);
  EXPECT_EQ(harness.Files().Reads() - before, 3);
  EXPECT_EQ(harness.Classes(), (Lines{"TPanel", "Form root", "TForm1", "TButton"}));
  ReadForm("/projects/Unit1.pas", harness.context, harness.tree, sink);
  EXPECT_EQ(harness.Files().Reads() - before, 4);
}

// A class file whose reading breaks off fails the first scan and leaves no catalogue behind:
// once it reads, the next scan makes the catalogue with its first classes.
TEST(ReadForm, AClassFileThatBrokeOffIsReadAgainByTheNextScan) {
  struct BreakingFiles : MemoryFileSystem {
    std::optional<std::string> ReadAll(const std::string& path) const override {
      if (breaks && path == "/config/classes.ini") throw Error("Cannot read " + path);
      return MemoryFileSystem::ReadAll(path);
    }
    bool breaks = true;
  } files;
  files.Put("/config/panelwrt.ini", "[Main]\r\nClassFile=/config/classes.ini\r\n");
  files.Put("/config/classes.ini", "[TPanel]\r\nCaption=TCaption\r\n");
  test::StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").End().End();
  files.Put("/projects/Unit1.dfm", s.Str());
  ScanContext context(Environment{&files, {}}, "/config/panelwrt.ini");
  ComponentTree tree;
  const MessageSink sink = [](const std::string&) {};
  EXPECT_THROW(ReadForm("/projects/Unit1.pas", context, tree, sink), Error);
  EXPECT_FALSE(context.Catalogue);
  files.breaks = false;
  ReadForm("/projects/Unit1.pas", context, tree, sink);
  ASSERT_TRUE(context.Catalogue);
  EXPECT_EQ(context.Catalogue->ClassCount(), 3);
  EXPECT_EQ(context.Catalogue->ClassPropCount("TPanel"), 1);
}

TEST_F(ReadFormTest, MissingFileRaisesBeforeTheTreeIsTouched) {
  harness.tree.Add(nullptr, "Earlier", ObjectData());
  harness.context.FormClassName = "TOld";
  try {
    ReadForm("/projects/Missing.pas", harness.context, harness.tree, sink);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "Cannot open file /projects/Missing.dfm");
  }
  EXPECT_EQ(test::DumpTree(harness.tree), Lines{"Earlier |"});
  EXPECT_EQ(harness.context.FormClassName, "TOld");
  // The catalogue was made first, all the same.
  ASSERT_TRUE(harness.context.Catalogue);
  EXPECT_EQ(harness.Classes(), (Lines{"TPanel", "Form root"}));
}

TEST_F(ReadFormTest, UnreadableFileRaisesCannotOpen) {
  harness.Files().Put("/projects/Unit1.dfm", "TPF0");
  harness.Files().FailReadsOf("/projects/Unit1.dfm");
  try {
    ReadForm("/projects/Unit1", harness.context, harness.tree, sink);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "Cannot open file /projects/Unit1.dfm");
  }
  EXPECT_TRUE(harness.tree.Empty());
}

TEST_F(ReadFormTest, ReaderErrorsNameTheFormFile) {
  harness.Files().Put("/projects/Unit1.dfm", "not a form");
  try {
    ReadForm("/projects/Unit1.pas", harness.context, harness.tree, sink);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(
        e.Message(),
        "No 'TPF0' signature in /projects/Unit1.dfm; it is neither a binary nor a text form file");
  }
}

// Past a few megabytes the reader gives the file's pages back as it goes; every text must have
// been copied out of them by then. Read from the file and from bytes the caller keeps, binary
// and text, the trees agree.
TEST_F(ReadFormTest, LargeFormReadFromItsFileEqualsTheSameBytesKept) {
  const std::string caption(200, 'c');
  test::StreamBuilder binary;
  std::string text = "object Form1: TForm1\r\n";
  binary.Signature().Object("TForm1", "Form1").Name("Caption").String("Root").End();
  for (int panel = 0; panel < 4000; ++panel) {
    const std::string panelName = "Panel" + std::to_string(panel);
    binary.Object("TPanel", panelName).Name("Caption").LongString(panelName + caption).End();
    text += "  object " + panelName + ": TPanel\r\n    Caption = '" + panelName + caption + "'\r\n";
    for (int button = 0; button < 10; ++button) {
      const std::string name = panelName + "B" + std::to_string(button);
      binary.Object("TButton", name).Name("Hint").LongString(name + caption);
      binary.Strings("Items.Strings", {name, caption}).End().End();
      text += "    object " + name + ": TButton\r\n      Hint = '" + name + caption +
              "'\r\n      Items.Strings = (\r\n        '" + name + "'\r\n        '" + caption +
              "')\r\n    end\r\n";
    }
    binary.End();
    text += "  end\r\n";
  }
  binary.End().End();
  text += "end\r\n";
  ASSERT_GT(binary.Size(), std::size_t{8} << 20);

  for (const std::string* bytes : {&binary.Str(), static_cast<const std::string*>(&text)}) {
    SCOPED_TRACE(bytes == &text ? "text" : "binary");
    test::ReaderHarness kept;
    ReadFormBytes(*bytes, "/projects/Unit1.dfm", kept.context, kept.tree, sink);
    harness.Files().Put("/projects/Unit1.dfm", *bytes);
    ReadForm("/projects/Unit1.pas", harness.context, harness.tree, sink);
    EXPECT_EQ(test::detail::NodesInOrder(harness.tree).size(), std::size_t{1 + 4000 * 21});
    EXPECT_EQ(test::TreeDifference(harness.tree, kept.tree), "");
  }
  EXPECT_TRUE(harness.messages.empty());
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

TEST(FormReaderTextTest, TextFormIsReadThroughItsBinaryStream) {
  test::ReaderHarness h;
  MessageSink sink = [&](const std::string& m) { h.messages.push_back(m); };
  ReadFormBytes(
      "\xEF\xBB\xBFobject Form1: TForm1\r\n  Caption = 'Hi'\r\n"
      "  object Button1: TButton\r\n    Left = 8\r\n  end\r\nend\r\n",
      "Unit1.dfm", h.context, h.tree, sink);
  EXPECT_EQ(test::DumpTree(h.tree),
            (Lines{"Dialog Form1|TForm1 *", "  Caption=Hi #2",
                   "  TButton:Button1 Button1|TButton *", "    Left=8 #1"}));
  EXPECT_TRUE(h.messages.empty());
}

TEST(FormReaderTextTest, BrokenTextFormKeepsWhatCameBeforeAndRaisesItsError) {
  const std::string text =
      "object Form1: TForm1\r\n  Caption = 'Hi'\r\n  object Button1: TButton\r\n"
      "    Left = 8\r\n  end\r\n  Top = \r\n";
  std::optional<Error> pending;
  TextFormToBinary(text, "Unit1.dfm", pending);
  ASSERT_TRUE(pending) << "the text holds an error";

  test::ReaderHarness h;
  MessageSink sink;
  try {
    ReadFormBytes(text, "Unit1.dfm", h.context, h.tree, sink);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), pending->Message());
  }
  // Everything complete before the error stays.
  EXPECT_EQ(test::DumpTree(h.tree),
            (Lines{"Dialog Form1|TForm1 *", "  Caption=Hi #2",
                   "  TButton:Button1 Button1|TButton *", "    Left=8 #1"}));
}

}  // namespace
}  // namespace pw

// Generated units compile: Free Pascal in Delphi mode against Lazarus' LCL (its widgetless
// build), with stand-ins of our own for the Windows-only units the form units name.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "fpc_toolchain.h"
#include "generated_form.h"
#include "platform/paths.h"
#include "platform/text_file.h"

#ifndef _WIN32
namespace pw {
namespace {

namespace fs = std::filesystem;
using test::CompileJob;
using test::GeneratedForm;

// An object's name (empty for the root) and one of its properties.
struct Request {
  std::string object;
  std::string property;
};

class FpcCompileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folders_ = test::LclUnitFolders("nogui");
    if (!folders_) GTEST_SKIP() << "fpc or the LCL units are not installed";
    work_ = fs::temp_directory_path() / ("panelwright-fpc-" + std::to_string(::getpid()));
    fs::create_directories(work_);
  }
  void TearDown() override {
    if (!work_.empty() && !HasFailure()) fs::remove_all(work_);
  }

  // Scans form, publishes the requested properties (by default the first settable property
  // of the first nested control, or of any object, and of the root), generates the unit
  // named unitName (from source when given, else from the designer's unit) and writes it for
  // compiling.
  void Generate(const std::string& form, const std::string& unitName,
                const std::vector<Request>& requests = {},
                const std::vector<std::string>* source = nullptr) {
    GeneratedForm generated(form, unitName, true);
    for (const Request& request : requests)
      ASSERT_TRUE(generated.Publish(request.object, request.property))
          << request.object << "." << request.property;
    if (requests.empty()) {
      const TreeNode* root = generated.tree.First();
      const TreeNode* nested = nullptr;
      const TreeNode* any = nullptr;
      generated.tree.ForEach([&](TreeNode& node) {
        if (&node == root || !node.Data().IsComponent) return;
        if (!any && generated.PublishableRow(node)) any = &node;
        if (!nested && node.Parent() != root && generated.PublishableRow(node)) nested = &node;
      });
      int expected = 0;
      for (const TreeNode* node : {nested ? nested : any, root})
        if (node && generated.PublishFirstRow(*node)) ++expected;
      // A form without objects has only its own properties to publish.
      EXPECT_EQ(expected, any ? 2 : 1) << form;
      EXPECT_EQ(generated.published.RowCount(), expected + 1) << form;
    }
    CompileJob job;
    job.name = unitName;
    fs::path folder = work_ / unitName;
    fs::create_directories(folder);
    job.source = folder / (unitName + ".pas");
    job.log = folder / "fpc.log";
    std::vector<std::string> unit = source ? generated.Generate(*source) : generated.Generate();
    std::ofstream(job.source, std::ios::binary) << generated.File(unit);
    generated.WriteResource(folder);
    jobs_.push_back(job);
    // The component is declared once, and it is what the unit registers and constructs.
    const std::string& component = generated.ComponentName();
    auto count = [&](const std::string& start) {
      return std::count_if(unit.begin(), unit.end(),
                           [&](const std::string& line) { return line.starts_with(start); });
    };
    EXPECT_EQ(count(component + " = class( TPanel )"), 1) << unitName;
    EXPECT_EQ(count("constructor " + component + ".Create("), 1) << unitName;
    EXPECT_EQ(count("RegisterComponents('Samples',[" + component + "]);"), 1) << unitName;
  }

  void CompileAll() {
    test::CompileAll(jobs_, *folders_, "-Cn");
    for (const CompileJob& job : jobs_)
      EXPECT_EQ(job.status, 0) << job.name << " does not compile (" << job.source.string()
                               << "):\n"
                               << test::ReadWholeFile(job.log);
  }

  std::optional<std::vector<std::string>> folders_;
  fs::path work_;
  std::vector<CompileJob> jobs_;
};

TEST_F(FpcCompileTest, ShippedExample) {
  Generate(PANELWRIGHT_SOURCE_DIR "/data/examples/NoteDlg.dfm", "NotePanel",
           {{"TitleEdit", "Text"}, {"UrgentCheck", "Checked"}, {"CountLabel", "Caption"},
            {"", "Color"}, {"", "Font.Style"}, {"", "Caption"}});
  CompileAll();
}

// Published properties whose types come from units the form's unit does not use.
TEST_F(FpcCompileTest, PublishedTypesOfUnitsTheUnitDoesNotUse) {
  Generate(PANELWRIGHT_SOURCE_DIR "/data/examples/NoteDlg.dfm", "MenuPanel",
           {{"TitleEdit", "PopupMenu"}, {"ColumnHeader", "Images"}, {"", "PopupMenu"}});
  CompileAll();
}

// A unit written by hand with Windows line ends, a long line, comments where the rewriting looks
// for its words, string literals holding comment openers, a second class and fields after the
// sections' keywords; the FormCreate handler has local routines, a record and nested blocks.
TEST_F(FpcCompileTest, HandWrittenUnitWithAwkwardLayout) {
  Generate(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/tricky_form.dfm", "TrickyPanel",
           {{"Edit1", "Text"}, {"Memo1", "Lines"}, {"Header1", "Sections"}, {"", "Color"}});
  CompileAll();
}

// An inherited form whose controls its class does not declare: their fields need the units
// of their classes, one of which the implementation used.
TEST_F(FpcCompileTest, InheritedFormWithFieldsOfUnitsTheUnitDoesNotUse) {
  Generate(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/inherited_form.dfm", "InheritedPanel",
           {{"Note", "Caption"}});
  CompileAll();
}

// A Lazarus unit in Free Pascal's own mode, where handlers are assigned as @Method.
TEST_F(FpcCompileTest, LazarusUnitInObjFpcMode) {
  Generate(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/objfpc_form.lfm", "ObjFpcPanel",
           {{"GoButton", "Caption"}, {"", "Color"}});
  CompileAll();
}

// The shipped example's unit with strings and comments holding the words that generation looks
// for, in the interface, the class and the FormCreate handler: each unit compiles.
TEST_F(FpcCompileTest, WordsInStringsAndCommentsNeverSteerGeneration) {
  struct Case {
    std::string before;  // the line of the unit the lines go in front of
    std::vector<std::string> lines;
  };
  const std::string handlerBody = "  TitleEdit.MaxLength := 64;";
  std::string pairs;
  for (int i = 0; i < 2000; ++i) pairs += "{}";
  const Case cases[] = {
      {"type", {"const Opener = '{';"}},
      {"type", {"const Closer = '}'; Star = '*)'; Paren = '(*';"}},
      {"  TNoteDialog = class(TForm)", {"  { TNoteDialog = class(TForm) was a dialog once }"}},
      {"  TNoteDialog = class(TForm)", {"  // TNoteDialog = class(TForm) (* a note form"}},
      {"type", {"const W = 'implementation';"}},
      {"type", {"const E = 'end;'; F = 'end.'; P = 'private'; U = 'uses'; V = 'var';"}},
      {"uses", {"{ uses Forms; }", "(* interface uses *)"}},
      {"    TopPanel: TPanel;", {"    // private end;", "    { published } (* public *)"}},
      {"var", {"const Q = ''''; Z = #39'end.'#39; C = 'TNoteDialog = class(TForm)';"}},
      {"{$R *.dfm}", {"const R = '{$R extra.res}'; T = 'procedure TNoteDialog.FormCreate';"}},
      {"procedure TNoteDialog.FormCreate(Sender: TObject);",
       {"// procedure TNoteDialog.FormCreate(Sender: TObject);",
        "{ procedure TNoteDialog.FormCreate }"}},
      {handlerBody,
       {"  Caption := 'end; (* { private'; Hint := 'begin'; // end;", "  { end; begin } (* end. *)",
        "  Hint := 'it''s TNoteDialog''s';"}},
      {handlerBody, {"  " + pairs + " Tag := 1;"}},
  };
  const std::string form = PANELWRIGHT_SOURCE_DIR "/data/examples/NoteDlg.dfm";
  const std::vector<std::string> unit =
      ReadTextLines(RealFileSystem(), PANELWRIGHT_SOURCE_DIR "/data/examples/NoteDlg.pas");
  int n = 0;
  for (const Case& c : cases) {
    std::vector<std::string> source = unit;
    auto at = std::find(source.begin(), source.end(), c.before);
    ASSERT_NE(at, source.end()) << c.before;
    source.insert(at, c.lines.begin(), c.lines.end());
    Generate(form, "WordsPanel" + std::to_string(++n),
             {{"TitleEdit", "Text"}, {"CountLabel", "Caption"}, {"", "Color"}}, &source);
  }
  CompileAll();
}

// Text in every script: Latin with accents, Cyrillic, Greek, Chinese and Japanese, characters
// above U+FFFF, in a UTF-8 text form whose unit begins with a byte order mark; and GB2312
// strings of a pre-Unicode designer whose unit is in that code page.
TEST_F(FpcCompileTest, TextInEveryScript) {
  Generate(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/scripts_form.dfm", "ScriptsPanel",
           {{"Label1", "Caption"}, {"Memo1", "Lines"}, {"Button1", "Hint"}, {"", "Caption"}});
  Generate(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/gb2312_form.dfm", "GbPanel",
           {{"ProductName", "Caption"}, {"", "Caption"}});
  CompileAll();
}

TEST_F(FpcCompileTest, SharedFormsThatCompileAsDesignerUnits) {
  int listed = 0;
  for (const char* folder : {"/forms", "/forms/binary-and-unicode"}) {
    const std::string forms = PANELWRIGHT_SHARED_DIR + std::string(folder);
    for (const std::string& name : test::CompilingForms(forms)) {
      Generate(forms + "/" + name + ".dfm", "Pw" + name);
      ++listed;
    }
  }
  if (listed == 0) GTEST_SKIP() << "no shared forms";
  CompileAll();
}

}  // namespace
}  // namespace pw
#endif  // the compiler is run through a POSIX shell

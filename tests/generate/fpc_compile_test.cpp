// Generated units compile: Free Pascal in Delphi mode against Lazarus' LCL (its widgetless
// build), with stand-ins of our own for the Windows-only units the form units name.
#include <gtest/gtest.h>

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
  // named unitName and writes it for compiling.
  void Generate(const std::string& form, const std::string& unitName,
                const std::vector<Request>& requests = {}) {
    GeneratedForm generated(form, unitName);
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
    std::ofstream(job.source, std::ios::binary) << JoinLinesCrLf(generated.Generate());
    jobs_.push_back(job);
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

// A unit written by hand with Windows line ends, a long line, comments where the rewriting looks
// for its words, string literals holding comment openers, a second class and fields after the
// sections' keywords; the FormCreate handler has local routines, a record and nested blocks.
TEST_F(FpcCompileTest, HandWrittenUnitWithAwkwardLayout) {
  Generate(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/tricky_form.dfm", "TrickyPanel",
           {{"Edit1", "Text"}, {"Memo1", "Lines"}, {"Header1", "Sections"}, {"", "Color"}});
  CompileAll();
}

TEST_F(FpcCompileTest, SharedFormsThatCompileAsDesignerUnits) {
  const std::string forms = PANELWRIGHT_SHARED_DIR "/forms/";
  std::ifstream list(forms + "COMPILES.txt");
  if (!list) GTEST_SKIP() << "no shared forms";
  std::string name;
  while (std::getline(list, name)) {
    while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
    if (name.empty()) continue;
    Generate(forms + name + ".dfm", "Pw" + name);
  }
  EXPECT_GE(jobs_.size(), 1u);
  CompileAll();
}

}  // namespace
}  // namespace pw
#endif  // the compiler is run through a POSIX shell

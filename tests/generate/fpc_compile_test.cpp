// Generated units compile: Free Pascal in Delphi mode against Lazarus' LCL (its widgetless
// build), with stand-ins of our own for the Windows-only units the form units name.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "generate/component_unit.h"
#include "platform/ansi.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "publish/property_details_table.h"
#include "publish/published_table.h"
#include "scan/form_reader.h"

#ifndef _WIN32
namespace pw {
namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The compiler and the unit folders of the LCL; nothing when either is missing.
std::optional<std::vector<std::string>> LclUnitFolders() {
  if (std::system("fpc -iV >/dev/null 2>&1") != 0) return std::nullopt;
  const std::string target = Output("fpc -iTP") + "-" + Output("fpc -iTO");
  std::error_code ec;
  for (const fs::path root : {"/usr/lib/lazarus", "/usr/share/lazarus"}) {
    for (const auto& version : fs::directory_iterator(root, ec)) {
      fs::path lcl = version.path() / "lcl" / "units" / target;
      fs::path utils = version.path() / "components" / "lazutils" / "lib" / target;
      if (fs::exists(lcl / "forms.ppu") && fs::exists(lcl / "nogui" / "interfaces.ppu") &&
          fs::exists(utils / "lazutf8.ppu"))
        return std::vector<std::string>{lcl.string(), (lcl / "nogui").string(), utils.string()};
    }
  }
  return std::nullopt;
}

// An object's name (empty for the root) and one of its properties.
struct Request {
  std::string object;
  std::string property;
};

struct Job {
  std::string name;
  fs::path source;  // the unit written
  fs::path log;
  int status = -1;
};

class FpcCompileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folders_ = LclUnitFolders();
    if (!folders_) GTEST_SKIP() << "fpc or the LCL units are not installed";
    SetIniSearchFoldersForTesting({PANELWRIGHT_SOURCE_DIR "/data"});
    work_ = fs::temp_directory_path() / ("panelwright-fpc-" + std::to_string(::getpid()));
    fs::create_directories(work_);
  }
  void TearDown() override {
    SetIniSearchFoldersForTesting({});
    if (!work_.empty() && !HasFailure()) fs::remove_all(work_);
  }

  // Scans form, publishes the requested properties (by default the first settable property
  // of the first nested control, or of any object, and of the root), generates the unit
  // named unitName and writes it for compiling.
  void Generate(const std::string& form, const std::string& unitName,
                const std::vector<Request>& requests = {}) {
    ScanContext context;
    context.ConfigFile = PANELWRIGHT_SOURCE_DIR "/data/panelwrt.ini";
    ComponentTree tree;
    PropertyDetailsTable details(tree, context);
    PublishedTable published;
    std::vector<std::string> messages;
    ReadForm(form, context, tree, [&](const std::string& m) { messages.push_back(m); });
    EXPECT_TRUE(messages.empty()) << form << ": " << messages.front();
    std::vector<std::string> source = ReadTextLines(FirstExisting(CutAtFirstPoint(form), {".pas", ".PAS"}));
    const std::string component = "T" + unitName;
    TreeNode* root = tree.First();
    root->Data().ObjName.clear();
    root->Data().ObjClass = ShortText("T" + component);

    for (const Request& request : requests) {
      TreeNode* node = request.object.empty() ? root : nullptr;
      tree.ForEach([&](TreeNode& n) {
        if (!node && n.Data().IsComponent && n.Data().ObjName == request.object) node = &n;
      });
      ASSERT_NE(node, nullptr) << request.object;
      tree.Select(node);
      int row = -1;
      for (int r = 0; r < details.RowCount() && row < 0; ++r)
        if (details.Cell(PropertyDetailsTable::kName, r) == request.property) row = r;
      ASSERT_GE(row, 0) << request.object << "." << request.property;
      details.SetCurrentRow(row);
      published.PubPropBtnClick(tree, details);
    }
    if (requests.empty()) {
      TreeNode* nested = nullptr;
      TreeNode* any = nullptr;
      tree.ForEach([&](TreeNode& node) {
        if (&node == root || !node.Data().IsComponent) return;
        if (!any && PublishableRow(tree, details, context, &node) >= 0) any = &node;
        if (!nested && node.Parent() != root && PublishableRow(tree, details, context, &node) >= 0)
          nested = &node;
      });
      int expected = 0;
      for (TreeNode* node : {nested ? nested : any, root}) {
        int row = node ? PublishableRow(tree, details, context, node) : -1;
        if (row < 0) continue;
        details.SetCurrentRow(row);
        published.PubPropBtnClick(tree, details);
        ++expected;
      }
      // A form without objects has only its own properties to publish.
      EXPECT_EQ(expected, any ? 2 : 1) << form;
      EXPECT_EQ(published.RowCount(), expected + 1) << form;
    }

    LineList result;
    std::string componentClassName;
    GenerationInput input{source, unitName, component, context, published, tree, details};
    GenerateComponentUnit(input, result, componentClassName);
    Job job;
    job.name = unitName;
    fs::path folder = work_ / unitName;
    fs::create_directories(folder);
    job.source = folder / (unitName + ".pas");
    job.log = folder / "fpc.log";
    std::ofstream(job.source, std::ios::binary) << JoinLinesCrLf(result.ToVector());
    jobs_.push_back(job);
  }

  // The first details row of node with a value that has a source form; -1 when none.
  static int PublishableRow(ComponentTree& tree, PropertyDetailsTable& details,
                            const ScanContext& context, TreeNode* node) {
    tree.Select(node);
    for (int r = 0; r < details.RowCount(); ++r) {
      ValueKind kind = context.Catalogue->KindOfType(details.Cell(PropertyDetailsTable::kType, r));
      if (!details.Cell(PropertyDetailsTable::kValue, r).empty() && details.RowKind(r) < vkSkipped &&
          (kind == vkPlain || kind == vkQuoted) &&
          details.Cell(PropertyDetailsTable::kName, r).rfind("On", 0) != 0)
        return r;
    }
    return -1;
  }

  // Compiles every job, several at once.
  void CompileAll() {
    std::string standIns = PANELWRIGHT_SOURCE_DIR "/tests/generate/fpc";
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
      for (std::size_t i = next++; i < jobs_.size(); i = next++) {
        Job& job = jobs_[i];
        std::string command = "fpc -Mdelphi -vw -Cn";
        for (const std::string& folder : *folders_) command += " -Fu'" + folder + "'";
        command += " -Fu'" + standIns + "' -FU'" + job.source.parent_path().string() + "' '" +
                   job.source.string() + "' >'" + job.log.string() + "' 2>&1";
        job.status = std::system(command.c_str());
      }
    };
    unsigned count = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    for (const Job& job : jobs_) {
      std::ifstream log(job.log);
      std::stringstream text;
      text << log.rdbuf();
      EXPECT_EQ(job.status, 0) << job.name << " does not compile (" << job.source.string()
                               << "):\n"
                               << text.str();
    }
  }

  std::optional<std::vector<std::string>> folders_;
  fs::path work_;
  std::vector<Job> jobs_;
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

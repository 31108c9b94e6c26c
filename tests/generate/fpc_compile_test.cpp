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
#include "generate/object_code.h"
#include "platform/ansi.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "publish/property_rows.h"
#include "publish/publish_by_name.h"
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
    PublishedTable published;
    std::vector<std::string> messages;
    ReadForm(form, context, tree, [&](const std::string& m) { messages.push_back(m); });
    EXPECT_TRUE(messages.empty()) << form << ": " << messages.front();
    std::vector<std::string> source = ReadTextLines(FirstExisting(CutAtFirstPoint(form), {".pas", ".PAS"}));
    const std::string component = "T" + unitName;
    TreeNode* root = tree.First();
    root->Data().ObjName.clear();
    root->Data().ObjClass = ShortText("T" + component);
    const TpropertyMasterList* catalogue = context.Catalogue.get();

    for (const Request& request : requests) {
      const TreeNode* node = FindObjectNode(tree, request.object);
      ASSERT_NE(node, nullptr) << request.object;
      std::optional<PublishPropData> data =
          PublishPropDataByName(tree, *node, request.property, catalogue);
      ASSERT_TRUE(data) << request.object << "." << request.property;
      published.AddPublished(*data);
    }
    if (requests.empty()) {
      const TreeNode* nested = nullptr;
      const TreeNode* any = nullptr;
      tree.ForEach([&](TreeNode& node) {
        if (&node == root || !node.Data().IsComponent) return;
        if (!any && PublishableRow(tree, node, *catalogue)) any = &node;
        if (!nested && node.Parent() != root && PublishableRow(tree, node, *catalogue))
          nested = &node;
      });
      int expected = 0;
      for (const TreeNode* node : {nested ? nested : any, static_cast<const TreeNode*>(root)}) {
        std::optional<PropertyRow> row =
            node ? PublishableRow(tree, *node, *catalogue) : std::nullopt;
        if (!row) continue;
        published.AddPublished(PublishPropDataFor(*node, row->name, row->type, row->value));
        ++expected;
      }
      // A form without objects has only its own properties to publish.
      EXPECT_EQ(expected, any ? 2 : 1) << form;
      EXPECT_EQ(published.RowCount(), expected + 1) << form;
    }

    LoadCollectionItemClasses(tree, *context.Catalogue);
    LineList result;
    std::string componentClassName;
    const std::vector<PublishedProperty> rows = published.Rows();
    GenerationInput input{
        source,    unitName, component, context.FormClassName, context.FormObjectName,
        catalogue, tree,     rows};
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

  // The first of node's property rows with a value that has a source form.
  static std::optional<PropertyRow> PublishableRow(const ComponentTree& tree, const TreeNode& node,
                                                   const TpropertyMasterList& catalogue) {
    for (const PropertyRow& row : PropertyRows(tree, node, &catalogue)) {
      ValueKind kind = catalogue.KindOfType(row.type);
      if (!row.value.empty() && row.kind < vkSkipped && (kind == vkPlain || kind == vkQuoted) &&
          !row.name.starts_with("On"))
        return row;
    }
    return std::nullopt;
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

// The real forms beside the clone: each scans without an error or a message, and its objects
// nest, are named and have the classes that the forms' text dumps show; texts beyond
// Windows-1252 keep their characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/text_file.h"
#include "scan/form_reader.h"
#include "scan/object_data.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

const fs::path kForms = fs::path(PANELWRIGHT_SHARED_DIR) / "forms";

std::string Trim(const std::string& s) {
  std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// "depth name:class" for each object header of a dump, in file order. Collections
// ("Name = <" ... ">") hold item/end lines of their own, which do not nest objects.
std::vector<std::string> DumpObjects(const std::string& dumpPath) {
  std::vector<std::string> objects;
  int depth = 0;
  int collections = 0;
  for (const std::string& raw : ReadTextLines(RealFileSystem(), dumpPath)) {
    std::string line = Trim(raw);
    if (line.empty()) continue;
    if (collections > 0) {
      if (line.back() == '<') ++collections;
      else if (StartsWith(line, "end") && line.back() == '>') --collections;
      continue;
    }
    if (line.back() == '<') {
      ++collections;
      continue;
    }
    for (const char* keyword : {"object ", "inherited ", "inline "}) {
      if (!StartsWith(line, keyword)) continue;
      std::string header = Trim(line.substr(std::string(keyword).size()));
      std::size_t colon = header.find(':');
      std::string name = colon == std::string::npos ? "" : Trim(header.substr(0, colon));
      std::string cls = Trim(colon == std::string::npos ? header : header.substr(colon + 1));
      cls = cls.substr(0, cls.find_first_of(" ["));  // a child position may follow
      objects.push_back(std::to_string(depth) + " " + ShortText(name) + ":" + ShortText(cls));
      ++depth;
    }
    if (line == "end") --depth;
  }
  return objects;
}

std::vector<std::string> TreeObjects(const ComponentTree& tree) {
  std::vector<std::string> objects;
  tree.ForEach([&](TreeNode& node) {
    if (!node.Data().IsComponent) return;
    int depth = 0;
    for (TreeNode* p = node.Parent(); p; p = p->Parent()) depth += p->Data().IsComponent ? 1 : 0;
    objects.push_back(std::to_string(depth) + " " + node.Data().ObjName + ":" +
                      node.Data().ObjClass);
  });
  return objects;
}

std::vector<fs::path> FormFiles() {
  std::vector<fs::path> forms;
  for (const fs::path& folder : {kForms, kForms / "binary-and-unicode"})
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".dfm") forms.push_back(entry.path());
  std::sort(forms.begin(), forms.end());
  return forms;
}

TEST(SharedFormsTest, EveryFormScansAsItsDumpShows) {
  if (!fs::is_directory(kForms)) GTEST_SKIP() << "no shared forms beside the clone";
  std::vector<fs::path> forms = FormFiles();
  ASSERT_FALSE(forms.empty());
  for (const fs::path& form : forms) {
    SCOPED_TRACE(form.filename().string());
    ScanContext context(RealEnvironment());
    // A catalogue of nothing: the user's own configuration plays no part here.
    context.ConfigFile = (fs::path(PANELWRIGHT_BINARY_DIR) / "no-config" / "panelwrt.ini").string();
    ComponentTree tree;
    std::vector<std::string> messages;
    MessageSink sink = [&](const std::string& m) { messages.push_back(m); };
    try {
      ReadForm(form.string(), context, tree, sink);
    } catch (const Error& e) {
      ADD_FAILURE() << e.Message();
      continue;
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
    fs::path dump = form;
    dump.replace_extension(".fpc.txt");
    if (!fs::exists(dump)) continue;
    std::vector<std::string> expected = DumpObjects(dump.string());
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(TreeObjects(tree), expected);
    ASSERT_FALSE(tree.Empty());
    EXPECT_EQ(tree.First()->Text(), "Dialog");
    EXPECT_EQ(context.FormObjectName + ":" + context.FormClassName,
              expected.front().substr(2));
  }
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// Entries of a scanned node, by name.
std::string EntryOf(const TreeNode& node, const std::string& name) {
  const PropList* props = node.Data().Props.get();
  int i = props ? props->IndexOfName(name) : -1;
  return i < 0 ? "<none>" : props->ValueFromIndex(i);
}

const TreeNode* NodeNamed(const ComponentTree& tree, const std::string& name) {
  const TreeNode* found = nullptr;
  tree.ForEach([&](TreeNode& node) {
    if (!found && node.Data().ObjName == name) found = &node;
  });
  return found;
}

TEST(SharedFormsTest, TextBeyondWindows1252KeepsItsCharacters) {
  const fs::path folder = kForms / "binary-and-unicode";
  if (!fs::is_directory(folder)) GTEST_SKIP() << "no shared forms beside the clone";
  struct Case {
    const char* form;
    const char* object;
    const char* property;
    std::string value;
  };
  const Case cases[] = {
      {"x_AboutBox.dfm", "ProductName", "Caption",
       "\u533B\u9662\u4FE1\u606F\u7CFB\u7EDF  "},  // a wide string
      {"x_AboutBox.dfm", "Copyright", "Caption",
       "Copyright     \u53CC\u8D62\u79D1\u6280\u5728\u7EBF\uFF1Awww.2wintech.net "},  // UTF-8
      {"x_Config.dfm", "F_Config", "Caption",
       "\u6570\u636E\u5E93\u670D\u52A1\u5668\u914D\u7F6E\u7A97\u53E3"},
      {"x_DfmTest_Second.dfm.txt", "Button\u3042\u3044", "Caption", "Button\u3042\u3044"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.object);
    ScanContext context(RealEnvironment());
    context.ConfigFile = (fs::path(PANELWRIGHT_BINARY_DIR) / "no-config" / "panelwrt.ini").string();
    ComponentTree tree;
    std::vector<std::string> messages;
    MessageSink sink = [&](const std::string& m) { messages.push_back(m); };
    ReadFormBytes(ReadFileBytes(RealFileSystem(), (folder / c.form).string()), c.form, context,
                  tree, sink);
    EXPECT_TRUE(messages.empty());
    const TreeNode* node = NodeNamed(tree, c.object);
    ASSERT_TRUE(node);
    EXPECT_EQ(EntryOf(*node, c.property), c.value);
  }
}

}  // namespace
}  // namespace pw

// The generation report and the generated unit agree on every sample form: what the report
// lists is not set in the unit, and every stored value the unit does not set is listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "generate/generation_report.h"
#include "generate/object_code.h"
#include "generate/object_names.h"
#include "generate/stored_data.h"
#include "generated_form.h"
#include "platform/ansi.h"
#include "platform/file_system.h"
#include "platform/text_file.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

// (root, object, property): one stored value.
using Value = std::tuple<bool, std::string, std::string>;

std::string Trimmed(const std::string& line) {
  std::size_t start = line.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : line.substr(start);
}

// Whether a line of code sets or fills path (Label1.Caption, Memo1.Lines, Columns[0].Width, or
// a property of the component itself), whatever statement it uses for that.
bool Sets(const std::string& line, const std::string& path) {
  std::string code = Trimmed(line);
  // A handler is set under a condition: "if not Assigned(X.OnClick) then X.OnClick := ...".
  std::size_t then = code.starts_with("if ") ? code.find(" then ") : std::string::npos;
  if (then != std::string::npos) code.erase(0, then + 6);
  if (code.size() > 5 && AnsiSameText(code.substr(0, 5), "Self.")) code.erase(0, 5);
  if (code.size() <= path.size() || !AnsiSameText(code.substr(0, path.size()), path)) return false;
  char next = code[path.size()];
  return next == ' ' || next == ':' || next == '.' || next == '[' || next == '(';
}

// The lines that generating form's component added to its unit: only they can set a value,
// the unit's own lines come through unchanged.
std::vector<std::string> AddedLines(test::GeneratedForm& form, GenerationReport& report) {
  std::vector<std::string> source = ReadTextLines(RealFileSystem(), form.SourceUnit());
  std::multiset<std::string> original(source.begin(), source.end());
  std::vector<std::string> added;
  for (const std::string& line : form.Generate(&report)) {
    auto same = original.find(line);
    if (same != original.end())
      original.erase(same);
    else
      added.push_back(line);
  }
  return added;
}

bool AnySets(const std::vector<std::string>& lines, const std::string& path) {
  for (const std::string& line : lines)
    if (Sets(line, path)) return true;
  return false;
}

// Whether the unit reads the binary values of record's entry name into the object: a line reads
// the object's stream from the unit's resource, and the stream holds each of the values with
// its bytes.
bool CarriesBinary(const std::vector<std::string>& lines, const UnitResource& resource,
                   const std::string& object, const ObjectData& record, const std::string& name) {
  if (object.empty()) return false;  // the root, whose binary values are the form's
  bool ok = false;
  std::vector<StoredResource> resources = ReadResourceFile(resource.bytes, ok);
  for (const StoredResource& stored : resources) {
    const std::string call = ReadStoredDataLine(object, stored.name).Text();
    if (std::find(lines.begin(), lines.end(), call) == lines.end()) continue;
    std::vector<const BinaryValue*> values = BinaryValuesOf(record, name);
    for (const BinaryValue* value : values) {
      std::string size;
      for (int i = 0; i < 4; ++i)
        size += static_cast<char>((value->bytes.size() >> (8 * i)) & 0xFF);
      std::string storedValue = static_cast<char>(value->streamName.size()) + value->streamName +
                                '\x0A' + size + value->bytes;
      if (stored.bytes.find(storedValue) == std::string::npos) return false;
    }
    return !values.empty();
  }
  return false;
}

TEST(ReportAgreement, OnEverySampleFormTheReportListsExactlyWhatTheUnitDoesNotSet) {
  const fs::path shared = fs::path(PANELWRIGHT_SHARED_DIR) / "forms";
  if (!fs::is_directory(shared)) GTEST_SKIP() << "no sample forms beside the clone";
  int forms = 0;
  int values = 0;
  int reported = 0;
  for (const fs::path& folder : {shared, shared / "binary-and-unicode"}) {
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
      if (file.path().extension() != ".dfm") continue;
      SCOPED_TRACE(file.path().filename().string());
      ++forms;
      test::GeneratedForm form(file.path().string(), "SamplePanel");
      GenerationReport report;
      const std::vector<std::string> added = AddedLines(form, report);
      auto UnitSets = [&added](const std::string& path) { return AnySets(added, path); };
      const ComponentTree& tree = form.tree;
      const TreeNode* root = tree.First();
      // An object stored without a name is written under the name it is given.
      const ObjectNames names(tree);

      std::set<Value> notSet;
      tree.ForEach([&](TreeNode& node) {
        const ObjectData& data = node.Data();
        const bool isRoot = &node == root;
        if (!data.IsComponent) return;
        const std::string prefix = isRoot ? "" : names.Of(node) + ".";
        for (int i = 0; data.Props && i < data.Props->Count(); ++i) {
          std::string name = data.Props->Name(i);
          // The form's creation handler becomes the constructor.
          if (isRoot && name == "OnCreate") continue;
          ++values;
          // The form's client size is the root's whole size.
          std::string set = name;
          if (isRoot && (name == "ClientWidth" || name == "ClientHeight")) set.erase(0, 6);
          bool sets = KindAt(*data.Props, i) == vkBinary
                          ? CarriesBinary(added, form.Resource(), names.Of(node), data, name)
                          : UnitSets(prefix + set);
          if (!sets) notSet.insert({isRoot, names.Of(node), name});
          // The items of a collection the unit fills.
          if (KindAt(*data.Props, i) != vkCollection || !UnitSets(prefix + name)) continue;
          std::string collection = data.Props->ValueFromIndex(i);
          for (int c = 0; c < node.Count(); ++c) {
            const TreeNode& items = *node.Item(c);
            if (items.Data().IsComponent || items.Data().ObjName != collection) continue;
            for (int k = 0; k < items.Count(); ++k) {
              const PropList* item = items.Item(k)->Data().Props.get();
              for (int j = 0; item && j < item->Count(); ++j) {
                std::string member = collection + "[" + std::to_string(k) + "]." + item->Name(j);
                ++values;
                if (!UnitSets(prefix + member)) notSet.insert({isRoot, names.Of(node), member});
              }
            }
          }
        }
      });

      std::set<Value> listed;
      for (const ReportEntry& e : report.Entries()) {
        if (e.property.empty() || e.what == Omission::kStalePublished ||
            e.what == Omission::kFormMember || e.what == Omission::kPixelsPerInch)
          continue;
        listed.insert({e.root, e.root ? root->Data().ObjName.str() : e.object, e.property});
      }
      reported += static_cast<int>(listed.size());
      EXPECT_EQ(listed, notSet);
    }
  }
  EXPECT_GT(forms, 40);
  // The sample forms hold thousands of values, and some of them are left out.
  EXPECT_GT(values, 1000);
  EXPECT_GT(reported, 0);
}

}  // namespace
}  // namespace pw

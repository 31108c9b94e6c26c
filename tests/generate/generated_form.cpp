#include "generated_form.h"

#include <gtest/gtest.h>

#include <fstream>

#include "generate/component_unit.h"
#include "generate/object_code.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "publish/publish_by_name.h"
#include "scan/form_reader.h"

namespace pw::test {

std::vector<std::string> CompilingForms(const std::string& folder) {
  std::vector<std::string> names;
  std::ifstream list(folder + "/COMPILES.txt");
  std::string name;
  while (std::getline(list, name)) {
    while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

GeneratedForm::GeneratedForm(const std::string& form, const std::string& unitName, bool forLcl)
    : form_(form), unitName_(unitName), componentName_("T" + unitName) {
  context.ForLcl = forLcl;
  std::vector<std::string> messages;
  ReadForm(form, context, tree, [&](const std::string& m) { messages.push_back(m); });
  EXPECT_TRUE(messages.empty()) << form << ": " << messages.front();
  sourceUnit_ = FirstExisting(RealFileSystem(), CutAtFirstPoint(form), {".pas", ".PAS"});
  TreeNode* root = tree.First();
  root->Data().ObjName.clear();
  root->Data().ObjClass = ShortText("T" + componentName_);
}

bool GeneratedForm::Publish(std::string_view object, std::string_view property) {
  const TreeNode* node = FindObjectNode(tree, object);
  if (!node) return false;
  std::optional<PublishPropData> data =
      PublishPropDataByName(tree, *node, property, context.Catalogue.get());
  if (!data) return false;
  published.AddPublished(*data);
  return true;
}

std::optional<PropertyRow> GeneratedForm::PublishableRow(const TreeNode& node) const {
  const TpropertyMasterList& catalogue = *context.Catalogue;
  for (const PropertyRow& row : PropertyRows(tree, node, &catalogue)) {
    ValueKind kind = catalogue.KindOfType(row.type);
    if (!row.value.empty() && row.kind < vkSkipped && (kind == vkPlain || kind == vkQuoted) &&
        !row.name.starts_with("On"))
      return row;
  }
  return std::nullopt;
}

bool GeneratedForm::PublishFirstRow(const TreeNode& node) {
  std::optional<PropertyRow> row = PublishableRow(node);
  if (!row) return false;
  published.AddPublished(PublishPropDataFor(node, row->name, row->type, row->value));
  return true;
}

namespace {

// The sample units were written for the tests, not by the designer, which declares a handler
// with its event's parameters; where one of them does not, the handler is declared as the
// designer would.
struct SourceFix {
  const char* unit;
  const char* wrong;
  const char* right;
};
const SourceFix kSourceFixes[] = {
    {"dff_U_ComboTest.pas", "NCountClick(Sender: TObject)",
     "NCountClick(Sender: TObject; Button: TUDBtnType)"},
};

}  // namespace

std::vector<std::string> GeneratedForm::Generate(GenerationReport* report) {
  std::vector<std::string> source =
      ReadTextLines(RealFileSystem(), sourceUnit_, context.FormCodePage, &sourceEncoding_);
  for (const SourceFix& fix : kSourceFixes) {
    if (!sourceUnit_.ends_with(fix.unit)) continue;
    for (std::string& line : source) {
      std::size_t at = line.find(fix.wrong);
      if (at != std::string::npos) line.replace(at, std::string_view(fix.wrong).size(), fix.right);
    }
  }
  return Generate(source, report);
}

std::vector<std::string> GeneratedForm::Generate(const std::vector<std::string>& source,
                                                 GenerationReport* report) {
  LoadCollectionItemClasses(tree, *context.Catalogue);
  LineList result;
  std::string componentClassName;
  const std::vector<PublishedProperty> rows = published.Rows();
  GenerationInput input{source,
                        unitName_,
                        componentName_,
                        context.FormClassName,
                        context.FormObjectName,
                        context.Catalogue.get(),
                        tree,
                        rows};
  input.objectThreads = objectThreads;
  input.objectRange = objectRange;
  GenerateComponentUnit(input, result, componentClassName, report, &resource_);
  return result.ToVector();
}

void GeneratedForm::WriteResource(const std::filesystem::path& folder) const {
  if (!resource_.fileName.empty())
    std::ofstream(folder / resource_.fileName, std::ios::binary) << resource_.bytes;
}

std::string GeneratedForm::File(const std::vector<std::string>& lines) const {
  return EncodeText(JoinLinesCrLf(lines), sourceEncoding_);
}

}  // namespace pw::test

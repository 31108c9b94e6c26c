#include "generated_form.h"

#include <gtest/gtest.h>

#include "generate/component_unit.h"
#include "generate/object_code.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "publish/publish_by_name.h"
#include "scan/form_reader.h"

namespace pw::test {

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

std::vector<std::string> GeneratedForm::Generate(GenerationReport* report) {
  return Generate(
      ReadTextLines(RealFileSystem(), sourceUnit_, context.FormCodePage, &sourceEncoding_), report);
}

std::vector<std::string> GeneratedForm::Generate(const std::vector<std::string>& source,
                                                 GenerationReport* report) {
  LoadCollectionItemClasses(tree, *context.Catalogue);
  LineList result;
  std::string componentClassName;
  const std::vector<PublishedProperty> rows = published.Rows();
  GenerationInput input{source, unitName_, componentName_, context.FormClassName,
                        context.FormObjectName, context.Catalogue.get(), tree, rows};
  GenerateComponentUnit(input, result, componentClassName, report);
  return result.ToVector();
}

std::string GeneratedForm::File(const std::vector<std::string>& lines) const {
  return EncodeText(JoinLinesCrLf(lines), sourceEncoding_);
}

}  // namespace pw::test

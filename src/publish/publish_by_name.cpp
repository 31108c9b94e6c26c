#include "publish/publish_by_name.h"

#include "publish/property_rows.h"

namespace pw {

const TreeNode* FindObjectNode(const ComponentTree& tree, std::string_view objName) {
  const TreeNode* root = tree.First();
  if (objName.empty()) return root;
  const TreeNode* found = nullptr;
  tree.ForEach([&](TreeNode& node) {
    if (!found && node.Data().IsComponent && node.Data().ObjName == objName) found = &node;
  });
  return found;
}

std::optional<PublishPropData> PublishPropDataByName(const ComponentTree& tree,
                                                     const TreeNode& node,
                                                     std::string_view propName,
                                                     const TpropertyMasterList* catalogue) {
  for (const PropertyRow& row : PropertyRows(tree, node, catalogue))
    if (!row.name.empty() && row.name == propName) return PublishPropDataFor(node, row.name, row.type, row.value);
  return std::nullopt;
}

}  // namespace pw

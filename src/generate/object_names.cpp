#include "generate/object_names.h"

#include <unordered_set>

#include "platform/ansi.h"

namespace pw {

ObjectNames::ObjectNames(const ComponentTree& tree) {
  const TreeNode* root = tree.First();
  bool unnamed = false;
  tree.ForEach([&](TreeNode& node) {
    unnamed = unnamed || (&node != root && node.Data().IsComponent && node.Data().ObjName.empty());
  });
  // Most forms name every object.
  if (!unnamed) return;
  std::unordered_set<std::string> taken;
  tree.ForEach([&](TreeNode& node) {
    if (node.Data().IsComponent && !node.Data().ObjName.empty())
      taken.insert(AnsiUpperCase(node.Data().ObjName));
  });
  tree.ForEach([&](TreeNode& node) {
    const ObjectData& data = node.Data();
    if (&node == root || !data.IsComponent || !data.ObjName.empty()) return;
    std::string base = data.ObjClass;
    if (base.size() > 1 && (base[0] == 'T' || base[0] == 't')) base.erase(0, 1);
    for (int n = 1;; ++n) {
      std::string name = base + std::to_string(n);
      if (taken.insert(AnsiUpperCase(name)).second) {
        given_.emplace(&node, std::move(name));
        return;
      }
    }
  });
}

std::string ObjectNames::Of(const TreeNode& node) const {
  if (given_.empty()) return node.Data().ObjName.str();
  auto it = given_.find(&node);
  return it == given_.end() ? node.Data().ObjName.str() : it->second;
}

std::string_view ObjectNames::View(const TreeNode& node) const {
  if (!given_.empty())
    if (auto it = given_.find(&node); it != given_.end()) return it->second;
  return node.Data().ObjName;
}

}  // namespace pw

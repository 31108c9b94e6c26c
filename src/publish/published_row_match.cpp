#include "publish/published_row_match.h"

#include <algorithm>
#include <vector>

#include "publish/property_rows.h"

namespace pw {

PublishedRowMatcher::PublishedRowMatcher(const ComponentTree& tree,
                                         const TpropertyMasterList* catalogue)
    : tree_(tree), catalogue_(catalogue) {}

const TreeNode* PublishedRowMatcher::ObjectOf(std::string_view compName) const {
  if (compName.empty()) return tree_.First();
  if (!indexed_) {
    tree_.ForEach([this](TreeNode& node) {
      if (!node.IsRoot() && node.Data().IsComponent)
        objects_.try_emplace(node.Data().ObjName, &node);
    });
    indexed_ = true;
  }
  auto found = objects_.find(std::string(compName));
  return found == objects_.end() ? nullptr : found->second;
}

RowMatch PublishedRowMatcher::Match(const PublishedProperty& row) const {
  if (tree_.Empty()) return RowMatch::kNoForm;
  const TreeNode* node = ObjectOf(row.CompName);
  if (!node) return RowMatch::kNoObject;
  if (row.PropName.empty()) return RowMatch::kNoProperty;
  std::vector<PropertyRow> rows = PropertyRows(tree_, *node, catalogue_);
  bool offered = std::any_of(rows.begin(), rows.end(),
                             [&](const PropertyRow& r) { return r.name == row.PropName; });
  return offered ? RowMatch::kMatches : RowMatch::kNoProperty;
}

}  // namespace pw

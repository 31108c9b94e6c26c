#pragma once
// Whether a published row names what the scanned form has: the object its "Comp" cell names
// (the root, the component itself, for an empty one) and a property that object's class offers.
// A row that does not match has nothing to refer to in the component and is left out of it.

#include <string>
#include <string_view>
#include <unordered_map>

#include "publish/published_table.h"
#include "scan/class_catalogue.h"
#include "scan/component_tree.h"

namespace pw {

enum class RowMatch {
  kMatches,
  kNoForm,      // nothing is scanned
  kNoObject,    // no object of the form bears the "Comp" name
  kNoProperty,  // the object's class offers no property of the "Name" cell's name
};

class PublishedRowMatcher {
 public:
  // The tree and the catalogue (null: none yet) must outlive the matcher and stay as they are.
  PublishedRowMatcher(const ComponentTree& tree, const TpropertyMasterList* catalogue);

  RowMatch Match(const PublishedProperty& row) const;
  const ComponentTree& Tree() const { return tree_; }
  const TpropertyMasterList* Catalogue() const { return catalogue_; }
  // The object a row's "Comp" cell names: the root for an empty one; null when there is none.
  // The root is never found by a name, since its rows name no component.
  const TreeNode* ObjectOf(std::string_view compName) const;

 private:
  const ComponentTree& tree_;
  const TpropertyMasterList* catalogue_;
  // First in tree order; made at the first name asked for, as most generations ask none.
  mutable std::unordered_map<std::string, const TreeNode*> objects_;
  mutable bool indexed_ = false;
};

}  // namespace pw

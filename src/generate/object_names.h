#pragma once
// The name each object of a form has in the generated unit: its form name, or, for an object
// the form stores without one, a name of its class as the designer gives them: the class name
// without its T and the first number from 1 that no other object bears (Label3).

#include <string>
#include <string_view>
#include <unordered_map>

#include "scan/component_tree.h"

namespace pw {

class ObjectNames {
 public:
  explicit ObjectNames(const ComponentTree& tree);

  // The root and the reader's pseudo nodes keep their ObjName.
  std::string Of(const TreeNode& node) const;
  // The same, valid while the tree and these names are.
  std::string_view View(const TreeNode& node) const;

 private:
  std::unordered_map<const TreeNode*, std::string> given_;
};

}  // namespace pw

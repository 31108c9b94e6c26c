#pragma once
// Publishing named properties of named objects without selecting anything: what Publish!
// does with the object selected and the details row of the property current.

#include <optional>
#include <string_view>

#include "publish/published_table.h"
#include "scan/class_catalogue.h"
#include "scan/component_tree.h"

namespace pw {

// The first object node in tree order whose ObjName equals objName exactly, the root included
// (until the component is named it bears the form's object name); the root for an empty name.
// Null when there is none.
const TreeNode* FindObjectNode(const ComponentTree& tree, std::string_view objName);

// The record Publish! builds for the first of node's property rows named propName exactly;
// nullopt when node's class offers no such property.
std::optional<PublishPropData> PublishPropDataByName(const ComponentTree& tree,
                                                     const TreeNode& node,
                                                     std::string_view propName,
                                                     const TpropertyMasterList* catalogue);

}  // namespace pw

#pragma once
// The tree command's JSON: what one scan built (the form's names, the reader's messages, the
// component tree and the class catalogue), every text converted to UTF-8.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scan/component_tree.h"
#include "scan/scan_context.h"

namespace pw::cli {

// Members keep the order they are written in.
using Json = nlohmann::ordered_json;

// {"text", "objName", "objClass", "isComponent", "props": null | [{"entry", "kind"}...],
//  "children": [...]}
Json NodeJson(const TreeNode& node);

// [{"class", "props": ["Name=Type"...]}...] in catalogue order; empty without a catalogue.
Json CatalogueJson(const TpropertyMasterList* catalogue);

// {"formClassName", "formObjectName", "messages", "tree", "catalogue"}
Json TreeJson(const ScanContext& context, const ComponentTree& tree,
              const std::vector<std::string>& messages);

}  // namespace pw::cli

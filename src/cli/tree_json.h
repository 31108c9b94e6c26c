#pragma once
// The tree command's JSON: what one scan built (the form's names, the reader's messages, the
// component tree and the class catalogue), written as it is made and laid out with two blanks
// per level.
//
// {"formClassName", "formObjectName", "messages", "tree", "catalogue"}; each node of "tree" is
// {"text", "objName", "objClass", "isComponent", "props": null | [{"entry", "kind"}...],
// "children": [...]}, and "catalogue" is [{"class", "props": ["Name=Type"...]}...] in catalogue
// order, empty without a catalogue.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "scan/component_tree.h"
#include "scan/scan_context.h"

namespace pw::cli {

// A JSON string of a core text (UTF-8): quoted and escaped.
void AppendJsonString(std::string& out, std::string_view text);

// The whole object and a line end.
void WriteTreeJson(std::ostream& out, const ScanContext& context, const ComponentTree& tree,
                   const std::vector<std::string>& messages);

}  // namespace pw::cli

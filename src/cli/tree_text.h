#pragma once
// The tree command's readable report: the form's names, every node with its record and
// entries (each with its value kind), and the catalogue; UTF-8 text.

#include <ostream>
#include <string>
#include <string_view>

#include "scan/component_tree.h"
#include "scan/scan_context.h"

namespace pw::cli {

// "vkNone" ... "vkStringList"; the number itself for a kind the reader never stores.
std::string_view ValueKindName(int kind, std::string& scratch);

// A core text for the terminal, each control character shown as #n.
std::string DisplayText(std::string_view text);
void AppendDisplayText(std::string& out, std::string_view text);

// Written to out as it is made.
void WriteTreeText(std::ostream& out, const ScanContext& context, const ComponentTree& tree);

}  // namespace pw::cli

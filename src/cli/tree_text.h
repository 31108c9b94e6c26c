#pragma once
// The tree command's readable report: the form's names, every node with its record and
// entries (each with its value kind), and the catalogue; UTF-8 text.

#include <string>
#include <string_view>

#include "scan/component_tree.h"
#include "scan/scan_context.h"

namespace pw::cli {

// "vkNone" ... "vkStringList"; the number itself for a kind the reader never stores.
std::string ValueKindName(int kind);

// A core text for the terminal: UTF-8, each control character shown as #n.
std::string DisplayText(std::string_view ansi);

std::string TreeText(const ScanContext& context, const ComponentTree& tree);

}  // namespace pw::cli

#include "cli/tree_text.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "cli/streamed_output.h"

namespace pw::cli {

namespace {

// The length of the run of text from start that holds no control character.
std::size_t PlainRun(std::string_view text, std::size_t start) {
  std::size_t i = start;
  // Eight bytes at a time: a byte below 32 sets its high bit in the sum.
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word - 0x2020202020202020ULL) & ~word & 0x8080808080808080ULL) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) >= 32) ++i;
  return i - start;
}

void AppendIndent(std::string& out, std::size_t width) { out.append(width, ' '); }

// scratch is kept between nodes, so that the nodes' texts cost no allocation each.
void AppendNode(std::string& out, const TreeNode& node, std::size_t indent, std::string& scratch) {
  const ObjectData& data = node.Data();
  AppendIndent(out, indent);
  scratch.clear();
  node.AppendText(scratch);
  AppendDisplayText(out, scratch);
  out += "  [";
  AppendDisplayText(out, data.ObjName);
  out += ": ";
  AppendDisplayText(out, data.ObjClass);
  out += data.IsComponent ? "]\n" : "] pseudo\n";
  if (!data.Props) return;
  if (data.Props->Empty()) {
    AppendIndent(out, indent);
    out += "  - (no entries)\n";
  }
  for (int i = 0; i < data.Props->Count(); ++i) {
    AppendIndent(out, indent);
    out += "  - ";
    AppendDisplayText(out, data.Props->Get(i));
    out += "  (";
    out += ValueKindName(KindAt(*data.Props, i), scratch);
    out += ")\n";
  }
}

void WriteCatalogue(StreamedOutput& output, const TpropertyMasterList& catalogue) {
  std::string& out = output.Text();
  out += "Catalogue";
  if (!catalogue.ClassFileName().empty()) {
    out += " (";
    AppendDisplayText(out, catalogue.ClassFileName());
    out += ")";
  }
  out += ":\n";
  for (int i = 0; i < catalogue.ClassCount(); ++i) {
    const StringList& props = catalogue.ClassProps(i);
    out += "  ";
    AppendDisplayText(out, catalogue.ClassName(i));
    out += props.Empty() ? "  (no properties)\n" : "\n";
    for (int j = 0; j < props.Count(); ++j) {
      out += "    ";
      AppendDisplayText(out, props.Get(j));
      out += "\n";
    }
    output.Written();
  }
}

}  // namespace

std::string_view ValueKindName(int kind, std::string& scratch) {
  static constexpr std::string_view kNames[] = {
      "vkNone", "vkPlain", "vkQuoted", "vkSkipped", "vkCollection", "vkStringList", "vkBinary"};
  if (kind >= 0 && kind < static_cast<int>(std::size(kNames))) return kNames[kind];
  scratch = std::to_string(kind);
  return scratch;
}

void AppendDisplayText(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t run = PlainRun(text, i);
    out.append(text, i, run);
    i += run;
    if (i == text.size()) return;
    out += '#';
    out += std::to_string(static_cast<unsigned char>(text[i]));
    ++i;
  }
}

std::string DisplayText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  AppendDisplayText(shown, text);
  return shown;
}

void WriteTreeText(std::ostream& out, const ScanContext& context, const ComponentTree& tree) {
  StreamedOutput output(out);
  std::string& text = output.Text();
  text += "Form class ";
  AppendDisplayText(text, context.FormClassName);
  text += ", object ";
  AppendDisplayText(text, context.FormObjectName);
  text += "\n\n";
  // Depth first in tree order, each node with its indentation.
  std::vector<std::pair<const TreeNode*, std::size_t>> pending;
  for (int i = tree.TopCount() - 1; i >= 0; --i) pending.emplace_back(tree.Top(i), 0);
  std::string scratch;
  while (!pending.empty()) {
    auto [node, indent] = pending.back();
    pending.pop_back();
    AppendNode(output.Text(), *node, indent, scratch);
    output.Written();
    for (int i = node->Count() - 1; i >= 0; --i) pending.emplace_back(node->Item(i), indent + 2);
  }
  if (context.Catalogue) {
    output.Text() += "\n";
    WriteCatalogue(output, *context.Catalogue);
  }
  output.Flush();
}

}  // namespace pw::cli

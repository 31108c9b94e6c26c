#include "cli/tree_text.h"

#include <iterator>

#include "platform/ansi.h"

namespace pw::cli {

namespace {

int Depth(const TreeNode& node) {
  int depth = 0;
  for (const TreeNode* p = node.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

void AppendNode(std::string& out, const TreeNode& node) {
  std::string indent(static_cast<std::size_t>(Depth(node)) * 2, ' ');
  const ObjectData& data = node.Data();
  out += indent + DisplayText(node.Text()) + "  [" + DisplayText(data.ObjName) + ": " +
         DisplayText(data.ObjClass) + "]" + (data.IsComponent ? "" : " pseudo") + "\n";
  if (!data.Props) return;
  if (data.Props->Empty()) out += indent + "  - (no entries)\n";
  for (int i = 0; i < data.Props->Count(); ++i)
    out += indent + "  - " + DisplayText(data.Props->Get(i)) + "  (" +
           ValueKindName(KindAt(*data.Props, i)) + ")\n";
}

void AppendCatalogue(std::string& out, const TpropertyMasterList& catalogue) {
  out += "Catalogue";
  if (!catalogue.ClassFileName().empty())
    out += " (" + DisplayText(catalogue.ClassFileName()) + ")";
  out += ":\n";
  for (int i = 0; i < catalogue.ClassCount(); ++i) {
    const StringList& props = catalogue.ClassProps(i);
    out += "  " + DisplayText(catalogue.ClassName(i)) + (props.Empty() ? "  (no properties)" : "") +
           "\n";
    for (int j = 0; j < props.Count(); ++j) out += "    " + DisplayText(props.Get(j)) + "\n";
  }
}

}  // namespace

std::string ValueKindName(int kind) {
  static constexpr const char* kNames[] = {"vkNone",    "vkPlain",      "vkQuoted",
                                           "vkSkipped", "vkCollection", "vkStringList"};
  if (kind >= 0 && kind < static_cast<int>(std::size(kNames))) return kNames[kind];
  return std::to_string(kind);
}

std::string DisplayText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    auto code = static_cast<unsigned char>(c);
    if (code < 32) {
      shown += '#';
      shown += std::to_string(code);
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string TreeText(const ScanContext& context, const ComponentTree& tree) {
  std::string out = "Form class " + DisplayText(context.FormClassName) + ", object " +
                    DisplayText(context.FormObjectName) + "\n\n";
  tree.ForEach([&out](TreeNode& node) { AppendNode(out, node); });
  if (context.Catalogue) {
    out += "\n";
    AppendCatalogue(out, *context.Catalogue);
  }
  return out;
}

}  // namespace pw::cli

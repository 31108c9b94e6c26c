#include "cli/tree_json.h"

#include "cli/streamed_output.h"
#include "platform/sha256.h"

namespace pw::cli {

namespace {

void Indent(std::string& out, std::size_t width) { out.append(width, ' '); }

// "name": at the member indentation.
void Member(std::string& out, std::size_t indent, std::string_view name) {
  Indent(out, indent);
  out += '"';
  out += name;
  out += "\": ";
}

// An array of the items that item(i) appends, each on its own line at indent + 2.
template <typename AppendItem>
void Array(std::string& out, std::size_t indent, std::size_t count, AppendItem item) {
  if (count == 0) {
    out += "[]";
    return;
  }
  out += "[\n";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out += ",\n";
    Indent(out, indent + 2);
    item(i);
  }
  out += '\n';
  Indent(out, indent);
  out += ']';
}

void AppendProps(std::string& out, std::size_t indent, const PropList* props) {
  if (!props) {
    out += "null";
    return;
  }
  Array(out, indent, static_cast<std::size_t>(props->Count()), [&](std::size_t i) {
    out += "{\n";
    Member(out, indent + 4, "entry");
    AppendJsonString(out, props->Get(static_cast<int>(i)));
    out += ",\n";
    Member(out, indent + 4, "kind");
    out += std::to_string(KindAt(*props, static_cast<int>(i)));
    out += '\n';
    Indent(out, indent + 2);
    out += '}';
  });
}

// Their size and digest: the bytes themselves are no text to read.
void AppendBinary(std::string& out, std::size_t indent, const BinaryValues& values) {
  Array(out, indent, values.size(), [&](std::size_t i) {
    const BinaryValue& value = values[i];
    out += "{\n";
    Member(out, indent + 4, "name");
    AppendJsonString(out, value.streamName);
    out += ",\n";
    Member(out, indent + 4, "size");
    out += std::to_string(value.bytes.size());
    out += ",\n";
    Member(out, indent + 4, "sha256");
    AppendJsonString(out, Sha256Hex(value.bytes));
    out += '\n';
    Indent(out, indent + 2);
    out += '}';
  });
}

// A node's object up to and including the opening of its children; true when it has any (the
// object is then still open), false when it is written whole.
bool OpenNode(std::string& out, const TreeNode& node, std::size_t indent, std::string& scratch) {
  const ObjectData& data = node.Data();
  out += "{\n";
  Member(out, indent + 2, "text");
  scratch.clear();
  node.AppendText(scratch);
  AppendJsonString(out, scratch);
  out += ",\n";
  Member(out, indent + 2, "objName");
  AppendJsonString(out, data.ObjName);
  out += ",\n";
  Member(out, indent + 2, "objClass");
  AppendJsonString(out, data.ObjClass);
  out += ",\n";
  Member(out, indent + 2, "isComponent");
  out += data.IsComponent ? "true,\n" : "false,\n";
  Member(out, indent + 2, "props");
  AppendProps(out, indent + 2, data.Props.get());
  out += ",\n";
  if (data.Binary) {
    Member(out, indent + 2, "binary");
    AppendBinary(out, indent + 2, *data.Binary);
    out += ",\n";
  }
  Member(out, indent + 2, "children");
  if (node.Count() == 0) {
    out += "[]\n";
    Indent(out, indent);
    out += '}';
    return false;
  }
  out += "[\n";
  return true;
}

// A node and everything below it, depth first without recursion, handed on as it grows.
void WriteNode(StreamedOutput& output, const TreeNode& top, std::size_t indent) {
  struct Open {
    const TreeNode* node;
    int next;
    std::size_t indent;
  };
  std::string scratch;
  std::vector<Open> open;
  if (OpenNode(output.Text(), top, indent, scratch)) open.push_back({&top, 0, indent});
  while (!open.empty()) {
    std::string& out = output.Text();
    Open& last = open.back();
    if (last.next == last.node->Count()) {
      out += '\n';
      Indent(out, last.indent + 2);
      out += "]\n";
      Indent(out, last.indent);
      out += '}';
      open.pop_back();
      continue;
    }
    if (last.next > 0) out += ",\n";
    const TreeNode* child = last.node->Item(last.next++);
    const std::size_t childIndent = last.indent + 4;
    Indent(out, childIndent);
    if (OpenNode(out, *child, childIndent, scratch)) open.push_back({child, 0, childIndent});
    output.Written();
  }
}

void AppendCatalogue(StreamedOutput& output, const TpropertyMasterList* catalogue) {
  std::string& out = output.Text();
  Array(out, 2, catalogue ? static_cast<std::size_t>(catalogue->ClassCount()) : 0,
        [&](std::size_t i) {
          const int index = static_cast<int>(i);
          const StringList& props = catalogue->ClassProps(index);
          out += "{\n";
          Member(out, 6, "class");
          AppendJsonString(out, catalogue->ClassName(index));
          out += ",\n";
          Member(out, 6, "props");
          Array(out, 6, static_cast<std::size_t>(props.Count()),
                [&](std::size_t j) { AppendJsonString(out, props.Get(static_cast<int>(j))); });
          out += '\n';
          Indent(out, 4);
          out += '}';
        });
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t run = i;
    for (; run < text.size(); ++run) {
      auto code = static_cast<unsigned char>(text[run]);
      if (code < 32 || code == '"' || code == '\\') break;
    }
    out.append(text, i, run - i);
    if (run == text.size()) break;
    auto code = static_cast<unsigned char>(text[run]);
    i = run + 1;
    switch (code) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[code >> 4];
        out += kHex[code & 15];
      }
    }
  }
  out += '"';
}

void WriteTreeJson(std::ostream& stream, const ScanContext& context, const ComponentTree& tree,
                   const std::vector<std::string>& messages) {
  StreamedOutput output(stream);
  std::string& out = output.Text();
  out += "{\n";
  Member(out, 2, "formClassName");
  AppendJsonString(out, context.FormClassName);
  out += ",\n";
  Member(out, 2, "formObjectName");
  AppendJsonString(out, context.FormObjectName);
  out += ",\n";
  Member(out, 2, "messages");
  Array(out, 2, messages.size(), [&](std::size_t i) { AppendJsonString(out, messages[i]); });
  out += ",\n";
  Member(out, 2, "tree");
  if (tree.Empty()) {
    out += "[]";
  } else {
    out += "[\n";
    for (int i = 0; i < tree.TopCount(); ++i) {
      if (i > 0) output.Text() += ",\n";
      Indent(output.Text(), 4);
      WriteNode(output, *tree.Top(i), 4);
    }
    output.Text() += "\n  ]";
  }
  output.Text() += ",\n";
  Member(output.Text(), 2, "catalogue");
  AppendCatalogue(output, context.Catalogue.get());
  output.Text() += "\n}\n";
  output.Flush();
}

}  // namespace pw::cli

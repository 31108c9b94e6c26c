#pragma once
// Runs the reader on bytes built in a test, with a small in-memory class catalogue, and
// prints the resulting tree as lines that a test compares whole.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "scan/binary_form_reader.h"
#include "scan/component_tree.h"
#include "scan/form_reader.h"
#include "scan/scan_context.h"

namespace pw::test {

inline constexpr const char* kFormFile = "Unit1.dfm";

// One line per node: indentation by depth, the node text, "ObjName|ObjClass", and "*" for a
// component; below it one line per entry, "  Name=Value #kind".
inline std::vector<std::string> DumpTree(const ComponentTree& tree) {
  std::vector<std::string> lines;
  tree.ForEach([&](TreeNode& node) {
    int depth = 0;
    for (TreeNode* p = node.Parent(); p; p = p->Parent()) ++depth;
    std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    const ObjectData& data = node.Data();
    lines.push_back(indent + node.Text() + " " + data.ObjName + "|" + data.ObjClass +
                    (data.IsComponent ? " *" : ""));
    if (!data.Props) return;
    if (data.Props->Empty()) lines.push_back(indent + "  (no entries)");
    for (int i = 0; i < data.Props->Count(); ++i)
      lines.push_back(indent + "  " + std::string(data.Props->Get(i)) + " #" +
                      std::to_string(KindAt(*data.Props, i)));
  });
  return lines;
}

class ReaderHarness {
 public:
  ReaderHarness() {
    files_.Put("/config/panelwrt.ini", "[Main]\r\nClassFile=/config/classes.ini\r\n");
    files_.Put("/config/classes.ini",
               "[StringTypes]\r\nTCaption=s\r\n[TPanel]\r\nCaption=TCaption\r\n");
    context.ConfigFile = "/config/panelwrt.ini";
  }

  // Reads bytes; returns the error's message, or nothing when the scan ran to its end.
  std::optional<std::string> Read(std::string_view bytes, bool mayEndEarly = false) {
    context.EnsureCatalogue();
    BinaryFormReader reader(bytes, kFormFile, context, tree, sink_);
    reader.SetMayEndEarly(mayEndEarly);
    try {
      reader.Read();
    } catch (const Error& e) {
      position = reader.Position();
      return e.Message();
    }
    position = reader.Position();
    return std::nullopt;
  }

  std::vector<std::string> Classes() const {
    std::vector<std::string> out;
    for (int i = 0; i < context.Catalogue->ClassCount(); ++i)
      out.emplace_back(context.Catalogue->ClassName(i));
    return out;
  }

  MemoryFileSystem& Files() { return files_; }

 private:
  MemoryFileSystem files_;

 public:
  ScanContext context{Environment{&files_, {}}};
  ComponentTree tree;
  std::vector<std::string> messages;
  std::size_t position = 0;

 private:
  MessageSink sink_ = [this](const std::string& message) { messages.push_back(message); };
};

}  // namespace pw::test

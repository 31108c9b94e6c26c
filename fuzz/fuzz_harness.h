#pragma once
// What the fuzz targets share: a check that ends the run on a broken invariant, the shipped
// files, an in-memory file system with the class file, and the shape of a scanned tree.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/ansi.h"
#include "platform/environment.h"
#include "platform/memory_file_system.h"
#include "platform/utf8.h"
#include "scan/component_tree.h"

namespace pw::fuzz {

// libFuzzer keeps the input of a run that aborts.
[[noreturn]] inline void Fail(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "Broken invariant: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void Check(bool holds, std::string_view what, std::string_view detail = {}) {
  if (!holds) Fail(what, detail);
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A file of the source tree, read once when a target starts.
inline std::string Shipped(const std::string& relative) {
  std::ifstream in(std::string(PANELWRIGHT_SOURCE_DIR) + "/" + relative, std::ios::binary);
  if (!in) Fail("missing shipped file", relative);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline constexpr const char* kConfigFile = "/cfg/panelwrt.ini";

// The configuration and a class file in memory.
class FuzzFiles {
 public:
  explicit FuzzFiles(std::string classFile) {
    files.Put(kConfigFile, "[Main]\r\nClassFile=/cfg/classes.ini\r\n");
    files.Put("/cfg/classes.ini", std::move(classFile));
  }
  Environment Env() { return Environment{&files, {}, {}}; }
  MemoryFileSystem files;
};

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Whether rest is the place the reader adds to a message: " (byte 1234, object OkButton,
// property Caption)", without the byte for a stream converted from text, whose bytes are not
// the file's. Object and property names are whatever the stream holds.
inline bool IsReaderPlace(std::string_view rest, bool withByte) {
  if (!StartsWith(rest, " (") || rest.size() < 3 || rest.back() != ')') return false;
  std::string_view inner = rest.substr(2, rest.size() - 3);
  if (!withByte) return StartsWith(inner, "object ") || StartsWith(inner, "property ");
  if (!StartsWith(inner, "byte ")) return false;
  inner.remove_prefix(5);
  std::size_t digits = 0;
  while (digits < inner.size() && inner[digits] >= '0' && inner[digits] <= '9') ++digits;
  return digits > 0 && (digits == inner.size() || StartsWith(inner.substr(digits), ", "));
}

// "~~~N~~~ Unknown code" for a code the reader does not know, and where it stood.
inline bool IsUnknownCodeMessage(std::string_view message, bool withByte = true) {
  constexpr std::string_view kTail = "~~~ Unknown code";
  if (!StartsWith(message, "~~~")) return false;
  std::size_t tail = message.find(kTail, 3);
  if (tail == std::string_view::npos || tail == 3 || tail > 6) return false;
  std::string_view code = message.substr(3, tail - 3);
  for (char c : code)
    if (c < '0' || c > '9') return false;
  std::string_view place = message.substr(tail + kTail.size());
  return std::stoi(std::string(code)) < 256 &&
         (withByte ? IsReaderPlace(place, true) : place.empty() || IsReaderPlace(place, false));
}

// The reader's tree: one root "Dialog", object nodes named after their records, pseudo nodes
// for lists and collections, texts cut to 64 characters, and entries as the reader stores them.
inline void CheckTree(const ComponentTree& tree) {
  if (tree.Empty()) return;
  Check(tree.TopCount() == 1, "one top node");
  const TreeNode* root = tree.First();
  Check(root->Text() == "Dialog" && root->Data().IsComponent, "the root is Dialog");
  tree.ForEach([&](TreeNode& node) {
    const ObjectData& data = node.Data();
    Check(
        CharCount(data.ObjName) <= kShortTextLength && CharCount(data.ObjClass) <= kShortTextLength,
        "names cut to 64 characters", node.Text());
    const TreeNode* parent = node.Parent();
    if (&node != root) {
      Check(parent != nullptr, "every node below the root has a parent");
      if (data.IsComponent) {
        Check(parent->Data().IsComponent, "objects hang below objects", node.Text());
        Check(node.Text() == data.ObjClass + ":" + data.ObjName, "object node text", node.Text());
      } else if (data.ObjClass == "TStrings") {
        Check(StartsWith(node.Text(), "TStrings:") &&
                  data.ObjName == ShortText(std::string_view(node.Text()).substr(9)),
              "string-list node text", node.Text());
      } else if (data.ObjClass == "HeaderSections") {
        Check(node.Text() == "Sections" && !data.Props, "collection node", node.Text());
      } else {
        Check(data.ObjClass == "Section" && node.Text() == "Sections" && data.ObjName.empty() &&
                  parent->Data().ObjClass == "HeaderSections",
              "item node below its collection", node.Text());
      }
    }
    if (!data.Props || data.ObjClass == "TStrings") return;
    for (int i = 0; i < data.Props->Count(); ++i) {
      std::string_view entry = data.Props->Get(i);
      std::size_t eq = entry.find('=');
      Check(eq != std::string_view::npos && eq + 1 < entry.size(), "entries are Name=Value", entry);
      int kind = data.Props->Object(i);
      // None only for a name that held "=" itself, which no entry's name part can equal.
      Check(kind == vkNone || kind == vkPlain || kind == vkQuoted || kind == vkCollection ||
                kind == vkStringList || kind == vkBinary,
            "entry kinds", entry);
    }
  });
}

}  // namespace pw::fuzz

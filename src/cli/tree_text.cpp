#include "cli/tree_text.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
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

// The report is made straight into a buffer of its own, handed to the stream as it fills:
// appending each piece of a line to a string cost more than making the report's bytes.
class ReportBuffer {
 public:
  explicit ReportBuffer(std::ostream& out)
      : out_(out), buffer_(std::make_unique_for_overwrite<char[]>(kSize)) {}
  ReportBuffer(const ReportBuffer&) = delete;
  ReportBuffer& operator=(const ReportBuffer&) = delete;

  // Where size more bytes go, or null when they would not fit into an empty buffer.
  char* Room(std::size_t size) {
    if (kSize - used_ < size) {
      Flush();
      if (size > kSize) return nullptr;
    }
    return buffer_.get() + used_;
  }
  void WrittenUpTo(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
  void Write(std::string_view text) {
    Flush();
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  void Flush() {
    out_.write(buffer_.get(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }

 private:
  static constexpr std::size_t kSize = std::size_t{1} << 16;
  std::ostream& out_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// A control character becomes at most three bytes (#31).
constexpr std::size_t kMostPerByte = 3;

char* Put(char* at, std::string_view text) {
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Eight blanks at a time: the room asked for a line holds at least seven bytes beyond its
// indentation.
char* PutIndent(char* at, std::size_t width) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
  for (std::size_t i = 0; i < width; i += 8) std::memcpy(at + i, &kBlanks, sizeof kBlanks);
  return at + width;
}

// at has room for kMostPerByte bytes per byte of text.
char* PutDisplayText(char* at, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Eight bytes at a time while they hold no control character, copied as they are checked.
    for (; i + 8 <= text.size(); i += 8, at += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, sizeof word);
      if ((word - 0x2020202020202020ULL) & ~word & 0x8080808080808080ULL) break;
      std::memcpy(at, &word, sizeof word);
    }
    for (; i < text.size() && static_cast<unsigned char>(text[i]) >= 32; ++i) *at++ = text[i];
    if (i == text.size()) break;
    auto byte = static_cast<unsigned char>(text[i++]);
    *at++ = '#';
    if (byte >= 10) *at++ = static_cast<char>('0' + byte / 10);
    *at++ = static_cast<char>('0' + byte % 10);
  }
  return at;
}

// A line longer than the buffer, made as a string.
void WriteLongLine(ReportBuffer& buffer, std::size_t indent,
                   std::initializer_list<std::pair<std::string_view, bool>> parts) {
  std::string line(indent, ' ');
  for (auto [part, shown] : parts) {
    if (shown)
      AppendDisplayText(line, part);
    else
      line += part;
  }
  buffer.Write(line);
}

// scratch is kept between nodes, so that the nodes' texts cost no allocation each.
void WriteNode(ReportBuffer& buffer, const TreeNode& node, std::size_t indent,
               std::string& scratch) {
  const ObjectData& data = node.Data();
  scratch.clear();
  node.AppendText(scratch);
  const std::string_view end = data.IsComponent ? "]\n" : "] pseudo\n";
  const std::size_t most =
      indent + kMostPerByte * (scratch.size() + data.ObjName.size() + data.ObjClass.size()) + 16;
  if (char* at = buffer.Room(most)) {
    at = PutIndent(at, indent);
    at = PutDisplayText(at, scratch);
    at = Put(at, "  [");
    at = PutDisplayText(at, data.ObjName);
    at = Put(at, ": ");
    at = PutDisplayText(at, data.ObjClass);
    buffer.WrittenUpTo(Put(at, end));
  } else {
    WriteLongLine(buffer, indent,
                  {{scratch, true},
                   {"  [", false},
                   {data.ObjName, true},
                   {": ", false},
                   {data.ObjClass, true},
                   {end, false}});
  }
  if (!data.Props) return;
  const PropList& props = *data.Props;
  const int count = props.Count();
  if (count == 0) {
    constexpr std::string_view kNoEntries = "  - (no entries)\n";
    char* at = buffer.Room(indent + kNoEntries.size());
    if (at)
      buffer.WrittenUpTo(Put(PutIndent(at, indent), kNoEntries));
    else
      WriteLongLine(buffer, indent, {{kNoEntries, false}});
  }
  for (int i = 0; i < count; ++i) {
    const std::string_view text = props.Get(i);
    const std::string_view kind = ValueKindName(KindAt(props, i), scratch);
    if (char* at = buffer.Room(indent + kMostPerByte * text.size() + kind.size() + 9)) {
      at = Put(PutIndent(at, indent), "  - ");
      at = PutDisplayText(at, text);
      at = Put(at, "  (");
      at = Put(at, kind);
      buffer.WrittenUpTo(Put(at, ")\n"));
    } else {
      WriteLongLine(buffer, indent,
                    {{"  - ", false}, {text, true}, {"  (", false}, {kind, false}, {")\n", false}});
    }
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
  ReportBuffer buffer(out);
  {
    std::string head = "Form class ";
    AppendDisplayText(head, context.FormClassName);
    head += ", object ";
    AppendDisplayText(head, context.FormObjectName);
    head += "\n\n";
    buffer.Write(head);
  }
  // Depth first in tree order, two spaces of indentation per level. What the walk keeps grows
  // with the depth only: a tree read until memory ran out is still shown.
  struct Level {
    const TreeNode* node;
    int next;
  };
  std::vector<Level> open;
  std::string scratch;
  for (int i = 0; i < tree.TopCount(); ++i) {
    WriteNode(buffer, *tree.Top(i), 0, scratch);
    open.push_back({tree.Top(i), 0});
    while (!open.empty()) {
      Level& level = open.back();
      if (level.next == level.node->Count()) {
        open.pop_back();
        continue;
      }
      const TreeNode* child = level.node->Item(level.next++);
      WriteNode(buffer, *child, 2 * open.size(), scratch);
      open.push_back({child, 0});
    }
  }
  buffer.Flush();
  if (context.Catalogue) {
    StreamedOutput output(out);
    output.Text() += "\n";
    WriteCatalogue(output, *context.Catalogue);
    output.Flush();
  }
}

}  // namespace pw::cli

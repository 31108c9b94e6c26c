#include "cli/tree_json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "platform/sha256.h"

namespace pw::cli {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Not zero when one of the word's eight bytes is a control character, a quote or a backslash:
// a byte below 32 sets its high bit in the difference, a quote or a backslash becomes a zero
// byte.
inline std::uint64_t NeedsEscape(std::uint64_t word) {
  auto hasZero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  return ((word - 0x20 * kOnes) & ~word & kHighs) | hasZero(word ^ ('"' * kOnes)) |
         hasZero(word ^ ('\\' * kOnes));
}

// The length of the run of text from start that JSON takes as it stands.
std::size_t PlainRun(std::string_view text, std::size_t start) {
  std::size_t i = start;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if (NeedsEscape(word)) break;
  }
  for (; i < text.size(); ++i) {
    auto code = static_cast<unsigned char>(text[i]);
    if (code < 32 || code == '"' || code == '\\') break;
  }
  return i - start;
}

// The escape of a character PlainRun stops at, as the JSON library writes it.
std::string_view Escape(unsigned char code, char (&hex)[6]) {
  switch (code) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default: {
      static constexpr char kHex[] = "0123456789abcdef";
      std::memcpy(hex, "\\u00", 4);
      hex[4] = kHex[code >> 4];
      hex[5] = kHex[code & 15];
      return {hex, 6};
    }
  }
}

// Writes text quoted at out when it needs no escape and returns the end of what it wrote;
// null when it needs one. out has room for the text and its quotes. The text is copied and
// looked at eight bytes at a time, the last eight overlapping the others.
inline char* QuotedPlain(char* out, std::string_view text) {
  const std::size_t size = text.size();
  char* at = out + 1;
  std::uint64_t flagged = 0;
  if (size >= 8) {
    std::uint64_t word;
    for (std::size_t i = 0; i + 8 < size; i += 8) {
      std::memcpy(&word, text.data() + i, 8);
      flagged |= NeedsEscape(word);
      std::memcpy(at + i, &word, 8);
    }
    std::memcpy(&word, text.data() + size - 8, 8);
    flagged |= NeedsEscape(word);
    std::memcpy(at + size - 8, &word, 8);
  } else {
    for (std::size_t i = 0; i < size; ++i) {
      auto code = static_cast<unsigned char>(text[i]);
      flagged |= code < 32 || code == '"' || code == '\\';
      at[i] = text[i];
    }
  }
  if (flagged) return nullptr;
  *out = '"';
  at[size] = '"';
  return at + size + 1;
}

// The fixed text around a property list's entries at one indentation, each piece written
// with one copy: the list is most of the document.
struct EntryPieces {
  std::string first;  // the list's opening up to the first entry's text
  std::string next;   // from an entry's end up to the next one's text
  std::string kind;   // between an entry's text and its kind
  std::string last;   // from the last entry's end to the list's close

  explicit EntryPieces(std::size_t indent) {
    const std::string item(indent + 2, ' ');
    const std::string member(indent + 4, ' ');
    first = "[\n" + item + "{\n" + member + "\"entry\": ";
    next = "\n" + item + "},\n" + item + "{\n" + member + "\"entry\": ";
    kind = ",\n" + member + "\"kind\": ";
    last = "\n" + item + "}\n" + std::string(indent, ' ') + "]";
  }
};

// The fixed text of a node's object at one indentation, each piece written with one copy.
struct NodePieces {
  std::string open, name, objClass, component, other, binary, noChildren, children, next, close;

  explicit NodePieces(std::size_t indent) {
    // A line break and the blanks of a line at width.
    auto line = [](std::size_t width) {
      std::string text(width + 1, ' ');
      text[0] = '\n';
      return text;
    };
    const std::string member = line(indent + 2);
    const std::string child = line(indent + 4);
    const std::string end = line(indent) + "}";
    auto join = [](std::initializer_list<std::string_view> parts) {
      std::string joined;
      for (std::string_view part : parts) joined.append(part);
      return joined;
    };
    open = join({"{", member, "\"text\": "});
    name = join({",", member, "\"objName\": "});
    objClass = join({",", member, "\"objClass\": "});
    component = join({",", member, "\"isComponent\": true,", member, "\"props\": "});
    other = join({",", member, "\"isComponent\": false,", member, "\"props\": "});
    binary = join({",", member, "\"binary\": "});
    noChildren = join({",", member, "\"children\": []", end});
    children = join({",", member, "\"children\": [", child});
    next = join({",", child});
    close = join({member, "]", end});
  }
};

// The text in pieces of a fixed buffer written through a pointer, handed to the stream each
// time it is full: the document is far larger than the tree's texts in it, mostly blanks of
// indentation, so each byte must cost little.
class JsonWriter {
 public:
  static constexpr std::size_t kSmallest = std::size_t{1} << 16;

  explicit JsonWriter(std::ostream& stream) : stream_(stream) { Allocate(kSmallest); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void Put(std::string_view text) {
    if (static_cast<std::size_t>(end_ - pos_) < text.size()) {
      Flush();
      if (text.size() > kSmallest) {
        stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
        return;
      }
    }
    std::memcpy(pos_, text.data(), text.size());
    pos_ += text.size();
  }

  // before, then a line break and width blanks, then after: what begins each line. The
  // pieces are literals, so copying them costs a few moves.
  template <std::size_t BeforeSize, std::size_t AfterSize>
  void Line(const char (&before)[BeforeSize], std::size_t width, const char (&after)[AfterSize]) {
    constexpr std::size_t kFixed = BeforeSize - 1 + 1 + AfterSize - 1;
    if (width > kSmallest / 2) {
      Put({before, BeforeSize - 1});
      Put("\n");
      for (; width > 0; width -= std::min(width, kBlanks.size())) Put(kBlanks.substr(0, width));
      Put({after, AfterSize - 1});
      return;
    }
    // The blanks go in whole blocks; what they write past their width, after overwrites or
    // the next piece does.
    if (static_cast<std::size_t>(end_ - pos_) < kFixed + width + kBlanks.size()) Flush();
    std::memcpy(pos_, before, BeforeSize - 1);
    pos_ += BeforeSize - 1;
    *pos_++ = '\n';
    for (std::size_t done = 0; done < width; done += kBlanks.size())
      std::memcpy(pos_ + done, kBlanks.data(), kBlanks.size());
    pos_ += width;
    std::memcpy(pos_, after, AfterSize - 1);
    pos_ += AfterSize - 1;
  }

  void String(std::string_view text) {
    if (text.size() + 2 > kSmallest / 2) {
      Escaped(text);
      return;
    }
    char* end = QuotedPlain(Reserve(text.size() + 2), text);
    if (end)
      pos_ = end;
    else
      Escaped(text);
  }

  // Room for size bytes, at most half the smallest piece, from the returned place on; Commit
  // ends what was written there.
  char* Reserve(std::size_t size) {
    if (static_cast<std::size_t>(end_ - pos_) < size) Flush();
    return pos_;
  }
  void Commit(char* end) { pos_ = end; }

  // The pieces of a node at indent: kept for the indentations most trees have, made in spare
  // for the node alone past them.
  const NodePieces* NodePiecesAt(std::size_t indent, std::unique_ptr<NodePieces>& spare) {
    if (indent > kPiecesUpTo) {
      spare = std::make_unique<NodePieces>(indent);
      return spare.get();
    }
    if (nodePieces_.size() <= indent) nodePieces_.resize(indent + 1);
    std::unique_ptr<NodePieces>& pieces = nodePieces_[indent];
    if (!pieces) pieces = std::make_unique<NodePieces>(indent);
    return pieces.get();
  }

  // The pieces of a list at indent; null for a list nested too deeply to keep them for.
  const EntryPieces* EntryPiecesAt(std::size_t indent) {
    if (indent > kPiecesUpTo) return nullptr;
    if (entryPieces_.size() <= indent) entryPieces_.resize(indent + 1);
    std::unique_ptr<EntryPieces>& pieces = entryPieces_[indent];
    if (!pieces) pieces = std::make_unique<EntryPieces>(indent);
    return pieces.get();
  }

  void Number(std::size_t value) {
    if (end_ - pos_ < 24) Flush();
    pos_ = std::to_chars(pos_, end_, value).ptr;
  }

  void Flush() {
    const std::size_t size = static_cast<std::size_t>(pos_ - buffer_.get());
    stream_.write(buffer_.get(), static_cast<std::streamsize>(size));
    written_ += size;
    pos_ = buffer_.get();
    // A file takes a large piece for about the cost of a small one, so the pieces grow with
    // the document, staying a small part of what it has written.
    const std::size_t capacity = static_cast<std::size_t>(end_ - buffer_.get());
    if (capacity < kLargest && written_ >= 16 * capacity) Allocate(2 * capacity);
  }

 private:
  // A text that needs escapes, or one too long for the buffer, in runs.
  void Escaped(std::string_view text) {
    Put("\"");
    std::size_t i = 0;
    while (i < text.size()) {
      const std::size_t run = PlainRun(text, i);
      Put(text.substr(i, run));
      i += run;
      if (i == text.size()) break;
      char hex[6];
      Put(Escape(static_cast<unsigned char>(text[i++]), hex));
    }
    Put("\"");
  }

  void Allocate(std::size_t capacity) {
    buffer_.reset();
    buffer_.reset(new char[capacity]);
    pos_ = buffer_.get();
    end_ = pos_ + capacity;
  }

  static constexpr std::size_t kLargest = std::size_t{1} << 20;
  static constexpr std::string_view kBlanks = "                ";
  static constexpr std::size_t kPiecesUpTo = 512;
  std::vector<std::unique_ptr<EntryPieces>> entryPieces_;
  std::vector<std::unique_ptr<NodePieces>> nodePieces_;
  std::ostream& stream_;
  std::unique_ptr<char[]> buffer_;
  char* pos_;
  char* end_;
  std::size_t written_ = 0;
};

// An array of the items that item(i) writes, each on its own line at indent + 2.
template <typename WriteItem>
void Array(JsonWriter& out, std::size_t indent, std::size_t count, WriteItem item) {
  if (count == 0) {
    out.Put("[]");
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (i == 0)
      out.Line("[", indent + 2, "");
    else
      out.Line(",", indent + 2, "");
    item(i);
  }
  out.Line("", indent, "]");
}

void WriteProps(JsonWriter& out, std::size_t indent, const PropList* props) {
  if (!props) {
    out.Put("null");
    return;
  }
  const int count = props->Count();
  const EntryPieces* pieces = out.EntryPiecesAt(indent);
  if (!pieces || count == 0) {
    Array(out, indent, static_cast<std::size_t>(count), [&](std::size_t i) {
      out.Line("{", indent + 4, "\"entry\": ");
      out.String(props->Get(static_cast<int>(i)));
      out.Line(",", indent + 4, "\"kind\": ");
      out.Number(static_cast<std::size_t>(KindAt(*props, static_cast<int>(i))));
      out.Line("", indent + 2, "}");
    });
    return;
  }
  auto copy = [](char* at, std::string_view piece) {
    std::memcpy(at, piece.data(), piece.size());
    return at + piece.size();
  };
  for (int i = 0; i < count; ++i) {
    const std::string_view entry = props->Get(i);
    const auto kind = static_cast<unsigned>(KindAt(*props, i));
    const std::string& opening = i == 0 ? pieces->first : pieces->next;
    const std::size_t fixed = opening.size() + pieces->kind.size() + 12;
    char* at = nullptr;
    if (entry.size() <= JsonWriter::kSmallest / 4) {
      at = out.Reserve(fixed + entry.size() + 2);
      at = QuotedPlain(copy(at, opening), entry);
    }
    if (!at) {
      // An entry that needs escapes or is long goes by the general way.
      out.Put(opening);
      out.String(entry);
      at = out.Reserve(fixed);
    }
    at = copy(at, pieces->kind);
    if (kind < 10)
      *at++ = static_cast<char>('0' + kind);
    else
      at = std::to_chars(at, at + 11, kind).ptr;
    out.Commit(at);
  }
  out.Put(pieces->last);
}

// Their size and digest: the bytes themselves are no text to read.
void WriteBinary(JsonWriter& out, std::size_t indent, const BinaryValues& values) {
  Array(out, indent, values.size(), [&](std::size_t i) {
    const BinaryValue& value = values[i];
    out.Line("{", indent + 4, "\"name\": ");
    out.String(value.streamName);
    out.Line(",", indent + 4, "\"size\": ");
    out.Number(value.bytes.size());
    out.Line(",", indent + 4, "\"sha256\": ");
    out.String(Sha256Hex(value.bytes));
    out.Line("", indent + 2, "}");
  });
}

// A node's object up to and including the opening of its children and the indentation of
// the first; true when it has any (the object is then still open), false when it is written
// whole.
bool OpenNode(JsonWriter& out, const TreeNode& node, std::size_t indent, const NodePieces& pieces,
              std::string& scratch) {
  const ObjectData& data = node.Data();
  out.Put(pieces.open);
  scratch.clear();
  node.AppendText(scratch);
  out.String(scratch);
  out.Put(pieces.name);
  out.String(data.ObjName);
  out.Put(pieces.objClass);
  out.String(data.ObjClass);
  out.Put(data.IsComponent ? pieces.component : pieces.other);
  WriteProps(out, indent + 2, data.Props.get());
  if (data.Binary) {
    out.Put(pieces.binary);
    WriteBinary(out, indent + 2, *data.Binary);
  }
  if (node.Count() == 0) {
    out.Put(pieces.noChildren);
    return false;
  }
  out.Put(pieces.children);
  return true;
}

// A node and everything below it, depth first without recursion.
void WriteNode(JsonWriter& out, const TreeNode& top, std::size_t indent) {
  struct Open {
    const TreeNode* node;
    int next;
    std::size_t indent;
    const NodePieces* pieces;
    std::unique_ptr<NodePieces> own;  // the pieces of an indentation past those kept
  };
  std::string scratch;
  std::vector<Open> open;
  std::unique_ptr<NodePieces> own;
  const NodePieces* pieces = out.NodePiecesAt(indent, own);
  if (OpenNode(out, top, indent, *pieces, scratch))
    open.push_back({&top, 0, indent, pieces, std::move(own)});
  while (!open.empty()) {
    Open& last = open.back();
    if (last.next == last.node->Count()) {
      out.Put(last.pieces->close);
      open.pop_back();
      continue;
    }
    const TreeNode* child = last.node->Item(last.next);
    if (last.next++ > 0) out.Put(last.pieces->next);
    const std::size_t childIndent = last.indent + 4;
    pieces = out.NodePiecesAt(childIndent, own);
    if (OpenNode(out, *child, childIndent, *pieces, scratch))
      open.push_back({child, 0, childIndent, pieces, std::move(own)});
  }
}

void WriteCatalogue(JsonWriter& out, const TpropertyMasterList* catalogue) {
  Array(out, 2, catalogue ? static_cast<std::size_t>(catalogue->ClassCount()) : 0,
        [&](std::size_t i) {
          const int index = static_cast<int>(i);
          const StringList& props = catalogue->ClassProps(index);
          out.Line("{", 6, "\"class\": ");
          out.String(catalogue->ClassName(index));
          out.Line(",", 6, "\"props\": ");
          Array(out, 6, static_cast<std::size_t>(props.Count()),
                [&](std::size_t j) { out.String(props.Get(static_cast<int>(j))); });
          out.Line("", 4, "}");
        });
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t run = PlainRun(text, i);
    out.append(text, i, run);
    i += run;
    if (i == text.size()) break;
    char hex[6];
    out += Escape(static_cast<unsigned char>(text[i++]), hex);
  }
  out += '"';
}

void WriteTreeJson(std::ostream& stream, const ScanContext& context, const ComponentTree& tree,
                   const std::vector<std::string>& messages) {
  JsonWriter out(stream);
  out.Line("{", 2, "\"formClassName\": ");
  out.String(context.FormClassName);
  out.Line(",", 2, "\"formObjectName\": ");
  out.String(context.FormObjectName);
  out.Line(",", 2, "\"messages\": ");
  Array(out, 2, messages.size(), [&](std::size_t i) { out.String(messages[i]); });
  out.Line(",", 2, "\"tree\": ");
  Array(out, 2, static_cast<std::size_t>(tree.TopCount()),
        [&](std::size_t i) { WriteNode(out, *tree.Top(static_cast<int>(i)), 4); });
  out.Line(",", 2, "\"catalogue\": ");
  WriteCatalogue(out, context.Catalogue.get());
  out.Line("", 0, "}");
  out.Put("\n");
  out.Flush();
}

}  // namespace pw::cli

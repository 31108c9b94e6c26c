#pragma once
// Reads a binary form stream ("TPF0") into the component tree, one reading step per element
// of the stream: numbers, short strings, values, string lists, collections and objects.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/code_page.h"
#include "scan/component_tree.h"
#include "scan/object_data.h"
#include "scan/scan_context.h"

namespace pw {

class StreamFeed;

// What reading one value gave. Its text is a view of the stream (strings, identifiers) or of a
// literal where it can be, else the result's own, so that reading copies each text once: into
// the property list.
class ReadResult {
 public:
  enum class Outcome { Value, Nothing, UnknownCode };

  static ReadResult Value(std::string text, ValueKind kind) {
    ReadResult result(Outcome::Value, kind, 0);
    result.own_ = std::move(text);
    result.owned_ = true;
    return result;
  }
  // text must outlive the result: the stream being read, or a literal.
  static ReadResult View(std::string_view text, ValueKind kind) {
    ReadResult result(Outcome::Value, kind, 0);
    result.view_ = text;
    return result;
  }
  static ReadResult Nothing() { return ReadResult(Outcome::Nothing, vkNone, 0); }
  static ReadResult Unknown(int code) { return ReadResult(Outcome::UnknownCode, vkNone, code); }

  bool IsValue() const { return outcome == Outcome::Value; }
  bool IsUnknown() const { return outcome == Outcome::UnknownCode; }
  std::string_view Text() const { return owned_ ? std::string_view(own_) : view_; }
  std::string Message() const;  // "~~~4~~~ Unknown code"

  Outcome outcome;
  ValueKind kind;
  int code;  // for an unknown code

 private:
  ReadResult(Outcome o, ValueKind k, int c) : outcome(o), kind(k), code(c) {}
  std::string_view view_;
  std::string own_;
  bool owned_ = false;
};

// Objects and collections may nest this deep; deeper streams are refused.
constexpr int kMaxNesting = 1000;

class BinaryFormReader {
 public:
  // bytes must outlive the reader. fileName goes into the error messages.
  BinaryFormReader(std::string_view bytes, std::string fileName, ScanContext& context,
                   ComponentTree& tree, const MessageSink& sink);

  // A stream known to be cut short (a text form converted up to an error): its end is then
  // no error of its own, the reading just stops there.
  void SetMayEndEarly(bool mayEndEarly) { mayEndEarly_ = mayEndEarly; }
  // The caller gives up the bytes, which are the size bytes at data: what the reading has
  // left behind goes back to the system as it proceeds, so that a large form does not stay
  // in memory beside the tree made of it.
  void GiveUpBytesAsRead(char* data) { discardable_ = data; }
  // Whether the messages name the byte where they happened: not for a stream converted from
  // text, whose bytes are not the file's.
  void SetBytesAreTheFile(bool bytesAreTheFile) { bytesAreTheFile_ = bytesAreTheFile; }
  // The bytes are written while they are read, by the writer of feed: the reader takes only
  // what the feed says is whole and waits at its end for more. Where the writing broke off
  // on an error of the text, the stream may end early; a failure of the writing is raised.
  void SetFeed(StreamFeed* feed);

  // The whole scan: signature, then the top object. Raises "No 'TPF0' signature in %s; ...",
  // "Unexpected end of form stream in %s" or "Objects nested too deeply in %s", keeping the
  // nodes read; an unknown code is shown through the sink and ends the scan quietly. Each
  // message but the first ends with where it happened: " (byte 1234, object OkButton,
  // property Caption)", the byte counted from the file's first as 0.
  void Read();

  std::size_t Position() const { return pos_; }

  // The reading steps; each moves the cursor past what it read.
  std::uint64_t ReadNumber(int byteCount);
  std::string_view ReadShortString();  // its bytes as they stand
  // A name, identifier or set member: UTF-8 as Unicode designers write them, else (invalid
  // UTF-8) in the form's code page, decoded into decoded. A view of the stream, or of decoded.
  std::string_view ReadName(std::string& decoded);
  // Reads a list's items up to its closing 0; adds a string-list node below node. An unknown
  // code among the items is returned (nothing is added then).
  ReadResult ReadStringList(TreeNode* node, std::string_view name);
  // Reads the code byte and the value; a list cuts name at its first ".".
  ReadResult ReadValue(TreeNode* node, std::string_view& name);
  void ReadObject(TreeNode* parent);

 private:
  struct EndOfData {
    std::size_t at;
  };
  struct ScanStopped {};
  struct CodePageChanged {};

  void Need(std::uint64_t count) {
    if (count > end_ - pos_) [[unlikely]]
      WaitFor(count);
  }
  // More than end_ holds is needed: the feed's next bytes, else the end of the data.
  void WaitFor(std::uint64_t count);
  std::uint8_t Peek();
  std::uint8_t ReadByte();
  void Skip(std::uint64_t count);
  TreeNode* ReadObjectHeader(TreeNode* parent);
  void ReadProperty(TreeNode* node);
  static void Store(ObjectData& record, std::string_view name, const ReadResult& value);
  ReadResult ReadScalar(std::uint8_t code);
  ReadResult ReadCollection(TreeNode* node, std::string_view name);
  // Reads a list or collection and drops it; the nesting is followed without recursion.
  ReadResult SkipStructured(std::uint8_t code);
  void Enter();
  void Leave() { --depth_; }
  // Between two objects no text read is held any more.
  void DiscardBehind();
  [[noreturn]] void StopWithMessage(const ReadResult& unknown);
  // bytes as they stand when they are ASCII, else decoded from the form's code page.
  ReadResult AnsiText(std::string_view bytes);
  std::string DecodeAnsi(std::string_view bytes);
  void TakeRootCharset(std::string_view charset);
  // The number in decimal, held until the next one: each value read is stored before the next
  // is read.
  std::string_view Decimal(std::int64_t value);
  // Loads the class's properties into the catalogue unless this reading did already.
  void LoadClass(std::string_view className);
  // " (byte at, object ..., property ...)" for what is being read.
  std::string Where(std::size_t at) const;

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;  // the bytes there are to read now
  StreamFeed* feed_ = nullptr;
  std::string fileName_;
  ScanContext& context_;
  ComponentTree& tree_;
  const MessageSink& sink_;
  bool mayEndEarly_ = false;
  bool bytesAreTheFile_ = true;
  int depth_ = 0;
  int codePage_;
  std::optional<CodePage> decoder_;  // opened at the first ANSI string beyond ASCII
  bool decodedAnsi_ = false;
  bool reread_ = false;
  char* discardable_ = nullptr;
  std::size_t discarded_ = 0;
  bool rootPropertiesRead_ = false;  // from then on the stream is never read again
  // The object whose properties or children are being read, and the property: a view of the
  // stream, whose bytes stay until the next object, or of propertyDecoded_.
  const TreeNode* object_ = nullptr;
  std::string_view property_;
  std::string propertyDecoded_;
  char decimal_[24];
  // The classes loaded into the catalogue classesOf_, as the stream spells them.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>()(name);
    }
  };
  std::unordered_set<std::string, NameHash, std::equal_to<>> classesLoaded_;
  const TpropertyMasterList* classesOf_ = nullptr;
};

}  // namespace pw

#include "scan/binary_form_reader.h"

#include <bit>
#include <vector>

#include "platform/discard_pages.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/utf8.h"
#include "scan/form_code_page.h"
#include "scan/stream_feed.h"
#include "scan/stream_number.h"
#include "scan/value_code.h"

// Keeps a helper's locals out of the frames of the recursive steps.
#if defined(_MSC_VER)
#define PW_NOINLINE __declspec(noinline)
#else
#define PW_NOINLINE __attribute__((noinline))
#endif

namespace pw {

namespace {

bool IsStringCode(std::uint8_t code) {
  return code == kString || code == kLString || code == kWString || code == kUtf8String;
}

int IntegerSize(std::uint8_t code) {
  switch (code) {
    case kInt8:
      return 1;
    case kInt16:
      return 2;
    case kInt32:
      return 4;
    case kInt64:
      return 8;
    default:
      return 0;
  }
}

}  // namespace

std::string ReadResult::Message() const { return "~~~" + std::to_string(code) + "~~~ Unknown code"; }

BinaryFormReader::BinaryFormReader(std::string_view bytes, std::string fileName,
                                   ScanContext& context, ComponentTree& tree,
                                   const MessageSink& sink)
    : bytes_(bytes),
      end_(bytes.size()),
      fileName_(std::move(fileName)),
      context_(context),
      tree_(tree),
      sink_(sink),
      codePage_(FormCodePage(context.CodePage, {})) {}

void BinaryFormReader::SetFeed(StreamFeed* feed) {
  feed_ = feed;
  end_ = feed ? feed->Whole() : bytes_.size();
}

void BinaryFormReader::Read() {
  std::size_t signature = 0;
  if (feed_) {
    // The writer starts with the signature.
    try {
      Need(4);
    } catch (const EndOfData&) {
      if (mayEndEarly_) return;
      throw Error(Format("Unexpected end of form stream in %s", fileName_));
    }
  } else {
    signature = bytes_.find("TPF0");
  }
  if (signature == std::string_view::npos) {
    if (mayEndEarly_) return;
    // Text forms were told apart before: this file is neither kind.
    throw Error(Format("No 'TPF0' signature in %s; it is neither a binary nor a text form file",
                       fileName_));
  }
  if (context_.CodePage) decoder_.emplace(context_.CodePage);  // an unknown one fails here
  for (;;) {
    pos_ = signature + 4;
    depth_ = 0;
    object_ = nullptr;
    property_ = {};
    try {
      ReadObject(nullptr);
    } catch (const EndOfData& end) {
      if (!mayEndEarly_)
        throw Error(Format("Unexpected end of form stream in %s", fileName_) + Where(end.at));
    } catch (const ScanStopped&) {
      // The message has been shown; what was read stays.
    } catch (const CodePageChanged&) {
      continue;  // strings were read before the root's font named their code page
    }
    return;
  }
}

void BinaryFormReader::WaitFor(std::uint64_t count) {
  while (feed_ && !feed_->Finished()) {
    end_ = feed_->WaitBeyond(end_);
    if (count <= end_ - pos_) return;
  }
  if (feed_) {
    end_ = feed_->Whole();
    if (count <= end_ - pos_) return;
    if (std::exception_ptr failure = feed_->Failure()) std::rethrow_exception(failure);
    mayEndEarly_ = feed_->TextError().has_value();
  }
  throw EndOfData{pos_};
}

std::string BinaryFormReader::Where(std::size_t at) const {
  std::vector<std::string> parts;
  if (bytesAreTheFile_) parts.push_back("byte " + std::to_string(at));
  if (object_) {
    const ObjectData& data = object_->Data();
    // A name of a broken stream may hold any byte.
    parts.push_back(data.ObjName.empty() ? Format("object of class %s", Printable(data.ObjClass))
                                         : Format("object %s", Printable(data.ObjName)));
  }
  if (!property_.empty()) parts.push_back(Format("property %s", Printable(property_)));
  std::string where;
  for (const std::string& part : parts) where.append(where.empty() ? " (" : ", ").append(part);
  return where.empty() ? where : where + ")";
}

std::uint8_t BinaryFormReader::Peek() {
  Need(1);
  return static_cast<std::uint8_t>(bytes_[pos_]);
}

std::uint8_t BinaryFormReader::ReadByte() {
  std::uint8_t byte = Peek();
  ++pos_;
  return byte;
}

void BinaryFormReader::Skip(std::uint64_t count) {
  Need(count);
  pos_ += static_cast<std::size_t>(count);
}

std::uint64_t BinaryFormReader::ReadNumber(int byteCount) {
  Need(static_cast<std::uint64_t>(byteCount));
  std::uint64_t value = 0;
  for (int i = byteCount - 1; i >= 0; --i)
    value = (value << 8) | static_cast<std::uint8_t>(bytes_[pos_ + static_cast<std::size_t>(i)]);
  pos_ += static_cast<std::size_t>(byteCount);
  return value;
}

std::string_view BinaryFormReader::ReadShortString() {
  std::uint8_t length = ReadByte();
  Need(length);
  std::string_view text = bytes_.substr(pos_, length);
  pos_ += length;
  return text;
}

std::string_view BinaryFormReader::ReadName(std::string& decoded) {
  std::string_view bytes = ReadShortString();
  if (IsAscii(bytes) || IsValidUtf8(bytes)) return bytes;
  decoded = DecodeAnsi(bytes);
  return decoded;
}

ReadResult BinaryFormReader::AnsiText(std::string_view bytes) {
  if (IsAscii(bytes)) return ReadResult::View(bytes, vkQuoted);
  return ReadResult::Value(DecodeAnsi(bytes), vkQuoted);
}

std::string BinaryFormReader::DecodeAnsi(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  if (!decoder_) decoder_.emplace(codePage_);
  decodedAnsi_ = true;
  return decoder_->Decode(bytes);
}

void BinaryFormReader::TakeRootCharset(std::string_view charset) {
  int codePage = FormCodePage(context_.CodePage, charset);
  if (codePage == codePage_) return;
  codePage_ = codePage;
  context_.FormCodePage = codePage;
  decoder_.reset();
  // Read again once at most: a root that names its character set twice (edited by hand) reads
  // on in the one named last.
  if (decodedAnsi_ && !reread_) {
    reread_ = true;
    throw CodePageChanged{};
  }
}

std::string_view BinaryFormReader::Decimal(std::int64_t value) {
  // Digits from the last on: most values are small, and this is cheaper than a general
  // conversion.
  char* const end = decimal_ + sizeof decimal_;
  char* first = end;
  std::uint64_t rest =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (value < 0) *--first = '-';
  return {first, static_cast<std::size_t>(end - first)};
}

void BinaryFormReader::LoadClass(std::string_view className) {
  // Most objects are of a few classes: looking one up again cost more than reading it.
  if (classesOf_ && classesOf_ == context_.Catalogue.get() && classesLoaded_.contains(className))
    return;
  TpropertyMasterList& catalogue = context_.EnsureCatalogue();
  catalogue.LoadClassProps(className);
  if (&catalogue != classesOf_) {
    classesLoaded_.clear();
    classesOf_ = &catalogue;
  }
  classesLoaded_.emplace(className);
}

void BinaryFormReader::Enter() {
  if (++depth_ > kMaxNesting)
    throw Error(Format("Objects nested too deeply in %s", fileName_) + Where(pos_));
}

void BinaryFormReader::DiscardBehind() {
  constexpr std::size_t kStep = std::size_t{4} << 20;
  if (!discardable_ || !rootPropertiesRead_ || pos_ - discarded_ < kStep) return;
  DiscardPages(discardable_, bytes_.size(), discarded_, pos_);
  discarded_ = pos_;
}

void BinaryFormReader::StopWithMessage(const ReadResult& unknown) {
  // Nothing is read behind a code that is not known: it is the byte before the cursor.
  if (sink_) sink_(unknown.Message() + Where(pos_ - 1));
  throw ScanStopped{};
}

void BinaryFormReader::ReadObject(TreeNode* parent) {
  // Only the node stays in this frame while nested objects are read: the frames of deep
  // streams stay small.
  Enter();
  if (context_.Progress) {
    if (feed_)
      context_.Progress->Step(feed_->TextDone(), feed_->TextSize());
    else
      context_.Progress->Step(pos_, bytes_.size());
  }
  TreeNode* node = ReadObjectHeader(parent);
  // Properties up to a 0; then nested objects, each behind a 0, until two 0 in a row. The
  // second of those is left for the enclosing object.
  bool propertiesRead = false;
  for (;;) {
    if (Peek() != 0) {
      ReadProperty(node);
      continue;
    }
    if (!propertiesRead) tree_.Pack(node);
    propertiesRead = true;
    // The root's character set is known now, so the stream is not read again from its start.
    if (!parent) rootPropertiesRead_ = true;
    Need(2);
    std::uint8_t next = static_cast<std::uint8_t>(bytes_[pos_ + 1]);
    ++pos_;
    if (next == 0) break;
    DiscardBehind();
    ReadObject(node);
    object_ = node;
  }
  Leave();
}

PW_NOINLINE TreeNode* BinaryFormReader::ReadObjectHeader(TreeNode* parent) {
  std::uint8_t first = Peek();
  std::uint8_t flags = 0;
  if ((first & kFlagsMarker) == kFlagsMarker) {
    flags = first;
    ++pos_;
    if (first & kChildPosFlag) {
      std::uint8_t code = ReadByte();
      int size = IntegerSize(code);
      if (size == 0) StopWithMessage(ReadResult::Unknown(code));
      Skip(static_cast<std::uint64_t>(size));
    }
  }
  std::string decodedClass, decodedName;
  std::string_view className = ReadName(decodedClass);
  std::string_view objectName = ReadName(decodedName);
  ObjectData record(objectName, className, true);
  record.IsInherited = (flags & kInheritedFlag) != 0;
  record.IsInline = (flags & kInlineFlag) != 0;
  LoadClass(className);
  property_ = {};
  if (parent) {
    TreeNode* node = tree_.Add(parent, std::move(record));
    object_ = node;
    return node;
  }
  tree_.Clear();
  TreeNode* root = tree_.Add(nullptr, "Dialog", std::move(record));
  context_.FormClassName = className;
  context_.FormObjectName = objectName;
  context_.FormCodePage = codePage_;
  object_ = root;
  return root;
}

PW_NOINLINE void BinaryFormReader::ReadProperty(TreeNode* node) {
  std::string_view name = ReadName(propertyDecoded_);
  property_ = name;
  ReadResult result = ReadValue(node, name);
  if (result.IsUnknown()) StopWithMessage(result);
  if (result.IsValue()) {
    if (depth_ == 1 && IsCharsetProperty(name)) TakeRootCharset(result.Text());
    if (!name.empty()) Store(node->Data(), name, result);
  }
  property_ = {};
}

void BinaryFormReader::Store(ObjectData& record, std::string_view name, const ReadResult& value) {
  if (value.kind == vkBinary)
    SetBinary(record, name, value.Text());
  else
    SetProp(record, name, value.Text(), value.kind);
}

ReadResult BinaryFormReader::ReadValue(TreeNode* node, std::string_view& name) {
  std::uint8_t code = ReadByte();
  if (code == kList) {
    ReadResult items = ReadStringList(node, name);
    if (items.IsUnknown()) return items;
    std::string_view fullName = name;
    name = name.substr(0, name.find('.'));
    return ReadResult::View(fullName, vkStringList);
  }
  if (code == kCollection) return ReadCollection(node, name);
  return ReadScalar(code);
}

ReadResult BinaryFormReader::ReadStringList(TreeNode* node, std::string_view name) {
  ObjectData record(name, "TStrings", false);
  while (Peek() != 0) {
    std::uint8_t code = ReadByte();
    if (code == kList || code == kCollection) {
      ReadResult dropped = SkipStructured(code);
      if (dropped.IsUnknown()) return dropped;
      continue;
    }
    ReadResult item = ReadScalar(code);
    if (item.IsUnknown()) return item;
    if (!item.IsValue() || item.kind == vkBinary) continue;  // binary data has no line
    AddItem(record, item.Text());
    // Numbers and identifiers are written unquoted.
    if (!IsStringCode(code)) record.Props->SetObject(record.Props->Count() - 1, vkPlain);
  }
  ++pos_;
  // The node names the property in full, also where its record's name is cut.
  TreeNode* list = record.ObjName.size() == name.size()
                       ? tree_.Add(node, std::move(record))
                       : tree_.Add(node, "TStrings:" + std::string(name), std::move(record));
  tree_.Pack(list);
  return ReadResult::Nothing();
}

ReadResult BinaryFormReader::ReadCollection(TreeNode* node, std::string_view name) {
  Enter();
  TreeNode* collection = tree_.Add(node, ObjectData(name, "HeaderSections", false));
  std::string decoded;
  for (;;) {
    std::uint8_t marker = ReadByte();
    if (marker == kNull) break;
    if (int size = IntegerSize(marker); size > 0 && marker != kInt64) {
      Skip(static_cast<std::uint64_t>(size));  // the item's order value
      marker = ReadByte();
    }
    if (marker != kList) return ReadResult::Unknown(marker);
    ObjectData item(std::string_view(), "Section", false);
    while (Peek() != 0) {
      std::string_view propName = ReadName(decoded);
      ReadResult result = ReadValue(collection, propName);
      if (result.IsUnknown()) return result;
      if (result.IsValue() && !propName.empty()) Store(item, propName, result);
    }
    ++pos_;
    // Also an item without properties, so later items keep their indexes.
    tree_.Pack(tree_.Add(collection, std::move(item)));
  }
  Leave();
  return ReadResult::View(name, vkCollection);
}

ReadResult BinaryFormReader::SkipStructured(std::uint8_t code) {
  enum class Open : std::uint8_t { List, Collection, Item };
  std::vector<Open> open;
  auto start = [&](std::uint8_t valueCode) {
    if (valueCode == kList) {
      open.push_back(Open::List);
    } else if (valueCode == kCollection) {
      open.push_back(Open::Collection);
    } else {
      ReadResult scalar = ReadScalar(valueCode);
      if (scalar.IsUnknown()) return scalar;
    }
    return ReadResult::Nothing();
  };
  ReadResult result = start(code);
  while (!result.IsUnknown() && !open.empty()) {
    switch (open.back()) {
      case Open::List: {
        std::uint8_t next = ReadByte();
        if (next == kNull)
          open.pop_back();
        else
          result = start(next);
        break;
      }
      case Open::Collection: {
        std::uint8_t marker = ReadByte();
        if (marker == kNull) {
          open.pop_back();
          break;
        }
        if (int size = IntegerSize(marker); size > 0 && marker != kInt64) {
          Skip(static_cast<std::uint64_t>(size));
          marker = ReadByte();
        }
        if (marker != kList) return ReadResult::Unknown(marker);
        open.push_back(Open::Item);
        break;
      }
      case Open::Item:
        if (Peek() == kNull) {
          ++pos_;
          open.pop_back();
        } else {
          Skip(ReadByte());  // the item property's name
          result = start(ReadByte());
        }
        break;
    }
  }
  return result;
}

ReadResult BinaryFormReader::ReadScalar(std::uint8_t code) {
  switch (code) {
    case kInt8:
      return ReadResult::View(Decimal(static_cast<std::int8_t>(ReadNumber(1))), vkPlain);
    case kInt16:
      return ReadResult::View(Decimal(static_cast<std::int16_t>(ReadNumber(2))), vkPlain);
    case kInt32:
      return ReadResult::View(Decimal(static_cast<std::int32_t>(ReadNumber(4))), vkPlain);
    case kInt64:
      return ReadResult::View(Decimal(static_cast<std::int64_t>(ReadNumber(8))), vkPlain);
    case kExtended: {
      Need(10);
      double value = ExtendedToDouble(reinterpret_cast<const std::uint8_t*>(bytes_.data() + pos_));
      pos_ += 10;
      return ReadResult::Value(ShortestDecimal(value), vkPlain);
    }
    case kSingle:
      return ReadResult::Value(
          ShortestDecimal(std::bit_cast<float>(static_cast<std::uint32_t>(ReadNumber(4)))),
          vkPlain);
    case kDouble:
    case kDate:
      return ReadResult::Value(ShortestDecimal(std::bit_cast<double>(ReadNumber(8))), vkPlain);
    case kCurrency: {
      // A count of ten-thousandths.
      auto count = static_cast<std::int64_t>(ReadNumber(8));
      return ReadResult::Value(ShortestDecimal(static_cast<double>(count) / 10000.0), vkPlain);
    }
    case kString:
      return AnsiText(ReadShortString());
    case kIdent: {
      std::string decoded;
      std::string_view name = ReadName(decoded);
      if (decoded.empty()) return ReadResult::View(name, vkQuoted);
      return ReadResult::Value(std::move(decoded), vkQuoted);
    }
    case kLString:
    case kUtf8String: {
      std::uint64_t length = ReadNumber(4);
      Need(length);
      std::string_view bytes = bytes_.substr(pos_, static_cast<std::size_t>(length));
      pos_ += static_cast<std::size_t>(length);
      if (code == kLString) return AnsiText(bytes);
      if (IsValidUtf8(bytes)) return ReadResult::View(bytes, vkQuoted);
      return ReadResult::Value(ValidUtf8(bytes), vkQuoted);
    }
    case kWString: {
      std::uint64_t units = ReadNumber(4);
      Need(units * 2);
      std::string text;
      AppendUtf16LeAsUtf8(bytes_.substr(pos_, static_cast<std::size_t>(units * 2)), text);
      pos_ += static_cast<std::size_t>(units * 2);
      return ReadResult::Value(std::move(text), vkQuoted);
    }
    case kFalse:
      return ReadResult::View("False", vkPlain);
    case kTrue:
      return ReadResult::View("True", vkPlain);
    case kNil:
      return ReadResult::View("nil", vkPlain);
    case kSet: {
      std::string text = "[";
      std::string decoded;
      for (bool first = true;; first = false) {
        std::string_view member = ReadName(decoded);
        if (member.empty()) break;
        if (!first) text += ", ";
        text += member;
      }
      text += ']';
      return ReadResult::Value(std::move(text), vkPlain);
    }
    case kBinary: {
      std::uint64_t size = ReadNumber(4);
      Need(size);
      std::string_view bytes = bytes_.substr(pos_, static_cast<std::size_t>(size));
      pos_ += static_cast<std::size_t>(size);
      return ReadResult::View(bytes, vkBinary);
    }
    default:
      return ReadResult::Unknown(code);
  }
}

}  // namespace pw

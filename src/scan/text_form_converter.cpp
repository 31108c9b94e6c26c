#include "scan/text_form_converter.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/ansi.h"
#include "platform/code_page.h"
#include "platform/discard_pages.h"
#include "platform/utf8.h"
#include "scan/binary_form_reader.h"
#include "scan/form_code_page.h"
#include "scan/stream_feed.h"
#include "scan/text_form_lexer.h"
#include "scan/text_form_number.h"
#include "scan/value_code.h"

namespace pw {

namespace {

constexpr std::size_t kMaxShortString = 255;
// The reader is handed what is whole in pieces of about this size.
constexpr std::size_t kPublishStep = std::size_t{16} << 10;
// The text read is given back in steps of about this size.
constexpr std::size_t kGiveBackStep = std::size_t{1} << 20;

// Where the stream is written: a string that grows, or a block of fixed room that never
// moves.
class StreamOut {
 public:
  explicit StreamOut(std::string& grown) : grown_(&grown) {}
  StreamOut(char* block, std::size_t room) : data_(block), room_(room) {}

  // Room for n bytes at the end; written there, they count once Wrote(n).
  char* Room(std::size_t n) {
    if (n > room_ - size_) [[unlikely]]
      Grow(n);
    return data_ + size_;
  }
  void Wrote(std::size_t n) { size_ += n; }
  void Put(char c) {
    *Room(1) = c;
    ++size_;
  }
  void Put(std::string_view text) {
    if (text.empty()) return;  // its data may be null
    std::memcpy(Room(text.size()), text.data(), text.size());
    size_ += text.size();
  }
  std::size_t Size() const { return size_; }
  char* Data() const { return data_; }
  void CutTo(std::size_t size) { size_ = size; }
  // The string grown into, cut to what was written.
  void Close() {
    if (grown_) grown_->resize(size_);
  }

 private:
  void Grow(std::size_t n) {
    // A block is as large as the longest stream its text can give.
    if (!grown_) throw std::length_error("form stream past its bound");
    grown_->resize(std::max(size_ + n, grown_->size() * 2 + 64));
    data_ = grown_->data();
    room_ = grown_->size();
  }

  std::string* grown_ = nullptr;
  char* data_ = nullptr;
  std::size_t room_ = 0;
  std::size_t size_ = 0;
};

void AppendLength32(StreamOut& out, std::size_t length) {
  char* to = out.Room(4);
  for (int i = 0; i < 4; ++i) to[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  out.Wrote(4);
}

void PutInteger(StreamOut& out, std::int64_t value) {
  out.Wrote(WriteInteger(out.Room(kMaxIntegerBytes), value));
}

// Raised in the converter when the reader asked it to stop.
struct ConversionStopped {};

// Reads the text token by token and writes the stream as it goes. The stream is committed
// after every object header, property and object end; an error cuts it back to that point,
// so what the binary reader gets never ends inside a value. With a feed, what is committed
// is handed to the reader as it goes.
class TextFormConverter {
 public:
  TextFormConverter(std::string_view text, StreamOut& out, WorkProgress* progress)
      : lexer_(text), out_(out), progress_(progress) {}

  // The stream goes to feed's reader as it is written; the text, when given, is text's bytes,
  // whose pages go back as they are read.
  void FeedTo(StreamFeed* feed, char* discardableText) {
    feed_ = feed;
    discardable_ = discardableText;
  }

  void Convert(const std::string& fileName, std::optional<Error>& pendingError);
  // The value that the root's own properties give the font's character set.
  const std::string& RootCharset() const { return rootCharset_; }

 private:
  // An object whose end is still to come: where its message points, found before the text
  // there is given back.
  struct OpenObject {
    std::size_t keyword;
    Token name;
    int line = 0;  // 0 until found
    int column = 0;
    std::string nameText;
  };

  void Advance() { lexer_.Next(token_); }
  bool IsPunct(char c) const { return token_.kind == TokenKind::Punct && token_.punct == c; }
  bool AtEnd() const { return token_.kind == TokenKind::EndOfText; }
  bool Is(Keyword keyword) const { return token_.keyword == keyword; }
  bool IsObjectKeyword() const {
    return Is(Keyword::Object) || Is(Keyword::Inherited) || Is(Keyword::Inline);
  }
  bool CanStartValue() const;
  std::optional<std::int64_t> IntegerValue() const {
    if (lexer_.HasIntegerValue()) return lexer_.IntegerValue();
    return ParseTextInteger(lexer_.TextOf(token_));
  }
  void Commit() {
    committed_ = out_.Size();
    if (feed_ && committed_ - published_ >= kPublishStep) Publish();
  }
  void Publish();
  void GiveBackText(std::size_t keyword);
  [[noreturn]] void Fail(std::size_t offset, std::string message) const {
    throw TextFormSyntaxError{offset, std::move(message)};
  }
  [[noreturn]] void FailMissingEnd();

  void ConvertObject(int depth);
  std::int64_t ConvertPosition();  // "[n]" after a header or an item; -1 when absent
  void ConvertProperty(int depth);
  void ConvertValue(int depth);
  void ConvertIdent();
  // An identifier value, or the value code of one of the format's words.
  void PutName(Keyword keyword, std::string_view name);
  void ConvertString();
  void ConvertSet();
  void ConvertList(int depth);
  void ConvertCollection(int depth);
  void ConvertBinary();
  void WriteShort(std::string_view text, std::size_t offset);

  TextFormLexer lexer_;
  Token token_;
  StreamOut& out_;
  std::size_t committed_ = 0;
  std::string string_;  // reused for string values
  std::string rootCharset_;
  WorkProgress* progress_;
  StreamFeed* feed_ = nullptr;
  std::size_t published_ = 0;
  char* discardable_ = nullptr;
  std::size_t givenBack_ = 0;
  std::vector<OpenObject> open_;
  // Where the message of an error found in the text, not at a token, points.
  int failLine_ = 0;
  int failColumn_ = 0;
};

void TextFormConverter::Publish() {
  feed_->Publish(committed_, token_.start);
  published_ = committed_;
  if (feed_->StopRequested()) throw ConversionStopped{};
  if (progress_ && progress_->Cancelled()) throw WorkCancelled();
}

void TextFormConverter::GiveBackText(std::size_t keyword) {
  const std::size_t lineStart = lexer_.LineStart(keyword, std::size_t{64} << 10);
  if (lineStart == std::string_view::npos || lineStart <= givenBack_) return;
  // The objects still open may yet be named in a message: their places are found while
  // their text is there.
  // Counted on from one to the next: they lie in the order they were opened.
  std::size_t from = 0;
  int line = 0;
  for (OpenObject& object : open_) {
    if (object.line != 0 || object.keyword >= lineStart) continue;
    line = line ? lexer_.LineAfter(from, line, object.keyword) : lexer_.LineOf(object.keyword);
    from = object.keyword;
    object.line = line;
    object.column = lexer_.ColumnOf(object.keyword);
    object.nameText = lexer_.SymbolText(object.name);
  }
  lexer_.ForgetBefore(lineStart);
  DiscardPages(discardable_, lexer_.Size(), givenBack_, lineStart);
  givenBack_ = lineStart;
}

void TextFormConverter::FailMissingEnd() {
  OpenObject& object = open_.back();
  std::string name = object.line ? object.nameText : lexer_.SymbolText(object.name);
  failLine_ = object.line;
  failColumn_ = object.column;
  Fail(object.keyword, "missing 'end' of object " + name);
}

void TextFormConverter::Convert(const std::string& fileName, std::optional<Error>& pendingError) {
  pendingError.reset();
  out_.Put("TPF0");
  Commit();
  if (feed_) Publish();
  try {
    Advance();
    if (!IsObjectKeyword()) Fail(token_.start, "expected 'object', 'inherited' or 'inline'");
    ConvertObject(1);
    if (!AtEnd()) Fail(token_.start, "expected the end of the file");
  } catch (const TextFormSyntaxError& error) {
    out_.CutTo(committed_);
    const int line = failLine_ ? failLine_ : lexer_.LineOf(error.offset);
    const int column = failLine_ ? failColumn_ : lexer_.ColumnOf(error.offset);
    pendingError = Error(fileName + ":" + std::to_string(line) + ":" + std::to_string(column) +
                         ": " + error.message);
  }
}

// A short string holds 255 bytes; a name in another script may reach them in fewer characters.
void CheckShortLength(std::string_view text, std::size_t offset) {
  if (text.size() <= kMaxShortString) return;
  throw TextFormSyntaxError{offset, CharCount(text) > kMaxShortString
                                        ? "name longer than 255 characters"
                                        : "name longer than 255 bytes in UTF-8"};
}

void TextFormConverter::WriteShort(std::string_view text, std::size_t offset) {
  CheckShortLength(text, offset);
  char* to = out_.Room(1 + text.size());
  *to = static_cast<char>(text.size());
  if (!text.empty()) std::memcpy(to + 1, text.data(), text.size());
  out_.Wrote(1 + text.size());
}

void TextFormConverter::ConvertObject(int depth) {
  const Token keyword = token_;
  if (feed_) {
    if (discardable_ && keyword.start - givenBack_ >= kGiveBackStep) GiveBackText(keyword.start);
  } else if (progress_) {
    progress_->Step(keyword.start, lexer_.Size());
  }
  if (depth > kMaxNesting) Fail(keyword.start, "objects nested too deeply");
  std::uint8_t flags = 0;
  if (keyword.keyword == Keyword::Inherited) flags |= kInheritedFlag;
  if (keyword.keyword == Keyword::Inline) flags |= kInlineFlag;
  Advance();
  if (token_.kind != TokenKind::Symbol)
    Fail(token_.start, "expected a name after '" + AnsiLowerCase(lexer_.TextOf(keyword)) + "'");
  Token className = token_;
  Token objectName{};
  bool named = false;
  Advance();
  if (IsPunct(':')) {
    Advance();
    if (token_.kind != TokenKind::Symbol) Fail(token_.start, "expected a class name after ':'");
    objectName = className;
    named = true;
    className = token_;
    Advance();
  }
  std::int64_t position = ConvertPosition();
  if (position >= 0) flags |= kChildPosFlag;
  std::string_view classText = lexer_.TextOf(className);
  // A length byte from F0 on would read as a flags byte, so such a name gets one (no flags).
  if (flags || classText.size() >= kFlagsMarker) out_.Put(static_cast<char>(kFlagsMarker | flags));
  if (flags & kChildPosFlag) PutInteger(out_, position);
  WriteShort(classText, className.start);
  WriteShort(named ? lexer_.TextOf(objectName) : std::string_view(), objectName.start);
  Commit();

  open_.push_back({keyword.start, named ? objectName : className, 0, 0, {}});
  while (!Is(Keyword::End) && !IsObjectKeyword()) {
    if (AtEnd()) FailMissingEnd();
    if (token_.kind != TokenKind::Symbol)
      Fail(token_.start, "expected a property name, a nested object or 'end'");
    ConvertProperty(depth);
    Commit();
  }
  out_.Put(static_cast<char>(kNull));
  Commit();
  while (!Is(Keyword::End)) {
    if (AtEnd()) FailMissingEnd();
    if (!IsObjectKeyword()) Fail(token_.start, "expected a nested object or 'end'");
    ConvertObject(depth + 1);
  }
  out_.Put(static_cast<char>(kNull));
  Commit();
  open_.pop_back();
  Advance();
}

std::int64_t TextFormConverter::ConvertPosition() {
  if (!IsPunct('[')) return -1;
  Advance();
  if (token_.kind != TokenKind::Integer) Fail(token_.start, "expected an integer after '['");
  std::optional<std::int64_t> value = IntegerValue();
  if (!value) Fail(token_.start, "integer out of range");
  Advance();
  if (!IsPunct(']')) Fail(token_.start, "expected ']' after the position");
  Advance();
  return *value;
}

void TextFormConverter::ConvertProperty(int depth) {
  // The name goes straight into the stream; its length byte is set once it is whole.
  const std::size_t start = token_.start;
  const std::size_t lengthAt = out_.Size();
  out_.Put('\0');
  out_.Put(lexer_.TextOf(token_));
  // Mostly the '=' follows at once, and needs no token of its own.
  const bool equals = lexer_.TakePunct('=');
  if (!equals) {
    Advance();
    while (IsPunct('.')) {
      Advance();
      if (token_.kind != TokenKind::Symbol) Fail(token_.start, "expected a name after '.'");
      out_.Put('.');
      out_.Put(lexer_.TextOf(token_));
      Advance();
    }
  }
  std::size_t length = out_.Size() - lengthAt - 1;
  std::string_view name(out_.Data() + lengthAt + 1, length);
  CheckShortLength(name, start);
  out_.Data()[lengthAt] = static_cast<char>(length);
  if (!equals && !IsPunct('=')) Fail(token_.start, "expected '=' after the property name");
  // Most values are a number or a name, which need no token.
  if (const PlainValue plain = lexer_.TakePlainValue(); plain.kind != PlainValue::Kind::None) {
    if (depth == 1 && IsCharsetProperty(name))
      rootCharset_ = lexer_.Text().substr(plain.start, plain.end - plain.start);
    if (plain.kind == PlainValue::Kind::Integer)
      PutInteger(out_, plain.integer);
    else
      PutName(plain.keyword, lexer_.Text().substr(plain.start, plain.end - plain.start));
    Advance();
    return;
  }
  Advance();
  if (!CanStartValue()) Fail(token_.start, "expected a value after '='");
  // The root font's character set tells the code page of a text that is not UTF-8.
  if (depth == 1 && IsCharsetProperty(name) &&
      (token_.kind == TokenKind::Symbol || token_.kind == TokenKind::Integer))
    rootCharset_ = lexer_.TextOf(token_);
  ConvertValue(depth);
}

bool TextFormConverter::CanStartValue() const {
  switch (token_.kind) {
    case TokenKind::Symbol:
      // These words are reserved, so no identifier value is spelt so: the value is missing.
      return !Is(Keyword::End) && !IsObjectKeyword();
    case TokenKind::Integer:
    case TokenKind::Float:
    case TokenKind::String:
      return true;
    case TokenKind::Punct:
      return token_.punct == '[' || token_.punct == '(' || token_.punct == '<' ||
             token_.punct == '{';
    default:
      return false;
  }
}

void TextFormConverter::ConvertValue(int depth) {
  switch (token_.kind) {
    case TokenKind::Symbol:
      ConvertIdent();
      return;
    case TokenKind::String:
      ConvertString();
      return;
    case TokenKind::Integer: {
      std::optional<std::int64_t> value = IntegerValue();
      if (!value) Fail(token_.start, "integer out of range");
      PutInteger(out_, *value);
      Advance();
      return;
    }
    case TokenKind::Float: {
      std::string_view digits = lexer_.TextOf(token_);
      if (token_.floatType) digits.remove_suffix(1);
      std::string bytes;
      if (!AppendFloat(bytes, digits, token_.floatType)) Fail(token_.start, "number out of range");
      out_.Put(bytes);
      Advance();
      return;
    }
    default:
      break;
  }
  switch (token_.punct) {
    case '[':
      ConvertSet();
      return;
    case '(':
      ConvertList(depth);
      return;
    case '<':
      ConvertCollection(depth);
      return;
    default:
      ConvertBinary();
      return;
  }
}

void TextFormConverter::ConvertIdent() {
  PutName(token_.keyword, lexer_.TextOf(token_));
  Advance();
}

void TextFormConverter::PutName(Keyword keyword, std::string_view name) {
  // The designer's writer turns these four names into value codes of their own; Null is the
  // code 0, which the reader does not take as a value.
  switch (keyword) {
    case Keyword::True:
      out_.Put(static_cast<char>(kTrue));
      return;
    case Keyword::False:
      out_.Put(static_cast<char>(kFalse));
      return;
    case Keyword::Nil:
      out_.Put(static_cast<char>(kNil));
      return;
    case Keyword::Null:
      out_.Put(static_cast<char>(kNull));
      return;
    default:
      out_.Put(static_cast<char>(kIdent));
      WriteShort(name, token_.start);
  }
}

void TextFormConverter::ConvertString() {
  const std::size_t start = token_.start;
  lexer_.SwapStringText(string_);
  bool ascii = lexer_.StringIsAscii();
  Advance();
  while (IsPunct('+')) {
    Advance();
    if (token_.kind != TokenKind::String) Fail(token_.start, "expected a string after '+'");
    string_ += lexer_.StringText();
    ascii = ascii && lexer_.StringIsAscii();
    Advance();
  }
  if (string_.size() > std::numeric_limits<std::uint32_t>::max()) Fail(start, "string too long");
  // ASCII reads the same in every code page; anything else is stored as UTF-8.
  if (ascii && string_.size() <= kMaxShortString) {
    out_.Put(static_cast<char>(kString));
    out_.Put(static_cast<char>(string_.size()));
  } else {
    out_.Put(static_cast<char>(ascii ? kLString : kUtf8String));
    AppendLength32(out_, string_.size());
  }
  out_.Put(string_);
}

void TextFormConverter::ConvertSet() {
  const std::size_t open = token_.start;
  out_.Put(static_cast<char>(kSet));
  Advance();
  bool first = true;
  while (!(first && IsPunct(']'))) {
    if (AtEnd()) Fail(open, "unterminated set");
    std::string member;
    switch (token_.kind) {
      case TokenKind::Symbol:
        member = lexer_.SymbolText(token_);
        break;
      case TokenKind::Integer:
        member = lexer_.TextOf(token_);
        break;
      case TokenKind::String: {
        // A set of characters names its members by their codes.
        const std::string& chars = lexer_.StringText();
        if (!chars.empty() && CharCount(chars) == 1) {
          std::size_t i = 0;
          member = '#';
          member += std::to_string(static_cast<std::uint32_t>(DecodeUtf8(chars, i)));
          break;
        }
        [[fallthrough]];
      }
      default:
        Fail(token_.start, first ? "expected a set member or ']'" : "expected a set member");
    }
    WriteShort(member, token_.start);
    Advance();
    first = false;
    if (IsPunct(']')) break;
    if (AtEnd()) Fail(open, "unterminated set");
    if (!IsPunct(',')) Fail(token_.start, "expected ',' or ']'");
    Advance();
  }
  out_.Put(static_cast<char>(kNull));
  Advance();
}

void TextFormConverter::ConvertList(int depth) {
  const std::size_t open = token_.start;
  if (depth + 1 > kMaxNesting) Fail(open, "values nested too deeply");
  out_.Put(static_cast<char>(kList));
  Advance();
  while (!IsPunct(')')) {
    if (AtEnd()) Fail(open, "unterminated list");
    if (!CanStartValue()) Fail(token_.start, "expected a value or ')'");
    // Its code, 0, is the one that ends a list: the items after it would be read as
    // properties.
    if (Is(Keyword::Null)) Fail(token_.start, "Null cannot be a list item");
    ConvertValue(depth + 1);
  }
  out_.Put(static_cast<char>(kNull));
  Advance();
}

void TextFormConverter::ConvertCollection(int depth) {
  const std::size_t open = token_.start;
  if (depth + 1 > kMaxNesting) Fail(open, "values nested too deeply");
  out_.Put(static_cast<char>(kCollection));
  Advance();
  while (!IsPunct('>')) {
    if (AtEnd()) Fail(open, "unterminated collection");
    if (!Is(Keyword::Item)) Fail(token_.start, "expected 'item' or '>'");
    const std::size_t item = token_.start;
    Advance();
    // As in the designer's conversion, an order of -1 stands for none.
    std::int64_t order = ConvertPosition();
    if (order != -1) PutInteger(out_, order);
    out_.Put(static_cast<char>(kList));
    while (!Is(Keyword::End)) {
      if (AtEnd()) Fail(item, "missing 'end' of item");
      if (token_.kind != TokenKind::Symbol) Fail(token_.start, "expected a property name or 'end'");
      ConvertProperty(depth + 1);
    }
    out_.Put(static_cast<char>(kNull));
    Advance();
  }
  out_.Put(static_cast<char>(kNull));
  Advance();
}

void TextFormConverter::ConvertBinary() {
  const std::size_t open = token_.start;
  out_.Put(static_cast<char>(kBinary));
  std::string bytes;
  std::size_t after = lexer_.ReadHexData(token_.end, open, bytes);
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) Fail(open, "binary data too long");
  AppendLength32(out_, bytes.size());
  out_.Put(bytes);
  lexer_.SeekTo(after);
  Advance();
}

}  // namespace

std::string TextFormToBinary(std::string_view text, const std::string& fileName,
                             std::optional<Error>& pendingError, int codePage,
                             WorkProgress* progress) {
  auto convert = [&](std::string_view utf8, std::string* rootCharset) {
    std::string stream;
    StreamOut out(stream);
    out.Room(utf8.size() / 2 + 16);
    TextFormConverter converter(utf8, out, progress);
    converter.Convert(fileName, pendingError);
    out.Close();
    if (rootCharset) *rootCharset = converter.RootCharset();
    return stream;
  };
  if (IsUtf8TextForm(text)) return convert(text, nullptr);
  // The root font names the code page only once the text is read; a form in another code
  // page than the one first assumed is read again in its own.
  int assumed = FormCodePage(codePage, {});
  std::string utf8 = CodePage(assumed).Decode(text);
  std::string rootCharset;
  std::string stream = convert(utf8, &rootCharset);
  int named = FormCodePage(codePage, rootCharset);
  if (named == assumed) return stream;
  utf8 = CodePage(named).Decode(text);
  return convert(utf8, nullptr);
}

std::size_t TextFormStreamBound(std::size_t textSize) {
  // No token gives more than 5.5 bytes a byte of its text: a float "1." takes 11. The rest
  // of the stream is its signature.
  if (textSize > (std::numeric_limits<std::size_t>::max() - 64) / 6) return 0;
  return textSize * 6 + 64;
}

void TextFormToFeed(std::string_view text, const std::string& fileName, char* block,
                    std::size_t room, StreamFeed& feed, char* discardableText,
                    WorkProgress* cancel) {
  StreamOut out(block, room);
  std::optional<Error> pendingError;
  std::exception_ptr failure;
  try {
    TextFormConverter converter(text, out, cancel);
    converter.FeedTo(&feed, discardableText);
    converter.Convert(fileName, pendingError);
  } catch (const ConversionStopped&) {
    failure = std::make_exception_ptr(WorkCancelled());
  } catch (...) {
    failure = std::current_exception();
  }
  if (discardableText && !failure) DiscardPages(discardableText, text.size(), 0, text.size());
  feed.Finish(out.Size(), std::move(pendingError), failure);
}

}  // namespace pw

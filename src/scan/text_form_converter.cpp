#include "scan/text_form_converter.h"

#include <cstdint>
#include <limits>

#include "platform/ansi.h"
#include "platform/code_page.h"
#include "platform/utf8.h"
#include "scan/binary_form_reader.h"
#include "scan/form_code_page.h"
#include "scan/text_form_lexer.h"
#include "scan/text_form_number.h"
#include "scan/value_code.h"

namespace pw {

namespace {

constexpr std::size_t kMaxShortString = 255;

void AppendLength32(std::string& out, std::size_t length) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((length >> (8 * i)) & 0xFF);
}

// Reads the text token by token and writes the stream as it goes. The stream is committed
// after every object header, property and object end; an error cuts it back to that point,
// so what the binary reader gets never ends inside a value.
class TextFormConverter {
 public:
  TextFormConverter(std::string_view text, WorkProgress* progress)
      : lexer_(text), progress_(progress) {}

  std::string Convert(const std::string& fileName, std::optional<Error>& pendingError);
  // The value that the root's own properties give the font's character set.
  const std::string& RootCharset() const { return rootCharset_; }

 private:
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
  void Commit() { committed_ = out_.size(); }
  [[noreturn]] void Fail(std::size_t offset, std::string message) const {
    throw TextFormSyntaxError{offset, std::move(message)};
  }

  void ConvertObject(int depth);
  std::int64_t ConvertPosition();  // "[n]" after a header or an item; -1 when absent
  void ConvertProperty(int depth);
  void ConvertValue(int depth);
  void ConvertIdent();
  void ConvertString();
  void ConvertSet();
  void ConvertList(int depth);
  void ConvertCollection(int depth);
  void ConvertBinary();
  void WriteShort(std::string_view text, std::size_t offset);

  TextFormLexer lexer_;
  Token token_;
  std::string out_;
  std::size_t committed_ = 0;
  std::string string_;  // reused for string values
  std::string rootCharset_;
  WorkProgress* progress_;
};

std::string TextFormConverter::Convert(const std::string& fileName,
                                       std::optional<Error>& pendingError) {
  pendingError.reset();
  out_.reserve(lexer_.Size() / 2 + 16);
  out_ = "TPF0";
  Commit();
  try {
    Advance();
    if (!IsObjectKeyword()) Fail(token_.start, "expected 'object', 'inherited' or 'inline'");
    ConvertObject(1);
    if (!AtEnd()) Fail(token_.start, "expected the end of the file");
  } catch (const TextFormSyntaxError& error) {
    out_.resize(committed_);
    pendingError = Error(fileName + ":" + std::to_string(lexer_.LineOf(error.offset)) + ":" +
                         std::to_string(lexer_.ColumnOf(error.offset)) + ": " + error.message);
  }
  return std::move(out_);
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
  out_ += static_cast<char>(text.size());
  out_ += text;
}

void TextFormConverter::ConvertObject(int depth) {
  const Token keyword = token_;
  if (progress_) progress_->Step(keyword.start, lexer_.Size());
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
  if (flags || classText.size() >= kFlagsMarker) out_ += static_cast<char>(kFlagsMarker | flags);
  if (flags & kChildPosFlag) AppendInteger(out_, position);
  WriteShort(classText, className.start);
  WriteShort(named ? lexer_.TextOf(objectName) : std::string_view(), objectName.start);
  Commit();

  auto missingEnd = [&] {
    Fail(keyword.start,
         "missing 'end' of object " + lexer_.SymbolText(named ? objectName : className));
  };
  while (!Is(Keyword::End) && !IsObjectKeyword()) {
    if (AtEnd()) missingEnd();
    if (token_.kind != TokenKind::Symbol)
      Fail(token_.start, "expected a property name, a nested object or 'end'");
    ConvertProperty(depth);
    Commit();
  }
  out_ += static_cast<char>(kNull);
  Commit();
  while (!Is(Keyword::End)) {
    if (AtEnd()) missingEnd();
    if (!IsObjectKeyword()) Fail(token_.start, "expected a nested object or 'end'");
    ConvertObject(depth + 1);
  }
  out_ += static_cast<char>(kNull);
  Commit();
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
  const std::size_t lengthAt = out_.size();
  out_ += '\0';
  out_ += lexer_.TextOf(token_);
  // Mostly the '=' follows at once, and needs no token of its own.
  const bool equals = lexer_.TakePunct('=');
  if (!equals) {
    Advance();
    while (IsPunct('.')) {
      Advance();
      if (token_.kind != TokenKind::Symbol) Fail(token_.start, "expected a name after '.'");
      out_ += '.';
      out_ += lexer_.TextOf(token_);
      Advance();
    }
  }
  std::size_t length = out_.size() - lengthAt - 1;
  std::string_view name = std::string_view(out_).substr(lengthAt + 1, length);
  CheckShortLength(name, start);
  out_[lengthAt] = static_cast<char>(length);
  if (!equals && !IsPunct('=')) Fail(token_.start, "expected '=' after the property name");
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
      AppendInteger(out_, *value);
      Advance();
      return;
    }
    case TokenKind::Float: {
      std::string_view digits = lexer_.TextOf(token_);
      if (token_.floatType) digits.remove_suffix(1);
      if (!AppendFloat(out_, digits, token_.floatType)) Fail(token_.start, "number out of range");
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
  // The designer's writer turns these four names into value codes of their own; Null is the
  // code 0, which the reader does not take as a value.
  if (Is(Keyword::True)) {
    out_ += static_cast<char>(kTrue);
  } else if (Is(Keyword::False)) {
    out_ += static_cast<char>(kFalse);
  } else if (Is(Keyword::Nil)) {
    out_ += static_cast<char>(kNil);
  } else if (Is(Keyword::Null)) {
    out_ += static_cast<char>(kNull);
  } else {
    out_ += static_cast<char>(kIdent);
    WriteShort(lexer_.TextOf(token_), token_.start);
  }
  Advance();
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
    out_ += static_cast<char>(kString);
    out_ += static_cast<char>(string_.size());
  } else {
    out_ += static_cast<char>(ascii ? kLString : kUtf8String);
    AppendLength32(out_, string_.size());
  }
  out_ += string_;
}

void TextFormConverter::ConvertSet() {
  const std::size_t open = token_.start;
  out_ += static_cast<char>(kSet);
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
  out_ += static_cast<char>(kNull);
  Advance();
}

void TextFormConverter::ConvertList(int depth) {
  const std::size_t open = token_.start;
  if (depth + 1 > kMaxNesting) Fail(open, "values nested too deeply");
  out_ += static_cast<char>(kList);
  Advance();
  while (!IsPunct(')')) {
    if (AtEnd()) Fail(open, "unterminated list");
    if (!CanStartValue()) Fail(token_.start, "expected a value or ')'");
    // Its code, 0, is the one that ends a list: the items after it would be read as
    // properties.
    if (Is(Keyword::Null)) Fail(token_.start, "Null cannot be a list item");
    ConvertValue(depth + 1);
  }
  out_ += static_cast<char>(kNull);
  Advance();
}

void TextFormConverter::ConvertCollection(int depth) {
  const std::size_t open = token_.start;
  if (depth + 1 > kMaxNesting) Fail(open, "values nested too deeply");
  out_ += static_cast<char>(kCollection);
  Advance();
  while (!IsPunct('>')) {
    if (AtEnd()) Fail(open, "unterminated collection");
    if (!Is(Keyword::Item)) Fail(token_.start, "expected 'item' or '>'");
    const std::size_t item = token_.start;
    Advance();
    // As in the designer's conversion, an order of -1 stands for none.
    std::int64_t order = ConvertPosition();
    if (order != -1) AppendInteger(out_, order);
    out_ += static_cast<char>(kList);
    while (!Is(Keyword::End)) {
      if (AtEnd()) Fail(item, "missing 'end' of item");
      if (token_.kind != TokenKind::Symbol) Fail(token_.start, "expected a property name or 'end'");
      ConvertProperty(depth + 1);
    }
    out_ += static_cast<char>(kNull);
    Advance();
  }
  out_ += static_cast<char>(kNull);
  Advance();
}

void TextFormConverter::ConvertBinary() {
  const std::size_t open = token_.start;
  out_ += static_cast<char>(kBinary);
  std::size_t lengthAt = out_.size();
  out_.append(4, '\0');
  std::size_t data = out_.size();
  std::size_t after = lexer_.ReadHexData(token_.end, open, out_);
  std::size_t length = out_.size() - data;
  if (length > std::numeric_limits<std::uint32_t>::max()) Fail(open, "binary data too long");
  for (int i = 0; i < 4; ++i)
    out_[lengthAt + static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
  lexer_.SeekTo(after);
  Advance();
}

}  // namespace

std::string TextFormToBinary(std::string_view text, const std::string& fileName,
                             std::optional<Error>& pendingError, int codePage,
                             WorkProgress* progress) {
  if (IsUtf8TextForm(text))
    return TextFormConverter(text, progress).Convert(fileName, pendingError);
  // The root font names the code page only once the text is read; a form in another code
  // page than the one first assumed is read again in its own.
  int assumed = FormCodePage(codePage, {});
  std::string utf8 = CodePage(assumed).Decode(text);
  TextFormConverter converter(utf8, progress);
  std::string stream = converter.Convert(fileName, pendingError);
  int named = FormCodePage(codePage, converter.RootCharset());
  if (named == assumed) return stream;
  utf8 = CodePage(named).Decode(text);
  return TextFormConverter(utf8, progress).Convert(fileName, pendingError);
}

}  // namespace pw

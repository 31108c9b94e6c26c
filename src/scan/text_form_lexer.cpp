#include "scan/text_form_lexer.h"

#include <cstring>

#include "platform/ansi.h"

namespace pw {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t kReplacement = 0xFFFD;  // stands for invalid UTF-8; Windows-1252 lacks it

unsigned char ByteOf(char c) { return static_cast<unsigned char>(c); }

// Blanks are the control characters and the space, as the designer's parser takes them; a
// 0 byte is no blank but a stray character.
bool IsBlank(char c) { return ByteOf(c) != 0 && ByteOf(c) <= ' '; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiNameChar(char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '_'; }

bool SameWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if ((text[i] | 0x20) != word[i]) return false;  // word is in lower case
  return true;
}

Keyword KeywordOf(std::string_view name) {
  static constexpr struct {
    std::string_view word;
    Keyword keyword;
  } kWords[] = {{"object", Keyword::Object}, {"inherited", Keyword::Inherited},
                {"inline", Keyword::Inline}, {"end", Keyword::End},
                {"item", Keyword::Item},     {"true", Keyword::True},
                {"false", Keyword::False},   {"nil", Keyword::Nil},
                {"null", Keyword::Null}};
  if (name.size() < 3 || name.size() > 9) return Keyword::None;
  for (const auto& w : kWords)
    if (SameWord(name, w.word)) return w.keyword;
  return Keyword::None;
}
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The letters of Windows-1252 above 127 (names may hold them, as in "btnÖffnen").
bool IsAnsiLetter(unsigned char b) {
  constexpr std::string_view kLettersBelowC0 = "\x83\x8A\x8C\x8E\x9A\x9C\x9E\x9F\xAA\xB5\xBA";
  if (b < 0xC0) return kLettersBelowC0.find(static_cast<char>(b)) != std::string_view::npos;
  return b != 0xD7 && b != 0xF7;
}

bool IsPunct(char c) {
  constexpr std::string_view kPunct = "=:.,[]()<>{}+";
  return c != 0 && kPunct.find(c) != std::string_view::npos;
}

// One UTF-8 sequence at s[i]; an invalid one gives kReplacement and moves past its first
// byte only, so the rest is read again.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  unsigned char lead = ByteOf(s[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length = lead >= 0xF0 && lead <= 0xF4   ? 4
               : lead >= 0xE0 && lead <= 0xEF ? 3
               : lead >= 0xC2 && lead <= 0xDF ? 2
                                              : 0;
  char32_t cp = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
  if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    unsigned char next = ByteOf(s[i + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3Fu);
  }
  static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += static_cast<std::size_t>(length);
  return cp;
}

}  // namespace

bool IsUtf8TextForm(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) return true;
  bool high = false;
  std::size_t i = 0;
  // Eight bytes at a time: plain ASCII forms are the common case.
  for (; i + 8 <= text.size() && !high; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    high = (word & 0x8080808080808080ULL) != 0;
  }
  for (; i < text.size() && !high; ++i) high = ByteOf(text[i]) > 127;
  return high && IsValidUtf8(text);
}

TextFormLexer::TextFormLexer(std::string_view text) : text_(text), utf8_(IsUtf8TextForm(text)) {
  if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) begin_ = kByteOrderMark.size();
  pos_ = begin_;
}

void TextFormLexer::Fail(std::size_t offset, std::string message) const {
  throw TextFormSyntaxError{offset, std::move(message)};
}

char32_t TextFormLexer::CharAt(std::size_t& offset) const {
  if (utf8_) return DecodeUtf8(text_, offset);
  return Win1252ToCodePoint(text_[offset++]);
}

bool TextFormLexer::IsNameStart(std::size_t offset, std::size_t* length) const {
  if (offset >= text_.size()) return false;
  char c = text_[offset];
  *length = 1;
  if (IsAsciiLetter(c) || c == '_') return true;
  if (ByteOf(c) < 0x80) return false;
  if (!utf8_) return IsAnsiLetter(ByteOf(c));
  std::size_t next = offset;
  char32_t cp = DecodeUtf8(text_, next);
  *length = next - offset;
  return cp != kReplacement && IsAnsiLetter(ByteOf(CodePointToWin1252(cp)));
}

void TextFormLexer::SkipBlanks() {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

Token TextFormLexer::Next() {
  SkipBlanks();
  Token token;
  token.start = pos_;
  if (pos_ >= text_.size()) {
    token.end = pos_;
    return token;
  }
  char c = text_[pos_];
  std::size_t length = 0;
  if (IsAsciiLetter(c) || c == '_') return ReadSymbol(pos_);
  if (ByteOf(c) >= 0x80 && IsNameStart(pos_, &length)) return ReadSymbol(pos_);
  if (IsDigit(c) || c == '-' || c == '$') return ReadNumber(pos_);
  if (c == '\'' || c == '#') return ReadString(pos_);
  if (IsPunct(c)) {
    token.kind = TokenKind::Punct;
    token.punct = c;
    token.end = ++pos_;
    return token;
  }
  token.kind = TokenKind::Invalid;
  std::size_t next = pos_;
  CharAt(next);
  token.end = pos_ = next;
  return token;
}

Token TextFormLexer::ReadSymbol(std::size_t start) {
  std::size_t p = start;
  std::size_t length = 0;
  bool dotted = false;
  for (;;) {
    for (;;) {
      while (p < text_.size() && IsAsciiNameChar(text_[p])) ++p;
      if (p < text_.size() && ByteOf(text_[p]) >= 0x80 && IsNameStart(p, &length)) {
        p += length;
        continue;
      }
      break;
    }
    // A point directly followed by a name continues the name.
    if (p + 1 < text_.size() && text_[p] == '.' && IsNameStart(p + 1, &length)) {
      ++p;
      dotted = true;
      continue;
    }
    break;
  }
  pos_ = p;
  Token token;
  token.kind = TokenKind::Symbol;
  token.start = start;
  token.end = p;
  if (!dotted) token.keyword = KeywordOf(text_.substr(start, p - start));
  return token;
}

Token TextFormLexer::ReadNumber(std::size_t start) {
  std::size_t p = start;
  std::size_t n = text_.size();
  Token token;
  token.kind = TokenKind::Integer;
  token.start = start;
  if (text_[p] == '$') {
    ++p;
    std::size_t digits = p;
    while (p < n && HexValue(text_[p]) >= 0) ++p;
    if (p == digits) Fail(p, "expected a hexadecimal digit after '$'");
  } else {
    if (text_[p] == '-') {
      ++p;
      if (p >= n || !IsDigit(text_[p])) Fail(p, "expected a digit after '-'");
    }
    while (p < n && IsDigit(text_[p])) ++p;
    if (p < n && text_[p] == '.') {
      token.kind = TokenKind::Float;
      ++p;
      while (p < n && IsDigit(text_[p])) ++p;
    }
    if (p < n && (text_[p] == 'e' || text_[p] == 'E')) {
      token.kind = TokenKind::Float;
      ++p;
      if (p < n && (text_[p] == '+' || text_[p] == '-')) ++p;
      if (p >= n || !IsDigit(text_[p])) Fail(p, "expected a digit in the exponent");
      while (p < n && IsDigit(text_[p])) ++p;
    }
    if (p < n) {
      char suffix = static_cast<char>(text_[p] | 0x20);
      if (suffix == 's' || suffix == 'c' || suffix == 'd') {
        token.kind = TokenKind::Float;
        token.floatType = suffix;
        ++p;
      }
    }
  }
  std::size_t length = 0;
  if (p < n && (IsNameStart(p, &length) || IsDigit(text_[p]) || text_[p] == '.'))
    Fail(start, "invalid number");
  token.end = pos_ = p;
  return token;
}

void TextFormLexer::AddChar(char32_t cp) {
  if (fits_) {
    char b = CodePointToWin1252(cp);
    if (b != '?' || cp == U'?') {
      ansi_ += b;
      return;
    }
    fits_ = false;
    for (char c : ansi_) chars_ += Win1252ToCodePoint(c);
  }
  chars_ += cp;
}

std::u32string TextFormLexer::CodePoints() const {
  if (!fits_) return chars_;
  std::u32string chars;
  for (char c : ansi_) chars += Win1252ToCodePoint(c);
  return chars;
}

Token TextFormLexer::ReadString(std::size_t start) {
  ansi_.clear();
  chars_.clear();
  fits_ = true;
  std::size_t p = start;
  std::size_t n = text_.size();
  for (;;) {
    if (p < n && text_[p] == '\'') {
      std::size_t quote = p++;
      for (;;) {
        if (p >= n || text_[p] == '\r' || text_[p] == '\n') Fail(quote, "unterminated string");
        char c = text_[p];
        if (c == '\'') {
          ++p;
          if (p < n && text_[p] == '\'') {
            AddChar(U'\'');
            ++p;
            continue;
          }
          break;
        }
        if (ByteOf(c) < 0x80 && fits_) {
          ansi_ += c;
          ++p;
          continue;
        }
        AddChar(CharAt(p));
      }
    } else if (p < n && text_[p] == '#') {
      std::size_t hash = p++;
      bool hex = p < n && text_[p] == '$';
      if (hex) ++p;
      std::size_t digits = p;
      char32_t code = 0;
      bool tooLarge = false;
      for (; p < n; ++p) {
        int digit = hex ? HexValue(text_[p]) : IsDigit(text_[p]) ? text_[p] - '0' : -1;
        if (digit < 0) break;
        if (!tooLarge) code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        if (code > 0x10FFFF) tooLarge = true;
      }
      if (p == digits) Fail(p, "expected a character code after '#'");
      if (tooLarge) Fail(hash, "character code out of range");
      AddChar(code);
    } else {
      break;
    }
  }
  pos_ = p;
  Token token;
  token.kind = TokenKind::String;
  token.start = start;
  token.end = p;
  return token;
}

std::size_t TextFormLexer::ReadHexData(std::size_t start, std::size_t openBrace, std::string& out) {
  std::size_t p = start;
  int high = -1;
  for (;;) {
    while (p < text_.size() && IsBlank(text_[p])) ++p;
    if (p >= text_.size()) Fail(openBrace, "unterminated binary data");
    char c = text_[p];
    if (c == '}') {
      if (high >= 0) Fail(p, "expected an even number of hexadecimal digits");
      return p + 1;
    }
    int digit = HexValue(c);
    if (digit < 0) Fail(p, "expected a hexadecimal digit or '}'");
    if (high < 0) {
      high = digit;
    } else {
      out += static_cast<char>(high * 16 + digit);
      high = -1;
    }
    ++p;
  }
}

std::string_view TextFormLexer::SymbolView(const Token& token, std::string& buffer) const {
  std::string_view raw = TextOf(token);
  if (!utf8_) return raw;
  bool ascii = true;
  for (char c : raw) ascii = ascii && ByteOf(c) < 0x80;
  if (ascii) return raw;
  buffer = Utf8ToWin1252(raw);
  return buffer;
}

int TextFormLexer::LineOf(std::size_t offset) const {
  int line = 1;
  for (std::size_t i = begin_; i < offset && i < text_.size(); ++i) {
    if (text_[i] == '\n') {
      ++line;
    } else if (text_[i] == '\r') {
      ++line;
      if (i + 1 < offset && text_[i + 1] == '\n') ++i;
    }
  }
  return line;
}

int TextFormLexer::ColumnOf(std::size_t offset) const {
  if (offset > text_.size()) offset = text_.size();
  std::size_t lineStart = offset;
  while (lineStart > begin_ && text_[lineStart - 1] != '\n' && text_[lineStart - 1] != '\r')
    --lineStart;
  int column = 1;
  for (std::size_t i = lineStart; i < offset; ++i)
    if (!utf8_ || (ByteOf(text_[i]) & 0xC0) != 0x80) ++column;
  return column;
}

}  // namespace pw

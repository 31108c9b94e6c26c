#include "scan/text_form_lexer.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/unicode_chars.h"
#include "platform/utf8.h"

namespace pw {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

unsigned char ByteOf(char c) { return static_cast<unsigned char>(c); }

// Blanks are the control characters and the space, as the designer's parser takes them; a
// 0 byte is no blank but a stray character.
bool IsBlank(char c) { return ByteOf(c) != 0 && ByteOf(c) <= ' '; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters of a kind, found by table: names make up most of a form's text.
class CharTable {
 public:
  explicit constexpr CharTable(std::string_view chars) {
    for (char c : chars) is_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool operator()(char c) const { return is_[static_cast<unsigned char>(c)]; }

 private:
  bool is_[256] = {};
};
constexpr CharTable kNameChars("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
constexpr CharTable kPunct("=:.,[]()<>{}+");
bool IsAsciiNameChar(char c) { return kNameChars(c); }

bool SameWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if ((text[i] | 0x20) != word[i]) return false;  // word is in lower case
  return true;
}

Keyword KeywordOf(std::string_view name) {
  // By first letter and length, so that most names are told apart by one comparison.
  const auto is = [&](std::string_view word, Keyword keyword) {
    return SameWord(name, word) ? keyword : Keyword::None;
  };
  switch (name.size() < 3 || name.size() > 9 ? 0 : name[0] | 0x20) {
    case 'o':
      return is("object", Keyword::Object);
    case 'i':
      if (name.size() == 9) return is("inherited", Keyword::Inherited);
      return name.size() == 6 ? is("inline", Keyword::Inline) : is("item", Keyword::Item);
    case 'e':
      return is("end", Keyword::End);
    case 't':
      return is("true", Keyword::True);
    case 'f':
      return is("false", Keyword::False);
    case 'n':
      return name.size() == 3 ? is("nil", Keyword::Nil) : is("null", Keyword::Null);
    default:
      return Keyword::None;
  }
}
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsPunct(char c) { return kPunct(c); }

#if defined(__SSE2__)
// Which of 16 bytes lie in [low, low + count), one bit each.
unsigned InRange(__m128i bytes, char low, int count) {
  // Shifted so that the range starts at the lowest signed byte: one signed comparison.
  const __m128i shifted = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(-128 - low)));
  return static_cast<unsigned>(_mm_movemask_epi8(
      _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + count)))));
}
#endif

// The end of the run of ASCII name characters from p on. Names are most of a form's text:
// sixteen bytes are looked at in one step.
std::size_t NameCharsEnd(const char* data, std::size_t p, std::size_t n) {
#if defined(__SSE2__)
  for (; n - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
    const unsigned name = InRange(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 26) |
                          InRange(bytes, '0', 10) |
                          static_cast<unsigned>(
                              _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'))));
    if (const unsigned stop = ~name & 0xFFFF)
      return p + static_cast<std::size_t>(std::countr_zero(stop));
  }
#endif
  while (p < n && IsAsciiNameChar(data[p])) ++p;
  return p;
}

// The end of the run of plain ASCII inside a quoted string from p on: up to a quote, a line
// break or a byte from 0x80 on.
std::size_t PlainStringEnd(const char* data, std::size_t p, std::size_t n) {
#if defined(__SSE2__)
  for (; n - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
    const __m128i stop = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\'')),
                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))),
        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    // A byte from 0x80 on has its sign bit, which movemask takes.
    if (const unsigned at = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(stop, bytes))))
      return p + static_cast<std::size_t>(std::countr_zero(at));
  }
#endif
  while (p < n && ByteOf(data[p]) < 0x80 && data[p] != '\'' && data[p] != '\r' && data[p] != '\n')
    ++p;
  return p;
}

}  // namespace

bool IsUtf8TextForm(std::string_view text) {
  return text.substr(0, kByteOrderMark.size()) == kByteOrderMark || IsValidUtf8(text);
}

TextFormLexer::TextFormLexer(std::string_view text) : text_(text) {
  if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) begin_ = kByteOrderMark.size();
  pos_ = kept_ = begin_;
}

void TextFormLexer::Fail(std::size_t offset, std::string message) const {
  throw TextFormSyntaxError{offset, std::move(message)};
}

char32_t TextFormLexer::CharAt(std::size_t& offset) const {
  char32_t cp = DecodeUtf8(text_, offset);
  return cp == kInvalidChar ? kReplacementChar : cp;
}

bool TextFormLexer::IsNameStart(std::size_t offset, std::size_t* length) const {
  if (offset >= text_.size()) return false;
  char c = text_[offset];
  *length = 1;
  if (IsAsciiLetter(c) || c == '_') return true;
  if (ByteOf(c) < 0x80) return false;
  // Names may be written in any script ("Buttonあい").
  std::size_t next = offset;
  char32_t cp = DecodeUtf8(text_, next);
  *length = next - offset;
  return cp != kInvalidChar && IsLetterOrDigitChar(cp);
}

void TextFormLexer::SkipBlanks() {
  // Eight bytes at a time: the first byte above a space or 0 ends the blanks. Below it the
  // tests below are exact (a carry or borrow only runs towards higher bytes).
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    const char* data = text_.data();
    for (std::uint64_t word; pos_ + 8 <= text_.size(); pos_ += 8) {
      std::memcpy(&word, data + pos_, sizeof word);
      const std::uint64_t aboveSpace = (word + kOnes * (0x7F - ' ')) | word;
      const std::uint64_t zero = (word - kOnes) & ~word;
      if (const std::uint64_t stop = (aboveSpace | zero) & kHighBits) {
        pos_ += static_cast<std::size_t>(std::countr_zero(stop)) / 8;
        return;
      }
    }
  }
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

bool TextFormLexer::TakePunct(char c) {
  SkipBlanks();
  if (pos_ >= text_.size() || text_[pos_] != c) return false;
  ++pos_;
  return true;
}

PlainValue TextFormLexer::TakePlainValue() {
  SkipBlanks();
  PlainValue value;
  const char* data = text_.data();
  const std::size_t n = text_.size();
  std::size_t p = pos_;
  if (p >= n) return value;
  // What may follow: the end, or an ASCII character that continues no name and no number.
  const auto endsHere = [&](std::size_t at, bool name) {
    return at == n || (ByteOf(data[at]) < 0x80 && data[at] != '.' &&
                       (name || !IsAsciiNameChar(data[at])));
  };
  if (IsAsciiLetter(data[p]) || data[p] == '_') {
    p = NameCharsEnd(data, p, n);
    if (!endsHere(p, true) || p - pos_ > 255) return value;
    value.keyword = KeywordOf(text_.substr(pos_, p - pos_));
    switch (value.keyword) {
      case Keyword::Object:
      case Keyword::Inherited:
      case Keyword::Inline:
      case Keyword::End:
        return value;
      default:
        break;
    }
    value.kind = PlainValue::Kind::Name;
  } else {
    const bool negative = data[p] == '-';
    if (negative) ++p;
    const std::size_t digits = p;
    std::uint64_t number = 0;
    while (p < n && p - digits < 18 && IsDigit(data[p]))
      number = number * 10 + static_cast<unsigned>(data[p++] - '0');
    if (p == digits || !endsHere(p, false)) return value;
    value.kind = PlainValue::Kind::Integer;
    value.integer =
        negative ? -static_cast<std::int64_t>(number) : static_cast<std::int64_t>(number);
  }
  value.start = pos_;
  value.end = pos_ = p;
  return value;
}

void TextFormLexer::Next(Token& token) {
  SkipBlanks();
  token = Token{};
  token.start = pos_;
  if (pos_ >= text_.size()) {
    token.end = pos_;
    return;
  }
  char c = text_[pos_];
  std::size_t length = 0;
  if (IsAsciiNameChar(c) && !IsDigit(c)) {
    ReadSymbol(pos_, token);
    return;
  }
  if (ByteOf(c) >= 0x80 && IsNameStart(pos_, &length)) {
    ReadSymbol(pos_, token);
    return;
  }
  if (IsDigit(c) || c == '-' || c == '$') {
    ReadNumber(pos_, token);
    return;
  }
  if (c == '\'' || c == '#') {
    ReadString(pos_, token);
    return;
  }
  if (IsPunct(c)) {
    token.kind = TokenKind::Punct;
    token.punct = c;
    token.end = ++pos_;
    return;
  }
  token.kind = TokenKind::Invalid;
  std::size_t next = pos_;
  CharAt(next);
  token.end = pos_ = next;
}

void TextFormLexer::ReadSymbol(std::size_t start, Token& token) {
  const char* data = text_.data();
  const std::size_t n = text_.size();
  std::size_t p = start;
  std::size_t length = 0;
  bool dotted = false;
  for (;;) {
    p = NameCharsEnd(data, p, n);
    if (p >= n) break;
    if (ByteOf(data[p]) >= 0x80) {
      if (IsNameStart(p, &length)) {
        p += length;
        continue;
      }
      break;
    }
    // A point directly followed by a name continues the name.
    if (data[p] == '.' && IsNameStart(p + 1, &length)) {
      ++p;
      dotted = true;
      continue;
    }
    break;
  }
  pos_ = p;
  token.kind = TokenKind::Symbol;
  token.start = start;
  token.end = p;
  if (!dotted) token.keyword = KeywordOf(text_.substr(start, p - start));
}

void TextFormLexer::ReadNumber(std::size_t start, Token& token) {
  // Most numbers are a few decimal digits followed by a blank: taken here in one pass.
  const char* data = text_.data();
  const std::size_t n = text_.size();
  std::size_t p = start;
  std::uint64_t value = 0;
  while (p < n && p - start < 18 && IsDigit(data[p]))
    value = value * 10 + static_cast<unsigned>(data[p++] - '0');
  if (p > start &&
      (p == n || (ByteOf(data[p]) < 0x80 && !IsAsciiNameChar(data[p]) && data[p] != '.'))) {
    token.kind = TokenKind::Integer;
    token.start = start;
    token.end = pos_ = p;
    integer_ = static_cast<std::int64_t>(value);
    integerKnown_ = true;
    return;
  }
  ReadNumberInFull(start, token);
}

void TextFormLexer::ReadNumberInFull(std::size_t start, Token& token) {
  std::size_t p = start;
  std::size_t n = text_.size();
  token.kind = TokenKind::Integer;
  token.start = start;
  integerKnown_ = false;
  if (text_[p] == '$') {
    ++p;
    std::size_t digits = p;
    while (p < n && HexValue(text_[p]) >= 0) ++p;
    if (p == digits) Fail(p, "expected a hexadecimal digit after '$'");
  } else {
    const bool negative = text_[p] == '-';
    if (negative) {
      ++p;
      if (p >= n || !IsDigit(text_[p])) Fail(p, "expected a digit after '-'");
    }
    const std::size_t digits = p;
    std::uint64_t value = 0;
    for (; p < n && IsDigit(text_[p]); ++p)
      value = value * 10 + static_cast<unsigned>(text_[p] - '0');
    // Eighteen digits cannot overflow; longer ones are checked by ParseTextInteger.
    if (p - digits <= 18) {
      integer_ = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
      integerKnown_ = true;
    }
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
  if (token.kind != TokenKind::Integer) integerKnown_ = false;
  token.end = pos_ = p;
}

void TextFormLexer::AddChar(char32_t cp) {
  if (cp >= 0x80) ascii_ = false;
  AppendUtf8(string_, cp);
}

void TextFormLexer::ReadString(std::size_t start, Token& token) {
  string_.clear();
  ascii_ = true;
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
        if (ByteOf(c) < 0x80) {
          // A run of plain ASCII is appended at once.
          std::size_t run = PlainStringEnd(text_.data(), p + 1, n);
          string_.append(text_.data() + p, run - p);
          p = run;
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
  token.kind = TokenKind::String;
  token.start = start;
  token.end = p;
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

int TextFormLexer::LineOf(std::size_t offset) const {
  return LineAfter(kept_, keptLine_, offset);
}

int TextFormLexer::LineAfter(std::size_t from, int line, std::size_t offset) const {
  // A line break is a CR, an LF, or a CR and LF together; from never splits a CR and LF.
  offset = std::min(offset, text_.size());
  if (offset <= from) return line;
  const auto* data = reinterpret_cast<const unsigned char*>(text_.data());
  std::size_t breaks = data[from] == '\r' || data[from] == '\n';
  std::size_t i = from + 1;
  // In blocks whose count fits a byte, so that the compiler counts many bytes at once.
  constexpr std::size_t kBlock = 128;
  for (; offset - i >= kBlock; i += kBlock) {
    unsigned char count = 0;
    for (std::size_t j = i; j < i + kBlock; ++j)
      count += static_cast<unsigned char>((data[j] == '\r') |
                                          ((data[j] == '\n') & (data[j - 1] != '\r')));
    breaks += count;
  }
  for (; i < offset; ++i)
    breaks += (data[i] == '\r') | ((data[i] == '\n') & (data[i - 1] != '\r'));
  return line + static_cast<int>(breaks);
}

int TextFormLexer::ColumnOf(std::size_t offset) const {
  if (offset > text_.size()) offset = text_.size();
  std::size_t lineStart = offset;
  while (lineStart > kept_ && text_[lineStart - 1] != '\n' && text_[lineStart - 1] != '\r')
    --lineStart;
  int column = 1;
  for (std::size_t i = lineStart; i < offset; ++i)
    if ((ByteOf(text_[i]) & 0xC0) != 0x80) ++column;
  return column;
}

std::size_t TextFormLexer::LineStart(std::size_t offset, std::size_t limit) const {
  const std::size_t stop = offset - kept_ > limit ? offset - limit : kept_;
  for (std::size_t p = offset; p > stop; --p)
    if (text_[p - 1] == '\n' || text_[p - 1] == '\r') return p;
  return stop == kept_ ? kept_ : std::string_view::npos;
}

void TextFormLexer::ForgetBefore(std::size_t lineStart) {
  if (lineStart <= kept_) return;
  keptLine_ = LineOf(lineStart);
  kept_ = lineStart;
}

}  // namespace pw

#include "platform/ansi.h"

#include <algorithm>

#include "platform/unicode_chars.h"
#include "platform/utf8.h"

namespace pw {

namespace {

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Maps each character of s by map, ASCII without decoding. An invalid sequence is copied as
// it stands.
template <typename AsciiMap, typename CharMap>
void MapChars(std::string& s, AsciiMap ascii, CharMap map) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (Byte(s[i]) < 0x80) {
      s[i] = ascii(s[i]);
      ++i;
      continue;
    }
    std::size_t start = i;
    char32_t cp = DecodeUtf8(s, i);
    if (cp == kInvalidChar) continue;
    char32_t mapped = map(cp);
    if (mapped == cp) continue;
    out.clear();
    AppendUtf8(out, mapped);
    s.replace(start, i - start, out);  // the same length: the mapping keeps it
  }
}

// The next character of s at i, upper-cased; an invalid byte stands for itself.
char32_t NextUpper(std::string_view s, std::size_t& i) {
  char c = s[i];
  if (Byte(c) < 0x80) {
    ++i;
    return static_cast<char32_t>(Byte(AsciiUpper(c)));
  }
  std::size_t start = i;
  char32_t cp = DecodeUtf8(s, i);
  if (cp == kInvalidChar) {
    i = start + 1;
    return 0x110000 + Byte(c);  // orders after every character
  }
  return UpperChar(cp);
}

}  // namespace

void AnsiUpperCaseInPlace(std::string& s) { MapChars(s, AsciiUpper, UpperChar); }

std::string AnsiUpperCase(std::string_view s) {
  std::string out(s);
  AnsiUpperCaseInPlace(out);
  return out;
}

std::string AnsiLowerCase(std::string_view s) {
  std::string out(s);
  MapChars(out, AsciiLower, LowerChar);
  return out;
}

bool AnsiSameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AnsiCompareText(a, b) == 0;
}

int AnsiCompareText(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (Byte(a[i]) < 0x80 && Byte(b[j]) < 0x80) {
      char x = AsciiUpper(a[i++]);
      char y = AsciiUpper(b[j++]);
      if (x != y) return Byte(x) < Byte(y) ? -1 : 1;
      continue;
    }
    char32_t x = NextUpper(a, i);
    char32_t y = NextUpper(b, j);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i == a.size() && j == b.size()) return 0;
  return i == a.size() ? -1 : 1;
}

std::string UpperAZ(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

}  // namespace pw

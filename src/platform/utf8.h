#pragma once
// UTF-8, the encoding of every core text: decoding, encoding, checking and counting characters.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace pw {

// Stands for what could not be decoded.
constexpr char32_t kReplacementChar = 0xFFFD;
// What DecodeUtf8 gives for an invalid sequence.
constexpr char32_t kInvalidChar = 0xFFFFFFFF;

void AppendUtf8(std::string& out, char32_t cp);

// Decodes one sequence at s[i] and moves i past it. An invalid sequence (a stray continuation
// byte, a bad lead byte, a cut or overlong sequence, a surrogate, a code beyond U+10FFFF) gives
// kInvalidChar; it is passed over up to the first byte that cannot continue it, so an ASCII
// byte behind it is always read again.
char32_t DecodeUtf8(std::string_view s, std::size_t& i);

// Eight bytes at a time: most texts are plain ASCII.
// Inline: the reader asks it of nearly every name and text.
inline bool IsAscii(std::string_view s) {
  std::size_t i = 0;
  // A unit of megabytes is checked before it is written: 32 bytes a step, one test each.
  for (; i + 32 <= s.size(); i += 32) {
    std::uint64_t words[4];
    std::memcpy(words, s.data() + i, sizeof words);
    if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) return false;
  }
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, sizeof word);
    if (word & 0x8080808080808080ULL) return false;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}
bool IsValidUtf8(std::string_view s);
// s with each invalid sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view s);

// Little-endian UTF-16 code units (two bytes each) as UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf16LeAsUtf8(std::string_view bytes, std::string& out);
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);

// Characters are code points: a character above U+FFFF counts once.
std::size_t CharCount(std::string_view s);
// The first n characters of s.
std::string_view FirstChars(std::string_view s, std::size_t n);

}  // namespace pw

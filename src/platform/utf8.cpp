#include "platform/utf8.h"

#include <cstdint>
#include <cstring>

namespace pw {

namespace {

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
bool IsContinuation(char c) { return (Byte(c) & 0xC0) == 0x80; }

void AppendUnitsAsUtf8(std::string& out, char32_t unit, char32_t next, bool hasNext,
                       bool& pairUsed) {
  pairUsed = false;
  if (unit >= 0xD800 && unit <= 0xDBFF && hasNext && next >= 0xDC00 && next <= 0xDFFF) {
    AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
    pairUsed = true;
  } else if (unit >= 0xD800 && unit <= 0xDFFF) {
    AppendUtf8(out, kReplacementChar);
  } else {
    AppendUtf8(out, unit);
  }
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  unsigned char lead = Byte(s[i++]);
  if (lead < 0x80) return lead;
  int length;
  char32_t cp;
  if (lead >= 0xC0 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF7) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return kInvalidChar;
  }
  for (int k = 1; k < length; ++k) {
    if (i >= s.size() || !IsContinuation(s[i])) return kInvalidChar;
    cp = (cp << 6) | (Byte(s[i++]) & 0x3F);
  }
  static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalidChar;
  return cp;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // Texts are mostly ASCII: 32 bytes at a time while they are.
    if (i + 32 <= s.size()) {
      std::uint64_t words[4];
      std::memcpy(words, s.data() + i, sizeof words);
      if (!((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL)) {
        i += 32;
        continue;
      }
    }
    if (i + 8 <= s.size()) {
      std::uint64_t word;
      std::memcpy(&word, s.data() + i, sizeof word);
      if (!(word & 0x8080808080808080ULL)) {
        i += 8;
        continue;
      }
    }
    if (Byte(s[i]) < 0x80) {
      ++i;
      continue;
    }
    if (DecodeUtf8(s, i) == kInvalidChar) return false;
  }
  return true;
}

std::string ValidUtf8(std::string_view s) {
  if (IsValidUtf8(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t start = i;
    char32_t cp = DecodeUtf8(s, i);
    if (cp == kInvalidChar)
      AppendUtf8(out, kReplacementChar);
    else
      out.append(s.substr(start, i - start));
  }
  return out;
}

void AppendUtf16LeAsUtf8(std::string_view bytes, std::string& out) {
  const std::size_t units = bytes.size() / 2;
  auto unitAt = [&](std::size_t k) {
    return static_cast<char32_t>(Byte(bytes[2 * k]) | (Byte(bytes[2 * k + 1]) << 8));
  };
  out.reserve(out.size() + units * 3);
  for (std::size_t k = 0; k < units; ++k) {
    char32_t unit = unitAt(k);
    if (unit < 0x80) {
      out += static_cast<char>(unit);
      continue;
    }
    bool hasNext = k + 1 < units;
    bool pairUsed;
    AppendUnitsAsUtf8(out, unit, hasNext ? unitAt(k + 1) : 0, hasNext, pairUsed);
    if (pairUsed) ++k;
  }
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size() * 3);
  for (std::size_t k = 0; k < s.size(); ++k) {
    bool hasNext = k + 1 < s.size();
    bool pairUsed;
    AppendUnitsAsUtf8(out, s[k], hasNext ? s[k + 1] : 0, hasNext, pairUsed);
    if (pairUsed) ++k;
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t cp = DecodeUtf8(s, i);
    if (cp == kInvalidChar) cp = kReplacementChar;
    if (cp > 0xFFFF) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::size_t CharCount(std::string_view s) {
  std::size_t count = 0;
  for (char c : s) count += IsContinuation(c) ? 0 : 1;
  return count;
}

std::string_view FirstChars(std::string_view s, std::size_t n) {
  if (s.size() <= n) return s;  // no more characters than bytes
  std::size_t i = 0;
  for (std::size_t seen = 0; i < s.size(); ++i) {
    if (IsContinuation(s[i])) continue;
    if (seen++ == n) break;
  }
  return s.substr(0, i);
}

}  // namespace pw

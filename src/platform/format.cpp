#include "platform/format.h"

#include <cstdio>

namespace pw {

std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c != '%' || i + 1 >= pattern.size()) {
      out += c;
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // Optional width and precision, as in %2.2d.
    std::size_t j = i + 1;
    int width = 0, precision = -1;
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') width = width * 10 + (pattern[j++] - '0');
    if (j < pattern.size() && pattern[j] == '.') {
      precision = 0;
      ++j;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9')
        precision = precision * 10 + (pattern[j++] - '0');
    }
    if (j >= pattern.size() || (pattern[j] != 's' && pattern[j] != 'd') || next >= args.size()) {
      out += c;
      continue;
    }
    std::string piece;
    const FormatArg& arg = args[next++];
    if (pattern[j] == 's') {
      if (const auto* s = std::get_if<std::string_view>(&arg)) piece.assign(*s);
    } else if (const auto* n = std::get_if<long long>(&arg)) {
      long long v = *n;
      std::string digits = std::to_string(v < 0 ? -(v + 1) + 1ULL : static_cast<unsigned long long>(v));
      if (precision > 0 && static_cast<int>(digits.size()) < precision)
        digits.insert(0, precision - digits.size(), '0');
      piece = (v < 0 ? "-" : "") + digits;
    }
    if (static_cast<int>(piece.size()) < width) piece.insert(0, width - piece.size(), ' ');
    out += piece;
    i = j;
  }
  return out;
}

std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

}  // namespace pw

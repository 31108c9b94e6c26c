#include "platform/format.h"

#include <cstdio>
#include <cstring>

namespace pw {

namespace {

// Patterns of %s and %% alone, with an argument for each %s, are filled in one step: most
// generated lines are. False, with nothing appended, for any other.
bool AppendTexts(std::string& out, std::string_view pattern, const FormatArg* args,
                 std::size_t count) {
  std::size_t size = 0;
  std::size_t used = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      ++size;
      continue;
    }
    if (i + 1 >= pattern.size()) return false;
    if (pattern[++i] == '%') {
      ++size;
      continue;
    }
    if (pattern[i] != 's' || used >= count) return false;
    const auto* text = std::get_if<std::string_view>(&args[used++]);
    if (!text) return false;
    size += text->size();
  }
  const std::size_t start = out.size();
  out.resize(start + size);
  char* at = out.data() + start;
  used = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      *at++ = pattern[i];
    } else if (pattern[++i] == '%') {
      *at++ = '%';
    } else {
      std::string_view text = std::get<std::string_view>(args[used++]);
      if (!text.empty()) std::memcpy(at, text.data(), text.size());
      at += text.size();
    }
  }
  return true;
}

}  // namespace

void AppendFormatted(std::string& out, std::string_view pattern, const FormatArg* args,
                     std::size_t count) {
  if (AppendTexts(out, pattern, args, count)) return;
  std::size_t room = pattern.size();
  for (std::size_t a = 0; a < count; ++a)
    if (const auto* s = std::get_if<std::string_view>(&args[a])) room += s->size();
  out.reserve(out.size() + room + 8);
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < pattern.size()) {
    std::size_t percent = pattern.find('%', i);
    if (percent == std::string_view::npos) percent = pattern.size();
    out.append(pattern, i, percent - i);
    i = percent;
    if (i >= pattern.size()) break;
    if (i + 1 >= pattern.size()) {
      out += '%';
      break;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      i += 2;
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
    if (j >= pattern.size() || (pattern[j] != 's' && pattern[j] != 'd') || next >= count) {
      out += '%';
      ++i;
      continue;
    }
    const FormatArg& arg = args[next++];
    i = j + 1;
    if (pattern[j] == 's' && width == 0) {
      if (const auto* s = std::get_if<std::string_view>(&arg)) out += *s;
      continue;
    }
    std::string piece;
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
  }
}

std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args) {
  std::string out;
  AppendFormatted(out, pattern, args.data(), args.size());
  return out;
}

std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

}  // namespace pw

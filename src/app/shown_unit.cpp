#include "app/shown_unit.h"

#include <algorithm>
#include <string_view>

#include "platform/ansi.h"

namespace pw {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool HasHighByte(const std::string& line) {
  return std::any_of(line.begin(), line.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The line and paragraph separators would break a line in two in a text widget; the
// replacement character takes as many bytes.
void ReplaceSeparators(std::string& line) {
  for (std::string_view separator : {"\xE2\x80\xA8", "\xE2\x80\xA9"})
    for (std::size_t at = line.find(separator); at != std::string::npos;
         at = line.find(separator, at + 3))
      line.replace(at, 3, "\xEF\xBF\xBD");
}

}  // namespace

ShownUnit ShowUnit(const std::vector<std::string>& lines) {
  ShownUnit shown;
  shown.byteOrderMark = !lines.empty() && lines.front().starts_with(kByteOrderMark);
  bool anyHigh = false;
  bool allValid = true;
  for (const std::string& line : lines) {
    if (!HasHighByte(line)) continue;
    anyHigh = true;
    if (!IsValidUtf8(line)) {
      allValid = false;
      break;
    }
  }
  shown.utf8 = shown.byteOrderMark || (anyHigh && allValid);
  shown.lines.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (i == 0 && shown.byteOrderMark) line.remove_prefix(kByteOrderMark.size());
    if (shown.utf8 && IsValidUtf8(line)) {
      shown.lines.emplace_back(line);
      ReplaceSeparators(shown.lines.back());
    } else {
      shown.lines.push_back(Win1252ToUtf8(line));
    }
  }
  return shown;
}

}  // namespace pw

#include "app/shown_unit.h"

#include <string_view>

#include "platform/utf8.h"

namespace pw {

namespace {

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
  shown.lines.reserve(lines.size());
  for (const std::string& line : lines) {
    if (IsAscii(line)) {
      shown.lines.push_back(line);
      continue;
    }
    shown.lines.push_back(ValidUtf8(line));
    ReplaceSeparators(shown.lines.back());
  }
  return shown;
}

}  // namespace pw

#include "app/qt/qt_text.h"

#include "platform/text_file.h"

namespace pw {

QString LinesToQt(const std::vector<std::string>& lines) {
  std::string joined;
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  joined.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  return ToQt(joined);
}

std::vector<std::string> LinesFromQt(const QString& text) { return SplitLines(FromQt(text)); }

}  // namespace pw

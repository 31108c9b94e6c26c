#include "platform/text_file.h"

#include "platform/error.h"
#include "platform/file_system.h"

namespace pw {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      ++i;
      if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string out;
  out.reserve(size);
  for (const std::string& line : lines) out.append(line).append("\r\n");
  return out;
}

std::string ReadFileBytes(const FileSystem& files, const std::string& path) {
  std::optional<std::string> bytes = files.ReadAll(path);
  if (!bytes) throw CannotOpenFile(path);
  return std::move(*bytes);
}

std::vector<std::string> ReadTextLines(const FileSystem& files, const std::string& path) {
  std::string bytes = ReadFileBytes(files, path);
  return ReadingFile(path, [&] { return SplitLines(bytes); });
}

void WriteTextLines(FileSystem& files, const std::string& path,
                    const std::vector<std::string>& lines) {
  if (!files.WriteReplacing(path, JoinLinesCrLf(lines))) throw CannotCreateFile(path);
}

}  // namespace pw

#include "platform/text_file.h"

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/utf8.h"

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

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string DecodeText(std::string_view bytes, int ansiCodePage, TextEncoding* encoding) {
  TextEncoding found;
  std::string text;
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    found.kind = TextEncoding::Utf8WithBom;
    text = ValidUtf8(bytes.substr(kByteOrderMark.size()));
  } else if (IsAscii(bytes)) {
    text = bytes;
  } else if (IsValidUtf8(bytes)) {
    found.kind = TextEncoding::Utf8;
    text = bytes;
  } else {
    found = {TextEncoding::Ansi, ansiCodePage};
    text = CodePage(ansiCodePage).Decode(bytes);
  }
  if (encoding) *encoding = found;
  return text;
}

std::string EncodeText(std::string_view text, const TextEncoding& encoding) {
  switch (encoding.kind) {
    case TextEncoding::Utf8:
      return std::string(text);
    case TextEncoding::Ansi:
      if (std::optional<std::string> bytes = CodePage(encoding.codePage).Encode(text))
        return *bytes;
      break;
    case TextEncoding::Ascii:
      if (IsAscii(text)) return std::string(text);
      break;
    case TextEncoding::Utf8WithBom:
      break;
  }
  std::string out(kByteOrderMark);
  out += text;
  return out;
}

std::string ReadFileBytes(const FileSystem& files, const std::string& path) {
  std::optional<std::string> bytes = files.ReadAll(path);
  if (!bytes) throw CannotOpenFile(path);
  return std::move(*bytes);
}

std::vector<std::string> ReadTextLines(const FileSystem& files, const std::string& path,
                                       int ansiCodePage, TextEncoding* encoding) {
  std::string bytes = ReadFileBytes(files, path);
  return ReadingFile(path, [&] { return SplitLines(DecodeText(bytes, ansiCodePage, encoding)); });
}

void WriteTextLines(FileSystem& files, const std::string& path,
                    const std::vector<std::string>& lines, const TextEncoding& encoding) {
  // Text that needs no conversion is written as joined, not copied once more.
  std::string text = JoinLinesCrLf(lines);
  const bool asJoined = encoding.kind == TextEncoding::Utf8 ||
                        (encoding.kind == TextEncoding::Ascii && IsAscii(text));
  if (!asJoined) text = EncodeText(text, encoding);
  if (WriteResult written = files.WriteReplacing(path, text); !written)
    throw CannotCreateFile(path, written.why);
}

}  // namespace pw

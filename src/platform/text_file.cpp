/*
 * Turns a file's bytes into lines of text and back, detecting the encoding on the way in and
 * applying a given one on the way out. Reading passes through ReadFileBytes, DecodeText and
 * SplitLines; writing joins the lines, encodes them and replaces the file. The decoders share
 * DecodeAlone, which needs no code page; DecodeText turns to the ANSI code page when it gives
 * nothing. The TextEncoding a read reports has the form a write takes.
 */
#include "platform/text_file.h"

#include <cstring>
#include <optional>

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/utf8.h"

namespace pw {

// LF, CR LF and a lone CR each end a line: "a\r\n\rb" gives "a", "" and "b". A break at the very
// end adds no empty line, and empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  const char* at = text.data();
  const char* const end = at + text.size();
  // Lines end mostly in LF: counted first, the list is made once at its size.
  std::size_t breaks = 0;
  for (const char* lf = at; lf < end; ++lf, ++breaks) {
    lf = static_cast<const char*>(std::memchr(lf, '\n', static_cast<std::size_t>(end - lf)));
    if (!lf) break;
  }
  // One more than the LFs, for a last line without a break. Lone CRs are not counted, so with them
  // the list may still grow.
  lines.reserve(breaks + 1);
  while (at < end) {
    const char* lf =
        static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    const char* stop = lf ? lf : end;
    if (const char* cr =
            static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(stop - at)))) {
      lines.emplace_back(at, static_cast<std::size_t>(cr - at));
      at = cr + 1;
      if (at < end && *at == '\n') ++at;
      continue;
    }
    lines.emplace_back(at, static_cast<std::size_t>(stop - at));
    at = lf ? lf + 1 : end;
  }
  return lines;
}

// The last line gets its break too, so SplitLines returns the same lines as long as none holds a
// CR or LF.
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

// The text of bytes where no code page decides it, taken over from owned where it is the same;
// nullopt, owned left as it is, where bytes are in a code page.
std::optional<std::string> DecodeAlone(std::string_view bytes, std::string* owned,
                                       TextEncoding& found) {
  // Moving owned out may invalidate bytes, which can be a view of it, so this is called only in
  // return statements.
  auto same = [&] { return owned ? std::move(*owned) : std::string(bytes); };
  // Tested first, because the mark is itself valid UTF-8 and would otherwise stay in the text.
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    found.kind = TextEncoding::Utf8WithBom;
    return ValidUtf8(bytes.substr(kByteOrderMark.size()));
  }
  if (IsAscii(bytes)) return same();
  if (IsValidUtf8(bytes)) {
    found.kind = TextEncoding::Utf8;
    return same();
  }
  return std::nullopt;
}

std::string Decode(std::string_view bytes, std::string* owned, int ansiCodePage,
                   TextEncoding* encoding) {
  TextEncoding found;
  std::optional<std::string> text = DecodeAlone(bytes, owned, found);
  if (!text) {
    found = {TextEncoding::Ansi, ansiCodePage};
    // bytes can still be read here: DecodeAlone moves owned away only when it returns a text.
    text = CodePage(ansiCodePage).Decode(bytes);
  }
  if (encoding) *encoding = found;
  return std::move(*text);
}

}  // namespace

std::string DecodeText(std::string_view bytes, int ansiCodePage, TextEncoding* encoding) {
  return Decode(bytes, nullptr, ansiCodePage, encoding);
}

std::string DecodeText(std::string&& bytes, int ansiCodePage, TextEncoding* encoding) {
  std::string owned = std::move(bytes);
  return Decode(owned, &owned, ansiCodePage, encoding);
}

// On nullopt both bytes and encoding are unchanged; on success bytes may have been moved from.
std::optional<std::string> DecodeTextWithoutCodePage(std::string& bytes, TextEncoding* encoding) {
  TextEncoding found;
  std::optional<std::string> text = DecodeAlone(bytes, &bytes, found);
  if (text && encoding) *encoding = found;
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
  // Text the code page or ASCII cannot hold ends up here as well, and the mark lets DecodeAlone
  // recognise it as UTF-8.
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
  // The callable moves bytes away, so it can deliver the text only once.
  return ReadingFile(
      path, [&] { return SplitLines(DecodeText(std::move(bytes), ansiCodePage, encoding)); });
}

void WriteTextLines(FileSystem& files, const std::string& path,
                    const std::vector<std::string>& lines, const TextEncoding& encoding) {
  // Text that needs no conversion is written as joined, not copied once more.
  std::string text = JoinLinesCrLf(lines);
  // Must match the cases in which EncodeText returns its text unchanged.
  const bool asJoined = encoding.kind == TextEncoding::Utf8 ||
                        (encoding.kind == TextEncoding::Ascii && IsAscii(text));
  if (!asJoined) text = EncodeText(text, encoding);
  if (WriteResult written = files.WriteReplacing(path, text); !written)
    throw CannotCreateFile(path, written.why);
}

}  // namespace pw

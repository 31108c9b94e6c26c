#pragma once
// Text files as lines: a CR, an LF or a CR LF each end a line; written with CR LF. The lines
// are UTF-8; the file keeps its own encoding.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace pw {

std::vector<std::string> SplitLines(std::string_view text);
std::string JoinLinesCrLf(const std::vector<std::string>& lines);  // every line ends in CR LF

// How a file's bytes hold its text.
struct TextEncoding {
  enum Kind { Ascii, Utf8, Utf8WithBom, Ansi };
  Kind kind = Ascii;
  int codePage = 0;  // for Ansi
};

// A byte order mark or valid UTF-8 mean UTF-8; anything else is text in ansiCodePage.
std::string DecodeText(std::string_view bytes, int ansiCodePage, TextEncoding* encoding = nullptr);
// The same, taking the bytes over as the text where they need no conversion.
std::string DecodeText(std::string&& bytes, int ansiCodePage, TextEncoding* encoding = nullptr);
// DecodeText where its text does not depend on the code page, the bytes taken over where they
// need no conversion; nullopt, the bytes left as they are, where it does.
std::optional<std::string> DecodeTextWithoutCodePage(std::string& bytes,
                                                     TextEncoding* encoding = nullptr);
// The bytes for text in encoding. A text beyond ASCII in an ASCII file, or one that the code
// page cannot hold, becomes UTF-8 behind a byte order mark, which Unicode compilers read as
// UTF-8 (without one, Delphi takes a file for the system's code page).
std::string EncodeText(std::string_view text, const TextEncoding& encoding);

// Raises "Cannot open file %s".
std::string ReadFileBytes(const FileSystem& files, const std::string& path);
std::vector<std::string> ReadTextLines(const FileSystem& files, const std::string& path,
                                       int ansiCodePage = 1252, TextEncoding* encoding = nullptr);
// Replaces path whole; raises "Cannot create file %s" and leaves an earlier file intact.
void WriteTextLines(FileSystem& files, const std::string& path,
                    const std::vector<std::string>& lines, const TextEncoding& encoding = {});

}  // namespace pw

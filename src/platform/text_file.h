#pragma once
// Text files as lines: a CR, an LF or a CR LF each end a line; written with CR LF.

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace pw {

std::vector<std::string> SplitLines(std::string_view text);
std::string JoinLinesCrLf(const std::vector<std::string>& lines);  // every line ends in CR LF

// Raises "Cannot open file %s".
std::string ReadFileBytes(const FileSystem& files, const std::string& path);
std::vector<std::string> ReadTextLines(const FileSystem& files, const std::string& path);
// Replaces path whole; raises "Cannot create file %s" and leaves an earlier file intact.
void WriteTextLines(FileSystem& files, const std::string& path,
                    const std::vector<std::string>& lines);

}  // namespace pw

#pragma once
// The unified diff of two texts, as diff -u writes it and patch applies it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// The text's lines, each with its line feed (the last one may have none); a carriage return
// belongs to its line, so a changed line end is a changed line, and patch gives back the new
// text byte for byte.
std::vector<std::string_view> SplitKeepingLineFeeds(std::string_view text);

// Empty when the texts are equal.
std::string UnifiedDiff(std::string_view oldName, std::string_view newName,
                        std::string_view oldText, std::string_view newText,
                        std::size_t context = 3);

}  // namespace pw

#pragma once
// Find in a list of UTF-8 lines: forwards or backwards from a position, wrapping around, with
// or without regard to case (Windows-1252 letters fold as in the rest of the program), and
// optionally for whole words only (a word being what a Pascal identifier may hold).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

struct FindOptions {
  bool matchCase = false;
  bool wholeWord = false;
};

// A line index and a byte offset in that line.
struct TextPosition {
  std::size_t line = 0;
  std::size_t column = 0;
  friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

struct TextMatch {
  TextPosition at;
  std::size_t length = 0;
  friend bool operator==(const TextMatch&, const TextMatch&) = default;
};

class TextFinder {
 public:
  TextFinder(std::string_view needle, FindOptions options);

  // Forwards: the first match that starts at from or later. Backwards: the last match that
  // starts before from. Either wraps around the end once; nullopt when there is none at all.
  std::optional<TextMatch> Find(const std::vector<std::string_view>& lines, TextPosition from,
                                bool forward) const;
  std::size_t Count(const std::vector<std::string_view>& lines) const;
  // The matches' starts in one line, in order.
  std::vector<std::size_t> MatchesIn(std::string_view line) const;

 private:
  std::string needle_;
  FindOptions options_;
};

// Case folding for the search: the letters of every script, as the comparisons ignoring case
// fold them, keeping each character's length in bytes, so offsets into the folded text are
// offsets into the original.
std::string FoldCaseUtf8(std::string_view utf8);

}  // namespace pw

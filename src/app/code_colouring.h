#pragma once
// The syntax colours of an Object Pascal unit, line by line: keywords, strings, comments,
// compiler directives and numbers, from the tokens generation reads the unit by. A comment,
// directive or string may go on over several lines.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generate/pascal_tokenizer.h"

namespace pw {

enum class CodeColour : std::uint8_t { Keyword, String, Comment, Directive, Number };

// Byte offsets into the line's text.
struct ColourSpan {
  std::uint32_t start;
  std::uint32_t length;
  CodeColour colour;
  friend bool operator==(const ColourSpan&, const ColourSpan&) = default;
};

// Appends the spans of one line to spans; state is what the line before left open, and
// becomes what this line leaves open.
void ColourPascalLine(std::string_view line, LexState& state, std::vector<ColourSpan>& spans);

class CodeColouring {
 public:
  CodeColouring() = default;
  explicit CodeColouring(const std::vector<std::string>& lines);

  std::size_t LineCount() const { return lineStarts_.empty() ? 0 : lineStarts_.size() - 1; }
  std::span<const ColourSpan> Line(std::size_t line) const;

 private:
  std::vector<ColourSpan> spans_;
  std::vector<std::uint32_t> lineStarts_;  // first span of each line, and one past the last
};

}  // namespace pw

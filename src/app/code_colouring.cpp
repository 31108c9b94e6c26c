#include "app/code_colouring.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace pw {

namespace {

// Directives that open or shape declarations: not reserved, but read as keywords; upper case,
// sorted.
constexpr std::string_view kDeclarationWords[] = {
    "ABSTRACT", "AUTOMATED", "DYNAMIC", "EXTERNAL",  "FORWARD",     "OVERLOAD", "OVERRIDE",
    "PRIVATE",  "PROTECTED", "PUBLIC",  "PUBLISHED", "REINTRODUCE", "STRICT",   "VIRTUAL",
};

bool IsDeclarationWord(std::string_view word) {
  constexpr std::size_t kLongest = 11;  // REINTRODUCE
  if (word.size() > kLongest) return false;
  char upper[kLongest];
  for (std::size_t i = 0; i < word.size(); ++i)
    upper[i] = word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
  return std::binary_search(std::begin(kDeclarationWords), std::end(kDeclarationWords),
                            std::string_view(upper, word.size()));
}

std::optional<CodeColour> ColourOf(const Token& token, std::string_view line) {
  switch (token.kind) {
    case TokenKind::kKeyword:
    case TokenKind::kIdentifier: {
      // A word behind a point names a member, not a keyword.
      if (token.begin > 0 && line[token.begin - 1] == '.') return std::nullopt;
      const std::string_view word = line.substr(token.begin, token.end - token.begin);
      if (token.kind == TokenKind::kKeyword || IsDeclarationWord(word)) return CodeColour::Keyword;
      return std::nullopt;
    }
    case TokenKind::kNumber:
      return CodeColour::Number;
    case TokenKind::kString:
    case TokenKind::kCharCode:
      return CodeColour::String;
    case TokenKind::kComment:
      return CodeColour::Comment;
    case TokenKind::kDirective:
      return CodeColour::Directive;
    case TokenKind::kSymbol:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

void ColourPascalLine(std::string_view line, LexState& state, std::vector<ColourSpan>& spans) {
  const std::size_t first = spans.size();
  PascalTokenizer tokens(line, state);
  Token token;
  while (tokens.Next(token)) {
    const std::optional<CodeColour> colour = ColourOf(token, line);
    if (!colour || token.end <= token.begin) continue;
    const auto begin = static_cast<std::uint32_t>(token.begin);
    const auto end = static_cast<std::uint32_t>(token.end);
    // A literal of quoted parts and character codes is one stretch.
    if (spans.size() > first && spans.back().colour == *colour &&
        spans.back().start + spans.back().length == begin) {
      spans.back().length = end - spans.back().start;
      continue;
    }
    spans.push_back({begin, end - begin, *colour});
  }
  state = tokens.State();
}

CodeColouring::CodeColouring(const std::vector<std::string>& lines) {
  lineStarts_.reserve(lines.size() + 1);
  LexState state;
  for (const std::string& line : lines) {
    lineStarts_.push_back(static_cast<std::uint32_t>(spans_.size()));
    ColourPascalLine(line, state, spans_);
  }
  lineStarts_.push_back(static_cast<std::uint32_t>(spans_.size()));
}

std::span<const ColourSpan> CodeColouring::Line(std::size_t line) const {
  if (line + 1 >= lineStarts_.size()) return {};
  return std::span<const ColourSpan>(spans_).subspan(lineStarts_[line],
                                                     lineStarts_[line + 1] - lineStarts_[line]);
}

}  // namespace pw

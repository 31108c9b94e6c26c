#include "app/code_colouring.h"

#include <algorithm>
#include <iterator>

namespace pw {

namespace {

// Reserved words, and the directives that open or shape declarations; lower case, sorted.
constexpr std::string_view kKeywords[] = {
    "abstract",     "and",           "array",       "as",
    "asm",          "automated",     "begin",       "case",
    "class",        "const",         "constructor", "destructor",
    "dispinterface", "div",          "do",          "downto",
    "dynamic",      "else",          "end",         "except",
    "exports",      "external",      "file",        "finalization",
    "finally",      "for",           "forward",     "function",
    "goto",         "if",            "implementation", "in",
    "inherited",    "initialization", "inline",     "interface",
    "is",           "label",         "library",     "mod",
    "nil",          "not",           "object",      "of",
    "or",           "out",           "overload",    "override",
    "packed",       "private",       "procedure",   "program",
    "property",     "protected",     "public",      "published",
    "raise",        "record",        "reintroduce", "repeat",
    "resourcestring", "set",         "shl",         "shr",
    "strict",       "string",        "then",        "threadvar",
    "to",           "try",           "type",        "unit",
    "until",        "uses",          "var",         "virtual",
    "while",        "with",          "xor",
};

constexpr std::size_t kLongestKeyword = 14;  // "initialization", "resourcestring"

bool IsKeyword(std::string_view word) {
  if (word.size() > kLongestKeyword) return false;
  char lower[kLongestKeyword];
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  std::string_view folded(lower, word.size());
  return std::binary_search(std::begin(kKeywords), std::end(kKeywords), folded);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Bytes above 127 belong to letters of other scripts, which identifiers may hold.
bool IsIdentStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }

class LineColourer {
 public:
  LineColourer(std::string_view line, std::vector<ColourSpan>& spans) : s_(line), spans_(spans) {}

  void Run(OpenComment& open) {
    if (open != OpenComment::None) open = CloseComment(0, 0, open);
    while (i_ < s_.size()) {
      char c = s_[i_];
      std::size_t start = i_;
      if (c == '/' && At(i_ + 1) == '/') {
        Add(start, s_.size(), CodeColour::Comment);
        i_ = s_.size();
      } else if (c == '{') {
        open = CloseComment(start, start + 1,
                            At(i_ + 1) == '$' ? OpenComment::BraceDirective : OpenComment::Brace);
      } else if (c == '(' && At(i_ + 1) == '*') {
        // The opener is no closer: "(*)" leaves the comment open.
        open = CloseComment(start, start + 2,
                            At(i_ + 2) == '$' ? OpenComment::ParenStarDirective
                                              : OpenComment::ParenStar);
      } else if (c == '\'' || c == '#') {
        String();
      } else if (IsDigit(c) || (c == '$' && IsHexDigit(At(i_ + 1))) ||
                 (c == '%' && (At(i_ + 1) == '0' || At(i_ + 1) == '1'))) {
        Number();
      } else if (c == '&' && IsIdentStart(At(i_ + 1))) {
        // An escaped identifier is never a keyword.
        ++i_;
        SkipIdent();
      } else if (c == '&' && IsDigit(At(i_ + 1))) {
        Number();
      } else if (IsIdentStart(c)) {
        SkipIdent();
        // A word behind a point names a member, not a keyword.
        bool member = start > 0 && s_[start - 1] == '.';
        if (!member && IsKeyword(s_.substr(start, i_ - start)))
          Add(start, i_, CodeColour::Keyword);
      } else {
        ++i_;
      }
    }
  }

 private:
  char At(std::size_t i) const { return i < s_.size() ? s_[i] : '\0'; }

  void Add(std::size_t begin, std::size_t end, CodeColour colour) {
    if (end <= begin) return;
    if (!spans_.empty() && spans_.size() > first_) {
      ColourSpan& last = spans_.back();
      if (last.colour == colour && last.start + last.length == begin) {
        last.length = static_cast<std::uint32_t>(end - last.start);
        return;
      }
    }
    spans_.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin),
                      colour});
  }

  // The comment from start (its opener, or 0 when it goes on from the line before), closed at
  // the first closer from searchFrom on; returns what stays open at the end of the line.
  OpenComment CloseComment(std::size_t start, std::size_t searchFrom, OpenComment kind) {
    bool brace = kind == OpenComment::Brace || kind == OpenComment::BraceDirective;
    bool directive = kind == OpenComment::BraceDirective || kind == OpenComment::ParenStarDirective;
    CodeColour colour = directive ? CodeColour::Directive : CodeColour::Comment;
    std::size_t close = brace ? s_.find('}', searchFrom) : s_.find("*)", searchFrom);
    if (close == std::string_view::npos) {
      Add(start, s_.size(), colour);
      i_ = s_.size();
      return kind;
    }
    i_ = close + (brace ? 1 : 2);
    Add(start, i_, colour);
    return OpenComment::None;
  }

  // Quoted parts and #n character codes, one literal.
  void String() {
    std::size_t start = i_;
    while (i_ < s_.size()) {
      if (s_[i_] == '\'') {
        ++i_;
        while (i_ < s_.size()) {
          if (s_[i_] == '\'') {
            if (At(i_ + 1) != '\'') break;
            ++i_;
          }
          ++i_;
        }
        if (i_ < s_.size()) ++i_;  // the closing quote; an open literal ends with the line
      } else if (s_[i_] == '#') {
        ++i_;
        if (At(i_) == '$') {
          ++i_;
          while (IsHexDigit(At(i_))) ++i_;
        } else {
          while (IsDigit(At(i_))) ++i_;
        }
      } else {
        break;
      }
    }
    Add(start, i_, CodeColour::String);
  }

  void Number() {
    std::size_t start = i_;
    char c = s_[i_];
    if (c == '$' || c == '%' || c == '&') {
      ++i_;
      while (IsHexDigit(At(i_))) ++i_;
    } else {
      while (IsDigit(At(i_))) ++i_;
      // "1..9" is a range, not a fraction.
      if (At(i_) == '.' && IsDigit(At(i_ + 1))) {
        ++i_;
        while (IsDigit(At(i_))) ++i_;
      }
      if ((At(i_) == 'e' || At(i_) == 'E') &&
          (IsDigit(At(i_ + 1)) ||
           ((At(i_ + 1) == '+' || At(i_ + 1) == '-') && IsDigit(At(i_ + 2))))) {
        i_ += 2;
        while (IsDigit(At(i_))) ++i_;
      }
    }
    Add(start, i_, CodeColour::Number);
  }

  void SkipIdent() {
    while (IsIdentChar(At(i_))) ++i_;
  }

  std::string_view s_;
  std::vector<ColourSpan>& spans_;
  std::size_t first_ = spans_.size();
  std::size_t i_ = 0;
};

}  // namespace

void ColourPascalLine(std::string_view line, OpenComment& open, std::vector<ColourSpan>& spans) {
  LineColourer(line, spans).Run(open);
}

CodeColouring::CodeColouring(const std::vector<std::string>& lines) {
  lineStarts_.reserve(lines.size() + 1);
  OpenComment open = OpenComment::None;
  for (const std::string& line : lines) {
    lineStarts_.push_back(static_cast<std::uint32_t>(spans_.size()));
    ColourPascalLine(line, open, spans_);
  }
  lineStarts_.push_back(static_cast<std::uint32_t>(spans_.size()));
}

std::span<const ColourSpan> CodeColouring::Line(std::size_t line) const {
  if (line + 1 >= lineStarts_.size()) return {};
  return std::span<const ColourSpan>(spans_).subspan(lineStarts_[line],
                                                     lineStarts_[line + 1] - lineStarts_[line]);
}

}  // namespace pw

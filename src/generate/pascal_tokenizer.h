#pragma once
// Object Pascal's tokens, one line at a time. What a line leaves open (a comment, a compiler
// directive, a multi-line string) and whether comments nest travel on to the next line in a
// LexState, so a unit is read in one pass and any single line can be read again from the
// state it starts in.

#include <cstddef>
#include <string_view>

namespace pw {

enum class TokenKind : unsigned char {
  kIdentifier,  // also a reserved word escaped with "&"
  kKeyword,     // a reserved word
  kNumber,
  kString,    // a quoted literal, or the part of a multi-line literal on this line
  kCharCode,  // #13, #$0D
  kSymbol,    // := .. <= >= <> or a single character
  kComment,
  kDirective,  // {$...} or (*$...*)
};

struct Token {
  TokenKind kind = TokenKind::kSymbol;
  std::size_t begin = 0;  // columns in the line, from 0; end is one past the last character
  std::size_t end = 0;
  bool IsCode() const { return kind != TokenKind::kComment && kind != TokenKind::kDirective; }
};

struct LexState {
  enum class Open : unsigned char {
    kNothing,
    kBraceComment,
    kParenComment,  // (* *)
    kBraceDirective,
    kParenDirective,
    kString,  // a multi-line literal
  };
  Open open = Open::kNothing;
  // Comments of the open kind opened again inside it (when comments nest), or the number of
  // quotes that close an open multi-line literal.
  unsigned depth = 0;
  // Free Pascal's own modes nest comments of one kind ({$MODE OBJFPC}, {$MODE FPC},
  // {$MODESWITCH NESTEDCOMMENTS}); Delphi's never do.
  bool nestedComments = false;

  bool operator==(const LexState&) const = default;
};

class PascalTokenizer {
 public:
  PascalTokenizer(std::string_view line, LexState state) : line_(line), state_(state) {}

  // The next token of the line; false behind the last one.
  bool Next(Token& token);
  // The state behind the tokens read; behind the last one, the state the next line starts in.
  const LexState& State() const { return state_; }

 private:
  void GoOn(Token& token);  // the comment, directive or literal the line starts in
  void Comment(std::size_t from, Token& token);
  void Directive(std::size_t from, Token& token, bool opensHere);
  void QuotedString(Token& token);
  void Number(Token& token);
  void Symbol(Token& token);
  void ApplyModeSwitch(std::string_view directive);

  std::string_view line_;
  LexState state_;
  std::size_t pos_ = 0;
};

// Whether text is the word upperWord (written in capitals), ignoring the case of a to z.
// Inline: the outline asks it about a dozen times of every token, and most differ in length.
inline bool IsWord(std::string_view text, std::string_view upperWord) {
  if (text.size() != upperWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch != upperWord[i]) return false;
  }
  return true;
}
bool IsReservedWord(std::string_view word);
// Whether text is read as exactly one identifier token that is no reserved word and does not
// begin with "&"; with qualified, identifiers joined by points, without blanks.
bool IsIdentifierToken(std::string_view text, bool qualified = false);

}  // namespace pw

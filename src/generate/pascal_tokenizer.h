#pragma once
// Object Pascal's tokens, one line at a time. What a line leaves open (a comment, a compiler
// directive, a multi-line string) and whether comments nest travel on to the next line in a
// LexState, so a unit is read in one pass and any single line can be read again from the
// state it starts in.

#include <array>
#include <cstddef>
#include <cstdint>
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

// Delphi's reserved words, sorted; a keyword token carries its number in this list, from 1.
// clang-format off
inline constexpr std::array<std::string_view, 64> kReservedWords = {
    "AND", "ARRAY", "AS", "ASM", "BEGIN", "CASE", "CLASS", "CONST", "CONSTRUCTOR", "DESTRUCTOR",
    "DISPINTERFACE", "DIV", "DO", "DOWNTO", "ELSE", "END", "EXCEPT", "EXPORTS", "FILE",
    "FINALIZATION", "FINALLY", "FOR", "FUNCTION", "GOTO", "IF", "IMPLEMENTATION", "IN", "INHERITED",
    "INITIALIZATION", "INLINE", "INTERFACE", "IS", "LABEL", "LIBRARY", "MOD", "NIL", "NOT",
    "OBJECT", "OF", "OR", "PACKED", "PROCEDURE", "PROGRAM", "PROPERTY", "RAISE", "RECORD", "REPEAT",
    "RESOURCESTRING", "SET", "SHL", "SHR", "STRING", "THEN", "THREADVAR", "TO", "TRY", "TYPE",
    "UNIT", "UNTIL", "USES", "VAR", "WHILE", "WITH", "XOR",
};
// clang-format on

// A reserved word by its number, told from its spelling when compiled: a word that is not
// reserved does not compile.
struct ReservedWord {
  consteval ReservedWord(std::string_view upperWord) : id(IdOf(upperWord)) {}
  std::uint8_t id;

 private:
  static consteval std::uint8_t IdOf(std::string_view upperWord) {
    for (std::size_t i = 0; i < kReservedWords.size(); ++i)
      if (kReservedWords[i] == upperWord) return static_cast<std::uint8_t>(i + 1);
    throw "not a reserved word";
  }
};

struct Token {
  TokenKind kind = TokenKind::kSymbol;
  std::uint8_t word = 0;  // a keyword's number in kReservedWords, from 1; 0 for other tokens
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
// The word's number in kReservedWords, from 1, ignoring case; 0 when it is not reserved.
std::uint8_t ReservedWordNumber(std::string_view word);
inline bool IsReservedWord(std::string_view word) { return ReservedWordNumber(word) != 0; }
// Whether text is read as exactly one identifier token that is no reserved word and does not
// begin with "&"; with qualified, identifiers joined by points, without blanks.
bool IsIdentifierToken(std::string_view text, bool qualified = false);

}  // namespace pw

#include "generate/code_text.h"

#include "generate/format_value.h"
#include "generate/pascal_tokenizer.h"
#include "platform/error.h"

namespace pw {

namespace {

// The tokens of a text read as one line of code, one at a time.
class TokenRun {
 public:
  explicit TokenRun(std::string_view text) : text_(text), tokenizer_(text, LexState{}) {
    Advance();
  }

  bool AtEnd() const { return !ahead_; }
  const Token& Peek() const { return next_; }
  std::string_view TextOf(const Token& token) const {
    return text_.substr(token.begin, token.end - token.begin);
  }
  // The next token when it has the kind (and text, when given) and, with adjacent, follows
  // the one before it without a blank.
  bool Take(TokenKind kind, std::string_view symbol = {}, bool adjacent = true) {
    if (!ahead_ || next_.kind != kind || (!symbol.empty() && TextOf(next_) != symbol)) return false;
    if (adjacent && next_.begin != end_) return false;
    end_ = next_.end;
    Advance();
    return true;
  }
  // Whether the tokens taken are all of the text, with nothing left open behind them (a
  // comment, a directive, a multi-line string).
  bool Whole() const {
    return !ahead_ && end_ == text_.size() && tokenizer_.State().open == LexState::Open::kNothing;
  }

 private:
  void Advance() { ahead_ = tokenizer_.Next(next_); }

  std::string_view text_;
  PascalTokenizer tokenizer_;
  Token next_;
  bool ahead_ = false;
  std::size_t end_ = 0;  // behind the last token taken
};

bool TakeIdentifier(TokenRun& run, bool adjacent = true) {
  // "&begin" reads as an identifier too, but no name of a form is spelt so.
  return !run.AtEnd() && run.TextOf(run.Peek()).front() != '&' &&
         run.Take(TokenKind::kIdentifier, {}, adjacent);
}

bool TakeQualifiedIdentifier(TokenRun& run) {
  if (!TakeIdentifier(run)) return false;
  while (run.Take(TokenKind::kSymbol, "."))
    if (!TakeIdentifier(run)) return false;
  return true;
}

bool TakeCharCode(TokenRun& run, bool adjacent = true) {
  if (run.AtEnd()) return false;
  std::string_view text = run.TextOf(run.Peek());
  // "#$" alone reads as a character code without digits.
  if (text.size() < 2 || text == "#$") return false;
  return run.Take(TokenKind::kCharCode, {}, adjacent);
}

bool TakeNumber(TokenRun& run, bool adjacent = true) {
  if (run.Take(TokenKind::kSymbol, "-", adjacent) || run.Take(TokenKind::kSymbol, "+", adjacent))
    return run.Take(TokenKind::kNumber);
  return run.Take(TokenKind::kNumber, {}, adjacent);
}

// [a, b], [1, 3], [#65], []; blanks may stand between the tokens of a set only.
bool TakeSet(TokenRun& run) {
  if (!run.Take(TokenKind::kSymbol, "[")) return false;
  if (run.Take(TokenKind::kSymbol, "]", false)) return true;
  do {
    if (!TakeIdentifier(run, false) && !TakeNumber(run, false) && !TakeCharCode(run, false))
      return false;
  } while (run.Take(TokenKind::kSymbol, ",", false));
  return run.Take(TokenKind::kSymbol, "]", false);
}

// A quoted part is closed when its quotes inside are doubled: the tokenizer ends an
// unterminated one with its line.
bool IsClosedString(std::string_view text) {
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return false;
  std::size_t quotes = 0;
  for (char c : text.substr(1, text.size() - 2)) quotes += c == '\'';
  return quotes % 2 == 0;
}

std::string Describe(const CodeOrigin& origin) {
  std::string out(origin.what);
  if (origin.object.empty() && origin.property.empty()) return out;
  out += " of ";
  out += origin.object;
  if (!origin.object.empty() && !origin.property.empty()) out += '.';
  out += origin.property;
  return out;
}

[[noreturn]] void Refuse(const CodeOrigin& origin, std::string_view isNot, std::string_view text) {
  if (text.empty()) throw Error(Printable(Describe(origin)) + " is empty");
  throw Error(Format("%s is not %s: %s", Printable(Describe(origin)), isNot, Printable(text)));
}

template <typename Take>
bool IsWhole(std::string_view text, Take take) {
  TokenRun run(text);
  return take(run) && run.Whole();
}

}  // namespace

bool IsIdentifier(std::string_view text) { return IsIdentifierToken(text); }

CodeText Identifier(std::string_view text, const CodeOrigin& origin) {
  if (!IsIdentifier(text)) Refuse(origin, "an identifier", text);
  return CodeText(std::string(text));
}

CodeText OptionalIdentifier(std::string_view text, const CodeOrigin& origin) {
  return text.empty() ? CodeText() : Identifier(text, origin);
}

CodeText QualifiedIdentifier(std::string_view text, const CodeOrigin& origin) {
  if (!IsIdentifierToken(text, true)) Refuse(origin, "a qualified identifier", text);
  return CodeText(std::string(text));
}

CodeText TypeName(std::string_view text, const CodeOrigin& origin) {
  std::string_view type = text;
  if (type.size() > 9 && IsWord(type.substr(0, 9), "ARRAY OF ")) type.remove_prefix(9);
  if (!IsWord(type, "STRING") && !IsWhole(type, TakeQualifiedIdentifier))
    Refuse(origin, "a type name", text);
  return CodeText(std::string(text));
}

namespace {

// A run of decimal digits, with a minus in front or not: one number token.
bool IsDecimal(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsPrintableAscii(std::string_view text) {
  for (char c : text)
    if (c < 32 || c > 126) return false;
  return true;
}

}  // namespace

CodeText PlainValue(std::string_view text, const CodeOrigin& origin) {
  if (text.empty()) return CodeText();
  // Most values are numbers and names, which need no tokens to tell.
  if (IsDecimal(text) || IsIdentifierToken(text, true)) return CodeText(std::string(text));
  bool value = IsWhole(text, [](TokenRun& run) {
    if (!run.AtEnd() && IsWord(run.TextOf(run.Peek()), "NIL")) return run.Take(TokenKind::kKeyword);
    if (TakeCharCode(run)) {
      while (TakeCharCode(run)) {
      }
      return true;
    }
    return TakeNumber(run) || TakeQualifiedIdentifier(run) || TakeSet(run);
  });
  if (!value) Refuse(origin, "a single number, name or set", text);
  return CodeText(std::string(text));
}

CodeText StringLiteral(std::string_view text) {
  std::string literal = PascalString(text);
  // Printable ASCII is quoted as it stands, with its quotes doubled: one closed string.
  if (!text.empty() && IsPrintableAscii(text)) return CodeText(std::move(literal));
  // Quoted parts and character codes, nothing between them: what the literal is made of.
  bool valid = IsWhole(literal, [](TokenRun& run) {
    bool any = false;
    while (!run.AtEnd()) {
      if (run.Peek().kind == TokenKind::kString && !IsClosedString(run.TextOf(run.Peek())))
        return false;
      if (!run.Take(TokenKind::kString) && !TakeCharCode(run)) return false;
      any = true;
    }
    return any;
  });
  if (!valid) throw Error(Format("Cannot write %s as a string literal", literal));
  return CodeText(std::move(literal));
}

}  // namespace pw

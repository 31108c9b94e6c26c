#include "generate/pascal_tokenizer.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pw {

namespace {

using Open = LexState::Open;

char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsHexDigit(char ch) { return IsDigit(ch) || (Upper(ch) >= 'A' && Upper(ch) <= 'F'); }
// What each byte can be, looked up: a unit's lines are read byte by byte.
enum : std::uint8_t { kIdentStart = 1, kIdentPart = 2, kBlank = 4 };
constexpr std::array<std::uint8_t, 256> kByteClass = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int ch = 0; ch < 256; ++ch) {
    // Letters beyond ASCII are identifier characters too: Delphi takes Unicode identifiers.
    const bool start = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' || ch >= 128;
    const bool part = start || (ch >= '0' && ch <= '9');
    classes[static_cast<std::size_t>(ch)] = static_cast<std::uint8_t>(
        (start ? kIdentStart : 0) | (part ? kIdentPart : 0) | (ch <= 32 ? kBlank : 0));
  }
  return classes;
}();
bool Is(char ch, std::uint8_t what) {
  return (kByteClass[static_cast<unsigned char>(ch)] & what) != 0;
}
bool IsIdentStart(char ch) { return Is(ch, kIdentStart); }
bool IsIdentPart(char ch) { return Is(ch, kIdentPart); }
bool IsBlank(char ch) { return Is(ch, kBlank); }


}  // namespace

std::uint8_t ReservedWordNumber(std::string_view word) {
  constexpr std::size_t kLongest = 14;  // IMPLEMENTATION, INITIALIZATION, RESOURCESTRING
  if (word.size() < 2 || word.size() > kLongest) return 0;
  const char first = Upper(word[0]);
  if (first < 'A' || first > 'Z') return 0;
  // Where the words of each first letter begin in the sorted list, and which lengths they
  // have: identifiers are read by the hundred thousand, and most fail the length at once.
  struct Letters {
    std::array<std::uint8_t, 27> from{};
    std::array<std::uint16_t, 26> lengths{};
  };
  static constexpr Letters kLetters = [] {
    Letters letters;
    std::size_t w = 0;
    for (int letter = 0; letter < 26; ++letter) {
      letters.from[static_cast<std::size_t>(letter)] = static_cast<std::uint8_t>(w);
      for (; w < kReservedWords.size() && kReservedWords[w][0] == 'A' + letter; ++w)
        letters.lengths[static_cast<std::size_t>(letter)] |=
            static_cast<std::uint16_t>(1u << kReservedWords[w].size());
    }
    letters.from[26] = static_cast<std::uint8_t>(w);
    return letters;
  }();
  const auto letter = static_cast<std::size_t>(first - 'A');
  if ((kLetters.lengths[letter] & (1u << word.size())) == 0) return 0;
  for (std::size_t w = kLetters.from[letter]; w < kLetters.from[letter + 1]; ++w)
    if (IsWord(word, kReservedWords[w])) return static_cast<std::uint8_t>(w + 1);
  return 0;
}

bool IsIdentifierToken(std::string_view text, bool qualified) {
  std::size_t i = 0;
  while (true) {
    const std::size_t start = i;
    if (i >= text.size() || !IsIdentStart(text[i])) return false;
    while (++i < text.size() && IsIdentPart(text[i])) {
    }
    if (IsReservedWord(text.substr(start, i - start))) return false;
    if (i == text.size()) return true;
    if (!qualified || text[i] != '.') return false;
    ++i;
  }
}

bool PascalTokenizer::Next(Token& token) {
  if (state_.open != Open::kNothing) {
    if (pos_ >= line_.size()) return false;
    GoOn(token);
    return true;
  }
  while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
  if (pos_ >= line_.size()) return false;
  token.begin = pos_;
  token.word = 0;
  char ch = line_[pos_];
  char next = pos_ + 1 < line_.size() ? line_[pos_ + 1] : '\0';
  if (ch == '{' || (ch == '(' && next == '*')) {
    // The closer is looked for behind the opener: "(*)" opens a comment, as for the compilers.
    bool brace = ch == '{';
    std::size_t body = pos_ + (brace ? 1 : 2);
    if (body < line_.size() && line_[body] == '$') {
      state_.open = brace ? Open::kBraceDirective : Open::kParenDirective;
      Directive(body + 1, token, true);
    } else {
      state_.open = brace ? Open::kBraceComment : Open::kParenComment;
      state_.depth = 0;
      Comment(body, token);
    }
  } else if (ch == '/' && next == '/') {
    token.kind = TokenKind::kComment;
    pos_ = token.end = line_.size();
  } else if (ch == '\'') {
    QuotedString(token);
  } else if (ch == '#' && (IsDigit(next) || next == '$')) {
    std::size_t i = pos_ + 1;
    if (next == '$') {
      ++i;
      while (i < line_.size() && IsHexDigit(line_[i])) ++i;
    } else {
      while (i < line_.size() && IsDigit(line_[i])) ++i;
    }
    token.kind = TokenKind::kCharCode;
    pos_ = token.end = i;
  } else if (IsIdentStart(ch) || (ch == '&' && IsIdentStart(next))) {
    std::size_t i = pos_ + 1;
    while (i < line_.size() && IsIdentPart(line_[i])) ++i;
    token.word = ch != '&' ? ReservedWordNumber(line_.substr(pos_, i - pos_)) : 0;
    token.kind = token.word != 0 ? TokenKind::kKeyword : TokenKind::kIdentifier;
    pos_ = token.end = i;
    return true;
  } else if (IsDigit(ch) || (ch == '$' && IsHexDigit(next)) ||
             (ch == '%' && (next == '0' || next == '1')) || (ch == '&' && IsDigit(next))) {
    Number(token);
  } else {
    Symbol(token);
  }
  return true;
}

void PascalTokenizer::GoOn(Token& token) {
  token.begin = pos_;
  token.word = 0;
  switch (state_.open) {
    case Open::kBraceComment:
    case Open::kParenComment:
      Comment(pos_, token);
      break;
    case Open::kBraceDirective:
    case Open::kParenDirective:
      Directive(pos_, token, false);
      break;
    case Open::kString: {
      // The closing quotes stand first on their line; the literal goes on over every other.
      std::size_t i = pos_;
      while (i < line_.size() && IsBlank(line_[i])) ++i;
      std::size_t quotes = i;
      while (quotes < line_.size() && line_[quotes] == '\'') ++quotes;
      token.kind = TokenKind::kString;
      if (quotes - i == state_.depth) {
        state_ = LexState{Open::kNothing, 0, state_.nestedComments};
        pos_ = token.end = quotes;
      } else {
        pos_ = token.end = line_.size();
      }
      break;
    }
    case Open::kNothing:
      break;
  }
}

void PascalTokenizer::Comment(std::size_t from, Token& token) {
  token.kind = TokenKind::kComment;
  bool brace = state_.open == Open::kBraceComment;
  std::string_view opener = brace ? "{" : "(*";
  std::string_view closer = brace ? "}" : "*)";
  constexpr std::size_t npos = std::string_view::npos;
  auto findOpener = [&](std::size_t at) {
    return state_.nestedComments ? line_.find(opener, at) : npos;
  };
  // Both searches only ever move on, so a line is read once however its comments nest.
  std::size_t open = findOpener(from);
  std::size_t close = line_.find(closer, from);
  for (;;) {
    if (open < close) {
      ++state_.depth;
      from = open + opener.size();
      open = findOpener(from);
      if (close < from) close = line_.find(closer, from);
      continue;
    }
    if (close == npos) break;
    from = close + closer.size();
    if (state_.depth == 0) {
      state_.open = Open::kNothing;
      pos_ = token.end = from;
      return;
    }
    --state_.depth;
    close = line_.find(closer, from);
    if (open < from) open = findOpener(from);
  }
  pos_ = token.end = line_.size();
}

void PascalTokenizer::Directive(std::size_t from, Token& token, bool opensHere) {
  token.kind = TokenKind::kDirective;
  bool brace = state_.open == Open::kBraceDirective;
  std::size_t close = brace ? line_.find('}', from) : line_.find("*)", from);
  if (close == std::string_view::npos) {
    pos_ = token.end = line_.size();
    return;
  }
  state_.open = Open::kNothing;
  pos_ = token.end = close + (brace ? 1 : 2);
  if (opensHere) ApplyModeSwitch(line_.substr(from, close - from));
}

void PascalTokenizer::ApplyModeSwitch(std::string_view directive) {
  std::size_t i = 0;
  auto word = [&] {
    while (i < directive.size() && IsBlank(directive[i])) ++i;
    std::size_t start = i;
    while (i < directive.size() && IsIdentPart(directive[i])) ++i;
    return directive.substr(start, i - start);
  };
  std::string_view name = word();
  if (IsWord(name, "MODE")) {
    std::string_view mode = word();
    state_.nestedComments = IsWord(mode, "OBJFPC") || IsWord(mode, "FPC");
  } else if (IsWord(name, "MODESWITCH") && IsWord(word(), "NESTEDCOMMENTS")) {
    while (i < directive.size() && IsBlank(directive[i])) ++i;
    std::string_view rest = directive.substr(i);
    state_.nestedComments = !(rest.starts_with('-') || IsWord(word(), "OFF"));
  }
}

void PascalTokenizer::QuotedString(Token& token) {
  token.kind = TokenKind::kString;
  std::size_t quotes = pos_;
  while (quotes < line_.size() && line_[quotes] == '\'') ++quotes;
  std::size_t run = quotes - pos_;
  std::size_t rest = quotes;
  while (rest < line_.size() && IsBlank(line_[rest])) ++rest;
  // An odd run of three quotes or more closing its line opens a multi-line literal; before
  // Delphi 12 such a line was an unterminated string.
  if (run >= 3 && run % 2 == 1 && rest == line_.size()) {
    state_ = LexState{Open::kString, static_cast<unsigned>(run), state_.nestedComments};
    pos_ = token.end = line_.size();
    return;
  }
  std::size_t i = pos_ + 1;
  for (;;) {
    std::size_t quote = line_.find('\'', i);
    if (quote == std::string_view::npos) {
      pos_ = token.end = line_.size();  // unterminated: the literal ends with its line
      return;
    }
    if (quote + 1 < line_.size() && line_[quote + 1] == '\'') {
      i = quote + 2;
      continue;
    }
    pos_ = token.end = quote + 1;
    return;
  }
}

void PascalTokenizer::Number(Token& token) {
  token.kind = TokenKind::kNumber;
  std::size_t i = pos_;
  auto digits = [&](auto isDigit) {
    while (i < line_.size() && (isDigit(line_[i]) || line_[i] == '_')) ++i;
  };
  char ch = line_[i];
  if (ch == '$') {
    ++i;
    digits(IsHexDigit);
  } else if (ch == '%') {
    ++i;
    digits([](char c) { return c == '0' || c == '1'; });
  } else if (ch == '&') {
    ++i;
    digits([](char c) { return c >= '0' && c <= '7'; });
  } else {
    digits(IsDigit);
    // "1..5" is a range, not a fraction.
    if (i + 1 < line_.size() && line_[i] == '.' && IsDigit(line_[i + 1])) {
      ++i;
      digits(IsDigit);
    }
    if (i < line_.size() && Upper(line_[i]) == 'E') {
      std::size_t e = i + 1;
      if (e < line_.size() && (line_[e] == '+' || line_[e] == '-')) ++e;
      if (e < line_.size() && IsDigit(line_[e])) {
        i = e;
        digits(IsDigit);
      }
    }
  }
  pos_ = token.end = i;
}

void PascalTokenizer::Symbol(Token& token) {
  token.kind = TokenKind::kSymbol;
  std::size_t length = 1;
  if (pos_ + 1 < line_.size()) {
    std::string_view pair = line_.substr(pos_, 2);
    for (std::string_view two : {":=", "..", "<=", ">=", "<>"})
      if (pair == two) length = 2;
  }
  pos_ = token.end = pos_ + length;
}

}  // namespace pw

#pragma once
// The code tokens of a unit's lines in order, comments and directives passed over, with a few
// tokens of lookahead; every identifier and directive is shown to a visitor once as it is read.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generate/pascal_tokenizer.h"

namespace pw {

// Where a token stands: its line (from 0) and its columns.
struct SourceToken {
  int line = -1;
  std::size_t begin = 0;
  std::size_t end = 0;
  bool Found() const { return line >= 0; }
};

struct CodeToken {
  TokenKind kind = TokenKind::kSymbol;
  std::uint8_t word = 0;  // a keyword's number (Token::word)
  SourceToken place;      // not found behind the last token
  std::string_view text;

  bool Is(ReservedWord reserved) const { return word == reserved.id; }

  // A reserved word or identifier spelled upperWord, ignoring case.
  bool Is(std::string_view upperWord) const {
    return (kind == TokenKind::kKeyword || kind == TokenKind::kIdentifier) &&
           IsWord(text, upperWord);
  }
  bool Is(char symbol) const {
    return kind == TokenKind::kSymbol && text.size() == 1 && text[0] == symbol;
  }
  bool IsName() const { return kind == TokenKind::kIdentifier; }
};

class CodeReader {
 public:
  using Visitor = std::function<void(const CodeToken&)>;
  CodeReader(const std::vector<std::string>& lines, Visitor visit = {});
  // From line first on, which starts in state, as reading from the first line would find.
  CodeReader(const std::vector<std::string>& lines, int first, LexState state);

  // The token ahead places on; behind the last one, a token whose place is not found. The
  // reference holds until the next Peek or Take.
  const CodeToken& Peek(std::size_t ahead = 0) {
    return ahead < ahead_.size() - head_ ? ahead_[head_ + ahead] : ReadAhead(ahead);
  }
  CodeToken Take() {
    if (head_ == ahead_.size() && !ReadAhead(0).place.Found()) return end_;
    previous_ = ahead_[head_++];
    return previous_;
  }
  bool AtEnd() { return !Peek().place.Found(); }
  // The token taken last.
  const CodeToken& Previous() const { return previous_; }

  // Reads the rest; then the state each line starts in. Only a reader from the first line
  // keeps them.
  const std::vector<LexState>& LineStates();
  // The same, given away.
  std::vector<LexState> TakeLineStates() {
    LineStates();
    return std::move(lineStates_);
  }

 private:
  // Reads the next line's tokens, code or not; false behind the last line.
  bool ReadLine();
  const CodeToken& ReadAhead(std::size_t ahead);

  const std::vector<std::string>& lines_;
  Visitor visit_;
  // The code tokens read and not taken are ahead_[head_] on: lines are read whole, and the
  // taken ones go once they are the most.
  std::vector<CodeToken> ahead_;
  std::size_t head_ = 0;
  CodeToken previous_;
  CodeToken end_;
  std::vector<LexState> lineStates_;
  bool keepStates_ = true;
  std::size_t next_ = 0;  // the line to read next
  LexState state_;        // where it starts
};

}  // namespace pw

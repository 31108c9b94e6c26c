#include "generate/code_reader.h"

namespace pw {

CodeReader::CodeReader(const std::vector<std::string>& lines, Visitor visit)
    : lines_(lines), visit_(std::move(visit)) {
  lineStates_.reserve(lines.size());
}

CodeReader::CodeReader(const std::vector<std::string>& lines, int first, LexState state)
    : lines_(lines), keepStates_(false), next_(static_cast<std::size_t>(first)), state_(state) {}

bool CodeReader::ReadLine() {
  const std::size_t index = next_;
  if (index >= lines_.size()) return false;
  ++next_;
  if (keepStates_) lineStates_.push_back(state_);
  const std::string_view line = lines_[index];
  PascalTokenizer tokenizer(line, state_);
  Token token;
  while (tokenizer.Next(token)) {
    CodeToken code{token.kind,
                   token.word,
                   {static_cast<int>(index), token.begin, token.end},
                   line.substr(token.begin, token.end - token.begin)};
    if (visit_ && (token.kind == TokenKind::kIdentifier || token.kind == TokenKind::kDirective))
      visit_(code);
    if (token.IsCode()) ahead_.push_back(code);
  }
  state_ = tokenizer.State();
  return true;
}

const CodeToken& CodeReader::ReadAhead(std::size_t ahead) {
  if (head_ > 0 && head_ * 2 >= ahead_.size()) {
    ahead_.erase(ahead_.begin(), ahead_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  while (ahead_.size() - head_ <= ahead)
    if (!ReadLine()) return end_;
  return ahead_[head_ + ahead];
}

const std::vector<LexState>& CodeReader::LineStates() {
  while (ReadLine()) {
  }
  return lineStates_;
}

}  // namespace pw

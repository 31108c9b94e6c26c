#include "generate/code_reader.h"

namespace pw {

CodeReader::CodeReader(const std::vector<std::string>& lines, Visitor visit)
    : lines_(lines), visit_(std::move(visit)) {
  lineStates_.reserve(lines.size());
}

CodeReader::CodeReader(const std::vector<std::string>& lines, int first, LexState state)
    : lines_(lines), lineStates_(static_cast<std::size_t>(first)), state_(state) {}

bool CodeReader::ReadToken() {
  Token token;
  while (!tokenizer_ || !tokenizer_->Next(token)) {
    if (tokenizer_) state_ = tokenizer_->State();
    std::size_t index = lineStates_.size();
    if (index >= lines_.size()) {
      tokenizer_.reset();
      return false;
    }
    lineStates_.push_back(state_);
    tokenizer_.emplace(lines_[index], state_);
  }
  int index = static_cast<int>(lineStates_.size()) - 1;
  std::string_view line = lines_[index];
  CodeToken code{token.kind,
                 {index, token.begin, token.end},
                 line.substr(token.begin, token.end - token.begin)};
  if (visit_) visit_(code);
  if (token.IsCode()) ahead_.push_back(code);
  return true;
}

const CodeToken& CodeReader::ReadAhead(std::size_t ahead) {
  while (ahead_.size() <= ahead)
    if (!ReadToken()) return end_;
  return ahead_[ahead];
}

const std::vector<LexState>& CodeReader::LineStates() {
  while (ReadToken()) {
  }
  return lineStates_;
}

}  // namespace pw

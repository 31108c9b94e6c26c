#pragma once
// Text for a stream, handed on in pieces as it is made: a report of any size needs no more
// memory than one piece.

#include <ostream>
#include <string>
#include <string_view>

namespace pw::cli {

class StreamedOutput {
 public:
  explicit StreamedOutput(std::ostream& out) : out_(out) { text_.reserve(kPiece + kPiece / 4); }
  StreamedOutput(const StreamedOutput&) = delete;
  StreamedOutput& operator=(const StreamedOutput&) = delete;

  // Appending goes here; Written hands the piece on once it is full.
  std::string& Text() { return text_; }
  void Written() {
    if (text_.size() >= kPiece) Flush();
  }
  void Flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 16;
  std::ostream& out_;
  std::string text_;
};

}  // namespace pw::cli

#pragma once
// The text of a generated unit as it is made: lines written once into chunks that never move,
// each ended by CR LF as the unit is saved, and handed on in runs of lines, so that neither a
// block's lines nor the unit's are copied again on their way to the file.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_file.h"

namespace pw {

// Lines that follow each other in one chunk. A line holding a line break of its own is a run of
// its own, so that a run is cut into its lines exactly where they were written.
struct TextRun {
  const char* data = nullptr;
  std::size_t size = 0;  // with every line's CR LF
  std::size_t lines = 0;
  bool single = false;  // one line, which may hold CR or LF
};

// Append-only text in chunks; what was written stays where it is.
class TextChunks {
 public:
  TextChunks() = default;
  TextChunks(TextChunks&& other) noexcept { *this = std::move(other); }
  TextChunks& operator=(TextChunks&& other) noexcept;
  // line and its CR LF behind what was written; the run they went into grows or starts.
  void AddLine(std::string_view line, std::vector<TextRun>& runs);
  // The chunks given away, with the text written into them.
  void MoveTo(std::vector<std::unique_ptr<char[]>>& out);

 private:
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* free_ = nullptr;  // behind the last text of the last chunk
  std::size_t room_ = 0;
  std::size_t next_ = 256;  // the size of the chunk to make next
};

// Adds a run behind runs, joined with the last one where it goes on from it.
void AddRun(std::vector<TextRun>& runs, const TextRun& run);
// Calls visit with each line of the runs, in order, without its CR LF.
template <typename Visit>
void ForEachLine(const std::vector<TextRun>& runs, Visit visit) {
  for (const TextRun& run : runs) {
    std::string_view text(run.data, run.size);
    if (run.single) {
      visit(text.substr(0, text.size() - 2));
      continue;
    }
    while (!text.empty()) {
      std::size_t end = text.find("\r\n");
      visit(text.substr(0, end));
      text.remove_prefix(end + 2);
    }
  }
}

class UnitText {
 public:
  UnitText() = default;
  explicit UnitText(const std::vector<std::string>& lines);
  UnitText(UnitText&&) = default;
  UnitText& operator=(UnitText&&) = default;

  std::size_t LineCount() const { return lines_; }
  // A line copied behind the others.
  void AddLine(std::string_view line) {
    text_.AddLine(line, runs_);
    ++lines_;
  }
  // Runs written elsewhere, and the chunks that hold them.
  void AddRuns(const std::vector<TextRun>& runs);
  void Keep(TextChunks& chunks) { chunks.MoveTo(kept_); }

  // The text as saved, in pieces: each line with its CR LF.
  template <typename Write>
  void ForEachPiece(Write write) const {
    for (const TextRun& run : runs_) write(std::string_view(run.data, run.size));
  }
  std::string Joined() const;
  std::vector<std::string> Lines() const;

 private:
  std::vector<TextRun> runs_;
  std::size_t lines_ = 0;
  TextChunks text_;
  std::vector<std::unique_ptr<char[]>> kept_;
};

// Saves text as WriteTextLines saves its lines (joined by CR LF, in the encoding), written in
// its pieces where the encoding leaves the bytes as they are.
void WriteUnitText(FileSystem& files, const std::string& path, const UnitText& text,
                   const TextEncoding& encoding);

}  // namespace pw

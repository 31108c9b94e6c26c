#pragma once
// The text of a generated unit as it is made: lines written once into chunks that never move,
// each ended by CR LF as the unit is saved, and handed on in runs of lines, so that neither a
// block's lines nor the unit's are copied again on their way to the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_file.h"

namespace pw {

// Lines that follow each other in one chunk, or in the spill file once they went out there. A
// line holding a line break of its own is a run of its own, so that a run is cut into its
// lines exactly where they were written.
struct TextRun {
  const char* data = nullptr;  // null once out in the spill file
  std::size_t size = 0;        // with every line's CR LF
  std::size_t lines = 0;
  bool single = false;      // one line, which may hold CR or LF
  std::uint64_t place = 0;  // where it stands in the spill file
  // Lines that follow each other in a list their holder keeps, without their CR LF, which is
  // added as they are read; data is null then.
  const std::string* shared = nullptr;
};

// Where the blocks of one unit put what they hold beyond a budget: a temporary file, gone
// when the last holder goes. The text of a unit of millions of lines need not all be in
// memory while it is made. When the file cannot be made or written, the text stays in memory.
// Blocks filled on several threads may share one.
class SpillFile {
 public:
  explicit SpillFile(std::size_t keep) : keep_(keep) {}
  ~SpillFile();
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;

  // Puts size bytes out, once size more would go beyond the budget; their place in the file,
  // or false when they stay (counted as kept).
  bool Put(const char* data, std::size_t size, std::uint64_t& place);
  // The size bytes at place; raises pw::Error when they cannot be read back.
  void Get(std::uint64_t place, std::size_t size, char* out) const;

 private:
  mutable std::mutex mutex_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::uint64_t size_ = 0;
  std::size_t keep_;
  std::size_t kept_ = 0;
};

// Append-only text in chunks; what was written stays where it is, until its chunk is released.
class TextChunks {
 public:
  TextChunks() = default;
  TextChunks(TextChunks&& other) noexcept { *this = std::move(other); }
  TextChunks& operator=(TextChunks&& other) noexcept;
  // line and its CR LF behind what was written; the run they went into grows or starts.
  void AddLine(std::string_view line, std::vector<TextRun>& runs);
  // The chunk the last line went into, and how much of it is written.
  const char* Last() const { return chunks_.empty() ? nullptr : chunks_.back().get(); }
  std::size_t LastUsed() const { return chunks_.empty() ? 0 : lastSize_ - room_; }
  // Frees a chunk whose text is no longer read from it.
  void Release(const char* chunk);
  // Frees what is kept for lines to come; the next line opens a new chunk.
  void Close();
  // The chunks given away, with the text written into them.
  void MoveTo(std::vector<std::unique_ptr<char[]>>& out);

 private:
  std::vector<std::unique_ptr<char[]>> chunks_;
  std::vector<std::size_t> sizes_;  // each chunk's
  // Released chunks of the largest size, made use of again: new memory is touched page by page.
  std::vector<std::unique_ptr<char[]>> spare_;
  char* free_ = nullptr;  // behind the last text of the last chunk
  std::size_t room_ = 0;
  std::size_t lastSize_ = 0;
  std::size_t next_ = 256;  // the size of the chunk to make next
};

// Adds a run behind runs, joined with the last one where it goes on from it.
void AddRun(std::vector<TextRun>& runs, const TextRun& run);
// Calls write with the text of each run, in order, read back from spill where it went out.
void ForEachRunText(const std::vector<TextRun>& runs, const SpillFile* spill,
                    const std::function<void(std::string_view)>& write);
// Calls visit with each line of the runs, in order, without its CR LF.
void ForEachLine(const std::vector<TextRun>& runs, const SpillFile* spill,
                 const std::function<void(std::string_view)>& visit);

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
  // A line that stays where it is, behind the others; its holder must be kept (Keep) or
  // outlive the text. A line holding CR or LF is copied.
  void ShareLine(const std::string& line);
  // Runs written elsewhere, and the chunks and spill file that hold them.
  void AddRuns(const std::vector<TextRun>& runs);
  void Keep(TextChunks& chunks) { chunks.MoveTo(kept_); }
  void Keep(const std::shared_ptr<SpillFile>& spill) {
    if (!spill_) spill_ = spill;
  }
  // What holds lines shared with the text, kept as long as the text.
  void Keep(std::shared_ptr<const void> holder) { holders_.push_back(std::move(holder)); }

  // The text as saved, in pieces: each line with its CR LF.
  void ForEachPiece(const std::function<void(std::string_view)>& write) const {
    ForEachRunText(runs_, spill_.get(), write);
  }
  std::string Joined() const;
  std::vector<std::string> Lines() const;

 private:
  std::vector<TextRun> runs_;
  std::size_t lines_ = 0;
  TextChunks text_;
  std::vector<std::unique_ptr<char[]>> kept_;
  std::shared_ptr<SpillFile> spill_;
  std::vector<std::shared_ptr<const void>> holders_;
};

// Saves text as WriteTextLines saves its lines (joined by CR LF, in the encoding), written in
// its pieces where the encoding leaves the bytes as they are.
void WriteUnitText(FileSystem& files, const std::string& path, const UnitText& text,
                   const TextEncoding& encoding);

}  // namespace pw

#include "generate/unit_text.h"

#include <algorithm>
#include <cstring>

#include "platform/error.h"
#include "platform/utf8.h"

namespace pw {

namespace {

constexpr std::size_t kLargestChunk = std::size_t{1} << 20;

bool HoldsLineBreak(std::string_view line) {
  return std::memchr(line.data(), '\n', line.size()) || std::memchr(line.data(), '\r', line.size());
}

}  // namespace

TextChunks& TextChunks::operator=(TextChunks&& other) noexcept {
  chunks_ = std::move(other.chunks_);
  free_ = std::exchange(other.free_, nullptr);
  room_ = std::exchange(other.room_, 0);
  next_ = std::exchange(other.next_, 256);
  other.chunks_.clear();
  return *this;
}

void TextChunks::AddLine(std::string_view line, std::vector<TextRun>& runs) {
  const std::size_t size = line.size() + 2;
  if (size > room_) {
    // Chunks grow to a limit, so a small block stays small and a large one is not moved.
    std::size_t made = std::max(next_, size);
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(made));
    free_ = chunks_.back().get();
    room_ = made;
    next_ = std::min(next_ * 2, kLargestChunk);
  }
  char* at = free_;
  if (!line.empty()) std::memcpy(at, line.data(), line.size());
  at[line.size()] = '\r';
  at[line.size() + 1] = '\n';
  free_ += size;
  room_ -= size;
  AddRun(runs, {at, size, 1, HoldsLineBreak(line)});
}

void TextChunks::MoveTo(std::vector<std::unique_ptr<char[]>>& out) {
  for (auto& chunk : chunks_) out.push_back(std::move(chunk));
  chunks_.clear();
  free_ = nullptr;
  room_ = 0;
}

void AddRun(std::vector<TextRun>& runs, const TextRun& run) {
  if (!runs.empty()) {
    TextRun& last = runs.back();
    if (!last.single && !run.single && last.data + last.size == run.data) {
      last.size += run.size;
      last.lines += run.lines;
      return;
    }
  }
  runs.push_back(run);
}

UnitText::UnitText(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) AddLine(line);
}

void UnitText::AddRuns(const std::vector<TextRun>& runs) {
  for (const TextRun& run : runs) {
    AddRun(runs_, run);
    lines_ += run.lines;
  }
}

std::string UnitText::Joined() const {
  std::size_t size = 0;
  for (const TextRun& run : runs_) size += run.size;
  std::string out;
  out.reserve(size);
  ForEachPiece([&](std::string_view piece) { out += piece; });
  return out;
}

std::vector<std::string> UnitText::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(lines_);
  ForEachLine(runs_, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

void WriteUnitText(FileSystem& files, const std::string& path, const UnitText& text,
                   const TextEncoding& encoding) {
  bool asMade = encoding.kind == TextEncoding::Utf8;
  if (encoding.kind == TextEncoding::Ascii) {
    asMade = true;
    text.ForEachPiece([&](std::string_view piece) { asMade = asMade && IsAscii(piece); });
  }
  WriteResult written =
      asMade ? files.WriteReplacingPieces(
                   path, [&](const FileSystem::PieceWriter& write) { text.ForEachPiece(write); })
             : files.WriteReplacing(path, EncodeText(text.Joined(), encoding));
  if (!written) throw CannotCreateFile(path, written.why);
}

}  // namespace pw

#include "generate/unit_text.h"

#include <algorithm>
#include <cstring>

#include "platform/discard_pages.h"
#include "platform/error.h"
#include "platform/utf8.h"

namespace pw {

namespace {

constexpr std::size_t kLargestChunk = std::size_t{1} << 20;

// Frees a chunk, its pages given back first: a thread's own heap keeps freed memory long
// after, and a chunk's size is one the allocator would keep rather than unmap.
void FreeChunk(std::unique_ptr<char[]>& chunk, std::size_t size) {
  if (chunk && size >= (std::size_t{64} << 10)) DiscardPages(chunk.get(), size, 0, size);
  chunk.reset();
}

bool HoldsLineBreak(std::string_view line) {
  // An empty line's text may be no pointer at all.
  return !line.empty() && (std::memchr(line.data(), '\n', line.size()) ||
                           std::memchr(line.data(), '\r', line.size()));
}

}  // namespace

TextChunks& TextChunks::operator=(TextChunks&& other) noexcept {
  chunks_ = std::move(other.chunks_);
  sizes_ = std::move(other.sizes_);
  spare_ = std::move(other.spare_);
  other.sizes_.clear();
  other.spare_.clear();
  free_ = std::exchange(other.free_, nullptr);
  room_ = std::exchange(other.room_, 0);
  lastSize_ = std::exchange(other.lastSize_, 0);
  next_ = std::exchange(other.next_, 256);
  other.chunks_.clear();
  return *this;
}

void TextChunks::AddLine(std::string_view line, std::vector<TextRun>& runs) {
  const std::size_t size = line.size() + 2;
  if (size > room_) {
    // Chunks grow to a limit, so a small block stays small and a large one is not moved.
    std::size_t made = std::max(next_, size);
    if (made == kLargestChunk && !spare_.empty()) {
      chunks_.push_back(std::move(spare_.back()));
      spare_.pop_back();
    } else {
      chunks_.push_back(std::make_unique_for_overwrite<char[]>(made));
    }
    sizes_.push_back(made);
    free_ = chunks_.back().get();
    room_ = made;
    lastSize_ = made;
    next_ = std::min(next_ * 2, kLargestChunk);
  }
  char* at = free_;
  if (!line.empty()) std::memcpy(at, line.data(), line.size());
  at[line.size()] = '\r';
  at[line.size() + 1] = '\n';
  free_ += size;
  room_ -= size;
  const bool single = HoldsLineBreak(line);
  if (!single && !runs.empty()) {
    TextRun& last = runs.back();
    if (last.data && !last.single && last.data + last.size == at) {
      last.size += size;
      ++last.lines;
      return;
    }
  }
  AddRun(runs, {at, size, 1, single});
}

void TextChunks::Release(const char* chunk) {
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    if (chunks_[i].get() != chunk) continue;
    if (sizes_[i] == kLargestChunk)
      spare_.push_back(std::move(chunks_[i]));
    else
      FreeChunk(chunks_[i], sizes_[i]);
  }
}

void TextChunks::Close() {
  for (auto& spare : spare_) FreeChunk(spare, kLargestChunk);
  spare_.clear();
  lastSize_ -= room_;  // LastUsed stays what it was
  free_ = nullptr;
  room_ = 0;
}

void TextChunks::MoveTo(std::vector<std::unique_ptr<char[]>>& out) {
  for (auto& chunk : chunks_)
    if (chunk) out.push_back(std::move(chunk));
  chunks_.clear();
  sizes_.clear();
  spare_.clear();
  free_ = nullptr;
  room_ = 0;
  lastSize_ = 0;
}

SpillFile::~SpillFile() {
  if (file_) std::fclose(file_);
}

bool SpillFile::Put(const char* data, std::size_t size, std::uint64_t& place) {
  std::lock_guard lock(mutex_);
  if (kept_ + size <= keep_ || failed_) {
    kept_ += size;
    return false;
  }
  if (!file_) file_ = std::tmpfile();  // removed by the system once closed
  if (!file_ || std::fseek(file_, 0, SEEK_END) != 0 || std::fwrite(data, 1, size, file_) != size) {
    // What could not go out stays in memory; what went out before is still read back.
    failed_ = true;
    kept_ += size;
    return false;
  }
  place = size_;
  size_ += size;
  return true;
}

void SpillFile::Get(std::uint64_t place, std::size_t size, char* out) const {
  std::lock_guard lock(mutex_);
  if (!file_ || std::fflush(file_) != 0 ||
      std::fseek(file_, static_cast<long>(place), SEEK_SET) != 0 ||
      std::fread(out, 1, size, file_) != size)
    throw Error("Cannot read back the generated unit from its temporary file");
}

void ForEachRunText(const std::vector<TextRun>& runs, const SpillFile* spill,
                    const std::function<void(std::string_view)>& write) {
  std::vector<char> buffer;
  // Shared lines are gathered with their CR LF and go on in pieces of some size.
  constexpr std::size_t kGathered = std::size_t{64} << 10;
  std::string gathered;
  auto flush = [&] {
    if (gathered.empty()) return;
    write(gathered);
    gathered.clear();
  };
  for (const TextRun& run : runs) {
    if (run.shared) {
      for (std::size_t i = 0; i < run.lines; ++i) {
        const std::string& line = run.shared[i];
        if (!gathered.empty() && gathered.size() + line.size() + 2 > kGathered) flush();
        gathered += line;
        gathered += "\r\n";
      }
      continue;
    }
    flush();
    if (run.data) {
      write(std::string_view(run.data, run.size));
      continue;
    }
    buffer.resize(run.size);
    spill->Get(run.place, run.size, buffer.data());
    write(std::string_view(buffer.data(), buffer.size()));
  }
  flush();
}

void ForEachLine(const std::vector<TextRun>& runs, const SpillFile* spill,
                 const std::function<void(std::string_view)>& visit) {
  for (const TextRun& run : runs) {
    if (run.shared) {
      for (std::size_t i = 0; i < run.lines; ++i) visit(run.shared[i]);
      continue;
    }
    std::vector<TextRun> one{run};
    ForEachRunText(one, spill, [&](std::string_view text) {
      if (run.single) {
        visit(text.substr(0, text.size() - 2));
        return;
      }
      while (!text.empty()) {
        std::size_t end = text.find("\r\n");
        visit(text.substr(0, end));
        text.remove_prefix(end + 2);
      }
    });
  }
}

void AddRun(std::vector<TextRun>& runs, const TextRun& run) {
  if (!runs.empty()) {
    TextRun& last = runs.back();
    // Runs in the spill file stay apart: each is read back in one piece.
    if (last.data && run.data && !last.single && !run.single && last.data + last.size == run.data) {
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

void UnitText::ShareLine(const std::string& line) {
  if (HoldsLineBreak(line)) {
    AddLine(line);
    return;
  }
  ++lines_;
  if (!runs_.empty()) {
    TextRun& last = runs_.back();
    if (last.shared && last.shared + last.lines == &line) {
      last.size += line.size() + 2;
      ++last.lines;
      return;
    }
  }
  TextRun run;
  run.size = line.size() + 2;
  run.lines = 1;
  run.shared = &line;
  runs_.push_back(run);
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
  ForEachLine(runs_, spill_.get(), [&](std::string_view line) { lines.emplace_back(line); });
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

#pragma once
// The core reaches files through this seam, handed to it by the front ends, so tests can run
// on in-memory files and make a write fail on purpose.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Files beyond this size are refused rather than read.
inline constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 30;

// How a write ended: true when it went well; else why it failed, as a user is told it ("the
// disk is full"), or nothing when that is not known.
struct WriteResult {
  bool ok = true;
  std::string why;
  explicit operator bool() const { return ok; }
};

inline WriteResult WriteFailed(std::string why = {}) { return {false, std::move(why)}; }

// The cause of a failed write for a C library error number (ENOSPC: "the disk is full").
std::string WriteFailureText(int errorNumber);

// Why a file that is there but cannot be read is not rewritten with what a write adds to it.
inline constexpr const char* kUnreadableFile =
    "it cannot be read, and what else it holds would be lost";

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool Exists(const std::string& path) const = 0;
  // The whole file, or nothing when it cannot be opened or is no regular file (a folder, a
  // device, a pipe: reading those could block or never end). Raises FileTooLarge beyond
  // kMaxFileSize, NotEnoughMemoryToRead, and CannotReadFile when reading breaks off, so a
  // failed read never passes for a short file.
  virtual std::optional<std::string> ReadAll(const std::string& path) const = 0;
  // Writes a temporary file in the target's folder and renames it over the target, so a
  // failed write never destroys an earlier file. When anything failed, the target is as it
  // was and no temporary file is left. A file nobody may write to is not replaced. Temporary
  // files an earlier write for the same target left behind (the program was killed) are
  // removed.
  virtual WriteResult WriteReplacing(const std::string& path, std::string_view data) = 0;
  // The same with the data in pieces, which produce hands to write in order: a large text
  // need not be joined first. This one joins them and writes them as one.
  using PieceWriter = std::function<void(std::string_view)>;
  virtual WriteResult WriteReplacingPieces(const std::string& path,
                                           const std::function<void(const PieceWriter&)>& produce);
  // The files in folder and in every folder below it, sorted by path; nothing when folder is
  // no folder.
  virtual std::optional<std::vector<std::string>> FilesBelow(const std::string& folder) const = 0;
  // Whether a and b name one file, as the file system compares names: spellings of one path
  // (SameFile) and, for files that exist, links and letter case where the system ignores it.
  virtual bool IsSameFile(const std::string& a, const std::string& b) const;
  // Whether two threads may read through it at once.
  virtual bool ReadsFromThreads() const { return false; }
};

// The real file system, for the front ends to hand to the core.
FileSystem& RealFileSystem();

}  // namespace pw

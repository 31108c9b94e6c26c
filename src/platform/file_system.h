#pragma once
// The core reaches files through this seam, so tests can run on in-memory files and make a
// write fail on purpose.

#include <optional>
#include <string>
#include <string_view>

namespace pw {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool Exists(const std::string& path) const = 0;
  // The whole file, or nothing when it cannot be opened or read.
  virtual std::optional<std::string> ReadAll(const std::string& path) const = 0;
  // Writes a temporary file in the target's folder and renames it over the target, so a
  // failed write never destroys an earlier file. False when anything failed; then the
  // target is as it was and no temporary file is left.
  virtual bool WriteReplacing(const std::string& path, std::string_view data) = 0;
};

// The file system the core uses: the real one unless a test installed another.
FileSystem& Files();
// Installs fs (nullptr restores the real one); the caller keeps ownership.
void SetFileSystem(FileSystem* fs);

// The real file system.
FileSystem& RealFileSystem();

// Makes a test-installed file system current for one scope.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem& fs) { SetFileSystem(&fs); }
  ~ScopedFileSystem() { SetFileSystem(nullptr); }
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;
};

}  // namespace pw

#pragma once
// Files held in memory, for tests: writes to chosen paths can be made to fail. Hand it to what
// reads and writes files, alone or in an Environment.

#include <atomic>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace pw {

class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem() = default;
  MemoryFileSystem(const MemoryFileSystem& other)
      : files_(other.files_),
        failing_(other.failing_),
        unreadable_(other.unreadable_),
        writeAttempts_(other.writeAttempts_),
        reads_(other.reads_.load()) {}

  bool Exists(const std::string& path) const override { return files_.count(path) > 0; }

  std::optional<std::string> ReadAll(const std::string& path) const override {
    ++reads_;
    auto it = files_.find(path);
    if (it == files_.end() || unreadable_.count(path)) return std::nullopt;
    return it->second;
  }

  WriteResult WriteReplacing(const std::string& path, std::string_view data) override {
    ++writeAttempts_;
    // The earlier content stays, as on disk.
    if (auto failing = failing_.find(path); failing != failing_.end())
      return WriteFailed(failing->second);
    files_[path] = std::string(data);
    return {};
  }

  std::optional<std::vector<std::string>> FilesBelow(const std::string& folder) const override {
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    std::vector<std::string> files;
    for (auto it = files_.lower_bound(prefix); it != files_.end() && it->first.starts_with(prefix);
         ++it)
      files.push_back(it->first);
    if (files.empty()) return std::nullopt;
    return files;
  }

  // Test set-up and inspection.
  void Put(const std::string& path, std::string data) { files_[path] = std::move(data); }
  void Remove(const std::string& path) { files_.erase(path); }
  std::optional<std::string> Get(const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  // why: the cause the failed write reports ("the disk is full"); empty for none.
  void FailWritesTo(const std::string& path, std::string why = {}) {
    failing_[path] = std::move(why);
  }
  void FailReadsOf(const std::string& path) { unreadable_.insert(path); }
  int WriteAttempts() const { return writeAttempts_; }
  int Reads() const { return reads_; }
  const std::map<std::string, std::string>& All() const { return files_; }

 private:
  std::map<std::string, std::string> files_;
  std::map<std::string, std::string> failing_;
  std::set<std::string> unreadable_;
  int writeAttempts_ = 0;
  mutable std::atomic<int> reads_ = 0;  // check reads forms on several threads at once
};

}  // namespace pw

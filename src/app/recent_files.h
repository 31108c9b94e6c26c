#pragma once
// The files the window opened last, projects and forms alike, the newest first: what the File
// menu offers again and what the settings keep between runs.

#include <string>
#include <vector>

namespace pw {

class RecentFiles {
 public:
  static constexpr std::size_t kMost = 8;

  explicit RecentFiles(std::vector<std::string> paths = {});

  // path moves to the front; the same file named otherwise (relatively, or in another case
  // where the file system ignores case) is not kept twice; the oldest beyond kMost go.
  void Add(const std::string& path);
  // A file that cannot be opened any more leaves the list.
  void Remove(const std::string& path);
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  std::vector<std::string> paths_;
};

// "1 NoteDlg.pwp  (/home/me/forms)": a menu entry's text, its number the key that opens it.
std::string RecentFileCaption(std::size_t index, const std::string& path);

}  // namespace pw

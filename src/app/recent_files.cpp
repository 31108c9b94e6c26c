#include "app/recent_files.h"

#include <algorithm>
#include <filesystem>

#include "platform/paths.h"

namespace pw {

RecentFiles::RecentFiles(std::vector<std::string> paths) {
  // Oldest first, so the newest ends in front; empty entries of a damaged settings file go.
  for (auto it = paths.rbegin(); it != paths.rend(); ++it)
    if (!it->empty()) Add(*it);
}

void RecentFiles::Add(const std::string& path) {
  const std::string file = std::filesystem::path(MakeAbsolute(path)).lexically_normal().string();
  Remove(file);
  paths_.insert(paths_.begin(), file);
  if (paths_.size() > kMost) paths_.resize(kMost);
}

void RecentFiles::Remove(const std::string& path) {
  std::erase_if(paths_, [&](const std::string& kept) { return SameFile(kept, path); });
}

namespace {

// Menus take "&" as the mark of the key; a name's own stays a character.
std::string MenuText(const std::string& text) {
  std::string shown;
  for (char c : text) {
    if (c == '&') shown += '&';
    shown += c;
  }
  return shown;
}

}  // namespace

std::string RecentFileCaption(std::size_t index, const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The first nine open with their digit.
  std::string caption;
  if (index < 9) caption += '&';
  caption += std::to_string(index + 1);
  caption += ' ';
  caption += MenuText(name);
  const std::string folder = DirectoryOf(path);
  if (!folder.empty()) caption += "  (" + MenuText(folder) + ")";
  return caption;
}

}  // namespace pw

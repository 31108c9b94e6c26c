#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/ansi.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace pw {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparators = "/\\";

}  // namespace

std::string CutAtFirstPoint(std::string_view path) {
  std::size_t nameStart = path.find_last_of(kSeparators);
  nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
  std::size_t point = path.find('.', nameStart);
  return std::string(path.substr(0, point));
}

std::string FirstExisting(const FileSystem& files, const std::string& base,
                          const std::vector<std::string>& suffixes) {
  for (const std::string& suffix : suffixes)
    if (files.Exists(base + suffix)) return base + suffix;
  return suffixes.empty() ? base : base + suffixes.front();
}

bool HasDirectoryPart(std::string_view fileName) {
#ifdef _WIN32
  if (fileName.find(':') != std::string_view::npos) return true;  // a drive, as in C:panel.ini
#endif
  return fileName.find_first_of(kSeparators) != std::string_view::npos;
}

std::string MakeAbsolute(std::string_view path) {
  if (path.empty()) return std::string();
  fs::path p{std::string(path)};
  if (p.is_absolute()) return std::string(path);
  std::error_code ec;
  fs::path current = fs::current_path(ec);
  if (ec) return std::string(path);
  return (current / p).lexically_normal().string();
}

std::string DirectoryOf(std::string_view path) {
  std::size_t last = path.find_last_of(kSeparators);
  if (last == std::string_view::npos) return std::string();
  if (last == 0) return std::string(path.substr(0, 1));  // the root keeps its separator
  return std::string(path.substr(0, last));
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string out(dir);
  if (kSeparators.find(out.back()) == std::string_view::npos) {
#ifdef _WIN32
    out += '\\';
#else
    out += '/';
#endif
  }
  out.append(name);
  return out;
}

bool SameFile(std::string_view a, std::string_view b) {
  std::string x = fs::path(MakeAbsolute(a)).lexically_normal().string();
  std::string y = fs::path(MakeAbsolute(b)).lexically_normal().string();
#ifdef _WIN32
  return AnsiSameText(x, y);
#else
  return x == y;
#endif
}

std::string UserConfigFolder() {
#ifdef _WIN32
  const char* appData = std::getenv("APPDATA");
  return appData && appData[0] != '\0' ? JoinPath(appData, "Panelwright") : std::string();
#else
  // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && xdg[0] == '/') return JoinPath(xdg, "panelwright");
  if (home && home[0] != '\0') return JoinPath(JoinPath(home, ".config"), "panelwright");
  return std::string();
#endif
}

std::vector<std::string> IniSearchFolders() {
  std::vector<std::string> folders;
#ifdef _WIN32
  char buffer[MAX_PATH + 1];
  UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
  if (length > 0 && length < sizeof buffer) folders.emplace_back(buffer, length);
#else
  if (std::string own = UserConfigFolder(); !own.empty()) folders.push_back(std::move(own));
  for (std::string& shipped : ShippedDataFolders()) folders.push_back(std::move(shipped));
#endif
  return folders;
}

std::vector<std::string> ShippedDataFolders() {
  std::vector<std::string> folders;
#ifndef _WIN32
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return folders;
  fs::path bin = exe.parent_path();
  folders.push_back((bin / "data").string());
#ifdef PANELWRIGHT_DATA_FROM_BINDIR
  folders.push_back((bin / PANELWRIGHT_DATA_FROM_BINDIR).lexically_normal().string());
#endif
#endif
  return folders;
}

Environment RealEnvironment() {
  return {&RealFileSystem(), IniSearchFolders(), ShippedDataFolders()};
}

std::string LocateShippedFile(const Environment& env, std::string_view fileName) {
  for (const std::string& folder : env.shippedFolders) {
    std::string candidate = JoinPath(folder, fileName);
    if (env.files->Exists(candidate)) return candidate;
  }
  return std::string();
}

std::string LocateIniFile(const Environment& env, std::string_view fileName) {
  if (fileName.empty()) return std::string();
  if (HasDirectoryPart(fileName)) return MakeAbsolute(fileName);
  const std::vector<std::string>& folders = env.iniFolders;
  for (const std::string& folder : folders) {
    std::string candidate = JoinPath(folder, fileName);
    if (env.files->Exists(candidate)) return candidate;
  }
  // Nowhere yet: a write then goes to the first folder, the user's own.
  return folders.empty() ? std::string(fileName) : JoinPath(folders.front(), fileName);
}

}  // namespace pw

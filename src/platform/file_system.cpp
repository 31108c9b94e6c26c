#include "platform/file_system.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace pw {

namespace {

namespace fs = std::filesystem;

class RealFiles : public FileSystem {
 public:
  bool Exists(const std::string& path) const override {
    std::error_code ec;
    return !path.empty() && fs::exists(fs::path(path), ec) && !fs::is_directory(fs::path(path), ec);
  }

  std::optional<std::string> ReadAll(const std::string& path) const override {
    if (!Exists(path)) return std::nullopt;
    std::ifstream in(fs::path(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(data).str();
  }

  bool WriteReplacing(const std::string& path, std::string_view data) override {
    if (path.empty()) return false;
    fs::path target(path);
    std::error_code ec;
    // A link stays a link: the file it points to is the one replaced.
    if (fs::is_symlink(target, ec)) {
      fs::path resolved = fs::canonical(target, ec);
      if (!ec) target = resolved;
    }
    if (fs::is_directory(target, ec)) return false;
    fs::path temp;
    std::FILE* file = OpenTemporaryBeside(target, temp);
    if (!file) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    ok = std::fflush(file) == 0 && ok;
#ifndef _WIN32
    // The new content must be on disk before the rename makes it the file.
    ok = ::fsync(::fileno(file)) == 0 && ok;
#endif
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
      // The replacement keeps the permissions of the file it replaces.
      fs::file_status status = fs::status(target, ec);
      if (!ec && fs::exists(status))
        fs::permissions(temp, status.permissions(), fs::perm_options::replace, ec);
      ec.clear();
      fs::rename(temp, target, ec);
      ok = !ec;
    }
    if (!ok) {
      std::error_code ignored;
      fs::remove(temp, ignored);
    }
    return ok;
  }

 private:
  // Creates a file of a fresh name in target's folder, failing rather than reusing a name.
  static std::FILE* OpenTemporaryBeside(const fs::path& target, fs::path& temp) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    fs::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = "." + target.filename().string() + "." + std::to_string(seed) + "." +
                         std::to_string(counter++) + ".tmp";
      temp = folder.empty() ? fs::path(name) : folder / name;
      // "x": exclusive creation, so two writers never share a temporary file.
      std::FILE* file = std::fopen(temp.string().c_str(), "wbx");
      if (file) return file;
      std::error_code ec;
      if (!fs::exists(temp, ec)) return nullptr;  // the folder cannot take the file at all
    }
    return nullptr;
  }
};

FileSystem* current = nullptr;

}  // namespace

FileSystem& RealFileSystem() {
  static RealFiles real;
  return real;
}

FileSystem& Files() { return current ? *current : RealFileSystem(); }

void SetFileSystem(FileSystem* fs) { current = fs; }

}  // namespace pw

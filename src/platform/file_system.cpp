#include "platform/file_system.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/error.h"
#include "platform/paths.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pw {

namespace fs = std::filesystem;

bool FileSystem::IsSameFile(const std::string& a, const std::string& b) const {
  return SameFile(a, b);
}

WriteResult FileSystem::WriteReplacingPieces(const std::string& path,
                                             const std::function<void(const PieceWriter&)>& produce) {
  std::string data;
  produce([&data](std::string_view piece) { data += piece; });
  return WriteReplacing(path, data);
}

namespace {

class RealFiles : public FileSystem {
 public:
  bool Exists(const std::string& path) const override {
    std::error_code ec;
    return !path.empty() && fs::exists(fs::path(path), ec) && !fs::is_directory(fs::path(path), ec);
  }

  std::optional<std::string> ReadAll(const std::string& path) const override {
    if (path.empty()) return std::nullopt;
    return ReadingFile(path, [&] { return ReadRegularFile(path); });
  }

  bool ReadsFromThreads() const override { return true; }

  bool IsSameFile(const std::string& a, const std::string& b) const override {
    std::error_code ec;
    return SameFile(a, b) || (fs::equivalent(a, b, ec) && !ec);
  }

  WriteResult WriteReplacing(const std::string& path, std::string_view data) override {
    return WriteReplacingPieces(path, [data](const PieceWriter& write) { write(data); });
  }

  WriteResult WriteReplacingPieces(const std::string& path,
                                   const std::function<void(const PieceWriter&)>& produce) override {
    if (path.empty()) return WriteFailed(WriteFailureText(ENOENT));
    fs::path target(path);
    std::error_code ec;
    // A link stays a link: the file it points to is the one replaced.
    if (fs::is_symlink(target, ec)) {
      fs::path resolved = fs::canonical(target, ec);
      if (!ec) target = resolved;
    }
    if (fs::is_directory(target, ec)) return WriteFailed(WriteFailureText(EISDIR));
    // Renaming over a file needs no right to the file itself; one that nobody may write to
    // was made read-only on purpose.
    fs::file_status existing = fs::status(target, ec);
    if (!ec && fs::is_regular_file(existing) &&
        (existing.permissions() & (fs::perms::owner_write | fs::perms::group_write |
                                   fs::perms::others_write)) == fs::perms::none)
      return WriteFailed("the file is read-only");
    RemoveStaleTemporaries(target);
    fs::path temp;
    int failure = 0;
    std::FILE* file = OpenTemporaryBeside(target, temp, failure);
    if (!file) return WriteFailed(WriteFailureText(failure));
    auto fail = [&failure](bool done) {
      if (!done && failure == 0) failure = errno;
      return done;
    };
    bool ok = true;
    // What is written goes to the disk while the rest is still made, so that the fsync at the
    // end has little left to wait for.
    std::uint64_t written = 0;
    std::uint64_t sent = 0;
    try {
      // Once a piece fails, the rest is not written.
      produce([&](std::string_view piece) {
        if (!ok || piece.empty()) return;
        ok = fail(std::fwrite(piece.data(), 1, piece.size(), file) == piece.size());
        written += piece.size();
        if (ok && written - sent >= kWriteBackStep) {
          ok = fail(std::fflush(file) == 0);
          if (ok) StartWriteBack(file, sent, written - sent);
          sent = written;
        }
      });
    } catch (...) {
      std::fclose(file);
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw;
    }
    ok = fail(std::fflush(file) == 0) && ok;
#ifndef _WIN32
    // The new content must be on disk before the rename makes it the file.
    ok = fail(::fsync(::fileno(file)) == 0) && ok;
#endif
    ok = fail(std::fclose(file) == 0) && ok;
    if (ok) {
      // The replacement keeps the permissions of the file it replaces.
      if (fs::exists(existing))
        fs::permissions(temp, existing.permissions(), fs::perm_options::replace, ec);
      ec.clear();
      fs::rename(temp, target, ec);
      ok = !ec;
      if (ec) failure = ec.value();
    }
    if (!ok) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      return WriteFailed(WriteFailureText(failure));
    }
    return {};
  }

  std::optional<std::vector<std::string>> FilesBelow(const std::string& folder) const override {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(fs::path(folder), ec)) return std::nullopt;
    std::vector<std::string> files;
    // Links to folders are not followed, so a link back up cannot make the walk endless.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                             ec),
         end;
         !ec && it != end; it.increment(ec)) {
      std::error_code typeError;
      if (it->is_regular_file(typeError)) files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

 private:
#ifndef _WIN32
  // Opening does not wait for a pipe's writer; whatever is not a regular file is left alone.
  static std::optional<std::string> ReadRegularFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct Closer {
      int fd;
      ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (static_cast<std::uint64_t>(info.st_size) > kMaxFileSize) throw FileTooLarge(path);
    // The size is a first guess: the file may grow while it is read, and some report none.
    std::string data(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
      if (got == data.size()) {
        if (data.size() > kMaxFileSize) throw FileTooLarge(path);
        data.resize(std::min<std::size_t>(data.size() * 2 + 4096, kMaxFileSize + 1));
      }
      ssize_t n = ::read(fd, data.data() + got, data.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw CannotReadFile(path);
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got > kMaxFileSize) throw FileTooLarge(path);
    data.resize(got);
    return data;
  }
#else
  static std::optional<std::string> ReadRegularFile(const std::string& path) {
    std::error_code ec;
    fs::path file(path);
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    if (size > kMaxFileSize) throw FileTooLarge(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data(static_cast<std::size_t>(size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size) throw CannotReadFile(path);
    return data;
  }
#endif

  // The temporary name of a write to target: "." + its name + "." + seed + "." + count + ".tmp".
  static std::string TemporaryName(const fs::path& target, unsigned seed, unsigned count) {
    // Appended piece by piece: GCC 12 at -O3 takes "." + string for an overlapping copy.
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    name += std::to_string(seed);
    name += '.';
    name += std::to_string(count);
    name += ".tmp";
    return name;
  }

  static bool IsTemporaryNameOf(std::string_view name, const std::string& targetName) {
    std::string prefix = "." + targetName + ".";
    constexpr std::string_view kSuffix = ".tmp";
    if (name.size() <= prefix.size() + kSuffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(kSuffix))
      return false;
    std::string_view middle =
        name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    std::size_t point = middle.find('.');
    auto digits = [](std::string_view d) {
      return !d.empty() &&
             std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return point != std::string_view::npos && digits(middle.substr(0, point)) &&
           digits(middle.substr(point + 1));
  }

  // A write that was killed leaves its temporary file; the next write for the target clears
  // such leftovers. A write running at the same moment then fails and leaves the target as
  // it was.
  static void RemoveStaleTemporaries(const fs::path& target) {
    std::error_code ec;
    fs::path folder = target.parent_path();
    const std::string targetName = target.filename().string();
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::error_code ignored;
      if (IsTemporaryNameOf(it->path().filename().string(), targetName) &&
          it->is_regular_file(ignored) && !it->is_symlink(ignored))
        fs::remove(it->path(), ignored);
    }
  }

  static constexpr std::uint64_t kWriteBackStep = std::uint64_t{8} << 20;

  // Only a request: the fsync that follows still waits for all of it and tells of failures.
  static void StartWriteBack([[maybe_unused]] std::FILE* file, [[maybe_unused]] std::uint64_t from,
                             [[maybe_unused]] std::uint64_t size) {
#ifdef __linux__
    (void)::sync_file_range(::fileno(file), static_cast<off_t>(from), static_cast<off_t>(size),
                            SYNC_FILE_RANGE_WRITE);
#endif
  }

  // Creates a file of a fresh name in target's folder, failing rather than reusing a name;
  // failure receives the error number when it cannot.
  static std::FILE* OpenTemporaryBeside(const fs::path& target, fs::path& temp, int& failure) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    fs::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = TemporaryName(target, seed, counter++);
      temp = folder.empty() ? fs::path(name) : folder / name;
      // "x": exclusive creation, so two writers never share a temporary file.
      std::FILE* file = std::fopen(temp.string().c_str(), "wbx");
      if (file) return file;
      failure = errno;
      if (failure != EEXIST) return nullptr;  // the folder cannot take the file at all
    }
    return nullptr;
  }
};

}  // namespace

std::string WriteFailureText(int errorNumber) {
  switch (errorNumber) {
    case 0:
      return {};
    case EACCES:
    case EPERM:
      return "no permission to write in its folder";
    case EROFS:
      return "the disk is read-only";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return "the disk is full";
    case ENOENT:
    case ENOTDIR:
      return "its folder does not exist";
    case EISDIR:
      return "it is a folder";
    case ENAMETOOLONG:
      return "the name is too long";
    default: {
      std::string text = std::generic_category().message(errorNumber);
      if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
      return text;
    }
  }
}

FileSystem& RealFileSystem() {
  static RealFiles real;
  return real;
}

}  // namespace pw

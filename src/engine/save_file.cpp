#include "engine/save_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

namespace engine {

namespace {

std::string in_quotes(std::string_view s) {
  std::string out = "\"";
  out += s;
  out += '"';
  return out;
}

bool path_exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Size in bytes, or -1 when there is no such file.
long long file_size(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Returns 0 or an errno; never replaces an existing file.
int rename_no_replace(const std::string& from, const std::string& to) {
#ifndef __EMSCRIPTEN__  // a browser page's file system has no renameat2, and one game per save anyway
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // The filesystem cannot refuse atomically; the claim keeps other games out of this window.
  if (path_exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Files claimed by this process. Two claims in one process are told apart here, before a second descriptor
// is opened: closing that descriptor would drop the first game's SQLite locks with it.
struct Claims {
  std::mutex mutex;
  std::set<std::pair<unsigned long long, unsigned long long>> held;
};
Claims& claims() {
  static Claims c;
  return c;
}

std::string in_use(const std::string& path) {
  return "save file " + in_quotes(path) + " is in use by another running game";
}

}  // namespace

SaveFile::SaveFile(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path_, ec)) {
    const auto target = std::filesystem::canonical(path_, ec);
    if (!ec) path_ = target.string();
  }
}

SaveFile::~SaveFile() {
  release();
}

std::string SaveFile::claim() {
  release();
  if (struct stat st; ::stat(path_.c_str(), &st) == 0) {
    std::lock_guard lock(claims().mutex);
    if (claims().held.contains({st.st_dev, st.st_ino})) throw SaveInUseError(in_use(path_));
  }
  int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A file we may only read is still claimed, so that opening it can find out and keep it aside.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    const int denied = errno;
    fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    // No file to read either: a new save in a folder we may not write; the cause is the folder.
    if (fd < 0 && errno == ENOENT) errno = denied;
  }
  if (fd < 0) return std::strerror(errno);
  return adopt(fd);
}

std::string SaveFile::adopt(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = errno;
    ::close(fd);
    return S_ISREG(st.st_mode) ? std::strerror(err) : "it is not a regular file";
  }
  {
    std::lock_guard lock(claims().mutex);
    if (!claims().held.insert({st.st_dev, st.st_ino}).second) {
      ::close(fd);
      throw SaveInUseError(in_use(path_));
    }
  }
  fd_ = fd;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  // An flock belongs to the open file, so it is shared by every name of the file and ignores SQLite's
  // byte-range locks on the same file.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return {};
  const int err = errno;
  release();
  if (err == EWOULDBLOCK) throw SaveInUseError(in_use(path_));
  return std::string("cannot lock it: ") + std::strerror(err);
}

void SaveFile::release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  std::lock_guard lock(claims().mutex);
  claims().held.erase({device_, inode_});
}

SaveFile::Verdict SaveFile::check_header() const {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Verdict::ok() : Verdict::failed(std::strerror(errno));
  struct stat st;
  char header[100];
  ssize_t got = 0;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (regular && st.st_size > 0) got = ::pread(fd, header, sizeof header, 0);
  const int err = errno;
  ::close(fd);
  if (!regular) return Verdict::failed("it is not a regular file");
  if (got < 0) return Verdict::failed(std::strerror(err));
  if (st.st_size > 0 &&
      (got < static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0))
    return Verdict::corrupt("file is not a database");
  return Verdict::ok();
}

SaveFile::Verdict SaveFile::check_companions() const {
  for (const char* c : kCompanions) {
    const std::string companion = path_ + c;
    struct stat st;
    if (::stat(companion.c_str(), &st) != 0) {
      if (errno == ENOENT) continue;
      return Verdict::failed("cannot read " + in_quotes(companion) + ": " + std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) return Verdict::failed(in_quotes(companion) + " is not a regular file");
    if (::access(companion.c_str(), R_OK | W_OK) != 0)
      return Verdict::failed("cannot write " + in_quotes(companion) + ": " + std::strerror(errno));
  }
  return Verdict::ok();
}

bool SaveFile::has_orphaned_wal() const {
  return file_size(path_) <= 0 && file_size(path_ + "-wal") > 0;
}

std::string SaveFile::keep_aside(std::string& aside) {
  for (int n = 1; n < 100000; ++n) {
    const std::string base = path_ + ".corrupt-" + std::to_string(n);
    if (path_exists(base) || std::any_of(std::begin(kCompanions), std::end(kCompanions),
                                         [&](const char* c) { return path_exists(base + c); }))
      continue;
    int err = rename_no_replace(path_, base);
    if (err == EEXIST) continue;
    if (err != 0 && err != ENOENT) return std::strerror(err);
    for (const char* c : kCompanions) {
      if (!path_exists(path_ + c)) continue;
      // A companion left behind would be read into the fresh save.
      if (int e = rename_no_replace(path_ + c, base + c); e != 0)
        return "cannot move " + in_quotes(path_ + c) + ": " + std::strerror(e);
    }
    aside = base;
    return {};
  }
  return "no free name to keep it under";
}

std::string SaveFile::claim_fresh() {
  // The old claim still holds the moved file; only a fresh file of our own replaces it, so a game that
  // slipped in meanwhile keeps what it created.
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) throw SaveInUseError(in_use(path_));
    return std::strerror(errno);
  }
  release();
  return adopt(fd);
}

}  // namespace engine

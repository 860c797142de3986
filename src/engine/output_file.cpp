/*
 * Writes through a stdio stream whose target and clean-up depend on two things settled in the
 * constructor: the mode, and whether the path names something other than a regular file. A failed
 * write, check or commit closes the stream and, unless the path is written directly, removes the
 * file before throwing. After that, or after commit(), the stream is null, so a further write
 * throws with EBADF.
 */
#include "engine/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {
// A path that does not exist yet fails stat and so counts as ordinary, not as a device or pipe.
bool is_special(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// A fresh name beside `path`, so the rename stays on one file system.
std::FILE* open_temporary(const std::string& path, std::string& name) {
  name = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return nullptr;
  ::fchmod(fd, 0644);
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    // close and unlink may overwrite errno, which the constructor reports.
    const int e = errno;
    ::close(fd);
    ::unlink(name.c_str());
    errno = e;
  }
  return f;
}
}  // namespace

void OutputFile::fail(const std::string& path, int error) {
  // An error of 0, when no call left a reason, is reported as EIO.
  throw std::runtime_error("cannot write \"" + path + "\": " + std::strerror(error ? error : EIO));
}

OutputFile::OutputFile(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {
  direct_ = is_special(path_);
  if (direct_ || mode_ == Mode::through) {
    written_ = path_;
    file_ = std::fopen(path_.c_str(), "wb");
  } else {
    file_ = open_temporary(path_, written_);
  }
  if (!file_) fail(path_, errno);
}

OutputFile::~OutputFile() {
  if (!committed_) discard();
}

void OutputFile::discard() noexcept {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!direct_ && !written_.empty()) ::unlink(written_.c_str());
}

void OutputFile::write(std::string_view text) {
  if (!file_) fail(path_, EBADF);
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    const int e = errno;
    discard();
    fail(path_, e);
  }
  if (mode_ == Mode::through && std::fflush(file_) != 0) {
    const int e = errno;
    discard();
    fail(path_, e);
  }
}

void OutputFile::check() {
  if (file_ && !std::ferror(file_)) return;
  const int e = errno;
  discard();
  fail(path_, e);
}

void OutputFile::commit() {
  check();
  errno = 0;
  int error = 0;
  if (std::fflush(file_) != 0) error = errno;
  // Devices and pipes cannot sync; a regular file must reach the disk before it replaces the old one.
  if (!error && !direct_ && ::fsync(::fileno(file_)) != 0) error = errno;
  std::FILE* f = file_;
  // Cleared before fclose, which ends the stream even when it fails, so discard() cannot close it
  // twice.
  file_ = nullptr;
  if (std::fclose(f) != 0 && !error) error = errno;
  if (!error && !direct_ && mode_ == Mode::whole && std::rename(written_.c_str(), path_.c_str()) != 0)
    error = errno;
  if (error) {
    discard();
    fail(path_, error);
  }
  committed_ = true;
}

void OutputFile::write_whole(const std::string& path, std::string_view text) {
  OutputFile out(path);
  out.write(text);
  out.commit();
}

}  // namespace engine

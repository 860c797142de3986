#pragma once
// One file we write, checked at every step. A whole file goes to a fresh temporary file beside its
// final name and is renamed into place by commit(), after its flush and close succeeded; a write-through
// file (a recording, a log) goes to its final name at once and is flushed after every write. Any failure
// throws std::runtime_error "cannot write "PATH": REASON" and, like a file dropped before commit(),
// leaves nothing under the final name. A path that is not a regular file (/dev/stdout, a FIFO) is
// written directly and never removed.
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class OutputFile {
 public:
  enum class Mode { whole, through };

  explicit OutputFile(std::string path, Mode mode = Mode::whole);
  ~OutputFile();  // removes the file when it was not committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view text);
  // For writers that take a stdio stream (libpng); call check() after them.
  std::FILE* stream() { return file_; }
  // Throws when the stream has seen an error.
  void check();
  // Flushes, syncs and closes, then puts the file under its final name.
  void commit();
  const std::string& path() const { return path_; }

  // Writes `text` as the whole file at `path`.
  static void write_whole(const std::string& path, std::string_view text);
  // The error this class throws, for writers that check on their own (errno gives the reason).
  [[noreturn]] static void fail(const std::string& path, int error);

 private:
  void discard() noexcept;

  std::string path_;
  std::string written_;  // the temporary file for a whole file, else path_
  Mode mode_;
  bool direct_ = false;  // not a regular file: written in place, never removed
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

}  // namespace engine

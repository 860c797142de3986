#pragma once
// The save file on disk as one game's own: claimed against every other game however it spells the path (a
// symbolic or hard link reaches the same file), sniffed before SQLite touches it, and moved aside untouched
// when it cannot be used. Knows nothing of what the file holds.
#include <stdexcept>
#include <string>

namespace engine {

class SaveInUseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveFile {
 public:
  // What opening found. Damaged content is the file's fault; anything else (permissions, disk, I/O) is not.
  struct Verdict {
    enum class Status { ok, corrupt, failed } status = Status::ok;
    std::string why;

    static Verdict ok() { return {}; }
    static Verdict corrupt(std::string why) { return {Status::corrupt, std::move(why)}; }
    static Verdict failed(std::string why) { return {Status::failed, std::move(why)}; }
  };

  // No I/O yet. A symbolic link is followed once here, so the companions and the kept-aside copies sit beside
  // the real file.
  explicit SaveFile(std::string path);
  ~SaveFile();  // releases the claim
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // The file SQLite opens: the given path with a symbolic link resolved.
  const std::string& path() const { return path_; }

  // Claims the file, creating it empty when there is none. Throws SaveInUseError when another game (in this
  // or another process, through any path to the same file) holds it; returns why it cannot be claimed, or "".
  std::string claim();
  void release();

  // Is the file a database at all (or empty)? Checked before SQLite opens it: given a foreign file, SQLite
  // might "recover" a stray journal into it.
  Verdict check_header() const;
  // Are the -wal/-shm/-journal files beside it, where there are any, regular files we may write? SQLite
  // would only find out at the first commit, and every commit of the session would fail.
  Verdict check_companions() const;
  // A write-ahead log beside an empty or missing database: SQLite would delete it, with its commits, on open.
  bool has_orphaned_wal() const;

  // Moves the file and its -wal/-shm/-journal companions to the first free "PATH.corrupt-N", never replacing
  // anything. Returns why it failed, or "" with `aside` set.
  std::string keep_aside(std::string& aside);
  // After keep_aside: claims a new empty file at the path in place of the moved one. Throws SaveInUseError
  // when another game created one meanwhile.
  std::string claim_fresh();

 private:
  std::string adopt(int fd);  // takes an open descriptor of the file and locks it

  std::string path_;
  int fd_ = -1;  // holds the flock; open until SQLite has closed, as closing it drops SQLite's own locks
  unsigned long long device_ = 0;
  unsigned long long inode_ = 0;
};

}  // namespace engine

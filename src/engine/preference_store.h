#pragma once
// The game's persistent key-value store: 32-bit ints and strings, read from memory, written to an SQLite
// save file once per frame. One game at a time owns a save file.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/log.h"
#include "engine/save_file.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
 public:
  // Opens or creates the save at `path`; ":memory:" keeps nothing. A corrupt file (a value that does not
  // match its checksum, too), one that would open read-only, or a write-ahead log without its database
  // is moved aside untouched (with its
  // -wal/-shm/-journal companions) as "PATH.corrupt-N", reported in one error line, and the store starts
  // empty at `path`. Any other failure to open (a -wal or -shm that is not a file we may write, too) is
  // logged and the store runs in memory only. Throws
  // SaveInUseError when another store (in this or another process, through any link to the file) has this
  // save open.
  PreferenceStore(std::string path, Log& log);
  // Closes WITHOUT committing pending changes (a crash loses the frame in flight); call flush() on a normal
  // exit.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Reading a key that is absent or holds the other type yields the default.
  int get_int(std::string_view key, int default_value = 0) const;
  void set_int(std::string_view key, int value);
  std::string get_string(std::string_view key, std::string_view default_value = {}) const;
  void set_string(std::string_view key, std::string_view value);
  bool has_key(std::string_view key) const;
  bool holds_string(std::string_view key) const;  // false when absent or an integer
  void delete_key(std::string_view key);          // no effect when absent

  // Writes every changed key in one transaction; the engine calls it at the end of each frame. No I/O when
  // nothing changed. A failed commit is logged and retried with the next one.
  void commit();
  // commit() and make it durable on disk.
  void flush();
  // Forgets every change since the last commit, as a crash of the game would.
  void discard_uncommitted();

  const std::string& path() const { return path_; }
  // Commits that wrote something, so far: a file system that is only a copy (a browser page's) is
  // written through when this moves.
  std::uint64_t commits() const { return commits_; }
  // Grows with every change of a value (set, deleted or discarded): a reader that keeps it with what it
  // read knows that still holds while it stays the same.
  std::uint64_t changes() const { return changes_; }

  // For the runner's `print prefs`/hash: every key with its value, sorted by key.
  struct Entry {
    std::string key;
    bool is_string;
    int int_value;
    std::string string_value;
  };
  std::vector<Entry> entries() const;

 private:
  struct Value {
    bool is_string = false;
    int int_value = 0;
    std::string string_value;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Verdict = SaveFile::Verdict;

  // Opening, step by step; each step's verdict decides whether the next one runs.
  Verdict open_file();
  Verdict check_integrity();
  Verdict check_schema(bool& has_table);
  Verdict load_rows();
  Verdict set_up_journal(bool has_table);
  Verdict prepare_statements();
  // Every stored value carries a checksum of its key, kind and value, checked when the save is read.
  static std::uint64_t checksum(std::string_view key, const Value& value);
  void add_missing_checksums();
  // Keeps the unusable save aside and opens a fresh one; `problem` starts the one log line, `kept_part` names
  // which of the kept files matters ("" for the database itself).
  void start_over(const std::string& problem, const char* kept_part);
  void close_db();
  void mark_dirty(std::string_view key);
  void remember(std::string_view key, const Value* committed);  // the committed value, before a first change
  bool write_dirty();

  std::string path_;
  Log& log_;
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
  std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>> undo_;
  std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;  // changed or deleted since last commit
  sqlite3* db_ = nullptr;                                            // null when running in memory only
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  bool wal_ = false;
  bool has_sum_column_ = false;
  std::vector<std::string> unchecked_;  // keys read from a save that predates checksums
  std::uint64_t commits_ = 0;
  std::uint64_t changes_ = 0;
  bool commit_failing_ = false;   // report a failing disk once, not every frame
  std::optional<SaveFile> file_;  // absent when running in memory only
};

}  // namespace engine

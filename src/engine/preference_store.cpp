#include "engine/preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

constexpr int kKindInt = 0;
constexpr int kKindString = 1;

std::string quoted(std::string_view s) {
  std::string out = "\"";
  out += s;
  out += '"';
  return out;
}

// Log entries are one line each; SQLite's integrity reports are not.
std::string one_line(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// The integrity check lists every damaged page under a banner; the first one says enough.
std::string first_problem(const std::string& report) {
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    if (report.compare(start, 3, "***") != 0 && end > start)
      return "file is damaged: " + report.substr(start, end - start);
    start = end + 1;
  }
  return "file is damaged";
}

// Owns a statement used only while opening.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }
};

bool path_exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Returns 0 or an errno; never replaces an existing file.
int rename_no_replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The filesystem cannot refuse atomically; the save lock keeps other games out of this window.
  if (path_exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Moves `path` and its companions to the first free "PATH.corrupt-N". Returns an error text or "".
std::string move_aside(const std::string& path, std::string& aside) {
  for (int n = 1; n < 100000; ++n) {
    std::string base = path + ".corrupt-" + std::to_string(n);
    if (path_exists(base) || std::any_of(std::begin(kCompanions), std::end(kCompanions),
                                         [&](const char* c) { return path_exists(base + c); }))
      continue;
    int err = rename_no_replace(path, base);
    if (err == EEXIST) continue;
    if (err != 0) return std::strerror(err);
    for (const char* c : kCompanions) {
      if (!path_exists(path + c)) continue;
      // A companion left behind would be read into the fresh save.
      if (int e = rename_no_replace(path + c, base + c); e != 0)
        return "cannot move " + quoted(path + c) + ": " + std::strerror(e);
    }
    aside = base;
    return {};
  }
  return "no free name to keep it under";
}

}  // namespace

struct PreferenceStore::OpenResult {
  enum class Status { ok, corrupt, failed } status = Status::ok;
  std::string why;

  static OpenResult ok() { return {}; }
  static OpenResult corrupt(std::string why) { return {Status::corrupt, std::move(why)}; }
  static OpenResult failed(std::string why) { return {Status::failed, std::move(why)}; }
  // Damaged content is the file's fault; anything else (permissions, disk full, I/O) is not.
  static OpenResult from_sqlite(int rc, sqlite3* db) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return corrupt(one_line(std::move(why)));
    return failed(one_line(std::move(why)));
  }
};

PreferenceStore::PreferenceStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {
  if (path_ == ":memory:") return;
  const std::string no_save = "; progress will not be saved this session";
  if (path_.empty()) {
    log_.error("no save file given" + no_save);
    return;
  }
  if (!acquire_lock()) return;

  OpenResult opened = open_file();
  if (opened.status == OpenResult::Status::ok) return;
  close_db();
  values_.clear();
  if (opened.status == OpenResult::Status::failed) {
    log_.error("cannot open save file " + quoted(path_) + " (" + opened.why + ")" + no_save);
    release_lock();
    return;
  }

  const std::string unreadable = "save file " + quoted(path_) + " is unreadable (" + opened.why + ")";
  std::string aside;
  if (std::string err = move_aside(path_, aside); !err.empty()) {
    log_.error(unreadable + " and could not be kept aside (" + err + ")" + no_save);
    release_lock();
    return;
  }
  OpenResult fresh = open_file();
  if (fresh.status != OpenResult::Status::ok) {
    close_db();
    values_.clear();
    log_.error(unreadable + "; kept it as " + quoted(aside) + " but cannot start a new one (" + fresh.why +
               ")" + no_save);
    release_lock();
    return;
  }
  log_.error(unreadable + "; kept it as " + quoted(aside) + " and started with empty progress");
}

PreferenceStore::~PreferenceStore() {
  // Close before unlocking so the next owner never sees a half-closed file.
  close_db();
  release_lock();
}

bool PreferenceStore::acquire_lock() {
  // A separate lock file: SQLite's own locks are per process and the save file itself may be moved aside.
  const std::string lock_path = path_ + ".lock";
  lock_fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock_fd_ < 0) {
    log_.error("cannot open save file " + quoted(path_) + " (cannot create " + quoted(lock_path) + ": " +
               std::strerror(errno) + "); progress will not be saved this session");
    return false;
  }
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) return true;
  const int err = errno;
  release_lock();
  if (err == EWOULDBLOCK)
    throw SaveInUseError("save file " + quoted(path_) + " is in use by another running game");
  log_.error("cannot open save file " + quoted(path_) + " (cannot lock it: " + std::strerror(err) +
             "); progress will not be saved this session");
  return false;
}

void PreferenceStore::release_lock() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = -1;
}

void PreferenceStore::close_db() {
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &erase_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
  wal_ = false;
}

PreferenceStore::OpenResult PreferenceStore::open_file() {
  // Check the header ourselves first: given a foreign file, SQLite might "recover" a stray journal into it.
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st;
    char header[100];
    ssize_t got = 0;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular && st.st_size > 0) got = ::pread(fd, header, sizeof header, 0);
    const int err = errno;
    ::close(fd);
    if (!regular) return OpenResult::failed("it is not a regular file");
    if (got < 0) return OpenResult::failed(std::strerror(err));
    if (st.st_size > 0 &&
        (got < static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0))
      return OpenResult::corrupt("file is not a database");
  } else if (errno != ENOENT) {
    return OpenResult::failed(std::strerror(errno));
  }

  int rc = sqlite3_open_v2(path_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return OpenResult::failed(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  // Until the file is known good, closing must not checkpoint anything into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db_, 2000);
  if (sqlite3_db_readonly(db_, "main") == 1) return OpenResult::failed("the file is read-only");
  OpenResult result = load_and_prepare();
  if (result.status == OpenResult::Status::ok)
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return result;
}

PreferenceStore::OpenResult PreferenceStore::load_and_prepare() {
  auto prepare = [&](const char* sql, Statement& s) {
    return sqlite3_prepare_v2(db_, sql, -1, &s.stmt, nullptr);
  };
  auto text = [](sqlite3_stmt* s, int col) {
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                       static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
  };

  {
    Statement check;
    int rc = prepare("PRAGMA quick_check", check);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.stmt);
    if (rc != SQLITE_ROW) return OpenResult::from_sqlite(rc, db_);
    if (std::string verdict = text(check.stmt, 0); verdict != "ok")
      return OpenResult::corrupt(first_problem(verdict));
  }

  bool has_table = false;
  bool other_tables = false;
  {
    Statement tables;
    int rc = prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
        tables);
    while (rc == SQLITE_OK && (rc = sqlite3_step(tables.stmt)) == SQLITE_ROW) {
      (text(tables.stmt, 0) == "prefs" ? has_table : other_tables) = true;
      rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) return OpenResult::from_sqlite(rc, db_);
  }
  if (!has_table && other_tables) return OpenResult::corrupt("it holds no preference table");

  if (has_table) {
    struct Column {
      const char* name;
      const char* type;
      int pk;
    };
    static constexpr Column kColumns[] = {
        {"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"ival", "INTEGER", 0}, {"sval", "TEXT", 0}};
    Statement info;
    int rc = prepare("PRAGMA table_info(prefs)", info);
    std::size_t n = 0;
    bool shape_ok = true;
    while (rc == SQLITE_OK && (rc = sqlite3_step(info.stmt)) == SQLITE_ROW) {
      rc = SQLITE_OK;
      if (n >= std::size(kColumns) || text(info.stmt, 1) != kColumns[n].name ||
          sqlite3_stricmp(text(info.stmt, 2).c_str(), kColumns[n].type) != 0 ||
          sqlite3_column_int(info.stmt, 5) != kColumns[n].pk)
        shape_ok = false;
      ++n;
    }
    if (rc != SQLITE_DONE) return OpenResult::from_sqlite(rc, db_);
    if (!shape_ok || n != std::size(kColumns))
      return OpenResult::corrupt("its preference table has the wrong columns");

    Statement rows;
    rc = prepare("SELECT key, kind, ival, sval FROM prefs", rows);
    while (rc == SQLITE_OK && (rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
      rc = SQLITE_OK;
      sqlite3_stmt* s = rows.stmt;
      if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return OpenResult::corrupt("a key is not text");
      std::string key = text(s, 0);
      const sqlite3_int64 kind = sqlite3_column_int64(s, 1);
      Value value;
      if (sqlite3_column_type(s, 1) != SQLITE_INTEGER || (kind != kKindInt && kind != kKindString))
        return OpenResult::corrupt("key " + quoted(key) + " has an unknown kind");
      if (kind == kKindInt) {
        const sqlite3_int64 v = sqlite3_column_int64(s, 2);
        if (sqlite3_column_type(s, 2) != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX)
          return OpenResult::corrupt("key " + quoted(key) + " holds a bad number");
        value.int_value = static_cast<int>(v);
      } else {
        if (sqlite3_column_type(s, 3) != SQLITE_TEXT)
          return OpenResult::corrupt("key " + quoted(key) + " holds a bad string");
        value.is_string = true;
        value.string_value = text(s, 3);
      }
      values_.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) return OpenResult::from_sqlite(rc, db_);
  }

  // WAL with NORMAL sync survives a killed process; flush() checkpoints for durability across power loss.
  {
    Statement mode;
    int rc = prepare("PRAGMA journal_mode=WAL", mode);
    if (rc == SQLITE_OK) rc = sqlite3_step(mode.stmt);
    if (rc != SQLITE_ROW) return OpenResult::from_sqlite(rc, db_);
    wal_ = sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode.stmt, 0)), "wal") == 0;
  }
  const char* setup = wal_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
  if (int rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return OpenResult::from_sqlite(rc, db_);
  if (!has_table) {
    int rc =
        sqlite3_exec(db_,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, "
                     "sval TEXT) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return OpenResult::from_sqlite(rc, db_);
  }

  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
  };
  for (auto [stmt, sql] : statements) {
    if (int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr); rc != SQLITE_OK)
      return OpenResult::from_sqlite(rc, db_);
  }
  return OpenResult::ok();
}

int PreferenceStore::get_int(std::string_view key, int default_value) const {
  auto it = values_.find(key);
  return it != values_.end() && !it->second.is_string ? it->second.int_value : default_value;
}

std::string PreferenceStore::get_string(std::string_view key, std::string_view default_value) const {
  auto it = values_.find(key);
  if (it != values_.end() && it->second.is_string) return it->second.string_value;
  return std::string(default_value);
}

bool PreferenceStore::has_key(std::string_view key) const {
  return values_.contains(key);
}

bool PreferenceStore::holds_string(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.is_string;
}

void PreferenceStore::set_int(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    remember(key, nullptr);
    values_.emplace(std::string(key), Value{false, value, {}});
  } else {
    Value& v = it->second;
    if (!v.is_string && v.int_value == value) return;
    remember(key, &v);
    v = Value{false, value, {}};
  }
  mark_dirty(key);
}

void PreferenceStore::set_string(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    remember(key, nullptr);
    values_.emplace(std::string(key), Value{true, 0, std::string(value)});
  } else {
    Value& v = it->second;
    if (v.is_string && v.string_value == value) return;
    remember(key, &v);
    v.is_string = true;
    v.int_value = 0;
    v.string_value.assign(value);
  }
  mark_dirty(key);
}

void PreferenceStore::delete_key(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  remember(key, &it->second);
  values_.erase(it);
  mark_dirty(key);
}

void PreferenceStore::mark_dirty(std::string_view key) {
  if (db_ && !dirty_.contains(key)) dirty_.emplace(key);
}

void PreferenceStore::remember(std::string_view key, const Value* committed) {
  if (undo_.find(key) != undo_.end()) return;
  undo_.emplace(std::string(key), committed ? std::optional<Value>(*committed) : std::nullopt);
}

void PreferenceStore::discard_uncommitted() {
  for (auto& [key, committed] : undo_) {
    if (committed)
      values_.insert_or_assign(key, *committed);
    else
      values_.erase(key);
  }
  undo_.clear();
  dirty_.clear();
}

void PreferenceStore::commit() {
  if (!db_) undo_.clear();  // in memory only: committing is just forgetting the undo record
  if (dirty_.empty()) return;
  if (write_dirty()) {
    dirty_.clear();
    undo_.clear();
    commit_failing_ = false;
    return;
  }
  const std::string why = one_line(sqlite3_errmsg(db_));
  if (!sqlite3_get_autocommit(db_)) {
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
  }
  // Keep the keys dirty so the next frame tries again.
  if (!commit_failing_)
    log_.error("cannot write save file " + quoted(path_) + " (" + why + "); retrying every frame");
  commit_failing_ = true;
}

bool PreferenceStore::write_dirty() {
  auto run = [](sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  };
  if (!run(begin_)) return false;
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    sqlite3_stmt* s = it == values_.end() ? erase_ : upsert_;
    // Bound buffers stay alive until the statement is reset.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values_.end()) {
      const Value& v = it->second;
      sqlite3_bind_int(s, 2, v.is_string ? kKindString : kKindInt);
      if (v.is_string) {
        sqlite3_bind_null(s, 3);
        sqlite3_bind_text(s, 4, v.string_value.data(), static_cast<int>(v.string_value.size()),
                          SQLITE_STATIC);
      } else {
        sqlite3_bind_int(s, 3, v.int_value);
        sqlite3_bind_null(s, 4);
      }
    }
    if (!run(s)) return false;
  }
  return run(commit_);
}

void PreferenceStore::flush() {
  commit();
  if (!db_ || !wal_) return;  // without WAL every commit is already synced
  if (int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      rc != SQLITE_OK)
    log_.error("cannot flush save file " + quoted(path_) + " (" + one_line(sqlite3_errmsg(db_)) + ")");
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [key, v] : values_) out.push_back(Entry{key, v.is_string, v.int_value, v.string_value});
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

}  // namespace engine

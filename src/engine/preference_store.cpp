/*
 * Keeps the values in memory and mirrors their changes into an SQLite file. Opening runs a chain
 * of checks whose verdict decides between using the file, setting it aside for a fresh one, and
 * running without a database. Reads touch only values_; setters note the last committed value in
 * undo_ and the key in dirty_, and commit() writes the dirty keys in one transaction, then clears
 * both. A null db_ marks the in-memory mode, in which a commit only drops the undo record.
 */
#include "engine/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace engine {

namespace {

// Both numbers are stored in the kind column and hashed into the checksum, so changing them makes
// existing rows fail to load.
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

using Verdict = SaveFile::Verdict;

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
    // Passes over banner and empty lines: from "*** in database main ***" followed by "Page 3:
    // never used", only the second line is reported.
    if (report.compare(start, 3, "***") != 0 && end > start)
      return "file is damaged: " + report.substr(start, end - start);
    start = end + 1;
  }
  return "file is damaged";
}

Verdict from_sqlite(int rc, sqlite3* db) {
  std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT. Only the two damage codes get the file moved aside; a busy file or
  // an I/O error leaves it where it is.
  int primary = rc & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
    return Verdict::corrupt(one_line(std::move(why)));
  return Verdict::failed(one_line(std::move(why)));
}

// Owns a statement used only while opening.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) : rc(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr)) {}
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }

  // Steps to the next row: true on a row; false at the end or on an error, left in `rc`.
  bool next() {
    // Once the end or an error is reached, further calls do not step again, since sqlite3_step
    // could restart a finished statement.
    if (rc != SQLITE_OK && rc != SQLITE_ROW) return false;
    rc = sqlite3_step(stmt);
    return rc == SQLITE_ROW;
  }
  bool done() const { return rc == SQLITE_DONE; }
  std::string text(int col) const {
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
  }

  // Must stay declared after stmt: members are initialised in declaration order, and with rc first
  // the nullptr initialiser of stmt would overwrite the handle that sqlite3_prepare_v2 had just
  // stored.
  int rc;
};

const std::string kNoSave = "; progress will not be saved this session";

// FNV-1a, 64 bits: enough to notice a changed byte, not meant to stop a person who edits the save.
struct Fnv {
  std::uint64_t h = 14695981039346656037ull;
  void add(const void* data, std::size_t n) {
    for (const auto* p = static_cast<const unsigned char*>(data); n--; ++p) h = (h ^ *p) * 1099511628211ull;
  }
  void add_size(std::size_t n) {
    // Widened to 64 bits so that a size feeds the hash the same number of bytes where size_t is 32
    // bits wide.
    const std::uint64_t v = n;
    add(&v, sizeof v);
  }
};

}  // namespace

PreferenceStore::PreferenceStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {
  if (path_ == ":memory:") return;
  if (path_.empty()) {
    log_.error("no save file given" + kNoSave);
    return;
  }
  file_.emplace(path_);
  // Claimed before anything is read or moved, and kept in file_ until the database is closed.
  if (std::string why = file_->claim(); !why.empty()) {
    log_.error("cannot open save file " + quoted(path_) + " (" + why + ")" + kNoSave);
    file_.reset();
    return;
  }
  // Tested before SQLite sees the path, because it can delete a leftover log when the database
  // beside it is empty.
  if (file_->has_orphaned_wal()) {
    start_over("save file " + quoted(path_) + " has a write-ahead log but no database", "-wal");
    return;
  }
  const Verdict opened = open_file();
  if (opened.status == Verdict::Status::ok) return;
  // The open may have stopped halfway, with statements prepared and some rows loaded. Both are
  // dropped here, before the file is released or moved aside.
  close_db();
  values_.clear();
  if (opened.status == Verdict::Status::failed) {
    log_.error("cannot open save file " + quoted(path_) + " (" + opened.why + ")" + kNoSave);
    file_.reset();
    return;
  }
  start_over("save file " + quoted(path_) + " is unreadable (" + opened.why + ")", "");
}

PreferenceStore::~PreferenceStore() {
  // Close before unlocking so the next owner never sees a half-closed file.
  close_db();
  file_.reset();
}

// Expects file_ to hold the claim and db_ to be closed. Each failure path ends in memory-only mode
// with file_ reset.
void PreferenceStore::start_over(const std::string& problem, const char* kept_part) {
  std::string aside;
  if (std::string err = file_->keep_aside(aside); !err.empty()) {
    log_.error(problem + " and could not be kept aside (" + err + ")" + kNoSave);
    file_.reset();
    return;
  }
  // With aside "a.corrupt-1" and kept_part "-wal", the log names "a.corrupt-1-wal".
  const std::string kept = "kept it as " + quoted(aside + kept_part);
  std::string err = file_->claim_fresh();
  // The new file passes through the same steps as any other, but a failure here gives up instead
  // of setting aside a second file, so this cannot loop.
  const Verdict fresh = err.empty() ? open_file() : Verdict::failed(std::move(err));
  if (fresh.status != Verdict::Status::ok) {
    close_db();
    values_.clear();
    log_.error(problem + "; " + kept + " but cannot start a new one (" + fresh.why + ")" + kNoSave);
    file_.reset();
    return;
  }
  log_.error(problem + "; " + kept + " and started with empty progress");
}

// Statements are finalised first because sqlite3_close refuses to close a connection that still
// has some. Finalising or closing null does nothing, so this also works after a partial open, and
// the reset flags let open_file() run again.
void PreferenceStore::close_db() {
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &erase_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
  wal_ = false;
  has_sum_column_ = false;
  unchecked_.clear();
}

// The order of the steps matters: load_rows() needs has_sum_column_ from check_schema(), and
// prepare_statements() needs the table and column that set_up_journal() adds. After a failure db_
// may still be open, and the caller must call close_db().
Verdict PreferenceStore::open_file() {
  if (Verdict header = file_->check_header(); header.status != Verdict::Status::ok) return header;
  if (Verdict companions = file_->check_companions(); companions.status != Verdict::Status::ok)
    return companions;
  int rc = sqlite3_open_v2(file_->path().c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return Verdict::failed(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  // Until the file is known good, closing must not checkpoint anything into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // A locked file is retried for up to two seconds before SQLite reports it busy.
  sqlite3_busy_timeout(db_, 2000);

  Verdict v = check_integrity();
  // SQLite learns from the header read above whether it may write (a file format it can only read, or a file
  // it may not write to); finding out at the first commit would lose the whole session.
  if (v.status == Verdict::Status::ok && sqlite3_db_readonly(db_, "main") == 1)
    v = Verdict::corrupt("it opens read-only");
  bool has_table = false;
  if (v.status == Verdict::Status::ok) v = check_schema(has_table);
  if (v.status == Verdict::Status::ok && has_table) v = load_rows();
  if (v.status == Verdict::Status::ok) v = set_up_journal(has_table);
  if (v.status == Verdict::Status::ok) v = prepare_statements();
  if (v.status == Verdict::Status::ok) add_missing_checksums();
  if (v.status == Verdict::Status::ok) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return v;
}

// A sound file yields a single row reading "ok". An error in place of a row goes through
// from_sqlite(), which still tells damage from other failures.
Verdict PreferenceStore::check_integrity() {
  Statement check(db_, "PRAGMA quick_check");
  if (!check.next()) return from_sqlite(check.rc, db_);
  if (std::string verdict = check.text(0); verdict != "ok") return Verdict::corrupt(first_problem(verdict));
  return Verdict::ok();
}

// has_table must come in false, as it is only ever set to true here. A database without tables
// counts as new and passes; one holding only foreign tables is rejected, while extra tables beside
// prefs are accepted.
Verdict PreferenceStore::check_schema(bool& has_table) {
  bool other_tables = false;
  Statement tables(
      db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  while (tables.next()) (tables.text(0) == "prefs" ? has_table : other_tables) = true;
  if (!tables.done()) return from_sqlite(tables.rc, db_);
  if (!has_table) return other_tables ? Verdict::corrupt("it holds no preference table") : Verdict::ok();

  struct Column {
    const char* name;
    const char* type;
    int pk;
  };
  // Saves from before checksums lack the last column; they gain it when opened.
  static constexpr Column kColumns[] = {{"key", "TEXT", 1},
                                        {"kind", "INTEGER", 0},
                                        {"ival", "INTEGER", 0},
                                        {"sval", "TEXT", 0},
                                        {"sum", "INTEGER", 0}};
  Statement info(db_, "PRAGMA table_info(prefs)");
  // Each row of table_info describes one column: name in 1, type in 2, place in the primary key in
  // 5. The loop goes on after a mismatch so that done() can still tell the end from an error.
  std::size_t n = 0;
  bool shape_ok = true;
  for (; info.next(); ++n) {
    if (n >= std::size(kColumns) || info.text(1) != kColumns[n].name ||
        sqlite3_stricmp(info.text(2).c_str(), kColumns[n].type) != 0 ||
        sqlite3_column_int(info.stmt, 5) != kColumns[n].pk)
      shape_ok = false;
  }
  if (!info.done()) return from_sqlite(info.rc, db_);
  // Four matching columns are the older layout and five the current one. Three fail on the count,
  // and a sixth has already cleared shape_ok.
  if (!shape_ok || n < std::size(kColumns) - 1)
    return Verdict::corrupt("its preference table has the wrong columns");
  has_sum_column_ = n == std::size(kColumns);
  return Verdict::ok();
}

Verdict PreferenceStore::load_rows() {
  // Selecting NULL for a missing sum column keeps the column indexes below the same for both
  // layouts.
  Statement rows(db_, has_sum_column_ ? "SELECT key, kind, ival, sval, sum FROM prefs"
                                      : "SELECT key, kind, ival, sval, NULL FROM prefs");
  while (rows.next()) {
    sqlite3_stmt* s = rows.stmt;
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return Verdict::corrupt("a key is not text");
    std::string key = rows.text(0);
    const sqlite3_int64 kind = sqlite3_column_int64(s, 1);
    Value value;
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER || (kind != kKindInt && kind != kKindString))
      return Verdict::corrupt("key " + quoted(key) + " has an unknown kind");
    if (kind == kKindInt) {
      // Read as 64 bits so that 2147483648 is rejected as out of range; a 32-bit read would turn
      // it into -2147483648.
      const sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (sqlite3_column_type(s, 2) != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX)
        return Verdict::corrupt("key " + quoted(key) + " holds a bad number");
      value.int_value = static_cast<int>(v);
    } else {
      if (sqlite3_column_type(s, 3) != SQLITE_TEXT)
        return Verdict::corrupt("key " + quoted(key) + " holds a bad string");
      value.is_string = true;
      value.string_value = rows.text(3);
    }
    // Only a save from before checksums has rows without one; any other type is damage.
    if (sqlite3_column_type(s, 4) == SQLITE_NULL)
      unchecked_.push_back(key);
    else if (sqlite3_column_type(s, 4) != SQLITE_INTEGER ||
             static_cast<std::uint64_t>(sqlite3_column_int64(s, 4)) != checksum(key, value))
      return Verdict::corrupt("key " + quoted(key) + " does not match its checksum");
    values_.insert_or_assign(std::move(key), std::move(value));
  }
  // The loop also ends on an error, so only a finished statement counts as a full load. Otherwise
  // a half-read save would pass for a smaller one.
  return rows.done() ? Verdict::ok() : from_sqlite(rows.rc, db_);
}

Verdict PreferenceStore::set_up_journal(bool has_table) {
  // WAL with NORMAL sync survives a killed process; flush() checkpoints for durability across power loss.
  {
    Statement mode(db_, "PRAGMA journal_mode=WAL");
    if (!mode.next()) return from_sqlite(mode.rc, db_);
    wal_ = sqlite3_stricmp(mode.text(0).c_str(), "wal") == 0;
  }
  const char* setup = wal_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
  if (int rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return from_sqlite(rc, db_);
  if (has_table && has_sum_column_) return Verdict::ok();
  // An older table gains the column at its end, where check_schema() expects it, with NULL in its
  // existing rows until a commit fills them in.
  const char* sql = has_table
                        ? "ALTER TABLE prefs ADD COLUMN sum INTEGER"
                        : "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival "
                          "INTEGER, sval TEXT, sum INTEGER) WITHOUT ROWID";
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  has_sum_column_ = rc == SQLITE_OK;
  return rc == SQLITE_OK ? Verdict::ok() : from_sqlite(rc, db_);
}

Verdict PreferenceStore::prepare_statements() {
  // BEGIN IMMEDIATE takes the write lock up front, so a busy file fails at begin_ and not partway
  // through the rows.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO prefs(key, kind, ival, sval, sum) VALUES(?1, ?2, ?3, ?4, ?5)"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
  };
  for (auto [stmt, sql] : statements) {
    if (int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr); rc != SQLITE_OK)
      return from_sqlite(rc, db_);
  }
  return Verdict::ok();
}

// Sizes go in ahead of the bytes so that text moving between key and value changes the input: "ab"
// with "c" differs from "a" with "bc". Any change to what is hashed, or to its order, makes the
// stored sums mismatch and existing saves load as corrupt.
std::uint64_t PreferenceStore::checksum(std::string_view key, const Value& value) {
  Fnv f;
  f.add_size(key.size());
  f.add(key.data(), key.size());
  const unsigned char kind = value.is_string ? kKindString : kKindInt;
  f.add(&kind, 1);
  if (value.is_string) {
    f.add_size(value.string_value.size());
    f.add(value.string_value.data(), value.string_value.size());
  } else {
    const std::int64_t v = value.int_value;
    f.add(&v, sizeof v);
  }
  return f.h;
}

// Skips remember(), because the values themselves do not change and there is nothing to undo.
void PreferenceStore::add_missing_checksums() {
  // The next commit writes these rows again, with their checksums.
  for (std::string& key : unchecked_) mark_dirty(key);
  unchecked_.clear();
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
    // Null records that the key was absent at the last commit, so a discard erases it again.
    remember(key, nullptr);
    values_.emplace(std::string(key), Value{false, value, {}});
  } else {
    Value& v = it->second;
    // Setting the same value again leaves dirty_ and changes_ alone, so doing it every frame
    // causes no write. A string "5" is not equal to the integer 5 and is replaced.
    if (!v.is_string && v.int_value == value) return;
    // Copies the old value, so it has to run before the assignment.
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
    // Cleared because entries() copies int_value for strings too and would show the old number.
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
  // The key is now missing from values_, which is how write_dirty() knows to delete its row.
  mark_dirty(key);
}

// Changes are counted in memory-only mode too, but keys are collected only with a database, since
// commit() would never drain them otherwise.
void PreferenceStore::mark_dirty(std::string_view key) {
  ++changes_;
  if (db_ && !dirty_.contains(key)) dirty_.emplace(key);
}

// Only the first change after a commit is recorded: with 1 committed, setting 2 and then 3 keeps 1
// in undo_, and a discard brings back 1.
void PreferenceStore::remember(std::string_view key, const Value* committed) {
  if (undo_.find(key) != undo_.end()) return;
  undo_.emplace(std::string(key), committed ? std::optional<Value>(*committed) : std::nullopt);
}

void PreferenceStore::discard_uncommitted() {
  // A discard counts as one change however many keys it restores, and as none when there is
  // nothing to undo.
  if (!undo_.empty()) ++changes_;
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
  if (!db_ && !undo_.empty()) undo_.clear();  // in memory only: committing is just forgetting the undo record
  if (dirty_.empty()) return;
  if (write_dirty()) {
    // Both sets are cleared only after COMMIT succeeds; on failure they stay, so a retry or a
    // discard still has all it needs.
    dirty_.clear();
    undo_.clear();
    commit_failing_ = false;
    ++commits_;
    return;
  }
  // Copied before the rollback, which would replace the connection's error message.
  const std::string why = one_line(sqlite3_errmsg(db_));
  // Autocommit is off only while a transaction is open. There is none if BEGIN failed, or if
  // SQLite already rolled back by itself, as it may on a full disk.
  if (!sqlite3_get_autocommit(db_)) {
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
  }
  // Keep the keys dirty so the next frame tries again.
  if (!commit_failing_)
    log_.error("cannot write save file " + quoted(path_) + " (" + why + "); retrying every frame");
  commit_failing_ = true;
}

// Returns false at the first failing statement and leaves any open transaction for commit() to
// roll back.
bool PreferenceStore::write_dirty() {
  auto run = [](sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  };
  if (!run(begin_)) return false;
  for (const std::string& key : dirty_) {
    // The value is looked up at write time, so a key changed several times since the last commit
    // is written once. A key both added and deleted in between leads to a DELETE that matches no
    // row.
    auto it = values_.find(key);
    sqlite3_stmt* s = it == values_.end() ? erase_ : upsert_;
    // Bound buffers stay alive until the statement is reset.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values_.end()) {
      const Value& v = it->second;
      sqlite3_bind_int(s, 2, v.is_string ? kKindString : kKindInt);
      // SQLite integers are signed, so a sum of 2^63 or more is stored as a negative number;
      // load_rows() casts it back without losing a bit.
      sqlite3_bind_int64(s, 5, static_cast<sqlite3_int64>(checksum(key, v)));
      if (v.is_string) {
        // Bindings survive sqlite3_reset, so the unused column must be set to null or it would
        // carry the value of an earlier row.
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
  // TRUNCATE copies the whole log into the database, syncs it and cuts the log to zero bytes.
  if (int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      rc != SQLITE_OK)
    log_.error("cannot flush save file " + quoted(path_) + " (" + one_line(sqlite3_errmsg(db_)) + ")");
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [key, v] : values_) out.push_back(Entry{key, v.is_string, v.int_value, v.string_value});
  // The map's iteration order is unspecified, so sorting is what makes the result repeatable. Keys
  // compare by bytes, which puts "B" before "a".
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

}  // namespace engine

/*
 * Exercises PreferenceStore against real SQLite files and in-memory stores, covering persistence,
 * typing of keys, change counting, discarding, crash recovery, damaged saves and refusal of a
 * second opener. Many tests write through one store, let its scope end, then open another on the
 * same path to see what reached the disk; the inner braces matter because a live store keeps its
 * claim on the save. Raw SQLite access and byte-level file helpers build or inspect saves behind
 * the store's back. Problems are observed as error lines captured from the fixture's log, so loops
 * that open several saves clear the sink between rounds.
 */
#include "engine/preference_store.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <tuple>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Binary mode keeps the bytes exact. A missing file reads as an empty string, so callers comparing
// two files must first make sure the original is not empty.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The temporary stream is destroyed at the end of the statement,
// which closes the file, so the bytes can be read back by the next statement.
void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The same seed gives the same bytes on every run, so a failing case can be repeated; different
// seeds make files that can be told apart.
std::string random_bytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(gen() & 0xff);
  return out;
}

// Direct access to a save file, as another tool would have.
class RawDb {
 public:
  // Opening a path that does not exist yet creates a new database, which is how make_db starts
  // from nothing.
  explicit RawDb(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
  ~RawDb() { sqlite3_close(db_); }
  // Two copies would close the same handle twice.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void exec(const std::string& sql) {
    char* err = nullptr;
    // Runs every statement in the string, so callers can pass a schema and its rows together.
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
        << (err ? err : "") << " in " << sql;
    // The message is allocated by SQLite and must go back to it; freeing null is harmless, so
    // success needs no branch.
    sqlite3_free(err);
  }
  // First column of the first row, or "" when there is none.
  std::string query(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    std::string out;
    // The text belongs to the statement and dies with sqlite3_finalize, so it is copied out first.
    // Numbers arrive as text too, which is why callers compare with "9" or "2".
    if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Returns copies, so the result stays usable after the sink is cleared, and lines of other levels
// do not disturb the counts the tests check.
std::vector<LogEntry> errors_in(const CapturingSink& sink) {
  std::vector<LogEntry> out;
  for (const LogEntry& e : sink.entries())
    if (e.level == LogLevel::error) out.push_back(e);
  return out;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a mutable string, and the
    // finished name is read from that same string afterwards.
    std::string dir = (fs::temp_directory_path() / "prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    dir_ = dir;
    path_ = (dir_ / "save.db").string();
  }
  // Runs after the test body's locals are gone, so its stores have closed before their directory
  // is removed.
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string path_;
  Log log_;
  // Declared after log_ because it is constructed from it; members are destroyed in reverse, so
  // the sink goes before the log it is attached to.
  CapturingSink sink_{log_};
};

TEST_F(PreferenceStoreTest, CommittedValuesSurviveReopen) {
  // Longer than SQLite's largest page of 65536 bytes, so the value has to spread over several
  // pages.
  const std::string long_text(100000, 'x');
  {
    PreferenceStore store(path_, log_);
    store.set_int("coins", 1250);
    store.set_int("Coins", -7);  // keys are case-sensitive
    store.set_int("min", INT_MIN);
    store.set_int("max", INT_MAX);
    // Non-ASCII UTF-8 and both kinds of quote would expose SQL built by pasting values into the
    // text.
    store.set_string("name", "Zo\xc3\xab \"the\" 'racer'");
    store.set_string("empty", "");
    store.set_string("long", long_text);
    store.set_int("gone", 1);
    store.commit();
    // The first commit put this key in the file, so the second must remove the row rather than
    // merely skip writing it.
    store.delete_key("gone");
    store.set_int("coins", 1300);
    store.commit();
  }
  PreferenceStore store(path_, log_);
  using Row = std::tuple<std::string, bool, int, std::string>;
  std::vector<Row> rows;
  // Flattened to tuples so one comparison covers keys, types, values and order, and any extra row
  // shows up as well. The field of the type not in use is expected to be 0 or empty.
  for (const auto& e : store.entries()) rows.emplace_back(e.key, e.is_string, e.int_value, e.string_value);
  // The expected order is by byte value: "Coins" comes before "coins" because 'C' is 0x43 and 'c'
  // is 0x63.
  EXPECT_EQ(rows, (std::vector<Row>{{"Coins", false, -7, ""},
                                    {"coins", false, 1300, ""},
                                    {"empty", true, 0, ""},
                                    {"long", true, 0, long_text},
                                    {"max", false, INT_MAX, ""},
                                    {"min", false, INT_MIN, ""},
                                    {"name", true, 0, "Zo\xc3\xab \"the\" 'racer'"}}));
  EXPECT_FALSE(store.has_key("gone"));
  EXPECT_TRUE(errors_in(sink_).empty());
}

TEST_F(PreferenceStoreTest, EachKeyHoldsOneTypeAndTheOtherReadsAsDefault) {
  {
    PreferenceStore store(path_, log_);
    store.set_string("k", "abc");
    // A read of the wrong type gives the caller's default; it neither converts the value nor
    // removes it, as the next line shows.
    EXPECT_EQ(store.get_int("k", 5), 5);
    EXPECT_EQ(store.get_string("k"), "abc");
    store.set_int("k", 3);
    EXPECT_EQ(store.get_string("k", "dflt"), "dflt");
    EXPECT_EQ(store.get_int("k"), 3);
    EXPECT_TRUE(store.has_key("k"));
    // An int that looks like a string's text, and defaults written explicitly, are still changes.
    store.set_int("s", 7);
    // Comparing only the text of old and new would call this unchanged and leave the int in place.
    // After the reopen, get_int must give -1 and get_string "7".
    store.set_string("s", "7");
    store.set_int("zero", 0);
    store.set_string("blank", "");
    store.commit();
  }
  PreferenceStore store(path_, log_);
  EXPECT_EQ(store.get_int("k", -1), 3);
  EXPECT_EQ(store.get_string("k", "dflt"), "dflt");
  EXPECT_EQ(store.get_int("s", -1), -1);
  EXPECT_EQ(store.get_string("s"), "7");
  // A value equal to the type's default must still be stored as a row; has_key is what tells it
  // from an absent key.
  EXPECT_TRUE(store.has_key("zero"));
  EXPECT_EQ(store.get_string("zero", "dflt"), "dflt");
  EXPECT_TRUE(store.has_key("blank"));
  EXPECT_EQ(store.get_int("blank", -1), -1);
}

TEST_F(PreferenceStoreTest, AbsentKeysGiveDefaultsAndDeletesPersist) {
  {
    PreferenceStore store(path_, log_);
    EXPECT_FALSE(store.has_key("none"));
    EXPECT_EQ(store.get_int("none"), 0);
    EXPECT_EQ(store.get_int("none", 42), 42);
    EXPECT_EQ(store.get_string("none"), "");
    EXPECT_EQ(store.get_string("none", "x"), "x");
    store.delete_key("none");  // no effect
    store.set_int("a", 1);
    store.set_int("b", 2);
    store.set_int("c", 3);
    store.commit();
    // The key is already in the file, so the delete has to be visible at once in memory and again
    // after the reopen.
    store.delete_key("a");
    EXPECT_FALSE(store.has_key("a"));
    EXPECT_EQ(store.get_int("a", 9), 9);
    store.delete_key("b");
    store.set_string("b", "back");  // deleted and rewritten in one frame
    store.set_int("d", 4);
    store.delete_key("d");  // never reaches the file
    store.commit();
  }
  PreferenceStore store(path_, log_);
  EXPECT_FALSE(store.has_key("a"));
  EXPECT_EQ(store.get_string("b"), "back");
  EXPECT_EQ(store.get_int("c"), 3);
  EXPECT_FALSE(store.has_key("d"));
  EXPECT_FALSE(store.has_key("none"));
}

TEST_F(PreferenceStoreTest, UnchangedWritesCommitNothing) {
  PreferenceStore store(path_, log_);
  store.set_int("coins", 5);
  store.set_string("name", "ace");
  store.commit();
  // data_version moves whenever another connection commits a transaction to the file.
  RawDb watcher(path_);
  // SQLite's data_version only means something when compared on one connection, so both readings
  // go through the same open watcher. It does not move for that connection's own commits.
  auto version = [&] { return watcher.query("PRAGMA data_version"); };
  const std::string before = version();

  store.set_int("coins", 5);
  store.set_string("name", "ace");
  store.commit();
  // A second commit in a row, with nothing written in between, must not touch the file either.
  store.commit();
  EXPECT_EQ(version(), before);

  // Shows that the watcher does notice a real commit; without this, the equality above could pass
  // for the wrong reason.
  store.set_int("coins", 6);
  store.commit();
  EXPECT_NE(version(), before);
}

// A reader that keeps the count with what it read must see every change of a value in it, and may skip
// reading again while it stays.
TEST_F(PreferenceStoreTest, TheChangeCountMovesWithEveryChangedValueAndOnlyThen) {
  // The count must behave the same with and without a file behind the store.
  for (const std::string& path : {std::string(":memory:"), path_}) {
    SCOPED_TRACE(path);
    PreferenceStore store(path, log_);
    struct Step {
      const char* what;
      std::function<void()> act;
      bool moves;
    };
    // The steps run in order on one store and depend on each other. The commit leaves only coins =
    // 5; later steps set it to 6 and add then delete "name". The first discard therefore moves the
    // count by taking coins from 6 back to 5, and the second finds nothing to undo.
    const Step steps[] = {
        {"a new key", [&] { store.set_int("coins", 5); }, true},
        {"the same value", [&] { store.set_int("coins", 5); }, false},
        {"committed", [&] { store.commit(); }, false},
        {"a new value", [&] { store.set_int("coins", 6); }, true},
        {"a string", [&] { store.set_string("name", "ace"); }, true},
        {"the same string", [&] { store.set_string("name", "ace"); }, false},
        {"an absent key deleted", [&] { store.delete_key("nobody"); }, false},
        {"a key deleted", [&] { store.delete_key("name"); }, true},
        {"discarded", [&] { store.discard_uncommitted(); }, true},
        {"nothing to discard", [&] { store.discard_uncommitted(); }, false},
    };
    for (const Step& step : steps) {
      const std::uint64_t before = store.changes();
      step.act();
      // Only inequality is checked, so a single change may advance the count by any amount.
      EXPECT_EQ(store.changes() != before, step.moves) << step.what;
    }
    EXPECT_EQ(store.get_int("coins"), 5);  // the discard went back to the commit
  }
}

TEST_F(PreferenceStoreTest, ClosingDropsUncommittedChanges) {
  {
    PreferenceStore store(path_, log_);
    store.set_int("kept", 1);
    store.set_int("doomed", 1);
    store.commit();
    // The three kinds of pending change follow: an overwritten value, a new key and a deleted key.
    // Closing must drop each of them.
    store.set_int("kept", 2);
    store.set_int("lost", 3);
    store.delete_key("doomed");
  }
  PreferenceStore store(path_, log_);
  EXPECT_EQ(store.get_int("kept"), 1);
  EXPECT_FALSE(store.has_key("lost"));
  EXPECT_TRUE(store.has_key("doomed"));
}

TEST_F(PreferenceStoreTest, DiscardingReturnsToTheLastCommitInMemoryAndOnDisk) {
  for (const std::string& path : {std::string(":memory:"), path_}) {
    SCOPED_TRACE(path);
    PreferenceStore store(path, log_);
    store.set_int("kept", 1);
    store.set_string("name", "Ada");
    store.set_int("doomed", 1);
    store.commit();
    store.set_int("kept", 2);
    // With 1 committed, then 2 and 3 written, the discard must give 1; recording the old value
    // again at this call would give 2.
    store.set_int("kept", 3);  // a second change must not overwrite the undo record
    store.set_int("name", 7);  // a type change is undone too
    store.set_int("fresh", 4);
    store.delete_key("doomed");
    store.discard_uncommitted();
    EXPECT_EQ(store.get_int("kept"), 1);
    EXPECT_EQ(store.get_string("name"), "Ada");
    EXPECT_FALSE(store.has_key("fresh"));
    EXPECT_EQ(store.get_int("doomed"), 1);
    store.commit();  // nothing is left to write
  }
  // The store in the loop committed after its discard, so this also shows that no discarded value
  // slipped into the file.
  PreferenceStore reopened(path_, log_);
  EXPECT_EQ(reopened.get_int("kept"), 1);
  EXPECT_FALSE(reopened.has_key("fresh"));
}

TEST_F(PreferenceStoreTest, FlushLeavesEverythingInTheMainFile) {
  PreferenceStore store(path_, log_);
  store.set_int("coins", 9);
  store.flush();
  // Without its write-ahead log beside it, a copy only holds what was checkpointed.
  const fs::path copy = dir_ / "copy.db";
  // The copy is taken while the store is still open, so flush itself must have moved the data into
  // the main file; closing cannot have done it.
  fs::copy_file(path_, copy);
  RawDb raw(copy.string());
  EXPECT_EQ(raw.query("SELECT ival FROM prefs WHERE key = 'coins'"), "9");
}

// Commits frame after frame from wherever the save stands, reporting each finished commit, until killed.
[[noreturn]] void commit_until_killed(const std::string& path, int report_fd) {
  // The child is a fork of the test runner, so no exception may escape into the runner's code. Any
  // exception ends in exit code 2, which the parent tells apart from death by SIGKILL.
  try {
    Log log;
    PreferenceStore store(path, log);
    // Continues from the saved frame, so all rounds extend one save and each also tests what the
    // earlier kills left behind.
    for (int frame = store.get_int("frame") + 1;; ++frame) {
      store.set_int("frame", frame);
      // One key per frame is added and kept, leaving a history in which the parent can look for
      // any lost commit.
      store.set_string("frame" + std::to_string(frame), std::to_string(frame));
      // Eight keys get the same number in each commit, so a commit applied only in part would show
      // up as laps that disagree.
      for (int lap = 0; lap < 8; ++lap) store.set_int("lap" + std::to_string(lap), frame);
      store.set_string("blob",
                       std::string(3000, static_cast<char>('a' + frame % 26)));  // several pages a commit
      store.commit();
      // Sent only after commit returns, so a received number stands for a finished commit. A write
      // this small to a pipe is atomic, so the parent does not see part of an int.
      if (::write(report_fd, &frame, sizeof frame) != sizeof frame) ::_exit(3);
    }
  } catch (...) {
  }
  ::_exit(2);
}

TEST_F(PreferenceStoreTest, KilledProcessLosesNoCommittedFrame) {
  // The kill follows a report by a varying delay so it lands at different points of a commit.
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    // Runs from 30 reports in the first round to 30 + 17 * 7 = 149 in the last.
    const int kill_after = 30 + 17 * round;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      commit_until_killed(path_, fds[1]);
    }
    ::close(fds[1]);
    // The parent's own write end is closed by now; while it stayed open, the read loop below would
    // never see end of file.
    int reports = 0;
    int last_reported = 0;
    int frame = 0;
    // Keeps reading after the kill to drain reports still in the pipe, and ends when the child's
    // death closes the last write end. last_reported is then the newest commit the child
    // announced.
    while (::read(fds[0], &frame, sizeof frame) == sizeof frame) {
      last_reported = frame;
      // Equality makes the kill happen once, though more reports may follow it. The delay grows by
      // 61 microseconds a round, from 0 to 427.
      if (++reports == kill_after) {
        ::usleep(static_cast<useconds_t>(round * 61));
        ::kill(pid, SIGKILL);
      }
    }
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child that stopped by itself had a failing store or pipe, and the round would then prove
    // nothing about kills.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exited early: " << status;

    // This open also needs the dead child's claim on the save to be gone; otherwise it would throw
    // SaveInUseError.
    PreferenceStore store(path_, log_);
    ASSERT_TRUE(errors_in(sink_).empty()) << errors_in(sink_).front().text;
    const int saved = store.get_int("frame");
    // The commit in flight when killed may or may not have landed, but whole or not at all.
    EXPECT_GE(saved, last_reported);
    // The child may die after a commit but before reporting it. With 40 reported, 40 or 41 may be
    // saved, but not 42, because frame 41 must be reported before 42 starts.
    EXPECT_LE(saved, last_reported + 1);
    int missing = 0;
    for (int i = 1; i <= saved; ++i)
      missing += store.get_string("frame" + std::to_string(i)) != std::to_string(i);
    EXPECT_EQ(missing, 0);
    // A key for the next frame without the matching counter would be half a commit.
    EXPECT_FALSE(store.has_key("frame" + std::to_string(saved + 1)));
    for (int lap = 0; lap < 8; ++lap) EXPECT_EQ(store.get_int("lap" + std::to_string(lap)), saved) << lap;
    // The letter follows from the frame: 30 % 26 is 4, which gives 'e'. Comparing inside
    // EXPECT_TRUE keeps 3000 characters out of the failure message.
    EXPECT_TRUE(store.get_string("blob") == std::string(3000, static_cast<char>('a' + saved % 26)));
  }
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
}

// The connection closes on return, so the file is complete before a store or a byte edit touches
// it.
void make_db(const std::string& path, const std::string& sql) {
  RawDb db(path);
  db.exec(sql);
}

// The layout without the checksum column, which a store still accepts. Cases built on it are
// therefore rejected for the one defect they add, not for the layout.
constexpr const char* kGoodTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT);";

struct CorruptCase {
  const char* name;
  void (*make)(const std::string& path);
  const char* reason;          // expected in the log line
  const char* kept_part = "";  // which file of the save holds what must be kept: the database or its "-wal"
};

// Kind 0 marks a number held in ival; the rows of kind 1 in other tests hold their text in sval.
void make_good_save(const std::string& path) {
  make_db(path, std::string(kGoodTable) + "INSERT INTO prefs VALUES('coins', 0, 120, NULL);");
}

// Each entry builds a save with one defect and names the wording the log must give for it. The
// makers are plain function pointers, so they cannot capture the fixture and work from the path
// alone.
const CorruptCase kCorruptCases[] = {
    {"random bytes", [](const std::string& p) { write_file(p, random_bytes(8192, 7)); },
     "file is not a database"},
    {"other program's database",
     [](const std::string& p) {
       make_db(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     },
     "no preference table"},
    {"table of the wrong shape",
     [](const std::string& p) { make_db(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB);"); },
     "wrong columns"},
    {"row of unknown kind",
     [](const std::string& p) {
       make_db(p, std::string(kGoodTable) + "INSERT INTO prefs VALUES('coins', 7, 1, NULL);");
     },
     "unknown kind"},
    {"int out of range",
     [](const std::string& p) {
       // The number is 2 to the power 32, one past what 32 bits hold; cut down to an int it would
       // silently become 0.
       make_db(p, std::string(kGoodTable) + "INSERT INTO prefs VALUES('coins', 0, 4294967296, NULL);");
     },
     "bad number"},
    {"damaged page",
     [](const std::string& p) {
       // 300 rows of 100 characters each (50 zero bytes as hex) make roughly 30 KB, enough to
       // spread the table over many pages.
       make_db(p, std::string(kGoodTable) +
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                      "INSERT INTO prefs SELECT 'key' || i, 1, NULL, hex(zeroblob(50)) FROM n;");
       std::string bytes = read_file(p);
       ASSERT_GT(bytes.size(), 3 * 4096u);
       // With 4096-byte pages this overwrites the second and third. The first, holding the header
       // and schema, stays intact, so the file still opens as a database and the damage is only
       // found in the table.
       std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\x5a');  // the table's root and a leaf
       write_file(p, bytes);
     },
     "file is damaged"},
    {"header allows reading only",
     [](const std::string& p) {
       make_good_save(p);
       std::string bytes = read_file(p);
       bytes[18] = 3;  // a file format version this SQLite may read but not write
       write_file(p, bytes);
     },
     "it opens read-only"},
    {"value changed behind its checksum",
     [](const std::string& p) {
       {
         // The store must be closed before the raw edit below, hence the inner scope.
         Log log;
         PreferenceStore store(p, log);
         store.set_int("coins", 120);
         store.set_string("name", "Ada");
         store.flush();
       }
       // The edit goes through SQLite and leaves a well-formed file with a plausible value, so
       // only the row's checksum can give it away.
       RawDb(p).exec("UPDATE prefs SET ival = 121 WHERE key = 'coins'");
     },
     "key \"coins\" does not match its checksum"},
    {"write-ahead log without its database",
     [](const std::string& p) {
       {
         RawDb db(p);
         db.exec(std::string("PRAGMA journal_mode=WAL;") + kGoodTable +
                 "INSERT INTO prefs VALUES('coins', 0, 120, NULL);");
         // Copied while the connection is open, because SQLite folds the log into the database and
         // deletes it when the last connection closes.
         fs::copy_file(p + "-wal", p + ".saved-wal");
       }
       fs::remove(p);
       fs::rename(p + ".saved-wal", p + "-wal");
     },
     "write-ahead log but no database", "-wal"},
};

TEST_F(PreferenceStoreTest, CorruptSaveIsKeptAsideAndStoreStartsEmpty) {
  for (const CorruptCase& c : kCorruptCases) {
    SCOPED_TRACE(c.name);
    // A fresh directory per case, since a copy left by the previous case would push the expected
    // name past ".corrupt-1".
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    sink_.clear();
    c.make(path_);
    const std::string original = read_file(path_ + c.kept_part);
    // A maker that failed to produce the file would leave an empty string, which would then match
    // a missing kept copy.
    ASSERT_FALSE(original.empty());
    {
      PreferenceStore store(path_, log_);
      const auto errors = errors_in(sink_);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_THAT(errors[0].text, HasSubstr("save file \"" + path_ + "\" "));
      EXPECT_THAT(errors[0].text, HasSubstr(c.reason));
      EXPECT_THAT(errors[0].text, HasSubstr("kept it as \"" + path_ + ".corrupt-1" + c.kept_part +
                                            "\" and started with empty"));
      // The whole report must fit one log line.
      EXPECT_EQ(errors[0].text.find('\n'), std::string::npos);
      EXPECT_TRUE(read_file(path_ + ".corrupt-1" + c.kept_part) == original) << "the kept copy differs";
      EXPECT_TRUE(store.entries().empty());
      // The replacement must be a working save on disk, not just an empty store in memory; the
      // reopen below reads this value back.
      store.set_int("coins", 3);
      store.commit();
    }
    sink_.clear();
    PreferenceStore store(path_, log_);
    EXPECT_TRUE(errors_in(sink_).empty());
    EXPECT_EQ(store.get_int("coins"), 3);
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-2"));
  }
}

TEST_F(PreferenceStoreTest, CorruptSaveGoesAsideWithCompanionsWithoutReplacingEarlierCopies) {
  const std::string main = random_bytes(4096, 1);
  const std::string journal = random_bytes(600, 2);
  const std::string wal = random_bytes(900, 3);
  write_file(path_, main);
  write_file(path_ + "-journal", journal);
  write_file(path_ + "-wal", wal);
  // Number 1 is taken by a database copy and number 2 only by a companion. A number counts as free
  // only if no file of the set uses it, so the first usable one is 3.
  write_file(path_ + ".corrupt-1", "older copy");
  write_file(path_ + ".corrupt-2-wal", "older companion");

  PreferenceStore store(path_, log_);
  const auto errors = errors_in(sink_);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, "save file \"" + path_ +
                                "\" is unreadable (file is not a database); kept it as \"" + path_ +
                                ".corrupt-3\" and started with empty progress");
  EXPECT_EQ(read_file(path_ + ".corrupt-1"), "older copy");
  EXPECT_EQ(read_file(path_ + ".corrupt-2-wal"), "older companion");
  EXPECT_EQ(read_file(path_ + ".corrupt-3"), main);
  EXPECT_EQ(read_file(path_ + ".corrupt-3-journal"), journal);
  EXPECT_EQ(read_file(path_ + ".corrupt-3-wal"), wal);
  // A journal left beside the new save would be taken by SQLite as belonging to it.
  EXPECT_FALSE(fs::exists(path_ + "-journal"));
  EXPECT_TRUE(store.entries().empty());
}

TEST_F(PreferenceStoreTest, UnopenableSaveIsReportedAndTheGameRunsInMemory) {
  const struct {
    const char* name;
    fs::path path;
  } cases[] = {{"missing directory", dir_ / "missing" / "save.db"}, {"path is a directory", dir_ / "folder"}};
  fs::create_directory(dir_ / "folder");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.clear();
    PreferenceStore store(c.path.string(), log_);
    store.set_int("coins", 4);
    store.commit();
    store.flush();
    EXPECT_EQ(store.get_int("coins"), 4);
    // The store still reports the path it was asked for, although it runs in memory.
    EXPECT_EQ(store.path(), c.path.string());
    const auto errors = errors_in(sink_);
    // Still one error after a commit and a flush: the failure is reported at open and not
    // repeated.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].text, HasSubstr("\"" + c.path.string() + "\""));
    EXPECT_THAT(errors[0].text, HasSubstr("progress will not be saved"));
  }
  // Something that cannot be opened is not treated as a damaged save, so the directory must not be
  // renamed.
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_FALSE(fs::exists(dir_ / "folder.corrupt-1"));
}

// Opens `path` in a child process; true when that second game is refused as the save is in use.
bool refused_in_another_process(const std::string& path) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Exit codes: 0 for a refusal with the expected wording, 1 when the store opened, 3 for a
    // refusal worded otherwise, 4 for another exception. Only 0 counts as refused, and _exit keeps
    // the child from running the test runner's own cleanup.
    int code = 1;
    try {
      Log log;
      PreferenceStore other(path, log);
    } catch (const SaveInUseError& e) {
      code = std::string(e.what()).find("is in use") != std::string::npos ? 0 : 3;
    } catch (...) {
      code = 4;
    }
    ::_exit(code);
  }
  int status = 0;
  // A failed fork gives -1 and stops at the first test, so it counts as not refused.
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A save's -wal, -shm and -journal are checked when it opens: finding out at the first commit would lose
// the whole session.
TEST_F(PreferenceStoreTest, CompanionsThatCannotBeWrittenAreReportedAtOpen) {
  const struct {
    const char* name;
    const char* companion;
    void (*make)(const std::string& path);
    const char* reason;
  } cases[] = {
      {"-wal is a FIFO", "-wal", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "is not a regular file"},
      {"-shm is a directory", "-shm", [](const std::string& p) { fs::create_directory(p); },
       "is not a regular file"},
      {"-journal is a directory", "-journal", [](const std::string& p) { fs::create_directory(p); },
       "is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    sink_.clear();
    {
      // Makes a good save and closes it first. A "-wal" or "-shm" still present afterwards would
      // make the maker below fail on an existing name.
      PreferenceStore store(path_, log_);
      store.set_int("coins", 7);
      store.flush();
    }
    c.make(path_ + c.companion);
    PreferenceStore store(path_, log_);
    const auto errors = errors_in(sink_);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "cannot open save file \"" + path_ + "\" (\"" + path_ + c.companion + "\" " +
                                  c.reason + "); progress will not be saved this session");
    EXPECT_EQ(store.get_int("coins"), 0);  // in memory only; the save itself is left as it was
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
  }
}

TEST_F(PreferenceStoreTest, ANewSaveInAFolderWeMayNotWriteNamesTheRealCause) {
  // sysfs refuses new files even to root, which may write anywhere else.
  const std::string path = "/sys/pocket-racer-save.db";
  // Tries the folder directly and goes on only if creation fails with EACCES; a probe file that
  // did get created is removed before skipping.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
  if (fd >= 0 || errno != EACCES) {
    if (fd >= 0) ::close(fd), ::unlink(path.c_str());
    GTEST_SKIP() << "no folder here refuses a new file";
  }
  PreferenceStore store(path, log_);
  const auto errors = errors_in(sink_);
  ASSERT_EQ(errors.size(), 1u);
  // The system's own reason is expected here, not a general message that the database could not be
  // opened.
  EXPECT_EQ(errors[0].text, "cannot open save file \"" + path +
                                "\" (Permission denied); progress will not be saved this session");
}

// Saves from before checksums open as they are, and every row gains its checksum with the next commit.
TEST_F(PreferenceStoreTest, AnOldSaveWithoutChecksumsOpensAndGainsThem) {
  make_db(path_,
          std::string(kGoodTable) +
              "INSERT INTO prefs VALUES('coins', 0, 120, NULL); INSERT INTO prefs VALUES('name', 1, NULL, "
              "'Ada');");
  {
    PreferenceStore store(path_, log_);
    EXPECT_TRUE(errors_in(sink_).empty());
    EXPECT_EQ(store.get_int("coins"), 120);
    EXPECT_EQ(store.get_string("name"), "Ada");
    // Nothing was changed through this store, yet this commit must write the missing checksums.
    store.commit();
  }
  // typeof tells a stored number from NULL, so the count reaches 2 only if both rows gained a
  // checksum.
  EXPECT_EQ(RawDb(path_).query("SELECT count(*) FROM prefs WHERE typeof(sum) = 'integer'"), "2");
  // The same edit would have gone unnoticed before the commit; now it must be caught, which shows
  // the new checksums are verified and not just stored.
  RawDb(path_).exec("UPDATE prefs SET sval = 'Eve' WHERE key = 'name'");
  PreferenceStore store(path_, log_);
  const auto errors = errors_in(sink_);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].text, HasSubstr("key \"name\" does not match its checksum"));
  EXPECT_TRUE(store.entries().empty());
}

// Any one flipped bit of a save is either noticed (the save kept aside, one line) or changes nothing a
// game reads: SQLite's page checks do not cover what the rows hold, the checksums do.
TEST_F(PreferenceStoreTest, EverySingleBitFlipIsNoticedOrHarmless) {
  std::vector<PreferenceStore::Entry> original;
  {
    PreferenceStore store(path_, log_);
    for (int i = 0; i < 400; ++i) {
      // For example, i = 0 gives the string "Level0_0" = "2026-12-10T10:00:00", and i = 5 gives
      // the int "Level1_5" = 185.
      const std::string key = "Level" + std::to_string(i % 4) + "_" + std::to_string(i);
      if (i % 3 == 0)
        store.set_string(key, "2026-12-" + std::to_string(10 + i % 20) + "T10:00:00");
      else
        store.set_int(key, i * 37 % 1000);
    }
    store.set_int("Cash", 123456);
    store.set_string("name", "Ada");
    store.set_int("SelectedCar", 2);
    // The bytes are read from the main file alone, so everything must be in it.
    store.flush();
    original = store.entries();
  }
  const std::string bytes = read_file(path_);
  ASSERT_GT(bytes.size(), 16000u);
  std::mt19937 gen(25);
  int noticed = 0, harmless = 0;
  const std::string flipped = (dir_ / "flipped.db").string();
  for (int trial = 0; trial < 100; ++trial) {
    // Picks one bit of the whole file: bit 43 is in byte 5 with mask 1 << 3. The fixed seed
    // repeats the choices as long as the file keeps its size.
    const std::size_t bit = gen() % (bytes.size() * 8);
    std::string copy = bytes;
    copy[bit / 8] = static_cast<char>(copy[bit / 8] ^ (1 << (bit % 8)));
    // Removes the previous trial's companions and kept copies, so an old log cannot be applied to
    // the new copy.
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename() != "save.db") fs::remove_all(e.path());
    write_file(flipped, copy);
    sink_.clear();
    PreferenceStore store(flipped, log_);
    const auto errors = errors_in(sink_);
    const auto entries = store.entries();
    const bool same =
        errors.empty() && entries.size() == original.size() &&
        std::equal(entries.begin(), entries.end(), original.begin(), [](const auto& a, const auto& b) {
          return a.key == b.key && a.is_string == b.is_string && a.int_value == b.int_value &&
                 a.string_value == b.string_value;
        });
    // The only other accepted outcome: one error, an empty store and a kept copy. Some values
    // lost, or an altered value with no error, fits neither test and fails.
    const bool kept_aside =
        errors.size() == 1 && entries.empty() && errors[0].text.find("kept it as") != std::string::npos;
    EXPECT_TRUE(same || kept_aside) << "bit " << bit << " (byte " << bit / 8
                                    << ") changed the progress silently"
                                    << (errors.empty() ? "" : ": " + errors[0].text);
    (same ? harmless : noticed) += 1;
  }
  std::cout << "100 single-bit flips of a " << bytes.size() << "-byte save of " << original.size()
            << " keys: " << noticed << " noticed, " << harmless << " harmless\n";
}

TEST_F(PreferenceStoreTest, SecondGameOnTheSameSaveIsRefusedHoweverItSpellsThePath) {
  const struct {
    const char* name;
    std::string (*alias)(const fs::path& dir, const std::string& save);  // makes and returns the second path
  } cases[] = {
      {"same path", [](const fs::path&, const std::string& save) { return save; }},
      {"other spelling",
       [](const fs::path& dir, const std::string&) { return (dir / "." / "save.db").string(); }},
      {"symbolic link",
       [](const fs::path& dir, const std::string& save) {
         fs::create_symlink(save, dir / "link.db");
         return (dir / "link.db").string();
       }},
      {"hard link",
       [](const fs::path& dir, const std::string& save) {
         fs::create_hard_link(save, dir / "hard.db");
         return (dir / "hard.db").string();
       }},
      {"linked directory",
       [](const fs::path& dir, const std::string&) {
         // The link points back at its own directory, so "folder/save.db" is the same file reached
         // through another directory name.
         fs::create_directory_symlink(dir, dir / "folder");
         return (dir / "folder" / "save.db").string();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    sink_.clear();
    // Held by pointer so it can be closed partway through the round, before the reopen.
    auto first = std::make_unique<PreferenceStore>(path_, log_);
    first->set_int("coins", 10);
    first->commit();
    const std::string second = c.alias(dir_, path_);

    // Refusal is checked inside this process and then from another one, since a claim that only
    // one of the two can see would not be enough.
    EXPECT_THROW(PreferenceStore(second, log_), SaveInUseError);
    EXPECT_TRUE(refused_in_another_process(second));
    // The first game never noticed.
    first->set_int("coins", 11);
    first->commit();
    first.reset();
    // Companion files are named after the path used, so under "hard.db" a log left beside
    // "save.db" would go unseen. Reading 11 here also needs the first store's close to have put
    // everything in the main file.
    PreferenceStore reopened(second, log_);  // the claim went with the first game
    EXPECT_EQ(reopened.get_int("coins"), 11);
    EXPECT_TRUE(errors_in(sink_).empty());
  }
}

TEST_F(PreferenceStoreTest, SaveInUseNamesThePath) {
  PreferenceStore first(path_, log_);
  // Caught by hand because the message has to be inspected, not just the type.
  try {
    PreferenceStore second(path_, log_);
    ADD_FAILURE() << "second open succeeded";
  } catch (const SaveInUseError& e) {
    EXPECT_THAT(e.what(), HasSubstr("\"" + path_ + "\" is in use"));
  }
}

TEST_F(PreferenceStoreTest, SaveThatCannotBeWrittenIsKeptAside) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  make_good_save(path_);
  // Only the file loses its write permission; the directory stays writable, so the save can still
  // be renamed and a new one created.
  fs::permissions(path_, fs::perms::owner_read);
  {
    PreferenceStore store(path_, log_);
    const auto errors = errors_in(sink_);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].text, HasSubstr("it opens read-only"));
    store.set_int("coins", 3);
    store.commit();
  }
  // SQLite 3 databases begin with this text, so the original file was moved aside and not an empty
  // replacement.
  EXPECT_THAT(read_file(path_ + ".corrupt-1"), HasSubstr("SQLite format 3"));
  PreferenceStore store(path_, log_);
  EXPECT_EQ(store.get_int("coins"), 3);
}

TEST_F(PreferenceStoreTest, MemoryStoreKeepsNothing) {
  {
    PreferenceStore store(":memory:", log_);
    PreferenceStore other(":memory:", log_);  // nothing to share, so nothing to lock
    store.set_int("coins", 5);
    // Flushing must work without a file behind the store and must not create one.
    store.flush();
    EXPECT_EQ(store.get_int("coins"), 5);
    EXPECT_FALSE(other.has_key("coins"));
  }
  PreferenceStore store(":memory:", log_);
  EXPECT_FALSE(store.has_key("coins"));
  // Guards against the special name being used as an ordinary file name in the working directory.
  EXPECT_FALSE(fs::exists(":memory:"));
  EXPECT_TRUE(sink_.entries().empty());
}

}  // namespace
}  // namespace engine

// Cached reads and unchanged writes against a plain map, and the per-frame commit on a real file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/preference_store.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

constexpr std::size_t kKeys = 64;  // a power of two, so the key index is a mask

// The list is built on the first call and shared afterwards. Each benchmark here makes that call
// during its setup, so the timed loops pay for an index into the vector, not for building strings.
const std::vector<std::string>& keys() {
  static const std::vector<std::string> k = [] {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kKeys; ++i)
      out.push_back("progress.track_" + std::to_string(i) + ".best_lap");
    return out;
  }();
  return k;
}

// Owns one directory on disk for its lifetime. Copying is deleted because two owners would both
// remove the same directory.
class TempSave {
 public:
  TempSave() {
    // mkdtemp replaces the six X characters in place, so the path has to be a writable string and
    // is kept in dir_ only once the call has succeeded.
    std::string dir = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
    dir_ = dir;
  }
  ~TempSave() { fs::remove_all(dir_); }
  TempSave(const TempSave&) = delete;
  TempSave& operator=(const TempSave&) = delete;
  std::string path() const { return (dir_ / "save.db").string(); }

 private:
  fs::path dir_;
};

// A store on a real file, filled with ints or strings and committed.
struct FilledStore {
  // Declaration order matters: the directory must exist before the store gets a path inside it,
  // and since members are destroyed in reverse, the store is gone before the directory is removed.
  TempSave dir;
  engine::Log log;
  PreferenceStore store{dir.path(), log};
  explicit FilledStore(bool strings) {
    for (std::size_t i = 0; i < kKeys; ++i) {
      if (strings)
        store.set_string(keys()[i], "Ace Racer");
      else
        store.set_int(keys()[i], static_cast<int>(i));
    }
    // Leaves nothing pending, so the timed loops start from a committed store.
    store.commit();
  }
};

std::unordered_map<std::string, int> baseline_map() {
  std::unordered_map<std::string, int> map;
  for (std::size_t i = 0; i < kKeys; ++i) map[keys()[i]] = static_cast<int>(i);
  return map;
}

void BM_BaselineMapFind(benchmark::State& state) {
  const auto map = baseline_map();
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the counter: 63 gives key 63, and 64 & 63 gives key 0 again. The map holds
    // all the keys, so the iterator can be dereferenced without a check.
    auto it = map.find(keys()[i++ & (kKeys - 1)]);
    benchmark::DoNotOptimize(it->second);
  }
}
BENCHMARK(BM_BaselineMapFind);

void BM_GetInt(benchmark::State& state) {
  FilledStore s(false);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(s.store.get_int(keys()[i++ & (kKeys - 1)]));
}
BENCHMARK(BM_GetInt);

// get_string returns a copy; this is the same lookup and copy on a plain map.
void BM_BaselineStringMapCopy(benchmark::State& state) {
  std::unordered_map<std::string, std::string> map;
  for (const auto& k : keys()) map[k] = "Ace Racer";
  std::size_t i = 0;
  for (auto _ : state) {
    std::string value = map.find(keys()[i++ & (kKeys - 1)])->second;
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_BaselineStringMapCopy);

void BM_GetString(benchmark::State& state) {
  FilledStore s(true);
  std::size_t i = 0;
  for (auto _ : state) {
    std::string value = s.store.get_string(keys()[i++ & (kKeys - 1)]);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_GetString);

void BM_BaselineMapAssign(benchmark::State& state) {
  auto map = baseline_map();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ & (kKeys - 1);
    // The keys are already present, so this overwrites values and never inserts or rehashes.
    map[keys()[k]] = static_cast<int>(k);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BaselineMapAssign);

void BM_SetIntUnchanged(benchmark::State& state) {
  FilledStore s(false);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ & (kKeys - 1);
    // FilledStore stored i under key i, so writing k under key k repeats the value already held.
    s.store.set_int(keys()[k], static_cast<int>(k));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SetIntUnchanged);

void BM_CommitOneChangedKey(benchmark::State& state) {
  FilledStore s(false);
  int frame = 0;
  for (auto _ : state) {
    // The counter goes 1, 2, 3 and so on, so each commit has exactly one new value to deal with.
    // The key is not one of the filled ones: the first pass adds it and later passes change it.
    s.store.set_int("frame", ++frame);
    s.store.commit();
  }
}
BENCHMARK(BM_CommitOneChangedKey);

void BM_CommitNothingChanged(benchmark::State& state) {
  FilledStore s(false);
  for (auto _ : state) {
    // Nothing has been set since the constructor's commit, so this times the call with no work
    // waiting.
    s.store.commit();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CommitNothingChanged);

}  // namespace

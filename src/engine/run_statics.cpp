#include "engine/run_statics.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {

// Function-local, so that resets registered during static initialisation find it constructed.
struct Registry {
  std::mutex mutex;
  std::vector<std::function<void()>> resets;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

bool RunStatics::on_new_run(std::function<void()> reset) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.resets.push_back(std::move(reset));
  return true;
}

void RunStatics::begin_run() {
  Registry& r = registry();
  std::vector<std::function<void()>> resets;
  {
    std::lock_guard lock(r.mutex);
    resets = r.resets;
  }
  for (const auto& reset : resets) reset();
}

}  // namespace engine

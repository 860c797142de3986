#include "engine/wait_scheduler.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/component.h"

namespace engine {

namespace {
// Sums of frame times drift by a few ulps; a wait of exactly 1 s at 60 fps must end on frame 60.
constexpr double kEpsilon = 1e-9;

double clock_value(WaitClock c, const WaitScheduler::Now& now) {
  switch (c) {
    case WaitClock::game:
      return now.game;
    case WaitClock::real:
      return now.real;
    case WaitClock::frame:
      return static_cast<double>(now.frame);
  }
  return 0.0;
}
}  // namespace

void WaitScheduler::schedule(Task::Handle h, WaitClock clock, double seconds, const Now& now) {
  auto& p = h.promise();
  const double due = clock == WaitClock::frame ? static_cast<double>(now.frame + 1)
                                               : clock_value(clock, now) + std::max(0.0, seconds);
  p.key = WaitKey{clock, due, next_seq_++};
  p.waiting = true;
  waits(clock).emplace(p.key, Waiting{h, now.frame});
}

void WaitScheduler::unschedule(Task::promise_type& p) {
  if (!p.waiting) return;
  waits(p.key.clock).erase(p.key);
  p.waiting = false;
}

std::uint64_t WaitScheduler::add_call(Component& owner, std::string name, std::function<void()> fn,
                                      double delay, double repeat, const Now& now) {
  WaitKey key{WaitClock::game, now.game + std::max(0.0, delay), next_seq_++};
  calls_.emplace(key, Call{&owner, std::move(name), std::move(fn), repeat, now.frame});
  return key.seq;
}

void WaitScheduler::cancel_calls(const Component& owner, std::string_view name) {
  std::erase_if(calls_, [&](const auto& kv) {
    return kv.second.owner == &owner && (name.empty() || kv.second.name == name);
  });
}

bool WaitScheduler::has_calls(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const auto& kv) {
    return kv.second.owner == &owner && (name.empty() || kv.second.name == name);
  });
}

void WaitScheduler::resume(Task::Handle h) {
  const Task::Handle outer = std::exchange(running_, h);
  h.resume();
  running_ = outer;
  if (!h.promise().cancelled && h.done()) h.promise().owner->finish_task(h);
  // Routines stopped while running have suspended by now; destroy them once no routine is on the stack.
  if (!running_) stopped_while_running_.clear();
}

void WaitScheduler::run_due(const Now& now) {
  if (calls_.empty() && waits_[0].empty() && waits_[1].empty() && waits_[2].empty()) return;
  // Collect first, then run: a resumed routine may file new waits (they wait for a later frame) or
  // cancel others (those are skipped below because they are no longer filed).
  std::vector<WaitKey> due;
  for (int c = 0; c < 3; ++c) {
    const auto clock = static_cast<WaitClock>(c);
    const double t = clock_value(clock, now) + kEpsilon;
    for (const auto& [key, w] : waits_[c]) {
      if (key.due > t) break;
      if (w.filed_frame < now.frame) due.push_back(key);
    }
  }
  for (const auto& [key, call] : calls_) {
    if (key.due > now.game + kEpsilon) break;
    if (call.filed_frame < now.frame) due.push_back(key);
  }
  // Calls are filed on the game clock too; tell them apart from game waits by looking in both maps.
  std::sort(due.begin(), due.end(), [](const WaitKey& a, const WaitKey& b) { return a.seq < b.seq; });

  for (const WaitKey& key : due) {
    auto& map = waits(key.clock);
    if (auto it = map.find(key); it != map.end()) {
      Task::Handle h = it->second.handle;
      map.erase(it);
      h.promise().waiting = false;
      resume(h);
      continue;
    }
    if (key.clock != WaitClock::game) continue;
    auto it = calls_.find(key);
    if (it == calls_.end()) continue;
    Call call = std::move(it->second);
    calls_.erase(it);
    if (call.repeat > 0.0) {
      WaitKey next{WaitClock::game, key.due + call.repeat, next_seq_++};
      calls_.emplace(next, Call{call.owner, call.name, call.fn, call.repeat, now.frame});
    }
    call.fn();
  }
}

}  // namespace engine

#pragma once
// Suspended routines and delayed calls, filed by clock and due time. Each frame the engine hands it the
// frame's clock once; everything due resumes in the order it was filed.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/task.h"

namespace engine {

class Component;

class WaitScheduler {
 public:
  struct Now {
    double game = 0.0;
    double real = 0.0;
    std::uint64_t frame = 0;
  };

  // Files a suspended routine; it resumes in a later frame once `seconds` have passed on its clock.
  void schedule(Task::Handle h, WaitClock clock, double seconds, const Now& now);
  void unschedule(Task::promise_type& p);

  std::uint64_t add_call(Component& owner, std::string name, std::function<void()> fn, double delay,
                         double repeat, const Now& now);
  void cancel_calls(const Component& owner, std::string_view name);  // empty name: all of the owner's
  bool has_calls(const Component& owner, std::string_view name) const;

  // Resumes a routine and finishes it with its owner when it completes. Routines stopped while they run
  // are handed over with adopt() and destroyed once they have suspended.
  void resume(Task::Handle h);
  bool is_running(Task::Handle h) const { return running_ == h; }
  void adopt(Task task) { stopped_while_running_.push_back(std::move(task)); }

  // Resumes every routine and runs every delayed call due at `now`, in filing order.
  void run_due(const Now& now);

  std::size_t pending_waits() const { return waits_[0].size() + waits_[1].size() + waits_[2].size(); }
  std::size_t pending_calls() const { return calls_.size(); }

 private:
  struct Waiting {
    Task::Handle handle;
    std::uint64_t filed_frame;
  };
  struct Call {
    Component* owner;
    std::string name;
    std::function<void()> fn;
    double repeat;
    std::uint64_t filed_frame;
  };
  std::map<WaitKey, Waiting>& waits(WaitClock c) { return waits_[static_cast<int>(c)]; }

  std::map<WaitKey, Waiting> waits_[3];
  std::map<WaitKey, Call> calls_;  // keyed on game time
  std::uint64_t next_seq_ = 1;
  Task::Handle running_;
  std::vector<Task> stopped_while_running_;
};

}  // namespace engine

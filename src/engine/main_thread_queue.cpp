#include "engine/main_thread_queue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Sums of frame times drift by a few ulps; a due time this close to a frame's time belongs to it.
constexpr double kTolerance = 1e-9;
}  // namespace

struct MainThreadQueue::Answer {
  std::function<void()> completion;
  const void* lane = nullptr;
  bool on_own_thread = true;
  bool started = false;  // frame thread only
  std::thread thread;
  std::shared_ptr<Answer> after;  // the lane's answer started before this one
  // Guarded by the core's mutex:
  bool finished = false;
  std::vector<std::function<void()>> posted;
  std::exception_ptr failure;
};

struct MainThreadQueue::Core {
  std::mutex mutex;
  std::condition_variable finished;
  std::vector<std::function<void()>> pending;
  // Set with every piece of work put into `pending`, so that a drain with nothing posted takes no lock.
  std::atomic<bool> posted{false};
  // Frame thread only: by due time, then request order.
  std::map<std::pair<double, std::uint64_t>, std::shared_ptr<Answer>> answers;
  std::uint64_t next_seq = 0;
  bool in_frame = false;  // frame thread only: from a drain to the settling at the end of that frame
  std::map<const void*, std::weak_ptr<Answer>> lane_tails;  // frame thread only: each lane's last start

  void push(std::function<void()> work);
  void run_completion(Answer& a);
  void start(const std::shared_ptr<Answer>& a);
  void wait(const std::shared_ptr<Answer>& a);
};

namespace {
// The answer whose completion runs on this thread, and its queue's core: what it posts goes with it.
thread_local const void* t_core = nullptr;
thread_local void* t_answer = nullptr;
}  // namespace

void MainThreadQueue::Core::push(std::function<void()> work) {
  std::lock_guard lock(mutex);
  if (t_core == this && t_answer)
    static_cast<Answer*>(t_answer)->posted.push_back(std::move(work));
  else {
    pending.push_back(std::move(work));
    posted.store(true, std::memory_order_release);
  }
}

void MainThreadQueue::Core::run_completion(Answer& a) {
  if (a.after) {
    std::unique_lock lock(mutex);
    finished.wait(lock, [&a] { return a.after->finished; });
    lock.unlock();
    a.after.reset();
  }
  const void* outer_core = t_core;
  void* outer_answer = t_answer;
  t_core = this;
  t_answer = &a;
  std::exception_ptr failure;
  try {
    a.completion();
  } catch (...) {
    failure = std::current_exception();
  }
  t_core = outer_core;
  t_answer = outer_answer;
  {
    std::lock_guard lock(mutex);
    a.failure = failure;
    a.finished = true;
  }
  finished.notify_all();
}

void MainThreadQueue::Core::start(const std::shared_ptr<Answer>& a) {
  if (a->started) return;
  a->started = true;
  std::weak_ptr<Answer>& tail = lane_tails[a->lane];
  a->after = tail.lock();  // gone means handed over, so finished
  tail = a;
  if (a->on_own_thread)
    a->thread = std::thread([this, raw = a.get()] { run_completion(*raw); });
  else
    run_completion(*a);
}

void MainThreadQueue::Core::wait(const std::shared_ptr<Answer>& a) {
  start(a);
  {
    std::unique_lock lock(mutex);
    finished.wait(lock, [&a] { return a->finished; });
  }
  if (a->thread.joinable()) a->thread.join();
}

MainThreadQueue::MainThreadQueue() : core_(std::make_shared<Core>()) {}

MainThreadQueue::~MainThreadQueue() {
  for (auto& [key, a] : core_->answers)
    if (a->started) core_->wait(a);
  core_->answers.clear();
}

void MainThreadQueue::post(std::function<void()> work) {
  core_->push(std::move(work));
}

void MainThreadQueue::post_to(const std::weak_ptr<Core>& core, std::function<void()> work) {
  if (auto c = core.lock()) c->push(std::move(work));
}

void MainThreadQueue::answer(double now, double frame_time, double latency, const void* lane,
                             std::function<void()> completion, bool on_own_thread) {
  // Never before the next frame; a latency that is not a number counts as none.
  const double due = now + (latency > frame_time ? latency : frame_time);
  auto a = std::make_shared<Answer>();
  a->completion = std::move(completion);
  a->lane = lane;
#ifdef __EMSCRIPTEN__
  // A browser page has no threads: the completion runs on the frame thread when its thread would start.
  on_own_thread = false;
#endif
  a->on_own_thread = on_own_thread;
  core_->answers.emplace(std::pair{due, core_->next_seq++}, a);
  // Between frames nothing may run behind the caller's back; the answer starts at the next hand-over.
  if (core_->in_frame && due <= now + frame_time + kTolerance) core_->start(a);
}

std::size_t MainThreadQueue::drain(double now, double frame_time, const Runner& run) {
  core_->in_frame = true;
  std::size_t ran = 0;
  const auto execute = [&](const std::function<void()>& work) {
    ++ran;
    if (run)
      run(work);
    else
      work();
  };
  if (core_->posted.load(std::memory_order_acquire)) {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(core_->mutex);
      batch.swap(core_->pending);
      core_->posted.store(false, std::memory_order_relaxed);
    }
    for (const auto& work : batch) execute(work);
  }

  auto& answers = core_->answers;
  while (!answers.empty() && answers.begin()->first.first <= now + kTolerance) {
    const std::shared_ptr<Answer> a = answers.begin()->second;
    answers.erase(answers.begin());
    core_->wait(a);
    std::vector<std::function<void()>> posted;
    std::exception_ptr failure;
    {
      std::lock_guard lock(core_->mutex);
      posted.swap(a->posted);
      failure = a->failure;
    }
    for (const auto& work : posted) execute(work);
    if (failure) execute([failure] { std::rethrow_exception(failure); });
  }

  // Answers due in the next frame start now and run alongside this one.
  for (auto& [key, a] : answers) {
    if (key.first > now + frame_time + kTolerance) break;
    core_->start(a);
  }
  return ran;
}

void MainThreadQueue::settle() {
  for (auto& [key, a] : core_->answers)
    if (a->started) core_->wait(a);
  core_->in_frame = false;
}

std::size_t MainThreadQueue::pending_answers() const {
  return core_->answers.size();
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(core_->mutex);
  return core_->pending.empty() && core_->answers.empty();
}

}  // namespace engine

#pragma once
// The frame thread's inbox: work posted from other threads, and the outside world's answers, each handed
// over at the frame it is due in. Drained once per frame, as one step of the frame.
//
// Two ways in:
// - post(): from any thread; the work runs at the next drain, in posting order.
// - answer(): the frame thread asks for a completion to run on a thread of its own, due after some real
//   time. The thread starts once the answer falls due by the next frame (at once when it already does and
//   a frame is running) and really runs alongside the frame, until the frame ends: between frames no answer
//   runs, so what is seen there never depends on a thread's timing. What the completion posts is kept with
//   its answer and handed over at the first drain whose clock has reached the due time, after waiting for the
//   thread if it still runs. Answers are handed over in due order, then in request order, whichever thread
//   finished first, so the same script gives the same frames.
// Posting through a FramePost (frame_post.h) after the queue is gone does nothing.
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class MainThreadQueue {
 public:
  struct Core;  // shared with FramePost, which holds it weakly

  MainThreadQueue();
  // Waits for answer threads still running and drops every answer not handed over, as an application
  // that has gone never hears them.
  ~MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Any thread. Posted from inside an answer's completion, the work goes with that answer.
  void post(std::function<void()> work);

  // Frame thread. `now` and `frame_time` are the run's real-time clock and frame length in seconds; the
  // answer is due `latency` seconds from now and never before the next frame. Answers of one `lane` (one
  // client library) run one after another in the order they start, as a library's own thread would run
  // them. `on_own_thread` false runs the completion on the frame thread when its thread would start.
  void answer(double now, double frame_time, double latency, const void* lane,
              std::function<void()> completion, bool on_own_thread = true);

  // Frame thread, once per frame at time `now`: runs the posted work in posting order, then the work of
  // the answers due by now in due order, each through `run` (which may guard it; a completion that threw
  // is rethrown inside `run`); then starts the threads of the answers due by the next frame. Work posted
  // meanwhile waits for the next drain. Returns how many pieces of work ran.
  using Runner = std::function<void(const std::function<void()>& work)>;
  std::size_t drain(double now, double frame_time, const Runner& run = {});

  // Frame thread, at the end of a frame: waits until every started answer thread has finished, handing
  // nothing over.
  void settle();

  std::size_t pending_answers() const;  // requested and not handed over yet
  bool empty() const;                   // nothing posted and no answer pending

  std::weak_ptr<Core> core() const { return core_; }
  // Posts through a weakly held core: nothing happens when the queue is gone.
  static void post_to(const std::weak_ptr<Core>& core, std::function<void()> work);

 private:
  struct Answer;

  std::shared_ptr<Core> core_;
};

}  // namespace engine

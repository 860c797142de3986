// Drawing speed: whole pictures drawn offscreen by SDL's software renderer, as a phone in portrait, a
// desktop window and a large phone would show them, against the cheapest picture there is: one opaque
// fill of the whole target, timed on the same target in the same run.
//   ms_per_frame  thread CPU time to draw one picture and finish it (present)
//   vs_full_fill  that over one opaque full-screen fill
// The game moves on one frame between pictures (outside the timing), so what changes every frame (the
// chase view, the minimap, the turning wheel) is drawn anew each time.
#include <benchmark/benchmark.h>
#include <time.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "front/offscreen_target.h"
#include "game/race/game_manager.h"
#include "game/rewards/spin_wheel_manager.h"
#include "runner/script/interpreter.h"
#include "runner/script/platform_settings.h"
#include "runner/script/session.h"

namespace {

double thread_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A moment of the game staged by script lines, and whether it still shows what it was staged for.
struct Moment {
  const char* name;
  const char* script;
  std::function<bool()> holds;
};

bool racing() {
  const game::GameManager* gm = game::GameManager::instance;
  return gm && gm->isGameStarted && !gm->isGameOver && !gm->levelFail;
}
bool in_intro() {
  const game::GameManager* gm = game::GameManager::instance;
  return gm && !gm->isGameStarted;
}
bool wheel_turning() {
  const game::SpinWheelManager* wheel = game::SpinWheelManager::instance;
  return wheel && wheel->IsWheelSpinning();
}

const Moment kMoments[] = {
    {"racing",
     "const raceType Race\nconst currentLevel 1\nconst TotalAi_Cars 4\nlaunch GamePlay\nuntil "
     "GameManager.isGameStarted = true within 15s\nframes 300\n",
     racing},
    {"intro", "const raceType Race\nconst currentLevel 1\nconst TotalAi_Cars 4\nlaunch GamePlay\nframes 30\n",
     in_intro},
    {"menu",
     "pref set open int 1\npref set Ad int 1\npref set Cash int 2450\npref set name str \"Alex Rivera\"\n"
     "launch Menu\nframes 30\n",
     [] { return true; }},
    {"wheel",
     "launch Menu\nframes 1\ntap Avatar.ContinueBtn\nframes 1\nset random.next 939\n"
     "tap spintimer.spinButton\nframes 30\n",
     wheel_turning},
};

// A fresh run over an in-memory save, played up to the moment.
class Stage {
 public:
  Stage(const Moment& moment, int width, int height) : moment_(moment), width_(width), height_(height) {
    restage();
  }
  ~Stage() { runner::reset_startup_platform(); }

  const engine::Engine& engine() { return session_->engine(); }
  void advance() {
    session_->run_frames(1);
    if (!moment_.holds()) restage();
  }

 private:
  void restage() {
    session_.reset();
    runner::reset_startup_platform();
    session_ = std::make_unique<runner::Session>(runner::RunnerOptions::in_memory(), out_);
    session_->set_screen(width_, height_);
    runner::Interpreter interpreter(*session_);
    std::istringstream in(moment_.script);
    if (interpreter.run_stream(in, moment_.name, false) != runner::ExitCode::ok || !moment_.holds())
      throw std::runtime_error(std::string("cannot stage the ") + moment_.name + " picture");
  }

  const Moment& moment_;
  int width_, height_;
  std::ostringstream out_;
  std::unique_ptr<runner::Session> session_;
};

double full_fill_seconds(front::OffscreenTarget& target) {
  constexpr int kFills = 200;
  SDL_Renderer* r = target.renderer();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const double begin = thread_seconds();
  for (int i = 0; i < kFills; ++i) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(i), 90, 40, 255);
    SDL_RenderFillRect(r, nullptr);
    SDL_RenderPresent(r);
  }
  return (thread_seconds() - begin) / kFills;
}

// Out of line, so that tools/instructions.sh can count the instructions of exactly these pictures.
[[gnu::noinline]] void drawn_frame(front::OffscreenTarget& target, const engine::Engine& engine) {
  target.draw(engine);
}

void BM_DrawFrame(benchmark::State& state, const Moment& moment, int width, int height) {
  try {
    Stage stage(moment, width, height);
    front::OffscreenTarget target(width, height);
    target.draw(stage.engine());  // fonts opened and first textures made, as in a window's first frame
    double drawing = 0.0;
    for (auto _ : state) {
      state.PauseTiming();
      stage.advance();
      state.ResumeTiming();
      const double begin = thread_seconds();
      drawn_frame(target, stage.engine());
      drawing += thread_seconds() - begin;
    }
    const double per_frame = drawing / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = per_frame * 1e3;
    state.counters["vs_full_fill"] = per_frame / full_fill_seconds(target);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

const int kSizes[][2] = {{720, 1280}, {1280, 720}, {1080, 1920}};

const bool kRegistered = [] {
  for (const Moment& m : kMoments)
    for (const auto& size : kSizes)
      benchmark::RegisterBenchmark((std::string("BM_DrawFrame/") + m.name + "/" + std::to_string(size[0]) +
                                    "x" + std::to_string(size[1]))
                                       .c_str(),
                                   [&m, &size](benchmark::State& s) { BM_DrawFrame(s, m, size[0], size[1]); })
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

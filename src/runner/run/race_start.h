#pragma once
// A race opened directly, without the menus: the selection the mode screen and the level button write
// before they load the race scene, and the autopilot at the player's wheel. The balance sweep, the tests
// and the benchmarks start their races this way.
#include <cstdint>

#include "engine/engine.h"
#include "game/state/race_kind.h"
#include "runner/run/app_host.h"

namespace runner {

struct RaceStart {
  game::RaceType kind = game::RaceType::Race;
  std::int32_t mode = 0;  // the reward row and analytics names; the menus keep it equal to the kind
  std::int32_t level = 0;
  std::int32_t car = 0;
  std::int32_t opponents = 4;
  float autopilot_skill = 0.9f;

  // Starts a run on the race scene with this selection.
  engine::Engine& launch(AppHost& host) const;

  // The intro and countdown are over.
  static bool started();
  // Frames until the race has started; false if it does not within `max_frames`.
  static bool run_until_started(engine::Engine& run, std::uint64_t max_frames = 60 * 60);
  // The result panel is up: the race won (game over) or the player finished out of the places.
  static bool over();
};

}  // namespace runner

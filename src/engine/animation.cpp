/*
 * Plays named clips by storing only which clip was started, its length and its start time;
 * is_playing() and time() work out the rest from the game clock on each call. play() copies the
 * length out of the map, so giving a clip a new length with add_clip() leaves a run already under
 * way unchanged. A clip that has run out keeps its name in current_ until stop() or the next
 * play().
 */
#include "engine/animation.h"

#include <cmath>

#include "engine/engine.h"

namespace engine {

void Animation::add_clip(std::string name, double length) {
  // Copies the name before the next line moves from it, so these two lines must keep their order.
  if (default_.empty()) default_ = name;
  clips_[std::move(name)] = length;
}

bool Animation::play(const std::string& name) {
  const std::string& wanted = name.empty() ? default_ : name;
  auto it = clips_.find(wanted);
  if (it == clips_.end()) {
    engine().log().warning("Animation on " + game_object().path() + ": no clip named \"" + wanted + "\"");
    return false;
  }
  current_ = it->first;
  length_ = it->second;
  started_at_ = engine().time().time();
  return true;
}

void Animation::stop() {
  current_.clear();
}

double Animation::elapsed() const {
  return engine().time().time() - started_at_;
}

bool Animation::is_playing() const {
  if (current_.empty()) return false;
  return loop || elapsed() < length_;
}

double Animation::time() const {
  if (!is_playing()) return 0.0;
  // With length 3 and 7.5 seconds elapsed, a looping clip is at 1.5. The length check keeps a zero
  // divisor, which gives NaN, out of fmod.
  return loop && length_ > 0.0 ? std::fmod(elapsed(), length_) : elapsed();
}

void Animation::on_enable() {
  if (play_automatically && !default_.empty()) play();
}

const ClassInfo& Animation::info() {
  static const ClassInfo ci = ClassBuilder<Animation>("Animation")
                                  .op("play", &Animation::play_op)
                                  .op("stop", &Animation::stop)
                                  .field("clip", [](const Animation& a) { return a.default_clip(); })
                                  .field("current", [](const Animation& a) { return a.current_clip(); })
                                  .field("playing", [](const Animation& a) { return a.is_playing(); })
                                  .field("time", [](const Animation& a) { return a.time(); })
                                  .field("loop", &Animation::loop)
                                  .field("play_automatically", &Animation::play_automatically)
                                  .build();
  return ci;
}

}  // namespace engine

/*
 * Models playback as a start time on the unscaled clock plus two flags, started_ and paused_, from
 * which elapsed(), is_playing() and time() derive the position when asked. Pausing freezes the
 * clock reading and unpausing moves the start time forward. One-shots are only recorded and
 * counted, and leave that state alone.
 */
#include "engine/audio_source.h"

#include <cmath>

#include "engine/engine.h"

namespace engine {

namespace {
// Inspection takes typed getters only; this carries a ready Value (a name or none) through.
struct Shown {
  Value value;
  Value to_value() const { return value; }
};

Shown clip_name(const AudioClip* c) {
  return {c ? Value(c->name) : Value()};
}
}  // namespace

bool AudioSource::can_play() const {
  // Not is_active_and_enabled(): a source may be started from an earlier component's awake().
  if (enabled() && game_object().active_in_hierarchy()) return true;
  engine().log().warning("cannot play a disabled audio source on " + game_object().path());
  return false;
}

void AudioSource::play() {
  // The clip is tested first, so a source without one returns quietly and only a disabled or
  // inactive source logs the warning.
  if (!clip || !can_play()) return;
  started_ = true;
  paused_ = false;
  started_at_ = engine().time().unscaled_time();
  ++plays_;
  last_started_ = clip;
}

void AudioSource::stop() {
  started_ = false;
  paused_ = false;
  last_started_ = nullptr;
}

void AudioSource::pause() {
  // A paused source does not count as playing, so a second pause() returns here and keeps the
  // first paused_at_.
  if (!is_playing()) return;
  paused_ = true;
  paused_at_ = engine().time().unscaled_time();
}

void AudioSource::unpause() {
  if (!paused_) return;
  paused_ = false;
  // Started at 10, paused at 12 and resumed at 15, the start moves to 13, so the position is still
  // 2.
  started_at_ += engine().time().unscaled_time() - paused_at_;
}

double AudioSource::elapsed() const {
  const double now = paused_ ? paused_at_ : engine().time().unscaled_time();
  return now - started_at_;
}

bool AudioSource::is_playing() const {
  if (!started_ || paused_ || !clip) return false;
  return loop || elapsed() < clip->length;
}

double AudioSource::time() const {
  // Unlike is_playing(), this does not test paused_, so a paused source reports the position it is
  // held at.
  if (!started_ || !clip || (!loop && elapsed() >= clip->length)) return 0.0;
  if (loop && clip->length > 0.0) return std::fmod(elapsed(), clip->length);
  return elapsed();
}

void AudioSource::play_one_shot(const AudioClip* shot) {
  if (!shot || !can_play()) return;
  ++plays_;
  last_started_ = shot;
  one_shots_.push_back(shot);
}

void AudioSource::on_enable() {
  if (play_on_awake && clip) play();
}

void AudioSource::on_disable() {
  // Resets the playback flags directly instead of calling stop(), which would also clear
  // last_started_; the latest start can therefore still be read after the source is disabled.
  started_ = false;
  paused_ = false;
}

const ClassInfo& AudioSource::info() {
  static const ClassInfo ci =
      ClassBuilder<AudioSource>("AudioSource")
          .op("play", &AudioSource::play)
          .op("stop", &AudioSource::stop)
          .field("clip", [](const AudioSource& s) { return clip_name(s.clip); })
          .field("mute", &AudioSource::mute)
          .field("loop", &AudioSource::loop)
          .field("volume", &AudioSource::volume)
          .field("playing", [](const AudioSource& s) { return s.is_playing(); })
          .field("time", [](const AudioSource& s) { return s.time(); })
          .field("plays", [](const AudioSource& s) { return s.plays(); })
          .field("last_started", [](const AudioSource& s) { return clip_name(s.last_started()); })
          .build();
  return ci;
}

}  // namespace engine

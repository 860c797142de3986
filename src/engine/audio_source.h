#pragma once
// A sound player on an object. Nothing is heard; the source keeps what a listener would need to know:
// which clip is sounding, since when, and what was started. Playback runs on real time (the time scale
// does not slow sound) and is worked out when asked, so a source costs nothing per frame.
#include <cstdint>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  bool mute = false;  // a muted source still plays, silently
  // Read when asked: clearing it during a later pass ends the clip at once.
  bool loop = false;
  float volume = 1.0f;
  bool play_on_awake = true;  // plays `clip` whenever the source becomes enabled

  // Starts `clip` from its beginning, replacing whatever was playing. Does nothing without a clip or
  // while the source is disabled or its object inactive.
  void play();
  void stop();  // also silences one-shots
  void pause();
  void unpause();
  bool is_playing() const;
  bool is_paused() const { return paused_; }
  // Playback position of `clip` in seconds, 0 when not playing.
  double time() const;

  // Sounds `shot` once on top of `clip`, which keeps playing.
  void play_one_shot(const AudioClip* shot);

  // Every start, by play() or play_one_shot().
  std::uint64_t plays() const { return plays_; }
  // The clip of the latest start; nullptr after stop().
  const AudioClip* last_started() const { return last_started_; }
  const std::vector<const AudioClip*>& one_shots() const { return one_shots_; }

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  bool can_play() const;
  double elapsed() const;  // real seconds of `clip` played so far

  bool started_ = false;
  bool paused_ = false;
  double started_at_ = 0.0;  // unscaled time at which position 0 was (shifted by pauses)
  double paused_at_ = 0.0;
  std::uint64_t plays_ = 0;
  const AudioClip* last_started_ = nullptr;
  std::vector<const AudioClip*> one_shots_;
};

}  // namespace engine

#pragma once
// A player of named clips on scaled game time: a paused game (time scale 0) holds the clip where it is.
// Whether a clip is still running is worked out when asked, so nothing runs per frame.
#include <map>
#include <string>
#include <string_view>

#include "engine/component.h"

namespace engine {

class Animation : public Component {
 public:
  bool play_automatically = true;  // plays the default clip whenever the component becomes enabled
  // Read when asked: clearing it during a later pass ends the clip at once.
  bool loop = false;

  // The first clip added becomes the default one.
  void add_clip(std::string name, double length);
  bool has_clip(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  const std::string& default_clip() const { return default_; }
  void set_default_clip(std::string name) { default_ = std::move(name); }

  // Starts `name` (empty: the default clip) from its beginning. An unknown clip is logged; false then.
  bool play(const std::string& name = {});
  void stop();
  bool is_playing() const;
  bool is_playing(std::string_view name) const { return is_playing() && current_ == name; }
  // The clip last started, until stop(); empty if none.
  const std::string& current_clip() const { return current_; }
  // Seconds of game time into the current clip, 0 when not playing.
  double time() const;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void on_disable() override { stop(); }

 private:
  void play_op(std::string name) { play(name); }
  double elapsed() const;

  std::map<std::string, double, std::less<>> clips_;
  std::string default_;
  std::string current_;
  double length_ = 0.0;
  double started_at_ = 0.0;  // scaled game time
};

}  // namespace engine

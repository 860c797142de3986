#pragma once
// A person's input in the window: the tapped object pressed, the field typed into, the finger and the
// car's controls, each by the same player action a script command takes, and recorded on the side as
// that command's line, so a recording replays what was played.
#include <functional>
#include <optional>
#include <string>

#include "front/input_sink.h"

namespace front {
class InputRecorder;
}

namespace runner {

class Interpreter;
class Session;

class PlayInput : public front::InputSink {
 public:
  PlayInput(Session& session, Interpreter& interpreter) : session_(session), interpreter_(interpreter) {}

  // Every command carried out from now on is also written there (nullptr: none).
  void record_to(front::InputRecorder* recorder) { recorder_ = recorder; }
  // Writes what a replay needs before the first input: how to run it, the screen size, the wall clock
  // and the save as it is now (so a bug report carries the player's progress); then records into it.
  void start_recording(front::InputRecorder& recorder, int width, int height, const std::string& content_dir);
  // A new application run (from build position 0, or SCENE), recorded like any input.
  void launch(const std::optional<std::string>& scene = std::nullopt);

  void tap(engine::SceneObject& button) override;
  void type(engine::SceneObject& field, const std::string& text) override;
  void touch(glm::vec2 screen_point) override;
  void touch_up() override;
  void drive(float throttle, float steer) override;

  // The script word that names the object now: its path, or CLASS[N] when the path would find another.
  std::string target_word(engine::SceneObject& object, const std::string& class_name) const;

 private:
  // Does `act`; when the player could do it, records `line`. A refused input is reported and not recorded.
  void carry_out(const std::string& line, const std::function<void()>& act);

  Session& session_;
  Interpreter& interpreter_;
  front::InputRecorder* recorder_ = nullptr;
};

}  // namespace runner

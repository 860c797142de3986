#pragma once
// What a player does to a run, on the objects themselves: press a button, type into a field, hold or
// lift a finger, drive the car. Script commands name their objects in words; the window presses what
// was tapped directly. Each refuses what a player could not do, as a failed expectation or a script error.
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Input;
class SceneObject;
}  // namespace engine

namespace platform {
struct DriveCommand;
}

namespace runner {

class PlayerActions {
 public:
  // A finger at the button's centre presses whatever is on top there, so a covered button is refused.
  // `named` is how a failure names the object.
  static void press(engine::SceneObject& object, const std::string& named);
  static void type(engine::SceneObject& object, const std::string& named, const std::string& text);
  // One finger held across frames at a screen point: the first call puts it down, later ones move it.
  static void touch(engine::Input& input, glm::vec2 at);
  // Lifts the finger; a script error when none is down.
  static void lift(engine::Input& input);
  static void drive(const platform::DriveCommand& command);
};

}  // namespace runner

#pragma once
// A scene loading in the background. Progress climbs to 0.9 while the scene loads and stays there until
// activation is allowed; the scene then replaces the current one at the end of that frame.
namespace engine {

class AsyncOperation {
 public:
  double progress() const { return progress_; }  // 0 to 1
  bool is_done() const { return done_; }
  bool allow_scene_activation = true;

 private:
  friend class Engine;
  double progress_ = 0.0;
  double elapsed_ = 0.0;
  bool done_ = false;
  int build_index_ = 0;
};

}  // namespace engine

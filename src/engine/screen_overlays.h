#pragma once
// Views that a platform library puts over the whole UI, as a phone's ad views are: drawn above every
// canvas, they take the taps inside their rectangle, so what lies under them cannot be pressed. Each
// source lists what it shows now; they are asked on the frame thread whenever a tap is placed.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/screen.h"

namespace engine {

struct ScreenOverlay {
  std::string name;             // what a tester reads, for example "adaptive banner 360x54 pt at Bottom"
  ScreenRect rect;              // screen pixels
  std::function<void()> press;  // a tap inside it; empty: the tap lands on it and does nothing
};

class ScreenOverlays {
 public:
  using Source = std::function<void(std::vector<ScreenOverlay>&)>;

  // Returns the id that removes it.
  int add(Source source);
  void remove(int id);

  // Everything shown now, bottom-most first.
  std::vector<ScreenOverlay> shown() const;
  // The top-most overlay under the point, or nullopt.
  std::optional<ScreenOverlay> at(glm::vec2 screen_point) const;

 private:
  std::map<int, Source> sources_;
  int next_id_ = 1;
};

}  // namespace engine

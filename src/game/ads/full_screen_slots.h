#pragma once
// The controller's full-screen slots, per format: the four interstitial slots (main, Mm, Ls, Pp), the
// rewarded video and the rewarded interstitial. A slot keeps its old handle until a new one arrives;
// a closed interstitial asks for the next one.
#include <memory>
#include <string>

#include "game/ads/full_screen_loader.h"

namespace game {

class AdsManager;

class FullScreenSlots {
 public:
  enum class Slot { main, Mm, Ls, Pp };

  FullScreenSlots(AdsManager& ads, FullScreenLoader& loader) : ads_(ads), loader_(loader) {}

  bool ready(Slot s) const;
  // Shows the slot's interstitial if it is ready now.
  void show_now(Slot s);
  void request(Slot s);

  void request_rewarded();
  // Shows the rewarded video; its reward goes to the payout bridge.
  void show_rewarded();

  // Any held rewarded interstitial is destroyed first.
  void load_rewarded_interstitial();
  void destroy_rewarded_interstitial();
  // Shows the rewarded interstitial, or reports that none is ready.
  void show_rewarded_interstitial();

 private:
  // The controller's handle and unit of an interstitial slot.
  struct Fields {
    FullScreenLoader::Handle& handle;
    const std::string& unit;
  };
  Fields fields(Slot s) const;
  void on_interstitial_closed(Slot s);

  AdsManager& ads_;
  FullScreenLoader& loader_;
};

}  // namespace game

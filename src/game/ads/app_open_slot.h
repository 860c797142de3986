#pragma once
// The held app-open ad and its expiry: a loaded ad may be shown for TIMEOUT seconds of local time, a
// closed one is replaced by a fresh load, and a return to the foreground (outside the start-up scenes,
// with a connection) runs the app-open wait.
#include "engine/frame_post.h"
#include "game/ads/full_screen_loader.h"
#include "platform/ads/ad_types.h"

namespace game {

class AdsManager;

class AppOpenSlot {
 public:
  AppOpenSlot(AdsManager& ads, FullScreenLoader& loader, const engine::FramePost& poster)
      : ads_(ads), loader_(loader), poster_(poster) {}

  // Any held ad is destroyed first; the expiry starts when the new one arrives.
  void load();
  void destroy();
  // Held, ready and not expired.
  bool showable() const;
  // Shows the held ad, or reports that none is ready.
  void show_if_available();

  // Whether a change of the app's state should run the app-open wait.
  bool wants_show_on(platform::AppState state) const;
  // Follows the app's foreground changes once; unsubscribe before the controller goes.
  void subscribe();
  void unsubscribe();

 private:
  AdsManager& ads_;
  FullScreenLoader& loader_;
  const engine::FramePost& poster_;
  int subscription_ = 0;
};

}  // namespace game

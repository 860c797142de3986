#pragma once
// The ad configuration asset from ads.json. Every key names an asset field letter for letter; a key the
// asset does not have is an error (a misspelt identifier would otherwise switch an ad off silently).
// Absent keys keep the asset's defaults.
#include <string>

#include "game/ads/ads_ids.h"

namespace engine {
class Resources;
}

namespace game {

class AdsContent {
 public:
  // Reads DIR/ads.json; throws ContentError naming the file and field.
  static AdsContent load(const std::string& dir);

  const AdsIDS& ids() const { return ids_; }
  // Makes a fresh copy of the asset loadable as "Ad ids" in a run.
  void register_resources(engine::Resources& resources) const;

 private:
  AdsIDS ids_;
};

}  // namespace game

#pragma once
// `set ads.ids ...`: the ad configuration asset "Ad ids" that later launches find among the game's
// resources. It ships with the game, so a change reaches the next launch, not the run in progress.
#include <optional>
#include <string>

#include "game/ads/ads_ids.h"
#include "runner/script/script_line.h"

namespace engine {
class Resources;
}

namespace runner {

class AdIdsSetting {
 public:
  explicit AdIdsSetting(const game::AdsIDS& shipped) : shipped_(shipped), asset_(shipped) {}

  static bool handles(const std::string& name) { return name == "ads.ids" || name.starts_with("ads.ids."); }
  // `ads.ids absent|present` (present: the asset as the content has it again) and `ads.ids.FIELD VALUE`
  // (a switch true/false, an identifier, `testUnits.UNIT`). Throws ScriptError for a bad field or value.
  void apply(const std::string& name, const Word& value);
  // Puts this asset, or none, among a new run's resources in place of the content's.
  void install(engine::Resources& resources) const;

 private:
  const game::AdsIDS& shipped_;
  std::optional<game::AdsIDS> asset_;  // nullopt: absent
};

}  // namespace runner

/*
 * Loads the content folder by running one loader per kind of data and keeping each result behind
 * its own pointer. The order matters: the cars come before the opponent levels and the tracks, and
 * the menu before the profile, because those later loaders take the earlier result as an argument.
 * An exception from a loader passes through, so no partly filled object is returned.
 */
#include "game/content/content.h"

#include <filesystem>

namespace game {

Content Content::load(const std::string& dir) {
  if (!std::filesystem::is_directory(dir)) throw ContentError(dir + ": content folder not found");
  Content c;
  c.dir_ = dir;
  c.audio_ = std::make_unique<AudioContent>(AudioContent::load(dir));
  c.cars_ = std::make_unique<CarsContent>(CarsContent::load(dir));
  c.opponent_levels_ = std::make_unique<OpponentsContent>(OpponentsContent::load(dir, *c.cars_));
  c.tracks_ = std::make_unique<TracksContent>(TracksContent::load(dir, c.cars_->longest()));
  c.rewards_ = std::make_unique<RewardsContent>(RewardsContent::load(dir));
  c.menu_ = std::make_unique<MenuContent>(MenuContent::load(dir));
  c.wheel_ = std::make_unique<WheelContent>(WheelContent::load(dir));
  c.profile_ = std::make_unique<ProfileContent>(ProfileContent::load(dir, *c.menu_));
  c.ads_ = std::make_unique<AdsContent>(AdsContent::load(dir));
  c.startup_ = std::make_unique<StartupContent>(StartupContent::load(dir));
  c.texts_ = std::make_unique<TextsContent>(TextsContent::load(dir));
  return c;
}

void Content::register_resources(engine::Resources& resources) const {
  ads_->register_resources(resources);
  audio_->register_resources(resources);
}

}  // namespace game

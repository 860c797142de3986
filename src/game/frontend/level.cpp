/*
 * Derives a level button's look from the unlock keys in the store and starts the race scene. Each
 * frame update refreshes the mode number and then SetLevelButton redraws, so an unlock written
 * anywhere shows up without a notification. The direct start records the mode and level in
 * GameConstants before loading; the delayed one leaves GameConstants as they are.
 */
#include "game/frontend/level.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/ads/ad_placements.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_constants.h"
#include "game/state/pref_keys.h"
#include "game/state/race_kind.h"

namespace game {

Level* Level::Instance = nullptr;

void Level::start() {
  Instance = this;
}

void Level::on_destroy() {
  if (Instance == this) Instance = nullptr;
}

Level::~Level() {
  if (Instance == this) Instance = nullptr;
}

void Level::update() {
  // An unknown race type keeps the previous mode number, so the store keys are built from a known
  // one.
  if (find_race_kind(raceType)) modeIndx = static_cast<int>(raceType);
  SetLevelButton();
}

void Level::SetLevelButton() {
  auto& prefs = engine().prefs();
  const int m = modeIndx;
  const int i = indx;
  const auto unlocked = [&](int k) { return prefs.get_int(keys::level_unlocked(m, k)) == 1; };

  // Level 0 of the mode is opened before any key is read, so a fresh store has a playable first
  // level.
  prefs.set_int(keys::level_unlocked(m, 0), 1);
  const bool open = unlocked(i);
  show(lockedImg, !open);
  if (auto* b = game_object().get_component<engine::Button>()) b->interactable = open;
  // The badge lives inside the overlay, so it only shows on a locked level whose predecessor is open.
  if (lockedImg && lockedImg->child_count() > 0) lockedImg->child(0).set_active(unlocked(i - 1));
  // The glow marks the furthest open level. With levels 0 to 2 open, button 1 is dark because 2 is
  // open, button 2 glows, and button 3 stays dark but shows its badge. Level 0 has no predecessor,
  // hence its own case.
  if (unlocked(i + 1))
    show(unlockglow, false);
  else if (!unlocked(i - 1))
    show(unlockglow, i == 0);
  else
    show(unlockglow, open);
}

void Level::SelectLevel_Play() {
  if (game_object().child_count() > 2) game_object().child(2).set_active(true);
  if (SoundManager::instance && SoundManager::instance->bg_audio) SoundManager::instance->bg_audio->stop();
  // Both values are written before the scene change, since this button belongs to the scene being
  // left.
  GameConstants::raceType = raceType;
  GameConstants::currentLevel = indx;
  AdPlacements::controller().ShowInterstialAds();
  GotoGamePlay();
}

void Level::loading() {
  show(loadingtext, true);
  start_coroutine(LoadNextScene());
}

// The ad request comes first, and the scene loads six seconds later.
engine::Task Level::LoadNextScene() {
  AdPlacements::remote_gated_interstitial(engine().log(), "Levels_inter_ad_active_car_racing_zqv");
  co_await engine::wait_seconds(6.0);
  GotoGamePlay();
}

void Level::GotoGamePlay() {
  engine().load_scene("GamePlay");
}

const engine::ClassInfo& Level::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<Level>("Level")
                                          .instance(&Level::Instance)
                                          .op("SetLevelButton", &Level::SetLevelButton)
                                          .op("SelectLevel_Play", &Level::SelectLevel_Play)
                                          .op("loading", &Level::loading)
                                          .op("GotoGamePlay", &Level::GotoGamePlay)
                                          .field("raceType", &Level::raceType)
                                          .field("indx", &Level::indx)
                                          .field("modeIndx", &Level::modeIndx)
                                          .field("lockedImg", &Level::lockedImg)
                                          .field("selectButtonText", &Level::selectButtonText)
                                          .field("loadingtext", &Level::loadingtext)
                                          .field("unlockglow", &Level::unlockglow)
                                          .build();
  return ci;
}

}  // namespace game

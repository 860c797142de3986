/*
 * Keeps a mode card in step with the saved preferences: whether its race kind is open, and what
 * share of its levels is unlocked. Set_Modes refreshes the lock state and modeIndx every frame,
 * but the levels are counted only by GetCompletedLevel, on enable and once more shortly after.
 * Percentage then draws that cached result, so a level unlocked while the card is showing doesn't
 * move the bar until the next count.
 */
#include "game/frontend/mode.h"

#include <cmath>
#include <sstream>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/level_selection.h"
#include "game/state/pref_keys.h"
#include "game/state/race_kind.h"

namespace game {

Mode* Mode::Instance = nullptr;

void Mode::on_enable() {
  announce = true;
  GetCompletedLevel();
  Set_Modes();
  // On a first enable the count above runs before Set_Modes has set modeIndx, which is still 0.
  // This delayed recount uses the card's own index.
  invoke("GetCompletedLevel", 0.5);
}

// Every card writes Instance, so the last one to start holds it. The cover depends only on a
// stored flag, so it doesn't matter which card sets it.
void Mode::start() {
  Instance = this;
  if (LevelSelection::Instance)
    show(LevelSelection::Instance->cvrmode, engine().prefs().get_int(keys::M3) != 1);
}

void Mode::on_destroy() {
  if (Instance == this) Instance = nullptr;
}

Mode::~Mode() {
  if (Instance == this) Instance = nullptr;
}

void Mode::update() {
  Set_Modes();
}

void Mode::set_button(bool interactable) {
  if (auto* b = game_object().get_component<engine::Button>()) b->interactable = interactable;
}

void Mode::Set_Modes() {
  // Once per enable: replayed every frame, the effect buzzes and cuts off every other effect.
  if (announce) {
    announce = false;
    if (SoundManager::instance) SoundManager::instance->PlayAudioClip(Effects::SelectMode);
  }
  const int r = static_cast<int>(raceType);
  // Race kind 0 has no unlock flag to check, so its card is always open.
  if (r == 0) {
    modeIndx = 0;
    show(lockedImage, false);
    set_button(true);
    Percentage();
    return;
  }
  // An unknown kind leaves the card and modeIndx as they were.
  if (r < 1 || !find_race_kind(raceType)) return;
  modeIndx = r;
  auto& prefs = engine().prefs();
  // The flag index is one below the race kind: the card of kind 2 opens when flag 1 is set.
  if (prefs.get_int(keys::mode_unlocked(r - 1)) == 1) {
    prefs.set_int(keys::mode_unlocked(r), 1);
    prefs.set_int(keys::level_unlocked(r, 0), 1);
    show(lockedImage, false);
    set_button(true);
    Percentage();
  } else {
    show(lockedImage, true);
    set_button(false);
  }
}

void Mode::GetCompletedLevel() {
  auto& prefs = engine().prefs();
  completedLevels = 0;
  // Level 0 is skipped because it comes open with the mode and shows no progress. With totalLevels
  // 6 the count stops at 5, so the ratio peaks at 5/6, about 83 %.
  for (int i = 1; i < totalLevels; ++i)
    if (prefs.get_int(keys::level_unlocked(modeIndx, i)) == 1) ++completedLevels;
  Calculate_Avg();
}

void Mode::Calculate_Avg() {
  // A card with no levels set shows 0 instead of dividing by zero.
  completedPercentage =
      totalLevels > 0 ? static_cast<float>(completedLevels) / static_cast<float>(totalLevels) : 0.0f;
  std::ostringstream line;
  line << completedPercentage << " = " << completedLevels << " / " << totalLevels;
  engine().log().info(line.str());
  percentage = completedPercentage * 100.0f;
}

void Mode::Percentage() {
  // Completing the level at index 5 shows a full bar whatever the count says; the ratio alone
  // never reaches 1.
  if (engine().prefs().get_int(keys::level_completed(modeIndx, 5)) == 1) {
    if (fillImage) fillImage->set_fill_amount(1.0f);
    if (percentrageText) percentrageText->text = "100 %";
    return;
  }
  if (fillImage) fillImage->set_fill_amount(completedPercentage);
  // Two of six levels give 33.33, shown as "33 %".
  if (percentrageText) percentrageText->text = std::to_string(std::lround(percentage)) + " %";
}

void Mode::GetPercentage() {
  percentage = completedPercentage * 100.0f;
}

const engine::ClassInfo& Mode::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<Mode>("Mode")
                                          .instance(&Mode::Instance)
                                          .op("Set_Modes", &Mode::Set_Modes)
                                          .op("GetCompletedLevel", &Mode::GetCompletedLevel)
                                          .op("Calculate_Avg", &Mode::Calculate_Avg)
                                          .op("Percentage", &Mode::Percentage)
                                          .op("GetPercentage", &Mode::GetPercentage)
                                          .field("raceType", &Mode::raceType)
                                          .field("modeIndx", &Mode::modeIndx)
                                          .field("completedPercentage", &Mode::completedPercentage)
                                          .field("completedLevels", &Mode::completedLevels)
                                          .field("totalLevels", &Mode::totalLevels)
                                          .field("lockedImage", &Mode::lockedImage)
                                          .field("percentrageText", &Mode::percentrageText)
                                          .field("fillImage", &Mode::fillImage)
                                          .field("percentage", &Mode::percentage)
                                          .field("modebtn", &Mode::modebtn)
                                          .build();
  return ci;
}

}  // namespace game

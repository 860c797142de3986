/*
 * Moves the player from mode choice through difficulty to the level grid by switching panels on
 * and off. Choosing a mode records it in GameConstants, which later decides which mode panel opens
 * and which store keys a rewarded level unlock writes. Mode unlocks are kept in the store, and
 * start reads them back to hide the reward buttons and the cover. The level buttons read the store
 * themselves, so UpdateLevels only asks them to redraw.
 */
#include "game/frontend/level_selection.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/ads/ad_placements.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/level.h"
#include "game/frontend/mode.h"
#include "game/state/game_constants.h"
#include "game/state/pref_keys.h"
#include "game/state/race_kind.h"

namespace game {

LevelSelection* LevelSelection::Instance = nullptr;

namespace {

// Lists shorter than expected are tolerated: an index past the end does nothing.
void show_at(const std::vector<engine::SceneObject*>& list, std::size_t i, bool shown) {
  if (i < list.size()) show(list[i], shown);
}

void play(Effects e) {
  if (SoundManager::instance) SoundManager::instance->PlayAudioClip(e);
}

}  // namespace

// Registered at creation as well: the mode cards reach the cover through it on their first frame, which
// the scene runs before this controller's own.
void LevelSelection::awake() {
  Instance = this;
}

// Each time the screen is enabled it returns to mode choice, with the panel of the last chosen
// mode already open behind it.
void LevelSelection::on_enable() {
  OpenMode(GameConstants::raceType);
  show(ModeSelection, true);
}

void LevelSelection::start() {
  Instance = this;
  auto& prefs = engine().prefs();
  // Reward buttons are numbered from 0 while the keys start at Mode2, so Mode2 goes with button 0
  // and Mode3 with button 1.
  if (prefs.get_int(keys::Mode2) == 1) show_at(rewrdbtn, 0, false);
  if (prefs.get_int(keys::Mode3) == 1) {
    show(cvrmode, false);
    show_at(rewrdbtn, 1, false);
    engine().log().info((cvrmode ? cvrmode->name() : std::string()) + "fremode");
  }
}

void LevelSelection::on_destroy() {
  if (Instance == this) Instance = nullptr;
}

LevelSelection::~LevelSelection() {
  if (Instance == this) Instance = nullptr;
}

void LevelSelection::update() {
  cash = engine().prefs().get_int(keys::Cash);
  const std::string shown = std::to_string(cash);
  if (_casH) _casH->text = shown;
  if (_cash) _cash->text = shown;
}

void LevelSelection::name_mode_panels() {
  // Holds the addresses of the members, so the loop assigns the fields themselves. A mode without
  // a panel gets null instead of keeping an old pointer.
  engine::SceneObject** named[] = {&raceMode, &timeMode, &checkPointMode, &championLeagueMode};
  for (std::size_t i = 0; i < std::size(named); ++i)
    *named[i] = i < modePanels.size() ? modePanels[i] : nullptr;
}

void LevelSelection::OpenMode(RaceType raceType) {
  const RaceKind* kind = find_race_kind(raceType);
  if (!kind) return;
  // The panels must be in the order of the race kinds' index(), as the match is by position. An
  // unknown type returned above, leaving the open panel as it was.
  for (std::size_t i = 0; i < modePanels.size(); ++i) show(modePanels[i], i == kind->index());
}

// Common path of the three mode buttons. The type is stored both as raceType and as a number in
// currentMode, and the two must stay in step. The opponent count is set to 4 whichever mode is
// picked.
void LevelSelection::choose(RaceType kind) {
  play(Effects::SelectMode);
  GameConstants::raceType = kind;
  GameConstants::currentMode = static_cast<std::int32_t>(kind);
  OpenMode(kind);
  show(DifficultyScreen, true);
  show(ModeSelection, false);
  GameConstants::TotalAi_Cars = 4;
}

void LevelSelection::Race() {
  // The mode is recorded and the panels are switched before the ad is requested; of the three
  // modes, only this one requests an ad.
  choose(RaceType::Race);
  AdPlacements::controller().ShowInterstialAds();
  engine().log().info("race_mode");
}

void LevelSelection::Time() {
  choose(RaceType::Time);
  engine().log().info("time_mode");
}

void LevelSelection::CheckPoint() {
  choose(RaceType::CheckPoint);
  engine().log().info("checkpoint_mode");
}

void LevelSelection::Difficulty() {
  start_coroutine(ad());
}

// The loading panel covers a fixed six-second wait. The level grid is shown before that panel is
// hidden, so there is no moment with neither of them active.
engine::Task LevelSelection::ad() {
  show(DifficultyScreen, false);
  show(Loadings, true);
  co_await engine::wait_realtime(6.0);
  show(levelSelection, true);
  show(Loadings, false);
}

void LevelSelection::DifficultyBack() {
  show(ModeSelection, true);
  show(DifficultyScreen, false);
}

// Steps back one screen, from the level grid to difficulty; DifficultyBack is what leads on to
// mode choice.
void LevelSelection::OpenModeSelection() {
  play(Effects::Click);
  show(levelSelection, false);
  show(DifficultyScreen, true);
  AdPlacements::remote_gated_interstitial(engine().log(),
                                          "LevelSelection_backbutton_inter_ad_active_CarRacing_Torvani");
}

// Writes two keys for one unlock: the mode's entry, numbered from 0, and Mode2, which start checks
// to keep the reward button hidden next time.
void LevelSelection::mode2unlock() {
  auto& prefs = engine().prefs();
  prefs.set_int(keys::mode_unlocked(0), 1);
  show_at(rewrdbtn, 0, false);
  prefs.set_int(keys::Mode2, 1);
}

void LevelSelection::modeunlock3() {
  auto& prefs = engine().prefs();
  prefs.set_int(keys::mode_unlocked(1), 1);
  show_at(rewrdbtn, 1, false);
  // This mode also has a cover, which must go together with its reward button; start repeats both
  // from Mode3.
  show(cvrmode, false);
  prefs.set_int(keys::Mode3, 1);
}

// Opens level myindex of the chosen mode and marks the current level as completed. With myindex 5
// and currentLevel 4, level 5 is unlocked and level 4 completed.
void LevelSelection::unlockWithAD(int myindex) {
  const int r = static_cast<int>(GameConstants::raceType);
  const auto unlocked = keys::level_prefix(r);
  const auto completed = keys::level_completed_prefix(r);
  // Both prefixes are checked before the first write, so a race type lacking either one changes
  // nothing in the store.
  if (!unlocked || !completed) return;
  auto& prefs = engine().prefs();
  prefs.set_int(std::string(*unlocked) + std::to_string(myindex), 1);
  prefs.set_int(std::string(*completed) + std::to_string(GameConstants::currentLevel), 1);
}

// Redraws the listed buttons at once instead of waiting for their next frame.
void LevelSelection::UpdateLevels() {
  for (Level* level : levelBtns)
    if (level) level->SetLevelButton();
}

const engine::ClassInfo& LevelSelection::info() {
  using L = LevelSelection;
  // Built on the first call and shared by all later ones; private members can be listed because
  // this is a member function.
  static const engine::ClassInfo ci = engine::ClassBuilder<L>("LevelSelection")
                                          .instance(&L::Instance)
                                          .op("OpenMode", &L::OpenMode)
                                          .op("Race", &L::Race)
                                          .op("Time", &L::Time)
                                          .op("CheckPoint", &L::CheckPoint)
                                          .op("Difficulty", &L::Difficulty)
                                          .op("DifficultyBack", &L::DifficultyBack)
                                          .op("OpenModeSelection", &L::OpenModeSelection)
                                          .op("mode2unlock", &L::mode2unlock)
                                          .op("modeunlock3", &L::modeunlock3)
                                          .op("unlockWithAD", &L::unlockWithAD)
                                          .op("UpdateLevels", &L::UpdateLevels)
                                          .field("raceMode", &L::raceMode)
                                          .field("timeMode", &L::timeMode)
                                          .field("checkPointMode", &L::checkPointMode)
                                          .field("championLeagueMode", &L::championLeagueMode)
                                          .field("levelSelection", &L::levelSelection)
                                          .field("ModeSelection", &L::ModeSelection)
                                          .field("DifficultyScreen", &L::DifficultyScreen)
                                          .field("Loadings", &L::Loadings)
                                          .field("cash", &L::cash)
                                          .field("_casH", &L::_casH)
                                          .field("_cash", &L::_cash)
                                          .field("rewardbtn", &L::rewardbtn)
                                          .field("levelBtns", &L::levelBtns)
                                          .field("modes", &L::modes)
                                          .field("rewrdbtn", &L::rewrdbtn)
                                          .field("cvrmode", &L::cvrmode)
                                          .field("levelselection", &L::levelselection)
                                          .build();
  return ci;
}

}  // namespace game

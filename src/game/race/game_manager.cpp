/*
 * Runs one race from set-up to result and holds the state that the other race components share
 * through `instance`. start() picks and shows the track, has the cars created and sets the
 * countdown; update() then refreshes cash, countdown, position and NOS. FinishScript reports a win
 * or a loss, while Timer() can only report a loss; LevelComplete() and LevelFail() switch the
 * panels and send out the outcome. What must outlive the scene sits in GameConstants and the
 * preferences, so a restart or the next level is a fresh load of the same scene.
 */
#include "game/race/game_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/audio_listener.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/ads/ad_placements.h"
#include "game/audio/sound_manager.h"
#include "game/race/car_spawner.h"
#include "game/race/check_points_container.h"
#include "game/race/level_manager.h"
#include "game/race/mini_map_controller.h"
#include "game/race/player_script.h"
#include "game/race/score_script.h"
#include "game/race/time_line_script.h"
#include "game/state/game_constants.h"
#include "game/state/pref_keys.h"
#include "game/state/race_kind.h"
#include "game/state/wallet.h"
#include "platform/services/analytics_service.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/mobile_controls.h"
#include "platform/vehicle/nos_button.h"

namespace game {

// Null until a manager has awoken and again after it is destroyed, so users outside the race's own
// set-up test it first.
GameManager* GameManager::instance = nullptr;

namespace {

// A short line built on the stack: the HUD writes its numbers every frame.
class Line {
 public:
  // Text that does not fit is cut to the room left in the buffer, so a long string shortens the
  // line and never writes past it.
  Line& operator<<(std::string_view s) {
    const std::size_t n = std::min(s.size(), sizeof data_ - size_);
    std::memcpy(data_ + size_, s.data(), n);
    size_ += n;
    return *this;
  }
  // A number is added whole or not at all: when to_chars runs out of room, size_ stays put and the
  // partial digits are not part of the view.
  Line& operator<<(long long n) {
    const auto r = std::to_chars(data_ + size_, data_ + sizeof data_, n);
    if (r.ec == std::errc{}) size_ = static_cast<std::size_t>(r.ptr - data_);
    return *this;
  }
  std::string_view view() const { return {data_, size_}; }

 private:
  // Not zero-terminated and not initialised; only the first size_ bytes mean anything, which is
  // why the text is handed out as a string_view.
  char data_[64];
  std::size_t size_ = 0;
};

// A text that already reads `s` is left as it is.
void set_text(engine::Text* t, std::string_view s) {
  if (t && t->text != s) t->text.assign(s);
}

// Folds "no car" and "car without a controller" into one null, so the callers need a single test
// and can pass empty entries of ai_CarsIn_Scene.
platform::CarController* controller_of(engine::SceneObject* car) {
  return car ? car->get_component<platform::CarController>() : nullptr;
}

void stop_music() {
  if (SoundManager::instance && SoundManager::instance->bg_audio) SoundManager::instance->bg_audio->stop();
}

void play(Effects e) {
  if (SoundManager::instance) SoundManager::instance->PlayAudioClip(e);
}

// The analytics service's named event, and the same text to the log.
void named_event(engine::Log& log, const std::string& name) {
  platform::AnalyticsService::instance().LogEvent(name);
  log.info(name);
}

}  // namespace

// --- creation, set-up and the frame ---

void GameManager::awake() {
  // The latest manager to awake takes the slot, even if an earlier one is still there.
  instance = this;
  totalAiCars = GameConstants::TotalAi_Cars;
  for (engine::SceneObject* b : rewardbtns) show(b, true);
  engine().log().info("Level Number" + std::to_string(GameConstants::currentLevel));
}

void GameManager::on_destroy() {
  // Clears the slot only if it is still its own; otherwise an old manager destroyed after a new
  // one has awoken would wipe out the new one's pointer.
  if (instance == this) instance = nullptr;
}

void GameManager::start() {
  // Pause() sets the scale to 0, and leaving the pause panel through RestartGame() or Home() does
  // not restore it, so each race begins by setting it back to 1.
  engine().time().set_time_scale(1.0);
  SetAnalyticsLevelStart();
  // Both ways end in VehicleCameraEnable(): level 0 plays the intro video first, the others wait
  // 10 s. The method is named by a string here, so a rename has to be carried over to it.
  if (GameConstants::currentLevel != 0)
    invoke("VehicleCameraEnable", 10.0);
  else
    RaceStart();
  engine().collect_garbage();
  raceType = GameConstants::raceType;

  const int level = GameConstants::currentLevel;
  const RaceKind* kind = find_race_kind(raceType);
  // A kind can map levels to tracks of its own through track_of; without a kind or a mapping, the
  // level number itself is the track index.
  if (!kind || !kind->track_of) {
    engine().log().info("Curnt Mode ........  :  " + std::to_string(GameConstants::currentMode));
    engine().log().info("Curnt level ........  :  " + std::to_string(level));
    temp_Level = level;
  } else {
    temp_Level = kind->track_of(level);
  }
  // temp_Level must be settled by now: the track is shown by it here, and CarSpawner reads it
  // again to find the grid and the route.
  if (levelManager && temp_Level >= 0 && static_cast<std::size_t>(temp_Level) < levelManager->level.size())
    show(levelManager->level[static_cast<std::size_t>(temp_Level)], true);
  else
    engine().log().error("the race scene has no track for level " + std::to_string(temp_Level));

  checkPointsContainer = engine().find_object_of_type<CheckPointsContainer>();
  // The route comes first because Spawn_Vehicles() copies it into the AI cars. The second call
  // also fills playerCar_inScene and the car lists that the rest of this class works on.
  if (carSpawner) {
    carSpawner->GetWay_Point();
    carSpawner->Spawn_Vehicles();
  }

  if (kind) {
    show(timerText ? &timerText->game_object() : nullptr, kind->timed());
    if (!kind->analytics.empty())
      named_event(engine().log(), std::string(kind->analytics) + "_level_start_no_" + std::to_string(level));
    if (kind->finish == FinishRule::checkpoints && checkPointsContainer)
      checkPointsContainer->game_object().set_active(true);
    // Only the fixed rule sets the countdown here; under another rule timeRemaining keeps the
    // value it already has.
    if (kind->countdown == CountdownRule::fixed) timeRemaining = kind->countdown_seconds;
  }
  // The field's size, opponents plus the player, shown after the slash in the position text: 5
  // opponents give 6.
  x = totalAiCars + 1;
}

void GameManager::update() {
  show_cash();

  if (isGameStarted) {
    if (const RaceKind* kind = find_race_kind(raceType); kind && kind->timed()) Timer();
  }
  if (isGameStarted && !isGameOver) {
    // Shown again while the race runs: hidden during the intro, it would otherwise never be seen.
    if (_miniMap && !_miniMap->active_self()) _miniMap->set_active(true);
    // Grows only while the race is started and not over. FinishScript sets isGameOver just before
    // LevelComplete(), so the sum shown there is the time driven.
    _t += static_cast<float>(engine().time().delta_time());
    const PlayerScript* ps = player_script();
    // Without a script on the player's car the position reads 0.
    show_position(ps ? ps->position : 0);
  } else {
    show(_miniMap, false);
  }
  Nos();
}

// Saves work in two stages: the preference is read again only when the store or its change count
// differs, and the texts are rewritten only when the amount or one of the text pointers differs.
void GameManager::show_cash() {
  const engine::PreferenceStore& prefs = engine().prefs();
  if (cash_store_ != &prefs || cash_changes_ != prefs.changes()) {
    kept_cash_ = prefs.get_int(keys::Cash);
    cash_store_ = &prefs;
    cash_changes_ = prefs.changes();
  }
  // Taken from the kept copy on every call, so a value written to cash from elsewhere lasts only
  // until the next update.
  cash = kept_cash_;
  const Shown key{wincoins, failcoins, cash, 0};
  // The flag is needed beside the key, because a key that has not been filled yet could happen to
  // equal the first real one. The key holds the text pointers so that a newly linked text gets its
  // number at once.
  if (cash_shown_ && key == cash_key_) return;
  const Line coins = Line() << cash;
  set_text(wincoins, coins.view());
  set_text(failcoins, coins.view());
  cash_key_ = key;
  cash_shown_ = true;
}

// Works like show_cash(), with the field size as part of the key: position 3 of 6 gives "POSITION:
// 3 / 6", and a change of either number writes it again.
void GameManager::show_position(std::int32_t position) {
  const Shown key{_position, nullptr, position, x};
  if (position_shown_ && key == position_key_) return;
  // The view points into a temporary Line, which lives until the end of this statement; set_text()
  // copies the characters before that, so the view must not be kept for later.
  set_text(_position, (Line() << "POSITION: " << position << " / " << x).view());
  position_key_ = key;
  position_shown_ = true;
}

// The player car's script, looked up again only when the player car or the tree changed.
const PlayerScript* GameManager::player_script() {
  return script_.get(playerCar_inScene);
}

// --- intro and race start ---

void GameManager::RaceStart() {
  start_coroutine(race_start());
}

// The waits count game time, so pausing during the video also holds back the hand-over to the race
// camera.
engine::Task GameManager::race_start() {
  show(video_player, true);
  co_await engine::wait_seconds(8.9);
  show(video_player, false);
  VehicleCameraEnable();
}

// The common end of both intros. It leaves the cars locked; canControl is set in StartGame().
void GameManager::VehicleCameraEnable() {
  if (vehicleCamera) vehicleCamera->set_enabled(true);
  if (TimeLineScript::instance) TimeLineScript::instance->Go();
  show(gamePlay_UI, true);
}

// Unlocks the opponents and the player's car together and skips empty entries. It does not set
// isGameStarted, on which the countdown and the position display in update() depend.
void GameManager::StartGame() {
  for (engine::SceneObject* car : ai_CarsIn_Scene)
    if (auto* c = controller_of(car)) c->canControl = true;
  if (auto* c = controller_of(playerCar_inScene)) c->canControl = true;
  play(Effects::GamePlay);
}

// The opponents go through the overload below, which also zeroes their speed; the player's
// controller is switched off with the speed left as it is and only the drag raised.
void GameManager::StopGame() {
  for (engine::SceneObject* car : ai_CarsIn_Scene) StopGame(car);
  if (auto* c = controller_of(playerCar_inScene)) {
    c->set_enabled(false);
    c->drag = 5.0f;
  }
}

void GameManager::StopGame(engine::SceneObject* _car) {
  if (auto* c = controller_of(_car)) {
    c->speed = 0.0f;
    c->set_enabled(false);
    c->drag = 5.0f;
  }
}

// --- countdown, time display and NOS ---

void GameManager::Timer() {
  // One branch runs per call, so the frame that passes zero still shows the time and the loss
  // follows on the next call: 0.01 s left and a 0.02 s frame leave -0.01, and the next call sets 0
  // and fails the level.
  if (timeRemaining > 0.0f) {
    timeRemaining -= static_cast<float>(engine().time().delta_time());
    DisplayTime(timeRemaining, timerText);
  } else if (!once && !levelFail && !isGameOver) {
    // Keeps the loss to a single report, since this branch is reached again on each later frame
    // with no time left.
    once = true;
    engine().log().info("Time has run out!");
    timeRemaining = 0.0f;
    LevelFail();
  }
  if (!timerText) return;
  // Yellow between 5 and 10 s, red from 5 down to just above 3. Outside these ranges the last
  // colour stays, which is how the text remains red for the final 3 s.
  if (timeRemaining > 5.0f && timeRemaining < 10.0f)
    timerText->color = engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  else if (timeRemaining > 3.0f && timeRemaining <= 5.0f)
    timerText->color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
}

namespace {
// "{0:00}": at least two digits, the sign in front of them (-1 is "-01").
std::string two_digits(int n) {
  char buf[16];
  // The sign is written apart because %02 counts it as part of the width and would turn -1 into
  // "-1". Widening to long long first lets even the smallest int be negated.
  std::snprintf(buf, sizeof buf, n < 0 ? "-%02lld" : "%02lld", std::llabs(static_cast<long long>(n)));
  return buf;
}
}  // namespace

void GameManager::DisplayTime(float timeToDisplay, engine::Text* _text) {
  // One second is added before the split, so a started second counts as a whole one: 59.5 becomes
  // 60.5 and reads 01:00. The time taken goes the same way, 75.2 reading 01:16.
  const float value = timeToDisplay + 1.0f;
  const float minutes = std::floor(value / 60.0f);
  // The remainder keeps the sign of the value, as the clock always did.
  const float seconds = std::floor(std::fmod(value, 60.0f));
  set_text(_text,
           "TIME: " + two_digits(static_cast<int>(minutes)) + ":" + two_digits(static_cast<int>(seconds)));
}

void GameManager::Nos() {
  const auto* car = controller_of(playerCar_inScene);
  // The bar takes a fraction, so a NOS value of 45 fills it to 0.45.
  if (nosFillBar && car) nosFillBar->set_fill_amount(car->NOS / 100.0f);
}

// Only raises the request flag on the player's controller; nothing in this class lowers it again.
void GameManager::ActivateNos() {
  if (auto* car = controller_of(playerCar_inScene)) car->useNOS = true;
}

// --- buttons ---

void GameManager::click() {
  ButtonClick();
}

void GameManager::ButtonClick() {
  play(Effects::Click);
}

void GameManager::Pause(bool _paused) {
  click();
  if (_paused) {
    show(gamePlay_UI, false);
    show(pause_UI, true);
    // Scale 0 also holds the coroutine waits, which count game time, until the other branch sets
    // it back to 1.
    engine().time().set_time_scale(0.0);
  } else {
    engine().time().set_time_scale(1.0);
    show(gamePlay_UI, true);
    show(pause_UI, false);
  }
}

void GameManager::Settings(bool _open) {
  click();
  show(settings_UI, _open);
}

void GameManager::Sound() {
  click();
  if (SoundManager::instance) SoundManager::instance->Sound();
}

void GameManager::Music() {
  click();
  if (SoundManager::instance) SoundManager::instance->Music();
}

void GameManager::Controls(int scheme) {
  // The scheme belongs to the MobileControls class and not to this manager, so it is not lost when
  // the scene is loaded again.
  platform::MobileControls::set_scheme(std::int64_t{scheme});
}

// GameConstants is left untouched, so the loaded scene sets up the same level in the same mode.
void GameManager::RestartGame() {
  show(loadingScreen, true);
  click();
  engine().load_scene(engine().active_scene_index());
  stop_music();
}

void GameManager::Home() {
  show(loadingScreen, true);
  click();
  engine().load_scene("Menu");
  stop_music();
  AdPlacements::remote_gated_interstitial(engine().log(), "Home_inter_ad_active_car_racing_zqv");
}

void GameManager::NextLevel() {
  play(Effects::NextLevel);
  engine().log().error("levelno=" + std::to_string(GameConstants::currentLevel));
  // A mode has levels 0 to 9: level 3 leads to 4, while level 9 leads to level 0 of the next mode.
  // The counters must change before the load, as the new scene's start() reads them.
  if (GameConstants::currentLevel < 9) {
    GameConstants::currentLevel += 1;
  } else {
    GameConstants::currentMode += 1;
    GameConstants::currentLevel = 0;
  }
  engine().load_scene(engine().active_scene_index());
}

void GameManager::Ads() {
  AdPlacements::controller().ShowInterstialAds();
}

void GameManager::ShowInterstitialAd() {
  AdPlacements::controller().ShowInterstialAds();
}

// --- results ---

void GameManager::LevelComplete() {
  SetAnalyticsLevelComplete();
  DisplayTime(_t, _timeTaken);
  // Must come before the wallet is paid and the text is set, since both use the score it looks up.
  SetScore();
  auto& prefs = engine().prefs();
  Wallet::add(prefs, engine().log(), score);
  play(Effects::LevelComplete);
  set_text(_score, std::to_string(score));
  show(gamePlay_UI, false);
  show(levelComplete_UI, true);
  UnLockNextLevel();
  AdPlacements::controller().ShowInterstialAds();
  platform::AnalyticsService::instance().LogLevelUp(GameConstants::currentLevel);
}

void GameManager::LevelFail() {
  SetAnalyticsLevelFailed();
  play(Effects::LevelFail);
  // Timer() and FinishScript test this flag, so neither can add another result after a loss, and
  // AI cars crossing later no longer raise playerRank.
  levelFail = true;
  show(gamePlay_UI, false);
  show(levelFail_UI, true);
  AdPlacements::controller().ShowInterstialAds();
  const RaceKind* kind = find_race_kind(GameConstants::raceType);
  if (kind && !kind->analytics.empty())
    named_event(engine().log(), std::string(kind->analytics) + "_level_fail_no_" +
                                    std::to_string(GameConstants::currentLevel));
}

// Looks up the reward by mode and level, so mode 1 and level 4 read the fifth entry of the second
// row. When the lookup fails, an error is logged and score keeps its former value.
void GameManager::SetScore() {
  const int mode = GameConstants::currentMode;
  const int level = GameConstants::currentLevel;
  // A row that is missing altogether fails in the lookup below, like a negative index.
  const ::game::Reward* row = scoreScript && mode >= 0 && mode < static_cast<int>(scoreScript->reward.size())
                                  ? scoreScript->reward[static_cast<std::size_t>(mode)].get()
                                  : nullptr;
  // Covers a missing table and indexes past its end. A null row inside the table passes this test
  // and is reported by the throw further down.
  if (!scoreScript || mode >= static_cast<int>(scoreScript->reward.size()) ||
      (row && level >= static_cast<int>(row->_reward.size()))) {
    engine().log().error("Invalid indices or null references in SetScore function.");
    return;
  }
  try {
    // The bounds checks above leave negative indexes; they must fail here, never read outside the table.
    if (mode < 0 || level < 0) throw std::out_of_range("Index was outside the bounds of the array.");
    if (!row) throw std::runtime_error("the reward row of mode " + std::to_string(mode) + " is missing.");
    score = row->_reward.at(static_cast<std::size_t>(level));
  } catch (const std::exception& e) {
    engine().log().error(std::string("Exception in SetScore: ") + e.what());
  }
}

// Preference keys are a per-kind prefix followed by the level number. Winning level 3 needs entry
// 3 at 1 and entry 4 at 0; it then sets entry 4 and the completed mark of 3. If entry 4 is already
// set, as on a replay, nothing is written.
void GameManager::UnLockNextLevel() {
  const int r = static_cast<int>(GameConstants::raceType);
  const int n = GameConstants::currentLevel;
  const auto unlocked = keys::level_prefix(r);
  const auto completed = keys::level_completed_prefix(r);
  if (!unlocked || !completed) return;
  auto& prefs = engine().prefs();
  // Level 9 opens the mode flag and then carries on below, so its completed mark is recorded like
  // that of the other levels.
  if (n == 9) {
    prefs.set_int(keys::mode_unlocked(r), 1);
    // Winning a kind's last level also lifts the cover from the next kind's card.
    const RaceKind* next = find_race_kind(static_cast<RaceType>(r + 1));
    // For the last kind the number r + 1 may match no entry, hence the null test.
    if (next && next->card_covered) prefs.set_int(keys::M3, 1);
  }
  if (n > 9) return;
  const std::string prefix(*unlocked);
  if (prefs.get_int(prefix + std::to_string(n)) != 1) return;
  if (prefs.get_int(prefix + std::to_string(n + 1)) != 0) return;
  prefs.set_int(prefix + std::to_string(n + 1), 1);
  prefs.set_int(std::string(*completed) + std::to_string(n), 1);
}

// Pays a fixed 200 whatever the score was; score itself is not changed, so the text shows the same
// number as before.
void GameManager::DoubleReward() {
  auto& prefs = engine().prefs();
  Wallet::add(prefs, engine().log(), 200);
  set_text(_score, std::to_string(score));
}

// LevelComplete() has already paid the score once, so paying it again makes the double: a score of
// 500 brings 1000 in all.
void GameManager::Reward_2X() {
  auto& prefs = engine().prefs();
  Wallet::add(prefs, engine().log(), score);
}

// Pays nothing, because the score was added in LevelComplete(). Both buttons are disabled before
// NextLevel(), so that a second press during loading cannot move on by another level.
void GameManager::Claim() {
  show(loadingScreen, true);
  if (claim_Btn) claim_Btn->interactable = false;
  if (reward_2X_Btn) reward_2X_Btn->interactable = false;
  stop_music();
  NextLevel();
}

void GameManager::Reward() {
  // The extra payment comes before NextLevel(), while this manager still holds the score of the
  // race just won.
  Reward_2X();
  if (claim_Btn) claim_Btn->interactable = false;
  if (reward_2X_Btn) reward_2X_Btn->interactable = false;
  NextLevel();
}

// The mode becomes part of the parameter name and the level its value: mode 2 and "LevelStart" at
// level 5 send M2_LevelStart = 5. Modes outside 0 to 3 send nothing.
void GameManager::send_engine_event(const char* what) {
  const int mode = GameConstants::currentMode;
  if (mode < 0 || mode > 3) return;
  engine().analytics().custom_event(
      "GamePlay", {{"M" + std::to_string(mode) + "_" + what, std::to_string(GameConstants::currentLevel)}});
}

void GameManager::SetAnalyticsLevelStart() {
  send_engine_event("LevelStart");
}

void GameManager::SetAnalyticsLevelComplete() {
  send_engine_event("LevelComplete");
  engine().log().info("Mode : " + std::to_string(GameConstants::currentMode) + "and level is " +
                      std::to_string(GameConstants::currentLevel));
}

void GameManager::SetAnalyticsLevelFailed() {
  send_engine_event("LevelFailed");
}

const engine::ClassInfo& GameManager::info() {
  using G = GameManager;
  // Built on the first call and shared afterwards. StopGame has two overloads, so a cast picks
  // each one, and the version for one car is registered as StopCar to keep the two names apart.
  static const engine::ClassInfo ci =
      engine::ClassBuilder<G>("GameManager")
          .instance(&G::instance)
          .op("RaceStart", &G::RaceStart)
          .op("VehicleCameraEnable", &G::VehicleCameraEnable)
          .op("Timer", &G::Timer)
          .op("DisplayTime", &G::DisplayTime)
          .op("Nos", &G::Nos)
          .op("ActivateNos", &G::ActivateNos)
          .op("StartGame", &G::StartGame)
          .op("StopGame", static_cast<void (G::*)()>(&G::StopGame))
          .op("StopCar", static_cast<void (G::*)(engine::SceneObject*)>(&G::StopGame))
          .op("Pause", &G::Pause)
          .op("Settings", &G::Settings)
          .op("Sound", &G::Sound)
          .op("Music", &G::Music)
          .op("Controls", &G::Controls)
          .op("ButtonClick", &G::ButtonClick)
          .op("RestartGame", &G::RestartGame)
          .op("Home", &G::Home)
          .op("NextLevel", &G::NextLevel)
          .op("Ads", &G::Ads)
          .op("ShowInterstitialAd", &G::ShowInterstitialAd)
          .op("LevelComplete", &G::LevelComplete)
          .op("LevelFail", &G::LevelFail)
          .op("SetScore", &G::SetScore)
          .op("UnLockNextLevel", &G::UnLockNextLevel)
          .op("DoubleReward", &G::DoubleReward)
          .op("Reward_2X", &G::Reward_2X)
          .op("Claim", &G::Claim)
          .op("Reward", &G::Reward)
          .op("SetAnalyticsLevelStart", &G::SetAnalyticsLevelStart)
          .op("SetAnalyticsLevelComplete", &G::SetAnalyticsLevelComplete)
          .op("SetAnalyticsLevelFailed", &G::SetAnalyticsLevelFailed)
          .field("raceType", &G::raceType)
          .field("miniMap", &G::miniMap)
          .field("levelManager", &G::levelManager)
          .field("scoreScript", &G::scoreScript)
          .field("carSpawner", &G::carSpawner)
          .field("checkPointsContainer", &G::checkPointsContainer)
          .field("playerCar_inScene", &G::playerCar_inScene)
          .field("ai_CarsIn_Scene", &G::ai_CarsIn_Scene)
          .field("allCarsInScene", &G::allCarsInScene)
          .field("totalAiCars", &G::totalAiCars)
          .field("timeRemaining", &G::timeRemaining)
          .field("totalCheckPoints", &G::totalCheckPoints)
          .field("temp_Level", &G::temp_Level)
          .field("_t", &G::_t)
          .field("score", &G::score)
          .field("playerRank", &G::playerRank)
          .field("isGameStarted", &G::isGameStarted)
          .field("isGameOver", &G::isGameOver)
          .field("checkPointsCollected", &G::checkPointsCollected)
          .field("levelFail", &G::levelFail)
          .field("levelComplete_UI", &G::levelComplete_UI)
          .field("levelFail_UI", &G::levelFail_UI)
          .field("gamePlay_UI", &G::gamePlay_UI)
          .field("pause_UI", &G::pause_UI)
          .field("settings_UI", &G::settings_UI)
          .field("nosFillBar", &G::nosFillBar)
          .field("timerText", &G::timerText)
          .field("extraTimeText", &G::extraTimeText)
          .field("_timeTaken", &G::_timeTaken)
          .field("_score", &G::_score)
          .field("_position", &G::_position)
          .field("reward_2X_Btn", &G::reward_2X_Btn)
          .field("claim_Btn", &G::claim_Btn)
          .field("winPosText", &G::winPosText)
          .field("wincoins", &G::wincoins)
          .field("failcoins", &G::failcoins)
          .field("vehicleCamera", &G::vehicleCamera)
          .field("video_player", &G::video_player)
          .field("cineCam", &G::cineCam)
          .field("_miniMap", &G::_miniMap)
          .field("loadingScreen", &G::loadingScreen)
          .field("rewardbtns", &G::rewardbtns)
          .field("cash", &G::cash)
          .field("x", &G::x)
          .field("once", &G::once)
          // What the kit's control-scheme switch holds, so the settings buttons can be checked.
          .field("controlScheme", [](const G&) { return platform::MobileControls::scheme; })
          .build();
  return ci;
}

}  // namespace game

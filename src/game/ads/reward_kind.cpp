/*
 * Maps each paying reward kind to a row whose function carries out the payout. A caller looks up
 * the row by number and calls its pay function with the dispatcher, which supplies the log, the
 * preferences and the values some kinds need. Most payouts go through the registered screen object
 * and are skipped when it is null.
 */
#include "game/ads/reward_kind.h"

#include <array>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/ads/reward_manager.h"
#include "game/frontend/car_selection.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/menu.h"
#include "game/state/wallet.h"

namespace game {

namespace {

void pay_coins(RewardManager& rm) {
  rm.engine().log().info("coinsReward");
  if (Menu::instance) Menu::instance->addrewardconis();
}

void pay_car(RewardManager& rm) {
  rm.engine().log().info("car1");
  if (CarSelection::Instance) CarSelection::Instance->unlocksingle_Car();
}

// myindex must already hold the chosen level when the ad completes, because it is read here and
// not when the offer is made.
void pay_level(RewardManager& rm) {
  if (LevelSelection::Instance) LevelSelection::Instance->unlockWithAD(rm.myindex);
}

void pay_second_mode(RewardManager&) {
  if (LevelSelection::Instance) LevelSelection::Instance->mode2unlock();
}

void pay_third_mode(RewardManager&) {
  if (LevelSelection::Instance) LevelSelection::Instance->modeunlock3();
}

// Needs no screen object: the 200 coins are added even if the label and button are null. The label
// shows rm.score, a number separate from those coins.
void pay_score_bonus(RewardManager& rm) {
  Wallet::add(rm.engine().prefs(), rm.engine().log(), 200);
  if (rm._score) rm._score->text = std::to_string(rm.score);
  if (rm.rewardbtn) rm.rewardbtn->set_active(false);
}

constexpr std::array<RewardOffer, 6> kOffers{{
    {RewardKind::coins, "coins", "menu", "coins", true, true, &pay_coins},
    {RewardKind::car, "car", "car selection", "the car shown", false, true, &pay_car},
    {RewardKind::level, "level", "level grid", "the chosen level", false, true, &pay_level},
    {RewardKind::second_mode, "second mode", "mode selection", "the Time kind", false, true,
     &pay_second_mode},
    {RewardKind::third_mode, "third mode", "mode selection", "the CheckPoint kind", false, true,
     &pay_third_mode},
    {RewardKind::score_bonus, "score bonus", "no screen offers it", "coins", true, false, &pay_score_bonus},
}};

// Lookup uses the kind as an array index, so the order matters. Swapping the car and level rows,
// for example, would put kind 2 at index 1 and stop the build.
constexpr bool in_order() {
  for (std::size_t i = 0; i < kOffers.size(); ++i)
    if (static_cast<std::size_t>(kOffers[i].kind) != i) return false;
  return true;
}
static_assert(in_order(), "each offer's row sits at its kind's number");

}  // namespace

std::span<const RewardOffer> reward_offers() {
  return kOffers;
}

// Kind 5 gives the score bonus row, while 6 (none) and -1 both give null.
const RewardOffer* find_reward_offer(std::int32_t kind) {
  return kind >= 0 && static_cast<std::size_t>(kind) < kOffers.size()
             ? &kOffers[static_cast<std::size_t>(kind)]
             : nullptr;
}

}  // namespace game

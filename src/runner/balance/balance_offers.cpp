/*
 * Finds what the reward offers pay by triggering the game's payouts in an in-memory run and
 * reading the change in the "Cash" value. measure builds the list of offers with their coins per
 * take; count_day then fills in each one's takes per day and adds up the coins.
 */
#include "runner/balance/balance_offers.h"

#include "game/ads/ads_manager.h"
#include "game/ads/reward_kind.h"
#include "game/ads/reward_manager.h"
#include "game/scenes/ads_builder.h"
#include "runner/run/app_host.h"

namespace runner {

std::vector<BalanceOffers::Offer> BalanceOffers::measure(const std::string& content_dir, double spin_coins,
                                                         double double_coins) {
  RunnerOptions options = RunnerOptions::in_memory();
  options.content = content_dir;
  engine::Log log;
  AppHost host(options, log);
  engine::Engine& run = host.launch("Menu");
  auto run_frames = [&](int n) {
    for (int i = 0; i < n; ++i) run.run_frame();
  };
  run_frames(3);
  auto cash = [&] { return host.store().get_int("Cash"); };
  // The coins the dispatcher pays for a kind, as the end of a rewarded ad would trigger it.
  auto paid = [&](int kind) -> double {
    game::RewardManager* rm = game::RewardManager::Instance;
    if (!rm) return 0.0;
    const int before = cash();
    rm->_ID = kind;
    rm->OnEndRewardedAds();
    run_frames(1);
    return cash() - before;
  };
  // The ad controller is made by the start-up chain, which this run skipped: made here as that scene does.
  if (!game::AdsManager::Instance) {
    game::ads_builder::build(run, host.content());
    run_frames(1);
  }
  double interstitial = 0.0;
  if (game::AdsManager::Instance) {
    const int before = cash();
    game::AdsManager::Instance->GrantReward();
    run_frames(1);
    interstitial = cash() - before;
  }
  std::vector<Offer> offers;
  // Offers that do not pay coins are not triggered and are listed with 0.
  for (const game::RewardOffer& o : game::reward_offers())
    offers.push_back({std::string(o.name), std::to_string(game::reward_id(o.kind)), std::string(o.where),
                      std::string(o.pays), o.pays_coins ? paid(game::reward_id(o.kind)) : 0.0, o.offered});
  // The last false marks a take that costs no ad, so count_day counts this spin once a day.
  offers.push_back(
      {"daily spin", "-", "reward wheel", "a spin once a day (expected coins)", spin_coins, true, false});
  offers.push_back(
      {"rewarded spin", "-", "reward wheel", "a spin after the ad (expected coins)", spin_coins});
  // Listed as not shown, so count_day skips it whatever it pays.
  offers.push_back({"rewarded interstitial", "-", "no screen offers it", "coins", interstitial, false});
  offers.push_back(
      {"double payout", "-", "result panel", "the race's coins again (mean per won race)", double_coins});
  return offers;
}

// With a free spin of 30, ad offers of 50 and 80 and 5 ads, the day gives 30 + 5 * 80 = 430. Takes
// from an earlier call are reset first.
double BalanceOffers::count_day(std::vector<Offer>& offers, int ads_per_day) {
  Offer* best = nullptr;
  double coins = 0.0;
  for (Offer& o : offers) {
    o.per_day = 0;
    if (!o.shown || o.coins <= 0) continue;
    if (!o.per_ad) {
      o.per_day = 1;
      coins += o.coins;
    } else if (!best || o.coins > best->coins) {
      best = &o;
    }
  }
  if (best && ads_per_day > 0) {
    best->per_day = ads_per_day;
    coins += best->coins * ads_per_day;
  }
  return coins;
}

}  // namespace runner

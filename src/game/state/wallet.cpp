#include "game/state/wallet.h"

#include <string>

#include "engine/log.h"
#include "engine/preference_store.h"
#include "game/state/pref_keys.h"

namespace game {

std::int32_t Wallet::add(engine::PreferenceStore& prefs, engine::Log& log, std::int64_t amount) {
  const std::int64_t before = prefs.get_int(keys::Cash);
  std::int64_t after = before + amount;
  if (after > max_balance) {
    log.warning("Cash: a payout of " + std::to_string(amount) + " stops at the largest balance, " +
                std::to_string(max_balance));
    after = max_balance;
  }
  // A price takes at most what is there; a balance already below zero (set by hand) is left alone.
  if (amount < 0 && after < 0) after = before < 0 ? before : 0;
  prefs.set_int(keys::Cash, static_cast<std::int32_t>(after));
  return static_cast<std::int32_t>(after);
}

std::int32_t Wallet::spend(engine::PreferenceStore& prefs, engine::Log& log, std::int64_t price) {
  return add(prefs, log, -price);
}

}  // namespace game

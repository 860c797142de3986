#pragma once
// The coin balance. Every payout and price goes through here so the stored balance never wraps: a
// payout at the top stops at the largest balance the save holds (and says so once in the log), a price
// never takes the balance below zero.
#include <cstdint>

namespace engine {
class Log;
class PreferenceStore;
}  // namespace engine

namespace game {

class Wallet {
 public:
  static constexpr std::int32_t max_balance = INT32_MAX;

  // Adds coins (a negative amount takes them); returns the balance now stored.
  static std::int32_t add(engine::PreferenceStore& prefs, engine::Log& log, std::int64_t amount);
  // Takes a price; the balance stops at 0.
  static std::int32_t spend(engine::PreferenceStore& prefs, engine::Log& log, std::int64_t price);
};

}  // namespace game

/*
 * Runs a table of balance changes through Wallet::add, each against a fresh in-memory preference
 * store, and checks the returned balance, the stored balance and the number of log entries.
 */
#include "game/state/wallet.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/preference_store.h"

namespace {

struct WalletCase {
  std::int32_t balance;
  std::int64_t change;
  std::int32_t expected;
  // True where the sum passes 2147483647 and is cut to it: 2147483600 + 500 logs, while 2147483527
  // + 120 lands exactly on the limit and does not.
  bool logged;
};

TEST(WalletTest, BalanceNeverWrapsAndPricesStopAtZero) {
  const WalletCase cases[] = {
      {100, 120, 220, false},
      {2147483647 - 120, 120, 2147483647, false},
      {2147483647, 120, 2147483647, true},
      {2147483600, 500, 2147483647, true},
      {2147483647, 2147483647, 2147483647, true},
      {1800, -1800, 0, false},
      {1000, -1800, 0, false},
      {0, -2147483647, 0, false},
      {-50, -10, -50, false},  // a balance set below zero by hand is not changed by a price
      {-50, 200, 150, false},
  };
  for (const auto& c : cases) {
    engine::Log log;
    engine::PreferenceStore prefs(":memory:", log);
    engine::CapturingSink sink(log);
    prefs.set_int("Cash", c.balance);
    EXPECT_EQ(game::Wallet::add(prefs, log, c.change), c.expected) << c.balance << " + " << c.change;
    EXPECT_EQ(prefs.get_int("Cash"), c.expected);
    EXPECT_EQ(sink.entries().size(), c.logged ? 1u : 0u) << c.balance << " + " << c.change;
  }
}

}  // namespace

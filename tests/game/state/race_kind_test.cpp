#include "game/state/race_kind.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/ads/reward_kind.h"
#include "game/frontend/level.h"
#include "game/frontend/level_selection.h"

namespace {

using game::RaceKind;

// The table is read by name from content and scripts and by number from the store's level keys, and its
// menu columns name operations that bindings look up only when a menu is built.
TEST(RaceKindTable, RowsAreFoundByNameAndNumberAndNameRealOperations) {
  std::set<std::string> names;
  for (const RaceKind& kind : game::race_kinds()) {
    SCOPED_TRACE(std::string(kind.name));
    EXPECT_TRUE(names.insert(std::string(kind.name)).second) << "names are unique";
    EXPECT_EQ(game::find_race_kind(kind.name), &kind);
    EXPECT_EQ(game::find_race_kind(kind.type), &kind);
    if (!kind.card_operation.empty()) {
      EXPECT_NE(game::LevelSelection::info().find_operation(kind.card_operation), nullptr);
    }
    EXPECT_NE(game::Level::info().find_operation(kind.level_operation), nullptr);
    if (kind.unlock_offer >= 0) {
      const game::RewardOffer* offer = game::find_reward_offer(kind.unlock_offer);
      ASSERT_NE(offer, nullptr) << "an unlock on a card is a kind the dispatcher pays";
      EXPECT_FALSE(offer->pays_coins);
    }
    if (kind.countdown == game::CountdownRule::fixed) {
      EXPECT_GT(kind.countdown_seconds, 0.0f);
    }
  }
}

TEST(RaceKindTable, AStagedSelectionOutsideTheTableIsNoKind) {
  EXPECT_EQ(game::find_race_kind(static_cast<game::RaceType>(-1)), nullptr);
  EXPECT_EQ(game::find_race_kind(static_cast<game::RaceType>(game::kRaceKindCount)), nullptr);
  EXPECT_EQ(game::find_race_kind("Drift"), nullptr);
}

}  // namespace

#pragma once
// Orders all cars by their progress every time one reports, writes the rank list and the player's live
// position. The order is: further segment first; on one segment, nearer its end first; ties keep the
// order in which the cars first reported.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/text.h"
#include "game/race/players.h"

namespace game {

class RankManager : public engine::Component {
 public:
  static RankManager* instance;

  std::vector<engine::Text*> txtRanks;

  void SetRank(Players player);
  // The records in rank order.
  std::vector<Players> ranking() const;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  struct Entry {
    Players record;
    std::uint64_t first_seen;  // the dictionary's enumeration order
  };
  static bool before(const Entry& a, const Entry& b);
  void write_line(std::size_t rank_index);

  // Kept sorted, so a report moves one entry instead of sorting everything again.
  std::vector<Entry> sorted_;
  std::map<std::string, std::uint64_t> players;  // name -> first_seen
  std::uint64_t next_seen_ = 0;
};

}  // namespace game

#pragma once
// Orders all cars by their progress every time one reports, writes the rank list and the player's live
// position. The order is: further segment first; on one segment, nearer its end first; ties keep the
// order in which the cars first reported. The records stay sorted between reports and each car knows its
// place, so a report moves only that car, by swaps with its neighbours (a car passes few others in a
// frame), and rewrites only the lines between its old and new place whose car or colour changed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/text.h"
#include "game/race/players.h"

namespace game {

class PlayerScript;

class RankManager : public engine::Component {
 public:
  static RankManager* instance;

  std::vector<engine::Text*> txtRanks;

  void SetRank(Players player);
  // The same report without building a record: a car already listed only updates its numbers.
  void SetRank(const std::string& name, std::int32_t active_waypoint, float distance_to_waypoint);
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
    std::size_t first_seen;  // the dictionary's enumeration order
  };
  // What a rank line was last written from: its car (first_seen) and the player car it was coloured for.
  struct Shown {
    const engine::Text* text = nullptr;
    std::size_t seen = static_cast<std::size_t>(-1);
    std::uint64_t player_epoch = 0;
  };
  static bool before(const Entry& a, const Entry& b);
  bool find_seen(const std::string& name, std::size_t& seen) const;
  std::size_t add(Players player);
  void place(std::size_t seen);
  void swap_places(std::size_t i, std::size_t j);
  void write_line(std::size_t rank_index);
  void refresh_player();
  void show_player_position();
  PlayerScript* player_script();

  std::vector<Entry> sorted_;                               // rank order
  std::vector<std::size_t> place_;                          // first_seen -> index in sorted_
  std::vector<Shown> shown_;                                // per rank line
  std::map<std::string, std::size_t, std::less<>> players;  // name -> first_seen
  std::size_t next_seen_ = 0;
  std::size_t next_guess_ = 0;  // the car expected to report next, by first_seen
  // The player's record and script, looked up again only when the player car or the tree changed.
  const engine::SceneObject* player_car_ = nullptr;
  std::string player_name_;
  std::size_t player_seen_ = 0;
  bool player_known_ = false;
  std::uint64_t player_epoch_ = 1;  // changes with the player car, its name or its record
  const engine::SceneObject* script_car_ = nullptr;
  std::uint64_t script_version_ = 0;
  PlayerScript* script_ = nullptr;
};

}  // namespace game

#pragma once
// Orders all cars by their progress, writes the rank list and the player's live position. The order is:
// further segment first; on one segment, nearer its end first; ties keep the order in which the cars
// first reported. Records stay sorted between reports and each car knows its place.
//
// Two ways in. A record handed to SetRank is placed at once, by swaps with its neighbours (a car passes
// few others in a frame), and only the lines between its old and new place are rewritten. The cars' own
// track points Report instead: each report only updates the car's numbers, and the field is placed in
// one pass at the end of the frame (the late hook) or before anything reads the order. The order is a
// strict one, so both ways give the same standings.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/component_lookup.h"
#include "engine/text.h"
#include "game/race/players.h"

namespace game {

class PlayerScript;

class RankManager : public engine::Component {
 public:
  static RankManager* instance;

  std::vector<engine::Text*> txtRanks;

  // Where a car's record is kept, remembered by the reporter so that the next report needs no lookup.
  struct Ticket {
    std::uint64_t generation = 0;  // 0: never issued
    std::size_t slot = 0;
  };

  void SetRank(Players player);
  // A car's progress, placed with the rest of the field in the frame's pass.
  void Report(Ticket& ticket, const std::string& name, std::int32_t active_waypoint,
              float distance_to_waypoint);
  // The records in rank order.
  std::vector<Players> ranking() const;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void start() override;
  void late_update() override;
  void on_destroy() override;

 private:
  // What a rank line was last written from: its car (slot) and the player car it was coloured for.
  struct Shown {
    const engine::Text* text = nullptr;
    std::size_t seen = static_cast<std::size_t>(-1);
    std::uint64_t player_epoch = 0;
  };
  // Slots are given in the order of first report, so a slot is also the tie order.
  bool before(std::size_t a, std::size_t b) const;
  bool find_seen(const std::string& name, std::size_t& seen) const;
  std::size_t add(Players player);
  void place(std::size_t seen);
  void place_reports();
  void swap_places(std::size_t i, std::size_t j);
  void write_line(std::size_t rank_index);
  void refresh_player();
  void show_player_position();
  PlayerScript* player_script();

  std::vector<Players> records_;                            // by slot
  std::vector<std::size_t> order_;                          // rank -> slot
  std::vector<std::size_t> place_;                          // slot -> rank
  std::vector<Shown> shown_;                                // per rank line
  std::map<std::string, std::size_t, std::less<>> players;  // name -> slot
  std::size_t next_guess_ = 0;                              // the car expected to report next, by slot
  // Unique among all managers, and new at every fresh start: no older ticket, nor one from another
  // manager, holds.
  static std::uint64_t next_generation();
  std::uint64_t generation_ = next_generation();
  bool reports_waiting_ = false;  // reports not placed yet
  std::uint64_t reports_frame_ = 0;
  // The player's record and script, looked up again only when the player car or the tree changed.
  const engine::SceneObject* player_car_ = nullptr;
  std::string player_name_;
  std::size_t player_seen_ = 0;
  bool player_known_ = false;
  std::uint64_t player_epoch_ = 1;  // changes with the player car, its name or its record
  engine::ComponentLookup<PlayerScript> script_;
};

}  // namespace game

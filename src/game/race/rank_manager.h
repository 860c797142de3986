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
#include "engine/time.h"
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
  // Report for a reporter that knows its name is the one it last reported under: no name is compared.
  // False (nothing done) when the ticket no longer holds; Report then finds the record.
  bool report_again(const Ticket& ticket, std::int32_t active_waypoint, float distance_to_waypoint) {
    if (ticket.generation != generation_) return false;
    count_report(ticket.slot, active_waypoint, distance_to_waypoint);
    return true;
  }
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
  // The car's numbers into its record, after the reports of a frame whose pass never came are placed.
  void count_report(std::size_t seen, std::int32_t active_waypoint, float distance_to_waypoint) {
    const std::uint64_t frame = frame_now();
    if (reports_waiting_ && reports_frame_ != frame) place_reports();
    next_guess_ = seen + 1;
    Players& record = records_[seen];
    record.activeWaypointIndex = active_waypoint;
    record.distanceToWaypoint = distance_to_waypoint;
    reports_waiting_ = true;
    reports_frame_ = frame;
  }
  std::uint64_t frame_now() {
    if (!clock_) [[unlikely]]
      find_clock();
    return clock_->frame_count();
  }
  void find_clock();
  const engine::Time* clock_ = nullptr;  // the run's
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
  // What the lines were last all written for by the frame's pass; lines written one by one (SetRank)
  // always show their car as it is then.
  struct Lines {
    engine::Text* const* texts = nullptr;
    std::size_t text_count = 0;
    std::size_t cars = 0;
    std::uint64_t player_epoch = 0;
    bool operator==(const Lines&) const = default;
  };
  Lines lines_;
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

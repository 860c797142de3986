#include "game/race/rank_manager.h"

#include <algorithm>
#include <atomic>
#include <charconv>

#include "engine/engine.h"
#include "game/race/game_manager.h"
#include "game/race/player_script.h"

namespace game {

namespace {
constexpr engine::Color kPlayerLine{1.0f, 0.84f, 0.0f, 1.0f};  // gold
}  // namespace

RankManager* RankManager::instance = nullptr;

std::uint64_t RankManager::next_generation() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

void RankManager::find_clock() {
  clock_ = &engine().time();
}

void RankManager::awake() {
  instance = this;
}

void RankManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void RankManager::start() {
  players.clear();
  records_.clear();
  order_.clear();
  place_.clear();
  next_guess_ = 0;
  generation_ = next_generation();
  reports_waiting_ = false;
  shown_.clear();
  lines_ = {};
  player_car_ = nullptr;
  player_known_ = false;
  ++player_epoch_;
  const int cars = GameManager::instance ? GameManager::instance->totalAiCars + 1 : 0;
  for (int i = 0; i < cars && i < static_cast<int>(txtRanks.size()); ++i)
    if (txtRanks[static_cast<std::size_t>(i)])
      txtRanks[static_cast<std::size_t>(i)]->game_object().set_active(true);
}

void RankManager::late_update() {
  place_reports();
}

bool RankManager::before(std::size_t a, std::size_t b) const {
  const Players& x = records_[a];
  const Players& y = records_[b];
  if (x.activeWaypointIndex != y.activeWaypointIndex) return x.activeWaypointIndex > y.activeWaypointIndex;
  if (x.distanceToWaypoint != y.distanceToWaypoint) return x.distanceToWaypoint < y.distanceToWaypoint;
  return a < b;
}

void RankManager::swap_places(std::size_t i, std::size_t j) {
  std::swap(order_[i], order_[j]);
  place_[order_[i]] = i;
  place_[order_[j]] = j;
}

void RankManager::write_line(std::size_t k) {
  if (k >= txtRanks.size() || !txtRanks[k]) return;
  if (shown_.size() < txtRanks.size()) shown_.resize(txtRanks.size());
  // A line that already shows this car, coloured for this player car, is left as it is.
  Shown& shown = shown_[k];
  const std::size_t seen = order_[k];
  if (shown.text == txtRanks[k] && shown.seen == seen && shown.player_epoch == player_epoch_) return;
  // Written into the line's own text, so a line that keeps its length needs no new memory.
  std::string& line = txtRanks[k]->text;
  char rank[24];
  const auto end = std::to_chars(rank, rank + sizeof rank, k + 1).ptr;
  line.assign(rank, end);
  line += " . ";
  line += records_[seen].name;
  // The player's own line stands out in the list; black is the widget's default look.
  const bool mine = player_known_ && seen == player_seen_;
  txtRanks[k]->color = mine ? kPlayerLine : engine::Color::black;
  shown = {txtRanks[k], seen, player_epoch_};
}

// Cars report in the same order every frame, so the car after the last one to report is tried before
// the dictionary.
bool RankManager::find_seen(const std::string& name, std::size_t& seen) const {
  const std::size_t guess = next_guess_ < records_.size() ? next_guess_ : 0;
  if (guess < records_.size() && records_[guess].name == name) {
    seen = guess;
    return true;
  }
  const auto it = players.find(name);
  if (it == players.end()) return false;
  seen = it->second;
  return true;
}

// A new name joins at the end of the enumeration order, and of the ranking until it is placed.
std::size_t RankManager::add(Players player) {
  const std::size_t seen = records_.size();
  players.emplace(player.name, seen);
  place_.push_back(order_.size());
  order_.push_back(seen);
  records_.push_back(std::move(player));
  return seen;
}

void RankManager::SetRank(Players player) {
  // The order must hold before one car is moved into its place.
  place_reports();
  // 1. The car's new record replaces its old one.
  std::size_t seen = 0;
  if (find_seen(player.name, seen))
    records_[seen] = std::move(player);
  else
    seen = add(std::move(player));
  place(seen);
}

void RankManager::Report(Ticket& ticket, const std::string& name, std::int32_t active_waypoint,
                         float distance_to_waypoint) {
  // Placed at the end of the frame; reports left over from a frame whose pass never came (the manager
  // was switched off) are placed before this one counts.
  if (reports_waiting_ && reports_frame_ != frame_now()) place_reports();
  // The ticket holds while the manager has not started afresh (records only grow until then) and the car
  // kept its name.
  std::size_t seen = ticket.slot;
  if (ticket.generation != generation_ || records_[seen].name != name) {
    if (!find_seen(name, seen)) seen = add(Players{name, active_waypoint, distance_to_waypoint});
    ticket = {generation_, seen};
  }
  count_report(seen, active_waypoint, distance_to_waypoint);
}

void RankManager::place(std::size_t seen) {
  next_guess_ = seen + 1;
  // 2. Into its place in the order, one neighbour at a time.
  const std::size_t old_index = place_[seen];
  std::size_t k = old_index;
  while (k > 0 && before(order_[k], order_[k - 1])) {
    swap_places(k, k - 1);
    --k;
  }
  while (k + 1 < order_.size() && before(order_[k + 1], order_[k])) {
    swap_places(k, k + 1);
    ++k;
  }
  // 3. Only the lines between the old and the new place can have changed.
  refresh_player();
  for (std::size_t line = std::min(old_index, k); line <= std::max(old_index, k); ++line) write_line(line);

  show_player_position();
}

// Every car's latest report into its place: one insertion pass, which moves only the cars that passed
// or fell back, then the lines that no longer show their car as it is. Those are the lines between the
// first and the last place that changed, unless the player car, the field or the lines themselves
// changed since the last pass.
void RankManager::place_reports() {
  if (!reports_waiting_) return;
  reports_waiting_ = false;
  std::size_t first_moved = order_.size();
  std::size_t last_moved = 0;
  for (std::size_t i = 1; i < order_.size(); ++i) {
    const std::size_t seen = order_[i];
    std::size_t k = i;
    for (; k > 0 && before(seen, order_[k - 1]); --k) {
      order_[k] = order_[k - 1];
      place_[order_[k]] = k;
    }
    if (k != i) {
      order_[k] = seen;
      place_[seen] = k;
      first_moved = std::min(first_moved, k);
      last_moved = i;
    }
  }
  refresh_player();
  const Lines now{txtRanks.data(), txtRanks.size(), order_.size(), player_epoch_};
  const std::size_t lines = std::min(txtRanks.size(), order_.size());
  if (now != lines_) {
    for (std::size_t k = 0; k < lines; ++k) write_line(k);
    lines_ = now;
  } else {
    for (std::size_t k = first_moved; k <= last_moved && k < lines; ++k) write_line(k);
  }
  show_player_position();
}

// The player car's record, looked up again when the car or its name changed, or until it has reported.
void RankManager::refresh_player() {
  const GameManager* gm = GameManager::instance;
  const engine::SceneObject* car = gm ? gm->playerCar_inScene : nullptr;
  if (car && car == player_car_ && player_known_ && car->name() == player_name_) return;
  const bool was_known = player_known_;
  const std::size_t was_seen = player_seen_;
  player_car_ = car;
  player_known_ = false;
  if (car) {
    const auto it = players.find(car->name());
    if (it != players.end()) {
      player_name_ = car->name();
      player_seen_ = it->second;
      player_known_ = true;
    }
  }
  if (player_known_ != was_known || (player_known_ && player_seen_ != was_seen)) ++player_epoch_;
}

void RankManager::show_player_position() {
  if (!player_known_) return;  // no player car, or it has not reported yet
  if (PlayerScript* ps = player_script()) ps->position = static_cast<std::int32_t>(place_[player_seen_] + 1);
}

PlayerScript* RankManager::player_script() {
  return script_.get(GameManager::instance->playerCar_inScene);
}

std::vector<Players> RankManager::ranking() const {
  // Reports not placed yet are placed here as the frame's pass will place them.
  std::vector<std::size_t> order = order_;
  if (reports_waiting_)
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return before(a, b); });
  std::vector<Players> out;
  for (const std::size_t seen : order) out.push_back(records_[seen]);
  return out;
}

const engine::ClassInfo& RankManager::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<RankManager>("RankManager")
                                          .instance(&RankManager::instance)
                                          .field("txtRanks", &RankManager::txtRanks)
                                          .field("players",
                                                 [](const RankManager& r) {
                                                   engine::ValueList out;
                                                   for (const Players& p : r.ranking())
                                                     out.push_back(p.ToString());
                                                   return out;
                                                 })
                                          .build();
  return ci;
}

}  // namespace game

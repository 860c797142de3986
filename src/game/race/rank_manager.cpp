#include "game/race/rank_manager.h"

#include <algorithm>
#include <charconv>

#include "engine/engine.h"
#include "game/race/game_manager.h"
#include "game/race/player_script.h"

namespace game {

namespace {
constexpr engine::Color kPlayerLine{1.0f, 0.84f, 0.0f, 1.0f};  // gold
}  // namespace

RankManager* RankManager::instance = nullptr;

void RankManager::awake() {
  instance = this;
}

void RankManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void RankManager::start() {
  players.clear();
  sorted_.clear();
  place_.clear();
  next_seen_ = 0;
  next_guess_ = 0;
  player_known_ = false;
  const int cars = GameManager::instance ? GameManager::instance->totalAiCars + 1 : 0;
  for (int i = 0; i < cars && i < static_cast<int>(txtRanks.size()); ++i)
    if (txtRanks[static_cast<std::size_t>(i)])
      txtRanks[static_cast<std::size_t>(i)]->game_object().set_active(true);
}

bool RankManager::before(const Entry& a, const Entry& b) {
  if (a.record.activeWaypointIndex != b.record.activeWaypointIndex)
    return a.record.activeWaypointIndex > b.record.activeWaypointIndex;
  if (a.record.distanceToWaypoint != b.record.distanceToWaypoint)
    return a.record.distanceToWaypoint < b.record.distanceToWaypoint;
  return a.first_seen < b.first_seen;
}

void RankManager::swap_places(std::size_t i, std::size_t j) {
  std::swap(sorted_[i], sorted_[j]);
  place_[sorted_[i].first_seen] = i;
  place_[sorted_[j].first_seen] = j;
}

void RankManager::write_line(std::size_t k) {
  if (k >= txtRanks.size() || !txtRanks[k]) return;
  // Written into the line's own text, so a line that keeps its length needs no new memory.
  std::string& line = txtRanks[k]->text;
  char rank[24];
  const auto end = std::to_chars(rank, rank + sizeof rank, k + 1).ptr;
  line.assign(rank, end);
  line += " . ";
  line += sorted_[k].record.name;
  // The player's own line stands out in the list; black is the widget's default look.
  const GameManager* gm = GameManager::instance;
  const bool mine = gm && gm->playerCar_inScene && gm->playerCar_inScene->name() == sorted_[k].record.name;
  txtRanks[k]->color = mine ? kPlayerLine : engine::Color::black;
}

// Cars report in the same order every frame, so the car after the last one to report is tried before
// the dictionary.
bool RankManager::find_seen(const std::string& name, std::size_t& seen) const {
  const std::size_t guess = next_guess_ < place_.size() ? next_guess_ : 0;
  if (guess < place_.size() && sorted_[place_[guess]].record.name == name) {
    seen = guess;
    return true;
  }
  const auto it = players.find(name);
  if (it == players.end()) return false;
  seen = it->second;
  return true;
}

void RankManager::SetRank(Players player) {
  // 1. The car's new record replaces its old one; a new name joins at the end of the enumeration order.
  std::size_t seen = 0;
  if (find_seen(player.name, seen)) {
    sorted_[place_[seen]].record = std::move(player);
  } else {
    seen = next_seen_++;
    players.emplace(player.name, seen);
    place_.push_back(sorted_.size());
    sorted_.push_back({std::move(player), seen});
  }
  next_guess_ = seen + 1;
  // 2. Into its place in the order, one neighbour at a time.
  const std::size_t old_index = place_[seen];
  std::size_t k = old_index;
  while (k > 0 && before(sorted_[k], sorted_[k - 1])) {
    swap_places(k, k - 1);
    --k;
  }
  while (k + 1 < sorted_.size() && before(sorted_[k + 1], sorted_[k])) {
    swap_places(k, k + 1);
    ++k;
  }
  // 3. Only the lines between the old and the new place changed.
  for (std::size_t line = std::min(old_index, k); line <= std::max(old_index, k); ++line) write_line(line);

  show_player_position();
}

void RankManager::show_player_position() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->playerCar_inScene) return;
  const std::string& name = gm->playerCar_inScene->name();
  if (!player_known_ || player_name_ != name) {
    const auto it = players.find(name);
    if (it == players.end()) return;  // the player has not reported yet
    player_name_ = name;
    player_seen_ = it->second;
    player_known_ = true;
  }
  if (PlayerScript* ps = player_script()) ps->position = static_cast<std::int32_t>(place_[player_seen_] + 1);
}

PlayerScript* RankManager::player_script() {
  const engine::SceneObject* car = GameManager::instance->playerCar_inScene;
  const std::uint64_t version = engine().structure_version();
  if (car != script_car_ || version != script_version_) {
    script_ = car->get_component<PlayerScript>();
    script_car_ = car;
    script_version_ = version;
  }
  return script_;
}

std::vector<Players> RankManager::ranking() const {
  std::vector<Players> out;
  for (const Entry& e : sorted_) out.push_back(e.record);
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

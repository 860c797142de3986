#include "game/race/rank_manager.h"

#include <algorithm>

#include "game/race/game_manager.h"
#include "game/race/player_script.h"

namespace game {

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

void RankManager::write_line(std::size_t k) {
  const Players& p = sorted_[k].record;
  if (k < txtRanks.size() && txtRanks[k]) txtRanks[k]->text = std::to_string(k + 1) + " . " + p.name;
}

void RankManager::SetRank(Players player) {
  // 1. The car's new record replaces its old one; a new name joins at the end of the enumeration order.
  auto [it, added] = players.emplace(player.name, next_seen_);
  if (added) ++next_seen_;
  Entry entry{std::move(player), it->second};
  std::size_t old_index = sorted_.size();
  if (!added) {
    auto old = std::find_if(sorted_.begin(), sorted_.end(),
                            [&](const Entry& e) { return e.first_seen == entry.first_seen; });
    old_index = static_cast<std::size_t>(old - sorted_.begin());
    sorted_.erase(old);
  }
  // 2. Back into its place in the order.
  auto pos = std::lower_bound(sorted_.begin(), sorted_.end(), entry, before);
  const auto new_index = static_cast<std::size_t>(pos - sorted_.begin());
  sorted_.insert(pos, std::move(entry));

  // 3. Only the lines between the old and the new place changed.
  const std::size_t lo = std::min(old_index, new_index);
  const std::size_t hi = added ? sorted_.size() - 1 : std::max(old_index, new_index);
  for (std::size_t k = lo; k <= hi && k < sorted_.size(); ++k) write_line(k);

  GameManager* gm = GameManager::instance;
  if (!gm || !gm->playerCar_inScene) return;
  const std::string& player_name = gm->playerCar_inScene->name();
  for (std::size_t k = 0; k < sorted_.size(); ++k) {
    if (sorted_[k].record.name != player_name) continue;
    if (auto* ps = gm->playerCar_inScene->get_component<PlayerScript>())
      ps->position = static_cast<std::int32_t>(k + 1);
    break;
  }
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

#include "game/ads/ads_ids.h"

#include "engine/engine.h"

namespace game {

AdsIDS* AdsIDS::instance = nullptr;

AdsIDS* AdsIDS::Instance() {
  if (instance) return instance;
  engine::Engine* e = engine::Engine::current();
  return e ? Load(e->resources()) : nullptr;
}

AdsIDS* AdsIDS::Load(engine::Resources& resources) {
  AdsIDS* asset = resources.load<AdsIDS>(databaseName);
  if (asset) instance = asset;
  return asset;
}

}  // namespace game

#include "game/ads/ads_ids.h"

#include "engine/engine.h"
#include "engine/run_statics.h"

namespace game {

AdsIDS* AdsIDS::instance = nullptr;
namespace {
[[maybe_unused]] const bool kResetsEachRun =
    engine::RunStatics::on_new_run([] { AdsIDS::instance = nullptr; });
}  // namespace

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

#include "platform/ads/ad_networks.h"

#include "engine/engine.h"

namespace platform {

AdNetworks* AdNetworks::instance = nullptr;

AdNetworks& AdNetworks::of(engine::Engine& engine) {
  if (instance && instance->engine_ == &engine) return *instance;
  engine::SceneObject& object = engine.create_object("AdNetworks");
  object.dont_destroy_on_load();
  // Set up here, not in a hook: a scene under construction wakes its objects only once it is built.
  auto& networks = object.add_component<AdNetworks>();
  networks.engine_ = &engine;
  networks.primary_ = std::make_shared<PrimaryAdNetwork>(engine);
  networks.secondary_ = std::make_unique<SecondaryAdNetwork>(engine);
  instance = &networks;
  return networks;
}

AdNetworks::~AdNetworks() {
  if (instance == this) instance = nullptr;
}

const engine::ClassInfo& AdNetworks::info() {
  using A = AdNetworks;
  static const engine::ClassInfo ci =
      engine::ClassBuilder<A>("AdNetworks")
          .instance(&A::instance)
          .field("pendingAnswers",
                 [](const A& a) { return static_cast<std::int64_t>(a.primary_->pending_answers()); })
          .field("secondaryInitialized", [](const A& a) { return a.secondary_->IsInitialized(); })
          .field("secondaryBanner", [](const A& a) { return a.secondary_->banner_visible(); })
          .field("lastRequestedUnit",
                 [](const A& a) -> std::string { return a.primary_->last_requested_unit(); })
          .build();
  return ci;
}

}  // namespace platform

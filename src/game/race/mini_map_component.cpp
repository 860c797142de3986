/*
 * Registers the object with the minimap on enable and withdraws it on disable or destroy. The
 * settings are copied into a MiniMapEntity at enable, so editing a field later reaches the map
 * only at the next enable.
 */
#include "game/race/mini_map_component.h"

#include "engine/engine.h"
#include "game/race/map_object.h"
#include "game/race/mini_map_controller.h"

namespace game {

void MiniMapComponent::on_enable() {
  engine::SceneObject* canvas = engine().find("CanvasMiniMap");
  miniMapController = canvas ? canvas->get_component<MiniMapController>() : nullptr;
  // Leaving here keeps the controller pointer null, which turns the later unregister() into a
  // no-op.
  if (!miniMapController) {
    engine().log().error("MiniMapComponent on " + game_object().path() +
                         ": no \"CanvasMiniMap\" object with a MiniMapController");
    return;
  }
  controllerLife = miniMapController->lifetime();
  mme = MiniMapEntity{};
  mme.icon = icon;
  mme.rotation = initialIconRotation;
  mme.size = size;
  mme.upAxis = upAxis;
  mme.rotateWithObject = rotateWithObject;
  mme.clampInBorder = clampIconInBorder;
  mme.clampDist = clampDistance;
  mmo = miniMapController->RegisterMapObject(&game_object(), mme);
}

void MiniMapComponent::unregister() {
  // The raw pointer is not cleared when the map is destroyed first, so the lifetime decides
  // whether it may be used. The map looks icons up by owner and ignores unknown ones, so disable
  // followed by destroy is harmless.
  if (miniMapController && !controllerLife.expired())
    miniMapController->UnregisterMapObject(mmo, &game_object());
  mmo = nullptr;
}

void MiniMapComponent::on_disable() {
  unregister();
}
void MiniMapComponent::on_destroy() {
  unregister();
}

const engine::ClassInfo& MiniMapComponent::info() {
  using M = MiniMapComponent;
  static const engine::ClassInfo ci =
      engine::ClassBuilder<M>("MiniMapComponent")
          .field("icon", [](const M& m) { return m.icon ? engine::Value(m.icon->name) : engine::Value(); })
          .field("size", &M::size)
          .field("rotateWithObject", &M::rotateWithObject)
          .field("upAxis", &M::upAxis)
          .field("initialIconRotation", &M::initialIconRotation)
          .field("clampIconInBorder", &M::clampIconInBorder)
          .field("clampDistance", &M::clampDistance)
          .build();
  return ci;
}

}  // namespace game

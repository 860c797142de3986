#include <gtest/gtest.h>

#include <cmath>

#include "engine/circle_collider_2d.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "game/race/map_object.h"
#include "game/race/mini_map_component.h"
#include "game/race/mini_map_controller.h"
#include "game/scenes/mini_map_builder.h"
#include "support/engine_fixture.h"

namespace {

using game::MapObject;
namespace mini_map_builder = game::mini_map_builder;
using game::MiniMapComponent;
using game::MiniMapController;

constexpr float kMapPixels = 200.0f;                  // the frame's side
constexpr float kPixelsPerUnit = kMapPixels / 30.0f;  // default camSize 15 shows 30 units top to bottom

// A 200 x 200 map at the centre of a full-screen HUD, so the panel's centre is the world origin and
// icon positions read as pixels from it. Its border collider is the inscribed circle (radius 100).
class MiniMapTest : public test_support::EngineFixture {
 protected:
  void SetUp() override {
    engine::SceneObject& hud = engine().create_object("HUD");
    auto& rect = hud.add_component<engine::RectTransform>();
    rect.anchor_min = glm::vec2(0.0f);
    rect.anchor_max = glm::vec2(1.0f);
    rect.size_delta = glm::vec2(0.0f);
    map = mini_map_builder::build(
        hud, {.size = {kMapPixels, kMapPixels}, .anchor = {0.5f, 0.5f}, .anchored_position = {}});
    player = &engine().create_object("Player 5");
    player->transform().set_position({100.0f, 0.0f, -40.0f});
    map->target = &player->transform();
  }

  engine::SceneObject& car(const char* name, glm::vec3 from_player) {
    engine::SceneObject& c = engine().create_object(name);
    c.transform().set_position(player->transform().position() + from_player);
    mini_map_builder::track(c, {.sprite = &arrow});
    return c;
  }
  engine::SceneObject* icon_of(const engine::SceneObject& owner) const {
    auto it = map->ownerIconMap.find(const_cast<engine::SceneObject*>(&owner));
    return it == map->ownerIconMap.end() ? nullptr : it->second;
  }
  glm::vec2 icon_xy(const engine::SceneObject& owner) const {
    return glm::vec2(icon_of(owner)->transform().position());
  }
  engine::Camera& camera() const { return *map->mapCamera; }

  engine::Sprite arrow{"arrow", 32.0f, 32.0f};
  MiniMapController* map = nullptr;
  engine::SceneObject* player = nullptr;
};

TEST_F(MiniMapTest, DefaultCameraLooksStraightDownFromAboveTheTargetAndTurnsWithIt) {
  player->transform().set_euler_angles({0.0f, 30.0f, 0.0f});
  engine().run_frame();
  const engine::Transform& cam = camera().transform();
  EXPECT_NEAR(glm::distance(cam.position(), player->transform().position() + glm::vec3(0.0f, 7.5f, 0.0f)),
              0.0f, 1e-4f);
  EXPECT_GT(glm::dot(cam.forward(), glm::vec3(0.0f, -1.0f, 0.0f)), 0.9999f);
  EXPECT_TRUE(camera().orthographic);
  EXPECT_EQ(camera().orthographic_size * 2.0f, 30.0f);
  EXPECT_EQ(camera().far_clip, 1000.0f);
  // The top of the map is the car's heading.
  EXPECT_GT(glm::dot(cam.up(), player->transform().forward()), 0.9999f);

  map->rotateWithTarget = false;
  engine().run_frame();
  EXPECT_GT(glm::dot(camera().transform().up(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.9999f);
}

// The camera's turn is the target's angles plus the map's own, however the target is turned and whatever
// the map adds about each axis.
TEST_F(MiniMapTest, MapCameraTurnsAsTheTargetsAnglesPlusItsOwn) {
  struct Case {
    glm::vec3 target;
    glm::vec3 own;
  };
  const Case cases[] = {
      {{0.0f, 30.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},    // a car on flat ground, the default look down
      {{0.0f, 200.0f, 0.0f}, {80.0f, 15.0f, 5.0f}},  // and a map turned about every axis
      {{12.0f, 30.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},   // a target pitched up a slope
      {{0.0f, 30.0f, -7.0f}, {90.0f, 10.0f, 0.0f}},  // or rolled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target.x << "," << c.target.y << "," << c.target.z);
    player->transform().set_euler_angles(c.target);
    map->rotationOfCam = c.own;
    engine().run_frame();
    const glm::quat want = engine::quat_from_euler(player->transform().euler_angles() + c.own);
    EXPECT_GT(std::abs(glm::dot(camera().transform().rotation(), want)), 0.99999f);
  }
}

TEST_F(MiniMapTest, MapCameraDrawsIntoATextureTheSizeOfTheMask) {
  engine().run_frame();
  ASSERT_NE(map->renderTex, nullptr);
  EXPECT_EQ(map->renderTex->width(), 200);
  EXPECT_EQ(map->renderTex->height(), 200);
  EXPECT_EQ(map->renderTex->depth(), 24);
  EXPECT_TRUE(map->renderTex->is_created());
  EXPECT_EQ(camera().target_texture, map->renderTex.get());
  EXPECT_EQ(map->mapMaterial->main_texture, map->renderTex.get());
  // Screen points of the map camera are pixels of its texture, not of the device screen.
  EXPECT_EQ(camera().pixel_width(), 200);
  EXPECT_EQ(camera().pixel_height(), 200);

  map->game_object().set_active(false);
  EXPECT_FALSE(map->renderTex->is_created());
}

TEST_F(MiniMapTest, ScreenRotationRebuildsTheTextureAtTheNextLateFrame) {
  engine().run_frame();
  const engine::RenderTexture* first = map->renderTex.get();
  engine().run_frame();
  EXPECT_EQ(map->renderTex.get(), first);  // same screen: kept

  engine().screen().set_size(engine().screen().height(), engine().screen().width());
  engine().run_frame();
  ASSERT_NE(map->renderTex.get(), first);
  EXPECT_TRUE(map->renderTex->is_created());
  EXPECT_EQ(camera().target_texture, map->renderTex.get());
  EXPECT_EQ(map->mapMaterial->main_texture, map->renderTex.get());
  const engine::RenderTexture* second = map->renderTex.get();
  engine().run_frame();
  EXPECT_EQ(map->renderTex.get(), second);
}

TEST_F(MiniMapTest, IconsNearTheTargetAreHeldOnTheBorderTowardsTheCentre) {
  engine::SceneObject& near = car("Player 1", {30.0f, 0.0f, 40.0f});   // 50 units: far outside the frame
  engine::SceneObject& far = car("Player 2", {90.0f, 0.0f, 120.0f});   // 150 units: beyond clampDistance
  engine::SceneObject& inside = car("Player 3", {-6.0f, 0.0f, 4.5f});  // 7.5 units: inside the border
  engine::SceneObject& mine = car("Player 4", {0.0f, 0.0f, 0.0f});
  engine().run_frames(4);

  struct Case {
    const engine::SceneObject* owner;
    glm::vec2 expected;  // pixels from the panel's centre
  };
  for (const Case c :
       {Case{&near, glm::vec2(0.6f, 0.8f) * 100.0f}, Case{&far, glm::vec2(90.0f, 120.0f) * kPixelsPerUnit},
        Case{&inside, glm::vec2(-6.0f, 4.5f) * kPixelsPerUnit}, Case{&mine, glm::vec2(0.0f)}}) {
    SCOPED_TRACE(c.owner->name());
    ASSERT_NE(icon_of(*c.owner), nullptr);
    const glm::vec2 p = icon_xy(*c.owner);
    EXPECT_NEAR(p.x, c.expected.x, 0.01f);
    EXPECT_NEAR(p.y, c.expected.y, 0.01f);
    EXPECT_EQ(icon_of(*c.owner)->parent(), map->panel());
  }
  const engine::SceneObject& icon = *icon_of(near);
  EXPECT_EQ(icon.get_component<engine::Image>()->sprite, &arrow);
  EXPECT_EQ(icon.get_component<engine::RectTransform>()->size_delta, glm::vec2(20.0f, 20.0f));

  // Another border, and then that border replaced by a new object: the icon follows each at once.
  const auto rim = [&](const char* name, float radius) -> engine::SceneObject& {
    engine::SceneObject& o = engine().create_object(name, map->panel());
    o.add_component<engine::CircleCollider2D>(radius);
    map->shapeColliderGO = &o.transform();
    return o;
  };
  engine::SceneObject& small = rim("Small rim", 50.0f);
  engine().run_frames(2);
  EXPECT_NEAR(icon_xy(near).y, 0.8f * 50.0f, 0.01f);
  engine().destroy(small);
  engine().run_frame();
  rim("Smaller rim", 25.0f);
  engine().run_frames(2);
  EXPECT_NEAR(icon_xy(near).y, 0.8f * 25.0f, 0.01f);
}

// The map places its icons for the physics step with what they share worked out once; each icon's own
// step would put it exactly there (inside, outside and beyond the border, turned, and after the map and
// its target moved), and an icon whose owner is gone is still left to destroy itself.
TEST_F(MiniMapTest, IconsPlacedByTheMapStandExactlyWhereTheirOwnStepPutsThem) {
  player->transform().set_euler_angles({0.0f, 30.0f, 0.0f});
  std::vector<engine::SceneObject*> cars;
  const glm::vec3 places[] = {
      {30.0f, 0.0f, 40.0f}, {90.0f, 0.0f, 120.0f}, {-6.0f, 0.0f, 4.5f}, {0.0f, 0.0f, 0.0f}};
  for (std::size_t i = 0; i < std::size(places); ++i) {
    engine::SceneObject& c = car(("Player " + std::to_string(i + 1)).c_str(), places[i]);
    c.transform().set_euler_angles({0.0f, 45.0f * static_cast<float>(i), 0.0f});
    cars.push_back(&c);
  }
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (engine::SceneObject* c : cars) {
      engine::SceneObject& icon = *icon_of(*c);
      const glm::vec3 placed = icon.transform().local_position();
      const glm::quat turned = icon.transform().local_rotation();
      icon.get_component<MapObject>()->SetPositionAndRotation();
      EXPECT_EQ(icon.transform().local_position(), placed) << c->name();
      EXPECT_EQ(icon.transform().local_rotation(), turned) << c->name();
    }
  };
  engine().run_frames(3);
  check("standing");
  player->transform().set_position({104.0f, 0.0f, -31.0f});
  player->transform().set_euler_angles({0.0f, 75.0f, 0.0f});
  cars[0]->transform().set_position(player->transform().position() + glm::vec3(0.0f, 0.0f, 30.0f));
  engine().run_frames(2);
  check("after the target and a car moved");

  engine().destroy(*cars[1]);
  cars.erase(cars.begin() + 1);
  engine().run_frames(2);
  EXPECT_EQ(map->panel()->child_count(), cars.size());
  check("after a car left");
}

// A race tracks its cars as it spawns them, before the map camera is over the player and before each car
// is put on its grid slot: the first picture must already show every icon where its car stands.
TEST_F(MiniMapTest, IconsOfCarsMovedAsTheyAreTrackedShowWhereTheCarsStandInTheFirstFrame) {
  player->transform().set_euler_angles({0.0f, 30.0f, 0.0f});
  std::vector<engine::SceneObject*> cars;
  const glm::vec3 slots[] = {{-3.0f, 0.0f, 8.0f}, {3.0f, 0.0f, 8.0f}, {-3.0f, 0.0f, 16.0f}};
  for (std::size_t i = 0; i < std::size(slots); ++i) {
    engine::SceneObject& c = car(("Player " + std::to_string(i + 1)).c_str(), {});
    c.transform().set_position(player->transform().position() + slots[i]);
    cars.push_back(&c);
  }
  engine().run_frame();
  for (engine::SceneObject* c : cars) {
    engine::SceneObject& icon = *icon_of(*c);
    const glm::vec3 shown = icon.transform().local_position();
    icon.get_component<MapObject>()->SetPositionAndRotation();
    EXPECT_EQ(icon.transform().local_position(), shown) << c->name();
  }
}

TEST_F(MiniMapTest, IconTurnsOnlyForAUnitUpAxis) {
  player->transform().set_euler_angles({0.0f, 30.0f, 0.0f});
  struct Case {
    glm::vec3 up;
    bool rotate_with_object;
    bool map_turns;
    float expected_z;                     // degrees, in [0, 360)
    glm::vec3 owner{0.0f, 120.0f, 0.0f};  // the owner's angles
  };
  const Case cases[] = {
      {{0.0f, 1.0f, 0.0f}, true, false, 360.0f - 120.0f + 10.0f},         // rotation - theta
      {{0.0f, -1.0f, 0.0f}, true, false, 120.0f + 10.0f},                 // the axis' sign flips the turn
      {{0.0f, 1.0f, 0.0f}, true, true, 360.0f + 30.0f - 120.0f + 10.0f},  // phi - c - theta + rotation
      {{0.0f, 0.5f, 0.0f}, true, true, 0.0f},                             // no unit component: left unrotated
      {{0.0f, 1.0f, 0.0f}, false, true, 10.0f},  // the icon's own y angle (0) + rotation
      // A tilted owner turns its icon by its own yaw all the same.
      {{0.0f, 1.0f, 0.0f}, true, true, 360.0f + 30.0f - 120.0f + 10.0f, {8.0f, 120.0f, 0.0f}},
      // About z, where the target turns about y only: its z angle is 0.
      {{0.0f, 0.0f, 1.0f}, true, true, 360.0f - 75.0f + 10.0f, {0.0f, 0.0f, 75.0f}},
      {{0.0f, 0.0f, 1.0f}, true, false, 360.0f - 75.0f + 10.0f, {5.0f, 0.0f, 75.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "up " << c.up.y << "," << c.up.z << " object " << c.rotate_with_object
                                    << " map " << c.map_turns << " owner x " << c.owner.x);
    map->rotateWithTarget = c.map_turns;
    engine::SceneObject& other = engine().create_object("Player 1");
    other.transform().set_euler_angles(c.owner);
    other.add_component<MiniMapComponent>(&arrow, glm::vec2(20.0f), c.rotate_with_object, c.up, 10.0f, true,
                                          100.0f);
    engine().run_frames(2);
    const glm::vec3 e = icon_of(other)->transform().local_euler_angles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(e.z - c.expected_z + 720.0f, 360.0f), 0.0f, 1e-2f);
    engine().destroy(other);
    engine().run_frame();
  }
}

TEST_F(MiniMapTest, IconsComeAndGoWithTheirOwnersComponent) {
  engine::SceneObject& opponent = car("Player 1", {5.0f, 0.0f, 0.0f});
  engine::SceneObject* icon = icon_of(opponent);
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(icon->get_component<MapObject>(), nullptr);

  opponent.get_component<MiniMapComponent>()->set_enabled(false);
  EXPECT_EQ(icon_of(opponent), nullptr);
  EXPECT_TRUE(icon->marked_for_destruction());
  engine().run_frame();

  opponent.get_component<MiniMapComponent>()->set_enabled(true);
  ASSERT_NE(icon_of(opponent), nullptr);
  engine().destroy(opponent);
  EXPECT_TRUE(map->ownerIconMap.empty());
  engine().run_frames(2);
  EXPECT_EQ(map->panel()->child_count(), 0u);
}

TEST_F(MiniMapTest, IconWhoseOwnerVanishedDestroysItselfAtTheNextPhysicsStep) {
  engine::SceneObject& opponent = car("Player 1", {5.0f, 0.0f, 0.0f});
  // Hiding and showing the map forgets its icons; they keep following their owners on their own.
  map->game_object().set_active(false);
  map->game_object().set_active(true);
  ASSERT_TRUE(map->ownerIconMap.empty());
  ASSERT_EQ(map->panel()->child_count(), 1u);
  engine::SceneObject& icon = map->panel()->child(0);
  engine().run_frames(2);
  EXPECT_FALSE(icon.marked_for_destruction());

  engine().destroy(opponent);
  engine().run_frame();  // the owner is gone at the end of this frame
  engine().run_frames(2);
  EXPECT_EQ(map->panel()->child_count(), 0u);
}

TEST_F(MiniMapTest, CarsLeavingWithTheMapInOneFrameDoNotReachIntoIt) {
  engine::SceneObject& opponent = car("Player 1", {5.0f, 0.0f, 0.0f});
  engine().destroy(*map->game_object().parent());
  engine().destroy(opponent);
  engine().run_frame();
  EXPECT_EQ(engine().find("CanvasMiniMap"), nullptr);
}

TEST_F(MiniMapTest, TrackingWithoutAMapIsLoggedAndHarmless) {
  map->game_object().set_active(false);
  engine::SceneObject& lost = car("Player 1", {5.0f, 0.0f, 0.0f});
  EXPECT_TRUE(captured.contains(
      "MiniMapComponent on Player 1: no \"CanvasMiniMap\" object with a MiniMapController"));
  engine().run_frame();
  engine().destroy(lost);
  engine().run_frame();
}

TEST_F(MiniMapTest, LateFrameAppliesTheLookAndRoundsTheMask) {
  engine::Sprite mask{"circle", 64.0f, 64.0f};
  map->miniMapMask = &mask;
  map->miniMapOpacity = 0.5f;
  map->miniMapScale = {1.5f, 1.5f, 1.0f};
  map->showBackground = true;
  engine::SceneObject& maskObject = map->panel()->parent() ? *map->panel()->parent() : *map->panel();
  maskObject.get_component<engine::RectTransform>()->size_delta = {150.5f, 151.5f};
  engine().run_frame();

  EXPECT_EQ(maskObject.get_component<engine::Image>()->sprite, &mask);
  EXPECT_EQ(maskObject.get_component<engine::RectTransform>()->size(), glm::vec2(150.0f, 152.0f));
  EXPECT_EQ(map->panel()->get_component<engine::RectTransform>()->size(), glm::vec2(150.0f, 152.0f));
  const engine::SceneObject& border = *maskObject.parent();
  EXPECT_EQ(border.transform().local_scale(), glm::vec3(1.5f, 1.5f, 1.0f));
  EXPECT_FLOAT_EQ(border.get_component<engine::Image>()->color.a, 0.5f);
  EXPECT_FLOAT_EQ(map->panel()->get_component<engine::Image>()->color.a, 0.5f);
  EXPECT_FALSE(map->panel()->get_component<engine::Image>()->enabled());
  // Resized once rounded: rounded again, and the panel follows.
  maskObject.get_component<engine::RectTransform>()->size_delta = {80.5f, 81.25f};
  engine().run_frame();
  EXPECT_EQ(maskObject.get_component<engine::RectTransform>()->size(), glm::vec2(80.0f, 81.0f));
  EXPECT_EQ(map->panel()->get_component<engine::RectTransform>()->size(), glm::vec2(80.0f, 81.0f));

  // The panel stays over the mask whatever moves: the mask, the map, or the panel itself.
  const auto over_the_mask = [&](const char* when) {
    engine().run_frame();
    EXPECT_LT(glm::distance(map->panel()->transform().position(), maskObject.transform().position()), 1e-4f)
        << when;
  };
  maskObject.transform().set_local_position({12.0f, -7.0f, 0.0f});
  over_the_mask("the mask moved");
  map->game_object().transform().set_position({40.0f, 25.0f, 0.0f});
  over_the_mask("the map moved");
  map->panel()->transform().set_local_position({90.0f, 0.0f, 0.0f});
  over_the_mask("the panel was moved away");
}

}  // namespace

#include "front/world_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/sphere_collider.h"
#include "front/canvas_mapping.h"
#include "front/car_shape.h"
#include "front/shapes.h"
#include "front/sprite_atlas.h"
#include "front/text_painter.h"
#include "game/race/check_point.h"
#include "game/race/finish_script.h"
#include "game/race/player_script.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/race_camera.h"
#include "platform/vehicle/waypoint_route.h"

namespace front {

namespace {

constexpr float kGateWidth = 14.0f;  // metres, for a gate without a box
constexpr float kKerb = 1.2f;        // metres of kerb on each side
constexpr float kRunOff = 40.0f;     // metres of road drawn before the start and after the finish
constexpr float kChaseSpan = 90.0f;  // metres from the bottom to the top of a chase view
constexpr SDL_Color kGrass{58, 125, 68, 255};
constexpr SDL_Color kGrassDark{50, 112, 60, 255};
constexpr SDL_Color kAsphalt{64, 66, 74, 255};
constexpr SDL_Color kKerbRed{214, 48, 49, 255};
constexpr SDL_Color kKerbWhite{245, 245, 245, 255};

glm::vec2 ground(const glm::vec3& p) {
  return {p.x, p.z};
}

glm::vec2 unit_or(glm::vec2 v, glm::vec2 fallback) {
  const float len = glm::length(v);
  return len > 1e-4f ? v / len : fallback;
}

// The screen's camera: active, enabled, aimed at the screen, the highest depth, the later of equals.
const engine::Camera* screen_camera(const engine::Engine& engine) {
  const engine::Camera* best = nullptr;
  for (const engine::Camera* c : engine.find_objects_of_type<engine::Camera>())
    if (!c->target_texture && (!best || c->depth >= best->depth)) best = c;
  return best;
}

}  // namespace

glm::vec2 WorldPainter::View::to_window(glm::vec2 world_xz) const {
  const glm::vec2 rel = world_xz - centre;
  // Right of the heading, on the ground seen from above: (heading.y, -heading.x).
  const glm::vec2 right(heading.y, -heading.x);
  const float x = glm::dot(rel, right);
  const float y = glm::dot(rel, heading);
  return {static_cast<float>(area.x) + static_cast<float>(area.w) * 0.5f + x * pixels_per_metre,
          static_cast<float>(area.y) + static_cast<float>(area.h) * 0.5f - y * pixels_per_metre};
}

WorldPainter::View WorldPainter::view_of(const engine::Camera& camera, const SDL_Rect& area) {
  const engine::Transform& t = camera.transform();
  const glm::vec3 pos = t.position();
  const glm::vec3 fwd = t.forward();
  View v;
  v.area = area;
  const float h = static_cast<float>(std::max(1, area.h));
  if (camera.orthographic) {
    // Looking down, the picture's up is the camera's up; looking level, its forward.
    const glm::vec3 up = std::abs(fwd.y) > 0.7f ? t.up() : fwd;
    v.heading = unit_or(ground(up), {0.0f, 1.0f});
    v.centre = ground(pos);
    v.pixels_per_metre = h / std::max(1.0f, camera.orthographic_size * 2.0f);
    return v;
  }
  v.heading = unit_or(ground(fwd), unit_or(ground(t.up()), {0.0f, 1.0f}));
  glm::vec2 look = ground(pos);
  if (fwd.y < -0.05f) look = ground(pos + fwd * (pos.y / -fwd.y));  // where the camera's aim meets the ground
  const float span = std::clamp(glm::distance(look, ground(pos)) * 2.5f, kChaseSpan, 260.0f);
  // A chase view sees mostly ahead: the aim point sits in the lower part of the picture.
  v.centre = look + v.heading * (span * 0.2f);
  v.pixels_per_metre = h / span;
  return v;
}

SDL_Rect WorldPainter::main_area(const CanvasMapping& mapping) {
  const glm::vec2 origin = mapping.canvas_origin(), size = mapping.canvas_size();
  return {static_cast<int>(std::lround(origin.x)), static_cast<int>(std::lround(origin.y)),
          static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
}

bool WorldPainter::covers_main_view(const engine::Engine& engine) const {
  return engine.find_object_of_type<platform::WaypointRoute>() != nullptr && screen_camera(engine) != nullptr;
}

void WorldPainter::draw_main_view(const engine::Engine& engine, const CanvasMapping& mapping) {
  const SDL_Rect area = main_area(mapping);
  const bool racing = engine.find_object_of_type<platform::WaypointRoute>() != nullptr;
  const engine::Camera* camera = screen_camera(engine);
  if (racing && camera) {
    SDL_RenderSetClipRect(shapes_.renderer(), &area);
    View view = view_of(*camera, area);
    // The kit's race camera chases the player's car; one not yet given its target is drawn as it will
    // chase, so the picture never stands at the world's origin.
    const auto* chase = camera->game_object().get_component<platform::RaceCamera>();
    const engine::SceneObject* player = engine.find_with_tag("Player");
    if (chase && !chase->target && player) {
      const engine::Transform& t = player->transform();
      view.heading = unit_or(ground(t.forward()), {0.0f, 1.0f});
      view.pixels_per_metre = static_cast<float>(std::max(1, area.h)) / kChaseSpan;
      // The car sits four tenths up the picture: clear of a banner along the bottom, with the road ahead.
      view.centre = ground(t.position()) + view.heading * (kChaseSpan * 0.1f);
    }
    draw_world(engine, view, true);
    SDL_RenderSetClipRect(shapes_.renderer(), nullptr);
  } else if (!racing && camera && engine.find_object_of_type<game::PlayerScript>()) {
    draw_showroom(engine, area);
  }
}

void WorldPainter::draw_camera(const engine::Engine& engine, const engine::Camera& camera,
                               const SDL_Rect& area) {
  SDL_Rect previous;
  SDL_RenderGetClipRect(shapes_.renderer(), &previous);
  const bool had_clip = SDL_RenderIsClipEnabled(shapes_.renderer()) == SDL_TRUE;
  SDL_Rect clip = area;
  if (had_clip) SDL_IntersectRect(&previous, &area, &clip);
  SDL_RenderSetClipRect(shapes_.renderer(), &clip);
  draw_world(engine, view_of(camera, area), false);
  SDL_RenderSetClipRect(shapes_.renderer(), had_clip ? &previous : nullptr);
}

void WorldPainter::draw_world(const engine::Engine& engine, const View& view, bool detailed) {
  const glm::vec2 lo(static_cast<float>(view.area.x), static_cast<float>(view.area.y));
  const glm::vec2 size(static_cast<float>(view.area.w), static_cast<float>(view.area.h));
  // The minimap is a dark card with a light road; the main view is grass.
  shapes_.fill_rect(lo, size, detailed ? kGrass : SDL_Color{18, 26, 44, 210});
  if (detailed) {
    // Mown stripes across the world, so that the ground visibly moves under a moving camera.
    const float stripe = 20.0f;
    const float reach = std::max(size.x, size.y) / view.pixels_per_metre;
    const float first = std::floor((view.centre.y - reach) / stripe) * stripe;
    for (float z = first; z < view.centre.y + reach; z += stripe * 2.0f) {
      const glm::vec2 q[4] = {view.to_window({view.centre.x - reach, z}),
                              view.to_window({view.centre.x + reach, z}),
                              view.to_window({view.centre.x + reach, z + stripe}),
                              view.to_window({view.centre.x - reach, z + stripe})};
      shapes_.fill_quad(q, kGrassDark);
    }
  }
  draw_road(engine, view, detailed);
  draw_gates(engine, view);
  draw_pickups(engine, view);
  draw_cars(engine, view, detailed);
}

void WorldPainter::draw_road(const engine::Engine& engine, const View& view, bool detailed) {
  for (const platform::WaypointRoute* route : engine.find_objects_of_type<platform::WaypointRoute>()) {
    std::vector<glm::vec3> points = route->points();
    if (points.size() < 2) continue;
    const float road = route->roadWidth;
    // The road runs straight on behind the start and past the finish, as the kit drives it.
    const auto extend = [](const glm::vec3& end, const glm::vec3& before) {
      const glm::vec3 d = end - before;
      const float len = glm::length(d);
      return len > 1e-3f ? end + d / len * kRunOff : end;
    };
    points.insert(points.begin(), extend(points[0], points[1]));
    points.push_back(extend(points.back(), points[points.size() - 2]));
    const float s = view.pixels_per_metre;
    std::vector<glm::vec2> px;
    px.reserve(points.size());
    for (const glm::vec3& p : points) px.push_back(view.to_window(ground(p)));
    // Only the pieces of road that reach into the view are drawn: a long track is mostly elsewhere.
    const float reach =
        glm::length(glm::vec2(static_cast<float>(view.area.w), static_cast<float>(view.area.h))) /
            (2.0f * s) +
        road;
    const auto seen = [&](std::size_t i) {
      const glm::vec2 a = ground(points[i]), b = ground(points[i + 1]);
      const glm::vec2 ab = b - a;
      const float t =
          glm::clamp(glm::dot(view.centre - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
      return glm::distance(view.centre, a + ab * t) <= reach;
    };
    std::vector<bool> visible(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) visible[i] = seen(i);
    const auto stroke = [&](float width, SDL_Color colour) {
      for (std::size_t i = 0; i + 1 < px.size(); ++i)
        if (visible[i]) shapes_.line(px[i], px[i + 1], width * s, colour);
      for (std::size_t i = 0; i < px.size(); ++i)
        if ((i > 0 && visible[i - 1]) || (i + 1 < px.size() && visible[i]))
          joint(px, i, width * s * 0.5f, colour);
    };
    stroke(road + 2.0f * kKerb, detailed ? kKerbWhite : SDL_Color{255, 255, 255, 255});
    if (detailed) {
      // Red kerb blocks every few metres along both edges.
      for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (!visible[i]) continue;
        const glm::vec2 a = ground(points[i]), b = ground(points[i + 1]);
        const float len = glm::distance(a, b);
        const glm::vec2 dir = unit_or(b - a, {0, 1});
        const glm::vec2 side(dir.y, -dir.x);
        for (float d = 0.0f; d + 2.0f < len; d += 4.0f)
          for (float edge : {-1.0f, 1.0f}) {
            const glm::vec2 c = a + dir * d + side * (edge * (road * 0.5f + kKerb * 0.5f));
            shapes_.line(view.to_window(c), view.to_window(c + dir * 2.0f), kKerb * s, kKerbRed);
          }
      }
    }
    stroke(road, detailed ? kAsphalt : SDL_Color{120, 130, 150, 255});
    if (!detailed) continue;
    // The dashed centre line.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      if (!visible[i]) continue;
      const glm::vec2 a = ground(points[i]), b = ground(points[i + 1]);
      const float len = glm::distance(a, b);
      const glm::vec2 dir = unit_or(b - a, {0, 1});
      for (float d = 1.0f; d + 3.0f < len; d += 8.0f)
        shapes_.line(view.to_window(a + dir * d), view.to_window(a + dir * (d + 3.0f)), 0.35f * s,
                     SDL_Color{240, 240, 240, 220});
    }
  }
}

void WorldPainter::joint(const std::vector<glm::vec2>& points, std::size_t i, float radius,
                         SDL_Color colour) const {
  const glm::vec2 p = points[i];
  const bool inner = i > 0 && i + 1 < points.size();
  const glm::vec2 in = inner ? points[i] - points[i - 1] : glm::vec2(0.0f);
  const glm::vec2 out = inner ? points[i + 1] - points[i] : glm::vec2(0.0f);
  // Between two pieces at least a half width long, the pieces already cover the disc except the wedge
  // on the outside of the turn, between their ends' normals: only that is drawn, where a whole disc at
  // every point would cover the road's pixels several times over (what a graphics device pays for).
  if (!inner || glm::length(in) < radius || glm::length(out) < radius) {
    shapes_.fill_circle(p, radius, colour);
    return;
  }
  const float a_in = std::atan2(in.y, in.x), a_out = std::atan2(out.y, out.x);
  float turn = a_out - a_in;
  if (turn > std::numbers::pi_v<float>) turn -= 2.0f * std::numbers::pi_v<float>;
  if (turn < -std::numbers::pi_v<float>) turn += 2.0f * std::numbers::pi_v<float>;
  // A little past both normals, so that no pixel between wedge and piece is left out.
  constexpr float kOverlap = 0.05f;
  const float quarter = 0.5f * std::numbers::pi_v<float>;
  if (turn >= 0.0f)
    shapes_.fill_wedge(p, radius, a_in - quarter - kOverlap, a_out - quarter + kOverlap, colour);
  else
    shapes_.fill_wedge(p, radius, a_out + quarter - kOverlap, a_in + quarter + kOverlap, colour);
}

void WorldPainter::draw_gates(const engine::Engine& engine, const View& view) {
  const auto gate_quad = [&](const engine::SceneObject& o, glm::vec2(&q)[4]) {
    const auto* box = o.get_component<engine::BoxCollider>();
    const glm::vec3 half = (box ? box->size : glm::vec3(kGateWidth, 6.0f, 2.0f)) * 0.5f;
    const engine::Transform& t = o.transform();
    const glm::vec3 corners[4] = {
        {-half.x, 0, -half.z}, {-half.x, 0, half.z}, {half.x, 0, half.z}, {half.x, 0, -half.z}};
    for (int i = 0; i < 4; ++i) q[i] = view.to_window(ground(t.transform_point(corners[i])));
  };
  for (const game::CheckPoint* cp : engine.find_objects_of_type<game::CheckPoint>()) {
    glm::vec2 q[4];
    gate_quad(cp->game_object(), q);
    shapes_.fill_quad(q, SDL_Color{255, 214, 0, 150});
    shapes_.outline(q, 2.0f, SDL_Color{255, 214, 0, 255});
    shapes_.fill_circle((q[0] + q[1]) * 0.5f, std::max(3.0f, view.pixels_per_metre * 0.8f),
                        SDL_Color{255, 235, 59, 255});
    shapes_.fill_circle((q[2] + q[3]) * 0.5f, std::max(3.0f, view.pixels_per_metre * 0.8f),
                        SDL_Color{255, 235, 59, 255});
  }
  for (const game::FinishScript* fs : engine.find_objects_of_type<game::FinishScript>()) {
    glm::vec2 q[4];
    gate_quad(fs->game_object(), q);
    // A chequered band: two rows of squares across the gate.
    const int cols = 12;
    for (int i = 0; i < cols; ++i)
      for (int j = 0; j < 2; ++j) {
        const float a = static_cast<float>(i) / cols, b = static_cast<float>(i + 1) / cols;
        const float c = static_cast<float>(j) / 2.0f, d = static_cast<float>(j + 1) / 2.0f;
        const auto at = [&](float u, float v) {
          return glm::mix(glm::mix(q[0], q[3], u), glm::mix(q[1], q[2], u), v);
        };
        const glm::vec2 cell[4] = {at(a, c), at(a, d), at(b, d), at(b, c)};
        shapes_.fill_quad(cell, (i + j) % 2 ? SDL_Color{20, 20, 20, 255} : SDL_Color{250, 250, 250, 255});
      }
  }
}

void WorldPainter::draw_pickups(const engine::Engine& engine, const View& view) {
  for (const engine::SceneObject* o : engine.find_all_with_tag("NOS")) {
    if (!o->active_in_hierarchy()) continue;
    const auto* sphere = o->get_component<engine::SphereCollider>();
    const float r = std::max(4.0f, (sphere ? sphere->radius : 1.5f) * view.pixels_per_metre);
    const glm::vec2 c = view.to_window(ground(o->transform().position()));
    shapes_.fill_circle(c, r, SDL_Color{0, 150, 255, 110});
    shapes_.fill_circle(c, r * 0.6f, SDL_Color{0, 187, 249, 255});
    shapes_.ring(c, r * 0.6f, std::max(1.5f, r * 0.12f), SDL_Color{255, 255, 255, 255});
    if (r > 10.0f)
      text_.draw("N", c - glm::vec2(r * 0.6f), glm::vec2(r * 1.2f),
                 {.size = r * 0.75f, .color = {255, 255, 255, 255}, .bold = true, .wrap = false});
  }
}

void WorldPainter::draw_cars(const engine::Engine& engine, const View& view, bool detailed) {
  // Every car on the road, halted ones too: a stopped car's controller is switched off, its body stays.
  std::vector<const platform::CarController*> cars;
  for (const engine::Component* c : engine.ordered_components())
    if (const auto* car = dynamic_cast<const platform::CarController*>(c);
        car && car->game_object().active_in_hierarchy())
      cars.push_back(car);
  // Opponents first, the player's car last: it is never hidden under another.
  for (int pass = 0; pass < 2; ++pass)
    for (const platform::CarController* car : cars) {
      const engine::SceneObject& o = car->game_object();
      const bool player = o.compare_tag("Player");
      if (player != (pass == 1)) continue;
      const engine::Transform& t = o.transform();
      const CarLook look{.colour = player ? kPlayerColour : SpriteAtlas::colour_of(o.name()),
                         .player = player,
                         .boosting = car->boosting()};
      CarShape::draw(
          shapes_, view.to_window(ground(t.position())),
          unit_or(view.to_window(ground(t.position() + t.forward())) - view.to_window(ground(t.position())),
                  {0, -1}),
          glm::vec2(car->width, car->length) * view.pixels_per_metre, look, detailed);
    }
}

void WorldPainter::draw_showroom(const engine::Engine& engine, const SDL_Rect& area) {
  const glm::vec2 lo(static_cast<float>(area.x), static_cast<float>(area.y));
  const glm::vec2 size(static_cast<float>(area.w), static_cast<float>(area.h));
  // A night sky fading into the hall's floor.
  const int bands = 24;
  for (int i = 0; i < bands; ++i) {
    const float f = static_cast<float>(i) / bands;
    const SDL_Color c{static_cast<Uint8>(18 + 30 * f), static_cast<Uint8>(24 + 40 * f),
                      static_cast<Uint8>(60 + 60 * f), 255};
    shapes_.fill_rect(lo + glm::vec2(0.0f, size.y * f), glm::vec2(size.x, size.y / bands + 1.0f), c);
  }
  const glm::vec2 stand = lo + glm::vec2(size.x * 0.5f, size.y * 0.55f);
  const float r = std::min(size.x, size.y * 0.5f) * 0.34f;
  const SDL_Color glow{0, 188, 249, 90};
  // On a device, which shades every pixel it fills, the glow is only the rim that shows round the stand
  // (from under its ring outwards), not a disc blended under it.
  if (shapes_.on_device())
    shapes_.ring(stand, r * 1.08f, r * 0.105f, glow);
  else
    shapes_.fill_circle(stand, r * 1.08f, glow);
  shapes_.fill_circle(stand, r, SDL_Color{40, 44, 60, 255});
  shapes_.ring(stand, r, r * 0.05f, SDL_Color{0, 188, 249, 255});
  for (const game::PlayerScript* car : engine.find_objects_of_type<game::PlayerScript>()) {
    const engine::Transform& t = car->transform();
    const float yaw = glm::radians(t.euler_angles().y);
    // Seen from above, the car's forward (yaw 0: +z) points up the picture.
    const glm::vec2 forward(std::sin(yaw), -std::cos(yaw));
    CarShape::draw(
        shapes_, stand, forward, glm::vec2(r * 0.6f, r * 1.3f),
        {.colour = SpriteAtlas::colour_of(car->game_object().name()), .player = false, .boosting = false},
        true);
  }
}

}  // namespace front

/*
 * Runs the game inside a web page. Frames go through advance(), which steps the loop and then
 * tells the page's script about saved data, the first picture, text entry and the end. Once over_
 * is set no frame runs any more. The JSON methods describe the current state for the page and give
 * an empty result while no session is running, except the preferences, which come straight from
 * the store. Tilt and typed text travel the other way, as SDL events the game picks up like other
 * input.
 */
#include "runner/web/web_page.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/rect_transform.h"
#include "engine/ui_raycaster.h"
#include "front/button_report.h"
#include "front/canvas_mapping.h"
#include "front/input_translator.h"
#include "game/race/game_manager.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/player_driver.h"
#include "platform/vehicle/touch_control.h"
#include "platform/vehicle/vehicle_world.h"
#include "platform/vehicle/waypoint_route.h"
#include "runner/script/script_line.h"
#include "runner/script/state_hash.h"

namespace runner {

namespace {

RunnerOptions runner_options(const WebPage::Options& o) {
  RunnerOptions r;
  // The name goes into the path as it is, so it relies on parse() having refused anything but
  // letters, digits, '-' and '_'.
  r.save = "/save/" + o.save + ".db";  // /save is the IndexedDB-backed folder the page mounts
  r.seed = o.seed;
  r.quiet = true;  // the console is no place for every log line of every frame
  return r;
}

PlayOptions play_options(const WebPage::Options& o) {
  PlayOptions p;
  p.width = o.width;
  p.height = o.height;
  return p;
}

bool valid_save_name(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
  // bytes above 127. Dots and slashes fail the test, so "../x" is refused.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

}  // namespace

// Arguments come as key and value pairs, and a repeated key overrides the earlier one. Throws
// std::invalid_argument on an unknown key, a missing value or a malformed one.
WebPage::Options WebPage::parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--hold") {
      o.held = true;
      // --hold has no value, so the step of two is cut to one: at i = 1 this gives 0, and the loop
      // goes on at 2.
      --i;
      continue;
    }
    if (i + 1 >= argc) throw std::invalid_argument(key + " needs a value");
    const std::string value = argv[i + 1];
    if (key == "--seed") {
      std::size_t used = 0;
      unsigned long long seed = 0;
      try {
        seed = std::stoull(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // stoull stops quietly at the first character it cannot use, so "12abc" reads 12 with used =
      // 2 against a size of 5. Overflow throws and leaves used at 0. An empty value also has size
      // 0, hence its own test, and a leading '-' would be wrapped into a huge number.
      if (used != value.size() || value.empty() || value[0] == '-')
        throw std::invalid_argument("seed must be a whole number, not \"" + value + "\"");
      o.seed = seed;
    } else if (key == "--save") {
      // The name becomes a file name: nothing that could reach outside the save folder.
      if (!valid_save_name(value))
        throw std::invalid_argument("save must be 1 to 64 letters, digits, '-' or '_', not \"" + value +
                                    "\"");
      o.save = value;
    } else if (key == "--size") {
      const auto size = ScriptLine::parse_size(value);
      if (!size) throw std::invalid_argument("size must be WIDTHxHEIGHT, not \"" + value + "\"");
      std::tie(o.width, o.height) = *size;
    } else {
      throw std::invalid_argument("unknown page argument " + key);
    }
  }
  return o;
}

// The commit count starts from what the store reports once the loop is built, so only later
// commits are announced to the page. Members are initialised in declaration order, so loop_ must
// be declared before commits_written_.
WebPage::WebPage(const Options& options)
    : loop_(runner_options(options), play_options(options), std::cout),
      commits_written_(loop_.session().store().commits()),
      held_(options.held) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(loop_.window().renderer(), &info) == 0)
    std::cout << "pocket-racer: drawing with SDL's " << info.name << " renderer at " << options.width << "x"
              << options.height << std::endl;
}

// While held, this stops stepping as soon as drawn_ is set, which advance() does once the session
// is running. From then on only direct calls to step() move the game.
void WebPage::frame() {
  // Held, the first picture is still drawn, so that the page is ready.
  if (!held_ || !drawn_) step();
}

void WebPage::step(int frames) {
  // The first frame runs on its own, so the page hears of its effects before the rest run in one
  // go: step(10) becomes advance(1) and advance(9). If the game ends in the first, the rest is
  // dropped. Counts below 1 do nothing.
  if (frames < 1 || !advance(1)) return;
  if (frames > 1) advance(static_cast<std::uint64_t>(frames - 1));
}

// Returns whether the game can go on. Exceptions stop here and become an ending with a message, so
// they do not reach the browser's frame callback.
bool WebPage::advance(std::uint64_t frames) {
  if (over_) return false;
  try {
    const bool going = loop_.step(frames);
    const std::uint64_t commits = loop_.session().store().commits();
    // Counts are compared once per call, so several commits within one batch of frames give a
    // single notice.
    if (commits != commits_written_) {
      commits_written_ = commits;
      EM_ASM({ Module.racerSaveChanged(); });
    }
    if (!drawn_ && loop_.session().running()) {
      drawn_ = true;
      EM_ASM({ Module.racerFirstFrame(); });
    }
    // A field that takes typing opens the phone's keyboard, and closes it when it lets go.
    if (const bool typing = SDL_IsTextInputActive(); typing != typing_) {
      typing_ = typing;
      EM_ASM({ Module.racerTyping($0); }, typing);
    }
    if (!going) end("The game has ended.");
  } catch (const std::exception& e) {
    end(std::string("The game stopped: ") + e.what());
  }
  return !over_;
}

void WebPage::end(const std::string& why) {
  // Set before anything that can throw, so that no further frame runs even if finishing fails.
  // Errors from finish() or flush() are swallowed because the page must still be told that the
  // game is over.
  over_ = true;
  try {
    loop_.finish();
    loop_.session().store().flush();
  } catch (const std::exception&) {
  }
  EM_ASM(
      {
        Module.racerSaveChanged();
        Module.racerEnded(UTF8ToString($0));
      },
      why.c_str());
}

std::string WebPage::scene() {
  return loop_.session().running() ? loop_.session().engine().active_scene_name() : std::string();
}

namespace {

// PATH and a rectangle of screen points as the canvas's pixels (screen points run up from the bottom, the
// canvas down from the top).
nlohmann::json placed(const std::string& path, glm::vec2 low, glm::vec2 high,
                      const front::CanvasMapping& mapping) {
  const glm::vec2 a = mapping.to_window(low);
  const glm::vec2 c = mapping.to_window(high);
  // The vertical flip turns low into the bottom edge, so the corner is sorted out again here. On a
  // canvas 600 high at scale 1, low (10, 20) and high (110, 70) become (10, 580) and (110, 530),
  // giving top left (10, 530) and size 100 by 50.
  const glm::vec2 top_left = glm::min(a, c);
  const glm::vec2 size = glm::abs(c - a);
  return {{"path", path}, {"x", top_left.x}, {"y", top_left.y}, {"width", size.x}, {"height", size.y}};
}

}  // namespace

std::string WebPage::buttons_json() {
  nlohmann::json all = nlohmann::json::array();
  if (!loop_.session().running()) return all.dump();
  const engine::Engine& e = loop_.session().engine();
  const front::CanvasMapping mapping(e.screen(), loop_.window().width(), loop_.window().height());
  for (const auto& b : front::ButtonReport::pressable(e))
    all.push_back(placed(b.path, b.low, b.high, mapping));
  return all.dump();
}

std::string WebPage::controls_json() {
  nlohmann::json all = nlohmann::json::array();
  if (!loop_.session().running()) return all.dump();
  engine::Engine& e = loop_.session().engine();
  const front::CanvasMapping mapping(e.screen(), loop_.window().width(), loop_.window().height());
  for (platform::TouchControl* t : e.find_objects_of_type<platform::TouchControl>()) {
    engine::SceneObject& o = t->game_object();
    const auto* rect = o.get_component<engine::RectTransform>();
    // Controls the player cannot use now are left out: hidden, disabled or without a rectangle.
    if (!rect || !o.active_in_hierarchy() || !t->enabled()) continue;
    const auto corners = rect->world_corners();
    // The result of canvas_of is dereferenced unchecked, so a touch control has to sit under a
    // canvas.
    const engine::SceneObject& canvas = *engine::UiRaycaster::canvas_of(o);
    const glm::vec2 a = engine::UiRaycaster::world_to_screen(canvas, corners[0]);
    const glm::vec2 c = engine::UiRaycaster::world_to_screen(canvas, corners[2]);
    nlohmann::json one = placed(o.path(), glm::min(a, c), glm::max(a, c), mapping);
    one["kind"] = platform::enum_info(t->kind).name_of(static_cast<std::int64_t>(t->kind));
    all.push_back(std::move(one));
  }
  return all.dump();
}

void WebPage::tilt(double degrees) {
  constexpr double kFullTilt = 30.0;  // degrees: a phone turned this far steers at full lock
  // NaN would pass through clamp and make the lround result unspecified, so it is dropped here, as
  // are infinities.
  if (!std::isfinite(degrees)) return;
  SDL_Event event{};
  event.type = front::InputTranslator::device_tilt_event();
  // The event carries an integer, so steering is sent in thousandths of full lock: 15 degrees
  // gives 500, and 45 degrees is clamped to 1000.
  event.user.code = static_cast<Sint32>(std::lround(std::clamp(degrees / kFullTilt, -1.0, 1.0) * 1000.0));
  SDL_PushEvent(&event);
}

void WebPage::type(const std::string& text) {
  // An SDL text event holds a few bytes: longer text goes in pieces, never splitting a character.
  std::size_t at = 0;
  while (at < text.size()) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // One byte is kept back for the terminating zero, which the zeroed event already holds.
    const std::size_t room = sizeof event.text.text - 1;
    // The cut moves back while the next byte is a UTF-8 continuation byte (10xxxxxx). With room
    // for 31 bytes and a two-byte character at 30 and 31, n drops to 30 and the whole character
    // opens the next piece.
    std::size_t n = std::min(room, text.size() - at);
    while (n > 0 && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
    text.copy(event.text.text, n, at);
    SDL_PushEvent(&event);
    at += n;
  }
}

std::string WebPage::prefs_json() {
  nlohmann::json all = nlohmann::json::object();
  for (const auto& e : loop_.session().store().entries()) {
    if (e.is_string)
      all[e.key] = e.string_value;
    else
      all[e.key] = e.int_value;
  }
  return all.dump();
}

// Gives the steering a route follower would choose for the first driver whose car has a road, or 0
// when there is none. It only returns the number; the car's own input is not set here.
double WebPage::steer_hint() {
  if (!loop_.session().running()) return 0.0;
  for (platform::PlayerDriver* d : loop_.session().engine().find_objects_of_type<platform::PlayerDriver>()) {
    const auto* car = d->game_object().get_component<platform::CarController>();
    const platform::WaypointRoute* route = car && car->world() ? car->world()->road() : nullptr;
    if (!route) continue;
    // The follower is built anew on each call, so its memory lives in hint_state_. That memory
    // belongs to one route and is cleared when another takes its place.
    if (route->game_object().id() != hint_route_) {
      hint_route_ = route->game_object().id();
      hint_state_ = {};
    }
    return platform::RouteFollower{}.drive(*car, *route, hint_state_).steer;
  }
  return 0.0;
}

std::string WebPage::car_json() {
  nlohmann::json car = nlohmann::json::object();
  const game::GameManager* gm = game::GameManager::instance;
  // The manager's pointer can outlast the car, so is_live() is asked before the car is used.
  if (!loop_.session().running() || !gm || !gm->playerCar_inScene ||
      !loop_.session().engine().is_live(gm->playerCar_inScene))
    return car.dump();
  const auto* c = gm->playerCar_inScene->get_component<platform::CarController>();
  if (!c) return car.dump();
  car = {{"speed", c->speed},
         {"throttle", c->throttle_input},
         {"steer", c->steer_input},
         {"distance", c->distance_driven()},
         {"started", gm->isGameStarted},
         {"over", gm->isGameOver || gm->levelFail},
         {"place", gm->playerRank},
         {"frame", loop_.session().engine().time().frame_count()}};
  // Where the road goes: the bearing of its middle line 15 m ahead, degrees right of the car's heading.
  const platform::WaypointRoute* route = c->world() ? c->world()->road() : nullptr;
  // Without a road or a known place on it the bearing key is left out, so readers must allow for
  // its absence.
  if (route && c->road_place().known) {
    const engine::Transform& t = c->transform();
    const glm::vec2 pos(t.position().x, t.position().z), fwd(t.forward().x, t.forward().z);
    const glm::vec2 to = route->line().at(c->road_place().s + 15.0f, 0.0f) - pos;
    // The cross product gives the sideways part and the dot product the forward part; atan2 uses
    // only their ratio and signs, so neither vector needs unit length. Heading (0, 1) with the
    // road point at (10, 10) gives atan2(10, 10), 45 degrees to the right.
    car["bearing"] = std::atan2(to.x * fwd.y - to.y * fwd.x, glm::dot(to, fwd)) * 180.0f / 3.14159265f;
  }
  return car.dump();
}

// Both the engine and the store go into the hash, so runs are compared on their saved preferences
// too.
std::string WebPage::hash() {
  if (!loop_.session().running()) return "";
  return "hash = " + StateHash::compute(loop_.session().engine(), loop_.session().store());
}

}  // namespace runner

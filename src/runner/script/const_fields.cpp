/*
 * Gives scripts access to the race selection by field name, converting between words and the
 * static members of GameConstants. Those members belong to no session, so a value set here is seen
 * by all code that reads them. Set checks the word fully before it assigns, so a refused value
 * leaves the field unchanged. A new field needs an entry in names and a branch in both set and
 * get.
 */
#include "runner/script/const_fields.h"

#include "engine/class_info.h"
#include "game/state/game_constants.h"
#include "runner/script/script_error.h"
#include "runner/script/script_line.h"

namespace runner {

using game::GameConstants;

const std::vector<std::string>& ConstFields::names() {
  // The order here is the order in which `print const` lists the fields. That command calls get
  // for each name, so a name without a branch there would make it throw.
  static const std::vector<std::string> n = {"raceType",   "currentMode",  "currentLevel",
                                             "currentCar", "TotalAi_Cars", "freeCam"};
  return n;
}

namespace {
// Parses into 64 bits and checks the range before narrowing, so a number too large for 32 bits is
// refused and not cut down. The default bounds are the full 32-bit range.
std::int32_t to_int(std::string_view field, std::string_view value, std::int64_t lo = INT32_MIN,
                    std::int64_t hi = INT32_MAX) {
  auto v = ScriptLine::parse_integer(value);
  if (!v || *v < lo || *v > hi)
    throw ScriptError("const " + std::string(field) + ": \"" + std::string(value) +
                      "\" is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return static_cast<std::int32_t>(*v);
}
}  // namespace

void ConstFields::set(std::string_view field, std::string_view value) {
  if (field == "raceType") {
    std::int64_t v = 0;
    if (!enum_info(game::RaceType{}).parse(value, v)) {
      std::string kinds;
      // The list of kinds in the message comes from the enumeration's own table, so a new kind
      // appears without an edit here.
      for (const auto& [name, number] : enum_info(game::RaceType{}).values)
        kinds += (kinds.empty() ? "" : ", ") + name;
      throw ScriptError("const raceType: \"" + std::string(value) + "\" is not a race kind (" + kinds +
                        " or a number)");
    }
    GameConstants::raceType = static_cast<game::RaceType>(v);
  } else if (field == "currentMode") {
    GameConstants::currentMode = to_int(field, value);
  } else if (field == "currentLevel") {
    GameConstants::currentLevel = to_int(field, value);
  } else if (field == "currentCar") {
    GameConstants::currentCar = to_int(field, value);
  } else if (field == "TotalAi_Cars") {
    // A narrower range than the other numbers have: 0 and 99 are accepted, -1 and 100 are refused.
    GameConstants::TotalAi_Cars = to_int(field, value, 0, max_opponents);
  } else if (field == "freeCam") {
    // Only these two lowercase words count; 1, 0 or True are refused, so the comparison below has
    // just two cases left.
    if (value != "true" && value != "false") throw ScriptError("const freeCam: expected true or false");
    GameConstants::freeCam = value == "true";
  } else {
    throw ScriptError("const: no race-selection field \"" + std::string(field) + "\"");
  }
}

engine::Value ConstFields::get(std::string_view field) {
  if (field == "raceType") return engine::detail::to_value(GameConstants::raceType);
  if (field == "currentMode") return GameConstants::currentMode;
  if (field == "currentLevel") return GameConstants::currentLevel;
  if (field == "currentCar") return GameConstants::currentCar;
  if (field == "TotalAi_Cars") return GameConstants::TotalAi_Cars;
  if (field == "freeCam") return GameConstants::freeCam;
  throw ScriptError("no race-selection field \"" + std::string(field) + "\"");
}

}  // namespace runner

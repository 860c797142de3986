/*
 * Damages one file of the shipped content at a time and checks that loading stops with an error
 * that names the file and the field. load_error() copies the content, edits the copy, loads it and
 * returns the message, or a fixed text when the load succeeds. The large table feeds it numbers
 * too big for their type, values outside the game's ranges, lists of the wrong size, routes no car
 * can follow and very deep nesting. Two further tests pin the accepted side of the corner rule and
 * the exact nesting limit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "game/content/content.h"
#include "game/content/content_error.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so the later comparison and rewrite differ from the
// source by the edit alone.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loading the shipped content with one file's text changed: the first match of `pattern` becomes
// `replacement`, or the whole file when the pattern is empty.
std::string load_error(const std::string& file, const std::string& pattern, const std::string& replacement) {
  const fs::path dir = fs::temp_directory_path() / ("hostile_content_" + std::to_string(::getpid()));
  // A folder left by an interrupted run would make the copy fail, since copying without an
  // overwrite option refuses files that exist.
  fs::remove_all(dir);
  fs::copy(RACER_TEST_CONTENT, dir, fs::copy_options::recursive);
  const std::string text = read_text(dir / file);
  // Just the first match changes, which is why the expected fields have index 0, as in
  // player_cars[0].speed. In the replacement a `$` would be read as a group reference. An empty
  // pattern skips the regular expression and replaces the whole text.
  const std::string edited = pattern.empty() ? replacement
                                             : std::regex_replace(text, std::regex(pattern), replacement,
                                                                  std::regex_constants::format_first_only);
  // Guards against a pattern that no longer matches after the content is reworded: the unedited
  // copy would load and the case would fail with a misleading message.
  EXPECT_NE(edited, text) << "the edit changed nothing";
  std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << edited;
  // Stays in place when nothing is thrown; the test for the wide corner expects exactly this text.
  std::string message = "loaded without complaint";
  try {
    // ContentError alone is turned into text. Another exception type escapes and fails the test.
    game::Content::load(dir.string());
  } catch (const game::ContentError& e) {
    message = e.what();
    // Messages name the file by its path; the cases name it by itself.
    if (message.starts_with(dir.string() + "/")) message.erase(0, dir.string().size() + 1);
  }
  fs::remove_all(dir);
  return message;
}

// Gives balanced brackets with nothing inside: nested(3) is "[[[]]]", valid JSON whose depth
// equals the argument.
std::string nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

TEST(HostileContentTest, EveryBadNumberOrNestingNamesTheFileAndTheField) {
  // The numbers sit just past a limit or wrap to a harmless-looking value. 1e39 fits a double but
  // not a float, whose largest value is about 3.4e38, while 1e400 fits neither. 2147483648 is one
  // more than a signed 32-bit integer holds. 18446744073709551615 is 2^64 - 1 and would become -1
  // if cut to 32 bits, and 4294967296 is 2^32 and would become 0, so the range has to be checked
  // before the value is narrowed.
  const struct {
    const char* what;
    const char* file;
    // Patterns begin with the quoted key or an opening bracket, so "speed" can't match inside a
    // longer key. The deep object in wheel.json replaces the opening bracket of the list and puts
    // a new element in front, which therefore becomes slices[0].
    std::string pattern;
    std::string replacement;
    // Compared as a prefix, so a case may stop before the part it doesn't care about. In the two
    // cases of deep nesting the field path ends after four steps, as in slices[0].a[0], however
    // deep the list goes.
    const char* message;  // the start of the error
  } cases[] = {
      {"a number no double holds", "cars.json", R"("speed": *[0-9.]+)", R"("speed": 1e400)",
       "cars.json: player_cars[0].speed: number out of range"},
      {"a number no float holds", "cars.json", R"("speed": *[0-9.]+)", R"("speed": 1e39)",
       "cars.json: player_cars[0].speed: out of range: 1e+39 is beyond the largest float"},
      {"a negative float overflow", "tracks.json", R"("x": *[-0-9.]+)", R"("x": -3.5e38)",
       "tracks.json: tracks[0].waypoints[0].x: out of range"},
      {"a countdown no float holds", "tracks.json", R"("time_limit": *[0-9.]+)", R"("time_limit": 1e39)",
       "tracks.json: tracks[0].time_limit: out of range"},
      {"a pose component no float holds", "menu.json", R"("position": \[[-0-9.]+)", R"("position": [1e39)",
       "menu.json: camera.position[0]: out of range"},
      {"an unsigned number that wraps to -1", "cars.json", R"("avoidancePriority": *[0-9]+)",
       R"("avoidancePriority": 18446744073709551615)",
       "cars.json: player_cars[0].avoidancePriority: out of range: 18446744073709551615 is not a 32-bit "
       "integer"},
      {"a price beyond 32 bits", "cars.json", R"("price": *[0-9]+)", R"("price": 2147483648)",
       "cars.json: player_cars[0].price: out of range: 2147483648 is not a 32-bit integer"},
      {"more levels than a mode has", "menu.json", R"("totalLevels": *[0-9]+)",
       R"("totalLevels": 2147483647)",
       "menu.json: modes[0].totalLevels: out of range: 2147483647 is more than the 10 levels of a mode"},
      {"a slice weight beyond 32 bits", "wheel.json", R"("chance": *[0-9]+)", R"("chance": 4294967296)",
       "wheel.json: slices[0].chance: out of range"},
      {"coins that wrap to -1", "rewards.json", R"(\[100)", R"([18446744073709551615)",
       "rewards.json: reward[0][0]: coins are a whole number"},
      {"a clip length no double holds", "audio.json", R"("length": *[0-9.]+)", R"("length": -1e999)",
       "audio.json: clips[0].length: number out of range"},
      {"a list nested very deep", "tracks.json", "", nested(1000000),
       "tracks.json: [0][0][0][0]: nested deeper than 64 levels"},
      {"an object nested very deep inside a field", "wheel.json", R"("slices": *\[)",
       R"("slices": [{"a":)" + std::string(100000, '[') + "1" + std::string(100000, ']') + "}, ",
       "wheel.json: slices[0].a[0]: nested deeper than 64 levels"},
      {"a car narrower than a car", "cars.json", R"("width": *[0-9.]+)", R"("width": 1.2)",
       "cars.json: player_cars[0].width: must be at least 1.8 metres"},
      {"a car shorter than it is wide", "cars.json", R"("length": *[0-9.]+)", R"("length": 1.5)",
       "cars.json: player_cars[0].length: must be at least the width"},
      {"a kind without its opponents", "opponents.json", R"(\[[0-9., ]+\],)", "",
       "opponents.json: skill: needs 4 rows, one per race kind"},
      {"a level without its opponents", "opponents.json", R"(\[([0-9.]+), )", "[",
       "opponents.json: skill[0]: needs ten levels"},
      {"opponents above the best driver", "opponents.json", R"(\[[0-9.]+)", "[1.5",
       "opponents.json: skill[0][0]: must be between 0 and 1"},
      {"a road wider than the gates", "tracks.json", R"("road_width": *[0-9.]+)", R"("road_width": 40)",
       "tracks.json: tracks[0].road_width: must be from 8 metres up to the finish gate's width"},
      {"a road too narrow to pass on", "tracks.json", R"("road_width": *[0-9.]+)", R"("road_width": 5)",
       "tracks.json: tracks[0].road_width: must be from 8 metres"},
      // Numbers a float holds but a race does not: positions turned NaN and the race never ended.
      {"a car as long as a float allows", "cars.json", R"("length": *[0-9.]+)", R"("length": 3e38)",
       "cars.json: player_cars[0].length: out of range: 3e+38 is not from 0 to 20"},
      {"a car as wide as a float allows", "cars.json", R"("width": *[0-9.]+)", R"("width": 3e38)",
       "cars.json: player_cars[0].width: out of range: 3e+38 is not from 0 to 5"},
      {"a top speed as high as a float allows", "cars.json", R"("speed": *[0-9.]+)", R"("speed": 3.4e38)",
       "cars.json: player_cars[0].speed: out of range: 3.4e+38 is not from -1000 to 1000"},
      {"a waypoint far out", "tracks.json", R"("x": *[-0-9.]+)", R"("x": 3e38)",
       "tracks.json: tracks[0].waypoints[0].x: out of range: 3e+38 is not from -100000 to 100000"},
      {"a waypoint far out the other way", "tracks.json", R"("z": *[-0-9.]+)", R"("z": -3e38)",
       "tracks.json: tracks[0].waypoints[0].z: out of range: -3e+38 is not from -100000 to 100000"},
      {"a grid slot far out", "tracks.json", R"("grid": *\[\s*\{\s*"x": *[-0-9.]+)", R"("grid": [{"x": 3e38)",
       "tracks.json: tracks[0].grid[0].x: out of range"},
      {"a road as wide as a float allows", "tracks.json", R"("road_width": *[0-9.]+)",
       R"("road_width": 3e38)", "tracks.json: tracks[0].road_width: must be from 8 metres"},
      {"a NOS pickup as large as a float allows", "tracks.json", R"("radius": *[0-9.]+)",
       R"("radius": 3.4e38)",
       "tracks.json: tracks[0].nos[0].radius: out of range: 3.4e+38 is not from 0 to 100"},
      // Routes no car can drive: the race never finished.
      {"a route of one point", "tracks.json", R"("waypoints": *\[[^\]]*\])",
       R"("waypoints": [{"x": 5, "z": 5}, {"x": 5, "z": 5}, {"x": 5, "z": 5}])",
       "tracks.json: tracks[0].waypoints[1]: the piece from the waypoint before is 0 m long, shorter than a "
       "car (4.8 m)"},
      {"two equal points", "tracks.json", R"("waypoints": *\[[^\]]*\])",
       R"("waypoints": [{"x": 0, "z": 0}, {"x": 0, "z": 46}, {"x": 0, "z": 46}, {"x": 0, "z": 100}])",
       "tracks.json: tracks[0].waypoints[2]: the piece from the waypoint before is 0 m long"},
      {"a hairpin of 0.01 m", "tracks.json", R"("waypoints": *\[[^\]]*\])",
       R"("waypoints": [{"x": 0, "z": 0}, {"x": 0, "z": 46}, {"x": 0.01, "z": 46}, {"x": 0.01, "z": 0}])",
       "tracks.json: tracks[0].waypoints[2]: the piece from the waypoint before is 0.01 m long"},
      {"a route doubling back", "tracks.json", R"("waypoints": *\[[^\]]*\])",
       R"("waypoints": [{"x": 0, "z": 0}, {"x": 0, "z": 46}, {"x": 0, "z": 0}])",
       "tracks.json: tracks[0].waypoints[1]: a turn of 180 degrees is sharper than a car can take"},
      {"a square corner on short pieces", "tracks.json", R"("waypoints": *\[[^\]]*\])",
       R"("waypoints": [{"x": 0, "z": 0}, {"x": 0, "z": 6}, {"x": 6, "z": 6}])",
       "tracks.json: tracks[0].waypoints[1]: a turn of 90 degrees is sharper than a car can take: at full "
       "lock it needs 5 m of each piece, the pieces leave 3 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THAT(load_error(c.file, c.pattern, c.replacement), ::testing::StartsWith(c.message));
  }
}

// The same square corner on pieces long enough to take it at full lock loads.
TEST(HostileContentTest, ATurnWithRoomForACarLoads) {
  // A square corner is reported to need 5 m of each piece. With pieces of 6 m the table's case has
  // 3 m left, half a piece, and is refused; pieces of 10 m give 5 m by the same halving, which is
  // just enough. Shortening these pieces would turn the accepted case into a refused one.
  EXPECT_THAT(load_error("tracks.json", R"("waypoints": *\[[^\]]*\])",
                         R"("waypoints": [{"x": 0, "z": 0}, {"x": 0, "z": 10}, {"x": 10, "z": 10}])"),
              "loaded without complaint");
}

TEST(HostileContentTest, NestingUpToTheLimitIsOnlyAShapeProblem) {
  // 64 levels parse, and the reader then finds the wrong shape as it would for any stray list; 65 do not.
  EXPECT_THAT(load_error("tracks.json", "", nested(64)),
              ::testing::StartsWith("tracks.json: : expected an object"));
  // Searches for the words alone, because the message has a field path in front of them.
  EXPECT_THAT(load_error("tracks.json", "", nested(65)),
              ::testing::HasSubstr("nested deeper than 64 levels"));
}

}  // namespace

/*
 * Checks the tone file from two sides. The test content is walked for clip names, each of which
 * the loaded table must list. Then broken tone files are written one after another to a temporary
 * folder, and loading each must throw a ContentError that names both the file and the field at
 * fault.
 */
#include "front/tone_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/content/content_error.h"

namespace {

namespace fs = std::filesystem;

// Every clip the content names anywhere: an object of just a name and a length in seconds.
void collect_clips(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    // Exactly two members: an object with a name and a length among other fields is not taken for
    // a clip, though its members are still searched below.
    if (j.size() == 2 && j.contains("name") && j["name"].is_string() && j.contains("length") &&
        j["length"].is_number())
      out.push_back(j["name"].get<std::string>());
    for (const auto& [k, v] : j.items()) collect_clips(v, out);
  } else if (j.is_array()) {
    for (const auto& v : j) collect_clips(v, out);
  }
}

TEST(ToneTableTest, EveryClipOfTheContentHasATone) {
  const front::ToneTable table = front::ToneTable::load(RACER_TEST_CONTENT);
  std::vector<std::string> clips;
  // sounds.json itself is skipped, so the names come only from the content that uses the clips.
  for (const auto& entry : fs::directory_iterator(RACER_TEST_CONTENT))
    if (entry.path().extension() == ".json" && entry.path().filename() != "sounds.json")
      collect_clips(nlohmann::json::parse(std::ifstream(entry.path())), clips);
  ASSERT_GT(clips.size(), 20u);  // the sound player's sixteen, the wheel's and the greetings
  for (const std::string& clip : clips)
    EXPECT_TRUE(table.lists(clip)) << clip << " has no tone in sounds.json";
}

TEST(ToneTableTest, BadToneFilesNameTheFileAndTheField) {
  const std::string good_tone = R"({"wave": "sine", "volume": 0.2, "notes": [[440, 0.1]]})";
  // A file whose one sound "a" is `tone`.
  const auto with_sound = [&](const std::string& tone) {
    // The rest of the file is valid, so an error can only come from the tone put in here.
    return R"({"sample_rate": 22050, "fallback": )" + good_tone + R"(, "sounds": {"a": )" + tone + "}}";
  };
  const std::pair<std::string, std::string> cases[] = {
      {with_sound(R"({"wave": "hum", "volume": 0.2, "notes": [[1, 1]]})"), "sounds.a.wave"},
      {with_sound(R"({"wave": "sine", "volume": 2, "notes": [[1, 1]]})"), "sounds.a.volume"},
      {with_sound(R"({"wave": "sine", "volume": 0.2, "notes": [[440]]})"), "sounds.a.notes[0]"},
      {with_sound(R"({"wave": "sine", "volume": 0.2, "notes": [[440, 0]]})"), "sounds.a.notes[0]"},
      {with_sound(R"({"wave": "sine", "volume": 0.2, "notes": []})"), "sounds.a.notes"},
      {R"({"sample_rate": 10, "fallback": )" + good_tone + R"(, "sounds": {}})", "sample_rate"},
      {R"({"sample_rate": 22050, "sounds": {}})", "fallback"},
      // 100 notes of 60 s at 96 kHz once took gigabytes at start: the clips' total length is bounded.
      {R"({"sample_rate": 96000, "fallback": )" + good_tone +
           R"(, "sounds": {"long": {"wave": "sine", "volume": 0.2, "notes": [)" +
           [] {
             // 100 notes of 60 s make 6000 s, ten times the bound.
             std::string notes;
             for (int i = 0; i < 100; ++i) notes += (i ? "," : "") + std::string("[440, 60]");
             return notes;
           }() +
           "]}}}",
       "sounds.long: the clips add up to more than 600 seconds"},
  };
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("tone_table_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const auto& [text, field] : cases) {
    SCOPED_TRACE(text);
    // The temporary stream closes at the end of this statement, so the load below reads the whole
    // text.
    std::ofstream(dir / "sounds.json") << text;
    try {
      front::ToneTable::load(dir.string());
      // Reached only when the load did not throw; an exception of another type leaves the loop and
      // fails the test.
      ADD_FAILURE() << "loaded";
    } catch (const game::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("sounds.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
}

}  // namespace

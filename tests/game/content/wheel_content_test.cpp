/*
 * Checks the wheel's content loader from both sides. The shipped content must load with twelve
 * slices, each with a chance and an icon, and with its three sounds. Broken JSON must raise a
 * ContentError whose text names wheel.json and the field at fault. The broken files are assembled
 * as strings, written in turn to one scratch directory and loaded from there.
 */
#include "game/content/wheel_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/content/content_error.h"

namespace {

using game::WheelContent;

TEST(WheelContentTest, ShippedWheelHasTwelveSlicesThatCanAllComeUpAndItsSounds) {
  const WheelContent w = WheelContent::load(RACER_TEST_CONTENT);
  ASSERT_EQ(w.items().size(), 12u);
  for (const auto& item : w.items()) {
    EXPECT_GE(item.chance, 1);
    EXPECT_NE(item.icon, nullptr);
  }
  EXPECT_EQ(w.items()[10].text, "25000");
  ASSERT_NE(w.tick(), nullptr);
  ASSERT_NE(w.win(), nullptr);
  ASSERT_NE(w.music(), nullptr);
}

TEST(WheelContentTest, ProblemsNameTheFileAndTheField) {
  const std::string good = R"({"text": "1", "icon": "I", "color": "#FFFFFF", "chance": 1})";
  const std::string sounds =
      R"({"tick": {"name": "t", "length": 0.1}, "win": {"name": "w", "length": 1}, "music": {"name": "m", "length": 9}})";
  // Twelve slices: `first` once, then `rest`.
  const auto wheel = [](const std::string& first, const std::string& rest, int count = 12,
                        const std::string& with_sounds = "") {
    std::string s = R"({"slices": [)" + first;
    for (int i = 1; i < count; ++i) s += "," + rest;
    return s + "], \"sounds\": " + with_sounds + "}";
  };
  struct Case {
    std::string json;
    std::string message;
  };
  // Chance 0 is no fault in one slice, so the error expected here is about the sum: twelve of
  // these add up to 0.
  const std::string zero = R"({"text": "", "icon": "I", "color": "#000000", "chance": 0})";
  const Case cases[] = {
      {wheel(good, good, 11, sounds), "slices: needs 12 slices"},
      {wheel(R"({"text": "1", "icon": "I", "color": "red"})", good, 12, sounds), "slices[0].color"},
      {wheel(R"({"text": "1", "icon": "I", "color": "#FFF000", "chance": -2})", good, 12, sounds),
       "slices[0].chance"},
      {wheel(zero, zero, 12, sounds), "slices: the chances add up to 0"},
      {wheel(good, good, 12, R"({"tick": {"name": "t", "length": 0}})"), "sounds.tick.length"},
  };
  // The process id keeps test processes that run side by side out of each other's files.
  const auto dir =
      std::filesystem::temp_directory_path() / ("racer_wheel_content_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // load reads it.
    std::ofstream(dir / "wheel.json") << c.json;
    try {
      WheelContent::load(dir.string());
      // Records the failure without leaving the test, so the later cases and the clean-up still
      // run.
      ADD_FAILURE() << "loaded";
    } catch (const game::ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("wheel.json: " + c.message), std::string::npos) << what;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

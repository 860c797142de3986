/*
 * Checks that texts.json gives the menu and the race separate wordings for the same settings
 * panel, and that a missing or non-text entry is reported by file and field. Each failing case
 * changes one entry in a copy of the shipped JSON, writes it to a temporary folder and loads it
 * from there.
 */
#include "game/content/texts_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/content/content_error.h"

namespace {

using game::TextsContent;

TEST(TextsContentTest, TheMenuAndTheRaceEachHaveTheirOwnSettingsPanelTexts) {
  const TextsContent t = TextsContent::load(RACER_TEST_CONTENT);
  EXPECT_EQ(t.menu().settings_panel.steering_wheel, "Steering wheel");
  EXPECT_EQ(t.race().settings_panel.steering_wheel, "WHEEL");
  EXPECT_EQ(t.race().paused, "PAUSED");
  EXPECT_EQ(t.ads().offer, "Watch a video for 1500 coins?");
  EXPECT_EQ(t.reward_panels().ok, "OK");
}

TEST(TextsContentTest, AMissingOrNonTextEntryNamesTheFileAndTheField) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("racer_texts_content_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  nlohmann::json shipped;
  std::ifstream(std::string(RACER_TEST_CONTENT) + "/texts.json") >> shipped;
  struct Case {
    // Points at the entry to break, with slashes, while the expected message spells the same path
    // with dots.
    nlohmann::json::json_pointer entry;
    nlohmann::json value;  // null: removed
    std::string message;
  };
  const Case cases[] = {
      {nlohmann::json::json_pointer("/race/paused"), nullptr, "race.paused: missing"},
      {nlohmann::json::json_pointer("/menu/settings_panel/tilt"), 3, "menu.settings_panel.tilt: "},
      {nlohmann::json::json_pointer("/race/settings_panel"), nullptr, "race.settings_panel: missing"},
      {nlohmann::json::json_pointer("/ads"), nullptr, "ads: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    nlohmann::json broken = shipped;
    // Removal goes through the parent: /race/paused erases "paused" from /race, and for /ads the
    // parent is the whole document. Assigning null instead would leave the key present, which is a
    // different fault from a missing one.
    if (c.value.is_null())
      broken.at(c.entry.parent_pointer()).erase(c.entry.back());
    else
      broken[c.entry] = c.value;
    std::ofstream(dir / "texts.json") << broken.dump();
    try {
      TextsContent::load(dir.string());
      ADD_FAILURE() << "loaded";
    } catch (const game::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("texts.json: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

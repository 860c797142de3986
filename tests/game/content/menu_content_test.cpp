/*
 * Checks menu.json as shipped, then breaks it in one place per case and expects an error naming
 * the file and the field. Each case starts from a fresh parse of the shipped file, edits it in
 * memory and writes it to a temporary folder for MenuContent to load.
 */
#include "game/content/menu_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/content/content_error.h"

namespace {

using game::MenuContent;
using nlohmann::json;

json shipped() {
  // The path is joined by the compiler from two adjacent literals, so the macro must expand to a
  // string literal.
  std::ifstream in(RACER_TEST_CONTENT "/menu.json");
  return json::parse(in);
}

TEST(MenuContentTest, ShippedCardsFollowTheRaceKindsWithTenLevelsEach) {
  const MenuContent m = MenuContent::load(RACER_TEST_CONTENT);
  ASSERT_EQ(m.modes().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    // The position of a card equals the numeric value of its race kind, so reordering either the
    // enum or the cards breaks this.
    EXPECT_EQ(static_cast<std::size_t>(m.modes()[i].raceType), i);
    EXPECT_EQ(m.modes()[i].totalLevels, 10);
  }
  EXPECT_FALSE(m.portraits().empty());
  EXPECT_FALSE(m.flags().empty());
}

TEST(MenuContentTest, ProblemsNameTheFileAndTheField) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* message;
  };
  // Every edit leaves valid JSON, so the errors come from the checks on content. Swapping cards 0
  // and 1 misplaces both, and the message names the first, modes[0]; erasing index 3 leaves three
  // of the four cards.
  const Case cases[] = {
      {"missing text", [](json& j) { j["texts"].erase("title"); }, "menu.json: texts.title: missing"},
      {"cards out of order", [](json& j) { std::swap(j["modes"][0], j["modes"][1]); },
       "menu.json: modes[0].raceType: cards are listed in race-kind order"},
      {"unknown kind", [](json& j) { j["modes"][2]["raceType"] = "Drift"; },
       "menu.json: modes[2].raceType: \"Drift\" is not a race kind"},
      {"no levels", [](json& j) { j["modes"][1]["totalLevels"] = 0; },
       "menu.json: modes[1].totalLevels: must be above 0"},
      {"three cards", [](json& j) { j["modes"].erase(3); }, "menu.json: modes: needs 4 mode cards"},
      {"no portraits", [](json& j) { j["portraits"] = json::array(); },
       "menu.json: portraits: needs at least one entry"},
      {"bad pose",
       [](json& j) {
         j["camera"]["position"] = json::array({1, 2});
       },
       "menu.json: camera.position: expected three numbers"},
  };
  const auto dir =
      std::filesystem::temp_directory_path() / ("menu_content_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json j = shipped();
    c.edit(j);
    std::ofstream(dir / "menu.json") << j.dump();
    try {
      MenuContent::load(dir.string());
      // Reached when the load accepts the broken file; the loop then goes on with the remaining
      // cases.
      ADD_FAILURE() << "loaded";
    } catch (const game::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

/*
 * Checks that profile.json has a default name and one greeting for each flag of the menu.
 * ProfileContent needs the loaded MenuContent for that count, so the menu is read first in both
 * tests. The failing files are put together from text pieces, one fault in each.
 */
#include "game/content/profile_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/content/content_error.h"
#include "game/content/menu_content.h"

namespace {

using game::ProfileContent;

TEST(ProfileContentTest, ShippedProfileHasAGreetingPerFlagOfTheBadge) {
  const game::MenuContent menu = game::MenuContent::load(RACER_TEST_CONTENT);
  const ProfileContent p = ProfileContent::load(RACER_TEST_CONTENT, menu);
  EXPECT_FALSE(p.default_name().empty());
  EXPECT_EQ(p.greeting_pictures().size(), menu.flags().size());
  EXPECT_EQ(p.greeting_sounds().size(), menu.flags().size());
}

TEST(ProfileContentTest, ProblemsNameTheFileAndTheField) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("racer_profile_content_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const game::MenuContent menu = game::MenuContent::load(RACER_TEST_CONTENT);  // eight flags
  const std::string greeting = R"({"picture": "G", "sound": {"name": "g", "length": 1}})";
  std::string eight;
  // The comma goes in front of each entry but the first, giving eight greetings and seven commas.
  for (int i = 0; i < 8; ++i) eight += std::string(i ? "," : "") + greeting;
  struct Case {
    std::string json;
    std::string message;
  };
  // The second case has one greeting for eight flags. The third cuts the last greeting off but
  // keeps the comma before it, then adds one without a length; that entry has index 7, which the
  // expected message names.
  const Case cases[] = {
      {R"({"default_name": "", "greetings": [)" + eight + "]}", "default_name"},
      {R"({"default_name": "A B", "greetings": [)" + greeting + "]}",
       "greetings: needs one greeting per flag"},
      {R"({"default_name": "A B", "greetings": [)" + eight.substr(0, eight.size() - greeting.size()) +
           R"({"picture": "G", "sound": {"name": "g"}}]})",
       "greetings[7].sound.length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::ofstream(dir / "profile.json") << c.json;
    try {
      ProfileContent::load(dir.string(), menu);
      ADD_FAILURE() << "loaded";
    } catch (const game::ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("profile.json: " + c.message), std::string::npos) << what;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

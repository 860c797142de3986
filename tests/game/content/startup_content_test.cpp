/*
 * Checks startup.json: the hashed test device id must have the form of a GUID, and the splash and
 * privacy notices must be complete. The failing cases write a whole file each and look for the
 * file name and the field or reason in the message. A last load shows that lower-case digits are
 * accepted.
 */
#include "game/content/startup_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/content/content_error.h"

namespace {

using game::StartupContent;

TEST(StartupContentTest, ShippedStartupNamesATestDeviceAndBothNotices) {
  const StartupContent c = StartupContent::load(RACER_TEST_CONTENT);
  // A GUID in text form is 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(c.test_device_hashed_id().size(), 36u);
  EXPECT_FALSE(c.splash().accept.empty());
  EXPECT_FALSE(c.privacy_policy().notice.empty());
}

TEST(StartupContentTest, ProblemsNameTheFileAndTheField) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("racer_startup_content_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string notice = R"({"title": "T", "notice": "N", "accept": "OK", "loading": "L"})";
  // The splash notice is the same valid one in each file built here, so a failure comes from the
  // id or the privacy part.
  const auto file = [&](const std::string& id, const std::string& privacy) {
    return R"({"consent": {"test_device_hashed_id": ")" + id + R"("}, "splash": )" + notice +
           R"(, "privacy_policy": )" + privacy + "}";
  };
  struct Case {
    std::string json;
    std::string message;
  };
  // The first id is one digit short, at 35 characters. The next two have the full 36, so length
  // alone wouldn't catch them: one ends in G, the other has a 1 in place of the first hyphen.
  const Case cases[] = {
      {file("6F2B9C41-8D3E-4A57-B1C0-2E9D74A5F31", notice), "consent.test_device_hashed_id: \""},
      {file("6F2B9C41-8D3E-4A57-B1C0-2E9D74A5F31G", notice), "is not a GUID"},
      {file("6F2B9C4118D3E-4A57-B1C0-2E9D74A5F318", notice), "is not a GUID"},
      {file("6F2B9C41-8D3E-4A57-B1C0-2E9D74A5F318", R"({"title": "T", "notice": "N", "loading": "L"})"),
       "privacy_policy.accept: missing"},
      {R"({"splash": {}})", "consent: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::ofstream(dir / "startup.json") << c.json;
    try {
      StartupContent::load(dir.string());
      ADD_FAILURE() << "loaded";
    } catch (const game::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("startup.json: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  std::ofstream(dir / "startup.json") << file("6f2b9c41-8d3e-4a57-b1c0-2e9d74a5f318", notice);
  EXPECT_NO_THROW(StartupContent::load(dir.string()));  // either case of hexadecimal digits
  std::filesystem::remove_all(dir);
}

}  // namespace

/*
 * Runs short scripts that launch, run one frame and take a screenshot, then looks at the exit
 * code, the report and the file on disk. The write_files option decides whether the picture is
 * written or the command ends the script with an error.
 */
#include "runner/script/screenshot_taker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/script_fixture.h"

namespace {

class ScreenshotTakerTest : public test_support::ScriptFixture {
 protected:
  // One file per test: ctest runs the two at once.
  std::filesystem::path picture = std::filesystem::temp_directory_path() /
                                  (std::string("screenshot_taker_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  // A picture left by an earlier run could satisfy the size check or break the check that no file
  // exists.
  void SetUp() override { std::filesystem::remove(picture); }
  void TearDown() override {
    std::filesystem::remove(picture);
    ScriptFixture::TearDown();
  }
};

TEST_F(ScreenshotTakerTest, WritesTheFrameAsAPicture) {
  const Result result = run("launch\nframes 1\nscreenshot \"" + picture.string() + "\"\n");
  EXPECT_EQ(result.exit, runner::ExitCode::ok) << result.report;
  EXPECT_GT(std::filesystem::file_size(picture), 0u);
}

// Fuzzed scripts run this way: a generated path must not become a written file.
TEST_F(ScreenshotTakerTest, ASessionThatWritesNoFilesRefusesWithTheLine) {
  options.write_files = false;
  const Result result = run("launch\nframes 1\nscreenshot \"" + picture.string() + "\"\n");
  EXPECT_EQ(result.exit, runner::ExitCode::script_error);
  // The screenshot command is the script's third line, so the report must point there.
  EXPECT_NE(result.report.find("case:3:"), std::string::npos) << result.report;
  EXPECT_FALSE(std::filesystem::exists(picture));
}

}  // namespace

/*
 * Renders an engine's current frame to an image file, scaled down when the screen is large, and
 * builds the file names for pictures of failures. The script command checks the session's
 * permission to write and then uses the same writer that other callers can reach directly without
 * that check.
 */
#include "runner/script/screenshot_taker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/engine.h"
#include "front/screenshot.h"
#include "runner/script/script_error.h"
#include "runner/script/session.h"

namespace runner {

void ScreenshotTaker::write(const engine::Engine& engine, const std::string& path) {
  const int w = std::max(1, engine.screen().width());
  const int h = std::max(1, engine.screen().height());
  // The cap of 1.0 means small screens are never enlarged: 2560x1440 gets 0.5 and becomes
  // 1280x720, while 800x600 stays as it is.
  const double scale = std::min(1.0, static_cast<double>(kMaxSide) / std::max(w, h));
  try {
    front::write_screenshot(engine, static_cast<int>(std::lround(w * scale)),
                            static_cast<int>(std::lround(h * scale)), path);
  } catch (const std::runtime_error& e) {
    throw ScriptError(e.what());
  }
}

void ScreenshotTaker::command(Session& session, Args args) {
  if (!session.write_files()) throw ScriptError("this session writes no files");
  write(session.engine(), args[0].text);
}

std::string ScreenshotTaker::failure_path(const std::string& dir, const std::string& script, int line) {
  const std::string stem = std::filesystem::path(script).stem().string();
  return (std::filesystem::path(dir) / (stem + "-" + std::to_string(line) + ".png")).string();
}

}  // namespace runner

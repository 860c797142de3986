#pragma once
// Pictures from scripts: the current frame rendered offscreen as PNG, for `screenshot FILE` and for
// `--screenshots DIR` (one picture per failed expectation).
#include <string>

#include "runner/script/command_table.h"

namespace engine {
class Engine;
}

namespace runner {

class ScreenshotTaker {
 public:
  // The picture keeps the Screen's aspect, its longer side at most kMaxSide pixels (a phone's
  // 1080x1920 becomes 720x1280). Throws ScriptError naming the file when it cannot be written.
  // The `screenshot FILE` command.
  static void command(Session& session, Args args);
  static void write(const engine::Engine& engine, const std::string& path);
  // DIR/SCRIPT-LINE.png for a failure at that line of that script (its file name without folders).
  static std::string failure_path(const std::string& dir, const std::string& script, int line);

  static constexpr int kMaxSide = 1280;
};

}  // namespace runner

/*
 * Feeds inline scripts to one session opened on first use, so later runs in the same test continue
 * from the state earlier ones left.
 */
#include "support/script_fixture.h"

#include "runner/script/platform_settings.h"

namespace test_support {

runner::RunnerOptions ScriptFixture::default_options() {
  runner::RunnerOptions options = runner::RunnerOptions::in_memory();
  options.content = RACER_TEST_CONTENT;
  return options;
}

runner::Session& ScriptFixture::session() {
  if (!session_) session_ = std::make_unique<runner::Session>(options, out);
  return *session_;
}

void ScriptFixture::TearDown() {
  session_.reset();
  runner::reset_startup_platform();  // settings hold for a process; each test starts a fresh world
}

ScriptFixture::Result ScriptFixture::run(const std::string& script) {
  // The session opens before the capture starts, so anything printed while opening it stays out of
  // the report.
  runner::Interpreter interpreter(session());
  std::istringstream in(script);
  ::testing::internal::CaptureStderr();
  const runner::ExitCode exit = interpreter.run_stream(in, "case", false);
  return {exit, ::testing::internal::GetCapturedStderr()};
}

}  // namespace test_support

#pragma once
// A racer session over the built content and an in-memory save, fed inline scripts as `racer run` would.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "runner/script/interpreter.h"
#include "runner/script/session.h"

namespace test_support {

class ScriptFixture : public ::testing::Test {
 public:
  // What `racer run --seed 1 --save :memory:` starts with, over the built content.
  static runner::RunnerOptions default_options();

 protected:
  struct Result {
    runner::ExitCode exit;
    std::string report;  // what racer prints on standard error
  };

  void TearDown() override;
  runner::Session& session();
  // Runs the lines as a script named "case"; its report names lines as "case:N:".
  Result run(const std::string& script);

  std::ostringstream out;
  runner::RunnerOptions options = default_options();  // read when the session first opens

 private:
  std::unique_ptr<runner::Session> session_;
};

}  // namespace test_support

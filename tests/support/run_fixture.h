#pragma once
// An engine fixture whose test is an application run of its own: every per-run static starts empty
// before the test and is emptied again after it, as a fresh process would have it.
#include "engine/run_statics.h"
#include "support/engine_fixture.h"

namespace test_support {

class RunFixture : public EngineFixture {
 protected:
  void SetUp() override { engine::RunStatics::begin_run(); }
  void TearDown() override { new_run(); }

  // Ends the run as a crash would (no exit steps) and starts the next one on the same save.
  void new_run() {
    engine_ptr.reset();
    engine::RunStatics::begin_run();
  }
};

}  // namespace test_support

#include "engine/run_statics.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

// A class whose only mention of its instance is its class table; no reset list names it.
class Registered : public engine::Component {
 public:
  static Registered* instance;
  static const engine::ClassInfo& info() {
    static const engine::ClassInfo ci =
        engine::ClassBuilder<Registered>("Registered").instance(&Registered::instance).build();
    return ci;
  }
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override { instance = this; }
};
Registered* Registered::instance = nullptr;

int counter = 0;
[[maybe_unused]] const bool kCounterResets = engine::RunStatics::on_new_run([] { counter = 0; });

using RunStaticsTest = test_support::EngineFixture;

TEST_F(RunStaticsTest, ANewRunForgetsEveryInstanceItsClassTableRecordsAndEveryRegisteredStatic) {
  engine().create_object("One").add_component<Registered>();
  ASSERT_NE(Registered::instance, nullptr);
  counter = 3;
  engine_ptr.reset();  // as a crash: the component never unregistered itself
  engine::RunStatics::begin_run();
  EXPECT_EQ(Registered::instance, nullptr);
  EXPECT_EQ(counter, 0);
}

}  // namespace

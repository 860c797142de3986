#pragma once
// A fresh run for engine tests: in-memory store, captured log, a build list the test fills in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/scene_registry.h"

namespace test_support {

class EngineFixture : public ::testing::Test {
 protected:
  engine::Log log;
  engine::CapturingSink captured{log};
  engine::PreferenceStore store{":memory:", log};
  engine::SceneRegistry scenes;
  std::unique_ptr<engine::Engine> engine_ptr;

  engine::Engine& engine() {
    if (!engine_ptr) engine_ptr = std::make_unique<engine::Engine>(scenes, store, log);
    return *engine_ptr;
  }
};

// Writes "name.hook" into a shared journal for every hook it receives.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  const std::string& label() const { return label_; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void late_update() override { note("late"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }

 private:
  void note(const char* hook) { journal_.push_back(label_ + "." + hook); }
  std::vector<std::string>& journal_;
  std::string label_;
};

}  // namespace test_support

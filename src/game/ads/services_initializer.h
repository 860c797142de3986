#pragma once
// The long-lived starter of the analytics and remote-configuration service: it checks the client's
// dependencies and starts it at its first frame, and fetches and activates the remote switches whenever
// the menu asks. Every completion of the service is carried over to the frame thread before it touches
// the log or this object. A later copy removes itself; the registered one keeps running.
#include "engine/component.h"
#include "engine/frame_post.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/services_app.h"

namespace game {

class ServicesInitializer : public engine::Component {
 public:
  static ServicesInitializer* instance;

  ServicesInitializer() = default;
  // Also when a run ends as a crash, without the destruction hook: the registration never outlives it.
  ~ServicesInitializer() override;

  // The constructor's "unavailable for another reason"; nothing updates or reads it afterwards.
  platform::DependencyStatus dependencyStatus = platform::DependencyStatus::unavailable_other;

  void FetchDataAsync();
  void FetchRemoteConfig();
  void InitializeServices();
  // Runs on the frame thread.
  void FetchComplete(const platform::FetchTask& fetchTask);

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  void OnDependenciesChecked(platform::DependencyStatus status);

  engine::FramePost post_;  // answers reach this component only while it lives
};

}  // namespace game

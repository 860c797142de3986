/*
 * Holds the simulated ad settings and the count of shown ads behind one mutex. Readers get a copy
 * of the settings, so a later change does not reach a copy already taken.
 */
#include "platform/ads/ad_world.h"

namespace platform {

namespace {
// Indexed by AdKind's value, so the order must follow the enum; parse_kind turns a matching index
// back into the kind.
constexpr const char* kKindNames[kAdKinds] = {"interstitial",           "rewarded",
                                              "rewarded-interstitial",  "app-open",
                                              "secondary-interstitial", "secondary-rewarded"};
}

AdWorld& AdWorld::instance() {
  static AdWorld world;
  return world;
}

AdWorldSettings AdWorld::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void AdWorld::set_settings(const AdWorldSettings& settings) {
  std::lock_guard lock(mutex_);
  settings_ = settings;
}

void AdWorld::record_shown(AdKind kind) {
  std::lock_guard lock(mutex_);
  ++shown_[static_cast<std::size_t>(kind)];
}

std::size_t AdWorld::shown(AdKind kind) const {
  std::lock_guard lock(mutex_);
  return shown_[static_cast<std::size_t>(kind)];
}

// Settings and counts are cleared under one lock, so no other thread sees only half of the reset.
void AdWorld::reset() {
  std::lock_guard lock(mutex_);
  settings_ = {};
  shown_.fill(0);
}

const char* AdWorld::name_of(AdKind kind) {
  return kKindNames[static_cast<std::size_t>(kind)];
}

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<AdKind> AdWorld::parse_kind(std::string_view name) {
  for (std::size_t i = 0; i < kAdKinds; ++i)
    if (name == kKindNames[i]) return static_cast<AdKind>(i);
  return std::nullopt;
}

}  // namespace platform

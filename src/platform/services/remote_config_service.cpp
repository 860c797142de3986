#include "platform/services/remote_config_service.h"

#include <algorithm>
#include <cctype>

namespace platform {

RemoteConfigService& RemoteConfigService::instance() {
  static RemoteConfigService service;
  return service;
}

void RemoteConfigService::set_console_value(const std::string& key, std::string value) {
  std::lock_guard lock(mutex_);
  console_[key] = std::move(value);
}

void RemoteConfigService::activate_console_values() {
  std::lock_guard lock(mutex_);
  active_ = console_;
}

std::string RemoteConfigService::value(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

std::optional<bool> RemoteConfigService::boolean(const std::string& key) const {
  std::string v = value(key);
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* t : {"1", "true", "t", "yes", "y", "on"})
    if (v == t) return true;
  for (const char* f : {"", "0", "false", "f", "no", "n", "off"})
    if (v == f) return false;
  return std::nullopt;
}

void RemoteConfigService::forget_activated() {
  std::lock_guard lock(mutex_);
  active_.clear();
}

}  // namespace platform

#pragma once
// The outside remote-configuration service, simulated. The console holds the publisher's values; a
// client sees none of them until it has fetched and activated them.
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class RemoteConfigService {
 public:
  static RemoteConfigService& instance();

  // The publisher's console.
  void set_console_value(const std::string& key, std::string value);
  // Makes the console's current values the client's active ones (fetch + activate in one step).
  void activate_console_values();
  // The client's active value of the key; empty when it has none.
  std::string value(const std::string& key) const;
  // The active value read as a boolean: 1/true/t/yes/y/on and 0/false/f/no/n/off (any case), empty as
  // false; nullopt for anything else.
  std::optional<bool> boolean(const std::string& key) const;
  // A new run of the game: the client starts with nothing activated again.
  void forget_activated();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> console_;
  std::map<std::string, std::string> active_;
};

}  // namespace platform

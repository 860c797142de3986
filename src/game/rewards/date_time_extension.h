#pragma once
// The wheel's due time in the preference store. The text form is "YYYY-MM-DDTHH:MM:SS" of the local
// wall clock: it reads back to the second whatever the device's locale or date format.
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace game {

class DateTimeExtension {
 public:
  // Stores `_date` (local seconds since 1970) under `Key`.
  static void SaveDates(engine::Engine& engine, std::int64_t _date, const std::string& Key);
  // The date stored under `key`; the current local time when the key is absent, or when its text cannot
  // be read back (then with one warning naming the key), so a changed clock or format never locks the
  // wheel.
  static std::int64_t GetSavedDates(engine::Engine& engine, const std::string& key);
};

}  // namespace game

/*
 * Converts between seconds since 1970 and ISO date text, using calendar arithmetic with no time
 * zone.
 */
#include "engine/local_clock.h"

#include <chrono>
#include <cstdio>

namespace engine {

namespace {
using namespace std::chrono;
}

std::string LocalClock::format_iso(std::int64_t seconds) {
  const sys_seconds tp{std::chrono::seconds{seconds}};
  // floor rounds towards the past, so the time of day is never negative: -1 gives
  // 1969-12-31T23:59:59.
  const auto day = floor<days>(tp);
  const year_month_day ymd{day};
  const hh_mm_ss hms{tp - day};
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02ld:%02ld:%02ld", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<long>(hms.hours().count()), static_cast<long>(hms.minutes().count()),
                static_cast<long>(hms.seconds().count()));
  return buf;
}

bool LocalClock::parse_iso(const std::string& text, std::int64_t& seconds) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // Exactly six conversions must succeed; any character after the seconds fills tail, makes it
  // seven and is rejected.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return false;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
  // 1970-01-02T01:00:05 gives 86400 + 3600 + 5 = 90005. On failure the caller's value is left
  // untouched.
  seconds = sys_days{ymd}.time_since_epoch().count() * 86400LL + h * 3600LL + mi * 60LL + s;
  return true;
}

}  // namespace engine

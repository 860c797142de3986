#include "front/picture_rate.h"

#include <time.h>

#include <cstdio>

namespace front {

namespace {

double clock_seconds(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

PictureRate::PictureRate()
    : PictureRate([] { return clock_seconds(CLOCK_MONOTONIC); },
                  [] { return clock_seconds(CLOCK_PROCESS_CPUTIME_ID); }) {}

PictureRate::PictureRate(Clock wall, Clock cpu)
    : wall_(std::move(wall)), cpu_(std::move(cpu)), wall_start_(wall_()), cpu_start_(cpu_()) {}

std::optional<std::string> PictureRate::shown() {
  ++pictures_;
  const double wall = wall_();
  const double elapsed = wall - wall_start_;
  if (elapsed < 1.0) return std::nullopt;
  const double cpu = cpu_();
  char line[64];
  // Pictures in the second just gone by, scaled when the second ran long (a picture that took 1.2 s
  // is 0.8 a second, not 1).
  std::snprintf(line, sizeof line, "rate %.1f %.2f", static_cast<double>(pictures_) / elapsed,
                (cpu - cpu_start_) * 1e3 / static_cast<double>(pictures_));
  wall_start_ = wall;
  cpu_start_ = cpu;
  pictures_ = 0;
  return std::string(line);
}

}  // namespace front

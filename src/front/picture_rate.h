#pragma once
// How fast a window shows its pictures, for whoever tunes the drawing: once a second of wall time, the
// pictures shown in it and the process's CPU time per picture (the rasteriser included when it runs on
// the CPU in this process), as the line
//   rate PICTURES CPU_MS
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace front {

class PictureRate {
 public:
  using Clock = std::function<double()>;  // seconds
  // Wall time on a monotonic clock and the process's CPU time, by default the real ones.
  PictureRate();
  PictureRate(Clock wall, Clock cpu);

  // Counts one picture shown; once a second has gone by since the last line, the line for it.
  std::optional<std::string> shown();

 private:
  Clock wall_;
  Clock cpu_;
  double wall_start_;
  double cpu_start_;
  std::uint64_t pictures_ = 0;
};

}  // namespace front

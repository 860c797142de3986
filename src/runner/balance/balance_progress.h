#pragma once
// A one-line progress bar on stderr, drawn only when stderr is a terminal.
#include <cstddef>

namespace runner {

class BalanceProgress {
 public:
  BalanceProgress(std::size_t total, bool enabled);
  ~BalanceProgress();  // clears the line

  void advance(std::size_t done = 1);

 private:
  void draw() const;

  std::size_t total_;
  std::size_t done_ = 0;
  bool shown_;
};

}  // namespace runner

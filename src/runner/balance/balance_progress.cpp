/*
 * Redraws the bar in place: each draw starts with a carriage return and prints no newline, so the
 * next one overwrites it.
 */
#include "runner/balance/balance_progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace runner {

BalanceProgress::BalanceProgress(std::size_t total, bool enabled)
    : total_(total), shown_(enabled && isatty(STDERR_FILENO) != 0) {
  draw();
}

BalanceProgress::~BalanceProgress() {
  if (shown_) std::fprintf(stderr, "\r\033[K");
}

void BalanceProgress::advance(std::size_t done) {
  done_ += done;
  draw();
}

void BalanceProgress::draw() const {
  if (!shown_) return;
  constexpr std::size_t kWidth = 40;
  // Multiplying first keeps the fraction: 30 of 120 races fill 10 of 40 cells. A zero total shows
  // full.
  const std::size_t filled = total_ ? kWidth * done_ / total_ : kWidth;
  const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
  std::fprintf(stderr, "\r[%s] %zu/%zu races", bar.c_str(), done_, total_);
  std::fflush(stderr);
}

}  // namespace runner

#pragma once
// The engine log: three levels, any number of sinks. Every entry carries the frame number and the
// simulated real time at which it was written, so a run prints the same lines every time.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { info, warning, error };

std::string_view to_string(LogLevel level);

struct LogEntry {
  std::uint64_t frame = 0;
  double time = 0.0;  // seconds of real (unscaled) simulated time
  LogLevel level = LogLevel::info;
  std::string text;
};

// "[frame 123 t=2.050s] info: TEXT"
std::string format_entry(const LogEntry& entry);

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  void info(std::string text) { write(LogLevel::info, std::move(text)); }
  void warning(std::string text) { write(LogLevel::warning, std::move(text)); }
  void error(std::string text) { write(LogLevel::error, std::move(text)); }
  // A fixed line that nobody listens to costs nothing: its text is copied only for a sink.
  void info(const char* text) { write_if_heard(LogLevel::info, text); }
  void warning(const char* text) { write_if_heard(LogLevel::warning, text); }
  void error(const char* text) { write_if_heard(LogLevel::error, text); }
  void write(LogLevel level, std::string text);

  // Returns an id for remove_sink.
  int add_sink(Sink sink);
  void remove_sink(int id);

  // The clock the entries are stamped with; the engine sets it once per frame.
  void set_stamp(std::uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }

 private:
  void write_if_heard(LogLevel level, const char* text) {
    if (!sinks_.empty()) write(level, text);
  }
  std::vector<std::pair<int, Sink>> sinks_;
  int next_sink_id_ = 1;
  std::uint64_t frame_ = 0;
  double time_ = 0.0;
};

// Keeps every entry written while it lives; tests and the runner's `expect log` read it.
class CapturingSink {
 public:
  explicit CapturingSink(Log& log);
  ~CapturingSink();
  CapturingSink(const CapturingSink&) = delete;
  CapturingSink& operator=(const CapturingSink&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  void clear() { entries_.clear(); }
  bool contains(std::string_view text) const;

 private:
  Log& log_;
  int id_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine

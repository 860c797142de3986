/*
 * Stamps each entry with the frame and time last set, then hands it to the sinks in the order they
 * were added. CapturingSink is one such sink, registered for exactly its own lifetime.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::string_view to_string(LogLevel level) {
  switch (level) {
    case LogLevel::info:
      return "info";
    case LogLevel::warning:
      return "warning";
    case LogLevel::error:
      return "error";
  }
  return "info";
}

std::string format_entry(const LogEntry& entry) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "[frame %llu t=%.3fs] ", static_cast<unsigned long long>(entry.frame),
                entry.time);
  std::string line = stamp;
  line += to_string(entry.level);
  line += ": ";
  line += entry.text;
  return line;
}

void Log::write(LogLevel level, std::string text) {
  LogEntry entry{frame_, time_, level, std::move(text)};
  // A sink may remove itself while being called; iterate over a copy of the ids.
  auto sinks = sinks_;
  // Because of the copy, a sink added during the loop first hears the next entry.
  for (auto& [id, sink] : sinks) sink(entry);
}

int Log::add_sink(Sink sink) {
  int id = next_sink_id_++;
  sinks_.emplace_back(id, std::move(sink));
  return id;
}

void Log::remove_sink(int id) {
  std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

CapturingSink::CapturingSink(Log& log)
    : log_(log), id_(log.add_sink([this](const LogEntry& e) { entries_.push_back(e); })) {}

CapturingSink::~CapturingSink() {
  // The registered callback holds this object's address, so it must go before the object does.
  log_.remove_sink(id_);
}

bool CapturingSink::contains(std::string_view text) const {
  // Matches an entry's whole text, not a part of it: "sprite" does not find "no sprite".
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; });
}

}  // namespace engine

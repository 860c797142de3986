#pragma once
// Writes a played session as a scenario script that `racer run` replays to the same state: the start
// (clock, stored data, launch), then every input the window turned into a command, with the frames
// that ran between them. Lines are written through, so a crash still leaves the script up to its input.
#include <cstdint>
#include <string>

#include "engine/output_file.h"

namespace front {

class InputRecorder {
 public:
  // Throws std::runtime_error naming the file when it cannot be written, at the start or at any line;
  // a recording that failed is removed.
  explicit InputRecorder(const std::string& path);
  ~InputRecorder();  // finishes the script if finish() was not called

  void comment(const std::string& text);
  // A command, after the frames that ran since the previous one.
  void command(const std::string& line);
  void frame() { ++pending_frames_; }
  // The last frames and a closing `print hash`, so a replay shows the state it reached.
  void finish();

  const std::string& path() const { return path_; }

 private:
  void write(const std::string& line);
  void flush_frames();

  std::string path_;
  engine::OutputFile out_;
  bool failed_ = false;
  std::uint64_t pending_frames_ = 0;
  bool finished_ = false;
};

}  // namespace front

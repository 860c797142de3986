#include "front/input_recorder.h"

#include <stdexcept>

namespace front {

InputRecorder::InputRecorder(const std::string& path)
    : path_(path), out_(path, std::ios::out | std::ios::trunc) {
  if (!out_) throw std::runtime_error("cannot write the recording \"" + path + "\"");
}

InputRecorder::~InputRecorder() {
  if (!finished_) finish();
}

void InputRecorder::write(const std::string& line) {
  out_ << line << '\n';
  out_.flush();
}

void InputRecorder::comment(const std::string& text) {
  write("# " + text);
}

void InputRecorder::flush_frames() {
  if (pending_frames_ == 0) return;
  write("frames " + std::to_string(pending_frames_));
  pending_frames_ = 0;
}

void InputRecorder::command(const std::string& line) {
  flush_frames();
  write(line);
}

void InputRecorder::finish() {
  if (finished_) return;
  flush_frames();
  write("print hash");
  finished_ = true;
}

}  // namespace front

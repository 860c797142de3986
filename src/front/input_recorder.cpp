/*
 * Counts frames between commands and writes them as one line ahead of the next command, so three
 * frames and a tap become "frames 3" and then the tap.
 */
#include "front/input_recorder.h"

#include <stdexcept>

namespace front {

InputRecorder::InputRecorder(const std::string& path)
    : path_(path), out_(path, engine::OutputFile::Mode::through) {}

InputRecorder::~InputRecorder() {
  try {
    finish();
  } catch (const std::exception&) {
    // A recording that failed was removed and its error reported by the write that saw it.
  }
}

void InputRecorder::write(const std::string& line) {
  if (failed_) return;
  try {
    out_.write(line + "\n");
  } catch (const std::exception&) {
    // Set before rethrowing, so later writes do nothing and finish does not commit.
    failed_ = true;
    throw;
  }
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
  // Set before the last write, so if that throws, the destructor does not try again.
  finished_ = true;
  write("print hash");
  if (!failed_) out_.commit();
}

}  // namespace front

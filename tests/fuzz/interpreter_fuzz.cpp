// Any text as a whole script, run by the interpreter on a fresh session with an in-memory save: it may pass,
// fail an expectation or be a script error, and nothing else.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "runner/script/interpreter.h"
#include "runner/script/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ostringstream out;
  runner::RunnerOptions options = runner::RunnerOptions::in_memory();
  options.write_files = false;  // a generated `screenshot /some/path` must not write anywhere
  runner::Session session(options, out);
  runner::Interpreter interpreter(session);
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  interpreter.run_stream(script, "fuzz.scn", false);
  return 0;
}

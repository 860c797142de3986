// Any text, split into script lines and words as the runner reads them: a bad line may only be a script
// error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runner/script/script_error.h"
#include "runner/script/script_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    try {
      for (const runner::Word& w : runner::ScriptLine::split(line)) {
        runner::ScriptLine::parse_duration(w.text);
        runner::ScriptLine::parse_integer(w.text);
        runner::ScriptLine::parse_number(w.text);
      }
    } catch (const runner::ScriptError&) {
    }
  }
  return 0;
}

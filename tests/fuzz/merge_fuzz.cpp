// Any text as a part folder for `racer balance --merge`: the input is its sweep.json, then a line
// "--- races.csv", then its races.csv. Merging it either succeeds or throws std::runtime_error naming the
// file and the line; anything else (a crash, a sanitizer report, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runner/balance/balance_merge.h"
#include "scratch_dir.h"

namespace {

const std::string& scratch_dir() {
  static const fuzz::ScratchDir dir("merge_fuzz");
  return dir.path();
}

void write(const std::string& name, std::string_view text) {
  std::ofstream(scratch_dir() + "/" + name, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kSplit = "\n--- races.csv\n";
  const std::size_t at = input.find(kSplit);
  write("sweep.json", input.substr(0, at));
  write("races.csv", at == std::string_view::npos ? std::string_view() : input.substr(at + kSplit.size()));
  try {
    runner::BalanceMerge::merge({scratch_dir()});
  } catch (const std::runtime_error&) {
  }
  return 0;
}

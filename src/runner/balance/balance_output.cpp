#include "runner/balance/balance_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace runner {

namespace fs = std::filesystem;

namespace {
[[noreturn]] void fail(const fs::path& path, int error) {
  throw std::runtime_error("cannot write \"" + path.string() + "\": " + std::strerror(error));
}

void make_folder(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) fail(dir, ec.value());
  if (!fs::is_directory(dir)) fail(dir, ENOTDIR);
}

// Renames every file of `from` into `to`, folder by folder; rename replaces a file of the same name
// in one step, so a reader sees the old file or the new one.
void move_into(const fs::path& from, const fs::path& to) {
  make_folder(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const fs::path target = to / entry.path().filename();
    if (entry.is_directory()) {
      move_into(entry.path(), target);
      continue;
    }
    if (std::rename(entry.path().c_str(), target.c_str()) != 0) fail(target, errno);
  }
}
}  // namespace

BalanceOutput::BalanceOutput(std::string dir) : dir_(std::move(dir)) {
  const fs::path final_dir = fs::absolute(dir_).lexically_normal();
  const fs::path name = final_dir.has_filename() ? final_dir.filename() : final_dir.parent_path().filename();
  const fs::path parent =
      final_dir.has_filename() ? final_dir.parent_path() : final_dir.parent_path().parent_path();
  if (fs::exists(final_dir) && !fs::is_directory(final_dir)) fail(dir_, ENOTDIR);
  make_folder(parent);
  std::string pattern = (parent / ("." + name.string() + ".tmp-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) fail(dir_, errno);
  staging_ = pattern;
}

BalanceOutput::~BalanceOutput() {
  std::error_code ec;
  fs::remove_all(staging_, ec);
}

void BalanceOutput::commit() {
  move_into(staging_, dir_);
}

}  // namespace runner

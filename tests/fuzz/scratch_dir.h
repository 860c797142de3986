#pragma once
// A folder of the fuzzing process's own under the system's temporary folder, removed at exit: the
// targets that read files write each input there.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix)
      : path_(
            (std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()))).string()) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace fuzz

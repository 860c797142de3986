/*
 * Checks that output files appear whole or not at all, and that a failed write throws an error
 * with the path and the system's reason. Ordinary files are written beside their target and take
 * its place on commit, whereas devices are written in place. `FullDisk` makes writes fail for as
 * long as it lives, and the fixture's `names` then shows whether anything was left in the test's
 * own folder.
 */
#include "engine/output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "front/input_recorder.h"
#include "front/png_file.h"

namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders;
    // the removal below clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("output_file_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string file(const char* name) const { return (dir / name).string(); }
  // Every name in the folder: a failed write must leave neither the file nor a temporary one.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    return out;
  }

  fs::path dir;
};

// A disk with no room: the process may write no byte to a regular file (SIGXFSZ ignored, so the
// write fails with EFBIG as it would with ENOSPC).
class FullDisk {
 public:
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Must come before the limit is lowered: the default action of SIGXFSZ ends the process.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops to 0. The hard limit is kept, so the destructor may raise the soft
    // one again without special rights.
    rlimit none = old_;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    // Restored last, once the limit can no longer raise the signal.
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

front::Picture small_picture() {
  front::Picture p;
  p.width = 64;
  p.height = 64;
  p.rgba.assign(64 * 64 * 4, 200);
  return p;
}

TEST_F(OutputFileTest, AWholeFileReplacesTheOldOneOnlyWhenCommitted) {
  const std::string path = file("table.csv");
  engine::OutputFile::write_whole(path, "old\n");
  {
    engine::OutputFile out(path);
    out.write("new\n");
    EXPECT_EQ(names().size(), 2u);  // the old file and the one being written
  }                                 // dropped before commit: the old file stays, the temporary one is gone
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "old");
  EXPECT_EQ(names(), std::vector<std::string>{"table.csv"});
}

TEST_F(OutputFileTest, EveryWriterOnAFullDiskFailsNamingTheFileAndLeavesNothing) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> write;
  };
  const Case cases[] = {
      {"whole file", [](const std::string& p) { engine::OutputFile::write_whole(p, std::string(100, 'x')); }},
      {"write-through file",
       [](const std::string& p) {
         engine::OutputFile out(p, engine::OutputFile::Mode::through);
         out.write("a line\n");
         out.commit();
       }},
      {"picture", [](const std::string& p) { front::write_png(small_picture(), p); }},
      {"recording",
       [](const std::string& p) {
         front::InputRecorder recorder(p);
         recorder.command("launch");
       }},
  };
  // The same path serves every case, which works because no case may leave a file behind.
  for (const Case& c : cases) {
    const std::string path = file("out");
    std::string error;
    {
      // Lives only around the write, so the limit is lifted before the checks below report
      // anything.
      FullDisk full;
      try {
        c.write(path);
      } catch (const std::runtime_error& e) {
        error = e.what();
      }
    }
    EXPECT_EQ(error, "cannot write \"" + path + "\": File too large") << c.name;
    // The message is built only when the check fails, so `front()` is not called on an empty list.
    EXPECT_TRUE(names().empty()) << c.name << " left " << names().front();
  }
}

TEST_F(OutputFileTest, ADeviceIsWrittenInPlaceAndItsErrorsAreSeen) {
  std::string error;
  try {
    // Linux answers each write to this device with ENOSPC, so a real "no space" error is seen
    // without filling a disk.
    front::write_png(small_picture(), "/dev/full");
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  EXPECT_EQ(error, "cannot write \"/dev/full\": No space left on device");
  EXPECT_THROW(
      {
        front::InputRecorder recorder("/dev/full");
        recorder.command("launch");
      },
      std::runtime_error);
  // Cleaning up after the failure must not remove the device as it would a temporary file.
  EXPECT_TRUE(fs::exists("/dev/full"));
  EXPECT_NO_THROW(engine::OutputFile::write_whole("/dev/null", "text"));
}

TEST_F(OutputFileTest, AFolderThatCannotBeWrittenGivesTheRealCause) {
  std::string error;
  try {
    engine::OutputFile::write_whole(file("missing/table.csv"), "x");
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  // The error names the path that was asked for, not a temporary one, and the missing folder is
  // not created.
  EXPECT_EQ(error, "cannot write \"" + file("missing/table.csv") + "\": No such file or directory");
}

}  // namespace

/*
 * Splits a sweep over child processes and reports their progress. run starts every part first,
 * follow then drains their pipes until all are closed, and only after that are the exit statuses
 * collected. Only newlines on stdout are counted here; results stay in the part folders, whose
 * paths run returns.
 */
#include "runner/balance/balance_jobs.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "runner/balance/balance_progress.h"

// POSIX leaves this declaration to the program; it hands the jobs this process's environment.
extern char** environ;

namespace runner {

namespace {
struct Job {
  pid_t pid = -1;
  int out = -1;  // read end of the job's stdout
};

// Launches `exe` with its stdout on a new pipe. The caller takes over the pid, to be waited for,
// and the read end, to be closed.
Job start(const std::string& exe, std::vector<std::string> args) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions run in the child in the order added: the write end must be copied onto stdout
  // before it is closed.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  args.insert(args.begin(), exe);
  std::vector<char*> argv;
  // argv points into the strings of `args`, so `args` must not change from here until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Job job;
  const int rc = posix_spawn(&job.pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // read reports the end only once no write end is open, so follow would wait forever if the
  // parent kept this one.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    throw std::runtime_error("cannot start \"" + exe + "\": " + std::strerror(rc));
  }
  job.out = fds[0];
  return job;
}

// Reads what the jobs print until every pipe is closed; each line is one race played.
void follow(std::vector<Job>& jobs, BalanceProgress& bar) {
  std::vector<pollfd> fds;
  for (const Job& j : jobs) fds.push_back({j.out, POLLIN, 0});
  std::size_t open = fds.size();
  char buf[4096];
  while (open > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
    }
    for (pollfd& p : fds) {
      // A finished pipe stays in the list as -1, which poll ignores. A hang-up is read too, since
      // data may still be waiting.
      if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(p.fd, buf, sizeof buf);
      if (n > 0) {
        // Counting newlines rather than reads keeps a line split over two reads as one race.
        for (ssize_t i = 0; i < n; ++i)
          if (buf[i] == '\n') bar.advance();
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      close(p.fd);
      p.fd = -1;
      --open;
    }
  }
}

// " K (exit N)" or " K (killed by signal N)". Appended piece by piece: GCC 12 at -O3 sees a false
// overlong copy in `"text" + std::to_string(n)` here.
std::string failure_of(std::size_t job, int status) {
  std::string text = " ";
  text += std::to_string(job);
  text += WIFEXITED(status) ? " (exit " : " (killed by signal ";
  text += std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
  text += ")";
  return text;
}
}  // namespace

std::vector<std::string> BalanceJobs::run(const std::string& exe, const std::vector<std::string>& args,
                                          std::size_t parts, const std::string& dir, std::size_t total,
                                          bool progress) {
  std::vector<std::string> dirs;
  std::vector<Job> jobs;
  for (std::size_t k = 1; k <= parts; ++k) {
    dirs.push_back((std::filesystem::path(dir) / ("part-" + std::to_string(k))).string());
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--part", std::to_string(k) + "/" + std::to_string(parts), "--out", dirs.back(),
                       "--progress-lines"});
    jobs.push_back(start(exe, a));
  }
  {
    BalanceProgress bar(total, progress);
    follow(jobs, bar);
  }
  std::string failures;
  for (std::size_t k = 0; k < jobs.size(); ++k) {
    int status = 0;
    // Every job is waited for before anything is thrown, so one message can list them all, such as
    // "sweep jobs failed: 2 (exit 1) 3 (killed by signal 9)".
    while (waitpid(jobs[k].pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures += failure_of(k + 1, status);
  }
  if (!failures.empty()) throw std::runtime_error("sweep jobs failed:" + failures);
  return dirs;
}

}  // namespace runner

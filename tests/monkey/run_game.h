#pragma once
// Starts the game as a child process (no shell) with its output on a pipe, for the tests that
// watch or kill whole runs.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace gametest {

struct Child {
  pid_t pid = -1;
  int out = -1;  // stdout and stderr together
};

inline Child Spawn(const std::vector<std::string>& args) {
  Child c;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return c;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  c.out = fds[0];
  return c;
}

// Reads what the child writes until it closes its output or the time runs out (-1: no limit).
// True when the output ended.
inline bool ReadOutput(Child& c, std::string& into, std::chrono::milliseconds limit = std::chrono::milliseconds(-1)) {
  auto until = std::chrono::steady_clock::now() + limit;
  char buf[65536];
  while (true) {
    int wait_ms = -1;
    if (limit.count() >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      wait_ms = int(left.count());
    }
    pollfd p{c.out, POLLIN, 0};
    int r = ::poll(&p, 1, wait_ms);
    if (r < 0 && errno == EINTR) continue;
    if (r == 0) return false;
    ssize_t n = ::read(c.out, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    into.append(buf, size_t(n));
  }
}

// Waits for the child; its exit code, or 128 + the signal that ended it.
inline int Wait(Child& c) {
  int status = 0;
  while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
  }
  ::close(c.out);
  c.out = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Runs the game to the end and returns its exit code; the output goes to `out`.
inline int Run(const std::vector<std::string>& args, std::string* out) {
  Child c = Spawn(args);
  if (c.pid < 0) return -1;
  std::string text;
  ReadOutput(c, text);
  if (out) *out = text;
  return Wait(c);
}

inline std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) break;  // a line cut short by a kill is not a line
    std::string line = text.substr(start, nl - start);
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    start = nl + 1;
  }
  return out;
}

}  // namespace gametest

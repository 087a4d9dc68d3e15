// Runs a piece of a test in a child process whose terminal is a fresh
// pseudo-terminal of 80 x 25, and gives back how the child ended and what it
// wrote to its terminal. A child that has not ended within kChildLimitMs is
// killed, so a test that hangs fails instead.
#pragma once

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace platform::terminal {

inline constexpr int kChildLimitMs = 30000;

struct ChildEnd {
  bool ended = false;  // on its own, within the limit
  int status = 0;      // as waitpid gives it
  std::string output;  // everything the child wrote to its terminal

  bool KilledBy(int sig) const { return ended && WIFSIGNALED(status) && WTERMSIG(status) == sig; }
  bool ExitedWith(int code) const { return ended && WIFEXITED(status) && WEXITSTATUS(status) == code; }
  // The marks ("<...>") in the output, in order, without the terminal's
  // control sequences around them.
  std::string Marks() const {
    const auto inMark = [](char c) { return (c >= 'a' && c <= 'z') || c == ' ' || c == ',' || c == '-'; };
    std::string marks;
    for (size_t open = output.find('<'); open != std::string::npos; open = output.find('<', open + 1)) {
      size_t close = open + 1;
      while (close < output.size() && inMark(output[close])) ++close;
      if (close > open + 1 && close < output.size() && output[close] == '>') {
        marks.append(output, open, close + 1 - open);
      }
    }
    return marks;
  }
};

inline void Mark(const char* text) { (void)!::write(STDERR_FILENO, text, std::strlen(text)); }

inline void ReadAvailable(int fd, std::string& into, int waitMs) {
  pollfd in{fd, POLLIN, 0};
  if (::poll(&in, 1, waitMs) != 1) return;
  char bytes[4096];
  const ssize_t n = ::read(fd, bytes, sizeof bytes);
  if (n > 0) into.append(bytes, static_cast<size_t>(n));
}

inline int64_t ElapsedMs(const timespec& since) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000;
}

// body runs in the child as the session leader of the new terminal, with
// TERM set; returning from it ends the child with status 0.
inline ChildEnd RunOnTerminal(void (*body)()) {
  ChildEnd end;
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return end;
  if (pid == 0) {
    ::setenv("TERM", "xterm-256color", 1);
    body();
    ::_exit(0);
  }
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  while (ElapsedMs(start) < kChildLimitMs) {
    ReadAvailable(master, end.output, 50);
    if (::waitpid(pid, &end.status, WNOHANG) == pid) {
      end.ended = true;
      break;
    }
  }
  if (!end.ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &end.status, 0);
  }
  // What the child wrote last (until the terminal reports its end).
  for (size_t before = end.output.size() + 1; before != end.output.size();) {
    before = end.output.size();
    ReadAvailable(master, end.output, 0);
  }
  ::close(master);
  return end;
}

}  // namespace platform::terminal

// Runs a piece of work in a child process under a time limit, so work that
// blocks or never ends gives an answer instead of a hung run.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

enum class BoundedResult { kPassed, kFailed, kTimedOut };

// work returns true when it went as it should. It runs in a fork: what it
// changes in memory is not seen here.
inline BoundedResult RunBounded(const std::function<bool()>& work, std::chrono::milliseconds limit) {
  const pid_t child = ::fork();
  if (child < 0) return BoundedResult::kFailed;
  if (child == 0) ::_exit(work() ? 0 : 1);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return BoundedResult::kTimedOut;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? BoundedResult::kPassed : BoundedResult::kFailed;
}

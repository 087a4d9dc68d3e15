#include "platform/terminal/exit_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/speaker.h"

namespace platform::terminal {
namespace {

constexpr std::array<int, 4> kQuitSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};

volatile sig_atomic_t armed = 0;
volatile sig_atomic_t pendingSignal = 0;
volatile sig_atomic_t suspendAsked = 0;
bool suspendWatched = false;
int terminalFd = -1;
termios originalModes{};
RestoreFunction restoreNormally = nullptr;
EmergencySave emergencySave = nullptr;
bool atexitRegistered = false;
// Which quit signals have our handler (an ignored one keeps being ignored).
std::array<bool, kQuitSignals.size()> handled{};
// The self-pipe: the handler writes a byte, the backend's waits poll the
// read end. Made once and kept; only a Ctrl-Z that has been acted on empties
// it, since the program ends once a quit signal's byte is in it.
std::array<int, 2> wakePipe = {-1, -1};

// Restore bytes, swapped in by the main thread only while no one reads them
// (the length goes to 0 first).
std::array<char, 512> restoreBytes{};
volatile sig_atomic_t restoreLength = 0;

// A stack for the crash handler, so that a stack overflow can still restore.
alignas(16) std::array<char, 64 * 1024> crashStack{};

bool SavesFirst(int sig) { return sig == SIGTERM || sig == SIGHUP; }

sigset_t QuitSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kQuitSignals) sigaddset(&set, sig);
  return set;
}

void WriteAllFromAnyContext(int fd, const char* bytes, size_t left) {
  while (left > 0) {
    const ssize_t n = ::write(fd, bytes, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes += n;
    left -= static_cast<size_t>(n);
  }
}

// Async-signal-safe: only write, tcsetattr and ioctl.
void RestoreFromHandler() {
  Speaker::SilenceFromSignal();
  if (!armed) return;
  armed = 0;
  WriteAllFromAnyContext(terminalFd, restoreBytes.data(), static_cast<size_t>(restoreLength));
  ::tcsetattr(terminalFd, TCSANOW, &originalModes);
}

// Async-signal-safe: the signal's default action, even from its handler.
void RaiseWithDefaultAction(int sig) {
  ::signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
}

[[noreturn]] void DieBy(int sig) {
  RaiseWithDefaultAction(sig);
  ::_exit(128 + sig);
}

void WakeWaits() {
  if (wakePipe[1] >= 0) {
    const char byte = 1;
    (void)!::write(wakePipe[1], &byte, 1);  // a full pipe is awake already
  }
}

// Only notes the signal and wakes the waits: the main thread does the rest.
void OnQuitSignal(int sig) {
  const int savedErrno = errno;
  // A save asked for wins over a plain quit noted before it.
  if (pendingSignal == 0 || (SavesFirst(sig) && !SavesFirst(pendingSignal))) pendingSignal = sig;
  WakeWaits();
  errno = savedErrno;
}

void OnSuspendSignal(int) {
  const int savedErrno = errno;
  suspendAsked = 1;
  WakeWaits();
  errno = savedErrno;
}

void OnCrash(int sig) {
  RestoreFromHandler();
  DieBy(sig);
}

void OnExit() { RestoreAndDisarm(true); }

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  action.sa_mask = QuitSignalSet();
  ::sigaction(sig, &action, nullptr);
}

void EmptyWakePipe() {
  char bytes[64];
  while (wakePipe[0] >= 0 && ::read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

// Made once; armed again, the guard starts with an empty pipe.
void MakeWakePipe() {
  if (wakePipe[0] >= 0) {
    EmptyWakePipe();
    return;
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the waits then end on their own time
  wakePipe = {fds[0], fds[1]};
}

}  // namespace

void ArmExitGuard(int ttyFd, const termios& original, RestoreFunction restore) {
  terminalFd = ttyFd;
  originalModes = original;
  restoreNormally = restore;
  pendingSignal = 0;
  MakeWakePipe();
  armed = 1;
  if (!atexitRegistered) {
    atexitRegistered = true;
    std::atexit(OnExit);
  }
  stack_t stack{};
  stack.ss_sp = crashStack.data();
  stack.ss_size = crashStack.size();
  ::sigaltstack(&stack, nullptr);
  for (size_t i = 0; i < kQuitSignals.size(); ++i) {
    // A signal the program was started to ignore (nohup, a background job)
    // stays ignored.
    struct sigaction before {};
    ::sigaction(kQuitSignals[i], nullptr, &before);
    handled[i] = before.sa_handler != SIG_IGN;
    if (handled[i]) Install(kQuitSignals[i], OnQuitSignal, SA_RESTART);
  }
  for (int sig : kCrashSignals) Install(sig, OnCrash, SA_ONSTACK | SA_RESETHAND);
}

void WatchSuspend() {
  if (suspendWatched) return;
  struct sigaction before {};
  ::sigaction(SIGTSTP, nullptr, &before);
  if (before.sa_handler == SIG_IGN) return;
  Install(SIGTSTP, OnSuspendSignal, SA_RESTART);
  suspendWatched = true;
}

bool TakeSuspendRequest() {
  if (suspendAsked == 0) return false;
  suspendAsked = 0;
  // A quit signal's byte must stay for the waits; the check comes after
  // the pipe is empty, so one that comes meanwhile is still seen.
  EmptyWakePipe();
  if (pendingSignal != 0) WakeWaits();
  return true;
}

void StopForSuspend() {
  // Stopped by the default action of the same signal, then ours again.
  RaiseWithDefaultAction(SIGTSTP);
  Install(SIGTSTP, OnSuspendSignal, SA_RESTART);
}

void RestoreAndDisarm(bool lastPicture) {
  if (!armed) return;
  RestoreFunction restore = restoreNormally;
  if (restore != nullptr) restore(lastPicture);
  armed = 0;
  for (size_t i = 0; i < kQuitSignals.size(); ++i) {
    if (handled[i]) ::signal(kQuitSignals[i], SIG_DFL);
    handled[i] = false;
  }
  for (int sig : kCrashSignals) ::signal(sig, SIG_DFL);
  UnwatchSuspend();
}

void UnwatchSuspend() {
  if (suspendWatched) ::signal(SIGTSTP, SIG_DFL);
  suspendWatched = false;
  suspendAsked = 0;
}

bool ExitGuardArmed() { return armed != 0; }

void SetEmergencySaveHook(EmergencySave save) { emergencySave = save; }

void SetSignalRestoreBytes(std::string_view bytes) {
  restoreLength = 0;
  const size_t n = bytes.size() < restoreBytes.size() ? bytes.size() : restoreBytes.size();
  std::memcpy(restoreBytes.data(), bytes.data(), n);
  restoreLength = static_cast<sig_atomic_t>(n);
}

std::string_view SignalRestoreBytes() {
  return {restoreBytes.data(), static_cast<size_t>(restoreLength)};
}

bool QuitSignalPending() { return pendingSignal != 0; }

int SignalWakeFd() { return wakePipe[0]; }

void HandlePendingSignal() {
  const int sig = pendingSignal;
  if (sig != 0) EndAsOnSignal(sig);
}

void EndAsOnSignal(int sig) {
  // From here on more signals only stay pending: nothing cuts the save.
  BlockQuitSignals();
  std::string failure;
  if (SavesFirst(sig)) {
    const EmergencySave save = emergencySave;
    emergencySave = nullptr;
    if (save != nullptr) failure = save();
  }
  if (armed && restoreNormally != nullptr) restoreNormally(false);
  armed = 0;
  if (!failure.empty()) {
    failure += '\n';
    WriteAllFromAnyContext(STDERR_FILENO, failure.data(), failure.size());
  }
  DieBy(sig);
}

void BlockQuitSignals() {
  const sigset_t set = QuitSignalSet();
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
}

BlockingWait::BlockingWait() { HandlePendingSignal(); }

}  // namespace platform::terminal

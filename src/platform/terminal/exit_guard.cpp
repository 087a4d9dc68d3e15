#include "platform/terminal/exit_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/terminal/speaker.h"

namespace platform::terminal {
namespace {

// Signals whose default action ends the program and that come from outside
// (a user, the shell, a timer or a limit); the real-time signals join them.
// SIGPIPE and SIGXFSZ are not here: the program ignores them, so that a
// write fails with an error instead.
constexpr int kQuitSignalList[] = {
    SIGINT,    SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Signals of a fault in the program itself: nothing in it can be trusted
// any more, so nothing is saved.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGTRAP, SIGSYS};

volatile sig_atomic_t armed = 0;
volatile sig_atomic_t pendingSignal = 0;
volatile sig_atomic_t suspendAsked = 0;
volatile sig_atomic_t continued = 0;
bool suspendWatched = false;
bool continueWatched = false;
int terminalFd = -1;
termios originalModes{};
RestoreFunction restoreNormally = nullptr;
EmergencySave emergencySave = nullptr;
bool atexitRegistered = false;
// Which quit signals have our handler (an ignored one keeps being ignored).
std::array<bool, NSIG> handled{};
// The self-pipe: a handler writes a byte, the backend's waits poll the read
// end and empty it. Made once and kept.
std::array<int, 2> wakePipe = {-1, -1};

// Restore bytes, swapped in by the main thread only while no one reads them
// (the length goes to 0 first).
std::array<char, 512> restoreBytes{};
std::atomic<size_t> restoreLength{0};

// A stack for the crash handler, so that a stack overflow can still restore.
alignas(16) std::array<char, 64 * 1024> crashStack{};

// The watchdog: a thread that takes no signal and sleeps until the first
// quit signal, then gives the main thread kQuitGraceMs to end the program.
// A thread rather than a timer signal, because the main thread may be the
// one that is stuck, with the quit signals blocked, and because SIGALRM is a
// quit signal of its own.
sem_t watchdogStart;
bool watchdogMade = false;
// The signal the program ends by, from the first quit signal on.
std::atomic<int> endingSignal{0};
// The main thread is in the emergency save, which the watchdog does not cut.
std::atomic<bool> saving{false};

sigset_t MakeQuitSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kQuitSignalList) sigaddset(&set, sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&set, sig);
  return set;
}

const sigset_t& QuitSignalSet() {
  static const sigset_t set = MakeQuitSignalSet();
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

// Only as far as the terminal takes bytes without waiting: one that does
// not read must not hold the end back. A byte at a time, since room for one
// is all that poll promises. Async-signal-safe.
void WriteWhileTaken(int fd, const char* bytes, size_t left) {
  while (left > 0) {
    pollfd out{fd, POLLOUT, 0};
    if (::poll(&out, 1, 0) != 1 || (out.revents & POLLOUT) == 0) return;
    const ssize_t n = ::write(fd, bytes, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    ++bytes;
    --left;
  }
}

// Async-signal-safe: only ioctl, poll, write and tcsetattr.
void RestoreWithSafeCalls() {
  Speaker::SilenceFromSignal();
  WriteWhileTaken(terminalFd, restoreBytes.data(), restoreLength.load());
  SetTerminalModes(terminalFd, originalModes, TCSANOW);
}

void RestoreFromHandler() {
  if (armed == 0) {
    Speaker::SilenceFromSignal();
    return;
  }
  armed = 0;
  RestoreWithSafeCalls();
}

// Async-signal-safe: the signal's default action, even from its handler.
void RaiseWithDefaultAction(int sig) {
  ::signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
}

[[noreturn]] void DieBy(int sig) {
  RaiseWithDefaultAction(sig);
  ::_exit(128 + sig);
}

// Async-signal-safe; the first call with a quit signal starts the watchdog.
void StartWatchdog(int sig) {
  int none = 0;
  if (watchdogMade && endingSignal.compare_exchange_strong(none, sig)) ::sem_post(&watchdogStart);
}

void SleepMs(int ms) {
  timespec left{ms / 1000, (ms % 1000) * 1000000L};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

void* RunWatchdog(void*) {
  while (::sem_wait(&watchdogStart) != 0) {
  }
  SleepMs(kQuitGraceMs);
  if (saving.load()) {
    for (int waited = 0; saving.load() && waited < kSaveGraceMs; waited += 100) SleepMs(100);
    // The restore after a long save has its own grace.
    SleepMs(kQuitGraceMs);
  }
  // The main thread may be stuck anywhere, holding any lock: only
  // async-signal-safe calls from here on.
  RestoreWithSafeCalls();
  DieBy(endingSignal.load());
}

void MakeWatchdog() {
  if (watchdogMade || ::sem_init(&watchdogStart, 0, 0) != 0) return;
  // Every signal goes to the main thread.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  watchdogMade = ::pthread_create(&thread, &attributes, RunWatchdog, nullptr) == 0;
  pthread_attr_destroy(&attributes);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// Only notes the signal and wakes the waits: the main thread does the rest.
void OnQuitSignal(int sig) {
  const int savedErrno = errno;
  if (pendingSignal == 0) pendingSignal = sig;
  StartWatchdog(sig);
  WakeWaits();
  errno = savedErrno;
}

void OnSuspendSignal(int) {
  const int savedErrno = errno;
  suspendAsked = 1;
  WakeWaits();
  errno = savedErrno;
}

void OnContinueSignal(int) {
  const int savedErrno = errno;
  continued = 1;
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
  MakeWatchdog();
  armed = 1;
  if (!atexitRegistered) {
    atexitRegistered = true;
    std::atexit(OnExit);
  }
  stack_t stack{};
  stack.ss_sp = crashStack.data();
  stack.ss_size = crashStack.size();
  ::sigaltstack(&stack, nullptr);
  const sigset_t& quitSignals = QuitSignalSet();
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!sigismember(&quitSignals, sig)) continue;
    // A signal the program was started to ignore (nohup, a background job)
    // stays ignored.
    struct sigaction before {};
    ::sigaction(sig, nullptr, &before);
    handled[sig] = before.sa_handler != SIG_IGN;
    // No SA_RESTART: a write that a terminal does not take ends with EINTR,
    // so that the main thread can get on to the save.
    if (handled[sig]) Install(sig, OnQuitSignal, 0);
  }
  for (int sig : kCrashSignals) Install(sig, OnCrash, SA_ONSTACK | SA_RESETHAND);
}

void WatchSuspend() {
  if (!continueWatched) {
    Install(SIGCONT, OnContinueSignal, SA_RESTART);
    continueWatched = true;
  }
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
  return true;
}

bool TakeContinueNotice() {
  if (continued == 0) return false;
  continued = 0;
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
  for (int sig = 1; sig < NSIG; ++sig) {
    if (handled[sig]) ::signal(sig, SIG_DFL);
    handled[sig] = false;
  }
  for (int sig : kCrashSignals) ::signal(sig, SIG_DFL);
  UnwatchSuspend();
}

void UnwatchSuspend() {
  if (suspendWatched) ::signal(SIGTSTP, SIG_DFL);
  if (continueWatched) ::signal(SIGCONT, SIG_DFL);
  suspendWatched = false;
  continueWatched = false;
  suspendAsked = 0;
  continued = 0;
}

bool ExitGuardArmed() { return armed != 0; }

void SetEmergencySaveHook(EmergencySave save) { emergencySave = save; }

void SetSignalRestoreBytes(std::string_view bytes) {
  restoreLength = 0;
  const size_t n = bytes.size() < restoreBytes.size() ? bytes.size() : restoreBytes.size();
  std::memcpy(restoreBytes.data(), bytes.data(), n);
  restoreLength = n;
}

std::string_view SignalRestoreBytes() { return {restoreBytes.data(), restoreLength.load()}; }

bool QuitSignalPending() { return pendingSignal != 0; }

int SignalWakeFd() { return wakePipe[0]; }

void WakeWaits() {
  if (wakePipe[1] >= 0) {
    const char byte = 1;
    (void)!::write(wakePipe[1], &byte, 1);  // a full pipe is awake already
  }
}

void EmptyWakePipe() {
  char bytes[64];
  while (wakePipe[0] >= 0 && ::read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

void HandlePendingSignal() {
  const int sig = pendingSignal;
  if (sig != 0) EndAsOnSignal(sig);
}

void EndAsOnSignal(int sig) {
  // From here on more signals only stay pending: nothing cuts the save.
  BlockQuitSignals();
  // Taken: the terminal's restore below writes in full again.
  pendingSignal = 0;
  StartWatchdog(sig);
  std::string failure;
  if (const EmergencySave save = std::exchange(emergencySave, nullptr)) {
    saving = true;
    failure = save();
    saving = false;
  }
  // A program ended in the background puts the terminal back all the same,
  // instead of stopping again (SIGTTOU) with the end undone.
  sigset_t backgroundStop;
  sigemptyset(&backgroundStop);
  sigaddset(&backgroundStop, SIGTTOU);
  ::pthread_sigmask(SIG_BLOCK, &backgroundStop, nullptr);
  if (armed && restoreNormally != nullptr) restoreNormally(false);
  armed = 0;
  if (!failure.empty()) {
    failure += '\n';
    WriteAllFromAnyContext(STDERR_FILENO, failure.data(), failure.size());
  }
  DieBy(sig);
}

void BlockQuitSignals() { ::pthread_sigmask(SIG_BLOCK, &QuitSignalSet(), nullptr); }

bool SetTerminalModes(int fd, const termios& modes, int when) {
  while (::tcsetattr(fd, when, &modes) != 0) {
    // In the background every try stops the program again (SIGTTOU): a quit
    // signal that cut one short is acted on instead.
    if (errno != EINTR || pendingSignal != 0) return false;
  }
  return true;
}

BlockingWait::BlockingWait() { HandlePendingSignal(); }

}  // namespace platform::terminal

#include "platform/terminal/exit_guard.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/speaker.h"

namespace platform::terminal {
namespace {

constexpr std::array<int, 4> kQuitSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};
// How long a busy program has to reach the backend after a quit signal.
constexpr unsigned kGraceSeconds = 2;

volatile sig_atomic_t armed = 0;
volatile sig_atomic_t inWait = 0;
volatile sig_atomic_t pendingSignal = 0;
int terminalFd = -1;
termios originalModes{};
RestoreFunction restoreNormally = nullptr;
std::atomic<void (*)()> emergencySave{nullptr};
bool atexitRegistered = false;
// Which quit signals have our handler (an ignored one keeps being ignored).
std::array<bool, kQuitSignals.size()> handled{};

// Restore bytes, swapped in by the main thread only while no one reads them
// (the length goes to 0 first).
std::array<char, 512> restoreBytes{};
volatile sig_atomic_t restoreLength = 0;

// A stack for the crash handler, so that a stack overflow can still restore.
alignas(16) std::array<char, 64 * 1024> crashStack{};

void RunEmergencySave(int sig) {
  if (sig != SIGTERM && sig != SIGHUP) return;
  void (*save)() = emergencySave.exchange(nullptr);
  if (save != nullptr) save();
}

// Async-signal-safe: only write, tcsetattr and ioctl.
void RestoreFromHandler() {
  Speaker::SilenceFromSignal();
  if (!armed) return;
  armed = 0;
  const char* bytes = restoreBytes.data();
  size_t left = static_cast<size_t>(restoreLength);
  while (left > 0) {
    const ssize_t n = ::write(terminalFd, bytes, left);
    if (n <= 0) break;
    bytes += n;
    left -= static_cast<size_t>(n);
  }
  ::tcsetattr(terminalFd, TCSANOW, &originalModes);
}

[[noreturn]] void DieBy(int sig) {
  ::signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

[[noreturn]] void FinishInHandler(int sig) {
  RunEmergencySave(sig);
  RestoreFromHandler();
  DieBy(sig);
}

void OnQuitSignal(int sig) {
  // Parked in a wait, nothing of ours is half done; asked twice, the user
  // insists.
  if (inWait || pendingSignal != 0) FinishInHandler(sig);
  pendingSignal = sig;
  ::alarm(kGraceSeconds);
}

void OnGraceOver(int) {
  const int sig = pendingSignal;
  if (sig != 0) FinishInHandler(sig);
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
  sigemptyset(&action.sa_mask);
  // Nothing else of ours runs while one of them does.
  for (int other : kQuitSignals) sigaddset(&action.sa_mask, other);
  sigaddset(&action.sa_mask, SIGALRM);
  ::sigaction(sig, &action, nullptr);
}

}  // namespace

void ArmExitGuard(int ttyFd, const termios& original, RestoreFunction restore) {
  terminalFd = ttyFd;
  originalModes = original;
  restoreNormally = restore;
  pendingSignal = 0;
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
  Install(SIGALRM, OnGraceOver, SA_RESTART);
  for (int sig : kCrashSignals) Install(sig, OnCrash, SA_ONSTACK | SA_RESETHAND);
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
  ::alarm(0);
  ::signal(SIGALRM, SIG_DFL);
}

bool ExitGuardArmed() { return armed != 0; }

void SetEmergencySaveHook(void (*save)()) { emergencySave.store(save); }

void SetSignalRestoreBytes(std::string_view bytes) {
  restoreLength = 0;
  const size_t n = bytes.size() < restoreBytes.size() ? bytes.size() : restoreBytes.size();
  std::memcpy(restoreBytes.data(), bytes.data(), n);
  restoreLength = static_cast<sig_atomic_t>(n);
}

void HandlePendingSignal() {
  const int sig = pendingSignal;
  if (sig != 0) EndAsOnSignal(sig);
}

void EndAsOnSignal(int sig) {
  ::alarm(0);
  RunEmergencySave(sig);
  if (armed && restoreNormally != nullptr) restoreNormally(false);
  armed = 0;
  DieBy(sig);
}

BlockingWait::BlockingWait() {
  inWait = 1;
  // A signal noted just before the wait began is handled now, not after it.
  HandlePendingSignal();
}

BlockingWait::~BlockingWait() { inWait = 0; }

}  // namespace platform::terminal

// Puts the terminal back on every way out of the program: a normal exit,
// exit() from anywhere, a quit signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and
// a crash (SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL). On SIGTERM and SIGHUP
// the emergency save runs first.
//
// A quit signal that comes while the program is parked in one of the
// backend's waits is handled at once. One that comes while the program is
// busy is only noted, and handled at the backend's next call, outside the
// handler; if that call does not come within a grace time (or the signal
// comes again), the handler does the work itself. A crash is handled in the
// handler with async-signal-safe calls only.
#pragma once

#include <termios.h>

#include <string_view>

namespace platform::terminal {

// How the terminal is put back outside a signal handler; lastPicture says
// whether the screen may be brought up to date first.
using RestoreFunction = void (*)(bool lastPicture);

// Installs the handlers. ttyFd and original are what a signal handler writes
// and resets: the terminal and its modes from before the program started.
void ArmExitGuard(int ttyFd, const termios& original, RestoreFunction restore);
// Puts the terminal back (once) and the signal handlers to their defaults.
void RestoreAndDisarm(bool lastPicture);
bool ExitGuardArmed();

void SetEmergencySaveHook(void (*save)());

// The bytes that put the terminal's screen back in a signal handler (colours,
// cursor, keypad mode, cursor below the picture).
void SetSignalRestoreBytes(std::string_view bytes);

// Acts on a quit signal that came while the program was busy.
void HandlePendingSignal();
// Ends the program as that quit signal would, outside a signal handler
// (emergency save first for SIGTERM and SIGHUP), even if it is ignored.
[[noreturn]] void EndAsOnSignal(int sig);

// Marks a blocking wait of the backend (poll, sleep): a quit signal may be
// handled at once while one lasts.
class BlockingWait {
 public:
  BlockingWait();
  ~BlockingWait();
  BlockingWait(const BlockingWait&) = delete;
  BlockingWait& operator=(const BlockingWait&) = delete;
};

}  // namespace platform::terminal

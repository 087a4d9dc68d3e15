// Puts the terminal back on every way out of the program: a normal exit,
// exit() from anywhere, a quit signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and
// a crash (SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL). On SIGTERM and SIGHUP
// the emergency save runs first.
//
// A quit signal's handler only notes the signal and wakes the backend's
// waits through a self-pipe: saving allocates and reads directories, which
// is unsafe in a handler. The main thread acts on it at the backend's next
// call, with every quit signal blocked, so that a second hang-up (a closed
// window sends two) can cut short a wait but never the save. A crash is
// handled in the handler with async-signal-safe calls only.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

namespace platform::terminal {

// How the terminal is put back outside a signal handler; lastPicture says
// whether the screen may be brought up to date first.
using RestoreFunction = void (*)(bool lastPicture);
// The save before the program ends on SIGTERM or SIGHUP: gives an empty
// text when it worked, else a line for standard error, written once the
// terminal is back.
using EmergencySave = std::string (*)();

// Installs the handlers. ttyFd and original are what a signal handler writes
// and resets: the terminal and its modes from before the program started.
void ArmExitGuard(int ttyFd, const termios& original, RestoreFunction restore);
// Puts the terminal back (once) and the signal handlers to their defaults.
void RestoreAndDisarm(bool lastPicture);
bool ExitGuardArmed();

void SetEmergencySaveHook(EmergencySave save);

// The bytes that put the terminal's screen back in a signal handler (colours,
// cursor, keypad mode, cursor below the picture).
void SetSignalRestoreBytes(std::string_view bytes);
std::string_view SignalRestoreBytes();

// Whether a quit signal waits to be acted on.
bool QuitSignalPending();
// Becomes readable when a quit signal comes: a blocking wait of the backend
// polls it beside its own descriptors. -1 before the guard is armed.
int SignalWakeFd();
// Acts on a quit signal that has come: ends the program as it would.
void HandlePendingSignal();
// Ends the program as that quit signal would, outside a signal handler
// (emergency save first for SIGTERM and SIGHUP), even if it is ignored.
[[noreturn]] void EndAsOnSignal(int sig);
// Holds every quit signal back from here to the end of the process: for the
// last save after the terminal is put back.
void BlockQuitSignals();

// Ctrl-Z (SIGTSTP) is taken like a quit signal: noted, and acted on by the
// backend on the main thread. Installed before curses starts, so that curses
// leaves it alone; a program started with it ignored keeps ignoring it.
void WatchSuspend();
// Whether Ctrl-Z came since the last call; empties the wake pipe unless a
// quit signal waits in it too.
bool TakeSuspendRequest();
// Gives Ctrl-Z its default action back (the terminal could not be taken).
void UnwatchSuspend();
// Stops the process as Ctrl-Z would; returns once it goes on.
void StopForSuspend();

// Marks a blocking wait of the backend: a quit signal that came before it
// begins is acted on at once. The wait itself must poll SignalWakeFd.
class BlockingWait {
 public:
  BlockingWait();
  ~BlockingWait() = default;
  BlockingWait(const BlockingWait&) = delete;
  BlockingWait& operator=(const BlockingWait&) = delete;
};

}  // namespace platform::terminal

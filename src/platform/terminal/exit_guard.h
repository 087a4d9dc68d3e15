// Puts the terminal back on every way out of the program: a normal exit,
// exit() from anywhere, a quit signal and a crash (SIGSEGV, SIGBUS, SIGFPE,
// SIGABRT, SIGILL, SIGTRAP, SIGSYS). A quit signal is any other signal whose
// default action ends the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1,
// SIGALRM, SIGXCPU, the real-time signals, ...): the emergency save runs
// first, then the program ends by that signal.
//
// A quit signal's handler only notes the signal and wakes the backend's
// waits through a self-pipe: saving allocates and reads directories, which
// is unsafe in a handler. The main thread acts on it at the backend's next
// call, with every quit signal blocked, so that a second hang-up (a closed
// window sends two) can cut short a wait but never the save. The handler
// does not restart an interrupted write, so a terminal that does not read
// cannot hold the save back. Should the main thread still not have ended the
// program a few seconds later, a watchdog thread puts the terminal back and
// ends it. A crash is handled in the handler with async-signal-safe calls
// only.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

namespace platform::terminal {

// How long the main thread has to end the program after a quit signal
// before the watchdog does it.
inline constexpr int kQuitGraceMs = 3000;
// How long the watchdog waits on for an emergency save still running; the
// restore after it has kQuitGraceMs again.
inline constexpr int kSaveGraceMs = 30000;

// How the terminal is put back outside a signal handler; lastPicture says
// whether the screen may be brought up to date first.
using RestoreFunction = void (*)(bool lastPicture);
// The save before the program ends on a quit signal: gives an empty text
// when it worked, else a line for standard error, written once the terminal
// is back.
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
// Becomes readable when a signal that the game takes comes: a blocking wait
// of the backend polls it beside its own descriptors. -1 before the guard is
// armed.
int SignalWakeFd();
// Makes SignalWakeFd readable; async-signal-safe, for the handlers of the
// signals the backend takes itself (a new window size).
void WakeWaits();
// Empties the wake pipe. A wait that woke on it calls this first and then
// looks at every signal's note, so that one that comes meanwhile wakes the
// next wait.
void EmptyWakePipe();
// Acts on a quit signal that has come: ends the program as it would.
void HandlePendingSignal();
// Ends the program as that quit signal would, outside a signal handler
// (emergency save first), even if it is ignored.
[[noreturn]] void EndAsOnSignal(int sig);
// Holds every quit signal back from here to the end of the process: for the
// last save after the terminal is put back.
void BlockQuitSignals();

// Ctrl-Z (SIGTSTP) is taken like a quit signal: noted, and acted on by the
// backend on the main thread. Installed before curses starts, so that curses
// leaves it alone; a program started with it ignored keeps ignoring it.
// SIGCONT is noted as well: however the program was stopped, the shell may
// have changed the terminal's modes and screen meanwhile.
void WatchSuspend();
// Whether Ctrl-Z came since the last call.
bool TakeSuspendRequest();
// Whether the program went on after a stop (SIGCONT) since the last call.
bool TakeContinueNotice();
// Gives Ctrl-Z and SIGCONT their default actions back (the terminal could
// not be taken).
void UnwatchSuspend();
// Stops the process as Ctrl-Z would; returns once it goes on.
void StopForSuspend();

// tcsetattr, tried again when a signal other than a quit signal cuts it
// short. Async-signal-safe.
bool SetTerminalModes(int fd, const termios& modes, int when);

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

// The ways out of the program, each in a child process (death tests, and a
// pseudo-terminal where the child must be stuck). The terminal is played by
// standard error: the restore bytes, the normal restore and the emergency
// save all write their marks there.
#include "platform/terminal/exit_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "terminal_unit/terminal_child.h"

namespace platform::terminal {
namespace {

void RestoreNormally(bool lastPicture) { Mark(lastPicture ? "<restored, last picture>" : "<restored>"); }
std::string Save() {
  Mark("<saved>");
  return {};
}
// A save that must not run: it would end the child with status 42.
std::string ForbiddenSave() { _exit(42); }

void Arm(EmergencySave save) {
  termios modes{};
  (void)tcgetattr(STDERR_FILENO, &modes);  // a pipe in a death test: left empty
  ArmExitGuard(STDERR_FILENO, modes, RestoreNormally);
  SetSignalRestoreBytes("<restore bytes>");
  SetEmergencySaveHook(save);
}

// A save while every quit signal comes once more.
std::string SaveUnderFire() {
  Mark("<saving>");
  for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) kill(getpid(), sig);
  Mark("<saved>");
  return {};
}

std::string FailingSave() { return "tavrion: not saved"; }

bool WokenWithin(int ms) {
  pollfd wake{SignalWakeFd(), POLLIN, 0};
  return wake.fd >= 0 && poll(&wake, 1, ms) == 1;
}

using testing::ExitedWithCode;
using testing::KilledBySignal;

// The handler only notes the signal and wakes a wait through the pipe; the
// save and the restore run afterwards, outside it.
TEST(ExitGuardDeathTest, TerminateWakesAWaitThenSavesAndRestores) {
  EXPECT_EXIT(
      {
        Arm(Save);
        raise(SIGTERM);
        Mark(QuitSignalPending() ? "<noted>" : "<not noted>");
        Mark(WokenWithin(3000) ? "<woken>" : "<slept>");
        HandlePendingSignal();
        Mark("<not reached>");
      },
      KilledBySignal(SIGTERM), "^<noted><woken><saved><restored>$");
}

TEST(ExitGuardDeathTest, HangUpWhileBusyIsHandledAtTheNextBackendCall) {
  EXPECT_EXIT(
      {
        Arm(Save);
        raise(SIGHUP);
        Mark("<went on>");
        HandlePendingSignal();
        Mark("<not reached>");
      },
      KilledBySignal(SIGHUP), "^<went on><saved><restored>$");
}

TEST(ExitGuardDeathTest, PendingSignalIsHandledWhenAWaitBegins) {
  EXPECT_EXIT(
      {
        Arm(Save);
        raise(SIGTERM);
        BlockingWait wait;
        Mark("<not reached>");
      },
      KilledBySignal(SIGTERM), "^<saved><restored>$");
}

// Signals whose default action dumps a core end the test's children too.
void NoCoreFiles() {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

// Ctrl-C, Ctrl-\ and every other signal that would end the program from
// outside end it as a hang-up does: saved, terminal back, and ended by that
// very signal (so that the shell shows 130 after Ctrl-C).
TEST(ExitGuardDeathTest, EveryQuitSignalSavesRestoresAndEndsByItself) {
  const int signals[] = {SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM,  SIGVTALRM,    SIGPROF,
                         SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMIN + 3, SIGRTMAX};
  for (int sig : signals) {
    EXPECT_EXIT(
        {
          NoCoreFiles();
          Arm(Save);
          raise(sig);
          HandlePendingSignal();
        },
        KilledBySignal(sig), "^<saved><restored>$")
        << strsignal(sig);
  }
}

// A closed terminal window sends a hang-up twice, and more may follow:
// none of them cuts the save short, and the first one ends the program.
TEST(ExitGuardDeathTest, MoreSignalsNeitherEndABusyProgramNorCutTheSave) {
  EXPECT_EXIT(
      {
        Arm(SaveUnderFire);
        raise(SIGHUP);
        Mark("<busy>");
        raise(SIGHUP);
        raise(SIGINT);
        Mark("<still busy>");
        HandlePendingSignal();
        Mark("<not reached>");
      },
      KilledBySignal(SIGHUP), "^<busy><still busy><saving><saved><restored>$");
}

TEST(ExitGuardDeathTest, AFailedSaveIsToldOnceTheTerminalIsBack) {
  EXPECT_EXIT(
      {
        Arm(FailingSave);
        raise(SIGTERM);
        HandlePendingSignal();
      },
      KilledBySignal(SIGTERM), "^<restored>tavrion: not saved\n$");
}

TEST(ExitGuardDeathTest, TheLastSaveIsNotCutWhenQuitSignalsAreBlocked) {
  EXPECT_EXIT(
      {
        Arm(ForbiddenSave);
        RestoreAndDisarm(false);
        BlockQuitSignals();
        raise(SIGHUP);
        raise(SIGTERM);
        Mark("<last save>");
        _exit(0);
      },
      ExitedWithCode(0), "^<restored><last save>$");
}

TEST(ExitGuardDeathTest, CrashRestoresWithoutSavingAndStillCrashes) {
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGTRAP, SIGSYS}) {
    EXPECT_EXIT(
        {
          NoCoreFiles();
          Arm(ForbiddenSave);
          raise(sig);
        },
        KilledBySignal(sig), "^<restore bytes>$")
        << strsignal(sig);
  }
}

TEST(ExitGuardDeathTest, ExitFromAnywhereRestoresWithTheLastPicture) {
  EXPECT_EXIT(
      {
        Arm(ForbiddenSave);
        std::exit(5);
      },
      ExitedWithCode(5), "^<restored, last picture>$");
}

TEST(ExitGuardDeathTest, RestoreHappensOnceAndThenSignalsAreOrdinary) {
  EXPECT_EXIT(
      {
        Arm(ForbiddenSave);
        RestoreAndDisarm(true);
        RestoreAndDisarm(true);
        Mark(ExitGuardArmed() ? "<armed>" : "<disarmed>");
        raise(SIGTERM);
      },
      KilledBySignal(SIGTERM), "^<restored, last picture><disarmed>$");
}

TEST(ExitGuardDeathTest, SignalIgnoredAtStartStaysIgnored) {
  for (int sig : {SIGHUP, SIGINT, SIGUSR1}) {
    EXPECT_EXIT(
        {
          signal(sig, SIG_IGN);
          Arm(ForbiddenSave);
          raise(sig);
          HandlePendingSignal();
          Mark("<went on>");
          _exit(7);
        },
        ExitedWithCode(7), "^<went on>$")
        << strsignal(sig);
  }
}

TEST(ExitGuardDeathTest, LostTerminalEndsAsOnHangUpEvenWhenItIsIgnored) {
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        Arm(Save);
        EndAsOnSignal(SIGHUP);
      },
      KilledBySignal(SIGHUP), "^<saved><restored>$");
}

bool WakeFdReadable() {
  pollfd wake{SignalWakeFd(), POLLIN, 0};
  return poll(&wake, 1, 0) > 0;
}

// The wait that wakes empties the pipe; each note is taken once.
TEST(ExitGuardDeathTest, CtrlZAndGoingOnAreNotedWakeTheWaitAndAreTakenOnce) {
  EXPECT_EXIT(
      {
        WatchSuspend();
        Arm(ForbiddenSave);
        raise(SIGTSTP);  // noted, not stopped
        Mark(WakeFdReadable() ? "<awake>" : "<asleep>");
        EmptyWakePipe();
        Mark(WakeFdReadable() ? "<awake>" : "<asleep>");
        Mark(TakeSuspendRequest() ? "<taken>" : "<none>");
        Mark(TakeSuspendRequest() ? "<taken>" : "<none>");
        raise(SIGCONT);
        Mark(WakeFdReadable() ? "<awake>" : "<asleep>");
        Mark(TakeContinueNotice() ? "<went on>" : "<none>");
        Mark(TakeContinueNotice() ? "<went on>" : "<none>");
        _exit(7);
      },
      ExitedWithCode(7), "^<awake><asleep><taken><none><awake><went on><none>$");
}

TEST(ExitGuardDeathTest, CtrlZIgnoredAtStartStaysIgnoredAndUnwatchingGivesItsDefaultBack) {
  EXPECT_EXIT(
      {
        const auto handler = [] {
          struct sigaction now {};
          sigaction(SIGTSTP, nullptr, &now);
          return now.sa_handler;
        };
        signal(SIGTSTP, SIG_IGN);
        WatchSuspend();
        Mark(handler() == SIG_IGN ? "<ignored>" : "<taken over>");
        signal(SIGTSTP, SIG_DFL);
        WatchSuspend();
        Mark(handler() != SIG_DFL ? "<watched>" : "<default>");
        UnwatchSuspend();
        Mark(handler() == SIG_DFL ? "<default>" : "<still watched>");
        _exit(7);
      },
      ExitedWithCode(7), "^<ignored><watched><default>$");
}

// ---- The last resort ----

// A main thread that never comes back to the backend after a quit signal
// (stuck in a loop of its own): the watchdog puts the terminal back and
// ends the program by that signal. Nothing is saved: the save belongs to
// the main thread.
TEST(ExitGuardWatchdogTest, AProgramStuckAfterAQuitSignalIsEndedByItWithTheTerminalBack) {
  const ChildEnd end = RunOnTerminal([] {
    Arm(ForbiddenSave);
    raise(SIGTERM);
    Mark("<stuck>");
    for (;;) pause();
  });
  EXPECT_TRUE(end.KilledBy(SIGTERM)) << "status " << end.status << ", ended " << end.ended;
  EXPECT_EQ(end.Marks(), "<stuck><restore bytes>");
}

// A terminal that takes nothing more: the save comes first, the restore
// then blocks in its write, and the watchdog ends the program without
// waiting on that terminal itself.
int stuckTerminal = -1;
void RestoreIntoStuckTerminal(bool) {
  const std::string bytes(4096, 'x');
  for (;;) (void)!write(stuckTerminal, bytes.data(), bytes.size());
}
TEST(ExitGuardWatchdogTest, ATerminalThatDoesNotReadHoldsNeitherTheSaveNorTheEndBack) {
  const ChildEnd end = RunOnTerminal([] {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK) != 0) _exit(3);
    const std::string bytes(4096, 'x');
    while (write(fds[1], bytes.data(), bytes.size()) > 0) {
    }
    fcntl(fds[1], F_SETFL, 0);  // full, and a write now waits
    stuckTerminal = fds[1];
    ArmExitGuard(stuckTerminal, termios{}, RestoreIntoStuckTerminal);
    SetSignalRestoreBytes("<restore bytes>");
    SetEmergencySaveHook(Save);
    raise(SIGHUP);
    HandlePendingSignal();
  });
  EXPECT_TRUE(end.KilledBy(SIGHUP)) << "status " << end.status << ", ended " << end.ended;
  EXPECT_EQ(end.Marks(), "<saved>");
}

// A save that takes longer than the grace is not cut short.
std::string SlowSave() {
  Mark("<saving>");
  const timespec pause{kQuitGraceMs / 1000 + 1, 0};
  nanosleep(&pause, nullptr);
  Mark("<saved>");
  return {};
}
TEST(ExitGuardWatchdogTest, ASlowSaveIsNotCutShort) {
  const ChildEnd end = RunOnTerminal([] {
    Arm(SlowSave);
    raise(SIGINT);
    HandlePendingSignal();
  });
  EXPECT_TRUE(end.KilledBy(SIGINT)) << "status " << end.status << ", ended " << end.ended;
  EXPECT_EQ(end.Marks(), "<saving><saved><restored>");
}

}  // namespace
}  // namespace platform::terminal

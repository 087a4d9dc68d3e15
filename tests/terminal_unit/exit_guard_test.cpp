// The ways out of the program, each in a child process (death tests). The
// terminal is played by standard error: the restore bytes, the normal
// restore and the emergency save all write their marks there.
#include "platform/terminal/exit_guard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::terminal {
namespace {

void Mark(const char* text) { (void)!write(STDERR_FILENO, text, std::strlen(text)); }

void RestoreNormally(bool lastPicture) { Mark(lastPicture ? "<restored, last picture>" : "<restored>"); }
std::string Save() {
  Mark("<saved>");
  return {};
}
// A save that must not run: it would end the child with status 42.
std::string ForbiddenSave() { _exit(42); }

void Arm(EmergencySave save) {
  ArmExitGuard(STDERR_FILENO, termios{}, RestoreNormally);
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

TEST(ExitGuardDeathTest, InterruptAndQuitRestoreWithoutSaving) {
  for (int sig : {SIGINT, SIGQUIT}) {
    EXPECT_EXIT(
        {
          Arm(ForbiddenSave);
          raise(sig);
          HandlePendingSignal();
        },
        KilledBySignal(sig), "^<restored>$")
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
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
    EXPECT_EXIT(
        {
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
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        Arm(ForbiddenSave);
        raise(SIGHUP);
        HandlePendingSignal();
        Mark("<went on>");
        _exit(7);
      },
      ExitedWithCode(7), "^<went on>$");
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

TEST(ExitGuardDeathTest, CtrlZIsNotedWakesTheWaitAndIsTakenOnce) {
  EXPECT_EXIT(
      {
        WatchSuspend();
        Arm(ForbiddenSave);
        raise(SIGTSTP);  // noted, not stopped
        Mark(WakeFdReadable() ? "<awake>" : "<asleep>");
        Mark(TakeSuspendRequest() ? "<taken>" : "<none>");
        Mark(TakeSuspendRequest() ? "<taken>" : "<none>");
        Mark(WakeFdReadable() ? "<awake>" : "<asleep>");
        // A quit signal that waits keeps the wait awake through a Ctrl-Z.
        raise(SIGTSTP);
        raise(SIGINT);
        (void)TakeSuspendRequest();
        Mark(WakeFdReadable() ? "<awake>" : "<asleep>");
        _exit(7);
      },
      ExitedWithCode(7), "^<awake><taken><none><asleep><awake>$");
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

}  // namespace
}  // namespace platform::terminal

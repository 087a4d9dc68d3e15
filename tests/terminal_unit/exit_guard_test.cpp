// The ways out of the program, each in a child process (death tests). The
// terminal is played by standard error: the restore bytes, the normal
// restore and the emergency save all write their marks there.
#include "platform/terminal/exit_guard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace platform::terminal {
namespace {

void Mark(const char* text) { (void)!write(STDERR_FILENO, text, std::strlen(text)); }

void RestoreNormally(bool lastPicture) { Mark(lastPicture ? "<restored, last picture>" : "<restored>"); }
void Save() { Mark("<saved>"); }
// A save that must not run: it would end the child with status 42.
void ForbiddenSave() { _exit(42); }

void Arm(void (*save)()) {
  ArmExitGuard(STDERR_FILENO, termios{}, RestoreNormally);
  SetSignalRestoreBytes("<restore bytes>");
  SetEmergencySaveHook(save);
}

using testing::ExitedWithCode;
using testing::KilledBySignal;

TEST(ExitGuardDeathTest, TerminateWhileWaitingSavesThenRestoresAtOnce) {
  EXPECT_EXIT(
      {
        Arm(Save);
        BlockingWait wait;
        raise(SIGTERM);
        Mark("<went on>");
      },
      KilledBySignal(SIGTERM), "^<saved><restore bytes>$");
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

TEST(ExitGuardDeathTest, SecondSignalEndsABusyProgramAtOnce) {
  EXPECT_EXIT(
      {
        Arm(Save);
        raise(SIGTERM);
        Mark("<busy>");
        raise(SIGTERM);
        Mark("<not reached>");
      },
      KilledBySignal(SIGTERM), "^<busy><saved><restore bytes>$");
}

TEST(ExitGuardDeathTest, ProgramThatNeverComesBackIsEndedAfterTheGraceTime) {
  EXPECT_EXIT(
      {
        Arm(Save);
        raise(SIGTERM);
        for (;;) pause();  // busy elsewhere, never calling the backend
      },
      KilledBySignal(SIGTERM), "^<saved><restore bytes>$");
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

}  // namespace
}  // namespace platform::terminal

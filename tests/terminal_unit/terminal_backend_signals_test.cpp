// The terminal backend under the signals and modes of a real terminal: each
// case runs the backend in a child process on a pseudo-terminal of its own.
// The child is the leader of an orphaned process group, so the kernel
// skips the stop of a Ctrl-Z; the whole suspend path still runs.
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "platform/screen.h"
#include "platform/terminal/exit_guard.h"
#include "platform/terminal/terminal_backend.h"
#include "terminal_unit/terminal_child.h"

namespace platform::terminal {
namespace {

std::unique_ptr<TerminalBackend> StartOrLeave() {
  std::string error;
  std::unique_ptr<TerminalBackend> backend = TerminalBackend::Start(error);
  if (!backend) {
    Mark("<no start>");
    _exit(3);
  }
  return backend;
}

termios TerminalModes() {
  termios modes{};
  tcgetattr(STDIN_FILENO, &modes);
  return modes;
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

bool WakeFdReadable() {
  pollfd wake{SignalWakeFd(), POLLIN, 0};
  return poll(&wake, 1, 0) > 0;
}

// Sends sig to the main thread (not to the thread that sends it) after ms.
void SignalMainThreadLater(int sig, int ms) {
  const pthread_t mainThread = pthread_self();
  std::thread([mainThread, sig, ms] {
    const timespec pause{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
    pthread_kill(mainThread, sig);
  }).detach();
}

// Ctrl-S and Ctrl-Q are keys while the game runs; the signal keys stay.
TEST(TerminalBackendSignalsTest, FlowControlIsOffWhileTheGameRunsAndBackAfterIt) {
  const ChildEnd end = RunOnTerminal([] {
    const termios before = TerminalModes();
    Mark((before.c_iflag & IXON) != 0 ? "<flow control>" : "<none at start>");
    {
      const std::unique_ptr<TerminalBackend> backend = StartOrLeave();
      const termios during = TerminalModes();
      Mark((during.c_iflag & (IXON | IXOFF)) == 0 ? "<no flow control>" : "<flow control>");
      Mark((during.c_lflag & ISIG) != 0 ? "<signal keys>" : "<no signal keys>");
    }
    Mark(SameModes(before, TerminalModes()) ? "<modes back>" : "<modes differ>");
  });
  EXPECT_TRUE(end.ExitedWith(0)) << end.status;
  EXPECT_EQ(end.Marks(), "<flow control><no flow control><signal keys><modes back>");
}

// Stopped from outside and brought back with fg: meanwhile the shell put the
// terminal into line mode with echo. Going on, the game's modes come back
// and the whole picture is sent again; the wait that woke sleeps again.
TEST(TerminalBackendSignalsTest, GoingOnAfterAStopFromOutsideTakesTheTerminalBack) {
  const ChildEnd end = RunOnTerminal([] {
    const termios lineMode = TerminalModes();
    const std::unique_ptr<TerminalBackend> backend = StartOrLeave();
    backend->WaitForKey(0);
    tcsetattr(STDIN_FILENO, TCSANOW, &lineMode);
    Mark("<shell>");
    raise(SIGCONT);
    backend->WaitForKey(20);
    const termios now = TerminalModes();
    Mark((now.c_lflag & (ICANON | ECHO)) == 0 && (now.c_iflag & IXON) == 0 ? "<game modes>" : "<line mode>");
    Mark(WakeFdReadable() ? "<awake>" : "<asleep>");
  });
  EXPECT_TRUE(end.ExitedWith(0)) << end.status;
  EXPECT_EQ(end.Marks(), "<shell><game modes><asleep>");
  const size_t shell = end.output.find("<shell>");
  ASSERT_NE(shell, std::string::npos);
  EXPECT_NE(end.output.find("\x1b[2J", shell), std::string::npos) << "no whole picture after going on";
}

// A new window size wakes the wait even when it comes before the wait
// begins, and is shown by it; the wait then sleeps again.
TEST(TerminalBackendSignalsTest, ANewWindowSizeWakesTheWaitAndIsShownAtOnce) {
  const ChildEnd end = RunOnTerminal([] {
    const std::unique_ptr<TerminalBackend> backend = StartOrLeave();
    backend->WaitForKey(0);
    winsize small{};
    small.ws_row = 20;
    small.ws_col = 60;
    ioctl(STDIN_FILENO, TIOCSWINSZ, &small);  // the kernel signals the terminal's group: this one
    Mark(WakeFdReadable() ? "<awake>" : "<asleep>");
    // The game's clock stands while the window is too small, and a wait's
    // time with it: the window grows again later, so that the wait ends.
    std::thread([] {
      const timespec pause{0, 200 * 1000000L};
      nanosleep(&pause, nullptr);
      winsize whole{};
      whole.ws_row = 25;
      whole.ws_col = 80;
      ioctl(STDIN_FILENO, TIOCSWINSZ, &whole);
    }).detach();
    backend->WaitForKey(20);
    Mark(WakeFdReadable() ? "<awake>" : "<asleep>");
  });
  EXPECT_TRUE(end.ExitedWith(0)) << end.status;
  EXPECT_EQ(end.Marks(), "<awake><asleep>");
  EXPECT_NE(end.output.find("Please make the window"), std::string::npos);
}

// Ctrl-Z during a delay is taken within the delay, once, and the delay
// then sleeps on instead of waking for the rest of it.
TEST(TerminalBackendSignalsTest, CtrlZDuringADelayIsTakenThere) {
  const ChildEnd end = RunOnTerminal([] {
    const std::unique_ptr<TerminalBackend> backend = StartOrLeave();
    SignalMainThreadLater(SIGTSTP, 100);
    backend->Delay(1000);
    Mark(TakeSuspendRequest() ? "<left for later>" : "<taken>");
    Mark(WakeFdReadable() ? "<awake>" : "<asleep>");
  });
  EXPECT_TRUE(end.ExitedWith(0)) << end.status;
  EXPECT_EQ(end.Marks(), "<taken><asleep>");
}

// A terminal that takes nothing more (its output held): a quit signal cuts
// the update short, the save comes before any further write, and the
// watchdog ends the program when the terminal still takes nothing. The save
// tells its mark through a pipe of its own, as the terminal takes none.
int saveMarks = -1;
std::string SaveThroughPipe() {
  (void)!write(saveMarks, "<saved>", 7);
  return {};
}
TEST(TerminalBackendSignalsTest, ATerminalThatDoesNotReadCannotHoldTheSaveBack) {
  int marks[2];
  ASSERT_EQ(pipe(marks), 0);
  saveMarks = marks[1];
  const ChildEnd end = RunOnTerminal([] {
    const std::unique_ptr<TerminalBackend> backend = StartOrLeave();
    TerminalBackend::SetEmergencySave(SaveThroughPipe);
    backend->WaitForKey(0);
    tcflow(STDOUT_FILENO, TCOOFF);
    SignalMainThreadLater(SIGTERM, 200);
    Screen& screen = TheScreen();
    for (int round = 0;; ++round) {
      for (int row = 1; row <= kRows; ++row) {
        screen.GotoXY(1, row);
        for (int column = 1; column <= kColumns; ++column) {
          screen.PutChar(static_cast<uint8_t>('a' + (round + row + column) % 26));
        }
      }
      backend->Present();
    }
  });
  close(marks[1]);
  std::string saved;
  ReadAvailable(marks[0], saved, 0);
  close(marks[0]);
  EXPECT_TRUE(end.KilledBy(SIGTERM)) << "status " << end.status << ", ended " << end.ended;
  EXPECT_EQ(saved, "<saved>");
}

}  // namespace
}  // namespace platform::terminal

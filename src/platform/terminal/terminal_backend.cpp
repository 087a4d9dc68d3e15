#include "platform/terminal/terminal_backend.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/terminal/curses_include.h"
#include "platform/terminal/exit_guard.h"
#include "platform/terminal/key_decoding.h"
#include "platform/terminal/terminfo_strings.h"

namespace platform {
namespace {

// Keys typed ahead (or pasted) beyond this wait in the terminal.
constexpr size_t kMaxQueuedKeyBytes = 4096;
// Input that keeps being ready but gives nothing means the terminal is gone.
constexpr int kMaxEmptyReads = 100;

// While the game's clock stands, a wait looks at the window this often.
constexpr int kPausedLookMs = 1000;

constexpr const char* kSizeMessage = "Please make the window at least 80 x 25";

TerminalBackend* instance = nullptr;
termios originalModes{};
// The modes the game runs in, given back to the terminal after every stop.
termios gameModes{};
bool gameModesSet = false;

int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

int64_t WallClockMs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Only the character type follows the user: numbers and the rest keep the
// C conventions the game's texts are written for.
bool UseUtf8Locale() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && LocaleIsUtf8()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr && LocaleIsUtf8()) return true;
  }
  return false;
}

// Gives way to a quit signal that waits: the save comes before the rest of
// an update to a terminal that does not read.
void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size() && !terminal::QuitSignalPending()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// The picture must stay in the terminal after the program ends, so the
// alternate screen is not used. newterm has already queued the switch to it
// in curses' own output buffer (putp would go around that buffer, out of
// order), so send that out, switch back directly, and blank both strings so
// that no later refresh, suspend or endwin switches again. The next refresh
// then paints the main screen from scratch.
void KeepMainScreen(int ttyFd) {
  using namespace terminal;
  if (!HasTerminfoString("smcup") && !HasTerminfoString("rmcup")) return;
  doupdate();
  WriteAll(ttyFd, TerminfoString("rmcup"));
  BlankTerminfoString("smcup");
  BlankTerminfoString("rmcup");
  clearok(curscr, TRUE);
}

// curses draws only the size message (the painter sends the game's
// pictures). Until the program has once come back from endwin, curses takes
// it for a low-level terminfo user and flushes its output after every cursor
// move, so the message would reach the terminal as one write per jump. One
// round trip through endwin at start, before anything is drawn, ends that
// state.
void LeaveCursesStartState() {
  endwin();
  doupdate();
}

// As curses' beep, but through WriteAll, so that a bell to a terminal that
// does not read gives way to a quit signal too.
void RingBell() {
  const std::string bell = terminal::TerminfoString("bel");
  WriteAll(STDOUT_FILENO, bell.empty() ? terminal::TerminfoString("flash") : bell);
}

// A read of the terminal gives what has come and returns at once, and
// Ctrl-S and Ctrl-Q are keys like any other: no flow control on output (a
// Ctrl-S would stop every update until Ctrl-Q) nor on input. Ctrl-C, Ctrl-Z
// and the quit key still send their signals. curses keeps these modes as the
// program's own.
void SetGameInputModes(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return;
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 0;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  if (!terminal::SetTerminalModes(fd, modes, TCSANOW)) return;
  def_prog_mode();
  gameModes = modes;
  gameModesSet = true;
}

// curses notes a new window size itself; this says that one came, so that
// the next present lets curses take it.
volatile sig_atomic_t resized = 0;
struct sigaction cursesResizeAction {};

void OnResize(int sig) {
  const int savedErrno = errno;
  resized = 1;
  if ((cursesResizeAction.sa_flags & SA_SIGINFO) == 0 && cursesResizeAction.sa_handler != SIG_DFL &&
      cursesResizeAction.sa_handler != SIG_IGN) {
    cursesResizeAction.sa_handler(sig);
  }
  // A size that comes just before a wait still ends it.
  terminal::WakeWaits();
  errno = savedErrno;
}

void WatchResize() {
  struct sigaction action {};
  action.sa_handler = &OnResize;
  // A read or write that the new size cuts short goes on.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, &cursesResizeAction);
}

// curses takes the window's size as the terminal has it now, without
// drawing anything itself.
void TakeWindowSize(int ttyFd) {
  winsize size{};
  if (ioctl(ttyFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != getmaxy(stdscr) || size.ws_col != getmaxx(stdscr))) {
    resize_term(size.ws_row, size.ws_col);
  }
}

// The terminal's own strings for the painter, each expanded when first
// needed.
terminal::PaintCodes TerminalPaintCodes() {
  using terminal::TerminfoString;
  terminal::PaintCodes codes;
  codes.resetAttributes = TerminfoString("sgr0");
  if (has_colors()) codes.resetAttributes += TerminfoString("op");
  codes.bold = TerminfoString("bold");
  codes.blink = TerminfoString("blink");
  codes.reverse = TerminfoString("rev");
  codes.clearScreen = TerminfoString("clear");
  codes.hideCursor = TerminfoString("civis");
  codes.showCursor = TerminfoString("cnorm");
  codes.strongCursor = TerminfoString("cvvis");
  codes.moveTo = &terminal::CursorAddress;
  codes.foreground = [](int colour) { return terminal::ColourString(true, colour); };
  codes.background = [](int colour) { return terminal::ColourString(false, colour); };
  return codes;
}

// The UTF-8 bytes of each character code's glyph.
std::array<std::string, 256> GlyphBytes() {
  std::array<std::string, 256> bytes;
  for (int code = 0; code < 256; ++code) {
    wchar_t glyph = static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(code)));
    // Every glyph must take exactly one column, or the rows would shift.
    if (wcwidth(glyph) != 1) glyph = L'?';
    char text[MB_LEN_MAX];
    std::mbstate_t state{};
    const size_t length = std::wcrtomb(text, glyph, &state);
    bytes[static_cast<size_t>(code)] =
        length == static_cast<size_t>(-1) ? std::string("?") : std::string(text, length);
  }
  return bytes;
}

}  // namespace

struct TerminalBackend::ScreenHandle {
  SCREEN* screen;
};

std::unique_ptr<TerminalBackend> TerminalBackend::Start(std::string& error) {
  if (instance != nullptr) {
    error = "the terminal is in use already";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error =
        "this program needs a terminal: standard input and standard output must both be one "
        "(start it in a terminal window, without redirection)";
    return nullptr;
  }
  const char* type = std::getenv("TERM");
  if (type == nullptr || type[0] == '\0') {
    error = "the terminal type is unknown: TERM is not set";
    return nullptr;
  }
  if (!UseUtf8Locale()) {
    error = "no UTF-8 locale is available (not even C.UTF-8) to show the screens with";
    return nullptr;
  }
  if (tcgetattr(STDOUT_FILENO, &originalModes) != 0) {
    error = std::string("the terminal's modes cannot be read: ") + std::strerror(errno);
    return nullptr;
  }
  // Ours before curses starts, so that curses installs no handler of its own
  // (it would swap it out and back around every update).
  terminal::WatchSuspend();
  // The size is the one the terminal reports, as on every resize: LINES and
  // COLUMNS left in the environment may be stale.
  use_env(FALSE);
  use_tioctl(TRUE);
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    terminal::UnwatchSuspend();
    error = std::string("the terminal type \"") + type + "\" is unknown (check TERM)";
    return nullptr;
  }
  if (!terminal::HasTerminfoString("cup")) {
    terminal::UnwatchSuspend();
    endwin();
    delscreen(screen);
    error = std::string("the terminal type \"") + type +
            "\" cannot place the cursor; a full-screen terminal is needed";
    return nullptr;
  }
  KeepMainScreen(STDOUT_FILENO);
  LeaveCursesStartState();
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  meta(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  // Keys are read straight from the terminal and decoded here, so curses
  // never looks at the input: no check for typed-ahead keys while it draws.
  typeahead(-1);
  SetGameInputModes(STDIN_FILENO);
  // The keypad keys send what the terminal description says.
  WriteAll(STDOUT_FILENO, terminal::TerminfoString("smkx"));
  if (has_colors()) start_color();

  // The one screen lives longer than the exit handlers that draw it.
  (void)TheScreen();
  std::unique_ptr<TerminalBackend> backend(new TerminalBackend(new ScreenHandle{screen}, STDOUT_FILENO));
  instance = backend.get();
  backend->UpdateRestoreBytes(getmaxy(stdscr));
  WatchResize();
  terminal::ArmExitGuard(STDOUT_FILENO, originalModes, &TerminalBackend::RestoreFromGuard);
  return backend;
}

void TerminalBackend::SetEmergencySave(std::string (*save)()) { terminal::SetEmergencySaveHook(save); }

void RestoreTerminal() { terminal::RestoreAndDisarm(true); }

TerminalBackend::TerminalBackend(ScreenHandle* screen, int ttyFd)
    : screen_(screen),
      ttyFd_(ttyFd),
      depth_(terminal::DepthFor(has_colors(), COLORS)),
      speaker_(ttyFd, &RingBell),
      // Starts at the wall clock's time, then moves steadily: setting the
      // system clock does not move the lesson clock.
      clock_(&MonotonicMs, WallClockMs()),
      // ESCDELAY, as curses programs take it, is read once here.
      decoder_(terminal::TerminfoKeySequences(), terminal::EscapeDelayFromText(std::getenv("ESCDELAY"))),
      painter_(TerminalPaintCodes(), depth_, GlyphBytes()) {}

TerminalBackend::~TerminalBackend() {
  terminal::RestoreAndDisarm(true);
  Shutdown(true);
  delscreen(screen_->screen);
  delete screen_;
  if (HasBackend() && &CurrentBackend() == this) InstallBackend(nullptr);
  instance = nullptr;
}

void TerminalBackend::RestoreFromGuard(bool lastPicture) {
  if (instance != nullptr) instance->Shutdown(lastPicture);
}

void TerminalBackend::Shutdown(bool lastPicture) {
  if (shutDown_) return;
  if (lastPicture) Present();
  shutDown_ = true;
  speaker_.ToneOff();
  // Plain attributes and a normal cursor before curses lets go (it does not
  // know what the game last sent).
  output_.clear();
  painter_.HandOver(output_);
  output_ += terminal::TerminfoString("cnorm");
  WriteAll(ttyFd_, output_);
  const int terminalRows = getmaxy(stdscr);
  endwin();
  WriteAll(ttyFd_, terminal::TerminfoString("rmkx"));
  // The prompt goes below the picture.
  const int pictureRows = showingSizeMessage_ ? 2 : kRows;
  if (rows_ > pictureRows) {
    WriteAll(ttyFd_, terminal::CursorAddress(pictureRows, 0));
  } else if (!showingSizeMessage_ && BottomRowIsBlank()) {
    // The game's pictures leave the bottom row free: the prompt goes there,
    // and nothing of the picture scrolls away.
    WriteAll(ttyFd_, terminal::CursorAddress(kRows - 1, 0));
  } else {
    WriteAll(ttyFd_, terminal::CursorAddress(std::max(terminalRows, 1) - 1, 0) + "\r\n");
  }
  terminal::SetTerminalModes(ttyFd_, originalModes, TCSADRAIN);
}

bool TerminalBackend::BottomRowIsBlank() {
  const Screen& screen = TheScreen();
  for (int column = 1; column <= kColumns; ++column) {
    const uint8_t ch = screen.At(column, kRows).ch;
    if (ch != ' ' && ch != 0) return false;
  }
  return true;
}

void TerminalBackend::UpdateRestoreBytes(int rows) {
  using terminal::TerminfoString;
  std::string bytes =
      TerminfoString("sgr0") + TerminfoString("op") + TerminfoString("cnorm") + TerminfoString("rmkx");
  const int pictureRows = showingSizeMessage_ ? 2 : kRows;
  if (rows > pictureRows) {
    bytes += terminal::CursorAddress(pictureRows, 0);
  } else {
    if (rows > 0) bytes += terminal::CursorAddress(rows - 1, 0);
    bytes += "\r\n";
  }
  terminal::SetSignalRestoreBytes(bytes);
}

// ---- Keyboard ----

bool TerminalBackend::ReadInput() {
  // A decoded key never takes more bytes than came in, so bytes read only
  // into the room left always fit.
  const size_t used = keys_.size() + decoder_.PendingBytes();
  if (used >= kMaxQueuedKeyBytes) return false;
  char bytes[kMaxQueuedKeyBytes];
  const ssize_t count = ::read(STDIN_FILENO, bytes, kMaxQueuedKeyBytes - used);
  const int64_t now = MonotonicMs();
  if (count <= 0) {
    decoder_.Expire(now, keys_);
    return false;
  }
  if (showingSizeMessage_) {
    // While the window is too small the student cannot see what a key
    // would do, so keys are not taken.
    std::deque<uint8_t> dropped;
    decoder_.Feed(bytes, static_cast<size_t>(count), now, dropped);
  } else {
    decoder_.Feed(bytes, static_cast<size_t>(count), now, keys_);
  }
  return true;
}

void TerminalBackend::WaitForInput(int timeoutMs) {
  if (keys_.size() + decoder_.PendingBytes() >= kMaxQueuedKeyBytes) return;
  if (decoder_.Holding()) {
    const int64_t left = std::max<int64_t>(decoder_.Deadline() - MonotonicMs(), 0);
    if (timeoutMs < 0 || left < timeoutMs) timeoutMs = static_cast<int>(left);
  }
  // The signal pipe ends the wait too: a hang-up is acted on at once.
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal::SignalWakeFd(), POLLIN, 0}};
  const pollfd& input = fds[0];
  int ready;
  {
    terminal::BlockingWait wait;
    ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, timeoutMs);
  }
  // Each signal wakes one wait: the notes are looked at after the pipe is
  // empty (the new window size at the next present).
  if ((fds[1].revents & POLLIN) != 0) terminal::EmptyWakePipe();
  terminal::HandlePendingSignal();
  SuspendIfAsked();
  if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) TerminalLost();
  if (ready <= 0 || (input.revents & POLLIN) == 0) {
    // Nothing came (or only a signal): a lone Esc may be due.
    decoder_.Expire(MonotonicMs(), keys_);
    emptyReads_ = 0;
  } else if (ReadInput()) {
    emptyReads_ = 0;
  } else if (++emptyReads_ >= kMaxEmptyReads) {
    TerminalLost();
  }
}

void TerminalBackend::TerminalLost() {
  // As when the terminal hangs up: save, put back what can be, end.
  terminal::EndAsOnSignal(SIGHUP);
}

// Keys come in through the waits: every wait polls the terminal and reads
// all that has come at once. Asking between waits costs no call, and a key
// that comes meanwhile ends the next wait at once.
bool TerminalBackend::KeyWaiting() {
  terminal::HandlePendingSignal();
  return !keys_.empty();
}

uint8_t TerminalBackend::ReadKeyByte() {
  terminal::HandlePendingSignal();
  if (keys_.empty() && !shutDown_) {
    Present();
    while (keys_.empty()) {
      WaitForInput(-1);
      // A wait that brought keys goes straight back to them; one that
      // ended otherwise (a new window size) shows what it changed.
      if (keys_.empty()) Present();
    }
  }
  if (keys_.empty()) return 27;  // after shutdown: as if Esc
  const uint8_t byte = keys_.front();
  keys_.pop_front();
  return byte;
}

void TerminalBackend::WaitForKey(int timeoutMs) {
  Present();
  if (shutDown_) return;
  // The time-out runs on the game's clock: while the size message stands
  // (the clock with it) the wait lasts until the window is large enough.
  const int64_t deadline = clock_.Now() + std::max(timeoutMs, 0);
  while (keys_.empty()) {
    const int64_t left = deadline - clock_.Now();
    if (left <= 0) break;
    WaitForInput(clock_.Paused() ? kPausedLookMs : static_cast<int>(left));
    if (keys_.empty()) Present();
  }
}

// ---- Clock ----

int64_t TerminalBackend::NowMilliseconds() { return clock_.Now(); }

void TerminalBackend::GameStops() { clock_.Pause(PausableClock::kStopped); }

void TerminalBackend::GameGoesOn() { clock_.Resume(PausableClock::kStopped); }

void TerminalBackend::GameGoesOnAfterOutsideStop() { clock_.ForgetUnseenStop(); }

void TerminalBackend::Delay(int ms) {
  Present();
  if (ms <= 0) return;
  // A sleep on the signal pipe: a quit signal ends it at once, and a
  // Ctrl-Z, a stop or a new window size is taken within it.
  const int64_t until = MonotonicMs() + ms;
  for (int64_t left = ms; left > 0; left = until - MonotonicMs()) {
    pollfd wake{terminal::SignalWakeFd(), POLLIN, 0};
    {
      terminal::BlockingWait wait;
      ::poll(&wake, wake.fd >= 0 ? 1 : 0, static_cast<int>(left));
    }
    if ((wake.revents & POLLIN) != 0) {
      terminal::EmptyWakePipe();
      Present();
    }
  }
}

// ---- Speaker and printer ----

void TerminalBackend::ToneOn(int hertz) {
  if (!shutDown_) speaker_.ToneOn(hertz, MonotonicMs());
}

void TerminalBackend::ToneOff() { speaker_.ToneOff(); }

uint8_t TerminalBackend::PrinterInit() { return printer_.Init(); }
uint8_t TerminalBackend::PrinterStatus() { return printer_.Status(); }
uint8_t TerminalBackend::PrinterPutByte(uint8_t byte) { return printer_.PutByte(byte); }

// ---- Screen ----

void TerminalBackend::Present() {
  terminal::HandlePendingSignal();
  SuspendIfAsked();
  if (shutDown_) return;
  if (resized != 0) {
    resized = 0;
    TakeWindowSize(ttyFd_);
  }
  const int rows = getmaxy(stdscr);
  const int columns = getmaxx(stdscr);
  const bool resized = rows != rows_ || columns != columns_;
  rows_ = rows;
  columns_ = columns;
  if (rows < kRows || columns < kColumns) {
    if (resized || !showingSizeMessage_) ShowSizeMessage(rows, columns);
    return;
  }
  if (resized || showingSizeMessage_) {
    showingSizeMessage_ = false;
    clock_.Resume(PausableClock::kWindowTooSmall);
    painter_.Repaint();
    // A terminal that scrolls on its last cell cannot show the picture's.
    painter_.SetLastCellScrolls(rows == kRows && columns == kColumns && terminal::TerminfoFlag("am") &&
                                !terminal::TerminfoFlag("xenl"));
    UpdateRestoreBytes(rows);
  }
  const Screen& screen = TheScreen();
  if (painter_.Current() && screen.Version() == presentedVersion_) return;
  output_.clear();
  painter_.Paint(screen, output_);
  presentedVersion_ = screen.Version();
  // A pass that painted the same cells again (an animated window standing
  // still) sends nothing.
  if (!output_.empty()) WriteAll(ttyFd_, output_);
}

void TerminalBackend::ShowSizeMessage(int rows, int columns) {
  showingSizeMessage_ = true;
  clock_.Pause(PausableClock::kWindowTooSmall);
  // Drawn here with absolute moves on a cleared screen, in the terminal's
  // own colours: curses does not know where the painter left the cursor,
  // and its relative moves would leave part of the old picture.
  output_.clear();
  painter_.HandOver(output_);
  const std::string clear = terminal::TerminfoString("clear");
  output_ += clear;
  const std::string now = "(it is " + std::to_string(columns) + " x " + std::to_string(rows) + " now)";
  const std::string lines[] = {kSizeMessage, now};
  // The last column stays free: a write there may scroll the screen.
  const auto width = static_cast<size_t>(std::max(columns - 1, 0));
  for (int row = 0; row < rows; ++row) {
    if (clear.empty()) output_ += terminal::CursorAddress(row, 0) + std::string(width, ' ');
    if (row >= 2) continue;
    const std::string& line = lines[row];
    output_ += terminal::CursorAddress(row, 0);
    output_.append(line, 0, std::min(line.size(), width));
  }
  WriteAll(ttyFd_, output_);
  UpdateRestoreBytes(rows);
}

void TerminalBackend::SuspendIfAsked() {
  if (shutDown_) return;
  const bool suspend = terminal::TakeSuspendRequest();
  if (suspend) {
    speaker_.ToneOff();
    // The shell gets the terminal as it was before the game, with the
    // picture kept above the prompt.
    WriteAll(ttyFd_, std::string(terminal::SignalRestoreBytes()));
    terminal::SetTerminalModes(ttyFd_, originalModes, TCSADRAIN);
    GameStops();  // the game's clock stands from here ...
    terminal::StopForSuspend();
    GameGoesOn();  // ... to here
  }
  // Going on after a stop, this one or one from outside (kill -STOP, then
  // fg): the shell may have put the terminal into line mode with echo, and
  // it or another program may have drawn over the picture. The game's modes
  // come back, and the whole picture.
  if (!terminal::TakeContinueNotice() && !suspend) return;
  // A closed window continues a stopped program with a hang-up: the save
  // comes before any write.
  terminal::HandlePendingSignal();
  // A stop from outside is seen only now: the time since the clock was last
  // read does not count either.
  GameGoesOnAfterOutsideStop();
  if (gameModesSet) terminal::SetTerminalModes(ttyFd_, gameModes, TCSADRAIN);
  // A quit signal that came while the terminal was being taken back (a stop
  // in the background) is acted on before any write.
  terminal::HandlePendingSignal();
  WriteAll(ttyFd_, terminal::TerminfoString("smkx"));
  painter_.Repaint();
  // The next present starts as after a resize: the picture, or the size
  // message in a window too small, comes back whole.
  rows_ = columns_ = 0;
  // The window may have changed size while the game was stopped.
  TakeWindowSize(ttyFd_);
}

}  // namespace platform

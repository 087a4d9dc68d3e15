// The real backend: the screen, keyboard, clock, speaker and printer of the
// game on a Linux terminal, through ncursesw. Only one can run at a time.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/pausable_clock.h"
#include "platform/screen.h"
#include "platform/terminal/colour_mapping.h"
#include "platform/terminal/key_decoding.h"
#include "platform/terminal/printer_port.h"
#include "platform/terminal/screen_painter.h"
#include "platform/terminal/speaker.h"

namespace platform {

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal on standard input and output. Gives null, with
  // the reason in error, when they are no terminal, the terminal type is
  // unknown or unfit, or one is running already. The object puts the
  // terminal back when it is destroyed (and on exit() and fatal signals).
  static std::unique_ptr<TerminalBackend> Start(std::string& error);

  // Called on a quit signal (Ctrl-C, a hang-up, SIGTERM, ...) before the
  // program ends, on the main thread; saves what must not be lost and gives
  // an empty text, or the line to print once the terminal is back. May be
  // set at any time; null switches it off.
  static void SetEmergencySave(std::string (*save)());

  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  bool KeyWaiting() override;
  uint8_t ReadKeyByte() override;
  void WaitForKey(int timeoutMs) override;
  int64_t NowMilliseconds() override;
  void Delay(int ms) override;
  void ToneOn(int hertz) override;
  void ToneOff() override;
  void Present() override;
  uint8_t PrinterInit() override;
  uint8_t PrinterStatus() override;
  uint8_t PrinterPutByte(uint8_t byte) override;

 private:
  struct ScreenHandle;  // the curses screen

  TerminalBackend(ScreenHandle* screen, int ttyFd);

  // Reads, with one call and without waiting, what has come from the
  // keyboard and fits in the key queue; gives whether bytes came. What does
  // not fit stays with the terminal until there is room.
  bool ReadInput();
  // Waits up to timeoutMs (negative: no limit) for input, then reads it. An
  // Esc that may start a key sequence ends the wait when its delay is over.
  void WaitForInput(int timeoutMs);
  [[noreturn]] void TerminalLost();
  void ShowSizeMessage(int rows, int columns);
  // Stops the program on the student's Ctrl-Z with the terminal put back,
  // and takes it over again when the program goes on.
  void SuspendIfAsked();
  // The game's clock stands while nobody can type: the program stops here
  // and goes on here (every way it stops itself calls both, in this order).
  void GameStops();
  void GameGoesOn();
  // The program goes on after a stop it did not make (one from outside,
  // told only by SIGCONT): the clock does not count the stop. Harmless
  // after a stop that GameStops saw.
  void GameGoesOnAfterOutsideStop();
  void UpdateRestoreBytes(int rows);
  static bool BottomRowIsBlank();
  static void RestoreFromGuard(bool lastPicture);
  void Shutdown(bool lastPicture);

  ScreenHandle* screen_;
  int ttyFd_;
  terminal::ColourDepth depth_;
  terminal::Speaker speaker_;
  terminal::PrinterPort printer_;
  PausableClock clock_;  // what the game sees as NowMilliseconds

  std::deque<uint8_t> keys_;
  terminal::KeyDecoder decoder_;
  terminal::ScreenPainter painter_;
  std::string output_;  // one update's bytes, kept for its room
  uint64_t presentedVersion_ = 0;
  bool showingSizeMessage_ = false;
  int rows_ = 0;
  int columns_ = 0;
  bool shutDown_ = false;
  int emptyReads_ = 0;
};

// Puts the terminal back now, as at a normal end, leaving the last picture
// above the prompt (for a fatal error that prints a message and exits). The
// backend draws and reads no more afterwards. Does nothing when no terminal
// backend runs.
void RestoreTerminal();

}  // namespace platform

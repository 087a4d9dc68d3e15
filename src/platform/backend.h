// The services of the machine the game was designed for, behind one
// interface with two implementations: the terminal (ncursesw) and memory
// (tests). One backend is installed at a time.
#pragma once

#include <cstdint>

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;

  // Keyboard, in DOS form: bytes 1 to 255, or 0 followed by a second code.
  virtual bool KeyWaiting() = 0;
  // Waits for a byte when none is waiting (bringing the display up to date
  // first).
  virtual uint8_t ReadKeyByte() = 0;
  // Waits until a key is waiting or timeoutMs has passed, whichever is first.
  virtual void WaitForKey(int timeoutMs) = 0;

  // The game's clock in milliseconds; the game uses whole seconds of it. It
  // stands while the student cannot play (the program stopped, the window
  // too small).
  virtual int64_t NowMilliseconds() = 0;
  virtual void Delay(int ms) = 0;

  virtual void ToneOn(int hertz) = 0;
  virtual void ToneOff() = 0;

  // Brings what the user sees up to date with TheScreen().
  virtual void Present() = 0;

  // The first parallel printer; each returns the status byte in the PC
  // printer service's form.
  virtual uint8_t PrinterInit() = 0;
  virtual uint8_t PrinterStatus() = 0;
  virtual uint8_t PrinterPutByte(uint8_t byte) = 0;
};

// Installs a backend (not owned) and returns the one it replaces.
Backend* InstallBackend(Backend* backend);
// The installed backend. Aborts with a message when there is none.
Backend& CurrentBackend();
bool HasBackend();

}  // namespace platform

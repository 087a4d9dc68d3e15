// The backend for tests: scripted keys, a clock the test sets (delays move
// it on) and may pause, recorded tones and printer bytes. The cells are the one screen.
// Constructing one installs it and resets the screen; destroying it puts
// the previous backend back.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/pausable_clock.h"

namespace platform {

class MemoryBackend : public Backend {
 public:
  struct Tone {
    int hertz;  // 0 = off
    int64_t atMs;
  };

  MemoryBackend();
  ~MemoryBackend() override;
  MemoryBackend(const MemoryBackend&) = delete;
  MemoryBackend& operator=(const MemoryBackend&) = delete;

  // A key in the game's form: 1 to 255, or 256 + the second code.
  void QueueKey(int key);
  // Each byte as a key.
  void QueueText(std::string_view bytes);
  size_t PendingKeyBytes() const { return keys_.size(); }

  // The time outside the game; the game's clock follows it except while
  // paused (as the terminal's stands while the program is stopped).
  void SetTime(int32_t seconds) { nowMs_ = int64_t{seconds} * 1000; }
  void SetMilliseconds(int64_t ms) { nowMs_ = ms; }
  void Advance(int64_t ms) { nowMs_ += ms; }
  void PauseClock() { clock_.Pause(PausableClock::kStopped); }
  void ResumeClock() { clock_.Resume(PausableClock::kStopped); }

  // Called when the game waits for a key and none is queued: the test may
  // queue more keys or stop the game. When a blocking read still finds no
  // key afterwards, Esc is delivered and counted.
  std::function<void()> onStarved;
  int starvedReads = 0;

  // Called at each present, when the screen is what the user would see.
  std::function<void()> onPresent;

  std::vector<Tone> tones;
  std::vector<int> delays;
  int presents = 0;
  int64_t waitedMs = 0;

  // Printer: statuses are taken from the script, then the default is used.
  std::deque<uint8_t> printerStatusScript;
  uint8_t printerDefaultStatus = 0x90;  // not busy, selected
  std::string printed;
  int printerInits = 0;

  bool KeyWaiting() override;
  uint8_t ReadKeyByte() override;
  void WaitForKey(int timeoutMs) override;
  int64_t NowMilliseconds() override { return clock_.Now(); }
  void Delay(int ms) override;
  void ToneOn(int hertz) override;
  void ToneOff() override;
  void Present() override {
    ++presents;
    if (onPresent) onPresent();
  }
  uint8_t PrinterInit() override;
  uint8_t PrinterStatus() override;
  uint8_t PrinterPutByte(uint8_t byte) override;

 private:
  uint8_t NextPrinterStatus();

  std::deque<uint8_t> keys_;
  int64_t nowMs_ = 0;
  PausableClock clock_{[this] { return nowMs_; }, 0};
  Backend* previous_ = nullptr;
};

}  // namespace platform

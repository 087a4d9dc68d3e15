// Text to the parallel printer, one character at a time. Before each
// character it waits for the printer to be ready, and gives up on the
// character when the printer reports an error or after the wait limit.
#pragma once

#include <cstddef>
#include <cstdint>

class Printer {
 public:
  // Status bits that mean the printer cannot take a character: out of
  // paper, I/O error, time-out.
  static constexpr uint16_t kReady = 0x80;
  static constexpr uint16_t kErrorBits = 0x29;
  // What a port without a device reports: not busy, I/O error.
  static constexpr uint16_t kNoDevice = 0x88;
  static constexpr int32_t kWaitLimitSeconds = 10;
  // Between status reads of a busy printer: long enough not to burn a
  // processor, short enough not to slow a printer that is busy for a moment.
  static constexpr int kPollPauseMs = 1;
  // The wait also ends after this many reads, so that a clock that stands
  // still or goes back cannot hold the game for ever.
  static constexpr int32_t kMaxPolls = (kWaitLimitSeconds + 2) * 1000 / kPollPauseMs;
  static constexpr char kFormFeed = 12;
  static constexpr const char* kLineEnd = "\r\n";
  static constexpr size_t kMaxLineChars = 255;

  // Initialises the port and waits for it to be ready (errors do not end
  // this wait). Only printer 0, the first parallel port, has a device.
  explicit Printer(int16_t printerNumber);
  ~Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  uint16_t ReadStatus();
  // 1 when the character was sent, 0 when not.
  int16_t PutChar(char character);
  // The number of characters sent; stops at the first one not sent.
  int16_t PutString(const char* text);
  // The text, then the line end (tried even when the text stopped early);
  // the number of characters sent, the line end's included.
  int16_t PutLine(const char* text);
  int16_t FormFeed();
  // Prints a text file line by line, then a form feed. Non-zero when the
  // whole file went out; 0 when the file cannot be read, holds no line, or
  // any of its characters was not taken.
  int16_t PrintFile(const char* fileName);

  int16_t printerNumber;
  uint16_t lastStatus = 0;

 private:
  // Reads the status until the printer is ready, the wait limit passes or,
  // when stopOnError is set, an error bit shows.
  void WaitForPrinter(bool stopOnError);
  bool HasDevice() const { return printerNumber == 0; }
};

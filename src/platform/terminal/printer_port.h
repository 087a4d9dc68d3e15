// The first parallel printer of a Linux machine, answering in the PC printer
// service's status form (see the kPrinter* bits in platform/console.h).
#pragma once

#include <cstdint>

namespace platform::terminal {

// The LPGETSTATUS byte of a parallel port in the PC status form: the busy
// line comes inverted from the port and the error line active low, so both
// flip with the acknowledge line; the low bits mean nothing.
uint8_t ConvertLpStatus(int raw);
// A USB printer keeps the same bits but has no busy line: it is not busy
// when it can take a byte.
uint8_t UsbPrinterStatus(int raw, bool writable);

class PrinterPort {
 public:
  PrinterPort() = default;
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  uint8_t Init();
  uint8_t Status();
  uint8_t PutByte(uint8_t byte);

 private:
  // Opens the device when it is not open yet; false when there is none.
  bool Open();
  void Close();

  int fd_ = -1;
  bool usb_ = false;
};

}  // namespace platform::terminal

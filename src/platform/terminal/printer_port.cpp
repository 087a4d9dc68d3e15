#include "platform/terminal/printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console.h"

namespace platform::terminal {
namespace {

// What the game sees without a printer: not busy and failing, so a print
// gives up at once instead of waiting for one.
constexpr uint8_t kNoPrinter = kPrinterNotBusy | kPrinterIoError;

struct Device {
  const char* path;
  bool usb;
};
constexpr Device kDevices[] = {{"/dev/lp0", false}, {"/dev/usb/lp0", true}};

}  // namespace

uint8_t ConvertLpStatus(int raw) { return static_cast<uint8_t>((raw ^ 0x48) & 0xF8); }

uint8_t UsbPrinterStatus(int raw, bool writable) {
  uint8_t status = ConvertLpStatus(raw) & static_cast<uint8_t>(~kPrinterNotBusy);
  if (writable) status |= kPrinterNotBusy;
  return status;
}

PrinterPort::~PrinterPort() { Close(); }

bool PrinterPort::Open() {
  if (fd_ >= 0) return true;
  for (const Device& device : kDevices) {
    fd_ = ::open(device.path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ >= 0) {
      usb_ = device.usb;
      return true;
    }
  }
  return false;
}

void PrinterPort::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

uint8_t PrinterPort::Init() {
  // A printer switched on or plugged in since the last try is found again.
  Close();
  return Status();
}

uint8_t PrinterPort::Status() {
  if (!Open()) return kNoPrinter;
  int raw = 0;
  if (::ioctl(fd_, LPGETSTATUS, &raw) != 0) {
    if (errno == ENODEV || errno == EIO) Close();
    return kNoPrinter;
  }
  if (!usb_) return ConvertLpStatus(raw);
  pollfd ready{fd_, POLLOUT, 0};
  const bool writable = ::poll(&ready, 1, 0) == 1 && (ready.revents & POLLOUT) != 0;
  return UsbPrinterStatus(raw, writable);
}

uint8_t PrinterPort::PutByte(uint8_t byte) {
  if (!Open()) return kNoPrinter;
  ssize_t written;
  do {
    written = ::write(fd_, &byte, 1);
  } while (written < 0 && errno == EINTR);
  uint8_t status = Status();
  if (written != 1) status |= kPrinterTimeOut;
  return status;
}

}  // namespace platform::terminal

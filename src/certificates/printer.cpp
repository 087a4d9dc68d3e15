#include "certificates/printer.h"

#include <string>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"

Printer::Printer(int16_t number) : printerNumber(number) {
  if (HasDevice()) platform::CurrentBackend().PrinterInit();
  WaitForPrinter(false);
}

uint16_t Printer::ReadStatus() {
  lastStatus = HasDevice() ? platform::CurrentBackend().PrinterStatus() : kNoDevice;
  return lastStatus;
}

void Printer::WaitForPrinter(bool stopOnError) {
  const int32_t start = platform::Seconds();
  for (int32_t polls = 1;; ++polls) {
    ReadStatus();
    if (stopOnError && (lastStatus & kErrorBits) != 0) return;
    // Wrapping difference: the limit holds across the clock's wrap.
    const auto waited =
        static_cast<int32_t>(static_cast<uint32_t>(platform::Seconds()) - static_cast<uint32_t>(start));
    if (waited > kWaitLimitSeconds || polls >= kMaxPolls) return;
    if ((lastStatus & kReady) != 0) return;
    platform::Delay(kPollPauseMs);
  }
}

int16_t Printer::PutChar(char character) {
  WaitForPrinter(true);
  if ((lastStatus & kReady) == 0 || (lastStatus & kErrorBits) != 0) return 0;
  // The status the print command hands back is read again before the next
  // character.
  platform::CurrentBackend().PrinterPutByte(static_cast<uint8_t>(character));
  return 1;
}

int16_t Printer::PutString(const char* text) {
  int16_t sent = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (PutChar(*c) == 0) break;
    ++sent;
  }
  return sent;
}

int16_t Printer::PutLine(const char* text) {
  const int16_t sent = PutString(text);
  return static_cast<int16_t>(sent + PutString(kLineEnd));
}

int16_t Printer::FormFeed() { return PutChar(kFormFeed); }

int16_t Printer::PrintFile(const char* fileName) {
  int16_t result = 0;
  bool lostCharacters = false;
  {
    platform::TextReader reader(fileName != nullptr ? fileName : "");
    if (!reader.IsOpen()) return 0;
    std::string line;
    while (reader.ReadLine(line, kMaxLineChars)) {
      // A line stops at a NUL byte, as any text does on its way out.
      const char* text = line.c_str();
      const auto wanted = static_cast<int16_t>(std::char_traits<char>::length(text) + 2);
      result = PutLine(text);
      if (result == 0) break;
      // A line that went out only in part is a spoilt page: printing goes
      // on, but the print is not reported as a success.
      if (result < wanted) lostCharacters = true;
    }
  }
  FormFeed();
  return lostCharacters ? 0 : result;
}

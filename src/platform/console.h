// Console, keyboard, clock, speaker and printer calls of the game, on the
// installed backend and the one screen.
#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/screen.h"

namespace platform {

// Printer status bits (PC printer service form).
inline constexpr uint8_t kPrinterNotBusy = 0x80;
inline constexpr uint8_t kPrinterOutOfPaper = 0x20;
inline constexpr uint8_t kPrinterSelected = 0x10;
inline constexpr uint8_t kPrinterIoError = 0x08;
inline constexpr uint8_t kPrinterTimeOut = 0x01;

// Extended key codes as the game sees them: 256 + the second code.
inline constexpr int kExtended = 256;
inline constexpr int kKeyF1 = 256 + 59;
inline constexpr int kKeyF2 = 256 + 60;
inline constexpr int kKeyF3 = 256 + 61;
inline constexpr int kKeyF4 = 256 + 62;
inline constexpr int kKeyF5 = 256 + 63;
inline constexpr int kKeyF6 = 256 + 64;
inline constexpr int kKeyF10 = 256 + 68;
inline constexpr int kKeyHome = 256 + 71;
inline constexpr int kKeyUp = 256 + 72;
inline constexpr int kKeyPgUp = 256 + 73;
inline constexpr int kKeyLeft = 256 + 75;
inline constexpr int kKeyRight = 256 + 77;
inline constexpr int kKeyEnd = 256 + 79;
inline constexpr int kKeyDown = 256 + 80;
inline constexpr int kKeyPgDn = 256 + 81;
inline constexpr int kKeyIns = 256 + 82;
inline constexpr int kKeyDel = 256 + 83;

bool KeyWaiting();
// Reads one whole key: a byte, or 256 + the second code of an extended key.
int ReadKey();
// Waits for a key and drops it, the whole key.
void WaitAnyKey();
void WaitForKey(int timeoutMs);

// Clock time in whole seconds.
int32_t Seconds();
int64_t Milliseconds();
// Milliseconds until the clock's next whole second begins (1 to 1000).
int MillisecondsToNextSecond();
void Delay(int ms);

void ToneOn(int hertz);
void ToneOff();
// Tone for a time, then off.
void Beep(int hertz, int ms);

void Present();

}  // namespace platform

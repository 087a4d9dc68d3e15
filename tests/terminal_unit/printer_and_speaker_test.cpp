/*
 * Checks the printer status byte, the timer divisor of a tone and the limit on how often the bell
 * rings, nearly all from numbers passed in rather than from devices. Raw port lines go in and PC
 * status bits come out, with the USB variant told separately whether the printer takes bytes. The
 * Speaker test joins the parts: on a descriptor that is no console, tones turn into calls of a
 * bell callback, limited in rate by the times given.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/console.h"
#include "platform/terminal/printer_port.h"
#include "platform/terminal/speaker.h"

namespace platform::terminal {
namespace {

// Parallel port status lines as the kernel reports them.
constexpr int kBusyLineHigh = 0x80;  // inverted: set when not busy
constexpr int kAck = 0x40;
constexpr int kPaperOut = 0x20;
constexpr int kSelect = 0x10;
constexpr int kNoError = 0x08;  // active low

// The acknowledge line comes out inverted: raw 0x9F lacks kAck, so its status has 0x40 set, while
// its three low bits vanish. A missing kNoError becomes kPrinterIoError.
TEST(PrinterStatusTest, ParallelPortLinesBecomeThePcStatus) {
  struct {
    int raw;
    uint8_t status;
    const char* what;
  } cases[] = {
      {kBusyLineHigh | kAck | kSelect | kNoError, kPrinterNotBusy | kPrinterSelected, "ready"},
      {kAck | kSelect | kNoError, kPrinterSelected, "busy"},
      {kBusyLineHigh | kAck | kPaperOut | kSelect,
       kPrinterNotBusy | kPrinterOutOfPaper | kPrinterSelected | kPrinterIoError, "out of paper"},
      {kBusyLineHigh | kAck, kPrinterNotBusy | kPrinterIoError, "off line"},
      {kBusyLineHigh | kSelect | kNoError | 0x07, kPrinterNotBusy | 0x40 | kPrinterSelected,
       "acknowledge flips, low bits go"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertLpStatus(c.raw), c.status) << c.what;
}

// Only the second argument decides the busy bit; the raw lines still supply selection, paper and
// error.
TEST(PrinterStatusTest, UsbPrinterIsNotBusyWhenItTakesBytes) {
  const int ready = kSelect | kNoError;
  EXPECT_EQ(UsbPrinterStatus(ready, true) & (kPrinterNotBusy | kPrinterSelected | kPrinterIoError),
            kPrinterNotBusy | kPrinterSelected);
  EXPECT_EQ(UsbPrinterStatus(ready, false) & kPrinterNotBusy, 0);
  // A stray busy line never counts.
  EXPECT_EQ(UsbPrinterStatus(kBusyLineHigh | ready, false) & kPrinterNotBusy, 0);
  EXPECT_NE(UsbPrinterStatus(kPaperOut, true) & kPrinterOutOfPaper, 0);
}

TEST(PrinterStatusTest, WithoutPrinterEveryCallFailsAtOnce) {
  // A real printer could answer with another status, and PutByte might print the A.
  if (access("/dev/lp0", F_OK) == 0 || access("/dev/usb/lp0", F_OK) == 0)
    GTEST_SKIP() << "this machine has a printer";
  PrinterPort port;
  EXPECT_EQ(port.Init(), 0x88);
  EXPECT_EQ(port.Status(), 0x88);
  EXPECT_EQ(port.PutByte('A'), 0x88);
}

// The divisor is the timer's rate of about 1193182 Hz over the frequency, rounded down: 1193182 /
// 440 gives 2711. At 10 Hz it would be 119318, too big for 16 bits, so it stops at 65535. A result
// of 0 is kept for no tone, so very high tones give 1.
TEST(SpeakerTest, ToneDivisorOfThePcTimer) {
  EXPECT_EQ(ToneDivisor(0), 0);
  EXPECT_EQ(ToneDivisor(-5), 0);
  EXPECT_EQ(ToneDivisor(1000), 1193);
  EXPECT_EQ(ToneDivisor(440), 2711);
  EXPECT_EQ(ToneDivisor(10), 65535);   // below the timer's range
  EXPECT_EQ(ToneDivisor(5000000), 1);  // above it
}

TEST(SpeakerTest, BellRingsAtMostFourTimesASecond) {
  BellLimiter limiter;
  EXPECT_TRUE(limiter.Allow(10000));
  EXPECT_FALSE(limiter.Allow(10100));
  EXPECT_FALSE(limiter.Allow(10249));
  // Exactly 250 ms after the ring at 10000. The refused calls in between did not restart the wait.
  EXPECT_TRUE(limiter.Allow(10250));
  EXPECT_FALSE(limiter.Allow(10260));
  // A clock set back does not silence the bell for long.
  EXPECT_TRUE(limiter.Allow(5000));
}

TEST(SpeakerTest, OffAConsoleTonesRingTheBell) {
  // A pipe is no virtual console.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  static int rings;
  // A static lets the lambda count without a capture, but it outlives the test, so a repeated run
  // has to start from zero.
  rings = 0;
  Speaker speaker(fds[1], [] { ++rings; });
  EXPECT_FALSE(speaker.UsesConsoleTone());
  speaker.ToneOn(440, 1000);
  speaker.ToneOff();
  speaker.ToneOn(880, 1100);  // too soon
  speaker.ToneOn(0, 1500);    // silence rings nothing
  speaker.ToneOn(660, 1600);
  // The two rings are those at 1000 and 1600.
  EXPECT_EQ(rings, 2);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace platform::terminal

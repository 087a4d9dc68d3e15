#include "certificates/printer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/memory_backend.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

constexpr uint8_t kReady = 0x90;  // not busy, selected
constexpr uint8_t kBusy = 0x10;   // selected, busy

class PrinterTest : public testing::Test {
 protected:
  // Ready statuses for the port's start-up and the given number of
  // characters (each reads the status once and gets one back from the print
  // command); the default status follows.
  void ScriptReadyFor(int characters) {
    for (int i = 0; i < 2 + 2 * characters; ++i) mem.printerStatusScript.push_back(kReady);
  }
  int16_t PrintFile(const char* name) {
    Printer printer(0);
    return printer.PrintFile(name);
  }

  TempDir dir;
  platform::MemoryBackend mem;
};

TEST_F(PrinterTest, ReadyPrinterGetsEveryLineThenAFormFeed) {
  WriteFile("CERT1A.PRN", "Awarded to\r\n\n  Nadia  \n");
  EXPECT_EQ(PrintFile("CERT1A.PRN"), 9 + 2);
  EXPECT_EQ(mem.printed, "Awarded to\r\n\r\n  Nadia  \r\n\f");
  EXPECT_EQ(mem.printerInits, 1);
  EXPECT_EQ(mem.NowMilliseconds(), 0) << "a ready printer is not waited for";
}

TEST_F(PrinterTest, LastLineWithoutLineEndAndOverlongLines) {
  WriteFile("LONG.PRN", std::string(300, 'x') + "\nend");
  EXPECT_EQ(PrintFile("LONG.PRN"), 3 + 2);
  EXPECT_EQ(mem.printed, std::string(255, 'x') + "\r\n" + std::string(45, 'x') + "\r\nend\r\n\f");
}

TEST_F(PrinterTest, MissingFileSendsNothingNotEvenAFormFeed) {
  EXPECT_EQ(PrintFile("CERT3C.PRN"), 0);
  EXPECT_EQ(mem.printed, "");
}

TEST_F(PrinterTest, EmptyFileIsAFailureAfterTheFormFeed) {
  WriteFile("EMPTY.PRN", "");
  EXPECT_EQ(PrintFile("EMPTY.PRN"), 0);
  EXPECT_EQ(mem.printed, "\f");
}

struct StatusCase {
  const char* name;
  uint8_t status;
  int64_t startUpWaitMs;  // the port's start-up waits for the ready bit only
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class PrinterStatusTest : public PrinterTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(PrinterStatusTest, ErrorSendsNothingAndDoesNotWaitPerCharacter) {
  const StatusCase& c = GetParam();
  WriteFile("CERT1A.PRN", "Awarded to\nNadia\n");
  mem.printerDefaultStatus = c.status;
  EXPECT_EQ(PrintFile("CERT1A.PRN"), 0);
  EXPECT_EQ(mem.printed, "");
  EXPECT_EQ(mem.NowMilliseconds(), c.startUpWaitMs);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, PrinterStatusTest,
    testing::Values(StatusCase{"NoDevice", 0x88, 0}, StatusCase{"ReadyButOutOfPaper", 0xB0, 0},
                    StatusCase{"ReadyButTimeOut", 0x91, 0}, StatusCase{"AllErrors", 0xA9, 0},
                    StatusCase{"BusyWithIoError", 0x18, 11000}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(PrinterTest, PrinterThatStaysBusyGivesUpAfterFourBoundedWaits) {
  WriteFile("CERT1A.PRN", "Awarded to\nNadia\n");
  mem.printerDefaultStatus = kBusy;
  EXPECT_EQ(PrintFile("CERT1A.PRN"), 0);
  EXPECT_EQ(mem.printed, "");
  // Start-up, the first character, the first character of the line end and
  // the form feed: each ends once the clock reads more than 10 s past its
  // start.
  EXPECT_EQ(mem.NowMilliseconds(), 4 * 11000);
}

TEST_F(PrinterTest, BusyPrinterIsWaitedForUntilReady) {
  WriteFile("A.PRN", "ok\n");
  mem.printerStatusScript = {kReady, kBusy, kBusy, kReady};  // start-up waits 2 ms
  mem.printerStatusScript.insert(mem.printerStatusScript.end(), {kBusy, kReady, kReady});  // 'o' waits 1 ms
  EXPECT_EQ(PrintFile("A.PRN"), 4);
  EXPECT_EQ(mem.printed, "ok\r\n\f");
  EXPECT_EQ(mem.NowMilliseconds(), 3);
}

// A clock that never moves must not hold the game for ever.
class StoppedClockBackend : public platform::MemoryBackend {
 public:
  void Delay(int ms) override { pausedMs += ms; }
  int64_t pausedMs = 0;
};

TEST(PrinterWaitTest, StoppedClockStillEndsEveryWait) {
  TempDir dir;
  StoppedClockBackend mem;
  mem.printerDefaultStatus = kBusy;
  std::ofstream("A.PRN") << "x\n";
  Printer printer(0);
  EXPECT_EQ(printer.PrintFile("A.PRN"), 0);
  EXPECT_EQ(mem.printed, "");
  // The four waits pause between status reads, and together they hold the
  // game about as long as they would with a running clock: a few seconds
  // more than four times ten, never without end.
  EXPECT_GT(mem.pausedMs, 0) << "a busy printer is not polled without a pause";
  EXPECT_LE(mem.pausedMs, 4 * 12000);
}

TEST_F(PrinterTest, LineCutShortStillLetsTheNextLineGoButFailsThePrint) {
  WriteFile("A.PRN", "ab\ncd\n");
  // Start-up, 'a', then out of paper for 'b'; ready again afterwards.
  mem.printerStatusScript = {kReady, kReady, kReady, kReady, 0xB0};
  EXPECT_EQ(PrintFile("A.PRN"), 0) << "part of the page was lost";
  EXPECT_EQ(mem.printed, "a\r\ncd\r\n\f");
}

TEST_F(PrinterTest, PaperRunningOutEndsThePrint) {
  WriteFile("A.PRN", "abcd\nxy\n");
  ScriptReadyFor(2);
  mem.printerDefaultStatus = 0xB0;
  EXPECT_EQ(PrintFile("A.PRN"), 0);
  EXPECT_EQ(mem.printed, "ab");
}

TEST_F(PrinterTest, LastLineCutShortIsAFailure) {
  WriteFile("A.PRN", "abcd\n");
  ScriptReadyFor(2);
  mem.printerDefaultStatus = 0xB0;
  EXPECT_EQ(PrintFile("A.PRN"), 0);
  EXPECT_EQ(mem.printed, "ab");
}

TEST_F(PrinterTest, PutOperationsCountWhatWasSent) {
  Printer printer(0);
  EXPECT_EQ(printer.PutString("abc"), 3);
  EXPECT_EQ(printer.PutLine(""), 2);
  EXPECT_EQ(printer.FormFeed(), 1);
  EXPECT_EQ(printer.ReadStatus(), kReady);
  EXPECT_EQ(printer.lastStatus, kReady);
  mem.printerDefaultStatus = 0x88;
  EXPECT_EQ(printer.PutLine("abc"), 0);
  EXPECT_EQ(mem.printed, "abc\r\n\f");
}

TEST_F(PrinterTest, OnlyTheFirstPortHasADevice) {
  WriteFile("A.PRN", "x\n");
  Printer printer(1);
  EXPECT_EQ(printer.PrintFile("A.PRN"), 0);
  EXPECT_EQ(mem.printerInits, 0);
  EXPECT_EQ(mem.printed, "");
}

}  // namespace

/*
 * Tests the certificate chooser on an in-memory console and printer, first by itself and then
 * inside the running application. The first fixture writes certificate files, opens the chooser,
 * hands keys straight to the window that is waiting for one, and collects what the chooser returns
 * in a recorder that stands for the caller. Files have to be written before the chooser opens,
 * since it goes by what it found then. ChooserSession instead queues keys in the backend and lets
 * the application read them as events, so focus and the panel's state are tested too.
 */
#include "certificates/score_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "panel/integrator.h"
#include "platform/console.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "shell/application.h"
#include "shell/event.h"
#include "student/student.h"
#include "support/result_recorder.h"
#include "support/temp_dir.h"
#include "text/cdt.h"
#include "support/golden.h"
#include "windows/file_screen.h"
#include "windows/message_box.h"
#include "windows/window_manager.h"

namespace {

// Where the panel puts the chooser.
constexpr int kX = 18, kY = 8, kWidth = 43, kHeight = 12;
// Frame, title and unhighlighted cells all carry this attribute, so the attribute checks can tell
// the highlighted cell, 0x0F, from everything around it.
constexpr uint8_t kDialogColour = 0x74;

class ScoreScreenTest : public testing::Test {
 protected:
  // Binary mode stores line ends exactly as given, so the printing tests know which bytes go in.
  // The name is relative and lands in the current directory.
  void Certificate(const char* name, const std::string& content = "Awarded to Nadia\n") {
    std::ofstream(name, std::ios::binary) << content;
  }
  // Made, dressed, shown and run as the panel does it.
  void Open() {
    // The chooser keeps no result of its own for the tests: it reports to the caller passed to
    // Run. With no certificates, its message box is already up when Open returns.
    chooser = std::make_unique<ScoreScreen>(&windows, kX, kY, kWidth, kHeight);
    chooser->frameStyle = 2;
    chooser->fullRedraw = 1;
    chooser->colour = kDialogColour;
    chooser->titleColour = kDialogColour;
    chooser->title = "Print Certificates";
    chooser->Show();
    chooser->Run(&caller);
    windows.Run();
  }
  void Key(int key) {
    // While a box is up it takes the keys and the chooser waits behind it. The cast gives both
    // branches of the conditional one type.
    Window* focus = chooser->box != nullptr ? static_cast<Window*>(chooser->box) : chooser.get();
    focus->HandleKey(nullptr, static_cast<int16_t>(key));
    windows.Run();
  }
  // Screen row of a client row; grid rows are client rows 3, 5 and 7.
  static int ScreenRow(int clientRow) { return kY + clientRow; }
  // First screen column of a grid cell (the grid rows have no margin).
  static int CellColumn(int column) { return kX + 12 + 10 * column; }
  // The three cells of a grid row (cells, not UTF-8 text, so the frame's
  // glyphs do not shift the columns).
  static std::string Cells(int clientRow) {
    std::string text;
    // Runs from column 30 up to but not including column 60, which is thirty characters, ten to a
    // cell.
    for (int col = CellColumn(0); col < CellColumn(3); ++col)
      text += static_cast<char>(platform::TheScreen().At(col, ScreenRow(clientRow)).ch);
    return text;
  }

  // Members are destroyed in reverse order: the chooser goes first, while the recorder and the
  // window manager it was given pointers to still exist, and the directory goes last. Keep this
  // order when adding members.
  TempDir dir;
  platform::MemoryBackend mem;
  WindowManager windows{nullptr, "test"};
  ResultRecorder caller{&windows};
  std::unique_ptr<ScoreScreen> chooser;
};

// Row and column count from 0, while the file name counts from 1 and A: row 1, column 1 is
// CERT2B.PRN. An index outside the grid yields an empty name and also clears what the string held
// before.
TEST_F(ScoreScreenTest, CertificateNames) {
  std::string name;
  ScoreScreen::CertificateName(name, 0, 0);
  EXPECT_EQ(name, "CERT1A.PRN");
  ScoreScreen::CertificateName(name, 1, 1);
  EXPECT_EQ(name, "CERT2B.PRN");
  ScoreScreen::CertificateName(name, 2, 2);
  EXPECT_EQ(name, "CERT3C.PRN");
  ScoreScreen::CertificateName(name, 3, 0);
  EXPECT_EQ(name, "");
  ScoreScreen::CertificateName(name, 0, -1);
  EXPECT_EQ(name, "");
}

// The parameter is the key that answers the box, 13 for Enter or 27 for Esc. Both must end the
// same way.
class NoCertificateTest : public ScoreScreenTest, public testing::WithParamInterface<int> {};

TEST_P(NoCertificateTest, BoxSaysSoAndItsReturnClosesTheChooser) {
  Certificate("CERT4A.PRN");  // no such level
  Certificate("CERT1D.PRN");  // no such column
  Open();
  // An assertion rather than an expectation, because the following lines dereference the box.
  ASSERT_NE(chooser->box, nullptr);
  EXPECT_EQ(chooser->count, 0);
  EXPECT_EQ(chooser->box->colour, 0x4F);
  EXPECT_EQ(chooser->box->titleColour, 0x4F);
  const std::string screen = platform::TheScreen().Text();
  EXPECT_NE(screen.find(" No Certificates "), std::string::npos);
  EXPECT_NE(screen.find("There are no certificates"), std::string::npos);
  EXPECT_NE(screen.find("You must complete a level first"), std::string::npos);
  // The box covers the grid; its rows are blank.
  std::string row;
  // The label is right-aligned in twelve characters, the same 12 that CellColumn adds, and three
  // ten-character cells follow. The last argument counts rows from 1, unlike the chooser's row
  // field.
  chooser->FormatRow(row, "Letters", 1);
  EXPECT_EQ(row, "   Letters: " + std::string(30, ' '));
  EXPECT_TRUE(caller.results.empty());

  Key(GetParam());
  // Enter on the box is no success: the caller gets one cancelled result whichever key was used.
  EXPECT_EQ(caller.results, std::vector<WindowResult>{kResultCancelled});
  EXPECT_EQ(chooser->box, nullptr);
  EXPECT_EQ(chooser->next, nullptr) << "the box left the window list";
  EXPECT_EQ(mem.printerInits, 0);
}

INSTANTIATE_TEST_SUITE_P(EnterOrEsc, NoCertificateTest, testing::Values(13, 27));

TEST_F(ScoreScreenTest, NoCertificateScreen) {
  Open();
  ExpectGoldenScreen("certificates_chooser_none");
}

TEST_F(ScoreScreenTest, SingleCertificateIsHighlightedAndPrinted) {
  // The text has bare line feeds and an empty line, so the printed output below shows each line
  // feed becoming a carriage return and line feed, with one form feed at the end.
  Certificate("CERT2B.PRN", "  Certificate\n\nAwarded to Nadia\n");
  Open();
  EXPECT_EQ(chooser->count, 1);
  EXPECT_EQ(chooser->box, nullptr);
  EXPECT_EQ(chooser->row, 1);
  EXPECT_EQ(chooser->column, 1);
  ExpectGoldenScreen("certificates_chooser_words_b");

  const auto& screen = platform::TheScreen();
  EXPECT_EQ(Cells(3), std::string(30, ' '));
  EXPECT_EQ(Cells(5), std::string(10, ' ') + " ADVANCED " + std::string(10, ' '));
  EXPECT_EQ(Cells(7), std::string(30, ' '));
  // Checks the full width, frame included. Only columns 40 to 49 of the middle grid row may have
  // the highlight attribute; a highlight one column too wide or on the wrong row fails here.
  for (int col = kX; col < kX + kWidth; ++col) {
    const bool cell = col >= CellColumn(1) && col < CellColumn(2);
    EXPECT_EQ(screen.At(col, ScreenRow(5)).attr, cell ? 0x0F : kDialogColour) << "column " << col;
    EXPECT_EQ(screen.At(col, ScreenRow(3)).attr, kDialogColour) << "column " << col;
    EXPECT_EQ(screen.At(col, ScreenRow(9)).attr, 0x70) << "column " << col;
  }

  std::string row;
  chooser->FormatRow(row, "Words", 2);
  EXPECT_EQ(row, "     Words: " + std::string(10, ' ') + " ADVANCED " + std::string(10, ' '));
  // The start is an offset within the formatted row: 12 for the label plus 10 for the one cell to
  // the left gives 22.
  EXPECT_EQ(chooser->highlightStart, 22);
  EXPECT_EQ(chooser->highlightLength, 10);
  chooser->FormatRow(row, "Letters", 1);
  // The call before left 22 and 10 in these fields, so formatting a row without the highlight has
  // to reset them, or the highlight would show on that row too.
  EXPECT_EQ(chooser->highlightStart, 0);
  EXPECT_EQ(chooser->highlightLength, 0);

  Key(13);
  EXPECT_EQ(mem.printed, "  Certificate\r\n\r\nAwarded to Nadia\r\n\f");
  EXPECT_EQ(caller.results, std::vector<WindowResult>{kResultDone});
}

TEST_F(ScoreScreenTest, HighlightStartsOnTheLastCertificateFound) {
  Certificate("CERT1A.PRN");
  Certificate("cert3c.prn");  // found without regard to case
  Open();
  // Both files count, and the highlight is at row 2, column 2, the place of 3C, not on the first
  // certificate.
  EXPECT_EQ(chooser->count, 2);
  EXPECT_EQ(chooser->row, 2);
  EXPECT_EQ(chooser->column, 2);
  EXPECT_EQ(Cells(3), " BEGINNER " + std::string(20, ' '));
  EXPECT_EQ(Cells(7), std::string(20, ' ') + "  EXPERT  ");
  EXPECT_EQ(platform::TheScreen().At(CellColumn(2), ScreenRow(7)).attr, 0x0F);
  EXPECT_EQ(platform::TheScreen().At(CellColumn(0), ScreenRow(3)).attr, kDialogColour);
}

// One key with the position expected after it, and whether it must ask for a redraw.
struct KeyStep {
  int key;
  int16_t row, column;
  bool redraws;
};

TEST_F(ScoreScreenTest, KeysMoveTheHighlightWithinTheGrid) {
  Certificate("CERT1A.PRN");
  Open();
  // Each step starts where the one before ended, so a step added in the middle changes what later
  // ones expect. Arrows stop at the edges but still redraw; digits pick the row and letters of
  // either case the column. For example, 'b' goes from 2,2 to 2,1, and Up then gives 1,1. Keys
  // outside the grid, such as '4' or 'D', change nothing.
  const std::vector<KeyStep> steps = {
      {platform::kKeyUp, 0, 0, true},
      {platform::kKeyLeft, 0, 0, true},
      {'3', 2, 0, true},
      {platform::kKeyDown, 2, 0, true},
      {'c', 2, 2, true},
      {platform::kKeyRight, 2, 2, true},
      {'4', 2, 2, false},
      {'D', 2, 2, false},
      {'0', 2, 2, false},
      {platform::kKeyF1, 2, 2, false},
      {'b', 2, 1, true},
      {platform::kKeyUp, 1, 1, true},
      {platform::kKeyLeft, 1, 0, true},
      {'C', 1, 2, true},
      {'A', 1, 0, true},
      {platform::kKeyDown, 2, 0, true},
      {'1', 0, 0, true},
      {'2', 1, 0, true},
  };
  for (const KeyStep& step : steps) {
    // Cleared before each key so that a redraw asked for by an earlier step is not counted again.
    // The key goes straight to the chooser without running the window manager, so the flag is read
    // just as the key left it.
    chooser->dirty = 0;
    chooser->HandleKey(nullptr, static_cast<int16_t>(step.key));
    EXPECT_EQ(chooser->row, step.row) << "key " << step.key;
    EXPECT_EQ(chooser->column, step.column) << "key " << step.key;
    EXPECT_EQ(chooser->dirty != 0, step.redraws) << "key " << step.key;
  }
  EXPECT_TRUE(caller.results.empty());
}

TEST_F(ScoreScreenTest, EnterOnAnEmptyCellDoesNothing) {
  Certificate("CERT1A.PRN");
  Open();
  Key(platform::kKeyRight);
  // The empty cell is highlighted as ten blanks.
  EXPECT_EQ(Cells(3), " BEGINNER " + std::string(20, ' '));
  // The highlight may rest on a cell without a certificate, and it leaves the cell it came from.
  EXPECT_EQ(platform::TheScreen().At(CellColumn(1), ScreenRow(3)).attr, 0x0F);
  EXPECT_EQ(platform::TheScreen().At(CellColumn(0), ScreenRow(3)).attr, kDialogColour);
  // Nor is a certificate made while the chooser is open seen.
  Certificate("CERT1B.PRN");
  Key(13);
  // Enter here must not even start up the printer port, and no box may appear either.
  EXPECT_EQ(mem.printerInits, 0);
  EXPECT_EQ(mem.printed, "");
  EXPECT_EQ(chooser->box, nullptr);
  EXPECT_TRUE(caller.results.empty());
}

TEST_F(ScoreScreenTest, EscClosesTheChooser) {
  Certificate("CERT1A.PRN");
  Open();
  Key(27);
  EXPECT_EQ(caller.results, std::vector<WindowResult>{kResultCancelled});
  EXPECT_EQ(mem.printerInits, 0);
}

// One printer failure: the status byte the backend reports, and the time its clock must show when
// the box appears.
struct TroubleCase {
  const char* name;
  uint8_t status;
  int64_t waitedMs;  // before the box shows
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }

class PrinterTroubleTest : public ScoreScreenTest, public testing::WithParamInterface<TroubleCase> {};

TEST_P(PrinterTroubleTest, FailureShowsTheBoxAndItsReturnClosesTheChooser) {
  Certificate("CERT1A.PRN");
  mem.printerDefaultStatus = GetParam().status;
  Open();
  Key(13);
  EXPECT_EQ(mem.printed, "");
  ASSERT_NE(chooser->box, nullptr);
  EXPECT_EQ(chooser->box->colour, 0x4F);
  EXPECT_TRUE(caller.results.empty()) << "the chooser waits for the box";
  const std::string screen = platform::TheScreen().Text();
  EXPECT_NE(screen.find(" Printer trouble "), std::string::npos);
  EXPECT_NE(screen.find("Could not print certificate"), std::string::npos);
  EXPECT_NE(screen.find("Please check your printer"), std::string::npos);
  // The clock has to match exactly: 0 for the two errors and 44000 for the busy printer. A second
  // attempt or an extra wait would show up here.
  EXPECT_EQ(mem.NowMilliseconds(), GetParam().waitedMs) << "one print, its waits bounded";

  Key(27);
  EXPECT_EQ(caller.results, std::vector<WindowResult>{kResultCancelled});
  EXPECT_EQ(chooser->box, nullptr);
  EXPECT_EQ(chooser->next, nullptr);
}

// An error gives up at once; a printer that stays busy is given up on after
// four waits of 11 s: the port's start-up, the first character, the line
// end and the form feed.
INSTANTIATE_TEST_SUITE_P(Statuses, PrinterTroubleTest,
                         testing::Values(TroubleCase{"NoDevice", 0x88, 0}, TroubleCase{"OutOfPaper", 0xB0, 0},
                                         TroubleCase{"StaysBusy", 0x10, 4 * 11000}),
                         [](const testing::TestParamInfo<TroubleCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique, so the case names have no spaces.
                           return std::string(info.param.name);
                         });

TEST_F(ScoreScreenTest, PrinterTroubleScreen) {
  Certificate("CERT1A.PRN");
  mem.printerDefaultStatus = 0x88;
  Open();
  Key(13);
  ExpectGoldenScreen("certificates_chooser_printer_trouble");
}

TEST_F(ScoreScreenTest, CertificateGoneBeforePrintingIsPrinterTrouble) {
  Certificate("CERT1A.PRN");
  Open();
  // The chooser still lists the file it found on opening. Enter then fails on reading it, which
  // must lead to a box and not to an empty page.
  std::filesystem::remove("CERT1A.PRN");
  Key(13);
  EXPECT_EQ(mem.printed, "");
  EXPECT_NE(chooser->box, nullptr);
}

// The menu's certificate item through the whole program: the panel opens
// the chooser and takes the menu back on its return.
class ChooserSession : public testing::Test {
 protected:
  void Start() {
    // The event source is reached without an object and so is shared by the tests; it is reset
    // before this test's first key.
    ResetEventSource();
    student = std::make_unique<Student>();
    CopyField(student->StudentName, "Robin");
    app = std::make_unique<Application>();
    Press(13);  // past the title
  }
  void TearDown() override {
    // The application goes first, while the student and the backend still exist.
    app.reset();
    student.reset();
  }
  void Press(int key) {
    mem.QueueKey(key);
    // Goes on until the queued key is used up. The limit of 100 turns keeps a key that is never
    // taken from hanging the test.
    for (int turn = 0; turn < 100 && mem.PendingKeyBytes() > 0; ++turn) {
      Event event;
      ReadEvent(event);
      app->HandleEvent(event);
    }
    // An event without a key gives the application one more turn after the last key was read.
    Event idle;
    app->HandleEvent(idle);
  }
  Integrator& Panel() { return *app->mainPanel; }
  bool Shows(const char* text) const { return platform::TheScreen().Text().find(text) != std::string::npos; }
  void ExpectMenuBack() {
    EXPECT_EQ(Panel().scoreScreen, nullptr);
    EXPECT_EQ(Panel().scoreRunning, 0);
    EXPECT_EQ(Panel().panelActive, 1);
    EXPECT_EQ(app->focus, &Panel());
    // The panel's own screen follows it directly, so neither the chooser nor its box is still
    // linked in the window list.
    EXPECT_EQ(Panel().next, Panel().panelScreen);
    EXPECT_EQ(Panel().pathCount, 4);
    EXPECT_EQ(Panel().selected, Integrator::kScoreItem);
    EXPECT_FALSE(std::filesystem::exists("STUDENT.DAT")) << "the chooser's return saves nothing";
  }

  TempDir dir;
  platform::MemoryBackend mem;
  std::unique_ptr<Student> student;
  std::unique_ptr<Application> app;
};

TEST_F(ChooserSession, NoCertificatesBoxThenTheMenu) {
  Start();
  Press('c');
  Press(13);
  ASSERT_NE(Panel().scoreScreen, nullptr);
  EXPECT_EQ(Panel().scoreRunning, 1);
  auto* chooser = static_cast<ScoreScreen*>(Panel().scoreScreen);
  ASSERT_NE(chooser->box, nullptr);
  EXPECT_EQ(app->focus, chooser->box);
  // These values come from the panel itself and match the ones Open sets by hand in the first
  // fixture; a change in the panel has to be made there too.
  EXPECT_STREQ(chooser->title, "Print Certificates");
  EXPECT_EQ(chooser->colour, 0x74);
  EXPECT_EQ(chooser->x1, 18);
  EXPECT_EQ(chooser->Width(), 43);
  EXPECT_TRUE(Shows(" No Certificates "));
  // One key closes the box and, through it, the chooser.
  Press(27);
  ExpectMenuBack();
}

TEST_F(ChooserSession, PrintingReturnsToTheMenu) {
  std::ofstream("CERT1A.PRN") << "Awarded to Robin\n";
  Start();
  Press('C');
  Press(13);
  ASSERT_NE(Panel().scoreScreen, nullptr);
  EXPECT_EQ(app->focus, Panel().scoreScreen);
  EXPECT_TRUE(Shows(" BEGINNER "));
  Press(13);
  EXPECT_EQ(mem.printed, "Awarded to Robin\r\n\f");
  ExpectMenuBack();
}

TEST_F(ChooserSession, PrinterTroubleThenTheMenu) {
  std::ofstream("CERT1A.PRN") << "Awarded to Robin\n";
  mem.printerDefaultStatus = 0x88;
  Start();
  // The letter selects the menu item, the first Enter opens the chooser and the second tries to
  // print. The Enter after the checks answers the trouble box.
  Press('C');
  Press(13);
  Press(13);
  EXPECT_TRUE(Shows(" Printer trouble "));
  ASSERT_NE(Panel().scoreScreen, nullptr);
  Press(13);
  ExpectMenuBack();
}

}  // namespace

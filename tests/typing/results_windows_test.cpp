/*
 * Checks the speed arithmetic and the two results windows, Summary and WordSummary, by drawing
 * them into an in-memory screen and reading the cells back. A windowed test makes its window
 * through the fixture, gives it figures and a verdict with SetResults and ShowPassed or
 * ShowFailed, then calls Draw, because the cells change only when the manager runs. ShowPassed
 * looks for its picture among files in the fixture's folder, so a test that wants one writes it
 * first. Whole layouts are compared with golden texts, single rows and attributes directly.
 */
#include "support/files.h"
#include "typing/results_fixture.h"
#include "typing/results_windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/golden.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/screen_text.h"
#include "support/result_recorder.h"
#include "support/temp_dir.h"
#include "typing/speed.h"
#include "windows/file_screen.h"
#include "windows/window_manager.h"

namespace {

// The expected values fit (keys * 12 - errors * 60 + secs / 2) / secs with a truncating division,
// WPM leaving out the errors. For 10 keys and 5 errors in 60 seconds that is (120 - 300 + 30) / 60
// = -150 / 60, which truncates to -2. Zero or negative seconds give 0 for both.
TEST(Speed, WordsPerMinuteAndAdjusted) {
  struct Case {
    int32_t keys, errors, secs, wpm, adjusted;
  };
  const Case cases[] = {
      {250, 5, 60, 50, 45},     {100, 0, 61, 20, 20}, {10, 5, 60, 2, -2},
      {3000, 0, 300, 120, 120}, {25, 0, 60, 5, 5},    {100, 3, 0, 0, 0},
      {100, 3, -7, 0, 0},       {0, 0, 1, 0, 0},      {0, 100, 1, 0, -6000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WPM(c.keys, c.secs), c.wpm) << c.keys << " keys in " << c.secs;
    EXPECT_EQ(Adjusted(c.keys, c.errors, c.secs), c.adjusted)
        << c.keys << "/" << c.errors << " in " << c.secs;
  }
  // Products wrap at 32 bits instead of overflowing.
  EXPECT_EQ(WPM(INT32_MAX, 1), static_cast<int32_t>(static_cast<uint32_t>(INT32_MAX) * 12u));
  // INT32_MIN * 60 is a multiple of 2 to the 32nd, so the wrapped product is exactly 0.
  EXPECT_EQ(Adjusted(0, INT32_MIN, 1), 0);
}

class ResultsTest : public ResultsFixture {};

// The arguments are target, seconds, keys and errors, in that order. 61 seconds split into 1
// minute and 1 second, and 100 keys give 1200 / 61 = 19.7, rounded to 20.
TEST_F(ResultsTest, SetResultsComputesTheFigures) {
  auto summary = Make<Summary>();
  summary->SetResults(30, 61, 100, 0);
  EXPECT_EQ(summary->wpm, 20);
  EXPECT_EQ(summary->adjusted, 20);
  EXPECT_EQ(summary->minutes, 1);
  EXPECT_EQ(summary->seconds, 1);
  EXPECT_EQ(summary->target, 30);
  summary->SetResults(30, 60, 10, 5);
  EXPECT_EQ(summary->adjusted, -2);
  // No elapsed time must yield zeros, not a division by zero.
  summary->SetResults(30, 0, 10, 5);
  EXPECT_EQ(summary->wpm, 0);
  EXPECT_EQ(summary->adjusted, 0);
}

// Client row dy is screen row 2 + dy, so the message in Row(19) is the one whose attributes are
// read on screen row 21. It has 33 characters, so (78 - 33) / 2 = 22 blanks precede it and it
// covers columns 24 to 56: column 40 lies in the text, column 2 in the blanks.
TEST_F(ResultsTest, SummaryFailedView) {
  auto summary = Make<Summary>();
  summary->SetResults(30, 61, 100, 2);
  summary->message = "Good speed, but too many mistakes";
  summary->ShowFailed(0, "Exercise 1 - Home position");
  Draw();
  EXPECT_EQ(summary->passed, 0);
  EXPECT_FALSE(summary->picture->visible);
  EXPECT_EQ(Row(1), Padded("Time: 01:01"));
  EXPECT_EQ(Row(3), Padded("            Keys: 100"));
  EXPECT_EQ(Row(5), Padded("Words per minute: 20"));
  EXPECT_EQ(Row(7), Padded("          Errors: 2"));
  EXPECT_EQ(Row(9), Padded("        Adjusted: 18"));
  EXPECT_EQ(Row(11), Padded("          Target: 30"));
  EXPECT_EQ(Row(19), Centred("Good speed, but too many mistakes"));
  EXPECT_EQ(Row(21), Centred("--- Press [ENTER] to try the exercise again ---"));
  EXPECT_EQ(platform::TheScreen().At(40, 21).attr, 0x03) << "message in cyan";
  EXPECT_EQ(platform::TheScreen().At(2, 21).attr, 15) << "the blanks before it in the window colour";
  EXPECT_NE(platform::TheScreen().RowText(1).find(" Exercise 1 - Home position "), std::string::npos);
  ExpectGolden("typing_summary_failed", platform::TheScreen().Text());
}

TEST_F(ResultsTest, SummaryPassedViewShowsTheFallbackPicture) {
  InstallFallbackPicture();
  auto summary = Make<Summary>();
  summary->SetResults(20, 60, 250, 5);
  summary->message = "never shown when passed";
  summary->ShowPassed(0, "Exercise 1 - Home position", "A");
  Draw();
  EXPECT_EQ(summary->passed, 1);
  EXPECT_TRUE(summary->picture->visible);
  EXPECT_GT(summary->picture->lineCount, 0);
  EXPECT_EQ(summary->picture->frameStyle, 0);
  // The picture covers columns 26 to 79 (26 + 54 - 1), the last client column. The window's own
  // frame is in column 80 and must not be overdrawn.
  EXPECT_EQ(summary->picture->x1, 26);
  EXPECT_EQ(summary->picture->Width(), 54);
  EXPECT_EQ(summary->picture->Height(), 20);
  EXPECT_EQ(Row(21), Centred("--- Press [ENTER] for the next exercise ---"));
  // These are the 24 columns left of the picture on the row where a failed view puts its message.
  EXPECT_EQ(CellsText(2, 21, 24), std::string(24, ' ')) << "no message on a pass";
  EXPECT_EQ(Row(5).substr(0, 20), "Words per minute: 50");
  ExpectGolden("typing_summary_passed", platform::TheScreen().Text());

  // The picture lies inside the results window and keeps its frame whole.
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(platform::TheScreen().At(80, row).attr, 15);
  EXPECT_EQ(platform::TheScreen().At(80, 10).ch, 186);
}

// One window is reused for both verdicts, so ShowFailed has to undo what ShowPassed left. Row(2)
// is blank in the failed layout but lies inside the picture area, so leftovers would show there.
TEST_F(ResultsTest, FailedAfterPassedHidesThePicture) {
  InstallFallbackPicture();
  auto summary = Make<Summary>();
  summary->ShowPassed(1, "Exercise 2", "A");
  Draw();
  summary->message = "Let's see if you can do it faster";
  summary->ShowFailed(2, "Exercise 3");
  Draw();
  EXPECT_FALSE(summary->picture->visible);
  EXPECT_EQ(Row(19), Centred("Let's see if you can do it faster"));
  EXPECT_EQ(Row(21), Centred("--- Press [ENTER] to try the exercise again ---"));
  EXPECT_EQ(Row(2), Padded("")) << "nothing of the picture is left";
}

// The exercise index counts from 0 while file names count from 1: stem REWARD3, index 0 and set B
// give REWARD3.1B for the text screen and REWARD3.B1B for the image. If either of the two exists,
// both numbered names are returned; if neither does, both fallback names are.
TEST_F(ResultsTest, RewardPictureNames) {
  auto summary = Make<Summary>();
  summary->SetStem("REWARD3");
  EXPECT_EQ(summary->PictureTextName(0, "B"), "REWARD.SCR");
  EXPECT_EQ(summary->PictureImageName(0, "B"), "REWARD.BSC");

  // Only the image: the numbered pair is still used.
  {
    // A FileScreen without a manager serves as a converter here: it loads a text screen and saves
    // it in the image format, with 0 meaning success.
    FileScreen maker(nullptr, 1, 1, 10, 10);
    WriteFile("PIC.SCR", "the image\n");
    maker.Load("PIC.SCR", "");
    ASSERT_EQ(maker.SaveBinary("REWARD3.B1B"), 0);
  }
  EXPECT_EQ(summary->PictureTextName(0, "B"), "REWARD3.1B");
  EXPECT_EQ(summary->PictureImageName(0, "B"), "REWARD3.B1B");
  summary->ShowPassed(0, "t", "B");
  ASSERT_EQ(summary->picture->lineCount, 1);
  EXPECT_STREQ(summary->picture->lines[0].text, "the image");

  // Only the text screen of another exercise.
  WriteFile("REWARD3.2B", "the text screen\n");
  // Index 1 asks for REWARD3.2B, so the image written for index 0 does not match.
  summary->ShowPassed(1, "t", "B");
  ASSERT_EQ(summary->picture->lineCount, 1);
  EXPECT_STREQ(summary->picture->lines[0].text, "the text screen");

  // Neither: the fallback.
  WriteFile("REWARD.SCR", "the fallback\n");
  summary->ShowPassed(4, "t", "B");
  EXPECT_STREQ(summary->picture->lines[0].text, "the fallback");

  // Names are formed whole, however long.
  summary->SetStem("LONGSTEMNAME");
  // The stem is cut to 8 characters, but the extension is not: index 32766 becomes the five digits
  // 32767 and the set name follows whole.
  EXPECT_STREQ(summary->stem, "LONGSTEM");
  WriteFile("LONGSTEM.32767ABC", "x\n");
  EXPECT_EQ(summary->PictureTextName(32766, "ABC"), "LONGSTEM.32767ABC");
  EXPECT_EQ(summary->PictureImageName(32766, "ABC"), "LONGSTEM.B32767ABC");
  // A null set name leads to the fallback name.
  EXPECT_EQ(summary->PictureImageName(0, nullptr), "REWARD.BSC");

  auto words = Make<WordSummary>();
  EXPECT_STREQ(words->stem, "REWARD2");
  EXPECT_STREQ(words->picture->title, "C O N G R A T U L A T I O N S");
  EXPECT_EQ(words->picture->colour, 15);
  EXPECT_FALSE(words->picture->visible);
}

// Runs the same keys through both window types by way of their common base. Codes close to the
// real ones, such as 10 or 256 + 28, must not end the window, nor may a time event. Each accepted
// key is reported with its own code, so the caller can tell Enter from Esc.
TEST_F(ResultsTest, OnlyEnterAndEscFinish) {
  ResultRecorder caller(&manager);
  for (bool word : {false, true}) {
    std::unique_ptr<ResultsWindow> w;
    if (word) {
      w = Make<WordSummary>();
    } else {
      w = Make<Summary>();
    }
    w->Run(&caller);
    for (int16_t key : {int16_t{'x'}, int16_t{' '}, int16_t{0}, int16_t{-1}, int16_t{256 + 72},
                        int16_t{256 + 28}, int16_t{10}}) {
      w->HandleKey(nullptr, key);
    }
    w->HandleTime(nullptr, 12345);
    EXPECT_TRUE(caller.results.empty());
    w->HandleKey(nullptr, 13);
    w->HandleKey(nullptr, 27);
    ASSERT_EQ(caller.results.size(), 2u);
    EXPECT_EQ(caller.results[0], 13);
    EXPECT_EQ(caller.results[1], 27);
    caller.results.clear();
    caller.next = nullptr;  // the window leaves the list before it goes
  }
}

// The figures stand in two columns, at client offsets 20 and 40, with the labels of the second
// padded so that their colons line up. The failed message sits in Row(7), inside the 14 rows a
// passed view gives to the picture.
TEST_F(ResultsTest, WordSummaryLayout) {
  auto words = Make<WordSummary>();
  EXPECT_EQ(words->picture->Width(), 78);
  EXPECT_EQ(words->picture->Height(), 14);
  words->SetResults(30, 125, 500, 4);
  words->message = "Let's see if you can do it faster";
  words->ShowFailed(0, "Exercise 1");
  Draw();
  EXPECT_EQ(Row(7), Centred("Let's see if you can do it faster"));
  EXPECT_EQ(Row(15),
            Padded(std::string(20, ' ') + "Time: 02:05" + std::string(9, ' ') + "            Keys: 500"));
  EXPECT_EQ(Row(17), Padded(std::string(20, ' ') + "Words per minute: 48" + "          Errors: 4"));
  EXPECT_EQ(Row(19), Padded(std::string(20, ' ') + "        Adjusted: 46" + "          Target: 30"));
  EXPECT_EQ(Row(21), Centred("--- Press [ENTER] to try the exercise again ---"));

  // showTarget is a plain field, so assigning it asks for no redraw; MarkDirty does. SetPrompt
  // replaces the text after "[ENTER]", and that text outlives a later change of verdict.
  words->showTarget = 0;
  words->SetPrompt("to continue");
  words->MarkDirty();
  Draw();
  EXPECT_EQ(Row(19), Padded(std::string(20, ' ') + "        Adjusted: 46"));
  EXPECT_EQ(Row(21), Centred("--- Press [ENTER] to continue ---"));
  words->ShowPassed(0, "Exercise 1", "A");
  Draw();
  EXPECT_EQ(Row(21), Centred("--- Press [ENTER] to continue ---")) << "whatever passed is";
}

// A longer number takes blanks from the gap instead of pushing the second column right. Even the
// 11 characters of INT32_MIN after the 18 of the label end at 29, one blank before "Errors:" at
// offset 30 of the figures.
TEST_F(ResultsTest, WordSummaryKeepsLongFiguresWhole) {
  auto words = Make<WordSummary>();
  words->SetResults(100, 60, 650, 1);  // 130 words per minute, adjusted 129
  words->ShowFailed(0, "t");
  Draw();
  EXPECT_EQ(Row(17), Padded(std::string(20, ' ') + "Words per minute: 130" + "         Errors: 1"));
  EXPECT_EQ(Row(19), Padded(std::string(20, ' ') + "        Adjusted: 129" + "         Target: 100"));

  words->wpm = INT32_MIN;
  words->errors = INT32_MIN;
  words->MarkDirty();
  Draw();
  EXPECT_EQ(Row(17), Padded(std::string(20, ' ') + "Words per minute: -2147483648 Errors: -2147483648"));
}

// The client area is columns 30 to 59 and rows 5 to 14, with the frame in columns 29 and 60. Text
// wider than 30 cells would get a negative indent when centred; it must start at the left edge and
// be cut at the right. Message and prompt keep their distance from the bottom, here client rows 7
// and 9.
TEST_F(ResultsTest, CentredTextWiderThanTheWindowIsCut) {
  auto summary = std::make_unique<Summary>(&manager, 30, 5, 30, 10);
  summary->frameStyle = 2;
  summary->colour = 15;
  summary->Show();
  const std::string longMessage(100, 'm');
  summary->message = longMessage.c_str();
  summary->ShowFailed(0, "t");
  Draw();
  EXPECT_EQ(CellsText(30, 5 + 7, 30), std::string(30, 'm'));
  EXPECT_EQ(CellsText(29, 12, 1), "║");
  EXPECT_EQ(CellsText(60, 12, 1), "║");
  EXPECT_EQ(CellsText(61, 12, 5), "     ") << "nothing beyond the frame";
  EXPECT_EQ(CellsText(30, 14, 30), "--- Press [ENTER] to try the e");
}

// No numbered picture exists for index 2, so the fallback fills the top area. 1200 keys in 180
// seconds make 80 words per minute, and 6 errors bring that down to 78.
TEST_F(ResultsTest, WordSummaryPassedGolden) {
  InstallFallbackPicture();
  auto words = Make<WordSummary>();
  words->SetResults(25, 180, 1200, 6);
  words->ShowPassed(2, "Exercise 3 - Common words", "A");
  Draw();
  ExpectGolden("typing_word_summary_passed", platform::TheScreen().Text());
}

// Draws the same picture from both formats and compares the screens. The converter has the picture
// window's size, 54 by 20, so nothing is cut on the way.
TEST_F(ResultsTest, FallbackPictureImageDrawsLikeItsTextScreen) {
  InstallFallbackPicture();
  auto summary = Make<Summary>();
  summary->ShowPassed(0, "t", "A");
  Draw();
  const std::string fromText = platform::TheScreen().Text();
  {
    FileScreen maker(nullptr, 1, 1, 54, 20);
    maker.Load("REWARD.SCR", "");
    ASSERT_EQ(maker.SaveBinary("REWARD.BSC"), 0);
  }
  // With the text screen removed, the image is the one source left. Resetting the screen and
  // requesting a clear keep the first drawing from satisfying the comparison.
  std::filesystem::remove("REWARD.SCR");
  platform::TheScreen().Reset();
  summary->ShowPassed(0, "t", "A");
  manager.RequestClear();
  Draw();
  EXPECT_EQ(platform::TheScreen().Text(), fromText);
  EXPECT_EQ(summary->picture->frameStyle, 0);
  EXPECT_EQ(summary->picture->colour, 15);
}

}  // namespace

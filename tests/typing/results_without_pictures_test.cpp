// A passed exercise when neither its numbered reward picture nor the
// fallback picture is on disk: the results still show, the picture area
// stays as it was, and Enter goes on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/files.h"
#include "support/result_recorder.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "typing/results_fixture.h"
#include "typing/results_windows.h"
#include "windows/file_screen.h"
#include "windows/window_manager.h"

namespace {

class ResultsWithoutPictures : public ResultsFixture {
 protected:
  // The passed view of exercise index 0 of set A, drawn; then Enter.
  template <class T>
  void ExpectPassedViewWithoutPicture(int pictureRows, int pictureColumn, int statsRow,
                                      const std::string& stats) {
    ResultRecorder caller(&manager);
    auto w = Make<T>();
    w->SetResults(20, 60, 250, 5);
    w->ShowPassed(0, "Exercise 1", "A");
    manager.Run();
    EXPECT_EQ(w->passed, 1);
    EXPECT_EQ(w->picture->lineCount, 0) << "nothing to load";
    for (int row = 2; row < 2 + pictureRows; ++row) {
      EXPECT_EQ(CellsText(pictureColumn, row, 80 - pictureColumn), std::string(80 - pictureColumn, ' '))
          << "picture area, row " << row;
    }
    EXPECT_NE(CellsText(2, statsRow, 78).find(stats), std::string::npos) << CellsText(2, statsRow, 78);
    EXPECT_NE(CellsText(2, 23, 78).find("--- Press [ENTER] for the next exercise ---"), std::string::npos);
    EXPECT_EQ(platform::TheScreen().At(1, 1).ch, 201) << "the results window keeps its frame";

    w->Run(&caller);
    w->HandleKey(nullptr, 13);
    ASSERT_EQ(caller.results.size(), 1u);
    EXPECT_EQ(caller.results[0], 13);
    caller.next = nullptr;  // the window leaves the list before it goes
  }
};

TEST_F(ResultsWithoutPictures, SummaryShowsItsFiguresBesideAnEmptyPictureArea) {
  // The picture would stand right of the figures: columns 26 to 79, rows 2 to 21.
  ExpectPassedViewWithoutPicture<Summary>(20, 26, 7, "Words per minute: 50");
}

TEST_F(ResultsWithoutPictures, WordSummaryShowsItsFiguresBelowAnEmptyPictureArea) {
  // The picture would stand across the top: rows 2 to 15.
  ExpectPassedViewWithoutPicture<WordSummary>(14, 2, 19, "Words per minute: 50");
}

TEST_F(ResultsWithoutPictures, AnEarlierPictureStaysWhenTheNextOneIsMissing) {
  WriteFile("REWARD1.1A", "first reward\n");
  auto summary = Make<Summary>();
  summary->ShowPassed(0, "Exercise 1", "A");
  manager.Run();
  ASSERT_EQ(summary->picture->lineCount, 1);
  summary->ShowPassed(1, "Exercise 2", "A");
  manager.Run();
  EXPECT_EQ(summary->passed, 1);
  ASSERT_EQ(summary->picture->lineCount, 1);
  EXPECT_STREQ(summary->picture->lines[0].text, "first reward");
  EXPECT_NE(CellsText(26, 2, 54).find("first reward"), std::string::npos) << CellsText(26, 2, 54);
}

}  // namespace

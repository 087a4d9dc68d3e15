/*
 * Plays the castle level without a real screen or clock: keys go straight into a CastleArea, Draw
 * paints into the memory backend, and the tests read the painted text and colours back. Typing and
 * walking are separate here. Completed sentences raise the castle's step, while the figure follows
 * during repaints, so a test types first and then repaints until the walk ends. The fixture fixes
 * the clock, the sentence file and the picks, which makes every expected text and position
 * repeatable.
 */
#include "levels/castle_area.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/temp_dir.h"
#include "typing/sentence_selector.h"
#include "windows/window_manager.h"

namespace {

// The castle's client area starts at screen column 2, row 2.
constexpr int kLeft = 2;
constexpr int kTop = 2;

class CastleAreaTest : public testing::Test {
 protected:
  void SetUp() override {
    // The castle's shape is drawn from the clock second, so a fixed time gives the same lanes in
    // each test.
    mem.SetTime(500);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the selector reads it.
    std::ofstream("SENTENCE.LST") << ".Exercise,1,YELLOW,\"Gates\",\": in and out\"\n"
                                     "Ring the bell now.\n"
                                     "Go in.\n"
                                     "Up the stairs.\n"
                                     "A torch!\n";
    selector = std::make_unique<SentenceSelector>(4);
    selector->LoadExercise(1);
    // Replaces the selector's own picks with file order. The castle must get its selector and
    // these picks before NewCastle runs.
    Choose({0, 1, 2, 3});
    castle = std::make_unique<CastleArea>(&wm, kLeft, kTop, 78, 10);
    castle->selector = selector.get();
    castle->NewCastle();
  }

  void Choose(std::array<int16_t, 4> picks) {
    for (size_t i = 0; i < picks.size(); ++i) selector->chosen[i] = picks[i];
    selector->chosenCount = 4;
  }
  // Keys as the level hands them on: an accepted key that is the current
  // character moves on.
  bool Type(int16_t key) {
    // The result tells whether the key was accepted, not whether the castle moved on: a pause
    // blank before a sentence returns true and leaves the position alone.
    if (!castle->Accept(key)) return false;
    if (castle->IsCurrentChar(key)) castle->Advance();
    return true;
  }
  void TypeChars(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(Type(castle->CurrentChar()));
  }
  void TypeSentence() {
    // Ends when the sentence index changes, so it needs a sentence still to type. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    const int16_t at = castle->sentence;
    while (castle->sentence == at) ASSERT_TRUE(Type(castle->CurrentChar()));
  }
  // Repaints until the figure stands still, checking every step of its walk.
  void WalkToTarget() {
    for (int guard = 0; guard < 200; ++guard) {
      const int16_t x = castle->figureX;
      const int16_t y = castle->figureY;
      castle->Draw();
      EXPECT_TRUE(castle->figureX == x || castle->figureX == x + 1) << "one column a repaint";
      EXPECT_LE(std::abs(castle->figureY - y), 1) << "one row a repaint";
      // A repaint without movement is the end only at an even step. At an odd one the figure is
      // between two sentence points and the step has yet to go up.
      if (castle->figureX == x && castle->figureY == y && castle->step % 2 == 0) return;
    }
    FAIL() << "the figure never stopped";
  }
  std::string ScreenRow(int clientRow) const { return platform::TheScreen().RowText(kTop + clientRow); }
  // Screen columns count from 1 but string positions from 0, so column 2 is index 1.
  std::string TypingLine() const { return ScreenRow(9).substr(kLeft - 1, 78); }
  // Lanes 0, 1 and 2 give client rows 1, 4 and 7.
  int LaneRow(int step) const { return 3 * castle->lanes[static_cast<size_t>(step)] + 1; }

  platform::MemoryBackend mem;
  TempDir dir;
  WindowManager wm{nullptr, "castle test"};
  std::unique_ptr<SentenceSelector> selector;
  // Declared last and so destroyed first, while the selector and window manager it points to still
  // exist.
  std::unique_ptr<CastleArea> castle;
};

TEST_F(CastleAreaTest, NewCastleStartsAtTheEntry) {
  EXPECT_EQ(castle->rowCount, 10);
  EXPECT_EQ(castle->step, 0);
  EXPECT_EQ(castle->figureX, 0);
  EXPECT_EQ(castle->figureY, LaneRow(0));
  EXPECT_EQ(castle->CurrentChar(), 'R');
  EXPECT_FALSE(castle->IsComplete());
  EXPECT_EQ(castle->dirty, 1);
}

TEST_F(CastleAreaTest, BlanksAndCaseAtTheStartOfASentence) {
  EXPECT_FALSE(Type(' ')) << "no blank before the first sentence";
  EXPECT_FALSE(Type('r')) << "the other case is wrong";
  EXPECT_TRUE(Type('R'));
  TypeSentence();
  ASSERT_EQ(castle->sentence, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Type(' ')) << "blank " << i + 1;
    EXPECT_EQ(castle->position, 0);
    EXPECT_EQ(castle->sentence, 1);
  }
  EXPECT_FALSE(Type(' ')) << "the fourth blank";
  EXPECT_TRUE(Type('G'));
  EXPECT_EQ(castle->position, 1);
}

TEST_F(CastleAreaTest, LongRunsOfBlanksStayRejected) {
  // 70000 is more than a 16-bit counter can hold, so a count of blanks that wrapped round could
  // accept one here.
  for (int i = 0; i < 70000; ++i) ASSERT_FALSE(castle->Accept(' ')) << i;
}

TEST_F(CastleAreaTest, TypingLineShowsTypedCursorAndRest) {
  castle->Draw();
  // The cursor stays at client column 10 and the text slides left under it, hence ten blanks
  // before anything is typed.
  EXPECT_EQ(TypingLine().substr(0, 46), "          Ring the bell now. Go in. Up the sta");
  TypeChars(3);
  castle->Draw();
  EXPECT_EQ(TypingLine().substr(0, 12), "       Ring ");
  const auto& screen = platform::TheScreen();
  EXPECT_EQ(screen.At(kLeft + 10, kTop + 9).attr, 0x8F);
  EXPECT_EQ(screen.At(kLeft + 7, kTop + 9).attr, 14) << "the typed part in the exercise colour";
  EXPECT_EQ(screen.At(kLeft + 11, kTop + 9).attr, 15);
  TypeChars(1);  // the cursor on a blank shows it as "_"
  castle->Draw();
  EXPECT_EQ(TypingLine().substr(6, 6), "Ring_t");
  TypeChars(8);
  castle->Draw();
  // With 12 characters typed, column 10 shows character 12, so column 0 shows character 2 and "Ri"
  // has left the line.
  EXPECT_EQ(TypingLine().substr(0, 14), "ng the bell no");
}

TEST_F(CastleAreaTest, LastSentenceLeavesTheCastleRowVisible) {
  for (int i = 0; i < 3; ++i) TypeSentence();
  castle->Draw();
  const std::string line = TypingLine();
  EXPECT_EQ(line.substr(0, 19), "          A torch! ");
  const std::string bottom = castle->text[9].data();
  // Ten blanks, the eight characters of "A torch!" and one blank fill columns 0 to 18; from 19 on
  // the castle's bottom row shows.
  EXPECT_EQ(line.substr(19, bottom.size() - 19), bottom.substr(19));
}

TEST_F(CastleAreaTest, FigureWalksTwoStepPointsPerSentence) {
  for (int sentence = 1; sentence <= 4; ++sentence) {
    SCOPED_TRACE(sentence);
    TypeSentence();
    // Sentence 2, for example, sets step 3; the walk then raises it to 4 and ends at column 32.
    EXPECT_EQ(castle->step, 2 * sentence - 1);
    WalkToTarget();
    if (sentence < 4) {
      EXPECT_EQ(castle->step, 2 * sentence);
      EXPECT_EQ(castle->figureX, 16 * sentence);
      EXPECT_EQ(castle->figureY, LaneRow(2 * sentence));
    }
  }
  EXPECT_EQ(castle->step, 8);
  // The last walk goes on to the exit at column 71 instead of stopping at 16 * 4 = 64.
  EXPECT_EQ(castle->figureX, 71);
  EXPECT_EQ(castle->atExit, 1);
  EXPECT_TRUE(castle->IsComplete());
}

TEST_F(CastleAreaTest, SentencesTypedFasterThanTheWalkStillReachTheExit) {
  for (int i = 0; i < 4; ++i) TypeSentence();
  EXPECT_EQ(castle->step, 7);
  WalkToTarget();
  EXPECT_TRUE(castle->IsComplete());
}

TEST_F(CastleAreaTest, NothingToTypeAfterTheFourthSentence) {
  for (int i = 0; i < 4; ++i) TypeSentence();
  EXPECT_EQ(castle->CurrentChar(), 0);
  EXPECT_FALSE(Type('x'));
  EXPECT_FALSE(castle->Advance());
  EXPECT_EQ(castle->sentence, 4);
  EXPECT_EQ(castle->position, 0);
  for (int i = 0; i < 20; ++i) castle->Advance();
  EXPECT_LE(castle->step, 8);
  castle->Draw();
  EXPECT_EQ(TypingLine().substr(0, 12), "          _ ");
}

TEST_F(CastleAreaTest, ArrivalPictureInLaneZeroReachesTheFrame) {
  // A castle whose exit lies in lane 0.
  for (int32_t t = 600; castle->lanes[8] != 0; ++t) {
    // Tries one clock second after another until the exit falls in lane 0, and gives up after 100.
    ASSERT_LT(t, 700);
    mem.SetTime(t);
    castle->NewCastle();
  }
  for (int i = 0; i < 4; ++i) TypeSentence();
  WalkToTarget();
  ASSERT_TRUE(castle->IsComplete());
  castle->Draw();
  const auto& screen = platform::TheScreen();
  // Client row -1 is the screen row above the client area: in lane 0 the figure's row is 1, and
  // the arrival picture starts two rows higher.
  EXPECT_EQ(ScreenRow(-1).substr(kLeft - 1 + 71, 8), "  (\\__/)");
  EXPECT_EQ(ScreenRow(0).substr(kLeft - 1 + 71, 8), "   (..) ");
  EXPECT_EQ(ScreenRow(2).substr(kLeft - 1 + 71, 8), "(_(m__m)");
  EXPECT_EQ(screen.At(kLeft + 78, kTop + 2).ch, ')') << "one column beyond the client area";
}

TEST_F(CastleAreaTest, WithoutSentencesNothingIsTypedAndNothingBreaks) {
  selector->chosenCount = 0;
  castle->NewCastle();
  EXPECT_EQ(castle->CurrentChar(), 0);
  EXPECT_FALSE(Type('a'));
  castle->Draw();
  EXPECT_EQ(TypingLine().substr(0, 12), "          _ ");
  // Moving on regardless, as with stopping on errors off, ends the castle.
  for (int i = 0; i < 10; ++i) castle->Advance();
  EXPECT_EQ(castle->sentence, 4);
  WalkToTarget();
  EXPECT_TRUE(castle->IsComplete());
}

}  // namespace

/*
 * Draws the two hands and the keyboard on a screen kept in memory and reads the cells back. Each
 * window gets a selector for its course, then a key, and the manager's run comes before the screen
 * is read. The expected fingers and colours follow from the course tables, so a change there shows
 * up here as well. The last test asks for a key's colour directly, without a window.
 */
#include "typing/hands.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "course_cases.h"
#include "support/golden.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/screen_text.h"
#include "typing/keyboard.h"
#include "typing/selector.h"
#include "windows/window_manager.h"

namespace {

constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kLowerHalf = 220;

const platform::Cell& At(int column, int row) { return platform::TheScreen().At(column, row); }

// Both hands where the levels put them: 10 x 10, no frame, colour 7.
class HandsFixture {
 public:
  // The hands start at columns 3 and 67, both on row 13. Their selector is connected before they
  // are shown, and both share the one instance.
  explicit HandsFixture(const KeyCourse& course)
      : selector(course), left(&manager, 3, 13, 10, 10), right(&manager, 67, 13, 10, 10) {
    left.keySelector = &selector;
    right.keySelector = &selector;
    left.Show();
    right.Show();
  }

  // Both hands get the same key, since each works out for itself whether one of its fingers types
  // it.
  void Type(int16_t ch) {
    left.SetKey(ch);
    right.SetKey(ch);
    manager.Run();
  }

  // Members are built in this order and destroyed in reverse, so the memory screen exists before
  // the windows and outlives them. The selector likewise outlives the hands that point to it.
  platform::MemoryBackend mem;
  WindowManager manager{nullptr, "test"};
  Selector selector;
  LeftHand left;
  RightHand right;
};

// Client cell (dx, dy) of the left and right hand on the screen.
const platform::Cell& LeftCell(int dx, int dy) { return At(3 + dx, 13 + dy); }
const platform::Cell& RightCell(int dx, int dy) { return At(67 + dx, 13 + dy); }

// Checks one cell of the shift marker's place; callers loop over its seven cells. These are
// offsets 7 to 13 on the left hand and 0 to 6 on the right, on row 10, which is below the ten rows
// given to the windows.
void ExpectNoShift(const platform::Cell& first) {
  EXPECT_EQ(first.ch, ' ');
  EXPECT_EQ(first.attr, 0x0F);
}

TEST(Hands, LeftIndexForJInTheLeftHandCourse) {
  HandsFixture f(LeftHandCourse);
  f.Type('j');
  EXPECT_EQ(f.left.finger, 1);
  // A finger of -1 means that this hand does not type the key.
  EXPECT_EQ(f.right.finger, -1);
  // Offset (7, 0) is screen column 10, row 13. The character stands above the finger that types
  // it, in that finger's colour.
  EXPECT_EQ(LeftCell(7, 0).ch, 'J');
  EXPECT_EQ(LeftCell(7, 0).attr, 15);
  EXPECT_EQ(LeftCell(7, 2).ch, kLowerHalf);
  EXPECT_EQ(LeftCell(7, 3).ch, kFullBlock);
  EXPECT_EQ(LeftCell(7, 4).ch, kFullBlock);
  EXPECT_EQ(LeftCell(7, 4).attr, 15);
  EXPECT_EQ(LeftCell(7, 5).ch, ' ') << "the stroke is three cells long";
  EXPECT_EQ(LeftCell(4, 2).attr, 0x0F) << "outline white while a finger is filled";
  for (int i = 0; i < 7; ++i) ExpectNoShift(LeftCell(7 + i, 10));
  // The right hand fills nothing and keeps the plain colour.
  EXPECT_EQ(RightCell(6, 2).attr, 7);
  for (int dy = 0; dy < 10; ++dy) {
    for (int dx = 0; dx < 12; ++dx) {
      EXPECT_NE(RightCell(dx, dy).ch, kFullBlock);
      EXPECT_NE(RightCell(dx, dy).ch, kLowerHalf);
    }
  }
  for (int i = 0; i < 7; ++i) ExpectNoShift(RightCell(i, 10));
}

TEST(Hands, QuestionMarkNeedsShiftOnBothHands) {
  {
    HandsFixture f(LeftHandCourse);
    f.Type('?');
    EXPECT_EQ(f.left.finger, 1);
    EXPECT_EQ(LeftCell(7, 0).ch, '?');
    // Column 10 is 3 + 7 and row 23 is 13 + 10, the marker's first cell on the left hand.
    EXPECT_EQ(CellsText(10, 23, 7), " SHIFT ");
    EXPECT_EQ(LeftCell(7, 10).attr, 0x75);
  }
  {
    HandsFixture f(TwoHandCourse);
    f.Type('?');
    EXPECT_EQ(f.left.finger, -1);
    EXPECT_EQ(f.right.finger, 4);
    EXPECT_EQ(RightCell(10, 1).ch, '?');
    EXPECT_EQ(RightCell(10, 3).ch, kLowerHalf);
    EXPECT_EQ(RightCell(10, 4).ch, kFullBlock);
    EXPECT_EQ(RightCell(10, 4).attr, 11);
    // Each hand shows the marker whenever the key needs shift.
    EXPECT_EQ(LeftCell(7, 10).attr, 0x75);
    EXPECT_EQ(RightCell(0, 10).attr, 0x75);
    EXPECT_EQ(CellsText(67, 23, 7), " SHIFT ");
  }
}

TEST(Hands, SpaceFillsTheThumb) {
  struct Case {
    const KeyCourse* course;
    bool leftThumb;
    uint8_t colour;
  };
  // The two-hand course gives the space bar to the right thumb, whose colour there is 7 rather
  // than 6.
  for (const Case& c :
       {Case{&LeftHandCourse, true, 6}, Case{&RightHandCourse, false, 6}, Case{&TwoHandCourse, false, 7}}) {
    HandsFixture f(*c.course);
    f.Type(' ');
    if (c.leftThumb) {
      EXPECT_EQ(LeftCell(9, 6).ch, kFullBlock);
      EXPECT_EQ(LeftCell(8, 7).ch, kFullBlock);
      EXPECT_EQ(LeftCell(8, 7).attr, c.colour);
      // The typed character is drawn here, as the '!' in the next test shows. For the space bar it
      // is a blank, so just the attribute proves that it was drawn.
      EXPECT_EQ(LeftCell(9, 4).ch, ' ');
      EXPECT_EQ(LeftCell(9, 4).attr, c.colour) << "a blank above the thumb";
      EXPECT_EQ(f.right.finger, -1);
    } else {
      EXPECT_EQ(RightCell(2, 6).ch, kFullBlock);
      EXPECT_EQ(RightCell(3, 7).ch, kFullBlock);
      EXPECT_EQ(RightCell(3, 7).attr, c.colour);
      EXPECT_EQ(f.left.finger, -1);
    }
  }
}

TEST(Hands, CharacterMissingFromTheCourseFillsTheLeftThumb) {
  HandsFixture f(TwoHandCourse);
  f.Type('!');
  // An unknown character falls back to left finger 0, even in this course, where the space bar
  // belongs to the right thumb.
  EXPECT_EQ(f.left.finger, 0);
  EXPECT_EQ(f.right.finger, -1);
  EXPECT_EQ(LeftCell(9, 4).ch, '!');
  EXPECT_EQ(LeftCell(9, 6).attr, 6);
  ExpectNoShift(LeftCell(7, 10));
}

TEST(Hands, NoFingerBeforeTheFirstKey) {
  HandsFixture f(LeftHandCourse);
  f.manager.Run();
  EXPECT_EQ(f.left.finger, -1);
  EXPECT_EQ(f.left.key, kNoKey);
  // With no finger filled the outline keeps the window's own colour, 7.
  EXPECT_EQ(LeftCell(4, 2).attr, 7);
  EXPECT_EQ(LeftCell(5, 1).ch, '_');
  for (int i = 0; i < 7; ++i) ExpectNoShift(LeftCell(7 + i, 10));
}

TEST(Hands, AWindowWiderAndTallerThanTheArtIsBlankInItsColourAroundIt) {
  platform::MemoryBackend mem;
  auto& screen = platform::TheScreen();
  // Filling the screen with 'x' in another colour makes visible both a cell the window fails to
  // blank and a cell it writes outside its area.
  screen.SetAttribute(0x4E);
  for (int row = 1; row <= platform::kRows; ++row) {
    screen.GotoXY(1, row);
    screen.PutRepeated('x', platform::kColumns);
  }
  WindowManager manager(nullptr, "test");
  Selector selector(TwoHandCourse);
  LeftHand left(&manager, 3, 5, 15, 13);
  left.colour = 0x17;
  left.keySelector = &selector;
  left.Show();
  left.SetKey('f');
  manager.Run();
  auto client = [](int dx, int dy) { return platform::TheScreen().At(3 + dx, 5 + dy); };
  // The white outline keeps the window's background: 0x17 becomes 0x1F, just as 7 becomes 0x0F in
  // the other tests.
  EXPECT_EQ(client(4, 2).attr, 0x1F) << "the outline is white while a finger is filled";
  // The window covers offsets 0 to 14 across and 0 to 12 down. These cells lie inside it but
  // outside the drawing, and (6, 10) is the one just before the shift marker's place.
  for (const auto& [dx, dy] : {std::pair{12, 0}, {14, 9}, {0, 11}, {6, 10}, {14, 12}}) {
    EXPECT_EQ(client(dx, dy).ch, ' ') << dx << "," << dy;
    EXPECT_EQ(client(dx, dy).attr, 0x17) << dx << "," << dy;
  }
  EXPECT_EQ(client(15, 0).ch, 'x') << "nothing beyond the window";
  EXPECT_EQ(client(0, 13).ch, 'x');
}

// Golden screens of both hands for a few keys in every course.
class HandsGoldenTest
    : public testing::TestWithParam<std::tuple<CourseCase, std::pair<int16_t, const char*>>> {};

// The golden screen's name is built from the course name: "LeftHand" is lowered to "lefthand" and
// cut at "hand", giving "typing_hands_left_j" for the key 'j'. Lowering must come first because
// the search is for small letters. Renaming a course case therefore changes which golden screen is
// looked up.
TEST_P(HandsGoldenTest, BothHands) {
  const auto& [course, key] = GetParam();
  HandsFixture f(*course.course);
  f.Type(key.first);
  std::string name = course.name;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  name = name.substr(0, name.find("hand"));
  ExpectGoldenScreen("typing_hands_" + name + "_" + key.second);
}

INSTANTIATE_TEST_SUITE_P(CoursesAndKeys, HandsGoldenTest,
                         testing::Combine(testing::ValuesIn(AllCourses()),
                                          testing::Values(std::pair<int16_t, const char*>{'j', "j"},
                                                          std::pair<int16_t, const char*>{'?', "question"},
                                                          std::pair<int16_t, const char*>{' ', "space"},
                                                          std::pair<int16_t, const char*>{'!', "missing"})),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so '?' and '!' go by the words "question" and "missing".
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).second;
                         });

// The keyboard where the levels build it.
class KeyBoardTest : public testing::Test {
 protected:
  // May be called several times in one test. Assigning to the pointer builds the new keyboard
  // before the old one is destroyed, so for a moment both exist.
  void Build(const KeyCourse& course, int16_t height) {
    manager.head = nullptr;  // the previous keyboard leaves the list first
    selector = std::make_unique<Selector>(course);
    keyBoard = std::make_unique<KeyBoard>(&manager, 15, 18, 52, height);
    keyBoard->colour = 0x70;
    keyBoard->keySelector = selector.get();
    keyBoard->Show();
  }
  std::string Row(int dy) const { return CellsText(15, 18 + dy, 52); }

  platform::MemoryBackend mem;
  WindowManager manager{nullptr, "test"};
  std::unique_ptr<Selector> selector;
  std::unique_ptr<KeyBoard> keyBoard;
};

// Each row is padded to the keyboard's full 52 columns, so comparing a row also checks the blanks
// after its last cap.
const char* const kPlainRows[] = {
    "[1] [2] [3] [4] [5] [6] [7] [8] [9] [0] [-] [=]     ",
    "  [Q] [W] [E] [R] [T] [Y] [U] [I] [O] [P] [[] []] []",
    "    [A] [S] [D] [F] [G] [H] [J] [K] [L] [;] [']     ",
    "      [Z] [X] [C] [V] [B] [N] [M] [<] [>] [?]       ",
    "              [     S P A C E B A R     ]           ",
};

TEST_F(KeyBoardTest, CapitalJIsOverprintedInItsFingersColour) {
  struct Case {
    const KeyCourse* course;
    uint8_t colour;
  };
  for (const Case& c : {Case{&LeftHandCourse, 15}, Case{&TwoHandCourse, 6}}) {
    Build(*c.course, 5);
    keyBoard->SetKey('J');
    manager.Run();
    std::string expected = kPlainRows[2];
    // Caps are four columns apart and row 2 starts at offset 4, so J, the seventh, begins at 4 + 6
    // * 4 = 28. The brackets are overprinted along with the letter.
    expected.replace(28, 3, "-J-");
    EXPECT_EQ(Row(2), expected);
    for (int dx = 28; dx < 31; ++dx) EXPECT_EQ(At(15 + dx, 20).attr, c.colour);
    EXPECT_EQ(At(15 + 27, 20).attr, 0x70);
    for (int dy : {0, 1, 3, 4}) EXPECT_EQ(Row(dy), kPlainRows[dy]);
  }
}

TEST_F(KeyBoardTest, OnlyCapitalLettersAreOverprinted) {
  Build(LeftHandCourse, 5);
  for (int16_t key : {int16_t{'j'}, int16_t{' '}, int16_t{'5'}, int16_t{';'}, kNoKey}) {
    keyBoard->SetKey(key);
    manager.Run();
    for (int dy = 0; dy < 5; ++dy) EXPECT_EQ(Row(dy), kPlainRows[dy]) << "key " << key;
  }
  // With the highlight off even a capital letter leaves the caps plain.
  keyBoard->highlight = 0;
  keyBoard->SetKey('Q');
  manager.Run();
  EXPECT_EQ(Row(1), kPlainRows[1]);
}

TEST_F(KeyBoardTest, HeightDecidesTheRowsDrawn) {
  Build(TwoHandCourse, 3);
  keyBoard->SetKey('Z');  // its cap lies on row 3, outside this window
  manager.Run();
  for (int dy = 0; dy < 3; ++dy) EXPECT_EQ(Row(dy), kPlainRows[dy]);
  EXPECT_EQ(Row(3), std::string(52, ' '));
  EXPECT_EQ(At(15, 21).attr, 7) << "nothing below the window";

  // Clears what the first keyboard drew, so the rows checked next must come from the second one.
  platform::TheScreen().Reset();
  Build(TwoHandCourse, 7);
  manager.Run();
  EXPECT_EQ(Row(4), kPlainRows[4]);
  // The caps fill five rows; the other two of the seven are blank but still in the window's
  // colour.
  EXPECT_EQ(Row(5), std::string(52, ' '));
  EXPECT_EQ(Row(6), std::string(52, ' '));
  EXPECT_EQ(At(15, 24).attr, 0x70);
}

TEST(KeyColours, FollowTheFingerThatTypesTheKey) {
  platform::MemoryBackend mem;
  struct Case {
    const KeyCourse* course;
    int16_t key;
    int16_t colour;
  };
  // 'f' is the left little finger in one course and the right index in the other, yet 3 in both.
  // 'J' takes the colour of 'j', and the missing '!' that of the left thumb.
  const Case cases[] = {
      {&LeftHandCourse, 'j', 15}, {&RightHandCourse, 'j', 15}, {&LeftHandCourse, 'f', 3},
      {&RightHandCourse, 'f', 3}, {&LeftHandCourse, ' ', 6},   {&RightHandCourse, ' ', 6},
      {&TwoHandCourse, ' ', 7},   {&TwoHandCourse, 'J', 6},    {&TwoHandCourse, '!', 6},
      {&TwoHandCourse, 'a', 3},   {&TwoHandCourse, 'p', 11},
  };
  for (const Case& c : cases) {
    Selector s(*c.course);
    EXPECT_EQ(KeyColour(s, c.key), c.colour) << static_cast<char>(c.key);
  }
}

}  // namespace

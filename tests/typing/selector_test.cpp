/*
 * Checks how Selector brings the keys of a course into play, counts strokes and picks the next
 * key. The state in the middle is keysInPlay: the first rows of the course table, that many, are
 * the keys drawn from. StartLesson brings in a lesson's opening keys, NextKey draws one and
 * remembers it in lastKey, CountKey credits it, and five clean strokes in a row add another row
 * until the lesson is complete. The tests run over the courses and practice modes, with further
 * ones for weights, labels and the random numbers.
 */
#include "typing/selector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "course_cases.h"
#include "platform/memory_backend.h"
#include "platform/random.h"

namespace {

// The row of ch in the course, or -1.
int RowOf(const KeyCourse& course, int16_t ch) {
  // The match is exact, so a capital does not find the row of its small letter.
  for (int row = 0; row < kKeyCount; ++row) {
    if (course.table[row].character == ch) return row;
  }
  return -1;
}

class SelectorCourseTest : public testing::TestWithParam<CourseCase> {
 protected:
  // Building a Selector seeds the random numbers from the clock, so a backend is in place in every
  // test that builds one.
  platform::MemoryBackend mem;
  const KeyCourse& Course() const { return *GetParam().course; }
  const std::array<int16_t, 9>& Starts() const { return GetParam().lessonStarts; }
};

// A selector without keys counts as complete, though not as finished: the caller's next step is
// StartLesson, which brings in the first 2 keys.
TEST_P(SelectorCourseTest, NewSelector) {
  Selector s(Course());
  EXPECT_EQ(s.keysInPlay, 0);
  EXPECT_EQ(s.LessonNumber(), 0);
  EXPECT_EQ(s.IsLessonComplete(), 1);
  EXPECT_EQ(s.IsFinished(), 0);
  EXPECT_EQ(s.lastKey, 0);
  EXPECT_EQ(s.mode, 0);
  s.StartLesson();
  EXPECT_EQ(s.keysInPlay, 2);
}

// The value 17 is a marker: a valid lesson number from 0 to 8 replaces it with the start row, any
// other number must leave it alone. SetLesson brings in no keys; StartLesson does that afterwards.
TEST_P(SelectorCourseTest, SetLessonPositionsAtTheLessonStarts) {
  for (int16_t n = 0; n < 9; ++n) {
    Selector s(Course());
    s.keysInPlay = 17;
    s.SetLesson(n);
    EXPECT_EQ(s.keysInPlay, Starts()[n]) << "SetLesson(" << n << ")";
  }
  for (int16_t n : {9, 10, 100, -1}) {
    Selector s(Course());
    s.keysInPlay = 17;
    s.SetLesson(n);
    EXPECT_EQ(s.keysInPlay, 17) << "SetLesson(" << n << ") changes nothing";
  }
  Selector s(Course());
  s.SetLesson(6);
  s.StartLesson();
  EXPECT_EQ(s.keysInPlay, 46);
  EXPECT_EQ(s.IsFinished(), 1);
}

// A threshold of 0 marks the row where a lesson starts, so a lesson is complete when the next row
// to come in has one. The end of the table is tested first, because there is no row at kKeyCount.
// The lesson number goes up to 6 but there are six titles, so the expected index stops at 5.
TEST_P(SelectorCourseTest, LessonNumberAndCompletionAtEveryCount) {
  Selector s(Course());
  for (int16_t k = 0; k <= kKeyCount; ++k) {
    s.keysInPlay = k;
    // The lessons 1 to 6 whose start row is already reached.
    const auto expected = static_cast<int16_t>(
        std::count_if(Starts().begin() + 1, Starts().begin() + 7, [k](int16_t start) { return start <= k; }));
    EXPECT_EQ(s.LessonNumber(), expected) << "keysInPlay " << k;
    const bool complete = k >= kKeyCount || Course().table[k].threshold == 0;
    EXPECT_EQ(s.IsLessonComplete(), complete ? 1 : 0) << "keysInPlay " << k;
    EXPECT_EQ(s.IsFinished(), k == kKeyCount ? 1 : 0);
    EXPECT_STREQ(s.CurrentLessonTitle(), Course().LessonTitles[std::min<int16_t>(expected, 5)]);
    EXPECT_STREQ(s.CurrentLessonKeys(), Course().LessonKeyGroups[std::min<int16_t>(expected, 5)]);
  }
}

TEST_P(SelectorCourseTest, LessonTextsAreClamped) {
  Selector s(Course());
  EXPECT_STREQ(s.LessonTitle(-3), Course().LessonTitles[0]);
  EXPECT_STREQ(s.LessonTitle(6), Course().LessonTitles[5]);
  EXPECT_STREQ(s.LessonKeys(99), Course().LessonKeyGroups[5]);
  EXPECT_STREQ(s.LessonKeys(2), Course().LessonKeyGroups[2]);
}

// The first lesson opens with 2 keys and the later ones with 1, so stepping back lands on 2 or on
// the start row plus 1. For a lesson starting at row s, s + 2 goes back to s + 1, and s + 1 stays.
// A count standing exactly on the next lesson's start goes back to the lesson just completed,
// while 46, the whole course, stays.
TEST_P(SelectorCourseTest, StepBackRestartsTheLessonWithItsStartKeys) {
  struct Case {
    int16_t from, to;
  };
  std::vector<Case> cases = {{2, 2}, {3, 2}, {4, 2}, {46, 46}, {0, 2}};
  for (int lesson = 1; lesson < 6; ++lesson) {
    cases.push_back({static_cast<int16_t>(Starts()[lesson] + 1), static_cast<int16_t>(Starts()[lesson] + 1)});
    cases.push_back({static_cast<int16_t>(Starts()[lesson] + 2), static_cast<int16_t>(Starts()[lesson] + 1)});
    // Complete: back to the start of the lesson just completed.
    cases.push_back({Starts()[lesson + 1], static_cast<int16_t>(Starts()[lesson] + 1)});
  }
  for (const Case& c : cases) {
    Selector s(Course());
    s.keysInPlay = c.from;
    s.StepBack();
    EXPECT_EQ(s.keysInPlay, c.to) << "from " << c.from;
  }
}

// Four hits, a miss and four hits bring no new key, because the miss sets the run back to 0. The
// next hit is the fifth in a row: a third key comes in and the run starts again. The totals are
// not reset, hence 9 hits and 1 miss.
TEST_P(SelectorCourseTest, ErrorRestartsTheCleanRun) {
  Selector s(Course());
  s.StartLesson();
  const int16_t key = Course().table[0].character;
  for (int i = 0; i < 4; ++i) s.RecordHit(key);
  s.RecordMiss(key);
  for (int i = 0; i < 4; ++i) s.RecordHit(key);
  EXPECT_EQ(s.keysInPlay, 2);
  s.RecordHit(key);
  EXPECT_EQ(s.keysInPlay, 3);
  EXPECT_EQ(s.run, 0);
  EXPECT_EQ(s.hits[0], 9);
  EXPECT_EQ(s.misses[0], 1);
}

TEST_P(SelectorCourseTest, CountsGoToKeysInPlayOnly) {
  Selector s(Course());
  // The run grows even when the character matches no row; only the per-key totals need a match
  // among the keys in play.
  s.CountKey();  // lastKey 0 matches no row
  EXPECT_EQ(s.run, 1);
  for (int32_t h : s.hits) EXPECT_EQ(h, 0);
  s.StartLesson();
  // Row 10 is in the course but not among the 2 keys in play, so neither of its totals may move.
  const int16_t outside = Course().table[10].character;
  s.RecordHit(outside);
  s.RecordMiss(outside);
  EXPECT_EQ(s.hits[10], 0);
  EXPECT_EQ(s.misses[10], 0);
  EXPECT_EQ(s.run, 0);
  // Subtracting 32 turns a small letter into its capital. Counting does not fold case, unlike
  // HandOf and FingerOf.
  s.RecordHit(static_cast<int16_t>(Course().table[1].character - 32 * (Course().table[1].character >= 'a')));
  EXPECT_EQ(s.hits[1], 0) << "counting matches the exact character";
}

TEST_P(SelectorCourseTest, CourseFacts) {
  Selector s(Course());
  EXPECT_EQ(s.KeysForHand(0), GetParam().leftKeys);
  EXPECT_EQ(s.KeysForHand(1), GetParam().rightKeys);
  EXPECT_EQ(s.KeysForHand(2), 0);
  const KeyInfo& j = Course().table[RowOf(Course(), 'j')];
  EXPECT_EQ(s.HandOf('J'), j.hand);
  EXPECT_EQ(s.FingerOf('J'), j.finger);
  EXPECT_EQ(s.HandOf('j'), j.hand);
  EXPECT_EQ(s.NeedsShift('J'), 1);
  EXPECT_EQ(s.NeedsShift('j'), 0);
  EXPECT_EQ(s.NeedsShift('?'), 1);
  EXPECT_EQ(s.NeedsShift(':'), 1);
  EXPECT_EQ(s.NeedsShift('"'), 1);
  EXPECT_EQ(s.NeedsShift(';'), 0);
  // Characters without a row give 0 from all three lookups. As 0 is also the left hand's number,
  // the result of HandOf alone does not show whether the key was found.
  for (int16_t missing : {int16_t{'!'}, int16_t{'@'}, int16_t{0}, int16_t{300}, int16_t{-5}}) {
    EXPECT_EQ(s.HandOf(missing), 0);
    EXPECT_EQ(s.FingerOf(missing), 0);
    EXPECT_EQ(s.NeedsShift(missing), 0);
  }
  const KeyInfo& space = Course().table[45];
  EXPECT_EQ(s.HandOf(' '), space.hand);
  EXPECT_EQ(s.FingerOf(' '), 0);
}

INSTANTIATE_TEST_SUITE_P(Courses, SelectorCourseTest, testing::ValuesIn(AllCourses()), CourseName);

// The walk through a whole course as level 1 drives it, in every mode.
class SelectorWalkTest : public testing::TestWithParam<std::tuple<CourseCase, PractiseMode>> {
 protected:
  platform::MemoryBackend mem;
};

// Plays a course from the first lesson to the end without an error. Inside a lesson each new key
// must arrive on exactly the fifth stroke, neither earlier nor later. No key may follow itself,
// even across the border between two lessons, since previous is kept throughout.
TEST_P(SelectorWalkTest, FiveCleanStrokesBringEachKeyIn) {
  const CourseCase& course = std::get<0>(GetParam());
  Selector s(*course.course);
  s.mode = std::get<1>(GetParam());
  s.SetLesson(0);
  s.StartLesson();
  ASSERT_EQ(s.keysInPlay, 2);
  int16_t previous = 0;
  for (int lesson = 0; lesson < 6; ++lesson) {
    EXPECT_EQ(s.LessonNumber(), lesson);
    EXPECT_STREQ(s.CurrentLessonTitle(), course.course->LessonTitles[lesson]);
    int strokes = 0;
    while (!s.IsLessonComplete()) {
      const int16_t before = s.keysInPlay;
      const int16_t key = s.NextKey();
      const int row = RowOf(*course.course, key);
      ASSERT_GE(row, 0);
      ASSERT_LT(row, s.keysInPlay) << "key in play";
      ASSERT_NE(key, previous) << "no repeats";
      previous = key;
      s.CountKey();
      ++strokes;
      if (s.keysInPlay != before) {
        EXPECT_EQ(strokes, 5);
        strokes = 0;
      }
      ASSERT_LT(strokes, 5);
    }
    EXPECT_EQ(s.keysInPlay, course.lessonStarts[lesson + 1]);
    EXPECT_EQ(s.LessonNumber(), lesson + 1);
    // LessonNumber has already moved on when a lesson is complete, so the title of the one just
    // finished is found at the number minus 1.
    EXPECT_STREQ(s.LessonTitle(static_cast<int16_t>(s.LessonNumber() - 1)),
                 course.course->LessonTitles[lesson]);
    s.StartLesson();
  }
  EXPECT_EQ(s.keysInPlay, 46);
  EXPECT_EQ(s.IsFinished(), 1);
  EXPECT_EQ(s.LessonNumber(), 6);
  s.StepBack();
  EXPECT_EQ(s.keysInPlay, 46);
}

// Lopsided weights must not cause a repeat. Row 1 has 2 of 3 right, about 67 percent, so easy mode
// weighs the rows 3 to 1, and hard mode 1 to 3. With two keys and no repeats, the only possible
// sequence alternates.
TEST_P(SelectorWalkTest, TwoKeysAlternateWithoutRepeats) {
  const CourseCase& course = std::get<0>(GetParam());
  Selector s(*course.course);
  s.mode = std::get<1>(GetParam());
  s.StartLesson();
  s.hits[0] = 100;  // row 0 as heavy as the weights go, row 1 light
  s.misses[1] = 1;
  s.hits[1] = 2;
  int16_t previous = s.NextKey();
  for (int i = 0; i < 100; ++i) {
    const int16_t key = s.NextKey();
    ASSERT_NE(key, previous);
    previous = key;
  }
}

TEST_P(SelectorWalkTest, RepeatsAllowTheSameKeyAgain) {
  const CourseCase& course = std::get<0>(GetParam());
  Selector s(*course.course);
  s.mode = std::get<1>(GetParam());
  s.repeats = 1;
  s.StartLesson();
  int16_t previous = s.NextKey();
  int same = 0;
  for (int i = 0; i < 200; ++i) {
    const int16_t key = s.NextKey();
    same += key == previous;
    previous = key;
    EXPECT_LT(RowOf(*course.course, key), 2);
  }
  // Two untried keys weigh the same, so about 100 of the 200 draws should equal the one before.
  // The bound is far below that to leave room for chance.
  EXPECT_GT(same, 20);
}

// The rule against repeats cannot be kept with a single key, so NextKey has to return that key
// rather than go on looking for another.
TEST_P(SelectorWalkTest, OneKeyInPlayEndsWithThatKey) {
  const CourseCase& course = std::get<0>(GetParam());
  Selector s(*course.course);
  s.mode = std::get<1>(GetParam());
  s.keysInPlay = 1;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.NextKey(), course.course->table[0].character);
  EXPECT_EQ(s.keysInPlay, 1);
}

// NextKey does not need StartLesson before it: with nothing in play it brings in the first 2 keys
// itself and then draws one of them.
TEST_P(SelectorWalkTest, NoKeyInPlayBringsTheFirstLessonIn) {
  const CourseCase& course = std::get<0>(GetParam());
  Selector s(*course.course);
  s.mode = std::get<1>(GetParam());
  s.ClearKeys();
  const int16_t key = s.NextKey();
  EXPECT_EQ(s.keysInPlay, 2);
  const int row = RowOf(*course.course, key);
  EXPECT_TRUE(row == 0 || row == 1) << "key " << key;
  EXPECT_EQ(s.lastKey, key);
}

// Runs every course with each of the three modes. The generated name joins course and mode number
// with an underscore, since test names have to be unique and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(CoursesAndModes, SelectorWalkTest,
                         testing::Combine(testing::ValuesIn(AllCourses()),
                                          testing::Values(kModeRandom, kModeEasy, kModeHard)),
                         [](const testing::TestParamInfo<std::tuple<CourseCase, PractiseMode>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_Mode" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Easy mode gives weight 3 above 90 percent right, hard mode below 75 percent, and both give it to
// an untried key; otherwise the weight is 1. The borders are strict: 9 of 10 is not easy and 3 of
// 4 is not hard. 901 of 1000 is 90.1 percent and counts as above, which a percentage cut to a
// whole number would miss.
TEST(SelectorWeights, EasyAndHardAtTheirBoundaries) {
  platform::MemoryBackend mem;
  struct Case {
    int32_t hits, misses;
    int16_t easy, hard;
  };
  const Case cases[] = {
      {0, 0, 3, 3},   // untried
      {9, 1, 1, 1},   // 90%: not above the easy line
      {10, 1, 3, 1},  // above 90%
      {0, 1, 1, 3},   // all wrong
      {3, 1, 1, 1},   // exactly 75%: not hard
      {2, 1, 1, 3},   // below 75%
      {1, 0, 3, 1},   // all right
      {899, 101, 1, 1}, {901, 99, 3, 1},
  };
  Selector s(TwoHandCourse);
  for (const Case& c : cases) {
    s.hits[5] = c.hits;
    s.misses[5] = c.misses;
    EXPECT_EQ(s.EasyWeight(5), c.easy) << c.hits << "/" << c.misses;
    EXPECT_EQ(s.HardWeight(5), c.hard) << c.hits << "/" << c.misses;
  }
  // Rows outside the table weigh as much as an untried key.
  EXPECT_EQ(s.EasyWeight(-1), 3);
  EXPECT_EQ(s.HardWeight(500), 3);
}

// Weights 3 and 1 should draw row 0, the 'j', in 3 of 4 cases. Repeats must be allowed, or two
// keys would simply alternate and come out at one half each.
TEST(SelectorWeights, WeightedDrawsFavourTheHeavierKey) {
  platform::MemoryBackend mem;
  struct Case {
    PractiseMode mode;
    int32_t hits1, misses1;  // row 0 untried (weight 3), row 1 weight 1
  };
  for (const Case& c : {Case{kModeEasy, 0, 1}, Case{kModeHard, 1, 0}}) {
    Selector s(LeftHandCourse);
    s.mode = c.mode;
    s.repeats = 1;
    s.keysInPlay = 2;
    s.hits[1] = c.hits1;
    s.misses[1] = c.misses1;
    // Seeding has to follow the construction of the Selector, whose constructor seeds from the
    // clock and would replace the 99.
    platform::Random::Seed(99);
    int first = 0;
    for (int i = 0; i < 4000; ++i) first += s.NextKey() == 'j';
    EXPECT_NEAR(first / 4000.0, 0.75, 0.03) << "mode " << c.mode;
  }
}

// A mode outside the known ones is no error: it draws from A to Z and leaves the course alone, so
// keysInPlay stays 0 where a known mode would bring in the first lesson. With 2000 draws, missing
// one of the 26 letters is next to impossible.
TEST(SelectorModes, UnknownModeGivesCapitals) {
  platform::MemoryBackend mem;
  Selector s(TwoHandCourse);
  s.mode = 7;
  EXPECT_STREQ(s.ModeName(), "<unknown>");
  std::set<int16_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const int16_t key = s.NextKey();
    ASSERT_TRUE(key >= 'A' && key <= 'Z') << key;
    seen.insert(key);
  }
  EXPECT_EQ(seen.size(), 26u);
  EXPECT_EQ(s.keysInPlay, 0) << "capitals come from no lesson";
}

TEST(SelectorModes, Labels) {
  platform::MemoryBackend mem;
  Selector s;
  const std::pair<PractiseMode, const char*> names[] = {
      {0, "Random"}, {1, "Easy practise"}, {2, "Hard practise"}, {3, "<unknown>"}, {-1, "<unknown>"}};
  for (const auto& [mode, name] : names) {
    s.mode = mode;
    EXPECT_STREQ(s.ModeName(), name);
  }
  // Both forms of the label are 16 characters long, so switching repeats or the marker does not
  // shift what stands around it.
  EXPECT_EQ(s.OptionsLabel(), "   (no repeats) ");
  s.repeats = 1;
  s.marker = 1;
  EXPECT_EQ(s.OptionsLabel(), "<> (   repeats) ");
}

// The generator is shared and not part of the Selector. Seeding it again with the clock's value
// must therefore repeat the five numbers drawn after construction.
TEST(SelectorRandom, SeededFromTheClock) {
  platform::MemoryBackend mem;
  mem.SetTime(4321);
  Selector s;
  std::vector<int16_t> drawn;
  for (int i = 0; i < 5; ++i) drawn.push_back(platform::Random::Next());
  platform::Random::Seed(4321);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(drawn[i], platform::Random::Next());
}

// Draw(n) gives 0 to n - 1, so n = 1 leaves only 0. The largest n tried equals the highest value
// Next may return, 32767.
TEST(SelectorRandom, DrawsStayBelowN) {
  platform::Random::Seed(1);
  for (int32_t n : {1, 2, 26, 46, 138, 1000, 32767}) {
    for (int i = 0; i < 40000; ++i) {
      const int32_t r = platform::Random::Draw(n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
    }
  }
  for (int i = 0; i < 70000; ++i) {
    const int16_t r = platform::Random::Next();
    ASSERT_TRUE(r >= 0 && r <= 32767);
  }
}

}  // namespace

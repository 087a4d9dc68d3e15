/*
 * Checks the key courses in two ways: by rules that hold for each course, such as how thresholds
 * divide the table into lessons, and field by field against tables written out in full. Further
 * tests compare the one-hand courses with each other and check the selection of the current
 * course. That selection is shared by the whole process, so the test that changes it also puts it
 * back.
 */
#include "editions/key_course.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "course_cases.h"
#include "expected_courses.h"

namespace {

class KeyCourseTest : public testing::TestWithParam<CourseCase> {
 protected:
  const KeyCourse& Course() const { return *GetParam().course; }
};

// The expected string has 46 characters. Equal sizes together with a count of 1 for each of them
// leave no room for an extra or a repeated key. The size is checked first because looking up a
// missing character in the map would add it.
TEST_P(KeyCourseTest, HoldsEveryKeyExactlyOnce) {
  const std::string expected = "abcdefghijklmnopqrstuvwxyz0123456789.,;:-/'\"? ";
  std::map<char, int> seen;
  for (const KeyInfo& key : Course().table) ++seen[static_cast<char>(key.character)];
  ASSERT_EQ(seen.size(), expected.size());
  for (char c : expected) EXPECT_EQ(seen[c], 1) << "key '" << c << "'";
}

TEST_P(KeyCourseTest, ThresholdsMakeTheSixLessons) {
  const KeyTable& table = Course().table;
  for (const KeyInfo& key : table) EXPECT_TRUE(key.threshold == 0 || key.threshold == 5);
  // Lesson 0 is the leading run of start rows; every lesson then runs over
  // the counted rows after its start, up to the next start row.
  std::vector<std::string> groups;
  // First row of the lesson being read. In the two-hand course it takes the values 0, 4, 8, 10, 19
  // and 29, and ends at 43.
  int row = 0;
  for (int lesson = 0; lesson < kLessonCount && row < kKeyCount; ++lesson) {
    // Lesson 0 opens with two start rows, so its run of zeros is skipped as a whole; later lessons
    // have one. In the two-hand course rows 0 and 1 are skipped, then rows 2 and 3 counted, giving
    // "s d f a".
    int end = row + 1;
    if (lesson == 0) {
      while (end < kKeyCount && table[end].threshold == 0) ++end;
    }
    EXPECT_GT(table[end].threshold, 0) << "lesson " << lesson << " has keys to bring in";
    while (end < kKeyCount && table[end].threshold > 0) ++end;
    std::string group;
    for (int i = row; i < end; ++i) {
      if (!group.empty()) group += ' ';
      group += static_cast<char>(table[i].character);
    }
    groups.push_back(group);
    row = end;
  }
  // Stops the test here if a lesson is missing, since the loop below indexes the groups by lesson.
  ASSERT_EQ(groups.size(), 6u);
  for (int lesson = 0; lesson < kLessonCount; ++lesson) {
    EXPECT_EQ(groups[lesson], Course().LessonKeyGroups[lesson]) << "lesson " << lesson;
  }
  // Three start rows close the course: apostrophe, double quote, space.
  ASSERT_EQ(row, 43);
  EXPECT_EQ(table[43].character, '\'');
  EXPECT_EQ(table[44].character, '"');
  EXPECT_EQ(table[45].character, ' ');
  for (int i = 43; i < 46; ++i) EXPECT_EQ(table[i].threshold, 0);
  EXPECT_EQ(table[0].threshold, 0);
  EXPECT_EQ(table[1].threshold, 0);
}

TEST_P(KeyCourseTest, OnlyQuestionColonAndDoubleQuoteNeedShift) {
  std::string shifted;
  for (const KeyInfo& key : Course().table) {
    if (key.shift) shifted += static_cast<char>(key.character);
  }
  // The courses hold these keys in different orders: '?' comes before ':' in the one-hand tables
  // and after it in the two-hand one. Sorting by character code makes one expected string fit them
  // all.
  std::sort(shifted.begin(), shifted.end());
  EXPECT_EQ(shifted, "\":?");
  // The apostrophe and the double quote share a key.
  EXPECT_EQ(Course().table[43].row, Course().table[44].row);
  EXPECT_EQ(Course().table[43].column, Course().table[44].column);
}

TEST_P(KeyCourseTest, HandsMatchTheEdition) {
  int left = 0, right = 0;
  for (const KeyInfo& key : Course().table) {
    (key.hand == 0 ? left : right) += 1;
    EXPECT_TRUE(key.finger >= 0 && key.finger <= 4);
    // Compares two conditions, so it fails both for a thumb on another key and for a finger on the
    // space bar.
    EXPECT_EQ(key.finger == 0, key.character == ' ') << "only the space bar is a thumb's";
  }
  EXPECT_EQ(left, GetParam().leftKeys);
  EXPECT_EQ(right, GetParam().rightKeys);
}

TEST_P(KeyCourseTest, FingerColourOutsideTheFingers) {
  struct Case {
    int16_t hand, finger, colour;
  };
  // An unknown finger on a valid hand gives 7. An unknown hand gives 8 even when the finger is
  // valid, as with hand 2, finger 1.
  for (const Case& c :
       {Case{0, 5, 7}, Case{0, -1, 7}, Case{1, 9, 7}, Case{1, -1, 7}, Case{2, 1, 8}, Case{-1, 0, 8}}) {
    EXPECT_EQ(Course().FingerColour(c.hand, c.finger), c.colour) << c.hand << "/" << c.finger;
  }
}

INSTANTIATE_TEST_SUITE_P(Courses, KeyCourseTest, testing::ValuesIn(AllCourses()), CourseName);

// Each course against its table written out in full, field by field.
class CourseTableTest : public testing::TestWithParam<const ExpectedCourse*> {
 protected:
  const ExpectedCourse& Expected() const { return *GetParam(); }
  const KeyCourse& Course() const { return *GetParam()->course; }
};

TEST_P(CourseTableTest, EveryKeyHasItsPlaceHandFingerAndShift) {
  for (int row = 0; row < kKeyCount; ++row) {
    const ExpectedKey& want = Expected().keys[static_cast<size_t>(row)];
    const KeyInfo& got = Course().table[static_cast<size_t>(row)];
    // Adds the table row and key to each failure message in this pass of the loop, since the
    // checks below name only the field.
    SCOPED_TRACE("table row " + std::to_string(row) + ", key '" + want.character + "'");
    EXPECT_EQ(got.character, want.character);
    EXPECT_EQ(got.threshold, want.threshold) << "threshold";
    EXPECT_EQ(got.row, want.row) << "keyboard row";
    EXPECT_EQ(got.column, want.column) << "keyboard column";
    EXPECT_EQ(got.hand, want.hand) << "hand";
    EXPECT_EQ(got.finger, want.finger) << "finger";
    EXPECT_EQ(got.shift, want.shift) << "shift";
  }
}

TEST_P(CourseTableTest, LessonTitlesAndKeyGroups) {
  for (int lesson = 0; lesson < kLessonCount; ++lesson) {
    const auto i = static_cast<size_t>(lesson);
    // Compares the characters, not the pointers, as the two texts are separate arrays.
    EXPECT_STREQ(Course().LessonTitles[i], Expected().titles[i]) << "lesson " << lesson;
    EXPECT_STREQ(Course().LessonKeyGroups[i], Expected().keyGroups[i]) << "lesson " << lesson;
  }
}

TEST_P(CourseTableTest, FingerColoursOfBothHands) {
  for (int16_t finger = 0; finger < kFingerCount; ++finger) {
    const auto i = static_cast<size_t>(finger);
    EXPECT_EQ(Course().FingerColour(0, finger), Expected().leftColours[i]) << "left finger " << finger;
    EXPECT_EQ(Course().FingerColour(1, finger), Expected().rightColours[i]) << "right finger " << finger;
  }
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseTableTest,
                         testing::Values(&kExpectedLeftHand, &kExpectedRightHand, &kExpectedTwoHand),
                         [](const testing::TestParamInfo<const ExpectedCourse*>& info) {
                           return std::string(info.param->name);
                         });

TEST(KeyCourses, RightHandMirrorsLeftHand) {
  // Turns a left finger into the right finger above the same key: the thumb stays, index and
  // little swap, and so do middle and ring. For 'h', left finger 2 becomes right finger 3.
  const int16_t mirrored[] = {0, 4, 3, 2, 1};
  for (int row = 0; row < kKeyCount; ++row) {
    const KeyInfo& l = LeftHandCourse.table[row];
    const KeyInfo& r = RightHandCourse.table[row];
    EXPECT_EQ(r.character, l.character);
    EXPECT_EQ(r.threshold, l.threshold);
    EXPECT_EQ(r.row, l.row);
    EXPECT_EQ(r.column, l.column);
    EXPECT_EQ(r.shift, l.shift);
    EXPECT_EQ(l.hand, 0);
    EXPECT_EQ(r.hand, 1);
    EXPECT_EQ(r.finger, mirrored[l.finger]) << "row " << row;
    // So a key shows the same colour in both one-hand courses.
    EXPECT_EQ(RightHandCourse.FingerColour(r.hand, r.finger), LeftHandCourse.FingerColour(l.hand, l.finger));
  }
  for (int lesson = 0; lesson < kLessonCount; ++lesson) {
    EXPECT_STREQ(RightHandCourse.LessonTitles[lesson], LeftHandCourse.LessonTitles[lesson]);
    EXPECT_STREQ(RightHandCourse.LessonKeyGroups[lesson], LeftHandCourse.LessonKeyGroups[lesson]);
  }
}

TEST(KeyCourses, LeftHandFingersFollowTheKeyboardColumn) {
  for (const KeyInfo& key : LeftHandCourse.table) {
    // The space bar is tested first because it lies in column 1 and would otherwise count as the
    // little finger's. The hand rests on columns 4 to 7, so the index also takes everything to the
    // right of 7 and the little finger everything to the left of 4.
    const int16_t expected = key.row == 4      ? 0
                             : key.column >= 7 ? 1
                             : key.column == 6 ? 2
                             : key.column == 5 ? 3
                                               : 4;
    EXPECT_EQ(key.finger, expected) << "key '" << static_cast<char>(key.character) << "'";
  }
}

TEST(KeyCourses, CurrentCourseIsSelectedOnce) {
  // Relies on the two-hand course being current at the start, so a test that selects another must
  // restore it as this one does.
  EXPECT_EQ(&KeyCourse::Current(), &TwoHandCourse);
  KeyCourse::Select(RightHandCourse);
  EXPECT_EQ(&KeyCourse::Current(), &RightHandCourse);
  // The free function takes its colours from the current course: the right little finger is 15
  // here and 11 once the two-hand course is back.
  EXPECT_EQ(FingerColour(1, 4), 15);
  KeyCourse::Select(TwoHandCourse);
  EXPECT_EQ(FingerColour(1, 4), 11);
}

}  // namespace

// The three key courses as test parameters, with what each is expected to
// give: where its lessons start and the hands it uses.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "editions/key_course.h"

struct CourseCase {
  const char* name;
  const KeyCourse* course;
  // keysInPlay after SetLesson(n) for n = 0 to 8.
  std::array<int16_t, 9> lessonStarts;
  int16_t leftKeys;  // rows typed by each hand
  int16_t rightKeys;
};

inline void PrintTo(const CourseCase& c, std::ostream* os) { *os << c.name; }

inline const std::array<CourseCase, 3>& AllCourses() {
  static const std::array<CourseCase, 3> cases = {{
      {"LeftHand", &LeftHandCourse, {0, 4, 10, 16, 24, 31, 43, 44, 45}, 46, 0},
      {"RightHand", &RightHandCourse, {0, 4, 10, 16, 24, 31, 43, 44, 45}, 0, 46},
      {"TwoHand", &TwoHandCourse, {0, 4, 8, 10, 19, 29, 43, 44, 45}, 21, 25},
  }};
  return cases;
}

inline std::string CourseName(const testing::TestParamInfo<CourseCase>& info) { return info.param.name; }

#include <gtest/gtest.h>

#include <memory>

#include "editions/key_course.h"
#include "levels/level3.h"
#include "platform/memory_backend.h"
#include "student/student.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "windows/window_manager.h"

namespace {

// 100 keys in a minute are 20 words per minute; 2 mistakes bring the
// adjusted speed down to 18. An exercise passes when the adjusted speed
// reaches the target; failing it, the results say "too slow" only when the
// plain speed is below the target.
TEST(PassBoundaryPins, AdjustedSpeedAtTheTargetPassesAndTheMessageSaysWhyNot) {
  platform::MemoryBackend mem;
  TempDir dir;
  KeyCourse::Select(TwoHandCourse);
  WriteFile("SENTENCE.LST",
            ".Exercise,1,YELLOW,\"Short\",\": one\"\nThe gate is open.\n"
            ".Exercise,2,YELLOW,\"Next\",\": two\"\nA bell rings.\n");
  Student student;
  student.SetDefaults();
  const struct {
    int16_t target;
    int16_t passed;
    const char* message;
  } kCases[] = {
      {18, 1, nullptr},
      {19, 0, "Good speed, but too many mistakes"},
      {20, 0, "Good speed, but too many mistakes"},
      {21, 0, "Let's see if you can do it faster"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.target);
    WindowManager wm{nullptr, "boundary"};
    Level3 level(&wm, 2, 2, 78, 22);
    level.NewExercise();
    level.speedTarget = c.target;
    level.scoreBoard->keys = 100;
    level.scoreBoard->errors = 2;
    level.scoreBoard->startTime = 1000;
    level.scoreBoard->lastTime = 1060;
    level.EndExercise();
    EXPECT_EQ(level.summary->wpm, 20);
    EXPECT_EQ(level.summary->adjusted, 18);
    EXPECT_EQ(level.summary->passed, c.passed);
    if (c.message != nullptr) {
      EXPECT_STREQ(level.summary->message, c.message);
    }
  }
}

}  // namespace

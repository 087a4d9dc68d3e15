/*
 * Builds each level window and the practice area on a bare window manager and compares the screens
 * they own with fixed captions and colours. SetUp selects the course, writes small text files and
 * fills a student with defaults; a test then constructs one window and hands it to Expect, which
 * passes three of its screens to ExpectScreen. SetUp writes no screen file, so the expected looks
 * are the built-in ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "editions/key_course.h"
#include "levels/level2.h"
#include "levels/level3.h"
#include "levels/play_window.h"
#include "levels/practice.h"
#include "platform/memory_backend.h"
#include "student/student.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "typing/results_windows.h"
#include "windows/file_screen.h"
#include "windows/window_manager.h"

namespace {

struct Look {
  const char* title;
  int16_t colour;
};

// A full-size screen with a double frame, its caption and its colour; the
// caption's colour is the window's.
void ExpectScreen(const Window& screen, Look look, const char* what) {
  // Several screens go through these same checks, so the trace tells which one failed.
  SCOPED_TRACE(what);
  EXPECT_STREQ(screen.title, look.title);
  EXPECT_EQ(screen.colour, look.colour);
  EXPECT_EQ(screen.titleColour, look.colour);
  EXPECT_EQ(screen.frameStyle, 2);
  EXPECT_EQ(screen.x1, 2);
  EXPECT_EQ(screen.y1, 2);
  // Content fills columns 2 to 79 (2 + 78 - 1), which leaves 1 and 80 for the frame.
  EXPECT_EQ(screen.Width(), 78);
  EXPECT_EQ(screen.Height(), 22);
}

struct ExpectedScreens {
  Look getReady, summary, done;
};

// The screens every level and the practice area build, as the student sees
// them where no screen file gives a caption or colour of its own.
class LevelScreensPins : public testing::Test {
 protected:
  void SetUp() override {
    KeyCourse::Select(TwoHandCourse);
    WriteFile("WORD.LST", "abc\n");
    WriteFile("SENTENCE.LST", ".Exercise,1,YELLOW,\"Short\",\": one\"\nThe gate is open.\n");
    WriteFile("STORY.TXT", "A story\nOnce upon a time.\n");
    student = std::make_unique<Student>();
    student->SetDefaults();
  }

  // As a template this takes any window type with these three members, without needing a common
  // base that declares them.
  template <typename Level>
  void Expect(const Level& level, const ExpectedScreens& expected) {
    ExpectScreen(*level.getReady, expected.getReady, "get ready");
    ExpectScreen(*level.summary, expected.summary, "results");
    ExpectScreen(*level.done, expected.done, "completion");
  }

  // Members are destroyed in reverse order, so the student goes while the folder and the backend
  // still exist.
  platform::MemoryBackend mem;
  TempDir dir;
  std::unique_ptr<Student> student;
  WindowManager wm{nullptr, "screens"};
};

constexpr Look kResults{"Here's how well you did", 15};

TEST_F(LevelScreensPins, LevelOne) {
  PlayWindow level(&wm, 2, 2, 78, 22);
  ExpectScreen(*level.intro, {"Welcome to the first level", 7}, "intro");
  Expect(level, {{"Get ready", 0x70}, kResults, {"You have completed level 1", 4}});
}

TEST_F(LevelScreensPins, LevelTwo) {
  Level2 level(&wm, 2, 2, 78, 22);
  Expect(level, {{"Get ready", 0x20}, kResults, {"You have completed level 2", 12}});
}

TEST_F(LevelScreensPins, LevelThree) {
  Level3 level(&wm, 2, 2, 78, 22);
  Expect(level, {{"Get ready", 0x20}, kResults, {"You have completed level 3", 12}});
}

TEST_F(LevelScreensPins, PracticeArea) {
  Practice practice(&wm, 2, 2, 78, 22);
  Expect(practice, {{"Get ready", 0x20}, kResults, {"You have completed the practice area", 12}});
}

}  // namespace

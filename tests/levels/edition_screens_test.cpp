#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editions/key_course.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/temp_dir.h"
#include "windows/file_screen.h"
#include "windows/window_manager.h"

namespace {

namespace fs = std::filesystem;

// The colour a key shows in a course; -1 for a key the course lacks.
int KeyColourIn(const KeyCourse& course, int ch) {
  for (const KeyInfo& key : course.table) {
    if (key.character == ch) return course.FingerColour(key.hand, key.finger);
  }
  return -1;
}

// The data files are the same in every edition, so a letter that a picture
// shows on a lake in a colour of its own, as the lake shows the letter to
// type, must have that colour in all three courses.
TEST(EditionScreens, ALakeLetterInColourHasItsColourInEveryCourse) {
  const fs::path play = TAVRION_PLAY_DIR;
  if (!fs::exists(play / "INTRO1.SCR")) GTEST_SKIP() << "no staged play folder";
  platform::MemoryBackend mem;
  TempDir dir;
  const char* kPages[] = {"INTRO1", "INTRO1-1", "INTRO1-2", "INTRO1-3", "START1A", "START1B", "START1C"};
  const KeyCourse* kCourses[] = {&LeftHandCourse, &RightHandCourse, &TwoHandCourse};
  int lettersInColour = 0;
  for (const char* page : kPages) {
    SCOPED_TRACE(page);
    for (const char* extension : {".SCR", ".BSC"}) {
      std::error_code error;
      fs::copy_file(play / (std::string(page) + extension), std::string(page) + extension,
                    fs::copy_options::overwrite_existing, error);
    }
    WindowManager wm{nullptr, "page"};
    FileScreen screen(&wm, 2, 2, 78, 22);
    screen.frameStyle = 2;
    screen.Show();
    ASSERT_TRUE(screen.Load((std::string(page) + ".SCR").c_str(), (std::string(page) + ".BSC").c_str()));
    wm.Run();
    const platform::Screen& shown = platform::TheScreen();
    for (int row = 2; row <= 23; ++row) {
      for (int column = 2; column <= 79; ++column) {
        const platform::Cell& cell = shown.At(column, row);
        const bool onTheLake = (cell.attr >> 4 & 0x07) == 1;
        const bool key = (cell.ch >= 'A' && cell.ch <= 'Z') || cell.ch == '?' || cell.ch == ';';
        const int foreground = cell.attr & 0x0F;
        // A letter to type stands alone; the lake's caption is a word.
        const auto letter = [&](int at) {
          const uint8_t ch = shown.At(at, row).ch;
          return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        };
        if (!onTheLake || !key || foreground == 7 || letter(column - 1) || letter(column + 1)) continue;
        ++lettersInColour;
        const int ch = cell.ch >= 'A' && cell.ch <= 'Z' ? cell.ch - 'A' + 'a' : cell.ch;
        for (const KeyCourse* course : kCourses) {
          EXPECT_EQ(foreground, KeyColourIn(*course, ch))
              << "'" << static_cast<char>(cell.ch) << "' at column " << column << ", row " << row
              << " in the "
              << (course == &LeftHandCourse    ? "left"
                  : course == &RightHandCourse ? "right"
                                               : "two")
              << "-hand course";
        }
      }
    }
  }
  // The lakes of the intro pages do show their letter to type.
  EXPECT_GE(lettersInColour, 3);
}

}  // namespace

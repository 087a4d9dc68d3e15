#include <gtest/gtest.h>

#include "panel/integrator.h"
#include "platform/memory_backend.h"
#include "support/temp_dir.h"
#include "windows/file_screen.h"
#include "windows/window_manager.h"

namespace {

// Without the screen files the four fixed screens still carry their own
// captions and colours.
TEST(FixedScreensPins, CaptionsAndColoursWithoutScreenFiles) {
  platform::MemoryBackend mem;
  TempDir dir;
  WindowManager wm{nullptr, "panel"};
  Integrator panel(&wm, 2, 2, 78, 22);
  const struct {
    const FileScreen* screen;
    const char* title;
    int16_t colour;
  } kScreens[] = {
      {panel.titleScreen, "Tavriad", 11},
      {panel.panelScreen, "Tavriad - ", 13},
      {panel.creditsScreen, "Credits", 13},
      {panel.exitScreen, "Thanks for playing", 2},
  };
  for (const auto& expected : kScreens) {
    SCOPED_TRACE(expected.title);
    EXPECT_STREQ(expected.screen->title, expected.title);
    EXPECT_EQ(expected.screen->colour, expected.colour);
    EXPECT_EQ(expected.screen->titleColour, expected.colour);
  }
  EXPECT_EQ(panel.panelScreen->suffixColour, 11);
}

}  // namespace

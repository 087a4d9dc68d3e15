// What the level tests share: a stand-in for the control panel that runs a
// level and deletes it on its return, and the event pump that plays the
// queued keys and the clock through the application.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/memory_backend.h"
#include "shell/application.h"
#include "shell/event.h"
#include "student/student.h"
#include "windows/window.h"
#include "windows/window_manager.h"

// Runs the level, deletes it right inside the call of its return, then
// saves the student and keeps the student file as saved, as the panel
// does.
template <typename Level>
class LevelHost : public Window {
 public:
  explicit LevelHost(WindowManager* wm) : Window(wm, 2, 2, 78, 22) {}

  void Resume(WindowResult result) override {
    results.push_back(result);
    next = nullptr;
    level.reset();
    Student::Current()->Save();
    if (!platform::ReadWholeFile("STUDENT.DAT", savedFile)) savedFile.clear();
  }

  // Builds the level with the panel's frame and title and runs it; the
  // chain after the host is cut first, as the panel does.
  Level* Launch(WindowManager* wm, const char* title) {
    results.clear();
    next = nullptr;
    level = std::make_unique<Level>(wm, 2, 2, 78, 22);
    level->frameStyle = 2;
    level->fullRedraw = 1;
    level->title = title;
    level->Show();
    level->Run(this);
    return level.get();
  }

  std::unique_ptr<Level> level;
  std::vector<int> results;
  std::string savedFile;
};

// Handles the waiting keys and the clock's new second, with one redraw
// each time the events run out, until no key is left.
inline void PumpEvents(Application& app, WindowManager& wm, platform::MemoryBackend& mem, int rounds = 1000) {
  for (int guard = 0; guard < rounds; ++guard) {
    Event event;
    ReadEvent(event);
    if (event.type != Event::kIdle) {
      app.HandleEvent(event);
      continue;
    }
    wm.Run();
    if (mem.PendingKeyBytes() == 0) return;
  }
  FAIL() << "events never ran out";
}

// The option keys every game level shares: F2, F4 and F3 set the practise
// mode and its name on the score board, F6 toggles the repeats. press plays
// one key through the level.
template <typename Level, typename Press>
void ExpectPractiseOptionKeys(Level& level, Press press) {
  struct ModeKey {
    int key;
    int16_t mode;
    const char* name;
  };
  for (ModeKey m : {ModeKey{platform::kKeyF2, 1, "Easy practise"},
                    ModeKey{platform::kKeyF4, 2, "Hard practise"}, ModeKey{platform::kKeyF3, 0, "Random"}}) {
    press(m.key);
    EXPECT_EQ(level.selector->mode, m.mode);
    EXPECT_STREQ(level.scoreBoard->modeName, m.name);
  }
  press(platform::kKeyF6);
  EXPECT_EQ(level.selector->repeats, 1);
  press(platform::kKeyF6);
  EXPECT_EQ(level.selector->repeats, 0);
}

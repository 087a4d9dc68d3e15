// The modal run protocol as a caller sees it when it keeps the Window's own
// Resume: a child that finishes starts its caller again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/memory_backend.h"
#include "shell/application.h"
#include "shell/event.h"
#include "student/student.h"
#include "support/temp_dir.h"
#include "windows/window.h"
#include "windows/window_manager.h"

namespace {

// A caller that only says when it starts; its Resume is the Window's.
class StartCounter : public Window {
 public:
  explicit StartCounter(WindowManager* wm) : Window(wm, 2, 2, 78, 22) {}
  void Start() override { ++starts; }
  int starts = 0;
};

// A child that finishes on any key with that key as its result.
class FinishOnKey : public Window {
 public:
  explicit FinishOnKey(WindowManager* wm) : Window(wm, 10, 10, 20, 3) {}
  void HandleKey(Application*, int16_t key) override { Finish(key); }
};

TEST(RunProtocol, CallerWithTheDefaultResumeStartsAgainWhenItsChildFinishes) {
  platform::MemoryBackend mem;
  TempDir dir;
  Student student;
  Application app;
  WindowManager wm(nullptr, "run protocol test");
  StartCounter parent(&wm);
  FinishOnKey child(&wm);

  parent.Run(nullptr);
  ASSERT_EQ(parent.starts, 1);
  for (WindowResult result : {kResultDone, kResultCancelled, kResultYes}) {
    child.Run(&parent);
    ASSERT_EQ(app.focus, &child);
    const int before = parent.starts;
    Event key;
    key.type = Event::kKey;
    key.key = result;
    app.HandleEvent(key);
    EXPECT_EQ(parent.starts, before + 1) << "result " << result << " is not looked at";
    EXPECT_EQ(app.focus, &parent) << "the focus is back with the caller";
  }
}

}  // namespace

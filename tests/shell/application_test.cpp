#include "shell/application.h"
#include "shell/application_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "student/student.h"
#include "support/temp_dir.h"
#include "windows/window.h"
#include "windows/window_manager.h"

namespace {

// A focus window that records what reaches it.
class Probe : public Window {
 public:
  explicit Probe(WindowManager* wm) : Window(wm, 30, 10, 10, 3) {}
  void HandleKey(Application* app, int16_t key) override {
    log.push_back("key " + std::to_string(key));
    if (key == 'q') app->quit = 1;
    if (holdMs > 0) {
      drawsAtKey.push_back(draws);
      platform::Delay(holdMs);
      MarkDirty();
    }
  }
  void HandleTime(Application*, int32_t time) override { log.push_back("tick " + std::to_string(time)); }
  void Draw() override {
    ++draws;
    Window::Draw();
    if (moves) {
      GotoXY(1, 1);
      platform::TheScreen().PutChar(draws % 2 == 0 ? '-' : '|');  // two frames, as the fish
    }
    if (animate) MarkDirty();
  }
  std::vector<std::string> log;
  int draws = 0;
  bool animate = false;  // keeps itself dirty
  bool moves = true;     // and paints other cells at each pass
  int holdMs = 0;        // each key holds the loop this long
  std::vector<int> drawsAtKey;
};

class ApplicationLoop : public ApplicationFixture {
 protected:
  void SetUp() override {
    ApplicationFixture::SetUp();
    probe = std::make_unique<Probe>(app->windowManager);
    probe->Show();
    app->focus = probe.get();
  }
  void TearDown() override {
    probe.reset();  // last in the list: nothing after it is drawn again
    ApplicationFixture::TearDown();
  }

  std::unique_ptr<Probe> probe;
};

TEST_F(ApplicationLoop, KeysThenTicksReachTheFocusAndQuitStopsAtOnce) {
  mem.QueueText("ab");
  mem.QueueKey(platform::kKeyLeft);
  int starved = 0;
  mem.onStarved = [&] {
    if (++starved == 2) mem.QueueText("q");
  };
  app->Run();
  ASSERT_GE(probe->log.size(), 5u);
  EXPECT_EQ(probe->log[0], "key 97");
  EXPECT_EQ(probe->log[1], "key 98");
  EXPECT_EQ(probe->log[2], "key 331");
  EXPECT_EQ(probe->log[3], "tick 5000");
  EXPECT_EQ(probe->log.back(), "key 113");
  const int drawsAtQuit = probe->draws;
  EXPECT_GE(drawsAtQuit, 1);
}

TEST_F(ApplicationLoop, QuitSkipsTheRedrawThatWouldFollow) {
  Event idle;
  app->HandleEvent(idle);
  probe->MarkDirty();
  const int before = probe->draws;
  mem.QueueText("q");
  app->Run();
  EXPECT_EQ(probe->draws, before);
}

TEST_F(ApplicationLoop, WaitsInsteadOfSpinningWhenNothingHappens) {
  int starved = 0;
  mem.onStarved = [&] {
    if (++starved == 10) app->quit = 1;
  };
  app->Run();
  // Each wait lasts to the next second: ten waits cover about ten seconds,
  // with a redraw pass or two between them, not thousands.
  EXPECT_GE(mem.waitedMs, 9000);
  EXPECT_LE(mem.waitedMs, 11000);
}

TEST_F(ApplicationLoop, AnimatedWindowIsDrawnAtTheFrameInterval) {
  probe->animate = true;
  probe->MarkDirty();
  int starved = 0;
  mem.onStarved = [&] {
    if (++starved == 40) app->quit = 1;
  };
  app->Run();
  EXPECT_EQ(mem.waitedMs, 40 * kFrameIntervalMs);
  EXPECT_GE(probe->draws, 39);
}

TEST_F(ApplicationLoop, DirtyWindowThatPaintsTheSameCellsRestsToTheNextSecond) {
  probe->animate = true;
  probe->moves = false;
  probe->MarkDirty();
  int starved = 0;
  mem.onStarved = [&] {
    if (++starved == 10) app->quit = 1;
  };
  app->Run();
  // At most the first wait is a frame; the rest last to the next second.
  EXPECT_GE(mem.waitedMs, 8000);
  EXPECT_LE(mem.waitedMs, 10000 + kFrameIntervalMs);
}

TEST_F(ApplicationLoop, LongRunOfKeysGetsARedrawPassEveryFrameInterval) {
  // Each key holds the loop for a while (as a wrong key does) and changes
  // what the window shows; no idle turn comes until the keys are gone.
  probe->holdMs = 25;
  mem.QueueText(std::string(100, 'x'));
  mem.onStarved = [&] { app->quit = 1; };
  app->Run();
  ASSERT_EQ(probe->drawsAtKey.size(), 100u);
  // A pass at least every two keys of 25 ms while the keys keep coming.
  for (size_t i = 2; i < probe->drawsAtKey.size(); ++i) {
    EXPECT_GT(probe->drawsAtKey[i], probe->drawsAtKey[i - 2]) << "key " << i;
  }
  EXPECT_GE(mem.presents, 45);
}

TEST_F(ApplicationLoop, UnknownEventTypeEndsTheLoop) {
  Event odd;
  odd.type = 9;
  app->HandleEvent(odd);
  EXPECT_EQ(app->quit, 1);
}

TEST_F(ApplicationLoop, FirstPassClearsAndDrawsTheMainPanelFrame) {
  platform::TheScreen().Print("Unrecognized switch [-Q]");
  Event idle;
  app->HandleEvent(idle);
  auto& s = platform::TheScreen();
  EXPECT_EQ(s.RowText(1).substr(0, 3), "╔");
  EXPECT_EQ(s.RowText(24).substr(0, 3), "╚");
  EXPECT_EQ(s.Text().find("Unrecognized"), std::string::npos);
  EXPECT_EQ(s.Shape(), platform::CursorShape::Hidden);
}

}  // namespace

/*
 * Checks how a control panel swaps whole chains of windows behind itself. ClearPath detaches the
 * chain so that new windows hang right after the panel, StorePath keeps the chain's first window
 * in a numbered slot, and RestorePath hooks a slot's chain back in. Slots are handed out by count,
 * and the tests pin what happens when they run out or collide.
 */
#include "windows/control_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/console.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "windows/window_manager.h"

namespace {

class Paths : public testing::Test {
 protected:
  platform::MemoryBackend mem;
  WindowManager wm{nullptr, "test"};
  ControlWindow panel{&wm, 2, 2, 78, 22};

  // Builds a screen of one window and stores it.
  Window* BuildScreen(int16_t* slot) {
    panel.ClearPath();
    auto* w = new Window(&wm, 3, 3, 5, 5);
    owned.emplace_back(w);
    w->Show();
    *slot = panel.StorePath();
    return w;
  }
  // Declared last, so the windows are destroyed before the panel and the manager they were created
  // with.
  std::vector<std::unique_ptr<Window>> owned;
};

TEST_F(Paths, SlotsFillInOrderAndTheEleventhFails) {
  for (int16_t i = 0; i < 10; ++i) {
    int16_t slot = -2;
    BuildScreen(&slot);
    EXPECT_EQ(slot, i);
  }
  mem.QueueKey('x');
  panel.ClearPath();
  EXPECT_EQ(panel.StorePath(), -1);
  EXPECT_EQ(panel.pathCount, 10);
  EXPECT_NE(platform::TheScreen().Text().find("OOPS!!!! - Store too many paths!!!"), std::string::npos);
  EXPECT_EQ(mem.PendingKeyBytes(), 0u);  // the key was taken
  ASSERT_EQ(mem.tones.size(), 4u);
  EXPECT_EQ(mem.tones[0].hertz, 100);
  EXPECT_EQ(mem.tones[2].hertz, 200);
  EXPECT_EQ(mem.tones[3].hertz, 0);
}

TEST_F(Paths, ReleasingAnEarlierSlotMakesTheNextStoreCollide) {
  int16_t slot;
  for (int i = 0; i < 4; ++i) BuildScreen(&slot);
  // Slots 0 to 3 are taken and one release lowers the count to 3. StorePath takes the count as its
  // next slot, and slot 3 is still in use, so it refuses although slot 1 is free.
  panel.ReleasePath(1);
  EXPECT_EQ(panel.pathCount, 3);
  mem.QueueKey(platform::kKeyF1);  // an extended key is consumed whole
  EXPECT_EQ(panel.StorePath(), -1);
  EXPECT_EQ(mem.PendingKeyBytes(), 0u);
  EXPECT_NE(platform::TheScreen().Text().find("!!! Attempt to re-store already active path"),
            std::string::npos);
  panel.ReleasePath(1);  // empty: no change
  panel.ReleasePath(12);
  EXPECT_EQ(panel.pathCount, 3);
}

TEST_F(Paths, EmptyChainStoresButCountsAsEmpty) {
  panel.ClearPath();
  EXPECT_EQ(panel.StorePath(), 0);
  EXPECT_EQ(panel.paths[0], nullptr);
  // The count rises even though the slot holds a null pointer.
  EXPECT_EQ(panel.pathCount, 1);
}

TEST_F(Paths, RestoreRedrawsOnlyWhenTheChainChanges) {
  int16_t a, b;
  Window* first = BuildScreen(&a);
  Window* second = BuildScreen(&b);
  panel.Show();
  panel.RestorePath(a);
  wm.Run();
  EXPECT_EQ(panel.next, first);

  panel.RestorePath(a);
  EXPECT_EQ(panel.dirty, 0);
  panel.RestorePath(b);
  EXPECT_EQ(panel.dirty, 1);
  EXPECT_EQ(panel.next, second);
  wm.Run();
  EXPECT_EQ(second->dirty, 0);
  EXPECT_EQ(second->fullRedraw, 0);

  panel.RestorePath(7);  // empty slot: the chain goes
  EXPECT_EQ(panel.next, nullptr);
  panel.RestorePath(-1);
  panel.RestorePath(10);
  EXPECT_EQ(panel.next, nullptr);
}

TEST_F(Paths, WindowCreatedAfterClearHangsRightAfterThePanel) {
  int16_t a;
  BuildScreen(&a);
  panel.ClearPath();
  Window w(&wm, 2, 2, 3, 3);
  EXPECT_EQ(panel.next, &w);
  // Takes the local window out of the chain before it is destroyed at the end of the test.
  panel.ClearPath();
}

}  // namespace

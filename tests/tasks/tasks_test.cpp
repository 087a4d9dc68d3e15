/*
 * Checks the kernel's ring and step count, its task list on the screen, and the event manager's
 * stack of handler contexts. Kernel tests read the links and run counts directly. Event tests
 * dispatch by hand without running the kernel, then look at the handler log, the screen rows and
 * whether the kernel still runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "tasks/event_manager.h"
#include "tasks/kernel.h"

namespace {

class CountingTask : public Task {
 public:
  explicit CountingTask(const char* name) : Task(name) {}
  void Run() override { ++runs; }
  int runs = 0;
};

TEST(Kernel, RingOrderAfterTwoTasks) {
  Kernel kernel("Main");
  CountingTask a("Event manager"), b("Window manager");
  kernel.AddTask(&a);
  kernel.AddTask(&b);
  // The first task added stays current when the second arrives, and the last one links back to it.
  EXPECT_EQ(kernel.current, &a);
  EXPECT_EQ(a.next, &b);
  EXPECT_EQ(b.next, &a);
}

TEST(Kernel, StepsCountDownAndStop) {
  platform::MemoryBackend mem;
  Kernel kernel("Main");
  CountingTask a("one");
  EXPECT_FALSE(kernel.IsRunning());
  kernel.AddTask(&a);
  // One step is one task run, so a ring of a single task runs three times and the kernel then
  // stops.
  kernel.steps = 3;
  kernel.RunAll();
  EXPECT_EQ(a.runs, 3);
  EXPECT_FALSE(kernel.IsRunning());
}

TEST(Kernel, ListTasksPrintsTheRingAndWaitsForAWholeKey) {
  platform::MemoryBackend mem;
  Kernel kernel("Main");
  CountingTask a("first"), b("second");
  kernel.AddTask(&a);
  kernel.AddTask(&b);
  mem.QueueKey(platform::kKeyUp);
  kernel.ListTasks();
  // Zero means that every byte queued for the key was taken; a leftover would reach the next read
  // as another key.
  EXPECT_EQ(mem.PendingKeyBytes(), 0u);
  auto& s = platform::TheScreen();
  // Rows are compared by prefix only; these 37 characters end two letters into the name Main.
  EXPECT_EQ(s.RowText(1).substr(0, 37), "List of tasks controlled by kernel Ma");
  EXPECT_EQ(s.RowText(2).substr(0, 11), "Task: first");
  EXPECT_EQ(s.RowText(3).substr(0, 12), "Task: second");
  EXPECT_EQ(s.RowText(4).substr(0, 32), "--- Press any key to continue --");
}

// Shared by the handlers of several tests, so a test that reads it clears it first.
std::vector<std::string> handled;
void OnTick(const Event&) { handled.push_back("root tick"); }
void OnTickTop(const Event&) { handled.push_back("top tick"); }

TEST(EventManager, ContextsFallBackToTheirParents) {
  platform::MemoryBackend mem;
  handled.clear();
  Kernel kernel("Main");
  EventManager events(&kernel, "Event manager");
  events.SetHandler(Event::kTick, OnTick);
  // The new context has no tick handler yet, so the first dispatch falls through to the root's.
  events.PushContext();
  Event tick{Event::kTick, 0, 5};
  events.Dispatch(tick);
  // Goes into the top context only: it hides the root's handler until the pop, after which the
  // third tick reaches the root again.
  events.SetHandler(Event::kTick, OnTickTop);
  events.Dispatch(tick);
  events.PopContext();
  events.Dispatch(tick);
  EXPECT_EQ(handled, (std::vector<std::string>{"root tick", "top tick", "root tick"}));
}

TEST(EventManager, UnhandledEvents) {
  platform::MemoryBackend mem;
  Kernel kernel("Main");
  CountingTask a("one");
  kernel.AddTask(&a);
  EventManager events(&kernel, "Event manager");
  events.Dispatch(Event{Event::kTick, 0, 1});
  EXPECT_TRUE(kernel.IsRunning());
  // An unhandled key is reported like the tick before it, but also stops the kernel.
  events.Dispatch(Event{Event::kKey, 'a', 0});
  EXPECT_FALSE(kernel.IsRunning());
  events.Dispatch(Event{7, 0, 0});  // outside the table: reported, nothing called
  auto& s = platform::TheScreen();
  EXPECT_EQ(s.RowText(1).substr(0, 26), "Event type 1 not handled. ");
  EXPECT_EQ(s.RowText(2).substr(0, 25), "Event type 2 not handled.");
  EXPECT_EQ(s.RowText(3).substr(0, 25), "Event type 7 not handled.");
}

TEST(EventManager, WithEveryContextPoppedEventsAreUnhandled) {
  platform::MemoryBackend mem;
  handled.clear();
  Kernel kernel("Main");
  EventManager events(&kernel, "Event manager");
  events.SetHandler(Event::kTick, OnTick);
  while (events.top != nullptr) events.PopContext();
  // With no context left, this call must do nothing: the key sent below finds no handler, and
  // handled stays empty.
  events.SetHandler(Event::kKey, OnTickTop);  // no context to hold it
  events.Dispatch(Event{Event::kTick, 0, 1});
  EXPECT_TRUE(kernel.IsRunning()) << "a tick only reports";
  events.Dispatch(Event{Event::kKey, 'a', 0});
  EXPECT_FALSE(kernel.IsRunning()) << "a key stops the kernel";
  EXPECT_TRUE(handled.empty());
  auto& s = platform::TheScreen();
  EXPECT_EQ(s.RowText(1).substr(0, 26), "Event type 1 not handled. ");
  EXPECT_EQ(s.RowText(2).substr(0, 26), "Event type 2 not handled. ");
  // Neither setting a handler nor dispatching may bring a context back.
  EXPECT_EQ(events.top, nullptr);
}

}  // namespace

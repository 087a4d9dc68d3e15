/*
 * Pins the order in which the kernel runs its ring of tasks, how it stops when the ring is broken,
 * and which handler an event reaches. Tasks and handlers append to a string as they run, so one
 * comparison checks both order and count.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "tasks/event_manager.h"
#include "tasks/kernel.h"

namespace {

class LoggingTask : public Task {
 public:
  LoggingTask(const char* name, std::string& log) : Task(name), log_(log) {}
  void Run() override { log_ += name; }

 private:
  // Held by reference, so the string must outlive the task.
  std::string& log_;
};

// Each new task goes right after the current one, so a third task runs
// second; none drops out of the ring.
TEST(KernelRing, ThirdTaskRunsRightAfterTheCurrentOne) {
  std::string log;
  Kernel kernel("Main");
  LoggingTask a("a", log), b("b", log), c("c", log);
  kernel.AddTask(&a);
  kernel.AddTask(&b);
  kernel.AddTask(&c);
  // The ring is a, c, b: both b and c went in right after a, the current task. Six steps go round
  // it twice.
  kernel.steps = 6;
  kernel.RunAll();
  EXPECT_EQ(log, "acbacb");
}

TEST(KernelRing, ABrokenRingSaysSoAndStops) {
  platform::MemoryBackend mem;
  platform::TheScreen().Reset();
  std::string log;
  Kernel kernel("Main");
  LoggingTask a("a", log);
  kernel.AddTask(&a);
  // With the link cut, a still runs once before the missing successor is noticed.
  a.SetNext(nullptr);
  kernel.RunAll();
  EXPECT_EQ(log, "a");
  EXPECT_FALSE(kernel.IsRunning());
  EXPECT_EQ(kernel.steps, 0);
  EXPECT_EQ(platform::TheScreen().RowText(1).substr(0, 24), "Ran out of tasks (NULL) ");
}

// Handlers receive only the event, so they report through this shared string, which the test
// clears first.
std::string dispatched;
void OnIdle(const Event&) { dispatched += "idle "; }
void OnTick(const Event&) { dispatched += "tick "; }
void OnKey(const Event&) { dispatched += "key "; }

// Each of the three event types reaches its own handler.
TEST(EventTypePins, IdleTickAndKeyEachHaveAHandler) {
  platform::MemoryBackend mem;
  dispatched.clear();
  Kernel kernel("Main");
  EventManager events(&kernel, "Event manager");
  events.SetHandler(Event::kIdle, OnIdle);
  events.SetHandler(Event::kTick, OnTick);
  events.SetHandler(Event::kKey, OnKey);
  // The order differs from that of registration, so the result shows that the type picks the
  // handler.
  for (int16_t type : {Event::kKey, Event::kIdle, Event::kTick}) {
    Event event;
    event.type = type;
    events.Dispatch(event);
  }
  EXPECT_EQ(dispatched, "key idle tick ");
  EXPECT_TRUE(kernel.IsRunning());
}

}  // namespace

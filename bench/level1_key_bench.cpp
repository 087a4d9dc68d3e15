// One keystroke in level 1: the key handled by the level and the redraw
// pass that follows it, into the memory backend.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>

#include "levels/play_window.h"
#include "platform/memory_backend.h"
#include "student/student.h"
#include "support/scratch_folder.h"
#include "windows/window_manager.h"

namespace {

// The level's caller; the level never finishes here.
class Caller : public Window {
 public:
  explicit Caller(WindowManager* wm) : Window(wm, 2, 2, 78, 22) {}
};

void BM_Level1Keystroke(benchmark::State& state) {
  // The student record saves itself when it goes: keep that file out of the
  // directory the benchmark was started in.
  ScratchFolder folder{"tavrion-bench"};
  if (!folder.Made()) {
    state.SkipWithError("no scratch directory");
    return;
  }
  {
    platform::MemoryBackend mem;
    mem.SetTime(1000);
    Student student;
    WindowManager wm(nullptr, "bench");
    Caller caller(&wm);
    auto level = std::make_unique<PlayWindow>(&wm, 2, 2, 78, 22);
    level->frameStyle = 2;
    level->Show();
    level->Run(&caller);
    // Four intro pages and the get-ready page.
    for (int page = 0; page < 5; ++page) level->Resume(kResultDone);
    wm.Run();

    for (auto _ : state) {
      level->HandleKey(nullptr, level->letters[0]);
      wm.Run();
    }
    state.SetItemsProcessed(state.iterations());
    caller.next = nullptr;
    level.reset();
  }
}
BENCHMARK(BM_Level1Keystroke);

}  // namespace

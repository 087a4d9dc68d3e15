// One keystroke and its redraw through the real terminal backend into a
// pseudo-terminal: the key written to the terminal, read and decoded by the
// backend, handled by the level, the redraw pass and the present to the
// terminal. A thread drains what the game writes.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "levels/castle_area.h"
#include "levels/level3.h"
#include "levels/play_window.h"
#include "levels/practice.h"
#include "platform/console.h"
#include "platform/terminal/terminal_backend.h"
#include "shell/application.h"
#include "shell/event.h"
#include "student/student.h"
#include "support/scratch_folder.h"
#include "typing/typing_area.h"
#include "windows/window_manager.h"

namespace {

namespace fs = std::filesystem;

// The game's standard input and output on a pseudo-terminal of 80 x 25, the
// data files in a scratch folder, and the backend running on it.
class PtyGame {
 public:
  PtyGame() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    savedIn_ = dup(STDIN_FILENO);
    savedOut_ = dup(STDOUT_FILENO);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    drain_ = std::thread([this] {
      char buffer[65536];
      while (!stop_) {
        pollfd out{master_, POLLIN, 0};
        if (poll(&out, 1, 20) > 0 && read(master_, buffer, sizeof buffer) <= 0) break;
      }
    });
    if (!folder_.Made()) return;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(TAVRION_PLAY_DIR, error)) {
      if (entry.path().filename() != "STUDENT.DAT")
        fs::copy(entry.path(), folder_.Path() / entry.path().filename(), error);
    }
    setenv("TERM", "xterm-256color", 1);
    std::string why;
    backend_ = platform::TerminalBackend::Start(why);
    if (backend_ != nullptr) previous_ = platform::InstallBackend(backend_.get());
  }
  ~PtyGame() {
    backend_.reset();
    stop_ = true;
    if (drain_.joinable()) drain_.join();
    if (savedIn_ >= 0) {
      dup2(savedIn_, STDIN_FILENO);
      close(savedIn_);
    }
    if (savedOut_ >= 0) {
      dup2(savedOut_, STDOUT_FILENO);
      close(savedOut_);
    }
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  bool Running() const { return backend_ != nullptr; }

  // Types one key at the terminal and runs the loop's turn for it: the key
  // event, the redraw pass and the present.
  bool Key(Application& app, int key) {
    const char byte = static_cast<char>(key);
    if (key <= 0 || key > 255 || write(master_, &byte, 1) != 1) return false;
    Event event;
    // As the game's loop: a wait that ends with the key, then its event.
    for (int tries = 0;; ++tries) {
      ReadEvent(event);
      if (event.type == Event::kKey) break;
      if (tries > 100) return false;
      platform::WaitForKey(1000);
    }
    app.HandleEvent(event);
    app.windowManager->Run();
    platform::Present();
    return true;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  int savedIn_ = -1;
  int savedOut_ = -1;
  std::atomic<bool> stop_{false};
  std::thread drain_;
  ScratchFolder folder_{"tavrion-bench"};
  std::unique_ptr<platform::TerminalBackend> backend_;
  platform::Backend* previous_ = nullptr;
};

// Runs a level as the control panel does and takes it back on its return.
class Caller : public Window {
 public:
  explicit Caller(WindowManager* wm) : Window(wm, 2, 2, 78, 22) {}
  void Resume(WindowResult) override { done = true; }
  bool done = false;
};

template <typename Level>
Level* Launch(Application& app, Caller& caller, std::unique_ptr<Level>& level) {
  level = std::make_unique<Level>(app.windowManager, 2, 2, 78, 22);
  level->frameStyle = 2;
  level->fullRedraw = 1;
  level->Show();
  level->Run(&caller);
  return level.get();
}

// Enter through the intro and get-ready pages until the level has the keys.
void OpenPlayScreen(PtyGame& game, Application& app, Window* level) {
  for (int page = 0; page < 8 && app.focus != level; ++page) game.Key(app, 13);
}

void BM_TerminalLevel1Key(benchmark::State& state) {
  PtyGame game;
  if (!game.Running()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  Student student;
  Application app;
  Caller caller(app.windowManager);
  std::unique_ptr<PlayWindow> level;
  Launch(app, caller, level);
  app.focus = level.get();
  for (int page = 0; page < 5; ++page) level->Resume(kResultDone);
  app.windowManager->Run();
  for (auto _ : state) game.Key(app, level->letters[0]);
  state.SetItemsProcessed(state.iterations());
  caller.next = nullptr;
}
BENCHMARK(BM_TerminalLevel1Key)->Unit(benchmark::kMicrosecond);

void BM_TerminalLevel3Key(benchmark::State& state) {
  PtyGame game;
  if (!game.Running()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  Student student;
  student.MaxLevel = 2;
  student.Level = 2;
  student.levelSettings[2][student.Difficulty].lessonLength = 30000;
  Application app;
  Caller caller(app.windowManager);
  std::unique_ptr<Level3> level;
  Launch(app, caller, level);
  OpenPlayScreen(game, app, level.get());
  int32_t second = platform::Seconds();
  if (app.focus != level.get()) {
    state.SkipWithError("the level did not start");
    return;
  }
  for (auto _ : state) {
    if (level->castle->CurrentChar() == 0) {
      // The figure walks out of the typed castle; the next castle comes
      // with the next second.
      state.PauseTiming();
      for (int guard = 0; guard < 1000 && level->castle->CurrentChar() == 0; ++guard) {
        app.windowManager->Run();
        level->HandleTime(&app, ++second);
      }
      app.windowManager->Run();
      state.ResumeTiming();
    }
    if (!game.Key(app, level->castle->CurrentChar())) {
      state.SkipWithError("no key to type");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  caller.next = nullptr;
}
BENCHMARK(BM_TerminalLevel3Key)->Unit(benchmark::kMicrosecond);

void BM_TerminalPracticeKey(benchmark::State& state) {
  PtyGame game;
  if (!game.Running()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  Student student;
  student.MaxLevel = 3;
  Application app;
  Caller caller(app.windowManager);
  std::unique_ptr<Practice> practice;
  Launch(app, caller, practice);
  OpenPlayScreen(game, app, practice.get());
  for (auto _ : state) {
    if (caller.done || app.focus != practice.get()) {
      state.SkipWithError("the story ended");
      break;
    }
    game.Key(app, practice->typingArea->ExpectedChar());
  }
  state.SetItemsProcessed(state.iterations());
  caller.next = nullptr;
}
BENCHMARK(BM_TerminalPracticeKey)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

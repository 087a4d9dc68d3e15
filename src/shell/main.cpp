// Program entry: the student record, the switches, the Application and its
// loop, then everything torn down in order.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "editions/key_course.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "platform/terminal/exit_guard.h"
#include "platform/terminal/terminal_backend.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "student/student.h"
#include "typing/typing_area.h"
#include "windows/fatal_error.h"

namespace {

// The save on a quit signal (Ctrl-C, a hang-up, SIGTERM, ...), on the main
// thread: what the level or the story has reached so far is kept too.
std::string SaveStudent() {
  TypingArea::StoreOpenPlace();
  Student* student = Student::Current();
  if (student == nullptr || student->Save()) return {};
  return "tavrion: " + student->SaveFailureText();
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit, or into a pipe that nobody reads, a write fails
  // with an error (a failed save is told) instead of a signal ending the
  // program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  KeyCourse::Select(TAVRION_COURSE);
  RefuseUnfitFileNames(argc, argv);
  Student student;
  ApplyArguments(argc, argv);

  std::string error;
  std::unique_ptr<platform::TerminalBackend> terminal = platform::TerminalBackend::Start(error);
  if (!terminal) {
    std::fprintf(stderr, "tavrion: %s\n", error.c_str());
    std::fflush(stdout);
    // Nothing was played: leave the student file as it was.
    std::exit(1);
  }
  platform::InstallBackend(terminal.get());
  platform::TerminalBackend::SetEmergencySave(SaveStudent);
  SetFatalErrorCleanup(platform::RestoreTerminal);

  {
    Application application;
    application.Run();
    platform::TheScreen().GotoXY(1, 25);
  }
  platform::Present();
  platform::InstallBackend(nullptr);
  // A hang-up from here on must not cut the last save short; the program
  // ends right after it anyway.
  platform::terminal::BlockQuitSignals();
  terminal.reset();
  if (!student.Save()) {
    std::fprintf(stderr, "tavrion: %s\n", student.SaveFailureText().c_str());
    return 1;
  }
  return 0;
}

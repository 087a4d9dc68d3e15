// Program entry: the student record, the switches, the Application and its
// loop, then everything torn down in order.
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

// The save on SIGTERM and SIGHUP: the story being typed keeps its place too.
void SaveStudent() {
  TypingArea::StoreOpenPlace();
  if (Student* student = Student::Current()) student->Save();
}

void RestoreTerminal() { platform::terminal::RestoreAndDisarm(true); }

}  // namespace

int main(int argc, char** argv) {
  KeyCourse::Select(TAVRION_COURSE);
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
  SetFatalErrorCleanup(RestoreTerminal);

  {
    Application application;
    application.Run();
    platform::TheScreen().GotoXY(1, 25);
  }
  platform::Present();
  platform::InstallBackend(nullptr);
  terminal.reset();
  return 0;  // the student record saves itself as it goes
}

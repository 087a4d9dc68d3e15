#include "typing/exercise_list.h"

#include "platform/console.h"
#include "platform/screen.h"
#include "student/student.h"

namespace exercise_list {

int16_t StoredExercise() {
  Student* student = Student::Current();
  const LevelSettings* settings = student != nullptr ? student->CurrentSettings() : nullptr;
  return settings != nullptr ? settings->exercise : 0;
}

void ReportMissing(const char* fileName) {
  platform::Screen& screen = platform::TheScreen();
  screen.GotoXY(1, 25);
  screen.Printf("Could not open [%s]", fileName != nullptr ? fileName : "");
  platform::WaitAnyKey();
}

}  // namespace exercise_list

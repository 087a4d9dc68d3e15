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
  // The rest of the row is blanked, so an earlier, longer message leaves
  // nothing behind.
  while (screen.CursorColumn() <= platform::kColumns) screen.PutChar(' ');
  platform::WaitAnyKey();
}

}  // namespace exercise_list

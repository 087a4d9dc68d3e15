#include "typing/exercise_list.h"

#include "platform/console.h"
#include "platform/screen.h"

namespace exercise_list {

void ReportMissing(const char* fileName) {
  platform::Screen& screen = platform::TheScreen();
  screen.GotoXY(1, 25);
  screen.Printf("Could not open [%s]", fileName != nullptr ? fileName : "");
  platform::WaitAnyKey();
}

}  // namespace exercise_list

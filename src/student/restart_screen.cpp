/*
 * Turns arrow keys into a choice of difficulty, level and exercise, and holds that choice in the
 * window's own fields until it is confirmed. The keys work in two steps: first they pick a row,
 * then, after Enter, they change that row's value. A second Enter opens a yes/no box, whose answer
 * comes back through Resume; that closes the box and then applies or drops the choice. Draw reads
 * the same fields to highlight the active row and the current values.
 */
#include "student/restart_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "student/student.h"
#include "windows/clipped_row.h"
#include "windows/message_box.h"
#include "windows/window_manager.h"

namespace {

constexpr int16_t kHighestDifficulty = Student::kDifficulties - 1;
constexpr int16_t kHighestLevel = 2;  // the practice area has no exercises to choose
constexpr int16_t kListedExercises = 6;

constexpr std::array<std::string_view, 3> kLabels = {" Change difficulty ", " Change level      ",
                                                     " Change exercise   "};
constexpr std::string_view kSeparator = " : ";
constexpr std::array<std::string_view, 3> kDifficultyTexts = {" BEGINNER ", " ADVANCED ", " EXPERT "};
constexpr std::array<std::string_view, 3> kLevelTexts = {" Letters  ", " Words  ", " Sentences  "};
constexpr std::array<std::array<std::string_view, 3>, 2> kHelp = {{
    {"ESC to cancel   ENTER to change value", "Use UP/DOWN to select item to change ", ""},
    {"ESC to cancel  ENTER to apply changes", "Use LEFT/RIGHT to select value       ", ""},
}};

constexpr uint8_t kSelectedColour = 0x0F;  // white on black
constexpr uint8_t kBoxColour = 0x4F;       // white on red
constexpr uint8_t kSettingsColour = 0x4B;  // light cyan on red
constexpr uint8_t kHintColour = 0x47;      // light grey on red

// Exercises are counted from 0 but shown from 1: exercise 4 gives " 5 ".
std::string ExerciseText(int16_t exercise) {
  char text[16];
  std::snprintf(text, sizeof text, " %d ", exercise + 1);
  return text;
}

// Client rows of the three items and of the help lines.
int16_t ItemOfClientRow(int16_t clientRow) {
  // The result 0 means "no item on this row", which works because the row constants start at 1.
  // Draw subtracts 1 again to index kLabels.
  switch (clientRow) {
    case 1:
      return RestartScreen::kDifficultyRow;
    case 3:
      return RestartScreen::kLevelRow;
    case 5:
      return RestartScreen::kExerciseRow;
    default:
      return 0;
  }
}
constexpr int16_t kFirstHelpRow = 7;

}  // namespace

RestartScreen::RestartScreen(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height), owner(owner) {
  if (const Student* student = Student::Current()) {
    // Values outside the settings table would index past it.
    difficulty = std::clamp<int16_t>(student->Difficulty, 0, kHighestDifficulty);
    level = std::clamp<int16_t>(student->Level, 0, kHighestLevel);
    // MaxLevel can run past the last selectable level: a record with 4 is held to 2 here.
    highestLevel = std::min<int16_t>(student->MaxLevel, kHighestLevel);
  }
  // Must come after difficulty and level are clamped, since it indexes the settings table with
  // both.
  LoadExercise();
}

RestartScreen::~RestartScreen() { CloseBox(); }

// The stored exercise is both the starting choice and the upper limit, so a record at exercise 4
// offers 0 to 4. Each change of level or difficulty comes through here and replaces an exercise
// picked before it.
void RestartScreen::LoadExercise() {
  const Student* student = Student::Current();
  exercise = student != nullptr ? student->levelSettings[level][difficulty].exercise : 0;
  highestExercise = exercise;
}

void RestartScreen::HandleKey(Application*, int16_t key) {
  switch (key) {
    case kResultDone:
      Enter();
      break;
    case kResultCancelled:
      Finish(kResultCancelled);
      break;
    case platform::kKeyUp:
      MoveRow(-1);
      break;
    case platform::kKeyDown:
      MoveRow(+1);
      break;
    case platform::kKeyLeft:
      ChangeValue(-1);
      break;
    case platform::kKeyRight:
      ChangeValue(+1);
      break;
    default:
      break;
  }
}

// Once mode is kChanging, MoveRow does nothing, so the chosen row stays fixed while left and right
// change its value.
void RestartScreen::Enter() {
  if (mode == kChoosing) {
    mode = kChanging;
    MarkDirty();
  } else {
    AskConfirm();
  }
}

void RestartScreen::MoveRow(int16_t direction) {
  if (mode != kChoosing) return;
  // Up on the first row and down on the last stay where they are; the selection does not wrap
  // round.
  row = std::clamp<int16_t>(static_cast<int16_t>(row + direction), kDifficultyRow, kExerciseRow);
  MarkDirty();
}

void RestartScreen::ChangeValue(int16_t delta) {
  if (mode != kChanging) return;
  switch (row) {
    case kDifficultyRow:
      ChangeDifficulty(delta);
      break;
    case kLevelRow:
      ChangeLevel(delta);
      break;
    case kExerciseRow:
      ChangeExercise(delta);
      break;
    default:
      break;
  }
}

void RestartScreen::ChangeDifficulty(int16_t delta) {
  const int16_t wanted = std::clamp<int16_t>(static_cast<int16_t>(difficulty + delta), 0, kHighestDifficulty);
  // Leaving early at either end of the range matters: LoadExercise would otherwise throw away the
  // exercise already picked.
  if (wanted == difficulty) return;
  difficulty = wanted;
  LoadExercise();
  MarkDirty();
}

void RestartScreen::ChangeLevel(int16_t delta) {
  // std::clamp needs a lower bound no greater than the upper one, and highestLevel is not held to
  // 0 or more. Taking the minimum first and the maximum last still gives 0 when the limit is
  // negative.
  const int16_t wanted =
      std::max<int16_t>(std::min<int16_t>(static_cast<int16_t>(level + delta), highestLevel), 0);
  if (wanted == level) return;
  level = wanted;
  LoadExercise();
  MarkDirty();
}

void RestartScreen::ChangeExercise(int16_t delta) {
  const int16_t wanted =
      std::max<int16_t>(std::min<int16_t>(static_cast<int16_t>(exercise + delta), highestExercise), 0);
  if (wanted == exercise) return;
  exercise = wanted;
  MarkDirty();
}

// Difficulty 1, level 0 and exercise 4 are shown as ADVANCED, Letters and 5. The texts carry their
// own blanks, on top of those added between them.
void RestartScreen::AskConfirm() {
  std::string settings(kDifficultyTexts[static_cast<size_t>(difficulty)]);
  settings += ' ';
  settings += kLevelTexts[static_cast<size_t>(level)];
  settings += ' ';
  settings += std::to_string(exercise + 1);

  // This dialog owns the box from here on; CloseBox deletes it, either from Resume or from the
  // destructor.
  box = new YesNoBox(owner, 20, 8, 40, 10);
  ShowDialogBox(*box, kBoxColour, "");
  box->SetLine(0, "Do you really want to change");
  box->SetLine(1, "the settings to");
  box->SetLine(3, settings.c_str());
  box->lineColours[3] = kSettingsColour;
  box->SetLine(5, "before continuing?");
  box->SetLine(8, "Press Y to change settings or");
  box->lineColours[8] = kHintColour;
  box->SetLine(9, "press N to go back to where you were.");
  box->lineColours[9] = kHintColour;
  box->enterResult = kResultYes;
  box->escResult = kResultNo;
  box->Run(this);
  // Resume ignores any result that arrives while this is 0.
  waiting = 1;
}

// The box hangs in the manager's list (right after the dialog): it is cut
// out before it is deleted, so that no redraw pass can reach it.
void RestartScreen::CloseBox() {
  if (box == nullptr) return;
  // A box at the head has no predecessor for the loop below to relink, so the head itself is moved
  // on.
  if (owner != nullptr && owner->head == box) owner->head = box->next;
  for (Window* w = owner != nullptr ? owner->head : nullptr; w != nullptr; w = w->next) {
    if (w->next == box) {
      w->next = box->next;
      break;
    }
  }
  delete box;
  // Resume may already have closed the box when the destructor calls this again; the null pointer
  // turns that second call into a no-op.
  box = nullptr;
}

// The flag is cleared and the box removed before the answer is acted on, so Finish runs with no
// box left. A No ends the whole dialog with kResultNo; a result that is neither Yes nor No leaves
// it open.
void RestartScreen::Resume(WindowResult result) {
  if (!waiting) return;
  waiting = 0;
  CloseBox();
  if (result == kResultYes) {
    Apply();
  } else if (result == kResultNo) {
    Finish(kResultNo);
  }
}

// Changes the record in memory; the file follows when Student saves. MaxLevel stays as it is, so
// going back to an easier level does not lock the later ones.
void RestartScreen::Apply() {
  if (Student* student = Student::Current()) {
    student->Difficulty = difficulty;
    student->Level = level;
    student->levelSettings[level][difficulty].exercise = exercise;
  }
  Finish(kResultDone);
}

void RestartScreen::Draw() {
  Window::Draw();
  const int width = Width();
  const uint8_t windowColour = static_cast<uint8_t>(colour);
  // The high four bits are the background and the low four the text colour: 0x4F becomes 0x40,
  // black on red.
  const uint8_t onBackground = static_cast<uint8_t>(colour & 0xF0);

  for (int16_t clientRow = 0; clientRow < Height(); ++clientRow) {
    const int16_t item = ItemOfClientRow(clientRow);
    std::string text;
    // These are members, so they are reset on each row; otherwise a highlight from the row above
    // would carry over.
    textColour = windowColour;
    labelLength = 0;
    valueLength = 0;

    if (item != 0) {
      text = std::string(kLabels[static_cast<size_t>(item - 1)]) + std::string(kSeparator);
      // Appends a value and notes where the current one lies. On the difficulty row, label and
      // separator take 22 characters and " BEGINNER " 10, so ADVANCED gets valueStart 32 and
      // valueLength 10.
      auto list = [&](std::string_view value, bool isCurrent) {
        if (isCurrent) {
          valueStart = static_cast<int16_t>(text.size());
          valueLength = static_cast<int16_t>(value.size());
        }
        text += value;
      };
      if (item == kDifficultyRow) {
        for (int16_t d = 0; d <= kHighestDifficulty; ++d)
          list(kDifficultyTexts[static_cast<size_t>(d)], d == difficulty);
      } else if (item == kLevelRow) {
        for (int16_t l = 0; l <= highestLevel; ++l) list(kLevelTexts[static_cast<size_t>(l)], l == level);
      } else {
        // With highestExercise 2 the row lists 1 to 3; with 9 it stops at 6.
        const int16_t shown = std::min<int16_t>(static_cast<int16_t>(highestExercise + 1), kListedExercises);
        for (int16_t e = 0; e < shown; ++e) list(ExerciseText(e), e == exercise);
      }
      if (item == row && mode == kChoosing) {
        labelStart = 0;
        labelLength = static_cast<int16_t>(kLabels[static_cast<size_t>(item - 1)].size());
      }
      valueColour =
          (item == row && mode == kChanging) ? kSelectedColour : static_cast<int16_t>(onBackground + 9);
    } else if (clientRow >= kFirstHelpRow && clientRow < kFirstHelpRow + 3) {
      const std::string_view help =
          kHelp[mode == kChanging ? 1 : 0][static_cast<size_t>(clientRow - kFirstHelpRow)];
      // A help text of 37 characters in a window 60 wide gets 11 blanks in front; one wider than
      // the window gets none.
      const int pad = std::max<int>((width - static_cast<int>(help.size())) / 2, 0);
      text = std::string(static_cast<size_t>(pad), ' ') + std::string(help);
      textColour = onBackground;
    }

    // One blank, then the row's text in its pieces, cut at the right edge
    // and filled with blanks to it.
    GotoXY(0, clientRow);
    ClippedRow line(width);
    line.Put(" ", windowColour);
    const std::string_view all = text;
    // Counts the characters of the text already painted, so that each piece starts where the last
    // ended. With ADVANCED current and its row being chosen, the pieces are 0 to 18 for the label,
    // 19 to 31 plain, 32 to 41 for the value, then the rest.
    size_t done = 0;
    if (labelLength > 0) {
      line.Put(all.substr(0, static_cast<size_t>(labelLength)), kSelectedColour);
      done = static_cast<size_t>(labelLength);
    }
    if (valueLength > 0) {
      line.Put(all.substr(done, static_cast<size_t>(valueStart) - done), static_cast<uint8_t>(textColour));
      line.Put(all.substr(static_cast<size_t>(valueStart), static_cast<size_t>(valueLength)),
               static_cast<uint8_t>(valueColour));
      done = static_cast<size_t>(valueStart + valueLength);
    }
    line.Put(all.substr(done), static_cast<uint8_t>(textColour));
    line.FillRest(static_cast<uint8_t>(textColour));
  }
}

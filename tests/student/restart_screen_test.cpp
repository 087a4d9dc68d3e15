#include "student/restart_screen.h"

#include <string>

#include "dialog_fixture.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "support/screen_text.h"
#include "windows/message_box.h"

namespace {

constexpr int16_t kUp = platform::kKeyUp, kDown = platform::kKeyDown;
constexpr int16_t kLeft = platform::kKeyLeft, kRight = platform::kKeyRight;

// The control panel's dialog: column 13, row 9, 54 wide, 9 high, so client
// rows 9 to 17 and columns 13 to 66.
class RestartScreenTest : public DialogTest {
 protected:
  void Open() {
    // A dialog before this one is taken out of the list first.
    dialog.reset();
    caller.next = nullptr;
    dialog = std::make_unique<RestartScreen>(&windows, 13, 9, 54, 9);
    dialog->colour = 0x74;
    dialog->Run(&caller);
  }
  void Keys(std::initializer_list<int16_t> keys) {
    for (int16_t key : keys) {
      // The open confirmation box holds the keys while it is open.
      if (dialog->box != nullptr) {
        dialog->box->HandleKey(nullptr, key);
      } else {
        dialog->HandleKey(nullptr, key);
      }
    }
  }
  // The text of a dialog row (client row), after a draw.
  std::string Row(int clientRow) {
    dialog->Draw();
    return platform::TheScreen().RowText(9 + clientRow).substr(12, 54);
  }
  int Attr(int clientRow, int clientColumn) {
    return platform::TheScreen().At(13 + clientColumn, 9 + clientRow).attr;
  }
  // Where a text stands on a drawn row, as a client column.
  int Find(int clientRow, const std::string& text) { return static_cast<int>(Row(clientRow).find(text)); }

  std::unique_ptr<RestartScreen> dialog;
};

TEST_F(RestartScreenTest, TakesItsValuesFromTheStudent) {
  student->Difficulty = 1;
  student->Level = 3;  // the practice area
  student->MaxLevel = 4;
  student->levelSettings[2][1].exercise = 4;
  Open();
  EXPECT_EQ(dialog->difficulty, 1);
  EXPECT_EQ(dialog->level, 2);
  EXPECT_EQ(dialog->highestLevel, 2);
  EXPECT_EQ(dialog->exercise, 4);
  EXPECT_EQ(dialog->highestExercise, 4);
  EXPECT_EQ(dialog->row, 1);
  EXPECT_EQ(dialog->mode, 0);
  EXPECT_EQ(Row(3), "  Change level       :  Letters   Words   Sentences   ");
  // Sentences is the highlighted value: light blue on the grey.
  const int at = Find(3, " Sentences  ");
  EXPECT_EQ(Attr(3, at), 0x79);
  EXPECT_EQ(Attr(3, at - 1), 0x74);
}

TEST_F(RestartScreenTest, ValuesOutsideTheTableAreKeptInside) {
  student->Difficulty = 9;
  student->Level = -4;
  student->MaxLevel = -1;
  Open();
  EXPECT_EQ(dialog->difficulty, 2);
  EXPECT_EQ(dialog->level, 0);
  EXPECT_EQ(dialog->highestLevel, -1);
  Keys({13, kLeft, kRight, 13, 'Y'});
  EXPECT_EQ(student->Difficulty, 2);
  EXPECT_EQ(student->Level, 0);
}

TEST_F(RestartScreenTest, DrawsTheChoosingScreen) {
  student->levelSettings[0][0].exercise = 2;
  Open();
  EXPECT_EQ(Row(0), std::string(54, ' '));
  EXPECT_EQ(Row(1), "  Change difficulty  :  BEGINNER  ADVANCED  EXPERT    ");
  EXPECT_EQ(Row(3), "  Change level       :  Letters                       ");
  EXPECT_EQ(Row(5), "  Change exercise    :  1  2  3                       ");
  // Centred in the client width, after the row's leading blank.
  EXPECT_EQ(Row(7), "         ESC to cancel   ENTER to change value        ");
  EXPECT_EQ(Row(8), "         Use UP/DOWN to select item to change         ");
  // The chosen item's label is white on black; the help is black on grey.
  EXPECT_EQ(Attr(1, 0), 0x74);
  EXPECT_EQ(Attr(1, 1), 0x0F);
  EXPECT_EQ(Attr(1, 19), 0x0F);
  EXPECT_EQ(Attr(1, 20), 0x74);
  EXPECT_EQ(Attr(3, 1), 0x74);
  EXPECT_EQ(Attr(7, 10), 0x70);
  EXPECT_EQ(Attr(7, 53), 0x70);
  // The current exercise (3) is highlighted.
  const int at = Find(5, " 3 ");
  EXPECT_EQ(Attr(5, at), 0x79);
  EXPECT_EQ(Attr(5, at - 1), 0x74);

  Keys({kDown, 13});
  EXPECT_EQ(Row(7), "         ESC to cancel  ENTER to apply changes        ");
  EXPECT_EQ(Row(8), "         Use LEFT/RIGHT to select value               ");
  // Changing: no label is highlighted, the value is white on black.
  EXPECT_EQ(Attr(3, 1), 0x74);
  EXPECT_EQ(Attr(3, Find(3, " Letters  ")), 0x0F);
}

TEST_F(RestartScreenTest, UpAndDownChooseTheItemWithoutWrapping) {
  Open();
  struct Case {
    int16_t key;
    int16_t row;
  };
  for (Case c : {Case{kUp, 1}, Case{kDown, 2}, Case{kDown, 3}, Case{kDown, 3}, Case{kUp, 2}, Case{kUp, 1}}) {
    dialog->dirty = 0;
    Keys({c.key});
    EXPECT_EQ(dialog->row, c.row);
    EXPECT_EQ(dialog->dirty, 1);  // also when the row stays
  }
  // Left and Right choose nothing while an item is being chosen.
  Keys({kRight, kRight});
  EXPECT_EQ(dialog->difficulty, 0);
  EXPECT_EQ(dialog->mode, 0);
}

TEST_F(RestartScreenTest, LeftAndRightChangeTheValueWithinItsRange) {
  student->MaxLevel = 1;
  student->levelSettings[0][0].exercise = 2;
  student->levelSettings[0][2].exercise = 5;
  student->levelSettings[1][2].exercise = 1;
  Open();
  Keys({13});  // change the difficulty
  Keys({kLeft});
  EXPECT_EQ(dialog->difficulty, 0);
  Keys({kRight, kRight, kRight});
  EXPECT_EQ(dialog->difficulty, 2);
  // The exercise is reloaded from the new entry.
  EXPECT_EQ(dialog->exercise, 5);
  EXPECT_EQ(dialog->highestExercise, 5);
  // Up and Down do nothing while a value changes.
  Keys({kDown});
  EXPECT_EQ(dialog->row, 1);

  RestartScreen second(&windows, 13, 9, 54, 9);  // the levels: 0 to MaxLevel
  second.row = 2;
  second.mode = 1;
  second.ChangeValue(-1);
  EXPECT_EQ(second.level, 0);
  second.ChangeValue(+1);
  EXPECT_EQ(second.level, 1);
  second.ChangeValue(+1);
  EXPECT_EQ(second.level, 1);
  EXPECT_EQ(second.exercise, 0);

  student->levelSettings[1][0].exercise = 2;
  RestartScreen third(&windows, 13, 9, 54, 9);  // the exercises: 0 to the stored one
  third.row = 3;
  third.mode = 1;
  third.dirty = 0;
  third.ChangeValue(+1);
  EXPECT_EQ(third.exercise, 2);
  EXPECT_EQ(third.dirty, 0);  // nothing changed, nothing to redraw
  third.ChangeValue(-1);
  EXPECT_EQ(third.exercise, 1);
  EXPECT_EQ(third.dirty, 1);
  third.ChangeValue(-1);
  third.ChangeValue(-1);
  EXPECT_EQ(third.exercise, 0);
}

TEST_F(RestartScreenTest, OnlyTheLevelsOpenedAreListed) {
  student->MaxLevel = 0;
  Open();
  Keys({kDown, 13, kRight, kLeft});
  EXPECT_EQ(dialog->level, 0);
  EXPECT_EQ(Row(3), "  Change level       :  Letters                       ");
}

TEST_F(RestartScreenTest, AnExerciseBeyondTheSixthIsNotHighlighted) {
  student->levelSettings[0][0].exercise = 8;
  Open();
  EXPECT_EQ(Row(5), "  Change exercise    :  1  2  3  4  5  6              ");
  for (int column = 1; column < 54; ++column) EXPECT_NE(Attr(5, column), 0x79) << column;
}

TEST_F(RestartScreenTest, EnterTwiceAsksInARedBox) {
  student->MaxLevel = 2;
  student->Level = 1;
  student->levelSettings[1][0].exercise = 3;
  Open();
  Keys({13, 13});
  ASSERT_NE(dialog->box, nullptr);
  EXPECT_EQ(dialog->waiting, 1);
  YesNoBox& box = *dialog->box;
  EXPECT_EQ(box.x1, 20);
  EXPECT_EQ(box.y1, 8);
  EXPECT_EQ(box.Width(), 40);
  EXPECT_EQ(box.Height(), 10);
  EXPECT_EQ(box.frameStyle, 2);
  EXPECT_EQ(box.colour, 0x4F);
  EXPECT_EQ(box.titleColour, 0x4F);
  EXPECT_STREQ(box.title, "");
  EXPECT_EQ(box.lineCount, 10);
  EXPECT_STREQ(box.lines[0], "Do you really want to change");
  EXPECT_STREQ(box.lines[1], "the settings to");
  EXPECT_STREQ(box.lines[3], " BEGINNER   Words   4");
  EXPECT_STREQ(box.lines[5], "before continuing?");
  EXPECT_STREQ(box.lines[8], "Press Y to change settings or");
  EXPECT_STREQ(box.lines[9], "press N to go back to where you were.");
  for (int i : {2, 4, 6, 7}) EXPECT_STREQ(box.lines[i], "");
  EXPECT_EQ(box.lineColours[3], 0x4B);
  EXPECT_EQ(box.lineColours[8], 0x47);
  EXPECT_EQ(box.lineColours[9], 0x47);
  EXPECT_EQ(box.lineColours[0], 0x4F);
  EXPECT_EQ(box.enterResult, 'Y');
  EXPECT_EQ(box.escResult, 'N');
  EXPECT_EQ(box.visible, 1);
  EXPECT_EQ(dialog->next, &box);  // it hangs right after the dialog
}

TEST_F(RestartScreenTest, YesWritesTheChoiceIntoTheStudent) {
  // One value changes per confirmation: Enter on the item, the value, Enter,
  // then the answer (Y, y or Enter).
  student->MaxLevel = 3;
  student->levelSettings[2][1].exercise = 4;
  Open();
  Keys({13, kRight, 13, 'Y'});
  EXPECT_EQ(student->Difficulty, 1);
  Open();
  Keys({kDown, 13, kRight, kRight, 13, 'y'});
  EXPECT_EQ(student->Level, 2);
  Open();
  Keys({kDown, kDown, 13, kLeft, 13, 13});
  EXPECT_EQ(student->levelSettings[2][1].exercise, 3);
  EXPECT_EQ(student->Difficulty, 1);
  EXPECT_EQ(student->Level, 2);
  EXPECT_EQ(caller.results, (std::vector<WindowResult>{13, 13, 13}));
}

TEST_F(RestartScreenTest, TheExerciseIsWrittenIntoTheChosenEntry) {
  student->MaxLevel = 1;
  student->levelSettings[0][0].exercise = 3;
  student->levelSettings[0][2].exercise = 2;
  Open();
  // Another difficulty shows, and takes, that entry's exercise.
  Keys({13, kRight, kRight, 13, 'Y'});
  EXPECT_EQ(student->Difficulty, 2);
  EXPECT_EQ(student->levelSettings[0][2].exercise, 2);
  EXPECT_EQ(student->levelSettings[0][0].exercise, 3);
}

TEST_F(RestartScreenTest, NoAndEscLeaveTheStudentAlone) {
  const std::string before = student->FileText();
  for (int16_t answer : {int16_t{'N'}, int16_t{'n'}, int16_t{27}}) {
    Open();
    Keys({13, kRight, 13, answer});
    EXPECT_EQ(dialog->box, nullptr);
  }
  Open();
  Keys({13, kRight, 27});  // Esc in the dialog itself
  EXPECT_EQ(caller.results, (std::vector<WindowResult>{'N', 'N', 'N', 27}));
  EXPECT_EQ(student->FileText(), before);
}

TEST_F(RestartScreenTest, TheAnsweredBoxIsUnlinkedBeforeItIsDeleted) {
  for (int16_t answer : {int16_t{'Y'}, int16_t{'N'}}) {
    Open();
    Keys({13, 13});
    ASSERT_NE(dialog->next, nullptr);
    Keys({answer});
    EXPECT_EQ(dialog->next, nullptr);
    // A redraw pass over the list must not reach the deleted box.
    dialog->Show();
    windows.Run();
    EXPECT_EQ(windows.head, &caller);
    EXPECT_EQ(caller.next, dialog.get());
  }
}

TEST_F(RestartScreenTest, ClosingTheDialogWithItsBoxOpenDeletesTheBox) {
  Open();
  Keys({13, 13});
  ASSERT_NE(dialog->box, nullptr);
  Open();  // the old dialog's box goes with it, cut out of the list first
  windows.Run();
  EXPECT_TRUE(caller.results.empty());
}

TEST_F(RestartScreenTest, KeysOtherThanTheListedOnesDoNothing) {
  Open();
  for (int16_t key :
       {int16_t{'a'}, int16_t{'Y'}, int16_t{8}, int16_t{platform::kKeyF1}, int16_t{platform::kKeyHome}}) {
    dialog->HandleKey(nullptr, key);
  }
  EXPECT_EQ(dialog->mode, 0);
  EXPECT_EQ(dialog->row, 1);
  EXPECT_TRUE(caller.results.empty());
  // A result that arrives with no box open changes nothing.
  dialog->Resume('Y');
  EXPECT_TRUE(caller.results.empty());
  EXPECT_EQ(student->Difficulty, 0);
}

}  // namespace

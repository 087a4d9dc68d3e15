/*
 * Edits one line of text in a fixed buffer and hands it to the current student record when
 * accepted. Keys change name and length together and mark the window dirty; Draw then paints the
 * prompt, the text so far and a cursor from those fields.
 */
#include "student/name_screen.h"

#include <algorithm>
#include <string_view>

#include "student/student.h"
#include "text/cdt.h"
#include "windows/clipped_row.h"

namespace {

constexpr uint8_t kFieldColour = 0x70;   // black on light grey
constexpr uint8_t kNameColour = 0x0F;    // white on black
constexpr uint8_t kCursorColour = 0x8E;  // blinking yellow on black
constexpr std::string_view kPrompt = "   Name: ";

}  // namespace

// A width of 40 gives 29 characters, a width of 90 is held to 79, and a width of 11 or less gives
// 0, so that AddChar refuses everything.
NameScreen::NameScreen(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height),
      // The room beside the prompt and the cursor, but never more than the
      // name field holds.
      maxLength(std::clamp<int16_t>(static_cast<int16_t>(width - 11), 0, kLongestName)) {}

NameScreen::~NameScreen() = default;

void NameScreen::HandleKey(Application*, int16_t key) {
  if (key >= 32 && key <= 126) {
    AddChar(static_cast<char>(key));
  } else if (key == 8) {
    DeleteChar();
  } else if (key == kResultDone) {
    Accept();
  } else if (key == kResultCancelled) {
    Finish(kResultCancelled);
  }
}

void NameScreen::AddChar(char character) {
  if (length >= maxLength) return;
  name[length++] = character;
  name[length] = '\0';
  MarkDirty();
}

void NameScreen::DeleteChar() {
  if (length == 0) return;
  name[--length] = '\0';
  MarkDirty();
}

void NameScreen::Accept() {
  // With no current student the name is dropped, yet the screen still finishes as done.
  if (Student* student = Student::Current()) CopyField(student->StudentName, name);
  Finish(kResultDone);
}

void NameScreen::Draw() {
  Window::Draw();
  const int width = Width();
  const int16_t middle = static_cast<int16_t>(Height() / 2);
  for (int16_t row = 0; row < Height(); ++row) {
    GotoXY(0, row);
    ClippedRow line(width);
    if (row == middle) {
      line.Put(kPrompt, kFieldColour);
      line.Put(std::string_view(name, static_cast<size_t>(length)), kNameColour);
      // A full field shows no cursor.
      if (length < maxLength) line.Put("_", kCursorColour);
    }
    line.FillRest(kFieldColour);
  }
}

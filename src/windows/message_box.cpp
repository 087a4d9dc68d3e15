/*
 * Shows modal boxes of centred text lines and hands one result code back to the window that ran
 * them. Each box copies its text into its own table of ten lines through one shared helper and
 * draws from that table over a freshly blanked client area. The key that closes a box goes to
 * Finish, which returns the focus to the caller.
 */
#include "windows/message_box.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/screen.h"
#include "text/cdt.h"

namespace {

// Fills the lines below index with empty texts and sets line index; returns
// false for an index outside the table.
constexpr int16_t kMaxLines = YesNoBox::kMaxLines;
// Inside the menu frame and the level pages, clear of their borders.
constexpr int16_t kNotSavedX = 8, kNotSavedY = 10, kNotSavedWidth = 66, kNotSavedHeight = 5;
constexpr int16_t kNotSavedColour = 0x4F;  // white on red
static_assert(ErrorBox::kMaxLines == kMaxLines);

bool StoreLine(char (&lines)[kMaxLines][80], int16_t& lineCount, int16_t index, const char* text) {
  if (index < 0 || index >= kMaxLines) return false;
  for (int16_t i = lineCount; i < index; ++i) lines[i][0] = '\0';
  CopyField(lines[index], text != nullptr ? text : "");
  if (index + 1 > lineCount) lineCount = static_cast<int16_t>(index + 1);
  return true;
}

// One line on client row `row`: centred by leading blanks in the line's
// colour, cut at the right edge of the client area.
void DrawCentredLine(const Window& window, int16_t row, const char* text, int16_t attribute) {
  const int width = window.Width();
  const int length = static_cast<int>(strnlen(text, 79));
  // In 66 columns an 11-character text gets 27 blanks and has room for 39; a text wider than the
  // window gets none and loses its right end.
  const int pad = length < width ? (width - length) / 2 : 0;
  auto& screen = platform::TheScreen();
  window.GotoXY(0, row);
  screen.SetAttribute(static_cast<uint8_t>(attribute));
  screen.PutRepeated(' ', pad);
  const int room = width - pad;
  if (room > 0) screen.PutText(std::string_view(text, static_cast<size_t>(std::min(length, room))));
}

}  // namespace

void ShowDialogBox(Window& box, int16_t colour, const char* title) {
  box.frameStyle = 2;
  box.colour = colour;
  box.titleColour = colour;
  // Only the pointer is kept, so the text must stay valid for as long as the box uses it.
  box.title = title;
  box.Show();
}

YesNoBox::YesNoBox(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height) {}

YesNoBox::~YesNoBox() = default;

void YesNoBox::SetLine(int16_t index, const char* text) {
  // Taken before StoreLine raises lineCount; read later, it would leave the skipped lines without
  // a colour.
  int16_t first = lineCount;
  if (!StoreLine(lines, lineCount, index, text)) return;
  for (int16_t i = first; i < index; ++i) lineColours[static_cast<size_t>(i)] = colour;
  lineColours[static_cast<size_t>(index)] = colour;
}

void YesNoBox::HandleKey(Application*, int16_t key) {
  switch (key) {
    case 13:
      Finish(enterResult);
      break;
    case 27:
      Finish(escResult);
      break;
    case 'N':
    case 'n':
      Finish(kResultNo);
      break;
    case 'Y':
    case 'y':
      Finish(kResultYes);
      break;
    default:
      break;
  }
}

void YesNoBox::Draw() {
  Window::Draw();
  for (int16_t i = 0; i < lineCount; ++i)
    DrawCentredLine(*this, i, lines[i], lineColours[static_cast<size_t>(i)]);
}

ErrorBox::ErrorBox(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height) {}

ErrorBox::~ErrorBox() = default;

void ErrorBox::SetLine(int16_t index, const char* text) { StoreLine(lines, lineCount, index, text); }

void ErrorBox::Open(Window* caller, int16_t boxColour, const char* boxTitle,
                    std::initializer_list<const char*> message) {
  ShowDialogBox(*this, boxColour, boxTitle);
  int16_t index = 1;
  for (const char* line : message) SetLine(index++, line);
  Run(caller);
}

void ErrorBox::HandleKey(Application*, int16_t key) {
  // The result codes equal the key codes, so the key itself is the result.
  if (key == kResultDone || key == kResultCancelled) Finish(key);
}

void ErrorBox::Draw() {
  Window::Draw();
  for (int16_t i = 0; i < lineCount; ++i) DrawCentredLine(*this, i, lines[i], colour);
}

ErrorBox* OpenNotSavedBox(WindowManager* owner, Window* caller, const char* whatWasLost, const char* fileName,
                          const char* reason) {
  auto* box = new ErrorBox(owner, kNotSavedX, kNotSavedY, kNotSavedWidth, kNotSavedHeight);
  box->Open(caller, kNotSavedColour, "Not saved", {whatWasLost, fileName, reason});
  return box;
}

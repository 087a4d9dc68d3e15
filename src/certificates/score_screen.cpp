/*
 * Looks up which certificate files can be offered, shows them as a three by three grid and prints
 * the one under the highlight. The constructor fills the grid and places the highlight, keys
 * change the row and column, and Draw turns them into screen cells through FormatRow. FormatRow
 * hands the highlight's position back in two shared fields, so Draw has to use them before the
 * next row is formatted. Both message boxes, for an empty grid and for a failed print, lead to
 * Resume, which closes the box and ends the dialog as cancelled.
 */
#include "certificates/score_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "certificates/certificate.h"
#include "certificates/printer.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "text/ascii.h"
#include "windows/message_box.h"
#include "windows/window_manager.h"

namespace {

// The columns are the default set names of the three difficulties; a
// certificate made under another set name is not offered.
constexpr std::array<const char*, ScoreScreen::kColumns> kSetNames = {"A", "B", "C"};
// Every cell text, the blank one included, is ten characters long, so the columns line up and one
// highlight length fits them all.
constexpr std::array<const char*, ScoreScreen::kColumns> kCellTexts = {" BEGINNER ", " ADVANCED ",
                                                                       "  EXPERT  "};
constexpr std::array<const char*, ScoreScreen::kRows> kRowLabels = {"Letters", "Words", "Sentences"};
constexpr const char* kBlankCell = "          ";
static_assert(sizeof(" BEGINNER ") - 1 == ScoreScreen::kCellLength);

constexpr int16_t kBoxHeight = 4;
constexpr int16_t kEnter = 13;
constexpr int16_t kEsc = 27;

}  // namespace

ScoreScreen::ScoreScreen(WindowManager* windowManager, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(windowManager, x, y, width, height), windowManager(windowManager) {
  std::string name;
  for (int16_t r = 0; r < kRows; ++r) {
    for (int16_t c = 0; c < kColumns; ++c) {
      CertificateName(name, r, c);
      const bool exists = IsCertificateOffered(name);
      present[static_cast<size_t>(r)][static_cast<size_t>(c)] = exists ? 1 : 0;
      // The last certificate found, row by row, gets the highlight: with CERT1A.PRN and CERT2C.PRN
      // present, row ends as 1 and column as 2. With none, both stay 0.
      if (exists) {
        ++count;
        row = r;
        column = c;
      }
    }
  }
}

ScoreScreen::~ScoreScreen() { CloseBox(); }

void ScoreScreen::CertificateName(std::string& text, int16_t r, int16_t c) {
  text.clear();
  if (r < 0 || r >= kRows || c < 0 || c >= kColumns) return;
  char name[16];
  // Rows count from 0 but levels from 1: row 1, column 2 gives CERT2C.PRN. The pattern has to
  // match the name Certificate writes, or finished certificates would not be found.
  std::snprintf(name, sizeof name, "CERT%d%s.PRN", r + 1, kSetNames[static_cast<size_t>(c)]);
  text = name;
}

void ScoreScreen::Start() {
  if (count == 0) {
    OpenBox(23, 11, 34, "No Certificates", "There are no certificates", "You must complete a level first");
  }
}

void ScoreScreen::Resume(WindowResult) {
  CloseBox();
  // The panel deletes the chooser on this return: nothing may follow.
  Finish(kResultCancelled);
}

void ScoreScreen::HandleKey(Application*, int16_t key) {
  key = AsciiUpper(key);
  switch (key) {
    case kEnter:
      Print();
      break;
    case kEsc:
      Finish(kResultCancelled);
      break;
    case '1':
    case '2':
    case '3':
      // The select methods count from 1, so '2' picks row index 1 and 'B' column index 1.
      SelectRow(static_cast<int16_t>(key - '0'));
      break;
    case 'A':
    case 'B':
    case 'C':
      SelectColumn(static_cast<int16_t>(key - 'A' + 1));
      break;
    case platform::kKeyUp:
      MoveRow(-1);
      break;
    case platform::kKeyDown:
      MoveRow(+1);
      break;
    case platform::kKeyLeft:
      MoveColumn(-1);
      break;
    case platform::kKeyRight:
      MoveColumn(+1);
      break;
    default:
      break;
  }
}

// A number outside the grid leaves the highlight where it is; the arrow keys rely on this at the
// edges.
void ScoreScreen::SelectRow(int16_t n) {
  if (n >= 1 && n <= kRows) row = static_cast<int16_t>(n - 1);
  MarkDirty();
}

void ScoreScreen::SelectColumn(int16_t n) {
  if (n >= 1 && n <= kColumns) column = static_cast<int16_t>(n - 1);
  MarkDirty();
}

// From row 0, a move of -1 asks for row number 0, which SelectRow ignores: the highlight stops at
// the edge and does not wrap.
void ScoreScreen::MoveRow(int16_t delta) { SelectRow(static_cast<int16_t>(row + 1 + delta)); }

void ScoreScreen::MoveColumn(int16_t delta) { SelectColumn(static_cast<int16_t>(column + 1 + delta)); }

void ScoreScreen::Print() {
  // The highlight may rest on an empty cell, where Enter does nothing.
  if (present[static_cast<size_t>(row)][static_cast<size_t>(column)] == 0) return;
  std::string name;
  CertificateName(name, row, column);
  int16_t result;
  {
    // Initialises the port and waits for it: the game stands still meanwhile.
    Printer printer(0);
    result = printer.PrintFile(name.c_str());
  }
  if (result != 0) {
    // The panel deletes the chooser on this return: nothing may follow.
    Finish(kResultDone);
    return;
  }
  OpenBox(25, 9, 30, "Printer trouble", "Could not print certificate", "Please check your printer");
}

void ScoreScreen::FormatRow(std::string& text, const char* label, int16_t rowNumber) {
  char start[kLabelWidth + 8];
  // Width and precision are both the label width, so a longer label is cut and the first cell
  // starts at offset 12 whatever the label.
  std::snprintf(start, sizeof start, "%*.*s: ", kLabelWidth, kLabelWidth, label);
  text = start;
  // The clamp keeps a row number outside 1 to 3 from indexing past the grid.
  const auto r = static_cast<size_t>(std::clamp<int16_t>(static_cast<int16_t>(rowNumber - 1), 0, kRows - 1));
  for (int16_t c = 0; c < kColumns; ++c) {
    const char* cell =
        present[r][static_cast<size_t>(c)] != 0 ? kCellTexts[static_cast<size_t>(c)] : kBlankCell;
    if (c == column) {
      // The offset is counted within the text, before centring: column 1 gives 12 + 10 = 22.
      highlightStart = static_cast<int16_t>(text.size());
      highlightLength = kCellLength;
    }
    text += cell;
  }
  // The loop marks the chosen column in whichever row it formats; the marks are dropped again
  // unless this is the highlighted row.
  if (rowNumber != row + 1) {
    highlightStart = 0;
    highlightLength = 0;
  }
}

void ScoreScreen::Draw() {
  Window::Draw();
  auto& screen = platform::TheScreen();
  const int width = Width();
  const auto windowColour = static_cast<uint8_t>(colour);
  // Keeps the window's background and sets the foreground to black.
  const auto hintColour = static_cast<uint8_t>(colour & 0xF0);
  std::string text;
  for (int16_t clientRow = 0; clientRow < Height(); ++clientRow) {
    highlightStart = 0;
    highlightLength = 0;
    uint8_t rowColour = windowColour;
    switch (clientRow) {
      case 1:
        text = "Available certificates:";
        break;
      case 3:
      case 5:
      case 7: {
        // Client rows 3, 5 and 7 become row numbers 1, 2 and 3.
        const int16_t rowNumber = static_cast<int16_t>((clientRow - 1) / 2);
        FormatRow(text, kRowLabels[static_cast<size_t>(rowNumber - 1)], rowNumber);
        break;
      }
      case 9:
        text = "Use ARROWS to choose a certificate";
        rowColour = hintColour;
        break;
      case 10:
        text = "Press ENTER to print it";
        rowColour = hintColour;
        break;
      default:
        text.clear();
        break;
    }
    GotoXY(0, clientRow);
    const int length = static_cast<int>(text.size());
    // A grid row is 12 + 3 * 10 = 42 characters, so in a client area 60 wide it starts at column
    // 9. Text wider than the area starts at 0.
    const int margin = std::max(0, (width - length) / 2);
    // Cell by cell, cut at the client area's right edge.
    for (int i = 0; i < width; ++i) {
      const int at = i - margin;
      const bool inText = at >= 0 && at < length;
      // A start of 0 means no highlight, which cannot clash with a real one because the label
      // comes first.
      const bool highlighted =
          highlightStart > 0 && at >= highlightStart && at < highlightStart + highlightLength;
      screen.SetAttribute(highlighted ? kHighlightColour : rowColour);
      screen.PutChar(inText ? static_cast<uint8_t>(text[static_cast<size_t>(at)]) : ' ');
    }
  }
  screen.SetAttribute(windowColour);
}

void ScoreScreen::OpenBox(int16_t x, int16_t y, int16_t width, const char* boxTitle, const char* line1,
                          const char* line2) {
  // The chooser owns the box until CloseBox deletes it, and passes itself as the window the box
  // returns to.
  box = new ErrorBox(windowManager, x, y, width, kBoxHeight);
  box->Open(this, kBoxColour, boxTitle, {line1, line2});
}

void ScoreScreen::CloseBox() {
  // Does nothing without an open box, so the destructor can call it after Resume already has.
  if (box == nullptr) return;
  // The box was made after the chooser, so it hangs after it in the list.
  if (windowManager != nullptr && windowManager->head == box) windowManager->head = box->next;
  for (Window* w = windowManager != nullptr ? windowManager->head : nullptr; w != nullptr; w = w->next) {
    if (w->next == box) {
      w->next = box->next;
      break;
    }
  }
  // The chooser's own link is checked apart from the list, since the walk above reaches it only if
  // the chooser is in that list.
  if (next == box) next = box->next;
  delete box;
  box = nullptr;
}

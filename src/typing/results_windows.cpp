/*
 * Keeps the figures of a finished exercise and shows them in one of two layouts, with a reward
 * picture after a pass. SetResults stores the figures without asking for a redraw, so it belongs
 * before ShowPassed or ShowFailed, which set the outcome, show or hide the picture and mark the
 * window dirty. The picture is a FileScreen of its own with the same owner, and each layout keeps
 * its figures outside the picture's area. HandleKey ends the window on either of two result keys.
 */
#include "typing/results_windows.h"

#include <algorithm>
#include <string_view>

#include "platform/files.h"
#include "text/cdt.h"
#include "typing/client_text.h"
#include "typing/speed.h"
#include "windows/file_screen.h"

namespace {

constexpr int16_t kCyan = 3;
constexpr const char* kPictureTitle = "C O N G R A T U L A T I O N S";
constexpr const char* kFallbackText = "REWARD.SCR";
constexpr const char* kFallbackImage = "REWARD.BSC";

std::string TimeLine(int32_t minutes, int32_t seconds) {
  return Format("Time: %02ld:%02ld", static_cast<long>(minutes), static_cast<long>(seconds));
}
// This label and those below are padded to 18 characters, so their figures line up in a column.
// WordSummary::Draw uses up the leading blanks when it runs short of room.
std::string KeysLine(int32_t keys) { return Format("            Keys: %ld", static_cast<long>(keys)); }
std::string SpeedLine(int32_t wpm) { return Format("Words per minute: %ld", static_cast<long>(wpm)); }
std::string ErrorsLine(int32_t errors) { return Format("          Errors: %ld", static_cast<long>(errors)); }
std::string AdjustedLine(int32_t adjusted) {
  return Format("        Adjusted: %ld", static_cast<long>(adjusted));
}
std::string TargetLine(int32_t target) { return Format("          Target: %ld", static_cast<long>(target)); }

}  // namespace

ResultsWindow::ResultsWindow(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height,
                             const char* defaultStem, int16_t pictureX, int16_t pictureY,
                             int16_t pictureWidth, int16_t pictureHeight)
    : Window(owner, x, y, width, height),
      picture(std::make_unique<FileScreen>(owner, pictureX, pictureY, pictureWidth, pictureHeight)) {
  SetStem(defaultStem);
  picture->frameStyle = 0;
  picture->title = kPictureTitle;
  picture->colour = 15;
  picture->titleColour = 15;
  picture->fullRedraw = 1;
}

// Defined here, where FileScreen is a complete type, as the unique_ptr must be able to delete it.
ResultsWindow::~ResultsWindow() = default;

void ResultsWindow::SetStem(const char* text) { CopyField(stem, text != nullptr ? text : ""); }

void ResultsWindow::SetResults(int32_t targetSpeed, int32_t secs, int32_t keyCount, int32_t errorCount) {
  target = targetSpeed;
  keys = keyCount;
  errors = errorCount;
  // 125 seconds become 2 minutes and 5 seconds. The speeds below take the whole time, not the
  // remainder, and use the members set above.
  minutes = secs / 60;
  seconds = secs % 60;
  wpm = WPM(keys, secs);
  adjusted = Adjusted(keys, errors, secs);
}

// format must take a string, an int and a string, in this order. exercise counts from 0 and the
// file names from 1: with the stem REWARD1 and no set name, exercise 0 gives REWARD1.1 or
// REWARD1.B1.
std::string ResultsWindow::NumberedName(const char* format, int16_t exercise, const char* setName) const {
  return Format(format, stem, exercise + 1, setName != nullptr ? setName : "");
}

// One file of the pair is enough. Both names then stay numbered, even that of an absent file, so a
// numbered text is not paired with the fallback image.
bool ResultsWindow::NumberedPictureExists(int16_t exercise, const char* setName) const {
  return platform::FileExists(NumberedName("%s.%d%s", exercise, setName)) ||
         platform::FileExists(NumberedName("%s.B%d%s", exercise, setName));
}

std::string ResultsWindow::PictureTextName(int16_t exercise, const char* setName) const {
  if (!NumberedPictureExists(exercise, setName)) return kFallbackText;
  return NumberedName("%s.%d%s", exercise, setName);
}

std::string ResultsWindow::PictureImageName(int16_t exercise, const char* setName) const {
  if (!NumberedPictureExists(exercise, setName)) return kFallbackImage;
  return NumberedName("%s.B%d%s", exercise, setName);
}

void ResultsWindow::ShowPassed(int16_t exercise, const char* titleText, const char* setName) {
  title = titleText != nullptr ? titleText : "";
  fullRedraw = 1;
  // The names are held in locals because Load is given pointers into them.
  const std::string textName = PictureTextName(exercise, setName);
  const std::string imageName = PictureImageName(exercise, setName);
  passed = 1;
  picture->Load(textName.c_str(), imageName.c_str());
  picture->Show();
  MarkDirty();
}

void ResultsWindow::ShowFailed(int16_t, const char* titleText) {
  title = titleText != nullptr ? titleText : "";
  fullRedraw = 1;
  passed = 0;
  // The picture must go, as both layouts print the failure message within its area.
  picture->Hide();
  MarkDirty();
}

void ResultsWindow::HandleKey(Application*, int16_t key) {
  // Nothing may follow Finish: the caller may delete this window in it.
  if (key == kResultCancelled || key == kResultDone) Finish(key);
}

void ResultsWindow::HandleTime(Application*, int32_t) {}

// Leaving the level outweighs the outcome, so passed matters only while the level goes on.
const char* ResultsWindow::DefaultPrompt() const {
  if (leavesLevel) return "--- Press [ENTER] to go back to the control panel ---";
  return passed ? "--- Press [ENTER] for the next exercise ---"
                : "--- Press [ENTER] to try the exercise again ---";
}

uint8_t ResultsWindow::Cyan() const { return WithForeground(*this, kCyan); }

// The picture starts 24 columns in, which leaves six places for a figure after its 18-character
// label. It ends two rows short of the height, clear of the prompt in the last row.
Summary::Summary(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : ResultsWindow(owner, x, y, width, height, "REWARD1", static_cast<int16_t>(x + 24), y,
                    static_cast<int16_t>(width - 24), static_cast<int16_t>(height - 2)) {}

void Summary::Draw() {
  Window::Draw();
  const auto plain = static_cast<uint8_t>(colour);
  const int16_t height = Height();
  for (int16_t row = 0; row < height; ++row) {
    // The first rule that applies to a row wins.
    if (row == height - 3) {
      // This row is taken even when nothing is printed. With a height of 14 it is row 11, so the
      // target is not shown, passed or not.
      if (!passed && message != nullptr) PutCentred(*this, row, message, Cyan());
    } else if (row == height - 1) {
      PutCentred(*this, row, DefaultPrompt(), Cyan());
    } else if (row == 1) {
      PutClipped(*this, 0, row, TimeLine(minutes, seconds), plain);
    } else if (row == 3) {
      PutClipped(*this, 0, row, KeysLine(keys), plain);
    } else if (row == 5) {
      PutClipped(*this, 0, row, SpeedLine(wpm), plain);
    } else if (row == 7) {
      PutClipped(*this, 0, row, ErrorsLine(errors), plain);
    } else if (row == 9) {
      PutClipped(*this, 0, row, AdjustedLine(adjusted), plain);
    } else if (row == 11) {
      PutClipped(*this, 0, row, TargetLine(target), plain);
    }
  }
}

// The picture leaves the lowest eight rows free; the figures and the prompt count their rows from
// the bottom to stay there.
WordSummary::WordSummary(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : ResultsWindow(owner, x, y, width, height, "REWARD2", x, y, width, static_cast<int16_t>(height - 8)) {}

void WordSummary::SetPrompt(const char* text) { CopyField(prompt, text != nullptr ? text : ""); }

void WordSummary::Draw() {
  constexpr int16_t kLeftColumn = 20;
  constexpr int16_t kRightColumn = 40;
  constexpr int16_t kMessageRow = 7;
  Window::Draw();
  const auto plain = static_cast<uint8_t>(colour);
  const int16_t height = Height();
  if (!passed && message != nullptr) PutCentred(*this, kMessageRow, message, Cyan());
  // prompt holds only the middle of the line: "to go on" gives "--- Press [ENTER] to go on ---".
  // When the level is left, the default text replaces it.
  const std::string promptLine =
      prompt[0] != '\0' && !leavesLevel ? Format("--- Press [ENTER] %s ---", prompt) : DefaultPrompt();
  PutCentred(*this, static_cast<int16_t>(height - 1), promptLine, Cyan());

  // A long left figure would run into the right column: the right text then
  // gives up leading blanks, or moves right, so both figures stay whole.
  auto putPair = [&](int16_t dy, const std::string& left, const std::string& right) {
    PutClipped(*this, kLeftColumn, dy, left, plain);
    // An empty text has no character for the search below to find, and its npos would spoil the
    // sums.
    if (right.empty()) return;
    const int leftEnd = kLeftColumn + static_cast<int>(left.size());
    // One blank is kept between the two. "Words per minute: 123" has 21 characters and ends before
    // column 41, so overlap is 2: the right text starts at column 42 with two blanks fewer, and
    // its figure stays in place.
    const int overlap = std::max(0, leftEnd + 1 - kRightColumn);
    const int blanks = static_cast<int>(right.find_first_not_of(' '));
    // Once the blanks are used up, the rest of the overlap moves the label and its figure to the
    // right.
    const int dropped = std::min(overlap, blanks);
    PutClipped(*this, static_cast<int16_t>(kRightColumn + overlap), dy,
               std::string_view(right).substr(static_cast<std::size_t>(dropped)), plain);
  };
  putPair(static_cast<int16_t>(height - 7), TimeLine(minutes, seconds), KeysLine(keys));
  putPair(static_cast<int16_t>(height - 5), SpeedLine(wpm), ErrorsLine(errors));
  // Without showTarget the adjusted speed stands alone in its row.
  putPair(static_cast<int16_t>(height - 3), AdjustedLine(adjusted), showTarget ? TargetLine(target) : "");
}

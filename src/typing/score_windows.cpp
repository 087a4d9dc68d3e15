#include "typing/score_windows.h"

#include "platform/console.h"
#include "platform/screen.h"
#include "text/cdt.h"
#include "typing/client_text.h"
#include "typing/speed.h"
#include "typing/wrapping.h"

namespace {

constexpr int kIndent = 5;
constexpr int16_t kGreen = 2;
constexpr int16_t kRed = 4;
constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kLine = 196;

std::string ClockText(int32_t secs) {
  return Format("Time: %02ld:%02ld", static_cast<long>(secs / 60), static_cast<long>(secs % 60));
}

// A row of the score windows: blanks in the window's attribute, then the
// row's fields; a window narrower than the indent shows only blanks.
void PutIndent(const Window& window, int16_t dy) {
  PutClipped(window, 0, dy, std::string(kIndent, ' '), static_cast<uint8_t>(window.colour));
}

}  // namespace

LiveScore::LiveScore(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height) {
  Reset();
}

void LiveScore::Reset() {
  keys = 0;
  errors = 0;
  lastKeyGood = 1;
  startTime = lastTime = platform::Seconds();
}

void LiveScore::CountKey() {
  if (keys == 0) startTime = lastTime = platform::Seconds();
  keys = Add16(keys, 1);
  lastKeyGood = 1;
}

void LiveScore::CountError() {
  errors = Add16(errors, 1);
  lastKeyGood = 0;
}

int32_t LiveScore::RefreshClock() {
  // Until the first correct key the clock stands at 00:00.
  if (keys == 0) startTime = lastTime = platform::Seconds();
  lastTime = platform::Seconds();
  return Sub32(lastTime, startTime);
}

uint8_t LiveScore::KeysAttribute() const { return WithForeground(*this, lastKeyGood ? kGreen : kRed); }

ScoreBoard::ScoreBoard(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : LiveScore(owner, x, y, width, height) {}

void ScoreBoard::SetDifficulty(const char* name, int16_t textColour) {
  CopyField(difficultyText, name != nullptr ? name : "");
  difficultyColour = textColour;
}

void ScoreBoard::Draw() {
  const int32_t secs = RefreshClock();
  const int32_t wpm = WPM(keys, secs);
  const auto plain = static_cast<uint8_t>(colour);
  const int fieldWidth = Width() - kIndent;
  for (int16_t row = 1; row <= Height(); ++row) {
    std::string text;
    uint8_t attr = plain;
    switch (row) {
      case 1:
        text = exerciseTitle != nullptr ? exerciseTitle : "";
        break;
      case 2:
        text = exerciseInfo != nullptr ? exerciseInfo : "";
        break;
      case 3:
        text = difficultyText;
        attr = WithForeground(*this, difficultyColour);
        break;
      case 5:
        text = ClockText(secs);
        break;
      case 6:
        text = Format("Keys: %d", keys);
        attr = KeysAttribute();
        break;
      case 7:
        text = Format("WPM: %ld", static_cast<long>(wpm));
        break;
      case 8:
        text = Format("Errors: %d", errors);
        break;
      default:
        break;
    }
    const auto dy = static_cast<int16_t>(row - 1);
    PutIndent(*this, dy);
    PutClipped(*this, kIndent, dy, Field(text, fieldWidth), attr);
  }
}

ScorePanel::ScorePanel(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : LiveScore(owner, x, y, width, height) {}

void ScorePanel::Draw() {
  constexpr int kLeftWidth = 20;
  const int32_t secs = RefreshClock();
  const int32_t wpm = WPM(keys, secs);
  const auto plain = static_cast<uint8_t>(colour);
  const int rightWidth = Width() - kIndent - kLeftWidth;
  for (int16_t row = 1; row <= Height(); ++row) {
    std::string left, right;
    uint8_t attr = plain;
    switch (row) {
      case 1:
        left = ClockText(secs);
        right = Format("WPM: %ld", static_cast<long>(wpm));
        break;
      case 2:
        left = Format("Keys: %d", keys);
        right = Format("Errors: %d", errors);
        attr = KeysAttribute();
        break;
      case 4:
        left = Format("Percent done: %2d", percent);
        right = MakeProgressBar(20, percent, 100);
        break;
      default:
        break;
    }
    const auto dy = static_cast<int16_t>(row - 1);
    PutIndent(*this, dy);
    PutClipped(*this, kIndent, dy, Field(left, kLeftWidth), attr);
    PutClipped(*this, kIndent + kLeftWidth, dy, Field(right, rightWidth), attr);
  }
}

std::string MakeProgressBar(int16_t cells, int16_t value, int16_t fullScale) {
  std::string bar;
  for (int16_t i = 0; i < cells; ++i) {
    const bool full = Wrap16(int32_t{i} * fullScale) < Wrap16(int32_t{value} * cells);
    bar += static_cast<char>(full ? kFullBlock : kLine);
  }
  return bar;
}

/*
 * Counts an exercise's keystrokes, times it and draws the figures in two layouts. The level
 * reports strokes through CountKey and CountError, which touch only the shared counts, the last
 * stroke's verdict and the clock; a later Draw reads them. Each Draw refreshes the clock once, at
 * its start, and uses that one reading for both the time and the speed. Blank rows are written
 * too, so no old text stays behind.
 */
#include "typing/score_windows.h"

#include <algorithm>
#include <string_view>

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
constexpr int16_t kBarCells = 20;

// The score windows are drawn on every key: their texts are put together
// in place.
ShortText ClockText(int32_t secs) {
  ShortText text;
  text << "Time: ";
  // 125 seconds split into 2 and 5 and read "Time: 02:05".
  text.Number(secs / 60, 2, true) << ":";
  text.Number(secs % 60, 2, true);
  return text;
}

ShortText Counter(std::string_view label, long value) {
  ShortText text;
  text << label;
  text.Number(value);
  return text;
}

// A row of the score windows: blanks in the window's attribute, then the
// row's fields; a window narrower than the indent shows only blanks.
void PutIndent(const Window& window, int16_t dy) {
  PutField(window, 0, dy, "", kIndent, static_cast<uint8_t>(window.colour));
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
  // Tested before the count goes up: the wait before the first correct key must not lower the
  // speed.
  if (keys == 0) startTime = lastTime = platform::Seconds();
  keys = Add16(keys, 1);
  lastKeyGood = 1;
}

// Leaves the clock alone, so an error made before the first correct key is counted while the time
// still stands at zero.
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

// Green after a correct key or a reset, red from an error until the next correct key.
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
    ShortText text;
    uint8_t attr = plain;
    switch (row) {
      case 1:
        // Title and info are kept as pointers, so their strings must stay alive as long as the
        // window draws; null gives an empty row.
        text << (exerciseTitle != nullptr ? exerciseTitle : "");
        break;
      case 2:
        text << (exerciseInfo != nullptr ? exerciseInfo : "");
        break;
      case 3:
        text << difficultyText;
        attr = WithForeground(*this, difficultyColour);
        break;
      case 5:
        text = ClockText(secs);
        break;
      case 6:
        text = Counter("Keys: ", keys);
        attr = KeysAttribute();
        break;
      case 7:
        text = Counter("WPM: ", wpm);
        break;
      case 8:
        text = Counter("Errors: ", errors);
        break;
      default:
        break;
    }
    const auto dy = static_cast<int16_t>(row - 1);
    PutIndent(*this, dy);
    PutField(*this, kIndent, dy, text.View(), fieldWidth, attr);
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
    ShortText left;
    ShortText right;
    uint8_t attr = plain;
    switch (row) {
      case 1:
        left = ClockText(secs);
        right = Counter("WPM: ", wpm);
        break;
      case 2:
        left = Counter("Keys: ", keys);
        right = Counter("Errors: ", errors);
        // One attribute serves both fields, so Errors changes colour with Keys here, unlike on
        // ScoreBoard.
        attr = KeysAttribute();
        break;
      case 4: {
        left << "Percent done: ";
        left.Number(percent, 2);
        char bar[kBarCells + 1];
        // With percent still at -1 no cell is full and the bar is a plain line.
        MakeProgressBar(bar, kBarCells, percent, 100);
        right << bar;
        break;
      }
      default:
        break;
    }
    const auto dy = static_cast<int16_t>(row - 1);
    PutIndent(*this, dy);
    PutField(*this, kIndent, dy, left.View(), kLeftWidth, attr);
    PutField(*this, kIndent + kLeftWidth, dy, right.View(), rightWidth, attr);
  }
}

// The buffer must hold cells + 1 bytes, and one byte even when cells is 0 or less.
void MakeProgressBar(char* buffer, int16_t cells, int16_t value, int16_t fullScale) {
  for (int16_t i = 0; i < cells; ++i) {
    // At 37 of 100 in 20 cells, i x 100 < 740 holds for cells 0 to 7, so 8 are full: a cell just
    // begun counts. Both products must fit in 16 bits for the comparison to hold.
    const bool full = Wrap16(int32_t{i} * fullScale) < Wrap16(int32_t{value} * cells);
    buffer[i] = static_cast<char>(full ? kFullBlock : kLine);
  }
  buffer[std::max<int16_t>(cells, 0)] = '\0';
}

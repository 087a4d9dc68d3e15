#include "levels/castle_area.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/random.h"
#include "platform/screen.h"
#include "typing/client_text.h"
#include "typing/sentence_selector.h"

namespace {

constexpr uint8_t kFigureAttribute = 15;
constexpr uint8_t kCursorAttribute = 0x8F;  // blinking bright white
constexpr uint8_t kTextAttribute = 15;
constexpr uint8_t kBlank = ' ';
constexpr uint8_t kShownBlank = '_';

// The castle the level builds: ten rows, eight sections, a one-slice
// margin, a wall in about one cell of three, a lane kept one time in five.
constexpr int16_t kRows = 10;
constexpr int16_t kSections = 8;
constexpr int16_t kMargin = 1;
constexpr int16_t kWallNumerator = 1;
constexpr int16_t kWallDenominator = 3;
constexpr int16_t kSameLaneOdds = 5;

int16_t Length(const char* text) { return static_cast<int16_t>(strnlen(text, 0x7FFF)); }

}  // namespace

CastleArea::CastleArea(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height) {
  platform::Random::SeedFromClock();
  targetX = 0;
  targetY = 7;
  figureX = targetX;
  figureY = targetY;
}

CastleArea::~CastleArea() = default;

void CastleArea::NewCastle() {
  CastleMap map;
  map.Build(kRows, kSections, kMargin, kWallNumerator, kWallDenominator, kSameLaneOdds);
  rowCount = map.rowCount;
  for (size_t row = 0; row < text.size(); ++row) {
    if (row < static_cast<size_t>(rowCount)) {
      text[row] = map.text[row];
    } else {
      text[row].fill('\0');
    }
  }
  lanes = map.lanes;
  step = 0;
  SetTarget();
  leadingSpaces = kLeadingSpaces;
  figureX = targetX;
  figureY = targetY;
  sentence = 0;
  position = 0;
  Invalidate();
}

void CastleArea::SetTarget() {
  atExit = 0;
  const auto entry = static_cast<size_t>(std::clamp<int16_t>(step, 0, kExitStep));
  targetX = static_cast<int16_t>(kStepColumns * step);
  targetY = CastleMap::DoorRow(lanes[entry]);
  if (step >= kExitStep) {
    targetX = kExitColumn;
    atExit = 1;
  }
}

bool CastleArea::IsComplete() const { return step == kExitStep && figureX == targetX; }

const char* CastleArea::SentenceText(int16_t index) const {
  return selector != nullptr ? selector->Sentence(index) : "";
}

uint8_t CastleArea::CurrentChar() const {
  const char* current = SentenceText(sentence);
  if (position < 0 || position >= Length(current)) return 0;
  return static_cast<uint8_t>(current[position]);
}

bool CastleArea::IsCurrentChar(int16_t key) const {
  const uint8_t current = CurrentChar();
  return current != 0 && key == current;
}

bool CastleArea::Accept(int16_t key) {
  if (position == 0 && key == kBlank) {
    // Held at the limit: a long run of blanks never wraps the count round.
    if (leadingSpaces < kLeadingSpaces) ++leadingSpaces;
    return leadingSpaces < kLeadingSpaces;
  }
  if (!IsCurrentChar(key)) return false;
  leadingSpaces = 0;
  return true;
}

bool CastleArea::Advance() {
  if (sentence >= kSentences) return false;
  bool lastFinished = false;
  ++position;
  if (position >= Length(SentenceText(sentence))) {
    ++sentence;
    position = 0;
    // A sentence typed before the figure reached the odd point the last
    // one sent it to: the arrival step is taken now, so the castle still
    // ends at the exit.
    if (step % 2 == 1) ++step;
    ++step;
    SetTarget();
    lastFinished = sentence == kSentences;
  }
  Invalidate();
  return lastFinished;
}

void CastleArea::Draw() {
  const int16_t width = Width();
  const int16_t height = Height();
  DrawCastleRows(width, height);
  DrawFigure();
  if (figureX == targetX && step % 2 == 1) {
    ++step;
    SetTarget();
  }
  Walk();
  DrawTypingLine(width, height);
}

void CastleArea::DrawCastleRows(int16_t width, int16_t height) const {
  auto& screen = platform::TheScreen();
  screen.SetAttribute(static_cast<uint8_t>(selector != nullptr ? selector->colour : colour));
  for (int16_t row = 0; row < height; ++row) {
    GotoXY(0, row);
    const char* line =
        row < rowCount && row < CastleMap::kMaxRows ? text[static_cast<size_t>(row)].data() : "";
    const int16_t length = std::min<int16_t>(Length(line), width);
    screen.PutText(std::string_view(line, static_cast<size_t>(length)));
    screen.PutRepeated(kBlank, width - length);
  }
}

void CastleArea::DrawFigure() const {
  auto& screen = platform::TheScreen();
  screen.SetAttribute(kFigureAttribute);
  // Not clipped: in lane 0 the picture's top line lies on the frame.
  if (atExit && figureX == targetX) {
    for (size_t line = 0; line < kArrival.size(); ++line) {
      GotoXY(figureX, static_cast<int16_t>(figureY - 2 + static_cast<int16_t>(line)));
      screen.PutText(kArrival[line]);
    }
  } else {
    GotoXY(figureX, figureY);
    screen.PutText(kWalker);
  }
}

void CastleArea::Walk() {
  if (figureX == targetX) return;
  figureX = static_cast<int16_t>(figureX < targetX ? figureX + 1 : figureX - 1);
  if (figureY < targetY) ++figureY;
  if (figureY > targetY) --figureY;
  Invalidate();
}

void CastleArea::DrawTypingLine(int16_t width, int16_t height) const {
  auto& screen = platform::TheScreen();
  const int16_t row = static_cast<int16_t>(height - 1);
  const char* current = SentenceText(sentence);
  const int16_t length = Length(current);
  const int16_t at = std::clamp<int16_t>(position, 0, length);

  const int16_t start = std::max<int16_t>(0, static_cast<int16_t>(at - kTypedColumns));
  const int16_t typed = static_cast<int16_t>(at - start);
  screen.SetAttribute(static_cast<uint8_t>(selector != nullptr ? selector->colour : colour));
  GotoXY(0, row);
  screen.PutRepeated(kBlank, kTypedColumns - typed);
  screen.PutText(std::string_view(current + start, static_cast<size_t>(typed)));

  // The rest needs no more than the room right of the typed part.
  const auto room = static_cast<size_t>(std::max<int16_t>(0, static_cast<int16_t>(width - kTypedColumns)));
  // Put together in place, as the line is drawn on every key: a screen row
  // holds more than the room.
  ShortText rest;
  rest << std::string_view(current + at, static_cast<size_t>(length - at));
  for (int16_t later = static_cast<int16_t>(sentence + 1); later < kSentences && rest.View().size() < room;
       ++later) {
    rest << " " << SentenceText(later);
  }
  rest << " ";
  if (room == 0) return;

  GotoXY(kTypedColumns, row);
  screen.SetAttribute(kCursorAttribute);
  const auto cursor = static_cast<uint8_t>(rest.View()[0]);
  screen.PutChar(cursor == kBlank ? kShownBlank : cursor);
  screen.SetAttribute(kTextAttribute);
  const size_t shown = std::min(rest.View().size() - 1, room - 1);
  screen.PutText(rest.View().substr(1, shown));
}

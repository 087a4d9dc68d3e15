#include "levels/lake_area.h"

#include <algorithm>

#include "levels/level_common.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "text/ascii.h"
#include "typing/keyboard.h"
#include "typing/selector.h"

namespace {

using ArtFrame = std::array<const char*, Sprite::kArtRows>;
constexpr std::array<ArtFrame, 2> kFishArt = {{
    {"      o  ", "   ___ o ", "|\\/  o\\ o", "|/\\___/  "},
    {"       o ", "   ___  o", "__/  o\\  ", "  \\___/  "},
}};

constexpr int16_t kFirstCycleColour = 9;
constexpr int16_t kLastCycleColour = 15;
constexpr int16_t kOtherLetterColour = 7;

}  // namespace

Sprite::Sprite(LakeArea* lake, WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height), lake(lake) {}

void Sprite::GotoXY(int16_t dx, int16_t dy) const {
  lake->GotoXY(static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy - Above()));
}

void Sprite::MoveTo(int16_t column, int16_t row) {
  x = column;
  y = row;
  MarkDirty();
}

void Sprite::Draw() {
  const ArtFrame& art = kFishArt[frame == 0 ? 0 : 1];
  frame = frame == 0 ? 1 : 0;

  auto& screen = platform::TheScreen();
  screen.SetAttribute(static_cast<uint8_t>(colour + colourCycle));
  colourCycle = colourCycle >= kLastCycleColour ? kFirstCycleColour : static_cast<int16_t>(colourCycle + 1);

  // Before the first letter the anchor may lie on the top rows; the art is
  // kept inside the lake's client area so it never paints over the frame.
  const int16_t width = lake->Window::Width();
  const int16_t height = lake->Window::Height();
  for (int16_t i = 0; i < kArtRows; ++i) {
    const int row = y - Above() + i;
    if (row < 0 || row >= height) continue;
    GotoXY(0, i);
    for (int16_t c = 0; c < kArtWidth; ++c) {
      const int column = x + c;
      if (column >= 0 && column < width) {
        screen.PutChar(static_cast<uint8_t>(art[static_cast<size_t>(i)][c]));
      } else {
        screen.GotoXY(screen.CursorColumn() + 1, screen.CursorRow());
      }
    }
  }
  MarkDirty();
}

LakeArea::LakeArea(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height) {
  columns[0] = static_cast<int16_t>(width - kSpacing);
  platform::Random::SeedFromClock();
  sprite = std::make_unique<Sprite>(this, owner, x, y, width, height);
  sprite->colour = 16;  // black on blue: the base of the fish's colour cycle
  sprite->Show();
}

LakeArea::~LakeArea() = default;

void LakeArea::Reset() { fishX = 0; }

int16_t LakeArea::HeadStep(int16_t speed) { return DivideBySpeed(60, kSpacing, speed); }

int16_t LakeArea::NextRow(int16_t index) const {
  const auto i = static_cast<size_t>(index);
  // Each letter takes over the row of the letter that followed it.
  if (index < count - 1) return rows[i + 1];
  int16_t row;
  if (index == 0) {
    row = static_cast<int16_t>(Window::Height() / 2);
  } else {
    const int16_t step = platform::Random::Draw(2) == 1 ? 1 : -1;
    row = static_cast<int16_t>(rows[i - 1] + step);
  }
  // Bounce off the bottom, then off the top, so the fish's art fits.
  const int16_t height = Window::Height();
  if (row >= height - Sprite::Below()) row = static_cast<int16_t>(height - Sprite::Below() - 2);
  if (row < Sprite::Above()) row = static_cast<int16_t>(Sprite::Above() + 1);
  return row;
}

void LakeArea::SetLetter(int16_t index, int16_t letter, int16_t speed) {
  if (index < 0 || index >= kSlots) return;
  const auto i = static_cast<size_t>(index);
  letters[i] = letter;
  colours[i] = selector != nullptr ? KeyColour(*selector, letter) : kOtherLetterColour;
  if (index == 0) {
    ShiftLetters(HeadStep(speed));
  } else {
    columns[i] = static_cast<int16_t>(Head() + kSpacing * index);
  }
  rows[i] = NextRow(index);
  count = std::max(count, static_cast<int16_t>(index + 1));
}

void LakeArea::ShiftLetters(int16_t dx) {
  int h = Head() + dx;
  if (h < Sprite::Width()) h = Sprite::Width();
  if (h > HeadLimit()) h = HeadLimit();
  if (h != Head()) {
    columns[0] = static_cast<int16_t>(h);
    for (int16_t i = 1; i < count && i < kSlots; ++i) {
      columns[static_cast<size_t>(i)] = static_cast<int16_t>(h + kSpacing * i);
    }
    Invalidate();
  }
  // Pulls the fish back behind a head that moved left.
  MoveSprite(0);
}

void LakeArea::MoveSprite(int16_t dx) {
  int f = fishX + dx;
  if (f > Head() - Sprite::Width()) f = Head() - Sprite::Width();
  if (f < 0) f = 0;
  if (f != fishX) {
    fishX = static_cast<int16_t>(f);
    sprite->MoveTo(fishX, rows[0]);
  }
}

void LakeArea::Invalidate() {
  MarkDirty();
  sprite->MarkDirty();
}

void LakeArea::Draw() {
  Window::Draw();
  auto& screen = platform::TheScreen();
  const int16_t width = Window::Width();
  const auto background = static_cast<uint8_t>(colour & 0xF0);
  for (int16_t i = 0; i < count && i < kSlots; ++i) {
    const auto s = static_cast<size_t>(i);
    if (columns[s] >= width) continue;
    GotoXY(columns[s], rows[s]);
    const int16_t foreground = i == 0 ? colours[0] : kOtherLetterColour;
    screen.SetAttribute(static_cast<uint8_t>(background | (foreground & 0x0F)));
    screen.PutChar(AsciiUpper(static_cast<uint8_t>(letters[s])));
  }
  // The fish always swims on the row of the first letter; it lies after the
  // lake in the window list, so this same pass paints it over the water.
  sprite->MoveTo(fishX, rows[0]);
}

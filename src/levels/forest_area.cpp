#include "levels/forest_area.h"

#include <algorithm>
#include <string_view>

#include "levels/level_common.h"
#include "platform/random.h"
#include "platform/screen.h"

namespace {

// Two frames of the running hero; the top four rows are the same in both.
using Picture = std::array<std::string_view, Hero::kPictureRows>;
constexpr std::array<Picture, 2> kHeroPictures = {{
    {"____    |\\/|   ", "\\  /\\   / ..__.", " \\/  \\__\\   _/ ", "  \\__   __  \\_ ",
     "     \\____\\___\\"},
    {"____    |\\/|   ", "\\  /\\   / ..__.", " \\/  \\__\\   _/ ", "  \\__   __  \\_ ", "    /____/___/ "},
}};

constexpr bool EveryRowIsFullWidth() {
  for (const Picture& picture : kHeroPictures) {
    for (std::string_view row : picture) {
      if (row.size() != Hero::kPictureWidth) return false;
    }
  }
  return true;
}
static_assert(EveryRowIsFullWidth(), "the hero's rows are all drawn, blanks included");

}  // namespace

Hero::Hero(ForestArea* forest, WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height), forest(forest) {}

void Hero::GotoXY(int16_t dx, int16_t dy) const {
  forest->Window::GotoXY(static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy - Top()));
}

void Hero::MoveTo(int16_t column, int16_t row) {
  x = column;
  y = row;
  MarkDirty();
}

void Hero::Step() {
  frame = frame + 1 >= 2 ? int16_t{0} : static_cast<int16_t>(frame + 1);
  MarkDirty();
}

void Hero::Draw() {
  auto& screen = platform::TheScreen();
  screen.SetAttribute(static_cast<uint8_t>(colour + colourDelta));
  const Picture& picture = kHeroPictures[frame == 0 ? 0 : 1];
  // The picture overwrites the forest's cells and nothing outside them: an
  // anchor not yet on the line's row must not paint over the frame.
  const int16_t width = forest->Window::Width();
  const int16_t height = forest->Window::Height();
  for (int16_t row = 0; row < kPictureRows; ++row) {
    const int forestRow = y + row - Top();
    if (forestRow < 0 || forestRow >= height) continue;
    const std::string_view text = picture[static_cast<size_t>(row)];
    for (int16_t c = 0; c < kPictureWidth; ++c) {
      const int forestColumn = x + c;
      if (forestColumn < 0 || forestColumn >= width) continue;
      GotoXY(c, row);
      screen.PutChar(static_cast<uint8_t>(text[static_cast<size_t>(c)]));
    }
  }
  // The redraw pass clears the flag before drawing: the hero and every
  // window after it are painted again at every pass.
  MarkDirty();
}

ForestArea::ForestArea(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height) {
  columns[0] = kStartHead;
  rows[0] = 0;
  platform::Random::SeedFromClock();
  hero = std::make_unique<Hero>(this, owner, x, y, width, height);
}

ForestArea::~ForestArea() = default;

void ForestArea::Reset() {
  heroX = 0;
  columns[0] = kStartHead;
}

int16_t ForestArea::HeadStep(int16_t speed) { return std::max<int16_t>(DivideBySpeed(60, 5, speed), 1); }

void ForestArea::SetChar(int16_t index, int16_t character, int16_t speed) {
  if (index < 0 || index >= kLineLength) return;
  const auto i = static_cast<size_t>(index);
  chars[i] = character;
  colours[i] = kTextColour;
  if (index == 0) {
    ShiftText(HeadStep(speed));
  } else {
    columns[i] = static_cast<int16_t>(Head() + index);
  }
  // Each character takes over the row of the one that followed it.
  rows[i] = index < count - 1 && index + 1 < kLineLength ? rows[i + 1] : Hero::Row();
  count = std::max(count, static_cast<int16_t>(index + 1));
}

void ForestArea::ShiftText(int16_t dx) {
  int h = Head() + dx;
  if (h <= Hero::Width()) h = Hero::Width();
  // The upper bound wins when the forest is too narrow for both.
  if (h > HeadLimit()) h = HeadLimit();
  if (h != Head()) {
    columns[0] = static_cast<int16_t>(h);
    for (int16_t j = 1; j < InUse(); ++j) columns[static_cast<size_t>(j)] = static_cast<int16_t>(h + j);
    Invalidate();
  }
  // A line that moved onto the hero pushes it back.
  MoveHero(0);
}

void ForestArea::MoveHero(int16_t dx) {
  int n = heroX + dx;
  if (n > Head() - Hero::Width()) n = Head() - Hero::Width();
  if (n < 0) n = 0;
  if (n != heroX) {
    heroX = static_cast<int16_t>(n);
    hero->MoveTo(heroX, rows[0]);
    hero->Step();
  }
}

void ForestArea::Invalidate() {
  MarkDirty();
  hero->MarkDirty();
}

void ForestArea::Draw() {
  Window::Draw();
  auto& screen = platform::TheScreen();
  const int16_t width = Window::Width();
  for (int16_t i = 0; i < InUse(); ++i) {
    const auto s = static_cast<size_t>(i);
    if (columns[s] < 0 || columns[s] >= width) continue;
    GotoXY(columns[s], rows[s]);
    const int16_t attribute = i == 0 && chars[s] != ' ' ? colours[0] : kTextColour;
    screen.SetAttribute(static_cast<uint8_t>(attribute));
    screen.PutChar(static_cast<uint8_t>(chars[s]));
  }
  // Marks the hero for this same pass: it lies after the forest in the
  // list, so it is painted over the fresh forest.
  hero->MoveTo(heroX, rows[0]);
}

void ForestArea::Show() {
  Window::Show();
  hero->colour = static_cast<int16_t>(colour & 0xF0);
  hero->titleColour = hero->colour;
  hero->fullRedraw = 1;
  hero->Show();
}

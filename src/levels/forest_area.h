// The play area of level 2: one line of up to 80 characters, the words to
// type, on a single row of the forest, with a running hero just behind the
// line's first character. Positions are 0-based client cells of the forest.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "windows/window.h"

class ForestArea;

// The hero: a window of its own over the forest's rectangle, right after the
// forest in the window list, so every repaint of the forest is followed by
// the hero on top. It marks itself dirty at every draw.
class Hero : public Window {
 public:
  static constexpr int16_t kPictureRows = 5;
  static constexpr int16_t kPictureWidth = 15;

  Hero(ForestArea* forest, WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);

  // The forest row of the line and so the hero's anchor row; the hero's
  // width, which is also the lowest head column and the gap it keeps behind
  // the line; the rows the figure reaches above its anchor.
  static constexpr int16_t Row() { return 2; }
  static constexpr int16_t Width() { return 15; }
  static constexpr int16_t Top() { return 2; }

  // Cursor on forest cell (x + dx, y + dy - 2).
  void GotoXY(int16_t dx, int16_t dy) const;
  void MoveTo(int16_t column, int16_t row);
  // The next frame of the two-frame walk.
  void Step();
  void Draw() override;

  ForestArea* forest;
  int16_t frame = 0;        // walk frame, 0 or 1
  int16_t colourDelta = 4;  // added to colour for the drawing attribute
  int16_t x = 0;            // forest column of the left edge
  int16_t y = 0;            // anchor row: the forest row of the line
};

class ForestArea : public Window {
 public:
  static constexpr int16_t kLineLength = 80;
  static constexpr int16_t kStartHead = 10;
  static constexpr int16_t kTextColour = 15;  // white on black
  // Columns kept free right of the head: the line's first 30 characters
  // always show.
  static constexpr int16_t kRoomAhead = 30;

  // Seeds the random generator and creates the hero over the same
  // rectangle.
  ForestArea(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~ForestArea() override;

  // Hero back to column 0 and the head to column 10; the level refills the
  // line right after, which moves the head into its bounds.
  void Reset();
  // Places one character, 0 to 79; speed is the speed target in words per
  // minute, which sets how far a new first character pushes the line.
  void SetChar(int16_t index, int16_t character, int16_t speed);
  void SetCount(int16_t n) { count = n; }
  // Moves the line within its bounds, pushing the hero back.
  void ShiftText(int16_t dx);
  // Moves the hero within its bounds; it steps only when it moves.
  void MoveHero(int16_t dx);
  void Invalidate();
  void Draw() override;
  void Show() override;

  int16_t Head() const { return columns[0]; }
  // Columns a new first character moves the line: 60 / (5 x speed), at
  // least 1.
  static int16_t HeadStep(int16_t speed);

  std::unique_ptr<Hero> hero;
  std::array<int16_t, kLineLength> chars{};
  std::array<int16_t, kLineLength> columns{};
  std::array<int16_t, kLineLength> rows{};
  std::array<int16_t, kLineLength> colours{};
  int16_t count = 0;
  int16_t heroX = 0;

 private:
  int16_t HeadLimit() const { return static_cast<int16_t>(Window::Width() - kRoomAhead); }
  // count kept within the arrays, whatever a caller set.
  int16_t InUse() const { return count < 0 ? 0 : count > kLineLength ? kLineLength : count; }
};

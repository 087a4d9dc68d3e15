// The play area of level 1: a line of up to ten letters on the water, five
// columns apart, each on its own row of a random up-and-down walk, with an
// animated fish swimming behind the first one. Positions are 0-based client
// cells of the lake.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "windows/window.h"

class LakeArea;
class Selector;

// The fish: a window of its own over the lake's rectangle, so the redraw
// pass repaints it on its own. It marks itself dirty at every draw, so it
// animates while it is on the screen.
class Sprite : public Window {
 public:
  static constexpr int16_t kArtRows = 4;
  static constexpr int16_t kArtWidth = 9;

  Sprite(LakeArea* lake, WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);

  // Art rows above and below the anchor row, and the fish's length plus
  // one blank column.
  static constexpr int16_t Above() { return 2; }
  static constexpr int16_t Below() { return 1; }
  static constexpr int16_t Width() { return 10; }

  // Cursor on lake cell (x + dx, y + dy - 2).
  void GotoXY(int16_t dx, int16_t dy) const;
  void MoveTo(int16_t column, int16_t row);
  void Draw() override;

  LakeArea* lake;
  int16_t frame = 0;         // art frame drawn next, 0 or 1
  int16_t colourCycle = 15;  // foreground of the next draw, 9 to 15
  int16_t x = 0;             // lake column of the art's left edge
  int16_t y = 0;             // lake row of the art's third row
};

class LakeArea : public Window {
 public:
  static constexpr int16_t kSlots = 10;
  static constexpr int16_t kSpacing = 5;

  // Seeds the random generator and creates and shows the fish.
  LakeArea(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~LakeArea() override;

  // Fish back to column 0; at the start of every exercise.
  void Reset();
  // Puts a letter into a slot 0 to 9; speed is the speed target in words
  // per minute, which sets how far a new first letter pushes the line.
  void SetLetter(int16_t index, int16_t letter, int16_t speed);
  void SetCount(int16_t n) { count = n; }
  // Moves the head, and the line with it, within its bounds.
  void ShiftLetters(int16_t dx);
  // Moves the fish within its bounds behind the head.
  void MoveSprite(int16_t dx);
  void Invalidate();
  void Draw() override;

  int16_t Head() const { return columns[0]; }
  // Columns a new first letter moves the head: 60 / (5 x speed), the product
  // taken in 16 bits; a target of 0 counts as 1.
  static int16_t HeadStep(int16_t speed);

  std::unique_ptr<Sprite> sprite;
  std::array<int16_t, kSlots> letters{};
  std::array<int16_t, kSlots> columns{};
  std::array<int16_t, kSlots> rows{};
  std::array<int16_t, kSlots> colours{};
  int16_t count = 0;
  int16_t fishX = 0;
  const Selector* selector = nullptr;  // set by the owner; finger colours

 private:
  int16_t HeadLimit() const { return static_cast<int16_t>(Window::Width() - 25); }
  int16_t NextRow(int16_t index) const;
};

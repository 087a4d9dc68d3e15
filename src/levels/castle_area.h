// The play area of level 3: a castle from the map generator, a figure that
// walks it from the entry to the exit gate, two step points for each typed
// sentence, and on the bottom row the typing line. It holds the place in the
// castle's four sentences and decides whether a key is right; counting and
// the exercise flow belong to the level. Positions are 0-based client cells.
#pragma once

#include <array>
#include <cstdint>

#include "levels/castle_map.h"
#include "windows/window.h"

class SentenceSelector;

class CastleArea : public Window {
 public:
  static constexpr int16_t kSentences = 4;  // per castle
  static constexpr int16_t kExitStep = 8;
  static constexpr int16_t kExitColumn = 71;
  static constexpr int16_t kStepColumns = 8;
  // Blanks accepted at the start of a sentence, counting the key that
  // finished the one before.
  static constexpr int16_t kLeadingSpaces = 4;
  static constexpr int16_t kTypedColumns = 10;  // the typed part left of the cursor
  static constexpr const char* kWalker = "\\___^^>";
  static constexpr std::array<const char*, 4> kArrival = {"  (\\__/)", "   (..) ", ")  /\\/\\ ", "(_(m__m)"};

  // Seeds the random generator from the clock; no castle yet.
  CastleArea(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~CastleArea() override;

  // A new castle, the figure at the entry, the first sentence to type.
  void NewCastle();
  void SetTarget();
  // The figure stands in the exit gate.
  bool IsComplete() const;
  // The character to type; NUL once the four sentences are typed.
  uint8_t CurrentChar() const;
  bool IsCurrentChar(int16_t key) const;
  bool Accept(int16_t key);
  // One character on; true when this finished the fourth sentence.
  bool Advance();
  void Invalidate() { MarkDirty(); }
  // Draws the castle and the figure, and walks the figure one column on;
  // while it walks the window stays dirty, so the redraw passes pace it.
  void Draw() override;

  std::array<std::array<char, CastleMap::kRowSize>, CastleMap::kMaxRows> text{};
  std::array<int16_t, CastleMap::kLaneEntries> lanes{};
  int16_t rowCount = 0;
  int16_t figureX = 0;
  int16_t figureY = 0;
  int16_t atExit = 0;
  int16_t step = 0;
  int16_t targetX = 0;
  int16_t targetY = 0;
  int16_t sentence = 0;
  int16_t position = 0;
  int16_t leadingSpaces = kLeadingSpaces;
  SentenceSelector* selector = nullptr;  // the level's; set by the level

 private:
  const char* SentenceText(int16_t index) const;
  void DrawCastleRows(int16_t width, int16_t height) const;
  void DrawFigure() const;
  void Walk();
  void DrawTypingLine(int16_t width, int16_t height) const;
};

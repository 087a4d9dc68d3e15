// The castle of level 3, built slice by slice into text rows: an outer wall
// with battlements, three lanes, random walls, an entry gate on the left and
// an exit gate on the right, and the lane the walk takes through each
// section. Each slice is one column of cells and becomes two characters of
// every row.
#pragma once

#include <array>
#include <cstdint>

struct CastleMap {
  static constexpr int16_t kSlices = 5;    // slice 0 emitted, 1 next, 2 to 4 waiting
  static constexpr int16_t kMaxRows = 10;  // castle rows; the grid keeps one more
  static constexpr int16_t kGridRows = kMaxRows + 1;
  static constexpr int16_t kMaxSections = 8;
  static constexpr int16_t kLaneEntries = kMaxSections + 1;
  static constexpr int16_t kLanes = 3;
  static constexpr int16_t kMaxBatch = kSlices - 1;  // slices one emission may prepare
  static constexpr int16_t kRowSize = 80;            // 79 characters and the NUL
  static constexpr int16_t kGateSlices = 2;
  static constexpr int16_t kSectionSlices = 4;

  // Fills the record with a new castle; the generator is seeded from the
  // clock first, so castles built in the same second are the same.
  void Build(int16_t rows, int16_t sections, int16_t margin, int16_t numerator, int16_t denominator,
             int16_t sameLaneChance);

  void EmitBlank(int16_t count);
  void EmitGate(int16_t lane, int16_t count);
  // One section from lane a to lane b: both lanes and the separator between
  // them free in its first two slices, only lane b free in its last two.
  void EmitSection(int16_t a, int16_t b);
  void Emit(int16_t count);

  // The lane an inner row belongs to for the random walls, and a lane's
  // upper door row (the lower one is the next).
  static constexpr int16_t LaneOfRow(int16_t row) { return static_cast<int16_t>(row / 3); }
  static constexpr int16_t DoorRow(int16_t lane) { return static_cast<int16_t>(3 * lane + 1); }

  std::array<std::array<int16_t, kGridRows>, kSlices> grid{};
  std::array<std::array<char, kRowSize>, kMaxRows> text{};
  int16_t rowCount = 0;
  std::array<int16_t, kLaneEntries> lanes{};
  int16_t sectionCount = 0;
  int16_t wallNumerator = 0;
  int16_t wallDenominator = 0;
  int16_t sameLaneOdds = 0;

 private:
  int16_t DrawLane() const;
  // The next section's end lane from the current one; never two lanes away.
  int16_t NextLane(int16_t current) const;
  void DrawWall(int16_t slice, int16_t row);
  void SetCell(int16_t slice, int16_t row, int16_t value);
};

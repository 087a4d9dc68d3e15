/*
 * Builds the castle from left to right: Build prepares margin, gate, sections, gate and margin in
 * small batches, and Emit turns each batch into text. The grid is a sliding window in which slice
 * 0 is the one last written, kept because the next slice draws its wall edge, and batches fill
 * slices 1 to 4. Old cells stay behind after an emission, so a batch writes all its castle rows
 * before Emit. Each section starts in the lane where the one before ended.
 */
#include "levels/castle_map.h"

#include <algorithm>
#include <cstring>

#include "platform/random.h"

namespace {

constexpr int16_t kSolid = 1;
constexpr int16_t kOpen = 0;
// The longest text a row holds.
constexpr size_t kRowChars = CastleMap::kRowSize - 1;
// Lane draws before a section gives up and keeps its lane. The real
// generator accepts within a few draws; the bound only keeps a degenerate
// sequence from looping for ever.
constexpr int kMaxLaneDraws = 1000;

int16_t Clamp(int16_t value, int16_t low, int16_t high) { return std::clamp(value, low, high); }

}  // namespace

void CastleMap::Build(int16_t rows, int16_t sections, int16_t margin, int16_t numerator, int16_t denominator,
                      int16_t sameLaneChance) {
  platform::Random::SeedFromClock();
  wallNumerator = numerator;
  wallDenominator = denominator;
  sameLaneOdds = sameLaneChance;
  rowCount = Clamp(rows, 0, kMaxRows);
  sectionCount = Clamp(sections, 0, kMaxSections);
  // Emit appends to whatever a row holds, so text of an earlier castle would push the new one out.
  for (auto& row : text) row.fill('\0');
  for (auto& slice : grid) slice.fill(kOpen);

  EmitBlank(margin);
  int16_t lane = DrawLane();
  lanes[0] = lane;
  EmitGate(lane, kGateSlices);
  for (int16_t section = 1; section <= sectionCount; ++section) {
    const int16_t next = NextLane(lane);
    lanes[static_cast<size_t>(section)] = next;
    EmitSection(lane, next);
    lane = next;
  }
  // Entries past the last section keep the exit's lane, so the walk never
  // reads a lane of an earlier castle.
  for (int16_t entry = static_cast<int16_t>(sectionCount + 1); entry < kLaneEntries; ++entry) {
    lanes[static_cast<size_t>(entry)] = lane;
  }
  EmitGate(lane, kGateSlices);
  EmitBlank(margin);
}

int16_t CastleMap::DrawLane() const { return static_cast<int16_t>(platform::Random::Draw(kLanes)); }

int16_t CastleMap::NextLane(int16_t current) const {
  for (int draws = 0; draws < kMaxLaneDraws; ++draws) {
    const int16_t candidate = DrawLane();
    if (candidate == current) {
      // From lane 0, a draw of 2 is thrown away, a 1 is taken at once, and a 0 counts only if this
      // second draw is 0 too.
      if (platform::Random::Draw(sameLaneOdds) == 0) return candidate;
    } else if (candidate - current == 1 || current - candidate == 1) {
      return candidate;
    }
  }
  return current;
}

void CastleMap::SetCell(int16_t slice, int16_t row, int16_t value) {
  if (slice < 0 || slice >= kSlices || row < 0 || row >= kGridRows) return;
  grid[static_cast<size_t>(slice)][static_cast<size_t>(row)] = value;
}

void CastleMap::DrawWall(int16_t slice, int16_t row) {
  if (platform::Random::Draw(wallDenominator) < wallNumerator) SetCell(slice, row, kSolid);
}

void CastleMap::EmitSection(int16_t a, int16_t b) {
  const int16_t last = static_cast<int16_t>(rowCount - 1);
  for (int16_t slice = 1; slice <= kSectionSlices; ++slice) {
    for (int16_t row = 0; row < rowCount; ++row)
      SetCell(slice, row, row == 0 || row == last ? kSolid : kOpen);
  }
  for (int16_t slice = 3; slice <= kSectionSlices; ++slice) {
    SetCell(slice, 3, kSolid);
    SetCell(slice, 6, kSolid);
  }
  // The separator between the two lanes stays open where the path turns.
  if (a + b != 1) {
    // The sum tells the turn: lanes 0 and 1 give 1 and keep row 3 clear, lanes 1 and 2 give 3 and
    // keep row 6 clear. Staying in lane 1 gives 2, so both separators may get walls.
    DrawWall(1, 3);
    DrawWall(2, 3);
  }
  if (a + b != 3) {
    DrawWall(1, 6);
    DrawWall(2, 6);
  }
  for (int16_t row = 1; row < last; ++row) {
    // Rows 3 and 6 count with the lane below them, so a turn from 1 to 2 leaves row 6 alone here
    // too.
    if (LaneOfRow(row) == a || LaneOfRow(row) == b) continue;
    DrawWall(1, row);
    DrawWall(2, row);
  }
  for (int16_t row = 1; row < last; ++row) {
    if (LaneOfRow(row) == b) continue;
    DrawWall(3, row);
    DrawWall(4, row);
  }
  Emit(kSectionSlices);
}

void CastleMap::EmitGate(int16_t lane, int16_t count) {
  count = Clamp(count, 0, kMaxBatch);
  const int16_t door = DoorRow(lane);
  for (int16_t slice = 1; slice <= count; ++slice) {
    for (int16_t row = 0; row < rowCount; ++row) {
      SetCell(slice, row, row == door || row == door + 1 ? kOpen : kSolid);
    }
  }
  Emit(count);
}

void CastleMap::EmitBlank(int16_t count) {
  count = Clamp(count, 0, kMaxBatch);
  for (int16_t slice = 1; slice <= count; ++slice) {
    for (int16_t row = 0; row < rowCount; ++row) SetCell(slice, row, kOpen);
  }
  Emit(count);
}

void CastleMap::Emit(int16_t count) {
  const auto& left = grid[0];
  const auto& cell = grid[1];
  for (int16_t n = 0; n < count; ++n) {
    // The last row looks one row down for a wall top; a solid cell left there would draw a false
    // edge.
    SetCell(1, rowCount, kOpen);
    for (int16_t row = 0; row < rowCount; ++row) {
      const auto r = static_cast<size_t>(row);
      char pair[2];
      if (cell[r] == kSolid) {
        pair[0] = '|';
        pair[1] = row == rowCount - 1 ? ' ' : '_';
      } else {
        // An open cell shows its neighbours: the side of a wall to its left and the top of one
        // below.
        pair[0] = left[r] == kSolid ? '|' : ' ';
        pair[1] = cell[r + 1] == kSolid ? '_' : ' ';
      }
      // A row that is full takes no more: the text stays terminated.
      auto& line = text[r];
      // The row's length is the write position. Eight sections with margins of one slice make 1 +
      // 2 + 32 + 2 + 1 = 38 slices, 76 of the 79 characters.
      const size_t length = strnlen(line.data(), kRowChars);
      if (length + 2 <= kRowChars) {
        line[length] = pair[0];
        line[length + 1] = pair[1];
        line[length + 2] = '\0';
      }
    }
    // Runs upwards so that each slice is copied before it is overwritten.
    for (int16_t slice = 0; slice + 1 < kSlices; ++slice) {
      for (int16_t row = 0; row <= rowCount; ++row) {
        grid[static_cast<size_t>(slice)][static_cast<size_t>(row)] =
            grid[static_cast<size_t>(slice + 1)][static_cast<size_t>(row)];
      }
    }
  }
}

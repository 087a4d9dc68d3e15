#include <gtest/gtest.h>

#include "text/cdt.h"

namespace {

// Screen files name colours by these words; each one must give its own
// number, so a file drawn in MAGENTA is not shown in BROWN.
TEST(ColourNames, EverySixteenNameHasItsNumber) {
  const struct {
    const char* name;
    int16_t value;
  } kNames[] = {
      {"BLACK", 0},     {"BLUE", 1},          {"GREEN", 2},       {"CYAN", 3},
      {"RED", 4},       {"MAGENTA", 5},       {"BROWN", 6},       {"LIGHTGRAY", 7},
      {"DARKGRAY", 8},  {"LIGHTBLUE", 9},     {"LIGHTGREEN", 10}, {"LIGHTCYAN", 11},
      {"LIGHTRED", 12}, {"LIGHTMAGENTA", 13}, {"YELLOW", 14},     {"WHITE", 15},
  };
  for (const auto& entry : kNames) EXPECT_EQ(ColourOr(entry.name, -1), entry.value) << entry.name;
}

}  // namespace

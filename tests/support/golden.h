// Screens kept as reviewed files in tests/golden/: <name>.txt holds the
// text and, where colours carry the behaviour, <name>.colours.txt holds the
// attributes. A missing file fails the test. TAVRION_UPDATE_GOLDEN=1 writes
// the files instead; read each one by eye before committing it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/screen.h"

namespace golden_detail {

inline bool Updating() {
  const char* update = std::getenv("TAVRION_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

inline void ExpectFile(const std::string& file, const std::string& actual) {
  const std::string path = std::string(TAVRION_SOURCE_DIR) + "/tests/golden/" + file;
  if (Updating()) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    ASSERT_TRUE(out) << "cannot write " << path;
    out << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << path
                  << "; run with TAVRION_UPDATE_GOLDEN=1 to write it, then review it";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(expected.str(), actual) << "screen differs from " << path;
}

inline std::string ColourName(int colour) {
  static const char* const kNames[16] = {"black",     "blue",          "green",       "cyan",
                                         "red",       "magenta",       "brown",       "light grey",
                                         "dark grey", "light blue",    "light green", "light cyan",
                                         "light red", "light magenta", "yellow",      "white"};
  return kNames[colour & 15];
}

}  // namespace golden_detail

// The screen's attributes readably: a legend gives each attribute in use a
// letter (in the order they first appear) with its colours, then one line
// of 80 letters per row, so that it lies over the text rows cell by cell.
inline std::string ColourMap(const platform::Screen& screen) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::map<uint8_t, char> letters;
  std::string legend, grid;
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= platform::kColumns; ++column) {
      const uint8_t attr = screen.At(column, row).attr;
      auto found = letters.find(attr);
      if (found == letters.end()) {
        const size_t next = letters.size();
        const char letter = next < sizeof(kLetters) - 1 ? kLetters[next] : '#';
        found = letters.emplace(attr, letter).first;
        static const char* kHex = "0123456789ABCDEF";
        legend += letter;
        legend += ' ';
        legend += kHex[attr >> 4];
        legend += kHex[attr & 15];
        legend += ' ' + golden_detail::ColourName(attr) + " on " + golden_detail::ColourName((attr >> 4) & 7);
        if ((attr & platform::kBlinkBit) != 0) legend += ", blinking";
        legend += '\n';
      }
      grid += found->second;
    }
    grid += '\n';
  }
  return legend + "--\n" + grid;
}

// The text against tests/golden/<name>.txt.
inline void ExpectGolden(const std::string& name, const std::string& text) {
  golden_detail::ExpectFile(name + ".txt", text);
}

// The whole screen, text and colours, against tests/golden/<name>.txt and
// tests/golden/<name>.colours.txt.
inline void ExpectGoldenScreen(const std::string& name) {
  const platform::Screen& screen = platform::TheScreen();
  golden_detail::ExpectFile(name + ".txt", screen.Text());
  golden_detail::ExpectFile(name + ".colours.txt", ColourMap(screen));
}

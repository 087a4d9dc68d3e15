// Screens kept as reviewed text in tests/golden/: written when
// TAVRION_UPDATE_GOLDEN=1, compared otherwise. A missing one fails, so no
// screen is taken as right without a look at it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline void ExpectGolden(const std::string& name, const std::string& text) {
  const std::string path = std::string(TAVRION_SOURCE_DIR) + "/tests/golden/" + name + ".txt";
  const char* update = std::getenv("TAVRION_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    ASSERT_TRUE(out) << "cannot write " << path;
    out << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "no golden screen " << path << ": write it with TAVRION_UPDATE_GOLDEN=1 and look at it";
    return;
  }
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(expected.str(), text) << "screen differs from " << path;
}

// Screens kept as reviewed text in tests/golden/: written when missing or
// when TAVRION_UPDATE_GOLDEN=1, compared otherwise.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline void ExpectGolden(const std::string& name, const std::string& text) {
  const std::string path = std::string(TAVRION_SOURCE_DIR) + "/tests/golden/" + name + ".txt";
  const char* update = std::getenv("TAVRION_UPDATE_GOLDEN");
  std::ifstream in(path, std::ios::binary);
  // A name that has no file yet is written and passes uncompared, so its first run checks nothing.
  // Only the exact value 1 forces a rewrite.
  if (!in || (update != nullptr && std::string(update) == "1")) {
    in.close();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // ASSERT_TRUE leaves only this function, so the calling test goes on after the failure.
    ASSERT_TRUE(out) << "cannot write " << path;
    out << text;
    return;
  }
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(expected.str(), text) << "screen differs from " << path;
}

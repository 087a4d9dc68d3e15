#include "typing/client_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Format, GivesTheWholeTextAtEveryLength) {
  // Around the size formatted in one pass, and well beyond it.
  for (const size_t length : {0u, 1u, 126u, 127u, 128u, 129u, 300u}) {
    const std::string word(length, 'w');
    EXPECT_EQ(Format("%s", word.c_str()), word) << length;
    EXPECT_EQ(Format("<%s>%d", word.c_str(), 42), "<" + word + ">42") << length;
  }
}

}  // namespace

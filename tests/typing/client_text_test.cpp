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

TEST(ShortText, NumbersReadAsPrintfWouldWriteThem) {
  struct Case {
    long value;
    int width;
    bool zeros;
    const char* format;
  };
  const Case cases[] = {{0, 0, false, "%*ld"},   {42, 0, false, "%*ld"},  {-7, 2, false, "%*ld"},
                        {6, 2, false, "%*ld"},   {123, 2, false, "%*ld"}, {5, 2, true, "%0*ld"},
                        {-5, 3, true, "%0*ld"},  {-1, 2, true, "%0*ld"},  {59, 2, true, "%0*ld"},
                        {2147483647L, 0, false, "%*ld"}, {-2147483648L, 12, true, "%0*ld"}};
  for (const Case& c : cases) {
    ShortText text;
    text << "n=";
    text.Number(c.value, c.width, c.zeros);
    EXPECT_EQ(text.View(), "n=" + Format(c.format, c.width, c.value)) << c.format << " " << c.value;
  }
}

TEST(ShortText, KeepsNoMoreThanAScreenRow) {
  ShortText text;
  text << std::string(70, 'a');
  text.Number(1234567890, 0);
  text << "tail";
  EXPECT_EQ(text.View(), std::string(70, 'a') + "1234567890");
}

}  // namespace

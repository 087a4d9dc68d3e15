#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

// Data files are named in any case; where two names differ only in case,
// the first in byte order is read, whatever order the folder lists them in.
TEST(CaseTwinsPins, TheFirstNameInByteOrderIsRead) {
  TempDir dir;
  WriteFile("word.lst", "small\n");
  WriteFile("Word.lst", "mixed\n");
  WriteFile("WORD.lst", "capital\n");
  std::string text;
  ASSERT_TRUE(platform::ReadWholeFile("Word.LST", text));
  EXPECT_EQ(text, "capital\n");
  ASSERT_TRUE(platform::ReadWholeFile("word.lst", text));
  EXPECT_EQ(text, "small\n") << "an exact name is read as it stands";
}

}  // namespace

#include <gtest/gtest.h>

#include <cstring>

#include "platform/terminal/key_decoding.h"

namespace platform::terminal {
namespace {

// The keypad in application mode sends ESC O and a letter; each key types
// the character printed on it.
TEST(KeypadPins, EachApplicationSequenceTypesTheCharacterOnItsKey) {
  const struct {
    const char* sequence;
    char types;
  } kKeys[] = {
      {"\033Op", '0'}, {"\033Oq", '1'}, {"\033Or", '2'}, {"\033Os", '3'}, {"\033Ot", '4'}, {"\033Ou", '5'},
      {"\033Ov", '6'}, {"\033Ow", '7'}, {"\033Ox", '8'}, {"\033Oy", '9'}, {"\033Ol", ','}, {"\033Om", '-'},
      {"\033On", '.'}, {"\033Oj", '*'}, {"\033Ok", '+'}, {"\033Oo", '/'}, {"\033OX", '='}, {"\033OM", '\r'},
  };
  for (const auto& expected : kKeys) {
    const KeypadKey* found = nullptr;
    for (const KeypadKey& key : kKeypadKeys) {
      if (std::strcmp(key.sequence, expected.sequence) == 0) found = &key;
    }
    ASSERT_NE(found, nullptr) << expected.sequence + 1;
    EXPECT_EQ(found->types, expected.types) << expected.sequence + 1;
  }
}

}  // namespace
}  // namespace platform::terminal

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/terminal/key_decoding.h"

namespace platform::terminal {
namespace {

// The keypad in application mode sends ESC O and a letter, which many
// terminal descriptions leave out; each key types the character printed on
// it.
TEST(KeypadPins, EachApplicationSequenceTypesTheCharacterOnItsKey) {
  const struct {
    const char* sequence;
    uint8_t types;
  } kKeys[] = {
      {"\033Op", '0'}, {"\033Oq", '1'}, {"\033Or", '2'}, {"\033Os", '3'}, {"\033Ot", '4'}, {"\033Ou", '5'},
      {"\033Ov", '6'}, {"\033Ow", '7'}, {"\033Ox", '8'}, {"\033Oy", '9'}, {"\033Ol", ','}, {"\033Om", '-'},
      {"\033On", '.'}, {"\033Oj", '*'}, {"\033Ok", '+'}, {"\033Oo", '/'}, {"\033OX", '='}, {"\033OM", 13},
  };
  KeyDecoder decoder({});
  for (const auto& key : kKeys) {
    std::deque<uint8_t> keys;
    const std::string bytes = key.sequence;
    decoder.Feed(bytes.data(), bytes.size(), 0, keys);
    EXPECT_EQ(keys, std::deque<uint8_t>{key.types}) << key.sequence + 1;
  }
  EXPECT_FALSE(decoder.Holding());
}

}  // namespace
}  // namespace platform::terminal

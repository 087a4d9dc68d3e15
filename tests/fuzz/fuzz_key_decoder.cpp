// What a terminal (or anyone writing to it) sends, through the key decoder:
// well-formed DOS keys, never more bytes than came, and the same keys
// however the bytes are split into reads within the Esc delay.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/terminal/key_decoding.h"

namespace {

using platform::terminal::KeyDecoder;
using platform::terminal::KeySequence;

// Descriptions of the kinds a terminfo entry gives, odd ones included.
const std::vector<KeySequence>& Table() {
  static const std::vector<KeySequence> table = {
      {"\033[3$", {0, 83}}, {"\033[G", {0, 76}},   {"\033Ou", {0, 76}}, {"\033?p", {'0'}},
      {"\033[[A", {0, 59}}, {"\033[11~", {0, 59}}, {"\033OM", {13}},    {"\033[M", {0, 59}},
  };
  return table;
}

// Feeds the input in pieces, each stepMs after the one before; the piece
// lengths come from lengths (cycled), 0 meaning the whole input at once.
std::vector<uint8_t> Decode(const std::string& input, const std::vector<size_t>& lengths, int64_t stepMs,
                            bool withTable) {
  KeyDecoder decoder(withTable ? Table() : std::vector<KeySequence>{});
  std::deque<uint8_t> keys;
  int64_t now = 0;
  size_t at = 0;
  for (size_t piece = 0; at < input.size(); ++piece) {
    size_t length = lengths.empty() ? input.size() : lengths[piece % lengths.size()];
    if (length == 0 || length > input.size() - at) length = input.size() - at;
    decoder.Expire(now, keys);
    decoder.Feed(input.data() + at, length, now, keys);
    at += length;
    now += stepMs;
  }
  decoder.Expire(now + decoder.EscapeDelayMs(), keys);
  if (decoder.Holding()) std::abort();
  return {keys.begin(), keys.end()};
}

void CheckWellFormed(const std::vector<uint8_t>& keys, size_t inputSize) {
  if (keys.size() > inputSize) std::abort();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != 0) continue;
    // 0 starts an extended key: a second code must follow, and it is no 0.
    if (i + 1 >= keys.size() || keys[i + 1] == 0) std::abort();
    ++i;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the table and the piece lengths; the rest is what
  // the terminal sent.
  const bool withTable = (data[0] & 0x80) != 0;
  const std::vector<size_t> lengths = {1u + (data[0] & 3), 1u + ((data[0] >> 2) & 7),
                                       1u + ((data[0] >> 5) & 3)};
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  const int64_t later = KeyDecoder::kDefaultEscapeDelayMs - 1;

  const std::vector<uint8_t> whole = Decode(input, {}, 0, withTable);
  CheckWellFormed(whole, input.size());
  for (const int64_t step : {int64_t{0}, later}) {
    if (Decode(input, {1}, step, withTable) != whole) std::abort();
    if (Decode(input, lengths, step, withTable) != whole) std::abort();
  }
  return 0;
}

#include "platform/terminal/key_decoding.h"

#include <cstring>
#include <utility>

#include "platform/cp437.h"
#include "platform/terminal/curses_include.h"

namespace platform::terminal {

const KeypadKey kKeypadKeys[18] = {
    {"\033OM", '\r'}, {"\033Oj", '*'}, {"\033Ok", '+'}, {"\033Om", '-'}, {"\033On", '.'}, {"\033Oo", '/'},
    {"\033OX", '='},  {"\033Op", '0'}, {"\033Oq", '1'}, {"\033Or", '2'}, {"\033Os", '3'}, {"\033Ot", '4'},
    {"\033Ou", '5'},  {"\033Ov", '6'}, {"\033Ow", '7'}, {"\033Ox", '8'}, {"\033Oy", '9'}, {"\033Ol", ','},
};

namespace {

// Key codes above curses' own, one per character a keypad key types.
constexpr int kKeypadCodeBase = KEY_MAX + 1;

// Second codes of the PC keyboard's extended keys.
int ExtendedCode(int key) {
  if (key >= KEY_F(1) && key <= KEY_F(10)) return 59 + (key - KEY_F(1));
  switch (key) {
    case KEY_F(11):
      return 133;
    case KEY_F(12):
      return 134;
    case KEY_BTAB:
      return 15;
    case KEY_HOME:
    case KEY_A1:
      return 71;
    case KEY_UP:
      return 72;
    case KEY_PPAGE:
    case KEY_A3:
      return 73;
    case KEY_LEFT:
      return 75;
    case KEY_B2:
      return 76;
    case KEY_RIGHT:
      return 77;
    case KEY_END:
    case KEY_C1:
      return 79;
    case KEY_DOWN:
      return 80;
    case KEY_NPAGE:
    case KEY_C3:
      return 81;
    case KEY_IC:
      return 82;
    case KEY_DC:
      return 83;
    default:
      return 0;
  }
}

}  // namespace

int KeypadKeyCode(char types) { return kKeypadCodeBase + static_cast<unsigned char>(types); }

DosKey::DosKey(std::initializer_list<uint8_t> bytes) {
  for (const uint8_t byte : bytes) {
    if (size_ < bytes_.size()) bytes_[size_++] = byte;
  }
}

DosKey DecodeCursesKey(int wch, bool isKeyCode) {
  if (isKeyCode) {
    if (wch > kKeypadCodeBase && wch < kKeypadCodeBase + 128)
      return DecodeCursesKey(wch - kKeypadCodeBase, false);
    if (wch == KEY_ENTER) return {13};
    if (wch == KEY_BACKSPACE) return {8};
    const int code = ExtendedCode(wch);
    if (code == 0) return {};
    return {0, static_cast<uint8_t>(code)};
  }
  if (wch <= 0) return {};  // NUL would read as the start of an extended key
  if (wch == '\r' || wch == '\n') return {13};
  if (wch == 127 || wch == 8) return {8};
  if (wch < 127) return {static_cast<uint8_t>(wch)};
  // Other characters go through the code page; a glyph that lives on a
  // control byte (such as the smiling face on 1) would read as a control key,
  // so only the upper half is taken.
  const int byte = UnicodeToCp437(static_cast<char32_t>(wch));
  if (byte < 128) return {};
  return {static_cast<uint8_t>(byte)};
}

namespace {

struct NamedKey {
  const char* capability;
  int code;
};

// The terminfo keys that have a DOS form.
const NamedKey kNamedKeys[] = {
    {"kf1", KEY_F(1)},    {"kf2", KEY_F(2)},   {"kf3", KEY_F(3)},  {"kf4", KEY_F(4)},   {"kf5", KEY_F(5)},
    {"kf6", KEY_F(6)},    {"kf7", KEY_F(7)},   {"kf8", KEY_F(8)},  {"kf9", KEY_F(9)},   {"kf10", KEY_F(10)},
    {"kf11", KEY_F(11)},  {"kf12", KEY_F(12)}, {"kcbt", KEY_BTAB}, {"khome", KEY_HOME}, {"ka1", KEY_A1},
    {"kcuu1", KEY_UP},    {"kpp", KEY_PPAGE},  {"ka3", KEY_A3},    {"kcub1", KEY_LEFT}, {"kb2", KEY_B2},
    {"kcuf1", KEY_RIGHT}, {"kend", KEY_END},   {"kc1", KEY_C1},    {"kcud1", KEY_DOWN}, {"knp", KEY_NPAGE},
    {"kc3", KEY_C3},      {"kich1", KEY_IC},   {"kdch1", KEY_DC},  {"kent", KEY_ENTER},
};

// What ANSI terminals send in either cursor mode, for entries that leave a
// key out or describe the other mode.
const std::pair<const char*, int> kAnsiKeys[] = {
    {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},    {"\033[C", KEY_RIGHT},   {"\033[D", KEY_LEFT},
    {"\033[H", KEY_HOME},    {"\033[F", KEY_END},     {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},    {"\033OH", KEY_HOME},    {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},   {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},     {"\033[4~", KEY_END},
    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},  {"\033[Z", KEY_BTAB},    {"\033OP", KEY_F(1)},
    {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},    {"\033[11~", KEY_F(1)},
    {"\033[12~", KEY_F(2)},  {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},  {"\033[15~", KEY_F(5)},
    {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},  {"\033[20~", KEY_F(9)},
    {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
};

void AddSequence(std::vector<KeySequence>& table, std::string bytes, int code) {
  // Only escape sequences: a single byte is a character of its own.
  if (bytes.size() < 2 || bytes[0] != '\033') return;
  for (const KeySequence& known : table) {
    if (known.bytes == bytes) return;  // the first description wins
  }
  table.push_back({std::move(bytes), code});
}

}  // namespace

std::vector<KeySequence> TerminalKeySequences() {
  std::vector<KeySequence> table;
  for (const NamedKey& key : kNamedKeys) {
    const char* bytes = tigetstr(const_cast<char*>(key.capability));
    if (bytes != nullptr && bytes != reinterpret_cast<char*>(-1)) AddSequence(table, bytes, key.code);
  }
  for (const KeypadKey& key : kKeypadKeys) AddSequence(table, key.sequence, KeypadKeyCode(key.types));
  for (const auto& [bytes, code] : kAnsiKeys) AddSequence(table, bytes, code);
  return table;
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> sequences) : sequences_(std::move(sequences)) {}

void KeyDecoder::Feed(const char* bytes, size_t count, int64_t nowMs, std::deque<uint8_t>& keys) {
  if (count == 0) return;
  pending_.append(bytes, count);
  deadline_ = nowMs + kEscapeDelayMs;
  Decode(false, keys);
}

void KeyDecoder::Expire(int64_t nowMs, std::deque<uint8_t>& keys) {
  if (!pending_.empty() && nowMs >= deadline_) Decode(true, keys);
}

size_t KeyDecoder::Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

void KeyDecoder::Decode(bool final, std::deque<uint8_t>& keys) {
  const auto append = [&keys](const DosKey& key) {
    for (const uint8_t byte : key) keys.push_back(byte);
  };
  size_t at = 0;
  while (at < pending_.size()) {
    const size_t rest = pending_.size() - at;
    const char* here = pending_.data() + at;
    const auto lead = static_cast<unsigned char>(*here);
    if (lead == 0x1B) {
      size_t matched = 0;
      int code = 0;
      bool mayGrow = false;
      for (const KeySequence& sequence : sequences_) {
        const size_t length = sequence.bytes.size();
        if (rest >= length) {
          if (length > matched && std::memcmp(here, sequence.bytes.data(), length) == 0) {
            matched = length;
            code = sequence.code;
          }
        } else if (std::memcmp(here, sequence.bytes.data(), rest) == 0) {
          mayGrow = true;
        }
      }
      if (mayGrow && !final) break;  // the rest of a key may still come
      if (matched > 0) {
        append(DecodeCursesKey(code, true));
        at += matched;
      } else {
        keys.push_back(27);
        ++at;
      }
      continue;
    }
    const size_t length = Utf8Length(lead);
    if (length == 0) {  // no character starts here
      ++at;
      continue;
    }
    if (rest < length) {
      if (!final) break;
      ++at;  // a character cut short
      continue;
    }
    char32_t character = length == 1 ? lead : lead & (0xFF >> (length + 1));
    bool whole = true;
    for (size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(here[i]);
      if ((next & 0xC0) != 0x80) whole = false;
      character = (character << 6) | (next & 0x3F);
    }
    if (!whole) {
      ++at;
      continue;
    }
    append(DecodeCursesKey(static_cast<int>(character), false));
    at += length;
  }
  pending_.erase(0, at);
}

}  // namespace platform::terminal

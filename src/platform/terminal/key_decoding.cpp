#include "platform/terminal/key_decoding.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/cp437.h"

namespace platform::terminal {
namespace {

constexpr unsigned char kEsc = 0x1B;
// No key sends a longer control sequence; one that is longer is dropped
// whole, however long it goes on.
constexpr size_t kLongestSequence = 64;
// A shorter delay would split a key whose bytes come in two reads; a longer
// one makes Esc feel stuck.
constexpr int kShortestEscapeDelayMs = 5;
constexpr int kLongestEscapeDelayMs = 1000;

bool IsParameter(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool IsIntermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool IsFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

enum class Modifier : uint8_t { kNone, kShift, kAlt, kCtrl, kOther };

// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4, Meta 8. Keys
// with more than one modifier have no PC form of their own.
Modifier ModifierFor(int parameter) {
  switch (parameter) {
    case 1:
      return Modifier::kNone;
    case 2:
      return Modifier::kShift;
    case 3:
      return Modifier::kAlt;
    case 5:
      return Modifier::kCtrl;
    default:
      return Modifier::kOther;
  }
}

// The second codes of the PC keyboard's extended keys, alone and with one
// modifier (the enhanced keyboard's codes); 0 where the keyboard gives
// nothing. Shift leaves the grey cursor keys as they are.
struct PcKey {
  uint8_t plain, shift, ctrl, alt;
};
constexpr PcKey kPcKeys[] = {
    {59, 84, 94, 104},     // F1
    {60, 85, 95, 105},     // F2
    {61, 86, 96, 106},     // F3
    {62, 87, 97, 107},     // F4
    {63, 88, 98, 108},     // F5
    {64, 89, 99, 109},     // F6
    {65, 90, 100, 110},    // F7
    {66, 91, 101, 111},    // F8
    {67, 92, 102, 112},    // F9
    {68, 93, 103, 113},    // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
    {71, 71, 119, 151},    // Home
    {72, 72, 141, 152},    // Up
    {73, 73, 132, 153},    // PgUp
    {75, 75, 115, 155},    // Left
    {76, 0, 143, 0},       // the keypad's centre
    {77, 77, 116, 157},    // Right
    {79, 79, 117, 159},    // End
    {80, 80, 145, 160},    // Down
    {81, 81, 118, 161},    // PgDn
    {82, 82, 146, 162},    // Ins
    {83, 83, 147, 163},    // Del
    {15, 15, 0, 0},        // Shift-Tab
};

DosKey Extended(uint8_t code) { return code == 0 ? DosKey{} : DosKey{0, code}; }

DosKey WithModifier(uint8_t plain, Modifier modifier) {
  for (const PcKey& key : kPcKeys) {
    if (key.plain != plain) continue;
    switch (modifier) {
      case Modifier::kNone:
        return Extended(key.plain);
      case Modifier::kShift:
        return Extended(key.shift);
      case Modifier::kAlt:
        return Extended(key.alt);
      case Modifier::kCtrl:
        return Extended(key.ctrl);
      case Modifier::kOther:
        return {};
    }
  }
  return {};
}

// A key with Alt: only extended keys have such a form.
DosKey WithAlt(const DosKey& key) {
  if (key.end() - key.begin() != 2) return {};
  return WithModifier(key.begin()[1], Modifier::kAlt);
}

// The second code of Alt with an ASCII character, 0 for none.
uint8_t AltCode(unsigned char character) {
  static constexpr std::string_view kLetterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr uint8_t kRowStarts[] = {16, 30, 44};
  if (character >= 'A' && character <= 'Z') character = static_cast<unsigned char>(character - 'A' + 'a');
  for (size_t row = 0; row < 3; ++row) {
    const size_t column = kLetterRows[row].find(static_cast<char>(character));
    if (column != std::string_view::npos) return static_cast<uint8_t>(kRowStarts[row] + column);
  }
  if (character >= '1' && character <= '9') return static_cast<uint8_t>(120 + (character - '1'));
  switch (character) {
    case '0':
      return 129;
    case '-':
      return 130;
    case '=':
      return 131;
    case '[':
      return 26;
    case ']':
      return 27;
    case ';':
      return 39;
    case '\'':
      return 40;
    case '`':
      return 41;
    case '\\':
      return 43;
    case ',':
      return 51;
    case '.':
      return 52;
    case '/':
      return 53;
    case 8:
    case 127:
      return 14;  // Backspace
    case '\r':
    case '\n':
      return 28;  // Enter
    case '\t':
      return 165;
    default:
      return 0;
  }
}

// The key of ESC [ n ~.
uint8_t NumberedKey(int number) {
  if (number >= 11 && number <= 15) return static_cast<uint8_t>(59 + number - 11);  // F1-F5
  if (number >= 17 && number <= 21) return static_cast<uint8_t>(64 + number - 17);  // F6-F10
  switch (number) {
    case 1:
    case 7:
      return 71;  // Home
    case 2:
      return 82;  // Ins
    case 3:
      return 83;  // Del
    case 4:
    case 8:
      return 79;  // End
    case 5:
      return 73;  // PgUp
    case 6:
      return 81;  // PgDn
    case 23:
      return 133;  // F11
    case 24:
      return 134;  // F12
    default:
      return 0;  // the paste marks 200 and 201 among them
  }
}

// The key of a sequence ending in a letter (ESC [ A, ESC O P, ESC [ 1 ; 5 C).
uint8_t LetterKey(unsigned char final) {
  switch (final) {
    case 'A':
      return 72;
    case 'B':
      return 80;
    case 'C':
      return 77;
    case 'D':
      return 75;
    case 'E':
      return 76;
    case 'F':
      return 79;
    case 'H':
      return 71;
    case 'P':
      return 59;
    case 'Q':
      return 60;
    case 'R':
      return 61;
    case 'S':
      return 62;
    case 'Z':
      return 15;
    default:
      return 0;
  }
}

// What the numeric keypad types in application mode (ESC O and a letter).
DosKey KeypadKey(unsigned char final) {
  if (final >= 'p' && final <= 'y') return {static_cast<uint8_t>('0' + final - 'p')};
  static constexpr std::string_view kFinals = "jklmnoXM";
  static constexpr uint8_t kTypes[] = {'*', '+', ',', '-', '.', '/', '=', 13};
  const size_t at = kFinals.find(static_cast<char>(final));
  if (at == std::string_view::npos) return {};
  return {kTypes[at]};
}

// At most two numbers separated by ';' (an empty one is 1); false for
// anything else, such as a private marker or sub-parameters.
struct Numbers {
  int count = 0;
  int value[2] = {1, 1};
};
bool ReadNumbers(std::string_view text, Numbers& numbers) {
  if (text.empty()) return true;
  int count = 1;
  bool digits = false;
  for (const char ch : text) {
    if (ch == ';') {
      if (count == 2) return false;
      if (digits == false) numbers.value[count - 1] = 1;
      ++count;
      digits = false;
    } else if (ch >= '0' && ch <= '9') {
      int& value = numbers.value[count - 1];
      if (!digits) value = 0;
      value = std::min(value * 10 + (ch - '0'), 10000);
      digits = true;
    } else {
      return false;
    }
  }
  numbers.count = count;
  return true;
}

// The key of a complete control sequence; none when the PC keyboard has no
// such key. introducer is '[' or 'O'; parameters are the bytes before the
// final one, intermediates included (a key has none).
DosKey ControlSequenceKey(char introducer, std::string_view parameters, unsigned char final) {
  Numbers numbers;
  if (!ReadNumbers(parameters, numbers)) return {};
  const int count = numbers.count;
  if (introducer == '[' && (final == '~' || final == '^')) {
    // ESC [ 15 ; 5 ~; rxvt marks Ctrl with a final ^ instead.
    if (count == 0) return {};
    Modifier modifier = count == 2 ? ModifierFor(numbers.value[1]) : Modifier::kNone;
    if (final == '^') modifier = count == 1 ? Modifier::kCtrl : Modifier::kOther;
    return WithModifier(NumberedKey(numbers.value[0]), modifier);
  }
  Modifier modifier = Modifier::kNone;
  if (count == 2 && numbers.value[0] == 1) {
    modifier = ModifierFor(numbers.value[1]);
  } else if (count == 1) {
    // ESC O 5 C: older terminals give the modifier alone.
    modifier = introducer == 'O' ? ModifierFor(numbers.value[0])
                                 : (numbers.value[0] == 1 ? Modifier::kNone : Modifier::kOther);
  } else if (count != 0) {
    return {};
  }
  if (const uint8_t code = LetterKey(final)) return WithModifier(code, modifier);
  if (count != 0) return {};
  if (final >= 'a' && final <= 'd') {
    // rxvt: ESC [ a is Shift-Up, ESC O a Ctrl-Up.
    static constexpr uint8_t kArrows[] = {72, 80, 77, 75};
    return WithModifier(kArrows[final - 'a'], introducer == '[' ? Modifier::kShift : Modifier::kCtrl);
  }
  if (introducer == 'O') return KeypadKey(final);
  return {};
}

// The Linux console's ESC [ [ A to ESC [ [ E: F1 to F5.
DosKey LinuxConsoleKey(unsigned char letter) {
  if (letter < 'A' || letter > 'E') return {};
  return {0, static_cast<uint8_t>(59 + letter - 'A')};
}

// How far a control sequence goes: the whole of it, or up to the first
// byte that cannot be part of it, or all there is so far.
struct Scan {
  enum Status : uint8_t { kComplete, kBroken, kNeedMore } status;
  size_t length;  // kBroken: the bytes before the one that broke it
};

Scan ScanControlSequence(const unsigned char* bytes, size_t rest) {
  size_t at = 2;
  while (at < rest) {
    const unsigned char byte = bytes[at];
    if (IsParameter(byte) || IsIntermediate(byte)) {
      ++at;
    } else if (IsFinal(byte)) {
      ++at;
      if (bytes[1] == '[' && at == 3) {
        // The old mouse report, ESC [ M, brings three bytes of any value;
        // the Linux console's F1-F5 are ESC [ [ and a letter.
        const size_t length = byte == 'M' ? 6 : byte == '[' ? 4 : 3;
        if (rest < length) return {Scan::kNeedMore, rest};
        if (byte == '[' && !IsFinal(bytes[3])) return {Scan::kBroken, 3};
        return {Scan::kComplete, length};
      }
      return {Scan::kComplete, at};
    } else {
      return {Scan::kBroken, at};
    }
  }
  return {Scan::kNeedMore, at};
}

void Append(std::deque<uint8_t>& keys, const DosKey& key) {
  for (const uint8_t byte : key) keys.push_back(byte);
}

}  // namespace

DosKey::DosKey(std::initializer_list<uint8_t> bytes) {
  for (const uint8_t byte : bytes) {
    if (size_ < bytes_.size()) bytes_[size_++] = byte;
  }
}

DosKey DosKeyForCharacter(char32_t character) {
  if (character == 0) return {};  // NUL would read as the start of an extended key
  if (character == '\r' || character == '\n') return {13};
  if (character == 127 || character == 8) return {8};
  if (character < 127) return {static_cast<uint8_t>(character)};
  const int byte = TypedCharacterToCp437(character);
  if (byte < 0) return {};
  return {static_cast<uint8_t>(byte)};
}

int EscapeDelayFromText(const char* text) {
  if (text == nullptr || text[0] == '\0') return KeyDecoder::kDefaultEscapeDelayMs;
  long value = 0;
  for (const char* at = text; *at != '\0'; ++at) {
    if (*at < '0' || *at > '9') return KeyDecoder::kDefaultEscapeDelayMs;
    value = std::min<long>(value * 10 + (*at - '0'), kLongestEscapeDelayMs);
  }
  return static_cast<int>(std::max<long>(value, kShortestEscapeDelayMs));
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> sequences, int escapeDelayMs)
    : escapeDelayMs_(std::clamp(escapeDelayMs, kShortestEscapeDelayMs, kLongestEscapeDelayMs)) {
  // Only escape sequences (a single byte is a character of its own), and
  // none longer than a control sequence may be; the first description of a
  // sequence wins.
  for (KeySequence& sequence : sequences) {
    const std::string& bytes = sequence.bytes;
    if (bytes.size() < 2 || bytes.size() > kLongestSequence || bytes[0] != '\033') continue;
    const bool known = std::any_of(sequences_.begin(), sequences_.end(),
                                   [&bytes](const KeySequence& other) { return other.bytes == bytes; });
    if (!known) sequences_.push_back(std::move(sequence));
  }
}

void KeyDecoder::Feed(const char* bytes, size_t count, int64_t nowMs, std::deque<uint8_t>& keys) {
  if (count == 0) return;
  pending_.append(bytes, count);
  deadline_ = nowMs + escapeDelayMs_;
  Decode(false, keys);
}

void KeyDecoder::Expire(int64_t nowMs, std::deque<uint8_t>& keys) {
  if (Holding() && nowMs >= deadline_) Decode(true, keys);
}

void KeyDecoder::Decode(bool final, std::deque<uint8_t>& keys) {
  size_t at = 0;
  if (skipping_) at = SkipRest(pending_.data(), pending_.size());
  while (!skipping_ && at < pending_.size()) {
    const char* here = pending_.data() + at;
    const size_t rest = pending_.size() - at;
    const size_t used = static_cast<unsigned char>(*here) == kEsc ? DecodeEscape(here, rest, final, keys)
                                                                  : DecodeText(here, rest, final, keys);
    if (used == 0) break;  // the rest of a key may still come
    at += used;
  }
  // Once the time is over, what was cut short is gone.
  if (final) skipping_ = false;
  pending_.erase(0, at);
}

size_t KeyDecoder::SkipRest(const char* here, size_t rest) {
  for (size_t at = 0; at < rest; ++at) {
    const auto byte = static_cast<unsigned char>(here[at]);
    if (IsParameter(byte) || IsIntermediate(byte)) continue;
    skipping_ = false;
    return IsFinal(byte) ? at + 1 : at;
  }
  return rest;
}

KeyDecoder::Sequence KeyDecoder::ReadSequence(const char* here, size_t rest, bool final) const {
  const Sequence none = Sequence::Of(Sequence::kNone);
  const Sequence hold = Sequence::Of(Sequence::kHold);
  if (rest < 2) return final ? none : hold;
  // The terminal's own descriptions first: they know keys that follow no
  // rule, such as ESC [ [ A for F1.
  Sequence found;
  bool mayGrow = false;
  for (const KeySequence& sequence : sequences_) {
    const size_t length = sequence.bytes.size();
    if (rest >= length) {
      if (length > found.length && std::memcmp(here, sequence.bytes.data(), length) == 0) {
        found = {Sequence::kKey, length, sequence.key};
      }
    } else if (std::memcmp(here, sequence.bytes.data(), rest) == 0) {
      mayGrow = true;
    }
  }
  if (mayGrow && !final) return hold;
  if (found.kind == Sequence::kKey) return found;

  const char introducer = here[1];
  if (introducer != '[' && introducer != 'O') return none;
  const auto* bytes = reinterpret_cast<const unsigned char*>(here);
  const Scan scan = ScanControlSequence(bytes, rest);
  Sequence dropped{Sequence::kKey, scan.length, {}};
  switch (scan.status) {
    case Scan::kComplete:
      if (scan.length > kLongestSequence) return dropped;
      if (introducer == '[' && bytes[2] == '[')
        return {Sequence::kKey, scan.length, LinuxConsoleKey(bytes[3])};
      return {Sequence::kKey, scan.length,
              ControlSequenceKey(introducer, std::string_view(here + 2, scan.length - 3),
                                 bytes[scan.length - 1])};
    case Scan::kBroken:
      // With nothing after ESC [ or ESC O it is Alt with that character.
      return scan.length == 2 ? none : dropped;
    case Scan::kNeedMore:
      if (!final) {
        return scan.length <= kLongestSequence ? hold : Sequence::Of(Sequence::kTooLong);
      }
      return scan.length == 2 ? none : dropped;
  }
  return none;
}

size_t KeyDecoder::DecodeEscape(const char* here, size_t rest, bool final, std::deque<uint8_t>& keys) {
  Sequence sequence = ReadSequence(here, rest, final);
  size_t prefix = 0;
  if (sequence.kind == Sequence::kNone && rest >= 2 && static_cast<unsigned char>(here[1]) == kEsc) {
    // Esc before a key sequence is Alt with that key, as some terminals
    // send Alt with a cursor key.
    sequence = ReadSequence(here + 1, rest - 1, final);
    sequence.key = WithAlt(sequence.key);
    prefix = 1;
  }
  switch (sequence.kind) {
    case Sequence::kHold:
      return 0;
    case Sequence::kKey:
      Append(keys, sequence.key);
      return prefix + sequence.length;
    case Sequence::kTooLong:
      skipping_ = true;
      return rest;
    case Sequence::kNone:
      break;
  }
  // A lone Esc (its time is over), or Esc Esc: the first one is Esc, and the
  // second starts afresh.
  if (rest < 2 || static_cast<unsigned char>(here[1]) == kEsc) {
    keys.push_back(27);
    return 1;
  }
  // Esc and a character: Alt with it, as terminals send it. No PC key has
  // Alt with a character beyond ASCII: Esc and the lead byte go here, the
  // rest of the character is no character of its own and goes too.
  Append(keys, Extended(AltCode(static_cast<unsigned char>(here[1]))));
  return 2;
}

size_t KeyDecoder::DecodeText(const char* here, size_t rest, bool final, std::deque<uint8_t>& keys) const {
  const auto lead = static_cast<unsigned char>(*here);
  const size_t length = Utf8Length(lead);
  if (length == 0) return 1;  // no character starts here
  if (rest < length) return final ? 1 : 0;
  char32_t character = 0;
  if (DecodeUtf8({here, length}, character) == 0) return 1;
  Append(keys, DosKeyForCharacter(character));
  return length;
}

}  // namespace platform::terminal

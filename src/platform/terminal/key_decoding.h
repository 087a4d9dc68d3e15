// From the bytes the terminal sends to keys in DOS form.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace platform::terminal {

// The DOS bytes of one key, kept in place: a byte 1-255, or 0 and the
// second code of an extended key, or none.
struct DosKey {
  DosKey() = default;
  DosKey(std::initializer_list<uint8_t> bytes);
  const uint8_t* begin() const { return bytes_.data(); }
  const uint8_t* end() const { return bytes_.data() + size_; }

 private:
  std::array<uint8_t, 2> bytes_{};
  uint8_t size_ = 0;
};

// One input: a character (isKeyCode false) or a curses key code (isKeyCode
// true), as KeyDecoder finds them in what the terminal sends. Gives the DOS bytes of the key: a byte 1-255,
// or 0 and the second code of an extended key; empty when the input has no DOS form (a NUL, a character
// outside code page 437, an unknown key). A resize is not a key and gives nothing either.
DosKey DecodeCursesKey(int wch, bool isKeyCode);

// The keys of the numeric keypad in application mode, which many terminal
// descriptions leave out: each sequence gets a key code of its own (see
// KeypadKeyCode), which decodes to what the key types.
struct KeypadKey {
  const char* sequence;
  char types;  // the character; '\r' for Enter
};
extern const KeypadKey kKeypadKeys[18];
int KeypadKeyCode(char types);

// A key's byte sequence and the curses key code it stands for.
struct KeySequence {
  std::string bytes;
  int code;
};

// The sequences of the current terminal's keys (from its terminfo entry),
// the keypad keys above and the usual cursor and function keys of ANSI
// terminals in both cursor modes.
std::vector<KeySequence> TerminalKeySequences();

// Turns the bytes read from the terminal into DOS keys: UTF-8 text, and
// escape sequences of the keys in the table. An Esc that may start a
// sequence waits for the rest until kEscapeDelayMs after the last byte came;
// then it is a key of its own, and the bytes after it are read as text.
class KeyDecoder {
 public:
  static constexpr int kEscapeDelayMs = 25;

  explicit KeyDecoder(std::vector<KeySequence> sequences);

  // Decodes bytes that came at nowMs; the keys go to the end of keys. A DOS
  // key never takes more bytes than its input did.
  void Feed(const char* bytes, size_t count, int64_t nowMs, std::deque<uint8_t>& keys);
  // Gives up waiting for the rest of a sequence once its time is over.
  void Expire(int64_t nowMs, std::deque<uint8_t>& keys);
  // Whether bytes wait for more, and until when.
  bool Holding() const { return !pending_.empty(); }
  size_t PendingBytes() const { return pending_.size(); }
  int64_t Deadline() const { return deadline_; }

 private:
  // Decodes what is pending; a prefix of a longer input stays when
  // final is false.
  void Decode(bool final, std::deque<uint8_t>& keys);
  // How many bytes the UTF-8 character starting at pending_[at] needs (0:
  // no lead byte).
  static size_t Utf8Length(unsigned char lead);

  std::vector<KeySequence> sequences_;
  std::string pending_;
  int64_t deadline_ = 0;
};

}  // namespace platform::terminal

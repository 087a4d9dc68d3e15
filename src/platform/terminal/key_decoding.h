// From the bytes the terminal sends to keys in DOS form. Needs no curses:
// the terminal's own key descriptions come in as a table.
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

// The key a typed character gives: a byte 1-255, or none for a NUL or a
// character outside code page 437.
DosKey DosKeyForCharacter(char32_t character);

// A key's byte sequence as the terminal's description gives it.
struct KeySequence {
  std::string bytes;
  DosKey key;
};

// The Esc delay as the ESCDELAY variable gives it (milliseconds), kept to
// what a student can live with; the usual delay when text is null or no
// plain number.
int EscapeDelayFromText(const char* text);

// Turns the bytes read from the terminal into DOS keys: UTF-8 text, the
// sequences of the table (the terminal's own descriptions, taken first),
// and every other control sequence (ESC [ or ESC O, parameter and
// intermediate bytes, one final byte). A sequence of a key that the PC
// keyboard has gives that key, modifiers included (Ctrl-Right, Shift-F1);
// every other sequence is dropped whole. Esc and a character is Alt with
// that character. An Esc that may start a sequence waits for the rest until
// the Esc delay after the last byte came; then what came is taken as it is.
class KeyDecoder {
 public:
  static constexpr int kDefaultEscapeDelayMs = 25;

  explicit KeyDecoder(std::vector<KeySequence> sequences, int escapeDelayMs = kDefaultEscapeDelayMs);

  // Decodes bytes that came at nowMs; the keys go to the end of keys. A DOS
  // key never takes more bytes than its input did.
  void Feed(const char* bytes, size_t count, int64_t nowMs, std::deque<uint8_t>& keys);
  // Gives up waiting for the rest of a sequence once its time is over.
  void Expire(int64_t nowMs, std::deque<uint8_t>& keys);
  // Whether bytes wait for more, and until when.
  bool Holding() const { return !pending_.empty() || skipping_; }
  size_t PendingBytes() const { return pending_.size(); }
  int64_t Deadline() const { return deadline_; }
  int EscapeDelayMs() const { return escapeDelayMs_; }

 private:
  // What the bytes at an Esc are.
  struct Sequence {
    enum Kind : uint8_t { kHold, kNone, kKey, kTooLong } kind = kNone;
    size_t length = 0;  // kKey: the bytes it takes
    DosKey key;         // kKey: empty when the sequence is dropped
    static Sequence Of(Kind kind) { return {kind, 0, {}}; }
  };

  // Decodes what is pending; an input that may still grow stays when final
  // is false.
  void Decode(bool final, std::deque<uint8_t>& keys);
  // Decodes the input starting at here; gives the bytes it took, 0 when it
  // waits for more.
  size_t DecodeEscape(const char* here, size_t rest, bool final, std::deque<uint8_t>& keys);
  size_t DecodeText(const char* here, size_t rest, bool final, std::deque<uint8_t>& keys) const;
  // The key sequence (table or control sequence) that starts at the Esc at
  // here, if any.
  Sequence ReadSequence(const char* here, size_t rest, bool final) const;
  // Drops what is left of an over-long sequence; gives the bytes it took.
  size_t SkipRest(const char* here, size_t rest);

  std::vector<KeySequence> sequences_;
  int escapeDelayMs_;
  std::string pending_;
  bool skipping_ = false;  // in an over-long sequence, dropped so far
  int64_t deadline_ = 0;
};

}  // namespace platform::terminal

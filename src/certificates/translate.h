// Fills the marked fields of a text file: each field, from its key up to the
// next ">" on the same line, is overwritten by a value centred in the
// field's width, so that a designed layout keeps its shape.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/files.h"

// A file the certificate pieces could not read or write, and why, in the
// system's words.
struct FileFailure {
  std::string fileName;
  std::string reason;
  bool reading = false;  // the file was to be read, not written
};

class Translate {
 public:
  static constexpr int16_t kMaxPairs = 10;
  static constexpr size_t kTextSize = 100;
  static constexpr size_t kNameSize = 80;
  // Lines are taken in pieces of at most this many characters.
  static constexpr size_t kLinePiece = 119;
  // A template is a page or two; anything beyond this is not copied.
  static constexpr size_t kMaxLines = 2000;

  Translate() = default;
  ~Translate() = default;

  // Appends a pair while fewer than ten are held; key and value are cut to
  // 99 characters.
  void Add(const char* key, const char* value);
  // Fills the first field of each key in the line; the line keeps its length.
  void TranslateLine(std::string& line) const;
  // Copies inputName to outputName through TranslateLine. Both must be plain
  // names in the current directory; an input that cannot be read writes
  // nothing, and a failed write leaves an earlier output whole. False on
  // failure, with the file and the reason in failure.
  bool Run(FileFailure* failure = nullptr) const;

  std::array<std::array<char, kTextSize>, kMaxPairs> keys{};
  std::array<std::array<char, kTextSize>, kMaxPairs> values{};
  char inputName[kNameSize] = {};
  char outputName[kNameSize] = {};
  int16_t count = 0;
};

// Callers of the certificate pieces check names with the platform's rule.
using platform::IsPlainFileName;

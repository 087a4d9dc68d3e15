// The reading shared by the exercise lists (WORD.LST, SENTENCE.LST): lines
// of at most 255 characters, empty lines and "!" comments skipped, "."
// lines parsed as directives of which only EXERCISE counts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"
#include "text/cdt.h"

namespace exercise_list {

inline constexpr size_t kLineChars = 255;

// The exercise stored for the student's current level and difficulty; 0
// without a student record.
int16_t StoredExercise();

// "Could not open [name]" at column 1, row 25 in the current text colour,
// then waits for a key.
void ReportMissing(const char* fileName);

// Reads the list, handing each EXERCISE directive to onExercise (its parser,
// positioned after the dots, so field 1 is the exercise number) and every
// material line to onMaterial, as a text it may change; other directives are
// ignored. A handler that
// returns false stops the reading. False, after ReportMissing, when the file
// cannot be opened.
template <typename OnExercise, typename OnMaterial>
bool Read(const char* fileName, OnExercise onExercise, OnMaterial onMaterial) {
  platform::TextReader reader(fileName != nullptr ? fileName : "");
  if (!reader.IsOpen()) {
    ReportMissing(fileName);
    return false;
  }
  std::string line;
  while (reader.ReadLine(line, kLineChars)) {
    // A NUL byte from a broken file ends the line's text.
    char* text = line.data();
    if (text[0] == '\0' || text[0] == '!') continue;
    if (text[0] == '.') {
      CDT directive(text);
      directive.SkipDots();
      if (directive.Is(0, "EXERCISE") && !onExercise(directive)) break;
      continue;
    }
    if (!onMaterial(text)) break;
  }
  return true;
}

}  // namespace exercise_list

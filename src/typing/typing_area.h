// Story typing: the story's lines in one shared buffer, read from a plain
// text file, and the window that shows the story, what has been typed of it
// and a cursor. The window checks each key against the next character, moves
// through the story and keeps the place in the student record, so the next
// practice goes on where the last one stopped.
#pragma once

#include <array>
#include <cstdint>

#include "windows/window.h"

// The story's lines, one buffer for the whole program. Lines at and after
// lineCount are not part of the story, whatever they still hold.
struct StoryText {
  static constexpr int16_t kMaxLines = 400;
  static constexpr int kLineSize = 80;  // 79 characters and the NUL

  std::array<std::array<char, kLineSize>, kMaxLines> lines{};
  int16_t lineCount = 0;
};

// The shared buffer; it holds the built-in sample until a story file is read.
StoryText& TheStoryText();
// Puts the built-in sample back (for tests and a fresh start).
void ResetStoryText();

// Reads the story file into the shared buffer and a TITLE directive into
// title. A file that cannot be opened, or a name that is not a plain file
// name of the current directory, leaves buffer and title as they are.
void LoadStoryFile(char (&title)[StoryText::kLineSize], const char* fileName);

// Copies text with each tab turned into blanks up to the next multiple of 6;
// at most 79 characters.
void ExpandTabs(char (&out)[StoryText::kLineSize], const char* text);

class TypingArea : public Window {
 public:
  static constexpr int16_t kFreeBlanks = 2;  // after each change of line
  static constexpr uint8_t kTextAttribute = 0x70;
  static constexpr uint8_t kTypedAttribute = 0x79;
  static constexpr uint8_t kCursorAttribute = 0xFB;
  static constexpr uint8_t kCursorChar = 127;

  // Restores the place from the student record and loads the record's story.
  TypingArea(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  // Writes the place back into the student record.
  ~TypingArea() override;

  // Writes the place in the story into the student record (the destructor
  // does it too).
  void StorePlace() const;
  // StorePlace on the story window that is open, if any: a save on the way
  // out of the program keeps the turn being typed.
  static void StoreOpenPlace();

  void LoadStory(const char* fileName);

  // The character at the place, 0-255; NUL when the place is on none.
  int16_t ExpectedChar() const;
  // Whether the story holds a character to type: one other than a blank or
  // a tab, which lines of their own are passed over.
  bool HasSomethingToType() const;
  // 1 when key is the expected character (free blanks are then used up).
  int16_t CheckKey(int16_t key);
  // 1 for a blank while free blanks are left; it moves nothing.
  int16_t AcceptExtraSpace(int16_t key);
  // Moves on one character for a step above 0; 1 when that finished the
  // story, which puts the place back at its start.
  int16_t Advance(int16_t step);
  int16_t PercentDone() const;

  void Draw() override;

  char storyTitle[StoryText::kLineSize] = {};
  int16_t topLine = 0;
  int16_t line = 0;
  int16_t column = 0;
  int32_t totalChars = 0;
  int32_t typedChars = 0;
  int16_t freeBlanks = 0;

 private:
  // Whether (line, column, topLine) is a place of the loaded story.
  bool IsStoryPlace() const;
  // Past the leading tabs of the current line, and past lines with nothing
  // to type (empty, or blanks and tabs alone), without counting what is
  // passed; returns false past the end.
  bool SkipUntypable(bool giveFreeBlanks);
  void FollowWithTop();
  // The row under a story line: what has been typed of it.
  void DrawTypedRow(int16_t row, int16_t storyLine, const char* expandedLine) const;
};

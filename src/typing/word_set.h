// The words of WORD.LST: one store for the whole program, filled by the one
// word set that exists at a time, and drawn from at random per exercise.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class CDT;

// Where one word lies in the pool.
struct WordEntry {
  uint16_t offset = 0;
  int16_t length = 0;
};

// The shared word store, with the word stream's position beside it.
struct WordPool {
  static constexpr int16_t kPoolBytes = 10000;
  static constexpr int16_t kMaxWords = 2000;

  std::array<char, kPoolBytes> pool{};  // words one after another, each NUL-ended
  std::array<WordEntry, kMaxWords> index{};
  int16_t poolLength = 0;
  int16_t wordCount = 0;
  // The next character of the current word of the stream; always a
  // NUL-ended text, inside pool or the empty word.
  const char* wordPos = "";
};

WordPool& TheWordPool();

class WordSet {
 public:
  static constexpr int16_t kExercises = 6;
  static constexpr size_t kTextSize = 40;  // 39 characters and the NUL
  using Text = std::array<char, kTextSize>;

  // Empties the pool and seeds the random generator from the clock.
  WordSet();
  WordSet(const WordSet&) = delete;
  WordSet& operator=(const WordSet&) = delete;

  // A non-empty text becomes the separator set; an empty one changes nothing.
  void SetSeparators(const char* text);
  // Reads the word list; a missing file is reported on the bottom line and
  // leaves no words.
  void Load(const char* fileName);
  // Appends a word to the pool; a word that does not fit is dropped.
  void AddWord(std::string_view word);
  void SetExercise(int16_t n) { exercise = n; }
  // A word of the current exercise (clamped into 0 to 5), NUL-ended inside
  // the pool; the empty word when the exercise has none.
  const char* RandomWord() const;
  // Whether the current exercise has a word to draw; without one the
  // stream is all blanks.
  bool HasWords() const { return WordsOfExercise() > 0; }
  // The exercise's texts; empty outside 0 to 5.
  const char* Text1(int16_t n) const;
  const char* Text2(int16_t n) const;

  char separators[kTextSize] = {};
  // Exercise k draws from the words 0 to sectionEnd[k] - 1.
  std::array<int16_t, kExercises> sectionEnd{};
  std::array<Text, kExercises> text1{};
  std::array<Text, kExercises> text2{};
  int16_t exercise = 0;

 private:
  using SeparatorTable = std::array<bool, 256>;
  // Whether no word, not even one letter, can be added any more.
  static bool PoolIsFull();
  // How many words the current exercise draws from.
  int16_t WordsOfExercise() const;
  SeparatorTable MakeSeparatorTable() const;
  void AddWordsOf(const char* line, const SeparatorTable& isSeparator);
  void ReadDirective(const CDT& directive);
};

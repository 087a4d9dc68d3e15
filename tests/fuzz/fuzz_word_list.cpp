// Any bytes as WORD.LST: the word store stays within its tables, every word
// is NUL-ended where its entry says, and the stream gives only characters
// of the words and blanks, word, blank, word.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_exercise_list_common.h"
#include "fuzz_odd_files.h"
#include "typing/word_selector.h"

namespace {

void CheckPool(const WordSet& set) {
  const WordPool& pool = TheWordPool();
  if (pool.wordCount < 0 || pool.wordCount > WordPool::kMaxWords) std::abort();
  if (pool.poolLength < 0 || pool.poolLength > WordPool::kPoolBytes) std::abort();
  int32_t used = 0;
  for (int16_t i = 0; i < pool.wordCount; ++i) {
    const WordEntry& entry = pool.index[static_cast<size_t>(i)];
    if (entry.offset != used || entry.length <= 0) std::abort();
    used += entry.length + 1;
    if (used > pool.poolLength) std::abort();
    const char* word = pool.pool.data() + entry.offset;
    if (std::strlen(word) != static_cast<size_t>(entry.length)) std::abort();
    if (std::strchr(word, ' ') != nullptr) std::abort();  // split at blanks
    for (const char* c = word; *c != '\0'; ++c) {
      // Every character has a key that types it.
      if (static_cast<unsigned char>(*c) < 32 || *c == 127) std::abort();
    }
  }
  if (used != pool.poolLength) std::abort();
  for (int16_t end : set.sectionEnd) {
    if (end < 0 || end > pool.wordCount) std::abort();
  }
  for (int16_t k = -1; k <= WordSet::kExercises; ++k) {
    if (std::strlen(set.Text1(k)) >= WordSet::kTextSize || std::strlen(set.Text2(k)) >= WordSet::kTextSize)
      std::abort();
  }
}

void CheckStream(WordSelector& selector) {
  bool lastWasBlank = true;  // no blank before the first word
  for (int i = 0; i < 300; ++i) {
    const int16_t c = selector.NextChar();
    if (c <= 0 || c > 255) std::abort();
    if (TheWordPool().wordCount > 0) {
      // Blanks come singly, between words.
      if (c == ' ' && lastWasBlank) std::abort();
      if (c == ' ' && selector.inWord != 1) std::abort();
    } else if (c != ' ') {
      std::abort();
    }
    lastWasBlank = c == ' ';
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_exercise_list::Prepare();
  static const bool oddFilesChecked = [] {
    fuzz_odd_files::Check("WORD.LST", [] {
      WordSelector selector;
      return TheWordPool().wordCount == 0 && fuzz_exercise_list::BottomLineIs("Could not open [WORD.LST]");
    });
    return true;
  }();
  (void)oddFilesChecked;
  fuzz_exercise_list::WriteInput("WORD.LST", data, size);
  WordSelector selector;
  CheckPool(selector.wordSet);
  for (int16_t exercise : {-1, 0, 1, 5, 6, 7}) {
    selector.exercise = exercise;
    selector.Restart();
    CheckStream(selector);
    selector.BreakWord();
  }
  return 0;
}

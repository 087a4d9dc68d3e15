// Any bytes as SENTENCE.LST: whatever exercise is asked for, the sentences
// and texts stay within their fields, every sentence starts with a
// character to type, and the picks name held sentences.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_exercise_list_common.h"
#include "fuzz_odd_files.h"
#include "typing/sentence_selector.h"

namespace {

void Check(const SentenceSelector& s, int16_t asked) {
  if (s.exercise != asked) std::abort();
  if (s.sentenceCount < 0 || s.sentenceCount > SentenceSelector::kMaxSentences) std::abort();
  if (s.chosenCount < 0 || s.chosenCount > SentenceSelector::kMaxChosen) std::abort();
  if (s.sentenceCount > 0 && s.chosenCount != std::min<int16_t>(s.wanted, SentenceSelector::kMaxChosen))
    std::abort();
  for (int16_t i = 0; i < s.sentenceCount; ++i) {
    const char* sentence = s.sentences[static_cast<size_t>(i)].data();
    if (std::strlen(sentence) >= SentenceSelector::kSentenceSize) std::abort();
    // A sentence starts with a character to type: the castle takes a
    // leading blank as a pause, never as the sentence's text.
    if (sentence[0] == '\0' || sentence[0] == ' ') std::abort();
    for (const char* c = sentence; *c != '\0'; ++c) {
      // Every character has a key that types it.
      if (static_cast<unsigned char>(*c) < 32 || *c == 127) std::abort();
    }
  }
  for (int16_t i = -1; i <= SentenceSelector::kMaxChosen; ++i) {
    if (std::strlen(s.Sentence(i)) >= SentenceSelector::kSentenceSize) std::abort();
  }
  for (int16_t i = 0; i < s.chosenCount; ++i) {
    if (s.chosen[static_cast<size_t>(i)] < 0 || s.chosen[static_cast<size_t>(i)] >= s.sentenceCount)
      std::abort();
  }
  if (std::strlen(s.text1) >= sizeof s.text1 || std::strlen(s.text2) >= sizeof s.text2) std::abort();
  if (s.IsPastEnd() != (s.exercise > s.highest ? 1 : 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_exercise_list::Prepare();
  static const bool oddFilesChecked = [] {
    fuzz_odd_files::Check("SENTENCE.LST", [] {
      SentenceSelector selector(4);
      return selector.sentenceCount == 0 && fuzz_exercise_list::BottomLineIs("Could not open [SENTENCE.LST]");
    });
    return true;
  }();
  (void)oddFilesChecked;
  fuzz_exercise_list::WriteInput("SENTENCE.LST", data, size);
  SentenceSelector selector(size > 0 ? static_cast<int16_t>(data[0] % 16) : 4);
  Check(selector, 0);
  for (int16_t n : {1, 2, 3, 6, 7, -1, 32767}) {
    selector.LoadExercise(n);
    Check(selector, n);
  }
  return 0;
}

#include "typing/sentence_selector.h"

#include <algorithm>
#include <cstring>

#include "platform/random.h"
#include "text/cdt.h"
#include "typing/exercise_list.h"

namespace {

// Redraws of a pick that repeats an earlier one, before the repeat is taken.
constexpr int kMaxRedraws = 100;

}  // namespace

SentenceSelector::SentenceSelector(int16_t wantedCount, const KeyCourse& course)
    : Selector(course), wanted(wantedCount) {
  platform::Random::SeedFromClock();
  LoadFile("SENTENCE.LST", exercise_list::StoredExercise());
  ChooseSentences();
}

void SentenceSelector::LoadFile(const char* name, int16_t n) {
  exercise = n;
  CopyField(fileName, name);
  // A file that cannot be opened leaves everything as it was.
  const int16_t highestBefore = highest;
  highest = 0;
  // Sections ascend: reading stops at the first one above n, and each one
  // at or below it starts the list afresh.
  const bool opened = exercise_list::Read(
      fileName,
      [this, n](const CDT& directive) {
        const int16_t m = IntOr(directive.Field(1), 1);
        highest = std::max(highest, m);
        if (m > n) return false;
        sentenceCount = 0;
        colour = ColourOr(directive.Field(2), 7);
        CopyField(text1, directive.Field(3));
        CopyField(text2, directive.Field(4));
        return true;
      },
      [this](char* line) {
        // Level 3 ignores Tab: a tab, like any control character, is typed
        // as a blank. The castle takes blanks at the start of a sentence as
        // a pause, never as its text, so they are dropped, and a line of
        // blanks alone is no sentence.
        BlankControlCharacters(line, Tabs::kBlank);
        const char* text = line + std::strspn(line, " ");
        if (*text != '\0' && sentenceCount >= 0 && sentenceCount < kMaxSentences) {
          SentenceText& slot = sentences[static_cast<size_t>(sentenceCount++)];
          CopyField(slot.data(), slot.size(), text);
        }
        return true;
      });
  if (!opened) highest = highestBefore;
}

void SentenceSelector::LoadExercise(int16_t n) {
  LoadFile(fileName, n);
  ChooseSentences();
}

void SentenceSelector::ChooseSentences() {
  chosenCount = 0;
  if (sentenceCount <= 0) return;
  const int16_t picks = std::clamp<int16_t>(wanted, 0, kMaxChosen);
  for (int16_t i = 0; i < picks; ++i) {
    const auto begin = chosen.begin();
    auto draw = [this] { return static_cast<int16_t>(platform::Random::Draw(sentenceCount)); };
    int16_t pick = draw();
    for (int redraw = 0; redraw < kMaxRedraws && std::find(begin, begin + i, pick) != begin + i; ++redraw) {
      pick = draw();
    }
    chosen[static_cast<size_t>(i)] = pick;
    ++chosenCount;
  }
}

const char* SentenceSelector::Sentence(int16_t i) const {
  if (i < 0 || i >= std::min(chosenCount, kMaxChosen)) return "";
  const int16_t pick = chosen[static_cast<size_t>(i)];
  // A pick made before a later load shrank the list names no sentence.
  if (pick < 0 || pick >= std::min(sentenceCount, kMaxSentences)) return "";
  return sentences[static_cast<size_t>(pick)].data();
}

#include "typing/word_set.h"

#include <algorithm>
#include <cstring>

#include "platform/random.h"
#include "text/cdt.h"
#include "typing/exercise_list.h"

namespace {

WordPool thePool;

}  // namespace

WordPool& TheWordPool() { return thePool; }

WordSet::WordSet() {
  thePool.poolLength = 0;
  thePool.wordCount = 0;
  platform::Random::SeedFromClock();
}

void WordSet::SetSeparators(const char* text) {
  if (text == nullptr || *text == '\0') return;
  CopyField(separators, text);
}

void WordSet::Load(const char* fileName) {
  thePool.poolLength = 0;
  thePool.wordCount = 0;
  sectionEnd.fill(0);
  const SeparatorTable isSeparator = MakeSeparatorTable();
  exercise_list::Read(
      fileName,
      [this](const CDT& directive) {
        ReadDirective(directive);
        return true;
      },
      // Once the pool is full a word line adds nothing, so the rest of a long
      // list only has its directives read.
      [this, &isSeparator](char* line) {
        if (!PoolIsFull()) AddWordsOf(BlankControlCharacters(line, Tabs::kBlank), isSeparator);
        return true;
      });
  // An exercise whose closing directive is missing draws from every word.
  for (int16_t& end : sectionEnd) {
    if (end == 0) end = thePool.wordCount;
  }
}

void WordSet::ReadDirective(const CDT& directive) {
  // The file numbers its exercises 1 to 6; directive n closes exercise n - 1.
  const int16_t n = IntOr(directive.Field(1), 0);
  if (n >= 2 && n <= kExercises + 1) sectionEnd[static_cast<size_t>(n - 2)] = thePool.wordCount;
  if (n >= 1 && n <= kExercises) {
    const auto k = static_cast<size_t>(n - 1);
    // Field texts share one buffer: copy each before reading the next.
    CopyField(text1[k].data(), text1[k].size(), directive.Field(2));
    CopyField(text2[k].data(), text2[k].size(), directive.Field(3));
  }
}

bool WordSet::PoolIsFull() {
  return thePool.wordCount >= WordPool::kMaxWords || thePool.poolLength + 2 > WordPool::kPoolBytes;
}

WordSet::SeparatorTable WordSet::MakeSeparatorTable() const {
  SeparatorTable table{};
  for (const char* c = separators; *c != '\0'; ++c) table[static_cast<unsigned char>(*c)] = true;
  table[0] = true;  // the end of the line ends its last word
  return table;
}

void WordSet::AddWordsOf(const char* line, const SeparatorTable& isSeparator) {
  const char* part = line;
  for (const char* p = line;; ++p) {
    if (!isSeparator[static_cast<unsigned char>(*p)]) continue;
    if (p > part) AddWord(std::string_view(part, static_cast<size_t>(p - part)));
    if (*p == '\0' || PoolIsFull()) return;
    part = p + 1;
  }
}

void WordSet::AddWord(std::string_view word) {
  if (word.empty()) return;  // an empty word would put two blanks in the stream
  const auto length = static_cast<int32_t>(word.size());
  if (thePool.wordCount >= WordPool::kMaxWords) return;
  if (int32_t{thePool.poolLength} + length + 1 > WordPool::kPoolBytes) return;
  WordEntry& entry = thePool.index[static_cast<size_t>(thePool.wordCount)];
  entry.offset = static_cast<uint16_t>(thePool.poolLength);
  entry.length = static_cast<int16_t>(length);
  char* to = thePool.pool.data() + thePool.poolLength;
  std::memcpy(to, word.data(), word.size());
  to[length] = '\0';
  thePool.poolLength = static_cast<int16_t>(thePool.poolLength + length + 1);
  ++thePool.wordCount;
}

int16_t WordSet::WordsOfExercise() const {
  const int16_t k = std::clamp<int16_t>(exercise, 0, kExercises - 1);
  // Never beyond the words held, whatever was written into sectionEnd.
  return std::max<int16_t>(0, std::min(sectionEnd[static_cast<size_t>(k)], thePool.wordCount));
}

const char* WordSet::RandomWord() const {
  const int16_t end = WordsOfExercise();
  if (end <= 0) return "";
  const int32_t i = platform::Random::Draw(end);
  return thePool.pool.data() + thePool.index[static_cast<size_t>(i)].offset;
}

const char* WordSet::Text1(int16_t n) const {
  return n >= 0 && n < kExercises ? text1[static_cast<size_t>(n)].data() : "";
}

const char* WordSet::Text2(int16_t n) const {
  return n >= 0 && n < kExercises ? text2[static_cast<size_t>(n)].data() : "";
}

/*
 * Exercises word lists from the raw file text to the characters a learner is asked to type.
 * Loading a WordSet fills the one shared pool behind TheWordPool and records in sectionEnd how far
 * each exercise reaches; drawing then picks from the pool's start up to that mark. A WordSelector
 * builds on this and hands out the drawn words one character at a time, with blanks between them.
 * Since the pool is shared, constructing or loading another set wipes the words of the first. The
 * last tests hold the real data file to the same limits and to the keys taught so far.
 */
#include "typing/word_selector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/memory_backend.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "student/student.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "text/ascii.h"

namespace {

// Every word held by the pool, in the order read.
std::vector<std::string> PoolWords() {
  const WordPool& pool = TheWordPool();
  std::vector<std::string> words;
  for (int16_t i = 0; i < pool.wordCount; ++i) {
    const WordEntry& entry = pool.index[static_cast<size_t>(i)];
    words.emplace_back(pool.pool.data() + entry.offset, static_cast<size_t>(entry.length));
  }
  return words;
}

// The words that exercise k draws, by drawing often.
std::set<std::string> DrawnWords(WordSet& set, int16_t exercise, int draws = 400) {
  // The list drawn from holds four words, so with even draws the chance that 400 of them miss one
  // is about 4 x 0.75^400, practically zero.
  set.SetExercise(exercise);
  std::set<std::string> seen;
  for (int i = 0; i < draws; ++i) seen.insert(set.RandomWord());
  return seen;
}

std::string Stream(WordSelector& selector, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(selector.NextChar());
  return text;
}

class WordFileTest : public testing::Test {
 protected:
  platform::MemoryBackend mem;
  TempDir dir;

  // A word set over the given file contents, split at blanks as the game does.
  void LoadSet(WordSet& set, const std::string& content) {
    WriteFile("WORD.LST", content);
    // Has to come before Load, which splits the lines into words while reading.
    set.SetSeparators(" ");
    set.Load("WORD.LST");
  }
};

// A literal with its NUL bytes.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
  // N counts the NUL the compiler appends, which is dropped; passing the length keeps the embedded
  // ones that a plain C string would end at.
  return std::string(text, N - 1);
}

struct ReadCase {
  const char* name;
  std::string content;
  std::vector<std::string> words;
  // Entry k is the number of pool words exercise k may draw from, counted from the pool's start,
  // so it includes the words of the exercises before it.
  std::array<int16_t, 6> sectionEnd;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class WordReadTest : public WordFileTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(WordReadTest, WordsAndSections) {
  WordSet set;
  LoadSet(set, GetParam().content);
  EXPECT_EQ(PoolWords(), GetParam().words);
  EXPECT_EQ(set.sectionEnd, GetParam().sectionEnd);
}

// A directive numbered n from 2 to 7 closes entry n - 2 at the current word count; number 1 closes
// nothing, and entries left open take the final count. In WordsBeforeAndAfterTheSecond two words
// come before .Exercise,2, so entry 0 is 2 and the others are 3. In EverySectionClosed the word g
// follows .Exercise,7 and so belongs to no exercise.
const ReadCase kReadCases[] = {
    {"OnlyTheFirstDirective",
     ".EXERCISE,1,Home row,keys\nfad sad\nlad\n",
     {"fad", "sad", "lad"},
     {3, 3, 3, 3, 3, 3}},
    {"WordsBeforeAndAfterTheSecond", "aa bb\n.Exercise,2\ncc\n", {"aa", "bb", "cc"}, {2, 3, 3, 3, 3, 3}},
    {"EverySectionClosed",
     ".Exercise,1\na\n.Exercise,2\nb\n.Exercise,3\nc\n.Exercise,4\nd\n.Exercise,5\ne\n.Exercise,6\nf\n."
     "Exercise,7\ng\n",
     {"a", "b", "c", "d", "e", "f", "g"},
     {1, 2, 3, 4, 5, 6}},
    {"TwoBlanksMakeNoEmptyWord", "ab  cd \n  ef\n", {"ab", "cd", "ef"}, {3, 3, 3, 3, 3, 3}},
    {"CommentsAndEmptyLines", "! not words\n\nab!cd\n!\n", {"ab!cd"}, {1, 1, 1, 1, 1, 1}},
    {"PunctuationStaysInTheWordATabPartsWords",
     "don't\tstop, now.\n",
     {"don't", "stop,", "now."},
     {3, 3, 3, 3, 3, 3}},
    {"NumbersOutsideOneToSevenChangeNothing",
     "a\n.Exercise,0\nb\n.Exercise,8\nc\n.Exercise,-1\nd\n.Exercise,65538\ne\n.Exercise\nf\n",
     {"a", "b", "c", "d", "e", "f"},
     {4, 6, 6, 6, 6, 6}},  // 65538 wraps to 2 in 16 bits
    {"KeywordInAnyCaseAfterAnyDots", "a\n...exercise,2\nb\n", {"a", "b"}, {1, 2, 2, 2, 2, 2}},
    {"OtherDirectivesAreIgnored", "a\n.Title,2\nb\n", {"a", "b"}, {2, 2, 2, 2, 2, 2}},
    {"CarriageReturnsBeforeLineFeeds",
     "ab cd\r\n.Exercise,2\r\nef\r\n",
     {"ab", "cd", "ef"},
     {2, 3, 3, 3, 3, 3}},
    {"BinaryJunkEndsTheLineAtItsNul",
     Bytes("ab\0cd ef\n\xff\x01x\n"),
     {"ab", "\xff", "x"},
     {3, 3, 3, 3, 3, 3}},
    {"NoFinalLineFeed", "ab cd", {"ab", "cd"}, {2, 2, 2, 2, 2, 2}},
    {"EmptyFile", "", {}, {0, 0, 0, 0, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Cases, WordReadTest, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(WordFileTest, ExerciseTextsAreCutAndBounded) {
  WordSet set;
  const std::string longText(60, 'x');
  LoadSet(set, ".Exercise,1,\"Home row\",\" keys\"\n.Exercise,6,six," + longText + "\n.Exercise,7,no,no\n");
  EXPECT_STREQ(set.Text1(0), "Home row");
  EXPECT_STREQ(set.Text2(0), " keys");
  EXPECT_STREQ(set.Text1(5), "six");
  EXPECT_EQ(std::string(set.Text2(5)), longText.substr(0, 39));
  for (int16_t n : {1, 2, 3, 4}) EXPECT_STREQ(set.Text1(n), "") << n;
  // Directive n fills slot n - 1, so the texts of .Exercise,7 would be slot 6. There is none, and
  // an index outside 0 to 5 gives an empty text rather than a read past the array.
  for (int16_t n : {-1, 6, 7, 32767}) {
    EXPECT_STREQ(set.Text1(n), "") << n;
    EXPECT_STREQ(set.Text2(n), "") << n;
  }
}

TEST_F(WordFileTest, AnOverlongLineContinuesAsAFurtherLine) {
  WordSet set;
  LoadSet(set, std::string(300, 'a') + " bc\n");
  // The reader takes at most 255 characters at a time, so the 300-letter word is parted: 255
  // letters make one piece, and the remaining 45 start the next, followed by bc.
  EXPECT_EQ(PoolWords(), (std::vector<std::string>{std::string(255, 'a'), std::string(45, 'a'), "bc"}));
}

TEST_F(WordFileTest, AFullIndexDropsFurtherWords) {
  std::string content;
  // Each word takes three characters with its blank, so the 255-character pieces in which this
  // 4500-character line is read end after 85 whole words and no word is cut in two.
  for (int i = 0; i < 1500; ++i) content += "w" + std::to_string(i % 10) + " ";
  content += "\n.Exercise,2\n";
  for (int i = 0; i < 1000; ++i) content += "v ";
  WordSet set;
  LoadSet(set, content);
  EXPECT_EQ(TheWordPool().wordCount, WordPool::kMaxWords);
  EXPECT_EQ(set.sectionEnd[0], 1500);
  // Of the 1000 further words only 500 fit below the limit of 2000, and the open section ends at
  // the words kept, not at the words read.
  EXPECT_EQ(set.sectionEnd[1], 2000);
  EXPECT_EQ(PoolWords().back(), "v");
}

TEST_F(WordFileTest, AFullPoolDropsWordsThatDoNotFit) {
  // 39 words of 255 bytes take 39 x 256 = 9984 bytes: 16 are left.
  std::string content;
  for (int i = 0; i < 39; ++i) content += std::string(255, 'a') + "\n";
  content += "fifteen-letters sixteen-letters! " + std::string(20, 'b') + " x\n";
  WordSet set;
  LoadSet(set, content);
  const WordPool& pool = TheWordPool();
  EXPECT_EQ(pool.wordCount, 40);
  // fifteen-letters and its NUL take the 16 bytes left exactly: 9984 + 16 = 10000. The later
  // words, x included, then find no room.
  EXPECT_EQ(pool.poolLength, 10000);
  EXPECT_EQ(PoolWords().back(), "fifteen-letters");
  EXPECT_EQ(set.sectionEnd[5], 40);
  // Nothing more fits, not even one letter.
  set.AddWord("x");
  EXPECT_EQ(pool.wordCount, 40);
}

TEST_F(WordFileTest, AfterAWordThatDoesNotFitShorterOnesStillDoAndDirectivesStillCount) {
  // 39 words of 255 bytes take 9984 bytes: 16 are left.
  std::string content = ".Exercise,1,One,1\n";
  for (int i = 0; i < 39; ++i) content += std::string(255, 'a') + "\n";
  content += std::string(20, 'b') + " seven-letters\n.Exercise,2,Two,2\nsix-ab x\n.Exercise,3,Three,3\ny\n";
  // The pool is full by now, so not even the one-letter word in these lines is kept. Loading must
  // still read on to the last directive, whose text is checked below.
  for (int i = 0; i < 3000; ++i) content += "more words on a line that adds none\n";
  content += ".Exercise,4,Four,4\n";
  WordSet set;
  LoadSet(set, content);
  EXPECT_EQ(TheWordPool().poolLength, 10000);
  // seven-letters leaves 2 bytes: six-ab is dropped, x still fits.
  EXPECT_EQ(PoolWords().size(), 41u);
  EXPECT_EQ(PoolWords().back(), "x");
  // Entry 0 closes at 39 long words plus seven-letters, 40 in all; x raises the count to 41 and y
  // finds no byte left, so the later entries stay at 41.
  EXPECT_EQ(set.sectionEnd, (std::array<int16_t, 6>{40, 41, 41, 41, 41, 41}));
  EXPECT_STREQ(set.Text1(1), "Two");
  EXPECT_STREQ(set.Text1(3), "Four");
}

TEST_F(WordFileTest, ExercisesDrawFromTheirOwnSections) {
  WordSet set;
  LoadSet(set, "aa bb\n.Exercise,2\ncc\n.Exercise,3\ndd\n");
  // Exercise k draws from pool positions 0 up to, but not including, sectionEnd[k]: here 2 words
  // for exercise 0 and 3 for exercise 1, so earlier words stay in play.
  EXPECT_EQ(DrawnWords(set, 0), (std::set<std::string>{"aa", "bb"}));
  EXPECT_EQ(DrawnWords(set, 1), (std::set<std::string>{"aa", "bb", "cc"}));
  // No closing directive: every word of the file.
  const std::set<std::string> all = {"aa", "bb", "cc", "dd"};
  for (int16_t k : {2, 5}) EXPECT_EQ(DrawnWords(set, k), all) << k;
  // Outside 0 to 5 the nearest exercise.
  EXPECT_EQ(DrawnWords(set, 6), all);
  EXPECT_EQ(DrawnWords(set, 32767), all);
  EXPECT_EQ(DrawnWords(set, -1), (std::set<std::string>{"aa", "bb"}));
}

TEST_F(WordFileTest, AReloadEmptiesThePool) {
  WordSet set;
  LoadSet(set, "aa bb cc\n");
  LoadSet(set, "dd\n");
  EXPECT_EQ(PoolWords(), std::vector<std::string>{"dd"});
  // Two letters and their NUL; a load that appended instead would give 12.
  EXPECT_EQ(TheWordPool().poolLength, 3);
  // Construction alone empties the shared pool, so the words loaded through the first set are gone
  // too.
  WordSet another;
  EXPECT_EQ(TheWordPool().wordCount, 0);
  EXPECT_STREQ(another.RandomWord(), "");
}

TEST_F(WordFileTest, SeparatorsComeOnlyFromANonEmptyText) {
  WordSet set;
  set.SetSeparators(",;");
  set.SetSeparators("");
  EXPECT_STREQ(set.separators, ",;");
  WriteFile("WORD.LST", "a,b;c d\n");
  set.Load("WORD.LST");
  EXPECT_EQ(PoolWords(), (std::vector<std::string>{"a", "b", "c d"}));
  set.SetSeparators(std::string(50, '-').c_str());
  EXPECT_EQ(std::strlen(set.separators), 39u);
}

TEST_F(WordFileTest, AMissingFileIsReportedAndLeavesNoWords) {
  WordSet set;
  LoadSet(set, "stale words\n");
  platform::TheScreen().SetAttribute(0x1E);
  mem.QueueKey(platform::kKeyF1);  // a whole extended key is taken
  set.Load("NOWORDS.LST");
  EXPECT_EQ(platform::TheScreen().RowText(25).rfind("Could not open [NOWORDS.LST]", 0), 0u);
  EXPECT_EQ(platform::TheScreen().At(1, 25).attr, 0x1E);
  EXPECT_EQ(mem.PendingKeyBytes(), 0u);
  EXPECT_EQ(mem.starvedReads, 0);
  EXPECT_EQ(TheWordPool().wordCount, 0);
  EXPECT_EQ(set.sectionEnd, (std::array<int16_t, 6>{}));
  EXPECT_STREQ(set.RandomWord(), "");
}

// The selector over a file in a fresh folder, with no student record.
class WordSelectorTest : public WordFileTest {
 protected:
  // Must run before a WordSelector is constructed, because the constructor loads WORD.LST; without
  // the file it shows the error and waits for a key.
  void Write(const std::string& content) { WriteFile("WORD.LST", content); }
};

TEST_F(WordSelectorTest, StreamIsWordBlankWord) {
  // With a single word in the file each random draw gives the same word, so the stream can be
  // predicted exactly.
  Write("abc\n");
  WordSelector selector;
  EXPECT_EQ(selector.Exercise(), 0);
  std::string text;
  std::string inWord;
  for (int i = 0; i < 9; ++i) {
    text += static_cast<char>(selector.NextChar());
    inWord += static_cast<char>('0' + selector.inWord);
  }
  EXPECT_EQ(text, "abc abc a");
  // Cleared by the call that returns a word's last letter; set again by the
  // blank that draws the next word.
  EXPECT_EQ(inWord, "110111011");
}

TEST_F(WordSelectorTest, AOneLetterWordClearsInWordAtOnce) {
  Write("x\n");
  WordSelector selector;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(selector.NextChar(), 'x');
    EXPECT_EQ(selector.inWord, 0);
    EXPECT_EQ(selector.blankPending, 1);
    EXPECT_EQ(selector.NextChar(), ' ');
    EXPECT_EQ(selector.inWord, 1);
  }
}

TEST_F(WordSelectorTest, BreakWordAndRestartStartANewWordWithoutABlank) {
  Write("abc\n");
  WordSelector selector;
  EXPECT_EQ(Stream(selector, 2), "ab");
  EXPECT_EQ(selector.BreakWord(), 1);
  EXPECT_EQ(Stream(selector, 4), "abc ");
  // At the end of a word, with its blank pending.
  EXPECT_EQ(Stream(selector, 3), "abc");
  selector.BreakWord();
  EXPECT_EQ(Stream(selector, 1), "a");
  EXPECT_EQ(Stream(selector, 2), "bc");
  selector.Restart();
  EXPECT_EQ(selector.inWord, 0);
  EXPECT_EQ(Stream(selector, 4), "abc ");
}

TEST_F(WordSelectorTest, ExerciseSteps) {
  Write("abc\n");
  WordSelector selector;
  // Leaves a blank pending; the letter a that follows shows that PreviousExercise restarted the
  // stream even though the number stayed at 0.
  EXPECT_EQ(Stream(selector, 3), "abc");
  selector.PreviousExercise();  // stays at 0, but restarts the stream
  EXPECT_EQ(selector.Exercise(), 0);
  EXPECT_EQ(Stream(selector, 1), "a");
  for (int16_t n = 1; n <= 6; ++n) {
    EXPECT_EQ(selector.IsFinished(), 0) << n;
    selector.NextExercise();
    EXPECT_EQ(selector.Exercise(), n);
  }
  EXPECT_EQ(selector.IsFinished(), 1);
  selector.PreviousExercise();
  EXPECT_EQ(selector.Exercise(), 5);
  EXPECT_EQ(selector.IsFinished(), 0);
  // The six steps forward left the word set at 0; PreviousExercise restarts the stream and thereby
  // hands it the new number.
  EXPECT_EQ(selector.wordSet.exercise, 5);
  // An edited record's huge number stays finished instead of wrapping.
  selector.exercise = 32767;
  // Adding one in 16 bits would give -32768, which is below 6 and would make the exercise
  // unfinished again.
  selector.NextExercise();
  EXPECT_EQ(selector.Exercise(), 32767);
  EXPECT_EQ(selector.IsFinished(), 1);
}

TEST_F(WordSelectorTest, TheWordSetFollowsAtTheNextRestart) {
  Write("aa\n.Exercise,2\nbb\n");
  WordSelector selector;
  selector.NextExercise();
  // NextExercise changes only the selector's own number. Words keep coming from the old exercise
  // until Restart passes the number on, so a caller needs both calls.
  EXPECT_EQ(selector.wordSet.exercise, 0);
  selector.Restart();
  EXPECT_EQ(selector.wordSet.exercise, 1);
}

TEST_F(WordSelectorTest, ExerciseTextsFollowTheExercise) {
  Write(".EXERCISE,1,Home row,keys\nfad sad\nlad\n");
  WordSelector selector;
  EXPECT_STREQ(selector.CurrentText1(), "Home row");
  EXPECT_STREQ(selector.CurrentText2(), "keys");
  for (int16_t n = 1; n <= 6; ++n) {
    selector.NextExercise();
    EXPECT_STREQ(selector.CurrentText1(), "") << n;
    EXPECT_STREQ(selector.CurrentText2(), "") << n;
  }
  EXPECT_STREQ(selector.ExerciseText1(0), "Home row");
  EXPECT_STREQ(selector.ExerciseText1(-1), "");
}

TEST_F(WordSelectorTest, WithoutAFileTheStreamIsAllBlanks) {
  WordSelector selector;
  EXPECT_EQ(platform::TheScreen().RowText(25).rfind("Could not open [WORD.LST]", 0), 0u);
  EXPECT_EQ(mem.starvedReads, 1);  // it waited for a key
  EXPECT_EQ(Stream(selector, 20), std::string(20, ' '));
  EXPECT_STREQ(selector.CurrentText1(), "");
  EXPECT_EQ(selector.BreakWord(), 1);
  EXPECT_EQ(selector.NextChar(), ' ');
}

TEST_F(WordSelectorTest, CharactersAboveAsciiComeAsTheirByte) {
  Write("\xe9t\xe9\n");
  WordSelector selector;
  // A plain char holding 0xE9 is negative where char is signed, so widening it directly would give
  // -23 instead of 233.
  EXPECT_EQ(selector.NextChar(), 0xE9);
  EXPECT_EQ(selector.NextChar(), 't');
  EXPECT_EQ(selector.NextChar(), 0xE9);
}

TEST_F(WordSelectorTest, ModeRepeatsAndCountsAreItsOwn) {
  Write("abc\n");
  WordSelector selector;
  // Eight characters are two rounds of abc and a blank, so the stream stands at the start of a
  // word and the second sample below must match.
  const std::string stream = Stream(selector, 8);
  selector.mode = kModeHard;
  selector.repeats = 1;
  EXPECT_STREQ(selector.ModeName(), "Hard practise");
  // WordSelector has a mode of its own that hides the one in its base Selector; writing
  // selector.mode leaves the base's value alone.
  EXPECT_EQ(selector.Selector::mode, kModeRandom);
  EXPECT_STREQ(selector.Selector::ModeName(), "Random");
  EXPECT_EQ(selector.OptionsLabel(), "   (   repeats) ");
  selector.marker = 1;  // the base part's flag: not the selector's own
  EXPECT_EQ(selector.OptionsLabel(), "   (   repeats) ");
  selector.repeats = 0;
  EXPECT_EQ(selector.OptionsLabel(), "   (no repeats) ");
  selector.mode = 3;
  EXPECT_STREQ(selector.ModeName(), "<unknown>");
  selector.mode = kModeEasy;
  EXPECT_STREQ(selector.ModeName(), "Easy practise");

  // Counting keeps a clean-stroke run and touches no per-key count nor keys.
  for (int i = 0; i < 12; ++i) selector.CountKey();
  EXPECT_EQ(selector.run, 12);
  selector.CountError();
  EXPECT_EQ(selector.run, 0);
  EXPECT_EQ(selector.keysInPlay, 0);
  EXPECT_EQ(std::count(selector.hits.begin(), selector.hits.end(), 0), Selector::kCountSlots);
  EXPECT_EQ(std::count(selector.misses.begin(), selector.misses.end(), 0), Selector::kCountSlots);
  // The stream does not depend on any of it.
  EXPECT_EQ(Stream(selector, 8), stream);
}

TEST_F(WordSelectorTest, StartsAtTheStudentsStoredExercise) {
  Write(".Exercise,1,one\na\n.Exercise,2,two\nb\n.Exercise,3,three\nc\n");
  // The selector gets no argument and picks up the student that exists when it is constructed, so
  // the record must be filled in first.
  Student student;
  student.Level = 1;
  student.Difficulty = 2;
  student.levelSettings[1][2].exercise = 2;
  WordSelector selector;
  EXPECT_EQ(selector.Exercise(), 2);
  EXPECT_EQ(selector.wordSet.exercise, 2);
  EXPECT_STREQ(selector.CurrentText1(), "three");
  std::set<char> letters;
  for (int i = 0; i < 200; ++i) letters.insert(static_cast<char>(selector.NextChar()));
  EXPECT_EQ(letters, (std::set<char>{'a', 'b', 'c', ' '}));
}

TEST_F(WordSelectorTest, AStoredExerciseOfSixOrMoreIsFinished) {
  Write(".Exercise,1,one\na\n.Exercise,2,two\nb\n");
  Student student;
  student.Level = 1;
  student.levelSettings[1][student.Difficulty].exercise = 9;
  WordSelector selector;
  EXPECT_EQ(selector.IsFinished(), 1);
  EXPECT_STREQ(selector.CurrentText1(), "");
  std::set<char> letters;
  for (int i = 0; i < 200; ++i) letters.insert(static_cast<char>(selector.NextChar()));
  // A finished number can still be drawn from: the word set takes 9 as its last exercise, 5, which
  // spans the whole file.
  EXPECT_EQ(letters, (std::set<char>{'a', 'b', ' '}));
}

// The shipped word list, as the game reads it.
class ShippedWordListTest : public testing::Test {
 protected:
  platform::MemoryBackend mem;
  const std::string path = std::string(TAVRION_SOURCE_DIR) + "/data/WORD.LST";
};

TEST_F(ShippedWordListTest, IsPlainAsciiInShortLines) {
  // Binary mode keeps carriage returns, which the character check below then rejects.
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A longer line would be read in pieces and could cut a word in two.
    EXPECT_LE(line.size(), 255u) << "line " << number;
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }))
        << "line " << number;
    EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing blank on line " << number;
  }
}

// Every edition shows these titles, the one-hand ones too: a title that
// names a hand is wrong in at least one of them.
TEST_F(ShippedWordListTest, TitlesNameNoHand) {
  WordSet set;
  set.Load(path.c_str());
  ASSERT_EQ(mem.starvedReads, 0) << "could not open " << path;
  for (int16_t k = 0; k < WordSet::kExercises; ++k) {
    std::string title = std::string(set.Text1(k)) + set.Text2(k);
    std::transform(title.begin(), title.end(), title.begin(), [](char c) { return AsciiLower(c); });
    EXPECT_EQ(title.find("hand"), std::string::npos) << "exercise " << k + 1 << ": " << title;
  }
}

TEST_F(ShippedWordListTest, LoadsSixGrowingExercisesWithTheirKeys) {
  WordSet set;
  set.SetSeparators(" ");
  set.Load(path.c_str());
  ASSERT_EQ(mem.starvedReads, 0) << "could not open " << path;
  const WordPool& pool = TheWordPool();
  // Nothing was dropped for want of room.
  EXPECT_LT(pool.wordCount, WordPool::kMaxWords);
  // A word and its NUL take at most 256 bytes, so with more than that free no word can have been
  // turned away.
  EXPECT_LT(pool.poolLength, WordPool::kPoolBytes - 256);
  EXPECT_EQ(set.sectionEnd[5], pool.wordCount);

  const std::vector<std::string> words = PoolWords();
  std::string keys;
  int16_t start = 0;
  for (int16_t k = 0; k < WordSet::kExercises; ++k) {
    SCOPED_TRACE("exercise " + std::to_string(k + 1));
    EXPECT_GT(set.sectionEnd[static_cast<size_t>(k)], start) << "adds no words";
    EXPECT_GT(std::strlen(set.Text1(k)), 0u);
    EXPECT_GT(std::strlen(set.Text2(k)), 0u);
    // Not cut: the texts fit their fields.
    EXPECT_LT(std::strlen(set.Text1(k)), WordSet::kTextSize - 1);
    EXPECT_LT(std::strlen(set.Text2(k)), WordSet::kTextSize - 1);
    // The score board shows the joined texts in 41 columns.
    EXPECT_LE(std::strlen(set.Text1(k)) + std::strlen(set.Text2(k)), 41u);
    // Each exercise adds the keys of the next lesson of the two-hand course;
    // the last one also the apostrophe and the double quote.
    keys += TwoHandCourse.LessonKeyGroups[static_cast<size_t>(k)];
    if (k == WordSet::kExercises - 1) keys += "'\"";
    // Checks just the words this exercise adds; the earlier ones already passed with fewer keys,
    // and keys only grows.
    for (int16_t i = start; i < set.sectionEnd[static_cast<size_t>(k)]; ++i) {
      const std::string& word = words[static_cast<size_t>(i)];
      EXPECT_EQ(word.find_first_not_of(keys), std::string::npos) << word << " uses a key not yet taught";
    }
    start = set.sectionEnd[static_cast<size_t>(k)];
  }
}

}  // namespace

/*
 * Checks how SentenceSelector reads a file of numbered sections, keeps the sentences of one
 * section and draws random picks from them. The fixture's selector is built before any file
 * exists; tests then write SENTENCE.LST and load it into that same object, so what one load leaves
 * behind is visible to the next. Loading fills the held sentences, colour and texts, while picking
 * is a separate step that must be repeated after LoadFile but is part of LoadExercise. The last
 * test runs the same path over the shipped list and checks its contents as well.
 */
#include "typing/sentence_selector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/memory_backend.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "student/student.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

// Reads the fixed buffers directly, so each entry below sentenceCount must end in a NUL. Order and
// duplicates are kept for exact comparison.
std::vector<std::string> Held(const SentenceSelector& s) {
  std::vector<std::string> held;
  for (int16_t i = 0; i < s.sentenceCount; ++i) held.emplace_back(s.sentences[static_cast<size_t>(i)].data());
  return held;
}

// Goes through Sentence(), so a pick that no longer names a held sentence appears as an empty
// string instead of being left out.
std::vector<std::string> Picked(const SentenceSelector& s) {
  std::vector<std::string> picked;
  for (int16_t i = 0; i < s.chosenCount; ++i) picked.emplace_back(s.Sentence(i));
  return picked;
}

// Sections numbered as given, each with two sentences naming it, a colour
// and texts that name it too.
std::string Sections(const std::vector<int>& numbers) {
  // A line starting with '!' is skipped by the reader; it must not turn up as a loose sentence
  // before the first directive.
  std::string text = "! sentences\n";
  for (int n : numbers) {
    const std::string s = std::to_string(n);
    // The number fills both the section and the colour field, so the colour alone tells which
    // section was held. For 2 this writes ".Exercise,2,2,First 2,Second 2".
    text += ".Exercise," + s + "," + s + ",First " + s + ",Second " + s + "\n";
    text += "Sentence " + s + "a.\nSentence " + s + "b.\n\n";
  }
  return text;
}

class SentenceSelectorTest : public testing::Test {
 protected:
  platform::MemoryBackend mem;
  TempDir dir;

  // A selector wanting 4, built without SENTENCE.LST (so holding nothing),
  // then loading the given file contents.
  SentenceSelector& Load(const std::string& content, int16_t n) {
    // The file is overwritten but the selector is not rebuilt. A second Load in one test therefore
    // starts from the sentences, picks and colour of the first.
    WriteFile("SENTENCE.LST", content);
    selector.LoadFile("SENTENCE.LST", n);
    return selector;
  }

  // Must stay declared after mem and dir: the constructor already tries to open the file, writes
  // its message to the screen and waits for a key, so the backend and the empty folder have to
  // exist by then.
  SentenceSelector selector{4};
};

TEST_F(SentenceSelectorTest, ANewSelectorWithoutAFileHoldsNothing) {
  EXPECT_EQ(platform::TheScreen().RowText(25).rfind("Could not open [SENTENCE.LST]", 0), 0u);
  EXPECT_EQ(mem.starvedReads, 1);  // it waited for a key
  EXPECT_EQ(selector.sentenceCount, 0);
  EXPECT_EQ(selector.chosenCount, 0);
  EXPECT_EQ(selector.highest, 0);
  EXPECT_EQ(selector.colour, 7);
  EXPECT_STREQ(selector.text1, "");
  EXPECT_STREQ(selector.fileName, "SENTENCE.LST");
  EXPECT_STREQ(selector.Sentence(0), "");
  EXPECT_EQ(selector.IsPastEnd(), 0);  // exercise 0 is not above 0
  // The file is still missing, yet the exercise number moves to 1 while highest stays 0. That is
  // enough to end the lesson, so a missing file cannot keep the level going forever.
  selector.LoadExercise(1);
  EXPECT_EQ(selector.IsPastEnd(), 1);
  EXPECT_EQ(selector.IsLessonComplete(), 1);
}

// One load and its expected outcome. The expected highest is the first section number above the
// one asked for, or the last number in the file if there is none: asking for 3 of 1 to 6 gives 4,
// asking for 7 gives 6.
struct LoadCase {
  std::vector<int> sections;
  int16_t asked;
  int16_t heldSection;  // 0: nothing held
  int16_t highest;
  int16_t pastEnd;
};

// GoogleTest finds this by argument type and uses it to describe a failing case, in place of a
// dump of the struct's bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << "load " << c.asked << " of " << c.sections.size() << " sections";
}

class SentenceLoadTest : public SentenceSelectorTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(SentenceLoadTest, HoldsTheLastSectionAtOrBelowTheOneAskedFor) {
  const LoadCase& c = GetParam();
  SentenceSelector& s = Load(Sections(c.sections), c.asked);
  // The number asked for is kept as it is, even when it is negative or lies beyond the last
  // section; IsPastEnd depends on that.
  EXPECT_EQ(s.exercise, c.asked);
  EXPECT_EQ(s.highest, c.highest);
  EXPECT_EQ(s.IsPastEnd(), c.pastEnd);
  // With nothing held, colour and text must still have the values of a new selector, and there is
  // no section number to build expected sentences from.
  if (c.heldSection == 0) {
    EXPECT_EQ(s.sentenceCount, 0);
    EXPECT_EQ(s.colour, 7);
    EXPECT_STREQ(s.text1, "");
    return;
  }
  const std::string n = std::to_string(c.heldSection);
  EXPECT_EQ(Held(s), (std::vector<std::string>{"Sentence " + n + "a.", "Sentence " + n + "b."}));
  EXPECT_EQ(s.colour, c.heldSection);
  EXPECT_EQ(s.text1, "First " + n);
  EXPECT_EQ(s.text2, "Second " + n);
}

// With sections 1, 2 and 4 and 3 asked for, section 2 is held because 4 is too high. Section 4
// still sets highest, and 3 is not above 4, so the lesson goes on.
INSTANTIATE_TEST_SUITE_P(Cases, SentenceLoadTest,
                         testing::Values(LoadCase{{1, 2, 3, 4, 5, 6}, 3, 3, 4, 0},
                                         LoadCase{{1, 2, 3, 4, 5, 6}, 6, 6, 6, 0},
                                         LoadCase{{1, 2, 3, 4, 5, 6}, 7, 6, 6, 1},
                                         LoadCase{{1, 2, 3, 4, 5, 6}, 1, 1, 2, 0},
                                         LoadCase{{1, 2, 4}, 3, 2, 4, 0},  // a missing number
                                         LoadCase{{1, 2, 3}, 0, 0, 1, 0},  // nothing read
                                         LoadCase{{1, 2, 3}, -5, 0, 1, 0}, LoadCase{{}, 1, 0, 0, 1}));

TEST_F(SentenceSelectorTest, ExerciseColourField) {
  struct Case {
    const char* field;
    int16_t colour;
  };
  // The order of the cases matters because they share one selector: the empty field follows colour
  // 11 and "purple" follows 14, so both must set 7 anew and not keep the previous colour. "0" is a
  // valid number and differs from an unknown name.
  for (const Case& c : {Case{"lightcyan", 11}, Case{"", 7}, Case{"12", 12}, Case{"WHITE", 15},
                        Case{"Yellow", 14}, Case{"purple", 7}, Case{"0", 0}}) {
    Load(std::string(".Exercise,1,") + c.field + ",a,b\nOne.\n", 1);
    EXPECT_EQ(selector.colour, c.colour) << "\"" << c.field << "\"";
  }
  // An empty number reads as 1.
  Load(".Exercise,,RED,a,b\nOne.\n", 1);
  EXPECT_EQ(selector.colour, 4);
  EXPECT_EQ(selector.highest, 1);
}

TEST_F(SentenceSelectorTest, LinesAndTextsAreCut) {
  const std::string longText(100, 't');
  const std::string sentence160(160, 's');
  // A line longer than 255 characters goes on as a further line.
  const std::string line300 = std::string(255, 'x') + std::string(45, 'y');
  // The lower-case keyword must work too. The second text is quoted, and its quotes have to go
  // before the cut to 79 characters, or the result would start with a quote.
  Load(".exercise,1,1," + longText + ",\"" + longText + "\"\n" + sentence160 + "\n" + line300 + "\n", 1);
  EXPECT_EQ(std::string(selector.text1), longText.substr(0, 79));
  EXPECT_EQ(std::string(selector.text2), longText.substr(0, 79));
  // The 300-character line is first split into pieces of 255 and 45, then each piece is cut to
  // 149. Characters 150 to 255 are lost, and they do not move on to the next sentence.
  EXPECT_EQ(Held(selector), (std::vector<std::string>{sentence160.substr(0, 149), std::string(149, 'x'),
                                                      std::string(45, 'y')}));
}

TEST_F(SentenceSelectorTest, SentencesAreStoredUnchangedSaveTheLineEndAndUntypableCharacters) {
  // A tab or another control character has no key in level 3: it is a blank.
  // Blanks that would lead a sentence are dropped: no key types them there.
  Load(
      ".Exercise,1\r\n  Two blanks led, one trails. \r\n!not this\r\nTab\there, \"quoted\", "
      "(marks)\x1b\x7f\r\n",
      1);
  // Commas and quotes have no special meaning in a sentence line. The two control characters at
  // the end become two blanks, which stay because only leading blanks are dropped.
  EXPECT_EQ(Held(selector),
            (std::vector<std::string>{"Two blanks led, one trails. ", "Tab here, \"quoted\", (marks)  "}));
}

// Whatever a line starts with, a held sentence starts with a character a
// key types; a line that gives nothing to type is no sentence.
TEST_F(SentenceSelectorTest, EverySentenceStartsWithATypeableCharacter) {
  struct Case {
    const char* name;
    std::string lines;
    std::vector<std::string> held;
  };
  // The split falls right after the 255th x, so the second piece begins with three blanks.
  // Dropping blanks only at the start of a file line would miss these.
  const std::string overlong = std::string(255, 'x') + "   piece two.";
  for (const Case& c : {
           Case{"a blank before the sentence", " The gate.\n", {"The gate."}},
           Case{"tabs and control characters before it", "\t\x01\t The gate.\n", {"The gate."}},
           Case{"blanks alone", "   \n\t\t\nThe gate.\n \x1b \n", {"The gate."}},
           Case{"the second piece of an overlong line",
                overlong + "\n",
                {std::string(149, 'x'), "piece two."}},
           Case{"only empty and blank lines", "\n\n   \n\t\n", {}},
       }) {
    // The accepted directive empties the list, so sentences of the previous case cannot help this
    // one pass, not even in the case that holds nothing.
    Load(".Exercise,1,RED,a,b\n" + c.lines, 1);
    EXPECT_EQ(Held(selector), c.held) << c.name;
    selector.ChooseSentences();
    for (int16_t i = 0; i < selector.chosenCount; ++i) {
      // Without the cast, bytes above 127 would be negative where char is signed and would fail
      // the comparison. An empty pick gives 0 here and fails, as it should.
      const auto first = static_cast<unsigned char>(selector.Sentence(i)[0]);
      EXPECT_GT(first, ' ') << c.name;
    }
    EXPECT_EQ(selector.chosenCount, c.held.empty() ? 0 : 4) << c.name;
  }
}

TEST_F(SentenceSelectorTest, BinaryJunkIsBounded) {
  std::string junk = ".Exercise,1\n";
  // 37 is odd, so every run of 256 steps produces each byte value once. The 2000 bytes thus
  // contain NULs, line ends and control characters several times over, and "Last." must still be
  // read after them.
  for (int i = 0; i < 2000; ++i) junk += static_cast<char>((i * 37) % 256);
  junk += "\nLast.\n";
  Load(junk, 1);
  ASSERT_GT(selector.sentenceCount, 0);
  for (int16_t i = 0; i < selector.sentenceCount; ++i) {
    EXPECT_LT(std::strlen(selector.sentences[static_cast<size_t>(i)].data()),
              SentenceSelector::kSentenceSize);
  }
  EXPECT_EQ(Held(selector).back(), "Last.");
}

TEST_F(SentenceSelectorTest, AtMost200SentencesAreHeld) {
  std::string content = ".Exercise,1\n";
  // The list keeps the first 200 and ignores the rest, so the last one held is number 199 and not
  // 249.
  for (int i = 0; i < 250; ++i) content += "Sentence " + std::to_string(i) + ".\n";
  Load(content, 1);
  EXPECT_EQ(selector.sentenceCount, SentenceSelector::kMaxSentences);
  EXPECT_EQ(Held(selector).back(), "Sentence 199.");
}

TEST_F(SentenceSelectorTest, SentencesBeforeTheFirstDirectiveJoinTheListHeld) {
  Load(Sections({1, 2}), 1);
  // A load does not empty the list by itself; the start of an accepted section does. Section 5 is
  // above 1, so it only raises highest, and the loose lines are added to the two sentences from
  // the first load.
  Load("Loose one.\nLoose two.\n.Exercise,5\nFive.\n", 1);
  EXPECT_EQ(Held(selector),
            (std::vector<std::string>{"Sentence 1a.", "Sentence 1b.", "Loose one.", "Loose two."}));
  EXPECT_EQ(selector.highest, 5);
  EXPECT_EQ(selector.colour, 1);  // the section held keeps its colour
}

TEST_F(SentenceSelectorTest, AMissingFileChangesNothingButTheNumberAndName) {
  Load(Sections({1, 2, 3}), 2);
  selector.ChooseSentences();
  const std::vector<std::string> picked = Picked(selector);
  // The error message waits for a key. Queuing one lets the test show, by the empty queue below,
  // that the wait really read it.
  mem.QueueKey('x');
  selector.LoadFile("GONE.LST", 3);
  EXPECT_EQ(platform::TheScreen().RowText(25).rfind("Could not open [GONE.LST]", 0), 0u);
  EXPECT_EQ(mem.PendingKeyBytes(), 0u);
  EXPECT_EQ(selector.exercise, 3);
  EXPECT_STREQ(selector.fileName, "GONE.LST");
  // Still from the first load, which met section 3 while looking for 2. Exercise 3 is therefore
  // not past the end.
  EXPECT_EQ(selector.highest, 3);
  EXPECT_EQ(selector.IsPastEnd(), 0);
  EXPECT_EQ(Held(selector), (std::vector<std::string>{"Sentence 2a.", "Sentence 2b."}));
  EXPECT_EQ(selector.colour, 2);
  EXPECT_STREQ(selector.text1, "First 2");
  EXPECT_EQ(Picked(selector), picked);
}

TEST_F(SentenceSelectorTest, FourOfFourArePickedOnceEach) {
  Load(".Exercise,1\nA.\nB.\nC.\nD.\n", 1);
  std::set<std::vector<std::string>> orders;
  for (uint16_t seed = 0; seed < 200; ++seed) {
    platform::Random::Seed(seed);
    selector.ChooseSentences();
    std::vector<std::string> picked = Picked(selector);
    ASSERT_EQ(picked.size(), 4u);
    // Stored before the sort below, which would turn every order into the same one. Four sentences
    // have 24 possible orders, and the 200 fixed seeds must reach more than half of them.
    orders.insert(picked);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<std::string>{"A.", "B.", "C.", "D."})) << "seed " << seed;
  }
  EXPECT_GT(orders.size(), 12u);  // in a random order
}

TEST_F(SentenceSelectorTest, FewerSentencesThanWantedRepeat) {
  Load(".Exercise,1\nA.\nB.\n", 1);
  for (uint16_t seed = 0; seed < 50; ++seed) {
    platform::Random::Seed(seed);
    selector.ChooseSentences();
    std::vector<std::string> picked = Picked(selector);
    ASSERT_EQ(picked.size(), 4u);
    // Both counts together must make 4, so no pick may be empty once the two different sentences
    // are used up.
    EXPECT_EQ(std::count(picked.begin(), picked.end(), "A.") + std::count(picked.begin(), picked.end(), "B."),
              4);
    // The first two differ; the other two can only repeat.
    EXPECT_NE(picked[0], picked[1]);
  }
}

TEST_F(SentenceSelectorTest, PicksByIndexAndWanted) {
  std::string content = ".Exercise,1\n";
  for (int i = 0; i < 30; ++i) content += "S" + std::to_string(i) + "\n";
  Load(content, 1);
  selector.ChooseSentences();
  EXPECT_EQ(selector.chosenCount, 4);
  EXPECT_STREQ(selector.Sentence(4), "");
  EXPECT_STREQ(selector.Sentence(-1), "");
  EXPECT_STRNE(selector.Sentence(3), "");
  struct Case {
    int16_t wanted;
    int16_t picked;
  };
  // At most 10 are picked whatever is wanted, and a negative number counts as 0. With 30 sentences
  // to draw from, no pick needs to repeat.
  for (const Case& c : {Case{12, 10}, Case{10, 10}, Case{1, 1}, Case{0, 0}, Case{-3, 0}}) {
    selector.wanted = c.wanted;
    selector.ChooseSentences();
    EXPECT_EQ(selector.chosenCount, c.picked) << c.wanted;
    std::vector<std::string> picked = Picked(selector);
    EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()).size(), picked.size()) << "all differ";
  }
  // Nothing to pick from.
  selector.wanted = 4;
  // The accepted section has no sentences but still clears the 30 held before. Choosing from an
  // empty list must end with no picks.
  Load(".Exercise,1\n", 1);
  selector.ChooseSentences();
  EXPECT_EQ(selector.chosenCount, 0);
  EXPECT_STREQ(selector.Sentence(0), "");
}

TEST_F(SentenceSelectorTest, APickLeftOverFromALargerListNamesNoSentence) {
  std::string content = ".Exercise,1\n";
  for (int i = 0; i < 30; ++i) content += "S" + std::to_string(i) + "\n";
  content += ".Exercise,2\nOnly.\n";
  Load(content, 1);
  selector.ChooseSentences();
  // The picks were drawn from 30 sentences and now only one is held. A pick may fall on that one
  // or on nothing, but must not show text left in the old buffers.
  selector.LoadFile("SENTENCE.LST", 2);  // without choosing again
  for (int16_t i = 0; i < selector.chosenCount; ++i) {
    const std::string text = selector.Sentence(i);
    EXPECT_TRUE(text.empty() || text == "Only.") << text;
  }
}

TEST_F(SentenceSelectorTest, LoadExerciseKeepsTheFileAndChoosesAgain) {
  Load(Sections({1, 2, 3}), 1);
  // Unlike LoadFile, this draws new picks. The section has two sentences, so four picks include
  // repeats.
  selector.LoadExercise(2);
  EXPECT_STREQ(selector.fileName, "SENTENCE.LST");
  EXPECT_EQ(selector.exercise, 2);
  EXPECT_EQ(selector.chosenCount, 4);
  for (const std::string& s : Picked(selector)) EXPECT_EQ(s.rfind("Sentence 2", 0), 0u) << s;
}

TEST_F(SentenceSelectorTest, TheConstructorLoadsTheStudentsStoredExercise) {
  WriteFile("SENTENCE.LST", Sections({1, 2, 3}));
  // The student is not passed to the selector, which takes the exercise from the settings for the
  // current level and difficulty. Record and file must both be ready before the constructor runs.
  Student student;
  student.Level = 2;
  student.Difficulty = 1;
  student.levelSettings[2][1].exercise = 2;
  SentenceSelector s(4);
  EXPECT_EQ(s.exercise, 2);
  EXPECT_EQ(s.highest, 3);
  EXPECT_EQ(s.wanted, 4);
  EXPECT_EQ(s.chosenCount, 4);
  EXPECT_STREQ(s.text1, "First 2");
  for (const std::string& text : Picked(s)) EXPECT_EQ(text.rfind("Sentence 2", 0), 0u) << text;
  // The base part serves the level's counting and labels.
  EXPECT_STREQ(s.ModeName(), "Random");
  s.CountKey();
  EXPECT_EQ(s.run, 1);
  s.StepBack();
  EXPECT_EQ(s.keysInPlay, 2);
}

TEST_F(SentenceSelectorTest, TheDefaultExerciseZeroReadsNothing) {
  WriteFile("SENTENCE.LST", Sections({1, 2}));
  SentenceSelector s(4);
  EXPECT_EQ(s.exercise, 0);
  // Section 1 is already above 0, so it sets highest and nothing is held. The lesson does not
  // count as finished, which lets the level go on to exercise 1.
  EXPECT_EQ(s.highest, 1);
  EXPECT_EQ(s.sentenceCount, 0);
  EXPECT_EQ(s.chosenCount, 0);
  EXPECT_EQ(s.IsPastEnd(), 0);
  // Level 3 then asks for the next one.
  s.LoadExercise(static_cast<int16_t>(s.exercise + 1));
  EXPECT_EQ(s.chosenCount, 4);
  EXPECT_STREQ(s.text1, "First 1");
}

// The shipped sentences, as level 3 walks through them.
TEST(ShippedSentenceListTest, SixExercisesOfGoodSentences) {
  platform::MemoryBackend mem;
  TempDir dir;
  const std::string path = std::string(TAVRION_SOURCE_DIR) + "/data/SENTENCE.LST";
  // Opened as binary so that a carriage return is not removed on the way and fails the
  // printable-character check.
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::string line;
  while (std::getline(in, line)) {
    EXPECT_LE(line.size(), 149u) << line;
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c <= 0x7E; })) << line;
    // Calling back() or front() on an empty string is undefined, so blank separator lines must
    // leave the loop here.
    if (line.empty()) continue;
    EXPECT_NE(line.back(), ' ') << "trailing blank: " << line;
    EXPECT_NE(line.front(), ' ') << "leading blank: " << line;
  }

  SentenceSelector s(4);  // no file in the test's folder: holds nothing
  // No section is numbered 0 or less, so anything held now would be a stray line above the first
  // directive. The call also stores the path that LoadExercise reads from below.
  s.LoadFile(path.c_str(), 0);
  EXPECT_EQ(s.sentenceCount, 0) << "sentences before the first exercise";
  std::set<int16_t> colours;
  for (int16_t n = 1; n <= 6; ++n) {
    SCOPED_TRACE("exercise " + std::to_string(n));
    s.LoadExercise(n);
    EXPECT_EQ(s.IsPastEnd(), 0);
    EXPECT_GE(s.sentenceCount, 12);
    EXPECT_EQ(s.chosenCount, 4);
    EXPECT_GT(std::strlen(s.text1), 0u);
    EXPECT_GT(std::strlen(s.text2), 0u);
    // The score board shows the joined texts in 41 columns.
    EXPECT_LE(std::strlen(s.text1) + std::strlen(s.text2), 41u);
    EXPECT_TRUE(s.colour > 0 && s.colour < 16) << s.colour;
    colours.insert(s.colour);
    for (const std::string& sentence : Held(s)) {
      EXPECT_TRUE(std::isupper(static_cast<unsigned char>(sentence.front())) || sentence.front() == '"')
          << sentence;
      // find() returns npos when the last character is not one of the four allowed endings.
      EXPECT_NE(std::string(".?!\"").find(sentence.back()), std::string::npos) << sentence;
    }
    const std::vector<std::string> held = Held(s);
    EXPECT_EQ(std::set<std::string>(held.begin(), held.end()).size(), held.size()) << "repeated sentence";
  }
  EXPECT_EQ(colours.size(), 6u);
  s.LoadExercise(7);
  EXPECT_EQ(s.highest, 6);
  EXPECT_EQ(s.IsPastEnd(), 1);
}

}  // namespace

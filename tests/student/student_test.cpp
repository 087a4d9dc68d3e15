/*
 * Checks how a student record is read from its text file, held in memory and written back. Most
 * tests put a few directive lines in a file, load it into a Student, and compare single fields or
 * the whole FileText() with what is expected. Levels, difficulties and exercises count from 1 in
 * the file and from 0 in memory, so expected values are one less than the numbers in the lines.
 * Destroying a Student also saves it, so a test can write a file without calling Save().
 */
#include "student/student.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"
#include "text/cdt.h"

namespace {

// Holds the complete text of a record on its defaults, so one comparison shows a change in any
// written field. The line ".SetLevel,1,3,C,20,120,1" is levelSettings[0][2] with exercise 0. The
// heading says STUDENT.DAT whatever file was loaded, so the text also serves for T.DAT and
// NONE.DAT.
const char* const kDefaultFile =
    "! STUDENT.DAT\n"
    ".StudentName,\n"
    ".MaxLevel,1\n"
    ".Level,1\n"
    ".Difficulty,1\n"
    "\n"
    ".SetLevel,1,1,A,5,120,1\n"
    ".SetLevel,1,2,B,10,120,1\n"
    ".SetLevel,1,3,C,20,120,1\n"
    ".SetLevel,2,1,A,10,300,1\n"
    ".SetLevel,2,2,B,20,300,1\n"
    ".SetLevel,2,3,C,30,300,1\n"
    ".SetLevel,3,1,A,10,300,1\n"
    ".SetLevel,3,2,B,20,300,1\n"
    ".SetLevel,3,3,C,30,300,1\n"
    ".SetLevel,4,1,A,0,0,1\n"
    ".SetLevel,4,2,B,0,0,1\n"
    ".SetLevel,4,3,C,0,0,1\n"
    ".SetStory,STORY.TXT,0,0,STORY.SCR\n";

class StudentTest : public testing::Test {
 protected:
  // The record as it would load a file with just these lines.
  static std::string LoadedFrom(Student& student, const std::string& lines) {
    WriteFile("T.DAT", lines);
    // Load puts every field back to its default before it reads, so calls in one test do not build
    // on each other.
    student.Load("T", ".DAT");
    return student.FileText();
  }

  // A test's Student is a local of the test body, so its saving destructor runs before this member
  // is destroyed.
  TempDir dir;
};

TEST_F(StudentTest, NoFileGivesDefaultsAndWritesDefaultFile) {
  {
    // The inner block ends the record's life before the checks below it, which need Current()
    // cleared and the file written.
    Student student;
    EXPECT_EQ(Student::Current(), &student);
    EXPECT_STREQ(student.fileName, "STUDENT.DAT");
    EXPECT_STREQ(student.StudentName, "");
    EXPECT_EQ(student.Level, 0);
    EXPECT_EQ(student.MaxLevel, 0);
    EXPECT_EQ(student.Difficulty, 0);
    EXPECT_STREQ(student.storyFile, "STORY.TXT");
    EXPECT_STREQ(student.storyScreen, "STORY.SCR");
    EXPECT_EQ(student.storyTop, 0);
    EXPECT_EQ(student.storyCursor, 0);
    EXPECT_STREQ(student.levelSettings[0][2].setName, "C");
    EXPECT_EQ(student.levelSettings[0][2].speedTarget, 20);
    EXPECT_EQ(student.levelSettings[0][2].lessonLength, 120);
    EXPECT_EQ(student.levelSettings[2][1].speedTarget, 20);
    EXPECT_EQ(student.levelSettings[3][0].lessonLength, 0);
    EXPECT_EQ(student.FileText(), kDefaultFile);
    // Neither the constructor nor FileText() creates the file; it first appears when the record is
    // destroyed.
    EXPECT_FALSE(std::ifstream("STUDENT.DAT").good());
  }
  EXPECT_EQ(Student::Current(), nullptr);
  // Destroying the record saved it.
  EXPECT_EQ(ReadFile("STUDENT.DAT"), kDefaultFile);
}

TEST_F(StudentTest, EmptyFileGivesDefaults) {
  Student student;
  EXPECT_EQ(LoadedFrom(student, ""), kDefaultFile);
}

TEST_F(StudentTest, ReadsKeysInAnyCase) {
  Student student;
  // A doubled dot and blanks around a key or value are accepted: "..maxlevel , 4" gives MaxLevel
  // 3. Had the indented ".Level,4" or the dotless "Level,4" counted, Level would end as 3 and not
  // 2.
  LoadedFrom(student,
             "! comment\n"
             ".difficulty,2\n"
             ".LeVeL,3\n"
             "..maxlevel , 4\n"
             "  .Level,4\n"  // not a directive: it does not begin with a dot
             ".sEtLeVeL,2,3,XY,25,200,5\n"
             ".setstory,MY.TXT,123,456,MY.SCR\n"
             ".studentname,  Ann Lee  \n"
             ".Unknown,5\n"
             "Level,4\n");
  EXPECT_EQ(student.Difficulty, 1);
  EXPECT_EQ(student.Level, 2);
  EXPECT_EQ(student.MaxLevel, 3);
  const LevelSettings& entry = student.levelSettings[1][2];
  EXPECT_STREQ(entry.setName, "XY");
  EXPECT_EQ(entry.speedTarget, 25);
  EXPECT_EQ(entry.lessonLength, 200);
  EXPECT_EQ(entry.exercise, 4);
  EXPECT_STREQ(student.storyFile, "MY.TXT");
  EXPECT_EQ(student.storyTop, 123);
  EXPECT_EQ(student.storyCursor, 456);
  EXPECT_STREQ(student.storyScreen, "MY.SCR");
  EXPECT_STREQ(student.StudentName, "Ann Lee");
  // The level is the first index and the difficulty the second: Level 2 and Difficulty 1 choose
  // [2][1].
  EXPECT_EQ(student.CurrentSettings(), &student.levelSettings[2][1]);
}

TEST_F(StudentTest, LeftOutFieldsTakeTheirDefaults) {
  Student student;
  // The first directives set values other than the defaults, so the bare keys after them are seen
  // to reset each one.
  LoadedFrom(student,
             ".Difficulty,3\n.Level,3\n.MaxLevel,3\n.StudentName,Ann\n"
             ".Difficulty\n.Level\n.MaxLevel\n.StudentName\n"
             ".SetLevel,2,3\n"
             ".SetStory\n");
  EXPECT_EQ(student.Difficulty, 0);
  EXPECT_EQ(student.Level, 0);
  EXPECT_EQ(student.MaxLevel, 0);
  EXPECT_STREQ(student.StudentName, "");
  const LevelSettings& entry = student.levelSettings[1][2];
  // A short .SetLevel line has defaults of its own. This entry does not go back to the C, 30, 300
  // style of values in the default table but gets an empty name, 10 and 60.
  EXPECT_STREQ(entry.setName, "");
  EXPECT_EQ(entry.speedTarget, 10);
  EXPECT_EQ(entry.lessonLength, 60);
  EXPECT_EQ(entry.exercise, 0);
  EXPECT_STREQ(student.storyFile, "");
  EXPECT_STREQ(student.storyScreen, "");
  EXPECT_EQ(student.storyTop, 0);
  EXPECT_EQ(student.storyCursor, 0);
  // Only that entry changed.
  EXPECT_STREQ(student.levelSettings[1][1].setName, "B");
  EXPECT_EQ(student.levelSettings[1][1].speedTarget, 20);
}

TEST_F(StudentTest, OutOfRangeLinesChangeNothing) {
  Student student;
  // A value that is present but bad leaves the field alone, unlike a missing one, which resets it.
  // The wrapped cases are still refused: 65537 becomes level 1, but difficulty 4 does not exist,
  // and 65540 becomes difficulty 4, one past the last.
  const std::vector<std::string> lines = {
      ".Difficulty,7",
      ".Difficulty,0",
      ".Difficulty,-1",
      ".Difficulty,x",
      ".Level,5",
      ".Level,0",
      ".Level,-32768",
      ".SetLevel,5,1,X,1,1,1",
      ".SetLevel,0,1,X",
      ".SetLevel,1,4,X,1,1,1",
      ".SetLevel,1,0,X,1,1,1",
      ".SetLevel,65537,4,X",
      ".SetLevel,x,1,X,1",
      ".Difficulty,65540",
  };
  for (const std::string& line : lines) {
    EXPECT_EQ(LoadedFrom(student, line + "\n"), kDefaultFile) << line;
  }
  // The numbers are 16-bit: 65538 wraps to 2.
  LoadedFrom(student, ".Difficulty,65538\n.SetLevel,65537,65539,Q\n");
  EXPECT_EQ(student.Difficulty, 1);
  // 65537 and 65539 wrap to 1 and 3, which is entry [0][2].
  EXPECT_STREQ(student.levelSettings[0][2].setName, "Q");
}

TEST_F(StudentTest, LaterLinesWin) {
  Student student;
  LoadedFrom(student, ".Level,2\n.StudentName,A\n.Level,4\n.Level,9\n.StudentName,B\n");
  // The last valid line wins: 9 is refused, so the 4 before it stands and is held as 3.
  EXPECT_EQ(student.Level, 3);
  EXPECT_STREQ(student.StudentName, "B");
}

TEST_F(StudentTest, LoadResetsEarlierChanges) {
  Student student;
  student.Difficulty = 2;
  CopyField(student.StudentName, "Old");
  student.levelSettings[0][0].speedTarget = 99;
  // No NONE.DAT exists here, so this shows that the reset does not depend on finding a file.
  student.Load("NONE", ".DAT");
  EXPECT_STREQ(student.fileName, "NONE.DAT");
  EXPECT_EQ(student.FileText(), kDefaultFile);
}

TEST_F(StudentTest, ExerciseWrapsIn16Bits) {
  Student student;
  LoadedFrom(student, ".SetLevel,1,1,A,5,120,-32768\n");
  // The exercise is not held to a range: -32768 less 1 wraps to 32767, and a 0 in the file becomes
  // -1 below.
  EXPECT_EQ(student.levelSettings[0][0].exercise, 32767);
  LoadedFrom(student, ".SetLevel,1,1,A,5,120,0\n");
  EXPECT_EQ(student.levelSettings[0][0].exercise, -1);
  // Written back 1-based, it loads the same again.
  for (int16_t value : {int16_t{-1}, int16_t{32767}, int16_t{-32768}, int16_t{4}}) {
    // Adding 1 on writing and taking it off on reading cancel out in 16 bits, so both ends of the
    // range survive: 32767 goes out as a number that reads as -32768, and less 1 that is 32767
    // again.
    student.levelSettings[0][0].exercise = value;
    ASSERT_TRUE(student.Save());
    student.Load("T", ".DAT");
    EXPECT_EQ(student.levelSettings[0][0].exercise, value);
  }
}

// An edited or damaged MaxLevel must not lock the levels for good: it is held
// to the levels there are.
TEST_F(StudentTest, MaxLevelIsHeldToTheLevelsThereAre) {
  struct Case {
    const char* line;
    int16_t maxLevel;
  };
  Student student;
  // Here a value out of range is moved to the nearest limit, while .Level and .Difficulty ignore
  // such a line. The limit must be applied before narrowing to 16 bits: 99999 would wrap to a
  // negative number and give 0 instead of 4. The highest value, 4, is one more than the last level
  // index.
  for (Case c : {Case{".MaxLevel,0\n", 0},
                 {".MaxLevel,-3\n", 0},
                 {".MaxLevel,-32768\n", 0},
                 {".MaxLevel,3\n", 2},
                 {".MaxLevel,5\n", 4},
                 {".MaxLevel,6\n", 4},
                 {".MaxLevel,99999\n", 4},
                 {".MaxLevel,99999999999999\n", 4}}) {
    LoadedFrom(student, c.line);
    EXPECT_EQ(student.MaxLevel, c.maxLevel) << c.line;
  }
  for (int16_t value : {int16_t{0}, int16_t{1}, int16_t{4}}) {
    student.MaxLevel = value;
    ASSERT_TRUE(student.Save());
    student.Load("T", ".DAT");
    EXPECT_EQ(student.MaxLevel, value);
  }
}

TEST_F(StudentTest, RoundTripKeepsEverything) {
  Student student;
  student.Load("KIM", ".DAT");
  CopyField(student.StudentName, "Ann Lee");
  student.Level = 3;
  student.MaxLevel = 4;
  student.Difficulty = 2;
  for (int level = 0; level < Student::kLevels; ++level) {
    for (int difficulty = 0; difficulty < Student::kDifficulties; ++difficulty) {
      LevelSettings& entry = student.levelSettings[level][difficulty];
      // Each entry gets a name of its own, from "0" to "32", so entries stored under swapped
      // indexes would show. Two characters fit the three that setName can hold.
      CopyField(entry.setName, std::to_string(level * 10 + difficulty).c_str());
      // Speeds from 0 down to -5 and lengths from 32767 downwards show that these fields are kept
      // as they are, with no limits applied.
      entry.speedTarget = static_cast<int16_t>(-level - difficulty);
      entry.lessonLength = static_cast<int16_t>(32767 - level);
      entry.exercise = static_cast<int16_t>(level + difficulty);
    }
  }
  // Places beyond line 327 of a story need more than 16 bits.
  student.storyTop = 40000;
  student.storyCursor = INT32_MAX;
  ASSERT_TRUE(student.Save());
  std::string written = student.FileText();
  EXPECT_EQ(ReadFile("KIM.DAT"), written);
  EXPECT_EQ(written.substr(0, 14), "! STUDENT.DAT\n");
  EXPECT_NE(written.find("\n.SetStory,STORY.TXT,40000,2147483647,STORY.SCR\n"), std::string::npos);

  // Clears the values in memory, so that what is compared next must have come from the file.
  student.SetDefaults();
  student.Load("KIM", ".DAT");
  EXPECT_EQ(student.FileText(), written);
  EXPECT_EQ(student.storyTop, 40000);
  EXPECT_EQ(student.storyCursor, INT32_MAX);
  EXPECT_STREQ(student.levelSettings[3][2].setName, "32");

  // Story places are not limited on loading either: the lowest 32-bit value and a negative cursor
  // come back unchanged.
  student.storyTop = INT32_MIN;
  student.storyCursor = -1;
  ASSERT_TRUE(student.Save());
  student.Load("KIM", ".DAT");
  EXPECT_EQ(student.storyTop, INT32_MIN);
  EXPECT_EQ(student.storyCursor, -1);
}

TEST_F(StudentTest, AwkwardTextsRoundTrip) {
  Student student;
  // These texts hold what the line format could misread: commas, opening and closing quotes or
  // brackets, outer blanks, a tab and a carriage return.
  const std::vector<std::string> names = {
      "Smith, Ann", "\"Ann\"", "'Ann",     "[Ann]", "<Ann", "{Ann}",
      "(Ann",       "  Ann  ", "a,\"'<[{", "\t",    "x)",   "Ann\r",
  };
  for (const std::string& name : names) {
    student.Load("T", ".DAT");
    // A carriage return ends a line: only the name, written with escapes,
    // can hold one (no file name comes from anywhere with one).
    const std::string fileText = name.find('\r') == std::string::npos ? name : "Ann";
    CopyField(student.StudentName, name.c_str());
    CopyField(student.storyFile, fileText.c_str());
    CopyField(student.storyScreen, fileText.c_str());
    CopyField(student.levelSettings[1][1].setName, name.c_str());
    // Taken after the copy because setName keeps only three characters: "Smith, Ann" is held as
    // "Smi", and that is what must come back.
    std::string setName = student.levelSettings[1][1].setName;
    ASSERT_TRUE(student.Save());
    student.Load("T", ".DAT");
    EXPECT_EQ(student.StudentName, name);
    EXPECT_EQ(student.storyFile, fileText);
    EXPECT_EQ(student.storyScreen, fileText);
    EXPECT_EQ(student.levelSettings[1][1].setName, setName);
    // Checks the numbers that follow the texts: a comma that split a text in two would push the
    // later fields out of place.
    EXPECT_EQ(student.storyTop, 0) << name;
    EXPECT_EQ(student.levelSettings[1][1].exercise, 0) << name;
  }
}

TEST_F(StudentTest, LineFeedInTextCannotAddLines) {
  Student student;
  student.Load("T", ".DAT");
  CopyField(student.StudentName, "Eve\n.Level,4");
  CopyField(student.storyFile, "S\n.Level,3");
  ASSERT_TRUE(student.Save());
  EXPECT_EQ(ReadFile("T.DAT").find("\n.Level,4"), std::string::npos);
  student.Load("T", ".DAT");
  EXPECT_STREQ(student.StudentName, "Eve\n.Level,4");  // a -N name reads back as given
  // The story file name has no escaped form, so it ends at the line feed, whereas the student name
  // keeps its own.
  EXPECT_STREQ(student.storyFile, "S");
  // Still 0, so neither embedded .Level line was read as a directive.
  EXPECT_EQ(student.Level, 0);
}

// Every name the name box takes (and any -N name) reads back exactly; the
// names the quoted field can hold are written as they always were.
TEST_F(StudentTest, EveryNameReadsBackAsTyped) {
  Student student;
  // Passes a name through FileText() and a load, without Save(). The record keeps the loaded name
  // afterwards, so a caller can look at FileText() to see which form was written.
  const auto readBack = [&](const std::string& name) {
    student.SetDefaults();
    CopyField(student.StudentName, name.c_str());
    WriteFile("T.DAT", student.FileText());
    student.Load("T", ".DAT");
    return std::string(student.StudentName);
  };
  const std::string pieces = "\"'<>[]{}(), %a";
  std::vector<std::string> names = {"(Bob) x",  "[Ann] B", "\"Al\" & 'Bo'",     "a,\"'>]})",
                                    "100%",     "%41",     "  Ann  ",           "\tTab\x7f",
                                    "\x01\x1f", "caf\xe9", std::string(79, '%')};
  for (char a : pieces) {
    for (char b : pieces) {
      // Tries all 14 x 14 x 14 = 2744 three-character names, so each special character comes
      // first, in the middle and last, next to each of the others.
      for (char c : pieces) names.push_back({a, b, c});
    }
  }
  for (const std::string& name : names) EXPECT_EQ(readBack(name), name) << student.FileText();

  // The longest name the field holds. If every character needs a three-character escape, the line
  // is 17 + 79 x 3 = 254 characters, which still fits in the 255 read as one line.
  const std::string worst(79, '\x01');
  EXPECT_EQ(readBack(worst), worst);
  // Plain names stay bare, and a comma or outer blanks bring double quotes. A name that starts
  // with a bracket but could not be read back from a bracketed field goes under .StudentNameText,
  // where "%" becomes %25 and a final blank %20. In the quoted form "%" is left as it is.
  for (const auto& [name, line] : std::vector<std::pair<std::string, std::string>>{
           {"Robin", ".StudentName,Robin\n"},
           {"Smith, Ann", ".StudentName,\"Smith, Ann\"\n"},
           {"(Ann", ".StudentName,((Ann)\n"},
           {" 5% ", ".StudentName,\" 5% \"\n"},
           {"(Bob) x", ".StudentNameText,(Bob) x\n"},
           {"(5%) ", ".StudentNameText,(5%25)%20\n"},
       }) {
    readBack(name);
    // The line feeds at both ends make this match a whole line, not part of a longer one.
    EXPECT_NE(student.FileText().find("\n" + line), std::string::npos) << student.FileText();
  }
}

TEST_F(StudentTest, OldFilesKeepTheirMeaning) {
  Student student;
  LoadedFrom(student, ".StudentName,(Bob) x\n");
  // Under the old key the brackets act as quotes and the rest is dropped, which is why the same
  // name is now written under the other key.
  EXPECT_STREQ(student.StudentName, "Bob");
  LoadedFrom(student, ".StudentName,\"Smith, Ann\"\n.StudentNameText\n");
  // A bare .StudentNameText counts as a later name line with an empty value, so it clears the name
  // before it.
  EXPECT_STREQ(student.StudentName, "");
  LoadedFrom(student, ".studentnametext,%28x%zz%2\n");
  // Only a "%" followed by two hex digits is decoded: %28 gives "(", while "%zz" and the cut-off
  // "%2" stay as text.
  EXPECT_STREQ(student.StudentName, "(x%zz%2");
}

TEST_F(StudentTest, LongTextsAreCut) {
  Student student;
  std::string longName(100, 'n');
  LoadedFrom(student, ".StudentName," + longName + "\n.SetLevel,1,1,ABCDEF\n.SetStory," + longName + ",1,2," +
                          longName + "\n");
  EXPECT_EQ(std::string(student.StudentName), std::string(79, 'n'));
  EXPECT_EQ(std::string(student.storyFile), std::string(79, 'n'));
  EXPECT_EQ(std::string(student.storyScreen), std::string(79, 'n'));
  EXPECT_STREQ(student.levelSettings[0][0].setName, "ABC");

  // A file name is never cut: a cut name could lead to another file. One
  // that does not fit leaves the record on its defaults with no file.
  WriteFile(std::string(75, 'f') + ".DAT", ".StudentName,Fits\n");
  WriteFile(std::string(76, 'f') + ".D", ".StudentName,Cut\n");
  // 75 characters and the extension make 79, the longest name that fits; 76 make 80 and are
  // refused.
  student.Load(std::string(75, 'f').c_str(), ".DAT");
  EXPECT_EQ(std::string(student.fileName), std::string(75, 'f') + ".DAT");
  EXPECT_STREQ(student.StudentName, "Fits");
  student.Load(std::string(76, 'f').c_str(), ".DAT");
  EXPECT_STREQ(student.fileName, "");
  EXPECT_STREQ(student.StudentName, "");
  EXPECT_FALSE(student.Save());
  EXPECT_EQ(ReadFile(std::string(76, 'f') + ".D"), ".StudentName,Cut\n");
}

TEST_F(StudentTest, OverlongLineIsReadInPieces) {
  Student student;
  // A 300-character name line: the first 255 characters are one line, the
  // rest another, which is ignored as it does not begin with a dot.
  LoadedFrom(student, ".StudentName," + std::string(287, 'x') + "\n.Level,2\n");
  EXPECT_EQ(std::string(student.StudentName), std::string(79, 'x'));
  EXPECT_EQ(student.Level, 1);
  // A piece that begins with a dot is a directive of its own.
  LoadedFrom(student, "!" + std::string(254, ' ') + ".Level,3\n");
  // The "!" and 254 blanks fill the first 255-character piece exactly, so ".Level,3" opens the
  // next piece and is not part of the comment.
  EXPECT_EQ(student.Level, 2);
}

TEST_F(StudentTest, CrLfFile) {
  Student student;
  LoadedFrom(student, ".StudentName,Ann\r\n.Level,2\r\n.SetStory,S.TXT,1,2,S.SCR\r\n");
  EXPECT_STREQ(student.StudentName, "Ann");
  EXPECT_EQ(student.Level, 1);
  // The last field on a line is where a carriage return left in place would show.
  EXPECT_STREQ(student.storyScreen, "S.SCR");
}

TEST_F(StudentTest, BinaryFileIsBounded) {
  Student student;
  std::string bytes;
  // A fixed formula gives the same mixed bytes on each run, beginning 0, 37, 74.
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37 + i / 7) & 0xFF);
  // The length 16 is spelled out (13 for the key and comma, then 3 bytes) because the zero byte
  // would otherwise end the string early.
  bytes += std::string(".StudentName,\0\xFF\x01", 16) + "\n.Level,\xFF\n";
  LoadedFrom(student, bytes);
  EXPECT_LT(std::string(student.StudentName).size(), 80u);
  EXPECT_LT(std::string(student.storyFile).size(), 80u);
  EXPECT_TRUE(student.Level >= 0 && student.Level < Student::kLevels);
  EXPECT_TRUE(student.Difficulty >= 0 && student.Difficulty < Student::kDifficulties);
  ASSERT_TRUE(student.Save());
  // Whatever was salvaged must be stable: loading the saved text and writing it out again gives
  // the same text.
  std::string once = student.FileText();
  student.Load("T", ".DAT");
  EXPECT_EQ(student.FileText(), once);
}

TEST_F(StudentTest, FileNameMatchesWithoutRegardToCase) {
  WriteFile("kim.dat", ".StudentName,Kim\n");
  Student student;
  student.Load("KIM", ".DAT");
  EXPECT_STREQ(student.StudentName, "Kim");
  student.Level = 1;
  ASSERT_TRUE(student.Save());
  // The existing file is the one rewritten.
  EXPECT_NE(ReadFile("kim.dat").find("\n.Level,2\n"), std::string::npos);
  // No second file may appear under the spelling that was asked for. This check relies on a file
  // system that tells upper from lower case.
  EXPECT_FALSE(std::ifstream("KIM.DAT").good());
}

TEST_F(StudentTest, UnwritableTargetFailsAndKeepsOldFile) {
  Student student;
  student.Load("missing/STUDENT", ".DAT");
  EXPECT_FALSE(student.Save());

  // A folder that bears the file's name must make the save fail and must still be a folder
  // afterwards.
  ASSERT_EQ(mkdir("DIR.DAT", 0755), 0);
  student.Load("DIR", ".DAT");
  EXPECT_FALSE(student.Save());
  struct stat st {};
  ASSERT_EQ(stat("DIR.DAT", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));

  // A write that cannot finish (the file-size limit holds for root too)
  // leaves the old file as it was.
  const std::string old = ".StudentName,Old\n";
  WriteFile("OLD.DAT", old);
  student.Load("OLD", ".DAT");
  CopyField(student.StudentName, "New");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered, so the process may raise it again afterwards.
  small.rlim_cur = 16;
  // By default this signal ends the process; ignored, it lets the write fail with an error that
  // Save() can report.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only after the limit and the handler are restored, since both
  // hold for the whole process, including the save in the destructor.
  bool saved_ok = student.Save();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(ReadFile("OLD.DAT"), old);
  student.Load("OLD", ".DAT");
  EXPECT_STREQ(student.StudentName, "Old");
}

TEST_F(StudentTest, DifficultyNamesAndSettings) {
  Student student;
  struct Case {
    int16_t difficulty;
    const char* name;
    int16_t colour;
  };
  // A difficulty outside 0 to 2 gives an empty name and colour 7, not a read past the table.
  for (const Case& c : {Case{0, "BEGINNER", 11}, Case{1, "ADVANCED", 14}, Case{2, "EXPERT", 13},
                        Case{3, "", 7}, Case{-1, "", 7}}) {
    student.Difficulty = c.difficulty;
    EXPECT_STREQ(student.DifficultyName(), c.name);
    EXPECT_EQ(student.DifficultyColour(), c.colour);
  }
  student.Difficulty = 2;
  student.Level = 3;
  EXPECT_EQ(student.CurrentSettings(), &student.levelSettings[3][2]);
  // Level 4 is one past the last. MaxLevel may hold that value, but as a Level it has no settings.
  student.Level = 4;
  EXPECT_EQ(student.CurrentSettings(), nullptr);
  student.Level = -1;
  EXPECT_EQ(student.CurrentSettings(), nullptr);
  // The level is made valid again, so the null below can only come from the difficulty.
  student.Level = 0;
  student.Difficulty = 3;
  EXPECT_EQ(student.CurrentSettings(), nullptr);
}

}  // namespace

/*
 * Feeds argument lists to the command line parser and compares the student record and the printed
 * text with what each switch should leave. The fixture keeps a fresh Student and collects the
 * messages in a string; Apply lays out an argv and runs ApplyArguments on it, and the tests then
 * read the record back. Switches act from left to right on the state the earlier ones left, so
 * many cases turn on their order. Number parsing, the file name check and the usage text are also
 * called directly, and calls that end the program run as death tests that expect exit code 3.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "student/student.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

class CommandLine : public testing::Test {
 protected:
  // ApplyArguments is handed no record, yet the tests look for its effects in this Student, so it
  // has to exist before the first Apply.
  void SetUp() override {
    student_ = std::make_unique<Student>();
    SetCommandLineOutput(&out_);
  }
  void TearDown() override {
    // Unhooked because out_ dies with the fixture while the output setting outlives it.
    SetCommandLineOutput(nullptr);
    student_.reset();
  }
  // Takes the strings by value: argv needs writable char pointers, and these copies stay alive
  // until ApplyArguments returns. The program name fills argv[0], so the first switch is argv[1].
  void Apply(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("tavrion")};
    for (auto& a : args) argv.push_back(a.data());
    ApplyArguments(static_cast<int>(argv.size()), argv.data());
  }
  Student& S() { return *student_; }
  // Both indexes count from 0, so Entry(0, 2) is the first level at difficulty C.
  LevelSettings& Entry(int level, int difficulty) { return S().levelSettings[level][difficulty]; }

  TempDir dir_;
  std::string out_;
  std::unique_ptr<Student> student_;
};

TEST_F(CommandLine, NoArgumentsLeaveTheRecord) {
  Apply({});
  EXPECT_EQ(S().Difficulty, 0);
  EXPECT_EQ(Entry(0, 0).lessonLength, 120);
  EXPECT_EQ(out_, "");
}

// The cases share one record, so their order matters. "-DBX" moves the difficulty from 2 back to
// 1, since only the letter right after D counts; "-Dx" and "-D" name no known letter and expect
// the 1 that it left.
TEST_F(CommandLine, DifficultySwitch) {
  struct Case {
    const char* arg;
    int16_t difficulty;
  };
  for (Case c : {Case{"-DA", 0}, {"-db", 1}, {"/Dc", 2}, {"-DBX", 1}, {"-Dx", 1}, {"-D", 1}}) {
    Apply({c.arg});
    EXPECT_EQ(S().Difficulty, c.difficulty) << c.arg;
  }
}

// Leading blanks and a sign are accepted, reading stops at the first other character, and no
// digits give 0. Larger values keep their low 16 bits: 65597 - 65536 = 61, and 32768 turns into
// -32768.
TEST_F(CommandLine, NumbersAreSixteenBit) {
  struct Case {
    const char* text;
    int16_t value;
  };
  for (Case c : {Case{"60", 60},
                 {"  42x", 42},
                 {"-3", -3},
                 {"+7", 7},
                 {"", 0},
                 {"x", 0},
                 {"65536", 0},
                 {"65597", 61},
                 {"32768", -32768},
                 {"99999999999999999999", static_cast<int16_t>(0xFFFF)}}) {
    EXPECT_EQ(SwitchNumber(c.text), c.value) << c.text;
  }
  // 99999999999999999999 mod 65536 = 65535
}

// -L and -T write to the entry of the difficulty in force when they are read. After -DC that is
// entry 2; with -L90 ahead of -DC it is still entry 0, and entry 2 keeps its 120 seconds.
TEST_F(CommandLine, LessonAndTargetFollowTheCurrentEntry) {
  Apply({"-DC", "-L90", "-T33"});
  EXPECT_EQ(Entry(0, 2).lessonLength, 90);
  EXPECT_EQ(Entry(0, 2).speedTarget, 33);
  EXPECT_EQ(Entry(0, 0).lessonLength, 120);

  // Brings back difficulty 0 and the default lengths. Without it entry 2 would still hold the 90
  // from the first half and the last check would fail.
  student_->SetDefaults();
  Apply({"-L90", "-DC"});
  EXPECT_EQ(Entry(0, 0).lessonLength, 90);
  EXPECT_EQ(Entry(0, 2).lessonLength, 120);
}

// The lone "-L" has an empty number and so sets 0. The "60" and "b" carry no switch mark and are
// listed as parameters, counted from 0 among themselves and not by their place in argv.
TEST_F(CommandLine, BlankAfterTheLetterMakesTwoArguments) {
  Apply({"-L", "60", "b"});
  EXPECT_EQ(Entry(0, 0).lessonLength, 0);
  EXPECT_EQ(out_, "Parameter 0 is [60]\nParameter 1 is [b]\n");
}

TEST_F(CommandLine, NameSwitch) {
  Apply({"-NJOHN"});
  EXPECT_STREQ(S().StudentName, "JOHN");
  Apply({"-N"});
  EXPECT_STREQ(S().StudentName, "");
  Apply({"-N" + std::string(100, 'k')});
  EXPECT_EQ(std::string(S().StudentName), std::string(79, 'k'));
}

// Typed into a UTF-8 shell, a name takes the screen's characters as keys
// typed into the name box do; what the screen lacks is dropped.
TEST_F(CommandLine, NameSwitchTakesUtf8AsTheKeysDo) {
  struct Case {
    std::string argument;
    std::string name;
  };
  // The expected bytes are code page 437, where é is 0x82. Some literals are split because a hex
  // escape runs on over every hex digit after it: unsplit, the "be" of "berg" would join \x96. In
  // the broken UTF-8 case the stray bytes go but the B between them stays.
  for (const Case& c : {
           Case{"-NJos\xC3\xA9", "Jos\x82"},  // é
           {"-N\xC3\x85sa \xC3\x96"
            "berg",
            "\x8F"
            "sa \x99"
            "berg"},                        // Å, Ö
           {"-NAnn\xE2\x82\xAC!", "Ann!"},  // € has no screen byte
           {"-NA\xE2\x98\xBA"
            "B",
            "AB"},                // ☺ lives on a control byte
           {"-NA\tB\x7F", "AB"},  // control characters
           {"-NA\xC3"
            "B\xA9\xFF",
            "AB"},                // broken UTF-8
           {"-NA\xC0\xA9", "A"},  // overlong form
           {"-N" + std::string(40, '\xC3') + "", ""},
       }) {
    Apply({c.argument});
    EXPECT_EQ(std::string(S().StudentName), c.name) << c.argument;
  }
  // The cut to the field's 79 characters counts screen characters.
  std::string many;
  // Each é is two bytes, 200 in all. A cut at 79 bytes would leave only 39 whole characters, so
  // the cut has to come after the conversion.
  for (int i = 0; i < 100; ++i) many += "\xC3\xA9";
  Apply({"-N" + many});
  EXPECT_EQ(std::string(S().StudentName), std::string(79, '\x82'));
}

// Loading a file replaces what earlier switches set, so -DB is lost, while the -DA after the
// second load holds. The file counts difficulties from 1 and the record from 0: 3 is read as 2.
TEST_F(CommandLine, StudentFileSwitchReplacesTheRecord) {
  {
    // The inner block closes the stream, so the text is on disk before Apply reads it.
    std::ofstream f("CLASS.DAT");
    f << ".StudentName,Kim\n.Difficulty,3\n";
  }
  Apply({"-DB", "-SCLASS"});
  EXPECT_STREQ(S().fileName, "CLASS.DAT");
  EXPECT_STREQ(S().StudentName, "Kim");
  EXPECT_EQ(S().Difficulty, 2);

  Apply({"-SCLASS", "-DA"});
  EXPECT_EQ(S().Difficulty, 0);
}

// With ".DAT" the name must fit the record's 79 characters uncut: a cut name
// would read and write another file.
TEST(StudentFileName, OnlyANameThatFitsUncutIsTaken) {
  // 75 characters and the four of ".DAT" make exactly 79; one more n makes 80 and is refused. The
  // long -N, -L and plain arguments show that only -S is measured.
  const std::string fits(75, 'n');
  struct Case {
    std::string argument;
    bool refused;
  };
  for (const Case& c : {Case{"-S" + fits, false},
                        {"/s" + fits, false},
                        {"-S", false},
                        {"-S" + fits + "n", true},
                        {"/s" + fits + "n", true},
                        {"-S" + std::string(300, 'n'), true},
                        {"-N" + fits + "nnnn", false},
                        {"-L" + fits + "nnnn", false},
                        {fits + "nnnnnn", false}}) {
    const std::string message = UnfitFileNameMessage(c.argument.c_str());
    EXPECT_EQ(!message.empty(), c.refused) << c.argument;
    if (c.refused) {
      EXPECT_NE(message.find(c.argument.substr(2) + ".DAT is too long"), std::string::npos) << message;
      EXPECT_NE(message.find("at most 79 characters"), std::string::npos) << message;
    }
  }
}

TEST(StudentFileName, ARefusedNameEndsTheProgramBeforeAnyFileIsTouched) {
  TempDir dir;
  // The first 79 characters of the joined name name this file.
  const std::string name(77, 'k');
  // The joined name has 77 + 4 = 81 characters, and cut to 79 it would end in ".D". This file
  // therefore stands where a cut name would land, and its text must survive.
  WriteFile(name + ".D", "the student's own\n");
  std::vector<std::string> args = {"tavrion", "-DB", "-S" + name, "-NAnn"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // The call runs in a child process, but files it touched would show in this folder, which is why
  // the checks below can be made from here. The pattern is matched against the child's error
  // output.
  EXPECT_EXIT(RefuseUnfitFileNames(static_cast<int>(argv.size()), argv.data()), testing::ExitedWithCode(3),
              "tavrion: the student file name k+\\.DAT is too long");
  EXPECT_EQ(ReadFile(name + ".D"), "the student's own\n");
  EXPECT_FALSE(std::filesystem::exists("STUDENT.DAT"));

  // Names that fit go on; so does anything after a usage switch, which ends
  // the run first.
  args = {"tavrion", "-S" + std::string(75, 'k'), "-?", "-S" + name};
  // Assigning args anew leaves the old pointers stale, so argv is rebuilt from the new strings.
  argv.clear();
  for (auto& a : args) argv.push_back(a.data());
  // Called in the test process itself: returning is the whole check, as an exit would end the test
  // program.
  RefuseUnfitFileNames(static_cast<int>(argv.size()), argv.data());
}

// A bare mark counts as an unknown switch, not as a parameter, and the message quotes the whole
// argument, so "-x9" keeps its 9.
TEST_F(CommandLine, UnknownSwitchesAndBareMarks) {
  Apply({"-Q", "-", "/", "-x9"});
  EXPECT_EQ(out_,
            "Unrecognized switch [-Q]\nUnrecognized switch [-]\nUnrecognized switch [/]\n"
            "Unrecognized switch [-x9]\n");
}

// The longer text extends the shorter one. An M in either case adds the other switches, a second
// question mark cuts the text down to the banner, and no switch or an unknown letter gives the
// basic text.
TEST(Usage, Texts) {
  const std::string banner = "TAVRION - Tavriad typing game\n";
  const std::string basic = banner +
                            "\nUsage:\n\tTAVRION\noptions:\n"
                            "\tTAVRION -?       Displays this usage message\n"
                            "\tTAVRION -Dx      Select the difficulty level\n"
                            "\t         A - Beginner, B - Advanced, C - Expert\n";
  const std::string more = basic +
                           "other switches:\n"
                           "\t-L       Set the length (seconds) for each lesson\n"
                           "\t-Nname   Set the student name (-N to ask)\n"
                           "\t-Sname   Select the student file (test)\n"
                           "\t-T       Set the level 1 speed target (in WPM)\n";
  EXPECT_EQ(UsageText("-?"), basic);
  EXPECT_EQ(UsageText(""), basic);
  EXPECT_EQ(UsageText("-??"), banner);
  EXPECT_EQ(UsageText("-?M"), more);
  EXPECT_EQ(UsageText("/?m"), more);
  EXPECT_EQ(UsageText("-?x"), basic);
}

TEST(Usage, EndsWithExitCodeThree) { EXPECT_EXIT(Usage("-?"), testing::ExitedWithCode(3), ""); }

}  // namespace

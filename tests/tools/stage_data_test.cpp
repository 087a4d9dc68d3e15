// Runs the built staging tool on data folders made by the test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "certificates/certificate.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/memory_backend.h"
#include "support/temp_dir.h"
#include "windows/file_screen.h"
#include "windows/window_manager.h"

namespace {

// Gives a test its own folder with an empty data folder, the tool's input, and an empty play
// folder, its output. A test fills the input with Data, runs Stage and looks at the result through
// Play and InPlay.
class StageDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp keeps the test body from running, so no test goes on with an
    // empty root_ and a path like /data.
    ASSERT_FALSE(dir_.Path().empty());
    root_ = dir_.Path().string();
    data_ = root_ + "/data";
    play_ = root_ + "/play";
    ASSERT_EQ(mkdir(data_.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(play_.c_str(), 0755), 0);
  }

  void Data(const std::string& name, const std::string& content) { Write(data_ + "/" + name, content); }
  // On failure the assertion leaves just this function, and the calling test goes on. It also
  // needs a function that returns void, which is why Play, with its result, uses EXPECT_TRUE.
  static void Write(const std::string& path, const std::string& content) {
    ASSERT_TRUE(platform::WriteFileAtomically(path, content)) << path;
  }
  std::string Play(const std::string& name) const {
    std::string content;
    EXPECT_TRUE(platform::ReadWholeFile(play_ + "/" + name, content)) << name;
    return content;
  }
  bool InPlay(const std::string& name) const {
    struct stat st {};
    return stat((play_ + "/" + name).c_str(), &st) == 0;
  }

  // The tool's exit code; its messages land in errors_.
  int Stage() {
    const std::string tool = TAVRION_BINARY_DIR "/tavrion_stage";
    EXPECT_EQ(access(tool.c_str(), X_OK), 0) << "the staging tool is not built: " << tool;
    const std::string log = root_ + "/stage.log";
    // The quotes keep a path with blanks in one piece for the shell. The log lies beside the two
    // folders, so it is neither staged nor found among the staged files.
    std::string command = "'" + tool + "' '" + data_ + "' '" + play_ + "' 2>'" + log + "'";
    int status = std::system(command.c_str());
    platform::ReadWholeFile(log, errors_);
    // A run that did not exit normally gives -1, which matches neither the 0 nor the 1 that the
    // tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempDir dir_;
  std::string root_, data_, play_, errors_;
};

TEST_F(StageDataTest, StagesFilesAsCodePage437AndMakesTheImages) {
  // ODD.SCR gets an image name of its own, the REWARD files are named as pictures, and the .Look
  // lines give a frame style, a colour and a title to the screens that fit their patterns. The
  // quotes keep the blank at the end of "Menu - ".
  Data("SCREENS.LST",
       "! test manifest\n.Image,ODD.SCR,ODD1.BSC\n.Pictures,REWARD?.*\n"
       ".Look,MENU*.SCR,2,13,\"Menu - \"\n.Look,REWARD*,0,15,Well done\n");
  Data("MENU.SCR", "╔══╗ café\r\n.FRAME,1,2,3,RED,WHITE,½ ░▒▓\n");
  Data("ODD.SCR", ".TITLE,Own title\nodd\n");
  Data("REWARD1.1A", "☺ yes\n");
  Data("WORD.LST", "über\n");
  // These two go straight into the play folder and have no counterpart in the data folder, so
  // staging has to leave them alone.
  Write(play_ + "/STUDENT.DAT", "the student's record\n");
  Write(play_ + "/CERT1A.PRN", "a certificate\n");

  ASSERT_EQ(Stage(), 0) << errors_;
  EXPECT_EQ(Play("MENU.SCR"), "\xC9\xCD\xCD\xBB caf\x82\r\n.FRAME,1,2,3,RED,WHITE,\xAB \xB0\xB1\xB2\n");
  // The text is split because a hex escape takes in all hex digits that follow: in "\x81ber" the b
  // and e would belong to the number.
  EXPECT_EQ(Play("WORD.LST"),
            "\x81"
            "ber\n");
  EXPECT_EQ(Play("STUDENT.DAT"), "the student's record\n");
  EXPECT_EQ(Play("CERT1A.PRN"), "a certificate\n");
  EXPECT_FALSE(InPlay("SCREENS.LST"));
  // The manifest names ODD1.BSC for this screen, so no image appears under the usual name. The
  // word list gets no image at all.
  EXPECT_FALSE(InPlay("ODD.BSC"));
  EXPECT_FALSE(InPlay("WORD.BSC"));

  // Declared before the window manager and the screens, so it is destroyed after them.
  platform::MemoryBackend mem;
  WindowManager wm(nullptr, "test");
  FileScreen menu(&wm, 2, 2, 78, 22);
  menu.LoadBinary((play_ + "/MENU.BSC").c_str());
  // The .FRAME line counts as a line as well: its last field becomes the text of lines[1], and the
  // frame itself is counted in frameCount.
  ASSERT_EQ(menu.lineCount, 2);
  EXPECT_STREQ(menu.lines[0].text, "\xC9\xCD\xCD\xBB caf\x82");
  EXPECT_STREQ(menu.lines[1].text, "\xAB \xB0\xB1\xB2");
  EXPECT_EQ(menu.frameCount, 1);
  EXPECT_STREQ(menu.title, "Menu - ");
  EXPECT_EQ(menu.colour, 13);
  EXPECT_EQ(menu.frameStyle, 2);

  FileScreen odd(&wm, 2, 2, 78, 22);
  odd.LoadBinary((play_ + "/ODD1.BSC").c_str());
  ASSERT_EQ(odd.lineCount, 1);
  EXPECT_STREQ(odd.title, "Own title");  // the screen's own title beats the default look
  // No .Look pattern fits ODD.SCR, so the colour is not one from the manifest.
  EXPECT_EQ(odd.colour, 7);

  FileScreen reward(&wm, 2, 2, 78, 22);
  // The image of a picture keeps the stem and puts a B before the extension: REWARD1.1A becomes
  // REWARD1.B1A.
  reward.LoadBinary((play_ + "/REWARD1.B1A").c_str());
  ASSERT_EQ(reward.lineCount, 1);
  EXPECT_STREQ(reward.lines[0].text, "\x01 yes");
  EXPECT_STREQ(reward.title, "Well done");
  EXPECT_EQ(reward.colour, 15);
  EXPECT_EQ(reward.frameStyle, 0);
}

// The second run finds A.SCR and A.BSC from the first and must replace both; a leftover image
// would still show "one". The student's record, which did not come from the data folder, stays.
TEST_F(StageDataTest, RestagingOverwritesOnlyWhatItMakes) {
  Data("A.SCR", "one\n");
  ASSERT_EQ(Stage(), 0) << errors_;
  Write(play_ + "/STUDENT.DAT", "record\n");
  Data("A.SCR", "two\n");
  ASSERT_EQ(Stage(), 0) << errors_;
  EXPECT_EQ(Play("A.SCR"), "two\n");
  EXPECT_EQ(Play("STUDENT.DAT"), "record\n");
  platform::MemoryBackend mem;
  WindowManager wm(nullptr, "test");
  FileScreen a(&wm, 2, 2, 78, 22);
  a.LoadBinary((play_ + "/A.BSC").c_str());
  ASSERT_EQ(a.lineCount, 1);
  EXPECT_STREQ(a.lines[0].text, "two");
}

// One bad file, put beside a good screen, and the part of the error output that has to name the
// place.
struct FailureCase {
  const char* name;
  std::string file, content;
  std::string message;  // must appear in the tool's output
};

TEST_F(StageDataTest, BadDataFailsWithTheFileAndLine) {
  // Places are given as file:line:column, counted from 1. In "not € fine" on the second line the €
  // is the fifth character, hence BAD.SCR:2:5. The note sign is byte 13 in code page 437, the
  // carriage return, and so could not be told from a line end.
  const std::vector<FailureCase> cases = {
      {"no code page 437 form", "BAD.SCR", "fine\nnot € fine\n", "BAD.SCR:2:5: \"€\""},
      {"an emoji in a word list", "WORD.LST", "a\nb\nc😀\n", "WORD.LST:3:2:"},
      {"broken UTF-8", "BROKEN.TXT", "ok\n\xFF\n", "BROKEN.TXT:2:1:"},
      {"a glyph that reads back as a line end", "NOTE.SCR", "la ♪ la\n", "NOTE.SCR:1:4:"},
      {"unknown manifest directive", "SCREENS.LST", ".Imag,A.SCR,B.BSC\n",
       "SCREENS.LST:1: unknown directive"},
      {"image name with a folder", "SCREENS.LST", ".Image,A.SCR,../A.BSC\n", "SCREENS.LST:1:"},
      {"image over a data file", "X.BSC", "not an image\n", "X.SCR: its image X.BSC would overwrite"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The star stands outside the quotes so that the shell expands it; the folder itself stays for
    // the next case.
    std::string command = "rm -rf '" + data_ + "'/*";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // A good screen is there in each case. The last one depends on it: the image of X.SCR would be
    // X.BSC, which that case supplies as a data file.
    Data("X.SCR", "x\n");
    Data(c.file, c.content);
    EXPECT_EQ(Stage(), 1);
    EXPECT_NE(errors_.find(c.message), std::string::npos) << errors_;
  }
}


// The shipped data/ folder, staged as the build does it.
class ShippedDataTest : public StageDataTest {
 protected:
  // Works on a copy in the temporary folder, so the source folder is just read. The error_code
  // form turns a failed copy into a test failure instead of an exception. A failed assertion
  // returns to the calling test without ending it.
  void StageShippedData() {
    std::error_code error;
    std::filesystem::copy(TAVRION_SOURCE_DIR "/data", data_, std::filesystem::copy_options::recursive,
                          error);
    ASSERT_FALSE(error) << error.message();
    ASSERT_EQ(Stage(), 0) << errors_;
  }
};

// Every file the game opens by name, as the game names it.
std::vector<std::string> NamedGameFiles() {
  std::vector<std::string> names = {"WORD.LST", "SENTENCE.LST", "STORY.TXT"};
  // Adds a screen and its image under the same stem; names that do not follow this pattern are
  // added by hand.
  auto pair = [&](const std::string& stem) {
    names.push_back(stem + ".SCR");
    names.push_back(stem + ".BSC");
  };
  const char* sets[] = {"A", "B", "C"};
  // The control panel: title, menu and its items, credits, exit.
  for (const char* stem : {"TAVRADE", "CONTROL", "CONTROL1", "CONTROL2", "CONTROL3", "CONTROLP", "CONTROLS",
                           "CREDITS", "EXIT"})
    pair(stem);
  for (const char* set : sets) pair(std::string("TAVRADE") + set);
  // Screen and image have different stems here, the 1 being once on the screen's side and once on
  // the image's, so pair cannot make these names.
  names.insert(names.end(), {"CONTROLR1.SCR", "CONTROLR.BSC", "CONTROLX.SCR", "CONTROLX1.BSC"});
  // The levels' intro pages, get-ready pages and completion pages.
  for (int level = 1; level <= 3; ++level) {
    // Level 1 gives INTRO1, INTRO1-1 to INTRO1-3 and START1A to START1C: seven stems, fourteen
    // names.
    const std::string n = std::to_string(level);
    pair("INTRO" + n);
    for (int page = 1; page <= 3; ++page) pair("INTRO" + n + "-" + std::to_string(page));
    for (const char* set : sets) pair("START" + n + set);
  }
  pair("START4");
  for (int done = 1; done <= 4; ++done) pair("DONE" + std::to_string(done));
  // The reward pictures of six exercises per level and set, the practice
  // area's one, and the fallback.
  for (int level = 1; level <= 3; ++level) {
    for (int exercise = 1; exercise <= 6; ++exercise) {
      for (const char* set : sets) {
        const std::string stem = "REWARD" + std::to_string(level);
        // Exercise and set form the extension, as in REWARD2.3B with its image REWARD2.B3B. The
        // three loops add 54 pictures and as many images.
        names.push_back(stem + "." + std::to_string(exercise) + set);
        names.push_back(stem + ".B" + std::to_string(exercise) + set);
      }
    }
  }
  names.insert(names.end(), {"REWARD4.1A", "REWARD4.B1A"});
  pair("REWARD");
  // The certificate templates.
  for (int level = 1; level <= 3; ++level) {
    for (const char* set : sets) names.push_back("CERT" + std::to_string(level) + set + ".CRT");
  }
  return names;
}

TEST_F(ShippedDataTest, EveryFileTheGameNamesIsStagedUnderThatName) {
  StageShippedData();
  // The names are compared with a listing of the folder, so a difference in case is noticed even
  // on a file system that would open the file regardless.
  std::set<std::string> staged;
  for (const auto& entry : std::filesystem::directory_iterator(play_)) staged.insert(entry.path().filename());
  for (const std::string& name : NamedGameFiles()) {
    EXPECT_EQ(staged.count(name), 1u) << name << " is not in the play folder under that name";
    // A missing file is reported once and not read, as Play would add a second failure.
    if (staged.count(name) != 0) {
      EXPECT_FALSE(Play(name).empty()) << name << " is empty";
    }
  }
}

TEST_F(ShippedDataTest, EachCertificateTemplateHasOneNameFieldThatIsFilled) {
  StageShippedData();
  const std::string student = "Robin Reed";
  // The certificate below is given no folder, and its .PRN is read from the play folder, so that
  // has to be the current one. The change holds for the whole process.
  std::filesystem::current_path(play_);
  for (int level = 1; level <= 3; ++level) {
    for (const char* set : {"A", "B", "C"}) {
      const std::string stem = "CERT" + std::to_string(level) + set;
      SCOPED_TRACE(stem);
      std::vector<std::string> lines;
      std::istringstream in(Play(stem + ".CRT"));
      for (std::string line; std::getline(in, line);) {
        // Templates may end their lines with CR LF, while the finished certificate is expected
        // with plain line feeds.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
      }
      // One field: "<NAME", its width up to the next ">" on the same line,
      // room enough for a name.
      int fields = 0;
      size_t fieldLine = 0, start = 0, width = 0;
      for (size_t i = 0; i < lines.size(); ++i) {
        // The search goes on one character further, so a second field on the same line is counted
        // too.
        for (size_t at = lines[i].find("<NAME"); at != std::string::npos;
             at = lines[i].find("<NAME", at + 1)) {
          ++fields;
          fieldLine = i;
          start = at;
          const size_t close = lines[i].find('>', at);
          ASSERT_NE(close, std::string::npos) << "the name field is not closed on its line";
          // The width takes in both brackets, as the name replaces them along with what is
          // between.
          width = close - at + 1;
        }
      }
      // start and width belong to the field found last, so they can be relied on below just
      // because there is exactly one.
      ASSERT_EQ(fields, 1);
      ASSERT_GE(width, student.size() + 10);

      { Certificate certificate(static_cast<int16_t>(level), set, student.c_str()); }
      // The certificate's block has closed by now, so its destructor has run before the .PRN file
      // is read.
      std::vector<std::string> expected = lines;
      // The name is centred, and an odd blank goes to the right: a field of 25 leaves 15 for a
      // name of 10, 7 in front and 8 behind. The line keeps its length, so what follows the field
      // stays in its column.
      const size_t gap = width - student.size();
      expected[fieldLine].replace(start, width,
                                  std::string(gap / 2, ' ') + student + std::string(gap - gap / 2, ' '));
      std::string text;
      // Each line gets a line feed, the last one too, even when the template ends without one.
      for (const std::string& line : expected) text += line + "\n";
      EXPECT_EQ(Play(stem + ".PRN"), text);
    }
  }
}

}  // namespace

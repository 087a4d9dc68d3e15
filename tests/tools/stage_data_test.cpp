// Runs the built staging tool on data folders made by the test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/memory_backend.h"
#include "support/temp_dir.h"
#include "windows/file_screen.h"
#include "windows/window_manager.h"

namespace {

class StageDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    root_ = dir_.Path().string();
    data_ = root_ + "/data";
    play_ = root_ + "/play";
    ASSERT_EQ(mkdir(data_.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(play_.c_str(), 0755), 0);
  }

  void Data(const std::string& name, const std::string& content) { Write(data_ + "/" + name, content); }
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
    std::string command = "'" + tool + "' '" + data_ + "' '" + play_ + "' 2>'" + log + "'";
    int status = std::system(command.c_str());
    platform::ReadWholeFile(log, errors_);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempDir dir_;
  std::string root_, data_, play_, errors_;
};

TEST_F(StageDataTest, StagesFilesAsCodePage437AndMakesTheImages) {
  Data("SCREENS.LST",
       "! test manifest\n.Image,ODD.SCR,ODD1.BSC\n.Pictures,REWARD?.*\n"
       ".Look,MENU*.SCR,2,13,\"Menu - \"\n.Look,REWARD*,0,15,Well done\n");
  Data("MENU.SCR", "╔══╗ café\r\n.FRAME,1,2,3,RED,WHITE,½ ░▒▓\n");
  Data("ODD.SCR", ".TITLE,Own title\nodd\n");
  Data("REWARD1.1A", "☺ yes\n");
  Data("WORD.LST", "über\n");
  Write(play_ + "/STUDENT.DAT", "the student's record\n");
  Write(play_ + "/CERT1A.PRN", "a certificate\n");

  ASSERT_EQ(Stage(), 0) << errors_;
  EXPECT_EQ(Play("MENU.SCR"), "\xC9\xCD\xCD\xBB caf\x82\r\n.FRAME,1,2,3,RED,WHITE,\xAB \xB0\xB1\xB2\n");
  EXPECT_EQ(Play("WORD.LST"),
            "\x81"
            "ber\n");
  EXPECT_EQ(Play("STUDENT.DAT"), "the student's record\n");
  EXPECT_EQ(Play("CERT1A.PRN"), "a certificate\n");
  EXPECT_FALSE(InPlay("SCREENS.LST"));
  EXPECT_FALSE(InPlay("ODD.BSC"));
  EXPECT_FALSE(InPlay("WORD.BSC"));

  platform::MemoryBackend mem;
  WindowManager wm(nullptr, "test");
  FileScreen menu(&wm, 2, 2, 78, 22);
  menu.LoadBinary((play_ + "/MENU.BSC").c_str());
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
  EXPECT_EQ(odd.colour, 7);

  FileScreen reward(&wm, 2, 2, 78, 22);
  reward.LoadBinary((play_ + "/REWARD1.B1A").c_str());
  ASSERT_EQ(reward.lineCount, 1);
  EXPECT_STREQ(reward.lines[0].text, "\x01 yes");
  EXPECT_STREQ(reward.title, "Well done");
  EXPECT_EQ(reward.colour, 15);
  EXPECT_EQ(reward.frameStyle, 0);
}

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

struct FailureCase {
  const char* name;
  std::string file, content;
  std::string message;  // must appear in the tool's output
};

TEST_F(StageDataTest, BadDataFailsWithTheFileAndLine) {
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
    std::string command = "rm -rf '" + data_ + "'/*";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Data("X.SCR", "x\n");
    Data(c.file, c.content);
    EXPECT_EQ(Stage(), 1);
    EXPECT_NE(errors_.find(c.message), std::string::npos) << errors_;
  }
}

}  // namespace

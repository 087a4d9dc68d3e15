// How a save replaces the student file without breaking what the student
// set up around it: links, modes, read-only files and folders, and the
// temporary file beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "student/student.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "text/cdt.h"

namespace {

namespace fs = std::filesystem;

// Whatever a save may have left beside the files: every entry below the
// folder whose name holds ".tmp".
std::vector<std::string> Leftovers() {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    if (entry.path().filename().string().find(".tmp") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

mode_t ModeOf(const char* name) {
  struct stat st {};
  return ::stat(name, &st) == 0 ? st.st_mode & 07777 : 0;
}

// Runs the checks in a child process, so that limits set there stay there;
// its failures end it with status 1 and say why on standard error. As a
// plain user, a user without special rights runs them, so that file
// permissions hold even when the suite runs as root.
enum class As { kSameUser, kPlainUser };
void InChild(As user, const std::function<void()>& checks) {
  EXPECT_EXIT(
      {
        if (user == As::kPlainUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
          _exit(2);
        }
        checks();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

class StudentFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    // The plain user must reach the folder.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    student.Load("STUDENT", ".DAT");
    CopyField(student.StudentName, "New");
  }

  TempDir dir;
  Student student;
  const std::string old = ".StudentName,Old\n";
};

TEST_F(StudentFileTest, LinksAreFollowedAndKept) {
  fs::create_directories("kept/deeper");
  // A chain of relative links: STUDENT.DAT -> kept/link -> deeper/real.dat.
  WriteFile("kept/deeper/real.dat", old);
  fs::create_symlink("deeper/real.dat", "kept/link");
  fs::create_symlink("kept/link", "STUDENT.DAT");
  ASSERT_TRUE(student.Save()) << student.SaveError();
  EXPECT_TRUE(fs::is_symlink("STUDENT.DAT"));
  EXPECT_TRUE(fs::is_symlink("kept/link"));
  EXPECT_EQ(ReadFile("kept/deeper/real.dat"), student.FileText());
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});

  // A link to a file not made yet: the file is made where it points.
  fs::remove("STUDENT.DAT");
  fs::create_symlink("kept/new.dat", "STUDENT.DAT");
  ASSERT_TRUE(student.Save()) << student.SaveError();
  EXPECT_TRUE(fs::is_symlink("STUDENT.DAT"));
  EXPECT_EQ(ReadFile("kept/new.dat"), student.FileText());

  // A loop of links is a failure, not a hang.
  fs::remove("STUDENT.DAT");
  fs::create_symlink("STUDENT.DAT", "STUDENT.DAT");
  EXPECT_FALSE(student.Save());
  EXPECT_EQ(student.SaveError(), std::strerror(ELOOP));
}

TEST_F(StudentFileTest, TheOldModeAndOwnerAreKept) {
  for (mode_t mode : {0600, 0640, 0604}) {
    WriteFile("STUDENT.DAT", old);
    ASSERT_EQ(::chmod("STUDENT.DAT", mode), 0);
    ASSERT_TRUE(student.Save()) << student.SaveError();
    EXPECT_EQ(ModeOf("STUDENT.DAT"), mode);
    EXPECT_EQ(ReadFile("STUDENT.DAT"), student.FileText());
  }
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown("STUDENT.DAT", 65534, 65534), 0);
    ASSERT_TRUE(student.Save()) << student.SaveError();
    struct stat st {};
    ASSERT_EQ(::stat("STUDENT.DAT", &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
  // A new file gets the usual mode of a new file.
  fs::remove("STUDENT.DAT");
  const mode_t mask = ::umask(027);
  const bool saved = student.Save();
  ::umask(mask);
  ASSERT_TRUE(saved) << student.SaveError();
  EXPECT_EQ(ModeOf("STUDENT.DAT"), 0640u);
}

TEST_F(StudentFileTest, AReadOnlyFileIsLeftAsItIsAndTheReasonGiven) {
  WriteFile("STUDENT.DAT", old);
  ASSERT_EQ(::chmod("STUDENT.DAT", 0444), 0);
  InChild(As::kPlainUser, [&] {
    EXPECT_FALSE(student.Save());
    EXPECT_EQ(student.SaveError(), std::strerror(EACCES));
    EXPECT_EQ(student.SaveFailureText(),
              "your progress could not be saved in STUDENT.DAT: Permission denied");
  });
  EXPECT_EQ(ReadFile("STUDENT.DAT"), old);
  EXPECT_EQ(ModeOf("STUDENT.DAT"), 0444u);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(StudentFileTest, AFolderThatTakesNoNewFileIsWrittenInPlace) {
  fs::create_directory("shut");
  WriteFile("shut/STUDENT.DAT", old + std::string(2000, '!') + "\n");
  ASSERT_EQ(::chmod("shut/STUDENT.DAT", 0666), 0);
  ASSERT_EQ(::chmod("shut", 0555), 0);
  student.Load("shut/STUDENT", ".DAT");
  CopyField(student.StudentName, "New");
  InChild(As::kPlainUser, [&] {
    ASSERT_TRUE(student.Save()) << student.SaveError();
    EXPECT_EQ(ReadFile("shut/STUDENT.DAT"), student.FileText());
  });
  EXPECT_EQ(ReadFile("shut/STUDENT.DAT"), student.FileText());

  // There, a write that cannot finish fails before it touches the old file.
  const std::string before = ReadFile("shut/STUDENT.DAT");
  CopyField(student.StudentName, std::string(70, 'x').c_str());
  for (int i = 0; i < 12; ++i) CopyField(student.levelSettings[i / 3][i % 3].setName, "ABC");
  InChild(As::kPlainUser, [&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit small{static_cast<rlim_t>(before.size()), static_cast<rlim_t>(before.size())};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_FALSE(student.Save());
    EXPECT_EQ(student.SaveError(), std::strerror(EFBIG));
  });
  EXPECT_EQ(ReadFile("shut/STUDENT.DAT"), before);

  // No file at all, and no room for one: the failure is told.
  student.Load("shut/OTHER", ".DAT");
  InChild(As::kPlainUser, [&] {
    EXPECT_FALSE(student.Save());
    EXPECT_EQ(student.SaveError(), std::strerror(EACCES));
  });
  ::chmod("shut", 0755);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(StudentFileTest, TheTemporaryFileIsNeverOneSetUpBeforehand) {
  // The names a predictable temporary file could have, set up as links to
  // a file elsewhere: none is opened.
  WriteFile("elsewhere", "untouched");
  for (const std::string& name :
       std::vector<std::string>{"STUDENT.DAT.tmp", "STUDENT.DAT.tmp" + std::to_string(::getpid()),
                                "STUDENT.DAT.new", ".STUDENT.DAT.tmp"}) {
    fs::create_symlink("elsewhere", name);
  }
  WriteFile("STUDENT.DAT", old);
  ASSERT_TRUE(student.Save()) << student.SaveError();
  EXPECT_EQ(ReadFile("elsewhere"), "untouched");
  EXPECT_EQ(ReadFile("STUDENT.DAT"), student.FileText());
  EXPECT_EQ(Leftovers().size(), 3u);  // the links themselves
}

TEST_F(StudentFileTest, WhatIsNoPlainFileIsLeftAlone) {
  ASSERT_EQ(::mkfifo("STUDENT.DAT", 0644), 0);
  EXPECT_FALSE(student.Save());
  EXPECT_EQ(student.SaveError(), "not a plain file");
  struct stat st {};
  ASSERT_EQ(::lstat("STUDENT.DAT", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  fs::remove("STUDENT.DAT");

  // A link to a device: the device stays, even for root.
  fs::create_symlink("/dev/null", "STUDENT.DAT");
  EXPECT_FALSE(student.Save());
  EXPECT_EQ(student.SaveError(), "not a plain file");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(StudentFileTest, AFileSizeLimitFailsTheSaveAndLeavesNoTemporaryFile) {
  WriteFile("STUDENT.DAT", old);
  InChild(As::kSameUser, [&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit small{16, 16};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_FALSE(student.Save());
    EXPECT_EQ(student.SaveError(), std::strerror(EFBIG));
  });
  EXPECT_EQ(ReadFile("STUDENT.DAT"), old);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// UTF-16 as some editors save text: each character in two bytes.
std::string Utf16(const std::string& text, bool littleEndian) {
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : text) out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  return out;
}

TEST_F(StudentFileTest, WhatCountsAsAFileOfTheGames) {
  using Trouble = Student::FileTrouble;
  struct Case {
    const char* what;
    std::string bytes;
    Trouble trouble;
  };
  const std::string game = "! STUDENT.DAT\n.StudentName,Ann\n.MaxLevel,3\n.Difficulty,2\n";
  for (const Case& c : {
           Case{"the game's own", game, Trouble::kNone},
           {"empty", "", Trouble::kNone},
           {"one key in lower case", ".difficulty,2\n", Trouble::kNone},
           {"a key with a value out of range", "! mine\n.Difficulty,7\n", Trouble::kNone},
           {"UTF-16, little-endian", Utf16(game, true), Trouble::kNotUnderstood},
           {"UTF-16, big-endian", Utf16(game, false), Trouble::kNotUnderstood},
           {"binary bytes", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), Trouble::kNotUnderstood},
           {"a letter", "Dear Ann,\nsee you at .five\n", Trouble::kNotUnderstood},
           {"comments and blank lines only", "! notes\n\n   \n", Trouble::kNotUnderstood},
           {"keys of another program", ".Volume,7\n.Colour,red\n", Trouble::kNotUnderstood},
       }) {
    WriteFile("STUDENT.DAT", c.bytes);
    student.Load("STUDENT", ".DAT");
    EXPECT_EQ(student.LoadTrouble(), c.trouble) << c.what;
    if (c.trouble == Trouble::kNotUnderstood) {
      EXPECT_EQ(student.LoadError(), "it holds nothing that this game can read") << c.what;
    }
  }
}

TEST_F(StudentFileTest, OldMacLineEndsAreLineEnds) {
  WriteFile("STUDENT.DAT",
            "! STUDENT.DAT\r.StudentName,Ann\r.MaxLevel,3\r.Difficulty,2\r\r.SetLevel,2,1,B,15\r");
  student.Load("STUDENT", ".DAT");
  EXPECT_EQ(student.LoadTrouble(), Student::FileTrouble::kNone);
  EXPECT_STREQ(student.StudentName, "Ann");
  EXPECT_EQ(student.MaxLevel, 2);
  EXPECT_EQ(student.Difficulty, 1);
  EXPECT_EQ(student.levelSettings[1][0].speedTarget, 15);
}

TEST_F(StudentFileTest, AFileNotUnderstoodIsCopiedBesideItBeforeTheFirstSave) {
  for (const std::string& bytes :
       {Utf16(".StudentName,Ann\r\n.Difficulty,2\r\n", true), std::string("\0\x01\x02garbage\xFF", 11)}) {
    fs::remove("STUDENT.BAK");
    WriteFile("STUDENT.DAT", bytes);
    ASSERT_EQ(::chmod("STUDENT.DAT", 0640), 0);
    student.Load("STUDENT", ".DAT");
    EXPECT_EQ(student.BackupName(), "STUDENT.BAK");
    CopyField(student.StudentName, "New");
    EXPECT_EQ(ReadFile("STUDENT.DAT"), bytes);  // nothing is written before a save
    EXPECT_FALSE(fs::exists("STUDENT.BAK"));
    ASSERT_TRUE(student.Save()) << student.SaveError();
    EXPECT_EQ(ReadFile("STUDENT.BAK"), bytes);
    EXPECT_EQ(ModeOf("STUDENT.BAK"), 0640u);
    EXPECT_EQ(ReadFile("STUDENT.DAT"), student.FileText());
    // The copy is made once: later saves leave it alone.
    WriteFile("STUDENT.BAK", "moved on");
    ASSERT_TRUE(student.Save()) << student.SaveError();
    EXPECT_EQ(ReadFile("STUDENT.BAK"), "moved on");
  }
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});

  // A -S name: its own copy beside it.
  fs::create_directory("class");
  WriteFile("class/KIM.DAT", "not mine\n");
  student.Load("class/KIM", ".DAT");
  EXPECT_EQ(student.BackupName(), "class/KIM.BAK");
  ASSERT_TRUE(student.Save()) << student.SaveError();
  EXPECT_EQ(ReadFile("class/KIM.BAK"), "not mine\n");
}

TEST_F(StudentFileTest, ACopyIsNeverWrittenOverOtherBytes) {
  const std::string foreign = Utf16(".StudentName,Ann\n", true);
  WriteFile("STUDENT.DAT", foreign);
  WriteFile("STUDENT.BAK", "an older copy\n");
  student.Load("STUDENT", ".DAT");
  EXPECT_FALSE(student.Save());
  EXPECT_EQ(student.SaveError(), "no copy of it could be kept in STUDENT.BAK: File exists");
  EXPECT_EQ(ReadFile("STUDENT.DAT"), foreign);
  EXPECT_EQ(ReadFile("STUDENT.BAK"), "an older copy\n");
  // A copy of these very bytes is as good as a new one.
  WriteFile("STUDENT.BAK", foreign);
  ASSERT_TRUE(student.Save()) << student.SaveError();
  EXPECT_EQ(ReadFile("STUDENT.BAK"), foreign);
  EXPECT_EQ(ReadFile("STUDENT.DAT"), student.FileText());
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(StudentFileTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  WriteFile("STUDENT.DAT", old);
  // Only its owner may write it, and nobody may read it.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown("STUDENT.DAT", 65534, 65534), 0);
  }
  ASSERT_EQ(::chmod("STUDENT.DAT", 0200), 0);
  InChild(As::kPlainUser, [&] {
    student.Load("STUDENT", ".DAT");
    EXPECT_EQ(student.LoadTrouble(), Student::FileTrouble::kUnreadable);
    EXPECT_EQ(student.LoadError(), std::strerror(EACCES));
    CopyField(student.StudentName, "New");
    for (int save = 0; save < 2; ++save) {
      EXPECT_FALSE(student.Save());
      EXPECT_EQ(student.SaveError(), "it could not be read, so it is kept as it was");
    }
  });
  ASSERT_EQ(::chmod("STUDENT.DAT", 0600), 0);
  EXPECT_EQ(ReadFile("STUDENT.DAT"), old);
  EXPECT_FALSE(fs::exists("STUDENT.BAK"));
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// Sets a file's (or link's) times that many seconds back.
void Age(const std::string& name, int seconds) {
  const timespec then{::time(nullptr) - seconds, 0};
  const timespec times[2] = {then, then};
  ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
}

TEST_F(StudentFileTest, ASaveRemovesOnlyItsOwnTemporaryFilesLeftByACrash) {
  WriteFile("STUDENT.DAT", old);
  WriteFile("elsewhere", "untouched");
  fs::create_directory("sub");
  const std::string stale = "STUDENT.DAT.tmpAb3xZ9";
  // Too young (another game's save may be writing it), not the writer's
  // pattern, another file's, another folder's, or no plain file.
  const std::vector<std::string> kept = {
      "STUDENT.DAT.tmpYoung1",  "STUDENT.DAT.tmpAb3xZ", "STUDENT.DAT.tmpAb3xZ90", "STUDENT.DAT.tmpAb-xZ9",
      "STUDENT.DAT.tmpAb3xZ9~", "OTHER.DAT.tmpAb3xZ9",  "student.dat.tmpAb3xZ9",  "sub/STUDENT.DAT.tmpAb3xZ9",
      "STUDENT.DAT.tmpFolder",  "STUDENT.DAT.tmpLinked"};
  const auto setUp = [&] {
    WriteFile(stale, "crashed");
    Age(stale, 61);
    for (const std::string& name : kept) {
      if (name.ends_with("Folder")) {
        fs::create_directory(name);
      } else if (name.ends_with("Linked")) {
        if (!fs::is_symlink(name)) fs::create_symlink("elsewhere", name);
      } else {
        WriteFile(name, "other");
      }
      Age(name, name.ends_with("Young1") ? 30 : 3600);
    }
  };
  // A save that fails removes nothing.
  setUp();
  InChild(As::kSameUser, [&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit small{16, 16};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_FALSE(student.Save());
  });
  EXPECT_TRUE(fs::exists(stale));

  ASSERT_TRUE(student.Save()) << student.SaveError();
  EXPECT_FALSE(fs::exists(stale));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(name))) << name;
  EXPECT_EQ(ReadFile("elsewhere"), "untouched");
  EXPECT_EQ(ReadFile("STUDENT.DAT"), student.FileText());
}

}  // namespace

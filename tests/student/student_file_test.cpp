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

}  // namespace

// The check that stands in for claiming room where a file system cannot:
// the file-size limit and the free room of the file's file system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/files.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

TEST(RoomIsFree, FollowsTheFreeRoomAndTheSizeLimit) {
  TempDir dir;
  WriteFile("STUDENT.DAT", "old\n");
  const int fd = ::open("STUDENT.DAT", O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  struct statvfs room {};
  ASSERT_EQ(::fstatvfs(fd, &room), 0);
  const uint64_t free = static_cast<uint64_t>(room.f_bavail) * room.f_frsize;

  int error = 0;
  EXPECT_TRUE(platform::RoomIsFree(fd, 4096, &error)) << error;
  // Far beyond the free room, whatever other programs write meanwhile.
  EXPECT_FALSE(platform::RoomIsFree(fd, free * 2 + (uint64_t{1} << 30), &error));
  EXPECT_EQ(error, ENOSPC);

  // In a child, so that the limit stays there.
  const auto underALimit = [fd] {
    rlimit small{};
    small.rlim_cur = small.rlim_max = 100;
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(2);
    int code = 0;
    if (!platform::RoomIsFree(fd, 100, &code)) _exit(3);
    if (platform::RoomIsFree(fd, 101, &code) || code != EFBIG) _exit(4);
    _exit(0);
  };
  EXPECT_EXIT(underALimit(), testing::ExitedWithCode(0), "");
  ::close(fd);
}

}  // namespace

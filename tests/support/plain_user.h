// Runs checks in a child process as a user without special rights, so that
// file permissions hold even when the suite runs as root. The child's
// failures end it with status 1; what it changes in memory stays there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

inline void AsPlainUser(const std::function<void()>& checks) {
  EXPECT_EXIT(
      {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) _exit(2);
        checks();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

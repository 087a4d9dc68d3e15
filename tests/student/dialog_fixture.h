// A student record in a temporary folder, a window manager and a caller
// that records what the dialogs under test hand back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/memory_backend.h"
#include "student/student.h"
#include "windows/window.h"
#include "windows/window_manager.h"

class ResultRecorder : public Window {
 public:
  using Window::Window;
  void Resume(WindowResult result) override { results.push_back(result); }
  std::vector<int> results;
};

class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(oldDir_, sizeof oldDir_), nullptr);
    char dir[] = "/tmp/tavrion-dialog-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    ASSERT_EQ(chdir(dir), 0);
    student = std::make_unique<Student>();
  }
  void TearDown() override {
    student.reset();
    ASSERT_EQ(chdir(oldDir_), 0);
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }

  platform::MemoryBackend mem;
  std::unique_ptr<Student> student;
  WindowManager windows{nullptr, "test"};
  ResultRecorder caller{&windows, 1, 1, 1, 1};

 private:
  char oldDir_[PATH_MAX] = {};
  std::string dir_;
};

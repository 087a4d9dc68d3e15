// A student record in a temporary folder, a window manager and a caller
// that records what the dialogs under test hand back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/memory_backend.h"
#include "student/student.h"
#include "support/result_recorder.h"
#include "support/temp_dir.h"
#include "windows/window.h"
#include "windows/window_manager.h"

class DialogTest : public testing::Test {
 protected:
  void SetUp() override { student = std::make_unique<Student>(); }
  void TearDown() override { student.reset(); }

  TempDir dir;
  platform::MemoryBackend mem;
  std::unique_ptr<Student> student;
  WindowManager windows{nullptr, "test"};
  ResultRecorder caller{&windows};
};

// A test with the whole Application on the memory backend, in a folder of
// its own, with the clock at 5000 and a fresh event source.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/memory_backend.h"
#include "shell/application.h"
#include "shell/event.h"
#include "student/student.h"
#include "support/temp_dir.h"

class ApplicationFixture : public testing::Test {
 protected:
  void SetUp() override {
    mem.SetTime(5000);
    ResetEventSource();
    student = std::make_unique<Student>();
    app = std::make_unique<Application>();
  }
  void TearDown() override {
    app.reset();
    student.reset();
  }

  platform::MemoryBackend mem;
  TempDir dir_;
  std::unique_ptr<Student> student;
  std::unique_ptr<Application> app;
};

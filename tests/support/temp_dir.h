// A fresh working directory for one test (see ScratchFolder); a directory
// that cannot be made fails the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_folder.h"

class TempDir {
 public:
  TempDir() {
    if (!folder_.Made()) ADD_FAILURE() << "cannot make a temporary directory";
  }

  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  ScratchFolder folder_{"tavrion-test"};
};

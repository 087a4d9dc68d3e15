// A fresh working folder for one benchmark: made and entered on
// construction, left and removed on destruction, so nothing the game writes
// (the student file) lands where the benchmark was started.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <system_error>

class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/tavrion-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    path_ = pattern;
    std::error_code error;
    old_ = std::filesystem::current_path(error);
    std::filesystem::current_path(path_, error);
  }
  ~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::current_path(old_, error);
    std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};

// A fresh working folder: made and entered on construction, left and
// removed on destruction, so nothing the game writes (the student file,
// certificates) lands where the program was started. Tests and benchmarks
// run in parallel processes, so none shares a fixed path.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScratchFolder {
 public:
  // prefix names the folder under the system's temporary folder.
  explicit ScratchFolder(const char* prefix) {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / prefix).string() + "-XXXXXX";
    if (error || mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    old_ = std::filesystem::current_path(error);
    std::filesystem::current_path(path_, error);
    if (error) {
      std::filesystem::remove_all(path_, error);
      path_.clear();
    }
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

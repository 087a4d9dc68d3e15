// Shared pieces of the screen-file fuzz targets.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "windows/file_screen.h"
#include "windows/window_manager.h"

namespace fuzz_screen {

// A scratch file for the target's whole run, on a memory file system when
// there is one, so the atomic writes stay quick.
inline std::string ScratchPath(const char* stem) {
  static std::string folder = [] {
    std::string pattern =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/fuzz_screen.XXXXXX" : "/tmp/fuzz_screen.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  static const bool cleanupSet = [] {
    std::atexit([] {
      for (const char* name : {"INPUT.SCR", "INPUT.BSC", "ROUND.BSC"})
        std::remove((folder + "/" + name).c_str());
      rmdir(folder.c_str());
    });
    return true;
  }();
  (void)cleanupSet;
  return folder + "/" + stem;
}

inline void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// What is loaded must survive a trip through the image unchanged.
inline void CheckRoundTrip(FileScreen& loaded, FileScreen& reloaded) {
  const std::string image = ScratchPath("ROUND.BSC");
  if (loaded.SaveBinary(image.c_str()) != 0) std::abort();
  reloaded.LoadBinary(image.c_str());
  if (reloaded.lineCount != loaded.lineCount || reloaded.frameCount != loaded.frameCount ||
      reloaded.colour != loaded.colour || reloaded.frameStyle != loaded.frameStyle ||
      std::strcmp(reloaded.title, loaded.title) != 0) {
    std::abort();
  }
  for (int i = 0; i < loaded.lineCount; ++i) {
    const ScreenLine& a = loaded.lines[static_cast<size_t>(i)];
    const ScreenLine& b = reloaded.lines[static_cast<size_t>(i)];
    if (a.frame != b.frame || a.row != b.row || a.column != b.column || a.background != b.background ||
        a.foreground != b.foreground || std::strcmp(a.text, b.text) != 0) {
      std::abort();
    }
  }
}

// A few redraws: the static records, then frames in turn.
inline void DrawSome(WindowManager& windows, FileScreen& screen) {
  screen.Show();
  for (int i = 0; i < 4; ++i) {
    windows.Run();
    screen.HandleTime(nullptr, i);
  }
}

}  // namespace fuzz_screen

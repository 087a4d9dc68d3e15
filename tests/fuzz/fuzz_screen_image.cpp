// Screen images: any bytes load and draw without reading or writing out of
// bounds, and what was kept survives saving and loading again.
#include <cstddef>
#include <cstdint>

#include "fuzz_odd_files.h"
#include "fuzz_screen_common.h"
#include "platform/memory_backend.h"
#include "windows/window_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_screen::ScratchPath("INPUT.BSC");
  static const bool oddFilesChecked = [&path] {
    fuzz_odd_files::Check(path, [&path] {
      platform::MemoryBackend mem;
      WindowManager windows(nullptr, "fuzz");
      FileScreen screen(&windows, 2, 2, 78, 22);
      screen.Load("", path.c_str());
      return screen.lineCount == 0 && screen.frameCount == 0;
    });
    return true;
  }();
  (void)oddFilesChecked;
  fuzz_screen::WriteBytes(path, data, size);

  platform::MemoryBackend mem;
  WindowManager windows(nullptr, "fuzz");
  FileScreen screen(&windows, 2, 2, 78, 22);
  screen.Load("", path.c_str());
  fuzz_screen::DrawSome(windows, screen);

  FileScreen reloaded(&windows, 2, 2, 78, 22);
  fuzz_screen::CheckRoundTrip(screen, reloaded);
  return 0;
}

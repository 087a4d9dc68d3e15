// A window that shows a designed screen from a screen file: positioned,
// coloured text lines, some of them grouped into animation frames that are
// drawn one per redraw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "windows/window.h"

// One record of a screen, in memory and (little-endian, 90 bytes) in the
// screen image file.
struct ScreenLine {
  int16_t frame = 0;  // 0 = static, n >= 1 = animation frame n
  int16_t background = 0;
  int16_t foreground = 7;
  int16_t row = 0;     // inside the client area, 0-based
  int16_t column = 0;  // inside the client area, 0-based
  char text[80] = {};
};

// The 102-byte head of a screen image file.
struct ScreenImageHeader {
  static constexpr int32_t kHeaderSize = 102;
  static constexpr int16_t kMagic = 595;
  static constexpr int16_t kVersion = 2;
  static constexpr int32_t kRecordSize = 90;

  int32_t headerSize = kHeaderSize;
  int16_t magic = kMagic;
  int16_t version = kVersion;
  int32_t recordSize = kRecordSize;
  int32_t recordCount = 0;
  int16_t frameCount = 0;
  int16_t colour = 7;
  int16_t frameStyle = 0;
  char title[80] = {};
};

class FileScreen : public Window {
 public:
  static constexpr int16_t kMaxLines = 100;

  FileScreen(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~FileScreen() override;

  // Prefers the screen image when it is named and present; a missing text
  // screen leaves the window as it was. True when a file was read.
  bool Load(const char* textName, const char* imageName);
  // True when the file held an image header.
  bool LoadBinary(const char* imageName);
  // 0 on success, -1 on any failure.
  int SaveBinary(const char* imageName);

  void HandleKey(Application* app, int16_t key) override;
  void HandleTime(Application* app, int32_t time) override;
  void Draw() override;
  void Show() override;

  std::array<ScreenLine, kMaxLines> lines{};
  int16_t lineCount = 0;
  int16_t currentFrame = 0;
  int16_t frameCount = 0;
};

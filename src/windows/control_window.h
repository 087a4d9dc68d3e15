// A window that owns several screens, each a chain of windows hanging after
// it in the manager's list, kept in ten path slots.
#pragma once

#include <array>
#include <cstdint>

#include "windows/window.h"

class ControlWindow : public Window {
 public:
  static constexpr int16_t kSlots = 10;

  ControlWindow(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~ControlWindow() override;

  void ClearPath() { next = nullptr; }
  int16_t StorePath();
  // Returns the slot, or -1 on failure (after a beep, a message and a key).
  int16_t StorePathAt(int16_t slot);
  void RestorePath(int16_t slot);
  void ReleasePath(int16_t slot);

  // A fault the game goes on from: two beeps, the message at the cursor,
  // and a wait for any key.
  static void ReportFault(const char* message);

  std::array<Window*, kSlots> paths{};
  int16_t pathCount = 0;
};

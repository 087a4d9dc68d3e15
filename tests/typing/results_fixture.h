// The results windows' test fixture: a window in the levels' place, in a
// folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/memory_backend.h"
#include "support/files.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "windows/window_manager.h"

class ResultsFixture : public testing::Test {
 protected:
  template <class T>
  std::unique_ptr<T> Make() {
    auto w = std::make_unique<T>(&manager, 2, 2, 78, 22);
    w->frameStyle = 2;
    w->title = "Here's how well you did";
    w->colour = 15;
    w->titleColour = 15;
    w->Show();
    return w;
  }
  void Draw() { manager.Run(); }
  // Client row dy of the standard placement.
  static std::string Row(int dy) { return CellsText(2, 2 + dy, 78); }
  static std::string Padded(const std::string& text) {
    std::string row = text;
    row.resize(78, ' ');
    return row;
  }
  static std::string Centred(const std::string& text) {
    return Padded(std::string((78 - text.size()) / 2, ' ') + text);
  }

  // The shipped fallback picture, as the build stages it.
  static void InstallFallbackPicture() {
    std::string source, bytes;
    ASSERT_TRUE(platform::ReadWholeFile(std::string(TAVRION_SOURCE_DIR) + "/data/REWARD.SCR", source));
    ASSERT_TRUE(platform::Utf8ToCp437(source, bytes));
    WriteFile("REWARD.SCR", bytes);
  }

  TempDir dir;
  platform::MemoryBackend mem;
  WindowManager manager{nullptr, "test"};
};

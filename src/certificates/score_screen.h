// The "Print Certificates" dialog: a grid of the certificates found, one row
// per game level and one column per exercise set, with a highlight the
// student moves and prints. The certificates are looked for once, when the
// dialog is made.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "windows/window.h"

class ErrorBox;

class ScoreScreen : public Window {
 public:
  static constexpr int16_t kRows = 3;
  static constexpr int16_t kColumns = 3;
  static constexpr int16_t kCellLength = 10;
  static constexpr int16_t kLabelWidth = 10;
  static constexpr uint8_t kHighlightColour = 0x0F;  // white on black
  static constexpr int16_t kBoxColour = 0x4F;        // white on red

  ScoreScreen(WindowManager* windowManager, int16_t x, int16_t y, int16_t width, int16_t height);
  ~ScoreScreen() override;

  void Start() override;
  void Resume(WindowResult result) override;
  void HandleKey(Application* app, int16_t key) override;
  void Draw() override;

  void Print();
  void SelectRow(int16_t n);
  void SelectColumn(int16_t n);
  void MoveRow(int16_t delta);
  void MoveColumn(int16_t delta);
  // One grid row: the label right-aligned in 10 characters, ": ", then the
  // three cells; sets the highlight fields when rowNumber (1 to 3) is the
  // highlighted row.
  void FormatRow(std::string& text, const char* label, int16_t rowNumber);
  // "CERT<level><set>.PRN" of a grid cell; empty for a cell outside the grid.
  static void CertificateName(std::string& text, int16_t row, int16_t column);

  WindowManager* windowManager;
  ErrorBox* box = nullptr;
  int16_t row = 0;
  int16_t column = 0;
  int16_t count = 0;
  std::array<std::array<int16_t, kColumns>, kRows> present{};
  int16_t highlightStart = 0;
  int16_t highlightLength = 0;

 private:
  void OpenBox(int16_t x, int16_t y, int16_t width, const char* boxTitle, const char* line1,
               const char* line2);
  // Cuts the box out of the window list before deleting it, so that no
  // redraw pass can reach it.
  void CloseBox();
};

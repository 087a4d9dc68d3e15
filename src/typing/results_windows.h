// The results of an exercise: its statistics, a reward picture when it was
// passed, a short message when it was not, and a prompt to press Enter.
// Summary (levels 1 and 3) puts the statistics in one column left of the
// picture; WordSummary (level 2 and practice) puts the picture across the
// top and the statistics in two columns below it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "windows/window.h"

class FileScreen;

// What both layouts share: the figures, the passed and failed views, the
// reward picture and the keys.
class ResultsWindow : public Window {
 public:
  static constexpr int kStemSize = 9;

  ~ResultsWindow() override;

  // Stores the figures; secs is the exercise's length.
  void SetResults(int32_t targetSpeed, int32_t secs, int32_t keyCount, int32_t errorCount);
  // Shows reward picture exercise + 1 of the set, found by the stem.
  void ShowPassed(int16_t exercise, const char* titleText, const char* setName);
  void ShowFailed(int16_t exercise, const char* titleText);
  // The stem of the reward pictures' names, cut to 8 characters.
  void SetStem(const char* text);

  // The pair of picture names ShowPassed loads: the numbered pair when
  // either of its files exists, else the fallback pair.
  std::string PictureTextName(int16_t exercise, const char* setName) const;
  std::string PictureImageName(int16_t exercise, const char* setName) const;

  // Enter and Esc finish the window with 13 and 27; other keys do nothing.
  void HandleKey(Application* app, int16_t key) override;
  // Ticks are not passed on to the picture.
  void HandleTime(Application* app, int32_t time) override;

  char stem[kStemSize] = {};
  int16_t passed = 0;
  const char* message = nullptr;  // shown when not passed; set by the level
  // Enter leaves the level instead of trying again: the exercise had
  // nothing to type.
  int16_t leavesLevel = 0;
  int32_t wpm = 0;
  int32_t adjusted = 0;
  int32_t keys = 0;
  int32_t errors = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;
  int32_t target = 0;
  std::unique_ptr<FileScreen> picture;

 protected:
  // The picture is made in the given rectangle, so it lies on top.
  ResultsWindow(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height,
                const char* defaultStem, int16_t pictureX, int16_t pictureY, int16_t pictureWidth,
                int16_t pictureHeight);

  // The default prompt by passed.
  const char* DefaultPrompt() const;
  uint8_t Cyan() const;

 private:
  bool NumberedPictureExists(int16_t exercise, const char* setName) const;
  std::string NumberedName(const char* format, int16_t exercise, const char* setName) const;
};

class Summary : public ResultsWindow {
 public:
  Summary(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);

  void Draw() override;
};

class WordSummary : public ResultsWindow {
 public:
  static constexpr int kPromptSize = 40;

  WordSummary(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);

  // Replaces the default prompt: "--- Press [ENTER] <text> ---"; cut to 39.
  void SetPrompt(const char* text);
  void Draw() override;

  char prompt[kPromptSize] = {};
  int16_t showTarget = 1;
};

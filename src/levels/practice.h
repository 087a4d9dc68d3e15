// The practice area: the student types a story from the place where the
// last visit stopped. A visit is one untimed turn: the get-ready page, the
// story until its last character or Esc, the results, then the completion
// page when the story was finished or the area is already completed. There
// is no pass or retry and no certificate. The screens are paths of this
// control window.
#pragma once

#include <cstdint>
#include <memory>

#include "windows/control_window.h"

class FileScreen;
class ScorePanel;
class TypingArea;
class WordSelector;
class WordSummary;

class Practice : public ControlWindow {
 public:
  static constexpr int16_t kLevelIndex = 3;  // the practice area's settings entry
  static constexpr int16_t kTargetSpeed = 20;

  Practice(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  // Deleting the typing area writes the story place into the student record.
  ~Practice() override;

  // Runs the get-ready page.
  void Start() override;
  // A child screen finished: the next screen of the turn, or back to the
  // caller.
  void Resume(WindowResult result) override;
  // Keys while the typing screen has the focus.
  void HandleKey(Application* app, int16_t key) override;
  void HandleTime(Application* app, int32_t time) override;
  void Draw() override;

  void StartRound();
  void Correct();
  void Wrong();
  void Advance();
  // Ends the turn (13: story finished, 27: Esc) and shows its results.
  void EndRound(WindowResult result);

  // The turn counter: its exercise index, kept in the student record, grows
  // by one each turn.
  std::unique_ptr<WordSelector> selector;
  std::unique_ptr<FileScreen> typingFrame;
  std::unique_ptr<FileScreen> getReady;
  std::unique_ptr<TypingArea> typingArea;
  std::unique_ptr<ScorePanel> scorePanel;
  std::unique_ptr<WordSummary> summary;
  std::unique_ptr<FileScreen> done;
  int16_t target = kTargetSpeed;
  int16_t getReadyPath = -1;
  int16_t typingPath = -1;
  int16_t summaryPath = -1;
  int16_t donePath = -1;
  int16_t storyDone = 0;
  int16_t restartPending = 1;
  int16_t getReadyRunning = 0;
  int16_t summaryRunning = 0;
  int16_t doneRunning = 0;

 private:
  void BuildScreens();
};

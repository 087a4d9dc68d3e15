// The one student record: name, levels, difficulty, the settings of each
// level and difficulty, and the place in the practice story. Loaded from
// the student file when built, saved when destroyed.
#pragma once

#include <cstdint>
#include <string>

struct LevelSettings {
  char setName[4] = {};
  int16_t lessonLength = 0;  // seconds
  int16_t speedTarget = 0;   // words per minute
  int16_t exercise = 0;      // 0-based next exercise
};

// Whether a set name may go into a file name: one to three ASCII letters or
// digits, so that no student file leads a file name elsewhere.
bool IsSafeSetName(const char* setName);

class Student {
 public:
  static constexpr int kLevels = 4;        // three game levels and practice
  static constexpr int kDifficulties = 3;  // beginner, advanced, expert
  // The highest MaxLevel: every level and the practice story done.
  static constexpr int kMaxOpenedLevel = 4;

  Student();
  ~Student();
  Student(const Student&) = delete;
  Student& operator=(const Student&) = delete;

  static Student* Current();

  void SetDefaults();
  void Load(const char* name, const char* extension);
  // Writes the file atomically; false when it could not be written (the old
  // file then stays whole, and SaveError gives the system's reason).
  bool Save();
  const std::string& SaveError() const { return saveError_; }
  // The failed save in one line, naming the file and the reason.
  std::string SaveFailureText() const;
  // The lines Save writes.
  std::string FileText() const;

  const char* DifficultyName() const;
  int16_t DifficultyColour() const;
  // The entry of the current Level and Difficulty, or null when either is
  // outside the table.
  LevelSettings* CurrentSettings();

  char fileName[80] = {};
  char StudentName[80] = {};
  LevelSettings levelSettings[kLevels][kDifficulties];
  char storyFile[80] = {};
  int32_t storyTop = 0;
  int32_t storyCursor = 0;
  char storyScreen[80] = {};
  int16_t Level = 0;
  int16_t MaxLevel = 0;
  int16_t Difficulty = 0;

 private:
  std::string saveError_;
};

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
  // The extension of the student file, and of the copy kept beside it of a
  // file the game could not make sense of.
  static constexpr const char* kFileExtension = ".DAT";
  static constexpr const char* kBackupExtension = ".BAK";

  // What Load found in a file that exists but gave no record: one it could
  // not read is never written over in this run; one it read but did not
  // understand is copied beside it before the first save writes over it.
  enum class FileTrouble { kNone, kUnreadable, kNotUnderstood };

  Student();
  ~Student();
  Student(const Student&) = delete;
  Student& operator=(const Student&) = delete;

  static Student* Current();

  void SetDefaults();
  // Whether name and extension joined fit fileName uncut.
  static bool FileNameFits(const char* name, const char* extension);
  // A name that does not fit leaves the record on its defaults with no
  // file: a cut name could lead to another file.
  void Load(const char* name, const char* extension);
  FileTrouble LoadTrouble() const { return loadTrouble_; }
  // Why the file gave no record, in a few words.
  const std::string& LoadError() const { return loadError_; }
  // Where the copy of a file not understood goes: the name given to Load
  // with kBackupExtension.
  const std::string& BackupName() const { return backupName_; }
  // Whether the copy still has to be made and another file already has its
  // name: the copy is never written over, so no save can work then.
  bool BackupNameTaken() const;
  // Writes the file through platform::WriteFileAtomically (which says what a
  // failure leaves); false when it could not be written, with the reason in
  // SaveError. A file Load could not read is never written over; one it did
  // not understand is first copied to BackupName.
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
  // Before the first save over a file not understood: its copy, made anew
  // (an older copy of other bytes is never replaced).
  bool KeepCopyOfOldFile();

  std::string saveError_;
  FileTrouble loadTrouble_ = FileTrouble::kNone;
  std::string loadError_;
  std::string backupName_;
  bool oldFileKept_ = false;
};

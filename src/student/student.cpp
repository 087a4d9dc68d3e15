/*
 * Holds the current student record and moves it between memory and a text file of dotted,
 * comma-separated lines. Load starts from the defaults and lays each line it recognises over them,
 * so a missing line leaves its default in place. FileText writes the same keys and field order
 * that Load reads, and the two must change together. What Load notes about trouble with the file
 * later decides whether Save may write at all, or must first keep a copy.
 */
#include "student/student.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "text/cdt.h"

namespace {

// Not owned: the constructor sets it to the newest Student, and a destructor clears it when it
// still points to that object.
Student* current = nullptr;

// The file stores 1-based numbers; the record holds them 0-based, in 16 bits.
int16_t ZeroBased(int16_t n) { return static_cast<int16_t>(static_cast<uint16_t>(n) - 1u); }
// Undoes ZeroBased even at the edges: a 0 in the file is held as -1 and written back as 0.
int16_t OneBased(int16_t n) { return static_cast<int16_t>(static_cast<uint16_t>(n) + 1u); }

struct DifficultyLook {
  const char* name;
  int16_t colour;
};
constexpr std::array<DifficultyLook, Student::kDifficulties> kDifficultyLooks = {
    {{"BEGINNER", 11}, {"ADVANCED", 14}, {"EXPERT", 13}}};

struct LevelDefaults {
  int16_t lessonLength;
  std::array<int16_t, Student::kDifficulties> speedTargets;
};
// Indexed by level, then by difficulty: the first level at ADVANCED starts with 120 seconds and 10
// words per minute.
constexpr std::array<LevelDefaults, Student::kLevels> kLevelDefaults = {
    {{120, {5, 10, 20}}, {300, {10, 20, 30}}, {300, {10, 20, 30}}, {0, {0, 0, 0}}}};
constexpr std::array<const char*, Student::kDifficulties> kDefaultSetNames = {"A", "B", "C"};

bool InRange(int16_t n, int low, int high) { return n >= low && n <= high; }

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The attribute lets the compiler check the values against the format; text is parameter 1, format
// 2. A line longer than 511 characters is cut, but still gets its line end, which is added
// afterwards.
__attribute__((format(printf, 2, 3))) void AppendLine(std::string& text, const char* format, ...) {
  char line[512];
  va_list values;
  va_start(values, format);
  std::vsnprintf(line, sizeof line, format, values);
  va_end(values);
  text += line;
  text += '\n';
}

// A name that no quoting of the field can hold exactly (one that begins
// with an opening mark and holds its closing one, say) goes on a line of its
// own: the rest of the line is the name, with "%", control characters and
// blanks at either end written as %HH.
constexpr const char* kNameTextKey = "STUDENTNAMETEXT";
constexpr const char* kNameTextLine = ".StudentNameText,";
// Even a name of nothing but escapes fits one line of the reader.
static_assert(17 + 3 * (sizeof Student::StudentName - 1) <= 255);

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Expects a character that IsHexDigit accepts. Setting bit 0x20 folds capitals to small letters,
// so 'C' and 'c' both give 12.
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// Blanks inside the name stay as they are. The name " 5% " becomes "%205%25%20".
std::string EscapedName(const char* name) {
  std::string text;
  const size_t length = std::strlen(name);
  for (size_t i = 0; i < length; ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters;
    // unsigned, they go through unescaped.
    const auto byte = static_cast<unsigned char>(name[i]);
    const bool blankAtEnd = byte == ' ' && (i == 0 || i + 1 == length);
    if (byte < 0x20 || byte == 0x7F || byte == '%' || blankAtEnd) {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      text += escape;
    } else {
      text += static_cast<char>(byte);
    }
  }
  return text;
}

std::string UnescapedName(const char* text) {
  std::string name;
  for (const char* p = text; *p != '\0'; ++p) {
    // A "%" without two hex digits after it stands for itself. The tests run left to right, so
    // p[2] is not read when p[1] is the terminator.
    if (*p == '%' && IsHexDigit(p[1]) && IsHexDigit(p[2])) {
      const char byte = static_cast<char>(HexValue(p[1]) * 16 + HexValue(p[2]));
      // The record holds the name as a C string, which would end at a zero byte anyway.
      if (byte == '\0') break;
      name += byte;
      p += 2;
    } else {
      name += *p;
    }
  }
  return name;
}

// The name's line: the usual quoted field when it reads back exactly, so
// that the files of plain names stay as they always were. A line end in the
// name would end the line.
std::string NameLine(const char* name) {
  const std::string line = ".StudentName," + QuoteField(name);
  // Reads the line back with the parser Load uses, so the check covers whatever quoting cannot
  // carry.
  CDT probe(line.c_str());
  probe.SkipDots();
  if (std::strpbrk(name, "\r\n") == nullptr && std::strcmp(probe.Field(1), name) == 0) return line;
  return kNameTextLine + EscapedName(name);
}

}  // namespace

bool IsSafeSetName(const char* setName) {
  if (setName == nullptr) return false;
  const size_t length = std::strlen(setName);
  if (length == 0 || length > 3) return false;
  for (size_t i = 0; i < length; ++i) {
    if (!IsAsciiLetterOrDigit(setName[i])) return false;
  }
  return true;
}

Student::Student() {
  current = this;
  Load("STUDENT", ".DAT");
}

Student::~Student() {
  Save();
  // A Student built after this one has taken over current and keeps it.
  if (current == this) current = nullptr;
}

Student* Student::Current() { return current; }

void Student::SetDefaults() {
  CopyField(StudentName, "");
  for (int level = 0; level < kLevels; ++level) {
    for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
      LevelSettings& entry = levelSettings[level][difficulty];
      CopyField(entry.setName, kDefaultSetNames[difficulty]);
      entry.lessonLength = kLevelDefaults[level].lessonLength;
      entry.speedTarget = kLevelDefaults[level].speedTargets[difficulty];
      entry.exercise = 0;
    }
  }
  CopyField(storyFile, "STORY.TXT");
  storyTop = 0;
  storyCursor = 0;
  CopyField(storyScreen, "STORY.SCR");
  Level = 0;
  MaxLevel = 0;
  Difficulty = 0;
}

bool Student::FileNameFits(const char* name, const char* extension) {
  const size_t length =
      std::strlen(name == nullptr ? "" : name) + std::strlen(extension == nullptr ? "" : extension);
  // Strictly less, to leave room for the terminator: 79 characters fit in fileName, 80 do not.
  return length < sizeof fileName;
}

// All results of an earlier Load are reset first, so the record, the trouble and the backup state
// describe this file alone.
void Student::Load(const char* name, const char* extension) {
  loadTrouble_ = FileTrouble::kNone;
  loadError_.clear();
  backupName_.clear();
  oldFileKept_ = false;
  SetDefaults();
  if (!FileNameFits(name, extension)) {
    CopyField(fileName, "");
    return;
  }
  const std::string stem = name == nullptr ? "" : name;
  CopyField(fileName, (stem + (extension == nullptr ? "" : extension)).c_str());
  backupName_ = stem + kBackupExtension;

  platform::TextReader reader(fileName);
  if (reader.Failed()) {
    loadTrouble_ = FileTrouble::kUnreadable;
    loadError_ = std::strerror(reader.Error());
    return;
  }
  // Neither failed nor open: the defaults stand and no trouble is noted, which leaves Save free to
  // create the file.
  if (!reader.IsOpen()) return;
  bool anyLine = false;
  bool anyRecord = false;
  std::string text;
  while (reader.ReadLine(text, 255)) {
    // Set before the line is looked at. A file of nothing but comments therefore counts as not
    // understood, while an empty one is no trouble.
    anyLine = true;
    CDT line(text.c_str());
    line.StripNewline();
    if (line.line[0] != '.') continue;
    line.SkipDots();
    if (line.Is(0, "DIFFICULTY")) {
      int16_t n = IntOr(line.Field(1), 1);
      // Out of range leaves the default in place; ".Difficulty,2" gives 1.
      if (InRange(n, 1, kDifficulties)) Difficulty = ZeroBased(n);
    } else if (line.Is(0, "LEVEL")) {
      int16_t n = IntOr(line.Field(1), 1);
      if (InRange(n, 1, kLevels)) Level = ZeroBased(n);
    } else if (line.Is(0, "MAXLEVEL")) {
      // Held to the levels there are: a negative or wrapped value from an
      // edited file would otherwise lock every level for good.
      MaxLevel = static_cast<int16_t>(std::clamp<int32_t>(LongOr(line.Field(1), 1) - 1, 0, kMaxOpenedLevel));
    } else if (line.Is(0, "SETLEVEL")) {
      int16_t level = IntOr(line.Field(1), 1);
      int16_t difficulty = IntOr(line.Field(2), 1);
      if (InRange(level, 1, kLevels) && InRange(difficulty, 1, kDifficulties)) {
        // ".SetLevel,2,3,B,20,300,5" fills levelSettings[1][2] with set B, 20 words per minute,
        // 300 seconds and exercise 4.
        LevelSettings& entry = levelSettings[level - 1][difficulty - 1];
        CopyField(entry.setName, line.Field(3));
        entry.speedTarget = IntOr(line.Field(4), 10);
        entry.lessonLength = IntOr(line.Field(5), 60);
        entry.exercise = ZeroBased(IntOr(line.Field(6), 1));
      }
    } else if (line.Is(0, "SETSTORY")) {
      CopyField(storyFile, line.Field(1));
      storyTop = LongOr(line.Field(2), 0);
      storyCursor = LongOr(line.Field(3), 0);
      CopyField(storyScreen, line.Field(4));
    } else if (line.Is(0, "STUDENTNAME")) {
      CopyField(StudentName, line.Field(1));
    } else if (line.Is(0, kNameTextKey)) {
      // Takes everything after the first comma from the raw line, so later commas stay part of the
      // name.
      const char* comma = std::strchr(line.line + line.pos, ',');
      CopyField(StudentName, comma != nullptr ? UnescapedName(comma + 1).c_str() : "");
    } else {
      // Skips the mark below: an unknown key is no proof that the file belongs to the game.
      continue;
    }
    // A key of the game's, even with a value out of range: the file is one
    // of the game's own.
    anyRecord = true;
  }
  // ReadLine's loop ends on an error as well as at the end of the file, so a failure is looked for
  // once more.
  if (reader.Failed()) {
    // Part of it may have been taken; the rest must not be written over.
    loadTrouble_ = FileTrouble::kUnreadable;
    loadError_ = std::strerror(reader.Error());
  } else if (anyLine && !anyRecord) {
    loadTrouble_ = FileTrouble::kNotUnderstood;
    loadError_ = "it holds nothing that this game can read";
  }
}

std::string Student::FileText() const {
  std::string text;
  // Does not start with a dot, so Load passes over it.
  AppendLine(text, "! STUDENT.DAT");
  // Passed as a value, not as the format, because an escaped name contains "%" signs.
  AppendLine(text, "%s", NameLine(StudentName).c_str());
  AppendLine(text, ".MaxLevel,%d", OneBased(MaxLevel));
  AppendLine(text, ".Level,%d", OneBased(Level));
  AppendLine(text, ".Difficulty,%d", OneBased(Difficulty));
  text += '\n';
  for (int level = 0; level < kLevels; ++level) {
    for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
      const LevelSettings& entry = levelSettings[level][difficulty];
      AppendLine(text, ".SetLevel,%d,%d,%s,%d,%d,%d", level + 1, difficulty + 1,
                 QuoteField(entry.setName).c_str(), entry.speedTarget, entry.lessonLength,
                 OneBased(entry.exercise));
    }
  }
  AppendLine(text, ".SetStory,%s,%" PRId32 ",%" PRId32 ",%s", QuoteField(storyFile).c_str(), storyTop,
             storyCursor, QuoteField(storyScreen).c_str());
  return text;
}

// Once this run has made its own copy, a file under that name is expected and no longer counts as
// taken.
bool Student::BackupNameTaken() const {
  return loadTrouble_ == FileTrouble::kNotUnderstood && !oldFileKept_ && platform::FileExists(backupName_);
}

bool Student::KeepCopyOfOldFile() {
  // One copy per Load is enough. A later save would find the name taken by the first copy, and by
  // then the student file holds the new record.
  if (oldFileKept_) return true;
  std::string reason;
  // Gone since the start: nothing is left to keep.
  if (platform::FileExists(fileName) && !platform::CopyToNewFile(fileName, backupName_, &reason)) {
    saveError_ = "no copy of it could be kept in " + backupName_ + ": " + reason;
    return false;
  }
  oldFileKept_ = true;
  return true;
}

bool Student::Save() {
  if (loadTrouble_ == FileTrouble::kUnreadable) {
    saveError_ = "it could not be read, so it is kept as it was";
    return false;
  }
  // The copy comes before the write; if it fails, the old file stays untouched and saveError_
  // already holds the reason.
  if (loadTrouble_ == FileTrouble::kNotUnderstood && !KeepCopyOfOldFile()) return false;
  if (platform::WriteFileAtomically(fileName, FileText(), &saveError_, platform::AtLink::kFollow)) {
    // Drops the reason of an earlier failed save, so SaveError does not report it after a success.
    saveError_.clear();
    return true;
  }
  return false;
}

std::string Student::SaveFailureText() const {
  return std::string("your progress could not be saved in ") + fileName + ": " + saveError_;
}

const char* Student::DifficultyName() const {
  // Difficulty is a public field that others may set, so it is checked before it indexes the
  // table.
  return InRange(Difficulty, 0, kDifficulties - 1) ? kDifficultyLooks[Difficulty].name : "";
}

int16_t Student::DifficultyColour() const {
  return InRange(Difficulty, 0, kDifficulties - 1) ? kDifficultyLooks[Difficulty].colour : 7;
}

LevelSettings* Student::CurrentSettings() {
  if (!InRange(Level, 0, kLevels - 1) || !InRange(Difficulty, 0, kDifficulties - 1)) return nullptr;
  return &levelSettings[Level][Difficulty];
}

// Any bytes as the student file: loading is bounded, and a loaded record
// survives a save and a load unchanged. A file that gives no record leaves
// the defaults, and its bytes are kept beside it by the first save.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_odd_files.h"
#include "student/student.h"

namespace {

// Every field of the record, to compare two loads.
struct Snapshot {
  std::string texts;
  std::string numbers;
  bool operator==(const Snapshot&) const = default;
};

void AddText(Snapshot& s, const char* text, size_t size) {
  if (std::strlen(text) >= size) std::abort();
  s.texts += text;
  s.texts += '\0';
}

template <typename T>
void AddNumber(Snapshot& s, T value) {
  s.numbers += std::to_string(value) + ' ';
}

Snapshot Take(const Student& student) {
  Snapshot s;
  AddText(s, student.StudentName, sizeof student.StudentName);
  AddText(s, student.storyFile, sizeof student.storyFile);
  AddText(s, student.storyScreen, sizeof student.storyScreen);
  for (const auto& level : student.levelSettings) {
    for (const LevelSettings& entry : level) {
      AddText(s, entry.setName, sizeof entry.setName);
      AddNumber(s, entry.lessonLength);
      AddNumber(s, entry.speedTarget);
      AddNumber(s, entry.exercise);
    }
  }
  AddNumber(s, student.storyTop);
  AddNumber(s, student.storyCursor);
  AddNumber(s, student.Level);
  AddNumber(s, student.MaxLevel);
  AddNumber(s, student.Difficulty);
  return s;
}

bool HoldsEveryClosingMark(const char* text) {
  for (char mark : std::string("\"'>]})")) {
    if (std::strchr(text, mark) == nullptr) return false;
  }
  return true;
}

const std::string& FuzzDir() {
  static const std::string dir = [] {
    // Each run saves twice with fsync: point TMPDIR at a tmpfs for speed.
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tavrion-fuzz-student-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
    return pattern;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDir();
  static const bool oddFilesChecked = [] {
    fuzz_odd_files::Check("FUZZ.DAT", [] {
      Student read;
      read.Load("FUZZ", ".DAT");
      Student fresh;
      fresh.Load("NONE", ".DAT");
      return read.FileText() == fresh.FileText();
    });
    return true;
  }();
  (void)oddFilesChecked;
  {
    std::ofstream out("FUZZ.DAT", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ::unlink("FUZZ.BAK");
  static Student student;  // the one record; its file is not the fuzz input
  static Student defaults;
  defaults.Load("NONE", ".DAT");
  student.Load("FUZZ", ".DAT");
  const Student::FileTrouble trouble = student.LoadTrouble();
  if (trouble == Student::FileTrouble::kUnreadable) std::abort();
  if (trouble == Student::FileTrouble::kNotUnderstood && !(Take(student) == Take(defaults))) std::abort();
  if (student.Level < 0 || student.Level >= Student::kLevels) std::abort();
  if (student.Difficulty < 0 || student.Difficulty >= Student::kDifficulties) std::abort();
  if (student.CurrentSettings() == nullptr) std::abort();
  Snapshot loaded = Take(student);
  // A cut text that ends in white space and holds every closing mark cannot
  // be written so that it reads back; everything else must, and the name
  // always.
  bool exact = !HoldsEveryClosingMark(student.storyFile) && !HoldsEveryClosingMark(student.storyScreen);
  const std::string name = student.StudentName;

  if (!student.Save()) std::abort();
  {
    std::ifstream kept("FUZZ.BAK", std::ios::binary);
    const std::string keptBytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    const bool shouldKeep = trouble == Student::FileTrouble::kNotUnderstood;
    if (kept.is_open() != shouldKeep) std::abort();
    if (shouldKeep && keptBytes != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
  }
  student.Load("FUZZ", ".DAT");
  if (student.LoadTrouble() != Student::FileTrouble::kNone) std::abort();
  Snapshot first = Take(student);
  if (first.numbers != loaded.numbers) std::abort();
  if (exact && first.texts != loaded.texts) std::abort();
  if (name != student.StudentName) std::abort();

  if (!student.Save()) std::abort();
  student.Load("FUZZ", ".DAT");
  if (!(Take(student) == first)) std::abort();
  return 0;
}

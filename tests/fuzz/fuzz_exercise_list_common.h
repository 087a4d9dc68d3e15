// Shared pieces of the exercise-list fuzz targets: a scratch folder made
// once under $TMPDIR and entered, and the input written as a file there.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/memory_backend.h"
#include "platform/screen.h"

namespace fuzz_exercise_list {

// The scratch folder; made before the clean-up is registered, so it is
// still there when the clean-up runs.
inline std::string& Folder() {
  static std::string folder;
  return folder;
}

// Enters the scratch folder (once) and installs the test backend the
// readers need for the clock and the missing-file key wait.
inline void Prepare() {
  static platform::MemoryBackend mem;
  std::string& folder = Folder();
  if (!folder.empty()) return;
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tavrion-fuzz-list-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
  folder = pattern;
  std::atexit([] {
    for (const char* name : {"WORD.LST", "SENTENCE.LST"}) std::remove((Folder() + "/" + name).c_str());
    rmdir(Folder().c_str());
  });
}

// Whether row 25 begins with the text (plain ASCII).
inline bool BottomLineIs(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (platform::TheScreen().At(static_cast<int>(i) + 1, 25).ch != static_cast<uint8_t>(text[i]))
      return false;
  }
  return true;
}

inline void WriteInput(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace fuzz_exercise_list

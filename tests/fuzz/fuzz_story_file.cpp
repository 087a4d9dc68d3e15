// Any bytes as the story file, after eight bytes of a saved place: reading
// is bounded, every stored line is typable, and typing the story from the
// restored place always comes to its end.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzz_odd_files.h"
#include "platform/memory_backend.h"
#include "student/student.h"
#include "typing/typing_area.h"
#include "windows/window_manager.h"

namespace {

constexpr size_t kPlaceBytes = 8;

void ChangeToFuzzDir() {
  static const bool done = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tavrion-fuzz-story-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
    return true;
  }();
  (void)done;
}

int32_t Read32(const uint8_t* data) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t{data[i]} << (8 * i);
  return static_cast<int32_t>(value);
}

void CheckStory(const char* title) {
  if (std::strlen(title) >= StoryText::kLineSize) std::abort();
  const StoryText& story = TheStoryText();
  if (story.lineCount < 0 || story.lineCount > StoryText::kMaxLines) std::abort();
  for (int16_t i = 0; i < story.lineCount; ++i) {
    const char* line = story.lines[static_cast<size_t>(i)].data();
    const size_t length = strnlen(line, StoryText::kLineSize);
    if (length >= StoryText::kLineSize) std::abort();
    for (size_t c = 0; c < length; ++c) {
      const auto byte = static_cast<unsigned char>(line[c]);
      // Every character has a key that types it.
      if ((byte < 32 && byte != '\t') || byte == 127) std::abort();
    }
    char expanded[StoryText::kLineSize];
    ExpandTabs(expanded, line);
    if (std::strlen(expanded) >= StoryText::kLineSize) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ChangeToFuzzDir();
  static const bool oddFilesChecked = [] {
    fuzz_odd_files::Check("STORY.TXT", [] {
      ResetStoryText();
      char title[StoryText::kLineSize] = "kept";
      const int16_t before = TheStoryText().lineCount;
      LoadStoryFile(title, "STORY.TXT");
      return TheStoryText().lineCount == before && std::strcmp(title, "kept") == 0;
    });
    return true;
  }();
  (void)oddFilesChecked;
  if (size < kPlaceBytes) return 0;
  {
    std::ofstream out("STORY.TXT", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + kPlaceBytes),
              static_cast<std::streamsize>(size - kPlaceBytes));
  }
  static platform::MemoryBackend mem;
  static Student student;
  ResetStoryText();
  char title[StoryText::kLineSize] = "Typing the story";
  LoadStoryFile(title, "STORY.TXT");
  CheckStory(title);

  student.storyTop = Read32(data);
  student.storyCursor = Read32(data + 4);
  WindowManager manager(nullptr, "fuzz");
  {
    TypingArea area(&manager, 3, 3, 76, 15);
    area.Show();
    manager.Run();
    if (area.typedChars < 0 || area.typedChars > area.totalChars) std::abort();
    // A story with something to type starts on a character to type (one
    // without is never typed: the practice area ends the turn at once).
    if (area.HasSomethingToType() && area.ExpectedChar() == 0) std::abort();
    // Each right key moves one character on: the story ends within its
    // length, and the percentage stays within 0 to 100.
    for (int32_t keys = 0;; ++keys) {
      if (keys > area.totalChars) std::abort();
      const int16_t expected = area.ExpectedChar();
      if (expected < 0 || expected > 255) std::abort();
      if (expected != 0 && area.CheckKey(expected) != 1) std::abort();
      const int16_t percent = area.PercentDone();
      if (percent < 0 || percent > 100) std::abort();
      if (area.Advance(1)) break;
      if ((keys & 63) == 0) manager.Run();
    }
    if (area.line != 0 || area.column != 0 || area.topLine != 0) std::abort();
  }
  if (student.storyTop != 0 || student.storyCursor != 0) std::abort();
  return 0;
}

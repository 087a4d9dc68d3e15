#include "typing/typing_area.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/random.h"
#include "student/student.h"
#include "text/cdt.h"
#include "typing/client_text.h"

namespace {

constexpr int kMaxLineChars = StoryText::kLineSize - 1;
constexpr int kTabStop = 6;
constexpr char kTab = '\t';
// DOS text files may end with this mark; nothing after it is text.
constexpr char kEndOfText = 0x1A;

// Typed when no story file can be read.
constexpr std::array<const char*, 5> kSampleStory = {
    "Welcome to the quiet shore of Lake Tavrion.",    "Type every letter just as it stands here,",
    "and the story moves on line by line.",           "Take your time: nobody is counting.",
    "\tA story file of your own can take its place.",
};

StoryText MakeSampleStory() {
  StoryText story;
  for (const char* text : kSampleStory) {
    CopyField(story.lines[static_cast<size_t>(story.lineCount)].data(), StoryText::kLineSize, text);
    ++story.lineCount;
  }
  return story;
}

StoryText& SharedStory() {
  static StoryText story = MakeSampleStory();
  return story;
}

// A control character other than the tab has no key that types it (Esc
// ends the turn, Enter and Backspace do nothing), so the story could never
// be finished: it is stored as a blank. Tabs are expanded when shown.
void StoreStoryLine(std::array<char, StoryText::kLineSize>& out, const std::string& text) {
  CopyField(out.data(), out.size(), text.c_str());
  BlankControlCharacters(out.data(), Tabs::kKeep);
}

int16_t LineLength(const StoryText& story, int16_t line) {
  if (line < 0 || line >= story.lineCount) return 0;
  return static_cast<int16_t>(std::strlen(story.lines[static_cast<size_t>(line)].data()));
}

const char* LineText(const StoryText& story, int16_t line) {
  if (line < 0 || line >= story.lineCount) return "";
  return story.lines[static_cast<size_t>(line)].data();
}

// A saved number divided down to a line; a quotient that no 16-bit line can
// hold (an edited student file) gives -1, which is never a place.
int16_t SavedLine(int32_t saved) {
  const int32_t quotient = saved / 100;
  if (quotient < std::numeric_limits<int16_t>::min() || quotient > std::numeric_limits<int16_t>::max())
    return -1;
  return static_cast<int16_t>(quotient);
}

// The record's story file; without a student, the usual one.
const char* StudentStoryFile() {
  const Student* student = Student::Current();
  return student != nullptr ? student->storyFile : "STORY.TXT";
}

}  // namespace

StoryText& TheStoryText() { return SharedStory(); }

void ResetStoryText() { SharedStory() = MakeSampleStory(); }

void LoadStoryFile(char (&title)[StoryText::kLineSize], const char* fileName) {
  // The story file comes from the student file: only a plain name of the
  // current directory is opened, never a path elsewhere. FileExists also
  // keeps directories and devices out.
  if (!platform::IsPlainFileName(fileName) || !platform::FileExists(fileName)) return;
  platform::TextReader reader(fileName);
  if (!reader.IsOpen()) return;
  StoryText& story = SharedStory();
  story.lineCount = 0;
  std::string text;
  bool endOfText = false;
  while (!endOfText && story.lineCount < StoryText::kMaxLines && reader.ReadLine(text, kMaxLineChars)) {
    if (const size_t end = text.find(kEndOfText); end != std::string::npos) {
      text.resize(end);
      endOfText = true;
      if (text.empty()) break;
    }
    if (!text.empty() && text[0] == '!') continue;
    if (!text.empty() && text[0] == '.') {
      CDT directive(text.c_str());
      directive.StripNewline();
      directive.SkipDots();
      if (directive.Is(0, "TITLE")) CopyField(title, directive.Field(1));
      continue;
    }
    StoreStoryLine(story.lines[static_cast<size_t>(story.lineCount)], text);
    ++story.lineCount;
  }
}

void ExpandTabs(char (&out)[StoryText::kLineSize], const char* text) {
  int column = 0;
  for (const char* c = text; *c != '\0' && column < kMaxLineChars; ++c) {
    if (*c == kTab) {
      do {
        out[column++] = ' ';
      } while (column % kTabStop != 0 && column < kMaxLineChars);
    } else {
      out[column++] = *c;
    }
  }
  out[column] = '\0';
}

namespace {
const TypingArea* openArea = nullptr;
}

TypingArea::TypingArea(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height) {
  openArea = this;
  platform::Random::SeedFromClock();
  if (const Student* student = Student::Current()) {
    topLine = SavedLine(student->storyTop);
    line = SavedLine(student->storyCursor);
    column = static_cast<int16_t>(student->storyCursor % 100);
  }
  freeBlanks = 0;
  CopyField(storyTitle, "Typing the story");
  LoadStory(StudentStoryFile());
}

TypingArea::~TypingArea() {
  StorePlace();
  if (openArea == this) openArea = nullptr;
}

void TypingArea::StorePlace() const {
  if (Student* student = Student::Current()) {
    student->storyTop = int32_t{topLine} * 100;
    student->storyCursor = int32_t{line} * 100 + column;
  }
}

void TypingArea::StoreOpenPlace() {
  if (openArea != nullptr) openArea->StorePlace();
}

void TypingArea::LoadStory(const char* fileName) {
  totalChars = 0;
  typedChars = 0;
  LoadStoryFile(storyTitle, fileName);
  title = storyTitle;
  fullRedraw = 1;

  const StoryText& story = SharedStory();
  for (int16_t l = 0; l < story.lineCount; ++l) totalChars += LineLength(story, l);

  if (!IsStoryPlace()) {
    topLine = 0;
    line = 0;
    column = 0;
  }
  for (int16_t l = 0; l < line; ++l) typedChars += LineLength(story, l);
  typedChars += column;

  if (line == 0 && column == 0) {
    if (!SkipUntypable(false)) {
      line = 0;
      column = 0;
    }
    FollowWithTop();
  }
}

bool TypingArea::IsStoryPlace() const {
  const StoryText& story = SharedStory();
  if (line < 0 || line >= story.lineCount) return false;
  if (column < 0 || column >= LineLength(story, line)) return false;
  // The program saves no top line above the story's first.
  return topLine >= 0 && topLine >= line - 2 && topLine <= line;
}

bool TypingArea::SkipUntypable(bool giveFreeBlanks) {
  const StoryText& story = SharedStory();
  while (line < story.lineCount) {
    const char* text = LineText(story, line);
    const int16_t length = LineLength(story, line);
    while (column < length && text[column] == kTab) ++column;
    // A line of blanks and tabs alone shows nothing to type: it is passed
    // over like an empty one.
    if (text[column + std::strspn(text + column, " \t")] != '\0') return true;
    if (giveFreeBlanks) freeBlanks = kFreeBlanks;
    ++line;
    column = 0;
  }
  return false;
}

void TypingArea::FollowWithTop() {
  if (line - topLine > 2) topLine = static_cast<int16_t>(line - 2);
}

int16_t TypingArea::ExpectedChar() const {
  const StoryText& story = SharedStory();
  if (column < 0 || column >= LineLength(story, line)) return 0;
  return static_cast<unsigned char>(LineText(story, line)[column]);
}

bool TypingArea::HasSomethingToType() const {
  const StoryText& story = SharedStory();
  for (int16_t l = 0; l < story.lineCount; ++l) {
    const char* text = LineText(story, l);
    if (text[std::strspn(text, " \t")] != '\0') return true;
  }
  return false;
}

int16_t TypingArea::CheckKey(int16_t key) {
  const int16_t expected = ExpectedChar();
  if (expected == 0 || key != expected) return 0;
  freeBlanks = 0;
  return 1;
}

int16_t TypingArea::AcceptExtraSpace(int16_t key) {
  if (key != ' ' || freeBlanks <= 0) return 0;
  --freeBlanks;
  return 1;
}

int16_t TypingArea::Advance(int16_t step) {
  if (step <= 0) return 0;
  ++typedChars;
  ++column;
  const StoryText& story = SharedStory();
  if (line >= 0 && line < story.lineCount && column >= LineLength(story, line)) {
    freeBlanks = kFreeBlanks;
    ++line;
    column = 0;
    SkipUntypable(true);
  }
  MarkDirty();
  if (line < 0 || line >= story.lineCount) {
    topLine = 0;
    line = 0;
    column = 0;
    return 1;
  }
  FollowWithTop();
  return 0;
}

int16_t TypingArea::PercentDone() const {
  if (totalChars == 0) return 0;
  return static_cast<int16_t>(typedChars * 100 / totalChars);
}

void TypingArea::Draw() {
  const StoryText& story = SharedStory();
  const int width = Width();
  const int16_t storyRows = static_cast<int16_t>(Height() / 3);
  char expanded[StoryText::kLineSize];
  for (int16_t k = 0; k < storyRows; ++k) {
    const int16_t storyLine = static_cast<int16_t>(topLine + k);
    const int16_t row = static_cast<int16_t>(3 * k);
    ExpandTabs(expanded, LineText(story, storyLine));
    PutField(*this, 0, row, expanded, width, kTextAttribute);
    DrawTypedRow(static_cast<int16_t>(row + 1), storyLine, expanded);
    PutField(*this, 0, static_cast<int16_t>(row + 2), "", width, kTextAttribute);
  }
  // Rows below the last whole story line, when the height is no multiple
  // of three.
  for (int16_t row = static_cast<int16_t>(3 * storyRows); row < Height(); ++row) {
    PutField(*this, 0, row, "", width, kTextAttribute);
  }
}

void TypingArea::DrawTypedRow(int16_t row, int16_t storyLine, const char* expandedLine) const {
  const StoryText& story = SharedStory();
  const int width = Width();
  const bool inStory = storyLine >= 0 && storyLine < story.lineCount;
  if (!inStory || storyLine != line) {
    PutField(*this, 0, row, inStory && storyLine < line ? expandedLine : "", width, kTypedAttribute);
    return;
  }
  // The current line: what is typed of it, then the cursor, which stands
  // under the next character because both are expanded alike.
  char prefix[StoryText::kLineSize] = {};
  const int16_t count = std::clamp<int16_t>(column, 0, LineLength(story, storyLine));
  std::memcpy(prefix, LineText(story, storyLine), static_cast<size_t>(count));
  char typed[StoryText::kLineSize];
  ExpandTabs(typed, prefix);
  const std::string_view shown(
      typed, std::min<size_t>(std::strlen(typed), static_cast<size_t>(std::max(width - 1, 0))));
  const auto cursorColumn = static_cast<int16_t>(shown.size());
  const char cursor = static_cast<char>(kCursorChar);
  PutClipped(*this, 0, row, shown, kTypedAttribute);
  PutClipped(*this, cursorColumn, row, std::string_view(&cursor, 1), kCursorAttribute);
  PutField(*this, static_cast<int16_t>(cursorColumn + 1), row, "", width - cursorColumn - 1, kTypedAttribute);
}

#include "windows/file_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/screen.h"
#include "text/cdt.h"

namespace {

constexpr size_t kHeaderBytes = ScreenImageHeader::kHeaderSize;
constexpr size_t kRecordBytes = ScreenImageHeader::kRecordSize;
constexpr size_t kTextBytes = sizeof(ScreenLine{}.text);
constexpr size_t kMaxLineChars = 255;

// Little-endian fields, byte by byte, so the layout is the same on every host.
int16_t GetInt16(const unsigned char* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

int32_t GetInt32(const unsigned char* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

void PutInt16(std::string& out, int16_t value) {
  auto v = static_cast<uint16_t>(value);
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void PutInt32(std::string& out, int32_t value) {
  auto v = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A text field of the file: the text up to its NUL (at most size - 1
// characters), then zeros.
void PutText(std::string& out, const char* text, size_t size) {
  size_t length = text != nullptr ? strnlen(text, size - 1) : 0;
  out.append(text != nullptr ? text : "", length);
  out.append(size - length, '\0');
}

// Copies a text field of the file; a field without a NUL is cut at 79.
void GetText(char (&field)[kTextBytes], const unsigned char* p) {
  std::memcpy(field, p, kTextBytes);
  field[kTextBytes - 1] = '\0';
}

ScreenImageHeader DecodeHeader(const unsigned char* p) {
  ScreenImageHeader header;
  header.headerSize = GetInt32(p);
  header.magic = GetInt16(p + 4);
  header.version = GetInt16(p + 6);
  header.recordSize = GetInt32(p + 8);
  header.recordCount = GetInt32(p + 12);
  header.frameCount = GetInt16(p + 16);
  header.colour = GetInt16(p + 18);
  header.frameStyle = GetInt16(p + 20);
  GetText(header.title, p + 22);
  return header;
}

ScreenLine DecodeRecord(const unsigned char* p) {
  ScreenLine record;
  record.frame = GetInt16(p);
  record.background = GetInt16(p + 2);
  record.foreground = GetInt16(p + 4);
  record.row = GetInt16(p + 6);
  record.column = GetInt16(p + 8);
  GetText(record.text, p + 10);
  return record;
}

void EncodeRecord(std::string& out, const ScreenLine& record) {
  PutInt16(out, record.frame);
  PutInt16(out, record.background);
  PutInt16(out, record.foreground);
  PutInt16(out, record.row);
  PutInt16(out, record.column);
  PutText(out, record.text, kTextBytes);
}

// Reads exactly size bytes; false on a short read.
bool ReadBlock(std::FILE* file, unsigned char* buffer, size_t size) {
  return std::fread(buffer, 1, size, file) == size;
}

// The running values of a text screen: each record takes them as defaults.
struct Running {
  int16_t row = -1;
  int16_t column = 0;
  int16_t background = 0;
  int16_t foreground = 7;
  int16_t lastFrame = 0;
};

}  // namespace

FileScreen::FileScreen(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height) {}

FileScreen::~FileScreen() = default;

bool FileScreen::Load(const char* textName, const char* imageName) {
  if (imageName != nullptr && imageName[0] != '\0' && platform::FileExists(imageName)) {
    const bool loaded = LoadBinary(imageName);
    currentFrame = 0;
    MarkDirty();
    return loaded;
  }

  platform::TextReader reader(textName != nullptr ? textName : "");
  if (!reader.IsOpen()) return false;

  lineCount = 0;
  currentFrame = 0;
  frameCount = 0;
  Running running;

  auto store = [this](int16_t frame, int16_t row, int16_t column, int16_t background, int16_t foreground,
                      const char* text) {
    // Records beyond the table are dropped, and so is their frame number.
    if (lineCount >= kMaxLines) return;
    ScreenLine& record = lines[static_cast<size_t>(lineCount++)];
    record = ScreenLine{frame, background, foreground, row, column, {}};
    CopyField(record.text, text);
    frameCount = std::max(frameCount, frame);
  };

  std::string line;
  while (reader.ReadLine(line, kMaxLineChars)) {
    // A carriage return is a line end the reader did not see, never text.
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    if (line.empty() || line[0] == '!') continue;

    if (line[0] != '.') {
      auto row = static_cast<int16_t>(running.row + 1);
      store(0, row, running.column, running.background, running.foreground, line.c_str());
      running.row = row;
      continue;
    }

    CDT directive(line.c_str());
    directive.StripNewline();
    directive.SkipDots();
    if (directive.Is(0, "FRAME")) {
      int16_t frame = IntOr(directive.Field(1), 0);
      // A higher frame starts where the previous frame started.
      bool newFrame = frame != 0 && frame > running.lastFrame;
      auto defaultRow = static_cast<int16_t>(newFrame ? running.row : running.row + 1);
      int16_t row = IntOr(directive.Field(2), defaultRow);
      int16_t column = IntOr(directive.Field(3), running.column);
      int16_t background = ColourOr(directive.Field(4), running.background);
      int16_t foreground = ColourOr(directive.Field(5), running.foreground);
      store(frame, row, column, background, foreground, directive.Field(6));
      running = Running{row, column, background, foreground, frame};
    } else if (directive.Is(0, "TITLE")) {
      SetOwnTitle(directive.Field(1));
      fullRedraw = 1;
    } else if (directive.Is(0, "BORDER")) {
      frameStyle = IntOr(directive.Field(1), 2);
      fullRedraw = 1;
      int16_t background = ColourOr(directive.Field(2), static_cast<int16_t>((colour / 16) & 7));
      int16_t foreground = ColourOr(directive.Field(3), static_cast<int16_t>(colour & 15));
      colour = static_cast<int16_t>((background & 7) * 16 + foreground);
      titleColour = colour;
      running.background = background;
      running.foreground = foreground;
    }
    // Any other keyword is ignored.
  }
  MarkDirty();
  return true;
}

bool FileScreen::LoadBinary(const char* imageName) {
  std::FILE* file = platform::OpenBinaryForReading(imageName != nullptr ? imageName : "");
  if (file == nullptr) return false;

  // A file too short for its header is not an image: nothing changes.
  unsigned char headerBytes[kHeaderBytes];
  if (!ReadBlock(file, headerBytes, sizeof headerBytes)) {
    std::fclose(file);
    return false;
  }
  ScreenImageHeader header = DecodeHeader(headerBytes);
  frameCount = std::max<int16_t>(header.frameCount, 0);
  colour = header.colour;
  titleColour = header.colour;
  frameStyle = header.frameStyle;
  SetOwnTitle(header.title);
  fullRedraw = 1;

  // Only whole records count, and never more than the table holds.
  lineCount = 0;
  int32_t wanted = std::clamp<int32_t>(header.recordCount, 0, kMaxLines);
  unsigned char recordBytes[kRecordBytes];
  while (lineCount < wanted && ReadBlock(file, recordBytes, sizeof recordBytes)) {
    lines[static_cast<size_t>(lineCount++)] = DecodeRecord(recordBytes);
  }
  std::fclose(file);
  return true;
}

int FileScreen::SaveBinary(const char* imageName) {
  if (imageName == nullptr || imageName[0] == '\0') return -1;
  int16_t count = std::clamp<int16_t>(lineCount, 0, kMaxLines);

  std::string bytes;
  bytes.reserve(kHeaderBytes + kRecordBytes * static_cast<size_t>(count));
  PutInt32(bytes, ScreenImageHeader::kHeaderSize);
  PutInt16(bytes, ScreenImageHeader::kMagic);
  PutInt16(bytes, ScreenImageHeader::kVersion);
  PutInt32(bytes, ScreenImageHeader::kRecordSize);
  PutInt32(bytes, count);
  PutInt16(bytes, frameCount);
  PutInt16(bytes, colour);
  PutInt16(bytes, frameStyle);
  // The caption the window shows, so loading the image gives the same look.
  PutText(bytes, title != nullptr ? title : titleBuffer, kTextBytes);
  for (int16_t i = 0; i < count; ++i) EncodeRecord(bytes, lines[static_cast<size_t>(i)]);

  // Written whole or not at all: a failed write leaves the old image.
  return platform::WriteFileAtomically(imageName, bytes) ? 0 : -1;
}

void FileScreen::HandleKey(Application*, int16_t key) {
  if (key == kResultDone || key == kResultCancelled) Finish(key);
}

void FileScreen::HandleTime(Application*, int32_t) {
  if (frameCount > 0) MarkDirty();
}

void FileScreen::Show() {
  currentFrame = 0;
  Window::Show();
}

void FileScreen::Draw() {
  if (currentFrame == 0) Window::Draw();

  auto& screen = platform::TheScreen();
  const int width = Width();
  const int height = Height();
  const int count = std::clamp<int>(lineCount, 0, kMaxLines);
  for (int i = 0; i < count; ++i) {
    const ScreenLine& record = lines[static_cast<size_t>(i)];
    if (record.frame != currentFrame) continue;
    // Negative positions pass and reach the frame; the screen drops what
    // falls outside it.
    if (record.row >= height || record.column >= width) continue;
    GotoXY(record.column, record.row);
    screen.SetAttribute(static_cast<uint8_t>((record.background & 7) * 16 + record.foreground));
    size_t room = static_cast<size_t>(width - record.column);
    screen.PutText(std::string_view(record.text, strnlen(record.text, std::min(room, kTextBytes - 1))));
  }

  if (frameCount > 0) {
    int next = currentFrame + 1;
    currentFrame = static_cast<int16_t>(next > frameCount ? 1 : next);
  }
}

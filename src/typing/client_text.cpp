#include "typing/client_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "platform/screen.h"
#include "windows/window.h"

uint8_t WithForeground(const Window& window, int16_t foreground) {
  return static_cast<uint8_t>((window.colour & 0xF0) | (foreground & 0x0F));
}

void PutClipped(const Window& window, int16_t dx, int16_t dy, std::string_view text, uint8_t attr) {
  const int room = window.Width() - dx;
  if (room <= 0) return;
  auto& screen = platform::TheScreen();
  window.GotoXY(dx, dy);
  screen.SetAttribute(attr);
  screen.PutText(text.substr(0, static_cast<std::size_t>(room)));
}

std::string Field(std::string_view text, int width) {
  std::string field(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  field.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return field;
}

void PutCentred(const Window& window, int16_t dy, std::string_view text, uint8_t attr) {
  const int width = window.Width();
  const int blanks = std::max(0, width - static_cast<int>(text.size())) / 2;
  PutClipped(window, 0, dy, std::string(static_cast<std::size_t>(blanks), ' '),
             static_cast<uint8_t>(window.colour));
  PutClipped(window, static_cast<int16_t>(blanks), dy, text, attr);
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // The game's short texts are formatted once, into a buffer on the stack;
  // only a longer one takes a second pass.
  char buffer[128];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  std::string text;
  if (n > 0 && static_cast<std::size_t>(n) < sizeof buffer) {
    text.assign(buffer, static_cast<std::size_t>(n));
  } else if (n > 0) {
    text.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(n));
  }
  va_end(args);
  return text;
}

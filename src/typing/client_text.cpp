/*
 * Writes coloured text into a window's client area and builds the strings for it. PutClipped and
 * PutCentred both end in PutField, which alone cuts at the right edge. Format takes texts of any
 * length, while ShortText collects its pieces in a fixed array.
 */
#include "typing/client_text.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>

#include "platform/screen.h"
#include "windows/window.h"

uint8_t WithForeground(const Window& window, int16_t foreground) {
  return static_cast<uint8_t>((window.colour & 0xF0) | (foreground & 0x0F));
}

void PutClipped(const Window& window, int16_t dx, int16_t dy, std::string_view text, uint8_t attr) {
  PutField(window, dx, dy, text, static_cast<int>(text.size()), attr);
}

void PutField(const Window& window, int16_t dx, int16_t dy, std::string_view text, int width, uint8_t attr) {
  const int room = window.Width() - dx;
  if (room <= 0) return;
  auto& screen = platform::TheScreen();
  window.GotoXY(dx, dy);
  screen.SetAttribute(attr);
  // A negative width would turn into a huge size, so it counts as no cells.
  const auto cells = static_cast<std::size_t>(std::max(std::min(width, room), 0));
  text = text.substr(0, std::min(text.size(), cells));
  screen.PutText(text);
  screen.PutRepeated(' ', static_cast<int>(cells - text.size()));
}

void PutCentred(const Window& window, int16_t dy, std::string_view text, uint8_t attr) {
  const int width = window.Width();
  // In a window 80 wide, a text of 30 gets 25 blanks before it in the window's own colour. The
  // cells after the text are not written.
  const int blanks = std::max(0, width - static_cast<int>(text.size())) / 2;
  PutField(window, 0, dy, "", blanks, static_cast<uint8_t>(window.colour));
  PutClipped(window, static_cast<int16_t>(blanks), dy, text, attr);
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // vsnprintf uses up its argument list, so the first pass takes a copy and args stays fresh for
  // the second.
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
    // n leaves out the NUL that vsnprintf writes, so room is made for it and then cut off.
    text.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(n));
  }
  va_end(args);
  return text;
}

ShortText& ShortText::operator<<(std::string_view piece) {
  // size_ never exceeds the array's size, so the subtraction cannot wrap.
  const size_t taken = std::min(piece.size(), bytes_.size() - size_);
  std::copy_n(piece.data(), taken, bytes_.data() + size_);
  size_ += taken;
  return *this;
}

ShortText& ShortText::Number(long value, int width, bool zeros) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  std::string_view text(digits, static_cast<size_t>(end - digits));
  // The sign counts towards the width: -5 at width 4 with zeros has a padding of 2 and gives -005.
  const int padding = width - static_cast<int>(text.size());
  if (zeros && value < 0) {
    *this << "-";
    text.remove_prefix(1);
  }
  for (int i = 0; i < padding; ++i) *this << (zeros ? "0" : " ");
  return *this << text;
}

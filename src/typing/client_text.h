// Text output inside a window's client area for the typing windows: fields
// padded and cut to a width, centred lines, and colours that change only
// the foreground of the window's attribute.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Window;

// The window's attribute with its foreground replaced.
uint8_t WithForeground(const Window& window, int16_t foreground);

// Writes text at client cell (dx, dy) in attr, cut at the client's right
// edge.
void PutClipped(const Window& window, int16_t dx, int16_t dy, std::string_view text, uint8_t attr);
// As PutClipped with text padded with blanks or cut to exactly width
// characters.
void PutField(const Window& window, int16_t dx, int16_t dy, std::string_view text, int width, uint8_t attr);
// Writes text centred on client row dy: after max(0, width - length) / 2
// blanks, and cut at the right edge when it is wider than the window.
void PutCentred(const Window& window, int16_t dy, std::string_view text, uint8_t attr);

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A line of a window put together in place, without formatting or the heap,
// for texts drawn on every pass. What goes beyond a screen row is dropped.
class ShortText {
 public:
  ShortText& operator<<(std::string_view piece);
  // The number in decimal, padded on the left to at least width characters:
  // with zeros after any sign (as printf's %0*ld), or with blanks.
  ShortText& Number(long value, int width = 0, bool zeros = false);
  std::string_view View() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, 80> bytes_{};
  size_t size_ = 0;
};

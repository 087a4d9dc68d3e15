// Text output inside a window's client area for the typing windows: fields
// padded and cut to a width, centred lines, and colours that change only
// the foreground of the window's attribute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Window;

// The window's attribute with its foreground replaced.
uint8_t WithForeground(const Window& window, int16_t foreground);

// Writes text at client cell (dx, dy) in attr, cut at the client's right
// edge.
void PutClipped(const Window& window, int16_t dx, int16_t dy, std::string_view text, uint8_t attr);
// text padded with blanks or cut to exactly width characters.
std::string Field(std::string_view text, int width);
// Writes text centred on client row dy: after max(0, width - length) / 2
// blanks, and cut at the right edge when it is wider than the window.
void PutCentred(const Window& window, int16_t dy, std::string_view text, uint8_t attr);

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

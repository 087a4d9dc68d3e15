/*
 * Implements the modal protocol and the basic drawing shared by the window classes. Run records
 * the caller, takes the focus and calls Start; Finish gives the focus back and passes the result
 * to the caller's Resume. Show draws nothing itself: it sets flags that the window manager's next
 * pass acts on, calling Repaint for frame and client area or Draw for the client area alone.
 */
#include "windows/window.h"

#include <algorithm>
#include <cstring>

#include "platform/screen.h"
#include "shell/application.h"
#include "text/cdt.h"
#include "windows/window_manager.h"

// The far edges are exclusive: x 8 with width 66 gives x2 = 74, and the last client column is 73.
// Without an owner the window joins no redraw list.
Window::Window(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : owner(owner),
      x1(x),
      y1(y),
      x2(static_cast<int16_t>(x + width)),
      y2(static_cast<int16_t>(y + height)) {
  if (owner != nullptr) owner->Add(this);
}

Window::~Window() { visible = 0; }

void Window::Run(Window* runCaller) {
  caller = runCaller;
  if (Application* app = Application::Instance()) app->focus = this;
  Start();
}

void Window::Finish(WindowResult result) {
  // A window that was never run has nobody to hand the result to.
  if (caller == nullptr) return;
  Window* back = caller;
  // The focus moves before Resume, so a caller that runs another window from there leaves the
  // focus with that one. No field of this window is read once Resume has begun.
  if (Application* app = Application::Instance()) app->focus = back;
  back->Resume(result);
}

void Window::Start() {}

void Window::Resume(WindowResult) { Start(); }

void Window::HandleKey(Application*, int16_t) {}

void Window::HandleTime(Application*, int32_t) {}

void Window::Draw() {
  auto& screen = platform::TheScreen();
  screen.SetAttribute(static_cast<uint8_t>(colour));
  for (int row = y1; row < y2; ++row) {
    screen.GotoXY(x1, row);
    screen.PutRepeated(' ', x2 - x1);
  }
}

void Window::Show() {
  visible = 1;
  // Without this the manager could call Draw alone, and the frame would be missing.
  fullRedraw = 1;
  MarkDirty();
}

void Window::GotoXY(int16_t dx, int16_t dy) const { platform::TheScreen().GotoXY(x1 + dx, y1 + dy); }

void Window::Repaint() {
  fullRedraw = 0;
  if (frameStyle != 0) DrawFrame();
  Draw();
}

void Window::SetOwnTitle(const char* text) {
  CopyField(titleBuffer, text);
  title = titleBuffer;
}

void Window::DrawFrame() {
  static const uint8_t kSingle[8] = {218, 196, 191, 179, 217, 196, 192, 179};
  static const uint8_t kDouble[8] = {201, 205, 187, 186, 188, 205, 200, 186};
  static const uint8_t kPlain[8] = {'+', '-', '+', '|', '+', '-', '+', '|'};
  // Each table follows the order of the enum below, clockwise from the top left; a style other
  // than 1 or 2 gets the plain characters.
  const uint8_t* f = frameStyle == 1 ? kSingle : frameStyle == 2 ? kDouble : kPlain;
  enum { kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft };

  auto& screen = platform::TheScreen();
  const int width = x2 - x1;
  const char* titleText = title != nullptr ? title : "";
  const char* suffixText = suffix != nullptr ? suffix : "";
  const int titleLength = static_cast<int>(std::strlen(titleText));
  const int suffixLength = static_cast<int>(std::strlen(suffixText));

  // Caption layout: the suffix is cut first, then the title. A window too
  // narrow for even the two blanks around a title gets no caption.
  bool caption = titleLength > 0 && width >= 2;
  int n = 0, s = 0, left = width;
  if (caption) {
    n = titleLength + 2;
    s = suffixLength;
    // At width 20, a title of 10 and a suffix of 12 give n = 12 and gap = -4, so the suffix
    // shrinks to 8. A title of 25 without suffix makes s = -7, which cuts n from 27 to 20: 18
    // characters between two blanks.
    int gap = width - n - s;
    if (gap < 0) {
      s += gap;
      gap = 0;
      if (s < 0) {
        n += s;
        s = 0;
      }
    }
    left = gap / 2;
  }

  screen.SetAttribute(static_cast<uint8_t>(colour));
  // The frame lies one cell outside the client area on every side, so a framed window needs that
  // margin on the screen.
  const int top = y1 - 1;
  screen.PutCharAt(x1 - 1, top, f[kTopLeft]);
  // Without a caption, left equals the width: this run covers the whole top edge and the later one
  // has length zero.
  screen.PutRepeated(f[kTop], std::min<int>(x1 + left, x2) - x1);
  int after = x1 + left;
  if (caption) {
    screen.GotoXY(x1 + left, top);
    screen.SetAttribute(static_cast<uint8_t>(titleColour));
    screen.PutChar(' ');
    screen.PutText(std::string_view(titleText, static_cast<size_t>(n - 2)));
    if (suffixLength > 0 && s > 0) {
      screen.SetAttribute(static_cast<uint8_t>(suffixColour));
      screen.PutText(std::string_view(suffixText, static_cast<size_t>(s)));
    }
    screen.SetAttribute(static_cast<uint8_t>(titleColour));
    screen.PutChar(' ');
    screen.SetAttribute(static_cast<uint8_t>(colour));
    after = x1 + left + n + s;
  }
  screen.GotoXY(after, top);
  screen.PutRepeated(f[kTop], x2 - after);
  screen.PutCharAt(x2, top, f[kTopRight]);
  for (int r = y1; r < y2; ++r) screen.PutCharAt(x2, r, f[kRight]);
  screen.PutCharAt(x2, y2, f[kBottomRight]);
  screen.GotoXY(x1, y2);
  screen.PutRepeated(f[kBottom], x2 - x1);
  screen.PutCharAt(x1 - 1, y2, f[kBottomLeft]);
  for (int r = y1; r < y2; ++r) screen.PutCharAt(x1 - 1, r, f[kLeft]);
  screen.SetAttribute(static_cast<uint8_t>(colour));
}

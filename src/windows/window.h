// The base of every screen element: a rectangle of the text screen with an
// optional frame and caption, drawn by the window manager's redraw pass.
#pragma once

#include <cstdint>

class Application;
class WindowManager;

// What a finished window hands its caller.
using WindowResult = int16_t;
inline constexpr WindowResult kResultDone = 13;
inline constexpr WindowResult kResultCancelled = 27;
inline constexpr WindowResult kResultYes = 'Y';
inline constexpr WindowResult kResultNo = 'N';

class Window {
 public:
  Window(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The modal run protocol.
  virtual void Run(Window* caller);
  virtual void Finish(WindowResult result);
  virtual void Start();
  virtual void Resume(WindowResult result);
  // Events from the loop; the Application always comes first.
  virtual void HandleKey(Application* app, int16_t key);
  virtual void HandleTime(Application* app, int32_t time);
  // Drawing: the client area, and making the window visible.
  virtual void Draw();
  virtual void Show();

  void Hide() { visible = 0; }
  void MarkDirty() { dirty = 1; }
  // Cursor to the client cell (dx, dy), 0-based; negative offsets reach the
  // frame.
  void GotoXY(int16_t dx, int16_t dy) const;
  // Full drawing: frame and caption when framed, then Draw.
  void Repaint();
  void DrawFrame();

  int16_t Width() const { return static_cast<int16_t>(x2 - x1); }
  int16_t Height() const { return static_cast<int16_t>(y2 - y1); }
  // Points title at titleBuffer after copying text into it (cut to 79).
  void SetOwnTitle(const char* text);

  WindowManager* owner;
  Window* caller = nullptr;
  Window* next = nullptr;
  int16_t x1, y1;  // first client column and row, 1-based
  int16_t x2, y2;  // one past the last client column and row
  int16_t colour = 7;
  int16_t frameStyle = 0;
  int16_t visible = 0;
  int16_t dirty = 0;
  int16_t fullRedraw = 0;
  char titleBuffer[80] = {};
  int16_t titleColour = 7;
  const char* suffix = "";
  int16_t suffixColour = 7;
  const char* title = "";
};

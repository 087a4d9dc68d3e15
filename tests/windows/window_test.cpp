/*
 * Checks how a window draws its frame and caption, places the cursor and finishes, and which
 * windows the manager redraws in a pass. Tests change a window's fields, then either call Repaint
 * directly or mark it and let the manager's Run decide. The redraw tests share a fixture of three
 * logging windows: the log gives the order of drawing, and marks put on the frame corners tell a
 * full repaint from one of the client area alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "shell/application.h"
#include "student/student.h"
#include "support/result_recorder.h"
#include "support/temp_dir.h"
#include "windows/window.h"
#include "windows/window_manager.h"

namespace {

using platform::TheScreen;

// The row comes back as UTF-8, so substr on it counts bytes: a frame glyph takes 3, a blank 1.
std::string Row(int row) { return TheScreen().RowText(row); }

// Columns from..to (1-based, inclusive) of a screen row.
std::string Cells(int row, int from, int to) {
  std::string out;
  // Keeps the raw cell byte without conversion, which reads properly just for ASCII; the caption
  // cases use frame style 3 for that reason.
  for (int c = from; c <= to; ++c) out += static_cast<char>(TheScreen().At(c, row).ch);
  return out;
}

struct FrameCase {
  const char* name;
  int16_t width;
  const char* title;
  const char* suffix;
  std::string top;  // the top row from the corner to the corner, in frame-style-3 characters
};

// GoogleTest finds this by argument lookup and prints the case name instead of the bytes of the
// struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FrameLayout : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameLayout, CaptionIsCentredAndCut) {
  platform::MemoryBackend mem;
  WindowManager wm(nullptr, "test");
  const FrameCase& c = GetParam();
  Window w(&wm, 2, 2, c.width, 3);
  w.frameStyle = 3;
  w.title = c.title;
  w.suffix = c.suffix;
  w.Repaint();
  EXPECT_EQ(Cells(1, 1, c.width + 2), c.top);
}

// The caption is title plus suffix with a blank on either side. "abc" in width 10 takes 5 cells
// and leaves 5: 2 go left and 3 right. In width 6 there is room for 4 characters, so "ab" keeps
// "XY" of its suffix, while "abcdefgh" is cut to "abcd" and loses the suffix altogether.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLayout,
    testing::Values(
        FrameCase{"NoTitle", 6, "", "", "+------+"},
        FrameCase{"SuffixIgnoredWithoutTitle", 6, "", "xy", "+------+"},
        FrameCase{"OddLeftoverGoesRight", 10, "abc", "", "+-- abc ---+"},
        FrameCase{"Suffix", 10, "ab", "XY", "+-- abXY --+"},
        FrameCase{"SuffixCutFirst", 6, "ab", "XYZ", "+ abXY +"},
        FrameCase{"TitleCutWhenNoRoom", 6, "abcdefgh", "XYZ", "+ abcd +"},
        FrameCase{"NarrowWindowHasNoCaption", 1, "abc", "", "+-+"}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST(Window, ControlPanelFrameLayout) {
  platform::MemoryBackend mem;
  WindowManager wm(nullptr, "test");
  Window w(&wm, 2, 2, 78, 22);
  w.frameStyle = 2;
  w.colour = 0x1F;
  w.titleColour = 0x1E;
  w.title = "Tavrion/DOS Typing tutor - Control panel";
  w.Show();
  wm.Run();

  EXPECT_EQ(Row(1), "╔══════════════════ Tavrion/DOS Typing tutor - Control panel ══════════════════╗");
  EXPECT_EQ(Row(2).substr(0, 3), "║");
  EXPECT_EQ(Row(24), "╚" + [] {
    std::string s;
    for (int i = 0; i < 78; ++i) s += "═";
    return s;
  }() + "╝");
  // The title has 40 characters, 42 with its blanks, which leaves 78 - 42 = 36 edge cells, 18 a
  // side: edge in columns 2..19, caption in 20..61, edge again from 62.
  EXPECT_EQ(TheScreen().At(19, 1).attr, 0x1F);  // edge
  EXPECT_EQ(TheScreen().At(20, 1).attr, 0x1E);  // the blank before the title
  EXPECT_EQ(TheScreen().At(61, 1).attr, 0x1E);  // the blank after it
  EXPECT_EQ(TheScreen().At(62, 1).attr, 0x1F);
  EXPECT_EQ(TheScreen().At(40, 12).attr, 0x1F);  // client area cleared in the colour
  EXPECT_EQ(Row(25), std::string(80, ' '));
}

TEST(Window, SingleFrameCharacters) {
  platform::MemoryBackend mem;
  WindowManager wm(nullptr, "test");
  Window w(&wm, 3, 3, 2, 1);
  w.frameStyle = 1;
  w.Repaint();
  // One blank in column 1, then four glyphs of 3 bytes each.
  EXPECT_EQ(Row(2).substr(0, 1 + 4 * 3), " ┌──┐");
  EXPECT_EQ(Row(3).substr(0, 1 + 3 + 2 + 3), " │  │");
  EXPECT_EQ(Row(4).substr(0, 1 + 4 * 3), " └──┘");
}

TEST(Window, GotoXYIsRelativeToTheClientArea) {
  platform::MemoryBackend mem;
  WindowManager wm(nullptr, "test");
  Window w(&wm, 5, 7, 10, 3);
  w.GotoXY(0, 0);
  EXPECT_EQ(TheScreen().CursorColumn(), 5);
  EXPECT_EQ(TheScreen().CursorRow(), 7);
  // Offsets are not held to the client area: row -1 reaches the frame row above it.
  w.GotoXY(0, -1);
  EXPECT_EQ(TheScreen().CursorRow(), 6);
}

TEST(Window, FinishWithoutCallerDoesNothing) {
  platform::MemoryBackend mem;
  TempDir dir;
  Student student;
  Application app;
  ResultRecorder running(app.windowManager);
  app.focus = &running;
  Window neverRun(app.windowManager, 2, 2, 4, 4);
  // Run was not called on this window, so it has no caller to hand the result to.
  neverRun.Finish(13);
  EXPECT_EQ(app.focus, &running) << "the focus stays where it was";
  EXPECT_TRUE(running.results.empty());
}

// A window that records its drawing; each sits in its own place so that its
// frame shows whether it was repainted in full.
class Recorder : public Window {
 public:
  Recorder(WindowManager* wm, std::vector<std::string>* log, const char* name, int16_t x)
      : Window(wm, x, 3, 4, 2), log_(log), name_(name) {
    frameStyle = 1;
  }
  void Draw() override {
    log_->push_back(name_);
    Window::Draw();
    // Marking during the draw has to outlast the pass, so that the next one draws this window
    // again.
    if (animate) MarkDirty();
  }
  bool animate = false;

 private:
  std::vector<std::string>* log_;
  const char* name_;
};

// SetUp shows and draws the three windows once and then empties the log, so a test sees just the
// passes it runs itself.
class RedrawPass : public testing::Test {
 protected:
  void SetUp() override {
    for (auto* w : {&p, &q, &r}) w->Show();
    wm.Run();
    log.clear();
    // Marks on each frame corner: a full repaint overwrites them.
    for (auto* w : {&p, &q, &r}) platform::TheScreen().PutCharAt(w->x1 - 1, w->y1 - 1, 'x');
  }
  bool FrameRedrawn(const Window& w) { return platform::TheScreen().At(w.x1 - 1, w.y1 - 1).ch != 'x'; }

  platform::MemoryBackend mem;
  WindowManager wm{nullptr, "test"};
  std::vector<std::string> log;
  // Construction order is list order, which the redraw rules depend on. The manager and the log
  // are declared first because the recorders take their addresses.
  Recorder p{&wm, &log, "P", 2}, q{&wm, &log, "Q", 10}, r{&wm, &log, "R", 20};
};

TEST_F(RedrawPass, DirtyWindowDrawsClientThenLaterWindowsInFull) {
  q.MarkDirty();
  wm.Run();
  // R follows Q in the list and is repainted with its frame although the two don't overlap; P
  // comes before Q and is left alone.
  EXPECT_EQ(log, (std::vector<std::string>{"Q", "R"}));
  EXPECT_FALSE(FrameRedrawn(p));
  EXPECT_FALSE(FrameRedrawn(q));
  EXPECT_TRUE(FrameRedrawn(r));
  EXPECT_EQ(q.dirty, 0);
}

TEST_F(RedrawPass, FullRedrawIncludesTheFrame) {
  q.fullRedraw = 1;
  q.MarkDirty();
  wm.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"Q", "R"}));
  EXPECT_TRUE(FrameRedrawn(q));
  EXPECT_TRUE(FrameRedrawn(r));
  EXPECT_EQ(q.fullRedraw, 0);
}

TEST_F(RedrawPass, HiddenDirtyWindowWaitsUntilShown) {
  q.Hide();
  q.MarkDirty();
  wm.Run();
  EXPECT_TRUE(log.empty());
  // A pass skips a hidden window without clearing its mark, so the request is still there when the
  // window is shown.
  EXPECT_EQ(q.dirty, 1);
  q.Show();
  wm.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"Q", "R"}));
  EXPECT_TRUE(FrameRedrawn(q));
}

TEST_F(RedrawPass, SelfMarkingWindowDrawsEveryPass) {
  r.animate = true;
  // R is last in the list, so its redraws bring no other window into the log.
  r.MarkDirty();
  for (int i = 0; i < 3; ++i) wm.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"R", "R", "R"}));
  EXPECT_TRUE(wm.AnyVisibleDirty());
  r.Hide();
  EXPECT_FALSE(wm.AnyVisibleDirty());
}

TEST_F(RedrawPass, ClearRequestRepaintsEverythingInOrder) {
  platform::TheScreen().PutCharAt(70, 20, 'x');
  wm.RequestClear();
  wm.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"P", "Q", "R"}));
  // This cell lies outside the three windows; only the clearing of the screen can have blanked it.
  EXPECT_EQ(platform::TheScreen().At(70, 20).ch, ' ');
  EXPECT_TRUE(FrameRedrawn(p));
}

TEST(WindowManager, EmptyListOnlyClears) {
  platform::MemoryBackend mem;
  WindowManager wm(nullptr, "test");
  platform::TheScreen().PutCharAt(1, 1, 'x');
  wm.Run();
  // Without a clear request a pass over an empty list leaves the screen as it was.
  EXPECT_EQ(platform::TheScreen().At(1, 1).ch, 'x');
  wm.RequestClear();
  wm.Run();
  EXPECT_EQ(platform::TheScreen().At(1, 1).ch, ' ');
}

}  // namespace

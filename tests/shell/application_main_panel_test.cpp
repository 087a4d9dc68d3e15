// The Application's own main panel, the events that find no focus window,
// and what the end of the run leaves of the cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "panel/integrator.h"
#include "platform/console.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "shell/application.h"
#include "shell/application_fixture.h"
#include "shell/event.h"
#include "student/student.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace {

class ApplicationOwnPanel : public ApplicationFixture {};

TEST_F(ApplicationOwnPanel, IsTheFullWidthDoubleFramedControlPanel) {
  Window& panel = *app->mainPanel;
  EXPECT_EQ(panel.x1, 2);
  EXPECT_EQ(panel.y1, 2);
  EXPECT_EQ(panel.Width(), 78);
  EXPECT_EQ(panel.Height(), 22);

  // Drawn by itself, the panel shows its double frame on columns 1 and 80,
  // rows 1 and 24, with its caption centred in the top edge.
  platform::TheScreen().Clear();
  panel.Repaint();
  const std::string caption = " Tavrion/DOS Typing tutor - Control panel ";
  std::string edge18;
  for (int i = 0; i < 18; ++i) edge18 += "═";
  EXPECT_EQ(CellsText(1, 1, 80), "╔" + edge18 + caption + edge18 + "╗");
  std::string bottom = "╚";
  for (int i = 0; i < 78; ++i) bottom += "═";
  EXPECT_EQ(CellsText(1, 24, 80), bottom + "╝");
  for (int row = 2; row <= 23; ++row) {
    EXPECT_EQ(CellsText(1, row, 1), "║") << "row " << row;
    EXPECT_EQ(CellsText(80, row, 1), "║") << "row " << row;
  }
  EXPECT_EQ(CellsText(1, 25, 80), std::string(80, ' ')) << "the bottom row stays free";
}

TEST_F(ApplicationOwnPanel, KeysAndTicksWithoutAFocusWindowAreDroppedSilently) {
  Event idle;
  app->HandleEvent(idle);  // the first pass: the panel's screens drawn
  app->focus = nullptr;
  const auto& screen = platform::TheScreen();
  const std::string text = screen.Text();
  const std::string attributes = screen.AttributeGrid();
  const int column = screen.CursorColumn();
  const int row = screen.CursorRow();

  Event key;
  key.type = Event::kKey;
  key.key = 'x';
  Event extended;
  extended.type = Event::kKey;
  extended.key = static_cast<int16_t>(platform::kKeyF10);
  Event tick;
  tick.type = Event::kTick;
  tick.time = 5001;
  for (const Event& event : {key, extended, tick}) {
    app->HandleEvent(event);
    EXPECT_EQ(app->quit, 0) << "event type " << event.type;
  }
  EXPECT_EQ(screen.Text(), text) << "nothing is written";
  EXPECT_EQ(screen.AttributeGrid(), attributes);
  EXPECT_EQ(screen.CursorColumn(), column);
  EXPECT_EQ(screen.CursorRow(), row);
  EXPECT_EQ(app->focus, nullptr);
}

TEST_F(ApplicationOwnPanel, TheEndOfTheRunGivesTheCursorItsShapeBack) {
  EXPECT_EQ(platform::TheScreen().Shape(), platform::CursorShape::Hidden) << "hidden while the game runs";
  app->quit = 1;
  app->Run();
  app.reset();
  EXPECT_EQ(platform::TheScreen().Shape(), platform::CursorShape::Underline);
}

}  // namespace

/*
 * Types into the name box key by key and checks the name it builds, the code it hands to its
 * caller, the student record and the cells it draws. Enter writes the name to the record and
 * reports 13; Esc reports 27 and leaves the record as it was. Keys go straight to HandleKey with
 * no application behind them, so no event loop is involved.
 */
#include "student/name_screen.h"

#include <string>

#include "dialog_fixture.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "text/cdt.h"

namespace {

// The control panel's box: column 18, row 9, 43 wide, 8 high.
class NameScreenTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    box = std::make_unique<NameScreen>(&windows, 18, 9, 43, 8);
    box->colour = 0x74;
    // Names the window that receives the result code; the recorder keeps the codes in order.
    box->Run(&caller);
  }
  void Type(const std::string& text) {
    // The step through unsigned char keeps bytes above 127 positive; a signed char would arrive as
    // a negative key code.
    for (char c : text) box->HandleKey(nullptr, static_cast<int16_t>(static_cast<unsigned char>(c)));
  }
  std::unique_ptr<NameScreen> box;
};

TEST_F(NameScreenTest, PrintableKeysBuildTheNameUpToTheLimit) {
  EXPECT_EQ(box->maxLength, 32);
  Type("Robin Hood");
  EXPECT_STREQ(box->name, "Robin Hood");
  EXPECT_EQ(box->length, 10);
  box->HandleKey(nullptr, 8);
  box->HandleKey(nullptr, 8);
  EXPECT_STREQ(box->name, "Robin Ho");

  Type(std::string(30, 'x'));
  EXPECT_EQ(box->length, 32);
  // Cleared by hand, so that a 0 afterwards proves the refused key asked for no redraw.
  box->dirty = 0;
  Type("y");  // the 33rd character
  EXPECT_EQ(box->length, 32);
  EXPECT_EQ(box->dirty, 0);
  EXPECT_TRUE(caller.results.empty());
}

// Extended keys must not be cut to a byte: kKeyLeft is 331, and 331 - 256 = 75 would type a K.
TEST_F(NameScreenTest, OtherKeysAreIgnored) {
  Type("Al");
  box->dirty = 0;
  for (int key : {platform::kKeyLeft, platform::kKeyF1, platform::kKeyDel, 9, 10, 127, 128, 255, 1}) {
    box->HandleKey(nullptr, static_cast<int16_t>(key));
  }
  EXPECT_STREQ(box->name, "Al");
  EXPECT_EQ(box->dirty, 0);
  EXPECT_TRUE(caller.results.empty());
}

TEST_F(NameScreenTest, BackspaceOnAnEmptyNameChangesNothing) {
  box->dirty = 0;
  box->HandleKey(nullptr, 8);
  EXPECT_EQ(box->length, 0);
  EXPECT_EQ(box->dirty, 0);
}

TEST_F(NameScreenTest, EnterStoresTheNameEvenWhenEmpty) {
  CopyField(student->StudentName, "Old");
  box->HandleKey(nullptr, 13);
  EXPECT_STREQ(student->StudentName, "");
  EXPECT_EQ(caller.results, (std::vector<WindowResult>{13}));

  // A second box reports to the same recorder, so its 13 is added to the first one's.
  NameScreen second(&windows, 18, 9, 43, 8);
  second.Run(&caller);
  for (char c : std::string("Kim")) second.HandleKey(nullptr, c);
  second.HandleKey(nullptr, 13);
  EXPECT_STREQ(student->StudentName, "Kim");
  EXPECT_EQ(caller.results, (std::vector<WindowResult>{13, 13}));
}

TEST_F(NameScreenTest, EscLeavesTheRecordAlone) {
  CopyField(student->StudentName, "Old");
  Type("New");
  box->HandleKey(nullptr, 27);
  EXPECT_STREQ(student->StudentName, "Old");
  EXPECT_EQ(caller.results, (std::vector<WindowResult>{27}));
}

TEST_F(NameScreenTest, TheLimitNeverPassesTheNameField) {
  // A box wider than the screen still takes no more than 79 characters.
  NameScreen wide(&windows, 1, 1, 200, 3);
  EXPECT_EQ(wide.maxLength, 79);
  for (int i = 0; i < 100; ++i) wide.HandleKey(nullptr, 'a');
  EXPECT_EQ(wide.length, 79);
  EXPECT_EQ(std::string(wide.name), std::string(79, 'a'));
  wide.HandleKey(nullptr, 13);
  EXPECT_EQ(std::string(student->StudentName), std::string(79, 'a'));

  // Five columns cannot even hold the label. The limit stops at 0 instead of going negative, and a
  // printable key is then ignored.
  NameScreen narrow(&windows, 1, 1, 5, 3);
  EXPECT_EQ(narrow.maxLength, 0);
  narrow.HandleKey(nullptr, 'a');
  EXPECT_EQ(narrow.length, 0);
}

// Client rows 9 to 16, columns 18 to 60; the middle row is client row 4.
TEST_F(NameScreenTest, DrawsAGreyBoxWithAWhiteFieldAndABlinkingCursor) {
  // Screen columns count from 1 and string positions from 0, hence substr(17) for column 18. Three
  // blanks and "Name: " take nine columns, so the name starts at 18 + 9 = 27 and the cursor after
  // five letters is at 32. Its 0x8E is the blink bit 0x80 with yellow on black.
  Type("Robin");
  box->Draw();
  auto& screen = platform::TheScreen();
  EXPECT_EQ(screen.RowText(13).substr(17, 43), "   Name: Robin_                            ");
  EXPECT_EQ(screen.At(18, 13).attr, 0x70);
  EXPECT_EQ(screen.At(27, 13).attr, 0x0F);  // R
  EXPECT_EQ(screen.At(31, 13).attr, 0x0F);  // n
  EXPECT_EQ(screen.At(32, 13).attr, 0x8E);  // the cursor
  EXPECT_EQ(screen.At(33, 13).attr, 0x70);
  EXPECT_EQ(screen.At(60, 13).attr, 0x70);
  EXPECT_EQ(screen.At(61, 13).ch, ' ');  // nothing beyond the client area
  EXPECT_EQ(screen.At(61, 13).attr, 0x07);
  for (int row = 9; row <= 16; ++row) {
    if (row == 13) continue;
    EXPECT_EQ(screen.RowText(row).substr(17, 43), std::string(43, ' '));
    EXPECT_EQ(screen.At(18, row).attr, 0x70);
    EXPECT_EQ(screen.At(60, row).attr, 0x70);
  }

  // Full: the cursor is left out and the row stays inside the box.
  Type(std::string(27, 'z'));
  box->Draw();
  EXPECT_EQ(screen.RowText(13).substr(17, 43), "   Name: Robin" + std::string(27, 'z') + "  ");
  // The 32 characters fill columns 27 to 58. The cursor would come at 59, and the plain box
  // attribute there shows that it was not drawn.
  EXPECT_EQ(screen.At(59, 13).attr, 0x70);
}

}  // namespace

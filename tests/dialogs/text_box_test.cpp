// The multi-line text box: line breaking, the line-start table, caret
// movement, typing, deleting and selecting.

#include <cstring>
#include <string>

#include "dialog_fixture.hpp"
#include "dialogs/text_box.hpp"

namespace {

class TextBoxTest : public DialogTest {
 protected:
  // A box (0, 0)-(200, 100) on the screen in the fixed 8-pixel metrics: the
  // wrap width is 180 pixels, so 23 characters (181 pixels) overflow.
  Text_Box_State* Open(const char* text, int max_length) {
    std::memset(buffer_, 0, sizeof buffer_);
    std::strncpy(buffer_, text, sizeof buffer_ - 1);
    slot_ = Create_Scrollable_View(0, 0, 300, 300, 0, 0);
    SV_Add_Text_Box(slot_, 0, 0, 200, 100, buffer_, max_length, BLACK_CI, WHITE_CI, 1, nullptr);
    SV_Set_Text_Box_Font(slot_, 0);
    Scrollable_View_Item* item = SV_Areas[slot_].last;
    Text_Box_State* tb = item->box;
    tb->bx1 = 0, tb->by1 = 0, tb->bx2 = 200, tb->by2 = 100;
    tb->text = buffer_;
    tb->item = item;
    tb->erase_colour = WHITE_CI;
    tb->caret = buffer_;
    TB_Editing = tb;
    TB_Draw(item, 0, 0, 200, 100);
    return tb;
  }
  void TearDown() override {
    TB_Editing = nullptr;
    DialogTest::TearDown();
  }
  std::string Line(Text_Box_State* tb, int k) {
    return std::string(tb->lines[k], tb->lines[k + 1]);
  }
  char buffer_[4096];
  int slot_ = -1;
};

TEST_F(TextBoxTest, LinesBreakAfterTheLastBlankOrCutALongWord) {
  std::string word(30, 'w');
  Text_Box_State* tb = Open(("aaaa bbbb cccc dddd eeee ffff\n" + word + "\nx\n\n").c_str(), 500);
  ASSERT_EQ(tb->entries, 7);
  EXPECT_EQ(Line(tb, 0), "aaaa bbbb cccc dddd ");  // the blank stays at the end
  EXPECT_EQ(Line(tb, 1), "eeee ffff\n");
  EXPECT_EQ(Line(tb, 2), std::string(23, 'w'));  // cut after the overflowing one
  EXPECT_EQ(Line(tb, 3), std::string(7, 'w') + "\n");
  EXPECT_EQ(Line(tb, 4), "x\n");
  EXPECT_EQ(Line(tb, 5), "\n");
  EXPECT_EQ(*tb->lines[6], 0);
  EXPECT_EQ(tb->visible, (100 - 22) / 14);
}

TEST_F(TextBoxTest, LineTableGrowsFourfoldWhenItsFiftiethEntryIsWritten) {
  Text_Box_State* tb = Open(std::string(48, '\n').c_str(), 500);
  EXPECT_EQ(tb->entries, 49);
  EXPECT_EQ(tb->capacity, 50);
  tb = Open(std::string(49, '\n').c_str(), 500);
  EXPECT_EQ(tb->entries, 50);
  EXPECT_EQ(tb->capacity, 200);
}

TEST_F(TextBoxTest, FinalNewlineStaysTheLastCharacter) {
  Text_Box_State* tb = Open("\n", 10);
  M_XPOS = 150, M_YPOS = 60;
  TB_Caret_From_Mouse(tb);
  EXPECT_EQ(tb->caret, buffer_);  // before the newline
  TB_Handle_Key(tb, KEY_DEL);
  EXPECT_STREQ(buffer_, "\n");
  TB_Handle_Key(tb, 'a');
  TB_Handle_Key(tb, 'b');
  EXPECT_STREQ(buffer_, "ab\n");
  EXPECT_EQ(tb->length, 3);
  TB_Handle_Key(tb, KEY_CTRL_END);
  TB_Handle_Key(tb, KEY_RIGHT);
  EXPECT_EQ(tb->caret, buffer_ + 2);
  TB_Handle_Key(tb, 0x01);  // select all
  EXPECT_EQ(tb->sel_start, buffer_);
  EXPECT_EQ(tb->sel_end, buffer_ + 2);
  TB_Handle_Key(tb, KEY_DEL);
  EXPECT_STREQ(buffer_, "\n");
  EXPECT_EQ(tb->length, 1);
  TB_Handle_Key(tb, KEY_BACKSPACE);  // at the start: nothing
  EXPECT_STREQ(buffer_, "\n");
}

TEST_F(TextBoxTest, TypingStopsAtTheMaximumAndEnterIsANewline) {
  Text_Box_State* tb = Open("abcd\n", 6);
  TB_Handle_Key(tb, KEY_END);
  TB_Handle_Key(tb, KEY_ENTER);
  EXPECT_STREQ(buffer_, "abcd\n\n");
  TB_Handle_Key(tb, 'x');
  EXPECT_STREQ(buffer_, "abcd\n\n");
  EXPECT_EQ(tb->length, 6);
  TB_Handle_Key(tb, KEY_CTRL_HOME);
  TB_Handle_Key(tb, KEY_DEL);
  EXPECT_STREQ(buffer_, "bcd\n\n");
  TB_Handle_Key(tb, 'z');
  EXPECT_STREQ(buffer_, "zbcd\n\n");
}

TEST_F(TextBoxTest, CaretMovesByLinesAndStopsAtTheEnds) {
  Text_Box_State* tb = Open("eins\nzwei\ndrei\n", 100);
  TB_Handle_Key(tb, KEY_RIGHT);
  TB_Handle_Key(tb, KEY_RIGHT);
  TB_Handle_Key(tb, KEY_DOWN);
  EXPECT_EQ(tb->caret, buffer_ + 7);  // same column of "zwei"
  TB_Handle_Key(tb, KEY_DOWN);
  EXPECT_EQ(tb->caret, buffer_ + 12);
  TB_Handle_Key(tb, KEY_DOWN);  // last line: nothing
  EXPECT_EQ(tb->caret, buffer_ + 12);
  TB_Handle_Key(tb, KEY_UP);
  TB_Handle_Key(tb, KEY_UP);
  TB_Handle_Key(tb, KEY_UP);  // first line: nothing
  EXPECT_EQ(tb->caret, buffer_ + 2);
  TB_Handle_Key(tb, KEY_PGDN);  // shorter than the box: onto the last character
  EXPECT_EQ(tb->caret, buffer_ + std::strlen(buffer_) - 1);
  TB_Handle_Key(tb, KEY_HOME);
  EXPECT_EQ(tb->caret, buffer_ + 10);
}

TEST_F(TextBoxTest, CaretFromMouseTakesTheNearerBoundary) {
  Text_Box_State* tb = Open("abcdef\nxyz\n", 100);
  // Character boundary k lies at k * 8 - 3 + 2 from the text start (x = 7).
  M_YPOS = 7 + 14 * 0 + 5;
  M_XPOS = 7 + 2 * 8 - 1 + 3;  // a little after boundary 2
  TB_Caret_From_Mouse(tb);
  EXPECT_EQ(tb->caret, buffer_ + 2);
  M_XPOS = 7 + 300;  // beyond the end of the line: on its newline
  TB_Caret_From_Mouse(tb);
  EXPECT_EQ(tb->caret, buffer_ + 6);
  M_YPOS = 7 + 14 * 1 + 5;
  M_XPOS = 7;
  TB_Caret_From_Mouse(tb);
  EXPECT_EQ(tb->caret, buffer_ + 7);
  M_YPOS = 7 + 14 * 5;  // below the text: before its last character
  TB_Caret_From_Mouse(tb);
  EXPECT_EQ(tb->caret, buffer_ + 10);
}

TEST_F(DialogTest, ClickIntoTextBoxEditsUntilAClickOutside) {
  UseScript(
      "click 17 52\n"     // box (10, 40)-(210, 140) on the screen; first line
      "wait 10\n"
      "type \"Zu\"\n"
      "key LEFT\n"
      "type \"g\"\n"
      "click 500 400\n");  // outside: ends the editing, the click stays
  char text[64] = "abc\n";
  int a = Create_Scrollable_View(10, 40, 400, 300, 0, 0);
  int off = 0;
  SV_Add_Text_Box(a, 0, 0, 200, 100, text, 60, BLACK_CI, WHITE_CI, 1, &off);
  SV_Finish(a);
  EXPECT_EQ(SV_Handle_Event(a), 0);
  EXPECT_STREQ(text, "Zgu" "abc\n");
  EXPECT_EQ(TB_Editing, nullptr);
  EXPECT_EQ(M_LEFT, 1);
  EXPECT_EQ(SV_Areas[a].last->box->first_line, 0);
}

}  // namespace

#pragma once
// The message window: a message list shown as the one page of a grid table
// dialog (mode 1, one "Weiter" button), one line below the other with the
// lines' control pairs and inline markup drawn, and optionally a check box
// for not showing a notice again.  In message mode 4 every text of
// Message_Out becomes one line of the window.

struct Message_Window_State {
  int list = -1;           // the list being shown
  int width = 40;          // content width of the last showing
  int colour = -1;         // background; -1: RGB 255, 245, 220
  int dont_show_again = 0; // shows the "don't show again" box
  const char* check_text = nullptr;  // the caller's check-box text, or null
  int check = 0;           // the int the box is bound to
};

extern Message_Window_State Message_Window;

// Installs the window's two calls into the message output; the start-up
// and the tests call it once.
void Install_Message_Window();

// One line of inline markup at (x, y) in the kit's current font and colour:
// 0xCE C<colour> <text>0xCE draws the text in that colour, 0xCE B<text>0xCE
// shaded; other commands draw nothing.
void Draw_Markup_Text(int x, int y, const char* text);
// The page of the window (draw callback of its grid page).
void Paint_Message_Window(int area, int table_editor);
// A mode-4 line: control pairs to font and line step, drawn at the
// window's position, which then moves down by the step.
void Message_Window_Line(const char* text);
void Message_Window_Show(int index);
// 1 when the box was left empty (also without messages or list), 0 when
// ticked.
int Show_Notice_List();
// 1 when the box was ticked, else 0 (also without messages or list).
int Show_List_With_Check(const char* check_text);
void Set_Message_Window_Colour(int colour);

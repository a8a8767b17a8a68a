/*
 * Shows a message list as the page of a grid dialog and turns each line's control pairs and inline
 * markup into text cells. Message_Window_Show measures the list, records it and its width in
 * Message_Window and runs the dialog, whose draw callback Paint_Message_Window sends the lines
 * through Message_Out. Install_Message_Window must have registered the two calls first, so that
 * this output reaches Message_Window_Line, which draws at the shared position and moves it down.
 * The two functions with a check box set their fields before the showing and read the tick after
 * it.
 */
#include "dialogs/message_window.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/messages.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/grid_dialog.hpp"
#include "dialogs/grid_kit.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"

Message_Window_State Message_Window;

namespace {

constexpr unsigned char kMarkup = 0xCE;
constexpr int kWindow_Font = 0x1000;
constexpr int kMax_Width = 800;

// Kept at file level and initialised once under g_page_ready; the slider and draw fields are set
// again for each showing.
Grid_Page g_page;
bool g_page_ready = false;

int Window_Colour() {
  return Message_Window.colour < 0 ? Nearest_RGB_Color(255, 245, 220) : Message_Window.colour;
}

// Draws part of a line and moves x on by its width.
void Plain(int* x, int y, const std::string& text) {
  if (!text.empty()) *x += Grid_Add_Text_Cell(*x, y, text.c_str(), nullptr);
}

// The first byte picks the command in either case. For "C12 Hi" the colour is 12 and the text
// "Hi"; an empty body draws nothing.
void Command(int* x, int y, const std::string& body) {
  if (body.empty()) return;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(body[0])));
  std::string rest = body.substr(1);
  if (letter == 'C') {
    std::size_t blank = rest.find(' ');
    // A colour with no blank, or with nothing behind the blank, has no text to draw.
    if (blank == std::string::npos || blank + 1 >= rest.size()) return;
    int colour = std::atoi(rest.substr(0, blank).c_str());
    // Kept and put back, so plain text after the coloured part has the old colour again.
    int keep = Grid_Get_Text_Colour();
    Grid_Set_Text_Colour(colour);
    Plain(x, y, rest.substr(blank + 1));
    Grid_Set_Text_Colour(keep);
  } else if (letter == 'B') {
    if (!rest.empty()) *x += Grid_Add_Shaded_Text_Cell(*x, y, rest.c_str(), nullptr);
  }
}

// The widest line of a list in the window's font.
int Widest_Line(int index) {
  int widest = 0;
  int count = Get_Message_List_Count(index);
  Grid_Set_Font(kWindow_Font);
  for (int i = 0; i < count; ++i) {
    const char* line = Get_Message_List_Line(index, i);
    if (line == nullptr) continue;
    std::string text(Skip_Control_Pairs(line));
    // Message_Window_Line drops the same newline, so the measured text ends where the drawn one
    // does.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    int w = Grid_Text_Width(text.c_str(), kWindow_Font);
    if (w > widest) widest = w;
  }
  return widest;
}

bool List_Shown(int index) {
  return Messages_Enabled() && index >= 0 && Get_Message_List_Title(index) != nullptr;
}

}  // namespace

void Draw_Markup_Text(int x, int y, const char* text) {
  if (text == nullptr) return;
  std::string s(text);
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t open = s.find(static_cast<char>(kMarkup), i);
    if (open == std::string::npos) {
      Plain(&x, y, s.substr(i));
      return;
    }
    // Text in front of the mark goes first, because x must have moved past it before the command
    // draws.
    Plain(&x, y, s.substr(i, open - i));
    std::size_t close = s.find(static_cast<char>(kMarkup), open + 1);
    // Without a closing mark the whole rest is taken as the command.
    if (close == std::string::npos) {
      Command(&x, y, s.substr(open + 1));
      return;
    }
    Command(&x, y, s.substr(open + 1, close - open - 1));
    if (close + 2 >= s.size()) return;  // nothing but the closing letter behind it
    // Steps over the closing mark and the one byte behind it: with the marks at 1 and 6, reading
    // goes on at 8.
    i = close + 2;
  }
}

void Message_Window_Line(const char* text) {
  if (text == nullptr) return;
  std::string line(text);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  int font = kWindow_Font, step = 16;
  std::size_t i = 0;
  // Only pairs at the start of the line count, and unknown letters are skipped. "^b^2Text" gives
  // font 0x11000, step 8 and text from index 4. A lone '^' at the end is drawn as text.
  while (i + 1 < line.size() && line[i] == '^') {
    switch (line[i + 1]) {
      case 'b': font |= 0x10000; break;
      // Toggles the bit that kWindow_Font starts with, so a second 'p' undoes the first.
      case 'p': font ^= 0x1000; break;
      case '2': step = 8; break;
      default: break;
    }
    i += 2;
  }
  int keep = Grid_Get_Font();
  Grid_Set_Font(font);
  Draw_Markup_Text(Message_Window_X, Message_Window_Y, line.c_str() + i);
  Grid_Set_Font(keep);
  // Also runs for an empty line, which therefore leaves a gap.
  Message_Window_Y += step;
}

void Paint_Message_Window(int area, int) {
  Grid_Begin(area);
  Grid_Set_Back_Colour(Window_Colour());
  SV_Set_Background(area, Window_Colour());
  Grid_Set_Text_Colour(BLACK_CI);
  // Every painting must start at the top again, as the lines below move the shared position.
  Message_Window_X = 15;
  Message_Window_Y = 20;
  int index = Message_Window.list;
  int count = Get_Message_List_Count(index);
  for (int i = 0; i < count; ++i) {
    const char* line = Get_Message_List_Line(index, i);
    // Passed through "%s" so that percent signs in the line are not read as formats.
    if (line != nullptr) Message_Out("%s", line);
  }
  // The pointer is tested, not the text, so an empty check text still shows a box; a given text
  // takes precedence over the fixed one.
  if (Message_Window.dont_show_again || Message_Window.check_text) {
    int y = Message_Window_Y + 25;
    // Centres a strip 245 wide: a content width of 445 puts it at x = 100.
    int x = static_cast<int>(std::lround((Message_Window.width - 245) / 2.0));
    if (Message_Window.check_text) {
      Grid_Set_Text_Colour(BLACK_CI);
      Grid_Add_Check_Cell(x, y, Message_Window.check_text, &Message_Window.check, nullptr);
    } else {
      Grid_Set_Text_Colour(Nearest_RGB_Color(130, 130, 130));
      Grid_Add_Check_Cell(x, y, "Diesen Hinweis nicht nochmal anzeigen"_cp,
                          &Message_Window.check, nullptr);
    }
    Grid_Set_Text_Colour(BLACK_CI);
  }
}

void Message_Window_Show(int index) {
  Message_Window_X = 15;
  Message_Window_Y = 20;
  Message_Window.list = index;
  int count = Get_Message_List_Count(index);
  bool with_box = Message_Window.dont_show_again || Message_Window.check_text;

  Grid_Dialog_Def def;
  Init_Grid_Table_Def(&def);
  def.mode = 1;
  const char* title = Get_Message_List_Title(index);
  std::snprintf(def.title, sizeof def.title, "%.99s", title ? title : "");
  // Counts the full 16 per line, though "^2" lines take only 8. Ten lines with a box give 230.
  def.max_content_height = 16 * count + (with_box ? 70 : 50);
  int width = count > 0 ? Widest_Line(index) + 40 : 40;
  bool slider = width > kMax_Width;
  if (slider) width = kMax_Width;
  def.max_content_width = width;
  // Must be stored before the dialog runs, because the painting centres the check box with it.
  Message_Window.width = width;

  if (!g_page_ready) {
    Init_Grid_Pages(1, &g_page);
    g_page_ready = true;
  }
  g_page.vertical_slider = 1;
  g_page.horizontal_slider = slider ? 1 : 0;
  g_page.draw = Paint_Message_Window;

  while (M_LEFT) Get_Mouse_Event();
  Grid_Table_Dialog(&def, 1, &g_page);
}

int Show_Notice_List() {
  int index = Get_Current_List_Index();
  if (!List_Shown(index)) return 1;
  Message_Window.dont_show_again = 1;
  Message_Window.check_text = nullptr;
  Message_Window.check = 0;
  Show_Message_List(index, 4);
  // Cleared so that later lists show no box; the tick itself stays in check for the result.
  Message_Window.dont_show_again = 0;
  return Message_Window.check == 0 ? 1 : 0;
}

int Show_List_With_Check(const char* check_text) {
  int index = Get_Current_List_Index();
  if (!List_Shown(index)) return 0;
  Message_Window.dont_show_again = 0;
  // Null becomes an empty text, since a null check_text would mean no box. The pointer is kept
  // only during the showing.
  Message_Window.check_text = check_text ? check_text : "";
  Message_Window.check = 0;
  Show_Message_List(index, 4);
  Message_Window.check_text = nullptr;
  return Message_Window.check != 0 ? 1 : 0;
}

void Set_Message_Window_Colour(int colour) { Message_Window.colour = colour < 0 ? -1 : colour; }

void Install_Message_Window() { Set_Message_Window_Calls(Message_Window_Line, Message_Window_Show); }

// The program-hints page.

#include "dialogs/program_hints.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/grid_kit.hpp"
#include "host/winlib.h"

namespace {

// The button is given this address, so the variable has to outlive the call that builds the page;
// a click is acted on at the next build.
int g_reactivate = 0;     // the button stores 1 here
// The button receives the address of one of these two flags, which is why they are variables and
// not constants.
int g_button_shown = 1;   // the button's active flag while hints are off
int g_button_off = 0;     // ... while none is

int Round(double v) { return static_cast<int>(std::lround(v)); }

// x of a line centred on the page.
int Centred_X(const char* text, int width) {
  const int w = Grid_Text_Width(text, 0x1000);
  // A width of 0 puts the start at the middle of the page.
  return w == 0 ? Round(width * 0.5) : Round((width - w) * 0.5);
}

}  // namespace

void Grid_Program_Hints_Page(int area, int* switches, int width) {
  Grid_Begin(area);
  // The click is applied before the counting below, so the same build already shows no hint as
  // switched off.
  if (g_reactivate == 1)
    for (int i = 0; i < kProgram_Hint_Count; ++i) switches[i] = 1;
  // Cleared on each build; otherwise one click would switch the hints on again at every later
  // redraw.
  g_reactivate = 0;
  Grid_Set_Font(0x1000);
  Grid_Set_Text_Colour(BLACK_CI);
  int off = 0;
  for (int i = 0; i < kProgram_Hint_Count; ++i) off += switches[i] == 0 ? 1 : 0;

  // Zero and one both take the singular "ist"; from two on it is "sind".
  const std::string line1 = std::string("Von insgesamt ") + Count_Word(kProgram_Hint_Count) +
                            " möglichen Programmhinweisen "_cp + (off <= 1 ? "ist" : "sind");
  Grid_Add_Text_Cell(Centred_X(line1.c_str(), width), 50, line1.c_str(), nullptr);
  const int green = Nearest_Color_Index(0, 95, 0);
  const std::string count = Count_Word(off);
  Grid_Set_Text_Colour(green);
  Grid_Add_Shaded_Text_Cell(Centred_X(count.c_str(), width), 75, count.c_str(), nullptr);
  Grid_Set_Text_Colour(BLACK_CI);
  Grid_Add_Text_Cell(Centred_X("deaktiviert.", width), 100, "deaktiviert.", nullptr);

  char hover[60];  // the button item keeps its own copy
  // Three hints off give "3 Hinweise wieder aktivieren". With none off the text is still formed,
  // but the button gets the inactive flag.
  std::snprintf(hover, sizeof hover, "%d %s wieder aktivieren", off,
                off >= 2 ? "Hinweise" : "Hinweis");
  SV_Add_Bitmap_Button(Grid_Get_Area(), Round((width - 212) * 0.5), 130, 212, 21,
                       "but_hinweise_reaktivieren.bmp", 0, Nearest_RGB_Color(255, 251, 240), 18,
                       hover, 1, &g_reactivate, off > 0 ? &g_button_shown : &g_button_off);

  // The block of 365 pixels is centred: a width of 565 gives x0 = 100 and a frame from 97 to 462.
  const int x0 = Round((width - 365) * 0.5);
  const int page_back = Nearest_RGB_Color(255, 251, 240);
  Grid_Set_Back_Colour(Nearest_RGB_Color(240, 240, 240));
  Grid_Set_Text_Colour(green);
  Grid_Fill_Rect_World(x0 - 3, 202, x0 + 362, 262);
  Grid_Line_World(x0 - 3, 202, x0 + 362, 202);
  Grid_Line_World(x0 + 362, 202, x0 + 362, 262);
  Grid_Line_World(x0 + 362, 262, x0 - 3, 262);
  Grid_Line_World(x0 - 3, 262, x0 - 3, 202);
  Grid_Set_Back_Colour(page_back);
  const int title_w = Grid_Text_Width("Programmhinweise", Grid_Get_Font());
  // Filled in the page colour across y 202, this opens a gap in the frame's top line for the
  // title.
  Grid_Fill_Rect_World(x0 + 2, 210, x0 + 8 + title_w, 193);
  Grid_Add_Shaded_Text_Cell(x0 + 5, 205, "Programmhinweise", nullptr);

  static const char* const kLines[] = {
      "Programmhinweise machen den Anwender darauf aufmerksam, dass die",
      "aktuellen Einstellungen entweder den Anwendungsvoraussetzungen nicht",
      "entsprechen oder zu ungültigen bzw. außergewöhnlichen Ergebnissen"_cp,
      "führen."_cp,
  };
  for (int i = 0; i < 4; ++i) Grid_Add_Small_Text(x0 + 5, 221 + 10 * i, kLines[i], nullptr);
}

// Rows, section bars and symbols of the national-annex pages; the pieces
// the annex printouts share.

#include "annex/na_page_rows.hpp"

#include "annex/designation.hpp"
#include "annex/na_set.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/graphics.h"
#include "host/layout.h"

namespace na_page {

// The palette keeps an index once it has handed it out, so asking again
// costs a look-up; asking at every build keeps the colours right after the
// graphics mode was started anew.
const Colours& Page_Colours() {
  // One static object is refilled at each call and handed out by reference, so a reference a
  // caller keeps stays valid and shows the colours of the latest call.
  static Colours colours;
  colours.row = Nearest_RGB_Color(234, 255, 251);
  colours.heading = Nearest_RGB_Color(205, 254, 244);
  colours.line = Nearest_RGB_Color(130, 130, 130);
  colours.black = BLACK_CI;
  return colours;
}

int Row(int area, int y, int height, const char* chapter, const char* parameter,
        const char* explanation, int font, int above) {
  const Colours& c = Page_Colours();
  // Height 0 leaves the bands out and returns y unchanged, so more text can be put on a line whose
  // bands are already there.
  if (height != 0) {
    // Only the bands treat a height of 1 as 2: with y = 100 they end at 102, while the returned
    // line is 101.
    const int bottom = y + (height == 1 ? 2 : height);
    SV_Add_Filled_Rect(area, 4, y - above, 56, bottom, c.row);
    SV_Add_Filled_Rect(area, 200, y - above, 382, bottom, c.row);
  }
  if (chapter && *chapter) SV_Add_Text(area, 10, y, chapter, font, c.black, 0);
  if (parameter && *parameter) SV_Add_Text(area, 67, y, parameter, font, c.black, 0);
  if (explanation && *explanation) SV_Add_Text(area, 206, y, explanation, font, c.black, 0);
  return y + height;
}

// The bar and the title use the old y, which is moved last. With *y = 50 the bar covers 37 to 56
// and the next row starts at 80.
void Section_Bar(int area, int* y, const char* title, int* open, int* active) {
  const Colours& c = Page_Colours();
  SV_Add_Filled_Rect(area, 4, *y - 13, 382, *y + 6, c.heading);
  SV_Add_Check_Box(area, 26, *y, title, kFont_Heading, c.black, open, active);
  *y += 30;
}

// The value returned by Row goes unused because the line at *y + 6 still needs the old base line;
// y moves by the same 30 pixels afterwards.
void Column_Heads(int area, int* y, int above) {
  Row(area, *y, 30, "Kapitel", "Parameter", "Erläuterung"_cp, kFont_Heading, above);
  SV_Add_Line(area, 4, *y + 6, 382, *y + 6, Page_Colours().black);
  *y += 30;
}

void Symbol(int area, int x, int y, const char* letter, const char* index) {
  const Colours& c = Page_Colours();
  SV_Add_Text(area, x, y, letter, kFont_Chapter, c.black, 0);
  if (index && *index) SV_Add_Text(area, x + 8, y + 2, index, kFont_Text, c.black, 0);
}

// The two font calls enclose the measurement as a pair, so a return added between them would leave
// the page with the wrong font state.
int Text_Width(const char* text, int font) {
  Pop_RFont(font);
  const int width = pxQTxX(text, -1, nullptr);
  Push_RFont();
  return width;
}

}  // namespace na_page

namespace na_print {

// Clause_Table_Head leaves its table open for the rows that follow, so its caller has to close it
// with this line; Code_Title and Annex_Heading close their own.
void End_Table(std::FILE* f) { std::fputs("#END_OF_TEXT\n", f); }

const char* Active_Name() {
  const char* name = Get_Active_NA_Name();
  return name ? name : "";
}

void Code_Title(std::FILE* f, int code, bool with_name) {
  std::fputs("#SHOWTABLE\n0 0 1\n", f);
  std::fprintf(f, " %s", Code_Designation(code, 0, 0));
  // The title line has no line end yet, so the name is appended to it, as in ", NA Deutschland";
  // the next fputs ends the line.
  if (with_name) std::fprintf(f, ", NA %s", Active_Name());
  std::fputs("\n0 0 -1 -1\n", f);
  End_Table(f);
  UVD_setYPositionCM(f, 1, -0.5f);
}

void Clause_Table_Head(std::FILE* f) {
  std::fputs("#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n", f);
  std::fputs(" Kapitel      Wert                          Bedeutung\n", f);
}

void Annex_Heading(std::FILE* f, const char* title) {
  std::fprintf(f, "#SHOWTABLE\n1 1 0\n %s\n %s\n0 0 -1 -1\n", title, Active_Name());
  End_Table(f);
}

// The label is returned by value, so several can be in use at once. Five markup bytes and the
// terminator leave room for an index of 18 bytes; a longer one cuts into the closing markup.
Label Gamma(const char* index) {
  Label label{};
  std::snprintf(label.text, sizeof label.text, "\xC0\xCE\\%s\xCEr", index);
  return label;
}

// The label is padded and cut by bytes, and markup counts: a Gamma label with a one-letter index
// takes 6 bytes and gets 5 blanks. The explanation is padded to 40 but not cut.
void Value_Line(std::FILE* f, const char* label, double value, const char* explanation) {
  std::fprintf(f, "              %-11.11s = %-5.2lf               %-40s\n", label, value,
               explanation);
}

}  // namespace na_print

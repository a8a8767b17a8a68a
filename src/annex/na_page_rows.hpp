#pragma once
// What the national-annex pages share: the three-column row painter, the
// section bars with their fold boxes, the Greek symbols with their indices
// and the page colours; and the small pieces the annex printouts share.
//
// A page is built into a scrollable view area (dialogs/view_area.hpp) in
// content pixels; y is the base line of a row's texts.  The columns:
// chapter at x 10, parameter at x 67, explanation at x 206; the bands of a
// row cover x 4..56 and 200..382.

#include <cstdio>

namespace na_page {

inline constexpr int kFont_Heading = 0x11000;  // section titles, column heads
inline constexpr int kFont_Chapter = 0x1000;   // chapters and Greek letters
inline constexpr int kFont_Text = 0x1002;      // every other text

struct Colours {
  int row = 0;      // (234, 255, 251)
  int heading = 0;  // (205, 254, 244)
  int line = 0;     // (130, 130, 130)
  int black = 0;
};
const Colours& Page_Colours();

// A row: with a height other than 0 the two bands from `above` pixels over
// y down to y + height (a height of 1 counts as 2), then the non-empty
// texts in black.  Returns y + height.
int Row(int area, int y, int height, const char* chapter, const char* parameter,
        const char* explanation, int font, int above);

// A section bar around the title line y (13 above to 6 below, x 4..382)
// and the fold box at x 26 bound to `open`.  The bar takes 30 pixels;
// y is moved past it.
void Section_Bar(int area, int* y, const char* title, int* open, int* active);
// "Kapitel", "Parameter", "Erläuterung" in a 30-pixel row with the black
// line below them.
void Column_Heads(int area, int* y, int above);

// A Greek letter (one byte of the page font) at x in the chapter font and
// its index at x + 8 two pixels lower in the text font.
void Symbol(int area, int x, int y, const char* letter, const char* index);

// Width of a text in pixels in a font of the page.
int Text_Width(const char* text, int font);

// Active word of a field: 1 when the condition holds, else 0.
inline int Active_If(bool condition) { return condition ? 1 : 0; }

}  // namespace na_page

namespace na_print {

void End_Table(std::FILE* f);
// "#SHOWTABLE 0 0 1" with the designation of the code (and ", NA <name>"),
// then the small step upwards.
void Code_Title(std::FILE* f, int code, bool with_name);
// The table of clauses: tab stops 12 and 42 and its column head.
void Clause_Table_Head(std::FILE* f);
// " <title>\n <active set>\n" as a main heading and a sub-heading.
void Annex_Heading(std::FILE* f, const char* title);
// The name of the active set, never null.
const char* Active_Name();
// gamma with an index in document markup: 0xC0 0xCE '\' index 0xCE 'r'.
struct Label {
  char text[24];
};
Label Gamma(const char* index);
// "              %-11.11s = %-5.2lf               %-40s\n"
void Value_Line(std::FILE* f, const char* label, double value, const char* explanation);

}  // namespace na_print

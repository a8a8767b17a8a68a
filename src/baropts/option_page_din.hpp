#pragma once
// The DIN 1045-1 page of the bar design options (DIN-Fb 102 for the bridge
// applications 114 and 115): material, creep and shrinkage, exposure
// classes, bending and shear design, fire, crack, fatigue, stress and
// deflection checks. It edits the Din_ part of Bar_Options_Sheet_Copy and is
// rebuilt from scratch by its dialog after every event; the values it
// derives (moduli, creep coefficient, shrinkage strain, stress limits or
// factors, base shear reinforcement) are written into the copy while it is
// built. The host's application number decides which items are offered.

// Appends the page for member kind `kind` to the view area and finishes the
// area. The staircase (application 58) keeps the caller's items above the
// page; every other application clears the area first. With "Der Stab soll
// bemessen werden" off nothing is added and the area is not finished.
void Bar_Options_Page_DIN(int area, int kind);

// ---- shared by the two halves of the page builder --------------------------

struct Din_Page_Context {
  int area;
  int kind;           // member kind
  int app;            // effective application: 114/115 as 104/105, 35 as 33
  int bridge;         // DIN-Fb 102 variant (114, 115)
  int newer;          // option mode 2 or above
  int list_code;      // grade-list code
  int plate_strip;    // "Bemessung als Plattenstreifen" offered
  int crack_limit;    // crack-limitation group
  int fatigue_group;  // "Ermüdungsnachweis" offered
  int x0, W, N;       // left edge, page width, note column (offset from x0)
  int red;            // colour of warnings
};

// The sections from the fire protection of walls down to the end of the page.
void Bar_Options_Page_DIN_Checks(const Din_Page_Context& c, int y);

namespace din_page {

void Text(const Din_Page_Context& c, int x, int y, const char* text, int colour = -1);
void Small(const Din_Page_Context& c, int x, int y, const char* text, int colour = -1);
void Bold(const Din_Page_Context& c, int x, int y, const char* text, int colour = -1);
// A label with subscripts: each subscript stands in the small font 2 pixels
// lower, at the k-th gap of two or more blanks of the main text (or behind
// the text when it has no more gaps).
void Label(const Din_Page_Context& c, int x, int y, const char* main, const char* sub1,
           const char* sub2 = nullptr);
// Pixel offset of the k-th gap (as above) in the font (-1: the normal font).
int Gap_Offset(const char* text, int k, int font = -1);
void Field(const Din_Page_Context& c, int x, int y, double* value, const char* format,
           bool active = true);
void Check(const Din_Page_Context& c, int x, int y, const char* label, int* state,
           bool bold = false, bool active = true);
void Radio(const Din_Page_Context& c, int x, int y, const char* label, int value, int* bound,
           bool active = true);
// Band in the heading tint over the row at y.
void Heading_Band(const Din_Page_Context& c, int y);
// Note band from the note column to the right edge: one line or two.
void Note_Band(const Din_Page_Context& c, int y, int lines = 1);
void Note(const Din_Page_Context& c, int y, const char* line1, const char* line2 = nullptr,
          int colour = -1, int shift = 0);
// Two-line group label at x0 ("Mindest-" over "bewehrung").
void Group_Label(const Din_Page_Context& c, int y, const char* line1, const char* line2,
                 const char* line3 = nullptr, bool bold = false);

}  // namespace din_page

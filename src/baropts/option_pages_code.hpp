#pragma once
// The design-code pages of the bar design options.
//
// A code page appends its items to a scrollable view area and binds them to
// the code's part of the working copy Bar_Options_Sheet_Copy; the dialog
// calls it again after every event that changed a value. What it shows
// depends on the host's application number (CurOb_Application_Number), the
// module switches of the bar options (mode, creep and exposure groups) and
// the member kind passed in (1, 2 flanged, 3 rectangle, 4 circle,
// 5 circular ring, 7 the kind of application 32 that may avoid shear
// reinforcement).

// The Eurocode 2 page (EN 1992-1-1, EN 1992-2 in the bridge variant of
// applications 114 and 115). The staircase (application 58) keeps the
// caller's items above the page; every other application clears the area
// first. With "Der Stab soll bemessen werden" off nothing is added and the
// area is not finished; otherwise the page ends with SV_Finish.
void Bar_Options_Page_EC2(int area, int member_kind);

// ---- shared by the two sources of the Eurocode 2 page ------------------------

namespace ec2_page {

// What the page derives once per build, and its running position.
struct Context {
  int area = 0;
  int kind = 0;        // member kind
  int A = 0;           // effective application (114 → 104, 115 → 105, 35 → 33)
  int bridge = 0;      // applications 114 and 115
  int newer = 0;       // mode >= 2
  int G = 1;           // grade-list code
  int lattice = 0;     // plate-strip switch: lattice girders in the steel lists
  int crack_group = 1; // crack-limitation group
  int x0 = 0, W = 0, N = 0;
  int y = 0;           // running base line
  int red = 0;         // colour of the shear warning
};

// Fire design, crack check, fatigue, stress check, deflection, the
// carry-over to the DIN 1045-1 part (applications 33, 84, 94) and the end of
// the page.
void Checks_Sections(Context& c);

// Layout primitives of the page.
void Text(const Context& c, int x, int y, const char* text, int colour = -1);
void Small(const Context& c, int x, int y, const char* text, int colour = -1);
void Bold(const Context& c, int x, int y, const char* text, int colour = -1);
// A main text and its subscript (small font, 2 pixels lower) at x + dx.
void Sub(const Context& c, int x, int y, const char* main, const char* sub, int dx);
void Field(const Context& c, int x, int y, double* value, const char* format,
           int* active = nullptr);
// A panel of the note column for one line (y - 13 … y + 5) or two lines.
void Note_Band(const Context& c, int y, int lines);
// A note at the note column on its band (second line null for one line).
void Note(const Context& c, int y, const char* line1, const char* line2 = nullptr,
          int colour = -1, int shift = 0);
// A section band; with a switch the name is a bold check box at x0 + 20.
void Heading(const Context& c, int y, const char* name, int* check = nullptr);
// A group label at x0, split over lines 12 pixels apart ("Mindest-", "bewehrung");
// in the normal font, bold for the reinforcement groups as on the DIN page.
void Group_Label(const Context& c, int y, const char* line1, const char* line2 = nullptr,
                 const char* line3 = nullptr, bool bold = false);

}  // namespace ec2_page

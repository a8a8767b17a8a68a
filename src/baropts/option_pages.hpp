#pragma once
// What every page of the bar design options shares: the layout state with
// its two setters, the style (tints and fonts) that each builder sets again,
// the two active flags, the field clamps and the icon button; and the
// general page with the axis distances, the base reinforcement and the items
// that do not depend on the design code.
//
// A page is a list of items added to a scrollable view area
// (dialogs/view_area.hpp) and bound to the working copy
// Bar_Options_Sheet_Copy (baropts/options_working_copy.hpp); a page never
// reads or writes a Bar_Options_Record. The dialog rebuilds the page from
// scratch after every event that changed a value. What a page shows depends
// on the host's application number (CurOb_Application_Number) and the
// member kind the caller passes.

struct Bar_Options_Page_Layout_State {
  int left = 12;         // x of the left column
  int top = 20;          // y of the first row (text baseline)
  int column_x = 220;    // offset of the right column from left: half_width - 5
  int half_width = 225;  // half of the last width given
  int page_width = 450;  // never below 450
};
extern Bar_Options_Page_Layout_State Bar_Options_Page_Layout;

struct Bar_Options_Page_Style_State {
  int title_tint = 0;
  int heading_tint = 0;
  int subheading_tint = 0;
  int panel_tint = 0;
  int bold_font = 0x11000;
  int normal_font = 4096;
  int small_font = 4098;
};
extern Bar_Options_Page_Style_State Bar_Options_Page_Style;

// Sets the style; every page and block builder calls it before its first item.
void Set_Bar_Options_Page_Style();

// Active flags shared by all pages: 1 and 0 (never written).
extern int Always_Active;
extern int Never_Active;

// page_width = width only when width > 450; half_width = width / 2 and
// column_x = width / 2 - 5 always.
void Set_Bar_Options_Page_Width(int width);
void Set_Bar_Options_Page_Origin(int left, int top);

// The general page of a member kind (1, 2 flanged, 3 rectangle, 4 circle,
// 5 circular ring, 6 double-T) into the view area; finishes the area. For
// the staircase (application 58) the area is not cleared first, its caller
// puts its own rows above the page.
void Bar_Options_Page_General(int area, int kind);

// An 18 x 18 "compute" button with its lower left corner at (x, y): a click
// stores value into *target.
void SV_Add_Icon_Button(int area, int x, int y, int value, int* target);

// Field clamps, installed with SV_Set_Change_Callback on the number field
// added last; each clamps the edited double in place and returns its address.
double* Clamp_Non_Negative(double* value);   // below 0 → 0
double* Clamp_Unit_Interval(double* value);  // into 0 … 1
double* Clamp_Tenth_To_One(double* value);   // into 0.1 … 1
double* Clamp_Non_Positive(double* value);   // above 0 → 0
// The same in the form of the view area's change call-back.
void Clamp_Non_Negative_Callback(int value, double* number);
void Clamp_Unit_Interval_Callback(int value, double* number);
void Clamp_Tenth_To_One_Callback(int value, double* number);
void Clamp_Non_Positive_Callback(int value, double* number);

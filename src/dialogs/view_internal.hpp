#pragma once
// Helpers shared by the view-area sources.

#include "dialogs/view_area.hpp"

// Frees a chain of items with what each kind owns.
void SV_Free_Items_Of(Scrollable_View_Item* item);

// Width of a text in a font (selected with Pop_RFont, restored with
// Push_RFont); 0 for a null text.
int SV_Text_Width_In(const char* text, int font);

// The value of a number field formatted with its format, bounded to the
// buffer (n bytes).
void SV_Format_Value(const Scrollable_View_Item* item, char* buffer, int n);

// The text a number field shows: its formatted value when that fits the
// field's width (the format's width of a zero), else the shorter of the
// whole formatted value and the shortest exponent form reading back as the
// same number. A value is never cut: a field shows the value it keeps.
void SV_Shown_Value(const Scrollable_View_Item* item, char* buffer, int n);

inline int SV_Round_Even(int v) { return (v & 1) ? v + 1 : v; }
inline bool SV_Is_Active(const Scrollable_View_Item* item) {
  return item->active == nullptr || *item->active != 0;
}

// The sheet displacement and the area's screen rectangle.
struct SV_Screen_Rect {
  int x1, y1, x2, y2;
};
SV_Screen_Rect SV_Area_Screen_Rect(const Scrollable_View_Area* area);

// Repaints the area when its activity state is 1 (origin from the library).
void SV_Repaint_Now(Scrollable_View_Area* area);

// The key that closed the last popup picker (Enter, Esc …), 0 when a press
// closed it.
int SV_Picker_End_Key();

// The 1-bit marks of the painter (two bytes per row).
extern const unsigned char kSV_Dropdown_Mark[26];

// The hover text box on the screen; false when none is shown.
bool SV_Hover_Box(int* x1, int* y1, int* x2, int* y2);

// The item that holds the keyboard's focus, null when none does.
const Scrollable_View_Item* SV_Focused_Item(const Scrollable_View_Area* area);
// The rectangle (content coordinates) the focus frame of a stop is drawn
// around.
void SV_Focus_Box(const Scrollable_View_Item* item, int* x1, int* y1, int* x2, int* y2);

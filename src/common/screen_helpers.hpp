#pragma once
// Screen helpers shared by dialogs and sheets: one saved screen rectangle, a
// zoom animation between two rectangles, a rubber-band rectangle dragged with
// the mouse, the pick test of a point against a segment, the preparation of
// a button, a framed text panel, a full-screen picture, the fatal
// low-memory box and the remembered centre of a property sheet. Coordinates
// are screen pixels, y growing downwards.

// Saves the rectangle (only the last one can be restored) and fills it in
// the desktop colour.
void Save_Screen_Area(int x1, int y1, int x2, int y2);
void Restore_Screen_Area();
// A negative step count sets the defaults, 10 steps and 15 ms.
void Set_Zoom_Animation(int steps, int delay_ms);
void Get_Zoom_Animation(int* steps, int* delay_ms);
void Animate_Zoom_Rectangle(int a1, int a2, int a3, int a4, int b1, int b2, int b3, int b4);
// Drags a rectangle from (x0, y0) while the left button is held; the outs
// get the pointer position (written only while the button is held).
void Drag_Rubber_Rectangle(int x0, int y0, int* x, int* y);
void Set_Hit_Tolerance(int pixels);
int Get_Hit_Tolerance();
// 1 when the point lies within the tolerance of the segment.
int Point_Near_Segment(int x1, int y1, int x2, int y2, int px, int py);
void Prepare_Button(int button, int snap, const char* comment);
// frame_style > 0 draws a frame; a fill colour or text colour of -10000
// means none; font < 0 keeps the current font.
void Draw_Text_Panel(int x1, int y1, int x2, int y2, const char* text, int alignment,
                     int frame_style, int font, int text_colour, int fill_colour);
void Draw_Screen_Picture(const char* name, int p, int q);
[[noreturn]] void Exit_Low_Memory();

// The centre a property sheet opens at: where the user left the sheet last,
// at first the screen's middle.
struct Sheet_Centre {
  int x = -1, y = -1;
  // The top left corner of a sheet of w x h pixels about the centre.
  void Corner(int w, int h, int* x1, int* y1);
  // Undefines the open sheet, which the user moved by (dx, dy); the next one
  // opens where it was left.
  void Close_Sheet(int dx, int dy);
};

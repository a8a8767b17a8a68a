#pragma once
// Immediate drawing in world units straight onto the screen, and a few
// screen operations of the dialogs.
//
// One module-wide transform maps world points to screen pixels: with
// u = x - origin x, v = y - origin y,
//   X = (cos a * u + sin a * v) * x scale,  Y = (cos a * v - sin a * u) * y scale;
// a negative scale mirrors its axis. Pixels are X and Y rounded half away
// from zero. Every primitive converts its points and draws at once in the
// window library's current colour; nothing is kept.
//
// Outlines follow one line rule: width 0 draws nothing, width 1 a thin
// line, the continuous style or a width above 3 a thick line; a styled line
// of width 2 or 3 is drawn as copies one pixel apart (across the line's main
// direction), each copy starting its dash pattern anew.

// ---- transform, width and style ---------------------------------------------

void Set_Draw_Transform(double origin_x, double origin_y, double angle, double x_scale,
                        double y_scale);
double Get_Draw_Scale_X();
double Get_Draw_Scale_Y();
// Both given: the point in place (unrounded); only x: x * x scale; only y:
// y * y scale (lengths).
void Draw_World_To_Screen(double* x, double* y);
void Draw_Screen_To_World(double* x, double* y);
// Length in pixels (unrounded) of the segment on the screen.
double Draw_Screen_Distance(double x1, double y1, double x2, double y2);
void Set_Draw_Width(int width);
// Also sets the window library's line style (pxSLn), which all drawing sees.
void Set_Draw_Line_Style(int style);
int Get_Draw_Line_Style();
void Set_Fill_Dots();
void Set_Fill_Waves();
void Set_Fill_Stripes();

// ---- world primitives --------------------------------------------------------

void Draw_Dot(double x, double y);
void Draw_Line(double x1, double y1, double x2, double y2);
// A band of the given world width along the segment; pattern: 16 rows for
// pxSUFA, or null for a solid fill.
void Draw_Band(double x1, double y1, double x2, double y2, double width, const int* pattern);
void Draw_Rect(double x1, double y1, double x2, double y2);
void Draw_Centred_Rect(double cx, double cy, double w, double h);
void Draw_Filled_Rect(double x1, double y1, double x2, double y2);
void Draw_Filled_Centred_Rect(double cx, double cy, double w, double h);
// Filled in the desktop colour -1; the drawing colour is kept.
void Draw_Cleared_Rect(double x1, double y1, double x2, double y2);
void Draw_Circle(double cx, double cy, double r);
void Draw_Disc(double cx, double cy, double r);
void Draw_Polygon(int n, const double* xs, const double* ys);
void Draw_Filled_Polygon(int n, const double* xs, const double* ys);
// Head length and width are cut to the arrow's length; filled 1: a filled
// head, else two head lines.
void Draw_Arrow(double x1, double y1, double x2, double y2, double head_length,
                double head_width, int filled);
// Lengths in pixels; scale: pixels per world unit of the arrows.
void Draw_Axis_Cross(double origin_x, double origin_y, const char* x_label, const char* y_label,
                     double x_length, double y_length, double angle, double scale);
// Mode 0: the y values are screen offsets from the origin, mode 1 the x
// values; other modes: world points. Extension in pixels.
void Draw_Dimension(int mode, double x1, double y1, double x2, double y2, const char* text,
                    const char* small_text, double extension);
// Labelled with the length in centimetres (lengths in metres); below
// 0.01 nothing is drawn.
void Draw_Length_Dimension(int mode, double x1, double y1, double x2, double y2,
                           double extension);
// The two texts of a length label (each buffer n bytes); false when the
// length is too short for a label.
bool Length_Label_Texts(double length, char* text, char* small_text, int n);

void Draw_Text_At(double x, double y, const char* text, int font, int bold);
void Draw_Plain_Text_At(double x, double y, const char* text, int font);
void Draw_Bold_Text_At(double x, double y, const char* text, int font);
void Draw_Right_Text_At(double x, double y, const char* text, int font);
// vmode 0 bottom, 4 middle, else top; hmode 1 right, 4 centre, else left.
void Draw_Aligned_Text_At(double x, double y, const char* text, int font, int vmode, int hmode);
// The pxBTxt code Draw_Aligned_Text_At uses.
int Draw_Aligned_Text_Code(int vmode, int hmode);

// ---- screen operations -------------------------------------------------------

// A bar 8 pixels a unit of value and 13 high whose bottom lies 3 pixels
// below the base line y; the drawing colour is left at `colour`.
void Draw_Colour_Bar(int x, int y, double value, int colour);
// The same in the desktop colour -1; the drawing colour is restored.
void Draw_Value_Bar(int x, int y, double value);
void Draw_Colour_Text(int x, int y, const char* text, int font, int colour);
// State -1 greyed (-6), 0 the face colour (-1), other states -9.
void Draw_State_Text(int x, int y, const char* text, int font, int state);
// Width of the text in the font + 3 (+ 2 more for the bold bit 0x10000).
int Font_Text_Width(const char* text, int font);
// The palette colour nearest to the colour lightened by `percent`.
int Lighten_Colour(int colour, double percent);

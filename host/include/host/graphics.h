#pragma once
// Drawing, colours and raster fonts of the window library.
//
// Everything paints at once into the software screen (NPIXEL_X x NPIXEL_Y),
// clipped to the view port set with pxView (edges inclusive), in the current
// drawing colour. Coordinates are screen pixels, y grows downwards.
//
// Colour values: 0..255 are palette entries; negative values are desktop
// colour codes resolved through GetQMTColor.
//
// Raster fonts (code, face, line height RFONT_HEIGHT, ascent, descent,
// RFONT_WIDTH, RFONT_SPACE; every advance includes RFONT_SPACE):
//   0x0000  fixed pitch, 8 px per character   15  12  3   7  1
//   0x1000  normal, proportional              14  11  3   7  1
//   0x1002  small, proportional               11   9  2   5  1
//   0x1003  medium, proportional              13  10  3   6  1
//   0x1004  large, proportional               16  13  3   8  1
//   0x1006  tiny, proportional                10   8  2   5  1
// Style bits 0x70000 of a font code are ignored; an unknown code selects
// 0x1000. Text is drawn with its base line on row y: the glyphs of "H" cover
// the rows y - ascent-of-H .. y - 1, descenders reach below y.
//
// pxBTxt alignment codes (the text's own frame; rotation turns it):
//   code & 0x0700: rotation 0, 0x100 (90 degrees, reading upwards),
//                  0x200 (180 degrees), 0x400 (270 degrees, reading down)
//   code & 0x00FF: a = low - 200 when low >= 200, a = low - 64 when
//                  low >= 64, else a = low; then
//                  a & 7:  1 or 0 left (x1), 2 centre, 4 right (x2)
//                  a & 24: 0 base line on y2, 8 middle, 16/24 top at y1
//   so 209 = left/middle, 210 = centre/middle, 68 = right end at x2 on the
//   base line y2, 0x100 = upward text starting at (x1, y2).
//
// Pictures (BMP, 1/4/8/24 bit): file names as the program writes them
// ("bmp46\ZOLV_046.bmp"), found through the resource folders. A missing or
// unreadable file draws nothing. Pictures are drawn 1:1, never scaled,
// clipped to the target rectangle (inclusive corners) and the view port.
// pxDrawTransparentDIB: mode 210 centres the picture in the rectangle, any
// other mode puts its top-left corner at (x1, y1).
// pxDrawPartialTransparentDIB: with mode 0 the source is (x, y, width,
// height); with any other mode (201) the source is the inclusive corner pair
// (sx1, sy1)-(sx2, sy2). The source cell is drawn from (tx1, ty1) and clipped
// to the smaller of source and target. Pixels of the given RGB are skipped.

#include <cstdint>

// Screen size in pixels, set when graphics mode starts.
extern int NPIXEL_X;
extern int NPIXEL_Y;

// Colour-index variables (defaults: the start-up palette's indices).
extern int BLACK_CI;
extern int WHITE_CI;
extern int GREEN_CI;
extern int RED_CI;
extern int BLUE_CI;
extern int YELLOW_CI;
extern int DGREY_CI;
extern int MGREY_CI;
extern int LGREY_CI;
extern int EDIT_BG_CI;
extern int MENUE_CI;
extern int MENUE_LIN_CI;
extern int MENUE_SHAD_CI;
extern int MENUE_SUN_CI;
extern int BUTTON_CI;

// Metrics of the current raster font.
extern int RFONT_HEIGHT;
extern int RFONT_WIDTH;
extern int RFONT_SPACE;

// Palette and colours.
void pxSCR(int index, int r, int g, int b);
int Nearest_Color_Index(int r, int g, int b);
int Nearest_RGB_Color(int r, int g, int b);
// Desktop colours: -1 face, -2 light edge, -3 dark line, -4 button, -5
// button text, -6 greyed text, -7 window, -8 window text, -9 state text,
// -10 highlight text, -15 shadow; other codes give the face. Returns a
// palette index (entries 13, 15, 6, 14, 0, 2, 1, 0, 7, 1, 11).
int GetQMTColor(int code);
void pxQCR(int colour, int* r, int* g, int* b);

// Drawing state.
void pxBgc(int colour);
void pxFgc(int colour);
int pxQFgc(void);
void pxView(int x1, int y1, int x2, int y2);
void pxQVwp(int* x1, int* y1, int* x2, int* y2);
// Line style: 0 continuous, 1 dotted, 2 dashed, 3 dash-dot, 4 long dashes.
void pxSLn(int style);
// User line pattern, most significant bit first, one bit per pixel; the
// pattern restarts with every pxSLn/pxSULn and runs on across lines.
void pxSULn(unsigned int pattern);
// Fill attribute of pxFill: 0 solid.
void pxSFA(int attribute);
// User fill pattern of pxFill: 16 rows of 16 bits, most significant bit
// leftmost, repeating every 16 pixels of the screen; 0 bits are left alone.
void pxSUFA(const int rows[16]);
// Raster operation: 3 exclusive-or with the colour's RGB, anything else
// plain painting.
void pxSBop(int op);

// Primitives.
void pxCls(void);  // whole screen in the background colour, ignores the view port
void pxRect(int x1, int y1, int x2, int y2);
void pxLine(int x1, int y1, int x2, int y2);
void pxDot(int x, int y);
void pxTkLn(int x1, int y1, int x2, int y2, int width);
void pxFill(int n, const int* x, const int* y);
// 1-bit picture over (x1, y1)-(x2, y2): row 0 is the top row, the most
// significant bit of a row's first byte its leftmost pixel; 1 bits are
// painted in the drawing colour, 0 bits left alone (every mode alike).
void pxMask(int x1, int y1, int x2, int y2, const void* bits, int bytes_per_row, int mode = 0);

// Raster text. length < 0 means up to the terminating zero; a zero byte
// ends the text in any case.
void pxText(int x, int y, const char* text, int length);
void pxBTxt(int x1, int y1, int x2, int y2, const char* text, int length, int code);
// Extent of the first n characters (n < 0: up to the terminating zero) in
// the current raster font: extent[0] = 0 (left), extent[1] = sum of the
// advances - RFONT_SPACE (0 for no character); returns extent[1] - extent[0].
// extent may be null.
int pxQTxX(const char* text, int n, int* extent);
void pxSFnt(int font_code);

// Raster fonts.
void Init_RFont(void);
void Pop_RFont(int font_code);  // selects font_code, remembers the old one
void Push_RFont(void);          // returns to the font before the last Pop_RFont
void Set_RFont(int font_code);  // selects without remembering

// Vector text, drawn as scaled raster text: character height in pixels
// (pxChH), width factor (pxExpF), extra spacing as a fraction of the height
// (pxSpac), orientation in radians counter-clockwise (pxOrnt).
void pxOrnt(double angle, int unused);
void pxChH(double height, double unused = 0.0);
void pxSpac(double spacing);
void pxExpF(double factor);
void pxGBTt(int x1, int y1, int x2, int y2, const char* text, int length, int code);
double pxQGTX(const char* text, int length);

// Pictures.
void pxDrawDIB(const char* file, int x1, int y1, int x2, int y2, int mode, int flag);
void pxDrawTransparentDIB(const char* file, int x1, int y1, int x2, int y2, int mode, int flag,
                          int r, int g, int b);
void pxDrawPartialTransparentDIB(const char* file, int sx1, int sy1, int sx2, int sy2, int tx1,
                                 int ty1, int tx2, int ty2, int mode, int flag, int r, int g,
                                 int b);
// Vector picture files are not supported: draws nothing, returns 0.
int Draw_RPC_File(const char* file, int p, int q);

// Presentation. pxBuff(-1) holds back presenting and returns the previous
// state (0 direct, 1 held); pxBuff(state) restores it and presents when
// drawing becomes direct again. pxFlsh presents unless held back.
int pxBuff(int state);
void pxFlsh(void);

// Screen rectangles. pxQSvR gives the buffer size pxSvRc needs; pxStRc puts
// a saved rectangle back with its top-left corner at (x1, y1).
int pxQSvR(int x1, int y1, int x2, int y2);
void pxSvRc(int x1, int y1, int x2, int y2, void* buffer);
void pxStRc(int x1, int y1, int x2, int y2, const void* buffer);
// Library-held stack of saved rectangles. Restore puts back the most recent
// saving of exactly this rectangle (or, when there is none, the most recent
// saving) and forgets it.
void Save_Screen_Rectangle(int x1, int y1, int x2, int y2);
void Restore_Screen_Rectangle(int x1, int y1, int x2, int y2);

// Rulers. A scale along the top and along the left edge of the ruler view
// port, its ticks and numbers placed through the four transform callbacks
// (model y to screen x, model z to screen y and back), painted in the two
// ruler colours (band, then marks and numbers). The type, the view port mode
// and the third colour argument are accepted as given. Headless, every call
// is also a transcript line.
using Lineal_To_Screen = int (*)(float model);
using Lineal_To_Model = double (*)(int screen);
void Set_Lineal_Type(int type);
void Set_Lineal_Color(int band, int marks, int mode);
void Set_Lineal_Viewport(int mode, int x1, int y1, int x2, int y2);
void Set_Lineal_Transform(Lineal_To_Screen to_x, Lineal_To_Screen to_y, Lineal_To_Model from_x,
                          Lineal_To_Model from_y);
void Draw_Lineal(void);

#pragma once
// The busy symbol that runs on a thread of its own beside long work, a sheet
// that shows one picture until the user acts, the umlaut conversions
// between Windows-1252, code page 850 and HTML entities, the file-name check
// and the apostrophe mask.

// Shows the busy symbol (12 frames of 84 x 84 from "Anima2.bmp") with its
// upper left corner at (x, y), or centred on the screen when x or y is
// negative, until Stop_Busy_Animation. 0 when the thread started, -1 when
// it did not (or an animation runs already).
int Start_Busy_Animation(int x, int y);
// Ends the animation; returns after the thread has put the screen back.
// Returns at once when none runs.
void Stop_Busy_Animation();
// The symbol's corner of the running (or last) animation.
void Busy_Animation_Position(int* x, int* y);

// A centred sheet with the picture (w x h) and an OK button; returns when
// the user acts on the sheet.
void Show_Picture(const char* title, const char* bitmap, int w, int h);

// Each returns a static buffer of its own (512 bytes), valid until the next
// call of the same function.
// Windows-1252 umlauts and sharp s to code page 850 (at most 511 bytes).
const char* To_Cp850_Umlauts(const char* text);
// The reverse.
const char* From_Cp850_Umlauts(const char* text);
// Code page 850 umlauts to HTML entities; the copy ends once it holds more
// than 503 bytes.
const char* Umlauts_To_HTML(const char* text);
// Every apostrophe becomes 0xB4 (at most 511 bytes).
const char* Mask_Apostrophes(const char* text);

// 1 when the name may be used as a file name, else 0 (with show != 0 the
// reason in a message box).
int Check_File_Name(const char* name, int show);

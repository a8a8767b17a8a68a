#pragma once
// Text blocks, page geometry and one-line texts of result documents.

#include <cstdio>

#include "common/messages.hpp"  // STAIRS_PRINTF

struct Text_Layout_State {
  double page_width;
  float left_margin;
  float right_margin;
  int text_style;
  int trim_zeros;
  int text_output;      // general texts
  int one_line_output;  // one-line texts
};

inline constexpr int kTextMax = 254;  // characters of one formatted text

const Text_Layout_State& Get_Text_Layout_State();
void Set_Text_Output(int on);
void Set_One_Line_Output(int on);

double Get_Page_Width();
void Set_Page_Width(double width);
void Set_Left_Margin(FILE* doc, float cm);
void Set_Right_Margin(FILE* doc, float cm);
float Get_Left_Margin();
float Get_Right_Margin();
void Set_Text_Style(int n);
int Get_Text_Style();
void Set_Trim_Zeros(int on);
int Get_Trim_Zeros();
int Chars_Per_Line(int style);
int Current_Chars_Per_Line();
int Trimmed_Length(const char* text);

// n may be a fraction of a line; negative moves back.
void Skip_UVD_Lines(FILE* doc, double n);
void Reserve_UVD_Lines(FILE* doc, int n);
void Reserve_UVD_Small_Lines(FILE* doc, int n);
void Move_UVD_YPosition(FILE* doc, double cm);
void Continue_UVD_Below(FILE* doc);

int Keep_UVD_YPosition(FILE* doc);
void Return_UVD_YPosition(FILE* doc, int slot);
void Return_UVD_YPosition_Keep(FILE* doc, int slot);
void Free_UVD_YPosition(int slot);
void Clear_UVD_YPositions();

void Write_UVD_Text(FILE* doc, const char* format, ...) STAIRS_PRINTF(2, 3);
void Write_UVD_Text_Line(FILE* doc, const char* format, ...) STAIRS_PRINTF(2, 3);
void Write_UVD_Text_Line_Forced(FILE* doc, const char* format, ...) STAIRS_PRINTF(2, 3);
void Write_UVD_Title_Line(FILE* doc, const char* format, ...) STAIRS_PRINTF(2, 3);
void Write_UVD_Tab_Text(FILE* doc, double position, const char* text);
void Print_UVD_Tab_Text(FILE* doc, double position, const char* format, ...)
    STAIRS_PRINTF(3, 4);
void Write_UVD_Marked_Text(FILE* doc, const char* text, int no_mark);
// The program's version line, right-aligned (reads the version file).
void Write_UVD_Version_Line(FILE* doc, const char* program);
// The same with the version text given (null or empty: "NAME Version: ???").
void Write_UVD_Version_Text(FILE* doc, const char* program, const char* version);

int Markup_Is_Open(const char* text, char code, int position);
int Is_Subscript_Open(const char* text, int position);
int Is_Superscript_Open(const char* text, int position);
int Is_Underline_Open(const char* text, int position);
int Is_Bold_Open(const char* text, int position);
int Is_Style_S_Open(const char* text, int position);
// Replaces every occurrence of find in text (a buffer of size bytes).
void Replace_Keep_Markup(char* text, const char* find, const char* replacement, int size);

// Back to the start values (test support).
void Reset_Text_Layout_State();

#pragma once
// Paragraph text writer: #SHOWPARA blocks.
//
// One paragraph block can be open at a time for the whole program.  Text
// printed with Print_Para_Text opens a block by itself, starts a new run
// (with its own format record) whenever the format or the tab stops changed
// since the last record, and End_Para_Text closes the block.  Every output
// goes through the fprintf entry of the window library's stdio table.

#include <cstdio>

#include "common/messages.hpp"  // STAIRS_PRINTF

using Para_Writer_Fn = int (*)(FILE* stream, void* argument);

struct Para_Format {
  unsigned flags;
  Para_Writer_Fn first_writer;
  Para_Writer_Fn second_writer;
  int style;
  double space_before;
  double further_length;
  int space_units;
  int further_units;
  double first_length;
  double second_length;
  int first_units;
  int second_units;
  double line_factor;
  int first_int;
  int second_int;
  Para_Writer_Fn tab_writer;
  void* writer_argument;
};

inline constexpr int kParaMaxTabs = 100;
inline constexpr int kParaTextMax = 999;  // characters of one formatted text

struct Para_Text_State {
  int block_state;  // 0 not set up, 1 no block, 2 open at line start, 3 mid-line
  Para_Format current;
  Para_Format written;
  int tab_count;  // 0 none, 1..100 list, -1 regular stops
  double tab_positions[kParaMaxTabs];
  int tab_types[kParaMaxTabs];
  int tab_version;
  int written_tab_version;
};

struct Para_Separator {
  unsigned flags;
  double space;
  int space_units;
};

extern const Para_Format Default_Para_Format;
// The writer's state (tests and neighbouring writers read it).
const Para_Text_State& Get_Para_Text_State();

// Unit code of a unit-bit word: 2 for bit 0x2, 1 for 0x1 alone, else 4.
int Para_Unit_Code(int unit_bits);

int Print_Para_Text(FILE* stream, const char* format, ...) STAIRS_PRINTF(2, 3);
int End_Para_Text(FILE* stream);
int Write_Para_Record(FILE* stream, const Para_Format* format);

void Reset_Para_Format();
void Set_Para_Style(int n);
int Get_Para_Style();
void Add_Para_Space(double d);
void Set_Para_End_Flag();
unsigned Set_Para_Flags(unsigned f);
void Set_Para_Length(double d);
double Get_Para_Length();
void Set_Para_Line_Factor(double x);
double Get_Para_Line_Factor();
void Set_Para_First_Length(double d);
double Get_Para_First_Length();
void Set_Para_Second_Length(double d);
double Get_Para_Second_Length();

void Set_Para_Tabs(int type, const int* types, const double* positions, int n);
void Set_Para_Tab_Interval(int type, double d);
void Clear_Para_Tabs();
int Write_Para_Tabs(FILE* stream, void* argument);

int Write_Para_Separator_And_Record(FILE* stream, const Para_Separator* separator,
                                    const Para_Format* format);
int Write_Para_End_Record(FILE* stream, const Para_Separator* separator);
int Write_Para_List_End(FILE* stream);
int Write_Para_End_Of_Text(FILE* stream);
int Write_Para_Tab_List(FILE* stream, int type, const int* types, const double* positions, int n);
int Write_Para_Tab_Interval(FILE* stream, int type, double d);

// Sets the writer back to "not set up" (test support; a new program run).
void Reset_Para_Writer_State();

#pragma once
// Actions block of a national-annex set (EN 1991): up to ten wind and snow
// tables, two rule switches and ten selection numbers.  The table layouts
// come from the layout file "NAD/WUSL-Tabs.def" of the data folder, the
// values of each set from a section under its name in a value file: the
// shipped "NAD/WUSL-Tabs.val" for the built-in sets, the user's
// "WUSL-NADs.def" for the user sets.  Only the active set's block holds
// tables; in every other record the slots stay empty.

#include <cstdint>
#include <cstdio>

inline constexpr int kWind_Snow_Slots = 10;
// Largest table the layout may declare (values per table).
inline constexpr int kWind_Snow_Max_Values = 10000;

struct Wind_Snow_Table {
  char* title;     // owned, never null once the table exists
  char* subtitle;  // owned
  char* status;    // owned; "benutzerdefiniert, editierbar" after a copy
  char* word;      // owned; the word ending the size line
  int32_t columns;
  int32_t rows;
  int32_t has_values;
  int32_t x, y, a, b;
  int32_t width, height, c, d;
  double* values;  // owned, columns x rows, row by row
};

struct NA_EC1_Block {
  int32_t variant;   // 1 or 2 (2 for a set with a nonzero extra flag)
  int32_t switch_1;  // 1 or 2
  int32_t switch_2;  // 1 or 2
  int32_t selection[kWind_Snow_Slots];
  Wind_Snow_Table* tables[kWind_Snow_Slots];
};

// Reads the layout file into the ten slots; tables of an earlier layout
// are freed first.  The number of tables read, 0 when the file cannot be
// opened (the block is then left as it was).
int Load_Wind_Snow_Layout(NA_EC1_Block* block);
// The layout from a given file (Load_Wind_Snow_Layout's work).
int Load_Wind_Snow_Layout_File(const char* path, NA_EC1_Block* block);
// switch_1 = switch_2 = 2, then the section "EC-Standardparameter" of the
// shipped value file.
void Init_NA_EC1_Block(NA_EC1_Block* block);
// The values of a set: user sets (file_number != 0) from the user's file,
// built-in sets from the shipped file.
void Load_EC1_Values(int file_number, const char* name, NA_EC1_Block* block);
// Reads every section of the file whose name line is exactly the name.
void Find_EC1_Values(const char* path, const char* name, NA_EC1_Block* block);
// Reads a section body up to the next "#NAD" line (which stays unread) or
// the end of the file.
void Read_EC1_Values(std::FILE* stream, NA_EC1_Block* block);
// extra_flag != 0: variant 2, table 9 loses its values; else variant 1,
// table 8 loses its values.
void Set_EC1_Variant(NA_EC1_Block* block, int extra_flag);
void Write_EC1_Values(std::FILE* stream, const NA_EC1_Block* block);
// Writes a section for the named set to the user's file (appending when
// append != 0).  0 on success, -1 without "DRAM" or on a write error.
int Save_User_EC1_Values(int append, const char* name, const NA_EC1_Block* block);
// 1 when the blocks differ, 0 when they agree; the variant is not compared.
int Compare_NA_EC1_Blocks(const NA_EC1_Block* a, const NA_EC1_Block* b);
// Values into the target's tables (only where the sizes agree), switches
// and selections; not the variant.
void Copy_NA_EC1_Block(NA_EC1_Block* target, const NA_EC1_Block* source);
// Frees the tables and empties the slots.
void Free_Wind_Snow_Tables(NA_EC1_Block* block);
// The section "DIN 1055-(4+5)" of the shipped file into the active set.
void Load_EC1_Values_DIN_1055();

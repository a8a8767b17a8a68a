#pragma once
// A viewer of result tables written into a work file in the result
// document's table format: one table in the table sheet, or up to ten
// tables stacked in one sheet with a search field, search buttons and a
// context menu ("suchen", "Hilfe", "Ende").  Nothing in the program calls
// it yet.

#include <cstdio>

inline constexpr int kMax_Result_Tables = 10;

// Opens the work file (base path + name) with "w+" and writes the table
// head; null when it cannot be opened.
FILE* Open_Result_Table_File(const char* name);
// The file's first table in the table sheet "Ergebnisse".
void Show_Result_Table_File(FILE* stream);
// The file's first ten tables in one sheet; every table keeps at least
// table_height pixels (when it has them), the sheet is at least min_width
// wide; help_key (may be null) enables "Hilfe".
void Show_Result_Tables(FILE* stream, int min_width, int table_height, const char* help_key);
// Searches the text of the search field from the current table on, in the
// direction of the last search button, over all tables of the open view.
void Search_Result_Tables();
void Search_Result_Tables_From_Menu();
// Ends the open view.
void Close_Result_Tables();

// The heights shown of n tables of the given heights that each keep up to
// table_height and share what is left of room in proportion to their
// excess over it (all in full when they fit).
void Share_Result_Table_Heights(int n, const int* heights, int table_height, int room, int* shown);

// Back to the first use (test support).
void Reset_Result_Table_Viewer();

#pragma once
// Column headers of factor tables drawn with the grid cell kit: a list of
// columns (description, symbol with an optional index text, unit, x and
// width), the header rows above the table (bold symbols, grey units, a rule
// underneath) and a legend that explains each symbol by its description.
// A reserved column that was never described shows "Welcher Faktor ?" and
// "???".

struct Grid_Header_Column {
  char description[100];
  char symbol[50];
  char index[10];
  char unit[20];
  int x;
  int further;  // kept for the caller
  int width;
  int gap;
};

struct Grid_Column_Header {
  int first;
  int indent;  // the first column starts at indent + 8
  int reserved[5];
  int count;
  Grid_Header_Column* columns;  // null for a header whose caller keeps the array
  int minimum_end;              // least end x of the rule; -1 none
  int capacity;
};

// Count 0 and `capacity` placeholder columns (counted allocation); returns
// the array.
Grid_Header_Column* Grid_Init_Column_Header(Grid_Column_Header* header, int capacity);
// The same into the caller's *array (freed and grown there); the first word
// and the indent stay, the header's own array pointer is cleared, so such a
// header adds and draws no columns.
Grid_Header_Column* Grid_Init_Column_Header_At(Grid_Column_Header* header, int capacity,
                                               Grid_Header_Column** array);
void Grid_Free_Column_Header(Grid_Column_Header* header);
// indent + 8 + the sum of width + gap over the columns.
int Grid_Column_Header_Width(const Grid_Column_Header* header);
// The new column, or null when the header is full. Texts are cut to their
// fields.
Grid_Header_Column* Grid_Add_Header_Column(Grid_Column_Header* header, const char* description,
                                           const char* symbol, const char* index,
                                           const char* unit, int further, int width, int gap);
// Into the kit's current area; y is the top of the table.
void Grid_Draw_Column_Header(int x, int y, const Grid_Column_Header* header);
void Grid_Draw_Column_Header_Fixed(int x, int y, int n, const Grid_Header_Column* columns);
void Grid_Draw_Column_Legend(int x, int y, int n, const Grid_Header_Column* columns);

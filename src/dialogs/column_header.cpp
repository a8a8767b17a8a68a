// Column headers and legends of factor tables.

#include "dialogs/column_header.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/memory.hpp"
#include "dialogs/grid_kit.hpp"
#include "host/winlib.h"

namespace {

// Mask for three style bits of a font code. Centred_Start strips them before measuring, so 0x11000
// is measured as 0x1000.
constexpr int kStyle_Bits = 0x70000;

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Cuts the text to size - 1 characters, terminates it, and turns null into an empty string. The
// legend's strlen calls rely on that termination.
void Copy(char* field, std::size_t size, const char* text) {
  std::snprintf(field, size, "%s", text ? text : "");
}

// Clearing the struct first leaves index empty, so Symbol takes its plain-text branch. The step of
// 68 is width 63 plus gap 5, which puts placeholder 2 at x = 136.
void Placeholder(Grid_Header_Column& c, int number) {
  c = Grid_Header_Column{};
  Copy(c.description, sizeof c.description, "Welcher Faktor ?");
  Copy(c.symbol, sizeof c.symbol, "???");
  Copy(c.unit, sizeof c.unit, "???");
  c.x = 68 * number;
  c.further = 6;
  c.width = 63;
  c.gap = 5;
}

// The old value of *array goes into the reallocation, so the caller must have initialised it
// before the first call. Pointers into the earlier array must not be used afterwards.
Grid_Header_Column* Fill(Grid_Column_Header* header, int capacity, Grid_Header_Column** array) {
  if (capacity < 0) capacity = 0;
  header->reserved[0] = 0;
  header->reserved[1] = 1;
  header->reserved[2] = 1;
  header->reserved[3] = 0;
  header->reserved[4] = 0;
  header->count = 0;
  header->minimum_end = -1;
  header->capacity = capacity;
  *array = static_cast<Grid_Header_Column*>(
      Mem_Realloc_Counted(*array, sizeof(Grid_Header_Column) * static_cast<std::size_t>(capacity), 1));
  // After a failed allocation the zero capacity skips the loop below and makes
  // Grid_Add_Header_Column refuse every column.
  if (!*array) header->capacity = 0;
  for (int i = 0; i < header->capacity; ++i) Placeholder((*array)[i], i);
  return *array;
}

bool Empty(const char* text) { return text == nullptr || text[0] == '\0'; }

// The left end of a text centred on a column whose left edge is x.
int Centred_Start(int x, const Grid_Header_Column& c, const char* text, int font) {
  // Example with x = 0, c.x = 8, width 63 and a styled text 20 pixels wide: the centre is 8 + 32 =
  // 40, half of 20 + 2 + 3 rounds to 13, and the text starts at 27.
  const int cx = x + c.x + Round(c.width * 0.5);
  int s = 0;
  if (font & kStyle_Bits) s = Empty(text) ? 1 : 2;
  Pop_RFont(font & ~kStyle_Bits);
  const int w = Get_Markup_Text_Width(text);
  Push_RFont();
  return cx - Round((w + s + 3) * 0.5);
}

// An indexed symbol is handed over with the column centre as its anchor. A plain one needs its
// left end worked out first.
void Symbol(int x, int row_y, const Grid_Header_Column& c) {
  if (!Empty(c.index)) {
    const int cx = x + c.x + Round(c.width * 0.5);
    Grid_Add_Aligned_Indexed_Text(cx, row_y, c.symbol, c.index, 2, 4, nullptr);
  } else {
    SV_Add_Text(Grid_Get_Area(), Centred_Start(x, c, c.symbol, 0x11000), row_y, c.symbol, 0x11000,
                Grid_Get_Text_Colour(), 0);
  }
}

}  // namespace

Grid_Header_Column* Grid_Init_Column_Header(Grid_Column_Header* header, int capacity) {
  header->first = 0;
  header->indent = 0;
  // Fill reads header->columns before replacing it, so the field must be initialised before this
  // call.
  return Fill(header, capacity, &header->columns);
}

Grid_Header_Column* Grid_Init_Column_Header_At(Grid_Column_Header* header, int capacity,
                                               Grid_Header_Column** array) {
  header->columns = nullptr;
  return Fill(header, capacity, array);
}

void Grid_Free_Column_Header(Grid_Column_Header* header) {
  // With count and capacity both 0, a later add fails its 0 >= 0 test. The indent and minimum_end
  // keep their values.
  header->count = 0;
  header->capacity = 0;
  Mem_Free_Null(&header->columns);
}

int Grid_Column_Header_Width(const Grid_Column_Header* header) {
  int w = header->indent + 8;
  if (header->columns)
    for (int i = 0; i < header->count; ++i) w += header->columns[i].width + header->columns[i].gap;
  return w;
}

Grid_Header_Column* Grid_Add_Header_Column(Grid_Column_Header* header, const char* description,
                                           const char* symbol, const char* index,
                                           const char* unit, int further, int width, int gap) {
  if (!header->columns || header->count >= header->capacity) return nullptr;
  // The x must be taken before count grows, otherwise the sum would already include the new slot's
  // placeholder width and gap. With indent 0 and a first column of 63 + 5, the second starts at
  // 76.
  const int x = Grid_Column_Header_Width(header);
  Grid_Header_Column& c = header->columns[header->count++];
  Copy(c.description, sizeof c.description, description);
  Copy(c.symbol, sizeof c.symbol, symbol);
  Copy(c.index, sizeof c.index, index);
  Copy(c.unit, sizeof c.unit, unit);
  c.x = x;
  c.further = further;
  c.width = width;
  c.gap = gap;
  return &c;
}

void Grid_Draw_Column_Header(int x, int y, const Grid_Column_Header* header) {
  const int font = Grid_Get_Font(), colour = Grid_Get_Text_Colour();
  const int n = header->columns ? header->count : 0;
  bool units = false;
  // One column with a unit is enough to move the symbols of all columns up a row.
  for (int i = 0; i < n; ++i) units = units || !Empty(header->columns[i].unit);
  if (Grid_Get_Area() >= 0 && n > 0) {
    Grid_Set_Font(0x11000);
    Grid_Set_Text_Colour(BLACK_CI);
    const int row_y = units ? y - 31 : y - 16;
    // The shift of 4 is applied to symbols and units alike, which keeps them centred on each
    // other. The rule below starts at the unshifted x.
    for (int i = 0; i < n; ++i) Symbol(x - 4, row_y, header->columns[i]);
    if (units) {
      const int grey = Nearest_RGB_Color(160, 160, 164);
      for (int i = 0; i < n; ++i) {
        const Grid_Header_Column& c = header->columns[i];
        SV_Add_Text(Grid_Get_Area(), Centred_Start(x - 4, c, c.unit, 0x1000), y - 15, c.unit,
                    0x1000, grey, 0);
      }
    }
  }
  int end = n > 0 ? x + Grid_Column_Header_Width(header) : x + header->indent + 8;
  // minimum_end is an absolute x, not a width, and can only lengthen the rule: an end of 131 with
  // a minimum of 200 gives 200.
  if (header->minimum_end > 0 && header->minimum_end > end) end = header->minimum_end;
  Grid_Set_World_Lines(1);
  Grid_Set_Text_Colour(BLACK_CI);
  Grid_Line_World(x, y - 9, end, y - 9);
  Grid_Set_Font(font);
  Grid_Set_Text_Colour(colour);
}

// Unlike Grid_Draw_Column_Header, this keeps room for the unit row even when all units are empty,
// and it leaves font 4096 and the black text colour set.
void Grid_Draw_Column_Header_Fixed(int x, int y, int n, const Grid_Header_Column* columns) {
  if (!columns || n < 1) return;
  Grid_Set_Font(0x11000);
  Grid_Set_Text_Colour(BLACK_CI);
  for (int i = 0; i < n; ++i) Symbol(x, y - 31, columns[i]);
  const int grey = Nearest_RGB_Color(160, 160, 164);
  for (int i = 0; i < n; ++i)
    SV_Add_Text(Grid_Get_Area(), Centred_Start(x, columns[i], columns[i].unit, 4096), y - 15,
                columns[i].unit, 4096, grey, 0);
  // The rule ends at the last array element, so the columns must be ordered from left to right.
  // Three placeholders give 136 + 63 + 5 = 204.
  const Grid_Header_Column& last = columns[n - 1];
  Grid_Set_World_Lines(1);
  Grid_Line_World(x, y - 9, x + last.x + last.width + last.gap, y - 9);
  Grid_Set_Font(4096);
}

void Grid_Draw_Column_Legend(int x, int y, int n, const Grid_Header_Column* columns) {
  // Distance from x to the descriptions, estimated from character counts and at least 50. A symbol
  // of 6 characters with an index of 2 needs 48 + 12 + 5 = 65.
  int left = 50;
  for (int i = 0; i < n && columns; ++i) {
    if (Empty(columns[i].description)) continue;
    const int l = 8 * static_cast<int>(std::strlen(columns[i].symbol)) +
                  6 * static_cast<int>(std::strlen(columns[i].index)) + 5;
    if (l > left) left = l;
  }
  Grid_Set_Font(0x1000);
  const int grey = Nearest_RGB_Color(128, 128, 128);
  Grid_Set_Text_Colour(grey);
  // The font and grey text colour set above remain in force after the call, on this early return
  // too.
  if (Grid_Get_Area() < 0 || !columns) return;
  int k = 0;
  for (int i = 0; i < n; ++i) {
    const Grid_Header_Column& c = columns[i];
    if (Empty(c.description)) continue;
    // k advances only for described columns, so skipped ones leave no blank row.
    const int row_y = y + 18 * k++;
    if (Empty(c.index))
      Grid_Add_Text_Cell(x, row_y, c.symbol, nullptr);
    else
      Grid_Add_Indexed_Text(x, row_y, c.symbol, c.index, nullptr);
    SV_Add_Text(Grid_Get_Area(), x + left, row_y, c.description, 0x1000, grey, 0);
  }
}

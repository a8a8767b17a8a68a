// The table editor: rows of fixed-size records inside a view area.

#include "dialogs/table_editor.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/treeview.h"
#include "host/winlib.h"

namespace {

// One table row as a node of a doubly linked list. The record bytes sit in their own heap block of
// row_size bytes, owned by the node, so a pointer to them stays valid while other rows come and go
// and ends only with the row itself.
struct Row_Node {
  unsigned char* record = nullptr;
  Row_Node* prev = nullptr;
  Row_Node* next = nullptr;
};

// A column is known by the byte offset of one double inside each record. x and y are the centre of
// its menu picture in view area coordinates, and format serves the input fields of the fill
// dialog.
struct Table_Column {
  char format[36] = "%14.8f";
  int x = 0, y = 0;
  int third = 0;
  int offset = 0;
  bool sortable = false, fillable = false;
  Table_Column* next = nullptr;
};

// dx and dy count from the table's left edge and the top of the row. For the append control the
// row meant is the empty one below the last record.
struct Row_Control {
  int enabled = 0, dx = 0, dy = 0;
};

// State of one table. The slot owns its rows, columns and template row. The addresses of the four
// target fields are handed to hot zones, so a table in use must stay at the same address.
struct Table_Editor {
  bool in_use = false;
  int owner = -1;
  int count = 0;
  int row_size = 0;
  int first_y = 0, x1 = 0, x2 = 0, row_height = 0;
  // 0 means no limit.
  int limit = 0;
  Row_Control control[5];  // 1..4
  // Written by the table's hot zones: the 1-based row, a marker, the
  // 1-based column.
  int delete_target = 0, duplicate_target = 0, append_target = 0, column_target = 0;
  Table_Row_Draw draw = nullptr;
  Table_Column* columns = nullptr;
  // Stays null until Table_Set_Template_Row; without it a click on the append picture adds
  // nothing.
  unsigned char* template_row = nullptr;
  Row_Node* head = nullptr;
  Row_Node* tail = nullptr;
  // Position of the walk by Table_First_Row and Table_Next_Row. There is one per table, so two
  // walks over the same table cannot be nested.
  Row_Node* cursor = nullptr;
};

// A table number is an index into this array. Static storage keeps the target fields in place for
// the hot zones that write to them.
Table_Editor g_tables[kTable_Count];
bool g_started = false;

// The table and column the column menu acts on (only while it is open).
Table_Editor* g_menu_table = nullptr;
Table_Column* g_menu_column = nullptr;

// ---- pictures ---------------------------------------------------------------

// One character a pixel: the digit is the colour (plane), '.' transparent.
const char* const kDelete_Art[16] = {
    ".............", "0000.....0000", "02300...00320", "002300.003200",
    ".03230003230.", ".00323032300.", "..003202300..", "...0032300...",
    "...0032400...", "..003202400..", ".00323042400.", ".03230004240.",
    "002300.004200", "02300...00420", "0000.....0000", ".............",
};
const char* const kDuplicate_Art[16] = {
    ".................", ".0000000000......", ".0444444440......", ".0444444440......",
    ".044440000000000.", ".044440111111550.", ".044440111111150.", ".044440122222210.",
    ".044440111111110.", ".044440122222210.", ".044440111111110.", ".000000122222210.",
    "......0111111110.", "......0111111110.", "......0000000000.", ".................",
};
const char* const kDuplicate_Off_Art[16] = {
    ".................", ".0000000000......", ".0444444440......", ".0444444440......",
    ".044440000000000.", ".044440111111110.", ".044440111111110.", ".044440123232310.",
    ".044440111111110.", ".044440123232310.", ".044440111111110.", ".000000123232310.",
    "......0111111110.", "......0111111110.", "......0000000000.", ".................",
};
const char* const kAppend_Art[16] = {
    "...................................", "..000000000000.....................",
    "..011111111110.....................", "..011111111110.....................",
    "..011111111110.....................", "..011112211110.....................",
    "..011112211110.....................", "..011222222110.....................",
    "..011222222110.....................", "..011112211110.....................",
    "..011112211110.....................", "..011111111110.....................",
    "..011111111110.....................", "..011111111110.....................",
    "..000000000000.....................", "...................................",
};
const char* const kColumn_Menu_Art[16] = {
    "...........................", "...........................",
    ".4444444444444444444444444.", ".4111111111111111111111114.",
    ".4555555555555555555555554.", ".4555555555555555555555554.",
    ".4555555500000000055555554.", ".4555555550000000555555554.",
    ".4555555555000005555555554.", ".4555555555500055555555554.",
    ".4555555555553555555555554.", ".4555555555555555555555554.",
    ".4565556555655565556555654.", ".4444444444444444444444444.",
    "...........................", "...........................",
};

// Artwork of one picture and the bit planes made from it. planes points into bits, and image
// points to planes and palette of the same object, so a Picture must not be copied or moved once
// Make_Picture has run. Each plane has room for 16 rows of 5 bytes, which allows widths up to 40
// pixels.
struct Picture {
  const char* const* art;
  int width;
  int colours;
  int rgb[7][3];
  bool rgb_exact;  // Nearest_RGB_Color, else Nearest_Color_Index
  unsigned char bits[7][16 * 5] = {};
  int palette[7] = {};
  TreeView_Planes planes{};
  TreeView_Image image{};
  int id = 0;
};

// The order must match the PIC_ enum below, which supplies the indices. The number of colours must
// cover every digit used in the art, as higher digits are dropped.
Picture g_pictures[5] = {
    {kDelete_Art, 13, 5, {{0, 0, 0}, {255, 255, 255}, {255, 255, 0}, {239, 195, 0}, {224, 160, 64}},
     false},
    {kDuplicate_Art, 17, 6,
     {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {255, 138, 138}, {187, 187, 187}, {255, 0, 0}},
     true},
    {kDuplicate_Off_Art, 17, 5,
     {{208, 208, 208}, {240, 240, 240}, {64, 160, 192}, {128, 192, 192}, {176, 176, 176}},
     false},
    {kAppend_Art, 35, 3, {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}}, false},
    {kColumn_Menu_Art, 27, 7,
     {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {0, 128, 128}, {128, 128, 128}, {200, 200, 170},
      {0, 160, 192}},
     false},
};
enum { PIC_DELETE, PIC_DUPLICATE, PIC_DUPLICATE_OFF, PIC_APPEND, PIC_COLUMN };

// Splits the character art into one bit plane per colour, looks up the palette and registers the
// result. Registration comes last because the image refers to planes and palette by pointer.
void Make_Picture(Picture& p) {
  // Rows are padded to whole bytes: 13 pixels take 2 bytes, 35 pixels take 5.
  const int bpr = (p.width + 7) / 8;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < p.width; ++x) {
      const char c = p.art[y][x];
      // Dots and digits without a colour set no bit in any plane and so stay transparent.
      if (c < '0' || c >= '0' + p.colours) continue;
      // The leftmost pixel is the highest bit. With 2 bytes a row, the pixel x = 9, y = 2 goes to
      // byte 2 * 2 + 1 = 5 with mask 0x80 >> 1 = 0x40.
      p.bits[c - '0'][y * bpr + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
  for (int k = 0; k < p.colours; ++k) {
    p.palette[k] = p.rgb_exact ? Nearest_RGB_Color(p.rgb[k][0], p.rgb[k][1], p.rgb[k][2])
                               : Nearest_Color_Index(p.rgb[k][0], p.rgb[k][1], p.rgb[k][2]);
    p.planes.plane[k] = p.bits[k];
  }
  p.planes.width = p.width;
  p.planes.height = 16;
  p.planes.bytes_per_row = bpr;
  p.image = TreeView_Image{p.colours, p.palette, 0, &p.planes};
  p.id = Register_TreeViewImage(&p.image);
}

// Runs its body once, at the first Table_Create. It resets all slots, so it must never run again
// while tables exist; the flag sees to that.
void Start() {
  if (g_started) return;
  for (Table_Editor& t : g_tables) t = Table_Editor{};
  for (Picture& p : g_pictures) Make_Picture(p);
  g_started = true;
}

// Common gate of the public functions: a number out of range, a slot not in use or a call before
// the first Table_Create gives null, and the callers then return without effect.
Table_Editor* Get(int table) {
  if (table < 0 || table >= kTable_Count || !g_started) return nullptr;
  Table_Editor& t = g_tables[table];
  return t.in_use ? &t : nullptr;
}

// Rows count from 1. A number below 1 or past the end gives null.
Row_Node* Node_At(Table_Editor& t, int number) {
  Row_Node* n = t.head;
  for (int k = 1; n && k < number; ++k) n = n->next;
  return number >= 1 ? n : nullptr;
}

// A node holding a copy of `record`; null when memory runs out.
Row_Node* New_Node(const Table_Editor& t, const void* record) {
  auto* node = new (std::nothrow) Row_Node;
  if (!node) return nullptr;
  node->record = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(t.row_size)));
  if (!node->record) {
    delete node;
    return nullptr;
  }
  // Without a source record the row starts with all bytes zero.
  if (record)
    std::memcpy(node->record, record, static_cast<std::size_t>(t.row_size));
  else
    std::memset(node->record, 0, static_cast<std::size_t>(t.row_size));
  return node;
}

// Links node behind `at`, or at the front when `at` is null. Appending passes t.tail, which is
// null for an empty list, so the first row needs no special case. The table owns the node from
// here on.
void Insert_After(Table_Editor& t, Row_Node* at, Row_Node* node) {
  node->prev = at;
  node->next = at ? at->next : t.head;
  if (node->next)
    node->next->prev = node;
  else
    t.tail = node;
  if (at)
    at->next = node;
  else
    t.head = node;
  ++t.count;
}

void Unlink_And_Free(Table_Editor& t, Row_Node* node) {
  if (node->prev)
    node->prev->next = node->next;
  else
    t.head = node->next;
  if (node->next)
    node->next->prev = node->prev;
  else
    t.tail = node->prev;
  // The walk must not go on from freed memory. After this, Table_Next_Row returns null until
  // Table_First_Row starts anew.
  if (t.cursor == node) t.cursor = nullptr;
  std::free(node->record);
  delete node;
  --t.count;
}

// Copied with memcpy because the offset need not be aligned for a double.
double Value_Of(const Table_Column& c, const unsigned char* record) {
  double v;
  std::memcpy(&v, record + c.offset, sizeof v);
  return v;
}

void Set_Value(const Table_Column& c, unsigned char* record, double v) {
  std::memcpy(record + c.offset, &v, sizeof v);
}

bool Below_Limit(const Table_Editor& t) { return t.limit == 0 || t.count < t.limit; }

// Uses up the current press: it waits until the real button is up and clears M_LEFT, so the same
// click is not handled a second time.
void Wait_Release() {
  while (M_LEFT && (msRealButtons() & 1)) Get_Mouse_Event();
  M_LEFT = 0;
}

// Exchange sort that swaps record bytes and leaves the nodes where they are. Ascending, 3 1 2
// becomes 1 3 2 and then 1 2 3. Record pointers held elsewhere stay valid but may show another
// row's data afterwards. The number of comparisons grows with the square of the row count, and
// rows with equal values may change their order.
void Sort(Table_Editor* t, Table_Column* c, bool descending) {
  if (!t || !c || !t->head) return;
  auto* buffer = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(t->row_size)));
  // Without the swap buffer the rows keep their old order.
  if (!buffer) return;
  const std::size_t size = static_cast<std::size_t>(t->row_size);
  for (Row_Node* i = t->head; i; i = i->next)
    for (Row_Node* j = i->next; j; j = j->next) {
      const double vi = Value_Of(*c, i->record), vj = Value_Of(*c, j->record);
      // Both comparisons are strict, so equal values are not swapped; a comparison with a NaN is
      // false and swaps nothing either.
      if (descending ? vj > vi : vi > vj) {
        std::memcpy(buffer, i->record, size);
        std::memcpy(i->record, j->record, size);
        std::memcpy(j->record, buffer, size);
      }
    }
  std::free(buffer);
}

// Counts from 0, while the hot zones store column numbers from 1; Table_Handle_Event subtracts the
// 1.
Table_Column* Column_At(Table_Editor& t, int index) {
  Table_Column* c = t.columns;
  for (int k = 0; c && k < index; ++k) c = c->next;
  return index >= 0 ? c : nullptr;
}

// ---- column menu ------------------------------------------------------------

Menue_Entry g_sort_entries[2] = {
    {"aufsteigend"_cp, 1, nullptr, "", 0, Table_Sort_Ascending},
    {"absteigend"_cp, 1, nullptr, "", 0, Table_Sort_Descending},
};
Menue g_sort_menu = {2, 11, {1, 0, 1}, g_sort_entries};
// Table_Handle_Event sets the enabled fields of both entries from the clicked column before each
// opening, so the values here are only a start.
Menue_Entry g_column_entries[2] = {
    {"Spalte sortieren"_cp, 1, &g_sort_menu, "", 0, nullptr},
    {"Spalte belegen"_cp, 1, nullptr, "", 0, Table_Fill_Column_Dialog},
};
Menue g_column_menu = {2, 16, {1, 0, 1}, g_column_entries};

}  // namespace

// ---- tables -----------------------------------------------------------------

int Table_Create(int owner, int first_row_y, int x1, int x2, int row_height, int row_size,
                 Table_Row_Draw draw) {
  // Must come before the search for a slot, since the first call resets the whole array.
  Start();
  if (row_size < 0) row_size = 0;
  for (int i = 0; i < kTable_Count; ++i) {
    Table_Editor& t = g_tables[i];
    if (t.in_use) continue;
    // Starts from defaults, so no limit, control or column of an earlier table in this slot
    // remains.
    t = Table_Editor{};
    t.in_use = true;
    t.owner = owner;
    t.first_y = first_row_y;
    t.x1 = x1;
    t.x2 = x2;
    t.row_height = row_height;
    t.row_size = row_size;
    t.draw = draw;
    return i;
  }
  // All slots are taken; the other functions accept -1 and do nothing.
  return -1;
}

void Table_Set_Row_Button(int table, int which, int dx, int dy) {
  Table_Editor* t = Get(table);
  if (!t || which < 1 || which > 4) return;
  t->control[which] = Row_Control{1, dx, dy};
}

// The limit decides which controls Table_Build draws. Table_Append_Row does not look at it.
void Table_Set_Row_Limit(int table, int n) {
  if (Table_Editor* t = Get(table)) t->limit = n;
}

void Table_Add_Column(int table, int x, int y, int third, int flags, const char* format,
                      int offset) {
  Table_Editor* t = Get(table);
  if (!t) return;
  // The whole double must lie inside the record: with row_size 24 the offsets 0 to 16 are
  // accepted. A column outside is left out, and later columns then get lower indices.
  if (offset < 0 || offset + static_cast<int>(sizeof(double)) > t->row_size) return;
  auto* c = new (std::nothrow) Table_Column;
  if (!c) return;
  // A null format keeps the default; text beyond 35 characters is cut off.
  if (format) std::snprintf(c->format, sizeof c->format, "%s", format);
  c->x = x, c->y = y, c->third = third, c->offset = offset;
  c->sortable = (flags & kTable_Sortable) != 0;
  c->fillable = (flags & kTable_Fillable) != 0;
  // Appended at the end, so column indices follow the order of the calls.
  Table_Column** end = &t->columns;
  while (*end) end = &(*end)->next;
  *end = c;
}

void Table_Set_Template_Row(int table, const void* record) {
  Table_Editor* t = Get(table);
  if (!t || !record) return;
  if (!t->template_row) {
    // The extra byte keeps the request above zero even for row_size 0, so null can only mean that
    // memory ran out.
    t->template_row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(t->row_size) + 1));
    if (!t->template_row) return;
  }
  std::memcpy(t->template_row, record, static_cast<std::size_t>(t->row_size));
}

// Copies the record, so the caller keeps its own; null appends a row of zero bytes.
void Table_Append_Row(int table, const void* record) {
  Table_Editor* t = Get(table);
  if (!t) return;
  if (Row_Node* n = New_Node(*t, record)) Insert_After(*t, t->tail, n);
}

// Columns, controls and the template row stay. Items of the view area that point into the records
// must be cleared first, as is done before a single row is deleted.
void Table_Clear_Rows(int table) {
  Table_Editor* t = Get(table);
  if (!t) return;
  while (t->head) Unlink_And_Free(*t, t->head);
}

// Starts a walk and returns the record itself, not a copy, so changes made through the pointer
// change the table.
void* Table_First_Row(int table) {
  Table_Editor* t = Get(table);
  if (!t) return nullptr;
  t->cursor = t->head;
  return t->cursor ? t->cursor->record : nullptr;
}

void* Table_Next_Row(int table) {
  Table_Editor* t = Get(table);
  if (!t || !t->cursor) return nullptr;
  t->cursor = t->cursor->next;
  return t->cursor ? t->cursor->record : nullptr;
}

int Table_Row_Count(int table) {
  Table_Editor* t = Get(table);
  return t ? t->count : 0;
}

// Compares addresses, not contents: a copy of a record is not found and gives 0. Numbers start at
// 1.
int Table_Row_Number(int table, const void* record) {
  Table_Editor* t = Get(table);
  if (!t || !record) return 0;
  int k = 1;
  for (Row_Node* n = t->head; n; n = n->next, ++k)
    if (n->record == record) return k;
  return 0;
}

// Shifts the stored positions only. The right edge moves by the same dx, so the width is kept, and
// the column pictures follow; the picture on screen changes with the next Table_Build.
void Table_Move(int table, int first_row_y, int x1) {
  Table_Editor* t = Get(table);
  if (!t) return;
  const int dx = x1 - t->x1, dy = first_row_y - t->first_y;
  t->x1 = x1;
  t->x2 += dx;
  t->first_y = first_row_y;
  for (Table_Column* c = t->columns; c; c = c->next) c->x += dx, c->y += dy;
}

// Adds the items of all rows, the append line and the column pictures to the owner's view area. It
// removes nothing, so items of an earlier build have to be cleared beforehand.
void Table_Build(int table) {
  Table_Editor* t = Get(table);
  if (!t || !SV_Area(t->owner)) return;
  const int owner = t->owner;
  const int grey = Nearest_Color_Index(232, 232, 232);
  const int rh = t->row_height;
  int k = 1;
  for (Row_Node* n = t->head; n; n = n->next, ++k) {
    // Row k starts k - 1 row heights down: with first_y 100 and height 20, row 3 is at 140.
    const int y = t->first_y + (k - 1) * rh;
    // The background of the first row reaches 6 pixels higher than its text.
    SV_Add_Filled_Rect(owner, t->x1, k == 1 ? y - 6 : y, t->x2, y + rh, grey);
    if (t->draw) t->draw(1, owner, t->x1, y, n->record);
    const Row_Control& del = t->control[TABLE_DELETE];
    if (del.enabled) {
      const int x = t->x1 + del.dx, yy = y + del.dy;
      SV_Add_Tree_Image(owner, g_pictures[PIC_DELETE].id, x, yy, x + 14, yy + 16, -1);
      // The zone carries the row number k, which a click leaves in delete_target. The numbers hold
      // only until a row is added or removed, hence the need to build again after that.
      SV_Add_Hot_Zone(owner, x, yy, x + 14, yy + 16, k, &t->delete_target);
      SV_Set_Zone_Cursor(owner, 18);
      SV_Set_Zone_Tooltip(owner, "Zeile löschen"_cp, 0x41006, BLACK_CI, 0);
    }
    const Row_Control& dup = t->control[TABLE_DUPLICATE];
    if (dup.enabled) {
      const int x = t->x1 + dup.dx, yy = y + dup.dy;
      // At the limit the pale picture is drawn without a hot zone, so a click on it duplicates
      // nothing.
      if (Below_Limit(*t)) {
        SV_Add_Tree_Image(owner, g_pictures[PIC_DUPLICATE].id, x, yy, x + 18, yy + 16, -1);
        SV_Add_Hot_Zone(owner, x, yy, x + 18, yy + 16, k, &t->duplicate_target);
        SV_Set_Zone_Cursor(owner, 18);
        SV_Set_Zone_Tooltip(owner, "Zeile duplizieren"_cp, 0x41006, BLACK_CI, 0);
      } else {
        SV_Add_Tree_Image(owner, g_pictures[PIC_DUPLICATE_OFF].id, x, yy, x + 18, yy + 16, -1);
      }
    }
    const Row_Control& num = t->control[TABLE_ROW_NUMBER];
    if (num.enabled) {
      char text[16];
      std::snprintf(text, sizeof text, "%d:", k);
      SV_Add_Text(owner, t->x1 + num.dx, y + num.dy, text, 0x1000,
                  Nearest_Color_Index(130, 130, 130), 1);
    }
  }
  const int y = t->first_y + t->count * rh;
  const Row_Control& app = t->control[TABLE_APPEND];
  if (app.enabled && Below_Limit(*t)) {
    SV_Add_Filled_Rect(owner, t->x1, y, t->x2, y + rh - 5, grey);
    const int x = t->x1 + app.dx, yy = y + app.dy;
    SV_Add_Tree_Image(owner, g_pictures[PIC_APPEND].id, x, yy, x + 35, yy + 16, -1);
    SV_Add_Hot_Zone(owner, x, yy, x + 35, yy + 16, 1, &t->append_target);
    SV_Set_Zone_Cursor(owner, 18);
    SV_Set_Zone_Tooltip(owner, "neue Zeile anfügen"_cp, 0x41006, BLACK_CI, 0);
  }
  // Starts at 1 because 0 in column_target means that no column was hit.
  int index = 1;
  for (Table_Column* c = t->columns; c; c = c->next, ++index) {
    SV_Add_Tree_Image(owner, g_pictures[PIC_COLUMN].id, c->x - 14, c->y - 8, c->x + 14, c->y + 8,
                      -1);
    SV_Add_Hot_Zone(owner, c->x - 14, c->y - 8, c->x + 14, c->y + 8, index, &t->column_target);
    SV_Set_Zone_Cursor(owner, 18);
  }
}

// Handles a mouse press in the table. 0 means no press or one outside the table, 1 that it was
// dealt with, 2 that a row was added or removed, so that the caller has to build the area again.
// Sorting and filling change values only and return 1.
int Table_Handle_Event(int table) {
  Table_Editor* t = Get(table);
  if (!t) return 0;
  const int owner = t->owner;
  if (!M_LEFT) {
    SV_Wait_Hover(owner);
    if (!M_LEFT) return 0;
  }
  int w = 0, h = 0;
  SV_Get_Size(owner, &w, &h);
  const int rh = t->row_height;
  // Repeats only for the arrow keys, which are turned into a press one row higher or lower; the
  // other paths return.
  while (M_LEFT) {
    int sx = 0, sy = 0, ox = 0, oy = 0;
    SV_Get_Screen_Origin(owner, &sx, &sy);
    SV_Inquire_Origin(owner, &ox, &oy);
    const int rows = t->count + (t->control[TABLE_APPEND].enabled ? 1 : 0);
    // Area coordinates become screen coordinates by adding the screen origin and subtracting the
    // scroll origin. With first_y 100, sy 50 and oy 30 the top is 120, or 95 when columns exist,
    // as their pictures lie above the first row.
    const int top = t->first_y + sy - oy - (t->columns ? 25 : 0);
    const int bottom = t->first_y + rows * rh + sy - oy;
    if (!(t->x1 + sx - ox <= M_XPOS && M_XPOS <= t->x2 + sx - ox && top <= M_YPOS &&
          M_YPOS <= bottom))
      return 0;
    // Cleared first, so that a key left from earlier input is not taken for the end of this edit.
    LAST_SHEET_EDIT_KEY = 0;
    const int r = SV_Handle_Event(owner);
    if (r == 0) {
      Wait_Release();
      return 1;
    }
    if (t->delete_target && t->control[TABLE_DELETE].enabled) {
      Row_Node* n = Node_At(*t, t->delete_target);
      // Each target is reset as soon as it is read; otherwise the next event would carry out the
      // same action again.
      t->delete_target = 0;
      if (!n) return 1;
      // The owner's fields point into the record: drop them before it goes.
      SV_Clear_Items(owner);
      Unlink_And_Free(*t, n);
      return 2;
    }
    if (t->duplicate_target) {
      Row_Node* n = Node_At(*t, t->duplicate_target);
      t->duplicate_target = 0;
      Row_Node* copy = n ? New_Node(*t, n->record) : nullptr;
      if (!copy) return 1;
      // The copy goes directly below its source, not to the end of the table.
      Insert_After(*t, n, copy);
      return 2;
    }
    // Only a flag: the zone stores 1, and the new row goes to the end.
    if (t->append_target) {
      t->append_target = 0;
      if (!t->template_row) return 1;
      Row_Node* n = New_Node(*t, t->template_row);
      if (!n) return 1;
      Insert_After(*t, t->tail, n);
      return 2;
    }
    if (t->column_target && t->columns) {
      Table_Column* c = Column_At(*t, t->column_target - 1);
      if (c) {
        g_column_entries[0].enabled = c->sortable ? 1 : 0;
        g_column_entries[1].enabled = c->fillable ? 1 : 0;
        // The menu call-backs take no arguments and find their table and column here. Both are set
        // before Menue_Manager runs and cleared after it; with null the call-backs do nothing.
        g_menu_table = t;
        g_menu_column = c;
        Menue_Manager(&g_column_menu);
      }
      t->column_target = 0;
      g_menu_table = nullptr;
      g_menu_column = nullptr;
      SV_Finish(owner);
      return 1;
    }
    const int key = LAST_SHEET_EDIT_KEY;
    LAST_SHEET_EDIT_KEY = 0;
    if (key == KEY_UP) {
      M_LEFT = 1;
      // Moves the assumed mouse position up one row, and the next pass tests it against the
      // table's edges again. So the key in the topmost row can lead to a return of 0.
      M_YPOS -= rh;
      if (M_YPOS > sy + 9 || oy < 1) continue;
      int dy = -rh;
      SV_Scroll_By(owner, nullptr, &dy);
      // Takes back the step by the distance scrolled: with a row height of 20 the position goes 20
      // up and then 20 down, since the content has moved beneath it.
      M_YPOS -= dy;
      SV_Finish(owner);
    } else if (key == KEY_DOWN) {
      M_LEFT = 1;
      M_YPOS += rh;
      // Scrolls only when the new position would fall into the lowest part of the visible area.
      if (M_YPOS > sy + h - rh + 10) {
        int dy = rh;
        SV_Scroll_By(owner, nullptr, &dy);
        M_YPOS -= dy;
        SV_Finish(owner);
      }
    } else {
      return 1;
    }
  }
  return 0;
}

// Frees everything the slot owns and resets it, after which Table_Create may hand out the same
// number again. The reset must come last, because Table_Clear_Rows still needs in_use to be set.
void Table_Free(int table) {
  Table_Editor* t = Get(table);
  if (!t) return;
  Table_Clear_Rows(table);
  std::free(t->template_row);
  while (t->columns) {
    Table_Column* next = t->columns->next;
    delete t->columns;
    t->columns = next;
  }
  *t = Table_Editor{};
}

void Table_Free_Owner(int owner) {
  for (int i = 0; i < kTable_Count; ++i)
    if (Table_Editor* t = Get(i); t && t->owner == owner) Table_Free(i);
}

// ---- sorting and filling ------------------------------------------------------

void Table_Sort_Ascending() { Sort(g_menu_table, g_menu_column, false); }
void Table_Sort_Descending() { Sort(g_menu_table, g_menu_column, true); }

// The column counts from 0 here. The sortable flag is not asked; it only enables the menu entry.
void Table_Sort_Column(int table, int column, int descending) {
  Table_Editor* t = Get(table);
  if (!t) return;
  Sort(t, Column_At(*t, column), descending != 0);
}

namespace {

// Mode 1 fills every row, any other mode the rows from first to last inclusive. The first row
// filled gets start, wherever it lies: first 2.3, last 4.7, start 10, increment 5 puts 10 in row 3
// and 15 in row 4.
void Fill(Table_Editor* t, Table_Column* c, int mode, double first, double last, double start,
          double increment) {
  if (!t || !c) return;
  if (mode == 1) {
    int k = 0;
    // Multiplying by k instead of adding up step by step keeps rounding errors from piling up over
    // many rows.
    for (Row_Node* n = t->head; n; n = n->next, ++k) Set_Value(*c, n->record, start + k * increment);
    return;
  }
  double from = std::ceil(first);
  if (from < 1.0) from = 1.0;
  // Checked before the conversion to int, so a huge first row ends here instead of overflowing.
  if (from > t->count) return;
  const double to = std::floor(last);
  int number = static_cast<int>(from), k = 0;
  for (Row_Node* n = Node_At(*t, number); n && number <= to; n = n->next, ++number, ++k)
    Set_Value(*c, n->record, start + k * increment);
}

// Centre of the fill dialog, remembered from one opening to the next.
bool g_fill_placed = false;
int g_fill_cx = 0, g_fill_cy = 0;

}  // namespace

void Table_Fill_Column(int table, int column, int mode, double first, double last, double start,
                       double increment) {
  Table_Editor* t = Get(table);
  if (!t) return;
  Fill(t, Column_At(*t, column), mode, first, last, start, increment);
}

// Works on the column whose menu is open and returns at once when there is none. The values are
// kept in local variables until the dialog is closed, so the table changes only after OK.
void Table_Fill_Column_Dialog() {
  Table_Editor* t = g_menu_table;
  Table_Column* c = g_menu_column;
  if (!t || !c) return;
  if (!g_fill_placed) {
    g_fill_cx = NPIXEL_X / 2;
    g_fill_cy = NPIXEL_Y / 2;
    g_fill_placed = true;
  }
  int x1 = g_fill_cx - 163, y1 = g_fill_cy - 119, x2 = g_fill_cx + 163, y2 = g_fill_cy + 119;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // Taken again from the frame, since Check_Prop_Sheet_Frames receives the corners by address and
  // may have shifted them.
  g_fill_cx = (x1 + x2) / 2;
  g_fill_cy = (y1 + y2) / 2;

  int mode = 1;
  // A last row of 1000 is harmless in a shorter table, because Fill stops at the end of the list.
  double start = 1.0, increment = 0.0, first = 1.0, last = 1000.0;
  char probe[64];
  // Finds the field width by printing 1.0 in the column's format: "%14.8f" gives 14. snprintf
  // returns the full length even when probe is too small, so the result is then held between 1 and
  // 40.
  int w = std::snprintf(probe, sizeof probe, c->format, 1.0);
  if (w < 1) w = 1;
  if (w > 40) w = 40;

  const int held = pxBuff(-1);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Tabellenspalte belegen"_cp, 11, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Draw_Funny_Text_to_PS(x1 + 21, y1 + 60, "anwenden auf"_cp, 0x1000, 2);
  Draw_Funny_Text_to_PS(x1 + 21, y1 + 104, "erste Zeile"_cp, 0x1000, 2);
  Draw_Funny_Text_to_PS(x1 + 168, y1 + 104, "letzte Zeile"_cp, 0x1000, 2);
  Draw_Funny_Text_to_PS(x1 + 21, y1 + 141, "Startwert"_cp, 0x1000, 2);
  Draw_Funny_Text_to_PS(x1 + 22, y1 + 153, "(für erste Zeile)"_cp, 0x1002, 2);
  Draw_Funny_Text_to_PS(x1 + 21, y1 + 173, "Inkrement"_cp, 0x1000, 2);
  Draw_Funny_Text_to_PS(x1 + 22, y1 + 185, "(Zuwachs für jede weitere Zeile)"_cp, 0x1002, 2);
  // The 4 here and the 5 of the next field are the codes by which the loop below tells which limit
  // was edited. Both fields start with -1, the state the loop also sets while the whole column is
  // chosen.
  const int first_field = Add_Float_to_PS(x1 + 90, y1 + 91, 5, "%5.0f", -1, 4, &first);
  const int last_field = Add_Float_to_PS(x1 + 237, y1 + 91, 5, "%5.0f", -1, 5, &last);
  const int all = Add_Alternativ_Button_to_PS(x1 + 110, y1 + 50, 1, 3, 1, 1, 0,
                                              RADIO_BUTTON_LAYOUT, &mode);
  const int part = Add_Alternativ_Button_to_PS(x1 + 110, y1 + 67, 1, 3, 1, 2, 0,
                                               RADIO_BUTTON_LAYOUT, &mode);
  Add_Aligned_Connected_Text_to_Button_of_PS(part, x1 + 128, y1 + 78, "Zeilenausschnitt"_cp,
                                             0x1000, 0, BLACK_CI, BLACK_CI, 0);
  Add_Aligned_Connected_Text_to_Button_of_PS(all, x1 + 128, y1 + 61, "gesamte Spalte"_cp, 0x1000,
                                             0, BLACK_CI, BLACK_CI, 0);
  Add_Float_to_PS(x1 + 197, y1 + 133, w, c->format, 1, 0, &start);
  Add_Float_to_PS(x1 + 197, y1 + 165, w, c->format, 1, 0, &increment);
  Add_Single_Button_to_PS(x1 + 19, y1 + 210, 1, 2, nullptr, &PS_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 152, y1 + 210, 1, 0, 0, "");
  Add_Single_Button_to_PS(x1 + 285, y1 + 210, 1, 1, nullptr, &PS_OK_RASTER, 0);
  msStCu(x1 + 27, y1 + 218);
  Set_Prop_Sheet_Edit_Float_Auto_Mode();
  Activate_Prop_Sheet();
  pxBuff(held);

  int code = 0;
  for (;;) {
    code = Edit_Prop_Sheet();
    if (code == 3) {
      const int state = mode == 2 ? 1 : -1;
      Change_Activity_PS(first_field, state);
      Change_Activity_PS(last_field, state);
      // Continues as if the first row had been edited, so the order of the limits is checked after
      // a change of mode too.
      code = 4;
    }
    // The limit edited last wins and the other follows: first 8 with last 5 makes last 8, whereas
    // after an edit of the last row first is lowered to it.
    if (code == 4 && first > last) {
      last = first;
      // The field gets its own present state again; only the value behind it has changed.
      Change_Activity_PS(last_field, ActivState_of_Button_PS(last_field));
    } else if (code == 5 && first > last) {
      first = last;
      Change_Activity_PS(first_field, ActivState_of_Button_PS(first_field));
    } else if (code == 1 || code == 2) {
      break;
    }
  }
  Undefine_Prop_Sheet();
  // Adds the displacement of the sheet to the remembered centre, so the next opening takes it into
  // account, after cancel as well as after OK.
  g_fill_cx += dx;
  g_fill_cy += dy;
  if (code == 1) Fill(t, c, mode, first, last, start, increment);
}

// Editable tables of a property sheet: columns of doubles or texts bound to
// the caller's arrays, a head row, a slider and in-place editing of cells.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sheets_internal.hpp"

namespace host::sheets {

namespace {

// Shows and edits tables whose cells and row count live in the caller's arrays, so a change is at
// once visible to the program. Add_Tabel_to_PS binds the arrays to an element; DrawTable paints
// from them, while ClickTable and ScriptCell change them. Both ask Editable first, then let
// EnsureRow create the row if needed, and only then write the cell. While there is room, one empty
// row is shown below the last; editing it appends a row. Whatever changes the scroll position or
// the row count calls ClampFirst before the redraw.
constexpr int kRowH = 20;

int ColumnWidth(const PS_Table_Column& c) { return FieldWidth(std::max(c.width, 1)); }

// With capacity 10, 3 rows show as 4, but 10 rows stay 10. The caller can change *t.rows at will,
// so it is clamped at each use.
int ShownRows(const TableData& t) {
  int rows = t.rows ? std::clamp(*t.rows, 0, t.capacity) : 0;
  return rows < t.capacity ? rows + 1 : rows;  // the append row
}

void ClampFirst(Element& e) {
  const TableData& t = *e.table;
  // With 12 rows, capacity 20 and 8 visible, 13 rows are shown and first may go up to 5; the inner
  // max gives 0 when everything fits.
  e.first = std::clamp(e.first, 0, std::max(0, ShownRows(t) - t.visible));
}

// Offset from the table's left edge. Passing the number of columns is allowed and gives the total
// width.
int ColumnLeft(const TableData& t, int column) {
  int x = 0;
  for (int i = 0; i < column; ++i) x += ColumnWidth(t.columns[static_cast<std::size_t>(i)]);
  return x;
}

std::string CellText(const TableData& t, int row, int column) {
  const PS_Table_Column& c = t.columns[static_cast<std::size_t>(column)];
  if (!t.rows || row >= *t.rows) return "";
  if (c.type == PS_TABLE_TEXT) {
    if (!c.texts || c.text_size < 2) return "";
    const char* s = c.texts + static_cast<std::size_t>(row) * static_cast<std::size_t>(c.text_size);
    // The length is limited to the cell's slot, so a text without a terminator does not run on
    // into the next row.
    return std::string(s, strnlen(s, static_cast<std::size_t>(c.text_size - 1)));
  }
  if (!c.values) return "";
  return FormatNumber(t.formats[static_cast<std::size_t>(column)].c_str(), c.values[row]);
}

bool Editable(const Element& e, int row, int column) {
  const TableData& t = *e.table;
  if (e.state != 1 || column < 0 || column >= static_cast<int>(t.columns.size())) return false;
  const PS_Table_Column& c = t.columns[static_cast<std::size_t>(column)];
  if (c.state != 1) return false;
  // A text slot needs at least 2 bytes, one character and the terminator.
  if (c.type == PS_TABLE_TEXT ? (!c.texts || c.text_size < 2) : !c.values) return false;
  int rows = t.rows ? std::clamp(*t.rows, 0, t.capacity) : 0;
  // row == rows is the append row; anything further down is refused, so rows are added without
  // gaps. A true result also guarantees that t.rows is not null, which EnsureRow relies on.
  return t.rows && row >= 0 && row <= rows && row < t.capacity;
}

// Makes the row exist (appending the row below the last one).
void EnsureRow(TableData& t, int row) {
  // Fills only this one row, so row may be at most *t.rows. With 3 rows, row 3 gets empty texts
  // and default values in all columns before the count becomes 4.
  if (row < *t.rows) return;
  for (PS_Table_Column& c : t.columns) {
    if (c.type == PS_TABLE_TEXT) {
      if (c.texts) c.texts[static_cast<std::size_t>(row) * static_cast<std::size_t>(c.text_size)] = 0;
    } else if (c.values) {
      c.values[row] = t.default_value;
    }
  }
  *t.rows = row + 1;
}

void Store(TableData& t, int row, int column, const std::string& text) {
  PS_Table_Column& c = t.columns[static_cast<std::size_t>(column)];
  if (c.type == PS_TABLE_TEXT) {
    char* s = c.texts + static_cast<std::size_t>(row) * static_cast<std::size_t>(c.text_size);
    // Text that is too long is cut to leave room for the terminator.
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(c.text_size - 1));
    std::memcpy(s, text.data(), n);
    s[n] = 0;
    return;
  }
  std::string number = text;
  // Accepts a decimal comma: "1,5" is read as 1.5.
  std::replace(number.begin(), number.end(), ',', '.');
  char* end = nullptr;
  double v = std::strtod(number.c_str(), &end);
  while (end && (*end == ' ')) ++end;
  // The whole text must be a number, apart from trailing spaces; otherwise the cell keeps its
  // value.
  if (end != number.c_str() && end && *end == 0) c.values[row] = v;
}

}  // namespace

void DrawTable(const Sheet& sh, const Element& e) {
  const TableData& t = *e.table;
  const Look& l = L();
  int x1 = e.x1 + sh.dx, y1 = e.y1 + sh.dy, x2 = e.x2 + sh.dx, y2 = e.y2 + sh.dy;
  bool grey = e.state < 0;
  Fill(x1, y1, x2, y2, l.face);
  int rows = t.rows ? std::clamp(*t.rows, 0, t.capacity) : 0;
  for (std::size_t k = 0; k < t.columns.size(); ++k) {
    const PS_Table_Column& c = t.columns[k];
    int cx1 = x1 + ColumnLeft(t, static_cast<int>(k)), cx2 = cx1 + ColumnWidth(c) - 1;
    // Clips a long head to its column; the view is set back to the full screen before the next
    // cell is drawn.
    pxView(cx1 + 2, y1, cx2 - 2, y1 + kRowH - 1);
    Text(cx1 + 4, y1 + 14, t.heads[k].c_str(), 0x1000, grey ? l.shadow : l.text, true);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    for (int i = 0; i < t.visible; ++i) {
      int row = e.first + i;
      int ry1 = y1 + kRowH * (i + 1);
      // The append row gets its empty fields but no text; the first row after it ends the column.
      bool exists = row < rows, append = row == rows && row < t.capacity;
      if (!exists && !append) break;
      bool inactive = grey || c.state != 1;
      int bg = (c.state == -3 || grey) ? l.face : l.field_bg;
      Fill(cx1 + 1, ry1 + 1, cx2 - 1, ry1 + kRowH - 2, bg);
      Bevel(cx1, ry1, cx2, ry1 + kRowH - 1, l.shadow, l.light);
      if (!exists) continue;
      pxView(cx1 + 2, ry1 + 2, cx2 - 2, ry1 + kRowH - 3);
      Text(cx1 + 6, ry1 + 14, CellText(t, row, static_cast<int>(k)).c_str(), 0x1000,
           grey && !inactive ? l.shadow : l.field_text);
      pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    }
  }
  int shown = ShownRows(t);
  if (shown > t.visible) {
    int bx1 = x2 - PS_SLIDER_WIDTH + 1, by1 = y1 + kRowH, by2 = y2;
    Fill(bx1, by1, x2, by2, l.face);
    Bevel(bx1, by1, x2, by2, l.shadow, l.light);
    int track = by2 - by1 - 1;
    int thumb = std::max(8, track * t.visible / shown);
    // At the largest first the thumb ends right at the track's end. With 8 of 16 rows visible the
    // track is 158 and the thumb 79 high, so first = 8 puts pos at by1 + 80 and the last thumb
    // line at by2 - 1.
    int pos = by1 + 1 + (track - thumb) * e.first / std::max(1, shown - t.visible);
    Fill(bx1 + 1, pos, x2 - 1, pos + thumb - 1, l.button);
    Bevel(bx1 + 1, pos, x2 - 1, pos + thumb - 1, l.light, l.shadow);
  }
}

int ClickTable(Sheet& sh, Element& e, int x, int y) {
  TableData& t = *e.table;
  int x1 = e.x1 + sh.dx, y1 = e.y1 + sh.dy;
  // A press on the slider pages by the visible rows, up in the upper half and down in the lower,
  // wherever the thumb is.
  if (ShownRows(t) > t.visible && x > e.x2 + sh.dx - PS_SLIDER_WIDTH) {
    int mid = (y1 + kRowH + e.y2 + sh.dy) / 2;
    e.first += y < mid ? -t.visible : t.visible;
    ClampFirst(e);
    ShowElement(sh, e);
    return kUnset;
  }
  // The head row gives -1 and is ignored. A press 45 pixels down gives 45 / 20 - 1 = 1, the second
  // visible row.
  int i = (y - y1) / kRowH - 1;
  if (i < 0 || i >= t.visible) return kUnset;
  int row = e.first + i;
  int column = -1;
  for (int k = 0; k < static_cast<int>(t.columns.size()); ++k)
    if (x >= x1 + ColumnLeft(t, k) && x < x1 + ColumnLeft(t, k + 1)) column = k;
  if (!Editable(e, row, column)) return kUnset;
  PS_Table_Column& c = t.columns[static_cast<std::size_t>(column)];
  int cx = x1 + ColumnLeft(t, column), cy = y1 + kRowH * (i + 1);
  HideComment();
  std::string before = row < *t.rows ? CellText(t, row, column) : "";
  // Must be noted before EnsureRow, which would make the row exist.
  bool existed = row < *t.rows;
  if (c.type == PS_TABLE_TEXT) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%s", before.c_str());
    EditTextBox(cx, cy, ColumnWidth(c), buffer, std::min(c.text_size - 1, 511));
    // Leaving the append row empty adds no row; in an existing row an empty text is stored.
    if (!existed && buffer[0] == 0) {
      ShowElement(sh, e);
      return kUnset;
    }
    EnsureRow(t, row);
    Store(t, row, column, buffer);
  } else {
    double value = existed ? c.values[row] : t.default_value;
    double kept = value;
    EditFloatBox(cx, cy, ColumnWidth(c), t.formats[static_cast<std::size_t>(column)].c_str(),
                 &value);
    // Escape with the value unchanged leaves the append row alone, while any other key accepts the
    // default and creates the row.
    if (!existed && value == kept && LAST_SHEET_EDIT_KEY == 0x1B) {
      ShowElement(sh, e);
      return kUnset;
    }
    EnsureRow(t, row);
    // Written directly and not through Store, so the number keeps its digits instead of passing
    // through text.
    c.values[row] = value;
  }
  t.edited_row = row;
  t.edited_column = column;
  ClampFirst(e);
  ShowElement(sh, e);
  return e.id;
}

int ScriptCell(Sheet& sh, Element& e, int row, int column, const std::string& text) {
  TableData& t = *e.table;
  if (!Editable(e, row, column)) return kUnset;
  EnsureRow(t, row);
  Store(t, row, column, text);
  t.edited_row = row;
  t.edited_column = column;
  ClampFirst(e);
  if (row < e.first) e.first = row;
  // Scrolls just far enough to show the cell: with 8 visible, row 12 sets first to 5, which shows
  // rows 5 to 12.
  if (row >= e.first + t.visible) e.first = row - t.visible + 1;
  ShowElement(sh, e);
  return e.id;
}

// Positive notches scroll up. Returns false, without a redraw, when clamping leaves the position
// as it was.
bool WheelTable(Sheet& sh, Element& e, int notches) {
  int before = e.first;
  e.first -= notches;
  ClampFirst(e);
  if (e.first == before) return false;
  ShowElement(sh, e);
  return true;
}

}  // namespace host::sheets

using namespace host::sheets;

// Returns the element's handle, or -1 when no sheet is open. The value and text arrays are not
// copied: they need room for capacity rows and must outlive the table.
int Add_Tabel_to_PS(int x, int y, int active, int id, int columns, const PS_Table_Column* cols,
                    int* rows, int capacity, int visible, double default_value) {
  Sheet* sh = Top();
  if (!sh) return -1;
  auto t = std::make_shared<TableData>();
  for (int k = 0; cols && k < columns; ++k) {
    PS_Table_Column c = cols[k];
    t->heads.emplace_back(c.head ? c.head : "");
    t->formats.emplace_back(c.format ? c.format : "%g");
    // The strings were copied above; clearing the pointers keeps later code from using the
    // caller's strings, which may be gone by then.
    c.head = nullptr;
    c.format = nullptr;
    t->columns.push_back(c);
  }
  t->rows = rows;
  t->capacity = std::max(capacity, 0);
  if (rows) *rows = std::clamp(*rows, 0, t->capacity);
  t->visible = std::clamp(visible, 1, 50);
  t->default_value = default_value;
  // Room for the slider is always included, even while all rows fit and none is drawn.
  int w = ColumnLeft(*t, static_cast<int>(t->columns.size())) + PS_SLIDER_WIDTH;
  int h = kRowH * (t->visible + 1);
  Element& e = AddTopElement(Kind::Table, x, y, x + w - 1, y + h - 1, active, id);
  // Has to be set before ShowElement, because DrawTable uses the table data without a null test.
  e.table = std::move(t);
  int handle = e.handle;
  ShowElement(*sh, e);
  return handle;
}

// For use after the program has changed the row count or cells itself: the count is forced into 0
// to capacity, in the caller's variable too, and the table is redrawn.
void Re_Check_Tabel(int table) {
  Sheet* sh = nullptr;
  Element* e = Find(table, &sh);
  if (!e || e->kind != Kind::Table) return;
  if (e->table->rows) *e->table->rows = std::clamp(*e->table->rows, 0, e->table->capacity);
  ClampFirst(*e);
  ShowElement(*sh, *e);
}

// Gives the cell stored last, or -1 for both when nothing was edited yet or the handle is no
// table. Either pointer may be null.
void Get_Tabel_Edited_Cell(int table, int* row, int* column) {
  Element* e = Find(table);
  bool ok = e && e->kind == Kind::Table;
  if (row) *row = ok ? e->table->edited_row : -1;
  if (column) *column = ok ? e->table->edited_column : -1;
}

int Get_Tabel_Scroll(int table) {
  Element* e = Find(table);
  return e && e->kind == Kind::Table ? e->first : 0;
}

// Any value may be passed: -5 becomes 0, and one that is too large becomes the last full page.
void Set_Tabel_Scroll(int table, int first) {
  Sheet* sh = nullptr;
  Element* e = Find(table, &sh);
  if (!e || e->kind != Kind::Table) return;
  e->first = first;
  ClampFirst(*e);
  ShowElement(*sh, *e);
}

// The caller's own count, without the append row; 0 also when the handle is no table or no count
// was bound.
int Get_Tabel_Rows(int table) {
  Element* e = Find(table);
  return e && e->kind == Kind::Table && e->table->rows ? *e->table->rows : 0;
}

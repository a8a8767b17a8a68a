// Table writer.

#include "document/table.hpp"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/memory.hpp"
#include "common/messages.hpp"
#include "common/numeric.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/table_internal.hpp"
#include "document/textblocks.hpp"
#include "host/layout.h"

namespace {

Table_Footnote* g_notes = nullptr;
int g_note_count = 0;
int g_note_capacity = 0;
int g_allocated_columns = 0;
int g_long_rows = 100;
int g_key_column = -1;
const int* g_half_rules = nullptr;

std::string _Blanks(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

int _Round_Half_Away(double v) { return static_cast<int>(std::round(v)); }

bool _Zero_At(double x, int decimals) { return Round_Decimals(std::fabs(x), decimals) == 0.0; }

bool _Is(double v, double s, int decimals) { return Round_Decimals(v - s, decimals) == 0.0; }

// Sentinels left out of extremes and automatic widths.
bool _Left_Out(double v) {
  return _Is(v, 2e100, 2) || _Is(v, -2e100, 2) || _Is(v, 3e100, 2) || _Is(v, -3e100, 2);
}

struct Column_Work {
  Table_Kind kind;
  std::vector<double> numbers;      // number columns
  std::vector<char> bytes;          // text and single-character columns
  std::vector<Rebar_Layout_Record> rebars;
  const void* packed = nullptr;
  int width = 0;
  int auto_width = -1;
  std::vector<int> underline_rows;
  std::vector<int> bold_rows;
  bool sum_ne = false;
  double sum = 0.0;
  std::string unit_shown;
};

const char* _Item(const UVD_Table_Column& c, int row, size_t item_size) {
  const char* base = static_cast<const char*>(c.values);
  size_t step = c.stride > 0 ? static_cast<size_t>(c.stride) : item_size;
  return base + static_cast<size_t>(row) * step;
}

void _Gather(const UVD_Table_Column& c, int rows, Column_Work& w) {
  switch (w.kind) {
    case Table_Kind::Number:
      w.numbers.assign(static_cast<size_t>(rows), 0.0);
      if (c.values)
        for (int r = 0; r < rows; ++r) std::memcpy(&w.numbers[r], _Item(c, r, sizeof(double)), sizeof(double));
      w.packed = w.numbers.data();
      break;
    case Table_Kind::Text: {
      int slot = c.width > c.decimals ? c.width : c.decimals;
      if (slot < 1) slot = 1;
      w.bytes.assign(static_cast<size_t>(rows) * slot, '\0');
      if (c.values)
        for (int r = 0; r < rows; ++r)
          std::memcpy(&w.bytes[static_cast<size_t>(r) * slot], _Item(c, r, static_cast<size_t>(slot)),
                      static_cast<size_t>(slot));
      w.packed = w.bytes.data();
      break;
    }
    case Table_Kind::Char:
      w.bytes.assign(static_cast<size_t>(rows), ' ');
      if (c.values)
        for (int r = 0; r < rows; ++r) w.bytes[r] = *_Item(c, r, 1);
      w.packed = w.bytes.data();
      break;
    case Table_Kind::Rebar:
      w.rebars.assign(static_cast<size_t>(rows), Rebar_Layout_Record{0, 0, 0});
      if (c.values)
        for (int r = 0; r < rows; ++r)
          std::memcpy(&w.rebars[r], _Item(c, r, sizeof(Rebar_Layout_Record)), sizeof(Rebar_Layout_Record));
      w.packed = w.rebars.data();
      break;
    case Table_Kind::RowNumber:
      w.packed = nullptr;
      break;
  }
}

std::string _Shown_Unit(const UVD_Table_Column& c, Table_Kind kind) {
  switch (kind) {
    case Table_Kind::Text:
    case Table_Kind::Rebar:
      return std::strlen(c.unit) > 3 ? std::string(c.unit + 4) : std::string();
    case Table_Kind::Char:
    case Table_Kind::RowNumber:
      return std::string();
    default:
      return c.unit;
  }
}

// Rows of the extreme that a mark code asks for, over the marked rows.
std::vector<int> _Extreme_Rows(const std::vector<double>& v, const std::vector<char>& marked,
                               int code) {
  if (code < -2 || code > 3) code = 1;
  std::vector<int> rows;
  auto find = [&](int kind) {
    double best = (kind == 1) ? -1e100 : (kind == 2 ? -1.0 : 1e100);
    int found = -1;
    for (size_t r = 0; r < v.size(); ++r) {
      if (!marked[r] || _Left_Out(v[r])) continue;
      double x = v[r];
      bool better = false;
      switch (kind) {
        case 1: better = x > best; break;
        case 2: better = std::fabs(x) > best; x = std::fabs(x); break;
        case -1: better = x < best; break;
        case -2: better = std::fabs(x) < best; x = std::fabs(x); break;
      }
      if (better) {
        best = x;
        found = static_cast<int>(r);
      }
    }
    if (found >= 0) rows.push_back(found);
  };
  switch (code) {
    case 0: break;
    case 3: find(-2); find(2); break;
    default: find(code); break;
  }
  return rows;
}

bool _Has(const std::vector<int>& rows, int row) {
  for (int r : rows)
    if (r == row) return true;
  return false;
}

// Appends a text placed by the centring rule of heads and units.
void _Place_Centred(std::string& line, const std::string& text, int pos, int width,
                    int decimals) {
  int mt = MT_String_Length(text.c_str());
  int h = Marked_Text_Width(text.c_str());
  int d = mt - h;
  if (!text.empty()) {
    int lead = _Round_Half_Away((width - h) / 2.0);
    if (decimals > 0 && pos + lead + h < pos + width - decimals) lead = width - decimals - h;
    line += _Blanks(lead);
    line += "\xCEr" + text;
  }
  line += _Blanks(pos + width + 1 - d - MT_String_Length(line.c_str()));
}

void _Place_Head(std::string& line, const char* head, int pos, int width, int decimals) {
  std::string text = head;
  int mt = MT_String_Length(head);
  int h = Marked_Text_Width(head);
  int d = mt - h;
  if (!text.empty() && text[0] == '-') {
    line += " \xCEr" + text.substr(1);
  } else if (!text.empty() && text[0] == '+') {
    line += _Blanks(width - (h - 1));
    line += "\xCEr" + text.substr(1);
  } else {
    _Place_Centred(line, text, pos, width, decimals);
    return;
  }
  line += _Blanks(pos + width + 1 - d - MT_String_Length(line.c_str()));
}

void _Refuse(FILE* doc) {
  const char* text = "Fehler in Funktion 'UvdTabelle': zu wenig Spalten allociert!";
  Message_Out_Mode(0, "%s", text);
  Write_UVD_Text_Line_Forced(doc, "\xCE" "b%s\xCEr", text);
}

}  // namespace

// ---- footnotes ----------------------------------------------------------

const Table_Footnote* Table_Find_Footnote(int id) {
  for (int i = 0; i < g_note_count; ++i)
    if (g_notes[i].id == id) return &g_notes[i];
  return nullptr;
}

void Table_Count_Footnote_Use(int id) {
  for (int i = 0; i < g_note_count; ++i)
    if (g_notes[i].id == id) {
      g_notes[i].uses += 1;
      return;
    }
}

int Table_Widest_Footnote_Mark() {
  int m = 0;
  for (int i = 0; i < g_note_count; ++i) {
    int n = MT_String_Length(g_notes[i].mark);
    if (n > m) m = n;
  }
  return m;
}

void Add_Table_Footnote(int id, const char* mark, const char* text) {
  char cut_mark[10];
  snprintf(cut_mark, sizeof cut_mark, "%s", mark ? mark : "");
  for (int i = 0; i < g_note_count; ++i)
    if (g_notes[i].id == id || std::strcmp(g_notes[i].mark, cut_mark) == 0) return;
  if (g_note_count >= g_note_capacity) {
    int capacity = g_note_capacity + 5;
    g_notes = static_cast<Table_Footnote*>(
        Mem_Realloc_Counted(g_notes, sizeof(Table_Footnote) * static_cast<size_t>(capacity), 0));
    g_note_capacity = capacity;
  }
  Table_Footnote& n = g_notes[g_note_count++];
  n.id = id;
  std::memcpy(n.mark, cut_mark, sizeof cut_mark);
  snprintf(n.text, sizeof n.text, "%s", text ? text : "");
  n.uses = 0;
}

int Count_Table_Footnotes() { return g_note_count; }

void Clear_Table_Footnotes() {
  Mem_Free_Null(&g_notes);
  g_note_count = 0;
  g_note_capacity = 0;
}

void Set_Long_Table_Rows(int n) { g_long_rows = n; }
void Set_Table_Key_Column(int column) { g_key_column = column; }
void Set_Table_Half_Rule_Rows(const int* rows) { g_half_rules = rows; }
void Set_Allocated_Table_Columns(int n) { g_allocated_columns = n; }
int Get_Allocated_Table_Columns() { return g_allocated_columns; }

// ---- columns ---------------------------------------------------------------

UVD_Table_Column* Alloc_Table_Columns(int n, UVD_Table_Column** columns) {
  if (!columns) return nullptr;
  if (n < 0) n = 0;
  auto* array = static_cast<UVD_Table_Column*>(
      Mem_Realloc_Counted(*columns, sizeof(UVD_Table_Column) * static_cast<size_t>(n), 0));
  for (int i = 0; i < n; ++i) {
    UVD_Table_Column& c = array[i];
    std::memset(&c, 0, sizeof c);
    std::strcpy(c.head, "Nr");
    std::strcpy(c.unit, "ZZ");
    c.width = 4;
    c.stride = -1;
    c.factor = 1.0;
  }
  g_allocated_columns = n;
  *columns = array;
  return array;
}

int Is_Numeric_Column(const UVD_Table_Column* column) {
  if (!column) return 0;
  return Table_Kind_Of(column->unit) == Table_Kind::Number ? 1 : 0;
}

int Marked_Text_Width(const char* text) {
  if (!text) return 0;
  int small = 0;
  bool open = false;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == 0xCE) {
      if (!p[1]) break;
      ++p;
      if (*p == '\\' || *p == '/') open = true;
      else if (*p == 'r') open = false;
      continue;
    }
    if (open) ++small;
  }
  return MT_String_Length(text) - static_cast<int>(0.2 * small);
}

// ---- the table -------------------------------------------------------------

void UvdTabelle(FILE* doc, int ncol, int nrow, const UVD_Table_Column* columns,
                const int* row_mask, const int* rule_rows, int extreme_code, int flags,
                const int* heading_counts, const char* const* heading_texts, int note_count,
                const char* const* notes) {
  if (!doc || ncol < 1 || nrow < 1 || !columns) {
    if (flags & 0x40) UVD_setFlags(doc, 0x380);
    return;
  }
  if (ncol > g_allocated_columns) {
    _Refuse(doc);
    return;
  }

  // Layout flags.
  if (flags & 0x400) {
    UVD_setFlags(doc, 0x380);
  } else if ((flags & 0x40) || nrow >= g_long_rows) {
    UVD_setFlags(doc, 0x280);
  }

  std::vector<Column_Work> work(static_cast<size_t>(ncol));
  for (int c = 0; c < ncol; ++c) {
    work[c].kind = Table_Kind_Of(columns[c].unit);
    _Gather(columns[c], nrow, work[c]);
    work[c].unit_shown = _Shown_Unit(columns[c], work[c].kind);
  }
  auto number = [&](int c) { return work[c].kind == Table_Kind::Number; };

  // Row selection.
  std::vector<char> marked(static_cast<size_t>(nrow), 0);
  if (flags & (0x10 | 0x100)) {
    for (int c = 0; c < ncol; ++c) {
      if (!number(c)) continue;
      const std::vector<double>& v = work[c].numbers;
      int lo = 0, hi = 0;
      for (int r = 1; r < nrow; ++r) {
        if (v[r] > v[hi]) hi = r;
        if (v[r] < v[lo]) lo = r;
      }
      marked[lo] = marked[hi] = 1;
    }
  }
  if (flags & 0x10) {
    marked[0] = marked[nrow - 1] = 1;
    bool key = g_key_column >= 0 && g_key_column < ncol && number(g_key_column);
    for (int c = 0; c < ncol; ++c) {
      if (!number(c)) continue;
      const std::vector<double>& v = work[c].numbers;
      int dec = columns[c].decimals;
      for (int i = 1; i + 1 < nrow; ++i) {
        double a = v[i] - v[i - 1], b = v[i + 1] - v[i];
        if (!_Zero_At(a, dec) && !_Zero_At(b, dec) && ((a < 0) != (b < 0))) marked[i] = 1;
      }
      for (int i = 1; i < nrow; ++i) {
        if (!_Zero_At(v[i], dec) && !_Zero_At(v[i - 1], dec) && ((v[i] < 0) != (v[i - 1] < 0)))
          marked[i - 1] = marked[i] = 1;
        if (key && c != g_key_column) {
          const std::vector<double>& k = work[g_key_column].numbers;
          int kd = columns[g_key_column].decimals;
          if (_Zero_At(k[i] - k[i - 1], kd) && !_Zero_At(v[i] - v[i - 1], dec))
            marked[i - 1] = marked[i] = 1;
        }
      }
    }
  }
  if (!(flags & (0x10 | 0x100)))
    for (char& m : marked) m = 1;
  if (row_mask)
    for (int r = 0; r < nrow; ++r)
      if (row_mask[r] == 0) marked[r] = 0;

  // Column statistics.
  bool any_sum = false;
  for (int c = 0; c < ncol; ++c) {
    if (!number(c)) continue;
    const UVD_Table_Column& col = columns[c];
    Column_Work& w = work[c];
    if (flags & 0x20) {
      int found = -1;
      double best = -1.0;
      for (int r = 0; r < nrow; ++r) {
        if (!marked[r] || _Left_Out(w.numbers[r])) continue;
        if (std::fabs(w.numbers[r]) > best) {
          best = std::fabs(w.numbers[r]);
          found = r;
        }
      }
      if (found >= 0) {
        char buffer[64];
        formatNumber(w.numbers[found] * col.factor, col.decimals == 0 ? 16 : 0, col.width, 0,
                     col.decimals, buffer);
        w.auto_width = MT_String_Length(buffer) + 1;
      }
    }
    w.underline_rows = _Extreme_Rows(w.numbers, marked, col.underline_mode);
    w.bold_rows = _Extreme_Rows(w.numbers, marked, col.bold_mode);
    if (col.sum) {
      any_sum = true;
      for (int r = 0; r < nrow; ++r) {
        double p = w.numbers[r] * col.factor;
        if (_Is(p, 2e100, 3)) {
          w.sum_ne = true;
          break;
        }
        if (_Is(p, -2e100, 3) || _Is(p, 3e100, 3) || _Is(p, -3e100, 3)) continue;
        w.sum += p;
      }
    }
  }
  for (int c = 0; c < ncol; ++c)
    if (!number(c) && columns[c].sum) any_sum = true;

  // Column widths.
  int widest_mark = Table_Widest_Footnote_Mark();
  for (int c = 0; c < ncol; ++c) {
    const UVD_Table_Column& col = columns[c];
    int w = col.width;
    if (!(flags & 0x80)) {
      int head = Marked_Text_Width(col.head) + (c > 0 ? 1 : 0);
      int unit = work[c].unit_shown.empty() ? 1 : Marked_Text_Width(work[c].unit_shown.c_str()) + 1;
      if (head > w) w = head;
      if (unit > w) w = unit;
    }
    if (work[c].auto_width > w) w = work[c].auto_width;
    if (col.footnote_ids) w += widest_mark;
    work[c].width = w;
  }

  // Heading lines.
  std::string title_line, head_line, unit_line;
  bool has_title = false;
  int pos = 0;
  for (int c = 0; c < ncol; ++c) {
    const UVD_Table_Column& col = columns[c];
    int w = work[c].width;
    if (std::strcmp(col.title, "=") != 0) {
      if (col.title[0]) has_title = true;
      int span = w;
      int last = c;
      for (int k = c + 1; k < ncol && std::strcmp(columns[k].title, "=") == 0; ++k) {
        span += 1 + work[k].width;
        last = k;
      }
      int len = MT_String_Length(col.title);
      int lead = _Round_Half_Away((span - len) / 2.0);
      title_line += _Blanks(lead) + "\xCEr" + col.title;
      if (last < ncol - 1) title_line += _Blanks(span + 1 - len - lead);
    }
    _Place_Head(head_line, col.head, pos, w, col.decimals);
    _Place_Centred(unit_line, work[c].unit_shown, pos, w, col.decimals);
    pos += w + 1;
    if (pos > 256) pos = 256;
  }
  Table_Cut_Bounded(title_line, kTableHeadLineMax);
  Table_Cut_Bounded(head_line, kTableHeadLineMax);
  Table_Cut_Bounded(unit_line, kTableHeadLineMax);

  // Block head.
  if (!(flags & 0x4)) UVD_setYPositionCM(doc, 1, 0.1f);
  if (heading_counts && heading_texts) {
    File_Printf(doc, "#SHOWTABLE\n %d %d %d\n", heading_counts[0], heading_counts[1],
                heading_counts[2]);
    int total = 0;
    for (int i = 0; i < 3; ++i) total += heading_counts[i] > 0 ? heading_counts[i] : 0;
    for (int i = 0; i < total; ++i)
      File_Printf(doc, " %s\n", heading_texts[i] ? heading_texts[i] : "");
  } else {
    File_Printf(doc, "#SHOWTABLE\n 0 0 0\n");
  }
  int above = has_title ? 2 : 1;
  File_Printf(doc, (flags & 0x1) ? " %d 0 -1 -1 %d" : " %d 1 -1 -1 %d", above, ncol - 1);
  if (flags & 0x8) File_Printf(doc, " 0 0 0 0 0 0 0 %d", 2);
  File_Printf(doc, "\n");
  if (ncol > 1) {
    double sum = 0.0;
    for (int c = 0; c + 1 < ncol; ++c) {
      sum += work[c].width + 1;
      File_Printf(doc, " %f", sum);
    }
    File_Printf(doc, "\n");
  }
  if (has_title) File_Printf(doc, " %s\n", title_line.c_str());
  File_Printf(doc, " %s\n", head_line.c_str());
  if (!(flags & 0x1)) File_Printf(doc, " %s\n", unit_line.c_str());

  // Extreme code over the table.
  std::vector<std::pair<int, int>> code_cells;  // (column, row)
  bool code_bold = extreme_code == 999 || extreme_code == 999999 || extreme_code == -999;
  int k = extreme_code < 0 ? -extreme_code : extreme_code;
  if (k > ncol) {
    bool both = k == 9999 || k == 999999;
    auto search = [&](bool largest) {
      int bc = -1, br = -1;
      double best = largest ? -1e300 : 1e300;
      for (int c = 0; c < ncol; ++c) {
        if (!number(c)) continue;
        for (int r = 0; r < nrow; ++r) {
          double v = work[c].numbers[r];
          if (!marked[r] || _Left_Out(v)) continue;
          if (largest ? v > best : v < best) {
            best = v;
            bc = c;
            br = r;
          }
        }
      }
      if (bc >= 0) code_cells.emplace_back(bc, br);
    };
    if (both) {
      search(true);
      search(false);
    } else {
      search(extreme_code > 0);
    }
  }
  auto code_cell = [&](int c, int r) {
    for (auto& cell : code_cells)
      if (cell.first == c && cell.second == r) return true;
    return false;
  };

  // Rows.
  char cell[kTableCellSize];
  for (int i = 0; i < nrow; ++i) {
    int row = (flags & 0x200) ? nrow - 1 - i : i;
    if (!marked[row]) continue;
    if (flags & 0x2) {
      bool all_zero = true, any_number = false;
      for (int c = 0; c < ncol; ++c) {
        if (!number(c)) continue;
        any_number = true;
        if (!_Zero_At(work[c].numbers[row], columns[c].decimals)) all_zero = false;
      }
      if (!any_number || all_zero) continue;
    }
    std::string line;
    for (int c = 0; c < ncol; ++c) {
      const UVD_Table_Column& col = columns[c];
      const Column_Work& w = work[c];
      bool underline = false, bold = false;
      if (w.kind == Table_Kind::Number || w.kind == Table_Kind::RowNumber) {
        bool code_hit = code_cell(c, row);
        underline = _Has(w.underline_rows, row) || (code_hit && !code_bold);
        bold = _Has(w.bold_rows, row) || (col.bold_rows && col.bold_rows[row] != 0) ||
               (code_hit && code_bold);
      }
      Format_Table_Cell(col.unit, w.packed, row, w.width, col.width, col.decimals, col.factor,
                        underline, bold, cell, col.footnote_ids ? &col.footnote_ids[row] : nullptr);
      line += cell;
    }
    File_Printf(doc, "%s", line.c_str());
    if (g_half_rules && g_half_rules[i])
      File_Printf(doc, "\n \xCE{\xCEL 0 -1 -1 %f %f }", 0.5, 0.5);
    if (rule_rows && rule_rows[row] && i != nrow - 1)
      File_Printf(doc, " \xCE{\xCEL 0 -1 -1 %f %f }", 1.0, 1.0);
    File_Printf(doc, "\n");
  }

  // Sum row.
  if (any_sum) {
    bool sign_placed = false;
    std::string line;
    for (int c = 0; c < ncol; ++c) {
      const UVD_Table_Column& col = columns[c];
      const Column_Work& w = work[c];
      std::string field;
      if (col.sum && number(c)) {
        if (w.sum_ne) {
          field = _Blanks(w.width - 5) + "n.e. ";
        } else {
          char buffer[64];
          formatNumber(w.sum, col.decimals == 0 ? 16 : 0, w.width, 0, col.decimals, buffer);
          field = buffer;
        }
      } else {
        field = _Blanks(w.width);
        if (!sign_placed && !field.empty()) {
          size_t at = w.kind == Table_Kind::RowNumber ? field.size() - 1 : (field.size() > 1 ? 1 : 0);
          field[at] = '\xB2';
          sign_placed = true;
        }
      }
      line += " " + field;
    }
    File_Printf(doc, "%s \xCE{\xCEL 0 -1 -1 %f %f }\n", line.c_str(), 0.0, 0.0);
  }

  // End, footnotes and notes.
  File_Printf(doc, "#END_OF_TEXT\n");
  if (!(flags & 0x4)) UVD_setYPositionCM(doc, 1, -0.4f);
  if (g_note_count > 0) {
    float left = Get_Left_Margin();
    UVD_reserveSpaceCM(doc, static_cast<float>(g_note_count * 0.286));
    UVD_setYPositionCM(doc, 1, -0.114f);
    for (int i = 0; i < g_note_count; ++i)
      if (g_notes[i].uses > 0)
        Write_UVD_Text_Line(doc, "\xCE/%s\xCEr %s", g_notes[i].mark, g_notes[i].text);
    UVD_setYPositionCM(doc, 1, 0.228f);
    Set_Left_Margin(doc, left);
  }
  if (note_count > 0 && notes) {
    UVD_reserveSpaceCM(doc, static_cast<float>(note_count * 0.286));
    UVD_setYPositionCM(doc, 1, -0.19f);
    for (int i = 0; i < note_count; ++i) Write_UVD_Text_Line(doc, "%s", notes[i] ? notes[i] : "");
    UVD_setYPositionCM(doc, 1, 0.19f);
  }
  if (flags & 0x40) UVD_setFlags(doc, 0x380);
}

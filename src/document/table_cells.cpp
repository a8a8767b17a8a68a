// Table cell formatting.

#include <cmath>
#include <cstring>
#include <string>

#include "common/numeric.hpp"
#include "common/text/cp850.hpp"
#include "document/table.hpp"
#include "document/table_internal.hpp"
#include "host/layout.h"

namespace {

const double kBarDiameters[12] = {0.006, 0.008, 0.010, 0.012, 0.014, 0.016,
                                  0.020, 0.025, 0.028, 0.032, 0.018, 0.022};

std::string Blanks(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

std::string Format_Number(double v, int decimals, int width) {
  char buffer[64];
  formatNumber(v, decimals == 0 ? 16 : 0, width, 0, decimals, buffer);
  return buffer;
}

// Sentinel text of a number, or null for an ordinary value.
const char* Sentinel_Text(double v) {
  if (Round_Decimals(v + 1e100, 2) == 0.0) return "-\xEC  ";
  if (Round_Decimals(v - 1e100, 2) == 0.0) return " \xEC  ";
  if (Round_Decimals(v - 2e100, 2) == 0.0) return "n.e. ";
  if (Round_Decimals(v - 3e100, 2) == 0.0) return "auto";
  if (Round_Decimals(v + 2e100, 2) == 0.0) return "---";
  if (Round_Decimals(v + 3e100, 2) == 0.0) return "    ";
  return nullptr;
}

std::string Right_In_Field(const char* text, int width) {
  int len = static_cast<int>(std::strlen(text));
  if (len >= width) return text;
  return Blanks(width - len) + text;
}

char* Store_(const std::string& cell, char* output) {
  if (!output) return output;
  Table_Copy_Bounded(cell, output, kTableCellSize);
  return output;
}

struct Number_Cell {
  std::string field;
  bool sentinel = false;
};

Number_Cell Number_Field(const char* kind, const void* values, int row, int width,
                          int decimals, double factor) {
  Number_Cell cell;
  if (Table_Kind_Of(kind) == Table_Kind::RowNumber) {
    int first = decimals > 0 ? decimals : 1;
    cell.field = Format_Number(static_cast<double>(row + first), 0, width);
    return cell;
  }
  double v = values ? static_cast<const double*>(values)[row] : 0.0;
  cell.field = Format_Number(v * factor, decimals, width);
  if (kind && std::strstr(kind, "cm╬/2"_cp) && v > -1e-8 && v < 1e-8) {
    size_t len = cell.field.size();
    cell.field.assign(len, ' ');
    if (len > 0) cell.field[len / 2] = '-';
  }
  if (const char* s = Sentinel_Text(v)) {
    cell.field = Right_In_Field(s, width);
    cell.sentinel = true;
  }
  return cell;
}

std::string Text_Cell(const void* values, int row, int final_width, int width_field,
                       int decimals) {
  int slot = width_field > decimals ? width_field : decimals;
  int field = decimals > width_field ? decimals : final_width;
  if (slot < 1 || !values) return "  " + Blanks(field - 1);
  const char* text = static_cast<const char*>(values) + static_cast<size_t>(row) * slot;
  size_t len = strnlen(text, static_cast<size_t>(slot));
  std::string cell;
  if (len > 999) {
    cell = "?????";
  } else {
    std::string t(text, len);
    int keep = field - 1 > 0 ? field - 1 : 0;
    if (static_cast<int>(t.size()) > keep) Table_Cut_Bounded(t, static_cast<size_t>(keep));
    cell = "  " + t + Blanks(keep - static_cast<int>(t.size()));
    int markup = static_cast<int>(cell.size()) - MT_String_Length(cell.c_str());
    cell += Blanks(markup);
  }
  if (field != final_width && decimals > final_width) {
    size_t cut = static_cast<size_t>(decimals - final_width);
    if (cell.size() > cut) Table_Cut_Bounded(cell, cell.size() - cut);
  }
  return cell;
}

std::string Char_Cell(const void* values, int row, int width) {
  std::string field = Blanks(width);
  char c = values ? static_cast<const char*>(values)[row] : ' ';
  if (c == '\0') c = ' ';
  if (width > 0) field[static_cast<size_t>(width / 2)] = c;
  return " " + field;
}

std::string Rebar_Cell(const void* values, int row, int width) {
  std::string text;
  if (values) {
    const Rebar_Layout_Record& r = static_cast<const Rebar_Layout_Record*>(values)[row];
    char buffer[160];
    if (r.bar_count < 0) {
      text = "---  ";
    } else if (r.bar_count > 0) {
      char diameter[16];
      if (r.diameter_index >= 0 && r.diameter_index < 12)
        snprintf(diameter, sizeof diameter, "%.0f", kBarDiameters[r.diameter_index] * 1000.0);
      else
        snprintf(diameter, sizeof diameter, "???");
      if (r.bundle_size <= 1)
        snprintf(buffer, sizeof buffer, " \xCE" "b%s%d %s %s\xCE" "r", "\xCEu", r.bar_count,
                 "\x8C", diameter);
      else
        snprintf(buffer, sizeof buffer, " \xCE" "b%s%d %s %s %der Bnd.\xCE" "r", "\xCEu",
                 r.bar_count, "\x8C", diameter, r.bundle_size);
      text = buffer;
    }
  }
  return Blanks(width - MT_String_Length(text.c_str()) + 1) + text;
}

}  // namespace

void Table_Copy_Bounded(const std::string& text, char* output, int size) {
  if (!output || size < 1) return;
  std::string t = text;
  if (t.size() > static_cast<size_t>(size - 1)) Table_Cut_Bounded(t, static_cast<size_t>(size - 1));
  std::memcpy(output, t.c_str(), t.size() + 1);
}

void Table_Cut_Bounded(std::string& text, size_t n) {
  if (text.size() <= n) return;
  text.resize(n);
  // A markup byte without its code character would swallow what follows.
  size_t marks = 0;
  for (size_t i = text.size(); i > 0 && text[i - 1] == '\xCE'; --i) ++marks;
  if (marks % 2 == 1) text.pop_back();
}

Table_Kind Table_Kind_Of(const char* unit) {
  if (!unit) return Table_Kind::Number;
  if (std::strncmp(unit, "TXT", 3) == 0) return Table_Kind::Text;
  if (std::strcmp(unit, "CHAR") == 0) return Table_Kind::Char;
  if (std::strncmp(unit, "GEW", 3) == 0) return Table_Kind::Rebar;
  if (std::strcmp(unit, "ZZ") == 0) return Table_Kind::RowNumber;
  return Table_Kind::Number;
}

char* Format_Table_Cell(const char* kind, const void* values, int row, int final_width,
                        int width_field, int decimals, double factor, int underline, int bold,
                        char* output, const int* footnote_id) {
  Table_Kind k = Table_Kind_Of(kind);
  std::string cell;
  bool numeric = k == Table_Kind::Number || k == Table_Kind::RowNumber;
  Number_Cell number;
  switch (k) {
    case Table_Kind::Text: cell = Text_Cell(values, row, final_width, width_field, decimals); break;
    case Table_Kind::Char: cell = Char_Cell(values, row, final_width); break;
    case Table_Kind::Rebar: cell = Rebar_Cell(values, row, final_width); break;
    default: number = Number_Field(kind, values, row, final_width, decimals, factor); break;
  }
  std::string mark_text;
  int m = 0;
  if (footnote_id) {
    const Table_Footnote* note = Table_Find_Footnote(*footnote_id);
    mark_text = "\xCE/" + std::string(note ? note->mark : "") + "\xCEr";
    if (note) Table_Count_Footnote_Use(*footnote_id);
    m = Table_Widest_Footnote_Mark();
    if (numeric && Count_Table_Footnotes() > 0) {
      size_t drop = 0;
      while (drop < static_cast<size_t>(m) && drop < number.field.size() &&
             number.field[drop] == ' ')
        ++drop;
      number.field.erase(0, drop);
    }
  }
  if (numeric) {
    if (!number.sentinel && underline)
      cell = " \xCEu" + number.field + "\xCEr";
    else if (bold)
      cell = " \xCE" "b" + number.field + "\xCEr";
    else
      cell = " " + number.field;
  }
  if (footnote_id) {
    cell += mark_text;
    if (Count_Table_Footnotes() > 0) cell += Blanks(m - MT_String_Length(mark_text.c_str()));
  }
  return Store_(cell, output);
}

char* Format_Record_Cell(const char* kind, const void* values, int index, int final_width,
                         int width_field, int decimals, double factor, int underline,
                         char* output) {
  Table_Kind k = Table_Kind_Of(kind);
  std::string cell;
  switch (k) {
    case Table_Kind::Text: cell = Text_Cell(values, index, final_width, width_field, decimals); break;
    case Table_Kind::Char: cell = Char_Cell(values, index, final_width); break;
    case Table_Kind::Rebar: cell = Rebar_Cell(values, index, final_width); break;
    default: {
      Number_Cell number = Number_Field(kind, values, index, final_width, decimals, factor);
      if (!number.sentinel && underline)
        cell = " \xCEu" + number.field + "\xCEr";
      else
        cell = " " + number.field;
    }
  }
  return Store_(cell, output);
}

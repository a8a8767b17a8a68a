// Column text, notation list and literature list.

#include "document/columns.hpp"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "common/numeric.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/para.hpp"
#include "document/table_internal.hpp"
#include "document/textblocks.hpp"
#include "host/layout.h"

namespace {

// Begin_ has no document at hand, so it cannot close a paragraph that is still open. It sets
// pending_end instead, and Print_UVD_Column closes the old paragraph before the first new cell.
// current is the column, counted from 0, that the next cell goes to.
struct Column_Text_State {
  int style = 7;
  int columns = 0;
  int current = -1;
  int active = 0;
  int pending_end = 0;
  int first_without_tab = 0;
  double positions[kParaMaxTabs] = {};
  int position_count = 0;
};

Column_Text_State g_col;

// All three texts are cut to their fields when the entry is added. line joins symbol and
// description for Write_Notation_Rows, while Write_Notation_List prints the two single fields in
// columns.
struct Notation_Entry {
  char symbol[25];
  char description[200];
  char line[235];
};

Notation_Entry g_notations[kNotationMax];
int g_notation_count = 0;
// Holds one value, so a second save replaces the first.
int g_saved_notation_count = 0;
int g_notation_output = 1;

char g_literature[kLiteratureMax][201];
int g_literature_count = 0;
int g_literature_output = 1;

char g_symbol_prefix[100] = "";

// Copies into a field of size bytes, never leaving half a markup pair.
void Copy_Field(char* field, size_t size, const std::string& text) {
  Table_Copy_Bounded(text, field, static_cast<int>(size));
}

// Results are cut at 1023 characters. A null format or a formatting error gives an empty string.
std::string Vformat(const char* format, va_list args) {
  if (!format) return {};
  char buffer[1024];
  int n = vsnprintf(buffer, sizeof buffer, format, args);
  return n < 0 ? std::string() : std::string(buffer);
}

// With positions 0, 12 and 30 only 12 and 30 become tab stops, since the first cell is then
// printed without a tab. A single column at 0 leaves no stop, and the tabs are cleared.
void Apply_Layout() {
  Set_Para_Style(g_col.style);
  double stops[kParaMaxTabs];
  int n = 0;
  for (int i = g_col.first_without_tab ? 1 : 0; i < g_col.position_count; ++i)
    stops[n++] = g_col.positions[i];
  if (n > 0)
    Set_Para_Tabs(0x2, nullptr, stops, n);
  else
    Clear_Para_Tabs();
}

// An empty request while a column text is active switches it off: later cells are ignored, and the
// open paragraph waits for End_UVD_Columns or for the first cell of the next column text. With
// nothing active it changes nothing.
void Begin_(int n, const double* positions) {
  if (n <= 0 || !positions) {
    if (!g_col.active) return;
    n = 0;
  }
  if (g_col.active) g_col.pending_end = 1;
  if (n > kParaMaxTabs) n = kParaMaxTabs;
  g_col.columns = n;
  g_col.position_count = n;
  for (int i = 0; i < n; ++i) g_col.positions[i] = positions[i];
  // Rounding to two decimals lets a first position such as 0.004 count as 0.
  g_col.first_without_tab = (n > 0 && Round_Decimals(positions[0], 2) == 0.0) ? 1 : 0;
  // While an old paragraph is still open its tabs and style have to stay, so the new layout waits
  // for Print_UVD_Column.
  if (!g_col.pending_end) Apply_Layout();
  g_col.active = n > 0 ? 1 : 0;
  g_col.current = 0;
}

}  // namespace

void Set_Column_Text_Style(int n) { g_col.style = n; }
int Get_Column_Text_Style() { return g_col.style; }
int Column_Text_Active() { return g_col.active; }

void Begin_UVD_Columns(double a, double b, double c) {
  double p[3] = {a, b, c};
  Begin_(3, p);
}

void Begin_UVD_Columns_2(double a, double b) {
  double p[2] = {a, b};
  Begin_(2, p);
}

void Begin_UVD_Columns_N(int n, const double* positions) { Begin_(n, positions); }

// Cells arrive row by row without a column number: current counts up and wraps to 0 after the last
// column. The last cell of a row brings the line break.
void Print_UVD_Column(FILE* doc, const char* format, ...) {
  if (!g_col.active) return;
  if (g_col.pending_end) {
    End_Para_Text(doc);
    g_col.pending_end = 0;
    Apply_Layout();
  }
  Set_Para_Style(g_col.style);
  va_list args;
  va_start(args, format);
  std::string cell = Vformat(format, args);
  va_end(args);
  // Cut before the line break is appended, so that an overlong last cell still ends its row.
  if (cell.size() > kTextMax) Table_Cut_Bounded(cell, kTextMax);
  if (g_col.current == g_col.columns - 1) cell += "\n";
  if (g_col.current == 0 && g_col.first_without_tab)
    Print_Para_Text(doc, "%s", cell.c_str());
  else
    Print_Para_Text(doc, "%s%s", "╬t"_cp, cell.c_str());
  g_col.current += 1;
  if (g_col.current >= g_col.columns) g_col.current = 0;
}

// Clears pending_end too, because the open paragraph is closed right here. The style is kept for
// the next column text.
void End_UVD_Columns(FILE* doc) {
  End_Para_Text(doc);
  g_col.columns = 0;
  g_col.current = -1;
  g_col.active = 0;
  g_col.pending_end = 0;
  g_col.first_without_tab = 0;
}

// ---- notation list ----------------------------------------------------------

void Clear_Notation_List() { g_notation_count = 0; }

namespace {
// A symbol equal to a stored one adds nothing, so the first description stays. The length returned
// counts bytes of the stored line, markup included.
int Add_Notation_Text(const char* symbol, const std::string& description) {
  if (!symbol) return 0;
  for (int i = 0; i < g_notation_count; ++i)
    if (std::strcmp(g_notations[i].symbol, symbol) == 0) return 0;
  if (g_notation_count >= kNotationMax) return 0;
  Notation_Entry& e = g_notations[g_notation_count];
  Copy_Field(e.symbol, sizeof e.symbol, symbol);
  Copy_Field(e.description, sizeof e.description, description);
  std::string line = std::string(e.symbol) + "╬r - "_cp + e.description + "╬r"_cp;
  Copy_Field(e.line, sizeof e.line, line);
  g_notation_count += 1;
  return static_cast<int>(std::strlen(e.line));
}
}  // namespace

int Add_Notation(const char* symbol, const char* description, ...) {
  va_list args;
  va_start(args, description);
  std::string text = Vformat(description, args);
  va_end(args);
  return Add_Notation_Text(symbol, text);
}

// Symbol and description are both formats for the same double, so each may carry one
// floating-point conversion.
int Add_Indexed_Notation(const char* symbol_format, const char* description, double value) {
  char symbol[64];
  snprintf(symbol, sizeof symbol, symbol_format ? symbol_format : "", value);
  char text[256];
  snprintf(text, sizeof text, description ? description : "", value);
  return Add_Notation_Text(symbol, text);
}

// The reference is registered before the notation is tried, so it stays in the literature list
// even when the symbol is refused. The description format receives its number as an int, 0 when
// that list is full; the symbol is copied as plain text.
int Add_Literature_Notation(const char* symbol_format, const char* description_format,
                            const char* reference) {
  int n = Add_Literature_Ref(reference);
  char symbol[20];
  snprintf(symbol, sizeof symbol, "%s", symbol_format ? symbol_format : "");
  char text[200];
  snprintf(text, sizeof text, description_format ? description_format : "", n);
  return Add_Notation_Text(symbol, text);
}

// Here the symbol format receives the double and the description format the int reference number.
int Add_Indexed_Literature_Notation(const char* symbol_format, const char* description_format,
                                    double value, const char* reference) {
  int n = Add_Literature_Ref(reference);
  char symbol[24];
  snprintf(symbol, sizeof symbol, symbol_format ? symbol_format : "", value);
  char text[200];
  snprintf(text, sizeof text, description_format ? description_format : "", n);
  return Add_Notation_Text(symbol, text);
}

int Count_Notations() { return g_notation_count; }
void Save_Notation_Count() { g_saved_notation_count = g_notation_count; }
// Only ever shortens the list: after Clear_Notation_List a larger saved count brings nothing back.
void Restore_Notation_Count() {
  if (g_saved_notation_count < g_notation_count) g_notation_count = g_saved_notation_count;
}
// Removes the entries added last; dropping more than there are empties the list.
void Drop_Notations(int n) {
  g_notation_count -= n;
  if (g_notation_count < 0) g_notation_count = 0;
}
void Set_Notation_Output(int on) { g_notation_output = on; }

void Write_Notation_List(FILE* doc) {
  if (!doc) return;
  // With output switched off only a small vertical step remains in place of the list.
  if (!g_notation_output) {
    UVD_setYPositionCM(doc, 1, 0.19f);
    return;
  }
  if (g_notation_count == 0) return;
  UVD_setYPositionCM(doc, 1, 0.1f);
  int w = 0;
  for (int i = 0; i < g_notation_count; ++i) {
    int n = MT_String_Length(g_notations[i].symbol);
    if (n > w) w = n;
  }
  // One character of space after the longest symbol: with symbols 2 and 5 characters long the
  // descriptions start at 6.
  w += 1;
  int kept_style = Get_Column_Text_Style();
  Set_Column_Text_Style(3);
  Begin_UVD_Columns_2(0.0, w);
  for (int i = 0; i < g_notation_count; ++i) {
    Print_UVD_Column(doc, "%s", g_notations[i].symbol);
    Print_UVD_Column(doc, "%s", g_notations[i].description);
  }
  End_UVD_Columns(doc);
  Set_Column_Text_Style(kept_style);
}

void Write_Notation_Rows(FILE* doc) {
  if (!doc) return;
  if (!g_notation_output) {
    UVD_setYPositionCM(doc, 1, 0.19f);
    return;
  }
  if (g_notation_count == 0) return;
  double pw = Get_Page_Width();
  // Characters per row, taking 160 for the full page width. With a page width of 21 and a left
  // margin of 2 this is 19 * 160 / 21 = 144.8, so 145.
  int R = static_cast<int>(std::round((pw - Get_Left_Margin()) * 160.0 / pw));
  std::vector<std::string> rows(1);
  int running = 0;
  for (int i = 0; i < g_notation_count; ++i) {
    int len = static_cast<int>(std::strlen(g_notations[i].line));
    running += len + 4;
    // The test for an empty row keeps an entry that is longer than R by itself from leaving a
    // blank row before it.
    if (running > R && !rows.back().empty()) {
      std::string& row = rows.back();
      // Takes back three of the five blanks that follow the last entry of a row.
      row.resize(row.size() >= 3 ? row.size() - 3 : 0);
      rows.emplace_back();
      running = len + 4;
    }
    rows.back() += g_notations[i].line;
    rows.back() += "     ";
  }
  std::string& last = rows.back();
  last.resize(last.size() >= 3 ? last.size() - 3 : 0);
  UVD_setYPositionCM(doc, 1, 0.1f);
  for (std::string& row : rows) {
    // A single entry can be up to 234 bytes long and is never split over rows, so the row still
    // needs a hard limit.
    Table_Cut_Bounded(row, 159);
    Write_UVD_Text_Line(doc, "%s", row.c_str());
  }
  UVD_setYPositionCM(doc, 1, 0.4f);
}

// ---- literature list --------------------------------------------------------

void Clear_Literature_List() { g_literature_count = 0; }

// The text is cut to the field before the search, so a long reference finds its own shortened copy
// again. A null text is treated as an empty reference.
int Add_Literature_Ref(const char* text) {
  char ref[201];
  Copy_Field(ref, sizeof ref, text ? text : "");
  for (int i = 0; i < g_literature_count; ++i)
    if (std::strcmp(g_literature[i], ref) == 0) return i + 1;
  if (g_literature_count >= kLiteratureMax) return 0;
  std::memcpy(g_literature[g_literature_count], ref, sizeof ref);
  g_literature_count += 1;
  return g_literature_count;
}

int Count_Literature_Refs() { return g_literature_count; }
void Set_Literature_Output(int on) { g_literature_output = on; }

void Write_Literature_List(FILE* doc) {
  if (!doc || g_literature_count == 0 || !g_literature_output) return;
  // Keeps heading and entries together: 7 references ask for 10 * 0.286 = 2.86 cm.
  UVD_reserveSpaceCM(doc, static_cast<float>((g_literature_count + 3) * 0.286));
  File_Printf(doc, "#SHOWTABLE\n 0 1 0\n Literatur und Normen:\n");
  File_Printf(doc, "0 0 -1 -1\n#END_OF_TEXT\n");
  UVD_setYPositionCM(doc, 1, -0.8f);
  UVD_setConvertionFlags(doc, 1);
  File_Printf(doc, "#SHOWTABLE\n 0 0 %d\n", g_literature_count);
  // The numbers printed are those Add_Literature_Ref returned, as entries keep their order until
  // the list is cleared.
  for (int i = 0; i < g_literature_count; ++i)
    File_Printf(doc, "  [%d] %s\n", i + 1, g_literature[i]);
  File_Printf(doc, "0 0 -1 -1\n#END_OF_TEXT\n");
  UVD_setConvertionFlags(doc, 0);
}

// ---- symbol pictures --------------------------------------------------------

void Set_Symbol_Prefix(const char* text) {
  snprintf(g_symbol_prefix, sizeof g_symbol_prefix, "%s", text ? text : "");
}

void Write_Symbol_Picture(FILE* doc, double w, double h, const char* name) {
  if (!doc) return;
  File_Printf(doc, "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 %.1lf 0 %.1lf\n", w, h);
  File_Printf(doc, " 27 0 %.1lf %%FONT%%\\%s%s\n", h, g_symbol_prefix, name ? name : "");
  File_Printf(doc, "-1\n");
  UVD_setYPositionCM(doc, 1, -0.3f);
}

// Unlike Write_Symbol_Picture it leaves out the symbol prefix, so name has to carry all that
// follows the font placeholder. The four lines run along the left, upper, right and lower edge of
// the w by h area.
void Write_Framed_Symbol_Picture(FILE* doc, double w, double h, const char* name) {
  if (!doc) return;
  File_Printf(doc, "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 %.1lf 0 %.1lf\n", w, h);
  File_Printf(doc, " 27 0 %.1lf %%FONT%%\\%s\n", h, name ? name : "");
  File_Printf(doc, " 1  %lf %lf %lf %lf\n", 0.0, 0.0, 0.0, h);
  File_Printf(doc, " 1  %lf %lf %lf %lf\n", 0.0, h, w, h);
  File_Printf(doc, " 1  %lf %lf %lf %lf\n", w, h, w, 0.0);
  File_Printf(doc, " 1  %lf %lf %lf %lf\n", w, 0.0, 0.0, 0.0);
  File_Printf(doc, "-1\n");
  UVD_setYPositionCM(doc, 1, -0.3f);
}

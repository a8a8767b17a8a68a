// Factor tables of a host's load collectives: the standard factors from the
// bridge folder codes, the text form, and the sheet that edits a table.

#include "proofs/sheets/collective_factor_table.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "loads/editor/load_host.hpp"
#include "proofs/model/load_export.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_update.hpp"

namespace {

// Builds, edits, saves and loads tables that give load cases a psi, a gamma and their product as
// factor. The work runs through one shared state: g_sheet holds a row per load case, while the
// flag for taking part sits at the same index in Proof_Load_Tables. Opening a table exports the
// load model, resets the rows and fills them from the standard factors or from the given table.
// Menu actions and edit fields change the rows, Normalise brings the three values into line, and a
// new table is copied out of them. Functions that take a non-const table free it, so callers must
// go on with the returned pointer.
enum Sheet_Event : int { EV_OK = 1, EV_CANCEL = 2, EV_VIEW = 3, EV_HELP = 4, EV_VIEW_MENU = 11,
                         EV_EDIT_MENU = 12, EV_SELECT_MENU = 13, EV_TYPE_MENU = 14 };
constexpr int kFont = 4096, kBold = 0x11000, kNote_Font = 4098;

// Index i belongs to folder code 101 + i, so code 117 reads element 16. A zero psi or gamma makes
// the factor zero and keeps the load cases of that code out of the standard table.
struct Standard_Factors {
  double psi[kStandard_Factor_Codes];
  double gamma[kStandard_Factor_Codes];
  // Tells factors that were set, even if all are zero, from none set; without it no standard table
  // is made.
  int given;
};
Standard_Factors g_standard{};

// Row i belongs to load_cases.entries[i]; number is copied from there so that finished tables can
// be matched again after the load model has changed.
struct Sheet_Row {
  int32_t number;
  double psi, gamma, factor;
};

struct Sheet_State {
  std::vector<Sheet_Row> rows;  // one per load-case entry of the proof load tables
  // 1 standard factors, 0 user-defined; goes into the tables made from the sheet and decides
  // whether fields can be edited.
  int type = 1;
  // 0 edits psi and gamma and derives the factor, 1 edits the factor and derives psi and gamma.
  int edit_mode = 0;
  // 0 lists all load cases, 1 just those taking part.
  int view = 0;
  // View of the previous drawing; -1 matches no view and so forces a scroll to the top.
  int last_view = -1;
  // Centre of the sheet on the screen, kept between openings; negative until the first one.
  int centre_x = -1, centre_y = -1;
  // Colours looked up at first use; -1 means not looked up yet.
  int grey = -1, blue = -1, note = -1;
};
Sheet_State g_sheet;

// Rows come zeroed from calloc. A count of zero or less gives a valid table with null rows and
// count 0, so an empty table differs from the null returned when memory runs out. The count is set
// only once the rows exist.
Collective_Factor_Table* New_Table(int count, int type) {
  auto* t = static_cast<Collective_Factor_Table*>(std::calloc(1, sizeof(Collective_Factor_Table)));
  if (!t) return nullptr;
  t->type = type;
  if (count > 0) {
    t->rows = static_cast<Collective_Entry*>(std::calloc(static_cast<std::size_t>(count),
                                                         sizeof(Collective_Entry)));
    if (!t->rows) {
      std::free(t);
      return nullptr;
    }
    t->count = count;
  }
  return t;
}

// Every load case of the proof load tables gets a zero row and takes no part.
void Reset_Rows() {
  const Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  g_sheet.rows.assign(static_cast<std::size_t>(cases.count > 0 ? cases.count : 0), Sheet_Row{});
  for (int i = 0; i < cases.count; ++i) {
    g_sheet.rows[static_cast<std::size_t>(i)].number = cases.entries[i].number;
    cases.entries[i].selected = 0;
  }
}

// The flag lives in the proof load tables, not in the row. There is no range check: i must be
// below load_cases.count.
int Taking_Part(int i) { return Proof_Load_Tables.load_cases.entries[i].selected; }

// Restores factor = psi * gamma for the rows taking part, after any change to values, flags or
// edit mode. A zero counts as not filled in and becomes 1, so a newly activated row starts as 1 x
// 1 = 1. Rows that take no part keep their values and show them again when reactivated.
void Normalise() {
  for (std::size_t i = 0; i < g_sheet.rows.size(); ++i) {
    if (!Taking_Part(static_cast<int>(i))) continue;
    Sheet_Row& r = g_sheet.rows[i];
    if (g_sheet.edit_mode == 0) {
      if (r.psi == 0) r.psi = 1;
      if (r.gamma == 0) r.gamma = 1;
      r.factor = r.psi * r.gamma;
    } else {
      if (r.factor == 0) r.factor = 1;
      // The factor goes to one side and the other becomes 1: 0.8 gives psi 0.8 and gamma 1, while
      // 1.5 gives psi 1 and gamma 1.5. An earlier split is lost: psi 0.8 with gamma 1.5 has the
      // factor 1.2 and turns into 1 and 1.2.
      if (r.factor < 1) {
        r.psi = r.factor;
        r.gamma = 1;
      } else {
        r.psi = 1;
        r.gamma = r.factor;
      }
    }
  }
}

// " %.2f" when two decimals give the value back, else " %.6f".
void Write_Value_(std::FILE* stream, double v) {
  char two[64];
  std::snprintf(two, sizeof two, "%.2f", v);
  // Reading the short text back shows whether rounding lost anything. 1.35 survives and stays
  // short; 0.3375 becomes 0.34, is off by 0.0025 and is written as 0.337500. The tolerance grows
  // with the value above 1.
  const double back = std::strtod(two, nullptr);
  if (std::fabs(back - v) <= 1e-9 * std::fmax(1.0, std::fabs(v)))
    std::fprintf(stream, " %s", two);
  else
    std::fprintf(stream, " %.6f", v);
}

// Sums the active proofs over the listed type ids into count, which is overwritten and not added
// to.
bool Contains_(std::initializer_list<int> ids, int& count) {
  count = 0;
  for (int id : ids) count += Count_Active_Proofs(id);
  return count > 0;
}

}  // namespace

// A null array counts as all zeros, and values past kStandard_Factor_Codes are ignored. With a
// smaller n the higher codes keep what an earlier call set, unless
// Clear_Standard_Collective_Factors ran in between.
void Set_Standard_Collective_Factors(int n, const double* psi, const double* gamma) {
  const int m = n < kStandard_Factor_Codes ? n : kStandard_Factor_Codes;
  for (int i = 0; i < m; ++i) {
    g_standard.psi[i] = psi ? psi[i] : 0.0;
    g_standard.gamma[i] = gamma ? gamma[i] : 0.0;
  }
  g_standard.given = 1;
}

void Clear_Standard_Collective_Factors() { g_standard = Standard_Factors{}; }

// Works in two passes: the first fills the sheet rows and flags and counts the load cases with a
// positive factor, the second copies those into a table of exactly that size. The sheet rows are
// overwritten on the way, which the menu action for resetting relies on. Returns null, with the
// rows untouched, when no standard factors are set.
Collective_Factor_Table* Make_Standard_Collective_Factors() {
  if (!g_standard.given) return nullptr;
  // The export must come before Reset_Rows, which takes the number of rows and their load-case
  // numbers from the exported table.
  Export_Load_Model_To_Proofs(0);
  Reset_Rows();
  const int main_lanes = Count_Folders_Of_Code(116);
  const int cases_118 = Count_Load_Cases_In_Folders_Of_Code(118);
  const int cases_123 = Count_Load_Cases_In_Folders_Of_Code(123);
  const int cases_124 = Count_Load_Cases_In_Folders_Of_Code(124);
  const int cases_125 = Count_Load_Cases_In_Folders_Of_Code(125);
  Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  int taking_part = 0;
  for (int i = 0; i < cases.count; ++i) {
    const Proof_Folder_Entry* folder = cases.entries[i].folder_entry;
    // A load case without a folder, or in a folder outside the standard codes, keeps its zero row
    // and takes no part.
    if (!folder) continue;
    const int code = folder->folder_type;
    if (code < 101 || code > 100 + kStandard_Factor_Codes) continue;
    const double psi = g_standard.psi[code - 101];
    double gamma = g_standard.gamma[code - 101];
    int divisor = 1;
    switch (code) {
      // Code 117 is divided by the number of folders of code 116, the other codes by the number of
      // load cases in their own folders.
      case 117: divisor = main_lanes; break;
      case 118: divisor = cases_118; break;
      case 123: divisor = cases_123; break;
      case 124: divisor = cases_124; break;
      case 125: divisor = cases_125; break;
      default: break;
    }
    // Only gamma is divided, psi stays: gamma 1.35 with three folders of code 116 gives 0.45 for
    // code 117. The test also keeps a count of zero from becoming a divisor.
    if (divisor > 1) gamma /= divisor;
    Sheet_Row& r = g_sheet.rows[static_cast<std::size_t>(i)];
    r.psi = psi;
    r.gamma = gamma;
    r.factor = psi * gamma;
    cases.entries[i].selected = r.factor > 0 ? 1 : 0;
    if (r.factor > 0) ++taking_part;
  }
  Collective_Factor_Table* t = New_Table(taking_part, 1);
  if (!t) return nullptr;
  int k = 0;
  for (int i = 0; i < cases.count && k < taking_part; ++i) {
    if (!cases.entries[i].selected) continue;
    const Sheet_Row& r = g_sheet.rows[static_cast<std::size_t>(i)];
    // The second member, unfavourable, is left 0 in the tables built here; taking part is
    // expressed by the row being present.
    t->rows[k++] = Collective_Entry{r.number, 0, r.psi, r.gamma, r.factor};
  }
  return t;
}

// Frees the old table first, which is possible because the new one is built from the sheet state
// alone. With no load case taking part the result is an empty table, not null.
Collective_Factor_Table* Make_Collective_Factor_Table(Collective_Factor_Table* old_table) {
  Free_Collective_Factor_Table(old_table);
  const Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  // The load-case table belongs to other code and can differ in length from the rows, so only
  // indices valid in both are used.
  const int n = cases.count < static_cast<int>(g_sheet.rows.size())
                    ? cases.count
                    : static_cast<int>(g_sheet.rows.size());
  int taking_part = 0;
  for (int i = 0; i < n; ++i) taking_part += cases.entries[i].selected ? 1 : 0;
  Collective_Factor_Table* t = New_Table(taking_part, g_sheet.type);
  if (!t) return nullptr;
  int k = 0;
  for (int i = 0; i < n; ++i) {
    if (!cases.entries[i].selected) continue;
    const Sheet_Row& r = g_sheet.rows[static_cast<std::size_t>(i)];
    t->rows[k++] = Collective_Entry{r.number, 0, r.psi, r.gamma, r.factor};
  }
  return t;
}

// Only a user-defined table has its rows restored. A standard table, or none, is replaced by
// freshly computed standard factors if these are set, so it follows changes in the load model;
// otherwise the result is null.
Collective_Factor_Table* Open_Collective_Factor_Table(Collective_Factor_Table* table) {
  Export_Load_Model_To_Proofs(0);
  if (!table || table->type != 0) {
    Free_Collective_Factor_Table(table);
    Reset_Rows();
    if (g_standard.given) {
      g_sheet.type = 1;
      return Make_Standard_Collective_Factors();
    }
    if (table) g_sheet.type = 0;
    return nullptr;
  }
  Reset_Rows();
  Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  for (int i = 0; i < cases.count; ++i) {
    Sheet_Row& r = g_sheet.rows[static_cast<std::size_t>(i)];
    for (int k = 0; k < table->count; ++k) {
      // Matching by number lets a table outlive changes to the load model: rows whose load case is
      // gone are dropped, and new load cases take no part. If a number occurs twice, the first row
      // wins.
      if (table->rows[k].number != r.number) continue;
      r.psi = table->rows[k].psi;
      r.gamma = table->rows[k].gamma;
      // The stored factor is not used; it is derived again from psi and gamma.
      r.factor = r.psi * r.gamma;
      cases.entries[i].selected = 1;
      break;
    }
  }
  // The type must be set before the call, which copies it into the new table. The old table is
  // freed there, after its rows have been read.
  g_sheet.type = 0;
  return Make_Collective_Factor_Table(table);
}

// Type 1 asks for the standard table and falls back to type 0 with a null result when none can be
// made. Other types just drop the table and leave the sheet rows as they are.
Collective_Factor_Table* Reset_Collective_Factor_Table(Collective_Factor_Table* table, int type) {
  Free_Collective_Factor_Table(table);
  if (type == 1) {
    Collective_Factor_Table* t = Make_Standard_Collective_Factors();
    g_sheet.type = t ? 1 : 0;
    return t;
  }
  g_sheet.type = 0;
  return nullptr;
}

// The first line holds the row count and the type, then a line per row with number, psi and gamma.
// The factor is left out because reading multiplies it out again.
void Write_Collective_Factor_Table(std::FILE* stream, const Collective_Factor_Table* table) {
  if (!stream || !table) return;
  const int count = table->rows ? table->count : 0;
  std::fprintf(stream, " %d %d\n", count, table->type);
  for (int i = 0; i < count; ++i) {
    std::fprintf(stream, " %d", table->rows[i].number);
    Write_Value_(stream, table->rows[i].psi);
    Write_Value_(stream, table->rows[i].gamma);
    std::fputc('\n', stream);
  }
}

// The old table is freed even when reading fails, so its pointer is dead in either case. A missing
// header or a count above kCollective_Factor_Rows_Max gives null before any memory is requested; a
// negative count gives an empty table.
Collective_Factor_Table* Read_Collective_Factor_Table(std::FILE* stream,
                                                      Collective_Factor_Table* old_table) {
  Free_Collective_Factor_Table(old_table);
  if (!stream) return nullptr;
  int count = 0, type = 0;
  if (std::fscanf(stream, "%d %d", &count, &type) != 2) return nullptr;
  if (count > kCollective_Factor_Rows_Max) return nullptr;
  Collective_Factor_Table* t = New_Table(count, type);
  if (!t) return nullptr;
  for (int i = 0; i < t->count; ++i) {
    int number = 0;
    double psi = 0, gamma = 0;
    if (std::fscanf(stream, "%d%lf%lf", &number, &psi, &gamma) != 3) break;
    t->rows[i] = Collective_Entry{number, 0, psi, gamma, psi * gamma};
  }
  return t;
}

void Free_Collective_Factor_Table(Collective_Factor_Table* table) {
  if (!table) return;
  std::free(table->rows);
  std::free(table);
}

// Adds the note from *y downwards and moves *y by 11 per line, so the caller can go on below it.
// The last two lines appear in any case, the first three depend on the active proofs.
void Draw_Traffic_Load_Note(int area, int* y) {
  if (!y) return;
  if (g_sheet.note < 0) g_sheet.note = Nearest_RGB_Color(100, 160, 180);
  auto line = [&](const char* text) {
    SV_Add_Text(area, 15, *y, text, kNote_Font, g_sheet.note, 0);
    *y += 11;
  };
  int a = 0, b = 0, c = 0, d = 0;
  Contains_({531, 532, 533, 536, 537, 538, 541}, a);
  Contains_({331, 332, 333, 336, 337, 338, 341}, b);
  Contains_({542, 543, 550, 551, 560, 561, 562, 564, 571, 572}, c);
  Contains_({342, 343, 350, 351, 352, 353, 355, 360, 361, 362, 364, 371, 372, 373, 380}, d);
  // The first three lines need no active proof from group a, and either one from b, or one from d
  // with none from c. An active proof of type 331 alone shows them; 342 together with 542 does
  // not.
  if (a == 0 && (b > 0 || (d > 0 && c == 0))) {
    line("Gemäß Stellungnahme Nr. 102.021.150104 des BAST sind die Verkehrslasten"_cp);
    line("ohne die Tandemlasten und nicht unter Ansatz feldweiser Verkehrslasten");
    line("zu berücksichtigen. D.h. es sind nur die Flächenlasten anzusetzen."_cp);
  }
  line("Da die Hauptspurlasten alternativ sind, werden die Teilsicherheitsbeiwerte");
  line("der Hauptspurüberlasten durch die Anzahl der alternativen Spuren dividiert."_cp);
}

void Draw_Traffic_Load_Note_If_Standard(int area, int* y) {
  if (g_sheet.type == 1) Draw_Traffic_Load_Note(area, y);
}

int Collective_Factor_Sheet_Type() { return g_sheet.type; }
int Collective_Factor_Edit_Mode() { return g_sheet.edit_mode; }

// The entry numbers are those that the menus store through Choose_. Normalise runs after any
// entry, so newly activated rows get values and a change of edit mode takes effect at once.
void Collective_Factor_Menu_Action(int entry) {
  Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  switch (entry) {
    case 1: g_sheet.view = 0; break;
    case 2: g_sheet.view = 1; break;
    case 3: g_sheet.edit_mode = 0; break;
    case 4: g_sheet.edit_mode = 1; break;
    case 5:
    case 6:
      for (int i = 0; i < cases.count; ++i) cases.entries[i].selected = entry == 5 ? 1 : 0;
      // Shows all rows again; in the view of active load cases the list would be empty after
      // deactivating everything.
      g_sheet.view = 0;
      break;
    case 7: {
      if (g_sheet.type != 0 || !g_standard.given) break;
      Init_Message();
      Fill_Message("Auf \"standard\" zurücksetzen?"_cp);
      if (!Answer_is_Yes(0)) break;
      // Only the side effect is wanted: the call refills the sheet rows and flags, and the table
      // it returns is freed at once.
      Free_Collective_Factor_Table(Make_Standard_Collective_Factors());
      g_sheet.type = 1;
      g_sheet.view = 1;
      break;
    }
    // The rows stay, so the standard values become the starting point for the user's own.
    case 8: g_sheet.type = 0; break;
    default: break;
  }
  Normalise();
}

// The edit mode decides which arguments count: in mode 0 the factor is replaced by psi * gamma, so
// 0.5, 1.5 and any factor end up as 0.75; in mode 1 psi and gamma follow from the factor. An index
// out of range is ignored.
void Set_Collective_Factor_Row(int i, int taking_part, double psi, double gamma, double factor) {
  if (i < 0 || i >= static_cast<int>(g_sheet.rows.size()) ||
      i >= Proof_Load_Tables.load_cases.count)
    return;
  Sheet_Row& r = g_sheet.rows[static_cast<std::size_t>(i)];
  r.psi = psi;
  r.gamma = gamma;
  r.factor = factor;
  Proof_Load_Tables.load_cases.entries[i].selected = taking_part ? 1 : 0;
  Normalise();
}

Collective_Entry Collective_Factor_Row(int i) {
  if (i < 0 || i >= static_cast<int>(g_sheet.rows.size())) return Collective_Entry{};
  const Sheet_Row& r = g_sheet.rows[static_cast<std::size_t>(i)];
  const int part = i < Proof_Load_Tables.load_cases.count ? Taking_Part(i) : 0;
  // Here the member unfavourable carries the flag for taking part, unlike in the tables, where it
  // is 0.
  return Collective_Entry{r.number, part, r.psi, r.gamma, r.factor};
}

// ---- the sheet ---------------------------------------------------------------

namespace {

int g_menu_choice = 0;
// Menu callbacks take no argument, so each entry gets its own instance with its number built in.
template <int N>
void Choose_() { g_menu_choice = N; }

// Returns the number of the chosen entry, or 0 when none was chosen, because the choice is cleared
// before the menu runs.
int Run_Menu(int word) {
  const int user = g_sheet.type == 0 ? 1 : 0;
  static Menue_Entry type_entries[2] = {{"standard", 1, nullptr, nullptr, 0, &Choose_<7>},
                                        {"benutzerdefiniert", 1, nullptr, nullptr, 0, &Choose_<8>}};
  static Menue_Entry view_entries[2] = {
      {"alle Lastfälle anzeigen"_cp, 1, nullptr, nullptr, 0, &Choose_<1>},
      {"nur aktivierte Lastfälle anzeigen"_cp, 1, nullptr, nullptr, 0, &Choose_<2>}};
  static Menue_Entry edit_entries[2] = {
      {"Beiwerte editieren", 1, nullptr, nullptr, 0, &Choose_<3>},
      {"Faktoren editieren", 1, nullptr, nullptr, 0, &Choose_<4>}};
  static Menue_Entry select_entries[2] = {
      {"alle Lastfälle aktivieren"_cp, 1, nullptr, nullptr, 0, &Choose_<5>},
      {"alle Lastfälle deaktivieren"_cp, 1, nullptr, nullptr, 0, &Choose_<6>}};
  Menue_Entry* entries = type_entries;
  switch (word) {
    case EV_VIEW_MENU: entries = view_entries; break;
    case EV_EDIT_MENU: entries = edit_entries; break;
    case EV_SELECT_MENU: entries = select_entries; break;
    default: break;
  }
  // The arrays are static and keep their state, so the flags are set anew on each call. With a
  // standard table, editing and selecting are disabled.
  for (int k = 0; k < 2; ++k) {
    edit_entries[k].enabled = user;
    select_entries[k].enabled = user;
  }
  Menue menu{2, 34, {0, 0, 0}, entries};
  g_menu_choice = 0;
  Menue_Manager(&menu);
  return g_menu_choice;
}

// Three flags per load case, for psi, gamma and factor; load cases hidden by the view keep their
// places.
std::vector<int> g_active;  // per row: fields editable

// Rebuilds the whole view from the sheet state. The fields receive pointers to the rows and flags,
// so input lands there directly, and the view must be drawn again after the rows have been reset.
void Draw_(int area) {
  if (g_sheet.grey < 0) g_sheet.grey = Nearest_RGB_Color(180, 180, 180);
  if (g_sheet.blue < 0) g_sheet.blue = Nearest_RGB_Color(70, 120, 180);
  SV_Clear_Items(area);
  int y = 6;
  SV_Add_Filled_Rect(area, 15, y, 400, y + 16, g_sheet.blue);
  if (g_sheet.type == 1) {
    SV_Add_Text(area, 20, y + 12, "Typ: standard", kBold, WHITE_CI, 0);
    y += 32;
    Draw_Traffic_Load_Note(area, &y);
    // Uses the note colour that Draw_Traffic_Load_Note has just looked up, so it has to follow
    // that call.
    SV_Add_Text(area, 15, y, "Beim Standardtyp sind die Faktoren nicht editierbar.", kNote_Font,
                g_sheet.note, 0);
    y += 11;
    g_sheet.edit_mode = 0;
  } else {
    SV_Add_Text(area, 20, y + 12, "Typ: benutzerdefiniert", kBold, WHITE_CI, 0);
    y += 32;
  }
  y += 8;
  SV_Add_Text(area, 15, y, "Lastfall", kFont, BLACK_CI, 0);
  SV_Add_Text(area, 245, y, "\xB8", kFont, BLACK_CI, 0);
  SV_Add_Text(area, 301, y, "\xC0", kFont, BLACK_CI, 0);
  SV_Add_Text(area, 310, y + 3, "F", kFont, BLACK_CI, 0);
  SV_Add_Text(area, 352, y, "Faktor", kFont, BLACK_CI, 0);
  SV_Add_Line(area, 15, y + 5, 400, y + 5, BLACK_CI);
  SV_Add_Line(area, 15, y + 7, 400, y + 7, BLACK_CI);
  y += 24;
  Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  const int n = cases.count < static_cast<int>(g_sheet.rows.size())
                    ? cases.count
                    : static_cast<int>(g_sheet.rows.size());
  // Sized once before the loop, since growing it later would move the flags whose addresses the
  // fields were given. The zeros also keep the fields of inactive rows locked.
  g_active.assign(static_cast<std::size_t>(n) * 3, 0);
  // Inactive rows show these zeros instead of their own values, which stay in the row. Static, so
  // the addresses remain valid after the function returns.
  static double zero[3];
  for (int i = 0; i < n; ++i) {
    Proof_Load_Case_Entry& c = cases.entries[i];
    if (g_sheet.view == 1 && !c.selected) continue;
    Sheet_Row& r = g_sheet.rows[static_cast<std::size_t>(i)];
    int* act = &g_active[static_cast<std::size_t>(i) * 3];
    SV_Add_Check_Box(area, 35, y, c.label, kFont, c.selected ? BLACK_CI : g_sheet.grey,
                     &c.selected, nullptr);
    if (c.selected) {
      const int user = g_sheet.type == 0;
      act[0] = user && g_sheet.edit_mode == 0;
      act[1] = act[0];
      act[2] = user && g_sheet.edit_mode == 1;
      SV_Add_Edit_Double(area, 232, y, &r.psi, "%4.2f", kFont, BLACK_CI, &act[0]);
      SV_Add_Text(area, 276, y, "x", kFont, BLACK_CI, 0);
      SV_Add_Edit_Double(area, 292, y, &r.gamma, "%4.2f", kFont, BLACK_CI, &act[1]);
      SV_Add_Text(area, 335, y, "=", kFont, BLACK_CI, 0);
      SV_Add_Edit_Double(area, 352, y, &r.factor, "%4.2f", kFont, BLACK_CI, &act[2]);
    } else {
      SV_Add_Edit_Double(area, 232, y, &zero[0], "%4.2f", kFont, g_sheet.grey, &act[0]);
      SV_Add_Edit_Double(area, 292, y, &zero[1], "%4.2f", kFont, g_sheet.grey, &act[1]);
      SV_Add_Edit_Double(area, 352, y, &zero[2], "%4.2f", kFont, g_sheet.grey, &act[2]);
    }
    y += 18;
  }
  SV_Finish(area);
  // Scrolls to the top only when the view has changed; a redraw after an edit keeps its position.
  if (g_sheet.view != g_sheet.last_view) SV_Scroll_To_Fraction(area, 0, 0);
  g_sheet.last_view = g_sheet.view;
}

}  // namespace

// Takes over the given table and returns its replacement, which may be null. OK returns a table
// built from the sheet rows; cancel returns the one prepared at opening, which edits do not reach
// because they change only the rows.
Collective_Factor_Table* Collective_Factor_Table_Sheet(const char* title,
                                                       Collective_Factor_Table* table) {
  Collective_Factor_Table* prepared = Open_Collective_Factor_Table(table);
  if (Proof_Load_Tables.load_cases.count <= 0) {
    Init_Message();
    Fill_Message("Es sind zur Zeit keine Lastfälle definiert!"_cp);
    Draw_Message();
    return prepared;
  }
  if (g_sheet.centre_x < 0) g_sheet.centre_x = NPIXEL_X / 2, g_sheet.centre_y = NPIXEL_Y / 2;
  // The frame spans 450 by 440 pixels around the centre and may still be adjusted through the
  // pointers below.
  int x1 = g_sheet.centre_x - 225, x2 = g_sheet.centre_x + 224;
  int y1 = g_sheet.centre_y - 220, y2 = g_sheet.centre_y + 219;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, title ? title : "", 20, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  const int menu_y = y1 + PS_TITLE_BOTTOM + 4;
  Add_Single_Button_to_PS(x1 + 8, menu_y, 1, EV_TYPE_MENU, "Typ", nullptr, 0);
  Add_Single_Button_to_PS(x1 + 60, menu_y, 1, EV_VIEW_MENU, "Ansicht", nullptr, 0);
  Add_Single_Button_to_PS(x1 + 135, menu_y, 1, EV_EDIT_MENU, "Bearbeiten", nullptr, 0);
  Add_Single_Button_to_PS(x1 + 230, menu_y, 1, EV_SELECT_MENU, "Auswahl", nullptr, 0);
  const int button_y = y2 - 30;
  Add_Single_Button_to_PS(x1 + 12, button_y, 1, EV_CANCEL, nullptr, &PS_BREAK_RASTER, 0);
  Add_Help_to_PS((x1 + x2) / 2 - 10, button_y, 1, EV_HELP, 0, "kus_fb");
  Add_Single_Button_to_PS(x2 - 48, button_y, 1, EV_OK, nullptr, &PS_OK_RASTER, 0);
  const int vx1 = x1 + 8, vy1 = menu_y + 30, vx2 = x2 - 8, vy2 = button_y - 8;
  Add_Escape_Area_to_PS(vx1, vy1, vx2, vy2, 1, EV_VIEW);
  const int area = Create_Scrollable_View(vx1, vy1, vx2, vy2, 0, 1);
  Activate_Prop_Sheet();
  g_sheet.last_view = -1;
  Normalise();
  Draw_(area);

  Collective_Factor_Table* result = prepared;
  for (bool open = true; open;) {
    const int code = Edit_Prop_Sheet();
    switch (code) {
      case EV_OK:
        // Frees the prepared table, so result must take the new pointer.
        result = Make_Collective_Factor_Table(prepared);
        open = false;
        break;
      case EV_CANCEL: open = false; break;
      case EV_VIEW:
        // Check boxes have no flag that locks them, so for a standard table events in the view are
        // not passed on at all.
        if (g_sheet.type != 0) break;
        SV_Handle_Event(area);
        // The fields have written straight into the rows, so the dependent values must be derived
        // before drawing.
        Normalise();
        Draw_(area);
        break;
      case EV_VIEW_MENU:
      case EV_EDIT_MENU:
      case EV_SELECT_MENU:
      case EV_TYPE_MENU: {
        const int entry = Run_Menu(code);
        if (entry) Collective_Factor_Menu_Action(entry);
        Normalise();
        Draw_(area);
        break;
      }
      default: break;
    }
  }
  // Moves the stored centre by the displacement, so the next opening starts from there.
  g_sheet.centre_x += dx;
  g_sheet.centre_y += dy;
  SV_Release(area);
  Undefine_Prop_Sheet();
  return result;
}

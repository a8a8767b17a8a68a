// The extremal-rule page of the proof-management sheet: number, name, the
// combination rule and basis, the kind ("standard", "benutzerdefiniert" or
// the situation of an automatic rule) and the table of the entries.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "loads/editor/load_host.hpp"
#include "proofs/model/extremal_entries.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_sheet_args.hpp"
#include "proofs/sheets/proof_pages.hpp"
#include "proofs/sheets/proof_tree.hpp"

namespace {

// The numbers are given to the controls in Define_Extremal_Rule_Page and come back as the argument
// of Extremal_Rule_Page_Event. Both tables share EV_TABLE, so the handler need not know which of
// them is showing.
enum : int { EV_NUMBER = 25, EV_NAME = 26, EV_STANDARD = 27, EV_USER = 28, EV_SHEET = 29,
             EV_TABLE = 30 };

// Row limit of the column arrays, also passed to the table control. Fill_Table and Read_Table both
// clamp to it, so the three places have to change together.
constexpr int kCapacity = 400;
constexpr int kTable_Top = 150;

// The controls are given the addresses of these fields as edit buffers, so the page must keep its
// place in memory as long as the controls exist. The rule itself changes in
// Extremal_Rule_Page_Event or Show_Extremal_Rule_Page, not while the user types.
struct Page {
  double number = 0;
  char name[31] = {};
  // 1 is standard and 2 user-defined, the values the two radio buttons write here. The rule's own
  // kind follows in the event handler.
  int kind = 1;
  int rows = 0;
  // Column first, row second, because each table column takes a pointer to one contiguous array.
  // The order is number, psi_dom, psi_sub, gamma_sup, gamma_inf, and Fill_Table, Read_Table and
  // the column formats rely on it.
  double values[5][kCapacity] = {};
  int e_number = 0, e_name = 0, e_standard = 0, e_user = 0, e_sheet = 0;
  // Two tables over the same values: the second with the psi columns off
  // for the characteristic rule.
  int e_tables[2] = {};
  // Set when this page has drawn on the shared page area, so that closing it does not wipe what
  // another page has drawn there.
  bool open = false;
};
Page g_page;

void Fill_Table(const Extremal_Rule_Record* r) {
  Page& p = g_page;
  // With 450 entries, for example, rows becomes 400 and the loop stays inside the arrays.
  p.rows = std::min(r->entry_count, kCapacity);
  for (int i = 0; i < p.rows; ++i) {
    const Extremal_Entry& e = r->entries[i];
    p.values[0][i] = e.number;
    p.values[1][i] = e.psi_dom;
    p.values[2][i] = e.psi_sub;
    p.values[3][i] = e.gamma_sup;
    p.values[4][i] = e.gamma_inf;
  }
}

// Takes the table's rows as the rule's entries.
void Read_Table(Extremal_Rule_Record* r) {
  Page& p = g_page;
  // The old list is released and pointer and count are reset at once, so both early returns below
  // leave a valid rule without entries rather than a dangling pointer.
  std::free(r->entries);
  r->entries = nullptr;
  r->entry_count = 0;
  // The table control writes rows through its pointer, so the value is limited again before it is
  // used as a size.
  const int n = std::clamp(p.rows, 0, kCapacity);
  if (n == 0) return;
  // The list must come from the malloc family, because it is released with std::free here and in
  // the EV_STANDARD case.
  auto* e = static_cast<Extremal_Entry*>(std::calloc(static_cast<std::size_t>(n), sizeof(Extremal_Entry)));
  if (!e) return;
  // The table holds every column as double, so the entry number is cut towards zero on the way
  // back: 3.7 becomes 3.
  for (int i = 0; i < n; ++i)
    e[i] = Extremal_Entry{static_cast<int32_t>(std::trunc(p.values[0][i])), p.values[1][i],
                          p.values[2][i], p.values[3][i], p.values[4][i]};
  r->entries = e;
  r->entry_count = n;
}

// Each situation is a single bit value. Zero or a sum such as 3 falls to the default and gives an
// empty text, not a null pointer.
const char* Situation_Text(int s) {
  switch (s) {
    case 1: return "automatisch, ständig und vorübergehend"_cp;
    case 2: return "automatisch, außergewöhnlich"_cp;
    case 4: return "automatisch, Norddeutsche Tiefebene";
    case 8: return "automatisch, Erdbeben";
    default: return "";
  }
}

}  // namespace

// Creates the controls with activity 0; Show_Extremal_Rule_Page switches them on later. It has to
// run before showing or closing the page, since both work with the handles stored here.
void Define_Extremal_Rule_Page(int x, int y) {
  Page& p = g_page;
  p.e_number = Add_Float_to_PS(x + 10, y + 30, 4, "%4.0f", 0, EV_NUMBER, &p.number);
  p.e_name = Add_Text_to_PS(x + 68, y + 30, 30, 0, EV_NAME, p.name);
  // Both radio buttons are bound to p.kind. The 1 here and the 2 below are the values they write,
  // which makes them exclude each other.
  p.e_standard = Add_Alternativ_Button_to_PS(x + 60, y + 117, 0, EV_STANDARD, 1, 1, 0,
                                             RADIO_BUTTON_LAYOUT, &p.kind);
  Add_Aligned_Connected_Text_to_Button_of_PS(p.e_standard, x + 76, y + 127, "standard", 0x1000, 0,
                                             BLACK_CI, GetQMTColor(-3), 0);
  p.e_user = Add_Alternativ_Button_to_PS(x + 150, y + 117, 0, EV_USER, 1, 2, 0,
                                         RADIO_BUTTON_LAYOUT, &p.kind);
  Add_Aligned_Connected_Text_to_Button_of_PS(p.e_user, x + 166, y + 127, "benutzerdefiniert",
                                             0x1000, 0, BLACK_CI, GetQMTColor(-3), 0);
  p.e_sheet = Add_Single_Button_to_PS(x + 290, y + 112, 0, EV_SHEET, nullptr, &PS_MORE_RASTER, 0);
  static const char* const kFormats[5] = {"%3.0f", "%4.2f", "%4.2f", "%4.2f", "%4.2f"};
  for (int t = 0; t < 2; ++t) {
    PS_Table_Column cols[5];
    // For t = 1 the columns 1 and 2 get -3 in the last field, all others 1. Both tables point at
    // the same values and row count, so switching between them needs no copying.
    for (int c = 0; c < 5; ++c)
      cols[c] = PS_Table_Column{nullptr, c == 0 ? 5 : 6, PS_TABLE_DOUBLE, kFormats[c], p.values[c],
                                nullptr, 0, t == 1 && (c == 1 || c == 2) ? -3 : 1};
    p.e_tables[t] = Add_Tabel_to_PS(x + 20, y + kTable_Top, 0, EV_TABLE, 5, cols, &p.rows,
                                    kCapacity, 9, 1.0);
  }
}

// Called by the other pages before they show themselves. Clearing Current_Extremal_Rule also makes
// Extremal_Rule_Page_Event ignore events that still arrive.
void Close_Extremal_Rule_Page() {
  Page& p = g_page;
  for (int e : {p.e_number, p.e_name, p.e_standard, p.e_user, p.e_sheet, p.e_tables[0], p.e_tables[1]})
    Change_Activity_PS(e, 0);
  if (p.open) Clear_Proof_Page();
  p.open = false;
  Current_Extremal_Rule = nullptr;
}

// Loads the rule into the edit buffers, draws the fixed texts and sets the activity of the
// controls. The event handler calls it again after most changes, so it must cope with being run
// repeatedly for the same rule.
void Show_Extremal_Rule_Page(Extremal_Rule_Record* rule) {
  if (!rule) return;
  // The pages share one drawing area and one set of current records, so the others are closed
  // before anything is drawn or Current_Extremal_Rule is set.
  Close_Proof_Page();
  Close_Collective_Page();
  Close_Generation_Rule_Page();
  Page& p = g_page;
  // Automatic rules: read-only while the automatic-rule bits are on.
  const int bits = Current_Proof_Settings.automatic_rules;
  bool automatic = false;
  // Showing the page can change the record. With bits set, the rule is forced to kind 1 and
  // locked; with no bits set, its situation is erased and it is treated as an ordinary rule from
  // then on.
  if (rule->automatic_situation != 0) {
    if (bits != 0) {
      rule->kind = 1;
      automatic = true;
    } else {
      rule->automatic_situation = 0;
    }
  }
  bool standard_allowed = !automatic;
  // An ordinary rule of a proof that uses automatic rules can only be user-defined: its kind
  // becomes 2 and the standard button is locked further down.
  if (!automatic && Uses_Automatic_Extremal_Rules(rule->proof)) {
    standard_allowed = false;
    rule->kind = 2;
  }
  p.number = rule->number;
  std::snprintf(p.name, sizeof p.name, "%s", rule->name);
  p.kind = rule->kind;
  Fill_Table(rule);
  // The family is one of the bit values 1, 2, 4, 8, 16 or 32. Only element 0 is read; resetting to
  // standard writes both elements alike.
  const int family = rule->combination_rule[0];
  if (Proof_Sheet_Is_Open()) {
    p.open = true;
    Clear_Proof_Page();
    // The heading is drawn twice, the second time one pixel to the right and without the bracket,
    // which makes its first word look bold.
    Page_Text(10, 20, "Extremierungsvorschrift   (Nummer und Bezeichnung)", 0x1000, BLACK_CI);
    Page_Text(11, 20, "Extremierungsvorschrift", 0x1000, BLACK_CI);
    Page_Text(10, 70, "zum Nachweis:", 0x1000, BLACK_CI);
    if (rule->proof) Page_Bold_Text(100, 70, Trim_Blanks(rule->proof->name), 0x1000, BLACK_CI);
    Page_Line(8, 78, 332, 78, BLACK_CI);
    Page_Text(10, 94, "Überlagerungsregel:"_cp, 0x1000, BLACK_CI);
    Page_Text(10, 110, "formuliert auf der Basis von", 0x1000, BLACK_CI);
    Page_Text(10, 128, "Typ:", 0x1000, BLACK_CI);
    const bool actions = rule->basis[0] == 0;
    Page_Text(190, 110, actions ? "Einwirkungen" : "Lastfällen"_cp, 0x1000, BLACK_CI);
    Page_Text(22, kTable_Top - 6, actions ? "Einw." : "Lf.", 0x1000, BLACK_CI);
    const char* name = family == 1    ? "DIN 1055-100"
                       : family == 2  ? "Eurocode"
                       : family == 4  ? "DIN 18800"
                       : family == 8  ? "\"charakteristisch\""
                       : family == 16 ? "DIN 1072"
                       : family == 32 ? "Brückenbau"_cp
                                      : "";
    Page_Text(140, 94, name, 0x1000, BLACK_CI);
    const char* dom = nullptr;
    const char* sub = nullptr;
    // The comma operator keeps both assignments under the one condition. For a family in neither
    // line the pointers stay null and no index is drawn.
    if (family == 1 || family == 2 || family == 16 || family == 32) dom = "dom", sub = "sub";
    if (family == 4) dom = "NK", sub = "HK";
    const int col_x[4] = {80, 135, 190, 245};
    if (family != 8) {
      Page_Text(col_x[0], kTable_Top - 6, "\xB8", 0x1000, BLACK_CI);
      Page_Text(col_x[1], kTable_Top - 6, "\xB8", 0x1000, BLACK_CI);
      if (dom) Page_Text(col_x[0] + 9, kTable_Top - 3, dom, 0x1002, BLACK_CI);
      if (sub) Page_Text(col_x[1] + 9, kTable_Top - 3, sub, 0x1002, BLACK_CI);
    }
    // The literal is split because a hex escape takes in every following hex digit, and F is one.
    Page_Text(col_x[2], kTable_Top - 6, "\xC0" "F", 0x1000, BLACK_CI);
    Page_Text(col_x[3], kTable_Top - 6, "\xC0" "F", 0x1000, BLACK_CI);
    Page_Text(col_x[2] + 16, kTable_Top - 3, "sup", 0x1002, BLACK_CI);
    Page_Text(col_x[3] + 16, kTable_Top - 3, "inf", 0x1002, BLACK_CI);
    if (automatic) Page_Text(50, 128, Situation_Text(rule->automatic_situation), 0x1000, BLACK_CI);
    Change_Activity_PS(p.e_number, 1);
    Change_Activity_PS(p.e_name, 1);
    if (automatic) {
      Change_Activity_PS(p.e_standard, -1);
      Change_Activity_PS(p.e_user, -1);
      Change_Activity_PS(p.e_sheet, -1);
    } else {
      Change_Activity_PS(p.e_standard, standard_allowed ? 1 : -1);
      Change_Activity_PS(p.e_user, 1);
      // The entry sheet and the table can be operated only for a rule that is not standard;
      // otherwise -1 shows them locked.
      Change_Activity_PS(p.e_sheet, rule->kind != 1 ? 1 : -1);
    }
    // Both tables lie at the same place, so the unused one is switched off before the other is
    // activated. Re_Check_Tabel follows because Fill_Table changed the values and the row count
    // behind the control.
    const int shown = p.e_tables[family == 8 ? 1 : 0];
    Change_Activity_PS(p.e_tables[family == 8 ? 0 : 1], 0);
    Change_Activity_PS(shown, rule->kind != 1 ? 1 : -1);
    Re_Check_Tabel(shown);
    if (family == 8) {
      // The psi columns of the characteristic rule are crossed out.
      const int grey = Nearest_RGB_Color(140, 140, 140);
      // One line for each of the nine visible rows, 14 apart: y runs from 180 to 292, x from 76 to
      // 179 across both psi columns.
      for (int k = 0; k < 9; ++k)
        Page_Line(col_x[0] - 4, kTable_Top + 30 + 14 * k, col_x[1] + 44, kTable_Top + 30 + 14 * k, grey);
    }
  }
  // Reached with the sheet closed as well; then nothing was drawn, but the rule still becomes
  // current and the selection is remembered.
  Current_Extremal_Rule = rule;
  Remember_Proof_Selection(rule->proof ? rule->proof->number : -1, rule->number, -1, -1);
  Set_Proof_Delete_Allowed((Proof_Sheet_Option_Bits() & kProof_Sheet_New_Extremal_Rule) != 0);
}

// Takes one control's buffer over into the current rule. A case ending in break leads to the
// redisplay at the end, which brings the buffers back in line with the record; a return skips it.
void Extremal_Rule_Page_Event(int event) {
  Extremal_Rule_Record* r = Current_Extremal_Rule;
  if (!r) return;
  Page& p = g_page;
  Proof_Record* proof = r->proof;
  switch (event) {
    case EV_NUMBER: {
      // Typing 12.6 for rule 12 gives 12, which counts as unchanged; the redisplay then puts the
      // plain 12 back into the field.
      const int n = static_cast<int>(std::trunc(p.number));
      if (n == r->number || !proof) break;
      r->number = n;
      // The tree is cleared before the sort changes the order of the rules. The rule's tree_item
      // is read only after the rebuild.
      Clear_Proof_Tree(0);
      Sort_Extremal_Rules_By_Number(&proof->first_extremal_rule, &proof->last_extremal_rule);
      Remember_Proof_Selection(proof->number, n, -1, -1);
      Rebuild_Proof_Tree();
      Show_Proof_Tree_Item(r->tree_item);
      break;
    }
    case EV_NAME:
      if (std::strcmp(p.name, r->name) == 0) break;
      Replace_Apostrophes(p.name);
      static_assert(sizeof r->name == sizeof p.name, "the field holds every name");
      Copy_Cut_String(r->name, p.name, sizeof r->name);
      Remember_Proof_Selection(proof ? proof->number : -1, r->number, -1, -1);
      Rebuild_Proof_Tree();
      Show_Proof_Tree_Item(r->tree_item);
      break;
    case EV_STANDARD: {
      if (r->kind == 1 || !proof) break;
      // The builder gets pointers to local copies, so the rule keeps its settings until the user
      // has agreed to the reset.
      int n = 0, family = r->combination_rule[0], basis = r->basis[0];
      int limit_state = r->limit_state[0], combination_type = r->combination_type[0];
      Extremal_Entry* e = Build_Standard_Extremal_Entries(proof, &n, &family, &basis, &limit_state,
                                                          &combination_type);
      // If the table already equals the standard entries, no question is needed: the kind changes
      // and the freshly built list is released.
      if (Compare_Extremal_Entries(r->entries, r->entry_count, e, n) == 0) {
        r->kind = 1;
        std::free(e);
        break;
      }
      Init_Message();
      Set_Message_Symbol(MESSAGE_SYMBOL_QUESTION, 1, 0, 0);
      Fill_Message("Soll der Tabelleninhalt auf");
      Fill_Message("\"Standard\"");
      Fill_Message("zurückgesetzt werden?"_cp);
      // On yes the rule takes ownership of the new list. On no that list is freed and kind stays
      // 2, so the redisplay moves the radio button back.
      if (Answer_is_Yes(1)) {
        std::free(r->entries);
        r->entries = e;
        r->entry_count = n;
        r->kind = 1;
        r->combination_rule[0] = r->combination_rule[1] = family;
        r->basis[0] = r->basis[1] = basis;
        r->limit_state[0] = r->limit_state[1] = limit_state;
        r->combination_type[0] = r->combination_type[1] = combination_type;
        r->variant[0] = r->variant[1] = 0;
      } else {
        std::free(e);
        r->kind = 2;
      }
      break;
    }
    // The entries stay as they are, so the former standard table is the starting point for the
    // user's changes.
    case EV_USER: r->kind = 2; break;
    case EV_SHEET:
      if (Get_Proof_Sheet_Dialogs().user_extremal_rule_sheet)
        Get_Proof_Sheet_Dialogs().user_extremal_rule_sheet(r);
      break;
    case EV_TABLE:
      Read_Table(r);
      // No redisplay here, as it would reload the table the user is still working in.
      return;
    default: return;
  }
  // The calls above may have made another record current. Then this page is not drawn over it.
  if (Current_Extremal_Rule == r) {
    Current_Extremal_Rule = nullptr;
    Show_Extremal_Rule_Page(r);
  }
}

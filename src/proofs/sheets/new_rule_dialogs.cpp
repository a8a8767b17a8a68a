// The dialogs that add an extremal rule or a load collective to a proof:
// number, name and the proof, the proofs that cannot take one in red.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "proofs/model/extremal_entries.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/sheets/proof_pages.hpp"
#include "proofs/sheets/proof_tree.hpp"

namespace {

enum : int { EV_OK = 1, EV_BREAK = 2, EV_LIST = 3, EV_NUMBER = 4, EV_NAME = 5, EV_HELP = 6 };

// What differs between the two dialogs; New_Item_Dialog itself is shared. `none` is shown when no
// proof can take the item, `red` when a refused proof is clicked, and `name_format` receives the
// number as a double.
struct Kind {
  bool collective;
  const char* title;
  const char* help_key;
  const char* name_format;
  const char* none[3];
  const char* red[4];
};

const Kind kRule{false,
                 "eine neue Extremierung hinzufügen"_cp,
                 "XNCHW_NEWEXTR",
                 "Extremierung %.0f",
                 {"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus eine",
                  "Extremierung zugeordnet werden kann."},
                 {"Dem soeben ausgewählten Nachweis"_cp, "kann im aktuellen Rechenmodus",
                  "keine Extremalbildungsvorschrift", "zugeordnet werden!"}};
// The refusal text has only three lines here; Box_ skips the null pointer in the fourth place.
const Kind kCollective{true,
                       "ein neues Lastkollektiv hinzufügen"_cp,
                       "XNCHW_NEWLKOM",
                       "Lastkollektiv %.0f",
                       {"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus ein",
                        "Lastkollektiv zugeordnet werden kann."},
                       {"Dem soeben ausgewählten Nachweis"_cp, "kann im aktuellen Rechenmodus",
                        "kein Lastkollektiv zugeordnet werden!", nullptr}};

// Centre of the sheet on the screen, shared by both dialogs; a negative x means that it has not
// been placed yet.
int g_centre_x = -1, g_centre_y = -1;

// A null proof is never allowed, so callers may pass the result of Current_Item_Proof unchecked.
bool Allows_(const Kind& k, const Proof_Record* p) {
  return p && (k.collective ? Proof_Type_Allows_Collectives(p->type)
                            : Proof_Type_Allows_Extremal_Rules(p->type));
}

void Box_(const char* const* lines, int n) {
  Init_Message();
  Set_Message_Symbol(MESSAGE_SYMBOL_INFO, 1, 0, 0);
  for (int i = 0; i < n; ++i)
    if (lines[i]) Fill_Message(lines[i]);
  Draw_Message();
}

// The proof that the current selection belongs to: the proof itself first, then the owner of the
// current rule, collective or generation rule. Null when nothing is selected.
Proof_Record* Current_Item_Proof() {
  if (Current_Proof) return Current_Proof;
  if (Current_Extremal_Rule) return Current_Extremal_Rule->proof;
  if (Current_Collective) return Current_Collective->proof;
  if (Current_Generation_Rule) return Current_Generation_Rule->proof;
  return nullptr;
}

// The proof must not be null. If no record can be made, nothing is changed; otherwise the rule is
// filled, counted and sorted in, and the tree and the page then show it.
void Add_Rule(Proof_Record* proof, int number, const char* name) {
  Extremal_Rule_Record* r = New_Extremal_Rule(proof);
  if (!r) return;
  // Pads or cuts the name to exactly 30 characters.
  std::snprintf(r->name, sizeof r->name, "%-30.30s", name);
  r->number = number;
  // Kind 2 marks a rule whose table Check_Extremal_Rules later compares with the standard entries;
  // rules of kind 1 are left out of that comparison.
  r->kind = Current_Proof_Settings.automatic_rules > 0 ? 2 : 1;
  r->automatic_situation = 0;
  int n = 0, family = 0, basis = 0, limit_state = 0, combination_type = 0;
  // The builder hands back the entries and, through the pointers, their count and the four
  // settings that go with them. The array is kept by the rule.
  r->entries = Build_Standard_Extremal_Entries(proof, &n, &family, &basis, &limit_state, &combination_type);
  // Without entries the count is forced to 0, so that loops over the table never touch a null
  // pointer.
  r->entry_count = r->entries ? n : 0;
  // Both halves of each setting start out equal.
  r->combination_rule[0] = r->combination_rule[1] = family;
  r->basis[0] = r->basis[1] = basis;
  r->limit_state[0] = r->limit_state[1] = limit_state;
  r->combination_type[0] = r->combination_type[1] = combination_type;
  // Stored one lower than the setting: a permanent variant of 1 becomes 0.
  r->variant[0] = r->variant[1] = Current_Proof_Settings.permanent_variant - 1;
  ++proof->extremal_rule_count;
  // The order matters: the tree is cleared before the list is re-sorted, the selection is noted
  // before the tree is built again, and the tree item is read from the record only after that.
  Clear_Proof_Tree(0);
  Sort_Extremal_Rules_By_Number(&proof->first_extremal_rule, &proof->last_extremal_rule);
  Remember_Proof_Selection(proof->number, r->number, -1, -1);
  Build_Proof_Tree(0);
  Redraw_Proof_Tree();
  Show_Proof_Tree_Item(r->tree_item);
  Show_Extremal_Rule_Page(r);
}

// Counterpart of Add_Rule for collectives. The table starts empty, because no standard entries are
// built for it.
void Add_Collective(Proof_Record* proof, int number, const char* name) {
  Load_Collective_Record* c = New_Load_Collective(proof);
  if (!c) return;
  std::snprintf(c->name, sizeof c->name, "%-30.30s", name);
  c->number = number;
  c->entries = nullptr;
  c->entry_count = 0;
  const Proof_Type_Record* t = proof->type;
  const int variant = New_Collective_Variant(proof);
  for (int h = 0; h < 2; ++h) {
    // Both halves get the defaults of the proof type, or 0 where the proof has no type.
    c->combination_rule[h] = t ? t->default_combination_rule : 0;
    c->variant[h] = variant;
    c->limit_state[h] = t ? t->default_limit_state : 0;
    c->combination_type[h] = t ? t->default_combination_type : 0;
    c->collective_class[h] = Current_Proof_Settings.permanent_variant - 1;
  }
  // The table sheet is an optional call-back. It runs after the defaults are set, so it finds a
  // complete record, and before the tree is rebuilt.
  if (Get_Proof_Sheet_Dialogs().collective_table_sheet)
    Get_Proof_Sheet_Dialogs().collective_table_sheet(proof->type, c);
  ++proof->collective_count;
  Clear_Proof_Tree(0);
  Sort_Collectives_By_Number(&proof->first_collective, &proof->last_collective);
  Remember_Proof_Selection(proof->number, -1, c->number, -1);
  Build_Proof_Tree(0);
  Redraw_Proof_Tree();
  Show_Proof_Tree_Item(c->tree_item);
  Show_Collective_Page(c);
}

// Runs the sheet for either kind: it proposes a proof, a number and a name, refuses proofs that
// cannot take the item, and hands the result to Add_Rule or Add_Collective.
void New_Item_Dialog(const Kind& k) {
  // Takes in the proofs that are not allowed too, since they are listed in red; a list row and an
  // index in this vector are therefore the same.
  std::vector<Proof_Record*> proofs;
  int allowed = 0;
  for (Proof_Record* p = Current_Proofs.first; p; p = p->next) {
    proofs.push_back(p);
    allowed += Allows_(k, p) ? 1 : 0;
  }
  // Past this point at least one proof is allowed, so the list is not empty and a proposal is
  // certain to be found.
  if (allowed == 0) {
    Box_(k.none, 3);
    return;
  }
  Proof_Record* item_proof = Current_Item_Proof();
  // The proof of the current selection is preferred; if it cannot take the item, the loop below
  // picks the first one that can.
  Proof_Record* proposed = Allows_(k, item_proof) ? item_proof : nullptr;
  for (Proof_Record* p : proofs)
    if (!proposed && Allows_(k, p)) proposed = p;
  const Proof_Record* numbered = item_proof ? item_proof : Current_Proofs.first;
  int largest = 0;
  if (k.collective) {
    for (const Load_Collective_Record* c = numbered->first_collective; c; c = c->next)
      largest = std::max(largest, c->number);
  } else {
    for (const Extremal_Rule_Record* r = numbered->first_extremal_rule; r; r = r->next)
      largest = std::max(largest, r->number);
  }
  // One above the largest number found: with rules 2 and 5 the proposal is 6, and the name becomes
  // "Extremierung 6".
  double number = largest + 1;
  char name[64];
  char proposal[40];
  std::snprintf(proposal, sizeof proposal, k.name_format, number);
  std::snprintf(name, sizeof name, "%-30.30s", proposal);
  // `proposed` comes from this vector's proofs, so the search finds it and the index is valid. It
  // is also the row to which a refused choice returns.
  const int proposed_index = static_cast<int>(
      std::find(proofs.begin(), proofs.end(), proposed) - proofs.begin());
  int selection = proposed_index;

  // The first call centres the sheet on the screen, later calls use the place where it was last
  // closed. With a centre x of 960 the left edge is 960 - 138 = 822 and the right edge 1098.
  if (g_centre_x < 0) g_centre_x = NPIXEL_X / 2, g_centre_y = NPIXEL_Y / 2;
  int x1 = g_centre_x - 277 / 2, y1 = g_centre_y - 188 / 2;
  int x2 = x1 + 276, y2 = y1 + 187;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, k.title, 6, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Draw_Funny_Text_to_PS(x1 + 10, y1 + 40, "Nummer", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 70, y1 + 40, "Bezeichnung", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 10, y1 + 90, "für den Nachweis"_cp, 0, 2);
  Add_Float_to_PS(x1 + 10, y1 + 46, 5, "%5.0f", 1, EV_NUMBER, &number);
  Add_Text_to_PS(x1 + 70, y1 + 46, 25, 1, EV_NAME, name);
  // 31 characters with the slider end 16 pixels inside the sheet's right edge.
  const int list = Add_Stringlist_to_PS(x1 + 10, y1 + 96, 1, EV_LIST, 31, 0, 2, &selection);
  const int red = Nearest_RGB_Color(255, 0, 0);
  for (Proof_Record* p : proofs) Fill_Stringlist_of_PS(list, Allows_(k, p) ? BLACK_CI : red, Trim_Blanks(p->name));
  Add_Single_Button_to_PS(x1 + 10, y2 - 32, 1, EV_BREAK, nullptr, &PS_BREAK_RASTER, 0);
  Add_Help_to_PS((x1 + x2) / 2 - 12, y2 - 32, 1, EV_HELP, 0, k.help_key);
  const int ok = Add_Single_Button_to_PS(x2 - 48, y2 - 32, 1, EV_OK, nullptr, &PS_OK_RASTER, 0);
  Activate_Prop_Sheet();
  Move_Mouse_Cursor_to_Button_of_PS(ok, 10, 10);
  int ev = 0;
  for (;;) {
    ev = Edit_Prop_Sheet();
    if (ev == EV_OK || ev == EV_BREAK) break;
    // A click on a red proof is answered at once: the message appears, the selection goes back to
    // the proposal, and the rows are entered again in the same order and colours.
    if (ev == EV_LIST && (selection < 0 || selection >= static_cast<int>(proofs.size()) ||
                          !Allows_(k, proofs[static_cast<std::size_t>(selection)]))) {
      Box_(k.red, 4);
      selection = proposed_index;
      Truncate_Stringlist_of_PS(list, 0, static_cast<int>(proofs.size()));
      for (Proof_Record* p : proofs)
        Fill_Stringlist_of_PS(list, Allows_(k, p) ? BLACK_CI : red, Trim_Blanks(p->name));
    }
  }
  // The displacement is added so that the centre is kept in screen coordinates; this happens after
  // a break as well.
  g_centre_x = (x1 + x2) / 2 + dx;
  g_centre_y = (y1 + y2) / 2 + dy;
  Undefine_Prop_Sheet();
  if (ev != EV_OK || selection < 0 || selection >= static_cast<int>(proofs.size())) return;
  Proof_Record* proof = proofs[static_cast<std::size_t>(selection)];
  // Tested again before anything is created, because the functions that add the item do not check
  // the proof themselves.
  if (!Allows_(k, proof)) return;
  // Cuts the fraction off: 3.9 gives 3.
  const int n = static_cast<int>(std::trunc(number));
  // Limits the name to the 30 characters that the records take over.
  name[30] = '\0';
  if (k.collective) Add_Collective(proof, n, name);
  else Add_Rule(proof, n, name);
}

}  // namespace

void New_Extremal_Rule_Dialog() { New_Item_Dialog(kRule); }
void New_Collective_Dialog() { New_Item_Dialog(kCollective); }

// The generation sheet "Generierung von Lastkollektiven" with its four tabs,
// the run and the take-over dialog "Übernahmemodus".

#include "proofs/sheets/generation_sheet.hpp"

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/screen_helpers.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "proofs/model/collective_tables.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/sheets/load_object_list.hpp"
#include "proofs/sheets/proof_pages.hpp"
#include "proofs/sheets/proof_tree.hpp"

namespace {

// More event numbers are formed in Build_Sheet: 110 to 114 for the check boxes, 201 to 203 and 301
// to 303 for the list windows. New values here must stay clear of them.
enum Event : int {
  EV_OK = 2, EV_CANCEL = 3, EV_HELP = 4,
  EV_PROOF = 101, EV_RULE = 102, EV_LIMIT = 103, EV_TYPE = 104,
  EV_ACTIONS = 120,
  EV_VIEW = 401,
  EV_TAB_GENERAL = 1001, EV_TAB_GROUPS = 1002, EV_TAB_MODES = 1003, EV_TAB_FACTORS = 1004,
};
enum Over_Event : int { OV_CHOICE = 1, OV_VIEW = 2, OV_KEEP = 3, OV_OK = 10, OV_CANCEL = 11 };
// Result of the take-over dialog. With kCancelled the generation sheet stays open, so the user can
// change the settings and run again.
enum Result : int { kCancelled = 0, kGenerate_Now = 1, kStore_Rule = 2 };

constexpr int kSheet_W = 516, kSheet_H = 403;
constexpr int kOver_W = 428, kOver_H = 380;
constexpr int kFont = 4096, kBold = 0x11000;
// Bit of Proof_Sheet_Option_Bits that takes the choice of storing the rule out of the take-over
// dialog.
constexpr int kStore_Off_Bit = 2048;

Sheet_Centre g_centre;
Sheet_Centre g_over;

// The list box stores a position counted from 0, not a proof number. A position past the end gives
// null, which callers have to expect.
Proof_Record* Proof_At(int position) {
  int k = 0;
  for (Proof_Record* p = Current_Proofs.first; p; p = p->next, ++k)
    if (k == position) return p;
  return nullptr;
}
// Inverse of Proof_At. A proof that is not in the list gives 0, the position of the first one.
int Position_Of(const Proof_Record* proof) {
  int k = 0;
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next, ++k)
    if (p == proof) return k;
  return 0;
}
// Tests the bit whose index is the calculation mode. With collective_modes 5, mode 2 gives 5 >> 2
// = 1 and qualifies, mode 1 gives 2 & 1 = 0 and does not.
bool Qualifies_(const Proof_Record* p) {
  return p && p->type && ((p->type->collective_modes >> Proof_Module.calculation_mode) & 1);
}
// Looks at bits 0 to 5: a value of 6 gives 2. Zero also gives 0, so an empty mask cannot be told
// from bit 0.
int Highest_Bit(int value) {
  int index = 0;
  for (int i = 0; i < 6; ++i)
    if (value & (1 << i)) index = i;
  return index;
}
void Message_(std::initializer_list<const char*> lines) {
  Init_Message();
  for (const char* l : lines) Fill_Message(l);
  Draw_Message();
}

// The local settings of the tab "allgemein".
struct Local {
  // Positions in the four lists. Rule counts DIN 1055-100, Eurocode, DIN 18800, charakteristisch
  // from 0; limit is 0 for Tragfähigkeit, 1 for Gebrauchstauglichkeit. What combination means
  // depends on both, see Fill_Type_List.
  int proof = 0, rule = 0, limit = 0, combination = 0;
  int sw[5] = {};  // without imperfections, different, +/-, leading unfavourable, main
};

// State of one run of the sheet, reset as a whole in Start_Settings. Controls hold pointers into
// l, so g must not be replaced while the sheet is open. dx and dy are added wherever code draws
// directly on the screen; coordinates for controls go without them.
struct Sheet {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, dx = 0, dy = 0;
  Local l{};
  int editing = 0;
  int red = 0;
  int proof_list = 0, rule_list = 0, limit_list = 0, type_list = 0;
  int checks[5] = {}, labels[5] = {};
  int actions_area = 0, actions_escape = 0;
  int view = -1, view_escape = 0;
  int ok = 0, cancel = 0, help = 0;
  int tab = EV_TAB_GENERAL;
  // One activity flag per factor row. The view holds pointers to the elements, so the vector may
  // change its size only when the view is built anew.
  std::vector<int> view_active;
  double zero[5] = {};
};
Sheet g;

Proof_Type_Record* Type_() {
  Proof_Record* p = Proof_At(g.l.proof);
  return p ? p->type : nullptr;
}

// Presets the three lists from the proof's type. It relies on g.l.proof being set and leaves
// everything unchanged if the proof has no type.
void Type_Defaults() {
  const Proof_Type_Record* t = Type_();
  if (!t) return;
  // A default rule of 4 has bit 2 as its highest, hence position 2, DIN 18800. Higher bits are
  // capped at 3 because the list ends there.
  g.l.rule = Highest_Bit(t->default_combination_rule);
  if (g.l.rule > 3) g.l.rule = 3;
  g.l.limit = t->default_limit_state & 2 ? 1 : 0;
  g.l.combination = t->default_combination_type & 4 ? 2 : t->default_combination_type & 2 ? 1 : 0;
  // For this pair the list holds partial-factor variants instead of combination types. The setting
  // counts them from 1 and the list from 0, so variant 3 becomes position 2; a result outside 0 to
  // 2 falls back to 0.
  if (g.l.rule == 0 && g.l.limit == 0) {
    g.l.combination = t->default_combination_type == 1 ? 0 : Current_Proof_Settings.permanent_variant - 1;
    if (g.l.combination < 0 || g.l.combination > 2) g.l.combination = 0;
  }
}

// The list "Nachweistyp": partial-factor variants or combination types.
void Fill_Type_List() {
  const Proof_Type_Record* t = Type_();
  // The list is emptied first, since this runs again whenever rule, limit state or proof changes.
  Truncate_Stringlist_of_PS(g.type_list, 0, 3);
  if (!t) return;
  if (g.l.rule == 0 && g.l.limit == 0) {
    if (t->default_combination_type == 1) {
      Fill_Stringlist_of_PS(g.type_list, BLACK_CI, "\xC0(G) = 1.00 / 1.00");
    } else {
      Fill_Stringlist_of_PS(g.type_list, BLACK_CI, "\xC0(G) = 1.00 / 1.35");
      Fill_Stringlist_of_PS(g.type_list, BLACK_CI, "\xC0(G) = 0.90 / 1.10");
      Fill_Stringlist_of_PS(g.type_list, BLACK_CI, "\xC0(G) = 0.95 / 1.05");
    }
  } else {
    // A type that is not allowed is listed in red rather than left out. That keeps position and
    // bit number equal, which Refuse_Not_Allowed needs when it is given the mask and the position.
    Fill_Stringlist_of_PS(g.type_list, t->combination_types & 1 ? BLACK_CI : g.red, "selten");
    Fill_Stringlist_of_PS(g.type_list, t->combination_types & 2 ? BLACK_CI : g.red, "häufig"_cp);
    Fill_Stringlist_of_PS(g.type_list, t->combination_types & 4 ? BLACK_CI : g.red,
                          "quasiständig"_cp);
  }
}
// Refills the rule and limit lists for the chosen proof's type and then the type list. Without a
// type the lists stay empty.
void Fill_Type_Lists() {
  const Proof_Type_Record* t = Type_();
  Truncate_Stringlist_of_PS(g.rule_list, 0, 4);
  Truncate_Stringlist_of_PS(g.limit_list, 0, 2);
  if (!t) return;
  static const char* const kRules[4] = {"DIN 1055-100", "Eurocode", "DIN 18800", "charakteristisch"};
  for (int i = 0; i < 4; ++i)
    Fill_Stringlist_of_PS(g.rule_list, (t->combination_rules >> i) & 1 ? BLACK_CI : g.red, kRules[i]);
  Fill_Stringlist_of_PS(g.limit_list, t->limit_states & 1 ? BLACK_CI : g.red, "Tragfähigkeit"_cp);
  Fill_Stringlist_of_PS(g.limit_list, t->limit_states & 2 ? BLACK_CI : g.red,
                        "Gebrauchstauglichkeit");
  Fill_Type_List();
}

int Imperfections_() { return Proof_Load_Tables.imperfections.count; }

// Activity of the elements of the tab "allgemein" (0 hidden while another
// tab shows).
void General_Activity() {
  const bool on = g.tab == EV_TAB_GENERAL;
  auto set = [](int h, int state) { Change_Activity_PS(h, state); };
  set(g.proof_list, on ? (g.editing ? -1 : 1) : 0);
  set(g.rule_list, on ? 1 : 0);
  set(g.limit_list, on && g.l.rule <= 1 ? 1 : 0);
  // DIN 1055-100 needs the type list for both limit states, Eurocode only for
  // Gebrauchstauglichkeit. Show_Tab uses the same condition for the heading, so both have to
  // change together.
  const bool type_shown = g.l.rule == 0 || (g.l.rule == 1 && g.l.limit == 1);
  set(g.type_list, on && type_shown ? 1 : 0);
  const int n = Imperfections_();
  // The first and third boxes need at least one imperfection, the second needs two, as different
  // ones can act together only then. The last two do not depend on imperfections.
  const int act[5] = {n >= 1 ? 1 : -1, n >= 2 ? 1 : -1, n >= 1 ? 1 : -1, 1, 1};
  for (int i = 0; i < 5; ++i) {
    bool shown = on;
    // Boxes 3 and 4 lie on the same line of the sheet. The conditions, rule 0 or 1 against rule 2,
    // make sure that they do not show together.
    if (i == 3) shown = on && g.l.rule <= 1;
    if (i == 4) shown = on && g.l.rule == 2;
    set(g.checks[i], shown ? act[i] : 0);
  }
  // The characteristic rule has no leading or accompanying actions to choose, so the list goes
  // away together with its mouse area.
  const bool list = on && g.l.rule != 3;
  set(g.actions_area, list ? 1 : 0);
  set(g.actions_escape, list ? 1 : 0);
}

// The factor view.
void Factor_Settings() {
  // Copies what the factor tab depends on into the shared settings. Show_Tab does this before
  // computing standard factors, so they match choices the user has not yet confirmed with OK.
  Generation_Settings_Record& s = Generation_Settings;
  s.proof_position = g.l.proof;
  s.combination_rule = g.l.rule;
  s.limit_state = g.l.limit;
  s.combination = g.l.combination;
}
// Everything a run needs: the factor settings and, in the order of the check boxes, the five
// switches.
void All_Settings() {
  Factor_Settings();
  Generation_Settings_Record& s = Generation_Settings;
  s.without_imperfections = g.l.sw[0];
  s.different_imperfections = g.l.sw[1];
  s.plus_minus = g.l.sw[2];
  s.leading_unfavourable = g.l.sw[3];
  s.main_combinations = g.l.sw[4];
}

}  // namespace

// Clears the view and builds it from the current settings, placing the items with a running y.
// On_Factor_View calls it after every event, because a changed radio button or check box can alter
// which items exist and which are locked.
void Build_Generation_Factor_View(int view) {
  Generation_Settings_Record& s = Generation_Settings;
  static int band = -1;
  if (band < 0) band = Nearest_RGB_Color(235, 245, 225);
  const Proof_Type_Record* t = Type_();
  // Without a proof type there is nothing to derive standard factors from, so the user-defined
  // mode is forced and the standard button is locked.
  if (!t) s.factorisation = 2;
  const bool standard = s.factorisation == 1;
  const int rule = s.combination_rule;
  // Static because the view is given their addresses and reads them after this function has
  // returned; the same holds for act below.
  static int on = 1, off = -1;
  SV_Clear_Items(view);
  int y = 4;
  SV_Add_Filled_Rect(view, 5, y, 440, y + 17, band);
  SV_Add_Text(view, 10, y + 13, "Definition:", kFont, BLACK_CI, 0);
  SV_Add_Radio_Button(view, 110, y + 13, "standard", kFont, BLACK_CI, 1, &s.factorisation,
                      t ? &on : &off);
  SV_Add_Radio_Button(view, 220, y + 13, "benutzerdefiniert", kFont, BLACK_CI, 2, &s.factorisation,
                      &on);
  y += 24;
  if (standard) {
    // Standard factors are given per action, so the choice of basis appears only in the
    // user-defined branch.
    s.basis = 1;
    // Design situations are offered for Tragfähigkeit under the first two rules and for DIN 18800
    // whatever its limit state.
    if ((rule <= 1 && s.limit_state == 0) || rule == 2) {
      static int act[3];
      act[0] = 1;
      act[1] = s.has_accidental ? 1 : -1;
      act[2] = s.has_earthquake && rule <= 1 ? 1 : -1;
      const int id = t ? t->id : 0;
      // For these type ids the accidental situation is the only one open: it is selected here and
      // the other two buttons are locked.
      if (id == 71 || id == 72 || id == 81 || id == 82 || id == 124) {
        s.design_situation = 1;
        act[0] = act[2] = -1;
        act[1] = 1;
      }
      SV_Add_Filled_Rect(view, 5, y, 440, y + 53, band);
      SV_Add_Radio_Button(view, 26, y + 13, "ständige und vorübergehende Bemessungssituation"_cp,
                          kFont, BLACK_CI, 0, &s.design_situation, &act[0]);
      SV_Add_Radio_Button(view, 26, y + 31, "außergewöhnliche Bemessungssituation"_cp, kFont,
                          BLACK_CI, 1, &s.design_situation, &act[1]);
      SV_Add_Radio_Button(view, 26, y + 49, "Erdbeben-Bemessungssituation", kFont, BLACK_CI, 2,
                          &s.design_situation, &act[2]);
      y += 60;
    }
  } else {
    SV_Add_Filled_Rect(view, 5, y, 440, y + 17, band);
    SV_Add_Text(view, 10, y + 13, "Basis:", kFont, BLACK_CI, 0);
    SV_Add_Radio_Button(view, 110, y + 13, "Einwirkungen", kFont, BLACK_CI, 1, &s.basis, &on);
    SV_Add_Radio_Button(view, 220, y + 13, "Lastfälle"_cp, kFont, BLACK_CI, 2, &s.basis, &on);
    y += 24;
  }
  y += 14;
  const bool psi = rule != 3;
  SV_Add_Text(view, 10, y, s.basis == 2 ? "Lastfall" : "Einwirkung", kFont, BLACK_CI, 0);
  if (psi) {
    SV_Add_Text(view, 232, y, "\xB8", kFont, BLACK_CI, 0);
    SV_Add_Text(view, 240, y + 3, rule == 2 ? "NK" : "dom", kFont, BLACK_CI, 0);
    SV_Add_Text(view, 282, y, "\xB8", kFont, BLACK_CI, 0);
    SV_Add_Text(view, 290, y + 3, rule == 2 ? "HK" : "sub", kFont, BLACK_CI, 0);
  }
  SV_Add_Text(view, 332, y, "\xC0", kFont, BLACK_CI, 0);
  SV_Add_Text(view, 340, y + 3, "Fsup", kFont, BLACK_CI, 0);
  SV_Add_Text(view, 382, y, "\xC0", kFont, BLACK_CI, 0);
  SV_Add_Text(view, 390, y + 3, "Finf", kFont, BLACK_CI, 0);
  SV_Add_Line(view, 10, y + 6, 430, y + 6, BLACK_CI);
  y += 22;
  Generation_Factor_Table& rows =
      Generation_Factor_Tables[s.basis == 2 ? kFactors_Load_Cases : kFactors_Actions];
  Generation_Factor_Table& imps = Generation_Factor_Tables[kFactors_Imperfections];
  // Sized in full before the first address is handed out, since growing the vector later would
  // leave the view with dangling pointers. The extra element keeps it from being empty.
  g.view_active.assign(static_cast<std::size_t>(rows.count + imps.count) + 1, 0);
  std::size_t k = 0;
  // k runs on through the imperfections below. With 4 rows and 2 imperfections the vector has 7
  // elements, and the imperfections use indices 4 and 5.
  for (int i = 0; i < rows.count; ++i, ++k) {
    Generation_Factor_Row& r = rows.rows[i];
    int* a = &g.view_active[k];
    *a = !standard && r.in_use ? 1 : -1;
    SV_Add_Check_Box(view, 26, y, r.name, kFont, BLACK_CI, &r.in_use, standard ? &off : &on);
    double* v[4] = {&r.psi_dom, &r.psi_sub, &r.gamma_sup, &r.gamma_inf};
    for (int c = 0; c < 4; ++c) {
      // The skipped psi columns leave their space empty, because x still follows from c: the gamma
      // fields stay at 325 and 375 for every rule.
      if (c < 2 && !psi) continue;
      // A row not in use shows the zero field, and its edit field is locked through a. Ticking the
      // row again brings its stored factor back.
      SV_Add_Edit_Double(view, 225 + 50 * c, y, r.in_use ? v[c] : &g.zero[c], "%4.2f", kFont,
                         BLACK_CI, a);
    }
    y += 18;
  }
  // Imperfections count only for types with calculation 2. Each has a single factor, kept in
  // gamma_sup.
  if (t && t->calculation == 2 && imps.count > 0) {
    y += 8;
    SV_Add_Text(view, 10, y, "Imperfektion", kFont, BLACK_CI, 0);
    SV_Add_Text(view, 325, y, "Faktor", kFont, BLACK_CI, 0);
    SV_Add_Line(view, 10, y + 6, 430, y + 6, BLACK_CI);
    y += 22;
    for (int i = 0; i < imps.count; ++i, ++k) {
      Generation_Factor_Row& r = imps.rows[i];
      int* a = &g.view_active[k];
      *a = !standard && r.in_use ? 1 : -1;
      SV_Add_Check_Box(view, 26, y, r.name, kFont, BLACK_CI, &r.in_use, standard ? &off : &on);
      SV_Add_Edit_Double(view, 325, y, r.in_use ? &r.gamma_sup : &g.zero[4], "%4.2f", kFont,
                         BLACK_CI, a);
      y += 18;
    }
  }
  SV_Finish(view);
}

// Decides which ways of taking over n collectives are open. With a take-over limit of 1000 and a
// storage limit of 5000, 3000 collectives can only be stored, so choice is 1; 6000 can be neither
// taken nor stored, so only_cancel is set.
Take_Over_Offer Take_Over_Offer_For(int n, int aborted, int editing, int storing_switched_off) {
  int storage = 0, generation = 0, further = 0, take_over = 0;
  Get_Lkom_Limits(&storage, &generation, &further, &take_over);
  Take_Over_Offer o{};
  // A storage limit of 0 means that storing is not offered, the same as if the option bit switches
  // it off.
  o.store_offered = storage > 0 && !storing_switched_off;
  o.now_refused = n > take_over;
  o.store_refused = n > storage;
  const bool can_store = o.store_offered && !o.store_refused;
  // Storing is preselected where it is possible or where an existing rule is being edited;
  // otherwise generating now is.
  o.choice = can_store || editing ? 1 : 0;
  if (o.now_refused) o.choice = 1;
  // This comes last because it overrides the choices above. An aborted run ends here even if its
  // count lies below both limits.
  if (aborted || (o.now_refused && !can_store)) {
    o.choice = 2;
    o.only_cancel = 1;
  }
  return o;
}

// Moves the generated chain to the end of the proof's list, after freeing the old collectives if
// asked to. The records are relinked, not copied, so they belong to the proof afterwards.
void Take_Over_Generated_Collectives(Proof_Record* proof, int free_existing) {
  if (!proof) return;
  if (free_existing)
    while (proof->first_collective) Free_Load_Collective(proof->first_collective);
  if (!free_existing && proof->first_collective == nullptr) proof->collective_count = 0;
  if (free_existing) proof->collective_count = 0;
  Load_Collective_Record* first = Generation_Proof.first_collective;
  // Links the chain at both ends: behind the last existing collective, or as the head if the proof
  // has none. If nothing was generated, the list stays as it is.
  if (first) {
    first->previous = proof->last_collective;
    if (proof->last_collective)
      proof->last_collective->next = first;
    else
      proof->first_collective = first;
    proof->last_collective = Generation_Proof.last_collective;
    proof->collective_count += Generation_Proof.collective_count;
  }
  // The work proof must forget the chain, otherwise the same records would hang in two lists.
  Generation_Proof.first_collective = Generation_Proof.last_collective = nullptr;
  Generation_Proof.collective_count = 0;
  // Old and new collectives are numbered through from 1: with 3 kept and 2 added, the new ones
  // become 4 and 5. The loop also points the new records at their real proof instead of the work
  // proof.
  int number = 0;
  for (Load_Collective_Record* c = proof->first_collective; c; c = c->next) {
    c->number = ++number;
    c->proof = proof;
  }
}

namespace {

// The take-over dialog; the result and the keep flag (1: the proof's
// collectives stay).
int Take_Over_Dialog(int n, Proof_Record* proof, int* keep) {
  int storage = 0, generation = 0, further = 0, take_over = 0;
  Get_Lkom_Limits(&storage, &generation, &further, &take_over);
  const Take_Over_Offer offer = Take_Over_Offer_For(
      n, Generation_Aborted != 0, g.editing, (Proof_Sheet_Option_Bits() & kStore_Off_Bit) != 0);
  int x1 = 0, y1 = 0;
  g_over.Corner(kOver_W, kOver_H, &x1, &y1);
  int x2 = x1 + kOver_W, y2 = y1 + kOver_H;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Übernahmemodus"_cp, 20, 1);
  Set_Windows_Break_Button(OV_CANCEL);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Draw_Funny_Text_to_PS(x1 + 15, y1 + 42, "Wählen Sie eine der folgenden Möglichkeiten"_cp, 0, 2);
  int choice = offer.choice;
  const int list = Add_Stringlist_to_PS(x1 + 15, y1 + 50, offer.only_cancel ? -1 : 1, OV_CHOICE,
                                        32, 0, 2, &choice);
  // A method that is refused stays in the list in red, so the user can see that it exists. The
  // OV_CHOICE case handles a click on it.
  Fill_Stringlist_of_PS(list, offer.now_refused ? Nearest_RGB_Color(255, 0, 0) : BLACK_CI,
                        "Generierung jetzt durchführen"_cp);
  if (offer.store_offered)
    Fill_Stringlist_of_PS(list, offer.store_refused ? Nearest_RGB_Color(255, 0, 0) : BLACK_CI,
                          "Generierungsvorschrift speichern");
  if (offer.only_cancel) Fill_Stringlist_of_PS(list, BLACK_CI, " ");
  const Raster button{44, 44, 0, nullptr};
  Add_Single_Button_to_PS(x1 + 15, y1 + 200, n > 0 ? 1 : -1, OV_VIEW, nullptr, &button, 0);
  Draw_Funny_Text_to_PS(x1 + 70, y1 + 215, "Klicken Sie auf das nebenstehende Symbol, um die", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 70, y1 + 230, "sich aktuell ergebenden Lastkollektive einzusehen.", 0,
                        2);
  Draw_Funny_Area_to_PS(1, x1 + 15, y1 + 250, x2 - 15, y1 + 305, 0);
  Draw_Funny_Text_to_PS(x1 + 25, y1 + 266, "Unter Berücksichtigung der aktuell definierten"_cp, 0,
                        2);
  Draw_Funny_Text_to_PS(x1 + 25, y1 + 281, "Einschränkungen ergeben sich"_cp, 0, 2);
  char count[64];
  // Above the generation limit the exact number is not given: with a limit of 1000 the text says
  // more than 1000.
  if (n > generation)
    std::snprintf(count, sizeof count, "über %d Lastkollektive."_cp, generation);
  else
    std::snprintf(count, sizeof count, "%d Lastkollektive.", n);
  Draw_Funny_Text_to_PS(x1 + 25, y1 + 296, count, 1, 2);
  int ticked = 0;
  const int has_collectives = proof && proof->first_collective;
  // Can be ticked only if the proof has collectives to delete and taking over is possible. It
  // starts unticked, so the existing ones are kept by default.
  const int check = Add_Logical_Button_to_PS(
      x1 + 15, y1 + 315, offer.only_cancel || !has_collectives ? -1 : 1, OV_KEEP, &ticked);
  Add_Aligned_Connected_Text_to_Button_of_PS(check, x1 + 35, y1 + 326,
                                             "bestehende Lastkollektive zum Nachweis vorher löschen"_cp,
                                             0, 0, BLACK_CI, BLACK_CI, 0);
  Add_Single_Button_to_PS(x1 + 12, y2 - 32, 1, OV_CANCEL, nullptr, &PS_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x2 - 48, y2 - 32, offer.only_cancel ? -1 : 1, OV_OK, nullptr,
                          &PS_OK_RASTER, 0);
  Activate_Prop_Sheet();
  // Drawn straight to the screen, and therefore after Activate_Prop_Sheet has put the sheet there.
  pxDrawTransparentDIB("nchwgene.bmp", x1 + 15, y1 + 85, x1 + 120, y1 + 190, 0, 0, 192, 192, 192);
  // Repaints the explanation beside the list for choice c. It draws on the screen and not into the
  // sheet, so it adds dx and dy and wipes the old text first.
  auto explain = [&](int c) {
    pxFgc(LGREY_CI);
    pxRect(x1 + dx + 130, y1 + dy + 80, x2 + dx - 15, y1 + dy + 190);
    pxFgc(BLACK_CI);
    Pop_RFont(kFont);
    int y = y1 + dy + 95;
    if (offer.only_cancel) {
      const char* const kNone[] = {"Es existiert im aktuell bearbeiteten Modul",
                                   "keine Methode, die so viele Lastkollektive",
                                   "verwalten kann."};
      if (Generation_Aborted) {
        pxText(x1 + dx + 135, y, "Die Generierung wurde abgebrochen.", -1);
      } else {
        // The expression moves y on by 15 but yields its former value, so the first line stands at
        // the starting height and y is left ready for the bold line after the loop.
        for (const char* line : kNone) pxText(x1 + dx + 135, (y += 15) - 15, line, -1);
        Push_RFont();
        Pop_RFont(kBold);
        pxText(x1 + dx + 135, y, "Verringern Sie die Anzahl der Lastkollektive!", -1);
      }
    } else if (c == 0) {
      const char* const kNow[] = {"Alle sich ergebenden Lastkollektive werden jetzt"_cp,
                                  "erzeugt und erscheinen sofort im Objektfenster"_cp,
                                  "der Nachweisverwaltung."_cp,
                                  "Vorteil:  Lastkollektive können einzeln augewählt,"_cp,
                                  "nachbearbeitet oder gelöscht werden."_cp};
      for (const char* line : kNow) pxText(x1 + dx + 135, (y += 15) - 15, line, -1);
    } else {
      const char* const kStore[] = {"Im Objektfenster der Nachweisverwaltung erscheint"_cp,
                                    "das nebenstehende Symbol. Die Durchführung der"_cp,
                                    "Generierungsvorschrift erfolgt im Rechenprogramm."_cp,
                                    "Vorteil:  Die Generierungsvorschrift kann zu einem"_cp,
                                    "späteren Zeitpunkt geändert werden."_cp};
      for (const char* line : kStore) pxText(x1 + dx + 135, (y += 15) - 15, line, -1);
    }
    Push_RFont();
  };
  explain(choice);
  int result = kCancelled;
  for (bool open = true; open;) {
    switch (Edit_Prop_Sheet()) {
      case OV_CHOICE:
        // The refused method is turned back to storing. That is possible here, because if storing
        // were refused too, only_cancel would have locked the list. Setting the activity again
        // makes the list show the restored choice.
        if (choice == 0 && offer.now_refused) {
          Message_({"Es ergeben sich zu viele", "Lastkollektive für die"_cp, "ausgewählte Methode!"_cp});
          choice = 1;
          Change_Activity_PS(list, 1);
        } else if (choice == 0 && g.editing) {
          // Only a warning: the choice stands, and Take_Over then frees the rule being edited.
          Message_({"Die Lastkollektive ergeben sich aus einer bereits",
                    "definierten Lastkollektiv-Generierungsvorschrift.",
                    "Wenn Sie \"Generierung jetzt durchführen\" wählen,"_cp,
                    "werden die Lastkollektive erzeugt und die",
                    "Generierungsvorschrift aufgegeben."});
        }
        explain(choice);
        break;
      case OV_VIEW:
        if (Get_Proof_Sheet_Dialogs().collective_overview)
          Get_Proof_Sheet_Dialogs().collective_overview(&Generation_Proof);
        break;
      case OV_OK:
        result = choice == 0 ? kGenerate_Now : kStore_Rule;
        open = false;
        break;
      // The result keeps its initial kCancelled, which the caller takes as going back to the
      // sheet.
      case OV_CANCEL: open = false; break;
      default: break;
    }
  }
  *keep = ticked ? 0 : 1;
  g_over.Close_Sheet(dx, dy);
  return result;
}

}  // namespace

// The list windows of the tabs "Lastfallgruppierungen" (31..33) and "Die
// Lastfälle wirken ..." (21..23).
namespace {

// Each of the two tabs has three windows side by side, with gaps of 26 between them. The offsets
// count from the sheet's corner, and Show_Tab places the headings by them too.
constexpr int kWin_W = 128, kWin_H = 194, kRow = 16;
constexpr int kWin_Y = 112;
constexpr int kWin_X[3] = {40, 194, 348};

// The tens digit of the number is the tab, the last digit the place from the left. The paint
// callback keeps scroll up to date for code that draws or tests the mouse outside it.
struct List_Window {
  int number;
  int area = 0, escape = 0;
  int scroll = 0;
};
// Build_Sheet passes the address of each element to its scrollable area as user data, so the array
// has to be static and keep its place.
List_Window g_windows[6] = {{21}, {22}, {23}, {31}, {32}, {33}};
// Window 32 shows member list g_pair and window 33 the next one, so lists 0 to 8 can be reached
// and neighbouring pairs share a list.
int g_pair = 0;  // grouping pair index 0..7
int g_pager = 0;
struct Colours {
  bool ready = false;
  int white = 0, blue = 0, grey = 0, green = 0, sand = 0, red = 0, drag = 0;
} g_col;

List_Window* Window_(int number) {
  for (List_Window& w : g_windows)
    if (w.number == number) return &w;
  return nullptr;
}
int Slot_(int number) { return number % 10 - 1; }

// Maps a window to its list. The effect modes run backwards: window 21 shows list 2 and window 23
// list 0. The result for 32 and 33 changes with g_pair, so it should not be kept across a change
// of the pager.
Generation_List_Item* List_Of(int number) {
  switch (number) {
    case 21: return Effect_Mode_Lists[2];
    case 22: return Effect_Mode_Lists[1];
    case 23: return Effect_Mode_Lists[0];
    case 31: return Ungrouped_List;
    case 32: return Grouping_Member_Lists[g_pair];
    case 33: return Grouping_Member_Lists[g_pair + 1];
    default: return nullptr;
  }
}

// The object is stored as void pointer, and kind tells its real type. A kind that does not match
// the object would make the cast read a wrong record.
const char* Label_(const Generation_List_Item& item) {
  switch (item.kind) {
    case 1: return static_cast<const Lkom_Grouping*>(item.object)->label;
    case 2: return static_cast<const Proof_Load_Case_Entry*>(item.object)->label;
    case 3: return static_cast<const Proof_Imperfection_Entry*>(item.object)->label;
    default: return "";
  }
}
// The lists carry no length; an item of kind 0 ends them. A null list counts as empty.
int Count_(const Generation_List_Item* list) {
  int n = 0;
  while (list && list[n].kind != 0) ++n;
  return n;
}

// The colours are looked up once, at the first drawing, and kept for later calls.
void Init_Colours() {
  if (g_col.ready) return;
  g_col.white = Nearest_RGB_Color(255, 255, 255);
  g_col.blue = Nearest_RGB_Color(0, 0, 255);
  g_col.grey = Nearest_RGB_Color(128, 128, 128);
  g_col.green = Nearest_RGB_Color(0, 128, 0);
  g_col.sand = Nearest_RGB_Color(200, 200, 170);
  g_col.red = Nearest_RGB_Color(255, 0, 0);
  g_col.drag = Nearest_RGB_Color(255, 251, 240);
  g_col.ready = true;
}

int Kind_Colour(int kind) { return kind == 1 ? g_col.blue : kind == 3 ? g_col.green : BLACK_CI; }

}  // namespace

// Paints one window in the given rectangle. It serves both the scroll callback and direct redraws
// after a drag, and restores the former view area on the way out.
void Draw_Generation_List(int window, int x1, int y1, int x2, int y2) {
  Init_Colours();
  List_Window* w = Window_(window);
  if (!w) return;
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  // Clips to the window, so that long labels and rows near the lower edge do not run over the rest
  // of the sheet.
  pxView(x1, y1, x2, y2);
  pxFgc(g_col.white);
  pxRect(x1, y1, x2, y2);
  if (window == 32 || window == 33) {
    // The digits lie side by side in the picture, 48 wide. With g_pair 2, window 33 takes digit 3
    // and starts at x = 144.
    const int digit = g_pair + (window == 33 ? 1 : 0);
    pxDrawPartialTransparentDIB("bigdigit.bmp", digit * 48, 0, 48, 73, x1 + 40, y1 + 55,
                                x1 + 40 + 47, y1 + 55 + 72, 0, 0, 255, 255, 255);
  }
  Pop_RFont(kFont);
  const Generation_List_Item* list = List_Of(window);
  for (int k = 0; list && list[k].kind != 0; ++k) {
    // Base line of row k. With scroll 32, row 0 would stand at y1 - 15 and is skipped, while row 1
    // at y1 + 1 is drawn. Drag_Generation_Item repeats this formula to find the row under the
    // mouse.
    const int base = y1 + 17 - w->scroll + kRow * k;
    if (base < y1) continue;
    // The image is centred on its point: level with the text's letters.
    Draw_TreeViewImage(Generation_Item_Image(list[k].kind), x1 + 10, base - 4, BLACK_CI);
    pxFgc(Kind_Colour(list[k].kind));
    pxText(x1 + 22, base, Label_(list[k]), -1);
  }
  Push_RFont();
  pxView(vx1, vy1, vx2, vy2);
}

void Paint_Generation_List(int, int, int oy, int x1, int y1, int x2, int y2, void* user) {
  List_Window* w = static_cast<List_Window*>(user);
  if (!w) return;
  // Stored before drawing, because Draw_Generation_List takes the offset from the window and not
  // from its arguments.
  w->scroll = oy;
  Draw_Generation_List(w->number, x1, y1, x2, y2);
}

// Paints the labels 1-2 to 8-9 at intervals of 500 and derives the chosen pair from the scroll
// offset. Painting therefore has a side effect: it is what sets g_pair.
void Paint_Grouping_Pager(int, int ox, int, int x1, int y1, int x2, int y2, void*) {
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(x1, y1, x2, y2);
  pxFgc(LGREY_CI);
  pxRect(x1, y1, x2, y2);
  pxFgc(BLACK_CI);
  Pop_RFont(kFont);
  for (int i = 0; i < 8; ++i) {
    char text[8];
    std::snprintf(text, sizeof text, "%d-%d", i + 1, i + 2);
    pxText(x1 + 500 * i + 200 - ox, y1 + 14, text, -1);
  }
  Push_RFont();
  pxView(vx1, vy1, vx2, vy2);
  // The pair changes 150 before the next label's interval is complete: an offset of 349 still
  // gives 0, 350 gives 1. The clamp keeps g_pair + 1 within the lists.
  const int pair = (ox + 150) / 500;
  g_pair = pair > 7 ? 7 : pair < 0 ? 0 : pair;
}

namespace {

// The window's rectangle on the screen now.
void Rect_(int number, int* x1, int* y1, int* x2, int* y2) {
  *x1 = g.x1 + g.dx + kWin_X[Slot_(number)];
  *y1 = g.y1 + g.dy + kWin_Y;
  *x2 = *x1 + kWin_W;
  *y2 = *y1 + kWin_H;
}
void Redraw_(int number) {
  int x1, y1, x2, y2;
  Rect_(number, &x1, &y1, &x2, &y2);
  Draw_Generation_List(number, x1, y1, x2, y2);
}
// Looks only at the windows of one tab, base 20 or 30, since the windows of the other tab lie at
// the same places. Returns 0 if the point is in none of them.
int Window_At(int tab_base, int x, int y) {
  for (int k = 1; k <= 3; ++k) {
    int x1, y1, x2, y2;
    Rect_(tab_base + k, &x1, &y1, &x2, &y2);
    if (x >= x1 && x <= x2 && y >= y1 && y <= y2) return tab_base + k;
  }
  return 0;
}

// Sort by kind (groupings, load cases, imperfections), then table order.
void Sort_(Generation_List_Item* list) {
  const int n = Count_(list);
  // Indexed by kind. Kind 0, the end mark, has the highest rank, but the loops stop before it.
  static constexpr int kOrder[4] = {9, 0, 1, 2};
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0; --j) {
      Generation_List_Item& a = list[j - 1];
      Generation_List_Item& b = list[j];
      // Within one kind the addresses decide, which gives table order for records of one array.
      // std::less is used because a plain < on unrelated pointers has no guaranteed order.
      const bool after = kOrder[a.kind] > kOrder[b.kind] ||
                         (a.kind == b.kind && std::less<const void*>()(b.object, a.object));
      // Everything left of i is already sorted, so the first neighbour in order ends the search.
      // An item added to a sorted list moves only as far as it must.
      if (!after) break;
      std::swap(a, b);
    }
}

}  // namespace

// Moves item k of one window's list to the end of another's (at its first
// empty place), then sorts the target.  0 when it does not fit.
int Move_Generation_Item(int from, int k, int to) {
  Generation_List_Item* source = List_Of(from);
  Generation_List_Item* target = List_Of(to);
  if (!source || !target || source == target) return 0;
  const int n = Count_(source);
  if (k < 0 || k >= n) return 0;
  // The room is as many items as there are load cases and imperfections together. A full target
  // refuses the item before anything is changed, so it stays in its source list.
  const int room = Proof_Load_Tables.load_cases.count + Proof_Load_Tables.imperfections.count;
  const int m = Count_(target);
  if (m >= room) return 0;
  // The item is copied before the source closes up over it, and the target gets a new end mark at
  // once, because Sort_ counts up to that mark.
  target[m] = source[k];
  target[m + 1] = Generation_List_Item{0, nullptr};
  // Runs up to n - 1 so that the end mark moves along: with n = 3 and k = 1, item 2 goes to place
  // 1 and the mark from place 3 to place 2.
  for (int i = k; i < n; ++i) source[i] = source[i + 1];
  Sort_(target);
  return 1;
}

// Handles one drag from press to release in a mouse loop of its own. It finds the item, moves its
// label with the pointer and hands the drop to Move_Generation_Item.
void Drag_Generation_Item(int window) {
  List_Window* w = Window_(window);
  Generation_List_Item* list = List_Of(window);
  if (!w || !list) return;
  int x1, y1, x2, y2;
  Rect_(window, &x1, &y1, &x2, &y2);
  const int mx = M_XPOS, my = M_YPOS;
  int hit = -1;
  // The font has to be selected before the search, because the width of each label is measured to
  // find its right end.
  Pop_RFont(kFont);
  for (int k = 0; list[k].kind != 0; ++k) {
    const int base = y1 + 17 - w->scroll + kRow * k;
    if (base < y1) continue;
    const int end = x1 + 22 + pxQTxX(Label_(list[k]), -1, nullptr);
    // The hit area covers the row from 10 above to 2 below the base line and reaches 19 past the
    // end of the text.
    if (my >= base - 10 && my <= base + 2 && mx >= x1 + 6 && mx <= end + 19) {
      hit = k;
      break;
    }
  }
  Push_RFont();
  if (hit < 0) return;
  Init_Colours();
  const int base = y1 + 17 - w->scroll + kRow * hit;
  // Marks the row being dragged. Redraw_ at the end of the function removes the mark again,
  // wherever the item was dropped.
  pxFgc(g_col.drag);
  pxRect(x1 + 1, base - 12, x2 - 1, base + 3);
  pxFgc(BLACK_CI);
  Pop_RFont(kFont);
  pxText(x1 + 22, base, Label_(list[hit]), -1);
  Push_RFont();
  // The dragged label follows the mouse; the screen under it comes back.
  const int lw = 150, lh = 16;
  int px = mx, py = my;
  bool saved = false;
  while (M_LEFT) {
    Get_Mouse_Event();
    // The old place is restored before the new one is saved. In the other order the label itself
    // would be saved as background and leave a trail. px and py must not change between saving and
    // restoring.
    if (saved) Restore_Screen_Rectangle(px - 10, py - 12, px - 10 + lw, py - 12 + lh);
    saved = false;
    if (!M_LEFT) break;
    px = M_XPOS, py = M_YPOS;
    Save_Screen_Rectangle(px - 10, py - 12, px - 10 + lw, py - 12 + lh);
    saved = true;
    Draw_TreeViewImage(Generation_Item_Image(list[hit].kind), px - 3, py - 4, BLACK_CI);
    pxFgc(Kind_Colour(list[hit].kind));
    Pop_RFont(kFont);
    pxText(px + 4, py, Label_(list[hit]), -1);
    Push_RFont();
    pxFlsh();
  }
  // Needed if the loop ends through its condition with the label still on the screen; after the
  // break inside the loop, saved is already false.
  if (saved) Restore_Screen_Rectangle(px - 10, py - 12, px - 10 + lw, py - 12 + lh);
  // Turns 32 into the base 30. A drop outside the tab's windows or on the source moves nothing.
  const int target = Window_At(window / 10 * 10, M_XPOS, M_YPOS);
  if (target && target != window) {
    Move_Generation_Item(window, hit, target);
    Redraw_(target);
  }
  Redraw_(window);
}

namespace {

constexpr int kPage_Y1 = 78, kPage_Y2 = 362;

// Writes directly on the screen at an offset from the sheet's corner. Such texts are not controls,
// so Show_Tab draws them anew after clearing the page.
void Page_Text_(int x, int y, const char* text, int font = kFont) {
  Pop_RFont(font);
  pxFgc(BLACK_CI);
  pxText(g.x1 + g.dx + x, g.y1 + g.dy + y, text, -1);
  Push_RFont();
}

// With tab 0 no tab counts as showing, so General_Activity hides its whole group. The remaining
// areas are switched off one by one.
void Hide_All_() {
  g.tab = 0;
  General_Activity();
  if (g.view > 0) SV_Set_Activity(g.view, 0);
  Change_Activity_PS(g.view_escape, 0);
  for (List_Window& w : g_windows) {
    Change_Activity_PS(w.area, 0);
    Change_Activity_PS(w.escape, 0);
  }
  Change_Activity_PS(g_pager, 0);
}

// Hides everything, wipes the page and then brings up the controls and texts of one tab. It is
// also called for the tab already showing when a choice changes its layout.
void Show_Tab(int tab) {
  Hide_All_();
  pxFgc(MENUE_CI);
  pxRect(g.x1 + g.dx + 6, g.y1 + g.dy + kPage_Y1, g.x2 + g.dx - 6, g.y1 + g.dy + kPage_Y2);
  g.tab = tab;
  switch (tab) {
    case EV_TAB_GENERAL:
      General_Activity();
      Page_Text_(20, 95, "für den Nachweis"_cp);
      Page_Text_(20, 150, "Überl.-Regel"_cp);
      if (g.l.rule <= 1) Page_Text_(160, 150, "Kombi-typ");
      if (g.l.rule == 0 || (g.l.rule == 1 && g.l.limit == 1)) Page_Text_(160, 200, "Nachweistyp");
      if (g.l.rule <= 1) {
        Page_Text_(310, 95, "folgende Einwirkungen können"_cp);
        Page_Text_(310, 108, "führend werden:"_cp);
      } else if (g.l.rule == 2) {
        Page_Text_(310, 95, "Nebenkombinationen für die nachf.");
        Page_Text_(310, 108, "ausgew. Einwirkungen generieren");
      }
      break;
    case EV_TAB_FACTORS:
      // The order matters: the settings go over first, the standard factors are computed from
      // them, and the view then shows the result. User-defined factors are left as they are.
      Factor_Settings();
      if (Generation_Settings.factorisation == 1) Compute_Standard_Generation_Factors();
      Build_Generation_Factor_View(g.view);
      Change_Activity_PS(g.view_escape, 1);
      SV_Set_Activity(g.view, 1);
      break;
    case EV_TAB_GROUPS:
      Page_Text_(kWin_X[0], 100, "unabhängig, einzeln"_cp);
      Page_Text_(kWin_X[1], 100, "treten gleichwirkend nur gemeinsam auf");
      Page_Text_(kWin_X[0], kWin_Y + kWin_H + 20, "Drag and Drop");
      for (int k = 3; k < 6; ++k) {
        Change_Activity_PS(g_windows[k].area, 1);
        Change_Activity_PS(g_windows[k].escape, 1);
      }
      Change_Activity_PS(g_pager, 1);
      break;
    case EV_TAB_MODES:
      // The lists are applied before the three windows are switched on and painted, as
      // Generate_Now also does before a run.
      Apply_Generation_Lists();
      Page_Text_(kWin_X[0], 100, "günstig und ungünstig"_cp);
      Page_Text_(kWin_X[1], 100, "... immer ungünstig"_cp);
      Page_Text_(kWin_X[2], 100, "... immer günstig"_cp);
      Page_Text_(40, 330, "Verschieben Sie die Lastfälle von Fenster zu Fenster (Drag and Drop)"_cp);
      for (int k = 0; k < 3; ++k) {
        Change_Activity_PS(g_windows[k].area, 1);
        Change_Activity_PS(g_windows[k].escape, 1);
      }
      break;
    default: break;
  }
}

// An edited rule keeps its own proof, whether or not it qualifies in the present mode. For a new
// one the result is a qualifying proof, or null after a message if there is none.
Proof_Record* Choose_Proof(Generation_Rule_Record* rule) {
  if (rule) return rule->proof;
  bool any = false;
  for (Proof_Record* p = Current_Proofs.first; p; p = p->next) any = any || Qualifies_(p);
  if (!any) {
    Message_({"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus ein",
              "Lastkollektiv zugeordnet werden kann."});
    return nullptr;
  }
  // The sheet starts with the proof the user was last working on, directly or through one of its
  // rules or collectives. If that one does not qualify, the first one that does takes its place.
  Proof_Record* p = Current_Proof;
  if (!p && Current_Extremal_Rule) p = Current_Extremal_Rule->proof;
  if (!p && Current_Collective) p = Current_Collective->proof;
  if (!p) p = Current_Proofs.first;
  if (!Qualifies_(p))
    for (p = Current_Proofs.first; p && !Qualifies_(p); p = p->next) {}
  return p;
}

// The sheet's state at the start: the proof, the factor tables and lists,
// the load object list of the actions and the settings of the rule edited
// (a new one starts from the defaults).
void Start_Settings(Generation_Rule_Record* rule, Proof_Record* proof) {
  Proof_Load_Table_Set& tables = Proof_Load_Tables;
  // Resets everything from an earlier run, so it has to come before the first field is set.
  g = Sheet{};
  g.editing = rule ? 1 : 0;
  g.l.proof = Position_Of(proof);

  Build_Generation_Factor_Tables();
  Reset_Generation_Lists();
  Load_Object_List.mode = 0;
  Load_Object_List.kind = 0;
  Load_Object_List.variable_only = 1;
  Load_Object_List.rows = 99999;
  Load_Object_List.scroll = 0;
  Load_Object_List.column_width = Load_Object_List_Column_Width();
  for (int i = 0; i < tables.actions.count; ++i) {
    const int code = tables.actions.entries[i].type_code;
    tables.actions.entries[i].selected = code == 2 || code == 4;
  }
  const int* d = Proof_Module.generation_defaults;
  for (int i = 0; i < 5; ++i) g.l.sw[i] = d[i];
  // Without imperfections the box is locked by General_Activity, so the switch must already stand
  // at generating collectives without them.
  if (tables.imperfections.count == 0) g.l.sw[0] = 1;
  if (!rule && proof->type && (proof->type->id == 121 || proof->type->id == 125)) g.l.sw[3] = 0;
  g.red = Nearest_RGB_Color(255, 0, 0);
  // Needs g.l.proof from above. For an existing rule the loaded values replace these defaults
  // further down.
  Type_Defaults();
  if (!rule) {
    Load_Generation_Rule(nullptr);
    // The selection is set again after Load_Generation_Rule, so that a new rule starts from the
    // same actions whatever that call leaves in the table.
    for (int i = 0; i < tables.actions.count; ++i) {
      const int code = tables.actions.entries[i].type_code;
      tables.actions.entries[i].selected = code == 2 || code == 4;
    }
    Generation_Settings.factorisation = 1;
    Generation_Settings.design_situation = 0;
  } else {
    Load_Generation_Rule(rule);
    Load_Generation_Factors(rule);
    // The loaded rule is copied back into the local settings, the reverse of All_Settings. The
    // order of the switches has to match there.
    const Generation_Settings_Record& s = Generation_Settings;
    g.l.rule = s.combination_rule > 3 ? 3 : s.combination_rule;
    g.l.limit = s.limit_state;
    g.l.combination = s.combination;
    const int sw[5] = {s.without_imperfections, s.different_imperfections, s.plus_minus,
                       s.leading_unfavourable, s.main_combinations};
    for (int i = 0; i < 5; ++i) g.l.sw[i] = sw[i];
  }
}

// The sheet with its four tabs, the list windows and the buttons.
void Build_Sheet() {
  // Creates the controls of all four tabs at once; changing tabs later only switches their
  // activity. Start_Settings must have run, since the lists are filled from g.l and the tables.
  const Proof_Load_Table_Set& tables = Proof_Load_Tables;
  g_centre.Corner(kSheet_W, kSheet_H, &g.x1, &g.y1);
  g.x2 = g.x1 + kSheet_W, g.y2 = g.y1 + kSheet_H;
  Check_Prop_Sheet_Frames(&g.x1, &g.y1, &g.x2, &g.y2);
  const int x1 = g.x1, y1 = g.y1, x2 = g.x2, y2 = g.y2;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Generierung von Lastkollektiven", 80, 1);
  Set_Windows_Break_Button(EV_CANCEL);
  Prop_Sheet_Displacement(&g.dx, &g.dy);
  Draw_Funny_Text_to_PS(x1 + 12, y1 + 40,
                        "Angaben zur Einschränkung der Anzahl der zu generierenden Lastkollektive"_cp,
                        1, 2);
  const int reg = Add_Register_to_PS(x1 + 4, y1 + 50, x2 - 4, y1 + kPage_Y2 + 4, y1 + 72);
  Add_Member_to_Register(reg, x1 + 8, x1 + 90, 1, EV_TAB_GENERAL);
  Add_Member_to_Register(reg, x1 + 91, x1 + 200, 1, EV_TAB_FACTORS);
  Add_Member_to_Register(reg, x1 + 201, x1 + 350, 1, EV_TAB_GROUPS);
  Add_Member_to_Register(reg, x1 + 351, x1 + 505, 1, EV_TAB_MODES);
  Set_Selected_Register_Member(1);
  Draw_Funny_Text_to_PS(x1 + 24, y1 + 67, "allgemein", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 104, y1 + 67, "Faktorisierung", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 212, y1 + 67, "Lastfallgruppierungen", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 362, y1 + 67, "Die Lastfälle wirken ..."_cp, 0, 2);

  // Tab "allgemein".
  g.proof_list = Add_Stringlist_to_PS(x1 + 20, y1 + 100, 1, EV_PROOF, 30, 0, 2, &g.l.proof);
  // Proofs that do not qualify are listed in red and not left out, because the position in this
  // list must equal the one Proof_At counts. The name is cut to 40 characters, which fits the
  // buffer with any number.
  for (Proof_Record* p = Current_Proofs.first; p; p = p->next) {
    char label[64];
    std::snprintf(label, sizeof label, "%d: %.40s", p->number, p->name);
    Fill_Stringlist_of_PS(g.proof_list, Qualifies_(p) ? BLACK_CI : g.red, label);
  }
  g.rule_list = Add_Stringlist_to_PS(x1 + 20, y1 + 155, 1, EV_RULE, 15, 0, 4, &g.l.rule);
  g.limit_list = Add_Stringlist_to_PS(x1 + 160, y1 + 155, 1, EV_LIMIT, 15, 0, 2, &g.l.limit);
  g.type_list = Add_Stringlist_to_PS(x1 + 160, y1 + 205, 1, EV_TYPE, 15, 0, 3, &g.l.combination);
  Fill_Type_Lists();
  static const char* const kChecks[5] = {
      "Lastkollektive auch ohne Imperfektionen generieren",
      "unterschiedliche Imperfektionen können auch gleichzeitig wirken"_cp,
      "Imperfektionen (+/-) ansetzen",
      "mindestens ein Lastfall der führenden Einwirkungen muß ungünstig wirken"_cp,
      "Hauptkombinationen generieren"};
  const int check_y[5] = {278, 298, 318, 338, 338};
  for (int i = 0; i < 5; ++i) {
    // These events have no case of their own in the sheet's loop: the box writes into g.l.sw,
    // which is read when the run starts.
    g.checks[i] = Add_Logical_Button_to_PS(x1 + 20, y1 + check_y[i] - 11, 1, 110 + i, &g.l.sw[i]);
    g.labels[i] = Add_Aligned_Connected_Text_to_Button_of_PS(g.checks[i], x1 + 38, y1 + check_y[i],
                                                             kChecks[i], 0, 0, BLACK_CI, LGREY_CI, 0);
  }
  g.actions_escape = Add_Escape_Area_to_PS(x1 + 310, y1 + 115, x1 + 494, y1 + 255, 1, EV_ACTIONS);
  g.actions_area = Add_Scrollable_Area_to_PS(x1 + 310, y1 + 115, x1 + 494, y1 + 255, 1, 1, 16, 16,
                                             Paint_Load_Object_List, nullptr, 1);
  Add_VSlider_to_Scrollable_Area(g.actions_area, 20, 16, 1, 0);
  Load_Object_List.origin_x = x1 + 310 - 30;
  Load_Object_List.origin_y = y1 + 115 - 21;

  // Tab "Faktorisierung".
  g.view_escape = Add_Escape_Area_to_PS(x1 + 12, y1 + kPage_Y1 + 6, x2 - 12, y1 + kPage_Y2 - 6, 0,
                                        EV_VIEW);
  g.view = Create_Scrollable_View(x1 + 12, y1 + kPage_Y1 + 6, x2 - 30, y1 + kPage_Y2 - 6, 0, 1);

  // Tabs with the list windows.
  for (List_Window& w : g_windows) {
    const int wx = x1 + kWin_X[Slot_(w.number)], wy = y1 + kWin_Y;
    // Window 21 becomes event 201 and 33 becomes 303. The sheet's loop turns the event back into
    // the window number.
    const int event = w.number / 10 * 100 + w.number % 10;
    w.scroll = 0;
    w.escape = Add_Escape_Area_to_PS(wx, wy, wx + kWin_W, wy + kWin_H, 0, event);
    w.area = Add_Scrollable_Area_to_PS(wx, wy, wx + kWin_W, wy + kWin_H, 0, 1, 16, 16,
                                       Paint_Generation_List, &w, 1);
    Add_VSlider_to_Scrollable_Area(w.area, 20, 16, 1, 0);
    // High enough for every load case and imperfection in one window, 16 per row as in drawing: 20
    // and 3 give 16 * 23 + 24 = 392.
    Resize_Origin_of_Scrollable_Area_PS(w.area, kWin_W, 16 * (tables.load_cases.count +
                                                               tables.imperfections.count) + 24);
  }
  g_pair = 0;
  g_pager = Add_Scrollable_Area_to_PS(x1 + kWin_X[1], y1 + kWin_Y + kWin_H + 6, x1 + kWin_X[2] +
                                      kWin_W, y1 + kWin_Y + kWin_H + 26, 0, 1, 50, 16,
                                      Paint_Grouping_Pager, nullptr, 1);
  // Eight labels of 500 each, matching the interval in Paint_Grouping_Pager.
  Resize_Origin_of_Scrollable_Area_PS(g_pager, 4000, 20);
  Add_HSlider_to_Scrollable_Area(g_pager, 20, 50, 1, 0);

  g.cancel = Add_Single_Button_to_PS(x1 + 12, y2 - 34, 1, EV_CANCEL, nullptr, &PS_BREAK_RASTER, 0);
  g.help = Add_Help_to_PS((x1 + x2) / 2 - 10, y2 - 34, 1, EV_HELP, 0, "LKOM_GENERATION");
  g.ok = Add_Single_Button_to_PS(x2 - 48, y2 - 34, 1, EV_OK, nullptr, &PS_OK_RASTER, 0);
  // The first tab is shown after activation, because Show_Tab paints its texts directly on the
  // screen.
  Activate_Prop_Sheet();
  Show_Tab(EV_TAB_GENERAL);
}

// A proof chosen in the list: one that cannot take a collective is refused,
// another one brings its type's defaults.
void On_Proof_Chosen(const Local& before) {
  Proof_Record* p = Proof_At(g.l.proof);
  if (!Qualifies_(p)) {
    Message_({"Dem soeben ausgewählten Nachweis"_cp, "kann im aktuellen Rechenmodus",
              "kein Lastkollektiv zugeordnet werden!"});
    // The former position is put back, and switching the list off and on again makes it show that.
    g.l.proof = before.proof;
    Change_Activity_PS(g.proof_list, -1);
    Change_Activity_PS(g.proof_list, 1);
  } else if (g.l.proof != before.proof) {
    // Another proof can have another type, so the defaults are set before the lists are filled and
    // the tab is laid out again for the new rule.
    Type_Defaults();
    Fill_Type_Lists();
    Show_Tab(EV_TAB_GENERAL);
  }
}

// An event of the factor view; a switch back to the standard factors is
// asked first.
void On_Factor_View() {
  Generation_Settings_Record& s = Generation_Settings;
  // Kept from before the event, because SV_Handle_Event changes the settings through the pointers
  // given to the view.
  const int factorisation = s.factorisation, situation = s.design_situation;
  SV_Handle_Event(g.view);
  // Going back to standard overwrites the user's factors. If the answer is no, the mode returns to
  // 2 and the factors are untouched.
  if (factorisation == 2 && s.factorisation == 1) {
    Init_Message();
    Fill_Message("Faktoren auf \"standard\" zurücksetzen?"_cp);
    if (Answer_is_Yes(1)) {
      s.design_situation = 0;
      Compute_Standard_Generation_Factors();
    } else {
      s.factorisation = 2;
    }
  } else if (s.design_situation != situation) {
    Compute_Standard_Generation_Factors();
  }
  // Rebuilt whatever the event was, also after a refusal, so the radio buttons show the mode that
  // holds now.
  Build_Generation_Factor_View(g.view);
}

// Generates the collectives of the settings for the chosen proof (the
// buttons off meanwhile, the selected actions kept) and asks how they are
// taken over.
int Generate_Now(Proof_Record** proof, int* keep) {
  Proof_Load_Table_Set& tables = Proof_Load_Tables;
  // The run reads the shared settings, so the local ones go over first, then standard factors are
  // computed from them and the lists applied.
  All_Settings();
  *proof = Proof_At(g.l.proof);
  if (Generation_Settings.factorisation == 1) Compute_Standard_Generation_Factors();
  Apply_Generation_Lists();
  Generation_Progress_X = g.x1 + g.dx + 20;
  Generation_Progress_Y = g.y1 + g.dy + 385;
  // OK, cancel and help are locked during the run and released before the take-over dialog opens.
  for (int h : {g.ok, g.cancel, g.help}) Change_Activity_PS(h, -1);
  // The run works on the same action table, so the selection is copied out and written back. After
  // a cancelled dialog the sheet still shows the user's choice.
  std::vector<int> flags(static_cast<std::size_t>(tables.actions.count));
  for (int i = 0; i < tables.actions.count; ++i) flags[static_cast<std::size_t>(i)] = tables.actions.entries[i].selected;
  Do_Generate_Lkoms();
  for (int i = 0; i < tables.actions.count; ++i) tables.actions.entries[i].selected = flags[static_cast<std::size_t>(i)];
  for (int h : {g.ok, g.cancel, g.help}) Change_Activity_PS(h, 1);
  Generation_Progress_X = -1;
  return Take_Over_Dialog(N_GENERATED_LKOMS_EXIST, *proof, keep);
}

// The sheet's result taken over: the generated collectives, or the rule
// stored; the tree and the page then show what was made.
void Take_Over(int result, Generation_Rule_Record* rule, Proof_Record* proof, int keep) {
  // Stays null unless a rule was saved; the end of the function uses it to decide between the
  // rule's page and the proof's page.
  Generation_Rule_Record* stored = nullptr;
  if (result == kGenerate_Now) {
    // An edited rule is replaced by its collectives, so the record is freed. The rule pointer must
    // not be used after this.
    if (rule) Free_Generation_Rule(rule);
    Take_Over_Generated_Collectives(proof, keep ? 0 : 1);
  } else if (result == kStore_Rule) {
    // Each call has to take the first collective out of the proof's list, otherwise the loop would
    // not end.
    if (!keep)
      while (proof->first_collective) Free_Load_Collective(proof->first_collective);
    if (!keep) proof->collective_count = 0;
    // When the rule is stored, the generated collectives are not taken over; the work proof is
    // prepared anew before the rule is saved.
    Prepare_Generation_Proof();
    stored = Save_Generation_Rule(proof, rule);
  } else {
    Prepare_Generation_Proof();
  }
  // Done for every outcome, cancelling included. A cancelled sheet then returns without touching
  // the tree, the selection or the page.
  Free_Generation_Work_State();
  if (result == kCancelled) return;
  Remember_Proof_Selection(proof->number, -1, -1, stored ? stored->number : -1);
  Rebuild_Proof_Tree();
  if (stored) {
    Show_Proof_Tree_Item(stored->tree_item);
    Show_Generation_Rule_Page(stored);
  } else {
    Show_Proof_Tree_Item(proof->tree_item);
    Show_Proof_Page(proof);
  }
}

}  // namespace

// Runs the sheet from start to take-over, for a new rule if the argument is null. Start_Settings
// must come before Build_Sheet, which fills its controls from those settings.
void Generate_Lkoms_Sheet(Generation_Rule_Record* rule) {
  Proof_Record* proof = Choose_Proof(rule);
  if (!proof) return;
  Start_Settings(rule, proof);
  // The last accepted settings. A refused choice is set back to the value held here.
  Local before = g.l;
  Build_Sheet();

  int result = kCancelled, keep = 1;
  for (bool open = true; open;) {
    const int code = Edit_Prop_Sheet();
    switch (code) {
      case EV_TAB_GENERAL:
      case EV_TAB_FACTORS:
      case EV_TAB_GROUPS:
      case EV_TAB_MODES: Show_Tab(code); break;
      case EV_PROOF: On_Proof_Chosen(before); break;
      case EV_RULE:
        // A rule the type does not allow is refused and the former one restored, so neither the
        // type list nor the tab has to be built again.
        if (Refuse_Not_Allowed(Type_() ? Type_()->combination_rules : 0, g.l.rule, g.rule_list,
                               &g.l.rule, before.rule, Type_()))
          break;
        Fill_Type_List();
        Show_Tab(EV_TAB_GENERAL);
        break;
      case EV_LIMIT:
        if (Refuse_Not_Allowed(Type_() ? Type_()->limit_states : 0, g.l.limit, g.limit_list,
                               &g.l.limit, before.limit, Type_()))
          break;
        Fill_Type_List();
        Show_Tab(EV_TAB_GENERAL);
        break;
      case EV_TYPE:
        // For this pair the list holds partial-factor variants, to which the mask of combination
        // types does not apply.
        if (!(g.l.rule == 0 && g.l.limit == 0))
          Refuse_Not_Allowed(Type_() ? Type_()->combination_types : 0, g.l.combination,
                             g.type_list, &g.l.combination, before.combination, Type_());
        break;
      case EV_ACTIONS:
        if (M_LEFT)
          Drag_Load_Object_List(g.x1 + g.dx + 310, g.y1 + g.dy + 115, g.x1 + g.dx + 494,
                                g.y1 + g.dy + 330);
        break;
      case EV_VIEW: On_Factor_View(); break;
      case 201: case 202: case 203: case 301: case 302: case 303:
        // Turns the event back into the window: 203 / 100 * 10 + 203 % 10 = 23. Without the left
        // button pressed there is nothing to drag.
        if (M_LEFT) Drag_Generation_Item(code / 100 * 10 + code % 10);
        break;
      case EV_HELP: Helpview("LKOM_GENERATION"); break;
      case EV_CANCEL: open = false; break;
      case EV_OK:
        // The sheet closes only if the dialog gave a way of taking over. Otherwise it stays open
        // with its settings, and OK can start another run.
        result = Generate_Now(&proof, &keep);
        if (result != kCancelled) open = false;
        break;
      default: break;
    }
    // Reached after a refusal as well, but by then g.l holds the restored value, so before stays a
    // state that was accepted.
    if (code == EV_TYPE || code == EV_RULE || code == EV_LIMIT || code == EV_PROOF) {
      before = g.l;
    }
    for (int i = 0; i < 5; ++i) before.sw[i] = g.l.sw[i];
  }
  SV_Release(g.view);
  g.view = -1;
  g_centre.Close_Sheet(g.dx, g.dy);
  // Load_Object_List is shared beyond this sheet, so the restriction set in Start_Settings is
  // lifted again.
  Load_Object_List.variable_only = 0;

  // Called after the sheet is closed, since it may rebuild the tree and draw a page of the
  // proof-management sheet.
  Take_Over(result, rule, proof, keep);
}

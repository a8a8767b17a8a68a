// The sheet "Generierung benutzerdefinierter Extremierungsvorschriften": the
// user chooses the combination rule, basis, limit state, combination type or
// permanent-action variant and the load objects; the rule's entries are
// computed from them.

#include "proofs/sheets/user_extremal_rule_sheet.hpp"

#include <cstdlib>

#include "common/screen_helpers.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "proofs/model/extremal_entries.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/sheets/load_object_list.hpp"

namespace {

// Edits a working copy of a rule's settings in a sheet and, only when the user generates, writes
// them back and has new entries built. Stored bit values become list rows on opening and turn into
// bits again at the end. In between, the event loop has disallowed rows refused, lets Activity_
// decide which lists can be used, and repaints the load object list. Which actions and load cases
// take part is not held in the choices but in the selected flags of the global Proof_Load_Tables,
// while Load_Object_List holds the settings for the list's display.
enum Event : int { EV_RULE = 1, EV_BASIS = 2, EV_LIMIT = 3, EV_TYPE = 4, EV_LIST = 5,
                   EV_RESET = 20, EV_CANCEL = 30, EV_HELP = 31, EV_GENERATE = 32 };
constexpr int kSheet_W = 592, kSheet_H = 344;
constexpr int kList_X1 = 191, kList_Y1 = 66, kList_X2 = 574, kList_Y2 = 311;

// Outlives a single call: it supplies the corner when the sheet opens and receives the
// displacement when the sheet closes.
Sheet_Centre g_centre;

// Finds only an exact single bit. With a count of 6, the value 8 gives row 3, while 0 or a mix
// such as 12 falls back to row 0, so the result is a valid row in every case.
int Index_Of_Bit(int value, int count) {
  for (int i = 0; i < count; ++i)
    if (value == (1 << i)) return i;
  return 0;
}

struct Choices {
  int rule, basis, limit, type, variant;
};

struct Lists {
  int rule, basis, limit, type, variant;
};

// Has to run after every accepted change of rule or limit state, because both decide which lists
// are open. The limit state counts only for rules 0 and 1. The type list needs limit row 1 and the
// variant list needs rule 0 with limit row 0, so these two, which are placed on the same spot, are
// never both set to 1.
void Activity_(const Lists& l, const Choices& c, const Proof_Type_Record* t) {
  const bool bridge = t && (t->combination_rules & (16 | 32));
  Change_Activity_PS(l.basis, bridge ? -2 : 1);
  Change_Activity_PS(l.limit, c.rule <= 1 ? 1 : -3);
  const bool service = c.rule <= 1 && c.limit == 1;
  Change_Activity_PS(l.type, service ? 1 : -3);
  Change_Activity_PS(l.variant, c.rule == 0 && c.limit == 0 ? 1 : -3);
}

int Content_Width() {
  const Proof_Load_Table_Set& t = Proof_Load_Tables;
  const int n = t.actions.count > t.load_cases.count + t.imperfections.count
                    ? t.actions.count
                    : t.load_cases.count;
  const int w = (t.action_label_width > t.load_case_label_width ? t.action_label_width
                                                                 : t.load_case_label_width) +
                30;
  // Rounds up to full columns of 14 rows, the same number as Load_Object_List.rows: 14 objects
  // need one column, 15 need two. The two numbers must change together.
  const int columns = (n + 13) / 14;
  return columns * w + 15;
}

void Heading_(int x1, int y1, int basis) {
  const int old = pxQFgc();
  pxFgc(MENUE_CI);
  // The old heading is painted over first, since the texts for the two bases differ and this is
  // called again on each change of basis.
  pxRect(x1 + kList_X1, y1 + kList_Y1 - 15, x1 + kList_X2, y1 + kList_Y1 - 3);
  pxFgc(BLACK_CI);
  Pop_RFont(4096);
  pxText(x1 + kList_X1, y1 + 59,
         basis ? "Auswahl der an der Extremierung beteiligten Lastfälle"_cp
               : "Auswahl der an der Extremierung beteiligten Einwirkungen",
         -1);
  Push_RFont();
  pxFgc(old);
}

void Redraw_List(int x1, int y1) {
  Load_Object_List.column_width = Load_Object_List_Column_Width();
  Paint_Load_Object_List_Sized(x1 + kList_X1, y1 + kList_Y1, x1 + kList_X2, y1 + kList_Y2);
}

}  // namespace

int User_Extremal_Rule_Sheet(Proof_Record* proof, Extremal_Rule_Record* rule) {
  if (!proof || !rule) return 0;
  const Proof_Type_Record* type = proof->type;
  // Halving turns the stored bits 1, 2 and 4 into the rows 0, 1 and 2. Values that lead outside a
  // list are set to row 0 below, before the lists receive the addresses of these fields.
  Choices c{Index_Of_Bit(rule->combination_rule[0], 6), rule->basis[0] ? 1 : 0,
            rule->limit_state[0] / 2, rule->combination_type[0] / 2, rule->variant[0]};
  if (c.limit < 0 || c.limit > 1) c.limit = 0;
  if (c.type < 0 || c.type > 2) c.type = 0;
  if (c.variant < 0 || c.variant > 2) c.variant = 0;

  // The rule's objects selected.
  Proof_Load_Table_Set& t = Proof_Load_Tables;
  // A rule without an entry array counts as empty, whatever its entry_count says.
  auto in_rule = [rule](int number) {
    for (int i = 0; rule->entries && i < rule->entry_count; ++i)
      if (rule->entries[i].number == number) return true;
    return false;
  };
  for (int i = 0; i < t.actions.count; ++i) t.actions.entries[i].selected = 0;
  for (int i = 0; i < t.load_cases.count; ++i) t.load_cases.entries[i].selected = 0;
  for (int i = 0; i < t.actions.count; ++i)
    if (c.basis == 0 && in_rule(t.actions.entries[i].number)) t.actions.entries[i].selected = 1;
  // With basis 0 a load case is marked through the action it belongs to, with basis 1 by its own
  // number. A marked load case also marks its action, so one matching case is enough to select the
  // action.
  for (int i = 0; i < t.load_cases.count; ++i) {
    Proof_Load_Case_Entry& e = t.load_cases.entries[i];
    const bool hit = c.basis == 0 ? e.action_entry && in_rule(e.action_entry->number)
                                  : in_rule(e.number);
    if (!hit) continue;
    e.selected = 1;
    if (e.action_entry) e.action_entry->selected = 1;
  }

  int x1 = 0, y1 = 0;
  g_centre.Corner(kSheet_W, kSheet_H, &x1, &y1);
  int x2 = x1 + kSheet_W, y2 = y1 + kSheet_H;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1,
                    "Generierung benutzerdefinierter Extremierungsvorschriften", 30, 1);
  Set_Windows_Break_Button(EV_CANCEL);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Draw_Funny_Text_to_PS(x1 + 17, y1 + 59, "Überlagerungsregel:"_cp, 0, 2);
  Draw_Funny_Text_to_PS(x1 + 17, y1 + 108, "Überlagerungsbasis:"_cp, 0, 2);
  Draw_Funny_Text_to_PS(x1 + 17, y1 + 157, "Nachweistyp:", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 17, y1 + 206, "Kombinationstyp:", 0, 2);

  // Bit i of each mask permits row i of the list. Without a proof type the masks are 0, so every
  // row of these three lists is shown in red.
  const int rules = type ? type->combination_rules : 0;
  const int limits = type ? type->limit_states : 0;
  const int types = type ? type->combination_types : 0;
  const int red = Nearest_RGB_Color(200, 0, 0);
  Lists l{};
  l.rule = Add_Stringlist_to_PS(x1 + 17, y1 + 66, 1, EV_RULE, 15, 0, 1, &c.rule);
  static const char* const kRules[6] = {"DIN 1055-100", "Eurocode", "DIN 18800", "alte Norm",
                                        "DIN 1072", "Brückenbau"};
  // Row 5 takes the _cp literal instead of the table's text, as the other labels with umlauts do.
  for (int i = 0; i < 6; ++i)
    Fill_Stringlist_of_PS(l.rule, (rules >> i) & 1 ? BLACK_CI : red,
                          i == 5 ? "Brückenbau"_cp : kRules[i]);
  l.basis = Add_Stringlist_to_PS(x1 + 17, y1 + 115, 1, EV_BASIS, 15, 0, 1, &c.basis);
  Fill_Stringlist_of_PS(l.basis, BLACK_CI, "Einwirkungen");
  Fill_Stringlist_of_PS(l.basis, BLACK_CI, "Lastfälle"_cp);
  l.limit = Add_Stringlist_to_PS(x1 + 17, y1 + 164, 1, EV_LIMIT, 15, 0, 1, &c.limit);
  Fill_Stringlist_of_PS(l.limit, limits & 1 ? BLACK_CI : red, "Tragfähigkeit"_cp);
  Fill_Stringlist_of_PS(l.limit, limits & 2 ? BLACK_CI : red, "Gebrauchstauglichkeit");
  l.type = Add_Stringlist_to_PS(x1 + 17, y1 + 213, 1, EV_TYPE, 15, 0, 1, &c.type);
  Fill_Stringlist_of_PS(l.type, types & 1 ? BLACK_CI : red, "selten");
  Fill_Stringlist_of_PS(l.type, types & 2 ? BLACK_CI : red, "häufig"_cp);
  Fill_Stringlist_of_PS(l.type, types & 4 ? BLACK_CI : red, "quasiständig"_cp);
  // This list has no event code of its own; its row is read from c.variant when the entries are
  // generated.
  l.variant = Add_Stringlist_to_PS(x1 + 17, y1 + 213, 1, 0, 15, 0, 1, &c.variant);
  Fill_Stringlist_of_PS(l.variant, BLACK_CI, "\xC0(G) = 1.00 / 1.35");
  Fill_Stringlist_of_PS(l.variant, BLACK_CI, "\xC0(G) = 0.90 / 1.10");
  Fill_Stringlist_of_PS(l.variant, BLACK_CI, "\xC0(G) = 0.95 / 1.05");
  Activity_(l, c, type);

  // The mode must be set before the column width is computed and before the painter is registered,
  // as both work on this shared state.
  Load_Object_List.mode = c.basis;
  Load_Object_List.kind = 0;
  Load_Object_List.symbol_code = 0;
  Load_Object_List.variable_only = 0;
  Load_Object_List.rows = 14;
  Load_Object_List.origin_x = x1;
  Load_Object_List.origin_y = y1;
  Load_Object_List.scroll = 0;
  Load_Object_List.column_width = Load_Object_List_Column_Width();
  Draw_Funny_Area_to_PS(4, x1 + kList_X1 - 2, y1 + kList_Y1 - 2, x1 + kList_X2 + 2,
                        y1 + kList_Y2 + 2, 0);
  Add_Escape_Area_to_PS(x1 + kList_X1, y1 + kList_Y1, x1 + kList_X2, y1 + kList_Y2, 1, EV_LIST);
  const int area = Add_Scrollable_Area_to_PS(x1 + kList_X1, y1 + kList_Y1, x1 + kList_X2,
                                             y1 + kList_Y2, 1, 0, 16, 16, Paint_Load_Object_List,
                                             nullptr, 1);
  Resize_Origin_of_Scrollable_Area_PS(area, Content_Width(), kList_Y2 - kList_Y1);
  Add_HSlider_to_Scrollable_Area(area, 20, 16, 1, 0);

  const Raster button{44, 44, 0, nullptr};
  const int b_reset = Add_Single_Button_to_PS(x1 + 144, y1 + 250, 1, EV_RESET, nullptr, &button, 0);
  const int b_cancel = Add_Single_Button_to_PS(x1 + 16, y1 + 301, 1, EV_CANCEL, nullptr, &button, 0);
  const int b_help = Add_Single_Button_to_PS(x1 + 64, y1 + 301, 1, EV_HELP, nullptr, &button, 0);
  const int b_generate =
      Add_Single_Button_to_PS(x1 + 112, y1 + 301, 1, EV_GENERATE, nullptr, &button, 0);
  Activate_Prop_Sheet();
  pxDrawTransparentDIB("nchwexud.bmp", x1 + 16, y1 + 250, x1 + 200, y1 + 350, 0, 0, 192, 192,
                       192);
  Prepare_Button(b_reset, 1, nullptr);
  Prepare_Button(b_cancel, 1, "abbrechen");
  Prepare_Button(b_help, 1, "Hilfe");
  Prepare_Button(b_generate, 1,
                 "Extremierungstabelle\nentsprechend der\naktuellen Einstellungen\nerzeugen");
  Pop_RFont(4096);
  pxFgc(BLACK_CI);
  pxText(x1 + 19, y1 + 260, "alle Einstellungen", -1);
  pxText(x1 + 19, y1 + 275, "auf Standard setzen", -1);
  pxText(x1 + 43, y1 + 275, "Standard", -1);
  Push_RFont();
  pxLine(x1 + 17, y1 + 290, x1 + 178, y1 + 290);
  Heading_(x1, y1, c.basis);

  bool generate = false;
  // Holds the rows as they were after the previous event, so that Refuse_Not_Allowed gets the row
  // chosen before the click. It is renewed at the end of each turn of the loop.
  Choices before = c;
  for (bool open = true; open;) {
    const int code = Edit_Prop_Sheet();
    // The handlers paint directly and therefore add the displacement to the corner; the sheet's
    // elements were registered with x1 and y1 alone.
    const int sx = x1 + dx, sy = y1 + dy;
    switch (code) {
      case EV_RULE:
        if (!Refuse_Not_Allowed(rules, c.rule, l.rule, &c.rule, before.rule, type))
          Activity_(l, c, type);
        break;
      case EV_LIMIT:
        if (!Refuse_Not_Allowed(limits, c.limit, l.limit, &c.limit, before.limit, type))
          Activity_(l, c, type);
        break;
      case EV_TYPE:
        if (!Refuse_Not_Allowed(types, c.type, l.type, &c.type, before.type, type))
          Activity_(l, c, type);
        break;
      case EV_BASIS:
        Load_Object_List.mode = c.basis;
        Heading_(sx, sy, c.basis);
        Redraw_List(sx, sy);
        break;
      case EV_LIST:
        if (M_LEFT) Drag_Load_Object_List(sx + kList_X1, sy + kList_Y1, sx + kList_X2,
                                          sy + kList_Y2);
        break;
      case EV_RESET:
        c.rule = Index_Of_Bit(rule->combination_rule[0], 6);
        // The defaults are the second elements of these fields. Generating writes only the first
        // elements, so the defaults survive it.
        c.basis = rule->basis[1] ? 1 : 0;
        c.limit = rule->limit_state[1] / 2;
        c.type = rule->combination_type[1] / 2;
        if (c.limit < 0 || c.limit > 1) c.limit = 0;
        if (c.type < 0 || c.type > 2) c.type = 0;
        c.variant = 0;
        for (int i = 0; i < t.actions.count; ++i)
          t.actions.entries[i].selected = t.actions.entries[i].type_code < 99 ? 1 : 0;
        // The rows were changed here in code and not by a click. Each list is therefore taken
        // through state -1 and back to its own state before Activity_ sets the states for the new
        // rows.
        for (int list : {l.rule, l.basis, l.limit, l.type, l.variant}) {
          const int state = ActivState_of_Button_PS(list);
          Change_Activity_PS(list, -1);
          Change_Activity_PS(list, state);
        }
        Activity_(l, c, type);
        Load_Object_List.mode = c.basis;
        Heading_(sx, sy, c.basis);
        Redraw_List(sx, sy);
        break;
      case EV_HELP: Helpview("XNCHW_UDEFEXTR"); break;
      case EV_CANCEL: open = false; break;
      case EV_GENERATE:
        generate = true;
        open = false;
        break;
      default: break;
    }
    before = c;
  }
  g_centre.Close_Sheet(dx, dy);
  if (!generate) return 0;

  rule->combination_rule[0] = 1 << c.rule;
  rule->basis[0] = c.basis;
  // Reverses the halving done on opening: rows 0, 1 and 2 become 1, 2 and 4. Row 0 needs its own
  // case because doubling it would give 0 and not the lowest bit.
  rule->limit_state[0] = c.limit == 0 ? 1 : c.limit * 2;
  rule->combination_type[0] = c.type == 0 ? 1 : c.type * 2;
  rule->variant[0] = c.variant;
  // The rule owns its entries, which must come from the malloc family. Pointer and count are
  // cleared at once so that the rule holds no dangling array while the new entries are built.
  std::free(rule->entries);
  rule->entries = nullptr;
  rule->entry_count = 0;
  int count = 0;
  Extremal_Entry* entries =
      Build_User_Extremal_Entries(proof, &count, rule->combination_rule[0], c.basis,
                                  rule->limit_state[0], rule->combination_type[0], c.variant);
  rule->entries = entries;
  // A null result leaves the rule with no entries, even if the builder has set a count.
  rule->entry_count = entries ? count : 0;
  return 0;
}

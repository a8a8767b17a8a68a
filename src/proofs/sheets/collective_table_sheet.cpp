// The dialog "Programmgestütze Erzeugung von Lastkollektiv-Tabellen": the
// settings and load cases of one collective, whose rows the program then
// computes.

#include <cstdlib>
#include <vector>

#include "common/screen_helpers.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "proofs/model/collective_tables.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/sheets/collective_sheets.hpp"
#include "proofs/sheets/load_object_list.hpp"

namespace {

// Lets the user choose the combination settings of one collective and then generates its rows
// anew. The record's bit masks are decoded into list indices, and its present rows mark the
// participating entries in Proof_Load_Tables, on which the embedded list works. The event loop
// checks choices against what the proof type allows and switches the dependent lists. Only
// EV_GENERATE encodes the indices back, frees the old rows and stores the new ones. Cancelling
// leaves the collective unchanged, but the marks set in the shared load tables remain.
enum Event : int { EV_RULE = 1, EV_LIMIT = 3, EV_TYPE = 4, EV_LIST = 5, EV_RESET = 20,
                   EV_CANCEL = 30, EV_HELP = 31, EV_GENERATE = 32 };
constexpr int kSheet_W = 592, kSheet_H = 344;
constexpr int kList_X1 = 191, kList_Y1 = 66, kList_X2 = 574, kList_Y2 = 311;

Sheet_Centre g_centre;

// Looks at bits 0 to 5 only: mask 12 gives 3. Mask 0 gives 0, the same as mask 1, so an unset rule
// opens as the first list entry.
int Highest_Bit(int value) {
  int index = 0;
  for (int i = 0; i < 6; ++i)
    if (value & (1 << i)) index = i;
  return index;
}

// Zero-based list positions, not the masks of the record. The lists are given the addresses of
// these fields, so the object must live as long as the sheet.
struct Choices {
  int rule, leading, limit, type, partial, combination;
};
struct Lists {
  int rule, leading, limit, type, partial, combination;
};

// Switches lists by rule and limit state. With rule 1 and limit 1 the leading, limit and type
// lists are usable, while partial and combination get -3. The partial list needs rule 0 with limit
// 0, the combination list rule 2.
void Activity_(const Lists& l, const Choices& c) {
  Change_Activity_PS(l.leading, c.rule == 2 || c.rule == 3 ? -3 : 1);
  Change_Activity_PS(l.limit, c.rule <= 1 ? 1 : -3);
  Change_Activity_PS(l.type, c.rule <= 1 && c.limit == 1 ? 1 : -3);
  Change_Activity_PS(l.partial, c.rule == 0 && c.limit == 0 ? 1 : -3);
  Change_Activity_PS(l.combination, c.rule == 2 ? 1 : -3);
}

}  // namespace

int Generate_Collective_Table_Sheet(const Proof_Type_Record* type,
                                    Load_Collective_Record* collective) {
  if (!type || !collective) return 0;
  Proof_Load_Table_Set& t = Proof_Load_Tables;
  const bool nonlinear = type->calculation == 2;

  // The actions offered as leading ones and their positions in the table.
  std::vector<int> offered;
  // Maps list positions to table positions: type codes 1, 2, 1, 3 give offered {1, 3}, so list
  // position 1 stands for action 3. The index has to be translated both when opening and when
  // generating.
  for (int i = 0; i < t.actions.count; ++i)
    if (t.actions.entries[i].type_code > 1) offered.push_back(i);
  // An action that is not offered falls back to the first list position.
  auto offered_index = [&offered](int action_index) {
    for (std::size_t k = 0; k < offered.size(); ++k)
      if (offered[k] == action_index) return static_cast<int>(k);
    return 0;
  };

  Choices c{};
  c.rule = Highest_Bit(collective->combination_rule[0]);
  // variant[0] has two meanings: an action's table position under rules 0, 1, 4 and 5, and main or
  // secondary combination under rules 2 and 3. Reading it without the rule would mix them up.
  const bool by_action = c.rule == 0 || c.rule == 1 || c.rule == 4 || c.rule == 5;
  c.leading = by_action ? offered_index(collective->variant[0]) : 0;
  c.limit = collective->limit_state[0] & 2 ? 1 : 0;
  // The highest set bit wins: a mask of 6 gives 2, and one without bits 2 and 4 gives 0.
  c.type = collective->combination_type[0] & 4 ? 2 : collective->combination_type[0] & 2 ? 1 : 0;
  c.partial = collective->collective_class[0];
  // The list has three entries, so any other stored class opens as the first.
  if (c.partial < 0 || c.partial > 2) c.partial = 0;
  c.combination = c.rule == 2 || c.rule == 3 ? (collective->variant[0] == 1 ? 1 : 0) : 0;

  // The collective's load cases take part, with their flags.
  auto entry_of = [collective](int number) -> const Collective_Entry* {
    for (int i = 0; collective->entries && i < collective->entry_count; ++i)
      if (collective->entries[i].number == number) return &collective->entries[i];
    return nullptr;
  };
  // Overwrites the selection left in the shared table by earlier use. A case outside the
  // collective starts as unfavourable, so it has a defined flag if the user adds it.
  for (int i = 0; i < t.load_cases.count; ++i) {
    Proof_Load_Case_Entry& e = t.load_cases.entries[i];
    const Collective_Entry* in = entry_of(e.number);
    e.selected = in ? 1 : 0;
    e.unfavourable = in ? in->unfavourable : 1;
  }
  // The negated number finds the imperfection's row in the collective.
  for (int i = 0; i < t.imperfections.count; ++i)
    t.imperfections.entries[i].selected = entry_of(-t.imperfections.entries[i].number) ? 1 : 0;

  int x1 = 0, y1 = 0;
  g_centre.Corner(kSheet_W, kSheet_H, &x1, &y1);
  int x2 = x1 + kSheet_W, y2 = y1 + kSheet_H;
  // May move the corners; the positions that follow build on x1 and y1 as they are after this
  // call.
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Programmgestütze Erzeugung von Lastkollektiv-Tabellen"_cp,
                    30, 1);
  Set_Windows_Break_Button(EV_CANCEL);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Draw_Funny_Text_to_PS(x1 + 17, y1 + 59, "Überlagerungsregel:"_cp, 0, 2);
  Draw_Funny_Text_to_PS(x1 + 17, y1 + 108, "führende Einwirkung:"_cp, 0, 2);
  Draw_Funny_Text_to_PS(x1 + 17, y1 + 157, "Nachweistyp:", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 17, y1 + 206, "Kombinationstyp:", 0, 2);
  Draw_Funny_Text_to_PS(x1 + kList_X1, y1 + 59,
                        "Auswahl der am Lastkollektiv beteiligten Lastfälle"_cp, 0, 2);

  const int red = Nearest_RGB_Color(200, 0, 0);
  Lists l{};
  l.rule = Add_Stringlist_to_PS(x1 + 17, y1 + 66, 1, EV_RULE, 15, 0, 1, &c.rule);
  static const char* const kRules[6] = {"DIN 1055-100", "Eurocode", "DIN 18800",
                                        "charakteristisch", "DIN 1072", "Brückenbau"_cp};
  // Bit i belongs to list position i. Rules the proof type does not allow are still listed, in
  // red, and are turned down in the event loop.
  for (int i = 0; i < 6; ++i)
    Fill_Stringlist_of_PS(l.rule, (type->combination_rules >> i) & 1 ? BLACK_CI : red, kRules[i]);
  l.leading = Add_Stringlist_to_PS(x1 + 17, y1 + 115, 1, 0, 15, 0, 1, &c.leading);
  for (int k : offered) Fill_Stringlist_of_PS(l.leading, BLACK_CI, t.actions.entries[k].label);
  l.limit = Add_Stringlist_to_PS(x1 + 17, y1 + 164, 1, EV_LIMIT, 15, 0, 1, &c.limit);
  Fill_Stringlist_of_PS(l.limit, type->limit_states & 1 ? BLACK_CI : red, "Tragfähigkeit"_cp);
  Fill_Stringlist_of_PS(l.limit, type->limit_states & 2 ? BLACK_CI : red,
                        "Gebrauchstauglichkeit");
  l.type = Add_Stringlist_to_PS(x1 + 17, y1 + 213, 1, EV_TYPE, 15, 0, 1, &c.type);
  Fill_Stringlist_of_PS(l.type, type->combination_types & 1 ? BLACK_CI : red, "selten");
  Fill_Stringlist_of_PS(l.type, type->combination_types & 2 ? BLACK_CI : red, "häufig"_cp);
  Fill_Stringlist_of_PS(l.type, type->combination_types & 4 ? BLACK_CI : red, "quasiständig"_cp);
  l.partial = Add_Stringlist_to_PS(x1 + 17, y1 + 237, 1, 0, 15, 0, 1, &c.partial);
  Fill_Stringlist_of_PS(l.partial, BLACK_CI, "\xC0(G) = 1.00 / 1.35");
  Fill_Stringlist_of_PS(l.partial, BLACK_CI, "\xC0(G) = 0.90 / 1.10");
  Fill_Stringlist_of_PS(l.partial, BLACK_CI, "\xC0(G) = 0.95 / 1.05");
  l.combination = Add_Stringlist_to_PS(x1 + 17, y1 + 139, 1, 0, 15, 0, 1, &c.combination);
  Fill_Stringlist_of_PS(l.combination, BLACK_CI, "Hauptkombination");
  Fill_Stringlist_of_PS(l.combination, BLACK_CI, "Nebenkombination");
  Activity_(l, c);

  // The list keeps its state in this shared object, which is filled completely before the area
  // with its paint callback is created.
  Load_Object_List.mode = 1;
  Load_Object_List.kind = nonlinear ? 2 : 1;
  Load_Object_List.symbol_code = 0;
  Load_Object_List.variable_only = 0;
  Load_Object_List.rows = 14;
  Load_Object_List.origin_x = x1;
  Load_Object_List.origin_y = y1;
  Load_Object_List.scroll = 0;
  Load_Object_List.column_width = Load_Object_List_Column_Width();
  const int n = t.load_cases.count + (nonlinear ? t.imperfections.count + 2 : 0);
  Draw_Funny_Area_to_PS(4, x1 + kList_X1 - 2, y1 + kList_Y1 - 2, x1 + kList_X2 + 2,
                        y1 + kList_Y2 + 2, 0);
  Add_Escape_Area_to_PS(x1 + kList_X1, y1 + kList_Y1, x1 + kList_X2, y1 + kList_Y2, 1, EV_LIST);
  const int area = Add_Scrollable_Area_to_PS(x1 + kList_X1, y1 + kList_Y1, x1 + kList_X2,
                                             y1 + kList_Y2, 1, 0, 16, 16, Paint_Load_Object_List,
                                             nullptr, 1);
  // 14 entries per column, rounded up, plus one spare column: 30 entries give (30 + 13) / 14 = 3,
  // so four column widths and 15 pixels.
  Resize_Origin_of_Scrollable_Area_PS(
      area, ((n + 13) / 14 + 1) * Load_Object_List.column_width + 15, kList_Y2 - kList_Y1);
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
  Prepare_Button(b_reset, 1, "Standard");
  Prepare_Button(b_cancel, 1, "abbrechen");
  Prepare_Button(b_help, 1, "Hilfe");
  Prepare_Button(b_generate, 1,
                 "Lastkollektiv\nentsprechend der\naktuellen Einstellungen\nerzeugen");
  Pop_RFont(4096);
  pxFgc(BLACK_CI);
  pxText(x1 + 19, y1 + 260, "Grundeinstellungen", -1);
  pxText(x1 + 19, y1 + 275, "auf Standard setzen", -1);
  pxText(x1 + 43, y1 + 275, "Standard", -1);
  Push_RFont();
  pxLine(x1 + 17, y1 + 290, x1 + 178, y1 + 290);

  bool generate = false;
  // Holds the choices as they stood after the previous event, so that a refused one can be
  // compared with its predecessor.
  Choices before = c;
  for (bool open = true; open;) {
    const int code = Edit_Prop_Sheet();
    // The displacement is added to the corner on each pass, so that dragging works with the list's
    // place on the screen.
    const int sx = x1 + dx, sy = y1 + dy;
    switch (code) {
      case EV_RULE:
        // The dependent lists are switched only when the choice was not refused.
        if (!Refuse_Not_Allowed(type->combination_rules, c.rule, l.rule, &c.rule, before.rule,
                                type))
          Activity_(l, c);
        break;
      case EV_LIMIT:
        if (!Refuse_Not_Allowed(type->limit_states, c.limit, l.limit, &c.limit, before.limit,
                                type))
          Activity_(l, c);
        break;
      case EV_TYPE:
        if (!Refuse_Not_Allowed(type->combination_types, c.type, l.type, &c.type, before.type,
                                type))
          Activity_(l, c);
        break;
      case EV_LIST:
        if (M_LEFT)
          Drag_Load_Object_List(sx + kList_X1, sy + kList_Y1, sx + kList_X2, sy + kList_Y2);
        break;
      case EV_RESET:
        c.rule = Highest_Bit(collective->combination_rule[0]);
        // Limit state and type go back to the second stored values. Generating writes only the
        // first ones, so this standard survives it.
        c.limit = collective->limit_state[1] & 2 ? 1 : 0;
        c.type = collective->combination_type[1] & 4   ? 2
                 : collective->combination_type[1] & 2 ? 1
                                                       : 0;
        c.partial = 0;
        // Sets all four lists to 1, whatever the rule; Activity_ afterwards switches off those
        // that do not apply.
        for (int list : {l.rule, l.limit, l.type, l.partial}) {
          Change_Activity_PS(list, -1);
          Change_Activity_PS(list, 1);
        }
        Activity_(l, c);
        break;
      case EV_HELP: Helpview("XNCHW_UDEFLKOM"); break;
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

  // Turns the index back into a mask with a single bit: rule 3 becomes 8. Other bits set before
  // are lost.
  collective->combination_rule[0] = 1 << c.rule;
  collective->limit_state[0] = c.limit == 0 ? 1 : 2 * c.limit;
  // Indices 0, 1 and 2 become 1, 2 and 4, the reverse of the decoding above.
  collective->combination_type[0] = c.type == 0 ? 1 : 2 * c.type;
  collective->collective_class[0] = c.partial;
  // With no action offered the list is empty, and the bounds check makes variant[0] 0 instead of
  // reading past the vector.
  const bool has_leading = c.leading >= 0 && c.leading < static_cast<int>(offered.size());
  if (c.rule == 2 || c.rule == 3)
    collective->variant[0] = c.combination;
  else
    collective->variant[0] = has_leading ? offered[static_cast<std::size_t>(c.leading)] : 0;
  // Pointer and count are cleared before the collective is announced to the generator, so no freed
  // rows can be reached through it.
  std::free(collective->entries);
  collective->entries = nullptr;
  collective->entry_count = 0;
  Set_Generating_Collective(collective);
  int count = 0;
  Collective_Entry* rows =
      Generate_Collective_Rows(type, &count, collective->combination_rule[0],
                               collective->variant[0], collective->limit_state[0],
                               collective->combination_type[0], c.partial);
  // Withdrawn right after the call, so that later work does not refer to this collective.
  Set_Generating_Collective(nullptr);
  collective->entries = rows;
  // Keeps the count in step with the pointer: no rows means 0. The function still returns 1, as
  // the settings were changed.
  collective->entry_count = rows ? count : 0;
  return 1;
}

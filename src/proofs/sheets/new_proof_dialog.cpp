// The dialog "einen neuen Nachweis hinzufügen": the proof type from the list
// of types, the number and the name of the new proof.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/screen_helpers.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/model/proof_update.hpp"
#include "proofs/sheets/proof_pages.hpp"
#include "proofs/sheets/proof_tree.hpp"
#include "proofs/sheets/proof_type_chooser.hpp"

namespace {

// These codes are passed to the controls when they are added and come back from Edit_Prop_Sheet,
// which is how the loop tells the controls apart.
enum Dialog_Event : int { EV_LIST = 1, EV_NUMBER = 2, EV_NAME = 3, EV_COPY = 4, EV_OK = 11,
                          EV_BREAK = 12, EV_HELP = 13 };

constexpr int kDialog_W = 344, kDialog_H = 370;
// Width of the name field, and also the length to which a copied type name is padded or cut.
constexpr int kName_Chars = 30;

// While this is null every type is accepted.
int (*g_filter)(int) = nullptr;
Sheet_Centre g_centre;

// Shows the new proof in the tree and its page.
int Made_(Proof_Record* proof) {
  // A null proof means that Add_New_Proof made none; the 0 is passed on as the dialog's result.
  if (!proof) return 0;
  Show_Proof_Tree_Item(proof->tree_item);
  Show_Proof_Page(proof);
  return 1;
}

}  // namespace

// The filter stays in force for later calls until it is replaced; a null pointer lifts it.
void Set_New_Proof_Type_Filter(int (*filter)(int type_id)) { g_filter = filter; }
// The || binds tighter than the ?:, so a missing filter gives 1 and any nonzero answer of the
// filter is also turned into 1.
int Proof_Type_Filter_Accepts(int type_id) { return !g_filter || g_filter(type_id) ? 1 : 0; }

// Returns 1 once a proof has been added and shown, and 0 on a break, without an accepted type or
// when no proof was made.
int New_Proof_Dialog() {
  // The proposed number is one above the largest in use, so gaps are not filled: proofs 1, 4 and 7
  // lead to 8, an empty list to 1.
  int largest = 0;
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next)
    if (p->number > largest) largest = p->number;
  // On this path the type comes from Choose_Proof_Type and there is no sheet: the proof gets the
  // proposed number and a null name.
  if (Proof_Structure_Ok) {
    Proof_Type_Record* type = Choose_Proof_Type();
    if (!type) return 0;
    return Made_(Add_New_Proof(type, largest + 1, nullptr));
  }
  // The string list is filled from this vector in the same order, so a row's index is also the
  // index of its type here. The records still belong to Proof_Types.
  std::vector<Proof_Type_Record*> types;
  for (Proof_Type_Record* t = Proof_Types.first; t; t = t->next)
    if (Proof_Type_Filter_Accepts(t->id)) types.push_back(t);
  if (types.empty()) return 0;

  double number = largest + 1;
  char name[512];
  std::snprintf(name, sizeof name, "%*s", kName_Chars, "");
  int selection = 0;

  int x1 = 0, y1 = 0;
  g_centre.Corner(kDialog_W, kDialog_H, &x1, &y1);
  int x2 = x1 + kDialog_W - 1, y2 = y1 + kDialog_H - 1;
  // The frame check may change the corners, so the controls are placed from x1 to y2 only after
  // it.
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "einen neuen Nachweis hinzufügen"_cp, 12, 1);
  // The controls take sheet coordinates, but the type description is drawn directly and has to add
  // this displacement itself.
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Draw_Funny_Text_to_PS(x1 + 12, y1 + 40, "Zuordnung zum Nachweistyp", 1, 2);
  const int list = Add_Stringlist_to_PS(x1 + 12, y1 + 48, 1, EV_LIST, 33, 2, 6, &selection);
  for (const Proof_Type_Record* t : types)
    Fill_Stringlist_of_PS(list, Nearest_RGB_Color(t->list_colour[0], t->list_colour[1],
                                                  t->list_colour[2]),
                          Trim_Blanks(t->name));
  Draw_Funny_Text_to_PS(x1 + 12, y1 + 270, "Nummer und Bezeichung des neuen Nachweises", 1, 2);
  Add_Float_to_PS(x1 + 12, y1 + 278, 4, "%4.0f", 1, EV_NUMBER, &number);
  const int name_field = Add_Text_to_PS(x1 + 12, y1 + 302, kName_Chars, 1, EV_NAME, name);
  const int copy = Add_Copy_Button_to_PS(x1 + 300, y1 + 300, 1, EV_COPY);
  Set_Comment_to_Button_PS(copy, "Bezeichnung des\nNachweistyps als\nNachweisbezeichnung\nübernehmen"_cp);
  Add_Single_Button_to_PS(x1 + 12, y2 - 32, 1, EV_BREAK, nullptr, &PS_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + kDialog_W / 2 - 12, y2 - 32, 1, EV_HELP, 0, "XNCHW_NEWNCHW");
  Add_Single_Button_to_PS(x2 - 48, y2 - 32, 1, EV_OK, nullptr, &PS_OK_RASTER, 0);
  Activate_Prop_Sheet();
  // The description of the chosen type under the list.
  auto describe = [&] {
    // A selection outside the list falls back to the first accepted type, so a description is
    // drawn in each case.
    int index = 0;  // among the accepted types
    if (selection >= 0 && selection < static_cast<int>(types.size())) index = selection;
    Draw_Proof_Type_Info(x1 + 12 + dx, y1 + 156 + dy, x2 - 12 + dx, y1 + 258 + dy, index);
  };
  describe();

  bool ok = false;
  for (bool open = true; open;) {
    switch (Edit_Prop_Sheet()) {
      case EV_LIST:
        describe();
        break;
      case EV_COPY:
        if (selection >= 0 && selection < static_cast<int>(types.size())) {
          // The format both pads and cuts to 30 characters: a name of 12 gets 18 blanks behind it,
          // one of 40 loses its last 10.
          std::snprintf(name, sizeof name, "%-*.*s", kName_Chars, kName_Chars,
                        types[static_cast<std::size_t>(selection)]->name);
          Change_Activity_PS(name_field, -1);  // drawn again with the copied name
          Change_Activity_PS(name_field, 1);
        }
        break;
      case EV_OK:
        ok = true;
        open = false;
        break;
      case EV_BREAK:
        open = false;
        break;
      default:
        break;
    }
  }
  // The sheet is closed before the result is examined, so a break takes the same way out.
  g_centre.Close_Sheet(dx, dy);
  if (!ok || selection < 0 || selection >= static_cast<int>(types.size())) return 0;
  // The field edits a double; a fraction is rounded down, so 12.7 becomes proof 12.
  const int n = static_cast<int>(std::floor(number));
  return Made_(Add_New_Proof(types[static_cast<std::size_t>(selection)], n, name));
}

// The generation-rule page of the proof-management sheet: number, name, how
// many collectives the rule's settings yield, listing them and the
// generation sheet for the rule.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/screen_helpers.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "loads/editor/load_host.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_sheet_args.hpp"
#include "proofs/sheets/proof_pages.hpp"
#include "proofs/sheets/proof_tree.hpp"

namespace {

enum : int { EV_NUMBER = 43, EV_NAME = 44, EV_LIST = 45, EV_EDIT = 46 };

// As on the extremal-rule page, the controls write straight into number and name, so the instance
// has to outlive them.
struct Page {
  double number = 0;
  char name[31] = {};
  int e_number = 0, e_name = 0, e_list = 0, e_edit = 0;
  bool open = false;
};
Page g_page;

}  // namespace

// Returns 1 if the count exceeds the limit, so that the caller can mark the text, otherwise 0.
// With limit 1000, a count of 1500 gives "zu viele" and 1, while -1000 gives the text for more
// than 1000 and 0.
int Generation_Rule_Count_Text(int count, int limit, char* text, int size) {
  if (!text || size < 1) return 0;
  // Widened before the absolute value is taken, since the smallest int has no positive counterpart
  // in int. That value always exceeds the limit and leaves early, so -count below cannot overflow.
  const long long magnitude = std::llabs(static_cast<long long>(count));
  if (magnitude > limit) {
    std::snprintf(text, static_cast<std::size_t>(size), "zu viele Lastkollektive");
    return 1;
  }
  // 0 means that no collective results; -k more than k.
  if (count < 0) std::snprintf(text, static_cast<std::size_t>(size), "über %d Lastkollektive"_cp, -count);
  else std::snprintf(text, static_cast<std::size_t>(size), "%d Lastkollektive", count);
  return 0;
}

void Define_Generation_Rule_Page(int x, int y) {
  Page& p = g_page;
  p.e_number = Add_Float_to_PS(x + 10, y + 30, 4, "%3.0f", 0, EV_NUMBER, &p.number);
  p.e_name = Add_Text_to_PS(x + 68, y + 30, 30, 0, EV_NAME, p.name);
  // The two buttons start with a blank raster. They get their faces in Show_Generation_Rule_Page
  // from the picture drawn there.
  p.e_list = Add_Single_Button_to_PS(x + 67, y + 227, 0, EV_LIST, nullptr, &PS_BLANK_RASTER, 0);
  Reset_Button_Frame(p.e_list);
  p.e_edit = Add_Single_Button_to_PS(x + 237, y + 227, 0, EV_EDIT, nullptr, &PS_BLANK_RASTER, 0);
  Reset_Button_Frame(p.e_edit);
}

void Close_Generation_Rule_Page() {
  Page& p = g_page;
  for (int e : {p.e_number, p.e_name, p.e_list, p.e_edit}) Change_Activity_PS(e, 0);
  // Clears the area only if this page drew on it; the other pages call this function whether or
  // not it was showing.
  if (p.open) Clear_Proof_Page();
  p.open = false;
  Current_Generation_Rule = nullptr;
}

void Show_Generation_Rule_Page(Generation_Rule_Record* rule) {
  if (!rule) return;
  Close_Proof_Page();
  Close_Extremal_Rule_Page();
  Close_Collective_Page();
  Page& p = g_page;
  p.number = rule->number;
  std::snprintf(p.name, sizeof p.name, "%s", rule->name);
  if (Proof_Sheet_Is_Open()) {
    p.open = true;
    Clear_Proof_Page();
    int x1, y1, x2, y2;
    Proof_Page_Area(&x1, &y1, &x2, &y2);
    // The picture has to be on the screen before Face_From_Picture is called for the two buttons
    // that lie on it, and after the page was cleared.
    pxDrawTransparentDIB("nchwrule.bmp", x1 + 20, y1 + 200, x1 + 319, y1 + 279, 0, 0, -1, -1, -1);
    Face_From_Picture(p.e_list, "Lastkollektive\nauflisten");
    Face_From_Picture(p.e_edit, "Generierungsvorschrift\nbearbeiten");
    Page_Text(10, 20, "Lastkollektiv-Generierungsvorschrift  (Nr und Bez.)", 0x1000, BLACK_CI);
    Page_Text(11, 20, "Lastkollektiv-Generierungsvorschrift", 0x1000, BLACK_CI);
    Page_Text(10, 72, "für den Nachweis:"_cp, 0x1000, BLACK_CI);
    Page_Line(8, 78, 332, 78, BLACK_CI);
    if (rule->proof) Page_Bold_Text(120, 72, Trim_Blanks(rule->proof->name), 0x1000, BLACK_CI);
    Page_Text(10, 110, "Entsprechend der aktuellen optionalen", 0x1000, BLACK_CI);
    Page_Text(10, 126, "Einstellungen der Generierungsvorschrift", 0x1000, BLACK_CI);
    Page_Text(10, 142, "ergeben sich", 0x1000, BLACK_CI);
    char text[64];
    // A return of 1 puts the text in white on a red box; otherwise it appears in black at nearly
    // the same place.
    if (Generation_Rule_Count_Text(rule->collectives_yielded, Proof_Module.generation_limit, text,
                                   sizeof text)) {
      Page_Box(96, 129, 260, 147, Nearest_RGB_Color(255, 0, 0));
      Page_Bold_Text(102, 142, text, 0x1000, WHITE_CI);
    } else {
      Page_Bold_Text(100, 142, text, 0x1000, BLACK_CI);
    }
  }
  for (int e : {p.e_number, p.e_name, p.e_list, p.e_edit}) Change_Activity_PS(e, 1);
  Current_Generation_Rule = rule;
  Remember_Proof_Selection(rule->proof ? rule->proof->number : -1, -1, -1, rule->number);
  Set_Proof_Delete_Allowed((Proof_Sheet_Option_Bits() & kProof_Sheet_Generate) != 0);
}

// Events without a current rule are dropped. A changed number or name is stored and the page shown
// again; the two buttons leave the rule's number and name alone here.
void Generation_Rule_Page_Event(int event) {
  Generation_Rule_Record* g = Current_Generation_Rule;
  if (!g) return;
  Page& p = g_page;
  Proof_Record* proof = g->proof;
  switch (event) {
    case EV_NUMBER:
    case EV_NAME:
      // Number and name differ only in how the value is taken over; the tree work below serves
      // both. An unchanged value returns here, so leaving a field does not rebuild the tree.
      if (event == EV_NUMBER) {
        const int n = static_cast<int>(std::trunc(p.number));
        if (n == g->number) return;
        g->number = n;
      } else {
        if (std::strcmp(p.name, g->name) == 0) return;
        Replace_Apostrophes(p.name);
        static_assert(sizeof g->name == sizeof p.name, "the field holds every name");
        Copy_Cut_String(g->name, p.name, sizeof g->name);
      }
      Clear_Proof_Tree(0);
      // Only a new number can change the order of the rules. The sort runs between clearing and
      // rebuilding the tree.
      if (proof && event == EV_NUMBER) Sort_Generation_Rules_By_Number(proof);
      Remember_Proof_Selection(proof ? proof->number : -1, -1, -1, g->number);
      Rebuild_Proof_Tree();
      Show_Proof_Tree_Item(g->tree_item);
      Show_Generation_Rule_Page(g);
      break;
    case EV_LIST:
      // The rule is loaded before its factors, the same order the generation sheet uses. The run
      // fills Generation_Proof, which the overview shows; the rule's own proof gets no
      // collectives, and the work proof is prepared anew afterwards.
      Load_Generation_Rule(g);
      Load_Generation_Factors(g);
      Do_Generate_Lkoms();
      if (Get_Proof_Sheet_Dialogs().collective_overview)
        Get_Proof_Sheet_Dialogs().collective_overview(&Generation_Proof);
      Prepare_Generation_Proof();
      break;
    case EV_EDIT:
      // The dialogs are optional hooks; without one the button does nothing.
      if (Get_Proof_Sheet_Dialogs().generate_lkoms_sheet) Get_Proof_Sheet_Dialogs().generate_lkoms_sheet(g);
      break;
    default: break;
  }
}

// Deleting and renumbering load objects from the editor sheet.

#include "loads/editor/load_delete.hpp"

#include <cstdio>
#include <initializer_list>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/graphics.h"
#include "host/messages.h"
#include "host/sheets.h"
#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_tree.hpp"

namespace {

// Folder chains deeper than this are taken as damaged.
constexpr int kMax_Folder_Depth = 200;

// A null title and MESSAGE_SYMBOL_NONE leave the title and symbol out. Init_Message has to come
// first, because the title, symbol and lines are added to the message it starts.
int Ask(const char* title, int symbol, std::initializer_list<const char*> lines) {
  Init_Message();
  if (title) Set_Message_Title(title);
  if (symbol != MESSAGE_SYMBOL_NONE) Set_Message_Symbol(symbol, 1, 0, 0);
  for (const char* line : lines) Fill_Message(line);
  return Answer_is_Yes(0) ? 1 : 0;
}

// Has to be called while the record still exists, since it reads its links. The successor is
// preferred, the last record gives its predecessor, and a single record gives null.
template <class Record>
Record* Neighbour(Record* r) {
  return r->next ? r->next : r->prev;
}

// The sheet that names the load pictures of the load case.
int Picture_Warning_Sheet(int pictures) {
  int x1 = NPIXEL_X / 2 - 140, y1 = NPIXEL_Y / 2 - 95;
  int x2 = x1 + 280, y2 = y1 + 190;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Warnung", 10, 1);
  Activate_Prop_Sheet();
  pxDrawTransparentDIB("del_lpic.bmp", x1 + 12, y1 + 36, x1 + 75, y1 + 99, 0, 0, 255, 255, 0);
  char count[40];
  if (pictures == 1)
    std::snprintf(count, sizeof count, "ist noch ein Lastbild");
  else
    std::snprintf(count, sizeof count, "sind %d Lastbilder", pictures);
  Draw_Funny_Text_to_PS(x1 + 90, y1 + 50, "Dem Lastfall", 1, 2);
  Draw_Funny_Text_to_PS(x1 + 90, y1 + 64, count, 1, 2);
  Draw_Funny_Text_to_PS(x1 + 90, y1 + 78, "zugeordnet!", 1, 2);
  Draw_Funny_Text_to_PS(x1 + 90, y1 + 100, "Beim Löschen eines Lastfalles"_cp, 0, 2);
  Draw_Funny_Text_to_PS(x1 + 90, y1 + 114, "werden die Lastbilder auto-", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 90, y1 + 128, "matisch mit gelöscht!"_cp, 0, 2);
  Add_Single_Button_to_PS(x1 + 14, y2 - 33, 1, 2, nullptr, &PS_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x2 - 90, y2 - 33, 1, 1, "entfernen", nullptr, 0);
  Set_Windows_Break_Button(2);
  int ev;
  // 1 comes from the button that deletes, 2 from the break button and the window's own; the loop
  // ignores other events.
  do ev = Edit_Prop_Sheet();
  while (ev != 1 && ev != 2);
  Undefine_Prop_Sheet();
  return ev == 1 ? 1 : 0;
}

// Without a tree there is nothing to rebuild.
void Rebuild_Tree() {
  if (Load_Model_Tree()) Rebuild_Load_Model_Tree(nullptr);
}

// Shows the object's item and opens its page; false when it has no item.
template <class Record>
bool Open(Record* r, void (*show)(Record*)) {
  // Null is accepted so that callers can try several candidates in a row. The tree item is the one
  // from the latest rebuild, so the tree has to be rebuilt before this is called.
  if (!r || !r->tree_item || !show) return false;
  showTreeViewElement(Load_Model_Tree(), static_cast<TreeView_Element*>(r->tree_item), 1);
  show(r);
  return true;
}

// The chain stops at the first page that opens, so the order is the priority. The owner comes
// last: its action page appears when a deleted folder or load case leaves no neighbour that can be
// shown. If nothing opens, the start page is shown.
void Open_Following_Page(Action_Record* action, Load_Case_Folder_Record* folder,
                         Load_Case_Record* load_case, Imperfection_Record* imperfection,
                         Action_Record* owner) {
  const Load_Model_Page_Calls& p = Get_Load_Model_Page_Calls();
  if (Open(action, p.show_action) || Open(folder, p.show_folder) ||
      Open(load_case, p.show_load_case) || Open(imperfection, p.show_imperfection) ||
      Open(owner, p.show_action))
    return;
  if (p.show_start_info_page) p.show_start_info_page();
}

// The load cases of the action outlive it. They lose action and folder first, so that emptying the
// folders afterwards does not reach them.
void Delete_Action_With_Folders(Action_Record* a) {
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    if (c->action == a) c->action = nullptr, c->folder = nullptr;
  // The search starts again at the head after each deletion. Emptying one folder can remove
  // others, and a next pointer saved before could name one of them.
  for (;;) {
    Load_Case_Folder_Record* f = Load_Model.folders.head;
    while (f && f->action != a) f = f->next;
    if (!f) break;
    // Its subfolders go with it; they may belong to the action too.
    Delete_Folder_Contents(f);
    Delete_Folder(f);
  }
  Delete_Action(a);
}

// Goes depth first. With the counter at 5, a folder with one load case of its own and a subfolder
// holding two gives 5 and 6 to the subfolder, 7 to its own, and leaves the counter at 8.
void Number_Subtree(Load_Case_Folder_Record* folder, int* counter, int depth) {
  // Ends the recursion even if parent links form a circle; the g != folder test below catches only
  // a folder that is its own parent.
  if (depth > kMax_Folder_Depth) return;
  for (Load_Case_Folder_Record* g = Load_Model.folders.head; g; g = g->next)
    if (g->parent == folder && g != folder) Number_Subtree(g, counter, depth + 1);
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    if (c->folder == folder) c->number = (*counter)++;
}

// Both texts are derived from the number, so they have to be made again after every renumbering.
// The label takes at most 26 characters of the name.
template <class Record>
void Make_Label(Record* r) {
  // The text holds four characters, the numbers the editor takes; a
  // renumbering past 9999 shows "****" rather than a cut number.
  if (std::snprintf(r->number_text, sizeof r->number_text, "%3d", r->number) >=
      static_cast<int>(sizeof r->number_text))
    std::snprintf(r->number_text, sizeof r->number_text, "****");
  std::snprintf(r->label, sizeof r->label, "%d: %.*s", r->number, 26, Trim_Blanks(r->name));
}

}  // namespace

// Without a picture callback the count is not consulted, so the question warns in general terms.
// With one, a load case without pictures gets a plain question and one with pictures the sheet
// that names their number. No current load case counts as no pictures.
int Confirm_Load_Case_Deletion() {
  Load_Case_Record* c = Load_Model.current_load_case;
  if (!Load_Model.picture_callback)
    return Ask("Warnung", MESSAGE_SYMBOL_WARNING,
               {"aktuellen Lastfall löschen?"_cp, "", "Wenn diesem Lastfall bereits",
                "Lastbilder zugeordnet sind,", "werden diese automatisch",
                "mitgelöscht!"_cp});
  int pictures = c ? c->picture_count : 0;
  if (pictures <= 0)
    return Ask("Nachfrage", MESSAGE_SYMBOL_NONE, {"aktuellen Lastfall löschen?"_cp});
  return Picture_Warning_Sheet(pictures);
}

// Every branch that has a question returns on a refusal before anything is changed. After that the
// order is the same: clear the tree, choose the neighbour, delete; then the shared end sets the
// current objects, rebuilds the tree and opens a page.
void Delete_Current_Object() {
  Action_Record* next_action = nullptr;
  Load_Case_Folder_Record* next_folder = nullptr;
  Load_Case_Record* next_case = nullptr;
  Imperfection_Record* next_imperfection = nullptr;
  Action_Record* owner = nullptr;  // the action of a deleted folder or load case
  const Load_Editor_Calls& calls = Get_Load_Editor_Calls();

  if (Action_Record* a = Load_Model.current_action) {
    if (!Ask(nullptr, MESSAGE_SYMBOL_NONE, {"aktuelle Einwirkung löschen?"_cp})) return;
    // The tree goes first, because its items point to the records about to be deleted.
    Clear_Load_Model_Tree(0);
    next_action = Neighbour(a);
    Delete_Action_With_Folders(a);
  } else if (Load_Case_Folder_Record* f = Load_Model.current_folder) {
    if (!Ask(nullptr, MESSAGE_SYMBOL_WARNING,
             {"aktuellen Lastfallordner inklusive", "aller hierzu gehörenden Unterordner"_cp,
              "und Lastfälle löschen?"_cp}))
      return;
    Clear_Load_Model_Tree(0);
    // Read now, because the folder no longer exists when the page that follows is chosen.
    owner = f->action;
    Delete_Folder_Contents(f);
    // Taken after the contents went: a subfolder may have been the successor.
    next_folder = Neighbour(f);
    Delete_Folder(f);
    if (calls.hide_pages) calls.hide_pages();
  } else if (Load_Case_Record* c = Load_Model.current_load_case) {
    if (!Confirm_Load_Case_Deletion()) return;
    Clear_Load_Model_Tree(0);
    owner = c->action;
    next_case = Neighbour(c);
    Delete_Load_Case(c);
  } else if (Imperfection_Record* m = Load_Model.current_imperfection) {
    if (!Ask(nullptr, MESSAGE_SYMBOL_NONE, {"aktuelle Imperfektion löschen?"_cp})) return;
    Clear_Load_Model_Tree(0);
    next_imperfection = Neighbour(m);
    Delete_Imperfection(m);
  } else if (Unassigned_Node_Selected()) {
    Clear_Load_Model_Tree(0);
    for (Load_Case_Record* c = Load_Model.load_cases.head; c;) {
      // Fetched before the deletion, since c must not be read after it.
      Load_Case_Record* next = c->next;
      if (!c->action) Delete_Load_Case(c);
      c = next;
    }
    Rebuild_Tree();
    Clear_Unassigned_Node_Selection();
    if (const auto show = Get_Load_Model_Page_Calls().show_start_info_page) show();
    return;
  } else {
    return;
  }
  // The old current object has been deleted, so it is replaced before the tree and the pages can
  // use it. At most one of the four pointers is set, because a single branch has run.
  Set_Current_Load_Objects(next_action, next_folder, next_case, next_imperfection);
  Rebuild_Tree();
  Open_Following_Page(next_action, next_folder, next_case, next_imperfection, owner);
}

// Starts the recursion at depth 0 and does nothing if either pointer is null. It writes the
// numbers but not the labels, which the caller has to make.
void Number_Folder_Load_Cases(Load_Case_Folder_Record* folder, int* counter) {
  if (folder && counter) Number_Subtree(folder, counter, 0);
}

// Load cases are numbered action by action: first through the top folders, then those directly
// under the action, and last those without any action. One action with two load cases in a folder
// and one beside it, plus one unassigned load case, gives 1 and 2, then 3, then 4.
void Renumber_Load_Objects(int actions, int load_cases, int imperfections) {
  if (actions) {
    int n = 1;
    for (Action_Record* a = Load_Model.actions.head; a; a = a->next) a->number = n++;
  }
  if (load_cases) {
    int n = 1;
    for (Action_Record* a = Load_Model.actions.head; a; a = a->next) {
      for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next)
        if (f->action == a && !f->parent) Number_Folder_Load_Cases(f, &n);
      for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
        if (c->action == a && !c->folder) c->number = n++;
    }
    for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
      if (!c->action) c->number = n++;
    // Labels contain the number, so they are made only after all load cases have their final one.
    for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) Make_Label(c);
  }
  if (imperfections) {
    int n = 1;
    for (Imperfection_Record* m = Load_Model.imperfections.head; m; m = m->next) {
      m->number = n++;
      Make_Label(m);
    }
  }
  // Check_Numbering compares numbers with list positions, so the list has to be in number order
  // for a new numbering to pass it.
  Sort_Load_Cases_By_Number();
}

// The centre is static, so the sheet opens again where it was left. Nothing is renumbered unless
// event 1 ends the loop.
void Renumber_Sheet() {
  static int cx = -1, cy = -1;
  if (cx < 0) cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  int x1 = cx - 170, y1 = cy - 105, x2 = x1 + 340, y2 = y1 + 210;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Objekte neu durchnumerieren", 10, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  static const char* const kLines[] = {
      "Bei Bestätigung des Eigenschaftsblattes werden"_cp,
      "die unten ausgewählten Objekttypen in der"_cp,
      "Reihenfolge ihres Auftretens im Baumfenster",
      "mit '1' beginnend neu durchnumeriert.",
  };
  for (int i = 0; i < 4; ++i) Draw_Funny_Text_to_PS(x1 + 14, y1 + 44 + 14 * i, kLines[i], 0, 2);
  // A kind without objects starts unticked, and its box is inactive. The boxes hold pointers into
  // this array, so it has to exist until the sheet is undefined.
  int tick[3] = {Load_Model.actions.count > 0, Load_Model.load_cases.count > 0,
                 Load_Model.imperfections.count > 0};
  static const char* const kBoxes[] = {"Einwirkungen", "Lastfälle"_cp, "Imperfektionen"};
  for (int i = 0; i < 3; ++i) {
    int box = Add_Logical_Button_to_PS(x1 + 24, y1 + 108 + 20 * i, tick[i] ? 1 : -1, 20 + i,
                                       &tick[i]);
    Add_Aligned_Connected_Text_to_Button_of_PS(box, x1 + 44, y1 + 119 + 20 * i, kBoxes[i], 0x1000,
                                               0, BLACK_CI, Nearest_Color_Index(140, 140, 140), 0);
  }
  Add_Single_Button_to_PS(x1 + 14, y2 - 33, 1, 2, nullptr, &PS_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 150, y2 - 33, 1, 3, 0, "XEINW_RENUMBER");
  Add_Single_Button_to_PS(x2 - 49, y2 - 33, 1, 1, nullptr, &PS_OK_RASTER, 0);
  Set_Windows_Break_Button(2);
  Set_ShortKeyOK_Returnvalue(1);
  Activate_Prop_Sheet();
  int ev;
  do ev = Edit_Prop_Sheet();
  while (ev != 1 && ev != 2);
  cx = (x1 + x2) / 2 + dx, cy = (y1 + y2) / 2 + dy;
  Undefine_Prop_Sheet();
  if (ev != 1) return;
  Renumber_Load_Objects(tick[0], tick[1], tick[2]);
  // The numbers are already changed here; without a tree there is simply no display to bring up to
  // date.
  if (!Load_Model_Tree()) return;
  Action_Record* a = Load_Model.current_action;
  Load_Case_Record* c = Load_Model.current_load_case;
  Imperfection_Record* m = Load_Model.current_imperfection;
  Rebuild_Tree();
  const Load_Model_Page_Calls& p = Get_Load_Model_Page_Calls();
  // Open returns false for null, so the chain falls through to the object that was current, and
  // its page then shows the new number.
  if (!Open(a, p.show_action) && !Open(c, p.show_load_case)) Open(m, p.show_imperfection);
}

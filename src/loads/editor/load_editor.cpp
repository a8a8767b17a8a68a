// The editor sheet of the load model: opening, the bar of buttons and their
// activity, new objects, the event loop and the end; the two information
// pages, the display options and the plain page that stands in for the
// object pages until they install themselves.

#include "loads/editor/load_editor.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/user_comment_dialog.hpp"
#include "host/graphics.h"
#include "host/help.h"
#include "host/input.h"
#include "host/messages.h"
#include "host/sheets.h"
#include "host/treeview.h"
#include "loads/editor/load_checks.hpp"
#include "loads/editor/load_host.hpp"
#include "loads/editor/load_model_pictures.hpp"
#include "loads/editor/load_tree.hpp"
#include "loads/model/load_proof_hooks.hpp"

namespace {

// Sizes and positions in pixels; the positions count from the top left corner of the sheet.
constexpr int kSheet_W = 630, kSheet_H = 530;
constexpr int kBar_Top = 26;     // below the title bar
constexpr int kTree_Top = 64;
constexpr int kPage_Left = 262;
constexpr int kHint_Top = 446;   // the hint on existing proofs below the page

// The whole state of the editor sheet. There is a single instance, so one sheet can be open at a
// time. The centre and the last choices live on after closing, while flags, lists and protected
// keys are set anew at every opening.
struct Editor {
  bool open = false;
  int flags = 0;
  // By kind: 0 action, 1 load case, 2 imperfection. -1 means that no object of the kind is
  // protected.
  int protected_keys[3] = {-1, -1, -1};
  // Concerns the object on the current page: while it is not 0, the delete button is inactive and
  // the Delete key does nothing.
  int protection = 0;
  // The values offered: 0 display codes, 1 load case kinds, 2 folder kinds.
  std::vector<int> lists[3];
  Load_Editor_Choices choices;
  int cx = 0, cy = 0;          // the sheet's centre, kept between calls
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int dx = 0, dy = 0;
  // The index is the event number, which reaches 18, hence 19 entries. 0 means that no button was
  // drawn for the event.
  int buttons[19] = {};        // element handles by event
  TreeView_Params params{};
  // The tree colours found at opening, put back by Close_Sheet.
  TreeView_Colours saved{};
  Load_Editor_Calls calls{};
  bool own_pages = false;      // the plain page stands in
  int options_cx = -1, options_cy = -1;
};
Editor g_ed;

// Used when the caller passes no arguments. Close_Sheet reports the selected keys only to a
// caller's own structure, so these defaults stay as they are.
Load_Model_Sheet_Args g_default_args = kDefault_Sheet_Args;

// The list index is not checked here; callers pass 0 to 2.
bool Offered(int list, int value) {
  const auto& v = g_ed.lists[list];
  return std::find(v.begin(), v.end(), value) != v.end();
}

// Takes the largest number plus one and does not fill gaps: 1, 2 and 7 give 8. The search starts
// from 0, so without any higher number the result is 1.
int Max_Number_Plus_One_Actions() {
  int n = 0;
  for (Action_Record* a = Load_Model.actions.head; a; a = a->next) n = std::max(n, a->number);
  return n + 1;
}
int Max_Number_Plus_One_Cases() {
  int n = 0;
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) n = std::max(n, c->number);
  return n + 1;
}
int Max_Number_Plus_One_Imperfections() {
  int n = 0;
  for (Imperfection_Record* m = Load_Model.imperfections.head; m; m = m->next)
    n = std::max(n, m->number);
  return n + 1;
}

// number_text and label repeat number and name, so they have to be made again when either changes.
// The label takes at most 26 characters of the name.
template <class Record>
void Make_Label(Record* r) {
  std::snprintf(r->number_text, sizeof r->number_text, "%3d", r->number);
  std::snprintf(r->label, sizeof r->label, "%d: %.*s", r->number, 26, Trim_Blanks(r->name));
}

// The page area in screen coordinates.
void Page_Rect(int* x1, int* y1, int* x2, int* y2) {
  *x1 = g_ed.x1 + kPage_Left + g_ed.dx;
  *y1 = g_ed.y1 + kTree_Top + g_ed.dy;
  *x2 = g_ed.x2 - 10 + g_ed.dx;
  *y2 = g_ed.y1 + kHint_Top - 8 + g_ed.dy;
}

void Clear_Page() {
  // The rectangle comes from the sheet's corners, so painting it without an open sheet would hit
  // whatever else is on the screen.
  if (!g_ed.open) return;
  int x1, y1, x2, y2;
  Page_Rect(&x1, &y1, &x2, &y2);
  // The value returned here is handed back to pxBuff at the end, so the caller finds the setting
  // it had.
  int held = pxBuff(-1);
  pxFgc(MENUE_CI);
  pxRect(x1, y1, x2, y2);
  Draw_Funny_Area_to_PS(1, x1, y1, x2, y2, 0);
  pxBuff(held);
}

// Rows are 16 apart, so row 2 lies 56 below the top of the page. The view is narrowed to the page
// for the text, so that a long label does not run over the frame, and set back afterwards.
void Page_Text(int row, const char* text, int font = 0x1000) {
  int x1, y1, x2, y2;
  Page_Rect(&x1, &y1, &x2, &y2);
  int held = pxBuff(-1);
  Pop_RFont(font);
  pxFgc(BLACK_CI);
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  pxText(x1 + 14, y1 + 24 + 16 * row, text, static_cast<int>(std::strlen(text)));
  pxView(vx1, vy1, vx2, vy2);
  Push_RFont();
  pxBuff(held);
}

// The test for key >= 0 keeps a key of -1 from matching the -1 that stands for no protection.
int Protected(int kind, int key) { return key >= 0 && g_ed.protected_keys[kind] == key; }

// The plain page of an object: its kind and label.
void Plain_Page(const char* kind, const std::string& label) {
  Clear_Page();
  Page_Text(0, kind, 0x1004);
  Page_Text(2, label.c_str());
}

std::string Label_Of(int number, const char* name) {
  return std::to_string(number) + ": " + Trim_Blanks(name);
}

// Shows the steps the four plain pages share: make the object the only current one, set the three
// selected keys, work out the protection from the flag and the protected key, then draw. The
// selected keys matter beyond the page, since Close_Sheet hands them to the caller.
void Plain_Action(Action_Record* a) {
  Set_Current_Load_Objects(a, nullptr, nullptr, nullptr);
  Set_Selected_Action_Key(a->key);
  Set_Selected_Load_Case_Key(-1);
  Set_Selected_Imperfection_Key(-1);
  g_ed.protection = (g_ed.flags & kEditor_Fixed_Actions) || Protected(0, a->key);
  Plain_Page("Einwirkung", Label_Of(a->number, a->name));
}

// There is no selected key for a folder, so only its action is recorded, or -1 without one.
// Protection can come only from the flag, as protected keys do not cover folders.
void Plain_Folder(Load_Case_Folder_Record* f) {
  Set_Current_Load_Objects(nullptr, f, nullptr, nullptr);
  Set_Selected_Action_Key(f->action ? f->action->key : -1);
  Set_Selected_Load_Case_Key(-1);
  Set_Selected_Imperfection_Key(-1);
  g_ed.protection = (g_ed.flags & kEditor_Fixed_Folders) != 0;
  Plain_Page("Lastfallordner"_cp, Trim_Blanks(f->name));
}

// The action of the load case is recorded by key as well, although the load case alone is the
// current object.
void Plain_Load_Case(Load_Case_Record* c) {
  Set_Current_Load_Objects(nullptr, nullptr, c, nullptr);
  Set_Selected_Action_Key(c->action ? c->action->key : -1);
  Set_Selected_Load_Case_Key(c->key);
  Set_Selected_Imperfection_Key(-1);
  g_ed.protection = (g_ed.flags & kEditor_Fixed_Load_Cases) || Protected(1, c->key);
  Plain_Page("Lastfall"_cp, Label_Of(c->number, c->name));
}

// An imperfection belongs to no action, so the other two keys are cleared.
void Plain_Imperfection(Imperfection_Record* m) {
  Set_Current_Load_Objects(nullptr, nullptr, nullptr, m);
  Set_Selected_Action_Key(-1);
  Set_Selected_Load_Case_Key(-1);
  Set_Selected_Imperfection_Key(m->key);
  g_ed.protection = (g_ed.flags & kEditor_Fixed_Imperfections) || Protected(2, m->key);
  Plain_Page("Imperfektion"_cp, Label_Of(m->number, m->name));
}

// Fills the page calls the object pages left empty.
void Complete_Page_Calls() {
  // Works on a copy and leaves calls that are already set alone. It has to run before the first
  // page opens, because Open_Item_Page calls through these pointers without testing them.
  Load_Model_Page_Calls p = Get_Load_Model_Page_Calls();
  if (!p.show_action) p.show_action = &Plain_Action;
  if (!p.show_folder) p.show_folder = &Plain_Folder;
  if (!p.show_load_case) p.show_load_case = &Plain_Load_Case;
  if (!p.show_imperfection) p.show_imperfection = &Plain_Imperfection;
  if (!p.show_no_action_folder_info) p.show_no_action_folder_info = &Show_No_Action_Folder_Info;
  if (!p.show_start_info_page) p.show_start_info_page = &Show_Start_Info_Page;
  Set_Load_Model_Page_Calls(p);
}

// Opens the page of the item's object; false for an item without object.
bool Open_Item_Page(const TreeView_Item* it) {
  if (!it || !it->user) return false;
  const Load_Model_Page_Calls& p = Get_Load_Model_Page_Calls();
  // The image decides to which type the user pointer is cast, so whoever builds the tree has to
  // give each object the image of its type.
  switch (it->image) {
    case kTree_Image_Action: p.show_action(static_cast<Action_Record*>(it->user)); return true;
    case kTree_Image_Folder:
      p.show_folder(static_cast<Load_Case_Folder_Record*>(it->user));
      return true;
    case kTree_Image_Load_Case:
    case kTree_Image_Unassigned_Case:
    case kTree_Image_New_Load_Case:
      p.show_load_case(static_cast<Load_Case_Record*>(it->user));
      return true;
    case kTree_Image_Imperfection:
      p.show_imperfection(static_cast<Imperfection_Record*>(it->user));
      return true;
    default: return false;
  }
}

void Open_Selected_Page() {
  // Starts out zeroed, so that sel.item can be tested below even if no selection was delivered.
  TreeView_Selection sel{};
  if (getTreeViewSelection(Load_Model_Tree(), &sel) && Open_Item_Page(sel.item)) return;
  // The node of the unassigned load cases has no case in Open_Item_Page, so it is recognised here
  // by its image.
  if (sel.item && sel.item->image == kTree_Image_Unassigned_Node) Show_No_Action_Folder_Info();
  else Show_Start_Info_Page();
}

// Button bar ------------------------------------------------------------------------

struct Bar_Button {
  // Serves three purposes: the value Edit_Prop_Sheet returns, the index into g_ed.buttons and the
  // number of the button's picture.
  int event;
  int x;  // from the sheet's left edge
  const char* tip;
};

// Runs from left to right. The import button comes last, at the end that is left off when no
// import callback is set.
const Bar_Button kBar[] = {
    {1, 14, "speichern und laden"},
    {2, 50, "eine neue\nEinwirkung\nhinzufügen"_cp},
    {7, 86, "einen neuen\nLastfallordner\nhinzufügen"_cp},
    {3, 122, "einen neuen\nLastfall\nhinzufügen"_cp},
    {4, 158, "eine neue\nImperfektion\nhinzufügen"_cp},
    {18, 205, "benutzerdefinierte\nAnmerkungen"},
    {5, 241, "Objekt löschen"_cp},
    {17, 288, "Darstellungseigenschaften\nder Einwirkungsattribute"},
    {8, 324, "aktuelle\nLastfalleigenschaften\nim Überblick"_cp},
    {6, 360, "Objekte neu\ndurchnumerieren"},
    {14, 396, "Bezeichnungen der\nalternativen\nLastfallgruppen\nbearbeiten"},
    {9, 432, "Zustand überprüfen"_cp},
    {10, 479, "Bearbeitung\nabbrechen"},
    {11, 515, "Hilfe"},
    {12, 551, "Bearbeitung\nbeenden"},
    {13, 588, "Lastfälle importieren"_cp},
};

// State is 1 for active and -1 for inactive. It acts only on a real change, since it is called
// before every wait for an event. A handle of 0 marks a button that was not drawn.
void Set_Activity(int event, int state) {
  if (g_ed.buttons[event] > 0 && ActivState_of_Button_PS(g_ed.buttons[event]) != (state == 1))
    Change_Activity_PS(g_ed.buttons[event], state);
}

// The switches are ordered action, folder, load case, imperfection, and Edit_Annotation reads them
// the same way.
int Notes_On_For_Current() {
  const int* n = Get_Notes_Switches();
  if (Load_Model.current_action) return n[0];
  if (Load_Model.current_folder) return n[1];
  if (Load_Model.current_load_case) return n[2];
  if (Load_Model.current_imperfection) return n[3];
  return 0;
}

// Runs before each wait for an event, because any event may have changed the current object, its
// protection or the counts.
void Update_Activities() {
  int f = g_ed.flags;
  bool placed = Load_Model.current_action || Load_Model.current_load_case ||
                Load_Model.current_folder;
  // Fixed load cases win over everything. If a load case needs a place, the button is active only
  // while an action, folder or load case is current; otherwise a new one may stay unassigned.
  int add_case = (f & kEditor_Fixed_Load_Cases) ? -1
                 : (f & kEditor_Load_Case_Needs_Place) ? (placed ? 1 : -1)
                                                       : 1;
  Set_Activity(3, add_case);
  Set_Activity(7, (f & kEditor_Fixed_Folders) ? -1 : 1);
  Set_Activity(5, g_ed.protection ? -1 : 1);
  Set_Activity(8, Load_Model.load_cases.count > 0 ? 1 : -1);
  Set_Activity(9, Load_Model.load_cases.count > 0 ? 1 : -1);
  Set_Activity(6, Load_Model.actions.count + Load_Model.load_cases.count +
                          Load_Model.imperfections.count > 0 ? 1 : -1);
  Set_Activity(18, Notes_On_For_Current() ? 1 : -1);
}

// Sets the first state of the buttons. Update_Activities adjusts 3, 5, 6, 7, 8, 9 and 18 later;
// the others, among them 1, 2, 4 and 17, keep the state they get here until the sheet closes.
void Draw_Bar() {
  bool import = Get_Load_Case_Import_Callback() != nullptr;
  int bx1 = g_ed.x1 + 10 + g_ed.dx, by1 = g_ed.y1 + kBar_Top + g_ed.dy;
  // The import button sits at x 588, so without it the bar ends at 585.
  int bx2 = import ? g_ed.x2 - 10 + g_ed.dx : g_ed.x1 + 585 + g_ed.dx;
  pxDrawTransparentDIB("Einwbuts.bmp", bx1, by1, bx2, by1 + 31, 0, 0, -1, -1, -1);
  int f = g_ed.flags;
  for (const Bar_Button& b : kBar) {
    if (b.event == 13 && !import) continue;
    int active = 1;
    if (b.event == 1) active = (f & kEditor_No_Saved_Structures) ? -1 : 1;
    if (b.event == 2) active = (f & kEditor_Fixed_Actions) ? -1 : 1;
    if (b.event == 7) active = (f & kEditor_Fixed_Folders) ? -1 : 1;
    if (b.event == 3) active = (f & kEditor_Fixed_Load_Cases) ? -1 : 1;
    // Either reason is enough to switch the button off: fixed imperfections, or imperfection flags
    // of 0.
    if (b.event == 4)
      active = (f & kEditor_Fixed_Imperfections) || !Get_Imperfection_Flags() ? -1 : 1;
    if (b.event == 18) active = -1;
    // With fewer than two display codes there is nothing to choose.
    if (b.event == 17) active = g_ed.lists[0].size() > 1 ? 1 : -1;
    int h = Add_Single_Button_to_PS(g_ed.x1 + b.x, g_ed.y1 + kBar_Top + 2, active, b.event,
                                    nullptr, Load_Editor_Button_Picture(b.event), 0);
    Set_Comment_to_Button_PS(h, b.tip);
    g_ed.buttons[b.event] = h;
  }
}

void Draw_Proof_Hint() {
  // The hint appears only if proofs exist. It is drawn once at opening, so it does not follow
  // later changes.
  if (Load_Proof_Count() <= 0) return;
  int x = g_ed.x1 + kPage_Left + g_ed.dx, y = g_ed.y1 + kHint_Top + g_ed.dy;
  pxDrawTransparentDIB("infospot.bmp", x, y + 4, x + 31, y + 35, 0, 0, 255, 0, 255);
  static const char* const kLines[] = {
      "Es sind bereits Nachweise definiert!",
      "Wenn Sie bei den Einwirkungen und",
      "Lastfällen strukturelle oder inhaltliche"_cp,
      "Änderungen vornehmen, sollten Sie die"_cp,
      "Extremalbildungsvorschriften und",
      "Lastkollektive der bereits beschriebenen",
      "Nachweise überprüfen."_cp,
  };
  int row = 0;
  for (const char* line : kLines) {
    Draw_Funny_Text_to_PS(x + 40, y + 10 + 11 * row, line,
                          row == 0 ? 0x11002 : 0x1002, 2);
    ++row;
  }
}

// New objects -------------------------------------------------------------------------

void After_Adding(const void* object) {
  // Needs an object that is already in the model with its selected key set, because the tree is
  // built from both. The page then opens from the tree's selection, and the name field is given
  // the focus last, when its page exists.
  Rebuild_Load_Model_Tree(object);
  TreeView_Selection sel{};
  if (getTreeViewSelection(Load_Model_Tree(), &sel)) Open_Item_Page(sel.item);
  if (g_ed.calls.focus_name) g_ed.calls.focus_name();
}

// Creates the record first and does nothing further if that fails. Number, key and defaults have
// to be complete before After_Adding, which shows them at once.
void Add_Action() {
  Action_Record* a = New_Action();
  if (!a) return;
  a->number = Max_Number_Plus_One_Actions();
  // Keys count on from the last one given and are not touched by renumbering, so selection and
  // protection still find the object when its number changes.
  a->key = ++Load_Model.last_action_key;
  // Names are filled up with blanks to their full length, which is why they go through Trim_Blanks
  // wherever they are shown.
  std::snprintf(a->name, sizeof a->name, "%s", Pad_Blanks("neue Einwirkung", kLoad_Name_Length));
  // The new record is already counted here: the first action gets type 1, later ones type 2.
  a->type = Load_Model.actions.count == 1 ? 1 : 2;
  a->sub_classification = g_ed.choices.sub_classification;
  a->tree_open = 2;
  Set_Selected_Action_Key(a->key);
  Set_Selected_Load_Case_Key(-1);
  Set_Selected_Imperfection_Key(-1);
  After_Adding(a);
}

void Add_Load_Case() {
  Load_Case_Record* c = New_Load_Case();
  if (!c) return;
  c->number = Max_Number_Plus_One_Cases();
  c->key = ++Load_Model.last_load_case_key;
  std::snprintf(c->name, sizeof c->name, "%s", Pad_Blanks("neuer Lastfall", kLoad_Name_Length));
  // The current object decides the place: an action takes the load case directly, a load case
  // shares its folder and action, and a folder takes it in. With none of them current the load
  // case has no action.
  if (Action_Record* a = Load_Model.current_action) {
    c->action = a;
  } else if (Load_Case_Record* cur = Load_Model.current_load_case) {
    c->folder = cur->folder;
    c->action = cur->action;
  } else if (Load_Case_Folder_Record* f = Load_Model.current_folder) {
    c->folder = f;
    c->action = f->action;
  }
  Load_Editor_Choices& ch = g_ed.choices;
  // The last kind chosen is used again if this call of the sheet still offers it, otherwise the
  // first one offered, or -1 from an empty list.
  int kind = Offered(1, ch.load_case_kind)
                 ? ch.load_case_kind
                 : (g_ed.lists[1].empty() ? -1 : g_ed.lists[1].front());
  c->kind = kind;
  // Only kind 2 takes over the last group. After group 3 the next load case of kind 2 gets 3 too,
  // but one of kind 1 in between stores 1 as the last choice.
  c->group = kind == 2 ? ch.load_case_group : 1;
  ch.load_case_kind = kind;
  ch.load_case_group = c->group;
  Make_Label(c);
  Set_Selected_Action_Key(c->action ? c->action->key : -1);
  Set_Selected_Load_Case_Key(c->key);
  Set_Selected_Imperfection_Key(-1);
  After_Adding(c);
}

// Works like Add_Load_Case but needs no place, since imperfections hang on no action.
void Add_Imperfection() {
  Imperfection_Record* m = New_Imperfection();
  if (!m) return;
  m->number = Max_Number_Plus_One_Imperfections();
  m->key = ++Load_Model.last_imperfection_key;
  std::snprintf(m->name, sizeof m->name, "%s", Pad_Blanks("neue Imperfektion", kLoad_Name_Length));
  // Type 1 needs no load case pairs: Check_Imperfection_Collectives looks at type 2 only, so a new
  // imperfection brings no finding there.
  m->type = 1;
  m->pair_count = 0;
  m->eigenvalue_option = 1;
  m->eigenform = 1;
  m->eccentricity = 0.0;
  m->creep_number = 2.5;
  Make_Label(m);
  Set_Selected_Action_Key(-1);
  Set_Selected_Load_Case_Key(-1);
  Set_Selected_Imperfection_Key(m->key);
  After_Adding(m);
}

void Add_Folder() {
  // A folder must have an action. Refusing here guarantees that the fallback to the first action
  // further down finds one.
  if (!Load_Model.actions.head) {
    Init_Message();
    Set_Message_Title("Hinweis");
    Set_Message_Symbol(MESSAGE_SYMBOL_INFO, 1, 0, 0);
    Fill_Message("Erzeugen Sie bitte zunächst eine Einwirkung"_cp);
    Draw_Message();
    return;
  }
  Load_Case_Folder_Record* f = New_Load_Case_Folder();
  if (!f) return;
  std::snprintf(f->name, sizeof f->name, "%s",
                Pad_Blanks("Ordner für Lastfälle"_cp, kFolder_Name_Length));
  // Under an action the folder becomes a top folder, under a folder a subfolder. With a load case
  // current it goes into the folder that holds the load case, or to the top if there is none. A
  // parent and its subfolder therefore share the same action.
  if (Action_Record* a = Load_Model.current_action) {
    f->action = a;
  } else if (Load_Case_Folder_Record* cur = Load_Model.current_folder) {
    f->parent = cur;
    f->action = cur->action;
  } else if (Load_Case_Record* c = Load_Model.current_load_case) {
    f->parent = c->folder;
    f->action = c->action;
  }
  if (!f->action) {  // nothing current, or a load case without action
    f->parent = nullptr;
    f->action = Load_Model.actions.head;
  }
  Load_Editor_Choices& ch = g_ed.choices;
  int kind = Offered(2, ch.folder_kind) ? ch.folder_kind
                                        : (g_ed.lists[2].empty() ? -1 : g_ed.lists[2].front());
  // Comes after the choice from the list, so display code 5 forces kind 2 even if the list does
  // not offer it.
  if (Load_Model.display_code == 5) kind = 2;
  f->kind = kind;
  f->tree_open = 2;
  Set_Selected_Action_Key(f->action->key);
  Set_Selected_Load_Case_Key(-1);
  Set_Selected_Imperfection_Key(-1);
  // The tree shows a new folder by its item; the keys name no folder.
  Rebuild_Load_Model_Tree(nullptr);
  // tree_item is read only after the rebuild, which gives the folder its item.
  if (f->tree_item) showTreeViewElement(Load_Model_Tree(), static_cast<TreeView_Element*>(f->tree_item), 1);
  TreeView_Selection sel{};
  if (getTreeViewSelection(Load_Model_Tree(), &sel)) Open_Item_Page(sel.item);
  if (g_ed.calls.focus_name) g_ed.calls.focus_name();
}

// Finds the comment field of the current object if notes are switched on for its kind; otherwise
// the pointer stays null and nothing opens. The pointer returned by the dialog replaces the one in
// the record, so the old one should not be held elsewhere.
void Edit_Annotation() {
  const int* n = Get_Notes_Switches();
  char title[120];
  char** comment = nullptr;
  if (Action_Record* a = Load_Model.current_action; a && n[0]) {
    std::snprintf(title, sizeof title, "Anmerkungen zur Einwirkung %d: %s", a->number, Trim_Blanks(a->name));
    comment = &a->comment;
  } else if (Load_Case_Folder_Record* f = Load_Model.current_folder; f && n[1]) {
    std::snprintf(title, sizeof title, "Anmerkungen zum Lastfallordner %s"_cp, Trim_Blanks(f->name));
    comment = &f->comment;
  } else if (Load_Case_Record* c = Load_Model.current_load_case; c && n[2]) {
    std::snprintf(title, sizeof title, "Anmerkungen zum Lastfall %d: %s"_cp, c->number, Trim_Blanks(c->name));
    comment = &c->comment;
  } else if (Imperfection_Record* m = Load_Model.current_imperfection; m && n[3]) {
    std::snprintf(title, sizeof title, "Anmerkungen zur Imperfektion %d: %s", m->number, Trim_Blanks(m->name));
    comment = &m->comment;
  }
  if (comment) *comment = Edit_User_Comment(*comment, title);
}

// Keys: the Delete key and the arrows up and down.
void Handle_Key() {
  // With no key waiting the 0 matches none of the tests, and the function returns.
  int key = hitkey() ? getkey() : 0;
  if (key == KEY_DEL) {
    // Repeats the protection test of the delete button, because the key reaches this point without
    // the button.
    if (!g_ed.protection && g_ed.calls.delete_current) g_ed.calls.delete_current();
    return;
  }
  if (key != KEY_UP && key != KEY_DOWN) return;
  TreeView* t = Load_Model_Tree();
  TreeView_Selection sel{};
  if (!getTreeViewSelection(t, &sel) || sel.row < 0) return;
  TreeView_Element* e = getTreeViewElementAtPosition(t, sel.row + (key == KEY_UP ? -1 : 1));
  TreeView_Item* it = getTreeViewItem(t, e);
  // An item without an object is not entered: the function returns before the selection moves, so
  // the arrows stop there.
  if (!it || !it->user) return;
  TreeView_Selection next{it, e, sel.row + (key == KEY_UP ? -1 : 1)};
  setTreeViewSelection(t, &next);
  showTreeViewElement(t, e, 1);
  Open_Item_Page(it);
}

void Open_Sheet() {
  int x1, y1, x2, y2;
  if (g_ed.flags & kEditor_Full_Screen) {
    x1 = 0, y1 = 0, x2 = NPIXEL_X - 1, y2 = NPIXEL_Y - 1;
  } else {
    x1 = g_ed.cx - kSheet_W / 2, y1 = g_ed.cy - kSheet_H / 2;
    x2 = x1 + kSheet_W - 1, y2 = y1 + kSheet_H - 1;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    // Taken back from the corners, because Check_Prop_Sheet_Frames may have moved them.
    g_ed.cx = (x1 + x2) / 2, g_ed.cy = (y1 + y2) / 2;
  }
  g_ed.x1 = x1, g_ed.y1 = y1, g_ed.x2 = x2, g_ed.y2 = y2;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Verwaltung der Einwirkungen", 120, 1);
  // Has to come before Draw_Bar, which adds dx and dy to the position of its picture.
  Prop_Sheet_Displacement(&g_ed.dx, &g_ed.dy);
  Activate_Prop_Sheet();
  Draw_Bar();
  // Called last, when the corners are stored and Load_Editor_Page_Area gives the right rectangle.
  if (g_ed.calls.create_pages) g_ed.calls.create_pages();
}

// Returns finished unchanged: 1 for a normal end, 0 for a cancelled one. On 0 the selected keys
// are not reported, but no change to the load model is undone here.
int Close_Sheet(int finished, Load_Model_Sheet_Args* args) {
  g_ed.cx = (g_ed.x1 + g_ed.x2) / 2 + g_ed.dx;
  g_ed.cy = (g_ed.y1 + g_ed.y2) / 2 + g_ed.dy;
  // A negative limit means no limit. Above it the checks run with -1 in place of a view area, and
  // their result is not used.
  int limit = Get_Load_Case_Limit();
  if (limit >= 0 && Load_Model.load_cases.count > limit) {
    int y = 0;
    Check_Load_Model(-1, &y);
  }
  Clear_Load_Model_Tree(0);
  Undefine_Prop_Sheet();
  // From here on Clear_Page and the information pages no longer draw.
  g_ed.open = false;
  if (finished && args) {
    args->selected_action_key = Get_Selected_Action_Key();
    args->selected_load_case_key = Get_Selected_Load_Case_Key();
    args->selected_imperfection_key = Get_Selected_Imperfection_Key();
  }
  g_ed.protection = 0;
  g_ed.protected_keys[0] = g_ed.protected_keys[1] = g_ed.protected_keys[2] = -1;
  // The colours are not tied to one tree in this call, so the changed background has to be taken
  // back.
  setTreeViewColours(&g_ed.saved);
  // Without this Set_Activity could address elements of a sheet that no longer exists.
  std::fill(std::begin(g_ed.buttons), std::end(g_ed.buttons), 0);
  return finished;
}

}  // namespace

// Reading and setting for the pages ---------------------------------------------------

int Load_Editor_Flags() { return g_ed.flags; }
int Load_Editor_Is_Open() { return g_ed.open ? 1 : 0; }
// A page that replaces a plain one has to set this when it shows an object; otherwise the value of
// the object before it still decides about deleting.
void Set_Load_Editor_Protection(int on) { g_ed.protection = on ? 1 : 0; }
int Load_Editor_Protection() { return g_ed.protection; }
// A kind outside 0 to 2 gives -1, the same as no protection.
int Load_Editor_Protected_Key(int kind) {
  return kind >= 0 && kind < 3 ? g_ed.protected_keys[kind] : -1;
}
// Returns the number of values and, if wanted, a pointer to them. The pointer leads into the
// editor's own list and is valid until the next Load_Model_Sheet replaces it.
int Load_Editor_Offered(int list, const int** values) {
  if (list < 0 || list > 2) {
    if (values) *values = nullptr;
    return 0;
  }
  if (values) *values = g_ed.lists[list].data();
  return static_cast<int>(g_ed.lists[list].size());
}
// The same rectangle as Page_Rect but without the displacement. Null pointers are skipped.
void Load_Editor_Page_Area(int* x1, int* y1, int* x2, int* y2) {
  if (x1) *x1 = g_ed.x1 + kPage_Left;
  if (y1) *y1 = g_ed.y1 + kTree_Top;
  if (x2) *x2 = g_ed.x2 - 10;
  if (y2) *y2 = g_ed.y1 + kHint_Top - 8;
}
// Hands out a reference, so a page changes the defaults for the next new object directly.
Load_Editor_Choices& Load_Editor_Last_Choices() { return g_ed.choices; }
// Replaces the whole table. To change one entry, take a copy, change it and set it again, as
// Install_Load_Model_Dialogs does.
void Set_Load_Editor_Calls(const Load_Editor_Calls& calls) { g_ed.calls = calls; }
const Load_Editor_Calls& Get_Load_Editor_Calls() { return g_ed.calls; }

// With null the tree is only made anew; with an object its row is also brought into view. No page
// is opened, which is left to the callers.
void Rebuild_Load_Model_Tree(const void* object) {
  int held = pxBuff(-1);
  Clear_Load_Model_Tree(0);
  Build_Load_Model_Tree(0);
  if (object) {
    // The object's item is new: find it through the object.
    for (int r = 0;; ++r) {
      // Walks the rows from 0 until there is none left. An object without a row is not found, and
      // the view stays where the rebuild put it.
      TreeView_Element* e = getTreeViewElementAtPosition(Load_Model_Tree(), r);
      if (!e) break;
      if (getTreeViewItem(Load_Model_Tree(), e)->user == object) {
        showTreeViewElement(Load_Model_Tree(), e, 1);
        break;
      }
    }
  }
  redrawTreeView(Load_Model_Tree());
  pxBuff(held);
}

// Information pages -------------------------------------------------------------------

void Show_No_Action_Folder_Info() {
  if (g_ed.calls.hide_pages) g_ed.calls.hide_pages();
  // With nothing current, a load case added now is created without an action, like those in this
  // node.
  Set_Current_Load_Objects(nullptr, nullptr, nullptr, nullptr);
  Clear_Page();
  if (g_ed.open) {
    int x1, y1, x2, y2;
    Page_Rect(&x1, &y1, &x2, &y2);
    Draw_TreeViewImage(Load_Tree_Image_Id(kTree_Image_Unassigned_Node), x1 + 24, y1 + 24, BLACK_CI);
    static const char* const kLines[] = {
        "Dieser Ordner enthält Lastfälle"_cp,
        "ohne Einwirkungszuordnung. Diese",
        "werden von den Nachweisen ignoriert.",
        "",
        "Klicken Sie auf das Mülleimersymbol,"_cp,
        "um den Ordner mit all seinen Last-",
        "fällen zu löschen. Bedenken Sie, dass"_cp,
        "dabei gegebenenfalls auch die den",
        "Lastfällen zugeordneten Lastbilder"_cp,
        "verloren gehen.",
    };
    for (int i = 0; i < 10; ++i) {
      int held = pxBuff(-1);
      Pop_RFont(0x1000);
      pxFgc(BLACK_CI);
      pxText(x1 + 44, y1 + 28 + 16 * i, kLines[i], static_cast<int>(std::strlen(kLines[i])));
      Push_RFont();
      pxBuff(held);
    }
  }
  Set_Selected_Action_Key(-1);
  Set_Selected_Load_Case_Key(-1);
  Set_Selected_Imperfection_Key(-1);
  // Deleting stays possible here, because Delete_Current_Object removes the unassigned load cases
  // when nothing is current and this node is selected.
  g_ed.protection = 0;
}

void Show_Start_Info_Page() {
  if (g_ed.calls.hide_pages) g_ed.calls.hide_pages();
  Set_Current_Load_Objects(nullptr, nullptr, nullptr, nullptr);
  Clear_Page();
  if (g_ed.open) {
    int x1, y1, x2, y2;
    Page_Rect(&x1, &y1, &x2, &y2);
    int held = pxBuff(-1);
    // Shows the picture of the button that adds an action. If there is none, the text still
    // appears.
    if (const Raster* r = Load_Editor_Button_Picture(2)) {
      pxFgc(BLACK_CI);
      pxMask(x1 + 14, y1 + 16, x1 + 14 + r->width - 1, y1 + 16 + r->height - 1, r->bits,
             r->bytes_per_row);
      pxRect(x1 + 46, y1 + 27, x1 + 52, y1 + 27);  // the small plus
      pxRect(x1 + 49, y1 + 24, x1 + 49, y1 + 30);
    }
    Pop_RFont(0x1000);
    const char* first[] = {"Klicken Sie auf den nebenstehend", "dargestellten Button, um eine",
                           "neue Einwirkung zu erzeugen."};
    for (int i = 0; i < 3; ++i)
      pxText(x1 + 62, y1 + 26 + 16 * i, first[i], static_cast<int>(std::strlen(first[i])));
    // The second paragraph and its arrow make sense only if the tree already holds an action to
    // click on.
    if (Load_Model.actions.count > 0) {
      const char* second[] = {"Klicken Sie im Baumfenster auf", "eine der bereits eingerichteten",
                              "Einwirkungen, um ihre Eigenschaften", "zu bearbeiten."};
      for (int i = 0; i < 4; ++i)
        pxText(x1 + 62, y1 + 96 + 16 * i, second[i], static_cast<int>(std::strlen(second[i])));
      int ay = y1 + 116;  // an arrow to the tree
      pxLine(x1 + 14, ay, x1 + 52, ay);
      pxLine(x1 + 14, ay, x1 + 22, ay - 6);
      pxLine(x1 + 14, ay, x1 + 22, ay + 6);
    }
    Push_RFont();
    pxBuff(held);
  }
  Set_Selected_Action_Key(-1);
  Set_Selected_Load_Case_Key(-1);
  Set_Selected_Imperfection_Key(-1);
  // Nothing on this page can be deleted, so the delete button and key are switched off.
  g_ed.protection = 1;
}

// Display options ------------------------------------------------------------------------

void Display_Options_Sheet() {
  static const char* const kTexts[] = {"DIN 1055-100 bzw. Eurocode", "Eurocode", "DIN 18800",
                                       "DIN 1045 (1988)", "DIN 1052 (1988)",
                                       "DIN 1072 bzw. Brückenbau"_cp};
  const std::vector<int>& codes = g_ed.lists[0];
  if (g_ed.options_cx < 0) g_ed.options_cx = NPIXEL_X / 2, g_ed.options_cy = NPIXEL_Y / 2;
  int x1 = g_ed.options_cx - 127, y1 = g_ed.options_cy - 94;
  int x2 = x1 + 253, y2 = y1 + 188;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Darstellungsoptionen", 10, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Draw_Funny_Text_to_PS(x1 + 14, y1 + 42, "Die Eigenschaften der Einwirkungen", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 14, y1 + 56, "werden dargestellt, wie sie nach", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 14, y1 + 146, "berücksichtigt werden."_cp, 0, 2);
  int choice = 0;
  // choice is a position in the list and not a code: with codes 2 and 4 and display code 4 it
  // becomes 1, and OK turns 1 back into 4. A code that is not offered leaves it at 0.
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == Load_Model.display_code) choice = static_cast<int>(i);
  int list = Add_Stringlist_to_PS(x1 + 14, y1 + 64, 1, 3, 25, 0, 4, &choice);
  // An unknown code still gets a row, since leaving it out would shift the positions against the
  // codes.
  for (int c : codes) Fill_Stringlist_of_PS(list, BLACK_CI, c >= 0 && c <= 5 ? kTexts[c] : "?????");
  Add_Single_Button_to_PS(x1 + 14, y2 - 33, 1, 2, nullptr, &PS_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 110, y2 - 33, 1, 0, 0, "XEINW_VIEW");
  Add_Single_Button_to_PS(x2 - 49, y2 - 33, 1, 1, nullptr, &PS_OK_RASTER, 0);
  Set_Windows_Break_Button(2);
  Activate_Prop_Sheet();
  int ev;
  do ev = Edit_Prop_Sheet();
  while (ev != 1 && ev != 2);
  g_ed.options_cx = (x1 + x2) / 2 + dx, g_ed.options_cy = (y1 + y2) / 2 + dy;
  Undefine_Prop_Sheet();
  if (ev != 1) return;
  // The position is checked before use, so an empty list gives display code 0.
  Load_Model.display_code =
      choice >= 0 && choice < static_cast<int>(codes.size()) ? codes[static_cast<std::size_t>(choice)] : 0;
  // Labels and the action page depend on the display code, so both are renewed; other pages are
  // left as they are.
  if (g_ed.calls.attach_action_labels) g_ed.calls.attach_action_labels(0);
  if (Action_Record* a = Load_Model.current_action) Get_Load_Model_Page_Calls().show_action(a);
}

// The sheet ------------------------------------------------------------------------------

int Load_Model_Sheet(Load_Model_Sheet_Args* args) {
  // Runs before Complete_Page_Calls, so that the plain pages fill only what is still empty, and
  // before Open_Sheet, which already uses one of the editor calls.
  Install_Load_Model_Dialogs();
  const Load_Model_Sheet_Args& a = args ? *args : g_default_args;
  g_ed.flags = a.flags;
  Set_Selected_Action_Key(a.selected_action_key);
  Set_Selected_Load_Case_Key(a.selected_load_case_key);
  Set_Selected_Imperfection_Key(a.selected_imperfection_key);
  // The three protected keys in the arguments count only if the flag is set, so a caller without
  // it need not fill them.
  bool prot = (a.flags & kEditor_Protected_Keys) != 0;
  g_ed.protected_keys[0] = prot ? a.protected_action_key : -1;
  g_ed.protected_keys[1] = prot ? a.protected_load_case_key : -1;
  g_ed.protected_keys[2] = prot ? a.protected_imperfection_key : -1;
  // A null pointer or a count of 0 gives an empty list. Nothing is then offered, and new load
  // cases or folders get kind -1, apart from the rule for display code 5.
  auto take = [](int n, const int32_t* v) {
    std::vector<int> out;
    for (int i = 0; v && i < n; ++i) out.push_back(v[i]);
    return out;
  };
  g_ed.lists[0] = (a.flags & kEditor_Own_Display_Codes) ? take(a.display_code_count, a.display_codes)
                                                        : std::vector<int>{0, 1, 2, 3, 4, 5};
  g_ed.lists[1] = (a.flags & kEditor_Own_Load_Case_Kinds)
                      ? take(a.load_case_kind_count, a.load_case_kinds)
                      : std::vector<int>{1, 2};
  g_ed.lists[2] = (a.flags & kEditor_Own_Folder_Kinds) ? take(a.folder_kind_count, a.folder_kinds)
                                                       : std::vector<int>{0, 1, 2};
  // Brings the model's display code into the offered list, taking the first entry or -1 if the
  // list is empty. This changes the model even if the sheet is cancelled later.
  if (!Offered(0, Load_Model.display_code))
    Load_Model.display_code = g_ed.lists[0].empty() ? -1 : g_ed.lists[0].front();
  g_ed.protection = 0;
  Set_Current_Load_Objects(nullptr, nullptr, nullptr, nullptr);
  Complete_Page_Calls();

  Open_Sheet();
  // Set only after the sheet exists, because the drawing functions take it as leave to paint.
  g_ed.open = true;
  Build_Load_Model_Tree(1);
  // Saved before the background is changed, since Close_Sheet restores exactly this state.
  getTreeViewColours(&g_ed.saved);
  TreeView_Colours colours = g_ed.saved;
  colours.background = Nearest_Color_Index(255, 251, 240);
  setTreeViewColours(&colours);
  TreeView_Params& p = g_ed.params;
  p = TreeView_Params{};
  Set_Load_Tree_Images(&p);
  p.left = g_ed.x1 + 10, p.top = g_ed.y1 + kTree_Top;
  p.right = g_ed.x1 + kPage_Left - 8, p.bottom = g_ed.y2 - 10;
  p.centre = (p.left + p.right) / 2;
  p.flags = 0x4AC60 | 0x8000;
  p.event_fct = &Load_Model_Tree_Event;
  // Tree events start at this value, and the loop tells them apart by it alone, so it has to lie
  // above every event handled in the switch.
  p.first_event = kEditor_First_Tree_Event;
  Draw_Funny_Area_to_PS(4, p.left - 2, p.top - 2, p.right + 2, p.bottom + 2, 0);
  activateTreeView(Load_Model_Tree(), &p);
  setTreeViewActivity(Load_Model_Tree(), 1);
  Refresh_Picture_Counts();
  // The codes 10, 15, 16 and 12 set here are cases of the switch below: cancel, sheet moved, key
  // pressed and finish.
  Set_Windows_Break_Button(10);
  Set_MoveButton_ReturnCode(15);
  Set_KeyPressEvent_to_PS(16);
  Set_ShortKeyOK_Returnvalue(12);
  Draw_Proof_Hint();
  // Needs the tree built and active, because the page is chosen from its selection.
  Open_Selected_Page();
  // An empty model offers the wizard first. The tree is rebuilt only if that has produced an
  // action.
  if (!Load_Model.actions.head) {
    if (g_ed.calls.wizard) g_ed.calls.wizard();
    if (g_ed.calls.attach_action_labels) g_ed.calls.attach_action_labels(0);
    if (Load_Model.actions.head) Rebuild_Load_Model_Tree(nullptr);
  }
  Derive_Action_KLED();

  // Left only through events 10 and 12, both by way of Close_Sheet, so the cleanup there is not
  // skipped.
  for (;;) {
    Update_Activities();
    int ev = Edit_Prop_Sheet();
    // Tested before the switch: tree events go to the tree, which was given Load_Model_Tree_Event
    // as its event function.
    if (ev >= kEditor_First_Tree_Event) {
      updateTreeView(Load_Model_Tree(), 0, 0, ev);
      continue;
    }
    switch (ev) {
      case 15: redrawTreeViewEx(Load_Model_Tree(), &g_ed.params); break;
      case 16: Handle_Key(); break;
      case 2: Add_Action(); break;
      case 3: Add_Load_Case(); break;
      case 4: Add_Imperfection(); break;
      case 7: Add_Folder(); break;
      case 18: Edit_Annotation(); break;
      case 17: Display_Options_Sheet(); break;
      case 11: Helpview(Get_Load_Model_Help_Key()); break;
      case 13:
        if (Load_Case_Import_Callback f = Get_Load_Case_Import_Callback()) {
          f();
          // The import may have changed the load cases, so the tree is made anew without aiming at
          // a particular object.
          Rebuild_Load_Model_Tree(nullptr);
        }
        break;
      case 1: if (g_ed.calls.saved_structures) g_ed.calls.saved_structures(); break;
      // The same test as for the Delete key.
      case 5: if (!g_ed.protection && g_ed.calls.delete_current) g_ed.calls.delete_current(); break;
      case 6: if (g_ed.calls.renumber) g_ed.calls.renumber(); break;
      case 8: if (g_ed.calls.overview) g_ed.calls.overview(); break;
      case 9: if (g_ed.calls.check_state) g_ed.calls.check_state(); break;
      case 14: if (g_ed.calls.group_names) g_ed.calls.group_names(); break;
      case 10: return Close_Sheet(0, args);
      case 12: return Close_Sheet(1, args);
      default:
        // 19 to 47 are left to the controls of the object pages; any other number is ignored.
        if (ev >= 19 && ev <= 47 && g_ed.calls.page_event) g_ed.calls.page_event(ev);
        break;
    }
  }
}

// Opens the sheet with the default arguments. The result tells finished (1) from cancelled (0),
// but the selected keys are not handed back.
int Edit_Load_Model() { return Load_Model_Sheet(nullptr); }

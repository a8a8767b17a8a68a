// The main sheet of proof management: opening, the toolbar, the event loop
// and leaving; the page area and its drawing helpers for the pages.

#include "proofs/sheets/proof_sheet.hpp"

#include <cstdio>
#include <cstring>

#include "annex/na_ec0_handover.hpp"
#include "common/screen_helpers.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "proofs/model/generation.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_altitude.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/model/proof_update.hpp"
#include "proofs/sheets/collective_sheets.hpp"
#include "proofs/sheets/generation_sheet.hpp"
#include "proofs/sheets/proof_checks.hpp"
#include "proofs/sheets/proof_pages.hpp"
#include "proofs/sheets/proof_tree.hpp"
#include "proofs/sheets/user_extremal_rule_sheet.hpp"

namespace {

// Runs the main sheet of proof management as one modal loop. Manage_Proofs_Sheet sets up the
// window, toolbar, pages and tree, then waits for event codes and passes them by number range to
// the tree, the dialogs, the pages or the host's buttons. Everything shares the single g_sheet,
// whose open flag lets the page drawing helpers work. Leave_ undoes the setup and may run only
// after the tree colours have been saved. Host buttons, the dialog table and the sheet's position
// outlast a run.
constexpr int kSheet_W = 693, kSheet_H = 440;
// Relative to the sheet's top-left corner; Proof_Page_Area turns them into screen coordinates.
constexpr int kPage_X1 = 341, kPage_Y1 = 71, kPage_X2 = 681, kPage_Y2 = 426;
// Host buttons use the events from 47 on and tree events start at 51, so four is the most that
// fits; a fifth would be taken for a tree event.
constexpr int kMax_Host_Buttons = 4;

// Holds its own copies of the texts, up to 50 and 87 characters, so the host need not keep its
// strings. The callback may be null.
struct Host_Button {
  char bitmap[51];
  char tooltip[88];
  void (*callback)();
};

// The dialogs the toolbar and the pages open. The overview shows the current
// collective's proof, so the current collective points at the proof's first
// collective meanwhile (the generated ones of a rule, for instance).
void Overview_Of_Proof(Proof_Record* proof) {
  // Without a first collective there is nothing to point Current_Collective at, so the overview is
  // not opened.
  if (!proof || !proof->first_collective) return;
  Load_Collective_Record* kept = Current_Collective;
  Current_Collective = proof->first_collective;
  Show_Collective_Overview();
  Current_Collective = kept;
}
void User_Rule_Of(Extremal_Rule_Record* rule) {
  // The proof is read from the rule, hence the test for null.
  if (rule) User_Extremal_Rule_Sheet(rule->proof, rule);
}
void Collective_Table_Of(Proof_Type_Record* type, Load_Collective_Record* collective) {
  Generate_Collective_Table_Sheet(type, collective);
}
// Filled by position: the order must be that of the members of Proof_Sheet_Dialogs.
constexpr Proof_Sheet_Dialogs kDefault_Dialogs{Generate_Lkoms_Sheet, Check_Proofs_Sheet, User_Rule_Of,
                                                Overview_Of_Proof, Collective_Table_Of};

// The corners are sheet coordinates. dx and dy lead from them to the screen: calls that draw
// directly (px...) need them added, calls that place elements on the sheet do not.
struct Sheet {
  bool open = false;
  bool placed = false;
  int cx = 0, cy = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int dx = 0, dy = 0;
  int option_bits = 0;
  int delete_allowed = 1;
  // Element 0 stays unused; a handle of 0 means there is no such button.
  int buttons[15] = {};  // handles by event 1..14
  TreeView_Params params{};
  TreeView_Colours saved{};
  Host_Button host[kMax_Host_Buttons] = {};
  int host_count = 0;
  Proof_Sheet_Dialogs dialogs = kDefault_Dialogs;
};
Sheet g_sheet;

// A palette for callers of Get_Proof_Tree_Colors; the sheet itself installs other colours for its
// tree.
TreeView_Colours g_tree_colours{};
bool g_tree_colours_ready = false;

void Set_Activity_(int event, int state) {
  const int h = g_sheet.buttons[event];
  // Runs before each wait for an event, so it calls the library only when the state differs.
  // States count as active (1) or not: a change from 0 to -1 does nothing.
  if (h > 0 && (ActivState_of_Button_PS(h) == 1) != (state == 1)) Change_Activity_PS(h, state);
}

struct Bar_Button {
  int event;
  const char* tip;
};
// The order is tied to the toolbar picture: buttons stand 38 pixels apart and each takes as its
// face the part of the picture beneath it. Moving an entry needs a matching picture.
const Bar_Button kBar[] = {
    {kPS_New_Proof, "einen neuen\nNachweis erzeugen"},
    {kPS_New_Extremal_Rule, "eine neue\nExtremierungsvorschrift\nhinzufügen"_cp},
    {kPS_New_Collective, "ein neues\nLastkollektiv\nhinzufügen"_cp},
    {kPS_Generate, "Lastkollektive generieren"},
    {kPS_Notes, "benutzerdefinierte\nAnmerkungen"},
    {kPS_Delete, "aktuelles Objekt\nlöschen"_cp},
    {kPS_Settings, "allgemeine Nachweiseinstellungen"},
    {kPS_Check, "aktuellen\nZustand\nüberprüfen"_cp},
    {kPS_Break, "Nachweisbearbeitung\nabbrechen"},
    {kPS_Help, "Hilfe"},
    {kPS_Finish, "Ende Nachweise"},
};

// Works in three steps that must keep their order: add blank buttons, draw the picture over them,
// then let each button snap its face from the screen.
void Draw_Toolbar() {
  Sheet& s = g_sheet;
  int handles[16] = {};
  int k = 0;
  for (const Bar_Button& b : kBar) {
    int active = 1;
    // The option bits release the buttons singly: with bits 10 (2 + 8) a new proof and a new
    // collective can be made, but no new rule and no generation.
    if (b.event == kPS_New_Proof) active = (s.option_bits & 2) ? 1 : -1;
    if (b.event == kPS_New_Extremal_Rule) active = (s.option_bits & 4) ? 1 : -1;
    if (b.event == kPS_New_Collective) active = (s.option_bits & 8) ? 1 : -1;
    if (b.event == kPS_Generate) active = (s.option_bits & 32) ? 1 : -1;
    if (b.event == kPS_Settings) active = Proof_Module.switches ? 1 : -1;
    // Starts inactive; the event loop switches it on once there is a current proof and notes are
    // enabled.
    if (b.event == kPS_Notes) active = -1;
    handles[k] = Add_Single_Button_to_PS(s.x1 + 14 + 38 * k, s.y1 + 38, active, b.event, nullptr,
                                         &PS_BLANK_RASTER, 0);
    Reset_Button_Frame(handles[k]);
    s.buttons[b.event] = handles[k];
    ++k;
  }
  // The buttons take their faces from the picture under them.
  pxDrawTransparentDIB("nchwbuts.bmp", s.x1 + 12 + s.dx, s.y1 + 38 + s.dy, s.x1 + 440 + s.dx,
                       s.y1 + 100 + s.dy, 0, 0, -1, -1, -1);
  k = 0;
  // Runs through kBar in the same order as the first pass, so handle and tooltip belong together.
  for (const Bar_Button& b : kBar) Face_From_Picture(handles[k++], b.tip);
  if (s.host_count > 0) {
    const int lx = s.x1 + 452;
    Draw_Funny_Line_to_PS(1, lx, s.y1 + 38, lx, s.y1 + 64);
    for (int i = 0; i < s.host_count; ++i) {
      const int x = lx + 8 + 37 * i;
      // The event number carries the index of the button; the loop subtracts kPS_First_Host_Button
      // to find the callback.
      const int h = Add_Single_Button_to_PS(x, s.y1 + 38, 1, kPS_First_Host_Button + i, nullptr,
                                            &PS_BLANK_RASTER, 0);
      Reset_Button_Frame(h);
      pxDrawTransparentDIB(s.host[i].bitmap, x + s.dx, s.y1 + 38 + s.dy, x + 35 + s.dx,
                           s.y1 + 62 + s.dy, 0, 0, -1, -1, -1);
      Face_From_Picture(h, s.host[i].tooltip);
    }
  }
}

void No_Objects_Box(const char* what) {
  Init_Message();
  Set_Message_Symbol(MESSAGE_SYMBOL_INFO, 1, 0, 0);
  Fill_Message("Es sind aktuell");
  Fill_Message("(noch) keine");
  Fill_Message(what);
  Fill_Message("definiert!");
  Draw_Message();
}

// Moves by visible position, not by item. When no item is found at the new position, as beyond
// either end, selection and page stay as they are.
void Move_Selection(int step) {
  TreeView* t = Proof_Tree();
  TreeView_Selection sel{};
  if (!t || !getTreeViewSelection(t, &sel) || sel.row < 0) return;
  TreeView_Element* e = getTreeViewElementAtPosition(t, sel.row + step);
  TreeView_Item* it = getTreeViewItem(t, e);
  if (!it) return;
  TreeView_Selection next{it, e, sel.row + step};
  setTreeViewSelection(t, &next);
  showTreeViewElement(t, e, 1);
  Show_Selected_Proof_Page();
}

// Rules made for an automatic situation cannot be deleted, and the open page can forbid deletion
// as well.
bool May_Delete() {
  const bool automatic = Current_Extremal_Rule && Current_Extremal_Rule->automatic_situation != 0;
  return !automatic && g_sheet.delete_allowed;
}

void Handle_Key_() {
  const int key = hitkey() ? getkey() : 0;
  if (key == KEY_DEL) {
    // The key does not pass through the delete button, so its inactive state would not hold it
    // back; the rule is asked again here.
    if (May_Delete()) Delete_Current_Item();
  }
  else if (key == KEY_UP) Move_Selection(-1);
  else if (key == KEY_DOWN) Move_Selection(1);
}

void Leave_() {
  Sheet& s = g_sheet;
  // The centre is taken with the displacement, so the next opening places the sheet around where
  // it was left.
  s.cx = (s.x1 + s.x2) / 2 + s.dx;
  s.cy = (s.y1 + s.y2) / 2 + s.dy;
  Warn_Lkom_Limit();
  // Pages and tree are closed while the sheet still exists; only then is the open flag cleared and
  // the window removed.
  Close_All_Proof_Pages();
  Clear_Proof_Tree(0);
  Set_Proof_Tree_Switch(0);
  s.open = false;
  Proof_Main_Sheet_Open = 0;
  Undefine_Prop_Sheet();
  // Puts back the tree colours that were in force before the opening, since they are set for tree
  // views in general.
  setTreeViewColours(&s.saved);
  s.option_bits = 0;
  s.delete_allowed = 1;
  // Old handles must not reach Set_Activity_ at the next opening.
  for (int& b : s.buttons) b = 0;
  Set_New_Proof_Type_Filter(nullptr);
}

}  // namespace

void Proof_Settings_Applied() {
  // Comes first so that the page shown below displays updated proofs. The update also runs when
  // the main sheet is closed.
  Update_All_Proofs();
  // The page of the current item shows the settings' values anew.
  if (Proof_Sheet_Is_Open()) Show_Selected_Proof_Page();
}

// What the pages use -----------------------------------------------------------

int Proof_Sheet_Is_Open() { return g_sheet.open ? 1 : 0; }
int Proof_Sheet_Option_Bits() { return g_sheet.option_bits; }

// With the sheet at x1 = 100 and dx = 5 the area runs from 446 to 786 horizontally. Pointers that
// are not wanted may be null.
void Proof_Page_Area(int* x1, int* y1, int* x2, int* y2) {
  const Sheet& s = g_sheet;
  if (x1) *x1 = s.x1 + kPage_X1 + s.dx;
  if (y1) *y1 = s.y1 + kPage_Y1 + s.dy;
  if (x2) *x2 = s.x1 + kPage_X2 + s.dx;
  if (y2) *y2 = s.y1 + kPage_Y2 + s.dy;
}

void Face_From_Picture(int button, const char* tip) {
  Snap_Colored_Layout_of_Single_Button(button);
  Change_Action_State_PS(button, 0);
  if (tip) Set_Comment_to_Button_PS(button, tip);
}

// Only stores the switch; the button follows when the event loop next refreshes the activities.
void Set_Proof_Delete_Allowed(int on) { g_sheet.delete_allowed = on ? 1 : 0; }

void Clear_Proof_Page() {
  if (!g_sheet.open) return;
  int x1, y1, x2, y2;
  Proof_Page_Area(&x1, &y1, &x2, &y2);
  // The buffer state and the colour are read first and put back at the end, so callers keep
  // theirs.
  const int held = pxBuff(-1);
  const int old = pxQFgc();
  pxFgc(MENUE_CI);
  pxRect(x1, y1, x2, y2);
  pxFgc(old);
  // The frame is placed in sheet coordinates, so the displacement contained in the area is taken
  // off again.
  Draw_Funny_Area_to_PS(1, x1 - g_sheet.dx, y1 - g_sheet.dy, x2 - g_sheet.dx, y2 - g_sheet.dy, 0);
  pxBuff(held);
}

void Page_Text(int x, int y, const char* text, int font, int colour) {
  if (!g_sheet.open || !text || !*text) return;
  int x1, y1, x2, y2;
  Proof_Page_Area(&x1, &y1, &x2, &y2);
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  // Clips two pixels inside the area so that long text does not overwrite the frame. The text
  // position still counts from the area's corner.
  pxView(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  const int old = pxQFgc();
  pxFgc(colour);
  Pop_RFont(font);
  pxText(x1 + x, y1 + y, text, -1);
  Push_RFont();
  pxFgc(old);
  pxView(vx1, vy1, vx2, vy2);
}

void Page_Bold_Text(int x, int y, const char* text, int font, int colour) {
  Page_Text(x, y, text, font, colour);
  Page_Text(x + 1, y, text, font, colour);
}

// Unlike Page_Text this sets no clipping; the caller keeps the coordinates inside the area.
void Page_Line(int x1, int y1, int x2, int y2, int colour) {
  if (!g_sheet.open) return;
  int px, py, qx, qy;
  Proof_Page_Area(&px, &py, &qx, &qy);
  const int old = pxQFgc();
  pxFgc(colour);
  pxLine(px + x1, py + y1, px + x2, py + y2);
  pxFgc(old);
}

void Page_Box(int x1, int y1, int x2, int y2, int colour) {
  if (!g_sheet.open) return;
  int px, py, qx, qy;
  Proof_Page_Area(&px, &py, &qx, &qy);
  const int old = pxQFgc();
  pxFgc(colour);
  pxRect(px + x1, py + y1, px + x2, py + y2);
  pxFgc(old);
}

// Replaces the whole table. To exchange one dialog, copy the current table, change the member and
// set the copy.
void Set_Proof_Sheet_Dialogs(const Proof_Sheet_Dialogs& dialogs) { g_sheet.dialogs = dialogs; }
const Proof_Sheet_Dialogs& Get_Proof_Sheet_Dialogs() { return g_sheet.dialogs; }

void Close_All_Proof_Pages() {
  Close_Proof_Page();
  Close_Extremal_Rule_Page();
  Close_Collective_Page();
  Close_Generation_Rule_Page();
}

// The sheet ----------------------------------------------------------------------

void Add_Proof_Sheet_Button(const char* bitmap, const char* tooltip, void (*callback)()) {
  Sheet& s = g_sheet;
  // Further buttons are dropped without notice. An accepted one appears at the next opening, when
  // the toolbar is drawn.
  if (s.host_count >= kMax_Host_Buttons) return;
  Host_Button& b = s.host[s.host_count++];
  std::snprintf(b.bitmap, sizeof b.bitmap, "%s", bitmap ? bitmap : "");
  std::snprintf(b.tooltip, sizeof b.tooltip, "%s", tooltip ? tooltip : "");
  b.callback = callback;
}

int Count_Proof_Sheet_Buttons() { return g_sheet.host_count; }

// The colour indices are looked up at the first call and then kept. The pointer leads to shared
// storage, so a caller's changes are seen by later callers.
TreeView_Colours* Get_Proof_Tree_Colors() {
  if (!g_tree_colours_ready) {
    g_tree_colours.text = Nearest_Color_Index(0, 0, 0);
    g_tree_colours.background = Nearest_Color_Index(192, 192, 192);
    g_tree_colours.marked_background = Nearest_Color_Index(128, 128, 128);
    g_tree_colours.marked_text = Nearest_Color_Index(255, 0, 0);
    g_tree_colours.lines = Nearest_Color_Index(255, 255, 255);
    g_tree_colours_ready = true;
  }
  return &g_tree_colours;
}

// Returns true only when the user finishes; a break, proof types that do not load or missing load
// data give false.
bool Manage_Proofs_Sheet(Proof_Sheet_Args* args) {
  Sheet& s = g_sheet;
  if (!s.placed) s.cx = NPIXEL_X / 2, s.cy = NPIXEL_Y / 2, s.placed = true;
  // Checked before the window exists, so this way out needs no Leave_.
  if (!Proof_Types_Loaded && !Load_Proof_Types()) return false;
  const Proof_Sheet_Args a = args ? *args : kDefault_Proof_Sheet_Args;
  Remember_Proof_Selection(a.proof_number, a.extremal_rule_number, a.collective_number,
                           a.generation_rule_number);
  s.option_bits = a.option_bits;
  Set_New_Proof_Type_Filter(a.type_filter);
  if (a.option_bits & kProof_Sheet_No_Altitude) {
    // Switches off the altitude and Eurocode sections: 63 becomes 30. Leave_ does not restore the
    // bits, so this outlasts the sheet.
    Proof_Module.switches &= ~(1 | 32);
    Snow_Above_1000m = 0;
  }

  if (a.option_bits & kProof_Sheet_Full_Screen) {
    s.x1 = 0, s.y1 = 0, s.x2 = NPIXEL_X - 1, s.y2 = NPIXEL_Y - 1;
  } else {
    // The first opening is centred: on a screen 1024 wide, cx = 512 gives x1 = 166 and x2 = 858.
    s.x1 = s.cx - kSheet_W / 2, s.y1 = s.cy - kSheet_H / 2;
    s.x2 = s.x1 + kSheet_W - 1, s.y2 = s.y1 + kSheet_H - 1;
    Check_Prop_Sheet_Frames(&s.x1, &s.y1, &s.x2, &s.y2);
  }
  Define_Prop_Sheet(s.x1, s.y1, s.x2, s.y2, 1, 1, "Verwaltung der Nachweise", 160, 1);
  Prop_Sheet_Displacement(&s.dx, &s.dy);
  Activate_Prop_Sheet();
  // Set before the pages are defined and shown, because their drawing helpers return at once while
  // it is false.
  s.open = true;
  Proof_Main_Sheet_Open = 1;
  Draw_Toolbar();
  const int px = s.x1 + kPage_X1, py = s.y1 + kPage_Y1;
  Define_Proof_Page(px, py);
  Define_Extremal_Rule_Page(px, py);
  Define_Collective_Page(px, py);
  Define_Generation_Rule_Page(px, py);

  getTreeViewColours(&s.saved);
  TreeView_Colours colours = s.saved;
  colours.background = Nearest_Color_Index(255, 251, 240);
  setTreeViewColours(&colours);
  Set_Proof_Tree_Switch(1);
  Build_Proof_Tree(1);
  // Kept in g_sheet and not in a local, as the tree is redrawn from it when the sheet has been
  // moved.
  TreeView_Params& p = s.params;
  p = TreeView_Params{};
  Set_Proof_Tree_Images(&p);
  p.left = s.x1 + 11, p.top = s.y1 + 71, p.right = s.x1 + 332, p.bottom = s.y1 + 427;
  p.centre = (p.left + p.right) / 2;
  p.flags = 0x4AC60 | 0x8000;
  p.event_fct = &Proof_Tree_Event;
  p.first_event = kPS_First_Tree_Event;
  Draw_Funny_Area_to_PS(4, p.left - 2, p.top - 2, p.right + 2, p.bottom + 2, 0);
  activateTreeView(Proof_Tree(), &p);
  setTreeViewActivity(Proof_Tree(), 1);

  Copy_NA_EC0_Factors();
  Build_Generation_Factor_Tables();
  // These calls make closing the window, key presses, the OK shortcut and moving the sheet arrive
  // as ordinary event codes in the loop below.
  Set_Windows_Break_Button(kPS_Break);
  Set_KeyPressEvent_to_PS(kPS_Keys);
  Set_ShortKeyOK_Returnvalue(kPS_Finish);
  Set_MoveButton_ReturnCode(kPS_Moved);

  // Actions are tested before load cases, and only the first gap is reported. The sheet is already
  // set up here, so it has to be left through Leave_.
  const char* missing = Proof_Load_Tables.actions.count < 1      ? "Einwirkungen"
                        : Proof_Load_Tables.load_cases.count < 1 ? "Lastfälle"_cp
                                                                 : nullptr;
  if (missing) {
    No_Objects_Box(missing);
    Leave_();
    return false;
  }
  Show_Selected_Proof_Page();
  // With no proofs yet, the general settings are offered before the first one is made.
  if (!Current_Proofs.first) Proof_Settings_Sheet();

  for (;;) {
    // Renewed before each wait, since the event just handled may have changed the current item or
    // the page's delete switch.
    Set_Activity_(kPS_Delete, May_Delete() ? 1 : -1);
    Set_Activity_(kPS_Notes, Current_Proof && Proof_Module.notes_enabled ? 1 : -1);
    const int ev = Edit_Prop_Sheet();
    // Tree events have no upper limit, so they are taken out before the switch.
    if (ev >= kPS_First_Tree_Event) {
      updateTreeView(Proof_Tree(), 0, 0, ev);
      continue;
    }
    switch (ev) {
      case kPS_New_Proof: New_Proof_Dialog(); break;
      case kPS_New_Extremal_Rule: New_Extremal_Rule_Dialog(); break;
      case kPS_New_Collective: New_Collective_Dialog(); break;
      case kPS_Settings:
        Proof_Settings_Sheet();
        Copy_NA_EC0_Factors();
        break;
      case kPS_Generate:
        if (s.dialogs.generate_lkoms_sheet) s.dialogs.generate_lkoms_sheet(nullptr);
        break;
      case kPS_Delete:
        if (May_Delete()) Delete_Current_Item();
        break;
      case kPS_Check:
        if (s.dialogs.check_all_proofs) s.dialogs.check_all_proofs();
        break;
      case kPS_Keys: Handle_Key_(); break;
      case kPS_Help: Helpview(Proof_Module.help_key); break;
      case kPS_Moved: redrawTreeViewEx(Proof_Tree(), &s.params); break;
      case kPS_Notes: Edit_Proof_Notes(); break;
      case kPS_Break:
      case kPS_Finish: {
        const bool finished = ev == kPS_Finish;
        // Copied before Leave_ takes down the tree and the pages.
        const Proof_Selection_Numbers last = Remembered_Proof_Selection;
        Leave_();
        // After a break the caller's numbers stay as they were passed in.
        if (finished && args) {
          args->proof_number = last.proof;
          args->extremal_rule_number = last.extremal_rule;
          args->collective_number = last.collective;
        }
        return finished;
      }
      default:
        if (ev >= 13 && ev <= 24) Proof_Page_Event(ev);
        else if (ev >= 25 && ev <= 30) Extremal_Rule_Page_Event(ev);
        else if (ev >= 31 && ev <= 42) Collective_Page_Event(ev);
        else if (ev >= 43 && ev <= 46) Generation_Rule_Page_Event(ev);
        else if (ev >= kPS_First_Host_Button && ev < kPS_First_Host_Button + s.host_count) {
          // The factors are copied anew afterwards, as after the settings sheet, because the
          // callback is host code that may have changed their source.
          if (void (*f)() = s.host[ev - kPS_First_Host_Button].callback) f();
          Copy_NA_EC0_Factors();
        }
        break;
    }
  }
}

// Opens with the default arguments; the last selection is not handed back.
bool Edit_Proofs() { return Manage_Proofs_Sheet(nullptr); }

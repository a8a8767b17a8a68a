// The object pages of the load-model editor and the names of the
// alternative groups.

#include "loads/editor/load_object_pages.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/graphics.h"
#include "host/sheets.h"
#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_host.hpp"
#include "loads/editor/load_pages.hpp"
#include "loads/editor/load_tree.hpp"
#include "loads/model/bridge_settings.hpp"

namespace {

// The first 7 labels belong to the type buttons and the other 11 to the sub-classification
// buttons, so label i >= 7 sits on a_subs[i - 7].
constexpr int kLabel_Count = 18;
constexpr int kGroup_Label_Width = 250;

// Element ids of all four pages. An id of 0 means the element was not built, as with the fatigue
// and KLED fields when their option is off, and Activity passes over it.
struct Pages {
  // Set at the end of Build_Action_Page; until then Attach_Action_Labels(0) only renews the texts.
  bool built = false;
  int px = 0, py = 0;  // top-left corner of the page area (sheet coordinates)
  // Action page.
  int a_number = 0, a_name = 0, a_types[7] = {}, a_subs[11] = {}, a_fatigue = 0, a_fatigue_help = 0;
  int a_auto = 0, a_kled = 0, a_kled_help = 0;
  int labels[kLabel_Count] = {};
  char label_texts[kLabel_Count][48] = {};
  // Folder page.
  int f_name = 0, f_action = 0, f_kind = 0, f_parent = 0, f_bridge = 0;
  // Load-case page.
  int c_number = 0, c_name = 0, c_action = 0, c_none = 0, c_folder = 0, c_kind = 0, c_groups[10] = {};
  // Imperfection page.
  int m_number = 0, m_name = 0, m_types[2] = {}, m_eigenform = 0, m_eccentricity = 0, m_creep = 0,
      m_table = 0;
  // The index is also the number Hide_Others takes as the page to keep.
  bool shown[4] = {};  // action, folder, load case, imperfection
};
Pages g_pages;

// The pages use state 1 for a field that can be used, -1 for one that stays on the page but does
// not apply now, and 0 to take it off. Callers need no test for optional fields, since ids of 0
// are skipped.
void Activity(int element, int state) {
  if (element > 0) Change_Activity_PS(element, state);
}

// Painting needs the area where the sheet now stands, so the displacement is added here. The Build
// functions take Load_Editor_Page_Area as it is, because elements are placed in sheet coordinates.
void Page_Area(int* x1, int* y1, int* x2, int* y2) {
  Load_Editor_Page_Area(x1, y1, x2, y2);
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  *x1 += dx, *x2 += dx, *y1 += dy, *y2 += dy;
}

// Fills the area and frames it, dark at the top and left, white at the right and bottom, so that
// it looks sunken. It wipes the elements' pictures too, so the Show functions call it before they
// activate fields and write texts.
void Clear_Page_Area() {
  if (!Load_Editor_Is_Open()) return;
  int x1, y1, x2, y2;
  Page_Area(&x1, &y1, &x2, &y2);
  // The value returned here goes back to pxBuff at the end, so the caller's setting survives the
  // painting.
  int held = pxBuff(-1);
  pxFgc(MENUE_CI);
  pxRect(x1, y1, x2, y2);
  pxFgc(DGREY_CI);
  pxLine(x1, y1, x2, y1);
  pxLine(x1, y1, x1, y2);
  pxFgc(WHITE_CI);
  pxLine(x2, y1, x2, y2);
  pxLine(x1, y2, x2, y2);
  pxBuff(held);
}

// A text of the page at (x, y) from the page area's corner.
void Text(int x, int y, const char* text, int font = 0x1000, int colour = -1) {
  if (!Load_Editor_Is_Open() || !text) return;
  int x1, y1, x2, y2;
  Page_Area(&x1, &y1, &x2, &y2);
  int held = pxBuff(-1);
  // Despite their names, Pop_RFont takes the font and comes first, and Push_RFont closes the pair;
  // Fitted uses them in the same order.
  Pop_RFont(font & 0xffff);
  pxFgc(colour < 0 ? BLACK_CI : colour);
  pxText(x1 + x, y1 + y, text, static_cast<int>(std::strlen(text)));
  // Bit 0x10000 lies above the font number and asks for bold: the text is written a second time
  // one pixel to the right. 0x11000 is thus font 0x1000 in bold.
  if (font & 0x10000) pxText(x1 + x + 1, y1 + y, text, static_cast<int>(std::strlen(text)));
  Push_RFont();
  pxBuff(held);
}

void Line(int y) {
  if (!Load_Editor_Is_Open()) return;
  int x1, y1, x2, y2;
  Page_Area(&x1, &y1, &x2, &y2);
  pxFgc(DGREY_CI);
  pxLine(x1 + 8, y1 + y, x2 - 8, y1 + y);
}

void Tree_Image(int x, int y, int icon) {
  if (!Load_Editor_Is_Open()) return;
  int x1, y1, x2, y2;
  Page_Area(&x1, &y1, &x2, &y2);
  Draw_TreeViewImage(Load_Tree_Image_Id(icon), x1 + x, y1 + y, BLACK_CI);
}

int Grey() { return Nearest_Color_Index(140, 140, 140); }

void Hide_All(int* elements, int n) {
  for (int i = 0; i < n; ++i) Activity(elements[i], 0);
}

// Takes away only the fields and leaves the painted texts; a Show function that follows clears the
// area itself.
void Hide_Folder_Fields() {
  int e[] = {g_pages.f_name, g_pages.f_action, g_pages.f_kind, g_pages.f_parent, g_pages.f_bridge};
  Hide_All(e, 5);
  g_pages.shown[1] = false;
}

// Keeps page 0 to 3 and hides whichever other one is shown; -1 hides them all. Hiding the
// load-case or imperfection page also resets the model's current load case or imperfection.
void Hide_Others(int keep) {
  if (keep != 0 && g_pages.shown[0]) Hide_Action_Page();
  if (keep != 1 && g_pages.shown[1]) Hide_Folder_Fields();
  if (keep != 2 && g_pages.shown[2]) Hide_Load_Case_Page();
  if (keep != 3 && g_pages.shown[3]) Hide_Imperfection_Page();
}

// Makes the object on show the selection that the host can ask for; -1 stands for no object of
// that kind. Folders have no key here, so their page publishes the key of the folder's action.
void Publish(int action_key, int case_key, int imperfection_key) {
  Set_Selected_Action_Key(action_key);
  Set_Selected_Load_Case_Key(case_key);
  Set_Selected_Imperfection_Key(imperfection_key);
}

// The action list of the folder and load-case pages.
void Fill_Action_List(int list) {
  if (list <= 0) return;
  Truncate_Stringlist_of_PS(list, 0, 15);
  Resize_Stringlist_of_PS(list, Load_Model.actions.count);
  // Counts each text with its terminator and stops before the total passes 2951 bytes. Texts are
  // cut to 39 characters; at that length each takes 40 bytes, so 73 entries (2920) fit and the
  // 74th (2960) does not. Stopping at the first that is too much keeps the entries in step with
  // the positions in the model's list.
  int used = 0;
  char text[40];
  for (Action_Record* a = Load_Model.actions.head; a; a = a->next) {
    std::snprintf(text, sizeof text, "%d: %s", a->number, Trim_Blanks(a->name));
    used += static_cast<int>(std::strlen(text)) + 1;
    if (used > 2951) break;
    Fill_Stringlist_of_PS(list, BLACK_CI, text);
  }
}

// The folder list: "kein Lastfallordner", then the folders that pass, each
// numbered 1, 2, ...; every other folder gets 0.
template <class Pass>
void Fill_Folder_List(int list, Pass pass) {
  // Without a list the folders are still numbered, as the numbers are a result of their own.
  if (list > 0) {
    Truncate_Stringlist_of_PS(list, 0, 15);
    Resize_Stringlist_of_PS(list, Load_Model.folders.count + 1);
    Fill_Stringlist_of_PS(list, Nearest_Color_Index(0, 170, 0), "kein Lastfallordner");
  }
  int n = 0, used = 0;
  for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next) {
    // Reset before the test, so that no folder keeps a number from an earlier filling for another
    // action or folder.
    f->running_number = 0;
    if (!pass(f)) continue;
    used += static_cast<int>(std::strlen(Trim_Blanks(f->name))) + 1;
    // Goes on instead of leaving the loop, so that the folders after the limit get their 0 as
    // well. As the total never shrinks, no later folder enters the list.
    if (used > 2951) continue;
    f->running_number = ++n;
    if (list > 0) Fill_Stringlist_of_PS(list, BLACK_CI, Trim_Blanks(f->name));
  }
}

// Also true when f is the ancestor itself. The guard ends the climb after 1000 steps, so a chain
// of parents that runs in a circle gives false instead of hanging.
bool Below(const Load_Case_Folder_Record* f, const Load_Case_Folder_Record* ancestor) {
  int guard = 0;
  for (; f && guard < 1000; f = f->parent, ++guard)
    if (f == ancestor) return true;
  return false;
}

// Turns a stored kind into its place among the offered ones: were 0, 1 and 999 offered, 999 would
// give 2. A kind that is not offered falls back to the first entry, and -1 says that nothing is
// offered. List 1 holds the load-case kinds, list 2 the folder kinds.
int Kind_Index(int list, int kind) {
  const int* values = nullptr;
  int n = Load_Editor_Offered(list, &values);
  if (n == 0) return -1;
  for (int i = 0; i < n; ++i)
    if (values[i] == kind) return i;
  return 0;
}

const char* Folder_Kind_Text(int code) {
  switch (code) {
    case 0: return "allgemein additiv";
    case 1: return "allgemein alternativ";
    case 2: return "brückenbauspezifisch"_cp;
    case 999: return "aufteilen";
    default: return "?????";
  }
}

// These codes are not the folder codes: 2 is "alternativ" here but "brückenbauspezifisch" for a
// folder, and only 999 means the same in both.
const char* Load_Case_Kind_Text(int code) {
  switch (code) {
    case 1: return "additiv";
    case 2: return "alternativ";
    case 999: return "aufteilen";
    default: return "?????";
  }
}

// Show_Action_Page reloads the page values from the record, so a changed value has to be stored in
// the record before this is called.
void Redraw_Action() {
  if (Load_Model.current_action) Show_Action_Page(Load_Model.current_action);
}
void Kled_Activity(int state) { Activity(g_pages.a_kled, state); }

}  // namespace

// Action page -----------------------------------------------------------------------

const char* Action_Label(int index) {
  // Display code 0 uses this table whole; the other codes take the first two texts from it and
  // leave most of the rest empty.
  static const char* const kCode0[kLabel_Count] = {
      "ständige Lasten"_cp, "veränderliche Lasten"_cp, "Flüssigkeitsdruck/Maschinenlasten"_cp,
      "Zwang", "Vorspannung", "Sonderlast", "Erdbeben",
      "Nutzlast: Wohn-, Büroräume"_cp, "Nutzlast: Versammlungs-, Verkaufsräume"_cp,
      "Nutzlast: Lagerräume"_cp, "Verkehrslast: Fahrzeug bis 30 kN", "Verkehrslast: Fahrzeug bis 160 kN",
      "Verkehrslast: Dachlasten", "Schneelast", "Windlast", "Temperatur", "Baugrundsetzung",
      "sonstige Einwirkungen"};
  if (index < 0 || index >= kLabel_Count) return "";
  int code = Load_Model.display_code;
  if (code == 0) return kCode0[index];
  // Under the other codes a type has a text just where Show_Action_Page makes its button usable.
  // Code 5, for instance, leaves "Vorspannung" and "Sonderlast" besides the first two.
  if (index < 2) return kCode0[index];
  switch (index) {
    case 3: return code == 3 ? "Zwang" : "";
    case 4: return code == 5 ? "Vorspannung" : "";
    case 5: return code == 1 || code == 2 || code == 5 ? "Sonderlast" : "";
    default: break;
  }
  // Only code 1 names sub-classifications besides code 0. The indices below are buttons 1, 2, 3,
  // 7, 8 and 11, the same set that Show_Action_Page offers under code 1; a change here has to be
  // made there too.
  if (code != 1) return "";
  switch (index) {
    case 7: return "- Wohn-, Büroräume"_cp;
    case 8: return "- Versammlungs-, Verkaufsräume"_cp;
    case 9: return "- Lagerräume"_cp;
    case 13: return "Schneelasten";
    case 14: return "Windlasten";
    case 17: return "sonstige Einwirkungen";
    default: return "";
  }
}

// The texts depend on the display code, so the labels have to be attached again when it changes.
// Once the page is built both values of attach do the same; before that, 0 fills the texts and
// touches no element.
void Attach_Action_Labels(int attach) {
  for (int i = 0; i < kLabel_Count; ++i) {
    std::snprintf(g_pages.label_texts[i], sizeof g_pages.label_texts[i], "%s", Action_Label(i));
    if (!attach && !g_pages.built) continue;
    // The layer keeps a copy of a label: a new text is a new label.
    Activity(g_pages.labels[i], 0);
    int button = i < 7 ? g_pages.a_types[i] : g_pages.a_subs[i - 7];
    if (button <= 0) continue;
    // A label starts 18 pixels right of its button and 10 below the button's y. Label 9 belongs to
    // a_subs[2], which is built at y1 + 225, and so goes to py + 235. The offsets must follow
    // those in Build_Action_Page.
    int x = g_pages.px + 32, y = i < 7 ? g_pages.py + 79 + 17 * i : g_pages.py + 207 + 14 * (i - 7);
    g_pages.labels[i] = Add_Aligned_Connected_Text_to_Button_of_PS(
        button, x, y, g_pages.label_texts[i], 0x1000, (i < 2 || i == 5 || i == 6 || i >= 13) ? 1 : 0,
        BLACK_CI, Grey(), 0);
  }
}

void Build_Action_Page(int, int) {
  int x1, y1, x2, y2;
  Load_Editor_Page_Area(&x1, &y1, &x2, &y2);
  Pages& p = g_pages;
  // Kept for Attach_Action_Labels, which places the labels from this corner and may run again long
  // after the build.
  p.px = x1, p.py = y1;
  Load_Page_Values& v = Load_Pages();
  p.a_number = Add_Float_to_PS(x1 + 14, y1 + 28, 3, "%3.0f", 0, 19, &v.action_number);
  p.a_name = Add_Text_to_PS(x1 + 70, y1 + 28, 24, 0, 20, v.action_name);
  // The buttons of group 1 stand for action_type 1 to 7 and those of group 2 for action_sub 1 to
  // 11, so button [i] always belongs to value i + 1.
  for (int i = 0; i < 7; ++i)
    p.a_types[i] = Add_Alternativ_Button_to_PS(x1 + 14, y1 + 69 + 17 * i, 0, 21, 1, i + 1, 0, 0,
                                               &v.action_type);
  for (int i = 0; i < 11; ++i)
    p.a_subs[i] = Add_Alternativ_Button_to_PS(x1 + 14, y1 + 197 + 14 * i, 0, 22, 2, i + 1, 0, 0,
                                              &v.action_sub);
  // The two options are read only while the page is built; switching one later has no effect on
  // the page until the pages are created again.
  if (Fatigue_Option_Shown()) {
    p.a_fatigue = Add_Logical_Button_to_PS(x1 + 14, y1 + 352, 0, 23, &v.action_fatigue);
    Add_Aligned_Connected_Text_to_Button_of_PS(p.a_fatigue, x1 + 32, y1 + 363,
                                               "Schwingungserzeugend nach EC2", 0x1000, 0, BLACK_CI,
                                               Grey(), 0);
    p.a_fatigue_help = Add_Help_to_PS(x2 - 40, y1 + 348, 0, 33, 0, "");
  }
  if (KLED_Option_Shown()) {
    // The KLED row lies 26 pixels above the place of the fatigue row: at 326 when the fatigue
    // button exists, otherwise at 300.
    int y = y1 + (p.a_fatigue ? 352 : 326) - 26;
    p.a_auto = Add_Logical_Button_to_PS(x1 + 60, y, 0, 42, &v.action_kled_auto);
    Add_Aligned_Connected_Text_to_Button_of_PS(p.a_auto, x1 + 78, y + 11, "auto", 0x1000, 0,
                                               BLACK_CI, Grey(), 0);
    p.a_kled = Add_Stringlist_to_PS(x1 + 120, y - 4, 0, 37, 7, 0, 1, &v.action_kled);
    // The order of these entries gives duration_class its meaning, so they must not be rearranged.
    for (const char* t : {"ständig"_cp, "lang", "mittel", "kurz", "sehr kurz"})
      Fill_Stringlist_of_PS(p.a_kled, BLACK_CI, t);
    p.a_kled_help = Add_Help_to_PS(x2 - 40, y - 4, 0, 38, 0, "");
  }
  p.built = true;
  Attach_Action_Labels(1);
  Clear_Page_Area();
  p.shown[0] = false;
}

// Leaves Load_Model.current_action alone, unlike the load-case and imperfection pages, which reset
// their current object when hidden.
void Hide_Action_Page() {
  Pages& p = g_pages;
  Activity(p.a_number, 0);
  Activity(p.a_name, 0);
  Hide_All(p.a_types, 7);
  Hide_All(p.a_subs, 11);
  int extra[] = {p.a_fatigue, p.a_fatigue_help, p.a_auto, p.a_kled, p.a_kled_help};
  Hide_All(extra, 5);
  Clear_Page_Area();
  p.shown[0] = false;
}

// Other pages go first, then the record becomes current and its values are copied to the page
// values. Only then is the area cleared and filled, since the fields show those values. Publishing
// the key and setting the protection come last.
void Show_Action_Page(Action_Record* a) {
  if (!a) return;
  Pages& p = g_pages;
  Hide_Others(0);
  Set_Current_Load_Objects(a, nullptr, nullptr, nullptr);
  Load_Page_Values& v = Load_Pages();
  v.action_number = a->number;
  // The precision ends the reading after kLoad_Name_Length characters, even if the name has no
  // terminator by then.
  std::snprintf(v.action_name, sizeof v.action_name, "%.*s", kLoad_Name_Length, a->name);
  v.action_type = a->type;
  v.action_sub = a->sub_classification;
  v.action_fatigue = a->fatigue;
  v.action_kled_auto = a->duration_automatic;
  v.action_kled = a->duration_class;
  Clear_Page_Area();
  Activity(p.a_number, 1);
  Activity(p.a_name, 1);
  Text(14, 18, "Einwirkung   (Nummer und Bezeichnung)");
  Text(14, 62, "Einwirkung");
  const int code = Load_Model.display_code;
  const int t = a->type;
  // An entry that does not apply gets -1, not 0, so it stays visible and the page keeps its
  // layout.
  auto state = [](bool on) { return on ? 1 : -1; };
  // All but the first two types start hidden. Code 5 then brings back only types 5 and 6 and
  // writes a note where the sub-classifications would stand; the other codes set every button
  // below.
  for (int i = 0; i < 7; ++i) Activity(p.a_types[i], i < 2 ? 1 : 0);
  for (int i = 0; i < 11; ++i) Activity(p.a_subs[i], 0);
  if (code == 5) {
    Activity(p.a_types[4], 1);
    Activity(p.a_types[5], 1);
    static const char* const kNote[] = {"Bei den Nachweisen im Brückenbau"_cp,
                                        "nach EC2-2, FB101/102 und DIN 1072/4227",
                                        "werden die überlagerungstechnischen"_cp,
                                        "Eigenschaften der Lastfälle allein"_cp,
                                        "über die Lastfallordner und deren"_cp,
                                        "brückenbauspezifischen Typisierungen"_cp, "gesteuert."};
    for (int i = 0; i < 7; ++i) Text(14, 210 + 14 * i, kNote[i], 0x1002);
    Line(195);
  } else {
    Activity(p.a_types[2], state(code == 0));
    Activity(p.a_types[4], state(code == 0));
    Activity(p.a_types[6], state(code == 0));
    Activity(p.a_types[3], state(code == 0 || code == 3));
    Activity(p.a_types[5], state(code <= 2));
    // Under code 0 the load classes need type 2, "veränderliche Lasten". Code 1 offers its shorter
    // set for every type except 1 and 6.
    const bool offered0 = code == 0 && t == 2;
    const bool offered1 = code == 1 && t != 1 && t != 6;
    for (int s : {1, 2, 3, 7, 8}) Activity(p.a_subs[s - 1], state(offered0 || offered1));
    for (int s : {4, 5, 6}) Activity(p.a_subs[s - 1], state(offered0));
    // Temperature and settlement also go with type 4, "Zwang". With code 0 and type 4 just the
    // sub-classifications 9, 10 and 11 are usable; with code 1 and type 2 it is 1, 2, 3, 7, 8 and
    // 11.
    for (int s : {9, 10}) Activity(p.a_subs[s - 1], state(code == 0 && (t == 2 || t == 4)));
    Activity(p.a_subs[10], state((code == 0 && (t == 2 || t == 4)) || offered1));
    Line(128 - 64);
    Line(253 - 64);
    // The headings turn grey together with the buttons they stand beside.
    const int head = offered0 || offered1 ? BLACK_CI : Grey();
    if (code == 0) {
      Text(250, 207, "Nutzlast:", 0x1000, head);
      Text(250, 249, "Verkehrslast:", 0x1000, head);
    } else if (code == 1) {
      Text(250, 207, "Nutzlast", 0x1000, head);
    } else {
      if (code == 2) {
        Text(150, 207, "Einstellungen zur", 0x1002);
        Text(150, 219, "Festlegung der", 0x1002);
        Text(150, 231, "Teilsicherheitsbeiwerte", 0x1002);
      } else {
        Text(150, 207, code == 3 ? "DIN 1045 ('88)" : "DIN 1052 ('88)", 0x1002);
      }
      Text(150, 300, code == 2   ? "nach DIN 18800 ist"
                     : code == 3 ? "nach DIN 1045 ('88) ist"
                                 : "nach DIN 1052 ('88) ist",
           0x1002);
      Text(150, 312, "eine Klassifizierung ", 0x1002);
      Text(150, 324, "veränderlicher Lasten"_cp, 0x1002);
      Text(150, 336, "nicht erforderlich.", 0x1002);
    }
    if (code >= 1 && code <= 4) {
      Text(150, 260, "nicht gekennzeichnete", 0x1002);
      Text(150, 272, "Einträge verhalten sich"_cp, 0x1002);
      Text(150, 284, "wie veränderliche Lasten!"_cp, 0x1002);
    }
  }
  if (p.a_fatigue || p.a_auto) Line(440 - 64);
  Activity(p.a_fatigue, 1);
  Activity(p.a_fatigue_help, 1);
  if (p.a_auto) {
    Activity(p.a_auto, 1);
    Activity(p.a_kled_help, 1);
    // With the automatic choice on, the class stays visible but cannot be picked by hand.
    Activity(p.a_kled, a->duration_automatic ? -1 : 1);
    // Comes to 337 or 311, that is 11 pixels below the top of the KLED row, level with the "auto"
    // label.
    Text(14, (p.a_fatigue ? 352 : 326) - 15, "KLED:");
  }
  p.shown[0] = true;
  Publish(a->key, -1, -1);
  // The page is protected either because all actions are fixed or because this one is the
  // protected action. The test for key >= 0 keeps a record with a negative key from matching a
  // negative protected key.
  const int flags = Load_Editor_Flags();
  Set_Load_Editor_Protection((flags & kEditor_Fixed_Actions) ||
                             (a->key >= 0 && a->key == Load_Editor_Protected_Key(0)));
}

// Folder and load-case pages ----------------------------------------------------------

void Build_Folder_Page(int, int) {
  int x1, y1, x2, y2;
  Load_Editor_Page_Area(&x1, &y1, &x2, &y2);
  Pages& p = g_pages;
  Load_Page_Values& v = Load_Pages();
  p.f_name = Add_Text_to_PS(x1 + 14, y1 + 28, 31, 0, 24, v.folder_name);
  p.f_action = Add_Stringlist_to_PS(x1 + 14, y1 + 76, 0, 25, 29, 0, 5, &v.folder_action);
  p.f_kind = Add_Stringlist_to_PS(x1 + 14, y1 + 200, 0, 26, 20, 0, 3, &v.folder_kind);
  const int* kinds = nullptr;
  // The texts are entered in the order of the offered values, and Kind_Index counts in the same
  // order. Should the offer change, the page has to be built anew to stay in step.
  int n = Load_Editor_Offered(2, &kinds);
  for (int i = 0; i < n; ++i) Fill_Stringlist_of_PS(p.f_kind, BLACK_CI, Folder_Kind_Text(kinds[i]));
  // This list and the action list stay empty here; Show_Folder_Page fills them each time, as their
  // entries depend on the model and the folder.
  p.f_parent = Add_Stringlist_to_PS(x1 + 14, y1 + 274, 0, 27, 20, 0, 1, &v.folder_parent);
  p.f_bridge = Add_Stringlist_to_PS(x1 + 190, y1 + 200, 0, 28, 20, 0, 7, &v.folder_bridge_type);
  for (int i = 0; i < kBridge_Folder_Types; ++i)
    Fill_Stringlist_of_PS(p.f_bridge, BLACK_CI, Bridge_Folder_Type_Name(i));
  Clear_Page_Area();
  p.shown[1] = false;
}

void Show_Folder_Page(Load_Case_Folder_Record* f) {
  if (!f) return;
  Pages& p = g_pages;
  Hide_Others(1);
  Set_Current_Load_Objects(nullptr, f, nullptr, nullptr);
  Load_Page_Values& v = Load_Pages();
  std::snprintf(v.folder_name, sizeof v.folder_name, "%s", f->name);
  v.folder_action = f->action ? Action_Position(f->action) : 0;
  v.folder_kind = Kind_Index(2, f->kind);
  if (v.folder_kind < 0) v.folder_kind = 0;
  v.folder_bridge_type = f->bridge_folder_type;
  Clear_Page_Area();
  Fill_Action_List(p.f_action);
  // A parent must belong to the same action and must not be the folder itself or lie below it, or
  // the chain of parents would close into a circle. If A holds B and B holds C, the page of B
  // offers A but neither B nor C.
  Fill_Folder_List(p.f_parent, [f](const Load_Case_Folder_Record* g) {
    return g->action == f->action && !Below(g, f);
  });
  // Has to follow Fill_Folder_List, which numbers the folders anew for this page.
  v.folder_parent = Get_Folder_Number(f->parent);
  Activity(p.f_name, 1);
  Activity(p.f_action, 1);
  Activity(p.f_parent, 1);
  int kind = f->kind;
  if (Load_Model.display_code == 5) {
    // Code 5 treats each folder as bridge-specific for display only; the kind stored in the record
    // stays as it is.
    kind = 2;
    Activity(p.f_kind, -1);
    Text(14, 258, "brückenbauspezifisch"_cp);
  } else {
    Activity(p.f_kind, 1);
  }
  Activity(p.f_bridge, kind == 2 ? 1 : 0);
  Text(14, 18, "Lastfallordnerbezeichnung");
  Text(14, 66, "gehört zur Einwirkung"_cp);
  Text(14, 268, "in Lastfallordner");
  Text(14, 170, "alle Elemente der nächsten Ebene in diesem"_cp, 0x1002);
  Text(14, 182, "Ordner verhalten sich überlagerungstechnisch"_cp, 0x1002);
  if (kind == 2) Text(14, 194, "und sind vom Typ", 0x1002);
  Line(316);
  Text(14, 334, "Dieser Ordner entspricht einer Extremierung");
  Text(14, 348, "seiner Elemente und ist vom Typ");
  // A top-level folder counts as additive. For a nested one the parent decides, so the page points
  // to it by picture and name.
  if (!f->parent) {
    Text(214, 348, "additiv", 0x11000);
  } else {
    Text(214, 348, "siehe");
    Tree_Image(248, 336, kTree_Image_Folder);
    Text(268, 348, Trim_Blanks(f->parent->name));
  }
  p.shown[1] = true;
  Publish(f->action ? f->action->key : -1, -1, -1);
  Set_Load_Editor_Protection((Load_Editor_Flags() & kEditor_Fixed_Folders) != 0);
}

namespace {

constexpr int kGroup_Pitch = 17;

// The text as far as it fits into width pixels of the font.
std::string Fitted(const char* text, int width, int font) {
  // Drops characters from the end until the width fits or nothing is left; null counts as an empty
  // text. The width is measured in the font the label is drawn with, or the cut would be wrong.
  std::string t = text ? text : "";
  Pop_RFont(font);
  while (!t.empty() && pxQTxX(t.c_str(), -1, nullptr) > width) t.pop_back();
  Push_RFont();
  return t;
}

}  // namespace

void Build_Load_Case_Page(int, int) {
  int x1, y1, x2, y2;
  Load_Editor_Page_Area(&x1, &y1, &x2, &y2);
  Pages& p = g_pages;
  Load_Page_Values& v = Load_Pages();
  p.c_number = Add_Float_to_PS(x1 + 14, y1 + 28, 4, "%4.0f", 0, 29, &v.case_number);
  p.c_name = Add_Text_to_PS(x1 + 80, y1 + 28, 24, 0, 30, v.case_name);
  p.c_action = Add_Stringlist_to_PS(x1 + 14, y1 + 76, 0, 31, 29, 0, 5, &v.case_action);
  p.c_none = Add_Logical_Button_to_PS(x1 + 14, y1 + 166, 0, 32, &v.case_no_action);
  p.c_folder = Add_Stringlist_to_PS(x1 + 14, y1 + 200, 0, 36, 29, 0, 2, &v.case_folder);
  p.c_kind = Add_Stringlist_to_PS(x1 + 14, y1 + 270, 0, 34, 10, 0, 3, &v.case_kind);
  const int* kinds = nullptr;
  int n = Load_Editor_Offered(1, &kinds);
  for (int i = 0; i < n; ++i) Fill_Stringlist_of_PS(p.c_kind, BLACK_CI, Load_Case_Kind_Text(kinds[i]));
  // The groups A..E and F..J in two columns of 13-pixel radio pictures at
  // a pitch that keeps them apart; a name is cut to its column.
  const int half = (kGroup_Count + 1) / 2;
  const int column_w = (x2 - x1 - 130) / 2;
  for (int g = 0; g < kGroup_Count; ++g) {
    // The first half of the groups fills the left column and the rest the right one. With ten
    // groups, g = 7 (H) is column 1, row 2, and so stands at y1 + 258 + 34 = y1 + 292.
    const int x = x1 + 130 + (g / half) * column_w, y = y1 + 258 + kGroup_Pitch * (g % half);
    p.c_groups[g] = Add_Alternativ_Button_to_PS(x, y, 0, 35, 3, g + 1, 0, 0, &v.case_group);
    // The text begins 16 pixels right of the button, which leaves 6 pixels free before the next
    // column.
    const std::string name = Fitted(Load_Group_Names.entries[g], column_w - 22, 0x1000);
    Add_Aligned_Connected_Text_to_Button_of_PS(p.c_groups[g], x + 16, y + 10, name.c_str(), 0x1000,
                                               0, BLACK_CI, Grey(), 0);
  }
  // The imperfection page's fields come with the load-case page.
  p.m_number = Add_Float_to_PS(x1 + 14, y1 + 28, 4, "%4.0f", 0, 39, &v.imperfection_number);
  p.m_name = Add_Text_to_PS(x1 + 80, y1 + 28, 24, 0, 40, v.imperfection_name);
  p.m_types[0] = Add_Alternativ_Button_to_PS(x1 + 14, y1 + 76, 0, 41, 4, 1, 0, 0, &v.imperfection_type);
  p.m_types[1] = Add_Alternativ_Button_to_PS(x1 + 14, y1 + 94, 0, 41, 4, 2, 0, 0, &v.imperfection_type);
  Add_Aligned_Connected_Text_to_Button_of_PS(p.m_types[0], x1 + 32, y1 + 87, "manuell", 0x1000, 0,
                                             BLACK_CI, Grey(), 0);
  Add_Aligned_Connected_Text_to_Button_of_PS(p.m_types[1], x1 + 32, y1 + 105, "Eigenwert", 0x1000, 0,
                                             BLACK_CI, Grey(), 0);
  p.m_eigenform = Add_Float_to_PS(x2 - 70, y1 + 150, 5, "%5.0f", 0, 44, &v.imperfection_eigenform);
  p.m_eccentricity = Add_Float_to_PS(x2 - 70, y1 + 176, 5, "%5.2f", 0, 45, &v.imperfection_eccentricity);
  p.m_creep = Add_Float_to_PS(x2 - 70, y1 + 202, 5, "%5.2f", 0, 46, &v.imperfection_creep);
  // Being static, the columns are set up on the first call only and keep those addresses, so the
  // two arrays must stay where they are for as long as pages are built.
  static const PS_Table_Column kColumns[] = {
      {"Lastfall", 6, PS_TABLE_DOUBLE, "%4.0f", v.pair_case, nullptr, 0, 1},
      {"Faktor", 7, PS_TABLE_DOUBLE, "%5.3f", v.pair_factor, nullptr, 0, 1},
  };
  p.m_table = Add_Tabel_to_PS(x1 + 150, y1 + 236, 0, 47, 2, kColumns, &v.pair_rows,
                              kPage_Pair_Capacity, 8, 1.0);
  Clear_Page_Area();
  p.shown[2] = p.shown[3] = false;
}

void Hide_Load_Case_Page() {
  Pages& p = g_pages;
  int e[] = {p.c_number, p.c_name, p.c_action, p.c_none, p.c_folder, p.c_kind};
  Hide_All(e, 6);
  Hide_All(p.c_groups, kGroup_Count);
  Clear_Page_Area();
  p.shown[2] = false;
  // With the page gone no load case is current any more; Alternative_Group_Names_Sheet relies on
  // this to know whether there is a page to show again.
  if (Load_Model.current_load_case) Load_Model.current_load_case = nullptr;
}

void Hide_Imperfection_Page() {
  Pages& p = g_pages;
  int e[] = {p.m_number, p.m_name, p.m_types[0], p.m_types[1], p.m_eigenform, p.m_eccentricity,
             p.m_creep, p.m_table};
  Hide_All(e, 8);
  Clear_Page_Area();
  p.shown[3] = false;
  if (Load_Model.current_imperfection) Load_Model.current_imperfection = nullptr;
}

void Show_Load_Case_Page(Load_Case_Record* c) {
  if (!c) return;
  Pages& p = g_pages;
  Hide_Others(2);
  Set_Current_Load_Objects(nullptr, nullptr, c, nullptr);
  Load_Page_Values& v = Load_Pages();
  v.case_number = c->number;
  std::snprintf(v.case_name, sizeof v.case_name, "%.*s", kLoad_Name_Length, c->name);
  // A load case without an action selects position 0 and ticks "keine"; its action list is then
  // greyed below, so that the position does not count.
  v.case_action = c->action ? Action_Position(c->action) : 0;
  v.case_no_action = c->action ? 0 : 1;
  v.case_kind = Kind_Index(1, c->kind);
  v.case_group = c->group;
  // The page is painted anew, its elements with it, whether or not their
  // state changes (a kind chosen on the page itself reopens it).
  if (p.shown[2]) {
    // Hide_Load_Case_Page cannot be used for this, because it would reset the current load case
    // that was set just above.
    int e[] = {p.c_number, p.c_name, p.c_action, p.c_none, p.c_folder, p.c_kind};
    Hide_All(e, 6);
    Hide_All(p.c_groups, kGroup_Count);
  }
  Clear_Page_Area();
  Fill_Action_List(p.c_action);
  // Only folders of the load case's own action are offered; without an action the list holds
  // nothing but "kein Lastfallordner".
  Fill_Folder_List(p.c_folder, [c](const Load_Case_Folder_Record* f) {
    return c->action && f->action == c->action;
  });
  v.case_folder = Get_Folder_Number(c->folder);
  const int flags = Load_Editor_Flags();
  const int code = Load_Model.display_code;
  const bool has_action = c->action != nullptr;
  const bool in_folder = has_action && c->folder;
  Activity(p.c_number, 1);
  Activity(p.c_name, 1);
  // When load cases need a place, one that has an action cannot be detached from it. One without
  // an action keeps the button usable.
  Activity(p.c_none, (flags & kEditor_Load_Case_Needs_Place) && has_action ? -1 : 1);
  Activity(p.c_action, has_action ? 1 : -1);
  Activity(p.c_folder, has_action && !(flags & kEditor_Fixed_Folders) ? 1 : -1);
  // In a folder the folder decides the kind, and under code 5 the bridge folders do, so the field
  // disappears. Otherwise it is usable with an action and greyed without one.
  Activity(p.c_kind, code == 5 || in_folder ? 0 : has_action ? 1 : -1);
  // Groups matter only among alternative load cases. With an action, no folder and code 0, kind 2
  // makes the buttons usable and kind 1 greys them; inside a folder they are hidden.
  const int group_state = code == 5 || in_folder ? 0
                          : has_action && c->kind == 2 ? 1
                                                       : -1;
  for (int g = 0; g < kGroup_Count; ++g) Activity(p.c_groups[g], group_state);
  Text(14, 18, "Lastfall   (Nummer und Bezeichnung)");
  Text(14, 66, "gehört zur Einwirkung"_cp);
  Text(34, 177, "keine");
  Text(14, 196, "in Lastfallordner");
  // Tested before code 5, so the warning about a missing bridge folder appears only for a load
  // case that is in no folder.
  if (in_folder) {
    Text(14, 262, "Lastfalltyp siehe Ordner");
    Tree_Image(14, 268, kTree_Image_Folder);
    Text(34, 280, Trim_Blanks(c->folder->name));
  } else if (code == 5) {
    static const char* const kNote[] = {"Ein Lastfall, der keinem brückenbau-"_cp,
                                        "spezifischen Lastfallordner zugeordnet",
                                        "ist, kann bei den Nachweisen nicht",
                                        "berücksichtigt werden!"_cp};
    for (int i = 0; i < 4; ++i) Text(14, 262 + 14 * i, kNote[i]);
  } else {
    Text(14, 262, "Lastfalltyp:");
    Text(130, 250, "Gruppenzuordnung");
  }
  p.shown[2] = true;
  Publish(c->action ? c->action->key : -1, c->key, -1);
  Set_Load_Editor_Protection((flags & kEditor_Fixed_Load_Cases) ||
                             (c->key >= 0 && c->key == Load_Editor_Protected_Key(1)));
}

void Show_Imperfection_Page(Imperfection_Record* m) {
  if (!m) return;
  Pages& p = g_pages;
  Hide_Others(3);
  Set_Current_Load_Objects(nullptr, nullptr, nullptr, m);
  Load_Page_Values& v = Load_Pages();
  v.imperfection_number = m->number;
  std::snprintf(v.imperfection_name, sizeof v.imperfection_name, "%.*s", kLoad_Name_Length, m->name);
  v.imperfection_eigenform = m->eigenform;
  v.imperfection_type = m->type;
  v.imperfection_eccentricity = m->eccentricity;
  v.imperfection_creep = m->creep_number;
  v.imperfection_option = m->eigenvalue_option;
  Clear_Page_Area();
  const int flags = Get_Imperfection_Flags();
  // Everything below the two type buttons applies to type 2, "Eigenwert", alone; for "manuell" it
  // stays visible but greyed, and its texts turn grey with it.
  const int type2 = m->type == 2 ? 1 : -1;
  Activity(p.m_number, 1);
  Activity(p.m_name, 1);
  Activity(p.m_types[0], (flags & 1) ? 1 : -1);
  Activity(p.m_types[1], (flags & 2) ? 1 : -1);
  Activity(p.m_eigenform, type2);
  Activity(p.m_eccentricity, type2);
  Activity(p.m_creep, type2);
  Activity(p.m_table, type2);
  v.pair_rows = 0;
  // Pairs beyond the capacity of the page are not shown. pair_rows grows with each copied pair and
  // stays 0 when there are none or the array is null.
  for (int i = 0; i < m->pair_count && m->pairs && i < kPage_Pair_Capacity; ++i) {
    v.pair_case[i] = m->pairs[i].load_case_number;
    v.pair_factor[i] = m->pairs[i].factor;
    v.pair_rows = i + 1;
  }
  // Called once the arrays and the row count are complete, since the table works directly on them.
  if (p.m_table > 0) Re_Check_Tabel(p.m_table);
  Text(14, 18, "Imperfektion   (Nummer und Bezeichnung)");
  Text(14, 66, "Imperfektion");
  Text(120, 66, "Imperfektionstyp");
  const int colour = m->type == 2 ? BLACK_CI : Grey();
  Text(120, 88, "Knickform zur Berücksichtigung"_cp, 0x1000, colour);
  Text(120, 100, "des Kriechens im Stahlbetonbau", 0x1000, colour);
  Text(14, 162, "ausgewählte Eigenform  . . . . . . ."_cp, 0x1000, colour);
  Text(14, 182, "zusätzliche Ausmitte für"_cp, 0x1000, colour);
  Text(14, 194, "Knickfigur in m  . . . . . . . . . . . . . .", 0x1000, colour);
  Text(14, 214, "Kriechzahl für Dauerlast . . . . . . ."_cp, 0x1000, colour);
  Text(14, 250, "Lastkollektiv, das", 0x1000, colour);
  Text(14, 262, "die kriecherzeugende", 0x1000, colour);
  Text(14, 274, "Dauerlast repräsentiert"_cp, 0x1000, colour);
  p.shown[3] = true;
  Publish(-1, -1, m->key);
  Set_Load_Editor_Protection((Load_Editor_Flags() & kEditor_Fixed_Imperfections) ||
                             (m->key >= 0 && m->key == Load_Editor_Protected_Key(2)));
}

// Group names --------------------------------------------------------------------------

const char* Get_Alternative_Group_Name(int index) {
  return index >= 0 && index < kGroup_Count ? Group_Name(index) : "";
}

// Returns 0 for an index outside the groups and changes nothing. A longer text is cut to
// kGroup_Name_Length, and null stores an empty name.
int Set_Alternative_Group_Name(int index, const char* text) {
  if (index < 0 || index >= kGroup_Count) return 0;
  char name[kGroup_Name_Length + 1];
  std::snprintf(name, sizeof name, "%s", text ? text : "");
  Set_Group_Name(index, name);
  return 1;
}

void Store_Group_Name_Fitted(int index, const char* text) {
  if (index < 0 || index >= kGroup_Count) return;
  char name[kGroup_Name_Length + 1];
  std::snprintf(name, sizeof name, "%s", Trim_Blanks(text ? text : ""));
  Set_Group_Name(index, name);
  char* entry = Load_Group_Names.entries[index];
  std::size_t n = std::strlen(entry);
  // Shortens the stored entry in place, and only while it is both longer than kGroup_Label_Length
  // and wider than 250 pixels. A name four characters over that length loses at most four, however
  // wide it is, and a shorter one is left whole.
  while (n > static_cast<std::size_t>(kGroup_Label_Length) &&
         Get_Text_Width_In_Font(entry, 0x1000) > kGroup_Label_Width)
    entry[--n] = '\0';
}

void Alternative_Group_Names_Sheet() {
  // The centre of the sheet is kept between calls, so it opens again where it was last; -1 marks
  // the first call, which takes the middle of the screen.
  static int cx = -1, cy = -1;
  if (cx < 0) cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  int x1 = cx - 193, y1 = cy - 118, x2 = x1 + 385, y2 = y1 + 235;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Bezeichnungen der alternativen Gruppen", 10, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  constexpr int kSize = kGroup_Name_Length + 1;
  static char letters[kGroup_Count][2];
  // The table edits these copies, so leaving with the break button drops the changes and the model
  // keeps its names.
  static char names[kGroup_Count][kSize];
  for (int g = 0; g < kGroup_Count; ++g) {
    letters[g][0] = static_cast<char>('A' + g), letters[g][1] = '\0';
    std::snprintf(names[g], kSize, "%s", Group_Name(g));
  }
  int rows = kGroup_Count;
  const PS_Table_Column columns[] = {
      {nullptr, 1, PS_TABLE_TEXT, nullptr, nullptr, &letters[0][0], 2, -1},
      {nullptr, 40, PS_TABLE_TEXT, nullptr, nullptr, &names[0][0], kSize, 1},
  };
  Add_Tabel_to_PS(x1 + 10, y1 + 34, 1, 3, 2, columns, &rows, kGroup_Count, 8, 0.0);
  Add_Single_Button_to_PS(x1 + 14, y2 - 33, 1, 2, nullptr, &PS_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 170, y2 - 33, 1, 4, 0, "XEINW_ALTGROUPTEXT");
  Add_Single_Button_to_PS(x2 - 49, y2 - 33, 1, 1, nullptr, &PS_OK_RASTER, 0);
  Set_Windows_Break_Button(2);
  Activate_Prop_Sheet();
  int ev;
  // Only the OK button (1) and the break button (2) end the sheet; other events, such as those of
  // the table, keep it open.
  do ev = Edit_Prop_Sheet();
  while (ev != 1 && ev != 2);
  cx = (x1 + x2) / 2 + dx, cy = (y1 + y2) / 2 + dy;
  Undefine_Prop_Sheet();
  if (ev != 1) return;
  for (int g = 0; g < kGroup_Count; ++g) Store_Group_Name_Fitted(g, names[g]);
  if (Load_Model.current_load_case) Show_Load_Case_Page(Load_Model.current_load_case);
}

// Installation ---------------------------------------------------------------------------

namespace {
void Create_Pages() {
  // Forgets the old ids first. Building attaches the labels, which hides the previous ones by id,
  // and ids left from an earlier sheet could hit elements of the new one.
  g_pages = Pages{};
  Build_Action_Page(0, 0);
  Build_Folder_Page(0, 0);
  Build_Load_Case_Page(0, 0);
}
void Hide_Pages() { Hide_Others(-1); }
// The name field of the page on show takes the next keys.
void Focus_Name() {
  const Pages& p = g_pages;
  // Hide_Others leaves no more than one page on show, so the order of the tests does not matter;
  // with none shown the focus stays where it is.
  int field = p.shown[0] ? p.a_name : p.shown[1] ? p.f_name : p.shown[2] ? p.c_name
              : p.shown[3] ? p.m_name : 0;
  if (field > 0) Set_Edit_Focus_PS(field);
}
}  // namespace

void Install_Load_Object_Pages() {
  // Reads the installed calls, fills only the empty places and writes the set back, so a page or
  // sheet installed earlier keeps its place.
  Load_Model_Page_Calls pages = Get_Load_Model_Page_Calls();
  if (!pages.show_action) pages.show_action = &Show_Action_Page;
  if (!pages.show_folder) pages.show_folder = &Show_Folder_Page;
  if (!pages.show_load_case) pages.show_load_case = &Show_Load_Case_Page;
  if (!pages.show_imperfection) pages.show_imperfection = &Show_Imperfection_Page;
  Set_Load_Model_Page_Calls(pages);
  Load_Editor_Calls calls = Get_Load_Editor_Calls();
  if (!calls.create_pages) calls.create_pages = &Create_Pages;
  if (!calls.hide_pages) calls.hide_pages = &Hide_Pages;
  if (!calls.group_names) calls.group_names = &Alternative_Group_Names_Sheet;
  if (!calls.focus_name) calls.focus_name = &Focus_Name;
  if (!calls.attach_action_labels) calls.attach_action_labels = &Attach_Action_Labels;
  Set_Load_Editor_Calls(calls);
  // Unlike the calls above, these are set without looking at what was there, and the third is left
  // empty.
  Set_Load_Page_Redraw_Calls({&Redraw_Action, &Kled_Activity, nullptr});
}

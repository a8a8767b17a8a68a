// Consistency checks of the load model, the check sheet and the overview of
// the load cases.

#include "loads/editor/load_checks.hpp"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/graphics.h"
#include "host/sheets.h"
#include "loads/editor/load_delete.hpp"
#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_host.hpp"
#include "loads/editor/load_object_pages.hpp"
#include "loads/editor/load_pages.hpp"
#include "loads/editor/load_structures.hpp"
#include "loads/editor/wizard.hpp"
#include "loads/model/load_action_page.hpp"
#include "loads/model/load_model.hpp"

namespace {

constexpr int kFont = 0x1000;
constexpr int kHint_Font = 0x1002;
// Printed with %c at the end of a status line, so this is a character code and not a number to
// show.
constexpr int kStatus_Mark = 6;

struct Colours {
  // Turned true by Init_Check_Colours and never reset here; until then the two indices hold no
  // looked-up colour.
  bool set = false;
  int status = 0;
  int hint = 0;
};
Colours g_colours;

// Lets a check be called on its own, before any sheet has prepared the colours.
void Colours_Once() {
  if (!g_colours.set) Init_Check_Colours();
}

// Writes at *y and then moves it down by 15, so *y is the free position for the next line
// afterwards. The critical flag only adds bold type; counting the finding is left to the caller.
void Finding(int area, int* y, const char* text, bool critical = false) {
  SV_Add_Text(area, 10, *y, text, critical ? kFont | kSV_Font_Bold : kFont, BLACK_CI, 0);
  *y += 15;
}

// The first line sits 2 above *y, close to the finding over it. Three lines end at offset 22 and
// advance *y by 40, fewer advance it by 30. The offset table has three entries, so the list may
// hold at most three lines.
void Hints(int area, int* y, std::initializer_list<const char*> lines) {
  static const int kOffsets[] = {-2, 10, 22};
  int i = 0;
  for (const char* line : lines) SV_Add_Text(area, 25, *y + kOffsets[i++], line, kHint_Font, g_colours.hint, 0);
  *y += lines.size() == 3 ? 40 : 30;
}

// Reports a check without findings. The line is cut at 119 characters if the title is longer.
void Status(int area, int* y, const char* title) {
  char line[120];
  std::snprintf(line, sizeof line, "%s  %c", title, kStatus_Mark);
  SV_Add_Text(area, 10, *y, line, kFont, g_colours.status, 0);
  *y += 20;
}

// Compares the number with the position in the list, so the order counts as well as the set of
// numbers: 1, 2, 3 passes, 2, 1, 3 fails at the first record and 1, 1, 2 at the second. An empty
// list passes.
template <class Record>
bool Numbered_From_One(const Load_Object_List<Record>& list) {
  int k = 1;
  for (const Record* r = list.head; r; r = r->next, ++k)
    if (r->number != k) return false;
  return true;
}

// Looks for the number and not for the key, because the pairs of an imperfection hold load case
// numbers. With duplicate numbers the first match is enough.
bool Load_Case_Number_Exists(int number) {
  for (const Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    if (c->number == number) return true;
  return false;
}

// The sheet's rectangle of size w x h around a remembered centre.
struct Centre {
  // -1 marks a centre not set yet: Place then takes the middle of the screen, and Run_Sheet stores
  // where the sheet was left.
  int x = -1, y = -1;
};

// The corners are inclusive: a width of 550 around x 400 gives 125 to 674. The corners may be
// moved by Check_Prop_Sheet_Frames, so callers must lay out the sheet from the returned values.
void Place(Centre& c, int w, int h, int* x1, int* y1, int* x2, int* y2) {
  if (c.x < 0) c.x = NPIXEL_X / 2, c.y = NPIXEL_Y / 2;
  *x1 = c.x - w / 2, *y1 = c.y - h / 2;
  *x2 = *x1 + w - 1, *y2 = *y1 + h - 1;
  Check_Prop_Sheet_Frames(x1, y1, x2, y2);
}

// Shows the sheet with its finished area until the user closes it.
void Run_Sheet(Centre& c, int x1, int y1, int x2, int y2, int area) {
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  SV_Finish(area);
  // The value 1 set here is the one the loop below waits for, so the two must be changed together.
  Set_Windows_Break_Button(1);
  Set_KeyboardBreakEvent_to_PS(1);
  Activate_Prop_Sheet();
  while (Edit_Prop_Sheet() != 1) {
  }
  // Keeps the centre instead of a corner, so that a sheet of another size, such as the overview
  // after load cases were added, opens around the same place.
  c.x = (x1 + x2) / 2 + dx, c.y = (y1 + y2) / 2 + dy;
  SV_Release(area);
  Undefine_Prop_Sheet();
}

// One centre for each sheet, kept as long as the program runs.
Centre g_check_centre, g_overview_centre;

// Codes 0 to 4 have a text. Any other code, including the 5 that the display options can set,
// gives the empty string, which the overview sheet takes as nothing to print.
const char* Display_Code_Text(int code) {
  static const char* const kTexts[] = {"(DIN 1055-100)", "(Eurocode)", "(DIN 18800)",
                                       "(DIN 1045 '88)", "(DIN 1052 '88)"};
  return code >= 0 && code <= 4 ? kTexts[code] : "";
}

}  // namespace

// Looks the colours up on every call, unlike Colours_Once; the flag is set last and spares the
// checks a further lookup.
void Init_Check_Colours() {
  g_colours.status = Nearest_Color_Index(0, 120, 0);
  g_colours.hint = Nearest_Color_Index(30, 160, 180);
  g_colours.set = true;
}

// A list adds one finding however many of its numbers are out of place, so the result lies between
// 0 and 3.
int Check_Numbering(int area, int* y) {
  Colours_Once();
  int findings = 0;
  if (!Numbered_From_One(Load_Model.actions)) {
    Finding(area, y, "Die Einwirkungsnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
    ++findings;
  }
  if (!Numbered_From_One(Load_Model.load_cases)) {
    Finding(area, y, "Die Lastfallnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
    ++findings;
  }
  if (!Numbered_From_One(Load_Model.imperfections)) {
    Finding(area, y,
            "Die Imperfektionsnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
    ++findings;
  }
  if (findings)
    Hints(area, y,
          {"Die Objektnummern lassen sich sehr einfach mit Hilfe der Numerierungsfunktion",
           "(siehe [1-2-3]-Button) in eine ordentliche Form bringen. Beachten Sie, daß"_cp,
           "insbesondere doppelte Objektnummern zu programminternen Irritationen führen."_cp});
  else
    Status(area, y, "Numerierung der Lastobjekte");
  return findings;
}

// For each action the load cases are searched until one points to it. Records are compared by
// address, so duplicate action numbers do not disturb the result.
int Check_Actions_Without_Load_Cases(int area, int* y) {
  Colours_Once();
  int findings = 0;
  for (const Action_Record* a = Load_Model.actions.head; a; a = a->next) {
    bool used = false;
    for (const Load_Case_Record* c = Load_Model.load_cases.head; c && !used; c = c->next)
      used = c->action == a;
    if (used) continue;
    char line[160];
    std::snprintf(line, sizeof line, "Der Einwirkung %d: \"%s\" sind keine Lastfälle zugeordnet."_cp,
                  a->number, Trim_Blanks(a->name));
    Finding(area, y, line);
    ++findings;
  }
  if (findings)
    Hints(area, y,
          {"Einwirkungen, denen keine Lastfälle zugeordnet sind, haben keinerlei"_cp,
           "Bedeutung. Sie sind überflüssig und dienen allein der Verwirrung."_cp});
  else
    Status(area, y, "Einwirkungen");
  return findings;
}

// Runs two separate passes, one for missing actions and one for missing load pictures. A load case
// that lacks both is reported twice and counts as two findings.
int Check_Load_Case_Assignments(int area, int* y) {
  Colours_Once();
  int unassigned = 0;
  char line[160];
  for (const Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) {
    if (c->action) continue;
    std::snprintf(line, sizeof line, "Der Lastfall %d: \"%s\" ist keiner Einwirkung zugeordnet.",
                  c->number, Trim_Blanks(c->name));
    Finding(area, y, line);
    ++unassigned;
  }
  if (unassigned)
    Hints(area, y,
          {"Ein Lastfall, der keiner Einwirkung zugeordnet ist, bleibt beim",
           "Führen der Nachweise unberücksichtigt."_cp});
  int pictureless = 0;
  // The picture count is looked at only while a picture callback is set; otherwise a count of 0 is
  // not reported.
  if (Load_Model.picture_callback) {
    for (const Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) {
      if (c->picture_count != 0) continue;
      std::snprintf(line, sizeof line, "Dem Lastfall %d: \"%s\" sind keine Lastbilder zugeordnet.",
                    c->number, Trim_Blanks(c->name));
      Finding(area, y, line);
      ++pictureless;
    }
    // No hint block follows these findings, so the gap to the next check is added here.
    if (pictureless) *y += 5;
  }
  if (unassigned + pictureless == 0) Status(area, y, "Lastfälle"_cp);
  return unassigned + pictureless;
}

// One pass collects for each group its number of members, the place of the first member's action
// and whether a later member belongs to another action. Two further passes then report the groups
// with a single member and the mixed ones.
int Check_Alternative_Groups(int area, int* y) {
  Colours_Once();
  int findings = 0;
  int members[kGroup_Count] = {};
  int first_action[kGroup_Count] = {};
  bool mixed[kGroup_Count] = {};
  char line[160];
  for (const Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) {
    // Takes in load cases of kind 2 that lie in no folder and have an action; the others do not
    // count as members.
    if (c->kind != 2 || c->folder || !c->action) continue;
    // Has to come before the group is used as an index: groups count from 1, and only 1 to
    // kGroup_Count stay inside the arrays. The load case is reported at once and joins no group.
    if (c->group < 1 || c->group > kGroup_Count) {
      std::snprintf(line, sizeof line, "Lastfall %d: die alternative Lastgruppe ist nicht definiert.",
                    c->number);
      Finding(area, y, line, true);
      ++findings;
      continue;
    }
    int g = c->group - 1;
    int place = Action_Position(c->action) + 1;
    // With group 2 and actions at places 1, 1 and 3, the first load case sets first_action[1] to
    // 1, the second agrees and the third sets mixed[1]; members[1] ends at 3.
    if (members[g]++ == 0)
      first_action[g] = place;
    else if (place != first_action[g])
      mixed[g] = true;
  }
  int singles = 0;
  for (int g = 0; g < kGroup_Count; ++g) {
    // A group without members is no finding; only exactly one member is.
    if (members[g] != 1) continue;
    std::snprintf(line, sizeof line, "die alternative Lastgruppe %c enthält nur einen Lastfall."_cp,
                  'A' + g);
    Finding(area, y, line);
    ++singles;
  }
  if (singles)
    Hints(area, y,
          {"Enthält eine alternative Lastfallgruppe nur einen Lastfall, so verhält"_cp,
           "sich dieser (mangels Alternativen) wie ein additiver Lastfall."_cp});
  int mixes = 0;
  for (int g = 0; g < kGroup_Count; ++g) {
    if (!mixed[g]) continue;
    std::snprintf(line, sizeof line,
                  "Lastfälle der alternativen Lastgruppe %c gehören zu unterschiedlichen Einwirkungen."_cp,
                  'A' + g);
    Finding(area, y, line, true);
    ++mixes;
  }
  if (mixes)
    Hints(area, y,
          {"Lastfälle derselben alternativen Lastgruppe müssen immer"_cp,
           "auch derselben Einwirkung zugeordnet sein."});
  // findings already holds the load cases with an undefined group, so the status line appears only
  // if all three kinds of finding are absent.
  findings += singles + mixes;
  if (!findings) Status(area, y, "alternative Lastfallgruppen");
  return findings;
}

// Returns 0 without writing any line, not even a status, when the imperfection flags are 0.
// Imperfections of a type other than 2 are passed over. Each missing load case number counts, so
// one imperfection can add several findings.
int Check_Imperfection_Collectives(int area, int* y) {
  if (Get_Imperfection_Flags() == 0) return 0;
  Colours_Once();
  int findings = 0;
  bool missing_case = false;
  char line[160];
  for (const Imperfection_Record* m = Load_Model.imperfections.head; m; m = m->next) {
    if (m->type != 2) continue;
    // Reported once for the imperfection; the continue also keeps the loop below from reading a
    // null pairs pointer.
    if (m->pair_count <= 0 || !m->pairs) {
      std::snprintf(line, sizeof line, "Imperfektion %d: Angaben zum Lastkollektiv fehlen.",
                    m->number);
      Finding(area, y, line, true);
      ++findings;
      continue;
    }
    for (int i = 0; i < m->pair_count; ++i) {
      int n = m->pairs[i].load_case_number;
      if (Load_Case_Number_Exists(n)) continue;
      std::snprintf(line, sizeof line,
                    "Imperfektion %d: Der im Lastkollektiv angegebene Lastfall %d existiert nicht.",
                    m->number, n);
      Finding(area, y, line, true);
      ++findings;
      // The hint explains missing load case numbers, so an imperfection without any pairs does not
      // bring it up.
      missing_case = true;
    }
  }
  if (missing_case)
    Hints(area, y,
          {"Bei der Lastkollektivbeschreibung von Imperfektionen vom Typ Eigenwert",
           "müssen die dort angegebenen Lastfallnummern auch tatsächlich existieren."_cp});
  if (!findings) Status(area, y, "Imperfektionen");
  return findings;
}

// The checks share y: each one starts where the one before it ended, so the order of the calls is
// the order on the sheet.
int Run_Load_Model_Checks(int area, int* y) {
  int sum = Check_Numbering(area, y);
  sum += Check_Actions_Without_Load_Cases(area, y);
  sum += Check_Load_Case_Assignments(area, y);
  sum += Check_Alternative_Groups(area, y);
  sum += Check_Imperfection_Collectives(area, y);
  return sum;
}

void Check_State_Sheet() {
  // 565 is the wanted width of 550 plus a margin of 15. A screen 500 wide gives a sheet of 485;
  // the height follows the same rule.
  int w = NPIXEL_X < 565 ? NPIXEL_X - 15 : 550;
  int h = NPIXEL_Y < 365 ? NPIXEL_Y - 15 : 350;
  int x1, y1, x2, y2;
  Place(g_check_centre, w, h, &x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Überpüfung des aktuellen Zustandes"_cp, 10, 1);
  Init_Check_Colours();
  int area = Create_Scrollable_View(x1 + 8, y1 + 40, x2 - 8, y2 - 8, 1, 1);
  SV_Add_Bitmap(area, "checkpic.bmp", 8, 15, 80, 70, Nearest_Color_Index(255, 255, 0));
  SV_Add_Text(area, 70, 20, "fett gesetzte Warnungen (weisen auf kritische, unzulässige Zustände hin)"_cp,
              kFont | kSV_Font_Bold, BLACK_CI, 0);
  SV_Add_Text(area, 80, 35, "normal gesetzte Meldungen (weisen auf aussergewöhnliche Zustände hin)"_cp,
              kFont, BLACK_CI, 0);
  SV_Add_Text(area, 90, 50, "Statusmeldungen (geben Auskunft über den Verlauf der Überprüfungen)"_cp,
              kFont, g_colours.status, 0);
  SV_Add_Text(area, 100, 63, "blass gesetzte Hinweise (geben Tips, wie Missstände behoben werden können)"_cp,
              kHint_Font, g_colours.hint, 0);
  SV_Add_Line(area, 10, 73, 510, 73, BLACK_CI);
  // The first check line starts below the legend, which ends with the line at 73.
  int y = 105;
  // y has been moved on by the checks, so the closing line lands below the last status.
  if (Run_Load_Model_Checks(area, &y) == 0)
    SV_Add_Text(area, 10, y + 10, "keine auf Fehler hinweisende Datenzustände entdeckt."_cp,
                kFont | kSV_Font_Bold, g_colours.status, 0);
  Run_Sheet(g_check_centre, x1, y1, x2, y2, area);
}

void Load_Case_Overview_Sheet() {
  const int n = Load_Model.load_cases.count;
  int w = NPIXEL_X < 715 ? NPIXEL_X - 15 : 700;
  // 17 for each row plus 105 for title, heading and margins: 20 load cases give 445. A height that
  // does not fit is cut to the screen less 15, and the view area scrolls.
  int h = 17 * n + 105;
  if (NPIXEL_Y - 14 <= h) h = NPIXEL_Y - 15;
  int x1, y1, x2, y2;
  Place(g_overview_centre, w, h, &x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Übersicht über alle definierten Lastfälle"_cp, 10, 1);
  int area = Create_Scrollable_View(x1 + 8, y1 + 40, x2 - 8, y2 - 8, 1, 1);
  // The column is at least 85 wide, otherwise the widest name plus 50. Names start at x 35, which
  // leaves 15 before the dividing line at width.
  int width = 85;
  for (const Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    width = std::max(width, Get_Text_Width_In_Font(Trim_Blanks(c->name), kFont) + 50);
  SV_Add_Text(area, 10, 22, "Lastfall", kFont | kSV_Font_Bold, BLACK_CI, 0);
  SV_Add_Line(area, 10, 28, 600, 28, BLACK_CI);
  SV_Add_Text(area, width - 22, 22, "Gruppe", kFont, BLACK_CI, 0);
  SV_Add_Text(area, width + 33, 22, "Einwirkungszuordnung", kFont, BLACK_CI, 0);
  if (const char* code = Display_Code_Text(Load_Model.display_code); *code)
    SV_Add_Text(area, width + 343, 22, code, kFont, BLACK_CI, 0);
  int y = 42;
  char text[200];
  const int red = Nearest_Color_Index(255, 0, 0);
  for (const Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next, y += 17) {
    std::snprintf(text, sizeof text, "%3d", c->number);
    SV_Add_Text(area, 22, y, text, kFont | kSV_Font_Bold, BLACK_CI, 1);
    SV_Add_Text(area, 35, y, Trim_Blanks(c->name), kFont, BLACK_CI, 0);
    // Kind 1 has no group and shows a dash. For the others group 3 gives C, and a group outside 1
    // to 26 gives a question mark.
    if (c->kind == 1)
      std::snprintf(text, sizeof text, "-");
    else
      std::snprintf(text, sizeof text, "%c", c->group >= 1 && c->group <= 26 ? 'A' + c->group - 1 : '?');
    SV_Add_Text(area, width + 8, y, text, kFont, BLACK_CI, 0);
    if (const Action_Record* a = c->action) {
      // The name is copied first, so it stays unchanged whatever Action_Class_Text does while the
      // line is put together.
      char name[kLoad_Name_Length + 1];
      std::snprintf(name, sizeof name, "%s", Trim_Blanks(a->name));
      std::snprintf(text, sizeof text, "%d: %s (%s)", a->number, name,
                    Action_Class_Text(a->type, a->sub_classification));
      SV_Add_Text(area, width + 33, y, text, kFont, BLACK_CI, 0);
    } else {
      SV_Add_Text(area, width + 33, y,
                  "keine Zuordnung (wird bei den Nachweisen nicht berücksichtigt)"_cp, kFont, red, 0);
    }
  }
  // The loop leaves y one row past the last. Two rows end with y at 76, so the last row is at 59
  // and the lines stop at 63. Without rows, 46 is the same 4 below the first row position.
  int bottom = n ? y - 17 + 4 : 46;
  SV_Add_Line(area, width, 28, width, bottom, BLACK_CI);
  SV_Add_Line(area, width + 22, 12, width + 22, bottom, BLACK_CI);
  Run_Sheet(g_overview_centre, x1, y1, x2, y2, area);
}

// Load_Model_Sheet runs this at every opening. An editor call is filled only while it is empty, so
// one set earlier is kept. The table is copied, completed and written back as a whole.
void Install_Load_Model_Dialogs() {
  Install_Load_Object_Pages();
  Set_Load_Model_Checks_Call(&Run_Load_Model_Checks);
  Set_Action_Class_Text_Call(&Action_Class_Text);
  Load_Editor_Calls calls = Get_Load_Editor_Calls();
  if (!calls.delete_current) calls.delete_current = &Delete_Current_Object;
  if (!calls.renumber) calls.renumber = &Renumber_Sheet;
  if (!calls.overview) calls.overview = &Load_Case_Overview_Sheet;
  if (!calls.check_state) calls.check_state = &Check_State_Sheet;
  if (!calls.page_event) calls.page_event = &Load_Page_Event;
  if (!calls.saved_structures) calls.saved_structures = &Saved_Structures_Dialog;
  if (!calls.wizard) calls.wizard = &Load_Structure_Wizard;
  Set_Load_Editor_Calls(calls);
}

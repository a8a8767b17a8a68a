// The building scheme (DIN 1055-100 / Eurocode) and the steel-construction
// scheme (DIN 18800, crane runways) of the load-structure wizard: their
// inputs, input pages and generators.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/graphics.h"
#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_host.hpp"
#include "loads/editor/wizard.hpp"
#include "loads/model/wizard_rules.hpp"

namespace {

// Lays out the input pages of two load-structure schemes and generates actions, folders and load
// cases from what was entered. Each scheme has one static input record, which its page hands to
// the fields by address and its generator reads. A page called again with first zero is rebuilt
// only when a lane or runway count differs from the one laid out. A table of kinds drives both the
// page rows and the generation, so one index links an entered count, its label and its action. A
// generator works between Begin_Wizard_Generation and End_Wizard_Generation, and its loops stop
// once the generation is no longer Ok.
constexpr int kFont = 4096;
constexpr int kBold = 4096 | kSV_Font_Bold;
constexpr int kRow = 18;
constexpr int kGap = 6;        // before each group of rows
constexpr int kField_X = 16;
constexpr int kLabel_X = 60;
constexpr int kBox_X = 200;    // the "alternativ" boxes of the kinds

int g_active = 1;  // the activity flag of every field and box

enum Colour { kBlack, kBlue, kGreen, kRed };

// Looks the index up on each call instead of keeping it; kBlack takes the default branch.
int Colour_Index(Colour c) {
  switch (c) {
    case kBlue: return Nearest_Color_Index(0, 0, 220);
    case kGreen: return Nearest_Color_Index(0, 170, 0);
    case kRed: return Nearest_Color_Index(220, 0, 0);
    default: return Nearest_Color_Index(0, 0, 0);
  }
}

// A lane or runway count the tables can hold: 0..9, a whole number of
// rows counted as the generators count.
double Bounded_Count(double c) {
  // Written as a negation so that not a number, which fails every comparison, also becomes 0. A
  // fraction below the limit is kept, so 3.7 stays 3.7, while larger entries are cut to the limit.
  if (!(c > 0.0)) return 0.0;
  return std::min(c, static_cast<double>(kWizard_Lane_Limit));
}
// Pages and generators both take their row count from here, so the lanes generated are the lanes
// shown. The cap also protects the tables indexed with s - 1 or r - 1 when a generator runs on a
// count that no page has bounded.
int Rows_Of(double c) { return std::min(Wizard_Count(c), kWizard_Lane_Limit); }

// The row of a count: its number field and its label.
void Count_Row(int view, int y, double* value, const char* label, int font, Colour c) {
  // The number stays black and in the plain font; the given font and colour apply to the label
  // alone.
  SV_Add_Edit_Double(view, kField_X, y, value, "%3.0f", kFont, Colour_Index(kBlack), &g_active);
  SV_Add_Text(view, kLabel_X, y, label, font, Colour_Index(c), 0);
}

// The generators read the flag later: for a lane it goes into the creation of its folder, for a
// kind it decides whether the load cases get a group of their own.
void Alternative_Box(int view, int x, int y, int32_t* flag, Colour c) {
  SV_Add_Check_Box(view, x, y, "alternativ", kFont, Colour_Index(c), flag, &g_active);
}

// Writes two lines and moves y below them: from 16 the lines stand at 16 and 30, and the next row
// starts at 54.
void Prompt(int view, int* y) {
  SV_Add_Text(view, 10, *y, "Bitte geben Sie die Anzahl der Lastfälle für die"_cp, kFont,
              Colour_Index(kBlack), 0);
  SV_Add_Text(view, 10, *y + 14, "unterschiedlichen Einwirkungstypen ein.", kFont,
              Colour_Index(kBlack), 0);
  *y += 14 + kRow + kGap;
}

// The row of the imperfections, offered as the editor offers new ones.
void Imperfection_Row(int view, int* y, double* count) {
  // Either condition leaves the row out; y and the entered count then stay as they are.
  if ((Load_Editor_Flags() & kEditor_Fixed_Imperfections) || !Get_Imperfection_Flags()) return;
  *y += kGap;
  // The line ends up 18 pixels above the row: with y 100 on entry it is drawn at 94 and the row at
  // 112.
  SV_Add_Line(view, 10, *y - 12, 270, *y - 12, Colour_Index(kBlack));
  *y += kGap;
  Count_Row(view, *y, count, "Imperfektionen", kBold, kBlack);
  *y += kRow;
}

// The load cases "<format>" with the place 1, 2, ... within the action (and
// the lane or runway before it when lane > 0).
void Load_Cases(Wizard_Generation& g, Action_Record* a, Load_Case_Folder_Record* f, int n,
                const char* format, int lane, int kind, int group) {
  // The format must fit the lane argument: two numbers when lane is above 0, else one. Lane 2 with
  // three cases and "30 kN Fahrzeug (%d/%d)" gives (2/1), (2/2) and (2/3). A count of 0 creates
  // nothing.
  for (int i = 1; i <= n && g.Ok(); ++i) {
    const char* name = lane > 0 ? Format_To_Static(format, lane, i) : Format_To_Static(format, i);
    Wizard_New_Load_Case(g, name, a, f, kind, group);
  }
}

// An action with its load cases, in a group of its own when `group_name`
// is given.
void Kind_With_Cases(Wizard_Generation& g, const char* action, int type, int sub, double count,
                     const char* group_name, const char* case_format) {
  int n = Wizard_Count(count);
  // A kind without load cases leaves no empty action behind.
  if (n <= 0 || !g.Ok()) return;
  Action_Record* a = Wizard_New_Action(g, action, type, sub);
  if (!a) return;
  // Group number 0 stands for no group of its own. The load cases then go in with kind 1 and group
  // 1, otherwise with kind 2 and the new group's number.
  int group = group_name ? Wizard_New_Group(g, group_name) : 0;
  Load_Cases(g, a, nullptr, n, case_format, 0, group ? 2 : 1, group ? group : 1);
}

void Imperfections(Wizard_Generation& g, double count) {
  int n = Wizard_Count(count);
  for (int i = 0; i < n && g.Ok(); ++i) Wizard_New_Imperfection(g);
}

// Building scheme ---------------------------------------------------------------------

Building_Scheme_Input g_building;

// The first three fields serve the page row, the others the generation; type and sub are passed on
// to Wizard_New_Action. A group name is needed wherever grouped is 1 or 2, since Kind_With_Cases
// takes null as a request for no separate group.
struct Building_Kind {
  const char* label;
  int font;
  Colour colour;
  const char* action;
  int type, sub;
  int grouped;  // 0 never, 1 when ticked, 2 always
  const char* group;
  const char* load_case;
};

// The row position is the index into the kinds of the input record. Building_Scheme_Page also
// relies on fixed positions: the first three rows have an "alternativ" box, row 7 opens the
// "Zwangslasten" block and row 10 the block after it. Inserting or moving a row means adapting
// those numbers as well.
const Building_Kind kBuilding_Kinds[kBuilding_Kind_Count] = {
    {"Dachlasten", kFont, kBlue, "Dachlasten", 2, 6, 1, "Dachlast-Stellungen", "Dachlast (%d)"},
    {"Schneelasten", kBold, kBlue, "Schneelasten", 2, 7, 1, "unterschiedliche Schneefelder",
     "Schneelast (%d)"},
    {"Windlasten", kBold, kBlue, "Windlasten", 2, 8, 1, "unterschiedliche Windrichtungen",
     "Windlast (%d)"},
    {"Temperaturlasten", kBold, kBlue, "Temperaturlasten", 2, 9, 0, nullptr, "Temperatur (%d)"},
    {"Baugrundsetzungen", kBold, kBlue, "Baugrundsetzungen", 2, 10, 0, nullptr, "Setzung (%d)"},
    {"sonstige veränderliche Lasten"_cp, kBold, kBlue, "Sonst. veränderl. Lasten"_cp, 2, 11, 0,
     nullptr, "Sonstige (%d)"},
    {"Flüssigkeitsdruck / Maschinenlasten"_cp, kBold, kBlack, "Flüssigkeit, Maschinen"_cp, 3, 1,
     0, nullptr, "Flüssigkeit (%d)"_cp},
    {"Temperaturlasten", kFont, kGreen, "Temperatur (Zwang)", 4, 9, 0, nullptr,
     "Temperatur* (%d)"},
    {"Baugrundsetzungen", kFont, kGreen, "Setzungen (Zwang)", 4, 10, 0, nullptr, "Setzung* (%d)"},
    {"sonstige Zwangslasten", kFont, kGreen, "Sonstige Zwangslasten", 4, 11, 0, nullptr,
     "Sonstige* (%d)"},
    {"Vorspannungslastfälle"_cp, kBold, kBlack, "Vorspannung", 5, 1, 0, nullptr,
     "Vorspannung (%d)"},
    {"Sonderlasten", kBold, kRed, "Sonderlasten", 6, 1, 2, "unterschiedliche Sonderlasten",
     "Sonderlast (%d)"},
    {"Erdbeben", kBold, kRed, "Erdbeben", 7, 1, 2, "unterschiedliche Erdbebenlasten",
     "Erdbebenlast (%d)"},
};

// Takes y by address and leaves it below the last lane row. With two lanes that is three rows, or
// 54 pixels, further down.
void Vehicle_Rows(int view, int* y, int v, const char* label) {
  Building_Scheme_Input& in = g_building;
  SV_Add_Text(view, kLabel_X, *y, label, kFont, Colour_Index(kBlue), 0);
  SV_Add_Edit_Double(view, 200, *y, &in.lanes[v], "%1.0f", kFont, Colour_Index(kBlack), &g_active);
  SV_Add_Text(view, 214, *y, "Spuren", kFont, Colour_Index(kBlue), 0);
  *y += kRow;
  int rows = Rows_Of(in.lanes[v]);
  for (int s = 1; s <= rows; ++s) {
    char text[24];
    std::snprintf(text, sizeof text, "- Spur %d", s);
    Count_Row(view, *y, &in.positions[v][s - 1], text, kFont, kBlue);
    Alternative_Box(view, 140, *y, &in.lane_alternative[v][s - 1], kBlue);
    *y += kRow;
  }
}

}  // namespace

Building_Scheme_Input& Building_Input() { return g_building; }

void Building_Scheme_Page(int view, int first) {
  Building_Scheme_Input& in = g_building;
  if (!first && in.lanes[0] == in.laid_out_lanes[0] && in.lanes[1] == in.laid_out_lanes[1])
    return;
  for (int v = 0; v < 2; ++v) {
    // The bounded value is written back before the layout, so the field, the lane rows and the
    // recorded count agree. An entered 12 becomes 9 and is recorded as 9, and the next call finds
    // nothing to do.
    in.lanes[v] = Bounded_Count(in.lanes[v]);
    in.laid_out_lanes[v] = static_cast<int32_t>(std::trunc(in.lanes[v]));
  }
  if (!first) SV_Clear_Items(view);
  int y = 16;
  Prompt(view, &y);
  Count_Row(view, y, &in.permanent, "ständige Lasten"_cp, kBold, kBlack);
  y += kRow + kGap;
  SV_Add_Text(view, kLabel_X, y, "veränderliche Nutzlasten"_cp, kBold, Colour_Index(kBlue), 0);
  y += kRow;
  static const char* const kImposed[3] = {"Wohn-, Büroräume"_cp, "Versammlungs-, Verkaufsräume"_cp,
                                          "Lagerräume"_cp};
  for (int k = 0; k < 3; ++k, y += kRow)
    Count_Row(view, y, &in.imposed[k], kImposed[k], kFont, kBlue);
  y += kGap;
  SV_Add_Text(view, kLabel_X, y, "veränderliche Verkehrslasten"_cp, kBold, Colour_Index(kBlue), 0);
  y += kRow;
  Vehicle_Rows(view, &y, 0, "Fahrzeuge bis 30 kN");
  Vehicle_Rows(view, &y, 1, "Fahrzeuge bis 160 kN");
  y += kGap;
  for (int k = 0; k < kBuilding_Kind_Count; ++k) {
    const Building_Kind& kind = kBuilding_Kinds[k];
    // The heading goes in ahead of the row with this index, not in place of it, so the row itself
    // still follows below.
    if (k == 7) {
      y += kGap;
      SV_Add_Text(view, kLabel_X, y, "Zwangslasten", kBold, Colour_Index(kGreen), 0);
      y += kRow;
    }
    if (k == 10) y += kGap;
    Count_Row(view, y, &in.kinds[k], kind.label, kind.font, kind.colour);
    if (k < 3) Alternative_Box(view, kBox_X, y, &in.kind_alternative[k], kind.colour);
    y += kRow;
  }
  Imperfection_Row(view, &y, &in.imperfections);
  if (!first) SV_Finish(view);
}

// Creates the actions in the order of the page: permanent, imposed, vehicles, the table of kinds,
// imperfections. There is no early return after the start, so the generation is closed at the end
// even when a step has failed.
void Generate_Building_Structure() {
  const Building_Scheme_Input& in = g_building;
  Wizard_Generation g = Begin_Wizard_Generation();
  Kind_With_Cases(g, "ständige Lasten"_cp, 1, 1, in.permanent, nullptr, "Eigengewicht (%d)");
  // Here k counts from 1 because it is also the sub number of the action and the first number in
  // the names. Subs 1 to 3 of type 2 are used here, 4 and 5 by the vehicles and 6 to 11 by the
  // table of kinds.
  for (int k = 1; k <= 3; ++k) {
    int n = Wizard_Count(in.imposed[k - 1]);
    // An empty row is skipped without renumbering the others: if only the third count is set, to
    // 2, the load cases are "Nutzlasten (3/1)" and "Nutzlasten (3/2)".
    if (n <= 0) continue;
    Action_Record* a = Wizard_New_Action(g, Format_To_Static("Nutzlasten (%d) ", k), 2, k);
    if (!a) break;
    Load_Cases(g, a, nullptr, n, "Nutzlasten (%d/%d)", k, 1, 1);
  }
  static const struct {
    const char* action;
    int sub;
    const char* load_case;
  } kVehicles[2] = {{"Verkehr 30 kN Fahrzeuge", 4, "30 kN Fahrzeug (%d/%d)"},
                    {"Verkehr 160 kN Fahrzeuge", 5, "160 kN Fahrzeug (%d/%d)"}};
  for (int v = 0; v < 2 && g.Ok(); ++v) {
    int lanes = Rows_Of(in.lanes[v]);
    if (lanes <= 0) continue;
    Action_Record* a = Wizard_New_Action(g, kVehicles[v].action, 2, kVehicles[v].sub);
    for (int s = 1; s <= lanes && g.Ok(); ++s) {
      // Each lane gets its folder even when its number of positions is 0; the folder then receives
      // no load cases. The tick is reduced to 1 or 0.
      Load_Case_Folder_Record* f = Wizard_New_Folder(
          g, Format_To_Static("Spur %d", s), in.lane_alternative[v][s - 1] ? 1 : 0, 0, a);
      Load_Cases(g, a, f, Wizard_Count(in.positions[v][s - 1]), kVehicles[v].load_case, s, 1, 1);
    }
  }
  for (int k = 0; k < kBuilding_Kind_Count && g.Ok(); ++k) {
    const Building_Kind& kind = kBuilding_Kinds[k];
    // The tick is looked at only for kinds with grouped 1, which are the first three rows, the
    // same ones that show a box on the page.
    bool grouped = kind.grouped == 2 || (kind.grouped == 1 && in.kind_alternative[k]);
    Kind_With_Cases(g, kind.action, kind.type, kind.sub, in.kinds[k],
                    grouped ? kind.group : nullptr, kind.load_case);
  }
  Imperfections(g, in.imperfections);
  End_Wizard_Generation(g, 0);
}

// Steel-construction scheme --------------------------------------------------------------

namespace {

Steel_Scheme_Input g_steel;

// Built like Building_Kind but without a font, because the page writes all of these labels in
// bold.
struct Steel_Kind {
  const char* label;
  Colour colour;
  const char* action;
  int type, sub;
  int grouped;  // 0 never, 1 when ticked, 2 always
  const char* group;
  const char* load_case;
};

// The row position is the index into the kinds of the steel input record. The rows with grouped 1
// must stay the first three, as the page offers its boxes by position; "Sonderlasten" is grouped
// without a box.
const Steel_Kind kSteel_Kinds[kSteel_Kind_Count] = {
    {"Dachlasten", kBlue, "Dachlasten", 2, 6, 1, "unterschiedliche Dachlast-Stellungen",
     "Dachlast (%d)"},
    {"Schneelasten", kBlue, "Schneelasten", 2, 7, 1, "unterschiedliche Schneefelder",
     "Schneelast (%d)"},
    {"Windlasten", kBlue, "Windlasten", 2, 8, 1, "unterschiedliche Windrichtungen",
     "Windlast (%d)"},
    {"Temperaturlasten", kBlue, "Temperatur", 2, 9, 0, nullptr, "Temperatur (%d)"},
    {"Baugrundsetzungen", kBlue, "Baugrundsetzungen", 2, 10, 0, nullptr, "Baugrundsetzung (%d)"},
    {"Sonderlasten", kRed, "Sonderlasten", 6, 11, 2, "unterschiedliche Sonderlasten",
     "Sonderlast (%d)"},
};

}  // namespace

Steel_Scheme_Input& Steel_Input() { return g_steel; }

void Steel_Scheme_Page(int view, int first) {
  Steel_Scheme_Input& in = g_steel;
  // The runway count is the only entry that changes the number of rows, so a change elsewhere
  // needs no rebuild.
  if (!first && in.crane_runways == in.laid_out_runways) return;
  in.crane_runways = Bounded_Count(in.crane_runways);
  in.laid_out_runways = static_cast<int32_t>(std::trunc(in.crane_runways));
  if (!first) SV_Clear_Items(view);
  int y = 16;
  Prompt(view, &y);
  Count_Row(view, y, &in.permanent, "ständige Lasten"_cp, kBold, kBlack);
  y += kRow;
  Count_Row(view, y, &in.traffic, "allgemeine additive Verkehrslasten", kBold, kBlue);
  y += kRow + kGap;
  SV_Add_Text(view, kField_X, y, "Anzahl unabhängiger Krahnbahnen"_cp, kFont, Colour_Index(kBlue), 0);
  SV_Add_Edit_Double(view, 230, y, &in.crane_runways, "%1.0f", kFont, Colour_Index(kBlack),
                     &g_active);
  y += kRow;
  int rows = Rows_Of(in.crane_runways);
  // One row per runway, with y moved on in the loop header; with no runways the next block follows
  // directly after the gap.
  for (int r = 1; r <= rows; ++r, y += kRow) {
    char text[48];
    std::snprintf(text, sizeof text, "alternative Stellungen Kranbahn %d", r);
    Count_Row(view, y, &in.positions[r - 1], text, kBold, kBlue);
  }
  y += kGap;
  for (int k = 0; k < kSteel_Kind_Count; ++k, y += kRow) {
    const Steel_Kind& kind = kSteel_Kinds[k];
    Count_Row(view, y, &in.kinds[k], kind.label, kBold, kind.colour);
    if (k < 3) Alternative_Box(view, kBox_X, y, &in.kind_alternative[k], kind.colour);
  }
  Imperfection_Row(view, &y, &in.imperfections);
  if (!first) SV_Finish(view);
}

// Follows the same course as the building generator, and here too the closing call must be reached
// after a failure.
void Generate_Steel_Structure() {
  const Steel_Scheme_Input& in = g_steel;
  Wizard_Generation g = Begin_Wizard_Generation();
  Kind_With_Cases(g, "ständige Lasten"_cp, 1, 1, in.permanent, nullptr, "Eigengewicht (%d)");
  Kind_With_Cases(g, "allg. Verkehrslasten", 2, 3, in.traffic, nullptr, "Verkehr (%d)");
  int runways = Rows_Of(in.crane_runways);
  for (int r = 1; r <= runways && g.Ok(); ++r) {
    int n = Wizard_Count(in.positions[r - 1]);
    // Unlike a vehicle lane, a runway without positions gets neither action nor folder. The
    // numbers stay those of the page: counts of 2, 0 and 1 give "Kranbahn 1" and "Kranbahn 3".
    if (n <= 0) continue;
    Action_Record* a = Wizard_New_Action(g, Format_To_Static("Kranbahn %d", r), 2, 11);
    // The argument that a vehicle lane takes from its tick box is fixed at 1 here, as the page
    // offers no box for runways.
    Load_Case_Folder_Record* f =
        Wizard_New_Folder(g, Format_To_Static("alt. Stellungen Kranbahn %d", r), 1, 0, a);
    Load_Cases(g, a, f, n, "Kranbahn (%d/%d)", r, 1, 1);
  }
  for (int k = 0; k < kSteel_Kind_Count && g.Ok(); ++k) {
    const Steel_Kind& kind = kSteel_Kinds[k];
    bool grouped = kind.grouped == 2 || (kind.grouped == 1 && in.kind_alternative[k]);
    Kind_With_Cases(g, kind.action, kind.type, kind.sub, in.kinds[k],
                    grouped ? kind.group : nullptr, kind.load_case);
  }
  Imperfections(g, in.imperfections);
  End_Wizard_Generation(g, 2);
}

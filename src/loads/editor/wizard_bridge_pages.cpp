// The input records and input pages of the wizard's bridge schemes.

#include <cmath>
#include <climits>
#include <cstdio>

#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "loads/model/wizard_bridges.hpp"

namespace {

// Keeps one input record per bridge scheme and lays out the page on which it is edited. Page
// decides whether a layout is needed, Lay_Out places the rows from top to bottom, and Shape tells
// which rows and boxes a scheme offers. The fields and boxes are handed addresses inside the
// records in g_inputs. Each record also remembers the lane count and the prestress row last laid
// out, so that a later call with first zero rebuilds the page only when one of the two has
// changed.
constexpr int kFont = 4096;
constexpr int kBold = kFont | kSV_Font_Bold;
constexpr int kRow = 18;  // pixels between rows
constexpr int kLabel_X = 10, kBox_X = 30, kBasic_Field_X = 140, kPosition_Field_X = 235,
              kCount_Field_X = 199;

// What a scheme's page shows.
struct Page_Shape {
  const char* lane_label;  // null: no lanes or tracks (footbridges)
  int traffic_kinds;
  // Entries from traffic_kinds on are null, so a loop over the labels must stop at traffic_kinds.
  const char* position_labels[kBridge_Traffic_Kinds];  // formatted with the lane
  bool all_boxes;    // all 14 boxes, else the ten every page offers
  bool footway_box;  // "Gehwegflächenlasten" offered
  bool earthquake;   // "Anzahl Erdbebenlastfälle" row
};

// The rows stand in the order of the Bridge_Scheme values, because the scheme is cast straight to
// the index. The table is local to the function so that it is ready when the initialization of
// g_inputs reaches it through Initial_Bridge_Input.
const Page_Shape& Shape(Bridge_Scheme s) {
  static const Page_Shape shapes[kBridge_Scheme_Count] = {
      {"Anzahl Spuren", 2,
       {"Anzahl Tandem-Stellungen in Spur %d", "Anzahl LM3-Stellungen in Spur %d", nullptr},
       true, true, true},
      {"Anzahl Gleise", 3,
       {"Anzahl UIC71-Stellungen in Spur %d", "Anzahl SW/0-Stellungen in Spur %d",
        "Anzahl SW/2-Stellungen in Spur %d"},
       true, true, true},
      {"Anzahl Spuren", 1, {"Anzahl SLW-Stellungen in Spur %d", nullptr, nullptr}, false, false,
       false},
      {nullptr, 0, {nullptr, nullptr, nullptr}, false, true, false},
      {nullptr, 0, {nullptr, nullptr, nullptr}, true, true, true},
      {"Anzahl Gleise", 3,
       {"Anzahl UIC71-Stellungen in Spur %d", "Anzahl SW/0-Stellungen in Spur %d",
        "Anzahl SW/2-Stellungen in Spur %d"},
       false, false, false},
  };
  return shapes[static_cast<int>(s)];
}

struct Box {
  const char* label;
  bool every_page;  // false: only the pages with all 14 boxes
};

// The position of a row is its flag number: the same index picks the label here and the value in
// the flags of the input record, so rows cannot be reordered on their own.
const Box kBoxes[kBridge_Flag_Count] = {
    {"Eigengewicht G1", true},
    {"Eigengewicht G2", true},
    {"Eigengewicht G3", true},
    {"hor. Erddruck aus Bodeneigengewicht", false},
    {"Vorspannung mit sofortigem Verbund", true},
    {"Vorspannung mit nachträgl. Verbund"_cp, true},
    {"Vorspannung ohne Verbund", false},
    {"externe Vorspannung", false},
    {"wahrscheinliche Stützensenkung"_cp, true},
    {"mögliche Stützensenkung"_cp, true},
    {"Lagerwechsel", true},
    {"Temperatur", true},
    {"Windlasten", true},
    {"Gehwegflächenlasten"_cp, false},  // offered by Page_Shape::footway_box
};

// The footway flag is tested first because its row in kBoxes says false and would otherwise follow
// all_boxes. A shape with all_boxes false and footway_box true thus offers the ten common boxes
// plus this one, 11 in all.
bool Offers(const Page_Shape& shape, int flag) {
  if (flag == kBridge_Footway) return shape.footway_box;
  return kBoxes[flag].every_page || shape.all_boxes;
}

// Indexed by the scheme value, so the order here must match that of the enumeration and of the
// shapes.
Bridge_Scheme_Input g_inputs[kBridge_Scheme_Count] = {
    Initial_Bridge_Input(Bridge_Scheme::Road_EC1), Initial_Bridge_Input(Bridge_Scheme::Rail_EC1),
    Initial_Bridge_Input(Bridge_Scheme::Road_DIN), Initial_Bridge_Input(Bridge_Scheme::Foot_DIN),
    Initial_Bridge_Input(Bridge_Scheme::Foot_EC1), Initial_Bridge_Input(Bridge_Scheme::Rail_DIN)};

// Every field and box of the pages is active.
int g_active = 1;

// A count cut toward zero to a whole number; 0 for not a number.
int Whole(double v) {
  // Not a number is the one value unequal to itself. It and the values beyond the int range are
  // sorted out first, since converting them to int is undefined. In between, 2.9 gives 2 and -2.9
  // gives -2.
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// The result is exactly 0 or 1, whatever nonzero value a flag holds, because Page compares it with
// the recorded prestress_row_shown. The boxes for prestress without bond and external prestress
// have no influence.
int Prestress_Row_Visible(const Bridge_Scheme_Input& in) {
  return in.flags[kBridge_Prestress_Immediate] || in.flags[kBridge_Prestress_Subsequent] ? 1 : 0;
}

// Cuts at the top only. Zero, negative values and not a number pass through and are caught by the
// test for more than 0 lanes in Lay_Out.
void Clamp_Lanes(Bridge_Scheme_Input& in) {
  if (in.lanes > kBridge_Lane_Limit) in.lanes = kBridge_Lane_Limit;
}

void Number_Row(int view, int y, const char* label, int field_x, double* value,
                const char* format, int* active) {
  SV_Add_Text(view, kLabel_X, y, label, kFont, BLACK_CI, 0);
  SV_Add_Edit_Double(view, field_x, y, value, format, kFont, BLACK_CI, active);
}

// Expects prestress_row_shown to be up to date, since the prestress row uses it as its activity
// flag; Page sets it just before the call.
void Lay_Out(Bridge_Scheme s, int view) {
  const Page_Shape& shape = Shape(s);
  Bridge_Scheme_Input& in = g_inputs[static_cast<int>(s)];
  int y = 16;
  SV_Add_Text(view, kLabel_X, y, "Basiskennwerte der Brücke"_cp, kBold, BLACK_CI, 0);
  y += kRow + 6;
  Number_Row(view, y, "Anzahl Hauptträger"_cp, kBasic_Field_X, &in.main_girders, "%2.0f",
             &g_active);
  y += kRow;
  Number_Row(view, y, "Anzahl Lagerachsen", kBasic_Field_X, &in.bearing_axes, "%2.0f",
             &g_active);
  y += kRow;
  Number_Row(view, y, "Anzahl Felder", kBasic_Field_X, &in.spans, "%2.0f", &g_active);
  y += kRow;
  if (shape.lane_label) {
    Number_Row(view, y, shape.lane_label, kBasic_Field_X, &in.lanes, "%2.0f", &g_active);
    y += kRow;
    Clamp_Lanes(in);
    if (in.lanes > 0) {
      for (int k = 0; k < shape.traffic_kinds; ++k) {
        y += 10;
        // One block of rows per kind of traffic, each with a row per whole lane: 2.5 lanes give
        // two rows. With two lanes the first block stands at y 122 and 140 and the second begins
        // at 168. The limit in the condition keeps n - 1 inside the positions table.
        for (int n = 1; n <= in.lanes && n <= kBridge_Lane_Limit; ++n) {
          char label[64];
          std::snprintf(label, sizeof label, shape.position_labels[k], n);
          Number_Row(view, y, label, kPosition_Field_X, &in.positions[k][n - 1], "%3.0f",
                     &g_active);
          y += kRow;
        }
      }
    }
  }
  y += 14;
  SV_Add_Text(view, kLabel_X, y, "Folgende Lastarten werden berücksichtigt"_cp, kBold, BLACK_CI,
              0);
  y += kRow + 4;
  for (int flag = 0; flag < kBridge_Flag_Count; ++flag) {
    if (!Offers(shape, flag)) continue;
    SV_Add_Check_Box(view, kBox_X, y, kBoxes[flag].label, kFont, BLACK_CI, &in.flags[flag],
                     &g_active);
    y += kRow;
  }
  y += 8;
  if (Prestress_Row_Visible(in)) {
    Number_Row(view, y, "Anzahl Vorspannungslastfälle"_cp, kCount_Field_X, &in.prestress_count,
               "%2.0f", &in.prestress_row_shown);
    y += kRow;
  }
  if (shape.earthquake) {
    Number_Row(view, y, "Anzahl Erdbebenlastfälle"_cp, kCount_Field_X, &in.earthquake_count,
               "%2.0f", &g_active);
    y += kRow;
  }
  Number_Row(view, y, "Anzahl Sonderlastfälle"_cp, kCount_Field_X, &in.accidental_count, "%2.0f",
             &g_active);
}

void Page(Bridge_Scheme s, int view, int first) {
  Bridge_Scheme_Input& in = g_inputs[static_cast<int>(s)];
  const bool lanes = Shape(s).lane_label != nullptr;
  if (!first) {
    // Without a lane field the count is taken as unchanged, which leaves the decision to the
    // prestress row alone.
    const int count = lanes ? Whole(in.lanes) : in.last_lanes;
    if (count == in.last_lanes && Prestress_Row_Visible(in) == in.prestress_row_shown) return;
  }
  // The recorded count is the one the layout shows (after the cut to 9).
  if (lanes) {
    // The cut has to come before the recording. Were an entered 12 recorded as it is, the next
    // call would compare the cut 9 with 12 and rebuild the page once more for nothing.
    Clamp_Lanes(in);
    in.last_lanes = Whole(in.lanes);
  }
  in.prestress_row_shown = Prestress_Row_Visible(in);
  // Clearing and finishing belong to a rebuild; on the first call this code only adds items.
  if (!first) SV_Clear_Items(view);
  Lay_Out(s, view);
  if (!first) SV_Finish(view);
}

}  // namespace

// Everything not set below starts at zero. The last two values describe the layout that these
// defaults produce, two lanes and a visible prestress row, and must be changed together with lanes
// and the prestress flags.
Bridge_Scheme_Input Initial_Bridge_Input(Bridge_Scheme scheme) {
  Bridge_Scheme_Input in{};
  in.main_girders = 1;
  in.bearing_axes = 3;
  in.spans = 2;
  in.lanes = 2;
  // Lanes beyond the two initial ones are filled as well, so raising the lane count brings up rows
  // that already hold 20.
  for (auto& table : in.positions)
    for (double& p : table) p = 20;
  in.flags[kBridge_G1] = 1;
  in.flags[kBridge_G2] = 1;
  in.flags[kBridge_Prestress_Subsequent] = 1;
  in.flags[kBridge_Settlement_Probable] = 1;
  in.flags[kBridge_Temperature] = 1;
  in.flags[kBridge_Footway] = Shape(scheme).footway_box ? 1 : 0;
  in.prestress_count = 1;
  in.earthquake_count = 0;
  in.accidental_count = 0;
  in.last_lanes = 2;
  in.prestress_row_shown = 1;
  return in;
}

Bridge_Scheme_Input& Bridge_Input(Bridge_Scheme scheme) {
  return g_inputs[static_cast<int>(scheme)];
}

// Overwrites the records in place, so references from Bridge_Input and addresses handed to a view
// stay valid.
void Reset_Bridge_Inputs() {
  for (int s = 0; s < kBridge_Scheme_Count; ++s)
    g_inputs[s] = Initial_Bridge_Input(static_cast<Bridge_Scheme>(s));
}

void Road_Bridge_EC1_Page(int view, int first) { Page(Bridge_Scheme::Road_EC1, view, first); }
void Rail_Bridge_EC1_Page(int view, int first) { Page(Bridge_Scheme::Rail_EC1, view, first); }
void Road_Bridge_DIN_Page(int view, int first) { Page(Bridge_Scheme::Road_DIN, view, first); }
void Footbridge_DIN_Page(int view, int first) { Page(Bridge_Scheme::Foot_DIN, view, first); }
void Footbridge_EC1_Page(int view, int first) { Page(Bridge_Scheme::Foot_EC1, view, first); }
void Rail_Bridge_DIN_Page(int view, int first) { Page(Bridge_Scheme::Rail_DIN, view, first); }

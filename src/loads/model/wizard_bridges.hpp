#pragma once
// The six bridge schemes of the load-structure wizard: road bridges,
// railway bridges and footbridges, each after EC1/FB101 and after DIN 1072.
//
// Each scheme has an input record that lives as long as the program runs
// (the wizard shows the last input again), an input page on the wizard's
// scrollable view area and a generator that appends the bridge's actions,
// bridge-specific load-case folders and load cases to the load model and
// sets the display code 5 (bridges).
//
// Page protocol: page(view, 1) adds the page's items to the fresh, empty
// area (the wizard finishes it); page(view, 0) after every event the area
// handled lays the page out again, and finishes the area, only when the
// lane or track count (cut to a whole number) or the visibility of the
// prestress row changed since the last layout.  A lane or track count above
// 9 is set to 9 when the page is laid out; the generators use at most 9.

#include <cstdint>

enum class Bridge_Scheme : int {
  Road_EC1,   // "Straßenbrücken (EC1/FB101)"
  Rail_EC1,   // "Eisenbahnbrücken (EC1/FB101)"
  Road_DIN,   // "Straßenbrücken (DIN 1072)"
  Foot_DIN,   // "Gehwegbrücken (DIN 1072)"
  Foot_EC1,   // "Gehwegbrücken (EC1/FB101)"
  Rail_DIN,   // "Eisenbahnbrücken (DIN 1072)"
};
inline constexpr int kBridge_Scheme_Count = 6;

// The load kinds of the check boxes, in page order.
enum Bridge_Flag : int {
  kBridge_G1,
  kBridge_G2,
  kBridge_G3,
  kBridge_Earth_Pressure,       // EC1 pages only
  kBridge_Prestress_Immediate,
  kBridge_Prestress_Subsequent,
  kBridge_Prestress_Unbonded,   // EC1 pages only
  kBridge_Prestress_External,   // EC1 pages only
  kBridge_Settlement_Probable,
  kBridge_Settlement_Possible,
  kBridge_Bearing_Change,
  kBridge_Temperature,
  kBridge_Wind,
  kBridge_Footway,              // EC1 pages and the DIN footbridge
  kBridge_Flag_Count
};

inline constexpr int kBridge_Lane_Limit = 9;    // entries of a position table
inline constexpr int kBridge_Traffic_Kinds = 3;  // position tables of a scheme

// Counts are doubles as the page's number fields edit them; flags 0 or 1.
struct Bridge_Scheme_Input {
  double main_girders;
  double bearing_axes;
  double spans;
  double lanes;  // lanes (road) or tracks (railway); unused by footbridges
  // Positions per lane or track, one table per traffic kind of the scheme:
  // road EC1 tandem, LM3; railway UIC71, SW/0, SW/2; road DIN SLW.
  double positions[kBridge_Traffic_Kinds][kBridge_Lane_Limit];
  int32_t flags[kBridge_Flag_Count];
  double prestress_count;
  double earthquake_count;  // EC1 schemes
  double accidental_count;
  int32_t last_lanes;           // lane or track count of the last layout
  int32_t prestress_row_shown;  // 1 when the last layout showed the prestress row
};

// The stored input of a scheme, and the initial input of a scheme.
Bridge_Scheme_Input& Bridge_Input(Bridge_Scheme scheme);
Bridge_Scheme_Input Initial_Bridge_Input(Bridge_Scheme scheme);
// Every scheme's stored input back to its initial input.
void Reset_Bridge_Inputs();

// The input pages (view: a slot of Create_Scrollable_View; first: 1 on the
// fresh area, 0 after an event).
void Road_Bridge_EC1_Page(int view, int first);
void Rail_Bridge_EC1_Page(int view, int first);
void Road_Bridge_DIN_Page(int view, int first);
void Footbridge_DIN_Page(int view, int first);
void Footbridge_EC1_Page(int view, int first);
void Rail_Bridge_DIN_Page(int view, int first);

// The generators: read the stored input (never change it) and append the
// structure to the load model.
void Generate_Road_Bridge_EC1();
void Generate_Rail_Bridge_EC1();
void Generate_Road_Bridge_DIN();
void Generate_Footbridge_DIN();
void Generate_Footbridge_EC1();
void Generate_Rail_Bridge_DIN();

#pragma once
// The load-structure wizard, "Assistent zur Laststrukturierung": on an
// empty load model it builds a first structure for one of the schemes of
// its table from a few numbers. Two sheets: the choice of the scheme, then
// the scheme's input page in a scrollable view area; "fertig   " runs the
// scheme's generator (wizard_rules.hpp), which appends the new objects.
//
// The host offers schemes through Load_Model_State (Set_Wizard_Schemes and
// Get_Wizard_Schemes run from Set_/Get_Load_Model_State). A slot is listed
// when it is offered and has a page; with none listed the wizard does
// nothing. The list selection, the sheets' centre and every scheme's input
// live as long as the program runs.
//
// Page protocol: page(view, 1) adds the page's items to the fresh, empty
// area (the wizard finishes it); page(view, 0) after every event the area
// handled lays the page out again, and finishes the area, only when the
// numbers that shape it changed.

#include <cstdint>

using Wizard_Page_Function = void (*)(int view, int first);
using Wizard_Generator_Function = void (*)();

struct Wizard_Scheme_Slot {
  int32_t offered;  // nonzero: the host offers the scheme
  char name[52];
  Wizard_Page_Function page;            // null: no page, never listed
  Wizard_Generator_Function generator;
};

inline constexpr int kWizard_Slot_Count = 10;
// Slots 0..7 get their names, pages and generators at the wizard's first
// call; 8 and 9 stay empty.
extern Wizard_Scheme_Slot Wizard_Schemes[kWizard_Slot_Count];

void Load_Structure_Wizard();
// flags[i] becomes the offered flag of slot i for i below n and 10; the
// list selection follows `selected` (the offered slots up to it, less one).
// n <= 0 changes nothing.
void Set_Wizard_Schemes(const int32_t* flags, int selected, int n);
// The offered flags into flags[0..min(n, 10)); selected: the offered slot
// at the list selection (0 when none); count: 10.
void Get_Wizard_Schemes(int32_t* flags, int32_t* selected, int32_t* count, int n);
// The position of the chosen scheme among the listed slots.
int Wizard_List_Selection();
// Fills the slots when that has not been done (the wizard's first call).
void Fill_Wizard_Schemes();

// Building scheme, DIN 1055-100 / Eurocode (slot 0) --------------------------

inline constexpr int kWizard_Lane_Limit = 9;
inline constexpr int kBuilding_Kind_Count = 13;

// Counts are doubles as the page's number fields edit them; flags 0 or 1.
struct Building_Scheme_Input {
  double permanent = 0;
  double imposed[3] = {};  // dwellings/offices, assembly/shops, storage
  // Vehicles up to 30 kN and up to 160 kN: lanes, positions per lane and
  // whether the positions of a lane exclude each other.
  double lanes[2] = {};
  double positions[2][kWizard_Lane_Limit] = {};
  int32_t lane_alternative[2][kWizard_Lane_Limit] = {{1, 1, 1, 1, 1, 1, 1, 1, 1},
                                                     {1, 1, 1, 1, 1, 1, 1, 1, 1}};
  double kinds[kBuilding_Kind_Count] = {};       // roof .. earthquake
  int32_t kind_alternative[3] = {1, 1, 1};      // roof, snow, wind
  double imperfections = 0;
  int32_t laid_out_lanes[2] = {};               // at the last layout
};
Building_Scheme_Input& Building_Input();
void Building_Scheme_Page(int view, int first);
void Generate_Building_Structure();

// Steel-construction scheme, DIN 18800 (slot 2) --------------------------------

inline constexpr int kSteel_Kind_Count = 6;

struct Steel_Scheme_Input {
  double permanent = 0;
  double traffic = 0;
  double crane_runways = 0;
  double positions[kWizard_Lane_Limit] = {10, 10, 10, 10, 10, 10, 10, 10, 10};
  double kinds[kSteel_Kind_Count] = {};     // roof, snow, wind, temperature,
                                            // settlement, accidental
  int32_t kind_alternative[3] = {1, 1, 1};  // roof, snow, wind
  double imperfections = 0;
  int32_t laid_out_runways = 0;
};
Steel_Scheme_Input& Steel_Input();
void Steel_Scheme_Page(int view, int first);
void Generate_Steel_Structure();

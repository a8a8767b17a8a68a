#pragma once
// Design options of a surface position on a property sheet: the working
// copy the pages edit, the code switches between its DIN set and its EC 2
// set, and the module state and data-set callbacks of the sheet.
//
// The pages never edit a Surface_Options_Record: Surface_Options_To_Sheet
// loads the record into the working copy Surface_Options_Sheet_Copy, whose
// member r holds every record value in record form (the pages bind the plain
// values there), and whose other members hold the page forms of coded
// values (check boxes, list positions from 0, signs turned for display).
// Sheet_To_Surface_Options stores the copy back group by group; which field
// belongs to which group is the record's own field table
// (material/surface_options_fields.def), so a selective store and a
// selective record copy agree field for field.
//
// Lives in src/baropts (not src/material) because the pages use the creep
// rows and the icon button of the bar option pages. Single-threaded module
// state.

#include <cstdio>

#include "material/surface_options.hpp"

// Page forms of one of the two parallel sets (DIN set, EC 2 set).
struct Surface_Sheet_Set {
  int transverse_on = 0;    // "Querbewehrung"
  int restraint_on = 0;     // minimum reinforcement for restraint
  int restraint_kind = 1;   // 1 central, 2 bending restraint
  int strut_minimised = 0;  // strut angle "minimiert"
  double eps_c2 = 0.0;      // free concrete strains, shown positive
  double eps_c2u = 0.0;
  double t0 = 28.0;         // days of the fatigue rows
  int exposure_on = 0;
  int exposure[3] = {0, 10, 4};  // list positions; 10 and 4 are "---"
  int min_reinf_on = 0;
  int min_reinf_kind = 0;   // 0 "keine", 1 "Platte/Wand", 2 "Platte", 3 "Wand"
  int wall_direction = 0;   // 0 "-1- und -2-", 1 "-1-", 2 "-2-"
  int stress_mode = 1;      // 1 "Faktor", 2 "zul σ"
  double factor_concrete = 0.0, factor_steel = 0.0;
  double stress_concrete = 0.0, stress_steel = 0.0;
  int crack_code = 0;       // the first crack code value: record 1 → 0, 4 → 1
  // Page-only switches, 0 after every load.
  int compute_creep = 0, compute_shrinkage = 0;
  int ecm_button = 0, fctm_button = 0;
};

struct Surface_Options_Sheet_Values {
  Surface_Options_Record r{};
  int application = 0;  // as the desktop reports it
  int effective = 0;    // 114 → 104, 115 → 105
  int bridge = 0;       // 114, 115
  int newer = 0;        // the newer groups are offered
  int list_code = 1;    // grade lists of the newer-code pages
  int transform_method = 0;
  int d88_full_cover_on = 0, d88_full_cover_range = 2;
  int d88_transverse_on = 0;
  int d88_restraint_on = 0, d88_restraint_kind = 1;
  Surface_Sheet_Set din, ec2;
  // The host's concrete class and density (Get_Surface_Class_Limit).
  int host_class_flag = 0;
  int host_class = -1;
  double host_density = 0.0;
};
extern Surface_Options_Sheet_Values Surface_Options_Sheet_Copy;

// Design codes of the two sets.
inline constexpr int SURF_SET_DIN = 1;
inline constexpr int SURF_SET_EC2 = 4;

// 1 for the application numbers the copy serves (94, 103, 104, 105, 121,
// 114, 115).
int Surface_Sheet_Accepts(int application);
// Normalises the record in place, then loads the working copy. Nothing for
// null or an application the copy does not serve.
void Surface_Options_To_Sheet(Surface_Options_Record* record);
// Stores the working copy into the record under its group mask (0: the
// groups of the existing pages), normalises it and returns that result.
int Sheet_To_Surface_Options(Surface_Options_Record* record);
// The group mask that a record mask of 0 stands for with a page mask.
int Surface_Sheet_Default_Mask(int page_mask);
// Carries the check options between the sets (codes SURF_SET_*).
int Surface_Options_Code_Switch(int from, int to);
// Carries the material values between the sets.
int Surface_Options_Code_Switch_DIN_EC2(int from, int to);
// factor = value / strength; a strength of (about) 0 keeps the old factor.
double Surface_Sheet_Stress_Factor(double value, double strength, double old_factor);

// ---- the sheet ------------------------------------------------------------------

struct Surface_Sheet_State {
  char title[80] = "Positionsbezogene Bemessungsoptionen";
  int page_width = 450;
  int column_start = 225;
  int column_box = 220;
  int current_page = 1;
  int origin_x = -1, origin_y = -1;
  int centre_x = 0, centre_y = 0;
  int centre_set = 0;
};
extern Surface_Sheet_State Surface_Sheet;

// 0 cancelled, 1 taken, 2 taken with the button to the material sheet.
int Surface_Options_Sheet(Surface_Options_Record* record);
// The data-set store on the working copy alone; nonzero when a set was loaded.
int Surface_Options_Store_Dialog();
void Set_Surface_Options_Title(const char* text);
void Set_Surface_Options_Page_Width(int width);
// The callbacks of the data-set store (key "RUZUD_DATA").
void Read_Surface_Options_Set(std::FILE* stream, void* user);
void Write_Surface_Options_Set(std::FILE* stream, void* user);
// The mask that the selection sheet composes from its check boxes
// (boxes[bit] 0/1 for the bits 1 to 26) and the mask it started from.
int Surface_Sheet_Selection_Mask(const int* boxes, int start_mask);
// The check boxes the selection sheet opens with (boxes[0..31]).
void Surface_Sheet_Selection_Start(int start_mask, int application, int* boxes);

// ---- the pages (into the slot of a scrollable view area) ---------------------
void Surface_Options_Page_General(int view);
void Surface_Options_Page_DIN1045(int view);
void Surface_Options_Page_DIN(int view);
void Surface_Options_Page_EC2(int view);

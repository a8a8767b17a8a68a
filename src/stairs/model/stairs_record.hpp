#pragma once
// The staircase record: construction rules, geometry, consoles, loads,
// design code, design parameters, print switches, the results of the last
// calculation and its material set. The program keeps one instance,
// Current_Stairs, for the whole run.
//
// Lengths in cm, loads kN/m², unit weights kN/m³.

#include <cstdint>

#include "material/material_set.hpp"

struct Bar_Options_Record;

// Results of one flight type ------------------------------------------------

// The flight types of a staircase: 0 the first flight (or the only one), 1
// the last, 2 the middle flights that run as the second, and, from four
// flights on, 3 the middle flights that run the other way round (the third,
// fifth, ...).
inline constexpr int kFlightTypesMax = 4;
// The landing plates: up to three flights one per landing (the lower, the
// intermediate ones, the upper); from four flights on one per landing that
// differs from the others (landing_model.hpp).
inline constexpr int kLandingBlocksMax = 6;

// Six (N, V, M) triples of a flight point: at max N, min N, max V, min V,
// max M, min M (places by Envelope_Place, result_layout.hpp).
using Flight_Envelope = double[18];

// A crack check that the limit diameters of EN 1992-1-1 Table 7.2N refused
// (recommended values): the bar diameter exceeds the largest limit the
// table gives the layer. None while diameter is 0.
struct Crack_Refusal {
  int32_t equation;  // 1 eq. (7.6N), bending; 2 eq. (7.7N), tension; 0 neither
  double diameter;   // mm, the layer's bar diameter
  double limit;      // mm, the largest limit diameter phi_s of the layer
  double sigma;      // MN/m², the steel stress of that limit
  double width;      // mm, crack width wk
  double axis;       // cm, the face's axis distance h - d that scales the limit
};

// What one check slot gives at a flight point (reinforcement cm²/m).
struct Flight_Point_Check {
  Flight_Envelope envelope;
  double delta_top, delta_bottom;     // additional beyond the base reinforcement
  double top, bottom;                 // required
  // The raw required reinforcement of the bending design on the compression
  // and on the tension side (ultimate check only).
  double compression_as, tension_as;
};

// One analysis point of a flight.
struct Flight_Point_Record {
  Flight_Point_Check checks[4];      // per check slot
  double as_top, as_bottom;          // governing reinforcement of the bending design
  double shear_reinf;                // set when positive
  double asb;                        // required shear reinforcement
  double ved, vrd_max, ved_ratio;    // shear check
  double as_top_crack, as_bottom_crack;
  double as_top_min, as_bottom_min;  // minimum reinforcement for restraint
  double sigma_s_top, sigma_s_bottom;
  double sigma_c;
  double as_top_max, as_bottom_max;
  double delta_as_top_max, delta_as_bottom_max;
  double rho_s;                      // %
  double asb_max;
  double ved_vrdc_ratio;             // V_Ed / V_Rd,c of the governing shear load; 0 none
  // The limit of x/d the bending design kept at a support or frame corner
  // of the point (a rigid end of the flight); 0 none beyond the code's own.
  double xd_limit;
  // Where a limit is kept: the largest x/d the bending design reached over
  // the loads that need tension steel, and how the limit was met
  // (Rigid_End_Depth_State).
  double xd_reached;
  int32_t xd_state;
  // vrd_max is the bound 0.5 b_w d nu f_cd (EN 1992-1-1 6.2.2 (6)), not the
  // resistance of the struts.
  int32_t vrd_max_bound;
  // The crack limitation under the loads: the steel stress (MN/m²) of the
  // governing load and the limit diameter (mm) it gives, top and bottom.
  double crack_sigma_s_top, crack_sigma_s_bottom;
  double crack_ds_limit_top, crack_ds_limit_bottom;
  // Where the table refused the crack check: the minimum reinforcement and
  // the check under the loads.
  Crack_Refusal crack_min_refusal, crack_load_refusal;
};

// How the bending design met the limit of x/d at a rigid end of the flight.
enum Rigid_End_Depth_State : int32_t {
  kDepthNotLimited = 0,       // no limit at the point
  kDepthHeld = 1,             // x/d within the limit without compression steel
  kDepthHeldWithSteel = 2,    // held by compression steel
  kDepthSteelIneffective = 3, // not held: the compression layer lies at or below x (d2 >= x)
  kDepthNotHeld = 4,          // not held for another reason
  kDepthNotDesigned = 5,      // no design of the section, neither with the limit nor without
  kDepthNoCompression = 6,    // held without compression steel; some load stretches the whole
                              // section (no compression zone): both layers are tension steel
};

// Status bits of a flight block.
inline constexpr int32_t FLIGHT_CHECK_ERROR = 1;
inline constexpr int32_t FLIGHT_BENDING_FAILED = 2;
inline constexpr int32_t FLIGHT_CRACK_FAILED = 4;
inline constexpr int32_t FLIGHT_STRESS_FAILED = 8;
inline constexpr int32_t FLIGHT_ARRAYS_ALLOCATED = 16;
inline constexpr int32_t FLIGHT_DESIGNED = 32;
inline constexpr int32_t FLIGHT_BASE_REINFORCEMENT = 64;
inline constexpr int32_t FLIGHT_SIMPLE_BEAM = 128;
inline constexpr int32_t FLIGHT_SPAN_MOMENT_SINGLE = 256;

// The two ends of a flight: the index of every per-end array.
inline constexpr int kFoot = 0, kHead = 1;
inline constexpr int kFlightEnds = 2;

// The support console of one flight end as designed and printed: the design
// support force C (kN/m), the ties (kN/m) with their required reinforcement
// (cm²/m; -1 not determined), V_Ed and V_Rd,max, the strut angle and factor
// the design worked with, the splitting-tension stirrups, a/h and the limit
// force of the splitting check, and the arrangement text (a constant of the
// console design; null where no console was designed).
struct Support_Console_Values {
  double c;
  double z_h, as_h, z_h1, as_h1;
  double z_v, as_v, z_v1, as_v1, z_3;
  double z_s, as_s;
  double v_ed, v_rd_max;
  double theta, kappa;
  double as_b, a_to_h, limit;
  const char* text;
};
// The load console of one flight end: Z_h (= Z_V + Z_H), erf a_s,h, erf a_sb,
// a'/h'_k, V_Ed, the limit force of the splitting check, V_Rd,max and the
// arrangement text.
struct Load_Console_Values {
  double z_h, as_h, as_b, a_to_h, v_ed, limit, v_rd_max;
  const char* text;
};

// What the console designs of one flight end state beside their values.
struct Console_End_Notes {
  int32_t support_failed;         // the support console's design stopped
  int32_t support_vrdc_minimum;   // its V_Rd,ct is the minimum value
  int32_t load_vrdc_minimum;      // the load console's V_Rd,ct is the minimum value
  double support_cantilever_tie;  // tie force of a cantilever bending design (kN/m); -1 none
  double load_cantilever_tie;
  double load_hanger_as;          // hanger of the load console V / f_yd (cm²/m)
  // The inputs of the figures as the designs used them: the horizontal
  // force H = 0.2 C (kN/m), the lever z0 (cm; 0 when not determined), the
  // effective depth (cm) and the stress H / A of the splitting check (MN/m²).
  double h_force;
  double support_z0, support_d, support_sigma;
  double load_z0, load_d, load_sigma;
  int32_t load_failed;            // the load console's design stopped
};

// The consoles of one flight end: the one shape of their results from the
// design to the document.
struct Console_End_Results {
  Support_Console_Values support;
  Load_Console_Values load;
  Console_End_Notes notes;
};

struct Flight_Result_Block {
  int32_t reserved_0;
  double foot_landing_self_weight;   // kN/m²
  double head_landing_self_weight;
  double reserved_1;
  double flight_self_weight;
  // Load groups 0 permanent, 1 live on the foot landing, 2 live on the head
  // landing, 3 live on the flight: support force, moment, shear at the foot,
  // then the same at the head.
  double group_results[4][6];
  double* group_arrays[4][4];        // per group N, V, M, M0 at the points
  int32_t point_count;
  double* positions;                 // m along the developed axis
  Flight_Point_Record* points;
  double check_results[4][20];       // extremes per check slot
  double landing_load_factor;
  Console_End_Results consoles[kFlightEnds];  // kFoot, kHead
  double rho, rho_prime, sigma_s, rho_0;
  double slenderness, allowed_slenderness;
  int32_t status;
};

// Results of one landing type -----------------------------------------------

// Five maximum rows then five minimum rows of plate-force vectors
// (m_xx, m_yy, m_xy, q_x, q_y).
using Landing_Envelope = double[50];

// The most combinations of one check: four area-load variants with each of
// the 25 line-load cases of an intermediate landing between two rigid joints.
inline constexpr int kLandingCombinationsMax = 100;

// The values of one combination at a node (the deflection, then the
// plate-force vector) and at an element (the plate-force vector).
using Landing_Node_Combination = double[6];
using Landing_Element_Combination = double[5];

struct Landing_Node_Result {
  int32_t support_flag;
  int32_t load_flag;
  int32_t element_count;
  int32_t held;                      // 1 where the analysis held the node (no run moved it)
  double x, y;
  double check[4][52];               // envelope, then largest and smallest deflection
  // The combinations 0 .. combination_rows - 1 of the block's selected
  // check (Stairs_Record::print_selection_index), rows of the block's
  // node_combinations; null where the block keeps none.
  Landing_Node_Combination* combination;
};

struct Landing_Element_Result {
  int32_t nodes[4];
  double x, y;
  double check[4][62];               // envelope, required, base, additional
  // As a node's, rows of the block's element_combinations.
  Landing_Element_Combination* combination;
  double shear[6];
  double provided[4];
  double crack[8];
  double stress[5];
  double governing[4];
  double rho;
  double asb_governing;
  double ved_vrdc_ratio;             // V_Ed / V_Rd,c of the ultimate check; 0 none
  // Where the table refused the crack check (check 1): the minimum
  // reinforcement and the check under the loads.
  Crack_Refusal crack_min_refusal, crack_load_refusal;
  // shear[kShearVRdMax] is the bound 0.5 b_w d nu f_cd (EN 1992-1-1
  // 6.2.2 (6)) that V_Ed passed, not the resistance of the struts.
  int32_t vrd_max_bound;
  // Beside the corner end of a hinged or console joint (within 2 d of it):
  // per component the largest magnitude of the ultimate check's shear at
  // the element's reading point on the finer mesh there (kN/m,
  // landing_shear.hpp), at kPairQx and kPairQy (result_layout.hpp);
  // corner_read 0 where that mesh gave none.
  int32_t corner_read;
  double corner_shear[2];
};

// Support forces are positive where the wall bears the landing and
// negative where it holds it down.
struct Landing_Support_Result {
  int32_t group_bits;
  double x, y;
  double check[4][3];
  double combination[kLandingCombinationsMax][2];
  int32_t corner;                    // 1 at a corner of the plate
  double corner_force[4][2];         // concentrated force at the corner: max, min (kN)
};

// The distributed reaction of one support line (the points of a group),
// a trapezoid per combination, enveloped per check at both ends.
struct Landing_Bench_Result {
  int32_t points;                    // points of the line; 0 no line
  double length;                     // cm
  double check[4][4];                // max v_a, max v_e, min v_a, min v_e (kN/m)
};

// Flag bits of a landing block.
inline constexpr int32_t LANDING_ANALYSED = 0x10;
inline constexpr int32_t LANDING_ON_CONSOLES = 0x200;
inline constexpr int32_t LANDING_DESIGNED = 0x20;
inline constexpr int32_t LANDING_BASE_REINFORCEMENT = 0x40;
inline constexpr int32_t LANDING_DESIGN_FAILED = 0x01;
inline constexpr int32_t LANDING_ULS_FAILED = 0x02;
inline constexpr int32_t LANDING_CRACK_FAILED = 0x04;
inline constexpr int32_t LANDING_STRESS_FAILED = 0x08;
// The support forces of some combination do not carry its loads (the
// analysis's control sum, landing_solve.hpp): the plate is not designed.
inline constexpr int32_t LANDING_CONTROL_FAILED = 0x800;
// The analysis did not hold the plate where the input names its walls or
// consoles (Check_Landing_Holds, landing_model.hpp): the plate is not
// designed.
inline constexpr int32_t LANDING_SUPPORT_FAILED = 0x1000;
// A finer mesh at the end of a flight's joint (landing_patch.hpp) could not
// be built: the plate's shear there is not resolved and the plate is not
// designed; failed_patch_x names the end.
inline constexpr int32_t LANDING_PATCH_FAILED = 0x2000;

// What the analysis held of a landing plate against the walls or consoles
// that the input names: per support line (group bit 1, 2, 4, 8) its mesh
// nodes and how many of them were held; the plate's corners (bit k of
// corner k: (0, 0), (B, 0), (0, L), (B, L)) on a support line that were
// not held; the nodes held that no support line names.
struct Landing_Hold_Check {
  int32_t line_nodes[4];
  int32_t line_held[4];
  int32_t free_corners;
  int32_t stray_nodes;
};

// What the applied load of a landing's control-sum combination is made of,
// as the solver put it on the plate: its own weight (factor x unit weight x
// thickness) and the area loads (factors on the dead and the live load)
// over the plate, and the flights' line forces over their segments.
struct Landing_Control_Parts {
  double weight_factor;            // on the plate's own weight and dead load
  double live_factor;              // on the live load, 0 when the combination has none
  double unit_weight;              // kN/m³
  double thickness;                // m
  double dead_load, live_load;     // kN/m², characteristic
  double length_x, length_y;       // m, the plate's sides
  double line_force[2];            // kN/m on load segment 0 and 1
  double segment[2];               // m
};

struct Landing_Result_Block {
  int32_t analysed;
  int32_t node_count;
  int32_t element_count;
  int32_t support_count;
  int32_t nx, ny;
  int32_t combination_count[4];
  double flight_loads[4][20];
  Landing_Element_Result* elements;  // owned
  Landing_Node_Result* nodes;        // owned
  Landing_Support_Result* supports;  // owned
  // The combinations the records keep (Keep_Landing_Combinations): rows per
  // node and element, and the rows of all nodes and of all elements, record
  // after record (owned; null when none are kept).
  int32_t combination_rows;
  Landing_Node_Combination* node_combinations;
  Landing_Element_Combination* element_combinations;
  int32_t flags;
  Landing_Bench_Result benches[4];   // per group bit 1, 2, 4, 8
  // Where the flights rest on the edge y = L: load segment 0 and 1 over
  // x0 .. x1 (cm) with the number of the flight (1-based, counted from the
  // foot) and the flight type whose results it takes (0 first, 1 last, 2
  // middle flights: its section "Treppenlauf type + 1").
  int32_t flight_number[2];
  int32_t flight_type[2];
  double flight_strip[2][2];
  // The joint of the flight end on each segment: 0 hinged, 1 rigid, 2 on a
  // console (the record's connection codes).
  int32_t flight_connection[2];
  // Per check the control sum of its governing combination (the one with
  // the largest applied load): that combination (1-based, 0 none), the sum
  // of the applied loads and the sum of all support forces (kN).
  int32_t control_combination[4];
  double control_applied[4], control_supports[4];
  Landing_Control_Parts control_parts[4];
  // The shear the design took (landing_shear.hpp): the effective depth d of
  // the sections beside the supports and the half-width of the squares over
  // which the shear is spread at the ends of support lines and joints (cm);
  // 0 when the elements kept the plate model's shear.
  double shear_depth, shear_zone;
  // Around each end of a rigid joint the analysis solved a finer mesh
  // (landing_patch.hpp) for the effective depth end_patch_depth (cm): the
  // end's x on the edge y = L (cm), the fine mesh's element size (cm) and
  // per component (q_x, q_y) the largest mean magnitude over the end's
  // square of half-width 2 d (kN/m) of the ultimate check's combinations.
  int32_t end_patches;
  double end_patch_depth;
  double end_patch_x[4];
  double end_patch_size[4][2];
  double end_patch_mean[4][2];
  // Beside the corner end of a hinged or console joint a finer mesh too
  // (for end_patch_depth): the end's x; its values are the elements'
  // corner_shear.
  int32_t corner_patches;
  double corner_patch_x[2];
  // With LANDING_PATCH_FAILED: the x of the end (cm) whose finer mesh could
  // not be built.
  double failed_patch_x;
  // Why a landing that was to be designed was not (Landing_Refusal of
  // landing_design.hpp); 0 when it was, or was not to be.
  int32_t refusal;
  Landing_Hold_Check hold;
};

// The geometry the analysis worked with -----------------------------------

// One flight type (0 first, 1 last, 2 and 3 middle flights; a single flight
// is its own type): its slope and the dimensions of its two ends in metres, codes
// as ints (connections and landing supports as in the record).
struct Flight_Type_Geometry {
  double slope;                      // rad
  double cos_slope;
  double foot_thickness, head_thickness;            // landing thickness
  double foot_landing_length, head_landing_length;
  double foot_step_on_length, head_step_on_length;
  int32_t foot_connection, head_connection;
  int32_t foot_support, head_support;
  double slab_thickness, flight_length, total_rise;
};

// Filled once per calculation from the derived geometry; the document reads
// it so that it prints what was analysed. Lengths in cm unless noted.
struct Analysed_Stairs_Geometry {
  int32_t filled;                    // 0 no calculation filled it
  double foot_rise;                  // rise over the foot step offset
  double compensating_step_width;    // plan width of the compensating step at the head
  double compensating_rise;          // rise over that width
  double remaining_rise;             // what the full steps leave of one flight's rise
  // Compensating layer between flight slab and landing at each end of each
  // flight type ([type][kFoot or kHead]), at the joint of that end:
  // t / cos(alpha) + (rise - landing), the rise over the foot step offset
  // at a foot, the remaining rise at a head, the landing the end rests on.
  // Both ends of a flight type on intermediate landings differ so.
  double end_layer[kFlightTypesMax][2];
  Flight_Type_Geometry flights[kFlightTypesMax];
};

// The staircase -------------------------------------------------------------

struct Stairs_Record {
  // Construction rules of the steps.
  int32_t adjust_tread;
  int32_t adjust_riser;
  int32_t compatibility_rules;
  int32_t rule_2s_plus_a;
  int32_t rule_a_minus_s;
  int32_t rule_a_plus_s;
  int32_t adjust_step_count;
  int32_t step_rules_on;
  double tread_min;
  double tread_max;
  double riser_min;
  double riser_max;
  double rule_2s_plus_a_value;
  double rule_a_minus_s_value;
  double rule_a_plus_s_value;
  double rule_tolerance;

  // Geometry. Connections: 0 "gelenkig", 1 "biegefest", 2 "Konsole";
  // landing supports: 0 "drei", 1 "zwei", 2 "ein".
  int32_t flight_count;
  int32_t steps_per_flight;
  int32_t foot_connection;
  int32_t head_connection;
  int32_t intermediate_connection;
  int32_t lower_landing_support;
  int32_t upper_landing_support;
  int32_t intermediate_landing_support;
  double flight_width;
  double flight_length;
  double total_rise;
  double slab_thickness;
  double foot_step_on_length;
  double head_step_on_length;
  double tread;
  double riser;
  double foot_step_offset;
  double stairwell_width;
  double lower_landing_length;
  double upper_landing_length;
  double lower_landing_thickness;
  double upper_landing_thickness;
  double intermediate_landing_thickness;
  double lower_console_strip_width;
  double upper_console_strip_width;
  double intermediate_console_strip_width;
  int32_t plate_analysis_param;

  // Consoles.
  double lower_console_thickness;
  double lower_load_console_thickness;
  double upper_console_thickness;
  double upper_load_console_thickness;
  double intermediate_console_thickness;
  double intermediate_load_console_thickness;
  double lower_console_length;
  double upper_console_length;
  double intermediate_console_length;
  double lower_console_bearing_distance;
  double upper_console_bearing_distance;
  double intermediate_console_bearing_distance;
  double lower_console_axis_distance;
  double upper_console_axis_distance;
  double intermediate_console_axis_distance;

  // Input variant (1 underside, 2 top side) and its values.
  int32_t input_variant;
  double variant2_foot_height;
  double variant2_foot_length;
  double variant2_head_height;
  double variant2_head_length;
  int32_t geometry_error;
  double head_step_offset;

  // Loads.
  double unit_weight_slab;
  double unit_weight_steps;
  double lower_landing_live_load;
  double flight_live_load;
  double upper_landing_live_load;
  double intermediate_landing_live_load;
  double lower_landing_extra_dead_load;
  double flight_extra_dead_load;
  double upper_landing_extra_dead_load;
  double intermediate_landing_extra_dead_load;
  int32_t live_load_category;

  // Design.
  int32_t design_code;               // 0 DIN 1045-1, 2 Eurocode 2; others count as 0
  int32_t check_results_copy;
  int32_t derived_minus_one;
  Bar_Options_Record* bar_options;   // owned

  // Landing reinforcement data.
  double lower_landing_cover_top, lower_landing_cover_bottom;
  double upper_landing_cover_top, upper_landing_cover_bottom;
  double intermediate_landing_cover_top, intermediate_landing_cover_bottom;
  double lower_landing_base_reinf_top, lower_landing_base_reinf_bottom;
  double upper_landing_base_reinf_top, upper_landing_base_reinf_bottom;
  double intermediate_landing_base_reinf_top, intermediate_landing_base_reinf_bottom;
  int32_t console_load_indirect;
  double steel_stress_limit_factor;
  double concrete_stress_limit_factor;
  int32_t deflection_check;

  // Print switches (1 = print).
  int32_t print_system_drawing;
  int32_t print_drawing_scale;
  int32_t print_elevation;
  int32_t print_plan;
  int32_t print_dimensions;
  int32_t print_material;
  int32_t print_loads;
  int32_t print_design_parameters;
  int32_t print_flight;
  int32_t print_consoles;
  int32_t print_landings;
  int32_t print_load_summary;
  int32_t print_design_values;
  int32_t print_support_forces;
  int32_t print_connection_forces;
  int32_t print_internal_forces;
  int32_t print_reserved_752;
  int32_t print_check_results;
  int32_t print_load_summary_graphic, print_load_summary_table;
  int32_t print_design_flight_graphic, print_design_landing_contour, print_design_table;
  int32_t print_checks_flight_graphic, print_checks_landing_contour, print_checks_table;
  int32_t print_bending_design, print_shear_design, print_crack_check, print_stress_check;
  int32_t print_min_reinforcement, print_crack_width_limit;
  int32_t print_stress_rebar, print_stress_concrete;
  int32_t print_graphics_a, print_tables_a, print_contours_b, print_tables_b;
  int32_t print_flight_lower, print_flight_upper, print_flight_intermediate;
  int32_t print_landing_lower, print_landing_upper, print_landing_intermediate;
  int32_t print_selection_index;
  int32_t print_check_summary;
  int32_t print_max_reinforcement;
  int32_t print_additional_info;
  int32_t print_ndp_list;
  int32_t print_extent_minimal;

  // Calculation results and materials.
  int32_t calc_state;
  Analysed_Stairs_Geometry analysed;
  Flight_Result_Block flight_results[kFlightTypesMax];
  int32_t landing_result_count;
  Landing_Result_Block landing_results[kLandingBlocksMax];
  Material_Set materials;
  int32_t suppress_data_check;
};

// The one staircase of the run.
extern Stairs_Record Current_Stairs;

// Fills a record for a new staircase and derives its geometry; 0. Ends the
// program with "Speicher nicht aussreichend!" when the design parameters
// cannot be created. A record filled before gives back what it owned.
int Stairs_Defaults(Stairs_Record* record);

// Every value of the block 0 and its heap arrays freed.
void Clear_Flight_Result_Block(Flight_Result_Block* block);
void Clear_Landing_Result_Block(Landing_Result_Block* block);
// The node and element records of the block keep `rows` combinations each,
// zero, in arrays of the block's own (those kept before given back); rows
// 0 keeps none. false when the arrays cannot be had (none kept then).
bool Keep_Landing_Combinations(Landing_Result_Block* block, int rows);
// calc_state, the analysed geometry, both kinds of result blocks,
// landing_result_count and the material set's values cleared.
void Clear_Stairs_Results(Stairs_Record* record);

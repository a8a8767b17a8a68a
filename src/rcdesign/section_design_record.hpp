#pragma once
// Section design record: the one record through which a caller hands a
// reinforced-concrete cross-section to the section designer and reads the
// results back, with its loads, per-load results and the operations that
// initialise it and allocate and release its arrays.
//
// Units: section dimensions and axis distances cm, concrete area m²,
// reinforcement cm² in the options and results (m² in given_as_m2), forces
// kN and kNm (tension positive), stresses MN/m² in the options, strains per
// mille.  Check switches: 0 off, 1 with the main load set, 2 with the
// check's own load set.

#include <cstdint>

#include "material/material_set.hpp"
#include "rcdesign/crack_limits.hpp"

// One load of a bar section.
struct Bar_Design_Load {
  double load_factor;    // factor on n and m (1.0 from the staircase and for appended loads)
  double n;              // normal force (kN, compression negative)
  double m;              // bending moment (kNm)
  double factor_2;       // factor of the second force pair
  double n_2;            // second normal force (kN); surface layouts: angle of direction 1 (deg)
  double m_2;            // second moment (kNm); surface layouts: angle of direction 2 (deg)
  double safety_factor;  // global safety factor of DIN 1045 (7.88) (1.75 default)
  double v;              // shear force (kN)
  double t;              // torsional moment (kNm)
};

// One load of a surface position (plate, wall, shell).
struct Surface_Design_Load {
  double load_factor;    // copied into every bar load made from the load
  double force_1;        // n_x (kN/m); principal form: n_1
  double force_2;        // n_y; principal form: n_2
  double force_3;        // n_xy; principal form: angle of n_1 (deg)
  double force_4;        // m_x (kNm/m); principal form: m_1
  double force_5;        // m_y; principal form: m_2
  double force_6;        // m_xy; principal form: angle of m_1 (deg)
  double safety_factor;  // global safety factor of DIN 1045 (7.88)
  double shear_1;        // v_x (kN/m); principal form: resultant v
  double shear_2;        // v_y; principal form: angle of v (deg)
  double converted[10];  // written by the surface-force conversion
};

// Loads of one check: bar loads and surface loads.
struct Load_Set {
  int32_t n_bar;
  Bar_Design_Load* bar;
  int32_t n_surface;
  Surface_Design_Load* surface;
};

// Results of one load or one design part.
struct Load_Design_Result {
  uint32_t flags;  // state bits 0x40 failed, 0x800 no convergence, 0x8 max ratio, 0x200 ultimate f...
  uint32_t flags_2;  // further state bits (0x800 compression classification, 0x2000 e0 added, shear...
  int32_t tension_side;  // -1 before design; 0 lower edge in tension; 1 upper
  double safety_factor;  // safety factor used (old code: converged variable factor)
  double strain_min;  // more compressive edge strain (permille)
  double steel_strain_max;  // largest steel strain (permille)
  double steel_strain_min;  // smallest steel strain (permille)
  double strain_max;  // more tensile edge strain (permille)
  double strain_direction;  // 90 or 270
  double as_req[2];  // required area lower/upper layer of the load's direction (cm2); -1 failed
  double as_req_raw[2];  // as_req before the minimum rules
  double as_min[2];  // minimum area per layer from the rules
  double xi;  // x/d, 0..99
  double zeta;  // z/d
  double d;  // effective depth (cm)
  double ultimate_factor;  // tasks 1/2: factor of the ultimate strain state (<= 1000)
  double shear_rho_or_cot[3];  // shear design: strut-angle or ratio results of the s...
  double shear_v_rd_c[3];  // shear design: shear resistance without shear reinfo...
  double shear_a_sw[3];  // shear design: shear reinforcement per part (cm2/m)
  double shear_delta_f_td;  // shear design: additional tensile force from shear (kN)
  double shear_v_rd_max;  // shear design: maximum shear resistance (kN)
  double shear_width;  // circle/ring: width for the shear design (cm)
  double shear_theta;  // shear design: strut angle used (deg)
  double shear_shift;  // shear design: shift of the tensile force line (cm),...
  double shear_asl_raised[3];  // shear design: raised tension reinforcement per side...
  double shear_z;  // shear design: lever arm of the shear design (cm)
  double resultant_depth;  // depth of the concrete compression resultant below the compressed edge (cm)
  double shear_v_edi;  // shear design: shear at the construction joint (kN/m)
  double shear_v_rdi_c;  // shear design: joint resistance without reinforcement
  double shear_theta_joint;  // shear design: strut angle at the joint (deg)
  double shear_a_sj;  // shear design: joint reinforcement (cm2/m)
  double shear_v_rdi_max;  // shear design: maximum joint resistance
  double shear_z_joint;  // shear design: lever arm at the joint (cm)
  double shear_a_sw_min;  // shear design: minimum shear reinforcement (cm2/m)
  double shear_a_sw_calc;  // shear design: calculated shear reinforcement (cm2/m)
  double shear_v_rd_s;  // shear design: shear resistance of the reinforcement...
  int32_t shear_joint_zone;  // shear design: joint zone result (int)
  int32_t shear_zone[3];  // shear design: zone per part (int)
  double shear_v_ed_parts[3];  // shear design: design shear per part (kN)
  double shear_a_sw_torsion[3];  // shear design: torsion stirrups per part (cm2/m)
  double shear_a_sl_torsion[3];  // shear design: longitudinal torsion reinforcement pe...
  double shear_t_rd_max;  // shear design: maximum torsion resistance (kNm)
  double shear_t_limit;  // shear design: torsion limit (kNm)
  double shear_v_limit;  // shear design: shear limit (kN)
  double shear_t_eff;  // shear design: effective wall thickness (cm)
  double shear_torsion_core;  // shear design: torsion core value
  double shear_f_ctd;  // shear design: design tensile strength used (MN/m2)
  double shear_interaction[3];  // shear design: interaction values per part
  double spare_results[6];  // six doubles that only the driver's preset touches (zeroes)
  double fire_utilisation;  // fire proof: 1/ultimate factor (x fire_factor), -1 failed
  double as_fire_lower;  // fire design: lower (outer ring) area of the load (cm2); -1 or -4 failed
  double as_fire_upper;  // fire design: upper (inner ring) area of the load (cm2); -1 or -4 failed
  double spare_results_2[7];  // seven doubles that only the driver's preset touches (zeroes)
};

struct Reserved_Group {
  int32_t first;
  int32_t second;
  double value;
};

struct Section_Design_Record {
  int32_t design_type;  // 0 rectangle, 1 two parts (top part on a web), 2 three parts (top part, web, bottom part...
  int32_t confined_member;  // 1 = confined (spirally reinforced) compression member, DIN 1045 (7.88) only; the driver...
  double height;  // total height h (cm); circle or ring: outer radius (cm)
  double top_thickness;  // thickness of the top part (cm), types 1 and 2; ring: inner radius (cm), 0 = full circle
  double bottom_thickness;  // thickness of the bottom part (cm), type 2; confined circular member: the driver reads i...
  double web_width;  // width b (cm): rectangle width, web width of types 1 and 2; surface layouts: strip width...
  double top_width;  // width of the top part (cm), types 1 and 2; confined compression member: diameter of the...
  double bottom_width;  // width of the bottom part (cm), type 2; confined compression member: pitch of the helix...
  double upper_axis_distance;  // distance of the upper reinforcement layer (layer 2) axis from the top edge (cm); ring:...
  double lower_axis_distance;  // distance of the lower reinforcement layer (layer 1) axis from the bottom edge (cm); rin...
  double side_axis_distance;  // horizontal distance of the corner bars from the side faces (cm)
  double concrete_area;  // gross concrete area Ac (m2)
  double second_moment;  // second moment of area of the gross section (dm4)
  double centroid_depth;  // depth of the gross-section centroid below the top edge (cm)
  double spare_section_values[5];  // five doubles that only the initialiser touches (zeroes)
  double upper_axis_distance_2;  // axis distance of the upper layer of the second reinforcement direction (layer 4), surfa...
  double lower_axis_distance_2;  // axis distance of the lower layer of the second direction (layer 3), surface layouts (cm)
  int32_t net_type;  // reinforcement net of a surface position: 0 the given direction angles; 1 direction 1 po...
  double direction_1_angle;  // angle of the first reinforcement direction (deg)
  double direction_2_angle;  // angle of the second reinforcement direction (deg); the driver sets 90 (orthogonal net,...
  double net_centre_x;  // x of the centre of the reinforcement net (plane coordinates of the position)
  double net_centre_y;  // y of the centre of the reinforcement net
  double design_point_x;  // x of the design point
  double design_point_y;  // y of the design point
  int32_t force_input_form;  // form of the surface loads: 0 components (n_x, n_y, n_xy, m_x, m_y, m_xy, v_x, v_y), oth...
  int32_t force_transformation;  // transformation of the plate forces into the net directions: 0 Baumann, 1 EC 2 (6.92) (o...
  Material_Set materials;  // embedded Material_Set: code flags (newer code, DIN-Fb 102, ONORM B 4700, EN...
  Load_Set loads;  // load set of the main: n_bar (i32), bar (Bar_Design_Load*), n_surface (i32), surface (Su...
  int32_t task;  // 0 design for bending (ultimate limit state), 1 safety factor of the given reinforcement...
  int32_t given_as_mode;  // form of given_as: 0 areas (cm2), 1 ratios (% of concrete_area), 2 numbers of bars of th...
  int32_t given_asw_mode;  // form of given_asw: 0 area per length directly, 1 spacing of two-legged stirrups of size...
  int32_t spare_option;  // an integer that only the initialiser touches (zeroes)
  int32_t min_reinforcement_form;  // DIN 1045 (7.88): 1 = min_reinforcement is a ratio (%) that the driver copies to min_rei...
  int32_t max_reinforcement_in_percent;  // 0: max_reinforcement is an area (cm2) that the driver turns into % of concrete_area; el...
  int32_t given_bar_size[4];  // bar-size index per layer (order of given_as) for given_as_mode 2 (index into the bar ar...
  int32_t stirrup_bar_size;  // bar-size index of the stirrups for given_asw_mode 1
  int32_t member_kind;  // minimum-reinforcement rule: 3 column, 2 compression member, 1 beam
  int32_t min_eccentricity;  // EN 1992: add the minimum eccentricity to compression loads
  int32_t design_mode;  // reinforcement arrangement: 0 free, 1 unsymmetric, 2 and 3 two-layer modes (3 symmetric)...
  double min_reinforcement;  // DIN 1045 (7.88): minimum ratio (%) or area; newer codes: robustness rule number (1 or 2...
  double max_reinforcement;  // maximum reinforcement: area (cm2) or ratio (%) by max_reinforcement_in_percent
  double given_as[4];  // given reinforcement per layer in the order upper layer, lower layer, upper layer of dir...
  double given_asw;  // given shear reinforcement (area per length, or stirrup spacing by given_asw_mode)
  double limit_xd_given;  // limit of the relative compression-zone depth x/d given by the user; 0 = the code value
  int32_t fire_check;  // tabulated fire-resistance proof with the final reinforcement: 0 off
  int32_t fire_check_method;  // method of the fire-resistance proof (0..3; 3 becomes 1 for surface layouts; the driver...
  int32_t fire_table_flag;  // flag passed last to both tabulated fire functions; negative: fire_allowed...
  int32_t fire_table;  // number of the table of the fire resistance proof; 0 = chosen by the driver (31, 35, 57,...
  int32_t fire_design;  // fire design (temperature field, reduced materials): 0 off, 1 with the main loads, 2 wit...
  int32_t fire_method;  // method of the fire design: below 0 temperatures given by the user (no heat analysis); 0...
  int32_t fire_sides;  // exposed sides bit mask (1 and 2 the side faces, 4 top, 8 bottom); 15 all sides
  int32_t fire_duration;  // fire duration (min), handed to the fire record
  int32_t fire_profile_points;  // number of points of the temperature profiles (the driver raises it to at least 3 for me...
  int32_t fire_column;  // nonzero: the column-and-wall form of the zone method and no node filter; the driver set...
  int32_t fire_aggregate;  // aggregate kind for the fire analysis (a lightweight first concrete entry gives 2 regard...
  int32_t fire_steel_kind;  // steel kind for the temperature reduction of the reinforcement
  int32_t fire_polygon_design;  // nonzero: design the hot section on a polygon model
  int32_t spare_fire_option;  // an integer that only the initialiser touches (zeroes)
  int32_t fire_method_off;  // nonzero: the heat analysis gets method 0; the initialiser does not change it
  int32_t spare_fire_option_2;  // an integer that nothing touches, not even the initialiser
  int32_t fire_heat_option;  // handed to the fire record
  int32_t fire_concrete_law;  // concrete law of the hot section (1, 2 or other;)
  int32_t fire_mesh_level;  // handed to the fire record
  int32_t fire_variant;  // nonzero: the second curve variant of the fire record
  int32_t fire_no_thermal_strain;  // nonzero: thermal strains are taken as 0 (the calculation restores the value at entry wh...
  int32_t fire_record_option;  // handed to the fire record
  double fire_heat_values[4];  // four values handed to the fire record: [0] the concrete density (kg/m3), raised by the...
  double fire_given_concrete_temp;  // given concrete temperature (deg C, at least 20) for fire_method below 0
  double fire_given_zone_4;  // given thickness of the damaged zone on the face of side bit 4 (cm, at least 0), fire_me...
  double fire_given_zone_8;  // given thickness of the damaged zone on the face of side bit 8 (cm, at least 0), fire_me...
  double fire_given_bar_temp[4];  // given temperatures of the four reinforcement layers (deg C, at least 20), fire_method b...
  double fire_zone_given;  // given thickness of the damaged zone (cm, at least 0; every method)
  double fire_zone_option;  // handed to the fire record as its zone option; method 1: the isotherm temperature (deg C...
  double fire_temp_override;  // above 0.001: replaces the concrete temperature of the zone method (deg C); the initiali...
  double fire_factor;  // factor on the fire utilisation (check methods 1 and 3); the calculation takes 1.0 when...
  double fire_load_ratio;  // load reduction factor of the fire situation (check methods 1 and 3); default 0.7...
  double fire_allowed_default;  // admissible utilisation before the first tabulated value (check methods 1 and 3); defaul...
  double fire_table_arg;  // passed to both tabulated fire functions
  int32_t crack_check;  // crack-width check: 0 off, 1 with the main loads, 2 with its own load set
  int32_t crack_method;  // crack-check method: 0 allowable steel strain ("zul. Dehnung"), 1 code rules without dir...
  int32_t crack_k_mode;  // coefficient k of the minimum reinforcement: 0 from the thickness, 1 k = 1.0, other valu...
  int32_t restraint_kind;  // 0 bending restraint, 1 central restraint (minimum reinforcement computed from Ac*fct,ef...
  int32_t load_duration;  // 0 long-term (kt 0.4), 1 short-term (kt 0.6), >= 2 user kt (user_kt)
  int32_t environment_row;  // DIN 1045 (7.88) environment row; with method 1 under DIN 1045 (7.88) it s...
  int32_t bond_class;  // 0 good bond, 1 poor bond
  int32_t crack_load_check;  // 0 only the minimum reinforcement, else also the crack limitation under the loads
  int32_t crack_design_mode;  // 0 check only (no increase), 1 increase the reinforcement until the check holds (at most...
  int32_t min_fct_flag;  // apply the code's lower bound of fct,eff (Min_Effective_Tensile_Strength) when the age f...
  int32_t slow_hardening;  // slowly hardening concrete
  int32_t crack_plate_member;  // rectangle: 1 = treat as a plate; 0 = plate when 4*h < b
  double crack_ds_bottom;  // bar diameter of the bottom layer (mm), direction 1; method 0: allowable steel strain (p...
  double crack_ds_top;  // bar diameter of the top layer (mm), direction 1; method 0: allowable steel strain (per...
  double crack_ds_bottom_2;  // as crack_ds_bottom for the second reinforcement direction of surface layouts
  double crack_ds_top_2;  // as crack_ds_top for the second direction
  double age_factor;  // fct,eff / fctm (0.5 early cracking, 1.0 at 28 days); values below 0.001 count as 1.0 in...
  double tensile_strength_factor;  // factor on fctm for the load check (sqrt taken for the ONORM and DIN 1045 (7.88) tables)
  double crack_width_top;  // crack-width limit wk of the top layer (mm)
  double crack_width_bottom;  // crack-width limit wk of the bottom layer (mm)
  double restraint_force;  // given restraint force (kN) for bending restraint; upper bound of the cracking force for...
  int32_t fatigue_check;  // fatigue check: 0 off, 1 with the main loads, 2 with its own load set
  int32_t fatigue_simplified;  // fatigue method: 0 damage-equivalent (gamma_F,fat from the annex, concrete rule 6.8.7(1)...
  int32_t fatigue_steel;  // fatigue check of the longitudinal reinforcement (newer codes)
  int32_t fatigue_concrete;  // fatigue check of the concrete in compression (newer codes)
  int32_t fatigue_concrete_age;  // concrete age t0 at the start of cyclic loading (days); <= 0 means 28
  int32_t fatigue_shear;  // fatigue check of the shear resistance (newer codes)
  int32_t fatigue_increase_mode;  // 0 stresses only, 1 increase reinforcement until the check holds, 2 one increase step
  double gamma_s_fat;  // partial factor gamma_s,fat of the reinforcing steel for fatigue; <= 0.001 means 1.0
  double gamma_c_fat;  // partial factor gamma_c,fat of the concrete for fatigue; <= 0.001 means 1.0
  double fatigue_range_old;  // DIN 1045 (7.88): permissible stress range of the steel (MN/m2); the driver copies it to...
  double fatigue_strength_steel_damage;  // newer codes, damage-equivalent method: fatigue strength of the steel (MN/m2) that the d...
  double fatigue_strength_steel_simplified;  // newer codes, simplified method: fatigue strength of the steel (MN/m2)
  double fatigue_strength_stirrups_damage;  // damage-equivalent method: fatigue strength of the shear reinforcement (MN/m2)
  double fatigue_strength_stirrups_simplified;  // simplified method: fatigue strength of the shear reinforcement (MN/m2)
  int32_t shear_design;  // shear design: 0 off
  int32_t shear_member_kind;  // handed to the shear design record: 0 beam, 1/2 plate-like member (newer c...
  int32_t stirrup_grade;  // grade index of the stirrups (0..12 Rebar_Entry grades, 13 as longitudinal, 14 = 420 MN/...
  int32_t min_shear_reinf;  // minimum shear reinforcement applies; DIN 1045 (7.88): the extent of reduced shear cover...
  int32_t theta_range_old;  // DIN 1045 (7.88): the form of the slab factor k (0 or another whole number;)...
  int32_t joint_check;  // construction joint check
  int32_t shear_avoid_old;  // DIN 1045 (7.88): handed to the shear design record: avoid shear reinforce...
  int32_t cover_long_mode;  // >=1: cover_long is used (0.001 or less: 3.0 / axis distance - 1)
  int32_t uncracked_ref;  // DIN 1045 (7.88): handed to the shear design record: reference depth (0 h,...
  int32_t shear_avoid;  // newer codes: handed to the shear design record: avoid shear reinforcement...
  int32_t with_v_min;  // handed to the shear design record
  int32_t simplified_theta;  // handed to the shear design record: simplified cot theta 1.2
  double theta_given;  // newer codes: strut angle given (deg)
  double cover_long;  // handed to the shear design record: cover c_v,l of the longitudinal reinfo...
  double shear_asl_given;  // given longitudinal tension reinforcement for the shear design (cm2); >0.001 replaces th...
  double flange_share_top;  // handed to the shear design record: share of the flange force in the top f...
  double flange_share_bottom;  // handed to the shear design record: share of the flange force in the botto...
  double alpha;  // inclination of the shear reinforcement (deg)
  double t_eff;  // handed to the shear design record: effective wall thickness for torsion (cm)
  double flange_delta_m;  // handed to the shear design record: change of moment over Delta x (kNm)
  double flange_length;  // handed to the shear design record: length Delta x of the flange check (m)
  double plain_factor;  // handed to the shear design record: factor of the check without shear rein...
  int32_t surface_shear_mode;  // surface layouts: nonzero = parts without minimum shear reinforcement and without per-pa...
  int32_t min_direction;  // 0: minimum rules for both directions; 1 or 2: only for loads of that direction
  double cross_ratio;  // minimum ratio of the secondary direction's layer to the main direction's layer (layers...
  int32_t joint_side;  // side of the construction joint (1/2), swapped by the driver for an upside-down two-par...
  int32_t joint_surface;  // handed to the shear design record: joint surface category 0..3
  int32_t joint_defaults;  // 1 = the driver fills the construction-joint values with defaults (joint_width, joint_si...
  int32_t joint_dynamic;  // handed to the shear design record: joint under fatigue/dynamic loading
  int32_t joint_only;  // handed to the shear design record: design only the joint
  double joint_beta;  // handed to the shear design record: beta of the joint
  double joint_normal_force;  // handed to the shear design record: force across the joint per length, ten...
  double joint_width;  // handed to the shear design record: joint width b_j (cm)
  double circle_stirrup_efficiency;  // handed to the shear design record: efficiency of circular stirrups
  double theta_joint;  // handed to the shear design record: strut angle of the joint (deg)
  int32_t stress_check;  // stress check: 0 off, 1 with the main loads, 2 with its own load set
  int32_t stress_steel_check;  // 1 = the steel stress limits apply (else both steel limits count as 0)
  int32_t stress_concrete_check;  // 1 = the concrete stress limit applies (else it counts as 0)
  int32_t stress_uncracked;  // 1 = stresses with linear-elastic, uncracked concrete (tension and compression) and bars...
  int32_t stress_bar_model;  // with stress_uncracked: 0 no bars (gross concrete), 1 bars as holes (area x -Ecm/Es), 2...
  int32_t stress_concrete_limit_given;  // 1 = stress_concrete_limit is given and the driver derives stress_concrete_factor = lim...
  int32_t stress_steel_limit_given;  // 1 = the steel limits are given and the driver derives the factors (limit / fyk of Reba...
  int32_t stress_design_mode;  // 0 compute stresses only; 1 raise the reinforcement until the limits hold (staircase: 1)...
  double stress_concrete_factor;  // permissible concrete compressive stress as a fraction of fck
  double stress_concrete_limit;  // permissible concrete compressive stress (MN/m2, magnitude)
  double stress_steel_factor_1;  // factor of the permissible steel stress of the bottom layers (fraction of fyk of Rebar_E...
  double stress_steel_limit_1;  // permissible steel stress of the bottom layers (layers 1 and 3) (MN/m2)
  double stress_steel_factor_2;  // factor of the permissible steel stress of the top layers (fraction of fyk of Rebar_Entr...
  double stress_steel_limit_2;  // permissible steel stress of the top layers (layers 2 and 4) (MN/m2)
  int32_t water_check;  // water-tightness check: 0 off, 1 with the main loads, 2 with its own load set (the surfa...
  int32_t water_mode;  // 1 = the water-tightness driver first raises the reinforcement load by load (raising pas...
  int32_t water_depth_by_factor;  // 1 = the required compression-zone depth is water_min_depth x water_depth_factor and wat...
  int32_t water_design_mode;  // raising mode handed to Check_Water_Tightness (0 none, 1 iterate, 2 one step; initialise...
  int32_t water_allow_no_compression;  // 1 = an entry without compression zone (depth below 0.001 mm) is not counted and not a f...
  int32_t water_uncracked_test;  // 1 = Check_Water_Tightness first tests the uncracked section against the flexural tensil...
  double water_depth_factor;  // factor on water_min_depth when water_depth_by_factor is 1 (the driver default 1.5)
  double water_min_depth;  // required minimum compression-zone depth (mm; default 30, or 20 with the fac...
  double water_tension_factor;  // factor of the uncracked test when water_depth_by_factor is 1 (the driver default 1.25)
  double given_strain_a;  // task 3: first given strain (per mille)
  double given_strain_b;  // task 3: second given strain (per mille)
  int32_t strain_a_level;  // task 3: 1 = given_strain_a is the top-edge strain, else the strain at the upper layer
  int32_t strain_b_level;  // task 3: 1 = given_strain_b is the bottom-edge strain, else the strain at the lower layer
  Load_Set crack_loads;  // load set of the crack check: n_bar (i32), bar (Bar_Design_Load*), n_surface (i32), surf...
  Load_Set fatigue_loads;  // load set of the fatigue check: n_bar (i32), bar (Bar_Design_Load*), n_surface (i32), su...
  Load_Set stress_loads;  // load set of the stress check (ONORM B 4700: shear design): n_bar (i32), bar (Bar_Design...
  Load_Set water_loads;  // load set of the water-tightness check: n_bar (i32), bar (Bar_Design_Load*), n_surface (...
  Load_Set fire_loads;  // load set of the fire design: n_bar (i32), bar (Bar_Design_Load*), n_surface (i32), surf...
  int32_t old_code_marker;  // an integer that the caller sets to 0 before a design and that no operation of this syst...
  double crack_extra_value;  // a value that the crack-check driver copies into its record and that the crack-width che...
  double user_kt;  // user factor kt for load_duration >= 2
  double min_reinforcement_ratio;  // minimum reinforcement used by the calculation: DIN 1045 (7.88) ratio (%), or 1.0 when t...
  double max_reinforcement_ratio;  // maximum reinforcement ratio (% of concrete_area), at most 100
  double given_as_m2[4];  // reinforcement per layer in calculation order (lower, upper, lower of direction 2, upper...
  double spare_derived_values[2];  // two doubles that only the initialiser touches (zeroes)
  double given_asw_value;  // given shear reinforcement after conversion (area per length)
  double limit_value_1;  // copied into Limit_Values[0] (the driver sets 100.0 or a computed value)
  double limit_value_2;  // copied into Limit_Values[1]
  double limit_value_3;  // copied into Limit_Values[2]
  double strain_top;  // task 2: top edge strain of the last load (permille); task 3 input
  double steel_strain_upper;  // task 2: steel strain on the upper side (permille)
  double steel_strain_lower;  // task 2: steel strain on the lower side (permille)
  double strain_bottom;  // task 2: bottom edge strain (permille); task 3 input
  double fatigue_strength_steel;  // characteristic fatigue strength (stress range) of the longitudinal steel, MN/m2
  double fatigue_strength_stirrups;  // characteristic fatigue strength (stress range) of the shear reinforcement, MN/m2
  Load_Design_Result* results;  // results per load: n_parts records per load for surface layouts, one otherwise
  int32_t results_capacity;  // number of records the results array holds (kept by the allocation operations)
  double n_resultant;  // task 3: N of the given strain plane (kN)
  double m_resultant;  // task 3: M of the given strain plane (kNm)
  double as_design_raw[4];  // as_design per layer before the driver's minimum areas (given_as_cm2, the driver's given...
  double as_design[4];  // reinforcement per layer from the bending design / given (task 4), max over loads, after...
  double crack_min_as[4];  // minimum reinforcement for restraint per layer (cm2), or an error code (< -0.1) of the m...
  double crack_load_as[4];  // reinforcement per layer after the crack limitation under the loads, before the minimum...
  double as_add_crack[4];  // increment per layer required by the crack-width check (cm2); <= -0.1 failed
  double as_add_fatigue[4];  // increment per layer required by the fatigue check (cm2); -5 = not run because an earlie...
  double as_add_stress[4];  // increment per layer required by the stress check (cm2); -5 as above
  double as_add_water[4];  // increment per layer required by the water-tightness check (cm2); -5 as above
  double as_fire_max_lower;  // fire design: largest reinforcement of the lower layer over the loads of the hot section...
  double as_fire_max_upper;  // fire design: the same for the upper layer
  double as_fire_max_lower_2;  // fire design: value of the lower layer of the second direction (layer 3) beside as_fire_...
  double as_fire_max_upper_2;  // fire design: value of the upper layer of the second direction (layer 4); set only to -1...
  double as_total[4];  // per-layer total = as_design + the four increments (cm2); -1 failed
  double as_sum;  // running sum (cm2): task 4 adds the given per layer, checks add positive increments; zer...
  double governing_factor;  // task 1 smallest ultimate factor (1e6 none); fire proof: largest fire utilisation (-1 fa...
  double water_depth_min;  // smallest compression-zone depth over the main loads (mm); -1 failed
  double water_depth_max;  // largest compression-zone depth (mm); -1 failed
  double asw_web_max;  // max over loads web stirrups (cm2/m), -1 failed
  double asw_flange_top_max;  // max top flange connection
  double asw_flange_bottom_max;  // max bottom flange connection
  double asl_torsion_max[3];  // max longitudinal torsion reinforcement web/top/bottom (cm2)
  double confinement_helix;  // DIN 1045 (7.88) confined circle: helix term (set by the driver)
  double confinement_core;  // core term
  double confinement_limit;  // limit term
  int32_t water_governing_load[4];  // per layer: load combination whose water-tightness requirement governs the area; -1 when...
  double water_tension_ratio[4];  // per layer: tension ratio reported by Check_Water_Tightness for the entry with the small...
  double water_depth[4];  // per layer: smallest compression-zone depth (mm) of the entries filed under that layer;...
  double water_depth_provided[4];  // per layer: compression-zone depth under the provided reinforcement of the last entry of...
  double asw_design_max;  // max web a_sw (cm2/m)
  double asw_torsion_max;  // max web torsion stirrups
  double asj_max;  // max joint reinforcement
  int32_t crack_governing_load[4];  // per layer: index of the load that governs the crack limitation (surface layouts: index...
  double crack_min_k;  // coefficient k used by the minimum-reinforcement calculation
  double crack_min_fct;  // fct,eff used by the minimum-reinforcement calculation (MN/m2); > 0.001 marks that it ran
  double crack_fct;  // fct,eff used by the crack limitation of the governing load (MN/m2)
  double crack_min_coef[4];  // layer coefficient of the minimum-reinforcement rule per layer (kc, k2, k0, ...)
  double crack_min_act[4];  // tension zone area Act per layer of the minimum reinforcement (cm2)
  double crack_min_aceff[4];  // effective area Ac,eff per layer of the minimum reinforcement (cm2)
  double crack_sigma_sr[4];  // steel stress at first cracking (methods 2, 3) or the concrete tension term (method 4) o...
  double crack_spacing_limit[4];  // limit bar spacing (cm) of the governing load (DIN 1045 (7.88), method 1)
  double crack_width_calc[4];  // calculated crack width with the given bar diameter (mm) of the governing load (methods...
  double crack_min_force;  // force handed to the minimum-reinforcement calculation (kN): given restraint force or cr...
  double crack_min_mcr[4];  // cracking moment of the layer's face (kNm) from the minimum-reinforcement calculation
  double crack_min_sigma_s[4];  // steel stress per layer of the minimum reinforcement (MN/m2)
  double crack_sigma_s[4];  // steel stress of the governing load per layer (MN/m2)
  double crack_ds_limit[4];  // limit value of the governing load per layer: limit bar diameter (mm) or, for method 0,...
  double crack_strain_diff[4];  // eps_sm - eps_cm of the governing load (per mille, method 4)
  double crack_spacing[4];  // maximum crack spacing sr,max of the governing load (mm, method 4)
  double crack_act[4];  // effective tension area per layer of the governing load check (cm2)
  // The layer Table 7.2N refused (EN 1992-1-1, recommended values): in the
  // minimum reinforcement and under the load that ended the check.
  Crack_Table_Refusal crack_min_refusal;
  Crack_Table_Refusal crack_load_refusal;
  double fatigue_sigma_s_max[4];  // per layer: largest steel stress of the governing fatigue part at the required reinforce...
  double fatigue_sigma_s_min[4];  // per layer: smallest steel stress, required reinforcement (kN/m2)
  double fatigue_sigma_s_max_given[4];  // per layer: largest steel stress at the reinforcement given to the fatigue check (kN/m2)
  double fatigue_sigma_s_min_given[4];  // per layer: smallest steel stress at the given reinforcement (kN/m2)
  double fcd_fat;  // design fatigue strength of the concrete (MN/m2); 1.0 under DIN 1045 (7.88)
  double fatigue_sigma_c_low[2];  // per direction: smaller compressive stress magnitude of the governing fibre (kN/m2)
  double fatigue_sigma_c_high[2];  // per direction: larger compressive stress magnitude (kN/m2)
  double fatigue_sigma_c_low_given[2];  // per direction, given reinforcement (kN/m2)
  double fatigue_sigma_c_high_given[2];  // per direction, given reinforcement (kN/m2)
  double fatigue_concrete_utilisation[2];  // per direction; -1 rule cannot be met
  double fatigue_concrete_ratio[2];  // per direction: left-hand value
  double fatigue_concrete_limit[2];  // per direction: right-hand value
  double fatigue_asw[2];  // per direction: shear reinforcement required by the shear fatigue check (cm2/m) or -1
  double fatigue_sigma_sw_max[2];  // per direction (MN/m2)
  double fatigue_sigma_sw_min[2];  // per direction (MN/m2)
  double fatigue_shear_low[2];  // per direction: V (kN) or strut stress (MN/m2)
  double fatigue_shear_high[2];  // per direction
  double fatigue_vrdc_low[2];  // per direction (kN)
  double fatigue_vrdc_high[2];  // per direction (kN)
  double fatigue_shear_utilisation[2];  // per direction; -1 rule cannot be met
  double fatigue_shear_ratio[2];  // per direction
  double fatigue_shear_limit[2];  // per direction
  int32_t stress_governing_load[4];  // per reinforcement layer (1..4): index of the load combination whose stress design gover...
  double stress_steel_max[4];  // per layer: largest steel stress over the loads (kN/m2, tension positive)
  double stress_steel_max_work[4];  // work copy of stress_steel_max during the first pass
  double stress_steel_min[4];  // per layer: smallest steel stress over the loads (kN/m2)
  double stress_steel_min_work[4];  // work copy of stress_steel_min during the first pass
  double stress_concrete_min[2];  // per reinforcement direction: most compressive concrete edge stress over the loads (kN/m...
  double stress_concrete_min_work[2];  // work copy of stress_concrete_min during the first pass
  int32_t fire_grid_count;  // number of nodes of the temperature grid copy
  int32_t fire_grid_side;  // fire side of the analysis, as reported with the grid
  int32_t fire_rebar_point_count;  // number of entries of fire_rebar_points
  int32_t fire_profile_count;  // number of values of each of the two profile copies
  void* fire_grid_nodes;  // copy of the temperature grid of the analysis (one grid-node record of the driver per nod...
  void* fire_rebar_points;  // copy of the reinforcement points with their temperatures (records of an int32 number 10...
  double fire_zone_4;  // thickness of the damaged zone on the face of side bit 4 (cm)
  double fire_zone_8;  // thickness of the damaged zone on the face of side bit 8 (cm)
  double fire_zone_sides;  // thickness of the damaged zone on the faces of side bits 1 and 2 (cm)
  double fire_kc_mean;  // mean reduction factor of the concrete strength of the zone method
  double fire_theta_mean;  // temperature belonging to fire_kc_mean (deg C)
  double* fire_profile_a;  // first temperature profile copy (fire_profile_count doubles); owned by the record, relea...
  double* fire_profile_b;  // second temperature profile copy; owned by the record, released by the driver
  double fire_zone_width;  // width value of the zone method as reported by the analysis
  double fire_zone_offset;  // offset value of the zone method as reported by the analysis
  double fire_theta_m;  // temperature at the point M of the zone method (deg C)
  double fire_kc_m;  // reduction factor at the point M
  double fire_concrete_temp;  // concrete temperature used for the reduced concrete values (deg C)
  double fire_kc;  // reduction factor of the concrete strength in use
  double fire_fc;  // reduced concrete strength (MN/m2)
  double fire_ecm;  // reduced modulus of elasticity of the concrete
  double fire_eps_c1;  // concrete strain at the peak stress in the fire
  double fire_eps_cu1;  // ultimate concrete strain in the fire
  double fire_fctm;  // reduced tensile strength (MN/m2)
  double fire_eps_th;  // negative thermal strain of the concrete
  double fire_curvature;  // curvature of the thermal strain plane
  double fire_curvature_dir;  // direction of the thermal curvature
  double fire_b_reduced;  // width of the reduced hot section (cm)
  double fire_h_reduced;  // height of the reduced hot section (cm)
  double fire_grid_values[3];  // three values reported with the temperature grid
  double fire_bar_temp[4];  // temperature per reinforcement entry (deg C)
  double fire_bar_fy[4];  // reduced yield strength per reinforcement entry (MN/m2)
  double fire_bar_fsp[4];  // reduced proportional limit per reinforcement entry (MN/m2)
  double fire_bar_es[4];  // reduced modulus of elasticity per reinforcement entry
  double fire_bar_eps_th[4];  // negative thermal strain per reinforcement entry (0 when fire_no_thermal_strain is set)
  double fire_allowed;  // admissible utilisation at the governing load of the fire resistance proof
  int32_t reserved_ints[7];  // seven integers that no operation of this system fills or reads; zeroed by the initialis...
  Reserved_Group reserved_groups[27];  // 27 groups of two integers and one double; the initialiser zeroes the two integers of ea...
  int32_t reserved_ints_2[3];  // three integers zeroed by the initialiser; nothing else uses them
  char text_block_a[15][101];  // 15 text lines of up to 100 characters; emptied by the initialiser; nothing else reads o...
  char text_block_b[15][101];  // as text_block_a
  char text_block_c[6][101];  // 6 text lines of up to 100 characters; emptied by the initialiser; nothing else reads or...
  int32_t n_text_lines_d;  // line count of text_block_d; zeroed by the initialiser
  char text_block_d[15][101];  // 15 text lines; emptied by the initialiser
};

// Record operations ------------------------------------------------------------

// Resets the section group, the options and the check load sets, the
// reserved block and the text lines; design_type, the material set, the
// main load set and the results stay.  Arrays of the check load sets are not
// released (the caller releases them first).
void Init_Section_Design_Record(Section_Design_Record* rec);
// The section group and the options only; returns rec.
Section_Design_Record* Reset_Section_Design_Options(Section_Design_Record* rec);

// A fresh result: everything 0, the three interaction values -1.
void Preset_Load_Design_Result(Load_Design_Result* result);

// Release *bar, then allocate max(n, 1) zeroed loads.  -1 done, 1 no memory
// (the pointer stays null).  The load count stays with the caller.
int Alloc_Bar_Design_Loads(Bar_Design_Load** bar, int n);
int Alloc_Surface_Design_Loads(Surface_Design_Load** surface, int n);
// Allocate max(n, 1) fresh results, then release the old array and store the
// new one with its capacity.  On failure (1) the old array and capacity stay.
int Alloc_Load_Design_Results(Load_Design_Result** results, int32_t* capacity, int n);
// Release both arrays of a load set and zero its four fields.
void Free_Design_Loads(Load_Set* set);
// Release the results and zero the capacity.
void Free_Load_Design_Results(Load_Design_Result** results, int32_t* capacity);
void Free_Bar_Design_Loads(Bar_Design_Load** bar);
void Free_Surface_Design_Loads(Surface_Design_Load** surface);
void Discard_Load_Design_Results(Load_Design_Result** results, int32_t* capacity);

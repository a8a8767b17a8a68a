// Section design driver: validation and completion of the record, the
// calculation values of the materials, surface loads, robustness loads, the
// given reinforcement, the standard section and the calculation.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/design_codes.hpp"
#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "material/creep_shrinkage.hpp"
#include "material/material_derive.hpp"
#include "material/material_values.hpp"
#include "rcdesign/design_internal.hpp"
#include "rcdesign/section_design.hpp"
#include "rcdesign/standard_section.hpp"

// Set to 1 or 0 by Select_Plain_Concrete for tasks 0 and 1 and read by Set_Reinforcement_Limits.
// Other tasks leave it as it is, so the value outlives a run.
int32_t plain_concrete_design = 0;
// Given reinforcement per layer in cm², filled by Take_Given_Reinforcement. Index 0 is the lower
// and 1 the upper layer, 2 and 3 are the second lower and second upper layer. The record's
// given_as holds each pair the other way round.
double given_as_cm2[4] = {0.0, 0.0, 0.0, 0.0};

namespace rcdesign_detail {

// A null protocol makes the driver silent, so callers need no check of their own. fputs adds no
// line end, so each text brings its own.
void Say(std::FILE* protocol, const char* text) {
  if (protocol != nullptr) std::fputs(text, protocol);
}

}  // namespace rcdesign_detail

namespace {

using rcdesign_detail::Say;

constexpr const char* kSource = "calc_15";
constexpr const char* kTag = "null";

// Areas (mm²) of the bar sizes 6, 7, 8, 9, 10, 12, 14, 16, 20, 25, 28, 32 mm.
constexpr double kBarArea[12] = {28.2743,  38.4845,  50.2655,  63.6173,  78.5398,  113.0973,
                                 153.938,  201.0619, 314.1593, 490.8739, 615.7522, 804.2477};

// An index outside the table yields area 0, so an unknown bar size counts as no reinforcement
// instead of reading past the array. Index 4, for example, is the 10 mm bar with 78.5398 mm².
double Bar_Area(int index) { return index >= 0 && index < 12 ? kBarArea[index] : 0.0; }

// Clears the results as one byte range from n_resultant to the end of fire_allowed. The range
// follows the declaration order of the record: a member placed between these two is wiped on each
// reset, and one moved outside keeps its old value. The four arrays saved here must survive the
// reset and are copied back afterwards.
void Reset_Result_Block(Section_Design_Record* rec) {
  int32_t water_load[4];
  double spacing[4], width[4], act[4];
  std::memcpy(water_load, rec->water_governing_load, sizeof(water_load));
  std::memcpy(spacing, rec->crack_spacing_limit, sizeof(spacing));
  std::memcpy(width, rec->crack_width_calc, sizeof(width));
  std::memcpy(act, rec->crack_act, sizeof(act));
  // The fire buffers are released before the clearing, since a pointer that is zeroed first can no
  // longer be freed.
  if (rec->fire_grid_nodes != nullptr) Mem_Free(kSource, 115, kTag, rec->fire_grid_nodes);
  if (rec->fire_rebar_points != nullptr) Mem_Free(kSource, 117, kTag, rec->fire_rebar_points);
  if (rec->fire_profile_a != nullptr) Mem_Free(kSource, 119, kTag, rec->fire_profile_a);
  if (rec->fire_profile_b != nullptr) Mem_Free(kSource, 121, kTag, rec->fire_profile_b);

  char* first = reinterpret_cast<char*>(&rec->n_resultant);
  char* end = reinterpret_cast<char*>(&rec->fire_allowed) + sizeof(rec->fire_allowed);
  std::memset(first, 0, static_cast<std::size_t>(end - first));

  std::memcpy(rec->water_governing_load, water_load, sizeof(water_load));
  std::memcpy(rec->crack_spacing_limit, spacing, sizeof(spacing));
  std::memcpy(rec->crack_width_calc, width, sizeof(width));
  std::memcpy(rec->crack_act, act, sizeof(act));
  // The governing loads start at -1, because 0 is itself a valid index into the loads.
  for (int j = 0; j < 4; ++j) rec->crack_governing_load[j] = rec->stress_governing_load[j] = -1;
}

// Perimeter (cm) of the section exposed to drying.
double Section_Perimeter(const Section_Design_Record* rec) {
  constexpr double kPi = 3.14159265358979323846;
  switch (rec->design_type) {
    // For type 3 height is the outer radius and top_thickness the inner one, which is 0 for a full
    // circle.
    case 3:
      // full circle 2 pi R, ring the outer and the inner face
      return 2.0 * kPi * (rec->height + rec->top_thickness);
    case 5:
    // A surface strip dries through its two faces only; the cut edges do not count, so the height
    // plays no part.
    case 6:
    case 7:
      return 2.0 * rec->web_width;
    case 1:
      return 2.0 * (rec->height + rec->top_width);
    case 2:
      return 2.0 * (rec->height + rec->top_width + rec->bottom_width - rec->web_width);
    default:
      return 2.0 * (rec->height + rec->web_width);
  }
}

// Completes the notional size h0 and replaces creep coefficient and shrinkage strain where their
// switches are set. A notional_size of about 0 means area and perimeter come from the section, a
// negative one means given values are kept and only empty ones filled, and a positive one is h0
// itself in cm. Example: 0.15 m² with a perimeter of 160 cm gives 2 * 1500 / 160 = 18.75 cm,
// passed on as 187.5 mm.
void Creep_And_Shrinkage(Section_Design_Record* rec, int code_number) {
  Concrete_Entry& c = rec->materials.concrete[0];
  if (!c.creep_computed && !c.shrinkage_computed) return;
  const double h0_value = c.notional_size;
  if (h0_value < 0.001 && h0_value > -0.001) {
    c.area = 10000.0 * rec->concrete_area;
    c.perimeter = Section_Perimeter(rec);
  } else if (h0_value <= -0.001) {
    if (c.area < 0.001) c.area = 10000.0 * rec->concrete_area;
    if (c.perimeter < 0.001) c.perimeter = Section_Perimeter(rec);
  }
  double h0 = h0_value;
  // Without a perimeter h0 becomes 0 instead of dividing by zero.
  if (h0_value < 0.001) h0 = c.perimeter > 0.0 ? 2.0 * c.area / c.perimeter : 0.0;
  c.relative_humidity = std::clamp(c.relative_humidity, 40.0, 100.0);
  // The code must be chosen before the two calls below, which take no code argument.
  Set_Creep_Code(code_number);
  // final values at the end of the service life; h0 in mm
  if (c.creep_computed)
    c.creep_coefficient =
        Creep_Coefficient_EC2(c.relative_humidity, c.cement_class, 10.0 * h0,
                              std::min(c.age_at_loading, kCreepFinalAge), kCreepFinalAge, c.fcm,
                              nullptr) *
        c.creep_factor;
  // Shrinkage counts from age 0, while creep above starts at the age at loading, capped at the
  // final age so that the interval cannot become negative.
  if (c.shrinkage_computed)
    c.shrinkage_strain = Shrinkage_Strain_EC2(c.relative_humidity, c.cement_class, 10.0 * h0, 0.0,
                                              kCreepFinalAge, c.fcm, c.fck, nullptr);
}

// Plain-concrete safety of the newer codes, then a new derivation.
void Plain_Concrete_Safety(Section_Design_Record* rec, bool ec2) {
  // Under EC2 the reduction goes into alpha_cc, and a value given by the user wins; otherwise
  // gamma_c is replaced. The derived values were already computed by Derive_Material_Values with
  // the factors for reinforced concrete, so they have to be derived again.
  Material_Set& ms = rec->materials;
  Concrete_Entry& c = ms.concrete[0];
  if (ec2 && ms.ec2 != nullptr) {
    if (c.alpha_given < 0.001) c.alpha_cc = ms.ec2->alpha_cc_pl;
  } else {
    ms.gamma_c = Plain_Concrete_Safety_Factor(ms.situation, c.fck, ms.gamma_c);
  }
  Material_Set_Derive(&ms, 0);
}

// Appends the robustness loads (unit loads) to the main load set.  False
// when memory ran short (the set and the results stay as they were).
bool Append_Robustness_Loads(Section_Design_Record* rec, int n_parts, int n_layers) {
  // Room is made for the larger of parts and layers, but only n_layers loads are counted as added.
  // Type 7 with 3 loads allocates 3 + 8 = 11 entries and ends with n_bar = 7.
  const int old_n = std::max(rec->loads.n_bar, 0);
  const int m = old_n + std::max(n_parts, n_layers);
  Bar_Design_Load* bars = nullptr;
  Load_Design_Result* results = nullptr;
  int32_t capacity = 0;
  // Both allocators report success with -1. Nothing in the record changes until both blocks exist,
  // which is what lets the caller carry on after a failure.
  if (Alloc_Bar_Design_Loads(&bars, m) != -1) return false;
  if (Alloc_Load_Design_Results(&results, &capacity, m) != -1) {
    Free_Bar_Design_Loads(&bars);
    return false;
  }
  if (rec->loads.bar != nullptr && old_n > 0)
    std::memcpy(bars, rec->loads.bar, sizeof(Bar_Design_Load) * static_cast<std::size_t>(old_n));
  if (rec->loads.bar != nullptr) Mem_Free(kSource, 7909, kTag, rec->loads.bar);
  if (rec->results != nullptr) Mem_Free(kSource, 447, kTag, rec->results);
  // The new entries carry no forces yet, only a load factor of 1. Error_Exit recognises them by
  // these zero forces.
  for (int i = old_n; i < m; ++i) {
    std::memset(&bars[i], 0, sizeof(bars[i]));
    bars[i].load_factor = 1.0;
  }
  rec->loads.bar = bars;
  rec->results = results;
  rec->results_capacity = capacity;
  rec->loads.n_bar = old_n + n_layers;
  return true;
}

// Strains of the given strain plane of task 3; false for a degenerate
// geometry (a distance that the formulas divide by is zero).
bool Task3_Strains(Section_Design_Record* rec, int n_layers) {
  // Type 3 stores the radius in height, so the depth is twice that.
  double h = rec->design_type == 3 ? 2.0 * rec->height : rec->height;
  double cu = rec->upper_axis_distance, cl = rec->lower_axis_distance;
  if (n_layers == 4) {
    cu = (rec->upper_axis_distance + rec->upper_axis_distance_2) / 2.0;
    cl = (rec->lower_axis_distance + rec->lower_axis_distance_2) / 2.0;
  }
  if (rec->design_type == 3) cu = cl = rec->lower_axis_distance;
  auto zero = [](double v) { return std::fabs(v) < 1e-9; };
  // Level 1 places a given strain at the section edge, any other level at the steel layer. D is
  // the strain change from the point of strain a down to the bottom edge, and the remaining
  // strains follow from the straight line.
  const double ea = rec->given_strain_a, eb = rec->given_strain_b, d = eb - ea;
  double top, bottom, upper, lower, D;
  if (rec->strain_a_level == 1) {
    if (zero(h)) return false;
    top = ea;
    if (rec->strain_b_level == 1) {
      bottom = eb;
      lower = ea + (h - cl) * d / h;
      D = d;
    } else {
      if (zero(h - cl)) return false;
      // Example with h = 50, cu = cl = 5, top -3.5 and lower steel 10: D = 13.5 * 50 / 45 = 15, so
      // the bottom gets 11.5 and the upper steel 11.5 - 45 * 15 / 50 = -2.
      D = d * h / (h - cl);
      bottom = ea + D;
      lower = eb;
    }
    upper = bottom + (cu - h) * D / h;
  } else {
    // Strain a lies at the upper steel, at distance g from the bottom edge, so D covers g and not
    // h.
    const double g = h - cu;
    if (zero(g) || zero(cu - h)) return false;
    upper = ea;
    if (rec->strain_b_level == 1) {
      bottom = eb;
      lower = ea + (g - cl) * d / g;
      D = d;
    } else {
      if (zero(g - cl)) return false;
      D = g * d / (g - cl);
      bottom = ea + D;
      lower = eb;
    }
    // cu - h is negative, so this extends the line upwards from the bottom. With upper -2 and
    // lower 10 in the same section, D = 45 * 12 / 40 = 13.5 and top = 11.5 - 15 = -3.5.
    top = D * h / (cu - h) + bottom;
  }
  // The limit values hold the direction, the smaller edge strain and the steel strain on the
  // opposite side. The example above gives 90, -3.5 and 10; a section with the larger strain at
  // the top gives -90 with bottom and upper steel.
  if (top <= bottom) {
    rec->limit_value_1 = 90.0;
    rec->limit_value_2 = top;
    rec->limit_value_3 = lower;
  } else {
    rec->limit_value_1 = -90.0;
    rec->limit_value_2 = bottom;
    rec->limit_value_3 = upper;
  }
  rec->strain_top = top;
  rec->steel_strain_upper = upper;
  rec->steel_strain_lower = lower;
  rec->strain_bottom = bottom;
  return true;
}

// Takes trailing loads without any force off the count, so robustness loads that are still empty
// do not stay in the caller's set. The memory is kept and only n_bar shrinks. The result is always
// 1, the driver's error code.
int Error_Exit(Section_Design_Record* rec) {
  Load_Set& ls = rec->loads;
  while (ls.n_bar > 0 && ls.bar != nullptr) {
    const Bar_Design_Load& b = ls.bar[ls.n_bar - 1];
    if (b.n != 0.0 || b.m != 0.0 || b.n_2 != 0.0 || b.m_2 != 0.0 || b.v != 0.0 || b.t != 0.0)
      break;
    --ls.n_bar;
  }
  return 1;
}

// One run of the driver: the record, its protocol and what the design type
// and the material set decide; the steps of Run_Section_Design in order.
struct Driver_Run {
  Section_Design_Record* rec;
  std::FILE* protocol;
  // A reference into the record: changed factors and derived values are seen by the caller.
  Material_Set& ms;
  // Texts with umlauts carry the _cp suffix for the code page of the protocol; pure ASCII texts do
  // without it.
  const char* kInputError = " Bemessung: Eingabeparameter überprüfen !\n"_cp;
  int type;
  bool surface;
  int n_parts;
  int n_layers;
  bool ec2;
  bool newer;
  int code_number;
  // Collects errors without stopping the run, so that later checks can still write their messages.
  // Last_Checks turns it into the end of the run, hence Calculate starts only while it is 0.
  int error = 0;

  // Members are initialised in the order of their declaration: type must stay before surface,
  // surface before n_layers, and ms before the code switches. The constructor reads through rec,
  // so rec must not be null.
  Driver_Run(Section_Design_Record* r, std::FILE* p)
      : rec(r),
        protocol(p),
        ms(r->materials),
        type(r->design_type),
        surface(type >= 5 && type <= 7),
        n_parts(type == 5 ? 4 : type == 6 ? 2 : type == 7 ? 8 : 1),
        n_layers(surface ? 4 : 2),
        ec2(ms.en1992_1_1 != 0 || ms.en1992_2 != 0),
        newer(ms.newer_code != 0),
        code_number(ms.en1992_1_1 ? kCode_EN_1992_1_1
                    : ms.en1992_2 ? kCode_EN_1992_2
                                  : kCode_DIN_1045_1) {}

  // The designer needs one concrete and two reinforcement entries, and
  // loads and results that agree with their counts.
  bool Inputs_Present() const {
    // Zero loads are accepted; only a negative count or a count without an array is refused. Later
    // steps use concrete[0] without asking again.
    return !(ms.n_concrete < 1 || ms.concrete == nullptr || ms.n_rebar < 2 ||
             ms.rebar == nullptr || rec->loads.n_bar < 0 ||
             (rec->loads.n_bar > 0 && rec->loads.bar == nullptr));
  }

  void Reset_Results() {
    if (rec->task != 3) {
      Reset_Result_Block(rec);
      // Never more than the capacity is written. A result array that is too short is not reported
      // here but in Last_Checks.
      const int n = std::min(rec->loads.n_bar, rec->results != nullptr ? rec->results_capacity : 0);
      for (int i = 0; i < n; ++i) Preset_Load_Design_Result(&rec->results[i]);
    }
  }

  // Checks that the code family excludes are switched off.
  void Drop_Excluded_Checks() {
    if (rec->task == 0 || rec->task == 4) {
      if (!newer) {
        if (rec->stress_check) {
          Say(protocol, " DIN 1045: Spannungsnachweis nicht erforderlich !\n");
          rec->stress_check = 0;
        }
        rec->water_check = 0;
      } else if (ms.onorm) {
        if (rec->fatigue_check) {
          Say(protocol, " Önorm B 4700: Ermüdungsnachweis nicht implentiert !\n"_cp);
          rec->fatigue_check = 0;
        }
        if (rec->stress_check) {
          Say(protocol, " Önorm B 4700: Spannungsnachweis nicht erforderlich !\n"_cp);
          rec->stress_check = 0;
        }
        rec->water_check = 0;
      }
      // Runs after the switches above have been cleared, so task 4 also fails when its only check
      // was one the code family excludes. The water check counts only with water_mode 1.
      if (rec->task == 4 && !rec->crack_check && !rec->fatigue_check && !rec->stress_check &&
          (!rec->water_check || rec->water_mode != 1)) {
        Say(protocol, " Kein Nachweis im Gebrauchszustand definiert !\n");
        error = 1;
      }
    }
  }

  // Safety factors, limit depth, derived material values, creep.
  void Derive_Material_Values() {
    // For the older code nothing is computed and the values in the material set stand. For the
    // newer ones the order matters: safety factors and limit depth go into the derivation, and
    // creep and shrinkage come last because they use the concrete strengths.
    if (newer) {
      Material_Safety_Factors(code_number, ms.concrete[0].fck, ms.situation, &ms.gamma_c,
                              &ms.gamma_s, ms.ec2);
      // Only surfaces get a computed limit depth when none is given; for other types the given
      // value is taken over even when it is 0.
      if (surface && rec->limit_xd_given < 0.001)
        ms.limit_xd = Limit_XD_Ratio(&ms, ms.limit_xd);
      else
        ms.limit_xd = rec->limit_xd_given;
      Material_Set_Derive(&ms, 0);
      Creep_And_Shrinkage(rec, code_number);
    }
  }

  void Select_Plain_Concrete() {
    if (rec->task == 0) {
      plain_concrete_design = rec->design_mode == 4 ? 1 : 0;
    } else if (rec->task == 1) {
      // Task 1 counts as plain concrete when all four given values are practically zero, whatever
      // unit given_as_mode assigns to them.
      bool none = true;
      for (double a : rec->given_as) none = none && a < 0.001;
      plain_concrete_design = none ? 1 : 0;
    }
  }

  // Design modes of circular sections and the limits of confined members.
  void Check_Circles_And_Confinement() {
    if (type == 3) {
      if (rec->task == 0) {
        if (rec->design_mode == 1) {
          Say(protocol, " Kreis(ring)-Querschnitt: unsymmetrischer Bemessungsmodus !\n");
          rec->design_mode = 0;
        } else if (rec->design_mode == 2 || rec->design_mode == 3) {
          // Without an inner radius the section is a full circle, for which modes 2 and 3 fall
          // back to mode 0. A ring may keep them but needs both axis distances, otherwise the run
          // ends with an error.
          if (rec->top_thickness < 0.001) {
            Say(protocol, " Kreis-Querschnitt: Bemessungsmodus überprüfen !\n"_cp);
            rec->design_mode = 0;
          } else if (rec->upper_axis_distance < 0.001 || rec->lower_axis_distance < 0.001) {
            error = 1;
            Say(protocol,
                " Kreisring-Querschnitt: Achsabstände für zweilagigen\n Berechnungsmodus überprüfen !\n"_cp);
          }
        }
      }
    }
    if (rec->confined_member) {
      if (newer) {
        Say(protocol, " Umschnürte Druckglieder: z.Z. nur nach DIN 1045 (7.88) !\n"_cp);
        rec->confined_member = 0;
      } else {
        if (ms.concrete[0].class_index < 1) {
          Say(protocol, " Umschnürte Druckglieder: Betonfestigkeitsklasse ‗ B25 !\n"_cp);
          rec->confined_member = 0;
        }
        // Exactly 50 still passes: bottom_thickness 5 and height 20 give 200 * 5 / 20 = 50, while
        // 5.1 gives 51 and drops the confinement. The test on height guards the division.
        if (rec->height > 0.0 && 200.0 * rec->bottom_thickness / rec->height > 50.0) {
          Say(protocol, " Umschnürte Druckglieder: Schlankheit ¾ 50 !\n"_cp);
          rec->confined_member = 0;
        }
      }
    }
  }

  // Surface layouts: transformation, reinforcement net and the design forces
  // of every load set; false when the design cannot go on.
  bool Prepare_Surface_Layout() {
    if (!surface) return true;
    if (rec->task == 3) {
      Say(protocol, " Mehrere Bewehrungsrichtungen: Spannungsresultierende nicht ermittelbar !\n");
      error = 1;
    }
    const char* kOrthogonal =
        " Transformationsverfahren gilt nur für ein orthogonales Bewehrungsnetz !\n"_cp;
    if (type == 7 && rec->force_transformation < 2) {
      Say(protocol, " Transformation der Schnittgrößen nur nach 'Thürlimann' möglich !\n"_cp);
      rec->force_transformation = 2;
    }
    // Transformation 1 works only with an orthogonal net. Net type 0 is corrected to 90 degrees
    // with a message, net type 1 is accepted, and any other type ends the design.
    if ((type == 5 || type == 6) && rec->force_transformation == 1 && rec->net_type != 1) {
      if (rec->net_type != 0) {
        Say(protocol, kOrthogonal);
        return false;
      }
      if (rec->direction_2_angle != 90.0) {
        Say(protocol, kOrthogonal);
        rec->direction_2_angle = 90.0;
      }
    } else if (std::fabs(rec->direction_2_angle) < 0.001) {
      // A tiny angle replaces zero so that the two directions never coincide exactly.
      rec->direction_2_angle = 0.001;
    }
    // A failure for the main loads ends the design, whereas a failure in the sets below costs only
    // the check concerned.
    if (Calc_Surface_Design_Forces(rec, &rec->loads, n_parts, 0) < 0) return false;
    // The switch takes over the outcome: 0 after a failure, 1 for a return of 0 and 2 for a
    // positive return. From here on an active check may therefore hold 2 and must be tested for
    // non-zero, not for 1.
    auto convert = [&](int32_t* sw, Load_Set* set, int kind) {
      const int r = Calc_Surface_Design_Forces(rec, set, n_parts, kind);
      *sw = r < 0 ? 0 : r == 0 ? 1 : 2;
    };
    if (rec->crack_check) convert(&rec->crack_check, &rec->crack_loads, 1);
    if (rec->fatigue_check) convert(&rec->fatigue_check, &rec->fatigue_loads, 2);
    if (rec->stress_check) convert(&rec->stress_check, &rec->stress_loads, 1);
    if (rec->water_check && rec->water_mode == 1)
      convert(&rec->water_check, &rec->water_loads, 1);
    if (rec->fire_design) convert(&rec->fire_design, &rec->fire_loads, 1);
    return true;
  }

  // Minimum and maximum reinforcement, robustness loads, plain concrete.
  void Set_Reinforcement_Limits() {
    // Runs after Prepare_Surface_Layout, so the robustness loads appended here are not part of the
    // conversion of the main loads.
    rec->min_reinforcement_ratio = 0.0;
    if (rec->task == 0 && !plain_concrete_design) {
      if (!newer) {
        if (rec->min_reinforcement_form == 1) rec->min_reinforcement_ratio = rec->min_reinforcement;
      } else if (rec->min_reinforcement > 0.001) {
        bool add = false;
        if (type == 6) {
          rec->min_reinforcement = 3.1;
        } else if (type == 5) {
          rec->min_reinforcement = 2.1;
          add = true;
        } else {
          // The whole part selects the rule: 1.9 counts as 1 and adds the loads, 3.1 does not.
          const int whole = static_cast<int>(rec->min_reinforcement);
          add = whole == 1 || whole == 2;
        }
        const bool annex_rules = !ec2 || (ms.ec2 != nullptr && ms.ec2->variant != 0);
        if (add && annex_rules && !ms.onorm) {
          if (!Append_Robustness_Loads(rec, n_parts, n_layers)) {
            Say(protocol, " Speicherfehler\n");
            // When memory runs short the design goes on without minimum reinforcement: the value 0
            // also keeps the ratio below at 0.
            rec->min_reinforcement = 0.0;
          }
        }
        if (rec->min_reinforcement > 0.001) rec->min_reinforcement_ratio = 1.0;
      }
    } else if (rec->task == 0) {
      if (!newer || ms.onorm) {
        error = 1;
        Say(protocol, " alte Norm: unbewehrter Beton nicht möglich !\n");
      } else {
        Plain_Concrete_Safety(rec, ec2);
      }
    }
    if (rec->task != 0 && rec->task != 4) {
      rec->reserved_ints[0] = 0;
      if (rec->task == 1 && plain_concrete_design) {
        if (!newer || ms.onorm) {
          error = 1;
          Say(protocol, " alte Norm: unbewehrter Beton nicht möglich !\n");
        } else {
          Plain_Concrete_Safety(rec, ec2);
        }
      }
    }
    if (rec->task == 0 || rec->task == 4) {
      double v = rec->max_reinforcement;
      if (rec->max_reinforcement_in_percent == 0) {
        // an area needs a concrete area to become a ratio
        if (rec->concrete_area < 1e-6) {
          Say(protocol, kInputError);
          error = 1;
          // The stand-by value avoids the division by zero; the error set here ends the run later.
          v = 100.0;
        } else {
          // From cm² to percent of the concrete area: 40 cm² on 0.15 m² gives 40 * 0.0001 / 0.15 *
          // 100 = 2.67.
          v = v * 0.0001 / rec->concrete_area * 100.0;
        }
      }
      rec->max_reinforcement_ratio = std::min(v, 100.0);
      // The maximum wins, so the range from minimum to maximum is never reversed.
      if (rec->min_reinforcement_ratio > rec->max_reinforcement_ratio)
        rec->min_reinforcement_ratio = rec->max_reinforcement_ratio;
      if (!newer) {
        rec->fire_design = 0;
        rec->water_check = 0;
        rec->fire_check = 0;
      }
    }
  }

  void Check_Options() {
    if (rec->task == 0 || rec->task == 4)
      rcdesign_detail::Validate_Check_Options(rec, protocol, n_parts, n_layers, &error);
  }

  // The given reinforcement in cm² and m² per layer, and the given stirrups.
  void Take_Given_Reinforcement() {
    // Swaps upper and lower within each pair: target 0 reads given_as[1], target 1 reads
    // given_as[0], and likewise for 2 and 3. The bar size is taken with the same source index.
    static const int kOrder[4] = {1, 0, 3, 2};
    if (rec->given_as_mode >= 0 && rec->given_as_mode <= 2) {
      for (int j = 0; j < 4; ++j) {
        const int k = kOrder[j];
        const double v = rec->given_as[k];
        // Mode 0 gives cm², mode 1 percent of the concrete area, mode 2 a number of bars. 1
        // percent of 0.15 m² is 1 * 0.15 * 100 = 15 cm²; 5 bars of size index 8 (20 mm) are 5 *
        // 0.01 * 314.1593 = 15.71 cm².
        if (rec->given_as_mode == 0)
          given_as_cm2[j] = v;
        else if (rec->given_as_mode == 1)
          given_as_cm2[j] = v * rec->concrete_area * 100.0;
        else
          given_as_cm2[j] = v * 0.01 * Bar_Area(rec->given_bar_size[k]);
      }
    }
    if (rec->given_asw_mode == 0) {
      rec->given_asw_value = rec->given_asw;
    } else if (rec->given_asw_mode == 1) {
      // In mode 1 given_asw is the spacing of two-legged stirrups: 10 mm bars at 15 give 2 * 78.54
      // / 15 = 10.47. A spacing near zero counts as no stirrups.
      rec->given_asw_value =
          rec->given_asw >= 0.001 ? 2.0 * Bar_Area(rec->stirrup_bar_size) / rec->given_asw : 0.0;
    }
    // Task 0 does not take over the given layers; it works with the given_as_m2 already in the
    // record, which Last_Checks tests.
    if (rec->task != 0) {
      rec->given_as_m2[0] = given_as_cm2[0] * 0.0001;
      rec->given_as_m2[1] = given_as_cm2[1] * 0.0001;
      if (n_layers != 2) rec->given_as_m2[2] = given_as_cm2[2] * 0.0001;
      if (n_layers == 4) rec->given_as_m2[3] = given_as_cm2[3] * 0.0001;
      if (surface) {
        // For surfaces an empty first layer takes the area of the second layer on the same face.
        if (rec->given_as_m2[0] < 1.1920929e-7) rec->given_as_m2[0] = rec->given_as_m2[2];
        if (rec->given_as_m2[1] < 1.1920929e-7) rec->given_as_m2[1] = rec->given_as_m2[3];
      }
    }
    // An axis distance of zero means that the layer does not exist, so its area is removed. This
    // must come after the areas are set and applies to every task, including task 0.
    if (rec->upper_axis_distance < 0.001) rec->given_as_m2[1] = 0.0;
    if (rec->lower_axis_distance < 0.001) rec->given_as_m2[0] = 0.0;
    if (rec->upper_axis_distance_2 < 0.001) rec->given_as_m2[3] = 0.0;
    if (rec->lower_axis_distance_2 < 0.001) rec->given_as_m2[2] = 0.0;
  }

  // The last checks by task; every load needs its result record.  False
  // when the design ends with an error.
  bool Last_Checks() {
    // Tested this late because the robustness loads may have raised n_bar and replaced the
    // results.
    if (rec->loads.n_bar > 0 &&
        (rec->results == nullptr || rec->results_capacity < rec->loads.n_bar)) {
      Say(protocol, kInputError);
      return false;
    }
    if (rec->task == 0) {
      // With an error already noted the message is skipped here, since Set_Reinforcement_Limits
      // may have written the same text for the same zero area.
      if (rec->concrete_area < 1e-6 && !error) {
        Say(protocol, kInputError);
        return false;
      }
      if (rec->given_as_m2[0] < 1.1920929e-7 && rec->given_as_m2[1] < 1.1920929e-7) {
        Say(protocol, kInputError);
        return false;
      }
      if (error) return false;
    } else if (rec->task == 3) {
      if (!Task3_Strains(rec, n_layers)) {
        Say(protocol, kInputError);
        error = 1;
      }
      if (error) return false;
    } else if (error) {
      return false;
    }
    return true;
  }

  // The standard section and the calculation, with the protocol's line for
  // a failure.
  int Calculate() {
    const char* kSectionError = " Fehler beim Querschnitterstellen !\n";
    const char* kAbort = " !!! Programmabbruch !!!\n";
    // Init_Section_Record sets every byte of the record.
    Concrete_Section_Record section_record;
    Concrete_Section_Record* section = &section_record;
    Init_Section_Record(section);
    // Surfaces are calculated on shape 0 instead of their own type number. A return of 0 means
    // that the section could not be built.
    if (Build_Standard_Section(section, surface ? 0 : type, rec->height, rec->web_width,
                               rec->top_thickness, rec->top_width, rec->bottom_thickness,
                               rec->bottom_width, rec->upper_axis_distance,
                               rec->lower_axis_distance, -1.0, &ms) == 0) {
      Say(protocol, kSectionError);
      Say(protocol, kAbort);
      return 1;
    }
    const int code = Calc_Section_Design(rec, 0, &section, n_parts, n_layers);

    switch (code) {
      case 1:
        // Code 1 has two causes: a calculation stage that is not available is named in the
        // protocol, anything else gets the general message.
        if (const char* stage = Missing_Section_Design_Stage()) {
          char text[160];
          std::snprintf(text, sizeof(text), " %s: %s !\n", stage, "nicht verfügbar"_cp);
          Say(protocol, text);
        } else {
          Say(protocol, " Allgemeiner Fehler !\n");
        }
        Say(protocol, kAbort);
        return 1;
      case 2:
        Say(protocol, kSectionError);
        Say(protocol, kAbort);
        return 1;
      case 3:
        Say(protocol, " Fehler beim Sicherheitsnachweis !\n");
        Say(protocol, kAbort);
        return 1;
      case 4:
        Say(protocol, " Fehler beim Dehnungszustand !\n");
        Say(protocol, kAbort);
        return 1;
      case 5:
        Say(protocol, " Fehler bei der Berechnung der Spannungsresultierenden !\n");
        Say(protocol, kAbort);
        return 1;
      case 6:
        Say(protocol, " Fehler bei der Bemessung !\n");
        Say(protocol, kAbort);
        return 1;
      case 10:
        Say(protocol, " Programmabbruch durch den Anwender !\n");
        // A stop by the user returns -1, so the caller can tell it from an error, which returns 1.
        return -1;
      default:
        return 0;
    }
  }
};

}  // namespace

// Returns 0 on success, 1 on an error and -1 when the user stops the calculation. The steps build
// on each other through the record and the run's error flag, so their order is fixed: the
// plain-concrete choice must precede the reinforcement limits, and these must precede the check of
// the result capacity.
int Run_Section_Design(Section_Design_Record* rec, std::FILE* protocol) {
  Driver_Run run(rec, protocol);
  if (!run.Inputs_Present()) {
    Say(protocol, run.kInputError);
    return 1;
  }
  run.Reset_Results();
  run.Drop_Excluded_Checks();
  run.Derive_Material_Values();
  run.Select_Plain_Concrete();
  run.Check_Circles_And_Confinement();
  // From here on a failure leaves through Error_Exit, which takes empty trailing loads off the set
  // again.
  if (!run.Prepare_Surface_Layout()) return Error_Exit(rec);
  run.Set_Reinforcement_Limits();
  run.Check_Options();
  run.Take_Given_Reinforcement();
  if (!run.Last_Checks()) return Error_Exit(rec);
  return run.Calculate();
}

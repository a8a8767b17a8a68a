// Stair geometry functions, the input-variant conversion and the geometry
// derivation with the dimension checks.
#include "stairs/model/stair_geometry.hpp"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "stairs/model/grade_values.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

// Largest slope in radians, and the slope of a flight without a tread.
constexpr double kHalfPi = 1.5707963267948966;

// A failed check: the screen box, the error flag and the list line.
struct Check_State {
  Stairs_Record* record;
  FILE* errors;
  bool failed = false;

  // Marks the failure for the return value and in the record. The list line is written only when
  // there is both a file and a text; a null text lets the caller write its own line.
  void Fail(const char* list_line) {
    failed = true;
    record->geometry_error = 1;
    if (errors && list_line) std::fputs(list_line, errors);
  }
};

}  // namespace

// Slope angle in radians from riser s and tread a, held between 0 and a right angle. A tread of
// 0.001 or less counts as vertical, which also avoids the division. With s = 18 and a = 24 the
// tangent is 0.75 and the cosine 0.8.
double Calc_Flight_Slope(double s, double a) {
  if (a <= 0.001) return kHalfPi;
  double alpha = std::atan(s / a);
  if (alpha < 0) alpha = 0;
  if (alpha > kHalfPi) alpha = kHalfPi;
  return alpha;
}

// Height the slope gains over the plan length x, by similar triangles: s = 18, a = 24 and x = 4
// give 3. Without a tread the answer is 0 instead of a division by zero.
double Calc_Rise_Over_Length(double s, double a, double x) {
  if (a <= 0.001) return 0;
  return s * x / a;
}

// Same formula as Calc_Rise_Over_Length; the derivation uses it for the rise over the compensating
// step at the head.
double Calc_Rise_Over_Length_2(double s, double a, double x) {
  if (a <= 0.001) return 0;
  return s * x / a;
}

// What the flight length L leaves after the foot offset a1 and n - 1 full treads: L = 248, a1 = 4,
// n = 10 and a = 24 leave 28. The derivation stores this as the head step offset. It turns
// negative when the steps do not fit, which Check_Stairwell reports.
double Calc_Upper_Landing_Length(int n, double a, double a1, double L) {
  return L - a1 - (n - 1) * a;
}

double Calc_Compensating_Step_Width(int n, double a, double a1, double L) {
  return Calc_Upper_Landing_Length(n, a, a1, L);
}

// Takes the n - 1 full risers and the rise over the plan length x from one flight's share of the
// total rise. H = 300, m = 2, n = 8, s = 18, a = 24 and x = 20 give 150 - 126 - 15 = 9. Without a
// tread the last deduction is left out; without a flight the result is 0.
double Calc_Remaining_Rise(int m, int n, double s, double a, double x, double H) {
  if (m < 1) return 0;
  double r = H / m - (n - 1) * s;
  if (a > 0.001) r -= x * s / a;
  return r;
}

// The slab thickness t measured vertically is t / cos(slope); adding the rise x and taking off the
// landing thickness d leaves the compensating layer. With t = 16, s = 18, a = 24, x = 4 and d = 18
// this is 20 + 4 - 18 = 6. A negative result means the landing is too thick for the layer.
double Calc_Vertical_Thickness(double t, double s, double a, double x, double d) {
  if (a <= 0.001) return 0;
  return t / std::cos(Calc_Flight_Slope(s, a)) + (x - d);
}

// Landing codes at the two ends of a flight type: 0 lower, 1 upper, 2 intermediate. A single
// flight runs from lower to upper whatever type is passed, and so does an unknown type. Either
// output pointer may be null.
void Get_Part_Landing_Types(int type, int flight_count, int* foot_type, int* head_type) {
  int f = 0, h = 1;
  if (flight_count != 1) {
    switch (type) {
      case 0: f = 0, h = 2; break;
      case 1: f = 2, h = 1; break;
      case 2:
      case 3: f = 2, h = 2; break;
      default: break;
    }
  }
  if (foot_type) *foot_type = f;
  if (head_type) *head_type = h;
}

// Type of a flight numbered from 1: 0 first, 1 last, 2 and 3 middle, -1 outside the staircase. Six
// flights give 0, 2, 3, 2, 3, 1. The first flight is tested before the last, so a single flight is
// type 0.
int Flight_Type_Of(int flight, int flight_count) {
  if (flight < 1 || flight > flight_count) return -1;
  if (flight == 1) return 0;
  if (flight == flight_count) return 1;
  // From four flights on the middle flights run two ways: as the second
  // (the even ones) and as the third (the odd ones).
  return flight_count >= 4 && flight % 2 != 0 ? 3 : 2;
}

// Up to three flights each have a type of their own; type 3 appears only from the fourth flight
// on, and more flights add no further types.
int Flight_Types_In_Use(int flight_count) {
  if (flight_count < 1) return 0;
  return flight_count <= 3 ? flight_count : kFlightTypesMax;
}

// Text that tells which flights a type stands for, empty where the type number already says it.
// With six flights type 2 gives " = Lauf 2 und 4" and type 1 gives " = Lauf 6"; type 0 gives
// nothing, because it is flight 1.
std::string Flight_Type_Places(int type, int flight_count) {
  if (flight_count <= 1 || type < 0 || type >= Flight_Types_In_Use(flight_count)) return "";
  std::vector<int> flights;
  for (int f = 1; f <= flight_count; ++f)
    if (Flight_Type_Of(f, flight_count) == type) flights.push_back(f);
  // Type 1 of two flights is flight 2, its number plus one, and needs no text; of three flights it
  // is flight 3 and does.
  if (flights.empty() || (flights.size() == 1 && flights[0] == type + 1)) return "";
  std::string places = " = Lauf " + std::to_string(flights[0]);
  const bool run = flights.back() - flights.front() + 1 == static_cast<int>(flights.size());
  if (flights.size() > 2 && run) return places + " bis " + std::to_string(flights.back());
  for (std::size_t i = 1; i < flights.size(); ++i)
    places += (i + 1 == flights.size() ? " und " : ", ") + std::to_string(flights[i]);
  return places;
}

// Landing 0 is the lower one on the left, and landing j ends flight j. The sides alternate: with
// four flights, landings 1 and 3 lie right, 0, 2 and 4 left.
bool Stairs_Landing_On_Right(int landing) { return landing % 2 != 0; }

// The record keeps one length per side of the stairwell, not per landing. After an even number of
// flights the topmost landing therefore takes lower_landing_length, although its thickness and
// support are still those of the upper landing.
double Stairs_Landing_Length(const Stairs_Record* r, int landing) {
  if (!r) return 0.0;
  return Stairs_Landing_On_Right(landing) ? r->upper_landing_length : r->lower_landing_length;
}

// The step-on length follows the side in the same way: the foot value on the left, the head value
// on the right.
double Stairs_Step_On_Length(const Stairs_Record* r, int landing) {
  if (!r) return 0.0;
  return Stairs_Landing_On_Right(landing) ? r->head_step_on_length : r->foot_step_on_length;
}

// Collects the values of both ends of a flight type, lengths and thicknesses converted from
// centimetres to metres, connection and support codes unchanged. Each output pointer may be null.
// Without a record the outputs keep their old values, so the caller must have set them.
void Get_Part_Dimensions(int type, const Stairs_Record* r, double* foot_thickness,
                         double* head_thickness, double* foot_landing_length,
                         double* head_landing_length, double* foot_step_on_length,
                         double* head_step_on_length, int* foot_connection,
                         int* head_connection, int* foot_support, int* head_support,
                         double* slab_thickness, double* flight_length, double* total_rise) {
  if (!r) return;
  const int m = r->flight_count;
  double ft, ht;
  int fc, hc, fsup, hsup;
  // The flight the type stands for (1-based): the first, the last, the
  // second for the middle flights that run as it does and the third for
  // those that run the other way round. Flight j starts on landing j - 1
  // and ends on landing j.
  int flight = 1;
  // A single flight, an unknown type, or type 3 with fewer than four flights is treated as flight
  // 1 between the lower and the upper landing.
  if (m == 1 || type < 0 || type >= kFlightTypesMax || (type == 3 && m < 4)) {
    ft = r->lower_landing_thickness, ht = r->upper_landing_thickness;
    fc = r->foot_connection, hc = r->head_connection;
    fsup = r->lower_landing_support, hsup = r->upper_landing_support;
  } else if (type == 0) {
    ft = r->lower_landing_thickness, ht = r->intermediate_landing_thickness;
    fc = r->foot_connection, hc = r->intermediate_connection;
    fsup = r->lower_landing_support, hsup = r->intermediate_landing_support;
  } else if (type == 1) {
    // The number of the last flight decides the sides below: with m = 2 it starts on landing 1 on
    // the right and ends on landing 2 on the left, with m = 3 the other way round.
    flight = m;
    ft = r->intermediate_landing_thickness, ht = r->upper_landing_thickness;
    fc = r->intermediate_connection, hc = r->head_connection;
    fsup = r->intermediate_landing_support, hsup = r->upper_landing_support;
  } else {
    // Flights 2 and 3 share the intermediate landing's values and differ only in their sides:
    // flight 2 runs from right to left, flight 3 from left to right.
    flight = type == 3 ? 3 : 2;
    ft = r->intermediate_landing_thickness, ht = r->intermediate_landing_thickness;
    fc = r->intermediate_connection, hc = r->intermediate_connection;
    fsup = r->intermediate_landing_support, hsup = r->intermediate_landing_support;
  }
  // Lengths by the side of the stairwell on which each end lies.
  const double fl = Stairs_Landing_Length(r, flight - 1), hl = Stairs_Landing_Length(r, flight);
  const double fs = Stairs_Step_On_Length(r, flight - 1), hs = Stairs_Step_On_Length(r, flight);
  if (foot_thickness) *foot_thickness = ft * 0.01;
  if (head_thickness) *head_thickness = ht * 0.01;
  if (foot_landing_length) *foot_landing_length = fl * 0.01;
  if (head_landing_length) *head_landing_length = hl * 0.01;
  if (foot_step_on_length) *foot_step_on_length = fs * 0.01;
  if (head_step_on_length) *head_step_on_length = hs * 0.01;
  if (foot_connection) *foot_connection = fc;
  if (head_connection) *head_connection = hc;
  if (foot_support) *foot_support = fsup;
  if (head_support) *head_support = hsup;
  if (slab_thickness) *slab_thickness = r->slab_thickness * 0.01;
  if (flight_length) *flight_length = r->flight_length * 0.01;
  if (total_rise) *total_rise = r->total_rise * 0.01;
}

// Converts between two ways of giving the flight ends. Variant 1 computes the variant2 values from
// the step-on lengths and offsets; variant 2 computes those and the flight length from the
// variant2 values. Another variant changes nothing. The references are input or output depending
// on the variant, so the caller must pass the valid set for it.
void Convert_Input_Variant(int variant, double t, double a, double s, int n,
                           double& foot_step_on_length, double& foot_step_offset,
                           double& head_step_on_length, double& head_offset,
                           double& variant2_foot_height, double& variant2_foot_length,
                           double& variant2_head_height, double& variant2_head_length,
                           double& flight_length) {
  const double alpha = Calc_Flight_Slope(s, a);
  const double tan_a = std::tan(alpha);
  // Slab thickness measured vertically: t = 16 at a cosine of 0.8 gives 20.
  const double t_v = t / std::cos(alpha);
  if (variant == 1) {
    // With the tangent 0.75 and t_v = 20, a foot offset of 4 lengthens the foot by 4 and gives the
    // height 4 * 0.75 + 20 = 23.
    variant2_foot_length = foot_step_on_length + foot_step_offset;
    variant2_foot_height = foot_step_offset * tan_a + t_v;
    // At the head only the part of the offset beyond one full tread counts: 28 - 24 = 4 adds 4 to
    // the length and lowers the height to 20 - 3 = 17.
    const double d = head_offset - a;
    variant2_head_length = head_step_on_length + d;
    variant2_head_height = t_v - tan_a * d;
  } else if (variant == 2) {
    // A flat flight has no defined offsets: keep them rather than divide by 0.
    if (std::fabs(tan_a) < 1e-12) return;
    // Inverse of variant 1 at the foot: (23 - 20) / 0.75 gives the offset 4 again, which is taken
    // back off the length.
    const double x = (variant2_foot_height - t_v) / tan_a;
    foot_step_on_length = variant2_foot_length - x;
    foot_step_offset = x;
    // Inverse at the head: (20 - 17) / 0.75 = 4, and one tread more restores the offset 28.
    const double y = (t_v - variant2_head_height) / tan_a;
    head_step_on_length = variant2_head_length - y;
    head_offset = y + a;
    // Both offsets and n - 1 treads make up the flight length, 28 + 216 + 4 = 248 for n = 10.
    // Calc_Upper_Landing_Length gives the head offset back from it, so the two formulas must
    // change together.
    flight_length = head_offset + a * (n - 1) + foot_step_offset;
  }
}

namespace {

// The work values of the checks: the rise at the foot, the plan width of
// the compensating step at the head, the rise over it and what the full
// steps leave of a flight's rise.
struct Derived_Rises {
  double r_f, o_h, r_h, r_m;
};

}  // namespace

// Without a record or options nothing changes. The two factors are copied after the call, so the
// staircase record holds what the options contain afterwards.
void Follow_Stairs_Stress_Limits(Stairs_Record* r) {
  if (!r || !r->bar_options) return;
  Bar_Options_Record* o = r->bar_options;
  Bar_Options_Follow_Stress_Limits(o, BAR_LIST_BUILDINGS);
  r->concrete_stress_limit_factor = o->Din_Stress_Factor_Concrete;
  r->steel_stress_limit_factor = o->Din_Stress_Factor_Steel;
}

namespace {

// The values a staircase always has, and the admissible stresses that are
// given as factors of the current materials.
void Fix_Staircase_Values(Stairs_Record* r) {
  // May be null; the record's own fields are set all the same. These assignments run at each
  // derivation and overwrite whatever the fields held before.
  Bar_Options_Record* options = r->bar_options;
  // Values a staircase always has.
  r->plate_analysis_param = 20;
  if (options) {
    options->Din_Fatigue_Check = 0;
    options->Ec2_Fatigue_Check = 0;
    options->Member_Kind = 3;
    // Both sets of options get the staircase's own deflection switch, so the record's value wins
    // over one set in the options.
    options->Din_Deflection_Check = r->deflection_check;
    options->Ec2_Deflection_Check = r->deflection_check;
  }
  r->print_reserved_752 = 0;
  r->print_selection_index = -1;
  r->derived_minus_one = -1;
  r->check_results_copy = r->print_check_results;

  // Admissible stresses given as factors follow the current materials.
  Follow_Stairs_Stress_Limits(r);
}

// Step-on widths, the compensating step and the flight width against the
// stairwell.
void Check_Stairwell(Stairs_Record* r, const Derived_Rises& d, Check_State& check) {
  const double s = r->riser, a = r->tread, a1 = r->foot_step_offset;
  const int m = r->flight_count;
  // r_m already has the rise over o_h taken off, so r_h + r_m is what remains above the n - 1 full
  // risers. For a rise per flight of 190, nine risers of 17 leave 37, more than 2 * 17 = 34, and
  // the notice below appears without failing the check.
  const double r_h = d.r_h, r_m = d.r_m, o_h = d.o_h;
  // Widths of the step-on zones.
  if (r->variant2_foot_length < -0.01) {
    // The width read here is a variant2 value, so it must be up to date before the derivation
    // runs. Throughout these checks 0.01 cm is the tolerance for rounding.
    PrintMessage("Abmessungen Treppenhaus überprüfen:\nBreite des Antritts zu gering\n"
                 "dll = %.1lf cm < 0"_cp, r->variant2_foot_length);
    check.Fail(" Abmessungen Treppenhaus überprüfen: Breite des Antritts zu gering.\n"_cp);
  } else if (r->variant2_foot_length + a1 < -0.01) {
    PrintMessage("Abmessungen Treppenhaus überprüfen:\nBreite des Antritts zu gering\n"
                 "dll = %.1lf cm < %.1lf cm"_cp, r->variant2_foot_length, std::fabs(a1));
    check.Fail(" Abmessungen Treppenhaus überprüfen: Breite des Antritts zu gering.\n"_cp);
  }
  if (r->variant2_head_length < -0.01) {
    PrintMessage("Abmessungen Treppenhaus überprüfen:\nBreite des Abtritts zu gering\n"
                 "dlr = %.1lf cm < 0"_cp, r->variant2_head_length);
    check.Fail(" Abmessungen Treppenhaus überprüfen: Breite des Abtritts zu gering.\n"_cp);
  } else if (r->variant2_head_length + (a - o_h) < -0.01) {
    // Taking off what the compensating step has beyond one tread leaves the step-on length at the
    // head. A width of 10 with o_h = 40 and a tread of 28 leaves 10 - 12 = -2 and fails; the
    // message shows the 12.
    PrintMessage("Abmessungen Treppenhaus überprüfen:\nBreite des Abtritts zu gering\n"
                 "dlr = %.1lf cm < %.1lf cm"_cp, r->variant2_head_length, std::fabs(a - o_h));
    check.Fail(" Abmessungen Treppenhaus überprüfen: Breite des Abtritts zu gering.\n"_cp);
  }
  // A compensating step higher than two risers: a notice only.
  if (2 * s + 0.01 < r_h + r_m)
    PrintMessage("%s", "Hinweis: Abmessungen Treppenhaus überprüfen:\n"
                       "Höhe der Ausgleichsstufe größer als die doppelte Stufenhöhe"_cp);
  // The compensating step.
  if (r_h < 0.01 || o_h < 0.01) {
    // Too many steps use up the flight length: L = 270, a1 = 0, a = 28 and n = 11 leave -10 for
    // the last step. A missing riser or tread also ends here, because r_h is then 0.
    PrintMessage("%s", "Abmessungen Treppenhaus überprüfen:\nBreite der Ausgleichsstufe zu "
                       "gering, Anzahl der Stufen anpassen."_cp);
    check.Fail(" Abmessungen Treppenhaus überprüfen: Breite der Ausgleichsstufe zu gering, "
               "Anzahl Stufen anpassen.\n"_cp);
  }
  // Flight width against the stairwell.
  if (m == 1 && r->stairwell_width + 0.01 < r->flight_width) {
    PrintMessage("%s", "Abmessungen Treppenhaus überprüfen:\nTreppenlaufbreite > Podestbreite"_cp);
    check.Fail(" Abmessungen Treppenhaus überprüfen: Treppenlaufbreite > Treppenhausbreite.\n"_cp);
  } else if (m > 1 && 0.5 * r->stairwell_width + 0.01 < r->flight_width) {
    // From two flights on, two lie side by side, so each may take half the stairwell: a width of
    // 240 allows flights of 120.
    PrintMessage("%s", "Abmessungen Treppenhaus überprüfen:\n"
                       "Treppenlaufbreite > halbe Treppenhausbreite"_cp);
    check.Fail(" Abmessungen Treppenhaus überprüfen: Treppenlaufbreite > halbe "
               "Treppenhausbreite.\n"_cp);
  }
}

// One-sided landings make the whole staircase one-way: asks to make every
// landing so, else bears them on two sides.
void Make_One_Way_If_One_Sided(Stairs_Record* r) {
  const int m = r->flight_count;
  const double t = r->slab_thickness;
  // Support code 2 is one-sided, 1 two-sided. The intermediate value counts only with more than
  // one flight, so a leftover value in a single-flight staircase has no effect.
  const bool any_one_sided = r->lower_landing_support == 2 || r->upper_landing_support == 2 ||
                             (m > 1 && r->intermediate_landing_support == 2);
  if (any_one_sided) {
    const bool all_one_sided = r->lower_landing_support == 2 && r->upper_landing_support == 2 &&
                               (m <= 1 || r->intermediate_landing_support == 2);
    // Stays true when all landings are one-sided already; only a refusal of the question clears
    // it.
    bool one_way = true;
    // Counts the message lines about changes made, so that the box at the end appears only if
    // something was changed.
    int lines = 0;
    Init_Message();
    if (!all_one_sided) {
      Fill_Message("Die einseitige Lagerung einer Podestplatte bewirkt,");
      Fill_Message("dass das ganze Treppensystem einachsig gerechnet wird.");
      Fill_Message("Dazu müssen alle Podestplatten einseitig gelagert,"_cp);
      Fill_Message("die Podestdicken gleich der Treppenlaufdicke sowie");
      Fill_Message("Treppenlauf und Podest biegesteif miteinander verbunden sein.");
      Fill_Message("Möchten Sie diese Änderungen vom Programm durchführen lassen?"_cp);
      if (Answer_is_Yes(0)) {
        Init_Message();
        Fill_Message("Die Lagerung aller Podestplatten wird auf 'einseitig' gesetzt.");
        ++lines;
        r->lower_landing_support = r->upper_landing_support = 2;
        if (m > 1) r->intermediate_landing_support = 2;
      } else {
        // On refusal all landings become two-sided, including those that were one-sided, so no
        // mixed state remains. Thicknesses and connections are then left as they are.
        Init_Message();
        Fill_Message("Die Podestplatten werden ggf. 'zweiseitig' gelagert.");
        r->lower_landing_support = r->upper_landing_support = 1;
        if (m > 1) r->intermediate_landing_support = 1;
        Draw_Message();
        one_way = false;
      }
    }
    if (one_way) {
      // One-way calculation needs landings as thick as the flight slab. The lower and upper
      // thickness are adjusted only where that landing has a length.
      bool thick = false;
      if (r->lower_landing_length > 0.001 && std::fabs(r->lower_landing_thickness - t) > 0.001)
        r->lower_landing_thickness = t, thick = true;
      // The upper landing lies on the left after an even number of flights.
      if (Stairs_Landing_Length(r, m) > 0.001 &&
          std::fabs(r->upper_landing_thickness - t) > 0.001)
        r->upper_landing_thickness = t, thick = true;
      if (m > 1 && std::fabs(r->intermediate_landing_thickness - t) > 0.001)
        r->intermediate_landing_thickness = t, thick = true;
      if (thick) {
        Fill_Message("Einachsige Berechnung: Die Podestdicken werden gleich der "
                     "Treppenlaufdicke gesetzt.");
        ++lines;
      }
      // Connection code 1 is rigid. Setting it also switches off the console checks that follow,
      // because those apply to code 2.
      if (r->foot_connection != 1 || r->head_connection != 1 ||
          (m > 1 && r->intermediate_connection != 1)) {
        Fill_Message("Einachsige Berechnung: Treppenlauf und Podest werden biegesteif "
                     "miteinander verbunden.");
        ++lines;
        r->foot_connection = r->head_connection = 1;
        if (m > 1) r->intermediate_connection = 1;
      }
      if (lines > 0) Draw_Message();
    }
  }
}

// The compensating layers at rigid connections must not be negative.
void Check_Compensating_Layers(Stairs_Record* r, const Derived_Rises& d, Check_State& check,
                               FILE* errors) {
  const double s = r->riser, a = r->tread, t = r->slab_thickness;
  const double r_f = d.r_f, r_m = d.r_m;
  const int m = r->flight_count;
  // The foot layer uses the rise at the foot, the other two the remaining rise at the head. With t
  // = 16, s = 18, a = 24, r_m = 2 and a landing of 25, the layer is 20 + 2 - 25 = -3. Without a
  // tread the values are 0 and none fails.
  const double t_f = Calc_Vertical_Thickness(t, s, a, r_f, r->lower_landing_thickness);
  const double t_o = Calc_Vertical_Thickness(t, s, a, r_m, r->upper_landing_thickness);
  const double t_z = Calc_Vertical_Thickness(t, s, a, r_m, r->intermediate_landing_thickness);
  std::string where;
  // Gathers the affected places, separated by commas, so that one message covers them all.
  auto add = [&where](const char* word) {
    if (!where.empty()) where += ", ";
    where += word;
  };
  if (r->foot_connection == 1 && r->lower_landing_length > 0.001 && t_f < -0.01) add("unten");
  if (r->head_connection == 1 && Stairs_Landing_Length(r, m) > 0.001 && t_o < -0.01) add("oben");
  if (r->intermediate_connection == 1 && m > 1 && t_z < -0.01) add("zwischen");
  if (!where.empty()) {
    PrintMessage("Abmessungen Podestplatte(n) %s überprüfen:\n"
                 "Eingespannt: Dicke der Ausgleichsschicht negativ"_cp, where.c_str());
    // Passes no text, because the list line contains the places and has to be formatted below.
    check.Fail(nullptr);
    if (errors)
      std::fprintf(errors, " Abmessungen Podestplatte %s überprüfen: Eingespannt: Dicke der "
                           "Ausgleichsschicht negativ.\n"_cp, where.c_str());
  }
}

// Consoles. The foot lies on the left; the head of the last flight on the
// left for an even number of flights, on the right for an odd one. The
// intermediate landings alternate: the first lies on the right, from three
// flights on the second on the left.
void Check_Consoles(Stairs_Record* r, Check_State& check) {
  const int m = r->flight_count;
  const double l_l = r->foot_step_on_length, l_r = r->head_step_on_length;
  const double L_lo = r->lower_landing_length, L_up = r->upper_landing_length;
  const bool even = m % 2 == 0;
  // Connection code 2 is a console. Intermediate consoles exist only between flights.
  const bool intermediate = m > 1 && r->intermediate_connection == 2;
  // Per console: the flight slab must reach its bearing distance ak, a
  // landing present the distance lk - ak. Screen text, then list line.
  struct Console_Check {
    bool applies;
    double slab_length, landing_length, lk, ak;
    const char* slab_screen;
    const char* slab_line;
    const char* landing_screen;
    const char* landing_line;
  };
  // The two head rows exclude each other through even and odd flight counts and differ in the side
  // whose lengths they read. The intermediate console is checked on the right from two flights on
  // and also on the left from three.
  const Console_Check checks[] = {
      {r->foot_connection == 2, l_l, L_lo, r->lower_console_length,
       r->lower_console_bearing_distance,
       "Abmessungen Auflagerkonsole unten überprüfen:\n"
       "Treppenplattenlänge links < Konsolabstand ak1"_cp,
       " Abmessungen Auflagerkonsole unten überprüfen: Treppenplattenlänge < "
       "Konsolabstand ak.\n"_cp,
       "Abmessungen Auflagerkonsole unten überprüfen:\n"
       "Podestplattenlänge links < Konsolabstand lk1-ak1"_cp,
       " Abmessungen Auflagerkonsole unten überprüfen: Podestplattenlänge links < "
       "Konsolabstand lk-ak.\n"_cp},
      {r->head_connection == 2 && even, l_l, L_lo, r->upper_console_length,
       r->upper_console_bearing_distance,
       "Abmessungen Auflagerkonsole oben links überprüfen:\n"
       "Treppenplattenlänge links < Konsolabstand ak2"_cp,
       " Abmessungen Auflagerkonsole oben links überprüfen: Treppenplattenlänge < "
       "Konsolabstand ak.\n"_cp,
       "Abmessungen Auflagerkonsole oben links überprüfen:\n"
       "Podestplattenlänge links < Konsolabstand lk2-ak2"_cp,
       " Abmessungen Auflagerkonsole oben links überprüfen: Podestplattenlänge links "
       "< Konsolabstand lk-ak.\n"_cp},
      {r->head_connection == 2 && !even, l_r, L_up, r->upper_console_length,
       r->upper_console_bearing_distance,
       "Abmessungen Auflagerkonsole oben rechts überprüfen:\n"
       "Treppenplattenlänge rechts < Konsolabstand ak2"_cp,
       " Abmessungen Auflagerkonsole oben rechts überprüfen: Treppenplattenlänge < "
       "Konsolabstand ak.\n"_cp,
       "Abmessungen Auflagerkonsole oben rechts überprüfen:\n"
       "Podestplattenlänge rechts < Konsolabstand lk2-ak2"_cp,
       " Abmessungen Auflagerkonsole oben rechts überprüfen: Podestplattenlänge "
       "rechts < Konsolabstand lk-ak.\n"_cp},
      {intermediate, l_r, L_up, r->intermediate_console_length,
       r->intermediate_console_bearing_distance,
       "Abmessungen Zwischen-Auflagerkonsole überprüfen:\n"
       "Treppenplattenlänge rechts < Konsolabstand akz"_cp,
       " Abmessungen Zwischen-Auflagerkonsole überprüfen: Treppenplattenlänge rechts < "
       "Konsolabstand ak.\n"_cp,
       "Abmessungen Zwischen-Auflagerkonsole überprüfen:\n"
       "Podestplattenlänge rechts < Konsolabstand lkz-akz"_cp,
       " Abmessungen Zwischen-Auflagerkonsole überprüfen: Podestplattenlänge rechts "
       "< Konsolabstand lk-ak.\n"_cp},
      {intermediate && m > 2, l_l, L_lo, r->intermediate_console_length,
       r->intermediate_console_bearing_distance,
       "Abmessungen Zwischen-Auflagerkonsole überprüfen:\n"
       "Treppenplattenlänge links < Konsolabstand akz"_cp,
       " Abmessungen Zwischen-Auflagerkonsole überprüfen: Treppenplattenlänge links < "
       "Konsolabstand ak.\n"_cp,
       "Abmessungen Zwischen-Auflagerkonsole überprüfen:\n"
       "Podestplattenlänge links < Konsolabstand lkz-akz"_cp,
       " Abmessungen Zwischen-Auflagerkonsole überprüfen: Podestplattenlänge links "
       "< Konsolabstand lk-ak.\n"_cp},
  };
  auto fail = [&](const char* screen, const char* line) {
    // The text is passed as an argument and not as the format, so a percent sign in it would do no
    // harm.
    PrintMessage("%s", screen);
    check.Fail(line);
  };
  for (const Console_Check& c : checks) {
    if (!c.applies) continue;
    // With ak = 10 and lk = 25 the slab needs 10 and the landing 15, less the tolerance. A landing
    // of 0.001 or less counts as absent. Both tests run, so one console can report two failures.
    if (c.slab_length < c.ak - 0.01) fail(c.slab_screen, c.slab_line);
    if (c.landing_length > 0.001 && c.landing_length < c.lk - c.ak - 0.01)
      fail(c.landing_screen, c.landing_line);
  }
}

}  // namespace

// Fixes the constant values, derives the head offset and runs the dimension checks. Returns 0 if
// they pass or are suppressed, and error_value if one fails or there is no record. The checks can
// open message boxes and change supports, thicknesses and connections in the record.
int Derive_Stairs_Geometry(Stairs_Record* r, int error_value, FILE* errors) {
  if (!r) return error_value;
  Fix_Staircase_Values(r);

  const int n = r->steps_per_flight;
  const int m = r->flight_count;
  const double s = r->riser, a = r->tread;
  const double a1 = r->foot_step_offset, L = r->flight_length, H = r->total_rise;

  // Cleared before the checks, since Check_State::Fail only ever sets it; otherwise an old error
  // would stay after the input was corrected.
  r->geometry_error = 0;
  // Stored before the early return, so the head offset is current even when the checks are
  // suppressed.
  r->head_step_offset = Calc_Upper_Landing_Length(n, a, a1, L);
  if (r->suppress_data_check) return 0;

  Derived_Rises d;
  d.r_f = Calc_Rise_Over_Length(s, a, a1);
  d.o_h = Calc_Upper_Landing_Length(n, a, a1, L);
  d.r_h = Calc_Rise_Over_Length_2(s, a, d.o_h);
  d.r_m = Calc_Remaining_Rise(m, n, s, a, d.o_h, H);

  // The error list may be null; failures then go to the screen and the record alone.
  Check_State check{r, errors};
  Check_Stairwell(r, d, check);
  // Must come before the next two checks, which read the thicknesses and connections it may
  // change. The rises in d stay valid, because it leaves riser, tread, lengths and flight count
  // alone.
  Make_One_Way_If_One_Sided(r);
  Check_Compensating_Layers(r, d, check, errors);
  Check_Consoles(r, check);
  // A failure does not stop the later checks, so one run reports them all.
  return check.failed ? error_value : 0;
}

// The section hooks have empty bodies here, and the step hook answers 0 whatever its arguments
// are.
void Section_Hook_Begin(void*) {}
void Section_Hook_No_Loads() {}
int Section_Hook_Step(void*, int, int) { return 0; }
void Section_Hook_End(void*) {}

// The step-rules check on the editor's working values.
#include "stairs/model/step_rules.hpp"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_record.hpp"

Stairs_Form_Values Stairs_Form;
Typed_Value_Flags Stairs_Typed_Flags;

void Load_Step_Rules(const Stairs_Record& r, Step_Rule_Values* values) {
  Step_Rule_Values& c = *values;
  c.adjust_tread = r.adjust_tread;
  c.adjust_riser = r.adjust_riser;
  c.compatibility_rules = r.compatibility_rules;
  c.rule_2s_plus_a = r.rule_2s_plus_a;
  c.rule_a_minus_s = r.rule_a_minus_s;
  c.rule_a_plus_s = r.rule_a_plus_s;
  c.adjust_step_count = r.adjust_step_count;
  c.step_rules_on = r.step_rules_on;
  c.tread_min = r.tread_min;
  c.tread_max = r.tread_max;
  c.riser_min = r.riser_min;
  c.riser_max = r.riser_max;
  c.rule_2s_plus_a_value = r.rule_2s_plus_a_value;
  c.rule_a_minus_s_value = r.rule_a_minus_s_value;
  c.rule_a_plus_s_value = r.rule_a_plus_s_value;
  c.rule_tolerance = r.rule_tolerance;
}

namespace {

constexpr int kMaxSteps = 99;
constexpr double kDegrees = 57.29577951308232;

// One line of the current message box, printf-formatted and bounded.
void Line_(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  Fill_Message(line);
}

void Blank_() { Fill_Message(" "); }

// H / (m * n), 0 for m < 1 or n < 1.
double Riser_Of(double H, int m, int n) {
  return m < 1 || n < 1 ? 0 : H / (static_cast<double>(m) * n);
}
// L / n, 0 for n < 1.
double Tread_Of(double L, int n) { return n < 1 ? 0 : L / n; }

// The step count from the value just typed (flag of n still 1).
void Derive_Step_Count(Stairs_Form_Values& f, Typed_Value_Flags& t, double H, int m,
                        double s0, double a0) {
  int& n = f.steps_per_flight;
  bool derived = false;
  if (t.riser == 0 || t.storey_height == 0 || t.flight_count == 0) {
    n = s0 <= 0.001 || m < 1 ? 0 : Step_Count_Of(H / (m * s0));
    derived = true;
  } else if (t.tread == 0 || t.flight_length == 0) {
    n = a0 <= 0.001 ? 0 : Step_Count_Of(f.flight_length / a0);
    derived = true;
  }
  t.step_count = 0;
  if (!derived || n <= kMaxSteps) return;

  Init_Message();
  Line_("Stufenanzahl n = %d > %d", n, kMaxSteps);
  Blank_();
  Fill_Message("*** maximale Stufenanzahl erreicht ***");
  Blank_();
  n = kMaxSteps;
  Line_("Stufenanzahl wird angepasst (n = %d)", n);
  if (f.adjust_tread == 1 && t.tread == 1) {
    f.tread = Tread_Of(f.flight_length, n);
    t.tread = 0;
    Line_("neue Auftrittsbreite a = %.2f cm", f.tread);
  }
  if (f.adjust_riser == 1 && t.riser == 1) {
    f.riser = Riser_Of(H, m, n);
    t.riser = 0;
    Line_("neue Stufenhöhe s = %.2f cm"_cp, f.riser);
  }
  Draw_Message();
}

// A recomputed value held to [lo, hi] with its box. A largest value below
// the smallest (stored so by an input file) counts as the smallest, as the
// rules dialog corrects it.
void Clamp_(double& v, double lo, double hi, const char* small, const char* large,
            const char* min_text, const char* max_text, const char* new_text) {
  if (hi < lo) hi = lo;
  const bool below = v < lo;
  if (!below && !(v > hi)) return;
  Init_Message();
  Line_(below ? small : large, v, below ? lo : hi);
  Blank_();
  Fill_Message(below ? min_text : max_text);
  Blank_();
  v = below ? lo : hi;
  Line_(new_text, v);
  Draw_Message();
}

void Compatibility_(const Stairs_Form_Values& f, double H, int m) {
  const int n = f.steps_per_flight;
  const int ns = m < 1 || f.riser <= 0.001 ? 0 : Step_Count_Of(H / (m * f.riser));
  const int na = f.tread <= 0.001 ? 0 : Step_Count_Of(f.flight_length / f.tread);
  if (ns == n && na == n) return;
  Init_Message();
  Fill_Message("Überprüfung der Kompatibilität:"_cp);
  Blank_();
  if (ns != n)
    Line_("Stufenanzahl aus Stufenhöhe: n = %d %s %d"_cp, ns,
          Get_Compare_Sign(static_cast<float>(ns), static_cast<float>(n)), n);
  if (na != n)
    Line_("Stufenanzahl aus Stufenbreite: n = %d %s %d", na,
          Get_Compare_Sign(static_cast<float>(na), static_cast<float>(n)), n);
  Blank_();
  Fill_Message("Bitte kontrollieren Sie die Treppengeometrie !");
  Draw_Message();
}

const char* Rule_Sign(double value, double target, double tolerance) {
  // 0xF7 is the screen font's approximately-equal sign.
  if (std::fabs(value - target) < tolerance) return "\xF7";
  return Get_Compare_Sign(static_cast<float>(value), static_cast<float>(target));
}

void Walking_Rules(const Stairs_Form_Values& f) {
  if (f.compatibility_rules != 1) return;
  if (f.rule_2s_plus_a != 1 && f.rule_a_minus_s != 1 && f.rule_a_plus_s != 1) return;
  const double s = f.riser, a = f.tread, tol = f.rule_tolerance;
  Init_Message();
  Line_("Stufenhöhe  s = %.2lf cm   Auftrittsbreite a = %.2lf cm"_cp, s, a);
  Fill_Message("");
  if (f.rule_2s_plus_a == 1)
    Line_("Schrittmaßregel:  2 s + a = %.2lf cm   %s   %.2lf cm"_cp, 2 * s + a,
          Rule_Sign(2 * s + a, f.rule_2s_plus_a_value, tol), f.rule_2s_plus_a_value);
  if (f.rule_a_minus_s == 1)
    Line_("bequeme Begehbarkeit:  a - s = %.2lf cm   %s   %.2lf cm", a - s,
          Rule_Sign(a - s, f.rule_a_minus_s_value, tol), f.rule_a_minus_s_value);
  if (f.rule_a_plus_s == 1)
    Line_("sichere Begehbarkeit:  a + s = %.2lf cm   %s   %.2lf cm", a + s,
          Rule_Sign(a + s, f.rule_a_plus_s_value, tol), f.rule_a_plus_s_value);
  Draw_Message();
}

void Minimum_Dimensions(Stairs_Form_Values& f, int mode) {
  if (f.step_rules_on != 1) return;
  const bool show = mode != 0;
  bool any = false;
  if (show) Init_Message();
  auto violation = [&](const char* text) {
    any = true;
    if (show) Fill_Message(text);
  };
  if (f.flight_count < 1) {
    violation("*** Anzahl Treppenläufe < 1 ***"_cp);
    f.flight_count = 1;
  }
  if (f.steps_per_flight < 3) {
    violation("*** Anzahl Stufen pro Treppenlauf < 3 ***");
    f.steps_per_flight = 3;
  }
  if (f.tread < 5) {
    violation("*** Auftrittsbreite < 5 cm ***");
    f.tread = 5;
  }
  if (f.riser < 3) {
    violation("*** Stufenhöhe < 3 cm ***"_cp);
    f.riser = 3;
  }
  if (show && any) Draw_Message();
}

}  // namespace

int Step_Count_Of(double x) {
  double t = std::trunc(x - 0.01);
  // Keep absurd quotients inside int; the callers cap the count anyway.
  if (!(t <= 1e6)) t = std::isnan(t) ? 0 : 1e6;
  if (t < -1e6) t = -1e6;
  return static_cast<int>(t) + 1;
}

int Whole_Count_Of(double shown) {
  const double t = std::trunc(shown + 0.1);
  if (std::isnan(t)) return 0;
  if (t > 1e6) return 1000000;
  if (t < -1e6) return -1000000;
  return static_cast<int>(t);
}

void Update_Form_Dependent_Values(Stairs_Form_Values* form) {
  if (!form) return;
  Stairs_Form_Values& f = *form;
  const int m = f.flight_count, n = f.steps_per_flight;
  const double s = f.riser, a = f.tread;
  f.foot_rise = Calc_Rise_Over_Length(s, a, f.foot_step_offset);
  f.head_offset = Calc_Upper_Landing_Length(n, a, f.foot_step_offset, f.flight_length);
  f.head_rise = Calc_Rise_Over_Length_2(s, a, f.head_offset);
  f.remaining_rise = Calc_Remaining_Rise(m, n, s, a, f.head_offset, f.total_rise);
  f.compensating_step_height = f.remaining_rise + f.head_rise;
  f.lower_layer_thickness =
      Calc_Vertical_Thickness(f.slab_thickness, s, a, f.foot_rise, f.lower_landing_thickness);
  f.upper_layer_thickness = Calc_Vertical_Thickness(f.slab_thickness, s, a, f.remaining_rise,
                                                    f.upper_landing_thickness);
  f.intermediate_layer_thickness = Calc_Vertical_Thickness(
      f.slab_thickness, s, a, f.remaining_rise, f.intermediate_landing_thickness);
  f.slope_degrees = Calc_Flight_Slope(s, a) * kDegrees;
  f.tread_length = n * a;
}

void Check_Step_Rules(int mode) {
  Stairs_Form_Values& f = Stairs_Form;
  Typed_Value_Flags& t = Stairs_Typed_Flags;

  // Counts and total rise.
  const double s0 = f.riser, a0 = f.tread;
  f.steps_per_flight = Whole_Count_Of(f.shown_steps_per_flight);
  f.flight_count = Whole_Count_Of(f.shown_flight_count);
  const int m = f.flight_count;
  f.total_rise = f.storey_height * m;
  const double H = f.total_rise;

  bool minimum = true;
  if (mode != 0) {
    if (f.step_rules_on == 0) {
      // Without the rules only the walking rules after the dialog.
      if (mode == 2) Walking_Rules(f);
      minimum = false;
    } else {
      // Step count, then riser and tread, each from the step count.
      if (f.adjust_step_count == 1 && t.step_count == 1) Derive_Step_Count(f, t, H, m, s0, a0);
      const int n = f.steps_per_flight;
      if (f.adjust_riser == 1 && t.riser == 1) {
        f.riser = Riser_Of(H, m, n);
        t.riser = 0;
        Clamp_(f.riser, f.riser_min, f.riser_max, "Stufenhöhe s = %.2f cm < %.2f cm"_cp,
               "Stufenhöhe s = %.2f cm > %.2f cm"_cp, "*** minimale Stufenhöhe erreicht ***"_cp,
               "*** maximale Stufenhöhe erreicht ***"_cp, "neue Stufenhöhe s = %.2f cm"_cp);
      }
      if (f.adjust_tread == 1 && t.tread == 1) {
        f.tread = Tread_Of(f.flight_length, n);
        t.tread = 0;
        Clamp_(f.tread, f.tread_min, f.tread_max, "Auftrittsbreite a = %.2f cm < %.2f cm",
               "Auftrittsbreite a = %.2f cm > %.2f cm",
               "*** minimale Auftrittsbreite erreicht ***",
               "*** maximale Auftrittsbreite erreicht ***", "neue Auftrittsbreite a = %.2f cm");
      }
      // Compatibility; the walking rules after the dialog or when a
      // or s changed.
      Compatibility_(f, H, m);
      if (mode == 2 || std::fabs(a0 - f.tread) > 0.01 || std::fabs(s0 - f.riser) > 0.01)
        Walking_Rules(f);
    }
  }
  // Minimum dimensions.
  if (minimum) Minimum_Dimensions(f, mode);

  // Write-back and dependent values.
  const int n = f.steps_per_flight;
  f.shown_steps_per_flight = n;
  f.shown_flight_count = f.flight_count;
  f.tread_length = n * f.tread;
  // Variant 1 converts from the head offset of the current geometry.
  double head_offset =
      Calc_Upper_Landing_Length(n, f.tread, f.foot_step_offset, f.flight_length);
  Convert_Input_Variant(f.input_variant, f.slab_thickness, f.tread, f.riser, n,
                        f.foot_step_on_length, f.foot_step_offset, f.head_step_on_length,
                        head_offset, f.variant2_foot_height, f.variant2_foot_length,
                        f.variant2_head_height, f.variant2_head_length, f.flight_length);
  Update_Form_Dependent_Values(&f);
}

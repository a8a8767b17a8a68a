// The ranges of the staircase's counts and dimensions.
#include "stairs/model/stairs_ranges.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "baropts/bar_options.hpp"
#include "baropts/bar_options_ranges.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "stairs/model/stairs_fields.hpp"
#include "stairs/model/stairs_record.hpp"

const Stairs_Value_Range kRange_Flight_Count = {"Anzahl Treppenläufe"_cp, "", 1, kStairsMaxCount};
const Stairs_Value_Range kRange_Steps_Per_Flight = {"Anzahl Stufen pro Treppenlauf", "", 1,
                                                    kStairsMaxCount};
const Stairs_Value_Range kRange_Plan_Length = {"Länge"_cp, "cm", 0, kStairsMaxLength};
const Stairs_Value_Range kRange_Width = {"Breite eines Treppenlaufs", "cm",
                                         kStairsMinFlightWidth, kStairsMaxLength};
const Stairs_Value_Range kRange_Flight_Length = {"Länge des Treppenlaufs"_cp, "cm", kStairsMinStep,
                                                 kStairsMaxLength};
const Stairs_Value_Range kRange_Offset = {"Versatz", "cm", -kStairsMaxLength, kStairsMaxLength};
const Stairs_Value_Range kRange_Rise = {"Höhe"_cp, "cm", kStairsMinStep, kStairsMaxRise};
const Stairs_Value_Range kRange_Slab_Thickness = {"Dicke der Treppenlaufplatte", "cm",
                                                  kStairsMinStep, kStairsMaxThickness};
const Stairs_Value_Range kRange_Thickness = {"Dicke", "cm", 0, kStairsMaxThickness};
const Stairs_Value_Range kRange_Tread = {"Auftrittsbreite a", "cm", kStairsMinStep,
                                         kStairsMaxStep};
const Stairs_Value_Range kRange_Riser = {"Stufenhöhe s"_cp, "cm", kStairsMinStep, kStairsMaxStep};
const Stairs_Value_Range kRange_Unit_Weight = {"Wichte", "kN/m\xFA", 0, kStairsMaxLoad};
const Stairs_Value_Range kRange_Storey_Height = {"Geschosshöhe H / m"_cp, "cm", kStairsMinStep,
                                                 kStairsMaxRise};
const Stairs_Value_Range kRange_Derived_Riser = {"Stufenhöhe aus Gesamthöhe H / (m n)"_cp, "cm",
                                                 kStairsMinStep, kStairsMaxStep};
const Stairs_Value_Range kRange_Derived_Tread = {"Auftrittsbreite aus Lauflänge L / n"_cp, "cm",
                                                 kStairsMinStep, kStairsMaxStep};
const Stairs_Value_Range kRange_Compensating_Step = {
    "Höhe der Ausgleichsstufe H / m - (n - 1) s"_cp, "cm", kStairsMinStep, kStairsMaxStep};
const Stairs_Value_Range kRange_Steps_Length = {"Länge der Stufen n a"_cp, "cm", 0,
                                                kStairsMaxLength};

bool Stairs_Value_In_Range(const Stairs_Value_Range& range, double value) {
  return std::isfinite(value) && value >= range.low && value <= range.high;
}

void Format_Range_Violation_Text(char* text, std::size_t size, const Stairs_Value_Range& range,
                                 const char* written) {
  if (!text || size == 0) return;
  const char* blank = range.unit[0] ? " " : "";
  char low[32], high[32];
  std::snprintf(text, size, "%s = %.64s%s%s außerhalb des zulässigen Bereichs %s bis %s%s%s"_cp,
                range.name, written ? written : "", blank, range.unit,
                Format_Plain_Number(low, sizeof low, range.low),
                Format_Plain_Number(high, sizeof high, range.high), blank, range.unit);
}

void Format_Range_Violation(char* text, std::size_t size, const Stairs_Value_Range& range,
                            double value) {
  // Counts are whole numbers of any size; dimensions in their shortest form.
  char shown[64];
  if (range.unit[0]) Format_Plain_Number(shown, sizeof shown, value);
  else std::snprintf(shown, sizeof shown, "%.0f", value);
  Format_Range_Violation_Text(text, size, range, shown);
}

bool Stairs_Value_Check(const Stairs_Value_Range& range, double value, char* why,
                        std::size_t size) {
  if (Stairs_Value_In_Range(range, value)) return true;
  Format_Range_Violation(why, size, range, value);
  return false;
}

namespace {

bool Count_In_Range(const Stairs_Value_Range& range, int value, char* text, std::size_t size) {
  if (value >= range.low && value <= range.high) return true;
  Format_Range_Violation(text, size, range, value);
  return false;
}

}  // namespace

bool Stairs_Record_In_Range(const Stairs_Record* r, char* text, std::size_t size) {
  if (text && size) text[0] = '\0';
  if (!r) return false;
  // The counts, dimensions, loads and limits of the input, each in its range.
  for (const Stairs_Input_Field* f : Stairs_Ranged_Fields()) {
    if (f->int_field ? !Count_In_Range(f->range, r->*f->int_field, text, size)
                     : !Stairs_Value_Check(f->range, r->*f->dbl_field, text, size))
      return false;
  }
  // A landing that is there has a slab: a landing length of 0 has none.
  struct Landing {
    double length, thickness;
    bool present;
    const char* name;
  } landings[] = {
      {r->lower_landing_length, r->lower_landing_thickness, true, "Dicke Podest unten"},
      {r->upper_landing_length, r->upper_landing_thickness, true, "Dicke Podest oben"},
      {1, r->intermediate_landing_thickness, r->flight_count > 1, "Dicke Zwischenpodest"},
  };
  for (const Landing& l : landings) {
    if (!l.present || l.length <= 0.001 || l.thickness >= kStairsMinStep) continue;
    Format_Range_Violation(text, size, {l.name, "cm", kStairsMinStep, kStairsMaxThickness},
                           l.thickness);
    return false;
  }
  // A landing is none (length 0) or one that its plate can be made of.
  for (double Stairs_Record::*field :
       {&Stairs_Record::lower_landing_length, &Stairs_Record::upper_landing_length}) {
    const double length = r->*field;
    if (!(length > 0.0) || length >= kStairsMinLandingLength) continue;
    const Stairs_Value_Range* range = Stairs_Field_Range(field);
    Format_Range_Violation(text, size,
                           {range ? range->name : "", "cm", kStairsMinLandingLength,
                            kStairsMaxLength},
                           length);
    if (text && size) {
      const std::size_t used = std::strlen(text);
      if (used < size) std::snprintf(text + used, size - used, " (0 cm: kein Podest)");
    }
    return false;
  }
  // The reinforcement of a landing lies inside its slab, as the loads
  // dialog holds it: bars in the face leave its checks no cracked state
  // they find in reasonable time.
  struct Cover {
    double value;
    bool present;
    const char* name;
  } covers[] = {
      {r->lower_landing_cover_top, true, "Achsabstand Podest unten oben"},
      {r->lower_landing_cover_bottom, true, "Achsabstand Podest unten unten"},
      {r->upper_landing_cover_top, true, "Achsabstand Podest oben oben"},
      {r->upper_landing_cover_bottom, true, "Achsabstand Podest oben unten"},
      {r->intermediate_landing_cover_top, r->flight_count > 1, "Achsabstand Zwischenpodest oben"},
      {r->intermediate_landing_cover_bottom, r->flight_count > 1,
       "Achsabstand Zwischenpodest unten"},
  };
  for (const Cover& c : covers) {
    if (!c.present || c.value >= kStairsMinAxisDistance) continue;
    Format_Range_Violation(text, size, {c.name, "cm", kStairsMinAxisDistance, kStairsMaxThickness},
                           c.value);
    return false;
  }
  // A connection over consoles has consoles, as the loads dialog holds them.
  const bool on_consoles[3] = {r->foot_connection == 2, r->head_connection == 2,
                            r->flight_count > 1 && r->intermediate_connection == 2};
  const struct {
    double Stairs_Record::*field[3];
    double high;
  } console_values[] = {
      {{&Stairs_Record::lower_console_thickness, &Stairs_Record::upper_console_thickness,
        &Stairs_Record::intermediate_console_thickness},
       kStairsMaxThickness},
      {{&Stairs_Record::lower_load_console_thickness, &Stairs_Record::upper_load_console_thickness,
        &Stairs_Record::intermediate_load_console_thickness},
       kStairsMaxThickness},
      {{&Stairs_Record::lower_console_axis_distance, &Stairs_Record::upper_console_axis_distance,
        &Stairs_Record::intermediate_console_axis_distance},
       kStairsMaxThickness},
      {{&Stairs_Record::lower_console_length, &Stairs_Record::upper_console_length,
        &Stairs_Record::intermediate_console_length},
       kStairsMaxLength},
      {{&Stairs_Record::lower_console_bearing_distance,
        &Stairs_Record::upper_console_bearing_distance,
        &Stairs_Record::intermediate_console_bearing_distance},
       kStairsMaxLength},
  };
  for (int i = 0; i < 3; ++i) {
    if (!on_consoles[i]) continue;
    for (const auto& v : console_values) {
      const double value = r->*v.field[i];
      if (value >= kStairsMinAxisDistance) continue;
      const Stairs_Value_Range* range = Stairs_Field_Range(v.field[i]);
      Format_Range_Violation(text, size,
                             {range ? range->name : "", "cm", kStairsMinAxisDistance, v.high},
                             value);
      return false;
    }
  }
  // The flight stands no steeper than a ladder.
  if (r->riser > kStairsMaxSlope * r->tread) {
    if (text && size)
      std::snprintf(text, size,
                    "Steigungsverhältnis s/a = %g/%g größer als %g: Stufenmaße überprüfen"_cp,
                    r->riser, r->tread, kStairsMaxSlope);
    return false;
  }
  // What the geometry derives from the counts lies in the ranges of the
  // fields that show it: many flights on a small rise give no staircase.
  const double m = r->flight_count, n = r->steps_per_flight;
  if (!Stairs_Value_Check(kRange_Storey_Height, r->total_rise / m, text, size)) return false;
  if (!Stairs_Value_Check(kRange_Derived_Riser, r->total_rise / (m * n), text, size))
    return false;
  if (!Stairs_Value_Check(kRange_Derived_Tread, r->flight_length / n, text, size)) return false;
  // The steps laid out in plan (the flight length the top side derives).
  if (!Stairs_Value_Check(kRange_Steps_Length, n * r->tread, text, size)) return false;
  // What the full steps leave of a flight's rise is the compensating step
  // at its head (r_h + r_m of the geometry): the riser is then too large
  // for the storey height, or the storey height too small for the steps.
  const double left = r->total_rise / m - (n - 1) * r->riser;
  if (!Stairs_Value_In_Range(kRange_Compensating_Step, left)) {
    Compensating_Step_Text(text, size, r->total_rise / m, r->steps_per_flight, r->riser);
    return false;
  }
  // The design parameters the flights, landings and consoles are designed
  // with.
  if (r->bar_options && !Bar_Options_In_Range(r->bar_options, text, size)) return false;
  return true;
}

void Compensating_Step_Text(char* text, std::size_t size, double storey_height, int steps,
                            double riser) {
  if (!text || size == 0) return;
  const double left = storey_height - (steps - 1) * riser;
  const Stairs_Value_Range& range = kRange_Compensating_Step;
  if (steps > 1) {
    // The riser whose steps leave the least compensating step.
    const double most = (storey_height - range.low) / (steps - 1);
    std::snprintf(text, size,
                  "Höhe der Ausgleichsstufe = %.1f cm außerhalb des zulässigen Bereichs %g bis "
                  "%g cm:\nStufenhöhe s = %g cm zu groß, höchstens %.2f cm bei n = %d Stufen "
                  "und der Geschosshöhe H / m = %.1f cm"_cp,
                  left, range.low, range.high, riser, most, steps, storey_height);
  } else {
    Format_Range_Violation(text, size, range, left);
  }
}

void Total_Rise_Text(char* text, std::size_t size, double storey_height, int flights,
                     bool count_typed) {
  if (!text || size == 0) return;
  const Stairs_Value_Range* range = Stairs_Field_Range(&Stairs_Record::total_rise);
  const double low = range ? range->low : kStairsMinStep;
  const double high = range ? range->high : kStairsMaxRise;
  const double n = flights, total = n * storey_height;
  // The storey height as typed and the product of it in full.
  char h[32], sum[32], from[32], to[32];
  std::snprintf(h, sizeof h, "%.12g", storey_height);
  std::snprintf(sum, sizeof sum, "%.12g", total);
  Format_Plain_Number(from, sizeof from, low);
  Format_Plain_Number(to, sizeof to, high);
  char head[96], limit[128] = "";
  if (count_typed) {
    std::snprintf(head, sizeof head, "Anzahl Treppenläufe n = %d"_cp, flights);
    // The most flights of this storey height (at least one flight is there).
    const double most = storey_height > 0 ? std::floor(high / storey_height) : 0;
    if (total > high && most >= 1)
      std::snprintf(limit, sizeof limit,
                    ";\nbei der Geschosshöhe %s cm höchstens n = %.0f Treppenläufe"_cp, h, most);
  } else {
    std::snprintf(head, sizeof head, "Geschosshöhe = %s cm"_cp, h);
    // The largest storey height of n flights, to the millimetre below.
    char most[32];
    if (total > high && flights > 0)
      std::snprintf(limit, sizeof limit, ";\nbei n = %d Treppenl%s höchstens %s cm"_cp, flights,
                    flights == 1 ? "auf" : "äufen"_cp,
                    Format_Plain_Number(most, sizeof most, std::floor(high / n * 10) / 10));
  }
  std::snprintf(text, size,
                "%s zu %s:\nGesamthöhe n × Geschosshöhe = %d × %s cm = %s cm außerhalb des "
                "zulässigen Bereichs %s bis %s cm%s"_cp,
                head, total > high ? "groß"_cp : "klein", flights, h, sum, from, to, limit);
}

const Stairs_Value_Range* Stairs_Field_Range(double Stairs_Record::*field) {
  for (const Stairs_Input_Field& f : Stairs_Input_Fields())
    if (f.dbl_field && f.dbl_field == field && f.Ranged()) return &f.range;
  return nullptr;
}

bool Stairs_Flight_Has_Depth(const Stairs_Record* r, char* text, std::size_t size) {
  if (text && size) text[0] = '\0';
  if (!r) return false;
  const Bar_Options_Record* o = r->bar_options;
  if (!o) return true;
  const double covers = o->Axis_Dist_Top + o->Axis_Dist_Bottom;
  if (r->slab_thickness > covers + 0.001) return true;
  if (text && size)
    std::snprintf(text, size,
                  "Dicke der Treppenlaufplatte = %g cm nicht größer als die Summe der "
                  "Achsabstände oben und unten (%g cm)"_cp,
                  r->slab_thickness, covers);
  return false;
}

// The geometry of a calculation from the record's input.
#include "stairs/analysis/analysed_geometry.hpp"

#include <cmath>

#include "stairs/model/stair_geometry.hpp"

// Derives slopes, part dimensions, rises and landing layers from a stairs record, and keeps them
// in the record for later readers. Deriving works on values alone; only Fill_Analysed_Geometry
// writes to the record. Readers get the kept copy once its filled mark is set, and a fresh
// derivation otherwise. A null record gives zeroed geometry.
Flight_Type_Geometry Derive_Flight_Type_Geometry(const Stairs_Record* record, int type) {
  Flight_Type_Geometry f{};
  if (!record) return f;
  f.slope = Calc_Flight_Slope(record->riser, record->tread);
  f.cos_slope = std::cos(f.slope);
  int fc = 0, hc = 0, fs = 0, hs = 0;
  Get_Part_Dimensions(type, record, &f.foot_thickness, &f.head_thickness, &f.foot_landing_length,
                      &f.head_landing_length, &f.foot_step_on_length, &f.head_step_on_length, &fc,
                      &hc, &fs, &hs, &f.slab_thickness, &f.flight_length, &f.total_rise);
  f.foot_connection = fc, f.head_connection = hc;
  f.foot_support = fs, f.head_support = hs;
  return f;
}

Analysed_Stairs_Geometry Derive_Analysed_Geometry(const Stairs_Record* record) {
  Analysed_Stairs_Geometry g{};
  if (!record) return g;
  const Stairs_Record& r = *record;
  const double s = r.riser, a = r.tread, a1 = r.foot_step_offset;
  const int k = r.steps_per_flight, n = r.flight_count;
  g.filled = 1;
  g.foot_rise = Calc_Rise_Over_Length(s, a, a1);
  // The order matters: the compensating step width feeds both the compensating rise and the
  // remaining rise.
  g.compensating_step_width = Calc_Compensating_Step_Width(k, a, a1, r.flight_length);
  g.compensating_rise = Calc_Rise_Over_Length_2(s, a, g.compensating_step_width);
  g.remaining_rise = Calc_Remaining_Rise(n, k, s, a, g.compensating_step_width, r.total_rise);
  const double d = r.slab_thickness;
  // Every flight starts with the foot step offset and ends with the
  // compensating step, whichever landing it starts or ends on.
  const double landing[3] = {r.lower_landing_thickness, r.upper_landing_thickness,
                             r.intermediate_landing_thickness};
  for (int type = 0; type < kFlightTypesMax; ++type) {
    // The indices select from the landing array: 0 lower, 1 upper, 2 intermediate. The start
    // values stand for a flight from the lower to the upper landing.
    int foot = 0, head = 1;
    Get_Part_Landing_Types(type, n, &foot, &head);
    g.end_layer[type][kFoot] = Calc_Vertical_Thickness(d, s, a, g.foot_rise, landing[foot]);
    g.end_layer[type][kHead] = Calc_Vertical_Thickness(d, s, a, g.remaining_rise, landing[head]);
    g.flights[type] = Derive_Flight_Type_Geometry(record, type);
  }
  return g;
}

void Fill_Analysed_Geometry(Stairs_Record* record) {
  if (record) record->analysed = Derive_Analysed_Geometry(record);
}

// The kept geometry wins even if the input has changed since it was filled; Fill_Analysed_Geometry
// has to run again to renew it.
Analysed_Stairs_Geometry Analysed_Geometry_Of(const Stairs_Record* record) {
  if (record && record->analysed.filled) return record->analysed;
  return Derive_Analysed_Geometry(record);
}

Flight_Type_Geometry Analysed_Flight_Geometry(const Stairs_Record* record, int type) {
  // A type outside the table must not index it, so it is derived directly from the input, even
  // when the record holds kept geometry.
  if (type < 0 || type >= kFlightTypesMax) return Derive_Flight_Type_Geometry(record, type);
  return Analysed_Geometry_Of(record).flights[type];
}

#pragma once
// Result body: the consoles of one flight type. At each end of the flight
// that rests on a console (support force above 0.001 kN/m), the support
// console of the flight slab and, when the staircase has landings beside the
// flights, the load console of the landing: dimensions, design support
// force, tie forces with their required reinforcement, anchorage and
// inclined reinforcement where needed, splitting tension and the strut
// check. The values come from the console fields of the flight type's result
// block; the dimensions are derived from the record.
//
// The writer only reads the record; a null document writes nothing.

#include <cstdio>

struct Stairs_Record;
struct Result_Body_State;

// The local dimensions of one console end (cm), from the landing on which
// that end rests.
struct Console_End_Dimensions {
  int landing_type;  // 0 lower, 1 upper, 2 intermediate landing
  double x;          // rise at the end of the flight
  double h;          // depth of the flight end at the console
  double d;          // h - bottom axis distance of the landing
  double h_k;        // support-console thickness
  double d_k;        // h_k - d1_k
  double e;          // d1_k + a_k
  double landing_thickness;
  double h_k_load;   // load-console thickness h'_k
  double d_k_load;   // d'_k = h'_k - d1_k, the depth the load console is designed with
  double l_k;        // console length
  double a_load;     // a' = l_k - a_k
};

// The dimensions of the foot (end 0) or the head (end 1) of a flight type.
// 0, or 1 for a missing record, an unknown flight type or end (out then
// zeroed).
int Console_End_Dimensions_Of(const Stairs_Record* record, int flight_type, int end,
                              Console_End_Dimensions* out);

// The console section of one flight type: the foot's consoles, then the
// head's. Nothing when the print switch "Konsolen" is off. The consoles
// explanation is written once per document before the first console end,
// when "zusätzliche Informationen" is on; state carries that mark and
// whether load consoles are present (state may be null: no load consoles,
// the explanation written every time it is asked for).
void Write_Flight_Console_Results(FILE* document, const Stairs_Record* record, int flight_type,
                                  Result_Body_State* state);

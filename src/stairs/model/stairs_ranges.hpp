#pragma once
// The ranges of the staircase's counts and dimensions.
//
// They hold whatever the construction rules and the data check say: a
// staircase has at least one flight of at least one step, positive slab
// thicknesses, treads and risers, and no dimension beyond what a building
// has.  The input file reader refuses a file with a value outside them, the
// form refuses such a value in its field, and the calculation of a record
// outside them ends with its error line.

#include <cstddef>

struct Stairs_Record;

struct Stairs_Value_Range {
  const char* name;  // as the messages name the value
  const char* unit;  // "" for counts
  double low, high;  // inclusive
};

inline constexpr int kStairsMaxCount = 999;          // flights, steps per flight
inline constexpr double kStairsMaxLength = 5000.0;   // cm, a plan length or width
inline constexpr double kStairsMaxRise = 100000.0;   // cm, the total rise
inline constexpr double kStairsMaxThickness = 500.0; // cm, slabs and consoles
inline constexpr double kStairsMinStep = 0.1;        // cm, tread and riser
// cm: the smallest usable width of a flight in buildings (DIN 18065, stairs
// that are not required by the building code).
inline constexpr double kStairsMinFlightWidth = 50.0;
inline constexpr double kStairsMinAxisDistance = 0.1; // cm, landing reinforcement
// cm: the shortest landing (a length of 0 is none), which the mesh of its
// plate divides into rows of at most a tenth of it; shorter ones are
// refused where typed and where read.
inline constexpr double kStairsMinLandingLength = 10.0;
inline constexpr double kStairsMaxStep = 500.0;      // cm, tread and riser
inline constexpr double kStairsMaxSlope = 10.0;      // riser per tread
inline constexpr double kStairsMaxLoad = 10000.0;    // kN/m², kN/m³

extern const Stairs_Value_Range kRange_Flight_Count;
extern const Stairs_Value_Range kRange_Steps_Per_Flight;
extern const Stairs_Value_Range kRange_Plan_Length;     // lengths that may be 0
extern const Stairs_Value_Range kRange_Width;           // flight width
extern const Stairs_Value_Range kRange_Flight_Length;   // positive
extern const Stairs_Value_Range kRange_Offset;          // signed plan offsets
extern const Stairs_Value_Range kRange_Rise;            // total rise, storey height
extern const Stairs_Value_Range kRange_Slab_Thickness;  // positive
extern const Stairs_Value_Range kRange_Thickness;       // landings, consoles (0 allowed)
extern const Stairs_Value_Range kRange_Tread;
extern const Stairs_Value_Range kRange_Riser;
extern const Stairs_Value_Range kRange_Unit_Weight;
// Dimensions the geometry derives: the storey height H / m, the riser
// H / (m n) and the tread L / n, each in the range of its form field.
extern const Stairs_Value_Range kRange_Storey_Height;
extern const Stairs_Value_Range kRange_Derived_Riser;
extern const Stairs_Value_Range kRange_Derived_Tread;
// The compensating step at the head of a flight, H / m - (n - 1) s: a riser
// as well.  And the plan length of the steps n a, a length of the plan.
extern const Stairs_Value_Range kRange_Compensating_Step;
extern const Stairs_Value_Range kRange_Steps_Length;

// The refusal of a compensating step outside its range: its height, the
// range, and the largest riser the storey height leaves for the steps.
void Compensating_Step_Text(char* text, std::size_t size, double storey_height, int steps,
                            double riser);

// The refusal of a total rise outside its range, as the form gives it: it
// names the field typed (the storey height, or with `count_typed` the
// number of flights n), the total rise n × storey height it gives with its
// range, and the largest value of the typed field the other one leaves.
void Total_Rise_Text(char* text, std::size_t size, double storey_height, int flights,
                     bool count_typed);

// Finite and inside [low, high].
bool Stairs_Value_In_Range(const Stairs_Value_Range& range, double value);

// "<name> = <value> <unit> außerhalb des zulässigen Bereichs <low> bis <high> <unit>".
void Format_Range_Violation(char* text, std::size_t size, const Stairs_Value_Range& range,
                            double value);
// The same with the value as it was written (a number too large for its
// type is named as it stands).
void Format_Range_Violation_Text(char* text, std::size_t size, const Stairs_Value_Range& range,
                                 const char* written);

// In range; else false with the reason in why (at most size bytes; why may
// be null).
bool Stairs_Value_Check(const Stairs_Value_Range& range, double value, char* why,
                        std::size_t size);

// The range of a dimension, load or limit of the record (one of the
// record's double fields); null for a field without one.  The ranges of the
// input's fields are given in its field table (stairs_fields.hpp).
const Stairs_Value_Range* Stairs_Field_Range(double Stairs_Record::*field);

// true when every count and dimension of the record, what the geometry
// derives from them (storey height, riser, tread, the steps' plan length,
// the compensating step) and the design parameters (Bar_Options_In_Range)
// lie in their ranges; else false with the first violation's text in text
// (at most size bytes).
bool Stairs_Record_In_Range(const Stairs_Record* record, char* text, std::size_t size);

// true when the flight slab is thicker than the axis distances of its
// reinforcement from both faces together; else false with the reason in
// text.  The calculation stops on such a staircase (a landing or a console
// too thin for its reinforcement says so in its own results).
bool Stairs_Flight_Has_Depth(const Stairs_Record* record, char* text, std::size_t size);

#pragma once
// Stair geometry functions and the geometry derivation with its dimension
// checks. Lengths are in the caller's unit (the record's are cm); the guard
// 0.001 applies to the tread.

#include <cstdio>
#include <string>

struct Stairs_Record;

// Slope atan(s / a) in radians, within 0 .. pi/2; pi/2 for a <= 0.001.
double Calc_Flight_Slope(double s, double a);
// Rise over a plan length x: s * x / a; 0 for a <= 0.001.
double Calc_Rise_Over_Length(double s, double a, double x);
// The same formula, the entry used for the head of a flight.
double Calc_Rise_Over_Length_2(double s, double a, double x);
// Plan width of the compensating step at the head: L - a1 - (n - 1) * a.
double Calc_Upper_Landing_Length(int n, double a, double a1, double L);
// The same function under the name the calculation uses.
double Calc_Compensating_Step_Width(int n, double a, double a1, double L);
// What is left of one flight's rise: H / m - x * s / a - (n - 1) * s (the
// middle term left out for a <= 0.001); 0 for m < 1.
double Calc_Remaining_Rise(int m, int n, double s, double a, double x, double H);
// Compensating layer between flight slab and landing: t / cos(alpha) + (x - d);
// 0 for a <= 0.001.
double Calc_Vertical_Thickness(double t, double s, double a, double x, double d);

// The landings of a staircase of m flights are numbered 0 (the lower one)
// to m (the upper one); landing j lies at the head of flight j. The flights
// alternate between the two sides of the stairwell: landings of even number
// lie on the left (landing length lower_landing_length, step-on length
// foot_step_on_length), those of odd number on the right
// (upper_landing_length, head_step_on_length).
bool Stairs_Landing_On_Right(int landing);
// The landing length and the step-on length (cm) at landing j.
double Stairs_Landing_Length(const Stairs_Record* record, int landing);
double Stairs_Step_On_Length(const Stairs_Record* record, int landing);

// Dimensions of a flight type (0 first, 1 last, 2 and 3 middle flights; a
// single flight is its own type) in metres, codes as ints. The thicknesses,
// connections and supports are those of the landing types at its ends, the
// lengths those of the sides on which its ends lie. Type 2 stands for the
// second flight, type 3 (from four flights on) for the third: the middle
// flights run alternately as the one and as the other.
void Get_Part_Dimensions(int type, const Stairs_Record* record, double* foot_thickness,
                         double* head_thickness, double* foot_landing_length,
                         double* head_landing_length, double* foot_step_on_length,
                         double* head_step_on_length, int* foot_connection,
                         int* head_connection, int* foot_support, int* head_support,
                         double* slab_thickness, double* flight_length, double* total_rise);
// Landing types (0 lower, 1 upper, 2 intermediate) at both ends of a flight
// type: one flight (0, 1); type 0 (0, 2); type 1 (2, 1); types 2 and 3
// (2, 2).
void Get_Part_Landing_Types(int type, int flight_count, int* foot_type, int* head_type);
// The type (0 first, 1 last, 2 middle flights; from four flights on 2 the
// even and 3 the odd middle flights) that stands for flight number `flight`
// (1 the lowest) of flight_count flights; -1 for a flight the staircase
// does not have.
int Flight_Type_Of(int flight, int flight_count);
// The number of flight types of flight_count flights: the count up to
// three, four from four flights on; 0 without flights.
int Flight_Types_In_Use(int flight_count);
// The flights by their place that flight type `type` of flight_count
// flights stands for, where their numbers differ from the type's own:
// " = Lauf 3" for the upper of three, " = Lauf 2" and " = Lauf 3" for the
// middle ones of four, " = Lauf 2 und 4" and " = Lauf 3 und 5" of six,
// " = Lauf 2, 4 und 6" of eight; "" where they agree (the lower flight, the
// upper of two, a single flight).
std::string Flight_Type_Places(int type, int flight_count);

// Computes one set of the two input variants' lengths from the other:
// variant 1 (underside entered) gives the four variant-2 values, variant 2
// (top side entered) the step-on lengths, a1, o_h and the flight length.
void Convert_Input_Variant(int variant, double t, double a, double s, int n,
                           double& foot_step_on_length, double& foot_step_offset,
                           double& head_step_on_length, double& head_offset,
                           double& variant2_foot_height, double& variant2_foot_length,
                           double& variant2_head_height, double& variant2_head_length,
                           double& flight_length);

// The admissible stresses of the design parameters from what was given
// (Bar_Options_Follow_Stress_Limits with the staircase's grade lists): as
// factors, the factors times the strengths of the concrete and the steel
// each design code's part names; as stresses, the factors they are. The
// record's two factors follow the DIN 1045-1 part. Nothing for null or a
// record without design parameters.
void Follow_Stairs_Stress_Limits(Stairs_Record* record);

// Brings the record into a consistent state and checks its dimensions.
// Every failed check is shown and, with an error list, written to it.
// 0 when every check passed or the checks are switched off, else
// error_value.
int Derive_Stairs_Geometry(Stairs_Record* record, int error_value, FILE* errors);

// Hooks of the analysis's section driver; the staircase never reaches them.
void Section_Hook_Begin(void* data = nullptr);
void Section_Hook_No_Loads();
int Section_Hook_Step(void* data = nullptr, int a = 0, int b = 0);
void Section_Hook_End(void* data = nullptr);

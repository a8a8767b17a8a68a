#pragma once
// Consoles at the ends of a flight: the support console of the flight slab
// ("Auflagerkonsole") and the load console of the landing ("Lastkonsole") on
// which it bears, both designed as short corbels in a strut-and-tie model.
// Forces per metre of flight width (kN/m), required reinforcement cm²/m,
// lengths at the interface cm; the designs compute in m.

#include "rcdesign/caller_records.hpp"
#include "stairs/model/result_layout.hpp"

struct Material_Set;
struct Stairs_Calc_Context;
struct Stairs_Record;
struct Flight_Result_Block;

// Places in Support_Console_Record::inputs (the last two further inputs are
// Support_Console_Record::kept[0] and [1]).
enum Support_Console_Input : int {
  kSupportConsoleInB = 0,             // width b (cm)
  kSupportConsoleInH,                 // depth h of the flight end (cm)
  kSupportConsoleInC,                 // bottom axis distance of the landing (cm)
  kSupportConsoleInDk,                // console thickness d_k (cm)
  kSupportConsoleInD1k,               // axis distance d1_k for the effective depth (cm)
  kSupportConsoleInTheta,             // strut angle (degrees)
  kSupportConsoleInKappa,             // strut factor
  kSupportConsoleInV,                 // design support force (kN/m)
  kSupportConsoleInAk,                // bearing distance a_k (cm)
  kSupportConsoleInD1kLever,          // axis distance d1_k for the lever of the load (cm)
  kSupportConsoleInHForce,            // horizontal force H (kN/m)
  kSupportConsoleInFurther,           // always 0
};
// Places in Support_Console_Record::results; the places not named are left 0.
enum Support_Console_Result : int {
  kSupportConsoleAsH = 0,
  kSupportConsoleAsV = 1,
  kSupportConsoleAsV1 = 2,
  kSupportConsoleAsH1 = 4,
  kSupportConsoleAsS = 5,
  kSupportConsoleZh = 6,
  kSupportConsoleZv = 7,
  kSupportConsoleVEd = 8,
  kSupportConsoleVRdMax = 9,
  kSupportConsoleZv1 = 10,
  kSupportConsoleZh1 = 12,
  kSupportConsoleVerticalShare = 13,  // kappa * V, strut path only
  kSupportConsoleInclinedShare = 14,  // V - kappa * V, strut path only
  kSupportConsoleZs = 15,
  kSupportConsoleZ0 = 19,             // cm
  kSupportConsoleD = 20,              // cm
  kSupportConsoleStrutAngle = 21,     // left 0
  kSupportConsoleZ = 23,              // 0.9 d (cm)
  kSupportConsoleAsB = 26,
  kSupportConsoleLimit = 27,
  kSupportConsoleAToH = 28,
  kSupportConsoleZ3 = 29,             // cm
};

// Places in Load_Console_Record::options, ::inputs and ::results.
enum Load_Console_Option : int {
  kLoadOptKind = 0,        // 1
  kLoadOptMethod,          // 4
  kLoadOptFurther,         // 0
};
enum Load_Console_Input : int {
  kLoadInLk = 0,           // console length l_k (cm)
  kLoadInDk,               // load-console thickness d'_k (cm)
  kLoadInB,                // width b (cm)
  kLoadInD1k,              // axis distance d1_k (cm)
  kLoadInV = 7,            // design support force (kN/m)
  kLoadInHForce = 8,       // horizontal force H (kN/m)
  kLoadInA = 9,            // lever of the load a' = l_k - a_k (cm)
};
enum Load_Console_Result : int {
  kLoadAsH = 0,
  kLoadAsB = 3,
  kLoadVRdMax = 4,
  kLoadZ0 = 5,             // cm
  kLoadD = 6,              // cm
  kLoadVEd = 7,
  kLoadZV = 9,             // tie force from V
  kLoadZH = 10,            // tie force from H
  kLoadLimit = 15,
  kLoadAToH = 19,
  kLoadZ = 20,             // 0.9 d (cm)
};

// Arrangement of the splitting-tension reinforcement, kept by both records
// (Support_Console_Record::result_state, Load_Console_Record::result_state[1])
// as an index of the constant texts below.
enum Console_Arrangement : int {
  kArrangementNone = 0,          // the design stopped before the check: ""
  kArrangementByDetailing = 1,   // "A╬\sbü,h╬r und A╬\sbü,v╬r konstruktiv"
  kArrangementHorizontal = 2,    // "horizontale Bügelbewehrung (A╬\sbü,v╬r konstr.)"
  kArrangementVertical = 3,      // "vertikale Bügelbewehrung (A╬\sbü,h╬r konstr.)"
};
// The constant text of an arrangement (code page 850); "" for none or an
// unknown index, never null.
const char* Console_Arrangement_Text(int arrangement);

// The designs are those of the newer codes; the code flag and the method
// word are carried for the callers and select nothing.
//
// Design of the support console of the record (method 3). 1 when
// V_Ed > V_Rd,max or the design stopped, else 0. Without an effective depth
// the required reinforcements are -1 ("not determined"); a lever arm outside
// the corbel model leaves them 0 (V_Ed, V_Rd,max and z set). The
// arrangement is then none.
int Design_Support_Console(int newer_code, Support_Console_Record* record, int unused);

// Packs one console end into a record (theta 90 and kappa 1 for direct load
// introduction, kind 0; H = 0.2 V), designs it and hands the results back
// in values (skipped when null): C = V, the ties and reinforcements, V_Ed,
// V_Rd,max, the angle and factor the design worked with (90 and 1 unless
// the strut path carried the load), a_sb, a/h, the limit and the
// arrangement text (never null). The result of the design.
int Design_Support_Consoles(const Material_Set* materials, int kind, int method, double b,
                            double h, double c, double d_k, double d1_k, double V, double a_k,
                            double d1_k_lever, double theta, double kappa,
                            Support_Console_Values* values);

// Design of the load console of the record (method 4). 0, or 1 when the
// console cannot be designed: thickness not above the axis distance or not
// positive, negative lever a', or V_Ed >= 2.5 V_Rd,max (no lever arm); the
// required reinforcements are then -1.
int Design_Load_Console(int newer_code, Load_Console_Record* record);

// Packs one load console into a record (kind 1, H = 0.2 V), designs it and
// hands the results back in values (skipped when null), the arrangement
// text never null. The result of the design.
int Design_Load_Consoles(const Material_Set* materials, int method, double l_k, double b,
                         double d_k, double d1_k, double V, double a, Load_Console_Values* values);

// Tie force (kN/m) of a console designed as a cantilever in bending: the
// moment V lever + H d1 about the tie, a rectangular stress block over 0.8 x
// with the design strength fcd (N/mm²), effective depth d, axis distance d1
// and lever in m, width 1 m; tie = M / z + H. -1 when the section cannot
// take the moment.
double Console_Cantilever_Tie(double fcd, double d, double d1, double lever, double V, double H);

// Writes the console results of one end (kFoot, kHead) into the block as
// they are, a missing text as the empty one.
void Store_Console_Results(Flight_Result_Block* block, int end,
                           const Support_Console_Values* support,
                           const Load_Console_Values* load);

// The consoles of one flight type (each of the kFlightTypesMax, the middle
// flights of both directions among them): at every end that is connected by
// a console, both consoles designed with the end's maximum support force of
// check slot 0 and stored in the flight type's block, each end as deep as
// its own joint (the end's layer of the calculation's context). A console
// that fails is noted in its end's notes and never stops the calculation:
// 0; 1 only for a missing record or a part beyond the flight types.
int Design_Part_Consoles(Stairs_Record* record, int part,
                         const Stairs_Calc_Context& context);
// Design_Part_Consoles for every flight type in use (calc_state); 0, or 1
// for a missing record or when a part's design returned 1.
int Design_Stairs_Consoles(Stairs_Record* record, const Stairs_Calc_Context& context);

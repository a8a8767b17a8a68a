#pragma once
// Concrete cross-section analysis: ultimate-state search, strain-state
// solver and its test variants, reinforcement design.  Every operation uses
// module-global state and must not be entered again while it runs.

#include <cstdint>

#include "concrete/fire.hpp"
#include "concrete/root_finders.hpp"
#include "concrete/section_record.hpp"

// Ultimate state ---------------------------------------------------------------

int Step_Ultimate_Polygon(double* e_a, double* e_b, double z_a, double z_s, double z_b,
                          double z_C, double e_su, double eps_c2, double eps_cu, double dt);
double Track_Polygon_Angle(const Concrete_Section_Record* rec, const double* areas,
                           const double* depths, int n, double N, double M, int layer_mode,
                           double e_top, double e_bottom, double dt);
double Polygon_Angle_Residual(double t, std::intptr_t context);
// 0 found, 1 start search failed, 2 no plane; lambda >= 1 means carried.
int Find_Ultimate_Strain_State(const Concrete_Section_Record* rec, const double* areas,
                               const double* depths, int n, double N, double M, int layer_mode,
                               double* lambda, double* e_top, double* e_bottom);
int Find_Ultimate_Strain_State_Plain(const Concrete_Section_Record* rec, const double* areas,
                                     const double* depths, double N, double M, int layer_mode,
                                     double* lambda, double* e_top, double* e_bottom);
int Find_Ultimate_On_Axis(const Concrete_Section_Record* rec, const double* areas,
                          const double* depths, int n, double N, double M, int layer_mode,
                          double* lambda, double* e_top, double* e_bottom);

// Strain state -------------------------------------------------------------------

constexpr int kSearchKeepScanning = 0x10000;

// 0 equilibrium within the limits, 1 not found, 2 beyond an ultimate strain.
int Solve_Strain_State(const Concrete_Section_Record* rec, const double* areas,
                       const double* depths, int n, double N, double M, int layer_mode,
                       double* e_top, double* e_bottom);
int Strain_State_Residual(void* p, int n, const double* x, double* fvec, int iflag);
// Newton's method on the tangent stiffness for the plane x = {(e_top +
// e_bottom) / 2, (e_bottom - e_top) / 2}, from the start in x, with the
// step limited and halved until the residual falls, and one more step once
// dN^2 + dM^2 <= 6.25e-6 (the test of the Powell runs), kept where it
// lowers the residual.  The number of steps to the tolerance, -1 when it
// was not reached (a singular tangent, no step that lowers the residual,
// or the iteration limit); x then holds the last iterate.
int Newton_Strain_State(const Concrete_Section_Record* rec, const double* areas,
                        const double* depths, int n, double N, double M, int layer_mode,
                        double* x);
// Solve_Strain_State keeps the planes it found from its first start point,
// by section and load, and answers a repeated solve from them (the same
// answer, computed once).  On by default; switching forgets them.
void Keep_Strain_States(bool on);
// Whether the answer of the last Solve_Strain_State is a kept plane: a
// repeat of that solve (the same section bytes, bars and load) would give
// the same plane and result without changing any state, so a caller may
// use the answer again instead of solving once more.
bool Last_Strain_State_Kept();
// Solve_Strain_State starts with Newton's method (on by default); off, it
// runs the Powell runs alone, as a reference.  Switching forgets the kept
// planes.
void Use_Newton_Strain_States(bool on);
// While on (off by default), Newton's method starts from the last plane it
// found for the same section turned the way of the moment, where that is
// nearer equilibrium than the fixed start: the plane of the neighbouring
// design point or load.  The
// answer then depends on the solves before, within the convergence of the
// method (far below the tolerance).
// Works with the kept planes only; switching either way forgets them and the
// last planes, so that a run with the starts on answers the same whatever
// ran before it, and no plane of such a run answers a solve after it.
void Start_Strain_States_From_Neighbours(bool on);
int Search_Strain_State(const Concrete_Section_Record* rec, const double* areas,
                        const double* depths, int n, double N, double M, int mode,
                        double* e_top, double* e_bottom);

int GetEps1A(const Concrete_Section_Record* rec, const double* areas, const double* depths,
             int n, double N, double M, int layer_mode, double* e_top, double* e_bottom);
int Solve_Strain_State_Pattern(const Concrete_Section_Record* rec, const double* areas,
                               const double* depths, int n, double N, double M, int layer_mode,
                               double* e_top, double* e_bottom);
int Solve_Strain_State_Secant(const Concrete_Section_Record* rec, const double* areas,
                              const double* depths, int n, double N, double M, int layer_mode,
                              double* e_top, double* e_bottom);
// Writes the residual map to "T:\f2.dat" and "T:\f2b.dat".
void Dump_Residual_Map(const Concrete_Section_Record* rec, const double* areas,
                       const double* depths, int n, double N, double M, int layer_mode);
void Calc_Layer_Forces(const Concrete_Section_Record* rec, double A_top, double A_bottom,
                       double e_top, double e_bottom, int layer_mode, double* N, double* M);

// Reinforcement design --------------------------------------------------------------

struct Section_Design_Result {
  double eps_top;
  double eps_bottom;
  double eps_layer_top;
  double eps_layer_bottom;
  double concrete_resultant_depth;
  double tension_resultant_depth;
  double area_top;
  double area_bottom;
  double area_total;
  double safety_factor;
  double inner_ring_fraction;
  std::int32_t single_bar_count;
  double single_bar_area[kMaxSingleBars];
  double single_bar_depth[kMaxSingleBars];
  std::uint32_t result_flags;
};

constexpr std::uint32_t kDesignFlagRingLayout = 4;
constexpr std::uint32_t kResultFlagMinimum = 1;
constexpr std::uint32_t kResultFlagFreeLayers = 2;

struct Design_Mode_Switches_Record {
  int equal_area;      // 1: mode 1 starts with the symmetric design
  int minimum_search;  // 1: two free layers by the area minimum
};
extern Design_Mode_Switches_Record Design_Mode_Switches;

// A section with two layers (modes 0 and 1) whose layers do not lie inside
// its depth (both within 0 … total depth, total depth > 0: an axis distance
// below 0 leaves the bars outside) is not designed: the result is 1 with
// the failed result's values.
int Design_Section(Concrete_Section_Record* rec, double N, double M, double safety_factor,
                   int mode, Section_Design_Result* result);
bool Section_Layers_Inside(const Concrete_Section_Record* rec);
// Two free layers with single bars are designed with the bars and again
// without them, and the smaller total is kept.  Single bars that all lack
// area change nothing in a design: it is then made once, without them (the
// same result to the bit).  On (off by default), such a section is designed
// twice as well, as a reference.
void Design_Empty_Single_Bars_Twice(bool on);
// Design_Section keeps the designs it made (while on; off by default) and
// answers a repeat of the same section, forces, safety factor, mode and
// switches from them: the result, the record, the work section and the bar
// list as the design left them.  Switching forgets them.
void Keep_Section_Designs(bool on);
// While on (off by default), every answer from a kept design is also
// designed afresh and compared with it; the counts tell the differences.
void Check_Kept_Section_Designs(bool on);
struct Kept_Design_Counts {
  long fresh = 0;       // designs made
  long hits = 0;        // answers from kept designs
  long checked = 0;     // of those designed afresh beside
  long mismatches = 0;  // of those that differed
};
Kept_Design_Counts Kept_Section_Design_Counts();
int Design_Two_Layers(Concrete_Section_Record* rec, Section_Design_Result* result, double N,
                      double M, double safety_factor);
int Design_Equal_Layers_Iterative(int count, Section_Design_Result* result, double N, double M,
                                  double safety_factor);

// Variable safety factor of DIN 1045 (1988) for a steel strain: 1.75 from
// 3 permille, 2.1 in compression, linear in between.
double Variable_Safety_Factor(double steel_strain);
// given when |given| >= 1e-5, else the variable factor of the strain.
double Required_Safety_Factor(double given, double steel_strain);

// Equal bar areas with the (variable) safety factor.  The walk over the
// ultimate strain polygon evaluates the section at most
// kMaxSymmetricEvaluations times (its root searches included): a section
// whose bars lie outside it, or forces it cannot take, end there with the
// result 1 instead of refining the walk without end.
inline constexpr long kMaxSymmetricEvaluations = 20000;
double Residual_Variable_Safety(double t, std::intptr_t context);
int Design_Symmetric_Variable_Safety(int count, Section_Design_Result* result, double N,
                                     double M, double gamma);
// The evaluations the last Design_Symmetric_Variable_Safety made.
long Last_Symmetric_Design_Evaluations();

int Apply_Minimum_Reinforcement(const Concrete_Section_Record* rec, double* areas,
                                const double* depths, int first, int second, int count,
                                double N, double M, int mode, double safety_factor,
                                Section_Design_Result* result);

// Pair of layers.
double Layer_Areas_For_Strains(const Concrete_Section_Record* rec, double M, double N, double e1,
                               double e2, double* Nc, double* Mc, double* A1, double* A2);
int Design_Layer_Pair(Section_Design_Result* result, double N, double M, double safety_factor);
// The domain search over the limiting planes.  With kPairWithinLimitStrain
// in flags and a given safety factor, a plane whose lower layer stays below
// the smallest steel strain of its law (eps_aux) is no design where that
// strain exceeds the yield strain, as the strain at a limit of x/d does:
// the pair is found within the limit or not at all.
inline constexpr int kPairWithinLimitStrain = 1;
int Design_Layer_Pair_By_Domains(int flags, const Concrete_Section_Record* rec, double N,
                                 double M, double safety_factor, Section_Design_Result* result);
int Design_Layer_Pair_By_Minimum(Section_Design_Result* result, double N, double M,
                                 double safety_factor);
double Layer_Pair_Objective(double x, void* context);

// Strip model of two layers (strains in permille).
struct Strip_Model {
  int count;
  double total_depth;
  double z_top[kMaxTrapezoids];
  double z_bottom[kMaxTrapezoids];
  double width_slope[kMaxTrapezoids];
  double width_intercept[kMaxTrapezoids];
  double reference_axis;
  double fc;
  double fct;
};

struct Layer_Stack {
  int count;
  double depth[64];
  double max_area[64];
  double fy_t, Es_t, k_t;  // Es per permille (modulus / 1000)
  double fy_c, Es_c, k_c;
  // The steel law of the stack's layers (with its hardening branch); null
  // for a stack described by the values above alone, elastic up to the
  // yield stress and constant beyond.
  const Section_Steel_Law* law;
};

struct Strip_Limit_Strains {  // permille
  double eps_ct_limit, eps_ct_peak, eps_cu, eps_c2;
  double eps_su_t, eps_su_c, eps_aux;
};

struct Strip_Design_Result {
  double eps_edge;   // strain at the compression edge, permille
  double eps_layer;  // strain at the tension layer, permille
  double concrete_resultant_depth;
  double area_lower[64];
  double area_upper[64];
};

double Fill_Layers_For_Force(const Layer_Stack* stack, const Section_Concrete_Law* concrete,
                             const Section_Steel_Law* steel, double N, double e_a, double e_b,
                             double z_a, double z_b, double* area_out, int bar_count,
                             const double* bar_areas, const double* bar_depths);
double Fill_Layers_For_Force_Edges(const Layer_Stack* stack, const Section_Concrete_Law* concrete,
                                   const Section_Steel_Law* steel, double N, double e_0,
                                   double e_d, double d, double* area_out, int bar_count,
                                   const double* bar_areas, const double* bar_depths);
int Design_Strip_Model(const Strip_Model* model, Layer_Stack* upper, Layer_Stack* lower,
                       const Strip_Limit_Strains* limits, const Section_Concrete_Law* concrete,
                       const Section_Steel_Law* upper_law, const Section_Steel_Law* lower_law,
                       int orientation, double N, double M, double safety_factor, int bar_count,
                       const double* bar_areas, const double* bar_depths,
                       Strip_Design_Result* result);

#pragma once
// Strain-plane searches of the section engine: the plane that carries given
// forces, the ultimate plane in the direction of given forces with its
// capacity ratio, the ultimate point on the strain domain and the required
// factor of the design groups.  All of them solve small nonlinear systems with
// the hybrid Powell solver (hybrj1) through callbacks that read one
// module-wide Solver_Context; the searches are therefore not re-entrant.
//
// Force vectors are {N, My, Mz, Ft} in kN and kNm about the model origin
// unless said otherwise; the searches return 1 when they converged and 0
// otherwise.  A search counts as converged only when its own callback ended
// the solve; the solver's own ends are failures (status = info + 1).

#include "section/section_engine.hpp"
#include "section/section_model.hpp"

struct Solver_Control {
  double tolerance;      // on the root of the sum of squared (scaled) residuals
  int evaluation_limit;  // handed to hybrj1; below 1 means 200
};

struct Plane_Search_Result {
  Strain_Plane plane;  // start plane with flag bit 0; result plane (polar)
  double residual;     // norm of the last residual vector
  int evaluations;
  int status;  // 0 converged, else solver info + 1; 1 while not completed
};

struct Ultimate_Plane_Result {
  Strain_Plane plane;
  double forces[4];  // of the result plane at the design-group factor, about the origin
  double residual;
  int evaluations;
  double capacity_ratio;  // (F.C)/|F|^2; -1 until computed
  double utilisation;
  int status;
};

struct Required_Factor_Result : Ultimate_Plane_Result {
  double factor;  // the design-group factor found (or the governing bound)
  int outcome;    // REQUIRED_FACTOR_*
};
enum {
  REQUIRED_FACTOR_FOUND = 0,
  REQUIRED_FACTOR_MINIMUM = 1,
  REQUIRED_FACTOR_EXCEEDED = 2,
  REQUIRED_FACTOR_FAILED = 0x1000
};

struct Domain_Point_Result {
  double angle;  // start value with flag bit 0; result in [0, 2 pi)
  double p;      // domain parameter 0..33
  double forces[4];
  double residual;
  int evaluations;
  double capacity_ratio;  // (T.C)/|T|^2 over N, My, Mz
  int status;
};

// The module-wide state the callbacks read.
struct Solver_Context_State {
  double ref_u, ref_v;      // reference point of the moments
  double scales[4];         // multipliers of the N, My, Mz, Ft equations
  double squared_tolerance;
  double design_factor;
  Section_Model* model;     // null outside a search
  double* target;           // null outside a search; points to target_store
  double target_store[4];
  double basis[4][4];       // e0..e3
  int basis_built;
  double factor_range[2];
  double log_factor_range[2];
  int function_count, jacobian_count;
  int counting;
};
extern Solver_Context_State Solver_Context;

extern double Target_Utilisation;       // 1.0 at start
extern double Required_Safety_Setting;  // 1.0 at start
extern int Domain_Search_Stage;         // 1 at start

inline constexpr int SEARCH_START_FROM_RESULT = 0x1;
inline constexpr int ULTIMATE_NO_FALLBACK = 0x2;
inline constexpr int ULTIMATE_NO_DOMAIN_SEARCH = 0x4;
inline constexpr int FORCES_NO_RESTART = 0x2;

// ---------------------------------------------------------------------------
// Plane for given forces, shared services

int Solve_Plane_For_Forces(Section_Model* model, const double target[4], double design_factor,
                           const Solver_Control* control, Plane_Search_Result* result, int flags);
int Set_Force_Scales(const double target[4]);
void Start_Plane_For_Forces(const double target[4], Strain_Plane* out);
void Force_Residuals_3(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);
void Force_Residuals_4(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);
void Build_Direction_Basis(const double* target);
void Reset_Solver_Counters();
void Get_Solver_Counters(int* functions, int* jacobians);
int Set_Solver_Counting(int on);

// With restarts from the scaled ultimate plane (flag bit 1: no restarts).
int Calc_Strain_Plane_For_Forces(Section_Model* model, const double target[4], double design_factor,
                                 const Solver_Control* control, Plane_Search_Result* result, int flags);

// ---------------------------------------------------------------------------
// Ultimate plane and capacity ratio

int Calc_Ultimate_Strain_Plane(Section_Model* model, const double forces[4], double design_factor,
                               const Solver_Control* control, Ultimate_Plane_Result* result, int flags,
                               double target_utilisation);
int Calc_Ultimate_Strain_Plane_Unit(Section_Model* model, const double forces[4], double design_factor,
                                    const Solver_Control* control, Ultimate_Plane_Result* result, int flags);
int Solve_Ultimate_Plane(Section_Model* model, const double target[4], const Solver_Control* control,
                         double design_factor, double ref_u, double ref_v, Ultimate_Plane_Result* result, int flags,
                         double target_utilisation);
void Ultimate_Residuals_3(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);
void Ultimate_Residuals_4(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);

// ---------------------------------------------------------------------------
// Ultimate point on the strain domain

// The capacity preparation shared by the ultimate searches: the reference
// point (point of action of the uniform-strain resistance), the magnification
// g and the target g*F.  The context's reference point is left as it was.
void Prepare_Capacity_Target(Section_Model* model, const double forces[4], double design_factor, double* ref_u,
                             double* ref_v, double* magnification, double target[4]);
int Calc_Ultimate_Domain_Point(Section_Model* model, const double forces[4], double design_factor,
                               const Solver_Control* control, Domain_Point_Result* result, int flags);
int Solve_Ultimate_Domain_Point(Section_Model* model, const double target[4], const Solver_Control* control,
                                double design_factor, double ref_u, double ref_v, Domain_Point_Result* result,
                                int flags);
// out = {angle, p}
int Start_Domain_Point(Section_Model* model, const double target[4], double out[2], double design_factor,
                       double ref_u, double ref_v);
void Project_Force_Direction(double p, double forces[3], double out[2]);
void Domain_Projection_Residuals(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);

// ---------------------------------------------------------------------------
// Required design-group factor

// limits = {lambda min, lambda max, (unused), gamma fix (<= 0: strain-dependent)}
int Calc_Required_Design_Factor(Section_Model* model, const double forces[4], const double limits[4],
                                const Solver_Control* control, Required_Factor_Result* result);
int Required_Safety_Factor(Section_Model* model, const Strain_Plane* plane, double gamma_given, double* out,
                           Strain_Extremes* extremes);
void Required_Factor_Residuals(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);

#pragma once
// User-defined stress-strain laws of a "free" concrete or reinforcing steel
// on a bar option page: the block builders that add the law's rows to a
// scrollable view area (src/dialogs/view_area.hpp), the entry points of the
// material dialogs, a small sheet of its own for one law, and the creep and
// shrinkage rows of a user-defined concrete.
//
// The blocks bind their fields to the module state Free_Material_State: the
// caller fills it before its dialog and reads it back afterwards. Strains are
// held positive (the law values are their negatives). The blocks clamp
// negative entries to 0 and validate nothing else.
//
// Every block is rebuilt from scratch after each change of a bound value; a
// "berechnen" button takes effect at the next build.

// Values of the free concrete and steel laws (MN/m², per mille, kg/m³).
struct Free_Material_Values {
  double fck = 0;        // characteristic compressive strength, positive
  double eps_c2 = 0;     // strain at the peak of the parabola, positive
  double eps_c2u = 0;    // ultimate compressive strain, positive
  double n_c = 0;        // exponent of the parabola
  double ecm = 0;        // secant modulus
  double fctm = 0;       // mean tensile strength
  double density = 0;    // shown (inactive) for application 80 only
  int design_code = 0;   // code of the modulus and tensile-strength formulas
  double fyk = 0;        // steel yield strength
  double ftk = 0;        // steel tensile strength
  double eps_su = 0;     // steel ultimate strain
  double es = 0;         // steel modulus
  double cs_density = 0; // concrete of the creep and shrinkage block
  int cs_code = 0;
  double cs_fck = 0;
  double phi_final = 0;     // creep coefficient phi(inf, t0k)
  double moment_ratio = 0;  // M1perm / M1Ed of the buckling checks
  double eps_cs_final = 0;  // shrinkage strain eps_cs,inf (per mille)
};

extern Free_Material_Values Free_Material_State;

// Colour of all texts of the two law blocks (set by the caller).
extern int Curve_Block_Text_Colour;
// Colour of the texts of the creep and shrinkage block; nothing sets it.
extern int Row_Text_Colour;
// Nonzero: the E_cm (f_ctm) field is drawn inactive. Kept between builds.
extern int Ecm_Locked;
extern int Fctm_Locked;
// Set by a "berechnen" button to kCompute_Ecm or kCompute_Fctm; cleared by
// the build that serves it.
extern int Compute_Request;
// The two "berechnen" check boxes of the creep and shrinkage block.
extern int Phi_Compute;
extern int Eps_Compute;

inline constexpr int kCompute_None = 0;
inline constexpr int kCompute_Ecm = 1;
inline constexpr int kCompute_Fctm = 2;

// Concrete class index of a free class in the material layer's formulas.
inline constexpr int kFree_Concrete_Class = 30;

// Sets the page style and adds the concrete block (is_concrete nonzero) or
// the steel block at *y, editable (Edit) or read-only (Show); *y advances
// past the block.
void Material_Curve_Block_Edit(int is_concrete, int area, int width, int x, int* y);
void Material_Curve_Block_Show(int is_concrete, int area, int width, int x, int* y);

// Add the block at *y, advance *y, return 1. editable chooses Always_Active
// or Never_Active as the active flag of the law fields.
int Concrete_Curve_Block(int area, int width, int x, int* y, int editable);
int Rebar_Curve_Block(int area, int width, int x, int* y, int editable);

// A sheet of its own for one law held in values: concrete f_ck, eps_c2,
// eps_c2u (both negative, per mille), n_c, E_cm, f_ctm, density; steel f_yk,
// f_tk, eps_su, E_s. code is the design code of the formulas. 1 when the
// user confirmed (values written back, density excepted), 0 when cancelled
// (values untouched).
int Material_Curve_Sheet(int is_concrete, int code, double* values);

// The creep coefficient and shrinkage strain rows of a user-defined
// concrete (Free_Material_State.cs_*); returns the new y (also in *y).
int Creep_Shrinkage_Block(int area, int width, int x, int* y);

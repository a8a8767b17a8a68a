// Limit values of the crack checks: limit bar diameters (mm) by method and
// rule set, the allowable steel strain, the factor tables and the crack
// width by calculation.  Pure functions of plain values; the crack-width
// pass copies the outcomes into its record.
#pragma once



// What a limit rule asks of the crack-width pass.
enum Crack_Limit_Action {
  crack_limit_set = 0,        // limit (and spacing) written
  crack_limit_raise_area = 1, // multiply the layer's area by raise_factor, next pass
  crack_limit_end_table = 2,  // bottom_as = -6.0, end of the check
};

struct Crack_Limit_Outcome {
  int action;           // Crack_Limit_Action
  double limit;         // limit diameter (mm) or strain (per mille)
  double raise_factor;  // >= 1.001 when action is crack_limit_raise_area
  double spacing_limit; // cm, DIN 1045 (7.88) only, else 0
  double sigma_used;    // stress after the rule's own cap (MN/m2)
};

// Factor tables by load duration (0 long-term, 1 short-term; 2 or more:
// user_kt) and bond class (0 good, 1 poor).
double Crack_Factor_Kt(int load_duration, double user_kt);
double Crack_Factor_Beta2(int load_duration);
double Crack_Factor_Beta1(int bond_class);
double Crack_Factor_K1(int bond_class);
double Crack_Factor_E1(int bond_class);
double Crack_Factor_E2(int bond_class);

// Clamp of every computed limit diameter to [1, 60] mm.
double Clamp_Limit_Diameter(double phi);

// Method 0: allowable strain 1000 sigma/Es (per mille), 0 for sigma < 0.001.
double Crack_Limit_Strain(double sigma, double es);

// Method 1, DIN 1045-1: phi* = 18 Es wk/sigma^2, scaled by
// max(fct_eff, (1 - kt) sigma As/Act)/3.0.
double Crack_Limit_DIN_1045_1(double sigma, double es, double wk, double fct_eff, double kt,
                              double as, double act);

// Method 1, EN 1992-1-1.  annex_variant nonzero: phi* = 0.174 Es (100 wk)/sigma^2
// with the scale fct_eff/2.9; zero: phi* from the limit diameter table with the
// scale max(fct_eff, (1 - kt) sigma As/Act)/2.9 times bending_factor, the
// factor kc hcr / (2 (h - d)) of eq. (7.6N) for a section in bending (1.0
// otherwise).
Crack_Limit_Outcome Crack_Limit_EN_1992(int annex_variant, double sigma, double es, double wk,
                                        double fct_eff, double kt, double as, double act,
                                        double bending_factor = 1.0);

// The factor kc hcr / (2 (h - d)) of EN 1992-1-1 eq. (7.6N) for a
// rectangular section in bending: kc of eq. (7.1) from the mean stress
// sigma_c = -n / (b h) (compression positive, MN/m2), hcr the height of the
// tension zone just before cracking (cm), h the height and h_minus_d the axis
// distance of the layer (cm). 1.0 for values that give no factor.
double Crack_Bending_Factor_EN(double sigma_c, double fct_eff, double h, double hcr,
                               double h_minus_d);

// Which equation of EN 1992-1-1 7.3.3 (2) scales the limit diameter.
enum Crack_Limit_Equation {
  crack_equation_none = 0,
  crack_equation_bending = 1,  // eq. (7.6N), the section at least partly compressed
  crack_equation_tension = 2,  // eq. (7.7N), the whole section in tension
};

// A layer that the table method of EN 1992-1-1 with the recommended values
// refuses because its bar diameter exceeds every limit diameter the table
// gives it: the equation that scales phi*s, the bar diameter, the limit
// phi_s it reaches and the steel stress and crack width at which.  No
// refusal while diameter is 0.
struct Crack_Table_Refusal {
  int equation;     // Crack_Limit_Equation
  double diameter;  // mm, the layer's bar diameter
  double limit;     // mm, the largest limit diameter phi_s the table gives
  double sigma;     // MN/m2, the steel stress of that limit
  double width;     // mm, crack width wk
  double axis;      // cm, the face's axis distance h - d that scales the limit
};

struct Crack_Zone_Scale {
  int equation;   // Crack_Limit_Equation
  double hcr;     // cm, height of the tension zone just before cracking
  double factor;  // kc hcr / (2 (h - d)) or hcr / (8 (h - d)); 1.0 without an equation
};

// The scale of the limit diameter of one layer by EN 1992-1-1 7.3.3 (2).
// The tension zone is the one just before cracking: the layer's face at
// fct_eff under the mean stress sigma_m = N / A of the load (tension
// positive, MN/m2), so it does not shrink with the moment.  y_near is the
// distance of the layer's face from the centroid, h the height and
// h_minus_d the axis distance of the layer (cm).  A section in bending
// whose zone stays within h takes eq. (7.6N); a zone over the whole height
// and a section in tension take eq. (7.7N) with hcr = h.
Crack_Zone_Scale Crack_Zone_Scale_EN(bool bending, double sigma_m, double fct_eff, double h,
                                     double y_near, double h_minus_d);

// The lowest steel stress of EN 1992-1-1 Table 7.2N (160 N/mm2): below it
// the table value phi* is extrapolated.
double Crack_Table_Lowest_Stress_EN();

// The table value phi* alone (annex variant 0), before scaling and clamping.
Crack_Limit_Outcome Crack_Table_Diameter_EN(double sigma, double wk);

// The smallest crack width of the rows of Table 7.2N (0.2 mm): below it the
// table holds no limit diameter (the table's row of 0.1 mm is the
// program's own extension, not the code's).
double Crack_Table_Smallest_Width_EN();

// True when the table value phi* at sigma is the largest its row reaches
// (40 mm): a lower steel stress, a larger area, gives no larger limit.
bool Crack_Table_Exhausted_EN(double sigma, double wk);

// Method 1, ONORM B 4700.  d and b in cm, areas in cm2; tsf is the tensile
// strength factor.
Crack_Limit_Outcome Crack_Limit_ONORM(double sigma, double wk, double as, double act,
                                      double tsf, double area, double d, double b);

// Method 1, DIN 1045 (7.88) with the table row (0..3).  circle_radius > 0
// selects the circle factor; given_phi is the layer's diameter (mm).
Crack_Limit_Outcome Crack_Limit_DIN_1045_88(int row, double sigma, double fyd, double tsf,
                                            double d, double h_k, double circle_radius,
                                            double given_phi);

// Method 4 inputs and outputs of one layer.
struct Crack_Width_Calc_Input {
  int variant;          // 1 DIN 1045-1, 4 EN 1992
  int annex_variant;    // EN: 0 recommended values, nonzero the formula rules
  int gfk_bars;         // nonzero: glass-fibre bars
  double sigma, es, ecm, fct_eff, kt, k1, k2, k3, k4;
  double wk;            // mm
  double phi;           // given diameter, mm
  double cover;         // cm
  double as, act, area; // cm2
};
struct Crack_Width_Calc_Result {
  int valid;            // 0: layer skipped (no stress, no Act or no steel)
  double limit;         // limit diameter, mm (clamped)
  double spacing;       // sr,max, mm
  double width;         // mm
  double strain_diff;   // esm - ecm, per mille
  double sigma_sr;      // MN/m2
};
// k2 from the fibre strains: (e1 + e2)/(2 max) when both are positive, else 0.5.
double Crack_Factor_K2(double eps_top, double eps_bottom);
Crack_Width_Calc_Result Crack_Width_By_Calculation(const Crack_Width_Calc_Input& in);


// Table row of DIN 1045 (7.88) from the environment row: below 0 none (-1),
// 0 -> 0, 1..3 -> 1, 4 -> 2, 5 and above -> 3.
int Crack_Table_Row_DIN_1045_88(int environment_row);

// Results of one layer of the methods after Schiessl (2) and Noakowski (3).
struct Crack_Layer_Result {
  int valid;        // 0: layer skipped, nothing written
  double limit;     // limit diameter, mm (clamped)
  double width;     // calculated crack width, mm
  double sigma_sr;  // MN/m2
};

// Method 2: fct,eff = 0.24 f^(2/3) tsf for the nominal strength f.
double Crack_Fct_Eff_Schiessl(double f_nominal, double tsf);
// k is the layer factor, m the cracking stress multiplier of the shape,
// areas in cm2, wk and phi in mm.
Crack_Layer_Result Crack_Limit_Schiessl(double sigma, double k, double act, double as,
                                        double area, double m, double fct_eff, double wk,
                                        double phi, double es, double beta1, double beta2,
                                        double k1);

// Method 3: the layer's effective tensile strength from k, h_k (cm), the
// nominal strength f and tsf; a is 0.22 for k >= 0.01, else 0.5.
double Crack_Fct_Noakowski(double k, double h_k, double f_nominal, double tsf);
double Crack_Factor_A_Noakowski(double k);
Crack_Layer_Result Crack_Limit_Noakowski(double sigma, double k, double h_k, double f_nominal,
                                         double tsf, double m, double as, double area,
                                         double wk, double phi, double es, double e1,
                                         double e2);

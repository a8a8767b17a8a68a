#pragma once
// Reinforced-concrete section of horizontal trapezoids, its stress-strain
// laws and the section forces of a strain plane.
//
// Units: m, kN, kN/m^2; strains plain (not permille), compression negative;
// z runs downwards from the top edge (z = 0) to total_depth.  A strain plane
// is given by the strain at the top edge and the strain at the bottom edge.
// N is positive in tension, M is taken about reference_axis and is positive
// when it compresses the top.

#include <cmath>
#include <cstdint>

struct Section_Concrete_Law {
  double fc;            // plateau stress in compression (positive)
  double eps_cu;        // ultimate compressive strain (negative)
  double eps_c2;        // strain at which the curve reaches fc (negative)
  double n;             // parabola exponent, or k of the nonlinear law
  double fct;           // tensile strength, 0 = no tension
  double eps_ct_limit;  // tensile strain beyond which nothing is carried
  double eps_ct_peak;   // tensile strain at which fct is reached
  double strain_offset; // added to every strain before evaluation
  std::uint32_t law_type;  // 1 = nonlinear law, else parabola-rectangle
};

struct Section_Steel_Law {
  double fy_t;
  double k_t;
  double eps_su_t;
  double eps_aux;
  double Es_t;
  double fy_c;
  double k_c;
  double eps_su_c;
  double Es_c;
  std::uint32_t subtract_concrete;
  std::uint32_t spare;
};

constexpr int kMaxTrapezoids = 64;
constexpr int kMaxSingleBars = 50;
constexpr int kMaxDesignedBars = 64;

struct Concrete_Section_Record {
  std::int32_t trapezoid_count;
  double total_depth;
  double z_top[kMaxTrapezoids];
  double z_bottom[kMaxTrapezoids];
  double reference_axis;
  double width_top[kMaxTrapezoids];
  double width_bottom[kMaxTrapezoids];
  double width_slope[kMaxTrapezoids];
  double width_intercept[kMaxTrapezoids];
  double top_layer_depth;
  double bottom_layer_depth;
  double outer_ring_radius;
  double inner_ring_radius;
  Section_Concrete_Law concrete;
  Section_Steel_Law steel_upper;
  Section_Steel_Law steel_lower;
  Section_Steel_Law steel_bars;
  Section_Steel_Law steel_single;
  double min_reinforcement_percent;
  double spare_percent;
  double ring_marker;
  double inner_ring_share;
  std::int32_t single_bar_count;
  double single_bar_area[kMaxSingleBars];
  double single_bar_depth[kMaxSingleBars];
  std::uint32_t design_flags;
};

// Shapes -------------------------------------------------------------------

int Init_Section_Record(Concrete_Section_Record* rec);
// The same values, for a record that only strain-state solves read: the
// trapezoids beyond the first and the single bars are left unwritten (a
// solve reads and compares nothing beyond the counts), every other byte is
// set as by Init_Section_Record.  The builder sets the counts and entries.
int Init_Section_Record_For_Solves(Concrete_Section_Record* rec);
// Circle (r <= 0) or ring of 64 trapezoids with the area of the circle.
int Make_Circle_Section(Concrete_Section_Record* rec, double R, double r);
Concrete_Section_Record* Build_T_Section(Concrete_Section_Record* rec, double h, double hf,
                                         double bf, double bw);
double Calc_Section_Centroid(const Concrete_Section_Record* rec);
// Offset between the top of the 128-gon of the last circle and the circle's
// own top; 0 after any other shape was prepared.
double Get_Circle_Top_Offset();

// Laws ---------------------------------------------------------------------

double Concrete_Law_EC2(double scale, double k, double eta);
double Concrete_Law_Parabola(double scale, double n, double eta);
double Calc_Concrete_Stress(const Section_Concrete_Law* law, double eps);

namespace section_law_detail {
// Whether the excess d rounded to two decimals (Round_Decimals(d, 2)) is
// above zero: floor(100 d + 0.5) / 100 is positive exactly when 100 d + 0.5
// reaches 1, so the rounding itself is not needed.
inline bool Above_Zero_At_Two_Decimals(double d) { return d * 100.0 + 0.5 >= 1.0; }
}  // namespace section_law_detail

// Stress of a steel law at a strain; inline, as the section and strip sums
// evaluate it once per bar.
inline double Calc_Steel_Stress(const Section_Steel_Law* st,
                                const Section_Concrete_Law* concrete, double eps) {
  double s;
  if (eps > 0.0) {
    s = eps * st->Es_t;
    if (section_law_detail::Above_Zero_At_Two_Decimals(std::fabs(s) - st->fy_t)) {
      double ey = st->fy_t / st->Es_t;
      if (std::fabs(st->eps_su_t) != ey)
        s = st->fy_t + (std::fabs(eps) - ey) * (st->k_t - 1.0) * st->fy_t /
                           (std::fabs(st->eps_su_t) - ey);
      else
        s = (st->k_t * st->fy_t == st->fy_t) ? st->fy_t : 1e100;
    }
  } else {
    s = eps * st->Es_c;
    if (section_law_detail::Above_Zero_At_Two_Decimals(std::fabs(s) - st->fy_c)) {
      double ey = st->fy_c / st->Es_c;
      double g = eps < 0.0 ? -1.0 : 1.0;
      if (std::fabs(st->eps_su_c) != ey)
        s = g * (st->fy_c + (std::fabs(eps) - ey) * (st->k_c - 1.0) * st->fy_c /
                                (std::fabs(st->eps_su_c) - ey));
      else
        s = (st->k_c * st->fy_c == st->fy_c) ? g * st->fy_c : g * 1e100;
    }
  }
  if (concrete != nullptr && st->subtract_concrete != 0) s -= Calc_Concrete_Stress(concrete, eps);
  return s;
}

void Integrate_Trapezoid_Gauss(int law_type, double* N, double* M, double c, double s, double z1,
                               double z2, double e0, double k, double f, double e_ref,
                               double shape);

// Section forces -------------------------------------------------------------

void Integrate_Concrete_Forces(const Section_Concrete_Law* law, int count, const double* z_top,
                               const double* z_bottom, const double* width_slope,
                               const double* width_intercept, double e1, double e2, double z1,
                               double z2, double* N, double* M);
void Calc_Concrete_Strip_Forces(const Section_Concrete_Law* law, int count, const double* z_top,
                                const double* z_bottom, const double* width_slope,
                                const double* width_intercept, double e1, double e2, double z1,
                                double z2, double* N, double* M);
int Calc_Section_Forces(const Concrete_Section_Record* rec, const double* areas,
                        const double* depths, int n, double e_top, double e_bottom,
                        int layer_mode, double* N, double* M);
// Tangent stiffness of the section forces of Calc_Section_Forces at a
// strain plane: d[0][0] = dN/de_top, d[0][1] = dN/de_bottom, d[1][0] =
// dM/de_top, d[1][1] = dM/de_bottom, from the slopes of the laws (on a kink
// of a law the slope of one of its sides), with the moving drop of the
// concrete stress where the tension ends.
void Calc_Section_Tangent(const Concrete_Section_Record* rec, const double* areas,
                          const double* depths, int n, double e_top, double e_bottom,
                          int layer_mode, double d[2][2]);
// Slopes d(sigma)/d(eps) of the two laws at a strain.
double Calc_Concrete_Slope(const Section_Concrete_Law* law, double eps);
double Calc_Steel_Slope(const Section_Steel_Law* steel, const Section_Concrete_Law* concrete,
                        double eps);
double Calc_Unit_Area_Forces(const Concrete_Section_Record* rec, const Section_Steel_Law* laws,
                             const double* depths, int n, double N_target, double e_top,
                             double e_bottom, double* sum_stress, double* sum_stress_lever,
                             double* sum_abs_stress_lever, double* N_concrete,
                             double* M_concrete, double* M_total, double* area);
// Depth of the resultant of the tensile forces of the design bar list.
double Calc_Tension_Resultant_Depth(int count, Section_Concrete_Law concrete, double e_top,
                                    double e_bottom, double h);

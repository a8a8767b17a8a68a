// Equal bar areas with the variable safety factor of DIN 1045 (1988), and
// the minimum reinforcement.

#include <cmath>

#include "common/numeric.hpp"
#include "concrete/concrete.hpp"
#include "concrete/design_state.hpp"

namespace {

// Filled with copies of steel_bars when a design starts and read back through
// Variable_Safety_Context. It is one shared array, so two designs must not run at the same time.
Section_Steel_Law g_sym_laws[kMaxDesignedBars];

// Carries the design problem through the integer argument of Find_Root_Brent. Just the address is
// passed, so the object must live until the root search returns.
struct Variable_Safety_Context {
  double e_a, e_b;  // start strains: compressed edge, other edge
  const Concrete_Section_Record* rec;
  const Section_Steel_Law* laws;
  const double* depths;
  int count;
  // A size below 1e-5 asks for the factor that depends on the steel strain; any other value is
  // used as given.
  double gamma;
  double N, M;
  int orientation;  // 0 bottom compressed, else top compressed
};

struct Pivots {
  double z_a, z_s, z_b, z_C, e_su;
};

Pivots Pivots_(const Concrete_Section_Record* rec, int orientation) {
  const double h = rec->total_depth;
  // With eps_c2 = -0.002 and eps_cu = -0.0035, r is 0.571, and z_C lies at 0.429 h when the top is
  // compressed. The plane from eps_cu at the top to zero at the bottom has exactly eps_c2 there,
  // so the turn about z_C follows the turn about eps_cu without a jump.
  const double r = rec->concrete.eps_c2 / rec->concrete.eps_cu;
  Pivots p;
  if (orientation == 0) {
    p = {h, rec->top_layer_depth, 0.0, r * h, rec->steel_bars.eps_su_t};
  } else {
    p = {0.0, rec->bottom_layer_depth, h, (1.0 - r) * h, rec->steel_bars.eps_su_t};
  }
  return p;
}

// RN and RM are what is left of the balance under the gamma-fold load. Both must be within
// tolerance before A is accepted as the area per bar.
struct Plane_Eval {
  double et, eb, gamma, RN, RM, A, Nc, Mc;
};

// Evaluations of the current design, against kMaxSymmetricEvaluations.
long g_evaluations = 0;
// Evaluate_ can set this in the middle of a root search, which does not know the flag. The design
// loop therefore tests it after the steps and again after Find_Root_Brent.
bool g_exhausted = false;


Plane_Eval Evaluate_(const Variable_Safety_Context& c, const Pivots& p, double ea, double eb) {
  if (++g_evaluations > kMaxSymmetricEvaluations) g_exhausted = true;
  Plane_Eval v{};
  const double h = c.rec->total_depth;
  v.et = c.orientation ? ea : eb;
  v.eb = c.orientation ? eb : ea;
  // The factor follows from the strain at the tension layer, so it changes from plane to plane and
  // must be known before gamma * N is balanced.
  double es = Plane_Strain_At(v.et, v.eb, h, p.z_s);
  v.gamma = Required_Safety_Factor(c.gamma, es);
  double ss, ssl, sasl, Mt;
  v.RN = Calc_Unit_Area_Forces(c.rec, c.laws, c.depths, c.count, v.gamma * c.N, v.et, v.eb, &ss,
                               &ssl, &sasl, &v.Nc, &v.Mc, &Mt, &v.A);
  v.RM = Mt - v.gamma * c.M;
  return v;
}

}  // namespace

double Variable_Safety_Factor(double e) {
  if (e >= 0.003) return 1.75;
  if (e < 0.0) return 2.1;
  // Linear between the two constants: e = 0.0015 gives 1.75 + 0.0015 * 116.67 = 1.925. At e = 0
  // the line reaches 2.1, so the moment residual sees no jump in the factor.
  return 1.75 + (0.003 - e) * 116.66666666666666;
}

double Required_Safety_Factor(double given, double e) {
  return std::fabs(given) < 1e-5 ? Variable_Safety_Factor(e) : given;
}

// Moment residual after one step of length t from the stored plane. It uses the same step function
// as the walk, so t = 0 is the plane before the step and t = dt the plane after it.
double Residual_Variable_Safety(double t, std::intptr_t context) {
  const Variable_Safety_Context& c = *reinterpret_cast<const Variable_Safety_Context*>(context);
  Pivots p = Pivots_(c.rec, c.orientation);
  double ea = c.e_a, eb = c.e_b;
  Step_Ultimate_Polygon(&ea, &eb, p.z_a, p.z_s, p.z_b, p.z_C, p.e_su, c.rec->concrete.eps_c2,
                        c.rec->concrete.eps_cu, t);
  return Evaluate_(c, p, ea, eb).RM;
}

long Last_Symmetric_Design_Evaluations() { return g_evaluations; }

// Walks the failure planes, lets Evaluate_ find the bar area that balances the force on each, and
// looks for the plane where the moment fits too. Returns 0 with a balanced design, or 1 with the
// last plane evaluated.
int Design_Symmetric_Variable_Safety(int count, Section_Design_Result* res, double N, double M,
                                     double gamma) {
  g_evaluations = 0;
  g_exhausted = false;
  const Concrete_Section_Record* rec = &Design_Work_Section;
  const Section_Concrete_Law& cl = rec->concrete;
  const double h = rec->total_depth;
  // Keeps the writes to g_sym_laws and to the local areas array within bounds.
  if (count > kMaxDesignedBars) count = kMaxDesignedBars;
  const double tol_N = std::fmax(std::fmin(0.005 * h, 0.001 * N), 0.003);
  // For h = 0.5 and M = 4 the bounds are 0.00625 and 0.004, so tol_M is 0.004; it never falls
  // below 0.003.
  const double tol_M = std::fmax(std::fmin(0.025 * h * h, 0.001 * M), 0.003);
  for (int i = 0; i < count; ++i) g_sym_laws[i] = rec->steel_bars;
  int orientation = M >= 0.0 ? 1 : 0;
  // Depth at which the load acts. Without a normal force there is no such point, and the
  // small-area trial below stays closed.
  const double ecc = N != 0.0 ? rec->reference_axis + M / N : -1.0;
  const bool inside = N != 0.0 && ecc > 0.0 && ecc < h;
  int steps = 5;
  int flips = 0;
  long steps_in_orientation = 0;
  // Once the trial of small areas has failed, it is not repeated in this orientation; a flip opens
  // it again.
  bool small_branch_off = false;
  Plane_Eval last{};
  auto accept = [&](const Plane_Eval& v, double area_per_bar) {
    res->eps_top = v.et;
    res->eps_bottom = v.eb;
    res->eps_layer_top = Plane_Strain_At(v.et, v.eb, h, rec->top_layer_depth);
    res->eps_layer_bottom = Plane_Strain_At(v.et, v.eb, h, rec->bottom_layer_depth);
    res->tension_resultant_depth = -1.0;
    res->area_top = res->area_bottom = area_per_bar;
    res->area_total = area_per_bar * count;
    res->safety_factor = v.gamma;
  };
  for (;;) {
    Variable_Safety_Context c{0.0, 0.0, rec, g_sym_laws, Design_Bar_List_State.depth,
                              count, gamma, N, M, orientation};
    Pivots p = Pivots_(rec, orientation);
    double ec;
    // ec is the strain of edge b on the plane that has eps_cu at edge a and e_su in the steel.
    // Equal depths would divide by zero and are handled apart.
    if (p.z_s == p.z_a)
      ec = p.e_su == cl.eps_cu ? cl.eps_cu : (p.z_b >= p.z_a ? 1e100 : -1e100);
    else
      ec = cl.eps_cu + (p.e_su - cl.eps_cu) * (p.z_b - p.z_a) / (p.z_s - p.z_a);
    // Signed length of the walk with a tenth added. For eps_c2 = -0.002, eps_cu = -0.0035 and ec =
    // 0.00594, L is -0.0191, and five steps give dt = -0.0038.
    const double L = 1.1 * (cl.eps_c2 + cl.eps_cu - 2.0 * ec);
    const double dt = L / steps;
    double ea = p.e_su, eb = p.e_su;
    Plane_Eval prev = Evaluate_(c, p, ea, eb);
    last = prev;
    if (std::fabs(prev.RN) < tol_N && std::fabs(prev.RM) < tol_M) {
      accept(prev, prev.A);
      return 0;
    }
    double walked = 0.0;
    for (;;) {
      double pa = ea, pb = eb;
      int rc = Step_Ultimate_Polygon(&ea, &eb, p.z_a, p.z_s, p.z_b, p.z_C, p.e_su, cl.eps_c2,
                                     cl.eps_cu, dt);
      walked += dt;
      ++steps_in_orientation;
      if (rc == 1 || g_exhausted) break;
      Plane_Eval v = Evaluate_(c, p, ea, eb);
      last = v;
      // A step is worth refining when the moment residual changes sign with the force balanced on
      // at least one end, or when the force residual changes sign with both ends unbalanced.
      bool m_change = (prev.RM < 0.0) != (v.RM < 0.0) &&
                      (std::fabs(prev.RN) < 1e-5 || std::fabs(v.RN) < 1e-5);
      bool n_change = (prev.RN < 0.0) != (v.RN < 0.0) && std::fabs(prev.RN) >= 1e-5 &&
                      std::fabs(v.RN) >= 1e-5;
      if (m_change || n_change) {
        if (std::fabs(v.RN) < tol_N && std::fabs(v.RM) < tol_M) {
          accept(v, v.A);
          return 0;
        }
        // The root search starts again from the plane before the step, so its interval is 0 to dt.
        Variable_Safety_Context rc_ctx = c;
        rc_ctx.e_a = pa;
        rc_ctx.e_b = pb;
        int status = 0;
        double t = Find_Root_Brent(0.0, dt, Residual_Variable_Safety, 1000, 1e-20, 0.1 * tol_M,
                                   reinterpret_cast<std::intptr_t>(&rc_ctx), &status);
        if (g_exhausted) break;
        if (status > 0) {
          double a2 = pa, b2 = pb;
          Step_Ultimate_Polygon(&a2, &b2, p.z_a, p.z_s, p.z_b, p.z_C, p.e_su, cl.eps_c2,
                                cl.eps_cu, t);
          Plane_Eval w = Evaluate_(c, p, a2, b2);
          // The root was sought for the moment alone, so the force must be tested as well. If it
          // does not fit, the walk goes on.
          if (std::fabs(w.RN) < tol_N && std::fabs(w.RM) < tol_M) {
            accept(w, w.A);
            return 0;
          }
        }
      }
      // the concrete nearly carries the load alone
      if (!small_branch_off && inside && v.gamma * N < 1e-5 && v.Nc < 1e-5 &&
          std::fabs(0.95 * v.gamma * N) <= std::fabs(v.Nc) &&
          std::fabs(0.95 * v.gamma * M) <= std::fabs(v.Mc)) {
        double a1 = std::atan2(v.Mc, v.Nc), a2 = std::atan2(v.gamma * M, v.gamma * N);
        double da = std::fabs(a1 - a2);
        // Takes the shorter way round the circle: 179 and -179 degrees are 2 degrees apart, not
        // 358.
        if (da > 3.14159265358979323846) da = 2.0 * 3.14159265358979323846 - da;
        if (da < 15.0 * 3.14159265358979323846 / 180.0) {
          double areas[kMaxDesignedBars];
          for (int k = 0; k <= 100; ++k) {
            // The total area grows from 0 to 5e-5 in steps of 5e-7. The first one that reaches the
            // required factor is taken, which makes it the smallest on this grid.
            double per = k * 5e-7 / count;
            for (int i = 0; i < count; ++i) areas[i] = per;
            double lam, ut, ub;
            int ru = Find_Ultimate_Strain_State(rec, areas, Design_Bar_List_State.depth, count, N,
                                                M, 1, &lam, &ut, &ub);
            if (ru < 1) {
              double es = Plane_Strain_At(ut, ub, h, p.z_s);
              double g = Required_Safety_Factor(gamma, es);
              // Rounding to two decimals lets a shortfall of 0.004 pass. The result then stores
              // the required factor g, not the factor lam that was reached.
              if (Round_Decimals(lam - g, 2) >= 0.0) {
                Plane_Eval u{};
                u.et = ut;
                u.eb = ub;
                u.gamma = g;
                accept(u, per);
                return 0;
              }
            }
          }
          small_branch_off = true;
        }
      }
      prev = v;
      // A step of no length (or none at all) never walks the polygon.
      if (rc == -2 || !(std::fabs(walked) <= std::fabs(L)) || !(std::fabs(dt) > 0.0)) break;
    }
    if (g_exhausted) break;
    steps *= 10;
    // Passes with 5, 50 and 500 steps stay below this limit together, so the side changes only
    // after finer passes. The second flip returns to the first side with 100 steps, and the third
    // ends the search.
    if (steps_in_orientation > 5000) {
      ++flips;
      if (flips >= 3 || rec->trapezoid_count < 2) break;
      orientation = orientation ? 0 : 1;
      steps = flips == 2 ? 100 : 5;
      steps_in_orientation = 0;
      small_branch_off = false;
    }
  }
  // The fields are filled even though no balance was found, so the caller must look at the return
  // value.
  accept(last, last.A);
  return 1;
}

// Raises the areas when designed and single bars together fall short of the minimum ratio. Returns
// 0 also when nothing had to change, and 1 when the trial section has no usable load factor.
int Apply_Minimum_Reinforcement(const Concrete_Section_Record* rec, double* areas,
                                const double* depths, int first, int second, int count,
                                double N, double M, int mode, double safety_factor,
                                Section_Design_Result* res) {
  const double rho = rec->min_reinforcement_percent / 100.0;
  double Ac = 0.0;
  for (int i = 0; i < rec->trapezoid_count; ++i)
    Ac += (rec->z_bottom[i] - rec->z_top[i]) * (rec->width_top[i] + rec->width_bottom[i]) / 2.0;
  double AL = 0.0, AS = 0.0;
  for (int i = 0; i < count; ++i) AL += areas[i];
  for (int j = 0; j < rec->single_bar_count; ++j) AS += rec->single_bar_area[j];
  if ((AL + AS) / Ac >= rho) return 0;
  const double A_add = rho * Ac - AS;
  double f[kMaxDesignedBars];
  for (int i = 0; i < count; ++i) {
    // The shares f add up to one. An existing design keeps its proportions; without one, the mode
    // and the sign of M decide where the steel goes.
    if (std::fabs(AL) >= 1e-5)
      f[i] = areas[i] / AL;
    else if (mode >= 1 && mode <= 3)
      f[i] = 1.0 / count;
    else if (M > 0.0)
      f[i] = i == second ? 1.0 : 0.0;
    else if (M < 0.0)
      f[i] = i == first ? 1.0 : 0.0;
    else
      f[i] = 1.0 / count;
  }
  double trial[kMaxDesignedBars];
  for (int i = 0; i < count; ++i) trial[i] = f[i] * A_add;
  const double h = rec->total_depth;
  double lam, et, eb;
  int ru = Find_Ultimate_Strain_State(rec, trial, depths, count, N, M, mode, &lam, &et, &eb);
  double e1 = Plane_Strain_At(et, eb, h, rec->top_layer_depth);
  double e2 = Plane_Strain_At(et, eb, h, rec->bottom_layer_depth);
  double factor = Required_Safety_Factor(safety_factor, M < 0.0 ? e1 : e2);
  // Find_Ultimate_Strain_State sets its outputs to zero first, so the strains read above are
  // defined after a failure too. The test keeps a zero lam out of the division.
  bool failed = ru != 0 || std::fabs(lam) < 1e-5;
  // The minimum is scaled by required over available safety. With rho = 0.008, Ac = 0.25, AS = 0,
  // factor 2.1 and lam 4.2, the ratio is 0.004 and A_req is 0.001. A section without load has lam
  // = 1e100, so nothing is added.
  double ratio = failed ? 0.0 : rho * factor / lam;
  double A_req = ratio * Ac - AS;
  if (A_req > AL) {
    for (int i = 0; i < count; ++i) areas[i] = f[i] * A_req;
    if (!failed) {
      // The areas have changed, so the state is computed again before strains and factor are
      // stored.
      ru = Find_Ultimate_Strain_State(rec, areas, depths, count, N, M, mode, &lam, &et, &eb);
      res->safety_factor = lam;
      res->eps_top = et;
      res->eps_bottom = eb;
      res->eps_layer_top = Plane_Strain_At(et, eb, h, rec->top_layer_depth);
      res->eps_layer_bottom = Plane_Strain_At(et, eb, h, rec->bottom_layer_depth);
      res->result_flags |= kResultFlagMinimum;
      return ru;
    }
  }
  return failed ? 1 : 0;
}

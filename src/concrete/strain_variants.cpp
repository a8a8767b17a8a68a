// Test variants of the strain-state solver and the residual map.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/sorting.hpp"
#include "concrete/concrete.hpp"
#include "concrete/design_state.hpp"

namespace {

// Finds the strains at the top and bottom edge of a section whose resulting forces balance a given
// N and M, by interchangeable methods, and tabulates how far a grid of strain pairs misses that
// balance. Every path rests on Calc_Section_Forces, which turns an edge strain pair into NR and
// MR. The solvers return 0 once the miss is within tolerance and 1 when their iteration budget
// runs out. The variant number below is shared state: it picks the solver for the next GetEps1A
// call and moves on after each one.
int g_variant = 2;
constexpr const char* kMapPath1 = "T:\\f2.dat";
constexpr const char* kMapPath2 = "T:\\f2b.dat";

// Upper strain bound that scales the search steps and the map. Mode 0 has separate upper and lower
// steel and takes the larger limit; other modes have one law.
double E_Max(const Concrete_Section_Record* rec, int layer_mode) {
  return layer_mode == 0 ? std::max(rec->steel_upper.eps_su_t, rec->steel_lower.eps_su_t)
                         : rec->steel_bars.eps_su_t;
}

// Length of the error vector (N - NR, M - MR), so misses of 3 and 4 give 5. Both parts weigh the
// same whatever their units.
double Residual_(const Concrete_Section_Record* rec, const double* areas, const double* depths,
                 int n, double N, double M, int layer_mode, double et, double eb) {
  double NR, MR;
  Calc_Section_Forces(rec, areas, depths, n, et, eb, layer_mode, &NR, &MR);
  return std::sqrt((N - NR) * (N - NR) + (M - MR) * (M - MR));
}

}  // namespace

// Repeated calls with identical input run different solvers: variants 2, 3, 4, then 5 through the
// default case, then 2 again.
int GetEps1A(const Concrete_Section_Record* rec, const double* areas, const double* depths,
             int n, double N, double M, int layer_mode, double* e_top, double* e_bottom) {
  std::printf("GetEps1A, v = %d\n", g_variant);
  std::fflush(stdout);
  int r;
  switch (g_variant) {
    case 2: r = Search_Strain_State(rec, areas, depths, n, N, M, layer_mode, e_top, e_bottom); break;
    case 3: r = Solve_Strain_State_Secant(rec, areas, depths, n, N, M, layer_mode, e_top, e_bottom); break;
    case 4: r = Solve_Strain_State_Pattern(rec, areas, depths, n, N, M, layer_mode, e_top, e_bottom); break;
    default: r = Solve_Strain_State(rec, areas, depths, n, N, M, layer_mode, e_top, e_bottom); break;
  }
  if (++g_variant > 5) g_variant = 2;
  return r;
}

// Pattern search over the mean strain x and half the edge difference c, with top = x - c and
// bottom = x + c. Each round probes one step either way along both axes and moves to the best
// probe only if it beats the current residual; otherwise both steps are halved.
int Solve_Strain_State_Pattern(const Concrete_Section_Record* rec, const double* areas,
                               const double* depths, int n, double N, double M, int layer_mode,
                               double* e_top, double* e_bottom) {
  const double D = E_Max(rec, layer_mode) - rec->concrete.eps_cu;
  double d1 = 0.01 * D, d2 = 0.02 * D;
  double x = 0.0, c = 0.0;
  // The search starts at zero strain, where the residual is taken as the load itself without an
  // evaluation.
  double cur = std::sqrt(N * N + M * M);
  long evals = 0;
  double tx = 0.0, tc = 0.0;
  for (;;) {
    const double mx[4] = {d1, 0.0, -d1, 0.0};
    const double mc[4] = {0.0, d2, 0.0, -d2};
    double best = 0.0;
    int bi = -1;
    for (int i = 0; i < 4; ++i) {
      if (++evals > 100000) {
        *e_top = tx - tc;
        *e_bottom = tx + tc;
        return 1;
      }
      tx = x + mx[i];
      tc = c + mc[i];
      double r = Residual_(rec, areas, depths, n, N, M, layer_mode, tx - tc, tx + tc);
      if (bi < 0 || r < best) {
        best = r;
        bi = i;
      }
    }
    if (best < cur) {
      x += mx[bi];
      c += mc[bi];
      cur = best;
      if (cur <= 0.0025) break;
    } else {
      d1 = static_cast<float>(d1 * 0.5f);
      d2 = static_cast<float>(d2 * 0.5f);
      if (cur <= 0.0025) break;
    }
  }
  *e_top = x - c;
  *e_bottom = x + c;
  return 0;
}

// Iterates on mean strain x and strain slope k. Each pass evaluates the plane once, then corrects
// x from the force error and k from the moment error.
int Solve_Strain_State_Secant(const Concrete_Section_Record* rec, const double* areas,
                              const double* depths, int n, double N, double M, int layer_mode,
                              double* e_top, double* e_bottom) {
  const Section_Concrete_Law& cl = rec->concrete;
  const double h = rec->total_depth;
  const double h2 = static_cast<float>(h / 2.0);
  const double e_max = E_Max(rec, layer_mode);
  const double d0 = 0.001 * (e_max - cl.eps_cu);
  double NR, MR;
  double x, k;
  if (std::fabs(N) >= 1e-5 && N < 0.0) {
    Calc_Section_Forces(rec, areas, depths, n, cl.eps_cu, cl.eps_cu, layer_mode, &NR, &MR);
    x = NR != 0.0 ? -N * (cl.eps_cu + cl.eps_c2) / 2.0 / NR : -d0;
  } else if (N > 0.0) {
    Calc_Section_Forces(rec, areas, depths, n, e_max, e_max, layer_mode, &NR, &MR);
    // Scales the limit strain by the load ratio: N = 100 against NR = 1000 with e_max = 0.025
    // gives a first step of 0.0025.
    x = NR > 0.0 ? N * e_max / NR : d0;
  } else {
    x = -d0;
  }
  if (std::fabs(M) >= 1e-5 && M < 0.0) {
    double z = n > 0 ? depths[Find_Extreme_Index(n, depths, 0)] : rec->top_layer_depth;
    // Extends the line through eps_cu at the bottom edge and e_max at depth z up to the top edge.
    // With h = 0.5, z = 0.05, eps_cu = -0.0035 and e_max = 0.025 this gives about 0.0282.
    double e0 = cl.eps_cu + (e_max - cl.eps_cu) * (0.0 - h) / (z - h);
    Calc_Section_Forces(rec, areas, depths, n, e0, cl.eps_cu, layer_mode, &NR, &MR);
    k = MR != 0.0 ? ((cl.eps_cu - e0) / h) * M / MR : -2.0 * d0 / h;
  } else if (M > 0.0) {
    double z = n > 0 ? depths[Find_Extreme_Index(n, depths, 1)] : rec->bottom_layer_depth;
    double eb = cl.eps_cu + (e_max - cl.eps_cu) * h / z;
    Calc_Section_Forces(rec, areas, depths, n, cl.eps_cu, eb, layer_mode, &NR, &MR);
    k = MR != 0.0 ? ((eb - cl.eps_cu) / h) * M / MR : 2.0 * d0 / h;
  } else {
    k = -2.0 * d0 / h;
  }
  // x and k start at 0; the values above are their first steps
  double x_step = x, k_step = k;
  x = 0.0;
  k = 0.0;
  double x_prev = 0.0, dN_prev = 0.0, k_prev = 0.0, dM_prev = 0.0;
  bool first_x = true, first_k = true;
  for (int it = 0; it < 10002; ++it) {
    double et = x - k * h2, eb = x + k * h2;
    Calc_Section_Forces(rec, areas, depths, n, et, eb, layer_mode, &NR, &MR);
    double dN = N - NR, dM = M - MR;
    *e_top = et;
    *e_bottom = eb;
    if (std::fabs(dN) < 0.0025 && std::fabs(dM) < 0.0025) return 0;
    if (std::fabs(dN) > 0.0025) {
      // An error that did not shrink reverses and halves the last step; a smaller one allows a
      // secant step. Errors of 100 at x = 0 and 60 at x = 0.001 give a step of 0.0015, to x =
      // 0.0025.
      if (!first_x && std::fabs(dN) >= std::fabs(dN_prev)) {
        x_step *= -0.5;
      } else if (!first_x && dN != dN_prev) {
        x_step = (x_prev - x) * dN / (dN - dN_prev);
      }
      first_x = false;
      x_prev = x;
      dN_prev = dN;
      x = x_prev + x_step;
    }
    if (std::fabs(dM) > 0.0025) {
      // Scaling k by M / MR needs both nonzero: a zero MR would divide by zero, and a zero M would
      // force k to 0.
      if (M == 0.0 || MR == 0.0) {
        if (!first_k && std::fabs(dM) >= std::fabs(dM_prev)) {
          k_step *= -0.5;
        } else if (!first_k && dM != dM_prev) {
          k_step = (k_prev - k) * dM / (dM - dM_prev);
        }
        first_k = false;
        k_prev = k;
        dM_prev = dM;
        k = k_prev + k_step;
      } else {
        k *= M / MR;
      }
    }
  }
  // The outputs hold the last plane evaluated, which missed the tolerance.
  return 1;
}

void Dump_Residual_Map(const Concrete_Section_Record* rec, const double* areas,
                       const double* depths, int n, double N, double M, int layer_mode) {
  std::FILE* f1 = std::fopen(kMapPath1, "w");
  if (!f1) return;
  std::FILE* f2 = std::fopen(kMapPath2, "w");
  if (!f2) {
    std::fclose(f1);
    return;
  }
  const Section_Concrete_Law& cl = rec->concrete;
  const double h = rec->total_depth;
  const double e_max = E_Max(rec, layer_mode);
  double z1 = n > 0 ? depths[Find_Extreme_Index(n, depths, 0)] : rec->top_layer_depth;
  double z2 = n > 0 ? depths[Find_Extreme_Index(n, depths, 1)] : rec->bottom_layer_depth;
  double et_max = cl.eps_cu + (e_max - cl.eps_cu) * (0.0 - h) / (z1 - h);
  double eb_max = cl.eps_cu + (e_max - cl.eps_cu) * h / z2;
  double mn[3] = {1e100, 1e100, 1e100}, mx[3] = {-1e100, -1e100, -1e100};
  if (!(eb_max < cl.eps_cu)) {
    double step = (eb_max - cl.eps_cu) / 100.0;
    // A zero step would never advance the loops below.
    if (step > 0.0) {
      // The small allowance keeps rounding from dropping the end point at j = 100.
      for (int j = 0; cl.eps_cu + j * step <= eb_max + 1e-15; ++j) {
        double eb = cl.eps_cu + j * step;
        for (int i = 0; cl.eps_cu + i * step <= et_max + 1e-15; ++i) {
          double et = cl.eps_cu + i * step;
          // Mean strain and edge difference in permille; kappa is not divided by the depth.
          // Strains of -0.001 and 0.003 give 1 and 4.
          double epsm = 500.0 * (et + eb), kappa = 1000.0 * (eb - et);
          double r = Residual_(rec, areas, depths, n, N, M, layer_mode, et, eb);
          std::fprintf(f1, "%f %f %f\n", epsm, kappa, r);
          std::fprintf(f2, "%f %f %f\n", 1000.0 * et, 1000.0 * eb, r);
          const double v[3] = {epsm, kappa, r};
          for (int q = 0; q < 3; ++q) {
            mn[q] = std::min(mn[q], v[q]);
            mx[q] = std::max(mx[q], v[q]);
          }
        }
      }
    }
  }
  std::fclose(f1);
  std::fclose(f2);
  std::printf("epsm (min/max)    %f   %f\n", mn[0], mx[0]);
  std::printf("kappa (min/max)   %f   %f\n", mn[1], mx[1]);
  std::printf("f2 (min/max)      %f   %f\n", mn[2], mx[2]);
  std::fflush(nullptr);
}

void Calc_Layer_Forces(const Concrete_Section_Record* rec, double A_top, double A_bottom,
                       double e_top, double e_bottom, int layer_mode, double* N, double* M) {
  double areas[2] = {A_top, A_bottom};
  double depths[2] = {rec->top_layer_depth, rec->bottom_layer_depth};
  // Two bars with layer mode 0 take steel_upper/steel_lower by depth; the
  // other modes give both steel_bars.
  Calc_Section_Forces(rec, areas, depths, 2, e_top, e_bottom, layer_mode == 0 ? 0 : 1, N, M);
}

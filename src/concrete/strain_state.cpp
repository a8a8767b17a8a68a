// Strain state of a section under given N and M: Newton's method on the
// section's tangent stiffness, then Powell's hybrid method (MINPACK hybrd)
// with restarts where Newton does not converge, and a derivative-free
// bracketing search as the last resort.

#include <cminpack.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/numeric.hpp"
#include "common/sorting.hpp"
#include "concrete/concrete.hpp"
#include "concrete/design_state.hpp"

namespace {

// Residual context of the Powell runs.
struct Residual_State {
  const Concrete_Section_Record* rec;
  const double* areas;
  const double* depths;
  int n;
  int layer_mode;
  double N, M;
  double tolerance;
  double stop_x[2];  // the point at which the residual stopped the solver
} g_residual;

double Max_Tension_Limit(const Concrete_Section_Record* rec, int layer_mode) {
  return layer_mode == 0 ? std::max(rec->steel_upper.eps_su_t, rec->steel_lower.eps_su_t)
                         : rec->steel_bars.eps_su_t;
}

double Scale_Start(double x, double target, double actual) {
  if (actual != 0.0) return x * target / actual;
  if (x == 0.0) return 0.0;
  return target >= 0.0 ? 1e100 : -1e100;
}

// hybrd with the values of hybrd1 but the given evaluation limit and step
// factor.
int Run_Hybrd(double* x, double factor) {
  double fvec[2], diag[2] = {1.0, 1.0}, fjac[4], r[3], qtf[2], wa1[2], wa2[2], wa3[2], wa4[2];
  int nfev = 0;
  return hybrd(Strain_State_Residual, nullptr, 2, x, fvec, 2.5e-6, 1000, 1, 1, 0.0, diag, 2,
               factor, 0, &nfev, fjac, 2, r, 3, qtf, wa1, wa2, wa3, wa4);
}

constexpr double kResidualTolerance = 6.25e-6;  // on dN^2 + dM^2

// The residual of the forces of the plane x = {(e_top + e_bottom) / 2,
// (e_bottom - e_top) / 2} against N and M in f, and dN^2 + dM^2.
double Plane_Residual(const Concrete_Section_Record* rec, const double* areas,
                      const double* depths, int n, double N, double M, int layer_mode,
                      const double* x, double* f) {
  double NR, MR;
  Calc_Section_Forces(rec, areas, depths, n, x[0] - x[1], x[0] + x[1], layer_mode, &NR, &MR);
  f[0] = NR - N;
  f[1] = MR - M;
  return f[0] * f[0] + f[1] * f[1];
}

// Newton_Strain_State from x, whose residual f_start the caller has formed
// already (Plane_Residual).
int Newton_From(const Concrete_Section_Record* rec, const double* areas, const double* depths,
                int n, double N, double M, int layer_mode, double* x, const double* f_start) {
  constexpr int kMaxIterations = 40;
  constexpr int kMaxHalvings = 30;
  constexpr double kMaxStep = 0.01;  // largest change of a strain in one step
  auto residual = [&](const double* v, double* f) {
    return Plane_Residual(rec, areas, depths, n, N, M, layer_mode, v, f);
  };
  // The Newton step of the tangent at x for the residual f; false on a
  // singular tangent.
  auto newton_step = [&](const double* f, double* dx) {
    double d[2][2];
    Calc_Section_Tangent(rec, areas, depths, n, x[0] - x[1], x[0] + x[1], layer_mode, d);
    // the unknowns are the mean strain and half the difference bottom - top
    const double a = d[0][0] + d[0][1], b = d[0][1] - d[0][0];
    const double c = d[1][0] + d[1][1], e = d[1][1] - d[1][0];
    const double det = a * e - b * c;
    const double scale = std::fabs(a * e) + std::fabs(b * c);
    if (!(std::fabs(det) > 1e-12 * scale) || !std::isfinite(det)) return false;
    dx[0] = -(e * f[0] - b * f[1]) / det;
    dx[1] = -(a * f[1] - c * f[0]) / det;
    return true;
  };
  // Once within the tolerance one more step, kept where it lowers the
  // residual: the plane then meets equilibrium as closely as the forces allow
  // and hardly depends on the start.
  auto polish = [&](const double* f, double r2) {
    double dx[2];
    if (!newton_step(f, dx)) return;
    const double trial[2] = {x[0] + dx[0], x[1] + dx[1]};
    double ft[2];
    if (residual(trial, ft) < r2) {
      x[0] = trial[0];
      x[1] = trial[1];
    }
  };
  double f[2] = {f_start[0], f_start[1]};
  double r2 = f[0] * f[0] + f[1] * f[1];
  if (!std::isfinite(r2)) return -1;
  if (r2 <= kResidualTolerance) {
    polish(f, r2);
    return 0;
  }
  for (int it = 1; it <= kMaxIterations; ++it) {
    double dx[2];
    if (!newton_step(f, dx)) return -1;
    const double longest = std::max(std::fabs(dx[0]), std::fabs(dx[1]));
    if (longest > kMaxStep) {
      dx[0] *= kMaxStep / longest;
      dx[1] *= kMaxStep / longest;
    }
    // backtracking until the residual falls
    double t = 1.0;
    bool taken = false;
    for (int k = 0; k < kMaxHalvings; ++k, t *= 0.5) {
      const double trial[2] = {x[0] + t * dx[0], x[1] + t * dx[1]};
      double ft[2];
      const double rt = residual(trial, ft);
      if (rt <= kResidualTolerance || rt < (1.0 - 1e-4 * t) * r2) {
        x[0] = trial[0];
        x[1] = trial[1];
        f[0] = ft[0];
        f[1] = ft[1];
        r2 = rt;
        taken = true;
        break;
      }
    }
    if (!taken) return -1;
    if (r2 <= kResidualTolerance) {
      polish(f, r2);
      return it;
    }
  }
  return -1;
}

}  // namespace

int Newton_Strain_State(const Concrete_Section_Record* rec, const double* areas,
                        const double* depths, int n, double N, double M, int layer_mode,
                        double* x) {
  double f[2];
  Plane_Residual(rec, areas, depths, n, N, M, layer_mode, x, f);
  return Newton_From(rec, areas, depths, n, N, M, layer_mode, x, f);
}

int Strain_State_Residual(void* /*p*/, int /*n*/, const double* x, double* fvec, int /*iflag*/) {
  const Residual_State& s = g_residual;
  double NR, MR;
  Calc_Section_Forces(s.rec, s.areas, s.depths, s.n, x[0] - x[1], x[0] + x[1], s.layer_mode, &NR,
                      &MR);
  fvec[0] = NR - s.N;
  fvec[1] = MR - s.M;
  if (fvec[0] * fvec[0] + fvec[1] * fvec[1] <= s.tolerance) {
    // hybrd leaves its last accepted iterate in x, not the trial point
    g_residual.stop_x[0] = x[0];
    g_residual.stop_x[1] = x[1];
    return -1;
  }
  return 0;
}

namespace {

// Planes found by the Powell run from the first start point, by section and
// load.  Such a solve depends on nothing but its arguments, so the same
// section (the same bytes in everything a solve reads, Same_Section_Content)
// under the same load gives the same plane again (with neighbour starts on,
// the same within that run: the switch forgets the planes);
// solves that needed a restart or the search are not kept, as those consult
// the state of the ultimate-strain search.
struct Solved_Plane {
  double e_top, e_bottom;
  int result;
};
// The load of a solve, compared bit for bit: the forces, the layer mode and
// the bars, the first two inline and any more as bytes.
struct Load_Key {
  int n = 0, layer_mode = 0;
  double N = 0.0, M = 0.0;
  double bars[4] = {0.0, 0.0, 0.0, 0.0};  // areas 0, 1, depths 0, 1
  std::string more;                      // every area and depth where n > 2
  bool operator==(const Load_Key& o) const {
    return n == o.n && layer_mode == o.layer_mode && std::memcmp(&N, &o.N, sizeof N) == 0 &&
           std::memcmp(&M, &o.M, sizeof M) == 0 &&
           std::memcmp(bars, o.bars, sizeof bars) == 0 && more == o.more;
  }
};
struct Load_Key_Hash {
  std::size_t operator()(const Load_Key& k) const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
      h = (h ^ v) * 1099511628211ull;
      h ^= h >> 29;
    };
    auto bits = [](double v) {
      std::uint64_t b;
      std::memcpy(&b, &v, sizeof b);
      return b;
    };
    mix(static_cast<std::uint32_t>(k.n) | static_cast<std::uint64_t>(
                                              static_cast<std::uint32_t>(k.layer_mode)) << 32);
    mix(bits(k.N));
    mix(bits(k.M));
    for (double v : k.bars) mix(bits(v));
    if (!k.more.empty()) mix(std::hash<std::string>{}(k.more));
    return static_cast<std::size_t>(h);
  }
};
struct Section_Planes {
  bool in_use = false;
  Concrete_Section_Record section;  // the section record the planes belong to
  std::unordered_map<Load_Key, Solved_Plane, Load_Key_Hash> planes;
  std::uint64_t used = 0;
  // The last planes Newton's method found for the section, turned one way
  // and the other ([1] compression at the top), the start values of the
  // next solves while the neighbour starts are on.
  bool has_last[2] = {false, false};
  double last[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
};
constexpr std::size_t kKeptSections = 8;
constexpr std::size_t kPlanesPerSection = 1 << 16;
std::array<Section_Planes, kKeptSections> g_planes;
std::uint64_t g_planes_clock = 0;
bool g_keep_planes = true;
bool g_newton = true;
bool g_neighbour_starts = false;
bool g_last_kept = false;  // the answer of the last solve is a kept plane

Section_Planes& Planes_Of(const Concrete_Section_Record* rec) {
  // Mostly the section of the solve before: that one is looked at first.
  static Section_Planes* last = nullptr;
  if (last != nullptr && last->in_use && Same_Section_Content(last->section, *rec)) {
    last->used = ++g_planes_clock;
    return *last;
  }
  for (Section_Planes& p : g_planes) {
    if (p.in_use && Same_Section_Content(p.section, *rec)) {
      p.used = ++g_planes_clock;
      last = &p;
      return p;
    }
  }
  Section_Planes* oldest = &g_planes[0];
  for (Section_Planes& p : g_planes) {
    if (p.used < oldest->used) oldest = &p;
  }
  oldest->in_use = true;
  std::memcpy(&oldest->section, rec, sizeof *rec);
  oldest->planes.clear();
  oldest->used = ++g_planes_clock;
  last = oldest;
  return *oldest;
}

// The key of a load in key (its buffer is kept from call to call).
void Make_Load_Key(const double* areas, const double* depths, int n, double N, double M,
                   int layer_mode, Load_Key& key) {
  key.n = n;
  key.layer_mode = layer_mode;
  key.N = N;
  key.M = M;
  for (double& v : key.bars) v = 0.0;
  key.more.clear();
  const std::size_t bars = n > 0 ? static_cast<std::size_t>(n) : 0;
  if (bars <= 2) {
    for (std::size_t j = 0; j < bars; ++j) {
      key.bars[j] = areas[j];
      key.bars[2 + j] = depths[j];
    }
  } else {
    key.more.append(reinterpret_cast<const char*>(areas), bars * sizeof(double));
    key.more.append(reinterpret_cast<const char*>(depths), bars * sizeof(double));
  }
}

int Solve_Strain_State_Once(const Concrete_Section_Record* rec, const double* areas,
                            const double* depths, int n, double N, double M, int layer_mode,
                            double* e_top, double* e_bottom, bool* first_start,
                            Section_Planes* neighbour);

}  // namespace

void Keep_Strain_States(bool on) {
  g_keep_planes = on;
  g_last_kept = false;
  for (Section_Planes& p : g_planes) p = Section_Planes{};
}

bool Last_Strain_State_Kept() { return g_last_kept; }

void Use_Newton_Strain_States(bool on) {
  g_newton = on;
  g_last_kept = false;
  for (Section_Planes& p : g_planes) p = Section_Planes{};
}

// A plane found from a neighbour's start depends on the solves before it:
// the planes kept while the starts are on belong to that run alone, and
// those kept before it (from other starts) would change its walk. Either
// way of the switch forgets them, so that a run answers as it would in a
// process that never ran another one.
void Start_Strain_States_From_Neighbours(bool on) {
  g_neighbour_starts = on;
  g_last_kept = false;
  for (Section_Planes& p : g_planes) p = Section_Planes{};
}

int Solve_Strain_State(const Concrete_Section_Record* rec, const double* areas,
                       const double* depths, int n, double N, double M, int layer_mode,
                       double* e_top, double* e_bottom) {
  bool first_start = false;
  g_last_kept = false;
  if (!g_keep_planes) {
    const int result = Solve_Strain_State_Once(rec, areas, depths, n, N, M, layer_mode, e_top,
                                               e_bottom, &first_start, nullptr);
    g_last_kept = false;
    return result;
  }
  Section_Planes& kept = Planes_Of(rec);
  static Load_Key key;
  Make_Load_Key(areas, depths, n, N, M, layer_mode, key);
  const auto it = kept.planes.find(key);
  if (it != kept.planes.end()) {
    *e_top = it->second.e_top;
    *e_bottom = it->second.e_bottom;
    g_last_kept = true;
    return it->second.result;
  }
  const int result = Solve_Strain_State_Once(rec, areas, depths, n, N, M, layer_mode, e_top,
                                             e_bottom, &first_start,
                                             g_neighbour_starts ? &kept : nullptr);
  g_last_kept = false;  // also after any solve the one above made on the way
  if (first_start) {
    if (kept.planes.size() >= kPlanesPerSection) kept.planes.clear();
    kept.planes.emplace(key, Solved_Plane{*e_top, *e_bottom, result});
    g_last_kept = true;
  }
  return result;
}

namespace {

int Solve_Strain_State_Once(const Concrete_Section_Record* rec, const double* areas,
                            const double* depths, int n, double N, double M, int layer_mode,
                            double* e_top, double* e_bottom, bool* first_start,
                            Section_Planes* neighbour) {
  const Section_Concrete_Law& cl = rec->concrete;
  double x0, x1;
  if (N > 0.0 && M == 0.0) {
    x0 = 0.01 * Max_Tension_Limit(rec, layer_mode);
    x1 = 0.0;
  } else {
    x0 = 0.01 * cl.eps_cu;
    x1 = M > 0.0 ? -0.02 * cl.eps_cu : (M < 0.0 ? 0.02 * cl.eps_cu : 0.0);
  }
  double et = 0.0, eb = 0.0;
  int result = 0;
  double factor = 1.0;
  bool solved = false;
  if (g_newton) {
    const double fixed[2] = {x0, x1};
    double xn[2] = {x0, x1};
    // The neighbour's plane turned the way of the moment where it is nearer
    // equilibrium than the fixed start; the fixed start again where
    // Newton's method fails from there.  Newton's method takes the residual
    // of its start as formed here.
    double f_fixed[2], f_start[2];
    const double r_fixed = Plane_Residual(rec, areas, depths, n, N, M, layer_mode, fixed, f_fixed);
    f_start[0] = f_fixed[0];
    f_start[1] = f_fixed[1];
    bool from_neighbour = false;
    const int way = M > 0.0 ? 1 : 0;
    if (neighbour != nullptr && M != 0.0 && neighbour->has_last[way]) {
      double f_last[2];
      if (Plane_Residual(rec, areas, depths, n, N, M, layer_mode, neighbour->last[way], f_last) <
          r_fixed) {
        xn[0] = neighbour->last[way][0];
        xn[1] = neighbour->last[way][1];
        f_start[0] = f_last[0];
        f_start[1] = f_last[1];
        from_neighbour = true;
      }
    }
    int steps = Newton_From(rec, areas, depths, n, N, M, layer_mode, xn, f_start);
    if (steps < 0 && from_neighbour) {
      xn[0] = x0;
      xn[1] = x1;
      steps = Newton_From(rec, areas, depths, n, N, M, layer_mode, xn, f_fixed);
    }
    if (steps >= 0) {
      et = xn[0] - xn[1];
      eb = xn[0] + xn[1];
      solved = true;
      *first_start = true;
      if (neighbour != nullptr && xn[1] != 0.0) {
        const int turned = xn[1] > 0.0 ? 1 : 0;
        neighbour->has_last[turned] = true;
        neighbour->last[turned][0] = xn[0];
        neighbour->last[turned][1] = xn[1];
      }
    }
  }
  for (int restart = 0; !solved; ++restart) {
    g_residual = {rec, areas, depths, n, layer_mode, N, M, kResidualTolerance, {0.0, 0.0}};
    double x[2] = {x0, x1};
    int info = Run_Hybrd(x, factor * 1e-4);
    if (info == -1) {
      et = g_residual.stop_x[0] - g_residual.stop_x[1];
      eb = g_residual.stop_x[0] + g_residual.stop_x[1];
      solved = true;
      *first_start = restart == 0;
      break;
    }
    if (info != 4 || restart >= 5) break;
    if (restart == 0) {
      double Nc, Mc;
      Calc_Section_Forces(rec, areas, depths, n, x0 - x1, x0 + x1, layer_mode, &Nc, &Mc);
      x0 = Scale_Start(x0, N, Nc);
      x1 = Scale_Start(x1, M, Mc);
    } else if (restart == 1) {
      double lam, ut, ub;
      Find_Ultimate_Strain_State(rec, areas, depths, n, N, M, layer_mode, &lam, &ut, &ub);
      if (!(lam > 0.0)) break;
      x1 = (ub - ut) / lam;
      x0 = 0.5 * (ut + ub) / lam;
    } else {
      factor = restart == 2 ? 10.0 : (restart == 3 ? 100.0 : 1000.0);
    }
  }
  if (!solved) {
    int rs = Search_Strain_State(rec, areas, depths, n, N, M, layer_mode, &et, &eb);
    result = rs > 0 ? 1 : 0;
  }
  // limit strains of the final plane
  const double h = rec->total_depth;
  const double r = cl.eps_c2 / cl.eps_cu;
  double d;
  auto edge_limit = [&](double other_strain, double other_z, double zc, double edge_z) {
    if (other_strain > cl.eps_c2) return cl.eps_cu;
    if (zc == other_z) return other_strain == cl.eps_c2 ? 1.001 * cl.eps_c2 : -1.001e100;
    return other_strain + (cl.eps_c2 - other_strain) * (edge_z - other_z) / (zc - other_z);
  };
  if (eb > et) {
    double lim = edge_limit(eb, h, (1.0 - r) * h, 0.0);
    if (et < 1.001 * lim) result = result == 0 ? 2 : result;
    d = n > 0 ? depths[Find_Extreme_Index(n, depths, 1)] : rec->bottom_layer_depth;
  } else {
    double lim = edge_limit(et, 0.0, r * h, h);
    if (eb < 1.001 * lim) result = result == 0 ? 2 : result;
    d = n > 0 ? depths[Find_Extreme_Index(n, depths, 0)] : rec->top_layer_depth;
  }
  double es;
  if (h == 0.0)
    es = et == eb ? eb : (d >= 0.0 ? 1e100 : -1e100);
  else
    es = et + (eb - et) * d / h;
  if (es > 1.001 * rec->steel_upper.eps_su_t && result == 0) result = 2;
  *e_top = et;
  *e_bottom = eb;
  return result;
}

struct Search_State {
  const Concrete_Section_Record* rec;
  const double* areas;
  const double* depths;
  int n, layer_mode;
  double N, M;
  long evals;
  bool over;
  double dN, dM;  // residuals of the last evaluation
  void eval(double et, double eb) {
    if (++evals > 100000) over = true;
    double NR, MR;
    Calc_Section_Forces(rec, areas, depths, n, et, eb, layer_mode, &NR, &MR);
    dN = NR - N;
    dM = MR - M;
  }
};

inline bool Changes_(double a, double b) { return (a < 0.0 && b >= 0.0) || (a >= 0.0 && b < 0.0); }

}  // namespace

int Search_Strain_State(const Concrete_Section_Record* rec, const double* areas,
                        const double* depths, int n, double N, double M, int mode,
                        double* e_top, double* e_bottom) {
  const int layer_mode = mode & ~kSearchKeepScanning;
  const Section_Concrete_Law& cl = rec->concrete;
  const double h = rec->total_depth;
  double A = 0.0;
  for (int i = 0; i < n; ++i) A += areas[i];
  A = Round_Decimals(std::fabs(A), 7);
  const bool keep = (mode & kSearchKeepScanning) != 0 && A != 0.0;
  const double x_lo = 10.0 * cl.eps_cu;
  const double e_max = Max_Tension_Limit(rec, layer_mode);
  const double d = std::max(h - rec->bottom_layer_depth, h - rec->top_layer_depth);
  double x_hi;
  if (d != 0.0)
    x_hi = 10.0 * (cl.eps_cu + (e_max - cl.eps_cu) * h / d);
  else
    x_hi = e_max == cl.eps_cu ? 10.0 * cl.eps_cu : (h >= 0.0 ? 1e101 : -1e101);
  Search_State s{rec, areas, depths, n, layer_mode, N, M, 0, false, 0.0, 0.0};
  double x = 0.0, c = 0.0;
  int result = 2;
  bool found = false;

  // One-dimensional bracketing scan of g over [a, b] in 10 steps, refined
  // while the residual is above its tolerance.  Returns false without a
  // change of sign.
  auto scan = [&](double a, double b, auto value, auto other, bool allow_zero_fine,
                  double* at) -> bool {
    int steps = 10;
    double pa = a, pv = value(a);
    bool got = false;
    double br_a = a, br_b = b;
    for (int i = 1; i <= steps && !s.over; ++i) {
      double xi = a + (b - a) * i / steps;
      double v = value(xi);
      if (allow_zero_fine && A == 0.0 && Round_Decimals(s.dN + N, 5) == 0.0 &&
          Round_Decimals(s.dM + M, 5) == 0.0) {
        br_a = pa;
        br_b = xi;
        got = true;
        break;
      }
      if (Changes_(pv, v)) {
        br_a = pa;
        br_b = xi;
        got = true;
        if (!keep) break;
      }
      pa = xi;
      pv = v;
    }
    if (!got) return false;
    double best = br_b;
    double fa = value(br_a);
    for (int round = 0; round < 200 && !s.over; ++round) {
      double v = value(best);
      if (std::fabs(v) < std::max(0.005 * std::fabs(other()), 0.0025)) break;
      if (std::fabs(br_b - br_a) < 1e-18) break;
      double pa2 = br_a, pv2 = fa;
      bool sub = false;
      for (int i = 1; i <= 10; ++i) {
        double xi = br_a + (br_b - br_a) * i / 10.0;
        double vi = value(xi);
        if (Changes_(pv2, vi)) {
          br_a = pa2;
          br_b = xi;
          fa = pv2;
          sub = true;
          break;
        }
        pa2 = xi;
        pv2 = vi;
      }
      if (!sub) break;
      best = std::fabs(fa) < std::fabs(value(br_b)) ? br_a : br_b;
    }
    *at = best;
    return true;
  };
  auto n_of_x = [&](double xv) {
    s.eval(xv + c, xv - c);
    return s.dN;
  };
  auto m_of_c = [&](double cv) {
    s.eval(x + cv, x - cv);
    return s.dM;
  };
  auto dm = [&]() { return s.dM; };
  auto dn = [&]() { return s.dN; };
  int rounds = 0;
  bool bracket_failed = false;
  while (!found && !s.over) {
    double xf;
    if (!scan(x_lo + c, x_hi - c, n_of_x, dm, true, &xf)) {
      bracket_failed = true;
      break;
    }
    x = xf;
    s.eval(x + c, x - c);
    if (std::fabs(s.dN) < 0.0025 && std::fabs(s.dM) < 0.0025) {
      found = true;
      break;
    }
    double cr = std::min(x - x_lo, x_hi - x);
    double cf;
    bool okc = M >= 0.0 ? scan(-cr, cr, m_of_c, dn, false, &cf) : scan(cr, -cr, m_of_c, dn, false, &cf);
    if (okc) c = cf;
    s.eval(x + c, x - c);
    if (std::fabs(s.dN) < 0.0025 && std::fabs(s.dM) < 0.0025) {
      found = true;
      break;
    }
    // Alternate the two scans until the plane is found: two rounds alone
    // leave a residual of the normal force that the final correction cannot
    // remove within the evaluation limit.
    ++rounds;
    if (s.evals >= 50000) break;
  }
  double et = x + c, eb = x - c;
  if (bracket_failed && !found) {
    result = 2;
  } else if (s.over) {
    result = 1;
  } else {
    // final correction: shift and turn the plane alternately
    s.eval(et, eb);
    double sN = 1.0, sM = 1.0, prevN = s.dN, prevM = s.dM;
    while (!(std::fabs(s.dN) < 0.0025 && std::fabs(s.dM) < 0.0025) && !s.over) {
      double st = std::min(0.00004 * std::fabs(s.dN), 0.0015) * sN;
      if (s.dN <= 0.0) {
        et += st;
        eb += st;
      } else {
        et -= st;
        eb -= st;
      }
      s.eval(et, eb);
      if (Changes_(prevN, s.dN)) sN *= std::fabs(s.dN) / (std::fabs(prevN) + std::fabs(s.dN));
      prevN = s.dN;
      double sp = std::min(0.00004 * std::fabs(s.dM), 0.0015) * sM;
      double zr = rec->reference_axis;
      if (s.dM <= 0.0) {
        et -= sp * zr / h;
        eb += sp * (h - zr) / h;
      } else {
        et += sp * zr / h;
        eb -= sp * (h - zr) / h;
      }
      s.eval(et, eb);
      if (Changes_(prevM, s.dM)) sM *= std::fabs(s.dM) / (std::fabs(prevM) + std::fabs(s.dM));
      prevM = s.dM;
      prevN = s.dN;
    }
    if (s.over) {
      result = 1;
    } else {
      // classification against the limit strains
      const double r = cl.eps_c2 / cl.eps_cu;
      double e1 = Plane_Strain_At(et, eb, h, rec->top_layer_depth);
      double e2 = Plane_Strain_At(et, eb, h, rec->bottom_layer_depth);
      const double su1 = layer_mode == 0 ? rec->steel_upper.eps_su_t : rec->steel_bars.eps_su_t;
      const double su2 = layer_mode == 0 ? rec->steel_lower.eps_su_t : rec->steel_bars.eps_su_t;
      bool ok = Round_Decimals(e1 - su1, 8) <= 0.0 && Round_Decimals(e2 - su2, 8) <= 0.0;
      double edge, other, zc;
      if (e2 <= e1) {
        edge = eb;
        other = et;
        zc = r * h;
      } else {
        edge = et;
        other = eb;
        zc = (1.0 - r) * h;
      }
      double ec = Plane_Strain_At(et, eb, h, zc);
      ok = ok && Round_Decimals(edge - cl.eps_cu, 8) >= 0.0 &&
           Round_Decimals(ec - cl.eps_c2, 8) >= 0.0 && Round_Decimals(other - cl.eps_c2, 8) >= 0.0;
      result = ok ? 0 : 3;
    }
  }
  if (result == 0) {
    *e_top = Round_Decimals(et, 10);
    *e_bottom = Round_Decimals(eb, 10);
    return 0;
  }
  double lam, ut, ub;
  int ru = Find_Ultimate_Strain_State(rec, areas, depths, n, N, M, layer_mode, &lam, &ut, &ub);
  if (ru < 1 && lam > 0.995 && lam < 1.005) result = -1;
  *e_top = Round_Decimals(ut, 10);
  *e_bottom = Round_Decimals(ub, 10);
  return result;
}

// Ultimate state of a section in the direction of a load: a walk along the
// polygon of failure planes that turn about the limit strains of steel and
// concrete, with the brackets of the load direction refined by Brent.

#include <algorithm>
#include <cmath>

#include "common/numeric.hpp"
#include "common/sorting.hpp"
#include "concrete/concrete.hpp"
#include "concrete/design_state.hpp"

namespace {

// Holds the plane before a step in which the resultant crosses the load direction, until the
// refinement overwrites it with the root. An angle of 1e100 marks an empty slot.
struct Bracket_Slot {
  double dt, lambda, e_top, e_bottom, angle;
};

// Search state: one search at a time.
Bracket_Slot g_slots[5];
int g_bracket_count = 0;
// State of the plane tracked last. Planes must arrive in walk order, and g_first_point must be set
// before a new walk, or the end of one walk and the start of the next would count as a crossing.
double g_prev_angle = 0.0, g_prev_top = 0.0, g_prev_bottom = 0.0, g_prev_lambda = 0.0;
bool g_first_point = true;
double g_half_range = 0.0;

// Repeated steps gather rounding errors, so pivot strains are compared to eight decimals and not
// exactly.
inline bool Eq8(double a, double b) { return Round_Decimals(a - b, 8) == 0.0; }

// Strain at z of the line through (z1, e1) and (z2, e2).
double Line_(double z1, double e1, double z2, double e2, double z) {
  // Two strains at one depth give no line. The huge signed value still compares correctly with a
  // strain limit.
  if (z1 == z2) {
    if (e1 == e2) return e1;
    return (z - z1) >= 0.0 ? 1e100 : -1e100;
  }
  return e1 + (e2 - e1) * (z - z1) / (z2 - z1);
}

void Clear_Slots() {
  for (auto& s : g_slots) s = {0.0, 0.0, 0.0, 0.0, 1e100};
  g_bracket_count = 0;
  g_first_point = true;
}

// Signed angle from the load to the resistance: zero when both point the same way, near plus or
// minus pi when they are opposed. Zero forces also give 0, so a caller has to look at the load
// ratio as well.
double Angle(double N, double M, double NR, double MR) {
  return std::atan2(MR * N - NR * M, N * NR + M * MR);
}

// e_a and e_b are the plane from which a trial step starts; the other members stay fixed while one
// side is walked.
struct Angle_Context {
  int top_compressed;
  double e_a, e_b;
  double z_a, z_s, z_b, z_C, e_su, eps_c2, eps_cu;
  const Concrete_Section_Record* rec;
  const double* areas;
  const double* depths;
  int n;
  double N, M;
  int layer_mode;
};

// The stepping works with edges a and b, the force calculation with top and bottom. Edge a is the
// one that reaches eps_cu, on either side.
void Edge_Strains(const Angle_Context& c, double e_a, double e_b, double* top, double* bottom) {
  if (c.top_compressed) {
    *top = e_a;
    *bottom = e_b;
  } else {
    *top = e_b;
    *bottom = e_a;
  }
}

// The load, the section and the pivots of the failure polygon for the
// compressed side top_c: edge a is the tension edge, z_s the outermost bar
// (or the layer depth without bars), z_C the depth of the strain eps_c2.
void Fill_Angle_Context(Angle_Context& c, const Concrete_Section_Record* rec,
                         const double* areas, const double* depths, int n, double N, double M,
                         int layer_mode, bool top_c) {
  const Section_Concrete_Law& cl = rec->concrete;
  const double h = rec->total_depth;
  const double r = cl.eps_c2 / cl.eps_cu;
  c.top_compressed = top_c ? 1 : 0;
  c.rec = rec;
  c.areas = areas;
  c.depths = depths;
  c.n = n;
  c.N = N;
  c.M = M;
  c.layer_mode = layer_mode;
  c.eps_c2 = cl.eps_c2;
  c.eps_cu = cl.eps_cu;
  if (top_c) {
    c.z_a = 0.0;
    c.z_b = h;
    c.z_s = n > 0 ? depths[Find_Extreme_Index(n, depths, 1)] : rec->bottom_layer_depth;
    c.z_C = (1.0 - r) * h;
    // In mode 0 the steel limit comes from the layer on the side away from edge a; the other modes
    // use the limit of the bars.
    c.e_su = layer_mode == 0 ? rec->steel_lower.eps_su_t : rec->steel_bars.eps_su_t;
  } else {
    c.z_a = h;
    c.z_b = 0.0;
    c.z_s = n > 0 ? depths[Find_Extreme_Index(n, depths, 0)] : rec->top_layer_depth;
    c.z_C = r * h;
    c.e_su = layer_mode == 0 ? rec->steel_upper.eps_su_t : rec->steel_bars.eps_su_t;
  }
}

}  // namespace

// Moves the plane by dt along the polygon, in place. A negative dt leads from uniform e_su, by
// turns about the steel, about eps_cu at edge a and about eps_c2 at z_C, to uniform eps_c2; a
// positive dt leads back. Returns 0 for a normal step, -1 when held at the steel end, -2 when held
// at the compression end, and 1, with the strains untouched, when the plane lies on no pivot.
int Step_Ultimate_Polygon(double* e_a, double* e_b, double z_a, double z_s, double z_b,
                          double z_C, double e_su, double eps_c2, double eps_cu, double dt) {
  const double D = std::fabs(z_a - z_b);
  double es = Line_(z_a, *e_a, z_b, *e_b, z_s);
  // Carries an overshoot of e_b below zero into phase C, where e_b moves slower. With |z_b - z_C|
  // / D = 0.571, an overshoot of -0.0007 becomes -0.0004, and e_a follows from the pivot at z_C.
  auto enter_c = [&]() {
    *e_b = std::fabs(z_b - z_C) * *e_b / D;
    *e_a = Line_(z_b, *e_b, z_C, eps_c2, z_a);
  };
  if (Eq8(es, e_su)) {  // phase A
    // Both edges change in proportion to their distance from z_s, in opposite directions, so the
    // steel strain stays at e_su.
    double db = std::fabs(z_b - z_s) * dt / D;
    *e_a += std::fabs(z_a - z_s) * dt / D;
    *e_b -= db;
    if (*e_a > e_su) {
      *e_a = *e_b = e_su;
      return -1;
    }
    if (*e_a >= eps_cu) return 0;
    // Edge a has passed eps_cu. The excess goes to edge b, so that the step continues in phase B
    // instead of stopping at the corner.
    double x = *e_a - eps_cu;
    // An excess equal to db would put e_b back to its value before the step; the factor moves it
    // on.
    if (Eq8(x, db)) x *= 1.01;
    *e_b += x;
    *e_a = eps_cu;
    if (*e_b < 0.0) enter_c();
    return 0;
  }
  if (!Eq8(*e_a, eps_cu) || *e_b < 0.0) {  // phase C
    double ec = Line_(z_a, *e_a, z_b, *e_b, z_C);
    if (!Eq8(ec, eps_c2)) return 1;
    *e_b += dt * std::fabs(z_b - z_C) / D;
    *e_a = Line_(z_b, *e_b, z_C, eps_c2, z_a);
    // Between zero and eps_c2 the plane is still in phase C. Beyond eps_c2 it is held at uniform
    // compression; above zero, on a backward step, edge a returns to eps_cu.
    if (*e_b <= 0.0) {
      if (*e_b >= eps_c2) return 0;
      *e_a = *e_b = eps_c2;
      return -2;
    }
    *e_a = eps_cu;
    return 0;
  }
  // phase B
  *e_b += dt;
  // Possible on a backward step: the steel would pass its limit, so e_b stops at the corner of
  // both pivots and the rest of the step goes to e_a in phase A.
  if (Line_(z_a, eps_cu, z_b, *e_b, z_s) > e_su) {
    double ebp = Line_(z_a, eps_cu, z_s, e_su, z_b);
    *e_a += (*e_b - ebp);
    *e_b = ebp;
  } else if (*e_b < 0.0) {
    enter_c();
  }
  return 0;
}

// Computes the angle between load and resistance on one plane and stores a bracket when its sign
// has changed since the plane before.
double Track_Polygon_Angle(const Concrete_Section_Record* rec, const double* areas,
                           const double* depths, int n, double N, double M, int layer_mode,
                           double e_top, double e_bottom, double dt) {
  double prev = g_first_point ? 0.0 : g_prev_angle;
  double NR, MR;
  Calc_Section_Forces(rec, areas, depths, n, e_top, e_bottom, layer_mode, &NR, &MR);
  double angle = Angle(N, M, NR, MR);
  g_prev_angle = angle;
  if (std::fabs(angle) > 5e99) return angle;
  // Projection of the resistance on the load. N = -1, M = 0.1 against NR = -2, MR = 0.2 gives 2.02
  // / 1.01 = 2, the factor by which the load may grow.
  double lambda = (N * NR + M * MR) / (N * N + M * M);
  if (!g_first_point) {
    // An angle of 0 with a ratio of 0 comes from a plane without forces, not from a true hit, and
    // must not open a bracket.
    bool down = prev >= 0.0 && angle < 0.0 && !(prev == 0.0 && g_prev_lambda == 0.0);
    bool up = prev < 0.0 && angle >= 0.0 && !(angle == 0.0 && lambda == 0.0);
    // The angle also changes sign where it jumps between pi and -pi. The resistance then opposes
    // the load and the ratio is negative, so such a step is dropped.
    if ((down || up) && g_prev_lambda >= 0.0 && lambda >= 0.0) {
      Bracket_Slot cand[6];
      for (int i = 0; i < 5; ++i) cand[i] = g_slots[i];
      // The bracket starts at the previous plane, from which the root search repeats the step dt.
      // Of the six candidates, the five with the smallest angles are kept.
      cand[5] = {dt, g_prev_lambda, g_prev_top, g_prev_bottom, prev};
      double key[6];
      int idx[6];
      for (int i = 0; i < 6; ++i) key[i] = std::fabs(cand[i].angle);
      Sort_Index_Ascending(key, idx, 6);
      for (int i = 0; i < 5; ++i) g_slots[i] = cand[idx[i]];
      ++g_bracket_count;
    }
  }
  g_prev_top = e_top;
  g_prev_bottom = e_bottom;
  g_prev_lambda = lambda;
  g_first_point = false;
  return angle;
}

// Angle after a single step t from the start plane in the context. Sharing the step function with
// the walk keeps trial planes on the polygon, also across a corner.
double Polygon_Angle_Residual(double t, std::intptr_t context) {
  const Angle_Context& c = *reinterpret_cast<const Angle_Context*>(context);
  double ea = c.e_a, eb = c.e_b;
  Step_Ultimate_Polygon(&ea, &eb, c.z_a, c.z_s, c.z_b, c.z_C, c.e_su, c.eps_c2, c.eps_cu, t);
  double top, bottom, NR, MR;
  Edge_Strains(c, ea, eb, &top, &bottom);
  Calc_Section_Forces(c.rec, c.areas, c.depths, c.n, top, bottom, c.layer_mode, &NR, &MR);
  return Angle(c.N, c.M, NR, MR);
}

namespace {

// The search shared by the two entries; plain = record without designed
// bars (count 0, layer depths as pivots, tolerances of a bare section).
int Find_Ultimate(const Concrete_Section_Record* rec, const double* areas, const double* depths,
                   int n, double N, double M, int layer_mode, bool plain, double* lambda,
                   double* e_top, double* e_bottom) {
  *lambda = 0.0;
  *e_top = 0.0;
  *e_bottom = 0.0;
  // Without load any factor would do, so a huge one is returned as success.
  if (std::fabs(N) < 1e-5 && std::fabs(M) < 1e-5) {
    *lambda = 1e100;
    return 0;
  }
  if (plain) n = 0;
  double A = 0.0;
  for (int i = 0; i < n; ++i) A += areas[i];
  // A total area below 5e-8 rounds to zero and is treated as plain concrete, with a wider angle
  // tolerance and a finer last step.
  A = Round_Decimals(std::fabs(A), 7);
  const double angle_tol = A == 0.0 ? 4e-4 : 1e-4;
  const double min_step = A == 0.0 ? 1e-7 : 1e-6;
  if (std::fabs(N) < 1e-5 || std::fabs(M) < 1e-5)
    return Find_Ultimate_On_Axis(rec, areas, depths, n, N, M, layer_mode, lambda, e_top,
                                 e_bottom);
  Clear_Slots();
  const Section_Concrete_Law& cl = rec->concrete;
  bool top_c = M >= 0.0;
  double e_su_max = layer_mode == 0 ? std::max(rec->steel_upper.eps_su_t, rec->steel_lower.eps_su_t)
                                    : rec->steel_bars.eps_su_t;
  g_half_range = (e_su_max - cl.eps_cu) / 2.0;
  // The first walk is coarse: e_su = 0.005 and eps_cu = -0.0035 give dt = -0.00425. Later walks
  // divide it by ten.
  double dt = -g_half_range;
  bool flipped_same_dt = false;
  for (;;) {
    Angle_Context c{};
    Fill_Angle_Context(c, rec, areas, depths, n, N, M, layer_mode, top_c);
    g_bracket_count = 0;
    for (auto& s : g_slots) s.angle = 1e100;
    g_first_point = true;
    double ea, eb;
    // With bars the walk can begin at uniform steel limit strain. Without them it begins close to
    // zero strain at edge a, still on the steel pivot.
    if (A != 0.0) {
      ea = eb = c.e_su;
    } else {
      // Start search on the steel pivot: the first plane with a finite
      // angle that no longer changes by more than 5 %.
      double d = std::max(std::fabs(0.01 * dt), 1e-7);
      if (dt < 0.0) d = -d;
      ea = d;
      // Must run after each change of ea, or the plane would leave the pivot at z_s.
      auto follow = [&]() { eb = Line_(c.z_a, ea, c.z_s, c.e_su, c.z_b); };
      follow();
      int evals = 0;
      double last = 1e100;
      bool have_finite = false;
      for (;;) {
        if (++evals > 1001) return 1;
        double t, b;
        Edge_Strains(c, ea, eb, &t, &b);
        double NR, MR;
        Calc_Section_Forces(rec, areas, depths, 0, t, b, layer_mode, &NR, &MR);
        double ang = Angle(N, M, NR, MR);
        if (std::fabs(ang) > 5e99) {
          ea += d;
          follow();
          continue;
        }
        if (have_finite) {
          // Avoids a division by zero when the last angle was exactly zero.
          double q = last != 0.0 ? ang / last : (ang == 0.0 ? 1.0 : 0.0);
          if (ang == last || (q >= 0.95 && q <= 1.05)) break;
          // The step is halved each time, so the edge strain settles and the search ends when two
          // angles agree closely.
          d /= 2.0;
          ea -= d;
        } else {
          have_finite = true;
          d /= 2.0;
          ea -= d;
        }
        last = ang;
        follow();
      }
    }
    // walk
    double t, b;
    Edge_Strains(c, ea, eb, &t, &b);
    Track_Polygon_Angle(rec, areas, depths, n, N, M, layer_mode, t, b, dt);
    for (int steps = 0; steps < 100000; ++steps) {
      int rc = Step_Ultimate_Polygon(&ea, &eb, c.z_a, c.z_s, c.z_b, c.z_C, c.e_su, c.eps_c2,
                                     c.eps_cu, dt);
      if (rc == 1) break;
      Edge_Strains(c, ea, eb, &t, &b);
      Track_Polygon_Angle(rec, areas, depths, n, N, M, layer_mode, t, b, dt);
      // The plane of uniform compression is still tracked before the walk stops, since the
      // crossing may lie in the last step.
      if (rc == -2) break;
    }
    // refinement of the brackets
    for (auto& s : g_slots) {
      // Empty slots are passed over, and a plane already within the tolerance is taken as it is.
      if (!(s.angle < 1e100) || std::fabs(s.angle) < angle_tol) continue;
      Angle_Context rc = c;
      // Slots hold top and bottom strains; the step function needs them back as edges a and b.
      if (top_c) {
        rc.e_a = s.e_top;
        rc.e_b = s.e_bottom;
      } else {
        rc.e_a = s.e_bottom;
        rc.e_b = s.e_top;
      }
      int status = 0;
      double root = Find_Root_Brent(0.0, s.dt, Polygon_Angle_Residual, 1000, 1e-15, angle_tol,
                                    reinterpret_cast<std::intptr_t>(&rc), &status);
      if (status > 0) {
        double a2 = rc.e_a, b2 = rc.e_b;
        Step_Ultimate_Polygon(&a2, &b2, rc.z_a, rc.z_s, rc.z_b, rc.z_C, rc.e_su, rc.eps_c2,
                              rc.eps_cu, root);
        Edge_Strains(c, a2, b2, &s.e_top, &s.e_bottom);
        double NR, MR;
        Calc_Section_Forces(rec, areas, depths, n, s.e_top, s.e_bottom, layer_mode, &NR, &MR);
        s.lambda = (N * NR + M * MR) / (N * N + M * M);
        s.angle = Angle(N, M, NR, MR);
        // A ratio near zero means that the section carries nothing there, so the root is no
        // ultimate state.
        if (std::fabs(s.lambda) < 1e-5) s.angle = 1e100;
      } else {
        s.angle = 1e100;
      }
    }
    int best = -1;
    for (int i = 0; i < 5; ++i) {
      if (std::fabs(g_slots[i].angle) < angle_tol && g_slots[i].lambda < 1e100) {
        // Several planes can point in the load direction; the one with the smallest factor
        // governs.
        if (best < 0 || g_slots[i].lambda < g_slots[best].lambda) best = i;
      }
    }
    if (best >= 0) {
      *lambda = g_slots[best].lambda;
      *e_top = g_slots[best].e_top;
      *e_bottom = g_slots[best].e_bottom;
      return 0;
    }
    g_bracket_count = 0;
    top_c = !top_c;
    // With bars, both sides are walked with the same step before it is refined. Without bars, side
    // and step change together, so a side sees every second step size.
    if (A != 0.0 && !flipped_same_dt) {
      flipped_same_dt = true;
      continue;
    }
    flipped_same_dt = false;
    dt /= 10.0;
    // Starting from 0.00425 with bars, four step sizes down to 4.25e-6 are tried; the next one is
    // below 1e-6 and the search gives up.
    if (std::fabs(dt) < min_step) return 2;
  }
}

}  // namespace

int Find_Ultimate_Strain_State(const Concrete_Section_Record* rec, const double* areas,
                               const double* depths, int n, double N, double M, int layer_mode,
                               double* lambda, double* e_top, double* e_bottom) {
  return Find_Ultimate(rec, areas, depths, n, N, M, layer_mode, false, lambda, e_top, e_bottom);
}

// Passes a count of 0, so the areas and depths are not read by the search itself and the layer
// depths serve as pivots.
int Find_Ultimate_Strain_State_Plain(const Concrete_Section_Record* rec, const double* areas,
                                     const double* depths, double N, double M, int layer_mode,
                                     double* lambda, double* e_top, double* e_bottom) {
  return Find_Ultimate(rec, areas, depths, 0, N, M, layer_mode, true, lambda, e_top, e_bottom);
}

namespace {

struct Axis_Context {
  Angle_Context c;
  bool bending;  // residual N_R (pure bending) or M_R (pure axial force)
};

// The force that must vanish: N_R when the load is pure bending, M_R when it is a pure normal
// force. The angle is not used here.
double Axis_Residual(double t, std::intptr_t context) {
  const Axis_Context& x = *reinterpret_cast<const Axis_Context*>(context);
  double ea = x.c.e_a, eb = x.c.e_b;
  Step_Ultimate_Polygon(&ea, &eb, x.c.z_a, x.c.z_s, x.c.z_b, x.c.z_C, x.c.e_su, x.c.eps_c2,
                        x.c.eps_cu, t);
  double top, bottom, NR, MR;
  Edge_Strains(x.c, ea, eb, &top, &bottom);
  Calc_Section_Forces(x.c.rec, x.c.areas, x.c.depths, x.c.n, top, bottom, x.c.layer_mode, &NR,
                      &MR);
  return x.bending ? NR : MR;
}

}  // namespace

// Pure bending or pure axial force.  The failure polygon of each side is
// walked in small steps; the plane where the residual force (N_R in pure
// bending, M_R under pure axial force) changes sign with a positive load
// ratio is refined with Brent's root finder.
int Find_Ultimate_On_Axis(const Concrete_Section_Record* rec, const double* areas,
                          const double* depths, int n, double N, double M, int layer_mode,
                          double* lambda, double* e_top, double* e_bottom) {
  *lambda = 0.0;
  *e_top = 0.0;
  *e_bottom = 0.0;
  const Section_Concrete_Law& cl = rec->concrete;
  const bool bending = std::fabs(N) < 1e-5;
  bool top_c = M >= 0.0;
  // The side matching the sign of M comes first, then the other. The first plane accepted is
  // returned, without a comparison of several factors as in the general search.
  for (int pass = 0; pass < 2; ++pass, top_c = !top_c) {
    Axis_Context x{};
    Angle_Context& c = x.c;
    x.bending = bending;
    Fill_Angle_Context(c, rec, areas, depths, n, N, M, layer_mode, top_c);
    auto eval = [&](double ea, double eb, double* NR, double* MR, double* t, double* b) {
      Edge_Strains(c, ea, eb, t, b);
      Calc_Section_Forces(rec, areas, depths, n, *t, *b, layer_mode, NR, MR);
    };
    // Divides by the load component that is present, so N and M must not both be zero;
    // Find_Ultimate returns before this case.
    auto ratio = [&](double NR, double MR) { return bending ? MR / M : NR / N; };
    auto accept = [&](double NR, double MR, double t, double b) {
      double lam = ratio(NR, MR);
      // A plane without forces also has a zero residual; its ratio of zero keeps it from being
      // taken as a solution.
      if (std::fabs(lam) < 1e-5) return false;
      *lambda = Round_Decimals(lam, 5);
      *e_top = Round_Decimals(t, 10);
      *e_bottom = Round_Decimals(b, 10);
      return true;
    };
    const int steps = 400;
    // For e_su = 0.005 and eps_cu = -0.0035 the step is -2.125e-5. It stays fixed here, and the
    // loop bound of 8000 steps ends a walk that does not reach the end of the polygon.
    const double dt = -(c.e_su - cl.eps_cu) / steps;
    double ea = c.e_su, eb = c.e_su;
    double NR, MR, t, b;
    eval(ea, eb, &NR, &MR, &t, &b);
    double res = bending ? NR : MR;
    if (std::fabs(res) < 1e-5 && ratio(NR, MR) >= -1e-4 && accept(NR, MR, t, b)) return 0;
    for (int k = 0; k < 20 * steps; ++k) {
      double pa = ea, pb = eb, pres = res;
      int rc = Step_Ultimate_Polygon(&ea, &eb, c.z_a, c.z_s, c.z_b, c.z_C, c.e_su, c.eps_c2,
                                     c.eps_cu, dt);
      if (rc == 1) break;
      eval(ea, eb, &NR, &MR, &t, &b);
      res = bending ? NR : MR;
      // The plane itself may meet the condition, and then no root search is needed.
      if (std::fabs(res) < 1e-5 && ratio(NR, MR) >= -1e-4) {
        if (accept(NR, MR, t, b)) return 0;
      } else if ((pres < 0.0) != (res < 0.0) && ratio(NR, MR) > 0.0) {
        // x holds c, so this also sets the start plane for Axis_Residual. The walk keeps its own
        // ea and eb and is not disturbed.
        c.e_a = pa;
        c.e_b = pb;
        int status = 0;
        double root = Find_Root_Brent(0.0, dt, Axis_Residual, 1000, 1e-15, 1e-6,
                                      reinterpret_cast<std::intptr_t>(&x), &status);
        // Status -1 is let through as well; the plane rebuilt from the root must then pass the
        // test of its load ratio.
        if (status > 0 || status == -1) {
          double a2 = pa, b2 = pb;
          Step_Ultimate_Polygon(&a2, &b2, c.z_a, c.z_s, c.z_b, c.z_C, c.e_su, c.eps_c2, c.eps_cu,
                                root);
          double NR2, MR2, t2, bb2;
          eval(a2, b2, &NR2, &MR2, &t2, &bb2);
          if (ratio(NR2, MR2) >= -1e-4 && accept(NR2, MR2, t2, bb2)) return 0;
        }
      }
      if (rc == -2) break;
    }
  }
  // Neither side gave a solution; the outputs still hold the zeros set at the start.
  return 1;
}

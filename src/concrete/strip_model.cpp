// Strip-model design of two reinforcement layers (strains in permille).

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/numeric.hpp"
#include "concrete/concrete.hpp"
#include "concrete/design_state.hpp"

namespace {

// Stress of a stack's layer at a strain in permille: the stack's own steel
// law when it has one, else elastic up to the yield stress and constant.
double Stack_Stress(const Layer_Stack* st, const Section_Concrete_Law* concrete,
                     double e_permille) {
  if (st->law) return Calc_Steel_Stress(st->law, concrete, e_permille * 0.001);
  if (e_permille >= 0.0) {
    double s = e_permille * st->Es_t;
    return s > st->fy_t ? st->fy_t : s;
  }
  double s = e_permille * st->Es_c;
  return s < -st->fy_c ? -st->fy_c : s;
}

double Fill_(const Layer_Stack* stack, const Section_Concrete_Law* concrete,
             const Section_Steel_Law* steel, double N, double k, double c, double* area_out,
             int bar_count, const double* bar_areas, const double* bar_depths) {
  double Fs = 0.0, Ms = 0.0;
  for (int i = 0; i < bar_count; ++i) {
    double e = (k * bar_depths[i] + c) * 0.001;
    double F = Calc_Steel_Stress(steel, concrete, e) * bar_areas[i];
    Fs += F;
    Ms += F * bar_depths[i];
  }
  double T = -(N + Fs);
  double area = 0.0;
  int nl = stack->count < 1 ? 1 : stack->count;
  bool rest_placed = false;
  for (int j = 0; j < nl; ++j) {
    double z = stack->depth[j];
    double s = Stack_Stress(stack, concrete, k * z + c);
    double C = stack->max_area[j] * s;
    if (C >= T) {
      Ms += T * z;
      if (std::fabs(s) >= 1e-5) area += T / s;
      rest_placed = true;
      break;
    }
    Ms += C * z;
    if (std::fabs(s) >= 1e-5) area += C / s;
    T -= C;
  }
  if (!rest_placed) {
    double z = stack->depth[nl - 1];
    double s = Stack_Stress(stack, concrete, k * z + c);
    Ms += T * z;
    if (std::fabs(s) >= 1e-5) area += T / s;
  }
  *area_out = area;
  return Ms;
}

}  // namespace

double Fill_Layers_For_Force(const Layer_Stack* stack, const Section_Concrete_Law* concrete,
                             const Section_Steel_Law* steel, double N, double e_a, double e_b,
                             double z_a, double z_b, double* area_out, int bar_count,
                             const double* bar_areas, const double* bar_depths) {
  double k = (e_a - e_b) / (z_a - z_b);
  double c = e_a - z_a * k;
  return Fill_(stack, concrete, steel, N, k, c, area_out, bar_count, bar_areas, bar_depths);
}

double Fill_Layers_For_Force_Edges(const Layer_Stack* stack, const Section_Concrete_Law* concrete,
                                   const Section_Steel_Law* steel, double N, double e_0,
                                   double e_d, double d, double* area_out, int bar_count,
                                   const double* bar_areas, const double* bar_depths) {
  double k = (e_0 - e_d) / (-d);
  return Fill_(stack, concrete, steel, N, k, e_0, area_out, bar_count, bar_areas, bar_depths);
}

namespace {

bool Same_Bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Strip_Pass {
  const Strip_Model* model;
  const Layer_Stack* tension;
  const Section_Concrete_Law* concrete;
  const Section_Steel_Law* single_law;
  int bar_count;
  const double* bar_areas;
  const double* bar_depths;
  bool top;       // top edge compressed
  double z_edge;  // compressed edge
  double z_t;     // tension layer depth
  double Nd;
  // outputs of the last evaluation, with its plane and moment
  double area, Nc, Mc;
  bool evaluated;
  double last_e_c, last_e_t, last_moment;
  // internal moment about the top edge of the plane (edge e_c, layer e_t)
  double moment(double e_c, double e_t) {
    const Strip_Model* m = model;
    double Ms;
    if (top) {
      Calc_Concrete_Strip_Forces(concrete, m->count, m->z_top, m->z_bottom, m->width_slope,
                                 m->width_intercept, e_c * 0.001, e_t * 0.001, 0.0, z_t, &Nc, &Mc);
      Ms = Fill_Layers_For_Force_Edges(tension, concrete, single_law, Nc - Nd, e_c, e_t, z_t, &area,
                                       bar_count, bar_areas, bar_depths);
    } else {
      Calc_Concrete_Strip_Forces(concrete, m->count, m->z_top, m->z_bottom, m->width_slope,
                                 m->width_intercept, e_t * 0.001, e_c * 0.001, z_t, z_edge, &Nc,
                                 &Mc);
      Ms = Fill_Layers_For_Force(tension, concrete, single_law, Nc - Nd, e_c, e_t, z_edge, z_t,
                                 &area, bar_count, bar_areas, bar_depths);
    }
    evaluated = true;
    last_e_c = e_c;
    last_e_t = e_t;
    last_moment = Mc + Ms;
    return last_moment;
  }
  // The moment of the plane with its outputs; a plane that was the last one
  // evaluated is not evaluated again (the moment is a function of the plane
  // alone, so the outputs stand as they are).
  double moment_once(double e_c, double e_t) {
    if (evaluated && Same_Bits(last_e_c, e_c) && Same_Bits(last_e_t, e_t)) return last_moment;
    return moment(e_c, e_t);
  }
};

// Regula falsi on u in [u0, u1] for moment(u) == Md; eval(u) gives M(u) and
// M_end is the moment at the end of the bracket farther from the start, the
// end of larger areas.  A plane that carries Md is taken within a tolerance
// of a fraction of the bracket's moment span.  One that falls short of Md is
// refined (Illinois steps) until it carries Md to a tight tolerance: the
// plane is the design's ultimate state, and on the flat part of the
// moment-strain curve a small shortfall puts the strain-state solution of
// the designed section well beyond the limit strain.
template <class F>
bool Regula_Falsi(F eval, double u0, double u1, double M0, double M1, double Md, double M_end,
                   double* u_out) {
  double tol = 0.001;
  const double t2 = 1e-4 * std::fabs(Md - M_end);
  if (t2 > tol) tol = t2 < 1.0 ? t2 : 1.0;
  const double tight = 1e-9 * std::max({1.0, std::fabs(Md), std::fabs(M_end)});
  bool refining = false;
  int kept_side = 0;
  for (int it = 0; it < 10000; ++it) {
    if (std::fabs(M1 - M0) < 1e-15) return false;
    double u = u0 + (Md - M0) * (u1 - u0) / (M1 - M0);
    if (std::fabs(u) > 5e99) return false;
    double Mi = eval(u);
    if (std::fabs(Md - Mi) < tol) {
      if ((Mi - Md) * (M_end - Md) >= 0.0 || std::fabs(Md - Mi) < tight ||
          std::fabs(u1 - u0) < 1e-13 * (1.0 + std::fabs(u))) {
        *u_out = u;
        return true;
      }
      refining = true;
    }
    if ((M0 - Md < 0.0) == (Mi - Md < 0.0)) {
      u0 = u;
      M0 = Mi;
      if (refining && kept_side == 1) M1 = Md + 0.5 * (M1 - Md);
      kept_side = 1;
    } else {
      u1 = u;
      M1 = Mi;
      if (refining && kept_side == -1) M0 = Md + 0.5 * (M0 - Md);
      kept_side = -1;
    }
  }
  return false;
}

}  // namespace

int Design_Strip_Model(const Strip_Model* model, Layer_Stack* upper, Layer_Stack* lower,
                       const Strip_Limit_Strains* lim, const Section_Concrete_Law* concrete,
                       const Section_Steel_Law* upper_law, const Section_Steel_Law* lower_law,
                       int orientation, double N, double M, double factor, int bar_count,
                       const double* bar_areas, const double* bar_depths,
                       Strip_Design_Result* result) {
  // Every layer is evaluated with the law of its stack.
  if (upper_law) upper->law = upper_law;
  if (lower_law) lower->law = lower_law;
  if (std::fabs(M) < 1e-4) M = 0.0;
  const double Nd = factor * N;
  const double Md = factor * (M + model->reference_axis * N);
  *result = Strip_Design_Result{};
  for (int pass = 0; pass < 2; ++pass) {
    bool top;
    if (pass == 0) {
      if (M == 0.0) {
        if (Round_Decimals(std::fabs(N), 3) == 0.0) return 1;
        continue;
      }
      top = M > 0.0;
    } else {
      top = orientation != 0;
    }
    Strip_Pass p{};
    p.model = model;
    p.concrete = concrete;
    p.single_law = &Design_Work_Section.steel_single;
    p.bar_count = bar_count;
    p.bar_areas = bar_areas;
    p.bar_depths = bar_depths;
    p.top = top;
    p.Nd = Nd;
    Layer_Stack* ten = top ? lower : upper;
    Layer_Stack* comp = top ? upper : lower;
    p.tension = ten;
    p.z_edge = top ? 0.0 : model->total_depth;
    p.z_t = ten->depth[0];
    const double sg = top ? 1.0 : -1.0;
    double e_c = 0.0, e_t = 0.0, Mi = 0.0;
    bool ok = false, couple = false;
    double M_cu = p.moment(lim->eps_cu, lim->eps_su_t);
    if (sg * Md < sg * M_cu) {
      double M_0 = p.moment(0.0, lim->eps_su_t);
      double u;
      ok = Regula_Falsi([&](double x) { return p.moment(x, lim->eps_su_t); }, 0.0, lim->eps_cu,
                         M_0, M_cu, Md, M_cu, &u);
      if (ok) {
        e_c = u;
        e_t = lim->eps_su_t;
      }
    } else {
      double M_aux = p.moment(lim->eps_cu, lim->eps_aux);
      if (sg * Md < sg * M_aux) {
        double u;
        ok = Regula_Falsi([&](double y) { return p.moment(lim->eps_cu, y); }, lim->eps_aux,
                           lim->eps_su_t, M_aux, M_cu, Md, M_aux, &u);
        if (ok) {
          e_c = lim->eps_cu;
          e_t = u;
        }
      } else {
        e_c = lim->eps_cu;
        e_t = lim->eps_aux;
        ok = true;
        couple = true;
      }
    }
    if (!ok) continue;
    // Every branch above ends with an evaluation of this very plane.
    Mi = p.moment_once(e_c, e_t);
    double A = p.area;
    result->eps_edge = e_c;
    result->eps_layer = e_t;
    result->concrete_resultant_depth = p.Nc != 0.0 ? std::fabs(p.Mc / p.Nc) : 0.0;
    double* ten_area = top ? result->area_lower : result->area_upper;
    double* comp_area = top ? result->area_upper : result->area_lower;
    int nl = ten->count < 1 ? 1 : ten->count;
    bool full = true;
    double rest = A;
    for (int j = 0; j < nl; ++j) {
      double take = rest < ten->max_area[j] ? rest : ten->max_area[j];
      if (rest <= ten->max_area[j]) {
        ten_area[j] += rest;
        rest = 0.0;
        full = false;
        break;
      }
      ten_area[j] += take;
      rest -= take;
    }
    if (full) {
      ten_area[nl - 1] += rest;
      if (!couple) return 0;
    }
    if (!couple) return 1;
    // compression couple for the missing moment
    double missing = sg * (Md - Mi);
    const double k = (e_t - e_c) / (p.z_t - p.z_edge);
    int ncomp = comp->count < 1 ? 1 : comp->count;
    for (int pairs = 0; pairs < 10002; ++pairs) {
      int i = -1, j = -1;
      for (int a = 0; a < ncomp && i < 0; ++a)
        if (comp_area[a] < comp->max_area[a]) i = a;
      for (int b = 0; b < nl && j < 0; ++b)
        if (ten_area[b] < ten->max_area[b]) j = b;
      if (i < 0 || j < 0) return 0;
      double ei = e_c + k * (comp->depth[i] - p.z_edge);
      double ej = e_c + k * (ten->depth[j] - p.z_edge);
      // The couple needs a compression at the compression layer and a
      // tension at the tension layer. A compression layer at or below the
      // limit depth (d2 >= x) lies in tension or at the neutral axis: steel
      // there cannot take the missing compression, and the plane is not a
      // design. A stress below a thousandth of the yield stress counts as
      // none.
      double si, sj;
      if (comp->law && ten->law) {
        si = -Stack_Stress(comp, concrete, ei);
        sj = Stack_Stress(ten, concrete, ej);
      } else {
        si = -ei * ten->Es_t;
        sj = ej * ten->Es_t;
        if (si > ten->fy_t) si = ten->fy_t;
        if (sj > ten->fy_t) sj = ten->fy_t;
      }
      const double vanishing = 1e-3 * ten->fy_t;
      if (!(si > vanishing) || !(sj > vanishing)) return 0;
      double Fi = (comp->max_area[i] - comp_area[i]) * si;
      double Fj = (ten->max_area[j] - ten_area[j]) * sj;
      double F = Fi < Fj ? Fi : Fj;
      double lever = std::fabs(ten->depth[j] - comp->depth[i]);
      double Mf = F * lever;
      if (Mf >= missing) {
        F = missing / lever;
        comp_area[i] += F / si;
        ten_area[j] += F / sj;
        return -1;
      }
      comp_area[i] += F / si;
      ten_area[j] += F / sj;
      missing -= Mf;
    }
    return 0;
  }
  return 0;
}

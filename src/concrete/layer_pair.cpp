// Design of a pair of reinforcement layers with free areas.

#include <cmath>
#include <cstring>

#include "common/numeric.hpp"
#include "concrete/concrete.hpp"
#include "concrete/design_state.hpp"

namespace {

// These objects persist between calls and are shared by the designs below, so two designs must not
// run at the same time.
Concrete_Section_Record g_mirror;
Section_Design_Result g_mirror_result;
Strip_Model g_strip;
Layer_Stack g_upper_stack, g_lower_stack;
Strip_Limit_Strains g_limits;

// Bits of design_flags in the work section. While a bit is set the mirror or strip is reused as it
// stands, so a change to the section's geometry or laws needs the bits cleared first.
constexpr std::uint32_t kMirrorBuilt = 1;
constexpr std::uint32_t kStripBuilt = 2;

// Forces of the single bars (law steel_single) for the plane through
// (d1, e1), (d2, e2), with moments about the reference axis.
void Single_Bars(const Concrete_Section_Record* rec, double e1, double e2, double* Ns,
                  double* Ms) {
  const double d1 = rec->top_layer_depth, d2 = rec->bottom_layer_depth, z0 = rec->reference_axis;
  *Ns = *Ms = 0.0;
  for (int j = 0; j < rec->single_bar_count; ++j) {
    double z = rec->single_bar_depth[j];
    // Two layers at one depth leave no slope to interpolate: equal strains apply to the whole
    // depth, unequal ones become a huge strain of either sign.
    double e;
    if (d1 == d2)
      e = e1 == e2 ? e2 : (z >= 0.0 ? 1e100 : -1e100);
    else
      e = e1 + (e2 - e1) * (z - d1) / (d2 - d1);
    // Tension is positive and depth counts downwards, so a bar in tension below the reference axis
    // adds a positive moment.
    double F = Calc_Steel_Stress(&rec->steel_single, &rec->concrete, e) * rec->single_bar_area[j];
    *Ns += F;
    *Ms += F * (z - z0);
  }
}

// Turns the section upside down, each depth z becoming h - z, so that the domain search, which
// expects tension in the lower layer, can serve negative moments. Members not rewritten below keep
// their copied values.
void Build_Mirror(const Concrete_Section_Record* w) {
  Concrete_Section_Record& m = g_mirror;
  std::memcpy(&m, w, sizeof(m));
  const double h = w->total_depth;
  const int n = w->trapezoid_count;
  for (int i = 0; i < n; ++i) {
    // The order is reversed to keep the depths ascending. With h = 50 and trapezoids 0 to 20 and
    // 20 to 50, the mirror has 0 to 30 and 30 to 50, and the top and bottom of each change places.
    int s = n - 1 - i;
    m.z_top[i] = h - w->z_bottom[s];
    m.z_bottom[i] = h - w->z_top[s];
    m.width_top[i] = w->width_bottom[s];
    m.width_bottom[i] = w->width_top[s];
    double dz = m.z_bottom[i] - m.z_top[i];
    // A trapezoid of no height has no slope. Equal widths still give a constant width; unequal
    // ones are marked by 1e100 in place of a division by zero.
    if (dz == 0.0) {
      m.width_slope[i] = 0.0;
      m.width_intercept[i] = m.width_top[i] == m.width_bottom[i] ? m.width_top[i] : 1e100;
    } else {
      // The width is held as intercept + slope * z over the section depth, so both must be derived
      // anew from the mirrored depths. Widths 30 at z = 10 and 50 at z = 20 give slope 2 and
      // intercept 10.
      m.width_slope[i] = (m.width_bottom[i] - m.width_top[i]) / dz;
      m.width_intercept[i] = m.width_top[i] - m.z_top[i] * m.width_slope[i];
    }
  }
  m.reference_axis = h - w->reference_axis;
  // The layers change places as well as depth: with h = 50, layers at 4 and 44 become 6 and 46.
  // The steel laws below must follow them.
  m.top_layer_depth = h - w->bottom_layer_depth;
  m.bottom_layer_depth = h - w->top_layer_depth;
  m.steel_upper = w->steel_lower;
  m.steel_lower = w->steel_upper;
  // The bars keep their index, so the copied areas still belong to the right depths.
  for (int j = 0; j < w->single_bar_count; ++j) m.single_bar_depth[j] = h - w->single_bar_depth[j];
}

// Translates the work section into the strip model's own types. M serves just to tell which layer
// supplies the tension limits and which the compression limits.
void Build_Strip(const Concrete_Section_Record* w, double M) {
  Strip_Model& s = g_strip;
  s.count = w->trapezoid_count;
  s.total_depth = w->total_depth;
  for (int i = 0; i < s.count; ++i) {
    s.z_top[i] = w->z_top[i];
    s.z_bottom[i] = w->z_bottom[i];
    s.width_slope[i] = w->width_slope[i];
    s.width_intercept[i] = w->width_intercept[i];
  }
  s.reference_axis = w->reference_axis;
  s.fc = w->concrete.fc;
  s.fct = w->concrete.fct;
  auto fill = [](Layer_Stack* st, double depth, const Section_Steel_Law& l) {
    std::memset(st, 0, sizeof(*st));
    st->count = 1;
    st->depth[0] = depth;
    st->max_area[0] = 7853980.0;
    st->fy_t = l.fy_t;
    // The strip model counts strain in permille, so the modulus is divided by 1000: 200000 becomes
    // 200, and 2 permille still give a stress of 400.
    st->Es_t = l.Es_t / 1000.0;
    st->k_t = l.k_t;
    st->fy_c = l.fy_c;
    st->Es_c = l.Es_c / 1000.0;
    st->k_c = l.k_c;
  };
  fill(&g_upper_stack, w->top_layer_depth, w->steel_upper);
  fill(&g_lower_stack, w->bottom_layer_depth, w->steel_lower);
  // A positive moment stretches the lower side, a negative one the upper side.
  const Section_Steel_Law& ten = M >= 0.0 ? w->steel_lower : w->steel_upper;
  const Section_Steel_Law& com = M >= 0.0 ? w->steel_upper : w->steel_lower;
  g_limits.eps_ct_limit = 1000.0 * w->concrete.eps_ct_limit;
  g_limits.eps_ct_peak = 1000.0 * w->concrete.eps_ct_peak;
  g_limits.eps_cu = 1000.0 * w->concrete.eps_cu;
  g_limits.eps_c2 = 1000.0 * w->concrete.eps_c2;
  g_limits.eps_su_t = 1000.0 * ten.eps_su_t;
  g_limits.eps_aux = 1000.0 * ten.eps_aux;
  g_limits.eps_su_c = 1000.0 * com.eps_su_c;
}

// A factor below 1e-5 in size means that none was given.
inline double Factor_Or(double given, double fallback) {
  return std::fabs(given) < 1e-5 ? fallback : given;
}

// Layer areas of one plane given by the two edge strains.
struct Plane_Areas {
  // e1 and e2 are the strains at the depths of the two layers, not at the edges. The areas may be
  // negative, which marks a plane that the pair cannot use.
  double e1, e2, A1, A2, Nc, Mc, factor;
};

}  // namespace

// With the plane fixed, equilibrium is linear in the two areas, so they follow without iteration:
// the single bars and the concrete are taken off, and moments about one layer give the area of the
// other. N and M must already include the safety factor, and the layers must lie at different
// depths. The areas can come out negative; the callers have to check them.
double Layer_Areas_For_Strains(const Concrete_Section_Record* rec, double M, double N, double e1,
                               double e2, double* Nc, double* Mc, double* A1, double* A2) {
  const double d1 = rec->top_layer_depth, d2 = rec->bottom_layer_depth, z0 = rec->reference_axis;
  double Ns, Ms;
  Single_Bars(rec, e1, e2, &Ns, &Ms);
  double Np = N - Ns, Mp = M - Ms;
  double s1 = Calc_Steel_Stress(&rec->steel_upper, &rec->concrete, e1);
  double s2 = Calc_Steel_Stress(&rec->steel_lower, &rec->concrete, e2);
  if (s1 == 0.0) s1 = 1e-10;
  if (s2 == 0.0) s2 = 1e-10;
  double nc = 0.0, mc_top = 0.0, zc = 0.0;
  if (d2 > 0.0) {
    Integrate_Concrete_Forces(&rec->concrete, rec->trapezoid_count, rec->z_top, rec->z_bottom,
                              rec->width_slope, rec->width_intercept, e1, e2, d1, d2, &nc,
                              &mc_top);
    // Depth of the concrete resultant below the top edge; without a concrete force it has no
    // meaning and is set to 0.
    zc = nc != 0.0 ? mc_top / nc : 0.0;
  }
  // Lever arms from the reference axis to the layers. With z0 = 25, d1 = 5 and d2 = 45 both are
  // 20, so a pure tension of 100 without concrete leaves 50 for each layer.
  const double a1 = z0 - d1, a2 = d2 - z0;
  *A1 = (nc * (a2 + z0 - zc) - Np * a2 + Mp) / (-s1 * (d2 - d1));
  *A2 = (nc * (a1 - z0 + zc) - Np * a1 - Mp) / (-s2 * (d2 - d1));
  *Nc = nc;
  *Mc = nc * (zc - z0);
  return *A2 == 0.0 ? 1e10 : *A1 / *A2;
}

// Scans the failure planes from the largest steel strain to uniform compression, keeps the plane
// with the least total area and refines it. M must not be negative, because the lower layer is
// taken as the tension side; Domains_Oriented sees to that. Returns 0 when a design was found.
int Design_Layer_Pair_By_Domains(int flags, const Concrete_Section_Record* rec, double N,
                                 double M, double sf, Section_Design_Result* res) {
  const Section_Concrete_Law& cl = rec->concrete;
  const double h = rec->total_depth, d1 = rec->top_layer_depth, d2 = rec->bottom_layer_depth;
  const double z0 = rec->reference_axis;
  const bool variable = std::fabs(sf) < 1e-5;
  // A lower layer below its smallest strain lies beyond the limit of x/d.
  // The smallest strain stands for such a limit where it exceeds the yield
  // strain; at the yield strain itself (no limit given) and with the
  // variable safety factor it bounds no plane of the search.
  const Section_Steel_Law& tension = rec->steel_lower;
  const double limit_strain = tension.eps_aux;
  const double yield_strain = tension.Es_t > 0.0 ? tension.fy_t / tension.Es_t : 0.0;
  const bool within_limit = (flags & kPairWithinLimitStrain) != 0 && !variable &&
                            limit_strain > yield_strain + 1e-9;
  auto beyond_limit = [&](double e2) { return within_limit && e2 < limit_strain; };
  auto write = [&](double et, double eb, double f, double A1, double A2) {
    res->eps_top = et;
    res->eps_bottom = eb;
    res->eps_layer_top = Plane_Strain_At(et, eb, h, d1);
    res->eps_layer_bottom = Plane_Strain_At(et, eb, h, d2);
    res->safety_factor = f;
    res->area_top = A1;
    res->area_bottom = A2;
    res->area_total = A1 + A2;
  };
  // Without a moment the strain is eps_c2 over the full depth and no search is needed. If a layer
  // would come out negative, the concrete carries the force alone and the factor reached is
  // reported: Nc = -3000 against N = -1000 gives 3.
  if (std::fabs(M) < 1e-5) {
    double f = Factor_Or(sf, 2.1);
    double Nc, Mc, A1, A2;
    Layer_Areas_For_Strains(rec, f * M, f * N, cl.eps_c2, cl.eps_c2, &Nc, &Mc, &A1, &A2);
    if (A1 >= 0.0 && A2 >= 0.0) {
      write(cl.eps_c2, cl.eps_c2, f, A1, A2);
    } else {
      write(cl.eps_c2, cl.eps_c2, N != 0.0 ? Nc / N : 0.0, 0.0, 0.0);
    }
    return 0;
  }
  // plane of a family member: family 1 pins the top edge at eps_cu and
  // varies the strain e2 of the lower layer; family 2 turns about C and
  // varies the bottom-edge strain.
  const double r = cl.eps_c2 / cl.eps_cu;
  // C lies where the plane from eps_cu at the top to zero at the bottom has the strain eps_c2.
  // With -0.002, -0.0035 and h = 70 it is at depth 30.
  const double zC = (1.0 - r) * h;
  auto plane = [&](int family, double p, double* et, double* eb) {
    if (family == 1) {
      *et = cl.eps_cu;
      *eb = cl.eps_cu + (p - cl.eps_cu) * h / d2;
    } else {
      *eb = p;
      // The line through the bottom strain and C, extended to the top edge. At p = 0 it gives
      // exactly eps_cu, where family 1 ends, and at p = eps_c2 uniform compression; the clamp
      // below catches rounding.
      double t = p + (cl.eps_c2 - p) * (0.0 - h) / (zC - h);
      *et = t < cl.eps_cu ? cl.eps_cu : t;
    }
  };
  auto evaluate = [&](int family, double p, Plane_Areas* out) {
    double et, eb;
    plane(family, p, &et, &eb);
    out->e1 = Plane_Strain_At(et, eb, h, d1);
    out->e2 = Plane_Strain_At(et, eb, h, d2);
    // In family 2 the section has no tension and the variable factor is fixed at 2.1; in family 1
    // it depends on the strain of the lower layer.
    out->factor = variable ? (family == 1 ? Variable_Safety_Factor(out->e2) : 2.1) : sf;
    Layer_Areas_For_Strains(rec, out->factor * M, out->factor * N, out->e1, out->e2, &out->Nc,
                            &out->Mc, &out->A1, &out->A2);
  };
  double best_sum = 1e10, best_p = 0.0;
  int best_family = 0;
  bool concrete_tried = false;
  // Returns -1 to go on with the search, 0 when a design without reinforcement has been written,
  // and 1 when the search must stop as failed.
  auto consider = [&](int family, double p) -> int {
    Plane_Areas a;
    evaluate(family, p, &a);
    if (a.A1 > -1e-6 && a.A2 > -1e-6 && !beyond_limit(a.e2)) {
      double sum = a.A1 + a.A2;
      if (sum < best_sum) {
        best_sum = sum;
        best_p = p;
        best_family = family;
      }
      return -1;
    }
    if (!concrete_tried && N != 0.0) {
      double e = z0 + M / N;
      double fN = a.factor * N, fM = a.factor * M;
      // Compression is negative, so Nc <= fN means that the concrete supplies at least the force
      // required. Together with enough moment this suggests that the plain section may do.
      if (e > 0.0 && e < h && a.Nc <= fN && a.Mc >= fM) {
        // The search for the ultimate state is tried once per design, however many planes meet the
        // condition.
        concrete_tried = true;
        double lam, ut, ub;
        int ru = Find_Ultimate_Strain_State_Plain(rec, nullptr, nullptr, N, M, 0, &lam, &ut, &ub);
        if (ru == 0) {
          double req = variable ? Variable_Safety_Factor(Plane_Strain_At(ut, ub, h, d2)) : sf;
          // The plain section is accepted if the factor it reaches covers the required one; both
          // areas are then zero.
          if (req <= lam) {
            write(ut, ub, lam, 0.0, 0.0);
            return 0;
          }
        } else {
          return 1;
        }
      }
    }
    return -1;
  };
  // family 1
  for (double e2 = rec->steel_lower.eps_su_t;; e2 -= 0.0001) {
    double et, eb;
    plane(1, e2, &et, &eb);
    // Family 1 ends as soon as the bottom edge is no longer in tension; family 2 takes over from a
    // bottom strain of zero.
    if (!(eb > 0.0)) break;
    int rc = consider(1, e2);
    if (rc >= 0) return rc;
  }
  // family 2
  for (double eb = 0.0; eb > cl.eps_c2 - 5e-05; eb -= 0.0001) {
    // The half step in the loop's bound lets the last plane be reached despite rounding: for
    // eps_c2 = -0.002 the strains run from 0 to -0.002 in 21 steps.
    int rc = consider(2, eb);
    if (rc >= 0) return rc;
  }
  if (best_family == 0) {
    res->area_total = res->area_top + res->area_bottom;
    return 1;
  }
  auto sum_at = [&](double p) {
    Plane_Areas a;
    evaluate(best_family, p, &a);
    // The penalty makes a forbidden plane worse than the best one found, so the descent below
    // cannot walk into it.
    if (a.A1 < -1e-6 || a.A2 < -1e-6 || beyond_limit(a.e2)) return best_sum + 999.0;
    return a.A1 + a.A2;
  };
  double down = sum_at(best_p - 1e-5), up = sum_at(best_p + 1e-5);
  double dir = down < up ? -1e-5 : 1e-5;
  double cur = best_sum;
  // Goes downhill in steps of a tenth of the scan step and stops at the first one that brings no
  // gain. A hundred steps cover at most ten steps of the scan.
  for (int i = 0; i < 100; ++i) {
    double s = sum_at(best_p + dir);
    if (!(s < cur)) break;
    cur = s;
    best_p += dir;
  }
  Plane_Areas a;
  evaluate(best_family, best_p, &a);
  double et, eb;
  plane(best_family, best_p, &et, &eb);
  write(et, eb, a.factor, a.A1, a.A2);
  return 0;
}

namespace {

// Solves a negative moment as a positive one on the mirrored section. N keeps its sign, and the
// results for top and bottom are exchanged on the way back.
int Domains_Oriented(int flags, double N, double M, double sf, Section_Design_Result* res) {
  Concrete_Section_Record& w = Design_Work_Section;
  if (M >= 0.0) return Design_Layer_Pair_By_Domains(flags, &w, N, M, sf, res);
  if (!(w.design_flags & kMirrorBuilt)) {
    Build_Mirror(&w);
    w.design_flags |= kMirrorBuilt;
  }
  // Cleared first so that no value of an earlier mirrored design is handed on when this one fails.
  g_mirror_result = Section_Design_Result{};
  int r = Design_Layer_Pair_By_Domains(flags, &g_mirror, N, -M, sf, &g_mirror_result);
  const Section_Design_Result& m = g_mirror_result;
  res->eps_top = m.eps_bottom;
  res->eps_bottom = m.eps_top;
  res->eps_layer_top = m.eps_layer_bottom;
  res->eps_layer_bottom = m.eps_layer_top;
  res->area_top = m.area_bottom;
  res->area_bottom = m.area_top;
  res->tension_resultant_depth = w.total_depth - m.tension_resultant_depth;
  res->safety_factor = m.safety_factor;
  res->area_total = m.area_total;
  return r;
}

// 0 designed, 1 failed.
int Strip_(double N, double M, double sf, Section_Design_Result* res) {
  Concrete_Section_Record& w = Design_Work_Section;
  const double h = w.total_depth, d1 = w.top_layer_depth, d2 = w.bottom_layer_depth;
  if (!(w.design_flags & kStripBuilt)) {
    Build_Strip(&w, M);
    w.design_flags |= kStripBuilt;
  }
  // Depth of the force's line of action below the top edge; pure bending puts it infinitely far
  // away, on the side given by the sign of M.
  double e = N != 0.0 ? M / N + w.reference_axis : (M >= 0.0 ? 1e100 : -1e100);
  int orientation = e > d1 ? 1 : 0;
  double f = Factor_Or(sf, 1.75);
  res->safety_factor = f;
  // The design sets the stacks' laws to those of the work section's layers
  // and changes nothing else in them: they are handed over as built.
  Strip_Design_Result sr;
  int rc = Design_Strip_Model(&g_strip, &g_upper_stack, &g_lower_stack, &g_limits, &w.concrete,
                              &w.steel_upper, &w.steel_lower, orientation, N, M, f,
                              w.single_bar_count, w.single_bar_area, w.single_bar_depth, &sr);
  // Design_Strip_Model reports failure as 0, the reverse of the convention here.
  if (rc == 0) return 1;
  double A_lo = sr.area_lower[0], A_up = sr.area_upper[0];
  // Negative areas within rounding count as zero and not as a sign that no steel is needed.
  if (A_lo < 0.0 && A_lo > -1e-6) A_lo = 0.0;
  if (A_up < 0.0 && A_up > -1e-6) A_up = 0.0;
  // When the negative area outweighs the positive one, the steel is taken as not needed. The areas
  // are reported as zero and the strains come from the ultimate state of the section.
  if ((A_lo < -1e-6 && std::fabs(A_lo) > std::fabs(A_up)) ||
      (A_up < -1e-6 && std::fabs(A_up) > std::fabs(A_lo))) {
    double lam, ut, ub;
    int ru = Find_Ultimate_Strain_State_Plain(&w, nullptr, nullptr, N, M, 0, &lam, &ut, &ub);
    if (ru != 0) {
      // If the plain section has no ultimate state, the search is repeated with the layers
      // included, each given at least 1e-6 so that no area is zero or negative.
      double areas[2] = {A_up > 1e-6 ? A_up : 1e-6, A_lo > 1e-6 ? A_lo : 1e-6};
      double depths[2] = {d1, d2};
      ru = Find_Ultimate_Strain_State(&w, areas, depths, 2, N, M, 0, &lam, &ut, &ub);
      if (ru != 0) return 1;
    }
    res->eps_top = ut;
    res->eps_bottom = ub;
    res->eps_layer_top = Plane_Strain_At(ut, ub, h, d1);
    res->eps_layer_bottom = Plane_Strain_At(ut, ub, h, d2);
    res->area_top = res->area_bottom = res->area_total = 0.0;
    return 0;
  }
  // The strip design returns the strains of the compressed edge and the tension layer in permille;
  // the rest follows from the straight line. With -3.5 at the top, 10 at d2 = 45, d1 = 5 and h =
  // 50, the slope is 0.0003, which gives -0.002 at the upper layer and 0.0115 at the bottom.
  if (M > 0.0) {
    res->eps_top = 0.001 * sr.eps_edge;
    res->eps_layer_bottom = 0.001 * sr.eps_layer;
    double k = (res->eps_layer_bottom - res->eps_top) / d2;
    res->eps_layer_top = res->eps_top + k * d1;
    res->eps_bottom = res->eps_top + k * h;
  } else {
    res->eps_bottom = 0.001 * sr.eps_edge;
    res->eps_layer_top = 0.001 * sr.eps_layer;
    double k = (res->eps_bottom - res->eps_layer_top) / (h - d1);
    res->eps_top = res->eps_layer_top - k * d1;
    res->eps_layer_bottom = res->eps_layer_top + k * (d2 - d1);
  }
  res->area_top = A_up;
  res->area_bottom = A_lo;
  res->area_total = A_up + A_lo;
  return 0;
}

}  // namespace

// Chooses the method by where the force acts. Tension between the layers is shared by the steel
// alone, compression between them goes to the domain search first, and the other cases go to the
// strip model first, each with the other method as fallback.
int Design_Layer_Pair(Section_Design_Result* res, double N, double M, double sf) {
  Concrete_Section_Record& w = Design_Work_Section;
  const double d1 = w.top_layer_depth, d2 = w.bottom_layer_depth, z0 = w.reference_axis;
  double e = N != 0.0 ? M / N + z0 : 0.0;
  if (N > 0.0 && d1 <= e && e <= d2) {
    double f = Factor_Or(sf, 1.75);
    res->safety_factor = f;
    res->eps_top = res->eps_layer_top = w.steel_upper.eps_su_t;
    res->eps_bottom = res->eps_layer_bottom = w.steel_lower.eps_su_t;
    double s1 = Calc_Steel_Stress(&w.steel_upper, &w.concrete, res->eps_layer_top);
    double s2 = Calc_Steel_Stress(&w.steel_lower, &w.concrete, res->eps_layer_bottom);
    double Fs = 0.0, Ms = 0.0;
    for (int j = 0; j < w.single_bar_count; ++j) {
      // The single bars are taken at their own ultimate strain, and what they carry is deducted
      // before the layers share the rest.
      double F = Calc_Steel_Stress(&w.steel_single, &w.concrete, w.steel_single.eps_su_t) *
                 w.single_bar_area[j];
      Fs += F;
      Ms += F * (w.single_bar_depth[j] - z0);
    }
    double Np = f * N - Fs;
    double ep = Np != 0.0 ? (f * M - Ms) / Np + z0 : 99999999.0;
    // Lever rule between the layers: with d1 = 5, d2 = 45 and the remaining force at 35, the upper
    // layer takes (45 - 35) / 40 = 1/4 and the lower one 3/4.
    res->area_top = Np / s1 * (d2 - ep) / (d2 - d1);
    res->area_bottom = (ep - d1) * (Np / s2) / (d2 - d1);
    res->area_total = res->area_top + res->area_bottom;
    return 0;
  }
  int last = 1;
  if (N < 0.0 && d1 <= e && e <= d2) {
    last = Domains_Oriented(0, N, M, sf, res);
    if (last == 0) return 0;
    if (Strip_(N, M, sf, res) == 0) return 0;
    last = Domains_Oriented(0, N, M, sf, res);
    return last;
  }
  // Bending, tension outside the layers or compression far outside them:
  // the strip model keeps the tension layer at or above its smallest
  // strain, compression steel making up the rest. Where it finds no pair
  // (the compression layer lies in tension at the limit of x/d) the domain
  // search may not find one beyond that limit either.
  if (Strip_(N, M, sf, res) == 0) return 0;
  last = Domains_Oriented(kPairWithinLimitStrain, N, M, sf, res);
  return last;
}

namespace {

// Carries the inputs of the objective through the minimiser's untyped pointer. It refers to the
// section and does not own it, so the section must stay unchanged during the search.
struct Objective_Context {
  double e_a, e_b;  // start plane (compressed edge, other edge)
  const Concrete_Section_Record* rec;
  double factor;
  double N, M;
  int pivot_lower;
};

}  // namespace

// Maps a position x on the failure polygon to the total area needed there. The absolute values
// keep a negative area from passing as a saving: 12 and -5 count as 17, not 7.
double Layer_Pair_Objective(double x, void* context) {
  const Objective_Context& c = *static_cast<const Objective_Context*>(context);
  const Concrete_Section_Record* rec = c.rec;
  const Section_Concrete_Law& cl = rec->concrete;
  const double h = rec->total_depth, d1 = rec->top_layer_depth, d2 = rec->bottom_layer_depth;
  const double r = cl.eps_c2 / cl.eps_cu;
  // Local copies, because Step_Ultimate_Polygon moves them; each evaluation must begin at the same
  // start plane.
  double ea = c.e_a, eb = c.e_b;
  double za, zs, zb, zC;
  // Depths are named from the compressed edge. When that is the bottom edge, the turning point is
  // mirrored too: with h = 70 and r = 4/7 it lies at 30 or at 40.
  if (c.pivot_lower) {
    za = 0.0, zs = d2, zb = h, zC = (1.0 - r) * h;
  } else {
    za = h, zs = d1, zb = 0.0, zC = r * h;
  }
  Step_Ultimate_Polygon(&ea, &eb, za, zs, zb, zC, rec->steel_bars.eps_su_t, cl.eps_c2, cl.eps_cu,
                        x);
  double et = c.pivot_lower ? ea : eb, ebt = c.pivot_lower ? eb : ea;
  double e1 = Plane_Strain_At(et, ebt, h, d1), e2 = Plane_Strain_At(et, ebt, h, d2);
  double f = Required_Safety_Factor(c.factor, c.pivot_lower ? e2 : e1);
  double Nc, Mc, A1, A2;
  Layer_Areas_For_Strains(rec, f * c.M, f * c.N, e1, e2, &Nc, &Mc, &A1, &A2);
  return std::fabs(A1) + std::fabs(A2);
}

// Minimum of the total area over the failure polygon: a scan in growing
// numbers of steps, then Brent's minimiser around the best step.
int Design_Layer_Pair_By_Minimum(Section_Design_Result* res, double N, double M, double sf) {
  Concrete_Section_Record& w = Design_Work_Section;
  const double d1 = w.top_layer_depth, d2 = w.bottom_layer_depth, h = w.total_depth;
  const double z0 = w.reference_axis;
  double e = N != 0.0 ? M / N + z0 : 0.0;
  if (N > 0.0 && d1 <= e && e <= d2) return Design_Layer_Pair(res, N, M, sf);
  const Section_Concrete_Law& cl = w.concrete;
  const double e_su = w.steel_bars.eps_su_t;
  const double length = (e_su - cl.eps_cu) * (N < 0.0 ? 1.11 : 1.01) * 2.0;
  // The first round compresses the edge that the sign of M suggests; a section of two or more
  // trapezoids gets a second round with the other edge.
  int rounds = w.trapezoid_count >= 2 ? 2 : 1;
  for (int round = 0; round < rounds; ++round) {
    int pivot_lower = (M >= 0.0) == (round == 0) ? 1 : 0;
    // Passes of 5, 50 and so on up to 500000 steps. A finer one runs just when the coarser one
    // gave no minimum or a negative area.
    for (long steps = 5; steps <= 1500001; steps *= 10) {
      Objective_Context c{e_su, e_su, &w, sf, N, M, pivot_lower};
      const double dt = -length / steps;
      double best = 1e300, best_x = 0.0;
      double prev = Layer_Pair_Objective(0.0, &c);
      for (long i = 1; i <= steps; ++i) {
        double v = Layer_Pair_Objective(i * dt, &c);
        // The mean of two neighbours rates the interval between them, so best_x marks the far end
        // of the best interval. As dt is negative, best_x - dt is its start, and the two bracket
        // the minimum for Brent's method.
        double mean = 0.5 * (prev + v);
        if (mean < best) {
          best = mean;
          best_x = i * dt;
        }
        prev = v;
      }
      double xm = 0.0;
      int ok = Minimise_Brent(Layer_Pair_Objective, &c, best_x - dt, best_x, 1e-10 / steps, 1000,
                              &xm, nullptr, nullptr, nullptr, nullptr);
      if (!ok) continue;
      // The minimiser hands back just the position, so the plane is rebuilt with the same polygon
      // step as in the objective; the two must stay alike.
      double ea = e_su, eb = e_su;
      double r = cl.eps_c2 / cl.eps_cu;
      if (pivot_lower)
        Step_Ultimate_Polygon(&ea, &eb, 0.0, d2, h, (1.0 - r) * h, e_su, cl.eps_c2, cl.eps_cu, xm);
      else
        Step_Ultimate_Polygon(&ea, &eb, h, d1, 0.0, r * h, e_su, cl.eps_c2, cl.eps_cu, xm);
      double et = pivot_lower ? ea : eb, ebt = pivot_lower ? eb : ea;
      double e1 = Plane_Strain_At(et, ebt, h, d1), e2 = Plane_Strain_At(et, ebt, h, d2);
      double f = Required_Safety_Factor(sf, pivot_lower ? e2 : e1);
      double Nc, Mc, A1, A2;
      Layer_Areas_For_Strains(&w, f * M, f * N, e1, e2, &Nc, &Mc, &A1, &A2);
      res->eps_top = et;
      res->eps_bottom = ebt;
      res->eps_layer_top = e1;
      res->eps_layer_bottom = e2;
      res->safety_factor = f;
      res->area_top = A1;
      res->area_bottom = A2;
      res->area_total = A1 + A2;
      // The result is written before this test, so after a return of 1 it may hold the last
      // rejected attempt.
      if (A1 > -1e-6 && A2 > -1e-6) return 0;
    }
  }
  return 1;
}

// Tasks with given reinforcement: the safety factor of each load (task 1),
// the strain state of each load (task 2) and the stress resultants of a
// given strain plane (task 3).

#include <algorithm>
#include <cmath>

#include "concrete/concrete.hpp"
#include "rcdesign/calc_state.hpp"
#include "rcdesign/section_design.hpp"

namespace rcdesign_detail {

namespace {

// Strain at depth z below the top edge, on the straight line from et (top) to eb (bottom). With et
// = -0.002, eb = 0.003, h = 0.5 and z = 0.45 it gives 0.0025. A depth h of zero or less returns
// et, which avoids the division.
double Plane_(double et, double eb, double h, double z) {
  return h > 0.0 ? et + (eb - et) * z / h : et;
}

// Largest and smallest layer strain (per mille) of a plane.
void Layer_Strains(const Concrete_Section_Record* s, double et, double eb, double* max,
                    double* min) {
  *max = -1e300;
  *min = 1e300;
  for (int k = 0; k < Layers.count; ++k) {
    const double e = Plane_(et, eb, s->total_depth, Layers.depth[k]) * 1000.0;
    *max = std::max(*max, e);
    *min = std::min(*min, e);
  }
  // Without layers the start values of 1e300 would reach the results, so both strains become 0.
  if (Layers.count == 0) *max = *min = 0.0;
}

// Edge strains, steel strains, resultant depth, d, x/d and the shear width
// of a load from its strain plane (plain strains).
void Plane_Results(Calc_Context& c, Load_Design_Result& R, double et, double eb) {
  const Section_Design_Record* rec = c.rec;
  const Concrete_Section_Record* s = c.sec;
  double smax, smin;
  Layer_Strains(s, et, eb, &smax, &smin);
  const double Et = et * 1000.0, Eb = eb * 1000.0;
  R.steel_strain_max = smax;
  R.steel_strain_min = smin;
  R.strain_min = std::min(Et, Eb);
  R.strain_max = std::max(Et, Eb);
  R.strain_direction = Et <= Eb ? 90.0 : 270.0;
  R.tension_side = Eb >= Et ? 0 : 1;

  const bool bottom_compressed = Eb < Et;
  const double h = c.h;
  double Nc = 0.0, Mc = 0.0;
  Calc_Concrete_Strip_Forces(&s->concrete, s->trapezoid_count, s->z_top, s->z_bottom,
                             s->width_slope, s->width_intercept, et, eb, 0.0, s->total_depth,
                             &Nc, &Mc);
  // The factor 100 brings the lever Mc / Nc to the unit of c.h. The depth counts from the more
  // compressed edge, hence h - z when that is the bottom. A zero concrete force has no resultant
  // and must not become the divisor.
  if (Nc != 0.0) {
    const double z = 100.0 * Mc / Nc;
    R.resultant_depth = bottom_compressed ? h - z : z;
  } else {
    R.resultant_depth = 0.0;
  }

  const bool circle = rec->design_type == 3;
  const double a_tension = circle ? rec->lower_axis_distance
                                  : (bottom_compressed ? rec->upper_axis_distance
                                                       : rec->lower_axis_distance);
  const double e_comp = std::min(Et, Eb), e_tens = std::max(Et, Eb);
  double d;
  if (e_comp < 0.0 && e_tens > 0.0 && smax > 0.0) {
    // depth at which the plane reaches the largest layer strain
    if (e_tens - e_comp > 0.001) {
      // Edge strains of -2 and 3 per mille with a largest layer strain of 2.5 and h = 50 give d =
      // 4.5 / 5 * 50 = 45, the depth of that layer from the compressed edge.
      d = (smax - e_comp) / (e_tens - e_comp) * h;
      if (!(d > 0.001)) d = h - a_tension;
    } else {
      d = h - a_tension;
    }
  } else if (e_comp < 0.0) {
    // No layer is in tension here, so the depth of the zero strain stands in for d: edges of -3
    // and 1 with h = 40 give 30. Under full compression the quotient exceeds 1 and d passes h
    // before it goes to Clamp_Effective_Depth.
    d = e_tens - e_comp > 0.0 ? -e_comp / (e_tens - e_comp) * h : h;
  } else if (circle) {
    d = h - rec->lower_axis_distance;
  } else if (Et == 0.0 && Eb == 0.0) {
    d = h - std::max(rec->upper_axis_distance, rec->lower_axis_distance);
  } else {
    // With both edges in tension d is the distance between the two reinforcement layers.
    d = h - (rec->upper_axis_distance + rec->lower_axis_distance);
  }
  R.d = Clamp_Effective_Depth(c, d);
  R.xi = Relative_Depth(e_comp, e_tens, h, R.d, e_comp > 0.0 ? 1.0 : -1.0, 0.0, 1.0);
  // The width depends on the compression depth xi * d, so both values must be set before this
  // call.
  if (circle) R.shear_width = Circle_Shear_Width(c, R.xi * R.d, &R.flags);
}

// Falls linearly from 2.1 at zero steel strain to 1.75 at 3 per mille and stays constant outside
// that range; 1.5 per mille gives 1.925.
double Variable_Factor(double es) {
  if (es < -0.001) return 2.1;
  if (es > 3.0) return 1.75;
  return 2.1 - 0.11666666666666665 * es;
}

// Safety factor of one load; false when the load is skipped (no forces).
// On success gamma holds the factor used and et/eb the ultimate plane.
bool Ultimate_Load(Calc_Context& c, int i, double* gamma_out, double* et_out, double* eb_out) {
  Section_Design_Record* rec = c.rec;
  const Bar_Design_Load& L = rec->loads.bar[i];
  Load_Design_Result& R = rec->results[i];
  const bool old_code = !c.newer;
  const bool given = L.load_factor > 0.001;
  if (given && old_code) R.flags |= 0x10u;
  double gamma = given ? L.load_factor : 1.75;
  // The second load part carries its own factor and is not multiplied by gamma. Under the newer
  // code f2 is 0 and that part drops out.
  const double f2 = old_code ? L.factor_2 : 0.0;
  bool done = false;
  double et = 0.0, eb = 0.0;
  // The factor depends on the steel strain and the strain on the factor, so both are iterated.
  // Starting from 1.75, a strain of 1.2 gives 1.96; if the next pass then finds 1.25, the factor
  // 1.954 differs by less than 0.009 and is accepted. A given factor needs one pass.
  for (int pass = 0; pass < 10; ++pass) {
    const double N = gamma * L.n + f2 * L.n_2, M = gamma * L.m + f2 * L.m_2;
    if (std::fabs(N) < 1.2e-7 && std::fabs(M) < 1.2e-7) return false;
    Design_Forces[0] = N;
    Design_Forces[1] = M;
    double lambda = 0.0;
    // The negated comparison also catches a lambda that is not a number. This branch returns true
    // without writing et_out and eb_out, so a caller has to test flag 0x40 before using the plane.
    if (Find_Ultimate_Strain_State(c.sec, Layers.area, Layers.depth, Layers.count, N, M, 0,
                                   &lambda, &et, &eb) > 0 ||
        !(std::min(lambda, 1000.0) > 0.001)) {
      R.flags |= 0x40u;
      R.ultimate_factor = -1.0;
      R.safety_factor = gamma;
      *gamma_out = gamma;
      return true;
    }
    R.ultimate_factor = std::min(lambda, 1000.0);
    double smax, smin;
    Layer_Strains(c.sec, et, eb, &smax, &smin);
    if (given) {
      done = true;
      break;
    }
    const double next = Variable_Factor(smax);
    if (std::fabs(next - gamma) < 0.009) {
      gamma = next;
      done = true;
      break;
    }
    gamma = next;
  }
  // After ten passes without agreement the factor is marked -1.0, yet the plane of the last pass
  // is still evaluated below. The test for 0x200 asks for a positive factor so that this mark does
  // not count as an overloaded section.
  if (!done) {
    R.flags |= 0x800u;
    R.ultimate_factor = -1.0;
  }
  R.safety_factor = gamma;
  if (R.ultimate_factor > 0.0 && R.ultimate_factor < 0.995) R.flags |= 0x200u;
  Plane_Results(c, R, et, eb);
  *gamma_out = gamma;
  *et_out = et;
  *eb_out = eb;
  return true;
}

}  // namespace

int Check_Safety_Factors(Calc_Context& c, int n_loads) {
  Section_Design_Record* rec = c.rec;
  // The start value doubles as the sign that no load gave a factor; marks of -1.0 do not enter the
  // minimum.
  double governing = 1000000.0;
  for (int i = 0; i < n_loads; ++i) {
    Place_Load_Layers(c, i);
    double gamma, et, eb;
    if (!Ultimate_Load(c, i, &gamma, &et, &eb)) continue;
    const double u = rec->results[i].ultimate_factor;
    if (u > 0.001) governing = std::min(governing, u);
  }
  rec->governing_factor = governing;
  // A factor from 0.999 up to 1 counts as fulfilled and is stored as 1.0, so 0.9995 returns 0
  // while 0.998 returns 1.
  if (governing < 0.999 || governing == 1000000.0) return 1;
  if (governing < 1.0) rec->governing_factor = 1.0;
  return 0;
}

void Check_Strain_States(Calc_Context& c, int n_loads) {
  Section_Design_Record* rec = c.rec;
  const bool circle = rec->design_type == 3;
  for (int i = 0; i < n_loads; ++i) {
    const Bar_Design_Load& L = rec->loads.bar[i];
    Load_Design_Result& R = rec->results[i];
    Place_Load_Layers(c, i);
    double gamma = L.load_factor;
    if (L.load_factor < 0.001) {
      double et, eb;
      if (!Ultimate_Load(c, i, &gamma, &et, &eb)) continue;
      // Ultimate_Load found no plane, so no strain state is sought for this load.
      if (R.flags & 0x40u) continue;
    } else {
      R.safety_factor = gamma;
    }
    const double f2 = c.newer ? 0.0 : L.factor_2;
    const double N = gamma * L.n + f2 * L.n_2, M = gamma * L.m + f2 * L.m_2;
    Design_Forces[0] = N;
    Design_Forces[1] = M;
    double et = 0.0, eb = 0.0;
    bool ok = false;
    // Up to 101 solutions are tried with at most 100 increases between them. One increase is
    // 0.00001 m², that is 0.1 cm², so a layer gains 10 cm² at the most; for a circle the step is
    // shared among the layers from split onward.
    for (int attempt = 0; attempt <= 100; ++attempt) {
      if (Solve_Strain_State(c.sec, Layers.area, Layers.depth, Layers.count, N, M, 0, &et, &eb) <
          1) {
        ok = true;
        break;
      }
      if (attempt == 100) break;
      if (circle) {
        const int first = Layers.split, n_outer = Layers.count - Layers.split;
        for (int k = first; k < Layers.count; ++k) Layers.area[k] += 0.00001 / n_outer;
      } else {
        // Steel grows on the edges that the last attempt left in tension, layer 1 for the top and
        // layer 0 for the bottom. If neither edge is in tension both grow, otherwise the next
        // attempt would repeat the same problem.
        const bool top = et * 1000.0 > 0.001, bottom = eb * 1000.0 > 0.001;
        if (top) Layers.area[1] += 0.00001;
        if (bottom) Layers.area[0] += 0.00001;
        if (!top && !bottom) {
          Layers.area[0] += 0.00001;
          Layers.area[1] += 0.00001;
        }
      }
    }
    if (!ok) {
      R.flags |= 0x40u;
      continue;
    }
    // the raised areas become the given reinforcement
    if (circle) {
      double sum = 0.0;
      for (int k = Layers.split; k < Layers.count; ++k) sum += Layers.area[k];
      rec->given_as_m2[0] = sum;
      rec->given_as[1] = sum * 10000.0;
    } else {
      const int j = c.direction == 2 ? 2 : 0;
      // The two arrays differ in order as well as unit: given_as_m2 takes layer 0 first, given_as
      // takes layer 1 first. An area of 0.00123 m² becomes 12.3 cm².
      rec->given_as_m2[j] = Layers.area[0];
      rec->given_as_m2[j + 1] = Layers.area[1];
      rec->given_as[j] = Layers.area[1] * 10000.0;
      rec->given_as[j + 1] = Layers.area[0] * 10000.0;
    }
    Plane_Results(c, R, et, eb);
    // These record fields hold one plane, so a later load that is solved overwrites them.
    rec->strain_top = et * 1000.0;
    rec->strain_bottom = eb * 1000.0;
    if (eb >= et) {
      rec->steel_strain_lower = R.steel_strain_max;
      rec->steel_strain_upper = R.steel_strain_min;
    } else {
      rec->steel_strain_upper = R.steel_strain_max;
      rec->steel_strain_lower = R.steel_strain_min;
    }
  }
}

void Calc_Stress_Resultants(Calc_Context& c) {
  Section_Design_Record* rec = c.rec;
  double N = 0.0, M = 0.0;
  const int ok = Calc_Section_Forces(c.sec, Layers.area, Layers.depth, Layers.count,
                                     rec->strain_top * 0.001, rec->strain_bottom * 0.001, 0, &N,
                                     &M);
  // Here 0 means failure, unlike the solver above, where a value below 1 means success. The
  // resultants in the record then keep their former values.
  if (ok == 0) {
    if (rec->results != nullptr && rec->results_capacity > 0) rec->results[0].flags |= 0x40u;
    return;
  }
  rec->n_resultant = N;
  rec->m_resultant = M;
}

}  // namespace rcdesign_detail

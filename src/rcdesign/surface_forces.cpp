// Surface design forces: the loads of a plate, wall or shell position as bar
// loads per design part and reinforcement direction.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "rcdesign/plate_forces.hpp"
#include "rcdesign/section_design.hpp"

namespace {

// Turns plate, wall or shell loads into bar loads, n_parts consecutive entries per surface load.
// Input is brought to x, y, xy components and principal values, transformed into forces of two
// reinforcement directions by the chosen method, then spread over the parts in an order that
// depends on the layout. Principal values and concrete forces go back into the converted array of
// the load. The new bar array replaces the old one of the set, and for set kind 0 the result array
// of the record is replaced with it. Both are allocated before the old ones are freed.
constexpr double kPi = 3.14159265358979323846;
constexpr double kFloatMax = 3.4028235e38;

// The zero vector gives 0 by its own test, so a missing shear force or a design point on the net
// centre has a defined direction.
double Degrees_Atan2(double y, double x) {
  if (y == 0.0 && x == 0.0) return 0.0;
  return std::atan2(y, x) * 180.0 / kPi;
}

struct Tensor {
  double x, y, xy;
};

// Rotates principal values back to components. With p1 = 10, p2 = 2 and 45 degrees it gives x = y
// = 6 and xy = 4, which Principal_ turns into 10, 2 and 45 again.
Tensor From_Principal(double p1, double p2, double angle) {
  const double th = angle * kPi / 180.0;
  const double c = std::cos(th), s = std::sin(th);
  return {p1 * c * c + p2 * s * s, p1 * s * s + p2 * c * c, (p1 - p2) / 2.0 * std::sin(2.0 * th)};
}

// Larger and smaller principal value and the angle of the larger (degrees).
void Principal_(const Tensor& t, double* p1, double* p2, double* angle) {
  const double h = (t.x - t.y) / 2.0;
  const double sq = h * h + t.xy * t.xy;
  // Beyond the float range the larger component stands in for the root, so the radius stays
  // finite.
  const double R = sq >= kFloatMax ? std::max(std::fabs(h), std::fabs(t.xy)) : std::sqrt(sq);
  const double mean = (t.x + t.y) / 2.0;
  *p1 = mean + R;
  *p2 = mean - R;
  *angle = (t.xy == 0.0 && h == 0.0) ? 0.0 : std::atan2(t.xy, h) * 90.0 / kPi;
}

double Norm(const Tensor& t) {
  const double sq = t.x * t.x + t.y * t.y + t.xy * t.xy;
  return sq >= kFloatMax ? 0.0 : std::sqrt(sq);
}

// Values under 0.001 become exact zeros. The flag is raised but not reset here, so it gathers over
// the loads; callers pass null for values that must not count as a design force.
double Clean_(double v, int* flag) {
  if (std::fabs(v) < 0.001) return 0.0;
  if (flag != nullptr) *flag = 1;
  return v;
}

// Splits a shear force along direction 1 at a1 and direction 2 at a1 + a2 with the sine rule; a2
// is the angle between the two. For v = 10 at 30 degrees, a1 = 0 and a2 = 90, b1 is 30 and b2 is
// 60, so v1 = 8.66 and v2 = 5. Parallel directions have no unique split, and both then receive the
// full force.
void Shear_Split(double v, double angle, double a1, double a2, double* v1, double* v2) {
  double b1 = angle - a1, b2 = a1 + a2 - angle;
  while (b1 < 0.0) b1 += 360.0;
  while (b2 < 0.0) b2 += 360.0;
  const double r1 = b1 * kPi / 180.0, r2 = b2 * kPi / 180.0;
  const double s = std::sin(r1 + r2);
  if (std::fabs(s) > 1.1920929e-7) {
    *v1 = v * std::sin(r2) / s;
    *v2 = v * std::sin(r1) / s;
  } else {
    *v1 = *v2 = v;
  }
}

}  // namespace

int32_t Calc_Surface_Design_Forces(Section_Design_Record* rec, Load_Set* set, int n_parts,
                                   int set_kind) {
  // Nothing to convert is no error: the set keeps the bar loads it had and 0 is returned.
  if (set->n_surface < 1 || set->surface == nullptr || n_parts < 1) return 0;
  const int n_records = set->n_surface * n_parts;
  auto* bars = static_cast<Bar_Design_Load*>(
      Mem_Calloc("calc_15", 8120, "null", static_cast<std::size_t>(n_records),
                 sizeof(Bar_Design_Load)));
  if (bars == nullptr) return -1;
  // the results come before the loads are swapped, so that a failure leaves
  // the record as it was
  Load_Design_Result* results = nullptr;
  int32_t capacity = 0;
  if (set_kind == 0 && Alloc_Load_Design_Results(&results, &capacity, n_records) != -1) {
    Mem_Free("calc_15", 8127, "null", bars);
    return -1;
  }
  if (set->bar != nullptr) Mem_Free("calc_15", 8130, "null", set->bar);
  set->bar = bars;
  set->n_bar = n_records;
  if (set_kind == 0) {
    Free_Load_Design_Results(&rec->results, &rec->results_capacity);
    rec->results = results;
    rec->results_capacity = capacity;
  }

  const int layout = rec->design_type;
  // Even set kinds carry shear. Odd ones get zero shear and, further down, a zero safety factor.
  const bool carries_shear = (set_kind & 1) == 0;
  const bool plate = layout == 5 || layout == 7;
  double a1 = rec->direction_1_angle, a2 = rec->direction_2_angle;
  if (rec->force_transformation == 1) a2 = 90.0;
  const double dx = rec->design_point_x - rec->net_centre_x;
  const double dy = rec->design_point_y - rec->net_centre_y;
  // Net type 1 points direction 1 from the net centre to the design point, with direction 2 at
  // right angles. Type 2 keeps direction 1 and points direction 2 along that line, so a1 is
  // subtracted because a2 is measured from direction 1.
  if (rec->net_type == 1) {
    a1 = Degrees_Atan2(dy, dx);
    a2 = 90.0;
  } else if (rec->net_type == 2) {
    a2 = Degrees_Atan2(dy, dx) - a1;
  }

  int flag = 0;
  for (int l = 0; l < set->n_surface; ++l) {
    Surface_Design_Load& s = set->surface[l];
    Tensor nt, mt;
    double* cv = s.converted;
    double v = 0.0, v_angle = 0.0;
    // Form 0 supplies components and the principal values are derived; otherwise principal values
    // and angles come in and the components are derived. Either way cv[0] to cv[2] describe the
    // normal forces, cv[3] to cv[5] the moments and cv[6], cv[7] the shear force with its angle.
    if (rec->force_input_form == 0) {
      nt = {s.force_1, s.force_2, s.force_3};
      mt = {s.force_4, s.force_5, s.force_6};
      Principal_(nt, &cv[0], &cv[1], &cv[2]);
      Principal_(mt, &cv[3], &cv[4], &cv[5]);
      if (carries_shear) {
        const double sq = s.shear_1 * s.shear_1 + s.shear_2 * s.shear_2;
        v = sq >= kFloatMax ? std::max(std::fabs(s.shear_1), std::fabs(s.shear_2))
                            : std::sqrt(sq);
        v_angle = Degrees_Atan2(s.shear_2, s.shear_1);
      }
      cv[6] = v;
      cv[7] = v_angle;
    } else {
      nt = From_Principal(s.force_1, s.force_2, s.force_3);
      mt = From_Principal(s.force_4, s.force_5, s.force_6);
      cv[0] = s.force_1;
      cv[1] = s.force_2;
      cv[2] = s.force_3;
      cv[3] = s.force_4;
      cv[4] = s.force_5;
      cv[5] = s.force_6;
      cv[6] = s.shear_1;
      cv[7] = s.shear_2;
      if (carries_shear) {
        v = s.shear_1;
        v_angle = s.shear_2;
      }
    }
    // The test uses principal values because pure twist has x = y = 0 but still needs
    // reinforcement: xy = 5 gives principal values 5 and -5.
    const bool has_values = std::fabs(cv[0]) >= 0.001 || std::fabs(cv[1]) >= 0.001 ||
                            std::fabs(cv[3]) >= 0.001 || std::fabs(cv[4]) >= 0.001;
    double d1p = 0, d2p = 0, d1n = 0, d2n = 0;
    double N1[4] = {0, 0, 0, 0}, N2[4] = {0, 0, 0, 0};
    double cm_pos = 0, cm_neg = 0, cn_pos = 0, cn_neg = 0;
    if (has_values) {
      if (rec->net_type == 3) {
        a1 = cv[5];
        a2 = 90.0;
      }
      switch (rec->force_transformation) {
        case 0:
          Calc_Net_Forces_Baumann(mt.x, mt.y, mt.xy, a1, a2, &d1p, &d2p, &d1n, &d2n, &cm_pos,
                                  &cm_neg, plate ? 1 : 0);
          break;
        case 1:
          Calc_Net_Forces_EC2(mt.x, mt.y, mt.xy, a1, a2, &d1p, &d2p, &d1n, &d2n, &cm_pos,
                              &cm_neg, plate ? 1 : 0);
          break;
        case 2: {
          // Layout 6 has its forces in the second triple, so mt takes the place of the normal
          // forces and the moments are zero. Its results then come back in N1 and N2 and are moved
          // to d1p and d2p below.
          const Tensor first = layout == 6 ? mt : nt;
          const Tensor second = layout == 6 ? Tensor{0, 0, 0} : mt;
          Calc_Net_Forces_Thuerlimann(first.x, first.y, first.xy, second.x, second.y, second.xy,
                                      a1, a2, &N1[0], &N1[1], &d1p, &N2[0], &N2[1], &d2p, &N1[2],
                                      &N1[3], &d1n, &N2[2], &N2[3], &d2n, &cn_pos, &cm_pos,
                                      &cn_neg, &cm_neg);
          if (layout == 6) {
            d1p = N1[0] >= 0.0 ? N1[0] : N1[1];
            d2p = N2[0] >= 0.0 ? N2[0] : N2[1];
            cm_pos = cn_pos;
          }
          break;
        }
        case 3:
          d1p = mt.x;
          d2p = mt.y;
          N1[0] = N1[1] = nt.x;
          N2[0] = N2[1] = nt.y;
          cn_pos = std::min(nt.x, nt.y);
          cm_pos = std::min(mt.x, mt.y);
          break;
        default: {
          // Without a known method the norm of the components is used for both directions and both
          // signs.
          const double dm = Norm(mt), dn = Norm(nt);
          d1p = d2p = d1n = d2n = dm;
          for (int k = 0; k < 4; ++k) N1[k] = N2[k] = dn;
          break;
        }
      }
      d1p = Clean_(d1p, &flag);
      d2p = Clean_(d2p, &flag);
      d1n = Clean_(d1n, &flag);
      d2n = Clean_(d2n, &flag);
      if (layout == 7) {
        for (double* N : {N1, N2}) {
          // Pairs that differ by less than 0.001 are made equal, so rounding does not produce two
          // distinct load cases.
          if (std::fabs(N[1] - N[0]) < 0.001) N[1] = N[0];
          if (std::fabs(N[3] - N[2]) < 0.001) N[3] = N[2];
          for (int k = 0; k < 4; ++k) N[k] = Clean_(N[k], &flag);
        }
      } else {
        for (int k = 0; k < 4; ++k) N1[k] = N2[k] = 0.0;
      }
      cm_pos = Clean_(cm_pos, nullptr);
      cm_neg = Clean_(cm_neg, nullptr);
      cn_pos = Clean_(cn_pos, nullptr);
      cn_neg = Clean_(cn_neg, nullptr);
    }
    double v1 = 0.0, v2 = 0.0;
    if (carries_shear) Shear_Split(v, v_angle, a1, a2, &v1, &v2);

    Bar_Design_Load* out = &bars[l * n_parts];
    for (int p = 0; p < n_parts; ++p) {
      Bar_Design_Load& b = out[p];
      b.load_factor = s.load_factor;
      b.factor_2 = 0.0;
      // These two fields hold the direction angles here, not forces. Factor_2 must stay 0, since
      // the water-tightness driver adds n_2 and m_2 to the load once factor_2 exceeds 0.001.
      b.n_2 = a1;
      b.m_2 = a2;
      b.safety_factor = carries_shear ? s.safety_factor : 0.0;
      b.t = 0.0;
      b.n = b.m = 0.0;
      b.v = p < n_parts / 2 ? v1 : v2;
    }
    if (has_values) {
      if (layout == 5 && n_parts >= 4) {
        // Order is direction 1 lower, upper, then direction 2 lower, upper. The values of the
        // negative side change sign, which makes a positive result act on the upper layer.
        const double m[4] = {d1p, -d1n, d2p, -d2n};
        const double vv[4] = {v1, v1, v2, v2};
        for (int p = 0; p < 4; ++p) {
          out[p].m = m[p];
          out[p].v = vv[p];
        }
      } else if (layout == 6 && n_parts >= 2) {
        out[0].n = d1p;
        out[0].v = v1;
        out[1].n = d2p;
        out[1].v = v2;
      } else if (layout == 7 && n_parts >= 8) {
        // Each moment appears twice, paired with the two normal forces found for it, and the first
        // four parts belong to direction 1.
        const double n[8] = {N1[0], N1[1], N1[2], N1[3], N2[0], N2[1], N2[2], N2[3]};
        const double m[8] = {d1p, d1p, -d1n, -d1n, d2p, d2p, -d2n, -d2n};
        for (int p = 0; p < 8; ++p) {
          out[p].n = n[p];
          out[p].m = m[p];
          out[p].v = p < 4 ? v1 : v2;
        }
      }
      // concrete forces of the layout
      if (layout == 5) {
        cv[8] = 0.0;
        cv[9] = std::min(cm_pos, cm_neg);
      } else if (layout == 6) {
        cv[8] = std::min(cv[4], cm_pos);
        cv[9] = 0.0;
      } else if (layout == 7) {
        // A concrete force that is not compressive is replaced by the smaller normal force of the
        // same side.
        const double pos = cn_pos >= 0.0 ? std::min(N1[0], N2[0]) : cn_pos;
        const double neg = cn_neg >= 0.0 ? std::min(N1[2], N2[2]) : cn_neg;
        cv[8] = std::min(pos, neg);
        cv[9] = std::min(cm_pos, cm_neg);
      }
      // parts without forces carry no shear
      for (int p = 0; p < n_parts; ++p)
        if (std::fabs(out[p].n) < 0.001 && std::fabs(out[p].m) < 0.001) out[p].v = 0.0;
    } else {
      cv[8] = cv[9] = 0.0;
    }
  }
  return flag;
}

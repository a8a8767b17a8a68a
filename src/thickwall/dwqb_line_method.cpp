// Section values of the line method: every line a thin strip of its mean
// thickness along its chord; second moments, principal axes, moduli,
// third-order terms and the plastic axes with their moduli.

#include <algorithm>
#include <cmath>
#include <utility>

#include "thickwall/dwqb_internal.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// Derives section values from nodes and lines: second moments and principal axes, extents and
// moduli, plastic axes and unit warping, with a cursor over the edges of closed cells. Results go
// to the shared profile record, the state held here and the nodes and lines themselves. Lines
// lacking an end node are left out of the sums. Calc_Line_Section_Values must run before
// Calc_Unit_Warping, which uses its principal node coordinates and I_1, I_2; centroid, flags,
// cells and flows must already be in the state.
DWQB_Line_Method_State g_line_method{};

constexpr double kPi = 3.14159265358979323846;

bool Has_Ends(const DWQB_Line* l) { return l->node_a && l->node_e; }

// Areas of the lines below and above the level c of coordinate u (y when
// along_y, else z).
void Split_Areas(bool along_y, double c, double* below, double* above) {
  *below = *above = 0.0;
  for (DWQB_Line* l = DWQB_State().first_line; l; l = l->next) {
    if (!Has_Ends(l)) continue;
    const double ua = along_y ? l->node_a->y : l->node_a->z;
    const double ue = along_y ? l->node_e->y : l->node_e->z;
    const double h = 0.5 * l->t;
    // A strip lying along the level is split across its thickness. With t = 10 and both ends 2
    // above c, d is 2 and the areas are 3 and 7 times the length. Without this its whole area
    // would jump from one side to the other, and the search might never balance.
    if (std::fabs(ua - c) < h && std::fabs(ue - c) < h) {
      const double d = 0.5 * (ua + ue) - c;
      *below += (h - d) * l->length;
      *above += (d + h) * l->length;
      continue;
    }
    const double a = l->t * l->length;
    if (ua >= c && ue >= c) {
      *above += a;
    } else if (ua <= c && ue <= c) {
      *below += a;
    } else {
      // The ends lie strictly on opposite sides here, so the divisor is not 0. Ends at 0 and 10
      // with c = 4 put 0.6 of the area above.
      const double up = (std::max(ua, ue) - c) / std::fabs(ue - ua);
      *above += a * up;
      *below += a * (1.0 - up);
    }
  }
}

// Damped false position for the level that halves the area.
double Search_Axis(bool along_y, double A, double start) {
  double lo = 0.0, hi = 0.0;
  bool first = true;
  for (DWQB_Node* n = DWQB_State().first_node; n; n = n->next) {
    const double u = along_y ? n->y : n->z;
    if (first || u < lo) lo = u;
    if (first || u > hi) hi = u;
    first = false;
  }
  double f_lo = A, f_hi = -A, c = start;
  for (int evaluations = 1;; ++evaluations) {
    double below, above;
    Split_Areas(along_y, c, &below, &above);
    const double f = above - below;
    if (std::fabs(f) < 0.0001 * A) break;
    // Either limit returns the last level tried, even if the areas do not balance yet.
    if (hi - lo < 0.001 || evaluations >= 50) break;
    if (f > 0.0) {
      lo = c;
      f_lo = f;
    } else {
      hi = c;
      f_hi = f;
    }
    // Half false position, half bisection: the factor stays between 0.25 and 0.75, so each step
    // cuts at least a quarter off the bracket. With A = 10, a bracket of 0 to 100 and f = 4 at c =
    // 50, the next level is 50 + 50 * (2 / 14 + 0.25) = 69.6.
    c = lo + (hi - lo) * (f_lo * 0.5 / (f_lo - f_hi) + 0.25);
  }
  return c;
}

// Σ |mid − c| × length × t over the pieces of every line on both sides of
// the level c of coordinate u.
double Plastic_Modulus(bool along_y, double c) {
  double w = 0.0;
  for (DWQB_Line* l = DWQB_State().first_line; l; l = l->next) {
    if (!Has_Ends(l)) continue;
    const double ua = along_y ? l->node_a->y : l->node_a->z;
    const double ue = along_y ? l->node_e->y : l->node_e->z;
    // A crossing line is measured as two pieces, since in its midpoint the two sides would partly
    // cancel. Ends at -2 and 6 with c = 0 give f = 0.25 and a mean lever of 0.25 * 1 + 0.75 * 3 =
    // 2.5 instead of 2.
    if ((ua - c) * (ue - c) < 0.0) {
      const double f = (c - ua) / (ue - ua);
      w += std::fabs(0.5 * (ua + c) - c) * f * l->length * l->t;
      w += std::fabs(0.5 * (c + ue) - c) * (1.0 - f) * l->length * l->t;
    } else {
      w += std::fabs(0.5 * (ua + ue) - c) * l->length * l->t;
    }
  }
  return w;
}

void Principal(double y, double z, double ys, double zs, double c, double s, double* eta, double* zeta) {
  *eta = c * (y - ys) + s * (z - zs);
  *zeta = c * (z - zs) - s * (y - ys);
}

}  // namespace

DWQB_Line_Method_State& DWQB_Line_Method() { return g_line_method; }

// Sums over the four edges of the rectangle of width t around the strip and returns 12 times the
// second moments; the caller divides. Unlike the thin sums this includes the bending of the strip
// across its own thickness. The corner order keeps the area positive for either direction of the
// strip.
void Strip_Inertia(double y1, double y2, double z1, double z2, double t, double* zz12, double* yy12, double* yz12) {
  *zz12 = *yy12 = *yz12 = 0.0;
  const double L = std::hypot(y2 - y1, z2 - z1);
  if (L <= 0.0) return;
  const double ny = (z2 - z1) * t / (2.0 * L), nz = -(y2 - y1) * t / (2.0 * L);
  const double py[4] = {y1 - ny, y1 + ny, y2 + ny, y2 - ny};
  const double pz[4] = {z1 - nz, z1 + nz, z2 + nz, z2 - nz};
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const double c = py[i] * pz[j] - py[j] * pz[i];
    *zz12 += c * (pz[i] * pz[i] + pz[i] * pz[j] + pz[j] * pz[j]);
    *yy12 += c * (py[i] * py[i] + py[i] * py[j] + py[j] * py[j]);
    *yz12 += c * (py[i] * pz[i] + py[j] * pz[j] + 0.5 * (py[i] * pz[j] + py[j] * pz[i]));
  }
}

// The central moments of the strips go to the state in every case. The record takes them only if
// it brought no values of its own; otherwise its I_1, I_2 and alpha are turned back into the
// remaining moments.
void Calc_Line_Section_Values() {
  DWQB_Model_State& m = DWQB_State();
  DWQB_Line_Method_State& lm = g_line_method;
  Profile_Record& p = Current_Profile();
  const double ys = lm.y_s, zs = lm.z_s;
  const bool given = (lm.flags & kLineValuesGiven) != 0;
  const bool thick = (lm.flags & kLineThickStrips) != 0;

  // Thin sums, exact for values linear along a strip.
  double zz = 0, yy = 0, yz = 0, zzc = 0, yyc = 0, yzc = 0;
  double szz = 0, syy = 0, syz = 0, szzc = 0, syyc = 0, syzc = 0;
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    if (!Has_Ends(l)) continue;
    const double ya = l->node_a->y, za = l->node_a->z, ye = l->node_e->y, ze = l->node_e->z;
    const double a = l->area;
    zz += (ze * ze + (za + ze) * za) * a / 3.0;
    yy += (ye * ye + (ya + ye) * ya) * a / 3.0;
    yz += (za * ye + ze * ya + 2.0 * (ze * ye + za * ya)) * a / 6.0;
    const double yac = ya - ys, zac = za - zs, yec = ye - ys, zec = ze - zs;
    zzc += (zec * zec + (zac + zec) * zac) * a / 3.0;
    yyc += (yec * yec + (yac + yec) * yac) * a / 3.0;
    yzc += (zac * yec + zec * yac + 2.0 * (zec * yec + zac * yac)) * a / 6.0;
    if (thick && !given) {
      double z12, y12, yz12;
      Strip_Inertia(ya, ye, za, ze, l->t, &z12, &y12, &yz12);
      szz += z12, syy += y12, syz += yz12;
      Strip_Inertia(yac, yec, zac, zec, l->t, &z12, &y12, &yz12);
      szzc += z12, syyc += y12, syzc += yz12;
    }
  }
  if (thick && !given) {
    zz = szz / 12.0, yy = syy / 12.0, yz = syz / 12.0;
    zzc = szzc / 12.0, yyc = syyc / 12.0, yzc = syzc / 12.0;
  }
  lm.I_zz_c = zzc, lm.I_yy_c = yyc, lm.I_yz_c = yzc;

  if (!given) {
    p.I_m = zzc, p.I_n = yyc, p.I_mn = yzc;
    p.I_yy = zz, p.I_zz = yy, p.I_yz = yz;
    p.I_p = p.I_m + p.I_n;
    // So small a product moment counts as zero: the axes stay unturned and I_1 is I_m, even if
    // that is the smaller value.
    if (std::fabs(p.I_mn) <= 1e-6 * (std::fabs(p.I_m) + std::fabs(p.I_n))) {
      p.alpha = 0.0, p.I_1 = p.I_m, p.I_2 = p.I_n;
    } else {
      double a = 0.5 * std::atan2(-2.0 * p.I_mn, p.I_m - p.I_n);
      const double r = std::sqrt((p.I_m - p.I_n) * (p.I_m - p.I_n) + 4.0 * p.I_mn * p.I_mn);
      double l1 = 0.5 * (p.I_m + p.I_n + r), l2 = 0.5 * (p.I_m + p.I_n - r);
      // Keeps alpha within 45 degrees, so I_1 can be the smaller value. I_m = 2, I_n = 6 and I_mn
      // = -1.5 give a = 71.6 degrees with 6.5 and 1.5; after the swap I_1 is 1.5, I_2 is 6.5 and
      // alpha is -18.4 degrees.
      if (std::fabs(a) > 0.25 * kPi) {
        std::swap(l1, l2);
        a += a > 0.0 ? -0.5 * kPi : 0.5 * kPi;
      }
      p.alpha = a, p.I_1 = l1, p.I_2 = l2;
    }
  } else if (p.alpha == 0.0 && p.y_s == 0.0 && p.z_s == 0.0) {
    p.I_yy = p.I_m = p.I_1;
    p.I_zz = p.I_n = p.I_2;
    p.I_mn = p.I_yz = 0.0;
    p.I_p = p.I_1 + p.I_2;
  } else {
    const double c = std::cos(p.alpha), s = std::sin(p.alpha);
    p.I_m = c * c * p.I_1 + s * s * p.I_2;
    p.I_n = s * s * p.I_1 + c * c * p.I_2;
    p.I_mn = c * s * (p.I_2 - p.I_1);
    p.I_yy = p.z_s * p.z_s * p.A + p.I_m;
    p.I_zz = p.A * p.y_s * p.y_s + p.I_n;
    p.I_yz = p.z_s * p.y_s * p.A + p.I_mn;
    p.I_p = p.I_1 + p.I_2;
  }

  // Principal coordinates of the nodes about the profile's centroid.
  const double c = std::cos(p.alpha), s = std::sin(p.alpha);
  for (DWQB_Node* n = m.first_node; n; n = n->next) Principal(n->y, n->z, p.y_s, p.z_s, c, s, &n->eta, &n->zeta);

  // Extents, with the corners of the strips when they count their thickness.
  double e_min = 0, e_max = 0, z_min = 0, z_max = 0;
  bool first = true;
  auto extend = [&](double e, double z) {
    if (first || e < e_min) e_min = e;
    if (first || e > e_max) e_max = e;
    if (first || z < z_min) z_min = z;
    if (first || z > z_max) z_max = z;
    first = false;
  };
  for (DWQB_Node* n = m.first_node; n; n = n->next) extend(n->eta, n->zeta);
  if (thick) {
    for (DWQB_Line* l = m.first_line; l; l = l->next) {
      if (!Has_Ends(l)) continue;
      const double de = l->node_e->eta - l->node_a->eta, dz = l->node_e->zeta - l->node_a->zeta;
      const double L = std::hypot(de, dz);
      if (L <= 0.0) continue;
      const double ne = dz / L * 0.5 * l->t, nz = -de / L * 0.5 * l->t;
      for (const DWQB_Node* n : {l->node_a, l->node_e}) {
        extend(n->eta + ne, n->zeta + nz);
        extend(n->eta - ne, n->zeta - nz);
      }
    }
  }
  if (!given) {
    // A fibre within 0.001 of the axis gives 0 instead of a huge modulus. The sign of d is kept,
    // so a negative minimum gives a negative modulus.
    auto modulus = [](double I, double d) { return std::fabs(d) <= 0.001 ? 0.0 : I / d; };
    p.W_1_pos = modulus(p.I_1, z_max);
    p.W_1_neg = modulus(p.I_1, z_min);
    p.W_2_pos = modulus(p.I_2, e_max);
    p.W_2_neg = modulus(p.I_2, e_min);
  }
  // Only records the error; the calculation goes on, and the divisions below have their own
  // limits.
  if (std::fabs(p.I_1) < 0.0001 || std::fabs(p.I_2) < 0.0001) m.error = DWQB_ERR_PRINCIPAL;

  // 12 ∫ζ r² dA and 12 ∫η r² dA.
  double q1 = 0.0, q2 = 0.0;
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    if (!Has_Ends(l)) continue;
    const double ea = l->node_a->eta, za = l->node_a->zeta, ee = l->node_e->eta, ze = l->node_e->zeta;
    q1 += (2.0 * (za * ea * ea + ze * ee * ee) + ((ea + ee) * (ea + ee) + 3.0 * (za * za + ze * ze)) * (za + ze)) *
          l->area;
    q2 += (2.0 * (ea * za * za + ee * ze * ze) + ((za + ze) * (za + ze) + 3.0 * (ea * ea + ee * ee)) * (ea + ee)) *
          l->area;
  }
  p.r_int_1 = std::fabs(p.I_1) > 0.001 ? q1 / (12.0 * p.I_1) : 0.0;
  p.r_int_2 = std::fabs(p.I_2) > 0.001 ? q2 / (12.0 * p.I_2) : 0.0;
}

// The y level belongs to W_pl_2 and the z level to W_pl_1. Without lines the moduli become 0 and
// the axes keep their former values.
void Calc_Plastic_Axes(double A, double y0, double z0) {
  Profile_Record& p = Current_Profile();
  if (!DWQB_State().first_line) {
    p.W_pl_1 = p.W_pl_2 = 0.0;
    return;
  }
  p.pl_axis_1 = Search_Axis(true, A, y0);
  p.pl_axis_2 = Search_Axis(false, A, z0);
  p.W_pl_2 = Plastic_Modulus(true, p.pl_axis_1);
  p.W_pl_1 = Plastic_Modulus(false, p.pl_axis_2);
}

void Start_Cell_Edges(int k, int filter) {
  DWQB_Line_Method_State& lm = g_line_method;
  // An index out of range leaves no list, and Next_Cell_Edge then returns null. The pointer refers
  // into cells, so they must not change during the walk.
  lm.cursor_list = k >= 0 && k < static_cast<int>(lm.cells.size()) ? &lm.cells[k] : nullptr;
  lm.cursor = 0;
  lm.filter = filter;
}

// Without a filter the sign is + when the cell walks the line from its node_a. With one, only
// lines shared with the filter cell are returned, + when both cells walk them from the same node.
// A filter beyond the last cell counts as none.
DWQB_Line* Next_Cell_Edge(double* sign) {
  DWQB_Line_Method_State& lm = g_line_method;
  if (!lm.cursor_list) return nullptr;
  const auto& list = *lm.cursor_list;
  const bool filtered = lm.filter >= 0 && lm.filter < static_cast<int>(lm.cells.size());
  while (lm.cursor < list.size()) {
    const DWQB_Line_Method_State::Edge& e = list[lm.cursor++];
    if (!filtered) {
      if (sign) *sign = e.line && e.node == e.line->node_a ? 1.0 : -1.0;
      return e.line;
    }
    for (const DWQB_Line_Method_State::Edge& f : lm.cells[lm.filter])
      if (f.line == e.line) {
        if (sign) *sign = e.node == f.node ? 1.0 : -1.0;
        return e.line;
      }
  }
  return nullptr;
}

namespace {

// Σ length × t × mean ω over the lines, divided by A.
double Mean_Warping(double A) {
  double s = 0.0;
  for (DWQB_Line* l = DWQB_State().first_line; l; l = l->next)
    if (Has_Ends(l)) s += l->length * l->t * 0.5 * (l->omega_a + l->omega_e);
  return A != 0.0 ? s / A : 0.0;
}

// Takes m off the warping at both ends of each line; lo and hi stay untouched if no line has both
// ends.
void Shift_And_Range(double m, double* lo, double* hi) {
  bool first = true;
  for (DWQB_Line* l = DWQB_State().first_line; l; l = l->next) {
    if (!Has_Ends(l)) continue;
    l->omega_a -= m, l->omega_e -= m;
    for (double w : {l->omega_a, l->omega_e}) {
      if (first || w < *lo) *lo = w;
      if (first || w > *hi) *hi = w;
      first = false;
    }
  }
}

// Cell terms of line l: Σ ±flow over the cells whose edges hold l, + when
// the cell walks l from `from`; each also goes to the line's cell sum / I_T.
double Cell_Term(DWQB_Line* l, const DWQB_Node* from, double I_T) {
  DWQB_Line_Method_State& lm = g_line_method;
  double sum = 0.0;
  for (std::size_t k = 0; k < lm.cells.size(); ++k) {
    for (const DWQB_Line_Method_State::Edge& e : lm.cells[k]) {
      if (e.line != l) continue;
      const double flow = k < lm.cell_flow.size() ? lm.cell_flow[k] : 0.0;
      const double f = e.node == from ? flow : -flow;
      sum += f;
      // Adds up on the line with each call, so a line should come here once per run.
      if (I_T != 0.0) l->omega_cell_sum += f / I_T;
      break;
    }
  }
  return sum;
}

}  // namespace

// Spreads ω from the first node, takes off its mean, forms the integrals about the centroid and
// only then moves the pole to y_m, z_m. I_T, y_m and z_m must already be in the record.
void Calc_Unit_Warping() {
  DWQB_Model_State& m = DWQB_State();
  DWQB_Line_Method_State& lm = g_line_method;
  Profile_Record& p = Current_Profile();
  const double ys = lm.y_s, zs = lm.z_s;
  // Read now, because the calculated value replaces it in the record further down.
  const double I_given = p.I_w;
  for (DWQB_Node* n = m.first_node; n; n = n->next) n->work_count = 0, n->omega = 0.0;
  for (DWQB_Line* l = m.first_line; l; l = l->next) l->work_mark = 0, l->omega_cell_sum = 0.0;
  // work_count is 0 for a node not reached, 1 for one waiting and 2 for one done. Starting from ω
  // = 0 is arbitrary, as the mean is taken off later.
  if (m.first_node) m.first_node->work_count = 1;

  for (bool any = true; any;) {
    any = false;
    for (DWQB_Node* n = m.first_node; n; n = n->next) {
      if (n->work_count != 1) continue;
      any = true;
      n->work_count = 2;
      for (DWQB_Line* l = m.first_line; l; l = l->next) {
        // Each line is crossed once, which ends the loop even though a line closing a ring sets a
        // finished node waiting again.
        if (l->work_mark != 0 || !Has_Ends(l)) continue;
        DWQB_Node *a = l->node_a, *e = l->node_e;
        if (a == n) {
          l->omega_a = n->omega;
          // ω grows by twice the area swept about the centroid, less the share of the cell flows.
          // With the centroid at the origin, a at (3, 0) and e at (3, 4), the sweep is -(0 - 3) *
          // 4 = 12.
          double w = l->omega_a + (zs - a->z) * (e->y - a->y) - (ys - a->y) * (e->z - a->z);
          w -= l->length * Cell_Term(l, a, p.I_T) / l->t;
          l->omega_e = w;
          e->omega = w;
          e->work_count = 1;
          l->work_mark = 1;
        }
        if (e == n) {
          l->omega_e = n->omega;
          double w = l->omega_e + (zs - e->z) * (a->y - e->y) - (ys - e->y) * (a->z - e->z);
          // The walk goes from e to a while the cell term still counts from a to e, hence the
          // plus.
          w += l->length * Cell_Term(l, a, p.I_T) / l->t;
          l->omega_a = w;
          a->omega = w;
          a->work_count = 1;
          l->work_mark = a == n ? 2 : 1;
        }
      }
    }
  }

  Shift_And_Range(Mean_Warping(lm.A), &p.omega_min, &p.omega_max);
  bool first = true;
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    if (!Has_Ends(l)) continue;
    if (first || l->omega_cell_sum < p.omega_cell_min) p.omega_cell_min = l->omega_cell_sum;
    if (first || l->omega_cell_sum > p.omega_cell_max) p.omega_cell_max = l->omega_cell_sum;
    first = false;
  }

  double Sz = 0.0, Sy = 0.0, IS = 0.0;
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    if (!Has_Ends(l)) continue;
    const double za = l->node_a->z - zs, ze = l->node_e->z - zs, ya = l->node_a->y - ys, ye = l->node_e->y - ys;
    const double wa = l->omega_a, we = l->omega_e, a = l->area;
    Sz += (za * we + ze * wa + 2.0 * (za * wa + ze * we)) * a / 6.0;
    Sy += (ya * we + ye * wa + 2.0 * (ya * wa + ye * we)) * a / 6.0;
    IS += (we * we + (we + wa) * wa) * a / 3.0;
  }
  p.S_omega_z = Sz, p.S_omega_y = Sy;
  // Moves ∫ω² from the centroid to y_m, z_m. This short form holds only if that point is the shear
  // centre, where ∫ωy and ∫ωz vanish.
  double Iw = IS + (ys - p.y_m) * Sz + (p.z_m - zs) * Sy;
  if (std::fabs(Iw) < 1e-6) Iw = 0.0;
  lm.I_w = p.I_w = Iw;
  p.I_w_s = Iw + (p.z_s - p.z_m) * Sy + (p.y_m - p.y_s) * Sz;

  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    if (!Has_Ends(l)) continue;
    l->omega_a += (l->node_a->y - ys) * (p.z_m - zs) - (l->node_a->z - zs) * (p.y_m - ys);
    l->omega_e += (l->node_e->y - ys) * (p.z_m - zs) - (l->node_e->z - zs) * (p.y_m - ys);
  }
  Shift_And_Range(Mean_Warping(lm.A), &p.omega_min, &p.omega_max);
  // Collects 12 ∫ω r² dA, with r measured from the centroid and ω already about y_m, z_m.
  double R = 0.0;
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    if (!Has_Ends(l)) continue;
    const DWQB_Node *a = l->node_a, *e = l->node_e;
    const double wa = l->omega_a, we = l->omega_e;
    R += (((e->eta + a->eta) * (e->eta + a->eta) + (e->zeta + a->zeta) * (e->zeta + a->zeta)) * (we + wa) +
          2.0 * ((a->eta * a->eta + a->zeta * a->zeta) * wa + (e->eta * e->eta + e->zeta * e->zeta) * we)) *
         l->area;
  }
  // Scales ω to match the given constant. I_w grows with the square of ω and the other integrals
  // linearly, so 400 given against 100 calculated makes f = 2. The state keeps the calculated
  // constant. If that is close to 0, nothing is scaled and it stays in the record too.
  if ((lm.flags & kLineWarpingGiven) && I_given > 0.0 && std::fabs(Iw) > 0.001) {
    const double f = std::sqrt(std::fabs(I_given / Iw));
    for (DWQB_Line* l = m.first_line; l; l = l->next) l->omega_a *= f, l->omega_e *= f;
    p.omega_min *= f, p.omega_max *= f;
    Sz *= f, Sy *= f, R *= f;
    p.S_omega_z = Sz, p.S_omega_y = Sy;
    p.I_w_s = I_given + (p.z_s - p.z_m) * Sy + (p.y_m - p.y_s) * Sz;
    p.I_w = I_given;
  }
  p.r_omega = std::fabs(p.I_w) > 0.001 ? R / (12.0 * p.I_w) : 0.0;
  p.i_p2 = std::fabs(p.A) > 0.001 ? (p.I_1 + p.I_2) / p.A : 0.0;
}

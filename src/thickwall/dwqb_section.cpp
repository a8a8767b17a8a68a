// Section integrals of the thick-walled method: every line integrated over
// its true outline and as a centreline strip, the sums up the result tree
// and the section block.

#include <cmath>
#include <cstring>
#include <utility>

#include "thickwall/dwqb_internal.hpp"
#include "thickwall/dwqb_results.hpp"

namespace {

// Tested before a segment is walked or measured, so one that was not computed or is marked empty
// adds nothing to the sums.
bool Usable(const DWQB_Outline_Segment& s) { return (s.flags & kSegComputed) && !(s.flags & kSegEmpty); }

// A straight segment reaches the callback as one edge from its first to its second point; arcs are
// left to Walk_Outline_Segment.
int Segment_Walk(const DWQB_Outline_Segment& s, DWQB_Edge_Callback cb, void* user) {
  if (s.flags & kSegArc) return Walk_Outline_Segment(&s, -1, cb, user);
  return cb(s.y1, s.z1, s.y2, s.z2, s.u_start, s.u_end, user);
}

// Bit 0x10000 is the cell class that _Winged_Edge_Structure spreads along an outline. A side
// without a linked outline does not count as a cell.
bool Cell_Side(std::uint32_t flags, const DWQB_Line* link) { return (flags & 0x10000u) && link; }

// Five-point Gauss-Legendre rule on [-1, 1].
constexpr double kGaussX[5] = {0.0, -0.538469310105683, 0.538469310105683, -0.906179845938664, 0.906179845938664};
// The weights are half the usual ones and add up to 1 instead of 2, so a sum over the points is a
// mean value and needs only the full length as factor.
constexpr double kGaussW[5] = {0.2844444444444445, 0.239314335249683, 0.239314335249683, 0.1184634425280945,
                               0.1184634425280945};

// Integrates y³, y²z, yz² and z³ over the strip along the axis, with five Gauss points in each of
// 1 to 4 equal parts of the parameter range -1 to 1.
void Cubic_Strip_Integrals(const DWQB_Line* l, double* out) {
  const DWQB_Geometry& g = l->geometry;
  int n = g.pieces;
  if (n < 1) n = 1;
  if (n > 4) n = 4;
  for (int k = 0; k < 4; ++k) out[k] = 0.0;
  for (int k = 0; k < n; ++k) {
    // Centre of part k, whose half width is 1/n: for n = 4 the centres are -0.75, -0.25, 0.25 and
    // 0.75.
    const double c = (2.0 * k + 1.0) / n - 1.0;
    for (int i = 0; i < 5; ++i) {
      const double u = c + kGaussX[i] / n;
      const double w = kGaussW[i] / n;
      double s, d;
      // Tests the stored count, not n, because n was raised to 1 for straight lines. For those,
      // radius serves as the constant offset of the axis from (y_c, z_c).
      if (g.pieces < 1) {
        s = g.half_chord * u;
        d = g.radius;
      } else {
        s = g.radius * std::sin(g.half_angle * u);
        d = g.radius * std::cos(g.half_angle * u);
      }
      const double y = g.y_c + g.cos_a * s - g.sin_a * d;
      const double z = g.z_c + g.sin_a * s + g.cos_a * d;
      // The thickness runs linearly from 2(half_t - half_dt) at u = -1 to 2(half_t + half_dt) at u
      // = 1.
      const double f = w * 2.0 * (g.half_t + u * g.half_dt) * g.length;
      out[0] += y * y * y * f;
      out[1] += y * y * z * f;
      out[2] += y * z * z * f;
      out[3] += z * z * z * f;
    }
  }
}

// Exact integral of t³/3 for a thickness varying linearly by dt about its mean tm. From 1 to 3
// over length 3: tm = 2, dt = 2, giving 1 * 2 * (4 + 1) = 10.
double Strip_Torsion(double length, double tm, double dt) { return length / 3.0 * tm * (tm * tm + dt * dt / 4.0); }

// Torsion terms of the roundings of a line at its nodes.
double Rounding_Torsion(const DWQB_Line* l) {
  const DWQB_Geometry& g = l->geometry;
  const DWQB_Outline_Segment* o = l->outline;
  const double L = g.length;
  double sum = 0.0;
  auto axis_point = [&](double u, double* y, double* z) {
    *y = ((1 - u) * g.y_a + (1 + u) * g.y_e) / 2;
    *z = ((1 - u) * g.z_a + (1 + u) * g.z_e) / 2;
  };
  struct Rounding {
    int slot;
    bool start_node;         // at node a
    bool u_from_end;         // the axis parameter is u_end (else u_start)
    bool node_end_is_start;  // the node-side end is the segment's start point
    int partner;
  };
  // Slots 1 and 8 face each other at node a, slots 3 and 6 at node e; each names the other as
  // partner for the width measured across the line.
  const Rounding r[4] = {
      {1, true, true, true, 8}, {8, true, false, false, 1}, {3, false, false, false, 6}, {6, false, true, true, 3}};
  // A rounding counts only where another line meets this one; at a free end the links are null and
  // the slot is skipped.
  const bool at_a = l->a_next || l->a_prev, at_e = l->e_prev || l->e_next;
  for (const Rounding& x : r) {
    const DWQB_Outline_Segment& s = o[x.slot];
    if (!Usable(s) || (x.start_node ? !at_a : !at_e)) continue;
    const double u = x.u_from_end ? s.u_end : s.u_start;
    // Axis length between the node and the point where the rounding ends: u = -0.8 at node a with
    // L = 100 gives 0.2 * 50 = 10.
    const double a = std::fabs(x.start_node ? u + 1 : u - 1) * L / 2;
    const double ny = x.node_end_is_start ? s.y1 : s.y2, nz = x.node_end_is_start ? s.z1 : s.z2;
    const double fy = x.node_end_is_start ? s.y2 : s.y1, fz = x.node_end_is_start ? s.z2 : s.z1;
    const DWQB_Outline_Segment& p = o[x.partner];
    // the partner's node-side end: slot 1 and 6 start, slots 8 and 3 end there
    const bool partner_start = x.partner == 1 || x.partner == 6;
    const double py = partner_start ? p.y1 : p.y2, pz = partner_start ? p.z1 : p.z2;
    const double ey = x.start_node ? g.y_a : g.y_e, ez = x.start_node ? g.z_a : g.z_e;
    // Width at the node: twice the distance to the node point, but no more than the gap to the
    // partner's end there.
    const double w1 = std::fmin(2.0 * std::hypot(ny - ey, nz - ez), std::hypot(ny - py, nz - pz));
    double ay, az;
    axis_point(u, &ay, &az);
    const double w2 = 2.0 * std::hypot(fy - ay, fz - az);
    const double wm = (w1 + w2) / 2, dw = w2 - w1;
    const double sr = Get_Outline_Segment_Length(&s);
    // The strip formula for a width going from w1 to w2, over the mean of arc length and axis
    // length, halved because a rounding covers one side of the line.
    sum += (sr + a) / 12.0 * wm * (wm * wm + dw * dw / 4.0);
    if (x.slot == 6) {
      const double te = 2.0 * (g.half_t + g.half_dt);
      const double wm2 = (te + w2) / 2, dw2 = w2 - te;
      sum -= a / 6.0 * wm2 * (wm2 * wm2 + dw2 * dw2 / 4.0);
    }
  }
  return sum;
}

void Line_Values(DWQB_Line_Result* r) {
  DWQB_Line* l = Result_Line(r);
  double* v = r->values;
  std::memset(v, 0, sizeof r->values);
  std::int32_t started = 0;
  DWQB_Moment_Sums sums{v, &started};
  for (int k = 0; k < kOutlineSegments; ++k) {
    const DWQB_Outline_Segment& s = l->outline[k];
    if (!Usable(s)) continue;
    Segment_Walk(s, Edge_Moments_Callback, &sums);
    // Lines set aside keep their moments but add nothing to the perimeters in 48 and 49.
    if (r->kind == kResultLineAside) continue;
    // Slots 0 and 9 lie at node a, 4 and 5 at node e. Where another line joins they are not part
    // of the free surface.
    if ((k == 0 || k == 9) && (l->a_next || l->a_prev)) continue;
    if ((k == 4 || k == 5) && (l->e_prev || l->e_next)) continue;
    const bool right = k <= 3 || k == 9;
    const bool cell = right ? Cell_Side(l->flags_right, l->outline_right) : Cell_Side(l->flags_left, l->outline_left);
    v[cell ? 49 : 48] += Get_Outline_Segment_Length(&s);
  }
  v[14] = std::fmin(l->t_a, l->t_e);
  v[15] = std::fmax(l->t_a, l->t_e);
  // The last two targets are crossed because the record keeps ∫yz in 22 and ∫z² in 23, the order
  // Calc_Values_From_Sums reads.
  Calc_Line_Partial_Integrals(l, 1.0, &v[18], &v[19], &v[20], &v[21], &v[23], &v[22]);
  Cubic_Strip_Integrals(l, &v[24]);
  const DWQB_Geometry& g = l->geometry;
  v[45] = Strip_Torsion(g.length, 2.0 * g.half_t, 4.0 * g.half_dt);
  v[47] = v[45] + Rounding_Torsion(l);
}

}  // namespace

void Calc_Section_Integrals() {
  DWQB_Result_Group* lines = Get_DWQB_Lines_Group();
  DWQB_Result_Group* section = Get_DWQB_Section_Group();
  double* b = DWQB_Section_Block();
  // Cleared before the group check, so a missing group leaves a block of zeros and not the
  // previous section's values.
  std::memset(b, 0, kSectionBlock * sizeof(double));
  if (!lines || !section) return;
  for (std::int32_t i = 0; i < lines->count; ++i) {
    DWQB_Result_Group* r = Group_Items(lines)[i];
    if (!r || (r->kind != kResultLine && r->kind != kResultLineAside) || r->count != 1 || !r->items) continue;
    Line_Values(static_cast<DWQB_Line_Result*>(r));
  }
  // Must follow the loop above: it adds up the line records as they stand and recomputes none of
  // them.
  Sum_Group_Record(section);

  const double* s = section->values;
  const double A = s[0];
  b[0] = A;
  b[3] = s[1];
  b[4] = s[2];
  b[5] = s[5];
  b[6] = s[3];
  b[7] = s[4];
  double Iy = s[5], Iz = s[3], Iyz = s[4], yc = 0, zc = 0;
  if (A > 0.0) {
    yc = s[1] / A;
    zc = s[2] / A;
    Iy -= A * zc * zc;
    Iz -= A * yc * yc;
    Iyz -= A * yc * zc;
  }
  b[1] = yc;
  b[2] = zc;
  b[8] = Iy;
  b[9] = Iz;
  b[10] = Iyz;

  double angle = 0.0, I1 = Iy, I2 = Iz;
  // Below this relative limit the given axes count as principal and the angle stays 0, so rounding
  // noise in Iyz cannot turn them.
  if (std::fabs(Iyz) > 1e-6 * (std::fabs(Iy) + std::fabs(Iz))) {
    angle = std::atan2(-2.0 * Iyz, Iy - Iz) / 2.0;
    const double r = std::sqrt((Iy - Iz) * (Iy - Iz) + 4.0 * Iyz * Iyz);
    const double big = (Iy + Iz + r) / 2, small = (Iy + Iz - r) / 2;
    I1 = big;
    I2 = small;
    if (angle >= M_PI / 2) {
      angle -= M_PI;
      I1 = small, I2 = big;
    } else if (angle <= -M_PI / 2) {
      angle += M_PI;
      I1 = small, I2 = big;
    }
    // Folds the angle into ±45° so that I1 stays with the axis nearest y. Iy = 2, Iz = 6, Iyz = 2
    // gives -67.5° with 6.83 and 1.17, then 22.5° with I1 = 1.17 and I2 = 6.83.
    if (angle > M_PI / 4) {
      angle -= M_PI / 2;
      std::swap(I1, I2);
    } else if (angle < -M_PI / 4) {
      angle += M_PI / 2;
      std::swap(I1, I2);
    }
  }
  b[11] = angle;
  b[12] = I1;
  b[13] = I2;

  // Wagner integrals about the centroid in the principal system.
  double Py = s[6] + s[8], Pz = s[7] + s[9];
  if (A > 0.0) {
    // Moves ∫y(y²+z²) to the centroid. Terms in yc² + zc² drop out because the first moment about
    // the centroid is zero.
    Py += -yc * (s[3] + s[5]) + 2 * zc * (yc * s[2] - s[4]) + 2 * yc * (yc * s[1] - s[3]);
    Pz += -zc * (s[3] + s[5]) + 2 * zc * (zc * s[2] - s[5]) + 2 * yc * (zc * s[1] - s[4]);
  }
  const double Pe = Py * std::cos(angle) + Pz * std::sin(angle);
  const double Pf = -Py * std::sin(angle) + Pz * std::cos(angle);
  b[14] = I2 > 0.0 ? Pe / I2 : 0.0;
  b[15] = I1 > 0.0 ? Pf / I1 : 0.0;

  b[16] = s[10] - yc;
  b[17] = s[11] - yc;
  b[18] = s[12] - zc;
  b[19] = s[13] - zc;
  b[20] = s[14];
  b[21] = s[15];
  auto q = [](double a, double d) { return d != 0.0 ? a / d : 0.0; };
  // The moduli keep the sign of their edge distance: Iy = 100 with the lower edge at -5 gives -20.
  // A zero distance gives 0.
  b[22] = q(Iy, b[18]);
  b[23] = q(Iy, b[19]);
  b[24] = q(Iz, b[16]);
  b[25] = q(Iz, b[17]);

  // Principal extremes and the extremes of the unit-moment stress
  // coordinates over the outline, relative to the centroid.
  const double det = Iy * Iz - Iyz * Iyz;
  DWQB_Edge_Box box{};
  box.target = b + 26;
  box.rotate = std::fabs(angle) > 1e-6 ? 1 : 0;
  box.y0 = yc;
  box.z0 = zc;
  box.cos_r = std::cos(angle);
  box.sin_r = -std::sin(angle);
  if (det != 0.0) {
    // Coefficients of the inverse inertia matrix. With Iyz = 0 they reduce to b = 1/Iy, c = -1/Iz
    // and a = d = 0.
    box.a = -Iyz / det;
    box.b = Iz / det;
    box.c = -Iy / det;
    box.d = Iyz / det;
  }
  for (std::int32_t i = 0; i < lines->count; ++i) {
    DWQB_Result_Group* r = Group_Items(lines)[i];
    // Lines set aside are left out here, as they are from the extremes in Sum_Group_Record.
    if (!r || r->kind != kResultLine || !r->items) continue;
    const DWQB_Line* l = Result_Line(r);
    for (const DWQB_Outline_Segment& seg : l->outline)
      if (Usable(seg)) Segment_Walk(seg, Edge_Box_Callback, &box);
  }
  // The walk left extremes of stress per unit moment here; their reciprocals are the moduli, so
  // 0.02 becomes 50 and 0 stays 0.
  for (int k = 26; k <= 29; ++k) b[k] = b[k] != 0.0 ? 1.0 / b[k] : 0.0;
  b[34] = q(I1, b[32]);
  b[35] = q(I1, b[33]);
  b[36] = q(I2, b[30]);
  b[37] = q(I2, b[31]);
}

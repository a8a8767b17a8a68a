// Shear-force pass of the thick-walled method: open-section flows of unit
// shear forces chained along the shear groups, their cell corrections, the
// circulating flow of a unit torque, and the warping integrals with the shear
// centre.

#include <cmath>
#include <cstring>

#include "thickwall/dwqb_internal.hpp"
#include "thickwall/dwqb_results.hpp"

namespace {

// Computes shear, torsion and warping flows in two tree visits, one started by
// Calc_DWQB_Shear_Flows and one by Calc_DWQB_Warping_Flows. In each visit the section callback
// resets the node sums, the line callback chains flows from node to node, and the part callback
// scales them, adds the cell flows and integrates forces and energies. The records here carry the
// running totals between callbacks, so two runs must not overlap. The shear visit comes first,
// because the warping visit reads the cell counts, torques and warping integrals it leaves in the
// results.
DWQB_Shear_Pass g_pass;
// Lives through both visits of Calc_DWQB_Warping_Integrals: the first fills s, the second reads
// the pole worked out from it.
DWQB_Warping_Context g_warp;

constexpr double kGaussX[5] = {0.0, -0.538469310105683, 0.538469310105683, -0.906179845938664, 0.906179845938664};
constexpr double kGaussW[5] = {0.2844444444444445, 0.239314335249683, 0.239314335249683, 0.1184634425280945,
                               0.1184634425280945};

DWQB_Line_Result* Result_Of(const DWQB_Line* l) { return l ? l->result : nullptr; }

// Linear in u: u = -1 gives t_a, u = 1 gives t_e.
double Thickness_At(const DWQB_Line* l, double u) { return ((1 - u) * l->t_a + (1 + u) * l->t_e) / 2; }

// ∫ f ds over the line: the 5-point Gauss-Legendre rule on 1 to 4 equal
// sub-intervals of u (the arc's pieces); the weights of all points add up to
// 1, so a point's ds is its weight times the length.
template <class F>
void Integrate_ds(const DWQB_Line* l, F f) {
  int n = l->geometry.pieces;
  if (n < 1) n = 1;
  if (n > 4) n = 4;
  for (int k = 0; k < n; ++k) {
    // Middle of sub-interval k, whose half width is 1/n. With n = 2 the middles are -0.5 and 0.5.
    const double c = (2.0 * k + 1.0) / n - 1.0;
    for (int i = 0; i < 5; ++i) f(c + kGaussX[i] / n, kGaussW[i] / n * l->geometry.length);
  }
}

// Runs twice for each line of a part, before the cell system is set up and again when the cell
// flows are in, so it starts from zero each time.
void Flow_Integrals(const DWQB_Line* l, DWQB_Line_Result* r) {
  r->load_1 = r->load_2 = r->flex = 0.0;
  Integrate_ds(l, [&](double u, double ds) {
    const double t = Thickness_At(l, u);
    // A point of zero thickness adds nothing, which keeps the divisions by t finite.
    if (t == 0.0) return;
    r->load_1 += Six_Value_At(r->q1, u) / t * ds;
    r->load_2 += Six_Value_At(r->q2, u) / t * ds;
    r->flex += ds / t;
  });
}

// Every node starts a section's pass with no sums and all its lines still
// to be walked.
void Start_Node_Sums() {
  for (DWQB_Node* n = DWQB_State().first_node; n; n = n->next) {
    n->flags = 0;
    n->part_omega = 0.0;
    n->sums[0] = n->sums[1] = n->sums[2] = 0.0;
    n->work_count = n->n_lines;
  }
}

}  // namespace

int Section_Values_Begin(DWQB_Result_Group* section, void* user) {
  auto* p = static_cast<DWQB_Shear_Pass*>(user);
  if (!section || !p) return 1;
  // The part callbacks read entries 1, 2 and 8 to 10 of this block, so it must be filled before
  // the first part is entered.
  Calc_Values_From_Sums_Ext(section->values, p->section);
  Start_Node_Sums();
  return 1;
}

// Fills the part's block from two sources: the extended values, with entries 1, 2 and 11 to 13
// replaced by the plain ones. Entries 8 to 10 then become second moments about the section's point
// (y0, z0) instead of the part's own, so that they can be set against the section's.
int Part_Values_Begin(DWQB_Result_Group* part, void* user) {
  auto* p = static_cast<DWQB_Shear_Pass*>(user);
  if (!part || !p) return 1;
  double* b = p->part;
  Calc_Values_From_Sums_Ext(part->values, b);
  double plain[14];
  Calc_Values_From_Sums(part->values, plain);
  b[1] = plain[1];
  b[2] = plain[2];
  b[11] = plain[11];
  b[12] = plain[12];
  b[13] = plain[13];
  const double y0 = p->section[1], z0 = p->section[2];
  const double A = b[0], Sy = b[3], Sz = b[4], Szz = b[5], Syy = b[6], Syz = b[7];
  // The integral of (z - z0)² dA, multiplied out. An area of 2 lying at z = 2 has Sz = 4 and Szz =
  // 8; with z0 = 3 this gives 18 + 8 - 24 = 2, which is 2 · 1².
  b[8] = z0 * z0 * A + Szz - 2 * z0 * Sz;
  b[9] = y0 * y0 * A + Syy - 2 * y0 * Sy;
  b[10] = Syz - y0 * Sz - z0 * Sy + y0 * z0 * A;
  return 1;
}

// Stores the line's first moments about the part's axes at six stations: 0 and 1 are the ends a
// and e, 2 to 5 lie at u = -0.6, -0.2, 0.2 and 0.6. The inner stations hold only the departure
// from the straight run between the end values. Finish_Part_Shear_Flows later turns the moments
// into flows in place.
int Add_Line_First_Moments(DWQB_Shear_Entry* entry, void* user) {
  auto* p = static_cast<DWQB_Shear_Pass*>(user);
  DWQB_Line* l = entry ? entry->line : nullptr;
  DWQB_Line_Result* r = Result_Of(l);
  if (!p || !r) return 1;
  const double yc = p->part[1], zc = p->part[2], alpha = p->part[11];
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  // The result record outlives a run, so whatever later steps add to or read is cleared here
  // first.
  r->w_a = r->w_e = 0.0;
  std::memset(r->q1, 0, sizeof r->q1);
  std::memset(r->q2, 0, sizeof r->q2);
  std::memset(r->qw, 0, sizeof r->qw);
  r->q_t = r->psi = r->flex = r->load_1 = r->load_2 = r->load_w = 0.0;

  const DWQB_Geometry& g = l->geometry;
  // Both branches give the integral of y dz - z dy from a to e about the origin. A straight wall
  // from (1, 0) to (1, 2) gives 1 · 2 - 0 · 1 = 2. For an arc the centre's share and the sector's
  // share are added up, the latter with a minus sign, so the sign of half_angle matters.
  if (g.pieces < 1)
    r->w_e = g.y_a * g.z_e - g.z_a * g.y_e;
  else
    r->w_e = g.y_c * (g.z_e - g.z_a) + g.z_c * (g.y_a - g.y_e) - 2 * g.radius * g.radius * g.half_angle;

  const double* v = r->values;
  // Whole first moments of the line, moved from the origin to the part's point (yc, zc).
  const double Sy = v[19] - yc * v[18], Sz = v[20] - zc * v[18];
  static constexpr double kU[4] = {-0.6, -0.2, 0.2, 0.6};
  for (int k = 0; k < 4; ++k) {
    double a, ay, az;
    Calc_Line_Partial_Integrals(l, kU[k], &a, &ay, &az, nullptr, nullptr, nullptr);
    // Takes off the linear share of the whole moment: at u = -0.2 that is 0.8 / 2 = 0.4 of Sy and
    // Sz.
    const double dy = ay - yc * a - (kU[k] + 1) / 2 * Sy, dz = az - zc * a - (kU[k] + 1) / 2 * Sz;
    // Turns the moments by alpha into the part's axes; with alpha = 0, q1 is the y moment and q2
    // the z moment.
    r->q1[2 + k] = sa * dz + ca * dy;
    r->q2[2 + k] = ca * dz - sa * dy;
  }
  const double t1 = sa * Sz + ca * Sy, t2 = ca * Sz - sa * Sy;

  // A backward entry is walked from e to a, while the stations stay in the line's own direction.
  const bool backward = (entry->flags & kShearBackward) != 0;
  DWQB_Node* start = backward ? l->node_e : l->node_a;
  DWQB_Node* end = backward ? l->node_a : l->node_e;
  double s1 = 0.0, s2 = 0.0;
  // An open start begins with zero flow. The start node's sum is not used up by reading it, so
  // when several lines leave one node, only one of them may carry the sum on, or it would be
  // counted twice.
  if (!(entry->flags & kShearOpenStart) && start) s1 = start->sums[0], s2 = start->sums[1];
  if (!backward) {
    r->q1[0] = s1;
    r->q1[1] = s1 + t1;
    r->q2[0] = s2;
    r->q2[1] = s2 + t2;
  } else {
    // Against the line's direction the flow changes sign and the ends swap. With s1 = 3 and t1 = 2
    // a forward line holds 3 and 5, a backward one -5 and -3. The rise from a to e is t1 in both
    // cases, so the inner stations need no change.
    r->q1[0] = -(s1 + t1);
    r->q1[1] = -s1;
    r->q2[0] = -(s2 + t2);
    r->q2[1] = -s2;
  }
  if (end) {
    // Branches that end at a node add up here, so they must be walked before the line that carries
    // their sum onwards.
    end->sums[0] += s1 + t1;
    end->sums[1] += s2 + t2;
    end->flags |= 0x1000u;
  }
  if (start) start->flags |= 0x1000u;
  return 1;
}

// Runs after the part's lines. It turns their first moments into flows of unit shear forces on the
// whole section, corrects them for closed cells, and then integrates forces, torque and energies
// with the final flows.
int Finish_Part_Shear_Flows(DWQB_Result_Group* part, void* user) {
  auto* p = static_cast<DWQB_Shear_Pass*>(user);
  if (!part || !p) return 1;
  // Local copies, because the call takes them by pointer and the section's block is needed again
  // for the next part.
  double szz = p->section[8], syy = p->section[9], syz = p->section[10], d = 0.0;
  Regularised_Inverse_Det(&szz, &syy, &syz, &d);
  const double Pzz = p->part[8], Pyy = p->part[9], Pyz = p->part[10];
  const double alpha = p->part[11], I1 = p->part[12], I2 = p->part[13];
  // Shares of the unit forces that fall to this part. If the part is the whole section and d is
  // the inverse determinant, a1 = b2 = 1 and a2 = b1 = 0; with alpha = 0 the factors below become
  // the familiar -S / I, namely e1 = -1 / I2 and f2 = -1 / I1.
  const double a1 = (Pyy * szz - Pyz * syz) * d, a2 = (Pyz * syy - Pyy * syz) * d;
  const double b1 = (Pyz * szz - Pzz * syz) * d, b2 = (Pzz * syy - Pyz * syz) * d;
  // An axis whose second moment is under 1e-7 of the sum of both carries no flow, since dividing
  // by it would blow up rounding errors. With I1 = 1 and I2 = 1e-8, e1 and e2 stay zero.
  const double tol = 1e-7 * (std::fabs(I1) + std::fabs(I2));
  const double sa = std::sin(alpha), ca = std::cos(alpha);
  double e1 = 0, e2 = 0, f1 = 0, f2 = 0;
  if (std::fabs(I2) > tol) {
    e1 = -(sa * b1 + ca * a1) / I2;
    e2 = -(sa * b2 + ca * a2) / I2;
  }
  if (std::fabs(I1) > tol) {
    f1 = -(ca * b1 - sa * a1) / I1;
    f2 = -(ca * b2 - sa * a2) / I1;
  }
  DWQB_Result_Group** items = Group_Items(part);
  for (std::int32_t i = 0; i < part->count; ++i) {
    if (!items[i] || items[i]->kind == kResultGroup) continue;
    auto* r = static_cast<DWQB_Line_Result*>(items[i]);
    for (int k = 0; k < 6; ++k) {
      // Both old values are read before either is overwritten, as each new flow mixes the two.
      const double q1 = r->q1[k], q2 = r->q2[k];
      r->q1[k] = e1 * q1 + f1 * q2;
      r->q2[k] = e2 * q1 + f2 * q2;
    }
    Flow_Integrals(Result_Line(r), r);
  }
  _Calc_Part_Warping(part);

  // The cell list is shared by all parts and both passes, so it is emptied before this part's
  // cells are collected.
  Reset_DWQB_Cells();
  const DWQB_Cell_Visitor collect{nullptr, nullptr, REALLOC_DWQB_CELLS_BUFFER, nullptr, nullptr};
  const bool listed = Visit_Part_Cells(part, &collect) != 0;
  const std::int32_t cells = DWQB_Cells().count;
  if (listed && cells > 0) {
    DWQB_Cell_List& c = DWQB_Cells();
    Clear_DWQB_Cell_System();
    DWQB_Visitor terms{nullptr, nullptr, Add_Cell_Shear_Terms, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr};
    Visit_DWQB_Part(part, &terms);
    // One matrix with three right-hand sides, stored one after another in loads. For two cells
    // they start at 0, 2 and 4.
    Gauss_Solve_Multi(c.matrix, c.loads, c.loads + cells, c.loads + 2 * cells, cells, 3);
    DWQB_Visitor flows{nullptr, nullptr, Add_Cell_Shear_Flows, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr};
    Visit_DWQB_Part(part, &flows);
    _Calc_Part_Warping(part);
  }
  part->n_cells = cells;
  p->n_cells += cells;

  // Running totals before this part, with forces in 0 to 3, energies in 4 to 6 and the torque in
  // 7. The part's own values are the differences at the end, so these offsets must follow the
  // array sizes in the pass record.
  double before[8];
  std::memcpy(before, p->forces, sizeof p->forces);
  std::memcpy(before + 4, p->energy, sizeof p->energy);
  before[7] = p->torque;
  for (std::int32_t i = 0; i < part->count; ++i) {
    if (!items[i] || items[i]->kind == kResultGroup) continue;
    auto* r = static_cast<DWQB_Line_Result*>(items[i]);
    const DWQB_Line* l = Result_Line(r);
    // The cell flows have changed q1 and q2 since the first call, so the integrals are taken
    // again.
    Flow_Integrals(l, r);
    double f[4] = {}, e[3] = {}, torque = 0.0;
    Integrate_ds(l, [&](double u, double ds) {
      double ty, tz, y, z;
      _Geometry_Tangent(u, 0.0, &l->geometry, &ty, &tz);
      const double n = std::hypot(ty, tz);
      // The tangent is brought to unit length, since ds already contains the length of the line.
      if (n > 0.0) ty /= n, tz /= n;
      Get_Centreline_Point(&l->geometry, &y, &z, u);
      const double q1 = Six_Value_At(r->q1, u), q2 = Six_Value_At(r->q2, u);
      f[0] += q1 * ty * ds;
      f[1] += q2 * ty * ds;
      f[2] += q1 * tz * ds;
      f[3] += q2 * tz * ds;
      // Moment of the circulating flow about the origin. q_t has a single value per line, so only
      // the lever arm varies with u.
      torque += r->q_t * (y * tz - z * ty) * ds;
      const double t = Thickness_At(l, u);
      // Only the energies divide by t, so this exit has to stay below the force and torque sums.
      if (t == 0.0) return;
      e[0] += q1 * q1 / t * ds;
      e[1] += q1 * q2 / t * ds;
      e[2] += q2 * q2 / t * ds;
    });
    for (int k = 0; k < 4; ++k) {
      r->forces[k] = f[k];
      p->forces[k] += f[k];
    }
    for (int k = 0; k < 3; ++k) {
      // The running sum stays unscaled, while line, part and section each multiply by their own
      // values[0]. Scaled line energies therefore do not add up to the part's.
      r->shear_energy[k] = r->values[0] * e[k];
      p->energy[k] += e[k];
    }
    r->torque = torque;
    r->values[46] = torque;
    p->torque += torque;
  }
  for (int k = 0; k < 4; ++k) part->forces[k] = p->forces[k] - before[k];
  for (int k = 0; k < 3; ++k) part->shear_energy[k] = (p->energy[k] - before[4 + k]) * part->values[0];
  part->torque = p->torque - before[7];
  part->values[46] = part->torque;
  return 1;
}

// Shifts the warping integrals in values 28 to 34 so that the part's mean warping becomes zero,
// and leaves the shift for Shift_Line_Warping, which reads the same array. In mode 1, the second
// visit, the shift also covers the move to the common pole.
int Normalise_Part_Warping(DWQB_Result_Group* part, void* context) {
  auto* c = static_cast<DWQB_Warping_Context*>(context);
  if (!part || !c) return 1;
  double* v = part->values;
  const double A = v[18], Sy = v[19], Sz = v[20], Iyy = v[21], Iyz = v[22], Izz = v[23];
  double m;
  if (c->mode != 1) {
    m = A != 0.0 ? v[28] / A : 0.0;
    c->shift[1] = m;
    c->shift[2] = A != 0.0 ? Sy / A : 0.0;
    c->shift[3] = A != 0.0 ? Sz / A : 0.0;
  } else {
    const double* s = c->section_sums;
    const double ys = s && s[18] != 0.0 ? s[19] / s[18] : 0.0, zs = s && s[18] != 0.0 ? s[20] / s[18] : 0.0;
    c->shift[2] = ys;
    c->shift[3] = zs;
    // Mean warping after the move of the pole. For a part whose centroid is that of the section
    // both offsets vanish and v[28] / A remains.
    m = A != 0.0 ? (Sy / A - ys) * c->pole_z + (zs - Sz / A) * c->pole_y + v[28] / A : 0.0;
    c->shift[1] = m;
  }
  // All the changes are worked out before the loop overwrites v[28], which the fourth one needs.
  // That one comes from expanding (ω - m)²: with A = 4 and v[28] = 8, m = 2 and the change is -(8
  // - 16) · 2 = 16.
  const double d[7] = {m * A, m * Sy, m * Sz, -(m * A - 2 * v[28]) * m, m * Iyy, m * Iyz, m * Izz};
  for (int k = 0; k < 7; ++k) v[28 + k] -= d[k];
  // The section's sums lose the same amounts and so remain the sum of the parts.
  if (c->section_sums) {
    auto* s = const_cast<double*>(c->section_sums);
    for (int k = 0; k < 7; ++k) s[28 + k] -= d[k];
  }
  // Only the first visit gathers terms for the common pole: each part's second moments, alone and
  // times its own shear centre. Entries 0 to 6 use the plain values, 7 to 13 the extended ones as
  // a fallback.
  if (c->mode != 1 && c->n_parts > 1) {
    double P[14], B[kSectionBlock], sc[9];
    Calc_Values_From_Sums(v, P);
    Calc_Values_From_Sums_Ext(v, B);
    Calc_Part_Shear_Centre(v, sc);
    const double ym = sc[0], zm = sc[1];
    const double add[14] = {P[9], P[8], P[10], P[8] * ym, P[10] * ym, P[10] * zm, P[9] * zm,
                            B[9], B[8], B[10], B[8] * ym, B[10] * ym, B[10] * zm, B[9] * zm};
    for (int k = 0; k < 14; ++k) c->s[k] += add[k];
  }
  return 1;
}

// Integrates the warping over each line, sums it up through the groups and normalises it part by
// part. With several parts a common pole is then found and a second visit refers the normalisation
// to it. The section's shear centre comes last, from the final sums.
int Calc_DWQB_Warping_Integrals() {
  DWQB_Result_Group* lines = Get_DWQB_Lines_Group();
  DWQB_Result_Group* section = Get_DWQB_Section_Group();
  if (!lines || !section) return 1;
  for (std::int32_t i = 0; i < lines->count; ++i) {
    DWQB_Result_Group* g = Group_Items(lines)[i];
    if (!g || (g->kind != kResultLine && g->kind != kResultLineAside)) continue;
    auto* r = static_cast<DWQB_Line_Result*>(g);
    const DWQB_Line* l = Result_Line(r);
    // The order of w must match values 28 to 34 and the changes in Normalise_Part_Warping.
    double w[7] = {};
    Integrate_ds(l, [&](double u, double ds) {
      double y, z;
      Get_Centreline_Point(&l->geometry, &y, &z, u);
      const double om = Get_Line_Warping(l, u), dA = Thickness_At(l, u) * ds;
      w[0] += om * dA;
      w[1] += om * y * dA;
      w[2] += om * z * dA;
      w[3] += om * om * dA;
      w[4] += om * y * y * dA;
      w[5] += om * y * z * dA;
      w[6] += om * z * z * dA;
    });
    std::memcpy(&r->values[28], w, sizeof w);
  }
  for (int k = 28; k <= 34; ++k) section->values[k] = 0.0;
  for (std::int32_t i = 0; i < section->count; ++i)
    if (DWQB_Result_Group* part = Group_Items(section)[i])
      for (int k = 28; k <= 34; ++k) part->values[k] = 0.0;
  Sum_Group_Warping(section);

  std::memset(&g_warp, 0, sizeof g_warp);
  g_warp.section_sums = section->values;
  g_warp.n_parts = section->count;
  DWQB_Visitor v{
      nullptr,     Normalise_Part_Warping, nullptr, Shift_Line_Warping, nullptr, nullptr, nullptr, &g_warp, nullptr,
      g_warp.shift};
  Visit_DWQB_Results(&v);
  if (section->count > 1) {
    const double* s = g_warp.s;
    double a = s[1], b = s[0], c = s[2], d = 0.0;
    double ym, zm;
    if (Regularised_Inverse_Det(&a, &b, &c, &d)) {
      // Mean of the parts' shear centres weighted by second moments. Without mixed moments ym is
      // s[3] / s[1]: weights 1 and 3 at y = 0 and y = 4 give 12 / 4 = 3.
      ym = ((s[6] - s[4]) * s[2] + s[0] * (s[3] - s[5])) * d;
      zm = ((s[3] - s[5]) * s[2] + (s[6] - s[4]) * s[1]) * d;
    } else {
      // The first call may have altered a, b and c, so all three are loaded afresh from the
      // extended sums.
      a = s[8], b = s[7], c = s[9];
      Regularised_Inverse_Det(&a, &b, &c, &d);
      ym = ((s[13] - s[11]) * s[9] + s[7] * (s[10] - s[12])) * d;
      zm = ((s[10] - s[12]) * s[9] + (s[13] - s[11]) * s[8]) * d;
    }
    g_warp.pole_y = ym;
    g_warp.pole_z = zm;
    // Set only now, so that the second visit uses the pole and adds nothing more to s.
    g_warp.mode = 1;
    Visit_DWQB_Results(&v);
  }
  double sc[9];
  Calc_Part_Shear_Centre(section->values, sc);
  Set_DWQB_Section_Shear_Centre(sc);
  return 1;
}

// Runs the shear visit, copies its totals to the section, scales the torsion flows and ends with
// the warping integrals.
int Calc_DWQB_Shear_Flows() {
  std::memset(&g_pass, 0, sizeof g_pass);
  DWQB_Visitor v{Section_Values_Begin,
                 Part_Values_Begin,
                 nullptr,
                 Add_Line_First_Moments,
                 Finish_Part_Shear_Flows,
                 nullptr,
                 &g_pass,
                 &g_pass,
                 nullptr,
                 &g_pass};
  Visit_DWQB_Results(&v);
  Set_DWQB_Section_Extended(g_pass.section);
  DWQB_Result_Group* section = Get_DWQB_Section_Group();
  if (section) {
    section->n_cells = g_pass.n_cells;
    for (int k = 0; k < 4; ++k) section->forces[k] = g_pass.forces[k];
    for (int k = 0; k < 3; ++k) section->shear_energy[k] = g_pass.energy[k] * section->values[0];
    section->torque = g_pass.torque;
    section->values[46] = g_pass.torque;  // I_T = walls (45) + circulating flows (46)
    // The inverse of the whole circulating torque scales the flows to a unit torque. Without such
    // torque the factor is 0 and no division takes place.
    double f = g_pass.torque != 0.0 ? 1.0 / g_pass.torque : 0.0;
    DWQB_Visitor scale{nullptr, nullptr, nullptr, Scale_Line_Torsion_Flow, nullptr, nullptr, nullptr,
                       nullptr, nullptr, &f};
    Visit_DWQB_Results(&scale);
  }
  Calc_DWQB_Warping_Integrals();
  return 1;
}

// Warping pass ----------------------------------------------------------------

namespace {

DWQB_Warping_Pass g_wpass;

// ω with the pole at (y_p, z_p).
double Warping_About(const DWQB_Line* l, double u, double yp, double zp) {
  double out[5];
  Get_Line_Warping_Values(l, 0, out, u, yp, zp, 0);
  return out[0];
}

// ∫ ω_P dA from −1 to u1 by the 5-point rule on 1 to 4 sub-intervals.
double Warping_Area_To(const DWQB_Line* l, double u1, double yp, double zp) {
  int n = l->geometry.pieces;
  if (n < 1) n = 1;
  if (n > 4) n = 4;
  // Width of a sub-interval in u. For u1 = -0.2 and two pieces, h = 0.4 and the middles are -0.8
  // and -0.4.
  const double h = (u1 + 1) / n;
  double sum = 0.0;
  for (int k = 0; k < n; ++k) {
    const double c = -1 + (k + 0.5) * h;
    for (int i = 0; i < 5; ++i) {
      const double u = c + kGaussX[i] * h / 2;
      // The line spans 2 in u, hence h / 2 as the share of its length.
      const double ds = kGaussW[i] * h / 2 * l->geometry.length;
      sum += Warping_About(l, u, yp, zp) * Thickness_At(l, u) * ds;
    }
  }
  return sum;
}

// The walls' own torsion terms; the circulating flows' torque is added apart.
double Torsion_Terms(const DWQB_Result_Group* g) { return g->values[45]; }

// Integrates the warping flow's force components and energy, and refreshes load_w in the result.
// Output pointers may be null when only load_w is wanted.
void Warping_Flow_Integrals(const DWQB_Line* l, DWQB_Line_Result* r, double* f4, double* f5, double* energy) {
  r->load_w = 0.0;
  double a = 0, b = 0, e = 0;
  Integrate_ds(l, [&](double u, double ds) {
    double ty, tz;
    _Geometry_Tangent(u, 0.0, &l->geometry, &ty, &tz);
    const double n = std::hypot(ty, tz);
    if (n > 0.0) ty /= n, tz /= n;
    const double q = Six_Value_At(r->qw, u), t = Thickness_At(l, u);
    a += q * ty * ds;
    b += q * tz * ds;
    if (t == 0.0) return;
    r->load_w += q / t * ds;
    e += q * q / t * ds;
  });
  if (f4) *f4 = a;
  if (f5) *f5 = b;
  if (energy) *energy = e;
}

}  // namespace

int Section_Shear_Centre_Begin(DWQB_Result_Group* section, void* user) {
  auto* p = static_cast<DWQB_Warping_Pass*>(user);
  if (!section || !p) return 1;
  p->section_started = 0;
  p->section_sums = section->values;
  Calc_Part_Shear_Centre(section->values, p->section);
  const double A = section->values[18];
  // Iw and A³ have the same dimension, so the limit does not depend on the unit of length. For A =
  // 10 anything under 1e-3 counts as no warping stiffness, and Finish_Part_Warping_Flows then sets
  // the flows to zero.
  if (std::fabs(p->section[4]) < 1e-6 * std::fabs(A * A * A)) p->section[4] = 0.0;
  Start_Node_Sums();
  return 1;
}

int Part_Shear_Centre_Begin(DWQB_Result_Group* part, void* user) {
  auto* p = static_cast<DWQB_Warping_Pass*>(user);
  if (!part || !p) return 1;
  p->part_min = p->part_max = 0.0;
  p->part_started = 0;
  Calc_Part_Shear_Centre(part->values, p->part);
  return 1;
}

// The counterpart of Add_Line_First_Moments for ω, with the same stations, signs and walking
// order, but chained through sums[2]. The pole is the section's shear centre, not the part's.
int Add_Line_Warping_Moments(DWQB_Shear_Entry* entry, void* user) {
  auto* p = static_cast<DWQB_Warping_Pass*>(user);
  DWQB_Line* l = entry ? entry->line : nullptr;
  DWQB_Line_Result* r = Result_Of(l);
  if (!p || !r) return 1;
  const double ym = p->section[0], zm = p->section[1];
  const double T = Warping_Area_To(l, 1.0, ym, zm);
  static constexpr double kU[4] = {-0.6, -0.2, 0.2, 0.6};
  for (int k = 0; k < 4; ++k) r->qw[2 + k] = Warping_Area_To(l, kU[k], ym, zm) - (kU[k] + 1) / 2 * T;
  const bool backward = (entry->flags & kShearBackward) != 0;
  DWQB_Node* start = backward ? l->node_e : l->node_a;
  DWQB_Node* end = backward ? l->node_a : l->node_e;
  const double s = !(entry->flags & kShearOpenStart) && start ? start->sums[2] : 0.0;
  if (!backward) {
    r->qw[0] = s;
    r->qw[1] = s + T;
  } else {
    r->qw[0] = -(s + T);
    r->qw[1] = -s;
  }
  if (end) {
    end->sums[2] += s + T;
    end->flags |= 0x1000u;
  }
  if (start) start->flags |= 0x1000u;
  for (int k = 0; k < 12; ++k) {
    // Twelve evenly spaced samples with both ends included, since k = 11 gives u = 1.
    const double w = Warping_About(l, -1 + 2.0 * k / 11, ym, zm);
    if (k == 0 || w < r->omega_min) r->omega_min = w;
    if (k == 0 || w > r->omega_max) r->omega_max = w;
    if (!p->part_started) {
      p->part_min = p->part_max = w;
      p->part_started = 1;
    } else {
      p->part_min = std::fmin(p->part_min, w);
      p->part_max = std::fmax(p->part_max, w);
    }
  }
  return 1;
}

// Scales the part's warping moments by -1 / Iw, adds the cell flows and integrates the result.
// Also widens the section's range of ω by that of the part.
int Finish_Part_Warping_Flows(DWQB_Result_Group* part, void* user) {
  auto* p = static_cast<DWQB_Warping_Pass*>(user);
  if (!part || !p) return 1;
  const double Iw = p->section[4], f = Iw != 0.0 ? -1.0 / Iw : 0.0;
  DWQB_Result_Group** items = Group_Items(part);
  for (std::int32_t i = 0; i < part->count; ++i) {
    if (!items[i] || items[i]->kind == kResultGroup) continue;
    auto* r = static_cast<DWQB_Line_Result*>(items[i]);
    for (double& q : r->qw) q *= f;
    Warping_Flow_Integrals(Result_Line(r), r, nullptr, nullptr, nullptr);
  }
  // The count comes from the shear visit; an open part needs no cell system.
  if (part->n_cells > 0) {
    Reset_DWQB_Cells();
    const DWQB_Cell_Visitor collect{nullptr, nullptr, REALLOC_DWQB_CELLS_BUFFER, nullptr, nullptr};
    if (Visit_Part_Cells(part, &collect) && DWQB_Cells().count > 0) {
      DWQB_Cell_List& c = DWQB_Cells();
      Clear_DWQB_Cell_System();
      DWQB_Visitor terms{nullptr, nullptr, Add_Cell_Warping_Terms, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr};
      Visit_DWQB_Part(part, &terms);
      Gauss_Solve(c.matrix, c.loads, c.count);
      DWQB_Visitor flows{nullptr, nullptr, Add_Cell_Warping_Flows, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr};
      Visit_DWQB_Part(part, &flows);
    }
  }
  const double f4 = p->forces[0], f5 = p->forces[1], e0 = p->energy;
  for (std::int32_t i = 0; i < part->count; ++i) {
    if (!items[i] || items[i]->kind == kResultGroup) continue;
    auto* r = static_cast<DWQB_Line_Result*>(items[i]);
    double a, b, e;
    Warping_Flow_Integrals(Result_Line(r), r, &a, &b, &e);
    r->forces[4] = a;
    r->forces[5] = b;
    r->warp_energy = (Torsion_Terms(r) + r->torque) * e;
    p->forces[0] += a;
    p->forces[1] += b;
    p->energy += e;
  }
  part->forces[4] = p->forces[0] - f4;
  part->forces[5] = p->forces[1] - f5;
  part->warp_energy = (p->energy - e0) * (Torsion_Terms(part) + part->torque);
  part->omega_min = p->part_min;
  part->omega_max = p->part_max;
  DWQB_Result_Group* section = Get_DWQB_Section_Group();
  if (p->part_started && p->section_sums && section) {
    // The first part sets the section's range, so values of an earlier run cannot remain in it.
    if (!p->section_started) {
      section->omega_min = p->part_min;
      section->omega_max = p->part_max;
      p->section_started = 1;
    } else {
      section->omega_min = std::fmin(section->omega_min, p->part_min);
      section->omega_max = std::fmax(section->omega_max, p->part_max);
    }
  }
  return 1;
}

// Needs the results of Calc_DWQB_Shear_Flows: cell counts, torques and the normalised warping
// integrals.
int Calc_DWQB_Warping_Flows() {
  std::memset(&g_wpass, 0, sizeof g_wpass);
  DWQB_Visitor v{Section_Shear_Centre_Begin,
                 Part_Shear_Centre_Begin,
                 nullptr,
                 Add_Line_Warping_Moments,
                 Finish_Part_Warping_Flows,
                 nullptr,
                 &g_wpass,
                 &g_wpass,
                 nullptr,
                 &g_wpass};
  Visit_DWQB_Results(&v);
  DWQB_Result_Group* section = Get_DWQB_Section_Group();
  if (section) {
    section->forces[4] = g_wpass.forces[0];
    section->forces[5] = g_wpass.forces[1];
    section->warp_energy = (Torsion_Terms(section) + section->torque) * g_wpass.energy;
    double sc[9];
    Calc_Part_Shear_Centre(section->values, sc);
    Set_DWQB_Section_Shear_Centre(sc);
  }
  return 1;
}

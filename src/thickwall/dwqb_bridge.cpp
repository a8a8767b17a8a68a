// Bridge from the thick-walled section to the general cross-section model.

#include "thickwall/dwqb_bridge.hpp"

#include <algorithm>
#include <cmath>

#include "section/section_engine.hpp"
#include "section/section_search.hpp"

namespace {

// Turns the lines of a thick-walled section into area groups of a general section model and
// searches that model's plastic capacity. A DWQB_Section_Builder, passed as the user pointer,
// carries the state between the callbacks: Begin_Section_Model makes the model,
// Add_Line_Plastic_Group adds a group for a line and gathers warping sums, and
// Finish_Section_Model corrects the strain fields from these sums, so it has to run last.
// Calc_Plastic_Capacity runs up to two searches on a model and puts back the settings it changes.
// Lengths arrive in cm and go to the model in m.
constexpr double kPi = 3.14159265358979323846;

// The number is used up even when the node cannot be made or added, so numbers may have gaps but
// do not repeat. A node the model refuses still belongs to this function and is freed here.
Section_Node* Added_Node(DWQB_Section_Builder* b, double y, double z) {
  Section_Node* n = New_Section_Node(++b->node_count, 0.01 * y, 0.01 * z);
  if (!n) return nullptr;
  if (!Add_Section_Node(b->model, n)) {
    Free_Section_Node(n);
    return nullptr;
  }
  return n;
}

double Det3(const double m[3][3]) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The plane a + b y + c z that fits the line's unit warping about the
// builder's pole best over the line's area becomes the group's initial
// strain (ω in m² when y, z are in m).  The line's warping W is held about
// the origin with the reference point (y_m, z_m), so about the pole p
//   ω = W + c0 + p_z y − p_y z,  c0 = z_m p_y − y_m p_z;
// its integrals come from the strip sums that W was integrated with.  The
// builder gathers ∫ω² dA (T), ∫plane² dA (C) and the plane's resultants.
void Fit_Line_Warping(const DWQB_Line_Result* r, Section_Group* g, DWQB_Section_Builder* b) {
  const double* v = r->values;
  const double py = b->pole_y, pz = b->pole_z;
  const double c0 = r->z_m * py - r->y_m * pz;
  const double A = v[18], Sy = v[19], Sz = v[20], Iyy = v[21], Iyz = v[22], Izz = v[23];
  // The three sums are ∫ω dA, ∫ω y dA and ∫ω z dA, found by putting ω = W + c0 + p_z y − p_y z
  // under the integral; v[28] to v[30] are the same integrals of W alone.
  const double rhs[3] = {v[28] + c0 * A + pz * Sy - py * Sz, v[29] + c0 * Sy + pz * Iyy - py * Iyz,
                         v[30] + c0 * Sz + pz * Iyz - py * Izz};
  // This is ∫ω² dA multiplied out: the squares of the added plane first, then twice its products
  // with W and c0.
  b->target += v[31] + c0 * c0 * A + pz * pz * Iyy + py * py * Izz - 2 * pz * py * Iyz +
               2 * (c0 * v[28] + pz * v[29] - py * v[30] + c0 * pz * Sy - c0 * py * Sz);
  const double M[3][3] = {{v[0], v[1], v[2]}, {v[1], v[3], v[4]}, {v[2], v[4], v[5]}};
  const double det = Det3(M);
  // A singular matrix has no unique plane, so the group gets an inactive zero field. The line's
  // share of T is already gathered above, while C and b0 to b2 get nothing from it.
  if (det == 0.0) {
    const Group_Initial_Strain none{0.0, 0.0, 0.0, 0};
    Set_Group_Initial_Strain(g, &none);
    return;
  }
  double x[3];
  for (int k = 0; k < 3; ++k) {
    double Mk[3][3];
    // Cramer's rule: column k is replaced by the right-hand side, and the quotient of the
    // determinants is unknown k.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) Mk[i][j] = j == k ? rhs[i] : M[i][j];
    x[k] = Det3(Mk) / det;
  }
  // M x = rhs: the plane's resultants are the right-hand sides and its
  // quadratic value is x · rhs.
  b->current += x[0] * rhs[0] + x[1] * rhs[1] + x[2] * rhs[2];
  b->b0 += rhs[0];
  b->b1 += rhs[1];
  b->b2 += rhs[2];
  // The constant goes from cm² to m², but a slope is cm² per cm and needs only 0.01. A slope of 5
  // at y = 200 cm gives 1000 cm² = 0.1 m², the same as 0.05 at 2 m.
  const Group_Initial_Strain field{0.0001 * x[0], 0.01 * x[1], 0.01 * x[2], INITIAL_STRAIN_ACTIVE_FLAG};
  Set_Group_Initial_Strain(g, &field);
}

}  // namespace

// Sets only the model and its number. The sums T, C and b0 to b2 are not cleared here and must
// already hold their start values.
int Begin_Section_Model(DWQB_Result_Group* section, void* user) {
  auto* b = static_cast<DWQB_Section_Builder*>(user);
  if (!section || !b) return 1;
  ++b->model_count;
  b->model = New_Section_Model(b->model_count, 0);
  return b->model != nullptr;
}

int Add_Outline_Edge(double y1, double z1, double y2, double z2, double, double, void* user) {
  auto* b = static_cast<DWQB_Section_Builder*>(user);
  if (!b || !b->model) return 0;
  // The start point is used for the first piece alone; later pieces begin at current_node, so they
  // have to arrive in walking order. Three joined pieces give four nodes and three edges.
  if (!b->first_node) {
    Section_Node* n = Added_Node(b, y1, z1);
    if (!n) return 0;
    b->first_node = b->current_node = n;
  }
  if (!b->current_node) return 1;
  Section_Node* n = Added_Node(b, y2, z2);
  if (!n) return 0;
  Section_Edge* e = New_Section_Edge(++b->edge_count, b->current_node, n, 0.0);
  if (!e) return 0;
  // A refused edge is freed here. Once the model has accepted it, a failure to add it to the group
  // no longer frees it.
  if (!Add_Section_Edge(b->model, e)) {
    Free_Section_Edge(e);
    return 0;
  }
  if (!b->group || !Add_Area_Edge(b->group, e)) return 0;
  b->current_node = n;
  return 1;
}

int Finish_Section_Model(DWQB_Result_Group* section, void* user) {
  auto* b = static_cast<DWQB_Section_Builder*>(user);
  if (!section || !b || !b->model) return 1;
  const double* v = section->values;
  const double M[3][3] = {{v[0], v[1], v[2]}, {v[1], v[3], v[4]}, {v[2], v[4], v[5]}};
  const double det = Det3(M);
  const int n_groups = Count_Section_Groups(b->model);
  if (det != 0.0) {
    // The plane x solves M x = −b. Added to each group, it brings the resultants b + M x to zero.
    // With a singular matrix this correction is left out, but the scaling further down may still
    // happen.
    const double rhs[3] = {-b->b0, -b->b1, -b->b2};
    double x[3];
    for (int k = 0; k < 3; ++k) {
      double Mk[3][3];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) Mk[i][j] = j == k ? rhs[i] : M[i][j];
      x[k] = Det3(Mk) / det;
    }
    for (int i = 0; i < n_groups; ++i) {
      Section_Group* g = Get_Section_Group(b->model, i);
      if (!g) continue;
      // Working on a copy carries the group's own flag along, so a field that was set inactive is
      // not switched on by the correction.
      Group_Initial_Strain f = g->initial;
      f.a0 += 0.0001 * x[0];
      f.ay += 0.01 * x[1];
      f.az += 0.01 * x[2];
      Set_Group_Initial_Strain(g, &f);
    }
    // The new quadratic value is C + 2 b·x + x·M x, and since M x = −b this is C + b·x. Area 4
    // with a constant strain of 2 has C = 16, b0 = 8 and x0 = −2, which gives 16 − 16 = 0.
    b->current += b->b0 * x[0] + b->b1 * x[1] + b->b2 * x[2];
  }
  const double T = b->target, C = b->current;
  // Scaling is skipped when C already agrees with T, and also when C is negligible beside T, where
  // the quotient T / C would blow up.
  if (std::fabs(C - T) > 1e-8 * (std::fabs(T) + std::fabs(C)) && std::fabs(C) > 1e-8 * std::fabs(T)) {
    // The quadratic value grows with the square of the factor: T = 9 and C = 4 give f = 1.5, and 4
    // · 2.25 = 9. Zero resultants stay zero under a common factor.
    const double f = std::sqrt(std::fabs(T / C));
    for (int i = 0; i < n_groups; ++i) {
      Section_Group* g = Get_Section_Group(b->model, i);
      if (!g) continue;
      Group_Initial_Strain s = g->initial;
      s.a0 *= f, s.ay *= f, s.az *= f;
      Set_Group_Initial_Strain(g, &s);
    }
  }
  return 1;
}

// A law or group that cannot be made leaves the line out and returns 1, so the walk goes on; only
// a failing outline node or edge returns 0.
int Add_Line_Plastic_Group(DWQB_Shear_Entry* entry, void* user) {
  auto* b = static_cast<DWQB_Section_Builder*>(user);
  if (!entry || !entry->line || !b || !b->model) return 1;
  DWQB_Line* l = entry->line;
  ++b->line_count;
  const int number = l->id;
  Stress_Strain_Law* law = New_Stress_Strain_Law(number, 2, "DWQB", b->law);
  if (!law) return 1;
  // The law enters the model before the group that refers to it. Both carry the line's id as their
  // number.
  if (!Add_Section_Law(b->model, law)) {
    Free_Stress_Strain_Law(law);
    return 1;
  }
  Section_Group* g = New_Area_Group(number, law);
  if (!g) return 1;
  if (!Add_Section_Group(b->model, g)) {
    Free_Section_Group(g);
    return 1;
  }
  b->group = g;
  // A line whose result has kind 2 keeps its group, but without edges and without an initial
  // strain.
  if (l->result && l->result->kind == 2) return 1;
  // Each line starts a new node chain; otherwise its first piece would be joined to the outline of
  // the line before.
  b->first_node = b->current_node = nullptr;
  for (const DWQB_Outline_Segment& s : l->outline) {
    if (!(s.flags & kSegComputed) || (s.flags & kSegEmpty)) continue;
    if (!Walk_Outline_Segment(&s, -1, Add_Outline_Edge, b)) return 0;
  }
  // The nodes are compared as objects, not by position. After three pieces the closing edge runs
  // from the fourth node back to the first.
  if (b->first_node && b->current_node && b->first_node != b->current_node) {
    Section_Edge* e = New_Section_Edge(++b->edge_count, b->current_node, b->first_node, 0.0);
    if (!e) return 0;
    if (!Add_Section_Edge(b->model, e)) {
      Free_Section_Edge(e);
      return 0;
    }
    if (!Add_Area_Edge(g, e)) return 0;
  }
  b->first_node = b->current_node = nullptr;
  if (l->result) Fit_Line_Warping(l->result, g, b);
  return 1;
}

int Calc_Plastic_Capacity(Section_Model* model, double* first, double* second, double stress, double y0, double z0,
                          double angle) {
  // The results are preset before the model is checked, so a caller can read −1 in [3] even for a
  // null model. The return value is 0 in either case and tells nothing about success.
  for (double* r : {first, second}) {
    if (!r) continue;
    std::fill(r, r + kCapacityValues, 0.0);
    r[3] = -1.0;
  }
  if (!model) return 0;
  // The transform below replaces the model's frame, so the old one is kept and written back after
  // the searches.
  const double frame[3] = {model->y0, model->z0, model->angle};
  Set_Section_Transform(model, 0.01 * y0, 0.01 * z0, angle, 0);
  Law_Eval_Setting setting{};
  Get_Law_Eval_Setting(model, &setting);
  double factors[4];
  Get_Result_Factors(factors);
  if (first) Plastic_Capacity_Search(model, first, &setting, stress, y0, z0, angle, factors, 0);
  if (second) Plastic_Capacity_Search(model, second, &setting, stress, y0, z0, angle, factors, 1);
  model->y0 = frame[0], model->z0 = frame[1], model->angle = frame[2];
  return 0;
}

int Plastic_Capacity_Search(Section_Model* model, double* result, const Law_Eval_Setting* setting, double stress,
                            double y0, double z0, double angle, const double saved_factors[4], int mode) {
  if (!model || !result || !setting) return 0;
  // The caller's axis is echoed in [0] to [2]. When the search fails, the other entries stay as
  // the caller preset them.
  result[0] = y0, result[1] = z0, result[2] = angle;
  Law_Eval_Setting s = *setting;
  s.flags &= ~0x2000u;
  Set_Law_Eval_Setting(model, &s);
  const double f_mode1[4] = {1, 1, 1, 0}, f_mode0[4] = {1, 1, 0, 0};
  Set_Result_Factors(mode == 1 ? f_mode1 : f_mode0);
  const std::uint32_t options = Get_Section_Options();
  // Initial strains are switched off while the plane is sought and switched on again for the
  // forces of the plane found.
  Set_Section_Options(options & ~SECTION_OPTION_INITIAL_STRAINS);

  const double target[4] = {0.0, stress, 0.0, 0.0};
  const Solver_Control control{1e-6, 100};
  Ultimate_Plane_Result u{};
  int flags = 0;
  if (mode == 0) {
    u.plane = Strain_Plane{{kPi / 2, 0.0, 0.01, 0.0}};
    flags = SEARCH_START_FROM_RESULT;
  }
  const int ok = Calc_Ultimate_Strain_Plane_Unit(model, target, 1.0, &control, &u, flags);
  if (ok) {
    result[3] = 1e6 * u.capacity_ratio;
    double axis[3];
    Calc_Neutral_Axis(model, &u.plane, axis);
    const double phi = axis[0];
    const double yn = 100.0 * axis[1], zn = 100.0 * axis[2];
    const double ca = std::cos(angle), sa = std::sin(angle);
    // The neutral axis point is given in the model's transformed frame; turning it by angle and
    // adding (y0, z0) brings it back to section coordinates in cm.
    const double py = y0 + ca * yn - sa * zn, pz = z0 + sa * yn + ca * zn;
    const double c = std::cos(phi + angle), s2 = std::sin(phi + angle);
    // Slides the point along the neutral axis until it has y = y0, or z = z0 for a steep axis.
    // Dividing by the larger of cosine and sine keeps the divisor at about 0.7 or more. With y0 =
    // 10, direction 0 and the point (15, 26), tau is −5 and the result (10, 26).
    const double tau = std::fabs(c) > std::fabs(s2) ? -(py - y0) / c : -(pz - z0) / s2;
    result[4] = py + tau * c;
    result[5] = pz + tau * s2;
    result[6] = phi;
    result[9] = u.plane.v[PLANE_KAPPA];
    result[10] = u.plane.v[PLANE_T];
    Law_Eval_Setting on = *setting;
    on.flags |= 0x2000u;
    Set_Law_Eval_Setting(model, &on);
    const double all[4] = {1, 1, 1, 1};
    Set_Result_Factors(all);
    Set_Section_Options(options | SECTION_OPTION_INITIAL_STRAINS);
    double forces[4] = {0, 0, 0, 0};
    Calc_Plane_Forces(model, &u.plane, 1.0, forces);
    // The forces are related to the stress, which therefore must not be 0.
    result[7] = 1e6 * forces[2] / stress;
    result[8] = 1e8 * forces[3] / stress;
  }
  // Restored after success and failure alike, so a second search starts from the same settings as
  // the first.
  Set_Section_Options(options);
  Set_Law_Eval_Setting(model, setting);
  Set_Result_Factors(saved_factors);
  return ok ? 1 : 0;
}

// Keeps the parts of the walk with u up to level. The state outlives the call: 1 marks a fresh
// cut, 2 means that the cut has been led to the centreline, 3 that the walk has come back to the
// level, and 4 that the return edge has been fed.
int Clip_Edge_Callback(double y1, double z1, double y2, double z2, double u1, double u2, void* user) {
  auto* c = static_cast<DWQB_Clip_Record*>(user);
  if (!c || !c->state || !c->feed) return 0;
  const double level = c->level;
  if (u1 > level && u2 > level) return 1;
  if (u1 > level || u2 > level) {
    // One end lies above the level and the other does not, so the divisor cannot be 0. For u from
    // −1 to 1 and level 0.25, f = 1.25 / 2 = 0.625.
    const double f = (level - u1) / (u2 - u1);
    const double y = y1 + f * (y2 - y1), z = z1 + f * (z2 - z1);
    if (u1 > level) {
      y1 = y, z1 = z, u1 = level;
    } else {
      y2 = y, z2 = z, u2 = level;
    }
    *c->state = *c->state == 2 ? 3 : 1;
  }
  // The edge from the stored centreline point has to come before the clipped piece, so that the
  // fed outline stays connected.
  if (*c->state == 3) {
    if (!c->feed(c->y, c->z, y1, z1, c->u, u1, c->user)) return 0;
    *c->state = 4;
  }
  if (!c->feed(y1, z1, y2, z2, u1, u2, c->user)) return 0;
  if (*c->state == 1) {
    c->u = std::clamp(u2, -1.0, 1.0);
    Get_Centreline_Point(&c->line->geometry, &c->y, &c->z, c->u);
    if (!c->feed(y2, z2, c->y, c->z, u2, c->u, c->user)) return 0;
    *c->state = 2;
  }
  return 1;
}

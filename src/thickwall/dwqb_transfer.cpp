// Transfer of the model into the current profile record: outline tables,
// per-point unit-stress tables and plate-part data; the profile keys.

#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_internal.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// A zero section value yields 0 instead of infinity, so the unit stresses that depend on it come
// out as zero in the tables.
double Reciprocal(double v) { return v != 0.0 ? 1.0 / v : 0.0; }

// Walks the model's list from the front, so the first line with the id wins. Null means that the
// record names a line the model lacks; the callers turn that into their codes 10 and 11.
DWQB_Line* Search_Line(std::int32_t id) {
  for (DWQB_Line* l = DWQB_State().first_line; l; l = l->next)
    if (l->id == id) return l;
  return nullptr;
}

// Line method: every line a strip along its chord.
int Store_Line_Method(Profile_Record& p) {
  const double iA = Reciprocal(p.A), i1 = Reciprocal(p.I_1), i2 = Reciprocal(p.I_2), iT = Reciprocal(p.I_T);
  // An I_w of magnitude 1e-10 or less counts as zero; its reciprocal would otherwise give unit
  // warping stresses of 1e10 times omega and more.
  const double iW = std::fabs(p.I_w) <= 1e-10 ? 0.0 : 1.0 / p.I_w;
  const double c = p.cos_alpha, s = p.sin_alpha;
  for (int i = 0; i < p.n_lines; ++i) {
    const DWQB_Line* l = Search_Line(p.line_id[i]);
    if (!l) return 10;
    const double t = p.line_t[i], it = t <= 0.0 ? 0.0 : 1.0 / t;
    p.line_omega_cell[i] = l->omega_cell_sum;
    p.line_omega_a[i] = l->omega_a;
    p.line_omega_e[i] = l->omega_e;
    // The flows change sign and the first two swap places: table 0 takes q2 and table 1 takes q1.
    // Q1 and Q2 below follow the same mapping and must stay in step with it.
    for (int k = 0; k < 11; ++k) {
      p.line_q[0][i][k] = -l->q2[k];
      p.line_q[1][i][k] = -l->q1[k];
      p.line_q[2][i][k] = -l->q_omega[k];
    }
    // An index of -1 marks a line end without a node; such an end is placed at the origin.
    const int na = p.line_node_a[i], ne = p.line_node_e[i];
    const double ya = na >= 0 ? p.node_y[na] : 0.0, za = na >= 0 ? p.node_z[na] : 0.0;
    const double ye = ne >= 0 ? p.node_y[ne] : 0.0, ze = ne >= 0 ? p.node_z[ne] : 0.0;
    const double dy = ye - ya, dz = ze - za, L = std::hypot(dy, dz);
    // Half the thickness at right angles to the chord, leading from the centreline to a face. With
    // dy = 4, dz = 3 and t = 1, L is 5 and the offset is (-0.3, 0.4), of length 0.5. A chord of no
    // length has no direction and gets no offset.
    const double oy = L != 0.0 ? -dz * t / (2 * L) : 0.0, oz = L != 0.0 ? dy * t / (2 * L) : 0.0;
    // The offset turned into the principal axes. Being a difference of two points it needs no
    // shift by y_s and z_s, and the faces can be had from e1 and e2 by adding and subtracting it.
    const double o1 = oy * c + oz * s, o2 = oz * c - oy * s;
    for (int k = 0; k <= 10; ++k) {
      const double u = k / 10.0;
      const double y = ya + u * dy, z = za + u * dz;
      const double e1 = (y - p.y_s) * c + (z - p.z_s) * s, e2 = (z - p.z_s) * c - (y - p.y_s) * s;
      const double Q1 = -l->q2[k], Q2 = -l->q1[k], Qw = -l->q_omega[k];
      const double fy[3] = {y, y + oy, y - oy}, fz[3] = {z, z + oz, z - oz};
      const double f1[3] = {e1, e1 + o1, e1 - o1}, f2[3] = {e2, e2 + o2, e2 - o2};
      // Slot 0 is the centreline, slots 1 and 2 the two faces. The torsion term is antisymmetric
      // over the thickness: zero in the middle and of opposite sign on the faces.
      const double torsion[3] = {0.0, -t * iT, t * iT};
      for (int f = 0; f < 3; ++f) {
        const int pt = Profile_Point(i, k, f);
        p.pt_y[pt] = fy[f];
        p.pt_z[pt] = fz[f];
        // Omega runs linearly between the line ends and is the same for all three slots: with 2 at
        // a and 6 at e, station 5 gets 4.
        p.pt_omega[pt] = l->omega_a + u * (l->omega_e - l->omega_a);
        p.pt_t[pt] = t;
        p.sig_N[pt] = iA;
        p.sig_M1[pt] = f2[f] * i1;
        p.sig_M2[pt] = -f1[f] * i2;
        p.sig_B[pt] = p.pt_omega[pt] * iW;
        // The two flows are combined through the principal angle before the division by t. With an
        // angle of zero, tau_V1 is simply Q1 / t and tau_V2 is Q2 / t.
        p.tau_V1[pt] = (c * Q1 + s * Q2) * it;
        p.tau_V2[pt] = (c * Q2 - s * Q1) * it;
        p.tau_W[pt] = Qw * it;
        p.tau_T[pt] = l->omega_cell_sum * it + torsion[f];
      }
    }
  }
  return 0;
}

bool Usable(const DWQB_Outline_Segment& s) { return (s.flags & kSegComputed) && !(s.flags & kSegEmpty); }

// The face point at the centreline parameter u on the side given by the
// segment slots (rounding at node a, main face, rounding at node e).
void Face_Point(const DWQB_Line* l, const int slots[3], double u, double* y, double* z) {
  // The first usable slot whose range holds u wins, so a u on a shared boundary is taken from the
  // earlier slot.
  for (int k = 0; k < 3; ++k) {
    const DWQB_Outline_Segment& s = l->outline[slots[k]];
    if (!Usable(s)) continue;
    // A segment may run against u, so its ends are sorted for the range test only; the mapping
    // below needs the original direction.
    const double lo = std::fmin(s.u_start, s.u_end), hi = std::fmax(s.u_start, s.u_end);
    if (u < lo || u > hi) continue;
    const double span = s.u_end - s.u_start;
    // Maps u to the segment's own parameter from -1 to 1. With u_start = 0.8, u_end = 0.2 and u =
    // 0.65 this gives -1 + 2 * 0.25 = -0.5. A segment without extent uses its middle, 0.
    const double t = span != 0.0 ? -1.0 + 2.0 * (u - s.u_start) / span : 0.0;
    Get_Outline_Point(t, &s, y, z);
    return;
  }
  // No face holds u (an end cut past it): the point on the face itself.
  _Geometry_Point(u, slots[1] == 7 ? 1.0 : -1.0, &l->geometry, y, z);
}

int Store_Thick_Walled(Profile_Record& p) {
  const double* b = DWQB_Calc().block;
  const DWQB_Calc_State::Given& g = DWQB_Calc().given;
  const std::uint32_t flags = DWQB_Calc().flags;
  const double A = b[0], ys = b[1], zs = b[2], alpha = b[11], I1 = b[12], I2 = b[13];
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  // A given value replaces the computed one only if its flag is set and it is positive.
  const bool given_IT = (flags & kProfileGivenIT) && g.I_T > 0.0;
  const bool given_Iw = (flags & kProfileGivenIw) && g.I_w > 0.0;
  // The main face must stay in the middle: Face_Point takes a middle slot of 7 as the sign to fall
  // back to the +1 side.
  static const int kLeft[3] = {8, 7, 6}, kRight[3] = {1, 2, 3};
  for (int i = 0; i < p.n_lines; ++i) {
    DWQB_Line* l = Find_DWQB_Line(p.line_id[i]);
    if (!l) return 10;
    // A line set aside gets zero unit stresses for N, M1 and M2, while its shear and warping
    // values are still stored.
    const bool aside = l->result && l->result->kind == kResultLineAside;
    const double u0 = l->outline[0].u_start, u4 = l->outline[4].u_end;
    for (int k = 0; k <= 10; ++k) {
      const double x = 0.2 * k - 1.0;
      // Eleven evenly spaced stations from the start of slot 0 to the end of slot 4. With u0 = 0.1
      // and u4 = 0.9, station 5 has x = 0 and u = 0.5.
      const double u = u0 + (x + 1.0) / 2.0 * (u4 - u0);
      double py[3], pz[3];
      _Geometry_Point(u, 0.0, &l->geometry, &py[0], &pz[0]);
      Face_Point(l, kLeft, u, &py[1], &pz[1]);
      Face_Point(l, kRight, u, &py[2], &pz[2]);

      double q[5], tau[5], w[5], ws[5];
      Get_Line_Shear_Flows(l, 1, q, x, 0.0, 0);
      Get_Line_Shear_Flows(l, 1, tau, x, 0.0, 1);
      Get_Line_Warping_Values(l, 2, w, x, 0.0, 0.0, 0);
      Get_Line_Warping_Values(l, 0, ws, x, 0.0, 0.0, 1);
      p.line_q[0][i][k] = q[0];
      p.line_q[1][i][k] = q[1];
      p.line_q[2][i][k] = w[3];
      if (k == 0) p.line_omega_cell[i] = q[2];
      // The end values of omega are written back into the model's line as well as into the record,
      // so this transfer changes the model.
      if (k == 0) l->omega_a = p.line_omega_a[i] = w[0];
      if (k == 10) l->omega_e = p.line_omega_e[i] = w[0];
      double T = tau[3];
      // A given I_T replaces the computed torsion term: with I_T = 50 and tau[4] = 0.2, T is 1 /
      // 10 = 0.1. A zero product gives 0 instead of a division by zero.
      if (given_IT) T = g.I_T * tau[4] != 0.0 ? 1.0 / (g.I_T * tau[4]) : 0.0;
      const double torsion[3] = {0.0, -T, T};
      for (int f = 0; f < 3; ++f) {
        const int pt = Profile_Point(i, k, f);
        p.pt_y[pt] = py[f];
        p.pt_z[pt] = pz[f];
        const double dy = py[f] - ys, dz = pz[f] - zs;
        const double e1 = dy * ca + dz * sa, e2 = dz * ca - dy * sa;
        p.sig_N[pt] = aside ? 0.0 : Reciprocal(A);
        p.sig_M1[pt] = aside || I1 == 0.0 ? 0.0 : e2 / I1;
        p.sig_M2[pt] = aside || I2 == 0.0 ? 0.0 : -e1 / I2;
        p.tau_V1[pt] = tau[0];
        p.tau_V2[pt] = tau[1];
        p.tau_T[pt] = tau[2] + torsion[f];
        p.pt_omega[pt] = w[0];
        p.pt_t[pt] = Reciprocal(w[4]);
        p.sig_B[pt] = given_Iw ? w[0] / g.I_w : ws[0];
        p.tau_W[pt] = ws[3];
      }
    }
  }
  return 0;
}

}  // namespace

// Rebuilds the outline tables on which the two store functions below loop, so it has to run first.
// A list too long for its table returns 1, leaving the entries copied so far counted in the
// record.
int Copy_DWQB_To_Profile() {
  Profile_Record& p = Current_Profile();
  p.n_lines = p.n_nodes = 0;
  int pos = 0;
  for (DWQB_Node* n = DWQB_State().first_node; n; n = n->next, ++pos) {
    if (pos >= kProfileMaxNodes) return 1;
    // The node's position is parked in work_count, where the line loop reads it to turn node
    // pointers into indices. The nodes must therefore be numbered before the lines are copied.
    n->work_count = pos;
    p.node_id[pos] = n->id;
    p.node_y[pos] = static_cast<float>(n->y);
    p.node_z[pos] = static_cast<float>(n->z);
    p.n_nodes = pos + 1;
  }
  int i = 0;
  for (DWQB_Line* l = DWQB_State().first_line; l; l = l->next, ++i) {
    if (i >= kProfileMaxLines) return 1;
    p.line_id[i] = l->id;
    p.line_node_a[i] = l->node_a ? l->node_a->work_count : -1;
    p.line_node_e[i] = l->node_e ? l->node_e->work_count : -1;
    p.line_t[i] = static_cast<float>(l->t);
    p.n_lines = i + 1;
  }
  return 0;
}

int Store_DWQB_Profile_Values() {
  Profile_Record& p = Current_Profile();
  // Eleven stations per line with three points each: 4 lines give 44 stations and 132 points.
  p.n_result_stations = 11 * p.n_lines;
  p.n_result_points = 33 * p.n_lines;
  // Store_Line_Method reads these two from the record, so they must be set before the dispatch at
  // the end.
  p.cos_alpha = std::cos(p.alpha);
  p.sin_alpha = std::sin(p.alpha);
  p.alpha_stored = p.alpha;
  p.y_s_stored = p.y_s;
  p.z_s_stored = p.z_s;
  p.y_m_stored = p.y_m;
  p.z_m_stored = p.z_m;
  p.n_result_lines = p.n_lines;
  return DWQB_Last_Method_Thick() ? Store_Thick_Walled(p) : Store_Line_Method(p);
}

int Store_Plate_Part_Data() {
  Profile_Record& p = Current_Profile();
  for (int i = 0; i < p.n_lines; ++i) {
    // The defaults come first because lines whose part type is not 1, 2 or 3 keep them. For those
    // lines the end points and cuts are left untouched.
    p.line_c_t[i] = 0.0;
    p.line_support[i] = -2;
    const DWQB_Line* l = Search_Line(p.line_id[i]);
    if (!l) return 11;
    int support;
    switch (l->plate_part[4]) {
      case 1: support = 1; break;
      case 2: support = 0; break;
      case 3: support = 2; break;
      // This continues the loop over the lines, not just the switch.
      default: continue;
    }
    p.line_support[i] = support;
    p.line_c_t[i] = l->part_t != 0.0 ? std::fabs(l->part_c / l->part_t) : 0.0;
    // Point index of a part end: 33 points for each preceding line, plus 30 to reach the last of
    // the eleven stations. Line position 2 with an end mark of 1 gives 66 + 30 = 96.
    p.line_end_points[i][0] = 33 * l->plate_part[2] + (l->plate_part[0] == 1 ? 30 : 0);
    p.line_end_points[i][1] = 33 * l->plate_part[3] + (l->plate_part[1] == 1 ? 30 : 0);
    p.line_part_cut[i][0] = l->part_cut_a;
    p.line_part_cut[i][1] = l->part_cut_e;
  }
  return 0;
}

// Profile keys --------------------------------------------------------------------

namespace {

// memcmp promises only the sign of its result; this reduces it to -1, 0 or 1.
int Sign(int v) { return (v > 0) - (v < 0); }

// The bytes of one field as memcmp sees them.
template <class T>
int Compare_Field(const T& a, const T& b) {
  // The order is consistent but not numeric, and equality is that of bytes: 0.0 and -0.0 count as
  // different.
  return Sign(std::memcmp(&a, &b, sizeof(T)));
}

}  // namespace

// Gives an order for sorting and lookup: a null key comes before any other, and otherwise the
// first differing field decides.
int Compare_Profile_Key(const Profile_Key* a, const Profile_Key* b) {
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  // The fixed part field by field, so that padding plays no part.
  int d = 0;
  if ((d = Compare_Field(a->type, b->type)) || (d = Compare_Field(a->source, b->source)) ||
      (d = Compare_Field(a->has_origin, b->has_origin)) || (d = Compare_Field(a->values, b->values)) ||
      (d = Compare_Field(a->origin_y, b->origin_y)) || (d = Compare_Field(a->origin_z, b->origin_z)) ||
      (d = Compare_Field(a->origin_angle, b->origin_angle)) || (d = Compare_Field(a->name, b->name)) ||
      (d = Compare_Field(a->prefix, b->prefix)) || (d = Compare_Field(a->var_len, b->var_len)))
    return d;
  // The lengths are equal here, having been compared last in the chain, so a's length serves for
  // both.
  if (a->var_len < 1) return 0;
  if (!a->var_data) return b->var_data ? -1 : 0;
  if (!b->var_data) return 1;
  return Sign(std::memcmp(a->var_data, b->var_data, static_cast<std::size_t>(a->var_len)));
}

// dst must come with a valid var_data and var_cap, since its own buffer is kept and reused. The
// variable data is copied into it, so the two keys never share storage.
int Copy_Profile_Key(Profile_Key* dst, const Profile_Key* src) {
  if (!dst || !src) return 0;
  void* data = dst->var_data;
  const std::int32_t cap = dst->var_cap;
  dst->type = src->type;
  dst->source = src->source;
  dst->has_origin = src->has_origin;
  std::memcpy(dst->values, src->values, sizeof dst->values);
  dst->origin_y = src->origin_y;
  dst->origin_z = src->origin_z;
  dst->origin_angle = src->origin_angle;
  std::memcpy(dst->name, src->name, sizeof dst->name);
  dst->prefix = src->prefix;
  dst->var_len = src->var_len;
  dst->var_data = data;
  dst->var_cap = cap;
  if (src->var_len < 1 || !src->var_data) return 1;
  // Grows to exactly the length needed, and only if the present buffer is too small: a capacity of
  // 8 and a length of 20 give a capacity of 20.
  if (dst->var_cap < src->var_len || !dst->var_data) {
    void* grown = MEM_REALLOC(dst->var_data, static_cast<std::size_t>(src->var_len));
    if (!grown) {
      // The old buffer stays with dst and is marked empty. The fixed fields have already been
      // overwritten by then, so a return of 0 does not mean an unchanged key.
      dst->var_len = 0;
      return 0;
    }
    dst->var_data = grown;
    dst->var_cap = src->var_len;
  }
  std::memcpy(dst->var_data, src->var_data, static_cast<std::size_t>(src->var_len));
  return 1;
}

// Releases the variable part only; the key itself belongs to the caller. The cleared pointer and
// lengths make a second call do nothing.
void Free_Profile_Key(Profile_Key* key) {
  if (!key) return;
  if (key->var_data) MEM_FREE(key->var_data);
  key->var_data = nullptr;
  key->var_len = key->var_cap = 0;
}

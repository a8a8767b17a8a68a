// Warping of the lines within their parts, and the values along a line:
// shear flows, warping, normal-stress factors and the line sections of the
// plastic analysis.

#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "thickwall/dwqb_internal.hpp"
#include "thickwall/dwqb_results.hpp"

namespace {

// Brings the warping of a part's lines to one common level, evaluates shear flows and warping at a
// position u along a line, and gives normal-stress factors at a point. The position u runs from -1
// at node a to +1 at node e. The evaluators combine the stored line results with the two section
// blocks kept here; while a block is not set, the terms that need it stay zero or are left out.
// The same values feed the line section records, whose arcs may be split into pieces that are
// summed and freed recursively.
double g_extended[kSectionBlock];
bool g_extended_set = false;
double g_shear_centre[9];
bool g_shear_centre_set = false;

DWQB_Line_Result* Result_Of(const DWQB_Line* l) { return l ? l->result : nullptr; }

double Thickness_At(const DWQB_Line* l, double u) { return ((1 - u) * l->t_a + (1 + u) * l->t_e) / 2; }

// ∫ ds / t from -1 to u.
double Flexibility_To(const DWQB_Line* l, double u) {
  static constexpr double g[5] = {0.09382015406133615, 0.461530689894317, 1, 1.538469310105683, 1.9061798459386639};
  static constexpr double w[5] = {0.1184634425280945, 0.239314335249683, 0.2844444444444445, 0.239314335249683,
                                  0.1184634425280945};
  const DWQB_Geometry& geo = l->geometry;
  // Five-point Gauss rule: g holds the abscissae shifted to 0..2 and the weights w add up to one,
  // so h * g[k] - 1 stays between -1 and u. For u = 0, h is 0.5 and the middle point lies at -0.5.
  const double h = (u + 1) / 2;
  double j = 0.0;
  for (int k = 0; k < 5; ++k) {
    const double uk = h * g[k] - 1;
    const double half = geo.half_t + uk * geo.half_dt;
    // Points of zero thickness are left out, which keeps the sum finite.
    if (2 * half == 0.0) continue;
    j += w[k] * geo.length * h * 0.5 / half;
  }
  return j;
}

// Shifts both ends by the same amount, so the warping difference along the line is kept. With w_a
// = 2, w_e = 5 and a value of 10 for end a, the ends become 10 and 13. The other end goes first
// because it needs the old value.
void Move_Line(DWQB_Line_Result* r, bool to_a, double value) {
  if (to_a) {
    r->w_e += value - r->w_a;
    r->w_a = value;
  } else {
    r->w_a += value - r->w_e;
    r->w_e = value;
  }
}

// Zero is a possible warping value, so a flag bit and not the number tells whether part_omega is
// set.
void Know(DWQB_Node* n, double w) {
  n->flags |= 0x2000u;
  n->part_omega = w;
}
bool Known(const DWQB_Node* n) { return n && (n->flags & 0x2000u); }

}  // namespace

// Section blocks ----------------------------------------------------------------

const double* DWQB_Section_Extended() { return g_extended_set ? g_extended : nullptr; }
const double* DWQB_Section_Shear_Centre() { return g_shear_centre_set ? g_shear_centre : nullptr; }
void Set_DWQB_Section_Extended(const double* v) {
  // Null withdraws the block: the getter then returns null, although the old numbers stay in the
  // buffer.
  g_extended_set = v != nullptr;
  if (v) std::memcpy(g_extended, v, sizeof g_extended);
}
void Set_DWQB_Section_Shear_Centre(const double* v) {
  g_shear_centre_set = v != nullptr;
  if (v) std::memcpy(g_shear_centre, v, sizeof g_shear_centre);
}

// Warping -----------------------------------------------------------------------

void _Calc_Part_Warping(DWQB_Result_Group* part) {
  if (!part || part->n_shear < 1 || !part->shear) return;
  // The marks sit on the nodes of the whole model, so those left by another part have to go before
  // this one is seeded.
  for (DWQB_Node* n = DWQB_State().first_node; n; n = n->next) {
    n->flags &= ~0x2000u;
    n->part_omega = 0.0;
  }
  const std::int32_t n = part->n_shear;
  DWQB_Shear_Entry* e = part->shear;
  for (std::int32_t i = 0; i < n; ++i) e[i].flags &= ~kShearDone;

  bool seeded = false;
  // The first usable entry keeps its own level and sets the level of the part. An entry with an
  // open start can seed just its joined end: node e, or node a when it runs backward.
  for (std::int32_t i = 0; i < n && !seeded; ++i) {
    DWQB_Line* l = e[i].line;
    DWQB_Line_Result* r = Result_Of(l);
    if (!l || !r || (!l->node_a && !l->node_e)) continue;
    if (!(e[i].flags & kShearOpenStart)) {
      if (l->node_a)
        Know(l->node_a, r->w_a);
      else
        Know(l->node_e, r->w_e);
      seeded = true;
    } else if (!(e[i].flags & kShearBackward)) {
      if (l->node_e) Know(l->node_e, r->w_e), seeded = true;
    } else if (l->node_a) {
      Know(l->node_a, r->w_a);
      seeded = true;
    }
  }
  if (!seeded) return;

  std::int32_t done = 0;
  for (bool progress = true; progress;) {
    progress = false;
    for (std::int32_t i = 0; i < n; ++i) {
      if (e[i].flags & kShearDone) continue;
      DWQB_Line* l = e[i].line;
      DWQB_Line_Result* r = Result_Of(l);
      if (!l || !r || !l->node_a || !l->node_e) continue;
      const bool ka = Known(l->node_a), ke = Known(l->node_e);
      bool mark = false;
      if (!(e[i].flags & kShearOpenStart)) {
        // One known end moves the line and makes the other end known, so levels spread from the
        // seed over repeated passes. A line whose two ends are both known already is left as it
        // is.
        if (ka && !ke) {
          Move_Line(r, true, l->node_a->part_omega);
          Know(l->node_e, r->w_e);
          mark = true;
        } else if (ke && !ka) {
          Move_Line(r, false, l->node_e->part_omega);
          Know(l->node_a, r->w_a);
          mark = true;
        }
      } else if (!(e[i].flags & kShearBackward) && ke) {
        // A line with an open start takes its level from the joined end and does not mark the node
        // at its open end.
        Move_Line(r, false, l->node_e->part_omega);
        mark = true;
      } else if ((e[i].flags & kShearBackward) && ka) {
        Move_Line(r, true, l->node_a->part_omega);
        mark = true;
      }
      if (mark) {
        e[i].flags |= kShearDone;
        ++done;
        progress = true;
      }
    }
  }
  // Lines that were never reached are just reported here; the caller gets no status.
  if (done != n) Trace_Printf("_Calc_Part_Warping: mlines(=%d) != nlines(=%d)\n", done, n);
}

double Get_Line_Warping(const DWQB_Line* l, double u) {
  const DWQB_Line_Result* r = Result_Of(l);
  if (!l) return 0.0;
  const DWQB_Geometry& g = l->geometry;
  double w;
  if (g.pieces < 1) {
    // Cross product of the end points, scaled to be zero at u = -1 and full at u = +1: from (1, 0)
    // to (1, 2) it ends at 2.
    w = (g.y_a * g.z_e - g.y_e * g.z_a) * (u + 1) / 2;
  } else {
    double yp, zp;
    Get_Centreline_Point(&g, &yp, &zp, u);
    // The same integral of y dz - z dy along an arc: a chord part about the centre plus radius
    // squared times the angle covered. The angle falls as u grows, hence the minus sign.
    w = (g.y_a - yp) * g.z_c + g.y_c * (zp - g.z_a) - g.radius * g.radius * (u + 1) * g.half_angle;
  }
  if (!r) return w;
  w += r->w_a;
  // The flexibility integral is zero at u = -1, so the result there is exactly w_a.
  if (r->psi != 0.0) w -= r->psi * Flexibility_To(l, u);
  return w;
}

int Shift_Line_Warping(DWQB_Shear_Entry* entry, void* values) {
  const auto* v = static_cast<const double*>(values);
  DWQB_Line_Result* r = entry ? Result_Of(entry->line) : nullptr;
  if (!r || !v) return 1;
  const double c = v[1];
  double* s = r->values;
  r->w_a -= c;
  r->w_e -= c;
  r->y_m = v[2];
  r->z_m = v[3];
  // Expands the square of (warping - c) and so must run before s[28] changes. With s[18] = 10,
  // s[28] = 30, s[31] = 100 and c = 2, s[31] becomes 20 and s[28] then 10.
  s[31] += (s[18] * c - 2 * s[28]) * c;
  s[28] -= s[18] * c;
  s[29] -= c * s[19];
  s[30] -= c * s[20];
  s[32] -= c * s[21];
  s[33] -= c * s[22];
  s[34] -= c * s[23];
  return 1;
}

int Scale_Line_Torsion_Flow(DWQB_Shear_Entry* entry, void* factor) {
  DWQB_Line_Result* r = entry ? Result_Of(entry->line) : nullptr;
  if (r && factor) r->q_t *= *static_cast<const double*>(factor);
  return 1;
}

// Values along a line -------------------------------------------------------------

double Six_Value_At(const double* q, double u) {
  // q[0] and q[1] are the end values; q[2] to q[5] are deviations from the chord at u = -0.6,
  // -0.2, 0.2 and 0.6. At u = -0.2 the q[3] term has factor 0.32 * 8.138 * 0.4 * 0.96 = 1 and the
  // others vanish, giving chord + q[3].
  const double chord = ((1 - u) * q[0] + (1 + u) * q[1]) / 2;
  const double inner = (0.36 - u * u) * 8.138020833333336 * (q[3] * (0.2 - u) + q[4] * (0.2 + u)) +
                       (0.04 - u * u) * -4.069010416666667 * (q[2] * (0.6 - u) + q[5] * (0.6 + u));
  return chord + (1 - u * u) * inner;
}

int Get_Line_Shear_Flows(const DWQB_Line* l, int mode, double* out, double u, double angle, int stress) {
  const DWQB_Line_Result* r = Result_Of(l);
  if (!out) return 1;
  for (int k = 0; k < 5; ++k) out[k] = 0.0;
  if (!r) return 1;
  const double t = Thickness_At(l, u);
  out[0] = Six_Value_At(r->q1, u);
  out[1] = Six_Value_At(r->q2, u);
  out[2] = r->q_t;
  out[4] = t != 0.0 ? 1.0 / t : 0.0;
  const double* ext = DWQB_Section_Extended();
  if (mode == 1 && ext) angle += ext[11];
  if (angle != 0.0) {
    // Both flows are copied first because out[0] is overwritten before out[1] is formed. A quarter
    // turn gives out[0] = q2 and out[1] = -q1.
    const double c = std::cos(angle), s = std::sin(angle), q1 = out[0], q2 = out[1];
    out[0] = c * q1 + s * q2;
    out[1] = -s * q1 + c * q2;
  }
  // Dividing by the thickness turns flows into stresses; out[3] is set afterwards in the matching
  // form. At zero thickness out[4] is 0, so the stresses come out as 0.
  if (stress)
    for (int k = 0; k < 3; ++k) out[k] *= out[4];
  const DWQB_Result_Group* section = Get_DWQB_Section_Group();
  if (section) {
    const double J = section->values[45] + section->values[46];
    if (J > 0.0) {
      if (stress)
        out[3] = t / J;
      else if (l->length != 0.0)
        out[3] = r->values[45] / (J * l->length);
    }
  }
  return 1;
}

int Get_Line_Warping_Values(const DWQB_Line* l, int mode, double* out, double u, double y0, double z0,
                            int normalise) {
  const DWQB_Line_Result* r = Result_Of(l);
  if (!out) return 1;
  for (int k = 0; k < 5; ++k) out[k] = 0.0;
  if (!r) return 1;
  const double t = Thickness_At(l, u);
  out[3] = Six_Value_At(r->qw, u);
  out[4] = t != 0.0 ? 1.0 / t : 0.0;
  const double W = Get_Line_Warping(l, u);
  double y, z;
  Get_Centreline_Point(&l->geometry, &y, &z, u);
  const double* ext = DWQB_Section_Extended();
  const double* sc = DWQB_Section_Shear_Centre();
  if (!normalise) {
    // The pole is (y0, z0), counted from the origin, from the centroid in mode 1 or from the shear
    // centre in mode 2.
    double py = y0, pz = z0;
    if (mode == 1 && ext) py += ext[1], pz += ext[2];
    if (mode == 2 && sc) py += sc[0], pz += sc[1];
    out[1] = py;
    out[2] = pz;
    // Moves the warping to the new pole; the added terms vanish at the point (y_m, z_m) of the
    // line result.
    out[0] = W + (r->z_m - z) * py + (y - r->y_m) * pz;
  } else {
    // Here the pole is the shear centre whatever mode, y0 and z0 say; without a positive sc[4],
    // out[0] to out[2] stay zero.
    if (sc && sc[4] > 0.0) {
      out[1] = sc[0];
      out[2] = sc[1];
      out[0] = (W + sc[0] * (r->z_m - z) + sc[1] * (y - r->y_m)) / sc[4];
    }
    out[3] *= out[4];
  }
  return 1;
}

int Get_Normal_Stress_Factors(double* out, double y, double z) {
  if (!out) return 0;
  out[0] = out[1] = out[2] = 0.0;
  const double* e = DWQB_Section_Extended();
  if (!e) return 1;
  const double yp = y - e[1], zp = z - e[2], a = e[11];
  double eta = yp, zeta = zp;
  if (a != 0.0) {
    // Turns the offset from the centroid into the axes rotated by a, to which e[12] and e[13]
    // belong.
    eta = yp * std::cos(a) + zp * std::sin(a);
    zeta = zp * std::cos(a) - yp * std::sin(a);
  }
  out[0] = e[0] != 0.0 ? 1.0 / e[0] : 0.0;
  out[1] = e[12] != 0.0 ? zeta / e[12] : 0.0;
  out[2] = e[13] != 0.0 ? -eta / e[13] : 0.0;
  return 1;
}

// Line sections -----------------------------------------------------------------

int Fill_Line_Section_Record(const DWQB_Line* l, DWQB_Line_Section* rec) {
  if (!l || !rec) return 0;
  const DWQB_Line_Result* r = Result_Of(l);
  const DWQB_Geometry& g = l->geometry;
  rec->line_id = l->id;
  rec->kind = l->kind;
  rec->angle = g.angle;
  rec->length = g.length;
  // A line without results still counts as success, with just its id, kind and geometry set. The
  // other fields are not touched, so callers clear the record beforehand.
  if (!r) return 1;
  double ext[kSectionBlock];
  Calc_Values_From_Sums_Ext(r->values, ext);
  rec->y_s = ext[1];
  rec->z_s = ext[2];
  rec->area = r->values[0];
  rec->t_mean = rec->length > 0.0 ? rec->area / rec->length : 0.0;
  rec->f_vy_y = r->forces[0];
  rec->f_vz_y = r->forces[1];
  rec->f_vy_z = r->forces[2];
  rec->f_vz_z = r->forces[3];
  rec->f_w_y = r->forces[4];
  rec->f_w_z = r->forces[5];
  rec->f_t_y = g.cos_a * rec->length * r->q_t;
  rec->f_t_z = g.sin_a * rec->length * r->q_t;
  if (rec->area > 0.0) {
    double c = 2 * g.half_t;
    // Takes the shorter side of the equivalent rectangle. Area 20 and thickness 2 keep c = 2, so k
    // = (40 - 4) * 2 = 72; area 4 and thickness 4 switch to c = 1 and k = 7.
    if (c > 0.0 && rec->area / c <= c) c = rec->area / c;
    const double k = (2 * rec->area - c * c) * c;
    rec->inv_area_y = rec->inv_area_z = 1.0 / rec->area;
    if (k / 4 > 0.0) rec->k_shear = 4.0 / k;
  }
  const DWQB_Result_Group* section = Get_DWQB_Section_Group();
  const double* sc = DWQB_Section_Shear_Centre();
  if (section) {
    const double J = section->values[45] + section->values[46];
    if (J > 0.0) rec->t_share = r->values[45] / J;
    const double AR = r->values[18];
    if (AR > 0.0) {
      const double AS = section->values[18];
      const double yR = r->values[19] / AR, zR = r->values[20] / AR;
      const double yS = AS != 0.0 ? section->values[19] / AS : 0.0, zS = AS != 0.0 ? section->values[20] / AS : 0.0;
      const double ym = sc ? sc[0] : 0.0, zm = sc ? sc[1] : 0.0;
      // Mean warping of the line, carried over to the shear centre with the offset between the
      // line and section centroids.
      rec->warp = (yR - yS) * zm + (zS - zR) * ym + r->values[28] / AR;
    }
  }
  if (g.pieces > 1) {
    // The number of pieces grows with the opening angle: a half angle of 1.0 gives 5.59 and thus 5
    // pieces. Flat arcs that come out at 0 or 1 stay a single record.
    const int n = static_cast<int>(std::fabs(g.half_angle) * 5.092958178940651 + 0.5);
    if (n > 1) {
      auto* block = static_cast<DWQB_Line_Section_Array*>(
          MEM_MALLOC(sizeof(DWQB_Line_Section_Array) + n * sizeof(DWQB_Line_Section)));
      // Without memory for the pieces the whole-line record remains valid, so this is not reported
      // as a failure.
      if (!block) return 1;
      std::memset(block, 0, sizeof *block + n * sizeof(DWQB_Line_Section));
      block->items = reinterpret_cast<DWQB_Line_Section*>(block + 1);
      block->count = block->capacity = n;
      for (int k = 0; k < n; ++k) {
        DWQB_Line_Section& p = block->items[k];
        // Start, end and middle of piece k: for n = 4 and k = 1 these are -0.5, 0 and -0.25.
        const double u0 = -1 + 2.0 * k / n, u1 = u0 + 2.0 / n, m = u0 + 1.0 / n;
        p.line_id = rec->line_id;
        p.kind = rec->kind;
        p.angle = g.angle - g.half_angle * m;
        double w[5];
        Get_Line_Warping_Values(l, 2, w, m, 0, 0, 0);
        p.warp = w[0];
        double a0, y0, z0, a1, y1, z1;
        // Both integrals start at the same end of the line, so their difference belongs to the
        // piece alone and its quotient is the piece's centroid.
        Calc_Line_Partial_Integrals(l, u0, &a0, &y0, &z0, nullptr, nullptr, nullptr);
        Calc_Line_Partial_Integrals(l, u1, &a1, &y1, &z1, nullptr, nullptr, nullptr);
        if (a1 - a0 > 0.0) {
          p.y_s = (y1 - y0) / (a1 - a0);
          p.z_s = (z1 - z0) / (a1 - a0);
        }
        p.area = rec->area / n;
        p.length = rec->length / n;
        p.f_vy_y = rec->f_vy_y / n;
        p.f_vz_y = rec->f_vz_y / n;
        p.f_vy_z = rec->f_vy_z / n;
        p.f_vz_z = rec->f_vz_z / n;
        p.f_w_y = rec->f_w_y / n;
        p.f_w_z = rec->f_w_z / n;
        p.t_mean = rec->t_mean;
        // Not a share of the parent value, because the torsion flow follows the tangent and each
        // piece has its own direction.
        p.f_t_y = std::cos(p.angle) * p.length * r->q_t;
        p.f_t_z = std::sin(p.angle) * p.length * r->q_t;
        // An nth of the area means n times its inverse.
        p.inv_area_y = rec->inv_area_y * n;
        p.inv_area_z = rec->inv_area_z * n;
        p.k_shear = rec->k_shear * n;
      }
      // The record now owns the block, and Free_Line_Section_Pieces must release it before the
      // record is cleared or dropped.
      rec->pieces = block;
    }
  }
  return 1;
}

void Free_Line_Section_Pieces(DWQB_Line_Section* rec) {
  if (!rec || !rec->pieces) return;
  for (std::int32_t k = 0; k < rec->pieces->count; ++k) Free_Line_Section_Pieces(&rec->pieces->items[k]);
  MEM_FREE(rec->pieces);
  // Clearing the pointer makes a second call on the same record do nothing.
  rec->pieces = nullptr;
}

void Sum_Line_Section(DWQB_Line_Section_Array* h, double* w, const DWQB_Line_Section* r, double y_ref, double z_ref) {
  if (!h || !r) return;
  // Pieces stand in for their parent; adding both would count the line twice.
  if (r->pieces) {
    for (std::int32_t k = 0; k < r->pieces->count; ++k) Sum_Line_Section(h, w, &r->pieces->items[k], y_ref, z_ref);
    return;
  }
  const double dy = r->y_s - y_ref, dz = r->z_s - z_ref;
  double* s = h->sums;
  s[0] += r->f_vy_y;
  s[1] += r->f_vz_y;
  s[2] += r->f_w_y;
  s[3] += r->f_t_y;
  s[4] += r->f_vy_z;
  s[5] += r->f_vz_z;
  s[6] += r->f_w_z;
  s[7] += r->f_t_z;
  // Moments about the reference point, z force times dy minus y force times dz: forces 0.1 in y
  // and 0.5 in z at dy = 3, dz = 1 give 1.4.
  s[8] += r->f_vy_z * dy - r->f_vy_y * dz;
  s[9] += r->f_vz_z * dy - r->f_vz_y * dz;
  s[10] += r->f_w_z * dy - r->f_w_y * dz;
  s[15] += dy * r->f_t_z - dz * r->f_t_y + r->t_share;
  if (w) *w += r->area;
}

int Compare_Line_Section_Ids(const void* a, const void* b) {
  return static_cast<const DWQB_Line_Section*>(a)->line_id - static_cast<const DWQB_Line_Section*>(b)->line_id;
}

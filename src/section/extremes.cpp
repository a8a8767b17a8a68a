// Strain extremes, utilisation, the fixed strain domains and the planes
// through given edge strains.

#include <algorithm>
#include <cmath>

#include "section/section_internal.hpp"

namespace {

// A group without a law is neither concrete nor steel, so it drops out of the extremes and the
// utilisation before anything reads its law.
bool Is_Concrete(const Section_Group* g) { return g && g->law && Law_Typ(g->law) == 1; }
bool Is_Steel(const Section_Group* g) { return g && g->law && Law_Typ(g->law) == 2; }

// Turns the model into the plane's direction; returns the saved angle.
double Turn_(Section_Model* model, double a) {
  // The plane's angle is added to the model's own, so it counts relative to the model's current
  // direction. Preparation runs even for an angle of 0, and the caller has to put the returned
  // angle back.
  double saved = model->angle;
  if (a != 0.0) model->angle = saved + a;
  Prepare_Section_Model(model, 0);
  return saved;
}

// Effective plane of a group for the extremes: the law pre-strain counts only
// with state bit 0x4000, the initial strain under the engine's rule.  When
// the plane turns the frame, the model is turned and prepared; *delta then
// tells the caller to turn it back.
void Effective_(Section_Model* model, const Section_Group* group, const Strain_Plane& P, double* e0,
                double* k, double* delta) {
  const Stress_Strain_Law* law = group->law;
  const double a1 = model->angle;
  const bool init = Initial_Strain_Active(&group->initial);
  const bool pre = (model->state & MODEL_PRESTRAIN_LIMITS) &&
                   (law->prestrain.v[PLANE_EPS0] != 0.0 || law->prestrain.v[PLANE_KAPPA] != 0.0);
  // The base plane has angle 0 because the model already points along P. The angle of the sum
  // further down is therefore the extra turn relative to that frame.
  const Strain_Plane base{{0.0, P.v[PLANE_EPS0], P.v[PLANE_KAPPA], 0.0}};
  *delta = 0.0;
  if (!pre && !init) {
    *e0 = base.v[PLANE_EPS0];
    *k = base.v[PLANE_KAPPA];
    return;
  }
  Strain_Plane pp = Prestrain_In_Plane_Direction(law, P.v[PLANE_ANGLE]), ini{{0, 0, 0, 0}}, q, w;
  const double pf = Section_Engine.prestrain_factor;
  pp.v[PLANE_EPS0] *= pf;
  pp.v[PLANE_KAPPA] *= pf;
  if (init) {
    // The initial strain is a linear field: its value is taken at the model's reference point y0,
    // z0, and its two gradients are rotated by the model angle into the turned frame. Only then
    // can it be added to the plane.
    const Group_Initial_Strain& g = group->initial;
    const double c = std::cos(a1), s = std::sin(a1);
    const double field[3] = {g.a0 + g.ay * model->y0 + g.az * model->z0, g.ay * c + g.az * s,
                             g.az * c - g.ay * s};
    Scaled_Plane_To_Polar(field, P.v[PLANE_T], &ini);
  }
  Add_Strain_Planes(pre ? &pp : nullptr, init ? &ini : nullptr, &q);
  Add_Strain_Planes(&base, &q, &w);
  double d = w.v[PLANE_ANGLE];
  // Without curvature the direction of the sum means nothing, and a turn within 1e-10 is not worth
  // preparing the model for. A zero delta also makes Untwist do nothing.
  if (w.v[PLANE_KAPPA] == 0.0 || std::fabs(d) <= 1e-10) d = 0.0;
  if (d != 0.0) {
    model->angle = a1 + d;
    Prepare_Section_Model(model, 0);
  }
  *e0 = w.v[PLANE_EPS0];
  *k = w.v[PLANE_KAPPA];
  *delta = d;
}

// Takes back the extra turn from Effective_ and prepares the model again, so that the next group
// starts from the plane's own direction.
void Untwist(Section_Model* model, double delta) {
  if (delta == 0.0) return;
  model->angle -= delta;
  Prepare_Section_Model(model, 0);
}

// The two sorted strains of a group under the effective plane; false when the
// group has no extent.
bool Group_Strains(Section_Model* model, const Section_Group* group, const Strain_Plane& P, double* lo,
                    double* u_lo, double* hi, double* u_hi) {
  double e0, k, delta;
  Effective_(model, group, P, &e0, &k, &delta);
  double u1, u2;
  // The extent has to be read before Untwist, while the u coordinates still belong to the
  // effective plane's direction.
  bool ok = Section_Element_Extent(group, &u1, &u2) != 0;
  Untwist(model, delta);
  if (!ok) return false;
  // Strain is linear in u, so the two ends of the extent carry the extremes. Negative curvature
  // swaps them: with e0 = 1, k = -0.01 and u from -100 to 100 the strains are 2 and 0, so the low
  // one lies at u = 100.
  double s1 = e0 + k * u1, s2 = e0 + k * u2;
  if (s1 <= s2) {
    *lo = s1;
    *u_lo = u1;
    *hi = s2;
    *u_hi = u2;
  } else {
    *lo = s2;
    *u_lo = u2;
    *hi = s1;
    *u_hi = u1;
  }
  return true;
}

// Layout of v: 0 the angle, 1 and 2 lowest and highest concrete strain, 3 and 4 the same for
// steel, 5 to 8 the u positions of these four. A low value above its high value marks a material
// not met yet.
void Init_Extremes(Strain_Extremes* x, double angle) {
  x->v[0] = angle;
  x->v[1] = x->v[3] = SECTION_FLOAT_MAX;
  x->v[2] = x->v[4] = -SECTION_FLOAT_MAX;
  for (int i = 5; i < 9; ++i) x->v[i] = 0.0;
}

// A material with no extent takes over the strains and positions of the other one, so callers can
// read either pair. With neither present the strains become 0 instead of the huge start values.
void Complete_Extremes(Strain_Extremes* x) {
  const bool c_empty = x->v[1] > x->v[2], s_empty = x->v[3] > x->v[4];
  if (c_empty && !s_empty) {
    x->v[1] = x->v[3];
    x->v[2] = x->v[4];
    x->v[5] = x->v[7];
    x->v[6] = x->v[8];
  } else if (s_empty && !c_empty) {
    x->v[3] = x->v[1];
    x->v[4] = x->v[2];
    x->v[7] = x->v[5];
    x->v[8] = x->v[6];
  } else if (c_empty && s_empty) {
    for (int i = 1; i <= 4; ++i) x->v[i] = 0.0;
  }
}

// Keeps the most negative ratio in res[0] and the largest positive one in res[1]; a ratio of 0
// changes neither.
void Enter_Ratio(double r, double res[3]) {
  if (r > 0.0 && r > res[1]) res[1] = r;
  if (r < 0.0 && r < res[0]) res[0] = r;
}

}  // namespace

// Range of a group along the current direction, read from the prepared u coordinates, so the model
// has to be turned and prepared first. On 0 the outputs are left untouched.
int Section_Element_Extent(const Section_Group* group, double* min, double* max) {
  if (!group || !min || !max) return 0;
  double lo = SECTION_FLOAT_MAX, hi = -SECTION_FLOAT_MAX;
  auto take = [&](const Section_Node* n) {
    if (!n) return;
    lo = std::min(lo, n->u);
    hi = std::max(hi, n->u);
  };
  switch (group->kind) {
    case GROUP_POINTS:
      for (int i = 0; i < Count_Group_Points(group); ++i) {
        const Group_Item* it = Get_Group_Point(group, i);
        if (it) take(it->node);
      }
      break;
    case GROUP_AREA:
      for (int i = 0; i < Count_Area_Edges(group); ++i) {
        const Section_Edge* e = Get_Area_Edge(group, i);
        if (e) {
          take(e->anf);
          take(e->end);
        }
      }
      break;
    case GROUP_LINES:
      for (int i = 0; i < Count_Group_Lines(group); ++i) {
        const Group_Item* it = Get_Group_Line(group, i);
        if (it && it->edge) {
          take(it->edge->anf);
          take(it->edge->end);
        }
      }
      break;
    case GROUP_CIRCLE:
      // A circle reaches its radius to either side of the centre in every direction, so no edge
      // nodes are needed.
      if (group->centre) {
        lo = group->centre->u - group->radius;
        hi = group->centre->u + group->radius;
      }
      break;
    default:
      return 0;
  }
  // Still the start values: the group has no usable node, edge or centre.
  if (lo > hi) return 0;
  *min = lo;
  *max = hi;
  return 1;
}

// Widens the extremes in x by one group and never resets them, so x must be initialised and the
// model turned beforehand. Groups of another law type or without extent are passed over, still
// with return 1.
int Group_Strain_Extremes(Section_Model* model, const Strain_Plane* plane, Section_Group* group,
                          Strain_Extremes* x) {
  if (!model || !plane || !group || !x) return 1;
  const bool concrete = Is_Concrete(group), steel = Is_Steel(group);
  if (!concrete && !steel) return 1;
  double lo, ulo, hi, uhi;
  if (!Group_Strains(model, group, *plane, &lo, &ulo, &hi, &uhi)) return 1;
  const int i_lo = concrete ? 1 : 3, i_hi = concrete ? 2 : 4, i_ulo = concrete ? 5 : 7, i_uhi = concrete ? 6 : 8;
  // Strict comparisons keep the position of the first group when several reach the same strain.
  if (lo < x->v[i_lo]) {
    x->v[i_lo] = lo;
    x->v[i_ulo] = ulo;
  }
  if (hi > x->v[i_hi]) {
    x->v[i_hi] = hi;
    x->v[i_uhi] = uhi;
  }
  return 1;
}

// Turns the model once, gathers all groups and then fills in a missing material. The resulting
// strains include whatever pre-strain and initial strain Effective_ adds per group.
int Calc_Strain_Extremes(Section_Model* model, const Strain_Plane* plane, Strain_Extremes* out) {
  if (!model || !plane || !out) return 0;
  Init_Extremes(out, plane->v[PLANE_ANGLE]);
  double saved = Turn_(model, plane->v[PLANE_ANGLE]);
  const int n = Count_Section_Groups(model);
  for (int i = 0; i < n; ++i) Group_Strain_Extremes(model, plane, Get_Section_Group(model, i), out);
  Complete_Extremes(out);
  model->angle = saved;
  return 1;
}

int Calc_Plane_Utilisation(Section_Model* model, const Strain_Plane* plane, double out[3]) {
  if (!model || !plane || !out) return 0;
  Strain_Extremes X;
  Calc_Strain_Extremes(model, plane, &X);
  double res[3] = {0.0, 0.0, 0.0};
  const double ecu = model->strain_limits[LIMIT_CONCRETE_CU], ec2 = model->strain_limits[LIMIT_CONCRETE_C2];
  const double esm = model->strain_limits[LIMIT_STEEL_MIN], esp = model->strain_limits[LIMIT_STEEL_MAX];
  // Calc_Strain_Extremes has put the angle back, so the model is turned again before the group
  // strains are read.
  double saved = Turn_(model, plane->v[PLANE_ANGLE]);
  const int n = Count_Section_Groups(model);
  for (int i = 0; i < n; ++i) {
    const Section_Group* g = Get_Section_Group(model, i);
    const bool concrete = Is_Concrete(g), steel = Is_Steel(g);
    if (!concrete && !steel) continue;
    double lo, ulo, hi, uhi;
    if (Group_Strains(model, g, *plane, &lo, &ulo, &hi, &uhi)) {
      if (concrete) {
        // This branch needs the highest concrete strain of the whole section, not just of this
        // group, which is why the extremes were gathered beforehand.
        if (ec2 < 0.0 && hi <= 0.0 && X.v[2] <= 0.0) {
          // the whole concrete of the section is in compression
          const double a = X.v[2] * (ecu - ec2) / ec2;
          double lam;
          if (a >= 0.0) {
            lam = lo / ecu;
          } else {
            // lam is a root of a*lam^2 - ecu*lam + lo = 0, held between lo/ecu and lo/ec2. With
            // ecu = -3.5, ec2 = -2, a highest strain of -1 and lo = -2: a = -0.75, D = 6.25 and
            // lam = (-3.5 + 2.5) / -1.5 = 0.667. Under a uniform -2, a is -1.5 and lam is exactly
            // 1.
            const double D = ecu * ecu - 4.0 * a * lo;
            if (D < 0.0) {
              lam = lo / ec2;
            } else {
              lam = (ecu + std::sqrt(D)) / (2.0 * a);
              if (ec2 * lam < lo)
                lam = lo / ec2;
              else if (lo < lam * ecu)
                lam = lo / ecu;
            }
          }
          if (lam > res[1]) res[1] = lam;
        } else {
          if (ec2 > 0.0) {
            Enter_Ratio(lo / ec2, res);
            Enter_Ratio(hi / ec2, res);
          }
          if (ecu < 0.0) {
            Enter_Ratio(lo / ecu, res);
            Enter_Ratio(hi / ecu, res);
          }
        }
      } else {
        if (esp > 0.0) {
          Enter_Ratio(lo / esp, res);
          Enter_Ratio(hi / esp, res);
        }
        if (esm < 0.0) {
          Enter_Ratio(lo / esm, res);
          Enter_Ratio(hi / esm, res);
        }
      }
    }
    res[2] = res[1];
  }
  model->angle = saved;
  out[0] = res[0];
  out[1] = res[1];
  out[2] = res[2];
  return 1;
}

// Maps a direction and a domain number p from 0 to 33 to a limit plane: p selects the strains at
// the compressed and the stretched edge, and the plane is laid through both. Values of p outside
// the range are clamped.
int Calc_Domain_Plane(Section_Model* model, const double point[2], Strain_Plane* out) {
  if (!model || !point || !out) return 0;
  const double a = point[0];
  const double p = std::clamp(point[1], 0.0, 33.0);
  // The fixed domains place their limits on the total strain; with the
  // laws' pre-strains in the limits only the hull knows where they lie.
  if (model->state & (MODEL_HULL_DOMAIN | MODEL_PRESTRAIN_LIMITS)) {
    const double in[2] = {a, p};
    return Hull_Ultimate_Strain_Plane(model, in, out);
  }
  Strain_Extremes X;
  // With eps0 0 and curvature 1 the strain of a point is its u coordinate, apart from any initial
  // strain, so the extremes deliver the edge positions.
  const Strain_Plane unit{{a, 0.0, 1.0, 0.0}};
  if (!Calc_Strain_Extremes(model, &unit, &X)) return 0;
  const double ecu = model->strain_limits[LIMIT_CONCRETE_CU], ec2 = model->strain_limits[LIMIT_CONCRETE_C2];
  const double esp = model->strain_limits[LIMIT_STEEL_MAX];
  const double c_top = X.v[1], c_c = X.v[2], c_s = X.v[4];
  double e_top, e_bot, c_bot;
  // From uniform ec2 at p = 0 to ecu at the top and 0 at the far concrete edge at p = 5. With ec2
  // = -2 and ecu = -3.5, p = 2.5 gives -2.75 and -1.
  if (p <= 5.0) {
    e_top = ec2 + (p / 5.0) * (ecu - ec2);
    e_bot = (1.0 - p / 5.0) * ec2;
    c_bot = c_c;
  } else if (p <= 6.0) {
    // The zero strain moves from the far concrete edge to the outermost steel, so the domains on
    // both sides join without a jump.
    e_top = ecu;
    e_bot = 0.0;
    c_bot = (6.0 - p) * c_c + (p - 5.0) * c_s;
  } else if (p <= 16.0) {
    e_top = ecu;
    // The top stays at ecu while the steel strain grows to its limit: p = 11 gives half of esp.
    e_bot = ((p - 6.0) / 10.0) * esp;
    c_bot = c_s;
  } else {
    // The steel stays at its limit and the top strain runs from ecu to esp, ending in uniform
    // tension at p = 33.
    e_top = ecu + ((p - 16.0) / 17.0) * (esp - ecu);
    e_bot = esp;
    c_bot = c_s;
  }
  out->v[0] = a;
  out->v[3] = 0.0;
  // No depth between the two edges, so no curvature can be found; the zero plane is returned as a
  // success.
  if (c_bot <= c_top) {
    out->v[1] = out->v[2] = 0.0;
    return 1;
  }
  // Line through the two edge points. With -3.5 at u = -250 and 0 at u = 250 the curvature is
  // 0.007 and eps0 is -1.75.
  out->v[2] = (e_bot - e_top) / (c_bot - c_top);
  out->v[1] = (c_bot * e_top - c_top * e_bot) / (c_bot - c_top);
  return 1;
}

int Calc_Domain_Plane_Forces(Section_Model* model, const double point[2], double design_factor, double out[4]) {
  if (!model || !point || !out) return 0;
  Strain_Plane P;
  if (!Calc_Domain_Plane(model, point, &P)) return 0;
  return Integrate_Plane_Forces(model, &P, out, design_factor);
}

int Calc_Domain_Strain_Extremes(Section_Model* model, const double point[2], Strain_Extremes* out) {
  if (!model || !point || !out) return 0;
  Strain_Plane P;
  if (!Calc_Domain_Plane(model, point, &P)) return 0;
  return Calc_Strain_Extremes(model, &P, out);
}

// Central differences of the domain plane over angle and p, then the inverse of that 2 by 2
// matrix: out[1] is the change of p per eps0 and out[2] per curvature. out[0] and out[3] stay 0,
// and a step h that is not positive becomes 1e-4.
int Domain_Plane_Sensitivity(Section_Model* model, const double point[2], double h, double out[4]) {
  if (!model || !point || !out) return 0;
  if (h <= 0.0) h = 1e-4;
  const double dA = 2.0 * SECTION_PI * h, dP = 33.0 * h;
  const double a = point[0], p = point[1];
  Strain_Plane am, ap, pm, pp;
  const double q_am[2] = {a - dA, p}, q_ap[2] = {a + dA, p}, q_pm[2] = {a, p - dP}, q_pp[2] = {a, p + dP};
  if (!Calc_Domain_Plane(model, q_am, &am) || !Calc_Domain_Plane(model, q_ap, &ap) ||
      !Calc_Domain_Plane(model, q_pm, &pm) || !Calc_Domain_Plane(model, q_pp, &pp))
    return 0;
  const double de_da = (ap.v[1] - am.v[1]) / (2.0 * dA), dk_da = (ap.v[2] - am.v[2]) / (2.0 * dA);
  const double de_dp = (pp.v[1] - pm.v[1]) / (2.0 * dP), dk_dp = (pp.v[2] - pm.v[2]) / (2.0 * dP);
  out[0] = out[1] = out[2] = out[3] = 0.0;
  const double G = dk_da * de_dp - de_da * dk_dp;
  if (G != 0.0) {
    out[1] = dk_da / G;
    out[2] = -de_da / G;
  } else {
    // The matrix cannot be inverted, for instance when the plane does not change with the angle;
    // each derivative over p is then inverted on its own where it is not 0.
    if (de_dp != 0.0 && de_da == 0.0) out[1] = 1.0 / de_dp;
    if (dk_da == 0.0 && dk_dp != 0.0) out[2] = 1.0 / dk_dp;
  }
  return 1;
}

int Plane_From_Edge_Strains(Section_Model* model, const double input[3], int flags, Strain_Plane* out) {
  if (!model || !input || !out) return 0;
  const double a = input[0], e1 = input[1], e2 = input[2];
  *out = Strain_Plane{{a, 0.0, 0.0, 0.0}};
  Strain_Extremes Q, C;
  // Two probe planes give the factors of eps0 (q) and of curvature (c) at the chosen edges. The
  // flags move the first edge from concrete to steel and the second from steel to concrete.
  const Strain_Plane one{{a, 1.0, 0.0, 0.0}}, unit{{a, 0.0, 1.0, 0.0}};
  if (!Calc_Strain_Extremes(model, &one, &Q)) return 0;
  const double q1 = (flags & EDGE_STRAIN_FIRST_AT_STEEL) ? Q.v[3] : Q.v[1];
  const double q2 = (flags & EDGE_STRAIN_SECOND_AT_CONCRETE) ? Q.v[2] : Q.v[4];
  if (!Calc_Strain_Extremes(model, &unit, &C)) return 0;
  const double c1 = (flags & EDGE_STRAIN_FIRST_AT_STEEL) ? C.v[3] : C.v[1];
  const double c2 = (flags & EDGE_STRAIN_SECOND_AT_CONCRETE) ? C.v[2] : C.v[4];
  // Solves q1*eps0 + c1*k = e1 and q2*eps0 + c2*k = e2. With both q = 1, c = -200 and 200, and
  // strains -3.5 and 2.5, G is 400, eps0 -0.5 and k 0.015. Edges at the same position give G = 0
  // and a return of 0, with a strainless plane left in out.
  const double G = q1 * c2 - q2 * c1;
  if (G == 0.0) return 0;
  out->v[1] = (c2 * e1 - c1 * e2) / G;
  out->v[2] = (q1 * e2 - q2 * e1) / G;
  return 1;
}

// The zero plane (eps0 = 0 and curvature 0) has no axis; its point is the
// origin.
int Calc_Neutral_Axis(Section_Model* model, const Strain_Plane* plane, double out[3]) {
  if (!model || !plane || !out) return 0;
  const double a = plane->v[PLANE_ANGLE], e0 = plane->v[PLANE_EPS0], k = plane->v[PLANE_KAPPA];
  // The axis runs at right angles to the plane's direction; below -90 degrees a full turn is added
  // as well, so plane angles from -180 degrees up give no negative result.
  out[0] = a < -SECTION_PI / 2.0 ? a + 2.5 * SECTION_PI : a + SECTION_PI / 2.0;
  double d;
  if (e0 == 0.0) {
    d = 0.0;
  } else if (std::fabs(e0) > std::fabs(k) * 1e10) {
    // For a vanishing curvature the axis lies practically at infinity, so its distance is capped
    // at 1e10 and the division by k is avoided.
    d = e0 * k > 0.0 ? -1e10 : 1e10;
  } else {
    d = -e0 / k;
  }
  out[1] = d * std::cos(a);
  out[2] = d * std::sin(a);
  return 1;
}

// Strain of the plane alone at y, z, without any pre-strain or initial strain of a group. The
// model is only checked for null, so it need not be prepared.
int Calc_Point_Strain(Section_Model* model, const Strain_Plane* plane, double y, double z, double* strain) {
  if (!model || !plane || !strain) return 0;
  const double a = plane->v[PLANE_ANGLE];
  *strain = plane->v[PLANE_EPS0] + plane->v[PLANE_KAPPA] * (y * std::cos(a) + z * std::sin(a));
  return 1;
}

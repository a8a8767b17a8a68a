// Section values (area, centroid, principal axes), mean pre-strain, partial
// resultants, point and law evaluation, and frame conversions of planes and
// forces.

#include <cmath>
#include <cstring>

#include "section/section_internal.hpp"

namespace {

// Integrates artificial stress laws over the groups of a section to get its area, centroid, second
// moments and mean pre-strain, and evaluates or converts strain planes and forces. The group sums
// share one visitor, which hands over the forces under a constant unit stress; the callers then
// add the integrals they need. Two of the four working laws are global objects whose plane is
// rewritten before an integration, so calls using them must not overlap. Prepare_Section_Model has
// to follow every change of the model's angle. The force conversions come in pairs that undo each
// other for the same frame and flag.
Stress_Strain_Law Working_Law(const char* name, double e0, double k, int type, double offset, double factor) {
  Stress_Strain_Law law;
  std::memset(static_cast<void*>(&law), 0, sizeof law);
  law.header.descriptor = &Element_Descriptors[ELEMENT_LAW];
  law.name = const_cast<char*>(name);
  law.reference_factor = -1.0;
  // The plane is polar: angle 0, strain e0 at the origin, curvature k along that angle, and no
  // initial-strain multiplier.
  law.working = Strain_Plane{{0.0, e0, k, 0.0}};
  law.segment_count = 1;
  law.segments[0] = Law_Segment{0.0, SECTION_FLOAT_MAX, 0.0, 0.0, offset, factor, 1.0, 1.0, type};
  return law;
}

}  // namespace

// With offset 1 and factor 0 the strain drops out and the stress is 1 throughout, so the normal
// force is the area and the moments are the first moments of area.
Stress_Strain_Law Unit_Area_Law = Working_Law("Unit_Area_Law", 1.0, 0.0, 0, 1.0, 0.0);
// Strain 0 at the origin and curvature 1 make the strain equal to the coordinate along the model's
// current axis, so the moments become second moments of area.
Stress_Strain_Law Unit_Moment_Law = Working_Law("Unit_Moment_Law", 0.0, 1.0, 1, 0.0, 1.0);
// The zero plane is only a start value: Calc_Section_Area_Values writes the group's own strain
// field into it before integrating.
Stress_Strain_Law Initial_Strain_Law = Working_Law("Initial_Strain_Law", 0.0, 0.0, 1, 0.0, 1.0);
Stress_Strain_Law Prestrain_Law = Working_Law("Prestrain_Law", 0.0, 0.0, 1, 0.0, 1.0);

// The law type picks the mask bit. Steel (type 2) is split further by the group's design flag, and
// a group without a law is never selected.
int Group_Selected(const Section_Group* group, int mask) {
  if (!group || !group->law) return 0;
  switch (Law_Typ(group->law)) {
    case 1:
      return (mask & SELECT_CONCRETE) ? 1 : 0;
    case 2:
      return (mask & (group->design.flag ? SELECT_DESIGN_STEEL : SELECT_OTHER_STEEL)) ? 1 : 0;
    default:
      return (mask & SELECT_OTHER_LAWS) ? 1 : 0;
  }
}

namespace {

// Visits the selected groups of nonzero factor with the forces of the unit
// area law: visit(group, factor, forces), false when it failed. 1 when every
// integration succeeded; a group whose area does not integrate is left out.
template <typename Visit>
int For_Each_Selected_Area(Section_Model* model, int mask, Visit visit) {
  int result = 1;
  const int n = Count_Section_Groups(model);
  for (int i = 0; i < n; ++i) {
    const Section_Group* g = Get_Section_Group(model, i);
    if (!Group_Selected(g, mask)) continue;
    const double f = g->design.factor;
    if (f == 0.0) continue;
    Plane_Forces R;
    std::memset(&R, 0, sizeof R);
    if (!Integrate_Element_Forces(&Unit_Area_Law, g, f, INTEGRATE_FORCES, nullptr, &R)) {
      result = 0;
      continue;
    }
    if (!visit(g, f, R)) result = 0;
  }
  return result;
}

}  // namespace

// Fills v in stages: level 1 stops after area and centroid, level 2 adds second moments and
// principal axes, and a higher level adds the initial-strain term v[9]. A level of 0 or less means
// everything. The output is cleared before the model is checked, so a null model still leaves
// zeros.
int Calc_Section_Area_Values(Section_Model* model, int mask, int level, Section_Area_Values* out) {
  if (!out) return 0;
  std::memset(out, 0, sizeof *out);
  if (!model) return 0;
  if (level <= 0) level = 1000;
  double* e = out->v;
  Prepare_Section_Model(model, 0);
  const int result = For_Each_Selected_Area(model, mask, [&](const Section_Group* g, double f,
                                                           Plane_Forces& R) {
    e[0] += R.r[0][0];
    // The moment about the second axis carries a minus sign in this force convention, hence the
    // negation. Up to the division by A below, v[1] and v[2] hold first moments, not coordinates.
    e[1] += -R.r[0][2];
    e[2] += R.r[0][1];
    if (level <= 1) return true;

    std::memset(&R, 0, sizeof R);
    Integrate_Element_Forces(&Unit_Moment_Law, g, f, INTEGRATE_FORCES, nullptr, &R);
    e[4] += -R.r[0][2];
    e[5] += R.r[0][1];
    const double a0 = model->angle;
    // The unit moment law bends about one axis only, so the missing second moment comes from
    // turning the model by 90 degrees and integrating again. The old angle must be restored and
    // prepared afterwards, because the next group is integrated in the same axes.
    model->angle = a0 + SECTION_PI / 2.0;
    Prepare_Section_Model(model, 0);
    std::memset(&R, 0, sizeof R);
    Integrate_Element_Forces(&Unit_Moment_Law, g, f, INTEGRATE_FORCES, nullptr, &R);
    e[3] += -R.r[0][2];
    model->angle = a0;
    Prepare_Section_Model(model, 0);
    if (level <= 2) return true;

    // Same initial-strain rule as the integration; the model's setting flag
    // is not consulted.
    if (!Initial_Strain_Active(&g->initial)) return true;
    const Group_Initial_Strain& gi = g->initial;
    const double c = std::cos(a0), s = std::sin(a0);
    // The strain field is rewritten for the model's axes: its value at the reference point (y0,
    // z0) and its gradient turned by the model's angle.
    double b0 = gi.a0 + gi.ay * model->y0 + gi.az * model->z0;
    double bu = gi.ay * c + gi.az * s, bv = gi.az * c - gi.ay * s;
    const double kap = std::sqrt(bu * bu + bv * bv);
    double ang = kap > 0.0 ? std::atan2(bv, bu) : 0.0;
    if (ang < 0.0) ang += 2.0 * SECTION_PI;
    Initial_Strain_Law.working = Strain_Plane{{0.0, b0, kap, 0.0}};
    const bool turn = !(kap == 0.0 || std::fabs(ang) <= 1e-10);
    // Turns the model so that its first axis runs along the gradient. For bu = 3 and bv = 4, kap
    // is 5, the cosine 0.6 and the sine 0.8, giving nu = 1.8 + 3.2 = 5 and nv = 2.4 - 2.4 = 0. The
    // turn is skipped for a uniform field or one already aligned.
    if (turn) {
      model->angle = a0 + ang;
      Prepare_Section_Model(model, 0);
      const double cd = std::cos(ang), sd = std::sin(ang);
      const double nu = bu * cd + bv * sd, nv = bv * cd - bu * sd;
      bu = nu;
      bv = nv;
    }
    const Group_Initial_Strain field{b0, bu, bv, INITIAL_STRAIN_ACTIVE_FLAG};
    std::memset(&R, 0, sizeof R);
    // Groups of another kind leave R at zero and add nothing to v[9].
    if (g->kind == GROUP_POINTS || g->kind == GROUP_AREA)
      Integrate_Element_Forces(&Initial_Strain_Law, g, f, INTEGRATE_FORCES, &field, &R);
    e[9] += R.r[0][3];
    if (turn) {
      model->angle = a0;
      Prepare_Section_Model(model, 0);
    }
    return true;
  });
  const double A = e[0];
  // With a net area of zero, v[1] and v[2] stay first moments, and the shift to the centroid below
  // drops out because its terms carry the factor A.
  if (A != 0.0) {
    e[1] /= A;
    e[2] /= A;
  }
  if (level > 1) {
    const double us = e[1], vs = e[2];
    const double Ivv = e[3] - A * vs * vs, Iuu = e[4] - A * us * us, Iuv = e[5] - A * us * vs;
    // The tolerance is relative to the size of the section. It also catches the case where all
    // three moments are zero, which gives angle 0.
    if (std::fabs(Iuv) <= 1e-10 * (std::fabs(Iuu) + std::fabs(Ivv))) {
      e[6] = Ivv;
      e[7] = Iuu;
      e[8] = 0.0;
    } else {
      // The raw angle lies between -90 and 90 degrees and is folded into -45 to 45, swapping the
      // two moments so that v[6] stays with the axis nearest to Ivv. For Ivv = 2, Iuu = 4, Iuv = 1
      // it is -67.5 degrees; the last branch gives 22.5 degrees, v[6] = 1.59 and v[7] = 4.41.
      const double phi = 0.5 * std::atan2(-2.0 * Iuv, Ivv - Iuu);
      const double Rr = std::sqrt((Ivv - Iuu) * (Ivv - Iuu) + 4.0 * Iuv * Iuv);
      const double I1 = (Iuu + Ivv + Rr) / 2.0, I2 = (Iuu + Ivv - Rr) / 2.0;
      if (phi >= -SECTION_PI / 4.0 && phi <= SECTION_PI / 4.0) {
        e[6] = I1;
        e[7] = I2;
        e[8] = phi;
      } else if (phi > SECTION_PI / 4.0) {
        e[6] = I2;
        e[7] = I1;
        e[8] = phi - SECTION_PI / 2.0;
      } else {
        e[6] = I2;
        e[7] = I1;
        e[8] = phi + SECTION_PI / 2.0;
      }
    }
  }
  return result;
}

// The mean pre-strain weights with 1/A for every nonzero area; a negative net
// area (holes outweighing the material) is weighted the same way.
int Calc_Mean_Prestrain(Section_Model* model, int mask, double out[4]) {
  if (!out) return 0;
  out[0] = out[1] = out[2] = out[3] = 0.0;
  if (!model) return 0;
  Prepare_Section_Model(model, 0);
  double A = 0.0, sN = 0.0, sMy = 0.0, sMz = 0.0;
  const int result = For_Each_Selected_Area(model, mask, [&](const Section_Group* g, double f,
                                                           Plane_Forces& R) {
    A += R.r[0][0];
    // The shared law takes this group's plane, so it has to be set again for each group before the
    // integration.
    Prestrain_Law.working = g->law->prestrain;
    std::memset(&R, 0, sizeof R);
    const bool ok =
        Integrate_Element_Forces(&Prestrain_Law, g, f, INTEGRATE_FORCES, nullptr, &R) != 0;
    sN += R.r[0][0];
    sMy += R.r[0][1];
    sMz += R.r[0][2];
    return ok;
  });
  const double w = A != 0.0 ? 1.0 / A : 0.0;
  out[1] = w * sN;
  out[2] = w * std::sqrt(sMy * sMy + sMz * sMz);
  double ang = 0.0;
  if (sMy != 0.0 || sMz != 0.0) {
    // The negated second moment and the first one are the two components of the curvature
    // direction. With sMy = -1 and sMz = 0 the angle is -90 degrees, lifted to 270.
    ang = std::atan2(sMy, -sMz);
    if (ang < 0.0) ang += 2.0 * SECTION_PI;
  }
  out[0] = ang;
  out[3] = 0.0;
  return result;
}

// A failed integration of either side makes the call fail.
int Calc_Partial_Resultants(Section_Model* model, const Strain_Plane* plane, double design_factor, double out[6]) {
  if (!model || !plane || !out) return 0;
  int ok = 1;
  for (int side = 0; side < 2; ++side) {
    Build_Model_Law_Segments_Mode(model, side == 0 ? 1 : 2);
    double f[4];
    if (!Integrate_Plane_Forces(model, plane, f, design_factor)) ok = 0;
    double* o = out + 3 * side;
    o[0] = f[0];
    o[1] = f[0] != 0.0 ? -f[2] / f[0] : 0.0;
    o[2] = f[0] != 0.0 ? f[1] / f[0] : 0.0;
  }
  // Puts the segments back to mode 0, after a failure too, so that later calls do not work with
  // those of mode 2.
  Build_Model_Law_Segments_Mode(model, 0);
  return ok;
}

// Adds the law's pre-strain, scaled by the engine's factor, to the strain of the plane and takes
// off t times the group's initial strain field. A null plane counts as zero strain, a group
// without a law gives stress 0, and either output may be null.
int Calc_Point_Strain_Stress(Section_Model* model, const Section_Group* group, const Strain_Plane* plane, double y,
                             double z, double* strain, double* stress) {
  (void)model;
  static const Strain_Plane zero{{0.0, 0.0, 0.0, 0.0}};
  const Strain_Plane& P = plane ? *plane : zero;
  const double a = P.v[PLANE_ANGLE];
  double eps = P.v[PLANE_EPS0] + P.v[PLANE_KAPPA] * (y * std::cos(a) + z * std::sin(a));
  if (group && group->law) {
    const Strain_Plane& pp = group->law->prestrain;
    const double ep = pp.v[PLANE_EPS0], kp = pp.v[PLANE_KAPPA], ap = pp.v[PLANE_ANGLE];
    if (ep != 0.0 || kp != 0.0)
      eps += (ep + kp * (y * std::cos(ap) + z * std::sin(ap))) * Section_Engine.prestrain_factor;
  }
  if (group) eps -= P.v[PLANE_T] * (group->initial.a0 + group->initial.ay * y + group->initial.az * z);
  if (strain) *strain = eps;
  if (stress) *stress = (group && group->law) ? Eval_Law_Segments(group->law, eps) : 0.0;
  return 1;
}

// Prepares a byte copy, so the caller's law keeps its state; pointers such as the name are shared
// with it. The stress is 0 when the preparation fails.
int Calc_Law_Stress(const Stress_Strain_Law* law, double strain, double* stress) {
  if (stress) *stress = 0.0;
  if (!law) return 0;
  Stress_Strain_Law copy;
  std::memcpy(static_cast<void*>(&copy), law, sizeof copy);
  const Law_Eval_Setting zero{0, 0.0};
  if (!Prepare_Stress_Strain_Law(&copy, &zero)) return 0;
  if (stress) *stress = Eval_Law_Segments(&copy, strain);
  return 1;
}

// Reads the segments as they stand, unlike Calc_Law_Stress, which prepares a copy first. The
// outputs stay untouched for a null law or a strain that no segment covers, so the caller has to
// preset them.
int Law_Stress_Tangent(const Stress_Strain_Law* law, double k, double strain, double* stress, double* tangent) {
  if (!law) return 1;
  const Law_Segment* s = Find_Segment(law, strain);
  if (!s) return 1;
  if (s->type < 0) {
    if (stress) *stress = 0.0;
    if (tangent) *tangent = 0.0;
    return 1;
  }
  const double x = (strain - s->origin) * s->scale;
  if (stress) *stress = k * (s->offset + s->factor * Segment_G(s->type, x, s->param));
  // The extra scale is the chain rule: x changes by scale for each unit of strain.
  if (tangent) *tangent = k * s->factor * s->scale * Segment_G_Prime(s->type, x, s->param);
  return 1;
}

namespace {

void Frame_(double dy, double dz, double angle, int invert, double f[3]) {
  const double in[3] = {dy, dz, angle};
  Invert_Section_Transform(in, f, invert);
}

}  // namespace

int Transform_Polar_Plane(const Strain_Plane* plane, double dy, double dz, double angle, Strain_Plane* out,
                          int invert) {
  if (!plane || !out) return 0;
  double f[3];
  Frame_(dy, dz, angle, invert, f);
  const double a = plane->v[PLANE_ANGLE], k = plane->v[PLANE_KAPPA];
  Strain_Plane r{{a - f[2], plane->v[PLANE_EPS0] + k * (f[0] * std::cos(a) + f[1] * std::sin(a)), k,
                  plane->v[PLANE_T]}};
  *out = r;
  return 1;
}

int Transform_Polar_Plane_Vec(const Strain_Plane* plane, const double frame[3], Strain_Plane* out, int invert) {
  if (!frame) return 0;
  return Transform_Polar_Plane(plane, frame[0], frame[1], frame[2], out, invert);
}

// Adds value by value, with a null side as zero. This does not superpose polar planes, whose
// angles cannot be summed; Add_Strain_Planes does that.
int Add_Plane_Values(const double a[4], const double b[4], double out[4]) {
  if (!out) return 0;
  for (int i = 0; i < 4; ++i) out[i] = (a ? a[i] : 0.0) + (b ? b[i] : 0.0);
  return 1;
}

int Transform_Section_Forces(const double forces[4], double dy, double dz, double angle, double out[4],
                             int invert) {
  if (!forces || !out) return 0;
  double f[3];
  Frame_(dy, dz, angle, invert, f);
  const double N = forces[0];
  // The shift comes first, in the old axes, and the turn after it. N = 100, My = 30 and a z shift
  // of 0.1 give my = 20.
  double my = forces[1] - f[1] * N, mz = forces[2] + f[0] * N;
  const double d = f[2];
  if (d != 0.0) {
    const double c = std::cos(d), s = std::sin(d);
    const double a = my * c + mz * s, b = mz * c - my * s;
    my = a;
    mz = b;
  }
  // Read before the writes, so out may be the same array as forces.
  const double ft = forces[3];
  out[0] = N;
  out[1] = my;
  out[2] = mz;
  out[3] = ft;
  return 1;
}

int Transform_Section_Forces_Vec(const double forces[4], const double frame[3], double out[4], int invert) {
  if (!frame) return 0;
  return Transform_Section_Forces(forces, frame[0], frame[1], frame[2], out, invert);
}

// Undoes Transform_Section_Forces when given the same frame and flag: it turns back first and then
// removes the shift, the reverse order.
int Untransform_Section_Forces(const double forces[4], double dy, double dz, double angle, double out[4],
                               int invert) {
  if (!forces || !out) return 0;
  double f[3];
  Frame_(dy, dz, angle, invert, f);
  const double N = forces[0];
  double my = forces[1], mz = forces[2];
  const double d = f[2];
  if (d != 0.0) {
    const double c = std::cos(d), s = std::sin(d);
    const double a = my * c - mz * s, b = mz * c + my * s;
    my = a;
    mz = b;
  }
  const double ft = forces[3];
  out[0] = N;
  out[1] = my + f[1] * N;
  out[2] = mz - f[0] * N;
  out[3] = ft;
  return 1;
}

int Untransform_Section_Forces_Vec(const double forces[4], const double frame[3], double out[4], int invert) {
  if (!frame) return 0;
  return Untransform_Section_Forces(forces, frame[0], frame[1], frame[2], out, invert);
}

// Writes y min, y max, z min, z max. A model without nodes also returns 1 but leaves out
// unchanged.
int Section_Node_Bounds(const Section_Model* model, double out[4], int transformed) {
  if (!model || !out) return 0;
  bool any = false;
  double b[4] = {0, 0, 0, 0};
  const int n = Count_Section_Nodes(model);
  for (int i = 0; i < n; ++i) {
    const Section_Node* node = Get_Section_Node(model, i);
    if (!node) continue;
    const double y = transformed ? node->u : node->y, z = transformed ? node->v : node->z;
    if (!any) {
      b[0] = b[1] = y;
      b[2] = b[3] = z;
      any = true;
    } else {
      b[0] = std::fmin(b[0], y);
      b[1] = std::fmax(b[1], y);
      b[2] = std::fmin(b[2], z);
      b[3] = std::fmax(b[3], z);
    }
  }
  if (any)
    for (int i = 0; i < 4; ++i) out[i] = b[i];
  return 1;
}

// Integration of section forces and stiffness over a strain plane: the
// effective plane of each group (law pre-strain, group initial strain and the
// frame rotation they cause), reference laws and the model-level calls.

#include <cmath>
#include <cstring>

#include "section/section_internal.hpp"

// Initial strains follow the one rule of Initial_Strain_Active: the option
// bit, the group's active flag and a nonzero coefficient.  The preparation
// examines exactly that (bit 0x20000), so this test and the integration's Ft
// always agree.
int Section_Has_Initial_Strains(Section_Model* model) {
  if (!model) return 0;
  if (!(Section_Engine.options & SECTION_OPTION_INITIAL_STRAINS)) return 0;
  if (!(model->state & MODEL_INITIAL_CHECKED)) Check_Group_Initial_Strains(model);
  return (model->state & MODEL_HAS_INITIAL) ? 1 : 0;
}

double Group_Factor(const Section_Group* group, double design_factor) {
  if (!group) return 0.0;
  double f = group->design.factor;
  if (group->law && Law_Typ(group->law) == 2 && group->design.flag) f *= design_factor;
  return f;
}

namespace {

void Turn_Back(Plane_Forces* R, double delta, bool with_initial) {
  const double c = std::cos(delta), s = std::sin(delta);
  const int rows = with_initial ? 5 : 4;
  const int cols = with_initial ? 4 : 3;
  for (int r = 0; r < rows; ++r) {
    double my = R->r[r][1], mz = R->r[r][2];
    R->r[r][1] = c * my - s * mz;
    R->r[r][2] = c * mz + s * my;
  }
  for (int k = 0; k < cols; ++k) {
    double r2 = R->r[2][k], r3 = R->r[3][k];
    R->r[2][k] = c * r2 - s * r3;
    R->r[3][k] = c * r3 + s * r2;
  }
}

void Set_Angle(Section_Model* model, double angle) {
  model->angle = angle;
  Prepare_Section_Model(model, 0);
}

}  // namespace

// Steps of the effective plane for one group and one law (its own or a
// reference law).  The model frame in force is the caller's; on return it is
// the same again.
int Integrate_Group_Law(Section_Model* model, Stress_Strain_Law* law, const Strain_Plane* plane,
                        Section_Group* group, double factor, Plane_Forces* acc, int flags) {
  if (factor == 0.0) return 1;
  if (!model || !law || !group || !acc) return 0;
  static const Strain_Plane zero{{0.0, 0.0, 0.0, 0.0}};
  const Strain_Plane& P = plane ? *plane : zero;
  const double y0 = model->y0, z0 = model->z0, a1 = model->angle;

  // Initial strain in the current frame
  const bool init = Initial_Strain_Active(&group->initial);
  double b0 = 0.0, bu = 0.0, bv = 0.0;
  if (init) {
    const Group_Initial_Strain& g = group->initial;
    const double c = std::cos(a1), s = std::sin(a1);
    b0 = g.a0 + g.ay * y0 + g.az * z0;
    bu = g.ay * c + g.az * s;
    bv = g.az * c - g.ay * s;
  }
  // Law pre-strain, scaled for the duration of this group
  const bool pre = law->prestrain.v[PLANE_EPS0] != 0.0 || law->prestrain.v[PLANE_KAPPA] != 0.0;
  const double saved_pre_e = law->prestrain.v[PLANE_EPS0], saved_pre_k = law->prestrain.v[PLANE_KAPPA];
  const double pf = Section_Engine.prestrain_factor;
  const bool scaled = pre && pf != 1.0;
  if (scaled) {
    law->prestrain.v[PLANE_EPS0] *= pf;
    law->prestrain.v[PLANE_KAPPA] *= pf;
  }
  // Shift plane and working plane
  const Strain_Plane base{{0.0, P.v[PLANE_EPS0], P.v[PLANE_KAPPA], 0.0}};
  double delta = 0.0;
  if (pre || init) {
    Strain_Plane q{{0, 0, 0, 0}}, ini{{0, 0, 0, 0}};
    if (init) {
      const double field[3] = {b0, bu, bv};
      Scaled_Plane_To_Polar(field, P.v[PLANE_T], &ini);
    }
    const Strain_Plane pp = Prestrain_In_Plane_Direction(law, P.v[PLANE_ANGLE]);
    Add_Strain_Planes(pre ? &pp : nullptr, init ? &ini : nullptr, &q);
    Add_Strain_Planes(&base, &q, &law->working);
    delta = law->working.v[PLANE_ANGLE];
    if (law->working.v[PLANE_KAPPA] == 0.0 || std::fabs(delta) <= 1e-10) delta = 0.0;
    if (delta != 0.0) {
      Set_Angle(model, a1 + delta);
      const double c = std::cos(delta), s = std::sin(delta);
      const double nu = bu * c + bv * s, nv = bv * c - bu * s;
      bu = nu;
      bv = nv;
    }
  } else {
    law->working = base;
  }
  law->working.v[PLANE_ANGLE] = 0.0;
  law->working.v[PLANE_T] = 0.0;

  // Integrate
  int result;
  if (!init && delta == 0.0) {
    result = Integrate_Element_Forces(law, group, factor, flags, nullptr, acc);
  } else {
    Plane_Forces R;
    std::memset(&R, 0, sizeof R);
    result = Integrate_Element_Forces(law, group, factor, flags, nullptr, &R);
    // Initial-strain terms
    if (init) {
      if (flags & INTEGRATE_FORCES) R.r[0][3] = b0 * R.r[0][0] + bv * R.r[0][1] - bu * R.r[0][2];
      if (flags & INTEGRATE_DERIVATIVES) {
        for (int r = 1; r <= 3; ++r) R.r[r][3] = b0 * R.r[r][0] + bv * R.r[r][1] - bu * R.r[r][2];
        R.r[4][0] = -R.r[1][3];
        R.r[4][1] = -R.r[3][3];
        R.r[4][2] = R.r[2][3];
        R.r[4][3] = b0 * R.r[4][0] + bv * R.r[4][1] - bu * R.r[4][2];
      }
    }
    // Add, turned back into the caller's frame
    if (delta != 0.0) {
      Turn_Back(&R, delta, init);
      if (!init) {
        for (int k = 0; k < 4; ++k) R.r[4][k] = 0.0;
        for (int r = 0; r < 4; ++r) R.r[r][3] = 0.0;
      }
      Set_Angle(model, a1);
    }
    Add_Plane_Forces(acc, &R, acc);
  }
  // Restore the pre-strain
  if (scaled) {
    law->prestrain.v[PLANE_EPS0] = saved_pre_e;
    law->prestrain.v[PLANE_KAPPA] = saved_pre_k;
  }
  return result;
}

namespace {

// The loop over the groups shared by the forces and the stiffness.
int Integrate_Model(Section_Model* model, const Strain_Plane* plane, double design_factor, int flags,
                     Plane_Forces* acc) {
  const double a = plane->v[PLANE_ANGLE];
  const double a0 = model->angle;
  if (a != 0.0) model->angle = a0 + a;
  Prepare_Section_Model(model, 0);
  int result = 1;
  const int n = Count_Section_Groups(model);
  for (int i = 0; i < n; ++i) {
    Section_Group* group = Get_Section_Group(model, i);
    if (!group || !group->law) continue;
    const double f = Group_Factor(group, design_factor);
    if (f == 0.0) continue;
    if (!Integrate_Group_Law(model, group->law, plane, group, f, acc, flags)) {
      result = 0;
      continue;
    }
    Stress_Strain_Law* ref = group->law->reference;
    if (ref && group->law->reference_factor != 0.0 && ref != group->law) {
      Plane_Forces R;
      std::memset(&R, 0, sizeof R);
      if (!Integrate_Group_Law(model, ref, plane, group, f * group->law->reference_factor, &R, flags))
        result = 0;
      Add_Plane_Forces(acc, &R, acc);
    }
  }
  if (a != 0.0) {
    Turn_Back(acc, a, true);
    model->angle = a0;
  }
  return result;
}

}  // namespace

int Integrate_Plane_Forces(Section_Model* model, const Strain_Plane* plane, double out[4], double design_factor) {
  if (!out) return 0;
  Plane_Forces acc;
  std::memset(&acc, 0, sizeof acc);
  if (!model || !plane) {
    for (int k = 0; k < 4; ++k) out[k] = 0.0;
    return 0;
  }
  int result = Integrate_Model(model, plane, design_factor, INTEGRATE_FORCES, &acc);
  for (int k = 0; k < 4; ++k) out[k] = acc.r[0][k];
  Apply_Result_Factors(out);
  return result;
}

int Calc_Plane_Forces(Section_Model* model, const Strain_Plane* plane, double design_factor, double out[4]) {
  if (!out) return 0;
  return Integrate_Plane_Forces(model, plane, out, design_factor);
}

int Calc_Plane_Stiffness(Section_Model* model, const Strain_Plane* plane, double design_factor, Plane_Forces* out) {
  if (!out) return 0;
  std::memset(out, 0, sizeof *out);
  if (!model || !plane) return 0;
  int result = Integrate_Model(model, plane, design_factor, INTEGRATE_FORCES | INTEGRATE_DERIVATIVES, out);
  if (Section_Engine.result_factors_on) {
    const double* f = Section_Engine.result_factors;
    const double g[5] = {1.0, f[0], f[2], f[1], f[3]};
    static const int diag[5] = {-1, 0, 2, 1, 3};
    for (int c = 0; c < 4; ++c) out->r[0][c] *= f[c];
    for (int r = 1; r < 5; ++r) {
      for (int c = 0; c < 4; ++c) out->r[r][c] *= g[r] * f[c];
      if (g[r] == 0.0) out->r[r][diag[r]] = 1e-6;
    }
  }
  return result;
}

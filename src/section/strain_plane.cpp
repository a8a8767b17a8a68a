// Strain planes, force records and the engine switches.

#include <cmath>

#include "section/section_internal.hpp"

// Holds the engine-wide switches and the arithmetic of strain planes and force records. A plane is
// either polar (angle, strain, curvature, multiplier) or Cartesian (strain, two curvatures,
// multiplier), and sums go through the Cartesian form because only there do components add. The
// state is one global object without locking, so a changed option or factor applies to every later
// call until it is set back. It starts with no options and all factors at 1.
Section_Engine_State Section_Engine = {0u, {1.0, 1.0, 1.0, 1.0}, 0, 1.0};

uint32_t Get_Section_Options() { return Section_Engine.options; }

// Hands back the old word so that a caller can change options for a while and restore them.
uint32_t Set_Section_Options(uint32_t word) {
  uint32_t previous = Section_Engine.options;
  Section_Engine.options = word;
  return previous;
}

// A null pointer switches the factors off and resets them to 1, so stale values cannot come back
// later.
int Set_Result_Factors(const double factors[4]) {
  for (int i = 0; i < 4; ++i) Section_Engine.result_factors[i] = factors ? factors[i] : 1.0;
  Section_Engine.result_factors_on = factors ? 1 : 0;
  return 1;
}

// Null means that the factors are off, though a given out is filled even then. Without out the
// result points into the live state and follows later changes.
const double* Get_Result_Factors(double out[4]) {
  if (!out) return Section_Engine.result_factors_on ? Section_Engine.result_factors : nullptr;
  for (int i = 0; i < 4; ++i) out[i] = Section_Engine.result_factors[i];
  return Section_Engine.result_factors_on ? out : nullptr;
}

int Apply_Result_Factors(double values[4]) {
  if (!values) return 0;
  if (Section_Engine.result_factors_on)
    for (int i = 0; i < 4; ++i) values[i] *= Section_Engine.result_factors[i];
  return 1;
}

// Uses the caller's factors whether or not the engine's own are switched on.
int Apply_Force_Factors(double values[4], const double factors[4]) {
  if (!values || !factors) return 0;
  for (int i = 0; i < 4; ++i) values[i] *= factors[i];
  return 1;
}

double Get_Prestrain_Factor() { return Section_Engine.prestrain_factor; }

double Set_Prestrain_Factor(double factor) {
  double previous = Section_Engine.prestrain_factor;
  Section_Engine.prestrain_factor = factor;
  return previous;
}

// One rule for the whole engine (preparation, integration, section values
// and the forces search): the option bit, the group's active flag and a
// nonzero coefficient.  The model's evaluation-setting flag 0x2000 is not
// part of it, so that the preparation's "has initial strains" bit and the
// integration never disagree and a search never solves for t with a zero
// column of the Jacobian.
int Initial_Strain_Active(const Group_Initial_Strain* field) {
  if (!field) return 0;
  if (!(Section_Engine.options & SECTION_OPTION_INITIAL_STRAINS)) return 0;
  if (!(field->flags & INITIAL_STRAIN_ACTIVE_FLAG)) return 0;
  return (field->a0 != 0.0 || field->ay != 0.0 || field->az != 0.0) ? 1 : 0;
}

double Initial_Strain_At(const Group_Initial_Strain* field, double y, double z) {
  if (!Initial_Strain_Active(field)) return 0.0;
  return field->a0 + field->ay * y + field->az * z;
}

// The angle lies in 0 to 2 pi, and is 0 without curvature. ky = 0, kz = -2 give 270 degrees and
// curvature 2. Both arguments may be the same plane, as the input is read first.
int Convert_Plane_To_Polar(const Strain_Plane* cartesian, Strain_Plane* polar) {
  if (!cartesian || !polar) return 0;
  double e0 = cartesian->v[0], ky = cartesian->v[1], kz = cartesian->v[2], t = cartesian->v[3];
  double q = ky * ky + kz * kz;
  double a = 0.0;
  if (q > 0.0) {
    a = std::atan2(kz, ky);
    if (a < 0.0) a += 2.0 * SECTION_PI;
  }
  polar->v[PLANE_ANGLE] = a;
  polar->v[PLANE_EPS0] = e0;
  polar->v[PLANE_KAPPA] = std::sqrt(q);
  polar->v[PLANE_T] = t;
  return 1;
}

int Convert_Plane_To_Cartesian(const Strain_Plane* polar, Strain_Plane* cartesian) {
  if (!polar || !cartesian) return 0;
  double a = polar->v[PLANE_ANGLE], k = polar->v[PLANE_KAPPA];
  Strain_Plane r{{polar->v[PLANE_EPS0], k * std::cos(a), k * std::sin(a), polar->v[PLANE_T]}};
  *cartesian = r;
  return 1;
}

// Curvatures 1 at 0 degrees and 1 at 90 degrees give 1.414 at 45 degrees. A null plane counts as
// zero. Unlike Convert_Plane_To_Polar, the angle stays between -pi and pi.
int Add_Strain_Planes(const Strain_Plane* a, const Strain_Plane* b, Strain_Plane* out) {
  if (!out) return 0;
  Strain_Plane ca{{0, 0, 0, 0}}, cb{{0, 0, 0, 0}};
  if (a) Convert_Plane_To_Cartesian(a, &ca);
  if (b) Convert_Plane_To_Cartesian(b, &cb);
  double e0 = ca.v[0] + cb.v[0], ky = ca.v[1] + cb.v[1], kz = ca.v[2] + cb.v[2], t = ca.v[3] + cb.v[3];
  double k = std::sqrt(ky * ky + kz * kz);
  out->v[PLANE_ANGLE] = k != 0.0 ? std::atan2(kz, ky) : 0.0;
  out->v[PLANE_EPS0] = e0;
  out->v[PLANE_KAPPA] = k;
  out->v[PLANE_T] = t;
  return 1;
}

// The field is negated: strain 0.001 with s = 2 becomes -0.002. The multiplier is left at 0, since
// its effect is now in the plane itself.
int Scaled_Plane_To_Polar(const double field[3], double s, Strain_Plane* out) {
  if (!field || !out) return 0;
  Strain_Plane c{{-s * field[0], -s * field[1], -s * field[2], 0.0}};
  Convert_Plane_To_Polar(&c, out);
  out->v[PLANE_T] = 0.0;
  return 1;
}

int Add_Plane_Forces(const Plane_Forces* a, const Plane_Forces* b, Plane_Forces* out) {
  if (!out) return 0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c)
      out->r[r][c] = (a ? a->r[r][c] : 0.0) + (b ? b->r[r][c] : 0.0);
  return 1;
}

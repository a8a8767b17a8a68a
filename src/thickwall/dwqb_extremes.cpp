// Extreme unit normal stresses over the outline of a line.

#include <cmath>

#include "thickwall/dwqb_results.hpp"

namespace {

// Finds extremes of unit normal stresses over line outlines and of flow values at stations along
// the lines. Stress_Triple gives the three stresses at one point, Outline_Stress_Extremes feeds it
// the ends of the outline pieces, and Station_Extremes walks the result lines with a callback that
// delivers five values. Both ways use a started flag, so that the first values replace whatever
// the minima and maxima held before.
void Stress_Triple(const DWQB_Stress_Extremes& c, double y, double z, double out[3]) {
  const double* e = DWQB_Section_Extended();
  if (!e) {
    out[0] = y, out[1] = z, out[2] = 0.0;
    return;
  }
  const double A = e[0], ys = e[1], zs = e[2], alpha = e[11], I1 = e[12], I2 = e[13];
  double oy = c.y0, oz = c.z0;
  // Mode 1 with zero offsets puts the reference at (ys, zs), so o1 and o2 vanish and the first
  // stress is 1 / A everywhere, for instance 0.02 for A = 50.
  if (c.reference_mode == 1) {
    oy += ys, oz += zs;
  } else if (c.reference_mode == 2) {
    if (const double* sc = DWQB_Section_Shear_Centre()) oy += sc[0], oz += sc[1];
  }
  // With angle_mode 1 the given angle counts from the principal axis, so phi below is just that
  // angle.
  const double angle = c.angle_mode == 1 ? c.angle + alpha : c.angle;
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  const double e1 = ca * (y - ys) + sa * (z - zs), e2 = ca * (z - zs) - sa * (y - ys);
  const double o1 = ca * (oy - ys) + sa * (oz - zs), o2 = ca * (oz - zs) - sa * (oy - ys);
  double cN = A != 0.0 ? 1.0 / A : 0.0, c1 = 0.0, c2 = 0.0;
  // A zero second moment drops its term instead of dividing by 0.
  if (I1 != 0.0) cN -= o2 * e2 / I1, c1 = e2 / I1;
  if (I2 != 0.0) cN -= o1 * e1 / I2, c2 = -e1 / I2;
  const double phi = angle - alpha;
  if (phi != 0.0) {
    const double cp = std::cos(phi), sp = std::sin(phi), t1 = c1;
    c1 = t1 * cp + c2 * sp;
    c2 = c2 * cp - t1 * sp;
  }
  out[0] = cN, out[1] = c1, out[2] = c2;
}

void Take_Point(DWQB_Stress_Extremes& c, double y, double z) {
  double v[3];
  Stress_Triple(c, y, z, v);
  for (int k = 0; k < 3; ++k) {
    if (!c.started || v[k] < c.min[k]) c.min[k] = v[k];
    if (!c.started || v[k] > c.max[k]) c.max[k] = v[k];
  }
  c.started = 1;
}

int Take_Piece(double y1, double z1, double y2, double z2, double, double, void* user) {
  auto* c = static_cast<DWQB_Stress_Extremes*>(user);
  // The stresses are linear in y and z, so over a straight piece their extremes lie at its ends.
  Take_Point(*c, y1, z1);
  Take_Point(*c, y2, z2);
  return 1;
}

}  // namespace

// The context is not reset here, so the extremes gather over successive lines; started has to be 0
// before the first one.
int Outline_Stress_Extremes(DWQB_Line* line, std::int32_t, void* context) {
  auto* c = static_cast<DWQB_Stress_Extremes*>(context);
  if (!line || !c || !c->min || !c->max) return 1;
  if (line->result && line->result->kind == 2) return 1;
  const DWQB_Line* l = Find_DWQB_Line(line->id);
  if (!l) return 1;
  for (const DWQB_Outline_Segment& s : l->outline)
    if ((s.flags & kSegComputed) && !(s.flags & kSegEmpty)) Walk_Outline_Segment(&s, -1, Take_Piece, c);
  return 1;
}

namespace {

struct Flow_Values {
  int mode;
  int stress;
  double angle;
};

// Adapts Get_Line_Shear_Flows to the station callback, with mode, angle and stress taken from the
// Flow_Values behind user.
void Flow_Station(const DWQB_Line* line, double u, double* v, void* user) {
  const auto* f = static_cast<const Flow_Values*>(user);
  Get_Line_Shear_Flows(line, f->mode, v, u, f->angle, f->stress);
}

struct Station_Context {
  std::int32_t started;
  std::int32_t stations;
  DWQB_Station_Values values;
  void* user;
  double min[5], max[5];
};

int Line_Station_Extremes(DWQB_Line* line, std::int32_t, void* user) {
  auto* c = static_cast<Station_Context*>(user);
  for (int k = 0; k < c->stations; ++k) {
    // Eleven stations give −1, −0.8 and so on up to 1. At least two are needed, since stations − 1
    // is the divisor. Peaks between stations are not seen.
    const double u = -1.0 + 2.0 * k / (c->stations - 1);
    // The values start at 0, so a null line enters the extremes with zeros.
    double v[5] = {0, 0, 0, 0, 0};
    if (line) c->values(line, u, v, c->user);
    for (int i = 0; i < 5; ++i) {
      if (!c->started || v[i] < c->min[i]) c->min[i] = v[i];
      if (!c->started || v[i] > c->max[i]) c->max[i] = v[i];
    }
    c->started = 1;
  }
  return 1;
}

}  // namespace

int Station_Extremes(DWQB_Station_Values values, void* user, int stations, double* first, double* second) {
  // Zero-initialized, so a walk that meets no line gives 0 for each extreme.
  Station_Context c{};
  c.stations = stations < 2 ? 11 : stations;
  c.values = values;
  c.user = user;
  DWQB_Visitor v{};
  v.line = Line_Station_Extremes;
  v.line_user = &c;
  Visit_DWQB_Results(&v);
  for (int i = 0; i < 5; ++i) {
    if (first) first[i] = c.min[i];
    if (second) second[i] = c.max[i];
  }
  return 1;
}

// Despite its name nothing is summed: first receives the minima and second the maxima of the five
// flow values, and either may be null.
int Sum_Line_Stations(int mode, int stations, double* first, double angle, double* second, int stress) {
  Flow_Values f{mode, stress, angle};
  return Station_Extremes(Flow_Station, &f, stations, first, second);
}

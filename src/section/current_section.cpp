// The current section and its five calculations.

#include "section/current_section.hpp"

#include <cmath>
#include <cstring>

#include "section/section_internal.hpp"
#include "section/section_search.hpp"

// Holds one current section and runs five calculations on it, chosen by mode: a given strain
// plane, given forces, capacity, required design factor and extreme points. Calc_Current_Section
// clears the result and model state, converts the forces to moments about the origin and hands
// over to one fill function per mode. These obtain a strain plane from the solvers and share
// helpers that write extremes, neutral axis, forces about the concrete centroid and the stress
// table. A failed calculation leaves a zeroed result. Build_Simple_Section_Model makes a model
// from a polygon and bars, which a caller can then set as current.
Current_Section_State Current_Section = {nullptr, 0, 1};

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
// Marks a point not found and also starts the minimum and maximum searches, so real strains must
// stay well below it.
constexpr double kUnset = 1e10;
constexpr int kCirclePoints = 32;

const Solver_Control kControl = {1e-6, 100};

void Zero(Section_Calc_Result* r) { std::memset(r, 0, sizeof *r); }

// Centroid of the concrete groups.
void Concrete_Centroid(Section_Model* model, double* ys, double* zs) {
  Section_Area_Values S;
  Calc_Section_Area_Values(model, SELECT_CONCRETE, 1, &S);
  *ys = S.v[1];
  *zs = S.v[2];
}

void Put_Extremes(Section_Model* model, const Strain_Plane& p, Section_Calc_Result* r) {
  Strain_Extremes X;
  std::memset(&X, 0, sizeof X);
  Calc_Strain_Extremes(model, &p, &X);
  // The extremes come back by index: 1 and 2 are smallest and largest concrete strain, 3 and 4
  // those of the steel.
  r->steel_min = X.v[3];
  r->concrete_min = X.v[1];
  r->concrete_max = X.v[2];
  r->steel_max = X.v[4];
}

void Put_Neutral_Axis(Section_Model* model, const Strain_Plane& p, Section_Calc_Result* r) {
  double a[3] = {0.0, 0.0, 0.0};
  Calc_Neutral_Axis(model, &p, a);
  r->axis_angle = a[0] * kRadToDeg;
  r->axis_y = a[1];
  r->axis_z = a[2];
}

// Forces of a plane, moments about the concrete centroid, times s.
void Put_Forces(Section_Model* model, const Strain_Plane& p, double factor, double s, Section_Calc_Result* r) {
  // The centroid fields of r must be filled before this call, since the moments are moved from the
  // origin with them. With N = -100, a moment of -20 about the origin and centroid_z = 0.3, my
  // becomes -20 + 30 = 10.
  double f[4] = {0.0, 0.0, 0.0, 0.0};
  Calc_Plane_Forces(model, &p, factor, f);
  r->n = f[0] * s;
  r->my = (f[1] - r->centroid_z * f[0]) * s;
  r->mz = (f[2] + r->centroid_y * f[0]) * s;
}

// Given forces (about the origin) into fields 1-3 about the centroid, and
// the centroid into fields 21, 22.
void Put_Input(Section_Model* model, const double forces[3], Section_Calc_Result* r) {
  // The centroid has to come first because the two moments below use it, as does Put_Forces later
  // on the same result.
  Concrete_Centroid(model, &r->centroid_y, &r->centroid_z);
  r->input_n = forces[0];
  r->input_my = forces[1] - r->centroid_z * forces[0];
  r->input_mz = forces[2] + r->centroid_y * forces[0];
}

bool Plane_Of_Input(Section_Model* model, const double in[4], int flags, Strain_Plane* p) {
  // Just the angle is converted from degrees. The fourth input value is not used here; the caller
  // has already turned it into flags.
  const double edge[3] = {in[0] * kDegToRad, in[1], in[2]};
  return Plane_From_Edge_Strains(model, edge, flags, p) != 0;
}

// Visits every evaluation point of the model in table order; the visitor
// gets the group and the point.  False for a malformed group.
template <class Visit>
bool For_Each_Point(Section_Model* model, Visit visit) {
  // Points are visited as the groups are walked, so a malformed later group returns false after
  // earlier points were already seen. Callers must therefore discard what they gathered on false.
  const int ng = Count_Section_Groups(model);
  for (int i = 0; i < ng; ++i) {
    const Section_Group* g = Get_Section_Group(model, i);
    if (!g) return false;
    switch (g->kind) {
      case GROUP_POINTS: {
        const int n = Count_Group_Points(g);
        if (n <= 0) return false;
        for (int k = 0; k < n; ++k) {
          const Group_Item* it = Get_Group_Point(g, k);
          if (!it || !it->node) return false;
          visit(g, it->node->y, it->node->z);
        }
        break;
      }
      case GROUP_AREA: {
        // The start node of each edge is enough for a closed outline, since its end is the start
        // of the next edge.
        const int n = Count_Area_Edges(g);
        if (n <= 0) return false;
        for (int k = 0; k < n; ++k) {
          const Section_Edge* e = Get_Area_Edge(g, k);
          if (!e || !e->anf) return false;
          visit(g, e->anf->y, e->anf->z);
        }
        break;
      }
      case GROUP_CIRCLE: {
        if (!g->centre) return false;
        double phi = 2.0 * SECTION_PI / kCirclePoints;
        // The radius is enlarged so that the polygon of 32 points has the area of the circle. The
        // factor is about 1.0032, so a radius of 0.5 puts the points at 0.5016. It must be
        // computed before phi may turn negative.
        const double r = std::fabs(g->radius) * std::sqrt(phi / std::sin(phi));
        // A negative radius runs round the circle the other way, which changes the order of the
        // points but not their distance from the centre.
        if (g->radius < 0.0) phi = -phi;
        for (int k = 0; k < kCirclePoints; ++k)
          visit(g, g->centre->y + r * std::cos(k * phi), g->centre->z + r * std::sin(k * phi));
        break;
      }
      case GROUP_LINES: {
        const int n = Count_Group_Lines(g);
        if (n <= 0) return false;
        // Both ends of a line are visited, so a node shared by two lines appears twice and takes
        // two places in the stress table.
        for (int k = 0; k < n; ++k) {
          const Group_Item* it = Get_Group_Line(g, k);
          if (!it || !it->edge || !it->edge->anf || !it->edge->end) return false;
          visit(g, it->edge->anf->y, it->edge->anf->z);
          visit(g, it->edge->end->y, it->edge->end->z);
        }
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

int Fill_Point_Stress_Table(Section_Model* model, const Strain_Plane* plane, Section_Calc_Result* result) {
  if (!model || !plane || !result) return 0;
  // Count first: a section that needs more points than the table holds is
  // refused rather than written past the table's end.
  int count = 0;
  // This pass also proves the groups well formed, which is why the result of the second walk over
  // the same model needs no test.
  if (!For_Each_Point(model, [&](const Section_Group*, double, double) { ++count; })) return 0;
  if (count > SECTION_POINT_TABLE_SIZE) return 0;
  int i = 0;
  For_Each_Point(model, [&](const Section_Group* g, double y, double z) {
    double strain = 0.0, stress = 0.0;
    Calc_Point_Strain(model, plane, y, z, &strain);
    // A group without a law keeps stress 0 but still gets its strain, so the table index stays in
    // step with the visiting order.
    if (g->law) Calc_Law_Stress(g->law, strain, &stress);
    result->stresses[i] = stress;
    result->strains[i] = strain;
    ++i;
  });
  return 1;
}

// Returns y and z of the smallest strain among area and circle groups in out[0] and out[1], and of
// the largest strain among point and line groups in out[2] and out[3]. Out is written only on
// success.
int Find_Extreme_Strain_Points(Section_Model* model, const Strain_Plane* plane, double out[4]) {
  if (!model || !plane || !out) return 0;
  double c[2] = {kUnset, kUnset}, t[2] = {kUnset, kUnset};
  double smallest = kUnset, largest = -kUnset;
  const bool ok = For_Each_Point(model, [&](const Section_Group* g, double y, double z) {
    double e = 0.0;
    Calc_Point_Strain(model, plane, y, z, &e);
    if (g->kind == GROUP_AREA || g->kind == GROUP_CIRCLE) {
      // The strict comparison keeps the first point when several share the extreme strain, so a
      // tie is settled by the group and point order.
      if (e < smallest) {
        smallest = e;
        c[0] = y;
        c[1] = z;
      }
    } else if (e > largest) {
      largest = e;
      t[0] = y;
      t[1] = z;
    }
  });
  if (!ok) return 0;
  if (smallest < 0.0 && largest > 0.0) {
    // both points as found
  } else if (largest >= 0.0 && smallest > 0.0) {
    c[0] = c[1] = 0.0;
  } else if (largest < 0.0) {
    t[0] = t[1] = 0.0;
  }
  out[0] = c[0];
  out[1] = c[1];
  out[2] = t[0];
  out[3] = t[1];
  return 1;
}

int Fill_Section_Check_Result(Section_Model* model, const double in[4], int flags, Section_Calc_Result* r) {
  if (!model || !in || !r) return 0;
  Strain_Plane p;
  if (!Plane_Of_Input(model, in, flags, &p)) return 0;
  r->eps0 = p.v[PLANE_EPS0];
  r->plane_angle = p.v[PLANE_ANGLE] * kRadToDeg;
  // The centroid must be known before Put_Forces moves the moments to it.
  Concrete_Centroid(model, &r->centroid_y, &r->centroid_z);
  Put_Forces(model, p, 1.0, 1.0, r);
  Put_Extremes(model, p, r);
  Put_Neutral_Axis(model, p, r);
  return Fill_Point_Stress_Table(model, &p, r);
}

// Searches the strain plane in equilibrium with forces given about the origin, then reports the
// forces recomputed from that plane beside the input. Returns 0 if no plane is found or the
// strains are too far beyond the limits.
int Fill_Forces_Result(Section_Model* model, const double forces[3], Section_Calc_Result* r) {
  if (!model || !forces || !r) return 0;
  Put_Input(model, forces, r);
  const double F[4] = {forces[0], forces[1], forces[2], 0.0};
  Plane_Search_Result R;
  std::memset(&R, 0, sizeof R);
  if (!Calc_Strain_Plane_For_Forces(model, F, 1.0, &kControl, &R, 0)) return 0;
  Strain_Plane p = R.plane;
  double u[3] = {0.0, 0.0, 0.0};
  Calc_Plane_Utilisation(model, &p, u);
  if (u[1] > 1.0) {
    // Slightly beyond the limits: the ultimate plane in the same direction
    // stands in when it carries the forces.
    if (u[1] >= 1.2) return 0;
    Ultimate_Plane_Result U;
    std::memset(&U, 0, sizeof U);
    if (!Calc_Ultimate_Strain_Plane_Unit(model, F, 1.0, &kControl, &U, 0) || !(U.capacity_ratio > 0.995)) return 0;
    p = U.plane;
  }
  r->eps0 = p.v[PLANE_EPS0];
  r->plane_angle = p.v[PLANE_ANGLE] * kRadToDeg;
  Put_Extremes(model, p, r);
  Put_Forces(model, p, 1.0, 1.0, r);
  Put_Neutral_Axis(model, p, r);
  return Fill_Point_Stress_Table(model, &p, r);
}

// Finds the ultimate plane in the direction of the given forces and reports how many times they
// can be carried.
int Fill_Capacity_Result(Section_Model* model, const double forces[3], Section_Calc_Result* r) {
  if (!model || !forces || !r) return 0;
  Put_Input(model, forces, r);
  const double F[4] = {forces[0], forces[1], forces[2], 0.0};
  Ultimate_Plane_Result U;
  std::memset(&U, 0, sizeof U);
  if (!Calc_Ultimate_Strain_Plane_Unit(model, F, 1.0, &kControl, &U, 0)) return 0;
  const double lambda = U.capacity_ratio;
  r->capacity_ratio = lambda;
  // Dividing by the ratio brings the ultimate forces back to the level of the input, so both can
  // be compared directly. With a ratio of 1.25, an ultimate N of -500 is reported as -400. A zero
  // ratio gives zero forces instead of a division by zero.
  const double s = lambda != 0.0 ? 1.0 / lambda : 0.0;
  r->n = U.forces[0] * s;
  r->my = (U.forces[1] - r->centroid_z * U.forces[0]) * s;
  r->mz = (U.forces[2] + r->centroid_y * U.forces[0]) * s;
  r->plane_angle = U.plane.v[PLANE_ANGLE] * kRadToDeg;
  r->eps0 = U.plane.v[PLANE_EPS0];
  Put_Extremes(model, U.plane, r);
  Put_Neutral_Axis(model, U.plane, r);
  return Fill_Point_Stress_Table(model, &U.plane, r);
}

// Handles the case where the minimum factor limits[0] already carries more than is required. The
// factor is then lowered in proportion to the reserve. Any return of 0 tells the caller to use the
// general search, and r may have been partly written by then.
int Fill_Required_Factor_Direct(Section_Model* model, const double forces[3], const double limits[4],
                                const Section_Area_Values* concrete, Section_Calc_Result* r) {
  if (!model || !forces || !limits || !concrete || !r) return 0;
  const double f_min = limits[0];
  const double F[4] = {forces[0], forces[1], forces[2], 0.0};
  Ultimate_Plane_Result U;
  std::memset(&U, 0, sizeof U);
  if (!Calc_Ultimate_Strain_Plane_Unit(model, F, f_min, &kControl, &U, 0)) return 0;
  double gamma = limits[3];
  // Without a given safety factor it follows from the largest steel strain, falling from 2.1 at
  // zero strain to 1.75 at a strain of 3. A strain of 1.5 gives e = 0.175 and gamma = 1.925;
  // negative strains keep 2.1.
  if (gamma < 0.0001) {
    Strain_Extremes X;
    Calc_Strain_Extremes(model, &U.plane, &X);
    const double e = (7.0 / 60.0) * X.v[4];
    gamma = e >= 0.35 ? 1.75 : (e >= 0.0 ? 2.1 - e : 2.1);
  }
  // Only a reserve at the minimum factor justifies the shortcut. With f_min = 0.8, a ratio of
  // 2.625 and gamma = 2.1, excess is 1.25 and f becomes 0.64.
  const double excess = U.capacity_ratio / gamma;
  if (!(excess > 1.0)) return 0;
  const double f = f_min / excess;
  // The plane belongs to the old factor, so it is solved again with the lowered one before
  // anything is reported.
  if (!Calc_Ultimate_Strain_Plane_Unit(model, F, f, &kControl, &U, 0)) return 0;
  const double lambda = U.capacity_ratio;
  const double s = lambda != 0.0 ? 1.0 / lambda : 0.0;
  r->capacity_ratio = lambda;
  r->plane_angle = U.plane.v[PLANE_ANGLE] * kRadToDeg;
  r->eps0 = U.plane.v[PLANE_EPS0];
  r->design_factor = f;
  double C[4] = {0.0, 0.0, 0.0, 0.0};
  // The forces are taken from the plane with the same factor f; with any other factor they would
  // not match the steel the plane was found for.
  Calc_Plane_Forces(model, &U.plane, f, C);
  const double ys = concrete->v[1], zs = concrete->v[2];
  r->n = C[0] * s;
  r->my = (C[1] - zs * C[0]) * s;
  r->mz = (C[2] + ys * C[0]) * s;
  Put_Extremes(model, U.plane, r);
  return Fill_Point_Stress_Table(model, &U.plane, r);
}

int Fill_Required_Factor_Result(Section_Model* model, const double forces[3], const double limits[4],
                                Section_Calc_Result* r) {
  if (!model || !forces || !limits || !r) return 0;
  Put_Input(model, forces, r);
  Section_Area_Values Ac;
  Calc_Section_Area_Values(model, SELECT_CONCRETE, 1, &Ac);
  // The shortcut needs a minimum factor, some steel and a concrete area; otherwise the general
  // search runs at once.
  if (limits[0] >= 0.0001 && limits[2] > 0.0 && Ac.v[0] >= 0.0001) {
    // Saved after Put_Input, so a failed shortcut is undone completely while the input forces and
    // the centroid needed by Put_Forces remain.
    Section_Calc_Result saved = *r;
    if (Fill_Required_Factor_Direct(model, forces, limits, &Ac, r)) return 1;
    *r = saved;
  }
  const double F[4] = {forces[0], forces[1], forces[2], 0.0};
  Required_Factor_Result RF;
  std::memset(&RF, 0, sizeof RF);
  // The search can return success and still flag a failed outcome, so both are tested.
  if (!Calc_Required_Design_Factor(model, F, limits, &kControl, &RF) || (RF.outcome & REQUIRED_FACTOR_FAILED))
    return 0;
  const double lambda = RF.capacity_ratio;
  const double s = lambda != 0.0 ? 1.0 / lambda : 0.0;
  r->capacity_ratio = lambda;
  r->plane_angle = RF.plane.v[PLANE_ANGLE] * kRadToDeg;
  r->eps0 = RF.plane.v[PLANE_EPS0];
  r->design_factor = RF.factor;
  // The steel counts with the factor found, and s scales the forces back to the level of the
  // input.
  Put_Forces(model, RF.plane, RF.factor, s, r);
  Put_Extremes(model, RF.plane, r);
  return Fill_Point_Stress_Table(model, &RF.plane, r);
}

// This mode uses the result fields for other values than their names say: capacity_ratio,
// compression_y and plane_angle take partial resultants, axis_angle takes a distance, and axis_y
// and axis_z take distances across the neutral axis.
int Fill_Extreme_Points_Result(Section_Model* model, const double in[4], int flags, Section_Calc_Result* r) {
  if (!model || !in || !r) return 0;
  Strain_Plane p;
  if (!Plane_Of_Input(model, in, flags, &p)) return 0;
  double res[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  Calc_Partial_Resultants(model, &p, 1.0, res);
  r->n = res[0];
  r->my = res[1];
  r->mz = res[2];
  r->capacity_ratio = res[3];
  r->compression_y = res[4];
  r->plane_angle = res[5];
  if (res[0] != 0.0 && res[3] != 0.0) {
    // Distance between the points (res[1], res[2]) and (res[4], res[5]), which has a meaning only
    // if both resultants exist. Points (0, 0.1) and (0.3, 0.5) give 0.5.
    r->axis_angle = std::sqrt((res[1] - res[4]) * (res[1] - res[4]) + (res[2] - res[5]) * (res[2] - res[5]));
  } else {
    r->axis_angle = 0.0;
    // With both resultants zero the distances below are left at zero, and this still counts as
    // success.
    if (res[0] == 0.0 && res[3] == 0.0) return 1;
  }
  double axis[3];
  Calc_Neutral_Axis(model, &p, axis);
  double pts[4];
  if (!Find_Extreme_Strain_Points(model, &p, pts)) return 0;
  auto unset = [](double y, double z) { return y == kUnset && z == kUnset; };
  if (unset(pts[0], pts[1]) || unset(pts[2], pts[3])) return 0;
  const double a = axis[0], sa = std::sin(a), ca = std::cos(a);
  // Both values are measured at right angles to the neutral axis from the compression point, first
  // to the axis, then to the tension point. For an axis angle of pi, the axis at z = 0.1, the
  // compression point at 0 and the tension point at 0.5 the results are 0.1 and 0.5.
  r->axis_y = (axis[1] - pts[0]) * sa - (axis[2] - pts[1]) * ca;
  r->axis_z = (pts[2] - pts[0]) * sa - (pts[3] - pts[1]) * ca;
  return 1;
}

// Stores the pointer without copying the model, so the model must outlive its use as current
// section. With replace set, the previous section is dropped even if the new model is null and the
// call returns 0.
int Set_Current_Section(const char* name, const char* title, int number, Section_Model* model, int reference_mode,
                        int replace) {
  (void)name;
  (void)title;
  (void)number;
  if (Current_Section.set && replace) Clear_Current_Section();
  if (!model) return 0;
  Current_Section.model = model;
  Current_Section.set = 1;
  Current_Section.reference = reference_mode == 1 ? 1 : 0;
  return 1;
}

// Forgets the model without freeing it; its owner still has to do that. Returns 0 when no section
// was set.
int Clear_Current_Section() {
  if (!Current_Section.set) return 0;
  Current_Section.model = nullptr;
  Current_Section.set = 0;
  return 1;
}

int Calc_Current_Section(int mode, const double* in, Section_Calc_Result* result) {
  if (!result) return 0;
  // Cleared before the input is tested, so a refused call does not leave values of an earlier one.
  Zero(result);
  Section_Model* model = Current_Section.set ? Current_Section.model : nullptr;
  if (!model || !in || mode < 1 || mode > 5) return 0;
  Clear_Model_State(model, MODEL_PREPARE_MASK);

  int ok = 0;
  if (mode == 1 || mode == 5) {
    const int flags = in[3] == 1.0 ? EDGE_STRAIN_SECOND_AT_CONCRETE : 0x20;
    ok = mode == 1 ? Fill_Section_Check_Result(model, in, flags, result)
                   : Fill_Extreme_Points_Result(model, in, flags, result);
  } else {
    double ys, zs;
    Concrete_Centroid(model, &ys, &zs);
    double N = in[0], My = in[1], Mz = in[2];
    // Reference 0 means the moments are given about the origin, otherwise about the concrete
    // centroid. Both are first brought to the centroid and then to the origin for the solvers.
    // With zs = 0.25, N = -100 and My = 30, reference 0 ends at 30 again and reference 1 at 5.
    if (Current_Section.reference == 0) {
      My -= zs * N;
      Mz += ys * N;
    }
    const double F[3] = {N, My + zs * N, Mz - ys * N};  // about the origin
    if (mode == 2) {
      ok = Fill_Forces_Result(model, F, result);
    } else if (mode == 3) {
      ok = Fill_Capacity_Result(model, F, result);
    } else {
      Section_Area_Values S;
      Calc_Section_Area_Values(model, SELECT_DESIGN_STEEL, 1, &S);
      const double As = S.v[0];
      Calc_Section_Area_Values(model, SELECT_CONCRETE, 1, &S);
      const double Ac = S.v[0];
      // The first limit turns a percentage of the concrete area into a factor on the existing
      // steel. For in[4] = 0.5, Ac = 0.6 and As = 0.0015 it is 0.003 / 0.0015 = 2. Without design
      // steel it is 0, which rules out the shortcut and avoids the division.
      const double limits[4] = {As > 0.0 ? in[4] * 0.01 * Ac / As : 0.0, in[5] * 100.0 * Ac, As, in[3]};
      ok = Fill_Required_Factor_Result(model, F, limits, result);
    }
  }
  // The fill functions write fields before they know whether they succeed, so partial results are
  // wiped here.
  if (!ok) Zero(result);
  return ok ? 1 : 0;
}

// Builds a model with one area group for the polygon and one point group per bar. Fewer than three
// corners give a model without concrete area. The caller owns the returned model; null means bad
// arguments or a failed step, with nothing left allocated.
Section_Model* Build_Simple_Section_Model(int id, int polygon_count, const double y[], const double z[],
                                          int bar_count, const double bar_y[], const double bar_z[],
                                          const double bar_areas[], const Stress_Strain_Law* concrete,
                                          const Stress_Strain_Law* steel) {
  if (polygon_count > 2 && (!y || !z || !concrete)) return nullptr;
  if (bar_count > 0 && (!bar_y || !bar_z || !bar_areas || !steel)) return nullptr;
  Section_Model* m = New_Section_Model(id, 0);
  if (!m) return nullptr;
  // Frees the model with what was added to it. An object that could not be added does not belong
  // to the model yet and is therefore freed separately before this is called.
  auto fail = [&]() -> Section_Model* {
    Free_Section_Model(m);
    return nullptr;
  };
  // A default law fills in when the caller has no use for one, because both laws are added even
  // without a polygon or bars.
  const Stress_Strain_Law* cl = concrete ? concrete : Find_Predefined_Law("B25");
  const Stress_Strain_Law* sl = steel ? steel : Find_Predefined_Law("BSt 500 SA");
  // The model gets its own copy, so the caller's law stays with the caller and is not freed along
  // with the model.
  Stress_Strain_Law* c_law = cl ? Copy_Stress_Strain_Law(cl) : nullptr;
  if (!c_law) return fail();
  if (!Add_Section_Law(m, c_law)) {
    Free_Stress_Strain_Law(c_law);
    return fail();
  }
  Stress_Strain_Law* s_law = sl ? Copy_Stress_Strain_Law(sl) : nullptr;
  if (!s_law) return fail();
  if (!Add_Section_Law(m, s_law)) {
    Free_Stress_Strain_Law(s_law);
    return fail();
  }
  if (polygon_count > 2) {
    Section_Group* g = New_Area_Group(1, c_law);
    if (!g) return fail();
    if (!Add_Section_Group(m, g)) {
      Free_Section_Group(g);
      return fail();
    }
    Section_Node* first = nullptr;
    Section_Node* prev = nullptr;
    // From the second corner on, each new node is joined to the previous one. Four corners give
    // edges 1 to 3 here, and edge 4 closes the outline after the loop.
    for (int k = 0; k < polygon_count; ++k) {
      Section_Node* node = New_Section_Node(k + 1, y[k], z[k]);
      if (!node) return fail();
      if (!Add_Section_Node(m, node)) {
        Free_Section_Node(node);
        return fail();
      }
      if (prev) {
        Section_Edge* e = New_Section_Edge(k, prev, node, 0.0);
        if (!e) return fail();
        if (!Add_Section_Edge(m, e)) {
          Free_Section_Edge(e);
          return fail();
        }
        if (!Add_Area_Edge(g, e)) return fail();
      } else {
        first = node;
      }
      prev = node;
    }
    // The outline must be closed, since walking the area takes only the start node of each edge.
    Section_Edge* closing = New_Section_Edge(polygon_count, prev, first, 0.0);
    if (!closing) return fail();
    if (!Add_Section_Edge(m, closing)) {
      Free_Section_Edge(closing);
      return fail();
    }
    if (!Add_Area_Edge(g, closing)) return fail();
  }
  for (int b = 0; b < bar_count; ++b) {
    Section_Node* node = New_Section_Node(b + 1, bar_y[b], bar_z[b]);
    if (!node) return fail();
    if (!Add_Section_Node(m, node)) {
      Free_Section_Node(node);
      return fail();
    }
    // Group number 1 is kept for the polygon, so bars start at 2.
    Section_Group* g = New_Point_Group(b + 2, s_law);
    if (!g) return fail();
    if (!Add_Section_Group(m, g)) {
      Free_Section_Group(g);
      return fail();
    }
    if (!Add_Group_Point(g, node, bar_areas[b])) return fail();
  }
  return m;
}

int Solve_Plane_For_Forces_Default(Section_Model* model, const double forces[4], Strain_Plane* out) {
  Plane_Search_Result R;
  std::memset(&R, 0, sizeof R);
  const int ok = Calc_Strain_Plane_For_Forces(model, forces, 1.0, &kControl, &R, 0);
  // The plane is handed out even when the search fails, so the return value must be tested before
  // it is used.
  if (out) *out = R.plane;
  return ok;
}

// Integration rule tables of the element library and the element types 1 to 3:
// the shear-deformable triangle (1) and quadrilateral (2) with bilinear (or
// linear) rotations and an assumed shear strain along the sides, and the
// discrete-Kirchhoff triangle (3) with quadratic rotations over corners and
// side midpoints.  Type 4 keeps its own path in element.cpp.

#include "plate/element_types.hpp"

#include <cmath>

#include "plate/element.hpp"

// Tabulates interpolation functions and their derivatives at quadrature and evaluation points
// during compilation, then uses these tables to form stiffness matrices, moments and shear forces
// of plate elements. A 1-based element type selects a row that names its rules, and each rule
// gives offsets into one shared value array. Stiffness and moments both go through the
// transformation matrix from corner freedoms to internal rotations, so the two stay consistent.
// Kind 1 elements get their shear from the moment gradients, kind 2 from an assumed strain along
// the sides. The tables are constant and the routines keep no state between calls; a nonzero
// status means the output must be discarded.
Plate_Rigidities Plate_Material(const double* m) {
  const double e = m[0], nu = m[1], t = m[2];
  const double t3 = e * t * t * t;
  Plate_Rigidities r;
  // The three bending constants are tied by lambda = nu d and lambda + 2 mu = d, so the stiffness
  // (lambda, mu) and the moments (d, nu) describe the same material. With E t³ = 12 and nu = 0.3:
  // lambda = 0.3297, mu = 0.3846, d = 1.0989. A nu of 1 or -1 divides by zero.
  r.lambda = nu * t3 / (12.0 * (1.0 + nu) * (1.0 - nu));
  r.mu = t3 / (24.0 * (1.0 + nu));
  r.d = t3 / (12.0 * (1.0 - nu * nu));
  r.nu = nu;
  r.shear = 5.0 * e * t / (12.0 * (1.0 + nu));  // (5/6) G t
  return r;
}

namespace {

// ---------------------------------------------------------------------------
// Rule tables, built at compile time from the interpolation functions.

enum Fam : int { kNone, kLine2, kLine3, kTri3, kTri6, kQuad4, kQuad8 };

// The number of functions fixes how many values each point takes in the table, so it must agree
// with what Fam_Eval writes for the same family.
constexpr int Fam_Count(Fam f) {
  switch (f) {
    case kLine2: return 2;
    case kLine3: return 3;
    case kTri3: return 3;
    case kTri6: return 6;
    case kQuad4: return 4;
    case kQuad8: return 8;
    default: return 0;
  }
}

// kNone also yields 2 here, which is harmless because its function count is 0.
constexpr int Fam_Dim(Fam f) { return f == kLine2 || f == kLine3 ? 1 : 2; }

// Values v (one per function) and derivatives d (Fam_Dim per function).
constexpr void Fam_Eval(Fam f, double xi, double eta, double* v, double* d) {
  // Nothing is written for kNone, and a line family ignores eta. The caller supplies room for the
  // largest family, 8 values and 16 derivatives.
  switch (f) {
    case kLine2:
      v[0] = 0.5 * (1 - xi), v[1] = 0.5 * (1 + xi);
      d[0] = -0.5, d[1] = 0.5;
      return;
    case kLine3:  // nodes -1, 0, 1
      v[0] = 0.5 * xi * (xi - 1), v[1] = 1 - xi * xi, v[2] = 0.5 * xi * (xi + 1);
      d[0] = xi - 0.5, d[1] = -2 * xi, d[2] = xi + 0.5;
      return;
    case kTri3:
      v[0] = 1 - xi - eta, v[1] = xi, v[2] = eta;
      d[0] = -1, d[1] = -1, d[2] = 1, d[3] = 0, d[4] = 0, d[5] = 1;
      return;
    case kTri6: {
      // corner 1, midpoint 1-2, corner 2, midpoint 2-3, corner 3, midpoint 3-1
      const double l[3] = {1 - xi - eta, xi, eta};
      // Derivatives of the three area coordinates with respect to ξ and η; the chain rule below
      // needs nothing else.
      const double lx[3] = {-1, 1, 0}, ly[3] = {-1, 0, 1};
      for (int k = 0; k < 3; ++k) {
        // The wrap closes the triangle: for k = 2 the midpoint function is 4 l3 l1, stored at
        // index 5. Corners thus take the even indices and midpoints the odd ones, the same order
        // in which Side_Kirchhoff_Rows numbers its rotations.
        const int k1 = (k + 1) % 3;
        v[2 * k] = l[k] * (2 * l[k] - 1);
        d[4 * k] = (4 * l[k] - 1) * lx[k];
        d[4 * k + 1] = (4 * l[k] - 1) * ly[k];
        v[2 * k + 1] = 4 * l[k] * l[k1];
        d[4 * k + 2] = 4 * (lx[k] * l[k1] + l[k] * lx[k1]);
        d[4 * k + 3] = 4 * (ly[k] * l[k1] + l[k] * ly[k1]);
      }
      return;
    }
    case kQuad4: {
      // Corner signs run counter-clockwise from (-1, -1), matching kQuadCorners, so function k is
      // 1 at point k of that list and 0 at the other three.
      const double a[4] = {-1, 1, 1, -1}, b[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        v[k] = 0.25 * (1 + a[k] * xi) * (1 + b[k] * eta);
        d[2 * k] = 0.25 * a[k] * (1 + b[k] * eta);
        d[2 * k + 1] = 0.25 * b[k] * (1 + a[k] * xi);
      }
      return;
    }
    case kQuad8: {
      const double a[8] = {-1, 0, 1, 1, 1, 0, -1, -1}, b[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
      for (int k = 0; k < 8; ++k) {
        // A node with both coordinates nonzero is a corner (even k); otherwise the zero coordinate
        // tells which way the side runs. The exact comparison with 0 is sound because the values
        // are literals. At node 2, (1, -1), the corner formula gives 0.25 * 2 * 2 * (1 + 1 - 1) =
        // 1.
        if (a[k] != 0 && b[k] != 0) {
          v[k] = 0.25 * (1 + a[k] * xi) * (1 + b[k] * eta) * (a[k] * xi + b[k] * eta - 1);
          d[2 * k] = 0.25 * a[k] * (1 + b[k] * eta) * (2 * a[k] * xi + b[k] * eta);
          d[2 * k + 1] = 0.25 * b[k] * (1 + a[k] * xi) * (a[k] * xi + 2 * b[k] * eta);
        } else if (a[k] == 0) {
          v[k] = 0.5 * (1 - xi * xi) * (1 + b[k] * eta);
          d[2 * k] = -xi * (1 + b[k] * eta);
          d[2 * k + 1] = 0.5 * b[k] * (1 - xi * xi);
        } else {
          v[k] = 0.5 * (1 + a[k] * xi) * (1 - eta * eta);
          d[2 * k] = 0.5 * a[k] * (1 - eta * eta);
          d[2 * k + 1] = -eta * (1 + a[k] * xi);
        }
      }
      return;
    }
    default:
      return;
  }
}

struct Pt {
  double xi, eta, w;
};

// Roots are written out as literals so that they can be used in the compile-time table build.
constexpr double kG2 = 0.57735026918962576;  // 1/sqrt(3)
constexpr double kG3 = 0.77459666924148338;  // sqrt(3/5)
constexpr double kS15 = 3.8729833462074169;  // sqrt(15)
// Points of the seven-point triangle rule come in two groups of three, with kB = 1 - 2 kA in each
// because the area coordinates sum to 1.
constexpr double kA1 = (6 - kS15) / 21, kB1 = (9 + 2 * kS15) / 21, kW1 = (155 - kS15) / 2400;
constexpr double kA2 = (6 + kS15) / 21, kB2 = (9 - 2 * kS15) / 21, kW2 = (155 + kS15) / 2400;
constexpr double kW5 = 5.0 / 9.0, kW8 = 8.0 / 9.0;

constexpr Pt kLineGauss2[] = {{-kG2, 0, 1}, {kG2, 0, 1}};
constexpr Pt kLineGauss3[] = {{-kG3, 0, kW5}, {0, 0, kW8}, {kG3, 0, kW5}};
// Triangle weights sum to 1/2, the area of the reference triangle, in each of the three triangle
// rules; for seven points, 9/80 + 3 (kW1 + kW2) = 0.1125 + 0.3875. No further factor 1/2 belongs
// in the integration loops.
constexpr Pt kTri1[] = {{1.0 / 3, 1.0 / 3, 0.5}};
constexpr Pt kTriGauss3[] = {{1.0 / 6, 1.0 / 6, 1.0 / 6},
                             {2.0 / 3, 1.0 / 6, 1.0 / 6},
                             {1.0 / 6, 2.0 / 3, 1.0 / 6}};
constexpr Pt kTriGauss7[] = {{1.0 / 3, 1.0 / 3, 9.0 / 80}, {kA1, kA1, kW1}, {kB1, kA1, kW1},
                             {kA1, kB1, kW1},              {kA2, kA2, kW2}, {kB2, kA2, kW2},
                             {kA2, kB2, kW2}};
// Evaluation points carry weight 0 as a filler; their rules set the weights flag to false, so it
// never reaches the table.
constexpr Pt kTriCorners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
constexpr Pt kQuadCorners[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
constexpr Pt kQuadNodes8[] = {{-1, -1, 0}, {0, -1, 0}, {1, -1, 0}, {1, 0, 0},
                              {1, 1, 0},   {0, 1, 0},  {-1, 1, 0}, {-1, 0, 0}};
constexpr Pt kQuadGauss2[] = {{-kG2, -kG2, 1}, {kG2, -kG2, 1}, {kG2, kG2, 1}, {-kG2, kG2, 1}};
constexpr Pt kQuadGauss3[] = {
    {-kG3, -kG3, kW5 * kW5}, {0, -kG3, kW8 * kW5}, {kG3, -kG3, kW5 * kW5},
    {-kG3, 0, kW5 * kW8},    {0, 0, kW8 * kW8},    {kG3, 0, kW5 * kW8},
    {-kG3, kG3, kW5 * kW5},  {0, kG3, kW8 * kW5},  {kG3, kG3, kW5 * kW5}};

// One rule in symbolic form, before its blocks are laid out. The points pointer refers to the
// constant arrays above and owns nothing.
struct RuleDef {
  const Pt* points;
  int count;
  bool weights;     // false: evaluation at the corners or nodes
  Fam values;       // shape values
  Fam interp;       // derivatives of the interpolation functions
  bool interp_values;  // the fourth column holds values of `interp` instead
  Fam geometry;     // derivatives of the geometry functions
};

// Deducing N from the array keeps the stored count equal to the real number of points.
template <int N>
constexpr RuleDef Rule(const Pt (&p)[N], bool w, Fam v, Fam d, Fam g, bool dv = false) {
  return RuleDef{p, N, w, v, d, dv, g};
}

// Position is meaning: rule r is entry r - 1, and the element type rows refer to rules by that
// number, so entries must not be reordered or removed. Where the geometry family is smaller than
// the interpolation family, as in rule 17 (kTri3 under kTri6), straight-sided corner geometry
// carries quadratic functions.
constexpr RuleDef kRuleDefs[26] = {
    Rule(kLineGauss2, true, kLine2, kLine2, kLine2),           // 1
    Rule(kLineGauss3, true, kLine3, kLine3, kLine3),           // 2
    Rule(kTriGauss7, true, kTri3, kTri3, kTri3),               // 3
    Rule(kTriGauss3, true, kTri3, kTri3, kTri3),               // 4
    Rule(kTri1, true, kTri3, kTri3, kTri3),                    // 5
    Rule(kQuadCorners, false, kQuad4, kQuad4, kQuad4),         // 6
    Rule(kQuadGauss2, true, kQuad4, kQuad4, kQuad4),           // 7
    Rule(kQuadGauss2, true, kQuad8, kQuad8, kQuad8),           // 8
    Rule(kTriGauss7, true, kTri6, kTri6, kTri6),               // 9
    Rule(kTriGauss3, true, kTri6, kTri6, kTri6),               // 10
    Rule(kTri1, true, kTri6, kTri6, kTri6),                    // 11
    Rule(kQuadNodes8, false, kQuad8, kQuad8, kQuad8),          // 12
    Rule(kQuadGauss3, true, kQuad8, kQuad8, kQuad8),           // 13
    Rule(kQuadGauss2, true, kQuad4, kQuad4, kQuad4),           // 14
    Rule(kTriCorners, false, kTri3, kTri3, kTri3),             // 15
    Rule(kQuadCorners, false, kQuad4, kQuad4, kQuad4),         // 16
    Rule(kTriGauss3, true, kTri6, kTri6, kTri3),               // 17
    Rule(kQuadGauss2, true, kQuad8, kQuad8, kQuad4),           // 18
    Rule(kTriCorners, false, kTri6, kTri6, kTri3),             // 19
    Rule(kQuadCorners, false, kQuad8, kQuad8, kQuad4),         // 20
    Rule(kTriGauss3, true, kTri6, kTri3, kTri3, true),         // 21
    Rule(kQuadGauss2, true, kQuad8, kQuad4, kQuad4, true),     // 22
    Rule(kTriGauss7, true, kTri6, kTri6, kTri3),               // 23
    Rule(kQuadGauss3, true, kQuad8, kQuad8, kQuad4),           // 24
    Rule(kTriGauss7, true, kTri6, kTri3, kTri3, true),         // 25
    Rule(kQuadGauss3, true, kQuad8, kQuad4, kQuad4, true),     // 26
};

// The 26 rules fill 3100 entries including the unused index 0. Raise this when added rules no
// longer fit.
constexpr int kValueCapacity = 4096;

struct Rule_Tables {
  std::int32_t rules[26][5];
  double values[kValueCapacity];
  std::int32_t count;
};

// Lays the blocks of each rule end to end in the order weights, values, interpolation, geometry.
// Rule 1 (2 points, 2 line functions) gets weights at 1, values at 3, interpolation derivatives at
// 7 and geometry derivatives at 11, so rule 2 starts at 15. Value-initialising t leaves the offset
// of an absent block at 0.
constexpr Rule_Tables Build_Rule_Tables() {
  Rule_Tables t{};
  int pos = 1;  // index 0 stays unused, so that offset 0 can mean "none"
  for (int r = 0; r < 26; ++r) {
    const RuleDef& def = kRuleDefs[r];
    t.rules[r][0] = def.count;
    if (def.weights) {
      t.rules[r][1] = pos;
      for (int p = 0; p < def.count; ++p) t.values[pos++] = def.points[p].w;
    }
    const Fam fams[3] = {def.values, def.interp, def.geometry};
    for (int c = 0; c < 3; ++c) {
      const Fam f = fams[c];
      if (f == kNone) continue;
      // The first block holds values in every rule; the second does so just for rules 21, 22, 25
      // and 26, which shrinks it from two numbers per function to one.
      const bool as_values = c == 0 || (c == 1 && def.interp_values);
      t.rules[r][2 + c] = pos;
      for (int p = 0; p < def.count; ++p) {
        double v[8] = {}, d[16] = {};
        Fam_Eval(f, def.points[p].xi, def.points[p].eta, v, d);
        const int n = as_values ? Fam_Count(f) : Fam_Count(f) * Fam_Dim(f);
        for (int k = 0; k < n; ++k) t.values[pos++] = as_values ? v[k] : d[k];
      }
    }
  }
  // The count includes the unused entry 0, so it is the length of the used part of the array, not
  // the number of stored values.
  t.count = pos;
  return t;
}

constexpr Rule_Tables kRuleTables = Build_Rule_Tables();
static_assert(kRuleTables.count <= kValueCapacity);

// ---------------------------------------------------------------------------
// Element types 1 to 3.

struct Type_Info {
  int corners, kind, results, stiffness, shear;
  int functions;  // interpolation functions of the rotations
};

// The type is used as an index without a check, so callers must have validated it. Kind 1
// interpolates rotations at corners and side midpoints, which doubles the functions: 6 for a
// triangle, against 3 for a kind 2 triangle.
Type_Info Info(std::int32_t type) {
  const std::int32_t* row = Plate_Element_Types[type - 1];
  Type_Info i{row[0], row[2], row[3], row[4], row[5], 0};
  i.functions = i.kind == 1 ? 2 * i.corners : i.corners;
  return i;
}

int Rule_Points(int rule) { return kRuleTables.rules[rule - 1][0]; }

const double* Rule_Block(int rule, int column) {  // column 1..4 of the rule's row
  // Offsets are already 0-based positions in the value array, so nothing is subtracted. A null
  // result means the rule has no such block, for example weights of a corner rule.
  const int off = kRuleTables.rules[rule - 1][column];
  return off > 0 ? kRuleTables.values + off : nullptr;
}

using Material = Plate_Rigidities;

// Global derivatives of `functions` functions at one point (none for 0).
bool Point_Derivatives(const double* corners, int corner_count, int functions,
                       const double* geometry, const double* interp, double* global,
                       double& det) {
  std::int32_t status = 0;
  const std::int32_t two = 2, ng = corner_count, nf = functions;
  double dummy[2];
  // With zero functions the caller wants just the determinant and may pass null for interp and
  // global; the geometry block and a dummy buffer then stand in, so that no null pointer is handed
  // on.
  Shape_Derivatives_Global(corners, two, ng, nf, geometry, interp ? interp : geometry, status,
                           global ? global : dummy, det);
  return status == 0;
}

void Zero(double* a, int n) {
  for (int k = 0; k < n; ++k) a[k] = 0.0;
}

// Moments from the gradient of the rotations (grad(a, g) = dβa/dxg).
void Moments_From_Gradient(const Material& m, const double* grad, double* r) {
  // The gradient is column-major, with the rotation component as row and the direction as column,
  // so grad[1] is βy,x and grad[2] is βx,y.
  const double bxx = grad[0], byx = grad[1], bxy = grad[2], byy = grad[3];
  r[0] = -m.d * (bxx + m.nu * byy);
  r[1] = -m.d * (byy + m.nu * bxx);
  // The twisting factor (1 - nu) d / 2 equals mu of Plate_Material.
  r[2] = -(1.0 - m.nu) * m.d / 2.0 * (bxy + byx);
}

// Shear forces at the points of the results rule from corner moments, by the
// linear (bilinear) geometry functions.  A one-point rule takes the moments
// of block 0 for every corner.
bool Corner_Shear(const Type_Info& info, const double* corners, const double* moments,
                  int in_stride, int out_stride, double* out, int out_offset) {
  const int rule = info.results, np = Rule_Points(rule), nc = info.corners;
  const double* geo = Rule_Block(rule, 4);
  for (int p = 0; p < np; ++p) {
    double dn[8], det;
    // The geometry block serves as interpolation block too, since the moments vary with the corner
    // functions. Stepping by 2 nc per point requires a results rule whose geometry family has
    // exactly one function per corner.
    if (!Point_Derivatives(corners, nc, nc, geo + 2 * nc * p, geo + 2 * nc * p, dn, det)) {
      return false;
    }
    double qx = 0.0, qy = 0.0;
    for (int k = 0; k < nc; ++k) {
      // With a single block the moments are constant over the element, and because the function
      // derivatives sum to zero the shear comes out as zero up to rounding.
      const double* mk = moments + (np == 1 ? 0 : k * in_stride);
      // Equilibrium of the plate: qx = mxx,x + mxy,y and qy = mxy,x + myy,y, with each block
      // ordered mxx, myy, mxy.
      qx += mk[0] * dn[2 * k] + mk[2] * dn[2 * k + 1];
      qy += mk[2] * dn[2 * k] + mk[1] * dn[2 * k + 1];
    }
    // Every point reads the moments of all corners, so these slots must not overlap them.
    // Typed_Element_Moments works in place by writing at offset 3, behind the three moments.
    out[p * out_stride + out_offset] = qx;
    out[p * out_stride + out_offset + 1] = qy;
  }
  return true;
}

// Spreads the result of a one-point rule to the other corners, so callers always find one block
// per corner. Entries beyond the given number of values in each stride are left untouched.
void Copy_First_Block(int corners, int values, int stride, double* out) {
  for (int c = 1; c < corners; ++c) {
    for (int k = 0; k < values; ++k) out[c * stride + k] = out[k];
  }
}

// Vector and length of the side from corner k to the next, wrapping at the last corner. False
// means coincident corners or a NaN coordinate, since the comparison then fails; callers divide by
// the length.
bool Side(const double* corners, int nc, int k, double& dx, double& dy, double& len) {
  const int k1 = (k + 1) % nc;
  dx = corners[2 * k1] - corners[2 * k];
  dy = corners[2 * k1 + 1] - corners[2 * k + 1];
  len = std::sqrt(dx * dx + dy * dy);
  return len > 0.0;
}

}  // namespace

const std::int32_t (&Element_Rules)[26][5] = kRuleTables.rules;
// The extern declaration in element.hpp gives this const pointer external linkage; without it the
// name would be local to this source.
const double* const Element_Rule_Values = kRuleTables.values;
const std::int32_t Element_Rule_Value_Count = kRuleTables.count;

void Typed_Element_Transformation(std::int32_t type, const double* corners, std::int32_t mode,
                                  std::int32_t& status, double* matrix) {
  const Type_Info info = Info(type);
  const int nc = info.corners, cols = 3 * nc;
  if (mode < 1 || mode > 3 || (mode == 3 && info.kind != 2)) {
    status = 3;
    return;
  }
  int rows;
  if (info.kind == 1) {
    // Kind 1 has two rotations at 2 nc nodes, hence 4 nc rows in mode 1. The row count is also the
    // column stride of the matrix, so callers must use the same number when they multiply by it.
    rows = mode == 1 ? 4 * nc : 3 * nc;
  } else {
    rows = 2 * nc;
  }
  // The code below sets or adds just the nonzero entries, so the whole matrix has to be cleared
  // first.
  Zero(matrix, rows * cols);
  auto at = [&](int r, int c) -> double& { return matrix[c * rows + r]; };
  double tx[4], ty[4], tl[4];
  // All sides are measured before any row is written, because mode 3 needs the incoming side of a
  // corner as well as the outgoing one. This also rejects coincident corners in modes that never
  // use a length.
  for (int k = 0; k < nc; ++k) {
    double dx, dy, len;
    if (!Side(corners, nc, k, dx, dy, len)) {
      status = 2;
      return;
    }
    tx[k] = dx, ty[k] = dy, tl[k] = len;
  }
  for (int k = 0; k < nc; ++k) {
    const int k1 = (k + 1) % nc;
    const int wk = 3 * k, wk1 = 3 * k1;
    const double dx = tx[k], dy = ty[k], len = tl[k];
    if (info.kind == 1 && mode == 1) {
      Side_Kirchhoff_Rows(matrix, rows, k, wk, wk1, dx, dy, len);
    } else if (info.kind == 1) {
      Side_Third_Point_Rows(matrix, rows, k, wk, wk1, dx, dy);
    } else if (mode == 1) {
      at(2 * k, wk + 1) = 1.0;
      at(2 * k + 1, wk + 2) = 1.0;
    } else if (mode == 2) {
      // w at the corner and at the side midpoint (cubic Hermite)
      const int r = 2 * k;
      at(r, wk) = 1.0;
      at(r + 1, wk) = 0.5;
      at(r + 1, wk1) = 0.5;
      // The Hermite end-slope term at midspan is L/8 times the slope along the side, and L times
      // the direction cosines is (dx, dy), so the length cancels.
      at(r + 1, wk + 1) = 0.125 * dx;
      at(r + 1, wk + 2) = 0.125 * dy;
      at(r + 1, wk1 + 1) = -0.125 * dx;
      at(r + 1, wk1 + 2) = -0.125 * dy;
    }
  }
  if (info.kind == 2 && mode == 3) {
    // Tangential shear strain of side i (node i -> i+1), constant along it:
    // g_i = (w_i+1 - w_i)/L - (βs_i + βs_i+1)/2, βs the rotation along the
    // side.  At corner k the Cartesian strain γ = (γx, γy) has the tangential
    // components g of the incoming side (tangent t1) and of the outgoing side
    // (tangent t2): γ = (g1 (t1 - c t2) + g2 (t2 - c t1)) / (1 - c²), c = t1·t2.
    for (int k = 0; k < nc; ++k) {
      const int sides[2] = {(k + nc - 1) % nc, k};
      const double t1x = tx[sides[0]] / tl[sides[0]], t1y = ty[sides[0]] / tl[sides[0]];
      const double t2x = tx[sides[1]] / tl[sides[1]], t2y = ty[sides[1]] / tl[sides[1]];
      const double c = t1x * t2x + t1y * t2y;
      const double sin2 = 1.0 - c * c;
      // Written as a negation so that a NaN is rejected too. The bound on the squared sine keeps
      // the divisions below finite.
      if (!(sin2 > 1e-12)) {
        status = 2;  // adjacent sides parallel
        return;
      }
      // Coefficients of g1 and g2 in γx and γy. At corner (0, 0) of a unit square numbered
      // counter-clockwise, t1 = (0, -1) and t2 = (1, 0), so c = 0, ax = {0, 1} and ay = {-1, 0}:
      // γx is the strain of the outgoing side, γy minus that of the incoming one.
      const double ax[2] = {(t1x - c * t2x) / sin2, (t2x - c * t1x) / sin2};
      const double ay[2] = {(t1y - c * t2y) / sin2, (t2y - c * t1y) / sin2};
      for (int s = 0; s < 2; ++s) {
        const int i = sides[s], i1 = (i + 1) % nc;
        const double len = tl[i], cs = tx[i] / len, sn = ty[i] / len;
        const int cw[2] = {3 * i, 3 * i1};
        const double gw[2] = {-1.0 / len, 1.0 / len};
        for (int e = 0; e < 2; ++e) {
          for (int row = 0; row < 2; ++row) {
            const double a = row == 0 ? ax[s] : ay[s];
            // Entries must accumulate: both sides meet at corner k and contribute to the same
            // three columns.
            at(2 * k + row, cw[e]) += a * gw[e];
            at(2 * k + row, cw[e] + 1) += a * (-0.5 * cs);
            at(2 * k + row, cw[e] + 2) += a * (-0.5 * sn);
          }
        }
      }
    }
  }
  status = 0;
}

void Typed_Element_Stiffness(std::int32_t type, const double* corners, const double* material,
                             std::int32_t& status, double* stiffness_packed) {
  const Type_Info info = Info(type);
  const int nc = info.corners, nf = info.functions, ndof = 3 * nc;
  const Material m = Plate_Material(material);
  const int rule = info.stiffness, np = Rule_Points(rule);
  const double* w = Rule_Block(rule, 1);
  const double* dint = Rule_Block(rule, 3);
  const double* geo = Rule_Block(rule, 4);
  // Sized for the largest case, 9 points with 8 functions of 2 derivatives each; the packed Gram
  // matrix of order 16 then needs 16 * 17 / 2 = 136 entries.
  double g[9 * 16], factor[9];
  for (int p = 0; p < np; ++p) {
    double det;
    if (!Point_Derivatives(corners, nc, nf, geo + 2 * nc * p, dint + 2 * nf * p, g + 2 * nf * p,
                           det)) {
      status = 2;
      return;
    }
    // Weight times Jacobian determinant, the area share of the point.
    factor[p] = w[p] * det;
  }
  double gram[136];
  const std::int32_t n = 2 * nf, points = np, two = 2, functions = nf;
  Packed_Gram_Sum(g, n, factor, points, gram);
  double work[16];
  if (info.kind == 1) {
    // bending in the internal rotations, then to the corner freedoms
    double kb[136];
    Zero(kb, n * (n + 1) / 2);
    const std::int32_t one = 1;
    // Internal rotations are stored as pairs, hence 2 freedoms per node starting at the first.
    Packed_Isotropic_Stiffness(gram, two, functions, two, one, m.lambda, m.mu, kb);
    double t[16 * 12];
    Typed_Element_Transformation(type, corners, 1, status, t);
    if (status != 0) return;
    const std::int32_t order = ndof, zero = 0;
    // Forms tᵀ kb t, which brings the bending stiffness from the 2 nf internal rotations to the 3
    // nc corner freedoms.
    Packed_Congruence(kb, t, stiffness_packed, n, order, zero, work);
    status = 0;
    return;
  }
  // Shear-deformable: bending on the rotations of each corner ...
  Zero(stiffness_packed, ndof * (ndof + 1) / 2);
  // Each corner has three freedoms and the rotations begin at the second, so the deflection rows
  // receive nothing from bending.
  const std::int32_t three = 3, second = 2;
  Packed_Isotropic_Stiffness(gram, two, functions, three, second, m.lambda, m.mu,
                             stiffness_packed);
  // ... and the assumed shear strain, interpolated from the corners.
  const int srule = info.shear, nps = Rule_Points(srule);
  const double* ws = Rule_Block(srule, 1);
  const double* vals = Rule_Block(srule, 2);
  const double* sgeo = Rule_Block(srule, 4);
  double sfactor[9];
  // Equal point counts are taken to mean the same points and weights, and the factors are reused.
  // A type row must therefore not pair two different rules of equal size.
  if (nps != np) {
    for (int p = 0; p < nps; ++p) {
      double det;
      if (!Point_Derivatives(corners, nc, 0, sgeo + 2 * nc * p, nullptr, nullptr, det)) {
        status = 2;
        return;
      }
      sfactor[p] = ws[p] * det;
    }
  } else {
    for (int p = 0; p < nps; ++p) sfactor[p] = factor[p];
  }
  double mass[10], shear[36];
  const std::int32_t ncr = nc, spoints = nps;
  Packed_Gram_Sum(vals, ncr, sfactor, spoints, mass);
  Zero(shear, 2 * nc * (2 * nc + 1) / 2);
  const std::int32_t one = 1;
  // The same scalar matrix of the corner functions acts on γx and on γy, scaled by the shear
  // rigidity; the two components do not couple.
  Packed_Add_Scaled_Block(mass, two, ncr, two, one, m.shear, shear);
  double ts[8 * 12];
  Typed_Element_Transformation(type, corners, 3, status, ts);
  if (status != 0) return;
  const std::int32_t order_s = 2 * nc, order = ndof;
  // The bending part already sits in stiffness_packed, so the shear part has to be added
  // (operation 1); the kind 1 branch passes 0 because its target was not cleared.
  Packed_Congruence(shear, ts, stiffness_packed, order_s, order, one, work);
  status = 0;
}

void Typed_Element_Moments(std::int32_t type, const double* corners, const double* material,
                           const double* displacements, std::int32_t stride,
                           std::int32_t& status, double* results) {
  const Type_Info info = Info(type);
  const int nc = info.corners, nf = info.functions, ndof = 3 * nc;
  const Material m = Plate_Material(material);
  double t[16 * 12], beta[16];
  Typed_Element_Transformation(type, corners, 1, status, t);
  if (status != 0) return;
  const std::int32_t rows = 2 * nf, cols = ndof;
  // The product holds (βx, βy) pairs node by node, which is a 2 x nf column-major matrix and can
  // go straight into the gradient product below.
  Mat_Vec(t, displacements, beta, rows, cols);
  const int rule = info.results, np = Rule_Points(rule);
  const double* dint = Rule_Block(rule, 3);
  const double* geo = Rule_Block(rule, 4);
  for (int p = 0; p < np; ++p) {
    double dn[16], det;
    if (!Point_Derivatives(corners, nc, nf, geo + 2 * nc * p, dint + 2 * nf * p, dn, det)) {
      status = 2;
      return;
    }
    double grad[4];
    const std::int32_t two = 2, functions = nf;
    Mat_Mat_T(beta, dn, grad, two, functions, two);
    Moments_From_Gradient(m, grad, results + p * stride);
  }
  if (info.kind == 1) {
    // Must follow the loop above, since the shear at one corner depends on the moments of all of
    // them.
    if (!Corner_Shear(info, corners, results, stride, stride, results, 3)) {
      status = 2;
      return;
    }
  } else {
    // (5/6) G t times the assumed shear strain
    double ts[8 * 12], gamma[8];
    Typed_Element_Transformation(type, corners, 3, status, ts);
    if (status != 0) return;
    const std::int32_t srows = 2 * nc;
    Mat_Vec(ts, displacements, gamma, srows, cols);
    const double* vals = Rule_Block(rule, 2);
    for (int p = 0; p < np; ++p) {
      double gx = gamma[2 * p], gy = gamma[2 * p + 1];
      // As many points as corners is read as evaluation at the corners in order, where the strains
      // are already known. A one-point triangle instead weights the three corner strains by 1/3
      // each.
      if (np != nc) {  // not at the corners: interpolate
        gx = gy = 0.0;
        for (int k = 0; k < nc; ++k) {
          gx += vals[p * nc + k] * gamma[2 * k];
          gy += vals[p * nc + k] * gamma[2 * k + 1];
        }
      }
      results[p * stride + 3] = m.shear * gx;
      results[p * stride + 4] = m.shear * gy;
    }
  }
  if (np == 1) Copy_First_Block(nc, 5, stride, results);
  status = 0;
}

void Typed_Element_Shear_From_Moments(std::int32_t type, const double* corners,
                                      const double* moments, std::int32_t in_stride,
                                      std::int32_t out_stride, std::int32_t& status,
                                      double* shear) {
  const Type_Info info = Info(type);
  if (!Corner_Shear(info, corners, moments, in_stride, out_stride, shear, 0)) {
    status = 2;
    return;
  }
  // The single shear pair is copied to the remaining corners, two values each, at the output
  // stride.
  if (Rule_Points(info.results) == 1) Copy_First_Block(info.corners, 2, out_stride, shear);
  status = 0;
}

void Side_Kirchhoff_Rows(double* matrix, int rows, int k, int wk, int wk1, double dx, double dy,
                         double len) {
  auto at = [&](int r, int c) -> double& { return matrix[c * rows + r]; };
  // corner rotations, then the midpoint of side k -> k+1 from the
  // Kirchhoff condition along the side
  const int rc = 4 * k, rm = 4 * k + 2;
  at(rc, wk + 1) = 1.0;
  at(rc + 1, wk + 2) = 1.0;
  const double c = dx / len, s = dy / len, f = 1.5 / len;
  // Along the side the midpoint rotation is 1.5 (w2 - w1)/L minus a quarter of the sum of the end
  // rotations, the midspan slope of a cubic; across it, the mean of the end rotations. Turned into
  // x and y this gives these factors. For a side along x, cxx = -0.25, cxy = 0 and cyy = 0.5.
  const double cxx = 0.5 - 0.75 * c * c, cxy = -0.75 * c * s, cyy = 0.5 - 0.75 * s * s;
  at(rm, wk) = -f * c;
  at(rm, wk1) = f * c;
  at(rm, wk + 1) = cxx;
  at(rm, wk1 + 1) = cxx;
  at(rm, wk + 2) = cxy;
  at(rm, wk1 + 2) = cxy;
  at(rm + 1, wk) = -f * s;
  at(rm + 1, wk1) = f * s;
  at(rm + 1, wk + 1) = cxy;
  at(rm + 1, wk1 + 1) = cxy;
  at(rm + 1, wk + 2) = cyy;
  at(rm + 1, wk1 + 2) = cyy;
}

void Side_Third_Point_Rows(double* matrix, int rows, int k, int wk, int wk1, double dx, double dy) {
  auto at = [&](int r, int c) -> double& { return matrix[c * rows + r]; };
  const int r = 3 * k;
  at(r, wk) = 1.0;
  // w at 1/3 and 2/3 of the side, cubic Hermite along it
  at(r + 1, wk) = 20.0 / 27.0;
  at(r + 1, wk1) = 7.0 / 27.0;
  at(r + 1, wk + 1) = 4.0 / 27.0 * dx;
  at(r + 1, wk + 2) = 4.0 / 27.0 * dy;
  at(r + 1, wk1 + 1) = -2.0 / 27.0 * dx;
  at(r + 1, wk1 + 2) = -2.0 / 27.0 * dy;
  at(r + 2, wk) = 7.0 / 27.0;
  at(r + 2, wk1) = 20.0 / 27.0;
  at(r + 2, wk + 1) = 2.0 / 27.0 * dx;
  at(r + 2, wk + 2) = 2.0 / 27.0 * dy;
  at(r + 2, wk1 + 1) = -4.0 / 27.0 * dx;
  at(r + 2, wk1 + 2) = -4.0 / 27.0 * dy;
}

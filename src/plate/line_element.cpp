/*
 * Computes what a straight line piece crossing a plate element adds to the element's 12
 * displacements: stiffness, load and moment vectors, and in return the deflections at the piece's
 * ends. Interpolation functions are fitted once as polynomial coefficients and kept in one shared
 * set of tables. The stiffness and vector routines check type and length, sample the element's
 * functions along the piece, combine the samples with ready integrals of the piece's own
 * interpolation, and pass the result through Element_Transformation. The end deflections take that
 * path the other way, from displacements to values on the piece.
 */
#include "plate/line_element.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "plate/element.hpp"

namespace {

// 1-based position of (i, j) in a symmetric matrix packed by columns of its upper triangle, for
// either index order: (1, 1), (1, 2), (2, 2), (1, 3) map to 1, 2, 3, 4.
inline int P(int i, int j) { return i <= j ? j * (j - 1) / 2 + i : i * (i - 1) / 2 + j; }

// Monomial coefficients of interpolation functions through given nodes, by
// solving the Vandermonde system of the chosen monomials (x^i y^j).
void Fit_Functions(int n, const int (*mono)[2], const double (*nodes)[2], int degree,
                   double* out) {
  // The coefficient of x^i y^j goes to i + (degree + 1) * j, the layout Horner_Eval reads; powers
  // missing from mono stay 0. For degree 3, x³y lands at 3 + 4 = 7.
  const int stride = (degree + 1) * (degree + 1);
  for (int f = 0; f < n; ++f) {
    double a[16][17];
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) {
        a[r][c] = std::pow(nodes[r][0], mono[c][0]) * std::pow(nodes[r][1], mono[c][1]);
      }
      // Function f must be 1 at its own node and 0 at the others. The matrix is rebuilt for each f
      // because the elimination below destroys it.
      a[r][n] = r == f ? 1.0 : 0.0;
    }
    for (int c = 0; c < n; ++c) {
      // The row exchange matters for more than accuracy: in the eight-node fit, elimination in the
      // given order would meet y at node (1, 0), a zero pivot, in the third column. Clearing the
      // rows above the pivot as well spares a back substitution.
      int piv = c;
      for (int r = c + 1; r < n; ++r)
        if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
      for (int k = 0; k <= n; ++k) std::swap(a[c][k], a[piv][k]);
      for (int r = 0; r < n; ++r) {
        if (r == c) continue;
        const double m = a[r][c] / a[c][c];
        for (int k = c; k <= n; ++k) a[r][k] -= m * a[c][k];
      }
    }
    double* co = out + f * stride;
    for (int k = 0; k < stride; ++k) co[k] = 0.0;
    for (int c = 0; c < n; ++c) co[mono[c][0] + (degree + 1) * mono[c][1]] = a[c][n] / a[c][c];
  }
}

struct Tables {
  double quad4[4 * 4], quad8[8 * 9], quad12[12 * 16], line3[3 * 3], line4[4 * 4];
  double p3[3], w3[3], p4[4], w4[4], p5[5], w5[5];
  Polynom_Table desc[FE_TABLE_COUNT];
  Tables();
};

// The first three values are the integrals of the quadratic functions over 0..1, the next three
// the same with a factor s. They sum to 1 and 1/2, a handy check after an edit; kIntL4B2 is laid
// out alike for four points.
const double kIntL3B2[6] = {1.0 / 6, 2.0 / 3, 1.0 / 6, 0.0, 1.0 / 3, 1.0 / 6};
const double kIntdL2dL2[3] = {1.0, -1.0, 1.0};
const double kIntL4B2[8] = {1.0 / 8, 3.0 / 8, 3.0 / 8, 1.0 / 8,
                            1.0 / 60, 3.0 / 40, 3.0 / 10, 13.0 / 120};
const double kIntdL3dL3[6] = {7.0 / 3, -8.0 / 3, 16.0 / 3, 1.0 / 3, -8.0 / 3, 7.0 / 3};
const double kIntL2L2[3] = {1.0 / 3, 1.0 / 6, 1.0 / 3};

// Entry 0 is the number of coefficients per function, entry 2 the number of variables and entry 3
// the highest power of a variable. For the function tables, entry 0 must equal degree + 1 raised
// to the number of variables, here 2 squared.
const std::int16_t kSizeQuad4[4] = {4, 1, 2, 1};
const std::int16_t kSizeQuad8[4] = {9, 1, 2, 2};
const std::int16_t kSizeQuad12[4] = {16, 1, 2, 3};
const std::int16_t kSizeLine3[4] = {3, 1, 1, 2};
const std::int16_t kSizeLine4[4] = {4, 1, 1, 3};
const std::int16_t kSizeInt2[4] = {2, 1, 0, 0};
const std::int16_t kSizeInt3[4] = {3, 1, 0, 0};
const std::int16_t kSizeInt4[4] = {4, 1, 0, 0};
const std::int16_t kSizeInt5[4] = {5, 1, 0, 0};

void Gauss_01(int n, double* p, double* w) {
  // Gauss-Legendre on -1..1 by Newton iteration, moved to 0..1
  for (int i = 0; i < n; ++i) {
    // The starting guesses run from the largest root down, hence the reversed index on storing,
    // which leaves the points ascending.
    double x = std::cos(M_PI * (i + 0.75) / (n + 0.5)), dp = 1;
    for (int it = 0; it < 100; ++it) {
      double p0 = 1, p1 = x;
      for (int k = 2; k <= n; ++k) {
        const double pk = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = pk;
      }
      dp = n * (x * p1 - p0) / (x * x - 1);
      const double dx = p1 / dp;
      x -= dx;
      if (std::fabs(dx) < 1e-16) break;
    }
    p[n - 1 - i] = (1 + x) / 2;
    // Half the usual weight 2 / ((1 - x²) dp²), as the interval is half as long; three points get
    // 5/18, 4/9, 5/18.
    w[n - 1 - i] = 1.0 / ((1 - x * x) * dp * dp);
  }
}

Tables::Tables() {
  static const int m4[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  static const double n4[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Fit_Functions(4, m4, n4, 1, quad4);
  // x²y² is left out, so eight terms meet eight nodes, and along a side the function is a
  // quadratic fixed by that side's three nodes. The node order is also the function order, which
  // the rows of Element_Transformation must share.
  static const int m8[8][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}, {2, 1}, {1, 2}};
  static const double n8[8][2] = {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5},
                                  {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}};
  Fit_Functions(8, m8, n8, 2, quad8);
  static const int m12[12][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2},
                                 {3, 0}, {2, 1}, {1, 2}, {0, 3}, {3, 1}, {1, 3}};
  const double t1 = 1.0 / 3, t2 = 2.0 / 3;
  const double n12[12][2] = {{0, 0}, {t1, 0}, {t2, 0}, {1, 0}, {1, t1}, {1, t2},
                             {1, 1}, {t2, 1}, {t1, 1}, {0, 1}, {0, t2}, {0, t1}};
  Fit_Functions(12, m12, n12, 3, quad12);
  // one variable: y-degree 0 (coefficient i at position i)
  static const int ml3[3][2] = {{0, 0}, {1, 0}, {2, 0}};
  static const double nl3[3][2] = {{0, 0}, {0.5, 0}, {1, 0}};
  double tmp3[3 * 9];
  Fit_Functions(3, ml3, nl3, 2, tmp3);
  for (int f = 0; f < 3; ++f)
    for (int i = 0; i < 3; ++i) line3[f * 3 + i] = tmp3[f * 9 + i];
  static const int ml4[4][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  const double nl4[4][2] = {{0, 0}, {t1, 0}, {t2, 0}, {1, 0}};
  double tmp4[4 * 16];
  Fit_Functions(4, ml4, nl4, 3, tmp4);
  for (int f = 0; f < 4; ++f)
    for (int i = 0; i < 4; ++i) line4[f * 4 + i] = tmp4[f * 16 + i];
  Gauss_01(3, p3, w3);
  Gauss_01(4, p4, w4);
  Gauss_01(5, p5, w5);
  desc[FE_INT_LINE3_BASIS2] = {"FE_INT_LINE3_BASIS2", kIntL3B2, kSizeInt3, 0, 2, 3};
  desc[FE_INT_dLINE2_dLINE2] = {"FE_INT_dLINE2_dLINE2", kIntdL2dL2, kSizeInt2, 2, 2, 2};
  desc[FE_INT_LINE4_BASIS2] = {"FE_INT_LINE4_BASIS2", kIntL4B2, kSizeInt4, 0, 2, 4};
  desc[FE_INT_dLINE3_dLINE3] = {"FE_INT_dLINE3_dLINE3", kIntdL3dL3, kSizeInt3, 2, 3, 3};
  desc[FE_INT_LINE2_LINE2] = {"FE_INT_LINE2_LINE2", kIntL2L2, kSizeInt2, 2, 2, 2};
  desc[FE_POLYNOM_QUAD12] = {"FE_POLYNOM_QUAD12", quad12, kSizeQuad12, 0, 12, 16};
  desc[FE_POLYNOM_QUAD8] = {"FE_POLYNOM_QUAD8", quad8, kSizeQuad8, 0, 8, 9};
  desc[FE_POLYNOM_QUAD4] = {"FE_POLYNOM_QUAD4", quad4, kSizeQuad4, 0, 4, 4};
  desc[FE_POLYNOM_LINE4] = {"FE_POLYNOM_LINE4", line4, kSizeLine4, 0, 4, 4};
  desc[FE_POLYNOM_LINE3] = {"FE_POLYNOM_LINE3", line3, kSizeLine3, 0, 3, 3};
  desc[FE_INT_FACTOR_LINE5] = {"FE_INT_FACTOR_LINE5", w5, kSizeInt5, 0, 1, 5};
  desc[FE_INT_POINT_LINE5] = {"FE_INT_POINT_LINE5", p5, kSizeInt5, 0, 1, 5};
  desc[FE_INT_FACTOR_LINE4] = {"FE_INT_FACTOR_LINE4", w4, kSizeInt4, 0, 1, 4};
  desc[FE_INT_POINT_LINE4] = {"FE_INT_POINT_LINE4", p4, kSizeInt4, 0, 1, 4};
  desc[FE_INT_FACTOR_LINE3] = {"FE_INT_FACTOR_LINE3", w3, kSizeInt3, 0, 1, 3};
  desc[FE_INT_POINT_LINE3] = {"FE_INT_POINT_LINE3", p3, kSizeInt3, 0, 1, 3};
}

const Tables& The_Tables() {
  // Built on first use and never moved, so pointers to its entries stay valid and can serve as
  // part of a cache key.
  static const Tables t;
  return t;
}

// Values of every function of a table at np equally spaced points of the
// piece: vals[i * 16 + f].
void Sample_Uncached(const Polynom_Table& table, const double* piece, int np, double* vals) {
  const std::int32_t two = 2;
  for (int i = 0; i < np; ++i) {
    // np counts both ends and must be at least 2. Two points give f = 0, 1, three give 0, 0.5, 1
    // and four give the thirds, matching the nodes of the piece interpolation whose integrals are
    // applied afterwards.
    const double f = double(i) / double(np - 1);
    const double pt[2] = {piece[0] + f * (piece[2] - piece[0]),
                          piece[1] + f * (piece[3] - piece[1])};
    for (std::int32_t k = 0; k < table.rows; ++k) vals[i * 16 + k] = Polynom_Value(table, k, two, pt);
  }
}

// The samples depend on the table and the piece alone, and the pieces of a
// plate's lines are the same for all its load combinations: the samples of
// the pieces seen are kept (a bounded number of them).
struct Sample_Key {
  const Polynom_Table* table;
  int np;
  double piece[4];
  bool operator==(const Sample_Key& o) const {
    // Compares bits, as the hash does, so equal keys hash alike. 0.0 and -0.0 count as different,
    // which merely costs a second computation.
    return table == o.table && np == o.np && std::memcmp(piece, o.piece, sizeof piece) == 0;
  }
};
struct Sample_Hash {
  std::size_t operator()(const Sample_Key& k) const {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(k.table) * 31u + std::uint64_t(k.np);
    for (double v : k.piece) {
      std::uint64_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    }
    // Multiplication carries differences only towards higher bits, and values such as 0.5 and 0.25
    // differ only near the top. The shift brings those differences into the lower bits as well.
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};
constexpr std::size_t kKeptSamples = 4096;

void Sample(const Polynom_Table& table, const double* piece, int np, double* vals) {
  if (np < 1 || np > 4 || table.rows > 16) {
    Sample_Uncached(table, piece, np, vals);
    return;
  }
  static std::unordered_map<Sample_Key, std::array<double, 4 * 16>, Sample_Hash> kept;
  Sample_Key key{&table, np, {piece[0], piece[1], piece[2], piece[3]}};
  const auto it = kept.find(key);
  if (it != kept.end()) {
    for (int i = 0; i < np; ++i)
      for (std::int32_t k = 0; k < table.rows; ++k) vals[i * 16 + k] = it->second[i * 16 + k];
    return;
  }
  Sample_Uncached(table, piece, np, vals);
  // Clearing has to come before the insertion, or it would destroy the entry that copy refers to.
  // Dropping everything costs only recomputation.
  if (kept.size() >= kKeptSamples) kept.clear();
  std::array<double, 4 * 16>& copy = kept[key];
  for (int i = 0; i < np; ++i)
    for (std::int32_t k = 0; k < table.rows; ++k) copy[i * 16 + k] = vals[i * 16 + k];
}

// What a line piece needs of an element type: the interpolation of the
// internal rotations with its derivative integrals, and the interpolation of
// the deflections along the sides with its load integrals.
struct Line_Setup {
  Polynom_Table_Id rotations;    // functions of the internal rotations
  Polynom_Table_Id rot_ints;     // ∫ Ni' Nj' of the piece's interpolation
  int rot_points;                // sample points of the rotations
  Polynom_Table_Id deflections;  // functions of the side deflections
  Polynom_Table_Id load_ints;    // ∫ Ni and ∫ s Ni of the piece's interpolation
  int load_points;               // sample points of the deflections
  bool restraint;                // shear-deformable: rotational restraint k
};

// Only the quadrilaterals: type 2 (shear-deformable, bilinear rotations,
// deflections at corners and side midpoints) and type 4 (discrete-Kirchhoff,
// serendipity rotations, deflections at corners and side third points).
const Line_Setup* Setup_Of(std::int32_t type) {
  // The point counts have to fit the integral tables: rotations sampled at 2 points go with
  // two-node integrals, and load_points is also the offset of the second row in load_ints.
  static const Line_Setup kType2 = {FE_POLYNOM_QUAD4, FE_INT_dLINE2_dLINE2, 2,
                                    FE_POLYNOM_QUAD8, FE_INT_LINE3_BASIS2,  3, true};
  static const Line_Setup kType4 = {FE_POLYNOM_QUAD8,  FE_INT_dLINE3_dLINE3, 3,
                                    FE_POLYNOM_QUAD12, FE_INT_LINE4_BASIS2,  4, false};
  if (type == 2) return &kType2;
  if (type == 4) return &kType4;
  return nullptr;
}

const Line_Setup* Check(const std::int32_t& type, const double* data, std::int32_t& status) {
  const Line_Setup* setup = Setup_Of(type);
  // The negated comparison refuses a NaN length as well as zero and negative ones. On success
  // status is not written here.
  if (setup == nullptr || !(data[0] > 0.0)) {
    status = 1;
    return nullptr;
  }
  return setup;
}

// Packed matrix of the rotation unknowns (2 per function, βx and βy):
// out(fα, gβ) = cm(α, β) · Σi,j ints(i, j) · Nf(pi) · Ng(pj).
void Component_Matrix(const double* ints, int np, const double* vals, int nf,
                      const double (*cm)[2], double* out) {
  for (int f = 0; f < nf; ++f) {
    for (int g = 0; g < nf; ++g) {
      double h = 0.0;
      for (int i = 0; i < np; ++i)
        for (int j = 0; j < np; ++j) h += ints[P(i + 1, j + 1) - 1] * vals[i * 16 + f] * vals[j * 16 + g];
      for (int al = 0; al < 2; ++al) {
        for (int be = 0; be < 2; ++be) {
          const int r = 2 * f + al + 1, q = 2 * g + be + 1;
          // Only the upper triangle is stored, which presumes that cm is symmetric. For f = 0, g =
          // 1, al = 1, be = 0 the cell is (2, 3), packed position 5, so out[4].
          if (r <= q) out[P(r, q) - 1] = cm[al][be] * h;
        }
      }
    }
  }
}

}  // namespace

const Polynom_Table* Polynom_Tables() { return The_Tables().desc; }

double Horner_Eval(const std::int32_t& variables, const std::int32_t& degree,
                   const double* coefficients, const double* point) {
  if (variables <= 0) return coefficients[0];
  const std::int32_t v1 = variables - 1;
  std::int64_t block = 1;
  for (int i = 0; i < v1; ++i) block *= degree + 1;
  const double x = point[variables - 1];
  // Coefficients come in blocks, one per power of the last variable, and a block is itself a
  // polynomial in the remaining ones. For 1 - x - y + xy at (0.5, 0.5), k = 1 gives -1 + 0.5 =
  // -0.5, and k = 0 then gives -0.5 * 0.5 + 0.5 = 0.25.
  double r = 0.0;
  for (int k = degree; k >= 0; --k) {
    r = r * x + Horner_Eval(v1, degree, coefficients + k * block, point);
  }
  return r;
}

double Polynom_Value(const Polynom_Table& table, const std::int32_t& function,
                     const std::int32_t& coordinates, const double* point) {
  // A function outside the table counts as zero instead of raising an error, so callers get no
  // sign of a wrong index.
  if (function < 0 || function >= table.rows) return 0.0;
  const std::int32_t vars_table = table.sizes[2];
  const std::int32_t degree = table.sizes[3];
  // Surplus coordinates are ignored, so a table in one variable can be evaluated at a point given
  // with two.
  const std::int32_t vars = coordinates < vars_table ? coordinates : vars_table;
  const double* co = table.values + std::int64_t(function) * table.per_row;
  if (vars == vars_table) return Horner_Eval(vars, degree, co, point);
  // fewer coordinates given: the missing variables count as 0
  double pt[3] = {0, 0, 0};
  for (int i = 0; i < vars && i < 3; ++i) pt[i] = point[i];
  return Horner_Eval(vars_table, degree, co, pt);
}

void Polynom_Combine(const std::int32_t& functions, const Polynom_Table& table,
                     const std::int32_t& coordinates, const double* point,
                     const std::int32_t& components, const double* values, double* out) {
  for (int c = 0; c < components; ++c) out[c] = 0.0;
  for (std::int32_t f = 0; f < functions; ++f) {
    const double n = Polynom_Value(table, f, coordinates, point);
    for (int c = 0; c < components; ++c) out[c] += n * values[f * components + c];
  }
}

void Polynom_Eval_Points(const std::int16_t* sizes, const std::int16_t& functions,
                         const double* coefficients, const double* points,
                         const std::int32_t& stride, const std::int32_t& count, double* out) {
  for (int p = 0; p < count; ++p) {
    for (int f = 0; f < functions; ++f) {
      const std::int32_t vars = sizes[2], degree = sizes[3];
      out[p * functions + f] =
          Horner_Eval(vars, degree, coefficients + f * sizes[0], points + std::int64_t(p) * stride);
    }
  }
}

void Line_Beam_Stiffness(const std::int32_t& type, const double* corners, const double* piece,
                         const double* data, std::int32_t& status, double* stiffness_packed) {
  const Line_Setup* setup = Check(type, data, status);
  if (setup == nullptr) return;
  const Tables& t = The_Tables();
  const Polynom_Table& rot = t.desc[setup->rotations];
  const int nf = rot.rows, np = setup->rot_points, nu = 2 * nf;
  const double len = data[0], c = data[1], s = data[2], a = data[3], b = data[4];
  // Here a acts on the change of the rotation component along the line (c, s) and b on the
  // component across it (-s, c), both expressed in βx and βy. Two derivatives divide by the length
  // and the integral multiplies by it once, which leaves 1 / len. For c = 1, s = 0 the matrix is
  // diag(a / len, b / len).
  const double cm[2][2] = {{(c * c * a + s * s * b) / len, c * s * (a - b) / len},
                           {c * s * (a - b) / len, (s * s * a + c * c * b) / len}};
  double vals[3 * 16];
  Sample(rot, piece, np, vals);
  double kint[136] = {};
  Component_Matrix(t.desc[setup->rot_ints].values, np, vals, nf, cm, kint);
  double tm[16 * 12];
  const std::int32_t mode1 = 1;
  Element_Transformation(type, corners, mode1, status, tm);
  if (status != 0) return;
  double work[16];
  const std::int32_t nrot = nu, n12 = 12, zero = 0;
  Packed_Congruence(kint, tm, stiffness_packed, nrot, n12, zero, work);
  if (!setup->restraint) return;
  // Shear-deformable: L · k · ∫ (c γx + s γy)² over the piece, the corner
  // strains of mode 3 interpolated bilinearly to the piece's ends and
  // linearly between them.
  const double k = data[5];
  const double rm[2][2] = {{len * k * c * c, len * k * c * s}, {len * k * c * s, len * k * s * s}};
  double kres[136] = {};
  // vals can be reused because the restraint applies only to type 2, whose two samples are the
  // piece's ends.
  Component_Matrix(t.desc[FE_INT_LINE2_LINE2].values, 2, vals, nf, rm, kres);
  double ts[16 * 12];
  const std::int32_t mode3 = 3, add = 1;
  Element_Transformation(type, corners, mode3, status, ts);
  // The bending part already stands in stiffness_packed at this point, so the result may be used
  // only when status is 0.
  if (status != 0) return;
  Packed_Congruence(kres, ts, stiffness_packed, nrot, n12, add, work);
}

void Line_Load_Vector(const std::int32_t& type, const double* corners, const double* piece,
                      const double* data, const double* loads, std::int32_t& status,
                      double* vector) {
  const Line_Setup* setup = Check(type, data, status);
  if (setup == nullptr) return;
  const Tables& t = The_Tables();
  const Polynom_Table& defl = t.desc[setup->deflections];
  const double* ints = t.desc[setup->load_ints].values;
  const int nf = defl.rows, np = setup->load_points;
  const double len = data[0];
  // The load per length runs linearly from loads[0] to loads[3]: a carries its constant part, b
  // the part growing with s.
  const double a = loads[0] * len, b = (loads[3] - loads[0]) * len;
  double vals[4 * 16];
  Sample(defl, piece, np, vals);
  double fint[12];
  for (int f = 0; f < nf; ++f) {
    double s = 0.0;
    // For type 2 with len = 1 and a load from 0 to 6, the three points receive 0, 2 and 1,
    // together the total of 3. vals then shares these amounts out to the element's functions.
    for (int i = 0; i < np; ++i) s += (ints[i] * a + ints[np + i] * b) * vals[i * 16 + f];
    fint[f] = s;
  }
  double tm[12 * 12];
  const std::int32_t mode2 = 2;
  Element_Transformation(type, corners, mode2, status, tm);
  if (status != 0) return;
  const std::int32_t rows = nf, n12 = 12;
  // The transpose turns forces on the side deflections into forces on the 12 displacements that do
  // the same work.
  Mat_T_Vec(tm, fint, vector, rows, n12);
}

void Line_Moment_Vector(const std::int32_t& type, const double* corners, const double* piece,
                        const double* data, const double* moments, std::int32_t& status,
                        double* vector) {
  const Line_Setup* setup = Check(type, data, status);
  if (setup == nullptr) return;
  const Tables& t = The_Tables();
  const Polynom_Table& rot = t.desc[setup->rotations];
  const int nf = rot.rows;
  // The rotations along the piece: quadratic (type 4, three points) or
  // linear (type 2, the two ends); ∫ Ni ds and ∫ s Ni ds of that
  // interpolation on 0..1.
  static const double kLinear[4] = {0.5, 0.5, 1.0 / 6.0, 1.0 / 3.0};
  const int np = setup->rot_points;
  const double* ints = np == 3 ? t.desc[FE_INT_LINE3_BASIS2].values : kLinear;
  const double len = data[0], c = data[1], s = data[2];
  const double a = moments[0] * len, b = (moments[1] - moments[0]) * len;
  // Work on the rotation across the line: the component of (βx, βy) along
  // the line's left normal (-s, c); so a positive moment bends the plate on
  // the right of the line like a hogging end moment.
  const double n[2] = {-s, c};
  double vals[3 * 16];
  Sample(rot, piece, np, vals);
  double fint[16] = {};
  for (int f = 0; f < nf; ++f) {
    double h = 0.0;
    for (int i = 0; i < np; ++i) h += (ints[i] * a + ints[np + i] * b) * vals[i * 16 + f];
    // βx and βy alternate for each function, the same order as in Component_Matrix; the rows of tm
    // must follow it.
    fint[2 * f] = h * n[0];
    fint[2 * f + 1] = h * n[1];
  }
  double tm[16 * 12];
  const std::int32_t mode1 = 1;
  Element_Transformation(type, corners, mode1, status, tm);
  if (status != 0) return;
  const std::int32_t rows = 2 * nf, n12 = 12;
  Mat_T_Vec(tm, fint, vector, rows, n12);
}

void Line_End_Deflections(const std::int32_t& type, const double* corners, const double* piece,
                          const double* data, const double* displacements,
                          std::int32_t& status, double* deflections) {
  const Line_Setup* setup = Check(type, data, status);
  if (setup == nullptr) return;
  const Polynom_Table& defl = The_Tables().desc[setup->deflections];
  const std::int32_t rows = defl.rows;
  double tm[12 * 12], wn[12];
  const std::int32_t mode2 = 2, n12 = 12, two = 2;
  // Uses the same mode as Line_Load_Vector, but forwards from displacements to side deflections,
  // so the loads and deflections of a piece rest on one interpolation.
  Element_Transformation(type, corners, mode2, status, tm);
  if (status != 0) return;
  Mat_Vec(tm, displacements, wn, rows, n12);
  for (int e = 0; e < 2; ++e) {
    const double pt[2] = {piece[2 * e], piece[2 * e + 1]};
    double s = 0.0;
    for (std::int32_t f = 0; f < rows; ++f) s += Polynom_Value(defl, f, two, pt) * wn[f];
    deflections[e] = s;
  }
}

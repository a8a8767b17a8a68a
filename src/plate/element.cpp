#include "plate/element.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "plate/element_types.hpp"

namespace {

inline std::int64_t P(std::int64_t i, std::int64_t j) {  // packed, 1-based
  return i <= j ? j * (j - 1) / 2 + i : i * (i - 1) / 2 + j;
}

constexpr double kGauss = 0.57735026918962576;  // 1/sqrt(3)
const double kGaussXi[4] = {-kGauss, kGauss, kGauss, -kGauss};
const double kGaussEta[4] = {-kGauss, -kGauss, kGauss, kGauss};
const double kCornerXi[4] = {-1.0, 1.0, 1.0, -1.0};
const double kCornerEta[4] = {-1.0, -1.0, 1.0, 1.0};

void Bilinear4(double xi, double eta, double* values, double* derivs) {
  for (int k = 0; k < 4; ++k) {
    const double a = kCornerXi[k], b = kCornerEta[k];
    if (values) values[k] = 0.25 * (1 + a * xi) * (1 + b * eta);
    derivs[2 * k] = 0.25 * a * (1 + b * eta);
    derivs[2 * k + 1] = 0.25 * b * (1 + a * xi);
  }
}

using Material = Plate_Rigidities;

bool Known_Type(std::int32_t type) { return type == 4; }

// Types 1 to 3 are built in element_types.cpp.
bool Other_Type(std::int32_t type) { return type >= 1 && type <= 3; }

// Global derivatives of the 8 serendipity functions and of the 4 bilinear
// functions at (xi, eta); false for a degenerate element.
bool Global_Derivatives(const double* corners, double xi, double eta, double* dn8, double* dn4,
                        double* det) {
  double geo[8], ser[16];
  Bilinear4(xi, eta, nullptr, geo);
  Serendipity8(xi, eta, nullptr, ser);
  std::int32_t status = 0;
  const std::int32_t two = 2, four = 4, eight = 8;
  Shape_Derivatives_Global(corners, two, four, eight, geo, ser, status, dn8, *det);
  if (status != 0) return false;
  if (dn4) {
    Shape_Derivatives_Global(corners, two, four, four, geo, geo, status, dn4, *det);
    if (status != 0) return false;
  }
  return true;
}

}  // namespace

const std::int32_t Plate_Element_Types[4][9] = {
    {3, 2, 2, 15, 5, 4, 21, 4, 4},
    {4, 2, 2, 6, 7, 7, 22, 7, 7},
    {3, 2, 1, 19, 17, 21, 23, 25, 4},
    {4, 2, 1, 20, 18, 22, 24, 26, 7},
};

void Serendipity8(double xi, double eta, double* values, double* derivs) {
  // node order: corner 1, mid 1-2, corner 2, mid 2-3, corner 3, mid 3-4, corner 4, mid 4-1
  static const double nx[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
  static const double ny[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
  for (int k = 0; k < 8; ++k) {
    const double a = nx[k], b = ny[k];
    double v, dx, dy;
    if (a != 0 && b != 0) {
      v = 0.25 * (1 + a * xi) * (1 + b * eta) * (a * xi + b * eta - 1);
      dx = 0.25 * a * (1 + b * eta) * (2 * a * xi + b * eta);
      dy = 0.25 * b * (1 + a * xi) * (a * xi + 2 * b * eta);
    } else if (a == 0) {
      v = 0.5 * (1 - xi * xi) * (1 + b * eta);
      dx = -xi * (1 + b * eta);
      dy = 0.5 * b * (1 - xi * xi);
    } else {
      v = 0.5 * (1 + a * xi) * (1 - eta * eta);
      dx = 0.5 * a * (1 - eta * eta);
      dy = -eta * (1 + a * xi);
    }
    if (values) values[k] = v;
    if (derivs) {
      derivs[2 * k] = dx;
      derivs[2 * k + 1] = dy;
    }
  }
}

void Shape_Derivatives_Global(const double* coordinates, const std::int32_t& dimension,
                              const std::int32_t& geometry_count,
                              const std::int32_t& function_count, const double* geometry_deriv,
                              const double* function_deriv, std::int32_t& status,
                              double* global_deriv, double& determinant) {
  const int d = dimension;
  if (d < 1 || d > 3) {
    status = 1;
    return;
  }
  double j[3][3] = {};
  for (int a = 0; a < d; ++a) {
    for (int b = 0; b < d; ++b) {
      double s = 0.0;
      for (int k = 0; k < geometry_count; ++k) {
        s += geometry_deriv[k * d + a] * coordinates[k * d + b];
      }
      j[a][b] = s;
    }
  }
  double det;
  if (d == 1) {
    det = j[0][0];
  } else if (d == 2) {
    det = j[0][0] * j[1][1] - j[0][1] * j[1][0];
  } else {
    det = j[0][0] * (j[1][1] * j[2][2] - j[1][2] * j[2][1]) -
          j[0][1] * (j[1][0] * j[2][2] - j[1][2] * j[2][0]) +
          j[0][2] * (j[1][0] * j[2][1] - j[1][1] * j[2][0]);
  }
  determinant = det;
  if (!(det > 0.0)) {
    status = 2;
    return;
  }
  status = 0;
  if (function_count <= 0) return;
  double inv[3][3] = {};
  if (d == 1) {
    inv[0][0] = 1.0 / det;
  } else if (d == 2) {
    inv[0][0] = j[1][1] / det;
    inv[0][1] = -j[0][1] / det;
    inv[1][0] = -j[1][0] / det;
    inv[1][1] = j[0][0] / det;
  } else {
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {
        const int a1 = (b + 1) % 3, a2 = (b + 2) % 3, b1 = (a + 1) % 3, b2 = (a + 2) % 3;
        inv[a][b] = (j[a1][b1] * j[a2][b2] - j[a1][b2] * j[a2][b1]) / det;
      }
    }
  }
  // (dN/dx) = J^-1 (dN/dξ), J(i, j) = d x_j / d ξ_i
  for (int f = 0; f < function_count; ++f) {
    for (int a = 0; a < d; ++a) {
      double s = 0.0;
      for (int b = 0; b < d; ++b) s += inv[a][b] * function_deriv[f * d + b];
      global_deriv[f * d + a] = s;
    }
  }
}

void Packed_Gram_Sum(const double* vectors, const std::int32_t& n, const double* weights,
                     const std::int32_t& points, double* packed) {
  for (std::int64_t k = 0; k < std::int64_t(n) * (n + 1) / 2; ++k) packed[k] = 0.0;
  for (int p = 0; p < points; ++p) {
    const double* g = vectors + std::int64_t(p) * n;
    const double w = weights[p];
    for (int j = 1; j <= n; ++j) {
      const double gj = w * g[j - 1];
      for (int i = 1; i <= j; ++i) packed[P(i, j) - 1] += g[i - 1] * gj;
    }
  }
}

void Packed_Isotropic_Stiffness(const double* gram, const std::int32_t& dimension,
                                const std::int32_t& functions, const std::int32_t& per_node,
                                const std::int32_t& first, const double& lambda,
                                const double& mu, double* target) {
  const int d = dimension;
  auto g = [&](int i, int a, int j, int b) {  // i, j functions from 0; a, b components
    return gram[P(std::int64_t(i) * d + a + 1, std::int64_t(j) * d + b + 1) - 1];
  };
  for (int i = 0; i < functions; ++i) {
    for (int a = 0; a < d; ++a) {
      const std::int64_t r = std::int64_t(i) * per_node + first + a;
      for (int j = 0; j < functions; ++j) {
        for (int b = 0; b < d; ++b) {
          const std::int64_t c = std::int64_t(j) * per_node + first + b;
          if (r > c) continue;
          double v = mu * g(i, b, j, a) + lambda * g(i, a, j, b);
          if (a == b) {
            for (int k = 0; k < d; ++k) v += mu * g(i, k, j, k);
          }
          target[P(r, c) - 1] += v;
        }
      }
    }
  }
}

void Packed_Add_Scaled_Block(const double* block, const std::int32_t& components,
                             const std::int32_t& functions, const std::int32_t& per_node,
                             const std::int32_t& first, const double& factor, double* target) {
  for (int a = 0; a < components; ++a) {
    for (int i = 1; i <= functions; ++i) {
      for (int j = 1; j <= functions; ++j) {
        const std::int64_t r = std::int64_t(i - 1) * per_node + first + a;
        const std::int64_t c = std::int64_t(j - 1) * per_node + first + a;
        if (r > c) continue;
        target[P(r, c) - 1] += factor * block[P(i, j) - 1];
      }
    }
  }
}

double Dot_Strided(const double* x, const std::int32_t& sx, const double* y,
                   const std::int32_t& sy, const std::int32_t& n) {
  double s = 0.0;
  for (int k = 0; k < n; ++k) s += x[std::int64_t(k) * sx] * y[std::int64_t(k) * sy];
  return s;
}

void Mat_Vec(const double* a, const double* x, double* y, const std::int32_t& m,
             const std::int32_t& n) {
  for (int i = 0; i < m; ++i) y[i] = 0.0;
  for (int j = 0; j < n; ++j) {
    const double xj = x[j];
    for (int i = 0; i < m; ++i) y[i] += a[std::int64_t(j) * m + i] * xj;
  }
}

void Mat_T_Vec(const double* a, const double* x, double* y, const std::int32_t& m,
               const std::int32_t& n) {
  for (int j = 0; j < n; ++j) {
    double s = 0.0;
    for (int i = 0; i < m; ++i) s += a[std::int64_t(j) * m + i] * x[i];
    y[j] = s;
  }
}

void Mat_Mat_T(const double* a, const double* b, double* c, const std::int32_t& m,
               const std::int32_t& k, const std::int32_t& n) {
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      double s = 0.0;
      for (int l = 0; l < k; ++l) s += a[std::int64_t(l) * m + i] * b[std::int64_t(l) * n + j];
      c[std::int64_t(j) * m + i] = s;
    }
  }
}

void Packed_Sym_Mat_Vec(const double* a, const double* x, double* y, const std::int32_t& n,
                        const std::int32_t& operation) {
  for (int i = 1; i <= n; ++i) {
    double s = 0.0;
    for (int j = 1; j <= n; ++j) s += a[P(i, j) - 1] * x[j - 1];
    if (operation == 0) {
      y[i - 1] = s;
    } else if (operation > 0) {
      y[i - 1] += s;
    } else {
      y[i - 1] -= s;
    }
  }
}

void Packed_Congruence(const double* a, const double* b, double* c, const std::int32_t& n,
                       const std::int32_t& m, const std::int32_t& operation, double* work) {
  const std::int32_t zero = 0;
  for (int q = 1; q <= m; ++q) {
    const double* bq = b + std::int64_t(q - 1) * n;
    Packed_Sym_Mat_Vec(a, bq, work, n, zero);
    for (int p = 1; p <= q; ++p) {
      const double* bp = b + std::int64_t(p - 1) * n;
      double s = 0.0;
      for (int i = 0; i < n; ++i) s += bp[i] * work[i];
      double& t = c[P(p, q) - 1];
      if (operation == 0) {
        t = s;
      } else if (operation > 0) {
        t += s;
      } else {
        t -= s;
      }
    }
  }
}

void Copy_Packed_Triangle(const double* source, double* target, const std::int32_t& n) {
  for (std::int64_t j = 1; j <= n; ++j) {
    for (std::int64_t i = 1; i <= j; ++i) {
      target[(i - 1) * n - (i - 1) * i / 2 + j - 1] = source[j * (j - 1) / 2 + i - 1];
    }
  }
}

void Element_Transformation(const std::int32_t& type, const double* corners,
                            const std::int32_t& mode, std::int32_t& status, double* matrix) {
  if (!Known_Type(type)) {
    if (Other_Type(type)) {
      Typed_Element_Transformation(type, corners, mode, status, matrix);
      return;
    }
    status = 1;
    return;
  }
  if (mode != 1 && mode != 2) {
    status = 3;  // mode 3 belongs to the shear-deformable kind only
    return;
  }
  const int rows = mode == 1 ? 16 : 12;
  for (int k = 0; k < rows * 12; ++k) matrix[k] = 0.0;
  for (int k = 0; k < 4; ++k) {
    const int k1 = (k + 1) % 4;
    const double dx = corners[2 * k1] - corners[2 * k];
    const double dy = corners[2 * k1 + 1] - corners[2 * k + 1];
    const double len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0)) {
      status = 2;
      return;
    }
    const int wk = 3 * k, wk1 = 3 * k1;
    if (mode == 1) {
      Side_Kirchhoff_Rows(matrix, rows, k, wk, wk1, dx, dy, len);
    } else {
      Side_Third_Point_Rows(matrix, rows, k, wk, wk1, dx, dy);
    }
  }
  status = 0;
}

void Element_Stiffness(const std::int32_t& type, const double* corners, const double* material,
                       std::int32_t& status, double* stiffness_packed) {
  if (!Known_Type(type)) {
    if (Other_Type(type)) {
      Typed_Element_Stiffness(type, corners, material, status, stiffness_packed);
      return;
    }
    status = 1;
    return;
  }
  double g[4 * 16], factor[4];
  for (int p = 0; p < 4; ++p) {
    double det;
    if (!Global_Derivatives(corners, kGaussXi[p], kGaussEta[p], g + 16 * p, nullptr, &det)) {
      status = 2;
      return;
    }
    factor[p] = 1.0 * det;
  }
  double gram[136];
  const std::int32_t n16 = 16, np = 4;
  Packed_Gram_Sum(g, n16, factor, np, gram);
  const Material m = Plate_Material(material);
  double kb[136] = {};
  const std::int32_t two = 2, eight = 8, one = 1;
  Packed_Isotropic_Stiffness(gram, two, eight, two, one, m.lambda, m.mu, kb);
  double t[16 * 12];
  const std::int32_t mode1 = 1;
  Element_Transformation(type, corners, mode1, status, t);
  if (status != 0) return;
  double work[16];
  const std::int32_t n12 = 12, zero = 0;
  Packed_Congruence(kb, t, stiffness_packed, n16, n12, zero, work);
  status = 0;
}

namespace {

// Derivatives of the four corner shape functions at corner p, as the
// corner shear takes them; false where the corner mapping fails.
bool Corner_Derivatives(const double* corners, int p, double dn4[8]) {
  double geo[8], det;
  Bilinear4(kCornerXi[p], kCornerEta[p], nullptr, geo);
  std::int32_t status = 0;
  const std::int32_t two = 2, four = 4;
  Shape_Derivatives_Global(corners, two, four, four, geo, geo, status, dn4, det);
  return status == 0;
}

// Shear forces at corner p from corner moments (mx, my, mxy at the start of
// each block of in_stride values) and that corner's derivatives.
void Corner_Shear_At(const double dn4[8], const double* moments, int in_stride, int p,
                     int out_stride, double* out, int out_offset) {
  double qx = 0.0, qy = 0.0;
  for (int k = 0; k < 4; ++k) {
    const double* mk = moments + k * in_stride;
    qx += mk[0] * dn4[2 * k] + mk[2] * dn4[2 * k + 1];
    qy += mk[2] * dn4[2 * k] + mk[1] * dn4[2 * k + 1];
  }
  out[p * out_stride + out_offset] = qx;
  out[p * out_stride + out_offset + 1] = qy;
}

// Shear forces at the corners from corner moments.
bool Corner_Shear(const double* corners, const double* moments, int in_stride, int out_stride,
                  double* out, int out_offset) {
  for (int p = 0; p < 4; ++p) {
    double dn4[8];
    if (!Corner_Derivatives(corners, p, dn4)) return false;
    Corner_Shear_At(dn4, moments, in_stride, p, out_stride, out, out_offset);
  }
  return true;
}

}  // namespace

namespace {

// What the moments of an element take from its corners alone: the
// transformation, the derivatives at the corners and those of the corner
// shear.  Every solve of a mesh asks again for the same elements, so the
// last ones are kept by their corners (byte for byte) and type; the same
// functions on the same corners give the same values, so a kept geometry
// gives exactly what computing it again would.
struct Element_Geometry {
  double t[16 * 12];
  double dn8[4][16];
  bool shear_ok;  // false: the corner shear fails on these corners
  double dn4[4][8];
  // The non-zero terms of the products with t and dn8, in the order in
  // which the full products add them: row i of t has t_terms[i] of them, at
  // the columns t_cols[i][..]; gradient component (i, j) at corner p takes
  // dn8[p] at the points dn8_rows[p][j][..].
  unsigned char t_terms[16], t_cols[16][12];
  unsigned char dn8_terms[4][2], dn8_rows[4][2][8];
  double t_vals[16][12], dn8_vals[4][2][8];  // the factors of those terms
};

// Where the kept products skip a term.  With finite factors, a term with a
// zero factor is a signed zero, and adding one to a sum that starts at +0
// leaves every partial sum as it was (x + 0 = x for x != 0, and +0 stays +0),
// so the sparse sums give the full sums bit for bit.
void Note_Nonzero_Terms(Element_Geometry& g) {
  for (int i = 0; i < 16; ++i) {
    g.t_terms[i] = 0;
    for (int j = 0; j < 12; ++j)
      if (g.t[16 * j + i] != 0.0) {
        g.t_vals[i][g.t_terms[i]] = g.t[16 * j + i];
        g.t_cols[i][g.t_terms[i]++] = static_cast<unsigned char>(j);
      }
  }
  for (int p = 0; p < 4; ++p) {
    for (int j = 0; j < 2; ++j) {
      g.dn8_terms[p][j] = 0;
      for (int l = 0; l < 8; ++l)
        if (g.dn8[p][2 * l + j] != 0.0) {
          g.dn8_vals[p][j][g.dn8_terms[p][j]] = g.dn8[p][2 * l + j];
          g.dn8_rows[p][j][g.dn8_terms[p][j]++] = static_cast<unsigned char>(l);
        }
    }
  }
}

bool All_Finite(const double* v, int n) {
  for (int k = 0; k < n; ++k)
    if (!std::isfinite(v[k])) return false;
  return true;
}

struct Geometry_Key {
  std::int32_t type;
  double corners[8];
  bool operator==(const Geometry_Key& o) const {
    return type == o.type && std::memcmp(corners, o.corners, sizeof corners) == 0;
  }
};

struct Geometry_Hash {
  std::size_t operator()(const Geometry_Key& k) const {
    std::uint64_t h = static_cast<std::uint64_t>(k.type) * 0x9E3779B97F4A7C15ull;
    for (double c : k.corners) {
      std::uint64_t bits;
      std::memcpy(&bits, &c, sizeof bits);
      h = (h ^ bits) * 0x100000001B3ull;
      h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
  }
};

constexpr std::size_t kKeptGeometries = 1 << 14;

// The geometry of an element, or null with the status of the failed step.
const Element_Geometry* Geometry_Of(const std::int32_t& type, const double* corners,
                                    std::int32_t& status) {
  static std::unordered_map<Geometry_Key, Element_Geometry, Geometry_Hash> kept;
  // A mesh asks for the same element over and over: the last one found is
  // compared first, before hashing.
  static Geometry_Key last_key{};
  static const Element_Geometry* last = nullptr;
  Geometry_Key key{type, {}};
  std::memcpy(key.corners, corners, sizeof key.corners);
  if (last != nullptr && key == last_key) {
    status = 0;
    return last;
  }
  const auto it = kept.find(key);
  if (it != kept.end()) {
    status = 0;
    last_key = key;
    last = &it->second;
    return last;
  }
  Element_Geometry g;
  const std::int32_t mode1 = 1;
  Element_Transformation(type, corners, mode1, status, g.t);
  if (status != 0) return nullptr;
  for (int p = 0; p < 4; ++p) {
    double det;
    if (!Global_Derivatives(corners, kCornerXi[p], kCornerEta[p], g.dn8[p], nullptr, &det)) {
      status = 2;
      return nullptr;
    }
  }
  g.shear_ok = true;
  for (int p = 0; p < 4 && g.shear_ok; ++p) g.shear_ok = Corner_Derivatives(corners, p, g.dn4[p]);
  Note_Nonzero_Terms(g);
  if (kept.size() >= kKeptGeometries) kept.clear();
  last_key = key;
  last = &kept.emplace(key, g).first->second;
  return last;
}

// The corner shear with the kept derivatives; without them (no geometry, or
// corners on which it fails) computed afresh, failing where it did before.
bool Kept_Corner_Shear(const Element_Geometry* g, const double* corners, const double* moments,
                       int in_stride, int out_stride, double* out, int out_offset) {
  if (g == nullptr || !g->shear_ok)
    return Corner_Shear(corners, moments, in_stride, out_stride, out, out_offset);
  for (int p = 0; p < 4; ++p)
    Corner_Shear_At(g->dn4[p], moments, in_stride, p, out_stride, out, out_offset);
  return true;
}

// The moments computed from the corners each time.
void Element_Moments_Uncached(const std::int32_t& type, const double* corners,
                              const double* material, const double* displacements,
                              const std::int32_t& stride, std::int32_t& status,
                              double* results) {
  double t[16 * 12], beta[16];
  const std::int32_t mode1 = 1;
  Element_Transformation(type, corners, mode1, status, t);
  if (status != 0) return;
  const std::int32_t n16 = 16, n12 = 12;
  Mat_Vec(t, displacements, beta, n16, n12);
  const Material m = Plate_Material(material);
  for (int p = 0; p < 4; ++p) {
    double dn8[16], det;
    if (!Global_Derivatives(corners, kCornerXi[p], kCornerEta[p], dn8, nullptr, &det)) {
      status = 2;
      return;
    }
    double grad[4];  // grad(a, g) = d beta_a / d x_g, column-major 2 x 2
    const std::int32_t two = 2, eight = 8;
    Mat_Mat_T(beta, dn8, grad, two, eight, two);
    const double bxx = grad[0], byx = grad[1], bxy = grad[2], byy = grad[3];
    double* r = results + p * stride;
    r[0] = -m.d * (bxx + m.nu * byy);
    r[1] = -m.d * (byy + m.nu * bxx);
    r[2] = -(1.0 - m.nu) * m.d / 2.0 * (bxy + byx);
  }
  if (!Corner_Shear(corners, results, stride, stride, results, 3)) {
    status = 2;
    return;
  }
  status = 0;
}

}  // namespace

namespace {

// The moments at the corners, and with with_shear also the corner shear.
void Corner_Moments(const std::int32_t& type, const double* corners, const double* material,
                    const double* displacements, const std::int32_t& stride,
                    std::int32_t& status, double* results, bool with_shear) {
  if (!Known_Type(type)) {
    if (Other_Type(type)) {
      Typed_Element_Moments(type, corners, material, displacements, stride, status, results);
      return;
    }
    status = 1;
    return;
  }
  std::int32_t geometry_status = 0;
  const Element_Geometry* g = Geometry_Of(type, corners, geometry_status);
  if (g == nullptr) {
    // The step that fails does so again, leaving what it left before.
    Element_Moments_Uncached(type, corners, material, displacements, stride, status, results);
    return;
  }
  // The products of Mat_Vec and Mat_Mat_T with their sizes fixed, summed in
  // the same order; with finite factors over the non-zero terms alone.
  double beta[16] = {};
  const bool finite_displacements = All_Finite(displacements, 12);
  if (finite_displacements) {
    for (int i = 0; i < 16; ++i) {
      double s = 0.0;
      for (int k = 0; k < g->t_terms[i]; ++k)
        s += g->t_vals[i][k] * displacements[g->t_cols[i][k]];
      beta[i] = s;
    }
  } else {
    for (int j = 0; j < 12; ++j) {
      const double xj = displacements[j];
      const double* tj = g->t + 16 * j;
      for (int i = 0; i < 16; ++i) beta[i] += tj[i] * xj;
    }
  }
  const bool sparse_gradient = finite_displacements && All_Finite(beta, 16);
  const Material m = Plate_Material(material);
  for (int p = 0; p < 4; ++p) {
    const double* dn8 = g->dn8[p];
    double grad[4];  // grad(a, g) = d beta_a / d x_g, column-major 2 x 2
    if (sparse_gradient) {
      // Both components of beta against the same derivative terms.
      for (int j = 0; j < 2; ++j) {
        const int terms = g->dn8_terms[p][j];
        const auto& rows = g->dn8_rows[p][j];
        const auto& vals = g->dn8_vals[p][j];
        double s0 = 0.0, s1 = 0.0;
        for (int k = 0; k < terms; ++k) {
          const double* b = beta + 2 * rows[k];
          s0 += b[0] * vals[k];
          s1 += b[1] * vals[k];
        }
        grad[2 * j] = s0;
        grad[2 * j + 1] = s1;
      }
    } else {
      for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
          double s = 0.0;
          for (int l = 0; l < 8; ++l) s += beta[2 * l + i] * dn8[2 * l + j];
          grad[2 * j + i] = s;
        }
      }
    }
    const double bxx = grad[0], byx = grad[1], bxy = grad[2], byy = grad[3];
    double* r = results + p * stride;
    r[0] = -m.d * (bxx + m.nu * byy);
    r[1] = -m.d * (byy + m.nu * bxx);
    r[2] = -(1.0 - m.nu) * m.d / 2.0 * (bxy + byx);
  }
  if (with_shear && !Kept_Corner_Shear(g, corners, results, stride, stride, results, 3)) {
    status = 2;
    return;
  }
  status = 0;
}

}  // namespace

void Element_Moments(const std::int32_t& type, const double* corners, const double* material,
                     const double* displacements, const std::int32_t& stride,
                     std::int32_t& status, double* results) {
  Corner_Moments(type, corners, material, displacements, stride, status, results, true);
}

void Element_Moments_Without_Shear(const std::int32_t& type, const double* corners,
                                   const double* material, const double* displacements,
                                   const std::int32_t& stride, std::int32_t& status,
                                   double* results) {
  Corner_Moments(type, corners, material, displacements, stride, status, results, false);
}

void Element_Shear_From_Moments(const std::int32_t& type, const double* corners,
                                const double* moments, const std::int32_t& in_stride,
                                const std::int32_t& out_stride, std::int32_t& status,
                                double* shear) {
  if (!Known_Type(type)) {
    if (Other_Type(type)) {
      Typed_Element_Shear_From_Moments(type, corners, moments, in_stride, out_stride, status,
                                       shear);
      return;
    }
    status = 1;
    return;
  }
  std::int32_t geometry_status = 0;
  const Element_Geometry* g = Geometry_Of(type, corners, geometry_status);
  status = Kept_Corner_Shear(g, corners, moments, in_stride, out_stride, shear, 0) ? 0 : 2;
}

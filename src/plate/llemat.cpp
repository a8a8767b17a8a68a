/*
 * Cuts the model's lines into straight pieces that each lie in one grid element and turns them
 * into beam stiffness, nodal loads and weighted sample points for a plane fit. Walk_Lines does the
 * clipping and cutting and hands each piece to a visitor, so llemat and llschn meet the same
 * pieces in the same order. llemat writes the sample records and the inverted normal matrix;
 * Line_Plane_Fit and Line_Plane_Forces read the records back, so they have to run after it with
 * the same stride.
 */
#include "plate/llemat.hpp"

#include <cmath>
#include <functional>

#include "plate/element.hpp"
#include "plate/fem_state.hpp"
#include "plate/fem_work.hpp"
#include "plate/line_element.hpp"
#include "plate/plate_places.hpp"
#include "plate/skyline.hpp"

using fem::A;
using fem::IA;
using std::int32_t;

namespace {

const double kTau = static_cast<double>(1.0E-4f);
const double kOneTenth = static_cast<double>(0.1f);

// Ends 0 and 1 follow the walk's direction, which may be opposite to the line's own. x and y are
// plate coordinates; xi and eta run from 0 to 1 across the element.
struct Piece {
  int line;            // 1-based
  int element;         // 0-based
  double x0, y0, x1, y1;
  double xi0, eta0, xi1, eta1;
  // t0 and t1 are fractions of the whole line before clipping, so loads interpolated with them
  // stay right when the line starts off the plate.
  double len, t0, t1;
  double ux, uy;
  double q0, q1;       // load at the piece ends
  double m0, m1;       // line moment at the piece ends (about the walk's direction)
  double bl, n;        // strip width and divisor
};

// Clips the segment A + t (B - A), t in [0, 1], to the rectangle; false when
// nothing is inside.
bool Clip(double xa, double ya, double xb, double yb, double w, double h, double& t0,
          double& t1) {
  t0 = 0.0;
  t1 = 1.0;
  const double d[2] = {xb - xa, yb - ya};
  const double lo[2] = {0.0 - xa, 0.0 - ya};
  const double hi[2] = {w - xa, h - ya};
  for (int k = 0; k < 2; ++k) {
    // A segment parallel to this pair of edges has no crossing to divide by: it is wholly out, or
    // this direction sets no limit. Lying on an edge counts as inside.
    if (d[k] == 0.0) {
      if (lo[k] > 0.0 || hi[k] < 0.0) return false;
      continue;
    }
    // Parameters of the two edge crossings, ordered as entry and exit. From xa = -1 to xb = 3 with
    // w = 2 they are 1/4 and 3/4.
    double a = lo[k] / d[k], b = hi[k] / d[k];
    if (a > b) std::swap(a, b);
    if (a > t0) t0 = a;
    if (b < t1) t1 = b;
  }
  return t0 < t1;
}

// Walks every line, clipped to the plate, across the grid and calls visit
// for each piece; with account set, the load outside the plate is added to
// the lost line load.
void Walk_Lines(int32_t nx, int32_t ny, double hx, double hy, const char* who, bool account,
                const std::function<void(const Piece&)>& visit) {
  const double diag = std::sqrt(hx * hx + hy * hy);
  const double width = nx * hx, height = ny * hy;
  // A line's node on an edge of the plate lies on the grid's last node
  // line, which may miss the plate's own size by a rounding: a line along
  // the edge stays inside the plate instead of falling beside it.
  const Plate_Places places(width, height);
  for (int i = 1; i <= fem::input.line_count; ++i) {
    const int na = fem::lines.start[i - 1], nb = fem::lines.end[i - 1];
    double xa = places.On_Edge(fem::lines.node_x[na], width);
    double ya = places.On_Edge(fem::lines.node_y[na], height);
    double xb = places.On_Edge(fem::lines.node_x[nb], width);
    double yb = places.On_Edge(fem::lines.node_y[nb], height);
    const double len = std::hypot(xb - xa, yb - ya);
    if (len <= kTau * diag) continue;
    double v1 = fem::lines.value[i - 1][0], v2 = fem::lines.value[i - 1][1];
    double w1 = fem::lines.value[i - 1][2], w2 = fem::lines.value[i - 1][3];
    const double bl = fem::lines.value[i - 1][4], nstrip = fem::lines.value[i - 1][5];
    double ux = (xb - xa) / len, uy = (yb - ya) / len;
    // The walk steps along the axis with the larger extent, x on a tie, so mb - ma below is
    // positive after the swap and can be divided by.
    const bool main_x = !(std::fabs(xb - xa) < std::fabs(yb - ya));
    const bool reverse = main_x ? (xb < xa) : (yb < ya);
    if (reverse) {
      std::swap(xa, xb);
      std::swap(ya, yb);
      ux = -ux;
      uy = -uy;
      std::swap(v1, v2);
      // the moment turns about the line's own direction
      const double w = w1;
      // Ends are exchanged and signs flipped together: moments 3 and 5 become -5 and -3, the same
      // load seen from the other end.
      w1 = -w2;
      w2 = -w;
    }
    auto q = [&](double t) { return v1 + (v2 - v1) * t; };
    auto mom = [&](double t) { return w1 + (w2 - w1) * t; };
    double tin, tout;
    const bool inside = Clip(xa, ya, xb, yb, width, height, tin, tout);
    if (account) {
      // Trapezoids of the linear load: with 10 at both ends, length 4 and the part from t = 0.25
      // to 1 inside, 40 - 30 = 10 is booked as lost.
      const double total = 0.5 * (v1 + v2) * len;
      const double kept = inside ? 0.5 * (q(tin) + q(tout)) * (tout - tin) * len : 0.0;
      const double lost = total - kept;
      if (inside ? (tin > 0.0 || tout < 1.0) : true) {
        fem::sums.lost_line_load += lost;
        fem::Trace("*** %s, Linie%3d: Teil ausserhalb der Platte, Last %.4f nicht angesetzt\n",
                   who, i, lost);
      }
    }
    if (!inside) continue;
    // main coordinate m, other coordinate r
    const double ma = main_x ? xa : ya, mb = main_x ? xb : yb;
    const double r_a = main_x ? ya : xa, rb = main_x ? yb : xb;
    const double hm = main_x ? hx : hy, hr = main_x ? hy : hx;
    const int nm = main_x ? nx : ny, nr = main_x ? ny : nx;
    const double m_lo = ma + tin * (mb - ma), m_hi = ma + tout * (mb - ma);
    auto r_at = [&](double m) { return r_a + (rb - r_a) * (m - ma) / (mb - ma); };
    // Needed only where the line changes cells across the main axis, so rb - r_a is not 0 when it
    // is called.
    auto m_at = [&](double r) { return ma + (mb - ma) * (r - r_a) / (rb - r_a); };
    // An end on the far edge gives index n, one too many; it belongs to the last cell.
    auto clamp = [](int k, int n) { return k < 0 ? 0 : (k > n - 1 ? n - 1 : k); };
    const double clipped_len = (tout - tin) * len;
    double sum_len = 0.0;
    int j0 = static_cast<int>(m_lo / hm), j1 = static_cast<int>(m_hi / hm);
    j0 = clamp(j0, nm);
    j1 = clamp(j1, nm);
    // Outer loop over grid strips along the main axis, inner loop over the cells crossed within a
    // strip. With hx = hy = 1 the line (0.5, 0.5) to (2.5, 1.5) gives four pieces: one in strip 0,
    // two in strip 1 split at x = 1.5, one in strip 2.
    for (int j = j0; j <= j1; ++j) {
      const double m0 = std::max(j * hm, m_lo), m1 = std::min((j + 1) * hm, m_hi);
      if (!(m0 < m1)) continue;
      const double r0 = r_at(m0), r1 = r_at(m1);
      const int k0 = clamp(static_cast<int>(r0 / hr), nr), k1 = clamp(static_cast<int>(r1 / hr), nr);
      const int d = k0 <= k1 ? 1 : -1;
      double mc = m0, rc = r0;
      for (int k = k0;; k += d) {
        double me, re;
        if (k != k1) {
          re = d > 0 ? (k + 1) * hr : k * hr;
          me = m_at(re);
          // Rounding could put the crossing outside the rest of this strip; held between mc and
          // m1, the pieces neither overlap nor run backwards.
          if (me > m1) me = m1;
          if (me < mc) me = mc;
        } else {
          me = m1;
          re = r1;
        }
        if (mc < me) {
          Piece p;
          p.line = i;
          const int ix = main_x ? j : k, iy = main_x ? k : j;
          // Elements are numbered along y first: with ny = 3, column 2 and row 1 is element 7.
          p.element = ix * ny + iy;
          p.x0 = main_x ? mc : rc;
          p.y0 = main_x ? rc : mc;
          p.x1 = main_x ? me : re;
          p.y1 = main_x ? re : me;
          p.xi0 = p.x0 / hx - ix;
          p.eta0 = p.y0 / hy - iy;
          p.xi1 = p.x1 / hx - ix;
          p.eta1 = p.y1 / hy - iy;
          p.len = std::hypot(p.x1 - p.x0, p.y1 - p.y0);
          p.t0 = (mc - ma) / (mb - ma);
          p.t1 = (me - ma) / (mb - ma);
          p.ux = ux;
          p.uy = uy;
          p.q0 = q(p.t0);
          p.q1 = q(p.t1);
          p.m0 = mom(p.t0);
          p.m1 = mom(p.t1);
          p.bl = bl;
          p.n = nstrip;
          sum_len += p.len;
          visit(p);
        }
        if ((k1 - k) * d < 1) break;
        mc = me;
        rc = re;
      }
    }
    // The pieces should add up to the clipped line; a difference is only traced, and the pieces
    // already visited stay in effect.
    if (std::fabs(sum_len - clipped_len) > kTau * clipped_len) {
      fem::Trace("*** %s, Linie%3d: abs(%8.3f -%8.3f) = %8.4f>%8.4f\n", who, i, sum_len,
                 clipped_len, std::fabs(sum_len - clipped_len), kTau * clipped_len);
    }
  }
}

// Lists the element's 12 freedoms, three per node, counted from 1: node 5 gives 16, 17 and 18.
// Hence the - 1 where llemat indexes the load vector.
void Element_Freedoms(int32_t conn, int element, int32_t lm) {
  for (int c = 0; c < 4; ++c) {
    const int32_t node = IA(int64_t(conn) + 4 * element + c);
    for (int f = 0; f < 3; ++f) IA(int64_t(lm) + 3 * c + f) = 3 * node + f + 1;
  }
}

}  // namespace

// Adds to the global load vector without clearing it, and leaves fit untouched when no sample was
// stored.
void llemat(const int32_t& type, const double* corners, const int32_t& ka, const int32_t& km,
            const int32_t& ks, const int32_t& kscratch, const int32_t& lm,
            const double* material, const int32_t& conn, const int32_t& nx, const int32_t& ny,
            const double& hx, const double& hy, const double& lambda, const int32_t& kload,
            double* fit, const int32_t& ksample, int32_t& sample_count, const int32_t& stride) {
  sample_count = 0;
  double s[6] = {};  // Σ g x², g x y, g y², g x, g y, g
  const double diag = std::sqrt(hx * hx + hy * hy);
  const double t = material[2];
  const int32_t capacity = fem::wa.sample_capacity;
  Walk_Lines(nx, ny, hx, hy, "llemat", true, [&](const Piece& p) {
    Element_Freedoms(conn, p.element, lm);
    // Bending stiffness of a rectangular section of width bl and height lambda * t: lambda = 2, t
    // = 0.5 and bl = 2 give material[0] / 6. A lambda of 0 leaves the line as a load without a
    // beam.
    const double ei = material[0] * p.bl * std::pow(lambda * t, 3) / 12.0;
    const double piece[4] = {p.xi0, p.eta0, p.xi1, p.eta1};
    const double data[6] = {p.len, p.ux, p.uy, ei, 0.0, 0.0};
    int32_t status = 0;
    if (lambda > 0.0 && ei != 0.0 && p.len > kTau * diag) {
      const double xm = 0.5 * (p.x0 + p.x1), ym = 0.5 * (p.y0 + p.y1);
      const double g = p.len * p.bl;
      // A capacity of 0 or less means no limit. Once the store is full, further pieces still give
      // stiffness and load, but the sums skip them too, so the fit matches the stored records.
      if (capacity <= 0 || sample_count < capacity) {
        double* rec = fem::AP(int64_t(ksample) + int64_t(sample_count) * stride);
        const double q = 0.5 * (p.q0 + p.q1);  // load at the piece's midpoint
        // The added tenth keeps the element number intact when the readers cut the value back to
        // an integer.
        rec[0] = p.element + kOneTenth;
        rec[1] = 0.5 * (p.xi0 + p.xi1);
        rec[2] = 0.5 * (p.eta0 + p.eta1);
        rec[3] = g;
        rec[4] = p.n > 0.0 ? q / (p.n * p.bl) : 0.0;
        ++sample_count;
        s[0] += g * xm * xm;
        s[1] += g * xm * ym;
        s[2] += g * ym * ym;
        s[3] += g * xm;
        s[4] += g * ym;
        s[5] += g;
      }
      Line_Beam_Stiffness(type, corners, piece, data, status, fem::AP(kscratch));
      if (status == 0) {
        const int32_t n12 = 12;
        Copy_Packed_Triangle(fem::AP(kscratch), fem::AP(ks), n12);
        Assemble_Element(ka, km, ks, lm, n12);
      }
    }
    const double loads[4] = {p.q0, 0.0, 0.0, p.q1};
    // The packed 12 by 12 triangle takes 12 · 13 / 2 = 78 values, so the vector starts right
    // behind it.
    double* f = fem::AP(int64_t(kscratch) + 78);
    Line_Load_Vector(type, corners, piece, data, loads, status, f);
    if (status == 0) {
      for (int k = 0; k < 12; ++k) A(int64_t(kload) + IA(int64_t(lm) + k) - 1) += f[k];
    }
    if (p.m0 != 0.0 || p.m1 != 0.0) {
      const double moments[2] = {p.m0, p.m1};
      // f is overwritten here, so the line load must already be in the global vector.
      Line_Moment_Vector(type, corners, piece, data, moments, status, f);
      if (status == 0) {
        for (int k = 0; k < 12; ++k) A(int64_t(kload) + IA(int64_t(lm) + k) - 1) += f[k];
      }
    }
  });
  if (sample_count > 0) {
    // Normal matrix of the weighted least-squares plane a x + b y + c, with each piece's length
    // times strip width as the weight at its midpoint.
    const double m[3][3] = {{s[0], s[1], s[3]}, {s[1], s[2], s[4]}, {s[3], s[4], s[5]}};
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    for (int c = 0; c < 3; ++c) {
      for (int r = 0; r < 3; ++r) {
        if (det == 0.0) {
          fit[c * 3 + r] = 0.0;
          continue;
        }
        // Inverse by cofactors; the cyclic indices carry the sign, so no alternating factor is
        // needed.
        const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
        fit[c * 3 + r] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
      }
    }
  }
}

// Multiplies the weighted sums of a nodal field, one value per node, by the inverse from llemat.
// The inverse depends on the samples alone, so another field needs only new sums.
void Line_Plane_Fit(const int32_t& conn, const int32_t& /*elements*/, const int32_t& xy,
                    const int32_t& field, const int32_t& sample_count, const int32_t& ksample,
                    const int32_t& stride, const double* fit, double* plane) {
  double s[3] = {0, 0, 0};
  for (int32_t k = 0; k < sample_count; ++k) {
    const double* rec = fem::AP(int64_t(ksample) + int64_t(k) * stride);
    const double g = rec[3];
    if (g == 0.0) continue;
    const int e = static_cast<int>(rec[0]);
    const double xi = rec[1], eta = rec[2];
    // Bilinear weights of the corners (0,0), (1,0), (1,1), (0,1), the order conn must follow; xi =
    // 0.25 and eta = 0.5 give 0.375, 0.125, 0.125, 0.375.
    const double n[4] = {(1 - xi) * (1 - eta), xi * (1 - eta), xi * eta, (1 - xi) * eta};
    double x = 0, y = 0, w = 0;
    for (int c = 0; c < 4; ++c) {
      const int32_t node = IA(int64_t(conn) + 4 * e + c);
      x += n[c] * A(int64_t(xy) + 2 * node);
      y += n[c] * A(int64_t(xy) + 2 * node + 1);
      w += n[c] * A(int64_t(field) + node);
    }
    s[0] += g * x * w;
    s[1] += g * y * w;
    s[2] += g * w;
  }
  for (int r = 0; r < 3; ++r) {
    plane[r] = fit[r] * s[0] + fit[3 + r] * s[1] + fit[6 + r] * s[2];
  }
}

void llschn(const int32_t& type, const double* corners, const double* material,
            const int32_t& conn, const int32_t& nx, const int32_t& ny, const double& hx,
            const double& hy, const double& lambda, const int32_t& ksolution,
            const int32_t& kweights, const int32_t& kvalues) {
  const int64_t ne = int64_t(nx) * ny;
  for (int64_t e = 0; e < ne; ++e) {
    A(kweights + e) = 0.0;
    A(kvalues + e) = 0.0;
  }
  const double diag = std::sqrt(hx * hx + hy * hy);
  // Walks without accounting, so load off the plate is not added to the lost sum again.
  Walk_Lines(nx, ny, hx, hy, "llschn", false, [&](const Piece& p) {
    const double ei = material[0] * p.bl * std::pow(lambda * material[2], 3) / 12.0;
    if (!(lambda > 0.0 && ei != 0.0 && p.len > kTau * diag)) return;
    // The beam's nodal forces only feed working values of this walk.
    double u[12];
    for (int c = 0; c < 4; ++c) {
      const int32_t node = IA(int64_t(conn) + 4 * p.element + c);
      for (int f = 0; f < 3; ++f) u[3 * c + f] = A(int64_t(ksolution) + 3 * node + f);
    }
    const double piece[4] = {p.xi0, p.eta0, p.xi1, p.eta1};
    const double data[6] = {p.len, p.ux, p.uy, ei, 0.0, 0.0};
    double k[78], f[12];
    int32_t status = 0;
    Line_Beam_Stiffness(type, corners, piece, data, status, k);
    if (status == 0) {
      const int32_t n12 = 12, zero = 0;
      Packed_Sym_Mat_Vec(k, u, f, n12, zero);
    }
  });
  for (int64_t e = 0; e < ne; ++e) {
    if (A(kweights + e) > 0.0) A(kvalues + e) /= A(kweights + e);
  }
}

void Line_Plane_Forces(const int32_t& conn, const int32_t& xy, const double& factor,
                       const double* plane, const int32_t& ksample, const int32_t& sample_count,
                       const int32_t& stride, const int32_t& field, const int32_t& kload) {
  for (int32_t k = 0; k < sample_count; ++k) {
    const double* rec = fem::AP(int64_t(ksample) + int64_t(k) * stride);
    const int e = static_cast<int>(rec[0]);
    const double xi = rec[1], eta = rec[2], g = rec[3];
    const double n[4] = {(1 - xi) * (1 - eta), xi * (1 - eta), xi * eta, (1 - xi) * eta};
    double x = 0, y = 0, w = 0;
    int32_t nodes[4];
    for (int c = 0; c < 4; ++c) {
      nodes[c] = IA(int64_t(conn) + 4 * e + c);
      x += n[c] * A(int64_t(xy) + 2 * nodes[c]);
      y += n[c] * A(int64_t(xy) + 2 * nodes[c] + 1);
      w += n[c] * A(int64_t(field) + nodes[c]);
    }
    const double dev = w - (plane[0] * x + plane[1] * y + plane[2]);
    // The corner weights add up to 1, so the four shares sum to factor * g * dev: factor 1, g = 2
    // and dev = 0.5 at the element's centre give each node 0.25.
    for (int c = 0; c < 4; ++c) A(int64_t(kload) + 3 * nodes[c]) += factor * g * dev * n[c];
  }
}

/*
 * Evaluates the small integrals of the bedding and anchor zones over one rectangular element. A 7
 * by 7 Gauss table on the unit square, built once and shared, feeds both. Contact results still
 * lack the element area, while anchor weights already include it. The ramp and the Gaussian weight
 * stand apart and use no table.
 */
#include "plate/kernels.hpp"

#include <cmath>

namespace {

const double kG[7] = {0.025446043828621, 0.129234407200303, 0.297077424311301, 0.5,
                      0.702922575688699, 0.870765592799697, 0.974553956171379};
const double kW[7] = {0.064742483084435, 0.139852695744638, 0.190915025252560,
                      0.208979591836735, 0.190915025252560, 0.139852695744638,
                      0.064742483084435};

struct Table {
  Bedding_Gauss_Point p[49];
  Table() {
    for (int a = 0; a < 7; ++a) {
      for (int b = 0; b < 7; ++b) {
        Bedding_Gauss_Point& q = p[7 * a + b];
        q.xi = kG[a];
        q.eta = kG[b];
        q.n[0] = (1 - q.xi) * (1 - q.eta);
        q.n[1] = q.xi * (1 - q.eta);
        q.n[2] = q.xi * q.eta;
        q.n[3] = (1 - q.xi) * q.eta;
        q.weight = kW[a] * kW[b];
      }
    }
  }
};
const Table kTable;

}  // namespace

const Bedding_Gauss_Point* const Bedding_Gauss_Table = kTable.p;

void Integrate_Bedding_Contact(double& fraction, double* weights, double* loads,
                               const double* deflections, const std::int32_t* nodes,
                               const double& threshold) {
  double w[4];
  int above = 0;
  for (int i = 0; i < 4; ++i) {
    loads[i] = 0.0;
    w[i] = deflections[nodes[i]];
    if (w[i] > threshold) ++above;
  }
  // The bilinear deflection stays between the least and greatest corner value, so four corners
  // above mean full contact and none means no contact. Only mixed elements need sampling; a corner
  // exactly at the threshold counts as not above.
  if (above == 4) {
    static const double m[4][4] = {{4, 2, 1, 2}, {2, 4, 2, 1}, {1, 2, 4, 2}, {2, 1, 2, 4}};
    for (int i = 0; i < 4; ++i) {
      weights[i] = 0.25;
      double s = 0.0;
      for (int j = 0; j < 4; ++j) s += m[i][j] / 36.0 * w[j];
      loads[i] = s;
    }
    fraction = 1.0;
    return;
  }
  for (int i = 0; i < 4; ++i) weights[i] = 0.0;
  fraction = 0.0;
  if (above == 0) return;
  for (int k = 0; k < 49; ++k) {
    const Bedding_Gauss_Point& p = kTable.p[k];
    const double wp = p.n[0] * w[0] + p.n[1] * w[1] + p.n[2] * w[2] + p.n[3] * w[3];
    if (wp > threshold) {
      double sum = 0.0;
      for (int i = 0; i < 4; ++i) {
        const double inc = p.weight * p.n[i];
        loads[i] += inc * wp;
        weights[i] += inc;
        sum += inc;
      }
      fraction += sum;
    }
  }
}

void Anchor_Spread_Weights(const double& dx, const double& dy, const double& hx,
                           const double& hy, const double& r0, const double& outer,
                           double* weights, std::int32_t& flag) {
  // Conservative test: it holds only when no point of the element can lie within outer. The
  // weights then stay unwritten, so read them only when flag is 1.
  if (dx * dx + dy * dy >=
      hx * hx + hy * hy + 2 * (std::fabs(dx) * hx + std::fabs(dy) * hy) + outer * outer) {
    flag = 0;
    return;
  }
  for (int i = 0; i < 4; ++i) weights[i] = 0.0;
  const double e = std::exp(-2.0 * (outer - r0));
  for (int k = 0; k < 49; ++k) {
    const Bedding_Gauss_Point& p = kTable.p[k];
    const double x = dx + p.xi * hx, y = dy + p.eta * hy;
    const double d = std::sqrt(x * x + y * y);
    if (d >= outer) continue;
    // Falls from 1 at r0 to 0 at outer: r0 = 1, outer = 2, d = 1.5 gives (0.368 - 0.135) / 0.865 =
    // 0.27. With outer equal to r0 this division is not reached.
    const double f = d <= r0 ? 1.0 : (std::exp(-2.0 * (d - r0)) - e) / (1.0 - e);
    for (int i = 0; i < 4; ++i) weights[i] += p.weight * f * p.n[i];
  }
  for (int i = 0; i < 4; ++i) weights[i] *= hx * hy;
  flag = 1;
}

void Ramp_Value(const double& a, const double& b, const std::int32_t& i, const std::int32_t& n,
                double& out) {
  if (i <= 0) {
    out = a;
  } else if (i >= n) {
    out = b;
  } else {
    // With a = 0, b = 12, n = 4, steps 1 to 4 give 3, 4, 6, 12; feeding the result back as a gives
    // 3, 6, 9, 12.
    out = a + (b - a) / double(n - i + 1);
  }
}

double Gauss_Kernel_Weight(double x0, double y0, double xc, double yc, double hx, double hy,
                           double s, double outer) {
  const double dx = xc - x0, dy = yc - y0;
  // Decided by the cell centre alone. The result is a cell mean of a bell with peak 1, not
  // normalised.
  if (dx * dx + dy * dy >= outer * outer) return 0.0;
  const double g[2] = {0.21132486540519, 0.78867513459481};
  double sum = 0.0;
  for (int a = 0; a < 2; ++a) {
    for (int b = 0; b < 2; ++b) {
      const double x = dx - hx / 2 + g[a] * hx, y = dy - hy / 2 + g[b] * hy;
      sum += std::exp(-(x * x + y * y) / (2 * s * s));
    }
  }
  return 0.25 * sum;
}

// A finer mesh around the end of a landing's rigid flight joint, driven by
// the plate's own solution on its boundary.
#include "stairs/analysis/landing_patch.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "plate/element.hpp"
#include "plate/line_element.hpp"
#include "plate/plate_places.hpp"
#include "plate/plate_results.hpp"
#include "plate/ordered_dot.hpp"

namespace {

constexpr std::int32_t kType = 4;  // the plate solver's element
// The patch reaches at least this many effective depths beyond the square
// (to the next line of the plate's mesh): its boundary values, the plate's
// own solution, lie that far from the end where the plate's mesh does not
// resolve the plate. (At one depth the rigid ends of small landings under
// the flights' end actions lay 5 .. 7 % below the series on the plate's
// default mesh, and moved by 3 .. 4 % on the mesh twice as fine.)
constexpr double kMarginDepths = 2.0;
// The elements grow with their distance r from the end: no wider than
// kGrading * size * r / d (and than the plate's), so that the meshes of
// two sizes are alike but for their scale.
constexpr double kGrading = 2.0;
constexpr int kMostElements = 6000;
int g_most_elements = kMostElements;

// Cubic Hermite functions on 0..1 and their derivatives.
void Hermite(double s, double h[4], double dh[4]) {
  const double s2 = s * s, s3 = s2 * s;
  h[0] = 1.0 - 3.0 * s2 + 2.0 * s3;
  h[1] = s - 2.0 * s2 + s3;
  h[2] = 3.0 * s2 - 2.0 * s3;
  h[3] = -s2 + s3;
  dh[0] = -6.0 * s + 6.0 * s2;
  dh[1] = 1.0 - 4.0 * s + 3.0 * s2;
  dh[2] = 6.0 * s - 6.0 * s2;
  dh[3] = -2.0 * s + 3.0 * s2;
}

// Entry (i, j), 0-based, of a symmetric matrix packed as its upper
// triangle column by column.
double Packed(const double* a, int i, int j) {
  if (i > j) std::swap(i, j);
  return a[j * (j + 1) / 2 + i];
}

// The divisions of each of the plate's intervals [k h, (k + 1) h], k = k0
// .. k1 - 1, whose distance from the nearest of the points p is r: no
// wider than max(size, kGrading size r / d).
std::vector<int> Divisions(int k0, int k1, double h, const std::vector<double>& p, double size,
                           double d) {
  std::vector<int> out;
  for (int k = k0; k < k1; ++k) {
    double r = -1.0;
    for (double q : p) {
      const double to = std::max({0.0, k * h - q, q - (k + 1) * h});
      r = r < 0.0 ? to : std::min(r, to);
    }
    const double wanted = std::max(size, kGrading * size * std::max(r, 0.0) / d);
    out.push_back(std::max(1, static_cast<int>(std::ceil(h / wanted - 1e-9))));
  }
  return out;
}

// The node lines of the divisions: coordinates, plate line below and the
// fraction of the plate interval above it.
void Lines(int k0, double h, const std::vector<int>& divisions, std::vector<double>* at,
           std::vector<int>* line, std::vector<double>* fraction) {
  at->clear();
  line->clear();
  fraction->clear();
  for (std::size_t k = 0; k < divisions.size(); ++k)
    for (int q = 0; q < divisions[k]; ++q) {
      at->push_back((k0 + static_cast<int>(k) + static_cast<double>(q) / divisions[k]) * h);
      line->push_back(k0 + static_cast<int>(k));
      fraction->push_back(static_cast<double>(q) / divisions[k]);
    }
  at->push_back((k0 + static_cast<int>(divisions.size())) * h);
  line->push_back(k0 + static_cast<int>(divisions.size()));
  fraction->push_back(0.0);
}

// Where the processor has them, the band's loops run on wider vectors:
// the same products and differences, only more of them at a time.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define PATCH_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PATCH_CLONES
#endif

// y[s] -= c * x[s] for s < count.
PATCH_CLONES
void Subtract_Scaled(const double* __restrict x, double c, double* __restrict y, int count) {
  for (int s = 0; s < count; ++s) y[s] -= c * x[s];
}

// v - x[0] y[0] - x[1] y[1] - ..., subtracted from the left.
PATCH_CLONES
double Subtract_Ordered_Dot(double v, const double* __restrict x, const double* __restrict y,
                            int count) {
  return Ordered_Accumulate<true>(v, x, y, count);
}

}  // namespace

void Set_Landing_Patch_Element_Limit(int elements) {
  g_most_elements = elements > 0 ? elements : kMostElements;
}

bool Landing_Patch::Build(double B, double L, int nx, int ny, double E, double nu, double t,
                          double xe, double d, double size, const std::vector<bool>& held,
                          const std::vector<double>& others) {
  n_ = 0;
  if (!(B > 0.0) || !(L > 0.0) || nx < 1 || ny < 1 || !(d > 0.0) || !(size > 0.0) ||
      !(E > 0.0) || !(t > 0.0) ||
      held.size() != static_cast<std::size_t>((nx + 1) * (ny + 1)))
    return false;
  B_ = B, L_ = L, nx_ = nx, ny_ = ny, xe_ = xe, d_ = d;
  dx_ = B / nx, dy_ = L / ny;
  if (!Place_Lines(size, others)) return false;
  return Set_Up(E, nu, t, held);
}

bool Landing_Patch::Build_Edge(double B, double L, int nx, int ny, double E, double nu, double t,
                               double depth, double width, double height,
                               const std::vector<bool>& held) {
  n_ = 0;
  if (!(B > 0.0) || !(L > 0.0) || nx < 1 || ny < 1 || !(depth > 0.0) || !(width > 0.0) ||
      !(height > 0.0) || !(E > 0.0) || !(t > 0.0) ||
      held.size() != static_cast<std::size_t>((nx + 1) * (ny + 1)))
    return false;
  B_ = B, L_ = L, nx_ = nx, ny_ = ny, xe_ = 0.0, d_ = depth;
  dx_ = B / nx, dy_ = L / ny;
  // The whole width, from the plate's row line at or below L - depth to
  // the edge, each of the plate's intervals divided equally.
  const Plate_Places places(B, L);
  const int j0 = std::max(0, places.Line_At_Or_Below(std::max(0.0, L - depth), dy_));
  auto equal = [](int count, double h, double most) {
    return std::vector<int>(static_cast<std::size_t>(count),
                            std::max(1, static_cast<int>(std::ceil(h / most - 1e-9))));
  };
  Lines(0, dx_, equal(nx, dx_, width), &xs_, &col_, &fx_);
  Lines(j0, dy_, equal(ny - j0, dy_, height), &ys_, &row_, &fy_);
  mx_ = static_cast<int>(xs_.size()) - 1;
  my_ = static_cast<int>(ys_.size()) - 1;
  if (mx_ < 1 || my_ < 1 || mx_ * my_ > g_most_elements) return false;
  x_cut_[0] = x_cut_[1] = false, y_cut_ = j0 > 0;
  square_[0] = 0.0, square_[1] = B, square_[2] = ys_.front(), square_[3] = L;
  return Set_Up(E, nu, t, held);
}

bool Landing_Patch::Set_Up(double E, double nu, double t, const std::vector<bool>& held) {
  material_[0] = E;
  material_[1] = nu;
  material_[2] = t;
  Mark_Nodes(held);
  Number_Equations();
  if (!Element_Stiffnesses()) {
    n_ = 0;
    return false;
  }
  Assemble();
  if (!Factorise()) {
    n_ = 0;
    return false;
  }
  Find_Beside_Walls();
  return true;
}

bool Landing_Patch::Place_Lines(double size, const std::vector<double>& others) {
  const double d = d_, xe = xe_;
  const double zone = 2.0 * d;
  square_[0] = std::max(0.0, xe - zone);
  square_[1] = std::min(B_, xe + zone);
  square_[2] = std::max(0.0, L_ - zone);
  square_[3] = L_;
  if (!(square_[1] > square_[0])) return false;
  const double mx = kMarginDepths * d, my = kMarginDepths * d;
  // The ends on the edge within the patch or nearer to a side of it than
  // the margin (and so on from those): the patch reaches over them as well
  // and is as fine at each of them, so that no side of it lies nearer to
  // an end than the margin. (A flight narrower than the squares has both
  // ends of its joint within the one patch: with the other end inside the
  // margin the rigid corner end of a flight 0.55 m wide moved by 11 % on
  // the plate's mesh twice as fine.)
  const double reach = zone + mx;
  std::vector<double> ends = {xe};
  double lo = xe - reach, hi = xe + reach;
  for (bool grew = true; grew;) {
    grew = false;
    for (double o : others) {
      if (!(o > lo - mx && o < hi + mx)) continue;
      const auto same = [&](double e) { return std::fabs(e - o) < 1e-9 * B_; };
      if (std::any_of(ends.begin(), ends.end(), same)) continue;
      ends.push_back(o);
      lo = std::min(lo, o - reach);
      hi = std::max(hi, o + reach);
      grew = true;
    }
  }
  const Plate_Places places(B_, L_);
  const int i0 = std::max(0, places.Line_At_Or_Below(std::max(0.0, lo), dx_));
  const int i1 = std::min(nx_, places.Line_At_Or_Above(std::min(B_, hi), dx_));
  const int j0 = std::max(0, places.Line_At_Or_Below(square_[2] - my, dy_));
  const int j1 = ny_;
  if (i1 <= i0 || j1 <= j0) return false;
  const std::vector<int> kx = Divisions(i0, i1, dx_, ends, size, d);
  const std::vector<int> ky = Divisions(j0, j1, dy_, {L_}, size, d);
  Lines(i0, dx_, kx, &xs_, &col_, &fx_);
  Lines(j0, dy_, ky, &ys_, &row_, &fy_);
  mx_ = static_cast<int>(xs_.size()) - 1;
  my_ = static_cast<int>(ys_.size()) - 1;
  if (mx_ * my_ > g_most_elements) return false;
  x_cut_[0] = i0 > 0, x_cut_[1] = i1 < nx_, y_cut_ = j0 > 0;
  return true;
}

void Landing_Patch::Mark_Nodes(const std::vector<bool>& held) {
  // The nodes: on a side of the patch inside the plate all three freedoms
  // from the plate; on a wall of the plate, where the plate is held (on a
  // stretch between two of its support points, or at one), the deflection
  // and with it the rotation along the wall, which holds the slab all
  // along (the plate's own elements, held at their corners only, bend
  // between them); free elsewhere.
  const int nodes = (mx_ + 1) * (my_ + 1);
  kind_.assign(static_cast<std::size_t>(nodes), Kind::kFree);
  along_.assign(static_cast<std::size_t>(nodes), 0);
  auto plate_held = [&](int i, int j) {
    return static_cast<bool>(held[static_cast<std::size_t>(i * (ny_ + 1) + j)]);
  };
  auto held_at = [&](int a, int b) {
    const int i = col_[static_cast<std::size_t>(a)], j = row_[static_cast<std::size_t>(b)];
    const bool on_column = fx_[static_cast<std::size_t>(a)] == 0.0;
    const bool on_row = fy_[static_cast<std::size_t>(b)] == 0.0;
    if (on_column && on_row) return plate_held(i, j);
    if (on_column) return plate_held(i, j) && plate_held(i, j + 1);
    if (on_row) return plate_held(i, j) && plate_held(i + 1, j);
    return false;
  };
  for (int a = 0; a <= mx_; ++a) {
    for (int b = 0; b <= my_; ++b) {
      Kind& k = kind_[static_cast<std::size_t>(a * (my_ + 1) + b)];
      const bool side_x = (a == 0 && !x_cut_[0]) || (a == mx_ && !x_cut_[1]);
      const bool side_y = (b == 0 && !y_cut_) || b == my_;
      const bool cut = (a == 0 && x_cut_[0]) || (a == mx_ && x_cut_[1]) || (b == 0 && y_cut_);
      if (cut) {
        k = Kind::kBoundary;
      } else if ((side_x || side_y) && held_at(a, b)) {
        k = Kind::kWall;
        // βy along a side x = const, βx along a side y = const, where a
        // neighbour along that side is held too (a wall, not the end point
        // of one)
        unsigned char& m = along_[static_cast<std::size_t>(a * (my_ + 1) + b)];
        if (side_x && ((b > 0 && held_at(a, b - 1)) || (b < my_ && held_at(a, b + 1)))) m |= 2;
        if (side_y && ((a > 0 && held_at(a - 1, b)) || (a < mx_ && held_at(a + 1, b)))) m |= 1;
      }
    }
  }
}

void Landing_Patch::Number_Equations() {
  const int nodes = (mx_ + 1) * (my_ + 1);
  // Equations along the shorter side first: the narrower band.
  order_.assign(static_cast<std::size_t>(nodes), 0);
  const bool along_x = mx_ <= my_;
  for (int a = 0; a <= mx_; ++a)
    for (int b = 0; b <= my_; ++b)
      order_[static_cast<std::size_t>(a * (my_ + 1) + b)] =
          along_x ? b * (mx_ + 1) + a : a * (my_ + 1) + b;
  n_ = 3 * nodes;
  // An element's nodes lie up to m + 2 apart in that order.
  band_ = 3 * ((along_x ? mx_ : my_) + 2) + 2;
  prescribed_.assign(static_cast<std::size_t>(n_), 0);
  for (int node = 0; node < nodes; ++node) {
    const Kind k = kind_[static_cast<std::size_t>(node)];
    if (k == Kind::kBoundary)
      for (int f = 0; f < 3; ++f) prescribed_[static_cast<std::size_t>(Dof(node, f))] = 1;
    if (k == Kind::kWall) {
      prescribed_[static_cast<std::size_t>(Dof(node, 0))] = 1;
      const unsigned char m = along_[static_cast<std::size_t>(node)];
      if (m & 1) prescribed_[static_cast<std::size_t>(Dof(node, 1))] = 1;
      if (m & 2) prescribed_[static_cast<std::size_t>(Dof(node, 2))] = 1;
    }
  }
}

bool Landing_Patch::Element_Stiffnesses() {
  // The element stiffness of every size there is.
  std::vector<double> widths, heights;
  for (int a = 0; a < mx_; ++a) widths.push_back(Width(a));
  for (int b = 0; b < my_; ++b) heights.push_back(Height(b));
  std::vector<double> wx = widths, wy = heights;
  std::sort(wx.begin(), wx.end());
  wx.erase(std::unique(wx.begin(), wx.end()), wx.end());
  std::sort(wy.begin(), wy.end());
  wy.erase(std::unique(wy.begin(), wy.end()), wy.end());
  size_x_.resize(static_cast<std::size_t>(mx_));
  size_y_.resize(static_cast<std::size_t>(my_));
  for (int a = 0; a < mx_; ++a)
    size_x_[static_cast<std::size_t>(a)] = static_cast<int>(
        std::lower_bound(wx.begin(), wx.end(), widths[static_cast<std::size_t>(a)]) - wx.begin());
  for (int b = 0; b < my_; ++b)
    size_y_[static_cast<std::size_t>(b)] = static_cast<int>(
        std::lower_bound(wy.begin(), wy.end(), heights[static_cast<std::size_t>(b)]) - wy.begin());
  sizes_y_ = static_cast<int>(wy.size());
  stiffness_.assign(wx.size() * wy.size() * 78, 0.0);
  for (std::size_t p = 0; p < wx.size(); ++p)
    for (std::size_t q = 0; q < wy.size(); ++q) {
      const double corners[8] = {0.0, 0.0, wx[p], 0.0, wx[p], wy[q], 0.0, wy[q]};
      std::int32_t status = 0;
      Element_Stiffness(kType, corners, material_, status, &stiffness_[(p * wy.size() + q) * 78]);
      if (status != 0) return false;
    }
  hx_ = wx.front();
  hy_ = wy.front();
  return true;
}

void Landing_Patch::Assemble() {
  const int w = band_ + 1;
  full_.assign(static_cast<std::size_t>(n_) * w, 0.0);
  for (int a = 0; a < mx_; ++a) {
    for (int b = 0; b < my_; ++b) {
      const double* k = Stiffness(a, b);
      int en[4];
      Element_Nodes(a, b, en);
      int dof[12];
      for (int c = 0; c < 4; ++c)
        for (int f = 0; f < 3; ++f) dof[3 * c + f] = Dof(en[c], f);
      for (int p = 0; p < 12; ++p)
        for (int q = 0; q < 12; ++q) {
          const int r = dof[p], s = dof[q];
          if (s < r) continue;
          full_[static_cast<std::size_t>(r) * w + (s - r)] += Packed(k, p, q);
        }
    }
  }
}

bool Landing_Patch::Factorise() {
  const int w = band_ + 1;
  // The prescribed freedoms as identity rows, then LDLᵀ.
  factor_ = full_;
  for (int r = 0; r < n_; ++r) {
    if (!prescribed_[static_cast<std::size_t>(r)]) continue;
    for (int k = 0; k <= band_ && r + k < n_; ++k) factor_[static_cast<std::size_t>(r) * w + k] = 0.0;
    for (int k = 1; k <= band_ && r - k >= 0; ++k)
      factor_[static_cast<std::size_t>(r - k) * w + k] = 0.0;
    factor_[static_cast<std::size_t>(r) * w] = 1.0;
  }
  for (int r = 0; r < n_; ++r) {
    double* fr = &factor_[static_cast<std::size_t>(r) * w];
    // a_rs -= l_kr d_k l_ks over the rows k above within the band (their
    // entries already divided by d_k)
    const int first = std::max(0, r - band_);
    for (int k = first; k < r; ++k) {
      const double* fk = &factor_[static_cast<std::size_t>(k) * w];
      const double lkr = fk[r - k];
      if (lkr == 0.0) continue;
      const double c = lkr * fk[0];
      const int count = std::min(n_ - 1, k + band_) - r + 1;
      Subtract_Scaled(fk + (r - k), c, fr, count);
    }
    const double dr = fr[0];
    if (!(std::fabs(dr) > 0.0)) return false;
    for (int k = 1; k <= band_ && r + k < n_; ++k) fr[k] /= dr;
  }
  return true;
}

void Landing_Patch::Find_Beside_Walls() {
  const double d = d_, B = B_;
  const Plate_Places places(B, L_);
  // Beside a held side x = 0 or x = B: the element columns on both sides
  // of d from it.
  for (int side = 0; side < 2; ++side) {
    Beside& s = beside_[side];
    s = Beside{};
    const bool at_wall = places.Same(side == 0 ? xs_.front() : xs_.back(), side == 0 ? 0.0 : B);
    if (!at_wall) continue;
    auto distance = [&](int a) {
      const double c = 0.5 * (xs_[static_cast<std::size_t>(a)] + xs_[static_cast<std::size_t>(a) + 1]);
      return side == 0 ? c : B - c;
    };
    const int step = side == 0 ? 1 : -1;
    for (int a = side == 0 ? 0 : mx_ - 1; a >= 0 && a < mx_ && a + step >= 0 && a + step < mx_;
         a += step) {
      if (distance(a) <= d && distance(a + step) > d) {
        s.on = true;
        s.first = a;
        s.second = a + step;
        s.alpha = (d - distance(a)) / (distance(a + step) - distance(a));
        break;
      }
    }
  }
}

double Landing_Patch::Width(int a) const {
  return xs_[static_cast<std::size_t>(a) + 1] - xs_[static_cast<std::size_t>(a)];
}

double Landing_Patch::Height(int b) const {
  return ys_[static_cast<std::size_t>(b) + 1] - ys_[static_cast<std::size_t>(b)];
}

const double* Landing_Patch::Stiffness(int a, int b) const {
  const std::size_t p = static_cast<std::size_t>(size_x_[static_cast<std::size_t>(a)]);
  const std::size_t q = static_cast<std::size_t>(size_y_[static_cast<std::size_t>(b)]);
  return &stiffness_[(p * static_cast<std::size_t>(sizes_y_) + q) * 78];
}

void Landing_Patch::Element_Nodes(int a, int b, int en[4]) const {
  en[0] = a * (my_ + 1) + b;
  en[1] = (a + 1) * (my_ + 1) + b;
  en[2] = (a + 1) * (my_ + 1) + b + 1;
  en[3] = a * (my_ + 1) + b + 1;
}

void Landing_Patch::Plate_Values(const std::vector<double>& plate, int node, double out[3]) const {
  const std::size_t a = static_cast<std::size_t>(node / (my_ + 1));
  const std::size_t b = static_cast<std::size_t>(node % (my_ + 1));
  const int i = col_[a], j = row_[b];
  auto at = [&](int ii, int jj, int f) {
    return plate[3 * static_cast<std::size_t>(ii * (ny_ + 1) + jj) + f];
  };
  double h[4], dh[4];
  if (fx_[a] == 0.0 && fy_[b] == 0.0) {
    for (int f = 0; f < 3; ++f) out[f] = at(i, j, f);
  } else if (fx_[a] == 0.0) {
    // Along the plate's column line i between rows j and j + 1.
    const double s = fy_[b];
    Hermite(s, h, dh);
    out[0] = h[0] * at(i, j, 0) + h[1] * dy_ * at(i, j, 2) + h[2] * at(i, j + 1, 0) +
             h[3] * dy_ * at(i, j + 1, 2);
    out[2] = (dh[0] * at(i, j, 0) + dh[1] * dy_ * at(i, j, 2) + dh[2] * at(i, j + 1, 0) +
              dh[3] * dy_ * at(i, j + 1, 2)) / dy_;
    out[1] = (1.0 - s) * at(i, j, 1) + s * at(i, j + 1, 1);
  } else {
    // Along the plate's row line j between columns i and i + 1.
    const double s = fx_[a];
    Hermite(s, h, dh);
    out[0] = h[0] * at(i, j, 0) + h[1] * dx_ * at(i, j, 1) + h[2] * at(i + 1, j, 0) +
             h[3] * dx_ * at(i + 1, j, 1);
    out[1] = (dh[0] * at(i, j, 0) + dh[1] * dx_ * at(i, j, 1) + dh[2] * at(i + 1, j, 0) +
              dh[3] * dx_ * at(i + 1, j, 1)) / dx_;
    out[2] = (1.0 - s) * at(i, j, 2) + s * at(i + 1, j, 2);
  }
}

double Landing_Patch::Wall_Deflection(const std::vector<double>& plate, int node) const {
  const std::size_t a = static_cast<std::size_t>(node / (my_ + 1));
  const std::size_t b = static_cast<std::size_t>(node % (my_ + 1));
  const int i = col_[a], j = row_[b];
  auto w = [&](int ii, int jj) { return plate[3 * static_cast<std::size_t>(ii * (ny_ + 1) + jj)]; };
  if (fx_[a] == 0.0 && fy_[b] == 0.0) return w(i, j);
  if (fx_[a] == 0.0) return (1.0 - fy_[b]) * w(i, j) + fy_[b] * w(i, j + 1);
  return (1.0 - fx_[a]) * w(i, j) + fx_[a] * w(i + 1, j);
}

bool Landing_Patch::Displacements(const std::vector<double>& plate,
                                  const Landing_Patch_Loads& loads, std::vector<double>* out) const {
  if (n_ < 1 || plate.size() != 3 * static_cast<std::size_t>((nx_ + 1) * (ny_ + 1)))
    return false;
  const int w = band_ + 1;
  const int nodes = (mx_ + 1) * (my_ + 1);
  std::vector<double> f(static_cast<std::size_t>(n_), 0.0);
  // The area load, a quarter of each element's to each of its nodes.
  if (loads.area != 0.0) {
    for (int a = 0; a < mx_; ++a)
      for (int b = 0; b < my_; ++b) {
        const double share = loads.area * Width(a) * Height(b) / 4.0;
        int en[4];
        Element_Nodes(a, b, en);
        for (int c = 0; c < 4; ++c) f[static_cast<std::size_t>(Dof(en[c], 0))] += share;
      }
  }
  // The joints' lines along the edge y = L, over the elements of the top
  // row, as the plate's line routine takes them.
  for (int s = 0; s < loads.lines && s < 2; ++s) {
    double la = loads.x0[s], lb = loads.x1[s], moment = loads.moment[s];
    const double force = loads.force[s];
    if (lb < la) {
      std::swap(la, lb);
      moment = -moment;  // the moment turns about the line's direction
    }
    if (force == 0.0 && moment == 0.0) continue;
    for (int a = 0; a < mx_; ++a) {
      const double ex0 = xs_[static_cast<std::size_t>(a)], hx = Width(a), ex1 = ex0 + hx;
      const double p0 = std::max(ex0, la), p1 = std::min(ex1, lb);
      if (!(p1 > p0)) continue;
      const double hy = Height(my_ - 1);
      const double corners[8] = {0.0, 0.0, hx, 0.0, hx, hy, 0.0, hy};
      const double piece[4] = {(p0 - ex0) / hx, 1.0, (p1 - ex0) / hx, 1.0};
      const double data[6] = {p1 - p0, 1.0, 0.0, 0.0, 0.0, 0.0};
      int en[4];
      Element_Nodes(a, my_ - 1, en);
      double v[12];
      std::int32_t status = 0;
      if (force != 0.0) {
        const double q[4] = {force, 0.0, 0.0, force};
        Line_Load_Vector(kType, corners, piece, data, q, status, v);
        if (status != 0) return false;
        for (int c = 0; c < 4; ++c)
          for (int g = 0; g < 3; ++g) f[static_cast<std::size_t>(Dof(en[c], g))] += v[3 * c + g];
      }
      if (moment != 0.0) {
        const double m[2] = {moment, moment};
        Line_Moment_Vector(kType, corners, piece, data, m, status, v);
        if (status != 0) return false;
        for (int c = 0; c < 4; ++c)
          for (int g = 0; g < 3; ++g) f[static_cast<std::size_t>(Dof(en[c], g))] += v[3 * c + g];
      }
    }
  }
  // The prescribed values, moved to the right-hand side of the others.
  std::vector<double> u(static_cast<std::size_t>(n_), 0.0);
  for (int node = 0; node < nodes; ++node) {
    const Kind k = kind_[static_cast<std::size_t>(node)];
    if (k == Kind::kBoundary) {
      double v[3];
      Plate_Values(plate, node, v);
      for (int g = 0; g < 3; ++g) u[static_cast<std::size_t>(Dof(node, g))] = v[g];
    } else if (k == Kind::kWall) {
      // the wall's deflection between its points, its rotation along it 0
      u[static_cast<std::size_t>(Dof(node, 0))] = Wall_Deflection(plate, node);
    }
  }
  for (int p = 0; p < n_; ++p) {
    if (!prescribed_[static_cast<std::size_t>(p)]) continue;
    const double up = u[static_cast<std::size_t>(p)];
    if (up == 0.0) continue;
    for (int k = 1; k <= band_; ++k) {
      if (p + k < n_ && !prescribed_[static_cast<std::size_t>(p + k)])
        f[static_cast<std::size_t>(p + k)] -= full_[static_cast<std::size_t>(p) * w + k] * up;
      if (p - k >= 0 && !prescribed_[static_cast<std::size_t>(p - k)])
        f[static_cast<std::size_t>(p - k)] -= full_[static_cast<std::size_t>(p - k) * w + k] * up;
    }
  }
  for (int p = 0; p < n_; ++p)
    if (prescribed_[static_cast<std::size_t>(p)]) f[static_cast<std::size_t>(p)] = u[static_cast<std::size_t>(p)];
  // L D Lᵀ x = f.
  for (int r = 0; r < n_; ++r) {
    const double* fr = &factor_[static_cast<std::size_t>(r) * w];
    const double x = f[static_cast<std::size_t>(r)];
    if (x == 0.0) continue;
    Subtract_Scaled(fr + 1, x, f.data() + r + 1, std::min(band_, n_ - 1 - r));
  }
  for (int r = 0; r < n_; ++r) f[static_cast<std::size_t>(r)] /= factor_[static_cast<std::size_t>(r) * w];
  for (int r = n_ - 1; r >= 0; --r) {
    const double* fr = &factor_[static_cast<std::size_t>(r) * w];
    f[static_cast<std::size_t>(r)] = Subtract_Ordered_Dot(
        f[static_cast<std::size_t>(r)], fr + 1, f.data() + r + 1, std::min(band_, n_ - 1 - r));
  }
  *out = std::move(f);
  return true;
}

bool Landing_Patch::Node_Moments(const std::vector<double>& f, std::vector<double>* mom,
                                 std::vector<int>* count) const {
  const int nodes = (mx_ + 1) * (my_ + 1);
  mom->assign(3 * static_cast<std::size_t>(nodes), 0.0);
  count->assign(static_cast<std::size_t>(nodes), 0);
  double edisp[12], evals[20];
  const std::int32_t five = 5;
  std::int32_t status = 0;
  for (int a = 0; a < mx_; ++a)
    for (int b = 0; b < my_; ++b) {
      const double corners[8] = {0.0, 0.0, Width(a), 0.0, Width(a), Height(b), 0.0, Height(b)};
      int en[4];
      Element_Nodes(a, b, en);
      for (int c = 0; c < 4; ++c)
        for (int g = 0; g < 3; ++g) edisp[3 * c + g] = f[static_cast<std::size_t>(Dof(en[c], g))];
      Element_Moments_Without_Shear(kType, corners, material_, edisp, five, status, evals);
      if (status != 0) return false;
      for (int c = 0; c < 4; ++c) {
        for (int g = 0; g < 3; ++g) (*mom)[3 * static_cast<std::size_t>(en[c]) + g] += evals[5 * c + g];
        ++(*count)[static_cast<std::size_t>(en[c])];
      }
    }
  for (int n = 0; n < nodes; ++n)
    for (int g = 0; g < 3; ++g)
      (*mom)[3 * static_cast<std::size_t>(n) + g] /= (*count)[static_cast<std::size_t>(n)];
  return true;
}

bool Landing_Patch::Edge_Moments(const std::vector<double>& plate,
                                 const Landing_Patch_Loads& loads,
                                 std::vector<double>* moments) const {
  std::vector<double> f, mom;
  std::vector<int> count;
  if (!moments || !Displacements(plate, loads, &f) || !Node_Moments(f, &mom, &count)) return false;
  // The elements' values at their centres as the plate solver gives its
  // own (the mean of its corners' node means), and the node values
  // recovered from them as the plate's are (Recover_Node_Values).
  const int nodes = (mx_ + 1) * (my_ + 1), elements = mx_ * my_;
  std::vector<double> node_x(static_cast<std::size_t>(nodes)), node_y(node_x.size());
  for (int a = 0; a <= mx_; ++a)
    for (int b = 0; b <= my_; ++b) {
      node_x[static_cast<std::size_t>(a * (my_ + 1) + b)] = xs_[static_cast<std::size_t>(a)];
      node_y[static_cast<std::size_t>(a * (my_ + 1) + b)] = ys_[static_cast<std::size_t>(b)];
    }
  std::vector<std::int32_t> conn(4 * static_cast<std::size_t>(elements));
  std::vector<double> cx(static_cast<std::size_t>(elements)), cy(cx.size());
  std::vector<double> centre(3 * static_cast<std::size_t>(elements), 0.0);
  for (int a = 0; a < mx_; ++a)
    for (int b = 0; b < my_; ++b) {
      const std::size_t e = static_cast<std::size_t>(a * my_ + b);
      int en[4];
      Element_Nodes(a, b, en);
      for (int c = 0; c < 4; ++c) {
        conn[4 * e + static_cast<std::size_t>(c)] = en[c];
        for (int g = 0; g < 3; ++g)
          centre[3 * e + static_cast<std::size_t>(g)] +=
              0.25 * mom[3 * static_cast<std::size_t>(en[c]) + static_cast<std::size_t>(g)];
      }
      cx[e] = 0.5 * (xs_[static_cast<std::size_t>(a)] + xs_[static_cast<std::size_t>(a) + 1]);
      cy[e] = 0.5 * (ys_[static_cast<std::size_t>(b)] + ys_[static_cast<std::size_t>(b) + 1]);
    }
  std::vector<double> recovered(3 * static_cast<std::size_t>(nodes), 0.0);
  Recover_Node_Values(nodes, node_x.data(), node_y.data(), elements, conn.data(), cx.data(),
                      cy.data(), centre.data(), 3, recovered.data());
  // On the edge y = L at the plate's column lines.
  moments->clear();
  for (int a = 0; a <= mx_; ++a) {
    if (fx_[static_cast<std::size_t>(a)] != 0.0) continue;
    const std::size_t n = static_cast<std::size_t>(a * (my_ + 1) + my_);
    moments->insert(moments->end(), &recovered[3 * n], &recovered[3 * n] + 3);
  }
  return moments->size() == 3 * static_cast<std::size_t>(nx_ + 1);
}

bool Landing_Patch::Solve(const std::vector<double>& plate, const Landing_Patch_Loads& loads,
                          std::vector<double>* shear) const {
  std::vector<double> f, mom;
  std::vector<int> count;
  if (!shear || !Displacements(plate, loads, &f) || !Node_Moments(f, &mom, &count)) return false;
  // The shear as the plate solver derives it: node means of the elements'
  // corner moments, the elements' corner shear from them, node means, and
  // each element's mean of its corners.
  const int nodes = (mx_ + 1) * (my_ + 1);
  std::vector<double> q(2 * static_cast<std::size_t>(nodes), 0.0);
  double evals[20], ederiv[8];
  const std::int32_t five = 5, two = 2;
  std::int32_t status = 0;
  for (int a = 0; a < mx_; ++a)
    for (int b = 0; b < my_; ++b) {
      const double corners[8] = {0.0, 0.0, Width(a), 0.0, Width(a), Height(b), 0.0, Height(b)};
      int en[4];
      Element_Nodes(a, b, en);
      for (int c = 0; c < 4; ++c) {
        for (int g = 0; g < 3; ++g) evals[5 * c + g] = mom[3 * static_cast<std::size_t>(en[c]) + g];
        evals[5 * c + 3] = evals[5 * c + 4] = 0.0;
      }
      Element_Shear_From_Moments(kType, corners, evals, five, two, status, ederiv);
      if (status != 0) return false;
      for (int c = 0; c < 4; ++c)
        for (int g = 0; g < 2; ++g) q[2 * static_cast<std::size_t>(en[c]) + g] += ederiv[2 * c + g];
    }
  for (int n = 0; n < nodes; ++n)
    for (int g = 0; g < 2; ++g) q[2 * static_cast<std::size_t>(n) + g] /= count[static_cast<std::size_t>(n)];
  shear->assign(2 * static_cast<std::size_t>(mx_) * my_, 0.0);
  for (int a = 0; a < mx_; ++a)
    for (int b = 0; b < my_; ++b) {
      int en[4];
      Element_Nodes(a, b, en);
      const std::size_t e = static_cast<std::size_t>(a * my_ + b);
      for (int g = 0; g < 2; ++g) {
        double s = 0.0;
        for (int c = 0; c < 4; ++c) s += q[2 * static_cast<std::size_t>(en[c]) + g];
        (*shear)[2 * e + g] = 0.25 * s;
      }
    }
  return true;
}

void Landing_Patch::Square_Mean(const std::vector<double>& shear, double mean[2]) const {
  mean[0] = mean[1] = 0.0;
  if (shear.size() != 2 * static_cast<std::size_t>(mx_) * my_) return;
  const double area = (square_[1] - square_[0]) * (square_[3] - square_[2]);
  if (!(area > 0.0)) return;
  // Beside a wall of the plate the slab is designed for the shear at d
  // from its face, as everywhere along the walls: an element nearer to a
  // held side x = 0 or x = B takes its q_x at d, interpolated between the
  // centres of its row on both sides of d.
  auto q_at = [&](int a, int b) { return shear[2 * static_cast<std::size_t>(a * my_ + b)]; };
  auto wall_row = [&](int a, int b) {
    return kind_[static_cast<std::size_t>(a * (my_ + 1) + b)] == Kind::kWall &&
           kind_[static_cast<std::size_t>(a * (my_ + 1) + b + 1)] == Kind::kWall;
  };
  auto across = [&](int a, int b) {
    for (int side = 0; side < 2; ++side) {
      const Beside& s = beside_[side];
      if (!s.on || !wall_row(side == 0 ? 0 : mx_, b)) continue;
      const bool nearer = side == 0 ? a <= s.first : a >= s.first;
      if (nearer) return (1.0 - s.alpha) * q_at(s.first, b) + s.alpha * q_at(s.second, b);
    }
    return q_at(a, b);
  };
  for (int a = 0; a < mx_; ++a) {
    const double ex0 = xs_[static_cast<std::size_t>(a)];
    const double wx =
        std::max(0.0, std::min(ex0 + Width(a), square_[1]) - std::max(ex0, square_[0]));
    if (!(wx > 0.0)) continue;
    for (int b = 0; b < my_; ++b) {
      const double ey0 = ys_[static_cast<std::size_t>(b)];
      const double wy =
          std::max(0.0, std::min(ey0 + Height(b), square_[3]) - std::max(ey0, square_[2]));
      if (!(wy > 0.0)) continue;
      const std::size_t e = static_cast<std::size_t>(a * my_ + b);
      mean[0] += wx * wy / area * std::fabs(across(a, b));
      mean[1] += wx * wy / area * std::fabs(shear[2 * e + 1]);
    }
  }
}

double Landing_Patch::Value_At(const std::vector<double>& shear, int c, double x,
                               double y) const {
  if (mx_ < 1 || my_ < 1 || shear.size() != 2 * static_cast<std::size_t>(mx_) * my_) return 0.0;
  // The centres on both sides of t along one direction and the weight of
  // the second.
  auto bracket = [](const std::vector<double>& lines, int m, double t, int* k, double* w) {
    auto centre = [&](int a) {
      return 0.5 * (lines[static_cast<std::size_t>(a)] + lines[static_cast<std::size_t>(a) + 1]);
    };
    if (m == 1 || t <= centre(0)) {
      *k = 0, *w = 0.0;
      return;
    }
    if (t >= centre(m - 1)) {
      *k = m - 2, *w = 1.0;
      return;
    }
    int a = 0;
    while (a + 1 < m - 1 && centre(a + 1) < t) ++a;
    *k = a;
    *w = (t - centre(a)) / (centre(a + 1) - centre(a));
  };
  int a = 0, b = 0;
  double wa = 0.0, wb = 0.0;
  bracket(xs_, mx_, x, &a, &wa);
  bracket(ys_, my_, y, &b, &wb);
  auto q = [&](int i, int j) {
    i = std::min(i, mx_ - 1);
    j = std::min(j, my_ - 1);
    return shear[2 * static_cast<std::size_t>(i * my_ + j) + static_cast<std::size_t>(c)];
  };
  return (1.0 - wa) * ((1.0 - wb) * q(a, b) + wb * q(a, b + 1)) +
         wa * ((1.0 - wb) * q(a + 1, b) + wb * q(a + 1, b + 1));
}

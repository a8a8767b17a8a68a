// The design shear of a landing plate: the section at d beside the supports
// and the mean over a width at the ends of support lines and joints.
#include "stairs/analysis/landing_shear.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "stairs/model/stairs_record.hpp"

namespace {

// Half-width of the end zones in effective depths.
constexpr double kZoneDepths = 2.0;

// The number of group bits of a support point.
int Group_Count(int bits) {
  int n = 0;
  for (int g = 0; g < 4; ++g)
    if (bits & (1 << g)) ++n;
  return n;
}

double Overlap(double a0, double a1, double b0, double b1) {
  return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

bool Landing_Design_Shear::Build(const Landing_Result_Block& block, double d) {
  for (auto& n : near_) n.clear();
  for (auto& n : edge_) n.clear();
  for (auto& n : edge_fixed_) n.clear();
  zones_.clear();
  fixed_.clear();
  member_.clear();
  depth_ = zone_ = 0.0;
  const int nx = block.nx, ny = block.ny, ne = block.element_count;
  if (!(d > 0.0) || nx < 1 || ny < 1 || ne != nx * ny || !block.elements || !block.nodes ||
      block.node_count < 1)
    return false;
  double B = 0.0, L = 0.0;
  for (int k = 0; k < block.node_count; ++k) {
    B = std::max(B, block.nodes[k].x);
    L = std::max(L, block.nodes[k].y);
  }
  if (!(B > 0.0) || !(L > 0.0)) return false;
  const double dx = B / nx, dy = L / ny;
  // The element at grid place (i, j), from the element centres.
  std::vector<int> grid(static_cast<std::size_t>(ne), -1);
  for (int k = 0; k < ne; ++k) {
    const Landing_Element_Result& e = block.elements[k];
    const int i = static_cast<int>(std::floor(e.x / dx));
    const int j = static_cast<int>(std::floor(e.y / dy));
    if (i < 0 || i >= nx || j < 0 || j >= ny) return false;
    if (std::fabs(e.x - (i + 0.5) * dx) > 0.01 * dx || std::fabs(e.y - (j + 0.5) * dy) > 0.01 * dy)
      return false;
    int& slot = grid[static_cast<std::size_t>(j * nx + i)];
    if (slot >= 0) return false;
    slot = k;
  }
  auto at = [&](int i, int j) { return grid[static_cast<std::size_t>(j * nx + i)]; };
  for (auto& n : near_) n.assign(static_cast<std::size_t>(ne), Terms{});
  std::vector<double> nearest[2];
  for (auto& n : nearest) n.assign(static_cast<std::size_t>(ne), d);

  // The support lines: each group's points in record order, which runs
  // along the line. A line along x takes q_y at d, one along y q_x.
  struct Point {
    double x, y;
    int patch;  // the analysis' finer mesh around the end, -1 none
  };
  std::vector<Point> ends;
  auto add_end = [&](double x, double y, int patch = -1) {
    for (Point& p : ends)
      if (std::fabs(p.x - x) < 0.01 && std::fabs(p.y - y) < 0.01) {
        if (patch >= 0) p.patch = patch;
        return;
      }
    ends.push_back({x, y, patch});
  };
  const double tol = 0.001;
  auto corner = [&](double x, double y) {
    return (std::fabs(x) < tol || std::fabs(x - B) < tol) &&
           (std::fabs(y) < tol || std::fabs(y - L) < tol);
  };
  for (int g = 0; g < 4; ++g) {
    int first = -1, last = -1;
    for (int k = 0; k < block.support_count; ++k) {
      if (!(block.supports[k].group_bits & (1 << g))) continue;
      if (first < 0) first = k;
      last = k;
    }
    if (first < 0) continue;
    const Landing_Support_Result& a = block.supports[first];
    const Landing_Support_Result& b = block.supports[last];
    // A line stops where its end point carries no other group; the plate
    // is singular there only where the edge goes on free beyond the end,
    // not at a corner of the plate.
    if (Group_Count(a.group_bits) == 1 && !corner(a.x, a.y)) add_end(a.x, a.y);
    if (Group_Count(b.group_bits) == 1 && !corner(b.x, b.y)) add_end(b.x, b.y);
    if (first == last) continue;
    const bool along_x = std::fabs(b.y - a.y) < tol;
    const bool along_y = std::fabs(b.x - a.x) < tol;
    if (along_x == along_y) continue;  // neither or a single point
    const int c = along_x ? 1 : 0;     // the component across the line
    const double s0 = along_x ? std::min(a.x, b.x) : std::min(a.y, b.y);
    const double s1 = along_x ? std::max(a.x, b.x) : std::max(a.y, b.y);
    const double line = along_x ? a.y : a.x;  // where it lies across
    const double extent = along_x ? L : B;
    const double h = along_x ? dy : dx;
    const int n_across = along_x ? ny : nx, n_along = along_x ? nx : ny;
    const bool from_low = line < extent / 2.0;
    // The section at d, not beyond the middle of the plate.
    const double D = std::min(d, extent / 2.0);
    for (int m = 0; m < n_along; ++m) {
      const double s = (m + 0.5) * (along_x ? dx : dy);
      if (s < s0 - tol || s > s1 + tol) continue;
      // Centres across the line at (i + 0.5) h from it.
      const int i1 = std::min(static_cast<int>(std::floor(D / h - 0.5)), n_across - 1);
      if (i1 < 0) continue;  // the first centre lies beyond d already
      const int i2 = std::min(i1 + 1, n_across - 1);
      const double alpha = i2 > i1 ? std::clamp((D - (i1 + 0.5) * h) / h, 0.0, 1.0) : 0.0;
      auto element = [&](int i) {
        const int across = from_low ? i : n_across - 1 - i;
        return along_x ? at(m, across) : at(across, m);
      };
      for (int i = 0; i <= i1; ++i) {
        const double distance = (i + 0.5) * h;
        if (!(distance < D)) break;
        const int e = element(i);
        double& best = nearest[c][static_cast<std::size_t>(e)];
        if (!(distance < best)) continue;
        best = distance;
        Terms& t = near_[c][static_cast<std::size_t>(e)];
        t.clear();
        t.push_back({element(i1), 1.0 - alpha});
        if (alpha > 0.0) t.push_back({element(i2), alpha});
      }
    }
  }
  // The ends of the flights' joints on the edge y = L: both ends of a
  // rigid joint (its line moment stops there); of a hinged joint or one on
  // a console the end inside the edge (its line force stops there), not
  // the one at a corner of the plate. The analysis' finer meshes at the
  // joints' ends answer where they were solved for this d.
  const bool patches_fit = std::fabs(block.end_patch_depth - d) <= 1e-6 * d;
  for (int s = 0; s < 2; ++s) {
    if (block.flight_number[s] < 1) continue;
    const bool rigid = block.flight_connection[s] == 1;
    for (int k = 0; k < 2; ++k) {
      const double x = std::clamp(block.flight_strip[s][k], 0.0, B);
      // The end of a rigid joint takes its mean from the finer mesh around
      // it.
      int patch = -1;
      for (int q = 0; rigid && patches_fit && q < std::min(block.end_patches, 4); ++q)
        if (std::fabs(block.end_patch_x[q] - x) < 0.01) patch = q;
      if (rigid || !corner(x, L)) add_end(x, L, patch);
    }
  }

  // Beside a wall that runs into the corner end of a hinged or console
  // joint the shear climbs steeply, but finitely, towards the loaded edge:
  // the value of the row along the edge would depend on how deep that row
  // is. The elements nearer to the edge than d whose centres lie in the
  // end's square (half-width 2 d, clipped to the plate) take per component
  // the value at d from the edge, interpolated along their column between
  // the centres on both sides of it, of the value the rule above gives (at
  // d beside the wall, the element's own beyond): the same for every mesh
  // that resolves d. Along a rigid joint the line moment's twist makes the
  // edge's shear climb as steeply beside the squares at its ends: there the
  // elements over its strip and up to 2 d beyond it do the same (those in
  // a square take its mean). Where the row along the edge reaches beyond d
  // no centre lies on the edge's side and the rows keep their values.
  for (auto& e : edge_) e.assign(static_cast<std::size_t>(ne), Terms{});
  for (auto& e : edge_fixed_) e.assign(static_cast<std::size_t>(ne), -1.0);
  const double section = L - std::min(d, L / 2.0);
  const int below = static_cast<int>(std::floor(section / dy - 0.5));
  const double beta = std::clamp((section - (below + 0.5) * dy) / dy, 0.0, 1.0);
  auto take_at_d = [&](int i) {
    for (int c = 0; c < 2; ++c) {
      Terms at_d;
      for (int j : {below, below + 1}) {
        const double w = j == below ? 1.0 - beta : beta;
        if (!(w > 0.0)) continue;
        const int e = at(i, j);
        const Terms& t = near_[c][static_cast<std::size_t>(e)];
        if (t.empty()) at_d.push_back({e, w});
        for (const Term& u : t) at_d.push_back({u.element, w * u.weight});
      }
      for (int j = below + 1; j < ny; ++j) {
        Terms& out = edge_[c][static_cast<std::size_t>(at(i, j))];
        if (out.empty()) out = at_d;
      }
    }
  };
  for (int s = 0; s < 2 && below >= 0 && below + 1 < ny; ++s) {
    if (block.flight_number[s] < 1) continue;
    const double* strip = block.flight_strip[s];
    const double a0 = std::clamp(std::min(strip[0], strip[1]), 0.0, B);
    const double a1 = std::clamp(std::max(strip[0], strip[1]), 0.0, B);
    for (int i = 0; i < nx; ++i) {
      const double x = (i + 0.5) * dx;
      if (block.flight_connection[s] == 1) {
        if (x >= a0 - kZoneDepths * d - tol && x <= a1 + kZoneDepths * d + tol) take_at_d(i);
        continue;
      }
      for (const double end : {a0, a1}) {
        if (!corner(end, L) || std::fabs(x - end) > kZoneDepths * d + tol) continue;
        take_at_d(i);
        // The finer mesh at the end answers instead.
        for (int q = 0; patches_fit && q < std::min(block.corner_patches, 2); ++q) {
          const int k = i - block.corner_first_column[q];
          if (std::fabs(block.corner_patch_x[q] - end) > 0.01 || k < 0 ||
              k >= std::min(block.corner_columns[q], kLandingCornerColumnsMax))
            continue;
          for (int c = 0; c < 2; ++c)
            for (int j = below + 1; j < ny; ++j)
              edge_fixed_[c][static_cast<std::size_t>(at(i, j))] = block.corner_value[q][k][c];
        }
      }
    }
  }

  depth_ = d;
  zone_ = kZoneDepths * d;
  elements_ = ne;
  member_.assign(static_cast<std::size_t>(ne), {});
  for (const Point& p : ends) {
    const double x0 = std::max(0.0, p.x - zone_), x1 = std::min(B, p.x + zone_);
    const double y0 = std::max(0.0, p.y - zone_), y1 = std::min(L, p.y + zone_);
    const double area = (x1 - x0) * (y1 - y0);
    if (!(area > 0.0)) continue;
    const int zi = static_cast<int>(zones_.size());
    Terms z;
    for (int j = 0; j < ny; ++j) {
      const double wy = Overlap(j * dy, (j + 1) * dy, y0, y1);
      if (!(wy > 0.0)) continue;
      for (int i = 0; i < nx; ++i) {
        const double wx = Overlap(i * dx, (i + 1) * dx, x0, x1);
        if (!(wx > 0.0)) continue;
        const int k = at(i, j);
        z.push_back({k, wx * wy / area});
        const double cx = (i + 0.5) * dx, cy = (j + 0.5) * dy;
        if (cx >= x0 - tol && cx <= x1 + tol && cy >= y0 - tol && cy <= y1 + tol)
          member_[static_cast<std::size_t>(k)].push_back(zi);
      }
    }
    zones_.push_back(std::move(z));
    std::array<double, 2> fixed = {-1.0, -1.0};
    if (p.patch >= 0)
      for (int c = 0; c < 2; ++c) fixed[static_cast<std::size_t>(c)] = block.end_patch_mean[p.patch][c];
    fixed_.push_back(fixed);
  }
  return true;
}

void Landing_Design_Shear::Apply(int rows, const std::vector<double> q[2],
                                 std::vector<double> v[2]) const {
  const int ne = elements_;
  for (int c = 0; c < 2; ++c) {
    v[c] = q[c];
    if (ne < 1 || rows < 1 || q[c].size() < static_cast<std::size_t>(rows) * ne) continue;
    // Beside the support lines: the value at d.
    for (int r = 0; r < rows; ++r) {
      const double* in = q[c].data() + static_cast<std::size_t>(r) * ne;
      double* out = v[c].data() + static_cast<std::size_t>(r) * ne;
      for (int e = 0; e < ne; ++e) {
        const Terms& t = near_[c][static_cast<std::size_t>(e)];
        if (t.empty()) continue;
        double value = 0.0;
        for (const Term& u : t) value += u.weight * in[u.element];
        out[e] = value;
      }
      // Nearer to a joint's edge than d: the value at d from the edge.
      for (int e = 0; e < ne && edge_[c].size() == static_cast<std::size_t>(ne); ++e) {
        const Terms& t = edge_[c][static_cast<std::size_t>(e)];
        if (t.empty()) continue;
        double value = 0.0;
        for (const Term& u : t) value += u.weight * in[u.element];
        out[e] = value;
        // from the finer mesh: its largest magnitude with the sign here
        const double fixed = edge_fixed_[c][static_cast<std::size_t>(e)];
        if (fixed >= 0.0) out[e] = value < 0.0 ? -fixed : fixed;
      }
    }
    if (zones_.empty()) continue;
    // The largest magnitude of each element's rows, and each square's mean
    // of it.
    std::vector<double> largest(static_cast<std::size_t>(ne), 0.0);
    for (int r = 0; r < rows; ++r)
      for (int e = 0; e < ne; ++e)
        largest[static_cast<std::size_t>(e)] =
            std::max(largest[static_cast<std::size_t>(e)],
                     std::fabs(v[c][static_cast<std::size_t>(r) * ne + e]));
    std::vector<double> mean(zones_.size(), 0.0);
    for (std::size_t z = 0; z < zones_.size(); ++z) {
      if (fixed_[z][static_cast<std::size_t>(c)] >= 0.0) {
        mean[z] = fixed_[z][static_cast<std::size_t>(c)];
        continue;
      }
      for (const Term& u : zones_[z])
        mean[z] += u.weight * largest[static_cast<std::size_t>(u.element)];
    }
    for (int e = 0; e < ne; ++e) {
      const std::vector<int>& in = member_[static_cast<std::size_t>(e)];
      if (in.empty()) continue;
      double spread = 0.0;
      for (int z : in) spread = std::max(spread, mean[static_cast<std::size_t>(z)]);
      // Every row keeps its sign and takes the square's magnitude.
      for (int r = 0; r < rows; ++r) {
        double& value = v[c][static_cast<std::size_t>(r) * ne + e];
        value = value < 0.0 ? -spread : spread;
      }
    }
  }
}

// The design shear of a landing plate: the section at d beside the supports
// and the mean over a width at the ends of support lines and joints.
#include "stairs/analysis/landing_shear.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "stairs/analysis/landing_patch.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

using Term = Landing_Design_Shear::Term;
using Terms = Landing_Design_Shear::Terms;

// Half-width of the end zones in effective depths.
constexpr double kZoneDepths = 2.0;
// Places closer than this (cm) are one.
constexpr double kTol = 0.001;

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

// The block's mesh as its nodes and element centres give it: the node
// lines along x and y, the element centres between them and the element
// at each grid place (i, j).
struct Shear_Grid {
  int nx = 0, ny = 0;
  std::vector<double> xl, yl;  // node lines: nx + 1, ny + 1
  std::vector<double> cx, cy;  // centres of the columns and rows
  std::vector<int> place;      // element at j * nx + i
  double B() const { return xl.back(); }
  double L() const { return yl.back(); }
  int At(int i, int j) const { return place[static_cast<std::size_t>(j * nx + i)]; }
};

// The distinct values of v, ascending; values within tol of the one
// before are that one.
std::vector<double> Distinct(std::vector<double> v, double tol) {
  std::sort(v.begin(), v.end());
  std::vector<double> out;
  for (double x : v)
    if (out.empty() || x - out.back() > tol) out.push_back(x);
  return out;
}

// The column (row) of `lines` whose interval holds t, -1 where none does
// or t lies off its middle by more than 1 % of its width.
int Interval_Of(const std::vector<double>& lines, const std::vector<double>& centres, double t) {
  const auto up = std::upper_bound(lines.begin(), lines.end(), t);
  const int k = static_cast<int>(up - lines.begin()) - 1;
  if (k < 0 || k >= static_cast<int>(centres.size())) return -1;
  const double h = lines[static_cast<std::size_t>(k) + 1] - lines[static_cast<std::size_t>(k)];
  return std::fabs(t - centres[static_cast<std::size_t>(k)]) <= 0.01 * h ? k : -1;
}

bool Read_Grid(const Landing_Result_Block& block, Shear_Grid* g) {
  const int nx = block.nx, ny = block.ny, ne = block.element_count;
  if (nx < 1 || ny < 1 || ne != nx * ny || !block.elements || !block.nodes ||
      block.node_count < 1)
    return false;
  std::vector<double> x, y;
  x.reserve(static_cast<std::size_t>(block.node_count));
  y.reserve(static_cast<std::size_t>(block.node_count));
  for (int k = 0; k < block.node_count; ++k) {
    x.push_back(block.nodes[k].x);
    y.push_back(block.nodes[k].y);
  }
  g->nx = nx, g->ny = ny;
  g->xl = Distinct(std::move(x), kTol);
  g->yl = Distinct(std::move(y), kTol);
  if (g->xl.size() != static_cast<std::size_t>(nx) + 1 ||
      g->yl.size() != static_cast<std::size_t>(ny) + 1)
    return false;
  if (!(g->B() > 0.0) || !(g->L() > 0.0)) return false;
  g->cx.resize(static_cast<std::size_t>(nx));
  g->cy.resize(static_cast<std::size_t>(ny));
  for (std::size_t i = 0; i < g->cx.size(); ++i) g->cx[i] = 0.5 * (g->xl[i] + g->xl[i + 1]);
  for (std::size_t j = 0; j < g->cy.size(); ++j) g->cy[j] = 0.5 * (g->yl[j] + g->yl[j + 1]);
  g->place.assign(static_cast<std::size_t>(ne), -1);
  for (int k = 0; k < ne; ++k) {
    const Landing_Element_Result& e = block.elements[k];
    const int i = Interval_Of(g->xl, g->cx, e.x), j = Interval_Of(g->yl, g->cy, e.y);
    if (i < 0 || j < 0) return false;
    int& slot = g->place[static_cast<std::size_t>(j * nx + i)];
    if (slot >= 0) return false;
    slot = k;
  }
  return true;
}

// An end of a support line or joint on the plate, where its square lies.
struct End_Point {
  double x, y;
  int patch;     // the analysis' finer mesh around the end, -1 none
  bool support;  // the end of a support line
};

void Add_End(std::vector<End_Point>* ends, double x, double y, int patch = -1,
             bool support = false) {
  for (End_Point& p : *ends)
    if (std::fabs(p.x - x) < 0.01 && std::fabs(p.y - y) < 0.01) {
      if (patch >= 0) p.patch = patch;
      p.support = p.support || support;
      return;
    }
  ends->push_back({x, y, patch, support});
}

bool Plate_Corner(const Shear_Grid& g, double x, double y) {
  return (std::fabs(x - g.xl.front()) < kTol || std::fabs(x - g.B()) < kTol) &&
         (std::fabs(y - g.yl.front()) < kTol || std::fabs(y - g.L()) < kTol);
}

// The terms beside the support line a .. b (two points of one group on a
// line along x or y): an element nearer to the line than D = min(d, half
// the plate across) takes the component across the line at D,
// interpolated between the centres on both sides of it; of several lines
// the nearest answers.
void Support_Line_Terms(const Shear_Grid& g, const Landing_Support_Result& a,
                        const Landing_Support_Result& b, double d, std::vector<Terms> near[2],
                        std::vector<double> nearest[2]) {
  const bool along_x = std::fabs(b.y - a.y) < kTol;
  const bool along_y = std::fabs(b.x - a.x) < kTol;
  if (along_x == along_y) return;  // neither or a single point
  const int c = along_x ? 1 : 0;   // the component across the line
  const double s0 = along_x ? std::min(a.x, b.x) : std::min(a.y, b.y);
  const double s1 = along_x ? std::max(a.x, b.x) : std::max(a.y, b.y);
  const double line = along_x ? a.y : a.x;  // where it lies across
  const std::vector<double>& across = along_x ? g.cy : g.cx;
  const std::vector<double>& along = along_x ? g.cx : g.cy;
  const std::vector<double>& lines = along_x ? g.yl : g.xl;
  const int n_across = static_cast<int>(across.size());
  const bool from_low = line < 0.5 * (lines.front() + lines.back());
  // The section at d, not beyond the middle of the plate.
  const double D = std::min(d, 0.5 * (lines.back() - lines.front()));
  // The centres counted from the line.
  auto index = [&](int k) { return from_low ? k : n_across - 1 - k; };
  auto distance = [&](int k) {
    return std::fabs(across[static_cast<std::size_t>(index(k))] - line);
  };
  if (!(distance(0) <= D)) return;  // the first centre lies beyond d already
  int i1 = 0;
  while (i1 + 1 < n_across && distance(i1 + 1) <= D) ++i1;
  const int i2 = std::min(i1 + 1, n_across - 1);
  const double alpha =
      i2 > i1 ? std::clamp((D - distance(i1)) / (distance(i2) - distance(i1)), 0.0, 1.0) : 0.0;
  for (int m = 0; m < static_cast<int>(along.size()); ++m) {
    const double s = along[static_cast<std::size_t>(m)];
    if (s < s0 - kTol || s > s1 + kTol) continue;
    auto element = [&](int k) {
      return along_x ? g.At(m, index(k)) : g.At(index(k), m);
    };
    for (int k = 0; k <= i1; ++k) {
      const double r = distance(k);
      if (!(r < D)) break;
      const int e = element(k);
      double& best = nearest[c][static_cast<std::size_t>(e)];
      if (!(r < best)) continue;
      best = r;
      Terms& t = near[c][static_cast<std::size_t>(e)];
      t.clear();
      t.push_back({element(i1), 1.0 - alpha});
      if (alpha > 0.0) t.push_back({element(i2), alpha});
    }
  }
}

// The support lines: each group's points in record order, which runs
// along the line. A line along x takes q_y at d, one along y q_x. A line
// stops where its end point carries no other group; the plate is singular
// there only where the edge goes on free beyond the end, not at a corner
// of the plate.
void Support_Lines(const Landing_Result_Block& block, const Shear_Grid& g, double d,
                   std::vector<Terms> near[2], std::vector<End_Point>* ends) {
  std::vector<double> nearest[2];
  for (auto& n : nearest) n.assign(g.place.size(), d);
  for (int group = 0; group < 4; ++group) {
    int first = -1, last = -1;
    for (int k = 0; k < block.support_count; ++k) {
      if (!(block.supports[k].group_bits & (1 << group))) continue;
      if (first < 0) first = k;
      last = k;
    }
    if (first < 0) continue;
    const Landing_Support_Result& a = block.supports[first];
    const Landing_Support_Result& b = block.supports[last];
    if (Group_Count(a.group_bits) == 1 && !Plate_Corner(g, a.x, a.y))
      Add_End(ends, a.x, a.y, -1, true);
    if (Group_Count(b.group_bits) == 1 && !Plate_Corner(g, b.x, b.y))
      Add_End(ends, b.x, b.y, -1, true);
    if (first != last) Support_Line_Terms(g, a, b, d, near, nearest);
  }
}

// The ends of the flights' joints on the edge y = L: both ends of a rigid
// joint (its line moment stops there); of a hinged joint or one on a
// console the end inside the edge (its line force stops there), not the
// one at a corner of the plate. The analysis' finer meshes at the rigid
// joints' ends answer where they were solved for this d.
void Joint_Ends(const Landing_Result_Block& block, const Shear_Grid& g, bool patches_fit,
                std::vector<End_Point>* ends) {
  const double B = g.B(), L = g.L();
  for (int s = 0; s < 2; ++s) {
    if (block.flight_number[s] < 1) continue;
    const bool rigid = block.flight_connection[s] == 1;
    for (int k = 0; k < 2; ++k) {
      const double x = std::clamp(block.flight_strip[s][k], 0.0, B);
      int patch = -1;
      for (int q = 0; rigid && patches_fit && q < std::min(block.end_patches, 4); ++q)
        if (std::fabs(block.end_patch_x[q] - x) < 0.01) patch = q;
      if (rigid || !Plate_Corner(g, x, L)) Add_End(ends, x, L, patch);
    }
  }
}

// The strip of flight s on the edge, clipped to the plate.
void Strip(const Landing_Result_Block& block, const Shear_Grid& g, int s, double* a0,
           double* a1) {
  const double* strip = block.flight_strip[s];
  *a0 = std::clamp(std::min(strip[0], strip[1]), g.xl.front(), g.B());
  *a1 = std::clamp(std::max(strip[0], strip[1]), g.xl.front(), g.B());
}

// Along a rigid joint the line moment's twist makes the edge's shear climb
// steeply beside the squares at its ends: the elements over its strip and
// up to 2 d beyond it whose centres lie nearer to the edge than d take per
// component the value at d from the edge, interpolated along their column
// between the centres on both sides of it, of the value the rules beside
// the supports give (at d beside a wall, the element's own beyond); those
// in a square take its mean. Where the row along the edge reaches beyond
// d no centre lies on the edge's side and the rows keep their values.
void Rigid_Joint_Edges(const Landing_Result_Block& block, const Shear_Grid& g, double d,
                       const std::vector<Terms> near[2], std::vector<Terms> edge[2]) {
  const double L = g.L();
  const double section = L - std::min(d, 0.5 * (L - g.yl.front()));
  int below = -1;
  while (below + 1 < g.ny && g.cy[static_cast<std::size_t>(below) + 1] <= section + kTol) ++below;
  if (below < 0 || below + 1 >= g.ny) return;
  const double y0 = g.cy[static_cast<std::size_t>(below)];
  const double y1 = g.cy[static_cast<std::size_t>(below) + 1];
  const double beta = std::clamp((section - y0) / (y1 - y0), 0.0, 1.0);
  auto take_at_d = [&](int i) {
    for (int c = 0; c < 2; ++c) {
      Terms at_d;
      for (int j : {below, below + 1}) {
        const double w = j == below ? 1.0 - beta : beta;
        if (!(w > 0.0)) continue;
        const int e = g.At(i, j);
        const Terms& t = near[c][static_cast<std::size_t>(e)];
        if (t.empty()) at_d.push_back({e, w});
        for (const Term& u : t) at_d.push_back({u.element, w * u.weight});
      }
      for (int j = below + 1; j < g.ny; ++j) {
        Terms& out = edge[c][static_cast<std::size_t>(g.At(i, j))];
        if (out.empty()) out = at_d;
      }
    }
  };
  for (int s = 0; s < 2; ++s) {
    if (block.flight_number[s] < 1 || block.flight_connection[s] != 1) continue;
    double a0 = 0.0, a1 = 0.0;
    Strip(block, g, s, &a0, &a1);
    for (int i = 0; i < g.nx; ++i) {
      const double x = g.cx[static_cast<std::size_t>(i)];
      if (x >= a0 - kZoneDepths * d - kTol && x <= a1 + kZoneDepths * d + kTol) take_at_d(i);
    }
  }
}

// Beside a hinged or console joint's corner end: the finer mesh's values
// (Take_Landing_Corner_Shear) where the analysis solved one for this d.
void Corner_End_Values(const Landing_Result_Block& block, bool patches_fit,
                       std::vector<double> fixed[2]) {
  if (!patches_fit || block.corner_patches < 1) return;
  for (int k = 0; k < block.element_count; ++k) {
    const Landing_Element_Result& e = block.elements[k];
    if (!e.corner_read) continue;
    for (int c = 0; c < kShearPair; ++c) fixed[c][static_cast<std::size_t>(k)] = e.corner_shear[c];
  }
}

}  // namespace

bool Landing_Design_Shear::Build(const Landing_Result_Block& block, double d) {
  for (auto& n : near_) n.clear();
  for (auto& n : edge_) n.clear();
  for (auto& n : edge_fixed_) n.clear();
  zones_.clear();
  fixed_.clear();
  support_end_.clear();
  member_.clear();
  depth_ = zone_ = 0.0;
  Shear_Grid g;
  if (!(d > 0.0) || !Read_Grid(block, &g)) return false;
  const std::size_t ne = g.place.size();
  for (auto& n : near_) n.assign(ne, Terms{});
  for (auto& e : edge_) e.assign(ne, Terms{});
  for (auto& e : edge_fixed_) e.assign(ne, -1.0);

  std::vector<End_Point> ends;
  Support_Lines(block, g, d, near_, &ends);
  const bool patches_fit = std::fabs(block.end_patch_depth - d) <= 1e-6 * d;
  Joint_Ends(block, g, patches_fit, &ends);
  Rigid_Joint_Edges(block, g, d, near_, edge_);
  Corner_End_Values(block, patches_fit, edge_fixed_);

  depth_ = d;
  zone_ = kZoneDepths * d;
  elements_ = static_cast<int>(ne);
  member_.assign(ne, {});
  // The squares around the ends, clipped to the plate: each element
  // weighted with its area in the square; those whose centres lie in it
  // take its mean.
  for (const End_Point& p : ends) {
    const double x0 = std::max(g.xl.front(), p.x - zone_), x1 = std::min(g.B(), p.x + zone_);
    const double y0 = std::max(g.yl.front(), p.y - zone_), y1 = std::min(g.L(), p.y + zone_);
    const double area = (x1 - x0) * (y1 - y0);
    if (!(area > 0.0)) continue;
    const int zi = static_cast<int>(zones_.size());
    Terms z;
    for (int j = 0; j < g.ny; ++j) {
      const double wy = Overlap(g.yl[static_cast<std::size_t>(j)],
                                g.yl[static_cast<std::size_t>(j) + 1], y0, y1);
      if (!(wy > 0.0)) continue;
      for (int i = 0; i < g.nx; ++i) {
        const double wx = Overlap(g.xl[static_cast<std::size_t>(i)],
                                  g.xl[static_cast<std::size_t>(i) + 1], x0, x1);
        if (!(wx > 0.0)) continue;
        const int k = g.At(i, j);
        z.push_back({k, wx * wy / area});
        const double cx = g.cx[static_cast<std::size_t>(i)], cy = g.cy[static_cast<std::size_t>(j)];
        if (cx >= x0 - kTol && cx <= x1 + kTol && cy >= y0 - kTol && cy <= y1 + kTol)
          member_[static_cast<std::size_t>(k)].push_back(zi);
      }
    }
    zones_.push_back(std::move(z));
    std::array<double, 2> fixed = {-1.0, -1.0};
    if (p.patch >= 0)
      for (int c = 0; c < 2; ++c) fixed[static_cast<std::size_t>(c)] = block.end_patch_mean[p.patch][c];
    fixed_.push_back(fixed);
    support_end_.push_back(p.support);
  }
  return true;
}

void Landing_Design_Shear::Apply(int rows, const std::vector<double> q[2],
                                 std::vector<double> v[2]) const {
  const int ne = elements_;
  bool valid[2] = {false, false};
  for (int c = 0; c < 2; ++c) {
    v[c] = q[c];
    if (ne < 1 || rows < 1 || q[c].size() < static_cast<std::size_t>(rows) * ne) continue;
    valid[c] = true;
    auto sum = [](const Terms& t, const double* in) {
      double value = 0.0;
      for (const Term& u : t) value += u.weight * in[u.element];
      return value;
    };
    for (int r = 0; r < rows; ++r) {
      const double* in = q[c].data() + static_cast<std::size_t>(r) * ne;
      double* out = v[c].data() + static_cast<std::size_t>(r) * ne;
      for (int e = 0; e < ne; ++e) {
        const std::size_t k = static_cast<std::size_t>(e);
        // Beside the support lines: the value at d.
        if (!near_[c][k].empty()) out[e] = sum(near_[c][k], in);
        // Nearer to a rigid joint's edge than d: the value at d from it.
        if (!edge_[c][k].empty()) out[e] = sum(edge_[c][k], in);
        // From the finer mesh at a corner end: its largest magnitude with
        // the sign here.
        const double fixed = edge_fixed_[c][k];
        if (fixed >= 0.0) out[e] = out[e] < 0.0 ? -fixed : fixed;
      }
    }
  }
  if (zones_.empty()) return;
  // The largest magnitude of each element's rows, and each square's mean
  // of it, per component.
  std::vector<std::array<double, 2>> mean(zones_.size(), {0.0, 0.0});
  for (int c = 0; c < 2; ++c) {
    if (!valid[c]) continue;
    std::vector<double> largest(static_cast<std::size_t>(ne), 0.0);
    for (int r = 0; r < rows; ++r)
      for (int e = 0; e < ne; ++e)
        largest[static_cast<std::size_t>(e)] =
            std::max(largest[static_cast<std::size_t>(e)],
                     std::fabs(v[c][static_cast<std::size_t>(r) * ne + e]));
    for (std::size_t z = 0; z < zones_.size(); ++z) {
      double& m = mean[z][static_cast<std::size_t>(c)];
      if (fixed_[z][static_cast<std::size_t>(c)] >= 0.0) {
        m = fixed_[z][static_cast<std::size_t>(c)];
        continue;
      }
      for (const Term& u : zones_[z]) m += u.weight * largest[static_cast<std::size_t>(u.element)];
    }
  }
  for (int e = 0; e < ne; ++e) {
    const std::vector<int>& in = member_[static_cast<std::size_t>(e)];
    if (in.empty()) continue;
    // Of several squares the one of the largest resultant, both of its
    // components: the components of two squares side by side (a flight
    // narrower than the squares) are no one square's, and an element in
    // both came out 8 % above either square's resultant.
    std::size_t best = static_cast<std::size_t>(in.front());
    bool support_end = false;
    for (int z : in) {
      if (std::hypot(mean[static_cast<std::size_t>(z)][0], mean[static_cast<std::size_t>(z)][1]) >
          std::hypot(mean[best][0], mean[best][1]))
        best = static_cast<std::size_t>(z);
      support_end = support_end || support_end_[static_cast<std::size_t>(z)];
    }
    for (int c = 0; c < 2; ++c) {
      if (!valid[c]) continue;
      // Beside a corner end the value at its reading point holds as well:
      // a square of the joint's other end that reaches over the corner's
      // elements (a flight narrower than the columns beside it) does not
      // smooth it away. (The end of a support line in the square leaves
      // the square's mean: the reading points beside it are not the
      // plate's.)
      const double fixed = support_end ? -1.0 : edge_fixed_[c][static_cast<std::size_t>(e)];
      const double spread = std::max(mean[best][static_cast<std::size_t>(c)], fixed);
      // Every row keeps its sign and takes the square's magnitude.
      for (int r = 0; r < rows; ++r) {
        double& value = v[c][static_cast<std::size_t>(r) * ne + e];
        value = value < 0.0 ? -spread : spread;
      }
    }
  }
}

void Clear_Landing_Corner_Shear(Landing_Result_Block* block) {
  if (!block || !block->elements) return;
  for (int k = 0; k < block->element_count; ++k) {
    Landing_Element_Result& e = block->elements[k];
    e.corner_read = 0;
    e.corner_shear[kPairQx] = e.corner_shear[kPairQy] = 0.0;
  }
}

void Take_Landing_Corner_Shear(Landing_Result_Block* block, const Landing_Patch& patch,
                               const std::vector<double>& shear, double d, bool wall) {
  if (!block || !block->elements || !block->nodes || !(d > 0.0)) return;
  double B = 0.0, L = 0.0;
  for (int k = 0; k < block->node_count; ++k) {
    B = std::max(B, block->nodes[k].x);
    L = std::max(L, block->nodes[k].y);
  }
  const double x_end = patch.End_X(), reach = kZoneDepths * d + kTol;
  // The wall's section at d beside the end and the nearest the reading
  // comes to the edge.
  const double section = x_end < 0.5 * B ? d : B - d, highest = L - 0.5 * d;
  for (int k = 0; k < block->element_count; ++k) {
    Landing_Element_Result& e = block->elements[k];
    if (std::fabs(e.x - x_end) > reach || e.y < L - reach) continue;
    // Both components at the section at d from a held wall beside the end
    // where the element lies nearer to the wall than d, at the element's
    // x beyond; along the wall at the element's side towards the edge,
    // where the shear climbs, but never nearer to the edge than d / 2
    // (where the joint's line force has not spread over the slab's depth
    // yet). The points lie on the plate, not on its mesh: every mesh reads
    // the row beside the edge at (section, L - d / 2).
    const bool nearer = wall && std::fabs(e.x - x_end) < d;
    const double x = nearer ? section : e.x;
    double top = e.y;
    for (int32_t n : e.nodes)
      if (n >= 0 && n < block->node_count) top = std::max(top, block->nodes[n].y);
    const double y = std::min(top, highest);
    const double v[kShearPair] = {patch.Value_At(shear, kPairQx, x, y),
                                  patch.Value_At(shear, kPairQy, x, y)};
    e.corner_read = 1;
    for (int c = 0; c < kShearPair; ++c)
      e.corner_shear[c] = std::max(e.corner_shear[c], 100.0 * std::fabs(v[c]));
  }
}

/*
 * Turns the dimensions of a profile into a thin-walled model of nodes and walls. The section
 * family comes from the catalogue or, failing that, from the first letters of the name; it decides
 * how the value array is read and which layout is built. The finished layout is then written
 * twice, through the DWQB calls and into the current profile record. The record's counts are
 * cleared first and set last, so a profile that cannot be modelled leaves an empty model. The
 * return value is 0 in either case; success shows only in the plate_data flag.
 */
#include "steel/catalogue_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "steel/profile_catalogue.hpp"
#include "thickwall/dwqb_model.hpp"
#include "thickwall/profile_record.hpp"

namespace {

struct Wall {
  int a, e;  // node numbers from 1
  double t;
  // 0 when end a is free, 1 when end e is free, 2 when both ends meet other walls, -1 for the
  // walls of a tube. Swapping a and e of an outstand therefore means changing this value too.
  int support;
  // Clear flat width over thickness, without the corner or fillet zones; for a tube, diameter over
  // thickness.
  double c_t;
};

// Nodes are (y, z) pairs on the wall centre lines. The node at index i has number i + 1 in the
// walls.
struct Layout {
  std::vector<std::pair<double, double>> nodes;
  std::vector<Wall> walls;
};

bool Starts(const char* name, const char* prefix) { return std::strncmp(name, prefix, std::strlen(prefix)) == 0; }

// The first match wins, so the order matters: "RR" must be tested before the single "R", or those
// hollow sections would become tubes. The comparison is case-sensitive, and 0 means no family was
// recognised.
int Family_By_Name(const char* n) {
  if (!n || !*n) return 0;
  const char c = n[0];
  if (c == 'H' || c == 'I' || c == 'S') return PROFILE_I;
  if (Starts(n, "DIL") || c == 'W') return PROFILE_I;
  if (c == 'U' || c == 'C') return PROFILE_U;
  if (c == 'L') return PROFILE_L;
  if (c == 'Z') return PROFILE_Z;
  if (Starts(n, "1/2I") || c == 'T' || static_cast<unsigned char>(c) == 0xAB) return PROFILE_T;
  if (Starts(n, "TB")) return PROFILE_T;
  if (Starts(n, "MSH") || c == 'M') return PROFILE_HOLLOW;
  if (Starts(n, "QR") || Starts(n, "RR")) return PROFILE_HOLLOW;
  if (c == 'R') return PROFILE_TUBE;
  if (Starts(n, "Q23")) return PROFILE_PI;
  if (Starts(n, "Q24")) return PROFILE_BOX_SINGLE;
  if (Starts(n, "Q22")) return PROFILE_GENERAL_I;
  if (Starts(n, "Q31")) return PROFILE_BOX_DOUBLE;
  return 0;
}

double Min3(double a, double b, double c) { return std::min({a, b, c}); }

// The meaning of each value depends on the family, but the first four are read before the switch,
// so the array must hold at least these. The simple open and hollow shapes and the tube lie with
// their outline between 0 and -b and between 0 and -h; the Q families and PROFILE_GENERAL_I are
// centred on y = 0.
bool Make_Layout(int family, bool catalogue, const float* v, Layout& L) {
  const auto d = [v](int i) { return static_cast<double>(v[i]); };
  const double h = d(0), b = d(1), s = d(2), t = d(3);
  const double m = std::min(s, t);
  switch (family) {
    case PROFILE_I: {
      const double r = catalogue ? d(25) : 0.0;
      // Without a usable radius the smaller thickness is deducted at each web-flange junction. For
      // h 20, b 20, s 0.9, t 1.5 and r 1.8, cf is (10 - 0.45 - 1.8) / 1.5 = 5.17 and cw is (20 - 3
      // - 3.6) / 0.9 = 14.9.
      const double k = r <= 0.01 ? m : r;
      const double cf = (b / 2 - s / 2 - k) / t, cw = (h - 2 * t - 2 * k) / s;
      L.nodes = {{0, t / 2 - h}, {-b / 2, t / 2 - h}, {-b, t / 2 - h}, {0, -t / 2}, {-b / 2, -t / 2}, {-b, -t / 2}};
      L.walls = {{1, 2, t, 0, cf}, {3, 2, t, 0, cf}, {2, 5, s, 2, cw}, {4, 5, t, 0, cf}, {6, 5, t, 0, cf}};
      return true;
    }
    case PROFILE_T: {
      // The web has one free end, so only one flange and one junction are deducted from h.
      const double cf = ((b - s) / 2 - m) / t, cw = (h - t - m) / s;
      L.nodes = {{0, t / 2 - h}, {-b / 2, t / 2 - h}, {-b, t / 2 - h}, {-b / 2, 0}};
      L.walls = {{1, 2, t, 0, cf}, {3, 2, t, 0, cf}, {4, 2, s, 0, cw}};
      return true;
    }
    case PROFILE_U: {
      const double cf = (b - s / 2 - m) / t, cw = (h - 2 * t - 2 * m) / s;
      L.nodes = {{-b, t / 2 - h}, {-s / 2, t / 2 - h}, {-s / 2, -t / 2}, {-b, -t / 2}};
      L.walls = {{1, 2, t, 0, cf}, {2, 3, s, 2, cw}, {3, 4, t, 1, cf}};
      return true;
    }
    case PROFILE_HOLLOW: {
      const double c1 = (b - 2 * s - 2 * m) / t, c2 = (h - 2 * t - 2 * m) / s;
      L.nodes = {{-s / 2, -t / 2}, {s / 2 - b, -t / 2}, {-s / 2, t / 2 - h}, {s / 2 - b, t / 2 - h}};
      L.walls = {{1, 2, t, 2, c1}, {2, 4, s, 2, c2}, {4, 3, t, 2, c1}, {3, 1, s, 2, c2}};
      return true;
    }
    case PROFILE_L: {
      double tt = t, mm = m;
      // A missing second thickness means equal legs in thickness. The deduction is replaced as
      // well, since m would be about 0, and the division by tt stays defined.
      if (std::fabs(t) < 0.01) tt = mm = s;
      L.nodes = {{-s / 2, -h}, {-s / 2, -tt / 2}, {-b, -tt / 2}};
      L.walls = {{1, 2, s, 0, (h - tt / 2 - mm) / s}, {3, 2, tt, 0, (b - s / 2 - mm) / tt}};
      return true;
    }
    case PROFILE_Z: {
      const double cf = ((b - s) / 2 - m) / t, cw = (h - 2 * t - 2 * m) / s;
      L.nodes = {{0, t / 2 - h}, {-b / 2, t / 2 - h}, {-b / 2, -t / 2}, {-b, -t / 2}};
      L.walls = {{1, 2, t, 0, cf}, {2, 3, s, 2, cw}, {4, 3, t, 0, cf}};
      return true;
    }
    case PROFILE_TUBE: {
      const double D = d(0), tw = d(2), rm = (D - tw) / 2;
      // Sixteen nodes at 22.5 degree steps on the mid-line circle about (-D/2, -D/2). With D 10
      // and tw 1, rm is 4.5, node 1 lies at z = -9.5 and node 9 opposite at z = -0.5.
      for (int k = 0; k < 16; ++k) {
        const double th = k * 22.5 * 0.017453292519943295;
        L.nodes.emplace_back(-(D / 2 + rm * std::sin(th)), -(D / 2 + rm * std::cos(th)));
      }
      const double ct = D / tw;
      // The walls run from node 9 down both sides to node 1: eight on one side, then seven and the
      // closing wall 16 to 1 on the other.
      for (int k = 9; k >= 2; --k) L.walls.push_back({k, k - 1, tw, -1, ct});
      for (int k = 9; k <= 15; ++k) L.walls.push_back({k, k + 1, tw, -1, ct});
      L.walls.push_back({16, 1, tw, -1, ct});
      return true;
    }
    case PROFILE_BOX_DOUBLE: {
      // A zero overhang becomes 0.001, since nodes 1 and 2 would otherwise coincide and give a
      // wall without length.
      const double d1 = d(1), d2 = d(2) == 0 ? 0.001 : d(2), d4 = d(4), d5 = d(5), d6 = d(6), d7 = d(7);
      // w is negative for a normal overhang: d4 = 30 and d2 = 5 give -10, so the nodes lie at y =
      // 15, 10, 0, -10 and -15.
      const double w = d2 - d4 / 2, top = d5 / 2 - d7;
      L.nodes = {{d4 / 2, top}, {-w, top}, {0, top}, {w, top}, {-d4 / 2, top},
                 {d4 / 2, -d1 / 2}, {-w, -d1 / 2}, {0, -d1 / 2}, {w, -d1 / 2}, {-d4 / 2, -d1 / 2}};
      // The plate between the webs is split at y = 0 into two walls, yet both carry the ratio of
      // the whole clear width. With d4 30, d2 5, d6 2 and d1 1, c2 is (30 - 10 - 1) / 1 = 19.
      const double c1 = (d2 - d6 / 4) / d1, c2 = (d4 - 2 * d2 - d6 / 2) / d1;
      const double c3 = (d7 - d5 - d1 - 2 * Min3(d1, d5, d6 / 2)) / (d6 / 2);
      const double c4 = (d2 - d6 / 4) / d5, c5 = (d4 - 2 * d2 - d6 / 2) / d5;
      L.walls = {{6, 7, d1, 0, c1},      {8, 7, d1, 2, c2}, {7, 2, d6 / 2, 2, c3}, {1, 2, d5, 0, c4},
                 {2, 3, d5, 2, c5},      {10, 9, d1, 0, c1}, {8, 9, d1, 2, c2},     {9, 4, d6 / 2, 2, c3},
                 {5, 4, d5, 0, c4},      {4, 3, d5, 2, c5}};
      return true;
    }
    case PROFILE_PI: {
      const double d0 = d(0), d1 = d(1), d2 = d(2) == 0 ? 0.001 : d(2), d3 = d(3) == 0 ? 0.001 : d(3);
      const double d4 = d(4), d5 = d(5), d6 = d(6), d7 = d(7);
      // Each web has its own lower flange of width d0, with d3 from one tip to the web. For d4 30,
      // d2 5, d3 6 and d0 12, u is -16 and nodes 6, 7 and 8 lie at y = 16, 10 and 4.
      const double w = d2 - d4 / 2, u = w - d3, top = d5 / 2 - d7;
      L.nodes = {{d4 / 2, top},      {-w, top},          {0, top},           {w, top},
                 {-d4 / 2, top},     {-u, -d1 / 2},      {-w, -d1 / 2},      {-(u + d0), -d1 / 2},
                 {d0 + u, -d1 / 2},  {w, -d1 / 2},       {u, -d1 / 2}};
      const double c1 = (d3 - d6 / 4) / d1;
      const double c3 = (d7 - d5 - d1 - 2 * Min3(d1, d5, d6 / 2)) / (d6 / 2);
      const double c4 = (d2 - d6 / 4) / d5, c5 = (d4 - d6 / 2) / d5;
      L.walls = {{6, 7, d1, 0, c1},  {8, 7, d1, 0, c1}, {7, 2, d6 / 2, 2, c3}, {1, 2, d5, 0, c4},
                 {2, 3, d5, 2, c5},  {11, 10, d1, 0, c1}, {9, 10, d1, 0, c1},  {10, 4, d6 / 2, 2, c3},
                 {5, 4, d5, 0, c4},  {4, 3, d5, 2, c5}};
      return true;
    }
    case PROFILE_BOX_SINGLE: {
      const double d0 = d(0), d1 = d(1), d2 = d(2) == 0 ? 0.001 : d(2), d3 = d(3) == 0 ? 0.001 : d(3);
      const double d4 = d(4), d5 = d(5), d6 = d(6), d7 = d(7);
      const double w = d2 - d4 / 2, top = d5 / 2 - d7;
      // The webs run on past the lower plate at -d3 to free ends at z = 0, nodes 9 and 10; the
      // 0.001 for a zero d3 keeps these stubs from vanishing.
      L.nodes = {{d4 / 2, top}, {-w, top}, {0, top}, {w, top}, {-d4 / 2, top},
                 {-w, -d3},     {0, -d3},  {w, -d3}, {-w, 0},  {w, 0}};
      const double c1 = (d3 - d1 / 2) / (d6 / 2), c2 = (d0 - d6 / 2) / d1, c3 = (d7 - d3 - d5 - d1) / (d6 / 2);
      const double c4 = (d2 - d6 / 4) / d5, c5 = (d4 - d6 / 2) / d5;
      L.walls = {{9, 6, d6 / 2, 0, c1},  {7, 6, d1, 2, c2}, {6, 2, d6 / 2, 2, c3}, {1, 2, d5, 0, c4},
                 {2, 3, d5, 2, c5},      {10, 8, d6 / 2, 0, c1}, {7, 8, d1, 2, c2}, {8, 4, d6 / 2, 2, c3},
                 {5, 4, d5, 0, c4},      {4, 3, d5, 2, c5}};
      return true;
    }
    case PROFILE_GENERAL_I: {
      // The two flanges have their own thickness and width, so each gets its own outstand ratio.
      const double to = d(1), tu = d(2), sw = d(3), bo = d(4), bu = d(5);
      L.nodes = {{bo / 2, to / 2 - h}, {0, to / 2 - h}, {-bo / 2, to / 2 - h},
                 {bu / 2, -tu / 2},    {0, -tu / 2},    {-bu / 2, -tu / 2}};
      const double co = (bo / 2 - sw / 2 - std::min(to, sw)) / to;
      const double cw = (h - to - tu - 2 * Min3(tu, to, sw)) / sw;
      const double cu = (bu / 2 - sw / 2 - std::min(tu, sw)) / tu;
      L.walls = {{1, 2, to, 0, co}, {3, 2, to, 0, co}, {2, 5, sw, 2, cw}, {4, 5, tu, 0, cu}, {6, 5, tu, 0, cu}};
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// The caller must preset plate_data, as it is written only on success. The largest layout, the
// tube, puts 16 nodes and 16 lines into the record.
int Build_Catalogue_Profile_Model(int source, const char* name, const float* values, int* plate_data) {
  Profile_Record& p = Current_Profile();
  p.n_nodes = 0;
  p.n_lines = 0;
  if (!values) return 0;
  int family = 0;
  if (source > 0 && name) {
    family = Get_Profile_Family(name);
    if (family == PROFILE_FLAT || family == PROFILE_ROUND || family > PROFILE_GENERAL_I) return 0;
  }
  // Also reached when the catalogue does not know the name. A null name yields 0, which
  // Make_Layout rejects.
  if (family <= 0) family = Family_By_Name(name);
  Layout L;
  if (!Make_Layout(family, source > 0, values, L)) return 0;
  const int n = static_cast<int>(L.nodes.size()), m = static_cast<int>(L.walls.size());
  for (int i = 0; i < n; ++i) {
    New_DWQB_Node(i + 1, L.nodes[static_cast<std::size_t>(i)].first, L.nodes[static_cast<std::size_t>(i)].second);
    p.node_y[i] = static_cast<float>(L.nodes[static_cast<std::size_t>(i)].first);
    p.node_z[i] = static_cast<float>(L.nodes[static_cast<std::size_t>(i)].second);
  }
  for (int k = 0; k < m; ++k) {
    const Wall& w = L.walls[static_cast<std::size_t>(k)];
    Add_DWQB_Line(k + 1, w.a, w.e, w.t);
    // The record counts nodes from 0, the DWQB calls from 1.
    p.line_node_a[k] = w.a - 1;
    p.line_node_e[k] = w.e - 1;
    p.line_t[k] = static_cast<float>(w.t);
    p.line_support[k] = w.support;
    p.line_c_t[k] = w.c_t;
  }
  p.n_nodes = n;
  p.n_lines = m;
  if (plate_data) *plate_data = 1;
  return 0;
}

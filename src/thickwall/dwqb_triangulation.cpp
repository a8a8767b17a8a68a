/*
 * Meshes the lines of the current profile record into triangles and finds the extremes of stress
 * over the mesh nodes. For each line, Triangulate_Line meshes the two end strips first and then
 * the main strip between the columns of nodes they leave behind, so that neighbouring strips share
 * nodes. A Context carries the line in work and the load references, from which each node gets its
 * unit stresses when it is made. The later stress queries only combine these stored values with a
 * force vector.
 */
#include "thickwall/dwqb_triangulation.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "thickwall/dwqb_model.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/profile_record.hpp"

namespace {

constexpr std::uint32_t kPresent = 1u << 28, kArc = 1u << 29, kVoid = 1u << 31;
constexpr std::int32_t kGrowth = 20;

// The reference arguments of Calc_DWQB_Point_Stress, held together so that all nodes of one mesh
// are computed with the same ones.
struct Refs {
  int sys_load;
  double y_load, z_load;
  int sys_angle;
  double angle;
  int sys_pole;
  double y_pole, z_pole;
};

// position, line_id and line describe the same line and must be changed together, since new nodes
// and triangles copy the first two and local points are placed with the third.
struct Context {
  DWQB_Triangulation* t;
  std::int32_t position;
  std::int32_t line_id;
  const DWQB_Line* line;
  Refs refs;
  int subdivision;
};

// The void bit overrides the present bit.
bool Present(const DWQB_Outline_Segment& s) { return (s.flags & kPresent) && !(s.flags & kVoid); }

template <class T>
bool Grow(T*& items, std::int32_t count, std::int32_t& capacity) {
  // Makes room for one more item, which is enough because callers append singly; a full array of
  // 40 grows to 60. Growing may move the array, so callers hold indices or copies of nodes across
  // an append, not references. On failure the old array and capacity stay as they were and can
  // still be freed.
  if (count < capacity) return true;
  void* grown = MEM_REALLOC(items, static_cast<std::size_t>(count + kGrowth) * sizeof(T));
  if (!grown) return false;
  items = static_cast<T*>(grown);
  capacity = count + kGrowth;
  return true;
}

// Returns the index of the new node, or -1 if there is no memory. The unit stresses are computed
// here once for the point.
std::int32_t Add_Node(Context& c, double y, double z) {
  DWQB_Triangulation& t = *c.t;
  if (!Grow(t.nodes, t.n_nodes, t.node_capacity)) return -1;
  Triangulation_Node& n = t.nodes[t.n_nodes];
  std::memset(&n, 0, sizeof n);
  n.index = t.n_nodes;
  n.line_position = c.position;
  n.line_id = c.line_id;
  DWQB_Point_Stress p{};
  const Refs& r = c.refs;
  Calc_DWQB_Point_Stress(c.line_id, y, z, 0, r.sys_load, r.y_load, r.z_load, r.sys_angle, r.angle, r.sys_pole,
                         r.y_pole, r.z_pole, &p);
  n.y = p.y, n.z = p.z, n.omega = p.omega, n.u = p.u, n.v = p.v;
  std::memcpy(n.unit_stress, p.unit, sizeof n.unit_stress);
  // The count rises only after the node is filled, so the value returned equals its index.
  return t.n_nodes++;
}

// The parameter t runs from -1 to 1 along the segment.
std::int32_t Add_Segment_Node(Context& c, const DWQB_Outline_Segment* seg, double t) {
  double y = 0, z = 0;
  Get_Outline_Point(t, seg, &y, &z);
  return Add_Node(c, y, z);
}

std::int32_t Add_Local_Node(Context& c, double u, double v) {
  double y = 0, z = 0;
  Get_Line_Point_At(c.line, u, v, &y, &z);
  return Add_Node(c, y, z);
}

bool Push_Triangle(Context& c, std::int32_t i, std::int32_t j, std::int32_t k) {
  DWQB_Triangulation& t = *c.t;
  if (!Grow(t.triangles, t.n_triangles, t.triangle_capacity)) return false;
  t.triangles[t.n_triangles] = Triangulation_Triangle{t.n_triangles, c.position, c.line_id, {i, j, k}};
  ++t.n_triangles;
  return true;
}

// Divides the triangle if asked to. The four-fold pattern adds 6 nodes and the nine-fold one 10,
// corners included, so divided neighbours do not share nodes.
bool Add_Triangle(Context& c, std::int32_t i, std::int32_t j, std::int32_t k) {
  if (c.subdivision <= 1) return Push_Triangle(c, i, j, k);
  struct Weights {
    double wi, wj;
  };
  // Weights of corners i and j; corner k takes the rest. {0.5, 0} is thus the middle of the side
  // from i to k.
  static constexpr Weights kFour[] = {{1, 0}, {0.5, 0.5}, {0, 1}, {0.5, 0}, {0, 0.5}, {0, 0}};
  static constexpr int kFourTri[][3] = {{0, 1, 3}, {1, 2, 4}, {1, 4, 3}, {3, 4, 5}};
  static constexpr double a = 2.0 / 3.0, b = 1.0 / 3.0;
  // Points at the thirds of the sides, with {b, b} as the centre of the triangle.
  static constexpr Weights kNine[] = {{1, 0}, {a, b}, {b, a}, {0, 1}, {a, 0}, {b, b}, {0, a}, {b, 0}, {0, b}, {0, 0}};
  static constexpr int kNineTri[][3] = {{0, 1, 4}, {1, 2, 5}, {2, 3, 6}, {1, 5, 4}, {2, 6, 5},
                                        {4, 5, 7}, {5, 6, 8}, {5, 8, 7}, {7, 8, 9}};
  const bool nine = c.subdivision == 3;
  const Weights* w = nine ? kNine : kFour;
  const int n_points = nine ? 10 : 6, n_tri = nine ? 9 : 4;
  // Copies, not references: Add_Node below may move the node array.
  const Triangulation_Node ni = c.t->nodes[i], nj = c.t->nodes[j], nk = c.t->nodes[k];
  std::int32_t idx[10];
  for (int p = 0; p < n_points; ++p) {
    const double wk = 1 - w[p].wi - w[p].wj;
    idx[p] = Add_Node(c, w[p].wi * ni.y + w[p].wj * nj.y + wk * nk.y, w[p].wi * ni.z + w[p].wj * nj.z + wk * nk.z);
    // If a node cannot be added, the undivided triangle is used instead. Nodes already added stay
    // in the mesh without a triangle.
    if (idx[p] < 0) return Push_Triangle(c, i, j, k);
  }
  for (int q = 0; q < n_tri; ++q) {
    const int* tri = nine ? kNineTri[q] : kFourTri[q];
    if (!Push_Triangle(c, idx[tri[0]], idx[tri[1]], idx[tri[2]])) return false;
  }
  return true;
}

// Node indices across the band: side A, middle, side B. A value of -1 means not made yet, and
// Triangulate_Strip fills it in.
struct Column {
  std::int32_t a = -1, m = -1, b = -1;
};

// Only an arc of more than one piece asks for steps of its own, up to the limit: 14 pieces with a
// limit of 10 give 10, a straight segment gives 0.
int Steps_Of(const DWQB_Outline_Segment* s, int arc_max) {
  return s && (s->flags & kArc) && s->pieces > 1 ? std::min(s->pieces, arc_max) : 0;
}

// Meshes the band between side A (from c0.a at t = -1 to c1.a at +1) and
// side B (from c0.b at t = +1 to c1.b at -1) with a middle row of nodes.
bool Triangulate_Strip(Context& c, Column& c0, Column& c1, const DWQB_Outline_Segment* side_a,
                       const DWQB_Outline_Segment* side_b, int n_min, int arc_max) {
  // Corners already set by a neighbouring strip are kept. The columns are completed in place, so
  // the caller can hand the new nodes to the next strip.
  if (side_a) {
    if (c0.a < 0) c0.a = Add_Segment_Node(c, side_a, -1);
    if (c1.a < 0) c1.a = Add_Segment_Node(c, side_a, 1);
  } else {
    if (c1.a < 0) c1.a = c0.a;  // a fan around the corner
    if (c0.a < 0) c0.a = c1.a;
  }
  if (side_b) {
    if (c0.b < 0) c0.b = Add_Segment_Node(c, side_b, 1);
    if (c1.b < 0) c1.b = Add_Segment_Node(c, side_b, -1);
  } else {
    if (c1.b < 0) c1.b = c0.b;
    if (c0.b < 0) c0.b = c1.b;
  }
  // Catches both a failed node and a missing side for which neither column had a corner to fan
  // around.
  if (c0.a < 0 || c1.a < 0 || c0.b < 0 || c1.b < 0) return false;
  const auto mid = [&c](std::int32_t p, std::int32_t q) {
    // The middle is taken in the line's local coordinates, not in y and z. Both references are
    // read before the call that may move the array.
    const Triangulation_Node &np = c.t->nodes[p], &nq = c.t->nodes[q];
    return Add_Local_Node(c, 0.5 * (np.u + nq.u), 0.5 * (np.v + nq.v));
  };
  if (c0.m < 0 && (c0.m = mid(c0.a, c0.b)) < 0) return false;
  if (c1.m < 0 && (c1.m = mid(c1.a, c1.b)) < 0) return false;
  // The side with the finer arc sets the number of steps for both: n_min = 10 against an arc of 14
  // pieces with a limit of 20 gives 14.
  const int demand = std::max(Steps_Of(side_a, arc_max), Steps_Of(side_b, arc_max));
  int n = std::max(n_min, demand);
  if (n < 1 && demand == 0) n = 1;
  // Kept as plain numbers because nodes are added, and the array perhaps moved, inside the loop.
  const double u_m0 = c.t->nodes[c0.m].u, u_m1 = c.t->nodes[c1.m].u;
  Column prev = c0;
  for (int k = 1; k <= n; ++k) {
    Column cur;
    if (k == n) {
      // The last step ends on the given column instead of making new nodes, which joins this strip
      // to its neighbour.
      cur = c1;
    } else {
      // The sides run in opposite directions, hence the opposite signs: for n = 4 and k = 1, side
      // A is at -0.5 and side B at 0.5.
      cur.a = side_a ? Add_Segment_Node(c, side_a, -1 + 2.0 * k / n) : c1.a;
      cur.b = side_b ? Add_Segment_Node(c, side_b, 1 - 2.0 * k / n) : c1.b;
      if (cur.a < 0 || cur.b < 0) return false;
      const double v = 0.5 * (c.t->nodes[cur.a].v + c.t->nodes[cur.b].v);
      if ((cur.m = Add_Local_Node(c, u_m0 + k * (u_m1 - u_m0) / n, v)) < 0) return false;
    }
    // The diagonals alternate between odd and even steps. Every branch below lists its corners in
    // the same turning sense, and a new branch must keep to it.
    const bool odd = k % 2 == 1;
    const std::int32_t A0 = prev.a, M0 = prev.m, B0 = prev.b, A = cur.a, M = cur.m, B = cur.b;
    bool ok = true;
    // In a fan the edge on this side has no length, so one triangle fills the step instead of two.
    if (A == A0) {
      ok = ok && Add_Triangle(c, A, M, M0);
    } else if (odd) {
      ok = ok && Add_Triangle(c, A0, A, M0) && Add_Triangle(c, A, M, M0);
    } else {
      ok = ok && Add_Triangle(c, A0, M, M0) && Add_Triangle(c, A0, A, M);
    }
    if (B == B0) {
      ok = ok && (odd ? Add_Triangle(c, M, B, M0) : Add_Triangle(c, B, M0, M));
    } else if (odd) {
      ok = ok && Add_Triangle(c, M, B, M0) && Add_Triangle(c, B, B0, M0);
    } else {
      ok = ok && Add_Triangle(c, M, B, B0) && Add_Triangle(c, B0, M0, M);
    }
    if (!ok) return false;
    prev = cur;
  }
  return true;
}

bool Triangulate_Line(Context& c, const DWQB_Outline_Segment* s, const Triangulation_Options& o) {
  // A missing segment becomes a null pointer, which Triangulate_Strip takes as a side to fan
  // around.
  const auto seg = [s](int i) { return Present(s[i]) ? &s[i] : nullptr; };
  Column a;
  if (seg(0)) {
    // The end column at node a: slot 0 gives the corner on side A and the middle, slot 9 the
    // corner on side B and the middle only if slot 0 gave none.
    a.a = Add_Segment_Node(c, seg(0), 1);
    a.m = Add_Segment_Node(c, seg(0), -1);
  }
  if (seg(9)) {
    a.b = Add_Segment_Node(c, seg(9), -1);
    if (a.m < 0) a.m = Add_Segment_Node(c, seg(9), 1);
  }
  Column start = a;
  if (seg(1) || seg(8)) {
    Column end;
    if (!Triangulate_Strip(c, a, end, seg(1), seg(8), o.end_steps, o.end_arc_max)) return false;
    // The main strip starts where the end strip stopped; without an end strip it starts from the
    // end column itself.
    start = end;
  }
  Column e;
  if (seg(4)) {
    e.a = Add_Segment_Node(c, seg(4), -1);
    e.m = Add_Segment_Node(c, seg(4), 1);
  }
  if (seg(5)) {
    e.b = Add_Segment_Node(c, seg(5), 1);
    if (e.m < 0) e.m = Add_Segment_Node(c, seg(5), -1);
  }
  Column end = e;
  if (seg(3) || seg(6)) {
    Column s0;
    // The inner column of the strip at node e. Where only one side has a segment, the other
    // borrows the corner of the end column and the strip becomes a fan on that side.
    s0.a = seg(3) ? Add_Segment_Node(c, seg(3), -1) : e.a;
    s0.b = seg(6) ? Add_Segment_Node(c, seg(6), 1) : e.b;
    if (!Triangulate_Strip(c, s0, e, seg(3), seg(6), o.end_steps, o.end_arc_max)) return false;
    // Copied only now, because Triangulate_Strip has just filled in the middle node of s0.
    end = s0;
  }
  // The main strip comes last, since it needs the columns at both ends. A line without main faces
  // is still a success.
  if (seg(2) || seg(7)) return Triangulate_Strip(c, start, end, seg(2), seg(7), o.main_steps, o.main_arc_max);
  return true;
}

// sigma, tau, sigma_v of a node.
void Node_Stress(const Triangulation_Node& n, const double* f, double* r) {
  const double* c = n.unit_stress;
  // Entries 0, 1, 2 and 6 add up to the normal stress, entries 3, 4, 5 and 7 to the shear stress.
  // The third result is the von Mises stress: s = 10 and t = 10 give sqrt(100 + 300) = 20.
  const double s = f[0] * c[0] + f[1] * c[1] + f[2] * c[2] + f[6] * c[6];
  const double t = f[3] * c[3] + f[4] * c[4] + f[5] * c[5] + f[7] * c[7];
  r[0] = s, r[1] = t, r[2] = std::sqrt(s * s + 3 * t * t);
}

template <class Pick>
int Extremes(const DWQB_Triangulation* t, const double* f, double* lo, double* hi, Pick pick) {
  // The zeros remain as the result if no node is picked, and the return value is 1 even then.
  double mn[3] = {}, mx[3] = {};
  bool first = true;
  for (std::int32_t i = 0; i < t->n_nodes; ++i) {
    if (!pick(t->nodes[i])) continue;
    double r[3];
    Node_Stress(t->nodes[i], f, r);
    for (int k = 0; k < 3; ++k) {
      // The first picked node must replace the zeros: for values 5 and 8 the minimum would
      // otherwise stay 0. Each of the three stresses is tracked by itself, so the extremes may
      // belong to different nodes.
      if (first || r[k] < mn[k]) mn[k] = r[k];
      if (first || r[k] > mx[k]) mx[k] = r[k];
    }
    first = false;
  }
  if (lo) std::memcpy(lo, mn, sizeof mn);
  if (hi) std::memcpy(hi, mx, sizeof mx);
  return 1;
}

// Returns 0 so that callers can clear the outputs and report failure in one statement.
int Clear(double* lo, double* hi) {
  if (lo) lo[0] = lo[1] = lo[2] = 0;
  if (hi) hi[0] = hi[1] = hi[2] = 0;
  return 0;
}

}  // namespace

DWQB_Triangulation* Triangulate_DWQB_Outlines(int sys_load, double y_load, double z_load, int sys_angle,
                                              double angle, int sys_pole, double y_pole, double z_pole,
                                              const Triangulation_Options* options) {
  const Profile_Record& p = Current_Profile();
  if (!Get_DWQB_Force_Thick_Walled() && !(p.flags & kProfileThickWalled)) return nullptr;
  const Triangulation_Options o = options ? *options : Triangulation_Options{10, 20, 1, 10, 1, 0};
  // The zeroed block gives null arrays with no capacity, from which Grow can start and which
  // Free_DWQB_Triangulation can release at any stage.
  auto* t = static_cast<DWQB_Triangulation*>(MEM_CALLOC(1, sizeof(DWQB_Triangulation)));
  if (!t) return nullptr;
  Context c{t, 0, 0, nullptr, {sys_load, y_load, z_load, sys_angle, angle, sys_pole, y_pole, z_pole},
            o.subdivision};
  for (std::int32_t pos = 0; pos < p.n_lines; ++pos) {
    const DWQB_Line* line = Find_DWQB_Line(p.line_id[pos]);
    if (!line) {
      Free_DWQB_Triangulation(t);
      return nullptr;
    }
    // This comes after the lookup, so an unknown line id fails the whole mesh whatever the options
    // say.
    if (line->kind == 1 && !(o.flags & 1)) continue;
    const DWQB_Outline_Segment* segs = Get_DWQB_Line_Outlines(p.line_id[pos]);
    c.position = pos, c.line_id = p.line_id[pos], c.line = line;
    // There is no partial result: a failure in one line discards the triangles of all lines before
    // it.
    if (!segs || !Triangulate_Line(c, segs, o)) {
      Free_DWQB_Triangulation(t);
      return nullptr;
    }
  }
  return t;
}

void Free_DWQB_Triangulation(DWQB_Triangulation* t) {
  if (!t) return;
  if (t->nodes) MEM_FREE(t->nodes);
  if (t->triangles) MEM_FREE(t->triangles);
  MEM_FREE(t);
}

// forces must hold eight values in the order of unit_stress, and out must have room for three.
int Calc_Triangulation_Node_Stress(const Triangulation_Node* node, const double* forces, double* out) {
  if (!node || !forces || !out) return 0;
  Node_Stress(*node, forces, out);
  return 1;
}

int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(const DWQB_Triangulation* t, const double* forces, double* lo,
                                                  double* hi) {
  if (!t || !forces) return Clear(lo, hi);
  // A node count without an array is traced here; the two functions for single lines clear their
  // outputs silently.
  if (t->n_nodes > 0 && !t->nodes) {
    Trace_Printf("Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses\n");
    return Clear(lo, hi);
  }
  return Extremes(t, forces, lo, hi, [](const Triangulation_Node&) { return true; });
}

// A position without nodes still returns 1, with zero extremes, so the return value does not show
// whether the line was meshed.
int Calc_Line_Triangulation_Stresses(const DWQB_Triangulation* t, std::int32_t position, const double* forces,
                                     double* lo, double* hi) {
  if (!t || !forces || (t->n_nodes > 0 && !t->nodes)) return Clear(lo, hi);
  return Extremes(t, forces, lo, hi, [position](const Triangulation_Node& n) { return n.line_position == position; });
}

// Covers the nodes of every meshed line with this id, whatever its position.
int Calc_Line_Id_Triangulation_Stresses(const DWQB_Triangulation* t, std::int32_t id, const double* forces,
                                        double* lo, double* hi) {
  if (!t || !forces || (t->n_nodes > 0 && !t->nodes)) return Clear(lo, hi);
  return Extremes(t, forces, lo, hi, [id](const Triangulation_Node& n) { return n.line_id == id; });
}

// The same test as the lambda above, with the position passed by pointer; a null argument counts
// as no match.
int Match_Node_Line_Position(const Triangulation_Node* node, const std::int32_t* position) {
  return node && position && node->line_position == *position ? 1 : 0;
}

int Match_Node_Line_Id(const Triangulation_Node* node, const std::int32_t* id) {
  return node && id && node->line_id == *id ? 1 : 0;
}

// Winged-edge topology of the thick-walled model: lines in angular order
// around every node, parts (connected components), outline walks classed as
// cells or boundaries, and Euler's relation.

#include <cmath>
#include <cstdlib>

#include "common/text.hpp"
#include "thickwall/dwqb_internal.hpp"

namespace {

// Size of the stack array that collects the lines of one node; collecting stops when it is full.
constexpr int kMaxNodeLines = 100;
constexpr double kTwoPi = 6.283185307179586;

// The qsort comparison has no argument for context, so the node is passed through this variable.
// It must be set before Compare_Line_Angles is called.
const DWQB_Node* g_sort_node = nullptr;
DWQB_Topology_Counts g_counts{};

// Direction of the tangent in which the line leaves the node, not of its chord. An arc with
// half_angle 0.5 and a straight line between the same nodes would otherwise tie; here they leave
// node a 0.5 apart.
double Outgoing_Angle(const DWQB_Line* l, const DWQB_Node* n) {
  const DWQB_Geometry& g = l->geometry;
  double a = (l->node_a == n) ? g.angle + g.half_angle : g.angle + M_PI - g.half_angle;
  a = std::fmod(a, kTwoPi);
  // fmod keeps the sign, so -0.5 has to become 5.78 for the angles to sort within one turn.
  if (a < 0.0) a += kTwoPi;
  return a;
}

// Signed share of the area enclosed by a walk, with arcs replaced by chords. The shares add up to
// the enclosed area once the walk closes.
double Centreline_Area(const DWQB_Line* l) {
  const DWQB_Geometry& g = l->geometry;
  const int m = g.pieces < 1 ? 1 : g.pieces;
  double area = 0.0;
  double y0 = g.y_a, z0 = g.z_a;
  for (int k = 1; k <= m; ++k) {
    double y1, z1;
    // Takes the stored end point, not a computed one, so the chain ends exactly where the geometry
    // says.
    if (k == m) {
      y1 = g.y_e;
      z1 = g.z_e;
    } else {
      Get_Centreline_Point(&g, &y1, &z1, -1.0 + 2.0 * k / m);
    }
    area += Edge_Moment(0, 0, y0, z0, y1, z1);
    y0 = y1;
    z0 = z1;
  }
  return area;
}

}  // namespace

int Compare_Line_Angles(const void* pa, const void* pb) {
  const DWQB_Line* a = *static_cast<DWQB_Line* const*>(pa);
  const DWQB_Line* b = *static_cast<DWQB_Line* const*>(pb);
  const double x = Outgoing_Angle(a, g_sort_node), y = Outgoing_Angle(b, g_sort_node);
  return x < y ? -1 : (x > y ? 1 : 0);
}

DWQB_Topology_Counts Last_Topology_Counts() { return g_counts; }

// Follows one outline from side to side until it is back at the starting side with the same word.
// Bit 0x1 means left side, 0x2 right side; 0x4 and 0x8 pick the neighbour at the next node. Bits
// 0x10 and 0x20 are carried along unchanged and tell on which side of the start line the walk
// began.
void _Winged_Edge_Outline(DWQB_Line* start, std::uint32_t word) {
  DWQB_Line* L = start;
  std::uint32_t F = word;
  double A = 0.0;
  int S = 0;
  for (;;) {
    if (F & 0x1u) {
      // A side belongs to one outline; meeting a side already taken ends the walk before the start
      // is classed.
      if (L->outline_left) {
        Trace_Printf("Fehler in _Winged_Edge_Outline: line %d\n", start->id);
        return;
      }
      L->flags_left = F;
      L->outline_left = start;
      // S rises for a side seen first and falls when the same walk returns along the other side.
      // The 0x30 bits are compared too, because both walks of a start line store the same pointer.
      if (L->outline_right == start && (L->flags_right & 0x30u) == (F & 0x30u))
        --S;
      else
        ++S;
      A += Centreline_Area(L);
    } else if (F & 0x2u) {
      if (L->outline_right) {
        Trace_Printf("Fehler in _Winged_Edge_Outline: line %d\n", start->id);
        return;
      }
      L->flags_right = F;
      L->outline_right = start;
      if (L->outline_left == start && (L->flags_left & 0x30u) == (F & 0x30u))
        --S;
      else
        ++S;
      // The right side is walked from e to a, so its area share has the opposite sign; a line
      // walked on both sides cancels out.
      A -= Centreline_Area(L);
    } else {
      Trace_Printf("Fehler in _Winged_Edge_Outline: line %d\n", start->id);
      return;
    }
    const bool left = (F & 0x1u) != 0;
    const DWQB_Node* arrival = left ? L->node_e : L->node_a;
    DWQB_Line* link;
    if (F & 0x8u)
      link = left ? L->e_prev : L->a_next;
    else if (F & 0x4u)
      link = left ? L->e_next : L->a_prev;
    else {
      Trace_Printf("Fehler in _Next_Winged_Outline_Line: line %d, flags = 0x%x\n", L->id, F);
      Trace_Printf("Fehler in _Winged_Edge_Outline: line %d\n", start->id);
      return;
    }
    // preceding sense: left + 0x8, right + 0x4; following: left + 0x4, right + 0x8
    const bool preceding = left ? (F & 0x8u) != 0 : (F & 0x4u) != 0;
    const std::uint32_t high = F & ~0xFu;
    DWQB_Line* N;
    bool n_left;
    // At a free end the walk turns round onto the other side of the same line. A lone line goes
    // 0x29, 0x26, 0x29 and ends with S = 0.
    if (!link) {
      N = L;
      n_left = !left;
    } else if (link->node_e == arrival) {
      N = link;
      n_left = false;
    } else if (link->node_a == arrival) {
      N = link;
      n_left = true;
    } else {
      Trace_Printf("Fehler in _Next_Winged_Outline_Line: line %d, flags = 0x%x\n", L->id, F);
      Trace_Printf("Fehler in _Winged_Edge_Outline: line %d\n", start->id);
      return;
    }
    std::uint32_t turn;
    // The meaning of 0x4 and 0x8 flips with the side, so the bit is chosen anew to keep turning in
    // the same sense.
    if (preceding)
      turn = n_left ? 0x8u : 0x4u;
    else
      turn = n_left ? 0x4u : 0x8u;
    L = N;
    F = high | (n_left ? 0x1u : 0x2u) | turn;
    if (L == start && F == word) break;
  }
  std::uint32_t& side = (word & 0x1u) ? start->flags_left : start->flags_right;
  // S = 0 means each line was passed on both sides, so nothing is enclosed; a negative area means
  // the walk ran round the outside. Both are boundaries, the rest are cells.
  if (S == 0 || A < 0.0)
    side |= 0x20000u;
  else
    side |= 0x10000u;
}

void _Winged_Edge_Structure() {
  DWQB_Model_State& m = DWQB_State();
  DWQB_Topology_Counts c{};
  // Null outline and part pointers mark what is still to be visited, so old links must go before
  // the passes below.
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    l->a_next = l->a_prev = l->e_prev = l->e_next = nullptr;
    l->outline_left = l->outline_right = nullptr;
    l->part = nullptr;
    l->flags_left = l->flags_right = 0;
    ++c.n_lines;
  }

  DWQB_Line* around[kMaxNodeLines];
  for (DWQB_Node* n = m.first_node; n; n = n->next) {
    ++c.n_nodes;
    // The links at such a node stay null, which the walk reads as a free end.
    if (n->n_lines < 2) continue;
    int k = 0;
    for (DWQB_Line* l = m.first_line; l && k < kMaxNodeLines; l = l->next)
      if (l->node_a == n || l->node_e == n) around[k++] = l;
    if (k < 2) continue;
    g_sort_node = n;
    std::qsort(around, static_cast<std::size_t>(k), sizeof around[0], Compare_Line_Angles);
    g_sort_node = nullptr;
    for (int i = 0; i < k; ++i) {
      DWQB_Line* l = around[i];
      // The neighbours wrap around: with three lines, the first has the third before it and the
      // second after it.
      DWQB_Line* prev = around[(i + k - 1) % k];
      DWQB_Line* next = around[(i + 1) % k];
      if (l->node_a == n) {
        l->a_prev = prev;
        l->a_next = next;
      } else if (l->node_e == n) {
        l->e_prev = prev;
        l->e_next = next;
      } else {
        Trace_Printf("Fehler in _Winged_Edge_Structure: node %d, line %d\n", n->id, l->id);
      }
    }
  }

  for (DWQB_Line* s = m.first_line; s; s = s->next) {
    if (s->part) continue;
    ++c.n_parts;
    s->part = s;
    bool added = true;
    // Repeats until a pass adds nothing, since a line found late can connect one that was passed
    // over earlier. Starting at s->next is enough because earlier lines already have a part.
    while (added) {
      added = false;
      for (DWQB_Line* l = s->next; l; l = l->next) {
        if (l->part) continue;
        for (DWQB_Line* p = m.first_line; p; p = p->next) {
          if (p->part != s) continue;
          const bool touch = (l->node_a && (l->node_a == p->node_a || l->node_a == p->node_e)) ||
                             (l->node_e && (l->node_e == p->node_a || l->node_e == p->node_e));
          if (touch) {
            l->part = s;
            added = true;
            break;
          }
        }
      }
    }
  }

  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    if (!l->outline_left) {
      // 0x29 starts on the left side and 0x16 on the right, both turning to the preceding line. A
      // side reached by an earlier walk is skipped, so a cell is counted once.
      _Winged_Edge_Outline(l, 0x29u);
      if (l->flags_left & 0x10000u) ++c.n_cells;
    }
    if (!l->outline_right) {
      _Winged_Edge_Outline(l, 0x16u);
      if (l->flags_right & 0x10000u) ++c.n_cells;
    }
  }

  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    // A walk leaves its class on the start side alone; this copies it to the other sides, with
    // 0x20 or 0x10 telling which side of the start line holds it.
    auto classes = [](const DWQB_Line* start, std::uint32_t side_flags) -> std::uint32_t {
      std::uint32_t w = 0;
      if (side_flags & 0x20u)
        w = start->flags_left;
      else if (side_flags & 0x10u)
        w = start->flags_right;
      return w & 0x30000u;
    };
    if (!l->outline_right)
      Trace_Printf("_Winged_Edge_Structure: Line[%d,rechts] nicht verknuepft.\n", l->id);
    else
      l->flags_right |= classes(l->outline_right, l->flags_right);
    if (!l->outline_left)
      Trace_Printf("_Winged_Edge_Structure: Line[%d,links] nicht verknuepft.\n", l->id);
    else
      l->flags_left |= classes(l->outline_left, l->flags_left);
  }

  // Euler's relation for a plane graph: a closed rectangle has 4 nodes + 1 cell - 4 lines - 1 part
  // = 0. A mismatch is traced and the counts are still stored.
  const int diff = c.n_nodes + c.n_cells - c.n_lines - c.n_parts;
  if (diff != 0)
    Trace_Printf("_Winged_Edge_Structure: n_nodes + n_cells - n_lines - n_parts = %d + %d - %d - %d = %d != 0\n",
                 c.n_nodes, c.n_cells, c.n_lines, c.n_parts, diff);
  g_counts = c;
}

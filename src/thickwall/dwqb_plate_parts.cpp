// Plate parts of the section: chains of lines that continue each other
// straight through nodes where exactly two lines meet, with their flat
// width, mean thickness and edge supports.

#include <algorithm>
#include <cmath>

#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_internal.hpp"
#include "thickwall/dwqb_results.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Mark of a line that no chain takes (chains are numbered from 1).
constexpr std::int32_t kLeftOut = -1;

// Angle from the z axis in radians, folded into (0, π] so that swapping node a and node e gives
// the same value. A line along z gives 0 or π from atan2 and ends at π either way.
double Direction(const DWQB_Line* l) {
  double a = std::atan2(l->node_e->y - l->node_a->y, l->node_e->z - l->node_a->z);
  if (a <= 0.0) a += kPi;
  return a;
}

DWQB_Node* Other_Node(const DWQB_Line* l, const DWQB_Node* n) { return l->node_a == n ? l->node_e : l->node_a; }

// Index in the model's line list counted from 0; −1 when the line is not in it.
int Position(const DWQB_Line* target) {
  int i = 0;
  for (const DWQB_Line* l = DWQB_State().first_line; l; l = l->next, ++i)
    if (l == target) return i;
  return -1;
}

// Follows the chain from node n away from line l; the last line added and
// the outer node.
void Follow(DWQB_Line* l, DWQB_Node* n, std::int32_t mark, double* sum_l, double* sum_a, DWQB_Line** end,
            DWQB_Node** outer) {
  DWQB_Line* last = l;
  // One line at the node is a free end and three or more are a junction, so the chain runs on only
  // at a count of exactly two.
  while (n && n->n_lines == 2) {
    DWQB_Line* next = Find_Collinear_Line(l, last, n);
    // The direction is compared with line l, where the chain began, so small bends from line to
    // line cannot add up. Any mark other than 0 ends the walk, which also keeps it from running
    // round in a circle.
    if (!next || next->work_mark != 0) break;
    *sum_l += next->length;
    *sum_a += next->length * next->t;
    next->work_mark = mark;
    last = next;
    n = Other_Node(next, n);
  }
  *end = last;
  *outer = n;
}

// Share of the chain end line's length that the rounding at its outer node
// takes from its main faces; false when there is none.
bool Cut_Fraction(const DWQB_Line* s, const DWQB_Node* outer, int min_mode, double* f) {
  const DWQB_Outline_Segment &f2s = s->outline[2], &f7s = s->outline[7];
  const bool c2 = (f2s.flags & kSegComputed) != 0, c7 = (f7s.flags & kSegComputed) != 0;
  if (!c2 && !c7) return false;
  const bool at_a = s->node_a == outer;
  // Segment 7 is read in the opposite sense to segment 2, so its u_end belongs to node a. At node
  // a, u_start = −0.9 gives (1 − 0.9) / 2 = 0.05; a negative share means the face reaches past the
  // node.
  const double f2 = at_a ? (1 + f2s.u_start) / 2 : (1 - f2s.u_end) / 2;
  const double f7 = at_a ? (1 + f7s.u_end) / 2 : (1 - f7s.u_start) / 2;
  // The share is never below 0 without min_mode and never above 0 with it. Shares of 0.05 and 0.1
  // give 0.1, but 0 in min_mode.
  const double a = c2 && (min_mode ? f2 < 0.0 : f2 > 0.0) ? f2 : 0.0;
  *f = !c7 ? a : (min_mode ? std::min(a, f7) : std::max(a, f7));
  return true;
}

}  // namespace

DWQB_Line* Find_Collinear_Line(const DWQB_Line* start, const DWQB_Line* current, const DWQB_Node* node) {
  if (!start || !start->node_a || !start->node_e) return nullptr;
  const double ts = Direction(start);
  for (DWQB_Line* l = DWQB_State().first_line; l; l = l->next) {
    if (l == current || !l->node_a || !l->node_e) continue;
    if (l->node_a != node && l->node_e != node) continue;
    // A second line between the same two nodes as start would lead the chain straight back, so it
    // is passed over.
    if ((l->node_a == start->node_a && l->node_e == start->node_e) ||
        (l->node_a == start->node_e && l->node_e == start->node_a))
      continue;
    const double tl = Direction(l);
    if (std::fabs(ts - tl) < 0.1 || std::fabs(ts - tl - kPi) < 0.1) return l;
  }
  return nullptr;
}

// Returns the number of chains. Each unmarked line starts a chain that Follow extends from both of
// its nodes; every line of the chain then receives the same width, thickness and cuts.
int Calc_Plate_Parts(int thick, int min_mode) {
  DWQB_Model_State& m = DWQB_State();
  for (DWQB_Line* l = m.first_line; l; l = l->next) l->work_mark = 0;
  std::int32_t k = 1;
  for (DWQB_Line* L = m.first_line; L; L = L->next) {
    if (L->work_mark != 0) continue;
    if (thick && L->result && L->result->kind == kResultLineAside) {
      L->plate_part[4] = -2;
      L->work_mark = kLeftOut;
      continue;
    }
    if (!L->node_a || !L->node_e) {
      L->plate_part[4] = -2;
      L->work_mark = kLeftOut;
      continue;
    }
    double sum_l = L->length, sum_a = L->length * L->t;
    // The start line is marked before the walk so that Follow cannot add it to its own chain.
    L->work_mark = k;
    DWQB_Line *S, *F;
    DWQB_Node *outer_a, *outer_e;
    Follow(L, L->node_a, k, &sum_l, &sum_a, &S, &outer_a);
    Follow(L, L->node_e, k, &sum_l, &sum_a, &F, &outer_e);
    std::int32_t pp[5];
    // Bit 1 is the support at the end reached through node a, bit 2 the one through node e. A free
    // outer node at a and a junction at e give 2.
    pp[4] = (outer_a->n_lines >= 2 ? 1 : 0) + (outer_e->n_lines >= 2 ? 2 : 0);
    pp[2] = Position(S);
    pp[3] = Position(F);
    pp[0] = S->node_a != outer_a ? 1 : 0;
    pp[1] = F->node_a != outer_e ? 1 : 0;

    DWQB_Line* lead = nullptr;
    for (DWQB_Line* l = m.first_line; l; l = l->next) {
      if (l->work_mark != k) continue;
      if (!lead) {
        lead = l;
        for (int i = 0; i < 5; ++i) l->plate_part[i] = pp[i];
        l->part_cut_a = l->part_cut_e = 0.0;
        if (!thick || sum_l <= 0.0) {
          l->part_c = sum_l;
          l->part_t = sum_l > 0.0 ? sum_a / sum_l : 0.0;
        } else {
          double flat = sum_l, area = sum_a, f;
          auto cut_end = [&](const DWQB_Line* end, const DWQB_Node* outer, double* share) {
            if (outer->n_lines < 2 || !Cut_Fraction(end, outer, min_mode, &f) || f == 0.0) return;
            const double cut = l->length * f;
            const bool at_a = end->node_a == outer;
            const double t_outer = at_a ? l->t_a : l->t_e, t_inner = at_a ? l->t_e : l->t_a;
            *share = cut / sum_l;
            flat -= cut;
            // The thickness is linear, so the removed strip has the mean of its two end
            // thicknesses. With f = 0.1, 10 outside and 8 inside, the ends are 10 and 9.8 and the
            // mean is (1.9 · 10 + 0.1 · 8) / 2 = 9.9.
            area -= cut * ((2 - f) * t_outer + f * t_inner) / 2;
          };
          cut_end(S, outer_a, &l->part_cut_a);
          cut_end(F, outer_e, &l->part_cut_e);
          l->part_c = flat;
          l->part_t = flat > 0.0 ? area / flat : 0.0;
        }
        if (l->part_c < 0.0) l->part_c = 0.0;
        // Keeps the thickness above zero, so that dividing by it stays finite.
        if (l->part_t < 1e-6) l->part_t = 1e-6;
        continue;
      }
      for (int i = 0; i < 4; ++i) l->plate_part[i] = lead->plate_part[i];
      // The negative sign tells the following lines of a supported chain from its first one: a
      // code of 3 there becomes −3 here.
      l->plate_part[4] = -lead->plate_part[4];
      l->part_cut_a = lead->part_cut_a;
      l->part_cut_e = lead->part_cut_e;
      l->part_t = lead->part_t;
      l->part_c = lead->part_c;
    }
    ++k;
  }
  return k - 1;
}

/*
 * Turns a model of nodes and plate strips into the thick-walled section model, has it calculated
 * and reads each strip's outline back as a polygon. A caller allocates the model, sets nodes and
 * lines, then builds; setting lines counts the uses of each node, which decides which nodes enter
 * the calculation and which corners lie in a junction. Building overwrites the shared profile
 * record and the current section model, so results held there are lost. The model owns its point
 * arrays, which are replaced on each build and released with it.
 */
#include "thickwall/outline_model.hpp"

#include <cmath>
#include <new>
#include <utility>

#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_model.hpp"
#include "thickwall/profile_record.hpp"

namespace {

constexpr double kDegToRad = 0.017453292519943295;
// Bits tested in the flags of a DWQB_Outline_Segment: a segment yields points only with the used
// bit set and the off bit clear.
constexpr std::uint32_t kSegmentUsed = 1u << 28;
constexpr std::uint32_t kSegmentArc = 1u << 29;
constexpr std::uint32_t kSegmentOff = 1u << 31;

// Clears pointers and count as well, so a line can be rebuilt or freed again without a double
// delete.
void Free_Points(Outline_Line* l) {
  delete[] l->point_y;
  delete[] l->point_z;
  l->point_y = l->point_z = nullptr;
  l->point_count = 0;
}

// Number of polygon points a segment supplies, its end point left out because the next segment
// starts there. Arcs of two or more pieces are sampled, twice as finely at positions 2 and 7;
// other segments give their start only.
int Segment_Points(const DWQB_Outline_Segment& s, int position) {
  if (!(s.flags & kSegmentUsed) || (s.flags & kSegmentOff)) return 0;
  if ((s.flags & kSegmentArc) && s.pieces >= 2) return (position == 2 || position == 7) ? 2 * s.pieces : s.pieces;
  return 1;
}

}  // namespace

Outline_Model* New_Outline_Model(int n, int m) {
  if (n < 0 || m < 0) return nullptr;
  Outline_Model* model = new (std::nothrow) Outline_Model{};
  if (!model) return nullptr;
  Outline_Node* node_block = n ? new (std::nothrow) Outline_Node[static_cast<std::size_t>(n)]() : nullptr;
  Outline_Line* line_block = m ? new (std::nothrow) Outline_Line[static_cast<std::size_t>(m)]() : nullptr;
  // The extra entry keeps the array non-empty for a count of zero.
  model->nodes = new (std::nothrow) Outline_Node*[static_cast<std::size_t>(n) + 1]();
  model->lines = new (std::nothrow) Outline_Line*[static_cast<std::size_t>(m) + 1]();
  // A null block is a failure only when its count is nonzero. Everything is released together, as
  // delete[] accepts null.
  if ((n && !node_block) || (m && !line_block) || !model->nodes || !model->lines) {
    delete[] node_block;
    delete[] line_block;
    delete[] model->nodes;
    delete[] model->lines;
    delete model;
    return nullptr;
  }
  model->node_count = n;
  model->line_count = m;
  for (int i = 0; i < n; ++i) model->nodes[i] = node_block + i;
  for (int i = 0; i < m; ++i) model->lines[i] = line_block + i;
  return model;
}

// Leaves use_count alone, so nodes may be set before or after the lines.
int Set_Outline_Model_Node(Outline_Model* model, int i, double y, double z) {
  if (!model || i < 0 || i >= model->node_count) return 0;
  model->nodes[i]->y = y;
  model->nodes[i]->z = z;
  return 1;
}

int Set_Outline_Model_Line(Outline_Model* model, int i, int node_a, int node_e, double rise, double t_a,
                           double t_e, double cut_a, double cut_e, double round_a_left, double round_e_left,
                           double round_a_right, double round_e_right) {
  // All indexes are checked before anything is stored, so a refused call leaves the model
  // unchanged.
  if (!model || i < 0 || i >= model->line_count) return 0;
  if (node_a < 0 || node_a >= model->node_count || node_e < 0 || node_e >= model->node_count) return 0;
  Outline_Line* l = model->lines[i];
  l->node_a = node_a;
  l->node_e = node_e;
  l->rise = rise;
  l->t_a = t_a;
  l->t_e = t_e;
  l->cut_a = cut_a;
  l->cut_e = cut_e;
  l->round_a_left = round_a_left;
  l->round_e_left = round_e_left;
  l->round_a_right = round_a_right;
  l->round_e_right = round_e_right;
  // Set each line once: a repeated call counts its ends again without taking the earlier ones off.
  ++model->nodes[node_a]->use_count;
  ++model->nodes[node_e]->use_count;
  return 1;
}

int Calc_DWQB_Of_Outline_Model(const Outline_Model* model) {
  if (!model) return DWQB_ERR_EMPTY;
  // Nothing of the profile standing in the record may mix in: the polygons
  // come from the thick-walled method alone.
  Reset_Profile_Record();
  Profile_Record& record = Current_Profile();
  record.stress_mode = 0;
  record.flags = kProfileThickWalled;
  Clear_DWQB_Model();
  for (int i = 0; i < model->node_count; ++i) {
    const Outline_Node* n = model->nodes[i];
    // Skipped nodes leave gaps in the numbering, so the node indexes held by the lines still fit.
    // Nodes are created before the lines that refer to them.
    if (n->use_count != 0) New_DWQB_Node(i, n->y, n->z);
  }
  for (int i = 0; i < model->line_count; ++i) {
    const Outline_Line* l = model->lines[i];
    // The order differs from Outline_Line: both roundings of end a come first, then both of end e.
    // Cuts change from degrees to radians.
    const double values[9] = {l->t_a,         l->t_e,           l->rise,
                              l->cut_a * kDegToRad, l->cut_e * kDegToRad, l->round_a_left,
                              l->round_a_right, l->round_e_left, l->round_e_right};
    New_DWQB_Line(i, 0, l->node_a, l->node_e, values);
  }
  return Calc_DWQB_Standalone();
}

int Build_DWQB_From_Outline_Model(Outline_Model* model) {
  if (!model) return 0;
  const int calc = Calc_DWQB_Of_Outline_Model(model);
  if (model->line_count == 0) return calc;
  bool first = true;
  for (int i = 0; i < model->line_count; ++i) {
    Outline_Line* l = model->lines[i];
    Free_Points(l);
    const DWQB_Outline_Segment* seg = Get_DWQB_Line_Outlines(i);
    // A line without outline keeps a point count of 0 and adds nothing to the box.
    if (!seg) continue;
    int total = 0;
    for (int s = 0; s < kOutlineSegments; ++s) total += Segment_Points(seg[s], s);
    if (total == 0) continue;
    l->point_y = new (std::nothrow) double[static_cast<std::size_t>(total)];
    l->point_z = new (std::nothrow) double[static_cast<std::size_t>(total)];
    if (!l->point_y || !l->point_z) {
      // If either array is missing both go, and the remaining lines are still built.
      Free_Points(l);
      continue;
    }
    int k = 0;
    for (int s = 0; s < kOutlineSegments; ++s) {
      const int n = Segment_Points(seg[s], s);
      if (n == 0) continue;
      const bool arc = (seg[s].flags & kSegmentArc) && seg[s].pieces >= 2;
      for (int j = 0; j < n; ++j, ++k) {
        // Stops short of t = 1: four points lie at -1, -0.5, 0 and 0.5.
        const double t = arc ? -1.0 + 2.0 * j / n : -1.0;
        Get_Outline_Point(t, &seg[s], &l->point_y[k], &l->point_z[k]);
      }
    }
    l->point_count = total;
    for (int p = 0; p < total; ++p) {
      const double y = l->point_y[p], z = l->point_z[p];
      // The box starts from the first point found, not from zero; without any points it keeps its
      // former values.
      if (first) {
        model->y_min = model->y_max = y;
        model->z_min = model->z_max = z;
        first = false;
      } else {
        model->y_min = std::fmin(model->y_min, y);
        model->y_max = std::fmax(model->y_max, y);
        model->z_min = std::fmin(model->z_min, z);
        model->z_max = std::fmax(model->z_max, z);
      }
    }
  }
  return model->line_count;
}

void Free_Outline_Model(Outline_Model* model) {
  if (!model) return;
  if (model->lines) {
    // Points go before the block holding their pointers. lines[0] and nodes[0] are the block
    // addresses for delete[], so the pointer arrays must never be reordered.
    for (int i = 0; i < model->line_count; ++i) Free_Points(model->lines[i]);
    delete[] (model->line_count ? model->lines[0] : nullptr);
  }
  if (model->nodes) delete[] (model->node_count ? model->nodes[0] : nullptr);
  delete[] model->nodes;
  delete[] model->lines;
  delete model;
}

bool Outline_Edge_In_Junction(const Outline_Model* model, const Outline_Line* l, int k) {
  const int n = l->point_count;
  auto node = [&](int i) { return i >= 0 && i < model->node_count ? model->nodes[i] : nullptr; };
  const Outline_Node* na = node(l->node_a);
  const Outline_Node* ne = node(l->node_e);
  auto at = [&](const Outline_Node* p, int j) {
    // Compares coordinates exactly: only a corner lying precisely on the shared node counts, not
    // one close to it.
    return p && p->use_count > 1 && l->point_y[j] == p->y && l->point_z[j] == p->z;
  };
  auto at_junction = [&](int j) { return at(na, j) || at(ne, j); };
  // The line needs at least one point because of the modulo; with n = 4, edge 3 runs back to
  // corner 0.
  return at_junction(k) || at_junction((k + 1) % n);
}

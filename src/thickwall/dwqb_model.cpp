// Records and construction of the thick-walled section model.

#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "section/section_model.hpp"
#include "thickwall/dwqb_internal.hpp"

namespace {

// Owns the single model: node and line records in two doubly linked lists, taken from free lists
// or the heap, with the last error, cached results and the client handle beside them. Nodes must
// be created before the lines that name them, since a line resolves its two ids against the node
// list on creation. A move shifts the nodes and rebuilds the line geometry from them. Clearing
// recycles the records, so pointers handed out earlier must not be used afterwards.
DWQB_Model_State g_model{};

void Plastic_Key_Reset(DWQB_Model_State& m) {
  const double start[5] = {0.0, 0.0, 150.0, 0.0001, 0.0};
  for (int i = 0; i < 5; ++i) m.plastic_a_key[i] = start[i];
}

// Only a record fresh from the heap is zeroed; a recycled one still holds old values, so
// New_DWQB_Node resets fields itself. Appending at the tail keeps the list in creation order.
DWQB_Node* Take_Node() {
  DWQB_Model_State& m = g_model;
  DWQB_Node* n = m.free_nodes;
  if (n) {
    m.free_nodes = n->next;
  } else {
    n = static_cast<DWQB_Node*>(MEM_MALLOC(sizeof(DWQB_Node)));
    if (!n) return nullptr;
    std::memset(n, 0, sizeof *n);
  }
  n->prev = m.last_node;
  n->next = nullptr;
  if (m.last_node)
    m.last_node->next = n;
  else
    m.first_node = n;
  m.last_node = n;
  return n;
}

DWQB_Line* Take_Line() {
  DWQB_Model_State& m = g_model;
  DWQB_Line* l = m.free_lines;
  if (l) {
    m.free_lines = l->next;
  } else {
    l = static_cast<DWQB_Line*>(MEM_MALLOC(sizeof(DWQB_Line)));
    if (!l) return nullptr;
    std::memset(l, 0, sizeof *l);
  }
  l->prev = m.last_line;
  l->next = nullptr;
  if (m.last_line)
    m.last_line->next = l;
  else
    m.first_line = l;
  m.last_line = l;
  return l;
}

}  // namespace

DWQB_Model_State& DWQB_State() { return g_model; }

int Get_DWQB_Error() { return g_model.error; }
DWQB_Node* Get_DWQB_First_Node() { return g_model.first_node; }
DWQB_Line* Get_DWQB_First_Line() { return g_model.first_line; }
void Set_DWQB_Force_Thick_Walled(int on) { g_model.force_thick_walled = on ? 1 : 0; }
int Get_DWQB_Force_Thick_Walled() { return g_model.force_thick_walled; }

void New_DWQB_Node(std::int32_t id, double y, double z) {
  DWQB_Node* n = Take_Node();
  if (!n) {
    g_model.error = DWQB_ERR_NO_MEMORY;
    return;
  }
  n->id = id;
  n->y = y;
  n->z = z;
  n->n_lines = 0;
  n->work_count = 0;
  n->eta = n->zeta = 0.0;
  n->acc_s1 = 0.0;
  n->omega = 0.0;
  n->flags = 0;
  n->part_omega = 0.0;
  n->sums[0] = n->sums[1] = n->sums[2] = 0.0;
}

void New_DWQB_Line(std::int32_t id, std::int32_t kind, std::int32_t node_a_id, std::int32_t node_e_id,
                   const double* values) {
  static const double kZeros[9] = {};
  const double* v = values ? values : kZeros;
  DWQB_Line* l = Take_Line();
  if (!l) {
    g_model.error = DWQB_ERR_NO_MEMORY;
    return;
  }
  l->node_a = l->node_e = nullptr;
  l->work_mark = 0;
  for (std::int32_t& p : l->plate_part) p = 0;
  l->part_t = l->part_c = 0.0;
  l->length = l->area = 0.0;
  l->omega_a = l->omega_e = l->omega_cell_sum = 0.0;
  l->flags_left = l->flags_right = 0;
  l->a_next = l->a_prev = l->e_prev = l->e_next = nullptr;
  l->outline_left = l->outline_right = nullptr;
  l->part = nullptr;
  l->result = nullptr;
  l->part_cut_a = l->part_cut_e = 0.0;
  std::memset(&l->geometry, 0, sizeof l->geometry);
  l->geometry.cos_a = 1.0;
  l->geometry.tol = 0.001;
  for (DWQB_Outline_Segment& s : l->outline) s.flags = kSegEmpty;

  l->t = (v[0] + v[1]) / 2.0;
  l->id = id;
  l->kind = kind;
  l->t_a = v[0];
  l->t_e = v[1];
  l->cut_a = v[3];
  l->cut_e = v[4];
  l->round_a_left = v[5];
  l->round_a_right = v[6];
  l->round_e_left = v[7];
  l->round_e_right = v[8];

  // Both ends are resolved in one pass over the nodes. A line whose two ends name the same node
  // adds 2 to n_lines, which counts line ends.
  for (DWQB_Node* n = g_model.first_node; n; n = n->next) {
    if (n->id == node_a_id) {
      l->node_a = n;
      n->n_lines++;
    }
    if (n->id == node_e_id) {
      l->node_e = n;
      n->n_lines++;
    }
  }
  // With a node missing the line still stays in the list with a null end pointer, so loops over
  // lines have to test both ends first, as Move_Rotate_DWQB does.
  if (l->node_a && l->node_e)
    _Calc_Line_Geometry(l->node_a->y, l->node_a->z, l->node_e->y, l->node_e->z, v[2], v[0], v[1], 0.001,
                        &l->geometry);
  else
    g_model.error = DWQB_ERR_MISSING_NODE;
}

void Add_DWQB_Line(std::int32_t id, std::int32_t node_a_id, std::int32_t node_e_id, double t) {
  const double v[9] = {t, t, 0, 0, 0, 0, 0, 0, 0};
  New_DWQB_Line(id, 0, node_a_id, node_e_id, v);
}

void Clear_DWQB_Model() {
  DWQB_Model_State& m = g_model;
  m.error = 0;
  // The used list is spliced in front of the free list through its tail, without visiting the
  // records. This needs the list heads, so it comes before they are set to null.
  if (m.last_line) {
    m.last_line->next = m.free_lines;
    m.free_lines = m.first_line;
  }
  if (m.last_node) {
    m.last_node->next = m.free_nodes;
    m.free_nodes = m.first_node;
  }
  m.first_line = m.last_line = nullptr;
  m.first_node = m.last_node = nullptr;
  // The cached line now sits on the free list and could come back under another id.
  m.found_line = nullptr;
  m.found_id = 0;
  Forget_Result_Tree();

  Free_Section_Model(m.plastic_a);
  m.plastic_a = nullptr;
  m.plastic_a_failed = 0;
  Plastic_Key_Reset(m);
  Free_Section_Model(m.plastic_b);
  m.plastic_b = nullptr;
  m.plastic_b_failed = 0;

  // The handle goes back through the client table, while the table itself and the forcing switch
  // stay set for the next model.
  if (m.client_handle) {
    if (m.client && m.client->release) m.client->release(m.client_handle, m.client->user);
  }
  m.client_handle = nullptr;
  m.client_key = 0.0;
  m.client_failed = 0;
}

int Move_Rotate_DWQB(const double* mv) {
  const double dy = mv ? mv[0] : 0.0, dz = mv ? mv[1] : 0.0, angle = mv ? mv[2] : 0.0;
  const double c = std::cos(angle), s = std::sin(angle);
  for (DWQB_Node* n = g_model.first_node; n; n = n->next) {
    const double y = n->y + dy, z = n->z + dz;
    n->y = c * y - s * z;
    n->z = s * y + c * z;
  }
  for (DWQB_Line* l = g_model.first_line; l; l = l->next) {
    if (!l->node_a || !l->node_e) continue;
    const DWQB_Geometry old = l->geometry;
    // The end thicknesses are recovered from the stored half values: t_a = 1 and t_e = 2 give
    // half_t = 0.75 and half_dt = 0.25, hence 2 * 0.5 = 1 and 2 * 1.0 = 2. The rise is passed on
    // as it is, since a rigid motion keeps it.
    _Calc_Line_Geometry(l->node_a->y, l->node_a->z, l->node_e->y, l->node_e->z, old.rise,
                        2.0 * (old.half_t - old.half_dt), 2.0 * (old.half_t + old.half_dt), 0.001,
                        &l->geometry);
  }
  return 1;
}

DWQB_Line* Find_DWQB_Line(std::int32_t id) {
  DWQB_Model_State& m = g_model;
  // Repeated queries for one id skip the scan. With duplicate ids the earliest line wins, and a
  // miss leaves the cached line in place.
  if (m.found_line && m.found_id == id) return m.found_line;
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    if (l->id == id) {
      m.found_line = l;
      m.found_id = id;
      return l;
    }
  }
  return nullptr;
}

DWQB_Outline_Segment* Get_DWQB_Line_Outlines(std::int32_t id) {
  DWQB_Line* l = Find_DWQB_Line(id);
  return l ? l->outline : nullptr;
}

namespace {
DWQB_Line* Search_Line(std::int32_t id) {
  for (DWQB_Line* l = g_model.first_line; l; l = l->next)
    if (l->id == id) return l;
  return nullptr;
}
}  // namespace

int Get_DWQB_Line_Omega(std::int32_t id, double* omega_a, double* omega_e) {
  const DWQB_Line* l = Search_Line(id);
  if (!l) return 0;
  if (omega_a) *omega_a = l->omega_a;
  if (omega_e) *omega_e = l->omega_e;
  return 1;
}

// An unknown id returns 0 and leaves the outputs untouched; null outputs are skipped. In
// plate_part the inner values come first (0, 1), then the positions (2, 3), then the support (4).
int Get_DWQB_Line_Plate_Part(std::int32_t id, std::int32_t* support, std::int32_t* first_pos,
                             std::int32_t* first_inner, double* cut_a, std::int32_t* last_pos,
                             std::int32_t* last_inner, double* cut_e, double* part_c, double* part_t) {
  const DWQB_Line* l = Search_Line(id);
  if (!l) return 0;
  if (support) *support = l->plate_part[4];
  if (first_pos) *first_pos = l->plate_part[2];
  if (first_inner) *first_inner = l->plate_part[0];
  if (cut_a) *cut_a = l->part_cut_a;
  if (last_pos) *last_pos = l->plate_part[3];
  if (last_inner) *last_inner = l->plate_part[1];
  if (cut_e) *cut_e = l->part_cut_e;
  if (part_c) *part_c = l->part_c;
  if (part_t) *part_t = l->part_t;
  return 1;
}

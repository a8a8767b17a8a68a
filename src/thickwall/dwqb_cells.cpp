// Cells of a part and their circulating shear flows: the cell list, the
// flexibility systems and the two linear solvers.

#include <cstring>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "thickwall/dwqb_internal.hpp"
#include "thickwall/dwqb_results.hpp"

namespace {

// Keeps the list of a part's cells and the linear system for their circulating flows. The cells
// are appended first, then the system is cleared, the Add_..._Terms callbacks assemble
// flexibilities and loads line by line, a Gauss solver replaces the loads by the unknowns, and the
// Add_..._Flows callbacks add these to the line results. Keys, matrix and loads share one block in
// g_cells, so a change of the cell count moves the places of matrix and loads.
DWQB_Cell_List g_cells{};

// Room for cap keys, a cap × cap matrix and three load columns: 11 cells need 121 + 33 = 154
// doubles besides the keys.
std::size_t Block_Bytes(std::int32_t cap) {
  const std::size_t c = static_cast<std::size_t>(cap);
  return c * sizeof(DWQB_Cell_Key) + (c * c + 3 * c) * sizeof(double);
}

// The matrix begins right after n keys and the loads right after the matrix. Numbers already
// stored are not moved along, so the system may be filled only after the last cell has been added.
// For n = 3, size is 18: nine matrix and nine load values.
void Layout(std::int32_t n) {
  DWQB_Cell_List& l = g_cells;
  l.keys = static_cast<DWQB_Cell_Key*>(l.block);
  l.matrix = l.block ? reinterpret_cast<double*>(l.keys + n) : nullptr;
  l.loads = l.matrix ? l.matrix + static_cast<std::size_t>(n) * n : nullptr;
  l.size = (n + 3) * n;
}

bool Same_Cell(const DWQB_Cell_Key& k, const DWQB_Line* line, std::uint32_t flags) {
  // Only bits 0x30 of the flags tell two cells at the same line apart: 0x10010 and 0x10 match,
  // 0x10 and 0x20 do not.
  return k.line == line && ((k.flags ^ flags) & 0x30u) == 0;
}

int Find_Cell(const DWQB_Line* link, std::uint32_t flags) {
  // Without bit 0x10000 that side of the line borders no cell, and −1 makes the callers pass over
  // it.
  if (!link || !(flags & 0x10000u)) return -1;
  for (std::int32_t i = 0; i < g_cells.count; ++i)
    if (Same_Cell(g_cells.keys[i], link, flags)) return i;
  return -1;
}

struct Sides {
  int right, left;
};
Sides Cells_Of(const DWQB_Line* l) {
  return {Find_Cell(l->outline_right, l->flags_right), Find_Cell(l->outline_left, l->flags_left)};
}

// Load columns follow each other with count values apiece; with three cells, Load(1, 2) is value
// 5.
double* Load(int k, int i) { return g_cells.loads + static_cast<std::size_t>(k) * g_cells.count + i; }
double& F(int i, int j) { return g_cells.matrix[static_cast<std::size_t>(i) * g_cells.count + j]; }

void Add_Flex(const Sides& c, double flex) {
  if (c.right >= 0) F(c.right, c.right) += flex;
  if (c.left >= 0) F(c.left, c.left) += flex;
  // A wall between two cells couples them with the negative flexibility, which keeps the matrix
  // symmetric. If both sides belong to the same cell, the four terms cancel and the wall adds
  // nothing.
  if (c.right >= 0 && c.left >= 0) {
    F(c.right, c.left) -= flex;
    F(c.left, c.right) -= flex;
  }
}

DWQB_Line_Result* Result_Of(DWQB_Line* line) { return line ? static_cast<DWQB_Line_Result*>(line->result) : nullptr; }

}  // namespace

DWQB_Cell_List& DWQB_Cells() { return g_cells; }

// The block and its capacity are kept for the next part.
void Reset_DWQB_Cells() {
  g_cells.count = 0;
  Layout(0);
}

void Clear_DWQB_Cell_System() {
  // The size covers the matrix and the loads behind it, so both are cleared together.
  if (g_cells.matrix && g_cells.size > 0)
    std::memset(g_cells.matrix, 0, static_cast<std::size_t>(g_cells.size) * sizeof(double));
}

int REALLOC_DWQB_CELLS_BUFFER(DWQB_Line* start, std::uint32_t flags, void*) {
  DWQB_Cell_List& l = g_cells;
  const std::int32_t n = l.count + 1;
  if (n > l.capacity) {
    // Grows with ten spare places: the first cell gives capacity 11, and the twelfth needs the
    // next growth. The result goes into a separate pointer so that the old block is not lost when
    // memory runs out.
    void* p = MEM_REALLOC(l.block, Block_Bytes(l.count + 11));
    if (!p) {
      Trace_Printf("REALLOC_DWQB_CELLS_BUFFER: ncells = %d, Speicherfehler !!!\n", n);
      DWQB_State().work_failed = 1;
      Layout(l.count);
      return 0;
    }
    l.block = p;
    l.capacity = l.count + 11;
  }
  // The pointers are set again before the key is written, since the block may have moved. The
  // earlier keys keep their places at its front.
  Layout(n);
  l.count = n;
  l.keys[n - 1] = {start, flags};
  return 1;
}

int Visit_Cell_Lines(DWQB_Result_Group* const* results, std::int32_t count, DWQB_Line* start, std::uint32_t flags,
                     const DWQB_Cell_Visitor* v) {
  if (!v) return 0;
  if (v->cell_begin && !v->cell_begin(start, flags, v->cell_user)) return 0;
  for (std::int32_t i = 0; i < count && v->cell_line; ++i) {
    if (!results[i] || results[i]->kind == kResultGroup) continue;
    DWQB_Line* l = Result_Line(results[i]);
    if (!l) continue;
    const DWQB_Cell_Key key{start, flags};
    // Each side is tested on its own, so a line with the cell on both sides is visited twice,
    // first with its left flags and then with its right ones.
    if ((l->flags_left & 0x10000u) && Same_Cell(key, l->outline_left, l->flags_left) &&
        !v->cell_line(l, start, l->flags_left, v->line_user))
      return 0;
    if ((l->flags_right & 0x10000u) && Same_Cell(key, l->outline_right, l->flags_right) &&
        !v->cell_line(l, start, l->flags_right, v->line_user))
      return 0;
  }
  if (v->cell_end && !v->cell_end(start, flags, v->cell_user)) return 0;
  return 1;
}

int Visit_Part_Cells(const DWQB_Result_Group* part, const DWQB_Cell_Visitor* v) {
  if (!part || !part->items || !v) return 0;
  DWQB_Result_Group* const* items = Group_Items(part);
  for (std::int32_t i = 0; i < part->count; ++i) {
    if (!items[i] || items[i]->kind == kResultGroup) continue;
    DWQB_Line* l = Result_Line(items[i]);
    if (!l) continue;
    // A cell is entered from the line its outline links name; the other lines link to that one and
    // are passed over, so a cell is not walked once per wall.
    const bool left = l->outline_left == l && (l->flags_left & 0x10000u);
    const bool right = l->outline_right == l && (l->flags_right & 0x10000u);
    if (left) {
      if (!Visit_Cell_Lines(items, part->count, l, l->flags_left, v)) return 0;
      // Both sides may start a cell here. When bits 0x30 agree it is the same cell, which has just
      // been walked.
      if (right && ((l->flags_left ^ l->flags_right) & 0x30u) &&
          !Visit_Cell_Lines(items, part->count, l, l->flags_right, v))
        return 0;
    } else if (right) {
      if (!Visit_Cell_Lines(items, part->count, l, l->flags_right, v)) return 0;
    }
  }
  return 1;
}

namespace {

// Calls add(cell, sign) for the cell right of a line with `right_sign` and
// for the cell left of it with the opposite sign; a side without a cell is
// passed over.
template <class Add>
void Both_Cells(const Sides& c, double right_sign, Add add) {
  if (c.right >= 0) add(c.right, right_sign);
  if (c.left >= 0) add(c.left, -right_sign);
}

}  // namespace

int Add_Cell_Shear_Terms(DWQB_Line* line, std::int32_t, void*) {
  DWQB_Line_Result* r = Result_Of(line);
  if (!r || !g_cells.matrix) return 1;
  const Sides c = Cells_Of(line);
  Both_Cells(c, 1.0, [r](int cell, double s) {
    *Load(0, cell) += s * r->load_1;
    *Load(1, cell) += s * r->load_2;
    *Load(2, cell) += s * (r->w_a - r->w_e);
  });
  // The matrix is shared by the three load columns, so the flexibility is added once per line.
  Add_Flex(c, r->flex);
  return 1;
}

int Add_Cell_Shear_Flows(DWQB_Line* line, std::int32_t, void*) {
  DWQB_Line_Result* r = Result_Of(line);
  if (!r || !g_cells.loads) return 1;
  // The signs are opposite to those of the assembly, and the load places must hold the solved
  // unknowns by now. With 3 in the right cell and 1 in the left, q_t changes by −3 + 1 = −2; for
  // flex = 0.5, w_e rises by 1. A second run would add the flows again.
  Both_Cells(Cells_Of(line), -1.0, [r](int cell, double s) {
    const double x0 = *Load(0, cell), x1 = *Load(1, cell), x2 = *Load(2, cell);
    r->q1[0] += s * x0;
    r->q1[1] += s * x0;
    r->q2[0] += s * x1;
    r->q2[1] += s * x1;
    r->q_t += s * x2;
    r->psi += s * x2;
    r->w_e -= s * x2 * r->flex;
  });
  return 1;
}

int Add_Cell_Warping_Terms(DWQB_Line* line, std::int32_t, void*) {
  DWQB_Line_Result* r = Result_Of(line);
  if (!r || !g_cells.matrix) return 1;
  const Sides c = Cells_Of(line);
  Both_Cells(c, 1.0, [r](int cell, double s) { *Load(0, cell) += s * r->load_w; });
  // The flexibilities are assembled anew for warping, because the elimination overwrites the
  // matrix.
  Add_Flex(c, r->flex);
  return 1;
}

int Add_Cell_Warping_Flows(DWQB_Line* line, std::int32_t, void*) {
  DWQB_Line_Result* r = Result_Of(line);
  if (!r || !g_cells.loads) return 1;
  Both_Cells(Cells_Of(line), -1.0, [r](int cell, double s) {
    r->qw[0] += s * *Load(0, cell);
    r->qw[1] += s * *Load(0, cell);
  });
  return 1;
}

// Elimination without exchange of rows; a and the right-hand sides are overwritten, the latter by
// the solution. For rows (4, −1) and (−1, 3) with loads 3 and 2, f = −0.25 turns the second row
// into 2.75 x = 2.75, so both unknowns are 1.
void Gauss_Solve_Multi(double* a, double* b0, double* b1, double* b2, int n, int n_rhs) {
  if (!a || !b0 || n < 1) return;
  double* b[3] = {b0, n_rhs >= 2 ? b1 : nullptr, n_rhs >= 3 ? b2 : nullptr};
  auto A = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i) * n + j]; };
  for (int k = 0; k < n; ++k) {
    // An unknown with a zero diagonal is left out of the elimination and set to 0 in the back
    // substitution, which avoids a division by 0.
    if (A(k, k) == 0.0) continue;
    for (int i = k + 1; i < n; ++i) {
      if (A(i, i) == 0.0) continue;
      const double f = A(i, k) / A(k, k);
      for (int j = k + 1; j < n; ++j)
        if (A(j, j) != 0.0) A(i, j) -= A(k, j) * f;
      for (double* r : b)
        if (r) r[i] -= f * r[k];
    }
  }
  for (int i = n - 1; i >= 0; --i) {
    for (double* r : b) {
      if (!r) continue;
      if (A(i, i) == 0.0) {
        r[i] = 0.0;
        continue;
      }
      double s = r[i];
      for (int j = i + 1; j < n; ++j)
        if (A(j, j) != 0.0) s -= A(i, j) * r[j];
      r[i] = s / A(i, i);
    }
  }
}

void Gauss_Solve(double* a, double* b, int n) { Gauss_Solve_Multi(a, b, nullptr, nullptr, n, 1); }

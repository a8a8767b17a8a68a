// The node grid of a section for the heat conduction: cell size, inside
// test, boundary classification and the strip of a rectangle heated from
// its sides only.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "concrete/fire.hpp"

namespace {

// Lays a rectangular node grid over a section and records for each node whether it is inside,
// which faces it touches and whether heat may enter there. Build_Temperature_Grid takes the
// spacing from Cell_Size, which may widen parts of the section in the record, and links the nodes
// row by row. Kinds, pruning, face flags, exposure marks and the strip reduction follow in that
// order, since each step reads what the earlier ones left. After the calculation
// Spread_Temperature_Strip refills the rows that the strip left out. Index tests here check only
// for negative links, so callers must pass neighbour links of the same grid.
bool Inside(const Temperature_Node* nodes, std::int32_t index) {
  return index >= 0 && nodes[index].kind != 0;
}

// The part of width b centred on a grid of width W holds y (half a cell of
// tolerance on each side).
bool In_Strip(double y, double W, double b, double dy) {
  // Example: W = 40, b = 20 and dy = 2 give 9 < y < 31, so the nodes on the edges at 10 and 30
  // belong to the part.
  return (W - b - dy) / 2.0 < y && y < (W + b + dy) / 2.0;
}

// Two widths closer than the tolerance are made to differ by two cells.
void Separate_Width(double base, double* other, double cell) {
  // Equal widths are caught as well. With base 30 and cell 2, any other width between 29 and 32
  // becomes 34, while 32 itself stays.
  if (base - cell / 2.0 < *other && *other < base + cell) *other = base + 2.0 * cell;
}

// Bounding size and spacing of the grid; strip is set only for a rectangle.
struct Cells {
  double W, H, dy, dz;
  bool strip;
};

// Besides filling c this may change b1, b2 or b3 in the record, and the later steps read the
// changed widths. An unknown section type gives false.
bool Cell_Size(Heat_Record* rec, Cells* c) {
  const double ny = static_cast<double>(rec->n_y), nz = static_cast<double>(rec->n_z);
  c->strip = false;
  switch (rec->section_type) {
    case 0:
      c->W = rec->b1, c->H = rec->h1;
      c->dy = rec->b1 / ny, c->dz = rec->h1 / nz;
      // With neither top nor bottom exposed, heat flows only along y and all rows behave alike, so
      // a few rows are enough.
      c->strip = (rec->exposure_mask & (kExposeTop | kExposeBottom)) == 0;
      // Halves the longer cell side until it is at most twice the shorter: dy = 1 and dz = 5 lead
      // to 2.5 and then 1.25. A strip skips the refinement of dz.
      if (!c->strip && 2.0 * c->dy < c->dz) {
        while (2.0 * c->dy < c->dz) c->dz /= 2.0;
      } else {
        while (2.0 * c->dz < c->dy) c->dy /= 2.0;
      }
      return true;
    case 1:
      // Here b1 is the outer and h1 the inner diameter. The cells are square and follow n_y alone.
      c->W = c->H = rec->b1;
      c->dy = c->dz = rec->b1 / ny;
      return true;
    case 2: {
      c->W = std::max(rec->b1, rec->b2), c->H = rec->h1 + rec->h2;
      c->dy = c->W / ny, c->dz = c->H / nz;
      const double b1 = rec->b1, b2 = rec->b2;
      // The nearly equal width that is the larger one, or b2 when they are equal, moves away. With
      // dy = 2, b1 = 30 and b2 = 30 give b2 = 34; b1 = 30 and b2 = 28.5 give b1 = 32.5.
      if (b1 - c->dy / 2.0 < b2 && b2 < b1 + c->dy) {
        rec->b2 = b1 + 2.0 * c->dy;
      } else if (b2 - c->dy / 2.0 < b1 && b1 < b2 + c->dy) {
        rec->b1 = b2 + 2.0 * c->dy;
      }
      // The widest part may have grown, so the spacing is taken again and the number of cells
      // stays n_y.
      c->W = std::max(rec->b1, rec->b2);
      c->dy = c->W / ny;
      return true;
    }
    case 3: {
      c->H = rec->h1 + rec->h2 + rec->h3;
      const double d0 = std::max({rec->b1, rec->b2, rec->b3}) / ny;
      c->dz = c->H / nz;
      Separate_Width(rec->b1, &rec->b2, d0);
      Separate_Width(rec->b1, &rec->b3, d0);
      c->W = std::max({rec->b1, rec->b2, rec->b3});
      c->dy = c->W / ny;
      return true;
    }
    default:
      return false;
  }
}

void Set_Kinds(const Heat_Record* rec, const Cells& c, Temperature_Node* nodes, int count) {
  const double tol = c.dy / 2.0;
  for (int i = 0; i < count; ++i) {
    Temperature_Node& n = nodes[i];
    bool inside = false;
    switch (rec->section_type) {
      case 0:
        inside = true;
        break;
      case 1: {
        const double d = std::hypot(n.y - rec->b1 / 2.0, n.z - rec->b1 / 2.0);
        // Half a cell of tolerance on both radii. For a full circle h1 is 0, the lower bound is
        // negative and every node near the centre passes.
        inside = rec->h1 / 2.0 - tol <= d && d <= rec->b1 / 2.0 + tol;
        break;
      }
      case 2:
        // The lower part has width b1, the upper b2. Near z = h1 both tests apply, so the row at
        // the joint gets the wider of the two.
        inside = (n.z > rec->h1 - tol && In_Strip(n.y, c.W, rec->b2, c.dy)) ||
                 (n.z < rec->h1 + tol && In_Strip(n.y, c.W, rec->b1, c.dy));
        break;
      case 3:
        // Top part b2, bottom part b3 and b1 between them; as above, the rows at the joints take
        // the wider part.
        inside = (n.z > rec->h1 + rec->h3 - tol && In_Strip(n.y, c.W, rec->b2, c.dy)) ||
                 (n.z < rec->h3 + tol && In_Strip(n.y, c.W, rec->b3, c.dy)) ||
                 (rec->h3 - tol < n.z && n.z < rec->h1 + rec->h3 + tol &&
                  In_Strip(n.y, c.W, rec->b1, c.dy));
        break;
    }
    n.kind = inside ? 1u : 0u;
  }
}

// A circle or ring loses the nodes that stand alone in one direction; the
// test reads the kinds as they were before the pass (kept in `before`).
void Prune_Circle(Temperature_Node* nodes, int count, std::uint32_t* before) {
  for (int i = 0; i < count; ++i) before[i] = nodes[i].kind;
  auto in = [&](std::int32_t j) { return j >= 0 && before[j] != 0; };
  for (int i = 0; i < count; ++i) {
    Temperature_Node& n = nodes[i];
    if (before[i] == 0) continue;
    // Make_Stencil needs an inside neighbour in both directions, so a node without one in y or in
    // z could not be calculated.
    if ((!in(n.prev_y) && !in(n.next_y)) || (!in(n.next_z) && !in(n.prev_z))) n.kind = 0;
  }
}

void Classify(Temperature_Node* nodes, int count) {
  for (int i = 0; i < count; ++i) {
    Temperature_Node& n = nodes[i];
    if (n.kind == 0) continue;
    std::uint32_t f = 0;
    // A missing direct neighbour means that the node lies on that face.
    const bool s = Inside(nodes, n.prev_y), l = Inside(nodes, n.next_y);
    const bool u = Inside(nodes, n.next_z), d = Inside(nodes, n.prev_z);
    if (!s) f |= kNodeFaceLowY;
    if (!l) f |= kNodeFaceHighY;
    if (!u) f |= kNodeFaceTop;
    if (!d) f |= kNodeFaceBottom;
    if (s && l && u && d) {  // the diagonal neighbours mark a re-entrant corner
      const Temperature_Node &S = nodes[n.prev_y], &L = nodes[n.next_y];
      const Temperature_Node &U = nodes[n.next_z], &D = nodes[n.prev_z];
      // If only the upper left diagonal is missing, this sets the top bit and the test through U
      // sets the low y bit; together they describe the corner.
      if (!Inside(nodes, S.next_z) || !Inside(nodes, L.next_z)) f |= kNodeFaceTop;
      if (!Inside(nodes, S.prev_z) || !Inside(nodes, L.prev_z)) f |= kNodeFaceBottom;
      if (!Inside(nodes, U.prev_y) || !Inside(nodes, D.prev_y)) f |= kNodeFaceLowY;
      if (!Inside(nodes, U.next_y) || !Inside(nodes, D.next_y)) f |= kNodeFaceHighY;
    }
    const std::uint32_t ys = kNodeFaceLowY | kNodeFaceHighY;
    const std::uint32_t zs = kNodeFaceTop | kNodeFaceBottom;
    // Opposite faces next to a face of the other direction cancel out: low y, high y and top leave
    // just top. If the first line acts, the second cannot.
    if ((f & ys) == ys && (f & zs)) f &= ~ys;
    if ((f & zs) == zs && (f & ys)) f &= ~zs;
    n.flags = f;
  }
  for (int i = 0; i < count; ++i) {
    Temperature_Node& n = nodes[i];
    if (n.kind == 0 || !(n.flags & (kNodeFaceLowY | kNodeFaceHighY)) ||
        !(n.flags & (kNodeFaceTop | kNodeFaceBottom)))
      continue;
    // A node with faces in both directions is an outer corner if a direct neighbour is missing,
    // otherwise an inner one.
    const bool open = !Inside(nodes, n.prev_y) || !Inside(nodes, n.next_y) ||
                      !Inside(nodes, n.next_z) || !Inside(nodes, n.prev_z);
    n.flags |= open ? kNodeOuterCorner : kNodeInnerCorner;
  }
}

void Mark_Unexposed(Heat_Record* rec, const Cells& c, Temperature_Node* nodes, int count) {
  const std::uint32_t mask = rec->exposure_mask;
  const double W = c.W, dy = c.dy, dz = c.dz;
  for (int i = 0; i < count; ++i) {
    Temperature_Node& n = nodes[i];
    // Only boundary nodes exchange heat with the gas, so the others need no mark.
    if (n.kind == 0 || n.flags == 0) continue;
    if (rec->section_type == 2) {
      if (mask == 15) {
        if (n.y < dy / 2.0 || n.y > W - dy / 2.0) n.flags |= kNodeUnexposed;
      } else {
        const bool both = (n.flags & kNodeFaceTop) && (n.flags & kNodeFaceBottom);
        if ((mask & kExposeTop) && (mask & kExposeBottom) && both) continue;
        // Marks the boundary nodes on and beyond the side edges of the b2 part: W = 40, b2 = 20
        // and dy = 2 mark y below 11 and above 29.
        if (n.y < (W + dy - rec->b2) / 2.0 || n.y > (W + rec->b2 - dy) / 2.0)
          n.flags |= kNodeUnexposed;
      }
    } else if (rec->section_type == 3 && mask != 15) {
      const bool sides = (mask & (kExposeLowY | kExposeHighY)) != 0;
      // The height separates the top faces above the lower flange from the top of that flange
      // itself; the bottom faces are treated as the mirror image.
      if (n.flags & kNodeFaceTop) {
        if (n.z >= rec->h3 + dz / 2.0) {
          if (!(mask & kExposeTop) && sides) n.flags |= kNodeUnexposed;
        } else if ((mask & 7u) == kExposeTop) {
          n.flags |= kNodeUnexposed;
        }
      }
      if (n.flags & kNodeFaceBottom) {
        if (n.z <= rec->h1 + rec->h3 - dz / 2.0) {
          if (!(mask & kExposeBottom) && sides) n.flags |= kNodeUnexposed;
        } else if ((mask & 11u) == kExposeBottom) {
          n.flags |= kNodeUnexposed;
        }
      }
    }
  }
  // From here on the marks alone close the unexposed faces, and all others count as heated. This
  // has to wait until the loop has used the caller's mask, and it changes the caller's record.
  if (rec->section_type == 3 && mask != 15 && (mask & (kExposeLowY | kExposeHighY)))
    rec->exposure_mask = 15;
}

}  // namespace

// Returns 1 and passes the node array to the caller, who must release it. On 0 the grid is empty
// and nothing stays allocated.
int Build_Temperature_Grid(Heat_Record* rec, Temperature_Grid* grid) {
  *grid = Temperature_Grid{nullptr, 0, 0, 0.0, 0.0, 0};
  if (rec->n_y == 0 || rec->n_z == 0) return 0;
  Cells c{};
  if (!Cell_Size(rec, &c)) return 0;
  // Written as negations so that NaN is refused too.
  if (!(c.dy >= 0.01) || !(c.dz >= 0.01)) return 0;
  // The small addition keeps the last column when the division comes out just below a whole
  // number: W = 30 and dy = 2 give 15 + 1 = 16 columns.
  const double cols = std::trunc((c.W + 0.001) / c.dy) + 1.0;
  const double rows = std::trunc((c.H + 0.001) / c.dz) + 1.0;
  // Checked in floating point, before the conversion to int, so the product cannot overflow.
  if (!(cols >= 1.0 && rows >= 1.0) || cols * rows > 4.0e7) return 0;
  const int n_cols = static_cast<int>(cols), n_rows = static_cast<int>(rows);
  const int count = n_cols * n_rows;
  auto* nodes = static_cast<Temperature_Node*>(
      MEM_CALLOC(static_cast<std::size_t>(count), sizeof(Temperature_Node)));
  if (!nodes) return 0;
  for (int r = 0; r < n_rows; ++r)
    for (int col = 0; col < n_cols; ++col) {
      // With 16 columns, the first node of the second row has index 16, number 17, lower neighbour
      // 0 and no left neighbour (-1).
      const int i = r * n_cols + col;
      Temperature_Node& n = nodes[i];
      n.number = i + 1;
      n.y = col * c.dy;
      n.z = r * c.dz;
      n.prev_y = col > 0 ? i - 1 : -1;
      n.next_y = col + 1 < n_cols ? i + 1 : -1;
      n.next_z = r + 1 < n_rows ? i + n_cols : -1;
      n.prev_z = r > 0 ? i - n_cols : -1;
    }
  Set_Kinds(rec, c, nodes, count);
  if (rec->section_type == 1) {
    auto* before = static_cast<std::uint32_t*>(
        MEM_CALLOC(static_cast<std::size_t>(count), sizeof(std::uint32_t)));
    if (!before) {
      MEM_FREE(nodes);
      return 0;
    }
    Prune_Circle(nodes, count, before);
    MEM_FREE(before);
  }
  Classify(nodes, count);
  if (rec->section_type == 1) {
    // The mean radius separates the two boundaries of a ring: diameters 60 and 40 give 25, and
    // boundary nodes closer to the centre belong to the hole.
    const double ring = (rec->b1 / 2.0 + rec->h1 / 2.0) / 2.0;
    for (int i = 0; i < count; ++i) {
      Temperature_Node& n = nodes[i];
      if (n.kind != 0 && n.flags != 0 &&
          std::hypot(n.y - rec->b1 / 2.0, n.z - rec->b1 / 2.0) < ring)
        n.flags |= kNodeRingInside;
    }
  }
  Mark_Unexposed(rec, c, nodes, count);
  // Only rows 0 to 2 stay active, and row 2 becomes the top face, its side nodes becoming corners.
  // The rows above keep the flags from Classify for the later refill.
  if (c.strip) {
    for (int i = 0; i < count; ++i) {
      Temperature_Node& n = nodes[i];
      if (n.kind == 0) continue;
      if (n.z > 2.5 * c.dz) {
        n.kind = 0;
      } else if (n.z > 1.5 * c.dz) {
        n.flags = n.flags ? (n.flags | kNodeOuterCorner | kNodeFaceTop) : kNodeFaceTop;
      }
    }
  }
  *grid = Temperature_Grid{nodes, n_cols, n_rows, c.dy, c.dz, c.strip ? 1 : 0};
  return 1;
}

void Spread_Temperature_Strip(Temperature_Node* nodes, int n_cols, int n_rows) {
  if (!nodes || n_rows < 2) return;
  for (int col = 0; col < n_cols; ++col) {
    // Climbs from row 1 to the node that carries the top bit; a column without one is skipped.
    std::int32_t i = n_cols + col;  // row 1
    while (i >= 0 && !(nodes[i].flags & kNodeFaceTop)) i = nodes[i].next_z;
    if (i < 0) continue;
    // Copies temperature and kind upwards row by row and moves the top and corner bits along, so
    // that in the end they sit in the real top row. Side bits stay where they are.
    for (std::int32_t up = nodes[i].next_z; up >= 0; i = up, up = nodes[i].next_z) {
      Temperature_Node &from = nodes[i], &to = nodes[up];
      to.temperature = from.temperature;
      to.kind = from.kind;
      const std::uint32_t moved = from.flags & (kNodeFaceTop | kNodeOuterCorner);
      from.flags &= ~moved;
      to.flags |= moved;
    }
  }
}

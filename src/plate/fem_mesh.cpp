/*
 * Builds the regular rectangular mesh of the plate in one shared work area, addressed by positions
 * counted from 1 through A (reals) and IA (integers), and spreads line loads and anchors over it.
 * Set_Up_Mesh is the main path: Lay_Out fixes the array positions, the grid is then built or taken
 * over from the call before, the line loads become points, and the mesh file is written on
 * request. Two keys kept between calls, one for the grid and one for the file, decide what may be
 * reused. Node numbers count from 0 and freedom numbers from 1. The functions at the end work on
 * positions and values handed to them, with input, settings and lines as shared state.
 */
#include <sys/stat.h>

#include <cerrno>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "plate/fem_internal.hpp"
#include "plate/fem_pl.hpp"
#include "plate/fem_state.hpp"
#include "plate/fem_work.hpp"
#include "plate/kernels.hpp"
#include "plate/plate_places.hpp"
#include "plate/skyline.hpp"

using fem::A;
using fem::IA;
using std::int32_t;
using std::int64_t;

namespace fem {

namespace {

// The nodes run along x where that shrinks the profile's band by more than
// a fifth (nearly square meshes keep their order and their sums).
bool Nodes_Along_X() {
  // Whole-number form of the test, in 64 bits so that the products cannot overflow. With div_x =
  // 10 the right side is 55, so div_y = 12 (52) keeps the order along y and div_y = 13 (56)
  // changes it.
  return 4 * (int64_t(input.div_y) + 1) > 5 * (int64_t(input.div_x) + 1);
}

}  // namespace

// Both numberings rise with i and with j, so the corner (i - 1, j - 1) has the lowest number of
// its element; Profile_Length relies on that.
std::int32_t Grid_Node(std::int32_t i, std::int32_t j) {
  const int32_t nx = input.div_x, ny = input.div_y;
  return Nodes_Along_X() ? j * (nx + 1) + i : i * (ny + 1) + j;
}

// Inverts Grid_Node and renumbers in grid order. With div_x = 1 and div_y = 3 the nodes run along
// x: node (1, 2) is solver node 2 * 2 + 1 = 5, and here (5 % 2) * 4 + 5 / 2 gives 6, its grid
// place 1 * 4 + 2.
std::int32_t Grid_Index(std::int32_t n) {
  const int32_t nx = input.div_x, ny = input.div_y;
  return Nodes_Along_X() ? (n % (nx + 1)) * (ny + 1) + n / (nx + 1) : n;
}

// Splits g into i and j by the column length div_y + 1, then numbers that node as the solver does;
// it undoes Grid_Index.
std::int32_t Solver_Node(std::int32_t g) {
  return Grid_Node(g / (input.div_y + 1), g % (input.div_y + 1));
}

// The corners run from the origin along x first, the same order as the four nodes of an element in
// the connectivity.
void Element_One(double* corners, double* material) {
  const double dx = settings.dx, dy = settings.dy;
  const double c[8] = {0.0, 0.0, dx, 0.0, dx, dy, 0.0, dy};
  std::memcpy(corners, c, sizeof c);
  material[0] = input.e_modulus;
  material[1] = settings.poisson;
  material[2] = input.thickness;
}

namespace {

// Lays out the arrays; answers the real position of the stiffness profile.
int64_t Lay_Out() {
  // Taken as 64-bit values so that the lengths below are summed without overflowing 32 bits.
  const int64_t nn = settings.nodes, ne = settings.elements, nd = settings.dofs;
  FE_Work_Area& w = wa;
  int64_t ip = 1;
  w.conn = static_cast<int32_t>(ip);
  ip += 4 * ne;
  w.ecount = static_cast<int32_t>(ip);
  ip += nn;
  w.lm = static_cast<int32_t>(ip);
  ip += 12;
  w.mht = static_cast<int32_t>(ip);
  ip += nd;
  w.maxa = static_cast<int32_t>(ip);
  ip += nd + 1;
  // The ip - 1 integers used so far are rounded up to whole doubles, and one is added because
  // positions count from 1: 7 integers fill 4 doubles, so the first real position is 5.
  int64_t rp = (ip - 1 + 1) / 2 + 1;  // whole doubles after the integers
  auto take = [&](int32_t& pos, int64_t len) {
    pos = static_cast<int32_t>(rp);
    rp += len;
  };
  take(w.xy, 2 * nn);
  take(w.sk, 144);
  take(w.press, nn);
  take(w.loadint, nn);
  take(w.sref, 144);
  take(w.sline, 144);
  take(w.spring, nn);
  take(w.contact, nn);
  take(w.bed_new, ne);
  take(w.bed_use, ne);
  take(w.diag, nd);
  take(w.spring_pass, nn);
  take(w.sol, nd);
  take(w.load, nd);
  take(w.wnode, nn);
  take(w.mom, 3 * nn);
  take(w.shear, 2 * nn);
  take(w.evals, 20);
  take(w.ederiv, 20);
  take(w.edisp, nd);
  // Room for one sample record per piece of every line (a line crosses at
  // most div_x + div_y + 1 elements of the plate).
  int64_t records = 6 * ne / 5;
  const int64_t per_lines =
      int64_t(input.line_count) * (input.div_x + input.div_y + 2);
  if (per_lines > records) records = per_lines;
  w.sample_capacity = static_cast<int32_t>(records);
  take(w.samples, 5 * records + 5);
  // Place_Anchors steps through the weights with this same stride, four per anchor in model 1 and
  // one per node otherwise; the two must change together.
  const int64_t per_anchor = settings.anchor_model == 1 ? 4 : nn;
  take(w.aweights, per_anchor * input.anchor_count);
  // The profile comes last because its length is only known once the column heights are;
  // Place_Profiles adds it afterwards.
  w.prof = static_cast<int32_t>(rp);
  return rp;
}

// The profile, and where the contact iteration may take more than one pass
// the stiffness it starts each pass from (prof_saved, else 0): the linear
// mode forms its reactions from the element matrices.
int64_t Profile_Copies() { return input.mode == 1 ? 1 : 2; }

// Needs wa.prof from Lay_Out and wa.nwk from the diagonal addresses. wa.end is the first position
// past the last copy, so the last one used is wa.end - 1.
void Place_Profiles() {
  wa.prof_saved = Profile_Copies() > 1 ? wa.prof + wa.nwk : 0;
  wa.end = static_cast<int32_t>(wa.prof + Profile_Copies() * wa.nwk);
}

// Length of the stiffness profile of the regular mesh, as the column heights
// and diagonal addresses of the assembly will give it.
int64_t Profile_Length() {
  const int32_t nx = input.div_x, ny = input.div_y, nd = settings.dofs;
  // The length follows from the divisions alone: the last one is kept.
  static int32_t last_nx = -1, last_ny = -1, last_nd = -1;
  static int64_t last_nwk = 0;
  if (nx == last_nx && ny == last_ny && nd == last_nd) return last_nwk;
  // Indexed by freedom number from 1, entry 0 staying unused. settings.dofs must cover three
  // freedoms for each of the (nx + 1)(ny + 1) nodes.
  std::vector<int32_t> height(static_cast<std::size_t>(nd) + 1, 0);
  for (int32_t i = 1; i <= nx; ++i) {
    for (int32_t j = 1; j <= ny; ++j) {
      const int32_t nodes[4] = {Grid_Node(i - 1, j - 1), Grid_Node(i, j - 1), Grid_Node(i, j),
                                Grid_Node(i - 1, j)};
      const int32_t lowest = 3 * nodes[0] + 1;  // node (i - 1, j - 1) has the lowest freedoms
      for (int32_t node : nodes) {
        for (int f = 0; f < 3; ++f) {
          const int32_t d = 3 * node + f + 1;
          // The height of a column is the distance from its freedom up to the lowest freedom it
          // shares an element with, so the largest over the adjoining elements counts.
          if (d - lowest > height[std::size_t(d)]) height[std::size_t(d)] = d - lowest;
        }
      }
    }
  }
  // Each column takes its height plus one for the diagonal, the first just the diagonal, and a
  // later height of zero counts as one. A single element has 12 freedoms with heights 0 to 11,
  // which gives 1 + 2 + ... + 12 = 78.
  int64_t nwk = nd >= 1 ? 1 : 0;
  for (int32_t d = 2; d <= nd; ++d) nwk += (height[std::size_t(d)] == 0 ? 1 : height[std::size_t(d)]) + 1;
  last_nx = nx, last_ny = ny, last_nd = nd, last_nwk = nwk;
  return nwk;
}

// Gives each anchor its node weights and a mark. In model 1 the mark is the element that holds the
// anchor and the weights are its four corner values; otherwise the weights cover all nodes and the
// mark is 1. An anchor that no element takes up keeps the mark -1 and zero weights.
void Place_Anchors() {
  const int32_t nn = settings.nodes, ne = settings.elements;
  const double dx = settings.dx, dy = settings.dy;
  const int64_t per_anchor = settings.anchor_model == 1 ? 4 : nn;
  for (int a = 0; a < input.anchor_count; ++a) {
    anchors.mark[a] = -1;
    anchors.active[a] = -1;
    anchors.force[a] = anchors.deflection[a] = 0.0;
    const int32_t wpos = static_cast<int32_t>(wa.aweights + a * per_anchor);
    anchors.weights[a] = wpos;
    const double xa = anchors.v[a][0], ya = anchors.v[a][1];
    if (settings.anchor_model == 1) {
      for (int k = 0; k < 4; ++k) A(wpos + k) = 0.0;
      const double tol = settings.locate_tolerance;
      // An anchor on a node line sits on its nodes alone: where the grid's
      // last line rounds past the plate's edge, the nodes of the line before
      // it would otherwise take a weight of a rounding, which holds them.
      const Plate_Places places(input.size_x, input.size_y);
      for (int32_t e = 0; e < ne; ++e) {
        const int32_t n1 = IA(wa.conn + 4 * e), n3 = IA(wa.conn + 4 * e + 2);
        const double x1 = A(wa.xy + 2 * n1), y1 = A(wa.xy + 2 * n1 + 1);
        const double x3 = A(wa.xy + 2 * n3), y3 = A(wa.xy + 2 * n3 + 1);
        // The tolerance widens the element on all sides, so an anchor on a shared edge fits more
        // than one; the break below leaves it with the first.
        if (x1 - tol <= xa && xa <= x3 + tol && y1 - tol <= ya && ya <= y3 + tol) {
          const double xi = places.Fraction(xa, x1, x3), eta = places.Fraction(ya, y1, y3);
          // Bilinear weights in the order of the element's nodes, with sum 1: xi = 0.25 and eta =
          // 0.5 give 0.375, 0.125, 0.125 and 0.375.
          A(wpos) = (1 - xi) * (1 - eta);
          A(wpos + 1) = xi * (1 - eta);
          A(wpos + 2) = xi * eta;
          A(wpos + 3) = (1 - xi) * eta;
          anchors.mark[a] = e;
          break;
        }
      }
    } else {
      for (int32_t n = 0; n < nn; ++n) A(wpos + n) = 0.0;
      double sum = 0.0;
      for (int32_t e = 0; e < ne; ++e) {
        const int32_t* nodes = IAP(wa.conn + 4 * e);
        // The element's first corner as seen from the anchor, the form in which the spread is
        // handed over together with the element size.
        const double ox = A(wa.xy + 2 * nodes[0]) - xa, oy = A(wa.xy + 2 * nodes[0] + 1) - ya;
        double w[4];
        int32_t flag = 0;
        Anchor_Spread_Weights(ox, oy, dx, dy, anchors.v[a][4], anchors.v[a][5], w, flag);
        if (flag == 1) {
          for (int k = 0; k < 4; ++k) {
            // Neighbouring elements add to the nodes they share, so the weights are summed here
            // and can only be scaled once the loop has ended.
            A(wpos + nodes[k]) += w[k];
            sum += w[k];
          }
        }
      }
      // Scaling makes the weights of the anchor sum to 1. A zero sum means that nothing was
      // spread, and the division must then be skipped.
      if (sum != 0.0) {
        anchors.mark[a] = 1;
        for (int32_t n = 0; n < nn; ++n) A(wpos + n) /= sum;
      }
    }
  }
}

// The grid set up last in the work area (coordinates, connectivity, element
// counts, column heights, diagonal addresses, anchor placement) and what it
// was set up from: the work area itself, its layout, the divisions, the
// element size and every anchor's place and spread.
struct Kept_Grid {
  bool valid = false;
  std::vector<double> key;
};
Kept_Grid g_grid;
std::vector<double> g_grid_key;  // of the current call

// Set_Up_Grid and Place_Anchors may only depend on what is listed here; a new input to them has to
// be added, or a stale grid would be taken as current.
void Make_Grid_Key(std::vector<double>& key) {
  key.clear();
  auto put = [&](double v) { key.push_back(v); };
  put(static_cast<double>(Work_Area_Serial()));
  put(static_cast<double>(wa.limit));
  // The positions also catch changes that are not listed themselves: more lines can lengthen the
  // sample records, which moves wa.aweights and wa.prof.
  for (int32_t pos : {wa.conn, wa.ecount, wa.lm, wa.mht, wa.maxa, wa.xy, wa.aweights, wa.prof})
    put(pos);
  put(input.div_x);
  put(input.div_y);
  put(settings.nodes);
  put(settings.elements);
  put(settings.dofs);
  put(settings.dx);
  put(settings.dy);
  put(settings.anchor_model);
  put(settings.locate_tolerance);
  put(input.anchor_count);
  for (int a = 0; a < input.anchor_count; ++a) {
    for (int k : {0, 1, 4, 5}) put(anchors.v[a][k]);
  }
}

// Compares bit patterns, so equality is exact: 0.0 and -0.0 count as different, which costs no
// more than a new set-up.
bool Same_Grid(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Coordinates, connectivity, element counts, profile and anchor placement.
int32_t Set_Up_Grid() {
  const int32_t nx = input.div_x, ny = input.div_y;
  const int32_t nn = settings.nodes, ne = settings.elements, nd = settings.dofs;
  const int32_t one = 1, zero = 0;
  Fill_Int_Strided(wa.mht, one, nd, zero);
  Fill_Real_Strided(wa.xy, one, 2 * nn, 0.0);
  for (int32_t i = 0; i <= nx; ++i) {
    for (int32_t j = 0; j <= ny; ++j) {
      const int32_t n = Grid_Node(i, j);
      A(wa.xy + 2 * n) = i * settings.dx;
      A(wa.xy + 2 * n + 1) = j * settings.dy;
    }
  }
  int32_t e = 0;
  for (int32_t i = 1; i <= nx; ++i) {
    // Elements are numbered with j running fastest whichever way the nodes run, so e = (i - 1) ny
    // + (j - 1).
    for (int32_t j = 1; j <= ny; ++j, ++e) {
      IA(wa.conn + 4 * e) = Grid_Node(i - 1, j - 1);
      IA(wa.conn + 4 * e + 1) = Grid_Node(i, j - 1);
      IA(wa.conn + 4 * e + 2) = Grid_Node(i, j);
      IA(wa.conn + 4 * e + 3) = Grid_Node(i - 1, j);
    }
  }
  Fill_Int_Strided(wa.ecount, one, nn, zero);
  const int32_t twelve = 12;
  for (e = 0; e < ne; ++e) {
    for (int c = 0; c < 4; ++c) {
      const int32_t node = IA(wa.conn + 4 * e + c);
      // Counts the elements that meet at a node: 4 inside the mesh, 2 on an edge, 1 at a corner.
      IA(wa.ecount + node) += 1;
      // One element's freedom list, overwritten for each element and used up by the Column_Heights
      // call that follows.
      for (int f = 0; f < 3; ++f) IA(wa.lm + 3 * c + f) = 3 * node + f + 1;
    }
    Column_Heights(wa.mht, twelve, wa.lm);
  }
  Diagonal_Addresses(wa.maxa, wa.mht, nd, wa.mk, wa.nwk);
  Place_Profiles();
  // Checked here because wa.end depends on the profile length; Set_Up_Mesh could only check the
  // start of the profile.
  if (int64_t(wa.end) - 1 > wa.limit) return FEM_STATUS_NO_MEMORY;
  Place_Anchors();
  return FEM_STATUS_OK;
}

}  // namespace

// Lay_Out answers a position counted from 1, hence the - 1: a profile from 101 with two copies of
// 78 needs 101 + 156 - 1 = 256 reals. The call also sets the positions in wa.
int64_t Work_Area_Need() { return Lay_Out() + Profile_Copies() * Profile_Length() - 1; }

void Forget_Kept_Grid() { g_grid = Kept_Grid{}; }

int32_t Set_Up_Mesh(const std::string& stem, bool keep) {
  if (Lay_Out() > wa.limit) return FEM_STATUS_NO_MEMORY;
  // Must follow Lay_Out, whose positions are part of the key.
  Make_Grid_Key(g_grid_key);
  const bool kept = keep && g_grid.valid && Same_Grid(g_grid_key, g_grid.key);
  // A set-up that fails, or a call without keep, overwrites the arrays and must not leave the old
  // key standing as valid.
  g_grid.valid = false;  // until the grid stands
  if (kept) {
    // The mode is not in the key but decides the number of profile copies, so these places are set
    // anew from the wa.nwk of the grid that was kept.
    Place_Profiles();
    // Only the state of the last solution is cleared; marks and weights belong to the kept
    // placement and stay.
    for (int a = 0; a < input.anchor_count; ++a) {
      anchors.active[a] = -1;
      anchors.force[a] = anchors.deflection[a] = 0.0;
    }
  } else {
    const int32_t status = Set_Up_Grid();
    if (status != FEM_STATUS_OK) return status;
  }
  if (keep) {
    // Swapping hands over the new key without a copy; the old buffer is filled again by the next
    // call.
    g_grid.key.swap(g_grid_key);
    g_grid.valid = true;
  }
  const int32_t ne = settings.elements;
  const int32_t debug = 0, unit = 0;
  // Done on each call, as the line loads are not part of the grid key. It must also precede
  // Write_Mesh_File, which lists the load points.
  Discretise_Line_Loads(debug, unit);
  // A factor that is not positive makes Element_Line_Factors set all element factors to 1.
  const double no_lines = -1.0;
  Element_Line_Factors(wa.conn, ne, wa.xy, wa.bed_use, settings.dx, settings.dy, no_lines);
  if (input.mesh_flag > 0) Write_Mesh_File(stem);
  return FEM_STATUS_OK;
}

namespace {

// A fixed-width field as "%*.*f" writes it; asterisks when the value does
// not fit.
void Field(std::string& out, double v, int width, int decimals) {
  char buf[64];
  const int n = Format_Fixed(buf, sizeof buf, v, decimals);
  if (n < 0 || n > width) {
    out.append(static_cast<std::size_t>(width), '*');
  } else {
    out.append(static_cast<std::size_t>(width - n), ' ');
    out.append(buf, static_cast<std::size_t>(n));
  }
}

// An integer field as "%*ld" writes it; asterisks when it does not fit.
void Int_Field(std::string& out, long v, int width) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the length comes from the end pointer.
  const int n = r.ec == std::errc() ? static_cast<int>(r.ptr - buf) : -1;
  if (n < 0 || n > width) {
    out.append(static_cast<std::size_t>(width), '*');
  } else {
    out.append(static_cast<std::size_t>(width - n), ' ');
    out.append(buf, static_cast<std::size_t>(n));
  }
}

}  // namespace

namespace {

// The mesh file written last: its name, what it was written from, and the
// file as it stood afterwards.
struct Written_Mesh {
  bool valid = false;
  std::string name;
  std::vector<double> key;
  struct stat file {};
};
Written_Mesh g_written;

// Holds what the text of the mesh file is made from. The divisions and the element size stand for
// coordinates and connectivity, which follow from them; anything further written to the file
// belongs in here too.
void Make_Mesh_Key(std::vector<double>& key) {
  key.clear();
  auto put = [&](double v) { key.push_back(v); };
  put(settings.nodes);
  put(settings.elements);
  put(input.div_x);
  put(input.div_y);
  put(settings.dx);
  put(settings.dy);
  put(input.anchor_count);
  for (int a = 0; a < input.anchor_count; ++a) {
    put(anchors.v[a][0]);
    put(anchors.v[a][1]);
  }
  put(lines.point_count);
  for (int32_t p = 0; p < lines.point_count; ++p) {
    put(lines.px[p]);
    put(lines.py[p]);
  }
}

// A file replaced under the same name shows by its inode, a rewritten one by its size or its
// modification time to the nanosecond.
bool Same_File_State(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

bool Mesh_File_Is(const std::string& name, const std::vector<double>& key) {
  struct stat now {};
  // The comparisons in memory come first, so the file system is asked only when name and key
  // agree. A file that is gone makes stat fail and the answer false.
  return g_written.valid && g_written.name == name && g_written.key.size() == key.size() &&
         std::memcmp(g_written.key.data(), key.data(), key.size() * sizeof(double)) == 0 &&
         ::stat(name.c_str(), &now) == 0 && Same_File_State(now, g_written.file);
}

// Answers from memory without looking at the file, which Mesh_File_Is does. With nothing kept,
// both arguments stay as they were.
bool Written_Mesh(std::string& name, std::vector<double>& key) {
  if (!g_written.valid) return false;
  name = g_written.name;
  key = g_written.key;
  return true;
}

void Write_Mesh_File(const std::string& stem) {
  const std::string name = stem + ".net";
  // The file is written again only when the mesh changed or the file is not
  // the one written last.
  std::vector<double> key;
  Make_Mesh_Key(key);
  if (Mesh_File_Is(name, key)) return;
  // Opening for writing empties the old file, so the record is dropped first and returns only
  // after a complete write.
  g_written.valid = false;
  errno = 0;
  std::FILE* f = std::fopen(name.c_str(), "w");
  if (!f) {
    Note_Write_Failure(name, errno);
    return;
  }
  // The whole file is made in memory and written in one piece.
  static std::string text;
  text.clear();
  text +=
      "#ANZAHL: Koordinaten, Elemente, Knoten pro Element, Anker, Lastknoten, "
      "Elementbreite in x-/y-Ri\n";
  {
    char head[160];
    // 17 significant digits let the element size be read back to the same double, unlike the
    // coordinates below with their 3 decimals.
    std::snprintf(head, sizeof head, " %d %d %d %d %d %.17g %.17g\n", settings.nodes,
                  settings.elements, 4, input.anchor_count, lines.point_count, settings.dx,
                  settings.dy);
    text += head;
  }
  text += "#KOORDINATEN der Knoten\n";
  // In grid order, as the results.
  for (int32_t g = 0; g < settings.nodes; ++g) {
    const int32_t n = Solver_Node(g);
    Field(text, A(wa.xy + 2 * n), 10, 3);
    Field(text, A(wa.xy + 2 * n + 1), 10, 3);
    text += '\n';
  }
  text += "#ELEMENTVERZEICHNIS mit zugeh. Knotennummern\n";
  for (int32_t e = 0; e < settings.elements; ++e) {
    // The connectivity holds solver numbers; they are turned into grid places to match the order
    // in which the coordinates were written.
    for (int c = 0; c < 4; ++c) Int_Field(text, Grid_Index(IA(wa.conn + 4 * e + c)), 8);
    text += '\n';
  }
  text += "#ANKERKNOTEN: Koordinaten\n";
  for (int a = 0; a < input.anchor_count; ++a) {
    Field(text, anchors.v[a][0], 10, 3);
    Field(text, anchors.v[a][1], 10, 3);
    text += '\n';
  }
  text += "#LASTKNOTEN: Koordinaten\n";
  for (int32_t p = 0; p < lines.point_count; ++p) {
    Field(text, lines.px[p], 10, 3);
    Field(text, lines.py[p], 10, 3);
    text += '\n';
  }
  std::fwrite(text.data(), 1, text.size(), f);
  const bool ok = !std::ferror(f);
  // Saved before fclose, which may change errno. Closing flushes the buffer and can fail itself,
  // in which case its own errno is reported.
  const int write_error = errno;
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    Note_Write_Failure(name, ok ? errno : write_error);
    return;
  }
  // Taken after closing, when size and time are final. If it fails, nothing is remembered and the
  // next call writes the file again.
  if (::stat(name.c_str(), &g_written.file) == 0) {
    g_written.name = name;
    g_written.key.swap(key);
    g_written.valid = true;
  }
}

}  // namespace fem

using namespace fem;

// Replaces each line by kPointsPerLine equal pieces with a point load at the middle of each. The
// points of line i start at i * kPointsPerLine, and lines.px, py, pp and pm must hold them all.
void Discretise_Line_Loads(const int32_t& debug, const int32_t& /*unit*/) {
  double t1 = 0, t2 = 0, sp = 0, sm = 0;
  int32_t p = 0;
  for (int i = 0; i < input.line_count; ++i) {
    const int a = lines.start[i], b = lines.end[i];
    const double xa = lines.node_x[a], ya = lines.node_y[a];
    const double xb = lines.node_x[b], yb = lines.node_y[b];
    const double len = std::hypot(xb - xa, yb - ya);
    const double qa = lines.value[i][0], qb = lines.value[i][1];
    const double ma = lines.value[i][2], mb = lines.value[i][3];
    const double lt1 = (qa + qb) * len / 2, lt2 = (ma + mb) * len / 2;
    t1 += lt1;
    t2 += lt2;
    for (int k = 0; k < kPointsPerLine; ++k, ++p) {
      const double s = (k + 0.5) / kPointsPerLine;
      lines.px[p] = xa + s * (xb - xa);
      lines.py[p] = ya + s * (yb - ya);
      // Piece length times the linearly varying load at its middle. This keeps the total of the
      // line up to rounding: length 10 with 2 and 4 at its ends gives 30, as does lt1.
      lines.pp[p] = (len / kPointsPerLine) * (qa + s * (qb - qa));
      lines.pm[p] = (len / kPointsPerLine) * (ma + s * (mb - ma));
      sp += lines.pp[p];
      sm += lines.pm[p];
    }
    if (debug) Trace("Summe Linienlast: %d %g %g\n", i + 1, lt1, lt2);
  }
  lines.point_count = kPointsPerLine * input.line_count;
  if (debug) Trace("Gesamtsumme Linienlasten: %g %g %g %g\n", t1, sp, t2, sm);
}

// Raises the factor of an element by the length of line inside it, relative to its diagonal. Each
// line is clipped to the element in x, then in y. Over x 0..2 and y 0..1, the line (-1, -1) to (3,
// 3) is cut to (0, 0) to (2, 2), then to (1, 1); with lambda = 0.5 the factor is 1 + 1.414 * 0.5 /
// 2.236 = 1.316.
void Element_Line_Factors(const int32_t& conn, const int32_t& elements, const int32_t& xy,
                          const int32_t& factors, const double& dx, const double& dy,
                          const double& lambda) {
  // A line end on an element's edge lies on it (within the plate's rounding).
  const Plate_Places places(input.size_x, input.size_y);
  for (int32_t e = 0; e < elements; ++e) {
    if (!(lambda > 0.0)) {
      A(factors + e) = 1.0;
      continue;
    }
    const int32_t n1 = IA(conn + 4 * e), n3 = IA(conn + 4 * e + 2);
    const double x1 = A(xy + 2 * n1), y1 = A(xy + 2 * n1 + 1);
    const double x3 = A(xy + 2 * n3), y3 = A(xy + 2 * n3 + 1);
    double le = 0.0;
    for (int i = 0; i < input.line_count; ++i) {
      double xp = lines.node_x[lines.start[i]], yp = lines.node_y[lines.start[i]];
      double xq = lines.node_x[lines.end[i]], yq = lines.node_y[lines.end[i]];
      if (xq < xp) {
        std::swap(xp, xq);
        std::swap(yp, yq);
      }
      if (places.Before(x3, xp) || places.Before(xq, x1)) continue;
      // Lines parallel to y are left out, as their slope would divide by zero; the test above has
      // already placed them within the element's x range.
      if (xp < xq) {
        const double s = (yq - yp) / (xq - xp);
        if (xp < x1) {
          // The ordinate is moved first because it needs the end's old xp; the cuts below follow
          // the same order.
          yp += (x1 - xp) * s;
          xp = x1;
        }
        if (xq > x3) {
          yq += (x3 - xq) * s;
          xq = x3;
        }
      }
      // The ends were sorted by x; the cut in y needs them sorted by y.
      if (yq < yp) {
        std::swap(xp, xq);
        std::swap(yp, yq);
      }
      if (places.Before(y3, yp) || places.Before(yq, y1)) continue;
      double ddx = xq - xp, ddy = yq - yp;
      if (yp < yq) {
        if (yp < y1) {
          xp += (y1 - yp) * ddx / ddy;
          yp = y1;
        }
        if (yq > y3) {
          xq += (y3 - yq) * ddx / ddy;
          yq = y3;
        }
        ddx = xq - xp;
        ddy = yq - yp;
      }
      double l;
      if (ddx == 0.0) {
        l = std::fabs(ddy);
        // A line along an element edge is shared with the neighbour, so each side takes half of
        // its length.
        if (places.Same(xp, x1) || places.Same(xp, x3)) l *= 0.5;
      } else if (ddy == 0.0) {
        l = std::fabs(ddx);
        if (places.Same(yp, y1) || places.Same(yp, y3)) l *= 0.5;
      } else {
        l = std::sqrt(ddx * ddx + ddy * ddy);
      }
      le += l;
    }
    A(factors + e) = 1.0 + le * lambda / std::sqrt(dx * dx + dy * dy);
  }
}

// Adds each point to the four corners of the first element that contains it. The values are added
// to what the load array holds, so it must be cleared beforehand. A point outside all elements
// adds nothing.
void Distribute_Load_Points(const int32_t& conn, const int32_t& elements,
                            const int32_t& per_node, const int32_t& xy, const int32_t& count,
                            const double* x, const double* y, const double* p, const double* m,
                            const int32_t& load) {
  // A point on an edge or a node line lies on it whichever way the grid's
  // lines round (bounds included).
  const Plate_Places places(input.size_x, input.size_y);
  for (int32_t k = 0; k < count; ++k) {
    for (int32_t e = 0; e < elements; ++e) {
      const int32_t* nodes = IAP(conn + 4 * e);
      const double x1 = A(xy + 2 * nodes[0]), y1 = A(xy + 2 * nodes[0] + 1);
      const double x3 = A(xy + 2 * nodes[2]), y3 = A(xy + 2 * nodes[2] + 1);
      if (!(places.Within(x[k], x1, x3) && places.Within(y[k], y1, y3))) continue;
      const double xi = places.Fraction(x[k], x1, x3), eta = places.Fraction(y[k], y1, y3);
      const double w[4] = {(1 - xi) * (1 - eta), xi * (1 - eta), xi * eta, (1 - xi) * eta};
      for (int c = 0; c < 4; ++c) {
        // The weights sum to 1, so the totals of p and m are kept. p goes to the first value of a
        // node and m to the third, so per_node must be at least 3.
        A(load + int64_t(per_node) * nodes[c]) += p[k] * w[c];
        A(load + int64_t(per_node) * nodes[c] + 2) += m[k] * w[c];
      }
      // Without this a point on a shared edge would be counted once for each element touching it.
      break;
    }
  }
}

// Rises linearly with d up to 1 at the mean of a and b: a = 1, b = 3 and d = 0.5 give 0.5 / 2 =
// 0.25. With a mean of zero, d = 0 already takes the first branch and nothing is divided by zero.
double Near_Anchor_Factor(const double& a, const double& b, const double& d) {
  const double h = (a + b) * 0.5;
  return d >= h ? 1.0 : d / h;
}

// Falls exponentially from 1 at d = r to 0 at d = outer, without a jump at either end. For r = 1,
// outer = 2 and d = 1.5 it gives (0.368 - 0.135) / (1 - 0.135) = 0.269.
double Decay_Weight(const double& r, const double& outer, const double& d) {
  if (r >= d) return 1.0;
  if (outer < d) return 0.0;
  // Past both tests r < d <= outer holds, so e is below 1 and the divisor stays positive.
  const double e = std::exp(-2.0 * (outer - r));
  return (std::exp(-2.0 * (d - r)) - e) / (1.0 - e);
}

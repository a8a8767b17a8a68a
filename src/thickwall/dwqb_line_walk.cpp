// The line method of the main calculation: every line a thin wall of its
// mean thickness along its chord.  Connectivity, the breadth-first tree with
// the closed cells, area and centroid, the first moments walked in from the
// free ends (and from the cut closing lines), the shear flows of unit shear
// forces with the cell corrections, torsion, shear factors, shear centre,
// warping and the warping shear flows.

#include <cmath>
#include <new>
#include <vector>

#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_internal.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// A neighbour in the tree and the line that joins it.
struct Link {
  int record;
  DWQB_Line* line;
};

struct Tree_Record {
  DWQB_Node* node;
  std::vector<Link> earlier;  // [0]: the tree parent
  std::vector<Link> later;
  int work;
};

struct Cell_Edge {
  DWQB_Node* from;
  DWQB_Node* to;
  DWQB_Line* line;
};

// Work state, kept from run to run.
struct Line_Walk {
  std::vector<Tree_Record> tree;
  std::vector<std::vector<Cell_Edge>> cells;
};
Line_Walk g_walk;

bool Joins(const DWQB_Line* l, const DWQB_Node* n) { return l->node_a == n || l->node_e == n; }

// Simpson's rule over the eleven points of a line, with f(k).
template <class F>
double Simp(const DWQB_Line* l, F f) {
  double s = f(0) + f(10);
  for (int k = 1; k < 10; ++k) s += (k % 2 ? 4.0 : 2.0) * f(k);
  return l->length / 30.0 * s;
}

// Sense of a cell edge on its line: +1 when it runs from node a to node e.
double Sense(const Cell_Edge& e) { return e.line && e.from == e.line->node_a ? 1.0 : -1.0; }

bool Connected() {
  DWQB_Model_State& m = DWQB_State();
  for (DWQB_Node* n = m.first_node; n; n = n->next) n->work_count = 0;
  for (DWQB_Line* l = m.first_line; l; l = l->next) l->work_mark = 0;
  m.first_node->work_count = 1;
  for (bool any = true; any;) {
    any = false;
    for (DWQB_Node* n = m.first_node; n; n = n->next) {
      if (n->work_count != 1) continue;
      any = true;
      for (DWQB_Line* l = m.first_line; l; l = l->next) {
        if (l->work_mark != 0) continue;
        if (l->node_a == n && l->node_e->work_count == 0) {
          l->node_e->work_count = 1;
          l->work_mark = 1;
        } else if (l->node_e == n && l->node_a->work_count == 0) {
          l->node_a->work_count = 1;
          l->work_mark = 1;
        }
      }
      n->work_count = 2;
    }
  }
  for (DWQB_Node* n = m.first_node; n; n = n->next)
    if (n->work_count == 0) return false;
  return true;
}

bool Is_Ancestor_Or_Self(const std::vector<Tree_Record>& tree, int x, int of) {
  for (int r = of;; r = tree[r].earlier[0].record) {
    if (r == x) return true;
    if (tree[r].earlier.empty()) return false;
  }
}

// Breadth-first tree over the nodes; every line that joins two nodes already
// in the tree closes a cell: the tree path from the common ancestor down to
// R's previous neighbour P, the line P–R, the closing line R–C and the tree
// path from C back up, all in one sense of the cycle.
void Build_Tree() {
  DWQB_Model_State& m = DWQB_State();
  std::vector<Tree_Record>& tree = g_walk.tree;
  g_walk.cells.clear();
  int n = 0;
  for (DWQB_Node* k = m.first_node; k; k = k->next) k->work_count = 0, ++n;
  for (DWQB_Line* l = m.first_line; l; l = l->next) l->work_mark = 0;
  tree.assign(static_cast<std::size_t>(n), Tree_Record{});
  int used = 1;
  tree[0] = {m.first_node, {}, {}, 0};
  for (int ci = 0; ci < used && ci < n; ++ci) {
    DWQB_Node* cn = tree[ci].node;
    for (DWQB_Line* l = m.first_line; l; l = l->next) {
      if (l->work_mark != 0 || !Joins(l, cn)) continue;
      l->work_mark = 1;
      DWQB_Node* o = l->node_a == cn ? l->node_e : l->node_a;
      int ri = -1;
      for (int r = 0; r < used; ++r)
        if (tree[r].node == o) ri = r;
      if (ri < 0) {
        if (used >= n) continue;
        tree[used] = {o, {{ci, l}}, {}, 0};
        tree[ci].later.push_back({used, l});
        ++used;
        continue;
      }
      const Link p = tree[ri].earlier.empty() ? Link{ci, l} : tree[ri].earlier.back();
      tree[ri].earlier.push_back({ci, l});
      tree[ci].later.push_back({ri, l});
      std::vector<Cell_Edge> up_p, up_c;
      int x = p.record;
      while (!Is_Ancestor_Or_Self(tree, x, ci) && !tree[x].earlier.empty()) {
        const Link par = tree[x].earlier[0];
        up_p.push_back({tree[par.record].node, tree[x].node, par.line});
        x = par.record;
      }
      for (int c = ci; c != x && !tree[c].earlier.empty();) {
        const Link par = tree[c].earlier[0];
        up_c.push_back({tree[c].node, tree[par.record].node, par.line});
        c = par.record;
      }
      std::vector<Cell_Edge> cell(up_p.rbegin(), up_p.rend());
      cell.push_back({tree[p.record].node, o, p.line});
      cell.push_back({o, cn, l});
      cell.insert(cell.end(), up_c.begin(), up_c.end());
      g_walk.cells.push_back(std::move(cell));
    }
  }
}

// One walk over the lines from the free ends (and from the nodes where a
// closing line was cut), carrying a running value; step(line, start node,
// start value, f) gives the value at the fraction f, store(line, k, value)
// keeps it at point k in the line's direction, and the far node collects.
template <class Start, class Step, class Store, class Collect>
void Walk(Start start_value, Step step, Store store, Collect collect) {
  DWQB_Model_State& m = DWQB_State();
  for (;;) {
    DWQB_Node* N = nullptr;
    DWQB_Line* from = m.first_line;
    for (DWQB_Node* k = m.first_node; k && !N; k = k->next)
      if (k->work_count == 1) N = k;
    if (!N) {
      for (Tree_Record& r : g_walk.tree) {
        if (r.work <= 1) continue;
        const Link& e = r.earlier[static_cast<std::size_t>(r.work - 1)];
        if (!e.line) continue;
        --r.work;
        N = r.node;
        from = e.line;
        break;
      }
    }
    if (!N) return;
    DWQB_Line* l = from;
    while (l && (l->work_mark != 0 || !Joins(l, N))) l = l->next;
    if (!l) {
      if (N->work_count == 1) N->work_count = 0;  // nothing left to walk from it
      continue;
    }
    const int d = l->node_a == N ? 1 : -1;
    l->work_mark = d;
    DWQB_Node* F = d == 1 ? l->node_e : l->node_a;
    const auto s0 = start_value(N);
    N->work_count -= 1;
    F->work_count -= 1;
    for (int k = 0; k <= 10; ++k) {
      const auto v = step(l, N, F, s0, k == 10 ? 1.0 : 0.1 * k);
      store(l, d == 1 ? k : 10 - k, d == 1 ? v : -v);
      if (k == 10) collect(F, v);
    }
  }
}

struct Pair {
  double a, b;
  Pair operator-() const { return {-a, -b}; }
};

void Reset_Walk(bool first) {
  DWQB_Model_State& m = DWQB_State();
  for (DWQB_Node* n = m.first_node; n; n = n->next) {
    n->work_count = n->n_lines;
    if (first) n->acc_s1 = n->omega = 0.0;
    n->acc_somega = 0.0;
  }
  for (DWQB_Line* l = m.first_line; l; l = l->next) l->work_mark = 0;
  for (Tree_Record& r : g_walk.tree) r.work = static_cast<int>(r.earlier.size());
}

// Flexibility matrix of the cells (row-major n × n).
std::vector<double> Cell_Matrix() {
  const auto& cells = g_walk.cells;
  const std::size_t n = cells.size();
  std::vector<double> M(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    for (const Cell_Edge& e : cells[i])
      if (e.line) M[i * n + i] += e.line->length / e.line->t;
    for (std::size_t j = i + 1; j < n; ++j) {
      double c = 0.0;
      for (const Cell_Edge& e : cells[i]) {
        if (!e.line) continue;
        for (const Cell_Edge& f : cells[j]) {
          if (f.line != e.line) continue;
          c += (e.from == f.from ? 1.0 : -1.0) * e.line->length / e.line->t;
          break;
        }
      }
      M[i * n + j] = M[j * n + i] = c;
    }
  }
  return M;
}

void Publish_Cells() {
  DWQB_Line_Method_State& lm = DWQB_Line_Method();
  lm.cells.clear();
  for (const auto& cell : g_walk.cells) {
    std::vector<DWQB_Line_Method_State::Edge> edges;
    for (const Cell_Edge& e : cell) edges.push_back({e.line, e.from});
    lm.cells.push_back(std::move(edges));
  }
}

int Line_Method() {
  DWQB_Model_State& m = DWQB_State();
  DWQB_Line_Method_State& lm = DWQB_Line_Method();
  Profile_Record& p = Current_Profile();
  const DWQB_Calc_State& calc = DWQB_Calc();
  const std::uint32_t flags = calc.flags;

  if (!Connected()) {
    m.error = DWQB_ERR_NOT_CONNECTED;
    return DWQB_ERR_NOT_CONNECTED;
  }
  lm = DWQB_Line_Method_State{};
  lm.flags = flags;
  Build_Tree();
  const std::size_t n_cells = g_walk.cells.size();
  p.n_cells = static_cast<std::int32_t>(n_cells);

  // Area, centroid, extents.
  double A = 0.0, Sy = 0.0, Sz = 0.0, t_max = 0.0;
  double y_min = m.first_line->node_a->y, y_max = y_min, z_min = m.first_line->node_a->z, z_max = z_min;
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    const DWQB_Node *a = l->node_a, *e = l->node_e;
    const double dy = e->y - a->y, dz = e->z - a->z;
    l->length = std::hypot(dy, dz);
    l->area = l->t * l->length;
    A += l->area;
    Sy += (a->y + e->y) / 2 * l->area;
    Sz += (a->z + e->z) / 2 * l->area;
    if (l->t > t_max) t_max = l->t;
    const double hy = std::fabs(dz * l->t / 2 / l->length), hz = std::fabs(dy * l->t / 2 / l->length);
    for (const DWQB_Node* k : {a, e}) {
      y_min = std::fmin(y_min, k->y - hy), y_max = std::fmax(y_max, k->y + hy);
      z_min = std::fmin(z_min, k->z - hz), z_max = std::fmax(z_max, k->z + hz);
    }
  }
  const double ys = A != 0.0 ? Sy / A : 0.0, zs = A != 0.0 ? Sz / A : 0.0;
  if (!(flags & kProfileGivenValues)) {
    p.A = A;
    p.Ay_s = Sy, p.Az_s = Sz;
    p.y_s = ys, p.z_s = zs;
    if (std::fabs(p.y_s) < 1e-10) p.y_s = p.Ay_s = 0.0;
    if (std::fabs(p.z_s) < 1e-10) p.z_s = p.Az_s = 0.0;
  } else {
    p.Ay_s = p.y_s * p.A;
    p.Az_s = p.z_s * p.A;
  }
  p.y_min = y_min, p.y_max = y_max, p.z_min = z_min, p.z_max = z_max, p.t_max = t_max;
  lm.A = A, lm.y_s = ys, lm.z_s = zs;

  Calc_Line_Section_Values();

  // First moments walked in from the free ends.
  Reset_Walk(true);
  for (DWQB_Node* k = m.first_node; k; k = k->next) k->eta = k->y - ys, k->zeta = k->z - zs;
  Walk([](DWQB_Node* N) { return N->work_count == 1 ? Pair{N->acc_s1, N->omega} : Pair{0.0, 0.0}; },
       [](DWQB_Line* l, DWQB_Node* N, DWQB_Node* F, Pair s0, double f) {
         const double dz2 = (F->zeta - N->zeta) / 2, dy2 = (F->eta - N->eta) / 2;
         return Pair{s0.a + l->area * f * (N->zeta + dz2 * f), s0.b + l->area * f * (N->eta + dy2 * f)};
       },
       [](DWQB_Line* l, int k, Pair v) { l->s1[k] = v.a, l->s2[k] = v.b; },
       [](DWQB_Node* F, Pair v) { F->acc_s1 += v.a, F->omega += v.b; });

  // Shear flows of unit forces along z (q1) and y (q2).
  double Iy = lm.I_zz_c, Iz = lm.I_yy_c, Iyz = lm.I_yz_c, D = 0.0;
  Regularised_Inverse_Det(&Iy, &Iz, &Iyz, &D);
  double I_T = 0.0;
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    for (int j = 0; j <= 10; ++j) {
      l->q1[j] = D * (Iz * l->s1[j] - Iyz * l->s2[j]);
      l->q2[j] = D * (Iy * l->s2[j] - Iyz * l->s1[j]);
    }
    I_T += l->t * l->t * l->t * l->length / 3.0;
  }

  // Cell corrections and the Bredt flows of a unit twist.
  lm.cell_flow.assign(n_cells, 0.0);
  if (n_cells > 0) {
    std::vector<double> M = Cell_Matrix();
    std::vector<double> b1(n_cells, 0.0), b2(n_cells, 0.0), bT(n_cells, 0.0);
    for (std::size_t i = 0; i < n_cells; ++i)
      for (const Cell_Edge& e : g_walk.cells[i]) {
        const DWQB_Line* l = e.line;
        if (!l) continue;
        const double s = Sense(e);
        b1[i] += s * Simp(l, [l](int k) { return l->q1[k]; }) / l->t;
        b2[i] += s * Simp(l, [l](int k) { return l->q2[k]; }) / l->t;
        bT[i] += s * (l->node_a->y * l->node_e->z - l->node_e->y * l->node_a->z);
      }
    const std::vector<double> area2 = bT;
    Gauss_Solve_Multi(M.data(), b1.data(), b2.data(), bT.data(), static_cast<int>(n_cells), 3);
    for (std::size_t i = 0; i < n_cells; ++i) {
      lm.cell_flow[i] = bT[i];
      I_T += area2[i] * bT[i];
      for (const Cell_Edge& e : g_walk.cells[i]) {
        if (!e.line) continue;
        const double s = Sense(e);
        for (int j = 0; j <= 10; ++j) e.line->q1[j] -= s * b1[i], e.line->q2[j] -= s * b2[i];
      }
    }
  }
  Publish_Cells();
  if (!((flags & kProfileGivenIT) && calc.given.I_T > 0.0)) p.I_T = I_T;

  // Shear factors, shear centre, extreme flows.
  if (A != 0.0) {
    double ky = 0.0, kz = 0.0;
    for (DWQB_Line* l = m.first_line; l; l = l->next) {
      ky += Simp(l, [l](int k) { return l->q2[k] * l->q2[k]; }) / l->t;
      kz += Simp(l, [l](int k) { return l->q1[k] * l->q1[k]; }) / l->t;
    }
    p.kappa_y = A * ky, p.kappa_z = A * kz;
  }
  double ym = ys, zm = zs;
  double q_lo = 0, q_hi = 0, tau_lo = 0, tau_hi = 0;
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    const DWQB_Node *a = l->node_a, *e = l->node_e;
    const double r = ((zs - a->z) * (e->y - a->y) - (ys - a->y) * (e->z - a->z)) / l->length;
    ym -= r * Simp(l, [l](int k) { return l->q1[k]; });
    zm += r * Simp(l, [l](int k) { return l->q2[k]; });
    for (int j = 0; j <= 10; ++j)
      for (double q : {l->q1[j], l->q2[j]}) {
        q_lo = std::fmin(q_lo, q), q_hi = std::fmax(q_hi, q);
        tau_lo = std::fmin(tau_lo, q / l->t), tau_hi = std::fmax(tau_hi, q / l->t);
      }
  }
  p.y_m = std::fabs(ym) < 1e-10 ? 0.0 : ym;
  p.z_m = std::fabs(zm) < 1e-10 ? 0.0 : zm;
  p.q_min = q_lo, p.q_max = q_hi, p.tau_q_min = tau_lo, p.tau_q_max = tau_hi;

  Calc_Unit_Warping();

  // Sectorial first moments and the warping shear flows.
  Reset_Walk(false);
  Walk([](DWQB_Node* N) { return N->work_count == 1 ? N->acc_somega : 0.0; },
       [](DWQB_Line* l, DWQB_Node* N, DWQB_Node*, double s0, double f) {
         const bool fwd = l->node_a == N;
         const double wN = fwd ? l->omega_a : l->omega_e, wF = fwd ? l->omega_e : l->omega_a;
         return s0 + l->area * f * (wN + (wF - wN) * f / 2);
       },
       [](DWQB_Line* l, int k, double v) { l->s_omega[k] = v; },
       [](DWQB_Node* F, double v) { F->acc_somega += v; });
  const double Iw = lm.I_w;
  for (DWQB_Line* l = m.first_line; l; l = l->next)
    for (int j = 0; j <= 10; ++j) l->q_omega[j] = Iw != 0.0 ? l->s_omega[j] / Iw : 0.0;
  if (n_cells > 0) {
    std::vector<double> M = Cell_Matrix();
    std::vector<double> b(n_cells, 0.0);
    for (std::size_t i = 0; i < n_cells; ++i)
      for (const Cell_Edge& e : g_walk.cells[i])
        if (const DWQB_Line* l = e.line) b[i] += Sense(e) * Simp(l, [l](int k) { return l->q_omega[k]; }) / l->t;
    Gauss_Solve(M.data(), b.data(), static_cast<int>(n_cells));
    for (std::size_t i = 0; i < n_cells; ++i)
      for (const Cell_Edge& e : g_walk.cells[i])
        if (e.line)
          for (int j = 0; j <= 10; ++j) e.line->q_omega[j] -= Sense(e) * b[i];
  }

  // The cells stay readable through Next_Cell_Edge; the tree is done.
  for (Tree_Record& r : g_walk.tree) r.earlier.clear(), r.later.clear();
  if (!((flags & kProfileGivenWpl) && calc.given.W_pl_1 != 0.0 && calc.given.W_pl_2 != 0.0))
    Calc_Plastic_Axes(A, ys, zs);
  return 0;
}

}  // namespace

int Calc_Line_Method() {
  try {
    return Line_Method();
  } catch (const std::bad_alloc&) {
    DWQB_State().error = DWQB_ERR_NO_MEMORY;
    return DWQB_ERR_NO_MEMORY;
  }
}

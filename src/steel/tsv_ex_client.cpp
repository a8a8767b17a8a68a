#include "steel/tsv_ex_client.hpp"

#include <Clp_C_Interface.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "common/memory.hpp"
#include "steel/tsv_ex.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/profile_record.hpp"

namespace {

constexpr double kInvSqrt3 = 0.5773502691896258;
constexpr double kPi = 3.14159265358979323846;
constexpr int kConeLevels = 10;        // rotations of the cone approximation
constexpr double kMaxFactor = 1e6;     // the load factor of no load
constexpr double kNoCapacity = 1e6;    // U_pl when nothing can be carried
constexpr double kNegligible = 1e-10;  // of what the plates could take
constexpr double kInfinity = std::numeric_limits<double>::max();

struct Handle {
  double key;
};

void* Acquire(const double* key, void*) {
  if (!key || !(*key > 0.0)) return nullptr;
  auto* h = static_cast<Handle*>(MEM_CALLOC(1, sizeof(Handle)));
  if (h) h->key = *key;
  return h;
}

void Release(void* handle, void*) {
  if (handle) MEM_FREE(handle);
}

// One line, or one piece of an arc, as a plate.
struct Plate {
  std::int32_t id = 0, kind = 0, piece = -1;
  bool carries = false;  // takes a share of the forces
  double y = 0, z = 0;   // centre
  double y_v = 0, z_v = 0;  // a point of the centreline, on the shear force's line of action
  double c = 1, s = 0;   // direction
  double b = 0, t = 0, A = 0;
  double w = 0, dw = 0;  // unit warping at the centre and along the plate
  double Np = 0, Mp = 0, Mt = 0, Vp = 0, Tp = 0;  // M_pl in the plane and across the thickness
  struct Part {
    double n, m, v, w;  // normalised partial forces
  } part[2] = {};
};

double Warping_At(const DWQB_Line* line, double u) {
  double out[5] = {};
  Get_Line_Warping_Values(line, 2, out, u, 0.0, 0.0, 0);
  return out[0];
}

// A straight line: the rectangle of the outline's area and of its second
// moment along the chord.
void Line_Plate(const DWQB_Line* line, Plate& p) {
  const DWQB_Geometry& g = line->geometry;
  p.c = g.cos_a, p.s = g.sin_a;
  p.y_v = g.y_a, p.z_v = g.z_a;
  const double* v = line->result ? line->result->values : nullptr;
  if (!v || !(v[0] > 0.0)) return;
  p.A = v[0];
  p.y = v[1] / p.A, p.z = v[2] / p.A;
  const double Iyy = v[3] - p.A * p.y * p.y, Iyz = v[4] - p.A * p.y * p.z, Izz = v[5] - p.A * p.z * p.z;
  const double Irr = p.c * p.c * Iyy + 2 * p.c * p.s * Iyz + p.s * p.s * Izz;
  if (!(Irr > 0.0)) return;
  p.b = std::sqrt(12.0 * Irr / p.A);
  p.t = p.A / p.b;
  const double wa = Warping_At(line, -1.0), we = Warping_At(line, 1.0);
  p.dw = g.length > 0.0 ? (we - wa) / g.length : 0.0;
  p.w = wa + p.dw * ((p.y - g.y_a) * p.c + (p.z - g.z_a) * p.s);
  p.carries = p.kind != 1;
}

// Piece k of n of an arc: its own area, centroid, direction and length.
void Piece_Plate(const DWQB_Line* line, const DWQB_Line_Section& piece, int k, int n, Plate& p) {
  p.c = std::cos(piece.angle), p.s = std::sin(piece.angle);
  if (!(piece.area > 0.0) || !(piece.length > 0.0)) return;
  p.A = piece.area;
  p.y = piece.y_s, p.z = piece.z_s;
  p.b = piece.length;
  p.t = p.A / p.b;
  const double u0 = -1.0 + 2.0 * k / n, u1 = u0 + 2.0 / n;
  Get_Centreline_Point(&line->geometry, &p.y_v, &p.z_v, 0.5 * (u0 + u1));
  p.dw = (Warping_At(line, u1) - Warping_At(line, u0)) / p.b;
  p.w = piece.warp;
  p.carries = p.kind != 1;
}

std::vector<Plate> Section_Plates() {
  std::vector<Plate> plates;
  DWQB_Line_Section_Array* a = nullptr;
  if (!Build_DWQB_Line_Sections(&a, 0) || !a) {
    Free_DWQB_Line_Sections(a);
    return plates;
  }
  Sort_DWQB_Line_Sections(a);
  for (std::int32_t i = 0; i < a->count; ++i) {
    const DWQB_Line_Section& r = a->items[i];
    const DWQB_Line* line = Find_DWQB_Line(r.line_id);
    if (!line) continue;
    const DWQB_Line_Section_Array* pieces = r.pieces;
    if (pieces && pieces->count >= 2) {
      for (std::int32_t k = 0; k < pieces->count; ++k) {
        Plate p;
        p.id = r.line_id, p.kind = r.kind, p.piece = k;
        Piece_Plate(line, pieces->items[k], k, pieces->count, p);
        plates.push_back(p);
      }
    } else {
      Plate p;
      p.id = r.line_id, p.kind = r.kind;
      Line_Plate(line, p);
      plates.push_back(p);
    }
  }
  Free_DWQB_Line_Sections(a);
  return plates;
}

double Det3(const double m[3][3]) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The bimoment is taken with the warping free of resultants over the
// plates: ∫ω dA = ∫ω y dA = ∫ω z dA = 0.
void Normalise_Warping(std::vector<Plate>& plates) {
  double G[3][3] = {}, r[3] = {};
  for (const Plate& p : plates) {
    if (!p.carries) continue;
    const double k = p.A * p.b * p.b / 12.0;
    const double f[3] = {1.0, p.y, p.z}, d[3] = {0.0, p.c, p.s};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) G[i][j] += p.A * f[i] * f[j] + k * d[i] * d[j];
      r[i] += p.A * p.w * f[i] + k * p.dw * d[i];
    }
  }
  const double det = Det3(G);
  if (!(std::fabs(det) > 0.0)) return;
  double x[3];
  for (int k = 0; k < 3; ++k) {
    double Gk[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) Gk[i][j] = j == k ? r[i] : G[i][j];
    x[k] = Det3(Gk) / det;
  }
  for (Plate& p : plates) {
    p.w -= x[0] + x[1] * p.y + x[2] * p.z;
    p.dw -= x[1] * p.c + x[2] * p.s;
  }
}

// The gauge of a plate's admissible set and its two parts.
struct Gauge {
  double normal, shear, value;
};
Gauge Plate_Gauge(double n, double m, double v, double w) {
  Gauge g;
  g.normal = 0.5 * (std::fabs(m) + std::sqrt(m * m + 4 * n * n));
  g.shear = 0.5 * std::fabs(w) + std::sqrt(v * v + 0.25 * w * w);
  g.value = std::hypot(g.normal, g.shear);
  return g;
}

// A linear programme gathered row by row.
class Linear_Programme {
 public:
  int Column(double lo, double hi, double cost = 0.0) {
    col_lo_.push_back(lo), col_hi_.push_back(hi), cost_.push_back(cost);
    return static_cast<int>(col_lo_.size()) - 1;
  }
  struct Term {
    int col;
    double value;
  };
  void Row(std::initializer_list<Term> terms, double lo, double hi) { Row(std::vector<Term>(terms), lo, hi); }
  void Row(const std::vector<Term>& terms, double lo, double hi) {
    const int row = static_cast<int>(row_lo_.size());
    for (const Term& t : terms)
      if (t.value != 0.0) entries_.push_back({row, t.col, t.value});
    row_lo_.push_back(lo), row_hi_.push_back(hi);
  }
  // ‖(x1, x2)‖ ≤ x3 by rotations that halve the angle of (ξ, η) ten times
  // (the wider set is at most 1/cos(π/2048) − 1 = 1.2e-6 larger).
  void Cone(const std::vector<Term>& x1, const std::vector<Term>& x2, int x3) {
    int xi = Column(0, kInfinity), eta = Column(0, kInfinity);
    std::vector<Term> r = x1;
    r.push_back({xi, 1.0});
    Row(r, 0, kInfinity);  // ξ0 ≥ x1
    r = Negated(x1);
    r.push_back({xi, 1.0});
    Row(r, 0, kInfinity);  // ξ0 ≥ −x1
    r = x2;
    r.push_back({eta, 1.0});
    Row(r, 0, kInfinity);
    r = Negated(x2);
    r.push_back({eta, 1.0});
    Row(r, 0, kInfinity);
    for (int j = 1; j <= kConeLevels; ++j) {
      const double a = kPi / std::ldexp(1.0, j + 1), c = std::cos(a), s = std::sin(a);
      const int xi2 = Column(0, kInfinity), eta2 = Column(0, kInfinity);
      Row({{xi2, 1.0}, {xi, -c}, {eta, -s}}, 0, 0);
      Row({{eta2, 1.0}, {xi, s}, {eta, -c}}, 0, kInfinity);
      Row({{eta2, 1.0}, {xi, -s}, {eta, c}}, 0, kInfinity);
      xi = xi2, eta = eta2;
    }
    Row({{xi, 1.0}, {x3, -1.0}}, -kInfinity, 0);
    Row({{eta, 1.0}, {xi, -std::tan(kPi / std::ldexp(1.0, kConeLevels + 1))}}, -kInfinity, 0);
  }
  // Maximises the cost; 1 and the columns' values when optimal.
  bool Solve(std::vector<double>& x) const {
    const int nc = static_cast<int>(col_lo_.size()), nr = static_cast<int>(row_lo_.size());
    std::vector<CoinBigIndex> start(nc + 1, 0);
    for (const Entry& e : entries_) ++start[e.col + 1];
    for (int j = 0; j < nc; ++j) start[j + 1] += start[j];
    std::vector<int> index(entries_.size());
    std::vector<double> value(entries_.size());
    std::vector<CoinBigIndex> next(start.begin(), start.end() - 1);
    for (const Entry& e : entries_) {
      const CoinBigIndex k = next[e.col]++;
      index[k] = e.row, value[k] = e.value;
    }
    Clp_Simplex* model = Clp_newModel();
    if (!model) return false;
    Clp_setLogLevel(model, 0);
    Clp_loadProblem(model, nc, nr, start.data(), index.data(), value.data(), col_lo_.data(), col_hi_.data(),
                    cost_.data(), row_lo_.data(), row_hi_.data());
    Clp_setOptimizationDirection(model, -1.0);
    Clp_dual(model, 0);
    bool ok = Clp_status(model) == 0;
    if (ok) {
      const double* solution = Clp_getColSolution(model);
      x.assign(solution, solution + nc);
    }
    Clp_deleteModel(model);
    return ok;
  }

 private:
  struct Entry {
    int row, col;
    double value;
  };
  static std::vector<Term> Negated(std::vector<Term> t) {
    for (Term& e : t) e.value = -e.value;
    return t;
  }
  std::vector<double> col_lo_, col_hi_, cost_, row_lo_, row_hi_;
  std::vector<Entry> entries_;
};

// The section forces in the model's directions.
struct Section_Forces {
  double N, V_y, V_z, T_p, M_y, M_z, T_s, B;  // moments about the centroid
  double M_yo, M_zo;                   // about the model's origin
};

Section_Forces Model_Forces(const TSV_EX_Options& o, const double* f) {
  Section_Forces s{};
  s.N = f[0], s.V_y = f[1], s.V_z = f[2], s.T_p = f[3], s.M_y = f[4], s.M_z = f[5], s.T_s = f[6];
  s.B = f[7];
  if (o.alpha != 0.0) {
    const double c = std::cos(o.alpha), sn = std::sin(o.alpha);
    s.V_y = f[1] * c - f[2] * sn, s.V_z = f[2] * c + f[1] * sn;
    s.M_y = f[4] * c - f[5] * sn, s.M_z = f[4] * sn + f[5] * c;
  }
  s.M_yo = s.M_y + o.z_S * s.N;
  s.M_zo = s.M_z - o.y_S * s.N;
  return s;
}

enum { ROW_N, ROW_MY, ROW_MZ, ROW_B, ROW_VY, ROW_VZ, ROW_TP, ROW_TS, ROWS };

// A plate's partial forces are the sum of two parts, one with the in-plane
// moment M_s and one with the moment across the thickness M_t, each with
// its own gauge; the sum of the two gauges is at most 1.  Columns of a
// part: n, m (m_s or m_t), v, w.
inline constexpr int kPartColumns = 4;

// The coefficients of part k's four partial forces in the equilibrium
// rows.  The St. Venant torques of the plates carry T_p and the moments of
// the shear forces about the shear centre T_s; in a section with cells the
// circulating shear flows are St. Venant torsion too, and both torques
// form one row.
void Equilibrium_Terms(const Plate& p, const TSV_EX_Options& o, int part, bool cells, double a[ROWS][kPartColumns]) {
  std::memset(a, 0, sizeof(double) * ROWS * kPartColumns);
  a[ROW_N][0] = p.Np;
  a[ROW_MY][0] = p.z * p.Np;
  a[ROW_MZ][0] = -p.y * p.Np;
  if (part == 0) {
    a[ROW_MY][1] = p.s * p.Mp, a[ROW_MZ][1] = -p.c * p.Mp;
    a[ROW_B][0] = p.w * p.Np, a[ROW_B][1] = p.dw * p.Mp;
  } else {
    a[ROW_MY][1] = p.c * p.Mt, a[ROW_MZ][1] = p.s * p.Mt;
    a[ROW_B][0] = p.w * p.Np;
  }
  a[ROW_VY][2] = p.c * p.Vp;
  a[ROW_VZ][2] = p.s * p.Vp;
  a[cells ? ROW_TP : ROW_TS][2] = ((p.y_v - o.y_M) * p.s - (p.z_v - o.z_M) * p.c) * p.Vp;
  a[ROW_TP][3] = p.Tp;
}

// The largest load factor; the plates receive their partial forces of the
// limit state.  False when the programme could not be solved.
bool Limit_Factor(std::vector<Plate>& plates, const TSV_EX_Options& o, const Section_Forces& s, bool warping,
                  bool cells, double& factor) {
  const double load[ROWS] = {s.N, s.M_yo, s.M_zo, s.B, s.V_y, s.V_z, cells ? s.T_p + s.T_s : s.T_p,
                             cells ? 0.0 : s.T_s};
  bool wanted[ROWS];
  for (int r = 0; r < ROWS; ++r) wanted[r] = (r != ROW_B || warping) && (r != ROW_TS || !cells);
  // What the section's plates could take in every row, by their sums and
  // the section's size: coefficients and loads far below it count as 0.
  double A = 0, Ay = 0, Az = 0, J = 0, Np = 0, Vp = 0;
  for (const Plate& p : plates)
    if (p.carries) A += p.A, Ay += p.A * p.y, Az += p.A * p.z, Np += p.Np, Vp += p.Vp;
  if (!(A > 0.0)) return false;
  for (const Plate& p : plates)
    if (p.carries) J += p.A * (std::pow(p.y - Ay / A, 2) + std::pow(p.z - Az / A, 2) + p.b * p.b / 12);
  const double L = std::sqrt(J / A);
  const double ref[ROWS] = {Np, Np * L, Np * L, Np * L * L, Vp, Vp, Vp * L, Vp * L};
  double scale[ROWS] = {};
  for (const Plate& p : plates) {
    if (!p.carries) continue;
    for (int part = 0; part < 2; ++part) {
      double a[ROWS][kPartColumns];
      Equilibrium_Terms(p, o, part, cells, a);
      for (int r = 0; r < ROWS; ++r)
        for (int k = 0; k < kPartColumns; ++k)
          if (std::fabs(a[r][k]) > kNegligible * ref[r]) scale[r] = std::max(scale[r], std::fabs(a[r][k]));
    }
  }
  bool used[ROWS];
  double largest = 0.0;  // of the scaled load
  for (int r = 0; r < ROWS; ++r) {
    used[r] = wanted[r] && scale[r] > 0.0;
    if (!wanted[r] || std::fabs(load[r]) <= kNegligible * ref[r]) continue;
    if (!used[r]) {  // a force no plate can take
      factor = 0.0;
      return true;
    }
    largest = std::max(largest, std::fabs(load[r]) / scale[r]);
  }
  if (!(largest > 1e-14)) {
    factor = kMaxFactor;
    return true;
  }
  // λ = kappa λ', so that the scaled load of λ' is at most 1 in every row.
  const double kappa = 1.0 / largest;
  Linear_Programme lp;
  const int lambda = lp.Column(0.0, kMaxFactor / kappa, 1.0);
  std::vector<Linear_Programme::Term> rows[ROWS];
  for (int r = 0; r < ROWS; ++r)
    if (used[r] && std::fabs(load[r]) > kNegligible * ref[r]) rows[r].push_back({lambda, -load[r] / scale[r] * kappa});
  std::vector<std::array<int, 2>> first(plates.size(), {-1, -1});
  for (std::size_t i = 0; i < plates.size(); ++i) {
    const Plate& p = plates[i];
    if (!p.carries) continue;
    int gauges[2];
    for (int part = 0; part < 2; ++part) {
      const int n = lp.Column(-1, 1), m = lp.Column(-1, 1), v = lp.Column(-1, 1), w = lp.Column(-1, 1);
      const int R = lp.Column(0, 1), u = lp.Column(0, 1), ps = lp.Column(0, 3), q = lp.Column(0, 2);
      gauges[part] = lp.Column(0, 1);
      first[i][part] = n;
      double a[ROWS][kPartColumns];
      Equilibrium_Terms(p, o, part, cells, a);
      const int cols[kPartColumns] = {n, m, v, w};
      for (int r = 0; r < ROWS; ++r)
        if (used[r])
          for (int k = 0; k < kPartColumns; ++k)
            if (std::fabs(a[r][k]) > kNegligible * ref[r]) rows[r].push_back({cols[k], a[r][k] / scale[r]});
      // R ≥ (|m| + ‖(m, 2n)‖)/2, u ≥ |w|/2 + ‖(v, w/2)‖, ‖(R, u)‖ ≤ g
      lp.Row({{R, 2.0}, {ps, -1.0}, {m, -1.0}}, 0, kInfinity);
      lp.Row({{R, 2.0}, {ps, -1.0}, {m, 1.0}}, 0, kInfinity);
      lp.Row({{u, 1.0}, {q, -1.0}, {w, -0.5}}, 0, kInfinity);
      lp.Row({{u, 1.0}, {q, -1.0}, {w, 0.5}}, 0, kInfinity);
      lp.Cone({{m, 1.0}}, {{n, 2.0}}, ps);
      lp.Cone({{v, 1.0}}, {{w, 0.5}}, q);
      lp.Cone({{R, 1.0}}, {{u, 1.0}}, gauges[part]);
    }
    lp.Row({{gauges[0], 1.0}, {gauges[1], 1.0}}, -kInfinity, 1.0);
  }
  for (int r = 0; r < ROWS; ++r)
    if (used[r]) lp.Row(rows[r], 0, 0);
  std::vector<double> x;
  if (!lp.Solve(x)) return false;

  // The approximated cones are slightly wider than the true ones: scaled
  // by its largest exact gauge the solution is admissible.
  double g_max = 0.0;
  for (std::size_t i = 0; i < plates.size(); ++i)
    if (first[i][0] >= 0) {
      const double* p0 = &x[first[i][0]];
      const double* p1 = &x[first[i][1]];
      g_max = std::max(g_max, Plate_Gauge(p0[0], p0[1], p0[2], p0[3]).value +
                                  Plate_Gauge(p1[0], p1[1], p1[2], p1[3]).value);
    }
  const double lp_factor = kappa * x[lambda];
  if (!(lp_factor > 0.0)) {
    factor = 0.0;
    return true;
  }
  double k = g_max > 0.0 ? 1.0 / g_max : kInfinity;
  k = std::min(k, kMaxFactor / lp_factor);
  factor = lp_factor * k;
  for (std::size_t i = 0; i < plates.size(); ++i)
    if (first[i][0] >= 0) {
      Plate& p = plates[i];
      for (int part = 0; part < 2; ++part) {
        const double* xi = &x[first[i][part]];
        p.part[part] = {k * xi[0], k * xi[1], k * xi[2], k * xi[3]};
      }
    }
  return true;
}

// The line record at the given load: the partial forces of the limit state
// divided by the load factor.
void Fill_Line(const Plate& p, double per_load, TSV_EX_Line& l) {
  std::memset(&l, 0, sizeof l);
  l.id = p.id, l.kind = p.kind, l.piece = p.piece;
  l.angle = std::atan2(p.s, p.c);
  l.y_s = p.y, l.z_s = p.z, l.w_s = p.w, l.t = p.t, l.b = p.b;
  const Plate::Part& a = p.part[0];
  const Plate::Part& c = p.part[1];
  const double Ms = per_load * a.m * p.Mp, Mt = per_load * c.m * p.Mt;
  const double v = per_load * (a.v + c.v), w = per_load * (a.w + c.w);
  l.N = per_load * (a.n + c.n) * p.Np;
  l.M_y = p.s * Ms + p.c * Mt, l.M_z = -p.c * Ms + p.s * Mt;
  l.V_y = p.c * v * p.Vp, l.V_z = p.s * v * p.Vp;
  l.T = w * p.Tp;
  const Gauge g0 = Plate_Gauge(per_load * a.n, per_load * a.m, per_load * a.v, per_load * a.w);
  const Gauge g1 = Plate_Gauge(per_load * c.n, per_load * c.m, per_load * c.v, per_load * c.w);
  l.U_sigma = g0.normal + g1.normal;
  l.U_tau = Plate_Gauge(0, 0, v, w).shear;
  l.U = g0.value + g1.value;
}

int Compute(void* handle, void* a1, void* a2, void* a3, void* a4, void* a5, void*) {
  const auto* o = static_cast<const TSV_EX_Options*>(a1);
  const auto* forces = static_cast<const double*>(a2);
  const auto* material = static_cast<const double*>(a3);
  auto* result = static_cast<TSV_EX_Result*>(a4);
  auto** lines = static_cast<TSV_EX_Lines**>(a5);
  if (!handle || !o || !forces || !material || !(material[1] > 0.0)) return 0;
  const double f = material[1], tau = f * kInvSqrt3;

  std::vector<Plate> plates = Section_Plates();
  if (plates.empty()) return 0;
  for (Plate& p : plates) {
    if (!p.carries) continue;
    const double thin = std::min(p.b, p.t), wide = std::max(p.b, p.t);
    p.Np = p.A * f;
    p.Mp = p.A * p.b * f / 4;
    p.Mt = p.A * p.t * f / 4;
    p.Vp = p.A * tau;
    p.Tp = thin * thin * (2 * wide - thin) * tau / 4;
  }
  Normalise_Warping(plates);
  const bool warping = !(o->flags & kTsvExNoWarping);
  const Section_Forces s = Model_Forces(*o, forces);
  double factor = 0.0;
  if (!Limit_Factor(plates, *o, s, warping, Current_Profile().n_cells > 0, factor)) return 0;

  if (result) {
    result->flags |= kTsvExHandle | kTsvExValid;
    if (!warping) result->flags |= kTsvExWithoutWarping;
    result->f_pl = factor;
    result->U_pl = factor > 0.0 ? 1.0 / factor : kNoCapacity;
    result->M_lim = factor * forces[4];
    double B = 0.0;
    for (const Plate& p : plates)
      if (p.carries) B += p.w * (p.part[0].n + p.part[1].n) * p.Np + p.dw * p.part[0].m * p.Mp;
    result->B_pl = B;
    result->V_y = s.V_y, result->V_z = s.V_z;
    result->M_y = s.M_y, result->M_z = s.M_z;
  }
  if (lines) {
    const auto count = static_cast<std::int32_t>(plates.size());
    TSV_EX_Lines* list = Resize_TSV_EX_Lines(*lines, count);
    if (!list) return 0;
    *lines = list;
    const double per_load = factor > 0.0 ? 1.0 / factor : 0.0;
    for (std::int32_t i = 0; i < count; ++i) Fill_Line(plates[i], per_load, list->records[i]);
    list->count = count;
  }
  return 1;
}

}  // namespace

const DWQB_Client TSV_EX_DWQB_Client{Acquire, Compute, Release, nullptr};

const DWQB_Client* Install_TSV_EX_Client() { return Set_DWQB_Client(&TSV_EX_DWQB_Client); }

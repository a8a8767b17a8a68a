// Load combinations and solver runs of one landing plate.
#include "stairs/analysis/landing_solve.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "stairs/analysis/calc_context.hpp"
#include "common/memory.hpp"
#include "common/messages.hpp"
#include "common/text/cp850.hpp"
#include "common/wait_services.hpp"
#include "host/winlib.h"
#include "plate/fem_pl.hpp"
#include "plate/plate_driver.hpp"
#include "plate/plate_places.hpp"
#include "plate/plate_results.hpp"
#include "stairs/analysis/envelopes.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/analysis/landing_patch.hpp"
#include "stairs/analysis/landing_shear.hpp"
#include "stairs/model/load_categories.hpp"
#include "stairs/analysis/result_blocks.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

static_assert(4 * kLandingLineLoadCasesMax <= kLandingCombinationsMax,
              "the records hold every combination of a check");

namespace {

struct Bar_Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
Bar_Rect g_bar;
Landing_Number_Box g_box{0, 0};  // the number box, relative to X
int g_solver_runs = 0;
double g_control_limit = kLandingControlLimit;
bool g_superpose = true;  // linear plates: load cases solved once and combined

// A line-load pair (line force kN/m, line moment kNm/m).
struct Pair {
  double force, moment;
};

void Add_Case(double cases[kLandingLineLoadCasesMax][4], int* n, Pair seg0, Pair seg1) {
  if (*n >= kLandingLineLoadCasesMax) return;
  double* c = cases[*n];
  c[0] = seg0.force;
  c[1] = seg1.force;
  c[2] = seg0.moment;
  c[3] = seg1.moment;
  ++*n;
}

// The pairs of the two flights on an intermediate landing that the cases
// above leave out: a moment extreme of the one flight's rigid joint (pairs
// 2 and 3) beside a shear extreme of the other (pairs 0 and 1), the other
// flight loaded or empty; seg0 on segment 0, seg1 on segment 1. With these
// every pair of the one side meets every pair of the other. A pair that is
// a case already is left out: at the joint of a continuous flight the
// moment extremes come with the shear extremes as a rule (the same
// combination gives both), and a mixed pair then repeats a case above.
void Add_Mixed_Cases(double cases[kLandingLineLoadCasesMax][4], int* n, const Pair* seg0,
                     int n0, const Pair* seg1, int n1) {
  for (int i = 0; i < n0; ++i)
    for (int j = 0; j < n1; ++j) {
      if ((i < 2) == (j < 2)) continue;
      const double c[4] = {seg0[i].force, seg1[j].force, seg0[i].moment, seg1[j].moment};
      bool known = false;
      for (int k = 0; k < *n && !known; ++k)
        known = std::equal(c, c + 4, cases[k]);
      if (!known) Add_Case(cases, n, seg0[i], seg1[j]);
    }
}

void Report(std::FILE* errors, bool box_too, const char* text) {
  if (errors)
    std::fprintf(errors, "%s\n", text);
  else if (box_too)
    Message_Error(-1, "%s", text);
}

}  // namespace

// Progress display -----------------------------------------------------------

namespace {
// Where the bar was split when last drawn; none after a new rectangle.
int g_bar_drawn = -1;
bool g_bar_valid = false;
Progress_Pace g_pace;
Progress_Pace g_factorisation_pace;

// The bar during a factorisation of the plate's stiffness, which on the
// largest meshes takes seconds before the first combination: the share of
// the factorisation that remains, drawn at the pace of the combinations'
// steps once it has run that long (a small plate's never shows).
void Show_Factorisation(double done) {
  if (done <= 0.0) {
    g_factorisation_pace.Restart();
    g_factorisation_pace.Due();  // the pace counts from the start
    return;
  }
  if (done < 1.0 && g_factorisation_pace.Due()) Draw_Progress_Bar(static_cast<float>(1.0 - done));
}
}  // namespace

void Set_Progress_Bar_Rect(int left, int top, int right, int bottom) {
  g_bar = {left, top, right, bottom};
  g_bar_valid = false;
}

void Draw_Progress_Bar(float fraction) {
  if (!(fraction >= 0.0f)) fraction = 0.0f;
  if (fraction > 1.0f) fraction = 1.0f;
  const int xl = g_bar.left, xr = g_bar.right;
  const int s = static_cast<int>((1.0f - fraction) * static_cast<float>(xr) +
                                 fraction * static_cast<float>(xl));
  // The bar moves by a pixel every few steps: draw it only when it moved.
  if (g_bar_valid && s == g_bar_drawn) {
    pxFlsh();
    return;
  }
  g_bar_valid = true;
  g_bar_drawn = s;
  if (xl < s) {
    pxFgc(GREEN_CI);
    pxRect(xl, g_bar.top, s, g_bar.bottom);
  }
  if (s < xr) {
    pxFgc(RED_CI);
    pxRect(s + 1, g_bar.top, xr, g_bar.bottom);
  }
  pxFlsh();
}

constexpr int kProgress_Font = 0;

const char kLanding_Combinations_Line[] = "Lastkombination:      von max %3d";
const char kLanding_Points_Line[] = "Bemessungspunkt:        von %4d  ";

void Open_Landing_Progress(const char* line1, const char* line2, const char* line3,
                           Landing_Number_Box box) {
  const int X = NPIXEL_X / 2, Y = NPIXEL_Y / 2;
  Init_Message();
  Set_Message_Position(X - 165, Y - 50);
  Set_Message_Font(kProgress_Font);
  Set_Message_Symbol(4, 1, 0, 0);
  Fill_Message(line1);
  Fill_Message(line2);
  Fill_Message(line3);
  Show_Message();
  Draw_Funny_Area_to_PS(1, X - 150, Y + 19, X + 152, Y + 31, 0);
  Set_Progress_Bar_Rect(X - 149, Y + 20, X + 151, Y + 30);
  g_box = box;
  Show_Landing_Progress_Number(0);
  // Shown as opened, the number at 0: the first step may come only after
  // the plate's factorisation.
  pxFlsh();
  g_pace.Restart();
  Fem_Set_Factorisation_Hook(Show_Factorisation);
}

void Step_Landing_Progress(int number, float fraction) {
  if (!g_pace.Due()) return;
  Show_Landing_Progress_Number(number);
  Draw_Progress_Bar(fraction);
}

void Show_Landing_Progress_Number(int number) {
  const int X = NPIXEL_X / 2, Y = NPIXEL_Y / 2;
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  pxFgc(GetQMTColor(-1));
  pxRect(X + g_box.left, Y - 34, X + g_box.right, Y - 21);
  pxFgc(BLACK_CI);
  Pop_RFont(kProgress_Font);  // the font of the box's lines it stands in
  pxBTxt(X + g_box.left, Y - 34, X + g_box.right - 3, Y - 23, text, -1, 68);
  Push_RFont();
}

void Close_Landing_Progress() {
  Fem_Set_Factorisation_Hook(nullptr);
  Quit_Message();
  pxFlsh();
}

// Loads ------------------------------------------------------------------------

void Landing_Load_Factors(int check, int category, double* gamma_g, double* gamma_q) {
  double g = 1.0, q = 1.0;
  if (check == 0) {
    g = 1.35;
    q = 1.5;
  } else if (check == 1) {
    q = Load_Category_Psi2(category);
  }
  if (gamma_g) *gamma_g = g;
  if (gamma_q) *gamma_q = q;
}

int Build_Landing_Line_Load_Cases(int kind, const double* W, int foot_rigid, int head_rigid,
                                  double cases[kLandingLineLoadCasesMax][4]) {
  if (!W || !cases) return 0;
  const Pair none{0.0, 0.0};
  // Foot pairs: maximum and minimum shear force with its moment, then (rigid)
  // minimum and maximum moment with its shear force; the head likewise.
  auto pair = [W](int x, int end, int shear, int moment) {
    return Pair{W[Flight_Check_End(x, end, shear)], W[Flight_Check_End(x, end, moment)]};
  };
  Pair F[4] = {pair(kMaximum, 0, kEndShearAtV, kEndMomentAtV),
               pair(kMinimum, 0, kEndShearAtV, kEndMomentAtV),
               pair(kMinimum, 0, kEndShearAtM, kEndMomentAtM),
               pair(kMaximum, 0, kEndShearAtM, kEndMomentAtM)};
  Pair H[4] = {pair(kMinimum, 1, kEndShearAtV, kEndMomentAtV),
               pair(kMaximum, 1, kEndShearAtV, kEndMomentAtV),
               pair(kMinimum, 1, kEndShearAtM, kEndMomentAtM),
               pair(kMaximum, 1, kEndShearAtM, kEndMomentAtM)};
  const int nf = foot_rigid ? 4 : 2, nh = head_rigid ? 4 : 2;
  int n = 0;
  switch (kind) {
    case LANDING_KIND_LOWER:
      Add_Case(cases, &n, none, none);
      for (int i = 0; i < nf; ++i) Add_Case(cases, &n, F[i], none);
      break;
    case LANDING_KIND_UPPER:
      Add_Case(cases, &n, none, none);
      for (int i = 0; i < nh; ++i) Add_Case(cases, &n, none, H[i]);
      break;
    case LANDING_KIND_HEAD_OF_FIRST:
    case LANDING_KIND_BETWEEN:
      Add_Case(cases, &n, none, none);
      for (int i = 0; i < nf; ++i) Add_Case(cases, &n, none, F[i]);
      for (int i = 0; i < nh; ++i) Add_Case(cases, &n, H[i], none);
      Add_Case(cases, &n, H[0], F[0]);
      Add_Case(cases, &n, H[1], F[1]);
      Add_Case(cases, &n, H[0], F[1]);
      Add_Case(cases, &n, H[1], F[0]);
      if (foot_rigid && head_rigid) {
        Add_Case(cases, &n, H[2], F[2]);
        Add_Case(cases, &n, H[3], F[3]);
        Add_Case(cases, &n, H[2], F[3]);
        Add_Case(cases, &n, H[3], F[2]);
      }
      Add_Mixed_Cases(cases, &n, H, nh, F, nf);
      break;
    case LANDING_KIND_FOOT_OF_LAST:
      Add_Case(cases, &n, none, none);
      for (int i = 0; i < nf; ++i) Add_Case(cases, &n, F[i], none);
      for (int i = 0; i < nh; ++i) Add_Case(cases, &n, none, H[i]);
      Add_Case(cases, &n, F[0], H[0]);
      Add_Case(cases, &n, F[1], H[1]);
      Add_Case(cases, &n, F[0], H[1]);
      Add_Case(cases, &n, F[1], H[0]);
      if (foot_rigid && head_rigid) {
        Add_Case(cases, &n, F[2], H[2]);
        Add_Case(cases, &n, F[3], H[3]);
        Add_Case(cases, &n, F[2], H[3]);
        Add_Case(cases, &n, F[3], H[2]);
      }
      Add_Mixed_Cases(cases, &n, F, nf, H, nh);
      break;
    default:
      return 0;
  }
  return n;
}

int Landing_Solver_Runs() { return g_solver_runs; }

// Solver runs --------------------------------------------------------------------

namespace {

constexpr double kBig = kLandingEnvelopeStart;

// The mesh of the first run into the records: coordinates, support and
// load flags, connectivity and the element count of every node. false when
// some node is used by no element or by more than four.
bool Take_Mesh(Landing_Result_Block* block, double dx, double dy) {
  double *x = nullptr, *y = nullptr;
  int32_t n = 0;
  if (Get_FE_Coordinates(&n, &x, &y, 0) == 0 && n == block->node_count) {
    for (int i = 0; i < n; ++i) {
      block->nodes[i].x = x[i];
      block->nodes[i].y = y[i];
    }
  }
  // A node takes the flag of a point within 0.49 of an element of it in
  // both directions: the points sorted by the grid place nearest to them,
  // each node comparing those of its own place.
  for (int kind = 1; kind <= 2; ++kind) {
    double *px = nullptr, *py = nullptr;
    int32_t m = 0;
    if (Get_FE_Coordinates(&m, &px, &py, kind) == 0 && m > 0 && dx > 0.0 && dy > 0.0) {
      std::vector<std::pair<std::pair<long, long>, int>> near;
      near.reserve(static_cast<std::size_t>(m));
      for (int p = 0; p < m; ++p)
        near.push_back({{std::lround(px[p] / dx), std::lround(py[p] / dy)}, p});
      std::sort(near.begin(), near.end());
      for (int i = 0; i < block->node_count; ++i) {
        Landing_Node_Result& node = block->nodes[i];
        const std::pair<long, long> at{std::lround(node.x / dx), std::lround(node.y / dy)};
        auto k = std::lower_bound(near.begin(), near.end(), std::make_pair(at, -1));
        for (; k != near.end() && k->first == at; ++k) {
          const int p = k->second;
          if (std::fabs(node.x - px[p]) < 0.49 * dx && std::fabs(node.y - py[p]) < 0.49 * dy) {
            (kind == 1 ? node.support_flag : node.load_flag) = 1;
            break;
          }
        }
      }
    }
    Mem_Free_Null(&px);
    Mem_Free_Null(&py);
  }
  Mem_Free_Null(&x);
  Mem_Free_Null(&y);

  int32_t elements = 0, per = 0;
  int32_t* conn = nullptr;
  if (Get_FE_Connectivity(&elements, &per, &conn) == 0 && elements == block->element_count &&
      per == 4) {
    for (int e = 0; e < elements; ++e) {
      for (int j = 0; j < 4; ++j) {
        const int node = conn[e * 4 + j];
        block->elements[e].nodes[j] = node;
        if (node >= 0 && node < block->node_count) ++block->nodes[node].element_count;
      }
    }
  }
  Mem_Free_Null(&conn);
  for (int i = 0; i < block->node_count; ++i) {
    const int used = block->nodes[i].element_count;
    if (used < 1 || used > 4) return false;
  }
  return true;
}

// Working arrays of the folds, kept from one combination to the next.
struct Fold_Work {
  FE_Node_Result* nodes = nullptr;        // counted, sized anew by every read
  FE_Element_Result* elements = nullptr;  // likewise
  std::vector<double> corner, s, f;
  std::vector<int> index;
  // The node-moment recovery: element centres (x then y), element and node
  // moments, connectivity, node coordinates (x then y); its plan, made once
  // for the mesh.
  std::vector<double> centre, element_moments, node_moments, node_xy, recovery_scratch;
  std::vector<int32_t> conn;
  Node_Recovery_Plan recovery;
  Fold_Work() = default;
  Fold_Work(const Fold_Work&) = delete;
  Fold_Work& operator=(const Fold_Work&) = delete;
  ~Fold_Work() {
    Mem_Free_Null(&nodes);
    Mem_Free_Null(&elements);
  }
};

// The support lines of one combination with the forces F of all points:
// each line's trapezoid into its envelope, and the concentrated forces at
// the plate's corners (a corner on two lines counts once) into theirs.
void Fold_Support_Lines(Landing_Result_Block* block, int c, const double* F, Fold_Work& work) {
  const int count = block->support_count;
  std::vector<double>& corner = work.corner;
  corner.assign(static_cast<std::size_t>(count), 0.0);
  for (int i = 0; i < count; ++i)
    if (block->supports[i].corner) corner[static_cast<std::size_t>(i)] = F[i];
  std::vector<double>& s = work.s;
  std::vector<double>& f = work.f;
  std::vector<int>& index = work.index;
  for (int g = 0; g < 4; ++g) {
    Landing_Bench_Result& bench = block->benches[g];
    if (bench.points < 2) continue;
    if (!Support_Line_Points(block, 1 << g, &index, &s)) continue;
    f.assign(index.size(), 0.0);
    for (std::size_t k = 0; k < index.size(); ++k) f[k] = F[index[k]];
    const int first = index.front(), last = index.back();
    const int start_corner = block->supports[first].corner, end_corner = block->supports[last].corner;
    Support_Line_Split split;
    if (!Split_Support_Line(static_cast<int>(index.size()), s.data(), f.data(), start_corner,
                            end_corner, &split))
      continue;
    // kN per cm into kN/m
    const double va = 100.0 * split.start, ve = 100.0 * split.end;
    double* e = bench.check[c];
    Keep_Extreme(va, &e[kBenchMaxStart], 0);
    Keep_Extreme(ve, &e[kBenchMaxEnd], 0);
    Keep_Extreme(va, &e[kBenchMinStart], 1);
    Keep_Extreme(ve, &e[kBenchMinEnd], 1);
    if (start_corner) corner[static_cast<std::size_t>(first)] += split.corner_start - F[first];
    if (end_corner) corner[static_cast<std::size_t>(last)] += split.corner_end - F[last];
  }
  for (int i = 0; i < count; ++i) {
    Landing_Support_Result& p = block->supports[i];
    if (!p.corner) continue;
    Keep_Extreme(corner[static_cast<std::size_t>(i)], &p.corner_force[c][kCornerMax], 0);
    Keep_Extreme(corner[static_cast<std::size_t>(i)], &p.corner_force[c][kCornerMin], 1);
  }
}

// The results of one solver run as the folds take them, in the units of the
// records: per element m_xx, m_yy, m_xy, q_x, q_y; per node the recovered
// moments, q_x, q_y and the deflection; per support point its force on the
// wall (positive for bearing).
struct Run_Results {
  std::vector<double> elements;  // kElementValues per element
  std::vector<double> nodes;     // kNodeValues per node
  std::vector<double> supports;  // one per support point
};
constexpr int kElementValues = 5;
constexpr int kNodeValues = 6;

// Reads the results of solver combination `run` (0-based) into `out`; the
// element centres go into the records. false when the results could not
// be read whole.
bool Read_Run(Landing_Result_Block* block, int run, Fold_Work& work, Run_Results* out) {
  FE_Node_Result** nodes = &work.nodes;
  FE_Element_Result** elements = &work.elements;
  if (Get_FE_Element_Results(run, elements) != block->element_count) return false;
  if (Get_FE_Node_Results(run, nodes) != block->node_count) return false;
  const std::size_t ne = static_cast<std::size_t>(block->element_count);
  const std::size_t nn = static_cast<std::size_t>(block->node_count);
  // The node moments recovered from the element values, which the design
  // takes: the means of the elements' corner values overshoot where a joint
  // moment ends inside an element, beyond the joint moment itself.
  {
    work.centre.resize(2 * ne);
    work.element_moments.resize(3 * ne);
    work.conn.resize(4 * ne);
    work.node_xy.resize(2 * nn);
    work.node_moments.assign(3 * nn, 0.0);
    for (std::size_t e = 0; e < ne; ++e) {
      const FE_Element_Result& d = (*elements)[e];
      work.centre[e] = d.x;
      work.centre[ne + e] = d.y;
      work.element_moments[3 * e] = d.mx;
      work.element_moments[3 * e + 1] = d.my;
      work.element_moments[3 * e + 2] = d.mxy;
      for (int k = 0; k < 4; ++k) work.conn[4 * e + k] = block->elements[e].nodes[k];
    }
    for (std::size_t n = 0; n < nn; ++n) {
      work.node_xy[n] = block->nodes[n].x;
      work.node_xy[nn + n] = block->nodes[n].y;
    }
    // The recovery's plan depends on the mesh alone: made for the first
    // combination, it serves every other.
    if (!work.recovery.Fits(block->node_count, work.node_xy.data(), work.node_xy.data() + nn,
                            block->element_count, work.conn.data(), work.centre.data(),
                            work.centre.data() + ne))
      Plan_Node_Recovery(&work.recovery, block->node_count, work.node_xy.data(),
                         work.node_xy.data() + nn, block->element_count, work.conn.data(),
                         work.centre.data(), work.centre.data() + ne);
    Apply_Node_Recovery(work.recovery, work.element_moments.data(), 3, work.node_moments.data(),
                        &work.recovery_scratch);
  }
  out->nodes.resize(kNodeValues * nn);
  for (std::size_t i = 0; i < nn; ++i) {
    const FE_Node_Result& d = (*nodes)[i];
    double* v = &out->nodes[kNodeValues * i];
    const double* m = &work.node_moments[3 * i];
    v[0] = m[0];
    v[1] = m[1];
    v[2] = m[2];
    v[3] = 100.0 * d.qx;
    v[4] = 100.0 * d.qy;
    v[5] = 10.0 * d.deflection;
  }
  // The solver's anchor force is negative where the anchor bears the plate.
  out->supports.assign(static_cast<std::size_t>(std::max(block->support_count, 0)), 0.0);
  for (int i = 0; i < block->support_count; ++i) {
    FE_Anchor_Result a{};
    if (Get_FE_Anchor_Result(&a, run, i) != 0) return false;
    out->supports[static_cast<std::size_t>(i)] = -a.anchor_force;
  }
  out->elements.resize(kElementValues * ne);
  for (std::size_t i = 0; i < ne; ++i) {
    const FE_Element_Result& d = (*elements)[i];
    Landing_Element_Result& e = block->elements[i];
    e.x = d.x;
    e.y = d.y;
    double* v = &out->elements[kElementValues * i];
    v[0] = d.mx;
    v[1] = d.my;
    v[2] = d.mxy;
    v[3] = 100.0 * d.qx;
    v[4] = 100.0 * d.qy;
  }
  return true;
}

// y[i] = 0 + f[0] x[0][i] + f[1] x[1][i] + ... over the N cases, added from
// the left (the sum from a cleared array, case after case), in one pass.
template <int N>
void Sum_Cases(const double* const* x, const double* f, std::size_t size, double* y) {
  for (std::size_t i = 0; i < size; ++i) {
    double sum = 0.0 + f[0] * x[0][i];
    for (int u = 1; u < N; ++u) sum += f[u] * x[u][i];
    y[i] = sum;
  }
}

// out = the sum of factor[u] * cases[u] over the n load cases (those with
// factor 0 left out), in the array sized once for the plate.
void Combine(std::vector<double> Run_Results::*part, const Run_Results* cases,
             const double* factor, int n, Run_Results* out) {
  std::vector<double>& o = out->*part;
  const std::size_t size = (cases[0].*part).size();
  o.resize(size);
  constexpr int kMaxCases = 6;
  const double* x[kMaxCases];
  double f[kMaxCases];
  int used = 0;
  for (int u = 0; u < n && used < kMaxCases; ++u) {
    if (factor[u] == 0.0) continue;
    x[used] = (cases[u].*part).data();
    f[used] = factor[u];
    ++used;
  }
  double* y = o.data();
  switch (used) {
    case 0: std::fill(o.begin(), o.end(), 0.0); break;
    case 1: Sum_Cases<1>(x, f, size, y); break;
    case 2: Sum_Cases<2>(x, f, size, y); break;
    case 3: Sum_Cases<3>(x, f, size, y); break;
    case 4: Sum_Cases<4>(x, f, size, y); break;
    case 5: Sum_Cases<5>(x, f, size, y); break;
    default: Sum_Cases<6>(x, f, size, y); break;
  }
}

// Folds the results r into the records as combination j of check c.
void Fold_Results(Landing_Result_Block* block, int c, int j, int selector, const Run_Results& r,
                  Fold_Work& work, double* support_sum) {
  const bool keep = c == selector;
  for (int i = 0; i < block->node_count; ++i) {
    Landing_Node_Result& node = block->nodes[i];
    const double* v = &r.nodes[kNodeValues * static_cast<std::size_t>(i)];
    const double deflection = v[5];
    if (keep) {
      node.combination[j][kNodeCombinationDeflection] = deflection;
      for (int k = 0; k < kPlateComponents; ++k)
        node.combination[j][kNodeCombinationForces + k] = v[k];
    }
    double* extremes = node.check[c];
    if (deflection > extremes[kNodeMaxDeflection]) extremes[kNodeMaxDeflection] = deflection;
    if (deflection < extremes[kNodeMinDeflection]) extremes[kNodeMinDeflection] = deflection;
  }
  // The plate forces into the envelopes, node after node (the envelopes lie
  // apart from the values above).
  if (block->node_count > 0)
    Fold_Landing_Envelopes(block->node_count, block->nodes[0].check[c],
                           sizeof(Landing_Node_Result), r.nodes.data(), kNodeValues);

  // Support forces and the means of the support groups of this combination.
  double sum[4] = {0.0, 0.0, 0.0, 0.0};
  int members[4] = {0, 0, 0, 0};
  const std::vector<double>& forces = r.supports;
  for (int i = 0; i < block->support_count; ++i) {
    Landing_Support_Result& s = block->supports[i];
    const double F = forces[static_cast<std::size_t>(i)];
    if (keep) s.combination[j][kLandingSupportCombinationForce] = F;
    Update_Support_Extremes(s.check[c], F, 0);
    for (int g = 0; g < 4; ++g) {
      if (s.group_bits & (1 << g)) {
        sum[g] += F;
        ++members[g];
      }
    }
  }
  for (int i = 0; i < block->support_count; ++i) {
    Landing_Support_Result& s = block->supports[i];
    for (int g = 0; g < 4; ++g) {
      if (!(s.group_bits & (1 << g)) || members[g] < 1) continue;
      const double mean = std::fabs(sum[g]) / members[g];
      s.combination[j][kLandingSupportCombinationMean] = mean;
      Keep_Extreme(mean, &s.check[c][kLandingSupportMean], 0);
    }
  }
  *support_sum = 0.0;
  for (double F : forces) *support_sum += F;
  Fold_Support_Lines(block, c, forces.data(), work);

  if (keep) {
    for (int i = 0; i < block->element_count; ++i) {
      const double* v = &r.elements[kElementValues * static_cast<std::size_t>(i)];
      for (int k = 0; k < 5; ++k) block->elements[i].combination[j][k] = v[k];
    }
  }
  if (block->element_count > 0)
    Fold_Landing_Envelopes(block->element_count, block->elements[0].check[c],
                           sizeof(Landing_Element_Result), r.elements.data(), kElementValues);
}

// The loads of one check: its factors, its four area-load variants (own
// weight and area load in the units of the plate model) and its line-load
// cases from the flights.
struct Check_Loads {
  double gG = 1.0, gQ = 1.0;
  double self_weight[4] = {}, area[4] = {};
  double cases[kLandingLineLoadCasesMax][4] = {};
  int r = 0;
};

// The control sum of combination j = v r + rr of a check: what it put on
// the plate (its own weight, its area loads, the flights' line forces over
// their segments, kN) against the sum of its support forces, with its
// parts in kN and m as the document lists them.
struct Control_Sum {
  int combination = 0;  // 1-based, 0 none
  double applied = 0.0, supports = 0.0;
  Landing_Control_Parts parts{};
  // |supports - applied| / |applied|
  double Deviation() const {
    return applied != 0.0 ? std::fabs(supports - applied) / std::fabs(applied) : 0.0;
  }
};

Control_Sum Control_Of(const Check_Loads& L, int v, int rr, const Landing_Plate_Loads& loads,
                       const Plate_Model_Record& model, const double segment[2],
                       double supports) {
  Control_Sum s;
  s.combination = v * L.r + rr + 1;
  s.applied = (L.self_weight[v] * model.thickness + L.area[v]) * model.size_x * model.size_y +
              0.01 * (L.cases[rr][0] * segment[0] + L.cases[rr][1] * segment[1]);
  s.supports = supports;
  // Variants 0 and 2 factor the permanent loads, 2 and 3 carry the live
  // load.
  Landing_Control_Parts& parts = s.parts;
  parts.weight_factor = v == 0 || v == 2 ? L.gG : 1.0;
  parts.live_factor = v >= 2 ? L.gQ : 0.0;
  parts.unit_weight = loads.unit_weight * 1e6;
  parts.thickness = 0.01 * model.thickness;
  parts.dead_load = loads.dead_load * 1e4;
  parts.live_load = loads.live_load * 1e4;
  parts.length_x = 0.01 * model.size_x;
  parts.length_y = 0.01 * model.size_y;
  for (int seg = 0; seg < 2; ++seg) {
    parts.line_force[seg] = L.cases[rr][seg];
    parts.segment[seg] = 0.01 * segment[seg];
  }
  return s;
}

void Keep_Control_Sum(Landing_Result_Block* block, int c, const Control_Sum& s) {
  block->control_combination[c] = s.combination;
  block->control_applied[c] = s.applied;
  block->control_supports[c] = s.supports;
  block->control_parts[c] = s.parts;
}

void Clear_Check_Envelopes(Landing_Result_Block* block, int c) {
  for (int i = 0; i < block->node_count; ++i) {
    Clear_Landing_Envelope(block->nodes[i].check[c]);
    block->nodes[i].check[c][kNodeMaxDeflection] = -kBig;
    block->nodes[i].check[c][kNodeMinDeflection] = kBig;
  }
  for (int i = 0; i < block->element_count; ++i) Clear_Landing_Envelope(block->elements[i].check[c]);
  for (int i = 0; i < block->support_count; ++i) {
    block->supports[i].check[c][kLandingSupportMax] = -kBig;
    block->supports[i].check[c][kLandingSupportMin] = kBig;
    block->supports[i].check[c][kLandingSupportMean] = -kBig;
    block->supports[i].corner_force[c][kCornerMax] = -kBig;
    block->supports[i].corner_force[c][kCornerMin] = kBig;
  }
  for (Landing_Bench_Result& bench : block->benches) {
    bench.check[c][kBenchMaxStart] = bench.check[c][kBenchMaxEnd] = -kBig;
    bench.check[c][kBenchMinStart] = bench.check[c][kBenchMinEnd] = kBig;
  }
}

}  // namespace

namespace {

// Around each end of a rigid joint finer meshes take the ultimate check's
// shear (landing_patch.hpp), from the plate's solution of every run: made
// once the mesh is known. The mean over the end's square converges like
// the element size (the shear grows like 1 / r towards the end, inside the
// edge as where the joint's line moment meets a wall at a corner): it is
// taken on meshes of up to d / 4 and d / 8 at the end and extrapolated
// linearly to the element size 0, never below the finer mesh's. (Meshes of
// d / 2 and d / 4 lay 8 to 16 % below the limit at a corner end, and
// their extrapolation moved with the plate's mesh.) Beside the corner end
// of a hinged or console joint the shear climbs steeply but finitely
// towards the loaded edge: one finer mesh of d / 4 there gives the
// elements beside it their values (landing_shear.hpp).
constexpr double kEndPatchDivisions[2] = {4.0, 8.0};
struct End_Patch {
  Landing_Patch patch[2];          // d / 4 and d / 8 (d / 4 alone at a corner end)
  std::vector<double> unit[2][6];  // their shear of each load case
  std::vector<double> fine[2];     // of one combination
  int first_level = 0;             // 1: the corner end's mesh alone
  bool wall = false;               // a corner end's wall is held
};

// The load cases of a linear plate solved once each: own weight with the
// finishes, the live load, and per segment the flight's line force and
// line moment.
constexpr int kUnitCases = 6;

// What one landing's solver stage works with: what it was handed, the
// mesh's element size, the fold's work arrays and the finer meshes.
struct Plate_Stage {
  Plate_Stage(Stairs_Record* r, int block_index, int landing_kind, Landing_Result_Block* b,
              Plate_Model_Record* m, Line_Load_Values* l, const Landing_Plate_Loads& plate_loads,
              int process, std::FILE* list, const Stairs_Calc_Context& calc)
      : record(r), k(block_index), kind(landing_kind), block(b), model(m), lines(l),
        loads(plate_loads), process_number(process), errors(list), context(calc) {}
  Stairs_Record* record;
  int k;     // the block's index
  int kind;  // Landing_Kind
  Landing_Result_Block* block;
  Plate_Model_Record* model;
  Line_Load_Values* lines;
  const Landing_Plate_Loads& loads;
  int process_number;
  std::FILE* errors;
  const Stairs_Calc_Context& context;
  double dx = 0.0, dy = 0.0;
  int selector = -1;  // the check whose combinations the records keep
  bool ultimate_runs = false;
  Fold_Work work;
  bool mesh_taken = false;
  std::vector<End_Patch> patches, corners;  // rigid joints' ends, corner ends
  bool patches_made = false;
  // The strip along the free edge of a narrow landing (Make_Edge_Strip):
  // the plate's nodes on the edge by column, and the strip's edge moments
  // of each run that a combination reads again.
  Landing_Patch edge;
  bool edge_made = false, edge_on = false;
  std::vector<int> edge_nodes;
  std::vector<std::vector<double>> edge_runs;
  // Per node (the mesh file's order) whether some run deflected it: the
  // nodes no run moved are those the solver held.
  std::vector<char> moved;
  char text[600] = "";
};

void Open_Solver_Progress(int k, const Stairs_Calc_Context& context) {
  const int active = context.checks.Count();
  char line1[48], line2[48];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(line1, sizeof line1, kLanding_Combinations_Line, kLandingCombinationsMax * active);
#pragma GCC diagnostic pop
  std::snprintf(line2, sizeof line2, "Podestplatte %2d                ", k + 1);
  Open_Landing_Progress(line1, line2, "Schnittgrößenermittlung        "_cp,
                        kLanding_Combinations_Box);
}

// A work file of the solver that the machine could not write or read back:
// the design ends as the machine's failure, with that file and the cause.
void Note_Solver_File_Failure() {
  int error = 0;
  bool read = false;
  if (const char* file = Plate_FE_Machine_Failure(&error, &read))
    Note_Stairs_Machine_Failure(file, error, read);
}

// One solver run with the loads as set, as load case `load_case` (1-based)
// of check c; the first run's mesh into the records. false when it failed
// (reported).
bool Solve_Once(Plate_Stage& s, int c, int load_case) {
  s.lines->load_case = load_case;
  const int rc = Run_Plate_FE(s.process_number, s.model, s.lines, 0.0, -1, nullptr, 0, nullptr);
  ++g_solver_runs;
  if (rc != 0) {
    // A file the solver could not write is named with its cause; the
    // machine's failure ends the design as such.
    Note_Solver_File_Failure();
    const char* lost = rc == FEM_STATUS_WRITE_FAILED ? Fem_Write_Failure() : "";
    std::snprintf(s.text, sizeof s.text,
                  " Podestplatte %d: FE-Berechnung fehlgeschlagen (NW %d, LK %d, "
                  "Status %d)%s%s",
                  s.k + 1, c + 1, load_case, rc, *lost ? ": " : "", lost);
    Report(s.errors, false, s.text);
    return false;
  }
  if (!s.mesh_taken) {
    s.mesh_taken = true;
    if (!Take_Mesh(s.block, s.dx, s.dy)) {
      Note_Solver_File_Failure();
      std::snprintf(s.text, sizeof s.text,
                    " Podestplatte %d: FE-Netz ungültig (Knoten ohne oder mit mehr als "
                    "vier Elementen)"_cp,
                    s.k + 1);
      Report(s.errors, true, s.text);
      return false;
    }
    s.moved.assign(static_cast<std::size_t>(s.block->node_count), 0);
  }
  const std::vector<double>& solution = Fem_Last_Solution();
  if (solution.size() == 3 * s.moved.size())
    for (std::size_t n = 0; n < s.moved.size(); ++n)
      if (solution[3 * n] != 0.0) s.moved[n] = 1;
  return true;
}

// The nodes that no run moved into the records as held; none where the
// solver left no solution to tell.
void Keep_Held_Nodes(const Plate_Stage& s) {
  const bool known = s.moved.size() == static_cast<std::size_t>(s.block->node_count);
  for (int n = 0; n < s.block->node_count; ++n)
    s.block->nodes[n].held = known && !s.moved[static_cast<std::size_t>(n)] ? 1 : 0;
}

void Report_Unreadable(Plate_Stage& s, int c, int run) {
  Note_Solver_File_Failure();
  std::snprintf(s.text, sizeof s.text, " Podestplatte %d: FE-Ergebnisse nicht lesbar (NW %d, LK %d)",
                s.k + 1, c + 1, run + 1);
  Report(s.errors, false, s.text);
}

void Report_Patch_Failure(Plate_Stage& s) {
  Note_Solver_File_Failure();
  std::snprintf(s.text, sizeof s.text,
                " Podestplatte %d: Feinnetz an den Enden der starren Fugen nicht lösbar"_cp,
                s.k + 1);
  Report(s.errors, false, s.text);
}

// The line-load record of one line-load case (f0, f1, m0, m1).
void Set_Lines(Line_Load_Values* lines, const double* line_case) {
  lines->value1[0] = lines->value2[0] = line_case[0] * 0.01;
  lines->value3[0] = lines->value4[0] = line_case[2];
  lines->value1[1] = lines->value2[1] = line_case[1] * 0.01;
  lines->value3[1] = lines->value4[1] = line_case[3];
  lines->value5[0] = lines->value5[1] = 0.0;
  lines->value6[0] = lines->value6[1] = 0.0;
}

// The mesh nodes that a support holds, by their grid place (i (ny + 1) +
// j); false when a node lies off the grid.
bool Held_Nodes(const Plate_Stage& s, std::vector<bool>* held) {
  const int nx = s.model->div_x, ny = s.model->div_y;
  held->assign(static_cast<std::size_t>((nx + 1) * (ny + 1)), false);
  for (int i = 0; i < s.block->node_count; ++i) {
    const Landing_Node_Result& node = s.block->nodes[i];
    const long a = std::lround(node.x / s.dx), b = std::lround(node.y / s.dy);
    if (a < 0 || a > nx || b < 0 || b > ny) return false;
    if (node.support_flag) (*held)[static_cast<std::size_t>(a * (ny + 1) + b)] = true;
  }
  return true;
}

// A finer mesh at the joint's end x that could not be built: the shear
// there stays unresolved, and the plate is not designed (the first such
// end is named).
void Note_Patch_Not_Built(Plate_Stage& s, double x) {
  if (!(s.block->flags & LANDING_PATCH_FAILED)) s.block->failed_patch_x = x;
  s.block->flags |= LANDING_PATCH_FAILED;
}

// The ends of the flights' joints on the edge y = L but x (cm).
std::vector<double> Other_Joint_Ends(const Landing_Result_Block& block, double B, double x) {
  const Plate_Places places(B, 1.0);
  std::vector<double> out;
  for (int seg = 0; seg < 2; ++seg) {
    if (block.flight_number[seg] < 1) continue;
    for (int e = 0; e < 2; ++e) {
      const double o = std::clamp(block.flight_strip[seg][e], 0.0, B);
      if (!places.Same(o, x)) out.push_back(o);
    }
  }
  return out;
}

// The two finer meshes at each end of a rigid joint (up to four ends).
void Make_Rigid_End_Patches(Plate_Stage& s, const std::vector<bool>& held, double nu) {
  Landing_Result_Block* block = s.block;
  const Plate_Model_Record* model = s.model;
  const int nx = model->div_x, ny = model->div_y;
  const Plate_Places places(model->size_x, model->size_y);
  for (int seg = 0; seg < 2; ++seg) {
    if (block->flight_number[seg] < 1 || block->flight_connection[seg] != 1) continue;
    for (int e = 0; e < 2 && block->end_patches < 4; ++e) {
      const double x = std::clamp(block->flight_strip[seg][e], 0.0, model->size_x);
      bool known = false;
      for (int q = 0; q < block->end_patches; ++q)
        known = known || places.Same(block->end_patch_x[q], x);
      if (known) continue;
      End_Patch p;
      bool built = true;
      for (int h = 0; h < 2 && built; ++h)
        built = p.patch[h].Build(model->size_x, model->size_y, nx, ny, model->e_modulus, nu,
                                 model->thickness, x, s.loads.shear_depth,
                                 s.loads.shear_depth / kEndPatchDivisions[h], held,
                                 Other_Joint_Ends(*block, model->size_x, x));
      if (!built) {
        Note_Patch_Not_Built(s, x);
        continue;
      }
      const int q = block->end_patches++;
      block->end_patch_x[q] = x;
      block->end_patch_size[q][0] = p.patch[1].Element_X();
      block->end_patch_size[q][1] = p.patch[1].Element_Y();
      block->end_patch_mean[q][0] = block->end_patch_mean[q][1] = 0.0;
      s.patches.push_back(std::move(p));
    }
  }
}

// The finer mesh beside each corner end of a hinged or console joint (an
// end on a side wall; up to two).
void Make_Corner_Patches(Plate_Stage& s, const std::vector<bool>& held, double nu) {
  Landing_Result_Block* block = s.block;
  const Plate_Model_Record* model = s.model;
  const int nx = model->div_x, ny = model->div_y;
  const double d = s.loads.shear_depth, B = model->size_x;
  const Plate_Places places(B, model->size_y);
  for (int seg = 0; seg < 2; ++seg) {
    if (block->flight_number[seg] < 1 || block->flight_connection[seg] == 1) continue;
    for (int e = 0; e < 2 && block->corner_patches < 2; ++e) {
      const double x = std::clamp(block->flight_strip[seg][e], 0.0, B);
      const bool at_left = places.Same(x, 0.0);
      if (!at_left && !places.Same(x, B)) continue;
      bool known = false;
      for (int q = 0; q < block->corner_patches; ++q)
        known = known || places.Same(block->corner_patch_x[q], x);
      if (known) continue;
      End_Patch p;
      p.first_level = 1;
      if (!p.patch[1].Build(B, model->size_y, nx, ny, model->e_modulus, nu, model->thickness, x,
                            d, d / 4.0, held, Other_Joint_Ends(*block, B, x))) {
        Note_Patch_Not_Built(s, x);
        continue;
      }
      const int wall_column = at_left ? 0 : nx;
      p.wall = held[static_cast<std::size_t>(wall_column * (ny + 1) + ny)] &&
               held[static_cast<std::size_t>(wall_column * (ny + 1) + ny - 1)];
      block->corner_patch_x[block->corner_patches++] = x;
      s.corners.push_back(std::move(p));
    }
  }
}

void Make_Patches(Plate_Stage& s) {
  s.patches_made = true;
  if (!s.ultimate_runs || !(s.loads.shear_depth > 0.0) || s.model->div_x < 1 ||
      s.model->div_y < 1)
    return;
  const double nu = Fem_Poisson(s.model->mode);
  std::vector<bool> held;
  if (!Held_Nodes(s, &held)) return;
  Make_Rigid_End_Patches(s, held, nu);
  Make_Corner_Patches(s, held, nu);
  if (s.block->end_patches > 0 || s.block->corner_patches > 0)
    s.block->end_patch_depth = s.loads.shear_depth;
}

// A narrow landing whose flights rest on it without a rigid joint is
// meshed with fewer columns than kLandingEdgeColumns (Landing_Mesh_Divisions):
// the flights' line forces on its free edge y = L spread into the plate
// over lengths of its width, and the edge's moments climb towards it more
// steeply than the plate's rows resolve (on 10 x 16 .. 42 the edge's
// largest m_xx lay 2 .. 11 % below the Kirchhoff plate's). A strip over
// the whole width, from kEdgeStripDepth B inside the plate to the edge,
// its elements no wider than B / kLandingEdgeColumns and no deeper than
// half that, driven by the plate's solution, gives the edge nodes their
// moments. The elements' own values, which the design takes, lie within
// about 1 % of the plate's at their centres and stay as they are.
constexpr double kEdgeStripDepth = 1.0;

void Make_Edge_Strip(Plate_Stage& s) {
  s.edge_made = true;
  Landing_Result_Block* block = s.block;
  const Plate_Model_Record* model = s.model;
  const int nx = model->div_x, ny = model->div_y;
  if (!(s.loads.shear_depth > 0.0) || nx < 1 || ny < 1 || nx >= kLandingEdgeColumns) return;
  bool flights = false;
  for (int seg = 0; seg < 2; ++seg) {
    if (block->flight_number[seg] < 1) continue;
    if (block->flight_connection[seg] == 1) return;  // its rows resolve the edge
    flights = true;
  }
  std::vector<bool> held;
  if (!flights || !Held_Nodes(s, &held)) return;
  const double B = model->size_x;
  s.edge_nodes.assign(static_cast<std::size_t>(nx + 1), -1);
  for (int n = 0; n < block->node_count; ++n) {
    const Landing_Node_Result& node = block->nodes[n];
    const long a = std::lround(node.x / s.dx), b = std::lround(node.y / s.dy);
    if (b == ny && a >= 0 && a <= nx) s.edge_nodes[static_cast<std::size_t>(a)] = n;
  }
  for (int n : s.edge_nodes)
    if (n < 0) return;
  const double width = B / kLandingEdgeColumns;
  s.edge_on = s.edge.Build_Edge(B, model->size_y, nx, ny, model->e_modulus,
                                Fem_Poisson(model->mode), model->thickness, kEdgeStripDepth * B,
                                width, width / 2.0, held);
}

// The strip's edge moments m of a run in place of the plate's in r.
void Put_Edge_Moments(const Plate_Stage& s, const std::vector<double>& m, Run_Results* r) {
  if (!s.edge_on || m.size() != 3 * s.edge_nodes.size()) return;
  for (std::size_t i = 0; i < s.edge_nodes.size(); ++i) {
    double* v = &r->nodes[kNodeValues * static_cast<std::size_t>(s.edge_nodes[i])];
    for (int g = 0; g < 3; ++g) v[g] = m[3 * i + static_cast<std::size_t>(g)];
  }
}

// The edge strip's moments of the last solver run (under the loads pl) in
// place of the plate's in r, and into *kept; false when the strip cannot
// take the plate's solution.
bool Take_Edge_Moments(Plate_Stage& s, const Landing_Patch_Loads& pl, Run_Results* r,
                       std::vector<double>* kept) {
  if (!s.edge_made) Make_Edge_Strip(s);
  if (!s.edge_on) return true;
  std::vector<double> m;
  if (!s.edge.Edge_Moments(Fem_Last_Solution(), pl, &m)) return false;
  Put_Edge_Moments(s, m, r);
  if (kept) *kept = std::move(m);
  return true;
}

void Report_Edge_Failure(Plate_Stage& s) {
  Note_Solver_File_Failure();
  std::snprintf(s.text, sizeof s.text,
                " Podestplatte %d: Feinnetz am freien Rand nicht lösbar"_cp, s.k + 1);
  Report(s.errors, false, s.text);
}

// The patches' loads of one run: the area load and both joints' lines.
Landing_Patch_Loads Patch_Loads(const Plate_Model_Record& model, double self_weight, double area,
                                const double* line_case) {
  Landing_Patch_Loads pl;
  pl.area = self_weight * model.thickness + area;
  pl.lines = 2;
  for (int seg = 0; seg < 2; ++seg) {
    pl.x0[seg] = model.load_node_x[2 * seg];
    pl.x1[seg] = model.load_node_x[2 * seg + 1];
    pl.force[seg] = line_case[seg] * 0.01;
    pl.moment[seg] = line_case[2 + seg];
  }
  return pl;
}

bool Has_Patches(const Plate_Stage& s) { return !s.patches.empty() || !s.corners.empty(); }

// The shear of the last run into `fine` of every patch; false when the
// solver left no solution that fits.
bool Solve_Patches(Plate_Stage& s, const Landing_Patch_Loads& pl) {
  if (!s.patches_made) Make_Patches(s);
  if (!Has_Patches(s)) return true;
  const std::vector<double>& plate = Fem_Last_Solution();
  for (std::vector<End_Patch>* list : {&s.patches, &s.corners})
    for (End_Patch& p : *list)
      for (int h = p.first_level; h < 2; ++h)
        if (!p.patch[h].Solve(plate, pl, &p.fine[h])) return false;
  return true;
}

// The corner ends: the elements' values at their reading points.
void Fold_Corner_Patches(Plate_Stage& s) {
  for (const End_Patch& p : s.corners)
    Take_Landing_Corner_Shear(s.block, p.patch[1], p.fine[1], s.loads.shear_depth, p.wall);
}

// The rigid joints' ends: the square means extrapolated to the element
// size 0, the largest into the block.
void Fold_End_Patches(Plate_Stage& s) {
  for (std::size_t q = 0; q < s.patches.size(); ++q) {
    End_Patch& p = s.patches[q];
    double mean[2][2];
    for (int h = 0; h < 2; ++h) p.patch[h].Square_Mean(p.fine[h], mean[h]);
    // Linear in the element size h: from the sizes h0 > h1 of the two
    // meshes to h = 0.
    const double h0 = p.patch[0].Element_Size(), h1 = p.patch[1].Element_Size();
    const double step = h0 - h1 > 0.1 * h1 ? h1 / (h0 - h1) : 0.0;
    for (int g = 0; g < 2; ++g) {
      const double limit = std::max(mean[1][g], mean[1][g] + step * (mean[1][g] - mean[0][g]));
      s.block->end_patch_mean[q][g] = std::max(s.block->end_patch_mean[q][g], 100.0 * limit);
    }
  }
}

void Fold_Patches(Plate_Stage& s) {
  Fold_Corner_Patches(s);
  Fold_End_Patches(s);
}

// Every patch's `fine` as the factored sum of its load cases.
void Combine_Patch_Cases(Plate_Stage& s, const double* factor, int unit_count) {
  for (std::vector<End_Patch>* list : {&s.patches, &s.corners})
    for (End_Patch& q : *list)
      for (int h = q.first_level; h < 2; ++h) {
        std::vector<double>& fine = q.fine[h];
        fine.assign(q.unit[h][0].size(), 0.0);
        for (int u = 0; u < unit_count; ++u) {
          const std::vector<double>& x = q.unit[h][u];
          if (factor[u] == 0.0 || x.size() != fine.size()) continue;
          for (std::size_t i = 0; i < fine.size(); ++i) fine[i] += factor[u] * x[i];
        }
      }
}

// The loads of every check that runs: the factors, the area-load variants
// and the line-load cases from the flights (their loads W into the
// block). false when a landing kind has no cases.
bool Build_Check_Loads(Plate_Stage& s, int foot_connection, int head_connection,
                       const Flight_Result_Block* foot_flight,
                       const Flight_Result_Block* head_flight, Check_Loads* checks) {
  const bool foot_loads = s.kind != LANDING_KIND_UPPER;
  const bool head_loads = s.kind != LANDING_KIND_LOWER;
  const int foot_rigid = foot_connection == 1, head_rigid = head_connection == 1;
  const Landing_Plate_Loads& loads = s.loads;
  for (int c = 0; c < kCheckSlotCount; ++c) {
    if (!s.context.checks.Runs(c)) continue;
    Check_Loads& L = checks[c];
    Landing_Load_Factors(c, loads.category, &L.gG, &L.gQ);
    const double gG = L.gG, gQ = L.gQ;
    const double self_weight[4] = {gG * loads.unit_weight, loads.unit_weight,
                                   gG * loads.unit_weight, loads.unit_weight};
    const double area[4] = {gG * loads.dead_load, loads.dead_load,
                            gG * loads.dead_load + gQ * loads.live_load,
                            loads.dead_load + gQ * loads.live_load};
    std::copy(self_weight, self_weight + 4, L.self_weight);
    std::copy(area, area + 4, L.area);
    double* W = s.block->flight_loads[c];
    if (foot_loads && foot_flight)
      Map_Flight_End_To_Landing(foot_flight->check_results[c], 0, foot_rigid, W);
    if (head_loads && head_flight)
      Map_Flight_End_To_Landing(head_flight->check_results[c], 1, head_rigid, W);
    L.r = Build_Landing_Line_Load_Cases(s.kind, W, foot_rigid, head_rigid, L.cases);
    if (L.r < 1) return false;
  }
  return true;
}

// A linear plate answers a combination with the sum of its load cases,
// each with its factor: own weight with the finishes, the live load, and
// per segment the flight's line force and line moment. Each case is solved
// once for all checks, and only where some combination has it (the others
// stay empty): their results into unit, their number into unit_count.
// false when a run failed (reported).
bool Solve_Unit_Cases(Plate_Stage& s, const Check_Loads* checks, Run_Results* unit,
                      int* unit_count) {
  const Stairs_Check_Selection& runs = s.context.checks;
  bool line_used[4] = {false, false, false, false};
  for (int c = 0; c < kCheckSlotCount; ++c)
    if (runs.Runs(c))
      for (int rr = 0; rr < checks[c].r; ++rr)
        for (int q = 0; q < 4; ++q)
          if (checks[c].cases[rr][q] != 0.0) line_used[q] = true;
  int first = 0;
  while (first < kCheckSlotCount && !runs.Runs(first)) ++first;
  Free_Line_Load_Values(s.lines);
  Alloc_Line_Load_Values(s.lines, 2);
  int count = 2;
  for (int q = 0; q < 4; ++q)
    if (line_used[q]) count = 3 + q;
  *unit_count = count;
  Plate_Model_Record* model = s.model;
  for (int u = 0; u < count; ++u) {
    double line_case[4] = {0.0, 0.0, 0.0, 0.0};
    model->self_weight = u == 0 ? s.loads.unit_weight : 0.0;
    model->area_load = u == 0 ? s.loads.dead_load : u == 1 ? s.loads.live_load : 0.0;
    // line_case columns: f0, f1, m0, m1 of the unit line load
    if (u >= 2 && line_used[u - 2]) line_case[u - 2] = 1.0;
    Set_Lines(s.lines, line_case);
    if (u >= 2 && !line_used[u - 2]) {
      // a case that no combination has: nothing to solve
      unit[u] = Run_Results{};
      continue;
    }
    if (!Solve_Once(s, first, u + 1)) return false;
    if (!Read_Run(s.block, u, s.work, &unit[u])) {
      Report_Unreadable(s, first, u);
      return false;
    }
    if (!Take_Edge_Moments(s, Patch_Loads(*model, model->self_weight, model->area_load, line_case),
                           &unit[u], nullptr)) {
      Report_Edge_Failure(s);
      return false;
    }
    if (s.ultimate_runs &&
        !Solve_Patches(s, Patch_Loads(*model, model->self_weight, model->area_load, line_case))) {
      Report_Patch_Failure(s);
      return false;
    }
    for (std::vector<End_Patch>* list : {&s.patches, &s.corners})
      for (End_Patch& p : *list)
        for (int h = p.first_level; h < 2; ++h) p.unit[h][u] = p.fine[h];
  }
  return true;
}

// The combinations of check c: each from the load cases (superposed) or
// from a run of its own, folded into the records with its control sum; p
// counts the combinations of the landing for the progress display, out of
// total. false when a run failed (reported).
bool Fold_Check(Plate_Stage& s, int c, const Check_Loads& L, bool superpose,
                const Run_Results* unit, int unit_count, Run_Results* combined, int* p,
                int total) {
  Landing_Result_Block* block = s.block;
  Plate_Model_Record* model = s.model;
  const int r = L.r;
  block->combination_count[c] = 4 * r;
  Clear_Check_Envelopes(block, c);
  Keep_Control_Sum(block, c, Control_Sum{});
  Control_Sum governing, worst;
  // The lengths of the two load segments along the edge.
  const double segment[2] = {std::fabs(model->load_node_x[1] - model->load_node_x[0]),
                             std::fabs(model->load_node_x[3] - model->load_node_x[2])};
  if (!superpose) {
    // The allocation does not give back arrays of an earlier check.
    Free_Line_Load_Values(s.lines);
    Alloc_Line_Load_Values(s.lines, 2);
  }
  for (int v = 0; v < 4; ++v) {
    // A variant with the loads of an earlier one of this check gives the
    // same results: its combinations are folded from that run.
    int same = -1;
    for (int u = 0; u < v && same < 0; ++u)
      if (L.self_weight[u] == L.self_weight[v] && L.area[u] == L.area[v]) same = u;
    for (int rr = 0; rr < r; ++rr) {
      const int j = v * r + rr;
      ++*p;
      Step_Landing_Progress(*p, 1.0f - static_cast<float>(*p) / static_cast<float>(total));
      if (superpose) {
        // own weight and finishes with gamma_G (or 1), the live load in
        // the variants 2 and 3 with gamma_Q
        const double g = (v == 0 || v == 2) ? L.gG : 1.0;
        const double factor[kUnitCases] = {g,
                                           v >= 2 ? L.gQ : 0.0,
                                           L.cases[rr][0],
                                           L.cases[rr][1],
                                           L.cases[rr][2],
                                           L.cases[rr][3]};
        Combine(&Run_Results::nodes, unit, factor, unit_count, combined);
        Combine(&Run_Results::supports, unit, factor, unit_count, combined);
        Combine(&Run_Results::elements, unit, factor, unit_count, combined);
        if (c == kCheckUltimate && Has_Patches(s)) {
          Combine_Patch_Cases(s, factor, unit_count);
          Fold_Patches(s);
        }
      } else {
        int run = j;
        if (same >= 0) {
          run = same * r + rr;
        } else {
          model->self_weight = L.self_weight[v];
          model->area_load = L.area[v];
          Set_Lines(s.lines, L.cases[rr]);
          if (!Solve_Once(s, c, j + 1)) return false;
          if (c == kCheckUltimate) {
            if (!Solve_Patches(s, Patch_Loads(*model, L.self_weight[v], L.area[v], L.cases[rr]))) {
              Report_Patch_Failure(s);
              return false;
            }
            Fold_Patches(s);
          }
        }
        if (!Read_Run(block, run, s.work, combined)) {
          Report_Unreadable(s, c, run);
          return false;
        }
        // (A variant read again from an earlier run takes that run's.)
        if (s.edge_runs.size() < static_cast<std::size_t>(4 * r)) s.edge_runs.resize(4 * r);
        if (same >= 0) {
          Put_Edge_Moments(s, s.edge_runs[static_cast<std::size_t>(run)], combined);
        } else if (!Take_Edge_Moments(s, Patch_Loads(*model, L.self_weight[v], L.area[v], L.cases[rr]),
                                      combined, &s.edge_runs[static_cast<std::size_t>(j)])) {
          Report_Edge_Failure(s);
          return false;
        }
      }
      double supports = 0.0;
      Fold_Results(block, c, j, s.selector, *combined, s.work, &supports);
      // The document shows the control sum of the combination with the
      // largest applied load; every combination's must hold.
      const Control_Sum sum = Control_Of(L, v, rr, s.loads, *model, segment, supports);
      if (governing.combination == 0 || sum.applied > governing.applied) governing = sum;
      if (worst.combination == 0 || sum.Deviation() > worst.Deviation()) worst = sum;
    }
  }
  // Support forces that do not carry the plate's loads leave it unsound:
  // its control sum is then that of the combination furthest off.
  const bool off = worst.combination > 0 && worst.Deviation() > g_control_limit;
  Keep_Control_Sum(block, c, off ? worst : governing);
  if (off) block->flags |= LANDING_CONTROL_FAILED;
  return true;
}

}  // namespace

int Solve_Landing_Plate(Stairs_Record* record, int k, int kind, Landing_Result_Block* block,
                        Plate_Model_Record* model, Line_Load_Values* lines,
                        const Landing_Plate_Loads& loads, int foot_connection,
                        int head_connection, const Flight_Result_Block* foot_flight,
                        const Flight_Result_Block* head_flight, int process_number,
                        std::FILE* errors, const Stairs_Calc_Context& context) {
  g_solver_runs = 0;
  const int active = context.checks.Count();
  const int total = kLandingCombinationsMax * (active > 0 ? active : 1);
  Open_Solver_Progress(k, context);

  // Whatever happens below: the model and the line loads go back, the
  // solver's files are removed and the message is closed.
  struct Finish {
    Plate_Model_Record* model;
    Line_Load_Values* lines;
    int number;
    ~Finish() {
      Free_Plate_Model(model);
      Free_Line_Load_Values(lines);
      Remove_FE_Files(number);
      Close_Landing_Progress();
    }
  } finish{model, lines, process_number};

  if (!record || !block || !model || !lines || !block->nodes || !block->elements ||
      !block->supports)
    return 1;
  block->flags &= ~(LANDING_CONTROL_FAILED | LANDING_PATCH_FAILED);
  block->failed_patch_x = 0.0;
  Plate_Stage s(record, k, kind, block, model, lines, loads, process_number, errors, context);
  s.dx = model->size_x / (model->div_x > 0 ? model->div_x : 1);
  s.dy = model->size_y / (model->div_y > 0 ? model->div_y : 1);
  s.selector = record->print_selection_index;
  s.ultimate_runs = context.checks.Runs(kCheckUltimate);
  block->end_patches = 0;
  block->end_patch_depth = 0.0;
  block->corner_patches = 0;
  Clear_Landing_Corner_Shear(block);

  Check_Loads checks[kCheckSlotCount];
  const bool loaded =
      Build_Check_Loads(s, foot_connection, head_connection, foot_flight, head_flight, checks);
  // The records keep the combinations of the selected check alone.
  const int kept = s.selector;
  const int rows = loaded && kept >= 0 && kept < kCheckSlotCount && context.checks.Runs(kept)
                       ? 4 * checks[kept].r
                       : 0;
  if (!Keep_Landing_Combinations(block, rows) || !loaded) return 1;
  const bool superpose = g_superpose && model->mode == 1;
  Run_Results unit[kUnitCases];
  int unit_count = 0;
  if (superpose && !Solve_Unit_Cases(s, checks, unit, &unit_count)) return 1;
  Run_Results combined;
  int p = 0;
  for (int c = 0; c < kCheckSlotCount; ++c) {
    if (!context.checks.Runs(c)) continue;
    if (!Fold_Check(s, c, checks[c], superpose, unit, unit_count, &combined, &p, total)) return 1;
  }
  Keep_Held_Nodes(s);
  return 0;
}

void Set_Landing_Control_Limit(double fraction) { g_control_limit = fraction; }
double Landing_Control_Limit() { return g_control_limit; }

bool Landing_Control_Sum_Holds(const Landing_Result_Block& block, int c) {
  if (c < 0 || c > 3 || block.control_combination[c] < 1) return true;
  const double applied = block.control_applied[c], supports = block.control_supports[c];
  return !(applied != 0.0 && std::fabs(supports - applied) / std::fabs(applied) > g_control_limit);
}

void Set_Landing_Superposition(bool on) { g_superpose = on; }
bool Landing_Superposition() { return g_superpose; }

// The landing plates: mesh and support points, line-load cases, the solver
// runs with their envelopes and the design at the element points.
#include <chrono>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/memory.hpp"
#include "common/workfiles.hpp"
#include "concrete/concrete.hpp"
#include "plate/fem_pl.hpp"
#include "plate/plate_driver.hpp"
#include "plate/plate_model.hpp"
#include "plate/plate_results.hpp"
#include "stairs/analysis/envelopes.hpp"
#include "stairs/analysis/flight_design.hpp"
#include "default_stairs.hpp"
#include "headless.hpp"
#include "host/winlib.h"
#include "screen.hpp"
#include "stage_context.hpp"
#include "material/grade_lists.hpp"
#include "common/text/cp850.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/landing_design.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/analysis/landing_patch.hpp"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/analysis/landing_shear.hpp"
#include "stairs/analysis/landing_solve.hpp"
#include "stairs/model/load_categories.hpp"
#include "stairs/analysis/result_blocks.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

constexpr int kProcess = 7;

// ---------------------------------------------------------------------------
// Mesh and support points.

TEST(LandingMesh, ThreeSidedLandingOfTheExample) {
  int nx = 0, ny = 0;
  ASSERT_EQ(Landing_Mesh_Divisions(20, 0.0, 290.0, 160.0, &nx, &ny), 1);
  EXPECT_EQ(nx, 18);
  EXPECT_EQ(ny, 20);
  std::vector<double> x(nx + 1 + 2 * ny), y(x.size());
  std::vector<int> bits(x.size());
  const int n = Place_Landing_Supports(290.0, 160.0, nx, ny, 0, 0.0, x.data(), y.data(),
                                       bits.data(), static_cast<int>(x.size()));
  ASSERT_EQ(n, 59);
  EXPECT_EQ(bits[0], 1 | 2);                          // corner (0, 0)
  EXPECT_EQ(bits[1], 2);                              // left edge
  EXPECT_EQ(bits[21], 1);                             // back edge
  EXPECT_DOUBLE_EQ(x[38], 290.0);                     // corner (B, 0)
  EXPECT_EQ(bits[38], 1 | 4);
  EXPECT_EQ(bits[58], 4);
  EXPECT_DOUBLE_EQ(y[58], 160.0);
  // One place too few is refused.
  EXPECT_EQ(Place_Landing_Supports(290.0, 160.0, nx, ny, 0, 0.0, x.data(), y.data(), bits.data(),
                                   58),
            -1);
}

TEST(LandingMesh, DivisionsAndZones) {
  struct Case {
    int n;
    double w, B, L;
    int nx, ny;
  } cases[] = {
      {20, 0.0, 290.0, 40.0, 20, 10},      // short landing: ny at least 10
      {200, 0.0, 2000.0, 160.0, 80, 32},   // wide one with many divisions: cut to 80
      {20, 0.0, 290.0, 2000.0, 10, 28},    // long one: nx at least 10
      {20, 0.005, 290.0, 160.0, 36, 40},   // n doubled, meshed as without consoles
      {20, 30.0, 290.0, 160.0, 40, 23},    // consoles: square elements
  };
  for (const Case& c : cases) {
    int nx = -1, ny = -1;
    EXPECT_EQ(Landing_Mesh_Divisions(c.n, c.w, c.B, c.L, &nx, &ny), 1);
    EXPECT_EQ(nx, c.nx) << c.w << " " << c.L;
    EXPECT_EQ(ny, c.ny) << c.w << " " << c.L;
  }
  int nx = -1, ny = -1;
  EXPECT_EQ(Landing_Mesh_Divisions(0, 0.0, 290.0, 160.0, &nx, &ny), 0);
  EXPECT_EQ(nx + ny, 0);

  // With the effective depth d the first element centre beside every edge
  // lies within d of it: divisions that do so stand (the example's 18 x 20
  // at d = 16.5 cm, a console landing's square elements), the others grow
  // (nx even), beyond the parameter's 80 up to 200 in a direction and
  // 16000 elements; beyond those d stays unresolved.
  const Case deep[] = {
      {20, 0.0, 290.0, 160.0, 18, 20},     // d = 16.5: the example's mesh
      {20, 0.0, 290.0, 459.0, 20, 29},     // 11 cm, d = 8: 10 x 19 by n alone
      {20, 0.0, 290.0, 330.0, 20, 21},     // 10 x 19 by n alone
      {20, 30.0, 290.0, 459.0, 26, 42},    // consoles: elements 11 cm wide
      {20, 0.0, 290.0, 1200.0, 28, 110},   // d = 5.5: rows of 10.9 cm
      {20, 0.0, 2000.0, 160.0, 126, 10},   // columns of 15.9 cm
      {20, 0.0, 2000.0, 2000.0, 126, 125}, // 15750 elements
      {20, 0.0, 290.0, 5000.0, 28, 200},   // rows of 25 cm: beyond 200
      {20, 0.0, 4000.0, 4000.0, 80, 200},  // beyond 16000 elements: nx lowered
  };
  const double depth[] = {16.5, 8.0, 8.0, 8.0, 5.5, 8.0, 8.0, 5.5, 8.0};
  const bool resolved[] = {true, true, true, true, true, true, true, false, false};
  for (std::size_t k = 0; k < std::size(deep); ++k) {
    const Case& c = deep[k];
    nx = ny = -1;
    EXPECT_EQ(Landing_Mesh_Divisions(c.n, c.w, c.B, c.L, &nx, &ny, depth[k]), 1);
    EXPECT_EQ(nx, c.nx) << k;
    EXPECT_EQ(ny, c.ny) << k;
    EXPECT_LE(nx * ny, 16000) << k;
    EXPECT_EQ(std::max(c.B / nx, c.L / ny) / 2.0 <= depth[k], resolved[k]) << k;
  }
  // The plate analysis meshes what it is given within its limits, nx even.
  const int fit[][4] = {{160, 160, 100, 160}, {200, 220, 80, 200}, {40, 300, 40, 200},
                        {4, 5, 10, 10}, {79, 81, 78, 81}};
  for (const auto& f : fit) {
    nx = f[0], ny = f[1];
    Fit_Landing_Mesh(&nx, &ny);
    EXPECT_EQ(nx, f[2]) << f[0] << " x " << f[1];
    EXPECT_EQ(ny, f[3]) << f[0] << " x " << f[1];
  }

  // Two-sided without consoles: both side edges with their back corners,
  // nothing inside the back edge.
  double x[64], y[64];
  int bits[64];
  int n = Place_Landing_Supports(290.0, 160.0, 18, 20, 1, 0.0, x, y, bits, 64);
  ASSERT_EQ(n, 42);
  EXPECT_EQ(bits[0], 2);
  EXPECT_EQ(bits[21], 4);
  for (int i = 0; i < n; ++i) EXPECT_TRUE(x[i] == 0.0 || x[i] == 290.0) << i;

  // Consoles 30 cm wide on a two-sided landing: only the four zones.
  n = Place_Landing_Supports(290.0, 160.0, 40, 23, 1, 30.0, x, y, bits, 64);
  ASSERT_GT(n, 4);
  for (int i = 0; i < n; ++i) {
    const bool back = y[i] < 160.0 / 23 + 30.0, front = y[i] > 160.0 - 30.0 - 160.0 / 23;
    EXPECT_TRUE(back || front) << i;
    const int expect = x[i] == 0.0 ? (back ? 1 : 0) | (front ? 4 : 0)
                                   : (back ? 2 : 0) | (front ? 8 : 0);
    EXPECT_EQ(bits[i], expect) << i;
  }
}

// What the analysis held, counted against the walls, on a plate made by
// hand (1.00 x 0.60 m, 4 x 3 elements, three-sided without consoles): the
// walls' nodes alone pass; the right wall's node line held a column
// inside it instead (as an anchor a rounding inside the last column once
// held it), its free corner and the nodes beside it are named; a plate
// that nothing moved is not judged.
TEST(LandingMesh, HeldNodesAreCountedAgainstTheWalls) {
  const int nx = 4, ny = 3;
  const double B = 100.0, L = 60.0;
  std::vector<Landing_Node_Result> nodes(static_cast<std::size_t>((nx + 1) * (ny + 1)));
  Landing_Result_Block b{};
  b.nx = nx, b.ny = ny;
  b.node_count = static_cast<int>(nodes.size());
  b.nodes = nodes.data();
  Landing_Choice c{};
  c.length = L, c.thickness = 16.0, c.cover_top = c.cover_bottom = 3.0;
  auto held_where = [&](auto held) {
    b.flags = 0;
    for (int i = 0; i <= nx; ++i)
      for (int j = 0; j <= ny; ++j) {
        Landing_Node_Result& n = nodes[static_cast<std::size_t>(i * (ny + 1) + j)];
        n.x = i * (B / nx), n.y = j * (L / ny), n.held = held(i, j) ? 1 : 0;
      }
    Check_Landing_Holds(&b, B, L, 0, 0.0);
  };
  held_where([&](int i, int j) { return i == 0 || i == nx || j == 0; });
  EXPECT_FALSE(b.flags & LANDING_SUPPORT_FAILED);
  const int wall_nodes[4] = {nx + 1, ny + 1, ny + 1, 0};
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(b.hold.line_nodes[g], wall_nodes[g]) << g;
    EXPECT_EQ(b.hold.line_held[g], wall_nodes[g]) << g;
  }
  EXPECT_EQ(b.hold.free_corners + b.hold.stray_nodes, 0);
  EXPECT_EQ(Landing_Refusal_Of(b, c, B, true), LANDING_REFUSED_NONE);

  held_where([&](int i, int j) { return i == 0 || i == nx - 1 || j == 0; });
  EXPECT_TRUE(b.flags & LANDING_SUPPORT_FAILED);
  EXPECT_EQ(b.hold.line_held[2], 1);       // its back corner, on the back wall
  EXPECT_EQ(b.hold.free_corners, 1 << 3);  // (B, L)
  EXPECT_EQ(b.hold.stray_nodes, ny);
  ASSERT_EQ(Landing_Refusal_Of(b, c, B, true), LANDING_REFUSED_SUPPORTS);
  EXPECT_EQ(Landing_Refusal_Text(LANDING_REFUSED_SUPPORTS, 0, b, c, B),
            cp850::FromUtf8(" Podestplatte 1 nicht bemessen: FE-Lagerung weicht von den "
                            "Lagerbänken ab: Lagerbank 3 hält 1 von 4 Knoten, Ecke bei x = "
                            "1.000 m, y = 0.600 m frei, 3 Knoten außerhalb der Lagerbänke "
                            "gehalten"));

  held_where([](int, int) { return true; });
  EXPECT_FALSE(b.flags & LANDING_SUPPORT_FAILED);
  EXPECT_EQ(b.hold.line_nodes[0], 0);
}

// ---------------------------------------------------------------------------
// Line-load cases.

TEST(LandingLoads, CaseCountsAndPairs) {
  double W[20];
  for (int i = 0; i < 20; ++i) W[i] = 100.0 + i;
  double cases[kLandingLineLoadCasesMax][4];
  struct Row {
    int kind, foot_rigid, head_rigid, count;
  } rows[] = {
      {LANDING_KIND_LOWER, 0, 1, 3},          {LANDING_KIND_LOWER, 1, 0, 5},
      {LANDING_KIND_UPPER, 1, 0, 3},          {LANDING_KIND_UPPER, 0, 1, 5},
      {LANDING_KIND_HEAD_OF_FIRST, 0, 0, 9},  {LANDING_KIND_HEAD_OF_FIRST, 1, 0, 15},
      {LANDING_KIND_FOOT_OF_LAST, 0, 1, 15},  {LANDING_KIND_FOOT_OF_LAST, 1, 1, 25},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Build_Landing_Line_Load_Cases(r.kind, W, r.foot_rigid, r.head_rigid, cases),
              r.count)
        << r.kind << r.foot_rigid << r.head_rigid;

  // Lower landing: F1 = (W14, W15) alone on segment 0.
  Build_Landing_Line_Load_Cases(LANDING_KIND_LOWER, W, 1, 0, cases);
  EXPECT_EQ(cases[0][0] + cases[0][1] + cases[0][2] + cases[0][3], 0.0);
  EXPECT_EQ(cases[1][0], 114.0);
  EXPECT_EQ(cases[1][2], 115.0);
  EXPECT_EQ(cases[1][1], 0.0);
  EXPECT_EQ(cases[3][0], 103.0);  // F3 = (W3, W2)
  EXPECT_EQ(cases[3][2], 102.0);

  // Head of the first flight: the foot pairs on segment 1, the head pairs on
  // segment 0, then (H1, F1) ... and with both ends rigid (H4, F3) last.
  Build_Landing_Line_Load_Cases(LANDING_KIND_HEAD_OF_FIRST, W, 1, 1, cases);
  EXPECT_EQ(cases[1][1], 114.0);
  EXPECT_EQ(cases[1][0], 0.0);
  EXPECT_EQ(cases[5][0], 108.0);  // H1 = (W8, W9)
  EXPECT_EQ(cases[5][2], 109.0);
  EXPECT_EQ(cases[9][0], 108.0);  // (H1, F1)
  EXPECT_EQ(cases[9][1], 114.0);
  EXPECT_EQ(cases[16][0], 117.0);  // (H4, F3): H4 = (W17, W16), F3 = (W3, W2)
  EXPECT_EQ(cases[16][2], 116.0);
  EXPECT_EQ(cases[16][1], 103.0);
  EXPECT_EQ(cases[16][3], 102.0);

  // An intermediate landing between two flights: every pair of the one
  // flight (none, the shear extremes, at a rigid joint the moment extremes)
  // meets every pair of the other, whichever flight is loaded and whichever
  // is empty; each once where all pairs differ. Where each moment extreme
  // comes with a shear extreme (as at the joint of a continuous flight),
  // the cases are those of the counts above.
  double same[20];
  std::copy(W, W + 20, same);
  for (auto [moment_pair, shear_pair] : {std::pair{13, 14}, {3, 4}, {7, 8}, {17, 18}}) {
    same[moment_pair] = same[shear_pair];              // the shear at the moment extreme
    same[moment_pair - 1] = same[shear_pair + 1];      // the moment extreme
  }
  for (const double* w : {static_cast<const double*>(W), static_cast<const double*>(same)})
    for (int kind : {LANDING_KIND_HEAD_OF_FIRST, LANDING_KIND_FOOT_OF_LAST})
      for (int foot_rigid : {0, 1})
        for (int head_rigid : {0, 1}) {
          const bool distinct = w == W;
          SCOPED_TRACE(testing::Message() << kind << foot_rigid << head_rigid << distinct);
          const int r = Build_Landing_Line_Load_Cases(kind, w, foot_rigid, head_rigid, cases);
          // The pairs by hand: (line force, moment) of w.
          auto pair = [w](int force, int moment) { return std::pair{w[force], w[moment]}; };
          std::vector<std::pair<double, double>> foot = {{0, 0}, pair(14, 15), pair(4, 5)};
          std::vector<std::pair<double, double>> head = {{0, 0}, pair(8, 9), pair(18, 19)};
          if (foot_rigid) foot.insert(foot.end(), {pair(3, 2), pair(13, 12)});
          if (head_rigid) head.insert(head.end(), {pair(7, 6), pair(17, 16)});
          const auto& seg0 = kind == LANDING_KIND_HEAD_OF_FIRST ? head : foot;
          const auto& seg1 = kind == LANDING_KIND_HEAD_OF_FIRST ? foot : head;
          const int before = 9 + (foot_rigid + head_rigid) * 2 + (foot_rigid && head_rigid ? 4 : 0);
          ASSERT_EQ(r, distinct ? static_cast<int>(seg0.size() * seg1.size()) : before);
          std::vector<int> seen(seg0.size() * seg1.size(), 0);
          for (int c = 0; c < r; ++c) {
            const std::pair<double, double> a{cases[c][0], cases[c][2]}, b{cases[c][1], cases[c][3]};
            for (std::size_t i = 0; i < seg0.size(); ++i)
              for (std::size_t j = 0; j < seg1.size(); ++j)
                if (seg0[i] == a && seg1[j] == b) ++seen[i * seg1.size() + j];
          }
          for (int n : seen) {
            if (distinct)
              EXPECT_EQ(n, 1);
            else
              EXPECT_GE(n, 1);
          }
        }

  double g = 0, q = 0;
  Landing_Load_Factors(1, 2, &g, &q);
  EXPECT_EQ(g, 1.0);
  EXPECT_EQ(q, 0.8);
  // The crack check uses the ψ2 of the table that the document prints, for
  // every category (3: 0.6 and 5: 0.0, not the value of category 2).
  for (int category = 0; category < kLoadCategoryCount; ++category) {
    Landing_Load_Factors(1, category, &g, &q);
    EXPECT_EQ(q, Load_Category_Psi2(category)) << category;
  }
  Landing_Load_Factors(1, 3, &g, &q);
  EXPECT_EQ(q, 0.6);
  Landing_Load_Factors(1, 5, &g, &q);
  EXPECT_EQ(q, 0.0);
}

// ---------------------------------------------------------------------------
// Analysis and design of the lower landing of the default staircase.

class LandingPlate : public Default_Stairs_Test {
 protected:
  void SetUp() override {
    Start_Default_Stairs("landing_test");
    if (HasFatalFailure()) return;
    rec_->print_landings = 0;
    rec_->print_landing_lower = rec_->print_landing_upper = rec_->print_landing_intermediate = 1;
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0);
    checks_ = Last_Stairs_Check_Selection();
  }
  // The checks of the last calculation, of them only those given on.
  void Only_Checks(int c0, int c1, int c2) {
    checks_ = Last_Stairs_Check_Selection();
    checks_.ultimate.on = c0 != 0;
    checks_.crack.on = c1 != 0;
    checks_.characteristic.on = c2 != 0;
  }
  // The lower landing L cm long on the support and foot joint given, the
  // flight's foot shear P kN/m (and, at a rigid joint, the end moment M
  // kNm/m with it) its only end actions, the design's checks alone.
  void Lower_Landing_Under_Foot_Shear(double L, int support, int joint, double P,
                                      double M = 0.0) {
    rec_->lower_landing_length = L;
    rec_->lower_landing_support = support;
    rec_->foot_connection = joint;
    Fill_Analysed_Geometry(rec_.get());
    for (auto& row : rec_->flight_results[0].check_results)
      for (double& v : row) v = 0.0;
    for (auto& row : rec_->flight_results[0].check_results)
      for (int x : {kMinimum, kMaximum}) {
        row[Flight_Check_End(x, 0, kEndShearAtV)] = P;
        row[Flight_Check_End(x, 0, kEndShearAtM)] = M != 0.0 ? P : 0.0;
        row[Flight_Check_End(x, 0, kEndMomentAtV)] = -M;
        row[Flight_Check_End(x, 0, kEndMomentAtM)] = -M;
      }
    Only_Checks(1, 0, 0);
  }
  // The lower landing analysed on the mesh f times as fine as its own (f
  // 1 or 2) and designed: 0 when both went through.
  int Analyse_And_Design_Lower(int f) {
    Set_Landing_Mesh_Refinement(f);
    const int analysed = Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context());
    Set_Landing_Mesh_Refinement(1);
    return analysed != 0 ? analysed : Design_Landing_Plates(rec_.get(), 0, errors_, Context());
  }
  // The lower landing B x L cm, t cm thick at axis distances of 3.5 cm,
  // with a rigid foot joint over the flight's strip 0 .. b, under the
  // flight's end shear of 30 kN/m and its end moment of 30 kNm/m alone.
  struct Rigid_Landing {
    double B, b, t, L;
    int support;
  };
  void Rigid_Lower_Landing(const Rigid_Landing& c) {
    rec_->stairwell_width = c.B;
    rec_->flight_width = c.b;
    rec_->lower_landing_thickness = c.t;
    rec_->lower_landing_cover_top = rec_->lower_landing_cover_bottom = 3.5;
    Lower_Landing_Under_Foot_Shear(c.L, c.support, 1, 30.0, 30.0);
  }
  // What the stages below are handed: these checks and the geometry of the
  // record's input.
  Stairs_Calc_Context Context() const { return Stage_Context(rec_.get(), checks_); }
  std::string Errors() {
    std::string text;
    std::rewind(errors_);
    char line[512];
    while (std::fgets(line, sizeof line, errors_)) text += line;
    return text;
  }
  bool No_Solver_Files() const {
    for (const char* ext : {".fin", ".net", ".ele", ".kne", ".ane"}) {
      char name[64];
      std::snprintf(name, sizeof name, "/S1_%02d%s", kProcess, ext);
      if (access((folder_ + name).c_str(), F_OK) == 0) return false;
    }
    return true;
  }
  // A landing carried by its two side walls only and without the flight's
  // reactions: a one-way slab over the stairwell width.
  void Make_One_Way_Lower_Landing() {
    rec_->lower_landing_support = 1;
    for (auto& row : rec_->flight_results[0].check_results)
      for (double& v : row) v = 0.0;
  }
  Landing_Result_Block& Lower() { return rec_->landing_results[0]; }
  // The one-way landing 11 cm thick (d = 8 cm) whose default mesh once
  // left d unresolved, its own plate alone in the document.
  void Make_Thin_Lower_Landing() {
    Make_One_Way_Lower_Landing();
    rec_->lower_landing_thickness = 11.0;
    rec_->lower_landing_cover_top = 3.0;
    rec_->lower_landing_cover_bottom = 2.5;
    rec_->print_landing_intermediate = 0;
  }

  // Sum and turning moment Σ F·y (kN, kN·cm) of the support forces of
  // combination j, kept for the selected check.
  static void Support_Sums(const Landing_Result_Block& b, int j, double* sum, double* turning) {
    *sum = *turning = 0.0;
    for (int i = 0; i < b.support_count; ++i) {
      *sum += b.supports[i].combination[j][0];
      *turning += b.supports[i].combination[j][0] * b.supports[i].y;
    }
  }

  // Landing block k of flight type `part`, analysed in the bending check
  // with the per-combination forces kept (print_selection_index 0): the
  // support forces of each combination carry the landing's own loads
  // (factored by hand: 1.35 on the dead loads, 1.5 on the live load) plus
  // the line forces of its cases over the flight width b, within the
  // fraction `tolerance`; the control sum is that of the combination with
  // the largest load. The flights' sum of line forces over all cases.
  double Expect_Block_Equilibrium(int part, int k, double tolerance) {
    Landing_Choice ch;
    EXPECT_EQ(Select_Landing_Block(rec_.get(), part, k, &ch, Context().geometry), 1) << k;
    const Landing_Result_Block& blk = rec_->landing_results[k];
    EXPECT_EQ(blk.analysed, 1) << k;
    EXPECT_FALSE(blk.flags & LANDING_CONTROL_FAILED) << k;
    const double B = rec_->stairwell_width / 100.0, b = rec_->flight_width / 100.0;
    const bool intermediate = ch.kind >= LANDING_KIND_HEAD_OF_FIRST;
    const int foot_rigid =
        (intermediate ? rec_->intermediate_connection : rec_->foot_connection) == 1;
    const int head_rigid =
        (intermediate ? rec_->intermediate_connection : rec_->head_connection) == 1;
    double cases[kLandingLineLoadCasesMax][4];
    const int r = Build_Landing_Line_Load_Cases(ch.kind, blk.flight_loads[0], foot_rigid,
                                                head_rigid, cases);
    EXPECT_EQ(blk.combination_count[0], 4 * r) << k;
    const double area = B * ch.length / 100.0;
    const double dead = (rec_->unit_weight_slab * ch.thickness / 100.0 + ch.dead_load) * area;
    const double live = ch.live_load * area;
    double flight_total = 0.0, largest = -1e300;
    int governing = -1;
    for (int j = 0; j < 4 * r; ++j) {
      const int v = j / r, rr = j % r;
      const double line = (cases[rr][0] + cases[rr][1]) * b;
      flight_total += std::fabs(line);
      const double load = (v % 2 == 0 ? 1.35 : 1.0) * dead + (v >= 2 ? 1.5 * live : 0.0) + line;
      double sum = 0.0, turning = 0.0;
      Support_Sums(blk, j, &sum, &turning);
      EXPECT_NEAR(sum, load, tolerance * load) << "block " << k << " combination " << j;
      if (load > largest + 1e-9 * std::fabs(load)) largest = load, governing = j;
    }
    // The document's control sum: the combination with the largest load,
    // that load, and the sum of its support forces.
    EXPECT_EQ(blk.control_combination[0], governing + 1) << k;
    EXPECT_NEAR(blk.control_applied[0], largest, 1e-6 * largest) << k;
    double sum = 0.0, turning = 0.0;
    Support_Sums(blk, governing, &sum, &turning);
    EXPECT_NEAR(blk.control_supports[0], sum, 1e-9 * std::fabs(sum)) << k;
    return flight_total;
  }

  // Every analysed landing of the record (Expect_Block_Equilibrium).
  void Expect_Equilibrium_Of_Every_Landing(int expected_landings, double tolerance = 0.005) {
    Only_Checks(1, 0, 0);
    rec_->print_selection_index = 0;
    for (int part = 0; part < rec_->calc_state; ++part)
      ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context()), 0) << Errors();
    int landings = 0;
    for (int part = 0; part < rec_->calc_state; ++part) {
      for (int k = part; k < rec_->landing_result_count; ++k) {
        Landing_Choice ch;
        if (!Select_Landing_Block(rec_.get(), part, k, &ch, Context().geometry)) continue;
        ++landings;
        EXPECT_GT(Expect_Block_Equilibrium(part, k, tolerance), 0.0) << k;  // the flights load it
      }
    }
    EXPECT_EQ(landings, expected_landings);
  }

  Headless_Host host_;
  Stairs_Check_Selection checks_;
};

TEST_F(LandingPlate, OneWayLandingMomentsAndReinforcementAgreeWithTheStripValue) {
  Make_One_Way_Lower_Landing();
  rec_->lower_landing_thickness = 16.0;
  rec_->print_landing_intermediate = 0;
  Only_Checks(1, 1, 1);
  // Rigid foot: five line-load cases, 20 combinations per check. A solver
  // run per combination: the crack and the characteristic checks run each
  // pair of equal variants once.
  Set_Landing_Superposition(false);
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  Set_Landing_Superposition(true);
  EXPECT_EQ(Landing_Solver_Runs(), 20 + 10 + 10);
  // The load cases solved once: without the flight's reactions only the
  // own weight with the finishes and the live load.
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  EXPECT_EQ(Landing_Solver_Runs(), 2);
  Landing_Result_Block& b = Lower();
  ASSERT_EQ(b.analysed, 1);
  EXPECT_EQ(b.node_count, 399);
  EXPECT_EQ(b.element_count, 360);
  EXPECT_EQ(b.support_count, 42);
  EXPECT_TRUE(b.flags & LANDING_ANALYSED);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(b.combination_count[c], 20) << c;
  EXPECT_TRUE(No_Solver_Files());

  // m_xx of the strip: (1.35 (25 * 0.16 + 1.5) + 1.5 * 3) B² / 8 next to
  // mid-span (element centres dx / 2 off the middle).
  const double q = 1.35 * (25.0 * 0.16 + 1.5) + 1.5 * 3.0;
  const double strip = q * 2.9 * 2.9 / 8.0 * (1.0 - 1.0 / (18.0 * 18.0));
  double m_max = -1e300, as_max = 0.0;
  for (int i = 0; i < b.element_count; ++i) {
    m_max = std::max(m_max, b.elements[i].check[0][0]);  // maximum row m_xx
  }
  EXPECT_NEAR(m_max, strip, 0.03 * strip);
  // Support forces of a combination add up to the load of the plate:
  // largest group mean of check 2 (g + q on one side) = (25 * 0.16 + 1.5 + 3)
  // * B / 2 * L over the points of the side.
  const double side = (25.0 * 0.16 + 1.5 + 3.0) * 2.9 / 2.0 * 1.6 / 21.0;
  EXPECT_NEAR(b.supports[0].check[2][2], side, 0.03 * side);
  // Every node is used by 1 to 4 elements, corners by one.
  EXPECT_EQ(b.nodes[0].element_count, 1);
  EXPECT_EQ(b.nodes[0].support_flag, 1);

  ASSERT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0) << Errors();
  EXPECT_TRUE(b.flags & LANDING_DESIGNED);
  EXPECT_FALSE(b.flags & (LANDING_DESIGN_FAILED | LANDING_NOT_DESIGNED));
  int at = 0;
  for (int i = 0; i < b.element_count; ++i)
    if (b.elements[i].check[0][52] > as_max) as_max = b.elements[i].check[0][52], at = i;
  // Bottom of direction 1 for m = strip, d = 13 cm, B500: between the lever
  // arms 0.95 d and 0.85 d, with the steel stress between fyd and the
  // 1.05 fyd of its hardening branch.
  const double fyd = 500.0 / 1.15;
  EXPECT_GT(as_max, 10.0 * strip / (0.95 * 0.13 * 1.05 * fyd));
  EXPECT_LT(as_max, 10.0 * strip / (0.85 * 0.13 * fyd));
  const Landing_Element_Result& e = b.elements[at];
  EXPECT_GE(e.governing[2], as_max);
  // rho_s = As / (b h), As both layers of the direction with more steel
  // (DIN 1045-1).
  EXPECT_NEAR(e.rho,
              std::fmax(e.governing[0] + e.governing[2], e.governing[1] + e.governing[3]) / 16.0,
              1e-9);
}

// The landings of the example solved once per load case and combined give
// the figures of a solver run per combination: the forces, deflections and
// support forces to rounding, the design's reinforcement, crack and stress
// results to far below the printed figures.
TEST_F(LandingPlate, CombinedLoadCasesEqualTheSolverRunPerCombination) {
  struct Landing {
    int combinations[4];
    std::vector<Landing_Node_Result> nodes;
    std::vector<Landing_Element_Result> elements;
    std::vector<Landing_Support_Result> supports;
    std::vector<double> benches, control;
    // The combinations the records keep (those of the block's own arrays).
    int rows = 0;
    std::vector<double> node_rows, element_rows;
  };
  rec_->print_landings = 1;
  int runs[2] = {0, 0};  // of the last landing: combined, per combination
  auto run = [&](bool superpose) {
    Set_Landing_Superposition(superpose);
    Invalidate_Stairs_Snapshot();  // calculated anew, not the kept results
    std::vector<Landing> out;
    const int rc = Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess);
    runs[superpose ? 0 : 1] = Landing_Solver_Runs();
    Set_Landing_Superposition(true);
    EXPECT_EQ(rc, 0) << Errors();
    for (int k = 0; k < rec_->landing_result_count; ++k) {
      const Landing_Result_Block& b = rec_->landing_results[k];
      if (!b.analysed) continue;
      Landing l;
      std::copy(b.combination_count, b.combination_count + 4, l.combinations);
      l.nodes.assign(b.nodes, b.nodes + b.node_count);
      l.elements.assign(b.elements, b.elements + b.element_count);
      l.supports.assign(b.supports, b.supports + b.support_count);
      l.rows = b.combination_rows;
      if (l.rows > 0) {
        const double* n = b.node_combinations[0];
        const double* e = b.element_combinations[0];
        l.node_rows.assign(n, n + std::size_t(6) * l.rows * b.node_count);
        l.element_rows.assign(e, e + std::size_t(5) * l.rows * b.element_count);
      }
      for (const Landing_Bench_Result& g : b.benches)
        for (const auto& row : g.check) l.benches.insert(l.benches.end(), row, row + 4);
      for (int c = 0; c < 4; ++c)
        l.control.insert(l.control.end(), {double(b.control_combination[c]),
                                           b.control_applied[c], b.control_supports[c]});
      out.push_back(std::move(l));
    }
    return out;
  };
  const std::vector<Landing> combined = run(true);
  const std::vector<Landing> each = run(false);
  ASSERT_EQ(combined.size(), 3u);
  ASSERT_EQ(each.size(), combined.size());
  // Own weight, live load and the flight's line force against the four
  // variants of two checks with their line-load cases.
  EXPECT_EQ(runs[0], 3);
  EXPECT_GT(runs[1], 4 * runs[0]);

  // Values of one kind (all the landing's values at one place of its
  // records) agree to `relative` of their largest magnitude.
  struct Field {
    std::vector<double> a, b;
  };
  auto expect_near = [](const Field& f, double relative, const char* what, size_t k) {
    double scale = 1.0;
    for (double v : f.a) scale = std::max(scale, std::fabs(v));
    double worst = 0.0;
    size_t at = 0;
    for (size_t i = 0; i < f.a.size(); ++i)
      if (std::fabs(f.a[i] - f.b[i]) > worst) worst = std::fabs(f.a[i] - f.b[i]), at = i;
    EXPECT_LE(worst, relative * scale) << what << " of landing " << k << " at " << at << ": "
                                       << f.a[at] << " vs " << f.b[at];
  };
  for (size_t k = 0; k < combined.size(); ++k) {
    const Landing& p = combined[k];
    const Landing& q = each[k];
    ASSERT_EQ(p.nodes.size(), q.nodes.size());
    ASSERT_EQ(p.elements.size(), q.elements.size());
    ASSERT_EQ(p.supports.size(), q.supports.size());
    for (int c = 0; c < 4; ++c) EXPECT_EQ(p.combinations[c], q.combinations[c]) << k;
    ASSERT_EQ(p.rows, q.rows) << k;
    // Node and element forces per component: the envelope rows, the
    // deflections, the combinations kept.
    for (int i = 0; i < 52; ++i) {
      Field f;
      for (int c = 0; c < 4; ++c)
        for (size_t n = 0; n < p.nodes.size(); ++n) {
          f.a.push_back(p.nodes[n].check[c][i]);
          f.b.push_back(q.nodes[n].check[c][i]);
        }
      expect_near(f, 1e-8, "node envelope", k);
    }
    for (int i = 0; i < 6; ++i) {
      Field f;
      for (size_t n = 0; n < p.nodes.size(); ++n)
        for (int j = 0; j < p.rows; ++j) {
          f.a.push_back(p.node_rows[(n * p.rows + j) * 6 + i]);
          f.b.push_back(q.node_rows[(n * q.rows + j) * 6 + i]);
        }
      expect_near(f, 1e-8, "node combination", k);
    }
    for (int i = 0; i < 62; ++i) {
      Field f;
      for (int c = 0; c < 4; ++c)
        for (size_t n = 0; n < p.elements.size(); ++n) {
          f.a.push_back(p.elements[n].check[c][i]);
          f.b.push_back(q.elements[n].check[c][i]);
        }
      // The envelope to rounding, the design from it to 1e-6.
      expect_near(f, i < 50 ? 1e-8 : 1e-6, "element check", k);
    }
    for (int i = 0; i < 5; ++i) {
      Field f;
      for (size_t n = 0; n < p.elements.size(); ++n)
        for (int j = 0; j < p.rows; ++j) {
          f.a.push_back(p.element_rows[(n * p.rows + j) * 5 + i]);
          f.b.push_back(q.element_rows[(n * q.rows + j) * 5 + i]);
        }
      expect_near(f, 1e-8, "element combination", k);
    }
    {
      Field f;
      for (size_t n = 0; n < p.elements.size(); ++n) {
        const Landing_Element_Result &x = p.elements[n], &y = q.elements[n];
        auto add = [&f](const double* a, const double* b, int count) {
          f.a.insert(f.a.end(), a, a + count);
          f.b.insert(f.b.end(), b, b + count);
        };
        add(x.shear, y.shear, 6);
        add(x.provided, y.provided, 4);
        add(x.crack, y.crack, 8);
        add(x.stress, y.stress, 5);
        add(x.governing, y.governing, 4);
        add(&x.rho, &y.rho, 1);
        add(&x.ved_vrdc_ratio, &y.ved_vrdc_ratio, 1);
      }
      expect_near(f, 1e-6, "element design", k);
    }
    {
      Field f;
      for (size_t n = 0; n < p.supports.size(); ++n) {
        const Landing_Support_Result &x = p.supports[n], &y = q.supports[n];
        for (int c = 0; c < 4; ++c) {
          f.a.insert(f.a.end(), x.check[c], x.check[c] + 3);
          f.b.insert(f.b.end(), y.check[c], y.check[c] + 3);
          f.a.insert(f.a.end(), x.corner_force[c], x.corner_force[c] + 2);
          f.b.insert(f.b.end(), y.corner_force[c], y.corner_force[c] + 2);
        }
        for (int j = 0; j < kLandingCombinationsMax; ++j) {
          f.a.push_back(x.combination[j][0]);
          f.b.push_back(y.combination[j][0]);
        }
      }
      expect_near(f, 1e-8, "support forces", k);
    }
    expect_near(Field{p.benches, q.benches}, 1e-8, "support lines", k);
    expect_near(Field{p.control, q.control}, 1e-8, "control sum", k);
  }
}

TEST_F(LandingPlate, EveryLandingOfTheExampleCarriesItsLoadsAndTheFlightReactions) {
  Expect_Equilibrium_Of_Every_Landing(3);
}

TEST_F(LandingPlate, BothLandingsOfOneFlightCarryItsReactions) {
  rec_->flight_count = 1;
  rec_->stairwell_width = rec_->flight_width;
  ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
  ASSERT_EQ(rec_->landing_result_count, 2);
  Expect_Equilibrium_Of_Every_Landing(2);

  // A wider stairwell, the lower landing two-sided on consoles and joined
  // by a console: the one flight keeps its strip on both landings.
  rec_->stairwell_width = 290.0;
  rec_->foot_connection = 2;
  rec_->lower_landing_support = 1;
  rec_->lower_console_strip_width = 20.0;
  rec_->plate_analysis_param = 5;
  ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
  Expect_Equilibrium_Of_Every_Landing(2);
}

// Staircases whose landings once lost the flights' loads on the edge y = L
// (a length of 2.20 m is 220.00000000000003 cm, and 41 rows of L / 41 end a
// rounding short of it): every plate carries them within 0.1 % and is
// designed.
TEST_F(LandingPlate, PlatesThatOnceLostTheFlightsLoadsCarryThemAndAreDesigned) {
  struct Staircase {
    int flights, joint;
    double B, L, t, cover;
  } cases[] = {
      {3, 0, 200.0, 220.0, 5.2, 2.5},   // meshed 38 x 41
      {5, 2, 350.0, 220.0, 24.0, 3.0},  // joints on consoles
      {5, 0, 349.0, 220.0, 20.0, 3.0},  // hinged joints
      {5, 0, 351.0, 220.0, 20.0, 3.0},
  };
  for (const Staircase& c : cases) {
    SCOPED_TRACE(c.flights * 1000 + c.B);
    rec_->flight_count = c.flights;
    rec_->total_rise = c.flights * 137.5;
    rec_->stairwell_width = c.B;
    rec_->flight_width = 100.0;
    rec_->lower_landing_length = rec_->upper_landing_length = c.L;
    rec_->lower_landing_thickness = rec_->upper_landing_thickness =
        rec_->intermediate_landing_thickness = c.t;
    for (double* a : {&rec_->lower_landing_cover_top, &rec_->lower_landing_cover_bottom,
                      &rec_->upper_landing_cover_top, &rec_->upper_landing_cover_bottom,
                      &rec_->intermediate_landing_cover_top,
                      &rec_->intermediate_landing_cover_bottom})
      *a = c.cover;
    rec_->foot_connection = rec_->head_connection = rec_->intermediate_connection = c.joint;
    rec_->print_landings = 1;
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    const int blocks = rec_->landing_result_count;
    for (int k = 0; k < blocks; ++k) {
      const Landing_Result_Block& b = rec_->landing_results[k];
      EXPECT_TRUE(b.flags & LANDING_DESIGNED) << k << ": " << Errors();
      EXPECT_FALSE(b.flags & (LANDING_NOT_DESIGNED | LANDING_CONTROL_FAILED)) << k;
    }
    if (c.flights == 3) {
      EXPECT_EQ(rec_->landing_results[0].nx, 38);
      EXPECT_EQ(rec_->landing_results[0].ny, 41);
    }
    Expect_Equilibrium_Of_Every_Landing(blocks, 0.001);
  }
}

// Every row count that the program can choose, 10 to 80, on plates of
// several lengths and widths with hinged, rigid and console joints: the
// support forces of every combination carry its loads, computed by hand,
// within 0.1 %.
TEST_F(LandingPlate, ControlSumsHoldOnEveryMeshTheProgramChooses) {
  rec_->print_landing_intermediate = 0;
  rec_->lower_landing_thickness = 10.0;  // d = 7 cm: rows of at most 14 cm
  rec_->print_selection_index = 0;
  const double widths[] = {200.0, 349.0, 351.0, 290.0};
  int meshes = 0;
  for (int rows = 10; rows <= 80; ++rows) {
    const int joint = rows % 3;  // 0 hinged, 1 rigid, 2 console
    const double B = widths[(rows / 3) % 4];
    const double w = joint == 2 ? 20.0 : 0.0;
    // The first length in whole millimetres (as typed) whose mesh has these
    // rows, as the analysis takes it: cm from the flight type's metres.
    double L = 0.0;
    int nx = 0, ny = 0;
    for (int mm = 300; mm <= 15000 && ny != rows; ++mm) {
      L = mm / 10.0;
      Landing_Mesh_Divisions(rec_->plate_analysis_param, w, B, L * 0.01 * 100.0, &nx, &ny, 7.0,
                             joint == 1);
    }
    ASSERT_EQ(ny, rows);
    SCOPED_TRACE(std::to_string(B) + " x " + std::to_string(L) + " joint " +
                 std::to_string(joint));
    rec_->stairwell_width = B;
    rec_->lower_console_strip_width = w;
    Lower_Landing_Under_Foot_Shear(L, joint == 2 ? 1 : 0, joint, 25.0, joint == 1 ? 8.0 : 0.0);
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
    ASSERT_EQ(Lower().nx, nx);
    ASSERT_EQ(Lower().ny, rows);
    EXPECT_GT(Expect_Block_Equilibrium(0, 0, 0.001), 0.0);
    ++meshes;
  }
  EXPECT_EQ(meshes, 71);
}

// Beyond 200 divisions in a direction the mesh cannot resolve d: a landing
// 50 m long, 10 cm thick at axis distances of 4.5 cm (d = 5.5 cm) has rows
// of 25 cm, one 40 m wide at d = 8 cm columns of 20 cm. Such a plate
// carries its loads but is not designed: the error list names it with its
// mesh and d. With d resolved the same plates are designed.
TEST_F(LandingPlate, PlateWhoseMeshCannotResolveDIsNamedAndNotDesigned) {
  struct Plate {
    double B, L, t, cover;
    int nx, ny;
    const char* line;
  } plates[] = {
      {290.0, 5000.0, 10.0, 4.5, 28, 200,
       " Podestplatte 1 nicht bemessen: FE-Netz 28 × 200 löst d = 5.5 cm nicht auf "
       "(erste Elementmitte 12.5 cm vom Rand)\n"},
      {4000.0, 160.0, 11.0, 3.0, 200, 10,
       " Podestplatte 1 nicht bemessen: FE-Netz 200 × 10 löst d = 8.0 cm nicht auf "
       "(erste Elementmitte 10.0 cm vom Rand)\n"},
  };
  rec_->print_landing_intermediate = 0;
  for (const Plate& p : plates) {
    SCOPED_TRACE(p.B * 10000 + p.L);
    rec_->stairwell_width = p.B;
    rec_->lower_landing_thickness = p.t;
    rec_->lower_landing_cover_top = rec_->lower_landing_cover_bottom = p.cover;
    Lower_Landing_Under_Foot_Shear(p.L, 0, 0, 20.0);
    std::rewind(errors_);
    ASSERT_EQ(ftruncate(fileno(errors_), 0), 0);
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
    Landing_Result_Block& b = Lower();
    ASSERT_EQ(b.nx, p.nx);
    ASSERT_EQ(b.ny, p.ny);
    EXPECT_TRUE(Landing_Control_Sum_Holds(b, 0));
    b.flags &= ~(LANDING_NOT_DESIGNED | LANDING_DESIGNED);
    EXPECT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0);
    EXPECT_TRUE(b.flags & LANDING_NOT_DESIGNED);
    EXPECT_FALSE(b.flags & LANDING_DESIGNED);
    EXPECT_EQ(b.refusal, LANDING_REFUSED_DEPTH);
    EXPECT_EQ(Errors(), cp850::FromUtf8(p.line));
  }
  // Without the bending and shear check d asks nothing of the mesh.
  Only_Checks(0, 1, 0);
  Lower().flags &= ~LANDING_NOT_DESIGNED;
  EXPECT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0);
  EXPECT_TRUE(Lower().flags & LANDING_DESIGNED);
  // A plate whose first element centres lie within d of its edges.
  Only_Checks(1, 0, 0);
  rec_->stairwell_width = 290.0;
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  ASSERT_LE(Landing_Mesh_Reach(Lower(), 290.0, 160.0), 8.0);
  Lower().flags &= ~LANDING_NOT_DESIGNED;
  EXPECT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0);
  EXPECT_TRUE(Lower().flags & LANDING_DESIGNED);
  EXPECT_EQ(Lower().refusal, LANDING_REFUSED_NONE);
}

// A landing too short for a mesh (0.05 cm) is never left out in silence:
// the calculation refuses it with its range, and the analysis, handed such
// a landing all the same, names it.
TEST_F(LandingPlate, LandingTooShortToMeshIsRefusedOrNamed) {
  rec_->lower_landing_length = 0.05;
  EXPECT_NE(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0);
  EXPECT_EQ(Errors(), cp850::FromUtf8(" Berechnung abgebrochen: Länge Podest unten = 0.05 cm "
                                      "außerhalb des zulässigen Bereichs 10 bis 5000 cm (0 cm: "
                                      "kein Podest)\n"));
  rec_->lower_landing_length = 0.0;  // none: calculated without it
  std::rewind(errors_);
  ASSERT_EQ(ftruncate(fileno(errors_), 0), 0);
  EXPECT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();

  std::rewind(errors_);
  ASSERT_EQ(ftruncate(fileno(errors_), 0), 0);
  Lower_Landing_Under_Foot_Shear(0.05, 0, 0, 20.0);
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0);
  EXPECT_EQ(Lower().analysed, 0);
  EXPECT_NE(Errors().find(cp850::FromUtf8(
                " Podestplatte 1 nicht berechnet: Länge 0.05 cm zu kurz für ein FE-Netz\n")),
            std::string::npos)
      << Errors();
}

TEST_F(LandingPlate, RigidJointMomentAloneTurnsTheLandingWithoutForce) {
  // Only the foot moments of the flight: minimum -10 and maximum -20 kNm/m,
  // no shear forces. The landing takes 10 and 20 kNm/m along the flight
  // width as cases 3 and 4.
  rec_->print_landing_intermediate = 0;
  for (auto& row : rec_->flight_results[0].check_results)
    for (double& v : row) v = 0.0;
  rec_->flight_results[0].check_results[0][2] = -10.0;
  rec_->flight_results[0].check_results[0][12] = -20.0;
  ASSERT_EQ(rec_->foot_connection, 1);
  Only_Checks(1, 0, 0);
  rec_->print_selection_index = 0;
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  const Landing_Result_Block& b = Lower();
  ASSERT_EQ(b.combination_count[0], 20);
  const double width = rec_->flight_width;  // cm
  for (int v = 0; v < 4; ++v) {
    double sum0 = 0.0, turn0 = 0.0;
    Support_Sums(b, 5 * v, &sum0, &turn0);  // case 0: no flight load
    for (const auto& [rr, m] : {std::pair{3, 20.0}, std::pair{4, 10.0}}) {
      double sum = 0.0, turning = 0.0;
      Support_Sums(b, 5 * v + rr, &sum, &turning);
      EXPECT_NEAR(sum - sum0, 0.0, 1e-6 * std::fabs(sum0)) << v << rr;
      // kNm/m · cm = kN·cm, against Σ F·y in kN·cm
      EXPECT_NEAR(std::fabs(turning - turn0), m * width, 0.005 * m * width) << v << rr;
    }
  }
  // Hogging at the joint: next to the edge, in the middle of the flight's
  // strip, m_yy takes the joint moment with tension at the top.
  const double L = rec_->lower_landing_length;
  int at = -1;
  double best = 1e300;
  for (int i = 0; i < b.element_count; ++i) {
    const double d = std::hypot(b.elements[i].x - width / 2, b.elements[i].y - L);
    if (d < best) best = d, at = i;
  }
  ASSERT_GE(at, 0);
  const double m_yy = b.elements[at].combination[3][1] - b.elements[at].combination[0][1];
  EXPECT_NEAR(m_yy, -20.0, 2.0);  // element centre dy / 2 off the edge
  // The design points take no more than the joint moment, also next to the
  // end of the strip, where the moment steps from 20 kNm/m to 0 and the
  // nodes of the edge, means of the elements' corner values, may overshoot there.
  double least = 0.0;
  for (int i = 0; i < b.element_count; ++i)
    least = std::min(least, b.elements[i].combination[3][1] - b.elements[i].combination[0][1]);
  EXPECT_GT(least, -20.0);
  EXPECT_LT(least, -0.9 * 20.0);
}

TEST_F(LandingPlate, IntermediateLandingTakesTheFlightsOnEitherSide) {
  // Two flights: the first flight's head on segment 0 and the second
  // flight's foot on segment 1, each with its own joint (consoles, so no
  // moment cases: 9 cases, although the lower joint is rigid).
  ASSERT_EQ(rec_->flight_count, 2);
  ASSERT_EQ(rec_->foot_connection, 1);
  ASSERT_EQ(rec_->intermediate_connection, 2);
  rec_->print_landing_lower = 0;
  Only_Checks(1, 0, 0);
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  const Landing_Result_Block& b = rec_->landing_results[1];
  ASSERT_EQ(b.analysed, 1);
  EXPECT_EQ(b.combination_count[0], 36);
  const double* first = rec_->flight_results[0].check_results[0];
  const double* second = rec_->flight_results[1].check_results[0];
  const double* W = b.flight_loads[0];
  // Foot of the second flight: the shear forces as they stand; head of the
  // first flight: with the opposite sign.
  EXPECT_EQ(W[14], second[14]);
  EXPECT_EQ(W[4], second[4]);
  EXPECT_EQ(W[8], -first[18]);
  EXPECT_EQ(W[18], -first[8]);
  // The flights differ (the second starts at the intermediate landing), so
  // the second flight's side is not the first flight's foot.
  EXPECT_NE(second[14], first[14]);
  double cases[kLandingLineLoadCasesMax][4];
  ASSERT_EQ(Build_Landing_Line_Load_Cases(LANDING_KIND_HEAD_OF_FIRST, W, 0, 0, cases), 9);
  EXPECT_EQ(cases[5][0], -first[18]);  // (H1, F1)
  EXPECT_EQ(cases[5][1], second[14]);
  // Both reactions are downward loads on the landing.
  EXPECT_GT(cases[5][0], 0.0);
  EXPECT_GT(cases[5][1], 0.0);

  // Three flights: the middle flight type rests on both intermediate
  // landings, at its foot on the first and at its head on the second.
  rec_->flight_count = 3;
  rec_->total_rise = 3 * 137.5;  // storeys as high as the default's
  rec_->print_landings = 0;
  ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
  checks_ = Last_Stairs_Check_Selection();
  ASSERT_EQ(rec_->landing_result_count, 4);
  rec_->print_landing_lower = 0;
  for (int part : {0, 1})
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context()), 0) << Errors();
  const double* middle = rec_->flight_results[2].check_results[0];
  const double* last = rec_->flight_results[1].check_results[0];
  const double* head_of_first = rec_->landing_results[1].flight_loads[0];
  const double* foot_of_last = rec_->landing_results[2].flight_loads[0];
  ASSERT_EQ(rec_->landing_results[2].analysed, 1);
  EXPECT_EQ(head_of_first[14], middle[14]);
  EXPECT_EQ(head_of_first[8], -rec_->flight_results[0].check_results[0][18]);
  EXPECT_EQ(foot_of_last[14], last[14]);
  EXPECT_EQ(foot_of_last[8], -middle[18]);
  EXPECT_EQ(foot_of_last[18], -middle[8]);
}

// An intermediate landing between two rigid joints: each flight's joint
// hands it the shear extremes and the moment extremes, and the landing takes
// every pair of the one flight with every pair of the other. At the joints
// of the continuous flights of a staircase each moment extreme comes with a
// shear extreme, and the 17 cases are all there is. Where the pairs differ
// (flight loads set here: the joints' moment extremes without shear, the
// shear extremes without moment), the cases added to those 17 (a moment
// extreme of the one flight beside a shear extreme of the other, loaded or
// empty) give governing moments of the landing: its envelopes hold them,
// beyond every combination of the 17 cases.
TEST_F(LandingPlate, IntermediateLandingBetweenRigidJointsTakesEveryPairOfBothFlights) {
  rec_->intermediate_connection = 1;
  rec_->intermediate_landing_thickness = rec_->slab_thickness;  // no compensating layer below 0
  ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
  rec_->print_landing_lower = 0;
  Only_Checks(1, 0, 0);
  rec_->print_selection_index = 0;
  const Landing_Result_Block& b = rec_->landing_results[1];
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  ASSERT_EQ(b.analysed, 1);
  EXPECT_EQ(b.combination_count[0], 4 * 17);
  const double* first = rec_->flight_results[0].check_results[0];
  const double* second = rec_->flight_results[1].check_results[0];
  // The head of the first flight and the foot of the second: the moment
  // extremes with the shear extremes.
  EXPECT_EQ(first[Flight_Check_End(kMinimum, 1, kEndMomentAtM)], first[Flight_Check_End(kMinimum, 1, kEndMomentAtV)]);
  EXPECT_EQ(second[Flight_Check_End(kMinimum, 0, kEndMomentAtM)], second[Flight_Check_End(kMaximum, 0, kEndMomentAtV)]);

  // kN/m and kNm/m as the flights give them: at the head of the first
  // flight the shear is negative, at the foot of the second positive;
  // both joints hog.
  for (double* c : {rec_->flight_results[0].check_results[0], rec_->flight_results[1].check_results[0]})
    std::fill(c, c + kFlightCheckValues, 0.0);
  double* head = rec_->flight_results[0].check_results[0];
  double* foot = rec_->flight_results[1].check_results[0];
  head[Flight_Check_End(kMinimum, 1, kEndShearAtV)] = -30.0;
  head[Flight_Check_End(kMaximum, 1, kEndShearAtV)] = -10.0;
  head[Flight_Check_End(kMinimum, 1, kEndMomentAtM)] = -15.0;
  head[Flight_Check_End(kMaximum, 1, kEndMomentAtM)] = -5.0;
  foot[Flight_Check_End(kMaximum, 0, kEndShearAtV)] = 30.0;
  foot[Flight_Check_End(kMinimum, 0, kEndShearAtV)] = 10.0;
  foot[Flight_Check_End(kMinimum, 0, kEndMomentAtM)] = -15.0;
  foot[Flight_Check_End(kMaximum, 0, kEndMomentAtM)] = -5.0;
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  const int r = 25, before = 17;  // the cases before: the first 17
  ASSERT_EQ(b.combination_count[0], 4 * r);
  int governed = 0;
  for (int i = 0; i < b.element_count; ++i) {
    const Landing_Element_Result& e = b.elements[i];
    for (int k = 0; k < 3; ++k) {
      double max[2] = {-1e300, -1e300}, min[2] = {1e300, 1e300};
      int arg_max = -1, arg_min = -1;
      for (int j = 0; j < 4 * r; ++j) {
        const double v = e.combination[j][k];
        if (v > max[0]) max[0] = v, arg_max = j;
        if (v < min[0]) min[0] = v, arg_min = j;
        if (j % r < before) max[1] = std::max(max[1], v), min[1] = std::min(min[1], v);
      }
      // The envelope of the check holds the extremes of all combinations.
      const double* env = e.check[0];
      EXPECT_NEAR(env[Landing_Envelope_Extreme(kMaximum, k)], max[0], 2e-9 * (std::fabs(max[0]) + 1.0));
      EXPECT_NEAR(env[Landing_Envelope_Extreme(kMinimum, k)], min[0], 2e-9 * (std::fabs(min[0]) + 1.0));
      const double tolerance = 0.01 * std::max(std::fabs(max[0]), std::fabs(min[0])) + 0.05;
      if (max[0] > max[1] + tolerance) {
        ++governed;
        EXPECT_GE(arg_max % r, before);
      }
      if (min[0] < min[1] - tolerance) {
        ++governed;
        EXPECT_GE(arg_min % r, before);
      }
    }
  }
  EXPECT_GT(governed, 0);
}

TEST_F(LandingPlate, UpperLandingTakesTheLastFlightWhereItArrives) {
  // The flights run alternately in the front strip 0 .. b and the back
  // strip B - b .. B: the last of two flights arrives at the back, the last
  // of three at the front. The support forces that the flight's reaction
  // adds (case 1 less case 0) carry it with its centroid in the middle of
  // that strip: Σ ΔF x = P x̄, P = line force × b.
  // The intermediate landing below the last flight likewise takes that
  // flight's foot (case 1, alone on its side) in the last flight's strip.
  const double B = rec_->stairwell_width, b = rec_->flight_width;
  const double front = b / 2, back = B - b / 2;
  auto expect_centroid = [&](const Landing_Result_Block& u, int kind, double centroid) {
    ASSERT_EQ(u.analysed, 1);
    double cases[kLandingLineLoadCasesMax][4];
    ASSERT_GE(Build_Landing_Line_Load_Cases(kind, u.flight_loads[0], 0, 0, cases), 3);
    const double P = (cases[1][0] + cases[1][1]) * b / 100.0;  // kN
    ASSERT_GT(P, 1.0);
    double added = 0.0, moment = 0.0;
    for (int i = 0; i < u.support_count; ++i) {
      const double dF = u.supports[i].combination[1][0] - u.supports[i].combination[0][0];
      added += dF;
      moment += dF * u.supports[i].x;
    }
    EXPECT_NEAR(added, P, 0.005 * P);
    EXPECT_NEAR(moment / added, centroid, 0.01 * B);
  };
  for (const auto& [flights, centroid] : {std::pair{2, back}, std::pair{3, front},
                                          std::pair{4, back}}) {
    SCOPED_TRACE(flights);
    rec_->flight_count = flights;
    rec_->total_rise = flights * 137.5;  // storeys as high as the default's
    rec_->print_landings = 0;
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    Only_Checks(1, 0, 0);
    rec_->print_selection_index = 0;
    for (int part = 0; part < rec_->calc_state; ++part)
      ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context()), 0) << Errors();
    expect_centroid(rec_->landing_results[rec_->landing_result_count - 1], LANDING_KIND_UPPER,
                    centroid);
    if (rec_->landing_result_count == 4) {
      SCOPED_TRACE("below the last flight");
      ASSERT_EQ(rec_->intermediate_connection, 2);
      expect_centroid(rec_->landing_results[2], LANDING_KIND_FOOT_OF_LAST, centroid);
    }
  }
}

TEST_F(LandingPlate, GroupMeansAndSelectedCombinationsPerCombination) {
  Make_One_Way_Lower_Landing();
  Only_Checks(1, 1, 0);
  rec_->print_selection_index = 1;  // keep the combinations of the crack check
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  // A second analysis holds no more blocks than the first (the plate
  // readers keep their last mesh and results): nothing of it is lost.
  const int live = Get_Live_Alloc_Count();
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  EXPECT_EQ(Get_Live_Alloc_Count(), live);
  const Landing_Result_Block& b = Lower();
  const int n = b.combination_count[1], r = n / 4;
  ASSERT_EQ(n, 20);
  for (int j = 0; j < n; ++j) {
    // Each group mean is that of its own combination only.
    for (int bit : {2, 4}) {
      double sum = 0.0;
      int count = 0, last = -1;
      for (int i = 0; i < b.support_count; ++i)
        if (b.supports[i].group_bits & bit) sum += b.supports[i].combination[j][0], ++count,
                                             last = i;
      ASSERT_GT(count, 0);
      EXPECT_NEAR(b.supports[last].combination[j][1], std::fabs(sum) / count, 1e-9) << j;
    }
  }
  // Variants 0 and 1 of the crack check are the same loads, folded from one run.
  for (int rr = 0; rr < r; ++rr) {
    EXPECT_EQ(b.nodes[200].combination[r + rr][0], b.nodes[200].combination[rr][0]);
    EXPECT_EQ(b.elements[100].combination[3 * r + rr][1], b.elements[100].combination[2 * r + rr][1]);
  }
  EXPECT_NE(b.nodes[200].combination[2 * r][0], b.nodes[200].combination[0][0]);
  // Check 0 kept no combinations.
  EXPECT_EQ(b.combination_count[0], 20);
}

TEST_F(LandingPlate, SolverFailureEndsTheAnalysisCleanly) {
  Only_Checks(1, 0, 0);
  Set_Base_Path((folder_ + "/missing/S1").c_str());  // the solver input cannot be written
  EXPECT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 1);
  EXPECT_NE(Errors().find(" Podestplatte 1: FE-Berechnung fehlgeschlagen (NW 1, LK 1"),
            std::string::npos)
      << Errors();
  EXPECT_TRUE(No_Solver_Files());
  const std::string t = host_.Transcript();
  const auto shown = t.find("show ");
  ASSERT_NE(shown, std::string::npos) << t;
  EXPECT_NE(t.find("quit", shown), std::string::npos) << t;
}

TEST_F(LandingPlate, AResultFileThatCannotBeWrittenFailsTheAnalysisOnce) {
  // The files stop growing once the first combination's blocks are in
  // (SIGXFSZ ignored, as the program runs): the second combination fails,
  // named with its file and cause in one line, and the analysis ends
  // cleanly.
  Only_Checks(1, 0, 0);
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  const long element_block = 88L * Lower().element_count;
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit limit = old_limit;
  limit.rlim_cur = static_cast<rlim_t>(element_block + element_block / 2);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int rc = Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context());
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(rc, 1);
  const std::string errors = Errors();
  const std::string head = " Podestplatte 1: FE-Berechnung fehlgeschlagen (NW 1, LK 2, Status 7): ";
  EXPECT_EQ(errors.find(head), 0u) << errors;
  EXPECT_NE(errors.find(std::string(".ele: ") + "Datei zu groß\n"_cp), std::string::npos) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_TRUE(No_Solver_Files());
}

TEST_F(LandingPlate, SwitchedOffPlatesLeaveNothingBehind) {
  rec_->print_landing_lower = 0;
  rec_->print_landing_upper = 0;
  rec_->flight_count = 1;  // block 1 is the last block
  rec_->landing_result_count = 2;
  const int live = Get_Live_Alloc_Count();
  EXPECT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0);
  EXPECT_EQ(Get_Live_Alloc_Count(), live);
  EXPECT_EQ(Lower().nx, 18);
  EXPECT_EQ(Lower().analysed, 0);
  EXPECT_EQ(Lower().nodes, nullptr);
}

// The landings and flights answer repeated section designs from the kept
// ones: each such answer, designed afresh beside it, is the same to the bit
// (result, record, work section and bar list), and the results of the
// points are those of the design before.
TEST_F(LandingPlate, KeptSectionDesignsAnswerAsAFreshDesignDoes) {
  Only_Checks(1, 1, 1);
  for (int part = 0; part < rec_->calc_state; ++part)
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context()), 0) << Errors();
  auto design_all = [&] {
    for (int part = 0; part < rec_->calc_state; ++part) {
      ASSERT_EQ(Design_Landing_Plates(rec_.get(), part, errors_, Context()), 0) << Errors();
      ASSERT_EQ(Design_Flight_Beam(rec_.get(), part, Context()), 0);
    }
  };
  design_all();
  std::vector<std::vector<Landing_Element_Result>> before;
  for (int k = 0; k < rec_->landing_result_count; ++k) {
    const Landing_Result_Block& b = rec_->landing_results[k];
    before.emplace_back(b.elements, b.elements + (b.elements ? b.element_count : 0));
  }

  Check_Kept_Section_Designs(true);
  const Kept_Design_Counts start = Kept_Section_Design_Counts();
  design_all();
  Check_Kept_Section_Designs(false);
  const Kept_Design_Counts end = Kept_Section_Design_Counts();
  const long hits = end.hits - start.hits, fresh = end.fresh - start.fresh;
  EXPECT_GT(hits, fresh);  // most designs of the example repeat
  EXPECT_EQ(end.checked - start.checked, hits);
  EXPECT_EQ(end.mismatches - start.mismatches, 0);
  for (int k = 0; k < rec_->landing_result_count; ++k) {
    const Landing_Result_Block& b = rec_->landing_results[k];
    ASSERT_EQ(before[k].size(), static_cast<std::size_t>(b.elements ? b.element_count : 0));
    for (std::size_t i = 0; i < before[k].size(); ++i)
      ASSERT_EQ(std::memcmp(&before[k][i], &b.elements[i], sizeof b.elements[i]), 0)
          << "landing " << k << " element " << i;
  }
}

TEST_F(LandingPlate, DesignFailuresAndLandingsThatCannotBeDesigned) {
  Make_One_Way_Lower_Landing();
  Only_Checks(1, 0, 0);
  rec_->lower_landing_live_load = 150.0;  // far beyond the slab at mid-span
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  Landing_Result_Block& b = Lower();

  // Axis distances 5 + 5 cm in a 9 cm slab, and in one of 10 cm, where
  // the two layers lie in one plane (no depth between them): not designed,
  // with a line.
  rec_->lower_landing_cover_top = rec_->lower_landing_cover_bottom = 5.0;
  for (double t : {9.0, 10.0}) {
    rec_->lower_landing_thickness = t;
    b.flags &= ~LANDING_NOT_DESIGNED;
    std::rewind(errors_);
    ASSERT_EQ(ftruncate(fileno(errors_), 0), 0);
    EXPECT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0);
    EXPECT_TRUE(b.flags & LANDING_NOT_DESIGNED);
    EXPECT_FALSE(b.flags & LANDING_DESIGNED);
    EXPECT_EQ(b.refusal, LANDING_REFUSED_COVERS);
    char line[160];
    std::snprintf(line, sizeof line,
                  " Podestplatte 1 nicht bemessen: Achsabstände oben und unten (5.0 + 5.0 cm) "
                  "nicht kleiner als die Dicke (%.1f cm)\n",
                  t);
    EXPECT_EQ(Errors(), cp850::FromUtf8(line));
  }

  // 10.5 cm: designed (on the mesh of its own depth).
  rec_->lower_landing_thickness = 10.5;
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  b.flags &= ~LANDING_NOT_DESIGNED;
  EXPECT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0);
  EXPECT_TRUE(b.flags & LANDING_DESIGNED);
  EXPECT_FALSE(b.flags & LANDING_NOT_DESIGNED);

  // d = 7 cm: the shear design of the span fails (-1), that next to the
  // walls does not, and the design goes on after every failure.
  rec_->lower_landing_thickness = 10.0;
  rec_->lower_landing_cover_top = rec_->lower_landing_cover_bottom = 3.0;
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  b.flags = LANDING_ANALYSED;
  EXPECT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0);
  EXPECT_TRUE(b.flags & LANDING_DESIGN_FAILED);
  EXPECT_TRUE(b.flags & LANDING_ULS_FAILED);
  int failed = 0, designed_after = 0;
  for (int i = 0; i < b.element_count; ++i) {
    const Landing_Element_Result& e = b.elements[i];
    if (e.shear[0] < -0.1) {
      ++failed;
      EXPECT_EQ(e.asb_governing, -1.0);
    } else if (failed > 0) {
      EXPECT_GT(e.shear[0], 0.0);
      ++designed_after;
    }
  }
  EXPECT_GT(failed, 0);
  EXPECT_GT(designed_after, 0);
}

// A mesh that does not fit the block (here: the block was set up for other
// divisions) leaves nodes without elements: the analysis ends with a line,
// the files removed and the message closed.
TEST_F(LandingPlate, MeshThatDoesNotFitTheBlockFailsTheAnalysis) {
  Only_Checks(1, 0, 0);
  Plate_Model_Record model;
  Line_Load_Values lines;
  Init_Plate_Model(&model, 31, 4, 2);
  Clear_Line_Load_Values(&lines);
  model.mode = 1;
  model.size_x = model.size_y = 100.0;
  model.thickness = 16.0;
  model.e_modulus = 3000.0;
  model.div_x = model.div_y = 10;
  model.anchor_count = Place_Landing_Supports(100.0, 100.0, 10, 10, 0, 0.0,
                                              model.anchor_value[ANCHOR_X],
                                              model.anchor_value[ANCHOR_Y], nullptr, 31);
  for (int i = 0; i < model.anchor_count; ++i) model.anchor_value[ANCHOR_SPRING][i] = -1.0;
  for (int i = 0; i < 4; ++i) {
    model.load_node_x[i] = 10.0 + 20.0 * i;
    model.load_node_y[i] = 100.0;
  }
  model.segment_node1[0] = 0, model.segment_node2[0] = 1;
  model.segment_node1[1] = 2, model.segment_node2[1] = 3;

  Landing_Result_Block block{};
  block.node_count = 13 * 13;
  block.element_count = 12 * 12;
  block.support_count = 1;
  std::vector<Landing_Node_Result> nodes(block.node_count);
  std::vector<Landing_Element_Result> elements(block.element_count);
  Landing_Support_Result support{};
  support.group_bits = 1;
  block.nodes = nodes.data();
  block.elements = elements.data();
  block.supports = &support;
  const Landing_Plate_Loads loads{25e-6, 1.5e-4, 3e-4, 1};
  EXPECT_EQ(Solve_Landing_Plate(rec_.get(), 0, LANDING_KIND_LOWER, &block, &model, &lines, loads,
                                0, 0, &rec_->flight_results[0], &rec_->flight_results[0], kProcess,
                                errors_, Context()),
            1);
  EXPECT_NE(Errors().find(" Podestplatte 1: FE-Netz ung"), std::string::npos) << Errors();
  EXPECT_TRUE(No_Solver_Files());
  EXPECT_EQ(model.anchor_count, 0);  // the model was given back
  const std::string t = host_.Transcript();
  ASSERT_NE(t.find("show "), std::string::npos);
  EXPECT_NE(t.find("quit", t.find("show ")), std::string::npos);
}

}  // namespace

// ---------------------------------------------------------------------------
// Support lines: the distributed reaction of each combination and the
// concentrated corner forces.

namespace {

// The trapezoid of a line against the intensities F / w of its points away
// from the corners (each corner point and its neighbour left out): a
// trapezoid with the resultant and first moment of a load that lies between
// m and M keeps its ends within m - (M - m) / 3 .. M + (M - m) / 3. Returns
// how far the ends go beyond that, in units of M - m and a twentieth of the
// larger magnitude (0 when inside).
double Trapezoid_Overshoot(const std::vector<double>& s, const std::vector<double>& f,
                           bool start_corner, bool end_corner, const Support_Line_Split& split) {
  const int n = static_cast<int>(f.size());
  const int from = start_corner ? 2 : 0, to = n - 1 - (end_corner ? 2 : 0);
  double m = 1e300, M = -1e300;
  for (int i = from; i <= to; ++i) {
    const double lo = i > 0 ? 0.5 * (s[i - 1] + s[i]) : s[0];
    const double hi = i < n - 1 ? 0.5 * (s[i] + s[i + 1]) : s[n - 1];
    m = std::min(m, f[i] / (hi - lo));
    M = std::max(M, f[i] / (hi - lo));
  }
  const double range = M - m, unit = range + 0.05 * std::max(std::fabs(m), std::fabs(M));
  double over = 0.0;
  for (double v : {split.start, split.end})
    over = std::max({over, (m - range / 3 - v) / unit, (v - M - range / 3) / unit});
  return over;
}

// Splits every line of the block in combination j (forces kept for the
// selected check) as the analysis does; returns the sum of the trapezoid
// resultants and the corner forces (each corner once).
struct Line_Totals {
  double distributed = 0.0, corners = 0.0, points = 0.0;
  double min_end = 1e300;          // smallest end value of any line (kN/cm)
  double worst_ratio = 0.0;        // largest |end value| / |mean| of any line
  double overshoot = 0.0;          // largest Trapezoid_Overshoot of any line
};
Line_Totals Split_Lines(const Landing_Result_Block& b, int j) {
  Line_Totals t;
  std::vector<double> corner(b.support_count, 0.0);
  for (int i = 0; i < b.support_count; ++i) {
    const double F = b.supports[i].combination[j][0];
    t.points += F;
    if (b.supports[i].corner) corner[i] = F;
  }
  for (int g = 0; g < 4; ++g) {
    std::vector<int> index;
    std::vector<double> s, f;
    if (!Support_Line_Points(&b, 1 << g, &index, &s)) continue;
    for (int i : index) f.push_back(b.supports[i].combination[j][0]);
    const int first = index.front(), last = index.back();
    Support_Line_Split split;
    EXPECT_EQ(Split_Support_Line(static_cast<int>(f.size()), s.data(), f.data(),
                                 b.supports[first].corner, b.supports[last].corner, &split),
              1);
    t.distributed += split.resultant;
    if (b.supports[first].corner) corner[first] += split.corner_start - f.front();
    if (b.supports[last].corner) corner[last] += split.corner_end - f.back();
    // A line without corners carries all its points.
    if (!b.supports[first].corner && !b.supports[last].corner) {
      double sum = 0.0;
      for (double v : f) sum += v;
      EXPECT_NEAR(split.resultant, sum, 1e-9 * std::fabs(sum));
    }
    t.min_end = std::min({t.min_end, split.start, split.end});
    t.overshoot = std::max(t.overshoot, Trapezoid_Overshoot(s, f, b.supports[first].corner,
                                                            b.supports[last].corner, split));
    const double mean = split.resultant / s.back();
    t.worst_ratio = std::max(t.worst_ratio, std::max(std::fabs(split.start), std::fabs(split.end)) /
                                                std::fabs(mean));
  }
  for (double c : corner) t.corners += c;
  return t;
}

}  // namespace

TEST_F(LandingPlate, UpperLandingBearsAlongEveryWall) {
  // The example's upper landing: three-sided, hinged head joint. In every
  // combination of the characteristic check each wall bears along its whole
  // length (both trapezoid ends positive), and trapezoids plus corner
  // forces carry the applied load: (25 t + g) B L + q B L with the
  // combination's live load, plus the flight's line force over b.
  ASSERT_EQ(rec_->head_connection, 0);
  Only_Checks(0, 0, 1);
  rec_->print_selection_index = 2;
  for (int part = 0; part < rec_->calc_state; ++part)
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context()), 0) << Errors();
  const int k = rec_->landing_result_count - 1;
  const Landing_Result_Block& b = rec_->landing_results[k];
  ASSERT_EQ(b.analysed, 1);
  const double B = rec_->stairwell_width / 100.0, L = rec_->upper_landing_length / 100.0;
  const double dead = (rec_->unit_weight_slab * rec_->upper_landing_thickness / 100.0 +
                       rec_->upper_landing_extra_dead_load) * B * L;
  const double live = rec_->upper_landing_live_load * B * L;
  double cases[kLandingLineLoadCasesMax][4];
  const int r = Build_Landing_Line_Load_Cases(LANDING_KIND_UPPER, b.flight_loads[2], 0, 0, cases);
  ASSERT_EQ(b.combination_count[2], 4 * r);
  for (int j = 0; j < 4 * r; ++j) {
    const double load = dead + (j / r >= 2 ? live : 0.0) +
                        (cases[j % r][0] + cases[j % r][1]) * rec_->flight_width / 100.0;
    const Line_Totals t = Split_Lines(b, j);
    EXPECT_NEAR(t.distributed + t.corners, t.points, 1e-9 * load) << j;
    EXPECT_NEAR(t.points, load, 0.005 * load) << j;
    EXPECT_GT(t.min_end, 0.0) << j;
  }
  // The document's envelope: the smallest end values bear as well, and the
  // back corners hold the plate down (negative), the front ones bear.
  for (int g : {0, 1, 2}) {
    ASSERT_GE(b.benches[g].points, 2) << g;
    EXPECT_GT(b.benches[g].check[2][2], 0.0) << g;
    EXPECT_GT(b.benches[g].check[2][3], 0.0) << g;
  }
  for (int i = 0; i < b.support_count; ++i) {
    const Landing_Support_Result& p = b.supports[i];
    if (!p.corner) continue;
    if (p.y < 1.0)
      EXPECT_LT(p.corner_force[2][0], 0.0) << i;
    else
      EXPECT_GT(p.corner_force[2][1], 0.0) << i;
  }
}

TEST_F(LandingPlate, WallWhoseEveryPointBearsPrintsNoLiftingTrapezoid) {
  // The example's upper landing in the bending check: three-sided with a
  // hinged head joint, its back corners held down. A side wall whose
  // points all bear in every combination (the corner points are corner
  // forces of their own) prints trapezoid ends that bear, whatever its
  // back corner does.
  ASSERT_EQ(rec_->head_connection, 0);
  Only_Checks(1, 0, 0);
  for (int part = 0; part < rec_->calc_state; ++part)
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context()), 0) << Errors();
  const Landing_Result_Block& b = rec_->landing_results[rec_->landing_result_count - 1];
  ASSERT_EQ(b.analysed, 1);
  int walls = 0;
  bool corner_lifts = false;
  for (int g = 0; g < 3; ++g) {
    std::vector<int> index;
    std::vector<double> s;
    ASSERT_TRUE(Support_Line_Points(&b, 1 << g, &index, &s)) << g;
    double smallest = 1e300;
    for (int i : index) {
      const Landing_Support_Result& p = b.supports[i];
      if (p.corner)
        corner_lifts = corner_lifts || p.check[0][1] < 0.0;
      else
        smallest = std::min(smallest, p.check[0][1]);
    }
    if (!(smallest > 0.0)) continue;
    ++walls;
    EXPECT_GE(b.benches[g].check[0][2], 0.0) << g;  // min v_a
    EXPECT_GE(b.benches[g].check[0][3], 0.0) << g;  // min v_e
  }
  EXPECT_TRUE(corner_lifts);
  EXPECT_GE(walls, 2);  // both side walls
}

TEST_F(LandingPlate, RigidJointMomentComesInAsACornerForce) {
  // The lower landing takes the flight's joint moment along 0 .. b of its
  // free edge, which ends at the supported corner (0, L): the plate answers
  // with a concentrated force there. It is a corner force of its own; the
  // left wall's distributed reaction stays within what its points away from
  // the corners give.
  ASSERT_EQ(rec_->foot_connection, 1);
  Only_Checks(1, 0, 0);
  rec_->print_selection_index = 0;
  rec_->print_landing_intermediate = 0;
  ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
  const Landing_Result_Block& b = Lower();
  const int n = b.combination_count[0];
  ASSERT_EQ(n, 20);
  int joint = -1;
  for (int i = 0; i < b.support_count; ++i)
    if (b.supports[i].corner && b.supports[i].x < 1.0 && b.supports[i].y > 1.0) joint = i;
  ASSERT_GE(joint, 0);
  for (int j = 0; j < n; ++j) {
    const Line_Totals t = Split_Lines(b, j);
    EXPECT_NEAR(t.distributed + t.corners, t.points, 1e-9 * std::fabs(t.points)) << j;
    // Every line's ends stay within what its distributed forces allow;
    // without a flight load (case 0) the lines are nearly uniform.
    EXPECT_LT(t.overshoot, 0.02) << j;
    if (j % 5 == 0) {
      EXPECT_LT(t.worst_ratio, 1.5) << j;
    }
  }
  // Cases 3 and 4 bring the moment (20 and 10 kNm/m here, of the flight's
  // bending check): the corner bears far more than without it.
  const Landing_Support_Result& c = b.supports[joint];
  EXPECT_GT(c.corner_force[0][0], 5.0 * std::fabs(c.combination[0][0]));
  // The largest bearing of the left wall's line is a few times the mean
  // line load of the landing's dead and live load, 1.35 (25 t + g) + 1.5 q
  // over B L / (2 L + B), not the corner's force spread over a node.
  const double t = rec_->lower_landing_thickness / 100.0;
  const double q = 1.35 * (rec_->unit_weight_slab * t + rec_->lower_landing_extra_dead_load) +
                   1.5 * rec_->lower_landing_live_load;
  const double B = rec_->stairwell_width / 100.0, L = rec_->lower_landing_length / 100.0;
  const double mean = q * B * L / (2 * L + B);
  EXPECT_LT(std::max(b.benches[1].check[0][0], b.benches[1].check[0][1]), 3.0 * mean);
  EXPECT_GT(c.corner_force[0][0], 0.5 * mean * L);
}

// The progress box of the landing analysis and design on a headless
// screen: the pixels of the rows top to bottom (from the screen's centre)
// across the bar.
class LandingProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
  }
  void TearDown() override { Exit_Grafik_Mode(); }
  static std::vector<std::uint32_t> Shown(int top, int bottom) {
    const int X = NPIXEL_X / 2, Y = NPIXEL_Y / 2;
    std::vector<std::uint32_t> px;
    for (int y = Y + top; y <= Y + bottom; ++y)
      for (int x = X - 149; x <= X + 151; ++x)
        px.push_back(host::Screen().pixels[static_cast<std::size_t>(y) * NPIXEL_X + x]);
    return px;
  }
  Headless_Host host_;
};

// The first step after the opening is drawn at once, the steps within the
// next 100 ms only count, and the first one after them shows where the
// computation is.
TEST_F(LandingProgress, AStepIsDrawnAtMostEvery100Milliseconds) {
  // The number box and the bar.
  const auto shown = [] { return Shown(-34, 30); };
  Open_Landing_Progress("Lastkombination:     von max 204", "Podestplatte  1", "Bemessung",
                        kLanding_Combinations_Box);
  const auto opened = shown();
  Step_Landing_Progress(1, 0.75f);
  const auto first = shown();
  EXPECT_NE(first, opened);
  QMTSleep(99);
  Step_Landing_Progress(2, 0.5f);
  EXPECT_EQ(shown(), first);
  QMTSleep(1);
  Step_Landing_Progress(3, 0.25f);
  EXPECT_NE(shown(), first);
  Close_Landing_Progress();
}

// While the box is open, the plate solver's factorisation moves the bar:
// nothing in its first 100 ms, then the share that remains at most every
// 100 ms; the box's closing takes the hook away.
TEST_F(LandingProgress, AFactorisationLongerThan100MillisecondsMovesTheBar) {
  const auto bar = [] { return Shown(25, 25); };
  EXPECT_EQ(Fem_Set_Factorisation_Hook(nullptr), nullptr);
  Open_Landing_Progress("Lastkombination:     von max 204", "Podestplatte  1", "Bemessung",
                        kLanding_Combinations_Box);
  const Fem_Factorisation_Hook hook = Fem_Set_Factorisation_Hook(nullptr);
  ASSERT_NE(hook, nullptr);
  Fem_Set_Factorisation_Hook(hook);
  const auto opened = bar();
  hook(0.0);
  QMTSleep(99);
  hook(0.3);
  EXPECT_EQ(bar(), opened);
  QMTSleep(1);
  hook(0.4);
  const auto moved = bar();
  ASSERT_NE(moved, opened);
  // 40 % of the bar's columns from the left differ from the rest.
  const std::size_t split = static_cast<std::size_t>(0.4 * 300);
  EXPECT_EQ(moved[0], moved[split - 2]);
  EXPECT_NE(moved[0], moved[split + 2]);
  EXPECT_EQ(moved[split + 2], moved.back());
  hook(0.7);
  EXPECT_EQ(bar(), moved);
  hook(1.0);
  Close_Landing_Progress();
  EXPECT_EQ(Fem_Set_Factorisation_Hook(nullptr), nullptr);
}

TEST(LandingSupportLines, SimplySupportedSquarePlateHasItsCornerForces) {
  // A plate 3 x 3 m simply supported on all four edges (anchors at every
  // edge node) under 10 kN/m²: the walls bear along their whole length, the
  // corners are held down by R = 2 m_xy of the Kirchhoff plate (Navier
  // series, ν = 0.2), and trapezoids and corner forces carry q a².
  const std::string dir = [] {
    char tmpl[] = "/tmp/support_lines_XXXXXX";
    return std::string(mkdtemp(tmpl));
  }();
  Set_Base_Path((dir + "/S1").c_str());
  const int n = 20;
  const double a = 300.0, q = 0.001;
  std::vector<std::array<double, 2>> xy;
  std::vector<int> bits;
  auto add = [&](double x, double y, int b) {
    xy.push_back({x, y});
    bits.push_back(b);
  };
  const double h = a / n;
  for (int j = 0; j <= n; ++j) add(0.0, j * h, 2 | (j == 0 ? 1 : 0) | (j == n ? 8 : 0));
  for (int i = 1; i < n; ++i) add(i * h, 0.0, 1);
  for (int i = 1; i < n; ++i) add(i * h, a, 8);
  for (int j = 0; j <= n; ++j) add(a, j * h, 4 | (j == 0 ? 1 : 0) | (j == n ? 8 : 0));
  const int m = static_cast<int>(xy.size());

  Plate_Model_Record model;
  Init_Plate_Model(&model, m, 0, 0);
  model.mode = 1;
  model.size_x = model.size_y = a;
  model.thickness = 20.0;
  model.e_modulus = 3000.0;
  model.div_x = model.div_y = n;
  model.pressure_cap = -1.0;
  model.anchor_count = m;
  for (int i = 0; i < m; ++i) {
    model.anchor_value[ANCHOR_X][i] = xy[i][0];
    model.anchor_value[ANCHOR_Y][i] = xy[i][1];
    model.anchor_value[ANCHOR_SPRING][i] = -1.0;
  }
  model.self_weight = 0.0;
  model.area_load = q;
  Line_Load_Values lines;
  Clear_Line_Load_Values(&lines);
  ASSERT_EQ(Run_Plate_FE(kProcess, &model, &lines, 0.0, -1, nullptr, 0, nullptr), 0);

  std::vector<Landing_Support_Result> points(m);
  Landing_Result_Block b{};
  b.supports = points.data();
  b.support_count = m;
  for (int i = 0; i < m; ++i) {
    FE_Anchor_Result r{};
    Get_FE_Anchor_Result(&r, 0, i);
    points[i].x = xy[i][0];
    points[i].y = xy[i][1];
    points[i].group_bits = bits[i];
    points[i].combination[0][0] = -r.anchor_force;
  }
  Free_Plate_Model(&model);
  Remove_FE_Files(kProcess);
  Set_Base_Path("");
  (void)std::system(("rm -rf '" + dir + "'").c_str());

  Mark_Landing_Support_Lines(&b, a, a);
  int corners = 0;
  for (const auto& p : points) corners += p.corner;
  EXPECT_EQ(corners, 4);
  for (int g = 0; g < 4; ++g) EXPECT_EQ(b.benches[g].points, n + 1) << g;
  const Line_Totals t = Split_Lines(b, 0);
  const double load = q * a * a;
  EXPECT_NEAR(t.points, load, 1e-6 * load);
  EXPECT_NEAR(t.distributed + t.corners, load, 1e-9 * load);
  EXPECT_GT(t.min_end, 0.0);

  const double nu = static_cast<double>(0.2f), pi = 3.14159265358979323846;
  double series = 0.0;
  for (int i = 1; i < 400; i += 2)
    for (int k = 1; k < 400; k += 2) series += 1.0 / std::pow(double(i * i + k * k), 2);
  const double R = 2.0 * (1.0 - nu) * 16.0 * q * a * a / std::pow(pi, 4) * series;
  EXPECT_NEAR(t.corners / 4.0, -R, 0.1 * R);
  EXPECT_NEAR(t.distributed, load + 4.0 * R, 0.03 * load);
}


struct Levy_Walls {
  double back = 0, left = 0, right = 0, corner_left = 0, corner_right = 0;
};
constexpr double kLevyNu = static_cast<double>(0.2f);
// Term m of the series: Y(y) = Yp + (c0 + c1 u) e^-u + (c2 + c3 v) e^-v with
// u = a y, v = a (L - y), a = m π / B and D = 1 (the forces do not depend
// on it); Y(y, k) is its k-th derivative.
struct Levy_Term {
  double a = 0, Yp = 0, L = 0, c[4] = {};
  void Basis(double y, int k, double* f) const {
    const double u = a * y, v = a * (L - y), eu = std::exp(-u), ev = std::exp(-v);
    const double ak = std::pow(a, k), sk = k % 2 ? -1.0 : 1.0;
    f[0] = ak * sk * eu;
    f[1] = ak * sk * (u - k) * eu;
    f[2] = ak * ev;
    f[3] = ak * (v - k) * ev;
  }
  double Y(double y, int k) const {
    double f[4];
    Basis(y, k, f);
    return (k == 0 ? Yp : 0.0) + c[0] * f[0] + c[1] * f[1] + c[2] * f[2] + c[3] * f[3];
  }
};
Levy_Term Levy_Solve_Term(double B, double L, double q, double P, double M, double x0, double x1,
                          int m, bool back_free = false) {
  const double nu = kLevyNu, pi = 3.14159265358979323846;
  Levy_Term t;
  t.a = m * pi / B;
  t.L = L;
  const double a = t.a, sign = m % 2 ? -1.0 : 1.0;  // cos(m π)
  const double qm = 2.0 * q * (1.0 - sign) / (m * pi);
  const double edge = 2.0 / B * (std::cos(a * x0) - std::cos(a * x1)) / a;
  const double Pm = P * edge, Mm = M * edge;
  t.Yp = qm / std::pow(a, 4);
  // Y(0) = 0 and Y''(0) = 0 on the back wall (a free back edge: m_yy = 0
  // and V_y = 0 there); at the free edge
  // m_yy = -(Y'' - ν a² Y) = -M and V_y = -(Y''' - (2 - ν) a² Y') = P.
  double A[4][5] = {};
  double f0[4], f1[4], f2[4], f3[4];
  t.Basis(0.0, 0, f0);
  t.Basis(0.0, 1, f1);
  t.Basis(0.0, 2, f2);
  t.Basis(0.0, 3, f3);
  for (int j = 0; j < 4; ++j) {
    if (back_free) {
      A[0][j] = f2[j] - nu * a * a * f0[j];
      A[1][j] = f3[j] - (2.0 - nu) * a * a * f1[j];
    } else {
      A[0][j] = f0[j], A[1][j] = f2[j];
    }
  }
  A[0][4] = back_free ? nu * a * a * t.Yp : -t.Yp;
  t.Basis(L, 0, f0);
  t.Basis(L, 1, f1);
  t.Basis(L, 2, f2);
  t.Basis(L, 3, f3);
  for (int j = 0; j < 4; ++j) {
    A[2][j] = f2[j] - nu * a * a * f0[j];
    A[3][j] = f3[j] - (2.0 - nu) * a * a * f1[j];
  }
  A[2][4] = Mm + nu * a * a * t.Yp;
  A[3][4] = -Pm;
  for (int i = 0; i < 4; ++i) {
    int best = i;
    for (int r = i + 1; r < 4; ++r)
      if (std::fabs(A[r][i]) > std::fabs(A[best][i])) best = r;
    for (int j = 0; j < 5; ++j) std::swap(A[i][j], A[best][j]);
    for (int r = 0; r < 4; ++r) {
      if (r == i) continue;
      const double k = A[r][i] / A[i][i];
      for (int j = 0; j < 5; ++j) A[r][j] -= k * A[i][j];
    }
  }
  for (int i = 0; i < 4; ++i) t.c[i] = A[i][4] / A[i][i];
  return t;
}

// The Kirchhoff plate B x L, simply supported on x = 0, x = B and y = 0 and
// free at y = L (Lévy series in sin(m π x / B)), under the area load q and,
// along the free edge over x0 .. x1, the line force P (down) and the line
// moment M that hogs the edge (m_yy = -M there); kN and cm. The forces on
// the walls, bearing positive: the distributed reaction of the back wall,
// that of each side wall with the concentrated force at its free corner,
// and the forces at the two back corners.
Levy_Walls Levy_Three_Sided(double B, double L, double q, double P, double M, double x0,
                            double x1, int terms) {
  const double nu = kLevyNu;
  Levy_Walls w;
  for (int m = 1; m <= terms; ++m) {
    const Levy_Term t = Levy_Solve_Term(B, L, q, P, M, x0, x1, m);
    const double a = t.a, sign = m % 2 ? -1.0 : 1.0;
    const double e = std::exp(-a * L);
    const double intY = t.Yp * L + (t.c[0] * (1 - e) + t.c[1] * (1 - (1 + a * L) * e) +
                                    t.c[2] * (1 - e) + t.c[3] * (1 - (1 + a * L) * e)) / a;
    const double dY0 = t.Y(0.0, 1), dYL = t.Y(L, 1);
    // V_y(x, 0) on the back wall; V_x = -(-a³ Y + (2 - ν) a Y'') cos(a x)
    // on the side walls (the right one takes -V_x); corner forces
    // -2 (1 - ν) w_xy n_x n_y with the outward normals n.
    w.back += -(t.Y(0.0, 3) - (2.0 - nu) * a * a * dY0) * (1.0 - sign) / a;
    const double side = -(-a * a * a * intY + (2.0 - nu) * a * (dYL - dY0));
    w.left += side + 2.0 * (1.0 - nu) * a * dYL;
    w.right += -sign * side - 2.0 * (1.0 - nu) * a * sign * dYL;
    w.corner_left += -2.0 * (1.0 - nu) * a * dY0;
    w.corner_right += 2.0 * (1.0 - nu) * a * sign * dY0;
  }
  return w;
}

// m_yy = -(w_yy + ν w_xx) of the same plate at (x, y), kN·cm/cm.
double Levy_Myy(double B, double L, double q, double P, double M, double x0, double x1, double x,
                double y, int terms) {
  double m_yy = 0.0;
  for (int m = 1; m <= terms; ++m) {
    const Levy_Term t = Levy_Solve_Term(B, L, q, P, M, x0, x1, m);
    m_yy += -(t.Y(y, 2) - kLevyNu * t.a * t.a * t.Y(y, 0)) * std::sin(t.a * x);
  }
  return m_yy;
}

TEST(LandingSupportLines, LevySeriesCarriesItsLoad) {
  // The series against statics: the walls and corners carry q B L + P b
  // with or without the edge moment, and a load symmetric about B / 2
  // loads both sides alike.
  const double B = 290, L = 160, q = 0.001, P = 0.2, M = 15.0, b = 115;
  for (double moment : {0.0, M}) {
    const Levy_Walls w = Levy_Three_Sided(B, L, q, P, moment, 0.0, b, 4000);
    const double total = w.back + w.left + w.right + w.corner_left + w.corner_right;
    EXPECT_NEAR(total, q * B * L + P * b, 1e-3 * (q * B * L + P * b)) << moment;
  }
  const Levy_Walls s = Levy_Three_Sided(B, L, q, 0.0, 0.0, 0.0, B, 4000);
  EXPECT_NEAR(s.left, s.right, 1e-9 * s.left);
  EXPECT_NEAR(s.corner_left, s.corner_right, 1e-9 * std::fabs(s.corner_left));
  EXPECT_LT(s.corner_left, 0.0);  // the back corners are held down
}

TEST_F(LandingPlate, FreeEdgeMomentBesideTheJointStripFollowsTheKirchhoffPlate) {
  // Three-sided landings with the flight's joint moment M along its strip
  // x0 .. x1 of the free edge, the strip's inner end inside an element: the
  // example's lower landing, one narrower, shorter and thinner, and the
  // upper landing with the joint at the head of the second of two flights
  // (strip B - b .. B). The printed node moments m_yy against the Kirchhoff
  // plate of the Lévy series: on the free edge under the strip m_yy = -M,
  // beside it 0, and no printed value goes beyond the joint moment; where
  // the mesh resolves the plate (two elements and more from the strip's
  // inner end and from the supported walls) each node follows the series
  // within 2 % of M.
  struct Variant {
    const char* what;
    double B, L, t;
    int flights, foot, head;
  } variants[] = {
      {"example, foot joint", 0, 0, 0, 2, 1, 0},
      {"narrow and short, thin, foot joint", 250, 130, 14, 2, 1, 0},
      {"head joint of the second flight", 300, 180, 22, 2, 0, 1},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    if (v.B > 0.0) {
      rec_->stairwell_width = v.B;
      rec_->lower_landing_length = rec_->upper_landing_length = v.L;
      rec_->lower_landing_thickness = rec_->upper_landing_thickness = rec_->slab_thickness = v.t;
      rec_->lower_landing_support = rec_->upper_landing_support = 0;
      rec_->flight_count = v.flights;
      rec_->foot_connection = v.foot;
      rec_->head_connection = v.head;
      rec_->print_landings = 0;
      ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    }
    ASSERT_EQ(rec_->foot_connection, v.foot);
    Only_Checks(1, 0, 0);
    rec_->print_selection_index = 0;
    for (int part = 0; part < rec_->calc_state; ++part)
      ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context()), 0) << Errors();
    const bool foot = v.foot == 1;
    const int k = foot ? 0 : rec_->landing_result_count - 1;
    const Landing_Result_Block& b = rec_->landing_results[k];
    ASSERT_EQ(b.analysed, 1);
    const double B = rec_->stairwell_width;
    const double L = foot ? rec_->lower_landing_length : rec_->upper_landing_length;
    const double t = foot ? rec_->lower_landing_thickness : rec_->upper_landing_thickness;
    const double width = rec_->flight_width, dx = B / b.nx, dy = L / b.ny;
    // The first flight runs in the strip 0 .. b, the second in B - b .. B.
    const bool second = !foot && v.flights == 2;
    const double x0 = second ? B - width : 0.0, x1 = second ? B : width;
    const double inner = second ? x0 : x1;
    const double dead = rec_->unit_weight_slab * t / 100.0 +
                        (foot ? rec_->lower_landing_extra_dead_load
                              : rec_->upper_landing_extra_dead_load);
    const double live = foot ? rec_->lower_landing_live_load : rec_->upper_landing_live_load;
    double cases[kLandingLineLoadCasesMax][4];
    const int r = Build_Landing_Line_Load_Cases(foot ? LANDING_KIND_LOWER : LANDING_KIND_UPPER,
                                                b.flight_loads[0], rec_->foot_connection == 1,
                                                rec_->head_connection == 1, cases);
    ASSERT_EQ(b.combination_count[0], 4 * r);
    double largest = 0.0;
    int checked = 0;
    for (int j = 0; j < 4 * r; ++j) {
      const int variant = j / r, rr = j % r;
      const double M = cases[rr][2] + cases[rr][3];  // kN·cm/cm = kNm/m
      largest = std::max(largest, std::fabs(M));
      if (std::fabs(M) < 1.0 || (variant != 0 && variant != 3)) continue;
      SCOPED_TRACE(j);
      const double q =
          ((variant % 2 == 0 ? 1.35 : 1.0) * dead + (variant >= 2 ? 1.5 * live : 0.0)) / 1e4;
      const double P = (cases[rr][0] + cases[rr][1]) / 100.0;
      double edge_min = 0.0;
      for (int i = 0; i < b.node_count; ++i) {
        const Landing_Node_Result& n = b.nodes[i];
        const double m_yy = n.combination[j][2];
        if (n.y > L - 0.01) edge_min = std::min(edge_min, m_yy);
        const bool resolved = std::fabs(n.x - inner) > 2 * dx && n.x > 2 * dx - 0.01 &&
                              n.x < B - 2 * dx + 0.01 && n.y > 2 * dy - 0.01;
        if (!resolved) continue;
        EXPECT_NEAR(m_yy, Levy_Myy(B, L, q, P, M, x0, x1, n.x, n.y, 2000), 0.02 * std::fabs(M))
            << n.x << " " << n.y;
        ++checked;
      }
      EXPECT_NEAR(edge_min, -std::fabs(M), 0.02 * std::fabs(M));
    }
    EXPECT_GT(checked, 100);
    // The node table's envelope: its smallest m_yy is the largest joint
    // moment, within 2 %.
    ASSERT_GT(largest, 1.0);
    double table_min = 0.0;
    for (int i = 0; i < b.node_count; ++i) table_min = std::min(table_min, b.nodes[i].check[0][31]);
    EXPECT_NEAR(table_min, -largest, 0.02 * largest);
  }
}

// Landings with a rigid flight joint whose moment ends at a supported
// corner, in several geometries: the joint at the foot (lower landing) or
// at the head (upper landing of a single flight), three- and two-sided.
// In every combination of the bending check each wall's trapezoid and
// corner forces carry its points' forces, the trapezoid stays within what
// the distributed forces away from the corners allow (a lifting neighbour
// of the corner taken into the fit tilts it far beyond), and it does not
// lift where every point of the wall bears. On a two-sided landing each
// wall carries what statics gives it: the landing's own load at B / 2 and
// the flight's line force at the middle of its strip 0 .. b; on a
// three-sided one each wall and back corner carries what the Kirchhoff
// plate of the Lévy series gives it.
TEST_F(LandingPlate, RigidJointWallsCarryTheirForcesAsTrapezoidAndCornerForces) {
  struct Variant {
    const char* what;
    double B, L, t;
    int support, flights, foot, head;
  } variants[] = {
      {"example, three-sided", 290, 160, 18, 0, 2, 1, 0},
      {"two-sided", 290, 160, 18, 1, 2, 1, 0},
      {"wide and long, three-sided", 360, 240, 20, 0, 2, 1, 0},
      {"narrow and short, two-sided", 240, 120, 16, 1, 2, 1, 0},
      {"head joint, three-sided", 300, 200, 20, 0, 1, 0, 1},
      {"head joint, strip ends near the far corner", 120, 200, 20, 0, 1, 0, 1},
      {"both joints, two-sided", 300, 200, 20, 1, 1, 1, 1},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    rec_->stairwell_width = v.B;
    rec_->lower_landing_length = rec_->upper_landing_length = v.L;
    rec_->lower_landing_thickness = rec_->upper_landing_thickness = rec_->slab_thickness = v.t;
    rec_->lower_landing_support = rec_->upper_landing_support = v.support;
    rec_->flight_count = v.flights;
    rec_->foot_connection = v.foot;
    rec_->head_connection = v.head;
    rec_->print_landings = 0;
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    Only_Checks(1, 0, 0);
    rec_->print_selection_index = 0;
    for (int part = 0; part < rec_->calc_state; ++part)
      ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context()), 0) << Errors();
    int checked = 0;
    for (const auto& [k, kind, rigid] :
         {std::tuple{0, LANDING_KIND_LOWER, v.foot},
          std::tuple{rec_->landing_result_count - 1, LANDING_KIND_UPPER, v.head}}) {
      if (!rigid) continue;
      SCOPED_TRACE(k);
      const Landing_Result_Block& b = rec_->landing_results[k];
      ASSERT_EQ(b.analysed, 1);
      const double B = v.B, L = v.L, width = rec_->flight_width;  // cm
      const double* loads = k == 0 ? &rec_->lower_landing_extra_dead_load
                                   : &rec_->upper_landing_extra_dead_load;
      const double live = k == 0 ? rec_->lower_landing_live_load : rec_->upper_landing_live_load;
      const double dead = rec_->unit_weight_slab * v.t / 100.0 + *loads;  // kN/m²
      double cases[kLandingLineLoadCasesMax][4];
      const int r = Build_Landing_Line_Load_Cases(kind, b.flight_loads[0], v.foot, v.head, cases);
      ASSERT_EQ(b.combination_count[0], 4 * r);
      for (int j = 0; j < 4 * r; ++j) {
        SCOPED_TRACE(j);
        double wall[4] = {0, 0, 0, 0}, trapezoid[4] = {0, 0, 0, 0}, ends[4][2] = {};
        for (int g = 0; g < 4; ++g) {
          std::vector<int> index;
          std::vector<double> s, f;
          if (!Support_Line_Points(&b, 1 << g, &index, &s)) continue;
          bool bearing = true;
          for (int i : index) {
            f.push_back(b.supports[i].combination[j][0]);
            bearing = bearing && f.back() > 0.0;
          }
          const bool start = b.supports[index.front()].corner;
          const bool end = b.supports[index.back()].corner;
          Support_Line_Split split;
          ASSERT_EQ(Split_Support_Line(static_cast<int>(f.size()), s.data(), f.data(), start, end,
                                       &split),
                    1);
          double sum = 0.0;
          for (double F : f) sum += F;
          wall[g] = split.resultant + split.corner_start + split.corner_end;
          trapezoid[g] = split.resultant;
          ends[g][0] = split.corner_start;
          ends[g][1] = split.corner_end;
          EXPECT_NEAR(wall[g], sum, 1e-9 * (1.0 + std::fabs(sum))) << g;
          EXPECT_NEAR(split.resultant, 0.5 * (split.start + split.end) * s.back(), 1e-9) << g;
          EXPECT_LT(Trapezoid_Overshoot(s, f, start, end, split), 0.02) << g;
          if (bearing) {
            EXPECT_GE(std::min(split.start, split.end), 0.0) << g;
          }
          ++checked;
        }
        if (v.support == 0) {
          // Against the Kirchhoff plate: the back wall's trapezoid, each side
          // wall's trapezoid with the force at its free corner (the force
          // couple there is part of the side wall), and the back corners.
          const int variant = j / r, rr = j % r;
          const double q = ((variant % 2 == 0 ? 1.35 : 1.0) * dead +
                            (variant >= 2 ? 1.5 * live : 0.0)) / 1e4;
          const Levy_Walls k = Levy_Three_Sided(B, L, q, (cases[rr][0] + cases[rr][1]) / 100.0,
                                                cases[rr][2] + cases[rr][3], 0.0, width, 4000);
          // A back corner lies on two lines: its force is both lines'
          // corner parts less the point's own force, counted twice.
          double corner[2] = {ends[0][0] + ends[1][0], ends[0][1] + ends[2][0]};
          for (int i = 0; i < b.support_count; ++i)
            if (b.supports[i].corner && b.supports[i].y < 1.0)
              corner[b.supports[i].x < 1.0 ? 0 : 1] -= b.supports[i].combination[j][0];
          EXPECT_NEAR(trapezoid[0], k.back, 0.02 * k.back);
          EXPECT_NEAR(trapezoid[1] + ends[1][1], k.left, 0.02 * k.left);
          EXPECT_NEAR(trapezoid[2] + ends[2][1], k.right, 0.02 * k.right);
          EXPECT_NEAR(corner[0], k.corner_left, 0.05 * std::fabs(k.corner_left));
          EXPECT_NEAR(corner[1], k.corner_right, 0.05 * std::fabs(k.corner_right));
        }
        if (v.support == 1) {
          // kN: the landing's load at B / 2, the line force of both
          // segments over 0 .. b.
          const int variant = j / r, rr = j % r;
          const double area = ((variant % 2 == 0 ? 1.35 : 1.0) * dead +
                               (variant >= 2 ? 1.5 * live : 0.0)) * B * L / 1e4;
          const double line = (cases[rr][0] + cases[rr][1]) * width / 100.0;
          const double right = (area * B / 2 + line * width / 2) / B;
          const double left = area + line - right;
          EXPECT_NEAR(wall[1], left, 0.05 * std::fabs(left));
          EXPECT_NEAR(wall[2], right, 0.05 * std::fabs(right));
        }
      }
    }
    EXPECT_GT(checked, 0);
  }
}


// The rules on a plate of 10 x 10 elements of 10 cm (landing_shear.hpp),
// by hand: a wall along x = 0 from the corner (0, 0) that stops inside the
// edge at y = 60, a flight's joint over 0 .. 40 cm on y = 100, d = 10 cm.
// Beside the wall q_x is taken at d (between the first two centres); in
// the square of 2 d around the wall's end inside the edge and around the
// ends of a rigid joint every element takes the mean magnitude of its
// square, weighted by area, with the sign of its own value, the row along
// the rigid joint's edge read at d from it first. The wall's end at the
// plate's corner keeps the values at d; so does the corner end of a hinged
// joint, whose end inside the edge keeps its square.
TEST(LandingDesignShear, SectionAtDAndMeansOverTheEndSquaresByHand) {
  const int n = 10;
  const double h = 10.0;
  std::vector<Landing_Node_Result> nodes((n + 1) * (n + 1));
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) nodes[j * (n + 1) + i].x = i * h, nodes[j * (n + 1) + i].y = j * h;
  std::vector<Landing_Element_Result> elements(n * n);
  // Elements in another order than the grid's: the rules go by the centres.
  for (int k = 0; k < n * n; ++k) {
    const int i = k / n, j = k % n;
    elements[k].x = (i + 0.5) * h;
    elements[k].y = (j + 0.5) * h;
  }
  std::vector<Landing_Support_Result> supports(7);
  for (int j = 0; j <= 6; ++j) {
    supports[j].x = 0.0;
    supports[j].y = j * h;
    supports[j].group_bits = 2;
  }
  Landing_Result_Block b{};
  b.nx = b.ny = n;
  b.node_count = static_cast<int32_t>(nodes.size());
  b.nodes = nodes.data();
  b.element_count = n * n;
  b.elements = elements.data();
  b.support_count = static_cast<int32_t>(supports.size());
  b.supports = supports.data();
  b.flight_number[0] = b.flight_number[1] = 1;
  b.flight_strip[0][0] = b.flight_strip[1][0] = 0.0;
  b.flight_strip[0][1] = b.flight_strip[1][1] = 40.0;
  b.flight_connection[0] = b.flight_connection[1] = 1;
  Landing_Design_Shear rules;
  ASSERT_TRUE(rules.Build(b, 10.0));
  EXPECT_DOUBLE_EQ(rules.Depth(), 10.0);
  EXPECT_DOUBLE_EQ(rules.Zone(), 20.0);
  EXPECT_EQ(rules.Zones(), 3);  // (0, 60), (0, 100) = the joint's start, (40, 100)

  // One row: q_x = 100 - x, q_y = 0 but for a spike of 100 beside the
  // corner (0, 100) and one of -100 beside the joint's end.
  const auto place = [&](double x, double y) {
    for (int k = 0; k < n * n; ++k)
      if (std::fabs(elements[k].x - x) < 1 && std::fabs(elements[k].y - y) < 1) return k;
    return -1;
  };
  std::vector<double> q[2], v[2];
  q[0].resize(n * n);
  q[1].assign(n * n, 0.0);
  for (int k = 0; k < n * n; ++k) q[0][k] = 100.0 - elements[k].x;
  q[1][place(5, 95)] = 100.0;
  q[1][place(45, 95)] = -100.0;
  rules.Apply(1, q, v);
  auto at = [&](int c, double x, double y) { return v[c][place(x, y)]; };
  // Beside the wall, also at its corner end: q_x at d = 100 - 10, beyond d
  // the plate's own value; q_y untouched.
  for (double y : {5.0, 15.0, 25.0}) {
    EXPECT_DOUBLE_EQ(at(0, 5, y), 90.0) << y;
    EXPECT_DOUBLE_EQ(at(0, 15, y), 85.0) << y;
    EXPECT_DOUBLE_EQ(at(1, 5, y), 0.0) << y;
  }
  // The square at the wall's end (0, 60): [0, 20] x [40, 80], q_x 90 beside
  // the wall, 95 beyond its end, 85 in the second column; q_y 0.
  for (double x : {5.0, 15.0})
    for (double y : {45.0, 55.0, 65.0, 75.0}) {
      EXPECT_DOUBLE_EQ(at(0, x, y), (2 * 90.0 + 2 * 95.0 + 4 * 85.0) / 8.0) << x << " " << y;
      EXPECT_DOUBLE_EQ(at(1, x, y), 0.0) << x << " " << y;
    }
  // The row along the rigid joint's edge, nearer to it than d, is read at
  // d (y = 90, halfway between the centres 85 and 95) over the strip and
  // 2 d beyond it: each spike halves. At (0, 100): [0, 20] x [80, 100],
  // the spike over four elements; at (40, 100): [20, 60] x [80, 100], the
  // negative spike's magnitude over eight, every member with its own sign
  // (0 counts positive).
  EXPECT_DOUBLE_EQ(at(1, 5, 95), 12.5);
  EXPECT_DOUBLE_EQ(at(1, 15, 85), 12.5);
  EXPECT_DOUBLE_EQ(at(0, 15, 85), (95.0 + 95.0 + 85.0 + 85.0) / 4.0);
  EXPECT_DOUBLE_EQ(at(1, 45, 95), -6.25);
  EXPECT_DOUBLE_EQ(at(1, 25, 85), 6.25);
  EXPECT_DOUBLE_EQ(at(1, 55, 95), 6.25);
  EXPECT_DOUBLE_EQ(at(0, 35, 95), (75.0 + 65.0 + 55.0 + 45.0) / 4.0);
  EXPECT_DOUBLE_EQ(at(1, 65, 95), 0.0);  // outside every square

  // Rows: the squares take each element's largest magnitude over them
  // (at d: 20 and -50).
  std::vector<double> rows[2];
  rows[0].assign(2 * n * n, 0.0);
  rows[1].assign(2 * n * n, 0.0);
  rows[1][place(5, 95)] = 40.0;              // row 0
  rows[1][n * n + place(5, 95)] = -100.0;    // row 1
  rules.Apply(2, rows, v);
  EXPECT_DOUBLE_EQ(v[1][place(5, 95)], 12.5);
  EXPECT_DOUBLE_EQ(v[1][n * n + place(5, 95)], -12.5);

  // A hinged joint and one on a console: no square at the corner end, the
  // one inside the edge stays. The joint's edge supports nothing: the rows
  // beside it keep their own values (at d from a wall where one holds them).
  for (int connection : {0, 2}) {
    b.flight_connection[0] = b.flight_connection[1] = connection;
    ASSERT_TRUE(rules.Build(b, 10.0));
    EXPECT_EQ(rules.Zones(), 2) << connection;  // (0, 60), (40, 100)
    rules.Apply(1, q, v);
    EXPECT_DOUBLE_EQ(at(1, 5, 95), 100.0) << connection;
    EXPECT_DOUBLE_EQ(at(1, 5, 85), 0.0) << connection;
    EXPECT_DOUBLE_EQ(at(0, 5, 95), 95.0) << connection;  // no wall beyond y = 60
    EXPECT_DOUBLE_EQ(at(0, 15, 95), 85.0) << connection;
    EXPECT_DOUBLE_EQ(at(0, 15, 85), 85.0) << connection;
    EXPECT_DOUBLE_EQ(at(1, 45, 95), -12.5) << connection;
  }

  // A graded mesh is read where its centres lie: node lines 0, 4, 12, 20,
  // 30 .. 100 across the wall x = 0 and up to the edge y = 100 (rows 30 ..
  // 80, 88, 96, 100). Under q_x = 100 - x and q_y = y, both linear, the value
  // at d = 10 from the wall is 90 (between the centres 8 and 16) and the
  // rows nearer than d to the edge of a rigid joint from corner to corner
  // take q_y = 90 (between the centres 84 and 92) outside its end squares.
  {
    const std::vector<double> xl = {0, 4, 12, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    const std::vector<double> yl = {0, 10, 20, 30, 40, 50, 60, 70, 80, 88, 96, 100};
    const int m = static_cast<int>(xl.size()) - 1;
    std::vector<Landing_Node_Result> graded_nodes;
    for (double y : yl)
      for (double x : xl) {
        Landing_Node_Result node{};
        node.x = x, node.y = y;
        graded_nodes.push_back(node);
      }
    std::vector<Landing_Element_Result> graded(static_cast<std::size_t>(m * m));
    for (int k = 0; k < m * m; ++k) {
      graded[k].x = 0.5 * (xl[k / m] + xl[k / m + 1]);
      graded[k].y = 0.5 * (yl[k % m] + yl[k % m + 1]);
    }
    Landing_Result_Block g = b;
    g.nx = g.ny = m;
    g.node_count = static_cast<int32_t>(graded_nodes.size());
    g.nodes = graded_nodes.data();
    g.element_count = m * m;
    g.elements = graded.data();
    g.flight_connection[0] = g.flight_connection[1] = 1;
    g.flight_strip[0][1] = g.flight_strip[1][1] = 100.0;  // corner to corner
    ASSERT_TRUE(rules.Build(g, 10.0));
    std::vector<double> lin[2], out[2];
    for (const Landing_Element_Result& e : graded) {
      lin[0].push_back(100.0 - e.x);
      lin[1].push_back(e.y);
    }
    rules.Apply(1, lin, out);
    for (int k = 0; k < m * m; ++k) {
      const Landing_Element_Result& e = graded[k];
      SCOPED_TRACE(testing::Message() << e.x << " " << e.y);
      if (e.y > 80.0 || (e.x < 20.0 && e.y > 40.0)) continue;  // the squares
      if (e.x < 10.0) {
        EXPECT_NEAR(out[0][k], 90.0, 1e-9);
      }
      if (e.x > 10.0) {
        EXPECT_DOUBLE_EQ(out[0][k], 100.0 - e.x);
      }
    }
    for (int k = 0; k < m * m; ++k) {
      const Landing_Element_Result& e = graded[k];
      if (e.y > 90.0 && e.x > 20.0 && e.x < 80.0) {
        EXPECT_NEAR(out[1][k], 90.0, 1e-9) << e.x << " " << e.y;
      }
    }
  }

  // No rules on elements that are not the block's grid.
  elements[3].x += 3.0;
  EXPECT_FALSE(rules.Build(b, 10.0));
  EXPECT_FALSE(rules.Build(b, 0.0));
}

// q_x = -d/dx (w_xx + w_yy) and q_y = -d/dy (w_xx + w_yy) of the Kirchhoff
// plate of Levy_Three_Sided under the area load q alone at (x, y), kN/cm;
// with back_free the plate spans between the side walls alone (free at
// y = 0 too).
// With P, the line force P (down, kN/cm) along the free edge y = L over
// x0 .. x1 as well.
void Levy_Shear(double B, double L, double q, double P, double x0, double x1, bool back_free,
                double x, double y, int terms, double* qx, double* qy) {
  *qx = *qy = 0.0;
  for (int m = 1; m <= terms; ++m) {
    const Levy_Term t = Levy_Solve_Term(B, L, q, P, 0.0, x0, x1, m, back_free);
    const double a = t.a;
    *qx += -a * (t.Y(y, 2) - a * a * t.Y(y, 0)) * std::cos(a * x);
    *qy += -(t.Y(y, 3) - a * a * t.Y(y, 1)) * std::sin(a * x);
  }
}
void Levy_Shear(double B, double L, double q, bool back_free, double x, double y, int terms,
                double* qx, double* qy) {
  *qx = *qy = 0.0;
  for (int m = 1; m <= terms; ++m) {
    const Levy_Term t = Levy_Solve_Term(B, L, q, 0.0, 0.0, 0.0, 0.0, m, back_free);
    const double a = t.a;
    *qx += -a * (t.Y(y, 2) - a * a * t.Y(y, 0)) * std::cos(a * x);
    *qy += -(t.Y(y, 3) - a * a * t.Y(y, 1)) * std::sin(a * x);
  }
}

// The design shear beside the walls is the shear at d from the wall's face
// (d = t - the larger axis distance): on a landing spanning between its side
// walls and on a three-sided one, away from the squares of 2 d at the ends
// of its walls and joints, each component is that of the Kirchhoff plate
// (Lévy series) at d from the wall it runs into, and the plate's own one
// beyond d. (Between the side walls the plate's q_x at mid-length is some
// 10 % below the beam's q (B / 2 - x): the twisting moments carry the rest
// along the free edges.)
TEST_F(LandingPlate, DesignShearBesideTheWallsIsTakenAtD) {
  Make_One_Way_Lower_Landing();
  rec_->lower_landing_thickness = 16.0;
  rec_->lower_landing_cover_top = 3.0;
  rec_->lower_landing_cover_bottom = 2.5;
  rec_->print_landing_intermediate = 0;
  Only_Checks(1, 0, 0);
  const double d = 13.0;  // cm
  const double q = 1.35 * (25.0 * 0.16 + 1.5) + 1.5 * 3.0;  // kN/m², the largest combination
  for (int support : {1, 0}) {
    SCOPED_TRACE(support);
    const bool two_sided = support == 1;
    rec_->lower_landing_support = support;
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
    ASSERT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0) << Errors();
    const Landing_Result_Block& b = Lower();
    EXPECT_DOUBLE_EQ(b.shear_depth, d);
    EXPECT_DOUBLE_EQ(b.shear_zone, 2.0 * d);
    const double B = 290.0, L = 160.0, dy = L / b.ny;
    const double tolerance = 0.02 * q * B / 200.0;  // 2 % of q B / 2, kN/m
    int near = 0, beyond = 0;
    for (int i = 0; i < b.element_count; ++i) {
      const Landing_Element_Result& e = b.elements[i];
      // Outside the squares at the free corners and the joint's ends on
      // y = L, and at the back corners where the side walls end.
      if (e.y > L - 2.0 * d - dy || (two_sided && e.y < 2.0 * d + dy)) continue;
      const double wall = std::min(e.x, B - e.x);  // to the nearer side wall
      const bool at_side = wall < d, at_back = !two_sided && e.y < d;
      const double x = at_side ? (e.x < B / 2.0 ? d : B - d) : e.x;
      const double y = at_back ? d : e.y;
      double qx = 0.0, qy = 0.0, unused = 0.0;  // kN/cm
      Levy_Shear(B, L, q / 1e4, two_sided, x, e.y, 2000, &qx, &unused);
      Levy_Shear(B, L, q / 1e4, two_sided, e.x, y, 2000, &unused, &qy);
      EXPECT_NEAR(e.shear[kShearVEd], 100.0 * std::hypot(qx, qy), tolerance)
          << e.x << " " << e.y;
      (at_side || at_back ? near : beyond)++;
    }
    EXPECT_GT(near, 20);
    EXPECT_GT(beyond, 100);
  }
}

// Where a hinged joint or one on a console ends on a side wall at the
// corner (0, L), the plate is not singular: beside the wall the design
// shear is the Kirchhoff plate's (Lévy series) at d from the wall, up to
// the corner, within 5 % and not below it by more than the plate model's
// own discretisation; a rigid joint keeps its mean over the square.
TEST_F(LandingPlate, DesignShearAtAHingedJointsCornerIsTakenAtD) {
  Make_One_Way_Lower_Landing();
  rec_->lower_landing_thickness = 14.0;
  rec_->lower_landing_cover_top = 3.0;
  rec_->lower_landing_cover_bottom = 2.5;
  rec_->print_landing_intermediate = 0;
  Only_Checks(1, 0, 0);
  const double d = 11.0;  // cm
  const double q = 1.35 * (25.0 * 0.14 + 1.5) + 1.5 * 3.0;  // kN/m², the largest combination
  const double B = 290.0, L = 160.0;
  for (int connection : {2, 0, 1}) {
    SCOPED_TRACE(connection);
    rec_->foot_connection = connection;
    Fill_Analysed_Geometry(rec_.get());
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
    ASSERT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0) << Errors();
    const Landing_Result_Block& b = Lower();
    ASSERT_EQ(b.flight_connection[0], connection);
    ASSERT_DOUBLE_EQ(b.shear_depth, d);
    const double dy = L / b.ny;
    int compared = 0;
    double corner = 0.0, largest = 0.0;
    for (int i = 0; i < b.element_count; ++i) {
      const Landing_Element_Result& e = b.elements[i];
      // Beside the wall x = 0 in the square of 2 d around the corner.
      if (!(e.x < d) || !(e.y > L - 2.0 * d - dy)) continue;
      double qx = 0.0, qy = 0.0, unused = 0.0;  // kN/cm
      // Up to the joint's edge, which supports nothing: at the element's
      // own place.
      const double y = e.y;
      Levy_Shear(B, L, q / 1e4, true, d, y, 2000, &qx, &unused);
      Levy_Shear(B, L, q / 1e4, true, e.x, y, 2000, &unused, &qy);
      const double series = 100.0 * std::hypot(qx, qy);
      if (connection != 1) {
        EXPECT_NEAR(e.shear[kShearVEd], series, 0.05 * series) << e.x << " " << e.y;
        // Not smoothed below it: the plate model's own values on this mesh
        // lie within 3 % of the series (the mean over the square was some
        // 11 % below).
        EXPECT_GE(e.shear[kShearVEd], 0.97 * series) << e.x << " " << e.y;
      }
      if (e.y > L - dy) corner = std::max(corner, e.shear[kShearVEd]);
      largest = std::max(largest, series);
      ++compared;
    }
    EXPECT_GE(compared, 2);
    // The rigid joint's square: its mean lies below the series' value at d
    // beside the corner.
    if (connection == 1) {
      EXPECT_LT(corner, 0.99 * largest);
    }
  }
}

// EC2 with the recommended values and the table method of the crack
// limitation: with 32 mm bars the flight's 16 cm and the landings' slabs
// need limit diameters phi*s beyond Table 7.2N (its 40 mm give some 20 mm
// after eq. 7.6N), with a crack width of 0.1 mm no row holds one. Flight
// and landings fail alike: one failure word in the error list (the notes'
// source), the table's code in place of an area, and no area of the
// crack check above As,max = 0.04 Ac anywhere. The refused bars name the
// one equation that applies, eq. (7.6N) of the plate in bending, with the
// largest limit the table's 40 mm give there by hand: 40 (fctm / 2.9) kc
// hcr / (2 a), kc = 0.4, hcr = h / 2; the flight's axial force moves its
// limit but little from that of pure bending.
TEST_F(LandingPlate, CrackTableMethodThatCannotBeMetFailsFlightAndLandingsAlike) {
  rec_->design_code = 2;
  Bar_Options_Record& o = *rec_->bar_options;
  o.Ec2_Crack_Check = 1;
  o.Ec2_Crack_Method = 1;
  struct Case {
    const char* what;
    double phi, wk;
    const char* cause;
  } cases[] = {
      {"32 mm bars", 32.0, 0.3, "nach Gl. (7.6N) ⌀ = 32 mm > ⌀s = "},
      {"0.1 mm", 10.0, 0.1, "Rissbreite wk = 0.10 mm unter den Zeilen der Tabelle 7.2N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    o.Ec2_Bar_Dia_Top = o.Ec2_Bar_Dia_Bottom = c.phi;
    o.Ec2_Crack_Width = o.Ec2_Crack_Width_Outer = c.wk;
    rec_->print_landings = 1;
    std::rewind(errors_);
    ASSERT_EQ(ftruncate(fileno(errors_), 0), 0);
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    ASSERT_TRUE(rec_->materials.ec2 && rec_->materials.ec2->variant == 0);
    const std::string list = cp850::ViewerToUtf8(Errors());
    EXPECT_EQ(list.find("Warnung: Treppenlauf 1: Riss"), std::string::npos) << list;
    EXPECT_EQ(list.find("Warnung: Podestplatte 1: Riss"), std::string::npos) << list;
    EXPECT_EQ(list.find("Warnung: Treppenlauf 1: Mindest"), std::string::npos) << list;
    // The failure's words, where it fails, then its cause, in one line.
    const auto cause_of = [&list](const std::string& head) {
      const size_t at = list.find(head);
      if (at == std::string::npos) return std::string();
      const std::string line = list.substr(at, list.find('\n', at) - at);
      return line.substr(std::min(line.size(), line.find(": ", head.size()) + 2));
    };
    EXPECT_EQ(cause_of("Fehler: Treppenlauf 1: Rissbreitenbegrenzung unter Last nicht erreichbar bei s = ")
                  .rfind(c.cause, 0),
              0u)
        << list;
    EXPECT_EQ(cause_of("Fehler: Podestplatte 1: Rissbreitenbegrenzung unter Last nicht erreichbar bei x = ")
                  .rfind(c.cause, 0),
              0u)
        << list;
    const Flight_Result_Block& f = rec_->flight_results[0];
    EXPECT_LT(Flight_Crack_Load_Code(&f), -5.9);
    const double fctm = rec_->materials.concrete[0].fctm;
    if (c.wk > 0.2) {
      const Crack_Refusal flight = Flight_Crack_Load_Refusal(&f);
      EXPECT_EQ(flight.equation, 1);
      EXPECT_EQ(flight.diameter, 32.0);
      EXPECT_NEAR(flight.limit,
                  40.0 * fctm / 2.9 * 0.4 * (rec_->slab_thickness / 2.0) /
                      (2.0 * rec_->bar_options->Axis_Dist_Bottom),
                  0.15);
      // The landing's text whole, its limit by hand (the same in every
      // element refused), with the first refused element and how many more.
      const Landing_Result_Block& b = Lower();
      const Crack_Refusal landing = Landing_Crack_Failure_Extent(&b, true).refusal;
      int first = -1, refused = 0;
      for (int k = 0; k < b.element_count; ++k) {
        bool failed = false;
        for (int l = 0; l < 4; ++l)
          failed = failed || b.elements[k].crack[Element_Crack(kCrackWidth, l)] < -0.1;
        if (!failed) continue;
        if (refused++ == 0) first = k;
      }
      ASSERT_GT(refused, 2);
      ASSERT_GT(landing.diameter, 0.0);
      const double h = rec_->lower_landing_thickness, a = rec_->lower_landing_cover_bottom;
      ASSERT_EQ(rec_->lower_landing_cover_top, a);
      const double limit = 40.0 * fctm / 2.9 * 0.4 * (h / 2.0) / (2.0 * a);
      EXPECT_NEAR(landing.limit, limit, 1e-6);
      char line[480];
      std::snprintf(line, sizeof line,
                    "Fehler: Podestplatte 1: Rissbreitenbegrenzung unter Last nicht erreichbar bei "
                    "x = %.3f m und y = %.3f m (Element %d) (und an %d weiteren Stellen): "
                    "nach Gl. (7.6N) \x8C = 32 mm > \x8Cs = %.1f mm bei \xCCs = %.1f N/mm\xFD, "
                    "mehr Bewehrung vergr\x94\xE1" "ert \x8Cs nicht (Tabelle 7.2N: \x8C*s = "
                    "40.0 mm, wk = 0.30 mm); Rissbreite direkt berechnen",
                    0.01 * b.elements[first].x, 0.01 * b.elements[first].y, first + 1, refused - 1,
                    limit, landing.sigma);
      EXPECT_NE(Errors().find(line), std::string::npos) << list;
    }
    const double as_max = 0.04 * rec_->slab_thickness * 100.0;
    for (int k = 0; k < f.point_count; ++k) {
      EXPECT_LT(f.points[k].as_bottom_crack, as_max) << k;
      EXPECT_LT(f.points[k].as_top_crack, as_max) << k;
    }
    const Landing_Result_Block& b = Lower();
    EXPECT_LT(Landing_Crack_Load_Code(&b), -5.9);
    const double landing_max = 0.04 * rec_->lower_landing_thickness * 100.0;
    for (int i = 0; i < b.element_count; ++i)
      for (int l = 0; l < 4; ++l)
        EXPECT_LT(b.elements[i].check[kCheckCrack][Element_Required(l)], landing_max) << i;
  }
}

// The design shear of landings whose joints end at a supported corner and
// inside the edge, with the elements halved through the mesh parameter
// (same loads): the governing V_Ed and V_Ed / V_Rd of every landing stay
// within 20 %, where the plate model's own largest shear beside the corner
// about doubles.
TEST_F(LandingPlate, GoverningDesignShearHoldsWhenTheMeshIsHalved) {
  struct Variant {
    const char* what;
    double t;
    int support, flights, foot, head;
    double console;
    double upper_length = 0.0;  // cm; 0 keeps the upper landing as it is
    double storeys = 0.0;       // storeys of the default's height; 0 keeps the rise
    // A wall or a rigid joint ends inside an edge: the model's shear there
    // grows like 1 / r (at the end of a hinged joint's line force only
    // like ln r).
    bool singular = true;
  } variants[] = {
      {"example, three-sided, rigid foot", 18, 0, 2, 1, 0, 0.0},
      {"14 cm, three-sided, rigid foot", 14, 0, 2, 1, 0, 0.0},
      {"single flight, rigid head", 16, 0, 1, 0, 1, 0.0},
      {"two-sided on consoles", 18, 1, 2, 1, 0, 25.0},
      {"two-sided on 40 cm consoles, console joints", 14, 1, 2, 2, 2, 40.0},
      {"14 cm, three-sided, hinged joints", 14, 0, 2, 0, 0, 0.0, 0.0, 0.0, false},
      {"three flights, rigid ends, a longer upper landing", 18, 0, 3, 1, 1, 0.0, 210.0, 3},
  };
  const double upper_length = rec_->upper_landing_length;
  const double rise = rec_->total_rise, storey = rise / rec_->flight_count;
  struct Governing {
    double v_ed = 0.0, ratio = 0.0, model = 0.0;
  };
  // The largest V_Ed, V_Ed / V_Rd,c and plate shear |q| of each landing.
  auto governing = [&](int n) {
    rec_->plate_analysis_param = n;
    for (int part = 0; part < rec_->calc_state; ++part)
      EXPECT_EQ(Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context()), 0) << Errors();
    for (int part = 0; part < rec_->calc_state; ++part)
      EXPECT_EQ(Design_Landing_Plates(rec_.get(), part, errors_, Context()), 0) << Errors();
    std::vector<Governing> g(rec_->landing_result_count);
    for (int k = 0; k < rec_->landing_result_count; ++k) {
      const Landing_Result_Block& b = rec_->landing_results[k];
      if (!b.analysed) continue;
      EXPECT_GT(b.shear_depth, 0.0);
      for (int i = 0; i < b.element_count; ++i) {
        const Landing_Element_Result& e = b.elements[i];
        // Every element is designed, also where a console's line ends.
        EXPECT_GT(e.shear[kShearVRdMax], 0.0) << k << ": " << e.x << " " << e.y;
        EXPECT_GT(e.shear[kShearVEd], 0.0) << k << ": " << e.x << " " << e.y;
        g[k].v_ed = std::max(g[k].v_ed, e.shear[kShearVEd]);
        g[k].ratio = std::max(g[k].ratio, e.ved_vrdc_ratio);
        for (int c : {kPlateQx, kPlateQy})
          for (int x : {kMaximum, kMinimum})
            g[k].model =
                std::max(g[k].model, std::fabs(e.check[0][Landing_Envelope_Extreme(x, c)]));
      }
    }
    return g;
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    rec_->lower_landing_thickness = rec_->upper_landing_thickness =
        rec_->intermediate_landing_thickness = rec_->slab_thickness = v.t;
    rec_->lower_landing_support = rec_->upper_landing_support =
        rec_->intermediate_landing_support = v.support;
    rec_->lower_console_strip_width = rec_->upper_console_strip_width =
        rec_->intermediate_console_strip_width = v.console;
    rec_->flight_count = v.flights;
    rec_->total_rise = v.storeys > 0.0 ? v.storeys * storey : rise;
    rec_->foot_connection = v.foot;
    rec_->head_connection = v.head;
    rec_->upper_landing_length = v.upper_length > 0.0 ? v.upper_length : upper_length;
    rec_->print_landings = 0;
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    Only_Checks(1, 0, 0);
    rec_->print_selection_index = 0;
    const std::vector<Governing> normal = governing(20), halved = governing(40);
    double model_growth = 0.0;
    int landings = 0;
    for (std::size_t k = 0; k < normal.size(); ++k) {
      if (!(normal[k].v_ed > 0.0)) continue;
      SCOPED_TRACE(k);
      ++landings;
      EXPECT_NEAR(halved[k].v_ed / normal[k].v_ed, 1.0, 0.2);
      EXPECT_NEAR(halved[k].ratio / normal[k].ratio, 1.0, 0.2);
      model_growth = std::max(model_growth, halved[k].model / normal[k].model);
    }
    EXPECT_GT(landings, 0);
    if (v.singular) {
      EXPECT_GT(model_growth, 1.8);  // the model's corner shear is no design value
    }
  }
  rec_->plate_analysis_param = 20;
  rec_->upper_landing_length = upper_length;
  rec_->total_rise = rise;
}
// A three-sided landing on 40 cm support consoles, with hinged, rigid or
// console joints: the console's line ends inside the plate's edge, and
// beside its ends the elements have no bottom moment in direction 1. Every element still gets its shear design, with
// the design shear of the landing's shear rule: V_Ed is the largest
// resultant of the rule's shear over the element's load rows (no load
// needs shear steel here, so the largest force governs).
TEST_F(LandingPlate, EveryElementBesideAConsoleLineEndGetsItsShearDesign) {
  const int code = rec_->design_code, foot = rec_->foot_connection,
            head = rec_->head_connection, intermediate = rec_->intermediate_connection;
  const int rows[][2] = {{kMaximum, kPlateMxx}, {kMaximum, kPlateMyy}, {kMaximum, kPlateMxy},
                         {kMinimum, kPlateMxx}, {kMinimum, kPlateMyy}, {kMinimum, kPlateMxy},
                         {kMaximum, kPlateQx},  {kMaximum, kPlateQy},  {kMinimum, kPlateQx},
                         {kMinimum, kPlateQy}};
  constexpr int kRows = 10;
  for (int design_code : {0, 2})
  for (int joint : {0, 1, 2}) {  // hinged, rigid, console joints
    SCOPED_TRACE(testing::Message() << (design_code == 0 ? "DIN" : "EC2") << ", joint " << joint);
    rec_->design_code = design_code;
    rec_->lower_landing_thickness = rec_->upper_landing_thickness =
        rec_->intermediate_landing_thickness = 16;
    rec_->lower_landing_support = rec_->upper_landing_support =
        rec_->intermediate_landing_support = 0;
    rec_->lower_console_strip_width = rec_->upper_console_strip_width =
        rec_->intermediate_console_strip_width = 40;
    rec_->lower_console_length = rec_->upper_console_length =
        rec_->intermediate_console_length = 40;
    rec_->flight_count = 2;
    rec_->foot_connection = rec_->head_connection = rec_->intermediate_connection = joint;
    rec_->print_landings = 0;
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    Only_Checks(1, 0, 0);
    for (int part = 0; part < rec_->calc_state; ++part)
      ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context()), 0) << Errors();
    for (int part = 0; part < rec_->calc_state; ++part)
      ASSERT_EQ(Design_Landing_Plates(rec_.get(), part, errors_, Context()), 0) << Errors();
    int landings = 0, without_bottom_moment = 0;
    for (int k = 0; k < rec_->landing_result_count; ++k) {
      const Landing_Result_Block& b = rec_->landing_results[k];
      if (!b.analysed) continue;
      SCOPED_TRACE(k);
      ++landings;
      Landing_Design_Shear rules;
      ASSERT_TRUE(rules.Build(b, b.shear_depth));
      const std::size_t ne = static_cast<std::size_t>(b.element_count);
      std::vector<double> q[2], v[2];
      for (auto& c : q) c.resize(kRows * ne);
      for (int s = 0; s < kRows; ++s)
        for (std::size_t i = 0; i < ne; ++i) {
          const double* row =
              b.elements[i].check[0] + Landing_Envelope_Place(rows[s][0], rows[s][1], 0);
          q[0][s * ne + i] = row[kPlateQx];
          q[1][s * ne + i] = row[kPlateQy];
        }
      rules.Apply(kRows, q, v);
      for (std::size_t i = 0; i < ne; ++i) {
        const Landing_Element_Result& e = b.elements[i];
        SCOPED_TRACE(testing::Message() << "element " << i << " at " << e.x << ", " << e.y);
        // V_Ed is the resultant of one row, the largest but where rows
        // within 0.01 % of it are governed by their own V_Rd.
        double expected = 0.0, nearest = 1e300;
        for (int s = 0; s < kRows; ++s) {
          const double resultant = std::hypot(v[0][s * ne + i], v[1][s * ne + i]);
          expected = std::max(expected, resultant);
          nearest = std::min(nearest, std::fabs(resultant - e.shear[kShearVEd]));
        }
        ASSERT_NEAR(e.shear[kShearRequired], 0.0, 1e-9);
        EXPECT_GT(e.shear[kShearVRdMax], 0.0);
        EXPECT_GT(e.shear[kShearRatio], 0.0);
        EXPECT_NEAR(nearest, 0.0, 1e-6 * expected + 1e-9);
        EXPECT_NEAR(e.shear[kShearVEd], expected, 1e-4 * expected + 1e-9);
        const double* top = e.check[0] + Landing_Envelope_Place(kMaximum, kPlateMxx, 0);
        if (top[kPlateMxx] < 0.0) ++without_bottom_moment;
      }
    }
    EXPECT_EQ(landings, 3);
    EXPECT_GT(without_bottom_moment, 0);  // the elements that lost their design
  }
  rec_->design_code = code;
  rec_->foot_connection = foot;
  rec_->head_connection = head;
  rec_->intermediate_connection = intermediate;
}

// A 12 cm landing between its side walls or on three walls under 10 kN/m²
// live load, and the flight's line force P = 30 kN/m on its hinged joint
// from the corner (0, L): beside the wall the shear at d climbs steeply
// towards the loaded edge to the finite q_x(d, L) of the Kirchhoff plate
// (Lévy series); the edge supports nothing, and every row takes the value
// at its own place. On the default and the halved mesh every element beside
// the wall within 2 d of the corner is designed within 7 % below and 10 %
// above the series at d from the wall, and
// the governing V_Ed moves by less than 10 % (5.4 % three-sided).
TEST_F(LandingPlate, DesignShearAtAHingedJointsCornerHoldsOnEveryMesh) {
  Make_One_Way_Lower_Landing();
  rec_->lower_landing_thickness = 12.0;
  rec_->lower_landing_cover_top = 3.0;
  rec_->lower_landing_cover_bottom = 2.5;
  rec_->lower_landing_live_load = 10.0;
  rec_->foot_connection = 0;
  rec_->print_landing_intermediate = 0;
  Fill_Analysed_Geometry(rec_.get());
  const double P = 30.0;  // kN/m, the hinged joint's line force in every case
  for (auto& row : rec_->flight_results[0].check_results)
    for (int x : {kMinimum, kMaximum}) row[Flight_Check_End(x, 0, kEndShearAtV)] = P;
  Only_Checks(1, 0, 0);
  const double d = 9.0;  // cm
  const double B = 290.0, L = 160.0;
  const double q = 1.35 * (25.0 * 0.12 + 1.5) + 1.5 * 10.0;  // kN/m², the largest combination
  for (int support : {1, 0}) {
    SCOPED_TRACE(support);
    rec_->lower_landing_support = support;
    const bool two_sided = support == 1;
    double governing[2] = {0.0, 0.0};
    for (int n : {20, 40}) {
      SCOPED_TRACE(n);
      rec_->plate_analysis_param = n;
      ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
      ASSERT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0) << Errors();
      const Landing_Result_Block& b = Lower();
      ASSERT_EQ(b.flight_connection[0], 0);
      ASSERT_DOUBLE_EQ(b.shear_depth, d);
      ASSERT_DOUBLE_EQ(b.flight_strip[0][0], 0.0);
      const double x0 = b.flight_strip[0][0], x1 = b.flight_strip[0][1];
      int compared = 0;
      for (int i = 0; i < b.element_count; ++i) {
        const Landing_Element_Result& e = b.elements[i];
        governing[n / 40] = std::max(governing[n / 40], e.shear[kShearVEd]);
        if (!(e.x < d) || !(e.y > L - 2.0 * d)) continue;
        // Up to the edge, which supports nothing: at the element's place.
        const double y = e.y;
        double qx = 0.0, qy = 0.0, unused = 0.0;  // kN/cm
        Levy_Shear(B, L, q / 1e4, P / 100.0, x0, x1, two_sided, d, y, 2000, &qx, &unused);
        Levy_Shear(B, L, q / 1e4, P / 100.0, x0, x1, two_sided, e.x, y, 2000, &unused, &qy);
        const double series = 100.0 * std::hypot(qx, qy);
        // The default mesh's elements 16 cm wide and 8 cm deep lie up to
        // 7 % below the series here (the row along the edge), the halved
        // mesh's within 2 %.
        EXPECT_GE(e.shear[kShearVEd], (n == 20 ? 0.93 : 0.98) * series) << e.x << " " << e.y;
        EXPECT_LE(e.shear[kShearVEd], 1.10 * series) << e.x << " " << e.y;
        ++compared;
      }
      EXPECT_GE(compared, 2);
    }
    // (Between its side walls the rows' own values moved by 12.6 %.)
    EXPECT_NEAR(governing[1] / governing[0], 1.0, 0.10);
  }
  rec_->plate_analysis_param = 20;
}


// Thin landings whose mesh by the parameter alone has elements 29 cm wide,
// beyond an effective depth of 8 cm: 11 cm thick, 2.90 m wide, 3.30 and
// 4.59 m long, between their side walls or on three walls, with the
// flight's line force P on a hinged or a console joint from the corner
// (0, L). The mesh resolves d (Landing_Mesh_Divisions), and every element
// whose shear is read at d from a wall (q_x beside the side walls, q_y
// beside the back wall) takes, within 0.95 .. 1.10, the resultant of the
// Kirchhoff plate's (Lévy series) components at d: at the corner ends of
// the joint, along the side walls and at the back corners. With P = 45 kN/m
// the series at d beside the joint's corner lies beyond V_Rd,c and the
// design orders shear steel there.
TEST_F(LandingPlate, ThinLandingsTakeTheShearAtDOfTheLevySeries) {
  Make_Thin_Lower_Landing();
  const double d = 8.0, B = 290.0;
  const double q = 1.35 * (25.0 * 0.11 + 1.5) + 1.5 * 3.0;  // kN/m², the largest combination
  struct Case {
    double L;
    int support, joint;
    double P;  // kN/m
  } cases[] = {
      {459.0, 1, 0, 30.0}, {459.0, 0, 2, 30.0}, {330.0, 1, 2, 30.0},
      {330.0, 0, 0, 30.0}, {459.0, 1, 0, 45.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.L << " support " << c.support << " joint " << c.joint
                                    << " P " << c.P);
    Lower_Landing_Under_Foot_Shear(c.L, c.support, c.joint, c.P);
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
    Design_Landing_Plates(rec_.get(), 0, errors_, Context());
    const Landing_Result_Block& b = Lower();
    ASSERT_DOUBLE_EQ(b.shear_depth, d);
    ASSERT_EQ(b.flight_connection[0], c.joint);
    const double L = c.L, dx = B / b.nx, dy = L / b.ny;
    // The mesh resolves d: a centre on either side of it beside every wall.
    EXPECT_LE(dx / 2.0, d);
    EXPECT_LE(dy / 2.0, d);
    const bool two_sided = c.support == 1;
    const double x0 = b.flight_strip[0][0], x1 = b.flight_strip[0][1];
    ASSERT_DOUBLE_EQ(x0, 0.0);
    int corner_ends = 0, walls = 0, back = 0;
    double corner_series = 0.0, corner_vrdc = 0.0, corner_steel = 0.0;
    for (int i = 0; i < b.element_count; ++i) {
      const Landing_Element_Result& e = b.elements[i];
      const bool beside_side = e.x < d || e.x > B - d;
      const bool beside_back = !two_sided && e.y < d;
      // The shear read at d, away from the squares at the joint's inner
      // end (x1, L) and the middle of the plate; on the wall x = 0 from the
      // back to the joint's corner end, on x = B up to 2 d below the edge
      // (the free edge beyond the other flight's strip).
      if (!beside_side && !beside_back) continue;
      if (e.x > B - d && e.y > L - 2.0 * d) continue;
      if (e.x > 0.25 * B && e.x < 0.75 * B) continue;
      const double x = beside_side ? (e.x < B / 2.0 ? d : B - d) : e.x;
      // Beside the joint's corner end, up to its edge: at the element's
      // place.
      const double ey = e.y;
      const double y = beside_back ? d : ey;
      double qx = 0.0, qy = 0.0, unused = 0.0;  // kN/cm
      Levy_Shear(B, L, q / 1e4, c.P / 100.0, x0, x1, two_sided, x, ey, 2000, &qx, &unused);
      Levy_Shear(B, L, q / 1e4, c.P / 100.0, x0, x1, two_sided, e.x, y, 2000, &unused, &qy);
      const double series = 100.0 * std::hypot(qx, qy);
      const double v_ed = e.shear[kShearVEd];
      // Within 2 d and two elements of a back corner of a three-sided
      // landing (where the shear is small) the elements 2 d wide lie up to
      // 7 % below.
      const bool back_corner = !two_sided && e.y < 2.0 * d + dy &&
                               (e.x < 2.0 * d + 2.0 * dx || e.x > B - 2.0 * d - 2.0 * dx);
      EXPECT_GE(v_ed, (back_corner ? 0.92 : 0.95) * series) << e.x << " " << e.y;
      EXPECT_LE(v_ed, 1.10 * series) << e.x << " " << e.y;
      if (beside_side && e.x < d && e.y > L - dy) {
        ++corner_ends;
        corner_series = series;
        ASSERT_GT(e.ved_vrdc_ratio, 0.0);
        corner_vrdc = v_ed / e.ved_vrdc_ratio;
        corner_steel = e.shear[kShearRequired];
      }
      (beside_back ? back : walls)++;
    }
    EXPECT_EQ(corner_ends, 1);
    EXPECT_GT(walls, 2 * b.ny - 10);
    if (!two_sided) {
      EXPECT_GT(back, 5);
    }
    if (c.P > 40.0) {
      ASSERT_GT(corner_series, 1.02 * corner_vrdc);
      EXPECT_GT(corner_steel, 0.0);
    }
  }
}

// The corner end of a hinged joint or one on a console, where the wall x = 0
// runs into the joint's edge: that edge carries the flight and supports
// nothing, so every row along the wall up to the one beside the edge takes
// the shear at d from the wall at its own place (from the finer mesh at the
// end). The rows are read at points of the plate: both components at d from
// the wall, at the row's side towards the edge but never nearer to it than
// d / 2. On thin and thick plates under the flight's line force P, on the
// default mesh and the mesh twice as fine, every element nearer to the wall
// than d within 2 d of the edge lies within 0.97 .. 1.05 of the resultant of
// the Kirchhoff plate's components (Lévy series) at its reading point, and
// the row beside the edge reads alike on both meshes, within 2 %. (Read at
// the row's centre where that lay nearer to the edge than d / 2, the thick
// plates' rows beside the edge moved by 5.3 .. 6.0 % on the finer mesh.)
// One plate has rows exactly 2 d deep (11 cm, d = 7.5 cm, 22 rows of 15
// cm), whose top row's centre lies at d from the edge.
TEST_F(LandingPlate, CornerEndsOfHingedJointsTakeTheShearAtDFromTheWallUpToTheEdge) {
  Make_One_Way_Lower_Landing();
  rec_->print_landing_intermediate = 0;
  const double stairwell = rec_->stairwell_width;
  struct Case {
    double t, B, L;
    int support, joint;
    double P;  // kN/m
  } cases[] = {
      {24, 270, 130, 0, 0, 30}, {24, 270, 170, 0, 2, 30}, {14, 250, 120, 1, 0, 30},
      {20, 290, 160, 0, 2, 30}, {11, 290, 459, 1, 2, 45}, {11, 320, 330, 1, 0, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " cm, " << c.B << " x " << c.L << ", support "
                                    << c.support << ", joint " << c.joint);
    rec_->stairwell_width = c.B;
    rec_->lower_landing_thickness = c.t;
    rec_->lower_landing_cover_top = rec_->lower_landing_cover_bottom = 3.5;
    Lower_Landing_Under_Foot_Shear(c.L, c.support, c.joint, c.P);
    const double d = c.t - 3.5, B = c.B, L = c.L;
    const double q = 1.35 * (25.0 * c.t / 100.0 + 1.5) + 1.5 * 3.0;  // kN/m², the largest
    double edge_row[2] = {0.0, 0.0};
    for (int f = 1; f <= 2; ++f) {
      SCOPED_TRACE(f);
      ASSERT_EQ(Analyse_And_Design_Lower(f), 0) << Errors();
      const Landing_Result_Block& b = Lower();
      ASSERT_DOUBLE_EQ(b.shear_depth, d);
      ASSERT_EQ(b.corner_patches, 1);
      if (c.t == 11 && c.L == 330 && f == 1) {
        EXPECT_EQ(b.ny, 22);  // rows 2 d deep
      }
      const double x0 = b.flight_strip[0][0], x1 = b.flight_strip[0][1], dy = L / b.ny;
      ASSERT_DOUBLE_EQ(x0, 0.0);
      int compared = 0;
      for (int i = 0; i < b.element_count; ++i) {
        const Landing_Element_Result& e = b.elements[i];
        if (e.x > 2.0 * d || e.y < L - 2.0 * d) continue;
        EXPECT_EQ(e.corner_read, 1) << e.x << " " << e.y;
        if (e.x > d) continue;
        const double y = std::min(e.y + 0.5 * dy, L - 0.5 * d);  // its reading point
        double qx = 0.0, qy = 0.0;  // kN/cm
        Levy_Shear(B, L, q / 1e4, c.P / 100.0, x0, x1, c.support == 1, d, y, 2000, &qx, &qy);
        const double series = 100.0 * std::hypot(qx, qy);
        EXPECT_GE(e.shear[kShearVEd], 0.97 * series) << e.x << " " << e.y;
        EXPECT_LE(e.shear[kShearVEd], 1.05 * series) << e.x << " " << e.y;
        ++compared;
        if (e.y > L - dy) edge_row[f - 1] = std::max(edge_row[f - 1], e.shear[kShearVEd]);
      }
      EXPECT_GE(compared, f);
      EXPECT_GT(edge_row[f - 1], 0.0);  // the row beside the edge
    }
    EXPECT_NEAR(edge_row[1] / edge_row[0], 1.0, 0.02);
  }
  rec_->stairwell_width = stairwell;
}

// The governing V_Ed of a landing plate against the same plate meshed twice
// as finely in both directions: on the example's landings (rigid, console
// and hinged joints) and on thin landings whose joint's corner end governs
// (11 cm, 2.90 m wide, 3.30 and 4.59 m long, hinged and console joints,
// P = 45 kN/m). (With the corner ends' rows extrapolated to the edge the
// thin landings moved by 15.5 %.)
TEST_F(LandingPlate, GoverningDesignShearHoldsOnTheMeshTwiceAsFine) {
  // The largest V_Ed of every analysed landing (of the lower one alone
  // with parts = 1) with its divisions nx.
  auto governing = [&](int f, int parts) {
    Set_Landing_Mesh_Refinement(f);
    for (int part = 0; part < parts; ++part)
      EXPECT_EQ(Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context()), 0) << Errors();
    for (int part = 0; part < parts; ++part)
      EXPECT_EQ(Design_Landing_Plates(rec_.get(), part, errors_, Context()), 0) << Errors();
    Set_Landing_Mesh_Refinement(1);
    std::vector<std::array<double, 2>> g;
    for (int k = 0; k < (parts == 1 ? 1 : rec_->landing_result_count); ++k) {
      const Landing_Result_Block& b = rec_->landing_results[k];
      if (!b.analysed) continue;
      double v = 0.0;
      for (int i = 0; i < b.element_count; ++i) v = std::max(v, b.elements[i].shear[kShearVEd]);
      g.push_back({v, static_cast<double>(b.nx)});
    }
    return g;
  };
  {
    SCOPED_TRACE("example");
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    Only_Checks(1, 0, 0);
    const auto normal = governing(1, rec_->calc_state), fine = governing(2, rec_->calc_state);
    ASSERT_EQ(normal.size(), 3u);
    ASSERT_EQ(fine.size(), 3u);
    // Landing 0 (rigid joints) is governed by the square at a rigid joint's
    // corner end, whose mean comes from the finer meshes around the end;
    // the console and hinged joints' corner ends move by 1.7 and 2.2 %.
    const double within[3] = {0.05, 0.05, 0.05};
    for (std::size_t k = 0; k < normal.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(fine[k][1], 2.0 * normal[k][1]);
      EXPECT_NEAR(fine[k][0] / normal[k][0], 1.0, within[k]);
    }
  }
  Make_Thin_Lower_Landing();
  struct Case {
    double L;
    int support, joint;
  } cases[] = {{459.0, 1, 0}, {459.0, 0, 2}, {330.0, 1, 2}, {330.0, 0, 0}, {459.0, 1, 1}, {330.0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.L << " support " << c.support << " joint " << c.joint);
    // A rigid joint also turns the landing with the flight's end moment.
    Lower_Landing_Under_Foot_Shear(c.L, c.support, c.joint, 45.0, c.joint == 1 ? 30.0 : 0.0);
    const auto normal = governing(1, 1), fine = governing(2, 1);
    ASSERT_EQ(normal.size(), 1u);
    ASSERT_EQ(fine.size(), 1u);
    EXPECT_EQ(fine[0][1], 2.0 * normal[0][1]);
    // Beside a hinged or console joint's corner end the value at d comes
    // from the finer mesh there (the default mesh's own rows, 14.5 cm wide
    // with d = 8 cm, lay 5.5 % below the mesh twice as fine).
    EXPECT_NEAR(fine[0][0] / normal[0][0], 1.0, 0.05);
  }
  {
    // Five flights on thin landings with rigid joints: every intermediate
    // landing carries two joints, four squares and the edge between them
    // read at d (the rows along the edge beside the squares moved by 9 %
    // when they kept their own values).
    SCOPED_TRACE("five rigid flights");
    rec_->print_landing_intermediate = 1;
    rec_->flight_count = 5;
    rec_->total_rise = 5 * 137.5;
    rec_->foot_connection = rec_->head_connection = rec_->intermediate_connection = 1;
    for (double* t : {&rec_->lower_landing_thickness, &rec_->upper_landing_thickness,
                      &rec_->intermediate_landing_thickness})
      *t = 11.0;
    rec_->lower_landing_cover_top = rec_->upper_landing_cover_top =
        rec_->intermediate_landing_cover_top = 3.0;
    rec_->lower_landing_cover_bottom = rec_->upper_landing_cover_bottom =
        rec_->intermediate_landing_cover_bottom = 2.5;
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    Only_Checks(1, 0, 0);
    const auto normal = governing(1, rec_->calc_state), fine = governing(2, rec_->calc_state);
    ASSERT_EQ(normal.size(), 6u);  // the lower, four intermediate and the upper landing
    ASSERT_EQ(fine.size(), normal.size());
    for (std::size_t k = 0; k < normal.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(rec_->landing_results[k].end_patches, k == 0 || k == 5 ? 2 : 4);
      EXPECT_NEAR(fine[k][0] / normal[k][0], 1.0, 0.05);
    }
  }
  {
    // Four flights with hinged joints on thin landings of unequal lengths
    // (4.59 m below, 3.30 m above), designed to the other code: the
    // intermediate landings' corner ends govern.
    SCOPED_TRACE("four hinged flights, DIN 1045-1");
    rec_->design_code = 0;
    rec_->flight_count = 4;
    rec_->total_rise = 4 * 137.5;
    rec_->foot_connection = rec_->head_connection = rec_->intermediate_connection = 0;
    rec_->lower_landing_length = 459.0;
    rec_->upper_landing_length = 330.0;
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    Only_Checks(1, 0, 0);
    const auto normal = governing(1, rec_->calc_state), fine = governing(2, rec_->calc_state);
    ASSERT_EQ(normal.size(), 5u);
    ASSERT_EQ(fine.size(), normal.size());
    for (std::size_t k = 0; k < normal.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(fine[k][0] / normal[k][0], 1.0, 0.05);
    }
  }
}


namespace {
// The series' q_x and q_y (kN/cm) at the midpoints of cells of about `cell`
// cm over the rectangle [xa, xb] x [ya, yb] under each unit load alone: the
// area load q = 1, the edge's line force P = 1 and its line moment M = 1
// over x0 .. x1 (cells[load][component][cell]); q_x nearer to the wall
// x = 0 than wall_d taken at wall_d from it. The plate is linear: any
// combination is their factored sum.
struct Levy_Cells {
  std::vector<double> f[3][2];
  // Per component the mean magnitude under q, P, M.
  void Mean(double q, double P, double M, double mean[2]) const {
    for (int g = 0; g < 2; ++g) {
      mean[g] = 0.0;
      for (std::size_t k = 0; k < f[0][g].size(); ++k)
        mean[g] += std::fabs(q * f[0][g][k] + P * f[1][g][k] + M * f[2][g][k]);
      mean[g] /= static_cast<double>(f[0][g].size());
    }
  }
};
Levy_Cells Levy_Unit_Cells(double B, double L, double x0, double x1, bool back_free,
                           const double rect[4], double cell, int terms, double wall_d) {
  const int nxp = std::max(1, static_cast<int>(std::lround((rect[1] - rect[0]) / cell)));
  const int nyp = std::max(1, static_cast<int>(std::lround((rect[3] - rect[2]) / cell)));
  Levy_Cells out;
  for (auto& load : out.f)
    for (auto& component : load) component.assign(static_cast<std::size_t>(nxp * nyp), 0.0);
  std::vector<double> ay(static_cast<std::size_t>(nyp)), by(ay.size());
  for (int m = 1; m <= terms; ++m)
    for (int load = 0; load < 3; ++load) {
      const Levy_Term t = Levy_Solve_Term(B, L, load == 0 ? 1.0 : 0.0, load == 1 ? 1.0 : 0.0,
                                          load == 2 ? 1.0 : 0.0, x0, x1, m, back_free);
      const double a = t.a;
      for (int j = 0; j < nyp; ++j) {
        const double y = rect[2] + (j + 0.5) * (rect[3] - rect[2]) / nyp;
        ay[static_cast<std::size_t>(j)] = -a * (t.Y(y, 2) - a * a * t.Y(y, 0));
        by[static_cast<std::size_t>(j)] = -(t.Y(y, 3) - a * a * t.Y(y, 1));
      }
      for (int i = 0; i < nxp; ++i) {
        const double x = rect[0] + (i + 0.5) * (rect[1] - rect[0]) / nxp;
        const double c = std::cos(a * std::max(x, wall_d)), s = std::sin(a * x);
        for (int j = 0; j < nyp; ++j) {
          out.f[load][0][static_cast<std::size_t>(j * nxp + i)] += ay[static_cast<std::size_t>(j)] * c;
          out.f[load][1][static_cast<std::size_t>(j * nxp + i)] += by[static_cast<std::size_t>(j)] * s;
        }
      }
    }
  return out;
}

// The series' mean magnitudes of q_x and q_y (kN/cm) over the rectangle
// [xa, xb] x [ya, yb], from the mean of cells of about `cell` cm.
// With wall_d > 0, q_x nearer to the wall x = 0 than wall_d is taken at
// wall_d from it.
void Levy_Square_Mean(double B, double L, double q, double P, double M, double x0, double x1,
                      bool back_free, const double rect[4], double cell, int terms,
                      double mean[2], double wall_d = 0.0) {
  Levy_Unit_Cells(B, L, x0, x1, back_free, rect, cell, terms, wall_d).Mean(q, P, M, mean);
}
}  // namespace

// The square of half-width 2 d at a rigid joint's inner end, where the
// joint's line moment and force stop: its V_Ed is the mean magnitude of
// each shear component over the square, which on the plate's own mesh
// (elements 14.5 cm wide, d = 8 cm) came out at a third of the series'
// and moved by half with the mesh. Against a Lévy series of the thin
// landing under every combination the flight's end values give, on the
// default mesh and on one twice as fine; the corner end at the wall keeps
// its mean within 5 % from the one mesh to the other.
TEST_F(LandingPlate, RigidJointEndsTakeTheSeriesMeanOverTheirSquareOnEveryMesh) {
  Make_Thin_Lower_Landing();
  const double d = 8.0, B = 290.0;
  const double dead = 25.0 * 0.11 + 1.5, live = 3.0;  // kN/m²
  struct Case {
    double L;
    int support;
  } cases[] = {{459.0, 1}, {330.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.L << " support " << c.support);
    Lower_Landing_Under_Foot_Shear(c.L, c.support, 1, 30.0, 30.0);
    double series[2] = {0.0, 0.0};  // kN/m
    double corner[2] = {0.0, 0.0};
    for (int f = 1; f <= 2; ++f) {
      SCOPED_TRACE(f);
      Set_Landing_Mesh_Refinement(f);
      ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
      Set_Landing_Mesh_Refinement(1);
      ASSERT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0) << Errors();
      const Landing_Result_Block& b = Lower();
      ASSERT_DOUBLE_EQ(b.shear_depth, d);
      ASSERT_EQ(b.flight_connection[0], 1);
      ASSERT_DOUBLE_EQ(b.flight_strip[0][0], 0.0);
      const double L = c.L, x1 = b.flight_strip[0][1];
      const double square[4] = {x1 - 2.0 * d, x1 + 2.0 * d, L - 2.0 * d, L};
      if (f == 1) {
        // The series under each combination: the area load's variants and
        // the flight's line-load cases.
        double line[kLandingLineLoadCasesMax][4];
        const int r = Build_Landing_Line_Load_Cases(LANDING_KIND_LOWER, b.flight_loads[0], 1, 0, line);
        ASSERT_GT(r, 1);
        for (const double q : {1.35 * dead + 1.5 * live, dead}) {
          for (int k = 0; k < r; ++k) {
            double mean[2];
            Levy_Square_Mean(B, L, q / 1e4, (line[k][0] + line[k][1]) / 100.0,
                             line[k][2] + line[k][3], 0.0, x1, c.support == 1, square, 0.5,
                             3000, mean);
            for (int g = 0; g < 2; ++g) series[g] = std::max(series[g], 100.0 * mean[g]);
          }
        }
      }
      // Every element whose centre lies in the square takes the mean.
      double inner = 0.0, at_corner = 0.0;
      int members = 0;
      for (int i = 0; i < b.element_count; ++i) {
        const Landing_Element_Result& e = b.elements[i];
        if (e.y < L - 2.0 * d) continue;
        if (std::fabs(e.x - x1) <= 2.0 * d) {
          ++members;
          inner = std::max(inner, e.shear[kShearVEd]);
        }
        if (e.x <= 2.0 * d) at_corner = std::max(at_corner, e.shear[kShearVEd]);
      }
      EXPECT_GE(members, 2);
      const double expected = std::hypot(series[0], series[1]);
      EXPECT_GE(inner, 0.95 * expected);
      EXPECT_LE(inner, 1.10 * expected);
      corner[f - 1] = at_corner;
    }
    EXPECT_NEAR(corner[1] / corner[0], 1.0, 0.05);
  }
}

// EN 1992-1-1 with the recommended values: the shear resistance without
// shear steel counts with the reinforcement the element's table prints,
// whichever load row the shear comes with. By hand, V_Rd,c = C_Rd,c k
// (100 rho_l f_ck)^(1/3) b d, not below v_min b d (6.2.2 (1), 6.3N; C_Rd,c
// = 0.18 / 1.5, k = 1 + sqrt(200 / d) <= 2, rho_l <= 0.02), with rho_l of
// the tension face in the shear's direction, which lies between the
// element's smallest and largest printed layer. Heavily reinforced
// landings:
// - 20 cm of C25/30 under a heavy flight on a rigid joint, whose elements
//   beside the joint's corner need more than 2 % of steel in both
//   directions and on both faces (both bounds at the cap there);
// - 18 cm of C12/15 at an axis distance of 5 cm under 40 kN/m² on the
//   landing and the flight, hinged and rigid at the flight's foot, whose
//   secondary layers carry 20 % of the main ones (EN 1992-1-1 9.3.1.1 (2))
//   and whose smallest layers alone give more than v_min b d (the limit
//   x/d = 0.45 puts the neutral axis 0.45 x 13 = 5.85 cm deep, below the
//   compression layer at 5 cm, so that the compression steel acts and the
//   layers grow beyond what the concrete alone holds).
// Elements whose design failed have a reason of their own and are left out.
// (V_Rd,c fell to v_min b d: each row counted with the steel its own load
// needed, the rows that needed more than the code's largest ratio were
// left out, and the secondary direction's share of the main one, which the
// section places after the loads' design, was not counted.)
TEST_F(LandingPlate, ShearResistanceCountsWithThePrintedLayers) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  Reset_NA_Module();
  Set_Active_NA_Name("EC-Standardparameter");
  Activate_NA();
  struct Case {
    const char* what;
    double t, a;     // cm
    int concrete;    // class index
    double fck;      // MN/m²
    double landing_live, flight_live;  // kN/m²
    int joint;
    int capped;      // elements at the cap of rho_l at least
    int above_v_min;  // elements whose smallest layer gives more than v_min at least
  };
  const Case cases[] = {
      {"20 cm C25/30 under a heavy flight", 20.0, -1.0, 8, 25.0, -1.0, 200.0, 1, 2, 0},
      {"18 cm C12/15 at 5 cm under 40 kN/m², hinged foot", 18.0, 5.0, 5, 12.0, 40.0, 40.0, 0, 0, 1},
      {"18 cm C12/15 at 5 cm under 40 kN/m², rigid foot", 18.0, 5.0, 5, 12.0, 40.0, 40.0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();  // each case on a staircase of its own
    Start_Default_Stairs("landing_test");
    ASSERT_FALSE(HasFatalFailure());
    rec_->print_landings = 0;
    rec_->print_landing_lower = 1;
    rec_->print_landing_upper = rec_->print_landing_intermediate = 0;
    rec_->design_code = 2;
    rec_->lower_landing_thickness = rec_->upper_landing_thickness =
        rec_->intermediate_landing_thickness = c.t;
    if (c.joint >= 0) rec_->slab_thickness = c.t;
    if (c.a > 0.0) {
      rec_->lower_landing_cover_top = rec_->lower_landing_cover_bottom = c.a;
      rec_->upper_landing_cover_top = rec_->upper_landing_cover_bottom = c.a;
      rec_->intermediate_landing_cover_top = rec_->intermediate_landing_cover_bottom = c.a;
    }
    if (c.joint >= 0) rec_->foot_connection = c.joint;
    if (c.flight_live > 0.0) rec_->flight_live_load = c.flight_live;
    if (c.landing_live > 0.0) rec_->lower_landing_live_load = c.landing_live;
    rec_->bar_options->Ec2_Concrete_Pos = Concrete_Class_To_List(c.concrete, 1, 0);
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    ASSERT_NEAR(rec_->materials.concrete[0].fck, c.fck, 1e-9);
    Only_Checks(1, 0, 0);
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
    Design_Landing_Plates(rec_.get(), 0, errors_, Context());
    const Landing_Result_Block& b = Lower();
    ASSERT_DOUBLE_EQ(rec_->lower_landing_cover_top, rec_->lower_landing_cover_bottom);
    const double d = c.t - rec_->lower_landing_cover_bottom;  // cm, both faces alike
    const double k = std::min(2.0, 1.0 + std::sqrt(200.0 / (10.0 * d)));
    const double v_min = 0.035 * std::pow(k, 1.5) * std::sqrt(c.fck);
    auto v_rd_c = [&](double rho) {  // kN/m
      const double v = std::max(0.12 * k * std::cbrt(100.0 * std::min(rho, 0.02) * c.fck), v_min);
      return v * 10.0 * d;  // MN/m² x mm over 1 m -> kN/m
    };
    int capped = 0, above_v_min = 0, checked = 0;
    ASSERT_GT(b.element_count, 0);
    for (int i = 0; i < b.element_count; ++i) {
      const Landing_Element_Result& e = b.elements[i];
      SCOPED_TRACE(testing::Message() << "element " << i + 1 << " at " << e.x << ", " << e.y);
      const double least = *std::min_element(e.provided, e.provided + 4) / (100.0 * d);
      const double most = *std::max_element(e.provided, e.provided + 4) / (100.0 * d);
      if (!(e.ved_vrdc_ratio > 0.0) || least < 0.0) continue;  // failed: a reason of its own
      ++checked;
      const double printed = e.shear[kShearVEd] / e.ved_vrdc_ratio;
      EXPECT_GE(printed, 0.995 * v_rd_c(least));
      EXPECT_LE(printed, 1.005 * v_rd_c(most));
      if (least >= 0.02) ++capped;
      if (v_rd_c(least) > 1.05 * v_min * 10.0 * d) ++above_v_min;
    }
    EXPECT_GT(2 * checked, b.element_count);
    EXPECT_GE(capped, c.capped);
    EXPECT_GE(above_v_min, c.above_v_min);
  }
  Reset_NA_Module();
  unsetenv("DATA");
}

// Narrow and wide landings, 10 to 22 cm, with a rigid joint over part of
// their width: its corner end at the wall x = 0, where the joint's line
// moment meets the wall, takes the mean over its square (q_x at d from the
// wall where nearer to it) from the finer meshes there, as the inner end
// does, extrapolated linearly to the element size 0. Against the Lévy
// series' square mean under every combination (per combination the mean
// magnitude of each component, the midpoint rule on cells of 5 and 2.5 mm
// extrapolated to 0; the largest over the combinations; their resultant)
// within 0.97 .. 1.05 on the default mesh and on the mesh twice as fine,
// which moves it by less than 3 %. (With the finer meshes at d / 2 and
// d / 4, extrapolated in the order 1.5, these plates lay at 0.949 .. 1.006
// and moved by up to 4.7 %.)
TEST_F(LandingPlate, RigidJointCornerEndsOfNarrowLandingsHoldOnTheMeshTwiceAsFine) {
  Make_Thin_Lower_Landing();
  const double stairwell = rec_->stairwell_width, flight = rec_->flight_width;
  const Rigid_Landing cases[] = {{100, 50, 10, 160, 0}, {240, 120, 12, 160, 1},
                                 {150, 75, 16, 200, 0}, {300, 120, 22, 180, 1},
                                 {120, 60, 14, 250, 1}};
  for (const Rigid_Landing& c : cases) {
    SCOPED_TRACE(testing::Message() << c.B << " x " << c.L << ", " << c.t << " cm, support "
                                    << c.support);
    Rigid_Lower_Landing(c);
    const double L = c.L, d = c.t - 3.5;
    const double dead = 25.0 * c.t / 100.0 + 1.5, live = 3.0;  // kN/m²
    double series[2][2] = {}, corner[2] = {0.0, 0.0};  // per cell size and component
    for (int f = 1; f <= 2; ++f) {
      ASSERT_EQ(Analyse_And_Design_Lower(f), 0) << Errors();
      const Landing_Result_Block& b = Lower();
      ASSERT_DOUBLE_EQ(b.shear_depth, d);
      const double x1 = b.flight_strip[0][1];
      ASSERT_DOUBLE_EQ(x1, c.b);
      if (f == 1) {
        double line[kLandingLineLoadCasesMax][4];
        const int r = Build_Landing_Line_Load_Cases(LANDING_KIND_LOWER, b.flight_loads[0], 1, 0, line);
        const double square[4] = {0.0, 2.0 * d, L - 2.0 * d, L};
        for (int h = 0; h < 2; ++h) {
          const Levy_Cells cells = Levy_Unit_Cells(c.B, L, 0.0, x1, c.support == 1, square,
                                                   h == 0 ? 0.5 : 0.25, 3000, d);
          for (const double q : {1.35 * dead + 1.5 * live, dead})
            for (int k = 0; k < r; ++k) {
              double mean[2];
              cells.Mean(q / 1e4, (line[k][0] + line[k][1]) / 100.0, line[k][2] + line[k][3], mean);
              for (int g = 0; g < 2; ++g) series[h][g] = std::max(series[h][g], 100.0 * mean[g]);
            }
        }
      }
      double at_corner = 0.0;
      for (int i = 0; i < b.element_count; ++i) {
        const Landing_Element_Result& e = b.elements[i];
        if (e.y >= L - 2.0 * d && e.x <= 2.0 * d) at_corner = std::max(at_corner, e.shear[kShearVEd]);
      }
      // The midpoint rule's error is linear in the cell size.
      const double expected = std::hypot(2.0 * series[1][0] - series[0][0],
                                         2.0 * series[1][1] - series[0][1]);
      EXPECT_GE(at_corner, 0.97 * expected) << f;
      EXPECT_LE(at_corner, 1.05 * expected) << f;
      corner[f - 1] = at_corner;
    }
    EXPECT_NEAR(corner[1] / corner[0], 1.0, 0.03);
  }
  rec_->stairwell_width = stairwell;
  rec_->flight_width = flight;
}

// m_xx = -(w_xx + nu w_yy) and m_yy = -(w_yy + nu w_xx) of the plate of
// Levy_Solve_Term at (x, y), kN·cm/cm.
void Levy_Moments(double B, double L, double q, double P, double M, double x0, double x1,
                  bool back_free, double x, double y, int terms, double* m_xx, double* m_yy) {
  *m_xx = *m_yy = 0.0;
  for (int m = 1; m <= terms; ++m) {
    const Levy_Term t = Levy_Solve_Term(B, L, q, P, M, x0, x1, m, back_free);
    const double a2 = t.a * t.a, s = std::sin(t.a * x), Y = t.Y(y, 0), Y2 = t.Y(y, 2);
    *m_xx += -(-a2 * Y + kLevyNu * Y2) * s;
    *m_yy += -(Y2 - kLevyNu * a2 * Y) * s;
  }
}

// The moments a rigid joint puts in along the edge y = L of narrow landings
// that the mesh meshes with the fewest columns a landing has (14),
// three- and two-sided: its rows are no deeper than B / 28, and on that
// mesh and on the mesh twice as fine the largest m_xx and the smallest m_yy
// of the edge's nodes lie within 3 % of the Kirchhoff plate's (Lévy
// series) at the same nodes in every combination with the joint's moment.
// (B 1.15 m, L 5.20 m, 15 cm, once meshed 10 x 23: m_xx 14 % and m_yy 10 %
// below the series.)
TEST_F(LandingPlate, RigidJointMomentsOnTheFewestColumnsFollowTheSeriesOnTwoMeshes) {
  Make_Thin_Lower_Landing();
  const double stairwell = rec_->stairwell_width, flight = rec_->flight_width;
  const Rigid_Landing cases[] = {{115, 57.5, 15, 520, 0}, {100, 50, 12, 300, 1},
                                 {140, 70, 18, 400, 0}};
  for (const Rigid_Landing& c : cases) {
    SCOPED_TRACE(testing::Message() << c.B << " x " << c.L << ", " << c.t << " cm, support "
                                    << c.support);
    Rigid_Lower_Landing(c);
    rec_->print_selection_index = 0;  // the forces of every combination
    const double B = c.B, L = c.L;
    const double dead = 25.0 * c.t / 100.0 + 1.5, live = 3.0;  // kN/m²
    for (int f = 1; f <= 2; ++f) {
      SCOPED_TRACE(f);
      Set_Landing_Mesh_Refinement(f);
      ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
      Set_Landing_Mesh_Refinement(1);
      const Landing_Result_Block& b = Lower();
      EXPECT_EQ(b.nx, 16 * f);
      // (as far as the plate analysis meshes)
      EXPECT_LE(L / b.ny, std::max(B / 32.0 / f, L / kPlateDivisionsMax) + 1e-9);
      double line[kLandingLineLoadCasesMax][4];
      const int r = Build_Landing_Line_Load_Cases(LANDING_KIND_LOWER, b.flight_loads[0], 1, 0, line);
      ASSERT_EQ(b.combination_count[0], 4 * r);
      int checked = 0;
      for (int j = 0; j < 4 * r; ++j) {
        const int variant = j / r, rr = j % r;
        const double M = line[rr][2] + line[rr][3];  // kN·cm/cm
        if (std::fabs(M) < 1.0 || (variant != 0 && variant != 3)) continue;
        SCOPED_TRACE(j);
        const double q = ((variant % 2 == 0 ? 1.35 : 1.0) * dead + (variant >= 2 ? 1.5 * live : 0.0)) / 1e4;
        const double P = (line[rr][0] + line[rr][1]) / 100.0;
        double fe[2] = {-1e300, 1e300}, series[2] = {-1e300, 1e300};  // largest m_xx, smallest m_yy
        for (int i = 0; i < b.node_count; ++i) {
          const Landing_Node_Result& n = b.nodes[i];
          if (n.y < L - 0.01) continue;
          double m_xx = 0.0, m_yy = 0.0;
          Levy_Moments(B, L, q, P, M, 0.0, c.b, c.support == 1, n.x, L, 3000, &m_xx, &m_yy);
          fe[0] = std::max(fe[0], n.combination[j][kNodeCombinationForces + kPlateMxx]);
          fe[1] = std::min(fe[1], n.combination[j][kNodeCombinationForces + kPlateMyy]);
          series[0] = std::max(series[0], m_xx);
          series[1] = std::min(series[1], m_yy);
        }
        for (int g = 0; g < 2; ++g) EXPECT_NEAR(fe[g] / series[g], 1.0, 0.03) << g;
        ++checked;
      }
      EXPECT_GE(checked, 2);
    }
  }
  rec_->stairwell_width = stairwell;
  rec_->flight_width = flight;
}

// Beyond the parameter's 80 divisions the mesh still resolves d: a landing
// 12 m long, 10 cm thick at axis distances of 4.5 cm (d = 5.5 cm; once 28 x
// 80, rows of 15 cm) and one 20 m wide at d = 8 cm (once 80 x 10, columns
// of 25 cm). Their first element centres lie within d of every wall and
// joint, their control sums hold, and the governing V_Ed is the Kirchhoff
// plate's (Lévy series) at d from its wall, within 0.95 .. 1.10; on the
// long landing (P = 16 kN/m) the series lies beyond V_Rd,c at the joint's
// corner (1.04) and the design orders shear steel there, as it does.
TEST_F(LandingPlate, MeshBeyondEightyDivisionsResolvesD) {
  struct Plate {
    double B, L, t, cover, d, P;
    int nx, ny;
  } plates[] = {
      {290.0, 1200.0, 10.0, 4.5, 5.5, 16.0, 28, 110},
      {2000.0, 160.0, 11.0, 3.0, 8.0, 20.0, 126, 10},
  };
  rec_->print_landing_intermediate = 0;
  rec_->print_selection_index = 0;
  for (const Plate& p : plates) {
    SCOPED_TRACE(p.B * 10000 + p.L);
    rec_->stairwell_width = p.B;
    rec_->lower_landing_thickness = p.t;
    rec_->lower_landing_cover_top = rec_->lower_landing_cover_bottom = p.cover;
    Lower_Landing_Under_Foot_Shear(p.L, 0, 0, p.P);
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
    const Landing_Result_Block& b = Lower();
    ASSERT_EQ(b.nx, p.nx);
    ASSERT_EQ(b.ny, p.ny);
    const double B = p.B, L = p.L, d = p.d, dx = B / b.nx, dy = L / b.ny;
    EXPECT_LE(dx / 2.0, d);
    EXPECT_LE(dy / 2.0, d);
    EXPECT_GT(Expect_Block_Equilibrium(0, 0, 0.001), 0.0);
    ASSERT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0) << Errors();
    EXPECT_TRUE(b.flags & LANDING_DESIGNED) << Errors();
    EXPECT_EQ(b.refusal, LANDING_REFUSED_NONE);
    ASSERT_DOUBLE_EQ(b.shear_depth, d);
    // The governing element and the series where its shear is read: q_x at
    // d from a side wall, q_y at d from the back wall, below the joint's
    // edge at L - d.
    const Landing_Element_Result* g = &b.elements[0];
    for (int i = 0; i < b.element_count; ++i)
      if (b.elements[i].shear[kShearVEd] > g->shear[kShearVEd]) g = &b.elements[i];
    const bool beside_side = g->x < d || g->x > B - d;
    const double x = beside_side ? (g->x < B / 2.0 ? d : B - d) : g->x;
    const double ey = std::min(g->y, L - d), y = g->y < d ? d : ey;
    const double q = 1.35 * (25.0 * p.t / 100.0 + 1.5) + 1.5 * 3.0;  // kN/m²
    const double x0 = b.flight_strip[0][0], x1 = b.flight_strip[0][1];
    double qx = 0.0, qy = 0.0, unused = 0.0;  // kN/cm
    Levy_Shear(B, L, q / 1e4, p.P / 100.0, x0, x1, false, x, ey, 2000, &qx, &unused);
    Levy_Shear(B, L, q / 1e4, p.P / 100.0, x0, x1, false, g->x, y, 2000, &unused, &qy);
    const double series = 100.0 * std::hypot(qx, qy);
    const double v_ed = g->shear[kShearVEd];
    // In the row along the joint's edge beside its corner end the elements
    // 16 cm deep lie up to 7 % below, as on the default meshes.
    const bool edge_row = g->y > L - dy && beside_side;
    EXPECT_GE(v_ed, (edge_row && dy > 12.0 ? 0.93 : 0.95) * series) << g->x << " " << g->y;
    EXPECT_LE(v_ed, 1.10 * series) << g->x << " " << g->y;
    if (p.L > 1000.0) {
      ASSERT_GT(g->ved_vrdc_ratio, 0.0);
      EXPECT_GT(series, g->shear[kShearVEd] / g->ved_vrdc_ratio);
      EXPECT_GT(g->ved_vrdc_ratio, 1.0);
      EXPECT_GT(g->shear[kShearRequired], 0.0);
    }
  }
}

// The Kirchhoff plate of Levy_Solve_Term (back wall held, or free with
// back_free) under the area load q and, over x0 .. x1 of the free edge, the
// line force P and the line moment M, its terms solved once: m_xx, m_yy
// (kN·cm/cm), q_x and q_y (kN/cm) at (x, y).
struct Levy_Plate {
  std::vector<Levy_Term> terms;
  Levy_Plate(double B, double L, double q, double P, double M, double x0, double x1,
             bool back_free, int count) {
    for (int m = 1; m <= count; ++m)
      terms.push_back(Levy_Solve_Term(B, L, q, P, M, x0, x1, m, back_free));
  }
  void At(double x, double y, double f[4]) const {
    f[0] = f[1] = f[2] = f[3] = 0.0;
    for (const Levy_Term& t : terms) {
      const double a = t.a, s = std::sin(a * x), c = std::cos(a * x);
      const double Y0 = t.Y(y, 0), Y2 = t.Y(y, 2);
      f[0] += -(-a * a * Y0 + kLevyNu * Y2) * s;
      f[1] += -(Y2 - kLevyNu * a * a * Y0) * s;
      f[2] += -a * (Y2 - a * a * Y0) * c;
      f[3] += -(t.Y(y, 3) - a * a * t.Y(y, 1)) * s;
    }
  }
};

// Plates whose grid's last node line n (B / n) rounds past the width B or
// the length L, or a rounding short of it, among them the two that once
// were held on the node line beside their right wall (2.50 x 3.45 m at
// 5.225 cm, and 2.50 x 1.70 m at 24 cm meshed through a console strip of
// 0.005 cm, both 30 x 41), on hinged, rigid and console joints in turn:
// every node of every wall and every corner is held and no other node, and
// under the combination with the largest load the plate is the Kirchhoff
// plate of the Lévy series. Its node moments lie within 3 % of the series'
// largest (beside the ends of the joint's edge the mesh does not resolve
// the plate; the plates held beside their wall were up to -113 % off), and
// the largest design shear away from the joint's edge within 0.95 .. 1.10
// of the series where it is read: q_x at d from a side wall, q_y at d from
// the back wall.
TEST_F(LandingPlate, GridsRoundingPastOrShortOfThePlatesEdgesHoldEveryWall) {
  struct Plate {
    const char* what;
    double B, L, t, cover, w;
    int nx, ny;
  };
  std::vector<Plate> plates = {
      {"2.50 x 3.45 m at 5.225 cm", 250.0, 345.0, 5.225, 1.0, 0.0, 30, 41},
      {"2.50 x 1.70 m at 24 cm through a console strip", 250.0, 170.0, 24.0, 3.0, 0.005, 30, 41},
  };
  // From 2.00 m (at L 1.60 m) the first width in whole centimetres, and
  // from 1.50 m (at B 2.90 m) the first length, whose last node line lies
  // past the edge and the first whose line lies short of it, on the mesh
  // the analysis takes with the mesh parameter 22 (d = 13 cm; the widths'
  // 16, 18 and 20 columns of the parameter 20 divide them exactly).
  const int parameter = rec_->plate_analysis_param, searched = 22;
  const char* found[2][2] = {{"B short of its edge", "B past its edge"},
                             {"L short of its edge", "L past its edge"}};
  for (int dir = 0; dir < 2; ++dir)
    for (int past = 1; past >= 0; --past)
      for (int cm = dir == 0 ? 200 : 150; cm < 400; ++cm) {
        const double B = dir == 0 ? cm : 290.0, L = dir == 0 ? 160.0 : cm * 0.01 * 100.0;
        int nx = 0, ny = 0;
        Landing_Mesh_Divisions(searched, 0.0, B, L, &nx, &ny, 13.0);
        const double size = dir == 0 ? B : L, last = dir == 0 ? nx * (B / nx) : ny * (L / ny);
        if (past ? !(last > size) : !(last < size)) continue;
        plates.push_back({found[dir][past], B, L, 16.0, 3.0, 0.0, nx, ny});
        break;
      }
  ASSERT_EQ(plates.size(), 6u);
  rec_->print_landing_intermediate = 0;
  rec_->print_selection_index = 0;
  const double P = 20.0, M = 6.0;  // kN/m, kNm/m
  for (std::size_t k = 0; k < plates.size(); ++k) {
    const Plate& p = plates[k];
    const int joint = static_cast<int>(k % 3);  // hinged, rigid, console
    rec_->plate_analysis_param = k < 2 ? parameter : searched;
    SCOPED_TRACE(std::string(p.what) + ", joint " + std::to_string(joint));
    rec_->stairwell_width = p.B;
    rec_->lower_landing_thickness = p.t;
    rec_->lower_landing_cover_top = rec_->lower_landing_cover_bottom = p.cover;
    rec_->lower_console_strip_width = p.w;
    Lower_Landing_Under_Foot_Shear(p.L, 0, joint, P, joint == 1 ? M : 0.0);
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
    Landing_Result_Block& b = Lower();
    ASSERT_EQ(b.nx, p.nx);
    ASSERT_EQ(b.ny, p.ny);
    const double B = p.B, L = p.L, dx = B / b.nx, dy = L / b.ny, d = p.t - p.cover;
    // The back wall's nx + 1 nodes and each side wall's ny + 1, the four
    // corners among them, and no other node.
    EXPECT_FALSE(b.flags & LANDING_SUPPORT_FAILED);
    EXPECT_EQ(b.hold.line_held[0], b.nx + 1);
    EXPECT_EQ(b.hold.line_held[1], b.ny + 1);
    EXPECT_EQ(b.hold.line_held[2], b.ny + 1);
    EXPECT_EQ(b.hold.free_corners, 0);
    EXPECT_EQ(b.hold.stray_nodes, 0);
    int held = 0;
    for (int i = 0; i < b.node_count; ++i) held += b.nodes[i].held;
    EXPECT_EQ(held, 2 * (b.ny + 1) + b.nx - 1);
    EXPECT_GT(Expect_Block_Equilibrium(0, 0, 0.001), 0.0);
    ASSERT_EQ(Design_Landing_Plates(rec_.get(), 0, errors_, Context()), 0) << Errors();
    EXPECT_TRUE(b.flags & LANDING_DESIGNED) << Errors();

    // The combination with the largest load and its series.
    const int j = b.control_combination[0] - 1;
    ASSERT_GE(j, 0);
    double cases[kLandingLineLoadCasesMax][4];
    const int r =
        Build_Landing_Line_Load_Cases(LANDING_KIND_LOWER, b.flight_loads[0], joint == 1, 0, cases);
    const int v = j / r, rr = j % r;
    const double dead = rec_->unit_weight_slab * p.t / 100.0 + rec_->lower_landing_extra_dead_load;
    const double q = (v % 2 == 0 ? 1.35 : 1.0) * dead +
                     (v >= 2 ? 1.5 * rec_->lower_landing_live_load : 0.0);  // kN/m²
    const double x0 = b.flight_strip[0][0], x1 = b.flight_strip[0][1];
    const Levy_Plate series(B, L, q / 1e4, (cases[rr][0] + cases[rr][1]) / 100.0,
                            cases[rr][2] + cases[rr][3], x0, x1, false, 2000);
    double largest = 0.0, f[4];
    for (int i = 0; i < b.node_count; ++i) {
      series.At(b.nodes[i].x, b.nodes[i].y, f);
      largest = std::max({largest, std::fabs(f[0]), std::fabs(f[1])});
    }
    int compared = 0;
    for (int i = 0; i < b.node_count; ++i) {
      const Landing_Node_Result& n = b.nodes[i];
      if (n.y > L - 2.0 * dy + 0.01 &&
          (n.x < 2.0 * dx || n.x > B - 2.0 * dx || std::fabs(n.x - x1) < 2.0 * dx))
        continue;
      series.At(n.x, n.y, f);
      for (int c = 0; c < 2; ++c)
        EXPECT_NEAR(n.combination[j][kNodeCombinationForces + c], f[c], 0.03 * largest)
            << (c == 0 ? "m_xx" : "m_yy") << " at " << n.x << " " << n.y;
      ++compared;
    }
    EXPECT_GT(compared, b.node_count * 9 / 10);
    const Landing_Element_Result* g = nullptr;
    for (int i = 0; i < b.element_count; ++i) {
      const Landing_Element_Result& e = b.elements[i];
      if (e.y < L - 2.0 * d - dy && (!g || e.shear[kShearVEd] > g->shear[kShearVEd])) g = &e;
    }
    ASSERT_NE(g, nullptr);
    const bool beside_side = g->x < d || g->x > B - d;
    double fx[4], fy[4];
    series.At(beside_side ? (g->x < B / 2.0 ? d : B - d) : g->x, g->y, fx);
    series.At(g->x, g->y < d ? d : g->y, fy);
    const double v_series = 100.0 * std::hypot(fx[2], fy[3]);
    EXPECT_GE(g->shear[kShearVEd], 0.95 * v_series) << g->x << " " << g->y;
    EXPECT_LE(g->shear[kShearVEd], 1.10 * v_series) << g->x << " " << g->y;
  }
  rec_->plate_analysis_param = parameter;
}

// Staircases of one to four flights whose landings (all of one size and
// thickness, three- or two-sided) carry the flights' own end actions.
class LandingStaircase : public LandingPlate {
 protected:
  struct Staircase {
    int flights;
    double B, b, L, t;  // cm
    int joint;          // 0 hinged, 1 rigid, 2 on a console
    int support;        // 0 three-sided, 1 two-sided
  };
  void Set_Staircase(const Staircase& c) {
    rec_->flight_count = c.flights;
    rec_->total_rise = c.flights * 137.5;
    rec_->stairwell_width = c.B;
    rec_->flight_width = c.b;
    rec_->foot_connection = rec_->head_connection = rec_->intermediate_connection = c.joint;
    // A rigid joint: the flight's slab no thinner than the landing.
    if (c.joint == 1 && c.t > rec_->slab_thickness) rec_->slab_thickness = c.t;
    rec_->lower_landing_length = rec_->upper_landing_length = c.L;
    const double a = std::min(3.5, 0.35 * c.t);  // axis distances
    for (double* t : {&rec_->lower_landing_thickness, &rec_->upper_landing_thickness,
                      &rec_->intermediate_landing_thickness})
      *t = c.t;
    for (double* v : {&rec_->lower_landing_cover_top, &rec_->upper_landing_cover_top,
                      &rec_->intermediate_landing_cover_top, &rec_->lower_landing_cover_bottom,
                      &rec_->upper_landing_cover_bottom, &rec_->intermediate_landing_cover_bottom})
      *v = a;
    rec_->lower_landing_support = rec_->upper_landing_support =
        rec_->intermediate_landing_support = c.support;
    rec_->lower_console_strip_width = rec_->upper_console_strip_width =
        rec_->intermediate_console_strip_width = 0.0;
    rec_->print_landing_lower = rec_->print_landing_upper = rec_->print_landing_intermediate = 1;
    Invalidate_Stairs_Snapshot();
  }
  // The staircase calculated (a flight narrower than the input takes, 50
  // cm, with the end actions per metre of one 50 cm wide), its landings
  // analysed on the mesh f times as fine as their own and designed: 0 when
  // all went through.
  int Calculate(int f) {
    const double b = rec_->flight_width;
    rec_->flight_width = std::max(b, 50.0);
    Invalidate_Stairs_Snapshot();
    const int calculated = Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess);
    rec_->flight_width = b;
    if (calculated != 0) return 1;
    Only_Checks(1, 0, 0);
    Set_Landing_Mesh_Refinement(f);
    int rc = 0;
    for (int part = 0; part < rec_->calc_state && rc == 0; ++part)
      rc = Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context());
    Set_Landing_Mesh_Refinement(1);
    for (int part = 0; part < rec_->calc_state && rc == 0; ++part)
      rc = Design_Landing_Plates(rec_.get(), part, errors_, Context());
    return rc;
  }
  // The analysed landing blocks with their choices.
  std::vector<std::pair<int, Landing_Choice>> Analysed_Landings() {
    std::vector<std::pair<int, Landing_Choice>> out;
    for (int k = 0; k < rec_->landing_result_count; ++k) {
      if (!rec_->landing_results[k].analysed) continue;
      for (int part = 0; part < rec_->calc_state; ++part) {
        Landing_Choice ch;
        if (!Select_Landing_Block(rec_.get(), part, k, &ch, Context().geometry)) continue;
        out.push_back({k, ch});
        break;
      }
    }
    return out;
  }
  // The area load of variant v of the ultimate check, kN/m².
  double Ultimate_Area_Load(const Landing_Choice& ch, int v) const {
    const double dead = rec_->unit_weight_slab * ch.thickness / 100.0 + ch.dead_load;
    return (v % 2 == 0 ? 1.35 : 1.0) * dead + (v >= 2 ? 1.5 * ch.live_load : 0.0);
  }
};

// A hinged or console joint's corner end beside a flight of any width: the
// elements nearer to the wall than d within 2 d of the joint's edge take,
// within 0.95 .. 1.05, the resultant of the Kirchhoff plate's (Lévy series,
// both flights' line forces) largest components over the combinations at
// their reading points (at d from the wall, at the row's side towards the
// edge but not nearer to it than d / 2), on the mesh the analysis chooses
// and on the mesh twice as fine, and the row beside the edge moves by less
// than 5 % from the one mesh to the other; every control sum holds. Flights
// 0.40 to 1.90 m wide on landings 2.40 to 4.20 m wide, 12 to 24 cm. (Four
// flights on landings 3.70 x 5.15 m, 22 cm, the flights 0.55 m wide, once
// meshed 10 x 23: the corner's elements lay in the square of the joint's
// inner end, whose mean they took, 0.59 of the series; the mesh twice as
// fine read 0.99.)
TEST_F(LandingStaircase, CornerEndsBesideNarrowFlightsHoldOnTheirMeshAndOneTwiceAsFine) {
  const Staircase cases[] = {
      {4, 370, 55, 515, 22, 2, 0}, {1, 240, 40, 300, 12, 0, 1}, {2, 420, 40, 300, 24, 2, 0},
      {3, 300, 90, 260, 16, 0, 1}, {1, 420, 190, 350, 20, 0, 0}, {4, 400, 60, 400, 18, 2, 1},
  };
  for (const Staircase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flights << " flights " << c.b << " cm wide, landings "
                                    << c.B << " x " << c.L << ", " << c.t << " cm, joint "
                                    << c.joint << ", support " << c.support);
    Set_Staircase(c);
    std::vector<double> edge_row[2];  // per mesh: each corner end's row beside the edge
    for (int f = 1; f <= 2; ++f) {
      SCOPED_TRACE(f);
      ASSERT_EQ(Calculate(f), 0) << Errors();
      for (const auto& [k, ch] : Analysed_Landings()) {
        SCOPED_TRACE(k);
        const Landing_Result_Block& b = rec_->landing_results[k];
        EXPECT_TRUE(b.flags & LANDING_DESIGNED) << Errors();
        EXPECT_TRUE(Landing_Control_Sum_Holds(b, 0));
        const double B = c.B, L = ch.length, d = Landing_Shear_Depth(ch), dy = L / b.ny;
        ASSERT_DOUBLE_EQ(b.shear_depth, d);
        double cases_[kLandingLineLoadCasesMax][4];
        const int r = Build_Landing_Line_Load_Cases(ch.kind, b.flight_loads[0], 0, 0, cases_);
        ASSERT_GT(r, 1);
        // The corner ends: the joints' ends on a side wall.
        std::vector<double> corners;
        for (int s = 0; s < 2; ++s)
          for (int e = 0; e < 2; ++e) {
            const double x = b.flight_strip[s][e];
            if (b.flight_number[s] < 1 || !(std::fabs(x) < 0.01 || std::fabs(x - B) < 0.01)) continue;
            if (std::none_of(corners.begin(), corners.end(),
                             [&](double o) { return std::fabs(o - x) < 0.01; }))
              corners.push_back(x);
          }
        ASSERT_FALSE(corners.empty());
        // The elements beside each corner and their reading points.
        std::vector<const Landing_Element_Result*> beside;
        std::vector<std::array<double, 2>> at;
        for (double xc : corners)
          for (int i = 0; i < b.element_count; ++i) {
            const Landing_Element_Result& e = b.elements[i];
            if (std::fabs(e.x - xc) > d + 0.01 || e.y < L - 2.0 * d) continue;
            EXPECT_EQ(e.corner_read, 1) << e.x << " " << e.y;
            beside.push_back(&e);
            at.push_back({xc < B / 2.0 ? d : B - d, std::min(e.y + 0.5 * dy, L - 0.5 * d)});
          }
        std::vector<std::array<double, 2>> largest(at.size(), {0.0, 0.0});
        for (int v = 0; v < 4; ++v)
          for (int rr = 0; rr < r; ++rr) {
            const double q = Ultimate_Area_Load(ch, v) / 1e4;
            const Levy_Plate p0(B, L, q, cases_[rr][0] / 100.0, 0.0, b.flight_strip[0][0],
                                b.flight_strip[0][1], ch.support_code == 1, 1500);
            const Levy_Plate p1(B, L, 0.0, cases_[rr][1] / 100.0, 0.0, b.flight_strip[1][0],
                                b.flight_strip[1][1], ch.support_code == 1, 1500);
            for (std::size_t n = 0; n < at.size(); ++n) {
              double f0[4], f1[4];
              p0.At(at[n][0], at[n][1], f0);
              p1.At(at[n][0], at[n][1], f1);
              largest[n][0] = std::max(largest[n][0], std::fabs(f0[2] + f1[2]));
              largest[n][1] = std::max(largest[n][1], std::fabs(f0[3] + f1[3]));
            }
          }
        std::vector<double> row(corners.size(), 0.0);
        for (std::size_t n = 0; n < at.size(); ++n) {
          const Landing_Element_Result& e = *beside[n];
          const double series = 100.0 * std::hypot(largest[n][0], largest[n][1]);
          EXPECT_GE(e.shear[kShearVEd], 0.95 * series) << e.x << " " << e.y;
          EXPECT_LE(e.shear[kShearVEd], 1.05 * series) << e.x << " " << e.y;
          const std::size_t corner = std::fabs(e.x - corners.front()) <= d + 0.01 ? 0 : 1;
          if (e.y > L - dy) row[corner] = std::max(row[corner], e.shear[kShearVEd]);
        }
        edge_row[f - 1].insert(edge_row[f - 1].end(), row.begin(), row.end());
      }
    }
    ASSERT_EQ(edge_row[0].size(), edge_row[1].size());
    ASSERT_FALSE(edge_row[0].empty());
    for (std::size_t n = 0; n < edge_row[0].size(); ++n)
      EXPECT_NEAR(edge_row[1][n] / edge_row[0][n], 1.0, 0.05) << n;
  }
}

// A finer mesh at a joint's end that cannot be built leaves the shear there
// unresolved: the plate is named in the error list with the end and not
// designed, at a hinged joint's corner end as at a rigid joint's end; with
// the patch built again it is designed.
TEST_F(LandingPlate, JointEndWhoseFinerMeshCannotBeBuiltIsNamedAndNotDesigned) {
  Make_Thin_Lower_Landing();
  for (int joint : {0, 1}) {
    SCOPED_TRACE(joint);
    Lower_Landing_Under_Foot_Shear(330.0, 0, joint, 30.0, joint == 1 ? 30.0 : 0.0);
    Set_Landing_Patch_Element_Limit(20);
    ASSERT_EQ(Analyse_And_Design_Lower(1), 0) << Errors();
    Set_Landing_Patch_Element_Limit(0);
    const Landing_Result_Block& b = Lower();
    EXPECT_TRUE(b.flags & LANDING_PATCH_FAILED);
    EXPECT_EQ(b.refusal, LANDING_REFUSED_PATCH);
    EXPECT_FALSE(b.flags & LANDING_DESIGNED);
    EXPECT_TRUE(b.flags & LANDING_NOT_DESIGNED);
    EXPECT_EQ(b.corner_patches + b.end_patches, 0);
    EXPECT_NE(Errors().find(" Podestplatte 1 nicht bemessen: Feinnetz am Fugenende bei x = 0.000 m "
                            "nicht aufgebaut, Querkraft dort nicht ermittelt\n"),
              std::string::npos)
        << Errors();
    ASSERT_EQ(Analyse_And_Design_Lower(1), 0) << Errors();
    EXPECT_FALSE(b.flags & LANDING_PATCH_FAILED);
    EXPECT_EQ(b.refusal, LANDING_REFUSED_NONE);
    EXPECT_TRUE(b.flags & LANDING_DESIGNED) << Errors();
    EXPECT_EQ(b.corner_patches + b.end_patches, joint == 1 ? 2 : 1);
  }
}

// The rigid joint's ends under the flights' own end actions (not the unit
// actions of the tests above), at the lower landing (the first flight's
// foot) and the upper one (the last flight's head), three- and two-sided,
// 4 to 22 cm: the mean over each end's square that the finer meshes give
// (extrapolated to the element size 0) and the elements that take it lie
// within 0.95 .. 1.10 of the Lévy series' square mean under every
// combination (per combination the mean magnitude of each component, q_x
// at d from a wall nearer than d; the midpoint rule on cells of d / 16 and
// d / 32 extrapolated to 0; the largest over the combinations; their
// resultant), on the mesh the analysis chooses and on the mesh twice as
// fine, which moves them by less than 5 %. (With the finer meshes reaching
// one d beyond the square, and no further where a narrow flight's other end
// lay within it, the corner ends lay at 0.93 .. 0.94 of the series on the
// default mesh and at 0.97 .. 0.98 on the finer one; an element in the
// squares of both ends of a flight 0.55 m wide took the larger component
// of each and came out 7 % above the series.)
TEST_F(LandingStaircase, RigidEndsUnderTheFlightsOwnActionsHoldTheSeriesMeanOnTwoMeshes) {
  const Staircase cases[] = {
      {1, 130, 65, 180, 12, 1, 0}, {1, 215, 100, 220, 16, 1, 1}, {1, 150, 75, 200, 5, 1, 0},
      {2, 300, 120, 250, 20, 1, 1}, {1, 240, 120, 300, 8, 1, 1}, {4, 370, 55, 515, 22, 1, 0},
  };
  for (const Staircase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flights << " flights " << c.b << " cm wide, landings "
                                    << c.B << " x " << c.L << ", " << c.t << " cm, support "
                                    << c.support);
    Set_Staircase(c);
    std::vector<double> means[2];  // per mesh: every end's resultant
    std::vector<double> series;
    for (int f = 1; f <= 2; ++f) {
      SCOPED_TRACE(f);
      ASSERT_EQ(Calculate(f), 0) << Errors();
      for (const int k : {0, rec_->landing_result_count - 1}) {
        SCOPED_TRACE(k);
        Landing_Choice ch;
        bool found = false;
        for (const auto& [kk, choice] : Analysed_Landings())
          if (kk == k) ch = choice, found = true;
        ASSERT_TRUE(found);
        const Landing_Result_Block& b = rec_->landing_results[k];
        EXPECT_TRUE(b.flags & LANDING_DESIGNED) << Errors();
        EXPECT_TRUE(Landing_Control_Sum_Holds(b, 0));
        const int s = ch.kind == LANDING_KIND_LOWER ? 0 : 1;  // the loaded segment
        ASSERT_EQ(b.flight_connection[s], 1);
        const double B = c.B, L = ch.length, d = Landing_Shear_Depth(ch);
        const double x0 = b.flight_strip[s][0], x1 = b.flight_strip[s][1];
        const bool mirrored = x0 > 0.01;  // the strip at B - b .. B: the series mirrored
        ASSERT_EQ(b.end_patches, 2);
        double cases_[kLandingLineLoadCasesMax][4];
        const int r = Build_Landing_Line_Load_Cases(ch.kind, b.flight_loads[0], s == 0, s == 1, cases_);
        for (const double xe : {x0, x1}) {
          SCOPED_TRACE(xe);
          int q = -1;
          for (int p = 0; p < b.end_patches; ++p)
            if (std::fabs(b.end_patch_x[p] - xe) < 0.01) q = p;
          ASSERT_GE(q, 0);
          const double mean = std::hypot(b.end_patch_mean[q][0], b.end_patch_mean[q][1]);
          means[f - 1].push_back(mean);
          if (f == 1) {
            const double m = mirrored ? B - xe : xe;
            const double square[4] = {std::max(0.0, m - 2.0 * d), std::min(B, m + 2.0 * d),
                                      L - 2.0 * d, L};
            double cell[2][2] = {};  // per cell size and component
            for (int h = 0; h < 2; ++h) {
              const Levy_Cells cells = Levy_Unit_Cells(B, L, 0.0, x1 - x0, ch.support_code == 1,
                                                       square, d / (h == 0 ? 16.0 : 32.0), 2000, d);
              for (int v = 0; v < 4; ++v)
                for (int rr = 0; rr < r; ++rr) {
                  double g[2];
                  cells.Mean(Ultimate_Area_Load(ch, v) / 1e4, (cases_[rr][0] + cases_[rr][1]) / 100.0,
                             cases_[rr][2] + cases_[rr][3], g);
                  for (int u = 0; u < 2; ++u) cell[h][u] = std::max(cell[h][u], 100.0 * g[u]);
                }
            }
            series.push_back(
                std::hypot(2.0 * cell[1][0] - cell[0][0], 2.0 * cell[1][1] - cell[0][1]));
          }
          const double expected = series[means[f - 1].size() - 1];
          EXPECT_GE(mean, 0.95 * expected);
          EXPECT_LE(mean, 1.10 * expected);
          // The elements in this end's square alone take its mean.
          int members = 0;
          for (int i = 0; i < b.element_count; ++i) {
            const Landing_Element_Result& e = b.elements[i];
            if (e.y < L - 2.0 * d || std::fabs(e.x - xe) > 2.0 * d) continue;
            if (std::fabs(e.x - (xe == x0 ? x1 : x0)) <= 2.0 * d + 0.01) continue;
            if (e.shear[kShearVEd] < 0.0) continue;  // its design failed: a reason of its own
            EXPECT_NEAR(e.shear[kShearVEd], mean, 1e-6 * mean) << e.x << " " << e.y;
            ++members;
          }
          EXPECT_GE(members, 1);
        }
      }
    }
    ASSERT_EQ(means[0].size(), means[1].size());
    for (std::size_t n = 0; n < means[0].size(); ++n)
      EXPECT_NEAR(means[1][n] / means[0][n], 1.0, 0.05) << n;
  }
}

// The moments along the free edge of narrow landings with a hinged joint
// (B 0.90 .. 1.50 m, L 3 .. 7 m, flights from 0.40 B to the whole width),
// three- and two-sided, under the flight's line force: the plate keeps the
// mesh parameter's few columns (the strip along the edge gives the edge
// its moments), and in every combination each node's m_xx on the edge
// lies within 3 % of the series' largest of the Kirchhoff plate (Lévy
// series) at the same node, the edge's largest within 3 % of the series'
// largest; a solver run per combination gives the edge the same moments.
// (On the plate's own 10 x 16 .. 42 nodes the largest lay 2 .. 11 % below,
// on 16 columns with rows of B / 32, 1.50 x 7.00 m under a flight of
// 0.60 m put a node 3.4 % off.)
TEST_F(LandingPlate, FreeEdgeMomentsOfNarrowHingedLandingsFollowTheSeries) {
  Make_Thin_Lower_Landing();
  const double stairwell = rec_->stairwell_width, flight = rec_->flight_width;
  const Rigid_Landing cases[] = {{90, 50, 12, 400, 0},   {115, 57.5, 15, 520, 0},
                                 {140, 70, 18, 600, 1},  {90, 90, 12, 700, 1},
                                 {150, 150, 16, 300, 0}, {120, 60, 14, 700, 1},
                                 {100, 75, 16, 400, 1},  {150, 60, 20, 700, 1},
                                 {90, 50, 12, 300, 1}};
  bool once_per_run = true;
  for (const Rigid_Landing& c : cases) {
    SCOPED_TRACE(testing::Message() << c.B << " x " << c.L << ", " << c.t << " cm, support "
                                    << c.support);
    rec_->stairwell_width = c.B;
    rec_->flight_width = c.b;
    rec_->lower_landing_thickness = c.t;
    rec_->lower_landing_cover_top = rec_->lower_landing_cover_bottom = 3.5;
    Lower_Landing_Under_Foot_Shear(c.L, c.support, 0, 30.0);
    rec_->print_selection_index = 0;  // the forces of every combination
    const Landing_Result_Block& b = Lower();
    std::vector<double> per_run;  // the edge's m_xx, m_yy of every combination
    auto edge_moments = [&] {
      std::vector<double> out;
      for (int j = 0; j < b.combination_rows; ++j)
        for (int i = 0; i < b.node_count; ++i)
          if (b.nodes[i].y >= c.L - 0.01)
            for (int g : {kPlateMxx, kPlateMyy})
              out.push_back(b.nodes[i].combination[j][kNodeCombinationForces + g]);
      return out;
    };
    if (once_per_run) {
      Set_Landing_Superposition(false);
      const int rc = Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context());
      Set_Landing_Superposition(true);
      ASSERT_EQ(rc, 0) << Errors();
      per_run = edge_moments();
    }
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context()), 0) << Errors();
    EXPECT_LT(b.nx, kLandingEdgeColumns);
    if (once_per_run) {
      const std::vector<double> combined = edge_moments();
      ASSERT_EQ(per_run.size(), combined.size());
      for (std::size_t n = 0; n < combined.size(); ++n)
        EXPECT_NEAR(per_run[n], combined[n], 1e-6 * (1.0 + std::fabs(combined[n]))) << n;
      once_per_run = false;
    }
    const double dead = 25.0 * c.t / 100.0 + 1.5, live = 3.0;  // kN/m²
    double line[kLandingLineLoadCasesMax][4];
    const int r = Build_Landing_Line_Load_Cases(LANDING_KIND_LOWER, b.flight_loads[0], 0, 0, line);
    ASSERT_EQ(b.combination_count[0], 4 * r);
    // Every combination's inner edge nodes within `tolerance` of the
    // series' largest m_xx, and the largest node within it of that; *worst
    // the largest such share of all combinations checked.
    const auto against_series = [&](double tolerance, double* worst, int* checked) {
      *worst = 0.0;
      *checked = 0;
      for (int j = 0; j < 4 * r; ++j) {
        const int variant = j / r, rr = j % r;
        const double P = (line[rr][0] + line[rr][1]) / 100.0;
        if (std::fabs(P) < 0.01) continue;
        SCOPED_TRACE(j);
        const double q =
            ((variant % 2 == 0 ? 1.35 : 1.0) * dead + (variant >= 2 ? 1.5 * live : 0.0)) / 1e4;
        const Levy_Plate series(c.B, c.L, q, P, 0.0, 0.0, c.b, c.support == 1, 2000);
        // x, m_xx of the node and of the series
        std::vector<std::array<double, 3>> edge;
        double fe_largest = -1e300, largest = -1e300;
        for (int i = 0; i < b.node_count; ++i) {
          const Landing_Node_Result& n = b.nodes[i];
          if (n.y < c.L - 0.01) continue;
          double f[4];
          series.At(n.x, c.L, f);
          edge.push_back({n.x, n.combination[j][kNodeCombinationForces + kPlateMxx], f[0]});
          fe_largest = std::max(fe_largest, edge.back()[1]);
          largest = std::max(largest, f[0]);
        }
        ASSERT_EQ(edge.size(), static_cast<std::size_t>(b.nx) + 1);
        ASSERT_GT(largest, 0.0);
        // (The walls' nodes, where the plate's m_xx is 0, are the element
        // values' extrapolation.)
        std::sort(edge.begin(), edge.end());
        for (std::size_t n = 1; n + 1 < edge.size(); ++n) {
          EXPECT_NEAR(edge[n][1], edge[n][2], tolerance * largest) << edge[n][0];
          *worst = std::max(*worst, std::fabs(edge[n][1] - edge[n][2]) / largest);
        }
        EXPECT_NEAR(fe_largest / largest, 1.0, tolerance);
        ++*checked;
      }
    };
    double worst = 0.0;
    int checked = 0;
    against_series(0.03, &worst, &checked);
    EXPECT_GE(checked, 4);
    // The plate's control sums hold on its mesh and on the mesh twice as
    // fine. That mesh has the columns for the plate alone to give its edge,
    // but rows as deep as the parameter makes them (2.4 .. 5.9 % off the
    // series at its nodes): the strip on the program's mesh stays nearer to
    // the series.
    EXPECT_GT(Expect_Block_Equilibrium(0, 0, 0.001), 0.0);
    const int nx = b.nx;
    Set_Landing_Mesh_Refinement(2);
    const int fine_rc = Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, Context());
    Set_Landing_Mesh_Refinement(1);
    ASSERT_EQ(fine_rc, 0) << Errors();
    ASSERT_EQ(b.nx, 2 * nx);
    ASSERT_GE(b.nx, kLandingEdgeColumns);
    EXPECT_GT(Expect_Block_Equilibrium(0, 0, 0.001), 0.0);
    double fine_worst = 0.0;
    int fine_checked = 0;
    against_series(0.06, &fine_worst, &fine_checked);
    EXPECT_EQ(fine_checked, checked);
    EXPECT_LE(worst, fine_worst + 0.002);
  }
  rec_->stairwell_width = stairwell;
  rec_->flight_width = flight;
}

// Every landing of narrow staircases, the flights' own end actions on them:
// hinged and on consoles, one flight on landings of 0.90 x 6.00 m, two
// flights 0.60 m wide side by side on 1.20 x 1.60 m (the intermediate
// landing under both flights' line forces), three on 1.50 x 3.00 m. On the
// plate's few columns each inner node of the free edge takes within 3 % of
// the largest the m_xx of the Kirchhoff plate (Lévy series, both flights'
// line forces) in every combination, the edge's largest within 3 %.
TEST_F(LandingStaircase, FreeEdgeMomentsOfEveryNarrowLandingFollowTheSeries) {
  const Staircase cases[] = {
      {1, 90, 90, 600, 14, 0, 1}, {2, 120, 60, 160, 14, 0, 0}, {3, 150, 75, 300, 16, 2, 0}};
  for (const Staircase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flights << " flights " << c.b << " cm wide, landings "
                                    << c.B << " x " << c.L << ", joint " << c.joint);
    Set_Staircase(c);
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    Only_Checks(1, 0, 0);
    rec_->print_selection_index = 0;  // the forces of every combination
    for (int part = 0; part < rec_->calc_state; ++part)
      ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), part, kProcess, errors_, Context()), 0)
          << Errors();
    int landings = 0;
    for (const auto& [k, ch] : Analysed_Landings()) {
      SCOPED_TRACE(k);
      const Landing_Result_Block& b = rec_->landing_results[k];
      EXPECT_LT(b.nx, kLandingEdgeColumns);
      const double L = ch.length;
      double cases_[kLandingLineLoadCasesMax][4];
      const int r = Build_Landing_Line_Load_Cases(ch.kind, b.flight_loads[0], 0, 0, cases_);
      ASSERT_EQ(b.combination_rows, 4 * r);
      for (int v = 0; v < 4; ++v)
        for (int rr = 0; rr < r; ++rr) {
          const int j = v * r + rr;
          SCOPED_TRACE(j);
          const Levy_Plate p0(c.B, L, Ultimate_Area_Load(ch, v) / 1e4, cases_[rr][0] / 100.0, 0.0,
                              b.flight_strip[0][0], b.flight_strip[0][1], ch.support_code == 1,
                              1500);
          const Levy_Plate p1(c.B, L, 0.0, cases_[rr][1] / 100.0, 0.0, b.flight_strip[1][0],
                              b.flight_strip[1][1], ch.support_code == 1, 1500);
          std::vector<std::array<double, 3>> edge;  // x, m_xx of the node and of the series
          double largest = -1e300, fe_largest = -1e300;
          for (int i = 0; i < b.node_count; ++i) {
            const Landing_Node_Result& n = b.nodes[i];
            if (n.y < L - 0.01) continue;
            double f0[4], f1[4];
            p0.At(n.x, L, f0);
            p1.At(n.x, L, f1);
            edge.push_back({n.x, n.combination[j][kNodeCombinationForces + kPlateMxx], f0[0] + f1[0]});
            largest = std::max(largest, edge.back()[2]);
            fe_largest = std::max(fe_largest, edge.back()[1]);
          }
          ASSERT_EQ(edge.size(), static_cast<std::size_t>(b.nx) + 1);
          ASSERT_GT(largest, 0.0);
          std::sort(edge.begin(), edge.end());
          for (std::size_t n = 1; n + 1 < edge.size(); ++n)
            EXPECT_NEAR(edge[n][1], edge[n][2], 0.03 * largest) << edge[n][0];
          EXPECT_NEAR(fe_largest / largest, 1.0, 0.03);
        }
      ++landings;
    }
    EXPECT_EQ(landings, c.flights + 1);
  }
}

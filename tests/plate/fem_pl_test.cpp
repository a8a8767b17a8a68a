#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "plate/fem_pl.hpp"
#include "plate/plate_model.hpp"
#include "plate_case.hpp"

using plate_test::Anchor;
using plate_test::Case;
using plate_test::Result;
using plate_test::Solve;

namespace {

std::string Stem(const char* tag) {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/plate_test_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir + "/" + tag;
}

// Node record field: 0 pressure, 1 mx, 2 my, 3 mxy, 4 qx, 5 qy, 6 w, 7 load.
double Node_Value(const Result& r, const Case& c, int i, int j, int field, int block = 0) {
  const int nodes = (c.div_x + 1) * (c.div_y + 1);
  const int n = i * (c.div_y + 1) + j;
  return r.nodes.at(std::size_t(block) * nodes * 8 + std::size_t(n) * 8 + field);
}

Case Square_Plate(int div, double kr) {
  Case c;
  c.div_x = c.div_y = div;
  c.area_load = 0.001;
  c.Support_Edges(-1.0, kr);
  return c;
}

}  // namespace

TEST(PlateSolver, SimplySupportedSquareConvergesToNavier) {
  double previous_error = 1e9;
  for (int div : {10, 20, 40}) {
    const Case c = Square_Plate(div, 0.0);
    const Result r = Solve(Stem("navier"), c);
    ASSERT_EQ(r.status, 0) << div;
    const double q = c.area_load, a = c.size_x;
    const double w = Node_Value(r, c, div / 2, div / 2, 6);
    const double w_ref = 0.0040624 * q * a * a * a * a / c.D();
    const double m = Node_Value(r, c, div / 2, div / 2, 1);
    const double m_ref = 0.0442 * q * a * a;
    const double error = std::fabs(w / w_ref - 1);
    EXPECT_LT(error, previous_error) << div;
    previous_error = error;
    if (div == 40) {
      EXPECT_NEAR(w / w_ref, 1.0, 0.01);
      EXPECT_NEAR(m / m_ref, 1.0, 0.01);
      EXPECT_NEAR(Node_Value(r, c, div / 2, div / 2, 2), m, 1e-9 * std::fabs(m));
    }
    // equilibrium: the edge anchors carry the whole load
    EXPECT_NEAR(r.sums[FEM_SUM_LOAD], q * a * a, 1e-9);
    EXPECT_NEAR(r.sums[FEM_SUM_ANCHORS], -q * a * a, 1e-6 * q * a * a);
    EXPECT_DOUBLE_EQ(r.sums[FEM_SUM_BEDDED_AREA], a * a);
    EXPECT_EQ(r.sums[FEM_SUM_ANCHOR_UTILISATION], -1.0);
  }
}

TEST(PlateSolver, ClampedSquarePlate) {
  const Case c = Square_Plate(40, -1.0);
  const Result r = Solve(Stem("clamped"), c);
  ASSERT_EQ(r.status, 0);
  const double a = c.size_x;
  const double w_ref = 0.00126 * c.area_load * a * a * a * a / c.D();
  EXPECT_NEAR(Node_Value(r, c, 20, 20, 6) / w_ref, 1.0, 0.01);
  // the edges do not turn: the clamped edge moment has the opposite sign
  EXPECT_LT(Node_Value(r, c, 0, 20, 1), 0.0);
}

TEST(PlateSolver, FreePlateOnWinklerBed) {
  Case c;
  c.div_x = c.div_y = 10;
  c.bedding = 0.01;
  c.area_load = 0.001;
  const Result r = Solve(Stem("winkler"), c);
  ASSERT_EQ(r.status, 0);
  // the bedding factor is 1/0.96 with 0.96 in single precision
  const double w = static_cast<double>(0.96f) * c.area_load / c.bedding;
  for (int i : {0, 3, 10})
    for (int j : {0, 5, 10}) {
      EXPECT_NEAR(Node_Value(r, c, i, j, 6), w, 1e-9 * w);
      EXPECT_NEAR(Node_Value(r, c, i, j, 0), c.area_load, 1e-9);  // bedding pressure
      EXPECT_NEAR(Node_Value(r, c, i, j, 1), 0.0, 1e-9);
    }
  EXPECT_NEAR(r.sums[FEM_SUM_FOUNDATION], c.area_load * c.size_x * c.size_y, 1e-9);
  // element record: centre, pressure and mean deflection
  EXPECT_DOUBLE_EQ(r.elements[0], 20.0);
  EXPECT_DOUBLE_EQ(r.elements[1], 20.0);
  EXPECT_NEAR(r.elements[4], c.area_load, 1e-9);
  EXPECT_NEAR(r.elements[10], w, 1e-9 * w);
}

TEST(PlateSolver, PointAnchorHoldsItsNode) {
  Case c = Square_Plate(20, 0.0);
  c.anchors.push_back({200.0, 200.0, -1.0, 0.0, 0, 0, 0, 0});
  const Result r = Solve(Stem("anchor"), c);
  ASSERT_EQ(r.status, 0);
  const std::size_t centre = c.anchors.size() - 1;
  EXPECT_NEAR(Node_Value(r, c, 10, 10, 6), 0.0, 1e-12);
  EXPECT_NEAR(r.anchors.at(2 * centre + 1), 0.0, 1e-12);  // anchor deflection
  // a centre support of a simply supported plate takes w_q / w_P of the load
  const double q = c.area_load, a = c.size_x;
  const double support = 0.0040624 / 0.01160 * q * a * a;
  EXPECT_NEAR(-r.anchors.at(2 * centre), support, 0.03 * support);
  EXPECT_NEAR(r.sums[FEM_SUM_ANCHORS], -q * a * a, 1e-6 * q * a * a);
}

// A slab 2.50 m wide spanning between rigid anchors on its edges x = 0
// and x = B, meshed with 30 columns (whose last node line 30 (B / 30)
// rounds past B) and with 19 (whose last line rounds short of it): each
// anchor holds its edge's node alone, so the deflection is mirrored about
// B / 2 and no node off the two edges stays put. (An anchor at B beside a
// line past it held the node line before it as well.)
TEST(PlateSolver, AnchorsOnAnEdgeHoldItsNodesAloneWhicheverWayTheGridRounds) {
  for (const int columns : {30, 19}) {
    SCOPED_TRACE(columns);
    Case c;
    c.size_x = 250.0;
    c.size_y = 100.0;
    c.div_x = columns;
    c.div_y = 10;
    c.area_load = 0.001;
    c.max_passes = 1;
    for (int j = 0; j <= c.div_y; ++j)
      for (const double x : {0.0, c.size_x}) c.anchors.push_back({x, 10.0 * j, -1, 0, 0, 0, 0, 0});
    const Result r = Solve(Stem("edge_anchors"), c);
    ASSERT_EQ(r.status, 0);
    const double middle = Node_Value(r, c, columns / 2, 0, 6);
    ASSERT_GT(std::fabs(middle), 0.0);
    for (int i = 0; i <= columns; ++i)
      for (int j = 0; j <= c.div_y; ++j) {
        const double w = Node_Value(r, c, i, j, 6);
        EXPECT_NEAR(w, Node_Value(r, c, columns - i, j, 6), 1e-9 * std::fabs(middle)) << i << " " << j;
        if (i > 0 && i < columns) {
          EXPECT_NE(w, 0.0) << i << " " << j;
        }
      }
  }
}

namespace {

// Centre deflection of a simply supported square plate (side a) under a line
// load p along y = a/2 across the whole plate, by the double sine series.
double Navier_Line_Load(double p, double a, double d) {
  const double pi = 3.14159265358979323846;
  double w = 0.0;
  for (int m = 1; m < 400; m += 2) {
    for (int n = 1; n < 400; n += 2) {
      const double qmn = 4 * p / (a * a) * (2 * a / (m * pi)) * std::sin(n * pi / 2);
      const double k = (m * m + n * n) / (a * a);
      w += qmn / (d * pi * pi * pi * pi * k * k) * std::sin(m * pi / 2) * std::sin(n * pi / 2);
    }
  }
  return w;
}

}  // namespace

TEST(PlateSolver, LineLoadAcrossThePlate) {
  Case c = Square_Plate(20, 0.0);
  c.area_load = 0.0;
  c.line_nodes = {{0.0, 200.0}, {400.0, 200.0}};
  const double p = 0.1;
  c.lines.push_back({0, 1, {p, p, 0, 0, 20.0, 1.0}});
  const Result r = Solve(Stem("line"), c);
  ASSERT_EQ(r.status, 0);
  const double w_ref = Navier_Line_Load(p, c.size_x, c.D());
  EXPECT_NEAR(Node_Value(r, c, 10, 10, 6) / w_ref, 1.0, 0.01);
  EXPECT_NEAR(r.sums[FEM_SUM_LOAD], p * 400.0, 1e-9);
  EXPECT_EQ(r.sums[FEM_SUM_LOST_LINE_LOAD], 0.0);
  // mode 1 has no line beams, hence no plane fit
  EXPECT_EQ(r.sums[FEM_SUM_PLANE_SLOPE_X], 0.0);
}

TEST(PlateSolver, LineLoadLeavingThePlateIsClippedAndCounted) {
  Case c = Square_Plate(10, 0.0);
  c.area_load = 0.0;
  c.line_nodes = {{-100.0, 200.0}, {300.0, 200.0}, {500.0, 0.0}, {600.0, 100.0}};
  c.lines.push_back({0, 1, {0.1, 0.1, 0, 0, 20.0, 1.0}});
  c.lines.push_back({2, 3, {0.2, 0.2, 0, 0, 20.0, 1.0}});  // wholly outside
  std::FILE* trace = std::tmpfile();
  Fem_Set_Trace_Stream(trace);
  const Result r = Solve(Stem("clip"), c);
  Fem_Set_Trace_Stream(stderr);
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(r.sums[FEM_SUM_LOAD], 0.1 * 300.0, 1e-9);
  const double lost = 0.1 * 100.0 + 0.2 * std::sqrt(2.0) * 100.0;
  EXPECT_NEAR(r.sums[FEM_SUM_LOST_LINE_LOAD], lost, 1e-9);
  EXPECT_NEAR(r.sums[FEM_SUM_ANCHORS], -0.1 * 300.0, 1e-6);
  std::rewind(trace);
  char line[200] = {};
  ASSERT_NE(std::fgets(line, sizeof line, trace), nullptr);
  EXPECT_NE(std::string(line).find("Linie  1"), std::string::npos) << line;
  std::fclose(trace);
}

TEST(PlateSolver, ResultFilesAppendPerLoadCaseAndMeshFile) {
  Case c;
  c.div_x = c.div_y = 10;
  c.size_x = c.size_y = 100;
  c.bedding = 0.01;
  c.self_weight = 25e-6;
  c.anchors.push_back({50.0, 50.0, 10.0, 0.0, 0, 0, 0, 0});
  c.anchors.push_back({500.0, 50.0, 10.0, 0.0, 0, 0, 0, 0});  // outside the plate
  const std::string stem = Stem("files");
  Result r1 = Solve(stem, c, 1);
  ASSERT_EQ(r1.status, 0);
  EXPECT_NEAR(r1.sums[FEM_SUM_LOAD], 5.0, 1e-12);
  EXPECT_EQ(r1.nodes.size() * 8, 7744u);
  EXPECT_EQ(r1.elements.size() * 8, 8800u);
  EXPECT_EQ(r1.anchors.size() * 8, 32u);
  EXPECT_EQ(r1.anchors[2], 0.0);
  EXPECT_EQ(r1.anchors[3], 0.0);
  Result r2 = Solve(stem, c, 2);
  EXPECT_EQ(r2.nodes.size(), 2 * r1.nodes.size());
  Result r3 = Solve(stem, c, 1);
  EXPECT_EQ(r3.nodes.size(), r1.nodes.size());

  std::ifstream net(stem + ".net");
  std::string l1, l2, l3, node0;
  std::getline(net, l1);
  std::getline(net, l2);
  std::getline(net, l3);
  std::getline(net, node0);
  EXPECT_EQ(l1.size(), 95u);
  EXPECT_EQ(l1.rfind("#ANZAHL:", 0), 0u);
  std::istringstream counts(l2);
  int nodes, elements, per, anchors, points;
  double dx, dy;
  counts >> nodes >> elements >> per >> anchors >> points >> dx >> dy;
  EXPECT_EQ(nodes, 121);
  EXPECT_EQ(elements, 100);
  EXPECT_EQ(per, 4);
  EXPECT_EQ(anchors, 2);
  EXPECT_EQ(points, 0);
  EXPECT_EQ(dx, 10.0);
  EXPECT_EQ(l3, "#KOORDINATEN der Knoten");
  EXPECT_EQ(node0, "     0.000     0.000");
  std::string line;
  while (std::getline(net, line) && line != "#ELEMENTVERZEICHNIS mit zugeh. Knotennummern") {
  }
  std::getline(net, line);
  EXPECT_EQ(line, "       0      11      12       1");
  std::string last;
  while (std::getline(net, line)) last = line;
  EXPECT_EQ(last, "#LASTKNOTEN: Koordinaten");
}

TEST(PlateSolver, InputErrorsGiveTheirOwnStatus) {
  // missing input file: nothing is touched
  const std::string stem = Stem("missing");
  const std::string name = stem + ".fin";
  std::int32_t status = 0, lc = 1, len = static_cast<std::int32_t>(stem.size());
  double sums[10] = {};
  FEM_PL(name.c_str(), &len, &status, &lc, sums, static_cast<int>(name.size()));
  EXPECT_EQ(status, FEM_STATUS_NO_INPUT);
  EXPECT_NE(access((stem + ".ele").c_str(), F_OK), 0);
  // An input that cannot be opened or read is named with the cause: a
  // missing one, and a folder, which opens but gives no bytes (EISDIR).
  int error = 0;
  ASSERT_NE(Fem_Read_Failure_File(&error), nullptr);
  EXPECT_EQ(std::string(Fem_Read_Failure_File(nullptr)), name);
  EXPECT_EQ(error, ENOENT);
  const std::string folder_stem = Stem("folder"), folder = folder_stem + ".fin";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  len = static_cast<std::int32_t>(folder_stem.size());
  FEM_PL(folder.c_str(), &len, &status, &lc, sums, static_cast<int>(folder.size()));
  EXPECT_EQ(status, FEM_STATUS_NO_INPUT);
  ASSERT_NE(Fem_Read_Failure_File(&error), nullptr);
  EXPECT_EQ(std::string(Fem_Read_Failure_File(nullptr)), folder);
  EXPECT_EQ(error, EISDIR);
  EXPECT_NE(access((folder_stem + ".ele").c_str(), F_OK), 0);
  rmdir(folder.c_str());

  Case c;
  c.div_x = c.div_y = 10;
  c.line_nodes = {{0, 0}, {100, 0}};
  for (int i = 0; i < 101; ++i) c.lines.push_back({0, 1, {0.1, 0.1, 0, 0, 1, 1}});
  EXPECT_EQ(Solve(Stem("lines"), c).status, FEM_STATUS_LINE_TABLE);
  c.lines.resize(1);
  c.lines[0].end = 7;  // no such line node
  EXPECT_EQ(Solve(Stem("lines"), c).status, FEM_STATUS_LINE_TABLE);
  // An input read whole is no read failure, whatever its content.
  EXPECT_EQ(Fem_Read_Failure_File(nullptr), nullptr);
}

TEST(PlateSolver, OutputNamesUseTheWholeStem) {
  Case c;
  c.div_x = c.div_y = 10;
  c.bedding = 0.01;
  c.area_load = 0.001;
  const std::string stem = Stem("a rather long stem with blanks");
  const std::string name = stem + ".fin";
  plate_test::Write_Input(name, c);
  std::string padded = name + "      ";
  std::int32_t status = -1, lc = 1, len = static_cast<std::int32_t>(stem.size());
  double sums[10];
  FEM_PL(padded.c_str(), &len, &status, &lc, sums, static_cast<int>(padded.size()));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(access((stem + ".kne").c_str(), F_OK), 0);
  EXPECT_EQ(access((stem + ".net").c_str(), F_OK), 0);
}

TEST(PlateSolver, KeptFactorisationGivesTheSameResults) {
  Case c = Square_Plate(10, 0.0);
  c.bedding = 0.001;
  Case c2 = c;
  c2.area_load = 0.003;
  c2.self_weight = 25e-6;
  const std::string kept = Stem("kept"), fresh = Stem("fresh");
  Fem_Keep_Results(0);  // every call solves
  Fem_Keep_Factorisation(1);
  Solve(kept, c, 1);
  const long before = Fem_Reused_Factorisations();
  const Result a = Solve(kept, c2, 2);
  EXPECT_EQ(Fem_Reused_Factorisations(), before + 1);
  Fem_Keep_Factorisation(0);
  Solve(fresh, c, 1);
  const Result b = Solve(fresh, c2, 2);
  Fem_Keep_Factorisation(1);
  EXPECT_EQ(a.nodes, b.nodes);
  EXPECT_EQ(a.elements, b.elements);
  EXPECT_EQ(a.anchors, b.anchors);
  // a changed stiffness is factorised anew
  Case c3 = c2;
  c3.thickness = 25;
  const long reused = Fem_Reused_Factorisations();
  Solve(kept, c3, 3);
  EXPECT_EQ(Fem_Reused_Factorisations(), reused);
  Fem_Keep_Results(1);
}

TEST(PlateSolver, KeptFactorisationFollowsEveryStiffnessInput) {
  // Each change of a stiffness input gives a new factorisation, with the
  // results of a fresh solver; a change of the loads alone reuses it.
  Case base;
  base.div_x = 12;
  base.div_y = 10;
  base.size_x = 300;
  base.size_y = 250;
  base.bedding = 0.002;
  base.area_load = 0.001;
  base.anchors.push_back({40, 40, -1.0, 0, 0, 0, 0, 0});
  base.anchors.push_back({260, 200, 500.0, 50.0, 0, 0, 0, 0});
  struct Change {
    const char* what;
    void (*apply)(Case&);
    bool reused;
  };
  const Change changes[] = {
      {"loads", [](Case& c) { c.area_load = 0.004; c.self_weight = 25e-6; }, true},
      {"line load", [](Case& c) {
         c.line_nodes = {{0, 100}, {300, 100}};
         c.lines.push_back({0, 1, {0.2, 0.3, 0, 0, 20, 1}});
       }, true},
      {"thickness", [](Case& c) { c.thickness = 22; }, false},
      {"modulus", [](Case& c) { c.e_modulus = 3100; }, false},
      {"bedding", [](Case& c) { c.bedding = 0.003; }, false},
      {"size", [](Case& c) { c.size_x = 310; }, false},
      {"divisions", [](Case& c) { c.div_y = 11; }, false},
      {"anchor place", [](Case& c) { c.anchors[1].x = 250; }, false},
      {"anchor spring", [](Case& c) { c.anchors[1].k = 600; }, false},
      {"anchor rotation", [](Case& c) { c.anchors[1].kr = 60; }, false},
      {"anchor count", [](Case& c) { c.anchors.pop_back(); }, false},
  };
  const std::string kept = Stem("follow_kept"), fresh = Stem("follow_fresh");
  Fem_Keep_Results(0);  // every call solves
  for (const Change& ch : changes) {
    Case c = base;
    ch.apply(c);
    Fem_Keep_Factorisation(1);
    ASSERT_EQ(Solve(kept, base, 1).status, 0);
    const long before = Fem_Reused_Factorisations();
    const Result a = Solve(kept, c, 2);
    EXPECT_EQ(Fem_Reused_Factorisations() - before, ch.reused ? 1 : 0) << ch.what;
    Fem_Keep_Factorisation(0);
    Solve(fresh, base, 1);
    const Result b = Solve(fresh, c, 2);
    Fem_Keep_Factorisation(1);
    ASSERT_EQ(a.status, 0) << ch.what;
    EXPECT_EQ(a.nodes, b.nodes) << ch.what;
    EXPECT_EQ(a.elements, b.elements) << ch.what;
    EXPECT_EQ(a.anchors, b.anchors) << ch.what;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.sums[i], b.sums[i]) << ch.what << " sum " << i;
  }
  Fem_Keep_Results(1);
}

TEST(PlateSolver, KeptGridFollowsTheMeshBackAndForth) {
  // Calls that leave a plate for another mesh or anchor layout and come back
  // to it, each with new loads, write the same files as fresh solves.
  Case base;
  base.div_x = 12;
  base.div_y = 10;
  base.size_x = 300;
  base.size_y = 250;
  base.bedding = 0.002;
  base.anchors.push_back({40, 40, -1.0, 0, 0, 0, 0, 0});
  base.anchors.push_back({260, 200, 500.0, 50.0, 0, 0, 0, 0});
  Case finer = base;
  finer.div_x = 14;
  Case moved = base;
  moved.anchors[0].x = 70;
  const Case* sequence[] = {&base, &finer, &base, &moved, &base, &base};
  Result last[2];
  Fem_Keep_Results(0);  // every call solves
  for (const int keep : {1, 0}) {
    Fem_Keep_Factorisation(keep);
    const std::string stem = Stem(keep ? "grid_kept" : "grid_fresh");
    std::int32_t lc = 0;
    for (const Case* c : sequence) {
      Case loaded = *c;
      loaded.area_load = 0.001 * (1 + lc % 4);
      ++lc;
      last[keep] = Solve(stem, loaded, lc);
      ASSERT_EQ(last[keep].status, 0) << lc;
    }
  }
  Fem_Keep_Factorisation(1);
  Fem_Keep_Results(1);
  EXPECT_EQ(last[1].elements, last[0].elements);
  EXPECT_EQ(last[1].nodes, last[0].nodes);
  EXPECT_EQ(last[1].anchors, last[0].anchors);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(last[1].sums[i], last[0].sums[i]) << "sum " << i;
}

TEST(PlateSolver, RepeatedInputGivesTheKeptResults) {
  // A sequence of load combinations with repeats, a restart at load case 1
  // and a singular system: with kept results every file, status and sum is
  // the same as when every call solves, and the repeats are not solved.
  Case a;
  a.div_x = a.div_y = 10;
  a.bedding = 0.002;
  a.area_load = 0.001;
  a.anchors.push_back({50, 50, -1.0, 0, 0, 0, 0, 0});
  Case b = a;
  b.area_load = 0.003;
  Case singular = a;
  singular.bedding = 0.0;  // a free plate
  singular.anchors.clear();
  const struct {
    const Case* c;
    int lc;
  } calls[] = {{&a, 1}, {&b, 2}, {&a, 3}, {&a, 1}, {&b, 2}, {&singular, 3}, {&singular, 3},
               {&b, 2}};
  std::vector<Result> results[2];
  long hits[2];
  for (int keep = 0; keep < 2; ++keep) {
    Fem_Keep_Results(keep);
    const std::string stem = Stem(keep ? "memo_on" : "memo_off");
    const long before = Fem_Reused_Results();
    for (const auto& call : calls) results[keep].push_back(Solve(stem, *call.c, call.lc));
    hits[keep] = Fem_Reused_Results() - before;
  }
  Fem_Keep_Results(1);
  EXPECT_EQ(hits[0], 0);
  // a at 1 again, b at 2 again, the singular one again; the last b is solved
  // anew, since the singular plate (no anchor) left another mesh file.
  EXPECT_EQ(hits[1], 3);
  EXPECT_EQ(results[1][5].status, FEM_STATUS_SINGULAR);
  for (std::size_t i = 0; i < results[0].size(); ++i) {
    const Result &off = results[0][i], &on = results[1][i];
    EXPECT_EQ(on.status, off.status) << i;
    EXPECT_EQ(on.elements, off.elements) << i;
    EXPECT_EQ(on.nodes, off.nodes) << i;
    EXPECT_EQ(on.anchors, off.anchors) << i;
    for (int k = 0; k < 10; ++k) EXPECT_EQ(on.sums[k], off.sums[k]) << i << " sum " << k;
  }
}

TEST(PlateSolver, WorkAreaIsSizedFromTheMeshAndKept) {
  // Profile of the regular mesh: node n = i (ny + 1) + j, three freedoms
  // each; the column of a freedom reaches down to the first freedom of the
  // lowest node of its elements.
  auto need = [](int nx, int ny) {
    const long nodes = long(nx + 1) * (ny + 1), nd = 3 * nodes;
    std::vector<long> h(std::size_t(nd) + 1, 0);
    for (int i = 1; i <= nx; ++i) {
      for (int j = 1; j <= ny; ++j) {
        const long k = long(i - 1) * (ny + 1) + (j - 1);
        for (long node : {k, k + 1, k + ny + 1, k + ny + 2}) {
          for (int f = 1; f <= 3; ++f) h[std::size_t(3 * node + f)] = std::max(h[std::size_t(3 * node + f)], 3 * node + f - (3 * k + 1));
        }
      }
    }
    long nwk = 1;
    for (long d = 2; d <= nd; ++d) nwk += std::max(h[std::size_t(d)], 1L) + 1;
    return nwk;
  };
  Fem_Keep_Results(0);  // every call solves
  Fem_Release_Work_Area();
  EXPECT_EQ(Fem_Work_Area_Reals(), 0);
  Case c;
  c.div_x = 18;
  c.div_y = 20;
  c.bedding = 0.002;
  c.area_load = 0.001;
  const std::string stem = Stem("work");
  const Result first = Solve(stem, c, 1);
  ASSERT_EQ(first.status, 0);
  const std::int64_t held = Fem_Work_Area_Reals();
  // The linear plate holds its profile once (its reactions come from the
  // elements); everything else is a few arrays per node.
  EXPECT_GE(held, need(18, 20));
  EXPECT_LT(held, need(18, 20) + 60 * 19 * 21);
  // A smaller mesh is served by the same area, a larger one grows it.
  Case small = c;
  small.div_x = small.div_y = 10;
  ASSERT_EQ(Solve(stem, small, 1).status, 0);
  EXPECT_EQ(Fem_Work_Area_Reals(), held);
  Case large = c;
  large.div_x = large.div_y = 30;
  ASSERT_EQ(Solve(stem, large, 1).status, 0);
  EXPECT_GT(Fem_Work_Area_Reals(), held);
  // A released area gives the same results.
  Fem_Release_Work_Area();
  const Result again = Solve(stem, c, 1);
  EXPECT_EQ(again.nodes, first.nodes);
  EXPECT_EQ(again.elements, first.elements);
  // The contact iteration starts every pass from a copy of the stiffness.
  Case contact = c;
  contact.mode = 2;
  Fem_Release_Work_Area();
  ASSERT_EQ(Solve(stem, contact, 1).status, 0);
  EXPECT_GE(Fem_Work_Area_Reals(), 2 * need(18, 20));
  EXPECT_LT(Fem_Work_Area_Reals(), 2 * need(18, 20) + 60 * 19 * 21);
  Fem_Keep_Results(1);
}

TEST(PlateSolver, MeshFileIsWrittenWhenTheMeshOrTheFileChanged) {
  Case c;
  c.div_x = c.div_y = 10;
  c.bedding = 0.002;
  c.area_load = 0.001;
  c.anchors.push_back({50, 50, -1.0, 0, 0, 0, 0, 0});
  const std::string stem = Stem("meshfile");
  const std::string net = stem + ".net";
  auto read = [&] {
    std::ifstream in(net);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  ASSERT_EQ(Solve(stem, c, 1).status, 0);
  const std::string text = read();
  struct stat st1 {};
  ASSERT_EQ(stat(net.c_str(), &st1), 0);
  // The same mesh with other loads leaves the file alone.
  c.area_load = 0.002;
  ASSERT_EQ(Solve(stem, c, 2).status, 0);
  struct stat st2 {};
  ASSERT_EQ(stat(net.c_str(), &st2), 0);
  EXPECT_EQ(st2.st_ino, st1.st_ino);
  EXPECT_EQ(st2.st_mtim.tv_nsec, st1.st_mtim.tv_nsec);
  EXPECT_EQ(read(), text);
  // A removed or altered file is written again.
  std::remove(net.c_str());
  ASSERT_EQ(Solve(stem, c, 3).status, 0);
  EXPECT_EQ(read(), text);
  std::ofstream(net) << "#ANZAHL";
  ASSERT_EQ(Solve(stem, c, 4).status, 0);
  EXPECT_EQ(read(), text);
  // A moved anchor is a new mesh file.
  c.anchors[0].x = 60;
  ASSERT_EQ(Solve(stem, c, 5).status, 0);
  EXPECT_NE(read().find("    60.000    50.000"), std::string::npos);
}

// The solver meshes the divisions of its input within 10 .. 200 a direction
// and 16000 elements: an input of 10 .. 80 (all the driver wrote before)
// as it stands, more up to the limits. The mesh file's counts and element
// sizes and the results' record counts show the mesh; the corner anchors
// carry the load.
TEST(PlateSolver, DivisionsAreMeshedWithinTheLimits) {
  const int cases[][4] = {{80, 10, 80, 10}, {10, 80, 10, 80}, {5, 120, 10, 120},
                          {12, 250, 12, 200}, {200, 12, 200, 12}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k[0] << " x " << k[1]);
    Case c;
    c.size_x = 400.0;
    c.size_y = 300.0;
    c.div_x = k[0];
    c.div_y = k[1];
    c.area_load = 0.001;
    for (double x : {0.0, c.size_x})
      for (double y : {0.0, c.size_y}) c.anchors.push_back({x, y, -1.0, 0, 0, 0, 0, 0});
    const std::string stem = Stem("divisions");
    const Result r = Solve(stem, c);
    ASSERT_EQ(r.status, 0);
    const int nx = k[2], ny = k[3];
    std::ifstream in(stem + ".net");
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    char head[200];
    std::snprintf(head, sizeof head, " %d %d %d %d", (nx + 1) * (ny + 1), nx * ny, 4, 4);
    EXPECT_EQ(line.rfind(head, 0), 0u) << line;
    std::istringstream fields(line);
    double v = 0.0, dx = 0.0, dy = 0.0;
    for (int i = 0; i < 5; ++i) fields >> v;
    fields >> dx >> dy;
    EXPECT_DOUBLE_EQ(dx, c.size_x / nx);
    EXPECT_DOUBLE_EQ(dy, c.size_y / ny);
    EXPECT_EQ(r.elements.size(), std::size_t(nx) * ny * 11);
    EXPECT_EQ(r.nodes.size(), std::size_t(nx + 1) * (ny + 1) * 8);
    const double load = c.area_load * c.size_x * c.size_y;
    EXPECT_NEAR(r.sums[FEM_SUM_LOAD], load, 1e-9 * load);
    EXPECT_NEAR(r.sums[FEM_SUM_ANCHORS], -load, 1e-6 * load);
  }
  // Beyond 16000 elements the larger division is lowered.
  const int fit[][4] = {{160, 160, 100, 160}, {300, 90, 177, 90}, {90, 300, 90, 177},
                        {126, 125, 126, 125}, {0, 1000, 10, 200}};
  for (const auto& f : fit) {
    std::int32_t nx = f[0], ny = f[1];
    Clamp_Plate_Divisions(&nx, &ny);
    EXPECT_EQ(nx, f[2]) << f[0] << " x " << f[1];
    EXPECT_EQ(ny, f[3]) << f[0] << " x " << f[1];
  }
}

// The mesh file holds printf's text, field by field: "%10.3f" places (ten
// asterisks for a place too wide), "%8d" node numbers, the counts and the
// element size with "%.17g".
TEST(PlateSolver, MeshFileIsPrintfsText) {
  // 10 x 12 and 10 x 20 divisions: the solver numbers the nodes of the
  // longer mesh along x, the file lists them in grid order all the same.
  for (int div_y : {12, 20}) {
    SCOPED_TRACE(div_y);
    Case c;
    c.size_x = 333.3;
    c.size_y = 100.0;
    c.div_x = 10;
    c.div_y = div_y;
    c.bedding = 0.002;
    c.area_load = 0.001;
    c.line_nodes = {{10.0, 33.3333}, {300.0, 66.6667}};
    c.lines.push_back({0, 1, {0.1, 0.1, 0, 0, 0, 0}});
    c.anchors.push_back({12.3456, 7.0005, -1.0, 0, 0, 0, 0, 0});
    c.anchors.push_back({-0.0004, 99.9995, -1.0, 0, 0, 0, 0, 0});
    c.anchors.push_back({2e6, -999999.9996, 10.0, 0, 0, 0, 0, 0});  // both too wide
    const std::string stem = Stem(div_y == 12 ? "meshtext" : "meshtext_long");
    ASSERT_EQ(Solve(stem, c, 1).status, 0);
    std::ifstream in(stem + ".net");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();

    auto field = [](double v) {
      char b[64];
      const int n = std::snprintf(b, sizeof b, "%*.*f", 10, 3, v);
      return n > 10 ? std::string(10, '*') : std::string(b);
    };
    const int nx = c.div_x, ny = c.div_y, nodes = (nx + 1) * (ny + 1);
    const double dx = c.size_x / nx, dy = c.size_y / ny;
    // the load nodes as the file gives them
    const std::size_t loads = text.find("#LASTKNOTEN: Koordinaten\n");
    ASSERT_NE(loads, std::string::npos);
    std::istringstream load_lines(text.substr(loads + 25));
    std::vector<std::array<double, 2>> points;
    for (double x, y; load_lines >> x >> y;) points.push_back({x, y});
    ASSERT_GT(points.size(), 0u);

    char head[200];
    std::snprintf(head, sizeof head, " %d %d %d %d %d %.17g %.17g\n", nodes, nx * ny, 4,
                  static_cast<int>(c.anchors.size()), static_cast<int>(points.size()), dx, dy);
    std::string want =
        "#ANZAHL: Koordinaten, Elemente, Knoten pro Element, Anker, Lastknoten, "
        "Elementbreite in x-/y-Ri\n";
    want += head;
    want += "#KOORDINATEN der Knoten\n";
    for (int i = 0; i <= nx; ++i)
      for (int j = 0; j <= ny; ++j) want += field(i * dx) + field(j * dy) + "\n";
    want += "#ELEMENTVERZEICHNIS mit zugeh. Knotennummern\n";
    for (int i = 1; i <= nx; ++i)
      for (int j = 1; j <= ny; ++j) {
        const int k = (i - 1) * (ny + 1) + (j - 1);
        char row[64];
        std::snprintf(row, sizeof row, "%8d%8d%8d%8d\n", k, k + ny + 1, k + ny + 2, k + 1);
        want += row;
      }
    want += "#ANKERKNOTEN: Koordinaten\n";
    for (const Anchor& a : c.anchors) want += field(a.x) + field(a.y) + "\n";
    want += "#LASTKNOTEN: Koordinaten\n";
    for (const auto& p : points) want += field(p[0]) + field(p[1]) + "\n";
    EXPECT_EQ(text, want);
    EXPECT_NE(text.find("\n    12.346"), std::string::npos);
    EXPECT_NE(text.find("\n    -0.000    99.999\n********************\n"), std::string::npos);
  }
}

// A mesh much longer in y than in x has its nodes numbered along x (a
// narrower profile); its results leave the solver in grid order and are
// those of the same plate turned by a quarter, meshed the other way round:
// w alike, m_xx and m_yy, q_x and q_y exchanged, node (i, j) at (j, i).
TEST(PlateSolver, LongMeshGivesTheResultsOfItsTurnedTwin) {
  Case a;
  a.size_x = 100.0;
  a.size_y = 300.0;
  a.div_x = 10;
  a.div_y = 30;
  a.area_load = 0.001;
  a.line_nodes = {{0.0, 300.0}, {60.0, 300.0}};
  a.lines.push_back({0, 1, {0.1, 0.1, 0, 0, 0, 0}});
  a.Support_Edges(-1.0, 0.0);
  Case b = a;
  std::swap(b.size_x, b.size_y);
  std::swap(b.div_x, b.div_y);
  b.line_nodes = {{300.0, 0.0}, {300.0, 60.0}};
  for (Anchor& p : b.anchors) std::swap(p.x, p.y);
  const Result ra = Solve(Stem("long_a"), a), rb = Solve(Stem("long_b"), b);
  ASSERT_EQ(ra.status, 0);
  ASSERT_EQ(rb.status, 0);
  const int nx = a.div_x, ny = a.div_y;
  ASSERT_EQ(ra.nodes.size(), std::size_t(8 * (nx + 1) * (ny + 1)));
  ASSERT_EQ(rb.nodes.size(), ra.nodes.size());
  double largest[8] = {};
  for (std::size_t k = 0; k < ra.nodes.size(); ++k)
    largest[k % 8] = std::max(largest[k % 8], std::fabs(ra.nodes[k]));
  ASSERT_GT(largest[6], 0.0);  // w
  ASSERT_GT(largest[1], 0.0);
  // Record: pressure, m_xx, m_yy, m_xy, q_x, q_y, w, load; the twin's
  // component of each.
  const int twin[8] = {0, 2, 1, 3, 5, 4, 6, 7};
  for (int i = 0; i <= nx; ++i)
    for (int j = 0; j <= ny; ++j) {
      const double* p = ra.nodes.data() + 8 * (i * (ny + 1) + j);
      const double* q = rb.nodes.data() + 8 * (j * (nx + 1) + i);
      for (int c = 0; c < 8; ++c)
        EXPECT_NEAR(p[c], q[twin[c]], 1e-9 * largest[c] + 1e-15) << i << " " << j << " " << c;
    }
}

TEST(PlateSolver, ContactIterationOnCompressionOnlyBed) {
  // Mode 2: the bed is ramped over five passes and carries compression only.
  Case c;
  c.mode = 2;
  c.div_x = c.div_y = 10;
  c.bedding = 0.01;
  c.area_load = 0.001;
  const Result r = Solve(Stem("contact"), c);
  ASSERT_EQ(r.status, 0);
  const double w = c.area_load / c.bedding;
  EXPECT_NEAR(Node_Value(r, c, 5, 5, 6), w, 0.01 * w);
  EXPECT_NEAR(r.sums[FEM_SUM_BEDDED_AREA], c.size_x * c.size_y, 1e-6);
  // a single pass can never converge
  c.max_passes = 1;
  EXPECT_EQ(Solve(Stem("contact"), c).status, FEM_STATUS_NO_CONVERGENCE);
  // an edge load lifts the far side off the bed
  Case e = c;
  e.max_passes = 40;
  e.area_load = 0.0;
  e.line_nodes = {{0.0, 0.0}, {0.0, 400.0}};
  e.lines.push_back({0, 1, {1.0, 1.0, 0, 0, 20.0, 1.0}});
  e.thickness = 60;
  const Result u = Solve(Stem("uplift"), e);
  ASSERT_TRUE(u.status == 0 || u.status == 3) << u.status;
  EXPECT_GT(Node_Value(u, e, 0, 5, 6), 0.0);
  EXPECT_LT(u.sums[FEM_SUM_BEDDED_AREA], e.size_x * e.size_y);
  EXPECT_NEAR(u.sums[FEM_SUM_FOUNDATION], 400.0, 0.05 * 400.0);
}

TEST(PlateSolver, LineMomentAlongAnEdgeActsLikeABeamEndMoment) {
  // A strip over the span y = 0 .. L on line supports, free at x = 0 and
  // x = B, with a line moment along the edge y = L. As a beam with an end
  // moment: m_yy = -M y / L (hogging at the loaded edge), mid-span
  // deflection -M L² / (16 E t³ / 12) (free edges: no plate stiffening),
  // support forces ±M B / L.
  Case c;
  c.size_x = 100.0;
  c.size_y = 400.0;
  c.div_x = 10;
  c.div_y = 20;
  c.area_load = 0.0;
  for (int i = 0; i <= c.div_x; ++i)
    for (double y : {0.0, c.size_y}) c.anchors.push_back({i * 10.0, y, -1.0, 0.0, 0, 0, 0, 0});
  const double M = 2.0, B = c.size_x, L = c.size_y;
  // Given from right to left with the opposite sign: the same moment.
  for (const bool reversed : {false, true}) {
    c.line_nodes = {{0.0, L}, {B, L}};
    c.lines = {{reversed ? 1 : 0, reversed ? 0 : 1, {0, 0, reversed ? -M : M, reversed ? -M : M, 0, 0}}};
    const Result r = Solve(Stem("edge_moment"), c);
    ASSERT_EQ(r.status, 0);
    for (int j : {5, 10, 15})
      EXPECT_NEAR(Node_Value(r, c, 5, j, 2), -M * (j * 20.0) / L, 0.01 * M) << j;
    const double ei = c.e_modulus * c.thickness * c.thickness * c.thickness / 12.0;
    const double w = -M * L * L / (16.0 * ei);
    EXPECT_NEAR(Node_Value(r, c, 5, 10, 6), w, 0.01 * std::fabs(w));
    double sum = 0.0, turning = 0.0;
    for (std::size_t a = 0; a < c.anchors.size(); ++a) {
      sum += r.anchors.at(2 * a);
      turning += r.anchors.at(2 * a) * c.anchors[a].y;
    }
    EXPECT_NEAR(sum, 0.0, 1e-9 * M * B);
    EXPECT_NEAR(std::fabs(turning), M * B, 1e-6 * M * B);
    EXPECT_NEAR(r.sums[FEM_SUM_LOAD], 0.0, 1e-12);
  }
}

TEST(PlateSolver, AnchorsBetweenNodesCarryTheWholeLoad) {
  // Rigid anchors at the middle of every second edge segment: each holds the
  // two nodes of its segment, and no node is held by two anchors. The
  // anchor forces balance the load, q a².
  Case c;
  c.size_x = c.size_y = 80.0;
  c.div_x = c.div_y = 8;
  c.area_load = 0.00725;  // 46.4 kN on 80 x 80 cm
  for (int i = 0; i < c.div_x; i += 2) {
    const double s = i * 10.0 + 5.0;
    c.anchors.push_back({s, 0.0, -1.0, 0.0, 0, 0, 0, 0});
    c.anchors.push_back({s, c.size_y, -1.0, 0.0, 0, 0, 0, 0});
    c.anchors.push_back({0.0, s, -1.0, 0.0, 0, 0, 0, 0});
    c.anchors.push_back({c.size_x, s, -1.0, 0.0, 0, 0, 0, 0});
  }
  // Anchors that share a node split its reaction: one more anchor at the
  // node (0, 0), which the first two anchors already hold.
  for (const bool shared : {false, true}) {
    if (shared) c.anchors.push_back({0.0, 0.0, -1.0, 0.0, 0, 0, 0, 0});
    const Result r = Solve(Stem(shared ? "anchor_shared" : "anchor_between"), c);
    ASSERT_EQ(r.status, 0);
    const double load = c.area_load * c.size_x * c.size_y;
    double sum = 0.0;
    for (std::size_t a = 0; a < c.anchors.size(); ++a) sum += r.anchors.at(2 * a);
    EXPECT_NEAR(sum, -load, 1e-6 * load) << shared;
    EXPECT_NEAR(r.sums[FEM_SUM_ANCHORS], -load, 1e-6 * load) << shared;
    // mirrored about the diagonal, (5, 0) and (0, 5) take the same force
    // while no third anchor shares their corner node
    if (!shared) {
      EXPECT_NEAR(r.anchors.at(0), r.anchors.at(2 * 2), 1e-9 * load);
    }
  }
}

namespace {

// FNV-1a of a file's bytes.
std::uint64_t File_Checksum(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  std::uint64_t h = 1469598103934665603ull;
  char c;
  while (f.get(c)) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// The landing plate of the shipped example: 290 x 160 x 18 cm, 18 x 20
// elements, held by 59 rigid point anchors along three edges, two line loads
// on the free edge; combination k changes the area load and the line loads.
Case Example_Landing(int k) {
  Case c;
  c.size_x = 290;
  c.size_y = 160;
  c.thickness = 18;
  c.div_x = 18;
  c.div_y = 20;
  c.e_modulus = 2666.262912;
  c.line_nodes = {{16.111111, 160}, {98.888889, 160}, {131.111111, 160}, {273.888889, 160}};
  const double area[3] = {0.0002025, 0.0006525, 0.0004275};
  const double line[3] = {0.0, 0.334379, 0.167190};
  c.self_weight = 3.375e-05;
  c.area_load = area[k % 3];
  c.lines.push_back({0, 1, {line[k % 3], line[k % 3], 41 * line[k % 3], 41 * line[k % 3], 0, 0}});
  c.lines.push_back({2, 3, {line[2 - k % 3], line[2 - k % 3], 0, 0, 0, 0}});
  for (int j = 0; j <= 20; ++j) c.anchors.push_back({0, 8.0 * j, -1, 0, 0, 0, -1, 0});
  for (int i = 1; i <= 18; ++i) c.anchors.push_back({i * 290.0 / 18, 0, -1, 0, 0, 0, -1, 0});
  for (int j = 1; j <= 20; ++j) c.anchors.push_back({290, 8.0 * j, -1, 0, 0, 0, -1, 0});
  c.max_passes = 1;
  return c;
}

}  // namespace

TEST(PlateSolver, ResultFilesKeepTheirBytes) {
  // Three load combinations into one set of files, for the example's landing,
  // for a bedded plate on spring anchors with a line moment, and for the
  // contact iteration on a compression-only bed: every file has the bytes
  // the solver wrote before its mesh, stiffness and factorisation were kept
  // between combinations and its records went out in whole blocks (the
  // checksums of those files, taken again when the inner products went to
  // their fixed order of eight sums: every value within 2.4e-12 of its
  // file's largest against the single sums), and the kept state gives the
  // same bytes as fresh solves. (The example's anchors, written to six
  // decimals, lie within a rounding of their node lines and hold their own
  // nodes alone since: their forces moved by 2.5e-7 kN at most, the node
  // values by 1.7e-9.)
  Case spring = Square_Plate(12, 0.0);
  spring.anchors.clear();
  spring.bedding = 0.001;
  for (double x : {60.0, 200.0, 340.0})
    for (double y : {60.0, 340.0}) spring.anchors.push_back({x, y, 800.0, 50.0, 0, 0, 0, 0});
  spring.line_nodes = {{0, 200}, {400, 200}};
  spring.lines.push_back({0, 1, {0.2, 0.1, 3.0, -1.0, 0, 0}});
  Case contact;
  contact.mode = 2;
  contact.div_x = contact.div_y = 10;
  contact.bedding = 0.01;
  contact.line_nodes = {{0.0, 0.0}, {0.0, 400.0}};
  contact.lines.push_back({0, 1, {0.3, 0.3, 0, 0, 20.0, 1.0}});
  contact.anchors.push_back({300, 200, 500.0, 0, 20, 60, 0, 0});
  struct Expected {
    const char* what;
    std::vector<Case> combinations;
    std::uint64_t ele, kne, ane;
  };
  auto loads = [](Case c, double area) {
    c.area_load = area;
    return c;
  };
  const Expected cases[] = {
      {"example landing", {Example_Landing(0), Example_Landing(1), Example_Landing(2)},
       11382959563371891002ull, 12895196048109685737ull, 17832989666790785895ull},
      {"spring anchors", {loads(spring, 0.001), loads(spring, 0.004), loads(spring, 0.002)},
       7249813667741976466ull, 7172349768073745201ull, 5822423801062022103ull},
      {"contact", {loads(contact, 0.001), loads(contact, 0.002), loads(contact, 0.0005)},
       15090011808249878272ull, 259295219969945999ull, 10575838111414296593ull},
  };
  Fem_Keep_Results(0);  // every call solves
  for (const Expected& ex : cases) {
    std::uint64_t sums[2][3];
    for (const int keep : {1, 0}) {
      Fem_Keep_Factorisation(keep);
      const std::string stem = Stem(keep ? "bytes_kept" : "bytes_fresh");
      for (std::size_t k = 0; k < ex.combinations.size(); ++k) {
        ASSERT_EQ(Solve(stem, ex.combinations[k], static_cast<std::int32_t>(k + 1)).status, 0)
            << ex.what << " " << k;
      }
      int i = 0;
      for (const char* ext : {".ele", ".kne", ".ane"}) sums[keep][i++] = File_Checksum(stem + ext);
    }
    Fem_Keep_Factorisation(1);
    EXPECT_EQ(sums[1][0], ex.ele) << ex.what << " .ele";
    EXPECT_EQ(sums[1][1], ex.kne) << ex.what << " .kne";
    EXPECT_EQ(sums[1][2], ex.ane) << ex.what << " .ane";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sums[0][i], sums[1][i]) << ex.what << " file " << i;
  }
  Fem_Keep_Results(1);
}

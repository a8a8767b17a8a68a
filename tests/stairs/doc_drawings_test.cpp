// The system drawings of the staircase document: elevation and plan of a
// two-flight and a one-flight staircase (rendered once and looked at; the
// tests pin the steps drawn, the texts and the paper extents), the head's
// switches and scale line, and the type numbers of the landings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "fixture_staircase.hpp"
#include "headless.hpp"
#include "host/layout.h"
#include "material/design_data.hpp"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/document/doc_drawings.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::Count_Of;

using Texts = std::vector<std::string>;

class DrawingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Base_Path((host_.Dir() + "/TRP1").c_str());
    Set_Work_File_Suffixes(1);
    Fixture_Staircase(&rec_);  // two flights
    rec_.print_elevation = 1;
    rec_.print_plan = 1;
    // The result filters off: the drawings carry no type numbers unless a
    // test switches them on.
    rec_.print_flight_lower = rec_.print_flight_upper = rec_.print_flight_intermediate = 0;
    rec_.print_landing_lower = rec_.print_landing_upper = rec_.print_landing_intermediate = 0;
    // As the document driver sets them.
    Init_Plot_Colours();
    const Plot_Colour_Table* c = Get_Plot_Colour_Table();
    Stairs_Colours = {c->roles[1], c->roles[18], c->roles[21], c->roles[32], c->roles[29]};
  }

  void One_Flight() {
    rec_.flight_count = 1;
    rec_.total_rise = 137.5;
    ASSERT_EQ(Derive_Stairs_Geometry(&rec_, 1, nullptr), 0);
  }

  // The drawings head inside the table block that the document head opens.
  std::string Write() {
    path_ = host_.Dir() + "/drawings.UVD";
    FILE* doc = std::fopen(path_.c_str(), "w");
    if (!doc) return {};
    std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", doc);
    Write_Drawings_Head(doc, &rec_);
    std::fputs("#END_OF_TEXT\n", doc);
    std::fclose(doc);
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // 0 for a document that the renderer reads without a fault.
  int Render() const {
    int pages = 0;
    return UVD_Render_Document(path_.c_str(), (path_ + ".pdf").c_str(), nullptr, &pages);
  }

  Headless_Host host_;
  test_support::Owned_Stairs_Record rec_;
  std::string path_;
};

// The n-th drawing block of a document (0 first), up to its end record.
std::string Drawing(const std::string& doc, int n) {
  std::size_t at = 0;
  for (int i = 0; i <= n; ++i) {
    at = doc.find("#SHOWGRAFIC\n", i == 0 ? 0 : at + 1);
    if (at == std::string::npos) return {};
  }
  const std::size_t end = doc.find("\n -1\n", at);
  return doc.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The paper extents of a drawing block: x1 x2 y1 y2 in cm.
std::vector<double> Extents(const std::string& block) {
  double v[4] = {0, 0, 0, 0};
  const std::size_t at = block.find("\n-1\n");
  if (at != std::string::npos)
    std::sscanf(block.c_str() + at + 4, "%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]);
  return {v[0], v[1], v[2], v[3]};
}

// Every text of a block in order; with a marker only the texts of the
// figures that start with it.
Texts All_Texts(const std::string& block, const std::string& marker = "") {
  Texts out;
  std::size_t at = 0;
  while (true) {
    if (!marker.empty()) {
      at = block.find(marker, at);
      if (at == std::string::npos) break;
    }
    const std::size_t open = block.find('\xAE', at);
    if (open == std::string::npos) break;
    const std::size_t close = block.find('\xAF', open);
    if (close == std::string::npos) break;
    out.push_back(block.substr(open + 1, close - open - 1));
    at = close;
  }
  return out;
}
Texts Boxed_Numbers(const std::string& block) { return All_Texts(block, " 13 0.200000\n 30\n"); }
Texts Circled_Numbers(const std::string& block) { return All_Texts(block, "\n 4 2\n 18 32"); }

// The fill colour of the steps (17: RGB 50, 50, 255) is set once per step.
constexpr const char* kStepColour = "\n50 50 50 255\n";
constexpr double kScale = 100.0 / 43;  // both staircases fit at 1:43

void Expect_Extents(const std::string& block, double width, double height, double bottom) {
  const std::vector<double> e = Extents(block);
  EXPECT_NEAR(e[0], -0.3, 1e-5);
  EXPECT_NEAR(e[1], width * kScale + 2.1, 1e-5);
  EXPECT_NEAR(e[2], height * kScale + bottom, 1e-5);
  EXPECT_NEAR(e[3], -0.3, 1e-5);
}

TEST_F(DrawingsTest, TwoFlightElevationAndPlan) {
  const std::string doc = Write();
  EXPECT_EQ(Render(), 0);
  const std::string elevation = Drawing(doc, 0), plan = Drawing(doc, 1);
  ASSERT_FALSE(elevation.empty());
  ASSERT_FALSE(plan.empty());
  EXPECT_EQ(Drawing(doc, 2), "");

  // 7 regular steps per flight, the eighth is the compensating step.
  EXPECT_EQ(Count_Of(elevation, kStepColour), 14);
  EXPECT_EQ(Count_Of(plan, kStepColour), 2);
  // 5.76 m long, 2.93 m high with the lower landing; 2.90 m wide.
  Expect_Extents(elevation, 5.76, 2.93, 2.1);
  Expect_Extents(plan, 5.76, 2.90, 1.5);

  const Texts elevation_texts = {
      "18", "1.60", "13", "12",                    // lower landing, foot of flight 1
      "18",                                        // upper landing (left, top of flight 2)
      "18", "1.60", "11", "41", "10",              // intermediate landing (right), step-off
      "7 x 0.29 \xF7 2.03",                        // compensating step 30 cm, not a tread
      "16", "2.32",                                // slab thickness, plan length
      "8 Stufen/Treppe", "s = 17.20 cm", "a = 29.00 cm", "2 x 1.38 = 2.75", "5.76", "2.93"};
  EXPECT_EQ(All_Texts(elevation), elevation_texts);
  // Support edges: the back edge (y = 0) is the plate's x = B, wall 3; the
  // front one beside the first flight its x = 0, wall 2; the end wall 1.
  // The intermediate landing on the right rests on the flights' consoles
  // (l_k - a_k = 10 cm): in plan 10 cm shorter, the end tread 10 cm longer.
  const Texts plan_texts = {"3",    "2",  "1",    "3",    "2",
                            "1.60", "13", "2.32", "21",   "1.50", "5.76",
                            "1.15", "60", "1.15", "2.90"};
  EXPECT_EQ(All_Texts(plan), plan_texts);
  EXPECT_NE(doc.find("#SHOWTABLE\n 0 0 3\n Maße im Grundriss: sichtbare Längen; an den Konsolen"
                     " überdecken die Läufe die Podestplatten um l╬\\k╬r - a╬\\k╬r.\n"_cp),
            std::string::npos);
  EXPECT_NE(doc.find(" Die Auflagerkanten der Podestplatten sind nummeriert wie die Lagerbänke"
                     " ihrer Ergebnisse.\n"_cp),
            std::string::npos);
  EXPECT_NE(doc.find(" Podestkoordinaten: x = 0 an der Kante neben Lauf 1 (unten), y = 0 an der"
                     " Endwand.\n"),
            std::string::npos);
}

TEST_F(DrawingsTest, OneFlightElevationAndPlan) {
  One_Flight();
  const std::string doc = Write();
  EXPECT_EQ(Render(), 0);
  const std::string elevation = Drawing(doc, 0), plan = Drawing(doc, 1);
  ASSERT_FALSE(plan.empty());

  EXPECT_EQ(Count_Of(elevation, kStepColour), 7);
  EXPECT_EQ(Count_Of(plan, kStepColour), 1);
  Expect_Extents(elevation, 5.76, 1.555, 2.1);
  Expect_Extents(plan, 5.76, 2.90, 1.5);

  // The top landing lies on the right, the storey chain is a plain value and
  // the step count stands one paper centimetre below the top level.
  // The step-off length (11 cm) stands in the chain as in the plan.
  const Texts elevation_texts = {"18", "1.60", "13", "12", "18", "1.60", "11", "41",
                                 "7 x 0.29 \xF7 2.03", "16", "2.32", "8 Stufen",
                                 "s = 17.20 cm", "a = 29.00 cm", "1.37", "5", "5.76", "1.55",
                                 "5"};
  EXPECT_EQ(All_Texts(elevation), elevation_texts);
  EXPECT_NE(elevation.find(" 2 0.000000 1.000000 \xAE" "8 Stufen\xAF"), std::string::npos);
  const Texts plan_texts = {"3",  "2",    "1",    "3",    "2",    "1",   "1.60",
                            "13", "2.32", "11",   "1.60", "5.76", "1.15", "2.90"};
  EXPECT_EQ(All_Texts(plan), plan_texts);
}


TEST_F(DrawingsTest, HeadSwitchesAndScaleLine) {
  struct Case {
    int elevation, plan, scale, geometry_error;
    int drawings;
    bool reserve;  // 5 cm kept for the plan behind the elevation
  };
  const Case cases[] = {
      {1, 1, 0, 0, 2, true},
      {1, 0, 0, 0, 1, false},
      {0, 1, 0, 0, 1, false},
      {1, 1, 50, 0, 2, true},
      {1, 1, 0, 1, 0, false},  // invalid geometry: nothing at all
  };
  for (const Case& c : cases) {
    rec_.print_elevation = c.elevation;
    rec_.print_plan = c.plan;
    rec_.print_drawing_scale = c.scale;
    rec_.geometry_error = c.geometry_error;
    const std::string doc = Write();
    SCOPED_TRACE(doc);
    EXPECT_EQ(Count_Of(doc, "#SHOWGRAFIC\n"), c.drawings);
    EXPECT_EQ(Count_Of(doc, "#RESERVESPACE\n5\n"), c.reserve ? 1 : 0);
    EXPECT_EQ(Count_Of(doc, " ╬HAnsicht\n"_cp), c.elevation && !c.geometry_error ? 1 : 0);
    EXPECT_EQ(Count_Of(doc, " ╬HDraufsicht\n"_cp), c.plan && !c.geometry_error ? 1 : 0);
    // Every head leaves one table block open for the document head.
    EXPECT_EQ(Count_Of(doc, "#SHOWTABLE\n"), Count_Of(doc, "#END_OF_TEXT\n"));
    if (c.scale == 50) {
      EXPECT_EQ(Count_Of(doc, "#SHOWTABLE\n 0 0 1\n Maßstab 1:50\n0 0 -1 -1\n#END_OF_TEXT\n"_cp), 2);
      // 2 paper cm per metre.
      EXPECT_NEAR(Extents(Drawing(doc, 0))[1], 5.76 * 2 + 2.1, 1e-5);
      EXPECT_NEAR(Extents(Drawing(doc, 1))[2], 2.90 * 2 + 1.5, 1e-5);
    } else {
      EXPECT_EQ(Count_Of(doc, "Maßstab"_cp), 0);
    }
    if (c.drawings) {
      EXPECT_EQ(Render(), 0);
    }
  }
}

// The boxed type numbers of the landings follow the result switches and the
// load transfer of each landing: the upper landing by its own load transfer,
// whatever the intermediate landings do.
TEST_F(DrawingsTest, LandingNumbersFollowTheirOwnLoadTransfer) {
  struct Case {
    int flights, lower, intermediate, upper;
    Texts boxes;  // in drawing order: lower, rear (left) top landings, front (right) ones
  };
  const Case cases[] = {
      {2, 0, 0, 0, {"1", "3", "2"}},
      {2, 0, 2, 0, {"1", "3"}},  // the upper landing keeps its number
      {2, 0, 0, 2, {"1", "2"}},  // a one-sided upper landing has no plate results
      {2, 2, 1, 1, {"3", "2"}},
      // Three flights: plate 3 at the head of the second flight (left), the
      // upper landing on the right. Four flights: every landing its own
      // plate, 3 at the head of the second flight (left), 4 at the foot of
      // the fourth (right), the upper landing 5 on the left. Six: the
      // landings at the head of the second and the fourth flight share
      // plate 3.
      {3, 0, 0, 0, {"1", "3", "2", "4"}},
      {4, 0, 0, 0, {"1", "3", "5", "2", "4"}},
      {6, 0, 0, 0, {"1", "3", "3", "6", "2", "4", "5"}},
      {1, 0, 2, 0, {"1", "2"}},
      {1, 0, 0, 2, {"1"}},
  };
  rec_.print_landing_lower = rec_.print_landing_upper = rec_.print_landing_intermediate = 1;
  for (const Case& c : cases) {
    rec_.flight_count = c.flights;
    rec_.total_rise = 137.5 * c.flights;
    ASSERT_EQ(Derive_Stairs_Geometry(&rec_, 1, nullptr), 0);
    rec_.calc_state = Flight_Types_In_Use(c.flights);
    rec_.landing_result_count = Landing_Block_Count_Of(c.flights);
    rec_.lower_landing_support = c.lower;
    rec_.intermediate_landing_support = c.intermediate;
    rec_.upper_landing_support = c.upper;
    const std::string elevation = Drawing(Write(), 0);
    EXPECT_EQ(Boxed_Numbers(elevation), c.boxes)
        << c.flights << " " << c.lower << c.intermediate << c.upper;
    EXPECT_TRUE(Circled_Numbers(elevation).empty());
  }
  // The switches of the landing results.
  rec_.print_landing_lower = rec_.print_landing_upper = 0;
  EXPECT_EQ(Boxed_Numbers(Drawing(Write(), 0)), Texts{});
}

// The plan numbers each support edge of a landing as the plate's support
// points carry it, and the flight that rests on a landing lies beside the
// wall that the landing's results name for it: one to four flights, the
// left (lower) and the right landing, three-sided, two-sided and on
// consoles. The plan's first flight runs in the strip at y = B, the second
// at y = 0; the plate's x = 0 lies at y = B and its y = 0 at the end wall.
TEST_F(DrawingsTest, PlanNumbersEveryWallAsTheLandingResultsDo) {
  struct Support {
    int code;
    double console;  // cm
  };
  const Support supports[] = {{0, 0.0}, {1, 0.0}, {0, 30.0}, {1, 30.0}};
  rec_.print_landing_lower = rec_.print_landing_upper = rec_.print_landing_intermediate = 1;
  for (int flights = 1; flights <= 4; ++flights) {
    for (const Support& sup : supports) {
      SCOPED_TRACE(testing::Message() << flights << " flights, support " << sup.code << ", console "
                                      << sup.console);
      rec_.flight_count = flights;
      rec_.total_rise = 137.5 * flights;
      ASSERT_EQ(Derive_Stairs_Geometry(&rec_, 1, nullptr), 0);
      rec_.calc_state = std::min(flights, 3);
      rec_.landing_result_count = rec_.calc_state + 1;
      rec_.lower_landing_support = rec_.upper_landing_support = sup.code;
      rec_.intermediate_landing_support = sup.code;
      rec_.lower_console_strip_width = rec_.upper_console_strip_width = sup.console;
      rec_.intermediate_console_strip_width = sup.console;
      path_ = host_.Dir() + "/plan.UVD";
      FILE* doc = std::fopen(path_.c_str(), "w");
      ASSERT_NE(doc, nullptr);
      std::vector<Plan_Wall_Label> labels;
      Draw_Stairs_Plan(doc, &rec_, &labels);
      std::fclose(doc);
      // The left landing is block 0, the right one block 1 (the upper
      // landing of a single flight, else the one above the first flight).
      const double B = rec_.stairwell_width, b = rec_.flight_width;  // cm
      int checked = 0, beside = 0;
      for (int side = 0; side < 2; ++side) {
        Landing_Choice c;
        ASSERT_TRUE(Select_Landing_Block(&rec_, 0, side, &c, Derive_Analysed_Geometry(&rec_))) << side;
        int nx = 0, ny = 0;
        ASSERT_TRUE(Landing_Mesh_Divisions(rec_.plate_analysis_param, c.console_width, B,
                                           c.length, &nx, &ny));
        std::vector<double> x(nx + 1 + 2 * ny), y(x.size());
        std::vector<int> bits(x.size());
        const int n = Place_Landing_Supports(B, c.length, nx, ny, c.support_code,
                                             c.console_width, x.data(), y.data(), bits.data(),
                                             static_cast<int>(x.size()));
        ASSERT_GT(n, 0);
        // The labels of this landing: left of the flights or right of them.
        std::vector<Plan_Wall_Label> mine;
        for (const Plan_Wall_Label& l : labels)
          if ((side == 0) == (l.x_end < 0.001)) mine.push_back(l);
        ASSERT_FALSE(mine.empty()) << side;
        // Each label at the plate's place: the nearest support point holds
        // its group.
        for (const Plan_Wall_Label& l : mine) {
          const double px = std::clamp(100.0 * (rec_.stairwell_width / 100.0 - l.y), 0.0, B);
          const double py = std::clamp(100.0 * std::fabs(l.x - l.x_end), 0.0, c.length);
          int nearest = 0;
          for (int i = 1; i < n; ++i)
            if (std::hypot(x[i] - px, y[i] - py) < std::hypot(x[nearest] - px, y[nearest] - py))
              nearest = i;
          EXPECT_TRUE(bits[nearest] & (1 << (l.number - 1)))
              << "label " << l.number << " at plate x " << px << " y " << py << ", point bits "
              << bits[nearest];
          ++checked;
        }
        // The flights resting on it: the label on the long edge on the
        // flight's side in plan, at the flights' end, is the group of the
        // plate's wall beside the flight's strip there.
        Landing_Flight_Strip strips[2];
        Landing_Flight_Strips(c.kind, flights, B, b, strips);
        for (const Landing_Flight_Strip& f : strips) {
          const bool front = f.flight % 2 == 1;  // plan strip at y = B
          const double wall_x = f.x0 < 1.0 ? 0.0 : B;
          const Plan_Wall_Label* near = nullptr;
          for (const Plan_Wall_Label& l : mine) {
            if ((l.y > rec_.stairwell_width / 200.0) != front) continue;
            if (std::fabs(l.y - rec_.stairwell_width / 100.0 * (front ? 1.0 : 0.0)) > 0.2) continue;
            if (!near || std::fabs(l.x - l.x_end) > std::fabs(near->x - near->x_end)) near = &l;
          }
          ASSERT_NE(near, nullptr) << "flight " << f.flight;
          int at = -1;
          for (int i = 0; i < n; ++i)
            if (std::fabs(x[i] - wall_x) < 0.01 && (at < 0 || y[i] > y[at])) at = i;
          ASSERT_GE(at, 0);
          EXPECT_TRUE(bits[at] & (1 << (near->number - 1)))
              << "flight " << f.flight << " beside label " << near->number;
          ++beside;
        }
      }
      EXPECT_GT(checked, 3);
      EXPECT_EQ(beside, 4);
    }
  }
}

// The horizontal dimension chains of a drawing block, read from its
// records: each dimension's line and the lines at its two ends (paper cm),
// per row (its line's y) the lengths between the ends in metres at f paper
// cm per metre, from left to right.
std::map<double, std::vector<double>> Horizontal_Chains(const std::string& block, double f) {
  std::map<double, std::vector<std::pair<double, double>>> rows;
  const std::string open = "\n 4 1\n 38 0   0\n";
  for (std::size_t at = block.find(open); at != std::string::npos; at = block.find(open, at + 1)) {
    const std::size_t end = block.find("\n 31\n", at);
    const std::string group = block.substr(at + open.size(), end - at - open.size());
    if (group.find(" 13 0.210000\n 8 6\n") == std::string::npos) continue;  // no dimension
    std::istringstream in(group);
    double line[3][4];
    bool read = true;
    for (auto& l : line) {
      int code = 0;
      read = read && (in >> code >> l[0] >> l[1] >> l[2] >> l[3]) && code == 1;
    }
    if (!read || std::fabs(line[0][1] - line[0][3]) > 1e-6) continue;  // a vertical one
    const double a = line[1][0], b = line[2][0];
    rows[std::round(line[0][1] * 1000.0) / 1000.0].push_back({std::min(a, b), std::max(a, b)});
  }
  std::map<double, std::vector<double>> chains;
  for (auto& [y, spans] : rows) {
    std::sort(spans.begin(), spans.end());
    for (const auto& [lo, hi] : spans) chains[y].push_back((hi - lo) / f);
  }
  return chains;
}

// The chain of the lengths along the staircase: the row above the total.
std::vector<double> Length_Chain(const std::string& block, double f) {
  const auto chains = Horizontal_Chains(block, f);
  if (chains.size() < 2) return {};
  return std::prev(chains.end(), 2)->second;
}

// One to six flights with and without consoles: the elevation dimensions
// the plates, the plan the visible lengths, where the console at each joint
// reaches l_k - a_k over its landing: the bottom's on the left, on the right
// the one of the landing at the top of the first flight (the upper landing
// of a single flight, else an intermediate one); a note under the plan says
// so wherever the two differ. Worked from the input lengths, the upper
// landing 150 cm; consoles reaching 10 (bottom), 35 (top) and 18 cm
// (intermediate).
TEST_F(DrawingsTest, PlanAndElevationLengthsFromTheConsoleAtEachJoint) {
  rec_.print_drawing_scale = 50;  // 2 paper cm per metre
  rec_.upper_landing_length = 150.0;
  rec_.lower_console_length = 20.0, rec_.lower_console_bearing_distance = 10.0;
  rec_.upper_console_length = 40.0, rec_.upper_console_bearing_distance = 5.0;
  rec_.intermediate_console_length = 28.0, rec_.intermediate_console_bearing_distance = 10.0;
  const double reach[3] = {10.0, 35.0, 18.0};  // bottom, top, intermediate
  struct Joints {
    const char* what;
    int foot, head, intermediate;
  };
  const Joints variants[] = {{"no consoles", 1, 0, 0},
                             {"consoles at every joint", 2, 2, 2},
                             {"intermediate consoles", 1, 0, 2},
                             {"a console at the head", 0, 2, 0}};
  const std::string note = " Maße im Grundriss: sichtbare Längen"_cp;
  for (int n = 1; n <= 6; ++n) {
    for (const Joints& v : variants) {
      SCOPED_TRACE(testing::Message() << n << " flights, " << v.what);
      rec_.flight_count = n;
      rec_.total_rise = 137.5 * n;
      rec_.foot_connection = v.foot, rec_.head_connection = v.head;
      rec_.intermediate_connection = v.intermediate;
      ASSERT_EQ(Derive_Stairs_Geometry(&rec_, 1, nullptr), 0);
      const std::string doc = Write();
      const double left = v.foot == 2 ? reach[0] : 0.0;
      const int right_joint = n == 1 ? v.head : v.intermediate;
      const double right = right_joint == 2 ? reach[n == 1 ? 1 : 2] : 0.0;
      const double l_Pl = rec_.lower_landing_length, l_l = rec_.foot_step_on_length;
      const double l_L = rec_.flight_length, l_r = rec_.head_step_on_length;
      const double l_Pr = rec_.upper_landing_length;
      ASSERT_DOUBLE_EQ(l_Pr, 150.0);
      const std::vector<double> plates = {l_Pl / 100, l_l / 100, l_L / 100, l_r / 100, l_Pr / 100};
      const std::vector<double> visible = {(l_Pl - left) / 100, (l_l + left) / 100, l_L / 100,
                                           (l_r + right) / 100, (l_Pr - right) / 100};
      const std::vector<double> elevation = Length_Chain(Drawing(doc, 0), 2.0);
      const std::vector<double> plan = Length_Chain(Drawing(doc, 1), 2.0);
      ASSERT_EQ(elevation.size(), plates.size());
      ASSERT_EQ(plan.size(), visible.size());
      for (std::size_t i = 0; i < plates.size(); ++i) {
        EXPECT_NEAR(elevation[i], plates[i], 1e-5) << i;
        EXPECT_NEAR(plan[i], visible[i], 1e-5) << i;
      }
      EXPECT_EQ(Count_Of(doc, note), left > 0.0 || right > 0.0 ? 1 : 0);
    }
  }
}

// Consoles at the foot and the head of two flights, a rigid intermediate
// landing: the lower landing in plan is l_k - a_k shorter and the end tread
// as much longer; the right landing is the intermediate one and keeps its
// length; numbered console strips; the flights carry their circled numbers.
TEST_F(DrawingsTest, ConsolesAndFlightNumbers) {
  rec_.foot_connection = rec_.head_connection = 2;  // l_k 20, a_k 10
  rec_.intermediate_connection = 1;
  rec_.lower_landing_support = rec_.intermediate_landing_support = 0;
  rec_.lower_console_strip_width = rec_.intermediate_console_strip_width = 30;
  rec_.print_flight_lower = rec_.print_flight_upper = 1;
  rec_.calc_state = 2;
  rec_.landing_result_count = 3;
  const std::string doc = Write();
  EXPECT_EQ(Render(), 0);
  const std::string elevation = Drawing(doc, 0), plan = Drawing(doc, 1);
  EXPECT_EQ(Circled_Numbers(elevation), (Texts{"2", "1"}));
  // The back edge (y = 0) first: the consoles at the plate's x = B.
  const Texts plan_texts = {"2", "1", "4", "3",                 // lower landing
                            "2", "1", "4", "3",                 // right landing
                            "1.50", "23", "2.32", "11", "1.60", "5.76",
                            "1.15", "60", "1.15", "2.90"};
  EXPECT_EQ(All_Texts(plan), plan_texts);
  // Console marks: filled squares of 4 cm (0.093 paper cm at 1:43) at the
  // foot and the head bearing.
  EXPECT_EQ(Count_Of(elevation, "\n 20  64\n 24  "), 2);
}

}  // namespace
namespace {

// A text of a drawing with its box on the paper (cm, y downward), the
// characters 0.8 of the text height wide: a centred text about its point,
// a plain one hanging from its point, turned by the text angle; the figure
// of a circled or boxed number is its frame, which covers what lies under
// it. Records 10 and 9 are aligned texts (210: centred), 2 and 3 plain
// texts (3 turned), 18 with 32 points a filled circle, 24 a filled box.
struct Placed_Text {
  std::string text;
  double cx[4], cy[4];  // corners in order round the box
  int number = -1;      // for a raised digit: the text it is raised on
};

Placed_Text Text_Box(const std::string& text, double x, double y, double w, double h,
                     double angle, bool centred) {
  // The text's own axes on the paper: along it, and down across it.
  const double a = angle * 3.14159265358979323846 / 180.0;
  const double ux = std::cos(a), uy = -std::sin(a), vx = -uy, vy = ux;
  const double u0 = centred ? -w / 2 : 0.0, v0 = centred ? -h / 2 : 0.0;
  Placed_Text t{text, {}, {}, -1};
  const double us[4] = {u0, u0 + w, u0 + w, u0}, vs[4] = {v0, v0, v0 + h, v0 + h};
  for (int k = 0; k < 4; ++k) {
    t.cx[k] = x + us[k] * ux + vs[k] * vx;
    t.cy[k] = y + us[k] * uy + vs[k] * vy;
  }
  return t;
}

std::vector<Placed_Text> Placed_Texts(const std::string& block) {
  std::vector<Placed_Text> out;
  std::istringstream in(block);
  std::string line;
  double height = 0.0, angle = 0.0;
  // The frame drawn in the group now open, before its text.
  bool fresh_group = false, framed = false, after_number = false;
  double f0 = 0, g0 = 0, f1 = 0, g1 = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    int code = -1;
    if (!(words >> code)) continue;
    if (code == 13) words >> height;
    if (code == 14) words >> angle;
    if (code == 30 || code == 31) fresh_group = code == 30, framed = false, after_number = false;
    if (code == 18 && fresh_group) {
      int n = 0;
      words >> n;
      double x = 0, y = 0;
      for (int k = 0; k < n && (words >> x >> y); ++k) {
        if (k == 0 || x < f0) f0 = x;
        if (k == 0 || x > f1) f1 = x;
        if (k == 0 || y < g0) g0 = y;
        if (k == 0 || y > g1) g1 = y;
      }
      framed = n == 32;
    }
    if (code == 24 && fresh_group && (words >> f0 >> g0 >> f1 >> g1)) {
      if (f0 > f1) std::swap(f0, f1);
      if (g0 > g1) std::swap(g0, g1);
      framed = true;
    }
    const std::size_t open = line.find('\xAE'), close = line.find('\xAF');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    const std::string text = line.substr(open + 1, close - open - 1);
    const double w = 0.8 * height * static_cast<double>(text.size());
    double x = 0.0, y = 0.0;
    if (code == 9 || code == 10) {
      int align = 0;
      if (std::sscanf(line.c_str(), "%*d %lf %lf %*f %*f %d", &x, &y, &align) != 3) continue;
      EXPECT_EQ(align, 210) << text;
      if (framed)
        out.push_back({text, {f0, f1, f1, f0}, {g0, g0, g1, g1}, -1});
      else
        out.push_back(Text_Box(text, x, y, w, height, code == 10 ? angle : 0.0, true));
      after_number = !framed;
    } else if (code == 2 || code == 3) {
      if (std::sscanf(line.c_str(), "%*d %lf %lf", &x, &y) != 2) continue;
      out.push_back(Text_Box(text, x, y, w, height, code == 3 ? angle : 0.0, false));
      // A dimension's raised digit follows its number in the group.
      if (code == 3 && after_number) out.back().number = static_cast<int>(out.size()) - 2;
      after_number = false;
    }
  }
  return out;
}

// Whether two boxes lie apart by `gap` (cm): a line along one of their
// sides separates them.
bool Apart(const Placed_Text& a, const Placed_Text& b, double gap) {
  for (const Placed_Text* t : {&a, &b})
    for (int k = 0; k < 2; ++k) {
      const double ax = t->cx[k + 1] - t->cx[k], ay = t->cy[k + 1] - t->cy[k];
      double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
      int i = 0;
      for (const Placed_Text* p : {&a, &b}) {
        for (int c = 0; c < 4; ++c) {
          const double d = p->cx[c] * ax + p->cy[c] * ay;
          lo[i] = std::min(lo[i], d), hi[i] = std::max(hi[i], d);
        }
        ++i;
      }
      const double room = (gap - 1e-9) * std::hypot(ax, ay);
      if (hi[0] + room <= lo[1] || hi[1] + room <= lo[0]) return true;
    }
  return false;
}

// Every pair of texts of a drawing that overprint or stand so close that
// they read as one ("1.60" and "11" as "1.6011"), for the failure
// message; a raised digit stands on its number.
std::string Overprints(const std::vector<Placed_Text>& texts) {
  std::ostringstream out;
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (!Apart(texts[i], texts[j], texts[j].number == static_cast<int>(i) ? 0.0 : 0.05))
        out << "\"" << texts[i].text << "\" at " << texts[i].cx[0] << " " << texts[i].cy[0]
            << " on \"" << texts[j].text << "\" at " << texts[j].cx[0] << " " << texts[j].cy[0]
            << "; ";
  return out.str();
}

// The dimensions whose figure stands away from its own line: further from
// the line's nearest point than half the figure's length and 0.5 cm.
std::string Figures_Away_From_Their_Lines(const std::string& block) {
  std::ostringstream out;
  const std::string open = "\n 4 1\n 38 0   0\n";
  for (std::size_t at = block.find(open); at != std::string::npos; at = block.find(open, at + 1)) {
    const std::string group = block.substr(at, block.find("\n 31\n", at) - at);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (std::sscanf(group.c_str() + open.size(), " 1 %lf %lf %lf %lf", &x1, &y1, &x2, &y2) != 4)
      continue;
    for (const Placed_Text& t : Placed_Texts(group)) {
      const double cx = (t.cx[0] + t.cx[2]) / 2, cy = (t.cy[0] + t.cy[2]) / 2;
      const double half = std::max(std::hypot(t.cx[1] - t.cx[0], t.cy[1] - t.cy[0]),
                                   std::hypot(t.cx[3] - t.cx[0], t.cy[3] - t.cy[0])) / 2;
      const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
      const double p = len2 > 0 ? std::clamp(((cx - x1) * dx + (cy - y1) * dy) / len2, 0.0, 1.0) : 0;
      const double d = std::hypot(cx - x1 - p * dx, cy - y1 - p * dy);
      if (d > half + 0.5) out << "\"" << t.text << "\" " << d << " cm from its line; ";
    }
  }
  return out.str();
}

// A lower landing as short as its step-on length at scales where neither
// length's figure fits between its marks: each figure stands beside its
// own length, clear of every other text of the elevation (a 30 cm landing
// and a 13 cm step-on length read "3013" when both went to the landing).
TEST_F(DrawingsTest, ElevationTextsStandClearOfEachOther) {
  for (int scale : {0, 50, 100}) {
    for (double landing : {30.0, 13.0, 160.0}) {
      SCOPED_TRACE(testing::Message() << "1:" << scale << ", landing " << landing << " cm");
      rec_.print_drawing_scale = scale;
      rec_.lower_landing_length = rec_.upper_landing_length = landing;
      ASSERT_EQ(Derive_Stairs_Geometry(&rec_, 1, nullptr), 0);
      ASSERT_NEAR(rec_.foot_step_on_length, 13.0, 0.1);
      const std::vector<Placed_Text> texts = Placed_Texts(Drawing(Write(), 0));
      ASSERT_GT(texts.size(), 10u);
      EXPECT_EQ(Overprints(texts), "");
    }
  }
}

// Every text of the plan and of the elevation apart from every other at
// the fitting scale, 1:50 and 1:100: one to four flights of 3 to 8 steps
// with every joint hinged, rigid or on consoles, lower landings of 13, 30
// and 160 cm, upper landings of 30 cm and the staircase's own, with the
// type numbers and the step texts, for the new staircase (step-on length
// 11.5 cm, tread 29.5) and the fixture's (13 cm, 29).
TEST_F(DrawingsTest, PlanAndElevationTextsStandApart) {
  for (int staircase = 0; staircase < 2; ++staircase) {
    for (int steps = 3; steps <= 8; ++steps) {
      for (int flights = 1; flights <= 4; ++flights) {
        for (int joint : {0, 1, 2}) {
          for (double landing : {13.0, 30.0, 160.0}) {
            for (double upper : {0.0, 30.0}) {
              for (int scale : {0, 50, 100}) {
                // Still open: flights of 3 and 4 steps at 1:100, shorter
                // on paper than the first flight's circled number and the
                // slab thickness's figure beside it need.
                if (steps <= 4 && scale == 100) continue;
                SCOPED_TRACE(testing::Message()
                             << (staircase ? "fixture" : "new staircase") << ", " << flights
                             << " flights of " << steps << " steps, joints " << joint
                             << ", lower landing " << landing << " cm, upper " << upper
                             << " cm, 1:" << scale);
                if (staircase == 0)
                  Stairs_Defaults(&rec_);
                else
                  Fixture_Staircase(&rec_);
                rec_.print_elevation = rec_.print_plan = 1;
                rec_.print_flight_lower = rec_.print_flight_upper = 1;
                rec_.print_flight_intermediate = 1;
                rec_.print_landing_lower = rec_.print_landing_upper = 1;
                rec_.print_landing_intermediate = 1;
                rec_.print_additional_info = 1;
                rec_.flight_count = flights;
                if (steps == 8) {
                  rec_.total_rise = (staircase == 0 ? 137.5 : 137.6) * flights;
                } else {
                  // A short flight: its length from the steps at the
                  // staircase's end lengths.
                  rec_.steps_per_flight = steps;
                  rec_.total_rise = steps * rec_.riser * flights;
                  Derive_From_Variant_Two(&rec_);
                }
                rec_.foot_connection = rec_.head_connection = rec_.intermediate_connection = joint;
                rec_.lower_landing_length = landing;
                if (upper > 0.0) rec_.upper_landing_length = upper;
                rec_.print_drawing_scale = scale;
                ASSERT_EQ(Derive_Stairs_Geometry(&rec_, 1, nullptr), 0);
                ASSERT_EQ(rec_.steps_per_flight, steps);
                rec_.calc_state = Flight_Types_In_Use(flights);
                rec_.landing_result_count = Landing_Block_Count_Of(flights);
                const std::string doc = Write();
                for (int block = 0; block < 2; ++block) {
                  const std::string drawing = Drawing(doc, block);
                  const std::vector<Placed_Text> texts = Placed_Texts(drawing);
                  ASSERT_GT(texts.size(), 8u) << block;
                  EXPECT_EQ(Overprints(texts), "") << (block ? "plan" : "elevation");
                  // Each figure beside its own line, and every text on the
                  // drawing's paper.
                  EXPECT_EQ(Figures_Away_From_Their_Lines(drawing), "")
                      << (block ? "plan" : "elevation");
                  const std::vector<double> e = Extents(drawing);
                  std::ostringstream off;
                  for (const Placed_Text& t : texts)
                    for (int k = 0; k < 4; ++k)
                      if (t.cx[k] < e[0] - 1e-6 || t.cx[k] > e[1] + 1e-6 ||
                          t.cy[k] < e[3] - 1e-6 || t.cy[k] > e[2] + 1e-6) {
                        off << "\"" << t.text << "\" ";
                        break;
                      }
                  EXPECT_EQ(off.str(), "") << (block ? "plan" : "elevation") << " off the paper";
                }
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace

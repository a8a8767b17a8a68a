// Plot records of profiles in result-document graphics blocks.

#include "steel/profile_plot.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data_folder.hpp"
#include "host/layout.h"
#include "steel/profile_contours.hpp"
#include "steel/profile_outlines.hpp"
#include "steel/profile_table.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::Count_Of;
using test_support::Written;

struct XY {
  double x, y;
};

// The points of the n-th " 18" polygon of a plot.
std::vector<XY> Polygon_Points(const std::string& plot, int nth = 0) {
  std::istringstream in(plot);
  std::string line;
  std::vector<XY> pts;
  // Starts at -1 so that the first polygon header raises it to 0, the default nth. If the plot has
  // fewer polygons, the result stays empty.
  int seen = -1;
  while (std::getline(in, line)) {
    int n;
    // A blank in the sscanf format also matches no blank at all, so rfind insists on the exact
    // start of the line. The count goes up last, after both tests have passed, so other records do
    // not shift nth.
    if (std::sscanf(line.c_str(), " 18 %d", &n) == 1 && line.rfind(" 18 ", 0) == 0 && ++seen == nth) {
      for (int k = 0; k < n && std::getline(in, line); ++k) {
        XY p{};
        std::sscanf(line.c_str(), "%lf %lf", &p.x, &p.y);
        pts.push_back(p);
      }
      break;
    }
  }
  return pts;
}

int Line_Records(const std::string& plot) {
  std::istringstream in(plot);
  std::string line;
  // Edge records start with 1 in the first column, while the colour and polygon headers start with
  // a blank and are not counted.
  int n = 0;
  while (std::getline(in, line)) n += line.rfind("1 ", 0) == 0;
  return n;
}

// The records inside a graphics block of a document render without faults.
void Expect_Renders(const std::string& records, double w, double h, const char* name) {
  char ext[96];
  // The extent line gives the x range and then the y range, 0 to w and 0 to h, so the records must
  // be plotted into a rectangle with its corner at 0, 0.
  std::snprintf(ext, sizeof ext, "%f %f %f %f\n", 0.0, w, 0.0, h);
  const std::string doc = "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n" + std::string(ext) + records + "-1\n";
  const auto pdf =
      std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()) + ".pdf");
  // The process id in the file name keeps test runs side by side from writing the same file. The
  // page count starts at 0, so the renderer has to set it to 1.
  int pages = 0;
  EXPECT_EQ(UVD_Render_Text(doc, pdf.c_str(), nullptr, &pages), 0);
  EXPECT_EQ(pages, 1);
  std::filesystem::remove(pdf);
}

TEST(ProfilePlot, FlatBarModelInTheStyleColours) {
  Outline_Model* bar = Make_Flat_Bar_Outline(20, 10);
  const std::string plot = Written([&](std::FILE* f) { Write_Outline_Model_Plot(f, bar, 0, 0, 10, 10); });
  EXPECT_EQ(plot.rfind("  4 2\n 20 0\n 61\n 50 79 133 162\n 59\n 20 33\n 60\n 18 6\n", 0), 0u) << plot;
  EXPECT_EQ(Polygon_Points(plot).size(), 6u);
  // One edge record for each polygon point, the closing edge included.
  EXPECT_EQ(Line_Records(plot), 6);
  EXPECT_EQ(Count_Of(plot, " 61\n 50 0 0 0\n 60\n1 "), 1);
  Expect_Renders(plot, 10, 10, "flat_bar_plot");
  // The style changes outline-model plots only.
  Set_Profile_Plot_Style(1, 2, 3, 4, 5, 6, 3, 7);
  // The style values come back in the records: 1 2 3 as the fill colour, 4 5 6 as the edge colour,
  // 3 in the record 4 and 7 in the first record 20.
  const std::string styled = Written([&](std::FILE* f) { Write_Outline_Model_Plot(f, bar, 0, 0, 10, 10); });
  EXPECT_EQ(styled.rfind("  4 3\n 20 7\n 61\n 50 1 2 3\n", 0), 0u) << styled;
  EXPECT_EQ(Count_Of(styled, " 50 4 5 6\n"), 1);
  // Contours keep their own colour 104 156 104 and the round bar below keeps 79 133 162, although
  // the style set above still holds.
  Build_Round_Bar_Contour(2, 0);
  const std::string contours = Written([](std::FILE* f) { Write_Contours_Plot(f, 0, 0, 10, 10); });
  EXPECT_EQ(contours.rfind(" 4 2\n 61\n 50 104 156 104\n", 0), 0u);
  // Filled by hand, so no table file is needed: family O with 2 in values[0] is enough for the
  // polygon of 60 points and its 60 edges.
  Profile_Table_Record round{};
  round.family = 'O';
  round.values[0] = 2;
  const std::string bar_plot = Written([&](std::FILE* f) { Write_Round_Bar_Plot(f, &round, 0, 0, 10, 10); });
  EXPECT_EQ(bar_plot.rfind(" 4 2\n 61\n 50 79 133 162\n 59\n 20 33\n 60\n 18 60\n", 0), 0u);
  EXPECT_EQ(Line_Records(bar_plot), 60);
  // The style outlives the test, so it goes back to the values that the first plot above was
  // expected to show.
  Set_Profile_Plot_Style(79, 133, 162, 0, 0, 0, 2, 0);
  EXPECT_EQ(Written([&](std::FILE* f) { Write_Outline_Model_Plot(f, nullptr, 0, 0, 1, 1); }), "");
  // There is no output to compare here; the call with a null file just has to return.
  Write_Outline_Model_Plot(nullptr, bar, 0, 0, 1, 1);
  Free_Outline_Model(bar);
}

// 10 x 5 paper units for a section 20 x 20: the scale 0.25, the larger y
// to the left and the larger z at the bottom of the paper.
TEST(ProfilePlot, ScaleFitsThePaperRectangle) {
  Outline_Model* bar = Make_Flat_Bar_Outline(20, 20);
  const std::vector<XY> p = Polygon_Points(Written([&](std::FILE* f) { Write_Outline_Model_Plot(f, bar, 1, 2, 11, 7); }));
  // A straight strip has more points than its four corners: the first one, checked below, is node
  // a in the middle of an end edge, at 3.5 between 1 and 6.
  ASSERT_EQ(p.size(), 6u);
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const XY& q : p) x0 = std::fmin(x0, q.x), x1 = std::fmax(x1, q.x), y0 = std::fmin(y0, q.y), y1 = std::fmax(y1, q.y);
  // The width would allow 10 / 20 = 0.5, but the height allows 5 / 20 = 0.25. The picture is
  // therefore 5 wide in a rectangle of 10 and stays at its left edge, from 1 to 6, instead of
  // being centred.
  EXPECT_NEAR(x0, 1, 1e-6);
  EXPECT_NEAR(x1, 6, 1e-6);
  EXPECT_NEAR(y0, 2, 1e-6);
  EXPECT_NEAR(y1, 7, 1e-6);
  // Node a (y 10, z 0) comes first: at x 1 + 10 x 0.25, at the top (z ref 20).
  EXPECT_NEAR(p[0].x, 3.5, 1e-6);
  EXPECT_NEAR(p[0].y, 7, 1e-6);
  Free_Outline_Model(bar);
}

TEST(ProfilePlot, HollowRectangleOuterContourThenWhiteHole) {
  Outline_Model* rhs = Make_RHS_Outline(20, 10, 1, 0.6);
  ASSERT_EQ(Build_Profile_Contours(rhs, 0), 1);
  const std::string plot = Written([](std::FILE* f) { Write_Contours_Plot(f, 0, 0, 5, 10); });
  const std::size_t outer = plot.find(" 61\n 50 104 156 104\n 59\n 20 33\n 60\n 18 4\n");
  const std::size_t hole = plot.find(" 61\n 50 255 255 255\n 59\n 20  0\n 60\n 18 4\n");
  ASSERT_NE(outer, std::string::npos) << plot;
  ASSERT_NE(hole, std::string::npos) << plot;
  // The hole is a white polygon painted over the filled outer one, so the order matters: the other
  // way round the fill would cover it.
  EXPECT_LT(outer, hole);
  EXPECT_EQ(Line_Records(plot), 8);
  const std::vector<XY> h = Polygon_Points(plot, 1);
  for (const XY& q : h) {  // the hole 8.8 x 18 at the scale 0.5 inside the 5 x 10 frame
    // Half the hole is 8.8 x 0.5 / 2 = 2.2 wide and 18 x 0.5 / 2 = 4.5 high. The distance from the
    // centre (2.5, 5) is checked without its sign, so the order of the corners does not matter.
    EXPECT_NEAR(std::fabs(q.x - 2.5), 2.2, 1e-6);
    EXPECT_NEAR(std::fabs(q.y - 5), 4.5, 1e-6);
  }
  Expect_Renders(plot, 5, 10, "rhs_contours_plot");
  Free_Outline_Model(rhs);
  Free_Contours();
  // Without a contour set nothing is written, not even the colour header.
  EXPECT_EQ(Written([](std::FILE* f) { Write_Contours_Plot(f, 0, 0, 5, 10); }), "");
}

// A round bar kept as two half-circle rises plots as a circle, not as the
// line between its two points.
TEST(ProfilePlot, RoundBarContourSetPlotsAsACircle) {
  Build_Round_Bar_Contour(2, 2);
  const std::string plot = Written([](std::FILE* f) { Write_Contours_Plot(f, 0, 0, 10, 10); });
  const std::vector<XY> p = Polygon_Points(plot);
  // The two stored points and 13 inserted on each half circle make 28. The diameter 2 on 10 units
  // of paper gives the scale 5, hence a circle of radius 5 about (5, 5).
  ASSERT_EQ(p.size(), 2u + 2 * 13);
  for (const XY& q : p) {
    // Inserted arc points may lie a little outside the circle but not inside it; 1e-9 leaves room
    // for rounding alone.
    EXPECT_GT(std::hypot(q.x - 5, q.y - 5), 5 - 1e-9);
    EXPECT_LT(std::hypot(q.x - 5, q.y - 5), 5 * 1.005);
  }
  EXPECT_EQ(Line_Records(plot), 28);
  Free_Contours();
}

TEST(ProfilePlot, TableProfilesByName) {
  steel_test::Shipped_Data data;
  const std::string ipe = Written([](std::FILE* f) { Write_Profile_Plot(f, "IPE200", 0, 0, 5, 10); });
  // Five polygons: the web and the four flange halves.
  EXPECT_EQ(Count_Of(ipe, " 18 "), 5);
  Expect_Renders(ipe, 5, 10, "ipe_plot");
  const std::string round = Written([](std::FILE* f) { Write_Profile_Plot(f, "RD10", 0, 0, 5, 5); });
  // The round bar is drawn as one polygon of 60 points.
  EXPECT_EQ(Count_Of(round, " 18 60\n"), 1);
  EXPECT_EQ(Written([](std::FILE* f) { Write_Profile_Plot(f, "NO SUCH PROFILE", 0, 0, 5, 5); }), "");
}

}  // namespace

// Member surfaces: the contours extruded along the member axis.

#include "steel/surface_export.hpp"

#include <gtest/gtest.h>

#include <string>

#include "steel/profile_contours.hpp"
#include "steel/profile_outlines.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::Count_Of;
using test_support::Written;

constexpr double kAxes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

void Rectangle(double y0, double z0, double y1, double z1) {
  Begin_Contours(1, 0);
  Next_Contour();
  Add_Contour_Point(y0, z0, 0);
  Add_Contour_Point(y1, z0, 0);
  Add_Contour_Point(y1, z1, 0);
  Add_Contour_Point(y0, z1, 0);
  Close_Contour(1);
  Finish_Contours();
}

// The section point (10, 5) cm at the start (2, 0, 0) m lands at
// (2, 0.1, 0.05); the first lateral face runs along the edge from it.
TEST(SurfaceExport, SectionPointsAreScaledIntoTheAxes) {
  Rectangle(10, 5, 12, 7);
  const double start[3] = {2, 0, 0}, end[3] = {5, 0, 0};
  const std::string text = Written([&](std::FILE* f) { Write_Member_Surface(nullptr, f, 7, 0, start, end, kAxes); });
  EXPECT_EQ(text.rfind("4 7 1\n0.00000 0.00000 -0.01000\n 0 2.00000 0.10000 0.05000 0.00000 0.00000 0.00000\n"
                       " 0 2.00000 0.12000 0.05000 0.00000 0.00000 0.00000\n"
                       " 0 5.00000 0.12000 0.05000 0.00000 0.00000 0.00000\n"
                       " 0 5.00000 0.10000 0.05000 0.00000 0.00000 0.00000\n",
                       0),
            0u)
      << text;
  Free_Contours();
}

// A flat bar 2 x 1 from (0, 0, 0) to (1, 0, 0): four lateral faces and two
// end faces of four vertices, the start face looking back along x.
TEST(SurfaceExport, FlatBarFaceFile) {
  Rectangle(-1, -0.5, 1, 0.5);
  const double start[3] = {0, 0, 0}, end[3] = {1, 0, 0};
  const std::string text = Written([&](std::FILE* f) { Write_Member_Surface(nullptr, f, 3, 0, start, end, kAxes); });
  EXPECT_EQ(Count_Of(text, "4 3 1\n"), 4);
  EXPECT_EQ(Count_Of(text, "4 3 0\n"), 2);
  EXPECT_NE(text.find("4 3 0\n-0.01000 0.00000 0.00000\n"), std::string::npos);
  EXPECT_NE(text.find("4 3 0\n0.01000 0.00000 0.00000\n"), std::string::npos);
  // The corner (-1, -0.5) of the start face: the normal of its leaving edge
  // (0, -1) tilted back along x, 0.01 (0, 0, -1, -1)/sqrt 2.
  EXPECT_NE(text.find(" 1 0.00000 -0.01000 -0.00500 -0.00707 0.00000 -0.00707\n"), std::string::npos) << text;
  test_support::Expect_Golden(text, test_support::Golden_Path("steel", "flat_bar_surface.txt"));
  Free_Contours();
  EXPECT_EQ(Written([&](std::FILE* f) { Write_Member_Surface(nullptr, f, 3, 0, start, end, kAxes); }), "");
}

// A hollow section: lateral faces for both contours; the end faces join the
// hole by a bridge: n_outer + n_hole + 3 vertices.
TEST(SurfaceExport, HollowSectionEndFacesBridgeTheHole) {
  Outline_Model* rhs = Make_RHS_Outline(20, 10, 1, 0.6);
  const double start[3] = {0, 0, 0}, end[3] = {0, 0, 3};
  const double axes[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0};
  const std::string text = Written([&](std::FILE* f) { Write_Member_Surface(rhs, f, 1, 0, start, end, axes); });
  const int outer = Get_Contour_Point_Count(0, 0), hole = Get_Contour_Point_Count(0, 1);
  ASSERT_EQ(outer, 4);
  ASSERT_EQ(hole, 4);
  EXPECT_EQ(Count_Of(text, "4 1 1\n"), outer + hole);
  EXPECT_EQ(Count_Of(text, std::to_string(outer + hole + 3) + " 1 0\n"), 2);
  EXPECT_EQ(Count_Of(text, "\n 999 "), 4);  // the first hole point and the return, at each end
  Outline_Model* broken = Make_T_Outline(20, 10, 1, 0.6);
  broken->nodes[1]->use_count = 2;
  EXPECT_EQ(Written([&](std::FILE* f) { Write_Member_Surface(broken, f, 1, 0, start, end, axes); }), "");
  Free_Outline_Model(rhs);
  Free_Outline_Model(broken);
}

}  // namespace

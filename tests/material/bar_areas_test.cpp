// Bar diameters, bar counts and bar areas, and the bar-area sheet.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "material/bar_areas.hpp"

namespace {

double Area(double d_mm) { return std::numbers::pi / 4 * d_mm * d_mm * 1e-6; }

}  // namespace

TEST(Bar_Areas, DiametersCountsAndSpacings) {
  EXPECT_DOUBLE_EQ(Bar_Diameter_Below(0.020), 0.016);
  EXPECT_DOUBLE_EQ(Bar_Diameter_Below(0.05), 0.032);
  EXPECT_DOUBLE_EQ(Bar_Diameter_Below(0.0065), 0.006);
  EXPECT_DOUBLE_EQ(Bar_Diameter_Below(0.006), -1.0);
  EXPECT_DOUBLE_EQ(Reinforcement_Axis_Distance(0.03, 0.01, 1, 0.012), 0.046);
  EXPECT_DOUBLE_EQ(Reinforcement_Axis_Distance(0.03, 0.01, 2, 0.012), 0.052);

  // 4 Ø12 = 4.52 cm² (tables: 1.131 cm² a bar).
  EXPECT_EQ(Bar_Count(0.000452, 0.012), 4);
  EXPECT_EQ(Bar_Count(0.000453, 0.012), 5);
  // Beyond 2 Ø16 (4.02 cm²) 6.0 cm² need two more groups of 2 Ø12 (2.26).
  EXPECT_EQ(Bar_Rows_For_Area(0.0006, 0.012, -2, 0.000402), 1);
  EXPECT_EQ(Bar_Rows_For_Area(0.0007, 0.012, 2, 0.000402), 2);
  // Ø12 for 5.65 cm²/m: 1.131/5.65 m = 20.02 cm, down to 20.0 cm.
  EXPECT_NEAR(Bar_Spacing_For_Area(0.000565, 0.012), 0.20, 1e-12);
  // Ø10 for 3.0 cm²/m: 26.18 cm -> 26.0; for 2.0 cm²/m: 39.27 -> 39.0;
  // Ø8 for 2.3 cm²/m: 21.85 -> 21.5.
  EXPECT_NEAR(Bar_Spacing_For_Area(0.0003, 0.010), 0.26, 1e-12);
  EXPECT_NEAR(Bar_Spacing_For_Area(0.0002, 0.010), 0.39, 1e-12);
  EXPECT_NEAR(Bar_Spacing_For_Area(0.00023, 0.008), 0.215, 1e-12);
  EXPECT_DOUBLE_EQ(Bar_Spacing_For_Area(1e-9, 0.010), 0);

  EXPECT_EQ(Bar_Count_Over_Length(0.5, 1.0), 2);
  EXPECT_EQ(Bar_Count_Over_Length(2.0, 0.15), 14);
  EXPECT_EQ(Bar_Spaces_In_Width(1.0, 0.03, 0.05, 0.012), 14);  // 0.928 / 0.062
  EXPECT_EQ(Bar_Spaces_In_Width(0.1, 0.03, 0.05, 0.012), 0);
  EXPECT_NEAR(Ring_Bar_Spacing(6, 0.1), 0.1, 1e-12);  // a hexagon's side is r
  EXPECT_DOUBLE_EQ(Ring_Bar_Spacing(0, 0.1), 1e100);
  EXPECT_DOUBLE_EQ(Line_Bar_Spacing(5, 1.0), 0.25);
  EXPECT_DOUBLE_EQ(Line_Bar_Spacing(1, 1.0), 1e100);
  EXPECT_EQ(Ring_Bar_Count(0.09, 0.1), 6);  // pi / asin(0.45) = 6.7
}

TEST(Bar_Areas, GroupAreasAgainstTheAreaTables) {
  // Tables of pi d²/4: Ø12 1.131 cm², Ø16 2.011 cm², Ø25 4.909 cm².
  EXPECT_DOUBLE_EQ(Bar_Group_Area(3, 0.016), 0.000603);
  EXPECT_DOUBLE_EQ(Bar_Group_Area(1, 0.025), 0.000491);
  EXPECT_NEAR(Bundle_Area(2, 3, 0.012), 6 * Area(12), 1e-15);
  EXPECT_DOUBLE_EQ(Bundle_Area(-2, 3, 0.012), 0);
  EXPECT_DOUBLE_EQ(Bar_Area_Per_Spacing(0.15, 0.010), 0.000524);  // 5.24 cm²/m
  EXPECT_DOUBLE_EQ(Bar_Area_Per_Spacing(0, 0.010), 0);
  // 4 Ø? for 8.0 cm²: Ø16 (8.04) is the first that reaches it.
  EXPECT_EQ(Diameter_Index_For_Area(0.0008, 4, 1), 5);
  EXPECT_EQ(Diameter_Index_For_Area(0.1, 4, 1), -1);
  int n = 0, i = 0;
  // 10 cm² in two rows from 2 bars on, Ø10 ... Ø16: 2 Ø16 give 2 x 4.02,
  // 3 Ø14 2 x 4.62, 3 Ø16 2 x 6.03.
  EXPECT_EQ(Bars_And_Diameter_For_Area(0.001, 2, 2, 5, 2, &n, &i), 3);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(i, 5);
  // Nothing can be reached without rows.
  n = i = -7;
  EXPECT_EQ(Bars_And_Diameter_For_Area(0.001, 2, 2, 5, 0, &n, &i), 0);
  EXPECT_EQ(n, -7);
}

TEST(Bar_Areas, GuardedCases) {
  EXPECT_EQ(Bar_Count(0.001, 0), 0);
  EXPECT_EQ(Bar_Count(0.001, -0.01), 0);
  EXPECT_EQ(Bar_Rows_For_Area(0.001, 0, 2, 0), 0);
  EXPECT_EQ(Bar_Rows_For_Area(0.001, 0.012, 0, 0), 0);
  // A spacing beyond the ring's diameter leaves two bars.
  EXPECT_EQ(Ring_Bar_Count(0.5, 0.1), 2);
  EXPECT_EQ(Ring_Bar_Count(0.1, 0), 0);
  EXPECT_EQ(Ring_Bar_Count(0, 0.1), 0);
  EXPECT_EQ(Bar_Count_Over_Length(1.0, 0), 2);
  EXPECT_EQ(Bar_Spaces_In_Width(1.0, 0, 0, 0), 0);
}

namespace {

void Dialog_Child(const std::string& script) {
  ::setenv("HOST_MODE", "headless", 1);
  ::setenv("HOST_SCRIPT", script.c_str(), 1);
  Init_Grafik_Mode();
  Init_RFont();
  Init_Prop_Sheets();
  const double total = Bar_Area_Dialog();
  const bool counts = Bar_Area_Dialog_Count(3) == 2 && Bar_Area_Dialog_Count(5) == 3;
  // Kept for the next call, which breaks off.
  const double again = Bar_Area_Dialog();
  std::exit(std::fabs(total - 0.000829) < 1e-12 && counts && again == -1.0 &&
                    Bar_Area_Dialog_Count(5) == 3
                ? 0
                : 1);
}

}  // namespace

TEST(Bar_Areas, DialogAddsTheRows) {
  // Rows 25 pixels apart from y 255, the fields at x 474 (sheet centred on
  // the 1024 x 768 screen): 2 Ø12 and 3 Ø16, then OK; then a break.
  const std::string script =
      (std::filesystem::temp_directory_path() / ("bar_area_" + std::to_string(::getpid())))
          .string();
  std::ofstream(script) << "click 480 340\nwait 10\ntype \"2\"\nkey ENTER\n"
                           "click 480 390\nwait 10\ntype \"3\"\nkey ENTER\nbutton 2\nkey ESC\n";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(Dialog_Child(script), ::testing::ExitedWithCode(0), "");
  std::filesystem::remove(script);

  char text[32];
  Bar_Area_Text(Bar_Group_Area(2, 0.012), text, sizeof text);
  EXPECT_STREQ(text, "  2.26 cm²"_cp);
  Bar_Area_Text(Bar_Group_Area(3, 0.016), text, sizeof text);
  EXPECT_STREQ(text, "  6.03 cm²"_cp);
  Bar_Area_Text(0.000829, text, sizeof text);
  EXPECT_STREQ(text, "  8.29 cm²"_cp);
}

// One document with an ordinate curve, an axis diagram with a curve drawn
// into it, a value distribution and a chain dimension, rendered to PDF
// (kept under the build folder to look at).

#include <cmath>
#include <string>

#include "doc_fixture.hpp"
#include "common/text.hpp"
#include "document/axis_diagram.hpp"
#include "document/dimensions.hpp"
#include "document/ordinate_curve.hpp"
#include "document/point_lists.hpp"
#include "document/primitives.hpp"
#include "document/value_distribution.hpp"
#include "host/layout.h"

TEST(FigureDocument, CurvesDiagramsDistributionsAndChainsRender) {
  Reset_Grafic_State();
  const std::string path = std::string(STAIRS_BINARY_DIR) + "/tests/document/figures.UVD";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);

  // A beam of 6 m at 1:50 (2 cm a metre) with its moment curve and the
  // chain of its supports.
  Open_UVD_Grafic_Plain(f, -0.5, -3, 6.5, 2.5, 2, 2);
  Ordinate_Curve curve;
  Ordinate_Curve_Init(&curve, 7);
  curve.x2 = 6;
  curve.factor = 0.05;
  curve.decimals = 1;
  for (int i = 0; i < 7; ++i) {
    curve.positions[i] = i;
    curve.values[i] = 40 * std::sin(i * 3.141592653589793 / 3);  // a sign change at 3 m
  }
  Ordinate_Curve_Draw(&curve);
  Ordinate_Curve_Free(&curve);
  PtrArr* list = PtrArr_New(0);
  for (double x : {6.0, 0.0, 2.5}) Point_List_Append(list, x, 0);
  Plot_Dimension_Chain_Axis(list, nullptr, 2, -2.5, 0.1, 0, 0);
  EXPECT_EQ(PtrArr_Count(list), 0);
  PtrArr_Delete(list);
  File_Printf(f, " -1\n");

  // A stress-strain diagram with its curve.
  Axis_Diagram d;
  Axis_Diagram_Defaults(&d);
  d.width = 10;
  d.height = 6;
  d.x_min = -1;
  d.x_max = 3.5;
  d.y_min = -5;
  d.y_max = 30;
  d.x_step = 0.5;
  d.y_step = 5;
  d.grid = 1;
  std::snprintf(d.x_name, sizeof d.x_name, "eps [o/oo]");
  std::snprintf(d.y_name, sizeof d.y_name, "sigma [MPa]");
  ASSERT_EQ(Open_Axis_Diagram(f, &d), 0);
  File_Printf(f, " 4 3\n 38 0   0\n");
  for (int i = 0; i < 35; ++i) {
    double e0 = i * 0.1, e1 = (i + 1) * 0.1;
    auto s = [](double e) { return e < 2 ? 25 * (1 - (1 - e / 2) * (1 - e / 2)) : 25.0; };
    Plot_Line(e0, s(e0), e1, s(e1));
  }
  Close_Axis_Diagram();

  // A value distribution at scale 1 beside an evenly spaced one.
  Open_UVD_Grafic_Plain(f, 0, 0, 14, 7, 1, 1);
  const double pos[5] = {0, 1, 2, 3, 4}, val[5] = {-12, -4, 3, 9, 15};
  EXPECT_EQ(Plot_Value_Distribution(1, 0.5, 6, 6, pos, val, 5, "sigma", "Spannungen", 0.3), 1);
  const double even[4] = {2, 5, 3.5, 1};
  EXPECT_EQ(Plot_Value_Distribution_Even(8, 0.5, 13, 6, 0, 3, even, 4, "q", "Lasten", 0.3), 1);
  File_Printf(f, " -1\n");
  std::fclose(f);

  int pages = 0;
  EXPECT_EQ(UVD_Render_Document(path.c_str(), (path + ".pdf").c_str(), nullptr, &pages), 0);
  EXPECT_EQ(pages, 1);
}

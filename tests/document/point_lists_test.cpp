#include <cmath>
#include <vector>

#include "document/dimensions.hpp"
#include "document/point_lists.hpp"
#include "figure_records.hpp"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kH = 0.1;  // the dimension line runs h beyond both points

class ChainTest : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    Reopen();
    list = PtrArr_New(0);
  }
  void TearDown() override {
    for (int i = 0; i < PtrArr_Count(list); ++i) std::free(PtrArr_Get(list, i));
    PtrArr_Delete(list);
    FigureTest::TearDown();
  }
  void Reopen() {
    Open();
    Set_Dimension_Ends(3);  // the dimension line alone
  }
  void Fill(std::initializer_list<std::pair<double, double>> points) {
    for (auto [x, y] : points) ASSERT_EQ(Point_List_Append(list, x, y), 1);
  }
  // The pairs dimensioned: each dimension line less its overhang.
  std::vector<std::vector<double>> Pairs() {
    std::vector<std::vector<double>> out;
    for (auto l : Records(" 1  ")) {
      double dx = l[2] - l[0], dy = l[3] - l[1], len = std::hypot(dx, dy);
      double ex = kH * dx / len, ey = kH * dy / len;
      out.push_back({l[0] + ex, l[1] + ey, l[2] - ex, l[3] - ey});
    }
    return out;
  }
  PtrArr* list = nullptr;
};

}  // namespace

TEST_F(ChainTest, AlongAnAxis) {
  Fill({{5, 1}, {0, 2}, {3, 0}});
  EXPECT_EQ(Plot_Dimension_Chain_Axis(list, nullptr, 2, -1, kH, 0, 0), 0.0);
  auto pairs = Pairs();
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_LINE(pairs[0], 0, -1, 3, -1);
  EXPECT_LINE(pairs[1], 3, -1, 5, -1);
  EXPECT_EQ(PtrArr_Count(list), 0);

  Reopen();
  Fill({{5, 1}, {0, 2}, {3, 0}});
  Plot_Dimension_Chain_Axis(list, nullptr, 0, -1, kH, 0, 0);
  pairs = Pairs();
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_LINE(pairs[0], 5, -1, 3, -1);
  EXPECT_LINE(pairs[1], 3, -1, 0, -1);

  // Vertical lines, y descending and ascending.
  for (int direction : {1, 3}) {
    Reopen();
    Fill({{1, 4}, {2, 0}, {0, 1}});
    Plot_Dimension_Chain_Axis(list, nullptr, direction, 7, kH, 0, 0);
    pairs = Pairs();
    ASSERT_EQ(pairs.size(), 2u);
    if (direction == 1)
      EXPECT_LINE(pairs[0], 7, 4, 7, 1);
    else
      EXPECT_LINE(pairs[0], 7, 0, 7, 1);
  }

  // Points of equal x: no dimension between them, both released.
  Reopen();
  Fill({{2, 0}, {2, 5}, {4, 0}});
  Plot_Dimension_Chain_Axis(list, nullptr, 2, 0, kH, 0, 0);
  EXPECT_EQ(Pairs().size(), 1u);
  EXPECT_EQ(PtrArr_Count(list), 0);

  // Another direction, or a single point: the list stays.
  Reopen();
  Fill({{1, 1}, {2, 2}});
  EXPECT_EQ(Plot_Dimension_Chain_Axis(list, nullptr, 4, 0, kH, 0, 0), 0.0);
  EXPECT_EQ(PtrArr_Count(list), 2);
  PtrArr one{};
  ASSERT_EQ(Point_List_Append(&one, 1, 1), 1);
  EXPECT_EQ(Plot_Dimension_Chain_Axis(&one, nullptr, 2, 0, kH, 0, 0), 0.0);
  EXPECT_EQ(Plot_Dimension_Chain_Line(&one, nullptr, 0, 0, 0, kH, 0, 0), 0.0);
  EXPECT_EQ(PtrArr_Count(&one), 1);
  std::free(PtrArr_Get(&one, 0));
  PtrArr_Clear(&one);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Plot_Dimension_Chain_Axis(nullptr, nullptr, 2, 0, kH, 0, 0), 0.0);
}

TEST_F(ChainTest, UnitsChooseTheWriter) {
  // Each unit gives what its dimension writer gives for the pair.
  struct Case { const char* unit; double u; int mode; double (*direct)(double, int); };
  const Case cases[] = {
      {nullptr, 0, 0, [](double, int) { return Plot_Dimension_Length(0, 0, 1.25, 0, kH); }},
      {"m", 0, 0, [](double, int) { return Plot_Dimension_Length(0, 0, 1.25, 0, kH); }},
      {"cm", 0.01, 1,
       [](double u, int m) { return Plot_Dimension_In_Unit(m, 0, 0, 1.25, 0, kH, u); }},
      {"mm", 0, 2, [](double, int m) { return Plot_Dimension_Decimal(0, 0, 1.25, 0, kH, m); }},
  };
  for (const Case& k : cases) {
    Reopen();
    const double level = k.direct(k.u, k.mode);
    const std::string expected = Text();
    ASSERT_NE(expected, "");
    Reopen();
    Fill({{1.25, 0}, {0, 0}});
    EXPECT_EQ(Plot_Dimension_Chain_Axis(list, k.unit, 2, 0, kH, k.u, k.mode), level);
    EXPECT_EQ(Text(), expected) << (k.unit ? k.unit : "-");
  }
  // "cm" without a unit writes nothing and still consumes the list.
  Reopen();
  Fill({{0, 0}, {1.25, 0}});
  EXPECT_EQ(Plot_Dimension_Chain_Axis(list, "cm", 2, 0, kH, 0, 0), 0.0);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(PtrArr_Count(list), 0);
}

TEST_F(ChainTest, AlongALine) {
  // Angle 0 through (0, 10): every point moves to y = 10, ordered by x.
  Fill({{4, 3}, {1, -2}, {2.5, 12}});
  Plot_Dimension_Chain_Line(list, nullptr, 0, 10, 0, kH, 0, 0);
  auto pairs = Pairs();
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_LINE(pairs[0], 1, 10, 2.5, 10);
  EXPECT_LINE(pairs[1], 2.5, 10, 4, 10);
  EXPECT_EQ(PtrArr_Count(list), 0);

  // A line of 45 degrees through the origin: the perpendicular feet.
  Reopen();
  Fill({{2, 0}, {0, 4}});
  Plot_Dimension_Chain_Line(list, nullptr, 0, 0, kPi / 4, kH, 0, 0);
  pairs = Pairs();
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_LINE(pairs[0], 1, 1, 2, 2);

  // A vertical line: the projected points share their x and go by y.
  Reopen();
  Fill({{3, 5}, {-1, 1}, {0, 3}});
  Plot_Dimension_Chain_Line(list, nullptr, 2, 0, kPi / 2, kH, 0, 0);
  pairs = Pairs();
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_LINE(pairs[0], 2, 1, 2, 3);
  EXPECT_LINE(pairs[1], 2, 3, 2, 5);
}

TEST(PointList, ComparatorsAndAppend) {
  Plot_Point a{1, 5}, b{2, 3};
  EXPECT_EQ(Compare_Point_X_Ascending(&a, &b), -1);
  EXPECT_EQ(Compare_Point_X_Descending(&a, &b), 1);
  EXPECT_EQ(Compare_Point_Y_Ascending(&a, &b), 1);
  EXPECT_EQ(Compare_Point_Y_Descending(&a, &b), -1);
  EXPECT_EQ(Compare_Point_X_Ascending(&a, &a), 0);
  EXPECT_EQ(Point_List_Append(nullptr, 0, 0), 0);
}

// Section model of the design section: outlines, bar points, laws and
// shares of the standard shapes, and the cases it refuses.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "rc_fixture.hpp"
#include "rcdesign/section_model_build.hpp"

namespace {

using rc_test::Code;

struct Pt {
  double y, z;
};

std::vector<Pt> Outline_Of(const Section_Model* m) {
  std::vector<Pt> out;
  const Section_Group* g = Get_Section_Group(m, 0);
  for (int i = 0; g && i < Count_Area_Edges(g); ++i) {
    const Section_Edge* e = Get_Area_Edge(g, i);
    out.push_back({e->anf->y, e->anf->z});
  }
  return out;
}

std::vector<Pt> Points_Of(const Section_Group* g) {
  std::vector<Pt> out;
  for (int i = 0; i < Count_Group_Points(g); ++i) {
    const Group_Item* p = Get_Group_Point(g, i);
    out.push_back({p->node->y, p->node->z});
    EXPECT_DOUBLE_EQ(p->value, 0.0001);
  }
  return out;
}

void Expect_Points(const std::vector<Pt>& got, const std::vector<Pt>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].y, want[i].y, 1e-12) << i;
    EXPECT_NEAR(got[i].z, want[i].z, 1e-12) << i;
  }
}

class SectionModelBuild : public rc_test::Record_Fixture {
 protected:
  void SetUp() override {
    Record_Fixture::SetUp();
    Materials(Code::En1992_1_1);
    rec.materials.rebar[0].fyd = 435.0;
    rec.materials.rebar[1].fyd = 300.0;  // tells the two steel laws apart
    rec.materials.concrete[0].fcd = 17.0;
  }
  void TearDown() override {
    if (model) Free_Section_Model(model);
    Record_Fixture::TearDown();
  }
  Section_Model* Build(double top = 0, double bottom = 0, double side = 0, int32_t flags = 0) {
    if (model) Free_Section_Model(model);
    count = -1;
    model = Build_Section_Model(&rec, &rec.materials, 0, top, bottom, side, 0, &count, flags);
    return model;
  }
  Section_Model* model = nullptr;
  int32_t count = -1;
};

TEST_F(SectionModelBuild, RectangleWithAndWithoutReductions) {
  Rectangle(30, 50, 4, 5);
  rec.side_axis_distance = 5;
  ASSERT_NE(Build(), nullptr);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(Count_Section_Groups(model), 3);
  Expect_Points(Outline_Of(model), {{0.15, 0.25}, {-0.15, 0.25}, {-0.15, -0.25}, {0.15, -0.25}});
  const Section_Group* lower = Get_Section_Group(model, 1);
  const Section_Group* upper = Get_Section_Group(model, 2);
  Expect_Points(Points_Of(lower), {{0.10, 0.20}});
  Expect_Points(Points_Of(upper), {{-0.10, -0.21}});
  // Each bar group has the steel law of its own entry (fyd in kN/m²).
  EXPECT_DOUBLE_EQ(lower->law->betaZ, 435000.0);
  EXPECT_DOUBLE_EQ(upper->law->betaZ, 300000.0);
  EXPECT_DOUBLE_EQ(Get_Section_Group(model, 0)->law->betaD, 17000.0);
  EXPECT_DOUBLE_EQ(Point_Group_Shares[0], 1.0);
  EXPECT_DOUBLE_EQ(Point_Group_Shares[1], 1.0);

  ASSERT_NE(Build(2, 0, 1.5), nullptr);
  Expect_Points(Outline_Of(model),
                {{0.135, 0.25}, {-0.135, 0.25}, {-0.135, -0.23}, {0.135, -0.23}});
  Expect_Points(Points_Of(Get_Section_Group(model, 1)), {{0.10, 0.20}, {-0.10, 0.20}});
  Expect_Points(Points_Of(Get_Section_Group(model, 2)), {{0.10, -0.21}, {-0.10, -0.21}});

  // a section to be designed has both corner bars also with a side
  // reduction alone, or none
  for (double side : {0.0, 3.5}) {
    ASSERT_NE(Build(0, 0, side, kModelBarsAtBothCorners), nullptr);
    Expect_Points(Points_Of(Get_Section_Group(model, 1)), {{0.10, 0.20}, {-0.10, 0.20}});
    Expect_Points(Points_Of(Get_Section_Group(model, 2)), {{0.10, -0.21}, {-0.10, -0.21}});
  }
}

TEST_F(SectionModelBuild, TwoPartAndThreePartOutlines) {
  rec.height = 60;
  rec.top_thickness = 15;
  rec.upper_axis_distance = 4;
  rec.lower_axis_distance = 6;
  rec.side_axis_distance = 5;
  rec.design_type = 1;
  rec.web_width = 30;
  rec.top_width = 100;  // flange wider than the web
  ASSERT_NE(Build(1, 2, 3), nullptr);
  Expect_Points(Outline_Of(model), {{0.5, 0.01}, {0.5, 0.12}, {0.12, 0.12}, {0.12, 0.58},
                                    {-0.12, 0.58}, {-0.12, 0.12}, {-0.5, 0.12}, {-0.5, 0.01}});
  Expect_Points(Points_Of(Get_Section_Group(model, 1)), {{0.10, 0.54}, {-0.10, 0.54}});

  rec.top_width = 20;  // top part narrower than the web: bars at its half width
  ASSERT_NE(Build(1, 2, 3), nullptr);
  Expect_Points(Outline_Of(model), {{0.07, 0.01}, {0.07, 0.18}, {0.15, 0.18}, {0.15, 0.58},
                                    {-0.15, 0.58}, {-0.15, 0.18}, {-0.07, 0.18}, {-0.07, 0.01}});
  Expect_Points(Points_Of(Get_Section_Group(model, 2)), {{0.05, 0.04}, {-0.05, 0.04}});

  rec.design_type = 2;
  rec.top_width = 80;
  rec.bottom_thickness = 10;
  rec.bottom_width = 50;
  ASSERT_NE(Build(), nullptr);
  const std::vector<Pt> outline = Outline_Of(model);
  Expect_Points(outline, {{0.4, 0}, {0.4, 0.15}, {0.15, 0.15}, {0.15, 0.5}, {0.25, 0.5},
                          {0.25, 0.6}, {-0.25, 0.6}, {-0.25, 0.5}, {-0.15, 0.5}, {-0.15, 0.15},
                          {-0.4, 0.15}, {-0.4, 0}});
  for (std::size_t i = 0; i < 6; ++i) {  // mirror image about the z axis
    EXPECT_DOUBLE_EQ(outline[i].y, -outline[11 - i].y);
    EXPECT_DOUBLE_EQ(outline[i].z, outline[11 - i].z);
  }
  Expect_Points(Points_Of(Get_Section_Group(model, 1)), {{0.10, 0.54}});
}

TEST_F(SectionModelBuild, CircleAndRing) {
  rec.design_type = 3;
  rec.height = 25;  // outer radius
  rec.top_thickness = 0;
  rec.lower_axis_distance = 5;
  rec.upper_axis_distance = 4;
  ASSERT_NE(Build(0, 2, 0), nullptr);
  EXPECT_EQ(count, 32);
  ASSERT_EQ(Count_Section_Groups(model), 33);
  const Section_Group* circle = Get_Section_Group(model, 0);
  EXPECT_EQ(circle->kind, GROUP_CIRCLE);
  EXPECT_DOUBLE_EQ(circle->radius, 0.23);
  // Bar 8 lies a quarter turn on, at the radius R - c_bot.
  const Group_Item* p8 = Get_Group_Point(Get_Section_Group(model, 9), 0);
  EXPECT_NEAR(p8->node->y, 0.0, 1e-12);
  EXPECT_NEAR(p8->node->z, 0.20, 1e-12);
  EXPECT_DOUBLE_EQ(Point_Group_Shares[31], 1.0 / 32.0);
  // Two reinforcement entries: every outer bar takes the first.
  EXPECT_DOUBLE_EQ(Get_Section_Group(model, 32)->law->betaZ, 435000.0);

  rec.top_thickness = 0.05;  // a hole, too small for inner bars
  ASSERT_NE(Build(), nullptr);
  EXPECT_EQ(count, 32);
  EXPECT_DOUBLE_EQ(Get_Section_Group(model, 1)->radius, -0.0005);

  rec.top_thickness = 20;
  ASSERT_NE(Build(), nullptr);
  EXPECT_EQ(count, 64);
  ASSERT_EQ(Count_Section_Groups(model), 66);
  const Section_Group* inner = Get_Section_Group(model, 2 + 32);
  EXPECT_NEAR(Get_Group_Point(inner, 0)->node->y, 0.24, 1e-12);
  EXPECT_DOUBLE_EQ(inner->law->betaZ, 300000.0);
}

TEST_F(SectionModelBuild, RefusedShapesAndMaterials) {
  Rectangle(30, 50, 4, 5);
  rec.design_type = 4;
  EXPECT_EQ(Build(), nullptr);
  rec.design_type = 0;
  Material_Set two{};
  Material_Set_Reset(&two);
  ASSERT_EQ(Material_Set_Alloc(&two, 2, 2), 0);
  EXPECT_EQ(Build_Section_Model(&rec, &two, 0, 0, 0, 0, 0, &count, 0), nullptr);
  Material_Set_Free(&two);
}

}  // namespace

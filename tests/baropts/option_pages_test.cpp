// The page frame of the bar options: layout setters, the general page of the
// staircase in a headless sheet, and the creep and shrinkage rows.
#include "baropts/option_pages.hpp"

#include <gtest/gtest.h>

#include <string>

#include "baropts/bar_options.hpp"
#include "baropts/creep_rows.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/dialog_fixture.hpp"
#include "material/creep_shrinkage.hpp"
#include "support/module_state.hpp"
#include "support/state/baropts.hpp"

namespace {

struct Item_Count {
  int texts = 0, fields = 0, checks = 0, choices = 0, bitmaps = 0, total = 0;
  const Scrollable_View_Item* bitmap = nullptr;
};
Item_Count Count_Items(int area) {
  Item_Count c;
  for (const Scrollable_View_Item* i = SV_Area(area)->first; i; i = i->next) {
    ++c.total;
    switch (i->kind) {
      case SV_TEXT: ++c.texts; break;
      case SV_EDIT_DOUBLE: ++c.fields; break;
      case SV_CHECK_BOX: ++c.checks; break;
      case SV_CHOICE_LIST:
      case SV_BITMAP_CHOICE: ++c.choices; break;
      case SV_BITMAP: ++c.bitmaps; c.bitmap = i; break;
      default: break;
    }
  }
  return c;
}

TEST(OptionPageLayout, WidthGrowsThePageButSetsTheColumnsAlways) {
  const Bar_Options_Page_Layout_State saved = Bar_Options_Page_Layout;
  Set_Bar_Options_Page_Width(400);
  EXPECT_EQ(Bar_Options_Page_Layout.page_width, 450);
  EXPECT_EQ(Bar_Options_Page_Layout.half_width, 200);
  EXPECT_EQ(Bar_Options_Page_Layout.column_x, 195);
  Set_Bar_Options_Page_Width(600);
  Set_Bar_Options_Page_Width(300);
  EXPECT_EQ(Bar_Options_Page_Layout.page_width, 600);
  EXPECT_EQ(Bar_Options_Page_Layout.half_width, 150);
  Bar_Options_Page_Layout = saved;
}

TEST(OptionPageClamps, ClampInPlace) {
  const struct {
    double* (*clamp)(double*);
    double in, out;
  } cases[] = {{Clamp_Non_Negative, -1, 0},  {Clamp_Non_Negative, 2, 2},
               {Clamp_Unit_Interval, 1.5, 1}, {Clamp_Unit_Interval, -0.5, 0},
               {Clamp_Tenth_To_One, 0.05, 0.1}, {Clamp_Tenth_To_One, 3, 1},
               {Clamp_Non_Positive, 4, 0},  {Clamp_Non_Positive, -4, -4}};
  for (const auto& c : cases) {
    double v = c.in;
    EXPECT_EQ(c.clamp(&v), &v);
    EXPECT_EQ(v, c.out) << c.in;
  }
}

struct OptionPages : test_support::With_Module_State<DialogTest, test_support::Bar_Options_Switches,
                                                     test_support::Bar_Options_Layout> {
  Bar_Options_Record* r = nullptr;
  const Creep_Shrink_Inputs_State inputs = Creep_Shrink_Inputs;
  const int creep_code = Get_Creep_Code();
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_EQ(CurOb_Application_Number(), 58);
    Set_Bar_Options_Mode(2);
    Set_Bar_Options_Page_Mask(20);
    r = Bar_Options_New();
    ASSERT_NE(r, nullptr);
  }
  void TearDown() override {
    Bar_Options_Free(r);
    Creep_Shrink_Inputs = inputs;
    Set_Creep_Code(creep_code);
    With_Module_State::TearDown();
  }
};

// The area lies at (10, 40)-(600, 460) of the sheet: content (x, y) is
// sheet (x + 10, y + 40).
constexpr int kOkId = 9;

void Build_General(int area) {
  SV_Clear_Items(area);  // the staircase's page leaves clearing to its caller
  Bar_Options_Page_General(area, 3);
}

TEST_F(OptionPages, StaircaseGeneralPageEditsTheCopy) {
  r->Axis_Dist_Top = 3.0;
  Bar_Options_To_Sheet(r, 3);
  Set_Bar_Options_Page_Origin(12, 20);

  // "oben" ro field at content (82, 60): click into it, type, confirm.
  UseScript(
      "click 102 96\n"
      "wait 10\n"
      "type \"4,5\"\n"
      "key ENTER\n"
      "button 9\n");
  Add_Single_Button_to_PS(560, 420, 1, kOkId, nullptr, &PS_OK_RASTER, 0);
  Add_Escape_Area_to_PS(10, 40, 600, 460, 1, 20);
  const int area = Create_Scrollable_View(10, 40, 600, 460, 0, 1);
  ASSERT_GE(area, 0);
  Bar_Options_Sheet_Copy.Design_Member = 0;  // the staircase is always designed
  Build_General(area);
  EXPECT_EQ(Bar_Options_Sheet_Copy.Design_Member, 1);

  // Axis distances and base reinforcement, top and bottom; no design switch,
  // no ratio, no arrangement; the staircase picture in the right column.
  const Item_Count c = Count_Items(area);
  EXPECT_EQ(c.fields, 4);
  EXPECT_EQ(c.checks, 0);
  EXPECT_EQ(c.choices, 0);
  ASSERT_EQ(c.bitmaps, 1);
  EXPECT_STREQ(c.bitmap->text, "tools\\stbemop_Treppe.bmp");
  EXPECT_EQ(c.bitmap->y1, 2);
  EXPECT_EQ(c.bitmap->y2, 182);
  bool cm2_per_m = false;
  for (const Scrollable_View_Item* i = SV_Area(area)->first; i; i = i->next)
    if (i->kind == SV_TEXT && std::string(i->text) == "Grundbewehrung in cm²/m"_cpv)
      cm2_per_m = true;
  EXPECT_TRUE(cm2_per_m);

  int code = 0, rebuilds = 0;
  while ((code = Edit_Prop_Sheet()) != kOkId) {
    ASSERT_EQ(code, 20);
    if (SV_Handle_Event(area)) {
      Build_General(area);
      ++rebuilds;
    }
  }
  SV_Release(area);
  EXPECT_GE(rebuilds, 1);
  EXPECT_DOUBLE_EQ(Bar_Options_Sheet_Copy.Axis_Dist_Top, 4.5);

  Sheet_To_Bar_Options(r, 3);
  EXPECT_DOUBLE_EQ(r->Axis_Dist_Top, 4.5);
}

TEST_F(OptionPages, CreepRowComputesTheWorkedCase) {
  const int area = Create_Scrollable_View(10, 40, 600, 460, 0, 1);
  Set_Bar_Options_Page_Width(450);
  Creep_Shrink_Inputs = {2, 50, 20, 28};  // 42.5 N, RH 50 %, h0 = 20 cm, t0 = 28 d
  int y = 100;
  const double phi = Creep_Input_Rows(area, 430, 32, &y, 38, BAR_SWITCH_EN_1992_1_1);
  EXPECT_NEAR(phi, 2.345997175134, 1e-9);
  EXPECT_EQ(y, 192);
  EXPECT_EQ(Get_Creep_Code(), BAR_SWITCH_EN_1992_1_1);

  // The shrinkage rows below the creep rows add nothing but use the same inputs.
  const int before = Count_Items(area).total;
  const double eps =
      Shrinkage_Input_Rows(area, 430, 32, &y, 38, 30, BAR_SWITCH_EN_1992_1_1, 1);
  EXPECT_NEAR(eps, -0.458097951755, 1e-9);
  EXPECT_EQ(y, 192);
  EXPECT_EQ(Count_Items(area).total, before);
  // On their own they add their rows.
  Shrinkage_Input_Rows(area, 430, 32, &y, 38, 30, BAR_SWITCH_EN_1992_1_1, 0);
  EXPECT_EQ(y, 263);
  EXPECT_GT(Count_Items(area).total, before);

  // A humidity out of range is corrected at the next build and never
  // reaches the computation.
  const struct {
    double typed, used;
  } cases[] = {{30, 40}, {120, 100}};
  for (const auto& c : cases) {
    SV_Clear_Items(area);
    Creep_Shrink_Inputs.humidity = c.typed;
    y = 100;
    const double v = Creep_Input_Rows(area, 430, 32, &y, 38, BAR_SWITCH_EN_1992_1_1);
    EXPECT_EQ(Creep_Shrink_Inputs.humidity, c.used);
    EXPECT_DOUBLE_EQ(v, Creep_Coefficient_EC2(c.used, 2, 200, 28, 25550, 38, nullptr));
  }
  SV_Release(area);
}

}  // namespace

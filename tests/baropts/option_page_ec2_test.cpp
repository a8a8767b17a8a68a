// The Eurocode 2 page of the bar design options: the staircase's page with
// its defaults, sections that open their rows, the stress limits, and a
// scripted edit that reaches the record.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "baropts/bar_options.hpp"
#include "baropts/option_pages.hpp"
#include "baropts/option_pages_code.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/text/cp850.hpp"
#include "config.hpp"
#include "dialogs/dialog_fixture.hpp"
#include "material/grade_lists.hpp"
#include "support/module_state.hpp"
#include "support/state/baropts.hpp"

namespace {

Bar_Options_Sheet_Values& W() { return Bar_Options_Sheet_Copy; }

// The item bound to a working-copy field (int or double), else null.
const Scrollable_View_Item* Bound(int area, const void* field) {
  for (const Scrollable_View_Item* i = SV_Area(area)->first; i; i = i->next)
    if (i->bound == field || i->number == field) return i;
  return nullptr;
}
int Count_Bound(int area, const void* field) {
  int n = 0;
  for (const Scrollable_View_Item* i = SV_Area(area)->first; i; i = i->next)
    if (i->bound == field || i->number == field) ++n;
  return n;
}
// The item whose text starts with the code page 850 text, else null.
const Scrollable_View_Item* Labelled(int area, std::string_view text) {
  for (const Scrollable_View_Item* i = SV_Area(area)->first; i; i = i->next)
    if (i->text && std::string_view(i->text).substr(0, text.size()) == text) return i;
  return nullptr;
}
bool Active(const Scrollable_View_Item* i) { return i && i->active && *i->active != 0; }

int Concrete_Position(std::string_view name) {
  for (int p = 0; p < kConcrete_List_Capacity; ++p)
    if (std::string_view(Concrete_List_Text(p, 1)).find(name) != std::string_view::npos) return p;
  return -1;
}

struct EC2Page : test_support::With_Module_State<DialogTest, test_support::Bar_Options_Switches,
                                                 test_support::Bar_Options_Layout> {
  Bar_Options_Record* r = nullptr;
  int area = -1;

  void SetUp() override {
    DialogTest::SetUp();
    // The staircase session's switches.
    Set_Bar_Options_Mode(2);
    Set_Bar_Options_Creep_Group(0);
    Set_Bar_Options_Exposure_Group(0);
    Set_Bar_Options_Page_Mask(20);
    Set_Bar_Options_Page_Origin(12, 20);
    Set_Bar_Options_Page_Width(450);
    r = Bar_Options_New();
    ASSERT_NE(r, nullptr);
  }
  void TearDown() override {
    Bar_Options_Free(r);
    Set_Application(58);
    With_Module_State::TearDown();
  }
  static void Set_Application(int number) {
    host::Config c = host::GetConfig();
    c.application_number = number;
    host::SetConfig(c);
  }
  // Loads the record for the running application and opens an area.
  void Load(int kind) {
    Bar_Options_To_Sheet(r, kind);
    area = Create_Scrollable_View(10, 10, 600, 470, 0, 1);
    ASSERT_GE(area, 0);
  }
  void Build(int kind) {
    SV_Clear_Items(area);
    Bar_Options_Page_EC2(area, kind);
  }
};

TEST_F(EC2Page, StaircasePageWithItsDefaults) {
  Load(3);
  W().Ec2_Density = 2400.0;
  W().Ec2_Fatigue_Check = 1;
  W().Ec2_Shear_Design = 1;
  W().Ec2_Crack_Check = 1;
  W().Material_Concrete_Known = 0;

  // The caller's own rows stay above the page.
  SV_Clear_Items(area);
  SV_Add_Text(area, 12, 5, "caller", 4096, BLACK_CI, 0);
  Bar_Options_Page_EC2(area, 3);
  ASSERT_NE(SV_Area(area)->first, nullptr);
  EXPECT_STREQ(SV_Area(area)->first->text, "caller");

  EXPECT_NE(Labelled(area, "Nachweise nach "), nullptr);
  // Bending: the check box of slabs; shear: stirrups, lever arm of form 1 with
  // the cover (greyed while z comes from the bending design), "OHNE min V".
  const Scrollable_View_Item* slabs = Bound(area, &W().Ec2_Min_Reinf);
  ASSERT_NE(slabs, nullptr);
  EXPECT_EQ(slabs->kind, SV_CHECK_BOX);
  EXPECT_EQ(std::string_view(slabs->text), "für Platten"_cpv);
  ASSERT_NE(Bound(area, &W().Ec2_Stirrup_Pos), nullptr);
  EXPECT_EQ(Bound(area, &W().Ec2_Stirrup_Pos)->kind, SV_CHOICE_LIST);
  EXPECT_EQ(Count_Bound(area, &W().Ec2_Lever_Arm_Mode), 3);
  W().Ec2_Lever_Arm_Mode = 0;
  Build(3);
  EXPECT_FALSE(Active(Bound(area, &W().Ec2_Cover_Compression)));
  W().Ec2_Lever_Arm_Mode = 1;
  Build(3);
  EXPECT_TRUE(Active(Bound(area, &W().Ec2_Cover_Compression)));
  EXPECT_NE(Bound(area, &W().Ec2_Without_Min_VRdct), nullptr);
  EXPECT_NE(Bound(area, &W().Ec2_Strut_Angle_Minimised), nullptr);
  // Crack check: methods, both diameters editable, width with its clamp,
  // short-term loading, bond, the limitation group.
  EXPECT_EQ(Count_Bound(area, &W().Ec2_Crack_Method), 4);
  EXPECT_NE(Labelled(area, "P. Noakowski"), nullptr);
  EXPECT_TRUE(Active(Bound(area, &W().Ec2_Bar_Dia_Top)));
  EXPECT_TRUE(Active(Bound(area, &W().Ec2_Bar_Dia_Bottom)));
  EXPECT_EQ(Bound(area, &W().Ec2_Bar_Dia_Top_2), nullptr);
  ASSERT_NE(Bound(area, &W().Ec2_Crack_Width), nullptr);
  EXPECT_EQ(Bound(area, &W().Ec2_Crack_Width)->change, &Clamp_Tenth_To_One_Callback);
  EXPECT_NE(Bound(area, &W().Ec2_Short_Term_Load), nullptr);
  EXPECT_NE(Bound(area, &W().Ec2_Bond), nullptr);
  EXPECT_NE(Bound(area, &W().Ec2_Crack_Load_Limit), nullptr);
  EXPECT_NE(Bound(area, &W().Ec2_Crack_Min_Reinf_Check), nullptr);
  EXPECT_NE(Bound(area, &W().Ec2_Stress_Check), nullptr);
  EXPECT_NE(Bound(area, &W().Ec2_Deflection_Check), nullptr);

  // Nothing the staircase does not offer.
  for (std::string_view absent :
       {"Betongüte"_cpv, "Längs-"_cpv, "Kriechen und Schwinden"_cpv, "Expositionsklasse"_cpv,
        "OHNE Mindestbewehrung"_cpv, "Schubbewehrung vermeiden"_cpv, "Verbundfuge"_cpv,
        "Brandbemessung"_cpv, "Ermüdungsnachweis"_cpv})
    EXPECT_EQ(Labelled(area, absent), nullptr) << std::string(absent);
  // Every build fixes the density and switches fatigue off.
  EXPECT_DOUBLE_EQ(W().Ec2_Density, 2200.0);
  EXPECT_EQ(W().Ec2_Fatigue_Check, 0);

  // The material data name a concrete class: its check box is offered.
  EXPECT_EQ(Bound(area, &W().Ec2_Concrete_From_Material), nullptr);
  W().Material_Concrete_Known = 1;
  Build(3);
  EXPECT_NE(Bound(area, &W().Ec2_Concrete_From_Material), nullptr);

  // Not designed: the caller's rows stay and nothing is appended.
  W().Design_Member = 0;
  SV_Clear_Items(area);
  SV_Add_Text(area, 12, 5, "caller", 4096, BLACK_CI, 0);
  Bar_Options_Page_EC2(area, 3);
  EXPECT_EQ(SV_Area(area)->first, SV_Area(area)->last);
}

TEST_F(EC2Page, SwitchedOnSectionsShowTheirRows) {
  Load(3);
  // Crack check off: only its heading.
  W().Ec2_Crack_Check = 0;
  Build(3);
  EXPECT_NE(Bound(area, &W().Ec2_Crack_Check), nullptr);
  EXPECT_EQ(Bound(area, &W().Ec2_Crack_Width), nullptr);
  EXPECT_EQ(Bound(area, &W().Ec2_Crack_Min_Reinf_Check), nullptr);

  // On, with the minimum reinforcement for restraint: kzt, the restraint
  // radios, and kzt0 raised to kzt.
  W().Ec2_Crack_Check = 1;
  W().Ec2_Crack_Load_Limit = 1;
  W().Ec2_Crack_Min_Reinf_Check = 1;
  W().Ec2_Kzt = 0.65;
  W().Ec2_Kzt0 = 0.5;
  Build(3);
  EXPECT_NE(Bound(area, &W().Ec2_Crack_Width), nullptr);
  EXPECT_NE(Bound(area, &W().Ec2_Kzt), nullptr);
  EXPECT_EQ(Bound(area, &W().Ec2_Kzt0)->change, &Clamp_Non_Negative_Callback);
  EXPECT_EQ(Count_Bound(area, &W().Ec2_Restraint_Kind), 2);
  EXPECT_EQ(Count_Bound(area, &W().Ec2_Restraint_Inside), 2);
  EXPECT_NE(Bound(area, &W().Ec2_Slow_Hardening), nullptr);
  EXPECT_EQ(Bound(area, &W().Ec2_Min_Tensile), nullptr);  // applications 32 and 33 only
  EXPECT_DOUBLE_EQ(W().Ec2_Kzt0, 0.65);

  // Fire design of application 32: off shows no rows; on, the side faces
  // follow the member kind.
  SV_Release(area);
  Set_Application(32);
  Load(1);
  W().Ec2_Fire_Design = 0;
  Build(1);
  EXPECT_NE(Bound(area, &W().Ec2_Fire_Design), nullptr);
  EXPECT_EQ(Bound(area, &W().Ec2_Fire_Aggregate), nullptr);

  const struct {
    int kind, top, bottom, left_in;
    bool sides_offered;
    int left_out;
  } cases[] = {
      {1, 0, 1, 0, false, 1},  // flanged below: the sides follow the bottom face
      {1, 1, 0, 1, false, 0},
      {2, 1, 0, 0, false, 1},  // flanged above: they follow the top face
      {3, 0, 0, 1, false, 0},  // rectangle: offered only with top or bottom exposed
      {3, 0, 1, 1, true, 1},
      {6, 1, 1, 1, false, 0},
  };
  for (const auto& c : cases) {
    W().Ec2_Fire_Design = 1;
    W().Ec2_Fire_Profile = 1;
    W().Ec2_Fire_Side_Top = c.top;
    W().Ec2_Fire_Side_Bottom = c.bottom;
    W().Ec2_Fire_Side_Left = c.left_in;
    W().Ec2_Fire_Side_Right = 1 - c.left_in;
    Build(c.kind);
    SCOPED_TRACE(c.kind * 100 + c.top * 10 + c.bottom);
    EXPECT_EQ(Bound(area, &W().Ec2_Fire_Side_Left) != nullptr, c.sides_offered);
    EXPECT_EQ(W().Ec2_Fire_Side_Left, c.left_out);
    EXPECT_EQ(W().Ec2_Fire_Side_Right, c.left_out);
    EXPECT_NE(Bound(area, &W().Ec2_Fire_Duration), nullptr);
    EXPECT_NE(Bound(area, &W().Ec2_Fire_Aggregate), nullptr);
    EXPECT_NE(Bound(area, &W().Ec2_Fire_Strength_Reduction), nullptr);
  }
}

TEST_F(EC2Page, StressLimitsFollowTheWayTheyAreGiven) {
  Load(3);
  const int c30 = Concrete_Position("C30/37");
  const int free = Concrete_List_Free_Index(1);
  ASSERT_GE(c30, 0);
  ASSERT_GE(free, 0);
  W().Ec2_Stress_Check = 1;
  const struct {
    int position;
    double fck;
    int mode;
    double factor, limit;
    double factor_out, limit_out;
  } cases[] = {
      {c30, 0.0, 1, 0.6, 0.0, 0.6, -18.0},     // by factor
      {c30, 0.0, 2, 0.6, -15.0, 0.5, -15.0},   // by value
      {free, 30.0, 2, 0.6, -15.0, 0.5, -15.0}, // free class with its fck
      {free, 0.0, 2, 0.6, -15.0, 0.6, -15.0},  // free class without strength: factor kept
  };
  for (const auto& c : cases) {
    W().Ec2_Concrete_Pos = c.position;
    W().Ec2_Fck = c.fck;
    W().Ec2_Stress_Limit_Mode = c.mode;
    W().Ec2_Stress_Factor_Concrete = c.factor;
    W().Ec2_Stress_Limit_Concrete = c.limit;
    Build(3);
    SCOPED_TRACE(c.position * 1000 + c.fck * 10 + c.mode);
    EXPECT_NEAR(W().Ec2_Stress_Factor_Concrete, c.factor_out, 1e-12);
    EXPECT_NEAR(W().Ec2_Stress_Limit_Concrete, c.limit_out, 1e-12);
    // The field of the way not chosen is greyed.
    EXPECT_EQ(Active(Bound(area, &W().Ec2_Stress_Factor_Concrete)), c.mode == 1);
    EXPECT_EQ(Active(Bound(area, &W().Ec2_Stress_Limit_Concrete)), c.mode != 1);
  }
}

TEST_F(EC2Page, Application94CarriesItsMaterialsToTheDinPart) {
  Set_Application(94);
  Load(3);
  W().Ec2_Stress_Check = 1;
  W().Ec2_Fatigue_Check = 1;
  W().Ec2_Fck = 37.0;
  W().Din_Fck = 12.0;
  W().Ec2_Rebar_Fyk = 550.0;
  W().Din_Rebar_Fyk = 420.0;
  W().Din_Rebar_Pos = W().Ec2_Rebar_Pos + 1;
  Build(3);
  EXPECT_EQ(Labelled(area, "Nachweise nach "), nullptr);
  EXPECT_EQ(Bound(area, &W().Ec2_Stress_Check), nullptr);
  EXPECT_EQ(Bound(area, &W().Ec2_Fatigue_Check), nullptr);
  EXPECT_NE(Bound(area, &W().Ec2_Buckling_Check), nullptr);
  EXPECT_EQ(W().Ec2_Stress_Check, 0);
  EXPECT_EQ(W().Ec2_Fatigue_Check, 0);
  EXPECT_DOUBLE_EQ(W().Din_Fck, 37.0);
  EXPECT_DOUBLE_EQ(W().Din_Rebar_Fyk, 550.0);
  EXPECT_EQ(W().Din_Rebar_Pos, W().Ec2_Rebar_Pos);
  EXPECT_EQ(W().Din_Concrete_Pos, W().Ec2_Concrete_Pos);
}

constexpr int kOkId = 9;

TEST_F(EC2Page, ScriptedEditReachesTheRecord) {
  // Shear design off keeps the crack rows inside the visible part of the area.
  r->Ec2_Shear_Design = 0;
  r->Ec2_Crack_Check = 1;
  r->Ec2_Short_Term_Load = 0;
  r->Ec2_Crack_Width = 0.3;

  // Where the crack width field and the short-term box lie (sheet coordinates).
  Load(3);
  Build(3);
  const Scrollable_View_Item* width = Bound(area, &W().Ec2_Crack_Width);
  const Scrollable_View_Item* box = Bound(area, &W().Ec2_Short_Term_Load);
  ASSERT_NE(width, nullptr);
  ASSERT_NE(box, nullptr);
  const int wx = width->x1 + 10 + 10, wy = width->y1 + 10 - 4;
  const int bx = box->x1 + 10 - 10, by = box->y1 + 10 - 4;
  ASSERT_LT(wy, 470);
  ASSERT_LT(by, 470);

  char script[256];
  std::snprintf(script, sizeof script,
                "click %d %d\nwait 10\ntype \"1,5\"\nkey ENTER\nclick %d %d\nwait 10\nbutton %d\n",
                wx, wy, bx, by, kOkId);
  UseScript(script);
  Add_Single_Button_to_PS(560, 420, 1, kOkId, nullptr, &PS_OK_RASTER, 0);
  Add_Escape_Area_to_PS(10, 10, 600, 470, 1, 20);
  Load(3);
  Build(3);
  int code = 0, rebuilds = 0;
  while ((code = Edit_Prop_Sheet()) != kOkId) {
    ASSERT_EQ(code, 20);
    if (SV_Handle_Event(area)) {
      Build(3);
      ++rebuilds;
    }
  }
  EXPECT_GE(rebuilds, 2);
  EXPECT_DOUBLE_EQ(W().Ec2_Crack_Width, 1.0);  // clamped into 0.1 … 1.0
  EXPECT_EQ(W().Ec2_Short_Term_Load, 1);

  EXPECT_EQ(Sheet_To_Bar_Options(r, 3), 0);
  EXPECT_DOUBLE_EQ(r->Ec2_Crack_Width, 1.0);
  EXPECT_EQ(r->Ec2_Short_Term_Load, 1);
  EXPECT_EQ(r->Ec2_Fatigue_Check, 0);
}

}  // namespace

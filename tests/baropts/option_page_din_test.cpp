// The DIN 1045-1 option page: the staircase's page with its defaults, an edit
// reaching the record, sections switched on, the stress limits and another
// application's fire section and carry-over.
#include "baropts/option_page_din.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annex/designation.hpp"
#include "baropts/bar_options.hpp"
#include "baropts/option_pages.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/text/cp850.hpp"
#include "config.hpp"
#include "dialogs/dialog_fixture.hpp"
#include "material/grade_lists.hpp"
#include "material/material_values.hpp"
#include "support/module_state.hpp"
#include "support/state/baropts.hpp"
#include "support/state/material.hpp"

namespace {

// The area lies at (10, 40)-(600, 460) of the sheet: content (x, y) is
// sheet (x + 10, y + 40).
constexpr int kOkId = 9;

const Scrollable_View_Item* Find(int area, int kind, std::string_view text) {
  for (const Scrollable_View_Item* i = SV_Area(area)->first; i; i = i->next)
    if (i->kind == kind && i->text && std::string_view(i->text) == text) return i;
  return nullptr;
}
bool Has_Text(int area, std::string_view text) {
  return Find(area, SV_TEXT, text) || Find(area, SV_CHECK_BOX, text) ||
         Find(area, SV_RADIO_BUTTON, text);
}
const Scrollable_View_Item* Field_Of(int area, const double* value) {
  for (const Scrollable_View_Item* i = SV_Area(area)->first; i; i = i->next)
    if (i->kind == SV_EDIT_DOUBLE && i->number == value) return i;
  return nullptr;
}
bool Active(const Scrollable_View_Item* i) { return i && (!i->active || *i->active); }

struct DinPage : test_support::With_Module_State<DialogTest, test_support::Bar_Options_Switches,
                                                 test_support::Bar_Options_Layout,
                                                 test_support::Grade_Lists> {
  Bar_Options_Record* r = nullptr;
  const int edition = Get_DIN_1045_1_Edition();
  int area = -1;

  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_EQ(CurOb_Application_Number(), 58);
    // The staircase's settings of the shared option code.
    Set_Bar_Options_Mode(2);
    Set_Bar_Options_Creep_Group(0);
    Set_Bar_Options_Exposure_Group(0);
    Set_Bar_Options_Page_Mask(20);
    Set_DIN_1045_1_Edition(0);
    Set_Bar_Options_Page_Origin(12, 20);
    Set_Bar_Options_Page_Width(450);
    r = Bar_Options_New();
    ASSERT_NE(r, nullptr);
  }
  void TearDown() override {
    Bar_Options_Free(r);
    Set_DIN_1045_1_Edition(edition);
    With_Module_State::TearDown();
  }
  void Use_Application(int application) {
    host::Config c = host::GetConfig();
    c.application_number = application;
    host::SetConfig(c);
    Reset_Grade_Lists();
  }
  void Open_Area() {
    area = Create_Scrollable_View(10, 40, 600, 460, 0, 1);
    ASSERT_GE(area, 0);
  }
  // The staircase leaves the clearing of the area to its caller.
  void Build() {
    SV_Clear_Items(area);
    Bar_Options_Page_DIN(area, 3);
  }
};

TEST_F(DinPage, StaircasePageWithItsDefaults) {
  Bar_Options_To_Sheet(r, 3);
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  w.Din_Crack_Check = w.Din_Stress_Check = w.Din_Shear_Design = 1;
  w.Din_Crack_Load_Limit = w.Din_Crack_Min_Reinf_Check = 1;
  w.Din_Min_Reinf = 1;
  w.Din_Without_Min_VRdct = 0;
  w.Din_Fatigue_Check = 1;
  w.Din_Density = 1234.0;
  Open_Area();

  // The caller's own items stay above the page.
  SV_Clear_Items(area);
  SV_Add_Text(area, 0, 0, "caller", 4096, BLACK_CI, 0);
  Bar_Options_Page_DIN(area, 3);
  EXPECT_STREQ(SV_Area(area)->first->text, "caller");

  EXPECT_TRUE(Has_Text(area, "Nachweise nach DIN 1045-1"));
  for (const char* text :
       {"für Platten",
        "gemäß DIN 1045-1, 13.1.1",
        "Schubbemessung",
        "z aus Biegebemessung",
        "OHNE min V",
        "gemäß DIN 1045-1, 10.3.3(1)",
        "minimiert",
        "Rissnachweis",
        "DIN, 11.2.2 + 3",
        "DIN, 11.2.2 + 4",
        "P. Schießl",
        "P. Noakowski",
        "î der rissverteilenden Längsbewehrung:",
        "oben",
        "unten",
        "kurzfristige Lasteinwirkung",
        "Verbund",
        "Begrenzung der Rissbreite (aus Lastbeanspruchung)",
        "Mindestbewehrung (Erstrissbildung aus unbeabsichtigtem Zwang) ",
        "unter zentr. Zwang",
        "langsam erhärtender Beton",
        "Spannungsnachweis",
        "Vorgabe:",
        "Nachweis der Biegeschlankheit (Treppenlauf) / charakt. Durchbiegungen (Podestplatte)"})
    EXPECT_TRUE(Has_Text(area, cp850::FromUtf8(text))) << text;
  // No materials, creep, exposure, fire or fatigue section for the staircase.
  for (const char* text :
       {"Betongüte", "Kriechen und Schwinden", "Expositionsklasse", "Brandbemessung",
        "Ermüdungsnachweis", "Betongüte entspr. Materialdaten", "OHNE Mindestbewehrung"})
    EXPECT_FALSE(Has_Text(area, cp850::FromUtf8(text))) << text;
  EXPECT_EQ(w.Din_Fatigue_Check, 0);
  EXPECT_DOUBLE_EQ(w.Din_Density, 2200.0);
  // The cover of the lever arm is editable only with a limited lever arm.
  w.Din_Lever_Arm_Mode = 0;
  Build();
  EXPECT_FALSE(Active(Field_Of(area, &w.Din_Cover_Compression)));
  w.Din_Lever_Arm_Mode = 1;
  Build();
  EXPECT_TRUE(Active(Field_Of(area, &w.Din_Cover_Compression)));

  // The other edition names the other rule; "Der Stab soll bemessen werden"
  // off leaves only the caller's items.
  Set_DIN_1045_1_Edition(1);
  Build();
  EXPECT_TRUE(Has_Text(area, "gemäß DIN-Fb 102, 4.3.2.3 (1)*P"_cpv));
  w.Design_Member = 0;
  SV_Clear_Items(area);
  SV_Add_Text(area, 0, 0, "caller", 4096, BLACK_CI, 0);
  Bar_Options_Page_DIN(area, 3);
  EXPECT_EQ(SV_Area(area)->first, SV_Area(area)->last);
}

TEST_F(DinPage, SectionsShowTheirRowsWhenSwitchedOn) {
  Bar_Options_To_Sheet(r, 3);
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  Open_Area();
  w.Din_Crack_Check = 0;
  Build();
  EXPECT_TRUE(Has_Text(area, "Rissnachweis"));
  EXPECT_FALSE(Has_Text(area, "DIN, 11.2.2 + 3"));
  EXPECT_EQ(Field_Of(area, &w.Din_Crack_Width), nullptr);

  w.Din_Crack_Check = 1;
  w.Din_Crack_Load_Limit = 1;
  w.Din_Crack_Min_Reinf_Check = 1;
  w.Din_Kzt = 0.65;
  w.Din_Kzt0 = 0.5;
  Build();
  EXPECT_TRUE(Has_Text(area, "DIN, 11.2.2 + 3"));
  const Scrollable_View_Item* width = Field_Of(area, &w.Din_Crack_Width);
  ASSERT_NE(width, nullptr);
  EXPECT_NE(width->change, nullptr);  // clamped into 0.1 … 1
  EXPECT_NE(Field_Of(area, &w.Din_Bar_Dia_Top), nullptr);
  EXPECT_NE(Field_Of(area, &w.Din_Bar_Dia_Bottom), nullptr);
  // kzt0 is raised to kzt while the minimum reinforcement is checked.
  EXPECT_DOUBLE_EQ(w.Din_Kzt0, 0.65);
  EXPECT_NE(Field_Of(area, &w.Din_Kzt), nullptr);

  // Old mode: no crack-width limitation box and no short-term loading; the
  // minimum-reinforcement box follows the crack width.
  Set_Bar_Options_Mode(1);
  Build();
  EXPECT_FALSE(Has_Text(area, "Begrenzung der Rissbreite (aus Lastbeanspruchung)"));
  EXPECT_FALSE(Has_Text(area, "kurzfristige Lasteinwirkung"));
  EXPECT_TRUE(Has_Text(area, "Mindestbewehrung (Erstrissbildung aus unbeabsichtigtem Zwang) "));
}

TEST_F(DinPage, StressLimitsFollowTheWayTheyAreGiven) {
  Bar_Options_To_Sheet(r, 3);
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  Open_Area();
  const int free_pos = Concrete_List_Free_Index(1);
  ASSERT_GE(free_pos, 0);
  w.Din_Concrete_Pos = free_pos;
  w.Din_Stress_Check = 1;

  w.Din_Fck = 30.0;
  w.Din_Stress_Limit_Mode = 1;
  w.Din_Stress_Factor_Concrete = 0.6;
  Build();
  EXPECT_NEAR(w.Din_Stress_Limit_Concrete, -18.0, 1e-9);
  EXPECT_TRUE(Active(Field_Of(area, &w.Din_Stress_Factor_Concrete)));
  EXPECT_FALSE(Active(Field_Of(area, &w.Din_Stress_Limit_Concrete)));

  w.Din_Stress_Limit_Mode = 2;
  w.Din_Stress_Limit_Concrete = -15.0;
  Build();
  EXPECT_NEAR(w.Din_Stress_Factor_Concrete, 0.5, 1e-9);
  EXPECT_FALSE(Active(Field_Of(area, &w.Din_Stress_Factor_Concrete)));
  EXPECT_TRUE(Active(Field_Of(area, &w.Din_Stress_Limit_Concrete)));

  // A free concrete still without strength keeps the factor.
  w.Din_Fck = 0.0;
  w.Din_Stress_Limit_Concrete = -12.0;
  Build();
  EXPECT_DOUBLE_EQ(w.Din_Stress_Factor_Concrete, 0.5);
}

TEST_F(DinPage, ScriptedEditReachesTheRecord) {
  r->Din_Crack_Check = 0;
  r->Din_Stress_Check = 0;
  r->Din_Shear_Design = 1;
  Bar_Options_To_Sheet(r, 3);
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  w.Din_Strut_Angle_Minimised = 0;
  Open_Area();
  Build();
  const Scrollable_View_Item* angle = Field_Of(area, &w.Din_Strut_Angle);
  ASSERT_NE(angle, nullptr);
  ASSERT_TRUE(Active(angle));
  ASSERT_LT(angle->y1, 400);

  const std::string script = "click " + std::to_string(angle->x1 + 10 + 20) + " " +
                             std::to_string(angle->y1 + 40 - 4) +
                             "\nwait 10\ntype \"35\"\nkey ENTER\nbutton 9\n";
  UseScript(script);
  Add_Single_Button_to_PS(560, 420, 1, kOkId, nullptr, &PS_OK_RASTER, 0);
  Add_Escape_Area_to_PS(10, 40, 600, 460, 1, 20);
  Open_Area();
  Build();
  int code = 0;
  while ((code = Edit_Prop_Sheet()) != kOkId) {
    ASSERT_EQ(code, 20);
    if (SV_Handle_Event(area)) Build();
  }
  EXPECT_DOUBLE_EQ(w.Din_Strut_Angle, 35.0);
  Sheet_To_Bar_Options(r, 3);
  EXPECT_DOUBLE_EQ(r->Din_Strut_Angle, 35.0);
}

TEST_F(DinPage, ColumnsShowFireDesignAndCarryTheirMaterialsOver) {
  Use_Application(33);
  Bar_Options_Template_For(33, r);
  Bar_Options_To_Sheet(r, 3);
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  w.Design_Member = 1;
  w.Din_Fire_Design = 1;
  w.Din_Fire_Profile = 1;
  w.Din_Fire_Side_Top = 1;
  w.Din_Fire_Side_Bottom = w.Din_Fire_Side_Left = w.Din_Fire_Side_Right = 0;
  w.Din_Crack_Check = 1;
  w.Rebar_Arrangement = 0;
  w.Din_Bar_Dia_Top = 12;
  w.Din_Bar_Dia_Bottom = w.Din_Bar_Dia_Top_2 = w.Din_Bar_Dia_Bottom_2 = 20;
  w.Din_Concrete_Pos = 9;
  w.Din_Rebar_Pos = 1;
  w.Ec2_Concrete_Pos = w.Ec2_Rebar_Pos = 0;
  Open_Area();
  SV_Add_Text(area, 0, 0, "left over", 4096, BLACK_CI, 0);
  Bar_Options_Page_DIN(area, 3);
  EXPECT_FALSE(Has_Text(area, "left over"));  // other applications clear the area

  for (const char* text :
       {"Betongüte", "Brandbemessung", "Tabelle:", "Heißbemessung:", "Profil ermitteln",
        "Rechengenauigkeit", "Brandseiten", "links", "rechts", "Beflammungsdauer",
        "Rohdichte (Stahlbeton)", "Zonenmethode:", "Isothermenmethode:", "links   rechts"})
    EXPECT_TRUE(Has_Text(area, cp850::FromUtf8(text))) << text;
  EXPECT_NE(Find(area, SV_BITMAP, "edt_flammo.bmp"), nullptr);
  EXPECT_EQ(Find(area, SV_BITMAP, "edt_flamme.bmp"), nullptr);
  // No staircase rows and no crack-width method for columns.
  EXPECT_FALSE(Has_Text(area, "DIN, 11.2.2 + 3"));

  // Arrangement 0: one diameter for all four, three of them greyed.
  EXPECT_DOUBLE_EQ(w.Din_Bar_Dia_Bottom, 12);
  EXPECT_DOUBLE_EQ(w.Din_Bar_Dia_Top_2, 12);
  EXPECT_DOUBLE_EQ(w.Din_Bar_Dia_Bottom_2, 12);
  EXPECT_TRUE(Active(Field_Of(area, &w.Din_Bar_Dia_Top)));
  EXPECT_FALSE(Active(Field_Of(area, &w.Din_Bar_Dia_Bottom_2)));
  w.Rebar_Arrangement = 3;
  w.Din_Bar_Dia_Bottom_2 = 25;
  Bar_Options_Page_DIN(area, 3);
  EXPECT_DOUBLE_EQ(w.Din_Bar_Dia_Bottom_2, 25);
  EXPECT_TRUE(Active(Field_Of(area, &w.Din_Bar_Dia_Bottom_2)));

  // The materials went over into the Eurocode 2 part.
  EXPECT_EQ(w.Ec2_Concrete_Pos, w.Din_Concrete_Pos);
  EXPECT_EQ(w.Ec2_Rebar_Pos, w.Din_Rebar_Pos);
  EXPECT_DOUBLE_EQ(w.Ec2_Density, w.Din_Density);

  // Base shear reinforcement from bars: diameter 10 every 15 cm.
  w.Din_Shear_Design = 1;
  w.Din_Base_Reinf_By_Bars = 1;
  w.Din_Base_Stirrup_Dia_Pos = 4;
  w.Din_Base_Stirrup_Spacing = 15;
  Bar_Options_Page_DIN(area, 3);
  EXPECT_NEAR(w.Din_Shear_Base_Reinf, 10.472, 1e-3);
  EXPECT_FALSE(Active(Field_Of(area, &w.Din_Shear_Base_Reinf)));
  w.Din_Base_Stirrup_Spacing = 0;
  Bar_Options_Page_DIN(area, 3);
  EXPECT_DOUBLE_EQ(w.Din_Shear_Base_Reinf, 0.0);

  // A free concrete: a click on the Ecm button replaces Ecm at the next
  // build only.
  w.Din_Concrete_Pos = Concrete_List_Free_Index(1);
  w.Din_Fck = 30.0;
  w.Din_Ecm = 1.0;
  Bar_Options_Page_DIN(area, 3);
  EXPECT_DOUBLE_EQ(w.Din_Ecm, 1.0);
  const Scrollable_View_Item* button = nullptr;
  for (const Scrollable_View_Item* i = SV_Area(area)->first; i; i = i->next)
    if (i->kind == SV_HOT_ZONE && !button) button = i;  // the Ecm button comes first
  ASSERT_NE(button, nullptr);
  *button->target = button->ival17;
  Bar_Options_Page_DIN(area, 3);
  const double computed = Concrete_Ecm(1, 30, 30.0, w.Din_Density, nullptr);
  EXPECT_GT(computed, 1.0);
  EXPECT_DOUBLE_EQ(w.Din_Ecm, computed);
  w.Din_Ecm = 2.0;
  Bar_Options_Page_DIN(area, 3);
  EXPECT_DOUBLE_EQ(w.Din_Ecm, 2.0);
  Use_Application(58);
}

}  // namespace

// The grade lists of the page of a host with materials hold their entries
// (the count of a list is known only once it is built).
TEST_F(DinPage, GradeListsHoldTheirEntries) {
  Use_Application(46);
  Open_Area();
  Bar_Options_To_Sheet(r, 3);
  Build();
  int lists = 0;
  for (const Scrollable_View_Item* i = SV_Area(area)->first; i; i = i->next) {
    if (i->kind != SV_CHOICE_LIST) continue;
    if (i->bound != &Bar_Options_Sheet_Copy.Din_Concrete_Pos &&
        i->bound != &Bar_Options_Sheet_Copy.Din_Rebar_Pos)
      continue;
    ++lists;
    ASSERT_NE(i->entries[*i->bound].text, nullptr);
    EXPECT_NE(std::string(i->entries[*i->bound].text).find(
                  i->bound == &Bar_Options_Sheet_Copy.Din_Rebar_Pos ? "B500" : "C20/25"),
              std::string::npos)
        << i->entries[*i->bound].text;
  }
  EXPECT_EQ(lists, 2);
}

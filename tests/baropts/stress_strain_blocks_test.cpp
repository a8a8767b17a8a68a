// The free concrete and steel law blocks on a headless screen: their rows by
// application, code mode and editability, the lock of the computed moduli,
// the sheet of one law driven by a script, and the creep and shrinkage rows
// of a concrete of strength 0.

#include "baropts/stress_strain_blocks.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "baropts/bar_options.hpp"
#include "baropts/option_pages.hpp"
#include "common/text/cp850.hpp"
#include "config.hpp"
#include "dialogs/view_area.hpp"
#include "events.hpp"
#include "host/winlib.h"
#include "material/material_values.hpp"
#include "support/module_state.hpp"
#include "support/state/dialogs.hpp"
#include "support/state/host.hpp"

namespace {

class StressStrainBlocks : public test_support::ModuleStateTest<test_support::Sheet_Views,
                                                                test_support::Host_Config,
                                                                test_support::Mouse_Buttons> {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ssblocks_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Start("", 58);
    Set_Bar_Options_Mode(2);
    Ecm_Locked = Fctm_Locked = 0;
    Compute_Request = kCompute_None;
    Phi_Compute = Eps_Compute = 0;
    Curve_Block_Text_Colour = BLACK_CI;
    // A C30/37 concrete and a B500 steel as the material dialog loads them.
    Free_Material_State = Free_Material_Values{};
    Free_Material_Values& m = Free_Material_State;
    m.fck = 30;
    m.eps_c2 = 2.0;
    m.eps_c2u = 3.5;
    m.n_c = 2.0;
    m.ecm = 31900;
    m.fctm = 2.9;
    m.density = 2400;
    m.design_code = 1;
    m.fyk = 500;
    m.ftk = 525;
    m.eps_su = 25;
    m.es = 200000;
  }
  void TearDown() override {
    Set_Bar_Options_Mode(0);
    With_Module_State::TearDown();
    std::string cmd = "rm -rf '" + dir_ + "'";
    (void)std::system(cmd.c_str());
  }

  // A fresh 1024 x 768 screen with a background sheet, these events and
  // this application number.
  void Start(const std::string& script, int application) {
    SV_Release_All();
    Exit_Prop_Sheets();
    const std::string path = dir_ + "/script.txt";
    std::ofstream(path) << script;
    host::Config c;
    c.mode = host::Mode::Headless;
    c.script = path;
    c.out_dir = dir_ + "/out";
    c.application_number = application;
    host::SetConfig(c);
    host::ResetEventSource();
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Define_Prop_Sheet(0, 0, 1023, 767, 0, 0, nullptr, 10, -2);
    Activate_Prop_Sheet();
    M_LEFT = M_RIGHT = M_SCROLL = 0;
  }

  struct Items {
    int fields = 0;         // number fields
    int active_fields = 0;  // of them editable
    int buttons = 0;        // "berechnen" hot zones
    bool has_text(const char* t) const { return texts.find(std::string("|") + t + "|") != std::string::npos; }
    std::string texts = "|";
  };
  static Items Count(int area) {
    Items n;
    for (const Scrollable_View_Item* it = SV_Areas[area].first; it; it = it->next) {
      if (it->kind == SV_EDIT_DOUBLE) {
        ++n.fields;
        if (!it->active || *it->active) ++n.active_fields;
      } else if (it->kind == SV_HOT_ZONE) {
        ++n.buttons;
      } else if (it->kind == SV_TEXT && it->text) {
        n.texts += std::string(it->text) + "|";
      }
    }
    return n;
  }
  // The number field bound to a value, or null.
  static const Scrollable_View_Item* Field_Of(int area, const double* value) {
    for (const Scrollable_View_Item* it = SV_Areas[area].first; it; it = it->next)
      if (it->kind == SV_EDIT_DOUBLE && it->number == value) return it;
    return nullptr;
  }
  static bool Active(const Scrollable_View_Item* it) { return it && (!it->active || *it->active); }

  std::string dir_;
};

// Rows of both blocks by application, code mode and editability: where the
// running y ends, how many fields there are and which of them are editable.
TEST_F(StressStrainBlocks, BlocksAddTheirRowsByApplicationModeAndEditability) {
  struct Case {
    int concrete, editable, mode, app;
    int y_advance, fields, active_fields, buttons;
    const char* heading;  // a text the block must show, or null
  };
  const Case cases[] = {
      // Staircase: no heading of its own; E_cm and f_ctm with their buttons.
      {1, 1, 2, 58, 191, 6, 6, 2, nullptr},
      {1, 0, 2, 58, 149, 6, 0, 0, nullptr},
      {1, 1, 0, 58, 147, 5, 5, 1, nullptr},
      {1, 0, 0, 58, 126, 5, 0, 0, nullptr},
      // Application 80: density row, moduli recomputed and locked.
      {1, 1, 2, 80, 21 + 149, 7, 4, 0, "Rohdichte"},
      {1, 1, 0, 80, 21 + 126, 6, 4, 0, "Rohdichte"},
      {1, 1, 2, 104, 191, 6, 6, 2, "Beton-Kennlinie frei definiert:"},
      {0, 1, 2, 58, 105, 4, 4, 0, nullptr},
      {0, 0, 2, 58, 105, 4, 0, 0, nullptr},
      {0, 1, 2, 104, 105, 4, 4, 0, "Bewehrungs-Kennlinie frei definiert:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "concrete " << c.concrete << " editable " << c.editable
                                    << " mode " << c.mode << " app " << c.app);
    Start("", c.app);
    Set_Bar_Options_Mode(c.mode);
    Ecm_Locked = Fctm_Locked = 0;
    const int area = Create_Scrollable_View(10, 40, 600, 500, 0, 1);
    int y = 100;
    if (c.editable)
      Material_Curve_Block_Edit(c.concrete, area, 490, 12, &y);
    else
      Material_Curve_Block_Show(c.concrete, area, 490, 12, &y);
    EXPECT_EQ(y, 100 + c.y_advance);
    const Items n = Count(area);
    EXPECT_EQ(n.fields, c.fields);
    EXPECT_EQ(n.active_fields, c.active_fields);
    EXPECT_EQ(n.buttons, c.buttons);
    if (c.heading) {
      EXPECT_TRUE(n.has_text(c.heading)) << n.texts;
    }
    if (c.app == 58) {
      EXPECT_FALSE(n.has_text("Beton-Kennlinie frei definiert:"));
      EXPECT_FALSE(n.has_text("Bewehrungs-Kennlinie frei definiert:"));
    }
  }
}

TEST_F(StressStrainBlocks, PositionApplicationRecomputesTheModuliOnEveryBuild) {
  Start("", 80);
  const int area = Create_Scrollable_View(10, 40, 600, 500, 0, 1);
  Free_Material_Values& m = Free_Material_State;
  m.density = 1800;
  m.ecm = m.fctm = 1;
  int y = 20;
  Material_Curve_Block_Edit(1, area, 490, 12, &y);
  EXPECT_DOUBLE_EQ(m.ecm, Concrete_Ecm(1, kFree_Concrete_Class, 30, 1800, nullptr));
  EXPECT_DOUBLE_EQ(m.fctm, Concrete_Fctm(1, kFree_Concrete_Class, 30, 1800, 1));
  EXPECT_FALSE(Active(Field_Of(area, &m.density)));
  EXPECT_FALSE(Active(Field_Of(area, &m.ecm)));
  EXPECT_FALSE(Active(Field_Of(area, &m.fctm)));
  EXPECT_TRUE(Active(Field_Of(area, &m.fck)));
}

// After a read-only build the computed fields of an editable build stay
// locked until their "berechnen" button asks for the value.
TEST_F(StressStrainBlocks, ComputedModuliStayLockedUntilTheirButtonIsUsed) {
  const int area = Create_Scrollable_View(10, 40, 600, 500, 0, 1);
  Free_Material_Values& m = Free_Material_State;
  auto build = [&](int editable) {
    SV_Clear_Items(area);
    int y = 20;
    if (editable)
      Material_Curve_Block_Edit(1, area, 490, 12, &y);
    else
      Material_Curve_Block_Show(1, area, 490, 12, &y);
  };
  build(0);
  m.ecm = 1234;
  build(1);
  EXPECT_FALSE(Active(Field_Of(area, &m.ecm)));
  EXPECT_FALSE(Active(Field_Of(area, &m.fctm)));
  EXPECT_TRUE(Active(Field_Of(area, &m.fck)));
  EXPECT_DOUBLE_EQ(m.ecm, 1234);

  Compute_Request = kCompute_Ecm;
  build(1);
  EXPECT_EQ(Compute_Request, kCompute_None);
  EXPECT_DOUBLE_EQ(m.ecm, Concrete_Ecm(1, kFree_Concrete_Class, 30, 2400, nullptr));
  EXPECT_TRUE(Active(Field_Of(area, &m.ecm)));
  EXPECT_FALSE(Active(Field_Of(area, &m.fctm)));

  m.fctm = 0;
  Compute_Request = kCompute_Fctm;
  build(1);
  EXPECT_NEAR(m.fctm, 0.3 * std::pow(30.0, 2.0 / 3.0), 1e-12);
  EXPECT_TRUE(Active(Field_Of(area, &m.fctm)));
}

// The sheet of one concrete law: the sheet spans 490 x 270 around the screen
// centre (512, 384), its view starts at (283, 295); the block is built at
// content x 12, y 20, so f_ck's field lies at content (102, 41) and the
// E_cm button's square at (12..30, 112..130).
TEST_F(StressStrainBlocks, SheetStoresTypedAndComputedValuesOnlyOnOk) {
  const double start[7] = {30, -2.0, -3.5, 2.0, 31900, 2.9, 2400};
  auto edit = [](const char* fck) {
    return std::string("click 400 332\nwait 10\ntype \"") + fck +
           "\"\nkey ENTER\n"
           "click 303 416\n";  // E_cm "berechnen"
  };
  double values[7];

  // Cancelled: the values stay; the typed negative strength was refused
  // (below C12/15) and the field kept its 30.
  Start(edit("-35") + "button 11\n", 58);
  std::memcpy(values, start, sizeof values);
  EXPECT_EQ(Material_Curve_Sheet(1, 1, values), 0);
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(values[i], start[i]) << i;
  EXPECT_DOUBLE_EQ(Free_Material_State.fck, 30);

  // Confirmed: strains come back negative, the density is not written.
  Start(edit("35") + "button 13\n", 58);
  Ecm_Locked = 1;  // a locked E_cm is freed by its button
  std::memcpy(values, start, sizeof values);
  values[6] = 1900;
  EXPECT_EQ(Material_Curve_Sheet(1, 1, values), 1);
  EXPECT_DOUBLE_EQ(values[0], 35);
  EXPECT_DOUBLE_EQ(values[1], -2.0);
  EXPECT_DOUBLE_EQ(values[2], -3.5);
  EXPECT_DOUBLE_EQ(values[3], 2.0);
  EXPECT_DOUBLE_EQ(values[4], Concrete_Ecm(1, kFree_Concrete_Class, 35, 1900, nullptr));
  EXPECT_DOUBLE_EQ(values[5], 2.9);
  EXPECT_DOUBLE_EQ(values[6], 1900);
  EXPECT_EQ(Ecm_Locked, 0);
}

TEST_F(StressStrainBlocks, SteelSheetWritesTheFourValuesBack) {
  // 490 x 240 around (512, 384): the view starts at (283, 310); f_yk's field
  // at content (102, 41).
  Start("click 400 347\nwait 10\ntype \"550\"\nkey ENTER\nbutton 13\n", 58);
  double values[4] = {500, 525, 25, 200000};
  EXPECT_EQ(Material_Curve_Sheet(0, 1, values), 1);
  EXPECT_DOUBLE_EQ(values[0], 550);
  EXPECT_DOUBLE_EQ(values[1], 525);
  EXPECT_DOUBLE_EQ(values[2], 25);
  EXPECT_DOUBLE_EQ(values[3], 200000);
}

// A concrete of strength 0 has no creep coefficient (the formula divides by
// its mean strength): the old value stays; a sound concrete gets its
// computed values. The input rows appear once, under the creep box.
TEST_F(StressStrainBlocks, CreepRowsKeepTheOldValueForAConcreteOfStrengthZero) {
  const int area = Create_Scrollable_View(10, 40, 600, 500, 0, 1);
  Free_Material_Values& m = Free_Material_State;
  m.cs_code = 4;
  m.cs_density = 2400;
  m.phi_final = 2.5;
  m.eps_cs_final = -0.6;
  Set_Bar_Options_Page_Style();
  auto build = [&](int phi_on, int eps_on, int* rows) {
    Phi_Compute = phi_on;
    Eps_Compute = eps_on;
    SV_Clear_Items(area);
    int y = 20;
    const int end = Creep_Shrinkage_Block(area, 450, 12, &y);
    EXPECT_EQ(end, y);
    *rows = 0;
    for (const Scrollable_View_Item* it = SV_Areas[area].first; it; it = it->next)
      if (it->kind == SV_TEXT && it->text && std::strcmp(it->text, "Zementfestigkeitsklasse") == 0)
        ++*rows;
    return y;
  };
  int rows = 0;

  m.cs_fck = 0;
  build(1, 1, &rows);
  EXPECT_DOUBLE_EQ(m.phi_final, 2.5);
  EXPECT_TRUE(std::isfinite(m.eps_cs_final));

  m.cs_fck = 30;
  EXPECT_EQ(build(1, 1, &rows), 20 + 21 + 92 + 21 + 21 + 21);
  EXPECT_EQ(rows, 1);
  EXPECT_GT(m.phi_final, 0.5);
  EXPECT_NE(m.phi_final, 2.5);
  EXPECT_LT(m.eps_cs_final, 0);

  EXPECT_EQ(build(0, 1, &rows), 20 + 21 + 21 + 21 + 71 + 21);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(build(0, 0, &rows), 20 + 4 * 21);
  EXPECT_EQ(rows, 0);
}

}  // namespace

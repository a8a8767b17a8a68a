// The stand-alone option sheet scripted headless: its tabs by the page
// mask, the selective confirmation and its group mask, the material-sheet
// button, and a data set stored and loaded back.
#include "baropts/bar_options_sheet.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "baropts/bar_options.hpp"
#include "baropts/options_working_copy.hpp"
#include "config.hpp"
#include "dialogs/dialog_fixture.hpp"
#include "dialogs/psc_store.hpp"
#include "host/desktop.h"
#include "material/grade_lists.hpp"
#include "support/sheet_window_test.hpp"
#include "support/module_state.hpp"
#include "support/state/baropts.hpp"
#include "support/state/material.hpp"

namespace {

int32_t Bits(std::initializer_list<int> bits) {
  int32_t m = 0;
  for (int b : bits) m |= static_cast<int32_t>(1u << b);
  return m;
}
int32_t Range(int from, int to) {
  int32_t m = 0;
  for (int b = from; b <= to; ++b) m |= static_cast<int32_t>(1u << b);
  return m;
}

struct BarSheet : test_support::With_Module_State<DialogTest, test_support::Bar_Options_Switches,
                                                  test_support::Grade_Lists> {
  Bar_Options_Record* r = nullptr;
  void SetUp() override {
    DialogTest::SetUp();
    Reset_Bar_Options_Sheet();
    r = Bar_Options_New();
    ASSERT_NE(r, nullptr);
  }
  void TearDown() override {
    Bar_Options_Free(r);
    Reset_Bar_Options_Sheet();
    With_Module_State::TearDown();
  }
  // A fresh screen with this script for the next sheet, for an application.
  void Script(const std::string& text, int application = 46) {
    UseScript(text);
    Undefine_Prop_Sheet();  // the fixture's own sheet
    host::Config c = host::GetConfig();
    c.application_number = application;
    host::SetConfig(c);
    Reset_Grade_Lists();
  }
};

}  // namespace

TEST(BarSheetSelection, MaskOfTheBoxes) {
  struct Case {
    const char* what;
    int32_t opened;    // the record's group mask when the boxes open
    int32_t confirmed;
  } cases[] = {
      {"every group off", 1, 1},
      {"Allgemeines without items", Bits({1}), Range(0, 4)},
      {"DIN 1045 without items", Bits({5}), Bits({0}) | Range(5, 9)},
      {"DIN 1045-1 without items", Bits({10}), Bits({0}) | Range(10, 15) | Bits({22, 24})},
      {"one EC 2 item", Bits({16, 19}), Bits({0, 16, 19})},
      {"all", 0, Range(0, 25)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Bar_Options_Selection_Mask(Bar_Options_Selection_From_Mask(c.opened)), c.confirmed)
        << c.what;
  // A group ticked at OK without any of its items: DIN 1045-1 and EC 2 keep
  // their heading and the carried bits only.
  Bar_Options_Selection s;
  s.din = 1;
  s.carried[0] = s.carried[1] = 1;
  s.ec2 = 1;
  s.carried[3] = 1;
  EXPECT_EQ(Bar_Options_Selection_Mask(s), Bits({0, 10, 22, 24, 16, 25}));
  s = Bar_Options_Selection{};
  s.general = 1;
  s.general_items[1] = 1;
  EXPECT_EQ(Bar_Options_Selection_Mask(s), Bits({0, 1, 3}));
}

TEST_F(BarSheet, TabsByThePageMask) {
  Set_Bar_Options_Page_Mask(23);
  Script("button 10003\nbutton 2\n");
  EXPECT_EQ(Bar_Options_Sheet(r, 3), 0);
  EXPECT_EQ(Bar_Options_Sheet_Tab(), 3);
  // Two tabs: the remembered third is gone, and there is no third to click.
  Set_Bar_Options_Page_Mask(20);
  Script("button 2\n");
  EXPECT_EQ(Bar_Options_Sheet(r, 3), 0);
  EXPECT_EQ(Bar_Options_Sheet_Tab(), 1);
  Script("button 10002\nbutton 10003\nbutton 2\n");
  EXPECT_EQ(Bar_Options_Sheet(r, 3), 0);
  EXPECT_EQ(Bar_Options_Sheet_Tab(), 2);
}

TEST_F(BarSheet, SelectiveConfirmation) {
  Set_Bar_Options_Page_Mask(23);
  struct Case {
    int32_t opened, stored;
  } cases[] = {{1, 1}, {Bits({1}), Range(0, 4)}, {Bits({10}), Bits({0}) | Range(10, 15) | Bits({22, 24})}};
  for (const Case& c : cases) {
    r->Group_Mask = c.opened;
    r->Axis_Dist_Top = 3.0;
    Script("button 6\nbutton 1\n");
    EXPECT_EQ(Bar_Options_Sheet(r, 3), 1);
    EXPECT_EQ(r->Group_Mask, c.stored) << c.opened;
  }
  // A later OK takes everything again.
  Script("button 1\n");
  EXPECT_EQ(Bar_Options_Sheet(r, 3), 1);
  EXPECT_EQ(r->Group_Mask, 0);
  // Cancelling the selection returns to the sheet.
  r->Group_Mask = 1;
  Script("button 6\nbutton 2\nbutton 2\n");
  EXPECT_EQ(Bar_Options_Sheet(r, 3), 0);
  EXPECT_EQ(r->Group_Mask, 1);
  // Application 80: the partial OK is inactive, the OK after it confirms all.
  Script("button 6\nbutton 1\n", 80);
  EXPECT_EQ(Bar_Options_Sheet(r, 3), 1);
  EXPECT_EQ(r->Group_Mask, 0);
}

TEST_F(BarSheet, MaterialSheetButtonAndTitle) {
  Script("button 3\n", 104);
  EXPECT_EQ(Bar_Options_Sheet(r, 3), 2);
  // Without the button the sheet waits for another event.
  Script("button 3\nbutton 2\n", 46);
  EXPECT_EQ(Bar_Options_Sheet(r, 3), 0);
  Set_Bar_Options_Sheet_Title(std::string(80, 'x').c_str());  // too long: ignored
  Set_Bar_Options_Sheet_Title("Optionen");
}

// The sheet's OK takes no factor of an admissible stress or kzt beyond
// (0, 1] and no strut angle beyond cot theta 0.58 … 3.0 (DIN 1045-1 10.3.4):
// it names the value and stays open, so that the cancel after it leaves the
// record as it was; a value at the bound is taken.
TEST_F(BarSheet, ValuesBeyondTheCodesRangesAreNotTaken) {
  Set_Bar_Options_Page_Mask(23);
  struct Case {
    const char* what;
    double Bar_Options_Record::*field;
    double value;
    const char* reason;  // null: taken
  } cases[] = {
      {"concrete factor 1", &Bar_Options_Record::Din_Stress_Factor_Concrete, 1.0, nullptr},
      {"concrete factor 3", &Bar_Options_Record::Din_Stress_Factor_Concrete, 3.0,
       "| Faktor der zulässigen Betondruckspannung (DIN 1045-1) = 3 außerhalb"},
      {"steel factor 2", &Bar_Options_Record::Ec2_Stress_Factor_Steel, 2.0,
       "| Faktor der zulässigen Stahlzugspannung (EN 1992-1-1) = 2 außerhalb"},
      {"kzt -1", &Bar_Options_Record::Din_Kzt, -1.0, "| Beiwert kzt (DIN 1045-1) = -1 außerhalb"},
      {"strut angle at cot 3.0", &Bar_Options_Record::Din_Strut_Angle, 18.43, nullptr},
      {"strut angle 89.99", &Bar_Options_Record::Din_Strut_Angle, 89.99,
       "| Druckstrebenwinkel (DIN 1045-1) = 89.99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bar_Options_Set_Defaults(r);
    r->*c.field = c.value;
    Script("button 1\nbutton 2\n");
    EXPECT_EQ(Bar_Options_Sheet(r, 3), c.reason ? 0 : 1);
    EXPECT_DOUBLE_EQ(r->*c.field, c.value);
    if (c.reason) {
      EXPECT_NE(Transcript().find(c.reason), std::string::npos) << Transcript();
      EXPECT_NE(Transcript().find("Die Eingabe wird nicht übernommen."), std::string::npos);
    } else {
      EXPECT_EQ(Transcript().find("nicht übernommen"), std::string::npos) << Transcript();
    }
  }
}

TEST_F(BarSheet, DataSetStoredAndLoadedBack) {
  setenv("DRAM", dir_.c_str(), 1);
  r->Axis_Dist_Top = 4.75;
  Script("button 4\nbutton 10001\nbutton 5\ntype \"Platte A\"\nkey ENTER\nbutton 11\nbutton 2\n");
  EXPECT_EQ(Bar_Options_Sheet(r, 3), 0);
  const std::string file = PSC_File_Name();
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("##### STBEM_DATA\n~~~~~ Platte A\n"), std::string::npos) << ss.str();

  // Loaded through the sheet's call-backs into the working copy.
  Bar_Options_Record* other = Bar_Options_New();
  ASSERT_NE(other, nullptr);
  Bar_Options_To_Sheet(other, 3);
  ASSERT_NE(Bar_Options_Sheet_Copy.Axis_Dist_Top, 4.75);
  int kind = 3;
  ASSERT_EQ(Read_PSC_Index("STBEM_DATA"), 1);
  PSC_Set_Callbacks(Bar_Options_Load_Callback, Bar_Options_Save_Callback, &kind);
  PSC_Select(PSC_First_Record());
  EXPECT_EQ(Load_Selected_PSC_Record(), 1);
  Sheet_To_Bar_Options(other, 3);
  EXPECT_DOUBLE_EQ(other->Axis_Dist_Top, 4.75);
  Bar_Options_Free(other);
  Free_PSC_Index();
  unsetenv("DRAM");
}

// ---- window mode ------------------------------------------------------------------

namespace {

using test_support::g_user;

class BarSheetWindow
    : public test_support::With_Module_State<test_support::Sheet_Window_Test,
                                             test_support::Bar_Options_Switches,
                                             test_support::Grade_Lists> {
 protected:
  void Configure(host::Config& c) override { c.application_number = 46; }
};

}  // namespace

// On the 1024 x 768 screen the sheet lies at (252, 84)-(771, 683); its view
// starts at (268, 160).
TEST_F(BarSheetWindow, TabAndCheckBoxByMouse) {
  const int pages = Get_Bar_Options_Page_Mask();
  Set_Bar_Options_Page_Mask(23);
  Reset_Bar_Options_Sheet();
  Bar_Options_Record* r = Bar_Options_New();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->D88_Shear_Design, 1);
  Click(360, 140);                  // the tab "DIN 1045"
  Click(268 + 32 - 8, 160 + 178 - 4);  // "Schubbemessung" off
  Click(252 + 479 + PS_OK_RASTER.width / 2 + 1, 683 - 27 + PS_OK_RASTER.height / 2 + 1);
  EXPECT_EQ(Bar_Options_Sheet(r, 3), 1);
  EXPECT_TRUE(g_user.empty());
  EXPECT_EQ(Bar_Options_Sheet_Tab(), 2);
  EXPECT_EQ(r->D88_Shear_Design, 0);
  EXPECT_EQ(r->Group_Mask, 0);
  Bar_Options_Free(r);
  Set_Bar_Options_Page_Mask(pages);
  Reset_Bar_Options_Sheet();
}

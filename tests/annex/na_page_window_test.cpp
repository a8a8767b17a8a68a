// The EC2 page in a real window (skipped when Xvfb is not installed): a
// click on an option's radio button changes the block, and the rebuilt page
// shows the other form of the rows that share the option.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "annex/ec2_page.hpp"
#include "annex/na_set.hpp"
#include "annex/rule_masks.hpp"
#include "na_fixture.hpp"
#include "support/sheet_window_test.hpp"

namespace {

using test_support::g_user;
using test_support::Key;

constexpr int kArea_Event = 1;
constexpr int kBreak_Event = 9;

class EC2_Page_Window : public test_support::Sheet_Window_Test {
 protected:
  void Configure(host::Config& c) override {
    c.width = 640;
    c.height = 480;
  }
  void Prepare_Sheets() override {
    Define_Prop_Sheet(0, 0, 639, 479, 0, 0, nullptr, 10, -2);
    Add_Escape_Area_to_PS(10, 10, 629, 469, 1, kArea_Event);
    Set_Windows_Break_Button(kBreak_Event);
    area_ = Create_Scrollable_View(10, 10, 629, 469, 0, 1);
    Activate_Prop_Sheet();
  }
  // The radio button of an option with its own value.
  const Scrollable_View_Item* Radio(const int32_t* option, int own, bool active) const {
    for (const Scrollable_View_Item* it = SV_Area(area_)->first; it; it = it->next)
      if (it->kind == SV_RADIO_BUTTON && it->bound == reinterpret_cast<const int*>(option) &&
          it->ival3 == own && (it->active == nullptr || *it->active != 0) == active)
        return it;
    return nullptr;
  }
  int area_ = -1;
};

TEST_F(EC2_Page_Window, RadioClickChangesTheOptionAndTheRebuiltRows) {
  ASSERT_GE(area_, 0);
  na_fixture::Env_Var no_programs("EXEC", nullptr);
  Reset_App_NA_Masks();  // no program entry: every rule
  NA_EC2_Block b;
  Init_NA_EC2_Block(&b);
  b.opt_nu_shear = 1;
  EC2_NA_Page(area_, &b, 1);
  const Scrollable_View_Item* shear = Radio(&b.opt_nu_shear, 2, true);
  ASSERT_NE(shear, nullptr);
  const int shear_x = shear->x1, shear_y = shear->y1;
  // Bring the row into view and click the button's box left of its label.
  SV_Scroll_Into_View(area_, 0, shear_y - 40, 300, shear_y + 40);
  SV_Finish(area_);
  int ox = 0, oy = 0;
  SV_Inquire_Origin(area_, &ox, &oy);
  Click(10 + shear_x - 14 - ox, 10 + shear_y - 4 - oy);
  g_user.push_back(Key(SDLK_ESCAPE));

  int rebuilds = 0;
  for (bool done = false; !done;) {
    switch (Edit_Prop_Sheet()) {
      case kArea_Event:
        if (SV_Handle_Event(area_)) {
          EC2_NA_Page(area_, &b, 1);
          ++rebuilds;
        }
        break;
      case kBreak_Event: done = true; break;
      default: break;
    }
  }
  EXPECT_TRUE(g_user.empty());
  EXPECT_EQ(b.opt_nu_shear, 2);
  EXPECT_EQ(rebuilds, 1);
  // The torsion rows follow the shear option; their own buttons stay off.
  EXPECT_NE(Radio(&b.opt_nu_shear, 2, false), nullptr);
  const Scrollable_View_Item* constant = Radio(&b.opt_nu_shear, 1, true);
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(constant->y1, shear_y - 17);
  Reset_NA_Module();
}

}  // namespace

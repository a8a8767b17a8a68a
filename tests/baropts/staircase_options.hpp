#pragma once
// A fresh bar-options record under the staircase's module switches
// (newer code mode, no creep or exposure groups, pages 20) and grade lists;
// the switches and lists are restored and the record freed at the end of
// the test.

#include <gtest/gtest.h>

#include "baropts/bar_options.hpp"
#include "host/desktop.h"
#include "support/module_state.hpp"
#include "support/state/baropts.hpp"
#include "support/state/material.hpp"

struct Staircase_Options_Test
    : test_support::ModuleStateTest<test_support::Bar_Options_Switches, test_support::Grade_Lists> {
  Bar_Options_Record* r = nullptr;
  void SetUp() override {
    ASSERT_EQ(CurOb_Application_Number(), 58);
    Reset_Grade_Lists();  // the staircase's lists, not those of an earlier test
    Set_Bar_Options_Mode(2);
    Set_Bar_Options_Creep_Group(0);
    Set_Bar_Options_Exposure_Group(0);
    Set_Bar_Options_Page_Mask(20);
    r = Bar_Options_New();
    ASSERT_NE(r, nullptr);
  }
  void TearDown() override {
    Bar_Options_Free(r);
    With_Module_State::TearDown();
  }
};

#pragma once
// Module state of the dialog library a test may leave behind.

#include "dialogs/grid_kit.hpp"
#include "dialogs/view_area.hpp"
#include "host/sheets.h"

namespace test_support {

// The view areas released and the property sheets closed.
struct Sheet_Views {
  void Restore() {
    SV_Release_All();
    Exit_Prop_Sheets();
  }
};
// The sheets' short keys off.
struct Sheet_Short_Keys {
  void Restore() { UseSheetBreakShortKey = UseSheetOkShortKey = UseSheetHelpShortKey = UseSheetJumpShortKey = 0; }
};
// No grid registered and no grid begun.
struct Grid_Registrations {
  void Restore() {
    while (Grid_Registration_Count > 0) Grid_Pop_Registration();
    Grid_Reset_Tracker();
    Grid_Begin(-1);
  }
};
// The grid's world transform and lines at their initial values.
struct Grid_World {
  void Restore() {
    Grid_Set_World_Transform(0, 0, 0, 1);
    Grid_Set_World_Lines(1);
  }
};

}  // namespace test_support

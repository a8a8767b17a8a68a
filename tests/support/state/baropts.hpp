#pragma once
// Module state of the bar options a test may leave behind.

#include "baropts/bar_options.hpp"
#include "baropts/option_pages.hpp"

namespace test_support {

// The module switches of the bar options as they were when the fixture was
// made.
struct Bar_Options_Switches {
  int mode = Get_Bar_Options_Mode(), creep = Get_Bar_Options_Creep_Group(),
      exposure = Get_Bar_Options_Exposure_Group(), pages = Get_Bar_Options_Page_Mask();
  void Restore() {
    Set_Bar_Options_Mode(mode);
    Set_Bar_Options_Creep_Group(creep);
    Set_Bar_Options_Exposure_Group(exposure);
    Set_Bar_Options_Page_Mask(pages);
  }
};
// The layout of the option pages as it was when the fixture was made.
struct Bar_Options_Layout {
  Bar_Options_Page_Layout_State layout = Bar_Options_Page_Layout;
  void Restore() { Bar_Options_Page_Layout = layout; }
};

}  // namespace test_support

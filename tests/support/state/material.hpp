#pragma once
// Module state of the materials a test may leave behind.

#include "material/grade_lists.hpp"
#include "material/surface_options.hpp"

namespace test_support {

// The module switches of the surface options at their initial values.
struct Surface_Options_Switches {
  void Restore() {
    Set_Extended_Options_Switch(0);  // first: while on, the mode is stored as 2
    Set_Surface_Options_Mode(0);
    Set_Surface_Options_Creep_Group(1);
    Set_Surface_Options_Exposure_Group(0);
    Set_Surface_Options_Page_Mask(23);
    Set_Surface_Options_Heading_Switch(1);
  }
};
// The grade lists read again on their next use.
struct Grade_Lists {
  void Restore() { Reset_Grade_Lists(); }
};

}  // namespace test_support

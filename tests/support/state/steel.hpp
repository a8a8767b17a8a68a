#pragma once
// Module state of the steel profiles and the thick-walled sections a test
// may leave behind.

#include "thickwall/dwqb_model.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall/qimport.hpp"

namespace test_support {

// No thick-walled model and an empty current profile.
struct Profile_Record {
  void Restore() {
    Clear_DWQB_Model();
    Reset_Profile_Record();
  }
};
// The profile cache read again on its next use.
struct Profile_Cache {
  void Restore() { Invalidate_Profile_Cache(); }
};
// The switch that forces the thick-walled method as it was when the fixture
// was made.
struct Thick_Walled_Switch {
  int forced = Get_DWQB_Force_Thick_Walled();
  void Restore() { Set_DWQB_Force_Thick_Walled(forced); }
};
// No imported section left.
struct QImport_Sections {
  void Restore() {
    while (Count_QImport_Sections() > 0) Delete_QImport_Section(Get_QImport_Section(1));
  }
};

}  // namespace test_support

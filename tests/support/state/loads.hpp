#pragma once
// Module state of the load model a test may leave behind.

#include <cstdint>

#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_host.hpp"
#include "loads/editor/load_pages.hpp"
#include "loads/editor/wizard.hpp"
#include "loads/model/bridge_settings.hpp"
#include "loads/model/load_model.hpp"
#include "proofs/model/proof_altitude.hpp"

namespace test_support {

// An empty load model with the host's defaults: no groups, no picture
// callback, no wizard schemes, no selected load case, the bridge settings
// and the altitude switch of the snow loads at their defaults.
struct Load_Model_Defaults {
  void Restore() {
    Free_Load_Model();
    Reset_Group_Names();
    Load_Model.display_code = 0;
    Set_Load_Picture_Callback(nullptr);
    Load_Model_State defaults;
    Set_Load_Model_State(&defaults);
    const int32_t no_schemes[kWizard_Slot_Count] = {};
    Set_Wizard_Schemes(no_schemes, 0, kWizard_Slot_Count);
    Set_Selected_Load_Case_Key(-1);
    Set_Bridge_Design_Settings(Bridge_Design_Settings{});
    Snow_Above_1000m = 0;
  }
};
// The values of the load pages and the editor's last choices at their
// defaults.
struct Load_Page_Values_Reset {
  void Restore() {
    Load_Pages() = Load_Page_Values{};
    Load_Editor_Last_Choices() = Load_Editor_Choices{};
  }
};

}  // namespace test_support

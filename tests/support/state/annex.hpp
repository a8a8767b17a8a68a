#pragma once
// Module state of the national annexes a test may leave behind.

#include "annex/na_set.hpp"
#include "annex/rule_masks.hpp"

namespace test_support {

// The national annex read again on its next use.
struct NA_Module {
  void Restore() { Reset_NA_Module(); }
};
// The application's rule masks at their defaults and no number query.
struct NA_Masks {
  void Restore() {
    Reset_App_NA_Masks();
    Set_App_Number_Query(nullptr);
  }
};

}  // namespace test_support

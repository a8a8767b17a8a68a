#pragma once
// Module state of the concrete library a test may leave behind.

#include "concrete/fire.hpp"

namespace test_support {

// The cache of temperature profiles empty.
struct Temperature_Profiles {
  void Restore() { Clear_Temperature_Profile_Cache(); }
};

}  // namespace test_support

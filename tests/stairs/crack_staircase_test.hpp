#pragma once
// What the staircase crack tests set up alike: the installed data, a
// headless host whose folder holds the work files, the flight analysed as
// a beam and an error list; the recommended values of EN 1992-1-1 made
// the active set where a test asks for them. Each test's staircase is its
// own.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "annex/na_set.hpp"
#include "common/workfiles.hpp"
#include "headless.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/flight_beam.hpp"

class Crack_Staircase_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
    Set_Base_Path((host_.Dir() + "/TRP1").c_str());
    Stairs_Flight_Analysis = Analyse_Flight_Beam;
    errors_ = std::tmpfile();
  }
  void TearDown() override {
    if (errors_) std::fclose(errors_);
    Reset_NA_Module();
    unsetenv("DATA");
  }
  static void Use_Recommended_Values() {
    Reset_NA_Module();
    Set_Active_NA_Name("EC-Standardparameter");
    Activate_NA();
  }
  Headless_Host host_;
  FILE* errors_ = nullptr;
};

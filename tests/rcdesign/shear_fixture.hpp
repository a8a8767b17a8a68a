#pragma once
// Material sets and a filled shear record for the shear design tests.

#include <gtest/gtest.h>

#include <cmath>

#include "annex/designation.hpp"
#include "annex/na_ec2_block.hpp"
#include "material/material_set.hpp"
#include "rcdesign/shear_design.hpp"

namespace shear_test {

struct Shear_Materials {
  Material_Set ms{};
  // code: 0 DIN 1045-1, 1 EN 1992-1-1, 2 ÖNORM B 4700, 3 EN 1992-2.
  explicit Shear_Materials(int code, double fck = 30.0) {
    Material_Set_Reset(&ms);
    EXPECT_EQ(Material_Set_Alloc(&ms, 1, 2), 0);
    ms.newer_code = 1;
    ms.en1992_1_1 = code == 1;
    ms.onorm = code == 2;
    ms.en1992_2 = code == 3;
    Init_NA_EC2_Block_For_Code(code == 1 ? 4 : code == 3 ? 21 : 1, ms.ec2);
    ms.gamma_c = 1.5;
    ms.gamma_s = 1.15;
    Concrete_Entry& c = ms.concrete[0];
    c.class_index = 9;
    c.fck = fck;
    c.fctm = 2.9;
    c.eta1 = 1.0;
    c.fcd = 20.0;
    ms.rebar[0].grade_index = 3;
    ms.rebar[0].fyk = 500.0;
    ms.rebar[0].fyd = 500.0 / 1.15;
  }
  ~Shear_Materials() { Material_Set_Free(&ms); }
};

struct Edition_Guard {
  int saved = Get_DIN_1045_1_Edition();
  explicit Edition_Guard(int flag) { Set_DIN_1045_1_Edition(flag); }
  ~Edition_Guard() { Set_DIN_1045_1_Edition(saved); }
};

// A 30 x 55 cm rectangle, d = 50 cm, z = 0.9 d, B500 stirrups.
inline Shear_Design_Record Rectangle(Material_Set* ms) {
  Shear_Design_Record r;
  Init_Shear_Design_Record(&r);
  r.section_type = 0;
  r.b_web = 30.0;
  r.h = 55.0;
  r.d = 50.0;
  r.axis_top = r.axis_bottom = 5.0;
  r.area = 30.0 * 55.0;
  r.area_2 = 1.0;
  r.z_ratio = 0.9;
  r.xi = 0.3;
  r.materials = ms;
  r.stirrup_grade = 3;
  return r;
}

}  // namespace shear_test

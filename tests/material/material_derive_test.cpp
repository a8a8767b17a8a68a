// Derivation of a material set and its calculation values.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "annex/designation.hpp"
#include "annex/na_fixture.hpp"
#include "annex/na_set.hpp"
#include "annex/stream_helpers.hpp"
#include "material/material_calc_values.hpp"
#include "material/material_derive.hpp"
#include "material/material_set.hpp"
#include "material/material_values.hpp"
#include "support/module_state.hpp"
#include "support/state/annex.hpp"

using na_fixture::Env_Var;
using na_fixture::Write_File;

namespace {

// A set with one concrete and n reinforcement entries, freed at the end.
struct Owned_Set {
  Material_Set s{};
  // The set is reset before the allocation, so Alloc works on a set in a known state. n_rebar may
  // be 0, as in the bare set of GivenLimitXdAndTheCutToEpsSu; r() must not be called then.
  explicit Owned_Set(int n_rebar = 1) {
    Material_Set_Reset(&s);
    Material_Set_Alloc(&s, 1, n_rebar);
  }
  // Each holder frees its set here, so pass it by reference, as En_Set does, and not by value.
  ~Owned_Set() { Material_Set_Free(&s); }
  Concrete_Entry& c() { return s.concrete[0]; }
  // The index is not checked: i has to stay below the n_rebar given to the constructor.
  Rebar_Entry& r(int i = 0) { return s.rebar[i]; }
};

// Puts the set under the newer codes. With en = 1 the derivation follows EN 1992-1-1; with 0 and
// no other code flag set it follows DIN 1045-1.
void Newer(Material_Set& s, int en) {
  s.newer_code = 1;
  s.en1992_1_1 = en;
}

// Runs the record through the module's own writer into a temporary file and returns the text, so
// the annex files of the fixture have the layout that Write_NA_File produces. The temporary file
// vanishes with fclose.
std::string Set_Text(const NA_Set_Record& set) {
  std::FILE* f = std::tmpfile();
  Write_NA_File(f, &set);
  std::string s = test_streams::All_Text(f);
  std::fclose(f);
  return s;
}

// DATA with the built-in sets; "Deutschland" carries factors of its own so
// that a test sees where the values came from.
class Material_Annex : public test_support::ModuleStateTest<test_support::NA_Module> {
 protected:
  // Builds a scratch DATA directory with two annex files. The second record starts as a copy of
  // the first, so the two differ just in the name, the code and the five factors changed below; a
  // test that meets one of these factors knows it came from "Deutschland".
  void SetUp() override {
    dir_ = na_fixture::Make_Scratch("material");
    env_data_ = std::make_unique<Env_Var>("DATA", (dir_ / "data").c_str());
    env_dram_ = std::make_unique<Env_Var>("DRAM", nullptr);
    Reset_NA_Module();
    NA_Set_Record std_set{};
    Reset_NA_Set(&std_set);
    std::snprintf(std_set.name, sizeof std_set.name, "EC-Standardparameter");
    Write_File(dir_ / "data" / "NAD" / "Standard.NAD", Set_Text(std_set));
    NA_Set_Record de = std_set;
    std::snprintf(de.name, sizeof de.name, "Deutschland");
    de.flag_code = 18;
    de.ec2.gamma_c[0] = 1.6;
    de.ec2.gamma_s[0] = 1.2;
    de.ec2.alpha_cc = 0.9;
    de.ec2.alpha_lcc = 0.8;
    de.ec2.gamma_c_sls = 1.05;
    Write_File(dir_ / "data" / "NAD" / "Deutschland.NAD", Set_Text(de));
  }
  // The base class goes first, while both variables are still set and the files still exist; the
  // variables and the directory follow. The edition is put back to 1 because a derivation can
  // change it (see DinFb102ClearsLightweightAndTheEditionFlag) and the value outlives the test.
  void TearDown() override {
    With_Module_State::TearDown();
    env_data_.reset();
    env_dram_.reset();
    std::filesystem::remove_all(dir_);
    Set_DIN_1045_1_Edition(1);
  }
  std::filesystem::path dir_;
  std::unique_ptr<Env_Var> env_data_, env_dram_;
};

}  // namespace

// Newer() is not called here, so the old code applies. Class 7 and grade 5 are replaced by 1 and
// 2, and the given gamma_c of 1.5 and limit_xd of 0.4 do not survive either: they end as 1.0 and
// 0.
TEST(Material_Derive, OldCodeCorrectsClassAndGradeAndUsesItsTables) {
  Owned_Set m;
  m.c().class_index = 7;
  m.r().grade_index = 5;
  m.s.gamma_c = 1.5;
  m.s.limit_xd = 0.4;
  EXPECT_EQ(Material_Set_Derive(&m.s, 0), 0);
  EXPECT_EQ(m.c().class_index, 1);
  EXPECT_EQ(m.r().grade_index, 2);
  EXPECT_DOUBLE_EQ(m.s.gamma_c, 1.0);
  EXPECT_DOUBLE_EQ(m.s.gamma_s, 1.0);
  EXPECT_STREQ(m.c().name, " B25");
  EXPECT_DOUBLE_EQ(m.c().fck, 25);
  // Although gamma_c is 1.0, fcd is 17.5 and not 25: under the old code the calculation strength
  // is not fck / gamma_c.
  EXPECT_DOUBLE_EQ(m.c().fcd, 17.5);
  EXPECT_DOUBLE_EQ(m.c().fcm, 30);
  EXPECT_DOUBLE_EQ(m.c().fctm, 0.25 * std::pow(25.0, 2.0 / 3.0));
  // The old code makes no 5 % reduction: fctk_005 equals fctm, while the newer codes below take
  // 0.7 * fctm.
  EXPECT_DOUBLE_EQ(m.c().fctk_005, m.c().fctm);
  EXPECT_DOUBLE_EQ(m.c().ecm, 30000);
  EXPECT_STREQ(m.r().name, " BSt 500");
  EXPECT_DOUBLE_EQ(m.r().fyd, 500);
  EXPECT_DOUBLE_EQ(m.r().es, 210000);
  EXPECT_DOUBLE_EQ(m.r().limit_strain, 3.0);
  EXPECT_DOUBLE_EQ(m.s.limit_xd, 0);
}

TEST(Material_Derive, Din1045_1DesignValues) {
  Owned_Set m;
  Newer(m.s, 0);
  m.c().class_index = 9;  // C30/37
  m.c().density = 2400;
  m.r().grade_index = 4;  // B500B
  // The derivation divides by the factors it finds in the set, so they are filled in first, here
  // for fck = 30. No annex block takes part, hence the nullptr.
  Material_Safety_Factors(1, 30, 0, &m.s.gamma_c, &m.s.gamma_s, nullptr);
  EXPECT_EQ(Material_Set_Derive(&m.s, 1), 0);
  const Concrete_Entry& c = m.c();
  EXPECT_STREQ(c.name, " C30/37");
  EXPECT_EQ(c.lightweight, 0);
  // The given 2400 is cut to 2200, the density at which eta1 = 0.4 + 0.6 * density / 2200 reaches
  // 1.0.
  EXPECT_DOUBLE_EQ(c.density, 2200);
  EXPECT_DOUBLE_EQ(c.alpha_cc, 0.85);
  EXPECT_DOUBLE_EQ(c.fcd, 0.85 * 30 / 1.5);
  EXPECT_DOUBLE_EQ(c.fcm, 38);
  EXPECT_NEAR(c.fctm, 0.3 * std::pow(30.0, 2.0 / 3.0), 1e-12);
  EXPECT_DOUBLE_EQ(c.fctk_005, 0.7 * c.fctm);
  // With fcm = 38 this is 0.8864 * 9500 * 3.362, about 28309 N/mm².
  EXPECT_NEAR(c.ecm, (0.8 + 38.0 / 440) * 9500 * std::cbrt(38.0), 1e-9);
  EXPECT_DOUBLE_EQ(c.eps_c2, -2.0);
  EXPECT_DOUBLE_EQ(c.eps_cu, -3.5);
  EXPECT_DOUBLE_EQ(c.eta1, 1.0);
  const Rebar_Entry& r = m.r();
  EXPECT_DOUBLE_EQ(r.fyd, 500 / 1.15);
  EXPECT_DOUBLE_EQ(r.ftk, 1.05 * 500);
  EXPECT_DOUBLE_EQ(r.eps_su, 25);
  EXPECT_DOUBLE_EQ(r.es, 200000);
  // Yield strain in per mille: 1000 * 434.78 / 200000 = 2.174. The limit depth then follows from
  // the strain triangle between the concrete edge and the steel, 3.5 / (3.5 + 2.174) = 0.617.
  const double eps_y = 1000 * r.fyd / r.es;
  EXPECT_DOUBLE_EQ(r.limit_strain, eps_y);
  EXPECT_DOUBLE_EQ(m.s.limit_xd, -3.5 / (-3.5 - eps_y));
  // The block holds the DIN values.
  NA_EC2_Block din{};
  // The second argument 1 of the derivation makes it fill the block of the set, so a block freshly
  // initialised for the same code has to compare equal.
  Init_NA_EC2_Block_For_Code(1, &din);
  EXPECT_EQ(Compare_NA_EC2_Block(m.s.ec2, &din), 0);
}

TEST(Material_Derive, SteelLawByDesignCodeAndDuctilityClass) {
  // EN 1992-1-1 Annex C, Table C.1: class A k = ftk/fyk 1.05, eps_uk 2.5 %;
  // class B 1.08, 5.0 %; 3.2.7(2) recommends eps_ud = 0.9 eps_uk, and the
  // inclined branch of Fig. 3.8 runs from fyd at eps_yd = fyd / Es to
  // k fyk / gamma_s at eps_uk: at eps_ud it carries
  // fyd + (k fyk / gamma_s - fyd) (eps_ud - eps_yd) / (eps_uk - eps_yd)
  // (B500A: 434.78 + 21.74 * 20.326 / 22.826 = 454.14 MN/m2).  DIN 1045-1
  // and the German annex take 1.05 fyk and 25 per mille for every grade,
  // reached at the end of the law (eps_uk = eps_su below).
  struct Case {
    // The first three numbers select the rules and the bar, the last three are the expected law.
    // For {1, 0, 4}, for example, ftk = 1.08 * 500 = 540 and eps_su = 0.9 * 50 = 45.
    int en, variant, grade;
    double ftk, eps_su, eps_uk;
  } cases[] = {
      {1, 0, 3, 525, 22.5, 25},   {1, 0, 4, 540, 45, 50},   {1, 0, 7, 577.5, 22.5, 25},
      {1, 0, 8, 594, 45, 50},     {1, 0, 9, 630, 22.5, 25}, {1, 0, 10, 648, 45, 50},
      {1, 1, 3, 525, 25, 25},     {1, 1, 4, 525, 25, 25},   {0, 0, 3, 525, 25, 25},
      {0, 0, 4, 525, 25, 25},     {1, 0, 6, 420, 25, 25},   {1, 0, 11, 550, 20, 20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.en << " " << k.variant << " " << k.grade);
    Owned_Set m;
    Newer(m.s, k.en);
    m.c().class_index = 9;
    m.r().grade_index = k.grade;
    m.s.gamma_c = 1.5, m.s.gamma_s = 1.15;
    // The variant is written to the block before the derivation, which is called with 0 so that
    // the block keeps it.
    Set_NA_EC2_Variant(m.s.ec2, k.variant);
    EXPECT_EQ(Material_Set_Derive(&m.s, 0), 0);
    EXPECT_NEAR(m.r().ftk, k.ftk, 1e-9);
    const double fyd = m.r().fyk / 1.15, eps_yd = 1000.0 * fyd / 200000.0;
    // Where eps_su equals eps_uk the last quotient is 1 and ftd is simply ftk / 1.15. In the other
    // rows the branch is cut before its end and ftd stays below that.
    const double ftd = fyd + (k.ftk / 1.15 - fyd) * (k.eps_su - eps_yd) / (k.eps_uk - eps_yd);
    EXPECT_NEAR(m.r().ftd, ftd, 1e-9);
    EXPECT_NEAR(m.r().eps_su, k.eps_su, 1e-12);
  }
  // B500A with the recommended values, written out.
  Owned_Set a;
  Newer(a.s, 1);
  a.c().class_index = 9;
  a.r().grade_index = 3;
  a.s.gamma_c = 1.5, a.s.gamma_s = 1.15;
  Set_NA_EC2_Variant(a.s.ec2, 0);
  EXPECT_EQ(Material_Set_Derive(&a.s, 0), 0);
  // A literal instead of the formula of the loop, so an error shared by the formula and the code
  // would show. The tolerance covers the rounding to two decimals.
  EXPECT_NEAR(a.r().ftd, 454.14, 0.005);
}

TEST_F(Material_Annex, EurocodeTakesTheActiveAnnexFactorsOnlyWithTheAnnex) {
  Owned_Set m;
  Newer(m.s, 1);
  m.c().class_index = 9;
  m.c().density = 2400;
  m.r().grade_index = 3;  // B500A
  // As the staircase does: derive without the annex, take the factors of
  // the block, derive with the annex.
  m.s.situation = 0;
  EXPECT_EQ(Material_Set_Derive(&m.s, 0), 0);
  // The block now active is that of "Deutschland", so the set receives 1.6 and 1.2, the values
  // SetUp wrote.
  Material_Safety_Factors(4, 30, 0, &m.s.gamma_c, &m.s.gamma_s, Get_NA_EC2_Block());
  // Cleared so that the 0.9 expected below has to come from the second derivation and cannot be a
  // leftover of the first.
  m.c().alpha_cc = 0;
  EXPECT_EQ(Material_Set_Derive(&m.s, 1), 0);
  EXPECT_DOUBLE_EQ(m.s.ec2->alpha_cc, 0.9);
  EXPECT_DOUBLE_EQ(m.s.gamma_c, 1.6);
  EXPECT_DOUBLE_EQ(m.s.gamma_s, 1.2);
  EXPECT_DOUBLE_EQ(m.c().alpha_cc, 0.9);
  // 0.9 * 30 / 1.6 = 16.875, against 20 with a factor of 1.5 and alpha 1.0.
  EXPECT_DOUBLE_EQ(m.c().fcd, 0.9 * 30 / 1.6);
  EXPECT_DOUBLE_EQ(m.c().fcm, 38);
  EXPECT_NEAR(m.c().ecm, 22000 * std::pow(3.8, 0.3), 1e-9);
  EXPECT_DOUBLE_EQ(m.c().fctk_005, 0.7 * m.c().fctm);
  EXPECT_DOUBLE_EQ(m.r().fyd, 500 / 1.2);
  // The set holds the recommended rules (variant 0): the branch towards
  // 1.05 fyk / gamma_s at 25 per mille, cut at 22.5.
  const double fyd = 500 / 1.2, eps_yd = 1000 * fyd / 200000;
  // With fyd = 416.67 and eps_yd = 2.083 this gives 416.67 + 20.83 * 20.417 / 22.917, about 435.2.
  EXPECT_NEAR(m.r().ftd, fyd + (1.05 * 500 / 1.2 - fyd) * (22.5 - eps_yd) / (25 - eps_yd), 1e-9);
  EXPECT_DOUBLE_EQ(m.r().es, 200000);

  // Without the annex the block keeps what it holds.
  m.s.ec2->alpha_cc = 0.77;
  // 0.77 differs from the 0.9 of the annex, so a derivation that refilled the block would be
  // noticed.
  Material_Set_Derive(&m.s, 0);
  EXPECT_DOUBLE_EQ(m.s.ec2->alpha_cc, 0.77);
}

// DIN 1045-1 9.1.6 (2): alpha = 0.85 for normal-weight concrete, 0.75 for
// lightweight concrete with the parabola-rectangle diagram. LC25/28 of
// 1800 kg/m³: fcd = 0.75 * 25 / 1.5 = 12.5 N/mm², C25/30 0.85 * 25 / 1.5.
TEST(Material_Derive, Din1045_1LightweightConcreteTakesItsAlpha) {
  for (const bool lightweight : {true, false}) {
    SCOPED_TRACE(lightweight);
    Owned_Set m;
    Newer(m.s, 0);
    m.c().class_index = 8;
    // Density and flag are set to agree with each other, and both cases share the class and the
    // factors, so the difference in fcd comes from alpha alone.
    m.c().density = lightweight ? 1800 : 2400;
    m.c().lightweight = lightweight ? 1 : 0;
    m.r().grade_index = 4;
    Material_Safety_Factors(1, 25, 0, &m.s.gamma_c, &m.s.gamma_s, nullptr);
    // An ASSERT, because the strengths expected below are worked out with 1.5 and would mean
    // nothing with another factor.
    ASSERT_DOUBLE_EQ(m.s.gamma_c, 1.5);
    EXPECT_EQ(Material_Set_Derive(&m.s, 1), 0);
    EXPECT_EQ(m.c().lightweight, lightweight ? 1 : 0);
    EXPECT_DOUBLE_EQ(m.c().fck, 25.0);
    EXPECT_DOUBLE_EQ(m.c().alpha_cc, lightweight ? 0.75 : 0.85);
    EXPECT_NEAR(m.c().fcd, lightweight ? 12.5 : 14.1666666667, 1e-9);
  }
}

TEST_F(Material_Annex, EurocodeLightweightAndMissingFactorsComeFromTheBlock) {
  Owned_Set m;
  Newer(m.s, 1);
  m.c().class_index = 9;
  // The flag is left alone: a density of 1800 is enough for the derivation to mark the concrete as
  // lightweight.
  m.c().density = 1800;
  m.r().grade_index = 3;
  EXPECT_EQ(Material_Set_Derive(&m.s, 1), 0);
  EXPECT_EQ(m.c().lightweight, 1);
  // 0.4 + 0.6 * 1800 / 2200 = 0.891.
  EXPECT_DOUBLE_EQ(m.c().eta1, 0.4 + 0.6 * 1800 / 2200);
  // 0.8 is the alpha_lcc written by SetUp; the alpha_cc of normal-weight concrete would be 0.9.
  EXPECT_DOUBLE_EQ(m.c().alpha_cc, 0.8);
  // No factors given: the serviceability factors of the block.
  EXPECT_DOUBLE_EQ(m.s.gamma_c, 1.05);
  // SetUp changes gamma_c_sls but not the steel factor, so this is the value carried over from the
  // standard set.
  EXPECT_DOUBLE_EQ(m.s.gamma_s, 1.0);
}

TEST(Material_Derive, ValidationCorrections) {
  struct Case {
    // Each row holds the code flags, then class and grade before and after the check. The
    // replacement depends on the code: class 31 becomes 22 with onorm but 7 with en1992_1_1. The
    // third row is valid and passes unchanged, and negative indices become 0.
    int onorm, en, class_in, class_out, grade_in, grade_out;
  } cases[] = {
      {1, 0, 31, 22, 14, 12}, {1, 0, 16, 29, 6, 11}, {1, 0, 12, 12, 4, 4},
      {0, 1, 31, 7, 14, 3},   {0, 0, -2, 0, -1, 0},
  };
  for (const Case& k : cases) {
    Owned_Set m;
    m.s.newer_code = 5;  // taken as 1
    m.s.onorm = k.onorm;
    m.s.en1992_1_1 = k.en;
    m.c().class_index = k.class_in;
    m.c().density = 2400;
    m.r().grade_index = k.grade_in;
    // The check is called on its own here, so the corrected indices are seen before a derivation
    // works with them.
    Material_Set_Validate(&m.s);
    EXPECT_EQ(m.s.newer_code, 1);
    EXPECT_EQ(m.c().class_index, k.class_out) << k.class_in;
    EXPECT_EQ(m.r().grade_index, k.grade_out) << k.grade_in;
    EXPECT_GE(m.c().exponent_n, 1.0);
  }
}

TEST(Material_Derive, DinFb102ClearsLightweightAndTheEditionFlag) {
  // Set to 1 beforehand, so the 0 read after the derivation can only have been written by it.
  Set_DIN_1045_1_Edition(1);
  Owned_Set m;
  m.s.newer_code = 1;
  m.s.din_fb102 = 1;
  m.c().class_index = 9;
  // The flag and the density of 1600 both say lightweight; under this code both are overruled.
  m.c().lightweight = 1;
  m.c().density = 1600;
  m.r().grade_index = 4;
  Material_Set_Derive(&m.s, 0);
  EXPECT_EQ(m.c().lightweight, 0);
  EXPECT_DOUBLE_EQ(m.c().density, 2200);
  EXPECT_DOUBLE_EQ(m.c().eta1, 1.0);
  EXPECT_EQ(Get_DIN_1045_1_Edition(), 0);
  // The edition is not part of the set but shared between tests, and this test has no fixture to
  // put it back.
  Set_DIN_1045_1_Edition(1);
}

TEST(Material_Derive, GlassFibreBarsForceGivenFactors) {
  Owned_Set m;
  Newer(m.s, 0);
  m.c().class_index = 9;
  // This grade overrides what the caller gives: the 1.15 set below is replaced by 2.0 and the
  // situation becomes 2.
  m.r().grade_index = 5;
  m.s.gamma_c = 1.5;
  m.s.gamma_s = 1.15;
  EXPECT_EQ(Material_Set_Derive(&m.s, 0), 0);
  EXPECT_EQ(m.s.situation, 2);
  EXPECT_DOUBLE_EQ(m.s.gamma_s, 2.0);
  EXPECT_DOUBLE_EQ(m.r().fyk, 580);
  EXPECT_DOUBLE_EQ(m.r().es, 60000);
  EXPECT_DOUBLE_EQ(m.r().ftk, 580);
  // The bar has no yield plateau: its law ends where the elastic line reaches fyd = 580 / 2.0 =
  // 290, at 4.83 per mille.
  EXPECT_DOUBLE_EQ(m.r().eps_su, 1000.0 * 290 / 60000);
}

TEST(Material_Derive, GivenLimitXdAndTheCutToEpsSu) {
  Owned_Set m(2);
  Newer(m.s, 0);
  m.s.gamma_c = 1.5;
  m.s.gamma_s = 1.15;
  m.c().class_index = 9;
  m.c().density = 2400;
  m.s.limit_xd = 0.45;
  m.r(0).grade_index = 4;
  m.r(1).grade_index = 4;
  EXPECT_EQ(Material_Set_Derive(&m.s, 0), 0);
  // The strain triangle solved for the steel: at x/d = 0.45 and 3.5 per mille at the concrete edge
  // the bar has 3.5 * (2.222 - 1) = 4.28 per mille. This exceeds the yield strain of 2.17 that
  // applies without a given depth.
  EXPECT_DOUBLE_EQ(m.r().limit_strain, 3.5 * (1 / 0.45 - 1));
  EXPECT_DOUBLE_EQ(m.s.limit_xd, 0.45);

  // A free grade whose eps_su is below the strain at the limit depth.
  m.r(1).grade_index = 13;
  m.r(1).fyk = 500;
  m.r(1).es = 200000;
  m.r(1).eps_su = 2.0;
  // Zero stands for "not given". The derivation fills ftk from fyk, which gives a law without
  // hardening, and works out the limit strain itself.
  m.r(1).ftk = 0;
  m.r(1).limit_strain = 0;
  // The return value 1 does not mean that the set was left alone: the values checked below are
  // filled in all the same.
  EXPECT_EQ(Material_Set_Derive(&m.s, 0), 1);
  EXPECT_STREQ(m.r(1).name, " frei");
  // The given depth asks for 4.28 per mille, but the bar ends at eps_su = 2.0, so the smaller
  // value is kept.
  EXPECT_DOUBLE_EQ(m.r(1).limit_strain, 2.0);
  EXPECT_DOUBLE_EQ(m.r(1).ftk, 500);
  EXPECT_DOUBLE_EQ(m.r(1).fyk_compression, 500);

  // A newer-code set without reinforcement has no limits.
  Owned_Set bare(0);
  Newer(bare.s, 0);
  bare.c().class_index = 9;
  // As above, 1 is returned and the concrete is derived nevertheless.
  EXPECT_EQ(Material_Set_Derive(&bare.s, 0), 1);
  EXPECT_DOUBLE_EQ(bare.c().fck, 30);
}

TEST(Material_Derive, FreeClassKeepsGivenValues) {
  Owned_Set m;
  Newer(m.s, 0);
  m.s.gamma_c = 1.5;
  m.s.gamma_s = 1.15;
  m.c().class_index = 30;
  m.r().grade_index = 4;
  // The values are fck, fcd, eps_c2, eps_cu, exponent and ecm. The fcd of 27.2 does not last: the
  // derivation works it out again as 0.85 * 32 / 1.5 = 18.13, while strains, exponent and modulus
  // are kept.
  ASSERT_EQ(Set_Material_Values(&m.s, 0, 0, 32, 27.2, -2.1, -3.4, 1.8, 31000, 0), 0);
  // Needed for the 0.85 below, since a density of 0 would count as lightweight.
  m.c().density = 2400;
  Material_Set_Derive(&m.s, 0);
  EXPECT_STREQ(m.c().name, " frei");
  EXPECT_DOUBLE_EQ(m.c().ecm, 31000);
  EXPECT_DOUBLE_EQ(m.c().eps_c2, -2.1);
  EXPECT_DOUBLE_EQ(m.c().exponent_n, 1.8);
  EXPECT_DOUBLE_EQ(m.c().fcd, 0.85 * 32 / 1.5);
  EXPECT_DOUBLE_EQ(m.c().fcm, 40);
  EXPECT_NEAR(m.c().fctm, 0.3 * std::pow(32.0, 2.0 / 3.0), 1e-12);
}

TEST(Material_Derive, NonlinearCalculationValuesKeepTheDesignStrengths) {
  Owned_Set m;
  Newer(m.s, 0);
  m.s.gamma_c = 1.5;
  m.s.gamma_s = 1.15;
  m.s.calc_values = 1;
  m.c().class_index = 9;
  m.c().density = 2400;  // normal-weight concrete (a density of 0 reads as lightweight)
  m.r().grade_index = 4;
  Material_Set_Derive(&m.s, 0);
  EXPECT_DOUBLE_EQ(m.s.gamma_c, 1.3);
  EXPECT_DOUBLE_EQ(m.s.gamma_s, 1.3);
  // fck is scaled to 30 * 1.3 / 1.5 = 26, so that dividing by the common factor 1.3 gives the old
  // design strength again: 0.85 * 26 / 1.3 = 17 = 0.85 * 30 / 1.5.
  EXPECT_DOUBLE_EQ(m.c().fck, 30 * 1.3 / 1.5);
  EXPECT_NEAR(m.c().fcd, 0.85 * 30 / 1.5, 1e-12);
  EXPECT_NEAR(m.r().fyd, 500 / 1.15, 1e-12);
  // The compression value is not scaled along and stays at the 500 of the grade.
  EXPECT_DOUBLE_EQ(m.r().fyk_compression, 500);
}

// Calculation values ------------------------------------------------------------

namespace {

// C30/37 and B500B under EN 1992-1-1 with the serviceability factors 1.0.
void En_Set(Owned_Set& m, int selector) {
  Newer(m.s, 1);
  // Initialising overwrites the block, so the serviceability factors are set after it.
  Init_NA_EC2_Block(m.s.ec2);
  m.s.ec2->gamma_c_sls = 1.0;
  m.s.ec2->gamma_s_sls = 1.0;
  m.s.gamma_c = 1.5;
  m.s.gamma_s = 1.15;
  m.s.law_selector = selector;
  m.c().class_index = 9;
  m.c().density = 2400;
  m.r().grade_index = 4;
  // Derived with 0, so the block keeps the factors set above and an active annex does not enter.
  Material_Set_Derive(&m.s, 0);
}

// Restores on leaving the scope, also when an ASSERT ends the test early. The conversion holds one
// saved set at a time, so a forgotten restore would make the conversions of later tests fail.
// Declare it after the Owned_Set: it is then destroyed first, while the entries still exist.
struct Restore_Guard {
  Material_Set* s;
  ~Restore_Guard() { Material_Set_Restore(s); }
};

}  // namespace

TEST(Material_Calc_Values, ModeOneParabolaAndElasticPlastic) {
  for (int selector : {0, 2, 3}) {
    Owned_Set m;
    En_Set(m, selector);
    m.s.modular_ratio = 15;
    // With the last argument 1 the passed 1.5 and 1.15 do not count; the serviceability factors of
    // the block do. RestoreGivesBackTheDerivedSet shows the mode 0, which takes the passed ones.
    ASSERT_EQ(Material_Set_Calc_Values(&m.s, 1.5, 1.15, 1), 1);
    Restore_Guard guard{&m.s};
    EXPECT_DOUBLE_EQ(m.s.gamma_c, 1.0);
    EXPECT_DOUBLE_EQ(m.s.gamma_s, 1.0);
    EXPECT_DOUBLE_EQ(m.c().alpha_cc, 1.0);
    EXPECT_DOUBLE_EQ(m.c().fcd, 30) << selector;
    // Index 30 marks a free class, whose strains, exponent and modulus are taken as given, so the
    // converted values are not replaced by table values.
    EXPECT_EQ(m.c().class_index, 30);
    EXPECT_EQ(m.c().law_type, 0);
    EXPECT_DOUBLE_EQ(m.r().fyd, 500);
    EXPECT_DOUBLE_EQ(m.r().ftk, 540);
    // The law now runs to its end at eps_uk = 50 and not to the design limit of 45.
    EXPECT_DOUBLE_EQ(m.r().eps_su, 50);
    EXPECT_DOUBLE_EQ(m.r().limit_strain, 2.5);
    if (selector == 3) {
      // Selector 3 takes the concrete modulus from the modular ratio: 200000 / 15 = 13333. The
      // line reaches 30 N/mm² at 2.25 per mille, and the exponent 1.0 makes it straight.
      EXPECT_NEAR(m.c().ecm, 200000.0 / 15, 1e-9);
      EXPECT_NEAR(m.c().eps_c2, -1000 * 30 / (200000.0 / 15), 1e-12);
      EXPECT_DOUBLE_EQ(m.c().exponent_n, 1.0);
    } else if (selector == 2) {
      const double e = 22000 * std::pow(3.8, 0.3);
      EXPECT_NEAR(m.c().ecm, e, 1e-9);
      // Selector 2 does the same with the modulus of the code, about 32837, which gives roughly
      // -0.91 per mille.
      EXPECT_NEAR(m.c().eps_c2, -1000 * 30 / e, 1e-12);
    } else {
      EXPECT_DOUBLE_EQ(m.c().eps_c2, -2.0);
    }
  }
}

TEST(Material_Calc_Values, NonlinearLawOfMeanValues) {
  Owned_Set m;
  En_Set(m, 1);
  ASSERT_EQ(Material_Set_Calc_Values(&m.s, 1.5, 1.15, 1), 1);
  Restore_Guard guard{&m.s};
  const double eps_c1 = -0.7 * std::pow(38.0, 0.31);
  const double ecm = 22000 * std::pow(3.8, 0.3);
  // The mean strength fcm = 30 + 8 is used, without alpha or safety factor.
  EXPECT_DOUBLE_EQ(m.c().fcd, 38);
  EXPECT_NEAR(m.c().eps_c2, eps_c1, 1e-12);
  EXPECT_NEAR(m.c().ecm, ecm, 1e-9);
  // With eps_c1 = -2.16 the first term is about 1.96, so the lower bound of 1.05 does not take
  // effect for this class.
  EXPECT_NEAR(m.c().exponent_n, std::max(-1.05 * ecm * eps_c1 / (1000 * 38), 1.05), 1e-12);
  EXPECT_EQ(m.c().law_type, 1);
  EXPECT_EQ(m.c().class_index, 30);
}

TEST(Material_Calc_Values, CreepAndShrinkageOnTheConcreteLaw) {
  Owned_Set m;
  En_Set(m, 0);
  m.c().creep_coefficient = 2.0;
  m.c().shrinkage_strain = -0.5;
  const double ecm = m.c().ecm;
  ASSERT_EQ(Material_Set_Calc_Values(&m.s, 1.5, 1.15, 1), 1);
  // Creep stretches the law along the strain axis by 1 + 2.0 = 3: both strains are multiplied by
  // it and the modulus is divided by it, while shrinkage becomes the initial strain.
  EXPECT_DOUBLE_EQ(m.c().eps_c2, -6.0);
  EXPECT_DOUBLE_EQ(m.c().eps_cu, -10.5);
  EXPECT_DOUBLE_EQ(m.c().ecm, ecm / 3);
  EXPECT_DOUBLE_EQ(m.c().strain_shift, -0.5);
  // Restored by hand and not by a guard, because the restored values are checked next.
  ASSERT_EQ(Material_Set_Restore(&m.s), 1);
  // The initial strain of the law goes back with the rest.
  EXPECT_DOUBLE_EQ(m.c().strain_shift, 0.0);
  EXPECT_DOUBLE_EQ(m.c().eps_c2, -2.0);
  EXPECT_DOUBLE_EQ(m.c().ecm, ecm);
}

TEST(Material_Calc_Values, RestoreGivesBackTheDerivedSet) {
  Owned_Set m;
  En_Set(m, 2);
  EXPECT_EQ(Material_Set_Restore(&m.s), 0);  // nothing saved
  // Copies by value, since the conversion writes into the entries themselves.
  const Concrete_Entry before_c = m.c();
  const Rebar_Entry before_r = m.r();
  ASSERT_EQ(Material_Set_Calc_Values(&m.s, 1.3, 1.1, 0), 1);
  EXPECT_DOUBLE_EQ(m.s.gamma_c, 1.3);
  EXPECT_DOUBLE_EQ(m.c().fcd, before_c.alpha_cc * 30 / 1.3);
  ASSERT_EQ(Material_Set_Restore(&m.s), 1);
  EXPECT_EQ(Material_Set_Calc_Values_Held(), 0);
  EXPECT_EQ(m.c().class_index, before_c.class_index);
  EXPECT_DOUBLE_EQ(m.c().fck, before_c.fck);
  EXPECT_DOUBLE_EQ(m.c().fcd, before_c.fcd);
  EXPECT_DOUBLE_EQ(m.c().ecm, before_c.ecm);
  EXPECT_DOUBLE_EQ(m.c().alpha_cc, before_c.alpha_cc);
  EXPECT_DOUBLE_EQ(m.r().ftk, before_r.ftk);
  EXPECT_DOUBLE_EQ(m.r().eps_su, before_r.eps_su);
  EXPECT_DOUBLE_EQ(m.r().limit_strain, before_r.limit_strain);
  EXPECT_DOUBLE_EQ(m.s.gamma_c, 1.5);
  EXPECT_DOUBLE_EQ(m.s.gamma_s, 1.15);
  // The first restore used up the saved values, so a second one finds nothing and returns 0.
  EXPECT_EQ(Material_Set_Restore(&m.s), 0);
}

TEST(Material_Calc_Values, SecondConversionIsRefusedUntilTheRestore) {
  Owned_Set a, b;
  En_Set(a, 0);
  En_Set(b, 0);
  ASSERT_EQ(Material_Set_Calc_Values(&a.s, 1.5, 1.15, 1), 1);
  EXPECT_EQ(Material_Set_Calc_Values(&a.s, 1.5, 1.15, 1), 0);
  // The refusal does not depend on the set: the saved values exist once for the module, so another
  // set has to wait as well.
  EXPECT_EQ(Material_Set_Calc_Values(&b.s, 1.5, 1.15, 1), 0);
  EXPECT_DOUBLE_EQ(b.s.gamma_c, 1.5);  // untouched
  ASSERT_EQ(Material_Set_Restore(&a.s), 1);
  EXPECT_DOUBLE_EQ(a.c().fcd, 1.0 * 30 / 1.5);  // alpha_cc of the EC values
  EXPECT_EQ(Material_Set_Calc_Values(&b.s, 1.5, 1.15, 1), 1);
  EXPECT_EQ(Material_Set_Restore(&b.s), 1);
}

TEST(Material_Calc_Values, RestoreAfterTheRebarCountGrewTouchesOnlySavedEntries) {
  Owned_Set m(1);
  En_Set(m, 0);
  ASSERT_EQ(Material_Set_Calc_Values(&m.s, 1.5, 1.15, 1), 1);
  // The owner reallocates the set meanwhile: three entries now.
  Owned_Set grown(3);
  En_Set(grown, 0);
  grown.r(2).grade_index = 3;
  // The restore goes by the saved values and not by the set they came from: it accepts another set
  // object and writes as many bars as were saved, here one.
  ASSERT_EQ(Material_Set_Restore(&grown.s), 1);
  EXPECT_EQ(grown.r(0).grade_index, 4);
  // Grade 3 was put there as a marker; writing past the saved count would have changed it.
  EXPECT_EQ(grown.r(2).grade_index, 3);
  EXPECT_EQ(Material_Set_Calc_Values_Held(), 0);
}

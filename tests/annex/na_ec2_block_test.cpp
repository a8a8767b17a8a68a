/*
 * Checks the block of EC2 parameters: its defaults by code and edition, comparison, copying,
 * option checks, and the text body of its file section. Blocks come from Zeroed, so that a field
 * nobody set reads as 0. The section tests write a body of version 18, cut or damage it, and read
 * it into a zeroed block. What the text does not hold must then come from the reader, which picks
 * it by version and variant. The DIN defaults depend on a process-wide edition, so the test that
 * changes it restores it through EditionGuard.
 */
#include "annex/na_ec2_block.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "annex/designation.hpp"
#include "annex/stream_helpers.hpp"
#include "common/text/cp850.hpp"

namespace {

// A block in zeroed memory, so that byte comparisons see no stale padding.
std::unique_ptr<NA_EC2_Block> Zeroed() {
  auto b = std::make_unique<NA_EC2_Block>();
  std::memset(b.get(), 0, sizeof(NA_EC2_Block));
  return b;
}

// The reference block of the tests: Eurocode defaults in zeroed memory, variant 0 and version 1.
std::unique_ptr<NA_EC2_Block> EC_Block() {
  auto b = Zeroed();
  Init_NA_EC2_Block(b.get());
  return b;
}

// Saves the edition at construction and sets it again on destruction, so it has to stand before
// the first change of the edition.
struct EditionGuard {
  int saved = Get_DIN_1045_1_Edition();
  ~EditionGuard() { Set_DIN_1045_1_Edition(saved); }
};

TEST(EC2Block, EurocodeDefaults) {
  auto b = EC_Block();
  EXPECT_EQ(b->variant, 0);
  EXPECT_EQ(b->version, 1);
  // The index is the design situation, as in situation_name. The last one, the accidental
  // situation, has the lower factors 1.2 and 1.0, and the bridge arrays start with the same
  // values.
  const double gc[4] = {1.5, 1.5, 1.5, 1.2}, gs[4] = {1.15, 1.15, 1.15, 1.0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(b->gamma_c[i], gc[i]);
    EXPECT_DOUBLE_EQ(b->gamma_s[i], gs[i]);
    EXPECT_DOUBLE_EQ(b->gamma_c_br[i], gc[i]);
    EXPECT_DOUBLE_EQ(b->gamma_s_br[i], gs[i]);
  }
  EXPECT_DOUBLE_EQ(b->gamma_c_sls, 1.0);
  EXPECT_DOUBLE_EQ(b->alpha_cc, 1.0);
  EXPECT_DOUBLE_EQ(b->alpha_lcc, 0.85);
  EXPECT_DOUBLE_EQ(b->c_rdc, 0.18);
  EXPECT_DOUBLE_EQ(b->cot_theta_max, 2.5);
  EXPECT_DOUBLE_EQ(b->r_sup[1], 1.10);
  EXPECT_EQ(b->opt_k2, 2);
  EXPECT_EQ(b->hsc_class_fire, 1);
  EXPECT_STREQ(b->exposure_name[1], "X0 ");
  EXPECT_STREQ(b->roughness_name[3], "sehr glatt");
  EXPECT_STREQ(b->situation_name[0], "ständig/veränderlich"_cp);
  EXPECT_STREQ(b->situation_name[3], "außergewöhnlich"_cp);
}

TEST(EC2Block, EurocodeCodesFillExactlyTheEurocodeDefaults) {
  auto ec = EC_Block();
  for (int code : {4, 21}) {
    auto b = Zeroed();
    Init_NA_EC2_Block_For_Code(code, b.get());
    EXPECT_EQ(Compare_NA_EC2_Block(b.get(), ec.get()), 0) << code;
    // The byte comparison also covers what Compare_NA_EC2_Block leaves out, such as the version
    // and the names. It works only because both blocks started from zeroed memory.
    EXPECT_EQ(std::memcmp(b.get(), ec.get(), sizeof(NA_EC2_Block)), 0) << code;
  }
}

TEST(EC2Block, DinDefaultsFollowTheEdition) {
  EditionGuard guard;
  Set_DIN_1045_1_Edition(1);
  auto b = Zeroed();
  Init_NA_EC2_Block_For_Code(1, b.get());
  const double c1[4] = {2.4, 2.0, 1.4, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(b->c_rough[i], c1[i]);
    EXPECT_DOUBLE_EQ(b->nu_rough[i], 0.75);
  }
  Set_DIN_1045_1_Edition(0);
  // Fills the same block again: the values of the other edition must replace all four entries and
  // not just those that were zero.
  Init_NA_EC2_Block_For_Code(1, b.get());
  const double c0[4] = {0.5, 0.4, 0.2, 0}, nu0[4] = {0.7, 0.5, 0.2, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(b->c_rough[i], c0[i]);
    EXPECT_DOUBLE_EQ(b->nu_rough[i], nu0[i]);
  }
}

// The zeroed block shows which fields the DIN fill does not touch: k_stress_br, r_sup and r_inf
// stay 0. A caller that needs them has to set them, as Din_Block does.
TEST(EC2Block, DinFillCopiesBuildingValuesToBridgesAndLeavesTheRest) {
  auto b = Zeroed();
  Init_NA_EC2_Block_For_Code(0, b.get());
  EXPECT_DOUBLE_EQ(b->gamma_c[3], 1.3);
  EXPECT_DOUBLE_EQ(b->alpha_cc, 0.85);
  EXPECT_DOUBLE_EQ(b->alpha_cc_br, 0.85);
  EXPECT_DOUBLE_EQ(b->cot_theta_min_br, 0.5773503);
  EXPECT_DOUBLE_EQ(b->as_min_col_br, 0.15);
  EXPECT_EQ(b->opt_k2, 1);
  EXPECT_EQ(b->opt_k4, 1);
  EXPECT_EQ(b->opt_nu1_br, b->opt_nu1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(b->k_stress_br[i], 0.0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(b->r_sup[i], 0.0);
    EXPECT_EQ(b->r_inf[i], 0.0);
  }
}

// The tolerance for numbers is 0.0001: that difference is still equal, 0.00011 is not. Options and
// the variant must match exactly. The version, the two aux values and the names are not compared.
TEST(EC2Block, ComparisonToleranceAndIgnoredFields) {
  auto a = EC_Block();
  auto b = EC_Block();
  b->version = 7;
  b->aux_value_1 = 3;
  b->aux_value_2 = 4;
  std::strcpy(b->roughness_name[0], "anders");
  EXPECT_EQ(Compare_NA_EC2_Block(a.get(), b.get()), 0);

  b = EC_Block();
  b->beta1 = a->beta1 + 0.0001;
  EXPECT_EQ(Compare_NA_EC2_Block(a.get(), b.get()), 0);
  b->beta1 = a->beta1 + 0.00011;
  EXPECT_EQ(Compare_NA_EC2_Block(a.get(), b.get()), 1);
  b->r_inf[1] = 0;  // last compared double
  // Takes beta1 back to the value of the other block, so that r_inf[1] alone causes the
  // difference.
  b->beta1 = a->beta1;
  EXPECT_EQ(Compare_NA_EC2_Block(a.get(), b.get()), 1);

  b = EC_Block();
  b->aux_option = 2;
  EXPECT_EQ(Compare_NA_EC2_Block(a.get(), b.get()), 1);
  b = EC_Block();
  b->variant = 1;
  EXPECT_EQ(Compare_NA_EC2_Block(a.get(), b.get()), 1);
  b = EC_Block();
  b->opt_nu1_br = 1;
  EXPECT_EQ(Compare_NA_EC2_Block(a.get(), b.get()), 1);

  // A block whose reading failed (version 0) equals every block.
  b->version = 0;
  // opt_nu1_br still differs from the lines above, so the 0 comes from the version alone. Callers
  // cannot take 0 as proof of equal values without looking at the version.
  EXPECT_EQ(Compare_NA_EC2_Block(a.get(), b.get()), 0);
  EXPECT_EQ(Compare_NA_EC2_Block(a.get(), nullptr), 1);
  EXPECT_EQ(Compare_NA_EC2_Block(nullptr, a.get()), 1);
}

TEST(EC2Block, CopyKeepsVersionAndAuxValuesOfTheDestination) {
  auto src = EC_Block();
  src->variant = 1;
  src->gamma_c[0] = 1.35;
  src->version = 18;
  src->aux_value_1 = 5;
  src->aux_value_2 = 6;
  auto dst = Zeroed();
  Init_NA_EC2_Block_For_Code(1, dst.get());
  dst->version = 3;
  dst->aux_value_1 = 7;
  dst->aux_value_2 = 8;
  // Source and destination hold different versions and aux values beforehand, so the checks show
  // which side each field comes from.
  Copy_NA_EC2_Block(dst.get(), src.get());
  EXPECT_EQ(dst->variant, 1);
  EXPECT_DOUBLE_EQ(dst->gamma_c[0], 1.35);
  EXPECT_EQ(dst->version, 3);
  EXPECT_EQ(dst->aux_value_1, 7);
  EXPECT_EQ(dst->aux_value_2, 8);
  EXPECT_EQ(Compare_NA_EC2_Block(dst.get(), src.get()), 0);
  Copy_NA_EC2_Block(dst.get(), nullptr);  // nothing happens
  Set_NA_EC2_Variant(dst.get(), 5);
  EXPECT_EQ(dst->variant, 5);
}

// The return value counts the options out of range. With 0 as second argument they are only
// counted, with 1 they are also set to their defaults, and the count still reports what was found.
TEST(EC2Block, OptionRangeCheck) {
  auto b = EC_Block();
  EXPECT_EQ(Check_NA_EC2_Options(b.get(), 0), 0);
  b->opt_v_min = 0;
  b->hsc_class_fire = 4;
  b->aux_option = 3;
  EXPECT_EQ(Check_NA_EC2_Options(b.get(), 0), 3);
  EXPECT_EQ(b->opt_v_min, 0);
  // Again 3, which shows that the first call repaired nothing.
  EXPECT_EQ(Check_NA_EC2_Options(b.get(), 1), 3);
  EXPECT_EQ(b->opt_v_min, 2);
  EXPECT_EQ(b->hsc_class_fire, 1);
  EXPECT_EQ(b->aux_option, 1);
  // Negative values are out of range; opt_conductivity is not checked.
  b->rebar_class_fire = -1;
  b->opt_conductivity = 9;
  // Only the negative rebar_class_fire counts; the 9 in opt_conductivity is neither counted nor
  // changed.
  EXPECT_EQ(Check_NA_EC2_Options(b.get(), 1), 1);
  EXPECT_EQ(b->rebar_class_fire, 0);
  EXPECT_EQ(b->opt_conductivity, 9);
  // The German variant keeps the fire coefficients at 1.0.
  b->variant = 1;
  // The fire coefficients are written even though the second argument is 0, so a call that only
  // counts can still change a block of variant 1.
  Check_NA_EC2_Options(b.get(), 0);
  EXPECT_EQ(b->k_fire_col, 1.0);
  EXPECT_EQ(b->k_m_fire, 1.0);
  EXPECT_EQ(Check_NA_EC2_Options(nullptr, 1), 0);
}

// --- the "#EC2" section ----------------------------------------------------

std::string Body_Of(const NA_EC2_Block* b) {
  // Writes to a temporary file and returns its text, which holds the numbered lines of the body
  // without a section header.
  std::FILE* f = std::tmpfile();
  Write_NA_EC2_Block(f, b);
  std::string text = test_streams::All_Text(f);
  std::fclose(f);
  return text;
}

// The body of an older version: lines 1 to 8 with the version number and
// the lines that version holds, cut from a body of version 18.
std::string Older_Body(const NA_EC2_Block* b, int version) {
  std::vector<std::string> lines;
  std::istringstream in(Body_Of(b));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The table of lowest versions below fits a body of exactly 30 lines; another length would cut
  // the wrong ones.
  EXPECT_EQ(lines.size(), 30u);
  lines[7] = " " + std::to_string(version);
  // Lowest version of each of the lines 9 to 30.
  const int since[31] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7,
                         7, 7, 7, 7, 8, 9, 10, 11, 12, 15, 15, 16, 17, 17, 18};
  std::string out;
  for (int n = 1; n <= 30; ++n)
    if (version >= since[n]) out += lines[n - 1] + "\n";
  return out;
}

// Reads into a zeroed block, so every other value in the result was set by the reader, from the
// text or from its own defaults.
std::unique_ptr<NA_EC2_Block> Read_Text(const std::string& text, int* status) {
  auto b = Zeroed();
  std::FILE* f = test_streams::From_Text(text);
  *status = Read_NA_EC2_Block(f, b.get());
  std::fclose(f);
  return b;
}

// The DIN fill leaves the last fields at 0, so they get values unlike the Eurocode ones. A test
// can then tell whether such a field was read or filled in.
std::unique_ptr<NA_EC2_Block> Din_Block(int variant) {
  auto b = Zeroed();
  Init_NA_EC2_Block_For_Code(1, b.get());
  b->variant = variant;
  for (int i = 0; i < 5; ++i) b->k_stress_br[i] = 0.5 + i * 0.1;
  b->r_sup[0] = 1.2;
  b->r_sup[1] = 1.3;
  b->r_inf[0] = 0.7;
  b->r_inf[1] = 0.6;
  return b;
}

TEST(EC2Section, WrittenBodyReadsBackRoundedToSixDecimals) {
  auto src = Din_Block(0);
  src->aux_value_1 = 0.25;
  src->aux_value_2 = 0.5;
  src->aux_option = 2;
  int status = -1;
  auto back = Read_Text(Body_Of(src.get()), &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(back->version, 18);
  // The source keeps more decimals than the file, for example 0.5773503 against 0.577350, but the
  // loss is far below the tolerance of the comparison.
  EXPECT_EQ(Compare_NA_EC2_Block(back.get(), src.get()), 0);
  EXPECT_DOUBLE_EQ(back->cot_theta_min, 0.57735);
  EXPECT_DOUBLE_EQ(back->k4_crack, 0.277778);
  EXPECT_DOUBLE_EQ(back->aux_value_1, 0.25);
  EXPECT_DOUBLE_EQ(back->aux_value_2, 0.5);
  EXPECT_EQ(back->aux_option, 2);
  EXPECT_DOUBLE_EQ(back->k_stress_br[4], 0.9);
  EXPECT_STREQ(back->exposure_name[11], "XS3");
  EXPECT_DOUBLE_EQ(back->k_fire_col, 1.0);  // DIN value written and read

  auto ec = EC_Block();
  ec->variant = 1;
  // The text holds the Eurocode fire coefficients together with variant 1, for which the reader
  // replaces them by 1.0. Writing and reading such a block does therefore not give the same values
  // back.
  back = Read_Text(Body_Of(ec.get()), &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(back->variant, 1);
  EXPECT_DOUBLE_EQ(back->k_fire_col, 1.0);  // 1.1 in the file
  EXPECT_DOUBLE_EQ(back->k_m_fire, 1.0);    // 0.95 in the file
}

TEST(EC2Section, VersionZeroBodyIsCompleted) {
  auto src = Din_Block(0);
  src->v_min = 0.04;
  src->nu_shear = 0.7;
  src->nu_torsion = 0.1;
  src->nu_l = 0.65;
  int status = -1;
  auto b = Read_Text(Older_Body(src.get(), 0), &status);
  EXPECT_EQ(status, 0);  // a whole body of the oldest layout
  EXPECT_EQ(b->version, 0);
  EXPECT_NEAR(b->v_min, 0.06, 1e-12);
  EXPECT_DOUBLE_EQ(b->nu_torsion, 0.7);
  EXPECT_DOUBLE_EQ(b->nu_l_torsion, 0.65);
  EXPECT_DOUBLE_EQ(b->gamma_c_sls, 1.0);
  EXPECT_DOUBLE_EQ(b->gamma_s_sls, 1.0);
  EXPECT_DOUBLE_EQ(b->alpha_cc, 1.0);  // line 13 absent: EC value
}

TEST(EC2Section, Version12IgnoresItsThreeOddPlaces) {
  auto src = Din_Block(0);
  src->aux_value_1 = 7;
  src->aux_value_2 = 8;
  src->gamma_c_sls = 1.3;
  src->gamma_s_sls = 1.4;
  int status = -1;
  // The text holds 7, 8, 1.3 and 1.4 in these fields, so the expected 0 and 1.0 show that the
  // reader passes over them in version 12.
  auto b = Read_Text(Older_Body(src.get(), 12), &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(b->version, 12);
  EXPECT_EQ(b->aux_value_1, 0);
  EXPECT_EQ(b->aux_value_2, 0);
  EXPECT_EQ(b->gamma_c_sls, 1.0);
  EXPECT_EQ(b->gamma_s_sls, 1.0);
  EXPECT_DOUBLE_EQ(b->aux_coef, 0.8);  // line 24 is read
}

// A body of version 14 ends before the bridge lines, so the variant decides: cot_theta_max_br
// becomes 1.75 for variant 1 and 2.5 for variant 0. k_stress_br[0] is 0.6 and not the 0.5 of the
// source, which shows that it was not read.
TEST(EC2Section, OlderBodiesTakeTheBridgeValuesOfTheirVariant) {
  int status = -1;
  auto german = Read_Text(Older_Body(Din_Block(1).get(), 14), &status);
  EXPECT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(german->cot_theta_max_br, 1.75);
  EXPECT_DOUBLE_EQ(german->c_rdc_br, 0.15);
  EXPECT_EQ(german->opt_nu1_br, 1);
  EXPECT_DOUBLE_EQ(german->gamma_c_br[3], 1.3);
  EXPECT_DOUBLE_EQ(german->r_sup[1], 1.10);
  EXPECT_DOUBLE_EQ(german->k_stress_br[0], 0.6);  // below version 16: EC values

  auto recommended = Read_Text(Older_Body(Din_Block(0).get(), 14), &status);
  EXPECT_DOUBLE_EQ(recommended->cot_theta_max_br, 2.5);
  EXPECT_DOUBLE_EQ(recommended->c_rdc_br, 0.18);

  auto v16 = Read_Text(Older_Body(Din_Block(0).get(), 16), &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(v16->version, 16);
  EXPECT_DOUBLE_EQ(v16->r_sup[0], 1.0);
  EXPECT_DOUBLE_EQ(v16->r_sup[1], 1.0);
  EXPECT_DOUBLE_EQ(v16->r_inf[0], 1.0);
  EXPECT_DOUBLE_EQ(v16->r_inf[1], 0.90);
  EXPECT_DOUBLE_EQ(v16->gamma_c_br[3], 1.2);
  EXPECT_DOUBLE_EQ(v16->k_stress_br[0], 0.5);  // line 27 read
  EXPECT_DOUBLE_EQ(v16->theta0_inv, 200);
}

TEST(EC2Section, CutOrDamagedBodyIsReported) {
  auto src = Din_Block(0);
  src->opt_nu1_l = 1;
  src->nu1_l = 0.33;
  // Cut at the start of line 10.
  std::string full = Older_Body(src.get(), 18);
  size_t pos = 0;
  for (int i = 0; i < 9; ++i) pos = full.find('\n', pos) + 1;
  int status = -1;
  auto b = Read_Text(full.substr(0, pos), &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(b->version, 0);
  EXPECT_EQ(b->opt_nu1_l, 1);                // line 9
  EXPECT_DOUBLE_EQ(b->nu1_l, 0.33);          // line 9
  EXPECT_DOUBLE_EQ(b->dc_dev, 1.5);          // line 1
  EXPECT_DOUBLE_EQ(b->as_min_col, 0.1);      // line 10 missing: EC value

  // Text where a number belongs.
  std::string damaged = full;
  damaged.replace(damaged.find('\n') + 2, 1, "x");
  b = Read_Text(damaged, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(b->version, 0);

  // A null stream is reported with the same status as a damaged body.
  EXPECT_EQ(Read_NA_EC2_Block(nullptr, b.get()), 1);
}

}  // namespace

// Steel and timber blocks: defaults, sections of every version, comparison
// and copy.

#include <gtest/gtest.h>

#include <string>

#include "annex/na_ec3_block.hpp"
#include "annex/na_ec5_block.hpp"
#include "stream_helpers.hpp"

using test_streams::From_Text;

namespace {

// Runs the block writer on a stream supplied by test_support::Written and returns the text, which
// a test can compare literally or feed back to Read_EC3.
std::string Written(const NA_EC3_Block& b) {
  return test_support::Written([&](std::FILE* f) { Write_NA_EC3_Block(f, &b); });
}

// The block starts with zeros, so a non-zero default seen after reading was put there by the
// reader. new_format 1 takes the layout that Write_NA_EC3_Block produces, 0 the older combined
// records.
NA_EC3_Block Read_EC3(const std::string& text, int new_format) {
  NA_EC3_Block b{};
  std::FILE* f = From_Text(text);
  Read_NA_EC3_Block(f, &b, new_format);
  std::fclose(f);
  return b;
}

}  // namespace

TEST(NA_EC3, RecommendedSectionIsTheDocumentedText) {
  NA_EC3_Block b;
  Init_NA_EC3_Block(&b);
  // The literal fixes field order, number format and line breaks of the file section. Both records
  // open with their version, 4.
  EXPECT_EQ(Written(b),
            " EC3-1 Parameter\n"
            " 4 1.000000 1.000000 1.250000 1.000000 1.000000 1.250000 0 1.000000\n"
            " 0.400000 0.750000 0 1.000000 1 1.000000\n"
            " EC3-8 Parameter\n"
            " 4 1.250000 1.000000 1.000000 1.000000 1.100000 1.100000\n"
            " 3 1.200000\n"
            " 1.000000 1.150000 1.150000 1.350000\n"
            " 1.000000\n");
}

TEST(NA_EC3, GermanBlockSurvivesItsSection) {
  NA_EC3_Block g;
  Init_NA_EC3_Block_German(&g);
  NA_EC3_Block r = Read_EC3(Written(g), 1);
  EXPECT_EQ(r.ec3_1.version, 4);
  EXPECT_EQ(r.ec3_8.version, 4);
  // 1.1, 1.15 and the flag 1 differ from the recommended 1.0, 1.25 and 0, so they can only have
  // come through the text.
  EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M1, 1.1);
  EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M2_acc, 1.15);
  EXPECT_EQ(r.ec3_1.ltb_apply_f, 1);
  r.variant = g.variant;  // the variant comes from the set's header
  EXPECT_EQ(Compare_NA_EC3_Block(&r, &g), 0);
}

TEST(NA_EC3, MissingEC3_8RecordKeepsRecommendedValuesAtVersion0) {
  NA_EC3_Block r = Read_EC3(" EC3-1 Parameter\n 4 1 1.1 1.25 1 1 1.15 1 1\n 0.4 0.75 0 1 1 1\n", 1);
  EXPECT_EQ(r.ec3_1.version, 4);
  // Version 0 marks the record as not read, while its fields still hold usable values: gamma_M3 is
  // 1.25 although the block started at zero.
  EXPECT_EQ(r.ec3_8.version, 0);
  EXPECT_DOUBLE_EQ(r.ec3_8.gamma_M3, 1.25);
  // Written again it is a full version-4 section.
  EXPECT_NE(Written(r).find(" EC3-8 Parameter\n 4 1.250000"), std::string::npos);
}

TEST(NA_EC3, Version2RecordLeavesLaterFieldsAtDefaults) {
  // A version-2 line ends after seven values, the last being the ltb_apply_f flag. gamma_M_fi and
  // the whole second line are absent and come from the defaults.
  NA_EC3_Block r = Read_EC3(" EC3-1 Parameter\n 2 1.05 1.15 1.3 1.0 1.0 1.2 1\n", 1);
  EXPECT_EQ(r.ec3_1.version, 2);
  EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M0, 1.05);
  EXPECT_EQ(r.ec3_1.ltb_apply_f, 1);
  EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M_fi, 1.0);
  EXPECT_DOUBLE_EQ(r.ec3_1.lambda_LT0, 0.4);
  EXPECT_DOUBLE_EQ(r.ec3_1.beta, 0.75);
  EXPECT_DOUBLE_EQ(r.ec3_1.f_value, 1.0);
  EXPECT_DOUBLE_EQ(r.ec3_1.kc_value, 1.0);
  // The writer puts out version 4 even for a block whose own version is 2, and keeps the value
  // 1.05 that was read.
  EXPECT_NE(Written(r).find(" EC3-1 Parameter\n 4 1.050000"), std::string::npos);
}

TEST(NA_EC3, ComparisonToleranceAndUnreadRecords) {
  NA_EC3_Block a, b;
  Init_NA_EC3_Block(&a);
  Init_NA_EC3_Block(&b);
  b.ec3_1.gamma_M1 += 0.00005;
  EXPECT_EQ(Compare_NA_EC3_Block(&a, &b), 0);
  // Set from a again, so that the difference is 0.0002 and not 0.00025. The tolerance lies between
  // 0.00005 and 0.0002.
  b.ec3_1.gamma_M1 = a.ec3_1.gamma_M1 + 0.0002;
  EXPECT_EQ(Compare_NA_EC3_Block(&a, &b), 1);
  // An unreadable EC3-1 record (version 0) equals every record; the variant
  // and EC3-8 still count.
  b.ec3_1.version = 0;
  // gamma_M1 still differs by 0.0002 here, so the result 0 is due to the version alone.
  EXPECT_EQ(Compare_NA_EC3_Block(&a, &b), 0);
  b.variant = 1;
  EXPECT_EQ(Compare_NA_EC3_Block(&a, &b), 1);
  // Resetting the variant leaves shear_lag_note as the only difference that can count.
  b.variant = 0;
  b.ec3_8.shear_lag_note = 2;
  EXPECT_EQ(Compare_NA_EC3_Block(&a, &b), 1);
}

TEST(NA_EC3, CopyKeepsVersionsAndVariant) {
  NA_EC3_Block g, d;
  Init_NA_EC3_Block_German(&g);
  Init_NA_EC3_Block(&d);
  // A version other than the initial one makes it visible if the copy were to overwrite it.
  d.ec3_1.version = 2;
  Copy_NA_EC3_Block(&d, &g);
  EXPECT_EQ(d.variant, 0);
  EXPECT_EQ(d.ec3_1.version, 2);
  EXPECT_DOUBLE_EQ(d.ec3_1.gamma_M1, 1.1);
}

TEST(NA_EC3, OlderCombinedRecords) {
  // Second generation: " EC3 Parameter" with the variant, then both records.
  NA_EC3_Block r = Read_EC3(
      " EC3 Parameter\n 1\n EC3-1 Parameter\n 0 1.0 1.1 1.25\n"
      " EC3-8 Parameter\n 0 1.3 1 1 1 1.1 1.1\n#NAD 2\n",
      0);
  EXPECT_EQ(r.variant, 1);
  EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M1, 1.1);
  EXPECT_DOUBLE_EQ(r.ec3_8.gamma_M3, 1.3);
  // First generation: only " EC3-8 Parameter": variant, EC3-1, six factors.
  r = Read_EC3(" EC3-8 Parameter\n 1 0 1.0 1.1 1.2 1.4 1.0 1.0 1.0 1.2 1.05\n", 0);
  // The eleven numbers split into variant 1, the EC3-1 part 0 1.0 1.1 1.2 and the factors 1.4 to
  // 1.05, so gamma_M3 is the first factor and gamma_M3_ser the last.
  EXPECT_EQ(r.variant, 1);
  EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M2, 1.2);
  EXPECT_DOUBLE_EQ(r.ec3_8.gamma_M3, 1.4);
  EXPECT_DOUBLE_EQ(r.ec3_8.gamma_M3_ser, 1.05);
  EXPECT_EQ(r.ec3_8.version, 0);
  // No EC3 lines before the next record: nothing read.
  r = Read_EC3(" other\n#NAD 2\n EC3 Parameter\n 1\n", 0);
  // The search ends at "#NAD 2", so the variant 1 behind that line must not be picked up.
  EXPECT_EQ(r.variant, 0);
  EXPECT_EQ(r.ec3_1.version, 0);
}

// ---------------------------------------------------------------------------

namespace {

std::string Written(const NA_EC5_Block& b) {
  return test_support::Written([&](std::FILE* f) { Write_NA_EC5_Block(f, &b); });
}

// Same zero start as Read_EC3. The layout defaults to the current one, and only the older-file
// cases pass 0.
NA_EC5_Block Read_EC5(const std::string& text, int new_format = 1) {
  NA_EC5_Block b{};
  std::FILE* f = From_Text(text);
  Read_NA_EC5_Block(f, &b, new_format);
  std::fclose(f);
  return b;
}

}  // namespace

TEST(NA_EC5, RoundTripReproducesEveryField) {
  NA_EC5_Block b;
  Init_NA_EC5_Block(&b);
  b.variant = 1;
  // The values from here on are chosen to differ from the defaults where possible, for example
  // kshape_coeff 0.05 against 0.15, so a field lost in writing or reading shows up in the
  // comparison.
  b.na1_actions = b.na11_nail_depth = b.na4_kmod = b.na15_profiled_nails = 1;
  b.threaded_rods_na = b.ltb_na = b.fasteners_simplified_na = b.na1_index_b = 1;
  b.gamma_M_lvl = 1.21;
  b.gamma_M_sawn = 1.35;
  b.gamma_M_fi = 1.05;
  b.kmod[2][1] = 0.85;
  b.kdef[2] = 2.5;
  b.w_limits[2][1] = 175;
  b.kcr_rule = 2;
  b.wnetfin_rule = 2;
  b.na20_wall_reduction = b.na21_sill_increase = b.na816_tension_reduction = b.na7_bore_hole = 1;
  b.kshape_coeff = 0.05;
  b.kshape_max = 1.3;
  b.nci_633_factor = 1.1;
  b.gamma_M_clt = 1.25;
  const std::string text = Written(b);
  // kcr_rule 2 writes 0 into the early line 4.
  EXPECT_NE(text.find("\n 0 0.670000 0.670000 1.000000\n"), std::string::npos);
  NA_EC5_Block r = Read_EC5(text);
  EXPECT_EQ(r.version, 17);
  EXPECT_EQ(r.variant, 1);
  EXPECT_EQ(r.kcr_rule, 2);
  EXPECT_EQ(Compare_NA_EC5_Block(&r, &b), 0);
}

TEST(NA_EC5, Version6FillsTheRestByTheVariant) {
  // version, variant, na1, line 4, na11, lines 6-8, na4, na15, threaded, ltb+fast
  const std::string v6 =
      " 6\n 1\n 1\n 0 0.67 0.67 1\n 1\n 1.3 1.3 1.2 1.3 1.3 1.3\n 1.3 1.3 1.3 1.25 1.0\n"
      " 1.3 1.3\n 1\n 0\n 1\n 1 0\n";
  NA_EC5_Block r = Read_EC5(v6);
  EXPECT_EQ(r.version, 6);
  EXPECT_EQ(r.ltb_na, 1);
  EXPECT_DOUBLE_EQ(r.kmod[0][2], 0.5);
  EXPECT_DOUBLE_EQ(r.kdef[2], 2.0);
  EXPECT_DOUBLE_EQ(r.w_limits[0][0], 300);
  // Version 6 has no entries for these fields. For variant 1 the reader sets the four flags to 1
  // and the shape values to 0.05 and 1.3.
  EXPECT_EQ(r.na20_wall_reduction, 1);
  EXPECT_EQ(r.na21_sill_increase, 1);
  EXPECT_EQ(r.na816_tension_reduction, 1);
  EXPECT_EQ(r.na7_bore_hole, 1);
  EXPECT_DOUBLE_EQ(r.kshape_coeff, 0.05);
  EXPECT_DOUBLE_EQ(r.kshape_max, 1.3);
  // The same section cut short keeps the defaults instead.
  NA_EC5_Block cut = Read_EC5(v6.substr(0, v6.size() - 6));
  // Dropping six characters removes the last line " 1 0" with its line end and the line end before
  // it. The section is then incomplete and the fill by variant does not happen.
  EXPECT_EQ(cut.na20_wall_reduction, 0);
  EXPECT_DOUBLE_EQ(cut.kshape_coeff, 0.15);
}

TEST(NA_EC5, ComparisonAndOlderFileKey) {
  NA_EC5_Block a, b;
  Init_NA_EC5_Block(&a);
  Init_NA_EC5_Block(&b);
  b.gamma_M_fi = 1.1;
  EXPECT_EQ(Compare_NA_EC5_Block(&a, &b), 1);
  // The difference of gamma_M_fi stops counting once one of the blocks has version 9.
  b.version = 9;
  EXPECT_EQ(Compare_NA_EC5_Block(&a, &b), 0);

  // "#NAD" comes before the key, so the EC5 lines behind it are not read and the block has its
  // defaults at version 17.
  NA_EC5_Block none = Read_EC5(" EC3 Parameter\n#NAD\n EC5 Parameter\n 1\n 0\n 1\n", 0);
  EXPECT_EQ(none.version, 17);
  EXPECT_DOUBLE_EQ(none.gamma_M_clt, 1.3);
  NA_EC5_Block old = Read_EC5(" Lastfaktoren\n EC5 Parameter\n 1\n 0\n 1\n 0 0.67 0.67 1\n", 0);
  EXPECT_EQ(old.version, 1);
  EXPECT_EQ(old.na1_actions, 1);

  NA_EC5_Block c;
  Init_NA_EC5_Block(&c);
  c.version = 3;
  // The copy takes gamma_M_fi from b although b has version 9, at which the comparison ignores
  // that field. Only the version of the target stays.
  Copy_NA_EC5_Block(&c, &b);
  EXPECT_EQ(c.version, 3);
  EXPECT_DOUBLE_EQ(c.gamma_M_fi, 1.1);
}

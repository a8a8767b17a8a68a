// Grade records of the older material module.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "common/data_stream.hpp"
#include "common/text/cp850.hpp"
#include "material/grade_records.hpp"

namespace {

// A stream that holds the given text after a data-version line, opened for
// reading.
std::FILE* Data_Stream_With(const std::string& body) {
  std::FILE* f = std::tmpfile();
  std::fputs(" 1.000000  # Datenversionsnummer\n", f);
  std::fputs(body.c_str(), f);
  // C requires a repositioning call between writing to and reading from the same stream, and the
  // rewind serves as that call.
  std::rewind(f);
  // Reading the version line leaves the stream at the start of the body, so the next record read
  // begins there. The caller closes the stream.
  Read_Data_Version(f, 1.0);
  return f;
}

// DIN 1045-1, 9.1.7: E = alpha_i · 9500 · fcm^(1/3) MN/m².
double Hand_Ecm_kN(double fck_MN) {
  const double fcm = fck_MN + 8;
  // The bracket is alpha_i without its upper bound of 1, so the helper fits only up to fcm = 88,
  // that is fck = 80. For fck = 20 it gives 0.8636 · 9500 · 28^(1/3), about 24 914 MN/m²; the last
  // factor turns MN into kN.
  return (0.8 + fcm / 440) * 9500 * std::cbrt(fcm) * 1000;
}

}  // namespace

TEST(Grade_Records, ConcreteDefaultsOfNormalAndLightweightConcrete) {
  Concrete_Grade_Record r{};
  Concrete_Grade_Defaults(&r, 2, 0, 0);
  EXPECT_STREQ(r.name, "C20/25");
  EXPECT_DOUBLE_EQ(r.fck, 20000);
  EXPECT_DOUBLE_EQ(r.alpha, 0.85);
  EXPECT_DOUBLE_EQ(r.eps_c1, -0.0021);
  EXPECT_DOUBLE_EQ(r.eps_c1u, -0.0035);
  // The call passed a density of 0; a normal-weight record gets 2200 all the same.
  EXPECT_DOUBLE_EQ(r.density, 2200);
  EXPECT_EQ(r.law_flag, 1);
  EXPECT_NEAR(r.e, Hand_Ecm_kN(20), 1e-3);
  // DIN 1045-1, Table 9: Ecm of C20/25 is 24 900 MN/m².
  EXPECT_NEAR(r.e / 1000, 24900, 50);

  // LC25/28 of density 1600: eps_lc1 = -1.2 (fck + 8) / Ec0m, E scaled by
  // (1600/2200)².
  Concrete_Grade_Defaults(&r, 3, 1, 1600);
  EXPECT_STREQ(r.name, "LC25/28");
  EXPECT_DOUBLE_EQ(r.alpha, 0.8);
  // The mean strength is 25 + 8 = 33 MN/m², and alpha_i is left out here. The strain below comes
  // to about -0.0013.
  const double ec0m = 9.5e6 * std::cbrt(33.0);
  EXPECT_NEAR(r.eps_c1, -1.2 * 33000 / ec0m, 1e-12);
  // In the lightweight record the ultimate strain equals the peak strain, unlike the -0.0035 of
  // C20/25 above.
  EXPECT_DOUBLE_EQ(r.eps_c1u, r.eps_c1);
  EXPECT_NEAR(r.e, std::pow(1600.0 / 2200, 2) * Hand_Ecm_kN(25), 1e-3);
  // The lightweight names end at LC60/66.
  Concrete_Grade_Defaults(&r, 12, 1, 1800);
  // The record still held "LC25/28" from the call before, so the empty string shows that the old
  // name is overwritten.
  EXPECT_STREQ(r.name, "");
  // An index beyond the table sets only the flag and the density.
  r = Concrete_Grade_Record{};
  // The record was cleared just before; otherwise the fck of the previous call would hide whether
  // this one writes it.
  Concrete_Grade_Defaults(&r, 15, 1, 1700);
  EXPECT_EQ(r.lightweight, 1);
  EXPECT_DOUBLE_EQ(r.density, 1700);
  EXPECT_DOUBLE_EQ(r.fck, 0);
}

TEST(Grade_Records, OldClassesConvertedAndPeakStrains) {
  Concrete_Grade_Record r{};
  Old_Class_As_Grade(&r, 1);
  EXPECT_STREQ(r.name, "B25 (nicht mehr genormt!)");
  // This lies 3531.25 above the 16000 of C16/20, and that share of the 4000 step to C20/25 sets
  // the peak strain, about -0.00208.
  EXPECT_DOUBLE_EQ(r.fck, 19531.25);
  // Between C16/20 (-1.9 per mille) and C20/25 (-2.1 per mille).
  EXPECT_NEAR(r.eps_c1, -0.0019 - 0.0002 * 3531.25 / 4000, 1e-12);
  EXPECT_DOUBLE_EQ(r.eps_c1u, -0.0035);
  // The old class brings its own modulus: the formula for new grades would give only about 2.47e7
  // at this fck.
  EXPECT_DOUBLE_EQ(r.e, 3.0e7);
  double a = 0, b = 0;
  // Strengths outside the table take the strains of its nearest end and are not extrapolated, here
  // at 5000 and further down at 120000.
  Interpolate_Peak_Strains(&a, &b, 5000);
  EXPECT_DOUBLE_EQ(a, -0.0018);
  EXPECT_DOUBLE_EQ(b, -0.0035);
  Interpolate_Peak_Strains(&a, &b, 120000);
  EXPECT_DOUBLE_EQ(a, -0.003);
  EXPECT_DOUBLE_EQ(b, -0.003);
  Interpolate_Peak_Strains(&a, &b, 57500);  // halfway C55/67 - C60/75
  EXPECT_NEAR(a, -0.002675, 1e-12);
  EXPECT_NEAR(b, -0.00335, 1e-12);

  Rebar_Grade_Record s{};
  Old_Steel_As_Grade(&s, 0);
  EXPECT_STREQ(s.name, "BSt 220/340 (nicht mehr genormt!)");
  EXPECT_DOUBLE_EQ(s.ftk, 340000);
}

TEST(Grade_Records, OldDefaultsTellOnTheConsole) {
  Old_Concrete_Grade c{};
  // Capturing has to start before the call that prints. Fetching the text ends the capture, which
  // lets the steel part below start another.
  testing::internal::CaptureStdout();
  EXPECT_EQ(Old_Concrete_Default(&c), 1);
  // The whole message is compared, spelling included, so any change to the printed text has to be
  // made here too.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            std::string("Freie Betondef. für DIN 1045 (7.88) nicht möglich!\nIntialiesierung mit B25."_cp));
  EXPECT_STREQ(c.name, "B25");
  EXPECT_DOUBLE_EQ(c.beta_r, 17500);
  Old_Steel_Grade s{};
  testing::internal::CaptureStdout();
  EXPECT_EQ(Old_Steel_Default(&s), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("BSt 500 S"), std::string::npos);
  EXPECT_DOUBLE_EQ(s.beta_s, 500000);
  EXPECT_DOUBLE_EQ(s.grade_factor, 1.4);
  Old_Concrete_Record(&c, 9);  // beyond the table: B 55
  EXPECT_STREQ(c.name, "B55");
}

TEST(Grade_Records, WriteReadRoundTripOfBothRecords) {
  Concrete_Grade_Record c{};
  Concrete_Grade_Defaults(&c, 3, 1, 1800);
  // A name that no default produces, with blanks in it, shows that the text itself is stored and
  // read back whole.
  std::snprintf(c.name, sizeof c.name, "LC 25/28 eigener Name");
  Rebar_Grade_Record s{};
  Rebar_Grade_Defaults(&s, 1);

  std::FILE* f = std::tmpfile();
  // The record writers below take no stream argument: they write to the stream handed over here,
  // so this call must come first.
  ASSERT_EQ(Write_Data_Version(f, 1.0), 0);
  EXPECT_EQ(Write_Concrete_Grade(&c), 0);
  EXPECT_EQ(Write_Steel_Grade(&s), 0);
  std::rewind(f);
  // As with writing, this call tells the record readers which stream to use, and it must consume
  // the version line before them.
  ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
  Concrete_Grade_Record c2{};
  Rebar_Grade_Record s2{};
  EXPECT_EQ(Read_Concrete_Grade(&c2), 0);
  EXPECT_EQ(Read_Steel_Grade(&s2), 0);
  EXPECT_DOUBLE_EQ(Current_Struct_Version(), 1.0);  // back at the data version
  std::fclose(f);

  EXPECT_STREQ(c2.name, c.name);
  EXPECT_EQ(c2.lightweight, 1);
  EXPECT_EQ(c2.law_flag, 1);
  // " %e " keeps seven significant digits.
  for (auto [a, b] : {std::pair{c2.fck, c.fck}, {c2.alpha, c.alpha}, {c2.eps_c2, c.eps_c2},
                      {c2.eps_c2u, c.eps_c2u}, {c2.n, c.n}, {c2.density, c.density}, {c2.e, c.e}})
    EXPECT_NEAR(a, b, 1e-6 * std::fabs(b));
  // The target began zeroed, so a peak strain of 0 means that reading never set it, although the
  // written record had one.
  EXPECT_DOUBLE_EQ(c2.eps_c1, 0);  // the peak strains are not stored
  EXPECT_STREQ(s2.name, "BSt 500 (B)");
  EXPECT_NEAR(s2.ftk, 540000, 0.1);  // high ductility: 1.08 fyk
  EXPECT_NEAR(s2.e_s, 2e8, 1);
}

TEST(Grade_Records, UnversionedRecordTakesTheDefaultsOfLaterFields) {
  // Older records: name, fck, alpha, eps_c2, eps_c2u, n, lightweight,
  // density and a dropped double; no law flag, no modulus.
  std::FILE* f = Data_Stream_With(" C30/37 3.0e4 0.85 -0.002 -0.0035 2.0 0 1900 7.0\n"
                                  " C20/25 2.0e4\n");
  Concrete_Grade_Record r{};
  // Starting from 0 makes sure that the 1 expected below is set by the reader.
  r.law_flag = 0;
  EXPECT_EQ(Read_Concrete_Grade(&r), 0);
  EXPECT_STREQ(r.name, "C30/37");
  EXPECT_DOUBLE_EQ(r.fck, 30000);
  // The line holds 1900, but its lightweight flag is 0, so the stored density gives way to 2200.
  EXPECT_DOUBLE_EQ(r.density, 2200);  // normal-weight
  EXPECT_EQ(r.law_flag, 1);
  EXPECT_NEAR(r.e, Hand_Ecm_kN(30), 1e-3);
  EXPECT_DOUBLE_EQ(Current_Struct_Version(), 1.0);
  // A cut record fails and leaves the version stack as it was.
  EXPECT_EQ(Read_Concrete_Grade(&r), 1);
  EXPECT_DOUBLE_EQ(Current_Struct_Version(), 1.0);
  std::fclose(f);
}

TEST(Grade_Records, LongNamesAreCutToTheRecord) {
  // Sixty characters exceed both limits tested below, 55 when reading and 49 when copying.
  const std::string name(60, 'X');
  std::FILE* f = Data_Stream_With(" 1.200000 # Strukturversionsnummer\n " + name +
                                  " 2.5e4 0.85 -0.002 -0.0035 2.0 0 2200 0.0 1 3.1e7\n " + name +
                                  " 5e5 5.25e5 0.05 2e8 0\n");
  Concrete_Grade_Record r{};
  EXPECT_EQ(Read_Concrete_Grade(&r), 0);
  EXPECT_EQ(std::string(r.name), name.substr(0, 55));
  // The formula would give about 2.67e7 for this fck, so 3.1e7 can only be the stored modulus. It
  // also shows that the cut-off rest of the name did not shift the values after it.
  EXPECT_DOUBLE_EQ(r.e, 3.1e7);
  Rebar_Grade_Record s{};
  EXPECT_EQ(Read_Steel_Grade(&s), 0);
  EXPECT_EQ(std::string(s.name), name.substr(0, 55));
  EXPECT_DOUBLE_EQ(s.eps_u, 0.05);
  std::fclose(f);

  Concrete_Grade_Record copy{};
  Copy_Concrete_Grade(&copy, &r);
  EXPECT_EQ(std::string(copy.name), name.substr(0, 49));
  EXPECT_DOUBLE_EQ(copy.fck, 25000);
}

TEST(Grade_Records, ValuesFromFck) {
  // fctm = 0.3 fck^(2/3) rounded to 0.1 (C30/37: 2.9), above C50/60
  // 2.12 ln(1 + fcm/10) (C60/75: 4.4).
  EXPECT_DOUBLE_EQ(Concrete_Fctm_DIN(30000, 2200), 2900);
  // The characteristic value is 0.7 of the mean, 0.7 · 2900 = 2030 kN/m².
  EXPECT_NEAR(Concrete_Fctk_DIN(30000, 2200), 2030, 1e-9);
  // 2.12 ln(1 + 68/10) is 4.355, which rounds up to 4.4 MN/m².
  EXPECT_NEAR(Concrete_Fctm_DIN(60000, 2200), 4400, 1e-9);
  EXPECT_NEAR(Concrete_Fctm_DIN(30000, 1650), 2900 * (0.4 + 0.6 * 1650 / 2200), 1e-9);
  EXPECT_NEAR(Concrete_Ec0m_DIN(20000), 9.5e6 * std::cbrt(28.0), 1e-6);
  // At fck = 100 the expression 0.8 + 108/440 would be 1.045, so the bound of 1 applies.
  EXPECT_NEAR(Concrete_Ecm_DIN(100000), 9.5e6 * std::cbrt(108.0), 1e-6);  // alpha_i 1.0
  // High-strength concrete divides the factor by 1.1 - fck/500, here 1.1 - 0.12 = 0.98.
  EXPECT_DOUBLE_EQ(Gamma_C_By_Situation(60000, 0), 1.5 / 0.98);
  EXPECT_DOUBLE_EQ(Gamma_C_By_Situation(30000, 1), 1.3);
  EXPECT_DOUBLE_EQ(Gamma_C_By_Situation(30000, 4), 1.0);
  EXPECT_DOUBLE_EQ(Gamma_S_By_Situation(1), 1.0);
  EXPECT_DOUBLE_EQ(Gamma_S_By_Situation(0), 1.15);
  EXPECT_DOUBLE_EQ(Strength_Age_Factor_DIN(28, 1), 1.0);
  // The factor is exp(s (1 - sqrt(28/t))): at 7 days the root is 2, and with s = 0.25 the result
  // is about 0.779.
  EXPECT_NEAR(Strength_Age_Factor_DIN(7, 2), std::exp(0.25 * (1 - 2.0)), 1e-12);
  EXPECT_DOUBLE_EQ(Strength_Age_Factor_DIN(0.5, 3), 1.0);
  EXPECT_DOUBLE_EQ(Negative_Quotient(2, 3, 4), -1.5);
  // A divisor as small as 1e-6 yields 0 instead of a huge quotient.
  EXPECT_DOUBLE_EQ(Negative_Quotient(2, 3, 1e-6), 0);
}

TEST(Grade_Records, SafetyCacheFollowsTheActiveBlock) {
  const NA_Safety_Cache_Record* cache = NA_Safety_Cache();
  ASSERT_NE(cache, nullptr);
  // Index 1 and 4 are both the accidental situation.
  EXPECT_DOUBLE_EQ(Cached_Gamma_C(1), Cached_Gamma_C(4));
  EXPECT_DOUBLE_EQ(Cached_Gamma_S(1), Cached_Gamma_S(4));
  EXPECT_GT(Cached_Gamma_C(0), 1.0);
  EXPECT_DOUBLE_EQ(Design_Strength_By_Situation(30, 0), 30 * cache->alpha_cc / Cached_Gamma_C(0));
  EXPECT_EQ(cache->loaded, 0);
}

TEST(Grade_Records, ModulusAgainstDinTable9AndTheFreeDefaults) {
  // DIN 1045-1, Table 9: Ecm in MN/m².
  const std::pair<double, double> table[] = {{12, 21800}, {20, 24900}, {30, 28300},
                                             {50, 34300}, {90, 43800}, {100, 45200}};
  // A tenth of a per cent covers the rounding of the table: fck = 100 computes to about 45 241
  // against the printed 45 200.
  for (auto [fck, ecm] : table)
    EXPECT_NEAR(Concrete_Ecm_DIN(1000 * fck) / 1000, ecm, 0.001 * ecm) << fck;

  Concrete_Grade_Record c{};
  Concrete_Grade_Defaults(&c, 3, 0, 2200);
  EXPECT_STREQ(c.name, "C25/30");
  for (auto [a, b] : {std::pair{c.fck, 25000.0}, {c.alpha, 0.85}, {c.eps_c1, -0.0022},
                      {c.eps_c1u, -0.0035}, {c.eps_c2, -0.002}, {c.eps_c2u, -0.0035}, {c.n, 2.0},
                      {c.density, 2200.0}})
    EXPECT_DOUBLE_EQ(a, b);
  // Here alpha_i is 0.8 + 33/440 = 0.875.
  EXPECT_NEAR(c.e, 0.875 * 9.5e6 * std::cbrt(33.0), 1e-6);

  // DIN 1045-1, Table 11: normal ductility (ft/fy)k 1.05, eps_uk 25 per
  // mille; high ductility 1.08 and 50 per mille.
  Rebar_Grade_Record s{};
  Rebar_Grade_Defaults(&s, 0);
  EXPECT_STREQ(s.name, "BSt 500 (A)");
  EXPECT_DOUBLE_EQ(s.ftk / s.fyk, 1.05);
  EXPECT_DOUBLE_EQ(s.eps_u, 0.025);
  Rebar_Grade_Defaults(&s, 1);
  EXPECT_STREQ(s.name, "BSt 500 (B)");
  EXPECT_DOUBLE_EQ(s.fyk, 500000);
  EXPECT_DOUBLE_EQ(s.ftk / s.fyk, 1.08);
  EXPECT_DOUBLE_EQ(s.eps_u, 0.05);
  EXPECT_DOUBLE_EQ(s.e_s, 2e8);
  Rebar_Grade_Defaults(&s, 2);  // no such grade: unchanged
  EXPECT_STREQ(s.name, "BSt 500 (B)");
}

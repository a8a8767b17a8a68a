// Creep coefficient, shrinkage strain and strength-age factor.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unistd.h>

#include "annex/stream_helpers.hpp"
#include "common/text/cp850.hpp"
#include "document/para.hpp"
#include "material/creep_shrinkage.hpp"

namespace {

// Rules of one design code for the lifetime of the object.
struct Code_Scope {
  int old;
  // The initialiser reads the current code before the body replaces it. In the other order the
  // destructor would put back the new code instead of the one found.
  explicit Code_Scope(int code) : old(Get_Creep_Code()) { Set_Creep_Code(code); }
  ~Code_Scope() { Set_Creep_Code(old); }
};

// The creep coefficient written out with the formulas of EN 1992-1-1
// Annex B and the program's constants (16.76, the cut at 25550 days).
double Hand_Creep(double rh, double h0, double t0, double t, double fcm, double alpha, bool en) {
  // The three factors stay 1 under EN up to fcm 35. At 35 the ratio 35 / fcm is 1 as well, so the
  // curve has no jump there. Under DIN (en false) they apply at any fcm: 28 gives 35 / 28 = 1.25
  // and a2 = 1.25^0.2 = 1.046.
  double a1 = 1, a2 = 1, a3 = 1;
  if (!en || fcm > 35) {
    a1 = std::pow(35 / fcm, 0.7);
    a2 = std::pow(35 / fcm, 0.2);
    a3 = std::pow(35 / fcm, 0.5);
  }
  // rh is in percent and h0 in mm. For rh 50, h0 200 and fcm 38 the quotient is 0.5 / (0.1 ·
  // 5.848) = 0.855; with a1 = 0.944 and a2 = 0.984 the result is 1.78.
  const double phi_rh = a2 * (1 + (1 - rh / 100) / (0.1 * std::cbrt(h0)) * a1);
  // Later ages count as 25550 days, so the worked case may ask the program for 1e6 days and
  // compare with 25550 here.
  t = std::min(t, 25550.0);
  // Effective loading age: alpha 0 leaves t0 unchanged, alpha 1 turns 7 days into about 12.1. The
  // result is held at half a day or more.
  const double t0e = std::max(t0 * std::pow(9 / (2 + std::pow(t0, 1.2)) + 1, alpha), 0.5);
  // For h0 200, rh 50 and fcm 38 this is 300 + 240 = 540, far below the cap of 1500 · 0.96 = 1440.
  const double bh = std::min(1.5 * (1 + std::pow(0.012 * rh, 18)) * h0 + 250 * a3, 1500 * a3);
  return std::pow((t - t0) / (bh + t - t0), 0.3) * 16.76 / std::sqrt(fcm) * phi_rh /
         (0.1 + std::pow(t0e, 0.2));
}

// Ends the paragraph before reading the file back. The file stays open, so the caller still has to
// close it.
std::string Written(std::FILE* f) {
  End_Para_Text(f);
  return test_streams::All_Text(f);
}

}  // namespace

TEST(Creep_Shrinkage, WorkedCaseC30UnderEn1992) {
  Code_Scope en(4);
  // C30/37, h0 = 200 mm, RH 50 %, t0 = 28 d, cement 42.5 N (group N).
  const double phi = Creep_Coefficient_EC2(50, 2, 200, 28, 1e6, 38, nullptr);
  // The literal catches a change made to both the program and the hand formula; the formula below
  // then confirms the same number to a much tighter tolerance.
  EXPECT_NEAR(phi, 2.345997175134, 1e-9);
  EXPECT_NEAR(phi, Hand_Creep(50, 200, 28, 25550, 38, 0, true), 1e-12);
  // At 100 days, and for fcm 28 where every alpha factor is 1.
  EXPECT_NEAR(Creep_Coefficient_EC2(50, 2, 200, 28, 100, 38, nullptr), 1.242333519718, 1e-9);
  EXPECT_NEAR(Creep_Coefficient_EC2(50, 2, 200, 28, 25550, 28, nullptr), 2.851528794419, 1e-9);
  // Cement group R shifts the effective age (alpha = 1).
  EXPECT_NEAR(Creep_Coefficient_EC2(50, 5, 200, 7, 25550, 38, nullptr),
              Hand_Creep(50, 200, 7, 25550, 38, 1, true), 1e-12);
  // Degenerate input gives an exact zero: a vanishing thickness, and a strength of 0, which would
  // otherwise stand under the root in the divisor.
  EXPECT_EQ(Creep_Coefficient_EC2(50, 2, 0.001, 28, 25550, 38, nullptr), 0.0);
  EXPECT_EQ(Creep_Coefficient_EC2(50, 2, 200, 28, 25550, 0.0, nullptr), 0.0);

  // eps_cs = -(eps_ca + eps_cd), k_h = 0.85 at 200 mm.
  EXPECT_NEAR(Shrinkage_Strain_EC2(50, 2, 200, 0, 25550, 38, 30, nullptr), -0.458097951755, 1e-9);
  // At 250 mm k_h falls to 0.80, so the strain is smaller in size than at 200 mm.
  EXPECT_NEAR(Shrinkage_Strain_EC2(50, 2, 250, 0, 25550, 38, 30, nullptr), -0.433420213836, 1e-9);
}

TEST(Creep_Shrinkage, NotionalSizeFactorOfShrinkage) {
  Code_Scope en(21);
  // With a C10 the autogenous part vanishes and the drying part is
  // proportional to k_h.
  const double base = Shrinkage_Strain_EC2(50, 2, 100, 0, 25550, 18, 10, nullptr);
  // Share of the drying reached after 25550 days at h0 = 100: 0.04 · 1000 = 40, so 1 / (1 + 40 /
  // 25550) = 0.9984. Dividing base by it leaves the final drying strain, since k_h is 1 at 100 mm.
  const double drying_base = 1.0 / (1.0 + 0.04 * std::pow(100.0, 1.5) / 25550);
  // The sizes test interpolation and both flat ends: 150 lies midway between 1.0 at 100 and 0.85
  // at 200, giving 0.925; 400 lies midway between 0.75 at 300 and 0.70 at 500. Below 100 and above
  // 500 the factor no longer changes.
  struct Case { double h0, kh; } cases[] = {{80, 1.0}, {150, 0.925}, {250, 0.80}, {400, 0.725}, {600, 0.70}};
  for (const Case& c : cases) {
    const double beta_ds = 1.0 / (1.0 + 0.04 * std::pow(c.h0, 1.5) / 25550);
    EXPECT_NEAR(Shrinkage_Strain_EC2(50, 2, c.h0, 0, 25550, 18, 10, nullptr),
                base / drying_base * beta_ds * c.kh, 1e-12)
        << c.h0;
  }
}

TEST(Creep_Shrinkage, DinRules) {
  Code_Scope din(1);
  // Under DIN 1045-1 the alpha factors apply also below fcm 35.
  EXPECT_NEAR(Creep_Coefficient_EC2(50, 2, 200, 28, 25550, 28, nullptr),
              Hand_Creep(50, 200, 28, 25550, 28, 0, false), 1e-12);
  // The same input gives 2.8515 under EN, so this number also shows that the code switch takes
  // effect.
  EXPECT_NEAR(Creep_Coefficient_EC2(50, 2, 200, 28, 25550, 28, nullptr), 3.212919192943, 1e-9);
  EXPECT_NEAR(Shrinkage_Strain_EC2(50, 2, 200, 0, 25550, 38, 30, nullptr), -0.617947719515, 1e-9);
  // Under water the rule of the program keeps a (small) shrinkage.
  const double wet = Shrinkage_Strain_EC2(100, 2, 200, 0, 25550, 38, 30, nullptr);
  EXPECT_LE(wet, 0.0);
  // Shrinkage is negative, so the greater value is the smaller shortening.
  EXPECT_GT(wet, Shrinkage_Strain_EC2(50, 2, 200, 0, 25550, 38, 30, nullptr));
  // No text under the DIN rules.
  std::FILE* f = std::tmpfile();
  Shrinkage_Strain_EC2(50, 2, 200, 0, 25550, 38, 30, f);
  EXPECT_EQ(Written(f), "");
  std::fclose(f);
}

TEST(Creep_Shrinkage, StrengthAgeFactor) {
  for (int code : {1, 4}) {
    Code_Scope scope(code);
    // At 28 days the exponent is zero whatever the cement, so the six cement types must agree on
    // 1.
    for (int cement = 0; cement < 6; ++cement) EXPECT_DOUBLE_EQ(Strength_Age_Factor(cement, 28), 1.0);
    EXPECT_LT(Strength_Age_Factor(0, 7), 1.0);
    // Young concrete: no division by zero, the first day counts.
    EXPECT_DOUBLE_EQ(Strength_Age_Factor(0, 0), Strength_Age_Factor(0, 1));
    EXPECT_DOUBLE_EQ(Strength_Age_Factor(0, -3), Strength_Age_Factor(0, 1));
    EXPECT_LT(Strength_Age_Factor(0, 0), 1.0);
  }
  Code_Scope en(4);
  // sqrt(28 / 7) = 2, so the exponent is -0.38 and the factor about 0.684. Cement 5 hardens
  // faster: -0.20 gives about 0.819.
  EXPECT_DOUBLE_EQ(Strength_Age_Factor(0, 7), std::exp(0.38 * (1 - std::sqrt(4.0))));
  EXPECT_DOUBLE_EQ(Strength_Age_Factor(5, 7), std::exp(0.20 * (1 - std::sqrt(4.0))));
}

TEST(Creep_Shrinkage, FormulaTexts) {
  Code_Scope en(4);
  // Each calculation writes to a temporary file of its own, so a match cannot come from the text
  // of an earlier call. The searches look for fragments, which leaves the rest of the layout free.
  std::FILE* f = std::tmpfile();
  Creep_Coefficient_EC2(50, 2, 200, 28, 25550, 38, f);
  const std::string creep = Written(f);
  std::fclose(f);
  // The text shows 2.345997 rounded to three decimals. The _cp suffix turns the literal into the
  // code page in which the program writes.
  EXPECT_NE(creep.find("╬_Kriechzahl╬r: ┌╬\\ý╬r = ┌╬\\0╬r╬/.╬r╗╬\\c╬r = 2.346"_cp), std::string::npos);
  EXPECT_NE(creep.find("║ = 0 für Zementgruppe N"_cp), std::string::npos);
  EXPECT_NE(creep.find("út = t-t╬\\0╬r = 25522 d, ╗╬\\H╬r"_cp), std::string::npos);

  f = std::tmpfile();
  // Young concrete: 33 days appear as 33 · 24 = 792 hours, and the difference 33 - 28 gets two
  // decimals, unlike the 25522 days above.
  Creep_Coefficient_EC2(50, 2, 200, 28, 33, 38, f);
  const std::string young = Written(f);
  std::fclose(f);
  EXPECT_NE(young.find(" zum Zeitpunkt t = 792 h: ┌╬\\t╬r"_cp), std::string::npos);
  EXPECT_NE(young.find("út = t-t╬\\0╬r = 5.00 d"_cp), std::string::npos);

  f = std::tmpfile();
  // Drying starts at 20 days and ends at 25, so the text must show 25 · 24 = 600 hours and a
  // difference of 5.00 days. The thickness goes in as 250 mm and is printed as 25.0 cm.
  Shrinkage_Strain_EC2(50, 2, 250, 20, 25, 38, 30, f);
  const std::string shrink = Written(f);
  std::fclose(f);
  EXPECT_NE(shrink.find("╬_Schwindmaß╬r zum Zeitpunkt t = 600 h: ¥╬\\cst╬r"_cp), std::string::npos);
  EXPECT_NE(shrink.find("k╬\\h╬r = 0.80 für h╬\\0╬r = 25.0 cm"_cp), std::string::npos);
  EXPECT_NE(shrink.find("RH = 50%"), std::string::npos);
  EXPECT_NE(shrink.find("t-t╬\\s╬r = 5.00 d\n"_cp), std::string::npos);
}

// The sheet of the final values --------------------------------------------------

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/graphics.h"
#include "host/sheets.h"
#include "host/winlib.h"

TEST(Creep_Sheet, StartAndUpdate) {
  Code_Scope en(4);
  Creep_Sheet_Values v;
  // Mode 1: creep only; h0 below -0.1 means 2 A / u.
  Creep_Sheet_Start(&v, 1, 0, 0, 1, 1, 2, 120, 1500, 160, -1.0, 28, 0.8, 38, 30);
  // Mode 1 switches shrinkage off although the argument asks for it. The humidity of 120 passed in
  // is cut to 100.
  EXPECT_EQ(v.shrink_on, 0);
  EXPECT_DOUBLE_EQ(v.rh, 100);
  EXPECT_EQ(v.h0_given, 0);
  // 2 · 1500 / 160 = 18.75 cm. The sheet keeps h0 in cm, hence the factor 10 when the creep
  // function is called with mm.
  EXPECT_DOUBLE_EQ(v.h0, 2 * 1500.0 / 160);
  EXPECT_DOUBLE_EQ(v.phi, 0.8 * Creep_Coefficient_EC2(100, 2, 10 * v.h0, 28, 25550, 38, nullptr));
  EXPECT_DOUBLE_EQ(v.eps, 0);

  // Mode 0, h0 given (20 cm), both values; RH below 40 is raised.
  Creep_Sheet_Start(&v, 0, 0, 0, 1, 1, 2, 30, -5, -5, 20, 28, 1.0, 38, 30);
  EXPECT_DOUBLE_EQ(v.area, 0);
  EXPECT_DOUBLE_EQ(v.rh, 40);
  // Changing a value does not recompute anything by itself; the results follow with the update.
  v.rh = 50;
  Creep_Sheet_Update(&v);
  EXPECT_NEAR(v.phi, 2.345997175134, 1e-9);
  // The sheet holds shrinkage as a positive amount, while the function returns it negative.
  EXPECT_NEAR(v.eps, 0.458097951755, 1e-9);
  // No perimeter: h0 = 0 and no creep.
  v.h0_given = 0;
  Creep_Sheet_Update(&v);
  EXPECT_DOUBLE_EQ(v.h0, 0);
  EXPECT_DOUBLE_EQ(v.phi, 0);
}

namespace {

std::string Scratch_Script(const std::string& name, const std::string& text) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
  // closed before a child process opens it.
  std::ofstream(path) << text;
  return path;
}

// Area and perimeter are 0, so the sheet has to work with the h0 of the caller. The design code is
// set without a scope because the children end with std::exit and leave nothing to restore.
int Run_Sheet(double* phi, double* eps, double* h0) {
  Init_Grafik_Mode();
  Init_RFont();
  Init_Prop_Sheets();
  Set_Creep_Code(4);
  int creep = 1, shrink = 1, cement = 2;
  double rh = 50, area = 0, perimeter = 0, t0 = 28, factor = 1.0;
  return Creep_Shrinkage_Sheet(0, phi, eps, &creep, &shrink, &cement, &rh, &area, &perimeter, h0,
                               &t0, &factor, 38, 30);
}

// Runs in the child process, where the parent sees only the exit status; the checks are therefore
// folded into one code, 0 for success.
void Ok_Child() {
  double phi = 0, eps = 0, h0 = 20;
  const int r = Run_Sheet(&phi, &eps, &h0);
  const bool good = r == 1 && std::fabs(phi - 2.345997175134) < 1e-9 &&
                    std::fabs(eps - 0.458097951755) < 1e-9 && h0 == 20;
  std::exit(good ? 0 : 1);
}

void Break_Child() {
  // The sevens are markers: a cancelled sheet that still stored its results would overwrite them.
  double phi = 7, eps = 7, h0 = 20;
  const int r = Run_Sheet(&phi, &eps, &h0);
  std::exit(r == 0 && phi == 7 && eps == 7 ? 0 : 1);
}

}  // namespace

TEST(Creep_Sheet, OkStoresTheResultsAndBreakNothing) {
  // In this style each EXPECT_EXIT starts the test program anew and runs this test again up to
  // that statement. The graphics setup thus happens in a fresh process, and the steps before the
  // statement must bear being repeated.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string ok = Scratch_Script("creep_sheet_ok_" + std::to_string(::getpid()), "key ENTER\n");
  const std::string esc = Scratch_Script("creep_sheet_esc_" + std::to_string(::getpid()), "key ESC\n");
  ::setenv("HOST_MODE", "headless", 1);
  ::setenv("HOST_SCRIPT", ok.c_str(), 1);
  EXPECT_EXIT(Ok_Child(), ::testing::ExitedWithCode(0), "");
  ::setenv("HOST_SCRIPT", esc.c_str(), 1);
  EXPECT_EXIT(Break_Child(), ::testing::ExitedWithCode(0), "");
  ::unsetenv("HOST_SCRIPT");
  std::filesystem::remove(ok);
  std::filesystem::remove(esc);
}

// The input listing and the design basis block of the staircase result
// document.
#include "stairs/document/doc_listing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "annex/na_ec2_block.hpp"
#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "fixture_staircase.hpp"
#include "headless.hpp"
#include "host/layout.h"
#include "material/grade_lists.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/flight_beam.hpp"
#include "stairs/document/doc_body.hpp"
#include "stairs/model/exposure_minimum.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/baropts.hpp"
#include "support/state/annex.hpp"
#include "stage_context.hpp"

namespace {

using test_support::Written;

int No_Flight_Analysis(Stairs_Record*, int, const Stairs_Calc_Context&) { return 0; }

// The default staircase after a calculation (without the flight analysis,
// which the listing does not read), with the session's option switches and
// the shipped national-annex sets.
class ListingTest
    : public test_support::ModuleStateTest<test_support::Bar_Options_Switches,
                                           test_support::NA_Module> {
 protected:
  void SetUp() override {
    Set_Base_Path((host_.Dir() + "/TRP1").c_str());
    Set_Work_File_Suffixes(1);
    setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
    setenv("DRAM", host_.Dir().c_str(), 1);
    Reset_NA_Module();
    Set_Bar_Options_Mode(2);
    Set_Bar_Options_Creep_Group(0);
    Set_Bar_Options_Exposure_Group(0);
    Set_Bar_Options_Page_Mask(20);
    analysis_ = Stairs_Flight_Analysis;
    Stairs_Flight_Analysis = No_Flight_Analysis;
    New_Staircase();
  }
  void New_Staircase() {
    Invalidate_Stairs_Snapshot();
    Stairs_Defaults(&rec_);
    // The grade positions as the editor shows them: a new staircase's
    // steel position is the list's separator, which the editor moves off.
    Bar_Options_Record* o = rec_.bar_options;
    o->Din_Concrete_Pos = Concrete_List_Skip_Separator(o->Din_Concrete_Pos, 1);
    o->Din_Rebar_Pos = Rebar_List_Skip_Separator(o->Din_Rebar_Pos, 1);
  }
  void TearDown() override {
    Stairs_Flight_Analysis = analysis_;
    Invalidate_Stairs_Snapshot();
    With_Module_State::TearDown();
    unsetenv("DATA");
    unsetenv("DRAM");
  }

  // Eurocode 2 with the positions that the editor writes into both fields.
  void Use_Eurocode() {
    rec_.design_code = 2;
    Bar_Options_Record* o = rec_.bar_options;
    o->Ec2_Concrete_Pos = o->Din_Concrete_Pos;
    o->Ec2_Rebar_Pos = o->Din_Rebar_Pos;
    o->Ec2_Exposure_XC = o->Din_Exposure_XC;
  }

  void Calculate() {
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Run_Stairs_Calculation(&rec_, nullptr, 0, 1), 0);
  }

  std::string Listing() {
    return Written([this](std::FILE* f) { Write_Input_Listing(f, &rec_); });
  }
  std::string Basis() {
    return Written([this](std::FILE* f) { Write_Design_Basis(f, &rec_); });
  }

  // Compares with the golden file (test_support::Expect_Golden).
  // STAIRS_RENDER_GOLDEN=<folder> also renders the text as the document
  // head frames the listing, to look at it.
  static void Expect_Golden(const std::string& text, const std::string& name) {
    if (const char* dir = std::getenv("STAIRS_RENDER_GOLDEN")) {
      const std::string doc = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" + text + "#END_OF_TEXT\n";
      const std::string base = std::string(dir) + "/" + name;
      std::ofstream(base + ".UVD", std::ios::binary) << doc;
      UVD_Render_Text(doc, (base + ".pdf").c_str(), nullptr, nullptr);
    }
    test_support::Expect_Golden(text, test_support::Golden_Path("stairs", name));
  }

  Headless_Host host_;
  test_support::Owned_Stairs_Record rec_;
  int (*analysis_)(Stairs_Record*, int, const Stairs_Calc_Context&) = nullptr;
};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char text[160];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// Key figures of the default staircase's listing, computed here from its
// input: riser s 275 / 16 = 17.1875 and tread a 29.5 cm, plan length 236 cm, slab 16 cm,
// landings 20 cm, unit weights 25 and 24 kN/m³, extra loads 4 and 1.5 kN/m².
// Its walking rules hold within the tolerance of 1.5 cm, and no layer of a
// landing lies below its cover.
void Expect_Default_Listing_Figures(const std::string& text) {
  const std::string u = cp850::ViewerToUtf8(text);
  const double s = 275.0 / 16, a = 29.5, l_plan = 236.0;
  const double alpha = std::atan(s / a);
  const double slab = 0.16 * 25.0 / std::cos(alpha);  // kN/m² of the plan
  const double steps = 0.5 * s / 100.0 * 24.0;
  EXPECT_TRUE(Has(u, Format("(α = %.2f°", alpha * 180.0 / std::acos(-1.0)))) << u;
  EXPECT_TRUE(Has(u, Format("/cos α = %.1f cm)", l_plan / std::cos(alpha))));
  EXPECT_TRUE(Has(u, Format("s + a = %.2f cm ≈ 65.00 cm  ok.", 2 * s + a)));
  EXPECT_TRUE(Has(u, Format("a - s = %.2f cm ≈ 12.00 cm  ok.", a - s)));
  EXPECT_TRUE(Has(u, Format("a + s = %.2f cm ≈ 46.00 cm  ok.", a + s)));
  EXPECT_FALSE(Has(u, "nicht eingehalten"));
  EXPECT_FALSE(Has(u, "Betondeckung"));
  EXPECT_TRUE(Has(u, Format("25.0 kN/m³     %.2f kN/m²", slab)));
  EXPECT_TRUE(Has(u, Format("24.0 kN/m³     %.2f kN/m²", steps)));
  EXPECT_TRUE(Has(u, Format("= %.2f kN/m²", slab + steps + 4.0)));
  EXPECT_TRUE(Has(u, Format("25.0 kN/m³     %.2f kN/m²", 0.20 * 25.0)));
  EXPECT_TRUE(Has(u, Format("= %5.2f kN/m²", 0.20 * 25.0 + 1.5)));
}

TEST_F(ListingTest, DefaultStaircaseUnderDin1045_1) {
  Calculate();
  const std::string text = Listing();
  Expect_Golden(text, "doc_listing_din_1045_1.txt");
  Expect_Default_Listing_Figures(text);
}

TEST_F(ListingTest, DefaultStaircaseUnderEn1992_1_1) {
  Use_Eurocode();
  Calculate();
  const std::string text = Listing();
  Expect_Golden(text, "doc_listing_en_1992_1_1.txt");
  Expect_Default_Listing_Figures(text);
}

TEST_F(ListingTest, StaircaseWithoutLandings) {
  // Landings of length 0 are none: the staircase has no landings at all.
  // (The listing is written of the record as it stands, without the
  // geometry checks of a calculation; a landing shorter than 10 cm is no
  // input the form or the reader takes.)
  rec_.lower_landing_length = 0.0;
  rec_.upper_landing_length = 0.0;
  rec_.print_system_drawing = rec_.print_elevation = 1;
  const std::string text = Listing();
  EXPECT_TRUE(Has(text, "#SHOWTABLE\n 0 0 1\n Die berechneten Treppenlaufplatten sind "
                        "gekennzeichnet.\n0 0 -1 -1\n"))
      << cp850::ViewerToUtf8(text);
  EXPECT_FALSE(Has(text, "Podeste)"));
  EXPECT_FALSE(Has(text, " Podeste:"));
  EXPECT_FALSE(Has(text, "Dicke Lastkonsole"));
  EXPECT_FALSE(Has(text, "Belastung auf das untere Podest"));
  EXPECT_TRUE(Has(text, "Belastung auf das Zwischenpodest"));
}

TEST_F(ListingTest, ShortLandingHasItsLinesButNoLoads) {
  // The upper landing lies on the right (l_Pr) with an odd count of
  // flights, on the left (l_Pl, beside the lower landing) with an even one.
  rec_.upper_landing_length = 0.05;
  rec_.flight_count = 3;
  std::string text = Listing();
  EXPECT_TRUE(Has(text, " (4 Podeste)"));
  EXPECT_TRUE(Has(text, "     Abtritt (oben):  Lastabtrag dreiseitig"));
  EXPECT_FALSE(Has(text, "Belastung auf das obere Podest"));
  EXPECT_TRUE(Has(text, "Belastung auf das untere Podest"));

  rec_.flight_count = 2;
  text = Listing();
  EXPECT_TRUE(Has(text, "Belastung auf das obere Podest"));
  rec_.upper_landing_length = 160;
  rec_.lower_landing_length = 0.05;
  text = Listing();
  EXPECT_TRUE(Has(text, "     Abtritt (oben):  Lastabtrag dreiseitig"));
  EXPECT_FALSE(Has(text, "Belastung auf das obere Podest"));
  EXPECT_FALSE(Has(text, "Belastung auf das untere Podest"));
}

// A rule whose difference equals the tolerance is not kept.
TEST_F(ListingTest, RuleAtItsToleranceIsNotKept) {
  Use_Fixture_Dimensions(&rec_);
  rec_.rule_a_minus_s = rec_.rule_a_plus_s = 0;
  rec_.rule_tolerance = 1.0;
  rec_.rule_2s_plus_a_value = 2 * rec_.riser + rec_.tread - 1.0;
  Calculate();
  std::string text = Listing();
  EXPECT_TRUE(Has(text, "Schrittma\xE1regel 2\xCE/.\xCErs + a = 63.40 cm > 62.40 cm  \x88  "
                        "\xCEHRegel nicht eingehalten !!\n"))
      << cp850::ViewerToUtf8(text);
  rec_.rule_tolerance = 1.01;
  text = Listing();
  EXPECT_TRUE(Has(text, "2\xCE/.\xCErs + a = 63.40 cm \xF7 62.40 cm  ok.\n"))
      << cp850::ViewerToUtf8(text);
  EXPECT_FALSE(Has(text, "Bequeme"));
}

// The example as a new staircase (riser 17.5 cm): its stress limits follow
// the grades (0.6 fck of C25/30 = 15, 0.8 fyk of B500 = 400), its walking
// rules hold within the tolerance of 1.5 cm (2 s + a = 64.5, a - s = 12,
// a + s = 47), and saving and reading it changes nothing in the listing.
TEST_F(ListingTest, NewStaircaseKeepsItsListingThroughASave) {
  rec_.riser = 17.5;
  Calculate();
  const std::string before = Listing();
  const std::string shown = cp850::ViewerToUtf8(before);
  EXPECT_TRUE(Has(shown, "0.600╬/.╬rf╬\\ck╬r = -15.0 N/mm²")) << shown;
  EXPECT_TRUE(Has(shown, "0.800╬/.╬rf╬\\yk╬r = 400.0 N/mm²")) << shown;
  EXPECT_FALSE(Has(shown, "nicht eingehalten")) << shown;
  EXPECT_TRUE(Has(shown, "s + a = 64.50 cm ≈ 65.00 cm  ok.")) << shown;
  EXPECT_TRUE(Has(shown, "a - s = 12.00 cm ≈ 12.00 cm  ok.")) << shown;
  EXPECT_TRUE(Has(shown, "a + s = 47.00 cm ≈ 46.00 cm  ok.")) << shown;

  const std::string path = host_.Dir() + "/TRP1_01.INP";
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(Write_Stairs_Input(f, &rec_), 0);
  std::fclose(f);
  f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(Read_Stairs_Input(f, &rec_), 0);
  std::fclose(f);
  Calculate();
  EXPECT_EQ(cp850::ViewerToUtf8(Listing()), shown);
}

// The admissible stresses are the factors given times the strengths of the
// grades in use (DIN 1045-1 11.1.2, EN 1992-1-1 7.2: k1 fck and k3 fyk),
// whatever a file brings: a file naming C12/15, C25/30 or C55/67 with B600
// and the factors 0.45 and 0.7 (for C25/30 1.0 and 0.8) beside the
// example's stresses -15 and 400 N/mm² is designed, and listed, with the
// factors and the grades it names, under either code.
TEST_F(ListingTest, StressLimitsFollowTheFactorsAndTheGradesOfAFile) {
  const struct {
    int position;
    const char* name;
    double fck, factor_c, factor_s;
  } classes[] = {{6, "C12/15", 12, 0.45, 0.7}, {9, "C25/30", 25, 1.0, 0.8},
                 {15, "C55/67", 55, 0.45, 0.7}};
  constexpr int kB600 = 5;
  constexpr double kFykB600 = 600;
  const std::string path = host_.Dir() + "/TRP1_01.INP";
  for (int code : {0, 2})
    for (const auto& c : classes) {
      SCOPED_TRACE(std::string(c.name) + (code ? " EN 1992-1-1" : " DIN 1045-1"));
      New_Staircase();
      if (code) Use_Eurocode();
      ASSERT_TRUE(Has(Concrete_List_Text(c.position, 1), c.name));
      ASSERT_TRUE(Has(Rebar_List_Text(kB600, 1, 0), "B600"));
      Bar_Options_Record* o = rec_.bar_options;
      o->Din_Concrete_Pos = o->Ec2_Concrete_Pos = c.position;
      o->Din_Rebar_Pos = o->Ec2_Rebar_Pos = kB600;
      o->Din_Exposure_XC = o->Ec2_Exposure_XC = 1;  // X0: no minimum class
      o->Din_Stress_Factor_Concrete = o->Ec2_Stress_Factor_Concrete = c.factor_c;
      o->Din_Stress_Factor_Steel = o->Ec2_Stress_Factor_Steel = c.factor_s;
      o->Din_Stress_Limit_Concrete = o->Ec2_Stress_Limit_Concrete = -15;
      o->Din_Stress_Limit_Steel = o->Ec2_Stress_Limit_Steel = 400;
      std::FILE* f = std::fopen(path.c_str(), "w");
      ASSERT_NE(f, nullptr);
      ASSERT_EQ(Write_Stairs_Input(f, &rec_), 0);
      std::fclose(f);
      const std::string file = test_support::File_Text(path);
      ASSERT_TRUE(Has(file, " -15.000000 400.000000 ")) << file;
      ASSERT_TRUE(Has(file, Format("%f %f %f %f", c.factor_c, c.factor_s, c.factor_c, c.factor_s)));
      Stairs_Defaults(&rec_);
      f = std::fopen(path.c_str(), "r");
      ASSERT_NE(f, nullptr);
      ASSERT_EQ(Read_Stairs_Input(f, &rec_), 0);
      std::fclose(f);
      Calculate();
      o = rec_.bar_options;
      const double sigma_c = -c.factor_c * c.fck, sigma_s = c.factor_s * kFykB600;
      EXPECT_NEAR(code ? o->Ec2_Stress_Limit_Concrete : o->Din_Stress_Limit_Concrete, sigma_c, 1e-9);
      EXPECT_NEAR(code ? o->Ec2_Stress_Limit_Steel : o->Din_Stress_Limit_Steel, sigma_s, 1e-9);
      const std::string u = cp850::ViewerToUtf8(Listing());
      EXPECT_TRUE(Has(u, Format("= %.3f╬/.╬rf╬\\ck╬r = %.1f N/mm²", c.factor_c, sigma_c))) << u;
      EXPECT_TRUE(Has(u, Format("= %.3f╬/.╬rf╬\\yk╬r = %.1f N/mm²", c.factor_s, sigma_s))) << u;
    }
}

TEST_F(ListingTest, WithoutAdditionalInformationAndDrawings) {
  rec_.print_additional_info = 0;
  rec_.print_system_drawing = 0;
  Calculate();
  const std::string text = Listing();
  EXPECT_EQ(text.rfind("#END_OF_TEXT\n#SETYPOS\n1 -1", 0), 0u) << text.substr(0, 80);
  for (const char* absent : {"Treppenhausl", "cos \xBA", "Treppenma\xE1regeln", "(Min:",
                             "gekennzeichnet", "Ausgleichsdicke", "Materialdaten"})
    EXPECT_FALSE(Has(text, absent)) << absent;
  EXPECT_TRUE(Has(text, " Expositionsklasse  XC1\n")) << cp850::ViewerToUtf8(text);
}

// The marks of the drawings and their key are spoken of only where a
// drawing is printed.
TEST_F(ListingTest, KeyToTheDrawingsOnlyWithADrawing) {
  for (const auto& [elevation, plan] : {std::pair{1, 1}, {1, 0}, {0, 1}, {0, 0}}) {
    rec_.print_elevation = elevation;
    rec_.print_plan = plan;
    Calculate();
    const std::string text = Listing();
    EXPECT_EQ(Has(text, "sind gekennzeichnet"), elevation || plan) << elevation << plan;
    EXPECT_EQ(Has(text, "(umkreiste Nummer"), elevation || plan) << elevation << plan;
  }
}

// The exposure-class index is an index into the annex block's tables of 12
// classes: an index beyond them, or no block, gives no line.
TEST_F(ListingTest, ExposureClassLineOnlyForAClassOfTheBlock) {
  NA_EC2_Block block{};
  Init_NA_EC2_Block(&block);
  for (int i : {0, -1, 12, 1000})
    EXPECT_EQ(Written([&](std::FILE* f) { Write_Exposure_Class_Line(f, i, &block, 1, 1); }), "")
        << i;
  EXPECT_EQ(Written([](std::FILE* f) { Write_Exposure_Class_Line(f, 3, nullptr, 1, 1); }), "");

  // The listing of a record whose index lies outside the tables.
  rec_.bar_options->Din_Exposure_XC = 40;
  Calculate();
  const std::string text = Listing();
  EXPECT_FALSE(Has(text, "Expositionsklasse"));
  EXPECT_TRUE(Has(text, " Betonstahl "));
}

TEST_F(ListingTest, CoverOfAnExposureClassByCode) {
  NA_EC2_Block block{};
  Init_NA_EC2_Block(&block);
  std::snprintf(block.exposure_name[2], sizeof block.exposure_name[2], "XC1");
  block.c_min_dur[2] = 0.5;
  block.dc_dur_gamma[2] = 0.2;
  block.dc_dur_st = block.dc_dur_add = 0.0;
  block.dc_dev = 1.5;
  block.variant = 0;
  // c_min 7 mm: Eurocode 2 raises it to 10 mm, DIN 1045-1 keeps it; the
  // recommended rules take the block's deviation, the minimum class of
  // EN 1992-1-1 Table E.1N (XC1: C20/25) and state the bond rule
  // c_min,b = d_s (4.4.1.2(3)) beside c_min.
  EXPECT_EQ(Written([&](std::FILE* f) { Write_Exposure_Class_Line(f, 2, &block, 1, 1); }),
            " Expositionsklasse  XC1  (Min:  C20/25,  c\xCE\\min\xCEr = 10 mm, \xA3" "c\xCE\\dev\xCEr"
            " = 15 mm, c\xCE\\nom\xCEr = c\xCE\\min\xCEr+\xA3" "c\xCE\\dev\xCEr = 25 mm)\n"
            "   c\xCE\\min,b\xCEr = d\xCE\\s\xCEr ma\xE1gebend f\x81r d\xCE\\s\xCEr > 10 mm\n");
  // Table E.1N for the other classes: XC2 C25/30, XC4 C30/37, XD3 C35/45.
  for (const auto& [index, name] : {std::pair{3, "C25/30"}, {5, "C30/37"}, {8, "C35/45"}}) {
    const int exposure = index;  // a lambda captures a variable, not a binding
    EXPECT_TRUE(Has(Written([&](std::FILE* f) { Write_Exposure_Class_Line(f, exposure, &block, 1, 1); }),
                    std::string("(Min:  ") + name))
        << index;
  }
  // DIN 1045-1 takes its Table 4 whatever the block holds (XC1: 10 mm, dc
  // 10 mm) and calls the allowance dc.
  EXPECT_EQ(Written([&](std::FILE* f) { Write_Exposure_Class_Line(f, 2, &block, 0, 1); }),
            " Expositionsklasse  XC1  (Min:  C16/20,  c\xCE\\min\xCEr = 10 mm, \xA3" "c"
            " = 10 mm, c\xCE\\nom\xCEr = c\xCE\\min\xCEr+\xA3" "c = 20 mm)\n");
  block.variant = 1;  // the annex's own rules: 10 mm up to XC1
  EXPECT_TRUE(Has(Written([&](std::FILE* f) { Write_Exposure_Class_Line(f, 2, &block, 1, 1); }),
                  "= 10 mm, c\xCE\\nom\xCEr = c\xCE\\min\xCEr+\xA3" "c\xCE\\dev\xCEr = 20 mm)"));
  // The German annex's Table E.1DE: XC1 C16/20. The deviation taken is not
  // the one of the annex list (15 mm), and the line says which counts.
  const std::string annex =
      Written([&](std::FILE* f) { Write_Exposure_Class_Line(f, 2, &block, 1, 1); });
  EXPECT_TRUE(Has(annex, "(Min:  C16/20,"));
  EXPECT_TRUE(Has(annex, "\n   \xA3" "c\xCE\\dev\xCEr = 10 mm angesetzt (f\x81r XC1 abgemindert; "
                         "Parameterliste: \xA3" "c\xCE\\dev\xCEr = 15 mm)\n"))
      << annex;
  EXPECT_EQ(Written([&](std::FILE* f) { Write_Exposure_Class_Line(f, 2, &block, 1, 0); }),
            " Expositionsklasse  XC1\n");
}

// c_min is the larger of the bond condition c_min,b = d_s and the durability
// value, c_nom = c_min + dc_dev (EN 1992-1-1 4.4.1.2 and 4.4.1.3, DIN 1045-1
// 6.3 (4) and Table 4), for the annex block of each rule set.
// The text without its sub- and superscript markup.
std::string Plain(std::string u) {
  for (const char* mark : {"╬\\", "╬r"})
    for (size_t at; (at = u.find(mark)) != std::string::npos;) u.erase(at, std::strlen(mark));
  return u;
}

TEST_F(ListingTest, CoverTakesTheBondConditionOfTheBars) {
  struct Case {
    const char* name;
    int code;        // block of the code (1 DIN, 4 Eurocode)
    int variant;     // 0 recommended values, 1 German annex
    int eurocode;
    int exposure;    // 2 XC1, 4 XC3
    double ds;
    const char* cover;    // first line from c_min on
    const char* governs;  // second line
  };
  const Case cases[] = {
      // DIN 1045-1 Table 4, XC1: c_min,dur 10, dc 10; 16 mm bars: 16 + 10.
      {"DIN XC1", 1, 0, 0, 2, 16.0, "cmin = 16 mm, Δc = 10 mm, cnom = cmin+Δc = 26 mm)",
       "cmin = max(cmin,b = ds = 16 mm; cmin,dur = 10 mm): cmin,b maßgebend"},
      // XC3: c_min,dur 20 governs 16 mm bars, dc 15: 35 mm.
      {"DIN XC3", 1, 0, 0, 4, 16.0, "cmin = 20 mm, Δc = 15 mm, cnom = cmin+Δc = 35 mm)",
       "cmin = max(cmin,b = ds = 16 mm; cmin,dur = 20 mm): cmin,dur maßgebend"},
      // Recommended values, XC1: c_min,dur 15, dc_dev 10; 16 mm bars: 26.
      {"EN XC1", 4, 0, 1, 2, 16.0, "cmin = 16 mm, Δcdev = 10 mm, cnom = cmin+Δcdev = 26 mm)",
       "cmin = max(cmin,b = ds = 16 mm; cmin,dur = 15 mm): cmin,b maßgebend"},
      // 10 mm bars: the durability value 15 governs: 25.
      {"EN XC1 ds 10", 4, 0, 1, 2, 10.0,
       "cmin = 15 mm, Δcdev = 10 mm, cnom = cmin+Δcdev = 25 mm)",
       "cmin = max(cmin,b = ds = 10 mm; cmin,dur = 15 mm): cmin,dur maßgebend"},
      // German annex, XC1: c_min,dur 10, dc_dev 10 (the set's 15 mm hold
      // from XC2 on); 16 mm bars: 26.
      {"NA XC1", 1, 1, 1, 2, 16.0, "cmin = 16 mm, Δcdev = 10 mm, cnom = cmin+Δcdev = 26 mm)",
       "cmin = max(cmin,b = ds = 16 mm; cmin,dur = 10 mm): cmin,b maßgebend"},
  };
  for (const Case& c : cases) {
    NA_EC2_Block block{};
    Init_NA_EC2_Block_For_Code(c.code, &block);
    block.variant = c.variant;
    const std::string u = Plain(cp850::ViewerToUtf8(Written(
        [&](std::FILE* f) { Write_Exposure_Class_Line(f, c.exposure, &block, c.eurocode, 1, c.ds); })));
    EXPECT_TRUE(Has(u, c.cover)) << c.name << "\n" << u;
    EXPECT_TRUE(Has(u, std::string("\n   ") + c.governs + "\n")) << c.name << "\n" << u;
  }
}

// A DIN design takes the cover of DIN 1045-1 Table 4 whichever annex set is
// active: with the recommended values of Eurocode 2 active, XC1 stays at
// c_min,dur 10 and dc 10 mm, and 16 mm bars give 26 mm as under the German set.
TEST_F(ListingTest, DinCoverWhileARecommendedSetIsActive) {
  rec_.print_additional_info = 1;
  Calculate();
  const std::string german = Plain(cp850::ViewerToUtf8(Listing()));
  Set_Active_NA_Name("EC-Standardparameter");
  Activate_NA();
  Calculate();
  const std::string u = Plain(cp850::ViewerToUtf8(Listing()));
  EXPECT_TRUE(Has(u, "cmin = 16 mm, Δc = 10 mm, cnom = cmin+Δc = 26 mm)")) << u;
  EXPECT_TRUE(Has(u, "cmin,dur = 10 mm): cmin,b maßgebend")) << u;
  EXPECT_EQ(u, german);
}

// DIN 1045-1 Table 4 for reinforcing steel, every class: c_min,dur and dc in
// mm (X0 asks for no durability cover: the bond rule alone), with 10 mm bars
// so that the durability value governs from XC1 on. The German annex's set
// is the block handed over, and the design code decides.
TEST_F(ListingTest, DinCoverOfEveryExposureClassByTable4) {
  NA_EC2_Block block{};
  Init_NA_EC2_Block_For_Code(1, &block);
  block.variant = 1;
  const struct {
    int exposure;
    const char* name;
    int c_min_dur, dc;
  } table4[] = {{1, "X0", 0, 10},    {2, "XC1", 10, 10}, {3, "XC2", 20, 15}, {4, "XC3", 20, 15},
                {5, "XC4", 25, 15},  {6, "XD1", 40, 15}, {7, "XD2", 40, 15}, {8, "XD3", 40, 15},
                {9, "XS1", 40, 15},  {10, "XS2", 40, 15}, {11, "XS3", 40, 15}};
  for (const auto& row : table4) {
    const Exposure_Cover_Values v = Exposure_Cover(row.exposure, &block, false);
    EXPECT_DOUBLE_EQ(v.c_min_dur, row.c_min_dur) << row.name;
    EXPECT_DOUBLE_EQ(v.dc, row.dc) << row.name;
    const std::string u = Plain(cp850::ViewerToUtf8(Written(
        [&](std::FILE* f) { Write_Exposure_Class_Line(f, row.exposure, &block, 0, 1, 10.0); })));
    const int c_min = std::max(row.c_min_dur, 10);
    EXPECT_TRUE(Has(u, Format("cmin = %d mm, Δc = %d mm, cnom = cmin+Δc = %d mm)", c_min, row.dc,
                              c_min + row.dc)))
        << row.name << "\n" << u;
  }
}

// EN 1992-1-1 4.4.1 for every XD and XS class, with the shipped sets and
// 10 mm bars, so that the durability value governs. The German annex's Table
// 4.4DE gives c_min,dur + dc_dur,gamma = 40 mm for reinforcing steel in each
// of them (the set lists the 10 and 5 mm of dc_dur,gamma for XD1/XS1 and
// XD2/XS2 as the part of the 40 mm they are) and dc_dev = 15 mm: c_nom =
// 55 mm. The recommended values take Table 4.4N at structural class S4
// (35, 40, 45 mm for XD1/XS1, XD2/XS2, XD3/XS3) plus the set's dc_dur,gamma
// (0), and dc_dev = 10 mm; a dc_dur,gamma the set gives is added there.
TEST_F(ListingTest, EurocodeCoverOfEveryXdAndXsClass) {
  const struct {
    int exposure;
    const char* name;
    int annex_c_min_dur, recommended_c_min_dur;  // mm
  } table[] = {{6, "XD1", 40, 35},  {7, "XD2", 40, 40},  {8, "XD3", 40, 45},
               {9, "XS1", 40, 35},  {10, "XS2", 40, 40}, {11, "XS3", 40, 45}};
  for (const char* set : {"Deutschland", "EC-Standardparameter"}) {
    Set_Active_NA_Name(set);
    ASSERT_EQ(Activate_NA(), 1) << set;
    NA_EC2_Block block = *Get_NA_EC2_Block();
    const bool annex = std::strcmp(set, "Deutschland") == 0;
    ASSERT_EQ(block.variant != 0, annex) << set;
    for (const auto& row : table) {
      SCOPED_TRACE(std::string(set) + " " + row.name);
      const int c_min_dur = annex ? row.annex_c_min_dur : row.recommended_c_min_dur;
      const int dc_dev = annex ? 15 : 10;
      const Exposure_Cover_Values v = Exposure_Cover(row.exposure, &block, true);
      EXPECT_DOUBLE_EQ(v.c_min_dur, c_min_dur);
      EXPECT_DOUBLE_EQ(v.dc, dc_dev);
      const std::string u = Plain(cp850::ViewerToUtf8(Written(
          [&](std::FILE* f) { Write_Exposure_Class_Line(f, row.exposure, &block, 1, 1, 10.0); })));
      EXPECT_TRUE(Has(u, Format("cmin = %d mm, Δcdev = %d mm, cnom = cmin+Δcdev = %d mm)",
                                c_min_dur, dc_dev, c_min_dur + dc_dev)))
          << u;
      EXPECT_TRUE(Has(u, Format("cmin,dur = %d mm): cmin,dur maßgebend", c_min_dur))) << u;
    }
    // A safety element of 10 mm on XD1: the recommended rules add it to the
    // 35 mm of Table 4.4N; the annex's table already holds it.
    block.dc_dur_gamma[6] = 1.0;
    EXPECT_DOUBLE_EQ(Exposure_Cover(6, &block, true).c_min_dur, annex ? 40.0 : 45.0) << set;
  }
}

// A cover of 55 mm is enough under EN 1992-1-1 with the German annex in
// every XD and XS class (Table 4.4DE: 40 + 15 mm), 54 mm is not: a staircase
// whose flights have a = 6.3 cm with 16 mm bars (c = 63 - 8 = 55 mm) gets no
// cover warning, one with a = 6.2 cm one per face.
TEST_F(ListingTest, GermanAnnexCoverWarningsInXdAndXs) {
  Use_Eurocode();
  rec_.calc_state = 1;
  rec_.landing_result_count = 0;
  Bar_Options_Record& o = *rec_.bar_options;
  o.Ec2_Bar_Dia_Top = o.Ec2_Bar_Dia_Bottom = 16;
  for (int exposure = 6; exposure <= 11; ++exposure) {
    SCOPED_TRACE(exposure);
    o.Ec2_Exposure_XC = exposure;
    o.Axis_Dist_Top = o.Axis_Dist_Bottom = 6.3;
    char text[1024];
    EXPECT_EQ(Cover_Warning_Lines(&rec_, kCoverAllMembers, text, sizeof text), 0) << text;
    o.Axis_Dist_Top = o.Axis_Dist_Bottom = 6.2;
    EXPECT_EQ(Cover_Warning_Lines(&rec_, kCoverAllMembers, text, sizeof text), 2);
    EXPECT_EQ(std::string(text),
              " Warnung: Treppenlauf 1: Betondeckung oben c = a - ds/2 = 54 mm < cnom = 55 mm\n"
              " Warnung: Treppenlauf 1: Betondeckung unten c = a - ds/2 = 54 mm < cnom = 55 mm\n");
  }
}

// The notes name a flight type as its section's title does, with the
// flights it stands for where their numbers differ: of four flights the
// upper one is Lauf 4, the middle types Lauf 2 and Lauf 3 (by their
// direction); of two, the numbers agree.
TEST_F(ListingTest, CoverWarningsNameTheFlightsAsTheirSections) {
  Use_Eurocode();
  rec_.landing_result_count = 0;
  Bar_Options_Record& o = *rec_.bar_options;
  o.Ec2_Bar_Dia_Top = o.Ec2_Bar_Dia_Bottom = 16;
  o.Ec2_Exposure_XC = 6;
  o.Axis_Dist_Top = o.Axis_Dist_Bottom = 6.2;
  const struct {
    int flights, types;
    const char* names[4];
  } cases[] = {{4, 4, {"Treppenlauf 1", "Treppenlauf 2 = Lauf 4", "Treppenlauf 3 = Lauf 2",
                       "Treppenlauf 4 = Lauf 3"}},
               {5, 4, {"Treppenlauf 1", "Treppenlauf 2 = Lauf 5", "Treppenlauf 3 = Lauf 2 und 4",
                       "Treppenlauf 4 = Lauf 3"}},
               {3, 3, {"Treppenlauf 1", "Treppenlauf 2 = Lauf 3", "Treppenlauf 3 = Lauf 2"}}};
  for (const auto& c : cases) {
    rec_.flight_count = c.flights;
    rec_.calc_state = Flight_Types_In_Use(c.flights);
    ASSERT_EQ(rec_.calc_state, c.types);
    char text[2048];
    ASSERT_EQ(Cover_Warning_Lines(&rec_, kCoverAllMembers, text, sizeof text), 2 * c.types)
        << text;
    for (int type = 0; type < c.types; ++type) {
      const std::string line = std::string(" Warnung: ") + c.names[type] + ": Betondeckung oben";
      EXPECT_TRUE(Has(text, line)) << line << "\n" << text;
      // The same flights as the section's title.
      const auto places = [](const std::string& name) {
        const std::size_t at = name.find(" = ");
        return at == std::string::npos ? std::string() : name.substr(at);
      };
      const std::string title = Flight_Type_Title(type, c.flights);
      EXPECT_EQ(places(c.names[type]), places(title)) << title;
    }
  }
}

// The cover as built stands under the parameters it comes from: the flights'
// after their axis distances (a = 3.0 cm, 16 mm bars: 22 mm against 26 mm
// in XC1), a landing's after its own line; the listing still renders.
TEST_F(ListingTest, CoverWarningsUnderTheMembersParameters) {
  Use_Fixture_Dimensions(&rec_);
  rec_.bar_options->Axis_Dist_Top = rec_.bar_options->Axis_Dist_Bottom = 3.0;
  rec_.lower_landing_cover_top = rec_.lower_landing_cover_bottom = 3.4;  // 26 mm: none
  Calculate();
  const std::string text = Listing();
  const std::string flight =
      " Warnung: Treppenlauf 1: Betondeckung unten c = a - ds/2 = 22 mm < cnom = 26 mm\n";
  const size_t at = text.find(flight);
  ASSERT_NE(at, std::string::npos) << cp850::ViewerToUtf8(text);
  EXPECT_LT(text.find("Stahlbetonnachweise"), at);
  EXPECT_LT(at, text.find(" Podeste:\n"));
  EXPECT_FALSE(Has(text, "Podestplatte 1: Betondeckung"));
  const size_t upper = text.find("Abtritt (oben):  Achsabst");
  ASSERT_NE(upper, std::string::npos);
  EXPECT_EQ(text.find(" Warnung: Podestplatte 3: Betondeckung oben"),
            text.find('\n', upper) + 1);
  const std::string doc = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" + text + "#END_OF_TEXT\n";
  EXPECT_EQ(UVD_Render_Text(doc, (host_.Dir() + "/cover.pdf").c_str(), nullptr, nullptr), 0);
}

// ---- design basis ----------------------------------------------------------------

// The design values of the basis against the code tables: C25/30 with
// alpha 0.85 and fcm = fck + 8, B500 with ftk = 1.05 fyk, gamma_c 1.5 and
// gamma_s 1.15.
void Expect_Design_Basis_Figures(const std::string& text) {
  const std::string u = cp850::ViewerToUtf8(text);
  EXPECT_TRUE(Has(u, Format("fcd = α fck / γc = %.1f MN/m²", 0.85 * 25.0 / 1.5))) << u;
  EXPECT_TRUE(Has(u, Format("fyd = fyk / γs = %.1f MN/m²", 500.0 / 1.15)));
  EXPECT_TRUE(Has(u, Format("ftd = ftk / γs = %.1f MN/m²", 1.05 * 500.0 / 1.15)));
}

TEST_F(ListingTest, DesignBasisOfBothCodes) {
  Calculate();
  const std::string din = Basis();
  Expect_Golden(din, "doc_listing_basis_din_1045_1.txt");
  Expect_Design_Basis_Figures(din);
  EXPECT_TRUE(Has(din, Format("fc = fcm = %.1f MN/m²"_cp, 25.0 + 8.0)));  // DIN 1045-1 table 9
  New_Staircase();
  Use_Eurocode();
  Calculate();
  const std::string en = Basis();
  Expect_Golden(en, "doc_listing_basis_en_1992_1_1.txt");
  Expect_Design_Basis_Figures(en);
}

// The recommended values of EN 1992-1-1 3.1.6(1): alpha_cc = 1.0, so C25/30
// with gamma_c 1.5 has fcd = 25 / 1.5 = 16.7 MN/m2, and the design works
// with the same set.
TEST_F(ListingTest, DesignBasisWithTheRecommendedValues) {
  Set_Active_NA_Name("EC-Standardparameter");
  Activate_NA();
  Use_Eurocode();
  Calculate();
  EXPECT_DOUBLE_EQ(rec_.materials.concrete[0].alpha_cc, 1.0);
  EXPECT_NEAR(rec_.materials.concrete[0].fcd, 25.0 / 1.5, 1e-9);
  const std::string u = cp850::ViewerToUtf8(Basis());
  EXPECT_TRUE(Has(u, "fcd = α fck / γc = 16.7 MN/m²")) << u;
  // B500A: the branch from fyd = 434.78 at 2.174 per mille towards
  // 1.05 * 500 / 1.15 = 456.52 at 25, cut at 22.5: 454.14 MN/m2.
  EXPECT_TRUE(Has(u, "und ftd = 454.1 MN/m² bei εud = 22.5‰ (Gerade bis ftk / γs bei εuk)")) << u;
  EXPECT_TRUE(Has(u, "ft = ftk und εsu = εud geführt")) << u;
}

// The factors and design strengths the block prints are those the design
// works with: under DIN 1045-1 the position's partial factors file gives
// them (and is named where it changes them), under Eurocode 2 the annex.
// C25/30 (alpha 0.85) and BSt 500 by hand: fcd = 0.85 * 25 / gamma_c,
// fyd = 500 / gamma_s.
TEST_F(ListingTest, DesignBasisPrintsTheFactorsTheDesignUses) {
  const std::string path = host_.Dir() + "/TRP1_BOP.EIN";
  struct Case {
    const char* file;  // null: none
    int design_code;
    double gamma_c, gamma_s;
    bool named;
  } cases[] = {
      {nullptr, 0, 1.5, 1.15, false},
      {"V2\n 1.35 1.10\n 1.30 1.00\n 1.50 1.15\n 1.50 1.15\n", 0, 1.35, 1.10, true},
      {"V1\n 1,5 1,00\n", 0, 1.5, 1.0, true},
      // Only the accidental pair differs: the printed pair is the code's.
      {"V1\n 1.5 1.15\n 1.2 1.0\n", 0, 1.5, 1.15, false},
      // Refused (a box): the built-in factors.
      {"V1\n 1.35 1.1x\n", 0, 1.5, 1.15, false},
      // The annex's factors hold for a Eurocode design.
      {"V2\n 1.35 1.10\n 1.30 1.00\n 1.50 1.15\n 1.50 1.15\n", 2, 1.5, 1.15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    std::remove(path.c_str());
    if (c.file) std::ofstream(path) << c.file;
    New_Staircase();
    if (c.design_code == 2) Use_Eurocode();
    Calculate();
    const Material_Set& m = rec_.materials;
    EXPECT_DOUBLE_EQ(m.gamma_c, c.gamma_c);
    EXPECT_DOUBLE_EQ(m.gamma_s, c.gamma_s);
    const double fcd = 0.85 * 25.0 / c.gamma_c, fyd = 500.0 / c.gamma_s;
    EXPECT_NEAR(m.concrete[0].fcd, fcd, 1e-9);
    EXPECT_NEAR(m.rebar[0].fyd, fyd, 1e-9);
    const std::string u = cp850::ViewerToUtf8(Basis());
    EXPECT_TRUE(Has(u, Format("fcd = α fck / γc = %.1f MN/m²", fcd))) << u;
    EXPECT_TRUE(Has(u, Format("fyd = fyk / γs = %.1f MN/m²", fyd))) << u;
    EXPECT_TRUE(Has(u, Format("Materialsicherheitsbeiwerte: γc = %.2f  γs = %.2f%s.", c.gamma_c,
                              c.gamma_s, c.named ? " (aus der Datei TRP1_BOP.EIN)" : "")))
        << u;
  }
  std::remove(path.c_str());
}

TEST_F(ListingTest, DesignBasisOnlyHeadingWhenNotExplained) {
  Calculate();
  rec_.print_additional_info = 0;
  const std::string heading_only =
      "#SETYPOS\n4 0\n#RESERVESPACE\n3\n#SHOWTABLE\n1 0 0\n Stahlbetonbemessung\n0 0 -1 "
      "-1\n#END_OF_TEXT\n#SETYPOS\n1 -0.5\n";
  EXPECT_EQ(Basis(), heading_only);
  rec_.print_additional_info = 1;
  rec_.materials.newer_code = 0;
  EXPECT_EQ(Basis(), heading_only);
  // Not asked for: no block.
  rec_.print_check_results = 0;
  EXPECT_EQ(Basis(), "");
  rec_.print_check_results = 1;
  rec_.print_flight = 0;
  rec_.print_landings = 1;
  EXPECT_NE(Basis(), "");
}

// The head counts exactly the lines that follow it, in every variant.
TEST_F(ListingTest, DesignBasisCountsItsLines) {
  Calculate();
  struct Case {
    int onorm, crack, stress, law;
    double phi, eps;
    int creep_computed, shrink_computed;
    double h0;
    int count;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 0, 0, 0, 0, 0, 4},          {1, 0, 0, 1, 0, 0, 0, 0, 0, 3},
      {0, 1, 0, 1, 0, 0, 0, 0, 0, 6},          {1, 0, 1, 3, 0, 0, 0, 0, 0, 5},
      {0, 1, 1, 2, 2.1, 0, 0, 0, 0, 8},        {0, 1, 1, 0, 0, -0.4, 0, 1, 20, 9},
      {0, 1, 1, 1, 2.1, -0.4, 1, 0, 20, 9},    {0, 1, 1, 1, 2.1, -0.4, 1, 1, 0, 10},
      {1, 1, 1, 1, 2.1, -0.4, 1, 1, 0, 9},     {1, 1, 1, 1, 2.1, 0, 0, 0, 0, 7},
  };
  Bar_Options_Record* o = rec_.bar_options;
  Material_Set& m = rec_.materials;
  Concrete_Entry& c = m.concrete[0];
  for (const Case& k : cases) {
    m.onorm = k.onorm;
    o->Din_Crack_Check = k.crack;
    o->Din_Stress_Check = k.stress;
    m.law_selector = k.law;
    m.modular_ratio = 6.0;
    c.creep_coefficient = k.phi;
    c.shrinkage_strain = k.eps;
    c.creep_computed = k.creep_computed;
    c.shrinkage_computed = k.shrink_computed;
    c.notional_size = k.h0;
    const std::string text = Basis();
    const std::string head = "#SHOWTABLE\n1 0 " + std::to_string(k.count) + "\n Stahlbetonbemessung\n";
    const std::size_t from = text.find(head);
    const std::size_t to = text.find("0 0 -1 -1\n#END_OF_TEXT");
    ASSERT_NE(from, std::string::npos) << k.count << "\n" << cp850::ViewerToUtf8(text);
    ASSERT_NE(to, std::string::npos);
    const std::string body = text.substr(from + head.size(), to - from - head.size());
    int lines = 0;
    for (char ch : body) lines += ch == '\n';
    EXPECT_EQ(lines, k.count) << cp850::ViewerToUtf8(body);
    EXPECT_EQ(Design_Basis_Line_Count(&rec_), k.count);
    // ÖNORM B 4700 names no factor alpha, no ftd and no ultimate strains.
    EXPECT_EQ(Has(body, "und ftd"), k.onorm == 0);
    EXPECT_EQ(Has(body, "= \xBA fck"), k.onorm == 0);
  }
}

}  // namespace

// The flight's loads as the analysis takes them. The example's risers of
// 17.5 cm do not fit the half storey height of 137.5 cm (8 x 17.5 = 140):
// the top step is 3.11 cm lower. By hand (m): seven full steps 7 x 0.175 x
// 0.29 / 2 = 0.17763, the top stretch a2 = 2.32 + 0.0102 - 7 x 0.29 =
// 0.30016 with its rise r2 = 0.18113 and the top step 1.375 - 0.18113 -
// 1.225 = -0.03113: (-0.03113 + 0.09057) x 0.30016 = 0.01784, the offset
// 0.00003; 24 / 2.32 x 0.19550 = 2.02 kN/m² (not 24 x 0.175 / 2 = 2.10).
// With the slab 25 x 0.16 / cos α = 4.67 the listing's sum is the flight's
// analysed self weight plus its added dead load.
TEST_F(ListingTest, FlightLoadsAreThoseOfTheAnalysis) {
  Use_Fixture_Dimensions(&rec_);
  rec_.riser = 17.5;
  Calculate();
  const std::string shown = cp850::ViewerToUtf8(Listing());
  EXPECT_TRUE(Has(shown, "Wichte Treppenstufen    γ╬\\S╬r = 24.0 kN/m³     2.02 kN/m²")) << shown;
  // The rule under it, with the top step 137.5 - 7 x 17.5 = 15.00 cm high.
  EXPECT_TRUE(Has(shown, "\n     g╬\\S╬r = γ╬\\S╬r ╬/.╬r Stufenquerschnitt / l╬\\L╬r: 7 volle Stufen, "
                         "Versatz a╬\\1╬r, Ausgleichsstufe h = 15.00 cm\n     zusätzliche Lasten"))
      << shown;
  EXPECT_TRUE(Has(shown, "Wichte Stahlbetonplatte γ╬\\P╬r = 25.0 kN/m³     4.67 kN/m²")) << shown;
  EXPECT_TRUE(Has(shown, "g╬\\k╬r = 10.69 kN/m²")) << shown;
  ASSERT_EQ(Analyse_Flight_Beam(&rec_, 0, Stage_Context(&rec_)), 0);
  EXPECT_NEAR(rec_.flight_results[0].flight_self_weight, 4.67 + 2.02, 0.01);
  EXPECT_NEAR(Flight_Step_Weight(&rec_, 2.32, 2.75), 2.0224, 0.0005);
}

// Lines of the dimensions and materials that let the step load and the
// material tables be read: the compensating step at the head with its
// width L - a1 - (k - 1) a and height H / n - (k - 1) s (written out here
// from the input), the foot offset also when negative, the grade the
// design takes for a list grade without ductility class, and the note on
// the compensating layer in two lines.
TEST_F(ListingTest, StepsMaterialAndCompensatingLayerLines) {
  rec_.foot_connection = 1;
  rec_.lower_landing_thickness = rec_.slab_thickness;  // a layer is needed
  Calculate();
  const Stairs_Record& r = rec_;
  const double width =
      r.flight_length - r.foot_step_offset - (r.steps_per_flight - 1) * r.tread;
  const double height = r.total_rise / r.flight_count - (r.steps_per_flight - 1) * r.riser;
  const std::string text = cp850::ViewerToUtf8(Listing());
  struct Row {
    const char* what;
    std::string line;
    bool present;
  };
  const Row rows[] = {
      {"compensating step",
       Format("     Ausgleichsstufe (oben): Breite %.2f cm,  Höhe %.2f cm\n", width, height), true},
      {"designed grade", " Betonstahl B500 (Rechenwerte B500A)\n", true},
      {"note, first line",
       "     ╬SBei biegesteifem Anschluss ist eine Ausgleichsschicht erforderlich,\n", true},
      {"note, second line",
       "     ╬Sum Treppenlauf- und Podestplattendicke geometrisch anzupassen.\n", true},
      {"note in one line", "erforderlich, um", false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Has(text, row.line), row.present) << row.what << "\n" << text;

  rec_.foot_step_offset = -1.25;
  EXPECT_TRUE(Has(cp850::ViewerToUtf8(Listing()),
                  "     Stufenversatz am Antritt a╬\\1╬r = -1.25 cm\n"));
}

// A concrete below its exposure's minimum class is said beside the class:
// an error where the minimum class binds (DIN 1045-1 Table 3, the German
// annex's Table E.1DE: XS3 asks for C35/45), a warning under the recommended
// values of EN 1992-1-1.
TEST_F(ListingTest, ConcreteBelowTheExposuresMinimumClassIsSaid) {
  const struct {
    int code;
    bool recommended;
    const char* word;
  } sets[] = {{0, false, " Fehler: "}, {2, false, " Fehler: "}, {2, true, " Warnung: "}};
  for (const auto& set : sets) {
    SCOPED_TRACE(static_cast<int>(&set - sets));
    Reset_NA_Module();
    if (set.recommended) {
      Set_Active_NA_Name("EC-Standardparameter");
      Activate_NA();
    }
    rec_.design_code = set.code;
    Bar_Options_Record* o = rec_.bar_options;
    o->Din_Concrete_Pos = o->Ec2_Concrete_Pos = Concrete_Class_To_List(8, 1, 0);  // C25/30
    o->Din_Exposure_XC = o->Ec2_Exposure_XC = 11;
    Invalidate_Stairs_Snapshot();
    EXPECT_EQ(Run_Stairs_Calculation(&rec_, nullptr, 0, 1), set.recommended ? 0 : 1);
    // The sentence goes on in lines of its own, indented.
    std::string text = Listing();
    for (size_t at; (at = text.find("\n          ")) != std::string::npos;) text.replace(at, 11, " ");
    EXPECT_TRUE(Has(text, std::string(set.word) + "Betonfestigkeitsklasse C25/30"));
    EXPECT_FALSE(Has(text, "Hinweis"));
    EXPECT_TRUE(Has(text, "Mindestfestigkeitsklasse C35/45 der Expositionsklasse XS3"))
        << cp850::ViewerToUtf8(text);
  }
  Reset_NA_Module();
  rec_.bar_options->Din_Exposure_XC = rec_.bar_options->Ec2_Exposure_XC = 2;
  Calculate();
  EXPECT_FALSE(Has(Listing(), "Mindestfestigkeitsklasse"));
}

// Laid out on the page, the building materials with a minimum-class note
// stay one block whose every line is whole: a line wider than the page
// would have the viewer cut the block into parts, one below the other.
TEST_F(ListingTest, MaterialBlockWithTheMinimumClassNoteLaidOut) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  Set_Active_NA_Name("EC-Standardparameter");
  Activate_NA();
  Use_Eurocode();
  Bar_Options_Record* o = rec_.bar_options;
  o->Din_Concrete_Pos = o->Ec2_Concrete_Pos = Concrete_Class_To_List(8, 1, 0);  // C25/30
  o->Din_Exposure_XC = o->Ec2_Exposure_XC = 11;                                 // XS3
  Calculate();
  const std::string doc = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" + Listing() + "#END_OF_TEXT\n";
  const std::string pdf = host_.Dir() + "/listing.pdf";
  ASSERT_EQ(UVD_Render_Text(doc, pdf.c_str(), nullptr, nullptr), 0);
  ASSERT_EQ(std::system(("pdftotext -layout " + pdf + " " + pdf + ".txt").c_str()), 0);
  std::ifstream in(pdf + ".txt");
  std::string page((std::istreambuf_iterator<char>(in)), {});
  size_t count = 0;
  for (size_t at = page.find("Baustoffe:"); at != std::string::npos;
       at = page.find("Baustoffe:", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << page;
  // The words as one run of text, blanks and line ends alike.
  std::string words;
  std::istringstream w(page);
  for (std::string word; w >> word;) words += word + " ";
  for (const char* whole :
       {"Warnung: Betonfestigkeitsklasse C25/30 (fck = 25 N/mm²) unter der "
        "Mindestfestigkeitsklasse C35/45 der Expositionsklasse XS3 (EN 1992-1-1, Tabelle E.1N, "
        "empfohlen)",
        "Expositionsklasse XS3 (Min: C35/45, cmin = ", " mm, cnom = cmin"})
    EXPECT_TRUE(Has(words, whole)) << whole << "\n" << words;
  const size_t dev = words.find("Δcdev = ");
  ASSERT_NE(dev, std::string::npos);
  EXPECT_GT(std::atof(words.c_str() + dev + std::strlen("Δcdev = ")), 0.0) << words;
}

// The calculation driver: recalculation test (the input compared through
// its field table), clearing of the result blocks, failure lines of the
// error list, check selection and the DIN 1045-1 edition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "annex/designation.hpp"
#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "baropts/bar_options_text.hpp"
#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "field_values.hpp"
#include "fixture_staircase.hpp"
#include "headless.hpp"
#include "rcdesign/crack_limits.hpp"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/flight_beam.hpp"
#include "stairs/analysis/result_blocks.hpp"
#include "material/grade_lists.hpp"
#include "stairs/model/exposure_minimum.hpp"
#include "stairs/model/stairs_fields.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"

namespace {

int g_analyses = 0;
int g_fail_type = -1;

// Stands in for the beam analysis: counts its calls, allocates the arrays
// of the block as the analysis does and fails for one flight type.
int Fake_Analysis(Stairs_Record* r, int type, const Stairs_Calc_Context&) {
  ++g_analyses;
  if (type == g_fail_type) return 1;
  Flight_Result_Block& b = r->flight_results[type];
  b.point_count = 3;
  b.positions = static_cast<double*>(MEM_CALLOC(3, sizeof(double)));
  b.points = static_cast<Flight_Point_Record*>(MEM_CALLOC(3, sizeof(Flight_Point_Record)));
  for (auto& group : b.group_arrays)
    for (double*& a : group) a = static_cast<double*>(MEM_CALLOC(3, sizeof(double)));
  b.flight_self_weight = 7.5;
  b.status = FLIGHT_ARRAYS_ALLOCATED;
  return 0;
}

class CalcDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Work files of the calculation (solver files of the landings) in the
    // test's own folder: tests run side by side.
    Set_Base_Path((host_.Dir() + "/TRP1").c_str());
    Invalidate_Stairs_Snapshot();
    Fixture_Staircase(&rec_);
    Stairs_Flight_Analysis = Fake_Analysis;
    g_analyses = 0;
    g_fail_type = -1;
    errors_ = std::tmpfile();
  }
  void TearDown() override {
    Stairs_Flight_Analysis = Analyse_Flight_Beam;
    if (errors_) std::fclose(errors_);
  }
  int Run() { return Run_Stairs_Calculation(&rec_, errors_, 0, 1); }
  std::string Errors() {
    std::string text;
    std::rewind(errors_);
    char line[256];
    while (std::fgets(line, sizeof line, errors_)) text += line;
    return text;
  }

  Headless_Host host_;
  test_support::Owned_Stairs_Record rec_;
  FILE* errors_ = nullptr;
};

namespace {

// A single flight between short landings: the smallest staircase whose
// calculation still has every stage, landing plates included, so that the
// recalculation test's many requests stay quick.
void Small_Staircase(Stairs_Record* r) {
  Fixture_Staircase(r);
  r->flight_count = 1;
  r->lower_landing_length = r->upper_landing_length = 60;
}

}  // namespace

TEST_F(CalcDriverTest, UnchangedInputKeepsResultsAndEveryInputChangeRecalculates) {
  struct Case {
    const char* what;
    std::function<void(Stairs_Record&)> change;
    bool recalculates;
    int design_code = 0;
    // Before the first calculation; none when empty.
    std::function<void(Stairs_Record&)> prepare = {};
  };
  // The editor sets the grade of both code blocks; the values of the block
  // follow the grade only once the options are normalised, as writing the
  // input file does.
  const auto editor_grade = [](Stairs_Record& r) {
    r.bar_options->Ec2_Concrete_Pos = r.bar_options->Din_Concrete_Pos;
  };
  const auto save = [](Stairs_Record& r) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Write_Bar_Options_Safe(r.bar_options, 0, f);
    std::fclose(f);
  };
  const Case cases[] = {
      {"nothing", [](Stairs_Record&) {}, false},
      // No tolerance: the smallest change counts, also off zero.
      {"landing cover +0.001", [](Stairs_Record& r) { r.lower_landing_cover_top += 0.001; }, true},
      {"landing cover +1e-9", [](Stairs_Record& r) { r.upper_landing_cover_bottom += 1e-9; },
       true},
      {"landing base reinforcement 0 -> 0.001",
       [](Stairs_Record& r) { r.lower_landing_base_reinf_bottom = 0.001; }, true, 0,
       [](Stairs_Record& r) { r.lower_landing_base_reinf_bottom = 0; }},
      {"flight width", [](Stairs_Record& r) { r.flight_width += 1; }, true},
      {"live load", [](Stairs_Record& r) { r.flight_live_load += 0.5; }, true},
      {"design code", [](Stairs_Record& r) { r.design_code = 2; }, true},
      {"design parameter", [](Stairs_Record& r) { r.bar_options->Din_Fck += 5; }, true},
      {"landing output switch", [](Stairs_Record& r) { r.print_landing_upper ^= 1; }, true},
      {"other print switch", [](Stairs_Record& r) { r.print_dimensions ^= 1; }, false},
      {"saved after the editor set the grades", save, false, 0, editor_grade},
      {"Eurocode block of a DIN design",
       [](Stairs_Record& r) {
         r.bar_options->Ec2_Concrete_Pos += 1;
         r.bar_options->Ec2_Crack_Check ^= 1;
       },
       false},
      {"Eurocode grade of a Eurocode design",
       [](Stairs_Record& r) { r.bar_options->Ec2_Concrete_Pos += 1; }, true, 2},
      {"Eurocode concrete value of a Eurocode design",
       [](Stairs_Record& r) { r.bar_options->Ec2_Ecm += 100; }, true, 2},
      {"DIN block of a Eurocode design",
       [](Stairs_Record& r) { r.bar_options->Din_Ecm += 100; }, false, 2},
      // The position's partial factors file, read by the calculation.
      {"partial factors file written",
       [this](Stairs_Record&) {
         std::ofstream(host_.Dir() + "/TRP1_BOP.EIN") << "V2\n1.4 1.1\n";
       },
       true, 0, [this](Stairs_Record&) { std::remove((host_.Dir() + "/TRP1_BOP.EIN").c_str()); }},
      {"a refused request between",
       [this](Stairs_Record& r) {
         const int flights = r.flight_count;
         r.flight_count = 0;  // no staircase
         EXPECT_EQ(Run(), 1);
         EXPECT_EQ(r.calc_state, 0);
         EXPECT_EQ(r.flight_results[0].point_count, 0);
         EXPECT_FALSE(Last_Stairs_Check_Selection().Runs(0));
         r.flight_count = flights;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Invalidate_Stairs_Snapshot();
    Small_Staircase(&rec_);
    rec_.design_code = c.design_code;
    if (c.prepare) c.prepare(rec_);
    ASSERT_EQ(Run(), 0) << Errors();
    ASSERT_GT(rec_.landing_results[0].nx, 0);  // the landing plates are analysed too
    const int first = g_analyses;
    rec_.flight_results[0].reserved_1 = 99.0;  // marks the kept results
    c.change(rec_);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(g_analyses > first, c.recalculates);
    EXPECT_EQ(rec_.flight_results[0].reserved_1, c.recalculates ? 0.0 : 99.0);
  }
}

TEST_F(CalcDriverTest, LoadSummaryAloneRecalculatesTheCharacteristicCombination) {
  rec_.bar_options->Din_Stress_Check = 0;
  rec_.deflection_check = 0;
  rec_.print_load_summary = 0;
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Last_Stairs_Check_Selection().characteristic.on, false);
  // The summary prints the characteristic combination: it must have been
  // calculated, so the switch alone makes the input count as changed.
  const int before = g_analyses;
  rec_.print_load_summary = 1;
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Last_Stairs_Check_Selection().characteristic.on, true);
  EXPECT_GT(g_analyses, before);
}

TEST_F(CalcDriverTest, CheckSelectionFollowsTheDesignCode) {
  rec_.bar_options->Din_Crack_Check = 1;
  rec_.bar_options->Ec2_Crack_Check = 0;
  const Stairs_Check_Selection din{{true, 31}, {true, 32}, {true, 34}};
  EXPECT_EQ(Compute_Stairs_Check_Selection(&rec_), din);
  rec_.design_code = 2;
  rec_.bar_options->Ec2_Stress_Check = 0;
  rec_.bar_options->Ec2_Deflection_Check = 0;
  rec_.print_load_summary = 0;
  const Stairs_Check_Selection en{{true, 41}, {false, 42}, {false, 44}};
  EXPECT_EQ(Compute_Stairs_Check_Selection(&rec_), en);
}

// The stages walk the check slots of the result blocks: each slot names its
// check, and the slot without one never runs.
TEST(CheckSelection, EachSlotNamesItsCheck) {
  const Stairs_Check_Selection s{{true, 41}, {false, 42}, {true, 44}};
  EXPECT_EQ(&s.Of(kCheckUltimate), &s.ultimate);
  EXPECT_EQ(&s.Of(kCheckCrack), &s.crack);
  EXPECT_EQ(&s.Of(kCheckCharacteristic), &s.characteristic);
  EXPECT_FALSE(s.Runs(kCheckCrack));
  EXPECT_FALSE(s.Runs(kCheckSlots - 1));
  EXPECT_FALSE(s.Runs(-1));
  EXPECT_EQ(s.Of(kCheckSlots - 1).type, 0);
  EXPECT_EQ(s.Count(), 2);
}

TEST_F(CalcDriverTest, FailedStageWritesItsLineAndTheNextRequestCalculatesAgain) {
  rec_.flight_count = 3;
  rec_.total_rise = 3 * 137.5;  // storeys as high as the default's
  g_fail_type = 1;
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(Errors().find(" Berechnung abgebrochen: Treppenlauf 2 (Status 1)\n"),
            std::string::npos);
  // Flight type 2 is not reached after the failure of type 1.
  EXPECT_EQ(rec_.flight_results[2].positions, nullptr);

  g_fail_type = -1;
  const int before = g_analyses;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(g_analyses - before, 3);
}

TEST_F(CalcDriverTest, FewerFlightsClearEveryBlockOfTheLargerStaircase) {
  rec_.print_landings = 0;  // blocks are cleared whether landings are analysed or not
  rec_.flight_count = 4;
  rec_.total_rise = 4 * 137.5;
  ASSERT_EQ(Run(), 0);
  // Four flight types (the middle flights by their direction), five
  // landings of their own.
  EXPECT_EQ(rec_.calc_state, 4);
  EXPECT_EQ(rec_.landing_result_count, 5);
  ASSERT_NE(rec_.flight_results[3].positions, nullptr);
  rec_.landing_results[4].nx = 20;  // as a landing analysis leaves it

  rec_.flight_count = 1;
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(rec_.calc_state, 1);
  EXPECT_EQ(rec_.landing_result_count, 2);
  const Flight_Result_Block zero_flight{};
  for (int i = 1; i < kFlightTypesMax; ++i)
    EXPECT_EQ(0, std::memcmp(&rec_.flight_results[i], &zero_flight, sizeof zero_flight)) << i;
  const Landing_Result_Block zero_landing{};
  for (int j = 0; j < kLandingBlocksMax; ++j)
    EXPECT_EQ(0, std::memcmp(&rec_.landing_results[j], &zero_landing, sizeof zero_landing)) << j;
  EXPECT_NE(rec_.flight_results[0].positions, nullptr);
}

TEST_F(CalcDriverTest, DinEditionFollowsTheDesignCode) {
  const int codes[][2] = {{0, 0}, {1, 1}, {2, 0}};
  for (const auto& c : codes) {
    Set_DIN_1045_1_Edition(1 - c[1]);
    rec_.design_code = c[0];
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Get_DIN_1045_1_Edition(), c[1]) << "code " << c[0];
    EXPECT_EQ(rec_.materials.en1992_1_1, c[0] == 2 ? 1 : 0);
  }
}

TEST_F(CalcDriverTest, MaterialSetTakesTheDesignParametersOfTheCode) {
  ASSERT_EQ(Run(), 0);
  const Material_Set& m = rec_.materials;
  ASSERT_NE(m.concrete, nullptr);
  EXPECT_EQ(m.newer_code, 1);
  EXPECT_EQ(m.law_selector, 1);
  EXPECT_DOUBLE_EQ(m.concrete[0].density, 2200.0);
  EXPECT_GT(m.gamma_c, 1.0);
  EXPECT_GT(m.rebar[0].fyd, 0.0);
}

TEST_F(CalcDriverTest, FailedGeometryReturnsWithoutCalculating) {
  rec_.flight_width = 200;  // wider than half the stairwell
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(g_analyses, 0);
  EXPECT_NE(Errors().find("Treppenlaufbreite"), std::string::npos);
}

TEST(ResultBlocksTest, FlightEndActionsInTheLandingSignConvention) {
  double c[20];
  for (int k = 0; k < 20; ++k) c[k] = k + 1;  // C[k] = k + 1
  double w[20];
  // Foot, rigid: moments change sign and trade minimum and maximum.
  for (double& v : w) v = 0;
  Map_Flight_End_To_Landing(c, 0, 1, w);
  const double foot[20] = {0, 0, -13, 14, 5, -6, 0, 0, 0, 0, 0, 0, -3, 4, 15, -16, 0, 0, 0, 0};
  for (int k = 0; k < 20; ++k) EXPECT_EQ(w[k], foot[k]) << "foot W[" << k << "]";
  // Head, hinged: only the shear entries, both signs changed.
  for (double& v : w) v = 0;
  Map_Flight_End_To_Landing(c, 1, 0, w);
  const double head[20] = {0, 0, 0, 0, 0, 0, 0, 0, -19, -20, 0, 0, 0, 0, 0, 0, 0, 0, -9, -10};
  for (int k = 0; k < 20; ++k) EXPECT_EQ(w[k], head[k]) << "head W[" << k << "]";
}

TEST(ResultBlocksTest, EmptyLandingEnvelope) {
  double e[50];
  for (double& v : e) v = 1.0;
  Init_Landing_Envelope(e);
  for (int row = 0; row < 10; ++row)
    for (int i = 0; i < 5; ++i) {
      const double expected =
          i != row % 5 ? 0.0 : (row < 5 ? -kLandingEnvelopeStart : kLandingEnvelopeStart);
      EXPECT_EQ(e[row * 5 + i], expected) << row << "," << i;
    }
}

}  // namespace

// The document reads the geometry the calculation analysed, not the input
// as it stands when written: an edit after the calculation shows only once
// it is calculated, and a record without a calculation gets its input's.
TEST_F(CalcDriverTest, DocumentGeometryIsTheAnalysedOne) {
  rec_.print_flight = rec_.print_consoles = rec_.print_landings = 0;
  ASSERT_EQ(Run(), 0) << Errors();
  ASSERT_EQ(rec_.analysed.filled, 1);
  const double s = rec_.riser, a = rec_.tread;
  const double alpha = std::atan2(s, a);
  const double x_u = s / a * rec_.foot_step_offset;
  const int k = rec_.steps_per_flight;
  const double w_c = rec_.flight_length - rec_.foot_step_offset - (k - 1) * a;
  const double r_m = rec_.total_rise / rec_.flight_count - (k - 1) * s - w_c * s / a;
  const struct {
    const char* what;
    double value, expected;
  } cases[] = {
      {"slope", rec_.analysed.flights[0].slope, alpha},
      {"its cosine", rec_.analysed.flights[2].cos_slope, a / std::hypot(s, a)},
      {"rise at the foot", rec_.analysed.foot_rise, x_u},
      {"layer at the lower landing", rec_.analysed.end_layer[0][kFoot],
       rec_.slab_thickness / std::cos(alpha) + x_u - rec_.lower_landing_thickness},
      // On the intermediate landing the last flight's foot lies at the rise
      // of a foot, the first flight's head at what the steps leave.
      {"layer at the last flight's foot", rec_.analysed.end_layer[1][kFoot],
       rec_.slab_thickness / std::cos(alpha) + x_u - rec_.intermediate_landing_thickness},
      {"layer at the first flight's head", rec_.analysed.end_layer[0][kHead],
       rec_.slab_thickness / std::cos(alpha) + r_m - rec_.intermediate_landing_thickness},
      {"slab of the last flight (m)", rec_.analysed.flights[1].slab_thickness,
       rec_.slab_thickness / 100},
      {"head landing of the first flight (m)", rec_.analysed.flights[0].head_thickness,
       rec_.intermediate_landing_thickness / 100},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-12) << c.what;

  // A riser the storey height still leaves a compensating step for.
  rec_.riser = 1.1 * s;
  EXPECT_DOUBLE_EQ(Analysed_Geometry_Of(&rec_).flights[0].slope, alpha);
  EXPECT_DOUBLE_EQ(Analysed_Flight_Geometry(&rec_, 0).slope, alpha);
  Clear_Stairs_Results(&rec_);
  EXPECT_EQ(rec_.analysed.filled, 0);
  EXPECT_NEAR(Analysed_Flight_Geometry(&rec_, 0).slope, std::atan2(1.1 * s, a), 1e-12);
  ASSERT_EQ(Run(), 0) << Errors();
  EXPECT_NEAR(rec_.analysed.flights[0].slope, std::atan2(1.1 * s, a), 1e-12);

  // A calculation that stops at the input leaves no analysed geometry.
  rec_.flight_count = 0;
  EXPECT_NE(Run(), 0);
  EXPECT_EQ(rec_.analysed.filled, 0);
}

// The minimum strength class of the exposure class: binding under DIN 1045-1
// (Table 3) and under EN 1992-1-1 with the German annex (Table E.1DE), where
// a weaker concrete is not designed; a warning of the error list under the
// recommended values (Table E.1N, informative).
TEST_F(CalcDriverTest, ConcreteBelowTheExposuresMinimumClass) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  rec_.print_flight = rec_.print_consoles = rec_.print_landings = 0;
  const int c25 = Concrete_Class_To_List(8, 1, 0);  // C25/30
  enum Set { kDin, kGermanAnnex, kRecommended };
  const struct {
    Set set;
    int exposure, finding;
    const char* line;
  } cases[] = {
      {kDin, 2, 0, nullptr},  // XC1: C16/20
      {kDin, 5, 0, nullptr},  // XC4: C25/30, as the concrete
      {kDin, 6, 2,            // XD1: C30/37
       " Berechnung abgebrochen: Betonfestigkeitsklasse C25/30 (fck = 25 N/mm²) unter der "
       "Mindestfestigkeitsklasse C30/37 der Expositionsklasse XD1 (DIN 1045-1, Tabelle 3)\n"_cp},
      {kDin, 11, 2,  // XS3: C35/45
       " Berechnung abgebrochen: Betonfestigkeitsklasse C25/30 (fck = 25 N/mm²) unter der "
       "Mindestfestigkeitsklasse C35/45 der Expositionsklasse XS3 (DIN 1045-1, Tabelle 3)\n"_cp},
      {kGermanAnnex, 5, 0, nullptr},  // Table E.1DE, XC4: C25/30
      {kGermanAnnex, 11, 2,
       " Berechnung abgebrochen: Betonfestigkeitsklasse C25/30 (fck = 25 N/mm²) unter der "
       "Mindestfestigkeitsklasse C35/45 der Expositionsklasse XS3 (EN 1992-1-1 mit nationalem "
       "Anhang, Tabelle E.1DE)\n"_cp},
      // Table E.1N, XC4: C30/37.
      {kRecommended, 5, 1,
       " Warnung: Betonfestigkeitsklasse C25/30 (fck = 25 N/mm²) unter der "
       "Mindestfestigkeitsklasse C30/37 der Expositionsklasse XC4 (EN 1992-1-1, Tabelle E.1N, "
       "empfohlen)\n"_cp},
      {kRecommended, 11, 1,
       " Warnung: Betonfestigkeitsklasse C25/30 (fck = 25 N/mm²) unter der "
       "Mindestfestigkeitsklasse C35/45 der Expositionsklasse XS3 (EN 1992-1-1, Tabelle E.1N, "
       "empfohlen)\n"_cp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(&c - cases));
    Reset_NA_Module();
    if (c.set == kRecommended) {
      Set_Active_NA_Name("EC-Standardparameter");
      Activate_NA();
    }
    rec_.design_code = c.set == kDin ? 0 : 2;
    Bar_Options_Record& o = *rec_.bar_options;
    o.Din_Concrete_Pos = o.Ec2_Concrete_Pos = c25;
    o.Din_Exposure_XC = o.Ec2_Exposure_XC = c.exposure;
    Invalidate_Stairs_Snapshot();
    std::fclose(errors_);
    errors_ = std::tmpfile();
    EXPECT_EQ(Stairs_Exposure_Check(&rec_, nullptr, 0), c.finding);
    EXPECT_EQ(Run(), c.finding == 2 ? 1 : 0) << Errors();
    if (c.line) {
      EXPECT_NE(Errors().find(c.line), std::string::npos) << Errors();
    } else {
      EXPECT_EQ(Errors(), "");
    }
  }
  Reset_NA_Module();
  unsetenv("DATA");
}

// The cover as built, c = a - ds/2 of each layer, against c_nom = max(ds,
// c_min,dur) + dc: DIN 1045-1 Table 4 (XC1 10 + 10, XC3 20 + 15, XD1 40 +
// 15) and EN 1992-1-1 Table 4.4N with the recommended values (XC1 15 + 10).
// Only the designed members of the results count; the figures are the
// user's.
TEST_F(CalcDriverTest, CoverAsBuiltBelowTheNominalCover) {
  rec_.calc_state = 1;
  rec_.print_flight = 1;
  rec_.landing_result_count = 2;
  rec_.landing_results[0].analysed = 1;  // the lower landing; the upper one is not
  rec_.landing_results[1].analysed = 0;
  Bar_Options_Record& o = *rec_.bar_options;
  struct Case {
    const char* what;
    int code, exposure;
    double flight_a, landing_a, ds;  // cm, cm, mm
    const char* lines;
  };
  const Case cases[] = {
      {"DIN XC1: the example's landing", 0, 2, 5.0, 3.0, 16,
       " Warnung: Podestplatte 1: Betondeckung oben c = a - ds/2 = 22 mm < cnom = 26 mm\n"
       " Warnung: Podestplatte 1: Betondeckung unten c = a - ds/2 = 22 mm < cnom = 26 mm\n"},
      {"DIN XC1: c = cnom", 0, 2, 5.0, 3.4, 16, ""},
      {"DIN XC1: 10 mm bars, c 25 >= 10 + 10", 0, 2, 5.0, 3.0, 10, ""},
      {"DIN XC1: a tenth of a millimetre", 0, 2, 5.0, 3.05, 20,
       " Warnung: Podestplatte 1: Betondeckung oben c = a - ds/2 = 20.5 mm < cnom = 30 mm\n"
       " Warnung: Podestplatte 1: Betondeckung unten c = a - ds/2 = 20.5 mm < cnom = 30 mm\n"},
      {"DIN XC3: c = cnom", 0, 4, 5.0, 4.3, 16, ""},
      {"DIN XC3", 0, 4, 5.0, 4.2, 16,
       " Warnung: Podestplatte 1: Betondeckung oben c = a - ds/2 = 34 mm < cnom = 35 mm\n"
       " Warnung: Podestplatte 1: Betondeckung unten c = a - ds/2 = 34 mm < cnom = 35 mm\n"},
      {"DIN XD1: 40 + 15", 0, 6, 5.0, 6.3, 16,
       " Warnung: Treppenlauf 1: Betondeckung oben c = a - ds/2 = 42 mm < cnom = 55 mm\n"
       " Warnung: Treppenlauf 1: Betondeckung unten c = a - ds/2 = 42 mm < cnom = 55 mm\n"},
      {"no exposure class", 0, 0, 1.0, 1.0, 16, ""},
      {"recommended values, XC1", 2, 2, 5.0, 3.0, 16,
       " Warnung: Podestplatte 1: Betondeckung oben c = a - ds/2 = 22 mm < cnom = 26 mm\n"
       " Warnung: Podestplatte 1: Betondeckung unten c = a - ds/2 = 22 mm < cnom = 26 mm\n"},
      {"recommended values, XC1, 10 mm bars: 15 + 10", 2, 2, 5.0, 2.9, 10,
       " Warnung: Podestplatte 1: Betondeckung oben c = a - ds/2 = 24 mm < cnom = 25 mm\n"
       " Warnung: Podestplatte 1: Betondeckung unten c = a - ds/2 = 24 mm < cnom = 25 mm\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_NA_Module();
    if (c.code == 2) {
      Set_Active_NA_Name("EC-Standardparameter");
      Activate_NA();
    }
    rec_.design_code = c.code;
    o.Din_Exposure_XC = o.Ec2_Exposure_XC = c.exposure;
    o.Axis_Dist_Top = o.Axis_Dist_Bottom = c.flight_a;
    rec_.lower_landing_cover_top = rec_.lower_landing_cover_bottom = c.landing_a;
    rec_.upper_landing_cover_top = rec_.upper_landing_cover_bottom = 1.0;  // not analysed
    o.Din_Bar_Dia_Top = o.Din_Bar_Dia_Bottom = o.Ec2_Bar_Dia_Top = o.Ec2_Bar_Dia_Bottom = c.ds;
    char text[1024];
    Cover_Warning_Lines(&rec_, kCoverAllMembers, text, sizeof text);
    EXPECT_EQ(std::string(text), c.lines);
  }
  Reset_NA_Module();
}

// The tests' staircase (landings with a = 3.0 cm and 16 mm bars in XC1):
// each designed landing plate's layers in the error list, none of the
// flights (a = 5.0 cm: 42 mm).
TEST_F(CalcDriverTest, ExampleLandingsCoverInTheErrorList) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  Stairs_Flight_Analysis = Analyse_Flight_Beam;
  Reset_NA_Module();
  ASSERT_EQ(Run(), 0) << Errors();
  const std::string errors = Errors();
  for (int j = 1; j <= 3; ++j)
    for (const char* face : {"oben", "unten"}) {
      char line[160];
      std::snprintf(line, sizeof line,
                    " Warnung: Podestplatte %d: Betondeckung %s c = a - ds/2 = 22 mm < cnom = 26 mm\n",
                    j, face);
      EXPECT_NE(errors.find(line), std::string::npos) << line << errors;
    }
  EXPECT_EQ(errors.find("Treppenlauf 1: Betondeckung"), std::string::npos) << errors;
  unsetenv("DATA");
}

// Findings that do not stop the design reach the error list, one line per
// part: a reinforcement ratio beyond the code's largest, an error (As,max =
// 0.04 Ac of each face under EN 1992-1-1 with the recommended values,
// 9.2.1.1 (3); 0.08 Ac of both under DIN 1045-1, 13.1.1), a crack minimum
// that cannot be found (the recommended values: 16 mm bars in the 16 cm slab
// under central restraint find no limit diameter in Table 7.2N), then the
// shear steel a part needs.
// A sound staircase writes only the shear steel its landing needs at a
// corner; an unchanged second request, which keeps the results, writes the
// same.
TEST_F(CalcDriverTest, DesignFindingsReachTheErrorList) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  Stairs_Flight_Analysis = Analyse_Flight_Beam;
  struct Case {
    const char* what;
    int code;
    double live;  // kN/m² on the flight
    bool crack;
    double limit;      // % of the code; 0: no ratio beyond it
    const char* rule;
  };
  const Case cases[] = {
      {"sound DIN staircase", 0, 3.0, false, 0.0, ""},
      {"heavy flight, DIN", 0, 60.0, false, 8.0, "DIN 1045-1, 13.1.1"},
      {"heavy flight, recommended values", 2, 45.0, false, 4.0, "EN 1992-1-1, 9.2.1.1 (3)"},
      {"crack minimum, recommended values", 2, 3.0, true, 0.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Invalidate_Stairs_Snapshot();
    Clear_Stairs_Results(&rec_);
    Small_Staircase(&rec_);
    Reset_NA_Module();
    if (c.code == 2) {
      Set_Active_NA_Name("EC-Standardparameter");
      Activate_NA();
    }
    rec_.design_code = c.code;
    rec_.flight_live_load = c.live;
    Bar_Options_Record& o = *rec_.bar_options;
    o.Ec2_Concrete_Pos = o.Din_Concrete_Pos;
    o.Ec2_Rebar_Pos = o.Din_Rebar_Pos;
    o.Ec2_Exposure_XC = o.Din_Exposure_XC;
    o.Din_Crack_Check = 0;
    o.Ec2_Crack_Check = c.crack ? 1 : 0;
    o.Ec2_Restraint_Kind = 1;  // central restraint
    std::fclose(errors_);
    errors_ = std::tmpfile();
    ASSERT_EQ(Run(), 0) << Errors();
    const std::string first = Errors();

    // The ratios by hand from the stored areas: rho = As / (b h), b = 100 cm,
    // As the sum of tension and compression reinforcement under DIN
    // 1045-1, each of them alone under the recommended values; a failure
    // of the part, with the place of the first largest.
    const bool each = c.code == 2;
    std::string expected;
    const auto ratio_line = [&](const char* part, double rho, const std::string& place) {
      if (c.limit <= 0.0 || rho <= c.limit) return;
      char line[300];
      std::snprintf(line, sizeof line,
                    " Fehler: %s: Bewehrungsgrad \xCBs = As/(b h) = %.2f %% mit As %s%s \x81"
                    "berschreitet den H\x94" "chstwert %.2f %% (As,max = %.2f Ac%s, %s)\n",
                    part, rho, each ? "einer Lage" : "beider Lagen", place.c_str(), c.limit,
                    c.limit / 100.0,
                    each ? " je Zug- und Druckbewehrung" : "", c.rule);
      expected += line;
    };
    const Flight_Result_Block& b = rec_.flight_results[0];
    ASSERT_GT(b.point_count, 0);
    double as = 0.0;
    std::string flight_place;
    for (int k = 0; k < b.point_count; ++k) {
      const double top = b.points[k].as_top_max, bottom = b.points[k].as_bottom_max;
      const double v = each ? std::fmax(top, bottom) : top + bottom;
      if (!(v > as)) continue;
      as = v;
      char at[48];
      std::snprintf(at, sizeof at, "%s bei s = %.3f m",
                    each ? (bottom > top ? " unten" : " oben") : "", b.positions[k]);
      flight_place = at;
    }
    const double rho = as / (100.0 * rec_.slab_thickness) * 100.0;
    if (c.limit > 0.0) {
      EXPECT_GT(rho, c.limit);  // the flight itself is beyond the code's
    }
    ratio_line("Treppenlauf 1", rho, flight_place);
    // The rigid foot of the heavy DIN flight keeps x/d <= 0.45: with axis
    // distances of 5 cm in the 16 cm slab x = 0.45 (16 - 5) = 4.95 cm lies
    // above the compression layer at d2 = 5 cm, whose steel cannot act.
    if (c.code == 0 && c.live > 10.0) {
      const Bar_Options_Record& opts = *rec_.bar_options;
      ASSERT_GE(opts.Axis_Dist_Bottom,
                0.45 * (rec_.slab_thickness - opts.Axis_Dist_Top) - 1e-9);
      const Flight_Point_Record& foot = b.points[0];
      EXPECT_GT(foot.xd_reached, 0.455);
      char line[240];
      std::snprintf(line, sizeof line,
                    " Fehler: Treppenlauf 1: x/d = %.2f > 0.45 an der biegesteifen Ecke bei "
                    "s = 0.000 m: Druckbewehrung nicht wirksam (d2 \xF2 x), Querschnitt "
                    "vergr\x94\xE1" "ern\n",
                    foot.xd_reached);
      expected += line;
    }
    // The minimum of central restraint by eq. (7.7N): 16 mm bars with the
    // axis distance a in the slab h take the largest limit of Table 7.2N,
    // 32 mm of the 0.3 mm row at 160 N/mm², as phi_s = 32 (0.65 x 2.565 /
    // 2.9) h / (8 a): 7.36 mm in the flight (16 cm, a = 5.0 cm), 13.80 mm
    // in the landings (18 cm, a = 3.0 cm).
    // It fails at every point and in every element: said once for the
    // part, with what would meet it, a bar within phi_s that keeps the
    // cover of XC1 at a, 10 a - phi / 2 >= max(phi, 15) + 10 mm (6 mm in
    // the flight; in the landings 12 mm would leave 24 mm < 25 mm: 10 mm).
    // The axis distance at which 16 mm is the limit, a = 32 (0.65 x 2.565 /
    // 2.9) h / (8 x 16), 2.29 cm in the flight and 2.58 cm in the landings
    // (rounded down), lies below the 3.40 cm the 16 mm bar needs for cnom =
    // 26 mm: no axis distance is named.
    const auto minimum_line = [&](const char* part, double h, double a) {
      const double limit = 32.0 * (0.65 * 2.565 / 2.9) * h / (8.0 * a);
      const double axis = std::floor(100.0 * 32.0 * (0.65 * 2.565 / 2.9) * h / (8.0 * 16.0)) / 100.0;
      const bool flight = part[0] == 'T';
      EXPECT_NEAR(axis, flight ? 2.29 : 2.58, 1e-9) << part;
      EXPECT_LT(10.0 * axis - 8.0, 26.0);
      int bar = 0;
      for (int d : {6, 8, 10, 12, 14})
        if (d <= limit && 10.0 * a - d / 2.0 >= std::max(d, 15) + 10.0) bar = d;
      EXPECT_EQ(bar, flight ? 6 : 10) << part;
      char line[480];
      std::snprintf(line, sizeof line,
                    " Fehler: %s: Mindestbewehrung zur Rissbreitenbegrenzung nicht ermittelbar %s: "
                    "nach Gl. (7.7N) \x8C = 16 mm > \x8Cs = %.1f mm bei der kleinsten "
                    "Stahlspannung der Tabelle 7.2N, \xCCs = 160 N/mm\xFD (\x8C*s = 32.0 mm, "
                    "wk = 0.30 mm; EN 1992-1-1, 7.3.2); erf\x81llt mit \x8C \xF3 \x8Cs, z. B. "
                    "\x8C %d mm\n",
                    part, flight ? "an allen Stellen des Laufs" : "in allen Elementen der Platte",
                    std::floor(10.0 * limit) / 10.0, bar);  // rounded down: 16 mm reads greater
      return std::string(line);
    };
    if (c.crack) {
      // A crack check that cannot be met is a failure, named as the
      // section and the summary name it, with the table's cause.
      ASSERT_NEAR(rec_.slab_thickness, 16.0, 1e-9);
      ASSERT_NEAR(rec_.bar_options->Axis_Dist_Bottom, 5.0, 1e-9);
      expected += minimum_line("Treppenlauf 1", 16.0, 5.0);
      // With these bars no area limits the crack width under the loads
      // either (eq. 7.6N, the flight in bending): the table's code, not
      // the area the raising would have ended with, the bars, the largest
      // limit they reach, where the table gives its 40 mm, and the way out.
      const Flight_Result_Block& f = rec_.flight_results[0];
      ASSERT_LT(Flight_Crack_Load_Code(&f), -5.9);
      // The line names the refusal that asks the most of the points, a
      // little below the first point's.
      const Crack_Failure_Extent load = Flight_Crack_Failure_Extent(&f, true);
      const Crack_Refusal refused = Flight_Crack_Load_Refusal(&f);
      EXPECT_LE(load.refusal.limit, refused.limit);
      EXPECT_GT(load.refusal.limit, refused.limit - 0.5);
      EXPECT_EQ(refused.equation, 1);
      EXPECT_TRUE(Crack_Table_Exhausted_EN(refused.sigma, 0.3));
      // By hand for the flight in bending without axial force: 40 (2.565 /
      // 2.9) kc hcr / (2 a), kc = 0.4, hcr = h / 2 = 8 cm, a = 5 cm: 11.32 mm;
      // the point's small axial force moves it but little.
      EXPECT_NEAR(refused.limit, 40.0 * 2.565 / 2.9 * 0.4 * 8.0 / (2.0 * 5.0), 0.1);
      char line[400];
      std::snprintf(line, sizeof line,
                    " Fehler: Treppenlauf 1: Rissbreitenbegrenzung unter Last nicht erreichbar%s: "
                    "nach Gl. (7.6N) \x8C = 16 mm > \x8Cs = %.1f mm bei \xCCs = %.1f N/mm\xFD, "
                    "mehr Bewehrung vergr\x94\xE1" "ert \x8Cs nicht (Tabelle 7.2N: \x8C*s = "
                    "40.0 mm, wk = 0.30 mm); Rissbreite direkt berechnen (EN 1992-1-1, 7.3.4: "
                    "Nachweisverfahren \"EC 2, 7.3.2 + 4\"); erf\x81llt mit \x8C \xF3 \x8Cs, "
                    "z. B. \x8C 10 mm\n",
                    load.place.c_str(), std::floor(10.0 * load.refusal.limit) / 10.0,
                    load.refusal.sigma);
      expected += line;
    }
    const double thickness[2] = {rec_.lower_landing_thickness, rec_.upper_landing_thickness};
    for (int j = 0; j < 2; ++j) {
      const Landing_Result_Block& l = rec_.landing_results[j];
      ASSERT_GT(l.element_count, 0) << j;
      // The layers of one direction, 1o + 1u or 2o + 2u (stored 1o, 2o,
      // 1u, 2u): tension and compression reinforcement of that direction;
      // under the recommended values each layer alone.
      double sum = 0.0;
      std::string landing_place;
      for (int k = 0; k < l.element_count; ++k) {
        const double* g = l.elements[k].governing;
        int direction = 0;
        const char* face = "";
        double v = 0.0;
        if (each) {
          int largest = 0;
          for (int layer = 1; layer < 4; ++layer)
            if (g[layer] > g[largest]) largest = layer;
          v = g[largest];
          direction = largest % 2 + 1;
          face = largest < 2 ? " oben" : " unten";
        } else {
          v = std::fmax(g[0] + g[2], g[1] + g[3]);
          direction = g[1] + g[3] > g[0] + g[2] ? 2 : 1;
        }
        if (!(v / thickness[j] > sum / thickness[j] + 1e-9)) continue;
        sum = v;
        char at[96];
        std::snprintf(at, sizeof at, " in Richtung %d%s bei x = %.3f m und y = %.3f m", direction,
                      face, 0.01 * l.elements[k].x, 0.01 * l.elements[k].y);
        landing_place = at;
      }
      ratio_line(j == 0 ? "Podestplatte 1" : "Podestplatte 2",
                 sum / (100.0 * thickness[j]) * 100.0, landing_place);
      if (c.crack) {
        // The landings' minimum follows the flight's rule: 16 mm bars at
        // a = 3.0 cm in these 16 and 18 cm slabs enter Table 7.2N as
        // phi_s* = 16 (2.9 / (0.65 * 2.565)) 8 * 3.0 / h (7.7N) = 41.7 and
        // 37.1 mm, beyond the 32 mm the 0.3 mm row holds at 160 N/mm².
        const double phi_star = 16.0 * 2.9 / (0.65 * 2.565) * 8.0 * 3.0 / thickness[j];
        EXPECT_GT(phi_star, 32.0) << j;
        EXPECT_LT(Landing_Crack_Minimum_Code(&l), -5.9) << j;
        // Every face of every element reads the code, none an area of 0.
        for (int k = 0; k < l.element_count; ++k)
          for (int layer = 0; layer < 4; ++layer)
            EXPECT_LT(l.elements[k].crack[Element_Crack(kCrackMinimum, layer)], -5.9)
                << j << " " << k << " " << layer;
        expected += minimum_line(j == 0 ? "Podestplatte 1" : "Podestplatte 2", thickness[j], 3.0);
      }
    }
    // Then the landings' cover as built: a = 3.0 cm with 16 mm bars in XC1,
    // 22 mm against 16 + 10 mm under both codes.
    for (const char* part : {"Podestplatte 1", "Podestplatte 2"})
      for (const char* face : {"oben", "unten"})
        expected += std::string(" Warnung: ") + part + ": Betondeckung " + face +
                    " c = a - ds/2 = 22 mm < cnom = 26 mm\n";
    // Then the shear steel of each part: the largest stored value at the
    // first place it was found, and the code's least depth of a slab with
    // shear steel beneath (these slabs of 16 and 18 cm are thinner than the
    // 20 cm with stirrups of DIN 1045-1, 13.3.1, and the 200 mm of EN
    // 1992-1-1, 9.3.2 (1)).
    const auto shear_lines = [&](const char* part, double asb, const char* place, double h) {
      if (asb <= 0.001) return;
      char line[300];
      std::snprintf(line, sizeof line,
                    " Warnung: %s: Querkraftbewehrung erforderlich (asb = %.2f cm\xFD/m\xFD bei %s)\n",
                    part, asb, place);
      expected += line;
      ASSERT_LT(h, 20.0);
      ASSERT_GE(h, 16.0);
      // Below the 200 mm of EN 1992-1-1 a slab may have no shear steel at
      // all: a failure; between the 16 cm of bent-up bars and the 20 cm of
      // stirrups of DIN 1045-1 a warning.
      if (c.code == 2)
        std::snprintf(line, sizeof line,
                      " Fehler: %s: Plattendicke h = %.0f mm unter der Mindestdicke von Platten "
                      "mit Querkraftbewehrung: 200 mm (EN 1992-1-1, 9.3.2 (1))\n",
                      part, 10.0 * h);
      else
        std::snprintf(line, sizeof line,
                      " Warnung: %s: Plattendicke h = %.1f cm unter der Mindestdicke von Platten "
                      "mit B\x81geln als Querkraftbewehrung: 20 cm (DIN 1045-1, 13.3.1)\n",
                      part, h);
      expected += line;
    };
    char place[64];
    double asb = 0.0, at = 0.0;
    for (int k = 0; k < b.point_count; ++k)
      if (b.points[k].asb_max > asb) asb = b.points[k].asb_max, at = b.positions[k];
    std::snprintf(place, sizeof place, "s = %.3f m", at);
    shear_lines("Treppenlauf 1", asb, place, rec_.slab_thickness);
    for (int j = 0; j < 2; ++j) {
      const Landing_Result_Block& l = rec_.landing_results[j];
      double x = 0.0, y = 0.0;
      asb = 0.0;
      for (int k = 0; k < l.element_count; ++k)
        if (l.elements[k].asb_governing > asb)
          asb = l.elements[k].asb_governing, x = l.elements[k].x, y = l.elements[k].y;
      std::snprintf(place, sizeof place, "x = %.3f m und y = %.3f m", 0.01 * x, 0.01 * y);
      shear_lines(j == 0 ? "Podestplatte 1" : "Podestplatte 2", asb, place, thickness[j]);
    }
    EXPECT_EQ(first, expected) << cp850::ViewerToUtf8(first);

    std::fclose(errors_);
    errors_ = std::tmpfile();
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Errors(), first);
  }
  Reset_NA_Module();
  unsetenv("DATA");
}

// A new staircase as it stands, designed with every stage: nothing in its
// error list under DIN 1045-1 and under EN 1992-1-1 with the German annex,
// with the riser of the defaults and with the 17.5 cm the example types.
// Under the recommended values its landings' cover and shear hold as well.
TEST_F(CalcDriverTest, NewStaircaseDesignsWithoutAWarning) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  Stairs_Flight_Analysis = Analyse_Flight_Beam;
  struct Case {
    const char* what;
    int code;
    bool recommended;
    double riser;  // 0: the default's
  };
  const Case cases[] = {
      {"DIN 1045-1", 0, false, 0.0},
      {"DIN 1045-1, riser 17.5", 0, false, 17.5},
      {"German annex", 2, false, 0.0},
      {"German annex, riser 17.5", 2, false, 17.5},
      {"recommended values", 2, true, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Invalidate_Stairs_Snapshot();
    Clear_Stairs_Results(&rec_);
    Stairs_Defaults(&rec_);
    Reset_NA_Module();
    if (c.recommended) {
      Set_Active_NA_Name("EC-Standardparameter");
      Activate_NA();
    }
    rec_.design_code = c.code;
    if (c.riser > 0.0) rec_.riser = c.riser;
    std::fclose(errors_);
    errors_ = std::tmpfile();
    ASSERT_EQ(Run(), 0) << Errors();
    const std::string errors = Errors();
    if (c.recommended) {
      EXPECT_EQ(errors.find("Betondeckung"), std::string::npos) << errors;
      EXPECT_EQ(errors.find("Querkraft"), std::string::npos) << errors;
      // The landings' only findings: the crack minimum refused as the
      // flight's is (its bars beyond Table 7.2N after eq. 7.7N).
      for (std::size_t at = errors.find("Podestplatte"); at != std::string::npos;
           at = errors.find("Podestplatte", at + 1)) {
        const std::size_t end = errors.find('\n', at);
        const std::string line = errors.substr(at, end - at);
        EXPECT_NE(line.find("Mindestbewehrung zur Rissbreitenbegrenzung nicht ermittelbar"),
                  std::string::npos)
            << line;
      }
    } else {
      EXPECT_EQ(errors, "") << cp850::ViewerToUtf8(errors);
    }
  }
  Reset_NA_Module();
  unsetenv("DATA");
}

namespace {

// What the stages write into the error list belongs to the results it came
// with: an unchanged request, which keeps them, lists it again in the same
// place (before the findings), so that both documents say the same. Here
// the lower landing's axis distances (3 + 25 cm) exceed its 18 cm.
TEST_F(CalcDriverTest, UnchangedRequestListsWhatTheStagesWrote) {
  Stairs_Flight_Analysis = Analyse_Flight_Beam;
  Small_Staircase(&rec_);
  rec_.lower_landing_cover_bottom = 25.0;
  ASSERT_EQ(Run(), 0) << Errors();
  const std::string first = Errors();
  const std::string line =
      " Podestplatte 1 nicht bemessen: Achsabst\x84nde oben und unten (3.0 + 25.0 cm) "
      "nicht kleiner als die Dicke (18.0 cm)\n";
  ASSERT_EQ(test_support::Count_Of(first, line), 1) << cp850::ViewerToUtf8(first);

  std::fclose(errors_);
  errors_ = std::tmpfile();
  const int before = g_analyses;
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(g_analyses, before);  // nothing calculated again
  EXPECT_EQ(Errors(), first);
}

}  // namespace

// The input compared through its field table --------------------------------

namespace {

using Field = Stairs_Input_Field;

using test_fields::Get;
using test_fields::Set;
// Another value: a whole number turned like a switch, a figure moved by 1.
double Other(const Stairs_Record& r, const Field& f) {
  const double v = Get(r, f);
  return f.int_field ? (v != 0 ? 0 : 1) : v + 1;
}
bool Recorded(const Field& f) { return f.Value() && !f.Placeholder(); }
std::string Name(const Field& f) {
  return "field " + std::to_string(&f - Stairs_Input_Fields().data()) +
         (f.Ranged() ? std::string(" ") + f.range.name : "");
}

// The figures of the result blocks, byte by byte: the flight types' points,
// extremes, consoles and slenderness, the landings' element, node and support
// values.
std::string Results_Of(const Stairs_Record& r) {
  std::string bytes;
  const auto add = [&bytes](const auto* first, std::size_t count) {
    bytes.append(reinterpret_cast<const char*>(first), count * sizeof *first);
  };
  for (int i = 0; i < r.calc_state; ++i) {
    const Flight_Result_Block& b = r.flight_results[i];
    add(&b.status, 1);
    add(&b.group_results[0][0], 4 * 6);
    add(&b.check_results[0][0], 4 * 20);
    for (const Console_End_Results& c : b.consoles) {
      add(&c.support.c, offsetof(Support_Console_Values, text) / sizeof(double));
      add(&c.load.z_h, offsetof(Load_Console_Values, text) / sizeof(double));
    }
    add(&b.rho, 6);                               // rho … allowed_slenderness
    add(&b.point_count, 1);
    if (b.positions) add(b.positions, b.point_count);
    for (int k = 0; b.points && k < b.point_count; ++k) {
      const Flight_Point_Record& p = b.points[k];
      for (const Flight_Point_Check& c : p.checks) {
        add(c.envelope, kFlightEnvelopeValues);
        add(&c.delta_top, (offsetof(Flight_Point_Check, tension_as) -
                           offsetof(Flight_Point_Check, delta_top)) / sizeof(double) + 1);
      }
      add(&p.as_top, (offsetof(Flight_Point_Record, xd_reached) -
                      offsetof(Flight_Point_Record, as_top)) / sizeof(double) + 1);
      add(&p.xd_state, 1);
      add(&p.crack_sigma_s_top, 4);
    }
  }
  for (int j = 0; j < r.landing_result_count; ++j) {
    const Landing_Result_Block& b = r.landing_results[j];
    add(&b.analysed, 4);  // analysed, node, element and support counts
    add(&b.flags, 1);
    for (int e = 0; b.elements && e < b.element_count; ++e) {
      add(&b.elements[e].check[0][0], 4 * 62);
      add(b.elements[e].provided, 4);
      add(b.elements[e].governing, 4);
    }
    for (int n = 0; b.nodes && n < b.node_count; ++n) add(&b.nodes[n].check[0][0], 4 * 52);
    for (int s = 0; b.supports && s < b.support_count; ++s)
      add(&b.supports[s].check[0][0], 4 * 3);
  }
  return bytes;
}

}  // namespace

// A field of the input asks for a new calculation when it changes, unless
// its entry says the calculation does not read it, or reads it only through
// the check selection (which the driver compares on its own): a field added
// to the table is compared without further wiring.
TEST_F(CalcDriverTest, EveryInputFieldChangesTheCalculationOrIsFlagged) {
  // The load summary decides the selection only without stress and
  // deflection checks.
  rec_.bar_options->Din_Stress_Check = 0;
  rec_.deflection_check = 0;
  const Stairs_Check_Selection selection = Compute_Stairs_Check_Selection(&rec_);
  const auto changed = std::make_unique<Stairs_Record>(static_cast<const Stairs_Record&>(rec_));
  int compared = 0, flagged = 0;
  for (const Field& f : Stairs_Input_Fields()) {
    if (!Recorded(f)) continue;
    SCOPED_TRACE(Name(f));
    static_cast<Stairs_Record&>(*changed) = rec_;  // the design parameters are shared
    Set(*changed, f, Other(rec_, f));
    ASSERT_NE(Get(*changed, f), Get(rec_, f));
    const bool same_selection = selection == Compute_Stairs_Check_Selection(changed.get());
    const bool same = Stairs_Same_Calculation_Input(rec_, *changed);
    switch (f.recalc) {
      case Stairs_Recalc::kExact:
        EXPECT_FALSE(same);
        ++compared;
        break;
      case Stairs_Recalc::kSelection:
        EXPECT_TRUE(same);
        EXPECT_FALSE(same_selection);
        break;
      case Stairs_Recalc::kNone:
        EXPECT_TRUE(same);
        EXPECT_TRUE(same_selection);
        ++flagged;
        break;
    }
    // However little: no field has a tolerance.
    if (f.recalc == Stairs_Recalc::kExact && f.dbl_field) {
      Set(*changed, f, Get(rec_, f) + 1e-9);
      EXPECT_FALSE(Stairs_Same_Calculation_Input(rec_, *changed));
    }
  }
  EXPECT_GT(compared, 0);
  EXPECT_GT(flagged, 0);
}

// What the flags claim, on a calculated staircase: every field flagged as
// not calculated changed at once keeps the results, and a calculation anew
// gives the same figures; a field the calculation reads gives others.
TEST_F(CalcDriverTest, FieldsFlaggedAsNotCalculatedLeaveTheResultsAsTheyAre) {
  Stairs_Flight_Analysis = Analyse_Flight_Beam;
  ASSERT_EQ(Run(), 0) << Errors();
  ASSERT_GT(rec_.flight_results[0].point_count, 0);
  ASSERT_GT(rec_.landing_results[0].element_count, 0);
  const std::string results = Results_Of(rec_);

  int flagged = 0;
  for (const Field& f : Stairs_Input_Fields())
    if (Recorded(f) && f.recalc == Stairs_Recalc::kNone) {
      ASSERT_NE(f.int_field, nullptr) << Name(f);  // switches, all of them
      Set(rec_, f, Other(rec_, f));
      ++flagged;
    }
  EXPECT_GT(flagged, 0);
  rec_.flight_results[0].reserved_1 = 99.0;  // marks the kept results
  ASSERT_EQ(Run(), 0) << Errors();
  EXPECT_EQ(rec_.flight_results[0].reserved_1, 99.0);

  Invalidate_Stairs_Snapshot();
  ASSERT_EQ(Run(), 0) << Errors();
  EXPECT_EQ(rec_.flight_results[0].reserved_1, 0.0);
  EXPECT_TRUE(Results_Of(rec_) == results);

  rec_.flight_live_load += 1;
  ASSERT_EQ(Run(), 0) << Errors();
  EXPECT_FALSE(Results_Of(rec_) == results);
}

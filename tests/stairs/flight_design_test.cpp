// Design of a flight at the points of its beam analysis: the single hinged
// flight designed under DIN 1045-1 and EN 1992-1-1, failing points, and the
// envelopes of the landing plates.
#include "stairs/analysis/flight_design.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "annex/na_ec2_block.hpp"
#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/workfiles.hpp"
#include "fixture_staircase.hpp"
#include "headless.hpp"
#include "host/layout.h"
#include "material/grade_lists.hpp"
#include "material/surface_options.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/design_points.hpp"
#include "stairs/analysis/envelopes.hpp"
#include "stairs/analysis/landing_design.hpp"
#include "stairs/analysis/section_at_point.hpp"
#include "stairs/document/doc_body.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/document/doc_flight.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"
#include "stage_context.hpp"
#include "common/text/cp850.hpp"

namespace {

class FlightDesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Work files of the calculation (solver files of the landings) in the
    // test's own folder: tests run side by side.
    Set_Base_Path((host.Dir() + "/TRP1").c_str());
    Invalidate_Stairs_Snapshot();
    Fixture_Staircase(&rec);
    Stairs_Record& r = rec;
    r.flight_count = 1;
    r.steps_per_flight = 10;
    r.riser = 17.5;
    r.tread = 28.0;
    r.flight_length = 280.0;
    r.foot_step_offset = 0.0;
    r.foot_step_on_length = r.head_step_on_length = 0.0;
    r.total_rise = 192.5;
    r.slab_thickness = 16.0;
    r.foot_connection = r.head_connection = 0;
    r.unit_weight_slab = 25.0;
    r.unit_weight_steps = 23.0;
    r.flight_extra_dead_load = 1.0;
    r.flight_live_load = 3.0;
    r.live_load_category = 1;
    r.print_consoles = r.print_landings = 0;
    r.suppress_data_check = 1;
    r.deflection_check = 1;
    Bar_Options_Record* o = r.bar_options;
    o->Axis_Dist_Top = o->Axis_Dist_Bottom = 3.0;
    o->Base_Reinf_Top = o->Base_Reinf_Bottom = 0.0;
    o->Din_Concrete_Pos = o->Ec2_Concrete_Pos = Concrete_Class_To_List(8, 1, 0);
    o->Din_Rebar_Pos = o->Ec2_Rebar_Pos = Rebar_Grade_To_List(4, 1);
    // 12 mm bars: with the recommended values 16 mm bars in this 16 cm slab
    // under central restraint at an early age enter Table 7.2N of EN 1992-1-1
    // beyond even its extension to 40 mm (7.7N with fct,eff = 0.65 * 2.565:
    // phi_s* = 16 (2.9 / 1.667) 8 * 3 / 16 = 41.7 mm).
    o->Ec2_Bar_Dia_Top = o->Ec2_Bar_Dia_Top_2 = o->Ec2_Bar_Dia_Bottom = o->Ec2_Bar_Dia_Bottom_2 = 12.0;
    errors = std::tmpfile();
  }
  void TearDown() override {
    if (errors) std::fclose(errors);
  }
  // The calculation up to the beam analysis, then the design.
  int Calculate_And_Design(int code) {
    rec.design_code = code;
    if (Run_Stairs_Calculation(&rec, errors, 0, 1) != 0) return 99;
    return Design_Flight_Beam(&rec, 0, Stage_Context(&rec));
  }
  Flight_Result_Block& Block() { return rec.flight_results[0]; }
  // x/d of the governing load at point i: the bending design of the point
  // made again as the flight design made it, with the limit of x/d where
  // the limit held, else without it.
  double Redesigned_XD(int i) {
    const Flight_Point_Record& p = Block().points[i];
    for (double& a : Point_Section.base_reinf) a = 0.0;
    const bool held = p.xd_state == kDepthHeld || p.xd_state == kDepthHeldWithSteel;
    Point_Section.limit_xd = held ? p.xd_limit : 0.0;
    Design_Point_Loads loads{};
    for (int j = 0; j < 6; ++j)
      for (int k = 0; k < 3; ++k) loads.set[j][k] = p.checks[0].envelope[3 * j + k];
    Design_Point_Result result{};
    EXPECT_EQ(Design_Section_At_Point(0, Last_Stairs_Check_Selection().ultimate.type, 0,
                                      &Point_Section, 6, &loads, &result),
              0);
    Point_Section.limit_xd = 0.0;
    // the same design
    EXPECT_NEAR(Design_Point_Value(&result, kValueAs1Bottom), p.checks[0].bottom, 1e-9);
    return Design_Point_Value(&result, kValueCompressionDepth) /
           Design_Point_Value(&result, kValueDepth);
  }
  int Max_Moment_Point() {
    int at = 0;
    for (int i = 0; i < Block().point_count; ++i)
      if (Block().points[i].checks[0].envelope[14] > Block().points[at].checks[0].envelope[14]) at = i;
    return at;
  }

  Headless_Host host;
  test_support::Owned_Stairs_Record rec;
  FILE* errors = nullptr;
};

// Steel (cm²/m) of the parabola-rectangle block for M (kNm/m) on a strip of
// 1 m with effective depth d (m): C25/30 (alpha 0.85, gamma_c 1.5) and B500.
// These moments leave the steel at its ultimate strain, on the hardening
// branch at ftk / fyk = 1.05 times fyd.
double Block_Area(double M, double d) {
  const double fcd = 0.85 * 25.0 / 1.5, fs = 1.05 * 500.0 / 1.15;
  const double aR = 17.0 / 21.0, ka = 99.0 / 238.0;
  const double mu = M / (d * d * fcd * 1000.0);
  const double xi = (aR - std::sqrt(aR * aR - 4.0 * aR * ka * mu)) / (2.0 * aR * ka);
  return aR * xi * d * fcd / fs * 10000.0;
}

// Steel stress (N/mm²) of a cracked elastic section of width 1 m under M
// (kNm/m) with A_s (cm²/m) at depth d (m), modular ratio 200 / 31.
double Cracked_Steel_Stress(double M, double as, double d) {
  const double ae_rho = 200.0 / 31.0 * as * 1e-4 / d;
  const double xi = std::sqrt(2.0 * ae_rho + ae_rho * ae_rho) - ae_rho;
  return M / (as * 1e-4 * d * (1.0 - xi / 3.0)) / 1000.0;
}

// Whether a figure of the reinforcement tables of a result document (the
// tables under the title "Bewehrung") reads -1, a failure code as a number.
bool Prints_Minus_One(const std::string& document) {
  const std::string title = "\n Bewehrung\n", end = "#END_OF_TEXT\n";
  for (size_t at = document.find(title); at != std::string::npos;
       at = document.find(title, at + 1)) {
    const size_t first = document.find(end, at);
    const size_t table_end = first == std::string::npos ? first : document.find(end, first + 1);
    if (document.substr(at, table_end - at).find("-1.0") != std::string::npos) return true;
  }
  return false;
}

// A flight's failure named in its check results: under the frame "Fehler bei
// der Bemessung" before the summary, and in the summary as "Bemessung: …";
// and in an error list as " Fehler: Treppenlauf 1: …".
void Expect_Failure_In_Frame_And_Summary(const std::string& document, const char* failure) {
  const size_t frame = document.find(">>>  Fehler bei der Bemessung  <<<");
  const size_t summary = document.find(" Zusammenfassung\n");
  ASSERT_NE(frame, std::string::npos) << cp850::ViewerToUtf8(document);
  ASSERT_NE(summary, std::string::npos);
  ASSERT_LT(frame, summary);
  EXPECT_NE(document.substr(frame, summary - frame).find(std::string(" ") + failure + "\n"),
            std::string::npos)
      << cp850::ViewerToUtf8(document);
  EXPECT_NE(document.find(std::string(" Bemessung: ") + failure + "\n", summary),
            std::string::npos);
}
void Expect_Failure_In_Error_List(const std::string& error_list, const char* failure) {
  EXPECT_NE(error_list.find(std::string(" Fehler: Treppenlauf 1: ") + failure + "\n"),
            std::string::npos)
      << cp850::ViewerToUtf8(error_list);
}

// EN 1992-1-1 (7.16a) and (7.16b) with K = 1.
double Span_Depth_Limit(double fck, double rho, double rho_c = 0.0) {
  const double rho0 = std::sqrt(fck) * 1e-3;
  if (rho > rho0)
    return 11.0 + 1.5 * std::sqrt(fck) * rho0 / (rho - rho_c) +
           std::sqrt(fck) / 12.0 * std::sqrt(rho_c / rho0);
  return 11.0 + 1.5 * std::sqrt(fck) * rho0 / rho +
         3.2 * std::sqrt(fck) * std::pow(rho0 / rho - 1.0, 1.5);
}

// Crack control for the loads (DIN 1045-1, limit diameter without direct
// calculation, ds = 16 mm, wk = 0.3 mm) under the quasi-permanent moment as
// it stands: the limit diameter 18 Es wk / σs² × fct,eff / 3.0 reaches 16 mm
// at σs = √(18 × 200000 × 0.3 × 2.565 / 48) = 240.2 N/mm², and the steel
// that keeps the cracked section at that stress is more than the bending
// design needs here.
TEST_F(FlightDesignTest, CrackControlForTheLoadsTakesTheQuasiPermanentMoment) {
  ASSERT_EQ(Calculate_And_Design(0), 0);
  const Flight_Point_Record& p = Block().points[Max_Moment_Point()];
  const double m_qp = p.checks[1].envelope[14], d = 0.13;
  ASSERT_GT(m_qp, 5.0);
  const double sigma = std::sqrt(18.0 * 200000.0 * 0.3 * 2.565 / (3.0 * 16.0));
  double lo = 0.5, hi = 20.0;  // cm²/m: bisection on the stress
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    (Cracked_Steel_Stress(m_qp, mid, d) > sigma ? lo : hi) = mid;
  }
  const double hand = 0.5 * (lo + hi);
  ASSERT_GT(hand, p.as_bottom + 0.2);
  // The check raises the area in steps: at the hand value or a little above.
  EXPECT_GT(p.as_bottom_crack, 0.99 * hand);
  EXPECT_LT(p.as_bottom_crack, 1.05 * hand);
}

TEST_F(FlightDesignTest, SingleHingedFlightUnderBothCodes) {
  const double cos_a = 28.0 / std::hypot(28.0, 17.5);
  for (int code : {0, 2}) {
    SCOPED_TRACE(code);
    ASSERT_EQ(Calculate_And_Design(code), 0);
    Flight_Result_Block& b = Block();
    EXPECT_TRUE(b.status & FLIGHT_DESIGNED);
    EXPECT_FALSE(b.status & (FLIGHT_CHECK_ERROR | FLIGHT_BASE_REINFORCEMENT));

    // Bending at the largest moment: the bottom layer by hand, no top layer.
    const Flight_Point_Record& p = b.points[Max_Moment_Point()];
    ASSERT_NEAR(p.checks[0].envelope[14], 15.169, 0.02);
    const double hand = Block_Area(p.checks[0].envelope[14], 0.13);
    EXPECT_NEAR(p.as_bottom, hand, 0.01 * hand);
    EXPECT_NEAR(p.as_top, 0.0, 1e-3);
    EXPECT_DOUBLE_EQ(p.checks[0].bottom, p.as_bottom);
    EXPECT_DOUBLE_EQ(p.checks[0].delta_bottom, p.as_bottom);  // no base: all of it is additional
    // The governing values take the largest of the checks (here the
    // minimum reinforcement of the crack check).
    EXPECT_GE(p.as_bottom_max, p.as_bottom);
    EXPECT_GE(p.as_bottom_max, p.checks[1].bottom);
    EXPECT_DOUBLE_EQ(p.delta_as_bottom_max, p.as_bottom_max);
    // As / (b h) of both layers under DIN 1045-1, of the larger one alone
    // under the recommended values of EN 1992-1-1.
    ASSERT_EQ(Ratio_Of_Each_Layer(&rec), code == 2);
    EXPECT_NEAR(p.rho_s,
                (code == 2 ? std::fmax(p.as_top_max, p.as_bottom_max)
                           : p.as_top_max + p.as_bottom_max) /
                    16.0,
                1e-9);
    EXPECT_GT(p.sigma_s_bottom, 0.0);
    EXPECT_LT(p.sigma_c, 0.0);

    // Shear at the foot: the support force across the inclined axis.
    const Flight_Point_Record& foot = b.points[0];
    EXPECT_NEAR(foot.ved, 21.669 * cos_a, 1e-3);
    EXPECT_GT(foot.vrd_max, foot.ved);
    EXPECT_NEAR(foot.ved_ratio, foot.ved / foot.vrd_max, 1e-9);
    // Beside it V_Ed / V_Rd,c: at the hinged foot the minimum value decides,
    // v_min = 0.035 k^1.5 fck^0.5 with k = 2 (d = 130 mm), EN 1992-1-1 6.2.2
    // recommended and DIN 1045-1 (70) alike, plus k1 sigma_cp of the axial
    // compression N = 21.669 sin(alpha) on 0.16 m² (k1 0.15 EN, 0.12 DIN):
    // V_Rd,c = (0.495 + k1 * 0.0718) * 130 = 65.7 / 65.5 kN/m.
    const double sin_a = 17.5 / std::hypot(28.0, 17.5);
    const double sigma_cp = 21.669 * sin_a / 0.16 / 1000.0;
    const double v_rd_c =
        (0.035 * std::pow(2.0, 1.5) * std::sqrt(25.0) + (code == 2 ? 0.15 : 0.12) * sigma_cp) *
        130.0;
    EXPECT_NEAR(foot.ved_vrdc_ratio, foot.ved / v_rd_c, 1e-3);
    EXPECT_DOUBLE_EQ(foot.asb, 0.0);

    // Slenderness of the developed flight: L = 2.80 m / cos(alpha), d = 13 cm.
    const double L = 2.8 / cos_a;
    EXPECT_NEAR(b.slenderness, 100.0 * L / 13.0, 1e-6);
    if (code == 0) {
      EXPECT_DOUBLE_EQ(b.allowed_slenderness, 35.0);
      EXPECT_EQ(b.rho, 0.0);
    } else {
      const Flight_Point_Record& mid = b.points[(b.point_count - 1) / 2];
      EXPECT_NEAR(b.rho, 0.01 * mid.checks[0].tension_as / 13.0, 1e-12);
      EXPECT_NEAR(b.rho, mid.as_bottom / 1300.0, 1e-12);
      EXPECT_DOUBLE_EQ(b.rho_0, 0.005);
      const double sigma = Cracked_Steel_Stress(mid.checks[2].envelope[14], mid.as_bottom, 0.13);
      EXPECT_NEAR(b.sigma_s, sigma, 0.05 * sigma);
      // Simply supported: K = 1.
      EXPECT_NEAR(b.allowed_slenderness, Span_Depth_Limit(25.0, b.rho) * 310.0 / b.sigma_s,
                  1e-6);
    }
  }

  // Without the deformation check there is no slenderness block.
  rec.deflection_check = 0;
  Invalidate_Stairs_Snapshot();
  ASSERT_EQ(Calculate_And_Design(2), 0);
  EXPECT_EQ(Block().slenderness, 0.0);
  EXPECT_EQ(Block().allowed_slenderness, 0.0);
  EXPECT_EQ(Block().sigma_s, 0.0);
}

// A point that cannot be designed, the last one among them, marks its
// values and the flight's status; the other points are designed and the
// calculation goes on.
TEST_F(FlightDesignTest, FailingPointsSetStatusBitsAndTheDesignGoesOn) {
  for (int code : {0, 2}) {
    SCOPED_TRACE(code);
    rec.design_code = code;
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Run_Stairs_Calculation(&rec, errors, 0, 1), 0);
    Flight_Result_Block& b = Block();
    const int n = b.point_count;
    // shear far beyond the strut resistance, the larger at the last point
    const int failing[2] = {n / 2, n - 1};
    const double shear[2] = {5000.0, 6000.0};
    for (int k = 0; k < 2; ++k)
      for (int j = 0; j < 6; ++j) b.points[failing[k]].checks[0].envelope[3 * j + 1] = shear[k];

    EXPECT_EQ(Design_Flight_Beam(&rec, 0, Stage_Context(&rec)), 0);
    EXPECT_EQ(b.status & (FLIGHT_CHECK_ERROR | FLIGHT_BENDING_FAILED),
              FLIGHT_CHECK_ERROR | FLIGHT_BENDING_FAILED);
    for (int k = 0; k < 2; ++k) {
      const Flight_Point_Record& p = b.points[failing[k]];
      EXPECT_LT(p.asb, -0.1);
      EXPECT_LT(p.asb_max, -0.1);
      EXPECT_DOUBLE_EQ(p.shear_reinf, 0.0);
      EXPECT_NEAR(p.ved, shear[k], 1e-6);
      // the bending result stands and the crack check still runs
      EXPECT_GT(p.as_bottom, 0.0);
      EXPECT_GT(p.checks[1].bottom, 0.0);
    }
    // the points between are designed as before
    const Flight_Point_Record& q = b.points[n / 2 + 1];
    EXPECT_DOUBLE_EQ(q.asb, 0.0);
    EXPECT_GT(q.as_bottom, 2.0);
    EXPECT_GT(q.rho_s, 0.0);
    EXPECT_GT(b.slenderness, 0.0);

    // The failed shear design is named in the section, the summary and the
    // error list, with V_Ed beyond V_Rd,max; its cells read "Fehler". Under
    // EN 1992-1-1 V_Ed passes first the bound of 6.2.2 (6), named as the
    // code writes it: 0.5 b_w d nu f_cd = 0.5 * 1.0 m * 0.13 m * 0.6 (1 -
    // 25/250) * 25/1.5 MN/m² = 585.00 kN/m (recommended values); DIN
    // 1045-1 has no such bound, its V_Rd,max is the struts'.
    const Flight_Point_Record& first = b.points[n / 2];
    ASSERT_GT(first.vrd_max, 0.0);
    ASSERT_LT(first.vrd_max, 5000.0);
    const bool bound = code == 2;
    EXPECT_EQ(first.vrd_max_bound, bound ? 1 : 0);
    if (bound) {
      EXPECT_NEAR(first.vrd_max, 0.5 * 1000.0 * 0.13 * 0.6 * (1.0 - 25.0 / 250.0) * 25.0 / 1.5, 1e-6);
    }
    // The line names the first point and the figures of the governing one,
    // the point of the larger excess of V_Ed over its V_Rd,max.
    const Flight_Point_Record& last = b.points[n - 1];
    ASSERT_GT(shear[1] / last.vrd_max, shear[0] / first.vrd_max);
    char failure[200];
    std::snprintf(failure, sizeof failure,
                  "Querkraftbemessung bei s = %.3f m (und an einer weiteren Stelle) nicht "
                  "m\x94glich: VEd = 6000.00 kN/m > %s = %.2f kN/m bei s = %.3f m, Querschnitt "
                  "vergr\x94\xE1" "ern",
                  b.positions[n / 2], bound ? "0.5 bw d \xC7 fcd" : "VRd,max", last.vrd_max,
                  b.positions[n - 1]);
    rec.print_check_results = 1;
    const std::string document =
        test_support::Written([&](std::FILE* f) { Write_Flight_Check_Results(f, &rec, 0); });
    Expect_Failure_In_Frame_And_Summary(document, failure);
    // Beside the table the points whose column V_Rdmx holds the bound, said
    // once with the figures of the governing point.
    char named[300];
    std::snprintf(named, sizeof named,
                  " Grenze der Querkraft bei s = %.3f m und %.3f m: V╬\\Ed╬r = 6000.00 kN/m > "
                  "0.5╬/.╬rb╬\\w╬r╬/.╬rd╬/.╬rÃ╬/.╬rf╬\\cd╬r = %.2f kN/m bei s = %.3f m\n"_cp,
                  b.positions[n / 2], b.positions[n - 1], last.vrd_max, b.positions[n - 1]);
    EXPECT_EQ(document.find(named) != std::string::npos, bound) << cp850::ViewerToUtf8(document);
    char again[80];
    std::snprintf(again, sizeof again, " Grenze der Querkraft bei s = %.3f m:", b.positions[n - 1]);
    EXPECT_EQ(document.find(again), std::string::npos);
    EXPECT_EQ(document.find("0.5╬/.╬rb╬\\w╬r"_cp) != std::string::npos, bound);
    EXPECT_FALSE(Prints_Minus_One(document)) << cp850::ViewerToUtf8(document);
    const std::string error_list =
        test_support::Written([&](std::FILE* f) { Write_Design_Findings(f, &rec); });
    Expect_Failure_In_Error_List(error_list, failure);
  }
}

// The slenderness check of a thin flight fails: beside its own block the
// summary frames it and the error list names it, with the slenderness by
// hand (l = 2.80 m / cos(alpha), d = 10 - 3 = 7 cm; DIN 1045-1 li/d <= 35,
// EN 1992-1-1 (7.16) with 310 / sigma_s).
TEST_F(FlightDesignTest, SlendernessFailureIsNamedInTheSummaryAndTheErrorList) {
  const double cos_a = 28.0 / std::hypot(28.0, 17.5);
  rec.slab_thickness = 10.0;
  for (int code : {0, 2}) {
    SCOPED_TRACE(code);
    ASSERT_EQ(Calculate_And_Design(code), 0);
    const Flight_Result_Block& b = Block();
    const double ratio = 100.0 * 2.8 / cos_a / 7.0;
    ASSERT_NEAR(b.slenderness, ratio, 1e-6);
    char line[160];
    if (code == 0) {
      ASSERT_DOUBLE_EQ(b.allowed_slenderness, 35.0);
      std::snprintf(line, sizeof line,
                    "Biegeschlankheit li/d = %.1f > zul li/d = 35.0 (DIN 1045-1, 11.3.2)", ratio);
    } else {
      ASSERT_GT(b.sigma_s, 0.0);
      const double allowed = Span_Depth_Limit(25.0, b.rho, b.rho_prime) * 310.0 / b.sigma_s;
      ASSERT_NEAR(b.allowed_slenderness, allowed, 1e-6);
      ASSERT_GT(ratio, allowed);
      std::snprintf(line, sizeof line, "Biegeschlankheit l/d = %.2f > zul l/d = %.2f (%s, 7.4.2)",
                    ratio, allowed,
                    rec.materials.ec2 && rec.materials.ec2->variant == 0 ? "EN 1992-1-1"
                                                                         : "EN 1992-1-1 mit NA");
    }
    rec.print_check_results = rec.print_bending_design = rec.print_check_summary = 1;
    rec.print_crack_check = 1;
    const std::string document =
        test_support::Written([&](std::FILE* f) { Write_Flight_Check_Results(f, &rec, 0); });
    const size_t summary = document.find(" Zusammenfassung\n");
    const size_t block = document.find(" Nachweis der Biegeschlankheit\n");
    ASSERT_NE(summary, std::string::npos) << cp850::ViewerToUtf8(document);
    ASSERT_NE(block, std::string::npos);
    const size_t frame = document.find(" Fehler            <<<", summary);
    ASSERT_LT(frame, block);
    EXPECT_LT(document.find(std::string(" Nachweis der ") + line + "\n", frame), block)
        << cp850::ViewerToUtf8(document);
    const std::string error_list =
        test_support::Written([&](std::FILE* f) { Write_Design_Findings(f, &rec); });
    Expect_Failure_In_Error_List(error_list, line);
  }
}

// Where the steel stress of the slenderness check cannot be found (no
// strain state under the moment), the block says so instead of a stress of
// 0 and the limit goes without 310 / sigma_s: (7.16a) with K = 1 by hand.
TEST_F(FlightDesignTest, SteelStressOfTheSlendernessCheckThatCannotBeFound) {
  rec.bar_options->Din_Stress_Check = rec.bar_options->Ec2_Stress_Check = 0;
  Invalidate_Stairs_Snapshot();
  rec.design_code = 2;
  ASSERT_EQ(Run_Stairs_Calculation(&rec, errors, 0, 1), 0);
  Flight_Result_Block& b = Block();
  const int mid = (b.point_count - 1) / 2;
  // The characteristic moment of the middle point far beyond the section.
  for (int j = 0; j < 6; ++j) b.points[mid].checks[2].envelope[3 * j + 2] = 5000.0;
  ASSERT_EQ(Design_Flight_Beam(&rec, 0, Stage_Context(&rec)), 0);
  ASSERT_GT(b.points[mid].as_bottom, 0.0);  // the bending design holds
  EXPECT_EQ(b.sigma_s, kSteelStressNotFound);
  ASSERT_GT(b.rho, 0.0);
  EXPECT_NEAR(b.allowed_slenderness, Span_Depth_Limit(25.0, b.rho, b.rho_prime), 1e-6);
  rec.print_check_results = rec.print_bending_design = 1;
  const std::string document =
      test_support::Written([&](std::FILE* f) { Write_Flight_Slenderness(f, &rec, &b); });
  EXPECT_NE(document.find("\xCC\xCE\\s\xCEr nicht ermittelbar (ohne Faktor 310/\xCC\xCE\\s\xCEr):"),
            std::string::npos)
      << cp850::ViewerToUtf8(document);
  EXPECT_EQ(document.find("N/mm"), std::string::npos);
}

TEST_F(FlightDesignTest, BaseReinforcementAndTheCheckResultsSwitch) {
  rec.bar_options->Base_Reinf_Bottom = 5.0;
  ASSERT_EQ(Calculate_And_Design(0), 0);
  Flight_Result_Block& b = Block();
  EXPECT_TRUE(b.status & FLIGHT_BASE_REINFORCEMENT);
  const Flight_Point_Record& p = b.points[Max_Moment_Point()];
  EXPECT_DOUBLE_EQ(p.as_bottom, 5.0);  // the requirement lies below the base
  EXPECT_DOUBLE_EQ(p.checks[0].delta_bottom, 0.0);
  EXPECT_DOUBLE_EQ(p.delta_as_bottom_max, std::fmax(p.as_bottom_max - 5.0, 0.0));

  rec.print_check_results = 0;
  Invalidate_Stairs_Snapshot();
  ASSERT_EQ(Calculate_And_Design(0), 0);
  EXPECT_FALSE(Block().status & FLIGHT_DESIGNED);
  EXPECT_EQ(Block().points[Max_Moment_Point()].as_bottom, 0.0);
}

// Both landings carried at their back edge: the whole strip is one span, and
// the points on the landings are designed with the landings' values.
TEST_F(FlightDesignTest, LandingPointsOfTheSimpleBeamTakeTheLandingValues) {
  Stairs_Record& r = rec;
  r.foot_connection = r.head_connection = 1;
  r.lower_landing_support = r.upper_landing_support = 2;
  r.lower_landing_length = r.upper_landing_length = 120.0;
  r.lower_landing_thickness = r.upper_landing_thickness = 16.0;
  r.lower_landing_base_reinf_bottom = 9.0;
  r.upper_landing_base_reinf_bottom = 0.0;
  r.upper_landing_cover_top = r.upper_landing_cover_bottom = 6.0;
  ASSERT_EQ(Calculate_And_Design(0), 0);
  Flight_Result_Block& b = Block();
  ASSERT_TRUE(b.status & FLIGHT_SIMPLE_BEAM);
  const int n = b.point_count;
  EXPECT_DOUBLE_EQ(b.points[1].as_bottom, 9.0);      // on the lower landing
  EXPECT_LT(b.points[n - 2].as_bottom, 9.0);         // on the upper landing
  EXPECT_GT(b.points[n - 2].as_bottom, 0.0);
  // the upper landing's 6 cm axis distance: d = 10 cm near the head
  EXPECT_GT(b.points[n - 2].as_bottom, Block_Area(b.points[n - 2].checks[0].envelope[14], 0.13));
  // The frame corners of flight and landings, 1.20 m from either end, hold
  // the compression zone; the points beside them do not.
  for (int i = 0; i < n; ++i) {
    const double s = b.positions[i];
    const bool corner = std::fabs(s - 1.2) < 1e-3 || std::fabs(b.positions[n - 1] - s - 1.2) < 1e-3;
    EXPECT_DOUBLE_EQ(b.points[i].xd_limit, corner ? 0.45 : 0.0) << s;
  }
  // the design parameters are given back
  EXPECT_DOUBLE_EQ(r.bar_options->Base_Reinf_Bottom, 0.0);
  EXPECT_DOUBLE_EQ(r.bar_options->Axis_Dist_Bottom, 3.0);
  EXPECT_DOUBLE_EQ(r.bar_options->Axis_Dist_Top, 3.0);

  // One simply supported span for the span-to-depth limit as well (K = 1),
  // though both ends are rigid.
  Invalidate_Stairs_Snapshot();
  ASSERT_EQ(Calculate_And_Design(2), 0);
  ASSERT_GT(b.sigma_s, 0.0);
  EXPECT_NEAR(b.allowed_slenderness,
              Span_Depth_Limit(25.0, b.rho, b.rho_prime) * 310.0 / b.sigma_s, 1e-6);
}

TEST(FlightStructuralFactorTest, AnnexBlockOrRecommendedValues) {
  NA_EC2_Block block{};
  block.k_defl[0] = 1.1;
  block.k_defl[1] = 1.2;
  block.k_defl[2] = 1.4;
  const double recommended[3] = {1.0, 1.3, 1.5};
  for (int index = 0; index < 3; ++index) {
    EXPECT_DOUBLE_EQ(Flight_Structural_Factor(nullptr, index), recommended[index]);
    EXPECT_DOUBLE_EQ(Flight_Structural_Factor(&block, index), block.k_defl[index]);
  }
}

// The flight's 1 m strip at a support, tension at the top, under N (kN/m,
// compression negative, at half the depth h) and M (kNm/m, negative), with
// the compression zone held at x = xi d: the parabola-rectangle block of
// C25/30 at -3.5 per mille (alpha_R = 17/21, k_a = 99/238) takes what it can,
// the bottom layer at d2 = a the rest at its elastic strain 3.5 (x - d2) / x,
// and the top layer at 3.5 (d - x) / x lies on the inclined branch of B500
// up to 1.05 f_yd at 25 per mille. Lengths m, areas cm²/m.
struct Support_Layers {
  double top, bottom;
};
Support_Layers Layers_At_Limit(double N, double M, double h, double a, double xi, double fcd) {
  const double aR = 17.0 / 21.0, ka = 99.0 / 238.0, fyd = 500.0 / 1.15, eyd = fyd / 200.0;
  const double d = h - a, x = xi * d;
  const double e1 = 3.5 * (d - x) / x, e2 = 3.5 * (x - a) / x;
  const double s1 = fyd + 0.05 * fyd * (e1 - eyd) / (25.0 - eyd);
  const double s2 = 200.0 * std::fmin(e2, eyd);   // N/mm²
  const double Fc = aR * x * fcd * 1000.0;         // kN/m
  const double Ms = std::fabs(M) - N * (d - h / 2.0);  // about the top layer
  const double F2 = (Ms - Fc * (d - ka * x)) / (d - a);
  return {(Fc + F2 + N) / (s1 * 1000.0) * 1e4, F2 / (s2 * 1000.0) * 1e4};
}

// The same strip without a limit: x/d of the block alone from
// M_s = alpha_R xi (1 - k_a xi) b d² fcd, and the top layer on the line of
// B500 up to 1.08 f_yd at eps_uk = 50 per mille (EN 1992-1-1, recommended
// values). Returns x/d; *top the area (cm²/m).
// The hardening (ftk / fyk - 1) and eps_uk of another steel law may be given:
// B500 of DIN 1045-1 has 0.05 and 25 per mille.
double Single_Layer_XD(double N, double M, double h, double a, double fcd, double* top,
                       double hardening = 0.08, double eps_uk = 50.0) {
  const double aR = 17.0 / 21.0, ka = 99.0 / 238.0, fyd = 500.0 / 1.15, eyd = fyd / 200.0;
  const double d = h - a;
  const double mu = (std::fabs(M) - N * (d - h / 2.0)) / (d * d * fcd * 1000.0);
  const double xi = (aR - std::sqrt(aR * aR - 4.0 * aR * ka * mu)) / (2.0 * aR * ka);
  const double e1 = 3.5 * (1.0 - xi) / xi;
  const double s1 = fyd + hardening * fyd * (e1 - eyd) / (eps_uk - eyd);
  *top = (aR * xi * d * fcd * 1000.0 + N) / (s1 * 1000.0) * 1e4;
  return xi;
}

// A 12 cm flight under 30 kN/m² with a rigid foot: the support section at
// s = 0 keeps x/d within the limit of DIN 1045-1 8.2 (3) and of the German
// annex (NCI to 5.4) with the compression steel it needs at the bottom;
// under the recommended values it is designed as before. The hinged end
// and the points beside the support keep the general design; a rigid head
// is held as the foot is.
TEST_F(FlightDesignTest, CompressionZoneAtARigidFootIsLimitedUnderDinAndTheGermanAnnex) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  struct Case {
    const char* what;
    int code;
    const char* annex;  // nullptr: the German annex
    int concrete_class;
    double live;        // kN/m²
    double limit;       // 0: none
    double alpha_cc;
    bool rigid_head = false;  // the head rigid instead of the foot
  };
  const Case cases[] = {
      {"DIN 1045-1, C25/30", 0, nullptr, 8, 30.0, 0.45, 0.85},
      {"EN 1992-1-1 with the German annex, C25/30", 2, nullptr, 8, 30.0, 0.45, 0.85},
      {"EN 1992-1-1, recommended values, C25/30", 2, "EC-Standardparameter", 8, 30.0, 0.0, 1.0},
      // The stronger concrete needs the heavier load to reach its limit.
      {"DIN 1045-1, C55/67", 0, nullptr, 14, 50.0, 0.35, 0.0},
      {"DIN 1045-1, C25/30, rigid head", 0, nullptr, 8, 30.0, 0.45, 0.85, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_NA_Module();
    if (c.annex) {
      Set_Active_NA_Name(c.annex);
      Activate_NA();
    }
    rec.slab_thickness = 12.0;
    rec.flight_live_load = c.live;
    rec.foot_connection = c.rigid_head ? 0 : 1;
    rec.head_connection = c.rigid_head ? 1 : 0;
    Bar_Options_Record* o = rec.bar_options;
    o->Din_Concrete_Pos = o->Ec2_Concrete_Pos = Concrete_Class_To_List(c.concrete_class, 1, 0);
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Calculate_And_Design(c.code), 0);
    ASSERT_DOUBLE_EQ(rec.materials.concrete[0].fck, c.concrete_class == 8 ? 25.0 : 55.0);
    const Flight_Result_Block& b = Block();
    const int n = b.point_count;
    const int end = c.rigid_head ? n - 1 : 0, hinged = c.rigid_head ? 0 : n - 1;
    const Flight_Point_Record& p = b.points[end];
    EXPECT_DOUBLE_EQ(p.xd_limit, c.limit);
    EXPECT_EQ(b.points[c.rigid_head ? n - 2 : 1].xd_limit, 0.0);
    EXPECT_EQ(b.points[hinged].xd_limit, 0.0);

    // The governing load is the one at the least moment.
    const double N = p.checks[0].envelope[15], M = p.checks[0].envelope[17];
    ASSERT_LT(M, -40.0);
    const double xd = Redesigned_XD(end);
    const double top = p.checks[0].top, bottom = p.checks[0].bottom;
    if (c.limit > 0.0) {
      EXPECT_NEAR(xd, c.limit, 1e-3);
      EXPECT_GT(bottom, 1.0);  // compression steel at the bottom
      if (c.concrete_class != 8) continue;
      const Support_Layers hand = Layers_At_Limit(N, M, 0.12, 0.03, c.limit, c.alpha_cc * 25.0 / 1.5);
      EXPECT_NEAR(top, hand.top, 0.005 * hand.top);
      EXPECT_NEAR(bottom, hand.bottom, 0.005 * hand.bottom);
    } else {
      double hand_top = 0.0;
      const double hand_xd = Single_Layer_XD(N, M, 0.12, 0.03, c.alpha_cc * 25.0 / 1.5, &hand_top);
      EXPECT_GT(hand_xd, 0.45);
      EXPECT_NEAR(xd, hand_xd, 0.005 * hand_xd);
      EXPECT_NEAR(top, hand_top, 0.005 * hand_top);
      EXPECT_EQ(bottom, 0.0);
    }
  }
  Reset_NA_Module();
  unsetenv("DATA");
}

// The head of a 10 cm flight with rigid ends and no landing lengths is
// pulled over its whole depth (N > 0, M = 0): no compression zone. Its
// section is the flight's, so its shear resistance takes the flight's d =
// h - a (the depth of the tension resultant, h / 2 on the line of N, is no
// effective depth: V_Rd,c came out 24.17 in place of 33.83 kN/m under DIN
// 1045-1). By hand, in the three codes, C25/30, bw = 1 m, sigma = N / (b h)
// (tension), rho_l of the layer at the head:
// - V_Rd,c = (max(C k (100 rho_l fck)^(1/3), v_min) - k1 sigma) b d, k = 1 +
//   sqrt(200 / d) <= 2: DIN 1045-1 (70) C = 0.10, v_min = 0.0525 / 1.5
//   (k^3 fck)^0.5, k1 = 0.12; the German annex C = 0.15 / 1.5, the same
//   v_min and k1; the recommended values C = 0.18 / 1.5, v_min = 0.035
//   k^1.5 fck^0.5, k1 = 0.15;
// - V_Rd,max = b z nu fcd / (cot + tan) with the lever arm between the
//   layers z = h - 2 a (both are tension chords) and the strut at its
//   least cot theta, which a tension member takes: DIN 1045-1 nu = 0.75,
//   fcd = 0.85 fck / 1.5, cot 0.58; the German annex nu = 0.75, fcd = 0.85
//   fck / 1.5, cot 1.0; the recommended values nu = 0.6 (1 - fck / 250),
//   fcd = fck / 1.5, cot 1.0.
// The governing row is the one of the largest V_Ed / V_Rd,c. With layers
// at unequal axis distances either may be the tension face (M = 0): d is
// the smaller, h - max(a_top, a_bottom), with the area of that layer, the
// same with the layers swapped.
TEST_F(FlightDesignTest, HeadUnderTensionTakesTheFlightsDepthForShear) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  const double fck = 25.0;
  struct Case {
    const char* what;
    int code;
    double c, k1, nu, fcd_factor, cot;
    bool en_v_min;
    const char* annex;  // nullptr: the German annex
  };
  const Case cases[] = {
      {"DIN 1045-1", 0, 0.10, 0.12, 0.75, 0.85, 0.58, false, nullptr},
      {"EN 1992-1-1, German annex", 2, 0.15 / 1.5, 0.12, 0.75, 0.85, 1.0, false, nullptr},
      {"EN 1992-1-1, recommended values", 2, 0.18 / 1.5, 0.15, 0.6 * (1.0 - fck / 250.0), 1.0,
       1.0, true, "EC-Standardparameter"},
  };
  struct Layers {
    double top, bottom;  // axis distances, cm
  };
  // V_Rd,c and asb at the head of the unequal layers, per code.
  struct Head {
    double v_rd_c, asb;
  };
  Head unequal[3] = {};
  for (const Layers layers : {Layers{2.5, 2.5}, Layers{4.5, 4.5}, Layers{2.5, 4.5}, Layers{4.5, 2.5}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", a = " << layers.top << " cm on top, "
                                      << layers.bottom << " cm at the bottom");
      Reset_NA_Module();
      if (c.annex) {
        Set_Active_NA_Name(c.annex);
        Activate_NA();
      }
      rec.slab_thickness = 10.0;
      rec.foot_connection = rec.head_connection = 1;
      rec.lower_landing_length = rec.upper_landing_length = 0.0;
      rec.bar_options->Axis_Dist_Top = layers.top;
      rec.bar_options->Axis_Dist_Bottom = layers.bottom;
      Invalidate_Stairs_Snapshot();
      ASSERT_EQ(Calculate_And_Design(c.code), 0);
      ASSERT_DOUBLE_EQ(rec.materials.concrete[0].fck, fck);
      const Flight_Result_Block& b = Block();
      const Flight_Point_Record& p = b.points[b.point_count - 1];
      const double a = std::max(layers.top, layers.bottom);
      const double h = 100.0, d = h - 10.0 * a, z = h - 10.0 * (layers.top + layers.bottom);  // mm
      const double k = std::min(2.0, 1.0 + std::sqrt(200.0 / d));
      const double v_min = c.en_v_min ? 0.035 * std::pow(k, 1.5) * std::sqrt(fck)
                                      : 0.0525 / 1.5 * std::sqrt(k * k * k * fck);
      const double a_sl = layers.top > layers.bottom   ? p.as_top
                          : layers.bottom > layers.top ? p.as_bottom
                                                       : std::max(p.as_top, p.as_bottom);
      const double rho = a_sl / (10.0 * d);
      ASSERT_GT(rho, 0.0);
      double ratio = 0.0, v_rd_c = 0.0;
      for (int j = 0; j < 6; ++j) {
        const double N = p.checks[0].envelope[3 * j], V = p.checks[0].envelope[3 * j + 1];
        ASSERT_GT(N, 1.0) << j;  // a pull
        ASSERT_NEAR(p.checks[0].envelope[3 * j + 2], 0.0, 1e-9) << j;
        const double sigma = N / h;  // MN/m²
        const double v = std::max(c.c * k * std::cbrt(100.0 * rho * fck), v_min) - c.k1 * sigma;
        const double hand = v * d;  // kN/m
        if (std::fabs(V) / hand > ratio) {
          ratio = std::fabs(V) / hand;
          v_rd_c = hand;
        }
      }
      ASSERT_GT(p.ved_vrdc_ratio, 0.0);
      EXPECT_NEAR(p.ved / p.ved_vrdc_ratio, v_rd_c, 0.005 * v_rd_c);
      EXPECT_NEAR(p.ved_vrdc_ratio, ratio, 0.005 * ratio);
      // The unequal layers swapped: the head reads the same.
      if (layers.top != layers.bottom) {
        Head& kept = unequal[&c - cases];
        if (!(kept.v_rd_c > 0.0)) {
          kept = {p.ved / p.ved_vrdc_ratio, p.asb};
        } else {
          EXPECT_NEAR(p.ved / p.ved_vrdc_ratio, kept.v_rd_c, 0.005 * kept.v_rd_c);
          EXPECT_NEAR(p.asb, kept.asb, 0.005 * kept.asb + 0.005);
        }
      }
      // With a layer at 4.5 cm the layers lie 1 or 3 cm apart: under DIN
      // 1045-1 and the German annex V_Ed may then exceed the concrete's
      // share of the struts (V_Rd,c of eq. (74) over z) and eq. (73) lets
      // cot theta rise above its least value; that angle is not worked here.
      if (a > 3.0 && !c.en_v_min) continue;
      const double v_rd_max = z * c.nu * c.fcd_factor * fck / 1.5 / (c.cot + 1.0 / c.cot);
      EXPECT_NEAR(p.vrd_max, v_rd_max, 0.005 * v_rd_max);
    }
  }
  Reset_NA_Module();
  unsetenv("DATA");
}

// The rigid foot of a 16 cm flight under DIN 1045-1 (C25/30, B500, 50 kN/m²
// on the flight), where x/d of the block alone lies beyond 0.45.
//
// With axis distances of 5 cm the limit depth x = 0.45 (16 - 5) = 4.95 cm
// lies above the compression layer at d2 = 5 cm: at x = 0.45 d its strain
// 3.5 (x - d2) / x is a tension, steel there cannot hold the limit. The
// section is designed without it (the block alone, x/d by hand), no
// compression-side area comes from a tension strain, and the failed check
// is named in the bending table, the summary, the error list and the notes.
//
// With 3 cm (and 80 kN/m²) the layer at d2 = 3 cm lies within x = 5.85 cm:
// the limit is held with compression steel, both layers as the strain
// compatibility at x = 0.45 d gives them, and the note says what was
// reached.
TEST_F(FlightDesignTest, CompressionSteelAtARigidFootOnlyWhereItsLayerIsCompressed) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  Reset_NA_Module();
  const double fcd = 0.85 * 25.0 / 1.5;
  rec.flight_live_load = 50.0;
  rec.foot_connection = 1;
  rec.print_check_results = 1;
  Bar_Options_Record* o = rec.bar_options;

  // -- 5 cm: the compression layer cannot act.
  o->Axis_Dist_Top = o->Axis_Dist_Bottom = 5.0;
  ASSERT_EQ(Calculate_And_Design(0), 0);
  const Flight_Result_Block& b = Block();
  const Flight_Point_Record& p = b.points[0];
  ASSERT_DOUBLE_EQ(p.xd_limit, 0.45);
  const double h = 0.16, a = 0.05, d = h - a, x = 0.45 * d;
  EXPECT_LT(3.5 * (x - a) / x, 0.0);  // the layer's strain at the limit: a tension
  const double N = p.checks[0].envelope[15], M = p.checks[0].envelope[17];
  ASSERT_LT(M, 0.0);
  double hand_top = 0.0;
  const double hand_xd = Single_Layer_XD(N, M, h, a, fcd, &hand_top, 0.05, 25.0);
  ASSERT_GT(hand_xd, 0.46);
  ASSERT_LT(hand_xd, 1.0);  // the block alone carries the moment
  EXPECT_EQ(p.xd_state, kDepthSteelIneffective);
  EXPECT_NEAR(p.xd_reached, hand_xd, 0.005 * hand_xd);
  EXPECT_NEAR(p.checks[0].top, hand_top, 0.005 * hand_top);
  EXPECT_LT(p.checks[0].bottom, 0.05);  // no compression steel at the bottom
  EXPECT_TRUE(b.status & FLIGHT_BENDING_FAILED);
  // No load of the point has compression-side steel in a layer whose
  // strain is not a compression.
  Redesigned_XD(0);
  const Section_Design_Record& design = Point_Design_Record;
  for (int i = 0; i < design.loads.n_bar; ++i) {
    const Load_Design_Result& R = design.results[i];
    const bool bottom_tension = R.strain_direction < 180.0;
    const double e_top = bottom_tension ? R.strain_min : R.strain_max;
    const double e_bottom = bottom_tension ? R.strain_max : R.strain_min;
    const double e_layer[2] = {e_top + (e_bottom - e_top) * (h - a) / h,   // bottom layer
                               e_top + (e_bottom - e_top) * a / h};        // top layer
    for (int j = 0; j < 2; ++j) {
      if (R.as_req_raw[j] > 0.001 && j != R.tension_side) {
        EXPECT_LT(e_layer[j], 0.0) << i << " " << j;
      }
    }
  }
  char failure[200];
  std::snprintf(failure, sizeof failure,
                "x/d = %.2f > 0.45 an der biegesteifen Ecke bei s = 0.000 m: Druckbewehrung "
                "nicht wirksam (d2 \xF2 x), Querschnitt vergr\x94\xE1" "ern",
                p.xd_reached);
  const std::string document =
      test_support::Written([&](std::FILE* f) { Write_Flight_Check_Results(f, &rec, 0); });
  Expect_Failure_In_Frame_And_Summary(document, failure);
  char reached[96];
  std::snprintf(reached, sizeof reached,
                " erreicht bei s = 0.000 m: x/d = %.2f nicht eingehalten, Druckbewehrung nicht "
                "wirksam\n",
                p.xd_reached);
  EXPECT_NE(document.find(reached), std::string::npos);
  const std::string error_list = test_support::All_Text(errors);
  Expect_Failure_In_Error_List(error_list, failure);
  const std::string notes = test_support::Written(
      [&](std::FILE* f) { Write_Calculation_Notes(f, Read_Calculation_Notes(errors)); });
  EXPECT_EQ(notes.find("keine Hinweise"), std::string::npos);
  EXPECT_NE(notes.find("Fehler: Treppenlauf 1: x/d = "), std::string::npos)
      << cp850::ViewerToUtf8(notes);

  // -- 3 cm: compression steel holds the limit.
  std::fclose(errors);
  errors = std::tmpfile();
  o->Axis_Dist_Top = o->Axis_Dist_Bottom = 3.0;
  rec.flight_live_load = 80.0;  // d = 13 cm: x/d of the block beyond 0.45 again
  Invalidate_Stairs_Snapshot();
  ASSERT_EQ(Calculate_And_Design(0), 0);
  const Flight_Point_Record& q = Block().points[0];
  const double N3 = q.checks[0].envelope[15], M3 = q.checks[0].envelope[17];
  ASSERT_GT(Single_Layer_XD(N3, M3, h, 0.03, fcd, &hand_top, 0.05, 25.0), 0.46);
  EXPECT_EQ(q.xd_state, kDepthHeldWithSteel);
  EXPECT_NEAR(q.xd_reached, 0.45, 1e-3);
  const Support_Layers held = Layers_At_Limit(N3, M3, h, 0.03, 0.45, fcd);
  EXPECT_NEAR(q.checks[0].top, held.top, 0.005 * held.top);
  EXPECT_NEAR(q.checks[0].bottom, held.bottom, 0.005 * held.bottom);
  EXPECT_FALSE(Block().status & FLIGHT_BENDING_FAILED);
  const std::string document_3 =
      test_support::Written([&](std::FILE* f) { Write_Flight_Check_Results(f, &rec, 0); });
  EXPECT_NE(document_3.find(" Druckzonenh\x94he an den biegesteifen Enden bei s = 0.000 m: x/d "
                            "\xF3 0.45 (DIN 1045-1, 8.2 (3))\n erreicht bei s = 0.000 m: x/d = "
                            "0.45 mit Druckbewehrung\n"),
            std::string::npos)
      << cp850::ViewerToUtf8(document_3);
  EXPECT_EQ(document_3.find("Fehler bei der Bemessung"), std::string::npos);
  EXPECT_EQ(test_support::All_Text(errors).find("x/d"), std::string::npos);

  // The limit held, but the section found no areas (as where they pass the
  // concrete): the note says the design failed all the same, and the
  // failure of the bending design counts that point, which no line of the
  // limit names.
  Flight_Point_Record& r4 = Block().points[0];
  r4.as_top = r4.as_bottom = r4.checks[0].top = r4.checks[0].bottom = -1.0;
  Block().status |= FLIGHT_BENDING_FAILED;
  const std::string document_4 =
      test_support::Written([&](std::FILE* f) { Write_Flight_Check_Results(f, &rec, 0); });
  EXPECT_NE(document_4.find(" erreicht bei s = 0.000 m: x/d = 0.45 mit Druckbewehrung, "
                            "Biegebemessung dennoch nicht m\x94glich\n"),
            std::string::npos)
      << cp850::ViewerToUtf8(document_4);
  const std::string error_list_4 =
      test_support::Written([&](std::FILE* f) { Write_Design_Findings(f, &rec); });
  EXPECT_NE(error_list_4.find("Fehler: Treppenlauf 1: Biegebemessung bei s = 0.000 m nicht m\x94glich"),
            std::string::npos)
      << cp850::ViewerToUtf8(error_list_4);
  unsetenv("DATA");
}

// The rigid end of a 16 cm flight under DIN 1045-1 (C25/30, B500, 62 kN/m²,
// the head 72)
// whose compression layer lies at the neutral axis of the design without
// the limit, or 0.2 and 0.5 mm to either side of it. The neutral axis
// x = xi d of the block alone comes by hand from the end's moment (d = 13
// cm, xi about 0.5), and the compression layer's axis distance is set to
// x - offset: at x = 0.45 d the layer lies in tension, steel there cannot
// hold the limit. The section is designed as without the limit (x/d and
// the tension area of the block by hand, no area at the compression
// face), and the failure is named in the section, the summary, the error
// list and the notes; no figure reads -1. Foot and head alike.
TEST_F(FlightDesignTest, CompressionLayerAtTheNeutralAxisOfARigidEndFailsByName) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  Reset_NA_Module();
  const double fcd = 0.85 * 25.0 / 1.5, h = 0.16, a_t = 0.03, d = h - a_t;
  rec.print_check_results = 1;
  Bar_Options_Record* o = rec.bar_options;
  const struct {
    bool head;
    double offset;  // mm, the layer toward the compressed face (+) or away from it
  } cases[] = {{false, 0.5}, {false, 0.2}, {false, 0.0}, {false, -0.2}, {false, -0.5},
               {true, 0.0},  {true, -0.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.head ? "head " : "foot ") + std::to_string(c.offset));
    // the head's moment is the smaller one
    rec.flight_live_load = c.head ? 72.0 : 62.0;
    rec.foot_connection = c.head ? 0 : 1;
    rec.head_connection = c.head ? 1 : 0;
    o->Axis_Dist_Top = o->Axis_Dist_Bottom = 3.0;
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Calculate_And_Design(0), 0);
    const int end = c.head ? Block().point_count - 1 : 0;
    const double N = Block().points[end].checks[0].envelope[15];
    const double M = Block().points[end].checks[0].envelope[17];
    ASSERT_LT(M, 0.0);
    double hand_top = 0.0;
    const double hand_xd = Single_Layer_XD(N, M, h, a_t, fcd, &hand_top, 0.05, 25.0);
    ASSERT_GT(hand_xd, 0.46);
    ASSERT_LT(hand_xd, 0.6);  // the block alone, below the yield of the steel
    const double x = hand_xd * d;
    o->Axis_Dist_Bottom = 100.0 * x - 0.1 * c.offset;
    ASSERT_GT(o->Axis_Dist_Bottom, 100.0 * 0.45 * d);

    std::fclose(errors);
    errors = std::tmpfile();
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Calculate_And_Design(0), 0);
    const Flight_Result_Block& b = Block();
    const Flight_Point_Record& p = b.points[end];
    ASSERT_NEAR(p.checks[0].envelope[17], M, 1e-9);  // the same end moment
    EXPECT_EQ(p.xd_state, kDepthSteelIneffective);
    EXPECT_NEAR(p.xd_reached, hand_xd, 0.005 * hand_xd);
    EXPECT_NEAR(p.checks[0].top, hand_top, 0.005 * hand_top);
    // No load of the six of the envelope that needs tension steel gets
    // steel at its compressed face; the head's bottom layer holds the
    // robustness minimum of the cracking moment alone (DIN 1045-1, 13.1.1),
    // the foot's nothing.
    Redesigned_XD(end);
    int bending = 0;
    for (int i = 0; i < 6; ++i) {
      const Load_Design_Result& R = Point_Design_Record.results[i];
      const int t = R.tension_side == 1 ? 1 : 0;
      if (!(R.strain_min < 0.0) || !(R.strain_max > 0.0) || !(R.as_req_raw[t] > 0.001)) continue;
      ++bending;
      EXPECT_EQ(R.as_req_raw[1 - t], 0.0) << i;
    }
    EXPECT_GT(bending, 0);
    if (!c.head) {
      EXPECT_EQ(p.checks[0].bottom, 0.0);
    }
    EXPECT_TRUE(b.status & FLIGHT_BENDING_FAILED);
    for (int k = 0; k < b.point_count; ++k) {
      const Flight_Point_Record& q = b.points[k];
      for (double v : {q.checks[0].top, q.checks[0].bottom, q.asb, q.ved_ratio, q.vrd_max,
                       q.rho_s, q.as_top_max, q.as_bottom_max})
        EXPECT_GE(v, 0.0) << k;
    }

    char failure[200];
    std::snprintf(failure, sizeof failure,
                  "x/d = %.2f > 0.45 an der biegesteifen Ecke bei s = %.3f m: Druckbewehrung "
                  "nicht wirksam (d2 \xF2 x), Querschnitt vergr\x94\xE1" "ern",
                  p.xd_reached, b.positions[end]);
    const std::string document =
        test_support::Written([&](std::FILE* f) { Write_Flight_Check_Results(f, &rec, 0); });
    Expect_Failure_In_Frame_And_Summary(document, failure);
    char reached[120];
    std::snprintf(reached, sizeof reached,
                  " erreicht bei s = %.3f m: x/d = %.2f nicht eingehalten, Druckbewehrung nicht "
                  "wirksam\n",
                  b.positions[end], p.xd_reached);
    EXPECT_NE(document.find(reached), std::string::npos) << cp850::ViewerToUtf8(document);
    EXPECT_EQ(document.find("ohne Druckbewehrung"), std::string::npos);
    EXPECT_FALSE(Prints_Minus_One(document)) << cp850::ViewerToUtf8(document);
    const std::string error_list = test_support::All_Text(errors);
    Expect_Failure_In_Error_List(error_list, failure);
    const std::string notes = test_support::Written(
        [&](std::FILE* f) { Write_Calculation_Notes(f, Read_Calculation_Notes(errors)); });
    EXPECT_NE(notes.find("Fehler: Treppenlauf 1: x/d = "), std::string::npos)
        << cp850::ViewerToUtf8(notes);
  }
  unsetenv("DATA");
}

// The crack limitation under the loads of the 12 cm bars under the
// recommended values takes its limit diameter from Table 7.2N, which spans
// 160 to 450 N/mm²: with 12 cm²/m of base reinforcement the steel stress
// of the cracked span under 10 kN/m² live load lies below it, and the crack
// check's note says the diameter there is extrapolated (the sections that
// stay uncracked are not checked). The German annex gives the diameter by
// its formula (7.7DE) for any stress: no note.
TEST_F(FlightDesignTest, CrackLimitBelowTheTableStressIsNamedExtrapolated) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  rec.bar_options->Ec2_Crack_Check = 1;
  rec.print_check_results = 1;
  rec.bar_options->Base_Reinf_Bottom = 12.0;
  rec.flight_live_load = 10.0;
  for (const bool recommended : {true, false}) {
    SCOPED_TRACE(recommended);
    Reset_NA_Module();
    if (recommended) {
      Set_Active_NA_Name("EC-Standardparameter");
      Activate_NA();
    }
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Calculate_And_Design(2), 0);
    const Flight_Result_Block& b = Block();
    double lowest = 1e9;
    for (int k = 0; k < b.point_count; ++k)
      for (double sigma : {b.points[k].crack_sigma_s_top, b.points[k].crack_sigma_s_bottom})
        if (sigma > 0.001) lowest = std::fmin(lowest, sigma);
    ASSERT_LT(lowest, 160.0);
    const std::string document =
        test_support::Written([&](std::FILE* f) { Write_Flight_Check_Results(f, &rec, 0); });
    const size_t crack = document.find("Nachweis 2");
    ASSERT_NE(crack, std::string::npos);
    char stress[64];
    std::snprintf(stress, sizeof stress, "f\x81r \xCCs = %.0f N/mm\xFD bei s = ", lowest);
    EXPECT_EQ(document.find(stress, crack) != std::string::npos, recommended)
        << cp850::ViewerToUtf8(document.substr(crack));
  }
  Reset_NA_Module();
  unsetenv("DATA");
}

// A landing plate is designed as a surface member, which keeps the
// compression zone within the code's limit at every point, the points along
// a rigid joint with a flight among them: a 16 cm section under m_xx =
// -110 kNm/m (mu = 110 / (0.13² 14167) = 0.46, beyond the 0.296 of the
// block at x/d = 0.45) takes compression steel at the bottom.
TEST_F(FlightDesignTest, LandingSectionsKeepTheCompressionZoneWithinTheLimit) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  for (int code : {0, 2}) {
    SCOPED_TRACE(code);
    Reset_NA_Module();
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Calculate_And_Design(code), 0);
    Surface_Options_Record* options = New_Landing_Surface_Options(&rec);
    ASSERT_NE(options, nullptr);
    Clear_Design_Point_Section(&Point_Section);
    Point_Section.section_type = 1;
    Point_Section.height = 16.0;
    Point_Section.width = 100.0;
    Point_Section.options = options;
    Design_Point_Loads loads{};
    loads.set[0][0] = -110.0;
    Design_Point_Result result{};
    EXPECT_EQ(Design_Section_At_Point(1, Last_Stairs_Check_Selection().ultimate.type, 0,
                                      &Point_Section, 1, &loads, &result),
              0);
    Surface_Options_Free(options);
    // The section of direction 1, which carries the moment: tension steel
    // at the top, compression steel at the bottom.
    int designed = 0;
    for (int i = 0; i < Point_Design_Record.results_capacity; ++i) {
      const Load_Design_Result& R = Point_Design_Record.results[i];
      if (R.as_req[1] < 10.0) continue;
      ++designed;
      EXPECT_NEAR(R.xi, 0.45, 1e-6);
      EXPECT_GT(R.as_req[0], 5.0);
    }
    EXPECT_EQ(designed, 1);
  }
  Reset_NA_Module();
  unsetenv("DATA");
}

// Landing envelopes ------------------------------------------------------------

TEST(LandingEnvelopeTest, WholeVectorsAndTheTieRule) {
  double e[50];
  Clear_Landing_Envelope(e);
  EXPECT_EQ(e[0], -3.4028234663852886e38);
  EXPECT_EQ(e[25 + 6], 3.4028234663852886e38);
  EXPECT_EQ(e[1], 0.0);

  // one combination: every row is that vector
  Update_Landing_Envelope(e, -1.0, -2.0, -3.0, -4.0, -5.0);
  for (int row = 0; row < 10; ++row)
    for (int j = 0; j < 5; ++j) EXPECT_EQ(e[5 * row + j], -(j + 1.0)) << row << " " << j;

  // a larger m_xx replaces maximum row 0 whole; the minimum row 0 stays
  Update_Landing_Envelope(e, 2.0, 0.5, 0.0, 0.0, 0.0);
  const double row0[5] = {2.0, 0.5, 0.0, 0.0, 0.0};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(e[j], row0[j]);
  EXPECT_EQ(e[25], -1.0);

  // a tie in m_xx: component by component the larger magnitude wins
  Update_Landing_Envelope(e, 2.0, -0.4, 7.0, -0.1, 0.0);
  const double mixed[5] = {2.0, 0.5, 7.0, -0.1, 0.0};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(e[j], mixed[j]) << j;
  // and a tie of equal magnitude changes nothing
  Update_Landing_Envelope(e, 2.0, -0.5, -7.0, 0.1, 0.0);
  for (int j = 0; j < 5; ++j) EXPECT_EQ(e[j], mixed[j]) << j;
  // minimum rows: the same rule with the smaller value
  Update_Landing_Envelope(e, -1.0, 3.0, 0.0, 0.0, 9.0);
  const double min0[5] = {-1.0, 3.0, -3.0, -4.0, 9.0};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(e[25 + j], min0[j]) << j;
}

// Values that differ by rounding alone tie: the row that was there keeps
// its component, and only an accompanying value larger beyond rounding
// comes in; so the same forces summed in another order choose the same row.
TEST(LandingEnvelopeTest, RoundingDifferencesTie) {
  const double q = 0.036, noise = 4.0 * 0.036 * 2.220446049250313e-16;
  double e[50];
  Clear_Landing_Envelope(e);
  Update_Landing_Envelope(e, 1.0, 1.287, 0.0, q, 0.0);
  // q_x lower by a few last bits, m_yy larger: minimum row 3 stays
  Update_Landing_Envelope(e, 1.0, 1.357, 0.0, q - noise, 0.0);
  EXPECT_EQ(e[25 + 15 + 3], q);
  EXPECT_EQ(e[25 + 15 + 1], 1.357);  // a tie takes the larger m_yy
  // m_yy larger by rounding only: kept; q_x lower beyond rounding: replaces
  Update_Landing_Envelope(e, 2.0, 1.357 * (1.0 + 1e-15), 0.0, q - noise, 0.0);
  EXPECT_EQ(e[25 + 15 + 1], 1.357);
  Update_Landing_Envelope(e, 3.0, 0.5, 0.0, q - 1e-6, 0.0);
  const double row[5] = {3.0, 0.5, 0.0, q - 1e-6, 0.0};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(e[25 + 15 + j], row[j]) << j;
  // near zero the floor of the tolerance holds: noise around 0 ties
  double z[50];
  Clear_Landing_Envelope(z);
  Update_Landing_Envelope(z, 1e-16, 5.0, 0.0, 0.0, 0.0);
  Update_Landing_Envelope(z, 3e-16, 7.0, 0.0, 0.0, 0.0);
  EXPECT_EQ(z[0], 1e-16);
  EXPECT_EQ(z[1], 7.0);
}

// The fold tests the row that stays first, both extremes of a component at
// once; its envelopes, one at a time and for a run of records, are those of
// the plain form bit for bit, through ties, values a few last bits or the
// tolerance apart, signed zeros, the tolerance's floor near zero, and values
// that are not numbers or not finite.
TEST(LandingEnvelopeTest, FoldAgreesWithThePlainFormBitForBit) {
  const double tie = kEnvelopeTieTolerance;
  const double inf = std::numeric_limits<double>::infinity();
  // values that tie, lie a few last bits or just beyond the tolerance apart,
  // both zeros, the tolerance's floor near zero, extremes and a subnormal;
  // last the values that are not finite
  const double pool[] = {0.0,   -0.0,   1.0,   -1.0,   1.0 + 1e-15,   1.0 - 0.5 * tie,
                         1.0 + 2.0 * tie,  1e-10, -3e-10, 7e-10, -7e-10, 0.5, 0.5 + 7e-10,
                         12.5,  12.5 * (1.0 + tie),
                         12.5 * (1.0 - 0.999 * tie), -12.5, 0.036, 3.4e38, -3.4e38, 4e-320,
                         inf,   -inf,   std::numeric_limits<double>::quiet_NaN()};
  constexpr int kPool = sizeof pool / sizeof pool[0];
  unsigned state = 12345u;
  auto pick = [&state](int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
  };
  // Envelopes in records (as the nodes hold theirs) for the fold of a run,
  // the vectors six values apart.
  struct Record {
    int tag;
    double envelope[50];
    double after;
  };
  for (int sequence = 0; sequence < 400; ++sequence) {
    double fast[50], plain[50];
    Clear_Landing_Envelope(fast);
    Clear_Landing_Envelope(plain);
    Record run[3];
    double run_plain[3][50];
    for (int n = 0; n < 3; ++n) {
      run[n].tag = n;
      run[n].after = -1.0;
      Clear_Landing_Envelope(run[n].envelope);
      Clear_Landing_Envelope(run_plain[n]);
    }
    // half of the sequences with finite values only
    const int kinds = sequence % 2 == 0 ? kPool : kPool - 3;
    for (int step = 0; step < 40; ++step) {
      double v[5];
      for (double& x : v) x = pool[pick(kinds)];
      Update_Landing_Envelope(fast, v[0], v[1], v[2], v[3], v[4]);
      Update_Landing_Envelope_Reference(plain, v[0], v[1], v[2], v[3], v[4]);
      ASSERT_EQ(std::memcmp(fast, plain, sizeof fast), 0) << sequence << " " << step;
      double vectors[3 * 6];
      for (double& x : vectors) x = pool[pick(kinds)];
      Fold_Landing_Envelopes(3, run[0].envelope, sizeof(Record), vectors, 6);
      for (int n = 0; n < 3; ++n) {
        const double* w = vectors + 6 * n;
        Update_Landing_Envelope_Reference(run_plain[n], w[0], w[1], w[2], w[3], w[4]);
        ASSERT_EQ(std::memcmp(run[n].envelope, run_plain[n], sizeof run_plain[n]), 0)
            << sequence << " " << step << " " << n;
        ASSERT_EQ(run[n].tag, n);
        ASSERT_EQ(run[n].after, -1.0);
      }
    }
  }
}

TEST(LandingEnvelopeTest, SupportExtremesAndKeptExtremes) {
  double s[3] = {-3.4028234663852886e38, 3.4028234663852886e38, -3.4028234663852886e38};
  for (double v : {4.0, -2.0, 3.0}) Update_Support_Extremes(s, v, 0);
  EXPECT_EQ(s[0], 4.0);
  EXPECT_EQ(s[1], -2.0);
  EXPECT_EQ(s[2], -3.4028234663852886e38);
  Update_Support_Extremes(s, 1.5, 1);
  Update_Support_Extremes(s, 0.5, 1);
  EXPECT_EQ(s[2], 1.5);

  double kept = 1.0;
  Keep_Extreme(0.5, &kept, 0);
  EXPECT_EQ(kept, 1.0);
  Keep_Extreme(0.5, &kept, 1);
  EXPECT_EQ(kept, 0.5);
}

// A 15 cm flight (C25/30, B500, DIN 1045-1) whose stress check raises the
// bottom steel above the bending design's: under 30 kN/m² the concrete
// stress of the characteristic combination reaches its limit 0.60 fck =
// 15.00 MN/m²; with the steel's limit lowered to 0.40 fyk = 200 MN/m² under
// 20 kN/m² the steel stress does. The document prints sigma_c, and the
// stress check's block and the summary name the raise and its cause, once
// each; a flight whose stress check adds nothing has no such line.
TEST_F(FlightDesignTest, StressCheckThatRaisesTheSteelNamesItsCause) {
  rec.slab_thickness = 15.0;
  rec.print_check_results = 1;
  Bar_Options_Record* o = rec.bar_options;
  const double d = 0.12;
  const struct {
    double live, steel_factor;
    const char* cause;  // null: no raise
  } cases[] = {{10.0, 0.8, nullptr}, {30.0, 0.8, "concrete"}, {20.0, 0.4, "steel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.live);
    rec.flight_live_load = c.live;
    o->Din_Stress_Factor_Steel = c.steel_factor;
    o->Din_Stress_Limit_Steel = c.steel_factor * 500.0;
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Calculate_And_Design(0), 0);
    ASSERT_NEAR(o->Din_Stress_Limit_Concrete, -0.6 * 25.0, 1e-9);
    const Flight_Result_Block& b = Block();
    const int k = Max_Moment_Point();
    const Flight_Point_Record& p = b.points[k];
    const std::string doc =
        test_support::Written([&](std::FILE* f) { Write_Flight_Check_Results(f, &rec, 0); });
    // sigma_c stands in the stress check's table under the design
    // parameters' factor 0.6 (kept as a magnitude).
    ASSERT_DOUBLE_EQ(o->Din_Stress_Factor_Concrete, 0.6);
    EXPECT_NE(doc.find("╬r╠╬\\su╬r       ╬r╠╬\\c╬r"_cp), std::string::npos);
    if (!c.cause) {
      EXPECT_LT(p.checks[2].bottom, p.checks[0].bottom + 0.005);
      EXPECT_EQ(doc.find("Spannungsnachweis maßgebend"_cp), std::string::npos);
      continue;
    }
    ASSERT_GT(p.checks[2].bottom, p.checks[0].bottom + 0.5);
    EXPECT_DOUBLE_EQ(p.as_bottom_max, p.checks[2].bottom);
    // The steel stress of the raised section by hand: cracked, linear
    // elastic (Es / Ecm = 200 / 31), the moment of the characteristic
    // combination alone; the axial force of the inclined flight and the
    // curved law of the concrete are left out (5 %).
    const double m_k = p.checks[2].envelope[14], as = p.checks[2].bottom * 1e-4;
    const double ae_rho = 200.0 / 31.0 * as / d;
    const double x = (std::sqrt(2.0 * ae_rho + ae_rho * ae_rho) - ae_rho) * d;
    const double sigma_s = m_k / (as * (d - x / 3.0)) / 1000.0;
    EXPECT_NEAR(p.sigma_s_bottom, sigma_s, 0.05 * sigma_s);
    // The limit that made the raise is held closely: the raise stopped
    // there (0.60 fck = 15.00 MN/m², 0.40 fyk = 200 MN/m²).
    const bool concrete = std::string(c.cause) == "concrete";
    if (concrete) {
      EXPECT_LE(-p.sigma_c, 15.0 + 1e-6);
      EXPECT_GT(-p.sigma_c, 0.95 * 15.0);
    } else {
      EXPECT_LE(p.sigma_s_bottom, 200.0 + 1e-6);
      EXPECT_GT(p.sigma_s_bottom, 0.9 * 200.0);
    }
    // The place of the largest raise.
    int at = 0;
    for (int i = 0; i < b.point_count; ++i) {
      const Flight_Point_Record& q = b.points[i];
      const Flight_Point_Record& best = b.points[at];
      if (q.checks[2].bottom - q.checks[0].bottom > best.checks[2].bottom - best.checks[0].bottom)
        at = i;
    }
    const Flight_Point_Record& r = b.points[at];
    char line[400];
    std::snprintf(line, sizeof line,
                  " Spannungsnachweis maßgebend: a╬\\su╬r = %.2f cm²/m statt %.2f cm²/m aus der "
                  "Biegebemessung bei s = %.3f m\n"_cp,
                  r.checks[2].bottom, r.checks[0].bottom, b.positions[at]);
    char cause[200];
    if (concrete)
      std::snprintf(cause, sizeof cause,
                    "  wegen der Betondruckspannung ╠╬\\c╬r = %.2f MN/m² (Grenze |╠╬\\c╬r| ¾ "
                    "0.60╬/.╬rf╬\\ck╬r = 15.00 MN/m²)\n"_cp,
                    r.sigma_c);
    else
      std::snprintf(cause, sizeof cause,
                    "  wegen der Stahlspannung ╠╬\\su╬r = %.2f MN/m² (Grenze ╠╬\\su╬r ¾ "
                    "0.40╬/.╬rf╬\\yk╬r = 200.00 MN/m²)\n"_cp,
                    r.sigma_s_bottom);
    const std::string note = std::string(line) + cause;
    const size_t first = doc.find(note);
    ASSERT_NE(first, std::string::npos) << cp850::ViewerToUtf8(doc);
    // In the stress check's block (after its heading) and in the summary.
    const size_t stress = doc.find("Spannungsnachweis"), summary = doc.find(" Zusammenfassung\n");
    ASSERT_NE(summary, std::string::npos);
    EXPECT_LT(stress, first);
    EXPECT_LT(first, summary);
    EXPECT_NE(doc.find(note, summary), std::string::npos);
    size_t count = 0;
    for (size_t i = doc.find("Spannungsnachweis maßgebend"_cp); i != std::string::npos;
         i = doc.find("Spannungsnachweis maßgebend"_cp, i + 1))
      ++count;
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(doc.find("a╬\\so╬r = "_cp, first), std::string::npos);  // the top face is not raised
  }
}

// Rigid ends of a flight without landing lengths (DIN 1045-1): the foot
// takes the flight's thrust (N < 0, M = 0), the head a pull (N > 0, M = 0).
// At the head every load of the envelope stretches the whole section: by
// hand each layer takes N / 2 at the hardened steel stress 1.05 fyd, no
// layer is compression steel. The note of the rigid ends says that both
// layers are tension steel there, and nowhere else; the limit holds.
TEST_F(FlightDesignTest, PureTensionAtARigidEndNamesBothLayersTensionSteel) {
  rec.print_check_results = 1;
  rec.foot_connection = rec.head_connection = 1;
  rec.lower_landing_length = rec.upper_landing_length = 0.0;
  ASSERT_EQ(Calculate_And_Design(0), 0);
  const Flight_Result_Block& b = Block();
  const int head = b.point_count - 1;
  const Flight_Point_Record& p = b.points[head];
  ASSERT_GT(p.xd_limit, 0.0);
  for (int j = 0; j < 6; ++j) {
    ASSERT_GT(p.checks[0].envelope[3 * j], 1.0) << j;              // N: a pull
    ASSERT_NEAR(p.checks[0].envelope[3 * j + 2], 0.0, 1e-9) << j;  // M
  }
  EXPECT_EQ(p.xd_state, kDepthNoCompression);
  EXPECT_FALSE(b.status & FLIGHT_BENDING_FAILED);
  EXPECT_NE(b.points[0].xd_state, kDepthNoCompression);  // the foot is pressed
  Redesigned_XD(head);
  const double fs = 1.05 * 500.0 / 1.15 / 10.0;  // kN/cm²
  for (int j = 0; j < 6; ++j) {
    const Load_Design_Result& R = Point_Design_Record.results[j];
    const double n = p.checks[0].envelope[3 * j];
    EXPECT_GT(R.strain_min, 0.0) << j;
    EXPECT_NEAR(R.as_req_raw[0], n / 2.0 / fs, 0.01 * n / 2.0 / fs) << j;
    EXPECT_NEAR(R.as_req_raw[1], R.as_req_raw[0], 1e-6) << j;
  }
  const std::string doc =
      test_support::Written([&](std::FILE* f) { Write_Flight_Check_Results(f, &rec, 0); });
  char line[200];
  std::snprintf(line, sizeof line,
                "\n erreicht bei s = %.3f m: x/d = %.2f ohne Druckbewehrung\n   unter Längszug "
                "ohne Druckzone (Zug im ganzen Querschnitt): a╬\\so╬r und a╬\\su╬r sind "
                "Zugbewehrung\n"_cp,
                b.positions[head], p.xd_reached);
  EXPECT_NE(doc.find(line), std::string::npos) << cp850::ViewerToUtf8(doc);
  EXPECT_EQ(doc.find("mit Druckbewehrung"), std::string::npos);
  EXPECT_EQ(doc.find("Längszug"_cp), doc.rfind("Längszug"_cp));
}

// The document of a flight on a rigid foot with its landings, rendered with
// its input listing moved down the page by some lines (the places where
// the headings used to end a page: the flight's table title "Bewehrung",
// the listing's "Anschluss Treppenlauf an Podest:" and "Treppenmaßregeln:"):
// no page ends on a heading or on a line that heads the lines after it.
TEST_F(FlightDesignTest, RenderedDocumentKeepsEveryHeadingWithWhatItHeads) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  rec.print_check_results = 1;
  rec.foot_connection = 1;
  rec.print_landings = 1;
  rec.design_code = 0;
  const std::string path = host.Dir() + "/kept.uvd";
  ASSERT_EQ(Design_And_Write_Document_To(&rec, 0, 1, path.c_str(), nullptr), 0);
  const std::string doc = test_support::File_Text(path);
  const size_t listing = doc.find("#BOOKMARK\n16\n Eingabedaten\n");
  ASSERT_NE(listing, std::string::npos);
  for (const int lines : {0, 42, 51, 60}) {
    SCOPED_TRACE(lines);
    std::string fill = "#SHOWTEXT\n";
    for (int i = 0; i < lines; ++i) fill += " Zeile\n";
    fill += "#END_OF_TEXT\n";
    const std::string moved = doc.substr(0, listing) + (lines ? fill : "") + doc.substr(listing);
    const std::string pdf = host.Dir() + "/kept.pdf";
    int pages = 0;
    ASSERT_GE(UVD_Render_Text(moved, pdf.c_str(), nullptr, &pages), 0);
    ASSERT_GT(pages, 5);
    ASSERT_EQ(std::system(("pdftotext -layout " + pdf + " " + pdf + ".txt").c_str()), 0);
    std::istringstream text(test_support::File_Text(pdf + ".txt"));
    int page = 1, checked = 0;
    std::string last;
    for (std::string line; std::getline(text, line);) {
      const size_t ff = line.find('\f');
      if (ff != std::string::npos) {
        // the page's last line above its number "- n -"
        EXPECT_NE(last, "Bewehrung") << "page " << page;
        EXPECT_NE(last, "Zusammenfassung") << "page " << page;
        EXPECT_FALSE(!last.empty() && last.back() == ':') << "page " << page << ": " << last;
        ++checked;
        ++page;
        last.clear();
        line = line.substr(ff + 1);
      }
      const size_t from = line.find_first_not_of(' ');
      if (from == std::string::npos) continue;
      const std::string shown = line.substr(from, line.find_last_not_of(' ') - from + 1);
      // the page number "- 3 -"
      if (shown.size() >= 3 && shown.front() == '-' && shown.back() == '-' &&
          shown.find_first_not_of("- 0123456789") == std::string::npos)
        continue;
      last = shown;
    }
    EXPECT_EQ(checked, pages);
  }
}

}  // namespace


// The check results of a flight type in the result body: the whole stretch
// of a single hinged flight against its reviewed document, the guard of a
// flight type without result points, and the slenderness block.
#include "stairs/document/doc_flight.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "common/memory.hpp"
#include "annex/na_ec2_block.hpp"
#include "common/text/cp850.hpp"
#include "material/material_set.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/design_points.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class FlightDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stairs_Defaults(&rec_);
    doc_ = std::tmpfile();
    ASSERT_NE(doc_, nullptr);
    // A single flight on hinged supports, designed to DIN 1045-1.
    rec_.flight_count = 1;
    rec_.foot_connection = rec_.head_connection = 0;
    rec_.design_code = 0;
    rec_.materials.en1992_1_1 = 0;
    rec_.calc_state = 1;
    rec_.print_flight_lower = 1;
    rec_.print_additional_info = 0;  // the load-combination tables are not under test
    rec_.print_crack_check = 0;
    rec_.print_max_reinforcement = 1;
    Bar_Options_Record* o = rec_.bar_options;
    o->Din_Shear_Design = 1;
    o->Din_Stress_Check = 1;
    o->Din_Deflection_Check = 1;
    o->Din_Stress_Factor_Steel = 0.8;
    o->Din_Stress_Factor_Concrete = -0.6;
  }
  void TearDown() override {
    if (doc_) std::fclose(doc_);
  }

  // Five points along 3.20 m: a simply supported strip of 16 cm.
  Flight_Result_Block& Fill_Hinged_Flight() {
    Flight_Result_Block& b = rec_.flight_results[0];
    const int m = 5;
    b.point_count = m;
    b.positions = static_cast<double*>(MEM_CALLOC(m, sizeof(double)));
    b.points = static_cast<Flight_Point_Record*>(MEM_CALLOC(m, sizeof(Flight_Point_Record)));
    b.status = FLIGHT_ARRAYS_ALLOCATED | FLIGHT_DESIGNED;
    const double m_uls[5] = {0.0, 10.5, 14.0, 10.5, 0.0};
    const double v_uls[5] = {17.5, 8.75, 0.0, -8.75, -17.5};
    const double a_su[5] = {0.0, 2.31, 3.12, 2.31, 0.0};
    const double sigma_s[5] = {0.0, 180.5, 241.2, 180.5, 0.0};
    const double sigma_c[5] = {0.0, -4.1, -5.5, -4.1, 0.0};
    for (int k = 0; k < m; ++k) {
      b.positions[k] = 0.8 * k;
      Flight_Point_Record& p = b.points[k];
      for (int j : {0, 2}) {
        const double f = j == 0 ? 1.0 : 0.7;
        double* e = p.checks[j].envelope;
        e[kEnvMaxN] = f * (-2.0 + k);
        e[kEnvMinN] = f * (-3.0 + k);
        e[kEnvMaxV] = f * v_uls[k] + (k < 2 ? 1.0 : 0.0);
        e[kEnvMinV] = f * v_uls[k] - (k > 2 ? 1.0 : 0.0);
        e[kEnvMaxM] = f * m_uls[k];
        e[kEnvMinM] = f * 0.72 * m_uls[k];
        p.checks[j].bottom = j == 0 ? a_su[k] : a_su[k];
        p.checks[j].delta_bottom = a_su[k];
      }
      p.as_bottom = a_su[k];
      p.ved = std::abs(v_uls[k]);
      p.vrd_max = 312.0;
      p.ved_ratio = p.ved / p.vrd_max;
      p.sigma_s_bottom = sigma_s[k];
      p.sigma_c = sigma_c[k];
      p.as_bottom_max = a_su[k];
      p.delta_as_bottom_max = a_su[k];
      p.rho_s = a_su[k] / 16.0;
    }
    b.check_results[0][0] = 16.5;
    b.check_results[0][10] = 17.5;
    b.check_results[0][1] = 16.5;
    b.check_results[0][11] = 17.5;
    b.check_results[2][0] = 11.6;
    b.check_results[2][10] = 12.3;
    b.check_results[2][1] = 11.6;
    b.check_results[2][11] = 12.3;
    b.slenderness = 24.6;
    b.allowed_slenderness = 35.0;
    return b;
  }

  // What has been written to the document; the next text starts afresh.
  std::string Written() {
    std::string text = test_support::All_Text(doc_);
    std::fclose(doc_);
    doc_ = std::tmpfile();
    return text;
  }

  test_support::Owned_Stairs_Record rec_;
  FILE* doc_ = nullptr;
};

TEST_F(FlightDocTest, SingleHingedFlightMatchesItsDocument) {
  Fill_Hinged_Flight();
  rec_.print_graphics_a = 0;  // the graphics have a test of their own
  EXPECT_EQ(Write_Flight_Check_Results(doc_, &rec_, 0), 1);
  const std::string text = Written();
  test_support::Expect_Golden(text, test_support::Golden_Path("stairs", "doc_flight_hinged.uvd"));
  // What the reviewed document shows, in words.
  EXPECT_TRUE(Has(text, " Nachweis 1: Biege- und Schubbemessung\n"));
  EXPECT_TRUE(Has(text, " Nachweis 3: Spannungsnachweis\n"));
  EXPECT_FALSE(Has(text, "Rissnachweis"));
  EXPECT_TRUE(Has(text, " Bewehrung unten:  a\xCE\\su\xCEr = 3.12 cm\xFD/m bei s = 1.600 m\n"));
  EXPECT_TRUE(Has(text, " Betondruckspannungen:      \xCC\xCE\\c\xCEr  = -5.50  MN/m\xFD bei s = 1.600 m\n"));
  EXPECT_TRUE(Has(text, " Zusammenfassung\n"));
  EXPECT_TRUE(Has(text, " l\xCE\\i\xCEr/d = 24.6  <  35.0 = zul l\xCE\\i\xCEr/d  ok.\n"));
}

TEST_F(FlightDocTest, GraphicsDrawTheSeriesOfTheirCheck) {
  Flight_Result_Block& b = Fill_Hinged_Flight();
  b.status |= FLIGHT_SPAN_MOMENT_SINGLE;
  rec_.print_tables_a = 0;
  rec_.print_max_reinforcement = 0;
  EXPECT_EQ(Write_Flight_Check_Results(doc_, &rec_, 0), 1);
  const std::string text = Written();
  auto graphic = [&](const std::string& caption) {
    const size_t at = text.find(caption);
    if (at == std::string::npos) return std::string("caption missing: ") + caption;
    const size_t end = text.find("#SHOWTABLE", at + caption.size());
    return text.substr(at, end - at);
  };
  const std::string end_text = " in der Grafik gilt:  oben = Treppenantritt (unten links)\n";
  // Design forces: the span-moment note, three envelopes.
  const std::string forces = graphic(
      std::string(" Extremale Bemessungsgrößen im Treppenlauf [kN/m, kNm/m]\n"_cp) +
      " Das maximale Feldmoment wurde am gelenkig gelagerten Treppenlauf ermittelt. " + end_text);
  EXPECT_TRUE(Has(forces, "\xAEmin/max N\xAF") && Has(forces, "\xAEmin/max M\xAF")) << forces;
  // Bending and shear: no shear reinforcement anywhere, so the reinforcement
  // and the utilisation only; no stress unit, though the stress check is on:
  // this graphic draws no stress.
  const std::string bending = graphic(" Bewehrung [cm\xCE/2\xCEr/m]\n" + end_text);
  EXPECT_TRUE(Has(bending, "\xAEVEd/VRd\xAF")) << bending;
  EXPECT_FALSE(Has(bending, "\xAEsb\xAF"));
  // Stress check: the note on the stresses, steel and concrete.
  const std::string stress = graphic(
      " Bewehrung [cm\xCE/2\xCEr/m, MN/m\xCE/2\xCEr]\n Die Spannungen beziehen sich auf die "
      "ermittelte Bewehrung dieses Nachweises a\xCE\\s\xCEr. " + end_text);
  EXPECT_TRUE(Has(stress, "\xAEsu\xAF") && Has(stress, "\xAE" "c\xAF")) << stress;
  // Summary: reinforcement and ratio, no shear reinforcement.
  const std::string summary = graphic(" Bewehrung [cm\xCE/2\xCEr/m, %]\n" + end_text);
  EXPECT_TRUE(Has(summary, "\xAE\xCB\xAF")) << summary;
  EXPECT_FALSE(Has(summary, "\xAEsb\xAF"));
}

// The graphics name the end of the flight that lies at their top: its foot,
// on the side of the stairwell where the flight type starts. The first
// flight starts on the left, the second (the middle type) on the right, the
// last on the right after an odd number of flights before it.
TEST_F(FlightDocTest, GraphicsNameTheSideOfTheFoot) {
  const struct {
    int flights, type;
    const char* side;
  } cases[] = {{1, 0, "links"}, {2, 0, "links"}, {2, 1, "rechts"}, {3, 2, "rechts"},
               {3, 1, "links"}, {4, 2, "rechts"}, {4, 1, "rechts"}, {5, 2, "rechts"},
               {5, 1, "links"}};
  for (const auto& c : cases) {
    rec_.flight_count = c.flights;
    Flight_Doc_Context context;
    ASSERT_EQ(Flight_Doc_Prepare(&rec_, c.type, &context), 0);
    EXPECT_EQ(std::string(context.end_text), std::string("Treppenantritt (unten ") + c.side + ")")
        << c.flights << " flights, type " << c.type;
  }
}

TEST_F(FlightDocTest, FailedCheckKeepsItsTableAndShowsTheFrame) {
  Flight_Result_Block& b = Fill_Hinged_Flight();
  b.status |= FLIGHT_CHECK_ERROR | FLIGHT_STRESS_FAILED;
  EXPECT_EQ(Write_Flight_Check_Results(doc_, &rec_, 0), 1);
  const std::string text = Written();
  const size_t stress = text.find(" Nachweis 3: Spannungsnachweis\n");
  ASSERT_NE(stress, std::string::npos);
  const std::string tail = text.substr(stress);
  const size_t table = tail.find("#SHOWTABLE\n0 1 0\n Bewehrung\n");
  const size_t frame = tail.find(" \xCEH>>>  Fehler beim Spannungsnachweis  <<<\n");
  ASSERT_NE(table, std::string::npos);
  ASSERT_NE(frame, std::string::npos);
  EXPECT_LT(table, frame);
  EXPECT_FALSE(Has(tail, "Maximale Bewehrung (NW 3)"));
  // The bending check is sound and keeps its maximum values.
  EXPECT_TRUE(Has(text, "Maximale Bewehrung (NW 1)"));
  // The summary shows its table and the frame instead of graphic and maxima.
  const std::string summary = text.substr(text.find(" Zusammenfassung\n"));
  EXPECT_TRUE(Has(summary, " \xCEH>>>          Fehler            <<<\n"));
  EXPECT_FALSE(Has(summary, " Maximale Bewehrung\n"));
  EXPECT_EQ(summary.find("Bewehrung [cm"), std::string::npos);
}

// A crack minimum that cannot be found reaches the points as its code
// (-6.0: a limit diameter beyond the table) in the layer refused: the table
// prints the failure as text in that layer's column, never a negative
// area, the other layer keeps its own minimum; its reason follows the
// table, the check's frame and the summary's frame.
TEST_F(FlightDocTest, FailedCrackMinimumIsTextNeverANegativeArea) {
  Flight_Result_Block& b = Fill_Hinged_Flight();
  rec_.print_crack_check = 1;
  rec_.print_min_reinforcement = 1;
  rec_.print_crack_width_limit = 1;
  rec_.bar_options->Din_Crack_Check = 1;
  rec_.bar_options->Din_Restraint_Kind = 1;
  rec_.bar_options->Din_Crack_Load_Limit = 1;
  for (int k = 0; k < b.point_count; ++k) {
    b.points[k].as_bottom_min = -6.0;
    b.points[k].as_top_min = 0.25 + k;
    b.points[k].as_bottom_crack = 1.5 + k;
  }
  b.status |= FLIGHT_CHECK_ERROR | FLIGHT_CRACK_FAILED;
  EXPECT_EQ(Write_Flight_Check_Results(doc_, &rec_, 0), 1);
  const std::string text = Written();
  EXPECT_FALSE(Has(text, "-6.00")) << text;
  // At every point: said once, for the flight.
  const std::string reason =
      " Mindestbewehrung zur Rissbreitenbegrenzung nicht ermittelbar an allen Stellen des Laufs "
      "(Grenzdurchmesser au\xE1" "erhalb der Tabelle)\n";
  const size_t crack = text.find(" Nachweis 2: ");
  ASSERT_NE(crack, std::string::npos) << text;
  const std::string check = text.substr(crack, text.find(" Nachweis 3: ") - crack);
  // The printed rows carry the failure in the bottom layer's column of the
  // minimum, the top layer's minimum and the areas under the load stay
  // figures.
  EXPECT_TRUE(Has(check, "     1.50     0.25   Fehler\n")) << check;
  EXPECT_TRUE(Has(check, "     5.50     4.25   Fehler\n")) << check;
  const size_t frame = check.find(">>>  Fehler beim Rissnachweis  <<<");
  ASSERT_NE(frame, std::string::npos);
  EXPECT_NE(check.find(reason), std::string::npos);
  EXPECT_NE(check.find(reason, frame), std::string::npos);
  const std::string summary = text.substr(text.find(" Zusammenfassung\n"));
  EXPECT_TRUE(Has(summary, " Rissnachweis:" + reason)) << summary;
}

// The longitudinal reinforcement beyond the code's largest keeps its figure
// and gets a line in the design table's check and in the summary:
// As,max = 0.08 Ac under DIN 1045-1 (13.1.1), 0.04 Ac under EN 1992-1-1 with
// the recommended values (9.2.1.1 (3)). A 16 cm slab at s = 1.6 m with
// 118.3 + 67.6 cm²/m: rho = 185.9 / (16 * 100) = 11.62 %.
// A ratio beyond the code's largest is a failure of the bending design and
// of the summary: each frames it and names it. DIN 1045-1 (13.1.1) bounds
// the sum of tension and compression reinforcement by 0.08 Ac, EN 1992-1-1
// with the recommended values (9.2.1.1 (3)) each of them by 0.04 Ac; the
// ratios by hand from As / (b h) with b = 100 cm, h = 16 cm.
TEST_F(FlightDocTest, ReinforcementBeyondTheCodesMaximumIsAFailure) {
  struct Case {
    bool en;
    double top, bottom;
    const char* line;  // nullptr: no line
  };
  const Case cases[] = {
      // (67.6 + 118.3) / 16 = 11.62 %
      {false, 67.6, 118.3, " Bewehrungsgrad \xCB\xCE\\s\xCEr = A\xCE\\s\xCEr/(b\xCE/.\xCErh) = "
                           "11.62 % mit A\xCE\\s\xCEr beider Lagen bei s = 1.600 m "
                           "\x81" "berschreitet den H\x94" "chstwert \xCB\xCE\\s,max\xCEr = 8.00 % "
                           "(A\xCE\\s,max\xCEr = 0.08 A\xCE\\c\xCEr, DIN 1045-1, 13.1.1)\n"},
      {false, 60.0, 67.0, nullptr},  // 7.94 %
      // 66.4 / 16 = 4.15 % at the bottom face alone
      {true, 20.0, 66.4, " Bewehrungsgrad \xCB\xCE\\s\xCEr = A\xCE\\s\xCEr/(b\xCE/.\xCErh) = "
                         "4.15 % mit A\xCE\\s\xCEr einer Lage unten bei s = 1.600 m "
                         "\x81" "berschreitet den H\x94" "chstwert \xCB\xCE\\s,max\xCEr = 4.00 % "
                         "(A\xCE\\s,max\xCEr = 0.04 A\xCE\\c\xCEr je Zug- und Druckbewehrung, "
                         "EN 1992-1-1, 9.2.1.1 (3))\n"},
      {true, 30.0, 35.0, nullptr},  // 4.06 % together, 2.19 % each
      {true, 63.0, 10.0, nullptr},  // 3.94 % at the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top + c.bottom);
    Clear_Stairs_Results(&rec_);
    Flight_Result_Block& b = Fill_Hinged_Flight();
    rec_.slab_thickness = 16.0;
    rec_.design_code = c.en ? 2 : 0;
    if (c.en) {
      if (!rec_.materials.ec2) {
        ASSERT_EQ(Material_Set_Alloc(&rec_.materials, 1, 2), 0);
      }
      Init_NA_EC2_Block(rec_.materials.ec2);  // the recommended values
    }
    rec_.materials.en1992_1_1 = c.en ? 1 : 0;
    Flight_Point_Record& p = b.points[2];
    p.checks[0].top = p.as_top_max = c.top;
    p.checks[0].bottom = p.as_bottom_max = c.bottom;
    p.rho_s = (c.top + c.bottom) / 16.0;
    Write_Flight_Check_Results(doc_, &rec_, 0);
    const std::string text = Written();
    const size_t summary = text.find(" Zusammenfassung\n");
    ASSERT_NE(summary, std::string::npos);
    const std::string design = text.substr(0, summary);
    const std::string after = text.substr(summary);
    if (c.line) {
      // Under the frame of the bending design, and under the summary's.
      const size_t frame = design.find(" Fehler bei der Bemessung ");
      ASSERT_NE(frame, std::string::npos) << design;
      EXPECT_NE(design.find(c.line, frame), std::string::npos)
          << design.substr(std::min(design.size(), design.find(" Bewehrungsgrad")), 200);
      const size_t summary_frame = after.find(" Fehler            <<<");
      ASSERT_NE(summary_frame, std::string::npos);
      EXPECT_NE(after.find(c.line, summary_frame), std::string::npos);
    } else {
      EXPECT_FALSE(Has(text, "Bewehrungsgrad \xCB\xCE\\s\xCEr =")) << text;
      EXPECT_FALSE(Has(text, "Fehler")) << text;
    }
  }
}

// The rows of a table over the points of the flight at abscissa s, from
// every "Bewehrung" table of the document.
std::vector<std::string> Rows_At(const std::string& document, double s) {
  char at[16];
  std::snprintf(at, sizeof at, "%.3f ", s);
  std::vector<std::string> rows;
  const std::string title = "\n Bewehrung\n", end = "#END_OF_TEXT\n";
  for (size_t t = document.find(title); t != std::string::npos; t = document.find(title, t + 1)) {
    const size_t first = document.find(end, t);
    const size_t stop = first == std::string::npos ? first : document.find(end, first + 1);
    for (size_t line = document.find('\n', t + 1); line < stop;
         line = document.find('\n', line + 1)) {
      const size_t next = document.find('\n', line + 1);
      const std::string row = document.substr(line + 1, next - line - 1);
      const size_t lead = row.find_first_not_of(' ');
      if (lead != std::string::npos && row.compare(lead, std::strlen(at), at) == 0)
        rows.push_back(row);
    }
  }
  return rows;
}

size_t Count_Of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A point whose bending design failed, as the flight design leaves it: the
// failure markers in its areas and, where the design found no V_Rd,max,
// in its shear values (Read_Point_Shear of such a result). Every cell of
// its rows reads "Fehler", none -1 or a utilisation of 0.000, also in the
// minimal tables, and the stress check it left undone is named with its
// place under the check's frame and in the summary.
TEST_F(FlightDocTest, PointWithoutADesignReadsFehlerInEveryCell) {
  Flight_Result_Block& b = Fill_Hinged_Flight();
  rec_.print_extent_minimal = 1;
  Design_Point_Result failed{};
  Design_Point_Value(&failed, kValueVEd) = -1.0;
  Design_Point_Value(&failed, kValueVRdc) = -1.0;
  const Point_Shear_Values v = Read_Point_Shear(&failed, true);
  const int k = 2;
  Flight_Point_Record& p = b.points[k];
  p.checks[0].top = p.checks[0].bottom = p.as_top = p.as_bottom = -1.0;
  p.checks[2].top = p.checks[2].bottom = -1.0;  // the stress check not made
  p.as_top_max = p.as_bottom_max = p.delta_as_top_max = p.delta_as_bottom_max = -1.0;
  p.rho_s = p.asb = p.asb_max = -1.0;
  p.ved = v.ved;
  p.vrd_max = v.vrd_max;
  p.ved_ratio = v.ratio;
  p.ved_vrdc_ratio = v.ratio_c;
  b.status |= FLIGHT_CHECK_ERROR | FLIGHT_BENDING_FAILED | FLIGHT_STRESS_FAILED;
  Write_Flight_Check_Results(doc_, &rec_, 0);
  const std::string document = Written();
  const std::string text = cp850::ViewerToUtf8(document);
  const std::vector<std::string> rows = Rows_At(document, b.positions[k]);
  ASSERT_EQ(rows.size(), 3u) << text;  // bending and shear, stresses, summary
  // a_so, a_su, a_sb, V_Ed, V_Rd,max and both utilisations.
  EXPECT_EQ(Count_Of(rows[0], "Fehler"), 7u) << rows[0];
  for (const std::string& row : rows) {
    // Nothing of the row but its abscissa is a figure.
    const std::string after = row.substr(row.find(' ', row.find_first_not_of(' ')));
    EXPECT_EQ(after.find_first_of("0123456789"), std::string::npos) << row;
  }
  const std::string undone =
      "Spannungsnachweis bei s = 1.600 m nicht gef\x81hrt: Biegebemessung nicht m\x94glich";
  const size_t frame = document.find(">>>  Fehler beim Spannungsnachweis");
  const size_t summary = document.find(" Zusammenfassung\n");
  ASSERT_NE(frame, std::string::npos) << text;
  EXPECT_LT(document.find(undone, frame), summary) << text;
  EXPECT_NE(document.find(undone, summary), std::string::npos) << text;
  // Its shear was not designed either: both are said in one line.
  EXPECT_NE(document.find(" Bemessung: Biege- und Querkraftbemessung bei s = 1.600 m nicht "
                          "m\x94glich: VEd und VRd,max nicht ermittelbar",
                          summary),
            std::string::npos)
      << text;
  const std::string error_list =
      test_support::Written([&](std::FILE* f) { Write_Design_Findings(f, &rec_); });
  EXPECT_NE(error_list.find(" Fehler: Treppenlauf 1: " + undone + "\n"), std::string::npos)
      << cp850::ViewerToUtf8(error_list);
}

TEST_F(FlightDocTest, FlightTypeWithoutResultPointsWritesNoGraphicAndNoTable) {
  Flight_Result_Block& b = Fill_Hinged_Flight();
  b.status |= FLIGHT_BASE_REINFORCEMENT;
  rec_.print_crack_check = 1;
  rec_.print_additional_info = 0;
  // No points at all, and a count whose arrays are missing.
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    if (variant == 0) {
      Clear_Flight_Result_Block(&b);
    } else {
      b.point_count = 4;
    }
    EXPECT_EQ(Write_Flight_Check_Results(doc_, &rec_, 0), 1);
    const std::string text = Written();
    EXPECT_FALSE(Has(text, "#SHOWGRAFIC"));
    EXPECT_TRUE(Has(text, " Grafik nicht ausgegeben: zu wenige Ergebnispunkte\n"));
    EXPECT_TRUE(Has(text, "#SHOWTABLE\n0 1 0\n Bewehrung\n"));
    EXPECT_FALSE(Has(text, "cm\xFD/m bei s"));  // no maximum lines
    // One-row support tables still stand.
    EXPECT_TRUE(Has(text, " Extremale Auflagerkr\x84" "fte (Bemessung)\n"));
  }
}

TEST_F(FlightDocTest, SlendernessFollowsTheDeformationCheckSwitch) {
  Fill_Hinged_Flight();
  struct Case {
    int bending, deflection, ec2, slenderness_limit_switch, written;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 1},
      {1, 0, 0, 1, 0},  // the section design's slenderness switch does not decide
      {0, 1, 0, 0, 0},
      {1, 1, 1, 0, 1},  // Eurocode group
      {1, 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bending << c.deflection << c.ec2);
    rec_.print_bending_design = c.bending;
    rec_.materials.en1992_1_1 = c.ec2;
    Bar_Options_Record* o = rec_.bar_options;
    o->Din_Deflection_Check = c.ec2 ? !c.deflection : c.deflection;
    o->Ec2_Deflection_Check = c.ec2 ? c.deflection : !c.deflection;
    o->Din_Slenderness_Limit = o->Ec2_Slenderness_Limit = c.slenderness_limit_switch;
    o->Ec2_Shear_Design = o->Ec2_Stress_Check = 1;
    o->Ec2_Stress_Factor_Concrete = -0.6;
    EXPECT_EQ(Flight_Doc_Select(&rec_).slenderness, c.written);
    Write_Flight_Check_Results(doc_, &rec_, 0);
    EXPECT_EQ(Has(Written(), " Nachweis der Biegeschlankheit\n"), c.written != 0);
  }
}

TEST_F(FlightDocTest, SlendernessVerdict) {
  Flight_Result_Block& b = Fill_Hinged_Flight();
  struct Case {
    int code;
    double value, allowed;
    const char* line;
  };
  const Case cases[] = {
      {0, 25.0005, 25.0, " l\xCE\\i\xCEr/d = 25.0  >  25.0 = zul l\xCE\\i\xCEr/d  ok.\n"},
      {0, 25.0, 25.0, " l\xCE\\i\xCEr/d = 25.0  \xF3  25.0 = zul l\xCE\\i\xCEr/d  ok.\n"},
      {0, 0.0, 25.0, " l\xCE\\i\xCEr/d = 0.0  <  25.0 = zul l\xCE\\i\xCEr/d\n\n \xCEH>>>>"},
      {0, 36.2, 35.0, " l\xCE\\i\xCEr/d = 36.2  >  35.0 = zul l\xCE\\i\xCEr/d\n\n \xCEH>>>>"},
      {2, 18.31, 20.5,
       " f\x81r \xCB = 0.35%, \xCB' = 0.02%, \xCB\xCE\\0\xCEr = 0.55%, \xCC\xCE\\s\xCEr = 241.2 "
       "N/mm\xFD: l/d = 18.31  \xCEH<\xCEr  20.50 = zul l/d  ok.\n"},
  };
  b.rho = 0.0035;
  b.rho_prime = 0.0002;
  b.rho_0 = 0.0055;
  b.sigma_s = 241.2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    rec_.design_code = c.code;
    b.slenderness = c.value;
    b.allowed_slenderness = c.allowed;
    Write_Flight_Slenderness(doc_, &rec_, &b);
    EXPECT_TRUE(Has(Written(), c.line));
  }
}

TEST_F(FlightDocTest, WhatTheFlightTypeGets) {
  Fill_Hinged_Flight();
  struct Case {
    const char* what;
    int check_results, flight, filter, answer;
    bool written;
  };
  const Case cases[] = {
      {"all on", 1, 1, 1, 1, true},
      {"Nachweisergebnisse off", 0, 1, 1, 0, false},
      {"Treppenlauf off: consoles only", 1, 0, 1, 1, false},
      {"flight type filtered out", 1, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec_.print_check_results = c.check_results;
    rec_.print_flight = c.flight;
    rec_.print_flight_lower = c.filter;
    EXPECT_EQ(Write_Flight_Check_Results(doc_, &rec_, 0), c.answer);
    EXPECT_EQ(!Written().empty(), c.written);
  }
}

}  // namespace

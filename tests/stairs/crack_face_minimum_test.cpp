// The crack minimum of each face where the other face of its direction is
// refused: the flight and both directions of the landings, under DIN
// 1045-1, EN 1992-1-1 with the German annex and with the recommended
// values. Each face keeps its own minimum (printed, not blanked by the
// other face's refusal), and the area a face requires never lies below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "crack_minimum_by_hand.hpp"
#include "crack_staircase_test.hpp"
#include "fixture_staircase.hpp"
#include "headless.hpp"
#include "material/grade_lists.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/flight_beam.hpp"
#include "stairs/document/doc_landings.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::Cells;
using test_support::Table_After;

enum class Code { Din, German_Annex, Recommended };

const char* Name(Code c) {
  return c == Code::Din ? "DIN 1045-1"
         : c == Code::German_Annex ? "EN 1992-1-1, German annex"
                                   : "EN 1992-1-1, recommended values";
}

// The crack minimum of a face under central restraint by hand, cm²/m, of
// a slab h thick whose face's bars of phi mm lie a from it, wk = 0.3 mm,
// fct,eff (MN/m²), the tension zone of a face A_ct = b h / 2 (b = 1 m),
// kc = 1 (central tension):
// - the recommended values (EN 1992-1-1 7.3.2, 7.3.3): k = 1 (h <= 30 cm),
//   phi_s* = phi (2.9 / fct,eff) 8 a / h (7.7N), sigma_s from Table 7.2N
//   between its columns, As = kc k fct,eff A_ct / sigma_s (7.1); -1 where
//   phi_s* lies beyond the table's 32 mm;
// - the German annex: k = 0.8, phi_s* = phi 2.9 / fct,eff, sigma_s =
//   (3.48e6 wk / phi_s*)^0.5;
// - DIN 1045-1 (127), Table 20: k = 0.8, phi_s* = phi 3.0 / fct,eff,
//   sigma_s = (3.6e6 wk / phi_s*)^0.5.
// (The bound of thick members, fct,eff A_c,eff / sigma_s with h_c,ef >=
// 2.5 a, lies above these: 2.5 a b >= 0.8 A_ct for the slabs here.)
double Central_Minimum(Code code, double fct, double h, double a, double phi) {
  const double act = 100.0 * h / 2.0, wk = 0.3;
  if (code == Code::Din) return 0.8 * fct * act / std::sqrt(3.6e6 * wk / (phi * 3.0 / fct));
  if (code == Code::German_Annex)
    return 0.8 * fct * act / std::sqrt(3.48e6 * wk / (phi * 2.9 / fct));
  return crack_by_hand::Recommended_Central_Minimum(fct, h, a, phi);
}

// A flight of 18 cm between short landings of 18 cm, every axis distance
// 3 cm, C16/20, central restraint at an early age (fct,eff = 0.65 fctm),
// wk = 0.3 mm, every point and element printed.
class CrackFaceMinimumTest : public Crack_Staircase_Test {
 protected:
  // The staircase calculated under the code with bars of top and bottom mm
  // on the faces of the flight and of both directions of the landings.
  void Calculate(Code code, double top, double bottom) {
    Reset_NA_Module();
    if (code == Code::Recommended) Use_Recommended_Values();
    Fixture_Staircase(&rec_);
    rec_.flight_count = 1;
    rec_.lower_landing_length = rec_.upper_landing_length = 60;
    rec_.slab_thickness = 18;
    Use_Fixture_Dimensions(&rec_);
    rec_.design_code = code == Code::Din ? 0 : 2;
    rec_.print_extent_minimal = 0;
    rec_.print_contours_b = 0;
    rec_.print_graphics_a = 0;
    Bar_Options_Record& o = *rec_.bar_options;
    o.Axis_Dist_Top = o.Axis_Dist_Bottom = 3.0;
    o.Din_Concrete_Pos = o.Ec2_Concrete_Pos = Concrete_Class_To_List(6, 1, 0);  // C16/20
    o.Ec2_Rebar_Pos = o.Din_Rebar_Pos;
    o.Ec2_Exposure_XC = o.Din_Exposure_XC;
    o.Din_Crack_Check = o.Ec2_Crack_Check = 1;
    o.Din_Restraint_Kind = o.Ec2_Restraint_Kind = 1;  // central restraint
    o.Din_Bar_Dia_Top = o.Din_Bar_Dia_Top_2 = o.Ec2_Bar_Dia_Top = o.Ec2_Bar_Dia_Top_2 = top;
    o.Din_Bar_Dia_Bottom = o.Din_Bar_Dia_Bottom_2 = o.Ec2_Bar_Dia_Bottom =
        o.Ec2_Bar_Dia_Bottom_2 = bottom;
    Invalidate_Stairs_Snapshot();
    std::rewind(errors_);
    ASSERT_EQ(Run_Stairs_Calculation(&rec_, errors_, 0, 1), 0);
    ASSERT_DOUBLE_EQ(code == Code::Din ? o.Din_Crack_Width : o.Ec2_Crack_Width, 0.3);
    ASSERT_DOUBLE_EQ(code == Code::Din ? o.Din_Kzt : o.Ec2_Kzt, 0.65);
    ASSERT_NEAR(rec_.materials.concrete[0].fctm, 1.9, 0.006);
  }
  test_support::Owned_Stairs_Record rec_;
};

// Bars of 6 and 16 mm and of 8 and 20 mm, the thicker on top and then at
// the bottom. With the recommended values the thicker bar's minimum is
// refused (phi_s* = 16 (2.9 / 1.24) 8 3 / 18 = 50 mm, 20 mm: 62 mm > 32
// mm) and the thinner one's holds (6 mm: 18.7 mm, 8 mm: 25.0 mm); DIN
// 1045-1 and the German annex refuse neither. Every face: its printed
// minimum is the hand value (or the refusal), and the area it requires in
// the crack check is at least that minimum, at every point of the flight
// and in both directions of every element of the landings.
TEST_F(CrackFaceMinimumTest, EachFaceRequiresAtLeastItsOwnMinimum) {
  struct Bars {
    double top, bottom;
  };
  int refused = 0, passing_beside_refused = 0;
  for (const Code code : {Code::Din, Code::German_Annex, Code::Recommended}) {
    for (const Bars bars : {Bars{6, 16}, Bars{16, 6}, Bars{8, 20}, Bars{20, 8}}) {
      SCOPED_TRACE(testing::Message() << Name(code) << ", " << bars.top << " mm on top, "
                                      << bars.bottom << " mm at the bottom");
      Calculate(code, bars.top, bars.bottom);
      if (HasFatalFailure()) return;
      const double fct = 0.65 * rec_.materials.concrete[0].fctm;
      const double h = rec_.slab_thickness, a = 3.0;
      const double min_top = Central_Minimum(code, fct, h, a, bars.top);
      const double min_bottom = Central_Minimum(code, fct, h, a, bars.bottom);
      ASSERT_EQ(min_top < 0.0 || min_bottom < 0.0, code == Code::Recommended);
      ASSERT_FALSE(min_top < 0.0 && min_bottom < 0.0);
      // A face's minimum against its hand value, and what it requires.
      const auto expect_face = [&](double minimum, double required, double hand) {
        if (hand < 0.0) {
          EXPECT_LT(minimum, -0.1);
          ++refused;
          return;
        }
        EXPECT_NEAR(minimum, hand, 0.005 * hand);
        EXPECT_GE(required, minimum - 0.005);
        if (min_top < 0.0 || min_bottom < 0.0) ++passing_beside_refused;
      };
      const Flight_Result_Block& b = rec_.flight_results[0];
      ASSERT_GT(b.point_count, 0);
      for (int k = 0; k < b.point_count; ++k) {
        const Flight_Point_Record& p = b.points[k];
        SCOPED_TRACE(testing::Message() << "flight, s = " << b.positions[k]);
        expect_face(p.as_top_min, p.checks[kCheckCrack].top, min_top);
        expect_face(p.as_bottom_min, p.checks[kCheckCrack].bottom, min_bottom);
        if (HasFailure()) break;
      }
      for (int j = 0; j < 2; ++j) {
        const Landing_Result_Block& L = rec_.landing_results[j];
        ASSERT_TRUE(L.analysed);
        ASSERT_DOUBLE_EQ(j == 0 ? rec_.lower_landing_thickness : rec_.upper_landing_thickness, h);
        ASSERT_GT(L.element_count, 0);
        for (int i = 0; i < L.element_count; ++i) {
          const Landing_Element_Result& e = L.elements[i];
          SCOPED_TRACE(testing::Message() << "landing " << j + 1 << ", element " << i + 1);
          for (int l : {kLayer1Top, kLayer2Top, kLayer1Bottom, kLayer2Bottom}) {
            const bool top = l == kLayer1Top || l == kLayer2Top;
            expect_face(e.crack[Element_Crack(kCrackMinimum, l)],
                        e.check[kCheckCrack][Element_Required(l)], top ? min_top : min_bottom);
          }
          if (HasFailure()) break;
        }
      }
      // The landings' table prints each layer's minimum: the hand value's
      // figure where it holds, "Fehler" where it is refused (a refusal in
      // every element is said once below the table; the other face's
      // column keeps its figures).
      const std::string text =
          test_support::Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &rec_); });
      const size_t crack = text.find(" Nachweis 2: Rissnachweis");
      ASSERT_NE(crack, std::string::npos);
      const std::vector<std::string> rows = Table_After(text, crack, " Bewehrung (NW 2)\n");
      ASSERT_EQ(rows.size(), static_cast<size_t>(rec_.landing_results[0].element_count))
          << cp850::ViewerToUtf8(text);
      for (const std::string& row : rows) {
        SCOPED_TRACE(row);
        // Nr, x, y, aso1, aso2, asu1, asu2, min aso1, min aso2, min asu1, min asu2
        const std::vector<std::string> cell = Cells(row);
        ASSERT_GE(cell.size(), 11u);
        for (int c = 7; c < 11; ++c) {
          const double hand = c < 9 ? min_top : min_bottom;
          if (hand < 0.0) {
            EXPECT_EQ(cell[c], "Fehler");
          } else {
            EXPECT_NEAR(std::atof(cell[c].c_str()), hand, 0.005 * hand + 0.005) << cell[c];
            EXPECT_GE(std::atof(cell[c - 4].c_str()), std::atof(cell[c].c_str()));
          }
        }
        if (HasFailure()) break;
      }
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(passing_beside_refused, 0);
}

}  // namespace

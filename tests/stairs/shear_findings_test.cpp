// Shear reinforcement in the slabs and the compression zone at the rigid
// ends of a flight: the warnings of the error list with the code's least
// depth of slabs with shear reinforcement, and the lines of the document.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "annex/na_ec2_block.hpp"
#include "baropts/bar_options.hpp"
#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "material/material_set.hpp"
#include "rcdesign/crack_limits.hpp"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/document/doc_flight.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"
#include "stage_context.hpp"

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

enum class Code { Din, German_Annex, Recommended };

class ShearFindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stairs_Defaults(&rec_);
    rec_.flight_count = 1;
    Fresh_Results();
  }
  // No results: one flight type and its two landings, the geometry as
  // given. The material set's code flags go with the results.
  virtual void Fresh_Results() {
    Clear_Stairs_Results(&rec_);
    rec_.calc_state = 1;
    rec_.landing_result_count = 2;
  }

  void Set_Code(Code code) {
    rec_.design_code = code == Code::Din ? 0 : 2;
    if (code != Code::Din) {
      if (!rec_.materials.ec2) {
        ASSERT_EQ(Material_Set_Alloc(&rec_.materials, 1, 2), 0);
      }
      Init_NA_EC2_Block(rec_.materials.ec2);  // the recommended values
      if (code == Code::German_Annex) rec_.materials.ec2->variant = 1;
    }
    rec_.materials.en1992_1_1 = code == Code::Din ? 0 : 1;
  }

  // Three points along the flight with the largest shear steel asb at s,
  // the others below it.
  Flight_Result_Block& Fill_Flight(double asb, int at) {
    Flight_Result_Block& b = rec_.flight_results[0];
    b.point_count = 3;
    b.positions = static_cast<double*>(MEM_CALLOC(3, sizeof(double)));
    b.points = static_cast<Flight_Point_Record*>(MEM_CALLOC(3, sizeof(Flight_Point_Record)));
    b.status = FLIGHT_ARRAYS_ALLOCATED | FLIGHT_DESIGNED;
    for (int k = 0; k < 3; ++k) {
      b.positions[k] = 1.25 * k;
      b.points[k].asb_max = k == at ? asb : 0.5 * asb;
    }
    return b;
  }

  // The upper landing (block 1) with its largest shear steel at the
  // element at (7.2 cm, 51.0 cm).
  void Fill_Upper_Landing(double asb) {
    Landing_Result_Block& l = rec_.landing_results[1];
    l.analysed = 1;
    l.element_count = 2;
    l.elements =
        static_cast<Landing_Element_Result*>(MEM_CALLOC(2, sizeof(Landing_Element_Result)));
    l.elements[0].x = 50.0;
    l.elements[0].y = 20.0;
    l.elements[0].asb_governing = 0.25 * asb;
    l.elements[1].x = 7.2;
    l.elements[1].y = 51.0;
    l.elements[1].asb_governing = asb;
  }

  std::string Findings() {
    return test_support::Written([&](std::FILE* f) { Write_Shear_Findings(f, &rec_, Stage_Context(&rec_)); });
  }

  test_support::Owned_Stairs_Record rec_;
};

// The warning says where and how much; beneath it the least depth of the
// code where the slab is thinner: 200 mm under the recommended values of
// EN 1992-1-1 (9.3.2 (1)), 16 cm with bent-up bars and 20 cm with stirrups
// under DIN 1045-1 (13.3.1) and the German annex (NCI to 9.3.2 (1)). A slab
// that may have no shear steel of any kind fails: an error; one that may
// have bent-up bars only keeps the warning.
TEST_F(ShearFindingsTest, ShearReinforcementIsAWarningWithTheLeastDepthBeneath) {
  const std::string flight =
      " Warnung: Treppenlauf 1: Querkraftbewehrung erforderlich (asb = 11.73 cm\xFD/m\xFD bei s = "
      "1.250 m)\n";
  const std::string landing =
      " Warnung: Podestplatte 2: Querkraftbewehrung erforderlich (asb = 4.92 cm\xFD/m\xFD bei x = "
      "0.072 m und y = 0.510 m)\n";
  const std::string stirrups_din =
      " Warnung: Podestplatte 2: Plattendicke h = 18.0 cm unter der Mindestdicke von Platten mit "
      "B\x81geln als Querkraftbewehrung: 20 cm (DIN 1045-1, 13.3.1)\n";
  struct Case {
    const char* what;
    Code code;
    double flight_h, landing_h;  // cm
    std::string expected;
  };
  const Case cases[] = {
      {"DIN, thick flight, landing between the two least depths", Code::Din, 22.0, 18.0,
       flight + landing + stirrups_din},
      {"DIN, thin flight", Code::Din, 12.0, 20.0,
       flight +
           " Fehler: Treppenlauf 1: Plattendicke h = 12.0 cm unter der Mindestdicke von Platten "
           "mit Querkraftbewehrung: 16 cm mit aufgebogenen St\x84" "ben, 20 cm mit B\x81geln "
           "(DIN 1045-1, 13.3.1)\n" +
           landing},
      {"DIN, at the least depths", Code::Din, 16.0, 20.0,
       flight +
           " Warnung: Treppenlauf 1: Plattendicke h = 16.0 cm unter der Mindestdicke von Platten "
           "mit B\x81geln als Querkraftbewehrung: 20 cm (DIN 1045-1, 13.3.1)\n" +
           landing},
      {"German annex", Code::German_Annex, 20.0, 18.0,
       flight + landing +
           " Warnung: Podestplatte 2: Plattendicke h = 18.0 cm unter der Mindestdicke von Platten "
           "mit B\x81geln als Querkraftbewehrung: 20 cm (EN 1992-1-1 mit NA, 9.3.2 (1))\n"},
      {"recommended values", Code::Recommended, 19.0, 20.0,
       flight +
           " Fehler: Treppenlauf 1: Plattendicke h = 190 mm unter der Mindestdicke von Platten "
           "mit Querkraftbewehrung: 200 mm (EN 1992-1-1, 9.3.2 (1))\n" +
           landing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh_Results();
    Set_Code(c.code);
    rec_.slab_thickness = c.flight_h;
    rec_.upper_landing_thickness = c.landing_h;
    Fill_Flight(11.73, 1);
    Fill_Upper_Landing(4.92);
    ASSERT_DOUBLE_EQ(Landing_Block_Thickness(&rec_, 1, Derive_Analysed_Geometry(&rec_)), c.landing_h);
    EXPECT_EQ(Findings(), c.expected) << cp850::ViewerToUtf8(Findings());
  }
}

// No shear steel, or only a failed design (which reports itself), writes
// nothing; the first of equal largest values gives the place.
TEST_F(ShearFindingsTest, NothingWithoutShearSteelAndTheFirstOfEqualValues) {
  Set_Code(Code::Din);
  rec_.slab_thickness = 12.0;
  Fill_Flight(0.0, 0);
  Fill_Upper_Landing(0.0);
  EXPECT_EQ(Findings(), "");

  Fresh_Results();
  Flight_Result_Block& b = Fill_Flight(-1.0, 0);
  b.points[1].asb_max = b.points[2].asb_max = -1.0;
  EXPECT_EQ(Findings(), "");

  Fresh_Results();
  Flight_Result_Block& c = Fill_Flight(3.5, 1);
  c.points[2].asb_max = 3.5;
  const Shear_Requirement q = Flight_Shear_Requirement(&c);
  EXPECT_DOUBLE_EQ(q.asb, 3.5);
  EXPECT_DOUBLE_EQ(q.s, 1.25);
}

// The limit diameter of the crack limitation under the loads is extrapolated
// where the steel stress lies below the 160 N/mm² of Table 7.2N: the table's
// diameters for wk = 0.2 mm at 120 and 90 N/mm², 32 and 40 mm, give 32 + 8
// (120 - 93) / 30 = 39.2 mm at 93 N/mm². One note names the smallest such
// stress with the table value phi*s read there, by hand for wk = 0.3 mm at
// 143 N/mm² between 32 mm at 160 and 40 mm at 120 N/mm²: 32 + 8 x 17 / 40
// = 35.4 mm, beside the layer's limit phi_s after eq. (7.6N); none for
// stresses within the table, none where the formula of DIN 1045-1 or the
// German annex gives the diameter.
TEST_F(ShearFindingsTest, CrackLimitDiameterBelowTheTableIsNamedExtrapolated) {
  const double phi = Crack_Table_Diameter_EN(93.0, 0.2).limit;
  EXPECT_NEAR(phi, 32.0 + 8.0 * (120.0 - 93.0) / 30.0, 1e-9);
  EXPECT_NEAR(Crack_Table_Diameter_EN(143.0, 0.3).limit, 35.4, 1e-9);
  EXPECT_DOUBLE_EQ(Crack_Table_Lowest_Stress_EN(), 160.0);
  char text[240];
  Set_Code(Code::Recommended);
  rec_.bar_options->Ec2_Crack_Method = 1;
  rec_.bar_options->Ec2_Crack_Width = 0.3;
  rec_.bar_options->Ec2_Crack_Width_Outer = 0.0;
  Flight_Result_Block& b = Fill_Flight(0.0, 0);
  for (int k = 0; k < 3; ++k) {
    b.points[k].crack_sigma_s_bottom = 160.0 + 20.0 * k;
    b.points[k].crack_ds_limit_bottom = 16.0;
  }
  EXPECT_FALSE(Flight_Crack_Table_Note(&rec_, &b, text, sizeof text)) << text;
  b.points[2].crack_sigma_s_top = 150.0;
  b.points[2].crack_ds_limit_top = 30.0;
  b.points[1].crack_sigma_s_bottom = 143.0;
  b.points[1].crack_ds_limit_bottom = 28.0;
  ASSERT_TRUE(Flight_Crack_Table_Note(&rec_, &b, text, sizeof text));
  EXPECT_EQ(std::string(text),
            "Grenzdurchmesser \x8C*s = 35.4 mm f\x81r \xCCs = 143 N/mm\xFD bei s = 1.250 m unten "
            "extrapoliert (EN 1992-1-1, Tabelle 7.2N bis 160 N/mm\xFD, wk = 0.30 mm): \x8Cs = "
            "28.0 mm");
  // The top face reads the outer crack width.
  rec_.bar_options->Ec2_Crack_Width_Outer = 0.2;
  b.points[2].crack_sigma_s_top = 93.0;
  b.points[2].crack_ds_limit_top = 30.0;
  ASSERT_TRUE(Flight_Crack_Table_Note(&rec_, &b, text, sizeof text));
  EXPECT_NE(std::string(text).find("\x8C*s = 39.2 mm f\x81r \xCCs = 93 N/mm\xFD bei s = 2.500 m oben"),
            std::string::npos)
      << text;
  for (const Code code : {Code::Din, Code::German_Annex}) {
    Set_Code(code);
    EXPECT_FALSE(Flight_Crack_Table_Note(&rec_, &b, text, sizeof text)) << text;
  }
  // The crack width by calculation takes no limit diameter from the table.
  Set_Code(Code::Recommended);
  rec_.bar_options->Ec2_Crack_Method = 4;
  EXPECT_FALSE(Flight_Crack_Table_Note(&rec_, &b, text, sizeof text));
}

// The document of the flight: the summary names the shear steel with the
// least depth, and the bending design names the limit of x/d it kept at a
// rigid end, or under the recommended values that there is none.
class FlightNotesTest : public ShearFindingsTest {
 protected:
  void SetUp() override {
    ShearFindingsTest::SetUp();
    rec_.print_flight_lower = 1;
    rec_.print_additional_info = 0;
    rec_.print_crack_check = 0;
    rec_.print_max_reinforcement = 1;
    rec_.bar_options->Din_Shear_Design = rec_.bar_options->Ec2_Shear_Design = 1;
  }
  // The flight analysed with a rigid foot and a hinged head.
  void Fresh_Results() override {
    ShearFindingsTest::Fresh_Results();
    rec_.analysed.filled = 1;
    rec_.analysed.flights[0].foot_connection = 1;
    rec_.analysed.flights[0].head_connection = 0;
  }
  std::string Document() {
    return test_support::Written([&](std::FILE* f) { Write_Flight_Check_Results(f, &rec_, 0); });
  }
};

TEST_F(FlightNotesTest, SummaryAndBendingDesignNameWhatTheCodeAsks) {
  const std::string limited =
      " Druckzonenh\x94he an den biegesteifen Enden bei s = 0.000 m: x/d \xF3 0.45 (DIN 1045-1, 8.2 "
      "(3))\n";
  const std::string shear =
      " Querkraftbewehrung erforderlich: a\xCE\\sb\xCEr = 11.73 cm\xFD/m\xFD bei s = 1.250 m\n";
  const std::string depth = " Plattendicke h = 12.0 cm unter der Mindestdicke";
  Set_Code(Code::Din);
  rec_.slab_thickness = 12.0;
  Flight_Result_Block& b = Fill_Flight(11.73, 1);
  b.points[0].xd_limit = 0.45;
  std::string text = Document();
  size_t summary = text.find(" Zusammenfassung\n");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_TRUE(Has(text.substr(0, summary), limited)) << cp850::ViewerToUtf8(text);
  EXPECT_TRUE(Has(text.substr(summary), shear)) << cp850::ViewerToUtf8(text.substr(summary));
  // 12 cm may have no shear steel at all: a failure under the summary's
  // frame.
  const size_t frame = text.find(" Fehler            <<<", summary);
  ASSERT_NE(frame, std::string::npos);
  EXPECT_NE(text.find(depth, frame), std::string::npos);

  // The recommended values set no limit: one line says so.
  Fresh_Results();
  Set_Code(Code::Recommended);
  Fill_Flight(11.73, 1);
  text = Document();
  EXPECT_TRUE(Has(text, " Druckzonenh\x94he an den biegesteifen Enden ohne Grenze: "
                        "linear-elastisch ohne Umlagerung (EN 1992-1-1, 5.4)\n"))
      << cp850::ViewerToUtf8(text);

  // A flight hinged at both ends has no such line; without shear steel the
  // summary has none either.
  Fresh_Results();
  Set_Code(Code::Din);
  rec_.analysed.flights[0].foot_connection = 0;
  Fill_Flight(0.0, 1);
  text = Document();
  EXPECT_FALSE(Has(text, "Druckzonenh\x94he"));
  EXPECT_FALSE(Has(text, "Querkraftbewehrung erforderlich"));
}

}  // namespace

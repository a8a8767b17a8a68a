// The partial internal forces method on profiles: applicability, plate
// models, shape factors and the report.

#include "steel/tsv_element.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <string>

#include "common/text/cp850.hpp"
#include "host/layout.h"
#include "steel/member_data.hpp"
#include "steel/profile_catalogue.hpp"
#include "steel/read_profile.hpp"
#include "support/text_files.hpp"
#include "thickwall/profile_record.hpp"

#include "data_folder.hpp"
#include "support/module_state.hpp"
#include "support/state/steel.hpp"

namespace {

class TsvElement : public test_support::ModuleStateTest<test_support::Profile_Cache> {
 protected:
  void SetUp() override { Invalidate_Profile_Cache(); }

 private:
  steel_test::Shipped_Data shipped_;
};

Profile_Description Catalogue(const char* name) {
  Profile_Description d{};
  float c[kCatalogueValues];
  char code[8];
  d.v[3] = Find_Catalogue_Profile(name, c, code);
  return d;
}

Profile_Description Typed(int type) {
  Profile_Description d{};
  d.v[5] = type;
  return d;
}

TEST_F(TsvElement, ApplicabilityByFamilyTypeAndOptions) {
  const Profile_Element e{};
  struct Case {
    const char* name;  // catalogue name, or null for a section type
    int type;
    bool turned;
    int plain, alternative;  // results with options 0 and 1
  };
  const Case cases[] = {
      {"IPE200", 0, false, 1, 1},    {"IPE200", 0, true, 1, 1},       {"T100", 0, false, 1, 1},
      {"T100", 0, true, 1, 0},       {"UPN200", 0, false, 1, 0},      {"UPN200", 0, true, 1, 1},
      {"QR40X2.6", 0, false, 0, 1},  {"L100X50X8", 0, false, 1, 0},   {"R21.3X2.3", 0, false, 1, 1},
      {"F20X5", 0, false, 1, 1},     {"F20X5", 0, true, 1, 1},        {nullptr, 1, false, 1, 1},
      {nullptr, 2, false, 1, 1},     {nullptr, 4, false, 0, 1},       {nullptr, 5, false, 1, 0},
      {nullptr, 6, false, 1, 0},     {nullptr, 8, false, 0, 1},       {nullptr, 13, false, 1, 1},
      {nullptr, 14, false, 0, 1},    {nullptr, 0, false, 0, 0},       {nullptr, 15, false, 0, 0},
      {nullptr, 99, false, 0, 0},
  };
  for (const Case& c : cases) {
    const Profile_Description d = c.name ? Catalogue(c.name) : Typed(c.type);
    if (c.name) {
      ASSERT_GT(d.source(), 0) << c.name;
    }
    const std::string name = std::string(c.turned ? "-   " : "    ") + (c.name ? c.name : "");
    SCOPED_TRACE(name + " " + std::to_string(c.type));
    EXPECT_EQ(Is_TSV_Applicable(&d, &e, name.c_str(), 0), c.plain);
    EXPECT_EQ(Is_TSV_Applicable(&d, &e, name.c_str(), 1), c.alternative);
  }
  const Profile_Description d = Typed(1);
  EXPECT_EQ(Is_TSV_Applicable_Std(&d, nullptr, "    "), 0);
}

// The equivalent I of IPE200 keeps its catalogue A, W_pl,y and W_pl,z.
TEST_F(TsvElement, EquivalentIOfIpe200) {
  const Profile_Description d = Catalogue("IPE200");
  float c[kCatalogueValues];
  char code[8];
  ASSERT_GT(Find_Catalogue_Profile("IPE200", c, code), 0);
  Profile_Element e{};
  ASSERT_EQ(Init_TSV_Model(5, &d, &e, "    IPE200", 2), 3);
  EXPECT_EQ(e.method_code(), 3 | 0x50 | 0x1000000);
  const float* m = e.method_data();
  const double A_f = m[8] * m[9] + m[12] * m[13], A_w = m[10] * m[11];
  EXPECT_NEAR(A_f + A_w, c[4], 1e-3);
  EXPECT_NEAR(m[8] * m[9] * -m[3] + m[12] * m[13] * m[7] + A_w * m[10] / 4, c[16], 1e-2);  // W_pl,y
  EXPECT_NEAR(m[9] * m[8] * m[8] / 4 + m[13] * m[12] * m[12] / 4, c[21], 1e-2);           // W_pl,z
  // The method reaches its limit at f W_pl,y.
  const double f = 23.5;
  const TSV_Material steel{f, f};
  const TSV_Forces at_limit{0, 0, 0, 0, f * c[16], 0, 0, 0};
  TSV_Result r{};
  ASSERT_EQ(Calc_TSV_Element(&at_limit, &steel, &d, &e, "    IPE200", &r), 1);
  EXPECT_NEAR(r.U, 1, 0.005);
  // Shape factors 1/U at M = f W_el: W_pl / W_el of the model.
  const Profile_Record& p = Current_Profile();
  EXPECT_NEAR(m[14], c[16] / std::fabs(p.W_1_pos), 0.01);
  EXPECT_NEAR(m[15], c[21] / std::fabs(p.W_2_pos), 0.02);

  // Without option bit 1 the plain model of the catalogue dimensions.
  ASSERT_EQ(Init_TSV_Model_Std(5, &d, &e, "    IPE200"), 3);
  EXPECT_NEAR(m[10], c[0] - c[3], 1e-6);
  EXPECT_NEAR(m[8], c[1], 1e-6);
  // A wrong catalogue number, a polygon: not built, the slot left empty.
  Profile_Description wrong = d;
  wrong.v[3] += 1;
  EXPECT_EQ(Init_TSV_Model_Std(5, &wrong, &e, "    IPE200"), 2);
  EXPECT_EQ(e.method_code(), 0);
  EXPECT_EQ(m[10], 0);
  const Profile_Description polygon = Typed(99);
  EXPECT_EQ(Init_TSV_Model_Std(5, &polygon, &e, "    X"), 2);
}

// Shape factors of a parametric rectangle and I: W_pl / W_el.
TEST_F(TsvElement, ShapeFactorsOfParametricSections) {
  Profile_Element e{};
  e.v[20] = 20, e.v[21] = 10;  // flat bar h 20, b 10
  const Profile_Description flat = Typed(11);
  ASSERT_EQ(Init_TSV_Model_Std(1, &flat, &e, "    "), 3);
  EXPECT_EQ(e.method_code() & 15, TSV_RECTANGLE);
  EXPECT_NEAR(e.method_data()[14], 1.5, 1e-4);
  EXPECT_NEAR(e.method_data()[15], 1.5, 1e-4);
}

// The lines as a text block of a result document render without faults.
void Expect_Renders(const std::string& lines, const char* name) {
  const std::string doc = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" + lines + "#END_OF_TEXT\n";
  const auto pdf = std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()) + ".pdf");
  int pages = 0;
  EXPECT_EQ(UVD_Render_Text(doc, pdf.c_str(), nullptr, &pages), 0);
  EXPECT_EQ(pages, 1);
  std::filesystem::remove(pdf);
}

TEST(TsvReport, LinesOfTheThreeModels) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  const TSV_Material steel{23.5, 23.5};
  TSV_Section i{};
  i.type = TSV_TWO_FLANGES;
  i.z_o = -9.575, i.b_o = 10, i.t_o = 0.85, i.z_u = 9.575, i.b_u = 10, i.t_u = 0.85, i.h_s = 18.3, i.t_s = 0.56;
  TSV_Section tube{};
  tube.type = TSV_TUBE, tube.h_s = 20, tube.t_s = 2;
  TSV_Section rect{};
  rect.type = TSV_RECTANGLE, rect.h_s = 20, rect.t_s = 10;
  const TSV_Forces forces{100, 5, 40, 50, 2500, 300, 0, 0};
  TSV_Result r{};
  for (const TSV_Section* s : {&i, &tube, &rect}) {
    Calc_TSV(&forces, &steel, s, &r);
    EXPECT_EQ(Write_TSV_Result(f, 0, "   ", &r), 1);
  }
  EXPECT_EQ(Write_TSV_Result(f, 0, nullptr, nullptr), 0);
  EXPECT_EQ(Write_TSV_Result(nullptr, 0, nullptr, &r), 0);
  std::rewind(f);
  std::string text;
  for (int ch; (ch = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(ch));
  std::fclose(f);
  // Both the method's own line and the last line for the tube, never the
  // last line for the rectangle; the I writes the last line too.
  EXPECT_EQ(test_support::Count_Of(text, "Teilschnittgrößenverfahren:"_cp), 1);
  EXPECT_EQ(test_support::Count_Of(text, "Laststeigerung"), 2);
  test_support::Expect_Golden(text, test_support::Golden_Path("steel", "tsv_report.txt"));
  Expect_Renders(text, "tsv_report");
}

}  // namespace

// The report of the check data through a design-data provider of the test.

#include "steel/check_report.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "data_folder.hpp"
#include "host/layout.h"
#include "material/design_data.hpp"
#include "steel/check_data.hpp"
#include "steel/member_data.hpp"
#include "steel/profile_catalogue.hpp"
#include "steel/tsv_element.hpp"
#include "support/module_state.hpp"
#include "support/state/steel.hpp"
#include "support/text_files.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// The member the provider answers with, for handle 7 only.
struct Member {
  // The name begins with a prefix of four characters, blank or with a minus sign for a turned
  // profile; the catalogue name follows it.
  Profile_Description d{};
  Profile_Element e{};
  char name[40] = "    IPE200";
};
// Global because the hook is a plain function pointer and can carry no test object.
Member g_member;

// The pointers lead straight into g_member, so a change a test makes there is seen by the next
// report without registering anything again. For another handle the outputs stay untouched.
int Provider(int handle, std::int32_t** ints, float** floats, void** third) {
  if (handle != 7) return 0;
  *ints = g_member.d.v;
  *floats = g_member.e.v;
  *third = g_member.name;
  return 1;
}

// Wraps the report lines in a table and renders them to a PDF, which is removed again. An empty
// result means success; a run without faults that yields no page still fails. The process id in
// the name keeps parallel test runs apart.
std::string Render_Check(const std::string& lines) {
  const std::string doc = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" + lines + "#END_OF_TEXT\n";
  const auto pdf = std::filesystem::temp_directory_path() / ("check_report_" + std::to_string(::getpid()) + ".pdf");
  int pages = 0;
  const int faults = UVD_Render_Text(doc, pdf.c_str(), nullptr, &pages);
  std::filesystem::remove(pdf);
  return faults == 0 && pages >= 1 ? "" : "render faults " + std::to_string(faults);
}

class CheckReport : public test_support::ModuleStateTest<test_support::Profile_Cache> {
 protected:
  void SetUp() override {
    before_ = Set_Design_Data_Hook(&Provider);
    // The cached profile may stem from another test, whose member also had handle 7.
    Invalidate_Profile_Cache();
    g_member = Member{};
    float c[kCatalogueValues];
    char code[8];
    // The lookup reads the installation data, which works because shipped_ is constructed, and
    // DATA set, before SetUp runs.
    g_member.d.v[3] = Find_Catalogue_Profile("IPE200", c, code);
    g_member.d.v[1] = 5;  // S235
  }
  void TearDown() override {
    Set_Design_Data_Hook(before_);
    Set_Check_Report_Stream(nullptr);
    With_Module_State::TearDown();
  }
  template <class Fn>
  static std::string Report(Fn fn) {
    // The stream is taken away again inside the callback, so the report never keeps a file that
    // Written has finished with.
    return test_support::Written([&](std::FILE* f) {
      Set_Check_Report_Stream(f);
      fn();
      Set_Check_Report_Stream(nullptr);
    });
  }
  // For code kinds 1 and 2 the four selectors stand in the upper 16 bits, otherwise they are plain
  // numbers. The shift is done in 64 bits to avoid overflow, and the float still holds the result
  // exactly: 0x300 becomes 0x3000000, which needs only two significant bits.
  static void Select(const std::int32_t* code, int w0, int w1, int w2, int w3) {
    const int shift = Code_Kind(code) == 1 || Code_Kind(code) == 2 ? 16 : 0;
    const int w[4] = {w0, w1, w2, w3};
    for (int i = 0; i < 4; ++i) g_member.e.v[16 + i] = static_cast<float>(static_cast<std::int64_t>(w[i]) << shift);
  }

 private:
  Design_Data_Hook before_ = nullptr;
  steel_test::Shipped_Data shipped_;
};

TEST_F(CheckReport, MaterialSectionAndSettings) {
  ASSERT_GT(g_member.d.v[3], 0);
  const std::int32_t en[2] = {1, 0}, din[2] = {0, 0};
  std::string text = Report([] {
    // No code word: EN 1993, steel of unknown grade, 235.
    EXPECT_EQ(Write_Check_Material(nullptr, 7, 0), 0);
  });
  EXPECT_NE(text.find(" (EN 1993):  Stahl ?????"), std::string::npos);
  EXPECT_NE(text.find("= 235 MN/m"), std::string::npos);
  EXPECT_NE(text.find("Biegung um die y-Achse"), std::string::npos);

  // A turned profile names the z axis; the interaction condition 1 with
  // its values.
  std::strcpy(g_member.name, "-   IPE200");
  g_member.d.v[6] = 1;
  // Stored in metres and kilonewtons but printed in other units: 221e-6 m³ appears as 221.0 cm³
  // and 240000 kN/m² as 240.0 MN/m².
  const float values[6] = {28.5e-4f, 0.1915f, 0.0056f, 221e-6f, 240000, 0};
  for (int i = 0; i < 6; ++i) g_member.e.v[i] = values[i];
  Select(din, 1, 1, 0, 0);
  std::string turned = Report([&] { EXPECT_EQ(Write_Check_Material(din, 7, 0), 0); });
  EXPECT_NE(turned.find("Biegung um die z-Achse"), std::string::npos);
  EXPECT_NE(turned.find("W\xCE\\pl\xCEr = 221.0 cm\xCE/3\xCEr,  \xBB\xCE\\S\xCEr = 240.0 MN/m"), std::string::npos);
  text += turned;

  // Spatial: the principal-axes line only for |alpha| > 0.001.
  std::strcpy(g_member.name, "    IPE200");
  Select(en, 2, 1, 7, 0x300);
  // Each axis has a factor and a length in metres. The pair 0.5 and 3.5 returns in the settings
  // below as 0.50 * 350 cm = 175 cm.
  g_member.e.v[61] = 1, g_member.e.v[62] = 3.5f, g_member.e.v[63] = 0.5f, g_member.e.v[64] = 3.5f;
  std::string spatial = Report([&] {
    ASSERT_EQ(Write_Section_Values(en, 7, &g_member.d, &g_member.e, g_member.name, 1), 0);
    // The angle is changed by hand between the calls, so the next call has to reuse the cached
    // profile; a rebuild would overwrite it. Of the three calls only the one with 0.002 may print
    // the principal axes, while the torsion line comes each time.
    Current_Profile().alpha = 0.0005;
    ASSERT_EQ(Write_Section_Values(en, 7, &g_member.d, &g_member.e, g_member.name, 1), 0);
    Current_Profile().alpha = 0.002;
    ASSERT_EQ(Write_Section_Values(en, 7, &g_member.d, &g_member.e, g_member.name, 1), 0);
  });
  EXPECT_EQ(test_support::Count_Of(spatial, "Hauptachsen"), 1);
  EXPECT_EQ(test_support::Count_Of(spatial, "(Torsion)"), 3);
  text += spatial;
  // The cached profile still carries the angle set by hand and must not reach the later parts.
  Invalidate_Profile_Cache();

  // Settings of an EN check object with gamma_M 1.1: elastic checks,
  // classification and buckling about both axes.
  Check_Data* check = New_Check_Data(211, 3, 0, nullptr);
  ASSERT_NE(check, nullptr);
  // The block begins with gamma_M as a double; 1.1 makes the design strength differ from the yield
  // strength.
  static_cast<double*>(check->block)[0] = 1.1;
  std::string settings = Report([&] { EXPECT_EQ(Write_Check_Settings(7, check, 1), 0); });
  EXPECT_NE(settings.find("Ausnutzung aus \xCC, \xD6"), std::string::npos);
  EXPECT_NE(settings.find("= 0.50 * 350 cm = 175 cm"), std::string::npos);
  text += settings;

  // The partial internal forces method with its plate resistances.
  ASSERT_EQ(Init_TSV_Model_Std(5, &g_member.d, &g_member.e, g_member.name), 3);
  Select(en, 3, 1, 0, 0);
  std::string tsv = Report([&] {
    EXPECT_EQ(Write_Check_Material(en, 7, 0), 0);
    EXPECT_EQ(Write_Check_Settings(7, check, 0), 0);
  });
  // N_pl of the top flange b t f_d with f_d = 235 / 1.1 MN/m².
  char npl[64];
  const float* md = g_member.e.method_data();
  // The strength is cut to whole kN/m² before it is used, 235000 / 1.1 = 213636.36 to 213636, and
  // 1e-4 turns cm² into m². Without the cut the last printed digit could differ.
  std::snprintf(npl, sizeof npl, "N\xCE\\pl,o\xCEr = %.1f", 1e-4 * md[8] * md[9] * static_cast<long long>(235000 / 1.1));
  EXPECT_EQ(test_support::Count_Of(tsv, npl), 1);
  text += tsv;
  Free_Check_Data(check);

  // The golden file holds all parts joined in this order, so moving a block changes the
  // comparison.
  test_support::Expect_Golden(text, test_support::Golden_Path("steel", "check_report.txt"));
  EXPECT_EQ(Render_Check(text), "");
}

TEST_F(CheckReport, WithoutMemberDataNothingIsWritten) {
  // With no provider each function must return 1 and leave the stream empty, rather than print a
  // heading without values.
  Set_Design_Data_Hook(nullptr);
  const std::string text = Report([] {
    EXPECT_EQ(Write_Check_Material(nullptr, 7, 0), 1);
    EXPECT_EQ(Write_Check_Settings(7, nullptr, 0), 1);
    EXPECT_EQ(Write_Plate_Material(nullptr, 7), 1);
    EXPECT_EQ(Write_Plate_Check_Settings(7, nullptr), 1);
  });
  EXPECT_EQ(text, "");
  Set_Design_Data_Hook(&Provider);
  EXPECT_EQ(Write_Check_Material(nullptr, 8, 0), 1);  // the provider does not know it
}

TEST_F(CheckReport, CornerStressesOfAGivenSection) {
  g_member.d = Profile_Description{};
  g_member.d.v[0] = 2, g_member.d.v[5] = -1;
  // The section comes from values, not from the catalogue: A = 20e-4 m² and two section moduli of
  // 100e-6 and 50e-6 m³.
  g_member.e.v[20] = 20e-4f, g_member.e.v[22] = 100e-6f, g_member.e.v[23] = 50e-6f;
  double s[4];
  ASSERT_EQ(Section_Corner_Stresses(100, 10, 0, &g_member.d, "    ", &g_member.e, s, 0, nullptr, nullptr), 1);
  // 100 / 20e-4 gives 50 MN/m². The moment of 10 adds 10 / 50e-6 = 200 at one edge and takes off
  // 10 / 100e-6 = 100 at the other.
  EXPECT_NEAR(s[0], 50 + 200, 1e-3);  // N/A + M/W_2 in MN/m²
  EXPECT_NEAR(s[2], 50 - 100, 1e-3);
  g_member.d.v[0] = 1;
  EXPECT_EQ(Section_Corner_Stresses(100, 10, 0, &g_member.d, "    ", &g_member.e, s, 0, nullptr, nullptr), 0);
  // s[0] held 250 from the call before, so the 0 shows that a refused call clears the result.
  EXPECT_EQ(s[0], 0);
}

}  // namespace

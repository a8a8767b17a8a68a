// Text form and export form of the surface design options.
#include "material/surface_options_text.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "../../host/src/config.hpp"
#include "../../host/src/events.hpp"
#include "material/grade_lists.hpp"
#include "material/surface_options.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/material.hpp"
#include "support/state/host.hpp"

namespace {

const Surface_Option_Field& FieldNamed(const char* name) {
  for (int i = 0; i < Surface_Option_Field_Count; ++i)
    if (std::strcmp(Surface_Option_Fields[i].name, name) == 0) return Surface_Option_Fields[i];
  ADD_FAILURE() << "no field " << name;
  return Surface_Option_Fields[0];
}

// A headless host with a chosen application number.
class SurfaceText
    : public test_support::ModuleStateTest<test_support::Surface_Options_Switches,
                                           test_support::Host_Config, test_support::Grade_Lists> {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/surface_text_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Use_Application(104);
    host::ResetEventSource();
    Reset_Grade_Lists();
    Set_Extended_Options_Switch(0);
    Set_Surface_Options_Mode(2);
    Set_Surface_Options_Creep_Group(1);
  }
  void TearDown() override {
    With_Module_State::TearDown();
    (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  void Use_Application(int application) {
    host::Config c;
    c.mode = host::Mode::Headless;
    c.out_dir = dir_ + "/out";
    c.application_number = application;
    host::SetConfig(c);
  }
  // Reads a block from text; null when refused.
  Surface_Options_Record* Read(const std::string& text, int* number = nullptr) {
    std::FILE* f = test_support::From_Text(text);
    if (!f) return nullptr;
    int n = -99;
    Surface_Options_Record* r = Read_Surface_Options(&n, f);
    std::fclose(f);
    if (number) *number = n;
    return r;
  }
  std::string Write(Surface_Options_Record* r, int number) {
    return test_support::Written([&](std::FILE* f) { Write_Surface_Options(r, number, f); });
  }
  std::string dir_;
};

// The tokens of a version-40 block written for the record.
std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// A block of an older version: the version-40 values of the record whose
// "since" is at most the version, with the token of every dropped value
// (placeholders among them) written as given.
std::string Old_Block(Surface_Options_Record* r, int version) {
  std::string block = "7 " + std::to_string(version) + "\n";
  const std::vector<std::string> all = Tokens(test_support::Written(
      [&](std::FILE* f) { Write_Surface_Options(r, 7, f); }));
  std::size_t k = 2;  // after number and version
  for (int i = 0; i < Surface_Options_Text_Line_Count; ++i) {
    const Surface_Options_Text_Line& line = Surface_Options_Text_Lines[i];
    for (int v = 0; v < line.count; ++v, ++k)
      if (version >= line.values[v].since) block += all[k] + " ";
    block += "\n";
  }
  return block;
}

}  // namespace

TEST_F(SurfaceText, WrittenAndReadBackGivesTheNormalisedRecord) {
  Surface_Options_Record* r = Surface_Options_New();
  ASSERT_NE(r, nullptr);
  // Values that the normalisation keeps, away from the defaults.
  r->Axis_Dist_Top_1 = 4.25;
  r->Base_Reinf_Bottom_2 = 7.5;
  r->Rebar_Arrangement = 1;
  r->Din_Concrete_Pos = 10;
  r->Ec2_Load_Age_Days = 90;
  r->Din_Fatigue_dSigma_Rsk = 162.5;
  r->Ec2_Min_Depth_XD = 55.0;
  r->Din_Stress_Factor_Steel = 0.7;
  r->Reserved_Double_5 = 3.5;
  r->Din_Crack_Width_Class = 3;
  r->Din_Avoid_Shear_Reinf = 1;
  r->Ec2_Avoid_Shear_Reinf = 1;
  r->Group_Mask = SURF_GROUP_AXIS;
  const std::string text = Write(r, 12);
  // 29 lines, the head of the first, four blanks before lines 2 to 17.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[0].rfind("12 40 1 1 0 4.250000 ", 0), 0u) << lines[0];
  for (int i = 1; i < 29; ++i) EXPECT_EQ(lines[i].rfind("    ", 0) == 0, i <= 16) << i;
  EXPECT_EQ(lines[28], "8");  // the group mask as it stands in the record

  int number = 0;
  Surface_Options_Record* back = Read(text, &number);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(number, 12);
  // The written record is the normalised one; the reader resets three
  // fields whatever the file holds.
  Surface_Options_Record expected = *r;
  expected.Din_Crack_Width_Class = -1;
  expected.Din_Avoid_Shear_Reinf = 0;
  expected.Ec2_Avoid_Shear_Reinf = 0;
  expected.Group_Mask = 0;
  for (int i = 0; i < Surface_Option_Field_Count; ++i) {
    const Surface_Option_Field& f = Surface_Option_Fields[i];
    EXPECT_NEAR(Surface_Option_Value(back, f), Surface_Option_Value(&expected, f), 1e-6)
        << f.name;
  }
  Surface_Options_Free(back);
  Surface_Options_Free(r);
}

TEST_F(SurfaceText, VersionZeroTakesTheDefaultsOfLaterValues) {
  Use_Application(105);
  // Line 1 without beta, method and ratio; the first seven values of line
  // 2, line 3 without the rule switch and k_zt, line 4, line 8 without the
  // values from version 5 on.
  const std::string v0 =
      "3 0\n"
      "0 1 2 3.0 3.5 3.0 3.5 15.0 1.0 2.0 3.0 4.0 0.5 0.25\n"
      "2 1 1 0 1 2 1\n"
      "1 1 2 0 2 10 10 12 12 0.2 70\n"
      "9 2 2 1 2400\n"
      "1 1 1 2 -1 1 90 -14 380 0.35 10 10 12 12\n";
  int number = 0;
  Surface_Options_Record* r = Read(v0, &number);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(number, 3);
  EXPECT_DOUBLE_EQ(r->Angle_Beta, 90.0);
  EXPECT_EQ(r->Transform_Method, 2);  // application 105
  EXPECT_DOUBLE_EQ(r->Max_Reinf_Ratio, 8.0);
  EXPECT_EQ(r->Net_Type, 2);
  EXPECT_DOUBLE_EQ(r->Centre_Y0, 0.25);
  EXPECT_DOUBLE_EQ(r->D88_Stress_Range, 70.0);
  EXPECT_EQ(r->Din_Concrete_Pos, 9);
  EXPECT_DOUBLE_EQ(r->Din_Crack_Width, 0.35);
  EXPECT_DOUBLE_EQ(r->Din_Crack_Width_Top, 0.35);  // w_k,o takes w_k,u below 40
  EXPECT_DOUBLE_EQ(r->Din_Bar_Dia_Bottom_2, 12.0);
  EXPECT_EQ(r->Din_Tension_Across_Joint, 1);
  Surface_Options_Free(r);
}

// Versions 33 and 38 hold tokens that are read and dropped.
TEST_F(SurfaceText, DroppedTokensOfVersions33And38) {
  Surface_Options_Record* src = Surface_Options_New();
  ASSERT_NE(src, nullptr);
  src->Din_Strut_Simplified = 1;
  src->Ec2_Tension_Across_Joint = 0;
  src->Din_Kzt0 = 0.8;
  src->Reserved_Double_1 = 6.5;
  src->Reserved_Int_9 = 4;
  src->Din_Crack_Code_1 = 3;
  src->Ec2_Cover_Compression = 3.5;
  src->Ec2_Watertight_Check = 0;

  // Version 33 writes lines 14 to 17 and the reserved values of lines 19, 24
  // and 25, which are dropped: the values around them still land where they
  // belong.
  Surface_Options_Record* v33 = Read(Old_Block(src, 33));
  ASSERT_NE(v33, nullptr);
  EXPECT_EQ(v33->Din_Strut_Simplified, 0);
  EXPECT_EQ(v33->Ec2_Tension_Across_Joint, 1);
  EXPECT_DOUBLE_EQ(v33->Din_Kzt0, 1.0);
  EXPECT_DOUBLE_EQ(v33->Reserved_Double_1, 0.0);
  EXPECT_EQ(v33->Reserved_Int_9, 0);
  EXPECT_EQ(v33->Din_Crack_Code_1, 3);
  EXPECT_DOUBLE_EQ(v33->Ec2_Cover_Compression, 3.5);
  EXPECT_EQ(v33->Ec2_Watertight_Check, 0);
  Surface_Options_Free(v33);

  Surface_Options_Record* v38 = Read(Old_Block(src, 38));
  ASSERT_NE(v38, nullptr);
  EXPECT_EQ(v38->Din_Strut_Simplified, 1);
  EXPECT_EQ(v38->Ec2_Tension_Across_Joint, 0);
  EXPECT_DOUBLE_EQ(v38->Din_Kzt0, 0.8);
  EXPECT_DOUBLE_EQ(v38->Reserved_Double_1, 0.0);
  EXPECT_EQ(v38->Reserved_Int_9, 4);
  Surface_Options_Free(v38);
  Surface_Options_Free(src);
}

TEST_F(SurfaceText, Version39TakesTheBottomCrackWidthForTheTop) {
  Set_Extended_Options_Switch(1);  // the normalisation keeps w_k,o apart
  Surface_Options_Record* src = Surface_Options_New();
  ASSERT_NE(src, nullptr);
  src->Din_Crack_Width_Top = 0.15;
  src->Din_Crack_Width = 0.25;
  Surface_Options_Record* v39 = Read(Old_Block(src, 39));
  ASSERT_NE(v39, nullptr);
  EXPECT_DOUBLE_EQ(v39->Din_Crack_Width_Top, 0.25);
  Surface_Options_Record* v40 = Read(Old_Block(src, 40));
  ASSERT_NE(v40, nullptr);
  EXPECT_DOUBLE_EQ(v40->Din_Crack_Width_Top, 0.15);
  Surface_Options_Free(v39);
  Surface_Options_Free(v40);
  Surface_Options_Free(src);
}

TEST_F(SurfaceText, RefusedBlocks) {
  Surface_Options_Record* r = Surface_Options_New();
  ASSERT_NE(r, nullptr);
  const std::string good = Write(r, 1);
  std::string v41 = good;
  v41.replace(0, 4, "1 41");
  std::string cut = good.substr(0, good.size() / 2);
  std::string bad_token = good;
  bad_token.replace(good.find(" 1 ", 4), 3, " x ");
  // The group mask beyond 32 bits (the last line).
  std::string wide_mask = good.substr(0, good.rfind('\n', good.size() - 2) + 1) + "4294967296\n";
  for (const std::string& text : {v41, cut, bad_token, wide_mask, std::string("")})
    EXPECT_EQ(Read(text), nullptr) << text.substr(0, 40);
  // A mask that fits is read and then reset.
  std::string fits = good.substr(0, good.rfind('\n', good.size() - 2) + 1) + "2147483647\n";
  Surface_Options_Record* back = Read(fits);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Group_Mask, 0);
  Surface_Options_Free(back);
  // A negative version: the defaults, nothing more read.
  Surface_Options_Record* defaults = Read("5 -1\n");
  ASSERT_NE(defaults, nullptr);
  EXPECT_DOUBLE_EQ(defaults->Max_Reinf_Ratio, 8.0);
  Surface_Options_Free(defaults);
  Surface_Options_Free(r);
}

TEST_F(SurfaceText, ExportCountsItsValues) {
  Surface_Options_Record* r = Surface_Options_New();
  ASSERT_NE(r, nullptr);
  r->Din_Restraint_Kind = 1;
  r->Din_Restraint_Inside = 1;
  r->Axis_Dist_Top_1 = 3.25;
  struct Case {
    int mode;
    const char* head;
    int ints, doubles;
  } cases[] = {{1, "   36 48", 36, 48}, {2, "   77 110", 77, 110}};
  for (const Case& c : cases) {
    Set_Surface_Options_Mode(c.mode);
    const std::string text =
        test_support::Written([&](std::FILE* f) { Export_Surface_Options(f, r); });
    ASSERT_EQ(text.substr(0, text.find('\n')), c.head);
    int ints = 0, doubles = 0;
    std::istringstream in(text.substr(text.find('\n') + 1));
    std::vector<std::string> values;
    for (std::string line; std::getline(in, line);) {
      ASSERT_EQ(line.rfind("      ", 0), 0u) << line;
      std::istringstream words(line);
      int n = 0;
      for (std::string w; words >> w; ++n) {
        (w.find('.') == std::string::npos ? ints : doubles)++;
        values.push_back(w);
      }
      EXPECT_LE(n, 5) << line;
      EXPECT_GE(n, 1) << line;
    }
    EXPECT_EQ(ints, c.ints);
    EXPECT_EQ(doubles, c.doubles);
    // Integers first; the restraint induced outside adds 10; the doubles
    // start with the axis distances.
    EXPECT_EQ(values[24], "11");
    EXPECT_EQ(values[c.ints], "3.250000");
  }
  Surface_Options_Free(r);
  // Nothing for a null record or stream.
  EXPECT_EQ(test_support::Written([&](std::FILE* f) { Export_Surface_Options(f, nullptr); }), "");
  Export_Surface_Options(nullptr, nullptr);
}

TEST_F(SurfaceText, TableNamesEveryFieldOnce) {
  // Every field of the record but Reserved_Double_20 is carried by the
  // text form once; placeholders carry none.
  std::vector<int> seen(Surface_Option_Field_Count, 0);
  for (int i = 0; i < Surface_Options_Text_Line_Count; ++i) {
    const Surface_Options_Text_Line& line = Surface_Options_Text_Lines[i];
    for (int v = 0; v < line.count; ++v) {
      if (!line.values[v].name) continue;
      const Surface_Option_Field& f = FieldNamed(line.values[v].name);
      ++seen[&f - Surface_Option_Fields];
      EXPECT_EQ(f.is_double, line.values[v].kind == SURF_TEXT_DOUBLE) << f.name;
    }
  }
  for (int i = 0; i < Surface_Option_Field_Count; ++i)
    EXPECT_EQ(seen[i], std::strcmp(Surface_Option_Fields[i].name, "Reserved_Double_20") == 0 ? 0 : 1)
        << Surface_Option_Fields[i].name;
}

// Numbered export, filling from 54 values and the flange-width check of the
// bar design options.
#include "baropts/bar_options_export.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "config.hpp"
#include "dialogs/dialog_fixture.hpp"
#include "material/grade_lists.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/baropts.hpp"

namespace {

struct BarExport : test_support::With_Module_State<DialogTest, test_support::Bar_Options_Switches> {
  Bar_Options_Record* r = nullptr;
  void SetUp() override {
    DialogTest::SetUp();
    r = Bar_Options_New();
    ASSERT_NE(r, nullptr);
  }
  void TearDown() override {
    Bar_Options_Free(r);
    With_Module_State::TearDown();
  }
  void Use_Application(int application) {
    host::Config c = host::GetConfig();
    c.application_number = application;
    host::SetConfig(c);
    Reset_Grade_Lists();
  }
  // The block's lines, each split into its values.
  std::vector<std::vector<std::string>> Export(int kind, double start, double end, int reverse) {
    const std::string text = test_support::Written(
        [&](std::FILE* f) { Bar_Options_Export_Numbered(f, r, kind, start, end, reverse); });
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      lines.emplace_back();
      for (std::string w; words >> w;) lines.back().push_back(w);
    }
    return lines;
  }
  // s and d as written: the sixth real of the first real line and the
  // third of the line of D88_Age_Coeff.
  static std::pair<double, double> Widths(const std::vector<std::vector<std::string>>& b,
                                          int int_lines) {
    return {std::stod(b[1 + int_lines][5]), std::stod(b[1 + int_lines + 6][2])};
  }
};

}  // namespace

TEST_F(BarExport, HeadCountsTheValuesThatFollow) {
  r->Din_Restraint_Kind = 1;
  r->Din_Restraint_Inside = 1;
  struct Case {
    int mode;
    const char* head;
    std::size_t ints, reals, lines;
  } cases[] = {{0, "   34 49", 34, 49, 10}, {1, "   34 49", 34, 49, 10}, {2, "   70 116", 70, 116, 25}};
  for (const Case& c : cases) {
    Set_Bar_Options_Mode(c.mode);
    const std::string text = test_support::Written(
        [&](std::FILE* f) { Bar_Options_Export_Numbered(f, r, 3, 0, 0, 0); });
    EXPECT_EQ(text.substr(0, text.find('\n')), c.head);
    const auto b = Export(3, 0, 0, 0);
    ASSERT_EQ(b.size(), c.lines + 1);
    std::size_t ints = 0, reals = 0;
    for (std::size_t i = 1; i < b.size(); ++i)
      for (const std::string& v : b[i]) (v.find('.') == std::string::npos ? ints : reals)++;
    EXPECT_EQ(ints, c.ints);
    EXPECT_EQ(reals, c.reals);
    EXPECT_EQ(b[1][29], "11");  // the DIN restraint code, induced inside
  }
}

TEST_F(BarExport, FlangeWidths) {
  Set_Bar_Options_Mode(1);
  Use_Application(46);
  auto b = Export(1, 10, 20, 0);
  EXPECT_EQ(Widths(b, 2), std::make_pair(10.0, 10.0));
  b = Export(1, 10, 20, 1);
  EXPECT_EQ(Widths(b, 2), std::make_pair(20.0, -10.0));
  EXPECT_DOUBLE_EQ(r->Flange_Width_Start, 10.0);  // the record keeps the unreversed widths
  EXPECT_DOUBLE_EQ(r->Flange_Width_Delta, 10.0);
  // Applications 105 and 115: the record's usable widths stand.
  struct Case {
    int application;
    double start, delta, want_s, want_d;
  } cases[] = {{105, 30, 20, 30, 20}, {115, 30, 20, 30, 20}, {105, 0, 0, 10, 10},
               {105, 0, 30, 10, 20},  {105, 30, -30, 30, -10}};
  for (const Case& c : cases) {
    Use_Application(c.application);
    r->Flange_Width_Start = c.start;
    r->Flange_Width_Delta = c.delta;
    b = Export(1, 10, 20, 0);
    EXPECT_EQ(Widths(b, 2), std::make_pair(c.want_s, c.want_d)) << c.start << " " << c.delta;
  }
}

TEST_F(BarExport, SetValues) {
  auto set = [&](int din_shear, int crack_class) {
    Bar_Options_Set_Values(r, 1, 0, 0, 1, 2, 2, 1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 8, 2, 2, din_shear,
                           1, 1, 1, 1, crack_class, 1, 4.0, 4.0, 4.5, 4.5, 1, 2, 3, 4, 0, 0, 0,
                           0, 10, 10, 12, 12, 0.25, 80, 2300, 70, -10, 350, 7, 7, 14, 14, 16, 16);
  };
  struct Case {
    int crack_class;
    double width;
  } cases[] = {{0, 0.4}, {3, 0.2}, {4, 0.15}, {5, 0.1}, {-1, 0.3}, {1, 0.3}};
  for (const Case& c : cases) {
    r->Din_Crack_Width_Class = -1;
    set(1, c.crack_class);
    EXPECT_DOUBLE_EQ(r->Din_Crack_Width, c.width) << c.crack_class;
    EXPECT_EQ(r->Din_Crack_Width_Class, -1);
  }
  EXPECT_EQ(r->Din_Slab_Strip, 0);
  EXPECT_DOUBLE_EQ(r->Axis_Dist_Bottom, 4.5);
  EXPECT_DOUBLE_EQ(r->Din_Bar_Dia_Bottom_2, 16.0);
  EXPECT_EQ(r->Din_Bond, 1);
  set(2, 1);
  EXPECT_EQ(r->Din_Shear_Design, 1);
  EXPECT_EQ(r->Din_Slab_Strip, 1);
}

TEST_F(BarExport, FlangeWidthCheck) {
  const int view = Create_Scrollable_View(10, 40, 600, 460, 0, 1);
  ASSERT_GE(view, 0);
  Use_Application(46);
  // slab thickness, flange width, web width at 1, 4, 5 (start) and 7, 10, 11 (end).
  struct Case {
    const char* what;
    double slab0, flange0, web0, slab1, flange1, web1;
    int result;
    std::vector<std::string> messages;
  } cases[] = {
      {"no widths", 20, 0, 30, 20, 0, 30, 0, {}},
      {"start narrow", 20, 20, 30, 20, 0, 30, 1,
       {"Linie 7: (Stab) effektive Plattenbreite < Stegbreite"}},
      {"start wide", 20, 200, 30, 20, 60, 30, 0,
       {"Linie 7: (Stab) eff. Plattenbreite > Stegbreite+3*Plattendicke"}},
      {"both ends narrow", 20, 20, 30, 20, 25, 30, 1,
       {"Linie 7: (Stab) effektive Plattenbreite < Stegbreite"}},
      {"narrow and wide", 5, 20, 30, 5, 100, 30, 1,
       {"Linie 7: (Stab) effektive Plattenbreite < Stegbreite",
        "Linie 7: (Stab) eff. Plattenbreite > Stegbreite+3*Plattendicke"}},
      {"at the wide limit", 20, 90, 30, 20, 0, 30, 0, {}},
  };
  for (const Case& c : cases) {
    SV_Clear_Items(view);
    const double section[12] = {0, c.slab0, 0, 0, c.flange0, c.web0,
                                0, c.slab1, 0, 0, c.flange1, c.web1};
    int y = 50;
    EXPECT_EQ(Check_Bar_Flange_Width(7, r, section, view, &y), c.result) << c.what;
    std::vector<std::string> texts;
    for (const Scrollable_View_Item* i = SV_Area(view)->first; i; i = i->next)
      if (i->kind == SV_TEXT) texts.push_back(i->text);
    EXPECT_EQ(texts, c.messages) << c.what;
    EXPECT_EQ(y, 50 + 15 * static_cast<int>(c.messages.size())) << c.what;
  }
  int y = 0;
  const double section[12] = {};
  EXPECT_EQ(Check_Bar_Flange_Width(1, nullptr, section, view, &y), 0);
  // Applications 105 and 115 take the widths of the record.
  Use_Application(115);
  r->Flange_Width_Start = 20;
  r->Flange_Width_Delta = 0;
  const double web[12] = {0, 20, 0, 0, 500, 30, 0, 20, 0, 0, 500, 30};
  EXPECT_EQ(Check_Bar_Flange_Width(1, r, web, view, &y), 1);
}

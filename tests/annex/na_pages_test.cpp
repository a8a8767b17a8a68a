// The national-annex pages built into a view area of a test sheet: which
// rows and fields exist, which are active, and how the rules of the running
// program and the block's switches change them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "annex/ec2_page.hpp"
#include "annex/ec2_rule_switches.hpp"
#include "annex/na_ec0_view.hpp"
#include "annex/na_ec3_view.hpp"
#include "annex/na_ec5_view.hpp"
#include "annex/na_ec69_view.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/dialog_fixture.hpp"
#include "host/graphics.h"
#include "na_program_fixture.hpp"

using namespace na_programs;

namespace {

class NA_Pages : public DialogTest, public Program_Env {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    host::Config c = host::GetConfig();
    c.resource_dirs = {std::string(STAIRS_SOURCE_DIR) + "/data/install"};
    host::SetConfig(c);
    Start();
    Activate("EC-Standardparameter");
    area_ = Create_Scrollable_View(10, 10, 629, 469, 0, 1);
    ASSERT_GE(area_, 0);
    SV_Set_Background(area_, Nearest_RGB_Color(255, 251, 240));
  }
  void TearDown() override {
    Stop();
    DialogTest::TearDown();
  }
  std::vector<const Scrollable_View_Item*> Items() const {
    std::vector<const Scrollable_View_Item*> out;
    for (const Scrollable_View_Item* it = SV_Area(area_)->first; it; it = it->next) out.push_back(it);
    return out;
  }
  // The items of a kind; texts compared in code page 850.
  std::vector<const Scrollable_View_Item*> Of_Kind(int kind) const {
    std::vector<const Scrollable_View_Item*> out;
    for (auto* it : Items())
      if (it->kind == kind) out.push_back(it);
    return out;
  }
  const Scrollable_View_Item* With_Text(const std::string& text, int kind = 0) const {
    for (auto* it : Items())
      if ((kind == 0 || it->kind == kind) && it->text && text == it->text) return it;
    return nullptr;
  }
  const Scrollable_View_Item* Field_Of(const double* value) const {
    for (auto* it : Of_Kind(SV_EDIT_DOUBLE))
      if (it->number == value) return it;
    return nullptr;
  }
  static bool Active(const Scrollable_View_Item* it) { return !it->active || *it->active != 0; }
  // Paints the page and keeps a picture of it when STAIRS_PAGE_SNAPSHOTS
  // names a folder.
  void Snapshot(const char* name) {
    SV_Finish(area_);
    const char* folder = std::getenv("STAIRS_PAGE_SNAPSHOTS");
    if (!folder) return;
    // The page from its top to its end, one screen after the other.
    int w = 0, h = 0, mx = 0, my = 0;
    SV_Get_Size(area_, &w, &h);
    SV_Get_Extent(area_, &mx, &my);
    const int screens = my > h ? (my + h - 1) / h : 1;
    for (int k = 0; k < screens; ++k) {
      SV_Scroll_To_Fraction(area_, 0, screens > 1 ? double(k) / (screens - 1) : 0);
      SV_Finish(area_);
      host::WriteScreenPng(std::string(folder) + "/" + std::to_string(k) + "_" + name);
    }
    SV_Scroll_To_Fraction(area_, 0, 0);
    SV_Finish(area_);
  }
  // Folds or opens the section whose box carries this title.
  void Set_Section(const std::string& title, int open) {
    const Scrollable_View_Item* box = With_Text(title, SV_CHECK_BOX);
    ASSERT_NE(box, nullptr) << cp850::ToUtf8(title);
    *box->bound = open;
  }
  int area_ = -1;
};

}  // namespace

// ---- EC3 ---------------------------------------------------------------------

TEST_F(NA_Pages, SteelPageFollowsProgramAndSwitches) {
  for (int app : {150, 151}) Numeric_Program(app);
  NA_EC3_Block b;
  Init_NA_EC3_Block(&b);

  Use_Program(150);  // joints, with the connection wording
  Build_NA_EC3_Page(area_, &b, 1);
  EXPECT_NE(With_Text("EN 1993-1-8 (Eurocode 3, Anschlüsse)"_cp, SV_CHECK_BOX), nullptr);
  EXPECT_NE(Field_Of(&b.ec3_8.gamma_M3_ser), nullptr);
  EXPECT_EQ(Field_Of(&b.ec3_1.lambda_LT0), nullptr);
  EXPECT_EQ(Field_Of(&b.ec3_1.gamma_M0_acc), nullptr);

  Use_Program(151);  // buckling and the accidental situation, no joints
  b.ec3_1.f_given = 0;
  b.ec3_1.kc_from_table = 1;
  Build_NA_EC3_Page(area_, &b, 1);
  EXPECT_EQ(With_Text("EN 1993-1-8 (Eurocode 3, Anschlüsse)"_cp, SV_CHECK_BOX), nullptr);
  ASSERT_NE(Field_Of(&b.ec3_1.gamma_M2_acc), nullptr);
  const auto* kc = Field_Of(&b.ec3_1.kc_value);
  ASSERT_NE(kc, nullptr);
  EXPECT_FALSE(Active(kc));
  EXPECT_FALSE(Active(Field_Of(&b.ec3_1.f_value)));
  for (auto* radio : Of_Kind(SV_RADIO_BUTTON)) EXPECT_TRUE(Active(radio));
  Snapshot("ec3_page.png");

  // "Faktor f vorgeben": the f field on, the k_c choice off, its subscript grey.
  b.ec3_1.f_given = 1;
  Build_NA_EC3_Page(area_, &b, 1);
  EXPECT_TRUE(Active(Field_Of(&b.ec3_1.f_value)));
  EXPECT_FALSE(Active(Field_Of(&b.ec3_1.kc_value)));
  for (auto* radio : Of_Kind(SV_RADIO_BUTTON)) EXPECT_FALSE(Active(radio));
  const int grey = Nearest_RGB_Color(192, 192, 192);
  bool grey_subscript = false;
  for (auto* t : Of_Kind(SV_TEXT))
    if (std::string(t->text) == "c" && t->colour == grey) grey_subscript = true;
  EXPECT_TRUE(grey_subscript);

  // A page that cannot be edited has no active field.
  Build_NA_EC3_Page(area_, &b, 0);
  for (auto* f : Of_Kind(SV_EDIT_DOUBLE)) EXPECT_FALSE(Active(f));

  // Every rule: a folded EN 1993-1-1 leaves the fire section's bar right below.
  Use_Program(kApp_No_Entry);
  Build_NA_EC3_Page(area_, &b, 1);
  Set_Section("EN 1993-1-1 (Eurocode 3, Grundnorm)", 0);
  Build_NA_EC3_Page(area_, &b, 1);
  const auto* fire = With_Text("EN 1993-1-2 (Eurocode 3, Brandfall)", SV_CHECK_BOX);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->y1, 20 + 30);
  Set_Section("EN 1993-1-1 (Eurocode 3, Grundnorm)", 1);
}

// ---- EC5 ---------------------------------------------------------------------

TEST_F(NA_Pages, TimberPagePiecesAndCrackFactor) {
  NA_EC5_Block b;
  Init_NA_EC5_Block(&b);
  b.variant = 1;
  b.kcr_rule = 1;
  Build_NA_EC5_Page(area_, &b, 1);
  // Five load-duration classes by three service classes, three k_def.
  for (auto& row : b.kmod)
    for (double& v : row) EXPECT_NE(Field_Of(&v), nullptr);
  EXPECT_EQ(Of_Kind(SV_USER_DRAWN).size(), 9u);
  EXPECT_TRUE(Active(Field_Of(&b.kcr_sawn)));
  Snapshot("ec5_page.png");

  // The k_cr box of the clause table switches the block to the German rule.
  const auto* box = With_Text("   cr nach NA-DE anwenden", SV_CHECK_BOX);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->change, nullptr);
  *box->bound = 1;
  box->change(1, nullptr);
  EXPECT_EQ(b.kcr_rule, 2);
  Build_NA_EC5_Page(area_, &b, 1);
  EXPECT_FALSE(Active(Field_Of(&b.kcr_sawn)));
  EXPECT_FALSE(Active(Field_Of(&b.kcr_other)));
  EXPECT_EQ(Set_EC5_Kcr_Variant(0), 1);
  EXPECT_EQ(b.kcr_rule, 1);

  // A piece outside 1..9 draws nothing; a real one draws its table.
  const auto before = host::Screen().pixels;
  for (int piece : {0, 10, -1}) Draw_EC5_Picture(20, 20, 400, 300, &piece);
  Draw_EC5_Picture(20, 20, 400, 300, nullptr);
  EXPECT_TRUE(host::Screen().pixels == before);
  int piece = 1;
  Draw_EC5_Picture(20, 20, 400, 300, &piece);
  EXPECT_FALSE(host::Screen().pixels == before);
}

// ---- EC6 and EC9 ---------------------------------------------------------------

TEST_F(NA_Pages, MasonryAndAluminiumRows) {
  for (int app : {94, 95}) Numeric_Program(app);
  Word_Program(602, "0 0 0 0 0 0 0 0 0 101");
  Word_Program(603, "0 0 0 0 0 0 0 0 0 110");
  NA_EC6_Block m;
  Init_NA_EC6_Block(&m);
  Use_Program(94);
  Build_NA_EC6_Page(area_, &m, 1);
  EXPECT_EQ(Of_Kind(SV_EDIT_DOUBLE).size(), 4u);
  Snapshot("ec6_page.png");
  Use_Program(95);
  Build_NA_EC6_Page(area_, &m, 1);
  EXPECT_EQ(Of_Kind(SV_EDIT_DOUBLE).size(), 2u);
  EXPECT_EQ(Field_Of(&m.gamma_M_acc), nullptr);
  Set_Section("EN 1996-1-1 (Eurocode 6)", 0);
  Build_NA_EC6_Page(area_, &m, 1);
  EXPECT_EQ(Items().size(), 2u);  // the band and its box
  Set_Section("EN 1996-1-1 (Eurocode 6)", 1);

  NA_EC9_Block a;
  Init_NA_EC9_Block(&a);
  const struct {
    int app;
    std::size_t fields;
    int part_6_2_y;
  } cases[] = {{kApp_No_Entry, 10, 184}, {602, 9, 166}, {603, 4, 184}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app);
    Use_Program(c.app);
    Build_NA_EC9_Page(area_, &a, 1);
    EXPECT_EQ(Of_Kind(SV_EDIT_DOUBLE).size(), c.fields);
    const auto* chapter = With_Text("6.2", SV_TEXT);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->y1, c.part_6_2_y);
    if (c.app == kApp_No_Entry) Snapshot("ec9_page.png");
  }
}

// ---- EC2 ---------------------------------------------------------------------

TEST_F(NA_Pages, ConcretePageFollowsVariantRulesAndOptions) {
  const auto texts = [&](const std::string& t) {
    int n = 0;
    for (auto* it : Of_Kind(SV_TEXT))
      if (t == it->text) ++n;
    return n;
  };
  const auto radios_of = [&](const int32_t* opt) {
    int n = 0;
    for (auto* it : Of_Kind(SV_RADIO_BUTTON))
      if (it->bound == reinterpret_cast<const int*>(opt)) ++n;
    return n;
  };

  // A German set: no choice at 5.8.3.1, "s. NA-DE" at 12.6.3, the fire
  // factors of high-strength concrete fixed at 1.0.
  NA_EC2_Block de;
  Init_NA_EC2_Block(&de);
  de.variant = 1;
  de.k_fire_col = de.k_m_fire = 0.9;
  EC2_NA_Page(area_, &de, 1);
  Set_Section("EN 1992-1-2 (Eurocode 2, Brandfall)", 1);
  EC2_NA_Page(area_, &de, 1);
  EXPECT_EQ(radios_of(&de.opt_lambda_lim), 0);
  const auto* na_de = With_Text("s. NA-DE", SV_TEXT);
  ASSERT_NE(na_de, nullptr);
  bool at_12_6_3 = false;
  for (auto* it : Of_Kind(SV_TEXT))
    if (std::string(it->text) == "s. NA-DE" && it->x1 == 87) at_12_6_3 = true;
  EXPECT_TRUE(at_12_6_3);
  EXPECT_EQ(Field_Of(&de.k_p), nullptr);
  EXPECT_DOUBLE_EQ(de.k_fire_col, 1.0);
  EXPECT_DOUBLE_EQ(de.k_m_fire, 1.0);
  EXPECT_FALSE(Active(Field_Of(&de.k_fire_col)));
  EXPECT_FALSE(Active(Field_Of(&de.k_m_fire)));
  Snapshot("ec2_page.png");

  // The 6.2.2(6) buttons change the 6.3.2(4) rows at the next build; the
  // 6.3.2(4) buttons themselves never take a click.
  NA_EC2_Block b;
  Init_NA_EC2_Block(&b);
  b.opt_nu_shear = 1;
  EC2_NA_Page(area_, &b, 1);
  EXPECT_EQ(radios_of(&b.opt_nu_shear), 4);
  int inactive = 0;
  for (auto* it : Of_Kind(SV_RADIO_BUTTON))
    if (it->bound == reinterpret_cast<int*>(&b.opt_nu_shear) && !Active(it)) ++inactive;
  EXPECT_EQ(inactive, 2);
  const int constants = texts("(Funktion wird ignoriert)");
  b.opt_nu_shear = 2;
  EC2_NA_Page(area_, &b, 1);
  EXPECT_EQ(texts("(Funktion wird ignoriert)"), constants - 2);
  ASSERT_NE(Field_Of(&b.nu_torsion), nullptr);
  EXPECT_GT(Field_Of(&b.nu_torsion)->y1, With_Text("6.3.2(4)", SV_TEXT)->y1 + 10);

  // Not editable: every field inactive, the notes on Tables 4.4N and 7.4N.
  EXPECT_EQ(texts("(vgl. Tabelle 4.4N)"), 0);
  EC2_NA_Page(area_, &b, 0);
  for (auto* f : Of_Kind(SV_EDIT_DOUBLE)) EXPECT_FALSE(Active(f));
  EXPECT_EQ(texts("(vgl. Tabelle 4.4N)"), 1);
  EXPECT_EQ(texts("(vgl. Tabelle 7.4N)"), 1);

  // Folded EN 1992-1-1: the fire bar starts 30 pixels below the first bar.
  Set_Section("EN 1992-1-1 (Eurocode 2, Hochbau)", 0);
  EC2_NA_Page(area_, &b, 1);
  const auto bars = [&] {
    std::vector<int> tops;
    for (auto* it : Of_Kind(SV_FILLED_RECT))
      if (it->x1 == 4 && it->x2 == 382 && it->y2 - it->y1 == 19) tops.push_back(it->y1);
    return tops;
  }();
  ASSERT_GE(bars.size(), 2u);
  EXPECT_EQ(bars[1] - bars[0], 30);
  Set_Section("EN 1992-1-1 (Eurocode 2, Hochbau)", 1);
  Set_Section("EN 1992-1-2 (Eurocode 2, Brandfall)", 0);

  // Without rule 10 no shear group, whatever their own rules.
  std::string word(kEC2_Rule_Count, '1');
  word[10] = '0';
  Word_Program(605, "0 0 " + word + " 0 0 0 0 0 0 0");
  Use_Program(605);
  EC2_NA_Page(area_, &b, 1);
  for (const char* clause : {"6.2.2", "6.2.3", "6.2.4", "6.2.5", "6.3.2(4)", "11.6.1", "11.6.2", "12.6.3"})
    EXPECT_EQ(With_Text(clause, SV_TEXT), nullptr) << clause;
  EXPECT_NE(With_Text("5.8.3.1", SV_TEXT), nullptr);
}

// ---- EC0 ---------------------------------------------------------------------

TEST_F(NA_Pages, LoadFactorPageFieldsAndSections) {
  NA_EC0_Block b;
  Init_NA_EC0_Block(&b);
  const int header = Nearest_RGB_Color(83, 217, 190);
  const auto header_tops = [&] {
    std::vector<int> tops;
    for (auto* it : Of_Kind(SV_FILLED_RECT))
      if (it->colour == header) tops.push_back(it->y1);
    return tops;
  };
  Build_NA_EC0_Page(area_, &b, 1);
  EXPECT_EQ(header_tops(), (std::vector<int>{14, 1555}));
  Snapshot("ec0_page.png");
  Set_Section("                         ", 0);  // the first box: buildings
  Build_NA_EC0_Page(area_, &b, 1);
  EXPECT_EQ(header_tops(), (std::vector<int>{14, 44}));
  Set_Section("                         ", 1);

  // Not editable: no active field, the fold boxes still work.
  Build_NA_EC0_Page(area_, &b, 0);
  for (auto* f : Of_Kind(SV_EDIT_DOUBLE)) EXPECT_FALSE(Active(f));
  for (auto* box : Of_Kind(SV_CHECK_BOX)) EXPECT_TRUE(Active(box));

  // The values that have a field, by their number in the block.
  std::set<int> fields;
  for (auto* f : Of_Kind(SV_EDIT_DOUBLE)) fields.insert(static_cast<int>(f->number - b.value) + 1);
  std::set<int> expected;
  const auto pair = [&](int n) { expected.insert({n, n + 1}); };
  const std::vector<int> building_kinds[4] = {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 6},
                                              {0, 1, 2, 3, 4}};
  for (int g = 0; g < 4; ++g)
    for (int k : building_kinds[g]) pair(NA_EC0_Building_Factor(g, k));
  for (int c = 0; c < 12; ++c)
    for (int i = 0; i < 4; ++i) expected.insert(NA_EC0_Building_Psi0(c) + i);
  for (int g = 0; g < 4; ++g) {
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) pair(NA_EC0_Bridge_Factor(g, k));
    if (g == 1) pair(NA_EC0_Bridge_Factor(1, 13));
    if (g == 2) pair(NA_EC0_Bridge_Factor(2, 14));
  }
  for (int r = 0; r < 14; ++r) expected.insert({NA_EC0_Road_Psi0(r), NA_EC0_Road_Psi0(r) + 1, NA_EC0_Road_Psi0(r) + 2});
  for (int r = 0; r < 7; ++r) expected.insert({NA_EC0_Foot_Psi0(r), NA_EC0_Foot_Psi0(r) + 1, NA_EC0_Foot_Psi0(r) + 2});
  for (int r = 0; r < 31; ++r) {
    expected.insert({NA_EC0_Rail_Psi0(r), NA_EC0_Rail_Psi0(r) + 2});
    if (r != 0 && r != 1 && r != 8) expected.insert(NA_EC0_Rail_Psi0(r) + 1);
  }
  for (int t = 1; t <= 3; ++t) expected.insert(NA_EC0_Rail_Factor_A(t));
  EXPECT_EQ(fields, expected);
  // Spot checks of the exclusions: building kind 5 outside the accidental
  // group, the bridges' construction loads, LM 71's psi1.
  EXPECT_EQ(fields.count(NA_EC0_Building_Factor(0, 5)), 0u);
  EXPECT_EQ(fields.count(NA_EC0_Bridge_Factor(0, 11)), 0u);
  EXPECT_EQ(fields.count(NA_EC0_Rail_Psi0(0) + 1), 0u);
}

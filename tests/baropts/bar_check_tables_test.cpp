// The table of the members to be designed for one check: the short tables,
// the design tables of the newer codes in both header forms, the crack
// tables in the short and the bond form, the deactivated rows, the bridge
// mapping and the protocol; every count line matches the lines that follow,
// and the tables render without unreadable blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "baropts/bar_tables.hpp"
#include "common/text/cp850.hpp"
#include "config.hpp"
#include "dialogs/dialog_fixture.hpp"
#include "host/desktop.h"
#include "material/grade_lists.hpp"
#include "support/text_files.hpp"
#include "uvd_internal.hpp"
#include "support/module_state.hpp"
#include "support/state/baropts.hpp"
#include "support/state/material.hpp"

namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Every "#SHOWTABLE" head: the count line "a b c" is followed by a + b + c
// caption lines and then by the layout line.
void Expect_Counts_Match(const std::string& text) {
  const std::vector<std::string> l = Split(text);
  const std::regex layout(R"(^ ?\d+ \d+ -1 -1( .*)?$)");
  for (std::size_t i = 0; i + 1 < l.size(); ++i) {
    if (l[i] != "#SHOWTABLE") continue;
    std::istringstream counts(l[i + 1]);
    int a = 0, b = 0, c = 0;
    counts >> a >> b >> c;
    const std::size_t next = i + 2 + static_cast<std::size_t>(a + b + c);
    ASSERT_LT(next, l.size()) << "block at line " << i + 1;
    EXPECT_TRUE(std::regex_match(l[next], layout))
        << "block at line " << i + 1 << " (" << l[i + 1] << "): line " << next + 1 << " is '"
        << cp850::ViewerToUtf8(l[next]) << "'";
  }
}

struct CheckTables : test_support::With_Module_State<DialogTest, test_support::Bar_Options_Switches,
                                                     test_support::Grade_Lists> {
  Bar_Options_Record* r[3] = {};
  void SetUp() override {
    DialogTest::SetUp();
    Reset_Bar_Tables();
    Reset_Bar_Check_Table();
    Set_Bar_Options_Mode(2);
    Set_Bar_Options_Creep_Group(1);
    Use_Application(104);
  }
  void TearDown() override {
    for (auto* p : r) Bar_Options_Free(p);
    Reset_Bar_Tables();
    Reset_Bar_Check_Table();
    With_Module_State::TearDown();
  }
  // Three members of the application: the second not designed.
  void Use_Application(int application) {
    host::Config c = host::GetConfig();
    c.application_number = application;
    host::SetConfig(c);
    Reset_Grade_Lists();
    for (auto*& p : r) {
      Bar_Options_Free(p);
      p = Bar_Options_New();
      p->Member_Kind = 3;
    }
    r[1]->Design_Member = 0;
  }
  std::string Table(int check, int form = 0) {
    return test_support::Written([&](FILE* f) {
      for (int i = 0; i < 3; ++i) Write_Bar_Check_Table(f, 7, i + 1, r[i], check, &form);
      Write_Bar_Check_Table(f, 7, 0, nullptr, check, &form);
    });
  }
  static bool Has(const std::string& text, const char* utf8) {
    return cp850::ViewerToUtf8(text).find(utf8) != std::string::npos;
  }
  std::string all;  // every table of the test, rendered at its end
  void Keep(const std::string& t) {
    Expect_Counts_Match(t);
    all += t;
  }
};

}  // namespace

TEST_F(CheckTables, ShortTables) {
  r[0]->D88_Concrete_Class = 3;
  r[0]->D88_Slab_Strip = 1;
  r[0]->D88_Full_Shear_Cover = 2;
  r[2]->D88_Shear_Design = 0;
  r[2]->Din_Fatigue_Check = 0;
  r[0]->Din_Fatigue_dSigma_RskV = 0.01;  // no shear reinforcement check
  r[2]->Ec2_Stress_Check = 0;
  for (int check : {1, 3, 7, 37, 47, 33, 43, 34, 44}) Keep(Table(check));
  test_support::Expect_Golden(all, test_support::Golden_Path("baropts", "bar_check_short_tables.txt"));
  EXPECT_TRUE(Has(Table(1), "    1    B45   BSt500      BSt500   -B-   ja   B╬\\2╬r  nein  k╬\\1╬r \n"));
  EXPECT_TRUE(Has(Table(1), "    3    B25   BSt500       ---     -B-   --   --   --   --\n"));
  EXPECT_TRUE(Has(Table(33), "    3      --- deaktiviert ---\n"));
  EXPECT_TRUE(Has(Table(33), "   nein    --  \n"));
  EXPECT_TRUE(Has(Table(37), "    2  \n"));  // the member list lists every member
  // Applications 33 and 35: no title and no rows in the member list.
  for (int application : {33, 35}) {
    Use_Application(application);
    const std::string list = Table(37);
    Expect_Counts_Match(list);
    EXPECT_FALSE(Has(list, "Tabelle der zu bemessenden"));
    EXPECT_FALSE(Has(list, "    1  "));
  }
}

TEST_F(CheckTables, DesignTablesInBothHeaderForms) {
  ASSERT_EQ(Get_NA_Set_Extra_Flag(), 0);
  std::string golden;
  for (int application : {220, 104}) {
    Use_Application(application);
    r[0]->Din_Shear_Joint = 1;
    r[0]->Din_Joint_Width = 25;
    r[0]->Din_Strut_Simplified = 1;
    r[2]->Din_Shear_Design = 0;
    r[2]->Din_Stirrup_Pos = Stirrup_List_Free_Index(1, application == 220 ? 1 : 0);
    r[0]->Ec2_Stirrup_Pos = Stirrup_List_Free_Index(1, application == 220 ? 1 : 0);
    const std::string din = Table(31), ec2 = Table(41);
    Keep(din);
    Keep(ec2);
    golden += din + ec2;
    // The first form (220): EN 1992-1-1 with an annex whose extra flag is
    // 0 has no compression-zone line; the second form (104) has none.
    EXPECT_EQ(Has(din, "Druckzonenhöhe"), application == 220);
    EXPECT_FALSE(Has(ec2, "Druckzonenhöhe"));
    EXPECT_EQ(std::count(din.begin(), din.end(), '\n'),
              std::count(ec2.begin(), ec2.end(), '\n') + (application == 220 ? 1 : 0))
        << application;
  }
  EXPECT_TRUE(Has(golden, "s.BSt╬\\l╬r"));
  EXPECT_TRUE(Has(golden, "6.0 30.0"));
  // Checks 51 and 59: the head, deactivated rows, no rows of designed members.
  const std::string onorm = Table(51);
  Keep(onorm);
  golden += onorm;
  EXPECT_TRUE(Has(onorm, "    2      --- deaktiviert ---"));
  EXPECT_FALSE(Has(onorm, "    1   "));
  // Columns: the head call writes no row.
  Use_Application(94);
  const std::string columns = Table(31);
  Keep(columns);
  golden += columns;
  EXPECT_FALSE(Has(columns, "    1   "));
  EXPECT_TRUE(Has(columns, "    3   "));
  test_support::Expect_Golden(golden, test_support::Golden_Path("baropts", "bar_check_design_tables.txt"));
}

TEST_F(CheckTables, CrackTables) {
  std::string golden;
  struct Case {
    int application, check, form;
  } cases[] = {{104, 2, 1}, {104, 2, 0}, {104, 32, 1}, {104, 32, 0}, {104, 42, 1},
               {104, 42, 0}, {33, 32, 0}, {242, 32, 1}, {115, 62, 0}, {94, 32, 1},
               {94, 42, 0},  {94, 52, 1}, {104, 52, 0}};
  for (const Case& c : cases) {
    Use_Application(c.application);
    r[0]->Din_Crack_Width_Class = 4;
    r[2]->Din_Crack_Width_Class = -1;
    r[2]->Din_Crack_Width = 0.35;
    r[0]->Ec2_Restraint_Kind = 3;
    if (c.application == 242) Set_Bar_Options_Mode(1);
    const std::string t = Table(c.check, c.form);
    Set_Bar_Options_Mode(2);
    SCOPED_TRACE(std::to_string(c.application) + " " + std::to_string(c.check));
    Keep(t);
    golden += t;
    if (c.application == 104 && c.check == 32 && c.form == 1) {
      EXPECT_TRUE(Has(t, "    1     16      16      0.15  "));
      EXPECT_TRUE(Has(t, "    3     16      16      0.35  "));
    }
    if (c.check == 52 || (c.application == 94 && c.check == 52)) {
      for (const std::string& l : Split(t)) {
        if (l.find("deaktiviert") != std::string::npos) {
          EXPECT_EQ(l.rfind(c.application == 94 ? std::string(20, ' ') + "    " : "    ", 0), 0u) << l;
        }
      }
    }
    if (c.application == 94) {
      EXPECT_FALSE(Has(t, "    1    ")) << "the head call writes no row";
    }
    if (c.application == 115) {
      EXPECT_TRUE(Has(t, "ol  or  ul  ur   schaft"));
    }
  }
  test_support::Expect_Golden(golden, test_support::Golden_Path("baropts", "bar_check_crack_tables.txt"));
}

TEST_F(CheckTables, FireTables) {
  // Only the frame applications (32, 33) keep the fire design of a member.
  auto members = [&](int application) {
    Use_Application(application);
    r[0]->Din_Fire_Sides = r[0]->Ec2_Fire_Sides = 15;
    r[0]->Din_Fire_Resistance = 3;
    r[0]->Din_Fire_Edge_Zone_Given = r[0]->Ec2_Fire_Edge_Zone_Given = 0.005;
    r[2]->Din_Fire_Sides = r[2]->Ec2_Fire_Sides = 0;
    r[2]->Din_Fire_Resistance = 9;  // beyond the classes
    r[2]->Din_Fire_No_Profile = 1;
    r[2]->Din_Fire_Aggregate = 1;
    r[2]->Din_Fire_Steel_Type = 5;
    r[2]->Ec2_Fire_Edge_Zone_Given = 1.5;
    r[2]->Ec2_Fire_Strength_Reduction = 1;
  };
  std::string golden;
  for (int application : {32, 33}) {
    members(application);
    for (int check : {71, 81, 72, 82}) {
      for (int form : {0, 2}) {
        const std::string t = Table(check, form);
        Keep(t);
        golden += t;
      }
    }
  }
  test_support::Expect_Golden(golden, test_support::Golden_Path("baropts", "bar_check_fire_tables.txt"));
  members(32);
  // The member that is not designed has its fire row all the same.
  EXPECT_FALSE(Has(golden, "deaktiviert"));
  const std::string din = Table(71), ec2 = Table(81);
  EXPECT_TRUE(Has(din, "    1      ja        90   10/500 o u l r   1.5    2300    obere     ---   "
                       "     ---      ---     'Heiß'   Quarz    warmgewalzt\n"));
  EXPECT_TRUE(Has(din, "    3     nein      ---    ---     ---     ---         ---       "
                       "   300        400      3.00    'Heiß' Kalkstein      ---    \n"));
  EXPECT_TRUE(Has(ec2, "    3      ja        90   10/500           1.5    2300    obere     ---   "
                       "     ---      1.50    'Kalt'"));
  EXPECT_TRUE(Has(Table(71, 2), "    1  F 120-A  4.20\n"));
  // A class beyond the table is brought back to the last one first.
  EXPECT_TRUE(Has(Table(71, 2), "    3  F 180-A  4.20\n"));
  EXPECT_TRUE(Has(Table(81, 2), "    1   R 90    2.10\n"));
  // Circles and rings are exposed all round.
  r[0]->Member_Kind = 4;
  EXPECT_TRUE(Has(Table(81), "    1      ja        90   10/500  außen    1.5"));
  // An annex set that does not leave the conductivity to the member.
  NA_EC2_Block* annex = Get_NA_EC2_Block();
  ASSERT_NE(annex, nullptr);
  const int32_t conductivity = annex->opt_conductivity;
  annex->opt_conductivity = 2;
  const std::string nad = Table(81);
  annex->opt_conductivity = conductivity;
  EXPECT_TRUE(Has(nad, "  1.5        s. NAD        ---  "));
  EXPECT_FALSE(Has(Table(71), "s. NAD"));
  // Without explanations: three zeros and no title.
  const int explanations = Get_Bar_Table_Explanations();
  Set_Bar_Table_Explanations(0);
  const std::string bare = Table(82, 2);
  Set_Bar_Table_Explanations(explanations);
  Keep(bare);
  EXPECT_EQ(bare.rfind("#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 1\n", 0), 0u);
}

TEST_F(CheckTables, BridgesProtocolAndRendering) {
  // Bridges: 63 and 93 print the fatigue tables of 33 and 43 with the
  // bridge wording.
  Use_Application(105);
  const std::string din = Table(33), ec2 = Table(43);
  Use_Application(115);
  const std::string fb = Table(63), en2 = Table(93);
  EXPECT_TRUE(Has(fb, "bezogene Spannungsschwingbreite"));
  auto rows = [](const std::string& t) { return t.substr(t.find("\n    1 ")); };
  EXPECT_EQ(rows(fb), rows(din));
  EXPECT_EQ(rows(en2), rows(ec2));
  r[0]->Ec2_Fatigue_dSigma_Rsk = 111.0;
  EXPECT_TRUE(Has(Table(93), "    1  111.0"));
  Use_Application(115);
  // A fire check is not lowered to 31: it keeps its own table.
  EXPECT_TRUE(Has(Table(81), "Brandseite o=oben"));
  EXPECT_NE(Table(81), Table(41));
  for (int check : {4, 5, 6, 35, 36, 50, 83, 100}) EXPECT_EQ(Table(check), "") << check;
  // A closing call on a closed table writes nothing.
  EXPECT_EQ(test_support::Written([](FILE* f) {
              Write_Bar_Check_Table(f, 1, 0, nullptr, 31, nullptr);
              Write_Bar_Check_Table(f, 1, -1, nullptr, 31, nullptr);
            }),
            "");
  // The record keeps the kind it was normalised for.
  Use_Application(94);
  r[0]->Member_Kind = -1;
  Table(34);
  EXPECT_EQ(r[0]->Member_Kind, 3);

  // All golden tables of this folder together render without faults.
  std::string doc;
  for (const char* name : {"bar_check_short_tables.txt", "bar_check_design_tables.txt",
                           "bar_check_crack_tables.txt", "bar_check_fire_tables.txt",
                           "bar_design_tables.txt",
                           "bar_material_tables.txt"})
    doc += test_support::File_Text(test_support::Golden_Path("baropts", name));
  ASSERT_FALSE(doc.empty());
  host::uvd::RenderReport report;
  int pages = 0;
  const std::string pdf = dir_ + "/tables.pdf";
  host::uvd::RenderDocument(doc, pdf.c_str(), nullptr, "tables", &pages, &report);
  EXPECT_GT(pages, 0);
  EXPECT_EQ(report.faults, 0);
  EXPECT_EQ(report.glyphs_outside, 0);
}

// Printouts of the surface design options: the design properties of a
// position, the overview table, the material tables and the tables of the
// positions to be designed per check.
#include "material/surface_options_print.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../../host/src/config.hpp"
#include "../../host/src/events.hpp"
#include "../../host/src/uvd_internal.hpp"
#include "annex/na_set.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "material/grade_lists.hpp"
#include "material/surface_options.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_update.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/material.hpp"
#include "support/state/host.hpp"

namespace {

// A headless surface host: its application number, the active proofs of
// the given check types and the module switches of the printouts.
class SurfacePrint
    : public test_support::ModuleStateTest<test_support::Surface_Options_Switches,
                                           test_support::Host_Config, test_support::Grade_Lists> {
 protected:
  // The temporary folder has to exist first, because Use_Application builds the output folder from
  // dir_. The rest fixes one common start for each test: application 104, mode 2, creep group on,
  // exposure group off, page mask 23, headings on and checks 31 and 41 active. A test that needs
  // something else changes it after this.
  void SetUp() override {
    char tmpl[] = "/tmp/surface_print_XXXXXX";
    // mkdtemp replaces the six X in place and so needs the writable array; a pointer to a string
    // literal would not do.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Use_Application(104);
    host::ResetEventSource();
    Reset_Grade_Lists();
    Reset_Surface_Printouts();
    Set_Extended_Options_Switch(0);
    Set_Surface_Options_Mode(2);
    Set_Surface_Options_Creep_Group(1);
    Set_Surface_Options_Exposure_Group(0);
    Set_Surface_Options_Page_Mask(23);
    Set_Surface_Options_Heading_Switch(1);
    Install_Proof_Hooks();
    Activate_Proofs({31, 41});
  }
  void TearDown() override {
    // The list points into types_ and proofs_, which end with the fixture. It is emptied first, so
    // that no module is left with pointers to destroyed records.
    Current_Proofs = Proof_List{nullptr, nullptr};
    Reset_Surface_Printouts();
    With_Module_State::TearDown();
    (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  // Replaces the whole host configuration, so the output folder and the headless mode are set
  // again on each call. Active proofs, mode, page mask and open tables are not set here, which
  // lets a test change the application half-way and keep the rest.
  void Use_Application(int application) {
    host::Config c;
    c.mode = host::Mode::Headless;
    c.out_dir = dir_ + "/out";
    c.application_number = application;
    host::SetConfig(c);
    Reset_Grade_Lists();
  }
  // Builds the doubly linked proof list inside the two vectors. Both get their full size before an
  // address is taken, because growing them later would move the records and break the links. For
  // {31, 41} the first record has no previous and points to the second, whose next is null. An
  // empty list of ids gives a null list.
  void Activate_Proofs(std::vector<int> ids) {
    types_.assign(ids.size(), Proof_Type_Record{});
    proofs_.assign(ids.size(), Proof_Record{});
    for (std::size_t i = 0; i < ids.size(); ++i) {
      types_[i].id = ids[i];
      proofs_[i].type = &types_[i];
      proofs_[i].active = 1;
      proofs_[i].previous = i > 0 ? &proofs_[i - 1] : nullptr;
      proofs_[i].next = i + 1 < ids.size() ? &proofs_[i + 1] : nullptr;
    }
    // Set last: the assign calls above have already invalidated the records of an earlier call, so
    // the head and tail must be replaced before a printout walks the list.
    Current_Proofs = ids.empty() ? Proof_List{nullptr, nullptr}
                                 : Proof_List{&proofs_.front(), &proofs_.back()};
  }
  // A record with the defaults of the current application.
  Surface_Options_Record Record() {
    // The template is looked up with the application number at the moment of the call.
    // Use_Application therefore has to come before Record(), and a record made earlier keeps the
    // defaults of the former application.
    Surface_Options_Record r;
    Surface_Options_Template_For(CurOb_Application_Number(), &r);
    return r;
  }
  static std::string Print(const std::function<void(FILE*)>& write) {
    return test_support::Written(write);
  }
  static void Expect_Golden(const std::string& text, const char* name) {
    test_support::Expect_Golden(text, test_support::Golden_Path("material", name));
  }
  // The lines of a text in the viewer's characters.
  static std::vector<std::string> Lines(const std::string& text) {
    // getline drops the line ends, and a final newline adds no empty entry. The last element is
    // thus the last printed line, which the tests rely on when they count from the back.
    std::vector<std::string> out;
    std::istringstream in(cp850::ViewerToUtf8(text));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  // Converts before searching, so umlauts and frame characters can be given as UTF-8. Tests that
  // call find on the text itself compare the raw CP850 bytes.
  static bool Has(const std::string& text, const char* utf8) {
    return cp850::ViewerToUtf8(text).find(utf8) != std::string::npos;
  }
  std::string dir_;
  std::vector<Proof_Type_Record> types_;
  std::vector<Proof_Record> proofs_;
};

// Three positions: two designed, the middle one not.
struct Positions {
  Surface_Options_Record r[3];
};

}  // namespace

// Mode 1 twice in a row: the first position brings the explanation sketch,
// the second refers to its page.
TEST_F(SurfacePrint, SketchOfApplication104) {
  Set_Surface_Options_Mode(1);
  Surface_Options_Record a = Record();
  a.Base_Stirrups = 0.01;  // not shown: height 2.5
  a.Net_Type = 2;
  a.Angle_Alpha = 15.0;
  a.Angle_Beta = 80.0;
  Surface_Options_Record b = Record();
  b.Base_Stirrups = 2.5;
  b.Rebar_Arrangement = 1;
  b.Transform_Method = 2;
  const std::string text = Print([&](FILE* f) {
    Write_Surface_Options_Sketch(f, 1, 1, nullptr);  // pending
    Write_Surface_Options_Sketch(f, 1, 1, &a);
    Write_Surface_Options_Sketch(f, 2, 1, &b);
  });
  Expect_Golden(text, "surface_sketch_104.txt");
  const std::vector<std::string> lines = Lines(text);
  // Counts the headings that were found. The checks in the loop run only when a block matches, so
  // without the final count of 2 a text with no sketch block would pass.
  int heads = 0;
  // Looks at three lines in a row: the graphic mark at i - 1, the layout line at i and the heading
  // at i + 1. The layout line tells the positions apart: "1 0 0" belongs to position 1 with the
  // full sketch, "1 0 1" to position 2 with the reference.
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    if (lines[i - 1] != "#SHOWGRAFIC") continue;
    if (lines[i] == "1 0 0") {
      EXPECT_EQ(lines[i + 1], " Bemessungseigenschaften der Position 1:");
      ++heads;
    }
    if (lines[i] == "1 0 1") {
      EXPECT_EQ(lines[i + 1], " Bemessungseigenschaften der Position 2:");
      EXPECT_EQ(lines[i + 2], " (vgl. Erläuterungsskizze Seite )");
      ++heads;
    }
  }
  EXPECT_EQ(heads, 2);
  // The two block heights. Position 1 leaves out its stirrups of 0.01 and stays at 2.5; the 2.7
  // goes with the 2.5 of position 2. Both are searched in the whole text, while the golden file
  // fixes where they stand.
  EXPECT_TRUE(Has(text, "0 17.5 2.500000 0"));
  EXPECT_TRUE(Has(text, "0 17.5 2.700000 0"));
  EXPECT_TRUE(Has(text, "«Thürlimann»"));
  // One explanation sketch only.
  EXPECT_EQ(text.find(" Erl\x84uterung zu"), text.rfind(" Erl\x84uterung zu"));
}

TEST_F(SurfacePrint, SketchOfBridgesAndWalls) {
  Use_Application(115);
  // Each of the two checks brings its own heading, 61 that of DIN-Fb 102 and 91 that of EC 2-2, so
  // both are active to have both in one sketch.
  Activate_Proofs({61, 91});
  Surface_Options_Record r = Record();
  const std::string bridge = Print([&](FILE* f) { Write_Surface_Options_Sketch(f, 4, 2, &r); });
  Expect_Golden(bridge, "surface_sketch_115.txt");
  EXPECT_TRUE(Has(bridge, "Nachweise nach DIN-Fb 102:"));
  EXPECT_TRUE(Has(bridge, "Nachweise nach EC 2-2 (Betonbrücken):"));
  EXPECT_TRUE(Has(bridge, " (BSt 500 = BSt 500 B)"));
  EXPECT_FALSE(Has(bridge, "Transformation"));

  Use_Application(94);
  Activate_Proofs({});
  Set_Surface_Options_Exposure_Group(1);
  Surface_Options_Record w = Record();
  w.Din_Exposure_XC = 3;
  w.Din_Exposure_XF = 9;
  w.Ec2_Exposure_XC = 12;
  w.Ec2_Exposure_XF = 9;
  const std::string walls = Print([&](FILE* f) { Write_Surface_Options_Sketch(f, 1, 0, &w); });
  Expect_Golden(walls, "surface_sketch_94.txt");
  EXPECT_TRUE(Has(walls, "   Expositionsklasse:  XC2, XM2, WO "));
  EXPECT_TRUE(Has(walls, "   Expositionsklasse:  ???, ???, WO "));
  EXPECT_TRUE(Has(walls, "max ρ = 8.0%"));
}

TEST_F(SurfacePrint, SketchWithoutProofsOrOutsideTheApplications) {
  Activate_Proofs({});
  // 20 is the usual mask 23 without the bits 1 and 2.
  Set_Surface_Options_Page_Mask(20);
  Surface_Options_Record r = Record();
  const std::string text = Print([&](FILE* f) { Write_Surface_Options_Sketch(f, 7, 0, &r); });
  // The string runs over several lines on purpose: the line beginning with "Maximaler" must follow
  // the position heading and its layout line directly, with no heading of a check in between.
  EXPECT_NE(text.find("#SHOWTABLE\n1 0 0\n Position 7:\n0 0 -1 -1\n   Maximaler"),
            std::string::npos)
      << text;

  // Application 100 has none of these printouts. The sketch stays empty in each of the three
  // modes, with a record and with null, and so does the overview row.
  Use_Application(100);
  for (int mode : {0, 1, 2}) {
    EXPECT_EQ(Print([&](FILE* f) { Write_Surface_Options_Sketch(f, 1, mode, &r); }), "");
    EXPECT_EQ(Print([&](FILE* f) { Write_Surface_Options_Row(f, 1, 1, &r, 1, 1, 1, 0); }), "");
    EXPECT_EQ(Print([&](FILE* f) { Write_Surface_Options_Sketch(f, 1, mode, nullptr); }), "");
  }
  // Application 100 left the pending flag alone: after the sketch that was
  // written in 104, mode 1 refers to it.
  Use_Application(104);
  // The text is thrown away. The call is made for the state it leaves behind: the explanation
  // sketch now counts as written.
  Print([&](FILE* f) { Write_Surface_Options_Sketch(f, 1, 1, &r); });
  Use_Application(100);
  // In application 104 a null record makes the sketch pending again. Had that happened here too,
  // position 2 below would bring the full sketch and not the reference to its page.
  Write_Surface_Options_Sketch(nullptr, 1, 1, nullptr);
  Use_Application(104);
  EXPECT_TRUE(Has(Print([&](FILE* f) { Write_Surface_Options_Sketch(f, 2, 1, &r); }),
                  "(vgl. Erläuterungsskizze"));
  // A null stream writes nothing and does not fail.
  Write_Surface_Options_Sketch(nullptr, 1, 2, &r);
  Write_Surface_Options_Row(nullptr, 1, 1, &r, 1, 1, 1, 0);
  Write_Surface_Materials_DIN(nullptr, 1, 0, &r);
  Write_Surface_Check_Options(nullptr, 1, 1, &r, 31, nullptr);
}

TEST_F(SurfacePrint, OverviewTables) {
  Use_Application(94);
  Surface_Options_Record w = Record();
  w.Axis_Dist_Top_1 = 3.0;
  w.Base_Reinf_Top_2 = 2.57;
  Surface_Options_Record off = Record();
  off.Design_Switch = 0;
  // The rows of one table come from separate calls, and the module remembers between them that a
  // table is open. The null record ends it; the second null record finds nothing open and must add
  // no further end mark.
  const std::string walls = Print([&](FILE* f) {
    Write_Surface_Options_Row(f, 1, 1, &w, 4.5, 2.75, 24.0, 1);
    Write_Surface_Options_Row(f, 2, 1, &off, 4.5, 2.75, 24.0, 0);
    Write_Surface_Options_Row(f, 3, 1, &w, 6.125, 3.0, 30.0, 0);
    Write_Surface_Options_Row(f, 0, 0, nullptr, 0, 0, 0, 0);
    Write_Surface_Options_Row(f, 0, 0, nullptr, 0, 0, 0, 0);  // closed already
  });
  Use_Application(104);
  Surface_Options_Record p = Record();
  p.Rebar_Arrangement = 1;
  Surface_Options_Record q = Record();
  q.Rebar_Arrangement = 5;
  // The same function prints another kind of table in application 104. The closing call passes
  // position -1 here and 0 above: the null record ends the table, not the number.
  const std::string positions = Print([&](FILE* f) {
    Write_Surface_Options_Row(f, 3, 0, &p, 0, 0, 0, 0);
    Write_Surface_Options_Row(f, 4, 0, &q, 0, 0, 0, 0);
    Write_Surface_Options_Row(f, -1, 0, nullptr, 0, 0, 0, 0);
  });
  Expect_Golden(walls + positions, "surface_overview_tables.txt");
  const std::vector<std::string> wl = Lines(walls);
  EXPECT_EQ(wl.back(), "#END_OF_TEXT");
  // Rows are counted from the back, so the length of the head does not matter. The end mark is
  // last and position 3, with its thickness argument 6.125, stands directly before it.
  EXPECT_EQ(wl[wl.size() - 2].substr(0, 13), "    3  6.125 ");
  EXPECT_EQ(wl[wl.size() - 3].substr(wl[wl.size() - 3].size() - 5), " ja  ");
  EXPECT_TRUE(Has(positions, " Bemessungseigenschaften der Position 3:"));
  // Arrangement 1 prints S, while 5 has no letter and prints a question mark; the next column is
  // the same in both rows.
  EXPECT_TRUE(Has(positions, "  S    8.0\n"));
  EXPECT_TRUE(Has(positions, "  ?    8.0\n"));
}

TEST_F(SurfacePrint, MaterialTables) {
  Set_Surface_Options_Exposure_Group(1);
  const int free_pos = Concrete_List_Free_Index(1);
  Surface_Options_Record a = Record();
  // At the free list position the record's own values are printed, hence the density 1850. Record
  // c stays on a listed class, so its 2400 is ignored and 2200 appears.
  a.Din_Concrete_Pos = free_pos;
  a.Din_Density = 1850;
  a.Din_Creep_Shrinkage = 1;
  a.Din_Creep_Coeff = 0.001;  // dashes at exactly 0.001
  a.Din_Shrink_Strain = -0.001;
  a.Din_Exposure_XC = 2;
  a.Din_Exposure_XF = 9;
  a.Ec2_Exposure_XC = 2;
  a.Ec2_Exposure_XF = 9;
  Surface_Options_Record b = Record();
  b.Design_Switch = 0;
  Surface_Options_Record c = Record();
  c.Din_Density = 2400;  // a normal class prints 2200
  c.Din_Creep_Shrinkage = 1;
  c.Din_Creep_Coeff = 2.25;
  c.Din_Shrink_Strain = -0.4;
  c.Ec2_Rebar_Pos = Rebar_List_Free_Index(1, 1) + 2;  // the lattice girder
  c.Ec2_Exposure_XC = 12;
  const Surface_Options_Record* rows[] = {&a, &b, &c};
  // The DIN table is written and closed before the EC 2 table starts. The search for row starts
  // below depends on this order.
  auto both = [&](FILE* f) {
    for (int i = 0; i < 3; ++i) Write_Surface_Materials_DIN(f, i + 1, 0, rows[i]);
    Write_Surface_Materials_DIN(f, 0, 0, nullptr);
    for (int i = 0; i < 3; ++i) Write_Surface_Materials_EC2(f, i + 1, 0, rows[i]);
    Write_Surface_Materials_EC2(f, 1, 0, nullptr);  // a null record closes
  };
  const std::string text = Print(both);
  Expect_Golden(text, "surface_material_tables.txt");
  const std::vector<std::string> l = Lines(text);
  // Returns the first line with this start. Both tables number their rows alike, and the DIN table
  // was written first, so the DIN row is the one found. Without a match the result is empty and
  // the comparison fails.
  auto row = [&](const char* start) {
    for (const std::string& s : l)
      if (s.rfind(start, 0) == 0) return s;
    return std::string();
  };
  EXPECT_EQ(row("    1   ").substr(0, 21), "    1    frei    1850");
  EXPECT_NE(row("    3   ").find(" 2200"), std::string::npos);
  EXPECT_NE(text.find("  ---    --- "), std::string::npos);  // DIN row 1: at the limits
  EXPECT_NE(text.find(" 2.250 -0.400"), std::string::npos);
  EXPECT_TRUE(Has(text, " Gitter "));
  EXPECT_TRUE(Has(text, " XC1 XM2 WO "));  // the DIN set
  EXPECT_TRUE(Has(text, " XC1 ??? WO "));  // the EC 2 set
  EXPECT_TRUE(Has(text, " ??? XF1 WO "));
  EXPECT_EQ(std::count(l.begin(), l.end(), "#END_OF_TEXT"), 2);

  // The page mask gates each table, also its closing call; so do the
  // active proofs.
  Set_Surface_Options_Page_Mask(16);
  EXPECT_EQ(Print([&](FILE* f) {
              Write_Surface_Materials_DIN(f, 1, 0, &a);
              Write_Surface_Materials_DIN(f, 0, 0, nullptr);
            }),
            "");
  Set_Surface_Options_Page_Mask(23);
  Activate_Proofs({41});
  EXPECT_EQ(Print([&](FILE* f) { Write_Surface_Materials_DIN(f, 1, 0, &a); }), "");
  // This leaves the EC 2 table open. The Reset_Surface_Printouts that follows drops that state;
  // otherwise the mode 1 rows would continue this table and its head would be missing.
  EXPECT_NE(Print([&](FILE* f) { Write_Surface_Materials_EC2(f, 1, 0, &a); }), "");

  // Mode 1: no fctm, creep or exposure columns.
  Reset_Surface_Printouts();
  Set_Surface_Options_Mode(1);
  const std::string mode1 = Print([&](FILE* f) {
    Write_Surface_Materials_EC2(f, 1, 0, &c);
    Write_Surface_Materials_EC2(f, 0, 0, nullptr);
  });
  // The newlines on both sides pin whole lines, so a further column in the layout line or in the
  // list of widths fails the check.
  EXPECT_NE(mode1.find("\n1 1 -1 -1 3 0 0 0 0 0 0 0 1\n6.3 28.5 68.0\n"), std::string::npos)
      << mode1;
  EXPECT_FALSE(Has(mode1, "ctm"));
}

TEST_F(SurfacePrint, DesignTables) {
  // The expected texts, the golden file among them, hold for this annex setting only. With another
  // one the comparisons below would say nothing, so the test stops here.
  ASSERT_EQ(Get_NA_Set_Extra_Flag(), 0);  // the Eurocode values of the test run
  Surface_Options_Record a = Record();
  a.D88_Concrete_Class = 3;
  a.D88_Full_Shear_Cover = 2;
  a.Din_Min_Reinf = 2;
  a.Din_Shear_Joint = 1;
  a.Din_Joint_Surface = 1;
  a.Din_Strut_Simplified = 1;
  a.Ec2_Shear_Design = 0;
  Surface_Options_Record off = Record();
  off.Design_Switch = 0;
  Surface_Options_Record c = Record();
  c.D88_Concrete_Class = 7;  // outside the table
  c.D88_Shear_Design = 0;
  c.Din_No_Min_Shear_Reinf = 1;
  c.Din_Stirrup_Pos = Stirrup_List_Free_Index(1, 1);
  const Surface_Options_Record* rows[] = {&a, &off, &c};
  // Prints one complete table for a check: the three records as rows 1 to 3 of position 5, then
  // the closing call. Check 1 is printed although only 31 and 41 are active, so these tables do
  // not depend on the proof list as the material tables do.
  auto table = [&](int check) {
    return Print([&](FILE* f) {
      for (int i = 0; i < 3; ++i) Write_Surface_Check_Options(f, 5, i + 1, rows[i], check, nullptr);
      Write_Surface_Check_Options(f, 5, 0, nullptr, check, nullptr);
    });
  };
  const std::string d88 = table(1);
  const std::string din = table(31);
  const std::string ec2 = table(41);
  const std::string onorm = table(51);
  Expect_Golden(d88 + din + ec2 + onorm, "surface_design_tables_104.txt");
  EXPECT_TRUE(Has(d88, "    B45"));
  EXPECT_TRUE(Has(d88, "    ???"));
  EXPECT_TRUE(Has(d88, " nein  --   --   --\n"));
  // Mode 2 with a plate: 5 + 4 explanation lines, the national annex of
  // the run gives no compression-zone line for EN 1992-1-1.
  EXPECT_EQ(ec2.substr(0, 18), "#SHOWTABLE\n0 1 9\n ");
  EXPECT_FALSE(Has(ec2, "Druckzonenhöhe"));
  // One line more than the 9 of the EC 2 head, in step with the compression-zone line that is
  // expected here and must be missing there.
  EXPECT_EQ(din.substr(0, 19), "#SHOWTABLE\n0 1 10\n ");
  EXPECT_TRUE(Has(din, "Druckzonenhöhe"));
  EXPECT_TRUE(Has(din, "s.BSt╬\\l╬r"));
  EXPECT_TRUE(Has(din, "    rau    "));
  EXPECT_EQ(Lines(onorm).back(), "#END_OF_TEXT");
  // rfind with start 0 compares the beginning of the line only. Table 51 must still be closed
  // properly, but no line of it may begin like row 1.
  for (const std::string& l : Lines(onorm)) EXPECT_NE(l.rfind("    1", 0), 0u) << l;

  // Walls: the DIN set shows "ja", the EC 2 set the direction.
  Use_Application(94);
  // Made after the change to application 94, so that it carries the wall defaults. Both sets get
  // the same codes, 2 and 1, which shows that the difference between "ja" and "B1" comes from the
  // check and not from the record.
  Surface_Options_Record w = Record();
  w.Din_Min_Reinf = 2;
  w.Din_Wall_Direction = 1;
  w.Ec2_Min_Reinf = 2;
  w.Ec2_Wall_Direction = 1;
  const std::string wd = Print([&](FILE* f) {
    Write_Surface_Check_Options(f, 2, 1, &w, 31, nullptr);
    Write_Surface_Check_Options(f, 2, 0, &w, 31, nullptr);
  });
  const std::string we = Print([&](FILE* f) {
    Write_Surface_Check_Options(f, 2, 1, &w, 41, nullptr);
    Write_Surface_Check_Options(f, 2, 0, &w, 41, nullptr);
  });
  EXPECT_NE(wd.find("  ja  0.20"), std::string::npos) << wd;
  EXPECT_NE(we.find("  B1  0.20"), std::string::npos) << we;

  // Bridges: 61 prints the table of 31, 81 (a fire check) none.
  Use_Application(114);
  // Record a still has the defaults of application 104. That is enough here, because only the
  // steel note and the start of the row are checked, not the values.
  const std::string bridge = Print([&](FILE* f) {
    Write_Surface_Check_Options(f, 2, 1, &a, 61, nullptr);
    Write_Surface_Check_Options(f, 2, 0, nullptr, 61, nullptr);
  });
  EXPECT_TRUE(Has(bridge, "(BSt 500 = BSt 500 B"));
  EXPECT_TRUE(Has(bridge, "    1   "));
  EXPECT_EQ(Print([&](FILE* f) { Write_Surface_Check_Options(f, 2, 1, &a, 81, nullptr); }), "");
  Use_Application(100);
  EXPECT_EQ(table(31), "");
}

TEST_F(SurfacePrint, CrackTables) {
  Surface_Options_Record a = Record();
  a.D88_Crack_Width_Class = 4;
  a.Din_Crack_Width_Class = -1;
  a.Din_Crack_Width = 0.35;
  a.Din_Restraint_Inside = 1;
  a.Ec2_Restraint_Kind = 3;
  a.Ec2_Bond = 1;
  Surface_Options_Record c = Record();
  c.Din_Crack_Width_Class = 2;
  c.Ec2_Crack_Check = 0;
  // The form is handed over by address, since the tables without forms pass a null pointer in its
  // place.
  const int value_form = 0, class_form = 1;
  auto table = [&](int check, const int* form) {
    return Print([&](FILE* f) {
      Write_Surface_Check_Options(f, 1, 1, &a, check, form);
      Write_Surface_Check_Options(f, 1, 2, &c, check, form);
      Write_Surface_Check_Options(f, 1, 0, nullptr, check, form);
    });
  };
  std::string all;
  // The golden file holds the eight tables in this order, each check with the value form first and
  // then the class form. Another order of the loops would need a new golden file.
  for (int check : {2, 32, 42, 52})
    for (const int* form : {&value_form, &class_form}) all += table(check, form);
  Expect_Golden(all, "surface_crack_tables_104.txt");
  // Both records have a row in table 32, so counted from the back the end mark is followed by
  // record c at size - 2 and record a at size - 3.
  const std::vector<std::string> v32 = Lines(table(32, &class_form));
  // Class code -1 prints the record's w_k,u, class code 2 prints 0.30.
  EXPECT_NE(v32[v32.size() - 3].find("   0.35 0.35"), std::string::npos) << v32[v32.size() - 3];
  EXPECT_NE(v32[v32.size() - 2].find("   0.30 0.30"), std::string::npos) << v32[v32.size() - 2];
  const std::vector<std::string> v2 = Lines(table(2, &class_form));
  EXPECT_NE(v2[v2.size() - 3].find("     0.20   "), std::string::npos) << v2[v2.size() - 3];
  // EN 1992-1-1, value form, no restraint: dashes and four blanks.
  const std::string v42 = table(42, &value_form);
  EXPECT_NE(v42.find("  schlecht"), std::string::npos);
  // The three literals join into one string; the middle one is the four blanks.
  EXPECT_NE(v42.find("    ---     " "    " " nein   langfristig"), std::string::npos) << v42;
  // Head of 14 lines, one row (the second record has no crack check), end.
  EXPECT_EQ(std::count(v42.begin(), v42.end(), '\n'), 16);

  // Walls, value form: one crack width and no time factors.
  Use_Application(94);
  Surface_Options_Record w = Record();
  const std::string walls = Print([&](FILE* f) {
    Write_Surface_Check_Options(f, 1, 1, &w, 32, &value_form);
    Write_Surface_Check_Options(f, 1, 0, nullptr, 32, &value_form);
  });
  const std::vector<std::string> wl = Lines(walls);
  EXPECT_EQ(wl[1], "1 0 3");
  EXPECT_NE(wl[wl.size() - 2].find("     gut       0.30      ja "), std::string::npos)
      << wl[wl.size() - 2];
  EXPECT_EQ(wl[wl.size() - 2].find("langfristig"), std::string::npos);

  // Heading switch off: the head is the layout and the column lines.
  Set_Surface_Options_Heading_Switch(0);
  const std::vector<std::string> bare = Lines(table(32, &value_form));
  EXPECT_EQ(bare[1], "0 0 0");
  EXPECT_EQ(bare[2], " 3 0 -1 -1 2");
}

TEST_F(SurfacePrint, FatigueStressWaterAndDeflectionTables) {
  Set_Extended_Options_Switch(1);
  Surface_Options_Record a = Record();
  a.Din_Fatigue_dSigma_Rsk = 0.01;  // no shear reinforcement check
  a.Ec2_Deflection_Z2 = 0;
  Surface_Options_Record c = Record();
  c.Din_Fatigue_dSigma_RskV = 70.0;
  c.Ec2_Deflection_Limit = 12.5;
  c.Din_Stress_Check = 0;
  // Closes the table after each check, so the next check begins with its own head and the results
  // can be joined or compared singly.
  auto table = [&](int check) {
    return Print([&](FILE* f) {
      Write_Surface_Check_Options(f, 3, 1, &a, check, nullptr);
      Write_Surface_Check_Options(f, 3, 2, &c, check, nullptr);
      Write_Surface_Check_Options(f, 3, 0, nullptr, check, nullptr);
    });
  };
  std::string all;
  for (int check : {3, 33, 43, 34, 44, 35, 45, 48}) all += table(check);
  Expect_Golden(all, "surface_check_tables_104.txt");
  // The 0.01 in record a counts as zero: with one decimal it prints 0.0, and the shear part shows
  // "nein" and dashes. Record c keeps the default 85 of application 104 and shows its own 70.0.
  EXPECT_NE(table(33).find("    1    0.0    28   nein    --  \n"), std::string::npos) << table(33);
  EXPECT_NE(table(33).find("    2   85.0    28    ja    70.0 \n"), std::string::npos);
  // Record a has Z2 = 0 and prints dashes in place of a limit; record c prints the 12.5 set above.
  EXPECT_NE(table(48).find("    1    --- \n    2    12.5\n"), std::string::npos) << table(48);
  const std::string stress = table(34);
  // Head of 11 lines, one row (the second has no stress check), end.
  EXPECT_EQ(std::count(stress.begin(), stress.end(), '\n'), 13);
  EXPECT_EQ(table(38), "");

  Set_Surface_Options_Heading_Switch(0);
  // The 38 characters are the lines up to the first column title: 11 + 7 + 13 + 5 with their
  // newlines, and then the two characters " P".
  EXPECT_EQ(table(44).substr(0, 38), "#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 1\n 5.4\n P");

  Set_Surface_Options_Heading_Switch(1);
  Use_Application(115);
  EXPECT_TRUE(Has(table(63), "bezogene Spannungsschwingbreite"));
}

// The golden printouts together render without unreadable blocks and
// without glyphs outside the text area.
TEST_F(SurfacePrint, AllPrintoutsRender) {
  // Reads the stored golden files, not fresh printouts, so the result does not depend on which
  // tests ran before. The list is kept by hand: a new golden printout is rendered here only after
  // its name is added.
  std::string doc;
  for (const char* name :
       {"surface_sketch_104.txt", "surface_sketch_115.txt", "surface_sketch_94.txt",
        "surface_overview_tables.txt", "surface_material_tables.txt",
        "surface_design_tables_104.txt", "surface_crack_tables_104.txt",
        "surface_check_tables_104.txt"})
    doc += test_support::File_Text(test_support::Golden_Path("material", name));
  ASSERT_FALSE(doc.empty());
  host::uvd::RenderReport report;
  int pages = 0;
  // Lies in the test's own folder, which TearDown removes together with the PDF.
  const std::string pdf = dir_ + "/printouts.pdf";
  host::uvd::RenderDocument(doc, pdf.c_str(), nullptr, "printouts", &pages, &report);
  EXPECT_GT(pages, 0);
  EXPECT_EQ(report.faults, 0);
  EXPECT_EQ(report.glyphs_outside, 0);
}

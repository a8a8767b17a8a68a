// The working copy, the code switches, the pages and the sheet of the
// surface design options.
#include "baropts/surface_sheet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "common/text/cp850.hpp"
#include "dialogs/dialog_fixture.hpp"
#include "dialogs/psc_store.hpp"
#include "host/desktop.h"
#include "material/grade_lists.hpp"
#include "material/surface_options.hpp"
#include "support/module_state.hpp"
#include "support/state/material.hpp"

namespace {

// Drives the surface options through their whole path: Surface_Options_To_Sheet loads a record
// into the global working copy w, a test edits w or lets a page or the scripted sheet do so, and
// Sheet_To_Surface_Options writes it back, narrowed by the record's Group_Mask. Other tests cover
// the switches between design codes, the selection boxes behind that mask, the named data sets and
// the pages built from w. The application number steers loading and page contents, so a test sets
// it before loading. w, Surface_Sheet, the mode and the page mask are globals shared by all tests;
// the fixture puts back those it saved, but not w.
Surface_Options_Sheet_Values& w = Surface_Options_Sheet_Copy;

struct SurfaceSheet : test_support::With_Module_State<DialogTest, test_support::Grade_Lists> {
  Surface_Options_Record* r = nullptr;
  // These initialisers run when the fixture is constructed, before SetUp, so they hold the values
  // from before the test and TearDown can put them back.
  const int mode = Get_Surface_Options_Mode();
  const int pages = Get_Surface_Options_Page_Mask();
  const int creep = Get_Surface_Options_Creep_Group();
  const Surface_Sheet_State sheet = Surface_Sheet;
  void SetUp() override {
    DialogTest::SetUp();
    App(104);
    Reset_Grade_Lists();  // the lists of this application, not of an earlier test's
    // The fixture owns this record; a new one is made for each test and TearDown frees it.
    r = Surface_Options_New();
    ASSERT_NE(r, nullptr);
  }
  void TearDown() override {
    Surface_Options_Free(r);
    Set_Surface_Options_Mode(mode);
    Set_Surface_Options_Page_Mask(pages);
    Set_Surface_Options_Creep_Group(creep);
    Surface_Sheet = sheet;
    App(58);
    With_Module_State::TearDown();
  }
  // Changes only the application number in a copy of the current host configuration, so the script
  // and output settings already there survive.
  static void App(int a) {
    host::Config c = host::GetConfig();
    c.application_number = a;
    host::SetConfig(c);
  }
  // The number comes from the member, not from the last App call: a test that had switched to 105
  // is back on 104 after loading a script.
  void Script(const std::string& text) {
    UseScript(text);
    App(application);
  }
  int application = 104;
  // The number bound to the first field after the text `label`.
  static double* Field_After(int view, const char* label) {
    // Once the label has been met the flag stays set, and the number is tested in the same pass,
    // so a labelled item with its own number is returned itself. A missing label, or no number
    // after it, gives null.
    bool seen = false;
    for (const Scrollable_View_Item* i = SV_Area(view)->first; i; i = i->next) {
      if (i->text && std::string(i->text) == label) seen = true;
      if (seen && i->number) return i->number;
    }
    return nullptr;
  }
  std::string Texts(int view) const {
    // Each text is closed by a bar, so comparing the whole result with one text and its bar also
    // proves that the view shows nothing else.
    std::string all;
    for (const Scrollable_View_Item* i = SV_Area(view)->first; i; i = i->next)
      if (i->text) all += std::string(i->text) + "|";
    return all;
  }
};

// ---- working copy -------------------------------------------------------------

TEST_F(SurfaceSheet, PageFormsLoadAndStore) {
  const int free = Concrete_List_Free_Index(1);
  // One trip through the working copy: set changes the fresh record, check_copy looks at the
  // loaded copy, edit changes it, check_record looks at the stored result. A null step is skipped.
  struct Case {
    const char* what;
    int app;
    void (*set)(Surface_Options_Record&);
    void (*check_copy)(const Surface_Options_Sheet_Values&);
    void (*edit)(Surface_Options_Sheet_Values&);
    void (*check_record)(const Surface_Options_Record&);
  } cases[] = {
      {"full shear cover 2", 104, [](Surface_Options_Record& x) { x.D88_Full_Shear_Cover = 2; },
       [](const Surface_Options_Sheet_Values& c) {
         // The record's single number is split in two: 2 loads as switched on with range 1, and
         // the untouched pair is joined to 2 again on storing.
         EXPECT_EQ(c.d88_full_cover_on, 1);
         EXPECT_EQ(c.d88_full_cover_range, 1);
       },
       nullptr, [](const Surface_Options_Record& x) { EXPECT_EQ(x.D88_Full_Shear_Cover, 2); }},
      {"full shear cover off", 104, [](Surface_Options_Record& x) { x.D88_Full_Shear_Cover = 1; },
       nullptr, [](Surface_Options_Sheet_Values& c) { c.d88_full_cover_on = 0; },
       [](const Surface_Options_Record& x) { EXPECT_EQ(x.D88_Full_Shear_Cover, 0); }},
      {"strut angle", 104, [](Surface_Options_Record& x) {
         x.Ec2_Strut_Angle = 0.05;
         x.Ec2_Strut_Simplified = 1;
       },
       [](const Surface_Options_Sheet_Values& c) { EXPECT_EQ(c.ec2.strut_minimised, 1); },
       [](Surface_Options_Sheet_Values& c) {
         // With the minimised choice taken back, the typed 35 replaces the 0.05 and the simplified
         // flag is stored as 0.
         c.ec2.strut_minimised = 0;
         c.r.Ec2_Strut_Angle = 35;
       },
       [](const Surface_Options_Record& x) {
         EXPECT_EQ(x.Ec2_Strut_Angle, 35);
         EXPECT_EQ(x.Ec2_Strut_Simplified, 0);
       }},
      {"t0 rounds after adding 0.1", 104, nullptr, nullptr,
       [](Surface_Options_Sheet_Values& c) {
         // 27.4 + 0.1 = 27.5 rounds up to 28, while 27.3 + 0.1 = 27.4 gives 27. Rounding without
         // the addition would give 27 for both.
         c.din.t0 = 27.4;
         c.ec2.t0 = 27.3;
       },
       [](const Surface_Options_Record& x) {
         EXPECT_EQ(x.Din_Load_Age_Days, 28);
         EXPECT_EQ(x.Ec2_Load_Age_Days, 27);
       }},
      {"exposure --- stores 0", 104, [](Surface_Options_Record& x) {
         x.Din_Exposure_XC = 3;
         x.Din_Exposure_XF = 0;
         x.Din_Exposure_W = 99;  // beyond its list: loads as "---"
       },
       [](const Surface_Options_Sheet_Values& c) {
         EXPECT_EQ(c.din.exposure_on, 1);
         // Record values count from 1 and list positions from 0, so XC 3 is position 2. The "---"
         // entry is position 10 for XF and 4 for W; both are stored as 0, so the 99 does not
         // survive.
         EXPECT_EQ(c.din.exposure[0], 2);
         EXPECT_EQ(c.din.exposure[1], 10);
         EXPECT_EQ(c.din.exposure[2], 4);
       },
       nullptr,
       [](const Surface_Options_Record& x) {
         EXPECT_EQ(x.Din_Exposure_XC, 3);
         EXPECT_EQ(x.Din_Exposure_XF, 0);
         EXPECT_EQ(x.Din_Exposure_W, 0);
       }},
      {"exposure box off", 104, [](Surface_Options_Record& x) {
         x.Ec2_Exposure_XC = 3;
         x.Ec2_Exposure_XF = 2;
         x.Ec2_Exposure_W = 2;
       },
       nullptr, [](Surface_Options_Sheet_Values& c) { c.ec2.exposure_on = 0; },
       [](const Surface_Options_Record& x) {
         // Switching the box off clears XC alone; XF and W keep their 2.
         EXPECT_EQ(x.Ec2_Exposure_XC, 0);
         EXPECT_EQ(x.Ec2_Exposure_XF, 2);
         EXPECT_EQ(x.Ec2_Exposure_W, 2);
       }},
      {"wall direction 121", 121, [](Surface_Options_Record& x) { x.Din_Wall_Direction = 2; },
       [](const Surface_Options_Sheet_Values& c) { EXPECT_EQ(c.din.wall_direction, 1); }, nullptr,
       nullptr},
      {"wall direction bridge", 115, [](Surface_Options_Record& x) { x.Ec2_Wall_Direction = 2; },
       [](const Surface_Options_Sheet_Values& c) { EXPECT_EQ(c.ec2.wall_direction, 0); }, nullptr,
       nullptr},
      {"transformation of 105", 105, nullptr,
       [](const Surface_Options_Sheet_Values& c) { EXPECT_EQ(c.transform_method, 0); }, nullptr,
       [](const Surface_Options_Record& x) { EXPECT_EQ(x.Transform_Method, 2); }},
      {"crack code", 104, [](Surface_Options_Record& x) { x.Ec2_Crack_Code_1 = 4; },
       [](const Surface_Options_Sheet_Values& c) {
         // The record holds a code number, the copy a list position: 4 loads as position 1, and
         // the edit below stores position 1 as 4 and position 0 as 1.
         EXPECT_EQ(c.ec2.crack_code, 1);
         EXPECT_EQ(c.din.crack_code, 0);
       },
       [](Surface_Options_Sheet_Values& c) {
         c.din.crack_code = 1;
         c.ec2.crack_code = 0;
       },
       [](const Surface_Options_Record& x) {
         EXPECT_EQ(x.Din_Crack_Code_1, 4);
         EXPECT_EQ(x.Ec2_Crack_Code_1, 1);
       }},
      {"restraint off", 104, nullptr, nullptr,
       [](Surface_Options_Sheet_Values& c) { c.din.restraint_on = 0; },
       [](const Surface_Options_Record& x) { EXPECT_EQ(x.Din_Restraint_Kind, 3); }},
  };
  // The application comes first because loading and storing depend on it: under 105 an untouched
  // transformation of 0 is stored as method 2. Refilling the record then keeps one case's changes
  // out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App(c.app);
    Surface_Options_Fill(r);
    if (c.set) c.set(*r);
    Surface_Options_To_Sheet(r);
    if (c.check_copy) c.check_copy(w);
    if (c.edit) c.edit(w);
    // Mask 0 lifts the restriction to chosen groups, so the edited fields reach the record
    // whichever group they belong to.
    r->Group_Mask = 0;
    Sheet_To_Surface_Options(r);
    if (c.check_record) c.check_record(*r);
  }
  (void)free;
}

TEST_F(SurfaceSheet, FreeConcreteStrainsShowPositiveAndOnlyTheFreeEntryStoresThem) {
  const int free = Concrete_List_Free_Index(1);
  ASSERT_GE(free, 0);
  r->Ec2_Concrete_Pos = free;
  // The sign turns on both ways: -2.2 in the record is 2.2 in the copy, and a typed 2.4 goes back
  // as -2.4.
  r->Ec2_Eps_C2 = -2.2;
  Surface_Options_To_Sheet(r);
  EXPECT_DOUBLE_EQ(w.ec2.eps_c2, 2.2);
  w.ec2.eps_c2 = 2.4;
  w.r.Ec2_Fck = 33;
  Sheet_To_Surface_Options(r);
  EXPECT_DOUBLE_EQ(r->Ec2_Eps_C2, -2.4);
  EXPECT_DOUBLE_EQ(r->Ec2_Fck, 33);

  // A listed class keeps the free values of the record.
  r->Ec2_Concrete_Pos = 2;
  Surface_Options_To_Sheet(r);
  // Read after the load, so the checks below judge the store alone. The 9 and 99 typed next must
  // not get through while position 2 is chosen.
  const double fck = r->Ec2_Fck, eps = r->Ec2_Eps_C2;
  w.ec2.eps_c2 = 9;
  w.r.Ec2_Fck = 99;
  Sheet_To_Surface_Options(r);
  EXPECT_DOUBLE_EQ(r->Ec2_Eps_C2, eps);
  EXPECT_DOUBLE_EQ(r->Ec2_Fck, fck);
}

TEST_F(SurfaceSheet, StirrupBeyondTheFreeGradeBecomesTheFreeEntryWithTheLongitudinalValues) {
  const int steel_free = Rebar_List_Free_Index(1, 0), stirrup_free = Stirrup_List_Free_Index(1, 0);
  ASSERT_GE(steel_free, 0);
  ASSERT_GE(stirrup_free, 0);
  // Position 20 has to lead to a grade above 13, otherwise the replacement tested here would not
  // be reached.
  ASSERT_GT(Rebar_List_To_Grade(20, 1), 13);
  Surface_Options_To_Sheet(r);
  ASSERT_EQ(w.newer, 0);
  w.r.Ec2_Rebar_Pos = steel_free;
  // Unusual values on purpose: when 456 and 190000 turn up in the stirrup fields, they can only
  // have come from the longitudinal steel.
  w.r.Ec2_Rebar_Fyk = 456;
  w.r.Ec2_Rebar_Es = 190000;
  w.r.Ec2_Stirrup_Pos = 20;  // e.g. a copy carried over from another set
  Sheet_To_Surface_Options(r);
  EXPECT_EQ(r->Ec2_Stirrup_Pos, stirrup_free);
  EXPECT_DOUBLE_EQ(r->Ec2_Stirrup_Steel_Fyk, 456);
  EXPECT_DOUBLE_EQ(r->Ec2_Stirrup_Steel_Es, 190000);
}

TEST_F(SurfaceSheet, GroupMaskLeavesOtherGroupsAsTheyWere) {
  Surface_Options_To_Sheet(r);
  w.r.Axis_Dist_Top_1 = 7.5;       // bit 3
  w.r.Max_Reinf_Ratio = 3.0;       // bit 2
  w.r.D88_Crack_Width = 0.4;       // bit 8
  // Bit 0 accompanies the group bits of a selective mask. Only the axis group is chosen, so 7.5 is
  // stored while the 3.0 and the 0.4 stay in the copy.
  r->Group_Mask = 1 | SURF_GROUP_AXIS;
  const double ratio = r->Max_Reinf_Ratio, crack = r->D88_Crack_Width;
  Sheet_To_Surface_Options(r);
  EXPECT_DOUBLE_EQ(r->Axis_Dist_Top_1, 7.5);
  EXPECT_DOUBLE_EQ(r->Max_Reinf_Ratio, ratio);
  EXPECT_DOUBLE_EQ(r->D88_Crack_Width, crack);
}

TEST_F(SurfaceSheet, StressFactorsOfAZeroStrengthKeepTheOldFactor) {
  // -12 / -20 = 0.6. With strength 0 there is nothing to divide by, and the old factor, the third
  // argument, comes back.
  EXPECT_DOUBLE_EQ(Surface_Sheet_Stress_Factor(-12, -20, 0.5), 0.6);
  EXPECT_DOUBLE_EQ(Surface_Sheet_Stress_Factor(-12, 0, 0.5), 0.5);
  // A free concrete without strength, limits given as values.
  r->Din_Concrete_Pos = Concrete_List_Free_Index(1);
  r->Din_Fck = 0;
  r->Din_Stress_Limit_Mode = 2;
  r->Din_Stress_Factor_Concrete = 0.45;
  Surface_Options_To_Sheet(r);
  // Checked after loading and again after storing, since limits given as values are converted with
  // the strength in both directions. isfinite rejects infinity as well as NaN.
  EXPECT_TRUE(std::isfinite(w.din.factor_concrete));
  Sheet_To_Surface_Options(r);
  EXPECT_TRUE(std::isfinite(r->Din_Stress_Factor_Concrete));
}

TEST_F(SurfaceSheet, CodeSwitches) {
  Set_Surface_Options_Mode(2);
  Surface_Options_To_Sheet(r);
  w.din.restraint_on = 0;
  w.r.Din_Crack_Width = 0.2;
  w.r.Din_Fck = 44;  // a material: stays behind
  const double ec2_fck = w.r.Ec2_Fck;
  // The arguments are the code left and the code entered, 1 for the DIN set and 4 for the EC 2
  // set. The unknown code 0 is refused with 0, while staying on 4 counts as a success.
  EXPECT_EQ(Surface_Options_Code_Switch(0, 4), 0);
  EXPECT_EQ(Surface_Options_Code_Switch(4, 4), 1);
  EXPECT_EQ(Surface_Options_Code_Switch(1, 4), 1);
  // The flag outside w.r and the width inside it both have to arrive, since the check options of a
  // set are spread over the two places.
  EXPECT_EQ(w.ec2.restraint_on, 0);
  EXPECT_DOUBLE_EQ(w.r.Ec2_Crack_Width, 0.2);
  EXPECT_DOUBLE_EQ(w.r.Ec2_Fck, ec2_fck);

  // And back: the EC 2 set's check options, not its materials.
  w.r.Ec2_Crack_Width = 0.45;
  w.ec2.transverse_on = 0;
  w.r.Ec2_Fck = 55;
  const double din_fck = w.r.Din_Fck;
  EXPECT_EQ(Surface_Options_Code_Switch(4, 1), 1);
  EXPECT_DOUBLE_EQ(w.r.Din_Crack_Width, 0.45);
  EXPECT_EQ(w.din.transverse_on, 0);
  EXPECT_DOUBLE_EQ(w.r.Din_Fck, din_fck);

  // This variant takes the materials along as well: the strength 37 arrives, and so does an alpha
  // of 0.0, which is not mistaken for a missing value.
  w.r.Ec2_Alpha = 0.0;
  w.r.Ec2_Fck = 37;
  EXPECT_EQ(Surface_Options_Code_Switch_DIN_EC2(4, 1), 1);
  EXPECT_DOUBLE_EQ(w.r.Din_Fck, 37);
  EXPECT_DOUBLE_EQ(w.r.Din_Alpha, 0.0);
  EXPECT_EQ(Surface_Options_Code_Switch_DIN_EC2(4, 2), 0);
}

// ---- selection -----------------------------------------------------------------

TEST(SurfaceSheetSelection, BareHeadingsTakeTheirItemsOnlyForTheOlderGroups) {
  int box[32] = {};
  box[1] = box[5] = box[10] = box[16] = 1;
  // Headings 1 and 5 have no item ticked, so each brings its whole group: bits 1 to 4 (0x1E) and 5
  // to 9 (0x3E0). Headings 10 and 16 add only their own bit. Bit 24 comes from the second
  // argument, as its box is off, and bit 0 marks the mask as selective.
  const int mask = Surface_Sheet_Selection_Mask(box, 1 << 24);
  EXPECT_EQ(mask, 1 | 0x1E | 0x3E0 | (1 << 10) | (1 << 24) | (1 << 16));
  int start[32];
  Surface_Sheet_Selection_Start(0, 104, start);
  EXPECT_EQ(start[24], 0);
  EXPECT_EQ(start[22], 1);
  // Bit 11 is not in this mask, so box 11 is switched on by its heading's bit 10 alone.
  Surface_Sheet_Selection_Start((1 << 10) | 1, 103, start);
  EXPECT_EQ(start[11], 1);
  EXPECT_EQ(start[22], 0);
}

// ---- module state and data sets -----------------------------------------------

TEST_F(SurfaceSheet, TitleAndWidth) {
  // The limit is 79 characters: 80 are not cut off but replaced by the default title, 79 are kept
  // in full.
  Set_Surface_Options_Title(std::string(80, 'x').c_str());
  EXPECT_STREQ(Surface_Sheet.title, "Positionsbezogene Bemessungsoptionen");
  Set_Surface_Options_Title(std::string(79, 'y').c_str());
  EXPECT_EQ(std::strlen(Surface_Sheet.title), 79u);
  // A width of 400 is raised to 450, and the box column is placed to match.
  Set_Surface_Options_Page_Width(400);
  EXPECT_EQ(Surface_Sheet.page_width, 450);
  EXPECT_EQ(Surface_Sheet.column_box, 195);
}

TEST_F(SurfaceSheet, DataSetRoundTrip) {
  Surface_Options_To_Sheet(r);
  w.r.Axis_Dist_Top_2 = 6.25;
  w.din.restraint_on = 0;
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  Write_Surface_Options_Set(f, nullptr);
  // Going back to the start is needed to read what was just written, and C demands a repositioning
  // or flush between writing and reading one stream.
  std::rewind(f);
  // Both values are spoilt first, so finding the old ones afterwards proves that they came out of
  // the file.
  w.r.Axis_Dist_Top_2 = 1;
  w.din.restraint_on = 1;
  Read_Surface_Options_Set(f, nullptr);
  std::fclose(f);
  EXPECT_DOUBLE_EQ(w.r.Axis_Dist_Top_2, 6.25);
  EXPECT_EQ(w.din.restraint_on, 0);
}

// The working copy stored into a fresh record.
Surface_Options_Record* Stored_Copy() {
  // The caller owns the returned record and has to free it.
  Surface_Options_Record* out = Surface_Options_New();
  // Defaults go in first, so fields that the store leaves alone are equal in two such records and
  // do not disturb a comparison.
  Surface_Options_Defaults(Surface_Options_Template(), out);
  out->Group_Mask = 0;
  Sheet_To_Surface_Options(out);
  return out;
}

TEST_F(SurfaceSheet, NamedDataSetThroughTheStoreFile) {
  const std::string dram = dir_ + "/dram";
  ASSERT_EQ(std::system(("mkdir -p '" + dram + "'").c_str()), 0);
  // The store file is looked for under this directory, so the variable is set before the first
  // index is read.
  setenv("DRAM", dram.c_str(), 1);
  const std::string file = dram + "/" + CurOb_Programstring() + ".PSC";
  std::remove(file.c_str());
  // The store hands the contents of a set to these two functions, so they are registered before
  // anything is saved or loaded.
  PSC_Set_Callbacks(Read_Surface_Options_Set, Write_Surface_Options_Set, nullptr);

  Surface_Options_To_Sheet(r);
  w.r.Axis_Dist_Top_2 = 6.25;
  w.r.D88_Crack_Width_Class = 5;
  w.r.Ec2_Fck = 37;
  w.din.restraint_on = 0;
  Surface_Options_Record* saved = Stored_Copy();
  // The result is not checked: the store file has just been removed, so there is nothing to list
  // yet.
  Read_PSC_Index("RUZUD_DATA");
  ASSERT_EQ(Save_PSC_Record("RUZUD_DATA", "Decke 1"), 1);

  Surface_Options_To_Sheet(r);  // the working copy back to the defaults
  ASSERT_EQ(Read_PSC_Index("RUZUD_DATA"), 1);
  PSC_Select(PSC_First_Record());
  ASSERT_EQ(Load_Selected_PSC_Record(), 1);
  Surface_Options_Record* loaded = Stored_Copy();
  // Walks the field table, so a field added to it is compared here without further work, and a
  // mismatch is reported by its name.
  for (int i = 0; i < Surface_Option_Field_Count; ++i) {
    const Surface_Option_Field& f = Surface_Option_Fields[i];
    EXPECT_EQ(Surface_Option_Value(loaded, f), Surface_Option_Value(saved, f)) << f.name;
  }
  // Guards against both records merely holding the defaults, which the loop above would accept.
  EXPECT_DOUBLE_EQ(loaded->Axis_Dist_Top_2, 6.25);
  EXPECT_EQ(loaded->D88_Crack_Width_Class, 5);

  // A damaged set is refused with a message and the working copy stays.
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The heading lines are well formed, so the index still lists one set; only its contents
    // cannot be read, and the failure shows when the set is loaded.
    std::fputs("##### RUZUD_DATA\n~~~~~ Decke 2\n~~~~~ 0\n   12 kaputt\n\n", f);
    std::fclose(f);
  }
  // Differs from the 6.25 saved earlier, so a partly loaded or reset copy would be noticed.
  w.r.Axis_Dist_Top_2 = 3.5;
  ASSERT_EQ(Read_PSC_Index("RUZUD_DATA"), 1);
  PSC_Select(PSC_First_Record());
  Load_Selected_PSC_Record();
  EXPECT_NE(Transcript().find("beschädigt"), std::string::npos) << Transcript();
  EXPECT_DOUBLE_EQ(w.r.Axis_Dist_Top_2, 3.5);
  EXPECT_EQ(w.r.D88_Crack_Width_Class, 5);

  Surface_Options_Free(saved);
  Surface_Options_Free(loaded);
  // The index and the environment variable outlive the test, so both are cleared for whatever runs
  // next.
  Free_PSC_Index();
  unsetenv("DRAM");
}

// ---- pages --------------------------------------------------------------------

TEST_F(SurfaceSheet, Pages) {
  const int view = Create_Scrollable_View(10, 10, 500, 400, 0, 1);
  Surface_Options_To_Sheet(r);
  w.r.Design_Switch = 0;
  Surface_Options_Page_General(view);
  EXPECT_EQ(Texts(view), "Die Position soll bemessen werden|");
  w.r.Design_Switch = 1;
  // Net types count from 0, the picture names from 1: type 0 must show the picture ending in 1,
  // type 3 the one ending in 4.
  for (int net = 0; net < 4; ++net) {
    w.r.Net_Type = net;
    Surface_Options_Page_General(view);
    const std::string name = "fwbemop_Richt" + std::to_string(net + 1);
    bool found = false;
    for (const Scrollable_View_Item* i = SV_Area(view)->first; i; i = i->next)
      if (i->kind == SV_BITMAP && i->text && std::string(i->text).find(name) != std::string::npos)
        found = true;
    EXPECT_TRUE(found) << net;
  }
  EXPECT_NE(Texts(view).find("Schnittgr"), std::string::npos);
  // z points down: the z- rows are the top layer.
  EXPECT_EQ(Field_After(view, "z-"), &w.r.Axis_Dist_Top_1);
  EXPECT_EQ(Field_After(view, "z+"), &w.r.Axis_Dist_Bottom_1);
  App(105);
  Surface_Options_To_Sheet(r);
  Surface_Options_Page_General(view);
  // The same view showed this text before, so its absence also proves that building a page removes
  // the previous items.
  EXPECT_EQ(Texts(view).find("Schnittgr"), std::string::npos);

  App(103);
  Surface_Options_To_Sheet(r);
  Surface_Options_Page_DIN1045(view);
  EXPECT_NE(Texts(view).find("Hauptdruckspannungsnachweis"), std::string::npos);
  w.r.D88_Crack_Width_Class = 4;
  Surface_Options_Page_DIN1045(view);
  EXPECT_NE(Texts(view).find("Heft 400, Tabelle 17.6-1"), std::string::npos);

  App(104);
  Set_Surface_Options_Mode(2);
  Surface_Options_To_Sheet(r);
  w.r.Ec2_Concrete_Pos = 2;
  Surface_Options_Page_EC2(view);
  EXPECT_EQ(Texts(view).find("berechnen"), std::string::npos);
  EXPECT_EQ(Texts(view).find("-1- und -2-"), std::string::npos);
  w.r.Ec2_Concrete_Pos = Concrete_List_Free_Index(1);
  w.r.Ec2_Fck = 30;
  w.r.Ec2_Density = 2400;
  // The flag is a request, as if the button had been pressed: the next build computes the modulus
  // for the free concrete and resets the flag.
  w.ec2.ecm_button = 1;
  Surface_Options_Page_EC2(view);
  // The mean strength is 30 + 8 = 38, so 22000 * 3.8^0.3 is about 32840; the tolerance of 50
  // leaves room for a rounded result.
  EXPECT_NEAR(w.r.Ec2_Ecm, 22000 * std::pow(3.8, 0.3), 50);  // 22 (fcm / 10)^0.3 GPa
  EXPECT_EQ(w.ec2.ecm_button, 0);
  w.r.Ec2_Crack_Check = 1;
  Surface_Options_Page_EC2(view);
  EXPECT_EQ(Field_After(view, "z-"), &w.r.Ec2_Bar_Dia_Top_1);
  SV_Release(view);
}

TEST_F(SurfaceSheet, StaggeredRowsGreyWithTheirEnableFlagOff) {
  const int view = Create_Scrollable_View(10, 10, 500, 400, 0, 1);
  Surface_Options_To_Sheet(r);
  // Both switches are on so that the page builds the staggered shear rows at all.
  w.r.Design_Switch = 1;
  w.r.D88_Shear_Design = 1;
  for (int enabled : {0, 1}) {
    w.r.D88_Shear_Rows_Enabled = enabled;
    Surface_Options_Page_DIN1045(view);
    int rows = 0, subscripts = 0;
    for (const Scrollable_View_Item* i = SV_Area(view)->first; i; i = i->next) {
      // Items without a text are passed over, since a std::string must not be built from a null
      // pointer.
      if (!i->text) continue;
      const std::string t = i->text;
      if (t == "gestaffelte Bewehrung" || i->bound == &w.r.D88_Shear_K_Factor) {
        ++rows;
        // A row without an enable flag could not turn grey, so the pointer is required before it
        // is read.
        ASSERT_NE(i->active, nullptr) << t;
        EXPECT_EQ(*i->active, enabled) << t;
      }
      if (t == "0       1" || t == "0       2" || t == "011") {
        ++subscripts;
        // The subscripts are judged by colour, not by a flag: black when the rows are enabled,
        // grey when they are not.
        EXPECT_EQ(Rgb(i->colour), enabled ? 0u : 0xBEBEBEu) << t;
      }
    }
    // Without these counts the test would pass even if no item had matched.
    EXPECT_EQ(rows, 3) << enabled;
    EXPECT_EQ(subscripts, 4) << enabled;
  }
  SV_Release(view);
}

// The field bound to a value, or null.
const Scrollable_View_Item* Field_Of(int view, const double* value) {
  for (const Scrollable_View_Item* i = SV_Area(view)->first; i; i = i->next)
    if (i->number == value) return i;
  return nullptr;
}

TEST_F(SurfaceSheet, LightweightDensityComputedCreepAndTheEc2SetOfApplication94) {
  const int view = Create_Scrollable_View(10, 10, 500, 400, 0, 1);
  Set_Surface_Options_Mode(2);
  Set_Surface_Options_Creep_Group(1);
  Surface_Options_To_Sheet(r);
  int light = -1;
  for (int p = 0; p < 40 && light < 0; ++p) {
    // Reset for each position, so a call that leaves it untouched cannot match with the kind of
    // the position before.
    int kind = -1;
    Concrete_List_Properties(4, p, 1800, &kind, nullptr, nullptr, nullptr);
    if (kind == 1) light = p;
  }
  ASSERT_GE(light, 0);
  w.r.Ec2_Concrete_Pos = light;
  // The density is kept between 800 and 2000, and the build writes the limited value back into the
  // copy: 2400 becomes 2000, 500 becomes 800.
  for (const auto& [typed, shown] : {std::pair{2400.0, 2000.0}, std::pair{500.0, 800.0}}) {
    w.r.Ec2_Density = typed;
    Surface_Options_Page_EC2(view);
    EXPECT_DOUBLE_EQ(w.r.Ec2_Density, shown) << typed;
  }

  // Computed creep: the coefficient comes from the creep rows and cannot be typed.
  w.r.Ec2_Concrete_Pos = 8;
  w.r.Ec2_Creep_Shrinkage = 1;
  w.ec2.compute_creep = 1;
  // An impossible coefficient, so a result between 0.5 and 6 can only have been computed by the
  // build.
  w.r.Ec2_Creep_Coeff = -5;
  Surface_Options_Page_EC2(view);
  EXPECT_GT(w.r.Ec2_Creep_Coeff, 0.5);
  EXPECT_LT(w.r.Ec2_Creep_Coeff, 6.0);
  const Scrollable_View_Item* phi = Field_Of(view, &w.r.Ec2_Creep_Coeff);
  ASSERT_NE(phi, nullptr);
  // A field without a flag counts as editable, so the lock needs a flag that is present and 0.
  ASSERT_NE(phi->active, nullptr);
  EXPECT_EQ(*phi->active, 0);

  // Application 94: every build of the DIN page carries its set into the EC 2 set.
  App(94);
  Surface_Options_To_Sheet(r);
  w.r.Din_Concrete_Pos = Concrete_List_Free_Index(7);
  w.r.Din_Fck = 41;
  w.din.restraint_on = 0;
  w.r.Din_Crack_Width = 0.35;
  Surface_Options_Page_DIN(view);
  // Here the concrete goes along with the check options, unlike in Surface_Options_Code_Switch.
  EXPECT_EQ(w.r.Ec2_Concrete_Pos, w.r.Din_Concrete_Pos);
  EXPECT_DOUBLE_EQ(w.r.Ec2_Fck, 41);
  EXPECT_DOUBLE_EQ(w.r.Ec2_Crack_Width, 0.35);
  EXPECT_EQ(w.ec2.restraint_on, 0);
  SV_Release(view);
}

// ---- the sheet, scripted ---------------------------------------------------------

TEST_F(SurfaceSheet, SheetCancelKeepsTheNormalisedRecordAndOkClearsTheMask) {
  Script("button 2\n");
  Surface_Options_To_Sheet(r);
  // Taken after the load, because the cancelled sheet is measured against the record as loading
  // left it, not as it was created.
  const Surface_Options_Record opened = *r;
  w.r.Axis_Dist_Top_1 = 9;
  Script("button 2\n");
  EXPECT_EQ(Surface_Options_Sheet(r), 0);
  EXPECT_EQ(std::memcmp(r, &opened, sizeof opened), 0);

  // A selective mask from an earlier run must not survive a plain OK, which covers all groups and
  // leaves 0.
  r->Group_Mask = 1 | SURF_GROUP_AXIS;
  Script("button 1\n");
  EXPECT_EQ(Surface_Options_Sheet(r), 1);
  EXPECT_EQ(r->Group_Mask, 0);
  Script("button 3\n");
  EXPECT_EQ(Surface_Options_Sheet(r), 2);
}

TEST_F(SurfaceSheet, SelectiveOkStoresTheComposedMask) {
  Script("button 6\nbutton 1\n");
  EXPECT_EQ(Surface_Options_Sheet(r), 1);
  int boxes[32];
  // The script ticks nothing, so the expected mask is composed from the boxes as they stand for a
  // record with mask 0.
  Surface_Sheet_Selection_Start(0, 104, boxes);
  EXPECT_EQ(r->Group_Mask, Surface_Sheet_Selection_Mask(boxes, 0));
  EXPECT_EQ(r->Group_Mask & (1 << 24), 0);
  EXPECT_NE(r->Group_Mask & SURF_GROUP_AXIS, 0);
}

TEST_F(SurfaceSheet, SheetStartsAtTheFirstPageThatExists) {
  Set_Surface_Options_Page_Mask(2 | 16);
  // The mask leaves two pages, so page 5 does not exist and the sheet has to fall back to the
  // first.
  Surface_Sheet.current_page = 5;
  Script("snapshot surface_first.png\nbutton 10002\nsnapshot surface_second.png\nbutton 2\n");
  EXPECT_EQ(Surface_Options_Sheet(r), 0);
  // Pages are counted among those that exist: the second here is the one of mask bit 16, reached
  // by button 10002.
  EXPECT_EQ(Surface_Sheet.current_page, 2);
}

}  // namespace

namespace {

// Every page of a plate with the newer groups on its own sheet, shown
// screen by screen down to its end (snapshots in the script's out folder).
TEST_F(SurfaceSheet, EveryPageDrawsOnTheSheet) {
  Set_Surface_Options_Mode(2);
  Set_Surface_Options_Page_Mask(1 | 2 | 4 | 16);
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE(page);
    Surface_Sheet.current_page = page;
    // The scroll position is kept between sheets, so it is reset to show each page from its top.
    Surface_Sheet.origin_x = Surface_Sheet.origin_y = 0;
    const std::string p = "surface_page" + std::to_string(page);
    std::string script = "snapshot " + p + ".png\n";
    for (int k = 1; k <= 7; ++k)  // down the slider, a page at a time
      script += "click 556 395\nsnapshot " + p + "_" + std::to_string(k) + ".png\n";
    Script(script + "button 2\n");
    // Read after Script, so the resource directories are added to the configuration that already
    // holds the new script.
    host::Config c = host::GetConfig();
    const std::string root = STAIRS_SOURCE_DIR;
    c.resource_dirs = {root + "/data/private", root + "/data/install"};
    host::SetConfig(c);
    EXPECT_EQ(Surface_Options_Sheet(r), 0);
    EXPECT_EQ(Surface_Sheet.current_page, page);
  }
}

}  // namespace

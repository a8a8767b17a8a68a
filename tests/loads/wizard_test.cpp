// The load-structure wizard: its host interface, the two sheets run on
// headless scripts, and the building and steel schemes as tables of inputs
// and what they generate.

#include <string>

#include "common/text.hpp"
#include "dialogs/view_area.hpp"
#include "loads/editor/wizard.hpp"
#include "loads_fixture.hpp"
#include "screen.hpp"
#include "support/text_files.hpp"

namespace {

// Tests the wizard at three levels: the scheme flags set and read by the host, whole dialog runs
// driven by scripted clicks and keys, and the two generators called directly on filled input
// records. A dialog test first offers schemes and then runs a script, because the wizard takes its
// list from the flags. The generators read Building_Input() and Steel_Input() and write to
// Load_Model and the group names. The inputs outlive a dialog run, so they are reset after each
// test, and tests that generate twice free the model in between.
class Wizard_Test : public Loads_Test {
 protected:
  void TearDown() override {
    Building_Input() = Building_Scheme_Input{};
    Steel_Input() = Steel_Scheme_Input{};
    Loads_Test::TearDown();
  }
  static void Offer(std::initializer_list<int> slots, int selected) {
    int32_t flags[kWizard_Slot_Count] = {};
    // The array covers all kWizard_Slot_Count slots, so flags left by an earlier call are cleared
    // too; a shorter array would leave the slots behind it as they were.
    for (int s : slots) flags[s] = 1;
    Set_Wizard_Schemes(flags, selected, kWizard_Slot_Count);
  }
  void Run(const std::string& text) {
    // The script must be in place before the graphics start. A failed ASSERT below leaves only
    // Run, not the test that called it, so the checks after Run still execute.
    script_.Use(text, true, 1024, 768);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Load_Structure_Wizard();
  }
  // The sheets stand at the screen's centre: the first sheet's list row,
  // and a number field of the input page at its place in the page.
  static std::string List_Row(int row) {
    // Rows are 16 pixels high and the click goes 8 pixels into the row. Row 1 gives x = 512 - 166
    // + 60 = 406 and y = 384 - 210 + 187 + 2 + 16 + 8 = 387.
    return "click " + std::to_string(512 - 166 + 60) + " " +
           std::to_string(384 - 210 + 187 + 2 + 16 * row + 8) + "\n";
  }
  static std::string Field(int x, int y) {
    // Field(16, 54) gives x = 346 + 24 + 16 + 4 = 390 and y = 174 + 53 + 54 - 4 = 277.
    return "click " + std::to_string(512 - 166 + 24 + x + 4) + " " +
           std::to_string(384 - 210 + 53 + y - 4) + "\n";
  }
  static int Count_Folders() { return Load_Model.folders.count; }
};

TEST_F(Wizard_Test, HostFlagsSetAndGiveBackTheSelection) {
  const int32_t flags[3] = {1, 0, 1};
  Set_Wizard_Schemes(flags, 2, 3);
  EXPECT_EQ(Wizard_List_Selection(), 1);
  int32_t out[20];
  // The sevens show how far the call writes: ten slots are filled, and out[10] keeps its 7
  // although there is room for 20.
  for (int32_t& v : out) v = 7;
  int32_t selected = -5, count = 0;
  Get_Wizard_Schemes(out, &selected, &count, 20);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[3], 0);  // slots beyond n keep their flags
  EXPECT_EQ(out[10], 7);
  // A selected scheme that is not offered: the last offered one before it.
  Set_Wizard_Schemes(flags, 1, 3);
  EXPECT_EQ(Wizard_List_Selection(), 0);
  const int32_t later[3] = {0, 0, 1};
  Set_Wizard_Schemes(later, 1, 3);
  // Slot 2 is offered, but it lies behind the selected slot 1, and the search for a substitute
  // goes backwards only.
  EXPECT_EQ(Wizard_List_Selection(), -1);
  Set_Wizard_Schemes(flags, 2, 0);  // nothing changes
  EXPECT_EQ(Wizard_List_Selection(), -1);
}

TEST_F(Wizard_Test, TheStateRecordCarriesTheSchemes) {
  Load_Model_State s;
  s.wizard_count = 3;
  s.wizard_values[0] = 1, s.wizard_values[2] = 1;
  s.wizard_selection = 2;
  Set_Load_Model_State(&s);
  Load_Model_State back;
  Get_Load_Model_State(&back);
  EXPECT_EQ(back.wizard_count, 10);
  EXPECT_EQ(back.wizard_selection, 2);
  EXPECT_EQ(back.wizard_values[2], 1);
}

TEST_F(Wizard_Test, NothingOfferedShowsNothing) {
  Run("");
  EXPECT_EQ(Transcript().find("Assistent"), std::string::npos);
  EXPECT_EQ(Load_Model.actions.count, 0);
}

TEST_F(Wizard_Test, TheListHoldsTheOfferedSchemesInSlotOrder) {
  Offer({2, 5}, 2);
  Fill_Wizard_Schemes();
  EXPECT_STREQ(Wizard_Schemes[2].name, "Stahlbau nach DIN 18800");
  EXPECT_STREQ(Wizard_Schemes[5].name, "Gehwegbrücken (DIN 1072)"_cp);
  // The second line is slot 5: a footbridge with display code 5.
  Run(List_Row(1) + "button 2\nbutton 2\n");
  EXPECT_EQ(Load_Model.display_code, 5);
  EXPECT_GT(Load_Model.actions.count, 0);
  int32_t selected = 0;
  Get_Wizard_Schemes(nullptr, &selected, nullptr, 10);
  EXPECT_EQ(selected, 5);
  // The first line is the steel scheme: nothing to count, display code 2.
  Free_Load_Model();
  Run(List_Row(0) + "button 2\nbutton 2\n");
  EXPECT_EQ(Load_Model.display_code, 2);
  EXPECT_EQ(Load_Model.actions.count, 0);
}

// The list selection and whether the explanation box below the list holds
// text ("+") or not ("-"), noted at the waits where it changed.
std::string g_explained;
void Look_At_Explanation() {
  const host::Framebuffer& screen = host::Screen();
  const int x = 512 - 166, y = 384 - 210;
  bool text = false;
  // The scan covers x 351 to 673 and y 436 to 536 of the screen, and one pixel of value 0 is
  // enough to count as text.
  for (int py = y + 262; py <= y + 362 && !text; ++py)
    for (int px = x + 5; px <= x + 327 && !text; ++px)
      text = screen.pixels[static_cast<std::size_t>(py * screen.width + px)] == 0;
  std::string seen = std::to_string(Wizard_List_Selection()) + (text ? "+" : "-");
  // The size is tested first: on a shorter string the unsigned subtraction would wrap around and
  // compare would throw. An entry equal to the end of the string is not added again, so repeated
  // waits leave one entry.
  if (g_explained.size() < seen.size() ||
      g_explained.compare(g_explained.size() - seen.size(), seen.size(), seen) != 0)
    g_explained += seen;
}

TEST_F(Wizard_Test, TheExplanationBoxIsFilledForTheSteelSchemeOnly) {
  Offer({2, 5}, 2);
  g_explained.clear();
  // The steps of Run are written out here because the look has to be registered between the set-up
  // and the start of the wizard.
  script_.Use(List_Row(1) + List_Row(0) + "button 1\n", true, 1024, 768);
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  Init_RFont();
  Init_Prop_Sheets();
  Define_Sometimes_Function(&Look_At_Explanation, 0);
  Load_Structure_Wizard();
  // Unregistered again, so that later tests do not call the function at their waits.
  Define_Sometimes_Function(nullptr, 0);
  EXPECT_EQ(g_explained, "0+1-0+");
}

TEST_F(Wizard_Test, BackKeepsTheInputAndCancelChangesNothing) {
  Offer({0, 2}, 0);
  // The building scheme sets display code 0, so a 4 that survives shows that nothing was
  // generated.
  Load_Model.display_code = 4;
  // The number field of "ständige Lasten" below the two lines of the prompt.
  // The editor drops the keys that are due when it opens.
  const std::string permanent = Field(16, 54) + "wait 10\ntype \"2\"\nkey ENTER\n";
  Run("button 2\n" + permanent + "button 3\nbutton 1\n");
  EXPECT_EQ(Building_Input().permanent, 2);
  EXPECT_EQ(Load_Model.actions.count, 0);
  EXPECT_EQ(Load_Model.display_code, 4);
  Run("button 2\nbutton 1\n");
  EXPECT_EQ(Load_Model.actions.count, 0);
  // Forward, back, forward and finish: the 2 typed in the first run is still there and gives two
  // load cases.
  Run("button 2\nbutton 3\nbutton 2\nbutton 2\n");
  ASSERT_EQ(Load_Model.load_cases.count, 2);
  EXPECT_STREQ(Trim_Blanks(Load_Model.load_cases.tail->name), "Eigengewicht (2)");
  EXPECT_EQ(Load_Model.display_code, 0);
}

TEST_F(Wizard_Test, WithoutASchemeNextStaysOnTheFirstSheet) {
  // The host's choice stands before the one offered scheme: no line is
  // chosen, and no scheme was chosen before. On the input page the second
  // "button 2" would finish.
  Offer({6}, 0);
  EXPECT_EQ(Wizard_List_Selection(), -1);
  Run("button 2\nbutton 2\nbutton 1\n");
  EXPECT_EQ(Load_Model.actions.count, 0);
}

// Schemes ----------------------------------------------------------------------------

struct Building_Case {
  const char* what;
  void (*input)(Building_Scheme_Input&);
  int actions, folders, load_cases, groups;
  // Null where no load case is expected; the last name and number are then not checked.
  const char* last_case;
};

TEST_F(Wizard_Test, BuildingSchemeCountsAsATable) {
  const Building_Case cases[] = {
      {"2 permanent, 3 dwelling", [](Building_Scheme_Input& in) { in.permanent = 2, in.imposed[0] = 3; },
       2, 0, 5, 0, "Nutzlasten (1/3)"},
      {"a count of 2.3", [](Building_Scheme_Input& in) { in.kinds[3] = 2.3; }, 1, 0, 3, 0,
       "Temperatur (3)"},
      {"a negative count", [](Building_Scheme_Input& in) { in.permanent = -4; }, 0, 0, 0, 0,
       nullptr},
      {"12 lanes of 30 kN", [](Building_Scheme_Input& in) {
         // Twelve lanes are cut to nine. With one position in each, that makes nine folders and
         // nine load cases under one action.
         in.lanes[0] = 12;
         for (double& p : in.positions[0]) p = 1;
       },
       1, 9, 9, 0, "30 kN Fahrzeug (9/1)"},
      {"two lanes with 3 and 0", [](Building_Scheme_Input& in) {
         // The three positions of the first lane make up all the load cases; the second lane adds
         // a folder but no load case. "(1/3)" is lane 1, position 3.
         in.lanes[1] = 2, in.positions[1][0] = 3, in.lane_alternative[1][1] = 0;
       },
       1, 2, 3, 0, "160 kN Fahrzeug (1/3)"},
      {"roof ticked, wind not, accidental", [](Building_Scheme_Input& in) {
         // The roof and accidental kinds take a group each, the wind kind with its alternative set
         // to 0 takes none: two groups, and 2 + 3 + 1 = 6 load cases.
         in.kinds[0] = 2, in.kinds[2] = 3, in.kind_alternative[2] = 0, in.kinds[11] = 1;
       },
       3, 0, 6, 2, "Sonderlast (1)"},
  };
  for (const Building_Case& c : cases) {
    SCOPED_TRACE(c.what);
    Free_Load_Model();
    // Names left from the row before would be counted as groups below.
    Reset_Group_Names();
    Building_Input() = Building_Scheme_Input{};
    c.input(Building_Input());
    Generate_Building_Structure();
    EXPECT_EQ(Load_Model.actions.count, c.actions);
    EXPECT_EQ(Load_Model.folders.count, c.folders);
    EXPECT_EQ(Load_Model.load_cases.count, c.load_cases);
    int groups = 0;
    for (int i = 0; i < kGroup_Count; ++i) groups += Group_Has_Name(i);
    EXPECT_EQ(groups, c.groups);
    if (c.last_case) {
      ASSERT_NE(Load_Model.load_cases.tail, nullptr);
      EXPECT_STREQ(Trim_Blanks(Load_Model.load_cases.tail->name), c.last_case);
      // Load cases are numbered through across the actions, so the last number equals the count.
      EXPECT_EQ(Load_Model.load_cases.tail->number, c.load_cases);
    }
    EXPECT_EQ(Load_Model.display_code, 0);
  }
}

TEST_F(Wizard_Test, BuildingStructureOfTwoActionsAsTheUserCountedIt) {
  Building_Input().permanent = 2;
  Building_Input().imposed[0] = 3;
  Generate_Building_Structure();
  Action_Record* g = Load_Model.actions.head;
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(g->name, "ständige Lasten         "_cp);
  EXPECT_EQ(g->type, 1);
  Action_Record* q = g->next;
  ASSERT_NE(q, nullptr);
  EXPECT_STREQ(q->name, "Nutzlasten (1)          ");
  EXPECT_EQ(q->type, 2);
  EXPECT_EQ(q->sub_classification, 1);
  int n = 0;
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) {
    ++n;
    EXPECT_EQ(c->key, n);
    EXPECT_EQ(c->number, n);
    EXPECT_EQ(c->action, n <= 2 ? g : q);
    EXPECT_EQ(c->kind, 1);
    EXPECT_EQ(c->group, 1);
  }
}

TEST_F(Wizard_Test, LoadCasesWithoutActionKeepTheirKeys) {
  Case(1, nullptr, nullptr, "frei 1");
  Case(2, nullptr, nullptr, "frei 2");
  Building_Input().permanent = 2;
  Generate_Building_Structure();
  ASSERT_EQ(Load_Model.load_cases.count, 4);
  EXPECT_EQ(Load_Model.load_cases.head->next->next->key, 3);
  EXPECT_EQ(Load_Model.load_cases.tail->key, 4);
}

TEST_F(Wizard_Test, AGroupedBuildingHasItsGroupNamesAndKinds) {
  Building_Scheme_Input& in = Building_Input();
  in.kinds[0] = 2, in.kinds[2] = 3, in.kind_alternative[2] = 0, in.kinds[11] = 1;
  Generate_Building_Structure();
  EXPECT_STREQ(Trim_Blanks(Group_Name(0)), "Dachlast-Stellungen");
  EXPECT_STREQ(Trim_Blanks(Group_Name(1)), "unterschiedliche Sonderlasten");
  Load_Case_Record* c = Load_Model.load_cases.head;
  // Kind and group are checked as one number: 21 is kind 2 in group 1, 11 is kind 1 in group 1,
  // and 22 is kind 2 in group 2.
  for (int i = 0; i < 2; ++i, c = c->next) EXPECT_EQ(c->kind * 10 + c->group, 21);
  for (int i = 0; i < 3; ++i, c = c->next) EXPECT_EQ(c->kind * 10 + c->group, 11);
  EXPECT_EQ(c->kind * 10 + c->group, 22);
}

TEST_F(Wizard_Test, SteelSchemeRunwaysAndGroups) {
  Steel_Scheme_Input& in = Steel_Input();
  // The first runway keeps its preset ten positions. The second has none and gives neither action
  // nor folder, so 10 + 2 + 3 = 15 load cases remain.
  in.crane_runways = 2, in.positions[1] = 0;
  in.kinds[1] = 2, in.kinds[5] = 3;
  Generate_Steel_Structure();
  ASSERT_EQ(Load_Model.actions.count, 3);
  EXPECT_STREQ(Trim_Blanks(Load_Model.actions.head->name), "Kranbahn 1");
  ASSERT_EQ(Load_Model.folders.count, 1);
  EXPECT_EQ(Load_Model.folders.head->kind, 1);
  EXPECT_STREQ(Trim_Blanks(Load_Model.folders.head->name), "alt. Stellungen Kranbahn 1");
  ASSERT_EQ(Load_Model.load_cases.count, 15);
  int in_folder = 0;
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    in_folder += c->folder == Load_Model.folders.head;
  EXPECT_EQ(in_folder, 10);
  EXPECT_STREQ(Trim_Blanks(Load_Model.load_cases.head->next->next->next->next->next->next->next->
                               next->next->name),
               "Kranbahn (1/10)");
  EXPECT_STREQ(Trim_Blanks(Group_Name(0)), "unterschiedliche Schneefelder");
  EXPECT_STREQ(Trim_Blanks(Group_Name(1)), "unterschiedliche Sonderlasten");
  EXPECT_EQ(Load_Model.load_cases.tail->kind * 10 + Load_Model.load_cases.tail->group, 22);
  EXPECT_EQ(Load_Model.display_code, 2);
  // Twelve runways give nine.
  Free_Load_Model();
  in = Steel_Scheme_Input{};
  // The count is cut to nine, and nine runways with the preset ten positions make 90 load cases.
  in.crane_runways = 12;
  Generate_Steel_Structure();
  EXPECT_EQ(Load_Model.actions.count, 9);
  EXPECT_EQ(Load_Model.load_cases.count, 90);
}

TEST_F(Wizard_Test, PagesBoundTheirLaneAndRunwayCounts) {
  script_.Use("", true, 1024, 768);
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  Init_RFont();
  Init_Prop_Sheets();
  Define_Prop_Sheet(100, 100, 500, 500, 1, 0, "Test", 8, 1);
  int view = Create_Scrollable_View(110, 130, 400, 450, 0, 1);
  ASSERT_GE(view, 0);
  Building_Scheme_Page(view, 1);
  Building_Input().lanes[0] = 12;
  Building_Input().lanes[1] = -3;
  // The first call, with 1, sets up the fresh view; this one, with 0, meets the changed input and
  // writes the bounded counts back into it.
  Building_Scheme_Page(view, 0);
  EXPECT_EQ(Building_Input().lanes[0], 9);
  EXPECT_EQ(Building_Input().lanes[1], 0);
  EXPECT_EQ(Building_Input().laid_out_lanes[0], 9);
  // The steel page uses the same view, so the items of the building page have to go first.
  SV_Clear_Items(view);
  Steel_Scheme_Page(view, 1);
  Steel_Input().crane_runways = 4.5;
  Steel_Scheme_Page(view, 0);
  // The fraction is dropped for the rows laid out: 4.5 gives 4.
  EXPECT_EQ(Steel_Input().laid_out_runways, 4);
  Steel_Input().crane_runways = 30;
  Steel_Scheme_Page(view, 0);
  EXPECT_EQ(Steel_Input().crane_runways, 9);
  SV_Release(view);
  Undefine_Prop_Sheet();
}

TEST_F(Wizard_Test, GoldenBlocksOfTheBuildingAndSteelSchemes) {
  Building_Scheme_Input& b = Building_Input();
  b.permanent = 1, b.imposed[1] = 1, b.lanes[0] = 2, b.positions[0][0] = 2;
  b.lane_alternative[0][1] = 0, b.positions[0][1] = 1;
  for (double& k : b.kinds) k = 1;
  b.kind_alternative[1] = 0;
  b.imperfections = 2;
  Generate_Building_Structure();
  // 1 + 1 + 3 + 13 load cases; groups: roof, wind, accidental, earthquake.
  EXPECT_EQ(Load_Model.load_cases.count, 18);
  // One action each for the permanent loads, the imposed loads and the lanes, and one for each of
  // the 13 kinds.
  EXPECT_EQ(Load_Model.actions.count, 16);
  EXPECT_EQ(Load_Model.imperfections.count, 2);
  // The whole block is compared, so an intended change to names, keys or order also needs a new
  // golden file.
  test_support::Expect_Golden(Block(), test_support::Golden_Path("loads", "wizard_building.txt"));
  Free_Load_Model();
  Reset_Group_Names();
  Steel_Scheme_Input& s = Steel_Input();
  s.permanent = 2, s.traffic = 1, s.crane_runways = 1, s.positions[0] = 3;
  for (double& k : s.kinds) k = 1;
  s.kind_alternative[0] = 0;
  s.imperfections = 1;
  Generate_Steel_Structure();
  // Two permanent, one traffic, three positions of the one runway and six further kinds.
  EXPECT_EQ(Load_Model.load_cases.count, 2 + 1 + 3 + 6);
  test_support::Expect_Golden(Block(), test_support::Golden_Path("loads", "wizard_steel.txt"));
}

}  // namespace

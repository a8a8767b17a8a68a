// Grade lines over grade lists, the parameter blocks and the free grade
// definition dialogs.

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "dialogs/dialog_fixture.hpp"
#include "dialogs/grid_dialog.hpp"
#include "material/grade_cells.hpp"

namespace {

class GradeCells : public DialogTest {
 protected:
  void SetUp() override {
    // The base class goes first in setup and last in teardown, so the view and the lists exist
    // only while its environment does.
    DialogTest::SetUp();
    Fresh_Area();
    concrete_ = Build_Concrete_Grade_List(1, 2 | 4 | 8);
    rebar_ = Build_Rebar_Grade_List(1);
  }
  void TearDown() override {
    // The link flag and the current grid area outlast a single test; both are reset so that the
    // next one starts with the full parameter blocks.
    Grid_Set_Free_Grade_Link(0);
    Grid_Begin(-1);
    Free_Grade_List(concrete_);
    Free_Grade_List(rebar_);
    DialogTest::TearDown();
  }
  // Makes a new view and directs the grid functions to it. Tests that pass area_ therefore draw
  // where the grid expects it.
  void Fresh_Area() {
    area_ = Create_Scrollable_View(10, 40, 630, 470, 0, 0);
    Grid_Begin(area_);
  }
  // Prepares a dialog run: the resource directories are added to the configuration that UseScript
  // left, so the order matters. area_ changes as well, and an area number taken earlier no longer
  // refers to the current one.
  void Use(const std::string& script) {
    UseScript(script);
    host::Config c = host::GetConfig();
    c.resource_dirs = {std::string(STAIRS_SOURCE_DIR) + "/data/private",
                       std::string(STAIRS_SOURCE_DIR) + "/data/install"};
    host::SetConfig(c);
    Fresh_Area();
  }
  // Follows the linked items in their stored order; kind 0 takes every item.
  std::vector<Scrollable_View_Item*> Items(int kind = 0) const {
    std::vector<Scrollable_View_Item*> v;
    for (Scrollable_View_Item* it = SV_Area(area_)->first; it; it = it->next)
      if (kind == 0 || it->kind == kind) v.push_back(it);
    return v;
  }
  // Compares whole texts byte by byte, so labels with umlauts have to be passed through _cp. Gives
  // null when nothing matches.
  const Scrollable_View_Item* Text(const char* text) const {
    for (Scrollable_View_Item* it : Items(SV_TEXT))
      if (std::strcmp(it->text, text) == 0) return it;
    return nullptr;
  }
  // An edit field is recognised by the address of the number it edits. The lookup thus works only
  // with the very record that was handed to the drawing function, not with a copy.
  const Scrollable_View_Item* Field_Of(const double* value) const {
    for (Scrollable_View_Item* it : Items(SV_EDIT_DOUBLE))
      if (it->number == value) return it;
    return nullptr;
  }
  int Index_Of(const Grade_List* list, const char* text) const {
    for (int i = 0; i < list->count; ++i)
      if (std::strcmp(Grade_List_Text(list, i), text) == 0) return i;
    return -1;
  }
  // Both lists belong to the fixture: built in SetUp, freed in TearDown.
  Grade_List* concrete_ = nullptr;
  Grade_List* rebar_ = nullptr;
  int area_ = -1;
};

TEST_F(GradeCells, SeparatorsCannotStaySelected) {
  Concrete_Grade_Record c{};
  int index = Index_Of(concrete_, "C100/115") + 1;  // the separator after the normal grades
  ASSERT_NE(concrete_->flags[index] & kGrade_Separator, 0);
  EXPECT_EQ(Grid_Add_Concrete_Grade_Cell(area_, 10, 30, &c, concrete_, &index), 0);
  // The cell writes the corrected position back through the pointer, moving it to the entry before
  // the separator. The returned 0 means that no extra height is used.
  EXPECT_EQ(index, Index_Of(concrete_, "C100/115"));
  ASSERT_TRUE(Text("Betongüte"_cp));
  EXPECT_EQ(Text("Betongüte"_cp)->x2, 2);  // the shaded style
  EXPECT_EQ(Items(SV_CHOICE_LIST).at(0)->x1, 10 + 75 + 7);
}

TEST_F(GradeCells, FreeConcreteShowsTheBlockOrTheLink) {
  Concrete_Grade_Record c{};
  Concrete_Grade_Defaults(&c, 3, 0, 2200);
  int index = Index_Of(concrete_, "frei");
  // The return value is the height used below the choice line, which the caller needs to place the
  // next line. Here it covers the whole parameter block.
  EXPECT_EQ(Grid_Add_Concrete_Grade_Line(area_, 10, 30, &c, concrete_, &index), 183);
  ASSERT_TRUE(Field_Of(&c.density));
  EXPECT_EQ(Field_Of(&c.density)->y1, 30 + 23);  // the first field
  EXPECT_EQ(Field_Of(&c.fck)->y1, 30 + 23 + 46);
  EXPECT_EQ(Field_Of(&c.e)->y1, 30 - 34 + 207);

  // Without clearing, the fields of the first call would still be found and the counts below would
  // be wrong.
  SV_Clear_Items(area_);
  Grid_Set_Free_Grade_Link(1);
  // With the link flag set, one line of 23 replaces the block of 183. It sits at 30 + 23 = 53 and
  // has a single hot zone and no edit fields.
  EXPECT_EQ(Grid_Add_Concrete_Grade_Line(area_, 10, 30, &c, concrete_, &index), 23);
  const Scrollable_View_Item* link = Text("-> Betonparameter definieren");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->colour, Nearest_Color_Index(0, 0, 255));
  EXPECT_EQ(link->y1, 53);
  EXPECT_EQ(Items(SV_HOT_ZONE).size(), 1u);
  EXPECT_EQ(Items(SV_EDIT_DOUBLE).size(), 0u);
}

TEST_F(GradeCells, LightweightAndOptionLines) {
  Concrete_Grade_Record c{};
  Concrete_Grade_Defaults(&c, 3, 1, 1600);
  struct Case {
    // Each extra line takes 23: lightweight concrete needs one for the density, the list option
    // one for alpha. LC25/28 with the option thus takes 46, C25/30 without it nothing.
    int index;
    int option;
    int height;
  } cases[] = {
      {Index_Of(concrete_, "LC25/28"), 1, 46},
      {Index_Of(concrete_, "LC25/28"), 0, 23},
      {Index_Of(concrete_, "C25/30"), 1, 23},
      {Index_Of(concrete_, "C25/30"), 0, 0},
      {concrete_->count, 1, 23},  // beyond the list: only the choice and alpha
      {concrete_->count, 0, 0},
  };
  // Taken by reference and not const, because the drawing function gets the address of the index
  // and may change it.
  for (Case& k : cases) {
    SV_Clear_Items(area_);
    concrete_->option = k.option;
    EXPECT_EQ(Grid_Add_Concrete_Grade_Line(area_, 10, 30, &c, concrete_, &k.index), k.height)
        << k.index << " " << k.option;
    EXPECT_EQ(Field_Of(&c.alpha) != nullptr, k.option == 1);
    if (k.height == 46) {
      // The density comes first at 30 + 23, alpha follows one line lower at 76.
      EXPECT_EQ(Field_Of(&c.density)->y1, 53);
      EXPECT_EQ(Field_Of(&c.alpha)->y1, 76);
    }
  }
}

TEST_F(GradeCells, FreeSteelLine) {
  Rebar_Grade_Record s{};
  Rebar_Grade_Defaults(&s, 0);
  int index = Index_Of(rebar_, "frei");
  EXPECT_EQ(Grid_Add_Rebar_Grade_Line(area_, 10, 30, &s, rebar_, &index), 107);
  EXPECT_EQ(Field_Of(&s.e_s)->y1, 30 + 92);
  SV_Clear_Items(area_);
  Grid_Set_Free_Grade_Link(1);
  // As with concrete, the link shortens the block, here from 107 to 23. A named grade below needs
  // no extra line in either mode.
  EXPECT_EQ(Grid_Add_Rebar_Grade_Line(area_, 10, 30, &s, rebar_, &index), 23);
  EXPECT_TRUE(Text("-> Stahlparameter definieren"));
  index = Index_Of(rebar_, "BSt 500 (B)");
  EXPECT_EQ(Grid_Add_Rebar_Grade_Line(area_, 10, 30, &s, rebar_, &index), 0);
}

// Outside a grid dialog the values stay in kN/m²; the automatic modulus is
// read-only and follows fck.
TEST_F(GradeCells, AutomaticModulusFollowsFck) {
  Concrete_Grade_Record c{};
  Concrete_Grade_Defaults(&c, 3, 0, 2200);
  c.fck = 50000;
  // The 1 is an impossible modulus: if it is still there after drawing, nothing was recomputed.
  c.e = 1;
  Grid_Concrete_Parameter_Page(area_, 10, 0, &c);
  EXPECT_NEAR(c.e, Concrete_Ecm_DIN(50000), 1e-6);
  EXPECT_EQ(*Field_Of(&c.e)->active, 0);  // shown, not editable
  SV_Clear_Items(area_);
  // With the flag off the modulus belongs to the user. The page has to leave the 1 alone and make
  // the field editable.
  c.law_flag = 0;
  c.e = 1;
  Grid_Concrete_Parameter_Page(area_, 10, 0, &c);
  EXPECT_EQ(c.e, 1);
  EXPECT_NE(*Field_Of(&c.e)->active, 0);
}

TEST_F(GradeCells, FreeConcreteDialogCancelKeepsAnEarlierDefinition) {
  Concrete_Grade_Record c{};  // no definition yet
  // Button 100 cancels. A record without a definition still comes back filled with the starting
  // grade, so the caller gets usable values either way.
  Use("button 100\n");
  Free_Concrete_Grade_Dialog(&c);
  EXPECT_STREQ(c.name, "C25/30");
  EXPECT_DOUBLE_EQ(c.fck, 25000);
  EXPECT_EQ(c.law_flag, 1);
  // 0.875 · 9.5e6 · 33^(1/3), DIN 1045-1 (9.1.7) by hand.
  EXPECT_NEAR(c.e, 26662629, 1);

  Concrete_Grade_Defaults(&c, 8, 0, 2200);
  std::snprintf(c.name, sizeof c.name, "eigener Beton");
  c.alpha = 0.8;
  const Concrete_Grade_Record before = c;
  Use("button 100\n");
  Free_Concrete_Grade_Dialog(&c);
  // The page shows other units than the record holds. The byte comparison proves that cancelling
  // leaves no trace of a conversion, not even in the last digit.
  EXPECT_EQ(std::memcmp(&c, &before, sizeof c), 0);
  int ints, factors, ranges;
  Grid_Value_Table_Counts(&ints, &factors, &ranges);
  // The dialog must leave no factors or ranges in the grid's value table.
  EXPECT_EQ(factors + ranges, 0);
}

TEST_F(GradeCells, FreeConcreteDialogOkKeepsAnEditedFck) {
  Concrete_Grade_Record c{};
  // The fck field of the centred sheet; the page shows MN/m².
  Use("snapshot free_concrete.png\nclick 235 227\nwait 10\ntype \"32\"\nkey ENTER\nbutton 200\n");
  Free_Concrete_Grade_Dialog(&c);
  // The 32 typed in MN/m² is stored as 32 · 1000 kN/m². Button 200 is OK, so the record keeps it.
  EXPECT_DOUBLE_EQ(c.fck, 32000);
  EXPECT_NEAR(c.e, Concrete_Ecm_DIN(32000), 1e-3);  // the automatic modulus followed
}

TEST_F(GradeCells, FreeSteelDialogStartsFromClassA) {
  // The second round starts with a new record and shows that the first dialog left nothing that
  // would alter the defaults.
  for (int k = 0; k < 2; ++k) {
    Rebar_Grade_Record s{};
    Use("snapshot free_steel.png\nbutton 100\n");
    Free_Rebar_Grade_Dialog(&s);
    EXPECT_STREQ(s.name, "BSt 500 (A)");
    EXPECT_DOUBLE_EQ(s.ftk, 525000);
    EXPECT_DOUBLE_EQ(s.eps_u, 0.025);
  }
}

// A grid page with both lines: a click on a link opens the free dialog on
// that line's record, and its cancel keeps the earlier definition.
struct Page_Records {
  // The drawn lines refer to these members by address, so the object has to live as long as the
  // dialog.
  Concrete_Grade_Record concrete;
  Rebar_Grade_Record rebar;
  Grade_List* concrete_list;
  Grade_List* rebar_list;
  int concrete_index, rebar_index;
};
// The draw callback receives only an area and a number; the records reach it through this pointer,
// which must be set before the dialog runs.
Page_Records* g_page = nullptr;

void Grade_Page(int area, int) {
  Grid_Set_Free_Grade_Link(1);
  Page_Records& p = *g_page;
  const int h = Grid_Add_Concrete_Grade_Line(area, 10, 30, &p.concrete, p.concrete_list,
                                             &p.concrete_index);
  // Placed from the height of the concrete line: with the link h is 23, so steel stands at 83, 53
  // below the concrete line. The script's two clicks, at 187 and 240, lie the same 53 apart.
  Grid_Add_Rebar_Grade_Line(area, 10, 30 + h + 30, &p.rebar, p.rebar_list, &p.rebar_index);
}

TEST_F(GradeCells, LinksOfAGridPageOpenTheFreeDialogs) {
  Page_Records p{};
  Concrete_Grade_Defaults(&p.concrete, 8, 0, 2200);
  std::snprintf(p.concrete.name, sizeof p.concrete.name, "eigener Beton");
  p.concrete_list = concrete_;
  p.rebar_list = rebar_;
  p.concrete_index = Index_Of(concrete_, "frei");
  p.rebar_index = Index_Of(rebar_, "frei");
  g_page = &p;
  Grid_Dialog_Def def;
  Init_Grid_Table_Def(&def);
  std::snprintf(def.title, sizeof def.title, "Baustoffe");
  def.max_content_height = 200;
  def.max_content_width = 400;
  Grid_Page page;
  Init_Grid_Pages(1, &page);
  page.draw = Grade_Page;
  const Concrete_Grade_Record before = p.concrete;
  // Opens the concrete link and cancels, does the same with the steel link, then leaves the page
  // with OK. The 1 returned below belongs to that last button.
  Use("snapshot grade_page.png\nclick 180 187\nwait 10\nsnapshot grade_page_concrete.png\n"
      "button 100\nclick 180 240\nwait 10\nbutton 100\nbutton 200\n");
  EXPECT_EQ(Grid_Dialog(&def, &page), 1);
  // p is local to the test, so the pointer must not outlive it.
  g_page = nullptr;
  EXPECT_EQ(std::memcmp(&p.concrete, &before, sizeof before), 0);
  EXPECT_STREQ(p.rebar.name, "BSt 500 (A)");  // the steel dialog ran on a new record
}

}  // namespace

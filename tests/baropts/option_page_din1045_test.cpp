// The DIN 1045 (7.88) option page: empty without design, inactive grade
// lists of application 80, the environment heading, the crack-width clamp,
// the restraint block and the slab strip by application, and the crack
// method stored, listed alike.
#include "baropts/option_page_din1045.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "baropts/bar_options_listing.hpp"
#include "baropts/option_pages.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/text/cp850.hpp"
#include "config.hpp"
#include "dialogs/dialog_fixture.hpp"
#include "material/grade_lists.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/baropts.hpp"
#include "support/state/material.hpp"

namespace {

// Item texts are held in code page 850, so the UTF-8 label is converted before the comparison. The
// match covers the whole text including blanks; the first hit wins, and nullptr means the page has
// no such item.
const Scrollable_View_Item* Find(int area, std::string_view utf8) {
  const std::string text = cp850::FromUtf8(utf8);
  for (const Scrollable_View_Item* i = SV_Area(area)->first; i; i = i->next)
    if (i->text && std::string_view(i->text) == text) return i;
  return nullptr;
}
// Finds a control by the address of the variable it edits, so the result doesn't depend on its
// label. An item may refer to its variable through number or through bound, so both are compared.
const Scrollable_View_Item* Bound(int area, const void* value) {
  for (const Scrollable_View_Item* i = SV_Area(area)->first; i; i = i->next)
    if ((i->number && i->number == value) || (i->bound && i->bound == value)) return i;
  return nullptr;
}
// A text of blanks only comes out empty: the first erase then removes everything, and the second
// gets npos + 1 = 0 on an empty string.
std::string Trim(const char* text) {
  std::string t = text;
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}
// An item without an active pointer counts as active. A missing item counts as inactive, so a test
// expecting false must first make sure the item exists.
bool Active(const Scrollable_View_Item* i) { return i && (!i->active || *i->active); }

// The page reads and changes the shared working copy, not the record. A test therefore loads the
// copy with Bar_Options_To_Sheet, then sets its values through W(), then builds; loading later
// would overwrite those values.
struct Din1045Page : test_support::With_Module_State<DialogTest, test_support::Bar_Options_Switches,
                                                     test_support::Grade_Lists> {
  Bar_Options_Record* r = nullptr;
  int area = -1;
  void SetUp() override {
    DialogTest::SetUp();
    Set_Bar_Options_Page_Origin(12, 20);
    Set_Bar_Options_Page_Width(450);
    r = Bar_Options_New();
    ASSERT_NE(r, nullptr);
    area = Create_Scrollable_View(10, 40, 600, 460, 0, 1);
    ASSERT_GE(area, 0);
  }
  void TearDown() override {
    Bar_Options_Free(r);
    With_Module_State::TearDown();
  }
  // The lists are reset only after the new number is in place, so that none built for the previous
  // application is used by the next Build.
  void Use_Application(int application) {
    host::Config c = host::GetConfig();
    c.application_number = application;
    host::SetConfig(c);
    Reset_Grade_Lists();
  }
  Bar_Options_Sheet_Values& W() { return Bar_Options_Sheet_Copy; }
  void Build(int kind = 3) { Bar_Options_Page_DIN1045(area, kind); }
};

}  // namespace

TEST_F(Din1045Page, EmptyWithoutDesign) {
  Bar_Options_To_Sheet(r, 3);
  W().Design_Member = 0;
  // The leftover text shows that the page clears the area itself even when it then adds nothing.
  SV_Add_Text(area, 0, 0, "old", 4096, BLACK_CI, 0);
  Build();
  EXPECT_EQ(SV_Area(area)->first, nullptr);
  W().Design_Member = 1;
  Build();
  EXPECT_NE(Find(area, "Nachweise nach DIN 1045 (7.88)"), nullptr);
}

TEST_F(Din1045Page, GradeListsInactiveForApplication80) {
  // Application 46 is the counter-check: the same three lists must be active there.
  for (int application : {46, 80}) {
    Use_Application(application);
    Bar_Options_To_Sheet(r, 3);
    W().D88_Shear_Design = 1;
    Build();
    for (const int* list : {&W().D88_Concrete_Class, &W().D88_Rebar_Grade, &W().D88_Stirrup_Grade}) {
      const Scrollable_View_Item* i = nullptr;
      // The pointer is declared outside the loop, so it ends as nullptr when no choice list is
      // bound to this variable.
      for (i = SV_Area(area)->first; i; i = i->next)
        if (i->kind == SV_CHOICE_LIST && i->bound == list) break;
      ASSERT_NE(i, nullptr) << application;
      EXPECT_EQ(Active(i), application != 80) << application;
    }
  }
}

TEST_F(Din1045Page, EnvironmentRowsAndCrackWidthClamp) {
  Bar_Options_To_Sheet(r, 3);
  W().D88_Crack_Check = 1;
  // Rows 0 and 3 must give the Tabelle 10 heading, rows 4 and 5 the Heft 400 one. The checks after
  // the loop look at the page built last, for row 5.
  for (int row : {0, 3, 4, 5}) {
    W().D88_Environment_Row = row;
    Build();
    const bool heft = row >= 4;
    EXPECT_EQ(Find(area, "Umweltbedingung nach Heft 400, Tabelle 17.6-1") != nullptr, heft) << row;
    EXPECT_EQ(Find(area, "Umweltbedingung nach Tabelle 10") != nullptr, !heft) << row;
  }
  EXPECT_NE(Find(area, "Heft 400, DAfStb, wcal=0.15 mm"), nullptr);
  const Scrollable_View_Item* width = Bound(area, &W().D88_Crack_Width);
  ASSERT_NE(width, nullptr);
  ASSERT_EQ(width->change, &Clamp_Tenth_To_One_Callback);
  for (auto [typed, kept] : {std::pair{0.05, 0.1}, {1.5, 1.0}, {0.3, 0.3}}) {
    W().D88_Crack_Width = typed;
    // The callback changes the value in place: 0.05 rises to 0.1, 1.5 drops to 1.0 and 0.3 stays.
    width->change(0, &W().D88_Crack_Width);
    EXPECT_DOUBLE_EQ(W().D88_Crack_Width, kept) << typed;
  }
}

TEST_F(Din1045Page, RestraintBlockAndSlabStripByApplication) {
  // Searches again at each call, because a rebuild replaces the items.
  auto fatigue_y = [&] {
    const Scrollable_View_Item* i = Bound(area, &W().D88_Fatigue_Check);
    return i ? i->y1 : -1;
  };
  auto crack_y = [&] {
    const Scrollable_View_Item* i = Bound(area, &W().D88_Crack_Check);
    return i ? i->y1 : -1;
  };
  Set_Bar_Options_Mode(1);
  Use_Application(242);
  Bar_Options_To_Sheet(r, 3);
  W().D88_Crack_Check = 1;
  W().Rebar_Arrangement = 3;
  Build();
  EXPECT_EQ(Bound(area, &W().D88_Restraint_Switch), nullptr);
  // The four diameters, then 176 + 14 below the block of the methods.
  const int r0 = crack_y() + 25 + 78;
  // With the crack check at y, the fatigue check must stand at y + 25 + 78 + 190 = y + 293.
  EXPECT_EQ(fatigue_y(), r0 + 190);
  Set_Bar_Options_Mode(2);
  Build();
  EXPECT_NE(Bound(area, &W().D88_Restraint_Switch), nullptr);
  EXPECT_NE(Bound(area, &W().D88_Crack_Load_Limit), nullptr);

  // Of the four combinations only application 220 with kind 3 shows the strip. Shear design is on
  // in all of them, so its absence comes from the application or the kind.
  for (int application : {220, 46}) {
    for (int kind : {3, 1}) {
      Use_Application(application);
      Bar_Options_To_Sheet(r, kind);
      W().D88_Shear_Design = 1;
      Build(kind);
      EXPECT_EQ(Bound(area, &W().D88_Slab_Strip) != nullptr, application == 220 && kind == 3)
          << application << " " << kind;
    }
  }
}

TEST_F(Din1045Page, CrackMethodIsStoredAndListedAlike) {
  Use_Application(56);
  Bar_Options_To_Sheet(r, 3);
  W().D88_Crack_Check = 1;
  Build();
  struct Case {
    const char* label;
    int stored;
    const char* listed;
  } cases[] = {{"DIN", 1, "Norm (ohne direkte Berechnung)"},
               {"P. Schießl", 2, "Schießl (Heft 400, DAfStb, 1994)"},
               {"P. Noakowski", 3, "Noakowski (Beton- und Stahlbeton, Heft 7+8, 1985)"}};
  for (const Case& c : cases) {
    const Scrollable_View_Item* radio = Find(area, c.label);
    ASSERT_NE(radio, nullptr) << c.label;
    // Takes the value the radio button itself carries, so the path from label to stored method is
    // tested without assuming its number.
    W().D88_Crack_Method_Choice = radio->ival3;
    // The listing reads the record, so the choice must be copied back before it is written.
    Sheet_To_Bar_Options(r, 3);
    EXPECT_EQ(r->D88_Crack_Method, c.stored) << c.label;
    const std::string listing =
        test_support::Written([&](std::FILE* f) { Write_Bar_Crack_Options(f, r, 2); });
    EXPECT_NE(cp850::ViewerToUtf8(listing).find(std::string(" Verfahren nach ") + c.listed),
              std::string::npos)
        << listing;
  }
}
// The grade lists offer the old classes and grades, the current one shown.
TEST_F(Din1045Page, GradeListsHoldTheOldCode) {
  Use_Application(46);
  Bar_Options_To_Sheet(r, 3);
  W().D88_Concrete_Class = 3;
  W().D88_Rebar_Grade = 1;
  Build();
  std::vector<std::string> shown;
  for (const Scrollable_View_Item* i = SV_Area(area)->first; i; i = i->next)
    if (i->kind == SV_CHOICE_LIST && (i->bound == &W().D88_Concrete_Class ||
                                       i->bound == &W().D88_Rebar_Grade)) {
      // The bound integer is the index into the list's entries.
      ASSERT_NE(i->entries[*i->bound].text, nullptr);
      shown.push_back(Trim(i->entries[*i->bound].text));
    }
  // The comparison also fixes the order, concrete before reinforcement, and fails if either list
  // is missing or appears twice.
  EXPECT_EQ(shown, (std::vector<std::string>{"B45", "BSt 420"}));
}

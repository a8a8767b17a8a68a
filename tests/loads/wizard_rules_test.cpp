// The rules the wizard's generators share: keys, numbers, names, defaults,
// groups, counts and the stop after a failed allocation.

#include <cmath>
#include <limits>
#include <string>

#include <climits>
#include "loads/model/wizard_rules.hpp"
#include "loads_fixture.hpp"

namespace {

using Wizard_Rules_Test = Loads_Test;

TEST_F(Wizard_Rules_Test, ObjectsGetContinuedKeysPlacesAndPaddedNames) {
  // Two load cases without action exist already; one imperfection too.
  Case(1, nullptr, nullptr, "frei 1");
  Case(2, nullptr, nullptr, "frei 2");
  Load_Model.last_imperfection_key = 4;

  Wizard_Generation g = Begin_Wizard_Generation();
  Action_Record* a = Wizard_New_Action(g, "a name longer than twenty-four", 2, 5);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->key, 1);
  EXPECT_EQ(a->number, 1);
  // Action names hold 24 characters, so the 30 given here are cut after "twent".
  EXPECT_EQ(std::string(a->name), "a name longer than twent");
  EXPECT_EQ(a->type, 2);
  EXPECT_EQ(a->sub_classification, 5);
  EXPECT_EQ(a->tree_open, 2);
  EXPECT_EQ(a->fatigue, 1);  // as New_Action sets it

  Load_Case_Folder_Record* top = Wizard_New_Folder(g, "oben", 2, 14, a);
  Load_Case_Folder_Record* sub = Wizard_New_Folder(g, "unten", 2, 15, a, top);
  ASSERT_NE(sub, nullptr);
  // Folder names are longer: 5 + 26 = 31 characters, against 4 + 20 = 24 for a load case.
  EXPECT_EQ(std::string(sub->name), "unten" + std::string(26, ' '));
  EXPECT_EQ(sub->kind, 2);
  EXPECT_EQ(sub->bridge_folder_type, 15);
  EXPECT_EQ(sub->parent, top);
  EXPECT_EQ(sub->action, a);
  EXPECT_EQ(sub->tree_open, 2);

  Load_Case_Record* c1 = Wizard_New_Load_Case(g, "eins", a, sub);
  Load_Case_Record* c2 = Wizard_New_Load_Case(g, "zwei", a, nullptr, 2, 3);
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c1->key, 3);  // after the keys 1 and 2 of the free load cases
  EXPECT_EQ(c1->number, 1);
  EXPECT_EQ(c2->key, 4);
  EXPECT_EQ(c2->number, 2);
  EXPECT_EQ(std::string(c1->name), "eins" + std::string(20, ' '));
  EXPECT_EQ(c1->kind, 1);
  EXPECT_EQ(c1->group, 1);
  EXPECT_EQ(c1->folder, sub);
  EXPECT_EQ(c2->kind, 2);
  EXPECT_EQ(c2->group, 3);
  EXPECT_EQ(Load_Model.last_load_case_key, 4);

  Imperfection_Record* m = Wizard_New_Imperfection(g);
  ASSERT_NE(m, nullptr);
  // Key and number differ here: the key goes on from last_imperfection_key = 4, the number counts
  // from 1.
  EXPECT_EQ(m->key, 5);
  EXPECT_EQ(m->number, 1);
  EXPECT_EQ(std::string(m->name), "Imperfektion (1)        ");
  EXPECT_EQ(m->type, 1);
  EXPECT_EQ(m->pair_count, 0);
  EXPECT_EQ(m->eigenform, 1);
  EXPECT_EQ(m->eigenvalue_option, 1);
  EXPECT_EQ(m->eccentricity, 0.0);
  EXPECT_EQ(m->creep_number, 2.5);

  End_Wizard_Generation(g, 5);
  EXPECT_EQ(Load_Model.display_code, 5);
  EXPECT_EQ(Load_Model.load_cases.count, 4);  // nothing removed
}

TEST_F(Wizard_Rules_Test, GroupsAreNumberedUpToTenAndNamedBehindTheirLabel) {
  Set_Group_Name(5, "vom Benutzer");
  Wizard_Generation g = Begin_Wizard_Generation();
  EXPECT_EQ(Wizard_New_Group(g, "Wind"), 1);
  EXPECT_EQ(std::string(Load_Group_Names.entries[0]), "A: Wind" + std::string(37, ' '));
  EXPECT_EQ(Wizard_New_Group(g, "Schnee"), 2);
  // Checked before the loop below, because group 6 has index 5: group numbers start at 1, indexes
  // at 0.
  EXPECT_EQ(std::string(Group_Name(5)), "vom Benutzer");  // not touched
  for (int n = 3; n <= 10; ++n) EXPECT_EQ(Wizard_New_Group(g, "x"), n);
  // The eleventh call gets 10 again, and its label replaces the one the tenth call left at index
  // 9.
  EXPECT_EQ(Wizard_New_Group(g, "elfte"), 10);
  EXPECT_EQ(std::string(Group_Name(9)).substr(0, 6), "elfte ");
}

TEST_F(Wizard_Rules_Test, CountRule) {
  const struct {
    double c;
    int n;
  } cases[] = {{2.3, 3}, {2.0, 2}, {0.01, 1}, {0.0, 0}, {-1.5, 0},
               {std::numeric_limits<double>::quiet_NaN(), 0}, {1e300, INT_MAX}};
  // Fractions go up to the next whole number, so 0.01 still gives 1. Negative values and NaN give
  // 0, and 1e300 stops at INT_MAX, since converting a double beyond int's range is undefined in
  // C++.
  for (const auto& k : cases) EXPECT_EQ(Wizard_Count(k.c), k.n) << k.c;
}

TEST_F(Wizard_Rules_Test, AStoppedGenerationCreatesNothingMore) {
  Wizard_Generation g = Begin_Wizard_Generation();
  Action_Record* a = Wizard_New_Action(g, "G", 1, 1);
  ASSERT_NE(a, nullptr);
  g.failed = true;  // as after a null from New_Load_Case
  EXPECT_FALSE(g.Ok());
  EXPECT_EQ(Wizard_New_Load_Case(g, "weg", a), nullptr);
  EXPECT_EQ(Wizard_New_Folder(g, "F", 0, 0, a), nullptr);
  EXPECT_EQ(Wizard_New_Action(g, "Q", 2, 5), nullptr);
  EXPECT_EQ(Wizard_New_Imperfection(g), nullptr);
  EXPECT_EQ(Wizard_New_Group(g, "A"), 0);
  EXPECT_EQ(Load_Model.actions.count, 1);
  EXPECT_EQ(Load_Model.load_cases.count + Load_Model.folders.count, 0);
  // The refused calls use up no key: the counter still stands at the action made before the stop.
  EXPECT_EQ(Load_Model.last_action_key, 1);
  EXPECT_EQ(Load_Model.last_load_case_key, 0);
  EXPECT_FALSE(Group_Has_Name(0));
}

}  // namespace

// Grade selection lists: contents per list code, texts, translations
// between positions and class or grade numbers, strengths and properties,
// and the design code of the active checks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "annex/na_proof_hooks.hpp"
#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "host/graphics.h"
#include "material/grade_lists.hpp"
#include "material/material_values.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_update.hpp"
#include "support/module_state.hpp"
#include "support/state/material.hpp"

namespace host {
// The notice test calls both after changing the HOST_ variables, so that the new settings and
// script take effect.
void ReloadConfig();
void ResetEventSource();
}  // namespace host

namespace {

// Number of the application that the lists see through Fake_App. It decides whether B550 and B600
// appear and, without active checks, which concrete list is used. Tests set it before they ask a
// list.
int g_app = 0;
int Fake_App() { return g_app; }

constexpr int kHigh = 32;  // an application with B550 and B600
constexpr int kPlain = 1;  // one without

const std::string kSep = "   ------------";  // two blanks and the separator
// The text getter puts two blanks before the stored entry; the stored text itself starts with one,
// as in \" B15\".
std::string T(const char* text) { return std::string("  ") + text; }

// Fixture for the global lists. Tests choose the active checks with Activate and the application
// with g_app; both act on the next call to a list function.
class Grade_Lists_Test : public test_support::ModuleStateTest<test_support::Grade_Lists> {
 protected:
  void SetUp() override {
    Reset_Grade_Lists();
    Set_Grade_List_App_Query(Fake_App);
    g_app = kPlain;
    // Links the lists to proof management; otherwise active checks would not be counted.
    Install_Proof_Hooks();
  }
  void TearDown() override {
    // The list points into the vectors of this fixture, so it is emptied before they are
    // destroyed.
    Current_Proofs = Proof_List{nullptr, nullptr};
    Set_Grade_List_App_Query(nullptr);
    With_Module_State::TearDown();
  }
  // Active proofs of the given proof type ids.
  void Activate(std::vector<int> ids) {
    // Both vectors get their full size before any address is taken. Growing them inside the loop
    // would move the records and leave type and next pointing at freed memory.
    types_.assign(ids.size(), Proof_Type_Record{});
    proofs_.assign(ids.size(), Proof_Record{});
    for (std::size_t i = 0; i < ids.size(); ++i) {
      types_[i].id = ids[i];
      proofs_[i].type = &types_[i];
      proofs_[i].active = 1;
      proofs_[i].next = i + 1 < ids.size() ? &proofs_[i + 1] : nullptr;
    }
    // An empty vector has no front or back, so no ids means the null list. Otherwise the chain
    // keeps the order of the ids.
    Current_Proofs = ids.empty() ? Proof_List{nullptr, nullptr}
                                 : Proof_List{&proofs_.front(), &proofs_.back()};
  }
  // Storage behind Current_Proofs; the next Activate replaces it together with the list.
  std::vector<Proof_Type_Record> types_;
  std::vector<Proof_Record> proofs_;
};

// Every text of a list as the text getter hands it out.
std::vector<std::string> Steel_Texts(bool stirrups, int code, int lattice) {
  int n = 0;
  if (stirrups) Build_Stirrup_List(code, &n, lattice);
  else Build_Rebar_List(code, &n, lattice);
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i)
    texts.emplace_back(stirrups ? Stirrup_List_Text(i, code, lattice)
                                : Rebar_List_Text(i, code, lattice));
  return texts;
}

}  // namespace

TEST_F(Grade_Lists_Test, ConcreteListsPerCode) {
  const struct {
    // free is the position of the free grade, or -1 if the list has none. Code 1 adds up to 35:
    // five B classes, fifteen C and eleven LC classes, three separators and the free entry at 34.
    // A text asked at the position count itself, such as 5 in code 0, gives the filler.
    int code, count, free;
    std::vector<std::pair<int, std::string>> texts;
  } cases[] = {
      {0, 5, -1, {{0, T(" B15")}, {4, T(" B55")}, {5, T(" ???")}}},
      {1, 35, 34, {{5, kSep}, {6, T(" C12/15")}, {20, T(" C100/115")}, {21, kSep},
                   {22, T(" LC12/13")}, {32, T(" LC60/66")}, {33, kSep}, {34, T(" frei")},
                   {35, T(" ???")}}},
      {3, 28, 27, {{0, T(" C12/15")}, {15, kSep}, {16, T(" Ö-B15"_cp)}, {25, T(" Ö-B60"_cp)},
                   {26, kSep}, {27, T(" frei")}}},
      {4, 23, 22, {{5, kSep}, {21, kSep}, {22, T(" frei")}}},
      {6, 17, 16, {{0, T(" C12/15")}, {15, kSep}, {16, T(" frei")}}},
      {7, 33, -1, {{32, T(" LC60/66")}, {33, T(" ???")}}},
      {10, 46, 45, {{33, kSep}, {34, T(" Ö-B15"_cp)}, {43, T(" Ö-B60"_cp)}, {44, kSep},
                    {45, T(" frei")}}},
      {12, 23, -1, {{22, T(" frei")}}},  // outside 0..10: contents of code 4, no free index
  };
  for (const auto& c : cases) {
    int n = -1;
    const Grade_Choice_Item* list = Build_Concrete_List(c.code, &n);
    // The builder returns the shared array, not a copy, so building for another code overwrites
    // what an earlier pointer shows.
    EXPECT_EQ(list, Grade_Lists.concrete) << c.code;
    EXPECT_EQ(n, c.count) << c.code;
    EXPECT_EQ(Concrete_List_Free_Index(c.code), c.free) << c.code;
    for (const auto& [pos, text] : c.texts)
      EXPECT_EQ(Concrete_List_Text(pos, c.code), text) << c.code << " @" << pos;
  }
}

TEST_F(Grade_Lists_Test, TextsOutsideTheListAndRebuilds) {
  // Three ranges: a negative position gives an empty text, one after the last entry but inside the
  // array the filler, and one at or past the capacity an empty text again. The array holds 50 for
  // concrete and 20 for steel.
  EXPECT_STREQ(Concrete_List_Text(-1, 1), "");
  EXPECT_EQ(std::string(Concrete_List_Text(49, 1)), T(" ???"));
  EXPECT_STREQ(Concrete_List_Text(50, 1), "");  // at the capacity: nothing past the list
  EXPECT_STREQ(Concrete_List_Text(1000, 1), "");
  EXPECT_EQ(std::string(Rebar_List_Text(19, 1, 0)), T(" ???"));
  EXPECT_STREQ(Rebar_List_Text(20, 1, 0), "");
  EXPECT_STREQ(Stirrup_List_Text(20, 1, 0), "");
  EXPECT_STREQ(Stirrup_List_Text(-3, 1, 0), "");

  // The free index builds the list of its code; a text of another code
  // builds that one again.
  EXPECT_EQ(Concrete_List_Free_Index(3), 27);
  EXPECT_EQ(Grade_Lists.concrete_code, 3);
  EXPECT_EQ(std::string(Grade_Lists.concrete[0].text), " C12/15");
  EXPECT_EQ(std::string(Concrete_List_Text(0, 1)), T(" B15"));
  // A cached free index does not build.
  EXPECT_EQ(Concrete_List_Free_Index(3), 27);
  // Had the cached answer rebuilt the list, the code would be 3 here.
  EXPECT_EQ(Grade_Lists.concrete_code, 1);

  // The lattice entry appears when the text is asked with the lattice
  // argument, whatever the list was built with before.
  EXPECT_EQ(std::string(Rebar_List_Text(6, 1, 0)), T(" ???"));
  EXPECT_EQ(std::string(Rebar_List_Text(6, 1, 1)), T("Gitterträger "_cp));
}

TEST_F(Grade_Lists_Test, SteelAndStirrupLists) {
  const char* s = " ------------";
  const struct {
    bool stirrups;
    int code, lattice, app;
    std::vector<const char*> texts;
    // For stirrups this is the position of the entry that follows the longitudinal bars. It shifts
    // with the application: steel code 1 has its free entry at 4, or at 7 once B550, B600 and a
    // separator come before it.
    int free;
  } cases[] = {
      {false, 1, 1, kPlain,
       {" BSt 220/340 ", " BSt 420     ", " B500        ", s, " frei", s, "Gitterträger "_cp}, 4},
      {false, 1, 0, kHigh,
       {" BSt 220/340 ", " BSt 420     ", " B500        ", s, " B550        ", " B600         ", s,
        " frei"}, 7},
      {false, 2, 0, kHigh,
       {" BSt 220/340 ", " BSt 420     ", " BSt 500     ", s, " B500A       ", " B500B       ", s,
        " B550A       ", " B550B        ", " B600A       ", " B600B        ", s, " frei"}, 12},
      {false, 3, 1, kHigh,  // no lattice girder and no high-strength grades in code 3
       {" B500        ", s, " Ö-BSt 550   "_cp, " Ö-BSt 600    "_cp, s, " frei"}, 5},
      {false, 0, 1, kHigh, {" BSt 220/340 ", " BSt 420     ", " BSt 500     "}, -1},
      {false, 5, 1, kPlain, {" B500        "}, -1},
      {false, 7, 0, kHigh, {" BSt 220/340 ", " BSt 420     ", " B500        "}, -1},
      {true, 1, 1, kPlain,
       {" BSt 220/340 ", " BSt 420     ", " B500        ", s, "wie Längsbew."_cp, s,
        "Gitterträger "_cp}, 4},
      {true, 5, 0, kHigh,
       {" B500        ", s, " B550        ", " B600         ", s, "wie Längsbew."_cp}, 5},
      {true, 7, 0, kPlain,
       {" BSt 220/340 ", " BSt 420     ", " B500        ", s, "wie Längsbew."_cp}, 4},
      {true, 0, 1, kHigh, {" BSt 220/340 ", " BSt 420     ", " BSt 500     "}, -1},
      {true, 10, 1, kHigh,
       {" BSt 220/340 ", " BSt 420     ", " BSt 500     ", s, " B500A       ", " B500B       ", s,
        " Ö-BSt 550   "_cp, " Ö-BSt 600    "_cp, s, " B550A       ", " B550B        ",
        " B600A       ", " B600B        ", s, "wie Längsbew."_cp, s, "Gitterträger "_cp}, 15},
  };
  for (const auto& c : cases) {
    // Drops what the case before has built, so the list is made for the application of this case.
    Reset_Grade_Lists();
    g_app = c.app;
    std::vector<std::string> expected;
    // The table holds the stored texts; the two blanks of the getter are added here.
    for (const char* t : c.texts) expected.push_back(T(t));
    EXPECT_EQ(Steel_Texts(c.stirrups, c.code, c.lattice), expected)
        << (c.stirrups ? "stirrups " : "steel ") << c.code << " app " << c.app;
    const int free = c.stirrups ? Stirrup_List_Free_Index(c.code, c.lattice)
                                : Rebar_List_Free_Index(c.code, c.lattice);
    EXPECT_EQ(free, c.free) << c.code;
  }
}

TEST_F(Grade_Lists_Test, EntriesCarryTheColourOfTheirFamily) {
  Init_Grade_List_Colours();
  // Code 10 is used because its list holds the B, C, LC and Ö-B classes, separators and the free
  // entry together. The count pointer may be null.
  const Grade_Choice_Item* list = Build_Concrete_List(10, nullptr);
  EXPECT_EQ(list[0].colour, Nearest_RGB_Color(0, 164, 0));     // B15
  EXPECT_EQ(list[5].colour, Nearest_RGB_Color(234, 0, 0));     // separator
  EXPECT_EQ(list[6].colour, Nearest_RGB_Color(0, 0, 0));       // C12/15
  EXPECT_EQ(list[22].colour, Nearest_RGB_Color(155, 126, 66)); // LC12/13
  EXPECT_EQ(list[34].colour, Nearest_RGB_Color(230, 110, 0));  // Ö-B15
  EXPECT_EQ(list[45].colour, Nearest_RGB_Color(0, 0, 255));    // frei
  // The list has 46 entries, 0 to 45; this is the filler after them.
  EXPECT_EQ(list[46].colour, 0);                               // " ???"
}

TEST_F(Grade_Lists_Test, PositionsAndNumbersBothWays) {
  // Concrete: position -> class (and lightweight flag), class -> position.
  const struct {
    // Class numbers do not depend on the list: 0 to 4 are B classes, from 5 on C, 20 to 29 Ö-B and
    // 30 the free grade. back differs from position where the input was no real entry: 40 in code
    // 1 is past the end, becomes class 30 and returns as 34. Code 0 turns such positions into
    // class 1, while codes 5 and 7 answer -1.
    int code, position, class_index, lightweight, back;
  } concrete[] = {
      {1, 3, 3, 0, 3},     {1, 6, 5, 0, 6},     {1, 22, 5, 1, 22},   {1, 32, 15, 1, 32},
      {1, 34, 30, 0, 34},  {1, 40, 30, 0, 34},  {1, 5, 5, 0, 6},     // separator as it stands
      {1, -1, -1, 0, -1},  {0, 7, 1, 0, 1},     {0, -1, 1, 0, 1},    {10, 34, 20, 0, 34},
      {10, 43, 29, 0, 43}, {10, 45, 30, 0, 45}, {3, 0, 5, 0, 0},     {3, 16, 20, 0, 16},
      {3, 27, 30, 0, 27},  {4, 20, 19, 0, 20},  {4, 22, 30, 0, 22},  {5, 14, 19, 0, 14},
      {5, 15, -1, 0, -1},  {6, 16, 30, 0, 16},  {7, 32, 15, 1, 32},  {7, 33, -1, 0, -1},
      {8, 6, 6, 0, 6},
  };
  for (const auto& c : concrete) {
    // The marker shows that the flag is written even when no class is found.
    int lw = -7;
    EXPECT_EQ(Concrete_List_To_Class(c.position, c.code, &lw), c.class_index)
        << "code " << c.code << " @" << c.position;
    EXPECT_EQ(lw, c.lightweight) << "code " << c.code << " @" << c.position;
    // The flag is needed for the way back: class 5 is C12/15 at position 6 and, as lightweight
    // concrete, LC12/13 at 22.
    EXPECT_EQ(Concrete_Class_To_List(c.class_index, c.code, c.lightweight), c.back)
        << "code " << c.code << " class " << c.class_index;
  }

  // Steel: position -> grade, grade -> position.
  const struct {
    // The same position can mean different grades. In code 1, position 4 is the free grade 13 for
    // the plain application but grade 7, B550, for the other. Grade 6 is the lattice girder.
    int code, app, position, grade, back;
  } steel[] = {
      {1, kPlain, 2, 3, 2},  {1, kPlain, 4, 13, 4}, {1, kPlain, 6, 6, 6},  {1, kHigh, 4, 7, 4},
      {1, kHigh, 5, 9, 5},   {1, kHigh, 7, 13, 7},  {1, kHigh, 9, 6, 9},   {2, kHigh, 10, 10, 10},
      {2, kHigh, 14, 6, 14}, {2, kPlain, 7, 13, 7}, {3, kPlain, 0, 3, 0},  {3, kPlain, 2, 11, 2},
      {3, kPlain, 3, 12, 3}, {3, kPlain, 5, 13, 5}, {5, kPlain, 0, 4, 0},  {5, kPlain, 1, -1, -1},
      {0, kPlain, 5, 2, 2},  {0, kPlain, -1, 2, 2}, {7, kPlain, 3, -1, -1}, {10, kHigh, 15, 13, 15},
      {10, kHigh, 17, 6, 17}, {10, kPlain, 8, 12, 8}, {6, kPlain, 2, 13, 2}, {9, kPlain, 4, 4, 4},
  };
  for (const auto& c : steel) {
    // Must be set before both translations, because each of them depends on the application.
    g_app = c.app;
    EXPECT_EQ(Rebar_List_To_Grade(c.position, c.code), c.grade)
        << "code " << c.code << " app " << c.app << " @" << c.position;
    EXPECT_EQ(Rebar_Grade_To_List(c.grade, c.code), c.back)
        << "code " << c.code << " app " << c.app << " grade " << c.grade;
  }

  // Grades a list does not show go to a neighbour.
  g_app = kPlain;
  // List 5 has B500 alone, and a free grade has no neighbour there, so the answer is -1.
  EXPECT_EQ(Rebar_Grade_To_List(13, 5), -1);
  EXPECT_EQ(Rebar_Grade_To_List(4, 1), 2);  // B500B to B500
  // The plain list has no B550 either. Translation and separator step together end on B500 at 2,
  // so a caller needs both to be sure of a real entry.
  EXPECT_EQ(Rebar_List_Skip_Separator(Rebar_Grade_To_List(8, 1), 1), 2);
  g_app = kHigh;
  EXPECT_EQ(Rebar_Grade_To_List(8, 1), 4);  // B550B to B550
  EXPECT_EQ(Rebar_Grade_To_List(10, 1), 5);

  // Separators move to the entry before them.
  EXPECT_EQ(Concrete_List_Skip_Separator(33, 1), 32);
  EXPECT_EQ(Concrete_List_Skip_Separator(44, 10), 43);
  EXPECT_EQ(Concrete_List_Skip_Separator(15, 6), 14);
  EXPECT_EQ(Concrete_List_Skip_Separator(15, 3), 15);
  EXPECT_EQ(Rebar_List_Skip_Separator(8, 1), 7);
  EXPECT_EQ(Rebar_List_Skip_Separator(16, 10), 15);
  g_app = kPlain;
  EXPECT_EQ(Rebar_List_Skip_Separator(5, 1), 4);
  // The plain list ends at 6, so 8 is past it and comes back unchanged. For the other application
  // 8 was a separator and moved to 7.
  EXPECT_EQ(Rebar_List_Skip_Separator(8, 1), 8);
}

TEST_F(Grade_Lists_Test, StrengthsOfPositions) {
  // Concrete strengths are negative, as compression. The second argument is a substitute, returned
  // with its sign turned where the position has no strength of its own: on separators, on the free
  // entry and past the end.
  EXPECT_DOUBLE_EQ(Concrete_List_Strength(8, 0, 1), -20);     // C20/25
  EXPECT_DOUBLE_EQ(Concrete_List_Strength(4, 0, 1), -36);     // B55 under the newer codes
  EXPECT_DOUBLE_EQ(Concrete_List_Strength(22, 0, 1), -12);    // LC12/13
  EXPECT_DOUBLE_EQ(Concrete_List_Strength(5, 31.5, 1), -31.5);  // separator
  EXPECT_DOUBLE_EQ(Concrete_List_Strength(34, 27, 1), -27);   // frei
  EXPECT_DOUBLE_EQ(Concrete_List_Strength(60, 27, 1), -27);
  EXPECT_DOUBLE_EQ(Concrete_List_Strength(16, 0, 3), -11.3);  // Ö-B15

  // Steel strengths are positive. The middle argument again stands in for positions without a
  // fixed value, such as the free grade.
  EXPECT_DOUBLE_EQ(Rebar_List_Fyk(0, 1, 1), 220);
  EXPECT_DOUBLE_EQ(Rebar_List_Fyk(2, 1, 1), 500);
  EXPECT_DOUBLE_EQ(Rebar_List_Fyk(4, 123.0, 1), 123.0);  // frei
  EXPECT_DOUBLE_EQ(Rebar_List_Fyk(6, 1, 1), 420);        // lattice girder
  EXPECT_DOUBLE_EQ(Rebar_List_Fyk(2, 1, 3), 550);        // Ö-BSt 550
  EXPECT_DOUBLE_EQ(Rebar_List_Fyk(30, 77, 1), 77);
  g_app = kHigh;
  // Position 4 returned the substitute 123 for the plain application; here it is B550 and the
  // substitute is ignored.
  EXPECT_DOUBLE_EQ(Rebar_List_Fyk(4, 123.0, 1), 550);  // B550
  EXPECT_DOUBLE_EQ(Rebar_List_Fyk(5, 123.0, 1), 600);  // B600
  EXPECT_DOUBLE_EQ(Rebar_List_Fyk(7, 123.0, 1), 123.0);
}

TEST_F(Grade_Lists_Test, ConcretePropertiesByDesignCode) {
  const struct {
    // The design code selects the list, so free concrete is position 34 under code 1 but 22 under
    // code 2. Kind 0 is normal, 1 lightweight, 2 free concrete and -1 no entry. For free concrete
    // the modulus stays as the user left it.
    int design_code, position;
    double density;
    int kind;
    double modulus, poisson, factor;  // -1: left as it was
  } cases[] = {
      {1, 25, 1600, 1, Concrete_Ecm(1, 8, 25, 1600, nullptr), 0.2, 0.8},
      {4, 6, 1600, 0, Concrete_Ecm(4, 5, 12, 2200, nullptr), 0.2, 1.0},
      {21, 6, 2400, 0, Concrete_Ecm(4, 5, 12, 2200, nullptr), 0.2, 1.0},
      {1, 2, 2400, 0, 34000, 0.2, 1.0},  // B35: the old modulus
      {0, 4, 2400, 0, 39000, 0.2, 1.0},  // B55 keeps its own class
      {0, 7, 2400, 0, 30000, 0.2, 1.0},  // past the old list: B25
      {1, 34, 2400, 2, -1, -1, -1},      // frei
      {1, 33, 2400, -1, -1, -1, -1},     // the separator before it
      {1, 40, 2400, -1, -1, -1, -1},
      {1, 21, 2400, -1, -1, 0.2, -1},    // a separator in the list
      {2, 22, 2400, 2, -1, -1, -1},      // the bridges' free entry
      {3, -1, 2400, 2, -1, -1, -1},      // a code without a list
      {3, -2, 2400, -1, -1, -1, -1},
  };
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so a kind of -1 must have been written by the
    // function. The other three start at -1, which the table uses for untouched.
    int kind = -9;
    double modulus = -1, poisson = -1, factor = -1;
    Concrete_List_Properties(c.design_code, c.position, c.density, &kind, &modulus, &poisson,
                             &factor);
    EXPECT_EQ(kind, c.kind) << c.design_code << " @" << c.position;
    EXPECT_DOUBLE_EQ(modulus, c.modulus) << c.design_code << " @" << c.position;
    EXPECT_DOUBLE_EQ(poisson, c.poisson) << c.design_code << " @" << c.position;
    EXPECT_DOUBLE_EQ(factor, c.factor) << c.design_code << " @" << c.position;
  }
}

TEST_F(Grade_Lists_Test, DesignCodeAndListOfTheActiveChecks) {
  const struct {
    std::vector<int> ids;
    // Position 40 is past the end of these lists and shows where the clamp lands: on the free
    // entry at 34 or, for the bridge codes, at 22. Without any check the clamp still uses a list
    // with 35 entries, although the code is -1.
    int code, clamp_of_40;
  } cases[] = {
      {{}, -1, 34},
      {{31}, 1, 34},
      {{41, 31}, 4, 34},  // first family of the table wins
      {{42, 62}, 4, 34},  // second pass
      {{33, 91}, 21, 22}, // a first-pass id decides before the second pass
      {{64}, 2, 22},
      {{8}, 0, 1},        // old classes: past B55 to B25
  };
  for (const auto& c : cases) {
    // Replaces the proofs of the case before, so nothing adds up between cases.
    Activate(c.ids);
    EXPECT_EQ(Code_From_Active_Checks(0), c.code) << ::testing::PrintToString(c.ids);
    EXPECT_EQ(Concrete_Position_Clamp_By_Checks(40), c.clamp_of_40)
        << ::testing::PrintToString(c.ids);
  }
  Activate({91});
  EXPECT_EQ(std::string(Concrete_List_Text_By_Checks(22)), T(" frei"));
  Activate({});
  // With no active check the application number picks the list. List 7 has 33 entries, so position
  // 33 is already the filler.
  g_app = 94;
  EXPECT_EQ(std::string(Concrete_List_Text_By_Checks(33)), T(" ???"));  // list 7
  g_app = 114;
  int kind = 0;
  // Outputs that are not wanted may be null.
  Concrete_List_Properties_By_Checks(22, 2400, &kind, nullptr, nullptr, nullptr);
  EXPECT_EQ(kind, 2);  // EN 1992-2 and the bridges' list
}

// The lists know of proof management only through the count that it
// installs: without it no check is active, with it the proof list decides.
TEST_F(Grade_Lists_Test, ActiveChecksReachTheListsThroughTheInstalledCount) {
  Activate({31});
  // The proof from above remains active; only the way to count it is gone, and the answer falls
  // back to -1.
  Set_NA_Proof_Hooks(nullptr);
  EXPECT_EQ(Code_From_Active_Checks(0), -1);
  EXPECT_EQ(Concrete_Position_Clamp_By_Checks(40), 34);
  Install_Proof_Hooks();
  EXPECT_EQ(Code_From_Active_Checks(0), 1);
  // The flag is read at each question, so switching a proof off takes effect without building the
  // list again.
  proofs_[0].active = 0;
  EXPECT_EQ(Code_From_Active_Checks(0), -1);
}

TEST_F(Grade_Lists_Test, ModulusNoticeOnceForSeveralCodes) {
  // The process id keeps test runs at the same time from sharing a transcript.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("grade_lists_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ::setenv("HOST_MODE", "headless", 1);
  ::setenv("HOST_OUT", dir.c_str(), 1);
  ::unsetenv("HOST_SCRIPT");
  // The variables are read on reload, so this has to follow the setenv calls; the event source is
  // then restarted with the new settings.
  host::ReloadConfig();
  host::ResetEventSource();

  // Two checks of different codes are active, 31 for code 1 and 41 for code 4. That is the
  // situation the notice is about.
  Activate({31, 41});
  // The argument 0 asks silently. The two calls with 1 may show the notice, but the second must
  // not repeat it, so one box in the transcript is correct.
  EXPECT_EQ(Code_From_Active_Checks(0), 4);
  EXPECT_EQ(Code_From_Active_Checks(1), 4);
  EXPECT_EQ(Code_From_Active_Checks(1), 4);
  host::ResetEventSource();  // closes the transcript
  std::ifstream in(dir / "transcript.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string transcript = ss.str();
  std::size_t shown = 0;
  // Counts the notice by its title; the search goes on one character after each hit.
  const std::string box = "message \"Stahlbetonbauteile *** E-Modul\"";
  for (std::size_t at = transcript.find(box); at != std::string::npos;
       at = transcript.find(box, at + 1))
    ++shown;
  EXPECT_EQ(shown, 1u) << transcript;
  // Searched without _cp, because the transcript holds the umlauts in the encoding of the source
  // and not in the code page.
  EXPECT_NE(transcript.find("Schnittgrößenermittlung"), std::string::npos) << transcript;

  ::unsetenv("HOST_OUT");
  // Reloaded before the directory is deleted, so that later tests do not write into it.
  host::ReloadConfig();
  std::filesystem::remove_all(dir);
}

TEST_F(Grade_Lists_Test, CenteredAndBlankFreeCopies) {
  const struct {
    // The text is padded to exactly width characters or cut to it. For abc in 8 five blanks are
    // left over: the odd one goes to the front, giving three before and two after.
    const char* text;
    int width;
    const char* expected;
  } cases[] = {{"abc", 8, "   abc  "}, {"abcdef", 4, "abcd"}, {"", 3, "   "}, {"ab", 2, "ab"}};
  for (const auto& c : cases) {
    char* out = Center_Text(c.text, c.width);
    EXPECT_STREQ(out, c.expected) << c.text << " " << c.width;
    // The copy belongs to the caller and is released with MEM_FREE.
    MEM_FREE(out);
  }
  // Blanks inside the text go as well, not only those at the ends.
  char* bare = Copy_Without_Blanks(" B 500 A ");
  EXPECT_STREQ(bare, "B500A");
  MEM_FREE(bare);
}
